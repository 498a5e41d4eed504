/*
 * Drives the data generator dialog and its pages, comparing the formulas they build with fixed
 * texts, with the rows the formula runner asks for and with the message that refuses a bad count.
 * page() makes one page without the dialog; the dialog tests choose a page by its row in the list,
 * such as 9 for Normal or 11 for Exponential. Field texts are set first, then getFormulaString()
 * and badFieldMessage() are read from the same page. Number notation follows the locale, so tests
 * that depend on it hold a ZrLocaleScope while the page is built and read.
 */
#include "ZrDataGeneratorDlg.h"
#include "ZrFakeInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrSDataGenPages.h"
#include "ZrStatData3.h"
#include "ZrStatFormulaRunner.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <functional>
#include <memory>

namespace {
using PageMaker = std::function<ZrSDataGenWizard *(int column, int model)>;

// Only Bivariate and TimeSeries receive the model; the other makers ignore it. An unlisted name
// gives an empty function, and calling that throws, so names in the test data must match the keys
// here.
PageMaker maker(const QString &name)
{
    static const QMap<QString, PageMaker> makers {
        {"Between", [](int c, int) { return new ZrPageRandBetween(c); }},
        {"Bernoulli", [](int c, int) { return new ZrPageRandBernoulli(c); }},
        {"Binomial", [](int c, int) { return new ZrPageRandBinomial(c); }},
        {"HyperGeometric", [](int c, int) { return new ZrPageRandHyperGeometric(c); }},
        {"Geometric", [](int c, int) { return new ZrPageRandGeometric(c); }},
        {"NegBinomial", [](int c, int) { return new ZrPageRandNegBinomial(c); }},
        {"Poisson", [](int c, int) { return new ZrPageRandPoisson(c); }},
        {"Normal", [](int c, int) { return new ZrPageRandNormal(c); }},
        {"Uniform", [](int c, int) { return new ZrPageRandUniform(c); }},
        {"Exponential", [](int c, int) { return new ZrPageRandExponential(c); }},
        {"LogNormal", [](int c, int) { return new ZrPageRandLogNormal(c); }},
        {"ChiSquared", [](int c, int) { return new ZrPageRandChiSquared(c); }},
        {"Dice", [](int c, int) { return new ZrPageRandDice(c); }},
        {"Bivariate", [](int c, int m) { return new ZrPageRandBivariate(c, m); }},
        {"TimeSeries", [](int c, int m) { return new ZrPageRandTimeSeries(c, m); }},
    };
    return makers.value(name);
}

// The caller owns the page. Column -1 stands for no column chosen.
std::unique_ptr<ZrSDataGenWizard> page(const QString &name, int column = -1, int model = 0)
{
    return std::unique_ptr<ZrSDataGenWizard>(maker(name)(column, model));
}

/// Every generator page with the name of its count field.
const std::pair<const char *, const char *> countFields[] = {
    {"Between", "numberTrials"},
    {"Bernoulli", "numberTrials"},
    {"Binomial", "numberTrials"},
    {"HyperGeometric", "numberTrials"},
    {"Geometric", "numberTrials"},
    {"NegBinomial", "numberTrials"},
    {"Poisson", "numberTrials"},
    {"Normal", "numberTrials"},
    {"Uniform", "numberTrials"},
    {"Exponential", "numberTrials"},
    {"LogNormal", "numberTrials"},
    {"ChiSquared", "numberTrials"},
    {"Dice", "numberTrials"},
    {"Bivariate", "numTrials"},
    {"TimeSeries", "numTrials"},
};

/// The formula's last argument.
QString lastArgument(const QString &formula, QChar separator)
{
    // The argument starts after the last separator, or after the opening parenthesis when there is
    // no separator. For "rand(50)" the separator search gives -1 and the parenthesis is at 4, so
    // from is 5 and 8 - 1 - 5 = 2 characters are taken: "50". The text must end with the closing
    // parenthesis. In a decimal comma locale the separator has to be ';', since a comma may stand
    // inside a number.
    const qsizetype from
        = std::max(formula.lastIndexOf(separator), formula.indexOf(QLatin1Char('('))) + 1;
    return formula.mid(from, formula.size() - 1 - from);
}

QListWidget *pageTree(ZrDataGeneratorDlg &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("tree"));
}
} // namespace

class TestZrDataGeneratorDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so settings saved by one case
    // don't reach the next.
    void init() { ZrTestApp::clearSettings(); }

    void listTitlesAndButtons()
    {
        ZrDataGeneratorDlg dialog(0, -1, 0);
        QListWidget *tree = pageTree(dialog);
        QStringList titles;
        for (int i = 0; i < tree->count(); ++i)
            titles << tree->item(i)->text();
        const QString indent = QStringLiteral("     ");
        // The order matters beyond this test: other tests select pages by these positions, counted
        // from 0. Rows 0 and 8 are the headings "Discrete" and "Continuous", so a new entry shifts
        // the numbers used below.
        QCOMPARE(titles,
            QStringList({"Discrete", indent + "Equi-Likely Integers", indent + "Bernoulli",
                indent + "Binomial", indent + "Hypergeometric", indent + "Geometric",
                indent + "Negative Binomial", indent + "Poisson", "Continuous", indent + "Normal",
                indent + "Uniform", indent + "Exponential", indent + "Log Normal",
                indent + "Chi Squared", "Bivariate Data", "Time Series Data", "Dice"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Generators"));
        QCOMPARE(dialog.minimumSize(), QSize(700, 500));
        // A child widget is not visible until its window is shown, so without this the two checks
        // below would pass even for buttons that were not hidden.
        dialog.show();
        QVERIFY(!dialog.setAsDefaultButton()->isVisible());
        QVERIFY(!dialog.applyButton()->isVisible());
    }

    void firstPageByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("formula");
        // Kinds 1, 2 and 3 open the bivariate, time series and dice pages. The others tried here,
        // 0, 4 and -1, open the Normal page.
        QTest::newRow("0") << 0 << 9 << "randnormal(50,10,50)";
        QTest::newRow("4") << 4 << 9 << "randnormal(50,10,50)";
        QTest::newRow("-1") << -1 << 9 << "randnormal(50,10,50)";
        QTest::newRow("bivariate") << 1 << 14 << "bidatagen(1,0,10,1,1,0.1,0,0.9,30)";
        QTest::newRow("time series") << 2 << 15
                                     << "tsdgen(4,10,0.1,0.1,0,0.5,0.5,"
                                        "00000000000000000000000000000000000000,30)";
        QTest::newRow("dice") << 3 << 16 << "diceroll(6,6,0,0,0,0,50)";
    }
    void firstPageByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        ZrDataGeneratorDlg dialog(kind, -1, 0);
        QCOMPARE(pageTree(dialog)->currentRow(), row);
        QCOMPARE(dialog.shownPage(), dialog.pageList().at(row));
        QTEST(dialog.getFormulaString(), "formula");
        // The dialog was opened with column -1, which a generator page turns into the first
        // column.
        QCOMPARE(dialog.getColumn(), 0);
    }

    void headingPageGivesNothing()
    {
        ZrDataGeneratorDlg dialog(0, 5, 0);
        // Row 8 is the "Continuous" heading. It reports column -1 although the dialog was opened
        // for column 5, and that column returns once a generator row is selected again.
        pageTree(dialog)->setCurrentRow(8);
        QVERIFY(dialog.shownPage()->isHeadingPage());
        QCOMPARE(dialog.getFormulaString(), QString());
        QCOMPARE(dialog.getColumn(), -1);
        pageTree(dialog)->setCurrentRow(1);
        QCOMPARE(dialog.getColumn(), 5);
    }

    void defaultFormulas_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");
        // The page name doubles as the data row's tag. In the third text the comma is the decimal
        // sign, so the arguments are separated by semicolons.
        const auto row = [](const char *page, const char *point, const char *comma) {
            QTest::newRow(page) << page << point << comma;
        };
        row("Between", "randbetween(1,10,50)", "randbetween(1;10;50)");
        row("Bernoulli", "randbernoulli(0.5,50)", "randbernoulli(0,5;50)");
        row("Binomial", "randbinomial(10,0.5,50)", "randbinomial(10;0,5;50)");
        row("HyperGeometric", "randhypergeometric(5,10,5,50)", "randhypergeometric(5;10;5;50)");
        row("Geometric", "randgeometric(0.5,50)", "randgeometric(0,5;50)");
        row("NegBinomial", "randnegbinomial(10,0.5,50)", "randnegbinomial(10;0,5;50)");
        row("Poisson", "randpoisson(2,50)", "randpoisson(2;50)");
        row("Normal", "randnormal(50,10,50)", "randnormal(50;10;50)");
        row("Uniform", "rand(50)", "rand(50)");
        // The page's rate 0.5 is the formula's mean 2.
        row("Exponential", "randexponential(2,50)", "randexponential(2;50)");
        row("LogNormal", "randlognormal(1,0.5,50)", "randlognormal(1;0,5;50)");
        row("ChiSquared", "randchisquared(2,50)", "randchisquared(2;50)");
        row("Dice", "diceroll(6,6,0,0,0,0,50)", "diceroll(6;6;0;0;0;0;50)");
        row("Bivariate", "bidatagen(1,0,10,1,1,0.1,0,0.9,30)",
            "bidatagen(1;0;10;1;1;0,1;0;0,9;30)");
        row("TimeSeries",
            "tsdgen(4,10,0.1,0.1,0,0.5,0.5,00000000000000000000000000000000000000,30)",
            "tsdgen(4;10;0,1;0,1;0;0,5;0,5;00000000000000000000000000000000000000;30)");
    }
    void defaultFormulas()
    {
        QFETCH(QString, page);
        {
            // The inner block ends this locale scope before the next one begins. The page is built
            // anew under each locale, so its default field texts and its formula use the same
            // notation.
            ZrLocaleScope locale("C");
            // The fetched variable page hides the helper function of that name, hence the leading
            // "::".
            QTEST(::page(page)->getFormulaString(), "point");
        }
        ZrLocaleScope locale("de_DE");
        QTEST(::page(page)->getFormulaString(), "comma");
    }

    void exponentialRateBecomesTheMean_data()
    {
        // The formula takes the reciprocal of the typed rate, so a rate of 2 gives a mean of 0.5.
        // Zero, a negative rate and text that is no number have no usable mean, and the formula is
        // then empty.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("formula");
        QTest::newRow("2") << "2"
                           << "randexponential(0.5,50)";
        QTest::newRow("0.25") << "0.25"
                              << "randexponential(4,50)";
        // A mean that doesn't end is written with sixteen decimals instead of being rounded to a
        // few.
        QTest::newRow("3") << "3"
                           << "randexponential(0.3333333333333333,50)";
        // The field also reads a fraction: 1/8 is 0.125, and its reciprocal is 8.
        QTest::newRow("fraction") << "1/8"
                                  << "randexponential(8,50)";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("negative") << "-1"
                                  << "";
        QTest::newRow("no number") << "abc"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void exponentialRateBecomesTheMean()
    {
        QFETCH(QString, rate);
        QFETCH(QString, formula);
        ZrLocaleScope locale("C");
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Messages are counted below, so those left by an earlier case have to go first.
        fake.reset();
        ZrDataGeneratorDlg dialog(0, -1, 0);
        pageTree(dialog)->setCurrentRow(11);
        auto *exponential = qobject_cast<ZrPageRandExponential *>(dialog.shownPage());
        QVERIFY(exponential);
        exponential->field(QStringLiteral("rate"))->setText(rate);
        QCOMPARE(dialog.getFormulaString(), formula);
        // Set explicitly so that a result of Accepted can only come from the accept() below; if
        // accept() refuses the input, Rejected stays.
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        // A bad rate keeps the dialog open and says why.
        QCOMPARE(
            dialog.result(), formula.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
        // A refusal must show exactly one message, and a good rate none.
        QCOMPARE(fake.messages.size(), formula.isEmpty() ? 1 : 0);
        if (formula.isEmpty())
            QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
    }

    /// A count of values past the table's 10000 rows keeps the dialog open
    /// and says so, before anything is generated; 10000 is taken.
    void aCountPastTheRowsIsRefused_data()
    {
        QTest::addColumn<int>("row");
        // The count field is called numTrials on the bivariate and time series pages and
        // numberTrials on the other two used here.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("refused");
        QTest::newRow("normal, 10001") << 9 << "numberTrials"
                                       << "10001" << true;
        QTest::newRow("exponential, 20000") << 11 << "numberTrials"
                                            << "20000" << true;
        QTest::newRow("bivariate, 1e5") << 14 << "numTrials"
                                        << "1e5" << true;
        QTest::newRow("time series, 10001") << 15 << "numTrials"
                                            << "10001" << true;
        // The largest count that fits. Together with 10001 above it pins the limit from both
        // sides.
        QTest::newRow("control: normal, 10000") << 9 << "numberTrials"
                                                << "10000" << false;
    }
    void aCountPastTheRowsIsRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QString, count);
        QFETCH(bool, refused);
        ZrLocaleScope locale("C");
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.reset();
        ZrDataGeneratorDlg dialog(0, -1, 0);
        pageTree(dialog)->setCurrentRow(row);
        auto *shown = qobject_cast<ZrSDataGenWizard *>(dialog.shownPage());
        QVERIFY(shown);
        // The name differs between pages, so a wrong one in the data fails here and is not
        // dereferenced below.
        QVERIFY(shown->field(field));
        shown->field(field)->setText(count);
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        QCOMPARE(dialog.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(fake.messages.size(), refused ? 1 : 0);
        if (refused) {
            // The message gives the count as a plain number: 1e5 is reported as 100000, the others
            // as they were typed.
            QCOMPARE(fake.messages.first().text,
                QStringLiteral("The table holds 10000 rows: %1 values would not fit. Ask for at "
                               "most 10000.")
                    .arg(count == QLatin1String("1e5") ? QStringLiteral("100000") : count));
        }
    }

    /// What the count check passes is what the formula runs, on every page:
    /// the formula language reads no exponent, so a count typed with one
    /// goes in as the number the check read; the formula then asks for those
    /// rows and fills them. 1e5 is refused by the check and by the formula.
    void aTypedCountRunsAsChecked_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("written");
        // -1: no count the check reads, left to the formula language.
        QTest::addColumn<double>("asked");
        // Whether the page's own check accepts the count, which is when badFieldMessage() is
        // empty.
        QTest::addColumn<bool>("passes");
        QTest::newRow("1e3") << "C"
                             << "1e3"
                             << "1000" << 1000.0 << true;
        QTest::newRow("1E3") << "C"
                             << "1E3"
                             << "1000" << 1000.0 << true;
        QTest::newRow("2.5e2") << "C"
                               << "2.5e2"
                               << "250" << 250.0 << true;
        QTest::newRow("1e+2") << "C"
                              << "1e+2"
                              << "100" << 100.0 << true;
        // The comma is the decimal sign here: 2,5 times 100 is 250, and the formula's arguments
        // are separated by semicolons.
        QTest::newRow("2,5e2, decimal comma") << "de_DE"
                                              << "2,5e2"
                                              << "250" << 250.0 << true;
        QTest::newRow("1e5, past the table") << "C"
                                             << "1e5"
                                             << "100000" << 100000.0 << false;
        QTest::newRow("control: 1000 as typed") << "C"
                                                << "1000"
                                                << "1000" << 1000.0 << true;
        // Written as typed, but no whole number: the check refuses it.
        QTest::newRow("control: 12.5 as typed") << "C"
                                                << "12.5"
                                                << "12.5" << 12.0 << false;
        QTest::newRow("control: no number, as typed") << "C"
                                                      << "abc"
                                                      << "abc" << -1.0 << false;
    }
    void aTypedCountRunsAsChecked()
    {
        QFETCH(QString, locale);
        QFETCH(QString, count);
        QFETCH(QString, written);
        QFETCH(double, asked);
        QFETCH(bool, passes);
        ZrLocaleScope scope(locale.toLatin1().constData());
        const QChar separator = locale == QLatin1String("C") ? u',' : u';';
        // The other fields keep their defaults, so a message from badFieldMessage() comes from the
        // count.
        for (const auto &[name, field] : countFields) {
            auto shown = page(QString::fromLatin1(name));
            shown->field(QString::fromLatin1(field))->setText(count);
            const QString formula = shown->getFormulaString();
            QCOMPARE(lastArgument(formula, separator), written);
            QCOMPARE(shown->badFieldMessage().isEmpty(), passes);
            // Text that is no number has no row count to compare, so the case ends once the
            // formula and the refusal have been checked.
            if (asked < 0)
                continue;
            ZrStatData3 document;
            // The runner takes the whole part, so 12.5 asks for 12 rows even though the check
            // refuses it. That is why asked and passes are separate columns.
            QCOMPARE(ZrStatFormulaRunner::rowsAsked(document, 0, formula), asked);
            // The page and the runner must refuse with the same wording. Of the counts listed,
            // only 1e5 gets here.
            if (asked > 10000)
                QCOMPARE(ZrStatFormulaRunner::refusalOfRows(asked), shown->badFieldMessage());
            if (!passes)
                continue;
            ZrStatFormulaRunner runner;
            // Actually runs the formula, so the test covers the rows that end up in the column as
            // well as the number asked for.
            runner.runColumn(document, 0, formula, ZrStatFormulaRunner::RetryUnstored);
            QVERIFY2(document.columns[0].rowCount() == int(asked),
                qPrintable(formula + QStringLiteral(" %1").arg(document.columns[0].rowCount())));
        }
    }

    /// Counts typed with an exponent, mantissas and exponents of a family:
    /// the formula asks for the rows of the count's exact value (computed
    /// here in integers), and the check refuses exactly those past 10000.
    void exponentCountsAgreeWithTheirValue()
    {
        ZrLocaleScope scope("C");
        // Mantissa digits with the places after their point.
        const std::pair<const char *, int> mantissas[]
            = {{"1", 0}, {"25", 1}, {"12", 0}, {"5", 1}, {"125", 2}, {"9999", 3}, {"10001", 4}};
        auto uniform = page(QStringLiteral("Uniform"));
        // The field belongs to the page and is reused for each text; only the count changes
        // between rounds.
        QLineEdit *field = uniform->field(QStringLiteral("numberTrials"));
        for (const auto &[digits, places] : mantissas) {
            QString mantissa = QString::fromLatin1(digits);
            // The point goes in counted from the right: "125" with 2 places becomes "1.25". "5"
            // with 1 place becomes ".5", which then gets its leading zero.
            if (places > 0)
                mantissa.insert(mantissa.size() - places, QLatin1Char('.'));
            if (mantissa.startsWith(QLatin1Char('.')))
                mantissa.prepend(QLatin1Char('0'));
            for (int exponent = -2; exponent <= 5; ++exponent) {
                for (const char *mark : {"e", "E", "e+"}) {
                    // An explicit plus before a negative exponent would give a text such as
                    // "1e+-2", which is no number.
                    if (exponent < 0 && QLatin1String(mark) == QLatin1String("e+"))
                        continue;
                    const QString typed
                        = mantissa + QLatin1String(mark) + QString::number(exponent);
                    // The value's whole part: digits * 10^(exponent - places).
                    long long whole = QString::fromLatin1(digits).toLongLong();
                    // Stays true while only zeros are cut off. At most one of the two loops below
                    // runs, depending on whether the exponent or the number of places is larger.
                    bool exact = true;
                    for (int k = 0; k < exponent - places; ++k)
                        whole *= 10;
                    for (int k = 0; k < places - exponent; ++k) {
                        // For 1.25e1, digits 125 with 2 places and exponent 1, one digit is
                        // dropped: 125 % 10 is 5, so exact becomes false and whole is 12, the
                        // whole part of 12.5. Once false, exact stays false even if later digits
                        // are zeros.
                        exact = exact && whole % 10 == 0;
                        whole /= 10;
                    }
                    field->setText(typed);
                    const QString formula = uniform->getFormulaString();
                    ZrStatData3 document;
                    // This holds for refused counts too: 1.25e1 asks for 12 rows and 1e5 for
                    // 100000, while the check below turns both down.
                    QVERIFY2(ZrStatFormulaRunner::rowsAsked(document, 0, formula) == double(whole),
                        qPrintable(typed + QStringLiteral(" -> ") + formula));
                    // No value of the family lies between 10000 and 10001;
                    // the check passes whole numbers from 1 only.
                    QVERIFY2(uniform->badFieldMessage().isEmpty()
                            == (exact && whole >= 1 && whole <= 10000),
                        qPrintable(typed));
                }
            }
        }
    }

    /// Counts typed as decimals of a family (signs, places, exponents,
    /// blanks): the check passes exactly the whole numbers from 1 to 10000,
    /// judged here from the text's exact value in integers, and what it
    /// passes asks the formula for those rows.
    void everyTypedCountIsJudgedByItsValue()
    {
        ZrLocaleScope scope("C");
        // The values lie around both limits. 100005 with one place is 10000.5, just past the
        // largest count and not whole, and 0 is just below the smallest.
        const char *const digitsFamily[]
            = {"0", "1", "5", "25", "125", "9999", "10000", "10001", "100005"};
        auto uniform = page(QStringLiteral("Uniform"));
        // A second page is fed the same texts, so that the judgement is seen not to depend on
        // which of the two pages reads the count.
        auto dice = page(QStringLiteral("Dice"));
        QLineEdit *uniformCount = uniform->field(QStringLiteral("numberTrials"));
        QLineEdit *diceCount = dice->field(QStringLiteral("numberTrials"));
        int passed = 0;
        for (const char *digitText : digitsFamily) {
            for (int places = 0; places <= 2; ++places) {
                for (int exponent = -2; exponent <= 4; ++exponent) {
                    for (const bool negative : {false, true}) {
                        QString mantissa = QString::fromLatin1(digitText);
                        // Zeros are added until at least one digit stands before the point: "5"
                        // with 2 places becomes "005" and then "0.05".
                        while (mantissa.size() <= places)
                            mantissa.prepend(QLatin1Char('0'));
                        if (places > 0)
                            mantissa.insert(mantissa.size() - places, QLatin1Char('.'));
                        QString typed = (negative ? QStringLiteral("-") : QString()) + mantissa;
                        // Within this loop -2 is a marker for a text without an exponent, so the
                        // exponents actually typed run from -1 to 4.
                        if (exponent != -2)
                            typed += QStringLiteral("e%1").arg(exponent);
                        // -2 stands for no exponent: the value is digits / 10^places.
                        const int power = (exponent == -2 ? 0 : exponent) - places;
                        // The value is kept as a fraction of integers, so no floating-point
                        // rounding enters the expectation. The largest numerator is 100005 times
                        // 10^4, which fits easily.
                        long long numerator = QString::fromLatin1(digitText).toLongLong();
                        long long denominator = 1;
                        for (int k = 0; k < power; ++k)
                            numerator *= 10;
                        for (int k = 0; k < -power; ++k)
                            denominator *= 10;
                        // "25" with 1 place and exponent 2 has power 1, giving 250 / 1, a whole
                        // 250. With 2 places and no exponent it is 25 / 100, which leaves a
                        // remainder and is refused.
                        const bool whole = numerator % denominator == 0;
                        const long long value = numerator / denominator;
                        // The sign is judged separately, because numerator and denominator are
                        // built from the digits alone.
                        const bool valid = !negative && whole && value >= 1 && value <= 10000;
                        // Each number is tried bare and with blanks around it; the blanks must not
                        // change the verdict.
                        for (const QString &text : {typed, QStringLiteral("  %1 ").arg(typed)}) {
                            uniformCount->setText(text);
                            diceCount->setText(text);
                            QVERIFY2(uniform->badFieldMessage().isEmpty() == valid,
                                qPrintable(
                                    text + QStringLiteral(": ") + uniform->badFieldMessage()));
                            // Compares the full message, so both pages must also give the same
                            // reason for a refusal.
                            QCOMPARE(dice->badFieldMessage(), uniform->badFieldMessage());
                            if (!valid)
                                continue;
                            // Counts the texts that reach the formula comparison.
                            ++passed;
                            ZrStatData3 document;
                            const QString formula = uniform->getFormulaString();
                            QVERIFY2(ZrStatFormulaRunner::rowsAsked(document, 0, formula)
                                    == double(value),
                                qPrintable(text + QStringLiteral(" -> ") + formula));
                        }
                    }
                }
            }
        }
        // Guards against a run in which no text was valid, since the formula comparison would then
        // never have been made.
        QVERIFY(passed > 0);
    }

    void typedTextGoesInUnchanged()
    {
        auto normal = page(QStringLiteral("Normal"));
        // The fraction and its blanks must reach the formula as typed, neither evaluated nor
        // trimmed. The cleared field leaves an empty argument, seen as two commas in a row.
        normal->field(QStringLiteral("mean"))->setText(QStringLiteral(" 1/2 "));
        normal->field(QStringLiteral("standardDeviation"))->clear();
        QCOMPARE(normal->getFormulaString(), QStringLiteral("randnormal( 1/2 ,,50)"));
    }

    void columnRules_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("bivariateStart");
        // Columns count from 0 in getColumn() but from 1 in the formula: D is 3 here and 4 in
        // "bidatagen(4,". Without a column both start at the first.
        QTest::newRow("none") << -1 << 0 << 0 << "bidatagen(1,";
        QTest::newRow("D") << 3 << 3 << 3 << "bidatagen(4,";
        QTest::newRow("Y") << 24 << 24 << 24 << "bidatagen(25,";
        // Z is where the pages differ: the single-column pages keep 25, while the bivariate page
        // goes back to the first column.
        QTest::newRow("Z") << 25 << 25 << 0 << "bidatagen(1,";
    }
    void columnRules()
    {
        QFETCH(int, column);
        // These four stand for the pages that fill one column, and they must return the requested
        // column even for Z.
        for (const char *name : {"Between", "Uniform", "Dice", "TimeSeries"})
            QTEST(page(QString::fromLatin1(name), column)->getColumn(), "single");
        auto bivariate = page(QStringLiteral("Bivariate"), column);
        QTEST(bivariate->getColumn(), "x");
        QFETCH(QString, bivariateStart);
        QVERIFY2(bivariate->getFormulaString().startsWith(bivariateStart),
            qPrintable(bivariate->getFormulaString()));
    }

    void modelPreselection_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("cEnabled");
        QTest::addColumn<QString>("code");
        for (const char *name : {"Bivariate", "TimeSeries"}) {
            const QByteArray tag(name);
            QTest::newRow(tag + " quadratic")
                << name << 1 << "y = a + bx + cx^2 (Quadratic)" << true << "1";
            QTest::newRow(tag + " power")
                << name << 2 << "y = a.x^b         (Power)" << false << "2";
            // The list has seven entries, 0 to 6, so 7 matches none: nothing is selected, c stays
            // disabled and the formula carries code 0.
            QTest::newRow(tag + " unknown") << name << 7 << "" << false << "0";
        }
    }
    void modelPreselection()
    {
        QFETCH(QString, page);
        QFETCH(int, model);
        QFETCH(QString, code);
        auto generator = ::page(page, -1, model);
        QComboBox *regression = generator->combo(QStringLiteral("regression"));
        QCOMPARE(regression->count(), 7);
        QTEST(regression->currentText(), "entry");
        QTEST(generator->field(QStringLiteral("c"))->isEnabled(), "cEnabled");
        // Splitting leaves the function name attached to the first argument, as in "bidatagen(1",
        // so index 0 is still the first argument. The model code is at index 6 for bidatagen and
        // at index 4 for tsdgen.
        const QStringList arguments
            = generator->getFormulaString().chopped(1).split(QLatin1Char(','));
        QCOMPARE(arguments.at(page == QLatin1String("Bivariate") ? 6 : 4), code);
        // Choosing the quadratic model enables c.
        regression->setCurrentIndex(1);
        QVERIFY(generator->field(QStringLiteral("c"))->isEnabled());
        // Going back to the first model must disable c again, whichever model the page was opened
        // with.
        regression->setCurrentIndex(0);
        QVERIFY(!generator->field(QStringLiteral("c"))->isEnabled());
    }

    void diceAndSliders()
    {
        auto dice = page(QStringLiteral("Dice"));
        QCOMPARE(dice->combo(QStringLiteral("die_1"))->count(), 20);
        dice->combo(QStringLiteral("die_1"))->setCurrentText(QStringLiteral("20"));
        // The first entry means no die and is written as 0. The dice not touched here are already
        // 0 by default, so only the 20 remains ahead of the count.
        dice->combo(QStringLiteral("die_2"))->setCurrentIndex(0);
        QCOMPARE(dice->getFormulaString(), QStringLiteral("diceroll(20,0,0,0,0,0,50)"));

        auto series = page(QStringLiteral("TimeSeries"));
        // The sliders hold whole hundredths, which the formula writes as a fraction: 7 becomes
        // 0.07, and 0 stays a plain "0".
        for (const auto &[value, text] :
            {std::pair {0, "0"}, std::pair {7, "0.07"}, std::pair {99, "0.99"}}) {
            series->slider(QStringLiteral("noise"))->setValue(value);
            series->slider(QStringLiteral("volatility"))->setValue(value);
            // Splitting at commas relies on the point being the decimal sign. The two slider
            // values are the arguments at index 5 and 6, counted from 0.
            const QStringList arguments = series->getFormulaString().split(QLatin1Char(','));
            QCOMPARE(arguments.at(5), QString::fromLatin1(text));
            QCOMPARE(arguments.at(6), QString::fromLatin1(text));
        }
    }
};

ZR_TEST_MAIN(TestZrDataGeneratorDlg)
#include "tst_zrdatageneratordlg.moc"
