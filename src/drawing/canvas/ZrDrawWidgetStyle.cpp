// The current style applied to the selection (one undo group), or stored
// as the default of new figures when nothing is selected.
#include "ZrDrawWidget.h"

#include "ZrEditData.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QDataStream>
#include <QIODevice>
#include <QSettings>

#include <vector>

namespace {
// Snapshots of the figure and, for a group, of every figure under it: a
// group passes a style value on to its children, and its own snapshot
// holds only its child list.
void takeStyleSnapshots(std::vector<std::unique_ptr<ZrUndoRec>> &snapshots, ZrFigure *figure)
{
    if (std::unique_ptr<ZrUndoRec> snapshot = figure->newUndoEdit())
        snapshots.push_back(std::move(snapshot));
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            if (child)
                takeStyleSnapshots(snapshots, child);
}
} // namespace

QByteArray ZrDrawWidget::storedBytes(const QVector<ZrFigure *> &figures)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    for (ZrFigure *figure : figures) {
        if (!figure)
            continue;
        out << qint32(figure->typeCode);
        figure->save(out);
    }
    return bytes;
}

bool ZrDrawWidget::pushIfChanged(std::vector<std::unique_ptr<ZrUndoRec>> records,
    const QVector<ZrFigure *> &edited, const QByteArray &before)
{
    if (records.empty() || storedBytes(edited) == before)
        return false;
    ZrUndoList *list = undoList();
    list->beginGroup();
    for (std::unique_ptr<ZrUndoRec> &record : records)
        if (list->push(record.get()))
            record.release();
    list->endGroup();
    return true;
}

void ZrDrawWidget::applyToSelection(bool fillChanges, const std::function<void(ZrFigure *)> &apply,
    const std::function<void(QSettings &)> &store)
{
    if (fillChanges)
        figureImageStale = true;
    if (!selection.items.isEmpty()) {
        holdSettledStates();
        const QVector<ZrFigure *> edited = selection.items;
        const QByteArray before = storedBytes(edited);
        std::vector<std::unique_ptr<ZrUndoRec>> snapshots;
        for (ZrFigure *figure : edited) {
            if (!figure)
                continue;
            takeStyleSnapshots(snapshots, figure);
            apply(figure);
        }
        // A value the figures already have (the toolbar's combo reports
        // one choice more than once) is no step. A style moves no point:
        // the page is settled as it is, so that the next rebuild (choosing
        // a tool) solves nothing into this step.
        if (pushIfChanged(std::move(snapshots), edited, before))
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
