/*
 * Drives the data table of a statistics program through its formula and generator commands and
 * checks cells, messages and undo. Most tests build a fresh ZrTableFixture, fill source columns,
 * and set table.script, a callback that stands in for the user at the dialog a command opens. They
 * then call the command and compare the result with what was recorded before it: the document's
 * bytes, a text snapshot of the columns or the undo group number. Messages land in the shared
 * ZrFakeInteraction, which a test resets before it counts them. Functions ending in _data supply
 * the rows that Qt Test feeds to the test of the same name.
 */
#include "ZrDataGeneratorDlg.h"
#include "ZrEnterFormulaDlg.h"
#include "ZrFakeInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrSDataGenPages.h"
#include "ZrTestApp.h"
#include "ZrTestStatHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// Joins the state and chosen kind of columns 0 to 5 into one text, so a single string comparison
// shows whether a command or its undo changed any of them. Columns from 6 on are not covered: a
// test that writes there needs its own checks.
QString allColumns(ZrTableFixture &f)
{
    QStringList columns;
    for (int c = 0; c < 6; ++c)
        columns << f.columnState(c) + QStringLiteral(" kind %1").arg(f.column(c).chosenKind);
    return columns.join(QLatin1Char('\n'));
}

/// Enters a formula column through the formula dialog.
void enterFormula(ZrTableFixture &f, int column, const QString &formula)
{
    // The formula is captured by value. The cast is to a reference, so a dialog of another type
    // throws std::bad_cast instead of going unnoticed.
    f.table.script = [formula](QDialog &dialog) {
        auto &entry = dynamic_cast<ZrEnterFormulaDlg &>(dialog);
        entry.formula()->setText(formula);
        entry.formulaColumn()->setChecked(true);
        return int(QDialog::Accepted);
    };
    // The script must be set before this call, which is what opens the dialog. It is cleared
    // afterwards so that it can't answer a later dialog; a caller that had set its own script has
    // to set it again.
    f.table.enterFormulaAt(0, column);
    f.table.script = nullptr;
}

/// The document as it is stored.
QByteArray documentBytes(const ZrStatData3 &document)
{
    // Equal bytes are a stricter test than equal cell texts, since everything the document streams
    // takes part, not just what the table shows.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << document;
    return bytes;
}

/// Every generator page: its row in the dialog's list, its count field and
/// that field's name.
struct GeneratorPage
{
    // The row is what setCurrentRow() gets, the field is the object name findChild() looks up, and
    // the label is the wording expected in a refusal message.
    int row;
    const char *field;
    const char *label;
};
// Rows 0 and 8 have no entry. Pages 14 and 15 differ from the others in both field name and label.
// The same rows are listed again, with their default counts, in generatorFormulasCompile_data(),
// so a change in the page order has to be made in both places.
const GeneratorPage generatorPages[] = {{1, "numberTrials", "Number of Trials"},
    {2, "numberTrials", "Number of Trials"}, {3, "numberTrials", "Number of Trials"},
    {4, "numberTrials", "Number of Trials"}, {5, "numberTrials", "Number of Trials"},
    {6, "numberTrials", "Number of Trials"}, {7, "numberTrials", "Number of Trials"},
    {9, "numberTrials", "Number of Trials"}, {10, "numberTrials", "Number of Trials"},
    {11, "numberTrials", "Number of Trials"}, {12, "numberTrials", "Number of Trials"},
    {13, "numberTrials", "Number of Trials"}, {14, "numTrials", "Number of Data Points"},
    {15, "numTrials", "Number of Data Points"}, {16, "numberTrials", "Number of Trials"}};
} // namespace

// The class has Q_OBJECT and is defined in a .cpp, so its moc output is included at the end of the
// file; without that include its meta-object code would be missing at link time. The private slots
// are what Qt Test finds and runs.
class TestZrSDataTableFormulas : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, and again for each data row, so settings
    // kept by one run don't reach the next.
    void init() { ZrTestApp::clearSettings(); }

    void editRerunsWholeColumnFormulas()
    {
        ZrTableFixture f;
        // Column A counts down from 20 in row 0 to 1 in row 19, so sortcol(A) has to turn it
        // round: 1 comes first and 20 last.
        f.fill(0, zrNumberTexts(20, 20, -1));
        enterFormula(f, 2, QStringLiteral("sortcol(A)"));
        QCOMPARE(f.table.cellText(0, 2), QStringLiteral("1"));
        QCOMPARE(f.table.cellText(19, 2), QStringLiteral("20"));
        // Row 19 is far from row 0, which the seven rows would leave stale.
        f.type(19, 0, QStringLiteral("100"));
        // The edit replaced the 1 in the last row by 100. The sorted values are now 2 to 20 and
        // then 100, so every row of column C moves: row 0 goes from 1 to 2, row 18 from 19 to 20
        // and row 19 from 20 to 100.
        QCOMPARE(f.table.cellText(0, 2), QStringLiteral("2"));
        QCOMPARE(f.table.cellText(18, 2), QStringLiteral("20"));
        QCOMPARE(f.table.cellText(19, 2), QStringLiteral("100"));
        // The stored number is checked as well as the shown text, since the two are read by
        // different calls.
        QCOMPARE(f.column(2).cell(0).value, 2.0);

        // A one-row formula keeps to the rows around the edit.
        enterFormula(f, 3, QStringLiteral("2*A"));
        // Row 19 of A still holds the 100 typed above, hence 200. The edit of row 0 below then
        // gives 2*7 = 14 in that row.
        QCOMPARE(f.table.cellText(19, 3), QStringLiteral("200"));
        f.type(0, 0, QStringLiteral("7"));
        QCOMPARE(f.table.cellText(0, 3), QStringLiteral("14"));
    }

    void entryReplacesTheWholeColumn()
    {
        ZrTableFixture f;
        f.fill(0, zrNumberTexts(1, 50));
        // The formula goes into the column that holds the 50 numbers. It makes 20 values, so the
        // old rows 20 to 49 must vanish and not stay below the new ones.
        enterFormula(f, 0, QStringLiteral("rand(20)"));
        QCOMPARE(f.column(0).rowCount(), 20);
        for (int row = 0; row < 20; ++row) {
            const double value = f.column(0).cell(row).value;
            // The old values were whole numbers from 1 up, so a value strictly between 0 and 1
            // also proves that the row was overwritten.
            QVERIFY(value > 0 && value < 1);
            QVERIFY(!f.table.cellText(row, 0).isEmpty());
        }
        QCOMPARE(f.table.cellText(20, 0), QString());
        QCOMPARE(f.table.cellText(49, 0), QString());
    }

    void unstorableRowsEnd()
    {
        ZrTableFixture f;
        // Column B copies A row by row. The result of row 0 is one the column doesn't keep, so
        // that cell stays empty, and row 1 must still get its 4: one lost row doesn't end the run.
        f.type(0, 0, QStringLiteral("1000000000001.3"));
        f.type(1, 0, QStringLiteral("4"));
        enterFormula(f, 1, QStringLiteral("A"));
        QVERIFY(f.column(1).cell(0).isEmpty());
        QCOMPARE(f.table.cellText(1, 1), QStringLiteral("4"));
    }

    void generatorFormulasCompile_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        for (const QString &locale : {QStringLiteral("C"), QStringLiteral("de_DE")}) {
            // Each pair is a list row and the number of values its page asks for by default. The 0
            // for page 6 is a marker, not a count: the test then accepts either 0 or 50 filled
            // rows. Two locales times 15 pages make 30 runs, named like "de_DE page 6".
            const QList<QPair<int, int>> pages {{1, 50}, {2, 50}, {3, 50}, {4, 50}, {5, 50}, {6, 0},
                {7, 50}, {9, 50}, {10, 50}, {11, 50}, {12, 50}, {13, 50}, {14, 30}, {15, 30},
                {16, 50}};
            for (const auto &[row, count] : pages)
                QTest::addRow("%s page %d", qPrintable(locale), row) << locale << row << count;
        }
    }
    void generatorFormulasCompile()
    {
        QFETCH(QString, locale);
        QFETCH(int, row);
        QFETCH(int, count);
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrTableFixture f;
        // The arguments are row, column, row, column, so this selects the top cell of column C,
        // where the generated values are expected.
        f.table.selectRange(0, 2, 0, 2, 0, true);
        QString formula;
        // Locals are captured by reference, which is sound because the script runs inside
        // generatePDF() below, while they still exist. The formula has to be read here, as long as
        // the dialog is open.
        f.table.script = [&](QDialog &dialog) {
            auto &generators = dynamic_cast<ZrDataGeneratorDlg &>(dialog);
            generators.findChild<QListWidget *>(QStringLiteral("tree"))->setCurrentRow(row);
            formula = generators.getFormulaString();
            return int(QDialog::Accepted);
        };
        f.table.generatePDF();
        // Every default compiles: its rows are filled (negative binomial's
        // default r of 10 is valid, so it fills too, unless the check refuses).
        const int filled = f.column(2).rowCount();
        if (count == 0)
            QVERIFY2(filled == 0 || filled == 50, qPrintable(formula));
        else
            QVERIFY2(filled == count, qPrintable(formula + QStringLiteral(" %1").arg(filled)));
        // The table must have run the very text the dialog built. In de_DE this also covers how
        // the dialog writes numbers into a formula.
        QCOMPARE(f.table.lastFormulaText(), formula);
    }

    /// A count typed on any generator page: a whole number from 1 to the
    /// table's 10000 rows fills that many rows; any other text is refused
    /// at OK with a message naming the field, the text and what is allowed,
    /// the dialog stays open, and after Cancel the document has every byte
    /// it had. The column already holds data (and so does the next, which
    /// the bivariate page fills with y).
    void aGeneratorCountIsRunOrRefused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("count");
        // 0: refused with the message, <field> standing for the field.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // Shared by the empty and the blank entry: spaces alone count as nothing typed, so the
        // message doesn't quote them.
        const QString empty
            = QStringLiteral("The <field> is empty. Type a whole number from 1 to 10000.");
        // Fills in the typed text and leaves <field> in place, because the field's name isn't
        // known until the test picks a page.
        const auto notWhole = [](const char *typed) {
            return QStringLiteral("The <field> \"%1\" is not a whole number from 1 to 10000.")
                .arg(QString::fromUtf8(typed));
        };
        QTest::newRow("empty") << "C"
                               << "" << 0 << empty;
        QTest::newRow("blanks") << "C"
                                << "   " << 0 << empty;
        QTest::newRow("a word") << "C"
                                << "abc" << 0 << notWhole("abc");
        QTest::newRow("negative") << "C"
                                  << "-5" << 0 << notWhole("-5");
        QTest::newRow("zero") << "C"
                              << "0" << 0 << notWhole("0");
        QTest::newRow("a fraction") << "C"
                                    << "2.5" << 0 << notWhole("2.5");
        QTest::newRow("a typed fraction") << "C"
                                          << "1/2" << 0 << notWhole("1/2");
        // "1,5" is refused in both locales for different reasons: with a decimal point it is no
        // number, with a decimal comma it is one and a half. The message is the same.
        QTest::newRow("a comma in a point locale") << "C"
                                                   << "1,5" << 0 << notWhole("1,5");
        QTest::newRow("a decimal comma") << "de_DE"
                                         << "1,5" << 0 << notWhole("1,5");
        // One more than the table's rows. This text is a whole number, so it gets a message of its
        // own, which has no <field> in it; the replacement in the test then changes nothing.
        QTest::newRow("past the table") << "C"
                                        << "10001" << 0
                                        << "The table holds 10000 rows: 10001 values would not "
                                           "fit. Ask for at most 10000.";
        QTest::newRow("one") << "C"
                             << "1" << 1 << QString();
        // A count is judged by its value and not by its spelling: "1e3" is 1000, and "7,0" in the
        // German locale is 7.
        QTest::newRow("an exponent") << "C"
                                     << "1e3" << 1000 << QString();
        QTest::newRow("the whole table") << "C"
                                         << "10000" << 10000 << QString();
        QTest::newRow("decimal comma, whole") << "de_DE"
                                              << "7,0" << 7 << QString();
    }
    void aGeneratorCountIsRunOrRefused()
    {
        QFETCH(QString, locale);
        QFETCH(QString, count);
        QFETCH(int, rows);
        QFETCH(QString, message);
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        constexpr int c = 2;
        // All 15 pages are tried within one data row, each on a new fixture, so nothing a page
        // wrote is there for the next. The first failure ends the data row, and later pages are
        // then not tried.
        for (const GeneratorPage &page : generatorPages) {
            ZrTableFixture f;
            f.fill(0, zrNumberTexts(1, 5));
            // Column C starts with 30 rows, 500 down to 413, and D with 900 to 929. Counts of 1
            // and 7 are thus shorter than the old data, which shows whether leftover rows are
            // removed.
            f.fill(c, zrNumberTexts(500, 30, -3));
            f.fill(c + 1, zrNumberTexts(900, 30));
            f.table.clearSelection();
            f.table.selectRange(0, c, 0, c, 0, true);
            const QByteArray before = documentBytes(f.host.document);
            const int groups = f.host.undoList.currentGroup();
            // The fake is shared by the whole program, so messages from the page before have to be
            // dropped before they are counted.
            fake.reset();
            // Stays at -1 if the script never runs, which fails the check for one message. The
            // script must return an int, so QCOMPARE and QVERIFY, which leave by a plain return,
            // can't be used inside it; it records what it saw and the checks come later.
            int shownAtOk = -1;
            f.table.script = [&](QDialog &dialog) {
                auto &generators = dynamic_cast<ZrDataGeneratorDlg &>(dialog);
                generators.findChild<QListWidget *>(QStringLiteral("tree"))
                    ->setCurrentRow(page.row);
                generators.shownPage()
                    ->findChild<QLineEdit *>(QString::fromLatin1(page.field))
                    ->setText(count);
                // The result is set to Rejected first, so that it turns to Accepted only if
                // accept() goes through. Calling accept() here, instead of merely returning
                // Accepted as other scripts do, is what runs the dialog's check at OK.
                dialog.setResult(QDialog::Rejected);
                dialog.accept();
                // Counted straight after OK, before Cancel and before the table acts on the
                // answer, so the number belongs to the check alone.
                shownAtOk = int(fake.messages.size());
                // Still not accepted means the dialog stayed open; reject() then plays the Cancel.
                if (dialog.result() != QDialog::Accepted)
                    dialog.reject();
                return dialog.result();
            };
            f.table.generatePDF();
            // Names the page and the typed text in a failure, since the data row's name doesn't
            // tell which page was being tried.
            const QByteArray tag = QByteArray::number(page.row) + ' ' + count.toUtf8();
            if (rows == 0) {
                QVERIFY2(shownAtOk == 1, tag.constData());
                QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
                // The replacement works on a copy, because replace() changes its string and the
                // fetched message is needed again with the next page's label.
                QCOMPARE(fake.messages.first().text,
                    QString(message).replace(
                        QLatin1String("<field>"), QString::fromLatin1(page.label)));
                QVERIFY2(documentBytes(f.host.document) == before, tag.constData());
                // A refused count must not leave an empty undo step behind.
                QCOMPARE(f.host.undoList.currentGroup(), groups);
                continue;
            }
            QVERIFY2(fake.messages.isEmpty(), tag.constData());
            // An exact match, so old rows below the new ones fail too: for a count of 7 the column
            // must end at row 7 although it had 30.
            QVERIFY2(f.column(c).rowCount() == rows,
                qPrintable(
                    f.table.lastFormulaText() + QStringLiteral(" %1").arg(f.column(c).rowCount())));
            // One step even for a page that fills two columns. The single undo below must bring
            // back both, which the byte comparison covers.
            QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
            QVERIFY(f.host.undo());
            QVERIFY2(documentBytes(f.host.document) == before, tag.constData());
        }
    }

    /// A formula entered in the column formula dialog whose count argument
    /// is no number, below one row once cut to a whole number, or past the
    /// table's rows is refused at OK with the formula and what is allowed;
    /// the dialog stays open and the document keeps every byte. A count is
    /// cut to a whole number as the table runs it, so 2.5 runs 2 rows.
    void aFormulaCountIsRunOrRefused_data()
    {
        QTest::addColumn<QString>("formula");
        // -1: refused with the message.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // Used where the argument has no numeric value: a word, quoted or not, an empty cell or
        // 1/0.
        const auto noNumber = [](const char *formula) {
            return QStringLiteral("The count of values in %1 is no number. Ask for a whole number "
                                  "from 1 to 10000.")
                .arg(QString::fromUtf8(formula));
        };
        // The second argument is the count as evaluated, before it is cut: rand(0.5) is cut to 0
        // and refused, but the message says 0.5.
        const auto below = [](const char *formula, const char *asked) {
            return QStringLiteral("%1 asks for %2 values. Ask for a whole number from 1 to 10000.")
                .arg(QString::fromUtf8(formula), QString::fromUtf8(asked));
        };
        QTest::newRow("a quoted word") << "rand(\"abc\")" << -1 << noNumber("rand(\"abc\")");
        QTest::newRow("a word") << "rand(abc)" << -1 << noNumber("rand(abc)");
        // No argument reads as 0, as the language reads it.
        QTest::newRow("nothing") << "rand()" << -1 << below("rand()", "0");
        QTest::newRow("an empty cell") << "rand(B)" << -1 << noNumber("rand(B)");
        QTest::newRow("undefined") << "rand(1/0)" << -1 << noNumber("rand(1/0)");
        QTest::newRow("negative") << "rand(-5)" << -1 << below("rand(-5)", "-5");
        QTest::newRow("zero") << "rand(0)" << -1 << below("rand(0)", "0");
        QTest::newRow("below one") << "rand(0.5)" << -1 << below("rand(0.5)", "0.5");
        // A is 1 to 5, and the count is taken from its first row: A-1 gives 0 here, and A*3
        // further down gives 3.
        QTest::newRow("zero from the table")
            << "randnormal(50,10,A-1)" << -1 << below("randnormal(50,10,A-1)", "0");
        QTest::newRow("past the table") << "inc(1,1,20000)" << -1
                                        << "The table holds 10000 rows: 20000 values would not "
                                           "fit. Ask for at most 10000.";
        QTest::newRow("a fraction, cut") << "rand(2.5)" << 2 << QString();
        QTest::newRow("a count from the table") << "inc(1,1,A*3)" << 3 << QString();
        // 10000.9 is past the table as typed but is cut to 10000, so the limit applies to the cut
        // number.
        QTest::newRow("the whole table, cut") << "inc(1,1,10000.9)" << 10000 << QString();
        // sortcol() takes no count. It returns the five values of A, so the count check must let
        // it pass.
        QTest::newRow("no count") << "sortcol(A)" << 5 << QString();
    }
    void aFormulaCountIsRunOrRefused()
    {
        QFETCH(QString, formula);
        QFETCH(int, rows);
        QFETCH(QString, message);
        ZrLocaleScope scope("C");
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.reset();
        constexpr int c = 2;
        ZrTableFixture f;
        f.fill(0, zrNumberTexts(1, 5));
        f.fill(c, zrNumberTexts(500, 30, -3));
        const QByteArray before = documentBytes(f.host.document);
        const int groups = f.host.undoList.currentGroup();
        int shownAtOk = -1;
        f.table.script = [&](QDialog &dialog) {
            auto &entry = dynamic_cast<ZrEnterFormulaDlg &>(dialog);
            entry.formula()->setText(formula);
            // The same sequence as in the generator test: Rejected first, then a real accept(),
            // the message count, and Cancel if the dialog stayed open.
            dialog.setResult(QDialog::Rejected);
            dialog.accept();
            shownAtOk = int(fake.messages.size());
            if (dialog.result() != QDialog::Accepted)
                dialog.reject();
            return dialog.result();
        };
        f.table.enterFormulaAt(0, c);
        // The marker is -1 and not 0, unlike in the generator test. In both cases the accepted
        // counts are 1 or more.
        if (rows < 0) {
            QCOMPARE(shownAtOk, 1);
            QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
            QCOMPARE(fake.messages.first().text, message);
            QVERIFY(documentBytes(f.host.document) == before);
            QCOMPARE(f.host.undoList.currentGroup(), groups);
            return;
        }
        // Zero messages and not -1, so this also proves that the script ran.
        QCOMPARE(shownAtOk, 0);
        QCOMPARE(f.column(c).rowCount(), rows);
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
    }

    /// Formula columns whose counts ask for more rows than the table holds
    /// (as a document from before such counts were refused keeps them), run
    /// again after an edit: the run says once, in one message a line per
    /// column, what it left out; a run cut the same way again says nothing
    /// new, one that fits says nothing and makes the next cut news again.
    void aRunCutToTheTableSaysWhatItLeftOut()
    {
        ZrLocaleScope scope("C");
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.reset();
        ZrTableFixture f;
        // Writes kind and formula straight into the column. The dialog can't be used here, because
        // its check at OK refuses counts above 10000.
        const auto formulaColumn = [&f](int column, const char *formula) {
            f.column(column).setChosenKind(StatKindFormula);
            f.column(column).formula = QString::fromLatin1(formula);
        };
        formulaColumn(1, "inc(1,1,12000)");
        // Starts at 2 with step 1, so row 9999 holds 2 + 9999 = 10001. Of the 12001 values 10000
        // fit and 2001 are left out.
        formulaColumn(2, "inc(2,1,12001)");
        const auto told = [](char column, const char *asked, const char *leftOut) {
            return QStringLiteral("Column %1's formula asks for %2 values: rows 1 to 10000 were "
                                  "filled (the table holds 10000 rows); the %3 values below them "
                                  "were left out.")
                .arg(QChar(column))
                .arg(QString::fromLatin1(asked), QString::fromLatin1(leftOut));
        };
        // Neither formula reads column A; the edit serves to start the run. Both columns are cut
        // in it, yet one message with two lines is expected.
        f.type(0, 0, QStringLiteral("5"));
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.last().icon, QMessageBox::Information);
        QCOMPARE(fake.messages.last().title, QStringLiteral("Column Formula"));
        QCOMPARE(fake.messages.last().text,
            told('B', "12000", "2000") + QLatin1Char('\n') + told('C', "12001", "2001"));
        QCOMPARE(f.column(1).rowCount(), 10000);
        QCOMPARE(f.column(2).cell(9999).value, 10001.0);
        QCOMPARE(f.table.cellText(9999, 1), QStringLiteral("10000"));
        // Another edit: both run again, cut as before.
        f.type(4, 3, QStringLiteral("1"));
        QCOMPARE(fake.messages.size(), 1);
        // B fits, C leaves one value out.
        formulaColumn(1, "inc(1,1,10000)");
        // C is still cut, but it now leaves out 1 value where it left out 2001, so this counts as
        // news. The wording changes to the singular. B fits, which says nothing but ends its
        // earlier cut.
        formulaColumn(2, "inc(1,1,10001)");
        f.type(5, 3, QStringLiteral("2"));
        QCOMPARE(fake.messages.size(), 2);
        QCOMPARE(fake.messages.last().text,
            QStringLiteral("Column C's formula asks for 10001 values: rows 1 to 10000 were filled "
                           "(the table holds 10000 rows); the value below them was left out."));
        // B is cut exactly as in the first message and is reported again because it fitted in
        // between. C is cut as in the run before, so it has no line here. This run is started by
        // marking the formulas stale, without an edit.
        formulaColumn(1, "inc(1,1,12000)");
        f.table.setFormulasStale(true);
        f.table.update();
        QCOMPARE(fake.messages.size(), 3);
        QCOMPARE(fake.messages.last().text, told('B', "12000", "2000"));
        // The edit is one undo step still, and undo says nothing.
        QVERIFY(f.host.undo());
        QCOMPARE(fake.messages.size(), 3);
    }

    void commandsUndoTheCellsTheyOverwrote_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("generator") << "generator";
        QTest::newRow("bivariate generator") << "bivariate";
        QTest::newRow("reuse") << "reuse";
        QTest::newRow("quick group") << "group";
        QTest::newRow("quick sort") << "sort";
        QTest::newRow("formula entry") << "enter";
    }
    void commandsUndoTheCellsTheyOverwrote()
    {
        QFETCH(QString, command);
        ZrTableFixture f;
        f.fill(0, zrNumberTexts(50, 50, -1));
        f.fill(1, zrNumberTexts(101, 10));
        f.table.clearSelection();
        // One highlighted cell in A and one masked cell in B, so the undo has to restore cell
        // states as well as values.
        f.table.selectRange(2, 0, 2, 0, 0, true);
        f.table.toggleHighlight();
        f.table.clearSelection();
        f.table.selectRange(1, 1, 1, 1, 0, true);
        f.table.toggleMask();
        f.table.clearSelection();
        f.table.selectRange(0, 0, 0, 0, 0, true);
        const QString before = allColumns(f);
        // Read after the setup, so the highlight and mask commands don't count towards the one
        // step expected below.
        const int groups = f.host.undoList.currentGroup();
        // Accepts whatever dialog opens with its defaults. A script that named a dialog type would
        // not do for all these commands.
        f.table.script = [](QDialog &) { return int(QDialog::Accepted); };
        f.table.setCurrentColumnIndex(0);
        if (command == QLatin1String("generator")) {
            f.table.generatePDF();
        } else if (command == QLatin1String("bivariate")) {
            f.table.generateBivariate();
        } else if (command == QLatin1String("reuse")) {
            // Gives the table a formula to reuse, in column E, and undoes it at once so that the
            // columns and the undo position match the values recorded above.
            f.table.applyFormula(4, QStringLiteral("rand(20)"), true);
            QVERIFY(f.host.undo());
            f.table.reuseFormula();
        } else if (command == QLatin1String("group")) {
            f.table.quickGroup();
        } else if (command == QLatin1String("sort")) {
            f.table.quickSort();
        } else {
            enterFormula(f, 0, QStringLiteral("rand(20)"));
        }
        const QString after = allColumns(f);
        // Without this check a command that did nothing would pass the undo comparison below.
        QVERIFY(after != before);
        QCOMPARE(f.host.undoList.currentGroup(), groups + 1);
        QVERIFY(f.host.undo());
        QCOMPARE(allColumns(f), before);
        QCOMPARE(f.column(0).cell(2).state(), int(StatStateHighlighted));
        QCOMPARE(f.column(1).cell(1).state(), int(StatStateMasked));
        QVERIFY(f.host.redo());
        QCOMPARE(allColumns(f), after);
    }

    void formulaColumnsStayFormulas_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : {"edit", "update", "distribution generator",
                 "bivariate generator", "time series generator", "dice generator", "reuse",
                 "quick group", "quick sort", "undo", "redo"})
            QTest::newRow(command) << command;
    }
    void formulaColumnsStayFormulas()
    {
        QFETCH(QString, command);
        // The names are the letters of the columns, with A as 0. H is computed from G and C from
        // A, while K is the empty target of the commands.
        constexpr int a = 0;
        constexpr int c = 2;
        constexpr int g = 6;
        constexpr int h = 7;
        constexpr int k = 10;
        ZrTableFixture f;
        f.fill(g, zrNumberTexts(1, 10));
        f.fill(a, zrNumberTexts(1, 5));
        // One formula works row by row and one needs its whole source column, so both kinds of
        // rerun are covered.
        enterFormula(f, c, QStringLiteral("2*A+1"));
        enterFormula(f, h, QStringLiteral("zscore(G)"));
        f.table.clearSelection();
        // The commands that fill the selection write to K, away from both formula columns and
        // their sources.
        f.table.selectRange(0, k, 0, k, 0, true);
        f.table.script = [](QDialog &) { return int(QDialog::Accepted); };
        if (command == QLatin1String("edit")) {
            f.type(3, a, QStringLiteral("10"));
            QCOMPARE(f.table.cellText(3, c), QStringLiteral("21"));
        } else if (command == QLatin1String("update")) {
            f.table.setFormulasStale(true);
            f.table.update();
        } else if (command == QLatin1String("distribution generator")) {
            f.table.generatePDF();
        } else if (command == QLatin1String("bivariate generator")) {
            f.table.generateBivariate();
        } else if (command == QLatin1String("time series generator")) {
            f.table.generateTimeSeries();
        } else if (command == QLatin1String("dice generator")) {
            f.table.generateDiceRolls();
        } else if (command == QLatin1String("reuse")) {
            f.table.applyFormula(k, QStringLiteral("rand(20)"), true);
            f.table.reuseFormula();
        } else if (command == QLatin1String("quick group")) {
            f.table.setCurrentColumnIndex(g);
            f.table.quickGroup();
        } else if (command == QLatin1String("quick sort")) {
            f.table.setCurrentColumnIndex(g);
            f.table.quickSort();
        } else {
            // Shared by undo and redo: the formula is applied and taken back, and for redo it is
            // put in again.
            f.table.applyFormula(k, QStringLiteral("rand(20)"), true);
            QVERIFY(f.host.undo());
            if (command == QLatin1String("redo"))
                QVERIFY(f.host.redo());
        }
        f.table.script = nullptr;
        // The commands that should fill K must have done so, or the checks below would say nothing
        // about them. Edit, update and the quick commands are exempt, and after an undo K may be
        // empty again.
        QVERIFY(f.column(k).rowCount() > 0 || command == QLatin1String("edit")
            || command == QLatin1String("update") || command.startsWith(QLatin1String("quick"))
            || command == QLatin1String("undo"));
        for (int column : {c, h}) {
            QCOMPARE(f.column(column).chosenKind, int(StatKindFormula));
            // The header is the column's letter with an equals sign on a second line, such as "C"
            // above "=".
            QCOMPARE(f.table.horizontalHeaderItem(column)->text(),
                QString(QChar('A' + column)) + QStringLiteral("\n="));
        }
        QCOMPARE(f.column(c).formula, QStringLiteral("2*A+1"));
        QCOMPARE(f.column(h).formula, QStringLiteral("zscore(G)"));

        // Both still follow their sources.
        f.type(0, a, QStringLiteral("100"));
        QCOMPARE(f.table.cellText(0, c), QStringLiteral("201"));
        QCOMPARE(f.column(c).cell(0).value, 201.0);
        f.type(8, g, QStringLiteral("30"));
        // With 30 typed over the 9, G is 1 to 8, 30 and 10: mean 7.6 and variance 62.64, divided
        // by n and not n - 1, so the deviation is about 7.9145. Row 0 gives (1 - 7.6) / 7.9145 =
        // -0.8339 and row 8 gives (30 - 7.6) / 7.9145 = 2.8302.
        QVERIFY(qAbs(f.column(h).cell(0).value - -0.8339078479) < 1e-9);
        QVERIFY(qAbs(f.column(h).cell(8).value - 2.8302326960) < 1e-9);
        QCOMPARE(f.column(h).chosenKind, int(StatKindFormula));
    }

    /// A formula column of A = 2, 10, 28, 29, 30, 700, 800, 1000: an
    /// undefined result (and one beyond the double range) is an empty or
    /// "Undefined" cell that the statistics leave out; integer powers are
    /// exact. References: python3, 2**a and a**3 as integers, decimal at 60
    /// digits for ln, sqrt and exp, each rounded once to a double, then
    /// shown with 8 decimals as the table does, a half away from zero (17
    /// digits from 1e15 on); "U" undefined.
    void undefinedResultsAreNoData_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("2^A") << "2^A"
                             << QStringList({"4", "1024", "268435456", "536870912", "1073741824",
                                    "5.2601359015483735e+210", "6.6680144328798543e+240",
                                    "1.0715086071862673e+301"});
        QTest::newRow("A^3") << "A^3"
                             << QStringList({"8", "1000", "21952", "24389", "27000", "343000000",
                                    "512000000", "1000000000"});
        QTest::newRow("A/0") << "A/0" << QStringList({"U", "U", "U", "U", "U", "U", "U", "U"});
        // ln(2 - 20) and ln(10 - 20) have negative arguments and are undefined; 28 gives ln(8) =
        // 2.07944154.
        QTest::newRow("ln(A-20)") << "ln(A-20)"
                                  << QStringList({"U", "U", "2.07944154", "2.19722458",
                                         "2.30258509", "6.5220928", "6.65929392", "6.88755257"});
        // The edge is at A = 30: the root of 0 is a defined 0 and counts as data, while 29 gives
        // the root of -1.
        QTest::newRow("sqrt(A-30)")
            << "sqrt(A-30)"
            << QStringList({"U", "U", "U", "U", "0", "25.88435821", "27.74887385", "31.144823"});
        QTest::newRow("exp(A)") << "exp(A)"
                                << QStringList(
                                       {"7.3890561", "22026.46579481", "1446257064291.47509766",
                                           "3931334297144.04199219", "10686474581524.46289063",
                                           "1.0142320547350045e+304", "U", "U"});
        // Adding 1 to an undefined part must not turn it into a number, so the last two rows stay
        // undefined.
        QTest::newRow("undefined inside a sum")
            << "exp(A)+1"
            << QStringList({"8.3890561", "22027.46579481", "1446257064292.47509766",
                   "3931334297145.04199219", "10686474581525.46289063", "1.0142320547350045e+304",
                   "U", "U"});
        QTest::newRow("control 2*A+1")
            << "2*A+1" << QStringList({"5", "21", "57", "59", "61", "1401", "1601", "2001"});
    }
    void undefinedResultsAreNoData()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, values);
        ZrTableFixture f;
        f.fill(0,
            {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("28"), QStringLiteral("29"),
                QStringLiteral("30"), QStringLiteral("700"), QStringLiteral("800"),
                QStringLiteral("1000")});
        enterFormula(f, 1, formula);
        ZrStatColumn3 &column = f.column(1);
        int defined = 0;
        // Starts below every finite number, so the first defined row replaces it.
        double largest = -std::numeric_limits<double>::infinity();
        for (int row = 0; row < values.size(); ++row) {
            const ZrStatCell cell = column.cell(row);
            if (values.at(row) == QLatin1String("U")) {
                QVERIFY2(cell.isEmpty(), qPrintable(QString::number(row)));
                QVERIFY(f.table.cellText(row, 1).isEmpty()
                    || f.table.cellText(row, 1) == QLatin1String("Undefined"));
                continue;
            }
            const double expected = values.at(row).toDouble();
            // Seventeen significant digits tell any two doubles apart, so comparing the texts
            // compares the values exactly.
            if (values.at(row).contains(QLatin1Char('e'))) {
                QCOMPARE(QString::number(cell.value, 'g', 17), values.at(row));
            } else {
                QCOMPARE(f.table.cellText(row, 1), values.at(row));
                // QCOMPARE lets doubles differ by about one part in 10^12, far less than rounding
                // to 8 decimals changes them. The cell must therefore hold the rounded number:
                // 2.07944154 for ln(8), not 2.0794415417.
                QCOMPARE(cell.value, expected);
            }
            ++defined;
            largest = std::max(largest, expected);
        }
        ZrStatCellList list;
        column.calculate(list);
        // For exp(A) six of the eight rows are defined, so n is 6 and the maximum is the value for
        // 700. For A/0 no row is, and the maximum is not compared because there is none.
        QCOMPARE(column.n, defined);
        if (defined > 0)
            QCOMPARE(column.maximum, largest);
    }

    void formulaWithoutCodeChangesNothing()
    {
        ZrTableFixture f;
        f.fill(0, zrNumberTexts(1, 50));
        const QString before = allColumns(f);
        const int groups = f.host.undoList.currentGroup();
        // foo is not a function the formula language knows, so the 50 numbers must survive and no
        // undo step may appear, even though the formula was applied to their own column.
        f.table.applyFormula(0, QStringLiteral("foo(A)"), true);
        QCOMPARE(allColumns(f), before);
        QCOMPARE(f.host.undoList.currentGroup(), groups);
    }
};

ZR_TEST_MAIN(TestZrSDataTableFormulas)
#include "tst_zrsdatatableformulas.moc"
