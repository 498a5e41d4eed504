#include "ZrFigGraph.h"

#include "ZrDrawTool.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>

namespace {
constexpr int cornerCount = 4;
constexpr int renderNormal = 0;
constexpr int renderOutline = 1;
constexpr int renderImage = 3;
} // namespace

ZrFigGraph::ZrFigGraph()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolFunctionGraph;
    kindName = QStringLiteral("FunctionGraph");
    familyName = QStringLiteral("FunctionGraph");
    style = std::make_unique<ZrEditDataFunction>();
    // The graph's options were read from the "ZrG" defaults as it was
    // built; laid out in a frame, it leaves no margins for tables.
    graph().layoutTables = false;
    lastHit = 0;
    recompute();
}

ZrFigGraph &ZrFigGraph::operator=(const ZrFigGraph &other)
{
    ZrFigure::operator=(other);
    return *this;
}

void ZrFigGraph::markGraph()
{
    graph().SetAllChange(true);
}

double ZrFigGraph::figureScale()
{
    return ZrShapeSteps::checkedScale(*this);
}

QRect ZrFigGraph::paintRect()
{
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = ZrVector(points.point(cornerCount - 1 - i));
    GADRectangle frame;
    setFrameExactly(frame, corners);
    return frame.boundingRect(1.0);
}

void ZrFigGraph::updateTransform(bool flag)
{
    ZrFigNoRotateRectBase::updateTransform(flag);
    markGraph();
}

void ZrFigGraph::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < cornerCount)
        return;
    ZrGraphWidget &g = graph();
    g.usesConstant(-1);
    const QRect rect = paintRect();
    g.layoutGraph(painter, 1, false, rect);
    g.setScale(figureScale());
    if (renderMode == renderOutline || renderMode == renderImage) {
        painter->save();
        painter->setPen(pen.pen);
        QPolygonF outline;
        for (int i = 0; i <= cornerCount; ++i)
            outline << points.point(i % cornerCount);
        painter->drawPolyline(outline);
        painter->restore();
    }
    if (renderMode == renderNormal || renderMode == renderImage) {
        if (renderMode == renderImage)
            g.skipAnnotationsOnce = true;
        painter->save();
        g.drawPage(painter, rect);
        painter->restore();
    }
    solveAttachments(0);
}

std::unique_ptr<ZrUndoRec> ZrFigGraph::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigGraph>>(this);
}

void ZrFigGraph::solveAttachments(int depth)
{
    ZrGraphWidget &g = graph();
    if (g.needsRecalculation()) {
        g.recalculate();
        markGraph();
    }
    ZrFigNoRotateRectBase::solveAttachments(depth);
}

bool ZrFigGraph::handlesGraphTool(int tool) const
{
    return tool >= 0 && tool <= 6 && tool != 2;
}

bool ZrFigGraph::setGraphContext(ZrConstantSet *constants)
{
    return graph().updateConstantsInUse(constants);
}

void ZrFigGraph::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataFunction *>(to);
    const auto *source = dynamic_cast<const ZrEditDataFunction *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
    markGraph();
}

std::unique_ptr<ZrEditData> ZrFigGraph::newEditData()
{
    auto record = std::make_unique<ZrEditDataFunction>();
    record->assignFrom(*graphRecord());
    return record;
}

void ZrFigGraph::deselected()
{
    ZrGraphWidget &g = graph();
    g.tangentLines.clearSelection();
    g.integrals.clearSelection();
    g.markedPoints.clearSelection();
}

void ZrFigGraph::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    markGraph();
}

bool ZrFigGraph::translate(ZrVector offset)
{
    const bool moved = ZrFigNoRotateRectBase::translate(offset);
    markGraph();
    return moved;
}

bool ZrFigGraph::distanceTest(ZrVector pos, double tolerance)
{
    lastHit = ZrFigNoRotateRectBase::distanceTest(pos, tolerance) ? 1 : 0;
    return lastHit != 0;
}

int ZrFigGraph::controlPointAt(ZrVector &pos)
{
    const int index = ZrFigNoRotateRectBase::controlPointAt(pos);
    return index == -1 ? -2 : index;
}

void ZrFigGraph::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrFigNoRotateRectBase::dragControlPoint(index, candidate, position, store, bySolver);
    markGraph();
}

void ZrFigGraph::setConstantSet(ZrConstantSet *constants)
{
    ZrFigNoRotateRectBase::setConstantSet(constants);
    graph().setConstantSet(constants);
}

void ZrFigGraph::refresh()
{
    graph().setConstantSet(constantSet);
    markGraph();
    solveAttachments(0);
}

void ZrFigGraph::setGraphOption(int)
{
    markGraph();
}

int ZrFigGraph::showProperties(ZrUndoList *, QPoint, QPoint)
{
    return 1;
}

QString ZrFigGraph::statusTemplate()
{
    return QCoreApplication::translate("ZrFigGraph", "Function Graph");
}

void ZrFigGraph::editGraph(ZrUndoList *undoList)
{
    graph().setUndoList(undoList);
}

void ZrFigGraph::applyGraphPreferences(const ZrOptionGraph4 &preferences)
{
    graph().applyPreferences(preferences);
    markGraph();
}

void ZrFigGraph::setGraphTool(int tool)
{
    graph().setTool(tool);
}
