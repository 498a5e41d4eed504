#pragma once

#include "ZrOptionFunction4.h"
#include "ZrOptionPlane5.h"
#include "ZrOverlayOptions.h"

#include <QBrush>
#include <QDataStream>
#include <QString>

#include <array>

/// Every option of one graph: the default look of its ten function slots,
/// the plane, the overlays, the shading of inequalities and a few switches.
/// Each graph widget holds one; the main window keeps the user's defaults in
/// another, stored under the settings prefix "ZrG". Assigned, never
/// copy-constructed.
class ZrOptionGraph4
{
public:
    static constexpr int functionSlots = 10;
    /// The settings prefix of the user's defaults.
    static const QString defaultsPrefix;
    /// "Dots Density" of the shading.
    static constexpr int minDivisions = 50;
    static constexpr int maxDivisions = 500;

    /// The built-in values, then the user's saved defaults (setDefaults).
    ZrOptionGraph4();
    virtual ~ZrOptionGraph4() = default;
    ZrOptionGraph4(const ZrOptionGraph4 &) = delete;
    /// The plane, the function records, the shading and display switches,
    /// the POI record and dpArea; the four overlay records, workingFlag and
    /// scaleFactor keep their values (the graph-properties undo relies on it).
    ZrOptionGraph4 &operator=(const ZrOptionGraph4 &other);

    /// Every member to its built-in value, then readSettings("ZrG"); finally
    /// scaleFactor 1 and workingFlag false.
    void setDefaults();
    /// The plane under prefix + "-Axes", the functions under prefix +
    /// "-Functions", the overlay records under their sub-groups, the
    /// switches in the group prefix; then synced.
    void writeSettings(const QString &prefix) const;
    /// The same groups; missing keys give their defaults, FRDivisions within
    /// 50..500, DPArea within 0..10.
    void readSettings(const QString &prefix);

    /// The older archive's record "ZrOptionGraph4" (format-4 graph files):
    /// false for another tag or a version below 1; otherwise whether its end
    /// tag matched. A damaged stream leaves the record.
    bool readLegacyGraph4(QDataStream &stream);
    /// The older record "ZrOptionGraph3" (format-3 graph files), as
    /// readLegacyGraph4; the marked point and table looks keep their values.
    bool readLegacyGraph3(QDataStream &stream);

    std::array<ZrOptionFunction4, functionSlots> functions;
    ZrOptionPlane5 plane;
    ZrOptionDerivative derivative;
    ZrOptionIntegral integral;
    ZrOptionMarkedPoint markedPoint;
    ZrOptionTableOfValues tableOfValues;
    /// A system of inequalities is shaded as its feasible region only.
    bool frOnly = true;
    /// The side where an inequality holds is shaded; false the other side.
    bool frAgree = false;
    QBrush frBrush;
    qint32 frDivisions = 200;
    /// Solid polygons where they can be traced; dots otherwise.
    bool frSolid = true;
    bool replacePlusMinusOnDisplay = true;
    bool rightClickOnAxes = true;
    bool findExactValues = true;
    /// Domain ends of piecewise functions are joined by dotted lines.
    bool joinDomainJumps = true;
    ZrOptionPOI poi;
    qint32 dpArea = 4;
    /// Never stored.
    bool workingFlag = false;
    /// Never stored; the widget copies it into the plane before painting.
    double scaleFactor = 1.0;
};

/// The "ZrOptionGraph4" block, version 6.
QDataStream &operator<<(QDataStream &stream, const ZrOptionGraph4 &options);
/// Versions 5 and 6 (version 5 keeps findExactValues). Another tag or a
/// version below 5 keeps the record and marks the stream ReadCorruptData; a
/// block that is not read whole keeps the record.
QDataStream &operator>>(QDataStream &stream, ZrOptionGraph4 &options);
