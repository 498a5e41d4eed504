/*
 * Builds a dialog page that edits a graph's functions and its axes in a shortened form, where the
 * user gives each axis a maximum and a slider position and the page derives the minimum and the
 * tick steps. The derived values live in the ratio, Min, major and minor members until updateGraph
 * writes them to the graph's plane options; updateWidgets reads them back and recomputes the
 * ratios from the texts. Typing a maximum refreshes only these members, while a slider or a preset
 * button runs the whole round trip through the graph. Widget setters fire the page's own slots, so
 * the order of assignments in updateWidgets matters. paintEvent draws a small picture of the axes
 * from the same members, using one plane object shared by all pages.
 */
#include "ZrGQuickEntryPage.h"

#include "ZrAxis5.h"
#include "ZrColorButton.h"
#include "ZrDialogPreview.h"
#include "ZrFieldCheck.h"
#include "ZrGraphToolbarIcons.h"
#include "ZrGraphWidget.h"
#include "ZrImageUtilities.h"
#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr ZrGFunctionEntryPage::Rules quickEntryRules = {true, true, false, true};

/// Upper bounds of slider positions 0 to 3; above the last, position 4.
constexpr double positionThresholds[] = {0.192, 0.57, 1.732, 5.2};
/// A step search takes entries from this index on, so that the minor step
/// (two entries lower) exists.
constexpr int firstMajorEntry = 2;
constexpr int minorEntriesBelow = 2;
// The major step is the first table entry above one eighth of the axis range, so an axis gets
// fewer than eight major steps. A range of 20 gives a target of 2.5.
constexpr double stepShareOfRange = 0.125;
/// A maximum of 0 gives this ratio, slider position 4.
constexpr double ratioWithoutMaximum = 10;
constexpr int presetButtonSide = 35;
constexpr int sliderLength = 120;
/// The thinnest axes of the pictogram on a dark palette.
constexpr double darkAxisPoints = 1.0;

/// An axis end as the axis reads it; 0 for text that is no number.
double axisNumber(const QString &text)
{
    // Empty or half-typed text counts as 0, which callers treat as a case of its own: ratioOf then
    // returns ratioWithoutMaximum and updateSteps leaves the steps alone.
    return readTypedNumber(text).value_or(0.0);
}

/// "1" followed by zeros.
QString endEntry(int zeros)
{
    // endEntry(3) would give "1000"; the tables use 41 and 43 zeros, so a step search always has a
    // last entry to stop at.
    return QLatin1Char('1') + QString(zeros, QLatin1Char('0'));
}

/// The axes preview's plane and options, shared by every page; made at the
/// first paint and released before the application object goes (they hold
/// fonts).
struct SharedPreview
{
    ZrPlane5 plane;
    ZrOptionPlane5 options;
};
std::unique_ptr<SharedPreview> sharedPreview;

SharedPreview &preview()
{
    // Created on demand, so a page that is never painted with a graph makes no plane. The post
    // routine is run by Qt when the application object is destroyed, earlier than the destructors
    // of static objects.
    if (!sharedPreview) {
        sharedPreview = std::make_unique<SharedPreview>();
        qAddPostRoutine([] { sharedPreview.reset(); });
    }
    return *sharedPreview;
}

QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *presetButton(const char *name, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(presetButtonSide, presetButtonSide);
    button->setIcon(
        resourceIcon(QStringLiteral(":/ZrGraph5/Resources/%1.png").arg(QLatin1String(icon))));
    button->setIconSize(dpiScaledSize(presetButtonSide, presetButtonSide));
    return button;
}

QSlider *originSlider(Qt::Orientation orientation, const char *name, QWidget *parent)
{
    auto *slider = new QSlider(orientation, parent);
    slider->setObjectName(QLatin1String(name));
    // The positions double as indexes into ratioSteps, so this range and that array must change
    // together.
    slider->setRange(0, 4);
    slider->setPageStep(1);
    slider->setValue(2);
    if (orientation == Qt::Horizontal)
        slider->setFixedWidth(sliderLength);
    else
        slider->setFixedHeight(sliderLength);
    return slider;
}
} // namespace

// Each value lies between the neighbouring entries of positionThresholds, so
// sliderPosition(ratioSteps[i]) gives i again. The slider slots depend on this: after a move the
// ratio is recomputed from the rounded Min text and must lead back to the same position, or the
// slider would move again.
const double ZrGQuickEntryPage::ratioSteps[5] = {0, 0.333333333333333, 1, 3, 20};

// Compared with the typed maximum for exact equality, so 360 is found and 361 is not.
const double ZrGQuickEntryPage::degreeMaxList[13]
    = {90, 135, 180, 270, 360, 450, 540, 720, 1080, 1260, 1440, 1620, 1800};

const QStringList &ZrGQuickEntryPage::piStepTable()
{
    // The entries ascend, which the search in updateSteps needs. They are kept as text because the
    // chosen entry itself becomes the step text, so an axis shows pi/6 and not a rounded decimal.
    static const QStringList table
        = {QStringLiteral("pi/18"), QStringLiteral("pi/12"), QStringLiteral("pi/6"),
            QStringLiteral("pi/4"), QStringLiteral("pi/3"), QStringLiteral("pi/2"),
            QStringLiteral("pi"), QStringLiteral("2pi"), QStringLiteral("4pi"), endEntry(41)};
    return table;
}

const QStringList &ZrGQuickEntryPage::degreeStepTable()
{
    static const QStringList table = {QStringLiteral("10"), QStringLiteral("15"),
        QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90"),
        QStringLiteral("180"), QStringLiteral("360"), QStringLiteral("720"), endEntry(41)};
    return table;
}

const QStringList &ZrGQuickEntryPage::decimalStepTable()
{
    // Holds 62 entries: three digits for each of 20 exponents, then 10^10 and the end entry. It is
    // built once, on the first call.
    static const QStringList table = [] {
        // 1, 2 and 5 times 10^-10 to 10^9, then 10^10, in plain notation.
        QStringList steps;
        // Writes the number without an exponent sign: digit 2 with exponent -3 gives "0." plus two
        // zeros plus "2", which is 0.002, and digit 5 with exponent 2 gives 500.
        const auto plain = [](char digit, int exponent) {
            if (exponent < 0)
                return QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0'))
                    + QLatin1Char(digit);
            return QLatin1Char(digit) + QString(exponent, QLatin1Char('0'));
        };
        for (int exponent = -10; exponent <= 9; ++exponent)
            for (char digit : {'1', '2', '5'})
                steps << plain(digit, exponent);
        steps << plain('1', 10) << endEntry(43);
        return steps;
    }();
    return table;
}

int ZrGQuickEntryPage::sliderPosition(double ratio)
{
    // Every comparison with NaN is false, so without this test the count below would end at 0.
    if (std::isnan(ratio))
        return 1;
    // The position is the number of thresholds the ratio exceeds. A ratio of 1 exceeds 0.192 and
    // 0.57 and gives 2; a negative ratio, from a minimum above zero, gives 0. A ratio equal to a
    // threshold stays in the lower position.
    int position = 0;
    for (double threshold : positionThresholds)
        if (ratio > threshold)
            ++position;
    return position;
}

ZrGQuickEntryPage::ZrGQuickEntryPage(ZrGraphWidget *graph, QWidget *parent)
    : ZrGFunctionEntryPage(graph, quickEntryRules, parent)
{
    // Runs before buildForm, where presetButton loads its icons from a resource path.
    initGraphEditorResources();
    buildForm();
    previewRect = equationwidget->geometry();
    // Fills the page before the connections below exist, so the first load triggers no slot and
    // writes nothing back through the sliders.
    updateWidgets();

    connect(freeAxesButton, &QPushButton::clicked, this, &ZrGQuickEntryPage::axesFree);
    connect(squareAxesButton, &QPushButton::clicked, this, &ZrGQuickEntryPage::axesSquare);
    connect(trigAxesButton, &QPushButton::clicked, this, &ZrGQuickEntryPage::axesTrig);
    connect(horizontalSlider, &QSlider::valueChanged, this, &ZrGQuickEntryPage::horizontalslider);
    connect(verticalSlider, &QSlider::valueChanged, this, &ZrGQuickEntryPage::verticalslider);
    connect(xMax, &QLineEdit::textChanged, this, &ZrGQuickEntryPage::xMaxChanged);
    connect(yMax, &QLineEdit::textChanged, this, &ZrGQuickEntryPage::yMaxChanged);
    connectSharedWidgets();
}

void ZrGQuickEntryPage::buildForm()
{
    setObjectName(QStringLiteral("ZrGQuickEntryPage"));
    setWindowTitle(QStringLiteral("ZrGQuickEntryPage"));
    resize(664, 559);
    // Comes before the layouts below, which place widgets such as FunctionGroup and equationwidget
    // that this method does not create itself.
    QGridLayout *styleGrid = buildSharedWidgets();

    AxesGroup = new QGroupBox(tr("Axes"), this);
    AxesGroup->setObjectName(QStringLiteral("AxesGroup"));
    horizontalSlider = originSlider(Qt::Horizontal, "horizontalSlider", AxesGroup);
    verticalSlider = originSlider(Qt::Vertical, "verticalSlider", AxesGroup);
    // A plain widget that only reserves the square beside the sliders. The page's own paintEvent
    // draws the axes at its position, so it must stay free of a background that would cover them.
    axeswidget = new QWidget(AxesGroup);
    axeswidget->setObjectName(QStringLiteral("axeswidget"));
    axeswidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    axeswidget->setMaximumSize(sliderLength, sliderLength);
    auto *sliderGrid = new QGridLayout;
    sliderGrid->setSpacing(2);
    sliderGrid->addWidget(horizontalSlider, 0, 1);
    sliderGrid->addWidget(verticalSlider, 1, 0);
    sliderGrid->addWidget(axeswidget, 1, 1);

    label = namedLabel(tr("y Axis"), "label", AxesGroup);
    yAxis = namedEdit("yAxis", AxesGroup);
    yAxis->setMinimumWidth(30);
    label_2 = namedLabel(tr("y Max"), "label_2", AxesGroup);
    yMax = namedEdit("yMax", AxesGroup);
    label_3 = namedLabel(tr("x Axis"), "label_3", AxesGroup);
    xAxis = namedEdit("xAxis", AxesGroup);
    label_4 = namedLabel(tr("x Max"), "label_4", AxesGroup);
    xMax = namedEdit("xMax", AxesGroup);
    auto *fieldGrid = new QGridLayout;
    fieldGrid->setSpacing(2);
    const std::pair<QLabel *, QLineEdit *> fields[]
        = {{label, yAxis}, {label_2, yMax}, {label_3, xAxis}, {label_4, xMax}};
    int row = 0;
    for (const auto &[name, edit] : fields) {
        fieldGrid->addWidget(name, row, 0);
        fieldGrid->addWidget(edit, row++, 1);
    }
    freeAxesButton = presetButton("freeAxesButton", "AspectFree", AxesGroup);
    squareAxesButton = presetButton("squareAxesButton", "AspectEqual", AxesGroup);
    trigAxesButton = presetButton("trigAxesButton", "AspectTrig", AxesGroup);
    auto *presetRow = new QHBoxLayout;
    presetRow->setSpacing(4);
    presetRow->addWidget(freeAxesButton);
    presetRow->addWidget(squareAxesButton);
    presetRow->addWidget(trigAxesButton);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(4);
    fieldColumn->addLayout(fieldGrid);
    fieldColumn->addLayout(presetRow);
    auto *axesRow = new QHBoxLayout(AxesGroup);
    axesRow->setSpacing(6);
    axesRow->setContentsMargins(4, 4, 4, 4);
    axesRow->addLayout(sliderGrid);
    axesRow->addLayout(fieldColumn);

    auto *functionRows = new QVBoxLayout(FunctionGroup);
    functionRows->setSpacing(4);
    functionRows->setContentsMargins(4, 4, 4, 4);
    functionRows->addLayout(styleGrid);
    functionRows->addWidget(FunctionColor);

    findExactValues = new QCheckBox(tr("Find Exact Values"), this);
    findExactValues->setObjectName(QStringLiteral("findExactValues"));
    ShowGrid = new QCheckBox(tr("Show Grid"), this);
    ShowGrid->setObjectName(QStringLiteral("ShowGrid"));

    auto *leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);
    leftColumn->addWidget(AxesGroup);
    leftColumn->addWidget(groupBox);
    auto *rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(4);
    rightColumn->addWidget(FunctionGroup);
    rightColumn->addWidget(groupBox_2);
    rightColumn->addWidget(findExactValues);
    rightColumn->addWidget(ShowGrid);
    rightColumn->addStretch();
    auto *columns = new QHBoxLayout;
    columns->setSpacing(6);
    columns->addLayout(leftColumn);
    columns->addLayout(rightColumn);

    auto *page = new QVBoxLayout(this);
    page->setSpacing(4);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(functionEntry);
    page->addWidget(equationwidget);
    page->addLayout(columns);
}

void ZrGQuickEntryPage::checkFields(ZrFieldCheck &check)
{
    if (!graph)
        return;
    // The label's text is passed as the field name, so a refusal names the field in the words
    // shown on the page.
    checkAxis(check, xMax, label_4->text(), xRatio, xMajorText, xMinorText);
    checkAxis(check, yMax, label_2->text(), yRatio, yMajorText, yMinorText);
}

void ZrGQuickEntryPage::checkAxis(ZrFieldCheck &check, QLineEdit *maxField, const QString &name,
    double ratio, const QString &majorText, const QString &minorText) const
{
    // A maximum that is no number or not above 0 ends the check here, as no span can be worked out
    // from it.
    const std::optional<double> maximum = check.number(maxField, name, ZrFieldRange::above(0));
    if (!maximum)
        return;
    // The axis runs from -maximum × ratio to maximum.
    const double span = *maximum * (1 + ratio);
    // The minor step comes first because it is normally the smaller one and so sets the tighter
    // limit. The limit quoted to the user then usually satisfies the major step too.
    for (const QString &stepText : {minorText, majorText}) {
        const std::optional<double> step = readTypedNumber(stepText);
        // Step texts that are no number, or not above 0, are passed over. The negated comparison
        // also catches NaN.
        if (!step || !(*step > 0) || span / *step <= ZrAxis5::tickLimit)
            continue;
        // Solves span / step = tickLimit for the maximum. A step of 0.5 with a ratio of 1 allows a
        // maximum of 0.25 × tickLimit.
        const double largest = *step * ZrAxis5::tickLimit / (1 + ratio);
        check.refuse(maxField,
            ZrFieldCheck::refusal(name, maxField->text(),
                tr("a number above 0 and at most %1 (at most %2 ticks of %3)")
                    .arg(formatPlainNumber(largest), QString::number(ZrAxis5::tickLimit),
                        stepText)));
        // One refusal per field is enough, so the major step is not tested after the minor one has
        // failed.
        return;
    }
}

void ZrGQuickEntryPage::update()
{
    // The widgets must reach the graph before they are reloaded from it; the other order would
    // discard what the user has just entered.
    updateGraph();
    updateWidgets();
}

namespace {
/// -Min/Max, or 10 for a maximum of 0.
double ratioOf(const QString &minText, const QString &maxText)
{
    // A minimum of -5 with a maximum of 10 gives 0.5, which sliderPosition maps to 1. The test for
    // 0 avoids a division by zero, and text that is no number ends there as well.
    const double maximum = axisNumber(maxText);
    if (maximum == 0)
        return ratioWithoutMaximum;
    return -axisNumber(minText) / maximum;
}
} // namespace

void ZrGQuickEntryPage::updateWidgets()
{
    if (graph) {
        const ZrOptionPlane5 &plane = graph->options.plane;
        ShowGrid->setChecked(plane.grid.showGrid);
        findExactValues->setChecked(graph->options.findExactValues);
        xAxis->setText(plane.xAxis.notateEnd);
        yAxis->setText(plane.yAxis.notateEnd);
        // A changed text runs xMaxChanged or yMaxChanged at once, and each of them rewrites both
        // Min texts from the old ratios and may replace the steps of its axis. The Min texts,
        // ratios and steps are therefore assigned after both maxima are set; moved above these
        // lines, the graph's values would be lost.
        xMax->setText(plane.xAxis.max);
        yMax->setText(plane.yAxis.max);
        xMinText = plane.xAxis.min;
        yMinText = plane.yAxis.min;
        fillFunctionText();
        // Needs the Max fields and the Min texts already loaded, since the ratio is derived from
        // both and is not stored in the graph.
        xRatio = ratioOf(xMinText, xMax->text());
        yRatio = ratioOf(yMinText, yMax->text());
        xMajorText = plane.xAxis.major;
        xMinorText = plane.xAxis.minor;
        yMajorText = plane.yAxis.major;
        yMinorText = plane.yAxis.minor;
        loadAngleSystem();
        // Comes after all axis texts are loaded: a slider that moves runs its slot, which writes
        // the whole page into the graph, and a half-loaded page would overwrite the plane with old
        // values.
        setSlidersFromRatios();
    }
    updateWidgetsFromSelected(0);
    updateWidgetsFromShading();
}

void ZrGQuickEntryPage::setSlidersFromRatios()
{
    // QSlider emits valueChanged only for a new value. This ends the loop from slot to update to
    // updateWidgets and back here, once the position matches the ratio.
    horizontalSlider->setValue(sliderPosition(xRatio));
    verticalSlider->setValue(sliderPosition(yRatio));
}

void ZrGQuickEntryPage::updateGraph()
{
    updateSelectedFromWidgets();
    updateShadingFromWidgets();
    if (!graph)
        return;
    applyFunctionText();
    ZrOptionPlane5 &plane = graph->options.plane;
    plane.grid.showGrid = ShowGrid->isChecked();
    graph->options.findExactValues = findExactValues->isChecked();
    plane.xAxis.notateEnd = xAxis->text();
    plane.yAxis.notateEnd = yAxis->text();
    // The maximum is stored as typed, not as a number, so an entry such as 2pi keeps its form and
    // is recognised again when the steps are chosen.
    plane.xAxis.max = xMax->text();
    plane.yAxis.max = yMax->text();
    // The minima have no field on the page; the texts kept in the members are the only source for
    // them, as they are for the four step texts below.
    plane.xAxis.min = xMinText;
    plane.yAxis.min = yMinText;
    storeAngleSystem();
    plane.xAxis.major = xMajorText;
    plane.xAxis.minor = xMinorText;
    plane.yAxis.major = yMajorText;
    plane.yAxis.minor = yMinorText;
}

void ZrGQuickEntryPage::updateSelectedFromWidgets()
{
    // Without selected options there is nowhere to store the look, and the widgets keep it.
    if (ZrOptionFunction4 *options = selectedOptions())
        storeMainCurve(*options, true);
}

namespace {
/// -maximum × ratio to six places, or to eight significant digits where six
/// places would hold one at most: a small plane keeps its share below zero,
/// to the places a later maximum shows.
QString minimumText(const QString &maxText, double ratio)
{
    // A maximum of 10 with a ratio of 0.333333333333333 gives -3.333333.
    const double minimum = -(axisNumber(maxText) * ratio);
    int places = 6;
    // For a minimum of -0.000004 the logarithm rounds down to -6, which gives 13 places, so eight
    // digits remain from the sixth place on. Zero is excluded because its logarithm is not finite
    // and could not be converted to int.
    if (minimum != 0 && std::fabs(minimum) < 1e-5)
        places = 7 - int(std::floor(std::log10(std::fabs(minimum))));
    return formatPlainNumber(minimum, places);
}
} // namespace

void ZrGQuickEntryPage::updateMinTexts()
{
    // Both axes are recomputed whichever one changed; each uses only its own maximum and ratio.
    xMinText = minimumText(xMax->text(), xRatio);
    yMinText = minimumText(yMax->text(), yRatio);
}

void ZrGQuickEntryPage::originSliderMoved(double &ratio, int position)
{
    // The sliders stay within 0 to 4, but the slots are public and can be called with any number;
    // other positions count as the symmetric ratio 1.
    ratio = position >= 0 && position <= 4 ? ratioSteps[position] : 1;
    // Must precede update, which stores the Min texts and then derives the ratios from them again.
    // With the old texts the new ratio would be replaced by the previous one and the slider would
    // jump back.
    updateMinTexts();
    update();
    // The class's own update() hides the QWidget overloads, so the repaint has to be called by its
    // qualified name.
    QWidget::update(axesRect);
}

void ZrGQuickEntryPage::horizontalslider(int position)
{
    originSliderMoved(xRatio, position);
}

void ZrGQuickEntryPage::verticalslider(int position)
{
    originSliderMoved(yRatio, position);
}

void ZrGQuickEntryPage::updateSteps(const QLineEdit *maxField, const QString &minText,
    bool autoMajor, bool autoMinor, QString &majorText, QString &minorText)
{
    const QString maxText = maxField->text();
    const double maximum = axisNumber(maxText);
    // A maximum of 0 is common while the user is still typing or has cleared the field; the steps
    // then keep their last values.
    if (maximum == 0)
        return;
    // A maximum of 10 with a minimum of -10 gives 2.5. The decimal table then yields 5 as the
    // major step and 1, two entries lower, as the minor step.
    const double target = (maximum - axisNumber(minText)) * stepShareOfRange;
    const QStringList *table = &decimalStepTable();
    // The spelling decides before the value does: 3pi uses the pi table, while 9.42 typed as a
    // decimal does not. The second test looks for the Greek letter.
    if (maxText.contains(QLatin1String("pi")) || maxText.contains(QChar(0x03c0)))
        table = &piStepTable();
    else if (std::find(std::begin(degreeMaxList), std::end(degreeMaxList), maximum)
        != std::end(degreeMaxList))
        table = &degreeStepTable();
    int entry = firstMajorEntry;
    // Stops at the last entry at the latest, so the index stays inside the table even when no
    // comparison succeeds, as with a NaN target.
    while (entry < table->size() - 1 && !(parseLocaleNumber(table->at(entry), nullptr) > target))
        ++entry;
    // A step whose automatic flag is off keeps its text. The two flags are independent, so the
    // minor step can follow the search while the major step stays fixed.
    if (autoMajor)
        majorText = table->at(entry);
    if (autoMinor)
        minorText = table->at(entry - minorEntriesBelow);
}

void ZrGQuickEntryPage::maxTextChanged(ZrOptionAxes2 ZrOptionPlane5::*axis,
    const QLineEdit *maxField, const QString &minText, QString &majorText, QString &minorText)
{
    // The automatic flags come from the graph, so without one the steps stay as they are and only
    // the minima follow the typed text.
    if (graph) {
        const ZrOptionAxes2 &options = graph->options.plane.*axis;
        updateSteps(maxField, minText, options.autoMajor, options.autoMinor, majorText, minorText);
    }
    updateMinTexts();
    // The new maximum is not written to the plane here; that waits for the next updateGraph.
    if (graph)
        graph->SetAllChange(true);
}

void ZrGQuickEntryPage::xMaxChanged(const QString &)
{
    maxTextChanged(&ZrOptionPlane5::xAxis, xMax, xMinText, xMajorText, xMinorText);
}

void ZrGQuickEntryPage::yMaxChanged(const QString &)
{
    maxTextChanged(&ZrOptionPlane5::yAxis, yMax, yMinText, yMajorText, yMinorText);
}

void ZrGQuickEntryPage::applyPreset(void (ZrOptionPlane5::*preset)())
{
    // Stores the page first, so that pending entries survive the reload below and the preset works
    // on the current axis texts, not on older ones.
    updateGraph();
    if (graph)
        (graph->options.plane.*preset)();
    updateWidgets();
}

void ZrGQuickEntryPage::axesFree()
{
    applyPreset(&ZrOptionPlane5::setFreeAxes);
}

void ZrGQuickEntryPage::axesSquare()
{
    applyPreset(&ZrOptionPlane5::setSquareAxes);
}

void ZrGQuickEntryPage::axesTrig()
{
    applyPreset(&ZrOptionPlane5::setTrigAxes);
}

void ZrGQuickEntryPage::updateDefaults()
{
    if (!graph)
        return;
    const int slot = defaultsSlot();
    // Only the look and the shading go into the slot; the axis entries of the page are not part of
    // the defaults.
    storeMainCurve(graph->options.functions[size_t(slot)], true);
    storeDefaultShading(slot);
}

void ZrGQuickEntryPage::setDefaultFocus()
{
    functionEntry->setFocus();
}

void ZrGQuickEntryPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken again at each paint because the layout may have moved or resized the widget since the
    // constructor read its geometry.
    previewRect = equationwidget->geometry();
    if (graph) {
        SharedPreview &shared = preview();
        ZrOptionPlane5 &options = shared.options;
        // Loaded anew at each paint, as another page may have left its own plane in the shared
        // options. The simplifications below are made on these options and leave the graph's
        // settings as they are.
        options.assign(graph->options.plane);
        for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
            axis->showTicks = false;
            axis->showScale = false;
            axis->notateEnd.clear();
            axis->arrowSize = 5;
            axis->standardGap = 5;
        }
        // Uses the page's current texts instead of the plane's stored ones, so the picture can
        // show a maximum that has not been stored yet.
        options.xAxis.max = xMax->text();
        options.xAxis.min = xMinText;
        options.yAxis.max = yMax->text();
        options.yAxis.min = yMinText;
        // On a dark palette the pictogram's thin axes take the text colour,
        // as the pictures' ink turns light.
        const QPalette shownPalette = palette();
        if (isDarkPalette(shownPalette)) {
            const QColor ink = shownPalette.color(QPalette::WindowText);
            for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis})
                for (ZrPen *pen : {&axis->axisPen, &axis->majorTickPen, &axis->minorTickPen}) {
                    pen->pen.setColor(ink);
                    // Light hairlines blur into the dark paper.
                    pen->setWidthPt(std::max(pen->widthPt, darkAxisPoints));
                }
            options.backgroundColor
                = ZrDialogPreview::forPalette(options.backgroundColor, shownPalette);
        }
        options.showOriginStyle = 0;
        options.standardGap = 1;
        options.scaleRestriction = 0;
        options.grid.showGrid = false;
        QFont tinyFont = options.xAxis.scaleFont;
        // Text set in a font this small takes up practically no room, which leaves the small
        // square to the axes.
        tinyFont.setPointSizeF(0.01);
        options.xAxis.scaleFont = tinyFont;
        options.yAxis.scaleFont = tinyFont;
        options.yAxis.notateEndFont = tinyFont;
        // The widget sits inside AxesGroup, so its own geometry is relative to that group; mapTo
        // converts it to the page coordinates the painter uses. originSliderMoved repaints this
        // same rectangle.
        axesRect = QRect(axeswidget->mapTo(this, QPoint(0, 0)), axeswidget->size());
        // The layout has to come before the two paint calls, which take no rectangle or options of
        // their own.
        shared.plane.layout(axesRect, options, &painter);
        shared.plane.paintBackground(&painter);
        shared.plane.paintAxes(&painter, false, true);
    }
    // Stands outside the graph test, so this preview is painted on a page without a graph too.
    paintPreview(painter);
}
