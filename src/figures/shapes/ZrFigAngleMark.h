#pragma once

#include "GADAngle.h"
#include "GADLine.h"
#include "ZrEditDataAngle.h"
#include "ZrFigure.h"
#include "ZrLabelEngine.h"

class ZrFigAngleMark;

/// The angle-mark dialog, installed by the property dialogs' library;
/// without one `showProperties` beeps.
class ZrAngleMarkDialogOpener
{
public:
    virtual ~ZrAngleMarkDialogOpener() = default;
    /// Loads the dialog from the mark, runs it and applies it when accepted.
    virtual void editAngleMark(ZrFigAngleMark *mark) = 0;

    /// Not owned; null removes it.
    static void install(ZrAngleMarkDialogOpener *opener);
    static ZrAngleMarkDialogOpener *installed();
};

/// A mark on one of the angles between two straight lines that other
/// figures hold (type codes 48, one click inside the angle, and 49, a click
/// on each line): an arc, a sector, a point symbol, a square for a right
/// angle and a text or measure label. P0, the vertex, is attached to both
/// lines; P1 lies on the bisector at the arc radius and P2 at the label
/// radius. Every `recompute` rebuilds the mark from the lines, so it follows
/// them; a mark whose lines are gone or no longer meet keeps its data and
/// is not drawn.
class ZrFigAngleMark : public ZrFigure
{
    Q_OBJECT

public:
    /// Three points (none counted until placed), the "Angle" defaults, no
    /// lines.
    explicit ZrFigAngleMark(int code = 48);
    ZrFigAngleMark &operator=(const ZrFigAngleMark &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base style; from another angle mark also the font, the mark
    /// style, the point type, the text mode and the two flags.
    void copyStyleFrom(const ZrFigure *other) override;
    /// The attachments, then the record's line ids (-1 when not copied).
    void remapIds(ZrIdRemapTable *table) override;
    /// Sets `linesFound` from P0's two figures; always true.
    bool isValid() const override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The mark offers no snap shape.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// The square about the vertex through the farthest point (part 0
    /// divided by the scale).
    QRect partRect(int part) override;
    /// Near the arc's circle or the label point, inside the marked angle.
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// P1 sets the arc radius, P2 the label radius (in steps of 200 unless
    /// Control is held).
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    ZrVector pagePoint(int index) override;
    int oppositeControlPoint(int index) override;
    bool canTransform() override;
    int snapShapeCount() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigAngleMark &assign(const ZrFigAngleMark &other);
    /// The mark has no label variables.
    static QString variableName(int index);

    ZrEditDataAngle *angleData() const { return static_cast<ZrEditDataAngle *>(style.get()); }

    /// Arc start, arc end, bisector point at the arc radius, vertex.
    GADAngle angleShape;
    bool rightAngle = false;
    /// Radians, 0 to 2 pi (the reflex angle for a negative sector).
    double angleSize = 0.0;
    /// From the vertex to the arc's ends, of length `arcRadius`.
    ZrVector firstArm;
    ZrVector secondArm;
    /// The geometry is valid and the mark is drawn.
    bool placed = false;
    /// Made by one click; set whenever `recompute` built the geometry.
    bool singleClick = false;
    GADLine firstEdge;
    GADLine secondEdge;
    /// Both line figures exist (set by `isValid`).
    mutable bool linesFound = false;

private:
    /// The end of two-click creation: P0 at the lines' crossing, attached
    /// to both, the radii from the middle of the clicks.
    void attachToLines();
    /// Copies the line that figure figureId's shape list gives for part;
    /// false when there is none.
    bool edgeOf(int figureId, int part, GADLine &edge) const;
    /// Point index at a page position, through the frame.
    void storePosition(int index, ZrVector page);
    /// The handles the mark style shows.
    void setHandles(int markStyle);
    /// The quarter of the two edges that holds p.
    int quarterAt(ZrVector p) const;
    void drawArc(QPainter *painter, const ZrPen &pen, ZrVector v, double scale);
    void drawSquare(QPainter *painter, const ZrPen &pen, const QBrush &brush, ZrVector v,
        double scale, double factor, bool reflex);
    void drawMeasureLabel(QPainter *painter);
    void drawTextLabel(QPainter *painter);
    void drawLabel(QPainter *painter, const QString &text, ZrEquationMode mode);
    double checkedScale();

    ZrLabelEngine labelEngine;
};
