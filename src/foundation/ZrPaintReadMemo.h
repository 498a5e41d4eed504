#pragma once

#include "ZrPen.h"

#include <QBrush>
#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QPen>

/// While one lives on a thread, the Qt pen and brush readers of ZrPen.h keep
/// each pen and brush they read from a stream in memory (ZrMemoryStream) by
/// the bytes it was read from, and answer the same bytes again by skipping
/// them: a document holds thousands of figures with a few pens between them,
/// and Qt's readers make a device read of every field. Qt's readers and the
/// look-aheads depend on nothing but those bytes (a count they check against
/// the bytes left is followed by its items, which the kept bytes hold), so
/// the answer is the one a fresh read would give. Textured brushes are never
/// kept. Scopes nest; the last one's end drops every entry.
class ZrPaintReadMemo
{
public:
    ZrPaintReadMemo();
    ~ZrPaintReadMemo();
    ZrPaintReadMemo(const ZrPaintReadMemo &) = delete;
    ZrPaintReadMemo &operator=(const ZrPaintReadMemo &) = delete;

    enum Kind : quint8 { Pen, Brush };
    /// A pen or brush read, with the look-aheads it is known to pass.
    struct Entry
    {
        QByteArray bytes;
        QPen pen;
        QBrush brush;
        quint8 passed = 0;

        bool passes(ZrQtPaintLimits limits) const { return passed & bit(limits); }
        void notePass(ZrQtPaintLimits limits) { passed |= bit(limits); }
        static quint8 bit(ZrQtPaintLimits limits) { return quint8(1u << quint8(limits)); }
    };

    /// The kept entry of the kind whose bytes lie ahead of the stream; null
    /// outside a scope, for a stream not in memory and for unknown bytes.
    static Entry *find(const QDataStream &stream, Kind kind);
    /// Keeps what the stream has just read, healthily, from before (the
    /// bytes that were ahead), as passing limits. Does nothing outside a
    /// scope or for a textured brush.
    static void keep(
        QByteArrayView before, const QDataStream &after, ZrQtPaintLimits limits, const QPen &pen);
    static void keep(QByteArrayView before, const QDataStream &after, ZrQtPaintLimits limits,
        const QBrush &brush);
};
