/*
 * Edits the centre mark, its style and its size, directly on a circle record. loadFigure and
 * applyToFigure convert between the record's size and a slider that counts in tenths of it.
 * setAsDefault reuses applyToFigure on a temporary circle, so defaults can be saved without a
 * figure at hand.
 */
#include "ZrCircleProperties.h"

#include "ZrFigCircleCR.h"
#include "ZrInteraction.h"
#include "ZrPointStyleCombo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int sizeMin = 2;
constexpr int sizeMax = 30;
constexpr int sizeStep = 2;
/// Record size per slider step.
constexpr int sizeFactor = 10;
} // namespace

ZrCircleProperties::ZrCircleProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrCircleProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrCircleProperties"));
    setWindowTitle(tr("Circle Properties"));
    resize(192, 113);
    auto *top = new QHBoxLayout(this);
    auto *box = new QGroupBox(tr("Centre Mark"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(box);
    pointStyle = new ZrPointStyleCombo(box);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    pointStyle->addNoneItem();
    boxLayout->addWidget(pointStyle);
    auto *label = new QLabel(tr("Size"), box);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    boxLayout->addWidget(label);
    pointSize = makeSlider(box, "pointSize", sizeMin, sizeMax, sizeStep, QString());
    boxLayout->addWidget(pointSize);
    top->addWidget(box, 1);
    top->addLayout(buildFrameColumn());
}

void ZrCircleProperties::loadFigure(const ZrEditDataCircle *record)
{
    if (!record)
        return;
    selectData(pointStyle, record->centreStyle);
    // A record size of 80 shows as 8. The fraction is dropped and the slider clamps to 2 to 30, so
    // a size of 85 is written back as 80 and one of 15 as 20.
    pointSize->setValue(record->centreSize / sizeFactor);
}

void ZrCircleProperties::applyToFigure(ZrEditDataCircle *record) const
{
    if (!record)
        return;
    storeData(pointStyle, record->centreStyle);
    record->centreSize = pointSize->value() * sizeFactor;
}

void ZrCircleProperties::setAsDefault()
{
    // Passing through a real record lets applyToFigure do the scaling, so the saved Size is in
    // record units: slider 8 gives 80. With no style selected, the new circle's own style is
    // saved.
    ZrFigCircleCR carrier;
    applyToFigure(carrier.circleData());
    writeSettingsGroup(settingsGroup,
        {{QStringLiteral("Centre"), int(carrier.circleData()->centreStyle)},
            {QStringLiteral("Size"), int(carrier.circleData()->centreSize)}});
    ZrInteraction::instance().beep();
}
