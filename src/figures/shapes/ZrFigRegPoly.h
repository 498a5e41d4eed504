#pragma once

#include "ZrEditDataRegPoly.h"
#include "ZrFigPolygon.h"

/// The regular-polygon dialog, installed by the property dialogs' library;
/// without one `showProperties` beeps.
class ZrRegPolyDialogOpener
{
public:
    virtual ~ZrRegPolyDialogOpener() = default;
    /// Loads the dialog with the side's record and the sides count, runs
    /// it and answers whether it was accepted, with the edited record and
    /// the sides as typed.
    virtual bool editRegularPolygon(ZrFigure *figure, ZrEdgeData *record, QString *sides) = 0;

    /// Not owned; null removes it.
    static void install(ZrRegPolyDialogOpener *opener);
    static ZrRegPolyDialogOpener *installed();
};

/// The regular polygon from its centre (control point 0) and one vertex
/// (control point 1), tool 37. The number of sides is the record's.
class ZrFigRegPolyCR : public ZrFigPolygon
{
    Q_OBJECT

public:
    ZrFigRegPolyCR();
    ZrFigRegPolyCR &operator=(const ZrFigRegPolyCR &other);

    /// The vertices from the page positions as one odd-even polygon, then
    /// each side's mid arrow.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString variableValue(const QString &name) override;
    /// The whole record, sides included, through `assignFrom`.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// Edits the nearest side's record and the sides count; without a
    /// nearest side nothing opens. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// A copy of the polygon shape.
    std::unique_ptr<GADBase> newGadShape() override;
    /// The sides of the shape (only side `part` unless it is -1), at most
    /// 30; nothing from 20 sides on.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Part 0: 1-by-1 squares at the vertices a paint places united (from
    /// the points as they are, painted or not); 1: the same divided by the
    /// scale; otherwise empty.
    QRect partRect(int part) override;
    /// Both points at the first click, point 1 at the second.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete at the second click.
    bool nextCreationStep() override;
    /// The shape's vertices from the mapped points, then its measurements.
    void recompute() override;
    /// Control point 1 - index as stored.
    ZrVector pagePoint(int index) override;
    /// The figure record, then the side list brought to the sides.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// "$sides", "$sidelen", "$perimeter", "$area", "$anglesum" for 0..4.
    static QString variableName(int index);
    ZrFigRegPolyCR &assign(const ZrFigRegPolyCR &other);
    /// A new copy of the record.
    std::unique_ptr<ZrEditDataRegPoly> syncStyleRecord() const;
    ZrEditDataRegPoly *regPolyData() const { return static_cast<ZrEditDataRegPoly *>(style.get()); }
    /// The sides count in range.
    int sideCount() const;

    /// The vertices in page coordinates, refilled at every paint.
    QVector<QPointF> paintedVertices;

protected:
    /// Sets the type code and the record.
    void setUp(int code);
    /// Vertex 0 to n - 1 from the two control points' positions.
    virtual QVector<ZrVector> vertices(ZrVector p0, ZrVector p1, int n) const;
    /// The rotation by -6.283185307 / n.
    static ZrVector turned(ZrVector v, double cosine, double sine);

private:
    template<typename Read> bool readSized(QDataStream &stream, Read read);
};

/// The regular polygon on its first side, from control point 0 to 1
/// (tool 38); it lies on the left of that side as the screen shows it.
class ZrFigRegPoly : public ZrFigRegPolyCR
{
    Q_OBJECT

public:
    ZrFigRegPoly();
    ZrFigRegPoly &operator=(const ZrFigRegPoly &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrFigRegPoly &assign(const ZrFigRegPoly &other);
    /// The mirror image: the two ends of the side change places, so the
    /// polygon stays on the side it is mirrored to.
    void reflect(const GADLine &mirror) override;

protected:
    QVector<ZrVector> vertices(ZrVector p0, ZrVector p1, int n) const override;
};
