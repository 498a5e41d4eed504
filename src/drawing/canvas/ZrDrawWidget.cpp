#include "ZrDrawWidget.h"

#include "ZrDrawCollection.h"

#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrCompassFigure.h"
#include "ZrConstantPanel.h"
#include "ZrDrawUndo.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrGraphFigure.h"
#include "ZrGraphicCollection.h"
#include "ZrNumeric.h"
#include "ZrStatFigure.h"
#include "ZrUndoConstants.h"
#include "ZrUndoCreate.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QMouseEvent>
#include <QSettings>

namespace {
constexpr int initialCandidateRoom = 10;

QColor colourSetting(const QSettings &settings, const QString &key, const char *fallback)
{
    const QVariant value = settings.value(key, QString::fromLatin1(fallback));
    if (value.typeId() == QMetaType::QString)
        return QColor(value.toString());
    return value.value<QColor>();
}
} // namespace

void readCurrentStyleSettings(bool withZoom)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Current"));
    gCurrentLineStyle = settings.value(QStringLiteral("LineStyle"), 1).toInt();
    gCurrentLineColor = colourSetting(settings, QStringLiteral("LineColor"), "black");
    gCurrentLineThickness
        = settings.value(QStringLiteral("LineThickness"), QStringLiteral("1pt")).toString();
    gCurrentFillStyle = settings.value(QStringLiteral("FillStyle"), 0).toInt();
    gCurrentFillColor = colourSetting(settings, QStringLiteral("FillColor"), "gray");
    if (withZoom)
        gCurrentZoom = settings.value(QStringLiteral("Zoom"), 1.0).toDouble();
}

ZrDrawWidget::ZrDrawWidget(ZrGraphicCollection *document)
{
    pointCandidates.reserve(initialCandidateRoom);
    pairCandidates.reserve(initialCandidateRoom);
    setOwner(document);
    setGeometry(0, 0, 1, 1);
    if (document)
        document->setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrDrawWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("ZrDrawWidget"));
    setFocusPolicy(Qt::StrongFocus);

    readCurrentStyleSettings(true);
    m_zoom = gCurrentZoom;
    grid.readDefaults();

    clearSelection();
    snapToSelection = true;
    gSnapKinds.fill();
    setMouseTracking(true);
    createUndoList();
    if (auto *drawing = qobject_cast<ZrDrawCollection *>(document))
        drawing->connectConstantsPanel(this);
    updatePageRect();
}

ZrDrawWidget::~ZrDrawWidget()
{
    // The undo records go before the figures they name, the figures before
    // the constants and images of the page they use.
    setUndoList(nullptr);
    figureRegistry.clear();
}

void ZrDrawWidget::updatePageRect()
{
    const int n = truncatedToInt(pageUnits / scale());
    setPageRect(QRect(0, 0, n, n));
}

void ZrDrawWidget::setTool(int newTool)
{
    if (newTool != tool) {
        clearSelection();
        tool = newTool;
        rebuildSnapCaches();
        updateAll();
    }
    emit transientPropertiesChanged();
    emit toolChanged(ZrDrawTool(newTool));
}

void ZrDrawWidget::addFigure(ZrFigure *figure)
{
    ZrUndoList *list = undoList();
    list->beginGroup();
    list->push(new ZrUndoCreate<ZrFigure, ZrFigureVector>(&figures, figure));
    list->endGroup();
    figures.append(figure);
    if (figure->hasOwnGrid()) {
        grid.visible = false;
        grid.dirty = true;
    }
    if (ZrCompassFigure *compass = ZrCompassFigure::of(figure)) {
        if (compass->setsCompassRadius)
            compassOpening = compass->radius;
    }
    linkAttachments(figure);
    recomputeClickRegion();
    rebuildSnapCaches();
    autoMarkPoints(figure);
    update();
}

void ZrDrawWidget::linkAttachments(ZrFigure *figure)
{
    figure->registerAttachments(figure->factory);
}

void ZrDrawWidget::finishCreation(bool *accepted, QPoint pos)
{
    if (!pendingFigure)
        return;
    ZrFigure *figure = pendingFigure;
    figure->setRenderMode(0);
    const bool keep = figure->postAddDialog(pos);
    if (accepted)
        *accepted = keep;
    if (keep) {
        lastCreated = figure;
        addFigure(figure);
        figure->recompute();
    }
    pendingFigure = nullptr;
    dragMode = noDrag;
}

void ZrDrawWidget::recomputeClickRegion()
{
    hasClickRegion = false;
    for (ZrFigure *figure : figures.items) {
        if (figure && figure->isClickRegion()) {
            hasClickRegion = true;
            return;
        }
    }
}

namespace {
/// Every figure of the type code among the figures, children of groups
/// included, seen through its side Side.
template<typename Side, typename Visit>
void forEachFigureSide(const QVector<ZrFigure *> &figures, int typeCode, Visit visit)
{
    for (ZrFigure *figure : figures) {
        if (!figure)
            continue;
        if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
            forEachFigureSide<Side>(group->children, typeCode, visit);
        else if (figure->typeCode == typeCode)
            if (Side *side = Side::of(figure))
                visit(side);
    }
}

template<typename Visit> void forEachStatFigure(const QVector<ZrFigure *> &figures, Visit visit)
{
    forEachFigureSide<ZrStatFigure>(figures, ToolStatGraph, visit);
}
} // namespace

void ZrDrawWidget::undo()
{
    endHeldGesture();
    endInPlaceEdit();
    restoreStates(true);
    forgetFiguresOffThePage();
    tellUndoRedone();
}

void ZrDrawWidget::redo()
{
    endHeldGesture();
    endInPlaceEdit();
    restoreStates(false);
    forgetFiguresOffThePage();
    tellUndoRedone();
}

void ZrDrawWidget::tellUndoRedone()
{
    forEachStatFigure(figures.items, [](ZrStatFigure *figure) { figure->pageUndoRedone(); });
    forEachFigureSide<ZrGraphFigure>(
        figures.items, ToolFunctionGraph, [](ZrGraphFigure *figure) { figure->pageUndoRedone(); });
}

void ZrDrawWidget::setScale(double scale)
{
    ZrGraphicBase::setScale(scale);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure && figure->points.scale != scale)
            figure->setScale(scale);
    }
}

void ZrDrawWidget::restoreStates(bool backward)
{
    holdSettledStates();
    // An edit that ended just now (an in-place text edit) is settled first.
    recordFigureStates();
    appliedStates.clear();
    restoringStates = true;
    if (backward)
        ZrGraphicBase::undo();
    else
        ZrGraphicBase::redo();
    // Other records of the group may have moved followers through the
    // solver after the states were given back, and the figures the edit did
    // not change must be as they were (a reflection's record reflects a
    // figure that the solver had put back). The caches are built from the
    // states, and the rebuild's recomputes may derive points by another
    // path: the states are given back once more after it.
    const auto giveBack = [this] {
        for (const ZrUndoFigureStates *states : std::as_const(appliedStates))
            states->reapply();
        if (settledStates)
            settledStates->restoreOthers(appliedStates);
    };
    giveBack();
    // Every recorded edit carries the states it left: the page is as it was,
    // and solving it again would move followers by another path.
    rebuildCaches();
    giveBack();
    // The followers are settled for the layouts of the states given back:
    // a paint then solves none of them again.
    for (ZrFigure *figure : std::as_const(figures.items))
        if (figure)
            figure->settleLayout();
    restoringStates = false;
    if (!settledStates)
        settledStates = std::make_unique<ZrPageStates>();
    for (const ZrUndoFigureStates *states : std::as_const(appliedStates))
        states->settle(*settledStates);
    appliedStates.clear();
    settledStates->addMissing(figures);
    if (ZrUndoList *list = undoList())
        settledGroups = list->recordedGroups();
}

void ZrDrawWidget::applyStatisticsPreferences(const ZrOptionStat3 &preferences)
{
    forEachStatFigure(figures.items,
        [&preferences](ZrStatFigure *figure) { figure->applyStatisticsPreferences(preferences); });
    QWidget::update();
}

void ZrDrawWidget::applyGraphDefaults(const ZrOptionGraph4 &preferences)
{
    forEachFigureSide<ZrGraphFigure>(figures.items, ToolFunctionGraph,
        [&preferences](ZrGraphFigure *figure) { figure->applyGraphPreferences(preferences); });
    QWidget::update();
}

void ZrDrawWidget::graphEdit()
{
    ZrFigure *figure = selectionCount() == 1 ? firstSelected() : nullptr;
    if (!figure || figure->typeCode != ToolFunctionGraph)
        return;
    ZrGraphFigure *graph = ZrGraphFigure::of(figure);
    if (!graph)
        return;
    holdSettledStates();
    graph->editGraph(undoList());
    figure->solveAttachments(0);
    rebuildSnapCaches();
    followHoverLabel();
    updateAll();
}

void ZrDrawWidget::endInPlaceEdit()
{
    // The edit is pushed as its own group before undo runs, so the editor
    // never stays open on a figure that undo removes, and hover labels go.
    if (!endTextBoxEdit())
        endAnnotationEdit();
    if (hoverAnnotation.shown)
        hoverAnnotation.setVisible(false);
}

void ZrDrawWidget::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void ZrDrawWidget::rightPress(QMouseEvent *event)
{
    pressGlobalPos = event->globalPosition().toPoint();
    pressPos = pagePosition(event->position());
    moveCount = 0;
    rightDown = true;
    placementStyle = toolPlacementStyle();
}

void ZrDrawWidget::statusBarChange(QString text)
{
    statusText = text;
}

void ZrDrawWidget::graphSelect()
{
    graphTool = 0;
}

void ZrDrawWidget::graphTable()
{
    graphTool = 6;
}

void ZrDrawWidget::graphMarkedPoint()
{
    graphTool = 5;
}

void ZrDrawWidget::graphIntegral()
{
    graphTool = 1;
}

void ZrDrawWidget::graphTangentLine()
{
    graphTool = 4;
}

void ZrDrawWidget::graphZoom()
{
    graphTool = 3;
}

void ZrDrawWidget::updateDebug()
{
    updateAll();
}

int ZrDrawWidget::currentTool()
{
    return tool;
}

void ZrDrawWidget::constantChanged()
{
    if (!isCurrentPage)
        return;
    holdSettledStates();
    // Graphs using the edited constants recalculate and move their
    // attached points before the repaint.
    for (ZrFigure *figure : std::as_const(figures.items))
        if (figure)
            figure->refresh();
    followHoverLabel();
    updateAll();
}

void ZrDrawWidget::constantEditStarted()
{
    // Every page hears the panel; only the page whose constants the edit
    // changes records it.
    holdSettledStates();
    if (!constantsBefore)
        constantsBefore = std::make_unique<ZrConstantsState>(constants);
}

void ZrDrawWidget::constantEditFinished()
{
    if (!constantsBefore)
        return;
    const std::unique_ptr<ZrConstantsState> before = std::move(constantsBefore);
    const ZrConstantsState after(constants);
    ZrUndoList *list = undoList();
    if (!list || after == *before)
        return;
    list->beginGroup();
    auto record = std::make_unique<ZrUndoConstants>(
        &constants, *before, after, [this] { constantsRestored(); });
    if (list->push(record.get()))
        record.release();
    list->endGroup();
    // The points the graphs moved are settled into the same step.
    rebuildSnapCaches();
}

void ZrDrawWidget::markConstantsInUse()
{
    unsigned used = 0;
    for (ZrFigure *figure : std::as_const(figures.items))
        if (figure)
            used |= figure->constantsInUse();
    for (int i = 0; i < ZrConstantSet::constantCount; ++i)
        if (ZrConstant *constant = constants.constant(i))
            constant->setVisible((used >> i) & 1u);
}

void ZrDrawWidget::constantsRestored()
{
    for (ZrFigure *figure : std::as_const(figures.items))
        if (figure)
            figure->refresh();
    if (auto *drawing = qobject_cast<ZrDrawCollection *>(owner()))
        if (ZrConstantPanel *panel = drawing->constantsPanel())
            panel->showValues();
    updateAll();
}
