/*
 * Tests the statistics data table against a fixture that joins a table to a host with a document
 * and an undo list. Most tests change the table through typing, slots or mouse events, then
 * compare three places that must agree: the grid item's text or colour, the document's cell, and
 * the number of the current undo group. Undo and redo have to move item and document together.
 * Some tests write straight into the document instead and then ask the table to catch up.
 */
#include "ZrRecordingPaintDevice.h"
#include "ZrStatHeaderView.h"
#include "ZrTestApp.h"
#include "ZrTestStatHost.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace {
// Returns a reference, so what a test assigns through it changes the host's document itself.
ZrOptionDataSet &firstDataSet(ZrTableFixture &f)
{
    return f.host.document.options.dataSets[0];
}

// The column must already have a header item; there is no check for null. The text has two lines,
// name or title first and the kind's symbol second.
QString headerText(ZrSDataTable &table, int column)
{
    return table.horizontalHeaderItem(column)->text();
}
} // namespace

class TestZrSDataTable : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void typedTextCommitsByKind_data()
    {
        QTest::addColumn<int>("leftKind");
        QTest::addColumn<QString>("leftText");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("documentText");
        QTest::addColumn<double>("frequency");
        // Expected as value and upper bound where the typed text gives no number, as with a word.
        const double missing = zrStatEmptyValue;
        // A left kind of -1 means that no left neighbour is prepared.
        QTest::newRow("data") << -1 << "" << int(StatKindData) << "5" << 5.0 << 5.0 << "5" << 1.0;
        QTest::newRow("label") << -1 << "" << int(StatKindLabel) << "apple" << missing << missing
                               << "apple" << 1.0;
        // An interval fills both bounds, 5 and 10. Its frequency is 0, as no count stands beside
        // it, while plain data and labels weigh 1.
        QTest::newRow("interval in a group column")
            << -1 << "" << int(StatKindGroup) << "5-10" << 5.0 << 10.0 << "5-10" << 0.0;
        // A word is no interval, so the document's text stays empty although the grid item still
        // shows "apple".
        QTest::newRow("word in a group column")
            << -1 << "" << int(StatKindGroup) << "apple" << missing << missing << "" << 0.0;
        // The frequency cell takes its value and upper bound from the cell on its left, here 7 and
        // 7, and its own text 3 becomes the frequency. Beside the group 10-20 the bounds are 10
        // and 20.
        QTest::newRow("frequency beside data") << int(StatKindData) << "7" << int(StatKindFrequency)
                                               << "3" << 7.0 << 7.0 << "3" << 3.0;
        QTest::newRow("frequency beside a group")
            << int(StatKindGroup) << "10-20" << int(StatKindFrequency) << "4" << 10.0 << 20.0 << "4"
            << 4.0;
    }
    void typedTextCommitsByKind()
    {
        QFETCH(int, leftKind);
        QFETCH(QString, leftText);
        QFETCH(int, kind);
        QFETCH(QString, text);
        ZrTableFixture f;
        if (leftKind >= 0) {
            f.column(0).setChosenKind(leftKind);
            f.type(0, 0, leftText);
        }
        // With a left neighbour, A holds it and B is tested. Otherwise C is tested, and the column
        // to its left has been given no text.
        const int column = leftKind >= 0 ? 1 : 2;
        f.column(column).setChosenKind(kind);
        f.type(0, column, text);

        const ZrStatCell cell = f.column(column).cell(0);
        // QTEST compares with the data column of that name in the current row, so value, upper,
        // documentText and frequency need no QFETCH of their own.
        QTEST(cell.value, "value");
        QTEST(cell.upper, "upper");
        QTEST(cell.text, "documentText");
        QTEST(cell.frequency, "frequency");
        // The item keeps what was typed.
        QCOMPARE(f.table.cellText(0, column), text);
        if (kind == StatKindFrequency && leftKind == StatKindData) {
            // The data cell takes its weight from the frequency text at its commit.
            f.table.rebuildGrid();
            QCOMPARE(f.column(0).cell(0).frequency, 3.0);
        }
    }

    void oneUndoGroupPerEdit()
    {
        ZrTableFixture f;
        f.type(2, 1, QStringLiteral("5"));
        // The group number is the measure of undo steps: it grows by one with each edit that
        // changes something.
        QCOMPARE(f.host.undoList.currentGroup(), 1);
        // The same text again changes nothing and records nothing.
        f.type(2, 1, QStringLiteral("5"));
        QCOMPARE(f.host.undoList.currentGroup(), 1);
        f.type(2, 1, QStringLiteral("6"));
        QCOMPARE(f.host.undoList.currentGroup(), 2);

        // The cell walks back from 6 to 5 to empty, and the redo brings it to 5 again. Item and
        // document cell are read after each step, since restoring one without the other would
        // leave the grid showing stale data.
        QVERIFY(f.host.undo());
        QCOMPARE(f.table.cellText(2, 1), QStringLiteral("5"));
        QCOMPARE(f.column(1).cell(2).value, 5.0);
        QVERIFY(f.host.undo());
        QCOMPARE(f.table.cellText(2, 1), QString());
        QVERIFY(f.column(1).cell(2).isEmpty());
        QVERIFY(f.host.redo());
        QCOMPARE(f.column(1).cell(2).value, 5.0);
        QCOMPARE(f.table.cellText(2, 1), QStringLiteral("5"));
    }

    void attachingTwiceKeepsTheGrid()
    {
        ZrTableFixture f;
        f.type(0, 0, QStringLiteral("4"));
        const int groups = f.host.undoList.currentGroup();
        // Attaching the host that is already attached must neither wipe the texts nor count as an
        // edit.
        f.table.setStatWidget(&f.host);
        QCOMPARE(f.table.cellText(0, 0), QStringLiteral("4"));
        QCOMPARE(f.host.undoList.currentGroup(), groups);
        QCOMPARE(f.host.document.dataTable(), static_cast<ZrStatTableLink *>(&f.table));

        // Another editor's document replaces the texts; items stay alive.
        ZrTestStatHost other;
        // Set in the document before the table is attached, so the 8 can reach the grid only by
        // being read from there.
        other.document.columns[1].setText(3, QStringLiteral("8"));
        // The pointer is kept to show that the same item object is reused with a new text, so
        // pointers to items survive a change of host.
        QTableWidgetItem *kept = f.table.item(0, 0);
        f.table.setStatWidget(&other);
        QCOMPARE(f.table.item(0, 0), kept);
        QCOMPARE(f.table.cellText(0, 0), QString());
        QCOMPARE(f.table.cellText(3, 1), QStringLiteral("8"));
        // The link between document and table runs both ways: moving to another host clears the
        // old document's pointer, and attaching null clears the last one.
        QVERIFY(!f.host.document.dataTable());
        f.table.setStatWidget(nullptr);
        QVERIFY(!other.document.dataTable());
    }

    void headerTextsAndColours()
    {
        // A table without a host must still have its headers, with the letters A to Z and the
        // symbol for plain data.
        ZrSDataTable loose;
        QCOMPARE(headerText(loose, 0), QStringLiteral("A\nx"));
        QCOMPARE(headerText(loose, 25), QStringLiteral("Z\nx"));
        QVERIFY(qobject_cast<ZrStatHeaderView *>(loose.horizontalHeader()));

        ZrTableFixture f;
        // Makes B the graphed column, which the colour checks further down depend on.
        firstDataSet(f).column1 = 1;
        f.column(2).setChosenKind(StatKindLabel);
        f.column(3).titleText = QStringLiteral("Height");
        f.column(4).setChosenKind(StatKindGroup);
        f.column(5).setChosenKind(StatKindFormula);
        // Kinds and title were written straight into the columns, so the header texts are compared
        // after this call has brought the table up to date.
        f.table.redetectKinds();
        QCOMPARE(headerText(f.table, 1), QStringLiteral("B\nx"));
        QCOMPARE(headerText(f.table, 2), QStringLiteral("C\nABC"));
        QCOMPARE(headerText(f.table, 3), QStringLiteral("Height\nx"));
        QCOMPARE(headerText(f.table, 4), QStringLiteral("E\n10-20"));
        QCOMPARE(headerText(f.table, 5), QStringLiteral("F\n="));
        // A data column right of a group column is its frequency column.
        QCOMPARE(headerText(f.table, 5), QStringLiteral("F\n="));
        // G becomes a group column, while H has no chosen kind and just gets a number. Detection
        // then makes H the frequency column of G, shown by "f".
        f.column(6).setChosenKind(StatKindGroup);
        f.type(0, 7, QStringLiteral("3"));
        f.table.redetectKinds();
        QCOMPARE(headerText(f.table, 7), QStringLiteral("H\nf"));

        // A graphed column is written in its data set's colour at half opacity. The label column
        // is opaque black, and an ordinary data column that is not graphed is black at half
        // opacity.
        QColor graphed = firstDataSet(f).displayColor();
        graphed.setAlpha(128);
        QCOMPARE(f.table.horizontalHeaderItem(1)->foreground().color(), graphed);
        QCOMPARE(f.table.horizontalHeaderItem(2)->foreground().color(), QColor(0, 0, 0));
        QCOMPARE(f.table.horizontalHeaderItem(0)->foreground().color(), QColor(0, 0, 0, 128));
    }

    void headerClicksCycleOncePerPair()
    {
        ZrTableFixture f;
        // Two clicks on the same header count as one step, and the first of them changes nothing.
        // Column A stays automatic even after a full pair.
        f.table.headerClicked(0);
        f.table.headerClicked(0);
        QCOMPARE(f.column(0).chosenKind, int(StatKindAuto));
        // Traced for C: the clicks give automatic, data, data, label. The third click starts a new
        // pair rather than forming one with the second, so four clicks make two steps.
        f.table.headerClicked(2);
        QCOMPARE(f.column(2).chosenKind, int(StatKindAuto));
        f.table.headerClicked(2);
        QCOMPARE(f.column(2).chosenKind, int(StatKindData));
        f.table.headerClicked(2);
        QCOMPARE(f.column(2).chosenKind, int(StatKindData));
        f.table.headerClicked(2);
        QCOMPARE(f.column(2).chosenKind, int(StatKindLabel));
        QCOMPARE(headerText(f.table, 2), QStringLiteral("C\nABC"));
        // A press in the cells between two clicks breaks the pair.
        f.table.headerClicked(3);
        QTest::mouseClick(f.table.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        f.table.headerClicked(3);
        QCOMPARE(f.column(3).chosenKind, int(StatKindAuto));
    }

    void kindSlotsAndMenu_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("symbol");
        // Visibility of Quick Graph, Group, Sort, Statistics and Set to frequency.
        QTest::addColumn<QString>("visible");
        QTest::newRow("data") << 2 << "setData" << int(StatKindData) << "x"
                              << "11111";
        QTest::newRow("label") << 2 << "setLabel" << int(StatKindLabel) << "ABC"
                               << "00001";
        QTest::newRow("group") << 2 << "setGroup" << int(StatKindGroup) << "10-20"
                               << "00001";
        QTest::newRow("formula") << 2 << "setFormula" << int(StatKindFormula) << "="
                                 << "11011";
        QTest::newRow("frequency") << 2 << "setFrequency" << int(StatKindFrequency) << "f"
                                   << "10011";
        // An empty column left to automatic detection counts as data and so offers the same menu
        // entries as the data row.
        QTest::newRow("auto") << 2 << "setAuto" << int(StatKindData) << "x"
                              << "11111";
        // Column A is refused Set to frequency, which takes its bounds from a column on the left.
        QTest::newRow("column A") << 0 << "setData" << int(StatKindData) << "x"
                                  << "11110";
        // Column B is the one graphed by the test, and there the Statistics entry is hidden.
        QTest::newRow("graphed column") << 1 << "setData" << int(StatKindData) << "x"
                                        << "11101";
    }
    void kindSlotsAndMenu()
    {
        QFETCH(int, column);
        QFETCH(QString, slot);
        QFETCH(QString, visible);
        ZrTableFixture f;
        firstDataSet(f).column1 = 1;
        f.table.setCurrentColumnIndex(column);
        // Calls the slot by name; invokeMethod() returns false for a name it cannot find, so a
        // misspelt row fails here.
        QVERIFY(QMetaObject::invokeMethod(&f.table, slot.toLatin1().constData()));
        QFETCH(QString, symbol);
        QTEST(f.column(column).kind(), "kind");
        QCOMPARE(headerText(f.table, column), QString(QChar('A' + column)) + '\n' + symbol);
        // Sets the actions' visible flags for the current column. The flags can be read without
        // opening the menu.
        f.table.setMenuVisibility();
        QString shown;
        for (ZrSDataTable::TableAction id : {ZrSDataTable::QuickGraphAction,
                 ZrSDataTable::QuickGroupAction, ZrSDataTable::QuickSortAction,
                 ZrSDataTable::QuickStatsAction, ZrSDataTable::SetFrequencyAction})
            shown += f.table.action(id)->isVisible() ? '1' : '0';
        QCOMPARE(shown, visible);
    }

    void highlightAndMask()
    {
        ZrTableFixture f;
        f.fill(0, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        const int before = f.host.undoList.currentGroup();
        // One digit for each of the three rows, read from the document: 1 is normal, 2 highlighted
        // and 3 masked.
        const auto states = [&f] {
            QString text;
            for (int row = 0; row < 3; ++row)
                text += QString::number(f.column(0).cell(row).state());
            return text;
        };
        f.table.selectRange(0, 0, 2, 0, 0, true);
        f.table.toggleHighlight();
        QCOMPARE(states(), QStringLiteral("222"));
        // Three cells changed by one command make one undo group.
        QCOMPARE(f.host.undoList.currentGroup(), before + 1);
        QCOMPARE(f.table.item(1, 0)->background().color(), QColor(50, 255, 0));
        // All highlighted: back to normal.
        f.table.toggleHighlight();
        QCOMPARE(states(), QStringLiteral("111"));
        // Mixed: all become highlighted.
        f.table.clearSelection();
        f.table.selectRange(1, 0, 1, 0, 0, true);
        f.table.toggleHighlight();
        f.table.selectRange(0, 0, 2, 0, 0, true);
        f.table.toggleHighlight();
        QCOMPARE(states(), QStringLiteral("222"));
        f.table.toggleMask();
        QCOMPARE(states(), QStringLiteral("333"));
        QCOMPARE(f.table.item(0, 0)->background().color(), QColor(200, 200, 200));
        // Undo must bring back the item's background as well as the state, or the grid would show
        // a mask that is gone.
        QVERIFY(f.host.undo());
        QCOMPARE(states(), QStringLiteral("222"));
        QCOMPARE(f.table.item(0, 0)->background().color(), QColor(50, 255, 0));
        QVERIFY(f.host.undo());
        QCOMPARE(states(), QStringLiteral("121"));
        QVERIFY(f.host.redo());
        QCOMPARE(states(), QStringLiteral("222"));
    }

    void graphDragWritesBack_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Each row is dragged to the point 2.25, 7.72. Depending on the graph type the first
        // column takes x or y, rounded to tenths (2.3 or 7.7) or to whole numbers (2 or 8), and
        // only the scatter graph writes both columns.
        QTest::newRow("mode 0 x tenths") << int(StatGraphHistogramStacked) << "2.3"
                                         << "9";
        QTest::newRow("mode 1 x whole") << int(StatGraphBar) << "2"
                                        << "9";
        QTest::newRow("mode 2 y tenths") << int(StatGraphLine) << "7.7"
                                         << "9";
        QTest::newRow("mode 3 y whole") << int(StatGraphColumn) << "8"
                                        << "9";
        QTest::newRow("mode 5 both") << int(StatGraphScatter) << "2.3"
                                     << "7.7";
        QTest::newRow("mode 4 nothing") << int(StatGraphPie) << "1"
                                        << "9";
    }
    void graphDragWritesBack()
    {
        QFETCH(int, graphType);
        ZrTableFixture f;
        f.type(4, 0, QStringLiteral("1"));
        f.type(4, 1, QStringLiteral("9"));
        ZrOptionDataSet &dataSet = firstDataSet(f);
        dataSet.graphType = graphType;
        dataSet.column1 = 0;
        dataSet.column2 = 1;
        const int before = f.host.undoList.currentGroup();
        ZrSRegionRec region;
        region.dataSet = 0;
        region.row = 4;
        // The drag is bracketed by begin and end, and the changes made between them form a single
        // undo group.
        f.table.beginModifyData(region);
        f.table.modifyData(region, ZrPoint(2.25, 7.72));
        f.table.endModifyData();
        QTEST(f.table.cellText(4, 0), "first");
        QTEST(f.table.cellText(4, 1), "second");
        QTEST(f.column(0).cell(4).text, "first");
        // This holds for the pie row too, where the drag leaves both texts as they were.
        QCOMPARE(f.host.undoList.currentGroup(), before + 1);
        QVERIFY(f.host.undo());
        QCOMPARE(f.table.cellText(4, 0), QStringLiteral("1"));
        QCOMPARE(f.table.cellText(4, 1), QStringLiteral("9"));
        QCOMPARE(f.column(1).cell(4).value, 9.0);
        QCOMPARE(f.column(0).cell(4).value, 1.0);
    }

    void rightClickOutsideShowsNoMenu()
    {
        ZrTableFixture f;
        f.table.resize(400, 300);
        f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        // The point lies left of and above the viewport, so it hits no cell: no menu appears and
        // no column becomes current.
        QTest::mouseClick(f.table.viewport(), Qt::RightButton, {}, QPoint(-3, -3));
        QVERIFY(!f.table.contextMenu().isVisible());
        QCOMPARE(f.table.currentColumnIndex(), -1);
        // ensureItem() supplies an item for the cell, since visualItemRect() needs one to find the
        // rectangle.
        const QRect cell = f.table.visualItemRect(f.table.ensureItem(1, 2));
        QTest::mouseClick(f.table.viewport(), Qt::RightButton, {}, cell.center());
        // Can be checked straight after the click because the menu opens without waiting for a
        // choice.
        QVERIFY(f.table.contextMenu().isVisible());
        QCOMPARE(f.table.currentColumnIndex(), 2);
        QCOMPARE(f.table.currentRowIndex(), 1);
        f.table.contextMenu().hide();
    }

    void paintingWithASelectionRecordsNothing()
    {
        ZrTableFixture f;
        f.table.resize(400, 300);
        f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        f.type(1, 1, QStringLiteral("5"));
        const int before = f.host.undoList.currentGroup();
        f.table.setCurrentCell(3, 2);
        f.table.selectRange(3, 2, 4, 3, 0, true);
        f.table.viewport()->repaint();
        // Nothing was typed into this cell, yet it has an item by now. Creating items for a
        // selection must not be taken for an edit.
        QVERIFY(f.table.item(4, 3));
        QCOMPARE(f.host.undoList.currentGroup(), before);
        const QRect corner = f.table.visualItemRect(f.table.item(4, 3));
        // The handle straddles the corner of the selection's last cell. With a bottom right of
        // 100,60 it starts at 95,55 and ends at 102,62, two pixels beyond the cell each way.
        QCOMPARE(f.table.fillHandle(), QRect(corner.bottomRight() - QPoint(5, 5), QSize(8, 8)));
        // The current cell's edit is still its own undo step.
        f.table.ensureItem(3, 2)->setText(QStringLiteral("7"));
        QCOMPARE(f.host.undoList.currentGroup(), before + 1);
        QVERIFY(f.host.undo());
        QCOMPARE(f.table.cellText(3, 2), QString());
    }

    void equalsOnAFreshCellOpensTheFormulaEntry()
    {
        ZrTableFixture f;
        f.table.setCurrentCell(0, 1);
        QString label;
        // The script is run with the dialog in place of a user. It notes the label and cancels, so
        // the test does not wait for input.
        f.table.script = [&label](QDialog &dialog) {
            label = dialog.findChild<QLabel *>(QStringLiteral("columnLabel"))->text();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(&f.table, '=');
        QCOMPARE(f.table.dialogCount, 1);
        QCOMPARE(label, QStringLiteral("B ="));
    }
};

ZR_TEST_MAIN(TestZrSDataTable)
#include "tst_zrsdatatable.moc"
