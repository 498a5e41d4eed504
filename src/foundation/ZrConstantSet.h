#pragma once

#include "ZrConstant.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class QDataStream;

/// The five slider constants of a page or graph, in the fixed order a, b, c,
/// d, m (index 0..4 everywhere), with the stored settings of their panel and
/// animation. Held by value by its owner; owns its constants.
class ZrConstantSet : public QObject
{
    Q_OBJECT

public:
    static constexpr int constantCount = 5;

    ZrConstantSet();
    ~ZrConstantSet() override;

    /// The constant with that index (0..4), or null.
    ZrConstant *constant(int index) const
    {
        return index >= 0 && index < constantCount ? constants[size_t(index)].get() : nullptr;
    }
    /// The constant of a lower-case letter a, b, c, d or m, or null.
    ZrConstant *constantForLetter(QChar letter) const;
    /// Index 0..4 of a constant letter, -1 for any other character.
    static int indexOfLetter(QChar letter);

    /// Writes the "ZrConstantSet" block; always true.
    bool write(QDataStream &stream) const;
    /// Format 5 only. A short stream restores every value and gives false.
    bool read(QDataStream &stream);
    /// Format 4 only: the five constants in their format-4 form; the other
    /// fields keep their values.
    bool readV4(QDataStream &stream);
    /// Format 3 only: the five constants in their format-3 form.
    bool readV3(QDataStream &stream);

    /// Timer interval of a speed step (1..8; any other step 250 ms).
    static int intervalForSpeed(int speed);
    /// Stores the speed; a running timer restarts at the new interval.
    void setSpeed(int speed);
    /// Draws the family of constant index, or none when it is drawn already
    /// or the index is outside 0..4; a family stops any animation.
    void toggleFamily(int index);
    /// Animates constant index from its centre, putting back the one
    /// animated before.
    void startAnimation(int index);
    /// Stops the animation of index (or any, for an index outside 0..4);
    /// otherwise starts it and clears the family.
    void toggleAnimation(int index);
    /// The panel's range line: "a [ -4 , 6 ] ", or "No Constant Selected".
    /// shownOnly: a family or animation of a constant that is not shown
    /// (no figure uses it) is not named.
    QString rangeText(bool shownOnly = false) const;
    /// The animation timer (no parent); its timeout runs animateTimer.
    const QTimer &animationTimer() const { return timer; }

    /// Animation position, in steps from the centre.
    qint32 step = 0;
    /// The animation currently counts down.
    bool descending = false;
    /// The timer runs for animatedIndex; never stored.
    bool animating = false;
    /// Graded families draw the curve k steps from the centre with weight fadeRatio^k.
    double fadeRatio = 0.5;
    /// Speed step 1..8 (timer interval 750 .. 25 ms).
    qint32 speed = 4;
    /// Half-width of the range: centre - steps*delta .. centre + steps*delta.
    qint32 steps = 5;
    /// Back and forth; false runs one way and jumps back to the low end.
    bool reversing = true;
    /// Families of curves graded; false solid.
    bool graded = true;
    /// Constant whose family of curves is drawn, -1 none.
    qint32 familyIndex = -1;
    /// Constant that is animated, -1 none.
    qint32 animatedIndex = -1;

public slots:
    /// One animation tick: the animated constant moves one step. Without a
    /// constant at animatedIndex the timer stops.
    void animateTimer();
    /// Nothing to do; kept for the panel's connections.
    void updateConstant() { }

signals:
    /// After every animation tick, with the animated constant's index.
    void animateTick(int index);

private:
    /// The animated constant back at its centre and the timer stopped.
    void stopAnimation();

    QTimer timer;
    std::array<std::unique_ptr<ZrConstant>, constantCount> constants;
};
