#pragma once

#include "GADAttractedPoint.h"
#include "GADLine.h"
#include "ZrEnvironment.h"
#include "ZrFigureVector.h"
#include "ZrUndoEdit.h"
#include "ZrUndoRec.h"
#include "ZrVector.h"

#include <QString>
#include <QVector>

class ZrFigure;

/// Each figure that the attachment of the figure's point names (other than
/// the figure itself) records the point as its dependent, slot 1, 2 or 3.
void registerPointAttachment(ZrFigure *figure, int index);

// The drawing's own undo records. None owns the figures or vectors it
// points to (the registry owns figures, the page its vectors); every record
// checks only for null, as a figure may be off the page but still kept.

/// Snapshot of a figure vector's order: the live and removed pointer lists
/// as they were when the record was made. Undo and redo swap them with the
/// vector's lists (the vector is a QObject and cannot be assigned).
template<> class ZrUndoEdit<ZrFigureVector> : public ZrUndoRec
{
public:
    explicit ZrUndoEdit(ZrFigureVector *target) : target(target)
    {
        if (target) {
            items = target->items;
            removed = target->removed;
        }
    }

    void describe(QString &out) override
    {
        out += QStringLiteral("UndoEdit %1 \r\n").arg(reinterpret_cast<quintptr>(target));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    QVector<ZrFigure *> items; ///< the other live list
    QVector<ZrFigure *> removed; ///< the other removed list
    ZrFigureVector *target; ///< the live vector (not owned)

private:
    void exchange()
    {
        if (!target)
            return;
        target->items.swap(items);
        target->removed.swap(removed);
    }
};

/// A figure moved by `offset`; the move has happened when the record is
/// made. Undo and redo negate the offset, then translate by it.
class ZrUndoFigTranslate : public ZrUndoRec
{
public:
    ZrUndoFigTranslate(ZrFigure *figure, ZrVector offset) : figure(figure), offset(offset) { }

    void undo() override { apply(); }
    void redo() override { apply(); }

    ZrFigure *figure;
    /// The displacement the next undo or redo applies, after negating it.
    ZrVector offset;

private:
    void apply();
};

/// A figure reflected in `mirror`; reflecting again restores it.
class ZrUndoFigReflect : public ZrUndoRec
{
public:
    ZrUndoFigReflect(ZrFigure *figure, const GADLine &mirror) : figure(figure), mirror(mirror) { }

    void undo() override { apply(); }
    void redo() override { apply(); }

    ZrFigure *figure;
    GADLine mirror;

private:
    void apply();
};

/// Undo registers every attachment of the figure's points with the figures
/// they name again (after a snapshot below it in the group has given them
/// back); redo does nothing.
class ZrUndoLinkAttachments : public ZrUndoRec
{
public:
    explicit ZrUndoLinkAttachments(ZrFigure *figure) : figure(figure) { }

    void undo() override;
    void redo() override { }

    ZrFigure *figure;
};

/// One control point dragged from the old candidate to the new one. Each
/// direction puts the point at its candidate's position with the
/// candidate's attachment, and registers that attachment with the figures
/// it names (the other side's registration is withdrawn first).
class ZrUndoFigModifyCP : public ZrUndoRec
{
public:
    ZrUndoFigModifyCP(int index, const GADAttractedPoint &newCandidate,
        const GADAttractedPoint &oldCandidate, ZrFigure *figure, ZrVector newPosition,
        ZrVector oldPosition)
        : index(index),
          newCandidate(newCandidate),
          oldCandidate(oldCandidate),
          figure(figure),
          newPosition(newPosition),
          oldPosition(oldPosition)
    { }

    void undo() override { apply(oldCandidate, oldPosition, oldPositions); }
    void redo() override { apply(newCandidate, newPosition, newPositions); }

    /// The point's own state as a candidate: its stored position and a
    /// copy of its attachment (kind None without one).
    static GADAttractedPoint candidateOf(ZrFigure *figure, int index);

    /// The stored positions of all the figure's points.
    static QVector<ZrVector> positionsOf(ZrFigure *figure);

    qint32 index;
    GADAttractedPoint newCandidate;
    GADAttractedPoint oldCandidate;
    ZrFigure *figure;
    ZrVector newPosition;
    ZrVector oldPosition;
    /// Every point of the figure after and before the drag, when known: a
    /// drag also re-places points held by the figure's own attachments, by
    /// a path the solver does not retrace.
    QVector<ZrVector> newPositions;
    QVector<ZrVector> oldPositions;
    /// The modifiers the drag ended with (Shift keeps a frame's
    /// proportions); undo and redo replay it under them.
    Qt::KeyboardModifiers modifiers = currentKeyboardModifiers();

private:
    void apply(
        const GADAttractedPoint &candidate, ZrVector position, const QVector<ZrVector> &positions);
};
