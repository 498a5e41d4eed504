#pragma once

#include <QtGlobal>

class GADBase;
class QPainter;
class ZrFigure;
class ZrIntersectionList;

/// What the geometry kernel asks of a drawing figure when it paints a snap
/// hint: its render mode, its painting, its main shape and its id. The
/// figure base of the drawing (`ZrFigure`) implements it; the kernel knows
/// figures only by their `ZrFigure` pointers in the snap candidates and
/// reaches this side of them through `of`.
class GADSnapFigure
{
public:
    virtual ~GADSnapFigure() = default;

    /// Render modes the kernel sets (the drawing may know more).
    enum RenderMode { NormalRender = 0, HighlightRender = 2 };

    /// How the figure paints itself, a render mode.
    virtual int currentRenderMode() const = 0;
    virtual void setRenderMode(int mode) = 0;
    /// Paints the figure in its current render mode, offset by (dx, dy).
    virtual void paint(QPainter *painter, int dx, int dy) = 0;
    /// The figure's geometry; may be null.
    virtual GADBase *mainShape() const = 0;
    /// Index in the figure registry, -1 until registered.
    virtual int figureId() const = 0;
    /// Appends records owning copies of the figure's snap shapes: shape
    /// part, or every shape for -1.
    virtual void addShapeToList(ZrIntersectionList *list, int part) = 0;

    /// The figure's kernel side: null for a null figure or while no
    /// conversion is installed.
    static GADSnapFigure *of(ZrFigure *figure);
    /// Installed once by the drawing library, whose `ZrFigure` derives from
    /// this class (the conversion is that upcast); null removes it.
    using Conversion = GADSnapFigure *(*)(ZrFigure *figure);
    static void setConversion(Conversion conversion);

protected:
    GADSnapFigure() = default;
    GADSnapFigure(const GADSnapFigure &) = default;
    GADSnapFigure &operator=(const GADSnapFigure &) = default;
};
