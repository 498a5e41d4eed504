#pragma once

#include "GADBezierCurve.h"
#include "ZrEditDataSmoothLine.h"
#include "ZrFigure.h"

#include <QPainterPath>

class ZrFigSmoothLine;

/// The curve dialog of smooth and Bezier curves, installed by the property
/// dialogs' library; without one `showProperties` beeps.
class ZrSmoothLineDialogOpener
{
public:
    virtual ~ZrSmoothLineDialogOpener() = default;
    /// Loads the dialog from the curve (whose `clickedPoint` and
    /// `clickPosition` are recorded), runs it and, when accepted, applies
    /// it; the smooth curve's point button reaches `addPoint`/`deletePoint`.
    virtual void editCurve(ZrFigSmoothLine *curve) = 0;

    /// Not owned; null removes it.
    static void install(ZrSmoothLineDialogOpener *opener);
    static ZrSmoothLineDialogOpener *installed();
};

/// A smooth curve through its control points, open or closed, drawn as a
/// single, double or triple line with arrow heads; tools 39 (smoothed
/// curve), 28 (freehand) and 29 (eraser), the type code being the tool. While
/// the pointer is dragged the figure keeps a point whenever the pointer is
/// `minSpacing` from the last kept one.
class ZrFigSmoothLine : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigSmoothLine();
    ZrFigSmoothLine &operator=(const ZrFigSmoothLine &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base style always; the arrows only from a curve of the same code.
    void copyStyleFrom(const ZrFigure *other) override;
    /// "$length": the curve's length in the measurement unit.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// Records the clicked point and position for `addPoint`/`deletePoint`;
    /// then the dialog (none installed: beep, 0).
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// 1 x 1 squares at the control points: part 0 their page positions,
    /// part 1 their stored coordinates.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Keeps the live point once it is `minSpacing` from the one before
    /// (below step 19999); never complete: the page ends the creation.
    bool nextCreationStep() override;
    void recompute() override;
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    QString emptyText() override;

    ZrFigSmoothLine &assign(const ZrFigSmoothLine &other);
    /// Points of the curve from parameter start towards end in steps of
    /// 0.01, as integer points, while count is below capacity.
    void appendCurvePoints(QPoint *out, double start, double end, int *count, int capacity);
    /// "$length" for 0.
    static QString variableName(int index);

    ZrEditDataSmoothLine *curveData() const
    {
        return static_cast<ZrEditDataSmoothLine *>(style.get());
    }

    GADBezierCurve curve;
    /// The flattened curve; the outer lines of a double or triple line.
    QPainterPath path;
    QPainterPath outerPaths[2];
    /// The control point under the last right click, -1 for none.
    int clickedPoint = -1;
    QPoint clickPosition;

public slots:
    /// Inserts a point at `clickPosition` after the segment it projects to.
    void addPoint();
    /// Removes `clickedPoint`; a curve keeps at least two points.
    void deletePoint();

protected:
    /// Points, type code, shape and record with the group's defaults.
    void setUp(int controlPoints, int code, const QString &group);
    /// The flattened path and the outer lines from `curve`.
    void rebuildPaths();
    /// The line by line type, the outer lines and the arrows (render mode
    /// 0, open curves only) with the end arrow at control point endIndex.
    void paintCurve(QPainter *painter, const ZrPen &pen, const QBrush &brush, int endIndex);
    /// The figure scale, reset to 1 first when below 0.05.
    double checkedScale();
    /// The code whose arrows `copyStyleFrom` takes.
    int arrowSourceCode = 39;
};
