#include "ZrDataGeneratorDlg.h"
#include "ZrFakeInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrSDataGenPages.h"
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

std::unique_ptr<ZrSDataGenWizard> page(const QString &name, int column = -1, int model = 0)
{
    return std::unique_ptr<ZrSDataGenWizard>(maker(name)(column, model));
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
    void init() { ZrTestApp::clearSettings(); }

    void listTitlesAndButtons()
    {
        ZrDataGeneratorDlg dialog(0, -1, 0);
        QListWidget *tree = pageTree(dialog);
        QStringList titles;
        for (int i = 0; i < tree->count(); ++i)
            titles << tree->item(i)->text();
        const QString indent = QStringLiteral("     ");
        QCOMPARE(titles,
            QStringList({"Discrete", indent + "Equi-Likely Integers", indent + "Bernoulli",
                indent + "Binomial", indent + "Hypergeometric", indent + "Geometric",
                indent + "Negative Binomial", indent + "Poisson", "Continuous", indent + "Normal",
                indent + "Uniform", indent + "Exponential", indent + "Log Normal",
                indent + "Chi Squared", "Bivariate Data", "Time Series Data", "Dice"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Generators"));
        QCOMPARE(dialog.minimumSize(), QSize(700, 500));
        dialog.show();
        QVERIFY(!dialog.setAsDefaultButton()->isVisible());
        QVERIFY(!dialog.applyButton()->isVisible());
    }

    void firstPageByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("formula");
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
        QCOMPARE(dialog.getColumn(), 0);
    }

    void headingPageGivesNothing()
    {
        ZrDataGeneratorDlg dialog(0, 5, 0);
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
            ZrLocaleScope locale("C");
            QTEST(::page(page)->getFormulaString(), "point");
        }
        ZrLocaleScope locale("de_DE");
        QTEST(::page(page)->getFormulaString(), "comma");
    }

    void exponentialRateBecomesTheMean_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("formula");
        QTest::newRow("2") << "2"
                           << "randexponential(0.5,50)";
        QTest::newRow("0.25") << "0.25"
                              << "randexponential(4,50)";
        QTest::newRow("3") << "3"
                           << "randexponential(0.3333333333333333,50)";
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
        fake.reset();
        ZrDataGeneratorDlg dialog(0, -1, 0);
        pageTree(dialog)->setCurrentRow(11);
        auto *exponential = qobject_cast<ZrPageRandExponential *>(dialog.shownPage());
        QVERIFY(exponential);
        exponential->field(QStringLiteral("rate"))->setText(rate);
        QCOMPARE(dialog.getFormulaString(), formula);
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        // A bad rate keeps the dialog open and says why.
        QCOMPARE(
            dialog.result(), formula.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(fake.messages.size(), formula.isEmpty() ? 1 : 0);
        if (formula.isEmpty())
            QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
    }

    /// A count of values past the table's 10000 rows keeps the dialog open
    /// and says so, before anything is generated; 10000 is taken.
    void aCountPastTheRowsIsRefused_data()
    {
        QTest::addColumn<int>("row");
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
        QVERIFY(shown->field(field));
        shown->field(field)->setText(count);
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        QCOMPARE(dialog.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(fake.messages.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(fake.messages.first().text,
                QStringLiteral("The table holds 10000 rows: %1 values would not fit. Ask for at "
                               "most 10000.")
                    .arg(count == QLatin1String("1e5") ? QStringLiteral("100000") : count));
        }
    }

    void typedTextGoesInUnchanged()
    {
        auto normal = page(QStringLiteral("Normal"));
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
        QTest::newRow("none") << -1 << 0 << 0 << "bidatagen(1,";
        QTest::newRow("D") << 3 << 3 << 3 << "bidatagen(4,";
        QTest::newRow("Y") << 24 << 24 << 24 << "bidatagen(25,";
        QTest::newRow("Z") << 25 << 25 << 0 << "bidatagen(1,";
    }
    void columnRules()
    {
        QFETCH(int, column);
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
        const QStringList arguments
            = generator->getFormulaString().chopped(1).split(QLatin1Char(','));
        QCOMPARE(arguments.at(page == QLatin1String("Bivariate") ? 6 : 4), code);
        // Choosing the quadratic model enables c.
        regression->setCurrentIndex(1);
        QVERIFY(generator->field(QStringLiteral("c"))->isEnabled());
        regression->setCurrentIndex(0);
        QVERIFY(!generator->field(QStringLiteral("c"))->isEnabled());
    }

    void diceAndSliders()
    {
        auto dice = page(QStringLiteral("Dice"));
        QCOMPARE(dice->combo(QStringLiteral("die_1"))->count(), 20);
        dice->combo(QStringLiteral("die_1"))->setCurrentText(QStringLiteral("20"));
        dice->combo(QStringLiteral("die_2"))->setCurrentIndex(0);
        QCOMPARE(dice->getFormulaString(), QStringLiteral("diceroll(20,0,0,0,0,0,50)"));

        auto series = page(QStringLiteral("TimeSeries"));
        for (const auto &[value, text] :
            {std::pair {0, "0"}, std::pair {7, "0.07"}, std::pair {99, "0.99"}}) {
            series->slider(QStringLiteral("noise"))->setValue(value);
            series->slider(QStringLiteral("volatility"))->setValue(value);
            const QStringList arguments = series->getFormulaString().split(QLatin1Char(','));
            QCOMPARE(arguments.at(5), QString::fromLatin1(text));
            QCOMPARE(arguments.at(6), QString::fromLatin1(text));
        }
    }
};

ZR_TEST_MAIN(TestZrDataGeneratorDlg)
#include "tst_zrdatageneratordlg.moc"
