/*
 * Checks that the editor's symbol commands, text-building functions and wizards write the expected
 * equation markup, and that caret, selection and recorded update text come out right. Most tests
 * are table driven: a _data function supplies rows, and the test of the same name fetches one row
 * per run. Commands go through trigger(); a wizard they open is answered by a function from fill()
 * that has to be queued in the shared ZrFakeInteraction beforehand. With nothing queued,
 * commands() expects the document to stay as it was. Locale-dependent tests hold a ZrLocaleScope
 * while they build text, because the list separator and the decimal character follow the locale.
 */
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenKind.h"
#include "ZrEditorTestSupport.h"
#include "ZrEquationEngine.h"
#include "ZrFakeInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrSymbolCommands.h"
#include "ZrTestApp.h"
#include "ZrTextEditor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace ZrEditorTest;

namespace {

// How commands() judges a row. Plain text goes in as it stands, Template text carries a <*> marker
// for the caret or the selection, and Rejected marks a command whose wizard gets no answer and so
// must change nothing.
enum CommandKind { Plain, Template, Rejected };

/// A wizard answer: fills the named line edits, then accepts.
std::function<int(QDialog *)> fill(const QStringList &namesAndValues, QStringList *seen = nullptr)
{
    // The pairs are captured by value, so the answer can outlive the caller's list, but seen is
    // kept as a pointer and its list must still exist when the wizard opens.
    return [namesAndValues, seen](QDialog *wizard) {
        // Recorded before the loop below types anything, so seen holds just the texts the wizard
        // itself put there, as name=value, with empty edits left out.
        if (seen)
            for (QLineEdit *edit : wizard->findChildren<QLineEdit *>())
                if (!edit->text().isEmpty())
                    *seen << edit->objectName() + QLatin1Char('=') + edit->text();
        // Steps over name and value pairs; the i + 1 bound means an odd trailing name is ignored.
        // An empty list types nothing and accepts the wizard with its presets.
        for (int i = 0; i + 1 < namesAndValues.size(); i += 2) {
            auto *edit = wizard->findChild<QLineEdit *>(namesAndValues[i]);
            // A misspelt field name rejects the wizard instead of dereferencing null, so the
            // mistake shows up in the caller's text comparison.
            if (!edit)
                return int(QDialog::Rejected);
            edit->setText(namesAndValues[i + 1]);
        }
        return int(QDialog::Accepted);
    };
}

// Runs a command by its slot name, through its action if there is one and otherwise through the
// meta-object. The second way works only for a slot or invokable method that can be called without
// arguments.
void trigger(ZrTextEditor &editor, const QString &slot)
{
    // A failed QVERIFY in the else branch marks the test as failed but returns from this helper
    // alone, so the caller's next lines still run.
    if (QAction *action = editor.actions.value(slot))
        action->trigger();
    else
        QVERIFY(QMetaObject::invokeMethod(&editor, slot.toLatin1().constData()));
}

/// The texts of the leaves of a parsed token list, in order.
QString leafTexts(const ZrETokenList &list)
{
    // Works depth first. A token with content below it gives the texts of its children and not its
    // own, so a token "sr" holding "x" yields "x".
    QString out;
    for (const ZrEToken *token : list.tokens) {
        bool hasChildren = false;
        for (const ZrETokenList &child : token->children) {
            // Judged by content, not by the number of child lists: a token whose child lists are
            // all empty still counts as a leaf and adds its own text.
            hasChildren = hasChildren || !child.isEmpty();
            out += leafTexts(child);
        }
        if (!hasChildren)
            out += token->text;
    }
    return out;
}

} // namespace

// Lets the enum travel in a QVariant, which addColumn and QFETCH need. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(CommandKind)

class TestZrSymbolCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and every data row. The fake is shared, so
    // without the reset, requests from an earlier row would break the count of one dialog in
    // commands().
    void init() { ZrFakeInteraction::active().reset(); }

    // One row for each of the 113 menu commands that editorMenus() counts, plus degreeSign. The
    // text column is what the command inserts; commands() doesn't read it for Rejected rows. A new
    // menu command needs a row here and a new count there.
    void commands_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<CommandKind>("kind");
        QTest::addColumn<QString>("text");
        // The one slot that commands() doesn't require to have an action, so this row covers the
        // call by name in trigger().
        QTest::newRow("degreeSign") << QStringLiteral("degreeSign") << Plain << QStringLiteral("`");
        QTest::newRow("lessEqual") << QStringLiteral("lessEqual") << Plain << QStringLiteral("<=");
        QTest::newRow("greaterEqual")
            << QStringLiteral("greaterEqual") << Plain << QStringLiteral(">=");
        QTest::newRow("notEqual") << QStringLiteral("notEqual") << Plain << QStringLiteral("<>");
        QTest::newRow("congruence")
            << QStringLiteral("congruence") << Plain << QStringLiteral("~=");
        QTest::newRow("approximatelyEqual")
            << QStringLiteral("approximatelyEqual") << Plain << QStringLiteral("~~");
        QTest::newRow("congruence2")
            << QStringLiteral("congruence2") << Plain << QStringLiteral("-=");
        QTest::newRow("plusMinus") << QStringLiteral("plusMinus") << Plain << QStringLiteral("+-");
        QTest::newRow("minusPlus") << QStringLiteral("minusPlus") << Plain << QStringLiteral("-+");
        // The trailing space is part of the inserted text, so the caret ends after it, at 1 + 2 =
        // 3.
        QTest::newRow("divide") << QStringLiteral("divide") << Plain << QStringLiteral("/ ");
        QTest::newRow("arrow") << QStringLiteral("arrow") << Plain << QStringLiteral("->");
        QTest::newRow("implies") << QStringLiteral("implies") << Plain << QStringLiteral("=>");
        QTest::newRow("inf") << QStringLiteral("inf") << Plain << QStringLiteral("inf");
        QTest::newRow("tri") << QStringLiteral("tri") << Plain << QStringLiteral("tri");
        QTest::newRow("ang") << QStringLiteral("ang") << Plain << QStringLiteral("ang");
        QTest::newRow("perp") << QStringLiteral("perp") << Plain << QStringLiteral("perp");
        QTest::newRow("setAnd") << QStringLiteral("setAnd") << Plain << QStringLiteral("and");
        QTest::newRow("setOr") << QStringLiteral("setOr") << Plain << QStringLiteral("or");
        QTest::newRow("es") << QStringLiteral("es") << Plain << QStringLiteral("es");
        QTest::newRow("prop") << QStringLiteral("prop") << Plain << QStringLiteral("prop");
        QTest::newRow("tf") << QStringLiteral("tf") << Plain << QStringLiteral("tf");
        QTest::newRow("pd") << QStringLiteral("pd") << Plain << QStringLiteral("pd");
        QTest::newRow("te") << QStringLiteral("te") << Plain << QStringLiteral("te");
        QTest::newRow("fa") << QStringLiteral("fa") << Plain << QStringLiteral("fa");
        QTest::newRow("nabla") << QStringLiteral("nabla") << Plain << QStringLiteral("nabla");
        QTest::newRow("au") << QStringLiteral("au") << Plain << QStringLiteral("au");
        QTest::newRow("dp") << QStringLiteral("dp") << Plain << QStringLiteral("dp");
        QTest::newRow("CC") << QStringLiteral("CC") << Plain << QStringLiteral("CC");
        QTest::newRow("NN") << QStringLiteral("NN") << Plain << QStringLiteral("NN");
        QTest::newRow("QQ") << QStringLiteral("QQ") << Plain << QStringLiteral("QQ");
        QTest::newRow("RR") << QStringLiteral("RR") << Plain << QStringLiteral("RR");
        QTest::newRow("ZZ") << QStringLiteral("ZZ") << Plain << QStringLiteral("ZZ");
        QTest::newRow("element") << QStringLiteral("element") << Plain << QStringLiteral("element");
        QTest::newRow("notelement")
            << QStringLiteral("notelement") << Plain << QStringLiteral("notelement");
        QTest::newRow("subset") << QStringLiteral("subset") << Plain << QStringLiteral("subset");
        QTest::newRow("notsubset")
            << QStringLiteral("notsubset") << Plain << QStringLiteral("notsubset");
        QTest::newRow("propersubset")
            << QStringLiteral("propersubset") << Plain << QStringLiteral("propersubset");
        // The logic commands insert underscore words, which keeps "_and" and "_or" apart from the
        // "and" and "or" of setAnd and setOr.
        QTest::newRow("logicAnd") << QStringLiteral("logicAnd") << Plain << QStringLiteral("_and");
        QTest::newRow("logicOr") << QStringLiteral("logicOr") << Plain << QStringLiteral("_or");
        QTest::newRow("logicNot") << QStringLiteral("logicNot") << Plain << QStringLiteral("_not");
        QTest::newRow("logicImplies")
            << QStringLiteral("logicImplies") << Plain << QStringLiteral("_imp");
        QTest::newRow("logicIff") << QStringLiteral("logicIff") << Plain << QStringLiteral("_iff");
        QTest::newRow("logicQed") << QStringLiteral("logicQed") << Plain << QStringLiteral("_qed");
        QTest::newRow("logicNor") << QStringLiteral("logicNor") << Plain << QStringLiteral("_nor");
        QTest::newRow("pi") << QStringLiteral("pi") << Plain << QStringLiteral("pi");
        QTest::newRow("th") << QStringLiteral("th") << Plain << QStringLiteral("th");
        QTest::newRow("al") << QStringLiteral("al") << Plain << QStringLiteral("al");
        QTest::newRow("be") << QStringLiteral("be") << Plain << QStringLiteral("be");
        QTest::newRow("ch") << QStringLiteral("ch") << Plain << QStringLiteral("ch");
        QTest::newRow("de") << QStringLiteral("de") << Plain << QStringLiteral("de");
        QTest::newRow("ep") << QStringLiteral("ep") << Plain << QStringLiteral("ep");
        QTest::newRow("ph") << QStringLiteral("ph") << Plain << QStringLiteral("ph");
        QTest::newRow("ga") << QStringLiteral("ga") << Plain << QStringLiteral("ga");
        QTest::newRow("la") << QStringLiteral("la") << Plain << QStringLiteral("la");
        QTest::newRow("mu") << QStringLiteral("mu") << Plain << QStringLiteral("mu");
        QTest::newRow("rh") << QStringLiteral("rh") << Plain << QStringLiteral("rh");
        QTest::newRow("si") << QStringLiteral("si") << Plain << QStringLiteral("si");
        QTest::newRow("ze") << QStringLiteral("ze") << Plain << QStringLiteral("ze");
        QTest::newRow("om") << QStringLiteral("om") << Plain << QStringLiteral("om");
        QTest::newRow("et") << QStringLiteral("et") << Plain << QStringLiteral("et");
        QTest::newRow("io") << QStringLiteral("io") << Plain << QStringLiteral("io");
        QTest::newRow("ka") << QStringLiteral("ka") << Plain << QStringLiteral("ka");
        QTest::newRow("nu") << QStringLiteral("nu") << Plain << QStringLiteral("nu");
        QTest::newRow("xi") << QStringLiteral("xi") << Plain << QStringLiteral("xi");
        QTest::newRow("ta") << QStringLiteral("ta") << Plain << QStringLiteral("ta");
        QTest::newRow("up") << QStringLiteral("up") << Plain << QStringLiteral("up");
        QTest::newRow("ps") << QStringLiteral("ps") << Plain << QStringLiteral("ps");
        QTest::newRow("SI") << QStringLiteral("SI") << Plain << QStringLiteral("SI");
        QTest::newRow("DE") << QStringLiteral("DE") << Plain << QStringLiteral("DE");
        QTest::newRow("OM") << QStringLiteral("OM") << Plain << QStringLiteral("OM");
        QTest::newRow("GA") << QStringLiteral("GA") << Plain << QStringLiteral("GA");
        QTest::newRow("TH") << QStringLiteral("TH") << Plain << QStringLiteral("TH");
        QTest::newRow("PI") << QStringLiteral("PI") << Plain << QStringLiteral("PI");
        QTest::newRow("LA") << QStringLiteral("LA") << Plain << QStringLiteral("LA");
        QTest::newRow("XI") << QStringLiteral("XI") << Plain << QStringLiteral("XI");
        QTest::newRow("UP") << QStringLiteral("UP") << Plain << QStringLiteral("UP");
        QTest::newRow("PH") << QStringLiteral("PH") << Plain << QStringLiteral("PH");
        QTest::newRow("PS") << QStringLiteral("PS") << Plain << QStringLiteral("PS");
        // The spaces on both sides count towards the caret: five characters inserted at 1 leave it
        // at 6.
        QTest::newRow("e1") << QStringLiteral("e1") << Plain << QStringLiteral(" (1) ");
        QTest::newRow("e2") << QStringLiteral("e2") << Plain << QStringLiteral(" (2) ");
        QTest::newRow("e3") << QStringLiteral("e3") << Plain << QStringLiteral(" (3) ");
        QTest::newRow("e4") << QStringLiteral("e4") << Plain << QStringLiteral(" (4) ");
        QTest::newRow("e5") << QStringLiteral("e5") << Plain << QStringLiteral(" (5) ");
        QTest::newRow("e6") << QStringLiteral("e6") << Plain << QStringLiteral(" (6) ");
        QTest::newRow("e7") << QStringLiteral("e7") << Plain << QStringLiteral(" (7) ");
        QTest::newRow("e8") << QStringLiteral("e8") << Plain << QStringLiteral(" (8) ");
        QTest::newRow("e9") << QStringLiteral("e9") << Plain << QStringLiteral(" (9) ");
        QTest::newRow("e0") << QStringLiteral("e0") << Plain << QStringLiteral(" (0) ");
        // At the caret "ab" becomes "asr()b" with the caret at 1 + 3 = 4, between the brackets.
        // Over the "x" of "axb" it becomes "asr(x)b" with the caret at 1 + 5 = 6, after the
        // closing bracket.
        QTest::newRow("squareRoot")
            << QStringLiteral("squareRoot") << Template << QStringLiteral("sr(<*>)");
        QTest::newRow("nRoot") << QStringLiteral("nRoot") << Rejected << QStringLiteral("");
        QTest::newRow("power") << QStringLiteral("power") << Template << QStringLiteral("^(<*>)");
        // The doubled backslash is C++ escaping for a single one, so the marker sits at index 2
        // and the caret lands at 3.
        QTest::newRow("subscript")
            << QStringLiteral("subscript") << Template << QStringLiteral("\\(<*>)");
        // Here markup also follows the closing bracket. An empty bar leaves the caret at 2, inside
        // the brackets, while a wrapped "x" gives "(x)_" and puts it at 5, past the underscore.
        QTest::newRow("bar") << QStringLiteral("bar") << Template << QStringLiteral("(<*>)_");
        // Plain, so it has no place for a selection: over "axb" the selected "x" is replaced and
        // the result is "a^^b".
        QTest::newRow("hat") << QStringLiteral("hat") << Plain << QStringLiteral("^^");
        QTest::newRow("dot") << QStringLiteral("dot") << Plain << QStringLiteral(":");
        QTest::newRow("doubleDot") << QStringLiteral("doubleDot") << Plain << QStringLiteral("::");
        QTest::newRow("arc") << QStringLiteral("arc") << Template << QStringLiteral("arc(<*>)");
        QTest::newRow("box") << QStringLiteral("box") << Template << QStringLiteral("box(<*>)");
        QTest::newRow("vectorLeft")
            << QStringLiteral("vectorLeft") << Template << QStringLiteral("<--(<*>)");
        QTest::newRow("vectorRight")
            << QStringLiteral("vectorRight") << Template << QStringLiteral("-->(<*>)");
        // The text itself starts with "<-", but the search is for the whole marker "<*>", which is
        // found at index 4.
        QTest::newRow("vectorBoth")
            << QStringLiteral("vectorBoth") << Template << QStringLiteral("<->(<*>)");
        QTest::newRow("limit") << QStringLiteral("limit") << Rejected << QStringLiteral("");
        QTest::newRow("integral") << QStringLiteral("integral") << Rejected << QStringLiteral("");
        QTest::newRow("bounds") << QStringLiteral("bounds") << Rejected << QStringLiteral("");
        QTest::newRow("ddx") << QStringLiteral("ddx") << Rejected << QStringLiteral("");
        QTest::newRow("sum") << QStringLiteral("sum") << Rejected << QStringLiteral("");
        QTest::newRow("product") << QStringLiteral("product") << Rejected << QStringLiteral("");
        QTest::newRow("scientific")
            << QStringLiteral("scientific") << Rejected << QStringLiteral("");
        // Inserts its text directly, without a wizard, unlike the Rejected rows around it.
        QTest::newRow("shortDivision")
            << QStringLiteral("shortDivision") << Plain << QStringLiteral("div");
        QTest::newRow("combination")
            << QStringLiteral("combination") << Rejected << QStringLiteral("");
        QTest::newRow("permutation")
            << QStringLiteral("permutation") << Rejected << QStringLiteral("");
        QTest::newRow("matrix") << QStringLiteral("matrix") << Rejected << QStringLiteral("");
        QTest::newRow("columnVector")
            << QStringLiteral("columnVector") << Rejected << QStringLiteral("");
        QTest::newRow("PDF") << QStringLiteral("PDF") << Rejected << QStringLiteral("");
    }

    // Runs each command twice in the same editor, first at a bare caret and then over a selection,
    // because a template treats the two cases differently.
    void commands()
    {
        QFETCH(QString, slot);
        QFETCH(CommandKind, kind);
        QFETCH(QString, text);
        ZrTextEditor editor;
        QTextEdit *edit = editor.ui->textEdit;
        // A reference to the shared fake, so requests made by trigger() further down are visible
        // through it.
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const QString placeholder = QStringLiteral("<*>");
        // Checked up front because trigger() would otherwise fall back to calling the slot by name
        // and hide a missing action.
        if (slot != QLatin1String("degreeSign"))
            QVERIFY(editor.actions.value(slot));

        // At the caret.
        edit->setPlainText(QStringLiteral("ab"));
        caretAt(edit, 1);
        trigger(editor, slot);
        // No answer has been queued, so the wizard must be asked for exactly once and must leave
        // both text and caret alone. The count has to be read here, before the second trigger()
        // below opens the wizard again.
        if (kind == Rejected) {
            QCOMPARE(edit->toPlainText(), QStringLiteral("ab"));
            QCOMPARE(edit->textCursor().position(), 1);
            QCOMPARE(fake.dialogRequests.size(), 1);
        } else if (kind == Plain) {
            // For "<=" this expects "a<=b" with the caret at 1 + 2 = 3, right after the inserted
            // text.
            QCOMPARE(edit->toPlainText(), QStringLiteral("a") + text + QStringLiteral("b"));
            QCOMPARE(edit->textCursor().position(), 1 + int(text.size()));
        } else {
            // The marker must not reach the document. Its index in the original text tells where
            // the caret belongs once it has been removed.
            QString removed = text;
            removed.remove(placeholder);
            QCOMPARE(edit->toPlainText(), QStringLiteral("a") + removed + QStringLiteral("b"));
            QCOMPARE(edit->textCursor().position(), 1 + int(text.indexOf(placeholder)));
        }

        // Over a selection.
        edit->setPlainText(QStringLiteral("axb"));
        select(edit, 1, 2);
        trigger(editor, slot);
        // Giving up a wizard must also keep the selection, so that the user can try again on the
        // same text.
        if (kind == Rejected) {
            QCOMPARE(edit->toPlainText(), QStringLiteral("axb"));
            QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("x"));
        } else {
            // Serves both remaining kinds: a Template gets "x" in place of its marker, while a
            // Plain text has no marker, stays unchanged and so replaces the "x".
            QString wrapped = text;
            wrapped.replace(placeholder, QStringLiteral("x"));
            QCOMPARE(edit->toPlainText(), QStringLiteral("a") + wrapped + QStringLiteral("b"));
            QCOMPARE(edit->textCursor().position(), 1 + int(wrapped.size()));
        }
        // After an insertion the caret must be a bare position; otherwise the next key typed would
        // overwrite the selected text.
        QVERIFY(!edit->textCursor().hasSelection() || kind == Rejected);
    }

    // Pins down the structure of the menus: number of commands, buttons, tool tips, order of the
    // submenus and some exact labels. Adding, moving or renaming an entry means changing the
    // numbers or strings here.
    void editorMenus()
    {
        ZrTextEditor editor;
        // Agrees with the sizes checked below: 26 + 23 + 11 + 10 + 13 + 10 + 3 = 96 entries
        // directly in the seven menus, plus 5 + 5 + 7 = 17 in the submenus.
        QCOMPARE(editor.actions.size(), 113);
        // std::as_const keeps the range-for from detaching, and so copying, the Qt container.
        for (QAction *action : std::as_const(editor.actions))
            QVERIFY(action->isCheckable());
        struct Expected
        {
            const char *button;
            const char *toolTip;
            int entries;
        };
        // The 26 + 3 stands for 26 commands and three submenus, since QMenu::actions() counts a
        // submenu as one action.
        const Expected expected[] = {{"symbols", "Mathematical Symbols", 26 + 3},
            {"greekLetters", "Lowercase Greek Letters", 23},
            {"UCGreekLetters", "Uppercase Greek Letters", 11},
            {"equationNumbers", "Equation Numbers", 10},
            {"equationTools", "Roots and Other Formatting", 13},
            {"wizards", "Calculus and Statistics", 10},
            {"grids", "Matrices, Vectors and Piecewise Defined Functions", 3}};
        for (const Expected &entry : expected) {
            auto *button = editor.findChild<QToolButton *>(QString::fromLatin1(entry.button));
            QVERIFY(button);
            QCOMPARE(button->toolTip(), QString::fromLatin1(entry.toolTip));
            // With InstantPopup a press opens the menu at once, so the button has no action of its
            // own to trigger.
            QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
            // The object name of a button doubles as its key in editor.menus, and both must lead
            // to the same menu object.
            QCOMPARE(button->menu(), editor.menus.value(QString::fromLatin1(entry.button)));
            QCOMPARE(button->menu()->actions().size(), entry.entries);
        }
        const QList<QAction *> symbols = editor.menus.value(QStringLiteral("symbols"))->actions();
        QCOMPARE(symbols.first()->text(), QStringLiteral("Less Than or Equal To (<=)"));
        QStringList titles;
        // The submenus follow the 26 plain entries, so they sit at indexes 26 to 28. A new plain
        // entry shifts these indexes as well as the count above.
        for (int i = 26; i < 29; ++i)
            titles << symbols[i]->menu()->title();
        QCOMPARE(titles,
            (QStringList {QStringLiteral("Number Set Symbols"), QStringLiteral("Set Operations"),
                QStringLiteral("Logic Symbols")}));
        QCOMPARE(symbols[26]->menu()->actions().size(), 5);
        QCOMPARE(symbols[27]->menu()->actions().size(), 5);
        QCOMPARE(symbols[28]->menu()->actions().size(), 7);
        // Actions are looked up by slot name, not by label; the label is compared exactly,
        // including the missing space before the bracket.
        QCOMPARE(editor.actions.value(QStringLiteral("de"))->text(),
            QStringLiteral("Lowercase Delta(de)"));
        QCOMPARE(editor.actions.value(QStringLiteral("ddx"))->text(),
            QStringLiteral("d/dx at a Point (d/dx|)"));
    }

    // Each row gives the locale, the builder to call, its raw field texts and the expected markup.
    // What the fields mean depends on the kind, and wizardTexts() takes them by position.
    void wizardTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected");
        // Builds the flat list of 56 matrix cells from a few filled ones. Cells are stored row by
        // row with eight to a row, so the index is row * 8 + column: 9 is the second cell of the
        // second row.
        auto matrixCells = [](const QList<QPair<int, QString>> &cells) {
            QStringList all;
            for (int i = 0; i < 56; ++i)
                all << QString();
            for (const auto &cell : cells)
                all[cell.first] = cell.second;
            return all;
        };
        // Input is by rows but output is by columns: cells 0 and 8 form "(1),(3)" and cells 1 and
        // 9 form "(2),(4)", each column closed by two spaces.
        QTest::newRow("matrix 2x2")
            << "C"
            << "matrix" << matrixCells({{0, "1"}, {1, "2"}, {8, "3"}, {9, "4"}})
            << "[(1),(3)  (2),(4)  ]";
        // Where the comma is the decimal character, the list separator becomes a semicolon; the
        // rest of the markup stays the same.
        QTest::newRow("matrix 2x2 decimal comma")
            << "de_DE"
            << "matrix" << matrixCells({{0, "1"}, {1, "2"}, {8, "3"}, {9, "4"}})
            << "[(1);(3)  (2);(4)  ]";
        QTest::newRow("matrix empty") << "C"
                                      << "matrix" << matrixCells({}) << "[]";
        // Index 8 is the first cell of the second row. The empty cell above it adds no brackets
        // but keeps its separator, so the 5 stays in row two.
        QTest::newRow("matrix second row only")
            << "C"
            << "matrix" << matrixCells({{8, "5"}}) << "[,(5)  ]";
        // Every row up to the last filled one, an empty cell as nothing
        // between its separators; a one-row grid ends each column with one.
        QTest::newRow("matrix one row")
            << "C"
            << "matrix" << matrixCells({{0, "1"}, {1, "2"}, {2, "3"}}) << "[(1),  (2),  (3),  ]";
        // The cell "1,5" shows the need for the semicolon: its own comma must not be taken for a
        // separator.
        QTest::newRow("matrix one row decimal comma")
            << "de_DE"
            << "matrix" << matrixCells({{0, "1,5"}, {1, "2"}}) << "[(1,5);  (2);  ]";
        // Three columns over two rows: "(1),(a)", then ",(b+c)" with an empty top cell, then
        // "(3)," with an empty bottom cell.
        QTest::newRow("matrix with an empty cell")
            << "C"
            << "matrix" << matrixCells({{0, "1"}, {2, "3"}, {8, "a"}, {9, "b+c"}})
            << "[(1),(a)  ,(b+c)  (3),  ]";
        // An empty column between filled ones is still written, as a lone separator, so that the 3
        // stays in the third column.
        QTest::newRow("matrix with an empty column")
            << "C"
            << "matrix" << matrixCells({{0, "1"}, {2, "3"}}) << "[(1),  ,  (3),  ]";
        // Index 16 is the start of the third row. The empty second row leaves two separators in a
        // row between 1 and 5.
        QTest::newRow("matrix with an empty row")
            << "C"
            << "matrix" << matrixCells({{0, "1"}, {16, "5"}}) << "[(1),,(5)  ]";
        QTest::newRow("column vector of one cell")
            << "C"
            << "columnVector" << QStringList {"7", "", "", "", "", "", ""} << "((7),  )";
        QTest::newRow("column vector with a gap")
            << "C"
            << "columnVector" << QStringList {"1", "", "3", "", "", "", ""} << "((1),,(3)  )";
        // The first five fields are the expressions and the last five their domains, row by row.
        // Each group becomes a column, and with a single row each column ends in a separator, as
        // in the one-row matrix.
        QTest::newRow("piecewise one row")
            << "C"
            << "piecewise" << QStringList {"x", "", "", "", "", "x<0", "", "", "", ""}
            << "{  (x),  (x<0),  #";
        // With no domain filled in, the whole second column is left out. The gap in the second row
        // still shows as two adjacent separators.
        QTest::newRow("piecewise without a domain")
            << "C"
            << "piecewise" << QStringList {"x", "", "2", "", "", "", "", "", "", ""}
            << "{  (x),,(2)  #";
        QTest::newRow("column vector")
            << "C"
            << "columnVector" << QStringList {"1", "2", "3", "", "", "", ""} << "((1),(2),(3)  )";
        QTest::newRow("column vector comma")
            << "de_DE"
            << "columnVector" << QStringList {"1", "2", "3", "", "", "", ""} << "((1);(2);(3)  )";
        QTest::newRow("column vector empty")
            << "C"
            << "columnVector" << QStringList {"", "", "", "", "", "", ""} << "()";
        QTest::newRow("piecewise")
            << "C"
            << "piecewise" << QStringList {"x", "2", "", "", "", "x<0", "x>=0", "", "", ""}
            << "{  (x),(2)  (x<0),(x>=0)  #";
        QTest::newRow("piecewise empty")
            << "C"
            << "piecewise" << QStringList {"", "", "", "", "", "", "", "", "", ""} << "{  #";
        // Scientific notation: mantissa, exponent, decimal, starting text.
        QTest::newRow("mantissa and exponent")
            << "C"
            << "scientific" << QStringList {"2.3", "3", "", "s"} << "2.3E3";
        // The point moves four places to the left, to just behind the first digit, which gives the
        // exponent 4.
        QTest::newRow("decimal 12345")
            << "C"
            << "scientific" << QStringList {"", "", "12345", "s"} << "1.2345E4";
        // Leading zeros are dropped: the first non-zero digit is four places behind the point,
        // hence the exponent -4.
        QTest::newRow("decimal 0.00042")
            << "C"
            << "scientific" << QStringList {"", "", "0.00042", "s"} << "4.2E-4";
        QTest::newRow("decimal -250")
            << "C"
            << "scientific" << QStringList {"", "", "-250", "s"} << "-2.5E2";
        // Zero has no non-zero leading digit to put before the point, so the starting text comes
        // back unchanged, as it does for input that isn't a number.
        QTest::newRow("decimal 0 keeps the start")
            << "C"
            << "scientific" << QStringList {"", "", "0", "s"} << "s";
        QTest::newRow("not a number keeps the start")
            << "C"
            << "scientific" << QStringList {"", "", "abc", "s"} << "s";
        // Eight significant digits are more than the six that Qt's number formatting gives by
        // default, so rounding on the way would show up here.
        QTest::newRow("decimal keeps every digit")
            << "C"
            << "scientific" << QStringList {"", "", "12345.678", "s"} << "1.2345678E4";
        QTest::newRow("small decimal keeps its digits")
            << "C"
            << "scientific" << QStringList {"", "", "-0.000420017", "s"} << "-4.20017E-4";
        // With no input and no starting text the result is a sample number, not an empty string.
        QTest::newRow("all empty") << "C"
                                   << "scientific" << QStringList {"", "", "", ""} << "1.2E5";
        QTest::newRow("decimal comma 12345")
            << "de_DE"
            << "scientific" << QStringList {"", "", "12345", ""} << "1,2345E4";
        // The comma must work both ways: it is understood in the typed decimal and written in the
        // result.
        QTest::newRow("decimal comma 0,00042")
            << "de_DE"
            << "scientific" << QStringList {"", "", "0,00042", ""} << "4,2E-4";
        QTest::newRow("limit") << "C"
                               << "limit" << QStringList {"x", "0"} << "lim(x->0)";
        QTest::newRow("integral") << "C"
                                  << "integral" << QStringList {"0", "1"} << "int(0,1)";
        // With a comma as separator this would read int(0,5,1), with no telling where the first
        // bound ends.
        QTest::newRow("integral decimal comma")
            << "de_DE"
            << "integral" << QStringList {"0,5", "1"} << "int(0,5;1)";
        QTest::newRow("bounds") << "C"
                                << "bounds" << QStringList {"x^2", "0", "1"} << "[x^2]0,1";
        QTest::newRow("bounds decimal comma")
            << "de_DE"
            << "bounds" << QStringList {"x^2", "0", "1,5"} << "[x^2]0;1,5";
        QTest::newRow("sum decimal comma") << "de_DE"
                                           << "sum" << QStringList {"i=1", "10"} << "sigma(i=1;10)";
        QTest::newRow("combination") << "C"
                                     << "combination" << QStringList {"4", "2"} << "4C2";
        QTest::newRow("permutation") << "C"
                                     << "permutation" << QStringList {"4", "2"} << "4P2";
    }

    void wizardTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // Must be in place before a builder is called: scientificText() gets no separator
        // argument, yet its result changes between the comma and point rows.
        ZrLocaleScope scope(locale.toLatin1().constData());
        // Any locale other than "C" is taken to use the semicolon, so a row for another locale
        // with a decimal point would need this line changed.
        const QChar separator = locale == QLatin1String("C") ? QLatin1Char(',') : QLatin1Char(';');
        using namespace ZrSymbolCommands;
        QString text;
        // The final else takes every kind not named before it, so a misspelt kind ends up in
        // combinationText(). The fields are indexed unchecked, so a row must supply as many as its
        // builder uses.
        if (kind == QLatin1String("matrix"))
            text = matrixText(fields, separator);
        else if (kind == QLatin1String("columnVector"))
            text = columnVectorText(fields, separator);
        else if (kind == QLatin1String("piecewise"))
            text = piecewiseText(fields.mid(0, 5), fields.mid(5), separator);
        else if (kind == QLatin1String("scientific"))
            text = scientificText(fields[0], fields[1], fields[2], fields[3]);
        else if (kind == QLatin1String("limit"))
            text = limitText(fields[0], fields[1]);
        else if (kind == QLatin1String("integral"))
            text = integralText(fields[0], fields[1], separator);
        else if (kind == QLatin1String("bounds"))
            text = boundsText(fields[0], fields[1], fields[2], separator);
        else if (kind == QLatin1String("sum"))
            text = sumText(fields[0], fields[1], false, separator);
        else
            text = combinationText(fields[0], fields[1], kind == QLatin1String("permutation"));
        QCOMPARE(text, expected);
    }

    // Here the fields are pairs of edit name and value for fill(), not positions. An empty title
    // means that the title of the wizard isn't compared.
    void wizardsThroughTheEditor_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected"); // over the selected "x" of "axb"
        QTest::newRow("root") << "C"
                              << "nRoot" << QStringList {"root", "3", "subject", "y"} << ""
                              << "a(3)root(y)b";
        QTest::newRow("derivative") << "C"
                                    << "ddx" << QStringList {"function", "x^2", "point", "1"} << ""
                                    << "ad/dx x^2 @(1)b";
        QTest::newRow("sum") << "C"
                             << "sum" << QStringList {"lower", "i=1", "upper", "n"} << ""
                             << "asigma(i=1,n)b";
        QTest::newRow("product") << "C"
                                 << "product" << QStringList {"lower", "i=1", "upper", "n"}
                                 << "Product"
                                 << "aproduct(i=1,n)b";
        QTest::newRow("permutation")
            << "C"
            << "permutation" << QStringList {"first", "4", "second", "2"} << "Permutation"
            << "a4P2b";
        // The cell names are "c", row, column: c00 and c10 lie in the same column, so both values
        // come out in one group, "(1);(2)".
        QTest::newRow("matrix, decimal comma")
            << "de_DE"
            << "matrix" << QStringList {"c00", "1", "c10", "2"} << ""
            << "a[(1);(2)  ]b";
        QTest::newRow("column vector")
            << "C"
            << "columnVector" << QStringList {"c00", "1", "c10", "2", "c20", "3"} << ""
            << "a((1),(2),(3)  )b";
        QTest::newRow("column vector, decimal comma")
            << "de_DE"
            << "columnVector" << QStringList {"c00", "1", "c10", "2", "c20", "3"} << ""
            << "a((1);(2);(3)  )b";
        QTest::newRow("integral, decimal comma")
            << "de_DE"
            << "integral" << QStringList {"lower", "0", "upper", "1"} << ""
            << "aint(0;1)b";
        QTest::newRow("bounds, decimal comma")
            << "de_DE"
            << "bounds" << QStringList {"subject", "x^2", "lower", "0", "upper", "1"} << ""
            << "a[x^2]0;1b";
        QTest::newRow("product, decimal comma")
            << "de_DE"
            << "product" << QStringList {"lower", "i=1", "upper", "n"} << "Product"
            << "aproduct(i=1;n)b";
        // The first row of this wizard has its expression in f1 and its domain in f1_2.
        QTest::newRow("piecewise") << "C"
                                   << "PDF" << QStringList {"f1", "x", "f1_2", "x<0"} << ""
                                   << "a{  (x),  (x<0),  #b";
        // Nothing is typed, so the wizard is accepted with the selected "x" as its decimal. That
        // isn't a number, and the selection goes back in unchanged.
        QTest::newRow("scientific, selection as decimal") << "C"
                                                          << "scientific" << QStringList {} << ""
                                                          << "axb";
    }

    void wizardsThroughTheEditor()
    {
        QFETCH(QString, locale);
        QFETCH(QString, slot);
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // Comes before the editor, so that the locale is the right one whenever the editor reads
        // it.
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrTextEditor editor;
        QCOMPARE(editor.listSeparator(),
            locale == QLatin1String("C") ? QLatin1Char(',') : QLatin1Char(';'));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Has to be declared in this scope and outlive trigger(), because the answer queued next
        // writes to it through a pointer.
        QStringList preset;
        fake.dialogAnswers << fill(fields, &preset);
        QTextEdit *edit = editor.ui->textEdit;
        edit->setPlainText(QStringLiteral("axb"));
        select(edit, 1, 2);
        // Bound before the command runs, so that the text it has recorded at the end can be
        // compared with the document: both must match the expected text.
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        trigger(editor, slot);
        if (!title.isEmpty())
            QCOMPARE(fake.dialogRequests, QStringList {title});
        // The list holds every non-empty edit the wizard opened with, so this also shows that
        // nothing but the decimal field was preset.
        if (slot == QLatin1String("scientific"))
            QCOMPARE(preset, QStringList {QStringLiteral("decimal=x")});
        QCOMPARE(edit->toPlainText(), expected);
        QCOMPARE(figure.plainText, expected);
    }

    // The inserted integral means what the wizard showed: two bounds, each
    // number whole, in either locale.
    void insertedIntegralHasBothBounds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("lower");
        QTest::newRow("decimal point") << "C"
                                       << "0.5";
        QTest::newRow("decimal comma") << "de_DE"
                                       << "0,5";
    }

    // Goes the whole way round: the wizard writes markup into an empty editor and the equation
    // engine parses it back, so writer and parser must agree on the separator.
    void insertedIntegralHasBothBounds()
    {
        QFETCH(QString, locale);
        QFETCH(QString, lower);
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrTextEditor editor;
        // Has to be queued before trigger(), which is where the wizard asks for its answer.
        ZrFakeInteraction::active().dialogAnswers
            << fill({QStringLiteral("lower"), lower, QStringLiteral("upper"), QStringLiteral("1")});
        trigger(editor, QStringLiteral("integral"));
        ZrEquationEngine engine;
        engine.setText(editor.ui->textEdit->toPlainText(), ZrEOptions());
        // A single root token means that no part of the integral was left standing beside it, such
        // as a bound that was cut off.
        QCOMPARE(engine.root.size(), 1);
        const ZrEToken *integral = engine.root.tokenAt(0);
        // The cast is there because QCOMPARE wants the same type on both sides and kind is
        // compared as an int.
        QCOMPARE(integral->kind, int(TK_BIGOP));
        // Child 0 is the lower bound and child 1 the upper. Joining the leaves makes the check
        // independent of how many tokens the parser uses for "0,5"; a split at the comma would
        // leave only "0" here.
        QCOMPARE(leafTexts(integral->children[0]), lower);
        QCOMPARE(leafTexts(integral->children[1]), QStringLiteral("1"));
    }

    void scientificReplacesTheSelectedNumber()
    {
        ZrTextEditor editor;
        // Types nothing and accepts, so the number comes solely from the selection that the wizard
        // was opened with.
        ZrFakeInteraction::active().dialogAnswers << fill({});
        QTextEdit *edit = editor.ui->textEdit;
        edit->setPlainText(QStringLiteral("n=12345;"));
        // Positions 2 to 7 cover just the five digits. The "n=" before them and the ";" after them
        // must survive the replacement.
        select(edit, 2, 7);
        trigger(editor, QStringLiteral("scientific"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("n=1.2345E4;"));
    }

    void cellFunction()
    {
        ZrTextEditor editor;
        // An empty cell gives an empty string even with the default second argument, so no
        // separator is written for it either.
        QCOMPARE(editor._m(QString()), QString());
        // Passing false leaves out the leading separator, as a first cell needs; the default on
        // the next line puts one in front.
        QCOMPARE(editor._m(QStringLiteral("a"), false), QStringLiteral("(a)"));
        QCOMPARE(editor._m(QStringLiteral("a")), QStringLiteral(",(a)"));
    }
};

// The .moc include after this line is required because a class with Q_OBJECT is defined in this
// source file, and its meta-object code has to be compiled along with it.
ZR_TEST_MAIN(TestZrSymbolCommands)
#include "tst_zrsymbolcommands.moc"
