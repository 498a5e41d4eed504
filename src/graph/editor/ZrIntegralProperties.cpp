/*
 * Lets the user edit one integral of a graph, the one selected when the dialog is constructed. The
 * constructor builds the widgets, fills the function lists, loads the integral and only then
 * connects the signals. From there on the widgets hold the pending values: the preview is painted
 * from them, and the integral changes only when accept copies them back, so a rejected dialog
 * leaves it as it was. Storing the look as default is separate and takes effect at once. The
 * dialog changes an integral's inputs and starts no recalculation itself.
 */
#include "ZrIntegralProperties.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrDialogPreview.h"
#include "ZrGraphWidget.h"
#include "ZrIntegralFunction.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOverlayDialogParts.h"
#include "ZrShadeStyleCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// The slider clamps to this range, so an integral with alpha 0 is shown at 10 and stored with 10
// on accept.
constexpr int lowestOpacity = 10;
constexpr int highestOpacity = 255;
/// The rows of the axes before the functions of "secondFunction".
constexpr int axisRows = 2;

QLabel *centredLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QRadioButton *radio(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

/// The pen and shading the form shows, onto a pen and a brush; a combo
/// without a current item leaves its field.
void readLook(const ZrIntegralProperties &form, ZrPen &pen, QBrush &brush)
{
    // The colour button's own alpha is overwritten; opacity comes from the slider alone.
    QColor shade = form.ShadeColor->color;
    shade.setAlpha(form.ShadeOpacity->value());
    brush.setColor(shade);
    if (form.ShadeStyle->currentIndex() >= 0)
        brush.setStyle(Qt::BrushStyle(form.ShadeStyle->currentData().toInt()));
    const ZrPenRow penRow = {form.penStyle, form.penWidth, form.penColor};
    penRow.store(pen, ZrPenRow::WidthAsTyped);
}
} // namespace

// The index is taken once, so a later change of the graph's selection does not move the dialog to
// another integral.
ZrIntegralProperties::ZrIntegralProperties(ZrGraphWidget *graph, QWidget *parent)
    : QDialog(parent), graph(graph), integralIndex(graph ? graph->selectedIntegral : -1)
{
    buildForm();
    // Has to precede updateWidgets: a new QSlider ends at 99 and would cut an alpha of 150 down to
    // that.
    ShadeOpacity->setRange(lowestOpacity, highestOpacity);
    if (graph)
        fillFunctionLists();
    updateWidgets();
    // Set by hand because the signals are not connected yet, and the rows chosen by updateWidgets
    // have triggered nothing.
    swapFunctions->setEnabled(secondFunction->currentIndex() >= axisRows);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrIntegralProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZrIntegralProperties::reject);
    const auto repaintPreview = [this] {
        swapFunctions->setEnabled(secondFunction->currentIndex() >= axisRows);
        QWidget::update();
    };
    connect(lowBound, &QLineEdit::textChanged, this, repaintPreview);
    connect(highBound, &QLineEdit::textChanged, this, repaintPreview);
    connect(firstFunction, &QComboBox::currentIndexChanged, this, repaintPreview);
    connect(secondFunction, &QComboBox::currentIndexChanged, this, repaintPreview);
    connect(swapBounds, &QPushButton::clicked, this, &ZrIntegralProperties::exchangeBounds);
    connect(swapFunctions, &QPushButton::clicked, this, &ZrIntegralProperties::exchangeFunctions);
    connect(setAsDefault, &QPushButton::clicked, this, &ZrIntegralProperties::storeAsDefault);
}

// Creates the widgets the other methods use without null checks, so it has to run first in the
// constructor. Each has the dialog or one of its group boxes as parent, and Qt deletes them with
// it.
void ZrIntegralProperties::buildForm()
{
    setObjectName(QStringLiteral("ZrIntegralProperties"));
    resize(363, 403);
    setModal(true);
    setSizeGripEnabled(false);
    setWindowTitle(tr("Integral Properties"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);
    label = new QLabel(tr("Calculate the integral between"), this);
    label->setObjectName(QStringLiteral("label"));
    outer->addWidget(label);

    auto *bounds = new QGridLayout;
    bounds->setSpacing(2);
    firstFunction = new QComboBox(this);
    firstFunction->setObjectName(QStringLiteral("firstFunction"));
    lowBound = new QLineEdit(this);
    lowBound->setObjectName(QStringLiteral("lowBound"));
    label_2 = centredLabel(tr("and"), "label_2", this);
    label_3 = centredLabel(tr("from"), "label_3", this);
    label_4 = centredLabel(tr("to"), "label_4", this);
    secondFunction = new QComboBox(this);
    secondFunction->setObjectName(QStringLiteral("secondFunction"));
    highBound = new QLineEdit(this);
    highBound->setObjectName(QStringLiteral("highBound"));
    swapFunctions = new QPushButton(tr("Swap"), this);
    swapFunctions->setObjectName(QStringLiteral("swapFunctions"));
    swapBounds = new QPushButton(tr("Swap"), this);
    swapBounds->setObjectName(QStringLiteral("swapBounds"));
    bounds->addWidget(firstFunction, 0, 0);
    bounds->addWidget(label_2, 0, 1);
    bounds->addWidget(secondFunction, 0, 2);
    bounds->addWidget(swapFunctions, 0, 3);
    bounds->addWidget(label_3, 1, 0);
    bounds->addWidget(label_4, 1, 2);
    bounds->addWidget(lowBound, 2, 0);
    bounds->addWidget(highBound, 2, 2);
    bounds->addWidget(swapBounds, 2, 3);
    outer->addLayout(bounds);

    // Stays empty and only reserves room: the dialog paints the preview inside its geometry. As a
    // child is drawn over its parent, giving the frame an opaque background would hide the
    // preview.
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMinimumHeight(100);
    outer->addWidget(frame);

    showArea = new QCheckBox(tr("Show Area if Different"), this);
    showArea->setObjectName(QStringLiteral("showArea"));
    showArea->setLayoutDirection(Qt::RightToLeft);
    outer->addWidget(showArea);

    groupBox = new QGroupBox(tr("Style"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *styles = new QGridLayout(groupBox);
    styles->setSpacing(2);
    // The eight style buttons share groupBox as parent, which is what makes them exclude one
    // another.
    styleIntegral = radio(tr("Integral"), "styleIntegral", groupBox);
    styleMinimum = radio(tr("Minimum"), "styleMinimum", groupBox);
    styleLeft = radio(tr("Left"), "styleLeft", groupBox);
    styleTrapezium = radio(tr("Trapezium"), "styleTrapezium", groupBox);
    styleMaximum = radio(tr("Maximum"), "styleMaximum", groupBox);
    styleRight = radio(tr("Right"), "styleRight", groupBox);
    styleSimpsonsRule = radio(tr("Simpson's Rule"), "styleSimpsonsRule", groupBox);
    styleMidpoint = radio(tr("Midpoint"), "styleMidpoint", groupBox);
    styles->addWidget(styleIntegral, 0, 0);
    styles->addWidget(styleMinimum, 0, 1);
    styles->addWidget(styleLeft, 0, 2);
    styles->addWidget(styleTrapezium, 1, 0);
    styles->addWidget(styleMaximum, 1, 1);
    styles->addWidget(styleRight, 1, 2);
    styles->addWidget(styleSimpsonsRule, 2, 0);
    styles->addWidget(styleMidpoint, 2, 1);
    label_5 = new QLabel(tr("Divisions"), groupBox);
    label_5->setObjectName(QStringLiteral("label_5"));
    divisions = new QLineEdit(groupBox);
    divisions->setObjectName(QStringLiteral("divisions"));
    styles->addWidget(label_5, 3, 0);
    styles->addWidget(divisions, 3, 1, 1, 2);
    outer->addWidget(groupBox);

    auto *bottom = new QHBoxLayout;
    auto *looks = new QVBoxLayout;
    groupBox_3 = new QGroupBox(tr("Shading"), this);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    auto *shading = new QHBoxLayout(groupBox_3);
    shading->setContentsMargins(4, 4, 4, 4);
    ShadeStyle = new ZrShadeStyleCombo(groupBox_3);
    ShadeStyle->setObjectName(QStringLiteral("ShadeStyle"));
    ShadeColor = new ZrColorButton(groupBox_3);
    ShadeColor->setObjectName(QStringLiteral("ShadeColor"));
    ShadeColor->setText(QString());
    label_9 = new QLabel(tr("Opacity"), groupBox_3);
    label_9->setObjectName(QStringLiteral("label_9"));
    ShadeOpacity = new QSlider(Qt::Horizontal, groupBox_3);
    ShadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    shading->addWidget(ShadeStyle);
    shading->addWidget(ShadeColor);
    shading->addWidget(label_9);
    shading->addWidget(ShadeOpacity);
    looks->addWidget(groupBox_3);
    groupBox_2 = ZrOverlayDialogParts::penGroup(this, penStyle, penWidth, penColor);
    looks->addWidget(groupBox_2);
    bottom->addLayout(looks);
    bottom->addLayout(ZrOverlayDialogParts::defaultAndOkColumn(this, setAsDefault, buttonBox));
    outer->addLayout(bottom);
}

void ZrIntegralProperties::fillFunctionLists()
{
    // The axis rows' data must be negative, because updateOptions takes any value from 0 up as a
    // function index.
    secondFunction->addItem(tr("x Axis"), xAxisRow);
    secondFunction->addItem(tr("y Axis"), yAxisRow);
    // Functions are skipped, so a row is not a function index; the index travels as item data. If
    // only functions 0 and 3 qualify, they take rows 0 and 1 of the first list and rows 2 and 3 of
    // the second. Both lists must receive the same functions in the same order, or
    // exchangeFunctions would pick the wrong ones.
    for (size_t j = 0; j < graph->functions.size(); ++j) {
        const ZrFunction5 &function = graph->functions[j];
        if (!ZrOverlayDialogParts::listsFunction(function)
            || !ZrIntegralFunction::carriesIntegral(function))
            continue;
        firstFunction->addItem(function.options.text, int(j));
        secondFunction->addItem(function.options.text, int(j));
    }
}

// Looks the integral up at each call instead of keeping a pointer. The result is null without a
// graph, without a selection, or when the list has become shorter than the index, so callers have
// to test it.
ZrIntegralFunction *ZrIntegralProperties::integral() const
{
    if (!graph || integralIndex < 0 || integralIndex >= graph->integrals.count())
        return nullptr;
    return graph->integrals.item(integralIndex);
}

QRadioButton *ZrIntegralProperties::styleButton(int renderType) const
{
    switch (renderType) {
    case IntegralExact:
        return styleIntegral;
    case IntegralTrapezium:
        return styleTrapezium;
    case IntegralSimpson:
        return styleSimpsonsRule;
    case IntegralMinimum:
        return styleMinimum;
    case IntegralMaximum:
        return styleMaximum;
    case IntegralMidpoint:
        return styleMidpoint;
    case IntegralLeft:
        return styleLeft;
    case IntegralRight:
        return styleRight;
    // The loops over the render types use the result unchecked, so a type added inside their range
    // needs a case here.
    default:
        return nullptr;
    }
}

// The result is -1 when no button is checked, as after loading an integral whose type lies outside
// the enum. Both storing methods then leave the type they hold.
int ZrIntegralProperties::checkedRenderType() const
{
    for (int type = IntegralExact; type <= IntegralRight; ++type)
        if (styleButton(type)->isChecked())
            return type;
    return -1;
}

void ZrIntegralProperties::updateWidgets()
{
    if (!graph)
        return;
    if (const ZrIntegralFunction *edited = integral()) {
        showIntegral(*edited);
        return;
    }
    // With a graph but no integral to edit, the form shows the initial values, such as bounds -1
    // and 1 with 10 divisions. accept then stores nothing, while storeAsDefault still works.
    ZrIntegralFunction fresh;
    showIntegral(fresh);
}

void ZrIntegralProperties::showIntegral(const ZrIntegralFunction &shown)
{
    lowBound->setText(shown.lowerText);
    highBound->setText(shown.upperText);
    const ZrPenRow penRow = {penStyle, penWidth, penColor};
    penRow.load(shown.pen);
    // A function missing from the list gives row -1 and an empty combo; updateOptions then keeps
    // the stored index.
    firstFunction->setCurrentIndex(firstFunction->findData(shown.functionIndex));
    // A second function wins over yAxisMode. Any negative index, be it the initial -2 or the -1
    // stored by updateOptions, means one of the axes.
    const int second = shown.secondFunctionIndex >= 0 ? shown.secondFunctionIndex
        : shown.yAxisMode                             ? yAxisRow
                                                      : xAxisRow;
    secondFunction->setCurrentIndex(secondFunction->findData(second));
    showArea->setChecked(shown.showAreaIfDifferent);
    ShadeStyle->setCurrentIndex(ShadeStyle->findData(int(shown.brush.style())));
    ShadeColor->setColor(shown.brush.color());
    ShadeOpacity->setValue(shown.brush.color().alpha());
    // Unchecking needs the group's exclusivity off for a moment.
    for (int type = IntegralExact; type <= IntegralRight; ++type) {
        QRadioButton *button = styleButton(type);
        button->setAutoExclusive(false);
        button->setChecked(type == shown.renderType);
        button->setAutoExclusive(true);
    }
    divisions->setText(shown.divisionsText);
}

// Writes only the inputs. Polygons, values and bound functions still belong to the old settings
// until the integral is recalculated.
void ZrIntegralProperties::updateOptions()
{
    ZrIntegralFunction *edited = integral();
    if (!edited)
        return;
    readLook(*this, edited->pen, edited->brush);
    edited->lowerText = lowBound->text();
    edited->upperText = highBound->text();
    edited->showAreaIfDifferent = showArea->isChecked();
    if (firstFunction->currentIndex() >= 0)
        edited->functionIndex = firstFunction->currentData().toInt();
    if (secondFunction->currentIndex() >= 0) {
        // The three fields are set together so that they cannot contradict one another. The y axis
        // gives yAxisMode true, index -1 and twoFunctions false; function 3 gives false, 3 and
        // true.
        const int second = secondFunction->currentData().toInt();
        edited->yAxisMode = second == yAxisRow;
        edited->secondFunctionIndex = second >= 0 ? second : -1;
        edited->twoFunctions = edited->secondFunctionIndex >= 0;
    }
    const int type = checkedRenderType();
    if (type >= 0)
        edited->renderType = type;
    // Taken as typed, since the text may hold slider constants; it is read as a number only when
    // the integral is computed.
    edited->divisionsText = divisions->text();
}

void ZrIntegralProperties::accept()
{
    // Must come before the base call, which closes the dialog, so that code waiting for the result
    // finds the integral updated.
    updateOptions();
    QDialog::accept();
}

// Covers the look, the render type, the divisions and the area switch, but not bounds or
// functions. The defaults stay changed even if the dialog is then cancelled, and the edited
// integral is not touched.
void ZrIntegralProperties::storeAsDefault()
{
    if (!graph)
        return;
    ZrOptionIntegral &defaults = graph->options.integral;
    readLook(*this, defaults.pen, defaults.brush);
    const int type = checkedRenderType();
    if (type >= 0)
        defaults.renderType = type;
    defaults.divisions = divisions->text();
    defaults.showArea = showArea->isChecked();
    defaults.writeSettings(QStringLiteral("ZrG-Integral"));
    // The dialog stays open and looks the same, so the sound is the only sign that the defaults
    // were stored.
    ZrInteraction::instance().beep();
}

void ZrIntegralProperties::exchangeBounds()
{
    // Kept in a local because the next line overwrites the field.
    const QString low = lowBound->text();
    lowBound->setText(highBound->text());
    highBound->setText(low);
    QWidget::update();
}

void ZrIntegralProperties::exchangeFunctions()
{
    // Both rows are read before either is set. First row 0 and second row 3 become first row 1 and
    // second row 2, which are the same two functions exchanged.
    const int first = firstFunction->currentIndex();
    const int second = secondFunction->currentIndex();
    // An axis has no row in the first list, so there is nothing to exchange it with.
    if (second < axisRows)
        return;
    firstFunction->setCurrentIndex(second - axisRows);
    secondFunction->setCurrentIndex(first + axisRows);
    QWidget::update();
}

QString ZrIntegralProperties::previewText(
    const QString &first, const QString &second, const QString &low, const QString &high)
{
    const QString xAxis = tr("x Axis");
    const QString yAxis = tr("y Axis");
    QString text = QStringLiteral("int(") + low + QLatin1Char(',') + high + QStringLiteral(") ")
        + ZrDialogPreview::functionBody(first);
    // The axes are recognised by their translated names, so these must be the same strings that
    // fillFunctionLists adds. The x axis adds nothing to the formula, the y axis a note after the
    // "dx", and a function its body in brackets.
    if (second != xAxis && second != yAxis)
        text += QStringLiteral("- [") + ZrDialogPreview::functionBody(second) + QLatin1Char(']');
    text += QStringLiteral("   dx");
    if (second == yAxis)
        text += QStringLiteral("  (") + yAxis + QLatin1Char(')');
    return text;
}

QString ZrIntegralProperties::currentPreviewText() const
{
    return previewText(firstFunction->currentText(), secondFunction->currentText(),
        lowBound->text(), highBound->text());
}

double ZrIntegralProperties::previewPointSize(QPainter *painter, const QRect &box) const
{
    // Without an integral no size is measured, matching paintEvent, which then draws no preview.
    if (!integral())
        return 0.0;
    return ZrDialogPreview::pointSize(painter, currentPreviewText(), box, true);
}

void ZrIntegralProperties::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the preview lies on top of the dialog's background.
    QDialog::paintEvent(event);
    if (integral()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is a direct child of the dialog, so its geometry is already in the coordinates
        // of this painter.
        const QRect box = frame->geometry();
        // The function as the graph reads it: x^-1 the power integrated.
        ZrDialogPreview::paint(
            &painter, currentPreviewText(), previewPointSize(&painter, box), box, true);
    }
}
