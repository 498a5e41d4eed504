#pragma once

#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigStat.h"
#include "ZrPropertiesPage.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSGraphOptionsDlg.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrSMainWidget.h"
#include "ZrSStatTable.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ZrProgramTest {
/// Types the text into a cell of the statistics table and commits it with
/// Return, as a user does.
inline void typeCell(ZrSDataTable *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->ensureItem(row, column));
    // The shown editor: the last cell's may wait for its deletion.
    QLineEdit *editor = nullptr;
    for (QLineEdit *shown : table->viewport()->findChildren<QLineEdit *>())
        if (shown->isVisible())
            editor = shown;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view closes the editor by a queued call, which asks for its
    // deletion: both run before the next cell's editor is looked for.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The window with a statistics graph on its page and its editor open.
struct StatWindow
{
    StatWindow() : window(start()), gestures(*window)
    {
        window->resize(1000, 700);
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        gestures.tool(ToolStatGraph);
        gestures.drag(QPoint(100, 100), QPoint(500, 400));
        figure = dynamic_cast<ZrFigStat *>(page(*window)->figures.items.first());
        gestures.tool(ToolSelect);
        gestures.click(QPoint(300, 250));
        QWidget *target = window->collection;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(300, 250),
                QPointF(target->mapToGlobal(QPoint(300, 250))), Qt::RightButton,
                type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        editor = figure->propertiesDialog();
        graph = editor->mainWidget()->rightHandPane()->graphPane()->statWidget();
        table = editor->mainWidget()->dataPane()->table();
        bar = editor->mainWidget()->rightHandPane()->graphPane()->toolbar();
        // Keys reach the table's shortcuts in the active editor only.
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor))
            qFatal("editor not active");
        // The editor paints (and so lays out) its graph once the window
        // system shows it, as for the user.
        if (!QTest::qWaitForWindowExposed(editor))
            qFatal("editor not exposed");
    }
    ~StatWindow() { window->collection->setModified(false); }
    ZrStatData3 &document() { return figure->document(); }
    void undo() { action(*window, QStringLiteral("Undo"))->trigger(); }
    void redo() { action(*window, QStringLiteral("Redo"))->trigger(); }

    void type(int row, int column, const QString &text) { typeCell(table, row, column, text); }
    void typeColumn(int column, const QStringList &texts)
    {
        for (int row = 0; row < texts.size(); ++row)
            type(row, column, texts[row]);
    }
    /// Data set number (1-based) takes the columns on its page.
    void chooseColumns(int number, const QList<int> &columns)
    {
        ZrFakeInteraction::active().dialogAnswers << [number, columns](QDialog *dialog) {
            QWidget *set = static_cast<ZrSGraphOptionsDlg *>(dialog)->dataSetPage(number - 1);
            for (int i = 0; i < columns.size(); ++i) {
                auto *box = set->findChild<QComboBox *>(QStringLiteral("column%1").arg(i + 1));
                if (box && box->isEnabled())
                    box->setCurrentIndex(box->findData(columns[i]));
            }
            dialog->accept();
            return dialog->result();
        };
        QTest::mouseClick(bar->dataSetButton(number), Qt::LeftButton);
    }
    /// Chooses the graph type with the type button; false when it has none.
    bool chooseType(int graphType)
    {
        bool offered = false;
        ZrFakeInteraction::active().dialogAnswers << [graphType, &offered](QDialog *dialog) {
            auto *select = dynamic_cast<ZrSGraphSelectDlg *>(dialog);
            if (!select || !select->typeButton(graphType)
                || !select->typeButton(graphType)->isEnabled())
                return int(QDialog::Rejected);
            offered = true;
            select->typeButton(graphType)->click();
            dialog->accept();
            return dialog->result();
        };
        QTest::mouseClick(
            bar->findChild<QPushButton *>(QStringLiteral("graphType")), Qt::LeftButton);
        return offered;
    }
    QImage shown() { return graph->grab().toImage(); }
    /// Fits the model to data set 1 of a scatter graph of columns A and B,
    /// after a linear fit whose numbers may not stay, and returns the
    /// statistics table's n and the rows below its equation, count in all.
    QStringList fittedRows(const QString &model, int count)
    {
        for (const QString &chosen : {QStringLiteral("linear"), model}) {
            ZrFakeInteraction::active().dialogAnswers << [chosen](QDialog *dialog) {
                auto *options = static_cast<ZrSGraphOptionsDlg *>(dialog);
                options->setCurrentPage(options->graphTypePage());
                options->shownPage()->findChild<QRadioButton *>(chosen)->click();
                dialog->accept();
                return dialog->result();
            };
            QTest::mouseClick(bar->dataSetButton(1), Qt::LeftButton);
        }
        ZrSStatTable *statTable = editor->mainWidget()->rightHandPane()->statTable();
        const qsizetype n = statTable->rowLabels().indexOf(QStringLiteral("n"));
        if (n < 0)
            return {};
        QStringList values = {statTable->item(int(n), 0)->text()};
        for (int row = int(n) + 2; row < int(n) + 1 + count; ++row)
            values << statTable->item(row, 0)->text();
        return values;
    }

    std::unique_ptr<ZrDraw5> window;
    ZrPageGestures gestures;
    ZrFigStat *figure = nullptr;
    ZrStatProperties *editor = nullptr;
    ZrStatWidget *graph = nullptr;
    ZrSDataTable *table = nullptr;
    ZrSGraphControlToolbar *bar = nullptr;
};
} // namespace ZrProgramTest
