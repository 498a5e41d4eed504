#pragma once

#include "ZrArrowMark1.h"
#include "ZrEditData.h"
#include "ZrVector.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <array>

class GADBase;
class GADRectangle;
class QPainter;
class ZrFigure;
class ZrIntersectionList;
class ZrUndoList;

/// Paints side records: each record's symbol at the midpoint of its side,
/// pointing along it. The mark painter is prepared once, at the first side
/// that has a symbol.
class ZrSideMarkPainter
{
public:
    ZrSideMarkPainter(QPainter *painter, const ZrPen &pen);

    /// The record's symbol at the midpoint of start-end pointing towards end
    /// (towards start when the record is reversed), of size `midSize` times
    /// sizeFactor, truncated. A record without a symbol paints nothing.
    void paint(ZrVector start, ZrVector end, const ZrEdgeData &edge, double sizeFactor = 1.0);
    /// The marks of a closed outline: record i on the side from vertex i to
    /// vertex i + 1 (vertex 0 after the last), for the first
    /// min(n, edgeCount) sides, at the records' own sizes.
    static void paintClosed(QPainter *painter, const ZrPen &pen, const QPointF *vertices, int n,
        const ZrEdgeData *edges, int edgeCount);

private:
    QPainter *painter;
    ZrPen pen;
    ZrArrowMark1 marks;
    bool prepared = false;
};

/// What the four-sided figures (rectangles, quadrilaterals) share: the side
/// records run A->B, B->C, D->C, A->D over the corners A, B, C, D.
namespace ZrFourSides {
using Corners = std::array<ZrVector, 4>;
using Edges = std::array<ZrEdgeData, 4>;

/// The corners' polygon with the brush and no pen (odd-even).
void paintFill(QPainter *painter, const QBrush &brush, const Corners &corners);
/// The outline with the pen and no brush, then each side record's mark of
/// size `midSize` times sizeFactor.
void paintOutline(QPainter *painter, const ZrPen &pen, const Corners &corners, const Edges &edges,
    double sizeFactor);
/// The last of the four side shapes within the hit tolerance of pos; -1
/// when none is.
int lastNearSide(const std::array<const GADBase *, 4> &sides, ZrVector pos);
/// The last side of the frame (edges 1 to 4 as 0 to 3) within the hit
/// tolerance of pos; -1 when none is.
int frameSideAt(const GADRectangle &frame, ZrVector pos);
/// The right click on a side: nothing for side -1; otherwise the edge
/// dialog on the side's record (an accepted dialog writes it), or, with no
/// dialog installed, the figure base's beep. Answers 0.
int editSide(ZrFigure &figure, int side, Edges &edges, ZrUndoList *undoList, QPoint pressPos,
    QPoint pressGlobalPos);
/// Appends the line from ends[k][0] to ends[k][1] as part firstNumber + k,
/// for every k when part is -1, otherwise only for that part. Nothing when
/// the figure offers no snap shape.
void appendSideLines(ZrFigure *figure, ZrIntersectionList *list, int part,
    const std::array<std::array<ZrVector, 2>, 4> &ends, int firstNumber);
/// A rectangle's "$height", "$width", "$perimeter" and "$area" in the
/// settings' unit; any other name through `ZrFigure::unitSuffix`.
QString rectangleValue(const QString &name, double width, double height);
} // namespace ZrFourSides
