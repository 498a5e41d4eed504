/*
 * Lets a whole graph document act as a figure on a page: the corner points give the frame it is
 * laid out in, page positions are divided by the figure's scale to get graph pixels, and mouse and
 * key events go to the graph's ui. laidOutFrame and laidOutForm remember the frame and stored
 * bytes of an earlier layout. ensureLaidOut() works anew when the frame differs or a change flag
 * is set, but not for changed bytes alone, so a change that sets no flag needs markGraph() first.
 * Code that reads points or converts pixels calls ensureLaidOut() beforehand.
 */
#include "ZrFigGraph.h"

#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrG5UiInterface.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrNumeric.h"
#include "ZrOptionsAnnotation.h"
#include "ZrPointOfInterest.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int renderNormal = 0;
constexpr int renderOutline = 1;
constexpr int renderImage = 3;
/// The snap weight of a point of interest of the graph.
constexpr qint32 pointOfInterestWeight = 400;
/// The preset of the page's annotations made from a graph.
constexpr qint32 graphAnnotationPreset = 5;

/// The look of annotations made from a graph.
ZrOptionsAnnotation graphAnnotationOptions()
{
    ZrOptionsAnnotation options;
    options.reset();
    options.loadSettings(QStringLiteral("GraphAnnotation"));
    return options;
}
} // namespace

ZrFigGraph::ZrFigGraph() : annotationLook(graphAnnotationOptions())
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolFunctionGraph;
    kindName = QStringLiteral("FunctionGraph");
    familyName = QStringLiteral("FunctionGraph");
    // The style record holds the graph, so it has to exist before graph() is used.
    style = std::make_unique<ZrEditDataFunction>();
    // The graph's options were read from the "ZrG" defaults as it was
    // built; laid out in a frame, it leaves no margins for tables.
    ZrGraphWidget &g = graph();
    g.layoutTables = false;
    g.suppressBlankAnnotations();
    connect(g.ui.get(), &ZrG5UiInterface::addAnnotation, this, &ZrFigure::addAnnotation);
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
    // Asks for a new layout without making one; that is left to draw() or ensureLaidOut().
    graph().SetAllChange(true);
}

double ZrFigGraph::figureScale()
{
    return ZrShapeSteps::checkedScale(*this);
}

QRect ZrFigGraph::paintRect()
{
    ZrVector corners[cornerCount];
    // The points are taken in reverse: point 3 becomes corner 0 and point 0 becomes corner 3. Four
    // points must exist, which callers check beforehand.
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = ZrVector(points.point(cornerCount - 1 - i));
    GADRectangle frame;
    setFrameExactly(frame, corners);
    return frame.boundingRect(1.0);
}

// Serves as a fingerprint: comparing it with laidOutForm shows a change in anything the record
// writes, even one that set no flag. Each call writes out the whole graph, so it is not cheap.
QByteArray ZrFigGraph::storedForm() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    graphRecord()->write(stream);
    return bytes;
}

void ZrFigGraph::updateTransform(bool flag)
{
    // Every paint passes the flag again; a change of it (a thumbnail's
    // paint) asks for a new layout, and so does a stored form that changed
    // since the last one: the graph's own undo records (options, overlays)
    // restore fields without marking. A moved frame is laid out by
    // recompute.
    const bool changed = flag != transformFlag;
    // The flag is compared before this call, after which transformFlag may already hold the new
    // value.
    ZrFigNoRotateRectBase::updateTransform(flag);
    if (changed || storedForm() != laidOutForm)
        markGraph();
}

void ZrFigGraph::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < cornerCount)
        return;
    ZrGraphWidget &g = graph();
    g.usesConstant(-1);
    const QRect rect = paintRect();
    g.followFrame(rect);
    g.layoutGraph(painter, 1, false, rect);
    // Noted here as well, so that an unchanged frame does not make ensureLaidOut() repeat the
    // layout on its scratch image.
    laidOutFrame = rect;
    g.setScale(figureScale());
    // renderImage takes both branches: the outline first, then the page with its annotations
    // skipped for this one paint.
    if (renderMode == renderOutline || renderMode == renderImage) {
        painter->save();
        drawFrameOutline(painter, pen.pen);
        painter->restore();
    }
    if (renderMode == renderNormal || renderMode == renderImage) {
        if (renderMode == renderImage)
            g.skipAnnotationsOnce = true;
        painter->save();
        g.drawPage(painter, rect);
        painter->restore();
        // Taken after drawPage(), so that stored fields altered by the painting do not look like
        // an edit to the next updateTransform(). An outline paint leaves the old form in place.
        laidOutForm = storedForm();
    }
    // Comes last because pointForTarget() takes its pixels from the layout.
    solveAttachments(0);
}

std::unique_ptr<ZrUndoRec> ZrFigGraph::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigGraph>>(this);
}

void ZrFigGraph::solveAttachments(int depth)
{
    // Laid out and recalculated once: the repaint then only paints.
    if (graph().needsRecalculation())
        ensureLaidOut();
    ZrFigNoRotateRectBase::solveAttachments(depth);
}

bool ZrFigGraph::handlesGraphTool(int tool) const
{
    // Accepts tools 0, 1, 3, 4, 5 and 6.
    return tool >= 0 && tool <= 6 && tool != 2;
}

bool ZrFigGraph::setGraphContext(ZrConstantSet *constants)
{
    return graph().updateConstantsInUse(constants);
}

unsigned ZrFigGraph::constantsInUse()
{
    return graph().constantsInUse();
}

void ZrFigGraph::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataFunction *>(to);
    const auto *source = dynamic_cast<const ZrEditDataFunction *>(from);
    // Null or a record of another kind fails the cast and falls back to the base copy. The
    // figure's own graph is marked in either case, even when the target is not its own record.
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
    markGraph();
}

std::unique_ptr<ZrEditData> ZrFigGraph::newEditData()
{
    auto record = std::make_unique<ZrEditDataFunction>();
    // assignFrom() leaves the lock alone, so the new record is unlocked even when the figure's is
    // locked.
    record->assignFrom(*graphRecord());
    return record;
}

void ZrFigGraph::deselected()
{
    ZrGraphWidget &g = graph();
    g.tangentLines.clearSelection();
    g.integrals.clearSelection();
    g.markedPoints.clearSelection();
    g.tables.clearSelection();
}

void ZrFigGraph::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    // The graph offers its points through attractPoint, which lays it out
    // when its frame or contents changed; the page's snap caches, rebuilt
    // at each step of a drag, change neither.
}

// lastHit keeps the result for graphPress(): 2 for a table, 1 for the frame, 0 for neither. Tables
// are tested in graph pixels, so at scale 2 the page position (300, 100) is looked up at (150,
// 50).
bool ZrFigGraph::distanceTest(ZrVector pos, double tolerance)
{
    // The frame answers for all it encloses: a table painted over the
    // graph is asked first, so that a press on it goes to the graph.
    const double scale = figureScale();
    if (graph().tables.containsPoint(pos.x / scale, pos.y / scale))
        lastHit = 2;
    else
        lastHit = ZrFigNoRotateRectBase::distanceTest(pos, tolerance) ? 1 : 0;
    return lastHit != 0;
}

void ZrFigGraph::recompute()
{
    ZrFigNoRotateRectBase::recompute();
    // The count is tested first because paintRect() reads points 0 to 3. Changed contents in an
    // unchanged frame are not laid out here.
    if (points.count() >= cornerCount && paintRect() != laidOutFrame)
        ensureLaidOut();
}

int ZrFigGraph::controlPointAt(ZrVector &pos)
{
    const int index = ZrFigNoRotateRectBase::controlPointAt(pos);
    // The base class's -1 is passed on as -2, so callers have to test for -2.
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
    // Marked before solveAttachments(), which lays the graph out again when it reports that it
    // needs recalculation.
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
    // The undo list is handed over before the edit so that the edit is recorded on the page's
    // list.
    graph().setUndoList(undoList);
    graph().editFunctions(0);
    // The functions' parsed texts and the overlays follow the edit now.
    ensureLaidOut();
}

void ZrFigGraph::applyGraphPreferences(const ZrOptionGraph4 &preferences)
{
    graph().applyPreferences(preferences);
    markGraph();
}

void ZrFigGraph::pageUndoRedone()
{
    // An undo step can restore fields without setting a change flag, and with the same frame
    // ensureLaidOut() would then return early. The compared bytes reveal such a change.
    if (storedForm() != laidOutForm)
        markGraph();
    ensureLaidOut();
}

void ZrFigGraph::setGraphTool(int tool)
{
    graph().setTool(tool);
}

void ZrFigGraph::ensureLaidOut()
{
    const QRect rect = paintRect();
    const ZrGraphWidget &current = graph();
    const bool changed = current.functionsChanged || current.overlaysChanged
        || current.layoutChanged || current.optionsChanged;
    if (rect == laidOutFrame && !changed)
        return;
    // Layout needs a painter, and callers such as snapping have none, so an image at the device's
    // resolution stands in. deviceDpi is put back afterwards, whatever the layout did to it.
    QImage scratch = scratchImage(deviceDpi);
    const int dpi = deviceDpi;
    {
        QPainter painter(&scratch);
        ZrGraphWidget &g = graph();
        g.usesConstant(-1);
        g.followFrame(rect);
        g.layoutGraph(&painter, 1, false, rect);
        g.recalculate();
    }
    deviceDpi = dpi;
    laidOutFrame = rect;
    // Read after recalculate(), so that the remembered bytes include what it changed.
    laidOutForm = storedForm();
}

// Runs ahead of press, drag, release and double click, so the ui works with the page's current
// tool and zoom. graphHover() sets the zoom alone and leaves the tool.
void ZrFigGraph::handOver(int tool, double zoom)
{
    ZrGraphWidget &g = graph();
    g.setTool(tool);
    g.ui->zoom = zoom;
}

bool ZrFigGraph::graphPress(QMouseEvent *event, ZrUndoList *, int tool, ZrAnnotation *annotation,
    bool *pressFlag, double zoom)
{
    handOver(tool, zoom);
    if (!event)
        return false;
    // A first press on the frame selects and moves the figure.
    if (pressFlag && *pressFlag && lastHit == 1)
        return false;
    ZrGraphWidget &g = graph();
    if (!g.ui->mousePress(event, &g, annotation))
        return false;
    // Clearing the flag tells the page that the graph took the press. While it stays set,
    // graphDrag() and graphRelease() return false and the figure is moved instead.
    if (pressFlag)
        *pressFlag = false;
    return true;
}

bool ZrFigGraph::graphDrag(QMouseEvent *event, ZrUndoList *undoList, int tool,
    ZrAnnotation *annotation, bool *pressFlag, double zoom)
{
    handOver(tool, zoom);
    if (!event || (pressFlag && *pressFlag))
        return false;
    ZrGraphWidget &g = graph();
    // A copy is passed, so anything mouseMove() writes to it does not reach annotationLook.
    ZrOptionsAnnotation options = annotationLook;
    return g.ui->mouseMove(event, &g, undoList, annotation, &options);
}

bool ZrFigGraph::graphRelease(QMouseEvent *event, ZrUndoList *undoList, int tool,
    ZrAnnotation *annotation, bool *pressFlag, double zoom)
{
    handOver(tool, zoom);
    if (!event || (pressFlag && *pressFlag))
        return false;
    ZrGraphWidget &g = graph();
    return g.ui->leftRelease(event, &g, undoList, annotation);
}

bool ZrFigGraph::graphHover(QMouseEvent *, ZrUndoList *, int, ZrAnnotation *, double zoom)
{
    graph().ui->zoom = zoom;
    return false;
}

bool ZrFigGraph::graphDoubleClick(
    QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation, double zoom)
{
    handOver(tool, zoom);
    if (!event)
        return false;
    ZrGraphWidget &g = graph();
    // Dialogs opened from the menus record on the page's list too.
    g.setUndoList(undoList);
    // A double click is handled as a right release.
    return g.ui->rightRelease(event, &g, undoList, annotation, nullptr);
}

bool ZrFigGraph::graphKeyEvent(QKeyEvent *event, ZrUndoList *undoList, ZrAnnotation *annotation)
{
    if (!event)
        return false;
    ZrGraphWidget &g = graph();
    if (!g.ui->keyPress(&g, undoList, event, annotation))
        return false;
    event->accept();
    // The key may have changed the graph, so points attached to it are brought up to date.
    solveAttachments(0);
    return true;
}

// Takes the text that attractPoint() stored in the attachment and finds its point in the graph as
// it is now. The layout has to be current before resolvePoint() and the plane are used; the pixel
// is then multiplied by the scale to give a page position.
ZrVector ZrFigGraph::pointForTarget(const ZrAttachmentTarget &target)
{
    ZrPointOfInterest link;
    link.decode(target.text);
    ensureLaidOut();
    ZrGraphWidget &g = graph();
    bool matched = false;
    ZrPointOfInterest point = g.resolvePoint(link, &matched);
    // A point of another kind now listed at the link's entry: the attached
    // point stays where its own point was, as the label's text does.
    if (matched && point.type != link.type)
        point.pixel = g.plane.valueToPixel(link.point).toQPointF();
    const double scale = figureScale();
    return ZrVector(point.pixel.x() * scale, point.pixel.y() * scale);
}

// Shared by attractPoint() and createAnnotation(), so snapping and annotating at one position find
// the same point. found is written unconditionally and must not be null.
ZrAnnotation ZrFigGraph::annotationAt(ZrVector pos, bool *found)
{
    const double scale = figureScale();
    ZrAnnotation working(annotationLook);
    working.reservedValue = graphAnnotationPreset;
    *found = false;
    // A position far off the graph has no pixel of it.
    if (!(std::abs(pos.x / scale) < 1e9) || !(std::abs(pos.y / scale) < 1e9))
        return working;
    // The test above keeps both values below 1e9, well inside int's 2147483647, and its negated
    // form also stops NaN. Page x 101 at scale 2 is 50.5 and gives pixel 50.
    const QPoint pixel(truncatedToInt(pos.x / scale), truncatedToInt(pos.y / scale));
    ensureLaidOut();
    ZrGraphWidget &g = graph();
    const ZrVector value = g.plane.pixelToValue(QPointF(pixel), false);
    *found = g.createPointAnnotation(working, pixel, value);
    return working;
}

void ZrFigGraph::attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int)
{
    if (!candidates)
        return;
    bool found = false;
    const ZrAnnotation annotation = annotationAt(pos, &found);
    if (!found || annotation.lineCount < 1)
        return;
    const double scale = figureScale();
    ZrPointOfInterest point;
    point.decode(annotation.poiString());
    const ZrVector anchor = annotation.scaledAnchor();
    // The anchor is in graph pixels and is multiplied back to page units, the reverse of the
    // division in annotationAt().
    GADAttractedPoint candidate(ZrVector(anchor.x * scale, anchor.y * scale));
    candidate.snapKind = GADSnapRows::PointOnFigure;
    candidate.weight = pointOfInterestWeight;
    candidate.figure = this;
    candidate.label = point.kindName(&graph().options.poi, true);
    candidate.attachment.kind = ZrAttachmentKind::OnFigure;
    candidate.attachment.firstFigureId = id;
    // The link is stored as text, not as a position, so pointForTarget() can find the point again
    // after the graph has changed.
    candidate.attachment.target.text = annotation.poiString();
    candidate.secondPoint = annotation.referencePoint;
    appendAttractedPoint(candidates, candidate);
}

bool ZrFigGraph::createAnnotation(ZrAnnotation *annotation, QPoint pos)
{
    if (!annotation)
        return false;
    annotation->reset(true);
    bool found = false;
    *annotation = annotationAt(ZrVector(pos), &found);
    annotation->scaleAnchor(figureScale());
    annotation->showAnchorMark = annotation->hasAnchor && annotation->placed;
    // On false the caller's annotation has still been overwritten with the working copy.
    return found && annotation->placed;
}

void ZrFigGraph::evaluateVariables(ZrAnnotation *annotation)
{
    if (!annotation)
        return;
    ZrPointOfInterest link;
    link.decode(annotation->poiString());
    ensureLaidOut();
    bool matched = false;
    ZrGraphWidget &g = graph();
    const ZrPointOfInterest point = g.resolvePoint(link, &matched);
    // Parameters are refreshed when the link still leads to a point of the same kind; otherwise
    // the annotation keeps its last values, in step with the position pointForTarget() keeps.
    if (matched && point.type == annotation->linkType)
        g.refreshPointParameters(annotation, point);
}
