/*
 * Lets the user choose which way a protractor's scale runs, carrying one flag of the figure's
 * record to a pair of radio buttons and back, and offering it as a default.
 */
#include "ZrProtractorProperties.h"

#include "ZrFigProtractor360.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

ZrProtractorProperties::ZrProtractorProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrProtractorProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrProtractorProperties"));
    setWindowTitle(tr("Protractor Properties"));
    resize(213, 113);
    auto *top = new QHBoxLayout(this);
    auto *box = new QGroupBox(tr("Scale Direction"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(box);
    // Both buttons are children of the group box, so Qt keeps them exclusive; applyToFigure() can
    // therefore read this one alone and take its unchecked state as clockwise.
    antiClockwise = new QRadioButton(tr("Anti-clockwise"), box);
    antiClockwise->setObjectName(QStringLiteral("antiClockwise"));
    boxLayout->addWidget(antiClockwise);
    clockwise = new QRadioButton(tr("Clockwise"), box);
    clockwise->setObjectName(QStringLiteral("clockwise"));
    boxLayout->addWidget(clockwise);
    top->addWidget(box, 1);
    top->addLayout(buildFrameColumn());
}

void ZrProtractorProperties::loadFigure(ZrFigProtractor360 *figure)
{
    const ZrEditDataProtractor360 *record = figure ? figure->protractorData() : nullptr;
    if (!record)
        return;
    (record->antiClockwise ? antiClockwise : clockwise)->setChecked(true);
}

void ZrProtractorProperties::applyToFigure(ZrFigProtractor360 *figure)
{
    ZrEditDataProtractor360 *record = figure ? figure->protractorData() : nullptr;
    if (!record)
        return;
    // The record keeps the direction as a number, 1 for anti-clockwise and 0 for clockwise.
    record->antiClockwise = antiClockwise->isChecked() ? 1 : 0;
    // Runs after the assignment, so the default takes the new direction; the comparison with 0
    // passes it on as a boolean.
    writeDefaultsIfPressed(QStringLiteral("Protractor360"),
        {{QStringLiteral("AntiClockWise"), record->antiClockwise != 0}});
}
