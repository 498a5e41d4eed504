#pragma once

#include "ZrObjectVector.h"
#include "ZrVector.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class ZrConstantSet;
class ZrGraphWidget;
class ZrPlane5;
class ZrUndoList;

/// A word the program writes into an overlay's label (Undefined, a
/// reason), quoted so that the label's equation syntax shows it as a word:
/// no constant and no d of a derivative is read in it.
QString labelWord(const QString &word);

/// The pointer as the graph's editing hands it to hit tests and drags.
struct ZrMouseRec
{
    /// Screen position.
    QPoint globalPos;
    /// Widget position divided by the zoom, truncated.
    QPoint pos;
    /// The plane coordinates of pos.
    ZrVector value;
};

/// An object drawn over one function of a graph (a tangent line, an
/// integral, a marked point, a table of values): recalculated from its
/// function at every graph recalculation, drawn onto the plane, hit,
/// selected, dragged and nudged.
class ZrGraphOverlay : public QObject
{
public:
    /// Not attached, not valid, not selected, a null box.
    ZrGraphOverlay() = default;
    ~ZrGraphOverlay() override = default;

    /// Paints the overlay (nothing while it is not valid). scale multiplies
    /// marker sizes; preview is set only for the overlay a tool is about to
    /// create; faint draws it subdued.
    virtual void draw(QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale,
        bool preview, bool faint)
        = 0;
    /// Looks its function up by functionIndex in the graph, recomputes its
    /// geometry and texts and sets valid.
    virtual void recalculate(ZrGraphWidget *graph, ZrConstantSet *constants) = 0;
    /// Whether the pointer is on the overlay; a hit may rewrite the pointer.
    virtual bool hitTest(ZrMouseRec *pointer, ZrPlane5 *plane) = 0;
    /// selected = the overlay lies in the pixel rectangle; returns it.
    virtual bool selectInRect(QRect rect) = 0;
    virtual void dragTo(ZrMouseRec press, ZrMouseRec current, double extra) = 0;
    /// Keyboard nudge in plane units.
    virtual void moveBy(double dx, double dy, double extra) = 0;
    virtual void markValid();
    /// Clears the link to the function.
    virtual void detach();
    virtual bool isAttached() const;
    /// Whether the overlay's texts hold the named constant; an empty name
    /// asks for any of a, b, c, d, m.
    virtual bool usesConstant(const QString &name) const;
    /// The overlay's point for (x, y).
    virtual ZrVector pointOnOverlay(double x, double y);
    /// Not attached, not valid, not selected.
    virtual void reset();

    /// The function of the graph it belongs to; -1 none.
    int functionIndex = -1;
    /// Found its function at the last recalculation; only a valid overlay
    /// draws.
    bool valid = false;
    bool selected = false;
    /// On-screen box of overlays that draw as a box.
    QRect rect;
    /// Drawing scale recorded by box-like overlays.
    double scale = 1.0;
};

/// The overlays of one kind in a graph, in drawing order, and the removed
/// ones kept for undo. The base owns no items: each concrete list deletes
/// its live and removed items in its destructor.
class ZrGraphOverlayList : public ZrObjectVector<ZrGraphOverlay>
{
public:
    ZrGraphOverlayList() = default;

    /// recalculate on every live item in order.
    virtual void recalculateAll(ZrGraphWidget *graph, ZrConstantSet *constants);
    /// moveBy on the item at index; nothing outside the list.
    virtual void moveItemBy(int index, double dx, double dy, double extra);
    /// dragTo on the item at index; nothing outside the list.
    virtual void dragItem(int index, ZrMouseRec press, ZrMouseRec current, double extra);

    /// draw on every live item in order, not as a preview.
    void drawAll(
        QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale, bool faint);
    /// The last live item hit, -1 for none; the hit item may have rewritten
    /// the pointer.
    int hitTestAll(ZrMouseRec *pointer, ZrPlane5 *plane);
    /// An index outside the list is ignored.
    void setSelected(int index, bool on);
    void clearSelection();
    void selectAll();
    void selectInRect(QRect rect);
    bool usesConstant(const QString &name) const;
    /// Every selected item to the removed list with one delete record each
    /// (undoing one puts its item back on top). True when the list held an
    /// item, whether or not any was selected.
    bool deleteSelected(ZrUndoList *undoList);
};
