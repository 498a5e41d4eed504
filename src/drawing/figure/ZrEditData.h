#pragma once

#include "ZrPen.h"

#include <QBrush>
#include <QString>

class QDataStream;

/// The style record every figure carries: pen, brush, the line width as
/// typed and the locked flag. Each figure family derives its own record,
/// whose stream form starts with this one, followed by the family's qint16
/// `version` and fields.
class ZrEditData
{
public:
    /// Default pen and brush, "1pt", unlocked; then `resetToDefaults`.
    ZrEditData();
    virtual ~ZrEditData() = default;

    /// Copies the base fields only (pen with its width text and points,
    /// brush, widthText, locked); families keep this version.
    virtual void assign(const ZrEditData &other);
    /// Magic 1234, layout 1, pen, brush, widthText, locked.
    virtual void write(QDataStream &stream) const;
    /// The first of readV5, readV4, readV3 that answers true.
    virtual bool read(QDataStream &stream);
    /// Each reader reads only its own document format generation; false
    /// when another is being read or the stream is or becomes damaged.
    /// Version 5 also reads the older layout that starts with a plain QPen.
    virtual bool readV5(QDataStream &stream);
    /// Little-endian COLORREF pen colour, ARGB brush colour, style codes,
    /// archive string, one byte.
    virtual bool readV4(QDataStream &stream);
    /// As version 4 with a COLORREF brush colour.
    virtual bool readV3(QDataStream &stream);

    /// Pen colour, pen style, widthText, brush style and brush colour from
    /// the program-wide current style; `locked` stays.
    void resetToDefaults();

    /// The old generations' style codes.
    static Qt::PenStyle penStyleFromLegacyCode(qint32 code);
    static Qt::BrushStyle brushStyleFromLegacyCode(qint32 code);

    /// Colour and style; the width comes from widthText when painting.
    ZrPen pen;
    QBrush brush;
    QString widthText;
    /// The figure may not be moved, rotated, reflected or dragged.
    bool locked = false;

protected:
    ZrEditData(const ZrEditData &) = default;
    ZrEditData &operator=(const ZrEditData &) = default;

private:
    bool readLegacy(QDataStream &stream, int formatVersion);
};

/// Per-edge record of polygon-like families.
class ZrEdgeData
{
public:
    /// Arrowhead kind on the edge (the arrow picker's item data), 0 none.
    qint32 midArrow = 0;
    qint32 midSize = 0;
    /// The arrowhead points from the edge's end to its start.
    bool reverseDirection = false;

    void write(QDataStream &stream) const;
    bool readV5(QDataStream &stream);
    /// Little-endian; the stored size is halved (truncating).
    bool readV4(QDataStream &stream);
    bool readV3(QDataStream &stream);

private:
    bool readLegacy(QDataStream &stream, int formatVersion);
};
