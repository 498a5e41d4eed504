/*
 * Extends the shared function editor with derivative curves, asymptotes, domain marks and point
 * plotting. Most edits pass through update, which writes the widgets into the graph and then
 * reloads the widgets from it; the line style, width and colour widgets store straight into the
 * selected function. Load and store are mirror images: a new option needs an entry in both
 * updateWidgetsFromSelected and storeFurther. The same store code also fills a default slot, from
 * which later lines take their first look.
 */
#include "ZrGFunctionsPage.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrGraphWidget.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The values follow the field order of Rules. Empty lines do make functions here, so line numbers
// and function indices agree; the editor is rewritten only for a changed text; solid shading is
// enabled only with the feasible region; default shading needs no existing function.
constexpr ZrGFunctionEntryPage::Rules functionsPageRules = {false, false, true, false};

// With textFirst the right-to-left direction puts the box to the right of its text.
QCheckBox *makeCheckBox(const QString &text, const char *name, bool textFirst, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    if (textFirst)
        box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

// Bundles three existing widgets for the moment of a load or store, so both derivative pens share
// the code of ZrPenRow.
ZrPenRow penRow(ZrLineStyleCombo *style, ZrLineWidthCombo *width, ZrColorButton *color)
{
    ZrPenRow row;
    row.style = style;
    row.width = width;
    row.color = color;
    return row;
}
} // namespace

// Builds, fills and only then connects, so that loading the widgets stores nothing. Without a
// graph the form still gets a plain look from sourceOptions, while the text, angle and shading
// stay unloaded.
ZrGFunctionsPage::ZrGFunctionsPage(ZrGraphWidget *graph, QWidget *parent)
    : ZrGFunctionEntryPage(graph, functionsPageRules, parent)
{
    buildForm();
    // A provisional value, as the layout has not settled yet; paintPreview sets it again at each
    // paint.
    previewRect = equationwidget->geometry();
    if (graph) {
        fillFunctionText();
        loadAngleSystem();
    }
    updateWidgetsFromSelected(selectedFunction);
    updateWidgetsFromShading();

    connectSharedWidgets();
    // The base slot forwards to the virtual overload without arguments, so a change to a
    // derivative pen ends in this page's override and stores all look widgets.
    const auto storeIndexed = qOverload<int>(&ZrGFunctionEntryPage::updateSelectedFromWidgets);
    for (QComboBox *combo :
        {static_cast<QComboBox *>(LineStyle_1), static_cast<QComboBox *>(LineWidth_1),
            static_cast<QComboBox *>(LineStyle_2), static_cast<QComboBox *>(LineWidth_2)})
        connect(combo, &QComboBox::currentIndexChanged, this, storeIndexed);
    for (ZrColorButton *button : {FunctionColor_1, FunctionColor_2})
        connect(button, &ZrColorButton::colorChange, this,
            qOverload<>(&ZrGFunctionEntryPage::updateSelectedFromWidgets));
    // Connected to clicked, which setChecked does not emit, so reloading the boxes inside update
    // does not call update again.
    for (QCheckBox *box : {showFunction, show1stDerivative, show2ndDerivative,
             showVerticalAsymptotes, showOtherAsymptotes, showOutOfRangeArrows, showLowDomainMark,
             showHighDomainMark, showPointLines, plotAsPoints})
        connect(box, &QCheckBox::clicked, this, &ZrGFunctionsPage::update);
    // The textChanged signal also fires when code sets the text, which is why
    // updateWidgetsFromSelected blocks this field while loading.
    connect(lineEdit, &QLineEdit::textChanged, this, &ZrGFunctionsPage::update);
}

// Creates and places the widgets but loads no values and connects nothing.
void ZrGFunctionsPage::buildForm()
{
    setObjectName(QStringLiteral("ZrGFunctionsPage"));
    setWindowTitle(QStringLiteral("ZrGFunctionsPage"));
    resize(392, 512);
    // Must come first, because the widgets below take FunctionGroup as their parent and it is
    // created in this call.
    QGridLayout *styleGrid = buildSharedWidgets();

    showVerticalAsymptotes = makeCheckBox(
        tr("Show Vertical Asymptotes"), "showVerticalAsymptotes", true, FunctionGroup);
    showOtherAsymptotes
        = makeCheckBox(tr("Show Other Asymptotes"), "showOtherAsymptotes", true, FunctionGroup);
    showOutOfRangeArrows
        = makeCheckBox(tr("Show Out of Range Arrows"), "showOutOfRangeArrows", true, FunctionGroup);
    showLowDomainMark
        = makeCheckBox(tr("Show Low Domain Mark"), "showLowDomainMark", true, FunctionGroup);
    showHighDomainMark
        = makeCheckBox(tr("Show High Domain Mark"), "showHighDomainMark", true, FunctionGroup);
    showFunction = makeCheckBox(tr("Show Function"), "showFunction", false, FunctionGroup);
    showPointLines = makeCheckBox(tr("Show Point Lines"), "showPointLines", false, FunctionGroup);
    show1stDerivative
        = makeCheckBox(tr("Show 1st Derivative"), "show1stDerivative", false, FunctionGroup);
    show2ndDerivative
        = makeCheckBox(tr("Show 2nd Derivative"), "show2ndDerivative", false, FunctionGroup);
    plotAsPoints = makeCheckBox(tr("Plot as Points"), "plotAsPoints", true, FunctionGroup);
    label = new QLabel(QStringLiteral(u"\u0394"), FunctionGroup);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(QFont(QStringLiteral("Times New Roman"), 13));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit = new QLineEdit(FunctionGroup);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setMaximumWidth(35);

    // The two rows only carry the new widgets out of build. Their pointers move to members below,
    // and penRow bundles them again when needed.
    ZrPenRow first;
    first.build(FunctionGroup, QStringLiteral("LineStyle_1"), QStringLiteral("LineWidth_1"),
        QStringLiteral("FunctionColor_1"));
    ZrPenRow second;
    second.build(FunctionGroup, QStringLiteral("LineStyle_2"), QStringLiteral("LineWidth_2"),
        QStringLiteral("FunctionColor_2"));
    LineStyle_1 = first.style;
    LineWidth_1 = first.width;
    FunctionColor_1 = first.color;
    LineStyle_2 = second.style;
    LineWidth_2 = second.width;
    FunctionColor_2 = second.color;
    LineStyle_1->setMinimumWidth(50);
    FunctionColor->setMinimumWidth(35);

    // FunctionGroup gets its layout here, as the shared code leaves it without one.
    auto *groupRows = new QVBoxLayout(FunctionGroup);
    groupRows->setSpacing(4);
    groupRows->setContentsMargins(4, 4, 4, 4);
    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(4);
    // Places the grid that buildSharedWidgets returned unplaced; the colour button belonging to it
    // goes beside it.
    firstRow->addLayout(styleGrid);
    firstRow->addWidget(FunctionColor);
    auto *markColumn = new QVBoxLayout;
    markColumn->setSpacing(2);
    for (QCheckBox *box : {showVerticalAsymptotes, showOtherAsymptotes, showOutOfRangeArrows,
             showLowDomainMark, showHighDomainMark})
        markColumn->addWidget(box);
    firstRow->addLayout(markColumn);
    groupRows->addLayout(firstRow);

    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(4);
    auto *showColumn = new QVBoxLayout;
    showColumn->setSpacing(2);
    for (QCheckBox *box : {showFunction, showPointLines, show1stDerivative, show2ndDerivative})
        showColumn->addWidget(box);
    secondRow->addLayout(showColumn);
    auto *pointsColumn = new QVBoxLayout;
    pointsColumn->setSpacing(2);
    auto *stepRow = new QHBoxLayout;
    stepRow->setSpacing(2);
    stepRow->addWidget(plotAsPoints);
    stepRow->addWidget(label);
    stepRow->addWidget(lineEdit);
    pointsColumn->addLayout(stepRow);
    auto *penGrid = new QGridLayout;
    penGrid->setSpacing(2);
    penGrid->addWidget(LineStyle_1, 0, 0);
    penGrid->addWidget(LineWidth_1, 0, 1);
    penGrid->addWidget(FunctionColor_1, 0, 2);
    penGrid->addWidget(LineStyle_2, 1, 0);
    penGrid->addWidget(LineWidth_2, 1, 1);
    penGrid->addWidget(FunctionColor_2, 1, 2);
    pointsColumn->addLayout(penGrid);
    secondRow->addLayout(pointsColumn);
    groupRows->addLayout(secondRow);

    auto *page = new QVBoxLayout(this);
    page->setSpacing(4);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(functionEntry);
    // Stays empty and only reserves the space in which the page paints the preview.
    page->addWidget(equationwidget);
    page->addWidget(FunctionGroup);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setSpacing(4);
    bottomRow->addWidget(groupBox);
    bottomRow->addWidget(groupBox_2);
    page->addLayout(bottomRow);
}

// The order matters: loading first would overwrite the user's change with the graph's old values
// before it was stored. This is not a repaint request; that takes the qualified QWidget::update.
void ZrGFunctionsPage::update()
{
    updateGraph();
    updateWidgets();
}

// The text goes first because rewriting the editor can move the cursor and with it
// selectedFunction, which the two calls at the end use to choose what they load.
void ZrGFunctionsPage::updateWidgets()
{
    if (graph) {
        fillFunctionText();
        loadAngleSystem();
    }
    updateWidgetsFromSelected(selectedFunction);
    updateWidgetsFromShading();
}

// The look is stored before the text is applied. applyFunctionText copies options by index from
// the present functions, so what was just stored is carried into the rebuilt list.
void ZrGFunctionsPage::updateGraph()
{
    updateSelectedFromWidgets();
    updateShadingFromWidgets();
    if (graph) {
        applyFunctionText();
        storeAngleSystem();
    }
}

// Loads the shared widgets through the base class, then this page's own. For a line past the
// functions it shows the default slot's values.
void ZrGFunctionsPage::updateWidgetsFromSelected(int n)
{
    ZrGFunctionEntryPage::updateWidgetsFromSelected(n);
    const ZrOptionFunction4 &source = sourceOptions(n);
    // The base call's blockers have ended by now. A signal from these widgets would store the look
    // while the flags below still show the previous function, and so overwrite the new one's.
    const QSignalBlocker blockStep(lineEdit), blockStyle1(LineStyle_1), blockWidth1(LineWidth_1),
        blockStyle2(LineStyle_2), blockWidth2(LineWidth_2);
    // Some boxes and fields differ in name: showOtherAsymptotes belongs to
    // showHorizontalAsymptotes and showPointLines to showGuideLines. storeFurther has to keep the
    // same pairs.
    const std::pair<QCheckBox *, bool> flags[]
        = {{showFunction, source.visible}, {show1stDerivative, source.showFirstDerivative},
            {show2ndDerivative, source.showSecondDerivative},
            {showVerticalAsymptotes, source.showVerticalAsymptotes},
            {showOtherAsymptotes, source.showHorizontalAsymptotes},
            {showOutOfRangeArrows, source.showArrows}, {showLowDomainMark, source.showLowEnd},
            {showHighDomainMark, source.showHighEnd}, {showPointLines, source.showGuideLines},
            {plotAsPoints, source.plotAsPoints}};
    for (const auto &[box, value] : flags)
        box->setChecked(value);
    // An equal text is not set again: the user typing in the field keeps
    // the cursor where it is (every keystroke runs update()).
    if (lineEdit->text() != source.pointStepText)
        lineEdit->setText(source.pointStepText);
    penRow(LineStyle_1, LineWidth_1, FunctionColor_1).load(source.firstDerivPen);
    penRow(LineStyle_2, LineWidth_2, FunctionColor_2).load(source.secondDerivPen);
    // Comes after the flags are loaded, since it reads the box set in that loop; the step can be
    // edited only while points are plotted.
    lineEdit->setEnabled(plotAsPoints->isChecked());
}

// Does nothing when the cursor's line has no function yet, so default slots are not changed by
// ordinary edits.
void ZrGFunctionsPage::updateSelectedFromWidgets()
{
    ZrOptionFunction4 *options = selectedOptions();
    if (!options)
        return;
    storeMainCurve(*options, false);
    storeFurther(*options);
}

// Writes into whichever record it is given, a live function's or a default slot's, and reads only
// widgets.
void ZrGFunctionsPage::storeFurther(ZrOptionFunction4 &options) const
{
    options.visible = showFunction->isChecked();
    options.showFirstDerivative = show1stDerivative->isChecked();
    options.showSecondDerivative = show2ndDerivative->isChecked();
    options.showVerticalAsymptotes = showVerticalAsymptotes->isChecked();
    options.showHorizontalAsymptotes = showOtherAsymptotes->isChecked();
    options.showArrows = showOutOfRangeArrows->isChecked();
    options.showLowEnd = showLowDomainMark->isChecked();
    options.showHighEnd = showHighDomainMark->isChecked();
    options.showGuideLines = showPointLines->isChecked();
    options.plotAsPoints = plotAsPoints->isChecked();
    // Kept as raw text, with no number parsed here, so a half-typed step survives the reload that
    // follows each keystroke.
    options.pointStepText = lineEdit->text();
    penRow(LineStyle_1, LineWidth_1, FunctionColor_1)
        .store(options.firstDerivPen, ZrPenRow::WidthAsTyped);
    penRow(LineStyle_2, LineWidth_2, FunctionColor_2)
        .store(options.secondDerivPen, ZrPenRow::WidthAsTyped);
}

// Copies the look on show into the slot for the cursor's line. With the cursor on line index 2,
// slot 2 is written, and a later line added at index 2 starts with that look. Neither store call
// sets the slot's text, as applyFunctionText gives each function its own.
void ZrGFunctionsPage::updateDefaults()
{
    if (!graph)
        return;
    const int slot = defaultsSlot();
    ZrOptionFunction4 &defaults = graph->options.functions[size_t(slot)];
    storeMainCurve(defaults, false);
    storeFurther(defaults);
    storeDefaultShading(slot);
}

void ZrGFunctionsPage::setDefaultFocus()
{
    functionEntry->setFocus();
}

// Paints on the page itself rather than on equationwidget. Child widgets are drawn after their
// parent, and a plain QWidget child fills no background by default, so the preview shows through
// the placeholder.
void ZrGFunctionsPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPreview(painter);
}
