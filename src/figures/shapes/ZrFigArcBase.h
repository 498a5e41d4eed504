#pragma once

#include "GADArc.h"
#include "ZrArcLike.h"
#include "ZrEditDataArc.h"
#include "ZrFigure.h"

#include <QPointF>
#include <QVector>
#include <functional>

class ZrFigArcBase;

/// The arc dialog's fields when it is accepted. The dialog reads its start
/// and sweep texts as numbers in degrees, the missing value when a text is
/// unreadable; the mid-arrow position is its slider (50 for the whole arc).
struct ZrArcDialogValues
{
    qint32 centreStyle = 0;
    quint32 startArrow = 0;
    quint32 stopArrow = 0;
    quint32 midArrow = 0;
    quint8 startSize = 10;
    quint8 stopSize = 10;
    quint8 midSize = 10;
    int midSlider = 25;
    double startDegrees = 0.0;
    double sweepDegrees = 0.0;
    qint32 closeType = 0;
};

/// The arc dialog, installed by the property dialogs' library; without one
/// `showProperties` beeps.
class ZrArcDialogOpener
{
public:
    virtual ~ZrArcDialogOpener() = default;
    /// Loads the dialog from the arc, runs it and, when accepted, hands its
    /// fields to `ZrFigArcBase::applyDialog`.
    virtual void editArc(ZrFigArcBase *arc) = 0;

    /// Not owned; null removes it.
    static void install(ZrArcDialogOpener *opener);
    static ZrArcDialogOpener *installed();
};

/// Base of the arc figures (type codes 44 to 47): the arc shape rebuilt by
/// each class's `recompute`, its sampled outline in drawing units, the arc
/// style record, the painting (outline, closure, centre mark, arrow heads),
/// the measurement variables and the snap shapes. A stretched group reads
/// the arc through `ZrArcLike`.
class ZrFigArcBase : public ZrFigure, public ZrArcLike
{
    Q_OBJECT

public:
    ZrFigArcBase();
    ZrFigArcBase &operator=(const ZrFigArcBase &other);

    /// The polyline (open, sector or segment), the centre mark and, in
    /// render mode 0, the three arrow heads.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base style always; arrows, their sizes, the mid position and the
    /// closure only from arcs (44 to 47).
    void copyStyleFrom(const ZrFigure *other) override;
    /// The arc of the shape's ellipse from parameter start to end, the side
    /// forward picks, as at most `capacity` integer points.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The arc (or its Bezier approximation when not circular) as part 0;
    /// a sector's radii as parts 1 and 2, a segment's chord as part 1.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Part 0 in drawing units, 1 in page units: every fifth polyline
    /// point, and the centre of a sector.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The missing point: an arc has no ends to offer.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    QString emptyText() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrVector arcCentre() const override { return arcShape.centre; }
    double arcFirstRadius() const override { return arcShape.semiAxisA; }
    double arcSecondRadius() const override { return arcShape.semiAxisB; }
    /// The shape's start, stop and middle points.
    ZrVector arcDefiningPoint(int index) const override;

    ZrFigArcBase &assign(const ZrFigArcBase &other);
    /// The dialog's apply step: centre style, arrows and their sizes, the
    /// mid position (slider / 50) and the closure; `setSpan` when the start
    /// or the sweep differs from the arc's by more than 1e-8. The centre
    /// size stays.
    void applyDialog(const ZrArcDialogValues &values);
    /// Sets the arc from a start angle and a sweep in degrees; nothing here.
    /// A sweep outside 0 < |sweep| < 360 or a missing value changes nothing.
    virtual void setSpan(double startDegrees, double sweepDegrees);
    /// "$centre", "$start", "$stop", "$radius", "$length", "$sector",
    /// "$segment", "$angle" for 0..7.
    static QString variableName(int index);

    ZrEditDataArc *arcData() const { return static_cast<ZrEditDataArc *>(style.get()); }

    GADArc arcShape;
    /// The arc sampled at the fixed step (GADArc::appendPolyline), drawing
    /// units: for the part rectangles and for devices other than raster
    /// ones. Built when first asked for after each recompute; empty while
    /// the shape is not usable.
    const QVector<QPointF> &fixedPolyline();
    /// The step of the Bezier approximation.
    double bezierStep = 1.570796327;

private:
    QVector<QPointF> polyline;
    /// The scale of the last recompute, which the fixed polyline divides by.
    double polylineDivisor = 1.0;
    bool polylineBuilt = false;
    /// The shape's numbers are finite: the arc can be drawn.
    bool drawable = false;

protected:
protected:
    /// Points, type code, main shape and record (with the "Arc" defaults).
    void setUp(int controlPoints, int code);
    /// The scale, reset to 1 first when below 0.05.
    double checkedScale();
    /// Angles, polyline, closure; clears `needsUpdate`.
    void finishShape();
    ZrVector stored(int i) const { return points.at(i)->position; }
    void setStored(int i, ZrVector p) { points.editPoint(i)->position = p; }
    /// The base placement, then the point of `creationStep` at the
    /// candidate; false without a candidate.
    bool placeAtStep(GADAttractedPoint *candidate);
    /// The common drag: permission, point index at the candidate,
    /// `constrain`, `recompute`, the attachment.
    void dragWith(int index, const GADAttractedPoint &candidate, ZrVector position, bool store,
        bool bySolver, const std::function<void()> &constrain);
    /// Whether a span from the dialog may be applied.
    static bool isUsableSpan(double startDegrees, double sweepDegrees);
    /// The centre arc's span steps on the shape's ellipse: start, stop and
    /// middle angles for the new span, swept in the arc's own sense of
    /// rotation (the opposite one for a negative sweep).
    void spanAngles(double startDegrees, double sweepDegrees, double &start, double &stop,
        double &middle) const;
    /// +1 when the shape's arc runs from its start with rising angles, -1
    /// with falling ones; from the angles of the last `recompute`.
    double rotationSense() const;
    /// The span steps, then the control points of the start, stop and
    /// middle (-1: not moved) at the new angles, which the shape keeps until
    /// the next `recompute`.
    void applySpan(
        double startDegrees, double sweepDegrees, int startIndex, int stopIndex, int middleIndex);
    /// The construction look: the whole ellipse light, the arc dark, then
    /// markers at the two given control points.
    void drawConstruction(
        QPainter *painter, const QBrush &brush, int firstMarker, int secondMarker);
    /// A point of the figure as "(x;y)" in the measurement unit.
    static QString pointText(ZrVector p, double unitFactor);
    /// 1 / the page-unit value of "1" in the measurement unit.
    static double unitFactor();
};
