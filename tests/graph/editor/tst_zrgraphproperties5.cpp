/*
 * Tests the graph properties dialog on its own and as the graph window opens it. In the window
 * tests a queued answer plays the user: it edits pages, which commit into the live graph when
 * another page is shown, and returns the dialog's result. Accepting must turn all those commits
 * into one undo step, and rejecting must take them back. Defaults are written to the settings
 * separately, so they outlast a rejected dialog.
 */
#include "ZrAAxesPage.h"
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrGFunctionsPage.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphFixture.h"
#include "ZrGraphProperties5.h"
#include "ZrGraphWindow.h"
#include "ZrTestApp.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {
/// In the graph window on y = x^2-4: the right click on the plane with the
/// selection tool opens the graph properties, answered by `answer`.
void editFromTheMenu(ZrGraphWindow &w, std::function<int(ZrGraphProperties5 *)> answer)
{
    // The answer has to be queued before the click that opens the dialog. Any dialog of another
    // type is rejected, so the callback never receives null.
    w.fake().dialogAnswers << [answer](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        return properties ? answer(properties) : int(QDialog::Rejected);
    };
    // At x = -6 the curve is at 32, so the point (-6, 6) is clear of it and the click meets the
    // bare plane.
    w.rightClick(w.at(-6, 6));
}

/// Types a function and a maximum into "Quick Entry", then shows "Axes",
/// which commits the page into the graph.
void typeAndLeave(ZrGraphProperties5 *dialog)
{
    dialog->quickEntryPage->functionEntry->setPlainText(QStringLiteral("y=x+1"));
    dialog->quickEntryPage->xMax->setText(QStringLiteral("20"));
    dialog->setCurrentPage(dialog->axesPage);
}
} // namespace

/// The graph properties dialog and its undo step through the graph's
/// editing interface.
class TestZrGraphProperties5 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function. Some tests store defaults, which would
    // otherwise change the graphs of those that follow.
    void init() { ZrTestApp::clearSettings(); }

    void pagesAndButtons();
    void setAsDefaultWritesEveryOption();
    void acceptedEditIsOneStep();
    void cancelPutsTheGraphBack();
};

void TestZrGraphProperties5::pagesAndButtons()
{
    ZrGraphFixture f({"y=x"});
    ZrGraphProperties5 dialog(f.graph.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Graph Properties"));
    auto *list = dialog.findChild<QListWidget *>();
    QVERIFY(list);
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    QCOMPARE(titles, QStringList({"Axes", "Scales", "Grid", "Function Properties", "Quick Entry"}));
    // Row 4 is the last of the five pages, so the dialog opens on "Quick Entry".
    QCOMPARE(list->currentRow(), 4);
    // The dialog is never shown, so isVisible would be false for both buttons. isHidden singles
    // out the one that was hidden on purpose.
    QVERIFY(dialog.applyButton()->isHidden());
    QVERIFY(!dialog.setAsDefaultButton()->isHidden());
}

void TestZrGraphProperties5::setAsDefaultWritesEveryOption()
{
    ZrGraphFixture f({"y=x"});
    // These values are set in the graph and not through a page, which shows that the button writes
    // the whole option record.
    f.graph->options.integral.renderType = 5;
    f.graph->options.joinDomainJumps = false;
    f.graph->options.plane.xAxis.max = QStringLiteral("7");
    ZrGraphProperties5 dialog(f.graph.get());
    // Clears what building the dialog may have recorded, so the count below belongs to the click.
    ZrFakeInteraction::active().reset();
    // The shown page commits its look as the first slot's default.
    dialog.quickEntryPage->FunctionColor->setColor(QColor(1, 2, 3));
    dialog.setAsDefaultButton()->click();
    QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    // The result is still 0, whereas accepting would have made it 1: the button stores without
    // accepting.
    QCOMPARE(dialog.result(), 0);

    // A fresh record read from the settings shows what was really stored, independent of the
    // graph.
    ZrOptionGraph4 stored;
    stored.readSettings(ZrOptionGraph4::defaultsPrefix);
    QCOMPARE(stored.integral.renderType, 5);
    QVERIFY(!stored.joinDomainJumps);
    QCOMPARE(stored.plane.xAxis.max, QStringLiteral("7"));
    QCOMPARE(stored.functions[0].pen.pen.color(), QColor(1, 2, 3));
}

void TestZrGraphProperties5::acceptedEditIsOneStep()
{
    ZrGraphWindow w({"y=x^2-4"});
    editFromTheMenu(w, [](ZrGraphProperties5 *dialog) {
        typeAndLeave(dialog);
        dialog->accept();
        return dialog->result();
    });
    QCOMPARE(w.fake().dialogRequests, QStringList {"Graph Properties"});
    QCOMPARE(w.function(0).options.text, QStringLiteral("y=x+1"));
    QCOMPARE(w.graph->options.plane.xAxis.max, QStringLiteral("20"));
    // The text and the axis maximum were both changed, yet only one undo group exists.
    QCOMPARE(w.undo().currentGroup(), 1);
    // The graph recalculates: y = x+1 has its root at -1.
    w.paint();
    // The old function would give 1 - 4 = -3 here, so 0 proves that the new text was evaluated.
    QCOMPARE(w.function(0).valueAt(-1.0), 0.0);

    // A single undo must bring back both the text and the maximum, and a single redo must apply
    // both again.
    w.graph->undo();
    QCOMPARE(w.function(0).options.text, QStringLiteral("y=x^2-4"));
    QCOMPARE(w.graph->options.plane.xAxis.max, QStringLiteral("10"));
    w.graph->redo();
    QCOMPARE(w.function(0).options.text, QStringLiteral("y=x+1"));
    QCOMPARE(w.graph->options.plane.xAxis.max, QStringLiteral("20"));
}

void TestZrGraphProperties5::cancelPutsTheGraphBack()
{
    ZrGraphWindow w({"y=x^2-4"});
    // Taken before the dialog opens, to compare with the colour after the rejection.
    const QColor look = w.graph->options.functions[0].pen.pen.color();
    editFromTheMenu(w, [](ZrGraphProperties5 *dialog) {
        typeAndLeave(dialog);
        // The colour is set on the shown page because that is the page the default button commits.
        dialog->setCurrentPage(dialog->quickEntryPage);
        dialog->quickEntryPage->FunctionColor->setColor(QColor(1, 2, 3));
        dialog->setAsDefault();
        return int(QDialog::Rejected);
    });
    QCOMPARE(w.function(0).options.text, QStringLiteral("y=x^2-4"));
    QCOMPARE(w.graph->options.plane.xAxis.max, QStringLiteral("10"));
    QCOMPARE(w.graph->options.functions[0].pen.pen.color(), look);
    // A rejected dialog must not leave an undo step behind.
    QCOMPARE(w.undo().currentGroup(), 0);
    // What the press wrote stays written.
    ZrOptionGraph4 stored;
    stored.readSettings(ZrOptionGraph4::defaultsPrefix);
    QCOMPARE(stored.functions[0].pen.pen.color(), QColor(1, 2, 3));
    // The stored maximum is 20 while the graph itself is back at 10.
    QCOMPARE(stored.plane.xAxis.max, QStringLiteral("20"));
}

ZR_TEST_MAIN(TestZrGraphProperties5)
#include "tst_zrgraphproperties5.moc"
