#include "ZrDrawUndo.h"

#include "GADFactory.h"
#include "ZrFigure.h"

namespace {
// The figures named by an attachment's three slots, other than the point's
// own figure; slot numbers 1 to 3.
template<typename Visit> void forEachTarget(ZrFigure *figure, const ZrAttachment &a, Visit visit)
{
    const qint32 ids[] = {a.firstFigureId, a.secondFigureId, a.thirdFigureId};
    for (int slot = 1; slot <= 3; ++slot) {
        const qint32 targetId = ids[slot - 1];
        if (targetId == -1 || targetId == figure->id || !figure->factory)
            continue;
        if (ZrFigure *target = figure->factory->figureAt(targetId))
            visit(target, slot);
    }
}
} // namespace

void registerPointAttachment(ZrFigure *figure, int index)
{
    if (!figure || index < 0 || index >= figure->points.count())
        return;
    ZrControlPoint *point = figure->points.at(index);
    if (!point->hasAttachment())
        return;
    ZrAttachment &held = point->ensureAttachment();
    forEachTarget(
        figure, held, [&held](ZrFigure *target, int slot) { target->addDependent(held, slot); });
}

void ZrUndoFigTranslate::apply()
{
    if (!figure)
        return;
    offset = ZrVector(-offset.x, -offset.y);
    figure->translate(offset);
}

void ZrUndoFigReflect::apply()
{
    if (figure)
        figure->reflect(mirror);
}

void ZrUndoLinkAttachments::undo()
{
    if (!figure)
        return;
    for (int i = 0; i < figure->points.count(); ++i)
        registerPointAttachment(figure, i);
}

GADAttractedPoint ZrUndoFigModifyCP::candidateOf(ZrFigure *figure, int index)
{
    GADAttractedPoint own;
    if (!figure || index < 0 || index >= figure->points.count())
        return own;
    const ZrControlPoint *point = figure->points.at(index);
    own.position = point->position;
    own.attachment = point->attachment();
    return own;
}

QVector<ZrVector> ZrUndoFigModifyCP::positionsOf(ZrFigure *figure)
{
    QVector<ZrVector> positions;
    for (int i = 0; figure && i < figure->points.count(); ++i)
        positions.append(figure->points.at(i)->position);
    return positions;
}

void ZrUndoFigModifyCP::apply(
    const GADAttractedPoint &candidate, ZrVector position, const QVector<ZrVector> &positions)
{
    if (!figure || index < 0 || index >= figure->points.count())
        return;
    // Withdraw the current attachment first, so that the drag is not held
    // back by it and no figure keeps a stale dependent record.
    const ZrAttachment current = figure->points.at(index)->attachment();
    forEachTarget(figure, current,
        [this](ZrFigure *target, int) { target->removeDependent(figure->id, index); });
    figure->points.setAttachment(index, ZrAttachment());
    {
        const ZrModifierScope held(modifiers);
        figure->dragControlPoint(index, candidate, position, false, false);
    }

    // The candidates are the point's own states: the attachment comes back
    // as it was, dependent fields included.
    const ZrAttachment &restored = candidate.attachment;
    if (restored.kind != ZrAttachmentKind::None) {
        figure->points.setAttachment(index, restored);
        registerPointAttachment(figure, index);
    }
    if (positions.size() != figure->points.count())
        return;
    for (int i = 0; i < positions.size(); ++i)
        figure->points.editPoint(i)->position = positions.at(i);
    figure->needsUpdate = true;
    figure->recompute();
    figure->solveAttachments(0);
    // A recompute may derive points from the others by another path than
    // the one that placed them: the recorded positions are the state.
    for (int i = 0; i < positions.size(); ++i)
        figure->points.editPoint(i)->position = positions.at(i);
}
