/*
 * Drives a complete graph window with synthetic pointer events and checks what a right click
 * opens, what each menu choice changes and how many undo steps it leaves. The window's fake
 * interaction stands in for the user: menu and dialog answers are queued before the click, because
 * they are consumed while the click is handled, and its request lists and beep count are read
 * afterwards. Data then flows from the click through the menu or dialog into a function, line,
 * table or note, and from there into the undo groups. Undo and redo are run on the same objects to
 * show that a step restores every field it touched.
 */
#include "ZrAnnotationList.h"
#include "ZrDerivativeProperties.h"
#include "ZrGraphWindow.h"
#include "ZrTestApp.h"

#include "ZrUndoEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

namespace {
/// A note in the list at a fixed spot, away from the functions.
ZrAnnotation *addNote(ZrGraphWindow &w, QPoint topLeft)
{
    // The corner is a pixel position, which callers derive from w.at() or from a table's
    // rectangle, and it goes into the label position unscaled.
    auto *note = new ZrAnnotation;
    note->options.moveWithPoint = false;
    note->labelPosition = ZrVector(topLeft.x(), topLeft.y());
    note->setPlainText(QStringLiteral("Note"));
    w.graph->annotations->append(note);
    w.paint();
    return note;
}

/// The function menu's entries for the annotation under the pixel.
QStringList menuTexts(ZrGraphWindow &w, QPoint pixel)
{
    // The hover has to come first, since the menu is built for the graph's pointerAnnotation,
    // which follows the pointer.
    w.hover(pixel);
    // The caller owns the menu, and its actions die with it, so only copied texts leave this
    // function.
    const std::unique_ptr<QMenu> menu = w.graph->ui->functionMenu(w.graph->pointerAnnotation);
    QStringList texts;
    // A checked entry gets a trailing star. An entry without text, such as a separator, becomes an
    // empty string, so the expected lists also fix where the separator stands.
    for (QAction *action : menu->actions())
        texts << action->text() + (action->isChecked() ? "*" : "");
    return texts;
}

// Attaches the line to function 0 directly on the graph, which leaves no undo step, so callers
// count groups from 0. They keep the returned pointer across undo and redo and read the restored
// values through it.
ZrTangentLine *tangentAt(ZrGraphWindow &w, const char *at)
{
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    line->atText = QString::fromLatin1(at);
    w.graph->addTangentLine(line);
    w.paint();
    return line;
}
} // namespace

// The test functions build a new window for each data row, so queued answers, request lists and
// undo counts don't carry over from one row to the next.
class TestZrGraphEditing : public QObject
{
    Q_OBJECT

private slots:
    void rightReleaseDispatch_data();
    void rightReleaseDispatch();
    void menuByPointKind_data();
    void menuByPointKind();
    void embeddedGraphHasNoBlankEntry();
    void togglesAreOneStepEach_data();
    void togglesAreOneStepEach();
    void domainMarksTogglesBothEnds();
    void toggleFollowsReplacedFunctions();
    void tangentEditAcceptedAndUndone();
    void tangentEditCancelledLeavesNoStep();
    void refusedTangentBeepsWithoutStep();
    void tableMenu_data();
    void tableMenu();
};

// The rows spell out the precedence on a right release: a shown point beats a note, a note beats
// the tool, and the tool decides only on the empty plane.
void TestZrGraphEditing::rightReleaseDispatch_data()
{
    QTest::addColumn<bool>("onRoot");
    QTest::addColumn<bool>("onNote");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("action");

    QTest::newRow("shown point wins over a note") << true << true << 0 << "menu";
    QTest::newRow("shown point") << true << false << 3 << "menu";
    QTest::newRow("note") << false << true << 0 << "annotation";
    QTest::newRow("note with the zoom tool") << false << true << 3 << "annotation";
    QTest::newRow("zoom tool on the plane") << false << false << 3 << "zoom out";
    QTest::newRow("select tool on the plane") << false << false << 0 << "graph properties";
}

void TestZrGraphEditing::rightReleaseDispatch()
{
    QFETCH(bool, onRoot);
    QFETCH(bool, onNote);
    QFETCH(int, tool);
    QFETCH(QString, action);

    ZrGraphWindow w({"y=x^2-4"});
    // The parabola is zero at x = 2, so this pixel carries a shown point. The plane pixel is far
    // from the curve, which has y = 32 at x = -6.
    const QPoint root = w.at(2, 0);
    const QPoint plane = w.at(-6, 6);
    const QPoint target = onRoot ? root : plane;
    // The note's corner lies 5 pixels up and left of the target, so the click lands inside the
    // note rather than on its border.
    if (onNote)
        addNote(w, target - QPoint(5, 5));
    w.tool(tool);
    w.rightClick(target);

    ZrFakeInteraction &fake = w.fake();
    QCOMPARE(fake.menuRequests.size(), action == "menu" ? 1 : 0);
    // Menu and zoom rows expect an empty list, so a dialog opened in addition to the right action
    // also fails.
    const QStringList dialogs = action == "annotation" ? QStringList {"Annotation Properties"}
        : action == "graph properties"                 ? QStringList {"Graph Properties"}
                                                       : QStringList {};
    QCOMPARE(fake.dialogRequests, dialogs);
    // Zooming out doubles each bound, from 10 to 20; the other actions must leave the range alone.
    QCOMPARE(w.range(), action == "zoom out" ? "-20,20,-20,20" : "-10,10,-10,10");
    QCOMPARE(fake.beeps, 0);
    // Editing a note and zooming out each leave a step. A menu without a queued answer and the
    // graph properties leave none.
    QCOMPARE(w.undo().currentGroup() > 0, action == "annotation" || action == "zoom out");
}

void TestZrGraphEditing::menuByPointKind_data()
{
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QStringList>("entries");

    const QStringList three {"Edit Properties...", "Add Annotation", "Add Blank Annotation"};
    // The empty string is the separator before the toggles. The star on the 2nd derivative comes
    // from the option the test sets, while the other stars show options that are on by default.
    QTest::newRow("root") << ""
                          << (three
                                 + QStringList {"", "Domain Marks*", "Vertical Asymptotes*",
                                     "Other Asymptotes", "Draw Arrows*", "1st Derivative",
                                     "2nd Derivative*", "Plot As Points"});
    QTest::newRow("intersection") << "intersection" << three;
    QTest::newRow("tangent line") << "tangent" << three;
    QTest::newRow("integral") << "integral" << three;
    QTest::newRow("marked point") << "marked" << three;
}

void TestZrGraphEditing::menuByPointKind()
{
    QFETCH(QString, overlay);
    QFETCH(QStringList, entries);

    ZrGraphWindow w({"y=x^2-4"});
    w.function(0).options.showSecondDerivative = true;
    QPoint target = w.at(2, 0);
    if (overlay == "intersection") {
        w.add("y=x+2");
        w.paint();
        // x^2-4 = x+2 has the solution x = 3, where both functions give 5.
        target = w.at(3, 5);
    } else if (overlay == "tangent") {
        tangentAt(w, "-3");
        // At x = -3 the curve has y = 5 and slope -6, so the tangent reaches 5-6 = -1 at x = -2.
        // The curve itself is at 0 there, which keeps the pixel off the curve.
        target = w.at(-2, -1);
    } else if (overlay == "integral") {
        auto *integral = new ZrIntegralFunction;
        integral->functionIndex = 0;
        integral->lowerText = "-1";
        integral->upperText = "1";
        w.graph->addIntegral(integral);
        w.paint();
        // The area between -1 and 1 lies between the axis and the curve, whose lowest value is -4,
        // so (0, -1) is inside it.
        target = w.at(0, -1);
    } else if (overlay == "marked") {
        // The target stays at (2, 0), where the root is shown too. Getting the short menu proves
        // that the marked point is picked before the root under it.
        auto *point = new ZrMarkedPoint;
        point->functionIndex = 0;
        point->xText = "2";
        point->yText = "0";
        w.graph->addMarkedPoint(point);
        w.paint();
    }
    QCOMPARE(menuTexts(w, target), entries);
}

void TestZrGraphEditing::embeddedGraphHasNoBlankEntry()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.graph->suppressBlankAnnotations();
    const QStringList texts = menuTexts(w, w.at(2, 0));
    QVERIFY(!texts.contains("Add Blank Annotation"));
    // The separator moves up to third place, so no empty entry remains where the blank annotation
    // was.
    QCOMPARE(texts.mid(0, 3), (QStringList {"Edit Properties...", "Add Annotation", ""}));
}

void TestZrGraphEditing::togglesAreOneStepEach_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("flag");

    QTest::newRow("vertical asymptotes") << "Vertical Asymptotes" << 0;
    QTest::newRow("other asymptotes") << "Other Asymptotes" << 1;
    QTest::newRow("arrows") << "Draw Arrows" << 2;
    QTest::newRow("1st derivative") << "1st Derivative" << 3;
    QTest::newRow("2nd derivative") << "2nd Derivative" << 4;
    QTest::newRow("points") << "Plot As Points" << 5;
}

void TestZrGraphEditing::togglesAreOneStepEach()
{
    QFETCH(QString, entry);
    QFETCH(int, flag);
    // The data column indexes this table, so its order must match the rows: flag 1, for example,
    // is the entry "Other Asymptotes" and the horizontal asymptote option.
    static bool ZrOptionFunction4::*const flags[]
        = {&ZrOptionFunction4::showVerticalAsymptotes, &ZrOptionFunction4::showHorizontalAsymptotes,
            &ZrOptionFunction4::showArrows, &ZrOptionFunction4::showFirstDerivative,
            &ZrOptionFunction4::showSecondDerivative, &ZrOptionFunction4::plotAsPoints};

    // The second function is a bystander: its flag must not change when the first one is toggled.
    ZrGraphWindow w({"y=x^2-4", "y=3"});
    // Looks the function up on each call, so the value is current after undo and redo too.
    const auto value = [&] { return w.function(0).options.*flags[flag]; };
    const bool before = value();
    const bool other = w.function(1).options.*flags[flag];
    w.fake().menuAnswers << entry;
    w.rightClick(w.at(2, 0));
    QCOMPARE(value(), !before);
    QCOMPARE(w.function(1).options.*flags[flag], other);
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    QCOMPARE(value(), before);
    QCOMPARE(w.undo().currentGroup(), 0);
    w.graph->redo();
    QCOMPARE(value(), !before);
}

void TestZrGraphEditing::domainMarksTogglesBothEnds()
{
    ZrGraphWindow w({"y=x^2-4"});
    // This reference is used until the last undo, so it relies on toggling and undoing in place,
    // without moving the functions in memory.
    ZrOptionFunction4 &options = w.function(0).options;
    options.showLowEnd = true;
    options.showHighEnd = false;
    // With only one end shown the entry is unchecked; the star appears once both are on.
    QVERIFY(menuTexts(w, w.at(2, 0)).contains("Domain Marks"));

    const auto ends = [&] {
        return QString::number(options.showLowEnd) + QString::number(options.showHighEnd);
    };
    w.fake().menuAnswers << "Domain Marks";
    w.rightClick(w.at(2, 0));
    // A mixed state goes to both on first, so the ends run 10, 11, 00. Undo must then return to
    // the mixed 10, not merely flip both.
    QCOMPARE(ends(), "11");
    QVERIFY(menuTexts(w, w.at(2, 0)).contains("Domain Marks*"));
    w.fake().menuAnswers << "Domain Marks";
    w.rightClick(w.at(2, 0));
    QCOMPARE(ends(), "00");
    QCOMPARE(w.undo().currentGroup(), 2);
    w.graph->undo();
    QCOMPARE(ends(), "11");
    w.graph->undo();
    QCOMPARE(ends(), "10");
}

void TestZrGraphEditing::toggleFollowsReplacedFunctions()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.fake().menuAnswers << "1st Derivative";
    w.rightClick(w.at(2, 0));
    QVERIFY(w.function(0).options.showFirstDerivative);
    // Another edit replaces the vector (as the graph properties do).
    auto *replaced = new ZrUndoEdit<std::vector<ZrFunction5>>(&w.graph->functions);
    w.undo().beginGroup();
    w.undo().push(replaced);
    w.undo().endGroup();
    // The copied vector brings its own storage, so the function now has a different address. A
    // toggle step that had kept a pointer into the old storage would miss it.
    w.graph->functions = std::vector<ZrFunction5>(w.graph->functions);
    // The first undo takes back the replacement and the second the toggle, which has to reach the
    // function in its present place.
    w.graph->undo();
    w.graph->undo();
    QVERIFY(!w.function(0).options.showFirstDerivative);
}

void TestZrGraphEditing::tangentEditAcceptedAndUndone()
{
    ZrGraphWindow w({"y=x^2-4"});
    ZrTangentLine *line = tangentAt(w, "-3");
    w.fake().menuAnswers << "Edit Properties...";
    // Runs in place of the user at the dialog. The cast depends on the tangent form being the
    // dialog opened, and accept() must precede result(), which returns the code it sets.
    w.fake().dialogAnswers << [](QDialog *dialog) {
        auto *form = static_cast<ZrDerivativeProperties *>(dialog);
        form->at->setText("1");
        form->secant->setChecked(true);
        form->accept();
        return form->result();
    };
    w.rightClick(w.at(-2, -1));
    QCOMPARE(w.fake().dialogRequests, QStringList {"Tangent/Secant Line Properties"});
    QCOMPARE(line->atText, "1");
    QCOMPARE(line->kind, int(ZrTangentLine::Secant));
    // Text and kind change together but share one group, so a single undo restores both.
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    QCOMPARE(line->atText, "-3");
    QCOMPARE(line->kind, int(ZrTangentLine::Tangent));
    w.graph->redo();
    QCOMPARE(line->atText, "1");
}

void TestZrGraphEditing::tangentEditCancelledLeavesNoStep()
{
    ZrGraphWindow w({"y=x^2-4"});
    ZrTangentLine *line = tangentAt(w, "-3");
    w.fake().menuAnswers << "Edit Properties...";
    w.fake().dialogAnswers << [](QDialog *dialog) {
        // Typing writes into the line at once.
        auto *form = static_cast<ZrDerivativeProperties *>(dialog);
        form->at->setText("1");
        form->update();
        // Only the code is returned and reject() isn't called, so putting back "-3" can't depend
        // on the form's reject handling.
        return QDialog::Rejected;
    };
    w.rightClick(w.at(-2, -1));
    QCOMPARE(w.fake().dialogRequests.size(), 1);
    QCOMPARE(line->atText, "-3");
    QCOMPARE(w.undo().currentGroup(), 0);
}

void TestZrGraphEditing::refusedTangentBeepsWithoutStep()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.tool(ZrG5UiInterface::TangentTool);
    w.hover(w.at(2, 0));
    w.press(w.at(2, 0));
    // Press and release are separate so that the graph can change between them; this confirms that
    // a line was really being placed.
    QVERIFY(w.graph->ui->newTangentLine.isAttached());
    // The function goes before the release: the graph refuses the line.
    w.graph->functions.clear();
    w.release(w.at(2, 0));
    QCOMPARE(w.fake().beeps, 1);
    QCOMPARE(w.graph->tangentLines.count(), 0);
    QCOMPARE(w.undo().currentGroup(), 0);
}

// An answer of -1 means that no dialog may open. The style column is the value expected
// afterwards, starting from 7 in every row.
void TestZrGraphEditing::tableMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("steps");

    QTest::newRow("change orientation") << "Change Orientation" << -1 << 3 << 1;
    QTest::newRow("edit, accepted")
        << "Edit Table Properties..." << int(QDialog::Accepted) << 7 << 1;
    QTest::newRow("edit, cancelled")
        << "Edit Table Properties..." << int(QDialog::Rejected) << 7 << 0;
    QTest::newRow("copy") << "Copy Data to Clipboard" << -1 << 7 << 0;
    QTest::newRow("dismissed") << "" << -1 << 7 << 0;
}

void TestZrGraphEditing::tableMenu()
{
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QFETCH(int, style);
    QFETCH(int, steps);

    ZrGraphWindow w({"y=x^2-4"});
    auto *table = new ZrTableOfValues;
    table->functionIndex = 0;
    table->position = w.at(-8, 8);
    table->options.style = 7;
    w.graph->addTableOfValues(table);
    w.paint();
    QGuiApplication::clipboard()->clear();
    w.fake().menuAnswers << entry;
    if (answer != -1)
        w.fake().dialogAnswers << [answer](QDialog *dialog) {
            // Neither branch edits the form, so the accepted row shows that accepting unchanged
            // properties still makes one step.
            if (answer == QDialog::Accepted)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        };
    w.rightClick(table->rect.center());
    // The fake records one string per menu, with the entries joined by bars.
    QCOMPARE(w.fake().menuRequests,
        QStringList {"Edit Table Properties...|Copy Data to Clipboard|Change Orientation"});
    QCOMPARE(w.fake().dialogRequests.size(), answer == -1 ? 0 : 1);
    QCOMPARE(table->options.style, style);
    QCOMPARE(w.undo().currentGroup(), steps);
    // The clipboard was emptied before the click, so any text in it must come from the copy entry.
    QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), entry != "Copy Data to Clipboard");
    if (steps) {
        w.graph->undo();
        QCOMPARE(table->options.style, 7);
    }

    // A note over the table is edited instead.
    addNote(w, table->rect.center() - QPoint(3, 3));
    // The click is 5 pixels inside the note's corner and still over the table. The menu count
    // stays at 1 from the first click, so the note took this one.
    w.rightClick(table->rect.center() + QPoint(2, 2));
    QCOMPARE(w.fake().menuRequests.size(), 1);
    QCOMPARE(w.fake().dialogRequests.last(), "Annotation Properties");
}

ZR_TEST_MAIN(TestZrGraphEditing)
#include "tst_zrgraphediting.moc"
