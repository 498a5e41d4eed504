/*
 * Builds the input pages of the random data generators and turns each page's entries into a
 * formula call with a target column. Most pages are a Form table handed to ZrSDataGenFieldPage,
 * which lays out the fields and later joins them in formulaOrder, followed by the number of
 * trials. The exponential page adds its own check and conversion, while dice, bivariate and time
 * series build their forms and argument lists themselves. Widgets are looked up again by the names
 * they were added with, so a name must match in both places. Argument order is fixed here and can
 * differ from the order on the form.
 */
#include "ZrSDataGenPages.h"

#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrSDataGenFormulas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>

namespace {
constexpr int regressionMinimumWidth = 200;
// This equals Qt's QWIDGETSIZE_MAX, so the combo box has no upper limit on its width.
constexpr int regressionMaximumWidth = 16777215;
constexpr int diceCount = 6;
// The face list is None, 2, 3, 4, 5, 6 and so on, so index 5 is the entry "6". Changing the start
// of that list means changing this index.
constexpr int sixFacesIndex = 5;
/// The eighth argument of "tsdgen(", which carries nothing from the page.
const char *const timeSeriesPlaceholder = "00000000000000000000000000000000000000";

// These labels are only marked for translation here. They are shared by several pages, so they are
// passed along with the "ZrSDataGenWizard" context instead of the page's own.
const char *const columnLabel = QT_TRANSLATE_NOOP("ZrSDataGenWizard", "Place Results in Column");
const char *const trialsLabel = QT_TRANSLATE_NOOP("ZrSDataGenWizard", "Number of Trials");

/// Entry texts and model codes of the regression combo boxes.
struct RegressionEntry
{
    const char *text;
    int model;
};
// The codes are not list positions: "Power" stands at index 4 but has code 2. The code is
// therefore stored as item data, and entries can be reordered without changing the formulas as
// long as each keeps its code.
const RegressionEntry regressionEntries[] = {
    {"y = a + bx        (Linear)", 0},
    {"y = a + bx + cx^2 (Quadratic)", 1},
    {"y = a.e^(bx)      (Exponential)", 3},
    {"y = a + b.ln(x)   (Logarithmic)", 4},
    {"y = a.x^b         (Power)", 2},
    {"y = a + b/x       (Reciprocal)", 6},
    {"y = a + bx        (Median Line)", 5},
};
constexpr int quadraticModel = 1;

// Sets up a combo box that the page has already added, and returns the same pointer so that the
// call can wrap addCombo().
QComboBox *regressionCombo(QComboBox *box)
{
    box->setMinimumWidth(regressionMinimumWidth);
    box->setMaximumWidth(regressionMaximumWidth);
    for (const RegressionEntry &entry : regressionEntries)
        box->addItem(QString::fromLatin1(entry.text), entry.model);
    return box;
}

/// Selects the entry whose code is the model; none when no entry has it.
void selectModel(QComboBox *box, int model)
{
    box->setCurrentIndex(box->findData(model));
}

// Gives the code of the selected model as formula text. With nothing selected it falls back to 0,
// the code of the linear model, so the argument is still present and the ones after it keep their
// places.
QString modelCode(const QComboBox *box)
{
    const int model = box->currentIndex() < 0 ? 0 : box->currentData().toInt();
    return ZrSDataGenFormulas::computedNumber(model);
}

// Enables c for the quadratic model, the only entry whose equation has a c term. An empty
// selection counts as not quadratic. Disabling does not clear the text, and c keeps its place in
// the argument list whatever the model.
void enableForQuadratic(QLineEdit *c, const QComboBox *box)
{
    if (c)
        c->setEnabled(box->currentIndex() >= 0 && box->currentData().toInt() == quadraticModel);
}

// Group captions for the field pages, translated in the shared context like the labels above.
const char *const discrete = QT_TRANSLATE_NOOP("ZrSDataGenWizard", "Discrete");
const char *const continuous = QT_TRANSLATE_NOOP("ZrSDataGenWizard", "Continuous");
} // namespace

// Lays out the page from the form and keeps copies of what getFormulaString() needs later: the
// function name and the order of the fields. The form is a temporary in the derived constructors,
// so no reference to it may be kept.
ZrSDataGenFieldPage::ZrSDataGenFieldPage(const Form &form, int column, QWidget *parent)
    : ZrSDataGenWizard(parent), function(QString::fromLatin1(form.function))
{
    buildFrame(form.context, form.title, form.group);
    QGridLayout *grid = addGrid();
    for (const Row &row : form.rows)
        addField(grid, form.context, row.label, row.name, row.defaultText);
    // The trial count is added for every form, after its own rows, so a form must not list it
    // again or use the name "numberTrials" for another field.
    addField(grid, "ZrSDataGenWizard", trialsLabel, "numberTrials", "50");
    columnReference
        = addColumnCombo(grid, "ZrSDataGenWizard", columnLabel, "columnReference", column);
    finishFrame(form.context, form.description);
    // Each name here must belong to one of the rows above, because the formula fetches its texts
    // by these names.
    for (const char *name : form.formulaOrder)
        formulaOrder << QString::fromLatin1(name);
}

// Passes on the fields in formulaOrder and then the trial count, which is always last. On the
// binomial page this means attempts, probability and numberTrials. The function name already holds
// its opening bracket, as in "randbinomial(".
QString ZrSDataGenFieldPage::getFormulaString()
{
    return ZrSDataGenFormulas::call(
        function, fieldTexts(formulaOrder) << countArgument(QStringLiteral("numberTrials")));
}

// The position in the combo box is the column number, so the first entry stands for column 0.
int ZrSDataGenFieldPage::getColumn()
{
    return columnReference->currentIndex();
}

ZrPageRandBetween::ZrPageRandBetween(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandBetween", QT_TR_NOOP("Equi-Likely Integers"), discrete,
            QT_TR_NOOP("Generate random integers which are uniformly "
                       "distributed between a low and a high score.  This "
                       "could, for example, be used to simulate rolls of a "
                       "die."),
            "randbetween(",
            {{QT_TR_NOOP("Low Integer"), "low", "1"}, {QT_TR_NOOP("High Integer"), "high", "10"}},
            {"low", "high"}},
        column, parent)
{ }

ZrPageRandBernoulli::ZrPageRandBernoulli(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandBernoulli", QT_TR_NOOP("Bernoulli"), discrete,
            QT_TR_NOOP("Perform Bernoulli trials (where 0 represents a failure "
                       "and 1 a success) with a given probability of success "
                       "for each trial"),
            "randbernoulli(",
            {{QT_TR_NOOP("Probability of Success for Each Trial"), "probability", "0.5"}},
            {"probability"}},
        column, parent)
{ }

// Two counts are sent: attempts, the n within one trial, comes first, and the shared numberTrials,
// how many trials to run, comes last.
ZrPageRandBinomial::ZrPageRandBinomial(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandBinomial", QT_TR_NOOP("Binomial"), discrete,
            QT_TR_NOOP("Perform binomial trials which count the number of "
                       "successes in a sequence of n independent yes/no "
                       "experiments, each of which yields success with "
                       "probability p"),
            "randbinomial(",
            {{QT_TR_NOOP("Number of Attempts per Trial (n)"), "attempts", "10"},
                {QT_TR_NOOP("Probability of Success per Attempt (p)"), "probability", "0.5"}},
            {"attempts", "probability"}},
        column, parent)
{ }

// The formula order differs from the form order. With the defaults untouched, the fields are taken
// as drawn 5, population 10, success 5, and then the 50 trials.
ZrPageRandHyperGeometric::ZrPageRandHyperGeometric(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandHyperGeometric", QT_TR_NOOP("Hypergeometric"), discrete,
            QT_TR_NOOP("Perform hypergeometric trials which simulate how many "
                       "successes occur when drawing n items from a "
                       "population of N where m items represent success - "
                       "WITHOUT REPLACEMENT"),
            "randhypergeometric(",
            {{QT_TR_NOOP("Total Number of Items (N)"), "population", "10"},
                {QT_TR_NOOP("Number of Items Representing a Success (m)"), "success", "5"},
                {QT_TR_NOOP("Number of Items Drawn per Trial (n)"), "drawn", "5"}},
            // The items drawn come first, although the form lists them last.
            {"drawn", "population", "success"}},
        column, parent)
{ }

ZrPageRandGeometric::ZrPageRandGeometric(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandGeometric", QT_TR_NOOP("Geometric"), discrete,
            QT_TR_NOOP("Perform geometric trials which count the number of "
                       "attempts before the first success where the "
                       "probability of success on each attempt is p.  By "
                       "making p = 0.166667 you could, for example, simulate "
                       "the number of rolls of a die before you roll a 6"),
            "randgeometric(", {{QT_TR_NOOP("Probability of Success (p)"), "probability", "0.5"}},
            {"probability"}},
        column, parent)
{ }

// The required successes go before the probability, so swapping the names in the order list would
// change the meaning of the call without any error here.
ZrPageRandNegBinomial::ZrPageRandNegBinomial(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandNegBinomial", QT_TR_NOOP("Negative Binomial"), discrete,
            QT_TR_NOOP("Perform negative binomial tirals which count the number "
                       "of attempts before the nth success where the "
                       "probability of success on each attempt is p.  The "
                       "geometric distribution is a negative binomial "
                       "distribution where n = 1."),
            "randnegbinomial(",
            {{QT_TR_NOOP("Number of Successes Required (n)"), "successes", "10"},
                {QT_TR_NOOP("Probability of Success Per Attempt (p)"), "probability", "0.5"}},
            {"successes", "probability"}},
        column, parent)
{ }

// The field named "successes" holds an average per trial, unlike the field of that name on the
// negative binomial page, which holds a required number.
ZrPageRandPoisson::ZrPageRandPoisson(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandPoisson", QT_TR_NOOP("Poisson"), discrete,
            QT_TR_NOOP("Perform Poisson trials where we are given an average "
                       "number of successes per trial"),
            "randpoisson(", {{QT_TR_NOOP("Average Number of Successes"), "successes", "2"}},
            {"successes"}},
        column, parent)
{ }

ZrPageRandNormal::ZrPageRandNormal(int column, QWidget *parent)
    : ZrSDataGenFieldPage({"ZrPageRandNormal", QT_TR_NOOP("Normal"), continuous,
                              QT_TR_NOOP("Generate trials which fit a normal distribution with "
                                         "given mean and standard deviation."),
                              "randnormal(",
                              {{QT_TR_NOOP("Mean"), "mean", "50"},
                                  {QT_TR_NOOP("Standard Deviation"), "standardDeviation", "10"}},
                              {"mean", "standardDeviation"}},
        column, parent)
{ }

// With no rows and an empty order, the form shows only the trial count and the column, and the
// trial count is the sole argument.
ZrPageRandUniform::ZrPageRandUniform(int column, QWidget *parent)
    : ZrSDataGenFieldPage({"ZrPageRandUniform", QT_TR_NOOP("Uniform"), continuous,
                              QT_TR_NOOP("Generate random numbers uniformly distributed between 0 "
                                         "and 1."),
                              "rand(", {}, {}},
        column, parent)
{ }

// The form supplies the layout and the default rate of 0.5, while the formula comes from this
// class's own getFormulaString(), because the typed rate has to be checked and converted first.
ZrPageRandExponential::ZrPageRandExponential(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandExponential", QT_TR_NOOP("Exponential"), continuous,
            QT_TR_NOOP("Generate random values which fit the exponential "
                       "distribution.  This can be used to simulate the time "
                       "between events in a Poisson process."),
            "randexponential(", {{QT_TR_NOOP("Rate Parameter"), "rate", "0.5"}}, {"rate"}},
        column, parent)
{ }

// Reads the rate and folds each unusable case into zrMissingValue, so callers have one value to
// test. Text that parses to the missing value, 0 and negative numbers all end there; 0.5 comes
// back as 0.5.
double ZrPageRandExponential::rate() const
{
    const double typed = parseFractionText(field(QStringLiteral("rate"))->text(), true);
    return typed != zrMissingValue && typed > 0 ? typed : zrMissingValue;
}

// Returns an empty string for an unusable rate. Otherwise the first argument is the result of
// meanOfRate(), not the text the user typed, so the base class version cannot be used here.
QString ZrPageRandExponential::getFormulaString()
{
    const double typed = rate();
    if (typed == zrMissingValue)
        return QString();
    return ZrSDataGenFormulas::call(QStringLiteral("randexponential("),
        {ZrSDataGenFormulas::meanOfRate(typed), countArgument(QStringLiteral("numberTrials"))});
}

// The rate is checked before the general field check, so a bad rate gets this specific message; an
// empty result means that both checks passed.
QString ZrPageRandExponential::badFieldMessage()
{
    return rate() == zrMissingValue ? tr("The Rate Parameter must be a number greater than 0.")
                                    : ZrSDataGenWizard::badFieldMessage();
}

ZrPageRandLogNormal::ZrPageRandLogNormal(int column, QWidget *parent)
    : ZrSDataGenFieldPage({"ZrPageRandLogNormal", QT_TR_NOOP("Log Normal"), continuous,
                              QT_TR_NOOP("Generate trials which fit a log-normal distribution "
                                         "with given mean and standard deviation."),
                              "randlognormal(",
                              {{QT_TR_NOOP("Mean"), "mean", "1"},
                                  {QT_TR_NOOP("Standard Deviation"), "standardDeviation", "0.5"}},
                              {"mean", "standardDeviation"}},
        column, parent)
{ }

ZrPageRandChiSquared::ZrPageRandChiSquared(int column, QWidget *parent)
    : ZrSDataGenFieldPage(
        {"ZrPageRandChiSquared", QT_TR_NOOP("Chi Squared"), continuous,
            QT_TR_NOOP("Generate random variables which fit the Chi-Squared "
                       "distribution"),
            "randchisquared(", {{QT_TR_NOOP("Degrees of Freedom"), "degrees", "2"}}, {"degrees"}},
        column, parent)
{ }

// Builds six face selectors named "die_1" to "die_6", which getFormulaString() looks up by the
// same pattern. They all carry the same label and differ only in name and position.
ZrPageRandDice::ZrPageRandDice(int column, QWidget *parent) : ZrSDataGenWizard(parent)
{
    buildFrame("ZrPageRandDice", QT_TR_NOOP("Dice Rolls"), "");
    QGridLayout *grid = addGrid();
    QStringList faces {tr("None")};
    // After "None" at index 0, a count stands at index count - 1, so 2 is at index 1 and 20 at
    // index 19.
    for (int count = 2; count <= 20; ++count)
        faces << QString::number(count);
    for (int die = 1; die <= diceCount; ++die) {
        const QByteArray name = "die_" + QByteArray::number(die);
        QComboBox *box
            = addCombo(grid, "ZrPageRandDice", QT_TR_NOOP("Number of Faces"), name.constData());
        box->addItems(faces);
        // The page starts with two six-sided dice; dice 3 to 6 start at "None".
        box->setCurrentIndex(die <= 2 ? sixFacesIndex : 0);
    }
    addField(grid, "ZrSDataGenWizard", trialsLabel, "numberTrials", "50");
    columnReference
        = addColumnCombo(grid, "ZrSDataGenWizard", columnLabel, "columnReference", column);
    finishFrame("ZrPageRandDice",
        QT_TR_NOOP("Simulate rolling up to six dice, each with a given number of faces, and "
                   "summing the results."));
}

// Sends one argument for each of the six dice and then the trial count, seven in all. A die set to
// "None" is passed through diceFaces() as well and not skipped, so the trial count stays in
// seventh place.
QString ZrPageRandDice::getFormulaString()
{
    QStringList arguments;
    for (int die = 1; die <= diceCount; ++die)
        arguments << ZrSDataGenFormulas::diceFaces(
            combo(QStringLiteral("die_%1").arg(die))->currentText());
    arguments << countArgument(QStringLiteral("numberTrials"));
    return ZrSDataGenFormulas::call(QStringLiteral("diceroll("), arguments);
}

int ZrPageRandDice::getColumn()
{
    return columnReference->currentIndex();
}

// Builds the form for paired x and y data. Two target columns are chosen here: getColumn() reports
// the x column, and the y column travels inside the formula.
ZrPageRandBivariate::ZrPageRandBivariate(int column, int regressionModel, QWidget *parent)
    : ZrSDataGenWizard(parent)
{
    const char *context = "ZrPageRandBivariate";
    buildFrame(context, QT_TR_NOOP("Bivariate Data"), "");
    QGridLayout *modelGrid = addGrid();
    regression = regressionCombo(
        addCombo(modelGrid, context, QT_TR_NOOP("Regression Equation"), "regression"));
    QGridLayout *grid = addGrid();
    addField(grid, context, QT_TR_NOOP("Low x"), "low", "0");
    addField(grid, context, QT_TR_NOOP("High x"), "high", "10");
    addField(grid, context, QT_TR_NOOP("a"), "a", "1");
    addField(grid, context, QT_TR_NOOP("b"), "b", "1");
    addField(grid, context, QT_TR_NOOP("c"), "c", "0.1");
    addField(grid, context, QT_TR_NOOP("Target r (absolute value)"), "r", "0.9");
    addField(grid, context, QT_TR_NOOP("Number of Data Points"), "numTrials", "30");
    // x and y take the column and the next; beyond Y (or none) A and B.
    const bool fits = unsigned(column) <= 24;
    // Column 24 gives x in 24 and y in 25. Column 25 would need a 26 for y, so the pair falls back
    // to 0 and 1. A column of -1 becomes a huge unsigned number in the test and falls back the
    // same way.
    columnReferencex = addColumnCombo(
        grid, context, QT_TR_NOOP("Place x Data in Column"), "columnReferencex", fits ? column : 0);
    columnReferencey = addColumnCombo(grid, context, QT_TR_NOOP("Place y Data in Column"),
        "columnReferencey", fits ? column + 1 : 1);
    finishFrame(context,
        QT_TR_NOOP("Generate bivariate data points that fit a given regression equation and "
                   "target a given correlation coefficient (r).  Note that r must be entered as "
                   "as a positive value.  If you want a negative correlation, indicate this by "
                   "making b negative."));
    // Connected before selectModel() below, so that choosing the quadratic model there also
    // enables c.
    connect(regression, &QComboBox::currentIndexChanged, this, &ZrPageRandBivariate::updateWidgets);
    // Adding the first entry already made index 0 current, so selecting the linear model changes
    // no index and sends no signal. Without this line c would stay enabled in that case.
    field(QStringLiteral("c"))->setEnabled(false);
    selectModel(regression, regressionModel);
}

// Builds nine arguments in a fixed order: the y column, low, high, a, b, c, the model code, r and
// the number of points. The y column goes in as its combo box index.
QString ZrPageRandBivariate::getFormulaString()
{
    QStringList arguments {ZrSDataGenFormulas::computedNumber(columnReferencey->currentIndex())};
    arguments << fieldTexts({QStringLiteral("low"), QStringLiteral("high"), QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c")});
    arguments << modelCode(regression);
    arguments << fieldTexts({QStringLiteral("r")}) << countArgument(QStringLiteral("numTrials"));
    return ZrSDataGenFormulas::call(QStringLiteral("bidatagen("), arguments);
}

// Only the x column is reported as the target; the y column is already the first argument of the
// formula.
int ZrPageRandBivariate::getColumn()
{
    return columnReferencex->currentIndex();
}

// Runs on each change of the selected model, so c follows the choice.
void ZrPageRandBivariate::updateWidgets()
{
    enableForQuadratic(field(QStringLiteral("c")), regression);
}

// Builds the form for a trend with a cycle on top of it. Noise and volatility are set with
// sliders, the other values are typed, and a single column receives the data.
ZrPageRandTimeSeries::ZrPageRandTimeSeries(int column, int regressionModel, QWidget *parent)
    : ZrSDataGenWizard(parent)
{
    const char *context = "ZrPageRandTimeSeries";
    buildFrame(context, QT_TR_NOOP("Time Series Data"), "");
    QGridLayout *modelGrid = addGrid();
    regression = regressionCombo(
        addCombo(modelGrid, context, QT_TR_NOOP("Regression Equation"), "regression"));
    QGridLayout *parameters = addGrid();
    addField(parameters, context, QT_TR_NOOP("a"), "a", "10");
    addField(parameters, context, QT_TR_NOOP("b"), "b", "0.1");
    addField(parameters, context, QT_TR_NOOP("c"), "c", "0.1");
    addField(parameters, context, QT_TR_NOOP("Cycle Length"), "cycleLength", "4");
    QGridLayout *sliders = addGrid();
    addSlider(sliders, context, QT_TR_NOOP("Noise (Random Component)"), "noise");
    addSlider(sliders, context, QT_TR_NOOP("Volatility (Cycle Component)"), "volatility");
    QGridLayout *points = addGrid();
    addField(points, context, QT_TR_NOOP("Number of Data Points"), "numTrials", "30");
    columnReference = addColumnCombo(
        points, context, QT_TR_NOOP("Place Data in Column"), "columnReference", column);
    finishFrame(context,
        QT_TR_NOOP("Generate Time-Series Data that fits a given regression equation and cycle "
                   "length.  Add noise to the cycle (so the cycle is not \"perfect\") and move "
                   "the volatility slider to determine how dramatic the cycle is."));
    // As on the bivariate page, the connection comes before the model is selected, so an initial
    // quadratic model enables c through the signal.
    connect(
        regression, &QComboBox::currentIndexChanged, this, &ZrPageRandTimeSeries::updateWidgets);
    // Covers the linear start, where the index stays at 0 and no signal arrives to disable c.
    field(QStringLiteral("c"))->setEnabled(false);
    selectModel(regression, regressionModel);
}

// Builds nine arguments in a fixed order: cycle length, a, b, c, the model code, noise,
// volatility, the placeholder and the number of points. The cycle length comes first, although the
// form lists it after c.
QString ZrPageRandTimeSeries::getFormulaString()
{
    QStringList arguments = fieldTexts({QStringLiteral("cycleLength"), QStringLiteral("a"),
        QStringLiteral("b"), QStringLiteral("c")});
    arguments << modelCode(regression);
    // Slider positions are integers and go through sliderFraction() before they enter the formula,
    // noise before volatility.
    arguments << ZrSDataGenFormulas::sliderFraction(slider(QStringLiteral("noise"))->value());
    arguments << ZrSDataGenFormulas::sliderFraction(slider(QStringLiteral("volatility"))->value());
    // The placeholder must stay in the list even though it is constant; without it the number of
    // points would move from ninth place to eighth.
    arguments << QString::fromLatin1(timeSeriesPlaceholder);
    arguments << countArgument(QStringLiteral("numTrials"));
    return ZrSDataGenFormulas::call(QStringLiteral("tsdgen("), arguments);
}

int ZrPageRandTimeSeries::getColumn()
{
    return columnReference->currentIndex();
}

// Keeps c in step with the selected model, by the same rule as the bivariate page.
void ZrPageRandTimeSeries::updateWidgets()
{
    enableForQuadratic(field(QStringLiteral("c")), regression);
}
