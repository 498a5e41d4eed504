/*
 * Tests a statistics table that is rebuilt from the document of an attached widget. A test
 * arranges data sets and columns, calls table.update(), and then reads headers, cells, hidden rows
 * or the clipboard; changes to the document are looked for only after that call. Open and closed
 * row groups are state of the table itself, so several tests depend on the sequence of clicks and
 * updates.
 */
#include "ZrStatEditorFixture.h"

#include "ZrFakeInteraction.h"
#include "ZrSStatTable.h"
#include "ZrStatData3.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

namespace {
// Row of the decile group's header in the histogram's row list; its ten rows follow at 20 to 29.
// Adding or removing a row above it shifts this number.
constexpr int deciles = 19;

/// Values down a column from row 0, as data.
void values(ZrStatData3 &doc, int column, const QList<double> &numbers)
{
    for (int row = 0; row < numbers.size(); ++row) {
        doc.columns[column].setValue(row, numbers.at(row));
        // Every value counts once, so n equals the length of the list: 3 for column C.
        doc.columns[column].cellFor(row, true).frequency = 1;
    }
    doc.columns[column].setChosenKind(StatKindData);
}

/// A widget owning a document: A holds 1, 2, 3, ..., B 4 to 8, C 10 to 12.
struct Fixture
{
    // The columns are filled before the table is attached. Data set 0 already shows column A, so a
    // test that adds one more data set gets two table columns.
    Fixture()
    {
        // Later expectations rest on this data: ten values from 1 to 3 with a mean of 1.9.
        fillHistogram(doc());
        values(doc(), 1, {4, 5, 6, 7, 8});
        values(doc(), 2, {10, 11, 12});
        table.setStatWidget(&widget);
    }
    ZrStatData3 &doc() { return *widget.statData(); }
    ZrOptionDataSet &set(int i) { return doc().options.dataSets[i]; }
    QStringList headers()
    {
        QStringList texts;
        // Needs a header item in every column, because the pointer is used unchecked; call
        // update() first.
        for (int c = 0; c < table.columnCount(); ++c)
            texts << table.horizontalHeaderItem(c)->text();
        return texts;
    }
    QString cell(int row, int column)
    {
        const QTableWidgetItem *item = table.item(row, column);
        // A missing item and an item without text both read as empty, so callers cannot tell them
        // apart.
        return item ? item->text() : QString();
    }

    // Declared before the table, so the table is destroyed first, while the widget and document it
    // is attached to still exist.
    ZrStatWidget widget {true, true};
    ZrSStatTable table;
};

QString clipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
} // namespace

/// The statistics table: which columns it shows in which order, its row
/// groups, its header colours and what it copies.
class TestZrSStatTable : public QObject
{
    Q_OBJECT

private slots:
    // Scripted menu answers and recorded requests are shared through one active object. A request
    // left from an earlier test would break the exact list comparison in
    // copySelectedSkipsHiddenRows().
    void init() { ZrFakeInteraction::active().reset(); }

    void columnOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<bool>("firstFilled");
        QTest::addColumn<bool>("quickFilled");
        // The data set's own columns come first, then the flagged column C, and for a histogram
        // the current column E last. The triangle shows that this is not document order: D, its
        // third column, stands before C. The scatter graph joins its pair under one header and
        // ignores column3.
        QTest::newRow("histogram")
            << int(StatGraphHistogram) << QStringList {"A", "C", "E"} << true << true;
        QTest::newRow("scatter") << int(StatGraphScatter) << QStringList {"A & B", "C"} << true
                                 << false;
        QTest::newRow("triangle") << int(StatGraphTriangle) << QStringList {"A", "B", "D", "C"}
                                  << true << true;
    }
    void columnOrder()
    {
        QFETCH(int, type);
        QFETCH(bool, firstFilled);
        QFETCH(bool, quickFilled);
        Fixture f;
        f.doc().setAllGraphTypes(type);
        f.set(0).column1 = 0;
        f.set(0).column2 = 1;
        f.set(0).column3 = 3;
        f.set(0).penValue.pen.setColor(QColor(0, 0, 128));
        f.doc().options.columnFlags[2] = true;
        f.doc().currentColumn = 4;
        f.table.update();
        QTEST(f.headers(), "headers");
        QCOMPARE(f.cell(0, 0).isEmpty(), !firstFilled);
        // Finds C, the flagged column. In a histogram E follows it, so it is second from the end:
        // 3 - 2 = 1. Otherwise it is last: 2 - 1 = 1 for scatter and 4 - 1 = 3 for triangle.
        const int quick = f.table.columnCount() - (type == StatGraphHistogram ? 2 : 1);
        QCOMPARE(f.cell(0, quick).isEmpty(), !quickFilled);
        QTableWidgetItem *first = f.table.horizontalHeaderItem(0);
        QCOMPARE(first->background().color(), QColor(0, 0, 128));
        QCOMPARE(first->foreground().color(), QColor(Qt::white));
        QCOMPARE(first->font().family(), QStringLiteral("Helvetica"));
        QTableWidgetItem *grey = f.table.horizontalHeaderItem(quick);
        QCOMPARE(grey->background().color(), QColor(100, 100, 100));
        // The components of this grey add up to 300 and the text is black; the row "sum 299" of
        // the next test has one less and gets white.
        QCOMPARE(grey->foreground().color(), QColor(Qt::black));
        if (type == StatGraphHistogram) {
            QCOMPARE(f.cell(0, 0), QStringLiteral("10"));
            QCOMPARE(f.cell(0, 1), QStringLiteral("3"));
        }
    }

    void headerTextFollowsTheColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("text");
        QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("sum 299") << QColor(100, 100, 99) << QColor(Qt::white);
    }
    void headerTextFollowsTheColour()
    {
        QFETCH(QColor, colour);
        Fixture f;
        f.set(0).penValue.pen.setColor(colour);
        f.table.update();
        QTEST(f.table.horizontalHeaderItem(0)->foreground().color(), "text");
    }

    void groupsOpenAndClose()
    {
        Fixture f;
        f.table.update();
        // Kept for comparison further down, where the scatter graph must produce a different list.
        const QStringList labels = f.table.rowLabels();
        QCOMPARE(labels.at(0), QStringLiteral("n"));
        QCOMPARE(labels.at(1), QStringLiteral("\"- Main\""));
        QCOMPARE(labels.at(deciles), QStringLiteral("\"+ Deciles\""));
        for (int row = 2; row <= 9; ++row)
            QVERIFY(!f.table.isRowHidden(row));
        QVERIFY(f.table.isRowHidden(11));
        QVERIFY(f.table.isRowHidden(deciles + 1));
        QVERIFY(!f.table.isRowHidden(deciles));
        // This row lies beyond the labels; it must be hidden too, or blank lines would show below
        // the statistics.
        QVERIFY(f.table.isRowHidden(140));

        // A real click on the deciles header opens them.
        QHeaderView *header = f.table.verticalHeader();
        // Tall enough to bring the decile header into view without scrolling, so that the click
        // can reach it.
        f.table.resize(400, 3000);
        f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        // Hidden rows take up no height, so the position is asked of the header instead of being
        // worked out from the row number. It is in viewport coordinates, which is why the click
        // goes to header->viewport().
        const QPoint at(header->width() / 2,
            header->sectionViewportPosition(deciles) + header->sectionSize(deciles) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(f.table.rowLabels().at(deciles), QStringLiteral("\"- Deciles\""));
        for (int row = deciles + 1; row <= deciles + 10; ++row)
            QVERIFY(!f.table.isRowHidden(row));
        f.table.verticalSectionClicked(deciles);
        QCOMPARE(f.table.rowLabels().at(deciles), QStringLiteral("\"+ Deciles\""));
        QVERIFY(f.table.isRowHidden(deciles + 1));

        // A second attach keeps the states and toggles once.
        f.table.verticalSectionClicked(deciles);
        // The group was opened just before, so attaching the same widget again must leave it open,
        // and a single call must then close it.
        f.table.setStatWidget(&f.widget);
        f.table.update();
        QVERIFY(!f.table.isRowHidden(deciles + 1));
        f.table.verticalSectionClicked(deciles);
        QVERIFY(f.table.isRowHidden(deciles + 1));
        // A header beyond the labels toggles nothing.
        f.table.verticalSectionClicked(139);
        QVERIFY(f.table.isRowHidden(deciles + 1));

        // A regression list of another key starts from its defaults.
        f.table.verticalSectionClicked(deciles);
        // The deciles are open at this point. Going to the scatter list and back must show them
        // closed, so the open state is not carried across a change of list.
        f.doc().setAllGraphTypes(StatGraphScatter);
        f.set(0).column2 = 1;
        f.table.update();
        QVERIFY(f.table.rowLabels() != labels);
        f.doc().setAllGraphTypes(StatGraphHistogram);
        f.table.update();
        QVERIFY(f.table.isRowHidden(deciles + 1));
        f.table.hide();
    }

    void copySelectedSkipsHiddenRows()
    {
        Fixture f;
        f.set(1).column1 = 1;
        f.table.update();
        QCOMPARE(f.table.columnCount(), 2);
        f.table.setRowHidden(3, true);
        // Selects rows 2 to 5 in both columns. Row 3 is hidden, so three lines are copied: rows 2,
        // 4 and 5.
        f.table.setRangeSelected(QTableWidgetSelectionRange(2, 0, 5, 1), true);
        f.table.copySelected();
        // Cells are separated by tabs and every line ends in CR LF, the last one included. Column
        // B holds 4 to 8, hence mean 6, minimum 4 and maximum 8.
        QCOMPARE(clipboardText(),
            QStringLiteral("Mean   \t1.9\t6\r\nMin   xMin\t1\t4\r\nMax   xMax\t3\t8\r\n"));
        // Through the context menu.
        QGuiApplication::clipboard()->clear();
        // The answer must be queued before the press, because the menu asks for it while the press
        // is being handled. The clipboard was cleared so that the text found afterwards can only
        // come from this route.
        ZrFakeInteraction::active().menuAnswers << QStringLiteral("Copy Selected Statistics");
        QTest::mousePress(f.table.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(ZrFakeInteraction::active().menuRequests,
            QStringList {QStringLiteral("Copy Selected Statistics|Copy All Statistics")});
        QVERIFY(clipboardText().startsWith(QStringLiteral("Mean   \t")));
    }

    void copyAllOfAnEmptyTable()
    {
        Fixture f;
        // Takes away the only data set with a column, which leaves the table without columns.
        f.doc().options.dataSets[0].column1 = -1;
        f.table.update();
        QCOMPARE(f.table.columnCount(), 0);
        // A known text is put there first, so that an empty clipboard afterwards proves copyAll()
        // replaced it rather than returned early.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        f.table.copyAll();
        QCOMPARE(clipboardText(), QString());
    }

    void copyAllTakesEveryFilledRow()
    {
        Fixture f;
        f.table.update();
        f.table.copyAll();
        // The line end after the last row would yield an empty last entry; SkipEmptyParts drops
        // it.
        const QStringList lines = clipboardText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("n\t10"));
        // Hidden rows too: the first decile.
        QVERIFY(lines.contains(QStringLiteral("D1\t1")));
    }

    void stripsEquationMarkup_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stripped");
        // The quotes go and so does the symbol behind the name, but the three spaces between them
        // stay, which is why copied lines begin with "Mean   " and then a tab. Outside quotes only
        // the backslash is removed: D\7 becomes D7.
        QTest::newRow("sum") << "\"Sum\"   SIx"
                             << "Sum   ";
        QTest::newRow("sum of squares") << "\"Sum of Squares\"   SIx2"
                                        << "Sum of Squares   ";
        QTest::newRow("sample SD") << "\"Sample SD\"   s\\x"
                                   << "Sample SD   ";
        QTest::newRow("population SD") << "\"Population SD\"   si\\x"
                                       << "Population SD   ";
        QTest::newRow("variance") << "\"Variance\"   si2"
                                  << "Variance   ";
        QTest::newRow("mean") << "\"Mean\"   x_"
                              << "Mean   ";
        QTest::newRow("decile") << "D\\7"
                                << "D7";
        QTest::newRow("group") << "\"+ Deciles\""
                               << "+ Deciles";
    }
    void stripsEquationMarkup()
    {
        QFETCH(QString, label);
        QTEST(ZrSStatTable::stripEquationMarkup(label), "stripped");
    }

    void noStaleCellAfterFewerColumns()
    {
        Fixture f;
        f.doc().setAllGraphTypes(StatGraphHistogram);
        f.set(1).column1 = 1;
        f.set(2).column1 = 2;
        f.table.update();
        QCOMPARE(f.table.columnCount(), 3);
        // Going from three columns to one and back to two makes the table reuse positions that
        // held other values before.
        f.set(1).column1 = -1;
        f.set(2).column1 = -1;
        f.table.update();
        QCOMPARE(f.table.columnCount(), 1);
        f.set(1).column1 = 1;
        // Column B is emptied before it is shown again, so its earlier mean of 6 must not reappear
        // in row 2.
        f.doc().columns[1].clear();
        f.table.update();
        QCOMPARE(f.table.columnCount(), 2);
        // The expected text is taken from the emptied column itself, so the test does not depend
        // on how a missing statistic is written.
        QCOMPARE(f.cell(2, 1), f.doc().columns[1].statisticValues(0).at(2));
    }
};

ZR_TEST_MAIN(TestZrSStatTable)
#include "tst_zrsstattable.moc"
