/*
 * Builds the option pages of the graphs that fit a model, and moves their settings between widgets
 * and options. The base class owns the model radios and the equation preview; the three pages put
 * their own check boxes around them. Loading reads one data set through shown(), while storing
 * walks targets(), so a page for all data sets spreads the one state on screen over all of them.
 * The constructors only build widgets, so updateWidgets() has to run before updateData(), or the
 * blank check boxes would be stored.
 */
#include "ZrSRegressionPages.h"

#include "ZrAxesPageFields.h"
#include "ZrEquationEngine.h"
#include "ZrNumberText.h"
#include "ZrOptionStat3.h"
#include "ZrPaintUtilities.h"
#include "ZrSPageTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;
using namespace ZrSPageForm;

namespace {
// One radio of the model group: its object name, its untranslated title and the equation painted
// beside it. The position in modelTable is the code kept in regressionModel, so "power" is 2, and
// an entry inserted above it would change the meaning of stored codes.
struct Model
{
    const char *name;
    const char *text;
    const char *preview;
};
// In code order.
const Model modelTable[] = {{"linear", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Linear"), "y=a+bx"},
    {"quadratic", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Quadratic"), "y=a+bx+cx2"},
    {"power", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Power"), "y=a.x^b"},
    {"exponential", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Exponential"), "y=a.e^(bx)"},
    {"logarithmic", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Logarithmic"), "y=a+b.ln(x)"},
    {"medianLine", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Median Line"), "y=a+bx"},
    {"reciprocal", QT_TRANSLATE_NOOP("ZrSRegressionPage", "Reciprocal"), "y=a+b/x"}};
constexpr int modelCount = int(sizeof modelTable / sizeof modelTable[0]);

// Maps the constructor's index to -1 (all data sets) or to a single valid one. An index outside
// that range asserts in debug builds and otherwise becomes -1, so shown() and targets() can index
// the array without checks of their own.
int validIndex(int dataSet)
{
    Q_ASSERT(dataSet >= -1 && dataSet < zrStatDataSetCount);
    return dataSet >= 0 && dataSet < zrStatDataSetCount ? dataSet : -1;
}
} // namespace

ZrSRegressionPage::ZrSRegressionPage(ZrOptionStat3 *options, int dataSet, QWidget *parent)
    : ZrSOptionsPage(parent), options(options), dataSet(validIndex(dataSet))
{ }

QString ZrSRegressionPage::previewText(int model)
{
    if (model < 0 || model >= modelCount)
        return QString();
    return QLatin1String(modelTable[model].preview);
}

QString ZrSRegressionPage::previewText() const
{
    // With no radio checked the fallback -1 gives an empty text, and the preview stays blank.
    const int model = checkedNumber(models, -1);
    return previewText(model);
}

void ZrSRegressionPage::updateEquation()
{
    // Only requests a repaint. The text is looked up later, in paintEvent(), from the radio
    // checked at that time.
    QWidget::update();
}

// Call once per page: radios are appended to models, and a second call would give them the codes 7
// and up, which have no entry in modelTable. The place of the call sets the place of the row,
// below the check boxes on two pages and above them on the residuals page.
void ZrSRegressionPage::addModelRow(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    auto *group = new QGroupBox(tr("Regression Model"), this);
    group->setObjectName(QStringLiteral("groupBox_2"));
    auto *column = new QVBoxLayout(group);
    for (const Model &model : modelTable) {
        auto *button = new QRadioButton(tr(model.text), group);
        button->setObjectName(QLatin1String(model.name));
        column->addWidget(button);
        models.append(button);
        // released comes from the user's click, not from a setChecked() call while a data set is
        // loaded.
        connect(button, &QRadioButton::released, this, &ZrSRegressionPage::updateEquation);
    }
    row->addWidget(group);
    // An empty widget that only reserves space in the row; the page itself paints the equation
    // over this area.
    regressionEqn = new QWidget(this);
    regressionEqn->setObjectName(QStringLiteral("regressionEqn"));
    regressionEqn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(regressionEqn);
    layout->addLayout(row);
}

// Needs options to be set; the pages test for null before they call it.
const ZrOptionDataSet &ZrSRegressionPage::shown() const
{
    return options->dataSets[dataSet < 0 ? 0 : dataSet];
}

// The pointers lead into options->dataSets and are meant for immediate use. A page for one data
// set gets a list of one, so updateData() needs no separate path for the two cases. Like shown(),
// it needs options to be set.
QVector<ZrOptionDataSet *> ZrSRegressionPage::targets() const
{
    QVector<ZrOptionDataSet *> list;
    if (dataSet >= 0) {
        list.append(&options->dataSets[dataSet]);
    } else {
        for (ZrOptionDataSet &each : options->dataSets)
            list.append(&each);
    }
    return list;
}

void ZrSRegressionPage::loadModel()
{
    checkNumbered(models, shown().regressionModel);
}

void ZrSRegressionPage::storeModel(ZrOptionDataSet &target) const
{
    // The fallback is the target's own code. With no radio checked, data sets with different
    // models therefore keep their differences, even when the page stores into all of them.
    target.regressionModel = checkedNumber(models, target.regressionModel);
}

void ZrSRegressionPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The preview widget is a direct child of the page, so its geometry is already in the
    // coordinates this painter uses.
    const QRect area = regressionEqn->geometry();
    ZrEOptions equationOptions(5);
    ZrEquationEngine engine;
    painter.setFont(defaultFont());
    engine.setText(previewText(), equationOptions);
    // Doubled after setText(), so the larger size is in the options handed to paint(): a 10 point
    // font is painted at 20.
    equationOptions.Font.setPointSizeF(equationOptions.Font.pointSizeF() * 2);
    engine.hAnchor = AnchorLeft;
    engine.vAnchor = AnchorVCentre;
    engine.paint(&painter, area.left(), area.center().y(), equationOptions);
}

// ---- Line graph

ZrSPageLineGraph::ZrSPageLineGraph(ZrOptionStat3 *options, int dataSet, QWidget *parent)
    : ZrSRegressionPage(options, dataSet, parent)
{
    setObjectName(QStringLiteral("ZrSPageLineGraph"));
    resize(300, 415);
    setWindowTitle(tr("Line Graph"));
    QVBoxLayout *layout = pageLayout(this);
    fillGaps = addCheck(this, layout, "fillGaps", tr("Fill Gaps in Data"));
    showLines = addCheck(this, layout, "showLines", tr("Show Lines"));
    showPoints = addCheck(this, layout, "showPoints", tr("Show Data Points"));
    useLabels = addCheck(this, layout, "useLabels", tr("Use Labels for x Axis"));

    auto *group = new QGroupBox(tr("Smoothing Type"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupRow = new QHBoxLayout(group);
    auto *radios = new QVBoxLayout;
    radios->setSpacing(2);
    // The order is the stored code: None is 0 and Regression is 3.
    const QPair<const char *, QString> smoothingRadios[]
        = {{"noSmoothing", tr("None")}, {"movingPointAverage", tr("Moving Point Average")},
            {"seasonalised", tr("Seasonalised")}, {"regression", tr("Regression")}};
    for (const auto &radio : smoothingRadios) {
        auto *button = new QRadioButton(radio.second, group);
        button->setObjectName(QLatin1String(radio.first));
        radios->addWidget(button);
        smoothing.append(button);
    }
    groupRow->addLayout(radios);
    groupRow->addStretch();
    groupRow->addWidget(new QLabel(tr("Cycle Length"), group));
    // The 4 is a placeholder until updateWidgets() writes the data set's own cycle; without
    // options it stays.
    cycleLength = new QLineEdit(QStringLiteral("4"), group);
    cycleLength->setObjectName(QStringLiteral("cycleLength"));
    groupRow->addWidget(cycleLength);
    layout->addWidget(group);
    addModelRow(layout);
    layout->addStretch();
}

void ZrSPageLineGraph::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionDataSet &data = shown();
    fillGaps->setChecked(data.fillGaps);
    showLines->setChecked(data.showLine);
    showPoints->setChecked(data.showPoints);
    // Belongs to the options as a whole, not to the data set shown, so changing it on the page of
    // one data set changes it for the graph.
    useLabels->setChecked(options->lineUsesLabels);
    checkNumbered(smoothing, data.smoothingType);
    loadModel();
    cycleLength->setText(formatPlainNumber(data.cycleLen, 0));
}

void ZrSPageLineGraph::updateData()
{
    if (!options)
        return;
    options->lineUsesLabels = useLabels->isChecked();
    for (ZrOptionDataSet *target : targets()) {
        target->fillGaps = fillGaps->isChecked();
        target->showLine = showLines->isChecked();
        target->showPoints = showPoints->isChecked();
        target->smoothingType = checkedNumber(smoothing, target->smoothingType);
        storeModel(*target);
        // The result can be ignored because a failed read leaves cycleLen alone: "6.8" stores 6,
        // "0" stores nothing. The typed text stays in the field until the next updateWidgets().
        ZrSPageTexts::readCount(
            cycleLength->text(), 1, ZrSPageTexts::maximumCycle, &target->cycleLen);
    }
}

// ---- Scattergraph

ZrSPageScattergraph::ZrSPageScattergraph(ZrOptionStat3 *options, int dataSet, QWidget *parent)
    : ZrSRegressionPage(options, dataSet, parent)
{
    setObjectName(QStringLiteral("ZrSPageScattergraph"));
    resize(316, 277);
    setWindowTitle(tr("Scatter Graph"));
    QVBoxLayout *layout = pageLayout(this);
    showLine = addCheck(this, layout, "showLine", tr("Show Line"));
    showResiduals = addCheck(this, layout, "showResiduals", tr("Show Residuals"));
    joinDots = addCheck(this, layout, "joinDots", tr("Join Dots"));
    addModelRow(layout);
    layout->addStretch();
}

void ZrSPageScattergraph::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionDataSet &data = shown();
    showLine->setChecked(data.showLine);
    showResiduals->setChecked(data.showResiduals);
    joinDots->setChecked(options->scatterJoinDots);
    loadModel();
}

void ZrSPageScattergraph::updateData()
{
    if (!options)
        return;
    // One flag shared by the data sets, hence stored once, outside the loop.
    options->scatterJoinDots = joinDots->isChecked();
    for (ZrOptionDataSet *target : targets()) {
        target->showLine = showLine->isChecked();
        target->showResiduals = showResiduals->isChecked();
        storeModel(*target);
    }
}

// ---- Residuals graph

ZrSPageResidualsGraph::ZrSPageResidualsGraph(ZrOptionStat3 *options, int dataSet, QWidget *parent)
    : ZrSRegressionPage(options, dataSet, parent)
{
    setObjectName(QStringLiteral("ZrSPageResidualsGraph"));
    resize(333, 231);
    setWindowTitle(tr("Residuals Graph"));
    QVBoxLayout *layout = pageLayout(this);
    addModelRow(layout);
    joinToAxis = addCheck(this, layout, "joinToAxis", tr("Join to Axis"));
    layout->addStretch();
}

void ZrSPageResidualsGraph::updateWidgets()
{
    if (!options)
        return;
    // Comes from the options, so of the data set shown this page uses only the model.
    joinToAxis->setChecked(options->residualsJoinDots);
    loadModel();
}

void ZrSPageResidualsGraph::updateData()
{
    if (!options)
        return;
    options->residualsJoinDots = joinToAxis->isChecked();
    // The model is the only setting written per data set here.
    for (ZrOptionDataSet *target : targets())
        storeModel(*target);
}
