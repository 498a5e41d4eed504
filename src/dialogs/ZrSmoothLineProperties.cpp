/*
 * Serves two kinds of curve with one set of widgets. The public load and apply pairs check for
 * null and then pass the curve's record to the shared load() and apply(), which differ between the
 * kinds only in the settings group they are given. Loading a Bezier curve also hides the widgets
 * that apply to smooth curves alone. Adding or deleting a point is left to whoever listens to the
 * signals, as the dialog only reports the wish and closes.
 */
#include "ZrSmoothLineProperties.h"

#include "ZrFigBezier.h"
#include "ZrFigSmoothLine.h"
#include "ZrNumberText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ZrSmoothLineProperties::ZrSmoothLineProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    // The button connected below is created in this call, so the order matters.
    setupUi();
    connect(controlPointButton, &QPushButton::clicked, this, &ZrSmoothLineProperties::controlPoint);
}

void ZrSmoothLineProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrSmoothLineProperties"));
    setWindowTitle(tr("Smooth Line Properties"));
    resize(424, 288);
    auto *top = new QHBoxLayout(this);
    auto *content = new QVBoxLayout;
    arrows.build(this, "groupBox");
    content->addWidget(arrows.box);

    auto *lower = new QHBoxLayout;
    auto *typeBox = new QGroupBox(tr("Line Type"), this);
    typeBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *typeLayout = new QVBoxLayout(typeBox);
    // The position in this table becomes the position in lineTypeButtons and so the stored
    // `lineType`: "triple" is at index 2 and is saved as 2. Inserting an entry before the end
    // would change the meaning of existing records. The buttons exclude each other because they
    // share typeBox as parent.
    const std::pair<const char *, QString> types[]
        = {{"single", tr("Single")}, {"double_2", tr("Double")}, {"triple", tr("Triple")}};
    for (const auto &[name, text] : types) {
        auto *button = new QRadioButton(text, typeBox);
        button->setObjectName(QLatin1String(name));
        typeLayout->addWidget(button);
        lineTypeButtons.append(button);
    }
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(tr("Width"), typeBox));
    width = new QLineEdit(typeBox);
    width->setObjectName(QStringLiteral("width"));
    widthRow->addWidget(width);
    typeLayout->addLayout(widthRow);
    lower->addWidget(typeBox);

    auto *side = new QVBoxLayout;
    controlPointButton = new QPushButton(tr("Add Point"), this);
    controlPointButton->setObjectName(QStringLiteral("controlPoint"));
    side->addWidget(controlPointButton);
    closeCurve = new QCheckBox(tr("Close Curve"), this);
    closeCurve->setObjectName(QStringLiteral("closeCurve"));
    side->addWidget(closeCurve);
    side->addStretch();
    lower->addLayout(side);
    content->addLayout(lower);

    top->addLayout(content, 1);
    top->addLayout(buildFrameColumn());
}

void ZrSmoothLineProperties::load(const ZrEditDataSmoothLine &record)
{
    arrows.load(record.startArrow, record.midArrow, record.stopArrow, record.startSize,
        record.midSize, record.stopSize, record.midPos);
    ZrAxesPageFields::checkNumbered(lineTypeButtons, record.lineType);
    closeCurve->setChecked(record.closed);
    width->setText(formatPlainNumber(record.lineSpacing, -1));
}

void ZrSmoothLineProperties::apply(ZrEditDataSmoothLine &record, const QString &group)
{
    arrows.store(record.startArrow, record.midArrow, record.stopArrow, record.startSize,
        record.midSize, record.stopSize, record.midPos);
    // The record's present type is passed along as the value to fall back on.
    record.lineType = ZrAxesPageFields::checkedNumber(lineTypeButtons, record.lineType);
    readInt(width->text(), &record.lineSpacing);
    record.closed = closeCurve->isChecked();
    // The defaults are built from the record after all fields have been stored, so they hold the
    // values the curve has just been given.
    writeDefaultsIfPressed(group,
        {{QStringLiteral("Mid_Size"), int(record.midSize)},
            {QStringLiteral("Start_Size"), int(record.startSize)},
            {QStringLiteral("Stop_Size"), int(record.stopSize)},
            {QStringLiteral("Mid_Pos"), record.midPos},
            {QStringLiteral("Mid"), int(record.midArrow)},
            {QStringLiteral("Start"), int(record.startArrow)},
            {QStringLiteral("Stop"), int(record.stopArrow)},
            {QStringLiteral("LineType"), int(record.lineType)},
            {QStringLiteral("Closed"), record.closed}});
}

void ZrSmoothLineProperties::loadFigure(ZrFigSmoothLine *curve)
{
    if (curve && curve->curveData())
        load(*curve->curveData());
}

void ZrSmoothLineProperties::applyToFigure(ZrFigSmoothLine *curve)
{
    if (curve && curve->curveData())
        apply(*curve->curveData(), QStringLiteral("Smoothline"));
}

void ZrSmoothLineProperties::loadBezier(ZrFigBezier *curve)
{
    // These changes come before the null test and nothing here reverses them, so a dialog that has
    // loaded a Bezier curve should not be reused for a smooth one. The hidden check box still
    // takes part in load() and apply(), which carries the curve's `closed` flag through unchanged.
    controlPointButton->hide();
    closeCurve->hide();
    setWindowTitle(tr("Bezier Curve Properties"));
    if (curve && curve->curveData())
        load(*curve->curveData());
}

void ZrSmoothLineProperties::applyToBezier(ZrFigBezier *curve)
{
    if (curve && curve->curveData())
        apply(*curve->curveData(), QStringLiteral("Bezier"));
}

void ZrSmoothLineProperties::controlPoint()
{
    // Index 0 is a real point, so the test is against -1 and not against 0.
    if (hitIndex > -1)
        emit deletePoint();
    else
        emit addPoint();
    // The signal goes out before the dialog closes, so directly connected slots run while it is
    // still open and hitIndex can still be read.
    accept();
}
