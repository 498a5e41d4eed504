#pragma once

#include "ZrAxis5.h"
#include "ZrOptionPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrVector.h"

#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

/// One coordinate plane: its options, an x and a y axis (plain or label
/// axes) and an optional supplementary axis at the right end of the x
/// scale, the frame it was laid out in and the mapping between plane
/// coordinates and pixels. The mapping adds each axis's offset from its
/// own point of 0, so skewed axes give a parallelogram grid. Copied only
/// through copyFrom.
class ZrPlane5
{
public:
    /// What an axis pointer holds (xAxisKind, yAxisKind).
    enum AxisKind { AxisPlain = 0, AxisLabels = 1, AxisNotCreated = 2 };

    ZrPlane5();
    virtual ~ZrPlane5();
    ZrPlane5(const ZrPlane5 &) = delete;
    ZrPlane5 &operator=(const ZrPlane5 &) = delete;

    /// The options, the axes (each re-created in the other's kind where the
    /// other has one; the supplementary axis is not copied), the kinds, the
    /// frame and the thicknesses; plotBounds is kept.
    virtual void copyFrom(const ZrPlane5 &other);
    /// The layout on a parallelogram (skewed axes, no label axes): the frame
    /// and bounds are set even with a null painter.
    virtual bool layoutParallelogram(ZrVector origin, ZrVector xVector, ZrVector yVector,
        QPainter *painter, const ZrOptionPlane5 *opts, ZrPlaneRegions *regions);
    /// options = opts, then layoutRect.
    virtual bool layoutWithOptions(
        QRect rect, const ZrOptionPlane5 &opts, QPainter *painter, ZrPlaneRegions *regions);
    /// layoutWithOptions with a scratch regions record.
    virtual bool layout(QRect rect, const ZrOptionPlane5 &opts, QPainter *painter);
    /// Takes the options and re-creates the axes to match their label
    /// lists; always false.
    virtual bool setOptions(const ZrOptionPlane5 &opts);
    /// The layout in rect narrowed by inset.x on both sides and made taller
    /// by inset.y at both ends; the frame is rect itself.
    virtual bool layoutInset(QRect rect, ZrVector inset, const ZrOptionPlane5 &opts,
        QPainter *painter, ZrPlaneRegions *regions);
    /// The layout of a rectangular plane with the current options. True when
    /// the x or y axis's thickness changed; false with a null painter, which
    /// changes nothing.
    virtual bool layoutRect(QRect rect, QPainter *painter, ZrPlaneRegions *regions);
    /// The background, then the grid when it is shown.
    virtual void paintUnderlay(QPainter *painter);
    /// The axes and the origin mark; clears ghostAxes.
    virtual void paintAxes(QPainter *painter, bool altNotation, bool noNumbers);
    /// Grid lines, polar circles and rays, square dots or polar dots.
    virtual void paintGrid(QPainter *painter);
    /// Fills bounds when the options ask for a background.
    virtual void paintBackground(QPainter *painter);
    /// Truncated pixel coordinates of the ends of the value spans (0 without
    /// axes).
    virtual int topPixel() const;
    virtual int bottomPixel() const;
    virtual int leftPixel() const;
    virtual int rightPixel() const;

    /// Plane coordinates to a pixel point; the missing point without axes or
    /// for a coordinate an axis cannot place.
    ZrVector valueToPixel(double x, double y) const;
    ZrVector valueToPixel(ZrVector value) const { return valueToPixel(value.x, value.y); }
    /// (a, b) as (x, y), swapped as (y, x); polar as (radius, angle in the
    /// plane's angle unit), swapped as (angle, radius).
    ZrVector coordinateToPixel(double a, double b, bool polar, bool swapped) const;
    /// A pixel point to plane coordinates, polar to (radius, angle) in the
    /// plane's angle unit, polar and swapped to (angle, radius). A missing
    /// axis leaves its coordinate 0.
    ZrVector pixelToValue(QPointF pixel, bool polar, bool swapped = false) const;
    /// Both coordinates within the value spans, ends included (false without
    /// axes).
    bool containsValue(double x, double y) const;
    /// ZrAngleSystem: radians and grads as stored, anything else degrees.
    int angleSystem() const;
    double xMin() const;
    /// Each coordinate rounded (halves up) to a multiple of its axis's minor
    /// step / divisions; unchanged for divisions below 1 or a zero step.
    ZrVector snapToGrid(double x, double y, int divisions) const;
    /// (x minor step, y minor step) / divisions.
    ZrVector gridStep(int divisions) const;
    /// rect widened to the normalized union with the pixel at (x, y).
    void includePoint(QRect &rect, double x, double y) const;
    /// setOptions, then the scale of each existing x and y axis from its
    /// new options (steps and ranges renewed without a layout).
    void applyGraphOptions(const ZrOptionPlane5 &opts);
    /// Copies of the option texts of the x and y axes' ranges and major
    /// steps.
    QString xMinText() const { return options.xAxis.min; }
    QString xMaxText() const { return options.xAxis.max; }
    QString xStepText() const { return options.xAxis.major; }
    QString yMinText() const { return options.yAxis.min; }
    QString yMaxText() const { return options.yAxis.max; }
    QString yStepText() const { return options.yAxis.major; }

    /// One-shot: the next paintAxes paints ghost axes and no origin circle.
    bool ghostAxes = false;
    ZrOptionPlane5 options;
    std::unique_ptr<ZrAxis5> xAxis;
    std::unique_ptr<ZrAxis5> yAxis;
    qint32 xAxisKind = AxisNotCreated;
    qint32 yAxisKind = AxisNotCreated;
    /// The last inset given to layoutInset.
    ZrVector inset;
    /// Vertical, at the right end of the x scale; only while the options'
    /// useSupplementaryAxis has been seen set. Not part of the mapping.
    std::unique_ptr<ZrAxis5> supplementaryAxis;
    /// The frame: its corner (left, bottom for a rectangle) and its x and y
    /// sides in pixels.
    ZrVector origin;
    ZrVector xVector;
    ZrVector yVector;
    /// Where the axes cross.
    ZrVector originPixel;
    /// The frame's rectangle or the parallelogram's bounding box.
    QRect bounds;
    /// After layoutRect: the data rectangle united with every part.
    QRect plotBounds;
    qint32 yThickness = 0;
    qint32 xThickness = 0;
    /// Some axis shows text labels.
    bool usesLabels = false;

private:
    /// A plain or label axis in slot with its kind, re-created unless it
    /// already has that kind; returns whether the options give labels.
    static bool matchAxis(
        std::unique_ptr<ZrAxis5> &axis, qint32 &kind, const ZrOptionAxes2 &axisOptions);
    /// The supplementary axis re-created from options.sAxis when it is in
    /// use; sets usesLabels for a label axis.
    void recreateSupplementaryAxis();
    /// Moves the y axis sideways (horizontal shift) or the x axis up and
    /// down after a unit length was fitted.
    void applyShift(int shift, bool horizontal);
    /// Painting parts of the grid.
    void paintPolarLines(QPainter *painter, double minor, double major, double extent);
    void paintSquareDots(QPainter *painter);
    void paintPolarDots(QPainter *painter, double minor, double major, double extent);
};
