/*
 * Checks the page that edits one data set of a statistics document. PageFixture fills a histogram
 * document, hosts the page for one index and loads it; tests then write to the data set or the
 * widgets and move the values with updateWidgets() and update(). Check boxes for automatic colours
 * and the graph type button act at once, without update(), so those tests use real clicks. The
 * type button opens a dialog, which a queued ZrFakeInteraction answer handles in place of a user.
 */
#include "ZrStatEditorFixture.h"
#include "ZrStatPageFixture.h"

#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrImageUtilities.h"
#include "ZrOptionDataSet.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrSPageDataSet.h"
#include "ZrStatData3.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {
/// The page of one data set of a histogram document (column A), shown.
struct PageFixture
{
    // The document is filled before the page is built, because the page takes its title from the
    // document's data set.
    explicit PageFixture(int index = 0)
    {
        fillHistogram(document);
        page = new ZrSPageDataSet(&document, index);
        host.addPage(page->windowTitle(), page);
        host.setCurrentPage(page);
        page->updateWidgets();
    }
    template<typename T> T *child(const char *name) { return pageChild<T>(page, name); }
    // The default is data set 0 whatever index the page was built for, so a fixture for another
    // index has to pass that index here too.
    ZrOptionDataSet &data(int i = 0) { return document.options.dataSets[i]; }
    /// A click on a check box's indicator, as the user makes it.
    void click(const char *name)
    {
        QTest::mouseClick(child<QCheckBox>(name), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    }
    // One digit for each picker in order, 1 for enabled: "110" means that column1 and column2 can
    // be used and column3 cannot.
    QString enabledPickers()
    {
        QString flags;
        for (const char *name : {"column1", "column2", "column3"})
            flags += child<QComboBox>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }

    // Members are destroyed in reverse order, so the document, which the page holds by address,
    // outlives the host.
    ZrStatData3 document;
    ZrAxesPageHost host;
    ZrSPageDataSet *page = nullptr;
};

/// Column A to C hold data, so every picker offers them.
void fillThreeColumns(ZrStatData3 &document)
{
    for (int column = 0; column < 3; ++column) {
        // Each column starts one higher than the one before: column 0 holds 0 to 3 and column 2
        // holds 2 to 5.
        for (int row = 0; row < 4; ++row)
            document.columns[column].setValue(row, row + column);
        document.columns[column].setChosenKind(StatKindData);
    }
}
} // namespace

/// The data set page: every field loaded and stored, the pickers by the
/// graph type, the automatic colours, the graph type button, and pickers
/// whose stored value no item carries.
class TestZrSPageDataSet : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this before each test function and each data row, so dialog answers and settings of
    // one case do not reach the next.
    void init()
    {
        ZrFakeInteraction::active().reset();
        ZrTestApp::clearSettings();
    }

    void titledByItsNumberAndLegend()
    {
        PageFixture f(0);
        QCOMPARE(f.page->objectName(), QStringLiteral("ZrSPageDataSet"));
        // The title counts from one, so index 0 is shown as "DataSet 1".
        QCOMPARE(f.page->windowTitle(),
            QStringLiteral("DataSet 1 (%1)").arg(f.document.dataSetTitle(0)));
        QVERIFY(f.page->windowTitle().contains(f.document.columns[0].name));
        QCOMPARE(f.child<QComboBox>("column1")->itemText(0), QStringLiteral("<Select Column>"));
    }

    /// Loaded, untouched, committed: nothing moves; every widget then
    /// stores into its own field.
    void everyFieldRoundTrips()
    {
        PageFixture f;
        fillThreeColumns(f.document);
        f.document.fillColumnCombo(f.page->columnPicker(1));
        ZrOptionDataSet &d = f.data();
        d.graphType = StatGraphScatter;
        d.column2 = 2;
        ZrPen pen(QColor(10, 20, 30));
        pen.setWidthText(QStringLiteral("2pt"));
        pen.pen.setStyle(Qt::DashLine);
        d.setPen(pen);
        d.autoBrush = false;
        d.transparency = 77;
        // The alpha matches the transparency set above. The page has one opacity slider for both,
        // so differing values could not both come back unchanged from a commit.
        d.setBrush(QBrush(QColor(200, 100, 50, 77), Qt::CrossPattern));
        d.pointType = 9;
        d.pointSize = 12;
        d.highlightLineColor = Qt::magenta;
        d.highlightBrushColor = Qt::cyan;
        d.highlightFill = false;
        d.highlightSize = 15;
        d.ignoreData = true;
        d.hideGraph = true;
        f.page->updateWidgets();
        QCOMPARE(f.child<ZrColorButton>("brushColor")->color, QColor(200, 100, 50, 77));
        QCOMPARE(f.child<QComboBox>("lineWidth")->currentText(), QStringLiteral("2pt"));
        QCOMPARE(f.child<QSlider>("pointSize")->value(), 12);
        QCOMPARE(checkedNames<QCheckBox>(f.page), QStringLiteral("hideGraph|ignoreData"));
        // Taken after the load, so the comparison below isolates the commit.
        const QByteArray before = optionBytes(f.document.options);
        const bool hidden = d.hideGraph;
        f.page->update();
        QCOMPARE(optionBytes(f.document.options), before);
        QCOMPARE(d.hideGraph, hidden);

        const auto select = [&f](const char *name, int value) {
            auto *combo = f.child<QComboBox>(name);
            // Items are found by their data, not by position, because the column pickers begin
            // with a placeholder and positions do not equal column numbers. A value without an
            // item gives -1, which the next line reports.
            combo->setCurrentIndex(combo->findData(value));
            QVERIFY(combo->currentIndex() >= 0);
        };
        select("column1", 1);
        select("column2", 0);
        select("lineStyle", int(Qt::DotLine));
        f.child<QComboBox>("lineWidth")->setEditText(QStringLiteral("3pt"));
        f.child<ZrColorButton>("lineColor")->setColor(Qt::red);
        select("pointStyle", 4);
        f.child<QSlider>("pointSize")->setValue(6);
        select("brushStyle", int(Qt::HorPattern));
        f.child<ZrColorButton>("brushColor")->setColor(Qt::green);
        // The colour set just before is opaque; the slider supplies the alpha, so the stored brush
        // is expected as (0, 255, 0, 200).
        f.child<QSlider>("brushOpacity")->setValue(200);
        f.child<ZrColorButton>("highlightLineColor")->setColor(Qt::yellow);
        f.child<ZrColorButton>("highlightBrushColor")->setColor(Qt::blue);
        f.child<QSlider>("highlightPointSize")->setValue(3);
        f.child<QCheckBox>("ignoreData")->setChecked(false);
        f.child<QCheckBox>("hideGraph")->setChecked(false);
        f.page->update();
        QCOMPARE(d.column1, 1);
        QCOMPARE(d.column2, 0);
        // The third column is not used by a scatter plot and was never selected, so the commit
        // must leave it at -1.
        QCOMPARE(d.column3, -1);
        QCOMPARE(d.pen().pen.style(), Qt::DotLine);
        QCOMPARE(d.pen().widthPt, 3.0);
        QCOMPARE(d.pen().pen.color(), QColor(Qt::red));
        QCOMPARE(d.pointType, 4);
        QCOMPARE(d.pointSize, 6);
        QCOMPARE(d.brush().style(), Qt::HorPattern);
        QCOMPARE(d.brush().color(), QColor(0, 255, 0, 200));
        QCOMPARE(d.transparency, 200);
        QCOMPARE(d.highlightLineColor, QColor(Qt::yellow));
        QCOMPARE(d.highlightBrushColor, QColor(Qt::blue));
        QCOMPARE(d.highlightSize, 3);
        QVERIFY(!d.ignoreData && !d.hideGraph);
        // The style shows again after a reload and survives later commits.
        f.page->update();
        QCOMPARE(f.child<QComboBox>("brushStyle")->currentData().toInt(), int(Qt::HorPattern));
        QCOMPARE(d.brush().style(), Qt::HorPattern);
    }

    void pickersFollowTheColumnsNeeded_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("enabled");
        // A scatter plot needs two columns, a triangle plot three and a histogram one; pickers
        // beyond that number are disabled.
        QTest::newRow("scatter") << int(StatGraphScatter) << "110";
        QTest::newRow("triangle") << int(StatGraphTriangle) << "111";
        QTest::newRow("histogram") << int(StatGraphHistogram) << "100";
        QTest::newRow("link") << int(StatGraphLinkVertical) << "110";
    }
    void pickersFollowTheColumnsNeeded()
    {
        QFETCH(int, type);
        QFETCH(QString, enabled);
        PageFixture f;
        f.data().graphType = type;
        // The type is written straight to the record, so the pickers follow only after this
        // reload.
        f.page->updateWidgets();
        QCOMPARE(f.enabledPickers(), enabled);
    }

    /// Values that no item of a picker carries load with no current item
    /// and are kept by a commit.
    void pickersWithoutAnItemKeepTheStoredValue()
    {
        PageFixture f;
        fillThreeColumns(f.document);
        ZrOptionDataSet &d = f.data();
        d.graphType = StatGraphTriangle;
        // A column that became a label column is not offered.
        f.document.columns[5].setChosenKind(StatKindLabel);
        f.document.columns[25].setChosenKind(StatKindLabel);
        d.column1 = 5;
        // This column is offered. It is the counterexample that shows an ordinary value still
        // loading next to the ones without an item.
        d.column2 = 1;
        d.column3 = 25;
        ZrPen pen {QColor(Qt::darkGreen)};
        pen.setWidthText(QStringLiteral("1pt"));
        pen.pen.setStyle(Qt::CustomDashLine);
        d.setPen(pen);
        d.autoBrush = false;
        d.setBrush(QBrush(QColor(1, 2, 3, 150), Qt::Dense4Pattern));
        d.pointType = 7;
        // The column kinds were changed after the page was built, so the pickers are filled again
        // before the load to match them.
        for (int i = 0; i < 3; ++i)
            f.document.fillColumnCombo(f.page->columnPicker(i));
        f.page->updateWidgets();
        for (const char *name : {"column1", "column3", "lineStyle", "brushStyle", "pointStyle"})
            QVERIFY2(f.child<QComboBox>(name)->currentIndex() < 0, name);
        QCOMPARE(f.child<QComboBox>("column2")->currentData().toInt(), 1);
        // With no current item, currentData() is an invalid QVariant that converts to 0. A commit
        // that stored it unchecked would turn column 5 into column 0 and the custom dash into no
        // pen.
        f.page->update();
        QCOMPARE(d.column1, 5);
        QCOMPARE(d.column2, 1);
        QCOMPARE(d.column3, 25);
        QCOMPARE(d.pen().pen.style(), Qt::CustomDashLine);
        QCOMPARE(d.brush().style(), Qt::Dense4Pattern);
        QCOMPARE(d.pointType, 7);
    }

    void autoColorSwitchesAtOnce()
    {
        PageFixture f;
        ZrOptionDataSet &d = f.data();
        d.autoBrush = false;
        d.setBrush(QBrush(QColor(0, 0, 200), Qt::SolidPattern));
        ZrPen pen = d.pen();
        // Red differs clearly from the blue brush, so the checks below can tell which of the two
        // colours the button shows.
        pen.pen.setColor(QColor(250, 10, 10));
        d.setPen(pen);
        f.page->updateWidgets();
        QVERIFY(f.child<QComboBox>("brushStyle")->isEnabled());
        QCOMPARE(f.child<ZrColorButton>("brushColor")->color.rgb(), QColor(0, 0, 200).rgb());
        f.click("autoBrush");
        QVERIFY(d.autoBrush);
        QVERIFY(!f.child<QComboBox>("brushStyle")->isEnabled());
        QVERIFY(!f.child<ZrColorButton>("brushColor")->isEnabled());
        // With the automatic colour on, the brush button takes over the line colour.
        QCOMPARE(f.child<ZrColorButton>("brushColor")->color.rgb(), QColor(250, 10, 10).rgb());
        f.click("autoBrush");
        QVERIFY(!d.autoBrush);
        QVERIFY(f.child<ZrColorButton>("brushColor")->isEnabled());
        // Switching back does not bring the old blue back: the brush keeps the line colour it was
        // showing, as the starting point for a new choice.
        QCOMPARE(d.brush().color().rgb(), QColor(250, 10, 10).rgb());

        QVERIFY(f.child<ZrColorButton>("highlightBrushColor")->isEnabled() != d.highlightFill);
        // The test works from the current value, not from an assumed default. If it was false, the
        // picker was enabled, and after the click the flag is true and the picker disabled, which
        // equals the old value.
        const bool fill = d.highlightFill;
        f.click("highlightAutoBrush");
        QCOMPARE(d.highlightFill, !fill);
        QCOMPARE(f.child<ZrColorButton>("highlightBrushColor")->isEnabled(), fill);
    }

    void opacitySetsTransparencyAndAlpha()
    {
        PageFixture f;
        f.data().autoBrush = false;
        f.page->updateWidgets();
        f.child<QSlider>("brushOpacity")->setValue(33);
        f.page->update();
        // Despite the field's name a higher value is more opaque: it equals the brush's alpha, so
        // 33 is nearly clear and 255 would be solid.
        QCOMPARE(f.data().transparency, 33);
        QCOMPARE(f.data().brush().color().alpha(), 33);
    }

    /// The type button runs the type dialog for this data set only.
    void theTypeButtonChangesThisDataSetOnly()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Index 2 leaves data sets on both sides, so a change that reached the neighbours would be
        // noticed.
        PageFixture f(2);
        f.data(2).column1 = 0;
        f.page->updateWidgets();
        bool defaultDisabled = false;
        bool wholeGraphDisabled = false;
        int offered = 0;
        // The answer is queued before the click that opens the dialog. It stores its findings in
        // the locals above by reference and checks nothing itself; the returned number stands for
        // the dialog's result.
        fake.dialogAnswers << [&](QDialog *dialog) {
            auto *select = static_cast<ZrSGraphSelectDlg *>(dialog);
            // Read before the click on a type button below, so it holds the type the dialog was
            // opened with.
            offered = select->selectedType;
            defaultDisabled = !select->setAsDefaultButton()->isEnabled();
            // A pie takes up the whole graph, so it cannot be chosen for a single data set.
            wholeGraphDisabled = !select->typeButton(StatGraphPie)->isEnabled();
            select->typeButton(StatGraphScatter)->click();
            return int(QDialog::Accepted);
        };
        // Left uncommitted on purpose: the accepted dialog has to store this pending edit together
        // with the new type, which the check for 14 below confirms.
        f.child<QSlider>("pointSize")->setValue(14);
        QTest::mouseClick(f.child<QPushButton>("graphType"), Qt::LeftButton);
        QCOMPARE(offered, int(StatGraphHistogram));
        QVERIFY(defaultDisabled);
        QVERIFY(wholeGraphDisabled);
        QCOMPARE(f.data(2).graphType, int(StatGraphScatter));
        QCOMPARE(f.data(2).pointSize, 14);
        QCOMPARE(f.data(0).graphType, int(StatGraphHistogram));
        QCOMPARE(f.data(3).graphType, int(StatGraphHistogram));
        QCOMPARE(f.enabledPickers(), QStringLiteral("110"));
        // The button shows the new type's picture (none where the program's
        // pictures are not linked in).
        QCOMPARE(f.child<QPushButton>("graphType")->icon().pixmap(48, 48).toImage(),
            resourceIcon(statGraphTypeIconPath(StatGraphScatter)).pixmap(48, 48).toImage());

        // Chooses another type but cancels, so neither the type nor the page may change.
        fake.dialogAnswers << [](QDialog *dialog) {
            static_cast<ZrSGraphSelectDlg *>(dialog)->typeButton(StatGraphTriangle)->click();
            return int(QDialog::Rejected);
        };
        const QByteArray before = optionBytes(f.document.options);
        // A pending edit again, but a cancelled dialog must not commit it: the record keeps 14, as
        // the unchanged bytes show.
        f.child<QSlider>("pointSize")->setValue(4);
        QTest::mouseClick(f.child<QPushButton>("graphType"), Qt::LeftButton);
        QCOMPARE(optionBytes(f.document.options), before);
        // A triangle plot would have enabled the third picker and given "111".
        QCOMPARE(f.enabledPickers(), QStringLiteral("110"));
    }
};

ZR_TEST_MAIN(TestZrSPageDataSet)
#include "tst_zrspagedataset.moc"
