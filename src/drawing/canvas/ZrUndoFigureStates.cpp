/*
 * Records what an edit did to figures by comparing them with their last settled states, and
 * assigns either side again on undo and redo. ZrPageStates holds the settled state of each figure
 * it has met; takeChanges() compares the page with it, stores a before and after for each
 * difference and moves the settled state on. apply() remembers the direction, which reapply() and
 * settle() then follow, so both depend on the last undo or redo. Figures are held by bare pointer
 * and must stay alive while a state or change names them.
 */
#include "ZrUndoFigureStates.h"

#include "ZrEditData.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrFigureVector.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {
bool sameTarget(const ZrAttachmentTarget &a, const ZrAttachmentTarget &b)
{
    return a.parameter == b.parameter && a.parameter2 == b.parameter2 && a.part == b.part
        && a.text == b.text;
}

// The stored fields; the figure caches are not part of the state.
bool sameAttachment(const ZrAttachment &a, const ZrAttachment &b)
{
    return a.kind == b.kind && a.firstFigureId == b.firstFigureId
        && a.secondFigureId == b.secondFigureId && a.thirdFigureId == b.thirdFigureId
        && a.firstPart == b.firstPart && a.secondPart == b.secondPart && a.thirdPart == b.thirdPart
        && a.dependentFigureId == b.dependentFigureId && a.dependentPoint == b.dependentPoint
        && a.selector == b.selector && a.spare == b.spare && a.mode == b.mode
        && sameTarget(a.target, b.target);
}

// Exactly: the vector's own comparison allows a tolerance.
bool samePosition(ZrVector a, ZrVector b)
{
    return a.x == b.x && a.y == b.y;
}

// Records are compared by what they write. A null record gives an empty array, so two nulls
// compare equal.
QByteArray bytesOf(const ZrEditData *record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    if (record)
        record->write(out);
    return bytes;
}

bool sameFrame(const GADRectangle &a, const GADRectangle &b)
{
    return samePosition(a.corner0, b.corner0) && samePosition(a.corner1, b.corner1)
        && samePosition(a.corner2, b.corner2) && samePosition(a.corner3, b.corner3);
}

bool samePoints(const ZrControlPointArray &a, const ZrControlPointArray &b)
{
    // The counts must agree before the loop, which uses a's count to index both arrays.
    if (a.count() != b.count() || !sameFrame(a.frame, b.frame))
        return false;
    for (int i = 0; i < a.count(); ++i) {
        const ZrControlPoint *p = a.at(i);
        const ZrControlPoint *q = b.at(i);
        if (!samePosition(p->position, q->position) || p->handleVisible != q->handleVisible
            || p->hasAttachment() != q->hasAttachment())
            return false;
        // The test above has shown that both points have an attachment or neither has, so asking p
        // is enough.
        if (p->hasAttachment() && !sameAttachment(p->attachment(), q->attachment()))
            return false;
    }
    return true;
}

// The figure, then (for a group) its children, each followed by its own.
template<typename Visit> void forEachFigure(ZrFigure *figure, Visit &visit)
{
    if (!figure)
        return;
    visit(figure);
    if (const auto *group = dynamic_cast<const ZrFigGroup *>(figure))
        for (ZrFigure *child : group->children)
            forEachFigure(child, visit);
}

// Live figures come first, then removed ones. A figure reached twice does no harm to the callers
// here: on the second visit its state is already held and matches.
template<typename Visit> void forEachFigure(const ZrFigureVector &figures, Visit visit)
{
    for (ZrFigure *figure : figures.items)
        forEachFigure(figure, visit);
    for (ZrFigure *figure : figures.removed)
        forEachFigure(figure, visit);
}
} // namespace

ZrFigureState::ZrFigureState(ZrFigure *figure)
    : points(figure->points), pointCount(figure->pointCount), dependents(figure->dependents)
{
    if (const auto *group = dynamic_cast<const ZrFigGroup *>(figure))
        children = group->children;
    // One attached point whose drag writes the style record is enough to keep the record, so the
    // search stops there. The bytes come from the live style, the source that matches() reads
    // later.
    for (int i = 0; i < figure->points.count(); ++i) {
        if (figure->points.at(i)->hasAttachment() && figure->dragEditsRecord(i) && figure->style) {
            record = figure->newEditData();
            recordBytes = bytesOf(figure->style.get());
            break;
        }
    }
}

bool ZrFigureState::matches(const ZrFigure *figure) const
{
    // A figure that is no group is compared with an empty child list. Children are compared as
    // pointers in order, so a child replaced by an equal copy counts as a change.
    const auto *group = dynamic_cast<const ZrFigGroup *>(figure);
    if (pointCount != figure->pointCount
        || children != (group ? group->children : QVector<ZrFigure *>())
        || dependents.size() != figure->dependents.size() || !samePoints(points, figure->points)
        || (record && recordBytes != bytesOf(figure->style.get())))
        return false;
    for (qsizetype i = 0; i < dependents.size(); ++i)
        if (!sameAttachment(dependents.at(i), figure->dependents.at(i)))
            return false;
    return true;
}

void ZrFigureState::applyTo(ZrFigure *figure) const
{
    if (!figure)
        return;
    figure->points = points;
    figure->pointCount = pointCount;
    figure->dependents = dependents;
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        group->children = children;
    // The record and a group's children are in place before the recompute, which builds the shape
    // from them.
    if (record && figure->style)
        figure->assignStyleRecord(figure->style.get(), record.get());
    figure->needsUpdate = true;
    figure->recompute();
    // The recompute may have derived other positions, so the points are assigned a second time;
    // the first assignment gave the recompute its input.
    figure->points = points;
    figure->points.updatePositions();
}

void ZrPageStates::addMissing(const ZrFigureVector &figures)
{
    forEachFigure(figures, [this](ZrFigure *figure) {
        // A state already held is kept even when the figure has changed since, because
        // takeChanges() needs the old one to find the edit.
        if (!index.contains(figure))
            set(figure, ZrFigureState(figure));
    });
}

// The pointer leads into the vector: set() for a new figure may move the storage, and set() for
// this figure overwrites what it points to.
const ZrFigureState *ZrPageStates::find(const ZrFigure *figure) const
{
    const auto held = index.constFind(figure);
    return held == index.constEnd() ? nullptr : &states[size_t(*held)].second;
}

void ZrPageStates::set(ZrFigure *figure, const ZrFigureState &state)
{
    const auto held = index.constFind(figure);
    if (held != index.constEnd()) {
        states[size_t(*held)].second = state;
        return;
    }
    // The index is the size before the append: with three states held, the new one gets place 3.
    // Entries are not removed, so places stay valid.
    index.insert(figure, qsizetype(states.size()));
    states.emplace_back(figure, state);
}

void ZrPageStates::restoreOthers(const QVector<ZrUndoFigureStates *> &records) const
{
    for (const auto &[figure, held] : states) {
        const bool recorded = std::any_of(records.begin(), records.end(),
            [figure = figure](const ZrUndoFigureStates *record) { return record->holds(figure); });
        // Only figures that differ are assigned, which spares the others a recompute.
        if (!recorded && !held.matches(figure))
            held.applyTo(figure);
    }
}

bool ZrUndoFigureStates::holds(const ZrFigure *figure) const
{
    return std::any_of(changes.begin(), changes.end(),
        [figure](const Change &change) { return change.figure == figure; });
}

void ZrUndoFigureStates::takeChanges(ZrPageStates &settled, const ZrFigureVector &figures)
{
    forEachFigure(figures, [&](ZrFigure *figure) {
        const ZrFigureState *was = settled.find(figure);
        if (was && was->matches(figure))
            return;
        // The old state is copied into the change before settled.set() below, which would
        // overwrite the state that `was` points to.
        changes.push_back(Change {figure, was ? std::optional<ZrFigureState>(*was) : std::nullopt,
            ZrFigureState(figure)});
        settled.set(figure, changes.back().after);
    });
}

void ZrUndoFigureStates::apply(bool backward)
{
    // The direction is set first because reapply() reads it, and it stays for later calls of
    // reapply() and settle().
    undone = backward;
    reapply();
    if (applied)
        applied->append(this);
}

// On the way back, a figure without a before state is left as it is: the edit made it, so there is
// nothing earlier to assign.
void ZrUndoFigureStates::reapply() const
{
    for (const Change &change : changes) {
        if (!undone)
            change.after.applyTo(change.figure);
        else if (change.before)
            change.before->applyTo(change.figure);
    }
}

// Follows the same choice as reapply(), so the settled states agree with what was assigned and the
// next takeChanges() does not report the undo as an edit. A figure the edit made keeps its settled
// state when undone.
void ZrUndoFigureStates::settle(ZrPageStates &settled) const
{
    for (const Change &change : changes) {
        if (!undone)
            settled.set(change.figure, change.after);
        else if (change.before)
            settled.set(change.figure, *change.before);
    }
}
