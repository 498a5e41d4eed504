/*
 * Takes snapshots of a page's constants and puts them back for undo and redo. An edit is held as
 * two ZrConstantsState values; give() applies one of them to the live set and then runs the
 * callback, which therefore sees the complete state. The set must outlive the record, which keeps
 * a bare pointer to it.
 */
#include "ZrUndoConstants.h"

#include "ZrConstant.h"

#include <QtGlobal>

#include <utility>

namespace {
// Plain == is false for two NaNs, which would make an unchanged state look edited.
bool same(double a, double b)
{
    return a == b || (qIsNaN(a) && qIsNaN(b));
}
} // namespace

ZrConstantsState::ZrConstantsState(const ZrConstantSet &set)
    : speed(set.speed),
      steps(set.steps),
      reversing(set.reversing),
      graded(set.graded),
      fadeRatio(set.fadeRatio),
      familyIndex(set.familyIndex),
      animatedIndex(set.animatedIndex),
      animating(set.animating)
{
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        const ZrConstant *c = set.constant(i);
        // The running animation moves this value, so storing it would make two snapshots differ
        // without any edit; the centre stands in for it.
        const bool ticking = animating && i == animatedIndex;
        constants[size_t(i)] = {ticking ? c->centre() : c->value(), c->delta(), c->centre()};
    }
}

bool ZrConstantsState::operator==(const ZrConstantsState &other) const
{
    for (size_t i = 0; i < constants.size(); ++i) {
        const Constant &a = constants[i];
        const Constant &b = other.constants[i];
        if (!same(a.value, b.value) || !same(a.delta, b.delta) || !same(a.centre, b.centre))
            return false;
    }
    return speed == other.speed && steps == other.steps && reversing == other.reversing
        && graded == other.graded && same(fadeRatio, other.fadeRatio)
        && familyIndex == other.familyIndex && animatedIndex == other.animatedIndex
        && animating == other.animating;
}

void ZrConstantsState::applyTo(ZrConstantSet &set) const
{
    // Stopping puts the animated constant back at its centre, so the values
    // come after the animation.
    const bool runs = set.animating && set.animatedIndex == animatedIndex;
    // An animation already running on the same constant is left alone rather than started again.
    if (animating && !runs)
        set.startAnimation(animatedIndex);
    else if (!animating && set.animating)
        set.toggleAnimation(-1);
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        ZrConstant *c = set.constant(i);
        const Constant &held = constants[size_t(i)];
        // For a constant that was animated at the snapshot, the held value is its centre, so it
        // goes back there even while its animation keeps running.
        c->setValue(held.value);
        c->setDelta(held.delta);
        c->setCentre(held.centre);
    }
    set.setSpeed(speed);
    set.steps = steps;
    set.reversing = reversing;
    set.graded = graded;
    set.fadeRatio = fadeRatio;
    set.familyIndex = familyIndex;
    set.animatedIndex = animatedIndex;
}

ZrUndoConstants::ZrUndoConstants(ZrConstantSet *set, const ZrConstantsState &before,
    const ZrConstantsState &after, std::function<void()> restored)
    : set(set), before(before), after(after), restored(std::move(restored))
{ }

void ZrUndoConstants::describe(QString &out)
{
    out += QStringLiteral("UndoConstants %1 \r\n").arg(reinterpret_cast<quintptr>(set));
}

void ZrUndoConstants::give(const ZrConstantsState &state)
{
    // Without a set nothing is restored, and the callback is not run either.
    if (!set)
        return;
    state.applyTo(*set);
    if (restored)
        restored();
}
