/*
 * Holds a graph's options and moves them between memory and QSettings. A new object starts from
 * built-in values and then takes what is saved under the default prefix, so construction itself
 * reads the settings. writeSettings and readSettings mirror each other: the sub-records go to
 * groups named by prefix plus a suffix, the plain switches to the group of the prefix itself, and
 * a key or suffix changed on one side must change on the other. Assignment copies a chosen part of
 * the record, not all of it.
 */
#include "ZrOptionGraph4.h"

#include "ZrSettingsWriter.h"
#include "ZrUtilities.h"

#include <QSettings>
#include <QVariant>

const QString ZrOptionGraph4::defaultsPrefix = QStringLiteral("ZrG");

namespace {
// One source for the constructor, setDefaults and the fallback in readSettings. An alpha of 60 out
// of 255 is about 24 percent opaque, so what lies beneath the region shows through.
QBrush defaultRegionBrush()
{
    return QBrush(QColor(0, 200, 0, 60), Qt::SolidPattern);
}
} // namespace

ZrOptionGraph4::ZrOptionGraph4() : frBrush(defaultRegionBrush())
{
    setDefaults();
}

// A marked-point look that ZrMarkedPointProperties has stored as default in this object therefore
// survives an assignment. A new member is not copied until it is added here.
ZrOptionGraph4 &ZrOptionGraph4::operator=(const ZrOptionGraph4 &other)
{
    if (&other == this)
        return *this;
    plane.assign(other.plane);
    functions = other.functions;
    frOnly = other.frOnly;
    frAgree = other.frAgree;
    frBrush = other.frBrush;
    frDivisions = other.frDivisions;
    frSolid = other.frSolid;
    replacePlusMinusOnDisplay = other.replacePlusMinusOnDisplay;
    rightClickOnAxes = other.rightClickOnAxes;
    findExactValues = other.findExactValues;
    joinDomainJumps = other.joinDomainJumps;
    poi = other.poi;
    dpArea = other.dpArea;
    return *this;
}

// frOnly and frAgree are not set here; they get true and false from the fallbacks in readSettings
// when nothing is saved.
void ZrOptionGraph4::setDefaults()
{
    plane.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    for (int i = 0; i < functionSlots; ++i)
        functions[size_t(i)].setDefaults(i);
    derivative.setDefaults();
    integral.setDefaults();
    markedPoint.setDefaults();
    tableOfValues.setDefaults();
    frBrush = defaultRegionBrush();
    // readSettings assigns this and the switches below again with fallbacks of its own, so a
    // changed default has to be changed there too.
    frDivisions = 200;
    frSolid = true;
    replacePlusMinusOnDisplay = true;
    rightClickOnAxes = true;
    findExactValues = true;
    joinDomainJumps = true;
    poi.resetToDefaults();
    dpArea = 4;
    readSettings(defaultsPrefix);
    // Set after the settings are read; neither this nor workingFlag has a key.
    scaleFactor = 1.0;
    workingFlag = false;
}

void ZrOptionGraph4::writeSettings(const QString &prefix) const
{
    plane.saveSettings(prefix + QStringLiteral("-Axes"));
    for (int i = 0; i < functionSlots; ++i)
        functions[size_t(i)].writeSettings(prefix + QStringLiteral("-Functions"), i);
    derivative.writeSettings(prefix + QStringLiteral("-Derivative"));
    integral.writeSettings(prefix + QStringLiteral("-Integral"));
    markedPoint.writeSettings(prefix + QStringLiteral("-MarkedPoint"));
    tableOfValues.writeSettings(prefix + QStringLiteral("-TableOfValues"));
    poi.writeSettings(prefix + QStringLiteral("-POI"));

    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(prefix);
    settings.setValue(QStringLiteral("FRAgree"), frAgree);
    settings.setValue(QStringLiteral("FROnly"), frOnly);
    settings.setValue(QStringLiteral("FRBrush"), QVariant::fromValue(frBrush));
    settings.setValue(QStringLiteral("FRDivisions"), frDivisions);
    settings.setValue(QStringLiteral("FRSolid"), frSolid);
    settings.setValue(QStringLiteral("ReplacePlusMinusOnDisplay"), replacePlusMinusOnDisplay);
    settings.setValue(QStringLiteral("RightClickOnAxes"), rightClickOnAxes);
    // This key starts in lower case, unlike its neighbours; readSettings spells it the same way,
    // and the two must stay equal.
    settings.setValue(QStringLiteral("findExactValues"), findExactValues);
    settings.setValue(QStringLiteral("JoinDomainJumps"), joinDomainJumps);
    settings.setValue(QStringLiteral("DPArea"), dpArea);
    settings.endGroup();
}

void ZrOptionGraph4::readSettings(const QString &prefix)
{
    plane.loadSettings(prefix + QStringLiteral("-Axes"));
    for (int i = 0; i < functionSlots; ++i)
        functions[size_t(i)].readSettings(prefix + QStringLiteral("-Functions"), i);
    derivative.readSettings(prefix + QStringLiteral("-Derivative"));
    integral.readSettings(prefix + QStringLiteral("-Integral"));
    markedPoint.readSettings(prefix + QStringLiteral("-MarkedPoint"));
    tableOfValues.readSettings(prefix + QStringLiteral("-TableOfValues"));

    QSettings settings;
    settings.beginGroup(prefix);
    frAgree = settings.value(QStringLiteral("FRAgree"), false).toBool();
    frOnly = settings.value(QStringLiteral("FROnly"), true).toBool();
    const QVariant brush = settings.value(QStringLiteral("FRBrush"));
    // A missing key gives an invalid variant; that, or a value that cannot become a brush, falls
    // back to the built-in one.
    frBrush = brush.isValid() && brush.canConvert<QBrush>() ? brush.value<QBrush>()
                                                            : defaultRegionBrush();
    // A saved 1000 becomes 500 and 20 becomes 50. Text that is no number gives 0 from toInt and so
    // ends at 50, not at the default 200.
    frDivisions = clampInt(
        settings.value(QStringLiteral("FRDivisions"), 200).toInt(), minDivisions, maxDivisions);
    frSolid = settings.value(QStringLiteral("FRSolid"), true).toBool();
    replacePlusMinusOnDisplay
        = settings.value(QStringLiteral("ReplacePlusMinusOnDisplay"), true).toBool();
    rightClickOnAxes = settings.value(QStringLiteral("RightClickOnAxes"), true).toBool();
    joinDomainJumps = settings.value(QStringLiteral("JoinDomainJumps"), true).toBool();
    findExactValues = settings.value(QStringLiteral("findExactValues"), true).toBool();
    poi.readSettings(prefix + QStringLiteral("-POI"));
    // A saved 25 becomes 10 and -3 becomes 0.
    dpArea = clampInt(settings.value(QStringLiteral("DPArea"), 4).toInt(), 0, 10);
    settings.endGroup();
}
