#pragma once

#include "GADEllipse.h"
#include "ZrEditDataCircle.h"
#include "ZrFigure.h"

/// Base of the ellipse figures (type codes 41 to 43): the ellipse as a
/// centre, two semi-axes and an axis direction in page units, rebuilt by
/// each class's `recompute`; the centre-mark record of the circles; the
/// measurement variables; and the painting of a closed curve through the
/// four ends of the axes.
class ZrFigEllipseBase : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigEllipseBase();
    ZrFigEllipseBase &operator=(const ZrFigEllipseBase &other);

    /// The curve filled and stroked at 1 / scale, then the centre mark at
    /// centre size / 20.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Integer points of the ellipse from parameter start to end in steps
    /// of 0.005 (negative unless forward), wrapping at 0 and 1; edge is
    /// not used.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    QString variableValue(const QString &name) override;
    bool isCircle() const override;
    /// Circle records through `assignFrom`, others through the base.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    /// A copy of the centre-mark record.
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The centre-mark dialog with settings group "Ellipse"; answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The rectangle of the axes: part 0 at the figure's scale, 1 in page
    /// units, otherwise empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Control point 1 - index, mapped; the missing point for other indices.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than the class has mark the
    /// stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigEllipseBase &assign(const ZrFigEllipseBase &other);
    /// "$centre", "$majoraxis", "$minoraxis", "$focus1", "$focus2",
    /// "$circumference", "$area", "$eccentricity" for 0..7.
    static QString variableName(int index);
    QString extraText() const { return QString(); }

    ZrEditDataCircle *circleData() const { return static_cast<ZrEditDataCircle *>(style.get()); }

    /// Centre, semi-axes and direction in page units.
    GADEllipse ellipseShape;

protected:
    /// Sets the points, type code, main shape and record (with the
    /// "Ellipse" defaults).
    void setUp(int controlPoints, int code);
    /// The scale, reset to 1 first when below 0.05.
    double checkedScale();
    /// The axis vectors U (along u, length a) and V (across, length b).
    void axisVectors(ZrVector &along, ZrVector &across) const;
    ZrVector stored(int i) const { return points.at(i)->position; }
    /// Three-point creation: the point of the step at the click; at step 0
    /// points 1 and 2 too, at step 1 point 2 beside the first segment, at
    /// step 2 back there when the click is on point 1.
    void placeThreePoints(GADAttractedPoint *candidate);
    /// One step on; complete at step 3.
    bool nextOfThreeClicks();
    /// The drag of a point that nothing else constrains.
    void dragFreePoint(int index, const GADAttractedPoint &candidate, ZrVector position, bool store,
        bool bySolver);
};
