/*
 * Implements the property pages for the options of single graph types, all working on a
 * ZrOptionStat3 record that the caller supplies. The constructors only build controls;
 * updateWidgets() copies the record's fields into them and updateData() writes them back, and both
 * do nothing when the record is null. Each pair has to cover the same fields, or an edit is lost
 * or never shown. The histogram and frequency polygon pages share ZrSGroupingFields, and the page
 * without specific options has just a label.
 */
#include "ZrSGraphTypePages.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrOptionStat3.h"
#include "ZrSPageTexts.h"
#include "ZrShadeStyleCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;
using namespace ZrSPageForm;

namespace {
// Creates and names the edit but leaves placing it to the caller. The text is a starting value
// that updateWidgets() replaces.
QLineEdit *addLine(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

/// A row of a spacer, a label and the edit, pushed to the right.
void addLabelledEdit(QWidget *parent, QBoxLayout *layout, const QString &label, QLineEdit *edit)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(label, parent));
    row->addWidget(edit);
    layout->addLayout(row);
}

/// The font row's family combo above its size, "B", "i" and colour.
void addFontRow(QWidget *parent, QBoxLayout *layout, ZrFontRow &font, ZrColorButton *&color,
    const QString &prefix)
{
    // Comes first because the rows below lay out the controls it makes. The colour button goes
    // back through the reference argument, and its object name is left to the caller.
    font.build(parent, prefix);
    color = new ZrColorButton(parent);
    auto *rows = new QVBoxLayout;
    rows->addWidget(font.family);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(font.size);
    row->addWidget(font.bold);
    row->addWidget(font.italic);
    row->addWidget(color);
    row->addStretch();
    rows->addLayout(row);
    layout->addLayout(rows);
}
} // namespace

// ---- Bar and column graphs

ZrSPageBarColumnGraph::ZrSPageBarColumnGraph(
    ZrOptionStat3 *options, const QString &title, const QString &widthLabel, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    // One page serves both bar and column graphs; only the window title and the label of the
    // slider differ.
    setObjectName(QStringLiteral("ZrSPageBarColumnGraph"));
    resize(301, 155);
    setWindowTitle(tr("Bar Graph"));
    QVBoxLayout *layout = pageLayout(this);
    auto *row = new QHBoxLayout;
    label = new QLabel(tr("Bar Width"), this);
    label->setObjectName(QStringLiteral("label"));
    width = new QSlider(Qt::Horizontal, this);
    width->setObjectName(QStringLiteral("width"));
    // The slider counts hundredths, so the bar width ratio can be set from 0.01 to 0.50.
    width->setRange(1, 50);
    row->addWidget(label);
    row->addWidget(width);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    // Replaces the title and label set above with the caller's texts for the graph type at hand.
    setWindowTitle(title);
    label->setText(widthLabel);
}

// Rounds instead of truncating, because 0.29 * 100 comes out just below 29 in floating point and
// would show as 28. The slider clamps to its range, so a ratio of 0.8 shows as 50.
void ZrSPageBarColumnGraph::updateWidgets()
{
    if (options)
        width->setValue(roundHalfUp(options->barWidthRatio * 100));
}

// Divides by 100.0 to stay in floating point: 25 gives 0.25, whereas the integer division 25 / 100
// would give 0.
void ZrSPageBarColumnGraph::updateData()
{
    if (options)
        options->barWidthRatio = width->value() / 100.0;
}

// ---- Box plots

ZrSPageBoxWhiskerGraph::ZrSPageBoxWhiskerGraph(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageBoxWhiskerGraph"));
    resize(299, 166);
    setWindowTitle(tr("Box & Whisker"));
    QVBoxLayout *layout = pageLayout(this);
    showOutliers = addCheck(this, layout, "showOutliers", tr("Show Outliers"));
    differentiateOutliers = addCheck(this, layout, "differentiateOutliers",
        tr("Differentiate between Mild and Extreme Outliers"));
    showConfidenceInterval = addCheck(this, layout, "showConfidenceInterval",
        tr("Show Confidence Interval on Box Plot (NZ Curriculum)"));
    // The radio buttons carry no number of their own; their place in the list stands for it.
    // Swapping the two lines would change what an already stored boxPlotStatType means.
    addRadioGroup(this, layout, "groupBox", tr("Use"),
        {{"medianIQR", tr("Median / Interquartile Range")},
            {"meanSD", tr("Mean / Standard Deviation")}},
        statType);
    layout->addStretch();
}

void ZrSPageBoxWhiskerGraph::updateWidgets()
{
    if (!options)
        return;
    showOutliers->setChecked(options->boxShowOutliers);
    differentiateOutliers->setChecked(options->boxDifferentiateOutliers);
    showConfidenceInterval->setChecked(options->boxShowConfidenceIntervalNZ);
    checkNumbered(statType, options->boxPlotStatType);
}

// Writes all four options, whichever control changed. The two outlier boxes are stored
// independently, so the second keeps its state when the first is unchecked.
void ZrSPageBoxWhiskerGraph::updateData()
{
    if (!options)
        return;
    options->boxShowOutliers = showOutliers->isChecked();
    options->boxDifferentiateOutliers = differentiateOutliers->isChecked();
    options->boxShowConfidenceIntervalNZ = showConfidenceInterval->isChecked();
    // The stored number goes in together with the buttons, so there is a value to fall back on
    // when none of them is checked.
    options->boxPlotStatType = checkedNumber(statType, options->boxPlotStatType);
}

// ---- Cumulative frequency

ZrSPageCummFreq::ZrSPageCummFreq(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageCummFreq"));
    resize(228, 166);
    setWindowTitle(tr("Cumulative Frequency Graph"));
    QVBoxLayout *layout = pageLayout(this);
    // Three ways to show the same count, in the order that cfShowFreq depends on. By their labels,
    // 5 values out of 20 read as 5, 25 or 0.25.
    addRadioGroup(this, layout, "groupBox", tr("Show Frequencies As"),
        {{"actual", tr("Absolute Frequencies (Actual f)")},
            {"percentage", tr("Percentage Frequencies (0 to 100)")},
            {"relative", tr("Relative Frequencies (0 to 1)")}},
        showFreq);
    showDots = addCheck(this, layout, "showDots", tr("Show Dots"));
    showArrow = addCheck(this, layout, "showArrow", tr("Show Arrow"));
    layout->addStretch();
}

void ZrSPageCummFreq::updateWidgets()
{
    if (!options)
        return;
    checkNumbered(showFreq, options->cfShowFreq);
    showDots->setChecked(options->cfShowDots);
    showArrow->setChecked(options->cfShowArrow);
}

// The mirror of updateWidgets(): the frequency number passes through checkedNumber(), the two
// boxes are stored as they stand.
void ZrSPageCummFreq::updateData()
{
    if (!options)
        return;
    options->cfShowFreq = checkedNumber(showFreq, options->cfShowFreq);
    options->cfShowDots = showDots->isChecked();
    options->cfShowArrow = showArrow->isChecked();
}

// ---- Dot plot and link graphs

ZrSPageNoSpecificOptions::ZrSPageNoSpecificOptions(ZrOptionStat3 *, QWidget *parent)
    : ZrPropertiesPage(parent)
{
    // The options argument is unnamed and unused; it gives this constructor the same form as those
    // of the other pages. No updateWidgets() or updateData() is defined here, since there is
    // nothing to load or store.
    setObjectName(QStringLiteral("ZrSPageDotGraph"));
    resize(236, 53);
    setWindowTitle(tr("Dot Plot"));
    QVBoxLayout *layout = pageLayout(this);
    auto *label = new QLabel(tr("No Specific Properties"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
}

// ---- Grouping of histograms and frequency polygons

void ZrSGroupingFields::build(QWidget *page, QVBoxLayout *layout, bool autoBoxRight)
{
    // The texts in the class context of the page that shows them.
    const char *context = page->metaObject()->className();
    // Hides any other tr() within this method. className() names the right page because build() is
    // called from the body of that page's own constructor; called from a base class constructor,
    // it would name the base class and miss the translations.
    const auto tr
        = [context](const char *text) { return QCoreApplication::translate(context, text); };
    auto *startRow = new QHBoxLayout;
    auto *startLabel = new QLabel(tr("Groups Start At"), page);
    startLabel->setObjectName(QStringLiteral("label_2"));
    startRow->addWidget(startLabel);
    startRow->addStretch();
    autoStart = new QCheckBox(tr("Auto"), page);
    autoStart->setObjectName(QStringLiteral("autoStart"));
    // Right-to-left layout puts the tick box to the right of its text, next to the start field. Of
    // the two pages here, the histogram page asks for it.
    if (autoBoxRight)
        autoStart->setLayoutDirection(Qt::RightToLeft);
    start = addLine(page, "start", QString());
    start->setMaximumWidth(50);
    // Restricts what the user types, not the text load() sets. An empty field can still be left
    // while editing, which matters because empty stands for the missing start.
    auto *validator = new QDoubleValidator(-100000, 100000, 10, page);
    // A typed "1e3" would read "e" as the constant.
    validator->setNotation(QDoubleValidator::StandardNotation);
    start->setValidator(validator);
    startRow->addWidget(autoStart);
    startRow->addWidget(start);
    layout->addLayout(startRow);

    auto *widthRow = new QHBoxLayout;
    auto *widthLabel = new QLabel(tr("Group Width"), page);
    widthLabel->setObjectName(QStringLiteral("label"));
    widthRow->addWidget(widthLabel);
    widthRow->addStretch();
    defaultWidth = new QComboBox(page);
    defaultWidth->setObjectName(QStringLiteral("defaultWidth"));
    // Editable, so that widths outside the list can be typed as well.
    defaultWidth->setEditable(true);
    // "Auto" must stay at index 0: load() selects that index for an automatic width and accepts
    // only matches above it. The numbers have to be spelled the way formatPlainNumber() writes
    // them, or load() will not find them.
    defaultWidth->addItems({tr("Auto"), QStringLiteral("0.1"), QStringLiteral("0.25"),
        QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("5"),
        QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100"),
        QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1000")});
    widthRow->addWidget(defaultWidth);
    layout->addLayout(widthRow);

    // The order of the lines fixes the number kept in histogramShowFreq. For the last one, h =
    // f/w, 6 values in a group of width 2 give a density of 3.
    addRadioGroup(page, layout, "groupBox", tr("Show Frequencies As"),
        {{"actualF", tr("Absolute Frequencies (actual f)")},
            {"percentageF", tr("Percentage Frequencies (0 to 100)")},
            {"relativeF", tr("Relative Frequencies (0 to 1)")},
            {"densityF", tr("Frequency Density (h = f/w)")}},
        showFreq);
}

// Fills the controls without changing the options. A width from the list selects its entry, any
// other is shown as typed text.
void ZrSGroupingFields::load(const ZrOptionStat3 &options)
{
    // Written as a negated comparison so that NaN, which fails every comparison, ends up as "Auto"
    // along with zero and negative widths.
    if (!(options.histogramWidth > 0)) {
        defaultWidth->setCurrentIndex(0);
    } else {
        const QString text = formatPlainNumber(options.histogramWidth);
        const int index = defaultWidth->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // findText() gives -1 when nothing matches, and index 0 is "Auto", which no number may
        // select. A width of 2.5 finds index 5; a width of 3 is not in the list and goes into the
        // edit field.
        if (index > 0)
            defaultWidth->setCurrentIndex(index);
        else
            defaultWidth->setEditText(text);
    }
    checkNumbered(showFreq, options.histogramShowFreq);
    autoStart->setChecked(options.histogramAutoStartGroups);
    // The missing start (automatic) shows as an empty field.
    start->setText(options.histogramStartGroups == zrMissingValue
            ? QString()
            : formatPlainNumber(options.histogramStartGroups));
    // The start can be edited only while the automatic choice is off. A stored start remains
    // visible in the disabled field.
    start->setEnabled(!options.histogramAutoStartGroups);
}

// The start is stored even while "Auto" is checked, so a number entered earlier is not dropped
// when the user switches to automatic and back.
void ZrSGroupingFields::store(ZrOptionStat3 &options) const
{
    // Takes the text rather than the index, so listed and typed widths follow one path; the "Auto"
    // entry goes through the same call.
    options.histogramWidth = ZrSPageTexts::groupWidth(defaultWidth->currentText());
    options.histogramShowFreq = checkedNumber(showFreq, options.histogramShowFreq);
    options.histogramStartGroups = ZrSPageTexts::groupStart(start->text());
    options.histogramAutoStartGroups = autoStart->isChecked();
}

ZrSPageFreqPoly::ZrSPageFreqPoly(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageFreqPoly"));
    resize(319, 298);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Frequency Polygon"));
    QVBoxLayout *layout = pageLayout(this);
    // false keeps the tick box to the left of its "Auto" text on this page.
    grouping.build(this, layout, false);
    joinPoly = addCheck(this, layout, "joinPoly", tr("Join Polygon to x Axis"));
    layout->addStretch();
    // clicked comes from the user, not from the setChecked() in load(). Filling the page therefore
    // does not set off another update; with toggled it could.
    connect(grouping.autoStart, &QCheckBox::clicked, this, &ZrSPageFreqPoly::update);
}

void ZrSPageFreqPoly::updateWidgets()
{
    if (!options)
        return;
    grouping.load(*options);
    joinPoly->setChecked(options->freqPolyShowEnds);
}

// The grouping fields write into the same histogram options that the histogram page edits, so a
// change made here shows up there too. Only the joined ends belong to the polygon alone.
void ZrSPageFreqPoly::updateData()
{
    if (!options)
        return;
    grouping.store(*options);
    options->freqPolyShowEnds = joinPoly->isChecked();
}

ZrSPageHistogram::ZrSPageHistogram(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageHistogram"));
    resize(269, 287);
    setWindowTitle(tr("Histogram"));
    QVBoxLayout *layout = pageLayout(this);
    grouping.build(this, layout, true);
    layout->addStretch();
    // Connected to clicked for the same reason as on the frequency polygon page: load() sets the
    // box without starting an update.
    connect(grouping.autoStart, &QCheckBox::clicked, this, &ZrSPageHistogram::update);
}

// Has no controls beyond the shared grouping, so loading is passed on whole.
void ZrSPageHistogram::updateWidgets()
{
    if (options)
        grouping.load(*options);
}

void ZrSPageHistogram::updateData()
{
    if (options)
        grouping.store(*options);
}

// ---- Pie and divided bar graphs

ZrSPagePie::ZrSPagePie(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPagePie"));
    resize(426, 203);
    setWindowTitle(tr("Pie (Circle) Graph"));
    QVBoxLayout *layout = pageLayout(this);
    auto *displayRow = new QHBoxLayout;
    // The place of each button gives the number for pieDisplayType, so new choices belong at the
    // end.
    addRadioGroup(this, displayRow, "groupBox", tr("Display Type"),
        {{"multipleColors", tr("Multiple Colors")}, {"colorGradient", tr("Color Gradient")}},
        displayType);
    // A fixed gap of 285 pixels keeps the display type box from spreading over the full width of
    // the page.
    displayRow->addSpacing(285);
    layout->addLayout(displayRow);

    auto *labels = new QGroupBox(tr("Labels"), this);
    labels->setObjectName(QStringLiteral("groupBox_2"));
    auto *labelRow = new QHBoxLayout(labels);
    auto *radios = new QVBoxLayout;
    // Built by hand instead of with addRadioGroup(), because these buttons share their box with
    // the angled text option and the font row. The order of appending sets the number for
    // pieSectorShow and must not change.
    for (const auto &radio : {QPair<const char *, QString>("labelsOnly", tr("Labels Only")),
             QPair<const char *, QString>("addData", tr("Add Data")),
             QPair<const char *, QString>("addPercentages", tr("Add Percentages"))}) {
        auto *button = new QRadioButton(radio.second, labels);
        button->setObjectName(QLatin1String(radio.first));
        radios->addWidget(button);
        sectorShow.append(button);
    }
    labelRow->addLayout(radios);
    angledText = addCheck(labels, labelRow, "angledText", tr("Angled Text"));
    // Creates the font controls and the colour button, so the object names can only be given after
    // this call. They replace whatever names the empty prefix led to.
    addFontRow(labels, labelRow, font, color, QString());
    font.family->setObjectName(QStringLiteral("fontName"));
    font.size->setObjectName(QStringLiteral("fontSize"));
    font.bold->setObjectName(QStringLiteral("bold"));
    font.italic->setObjectName(QStringLiteral("italic"));
    color->setObjectName(QStringLiteral("color"));
    layout->addWidget(labels);
    layout->addStretch();
}

// The label font and colour come from the record's ancillary fields rather than from pie fields.
// Whatever else reads those fields sees the changes made on this page.
void ZrSPagePie::updateWidgets()
{
    if (!options)
        return;
    font.load(options->ancillaryFont);
    color->setColor(options->ancillaryColor);
    angledText->setChecked(options->pieAngledText);
    checkNumbered(displayType, options->pieDisplayType);
    checkNumbered(sectorShow, options->pieSectorShow);
}

// The font is updated in place by store(), while the colour is taken from the button's public
// member.
void ZrSPagePie::updateData()
{
    if (!options)
        return;
    font.store(options->ancillaryFont);
    options->ancillaryColor = color->color;
    options->pieDisplayType = checkedNumber(displayType, options->pieDisplayType);
    options->pieSectorShow = checkedNumber(sectorShow, options->pieSectorShow);
    options->pieAngledText = angledText->isChecked();
}

// ---- One sector or rectangle

ZrSPageSectorProperties::ZrSPageSectorProperties(ZrOptionStat3 *options, int item, QWidget *parent)
    : ZrSOptionsPage(parent), options(options), item(item)
{
    // Edits the brush of one item. The item number is fixed at construction, so another sector
    // needs a new page.
    setObjectName(QStringLiteral("ZrSPageSectorProperties"));
    resize(159, 134);
    setWindowTitle(tr("Sector Color"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *group = new QGroupBox(tr("Brush"), this);
    group->setObjectName(QStringLiteral("groupBox_4"));
    auto *rows = new QVBoxLayout(group);
    auto *styleRow = new QHBoxLayout;
    brushStyle = new ZrShadeStyleCombo(group);
    brushStyle->setObjectName(QStringLiteral("brushStyle"));
    brushColor = new ZrColorButton(group);
    brushColor->setObjectName(QStringLiteral("brushColor"));
    styleRow->addWidget(brushStyle);
    styleRow->addWidget(brushColor);
    rows->addLayout(styleRow);
    auto *opacity = new QLabel(tr("Opacity"), group);
    opacity->setAlignment(Qt::AlignCenter);
    rows->addWidget(opacity);
    brushOpacity = new QSlider(Qt::Horizontal, group);
    brushOpacity->setObjectName(QStringLiteral("brushOpacity"));
    // Matches the alpha range of QColor: 0 is fully transparent, 255 opaque and 128 about half.
    brushOpacity->setRange(0, 255);
    rows->addWidget(brushOpacity);
    top->addWidget(group);
    top->addStretch();
    outer->addLayout(top);
    outer->addSpacing(8);
    outer->addStretch();
}

void ZrSPageSectorProperties::updateWidgets()
{
    if (!options)
        return;
    // Works on a copy of the brush. Items are looked up in the first data set, and updateData()
    // writes to that same one.
    const QBrush brush = options->dataSets[0].itemBrush(item);
    // The combo is matched by the data of its entries, here the Qt brush style as an int, so the
    // order of the entries does not matter.
    selectData(brushStyle, int(brush.style()));
    brushColor->setColor(brush.color());
    brushOpacity->setValue(brush.color().alpha());
}

void ZrSPageSectorProperties::updateData()
{
    if (!options)
        return;
    ZrOptionDataSet &dataSet = options->dataSets[0];
    QColor colour = brushColor->color;
    // The opacity comes from the slider alone: this overwrites any alpha that the button's colour
    // carries.
    colour.setAlpha(brushOpacity->value());
    // Starts from the item's present style, so if storeComboData() leaves the variable alone, the
    // style stays as it was.
    int style = int(dataSet.itemBrush(item).style());
    storeComboData(brushStyle, style);
    // Sets a new brush made of just this colour and style. The other items of the data set keep
    // theirs.
    dataSet.setItemBrush(item, QBrush(colour, Qt::BrushStyle(style)));
}

// ---- Stem-and-leaf plot

ZrSPageStemLeaf::ZrSPageStemLeaf(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageStemLeaf"));
    resize(273, 297);
    setWindowTitle(tr("Stem and Leaf"));
    QVBoxLayout *layout = pageLayout(this);
    sortLeft = addCheck(this, layout, "sortLeft", tr("Sort Data on Left Branch"));
    sortRight = addCheck(this, layout, "sortRight", tr("Sort Data on Right Branch"));
    roundData = addCheck(this, layout, "roundData", tr("Round Data"));
    // The starting texts "15", "H" and "L" stand in the fields only until updateWidgets() loads
    // the record.
    maxStems = addLine(this, "maxStems", QStringLiteral("15"));
    addLabelledEdit(this, layout, tr("Max Number of Stems"), maxStems);
    allowSplit = addCheck(this, layout, "allowSplit", tr("Allow Split Stems"));
    highMark = addLine(this, "highMark", QStringLiteral("H"));
    addLabelledEdit(this, layout, tr("High Mark"), highMark);
    lowMark = addLine(this, "lowMark", QStringLiteral("L"));
    addLabelledEdit(this, layout, tr("Low Mark"), lowMark);
    reverseStemOrder = addCheck(this, layout, "reverseStemOrder", tr("Reverse Stem Order"));
    addSpaces = addCheck(this, layout, "addSpaces", tr("Add Spaces"));
    // The prefix makes the font controls' names start with "title"; the colour button is made by
    // the same call and gets its matching name on the next line.
    addFontRow(this, layout, font, color, QStringLiteral("title"));
    color->setObjectName(QStringLiteral("titleColor"));
    layout->addStretch();
}

void ZrSPageStemLeaf::updateWidgets()
{
    if (!options)
        return;
    // The left branch belongs to stemLeafSortSecondary and the right one to stemLeafSortData. The
    // names do not show this, so take care to keep the same pairing in updateData().
    sortLeft->setChecked(options->stemLeafSortSecondary);
    sortRight->setChecked(options->stemLeafSortData);
    roundData->setChecked(options->stemLeafRoundLeaf);
    maxStems->setText(formatPlainNumber(options->stemLeafNumStems));
    allowSplit->setChecked(options->stemLeafAllowSplit);
    highMark->setText(options->stemLeafHigh);
    lowMark->setText(options->stemLeafLow);
    reverseStemOrder->setChecked(options->stemLeafReverse);
    addSpaces->setChecked(options->stemLeafSpaces);
    font.load(options->stemLeafFont);
    color->setColor(options->stemLeafFontColor);
}

void ZrSPageStemLeaf::updateData()
{
    if (!options)
        return;
    options->stemLeafSortSecondary = sortLeft->isChecked();
    options->stemLeafSortData = sortRight->isChecked();
    options->stemLeafRoundLeaf = roundData->isChecked();
    // The bounds, 1 and maximumStems, go along with the text, and the count is written straight
    // into the option. The return value is not used, so a rejected text causes no message here.
    ZrSPageTexts::readCount(
        maxStems->text(), 1, ZrSPageTexts::maximumStems, &options->stemLeafNumStems);
    options->stemLeafAllowSplit = allowSplit->isChecked();
    // Both marks are stored exactly as typed, so an empty field gives an empty mark.
    options->stemLeafHigh = highMark->text();
    options->stemLeafLow = lowMark->text();
    options->stemLeafReverse = reverseStemOrder->isChecked();
    options->stemLeafSpaces = addSpaces->isChecked();
    font.store(options->stemLeafFont);
    options->stemLeafFontColor = color->color;
}

// ---- Triangle graph

ZrSPageTriangleGraph::ZrSPageTriangleGraph(ZrOptionStat3 *options, QWidget *parent)
    : ZrSOptionsPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrSPageTriangleGraph"));
    resize(364, 123);
    setWindowTitle(QStringLiteral("ZrSPageTriangleGraph"));
    // Lays the two groups side by side, so it makes its own horizontal layout instead of calling
    // pageLayout().
    auto *layout = new QHBoxLayout(this);
    auto *gridGroup = new QGroupBox(tr("Grid Lines"), this);
    gridGroup->setObjectName(QStringLiteral("groupBox"));
    // Creates the three pen controls under the group box; they are placed by the layouts below,
    // the colour button under style and width.
    grid.build(gridGroup, QStringLiteral("lineStyle"), QStringLiteral("lineWidth"),
        QStringLiteral("color"));
    grid.style->setMinimumWidth(70);
    auto *gridRows = new QVBoxLayout(gridGroup);
    auto *penRow = new QHBoxLayout;
    penRow->addWidget(grid.style);
    penRow->addWidget(grid.width);
    gridRows->addLayout(penRow);
    gridRows->addWidget(grid.color);
    gridRows->addStretch();
    layout->addWidget(gridGroup);

    auto *texts = new QGroupBox(tr("Axes Descriptions"), this);
    texts->setObjectName(QStringLiteral("groupBox_2"));
    auto *textRows = new QVBoxLayout(texts);
    a = addLine(texts, "a", QStringLiteral("A"));
    b = addLine(texts, "b", QStringLiteral("B"));
    c = addLine(texts, "c", QStringLiteral("C"));
    // The order in this list is the order of the fields from top to bottom.
    for (QLineEdit *edit : {a, b, c})
        textRows->addWidget(edit);
    textRows->addStretch();
    layout->addWidget(texts);
}

void ZrSPageTriangleGraph::updateWidgets()
{
    if (!options)
        return;
    // The grid pen and the three texts sit in the plane part of the options, not beside the other
    // graph type fields in the record itself.
    grid.load(options->plane.triGraphGridPen);
    a->setText(options->plane.triGraphA);
    b->setText(options->plane.triGraphB);
    c->setText(options->plane.triGraphC);
}

void ZrSPageTriangleGraph::updateData()
{
    if (!options)
        return;
    // store() receives the pen by reference and changes it in place. The three texts are then
    // copied as typed, and an empty field clears its description.
    grid.store(options->plane.triGraphGridPen, ZrPenRow::WidthAsTyped);
    options->plane.triGraphA = a->text();
    options->plane.triGraphB = b->text();
    options->plane.triGraphC = c->text();
}
