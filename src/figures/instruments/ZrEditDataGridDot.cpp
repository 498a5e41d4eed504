/*
 * Keeps the grid's style: its kind, spacings, points and four pens, in documents and in the user's
 * settings. Spacings are texts with a unit, and much of the reading code turns older forms into
 * that shape. `readV5` handles the current stream order with two pen layouts, while `readV4` and
 * `readV3` share `readLegacy` and differ in how they treat sizes without a unit. The pens go in
 * the order x major, x minor, y major, y minor throughout, and the readers rely on it.
 */
#include "ZrEditDataGridDot.h"

#include "ZrLegacyArchive.h"
#include "ZrNumberText.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>
#include <QSettings>

namespace {
const QString groupName = QStringLiteral("GridDot");
const QString defaultMajorSize = QStringLiteral("20mm");
const QString defaultMinorSize = QStringLiteral("2mm");
constexpr double defaultMajorAngle = 45;
constexpr double defaultMinorAngle = 10;
constexpr qint32 defaultPointType = 2;
constexpr qint32 defaultPointSize = 3;
// `readV5` accepts this version and `plainPenVersion` by exact comparison. If this rose to 5
// without a further case there, records stored with 4 would match neither test and their fields
// would be skipped.
constexpr qint16 currentVersion = 4;
// In this version each pen was stored as a bare QPen; the version after it stores a whole `ZrPen`.
constexpr qint16 plainPenVersion = 3;
// The legacy layout with sizes as numbers in millimetres; later legacy versions store them as
// text.
constexpr qint16 millimetreVersion = 1;

ZrPen bluePen(const QColor &colour, double widthPt)
{
    ZrPen pen;
    pen.pen.setColor(colour);
    pen.pen.setStyle(Qt::SolidLine);
    pen.setWidthPt(widthPt);
    return pen;
}

/// A QPen stored under the key, assigned to the record's pen; a missing or
/// unreadable value gives the fallback.
ZrPen settingsPen(const ZrSettingsGroup &settings, const QString &key, const ZrPen &fallback)
{
    const QVariant value = settings.value(key);
    // The type is checked before converting, because `value<QPen>()` on a missing key or another
    // type would give a default-constructed pen instead of the fallback.
    if (value.typeId() != QMetaType::QPen)
        return fallback;
    ZrPen pen;
    pen = value.value<QPen>();
    return pen;
}

/// A bare number (only "0123456789.,") in a format-4 document was in
/// millimetres.
QString withMillimetres(const QString &text)
{
    // Without this check an empty text would pass the loop untouched and come back as a lone "mm".
    if (text.isEmpty())
        return text;
    for (const QChar c : text) {
        // One other character is enough to leave the text alone: "20" becomes "20mm" and "2,5"
        // becomes "2,5mm", but "2cm" and "2 mm" come back unchanged.
        if (!c.isDigit() && c != u'.' && c != u',')
            return text;
    }
    return text + QStringLiteral("mm");
}
} // namespace

ZrEditDataGridDot::ZrEditDataGridDot()
    : majorSize(defaultMajorSize),
      minorSize(defaultMinorSize),
      xGridMajorPen(defaultMajorPen()),
      xGridMinorPen(defaultMinorPen()),
      yGridMajorPen(defaultMajorPen()),
      yGridMinorPen(defaultMinorPen())
{ }

ZrPen ZrEditDataGridDot::defaultMajorPen()
{
    // Darker and three times as wide as the minor pen, 0.75 against 0.25 points, so the main lines
    // stand out.
    return bluePen(QColor(100, 100, 255), 0.75);
}

ZrPen ZrEditDataGridDot::defaultMinorPen()
{
    return bluePen(QColor(200, 200, 255), 0.25);
}

void ZrEditDataGridDot::loadDefaults()
{
    const ZrSettingsGroup settings(groupName);
    // The cast hands the enum value over as a plain integer, which `toInt` then returns when the
    // key is missing.
    style = settings.value(QStringLiteral("Style"), qint32(Grid)).toInt();
    coord = settings.value(QStringLiteral("Coord"), qint32(Cartesian)).toInt();
    xLog = settings.value(QStringLiteral("xLog"), false).toBool();
    yLog = settings.value(QStringLiteral("yLog"), false).toBool();
    majorSize = settings.value(QStringLiteral("MajorSize"), defaultMajorSize).toString();
    minorSize = settings.value(QStringLiteral("MinorSize"), defaultMinorSize).toString();
    majorAngle = settings.value(QStringLiteral("MajorAngle"), defaultMajorAngle).toDouble();
    minorAngle = settings.value(QStringLiteral("MinorAngle"), defaultMinorAngle).toDouble();
    pointType = settings.value(QStringLiteral("PointType"), defaultPointType).toInt();
    pointSize = settings.value(QStringLiteral("PointSize"), defaultPointSize).toInt();
    xGridMajorPen = settingsPen(settings, QStringLiteral("xGridMajorPen"), defaultMajorPen());
    xGridMinorPen = settingsPen(settings, QStringLiteral("xGridMinorPen"), defaultMinorPen());
    yGridMajorPen = settingsPen(settings, QStringLiteral("yGridMajorPen"), defaultMajorPen());
    yGridMinorPen = settingsPen(settings, QStringLiteral("yGridMinorPen"), defaultMinorPen());
}

void ZrEditDataGridDot::saveDefaults() const
{
    QSettings settings;
    settings.beginGroup(groupName);
    settings.setValue(QStringLiteral("Style"), style);
    settings.setValue(QStringLiteral("Coord"), coord);
    settings.setValue(QStringLiteral("xLog"), xLog);
    settings.setValue(QStringLiteral("yLog"), yLog);
    settings.setValue(QStringLiteral("MajorSize"), majorSize);
    settings.setValue(QStringLiteral("MinorSize"), minorSize);
    settings.setValue(QStringLiteral("MajorAngle"), majorAngle);
    settings.setValue(QStringLiteral("MinorAngle"), minorAngle);
    settings.setValue(QStringLiteral("PointType"), pointType);
    settings.setValue(QStringLiteral("PointSize"), pointSize);
    // Only the inner QPen is stored, which is the type `settingsPen` checks for; storing another
    // type would make each load fall back to the default pen.
    settings.setValue(QStringLiteral("xGridMajorPen"), xGridMajorPen.pen);
    settings.setValue(QStringLiteral("xGridMinorPen"), xGridMinorPen.pen);
    settings.setValue(QStringLiteral("yGridMajorPen"), yGridMajorPen.pen);
    settings.setValue(QStringLiteral("yGridMinorPen"), yGridMinorPen.pen);
    settings.endGroup();
    settings.sync();
}

void ZrEditDataGridDot::assignFrom(const ZrEditDataGridDot &other)
{
    // Restored after the base `assign`, so the target's own lock outlives the copy.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    style = other.style;
    coord = other.coord;
    xLog = other.xLog;
    yLog = other.yLog;
    majorSize = other.majorSize;
    minorSize = other.minorSize;
    majorAngle = other.majorAngle;
    minorAngle = other.minorAngle;
    pointType = other.pointType;
    pointSize = other.pointSize;
    xGridMajorPen = other.xGridMajorPen;
    xGridMinorPen = other.xGridMinorPen;
    yGridMajorPen = other.yGridMajorPen;
    yGridMinorPen = other.yGridMinorPen;
}

void ZrEditDataGridDot::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The order must match `readV5`. The pens go out as whole `ZrPen` values, the layout that
    // version 4 stands for.
    stream << currentVersion << style << coord << xLog << yLog << majorSize << minorSize
           << majorAngle << minorAngle << pointType << pointSize << xGridMajorPen << xGridMinorPen
           << yGridMajorPen << yGridMinorPen;
}

bool ZrEditDataGridDot::readV5(QDataStream &stream)
{
    qint16 stored = 0;
    // The base record and the version are read in this order because that is how `write` lays them
    // out; a failure in either ends the read before a grid field is touched.
    if (!ZrEditData::readV5(stream)
        || !ZrRecordRead::readVersion(stream, ZrRecordRead::StreamOrder, stored))
        return false;
    // Only the two newest versions hold fields.
    if (stored != currentVersion && stored != plainPenVersion)
        return true;
    // The lambda fills `read` and not this record, and it uses `stored` to choose the pen layout;
    // the fields before the pens are the same in both versions.
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataGridDot &read) {
        stream >> read.style >> read.coord >> read.xLog >> read.yLog >> read.majorSize
            >> read.minorSize >> read.majorAngle >> read.minorAngle >> read.pointType
            >> read.pointSize;
        ZrPen *pens[]
            = {&read.xGridMajorPen, &read.xGridMinorPen, &read.yGridMajorPen, &read.yGridMinorPen};
        for (ZrPen *pen : pens) {
            if (stored == currentVersion) {
                stream >> *pen;
            } else {
                // Version 3 needs the detour through a QPen, as reading a `ZrPen` here would
                // expect the newer layout. If `readQtPen` reports failure, the pen in `read` keeps
                // its earlier value.
                QPen plain;
                if (readQtPen(stream, plain))
                    *pen = plain;
            }
        }
    });
}

bool ZrEditDataGridDot::readV4(QDataStream &stream)
{
    // Passes true, so a size stored as a bare number gets its unit: "20" is loaded as "20mm".
    return ZrEditData::readV4(stream) && readLegacy(stream, true);
}

bool ZrEditDataGridDot::readV3(QDataStream &stream)
{
    // Passes false, so size texts stay as stored: "20" remains "20". Version 1 sizes still get
    // "mm", since they are numbers and not texts.
    return ZrEditData::readV3(stream) && readLegacy(stream, false);
}

// Reads the grid fields of both legacy formats after their base record. The stored version picks
// the layout, and `appendUnit` matters only for versions with text sizes. Each value is read in a
// statement of its own, which fixes the order in which the stream is consumed.
bool ZrEditDataGridDot::readLegacy(QDataStream &stream, bool appendUnit)
{
    return ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, millimetreVersion, *this,
        [&](ZrEditDataGridDot &read, qint16 stored) {
            read.style = legacyInt32(stream);
            read.coord = legacyInt32(stream);
            read.xLog = legacyBool8(stream);
            read.yLog = legacyBool8(stream);
            ZrPen *pens[] = {
                &read.xGridMajorPen, &read.xGridMinorPen, &read.yGridMajorPen, &read.yGridMinorPen};
            if (stored == millimetreVersion) {
                // Held back as numbers until the end of this branch, where they become texts of
                // the form "20mm". This layout has no point size, so `pointSize` keeps the value
                // it had.
                const double major = legacyDouble(stream);
                const double minor = legacyDouble(stream);
                read.majorAngle = legacyDouble(stream);
                read.minorAngle = legacyDouble(stream);
                read.pointType = legacyInt32(stream);
                // All four colours come before the four pen codes, so they have to be held until
                // the codes are read; colour i belongs to pen i.
                QColor colours[4];
                for (QColor &colour : colours)
                    colour = legacyColorRef(stream);
                // Each step reads one code and builds the pen from it and the colour held at the
                // same index, so index 2 gives the major y pen.
                for (int i = 0; i < 4; ++i)
                    *pens[i] = penFromLegacyCommand(legacyInt32(stream), colours[i]);
                read.majorSize = formatPlainNumber(major, -1) + QStringLiteral("mm");
                read.minorSize = formatPlainNumber(minor, -1) + QStringLiteral("mm");
            } else {
                read.majorSize = legacyString(stream);
                read.minorSize = legacyString(stream);
                read.majorAngle = legacyDouble(stream);
                read.minorAngle = legacyDouble(stream);
                read.pointType = legacyInt32(stream);
                read.pointSize = legacyInt32(stream);
                // Here each pen is stored as a complete unit, so no separate colour pass is
                // needed.
                for (ZrPen *pen : pens)
                    readLegacyPenStyleGdi(stream, *pen);
                // Done after the remaining fields are read; it changes only the texts and takes
                // nothing from the stream.
                if (appendUnit) {
                    read.majorSize = withMillimetres(read.majorSize);
                    read.minorSize = withMillimetres(read.minorSize);
                }
            }
        });
}
