#include "ZrEditDataGridDot.h"

#include <QSettings>

namespace {
const QString groupName = QStringLiteral("GridDot");
const QString defaultMajorSize = QStringLiteral("20mm");
const QString defaultMinorSize = QStringLiteral("2mm");
constexpr double defaultMajorAngle = 45;
constexpr double defaultMinorAngle = 10;
constexpr qint32 defaultPointType = 2;
constexpr qint32 defaultPointSize = 3;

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
ZrPen settingsPen(const QSettings &settings, const QString &key, const ZrPen &fallback)
{
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QPen)
        return fallback;
    ZrPen pen;
    pen = value.value<QPen>();
    return pen;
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
    return bluePen(QColor(100, 100, 255), 0.75);
}

ZrPen ZrEditDataGridDot::defaultMinorPen()
{
    return bluePen(QColor(200, 200, 255), 0.25);
}

void ZrEditDataGridDot::loadDefaults()
{
    QSettings settings;
    settings.beginGroup(groupName);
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
    settings.setValue(QStringLiteral("xGridMajorPen"), xGridMajorPen.pen);
    settings.setValue(QStringLiteral("xGridMinorPen"), xGridMinorPen.pen);
    settings.setValue(QStringLiteral("yGridMajorPen"), yGridMajorPen.pen);
    settings.setValue(QStringLiteral("yGridMinorPen"), yGridMinorPen.pen);
    settings.endGroup();
    settings.sync();
}

void ZrEditDataGridDot::assignFrom(const ZrEditDataGridDot &other)
{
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
