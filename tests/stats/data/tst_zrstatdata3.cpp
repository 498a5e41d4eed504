/*
 * Checks how a statistics document behaves in memory: its defaults, the pairing of columns,
 * titles, combo and icon filling, and what it asks of an attached data table. Each test builds a
 * new ZrStatData3, sets columns or options directly, and compares what the calls answer. Table
 * requests go through a link that writes them down as strings, so their order is compared as well
 * as their content. Settings and the global quartile and percentile choices are reset before each
 * test, so no test depends on the one before it.
 */
#include "ZrStatCompatibility.h"
#include "ZrStatData3.h"
#include "ZrTestApp.h"

#include <QComboBox>
#include <QPushButton>
#include <QSet>

namespace {
/// A data table that records what the document asks of it.
class RecordingLink : public ZrStatTableLink
{
public:
    // Answers from the set alone. A test can put cells into that set itself and so play a user's
    // selection without leaving an entry in the log.
    bool isCellSelected(int row, int column) const override
    {
        return selected.contains({row, column});
    }
    // Logs even when nothing was selected, so the log shows the request and not its effect.
    void clearSelection() override
    {
        selected.clear();
        log.append(QStringLiteral("clear"));
    }
    // A cell selected twice stays once in the set but appears twice in the log, which makes
    // repeated requests visible.
    void selectCell(int row, int column) override
    {
        selected.insert({row, column});
        log.append(QStringLiteral("select %1,%2").arg(row).arg(column));
    }
    // Leaves the selection as it is; a scroll can be seen in the log and nowhere else.
    void scrollToCell(int row, int column) override
    {
        log.append(QStringLiteral("scroll %1,%2").arg(row).arg(column));
    }

    // Pairs are row first, then column, like the arguments of the link: {3, 0} is row 3 of column
    // A.
    QSet<QPair<int, int>> selected;
    // Entries stand in call order, and the tests compare the whole list, so an extra, missing or
    // swapped request fails.
    QStringList log;
};
} // namespace

class TestZrStatData3 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row of one.
    void init()
    {
        ZrTestApp::clearSettings();
        // These are globals of the process, so a value left by one test would otherwise reach the
        // next.
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
    }

    void freshDocument()
    {
        ZrStatData3 document;
        const ZrStatColumn3 &rows = document.columns[zrStatRowColumn];
        // Rows count from 0 but the row column shows numbers from 1: cell 0 has the value 1 and
        // cell 9999 the text 10000.
        QCOMPARE(rows.cellList().size(), 10000);
        QCOMPARE(rows.rowCount(), 10000);
        QCOMPARE(rows.cell(0).value, 1.0);
        QCOMPARE(rows.cell(9999).text, QStringLiteral("10000"));
        QCOMPARE(rows.name, QStringLiteral("Row"));
        QCOMPARE(rows.titleText, QStringLiteral("Row Number"));
        for (int i = 0; i < zrStatLetterColumns; ++i) {
            // Names follow from the index: 0 gives A, 2 gives C.
            QCOMPARE(document.columns[i].name, QString(QChar('A' + i)));
            QCOMPARE(document.columns[i].index, i);
            QCOMPARE(document.columns[i].kind(), int(StatKindData));
        }
        QCOMPARE(document.currentColumn, -1);
        QCOMPARE(document.currentRow, -1);
        QVERIFY(!document.pointDrag);
        QVERIFY(!document.dataTable());
        QCOMPARE(document.options.dataSets[0].penValue.pen.color(), QColor(128, 0, 0));
    }

    // A frequency column pairs with the column its counts belong to, further left. B follows the
    // class 0-10 in A and is taken for a frequency column without being told. C steps over B and
    // also pairs with A, while F pairs with the plain numbers in E.
    void refreshKindsPairs()
    {
        ZrStatData3 document;
        document.columns[0].setText(0, QStringLiteral("0-10"));
        document.columns[1].setText(0, QStringLiteral("4"));
        document.columns[2].setChosenKind(StatKindFrequency);
        document.columns[4].setText(0, QStringLiteral("3"));
        document.columns[5].setChosenKind(StatKindFrequency);
        // Pairing depends on the neighbouring columns, so it is detected once, after the columns
        // have their contents.
        document.refreshKinds();
        QCOMPARE(document.columns[0].kind(), int(StatKindGroup));
        QCOMPARE(document.columns[1].kind(), int(StatKindFrequency));
        QCOMPARE(document.columns[1].pairedKind, int(StatKindGroup));
        QCOMPARE(document.columns[2].pairedKind, int(StatKindGroup));
        QCOMPARE(document.columns[5].pairedKind, int(StatKindData));
    }

    /// A copy (the undo snapshots) takes the pairing and leaves no
    /// statistics of the cells it replaced.
    void assignmentTakesThePairing()
    {
        ZrStatData3 grouped;
        grouped.columns[0].setChosenKind(StatKindGroup);
        grouped.columns[1].setChosenKind(StatKindFrequency);
        grouped.columns[0].setText(0, QStringLiteral("0-10"));
        // A frequency cell has two parts: the value text names the class it counts, the frequency
        // text gives the count. Here the class 0-10 occurs 6 times.
        grouped.columns[1].setValueText(0, QStringLiteral("0-10"));
        grouped.columns[1].setCellFrequencyText(0, QStringLiteral("6"));
        grouped.refreshKinds();
        ZrStatData3 target;
        target.columns[1].setText(0, QStringLiteral("1"));
        target.columns[1].setText(1, QStringLiteral("2"));
        target.columns[1].setChosenKind(StatKindFrequency);
        target.columns[1].pairedKind = StatKindData;
        // Reading the statistics before the assignment is what gives the test its force: anything
        // the column keeps from this calculation could survive the copy. Two single cells give 2.
        QCOMPARE(target.columns[1].statisticValues(ZrStatColumn3::FullList).value(0),
            QStringLiteral("2"));
        target = grouped;
        QCOMPARE(target.columns[1].pairedKind, int(StatKindGroup));
        // The one class with frequency 6 gives 6. A 2 here would mean that the figures of the
        // replaced cells were still in use.
        QCOMPARE(target.columns[1].statisticValues(ZrStatColumn3::FullList).value(0),
            QStringLiteral("6"));
    }

    // A column of -1 is unset. Type 20 takes one column, 5 takes two and 13 takes three; the
    // titles go to A, B and C in turn.
    void dataSetTitle_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("title");
        QTest::newRow("single") << 20 << QList<int>({2, -1, -1}) << QStringList() << "C";
        QTest::newRow("unset") << 20 << QList<int>({-1, -1, -1}) << QStringList() << "?";
        QTest::newRow("pair of letters") << 5 << QList<int>({0, 1, -1}) << QStringList() << "AB";
        // Bare letters are run together, but as soon as a longer title takes part, the parts are
        // separated by a carriage return. In the row with one title, A gives Long while B and C
        // keep their letters, and both separators appear.
        QTest::newRow("pair with titles")
            << 5 << QList<int>({0, 1, -1}) << QStringList({"Height", "Weight"}) << "Height\rWeight";
        QTest::newRow("pair half set") << 5 << QList<int>({0, -1, -1}) << QStringList() << "A?";
        QTest::newRow("triple letters") << 13 << QList<int>({0, 1, 2}) << QStringList() << "ABC";
        QTest::newRow("triple with a title")
            << 13 << QList<int>({0, 1, 2}) << QStringList({"Long"}) << "Long\rB\rC";
        // Index 26 is the row column. It has a title from the start, so that title is used
        // although the row sets none.
        QTest::newRow("row column")
            << 20 << QList<int>({26, -1, -1}) << QStringList() << "Row Number";
    }
    void dataSetTitle()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, titles);
        ZrStatData3 document;
        // Data set 1 is used and not 0, so a title taken from the first data set regardless of the
        // argument would show.
        ZrOptionDataSet &dataSet = document.options.dataSets[1];
        dataSet.graphType = type;
        for (int i = 0; i < 3; ++i)
            dataSet.setColumn(i, columns.at(i));
        for (int i = 0; i < titles.size(); ++i)
            document.columns[i].titleText = titles.at(i);
        QTEST(document.dataSetTitle(1), "title");
    }

    // The two answers differ in meaning: a question mark is a data set without a column, an empty
    // string is no data set at all. A pie graph allows one data set, so index 1 is already
    // outside, as is -1.
    void dataSetTitleBeyondAllowed()
    {
        ZrStatData3 document;
        document.options.dataSets[0].graphType = StatGraphPie;
        QCOMPARE(document.dataSetTitle(0), QStringLiteral("?"));
        QCOMPARE(document.dataSetTitle(1), QString());
        QCOMPARE(document.dataSetTitle(-1), QString());
    }

    void fillColumnCombo()
    {
        ZrStatData3 document;
        document.columns[0].setText(0, QStringLiteral("red"));
        document.columns[1].setText(0, QStringLiteral("0-10"));
        document.columns[2].titleText = QStringLiteral("Mass");
        document.columns[3].titleText = QStringLiteral("M");
        document.columns[4].setChosenKind(StatKindFormula);
        QComboBox box;
        // An item from before the call has to disappear; the count below leaves no room for it.
        box.addItem(QStringLiteral("old"));
        document.fillColumnCombo(&box);
        // The prompt plus 24 of the 26 letter columns: A holds text and B holds classes, so both
        // are left out, while the formula column E stays.
        QCOMPARE(box.count(), 25);
        QCOMPARE(box.itemText(0), QStringLiteral("<Select Column>"));
        QCOMPARE(box.itemData(0).toInt(), -1);
        QCOMPARE(box.itemText(1), QStringLiteral("C - Mass"));
        // The item data holds the column index, because the position in the list shifts with each
        // column left out: C is item 1 but column 2. The one-letter title of D is not shown.
        QCOMPARE(box.itemData(1).toInt(), 2);
        QCOMPARE(box.itemText(2), QStringLiteral("D"));
        QCOMPARE(box.itemData(3).toInt(), 4);
        document.fillColumnCombo(nullptr);
    }

    void graphTypeIcon()
    {
        ZrStatData3 document;
        QPushButton button;
        document.setGraphTypeIcon(&button, StatGraphBar);
        QVERIFY(!button.icon().isNull());
        QPushButton untouched;
        // Numbers outside the graph types, here 26 and 0, leave the button as it was.
        document.setGraphTypeIcon(&untouched, 26);
        document.setGraphTypeIcon(&untouched, 0);
        QVERIFY(untouched.icon().isNull());
        document.setGraphTypeIcon(nullptr, StatGraphBar);
        document.options.dataSets[2].graphType = StatGraphPie;
        document.options.dataSets[2].column1 = 0;
        QPushButton first;
        // Unlike 0 and 26, -1 still gives an icon. The pie sits in data set 2, so isSectorGraph
        // must also look past the first two data sets, which have no column.
        document.setGraphTypeIcon(&first, -1);
        QVERIFY(!first.icon().isNull());
        QVERIFY(document.isSectorGraph());
    }

    void findEmptyColumns()
    {
        ZrStatData3 document;
        document.columns[0].setValue(0, 1);
        document.columns[3].setValue(5, 1);
        document.columns[23].setText(0, QStringLiteral("label"));
        // The search starts at the given column itself, or at A for -1, and the second argument
        // counts the empty columns needed after the first one. A, D and X are filled, so 0 is met
        // by B alone.
        QCOMPARE(document.findEmptyColumns(-1, 0), 1);
        QCOMPARE(document.findEmptyColumns(0, 1), 1);
        // A 2 asks for three empty columns in a row. B and C are followed by the filled D, so the
        // answer is E, index 4.
        QCOMPARE(document.findEmptyColumns(0, 2), 4);
        // Y and Z are just enough for a 1. Starting at Z, the second column would be the row
        // column, which does not count, so the next call answers -1.
        QCOMPARE(document.findEmptyColumns(24, 1), 24);
        QCOMPARE(document.findEmptyColumns(25, 1), -1);
        QCOMPARE(document.findEmptyColumns(26, 0), -1);
        QCOMPARE(document.findEmptyColumns(4, 30), -1);
    }

    void labelsAndRows()
    {
        ZrStatData3 document;
        QCOMPARE(document.rowLabel(0), QString());
        document.columns[2].setText(0, QStringLiteral("red"));
        document.columns[2].setText(1, QStringLiteral("blue"));
        document.columns[4].setText(0, QStringLiteral("big"));
        // Kinds read earlier stay until detected again after edits.
        QCOMPARE(document.labelColumnCount(), 0);
        document.refreshKinds();
        QCOMPARE(document.labelColumnCount(), 2);
        // C supplies the label; E has no text in row 1.
        QCOMPARE(document.rowLabel(1), QStringLiteral("blue"));
        QStringList labels;
        // With 2 the second label column, E, is asked and not C. With 3 there is no such column
        // and the list stays as it was; it is cleared in between because the call appends.
        document.appendCategoryLabels(labels, 0, 2);
        QCOMPARE(labels, QStringList({"big"}));
        labels.clear();
        document.appendCategoryLabels(labels, 0, 3);
        QVERIFY(labels.isEmpty());
    }

    void cellStateAndSelection()
    {
        ZrStatData3 document;
        document.columns[0].setValue(3, 1);
        document.columns[0].setValue(4, 2);
        document.columns[0].setState(4, StatStateMasked);
        QCOMPARE(document.cellState(3, 0), int(StatStateNormal));
        RecordingLink link;
        document.setDataTable(&link);
        QCOMPARE(document.dataTable(), &link);
        // The cells go straight into the set, so the log compared further down holds just the one
        // clear request.
        link.selected.insert({3, 0});
        link.selected.insert({4, 0});
        QCOMPARE(document.cellState(3, 0), int(StatStateHighlighted));
        // A mask wins over a selection: row 4 is selected too, yet it stays masked.
        QCOMPARE(document.cellState(4, 0), int(StatStateMasked));
        // A column index past the last column answers the normal state.
        QCOMPARE(document.cellState(3, 40), int(StatStateNormal));
        document.clearTableSelection();
        QCOMPARE(link.log, QStringList({"clear"}));
        // With no table attached, clearing and selecting must do nothing and must not fail.
        document.setDataTable(nullptr);
        document.clearTableSelection();
        document.selectRegion(0, 1);
    }

    // The graph type decides how many columns of the data set take part: one, two or three. Each
    // gets a select in column order, followed by a single scroll to the first.
    void selectRegion_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("histogram, mode 0") << 20 << QStringList({"select 7,2", "scroll 7,2"});
        QTest::newRow("scatter, mode 5")
            << 5 << QStringList({"select 7,2", "select 7,4", "scroll 7,2"});
        QTest::newRow("residual, mode 6")
            << 12 << QStringList({"select 7,2", "select 7,4", "scroll 7,2"});
        QTest::newRow("triangle, mode 7")
            << 13 << QStringList({"select 7,2", "select 7,4", "select 7,6", "scroll 7,2"});
        QTest::newRow("bar, mode 1") << 1 << QStringList({"select 7,2", "scroll 7,2"});
    }
    void selectRegion()
    {
        QFETCH(int, type);
        ZrStatData3 document;
        RecordingLink link;
        document.setDataTable(&link);
        ZrOptionDataSet &dataSet = document.options.dataSets[3];
        dataSet.graphType = type;
        // Three different columns are set for each type, so the log shows which of them were used:
        // a bar graph asks for column 2 and ignores 4 and 6.
        dataSet.column1 = 2;
        dataSet.column2 = 4;
        dataSet.column3 = 6;
        document.selectRegion(3, 7);
        QTEST(link.log, "log");
    }

    void selectRegions()
    {
        ZrStatData3 document;
        RecordingLink link;
        document.setDataTable(&link);
        document.options.dataSets[0].column1 = 1;
        document.options.dataSets[1].graphType = StatGraphScatter;
        document.options.dataSets[1].column1 = 3;
        std::vector<ZrSRegionRec> regions(2);
        // The first region sets no data set and is taken as data set 0, whose column is 1.
        regions[0].row = 5;
        regions[1].dataSet = 1;
        regions[1].row = 9;
        QCOMPARE(document.selectRegions(regions), 2);
        // Each region is selected and scrolled to before the next begins. The scatter data set has
        // no second column, so it gives one select, and nothing is cleared on the way.
        QCOMPARE(link.log, QStringList({"select 5,1", "scroll 5,1", "select 9,3", "scroll 9,3"}));
        QCOMPARE(document.selectRegions({}), 0);
    }

    void graphTypesForAll()
    {
        ZrStatData3 document;
        document.setAllGraphTypes(StatGraphDot);
        // The last of the 24 data sets is checked, along with the type that new graphs start from.
        QCOMPARE(document.options.dataSets[23].graphType, int(StatGraphDot));
        QCOMPARE(document.options.startGraphType, int(StatGraphDot));
        QVERIFY(!document.isSectorGraph());
    }

    void applyPreferencesCopiesAxisLooks()
    {
        ZrStatData3 document;
        ZrOptionStat3 preferences;
        // Starting from the document's own plane keeps the two equal apart from the fields changed
        // below.
        preferences.plane = document.options.plane;
        preferences.plane.keyZoomRatio = 3;
        preferences.plane.fillBackground = !document.options.plane.fillBackground;
        preferences.plane.showOriginRadius = 9;
        preferences.plane.backgroundColor = Qt::magenta;
        // This text, the notation and the arrow size of sAxis differ on purpose; they must not
        // reach the document.
        preferences.plane.triGraphA = QStringLiteral("not copied");
        for (ZrOptionAxes2 *axis : {&preferences.plane.xAxis, &preferences.plane.yAxis}) {
            // Flags are inverted, not set, so they differ from the document whatever its default
            // is.
            axis->expandScaleForArrows = !axis->expandScaleForArrows;
            axis->largeGrid = !axis->largeGrid;
            axis->breakWidth = 11;
            axis->breakHeight = 12;
            axis->tickStyle = 2;
            axis->axisPipSize = 13;
            axis->arrowSize = 14;
            axis->blankUnderScale = !axis->blankUnderScale;
            axis->notateEnd = QStringLiteral("not copied");
        }
        preferences.plane.sAxis.arrowSize = 99;
        // The expected plane is taken before the call and changed by hand in the fields that
        // should cross over, so any other field that moves makes the bytes differ.
        ZrOptionPlane5 expected = document.options.plane;
        expected.keyZoomRatio = 3;
        expected.fillBackground = preferences.plane.fillBackground;
        expected.showOriginRadius = 9;
        expected.backgroundColor = Qt::magenta;
        for (int i = 0; i < 2; ++i) {
            const ZrOptionAxes2 &from = i == 0 ? preferences.plane.xAxis : preferences.plane.yAxis;
            ZrOptionAxes2 &to = i == 0 ? expected.xAxis : expected.yAxis;
            to.expandScaleForArrows = from.expandScaleForArrows;
            to.largeGrid = from.largeGrid;
            to.breakWidth = 11;
            to.breakHeight = 12;
            to.tickStyle = 2;
            to.axisPipSize = 13;
            to.arrowSize = 14;
            to.blankUnderScale = from.blankUnderScale;
        }
        document.applyPreferences(preferences);
        // Compare through the plane's stream form: every field at once.
        QByteArray got;
        QByteArray wanted;
        {
            QDataStream out(&got, QIODevice::WriteOnly);
            // Both streams use one version, since it governs how Qt types are encoded and the two
            // byte arrays are compared directly.
            out.setVersion(QDataStream::Qt_4_8);
            ZrOptionPlane5::write(out, document.options.plane);
            QDataStream outExpected(&wanted, QIODevice::WriteOnly);
            outExpected.setVersion(QDataStream::Qt_4_8);
            ZrOptionPlane5::write(outExpected, expected);
        }
        QCOMPARE(got, wanted);
    }

    // The copy must bring a cell with its number, a column title and an option; the text 12
    // arrives with the value 12.
    void assignment()
    {
        ZrStatData3 source;
        source.columns[2].setText(4, QStringLiteral("12"));
        source.columns[2].titleText = QStringLiteral("T");
        source.options.title = QStringLiteral("Graph");
        ZrStatData3 copy;
        copy = source;
        QCOMPARE(copy.columns[2].cell(4).value, 12.0);
        QCOMPARE(copy.columns[2].titleText, QStringLiteral("T"));
        QCOMPARE(copy.options.title, QStringLiteral("Graph"));
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
ZR_TEST_MAIN(TestZrStatData3)
#include "tst_zrstatdata3.moc"
