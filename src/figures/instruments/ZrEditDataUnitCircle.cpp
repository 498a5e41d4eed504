/*
 * Stores and loads the style of a unit circle: what is drawn, six pens and the angle as typed. The
 * current block has grown over several versions, so its reader picks the pen format and the
 * trailing fields by the stored version. Both older generations share one routine that rebuilds
 * each pen from a style code, a colour and a width text. Loading the settings leaves the angle
 * text and its mode alone.
 */
#include "ZrEditDataUnitCircle.h"

#include "ZrLegacyArchive.h"
#include "ZrLength.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
// Also the threshold for the last four fields in readV5(). Raising it for a new block needs a
// separate constant for that test, or version 4 blocks would lose their angle and arc pen.
constexpr qint16 currentVersion = 4;
// The current blocks: plain pens from 2, pen records from 3, the angle and
// the arc pen from 4.
constexpr qint16 firstPlainPenVersion = 2;
constexpr qint16 firstPenRecordVersion = 3;
// The older records' width texts are in 1/47 units of a point.
constexpr double legacyWidthUnits = 47.0;

// Shared by the constructor's six default pens; only width and colour differ between them.
ZrPen solidPen(double widthPt, const QColor &colour)
{
    ZrPen pen;
    setPenProperties(pen, Qt::SolidLine, widthPt, colour, -1);
    return pen;
}

// One older pen: style code, colour, width text in points by default.
ZrPen readLegacyStylePen(QDataStream &stream)
{
    // The three reads follow the stored order: style code, colour, width text. The text has no
    // fixed length, so a pen can be passed over only by reading it.
    qint32 style = 0;
    ZrLegacyPenRecord record;
    QString widthText;
    readLegacyInt32(stream, style);
    readLegacyColorRef(stream, record.colour);
    readLegacyString(stream, widthText);
    ZrLength width;
    // The units are set before the text is parsed, so that a bare number is taken as points.
    width.unit = ZrLength::Point;
    width.defaultUnit = ZrLength::Point;
    width.setText(widthText);
    const double points = width.toPoints();
    // The legacy record wants its own unit: a width of 2 points becomes 2 * 47 = 94.
    record.width = points * legacyWidthUnits;
    ZrPen pen;
    // The style conversion makes the Qt pen from the legacy record; the width is then set once
    // more straight from the points.
    pen.pen = penFromLegacyStyle(style, record);
    pen.setClampedWidthPt(points);
    return pen;
}

void readPenSetting(const ZrSettingsGroup &settings, const QString &key, ZrPen &pen)
{
    // An absent key leaves the pen as it is, whereas the flags and the arc type in loadDefaults()
    // go back to a fresh record's values.
    if (settings.contains(key))
        pen = settings.value(key).value<QPen>();
}
} // namespace

ZrEditDataUnitCircle::ZrEditDataUnitCircle()
    : sinPen(solidPen(0.75, Qt::red)),
      cosPen(solidPen(0.75, Qt::green)),
      tanPen(solidPen(0.75, Qt::gray)),
      cotPen(solidPen(0.75, Qt::gray)),
      linePen(solidPen(1.5, Qt::blue)),
      arcPen(solidPen(0.75, Qt::black))
{ }

void ZrEditDataUnitCircle::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The arc pen stands last, apart from the other five, because it joined the block together
    // with the angle fields; readV5() relies on this order.
    stream << currentVersion << showScale << showAxes << showSin << showCos << showTan << showCot
           << arcType << sinPen << cosPen << tanPen << cotPen << linePen << angleText << angleMode
           << arcArrow << arcPen;
}

bool ZrEditDataUnitCircle::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstPlainPenVersion, *this,
            [&](ZrEditDataUnitCircle &read, qint16 stored) {
                stream >> read.showScale >> read.showAxes >> read.showSin >> read.showCos
                    >> read.showTan >> read.showCot >> read.arcType;
                // Pointers into the record being filled let one loop serve both pen formats. The
                // order is the stream's order, and `arcPen` is left out because it follows the
                // angle fields.
                ZrPen *const pens[]
                    = {&read.sinPen, &read.cosPen, &read.tanPen, &read.cotPen, &read.linePen};
                for (ZrPen *pen : pens) {
                    if (stored >= firstPenRecordVersion) {
                        stream >> *pen;
                    } else {
                        QPen plain;
                        // A plain pen replaces the present one only when its read succeeds.
                        if (readQtPen(stream, plain))
                            *pen = plain;
                    }
                }
                // Blocks of version 2 or 3 end with the line pen, so reading on would run into
                // whatever follows in the stream.
                if (stored >= currentVersion)
                    stream >> read.angleText >> read.angleMode >> read.arcArrow >> read.arcPen;
            });
}

bool ZrEditDataUnitCircle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream);
}

bool ZrEditDataUnitCircle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream);
}

bool ZrEditDataUnitCircle::readLegacy(QDataStream &stream)
{
    // The stored version is needed only for the minimum of 1; the layout below is the same for
    // each accepted version. It has no angle fields and no arc pen, so those are not assigned.
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataUnitCircle &read, qint16) {
            read.showScale = legacyBool8(stream);
            read.showAxes = legacyBool8(stream);
            read.showSin = legacyBool8(stream);
            read.showCos = legacyBool8(stream);
            read.showTan = legacyBool8(stream);
            read.showCot = legacyBool8(stream);
            read.arcType = legacyInt32(stream);
            // The first pen of the older record is not used.
            readLegacyStylePen(stream);
            // The call above drops its result but moves the stream past a whole pen. Without it
            // `sinPen` would get that pen and the ones after it would each be one place off.
            read.sinPen = readLegacyStylePen(stream);
            read.cosPen = readLegacyStylePen(stream);
            read.tanPen = readLegacyStylePen(stream);
            read.cotPen = readLegacyStylePen(stream);
            read.linePen = readLegacyStylePen(stream);
        });
}

void ZrEditDataUnitCircle::assignFrom(const ZrEditDataUnitCircle &other)
{
    // Kept across the base assign, which would overwrite it. `version` is not copied by the lines
    // below either.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    showScale = other.showScale;
    showAxes = other.showAxes;
    showSin = other.showSin;
    showCos = other.showCos;
    showTan = other.showTan;
    showCot = other.showCot;
    arcType = other.arcType;
    sinPen = other.sinPen;
    cosPen = other.cosPen;
    tanPen = other.tanPen;
    cotPen = other.cotPen;
    linePen = other.linePen;
    arcPen = other.arcPen;
    arcArrow = other.arcArrow;
    angleText = other.angleText;
    angleMode = other.angleMode;
}

void ZrEditDataUnitCircle::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("UnitCircle"));
    // Source of the fallbacks for missing flags, arc type and arrow.
    const ZrEditDataUnitCircle defaults;
    showScale = settings.value(QStringLiteral("ShowScale"), defaults.showScale).toBool();
    showAxes = settings.value(QStringLiteral("ShowAxes"), defaults.showAxes).toBool();
    showSin = settings.value(QStringLiteral("ShowSin"), defaults.showSin).toBool();
    showCos = settings.value(QStringLiteral("ShowCos"), defaults.showCos).toBool();
    showTan = settings.value(QStringLiteral("ShowTan"), defaults.showTan).toBool();
    showCot = settings.value(QStringLiteral("ShowCot"), defaults.showCot).toBool();
    arcType = settings.value(QStringLiteral("ArcType"), defaults.arcType).toInt();
    // This key and "arcPen" start with a small letter, unlike their neighbours. The spelling is
    // part of the stored settings, so a tidied name might no longer find the user's value.
    arcArrow = settings.value(QStringLiteral("arcArrow"), defaults.arcArrow).toBool();
    readPenSetting(settings, QStringLiteral("LinePen"), linePen);
    readPenSetting(settings, QStringLiteral("SinPen"), sinPen);
    readPenSetting(settings, QStringLiteral("CosPen"), cosPen);
    readPenSetting(settings, QStringLiteral("arcPen"), arcPen);
    readPenSetting(settings, QStringLiteral("TanPen"), tanPen);
    readPenSetting(settings, QStringLiteral("CotPen"), cotPen);
}
