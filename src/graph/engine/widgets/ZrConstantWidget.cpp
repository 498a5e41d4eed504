/*
 * Edits one constant of the bound set through a value field, a step field, a slider and two
 * buttons for family and animation. Changes go straight into the set between editStarted and
 * editFinished, and constantChanged reports new values. The slider works relative to the value
 * held when it was pressed: startSlider keeps that base, moveSlider adds steps to it, and
 * resetSlider returns the handle to the middle. The button handlers also send controlChanged,
 * since their choice affects what other rows show. During an animation the set's ticks refresh the
 * value field.
 */
#include "ZrConstantWidget.h"

#include "ZrConstantResources.h"
#include "ZrConstantSet.h"
#include "ZrFieldCheck.h"
#include "ZrImageUtilities.h"
#include "ZrNumberText.h"
#include "ui_ZrConstantWidget.h"

#include <QIcon>

namespace {
/// The field shows six decimals: a smaller step would show as 0.
constexpr double smallestDelta = 0.000001;
/// The widest range reaches 30 steps either side of its centre; 30 of these
/// stay within the values the graph computes with (below 10^12).
constexpr double largestDelta = 10000000000;

ZrFieldRange deltaRange()
{
    return ZrFieldRange::from(smallestDelta, largestDelta);
}

/// The values the graph computes with.
constexpr double largestValue = 1000000000000;

ZrFieldRange valueRange()
{
    return ZrFieldRange::from(-largestValue, largestValue);
}
} // namespace

ZrConstantWidget::ZrConstantWidget(int index, QWidget *controller)
    : QWidget(controller), index(index), ui(std::make_unique<Ui::ZrConstantWidget>())
{
    initConstantResources();
    ui->setupUi(this);
    ui->familyOfCurves->setIcon(resourceIcon(QStringLiteral(":/Constants/ZrGFamilyUp.png")));
    ui->animate->setIcon(resourceIcon(QStringLiteral(":/Constants/ZrGAnimateUp.png")));
    // The position is an offset in steps from the base, not a value, so the handle rests at 0.
    ui->valueSlider->setRange(-15, 15);
    ui->valueSlider->setValue(0);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    connect(ui->valueSlider, &QSlider::sliderPressed, this, &ZrConstantWidget::startSlider);
    connect(ui->valueSlider, &QSlider::sliderMoved, this, &ZrConstantWidget::moveSlider);
    connect(ui->valueSlider, &QSlider::sliderReleased, this, &ZrConstantWidget::resetSlider);
    connect(ui->animate, &QPushButton::pressed, this, &ZrConstantWidget::animate);
    connect(ui->familyOfCurves, &QPushButton::pressed, this, &ZrConstantWidget::drawFamily);
    connect(ui->delta, &QLineEdit::editingFinished, this, &ZrConstantWidget::deltaChanged);
    connect(ui->value, &QLineEdit::editingFinished, this, &ZrConstantWidget::valueChanged);
    moveWatch.start();
    emitWatch.start();
}

ZrConstantWidget::~ZrConstantWidget() = default;

ZrConstant *ZrConstantWidget::constant() const
{
    return constantSet ? constantSet->constant(index) : nullptr;
}

void ZrConstantWidget::setConstantSet(ZrConstantSet *set)
{
    // The old set's ticks are cut before the new set is taken; binding the same set again keeps
    // its one connection.
    if (constantSet != set)
        disconnectConstantSet();
    constantSet = set;
    if (set && !tickConnection)
        tickConnection
            = connect(set, &ZrConstantSet::animateTick, this, &ZrConstantWidget::animateTick);
}

void ZrConstantWidget::disconnectConstantSet()
{
    disconnect(tickConnection);
    // Cleared so that setConstantSet sees no connection and makes a new one.
    tickConnection = QMetaObject::Connection();
    constantSet = nullptr;
}

void ZrConstantWidget::loadWidget()
{
    ZrConstant *c = constant();
    if (!c)
        return;
    ui->value->setText(formatPlainNumber(c->value()));
    ui->delta->setText(formatPlainNumber(c->delta()));
    ui->familyOfCurves->setChecked(constantSet->familyIndex == index);
    ui->animate->setChecked(constantSet->animatedIndex == index);
    // The slider is locked in every row while the set animates, the text fields only in the
    // animated row.
    ui->valueSlider->setEnabled(!constantSet->animating);
    const bool animated = constantSet->animatedIndex == index;
    ui->value->setEnabled(!animated);
    ui->delta->setEnabled(!animated);
}

void ZrConstantWidget::animateTick(int i)
{
    ZrConstant *c = constant();
    // A tick carries the index of one constant; rows with another index ignore it.
    if (i != index || !c)
        return;
    ui->value->setText(formatPlainNumber(c->value()));
    emit constantChanged();
}

void ZrConstantWidget::startSlider()
{
    emit editStarted();
    // The typed value where it is one; a refused text starts from the value kept.
    const std::optional<double> typed = readTypedNumber(ui->value->text());
    if (typed && valueRange().holds(*typed))
        sliderBase = *typed;
    else if (ZrConstant *c = constant())
        sliderBase = c->value();
}

void ZrConstantWidget::moveSlider(int position)
{
    // Moves that come too soon are dropped. That loses no distance, as the next one is again
    // counted from sliderBase.
    if (moveWatch.elapsed() < moveInterval || emitWatch.elapsed() < moveInterval)
        return;
    ZrConstant *c = constant();
    if (!c)
        return;
    // The typed step where it is one; a refused text moves by the step kept.
    const std::optional<double> typed = readTypedNumber(ui->delta->text());
    const double step = typed && deltaRange().holds(*typed) ? *typed : c->delta();
    // Base 2, step 0.5 and position -3 give 0.5.
    const double v = step * position + sliderBase;
    ui->value->setText(formatPlainNumber(v));
    c->setValue(v);
    c->setCentre(v);
    // The constant takes each accepted move, but constantChanged waits until emitInterval has
    // passed; resetSlider sends it once more for the final value.
    if (emitWatch.elapsed() > emitInterval) {
        emit constantChanged();
        emitWatch.restart();
    }
    moveWatch.restart();
}

void ZrConstantWidget::resetSlider()
{
    // Qt sends sliderMoved only while the handle is held, so this return to 0 leaves the constant
    // alone.
    ui->valueSlider->setValue(0);
    // A drag is one step, with the value it was released at.
    emit constantChanged();
    emit editFinished();
}

void ZrConstantWidget::drawFamily()
{
    if (!constantSet)
        return;
    emit editStarted();
    constantSet->toggleFamily(index);
    emit constantChanged();
    // The panel answers by reloading all rows, so the buttons of the other rows follow the new
    // choice.
    emit controlChanged();
    loadWidget();
    emit editFinished();
}

void ZrConstantWidget::animate()
{
    if (!constantSet)
        return;
    emit editStarted();
    constantSet->toggleAnimation(index);
    emit constantChanged();
    emit controlChanged();
    loadWidget();
    emit editFinished();
}

void ZrConstantWidget::valueChanged()
{
    ZrConstant *c = constant();
    // Typed values are ignored in every row while the set animates.
    if (!c || constantSet->animating || refusing)
        return;
    ZrFieldCheck check;
    const std::optional<double> typed = check.number(ui->value, c->name(), valueRange());
    if (!typed) {
        // The message takes the focus: no second check as the field loses it.
        refusing = true;
        check.report(this);
        refusing = false;
        return;
    }
    // The edit opens only after the text has passed, so a refused entry leaves none open.
    emit editStarted();
    const double v = *typed;
    c->setValue(v);
    c->setCentre(v);
    emit constantChanged();
    emit editFinished();
}

void ZrConstantWidget::deltaChanged()
{
    ZrConstant *c = constant();
    // Unlike valueChanged, this does not test for a running animation, so a new step is still
    // taken then.
    if (!c || refusing)
        return;
    ZrFieldCheck check;
    const std::optional<double> delta
        = check.number(ui->delta, tr("\u0394 of %1").arg(c->name()), deltaRange());
    if (!delta) {
        // The message takes the focus: no second check as the field loses it.
        refusing = true;
        check.report(this);
        refusing = false;
        return;
    }
    emit editStarted();
    c->setDelta(*delta);
    emit editFinished();
}
