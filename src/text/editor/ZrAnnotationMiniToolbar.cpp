/*
 * Builds a row of controls for one annotation's options and copies values both ways between the
 * two. setAnnotation binds an annotation and fills the controls; a change by the user runs
 * updateFigure, which writes the controls back through applyControls and emits needUpdate. The
 * updating flag keeps the two directions apart, because filling the controls raises the same
 * signals as a user's change. The writing slots return early when no annotation is bound, so the
 * controls can stay in place after an unbind.
 */
#include "ZrAnnotationMiniToolbar.h"

#include "ZrAnchorStyleCombo.h"
#include "ZrAnnotation.h"
#include "ZrColorButton.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPenControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>

namespace {

// Alpha limits of the fill slider. A slider clamps what it is given, so a stored alpha of 0 is
// shown as 10, and the toolbar writes no alpha below 10.
constexpr int smallestOpacity = 10;
constexpr int largestOpacity = 255;
const QString defaultsGroup = QStringLiteral("Annotation");

} // namespace

void Ui::ZrAnnotationMiniToolbar::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("ZrAnnotationMiniToolbar"));
    form->setWindowTitle(QStringLiteral("ZrAnnotationMiniToolbar"));
    auto *row = new QHBoxLayout(form);
    // The pen controls get their values inside this call: nothing else in setupUi assigns
    // penStyle, penWidth and penColor, yet the constructor uses them straight afterwards.
    anchorlineBox = ZrPenControls::group(
        form, "anchorlineBox", QObject::tr("Anchor Line"), penStyle, penWidth, penColor, "");
    row->addWidget(anchorlineBox);
    groupBox_10 = new QGroupBox(QObject::tr("Anchor Style"), form);
    groupBox_10->setObjectName(QStringLiteral("groupBox_10"));
    anchorStyle = new ZrAnchorStyleCombo(groupBox_10);
    anchorStyle->setObjectName(QStringLiteral("anchorStyle"));
    (new QHBoxLayout(groupBox_10))->addWidget(anchorStyle);
    row->addWidget(groupBox_10);
    groupBox_11 = ZrPenControls::group(form, "groupBox_11", QObject::tr("Rectangle Line"),
        penStyle_2, penWidth_2, penColor_2, "_2");
    row->addWidget(groupBox_11);
    groupBox_12 = new QGroupBox(QObject::tr("Background"), form);
    groupBox_12->setObjectName(QStringLiteral("groupBox_12"));
    ShadeColor = new ZrColorButton(groupBox_12);
    ShadeColor->setObjectName(QStringLiteral("ShadeColor"));
    ShadeOpacity = new QSlider(Qt::Horizontal, groupBox_12);
    ShadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    auto *shade = new QHBoxLayout(groupBox_12);
    shade->addWidget(ShadeColor);
    shade->addWidget(ShadeOpacity);
    row->addWidget(groupBox_12);
    // Created without a parent; addLayout at the end hands it to the row, which then owns it.
    auto *column = new QVBoxLayout;
    moveWithPoint = new QCheckBox(QObject::tr("Move With Point "), form);
    moveWithPoint->setObjectName(QStringLiteral("moveWithPoint"));
    availableParameters = new QPushButton(QObject::tr("Parameters"), form);
    availableParameters->setObjectName(QStringLiteral("availableParameters"));
    setAsDefault = new QPushButton(QObject::tr("Set As Default"), form);
    setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    column->addWidget(moveWithPoint);
    column->addWidget(availableParameters);
    column->addWidget(setAsDefault);
    row->addLayout(column);
}

ZrAnnotationMiniToolbar::ZrAnnotationMiniToolbar(QWidget *parent)
    : QWidget(parent), ui(new Ui::ZrAnnotationMiniToolbar)
{
    // Has to come first: the members of the Ui struct have no initial values and point to widgets
    // only after setupUi.
    ui->setupUi(this);
    ui->ShadeOpacity->setRange(smallestOpacity, largestOpacity);
    // Just the rectangle line gets this item, not the anchor line. It is added before the signals
    // are connected, so a change of the combo's current index caused by it does not reach
    // updateFigure.
    ui->penWidth_2->addZeroWidthItem();
    using Self = ZrAnnotationMiniToolbar;
    // The list type is spelled out because the pointers have different classes, from which a plain
    // braced list could not deduce one. currentIndexChanged also fires when code sets the index,
    // which is why setAnnotation needs the updating flag.
    for (QComboBox *combo : std::initializer_list<QComboBox *> {
             ui->penStyle, ui->penStyle_2, ui->anchorStyle, ui->penWidth, ui->penWidth_2})
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &Self::updateFigure);
    for (ZrColorButton *button : {ui->penColor, ui->penColor_2, ui->ShadeColor})
        connect(button, &ZrColorButton::colorChange, this, &Self::updateFigure);
    // Fires at the end of a drag, so the figure is updated once and not for each step on the way.
    // Like clicked below, it is not raised when code sets the value.
    connect(ui->ShadeOpacity, &QSlider::sliderReleased, this, &Self::updateFigure);
    connect(ui->moveWithPoint, &QCheckBox::clicked, this, &Self::updateFigure);
    connect(ui->setAsDefault, &QPushButton::pressed, this, &Self::setAsDefault);
    connect(ui->availableParameters, &QPushButton::pressed, this, &Self::parameters);
}

ZrAnnotationMiniToolbar::~ZrAnnotationMiniToolbar() = default;

void ZrAnnotationMiniToolbar::setAnnotation(ZrAnnotation *bound, const QObject *owner)
{
    annotation.bind(owner, bound);
    if (!annotation)
        return;
    // The setters below emit their signals at once. Without the flag, the first one would run
    // applyControls while the other controls still show the previous annotation, and would
    // overwrite the options being read here through a reference.
    updating = true;
    const ZrOptionsAnnotation &options = annotation->options;
    // Without an anchor its style and pen controls are disabled, the style combo included, so this
    // panel cannot give such an annotation an anchor.
    const bool anchored = options.anchorType != ZrOptionsAnnotation::NoAnchor;
    for (QWidget *widget : std::initializer_list<QWidget *> {
             ui->anchorStyle, ui->penStyle, ui->penWidth, ui->penColor})
        widget->setEnabled(anchored);
    // findData returns -1 for a type without an item, which leaves the combo with no selection;
    // applyControls tests for that index.
    ui->anchorStyle->setCurrentIndex(ui->anchorStyle->findData(options.anchorType));
    ZrPenControls::show(options.anchorPen, ui->penStyle, ui->penWidth, ui->penColor);
    ZrPenControls::show(options.rectPen, ui->penStyle_2, ui->penWidth_2, ui->penColor_2);
    ui->ShadeColor->setColor(options.rectBrush.color());
    ui->ShadeOpacity->setValue(options.rectBrush.color().alpha());
    ui->moveWithPoint->setChecked(options.moveWithPoint);
    updating = false;
}

// Writes all the controls, not just the one that changed. The caller must have checked that an
// annotation is bound.
void ZrAnnotationMiniToolbar::applyControls()
{
    ZrOptionsAnnotation &options = annotation->options;
    options.moveWithPoint = ui->moveWithPoint->isChecked();
    options.anchorPen
        = ZrPenControls::read(options.anchorPen, ui->penStyle, ui->penWidth, ui->penColor);
    // Anchor type 8 (no anchor) has no item: the field stays.
    if (ui->anchorStyle->currentIndex() >= 0)
        options.anchorType = ui->anchorStyle->currentData().toInt();
    options.rectPen
        = ZrPenControls::read(options.rectPen, ui->penStyle_2, ui->penWidth_2, ui->penColor_2);
    // The alpha comes from the slider and replaces whatever alpha the button's colour has: with
    // the slider at 128, the fill is stored with alpha 128. A brush made from a colour alone has
    // the solid pattern.
    QColor fill = ui->ShadeColor->color;
    fill.setAlpha(ui->ShadeOpacity->value());
    options.rectBrush = QBrush(fill);
}

void ZrAnnotationMiniToolbar::updateFigure()
{
    if (updating || !annotation)
        return;
    // The options are written before the signal, so a receiver that redraws already finds the new
    // values.
    applyControls();
    emit needUpdate();
}

void ZrAnnotationMiniToolbar::setAsDefault()
{
    if (!annotation)
        return;
    // Makes the saved defaults equal to what the controls show, even for a value that has not been
    // written to the annotation yet.
    applyControls();
    annotation->options.saveSettings(defaultsGroup);
    ZrInteraction::instance().beep();
}

void ZrAnnotationMiniToolbar::parameters()
{
    QString text;
    // With no annotation bound the text stays empty and the box is still shown. Parameters without
    // a name are left out, since the value is looked up by name.
    if (annotation) {
        for (int i = 0; i < annotation->parameters.size(); ++i) {
            const QString name = annotation->parameterName(i);
            if (!name.isEmpty())
                text += name + QStringLiteral("   =   ") + annotation->parameterValue(name)
                    + QStringLiteral("\r\n");
        }
    }
    ZrInteraction::information(nullptr, tr("Available Parameters"), text);
}
