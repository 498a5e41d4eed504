#pragma once

#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "ZrCircleLike.h"
#include "ZrEditDataCircle.h"
#include "ZrFigure.h"

/// The centre-mark dialog of circles and ellipses, installed by the
/// property dialogs' library; without one `showProperties` beeps.
class ZrCircleDialogOpener
{
public:
    virtual ~ZrCircleDialogOpener() = default;
    /// Loads the dialog from the record, runs it and applies it when
    /// accepted; "Set As Default" writes settingsGroup.
    virtual void editCentreMark(
        ZrFigure *figure, ZrEditDataCircle *record, const QString &settingsGroup)
        = 0;

    /// Not owned; null removes it.
    static void install(ZrCircleDialogOpener *opener);
    static ZrCircleDialogOpener *installed();
};

/// Base of the circle figures (type codes 8 to 12): the circle as a centre
/// and radius in page units, rebuilt by each class's `recompute` from its
/// control points; the centre-mark record; the measurement variables; and
/// the painting of a closed curve through four outline points a quarter
/// turn apart. A stretched group reads the circle through `ZrCircleLike`.
class ZrFigCircleBase : public ZrFigure, public ZrCircleLike
{
    Q_OBJECT

public:
    ZrFigCircleBase();
    ZrFigCircleBase &operator=(const ZrFigCircleBase &other);

    /// The outline curve filled with the brush.
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    /// The curve filled and stroked at 1 / scale, then the centre mark.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base part always; the centre mark only from circles (8 to 12).
    void copyStyleFrom(const ZrFigure *other) override;
    /// The arc from parameter start to end (`GADCircle::pointAt`) through
    /// the side forward picks, as integer points; edge is not used.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    QString variableValue(const QString &name) override;
    bool isCircle() const override;
    /// Circle records through `assignFrom`, others through the base.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    /// `newCircleEditData`.
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The centre-mark dialog; answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The circle's bounding square: part 0 at the figure's scale, 1 in page
    /// units, otherwise empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Control point 1 - index, mapped; the missing point for other indices.
    ZrVector pagePoint(int index) override;
    /// The base records; fewer control points than the class has mark the
    /// stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// `circleShape` as the last `recompute` left it.
    ZrVector circleCentre() const override { return circleShape.centre; }
    double circleRadius() const override { return circleShape.radius; }

    ZrFigCircleBase &assign(const ZrFigCircleBase &other);
    /// A copy of the record with the current defaults underneath.
    std::unique_ptr<ZrEditDataCircle> newCircleEditData() const;
    /// "$centre", "$radius", "$diameter", "$circumference", "$area" for 0..4.
    static QString variableName(int index);
    /// Appends the arc of circle from angle start to end through the side
    /// forward picks (a third point 0.01 beyond start), as Bezier segments of
    /// at most a quarter turn sampled to integer points; nothing when the
    /// angles are within 1e-8.
    static void sampleCircleArc(const GADCircle &circle, QPoint *points, double start, double end,
        bool forward, int *count, int capacity);

    ZrEditDataCircle *circleData() const { return static_cast<ZrEditDataCircle *>(style.get()); }

    /// Centre and radius in page units.
    GADCircle circleShape;

protected:
    /// The texts of circles given by their radius and by their diameter.
    static QString radiusStatusTemplate();
    static QString radiusLabelTemplate();
    static QString diameterStatusTemplate();
    static QString diameterLabelTemplate();
    /// Sets the points, type code, main shape and record (with the
    /// "Circle" defaults).
    void setUp(int controlPoints, int code);
    /// Q0..Q3 in page units, in order around the outline.
    virtual void outlinePoints(ZrVector (&outline)[4]);
    /// Where the centre mark goes, in drawing units.
    virtual ZrVector centreMarkPosition();
    /// The scale, reset to 1 first when below 0.05.
    double checkedScale();
    /// Point i's stored position as a vector.
    ZrVector stored(int i) const { return points.at(i)->position; }
    /// The control point of `creationStep` set to the candidate (after the
    /// base has taken its attachment); false without a candidate.
    bool placeAtStep(GADAttractedPoint *candidate);
    /// Two-point creation: the point of the step at the click, at step 0
    /// point 1 as well; then `recompute`.
    void placeEitherPoint(GADAttractedPoint *candidate);
    /// One step on; complete (after `recompute`) at step 2.
    bool nextOfTwoClicks();
    /// The drag of a point that nothing else constrains.
    void dragFreePoint(int index, const GADAttractedPoint &candidate, ZrVector position, bool store,
        bool bySolver);

private:
    /// The outline curve, rebuilt when its points or the scale change.
    GADBezierCurve &outlineCurve();

    GADBezierCurve curve;
    ZrVector curvePoints[4];
    double curveFactor = 0.0;
    bool curveBuilt = false;
};
