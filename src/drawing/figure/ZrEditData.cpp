/*
 * Stores and restores the style that figures carry, and the smaller record kept per edge. Each
 * reader asks canRead for its generation before taking a byte, which lets `read` try them in turn
 * on one stream. Style values go into locals and reach the record only after the stream has proved
 * sound. A derived record calls the base reader first and then takes its own fields, so the base
 * must consume exactly its own part.
 */
#include "ZrEditData.h"

#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 recordMagic = 1234;
constexpr qint16 recordLayout = 1;
} // namespace

ZrEditData::ZrEditData() : widthText(QStringLiteral("1pt"))
{
    resetToDefaults();
}

void ZrEditData::assign(const ZrEditData &other)
{
    pen = other.pen;
    brush = other.brush;
    widthText = other.widthText;
    locked = other.locked;
}

void ZrEditData::write(QDataStream &stream) const
{
    stream << recordMagic << recordLayout << pen << brush << widthText << locked;
}

bool ZrEditData::read(QDataStream &stream)
{
    // The calls are virtual, so a derived record reads its own fields as well. The first success
    // ends the chain.
    return readV5(stream) || readV4(stream) || readV3(stream);
}

bool ZrEditData::readV5(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 5))
        return false;
    qint16 magic = 0;
    stream >> magic;
    // Starts from the current pen, so anything the stream form does not carry keeps its present
    // value.
    ZrPen readPen = pen;
    QBrush readBrush;
    QString readWidth;
    bool readLocked = false;
    // In the older layout the two bytes just taken for the magic are the start of the pen, so the
    // other branch steps back over them before reading.
    if (magic == recordMagic) {
        qint16 layout = 0;
        stream >> layout;
        if (layout != recordLayout)
            return ZrStreamChecks::isOk(stream);
        // The size checks come before each decode, because once the stream operator runs it acts
        // on whatever lengths it finds.
        if (!qtPenFitsStream(stream, ZrQtPaintLimits::NoTexture))
            return false;
        stream >> readPen;
        if (!qtBrushFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes))
            return false;
        // A failed read shows in the stream's status, checked below.
        readQtBrush(stream, readBrush);
        stream >> readWidth >> readLocked;
    } else {
        // The older layout has no magic and starts with a plain QPen.
        rewindLegacyStream(stream, 2);
        QPen plainPen;
        if (!qtPenFitsStream(stream, ZrQtPaintLimits::NoTexture))
            return false;
        stream >> plainPen;
        if (!qtBrushFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes))
            return false;
        stream >> readBrush >> readWidth >> readLocked;
        readPen = plainPen;
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    // Pen, brush, width text and lock change together; a failure above leaves all four as they
    // were.
    pen = readPen;
    brush = readBrush;
    widthText = readWidth;
    locked = readLocked;
    return true;
}

bool ZrEditData::readV4(QDataStream &stream)
{
    return readLegacy(stream, 4);
}

bool ZrEditData::readV3(QDataStream &stream)
{
    return readLegacy(stream, 3);
}

bool ZrEditData::readLegacy(QDataStream &stream, int formatVersion)
{
    if (!ZrStreamChecks::canRead(stream, formatVersion))
        return false;
    QColor penColour;
    QColor brushColour;
    qint32 penCode = 0;
    qint32 brushCode = 0;
    QString readWidth;
    bool readLocked = false;
    // The fields have no tags, so this order is the format: both colours, both style codes, the
    // width text, then the lock.
    readLegacyColorRef(stream, penColour);
    if (formatVersion == 4)
        readLegacyArgbColor(stream, brushColour);
    else
        readLegacyColorRef(stream, brushColour);
    readLegacyInt32(stream, penCode);
    readLegacyInt32(stream, brushCode);
    readLegacyString(stream, readWidth);
    readLegacyBool8(stream, readLocked);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    widthText = readWidth;
    locked = readLocked;
    // Only style and colour are set, and other properties of the pen and brush survive. A pen code
    // of 2 gives a dashed line, and a brush code of 0 gives no fill.
    pen.pen.setStyle(penStyleFromLegacyCode(penCode));
    pen.pen.setColor(penColour);
    brush.setStyle(brushStyleFromLegacyCode(brushCode));
    brush.setColor(brushColour);
    return true;
}

void ZrEditData::resetToDefaults()
{
    pen.pen.setColor(gCurrentLineColor);
    // The current style is cast straight to Qt's numbering; it does not go through the legacy code
    // tables below.
    pen.pen.setStyle(Qt::PenStyle(gCurrentLineStyle));
    widthText = gCurrentLineThickness;
    brush.setStyle(Qt::BrushStyle(gCurrentFillStyle));
    brush.setColor(gCurrentFillColor);
}

Qt::PenStyle ZrEditData::penStyleFromLegacyCode(qint32 code)
{
    // Codes without a case, such as 0 or 5, become a solid line, so an unknown code still draws
    // something.
    switch (code) {
    case 1:
        return Qt::DotLine;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 12:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle ZrEditData::brushStyleFromLegacyCode(qint32 code)
{
    // Code 0 means no fill here, whereas for pens it means solid. Code 1 and unknown codes fall
    // through to a solid fill.
    switch (code) {
    case 0:
        return Qt::NoBrush;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::HorPattern;
    case 5:
        return Qt::VerPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

void ZrEdgeData::write(QDataStream &stream) const
{
    // No magic or version goes in front, so readV5 depends on exactly this order and these types.
    stream << midArrow << midSize << reverseDirection;
}

bool ZrEdgeData::readV5(QDataStream &stream)
{
    // The && keeps the stream where it is when another generation is being read. The lambda fills
    // the record it is handed, not this one.
    return ZrStreamChecks::canRead(stream, 5)
        && ZrRecordRead::intoCopy(stream, *this, [&](ZrEdgeData &read) {
               stream >> read.midArrow >> read.midSize >> read.reverseDirection;
           });
}

bool ZrEdgeData::readV4(QDataStream &stream)
{
    return readLegacy(stream, 4);
}

bool ZrEdgeData::readV3(QDataStream &stream)
{
    return readLegacy(stream, 3);
}

bool ZrEdgeData::readLegacy(QDataStream &stream, int formatVersion)
{
    return ZrStreamChecks::canRead(stream, formatVersion)
        && ZrRecordRead::intoCopy(stream, *this, [&](ZrEdgeData &read) {
               // Separate statements fix the order in which the values leave the stream. A stored
               // size of 7 becomes 3.
               read.midArrow = legacyInt32(stream);
               read.midSize = legacyInt32(stream) / 2;
               read.reverseDirection = legacyBool8(stream);
           });
}
