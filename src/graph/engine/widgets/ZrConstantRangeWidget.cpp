/*
 * Shows the set's animation and family settings and writes the user's changes straight back into
 * it. The change handlers share one order: editStarted, the change, loadWidget to show the result,
 * needUpdate, then the end of the edit. The button handlers end it at once, while the slider
 * handlers go through finishEdit, which waits for the release. Without a set these handlers and
 * loadWidget do nothing.
 */
#include "ZrConstantRangeWidget.h"

#include "ZrConstantResources.h"
#include "ZrConstantSet.h"
#include "ZrImageUtilities.h"
#include "ui_ZrConstantRangeWidget.h"

#include <QIcon>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>

ZrConstantRangeWidget::ZrConstantRangeWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::ZrConstantRangeWidget>())
{
    initConstantResources();
    ui->setupUi(this);
    ui->rangeInfo->setWordWrap(true);
    connect(
        ui->reverseAnimation, &QPushButton::clicked, this, &ZrConstantRangeWidget::toggleReverse);
    connect(ui->showGraduatedFamilyCurves, &QPushButton::clicked, this,
        &ZrConstantRangeWidget::toggleGraded);
    // valueChanged also comes from the keyboard and the wheel, without a press or release, so each
    // slider handler opens and closes its own edit.
    connect(ui->speed, &QSlider::valueChanged, this, &ZrConstantRangeWidget::updateSpeedSlider);
    connect(ui->range, &QSlider::valueChanged, this, &ZrConstantRangeWidget::updateRangeSlider);
    for (QSlider *slider : {ui->speed, ui->range}) {
        connect(slider, &QSlider::sliderPressed, this, &ZrConstantRangeWidget::editStarted);
        connect(slider, &QSlider::sliderReleased, this, &ZrConstantRangeWidget::finishEdit);
    }
}

ZrConstantRangeWidget::~ZrConstantRangeWidget() = default;

void ZrConstantRangeWidget::setConstantSet(ZrConstantSet *set)
{
    constantSet = set;
}

void ZrConstantRangeWidget::loadWidget()
{
    if (!constantSet)
        return;
    ui->reverseAnimation->setIcon(
        resourceIcon(constantSet->reversing ? QStringLiteral(":/Constants/TwoWay.png")
                                            : QStringLiteral(":/Constants/OneWay.png")));
    ui->showGraduatedFamilyCurves->setIcon(
        resourceIcon(constantSet->graded ? QStringLiteral(":/Constants/ZrGFamilyGraded.png")
                                         : QStringLiteral(":/Constants/ZrGFamilySolid.png")));
    // Showing the set's values is not a change of them.
    const QSignalBlocker speedBlocker(ui->speed);
    const QSignalBlocker rangeBlocker(ui->range);
    // Unblocked, a new value would run the slider's handler, which would open an edit and call
    // loadWidget again.
    ui->speed->setValue(constantSet->speed);
    ui->range->setValue(constantSet->steps);
    ui->rangeInfo->setText(constantSet->rangeText(true));
}

void ZrConstantRangeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The range line takes the room right of the two buttons and below the
    // sliders, in up to two lines ("No Constant Selected" is wider than the
    // form's place for it).
    constexpr int gap = 3;
    const int left = ui->showGraduatedFamilyCurves->geometry().right() + gap;
    const int top = ui->range->geometry().bottom() + gap;
    // In a form 169 wide with the button's right edge at 60, the line starts at 63 and is 103
    // wide; a form too narrow gives width 0, not a negative one.
    ui->rangeInfo->setGeometry(left, top, std::max(0, width() - left - gap), height() - top);
}

void ZrConstantRangeWidget::updateSpeedSlider(int)
{
    if (!constantSet)
        return;
    // During a drag this can be sent many times before the one editFinished at the release.
    emit editStarted();
    constantSet->setSpeed(ui->speed->value());
    loadWidget();
    emit needUpdate();
    finishEdit();
}

void ZrConstantRangeWidget::updateRangeSlider(int)
{
    if (!constantSet)
        return;
    emit editStarted();
    constantSet->steps = ui->range->value();
    loadWidget();
    emit needUpdate();
    finishEdit();
}

void ZrConstantRangeWidget::toggleReverse()
{
    if (!constantSet)
        return;
    emit editStarted();
    constantSet->reversing = !constantSet->reversing;
    loadWidget();
    emit needUpdate();
    emit editFinished();
}

void ZrConstantRangeWidget::toggleGraded()
{
    if (!constantSet)
        return;
    emit editStarted();
    constantSet->graded = !constantSet->graded;
    loadWidget();
    emit needUpdate();
    emit editFinished();
}

void ZrConstantRangeWidget::finishEdit()
{
    // Qt clears the down state before it sends sliderReleased, so the call on release passes this
    // test while calls during the drag do not.
    if (!ui->speed->isSliderDown() && !ui->range->isSliderDown())
        emit editFinished();
}
