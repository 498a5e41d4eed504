#pragma once

#include "ZrOverlayOptions.h"
#include "ZrOwnedOverlayList.h"
#include "ZrVector.h"

#include <QDataStream>
#include <QString>

class ZrFunction5;

/// A point placed on a graphed function: a mark in its own look, optional
/// dashed lines to both axes, and its coordinates as a label. Its texts are
/// what the user edits; value and pixel come from the last recalculate.
class ZrMarkedPoint : public ZrGraphOverlay
{
public:
    /// Squared pixel distance under which the pointer hits the point.
    static constexpr double hitDistanceSquared = 10.0;

    ZrMarkedPoint() = default;
    /// The defaults with the look of new points.
    explicit ZrMarkedPoint(const ZrOptionMarkedPoint &look);
    ZrMarkedPoint(const ZrMarkedPoint &) = delete;
    /// copyFrom (the undo records exchange by assignment).
    ZrMarkedPoint &operator=(const ZrMarkedPoint &other);

    ZrMarkedPoint &copyFrom(const ZrMarkedPoint &other);
    /// copyFrom and the placing flag (the checked reads).
    void assignFrom(const ZrMarkedPoint &other);
    /// "( x , y )" with 8 places and the locale's list separator.
    QString labelText() const;

    void draw(QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale,
        bool preview, bool faint) override;
    void recalculate(ZrGraphWidget *graph, ZrConstantSet *constants) override;
    /// The value from the texts, snapped to the function when one of the
    /// given ones is its; the pixel on the plane.
    void place(ZrFunction5 *functions, int count, const ZrPlane5 *plane);
    bool hitTest(ZrMouseRec *pointer, ZrPlane5 *plane) override;
    bool selectInRect(QRect rect) override;
    /// The texts become the pointer's plane coordinates.
    void dragTo(ZrMouseRec press, ZrMouseRec current, double extra) override;
    /// The texts move by dx and dy, the parameter by dt.
    void moveBy(double dx, double dy, double dt) override;
    bool usesConstant(const QString &name) const override;

    // Stream blocks (ZrMarkedPointStream.cpp). A point read is placed
    // afresh at its first recalculation with a function.
    void write(QDataStream &stream) const;
    void read(QDataStream &stream);
    bool readLegacy(QDataStream &stream);

    ZrOptionMarkedPoint options;
    QString xText;
    QString yText;
    /// The sample list (piece) of the function it lies on.
    qint32 pieceIndex = 0;
    /// Along the piece, for polar and parametric pieces.
    double parameter = 0.0;
    /// Placed on a slope field: it follows its solution curve.
    bool onPlottedPoints = false;
    /// Not owned; rebound by every recalculate.
    ZrFunction5 *function = nullptr;
    ZrVector value;
    ZrVector pixel;
    /// The point has a value on its function (none on a refused text or
    /// outside the domain): it is drawn and hit. Not stored.
    bool defined = true;
    /// Read from a stream, which holds neither the parameter nor the
    /// slope-field flag: both are found again from the function.
    bool needsPlacing = false;

private:
    /// The parameter of the piece's point nearest the value.
    double nearestParameter(ZrFunction5 &curve) const;
};

/// The marked points of one graph; moved tells the graph that only they
/// need recalculating after a drag or a key step.
class ZrMarkedPointList : public ZrOwnedOverlayList<ZrMarkedPoint>
{
public:
    ZrMarkedPointList() = default;

    /// Recalculates every point, then clears moved.
    void recalculateAll(ZrGraphWidget *graph, ZrConstantSet *constants) override;
    void moveItemBy(int index, double dx, double dy, double extra) override;
    void dragItem(int index, ZrMouseRec press, ZrMouseRec current, double extra) override;
    /// The item's pixel; out unchanged outside the list.
    void pixelAt(int index, ZrVector &out) const;
    /// The other's values, keeping the objects at places both lists hold.
    void assign(const ZrMarkedPointList &other) { assignItems(other); }

    void write(QDataStream &stream) const;
    void read(QDataStream &stream);
    bool readLegacy(QDataStream &stream);

    bool moved = false;
};

QDataStream &operator<<(QDataStream &stream, const ZrMarkedPoint &point);
QDataStream &operator>>(QDataStream &stream, ZrMarkedPoint &point);
QDataStream &operator<<(QDataStream &stream, const ZrMarkedPointList &list);
QDataStream &operator>>(QDataStream &stream, ZrMarkedPointList &list);
