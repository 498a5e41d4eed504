/*
 * Shows a statistics graph as a four-cornered page figure, lets points attach to it, edits it in a
 * dialog and reads it from three file generations. One widget does the layout for painting,
 * snapping and the editor alike, working on the figure's own document. ensureLaidOut and draw
 * share the remembered frame and mapping that tell whether that layout still fits the figure.
 * showProperties takes a snapshot that editorClosed turns into one undo step, and pageUndoRedone
 * brings the dialog's table back in line with the document.
 */
#include "ZrFigStat.h"

#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrPointOfInterest.h"
#include "ZrReadingContext.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSMainWidget.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrStreamChecks.h"
#include "ZrUndoFigEdit.h"
#include "ZrUndoList.h"
#include "ZrWindowOwner.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
constexpr int renderNormal = 0;
constexpr int renderOutline = 1;
constexpr int renderLayout = 3;
constexpr qint32 planePointWeight = 400;
} // namespace

ZrFigStat::ZrFigStat()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolStatGraph;
    kindName = QStringLiteral("StatGraph");
    familyName = QStringLiteral("StatGraph");
    style = std::make_unique<ZrEditDataStat>();
    widget = std::make_unique<ZrStatWidget>(false, false);
    // The widget gets the document's address, not a copy, so edits made through either are seen by
    // both.
    widget->setStatData(&document());
    recompute();
}

ZrFigStat::~ZrFigStat()
{
    // The dialog was given a raw pointer to the widget, so it must let go of it before the widget
    // is destroyed.
    if (dialog) {
        dialog->hide();
        dialog->setStatWidget(nullptr);
    }
    widget.reset();
    dialog.reset();
}

ZrFigStat &ZrFigStat::operator=(const ZrFigStat &other)
{
    // The base does all the assigning; the widget, the dialog and the remembered layout are not
    // taken from the other figure here.
    ZrFigure::operator=(other);
    return *this;
}

QRect ZrFigStat::graphRect()
{
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = ZrVector(points.point(i));
    GADRectangle frame;
    setFrameExactly(frame, corners);
    return frame.boundingRect(1.0);
}

void ZrFigStat::ensureLaidOut()
{
    if (!widget || points.count() < cornerCount)
        return;
    const QRect rect = graphRect();
    // The editor lays the same widget out in its own rectangle when it
    // paints: then the mapping no longer matches the frame's.
    if (rect == laidOutFrame && layoutMapping(rect) == laidOutMapping)
        return;
    // The picture is thrown away; the call is made for the layout it leaves in the widget, which
    // pixelToValue and the point lookups then use.
    QImage scratch = scratchImage(deviceDpi);
    QPainter painter(&scratch);
    widget->layoutOnly = true;
    widget->drawGraph(&painter, rect);
    ++layouts;
    laidOutFrame = rect;
    laidOutMapping = layoutMapping(rect);
}

// Samples the widget's mapping at two opposite corners as a cheap fingerprint of the layout: a
// changed axis range alters the last four numbers even when the frame stays put.
std::array<double, 6> ZrFigStat::layoutMapping(QRect rect) const
{
    const ZrVector low = widget->pixelToValue(QPointF(rect.topLeft()));
    const ZrVector high = widget->pixelToValue(QPointF(rect.bottomRight()));
    return {double(rect.left()), double(rect.top()), low.x, low.y, high.x, high.y};
}

void ZrFigStat::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    if (!painter || points.count() < cornerCount)
        return;
    const QRect rect = graphRect();
    // Mode 0 paints the graph, 1 the outline alone, and 3 the outline plus a layout-only pass.
    // Mode 1 leaves laidOutFrame as it was, so after a move ensureLaidOut still sees a different
    // frame and lays out again.
    if (renderMode == renderOutline || renderMode == renderLayout) {
        painter->save();
        drawFrameOutline(painter, pen.pen);
        painter->restore();
    }
    if (renderMode == renderNormal || renderMode == renderLayout) {
        widget->layoutOnly = renderMode == renderLayout;
        painter->save();
        widget->drawGraph(painter, rect);
        painter->restore();
        ++layouts;
        laidOutFrame = rect;
    }
    // Points attached to the graph follow a layout that changed (new data,
    // options); solving them again for the same layout could move them by
    // another path.
    const std::array<double, 6> mapping = layoutMapping(rect);
    const bool changed = mapping != laidOutMapping;
    laidOutMapping = mapping;
    if (changed && !settledForPaint)
        solveAttachments(0);
    settledForPaint = false;
}

void ZrFigStat::settleLayout()
{
    ensureLaidOut();
    // Holds for one completed draw, which skips solving the attachments and clears the flag.
    settledForPaint = true;
}

std::unique_ptr<ZrUndoRec> ZrFigStat::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigStat>>(this);
}

double ZrFigStat::guardedScale()
{
    // Written as a negated comparison so that NaN is caught too: 0.04 and NaN become 1.0, while
    // 0.1 stays. Callers can therefore divide by the result.
    if (!(points.scale >= smallestScale)) {
        points.scale = 1.0;
        points.updatePositions();
    }
    return points.scale;
}

// Decodes the text attractPoint stored and asks the current layout where that point lies now. The
// widget works in unscaled pixels, so pixel (100, 40) at scale 2 gives (200, 80).
ZrVector ZrFigStat::pointForTarget(const ZrAttachmentTarget &target)
{
    ensureLaidOut();
    ZrPointOfInterest linked;
    linked.decode(target.text);
    const ZrPointOfInterest mapped = widget->mapPointOfInterest(linked);
    const double scale = guardedScale();
    return ZrVector(mapped.pixel.x() * scale, mapped.pixel.y() * scale);
}

void ZrFigStat::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataStat *>(to);
    const auto *source = dynamic_cast<const ZrEditDataStat *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigStat::newEditData()
{
    auto record = std::make_unique<ZrEditDataStat>();
    if (statData())
        record->assignFrom(*statData());
    return record;
}

int ZrFigStat::showProperties(ZrUndoList *undoList, QPoint, QPoint)
{
    widget->setUndoList(undoList);
    // Dialog and connection are made once and reused; connecting on each visit would run
    // editorClosed several times per close.
    if (!dialog) {
        dialog = std::make_unique<ZrStatProperties>(nullptr);
        QObject::connect(dialog.get(), &QDialog::finished, this, &ZrFigStat::editorClosed);
    }
    // Taken before the dialog gets the widget, so that the snapshot, the bytes and the group count
    // all describe the figure before any edit.
    openedState = newUndoEdit();
    openedBytes = recordBytes();
    openedGroups = undoList ? undoList->recordedGroups() : 0;
    // The editor's changes record their steps as they are made; the visit
    // is one step in the end (editorClosed).
    if (undoList)
        undoList->beginStretch();
    dialog->setStatWidget(widget.get());
    // Built without parent, it belongs to the main window all the same:
    // window-modal over it and kept above it by the desktop.
    ZrWindowOwner::attach(dialog.get(), ZrWindowOwner::mainWindow());
    // open() returns at once, so the visit is concluded in editorClosed and not here.
    dialog->open();
    dialog->activateWindow();
    return 0;
}

QByteArray ZrFigStat::recordBytes()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed stream version keeps the encoding the same for both byte arrays that editorClosed
    // compares.
    out.setVersion(QDataStream::Qt_4_8);
    save(out);
    return bytes;
}

void ZrFigStat::editorClosed()
{
    // Moving the snapshot out ends the visit: a further finished signal finds none and returns.
    std::unique_ptr<ZrUndoRec> state = std::move(openedState);
    ZrUndoList *list = widget ? widget->undoList() : nullptr;
    if (!state || !list)
        return;
    const bool changed = recordBytes() != openedBytes;
    // The steps the visit recorded become the one snapshot from the
    // opening: its undo gives back the figure as it was then, and a visit
    // that changed nothing leaves the list as it was.
    if (list->stretchOpen()) {
        // Once the list accepts the snapshot it owns it, so release() prevents a second delete; if
        // it is refused or unneeded, the unique_ptr frees it.
        if (list->foldStretch(changed ? state.get() : nullptr) && changed)
            state.release();
        return;
    }
    // Without an open stretch, the snapshot is pushed only if the figure changed and no group was
    // recorded during the visit.
    if (list->recordedGroups() != openedGroups || !changed)
        return;
    list->beginGroup();
    if (list->push(state.get()))
        state.release();
    list->endGroup();
}

void ZrFigStat::attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int)
{
    if (!candidates)
        return;
    ensureLaidOut();
    if (!widget->graphObject())
        return;
    const double scale = guardedScale();
    // Page position to widget pixels: (300, 150) at scale 1.5 asks about (200, 100), and the
    // anchor found is multiplied back. The limit below also rejects NaN and keeps the conversion
    // to int in range.
    const double x = pos.x / scale;
    const double y = pos.y / scale;
    // A position far off the graph has no pixel of it.
    if (!(std::abs(x) < 1e9) || !(std::abs(y) < 1e9))
        return;
    ZrAnnotation annotation;
    widget->planePointAnnotation(annotation, QPoint(int(x), int(y)));
    if (annotation.lineCount < 1)
        return;
    GADAttractedPoint candidate(
        ZrVector(annotation.anchorPoint.x() * scale, annotation.anchorPoint.y() * scale));
    candidate.snapKind = GADSnapRows::PointOnFigure;
    candidate.weight = planePointWeight;
    candidate.figure = this;
    candidate.attachment.kind = ZrAttachmentKind::OnFigure;
    candidate.attachment.firstFigureId = id;
    // This text is what pointForTarget later decodes to find the point again after the layout
    // changes.
    candidate.attachment.target.text = annotation.poiString();
    candidate.secondPoint = annotation.referencePoint;
    candidate.displayMode = GADAttractedPoint::ShowSecondPoint;
    appendAttractedPoint(candidates, candidate);
}

QString ZrFigStat::statusTemplate()
{
    return QCoreApplication::translate("ZrFigStat", "Statistical Graph");
}

void ZrFigStat::refreshFormulas()
{
    // Put back once the local table is gone, so the document does not keep a link to a destroyed
    // table.
    ZrStatTableLink *previous = document().dataTable();
    {
        ZrSDataTable table(nullptr);
        table.setKeepsCutRows(true);
        table.setStatWidget(widget.get());
        table.setFormulasStale(true);
        table.update();
        table.setStatWidget(nullptr);
        // A file's reader tells what the runs cut to the table once the
        // document is read.
        for (const QString &cut : table.takeCutRows())
            ZrReadingContext::note(cut);
    }
    document().setDataTable(previous);
}

template<typename Read> bool ZrFigStat::readGeneration(QDataStream &stream, Read read)
{
    if (!read())
        return false;
    // Other methods index four corners, so a record with fewer counts as damage. Formulas are
    // refreshed only on a good stream, but the result is true either way.
    if (points.count() < cornerCount) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    if (ZrStreamChecks::isOk(stream))
        refreshFormulas();
    return true;
}

bool ZrFigStat::readV5(QDataStream &stream)
{
    return readGeneration(stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigStat::readV4(QDataStream &stream)
{
    return readGeneration(stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigStat::readV3(QDataStream &stream)
{
    return readGeneration(stream, [&] { return ZrFigure::readV3(stream); });
}

void ZrFigStat::applyStatisticsPreferences(const ZrOptionStat3 &preferences)
{
    document().applyPreferences(preferences);
    widget->updateAll();
}

void ZrFigStat::copyFrom(const ZrFigure *source)
{
    ZrFigNoRotateRectBase::copyFrom(source);
    // Tells the next pageUndoRedone that the document was replaced as a whole.
    documentReplaced = true;
}

void ZrFigStat::pageUndoRedone()
{
    if (dialog) {
        ZrSDataTable *table = dialog->mainWidget()->dataPane()->table();
        if (documentReplaced && table->statWidget() == widget.get()) {
            // A snapshot of the figure came back: the grid is stale, so it
            // takes the document rather than committing into it.
            table->setStatWidget(nullptr);
            table->setStatWidget(widget.get());
        } else {
            // Here the document was not replaced, or the table shows another widget, so rebuilding
            // the grid is enough.
            table->rebuildGrid();
        }
    }
    // Cleared even without a dialog, so an old replacement is not mistaken for a new one at a
    // later undo.
    documentReplaced = false;
    widget->updateAll();
}
