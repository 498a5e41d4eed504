#include "ZrStatTestWindow.h"

#include "ZrRecordingPaintDevice.h"
#include "ZrSStatTable.h"
#include "ZrTestApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QRadioButton>

#include <algorithm>

using namespace ZrProgramTest;

/// The statistics editor's numbers as the window shows them: fits over
/// calendar years, coefficients within their rounding of 0 and refused
/// models, column statistics with the digits they have, and stem plots
/// whose leaves read back their values.
class TestZrStatNumbers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrProgram::finish(); }

    /// The regression rows of the table after the model is chosen on the
    /// data set's page: n, then the model's values.
    /// References: R's lm for longley; python3 fractions (exact least
    /// squares of the data as typed).
    void fitRowsShowTheirDigits_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("shown");
        const QString na = QStringLiteral("Not Available");
        QStringList years;
        for (int year = 1947; year <= 1962; ++year)
            years << QString::number(year);
        QTest::newRow("longley over calendar years")
            << years
            << QStringList {"60.323", "61.122", "60.171", "61.187", "63.221", "63.639", "64.989",
                   "63.761", "66.019", "67.857", "68.169", "66.513", "68.655", "69.564", "69.331",
                   "70.551"}
            << "quadratic"
            << QStringList {"16", "-25614.35225", "25.561108", "-6.35574e-3",
                   "B = -25614.35225 + 25.561108A + -6.35574e-3A^2"};
        QTest::newRow("quadratic of a line")
            << QStringList {"1", "2", "3", "4", "5", "6"}
            << QStringList {"0.3", "0.5", "0.7", "0.9", "1.1", "1.3"} << "quadratic"
            << QStringList {"6", "0.1", "0.2", "0", "B = 0.1 + 0.2A + 0A^2"};
        QTest::newRow("every x equal")
            << QStringList {"3", "3", "3"} << QStringList {"1", "2", "4"} << "linear"
            << QStringList {"3", na, na, na, "Not Available: every x is equal"};
    }
    void fitRowsShowTheirDigits()
    {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QString, model);
        QFETCH(QStringList, shown);
        StatWindow w;
        w.typeColumn(0, xs);
        w.typeColumn(1, ys);
        QVERIFY(w.chooseType(StatGraphScatter));
        w.chooseColumns(1, {0, 1});
        // A linear fit first on the same graph: none of its numbers may stay.
        QCOMPARE(w.fittedRows(model, int(shown.size())), shown);
    }

    /// One column's statistics with the digits they have: significant
    /// digits where eight decimals show none, and LakeHuron's sum of
    /// squares as its decimals give it.
    /// References: python3 fractions and math.sqrt; R's LakeHuron.
    void statisticsShowTheirDigitsInTheTable_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("expected");
        const QString mean = QStringLiteral("\"Mean\"   x_");
        const QString populationSd = QStringLiteral("\"Population SD\"   si\\x");
        QTest::newRow("1e-9, 2e-9, 3e-9")
            << QStringList {"1e-9", "2e-9", "3e-9"}
            << QStringList {mean, populationSd, QStringLiteral("\"Sample SD\"   s\\x")}
            << QStringList {"2e-9", "8.16497e-10", "1e-9"};
        QTest::newRow("subnormal values")
            << QStringList {"1e-310", "2e-310", "3e-310"} << QStringList {mean, populationSd}
            << QStringList {"2e-310", "8.16497e-311"};
        QTest::newRow("LakeHuron")
            << QStringLiteral(
                   "580.38 581.86 580.97 580.80 579.79 580.39 580.42 580.82 581.40 581.32 581.44 "
                   "581.68 581.17 580.53 580.01 579.91 579.14 579.16 579.55 579.67 578.44 578.24 "
                   "579.10 579.09 579.35 578.82 579.32 579.01 579.00 579.80 579.83 579.72 579.89 "
                   "580.01 579.37 578.69 578.19 578.67 579.55 578.92 578.09 579.37 580.13 580.14 "
                   "579.51 579.24 578.66 578.86 578.05 577.79 576.75 576.75 577.82 578.64 580.58 "
                   "579.48 577.38 576.90 576.94 576.24 576.84 576.85 576.90 577.79 578.18 577.51 "
                   "577.23 578.42 579.61 579.05 579.26 579.22 579.38 579.10 577.95 578.12 579.75 "
                   "580.85 580.41 579.96 579.61 578.76 578.18 577.21 577.13 579.10 578.25 577.91 "
                   "576.89 575.96 576.80 577.68 578.38 578.52 579.74 579.31 579.89 579.96")
                   .split(QLatin1Char(' '))
            << QStringList {QStringLiteral("\"Sum of Squares\"   SIx2"), mean}
            << QStringList {"32854249.779", "579.00408163"};
    }
    void statisticsShowTheirDigitsInTheTable()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, expected);
        StatWindow w;
        // Pasted into column A, as a data set is brought in.
        QGuiApplication::clipboard()->setText(cells.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QTest::mouseClick(w.table->viewport(), Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 0)).center());
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(w.chooseType(StatGraphHistogram));
        w.chooseColumns(1, {0});
        ZrSStatTable *table = w.editor->mainWidget()->rightHandPane()->statTable();
        const QStringList rows = table->rowLabels();
        QStringList shown;
        for (const QString &label : std::as_const(labels)) {
            const qsizetype row = rows.indexOf(label);
            shown << (row < 0 ? QStringLiteral("?") : table->item(int(row), 0)->text());
        }
        QCOMPARE(shown, expected);
    }

    /// A stem-and-leaf plot of values with one decimal on stems of 0.1:
    /// beaver1's 36.8 and treering's 1.2 are drawn as leaf 0 on their own
    /// stems, as their digits read.
    void stemsHoldTheirValues_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("below");
        QTest::newRow("beaver1's 36.8") << QStringList {"36.33", "36.8", "37.53", "36.75"} << "36.8"
                                        << "36.7";
        QTest::newRow("treering's 1.2") << QStringList {"0.42", "1.2", "1.53", "1.15"} << "1.2"
                                        << "1.1";
    }
    void stemsHoldTheirValues()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, stem);
        QFETCH(QString, below);
        StatWindow w;
        w.typeColumn(0, cells);
        QVERIFY(w.chooseType(StatGraphStemLeaf));
        w.chooseColumns(1, {0});
        ZrRecordingPaintDevice device(w.graph->size());
        static_cast<QWidget *>(w.graph)->render(&device);
        const QVector<ZrPaintRecord> texts = device.recordsOf(ZrPaintRecord::Text);
        // Each row's texts left to right, keyed by the baseline.
        QMap<double, QList<std::pair<double, QString>>> rows;
        for (const ZrPaintRecord &text : texts)
            rows[text.position.y()] << std::pair(text.position.x(), text.text);
        const auto rowOf = [&](const QString &label) {
            for (auto row = rows.begin(); row != rows.end(); ++row) {
                auto items = row.value();
                std::sort(items.begin(), items.end());
                if (!items.isEmpty() && items.first().second == label) {
                    QStringList leaves;
                    for (qsizetype i = 1; i < items.size(); ++i)
                        leaves << items.at(i).second;
                    return leaves.join(QLatin1Char(' '));
                }
            }
            return QStringLiteral("no stem");
        };
        QCOMPARE(rowOf(stem), QStringLiteral("0"));
        QCOMPARE(rowOf(below), QStringLiteral("5"));
    }
};

ZR_TEST_MAIN(TestZrStatNumbers)
#include "tst_zrstatnumbers.moc"
