#pragma once

#include "ZrAttachment.h"
#include "ZrControlPointArray.h"
#include "ZrUndoRec.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ZrEditData;
class ZrFigure;
class ZrFigureVector;
class ZrUndoFigureStates;

/// What editing and the attachment solver change in a figure besides its
/// style: its control points (positions, attachments, frame), its point
/// count, its dependents list and a group's children (stretching a group
/// replaces circles and arcs by new figures); and the style record of a
/// figure whose attached points write it when the solver moves them
/// (`ZrFigure::dragEditsRecord`: the normal curves' bound handles).
struct ZrFigureState
{
    explicit ZrFigureState(ZrFigure *figure);

    /// Whether the figure is in this state, exactly.
    bool matches(const ZrFigure *figure) const;
    /// Gives the figure this state and rebuilds its shape; a recompute that
    /// derives points by another path does not change them.
    void applyTo(ZrFigure *figure) const;

    ZrControlPointArray points;
    int pointCount = 0;
    QVector<ZrAttachment> dependents;
    QVector<ZrFigure *> children;
    /// Null for a figure whose solved points leave its record alone.
    std::shared_ptr<const ZrEditData> record;
    QByteArray recordBytes;
};

/// The states of the figures of a page, live and removed, each group's
/// children after the group.
class ZrPageStates
{
public:
    /// Adds the states of figures not yet held, as they are now.
    void addMissing(const ZrFigureVector &figures);
    const ZrFigureState *find(const ZrFigure *figure) const;
    /// How many figures' states are held.
    qsizetype count() const { return qsizetype(states.size()); }
    void set(ZrFigure *figure, const ZrFigureState &state);
    /// Gives every figure held, other than those of the records, the state
    /// held for it where it differs.
    void restoreOthers(const QVector<ZrUndoFigureStates *> &records) const;

private:
    std::vector<std::pair<ZrFigure *, ZrFigureState>> states;
    QHash<const ZrFigure *, qsizetype> index;
};

/// The figures an edit changed, each with its state before the edit and
/// after it: the figures the solver moved (which have no records of their
/// own), dependents lists, and the edited figures themselves. Undo and redo
/// assign the one side. The page applies the record again after the other
/// records of its group have run (they may move followers through the
/// solver), and then does not solve again.
class ZrUndoFigureStates : public ZrUndoRec
{
public:
    /// applied: where each undo or redo notes this record; not owned.
    explicit ZrUndoFigureStates(QVector<ZrUndoFigureStates *> *applied) : applied(applied) { }

    /// The page's figures that differ from their settled states, and those
    /// not settled yet (made by the edit: redo gives them their state), in
    /// page order; settled takes their states as they are now.
    void takeChanges(ZrPageStates &settled, const ZrFigureVector &figures);
    bool isEmpty() const { return changes.empty(); }
    bool holds(const ZrFigure *figure) const;

    void undo() override { apply(true); }
    void redo() override { apply(false); }
    /// Assigns again the side that the last undo or redo gave back.
    void reapply() const;
    /// settled takes the side that the last undo or redo gave back.
    void settle(ZrPageStates &settled) const;

    struct Change
    {
        ZrFigure *figure;
        /// Empty for a figure the edit made.
        std::optional<ZrFigureState> before;
        ZrFigureState after;
    };
    std::vector<Change> changes;

private:
    void apply(bool backward);

    QVector<ZrUndoFigureStates *> *applied;
    bool undone = false;
};
