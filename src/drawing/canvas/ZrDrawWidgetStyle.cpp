// The current style applied to the selection (one undo group), or stored
// as the default of new figures when nothing is selected.
#include "ZrDrawWidget.h"

#include "ZrEditData.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QSettings>

namespace {
// Snapshots of the figure and, for a group, of every figure under it: a
// group passes a style value on to its children, and its own snapshot
// holds only its child list.
void pushStyleSnapshots(ZrUndoList *list, ZrFigure *figure)
{
    if (std::unique_ptr<ZrUndoRec> snapshot = figure->newUndoEdit()) {
        if (list->push(snapshot.get()))
            snapshot.release();
    }
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            if (child)
                pushStyleSnapshots(list, child);
}
} // namespace

void ZrDrawWidget::applyToSelection(bool fillChanges, const std::function<void(ZrFigure *)> &apply,
    const std::function<void(QSettings &)> &store)
{
    if (fillChanges)
        figureImageStale = true;
    if (!selection.items.isEmpty()) {
        ZrUndoList *list = undoList();
        list->beginGroup();
        for (int i = 0; i < int(selection.items.size()); ++i) {
            ZrFigure *figure = selection.items.at(i);
            if (!figure)
                continue;
            pushStyleSnapshots(list, figure);
            apply(figure);
        }
        list->endGroup();
        // A style moves no point: the page is settled as it is, so that the
        // next rebuild (choosing a tool) solves nothing into this step.
        recordFigureStates();
    } else {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Current"));
        store(settings);
    }
    updateAll();
}

void ZrDrawWidget::applyLineColor()
{
    applyToSelection(
        false, [](ZrFigure *figure) { figure->setLineColor(gCurrentLineColor); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("LineColor"), gCurrentLineColor);
        });
}

void ZrDrawWidget::applyLineStyle()
{
    applyToSelection(
        false, [](ZrFigure *figure) { figure->setLineStyle(Qt::PenStyle(gCurrentLineStyle)); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("LineStyle"), gCurrentLineStyle);
        });
}

void ZrDrawWidget::applyLineThickness()
{
    applyToSelection(
        false, [](ZrFigure *figure) { figure->setLineThickness(gCurrentLineThickness); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("LineThickness"), gCurrentLineThickness);
        });
}

void ZrDrawWidget::applyFillStyle()
{
    applyToSelection(
        true, [](ZrFigure *figure) { figure->setFillStyle(Qt::BrushStyle(gCurrentFillStyle)); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("FillStyle"), gCurrentFillStyle);
        });
}

void ZrDrawWidget::applyFillColor()
{
    applyToSelection(
        true, [](ZrFigure *figure) { figure->setFillColor(gCurrentFillColor); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("LineStyle"), gCurrentLineStyle);
            settings.setValue(QStringLiteral("FillColor"), gCurrentFillColor);
        });
}

void ZrDrawWidget::applyFillTransparency()
{
    applyToSelection(
        false, [](ZrFigure *figure) { figure->setFillTransparency(gCurrentFillColor.alpha()); },
        [](QSettings &settings) {
            settings.setValue(QStringLiteral("FillColor"), gCurrentFillColor);
        });
}

void ZrDrawWidget::setSelectionLocked(bool on)
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure && figure->style)
            figure->style->locked = on;
    }
    emit selectionChanged();
    updateAll();
}
