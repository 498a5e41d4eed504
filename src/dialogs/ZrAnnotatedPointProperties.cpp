/*
 * Builds the dialog of a marked point and moves values between its widgets and the figure's
 * ZrEditDataAnnotatedPoint record. The constructor creates the widgets, loadFigure copies the
 * record into them, and applyToFigure writes them back into the record of the figure it is given.
 * Between those two calls the pending values live in the widgets alone.
 */
#include "ZrAnnotatedPointProperties.h"

#include "ZrFigAnnotatedPoint.h"
#include "ZrPointStyleCombo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int sizeMax = 30;
constexpr int sizeStep = 2;
} // namespace

ZrAnnotatedPointProperties::ZrAnnotatedPointProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrAnnotatedPointProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrAnnotatedPointProperties"));
    setWindowTitle(tr("Marked Point Properties"));
    resize(328, 209);
    auto *top = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("text"));
    column->addWidget(text);
    auto *modeRow = new QHBoxLayout;
    textMode.build(this, modeRow);
    column->addLayout(modeRow);
    auto *mark = new QGroupBox(tr("Mark"), this);
    mark->setObjectName(QStringLiteral("groupBox"));
    auto *markLayout = new QHBoxLayout(mark);
    pointStyle = new ZrPointStyleCombo(mark);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    markLayout->addWidget(pointStyle);
    auto *sizeLabel = new QLabel(tr("Size"), mark);
    sizeLabel->setObjectName(QStringLiteral("label"));
    markLayout->addWidget(sizeLabel);
    pointSize = makeSlider(mark, "pointSize", 0, sizeMax, sizeStep, QString());
    markLayout->addWidget(pointSize, 1);
    column->addWidget(mark);
    fontRow.build(this);
    column->addLayout(fontRow.layout());
    top->addLayout(column, 1);
    top->addLayout(buildFrameColumn());
}

void ZrAnnotatedPointProperties::loadFigure(ZrFigAnnotatedPoint *figure)
{
    const ZrEditDataAnnotatedPoint *record = figure ? figure->pointData() : nullptr;
    if (!record)
        return;
    // QSlider clamps to its range of 0 to 30, so a record size of 40 shows as 30 and a later
    // applyToFigure stores 30.
    pointSize->setValue(record->size);
    text->setText(record->labelText);
    fontRow.load(record->font, record->fontColor);
    textMode.load(record->mode);
    selectData(pointStyle, record->centreMark);
}

void ZrAnnotatedPointProperties::applyToFigure(ZrFigAnnotatedPoint *figure)
{
    ZrEditDataAnnotatedPoint *record = figure ? figure->pointData() : nullptr;
    if (!record)
        return;
    record->size = pointSize->value();
    record->labelText = text->text();
    fontRow.store(record->font, record->fontColor);
    // The mode travels through a qint32 local and is cast back to ZrEquationMode. The local starts
    // from the current mode, so the field keeps its value if store leaves the local alone.
    qint32 mode = record->mode;
    textMode.store(mode);
    record->mode = ZrEquationMode(mode);
    storeData(pointStyle, record->centreMark);
    // The record already holds the new values here, so the saved defaults match what was just
    // applied.
    writeDefaultsIfPressed(QStringLiteral("Point"),
        {{QStringLiteral("Size"), int(record->size)}, {QStringLiteral("Font"), record->font},
            {QStringLiteral("FontColor"), record->fontColor},
            {QStringLiteral("Mode"), int(record->mode)},
            {QStringLiteral("CentreMark"), int(record->centreMark)}});
}
