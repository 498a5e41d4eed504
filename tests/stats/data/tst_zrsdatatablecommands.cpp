/*
 * Tests the data table's commands: copy, paste, cut, delete, quick graph and statistics, titles,
 * fills and formulas. The usual pattern is to fill columns, note their state and the undo group,
 * run one command, compare grid and document, then undo and compare with the noted state. A
 * command that touches many cells has to count as one undo group. Dialogs are answered by a script
 * set on the table, message boxes are collected by a fake, and formulas go to a scripted
 * evaluator, so nothing waits for a user.
 */
#include "ZrEnterFormulaDlg.h"
#include "ZrFakeFormulaEvaluator.h"
#include "ZrFakeInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrSColumnTitleDlg.h"
#include "ZrTestApp.h"
#include "ZrTestStatHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

namespace {
/// Texts of rows 0..count-1 of a column, joined by ",".
QString columnTexts(ZrSDataTable &table, int column, int count)
{
    QStringList texts;
    for (int row = 0; row < count; ++row)
        texts << table.cellText(row, column);
    return texts.join(QLatin1Char(','));
}

/// A fixture whose table runs the scripted formula language.
struct FormulaFixture : ZrTableFixture
{
    FormulaFixture()
    {
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        auto owned = std::make_unique<ZrFakeFormulaEvaluator>();
        fake = owned.get();
        table.formulaRunner().setEvaluator(std::move(owned));
    }
    // Does not own the evaluator, which was handed to the table's formula runner. It lets a test
    // look at what the evaluator recorded and is valid as long as the runner keeps that evaluator.
    ZrFakeFormulaEvaluator *fake = nullptr;
};

} // namespace

class TestZrSDataTableCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void copyWritesTabsAndLineEnds()
    {
        ZrTableFixture f;
        f.type(0, 1, QStringLiteral("1"));
        f.type(0, 2, QStringLiteral("2"));
        f.type(1, 1, QStringLiteral("3"));
        f.type(1, 2, QStringLiteral("4"));
        f.table.clearSelection();
        f.table.selectRange(0, 1, 1, 2, 0, true);
        f.table.copy();
        // Rows are parted by CR LF, while the block ends in a single LF. Fields are parted by
        // tabs.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\r\n3\t4\n"));
        f.table.copyAsRows();
        // The same block turned on its side: column B, holding 1 and 3, becomes the first line and
        // column C the second.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t3\r\n2\t4\n"));
        f.table.clearSelection();
        f.table.copy();
        // Copying without a selection leaves an empty text, not the block from the copy before.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void pastePlacesTheBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        /// row,column=text pairs that must hold after the paste.
        QTest::addColumn<QString>("cells");
        /// The selected block: top, left, bottom, right.
        QTest::addColumn<QString>("block");
        // The paste starts at the selected cell, here row 4 and column 2 counted from zero, and
        // the pasted 2 by 2 block is selected afterwards.
        QTest::newRow("CR LF lines at C5") << "1\t2\r\n3\t4\r\n"
                                           << 4 << 2 << "4,2=1 4,3=2 5,2=3 5,3=4"
                                           << "4,2,5,3";
        // An empty line is an empty cell whatever the line ends.
        QTest::newRow("LF blank line empties a row") << "a\n\nb\n"
                                                     << 0 << 0 << "0,0=a 1,0= 2,0=b"
                                                     << "0,0,2,0";
        // The last line counts with or without a line end after it, so the result is the same as
        // in the row above.
        QTest::newRow("LF blank line, no final line end")
            << "a\n\nb" << 0 << 0 << "0,0=a 1,0= 2,0=b"
            << "0,0,2,0";
        // The two empty lines give two empty rows. Three line ends in a row are no doubling, as
        // they do not form pairs.
        QTest::newRow("LF two blank lines") << "a\n\n\nb\n"
                                            << 0 << 0 << "0,0=a 1,0= 2,0= 3,0=b"
                                            << "0,0,3,0";
        // A lone CR ends a line just as LF does.
        QTest::newRow("CR blank line") << "a\r\rb\r" << 0 << 0 << "0,0=a 1,0= 2,0=b"
                                       << "0,0,2,0";
        // The second line begins with a tab, so its first field is empty: it clears column A in
        // that row, and the 4 goes to column B.
        QTest::newRow("two columns, blank first field") << "1\t2\n\t4\n"
                                                        << 0 << 0 << "0,0=1 0,1=2 1,0= 1,1=4"
                                                        << "0,0,1,1";
        // A clipboard that doubles every line end: each pair is one.
        QTest::newRow("fields past the grid dropped")
            << "1\t2\t3\n4\t5\t6" << 9999 << 24 << "9999,24=1 9999,25=2"
            << "9999,24,9999,25";
        // Two rows are pasted and not four. The x in row 2 lies below the block and must survive.
        QTest::newRow("every line end doubled") << "a\n\nb\n\n"
                                                << 0 << 0 << "0,0=a 1,0=b 2,0=x"
                                                << "0,0,1,0";
        // Four line ends between a and b are two pairs, so one empty row remains between them.
        QTest::newRow("doubled, with an empty row") << "a\n\n\n\nb\n\n"
                                                    << 0 << 0 << "0,0=a 1,0= 2,0=b"
                                                    << "0,0,2,0";
        QTest::newRow("CR LF doubled") << "a\r\n\r\nb\r\n\r\n"
                                       << 0 << 0 << "0,0=a 1,0=b 2,0=x"
                                       << "0,0,1,0";
        // The closing CR LF stands alone here, so the line ends are not all doubled and the blank
        // line is a real empty row. With a doubled end, as in the row before, the same middle part
        // gives no empty row.
        QTest::newRow("CR LF blank line empties a row") << "a\r\n\r\nb\r\n"
                                                        << 0 << 0 << "0,0=a 1,0= 2,0=b"
                                                        << "0,0,2,0";
    }
    void pastePlacesTheBlock()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, cells);
        QFETCH(QString, block);
        ZrTableFixture f;
        // Column A starts with an x in three rows, which tells a cell emptied by the paste from
        // one it did not reach.
        f.fill(0, {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")});
        const QString before = f.columnState(0);
        const int groups = f.host.undoList.currentGroup();
        QGuiApplication::clipboard()->setText(text);
        f.table.clearSelection();
        // A single selected cell marks the top left corner of the paste.
        f.table.selectRange(row, column, row, column, 0, true);
        f.table.paste();
        // Takes the expectations apart: "4,2=1" is row 4, column 2, text 1, and "1,0=" expects an
        // empty cell. The grid and the document are both checked, as each holds its own text.
        for (const QString &cell : cells.split(QLatin1Char(' '))) {
            const QStringList parts = cell.split(QLatin1Char('='));
            const QStringList at = parts.at(0).split(QLatin1Char(','));
            QCOMPARE(f.table.cellText(at.at(0).toInt(), at.at(1).toInt()), parts.at(1));
            QCOMPARE(f.column(at.at(1).toInt()).cell(at.at(0).toInt()).text, parts.at(1));
        }
        // What was pasted must be selected as one block, clipped to the grid where the text
        // reaches beyond it.
        const QList<QTableWidgetSelectionRange> ranges = f.table.selectedRanges();
        QCOMPARE(ranges.size(), 1);
        const QTableWidgetSelectionRange &range = ranges.first();
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(range.topRow())
                     .arg(range.leftColumn())
                     .arg(range.bottomRow())
                     .arg(range.rightColumn()),
            block);
        // However many cells the paste wrote, one undo has to take it back.
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
        QVERIFY(f.host.undo());
        QCOMPARE(f.columnState(0), before);
        // The setup put nothing to the right of the start cell, so it must be empty again.
        QCOMPARE(f.table.cellText(row, column + 1), QString());
    }

    /// A paste that does not fit says, once it stands, which rows and
    /// columns were kept, the table's limits and how much was left out;
    /// lines and fields without text lose nothing and say nothing. The paste
    /// is one undo step all the same.
    void aPasteThatDoesNotFitSaysWhatWasLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        // Pasted at Y10000, where one row and two columns are left. The fields 1 and 2 fit, the 3
        // falls off the right edge and the second line off the bottom. The message counts rows
        // from 1 and uses the singular for one line and one cell.
        QTest::newRow("a line and a field past the grid")
            << "1\t2\t3\n4\t5\t6" << 9999 << 24
            << "Rows 10000 to 10000 were pasted (the table holds 10000 rows); the line below them "
               "was left out.\nColumns Y to Z were pasted (the table holds 26 columns, A to Z); "
               "the cell right of them was left out.";
        // Two rows and two columns are left. The lines with 5 and 7 are lost and counted, the
        // empty ones after them are not; to the right the fields 3 and 4 are counted. That gives 2
        // lines and 2 cells.
        QTest::newRow("lines up to the last with text")
            << "1\t2\t3\t4\n4\n5\t6\t\n7\n\n\n"
            << 9998 << 24
            << "Rows 9999 to 10000 were pasted (the table holds 10000 rows); the 2 lines below "
               "them were left out.\nColumns Y to Z were pasted (the table holds 26 columns, A "
               "to Z); the 2 cells right of them were left out.";
        // What lies beyond the grid here is a set of empty fields and lines without text, so no
        // message is due.
        QTest::newRow("empty lines and fields past the grid") << "1\t\t\n2\n\t\n\n"
                                                              << 9998 << 25 << "";
        QTest::newRow("control: a block that fits") << "1\t2\n3\t4\n" << 9998 << 24 << "";
    }
    void aPasteThatDoesNotFitSaysWhatWasLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, message);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The fake outlives a single data row, so messages collected earlier have to be dropped
        // before this one is counted.
        fake.reset();
        ZrTableFixture f;
        const int groups = f.host.undoList.currentGroup();
        QGuiApplication::clipboard()->setText(text);
        f.table.clearSelection();
        f.table.selectRange(row, column, row, column, 0, true);
        f.table.paste();
        if (message.isEmpty()) {
            QVERIFY(fake.messages.isEmpty());
        } else {
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(fake.messages.first().icon, QMessageBox::Information);
            QCOMPARE(fake.messages.first().text, message);
        }
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
        // The text of each row begins with 1, so the start cell shows that the fitting part was
        // pasted even when a message appeared.
        QCOMPARE(f.table.cellText(row, column), QStringLiteral("1"));
        QVERIFY(f.host.undo());
        QCOMPARE(f.table.cellText(row, column), QString());
    }

    /// Pasted cells as a spreadsheet or statistics package writes them:
    /// decimal and scientific notation read as those numbers, "-" and "--"
    /// are missing values, a text that reads as no number is left out as
    /// text; fractions and the factors pi and e keep their meaning.
    /// References: python3 float() of the text, 2 * math.e, math.pi.
    void pastedCellsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        // The value, "missing" (an empty value, the text kept) or "text"
        // (a label, left out of the statistics).
        QTest::addColumn<QString>("reading");
        const QString en = QStringLiteral("en_US");
        const QString c = QStringLiteral("C");
        QTest::newRow("1e+03") << "1e+03" << en << "1000";
        QTest::newRow("2.5e+1") << "2.5e+1" << en << "25";
        QTest::newRow("1e3") << "1e3" << en << "1000";
        // The expected readings are written with 17 significant digits, which is why 0.45 shows
        // its nearest double, 0.45000000000000001.
        QTest::newRow("4.5e-1") << "4.5e-1" << en << "0.45000000000000001";
        QTest::newRow("1e-3") << "1e-3" << en << "0.001";
        QTest::newRow("1E-05") << "1E-05" << en << "1.0000000000000001e-05";
        QTest::newRow("-3.25E2") << "-3.25E2" << en << "-325";
        QTest::newRow("dash") << "-" << en << "missing";
        QTest::newRow("double dash") << "--" << en << "missing";
        // A comma before exactly three digits may part thousands or decimals in a point locale, so
        // the cell is read as neither 1500 nor 1.5. The last row, 1,5 in the same locale, does
        // read as 1.5.
        QTest::newRow("1,500 in a point locale") << "1,500" << en << "text";
        QTest::newRow("12,345.5 in C") << "12,345.5" << c << "text";
        // Where the comma is the decimal sign the same text is plain: 1.5.
        QTest::newRow("1,500 in a comma locale") << "1,500"
                                                 << "de_DE"
                                                 << "1.5";
        // The mirror: a point that groups thousands in a comma locale.
        QTest::newRow("1.500 in a comma locale") << "1.500"
                                                 << "de_DE"
                                                 << "text";
        QTest::newRow("1.234.567 in a comma locale") << "1.234.567"
                                                     << "de_DE"
                                                     << "text";
        // Grouping is not accepted even when point and comma are both used in the way of the
        // locale.
        QTest::newRow("12.345,5 in a comma locale") << "12.345,5"
                                                    << "de_DE"
                                                    << "text";
        // One or two digits after the point cannot be a group of thousands, so 1.5 and 1.50 are
        // read as decimals here too.
        QTest::newRow("1.5 in a comma locale") << "1.5"
                                               << "de_DE"
                                               << "1.5";
        QTest::newRow("1.50 in a comma locale") << "1.50"
                                                << "de_DE"
                                                << "1.5";
        // An exponent has to be a whole number.
        QTest::newRow("1e3.5") << "1e3.5" << en << "text";
        QTest::newRow("abc") << "abc" << en << "text";
        // Beyond the range of a double, which ends near 1.8e308, so it is kept as text and not as
        // infinity.
        QTest::newRow("1e400") << "1e400" << en << "text";
        // A pasted number that happens to equal one of the marks named in these rows must come
        // through as that number and not turn into a missing value.
        QTest::newRow("the formula language's undefined mark")
            << "1000000000001.5" << en << "1000000000001.5";
        QTest::newRow("its negative") << "-1000000000001.5" << en << "-1000000000001.5";
        QTest::newRow("the missing-value mark") << "1000000000001.2" << en << "1000000000001.2";
        // Controls that hold today.
        QTest::newRow("2e") << "2e" << en << "5.4365636569180902";
        QTest::newRow("pi") << "pi" << en << "3.1415926535897931";
        QTest::newRow("3/4") << "3/4" << en << "0.75";
        QTest::newRow("-5") << "-5" << en << "-5";
        QTest::newRow("1.5") << "1.5" << en << "1.5";
        QTest::newRow("decimal comma") << "1,5" << en << "1.5";
    }
    void pastedCellsRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, reading);
        // Set up before the fixture, so the table is built and the text pasted and read under the
        // row's locale.
        const ZrLocaleScope scope(locale.toLatin1().constData());
        ZrTableFixture f;
        // Two numbers keep the column a data column.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("1\n") + text + QStringLiteral("\n2\n"));
        f.table.clearSelection();
        f.table.selectRange(0, 0, 0, 0, 0, true);
        f.table.paste();
        // The grid and the document keep the text as it was pasted, whatever number it is read as.
        QCOMPARE(f.table.cellText(1, 0), text);
        const ZrStatCell cell = f.column(0).cell(1);
        QCOMPARE(cell.text, text);
        QCOMPARE(f.column(0).kind(), int(StatKindData));
        // isEmpty() is true for a missing value and for a label alike, as neither has a number.
        // classify() is what tells the two apart.
        if (reading == QLatin1String("missing")) {
            QVERIFY(cell.isEmpty());
            QCOMPARE(cell.classify(), int(StatClassEmpty));
        } else if (reading == QLatin1String("text")) {
            QVERIFY(cell.isEmpty());
            QCOMPARE(cell.classify(), int(StatClassLabel));
        } else {
            // Seventeen significant digits identify a double uniquely, so comparing the strings
            // compares the values exactly.
            QCOMPARE(QString::number(cell.value, 'g', 17), reading);
            QCOMPARE(cell.upper, cell.value);
            QCOMPARE(cell.classify(), int(StatClassNumber));
        }
        // Only the numbers count.
        ZrStatCellList list;
        // The 1 and the 2 around the tested cell give a count of 2; the cell itself raises it to 3
        // when it holds a number.
        f.column(0).calculate(list);
        QCOMPARE(f.column(0).n,
            reading == QLatin1String("missing") || reading == QLatin1String("text") ? 2 : 3);
    }

    void cutAndDeleteAreOneStep()
    {
        ZrTableFixture f;
        f.fill(0, zrNumberTexts(1, 3));
        f.table.clearSelection();
        f.table.selectRange(1, 0, 1, 0, 0, true);
        // Row 1 is highlighted beforehand, so that the cut has a state to reset and the undo has
        // one to bring back.
        f.table.toggleHighlight();
        // Taken after the highlighting, as this is the state to which both undos must return.
        const QString before = f.columnState(0);
        const int groups = f.host.undoList.currentGroup();
        f.table.clearSelection();
        f.table.selectRange(0, 0, 1, 0, 0, true);
        f.table.cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\r\n2\n"));
        // The two cut rows are empty and the third keeps its 3: cells are cleared in place, and
        // nothing moves up.
        QCOMPARE(columnTexts(f.table, 0, 3), QStringLiteral(",,3"));
        QVERIFY(f.column(0).cell(1).isEmpty());
        QCOMPARE(f.column(0).cell(1).state(), int(StatStateNormal));
        // Clearing the texts and resetting the highlight belong to the same undo group.
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
        QVERIFY(f.host.undo());
        QCOMPARE(f.columnState(0), before);
        QCOMPARE(f.column(0).cell(1).state(), int(StatStateHighlighted));

        f.table.selectRange(0, 0, 2, 0, 0, true);
        // Goes through the menu's action rather than a direct call, so the connection from action
        // to command is tested as well.
        f.table.action(ZrSDataTable::DeleteAction)->trigger();
        QCOMPARE(columnTexts(f.table, 0, 3), QStringLiteral(",,"));
        QVERIFY(f.host.undo());
        QCOMPARE(f.columnState(0), before);
    }

    void quickGraphAndStatistics()
    {
        ZrTableFixture f;
        f.fill(2, zrNumberTexts(1, 3));
        // A reference into the document, so the effects of undo and redo can be read from it
        // directly.
        ZrOptionDataSet &first = f.host.document.options.dataSets[0];
        f.table.setCurrentColumnIndex(2);
        f.table.quickGraph();
        QCOMPARE(first.column1, 2);
        QVERIFY(f.host.undo());
        // -1 stands for no graphed column, the state before quickGraph().
        QCOMPARE(first.column1, -1);
        QVERIFY(f.host.redo());
        QCOMPARE(first.column1, 2);

        const int groups = f.host.undoList.currentGroup();
        f.table.quickStats();
        // The flag is a toggle, set by the first call and cleared by the second. Unlike
        // quickGraph(), neither call adds an undo group.
        QVERIFY(f.host.document.options.columnFlags[2]);
        f.table.quickStats();
        QVERIFY(!f.host.document.options.columnFlags[2]);
        QCOMPARE(f.host.undoList.currentGroup(), groups);
        // A graphed column offers no quick statistics.
        f.table.setMenuVisibility();
        QVERIFY(!f.table.action(ZrSDataTable::QuickStatsAction)->isVisible());
    }

    void titleDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::newRow("accepted") << true << "Height"
                                  << "Height\nx";
        QTest::newRow("cancelled") << false << "Old"
                                   << "Old\nx";
    }
    void titleDialog()
    {
        QFETCH(bool, accepted);
        ZrTableFixture f;
        f.column(1).titleText = QStringLiteral("Old");
        f.table.setCurrentColumnIndex(1);
        QString shown;
        // The script types the new title in both data rows, so the outcome depends on the returned
        // code alone. The cast to a reference throws if another dialog is opened.
        f.table.script = [&](QDialog &dialog) {
            auto &title = dynamic_cast<ZrSColumnTitleDlg &>(dialog);
            shown = title.title();
            title.lineEdit()->setText(QStringLiteral("Height"));
            return accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        const int notified = f.host.modifiedCount;
        f.table.editTitle();
        // The dialog must open with the column's present title. It was captured before the script
        // overwrote the line.
        QCOMPARE(shown, QStringLiteral("Old"));
        QTEST(f.column(1).titleText, "title");
        QTEST(f.table.horizontalHeaderItem(1)->text(), "header");
        // Holds for the cancelled row as well: the host is notified even when the title stays as
        // it was.
        QVERIFY(f.host.modifiedCount > notified);
    }

    void fillContinuesTheSeed_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("filled");
        // A single number has no step and is repeated, whereas 1 and 3 set a step of 2.
        QTest::newRow("one number") << QStringList {"3"} << "3,3,3,3";
        QTest::newRow("two numbers") << QStringList {"1", "3"} << "1,3,5,7";
        // The step is 0.5. The seed cells are rewritten too, so the first one ends up as 0.5 and
        // no longer as 1/2.
        QTest::newRow("fractions") << QStringList {"1/2", "1"} << "0.5,1,1.5,2";
        // The next interval begins where the last one ended and keeps its width of 10.
        QTest::newRow("interval") << QStringList {"10-20"} << "10-20,20-30,30-40,40-50";
        QTest::newRow("weekday") << QStringList {"Mon"} << "Mon,Tue,Wed,Thu";
        // Weekdays keep their step as numbers do: from Mon to Wed is two days, which leads on to
        // Fri and Sun.
        QTest::newRow("two weekdays") << QStringList {"Mon", "Wed"} << "Mon,Wed,Fri,Sun";
        QTest::newRow("word") << QStringList {"apple"} << "apple,apple,apple,apple";
    }
    void fillContinuesTheSeed()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, filled);
        ZrTableFixture f;
        f.fill(1, seed);
        // The first range is the whole area to be filled, seed included, and the second is the
        // seed at its top. For a seed of two these are rows 0 to 3 and rows 0 to 1 of column B.
        f.table.FillColumn(QTableWidgetSelectionRange(0, 1, 3, 1),
            QTableWidgetSelectionRange(0, 1, int(seed.size()) - 1, 1));
        QCOMPARE(columnTexts(f.table, 1, 4), filled);
        // The filled texts must have reached the document as well as the grid.
        QStringList stored;
        for (int row = 0; row < 4; ++row)
            stored << f.column(1).cell(row).text;
        QCOMPARE(stored.join(QLatin1Char(',')), filled);
    }

    void fillByDraggingTheHandle()
    {
        ZrTableFixture f;
        f.table.resize(500, 400);
        f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        f.fill(0, {QStringLiteral("1"), QStringLiteral("3")});
        f.table.clearSelection();
        f.table.selectRange(0, 0, 1, 0, 0, true);
        // The handle's place is read after a repaint with the new selection.
        f.table.viewport()->repaint();
        const QPoint handle = f.table.fillHandle().center();
        QWidget *viewport = f.table.viewport();
        // Events carry the button that caused them and, separately, the buttons held. During the
        // drag a move names no button while the left one is held; at the release the left button
        // is named and none is held any more.
        const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, {});
            QCoreApplication::sendEvent(viewport, &event);
        };
        // The states have to be passed in order: hovering arms the handle, the press starts the
        // drag, and the release fills and goes back to idle.
        send(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.table.fillStateValue(), int(ZrSDataTable::FillOverHandle));
        send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.table.fillStateValue(), int(ZrSDataTable::FillDragging));
        const QRect fifth = f.table.visualItemRect(f.table.ensureItem(4, 0));
        // Dragged off to the right: the fill stays in column A.
        send(QEvent::MouseMove, QPoint(fifth.center().x() + 300, fifth.center().y()), Qt::NoButton,
            Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(fifth.center().x() + 300, fifth.center().y()),
            Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.table.fillStateValue(), int(ZrSDataTable::FillIdle));
        // The seed 1, 3 goes on in steps of 2 up to the row of the release; the sixth row stays
        // empty.
        QCOMPARE(columnTexts(f.table, 0, 6), QStringLiteral("1,3,5,7,9,"));
        QCOMPARE(f.column(0).cell(4).value, 9.0);
        QCOMPARE(columnTexts(f.table, 1, 5), QStringLiteral(",,,,"));
        const QList<QTableWidgetSelectionRange> ranges = f.table.selectedRanges();
        // The selection is still the two seed rows and has not grown to the filled area.
        QCOMPARE(ranges.value(0).rowCount(), 2);
    }

    void formulaEntry()
    {
        FormulaFixture f;
        f.fill(1, zrNumberTexts(1, 50));
        QString label;
        // Stands in for the user: notes the label, enters the formula, ticks the box that makes it
        // the column's formula, and accepts.
        f.table.script = [&label](QDialog &dialog) {
            auto &entry = dynamic_cast<ZrEnterFormulaDlg &>(dialog);
            label = entry.columnLabel()->text();
            entry.formula()->setText(QStringLiteral("fill(20,5)"));
            entry.formulaColumn()->setChecked(true);
            return int(QDialog::Accepted);
        };
        f.table.setCurrentCell(0, 1);
        QTest::keyClick(&f.table, '=');
        QCOMPARE(label, QStringLiteral("B ="));
        // The whole column follows the calling order: 20 rows, the old 50 gone.
        QCOMPARE(f.fake->order.value(0), 0);
        QCOMPARE(f.column(1).rowCount(), 20);
        // The formula gives 20 values counting up from 5, so row 19 holds 5 + 19 = 24.
        QCOMPARE(f.table.cellText(19, 1), QStringLiteral("24"));
        QCOMPARE(f.table.cellText(20, 1), QString());
        QCOMPARE(f.table.cellText(49, 1), QString());
        QCOMPARE(f.column(1).kind(), int(StatKindFormula));
        QCOMPARE(f.column(1).formula, QStringLiteral("fill(20,5)"));
        QCOMPARE(f.table.lastFormulaText(), QStringLiteral("fill(20,5)"));
        QCOMPARE(f.table.horizontalHeaderItem(1)->text(), QStringLiteral("B\n="));

        // Entering again shows the column's formula, ticked.
        QString shown;
        bool ticked = false;
        f.table.script = [&](QDialog &dialog) {
            auto &entry = dynamic_cast<ZrEnterFormulaDlg &>(dialog);
            shown = entry.formula()->text();
            ticked = entry.formulaColumn()->isChecked();
            return int(QDialog::Rejected);
        };
        // The column is chosen by index this time and the dialog opened by the menu's command, not
        // by the equals key.
        f.table.setCurrentColumnIndex(1, 3);
        f.table.OnRCFormula();
        QCOMPARE(shown, QStringLiteral("fill(20,5)"));
        QVERIFY(ticked);
    }

    void formulaCommandsUndoAsOneStep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("formula");
        QTest::newRow("formula entry") << "enter"
                                       << "fill(20,5)";
        QTest::newRow("applied formula") << "apply"
                                         << "fill(20,5)";
        QTest::newRow("reuse") << "reuse"
                               << "fill(20,5)";
        QTest::newRow("kept rows") << "apply"
                                   << "keep(3,7)";
        QTest::newRow("second output column") << "apply"
                                              << "pair(30,1)";
    }
    void formulaCommandsUndoAsOneStep()
    {
        QFETCH(QString, command);
        QFETCH(QString, formula);
        FormulaFixture f;
        // Column A starts with 50 numbers and B with 10, so a formula that gives fewer rows must
        // have the old tail restored by the undo.
        f.fill(0, zrNumberTexts(1, 50));
        f.fill(1, zrNumberTexts(101, 10));
        f.table.clearSelection();
        f.table.selectRange(2, 0, 2, 0, 0, true);
        // One highlighted cell in A and one masked cell in B make sure that states, and not just
        // texts, are part of what is undone.
        f.table.toggleHighlight();
        f.table.clearSelection();
        f.table.selectRange(1, 1, 1, 1, 0, true);
        f.table.toggleMask();
        const QString beforeA = f.columnState(0);
        const QString beforeB = f.columnState(1);
        const int groups = f.host.undoList.currentGroup();

        if (command == QLatin1String("enter")) {
            // The formula is captured by reference, which is fine because the dialog runs inside
            // the call below, while the variable still exists.
            f.table.script = [&formula](QDialog &dialog) {
                dynamic_cast<ZrEnterFormulaDlg &>(dialog).formula()->setText(formula);
                return int(QDialog::Accepted);
            };
            f.table.enterFormulaAt(0, 0);
        } else if (command == QLatin1String("reuse")) {
            // Applies the formula to column D and takes it back at once. The document is then as
            // before, but the formula is remembered as the last one, and reuseFormula() puts it
            // into column A.
            f.table.applyFormula(3, formula, true);
            QVERIFY(f.host.undo());
            f.table.clearSelection();
            f.table.selectRange(0, 0, 0, 0, 0, true);
            f.table.reuseFormula();
        } else {
            f.table.applyFormula(0, formula, true);
        }
        const QString afterA = f.columnState(0);
        const QString afterB = f.columnState(1);
        // Without this check a command that did nothing could pass the comparisons after undo and
        // redo.
        QVERIFY(afterA != beforeA);
        // Both columns may have changed, yet one group must cover them. In the reuse row the
        // undone trial on column D does not count.
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);

        QVERIFY(f.host.undo());
        QCOMPARE(f.columnState(0), beforeA);
        QCOMPARE(f.columnState(1), beforeB);
        // The last of the 50 old numbers is the one a shorter result would lose.
        QCOMPARE(f.column(0).cell(49).value, 50.0);
        QCOMPARE(f.column(0).cell(2).state(), int(StatStateHighlighted));
        QCOMPARE(f.table.item(2, 0)->background().color(), QColor(50, 255, 0));
        QVERIFY(f.host.redo());
        // Redo has to give the same state as the command itself, in both columns.
        QCOMPARE(f.columnState(0), afterA);
        QCOMPARE(f.columnState(1), afterB);
    }

    void formulaWithoutCodeChangesNothing()
    {
        FormulaFixture f;
        f.fill(0, zrNumberTexts(1, 50));
        const QString before = f.columnState(0);
        const int groups = f.host.undoList.currentGroup();
        // Neither a function the evaluator does not know nor an empty formula may clear the column
        // first: the 50 numbers stay, and no empty undo group is left behind.
        f.table.applyFormula(0, QStringLiteral("foo(A)"), true);
        f.table.applyFormula(0, QString(), true);
        QCOMPARE(f.columnState(0), before);
        QCOMPARE(f.host.undoList.currentGroup(), groups);
    }
};

ZR_TEST_MAIN(TestZrSDataTableCommands)
#include "tst_zrsdatatablecommands.moc"
