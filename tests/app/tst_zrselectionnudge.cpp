#include "ZrFigureMaking.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrZoomCombo.h"

#include <QClipboard>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
/// How the figures are selected before the arrow keys.
enum Selecting { CtrlA, EditMenu, Click, AfterStart, AfterOpen, CtrlV, EditPaste };

/// The page's arrow step without modifiers, in page units.
constexpr int arrowStep = 25;

/// A point of the window's document widget where a click selects the
/// figure alone; found by clicking over its rectangle (edges included, where
/// an unfilled circle is), and the page left with nothing selected. The
/// clicks come from no window system, so the keyboard focus stays where it
/// was.
QPoint clickPointOf(ZrPageGestures &g, ZrFigure *figure)
{
    const QRect r = figure->boundingRect();
    QPoint found(-1, -1);
    for (int j = 0; j <= 8 && found.x() < 0; ++j) {
        for (int i = 0; i <= 8 && found.x() < 0; ++i) {
            const QPoint at = g.toWidget(
                ZrVector(r.left() + r.width() * i / 8.0, r.top() + r.height() * j / 8.0));
            g.click(at);
            if (g.page()->selectionCount() == 1 && g.page()->firstSelected() == figure)
                found = at;
        }
    }
    g.click(QPoint(980, 720));
    return found;
}
} // namespace

class TestZrSelectionNudge : public QObject
{
    Q_OBJECT

private slots:
    void arrowKeysMoveTheSelectionHoweverItWasMade_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("selecting");
        QTest::addColumn<int>("key");
        const QList<QPair<const char *, QList<int>>> kinds = {
            {"line", {ToolLine}},
            {"text box", {ToolText}},
            {"circle", {ToolCircleCentreRadius}},
            {"equation box", {ToolEquation}},
            {"graph", {ToolFunctionGraph}},
            {"line, circle and graph", {ToolLine, ToolCircleCentreRadius, ToolFunctionGraph}},
        };
        const QList<QPair<const char *, int>> ways = {{"Ctrl+A", CtrlA}, {"Edit menu", EditMenu},
            {"click", Click}, {"click after start", AfterStart}, {"click after Open", AfterOpen},
            {"Ctrl+V", CtrlV}, {"Edit > Paste", EditPaste}};
        const QList<QPair<const char *, int>> keys = {{"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
        for (const auto &kind : kinds)
            for (const auto &way : ways)
                for (const auto &key : keys)
                    QTest::addRow("%s, %s, %s", kind.first, way.first, key.first)
                        << kind.second << way.second << key.second;
    }

    void arrowKeysMoveTheSelectionHoweverItWasMade()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, selecting);
        QFETCH(int, key);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // An empty text or equation box copies no picture: an earlier row's
        // picture on the system clipboard would be pasted in its place.
        QGuiApplication::clipboard()->clear();
        for (int i = 0; i < 10; ++i)
            fake.dialogAnswers << [](QDialog *) { return int(QDialog::Accepted); };
        std::unique_ptr<ZrDraw5> window = start();
        window->resize(1000, 750);
        window->show();
        window->interviewWizard.hide();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ZrPageGestures g(*window);
        QList<ZrFigure *> made;
        for (int slot = 0; slot < codes.size(); ++slot) {
            const QPoint from(60 + 300 * slot, 80);
            const int code = codes[slot];
            if (code == ToolLine || code == ToolCircleCentreRadius || code == ToolFunctionGraph) {
                g.tool(code);
                g.drag(from, from + QPoint(180, 160));
                made << g.page()->figures.items.last();
            } else {
                made << makeFigure(g.page(), code, g.toPage(from), 2.0);
                QVERIFY(made.last());
            }
            g.tool(ToolSelect);
            g.click(QPoint(980, 720));
        }
        QCOMPARE(g.page()->figures.items.size(), codes.size());
        // A user looks at each figure first: a click on it, one beside it.
        // The keyboard focus is where the started window puts it, as after
        // opening a document.
        QList<QPoint> clickPoints;
        for (ZrFigure *figure : std::as_const(made)) {
            clickPoints << clickPointOf(g, figure);
            QVERIFY(clickPoints.last().x() >= 0);
        }
        QCOMPARE(g.page()->selectionCount(), 0);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A command comes after the user chose a zoom with the zoom picker,
        // which keeps the focus and would take Up and Down.
        if (selecting != Click && selecting != AfterStart)
            window->zoomCombo->setFocus(Qt::MouseFocusReason);
        if (selecting == CtrlA) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        } else if (selecting == EditMenu) {
            action(*window, QStringLiteral("Select All"))->trigger();
        } else if (selecting == Click) {
            // A click from the window system: the page takes the focus too.
            g.hover(clickPoints.first());
            QTest::mouseClick(window->collection, Qt::LeftButton, {}, clickPoints.first());
        } else if (selecting == AfterStart) {
            g.click(clickPoints.first());
        } else if (selecting == AfterOpen) {
            const QString path = folder.filePath(QStringLiteral("nudge.zrd"));
            fake.fileAnswers = {path, path};
            action(*window, QStringLiteral("Save"))->trigger();
            QVERIFY(QFile::exists(path));
            action(*window, QStringLiteral("Open..."))->trigger();
            QCOMPARE(window->currentFile, path);
            QCOMPARE(g.page()->figures.items.size(), codes.size());
            g.click(clickPoints.first());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            g.click(QPoint(980, 720));
            window->zoomCombo->setFocus(Qt::MouseFocusReason);
            if (selecting == CtrlV)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            else
                action(*window, QStringLiteral("Paste"))->trigger();
            QCOMPARE(g.page()->figures.items.size(), 2 * codes.size());
        }
        // Open reads new figures; Paste selects the copies.
        made = g.page()->figures.items;
        const QList<ZrFigure *> selected = g.page()->selection.items;
        const qsizetype expected
            = selecting == Click || selecting == AfterStart || selecting == AfterOpen
            ? 1
            : codes.size();
        QCOMPARE(selected.size(), expected);

        QList<QRect> before;
        for (ZrFigure *figure : std::as_const(made))
            before << figure->boundingRect();
        const QByteArray bytesBefore = pageBytes(g.page());
        const int groups = g.page()->undoList()->currentGroup();
        QPoint step;
        if (key == Qt::Key_Left)
            step = QPoint(-arrowStep, 0);
        else if (key == Qt::Key_Right)
            step = QPoint(arrowStep, 0);
        else if (key == Qt::Key_Up)
            step = QPoint(0, -arrowStep);
        else
            step = QPoint(0, arrowStep);
        // The keys go where the window sends them, as a user's do.
        for (int press = 1; press <= 2; ++press) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window.get(), Qt::Key(key));
            QCOMPARE(g.page()->undoList()->currentGroup(), groups + press);
            for (int i = 0; i < made.size(); ++i) {
                const QPoint moved = selected.contains(made[i]) ? step * press : QPoint();
                QCOMPARE(made[i]->boundingRect(), before[i].translated(moved));
            }
        }
        action(*window, QStringLiteral("Undo"))->trigger();
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), bytesBefore);
        window->collection->setModified(false);
    }

    void newDocumentGivesThePageTheKeys()
    {
        std::unique_ptr<ZrDraw5> window = start();
        window->show();
        window->interviewWizard.hide();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), window->collection);
        window->zoomCombo->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), window->zoomCombo);
        action(*window, QStringLiteral("New"))->trigger();
        QCOMPARE(QApplication::focusWidget(), window->collection);
    }
};

ZR_TEST_MAIN(TestZrSelectionNudge)
#include "tst_zrselectionnudge.moc"
