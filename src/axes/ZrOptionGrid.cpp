/*
 * Supplies the defaults of a plane's grid options and moves them to and from a settings group.
 * Saving and loading use the same keys, so the two methods have to change together. Loading does
 * not start from setDefaults: each missing key has its own fallback, and numbers outside their
 * range are clamped. The two line colours are shared by both paths, which keeps the default lines
 * alike.
 */
#include "ZrOptionGrid.h"

#include "ZrAxesSettings.h"
#include "ZrSettingsWriter.h"

#include <QSettings>

using namespace ZrAxesSettings;

namespace {
const QColor majorLineColour(150, 150, 150);
const QColor minorLineColour(200, 200, 200);

// Sets only colour and width; the line style stays the one a new ZrPen has.
ZrPen gridPen(const QColor &colour)
{
    ZrPen pen;
    pen.pen.setColor(colour);
    pen.setWidthPt(0.5);
    return pen;
}
} // namespace

// Assigns every member, so nothing of the earlier state survives.
void ZrOptionGrid::setDefaults()
{
    showGrid = true;
    showGridDots = false;
    usePolarGrid = false;
    polarRays = 24;
    xGridMajorPen = gridPen(majorLineColour);
    yGridMajorPen = gridPen(majorLineColour);
    xGridMinorPen = gridPen(minorLineColour);
    yGridMinorPen = gridPen(minorLineColour);
    minorDot = 2;
    majorDot = 1;
    minorDotColor = QColor(255, 0, 0);
    majorDotColor = majorLineColour;
    minorDotSize = 3;
    majorDotSize = 6;
}

void ZrOptionGrid::saveSettings(const QString &group) const
{
    // writer owns the access to the settings and must outlive the reference taken from it.
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("ShowGrid"), showGrid);
    settings.setValue(QStringLiteral("ShowGridDots"), showGridDots);
    settings.setValue(QStringLiteral("UsePolarGrid"), usePolarGrid);
    settings.setValue(QStringLiteral("PolarRays"), polarRays);
    // The pen keys start with a small x or y, unlike the others. QSettings keys are case-sensitive
    // on some platforms, so the spelling must match loadSettings exactly.
    writePen(settings, "xGridMajorPen", xGridMajorPen);
    writePen(settings, "yGridMajorPen", yGridMajorPen);
    writePen(settings, "xGridMinorPen", xGridMinorPen);
    writePen(settings, "yGridMinorPen", yGridMinorPen);
    settings.setValue(QStringLiteral("MinorDot"), minorDot);
    settings.setValue(QStringLiteral("MajorDot"), majorDot);
    settings.setValue(QStringLiteral("MinorDotColor"), minorDotColor);
    settings.setValue(QStringLiteral("MajorDotColor"), majorDotColor);
    settings.setValue(QStringLiteral("MinorDotSize"), minorDotSize);
    settings.setValue(QStringLiteral("MajorDotSize"), majorDotSize);
    settings.endGroup();
}

void ZrOptionGrid::loadSettings(const QString &group)
{
    QSettings store;
    // Left open on purpose of scope: the group ends when store is destroyed on return.
    store.beginGroup(group);
    const QSettings &s = store;
    showGrid = boolValue(s, "ShowGrid", true);
    showGridDots = boolValue(s, "ShowGridDots", false);
    usePolarGrid = boolValue(s, "UsePolarGrid", false);
    // A stored 100 becomes 72 and a negative count becomes 0, so code that divides by the count
    // must expect 0.
    polarRays = intValue(s, "PolarRays", 24, 0, 72);
    readPen(s, "xGridMajorPen", xGridMajorPen, 0.5, majorLineColour);
    readPen(s, "yGridMajorPen", yGridMajorPen, 0.5, majorLineColour);
    readPen(s, "xGridMinorPen", xGridMinorPen, 0.5, minorLineColour);
    readPen(s, "yGridMinorPen", yGridMinorPen, 0.5, minorLineColour);
    minorDot = intValue(s, "MinorDot", 2, 0, 10);
    majorDot = intValue(s, "MajorDot", 1, 0, 10);
    // A missing key gives the grey of the minor lines, whereas setDefaults gives red.
    minorDotColor = typedValue<QColor>(s, "MinorDotColor", minorLineColour);
    majorDotColor = typedValue<QColor>(s, "MajorDotColor", majorLineColour);
    minorDotSize = intValue(s, "MinorDotSize", 3, 0, 15);
    // The fallback is 3 here but 6 in setDefaults, so an empty group gives smaller major dots.
    majorDotSize = intValue(s, "MajorDotSize", 3, 0, 15);
}
