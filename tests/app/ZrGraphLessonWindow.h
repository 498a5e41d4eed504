/*
 * Sets up a real drawing window with one function graph on its page, for tests that edit and probe
 * it. GraphWindow draws the graph with mouse gestures, selects it, fetches the editor's bar and
 * types the functions through a queued dialog answer. Tests then aim at graph values with at,
 * which converts a value to a widget pixel.
 */
#pragma once

#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphEditorToolbar.h"
#include "ZrGraphProperties5.h"
#include "ZrUndoList.h"

#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace ZrProgramTest {
/// The widget pixel of a value of the graph.
inline QPoint pixelOf(ZrPageGestures &g, ZrFigGraph *figure, ZrVector value)
{
    // The plane answers in the graph's own pixels; figureScale makes page units of them, which
    // toWidget turns into widget pixels.
    const ZrVector pixel = figure->graph().plane.valueToPixel(value);
    return g.toWidget(ZrVector(pixel.x * figure->figureScale(), pixel.y * figure->figureScale()));
}

inline ZrGraphEditorToolbar *graphBar(ZrDraw5 &window)
{
    return qobject_cast<ZrGraphEditorToolbar *>(window.drawCollection()->graphToolbar());
}

/// The window with a graph on its page, selected, the editor's bar shown
/// and the functions typed into the editor's function entry.
struct GraphWindow
{
    explicit GraphWindow(const QStringList &texts
        = {QStringLiteral("y=x^2"), QStringLiteral("y=2x+1"), QStringLiteral("y>x-3")})
        : window(start()), g(*window)
    {
        window->resize(1100, 800);
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        window->interviewWizard.hide();
        g.tool(ToolFunctionGraph);
        g.drag(QPoint(100, 100), QPoint(700, 600));
        figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.first());
        // The graph was dragged out from (100, 100) to (700, 600), so the click at (400, 350) hits
        // its centre.
        g.tool(ToolSelect);
        g.click(QPoint(400, 350));
        window->collection->repaint();
        bar = graphBar(*window);
        type(texts);
    }
    ~GraphWindow()
    {
        // A test may have moved or reset the window away, hence the check.
        if (window)
            window->collection->setModified(false);
    }
    /// Replaces the functions by the texts, typed into the editor's entry
    /// one a line.
    void type(const QStringList &texts)
    {
        // Queued before the click below, which opens the dialog. The texts are captured by value
        // because the queue holds its own copy of the answer.
        ZrFakeInteraction::active().dialogAnswers << [texts](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            QTextEdit *entry = properties->quickEntryPage->functionEntry;
            // With everything selected, the first key typed replaces the old functions; an empty
            // list types nothing and leaves them.
            entry->selectAll();
            for (int i = 0; i < texts.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(entry, Qt::Key_Return);
                QTest::keyClicks(entry, texts[i]);
            }
            properties->accept();
            return properties->result();
        };
        bar->editFunctions->click();
    }
    ZrGraphWidget &graph() { return figure->graph(); }
    QPoint at(double x, double y) { return pixelOf(g, figure, ZrVector(x, y)); }
    int groups() { return page(*window)->undoList()->currentGroup(); }
    void use(QToolButton *tool) { QTest::mouseClick(tool, Qt::LeftButton); }
    void undo() { action(*window, QStringLiteral("Undo"))->trigger(); }
    void redo() { action(*window, QStringLiteral("Redo"))->trigger(); }

    // Must stay declared before g, which is built from *window: members are initialised in
    // declaration order.
    std::unique_ptr<ZrDraw5> window;
    ZrPageGestures g;
    ZrFigGraph *figure = nullptr;
    ZrGraphEditorToolbar *bar = nullptr;
};
} // namespace ZrProgramTest
