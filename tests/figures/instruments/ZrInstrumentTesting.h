#pragma once

#include "ZrFigure.h"
#include "ZrLegacyArchive.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"

#include <QBrush>
#include <QByteArray>
#include <QPainter>

/// Pieces the instrument tests share.
namespace ZrInstrumentTesting {
/// The older generations' base style record ("1pt", unlocked).
inline QByteArray legacyBase()
{
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0)
        + legacyString("1pt") + char(0);
}

/// The current base style record of a record, as hex.
template<typename Record> QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        Record plain;
        plain.ZrEditData::write(s);
    });
}

/// Everything the figure's `draw` paints with its drawing pen.
inline QVector<ZrPaintRecord> drawn(ZrFigure &figure, const QBrush &brush = QBrush())
{
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), brush, nullptr);
    }
    return device.records();
}

/// Reads the record from the bytes in the generation, followed by a marker:
/// true when the record reads and the marker after it reads back (the
/// record took exactly its own bytes).
template<typename Record> bool readsUpToMarker(Record &record, const QByteArray &bytes, int format)
{
    constexpr qint32 marker = 0x5A5A5A5A;
    qint32 after = 0;
    const ZrReadResult result = readBytes(bytes + le32(marker), format, [&](QDataStream &s) {
        const bool ok = record.read(s);
        readLegacyInt32(s, after);
        return ok;
    });
    return result.ok && after == marker;
}

/// A test's dialog opener of the figure's seam: it records the figure it
/// was asked to edit and accepts.
///     class RecordingOpener : public ZrFooDialogOpener, public RecordedEdit<ZrFigFoo>
///     { bool editFoo(ZrFigFoo *figure) override { return record(figure); } };
template<typename Figure> struct RecordedEdit
{
    bool record(Figure *figure)
    {
        edited = figure;
        return true;
    }
    Figure *edited = nullptr;
};

inline GADAttractedPoint candidateAt(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}
} // namespace ZrInstrumentTesting
