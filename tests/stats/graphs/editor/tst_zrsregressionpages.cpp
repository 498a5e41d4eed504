/*
 * Drives the line, scatter and residuals option pages against a live options object and checks
 * what passes between widgets and options. Each test builds a PageFixture, then either edits
 * widgets and calls update() to store them, or edits the options and calls updateWidgets() to load
 * them. Data sets other than the one shown are checked too, because a page made for one index must
 * leave its neighbours alone, while a page made for -1 writes to them all. The preview is compared
 * as recorded paint output, so its text and position both count.
 */
#include "ZrStatPageFixture.h"

#include "ZrEquationEngine.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrSRegressionPages.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

namespace {
// Unscoped on purpose of use: the values pass as plain int through the test's data column and are
// cast back with PageKind(kind).
enum PageKind { Line, Scatter, Residuals };

ZrSRegressionPage *makePage(PageKind kind, ZrOptionStat3 *options, int dataSet)
{
    switch (kind) {
    case Line:
        return new ZrSPageLineGraph(options, dataSet);
    case Scatter:
        return new ZrSPageScattergraph(options, dataSet);
    default:
        return new ZrSPageResidualsGraph(options, dataSet);
    }
}

/// Data set 0 quadratic, data set 3 logarithmic; the page shown.
struct PageFixture
{
    // The two models go into the options before the page is built and loaded, so the widgets start
    // from them. They differ, which exposes a page that reads the wrong data set. The final
    // updateWidgets() is what fills the widgets; a test that changes options afterwards has to
    // call it again.
    PageFixture(PageKind kind, int dataSet)
    {
        options.dataSets[0].regressionModel = 1;
        options.dataSets[3].regressionModel = 4;
        page = makePage(kind, &options, dataSet);
        host.addPage(page->windowTitle(), page);
        host.resize(500, 500);
        host.setCurrentPage(page);
        page->updateWidgets();
    }
    template<typename T> T *child(const char *name) { return pageChild<T>(page, name); }

    // Declared before host, so it is destroyed after it; the page was given a pointer to this
    // object.
    ZrOptionStat3 options;
    ZrAxesPageHost host;
    ZrSRegressionPage *page = nullptr;
};

/// Texts and their baseline positions, as drawn on the device.
QStringList textsOf(const ZrRecordingPaintDevice &device)
{
    // Text and position are joined in one string, so a single list comparison covers content,
    // place and drawing order.
    QStringList texts;
    for (const ZrPaintRecord &record : device.recordsOf(ZrPaintRecord::Text))
        texts << QStringLiteral("%1@%2,%3")
                     .arg(record.text)
                     .arg(record.position.x())
                     .arg(record.position.y());
    return texts;
}
} // namespace

/// The line, scatter and residuals pages: the model and its preview, the
/// data set or all 24 they store into, and the cycle length.
class TestZrSRegressionPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZrTestApp::clearSettings(); }

    void showTheModelOfTheirDataSet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dataSet");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("preview");
        // Three kinds by two indices give six rows. Index 3 shows its own model 4, logarithmic;
        // index -1 shows the model of data set 0, which is 1, quadratic.
        for (int kind : {Line, Scatter, Residuals}) {
            QTest::addRow("%d on 3", kind) << kind << 3 << "logarithmic"
                                           << "y=a+b.ln(x)";
            QTest::addRow("%d on all", kind) << kind << -1 << "quadratic"
                                             << "y=a+bx+cx2";
        }
    }
    void showTheModelOfTheirDataSet()
    {
        QFETCH(int, kind);
        QFETCH(int, dataSet);
        QFETCH(QString, checked);
        QFETCH(QString, preview);
        PageFixture f(PageKind(kind), dataSet);
        QVERIFY(f.child<QRadioButton>(qPrintable(checked))->isChecked());
        QCOMPARE(f.page->previewText(), preview);
        // Taken after the page has loaded its widgets, so any difference found later comes from
        // accept().
        const QByteArray before = optionBytes(f.options);
        f.host.accept();
        // Nothing was edited, so for a single data set storing must reproduce the options byte for
        // byte. The loop below holds only for -1, where data set 3 loses its 4 and takes the shown
        // 1.
        if (dataSet >= 0) {
            QCOMPARE(optionBytes(f.options), before);
            return;
        }
        // The index -1 writes the shown choices into every data set.
        for (const ZrOptionDataSet &data : f.options.dataSets)
            QCOMPARE(data.regressionModel, 1);
    }

    void previewTexts_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("text");
        // Indexed by model code. Codes 0 and 5 share the text y=a+bx, so the text alone does not
        // identify the model; 7 is the first code past the table and gives an empty text.
        const char *texts[]
            = {"y=a+bx", "y=a+bx+cx2", "y=a.x^b", "y=a.e^(bx)", "y=a+b.ln(x)", "y=a+bx", "y=a+b/x"};
        for (int model = 0; model < 7; ++model)
            QTest::addRow("%d", model) << model << texts[model];
        QTest::newRow("none") << 7 << "";
    }
    void previewTexts()
    {
        QFETCH(int, model);
        QFETCH(QString, text);
        QCOMPARE(ZrSRegressionPage::previewText(model), text);
    }

    /// The preview paints the checked model's equation as the engine does,
    /// at twice the function profile's size, left and centred in its area.
    void thePreviewFollowsTheReleasedRadio()
    {
        PageFixture f(Scatter, 0);
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        auto *median = f.child<QRadioButton>("medianLine");
        // The click lands near the left edge at half height, on the round indicator. A radio
        // button stretched wider than its label does not react to clicks in the blank space to the
        // right, so its centre might miss.
        QTest::mouseClick(median, Qt::LeftButton, Qt::NoModifier, QPoint(6, median->height() / 2));
        QVERIFY(median->isChecked());
        // No update() has been called yet: the preview follows the checked radio, not the stored
        // option.
        QCOMPARE(f.page->previewText(), QStringLiteral("y=a+bx"));

        ZrRecordingPaintDevice drawn(f.page->size());
        // Empty render flags leave out DrawChildren, so the labels of the radios and check boxes
        // stay out of the recording and only what the page paints itself is compared.
        f.page->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        ZrRecordingPaintDevice expected(f.page->size());
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(defaultFont());
            ZrEOptions options(5);
            ZrEquationEngine engine;
            engine.setText(QStringLiteral("y=a+bx"), options);
            options.Font.setPointSizeF(options.Font.pointSizeF() * 2);
            engine.hAnchor = AnchorLeft;
            engine.vAnchor = AnchorVCentre;
            const QRect area = f.child<QWidget>("regressionEqn")->geometry();
            engine.paint(&painter, area.left(), area.center().y(), options);
        }
        // Without this check two empty recordings would count as equal and the comparison below
        // would prove nothing.
        QVERIFY(!textsOf(expected).isEmpty());
        QCOMPARE(textsOf(drawn), textsOf(expected));
        // With no model checked nothing is drawn.
        f.options.dataSets[0].regressionModel = 9;
        // Code 9 belongs to no radio. Loading it must also uncheck the median line left over from
        // the click, or its equation would still be painted.
        f.page->updateWidgets();
        ZrRecordingPaintDevice empty(f.page->size());
        f.page->render(&empty, QPoint(), QRegion(), QWidget::RenderFlags());
        QVERIFY(textsOf(empty).isEmpty());
    }

    void cycleLengthsAreWholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        // A fraction is cut, not rounded: 6.8 gives 6. A value out of range is refused rather than
        // clamped, so 10001 gives the previous 4 and not 10000.
        QTest::newRow("fraction") << "6.8" << 6;
        QTest::newRow("whole") << "12" << 12;
        QTest::newRow("largest") << "10000" << 10000;
        QTest::newRow("word") << "abc" << 4;
        QTest::newRow("zero") << "0" << 4;
        QTest::newRow("negative") << "-3" << 4;
        QTest::newRow("too long") << "10001" << 4;
        QTest::newRow("empty") << "" << 4;
    }
    void cycleLengthsAreWholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        PageFixture f(Line, 2);
        QCOMPARE(f.child<QLineEdit>("cycleLength")->text(), QStringLiteral("4"));
        f.child<QLineEdit>("cycleLength")->setText(text);
        // This is the page's store step, not merely a repaint request: the option is read straight
        // afterwards. It also rewrites the field, so "6.8" becomes "6" and "abc" becomes "4".
        f.page->update();
        QCOMPARE(f.options.dataSets[2].cycleLen, stored);
        QCOMPARE(f.child<QLineEdit>("cycleLength")->text(), QString::number(stored));
    }

    /// The graph's own options belong to the whole graph; the data set's
    /// to the data set shown, or to all 24 for the index -1.
    void graphOptionsAndDataSetOptions()
    {
        {
            PageFixture f(Scatter, 5);
            // The test flips whatever value is present, so a page that stores nothing fails
            // whichever way the default is set.
            const bool join = f.options.scatterJoinDots;
            f.child<QCheckBox>("joinDots")->setChecked(!join);
            f.child<QCheckBox>("showResiduals")->setChecked(false);
            f.page->update();
            QCOMPARE(f.options.scatterJoinDots, !join);
            QVERIFY(!f.options.dataSets[5].showResiduals);
            // The neighbouring data set must keep its flag, which shows that index 5 alone was
            // written.
            QVERIFY(f.options.dataSets[4].showResiduals);
        }
        {
            PageFixture f(Residuals, 1);
            const bool join = f.options.residualsJoinDots;
            f.child<QCheckBox>("joinToAxis")->setChecked(!join);
            f.child<QRadioButton>("reciprocal")->setChecked(true);
            f.page->update();
            QCOMPARE(f.options.residualsJoinDots, !join);
            // Reciprocal is code 6. Data set 0 still has the 1 that the fixture gave it.
            QCOMPARE(f.options.dataSets[1].regressionModel, 6);
            QCOMPARE(f.options.dataSets[0].regressionModel, 1);
        }
        {
            PageFixture f(Line, 3);
            f.options.dataSets[3].showLine = false;
            f.options.dataSets[3].smoothingType = 2;
            // The options were changed behind the page's back. Without this reload the later
            // update() would store the old widget states over them.
            f.page->updateWidgets();
            QVERIFY(f.child<QRadioButton>("seasonalised")->isChecked());
            f.child<QCheckBox>("showLines")->setChecked(true);
            f.child<QCheckBox>("fillGaps")->setChecked(false);
            f.child<QCheckBox>("useLabels")->setChecked(false);
            f.child<QRadioButton>("regression")->setChecked(true);
            f.page->update();
            QVERIFY(f.options.dataSets[3].showLine);
            QVERIFY(!f.options.dataSets[3].fillGaps);
            // Smoothing code 2 was loaded as "seasonalised" above; checking "regression" must
            // store 3.
            QCOMPARE(f.options.dataSets[3].smoothingType, 3);
            QVERIFY(!f.options.lineUsesLabels);
            QVERIFY(f.options.dataSets[2].fillGaps);
        }
        PageFixture all(Line, -1);
        // Set after the page was loaded and without a reload, so the 8 is known only to data set
        // 9. Together with the 4 of data set 8 it shows that a refused text spreads no common
        // value.
        all.options.dataSets[9].cycleLen = 8;
        all.child<QCheckBox>("showPoints")->setChecked(false);
        all.child<QLineEdit>("cycleLength")->setText(QStringLiteral("abc"));
        all.page->update();
        for (const ZrOptionDataSet &data : all.options.dataSets)
            QVERIFY(!data.showPoints);
        // An unreadable cycle keeps each data set's own.
        QCOMPARE(all.options.dataSets[9].cycleLen, 8);
        QCOMPARE(all.options.dataSets[8].cycleLen, 4);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included below,
// after the definition it refers to.
ZR_TEST_MAIN(TestZrSRegressionPages)
#include "tst_zrsregressionpages.moc"
