/*
 * Keeps the five slider constants, stores them with their panel settings and drives the animation
 * that moves one of them. Each reader takes a snapshot first and puts it back if the stream fails.
 * Timer ticks reach animateTimer, which moves the constant at animatedIndex and emits animateTick.
 * toggleFamily and toggleAnimation keep a family and an animation from being on together, as
 * switching one on clears the index of the other.
 */
#include "ZrConstantSet.h"

#include "ZrGlobals.h"

#include "ZrNumberText.h"

#include <QDataStream>

#include <algorithm>
#include <limits>

namespace {
// The position in this array is the index used by the set and its stream, so another order would
// change the meaning of stored documents.
constexpr char16_t constantLetters[ZrConstantSet::constantCount] = {u'a', u'b', u'c', u'd', u'm'};

/// What a read may change in one constant, kept to undo a short read.
struct ConstantSnapshot
{
    double value, delta, centre;
    bool reserved, visible;
    QString name;
};

using ConstantSnapshots = std::array<ConstantSnapshot, ZrConstantSet::constantCount>;

template<typename Constants> ConstantSnapshots snapshotOf(const Constants &constants)
{
    ConstantSnapshots before;
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        const ZrConstant &c = *constants[i];
        before[i] = {c.value(), c.delta(), c.centre(), c.isReserved(), c.isVisible(), c.name()};
    }
    return before;
}

template<typename Constants> void restore(Constants &constants, const ConstantSnapshots &before)
{
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        ZrConstant &c = *constants[i];
        const ConstantSnapshot &s = before[i];
        c.setValue(s.value);
        c.setDelta(s.delta);
        c.setCentre(s.centre);
        c.setReserved(s.reserved);
        c.setVisible(s.visible);
        c.setName(s.name);
    }
}

/// Reads each constant; a stream that fails puts every constant back.
template<typename Constants> bool readConstants(QDataStream &stream, Constants &constants)
{
    const ConstantSnapshots before = snapshotOf(constants);
    // The status is checked once, after the loop: QDataStream keeps its first error until it is
    // reset, so a failure in an early constant still shows.
    for (auto &constant : constants)
        stream >> *constant;
    if (stream.status() == QDataStream::Ok)
        return true;
    restore(constants, before);
    return false;
}
} // namespace

ZrConstantSet::ZrConstantSet()
{
    connect(&timer, &QTimer::timeout, this, &ZrConstantSet::animateTimer);
    for (int i = 0; i < constantCount; ++i)
        constants[i] = std::make_unique<ZrConstant>(QString(QChar(constantLetters[i])), this);
}

// The constants go first, in the order a .. m.
ZrConstantSet::~ZrConstantSet()
{
    // Left to itself, the array would destroy its elements last to first.
    for (auto &constant : constants)
        constant.reset();
}

int ZrConstantSet::indexOfLetter(QChar letter)
{
    for (int i = 0; i < constantCount; ++i) {
        if (letter.unicode() == constantLetters[i])
            return i;
    }
    return -1;
}

ZrConstant *ZrConstantSet::constantForLetter(QChar letter) const
{
    return constant(indexOfLetter(letter));
}

bool ZrConstantSet::write(QDataStream &stream) const
{
    stream << QStringLiteral("ZrConstantSet");
    for (const auto &constant : constants)
        constant->write(stream);
    // The order and the field widths are the format: read takes the same fields in the same
    // sequence.
    stream << step << descending << fadeRatio << speed << steps << reversing << graded
           << familyIndex << animatedIndex;
    return true;
}

bool ZrConstantSet::read(QDataStream &stream)
{
    // Tested before anything is read, so the stream stays where it was when the document has
    // another format.
    if (documentFormatVersion != zrFormatV5)
        return false;
    const ConstantSnapshots before = snapshotOf(constants);
    QString tag; // read, not compared
    stream >> tag;
    for (auto &constant : constants)
        stream >> *constant;
    qint32 newStep = 0, newSpeed = 0, newSteps = 0, newFamily = 0, newAnimated = 0;
    bool newDescending = false, newReversing = false, newGraded = false;
    double newFade = 0.0;
    // The fields go into locals first and reach the set only after the whole block has arrived.
    // The constants have already changed by now, which is why they need the snapshot.
    stream >> newStep >> newDescending >> newFade >> newSpeed >> newSteps >> newReversing
        >> newGraded >> newFamily >> newAnimated;
    if (stream.status() != QDataStream::Ok) {
        restore(constants, before);
        return false;
    }
    // Stored values are taken without a range check: intervalForSpeed falls back to 250 ms for an
    // odd speed, and constant() gives null for an odd index.
    step = newStep;
    descending = newDescending;
    fadeRatio = newFade;
    speed = newSpeed;
    steps = newSteps;
    reversing = newReversing;
    graded = newGraded;
    familyIndex = newFamily;
    animatedIndex = newAnimated;
    return true;
}

bool ZrConstantSet::readV4(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV4)
        return false;
    return readConstants(stream, constants);
}

bool ZrConstantSet::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    return readConstants(stream, constants);
}

int ZrConstantSet::intervalForSpeed(int speed)
{
    static constexpr int intervals[] = {750, 500, 375, 250, 175, 100, 50, 25};
    return speed >= 1 && speed <= 8 ? intervals[speed - 1] : 250;
}

void ZrConstantSet::setSpeed(int newSpeed)
{
    speed = newSpeed;
    // step is untouched, so a running animation goes on from its present position.
    if (timer.isActive()) {
        timer.stop();
        timer.start(intervalForSpeed(speed));
    }
}

void ZrConstantSet::stopAnimation()
{
    // The value returns to the centre only if an animation was running. An animatedIndex that
    // merely came from a stream is dropped without touching its constant.
    if (animating) {
        if (ZrConstant *animated = constant(animatedIndex))
            animated->setValue(animated->centre());
        timer.stop();
    }
    animatedIndex = -1;
    animating = false;
}

void ZrConstantSet::toggleFamily(int index)
{
    // Switching a family off leaves a running animation alone; only switching one on stops it.
    if (index == familyIndex || !constant(index)) {
        familyIndex = -1;
        return;
    }
    familyIndex = index;
    stopAnimation();
}

void ZrConstantSet::startAnimation(int index)
{
    // The old constant must be put back before animatedIndex is overwritten, or it would stay
    // where the last tick left it.
    if (animating) {
        if (ZrConstant *animated = constant(animatedIndex))
            animated->setValue(animated->centre());
        timer.stop();
    }
    animating = false;
    animatedIndex = index;
    // Position 0 is the centre, so the first tick moves one delta away from it, in the direction
    // descending still holds. An index outside 0..4 is not refused here; the first tick then stops
    // the timer.
    step = 0;
    timer.start(intervalForSpeed(speed));
    animating = true;
}

void ZrConstantSet::toggleAnimation(int index)
{
    if (index == animatedIndex || !constant(index)) {
        stopAnimation();
        return;
    }
    startAnimation(index);
    familyIndex = -1;
}

void ZrConstantSet::animateTimer()
{
    ZrConstant *animated = constant(animatedIndex);
    if (!animated) {
        timer.stop();
        animating = false;
        return;
    }
    // 64 bits: a stored step or steps at the int limits must not overflow.
    qint64 position = qint64(step) + (descending ? -1 : 1);
    animated->setValue(double(position) * animated->delta() + animated->centre());
    const qint64 half = steps;
    // The value is set before the turn, so both ends are shown. With steps 5, delta 1 and centre
    // 1, position 5 shows 6. Reversing, the next tick goes to 4 and shows 5; one way, -6 is kept
    // so that the next tick lands on -5 and shows -4.
    if (position >= half) {
        if (reversing) {
            descending = true;
        } else {
            position = -(half + 1);
            descending = false;
        }
    } else if (position <= -half) {
        descending = false;
    }
    // A stored step of 2147483647 counts up to 2147483648, which no longer fits step.
    step = qint32(std::clamp<qint64>(
        position, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    emit animateTick(animatedIndex);
}

QString ZrConstantSet::rangeText(bool shownOnly) const
{
    const auto named = [this, shownOnly](int index) {
        const ZrConstant *c = constant(index);
        return c && (!shownOnly || c->isVisible()) ? index : -1;
    };
    const int family = named(familyIndex);
    const int animated = named(animatedIndex);
    // An unused index is -1, so the larger one is the one in use. If both were set, the higher
    // index would be named.
    const ZrConstant *shown = constant(std::max(family, animated));
    if (!shown)
        return tr("No Constant Selected");
    return shown->name() + QStringLiteral(" [") + formatPlainNumber(shown->rangeMin())
        + QStringLiteral(" , ") + formatPlainNumber(shown->rangeMax()) + QStringLiteral(" ] ");
}
