#pragma once

#include "ZrConstantSet.h"
#include "ZrUndoRec.h"

#include <array>
#include <functional>

/// What a user edits of a page's constants: each constant's value, step and
/// centre, the range and speed, the drawn family and the animation. The
/// animation's position is left out: while a constant is animated, its
/// value is its centre, where the animation puts it back when it stops.
struct ZrConstantsState
{
    explicit ZrConstantsState(const ZrConstantSet &set);

    /// Exactly equal (a value that is not a number equals itself).
    bool operator==(const ZrConstantsState &other) const;
    bool operator!=(const ZrConstantsState &other) const { return !(*this == other); }
    /// Gives the set this state, starting or stopping its animation.
    void applyTo(ZrConstantSet &set) const;

    struct Constant
    {
        double value;
        double delta;
        double centre;
    };
    std::array<Constant, ZrConstantSet::constantCount> constants {};
    qint32 speed = 0;
    qint32 steps = 0;
    bool reversing = false;
    bool graded = false;
    double fadeRatio = 0.0;
    qint32 familyIndex = -1;
    qint32 animatedIndex = -1;
    bool animating = false;
};

/// One edit of a page's constants: undo and redo give the set the state
/// before or after it, then call `restored` (the page recalculates what
/// uses the constants and shows them in its panel). Owns nothing.
class ZrUndoConstants : public ZrUndoRec
{
public:
    ZrUndoConstants(ZrConstantSet *set, const ZrConstantsState &before,
        const ZrConstantsState &after, std::function<void()> restored);

    void describe(QString &out) override;
    void undo() override { give(before); }
    void redo() override { give(after); }

private:
    void give(const ZrConstantsState &state);

    ZrConstantSet *set;
    ZrConstantsState before;
    ZrConstantsState after;
    std::function<void()> restored;
};
