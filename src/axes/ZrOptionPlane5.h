#pragma once

#include "ZrOptionAxes2.h"
#include "ZrOptionGrid.h"
#include "ZrPen.h"

#include <QColor>
#include <QString>

class QDataStream;

/// Angle units of a plane (the stored angleSystem).
enum ZrAngleSystem { AngleSystemDegrees = 0, AngleSystemRadians = 1, AngleSystemGrads = 2 };

/// Units of the angle system per radian: 57.29577951 for degrees, 1 for
/// radians, 63.66197724 for grads. Any other value counts as degrees (as the
/// plane's angle-system accessor reads it). An angle in the plane's unit
/// divided by it is in radians.
double angleUnitFactor(int angleSystem);

/// Every option of one coordinate plane: its x, y and supplementary axes,
/// grid, origin mark, angle system, scale restriction, background and the
/// corner labels of triangular graphs. Owners hold it by value and give it
/// their plane kind's defaults right after construction.
class ZrOptionPlane5
{
public:
    /// The first argument of setDefaults and resetDefaults; kinds 1 and 2
    /// add nothing to the common defaults.
    enum PlaneKind {
        PlaneGraph = 0,
        PlaneNormalCurve = 3,
        /// First quadrant.
        PlaneStatistics = 4,
        /// First quadrant with the supplementary axis.
        PlaneSupplementary = 5
    };
    enum OriginStyle {
        OriginNone = 0,
        OriginCircle = 1,
        OriginOnXAxis = 2,
        OriginOnYAxis = 3,
        /// Written offset below-left of the origin.
        OriginOffset = 4
    };
    enum ScaleRestriction {
        ScaleFree = 0,
        ScaleEqual = 1,
        /// Fixed by xScaleMeasurement and yScaleMeasurement.
        ScaleFixed = 2
    };

    ZrOptionPlane5() = default;
    ZrOptionPlane5(const ZrOptionPlane5 &other) = default;
    ZrOptionPlane5 &operator=(const ZrOptionPlane5 &other);

    /// Factory defaults of the plane kind; name + "-x", "-y", "-s" name the
    /// axes (their last letter chooses the notations).
    virtual void setDefaults(int planeKind, const QString &name);
    /// The partial defaults behind the presets: origin style and radius,
    /// angle system, rectBias, keyZoomRatio, background, the supplementary
    /// switch and the triangular-graph members keep their values.
    virtual void resetDefaults(int planeKind, const QString &name);
    virtual void setFreeAxes();
    virtual void setSquareAxes();
    /// Trigonometric ranges in the current angle system (nothing beyond the
    /// reset under grads); the angle system is kept.
    virtual void setTrigAxes();
    /// Copies every member; the axes keep their layout results.
    virtual void assign(const ZrOptionPlane5 &other);
    /// The axes from group + "-x", "-y", "-s", the grid from group + "-Grid",
    /// the plane's own keys from group.
    virtual void loadSettings(const QString &group);
    virtual void saveSettings(const QString &group) const;

    /// Writes each given number (formatPlainNumber) into the range text of
    /// the x and y axes whose Auto flag is set.
    void setAutoRanges(double xMin, double xMax, double yMin, double yMax);
    /// Sets the range texts of the x and y axes and empties their labels.
    void setRanges(
        const QString &xMin, const QString &xMax, const QString &yMin, const QString &yMax);

    /// The plane block (tag "ZrOptionPlane5", version 3).
    static QDataStream &write(QDataStream &stream, const ZrOptionPlane5 &options);
    /// Versions 2 and 3. Another tag or version marks the stream corrupt; a
    /// damaged block leaves the record unchanged.
    static QDataStream &read(QDataStream &stream, ZrOptionPlane5 &options);
    /// The older plane record "ZrOptionPlane4".
    bool readLegacyPlane4(QDataStream &stream);
    /// The older axes record "ZrOptionAxes2" of graph files.
    bool readLegacyAxes2(QDataStream &stream);
    /// The same record as statistics files hold it.
    bool readLegacyStatAxes2(QDataStream &stream);

    ZrOptionAxes2 xAxis;
    ZrOptionAxes2 yAxis;
    /// The supplementary axis.
    ZrOptionAxes2 sAxis;
    ZrOptionGrid grid;
    qint32 showOriginStyle = OriginNone;
    /// Pixels, scaled by sizeScale.
    qint32 showOriginRadius = 0;
    ZrPen showOriginPen;
    /// Margin in pixels between the plane's rectangle and its axes (not
    /// scaled by sizeScale).
    qint32 standardGap = 0;
    qint32 angleSystem = AngleSystemDegrees;
    qint32 scaleRestriction = ScaleFree;
    /// Length of one unit under fixed scales, in hundredths of a millimetre.
    double xScaleMeasurement = 0;
    double yScaleMeasurement = 0;
    /// Restricted scales widen the ranges instead of shortening the axes.
    bool rectBias = false;
    /// One zoom step divides (in) or multiplies (out) the range ends by it.
    double keyZoomRatio = 0;
    bool fillBackground = false;
    QColor backgroundColor;
    bool useSupplementaryAxis = false;
    ZrPen triGraphGridPen;
    /// Corner labels of a triangular graph.
    QString triGraphA;
    QString triGraphB;
    QString triGraphC;
    /// Factor on pixel sizes, set by the editor that paints the plane.
    double sizeScale = 1.0;

private:
    /// The legacy axes record of graph (statistics false) or statistics files.
    bool readLegacyAxesRecord(QDataStream &stream, bool statistics);
};
