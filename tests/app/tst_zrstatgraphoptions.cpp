/*
 * Drives the statistics graph's options through the running program: values are typed into the
 * editor's table, toolbar buttons or the graph are clicked, and the checks read the graph's
 * document. No dialog waits for a user. Each test queues a handler in the shared fake's
 * dialogAnswers before the click that opens the dialog, and the handler edits the dialog's widgets
 * and returns its result. Undo and redo go through the main window, so each accepted dialog must
 * form one step there. The last test also saves the page, ends the program and compares a second
 * run with the first.
 */
#include "ZrStatTestWindow.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigStat.h"
#include "ZrOptionDataSet.h"
#include "ZrPlaneRegions.h"
#include "ZrPropertiesPage.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSGraphOptionsDlg.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrSMainWidget.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
// Gives an empty string when the list has no current row. The dialog must hold a list named
// "tree", as the lookup is used without a check.
QString shownRow(QDialog *dialog)
{
    QListWidgetItem *row = dialog->findChild<QListWidget *>(QStringLiteral("tree"))->currentItem();
    return row ? row->text() : QString();
}
} // namespace

/// The graph options dialog in the program: opened from the statistics
/// editor of a graph on the page, its accepted runs undone with the page.
class TestZrStatGraphOptions : public QObject
{
    Q_OBJECT

private slots:
    // The fake is shared by all tests, so it is reset here along with the settings, before a test
    // queues its own answers.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    // Qt Test runs this after a failed test too, so the program is finished before the next one
    // starts.
    void cleanup() { ZrProgram::finish(); }

    // Takes the path from typed data to a plotted data set first, as the test needs a horizontal
    // scale on the graph to double-click.
    void aDoubleClickOnTheScaleOpensScales()
    {
        StatWindow w;
        QVERIFY(w.editor && w.editor->isVisible());
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrStatData3 &document = w.document();
        ZrSDataTable *table = w.editor->mainWidget()->dataPane()->table();
        for (int row = 0; row < 3; ++row) {
            table->setCurrentCell(row, 0);
            // Editing needs an item in the cell, so ensureItem comes first; the line edit found
            // next is the editor this opens.
            table->editItem(table->ensureItem(row, 0));
            auto *cell = table->findChild<QLineEdit *>();
            QVERIFY(cell);
            // Rows 0, 1 and 2 get 2, 3 and 4, which is why cell 2 is compared with 4.0 below.
            QTest::keyClicks(cell, QString::number(row + 2));
            QTest::keyClick(cell, Qt::Key_Return);
            // The closed editor goes at the next deferred delete.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(document.columns[0].cell(2).value, 4.0);
        // Data set 1 takes column A on its page.
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *column
                = static_cast<ZrSGraphOptionsDlg *>(dialog)->dataSetPage(0)->findChild<QComboBox *>(
                    QStringLiteral("column1"));
            // The entry is found by its data, column index 0, and not by its position in the box.
            column->setCurrentIndex(column->findData(0));
            dialog->accept();
            return dialog->result();
        };
        // Toolbar buttons count data sets from 1, while dataSetPage and dataSets count from 0:
        // button 1 belongs to index 0.
        QTest::mouseClick(
            w.editor->mainWidget()->rightHandPane()->graphPane()->toolbar()->dataSetButton(1),
            Qt::LeftButton);
        QVERIFY(w.document().options.dataSets[0].isComplete());
        // Forgets the data set dialog's request, so that the list compared below holds just what
        // the double-click opened.
        fake.dialogRequests.clear();
        QVERIFY(QTest::qWaitForWindowExposed(w.editor));
        w.graph->repaint();
        // Read after the repaint above, so it belongs to the graph as now plotted; a null
        // rectangle would leave nothing to click.
        const QRect scale = w.graph->regions.parts[ZrPlaneRegions::PartHorizontalScale];
        QVERIFY(!scale.isNull());
        QString shown;
        // The starting value is remembered and the box toggled, so the test holds whichever way
        // the option is set at first.
        const bool broken = document.options.plane.xAxis.allowBreakScale;
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            shown = shownRow(dialog);
            dialog->findChild<QCheckBox *>(QStringLiteral("allowBroken"))->click();
            dialog->accept();
            return dialog->result();
        };
        const double zoom = w.graph->zoom();
        // Region rectangles are in unzoomed units and mouse positions in widget pixels: a centre
        // at x 200 with zoom 1.5 is clicked at 300.
        QTest::mouseDClick(w.graph, Qt::LeftButton, Qt::NoModifier,
            QPoint(int(scale.center().x() * zoom), int(scale.center().y() * zoom)));
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Graph Properties")});
        QCOMPARE(shown, QStringLiteral("Scales"));
        QCOMPARE(document.options.plane.xAxis.allowBreakScale, !broken);
        // One step of the page's undo, the data typed before untouched.
        w.undo();
        QCOMPARE(document.options.plane.xAxis.allowBreakScale, broken);
        QCOMPARE(document.columns[0].cell(2).value, 4.0);
        w.redo();
        QCOMPARE(document.options.plane.xAxis.allowBreakScale, !broken);
    }

    /// A data set button opens its page; the accepted edit is one step of
    /// the window's undo, a cancelled one leaves the graph as it was.
    void aDataSetEditIsUndoneWithThePage()
    {
        StatWindow w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrStatData3 &document = w.document();
        const int size = document.options.dataSets[0].pointSize;
        // Builds a handler that sets the point size and gives back the wanted answer. Value and
        // answer are captured by copy, because the handler runs after this call has returned.
        const auto setSize = [](int value, int answer) {
            return [value, answer](QDialog *dialog) {
                auto *options = static_cast<ZrSGraphOptionsDlg *>(dialog);
                auto *slider
                    = options->dataSetPage(0)->findChild<QSlider *>(QStringLiteral("pointSize"));
                slider->setValue(value);
                // The program's pictures show the data set's graph type.
                auto *type = options->dataSetPage(0)->findChild<QPushButton *>(
                    QStringLiteral("graphType"));
                // The handler must return an int, so QVERIFY with its plain return cannot be used
                // here; qFatal ends the run instead.
                if (type->icon().pixmap(48, 48).isNull())
                    qFatal("no graph type picture");
                // Goes to the first row before answering, so the new size has to outlast a change
                // of row.
                options->findChild<QListWidget *>(QStringLiteral("tree"))->setCurrentRow(0);
                return answer;
            };
        };
        QPushButton *button
            = w.editor->mainWidget()->rightHandPane()->graphPane()->toolbar()->dataSetButton(1);
        // The cancelled run uses 17 and the accepted one 18, so a size kept from the wrong run
        // would show. The single undo below must then reach the original size, not 17.
        fake.dialogAnswers << setSize(17, QDialog::Rejected);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(document.options.dataSets[0].pointSize, size);
        fake.dialogAnswers << setSize(18, QDialog::Accepted);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(document.options.dataSets[0].pointSize, 18);
        QCOMPARE(fake.dialogRequests.size(), 2);
        w.undo();
        QCOMPARE(document.options.dataSets[0].pointSize, size);
        w.redo();
        QCOMPARE(document.options.dataSets[0].pointSize, 18);
    }
    /// A lesson's statistics graph: values typed into the table, the data
    /// set's columns chosen on its page, the graph type changed with the
    /// type button (box plot, pie, column, scatter with its fitted line), a
    /// column dragged, undone and redone; the graph saved and reopened in a
    /// fresh program paints the same pixels and holds the same page.
    void aStatisticsLessonSavesAndReopens()
    {
        // Folder, picture and bytes are declared outside the block, as they must outlive the first
        // window to be compared with the second.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stats.zrd"));
        QImage shown;
        QByteArray drawnBytes;
        {
            StatWindow w;
            QVERIFY(w.editor && w.editor->isVisible());
            ZrFakeInteraction &fake = ZrFakeInteraction::active();
            ZrStatData3 &document = w.document();
            ZrSDataTable *table = w.editor->mainWidget()->dataPane()->table();
            const int values[] = {3, 5, 2, 7, 4, 6};
            for (int row = 0; row < 6; ++row) {
                // Column 0 gets the listed values and column 1 the odd numbers 1 to 11; row 5
                // gives 5 * 2 + 1 = 11, checked below.
                typeCell(table, row, 0, QString::number(values[row]));
                typeCell(table, row, 1, QString::number(row * 2 + 1));
            }
            QCOMPARE(document.columns[1].cell(5).value, 11.0);
            ZrSGraphControlToolbar *bar
                = w.editor->mainWidget()->rightHandPane()->graphPane()->toolbar();
            // Sets the columns of data set 1 by index; -1 leaves that box as it is. So (0, -1)
            // chooses just the first column and (-1, 1) later adds the second.
            const auto columns = [&](int first, int second) {
                fake.dialogAnswers << [first, second](QDialog *dialog) {
                    QWidget *set = static_cast<ZrSGraphOptionsDlg *>(dialog)->dataSetPage(0);
                    for (const auto &[name, column] :
                        {std::pair {"column1", first}, std::pair {"column2", second}}) {
                        auto *box = set->findChild<QComboBox *>(QLatin1String(name));
                        if (column >= 0)
                            box->setCurrentIndex(box->findData(column));
                    }
                    dialog->accept();
                    return dialog->result();
                };
                QTest::mouseClick(bar->dataSetButton(1), Qt::LeftButton);
            };
            columns(0, -1);
            QVERIFY(document.options.dataSets[0].isComplete());
            auto *typeButton = bar->findChild<QPushButton *>(QStringLiteral("graphType"));
            QVERIFY(typeButton);
            // Changes the type through the type button and demands a different picture afterwards,
            // so it must be called with a type other than the present one. A failed check returns
            // from this lambda alone; the test goes on, already marked as failed.
            const auto choose = [&](int graphType) {
                fake.dialogAnswers << [graphType](QDialog *dialog) {
                    auto *select = dynamic_cast<ZrSGraphSelectDlg *>(dialog);
                    // With another dialog, or no button for the type, the run is rejected and the
                    // type comparison below fails.
                    if (!select || !select->typeButton(graphType))
                        return int(QDialog::Rejected);
                    select->typeButton(graphType)->click();
                    dialog->accept();
                    return dialog->result();
                };
                const QImage before = w.graph->grab().toImage();
                QTest::mouseClick(typeButton, Qt::LeftButton);
                QCOMPARE(document.options.dataSets[0].graphType, graphType);
                QVERIFY(w.graph->grab().toImage() != before);
            };
            for (const int graphType : {int(StatGraphBoxWhisker), int(StatGraphPie)})
                choose(graphType);
            // Takes back the pie alone and leaves the box plot, which shows that each choice is
            // its own step.
            w.undo();
            QCOMPARE(document.options.dataSets[0].graphType, int(StatGraphBoxWhisker));
            w.redo();
            choose(StatGraphColumn);

            // The first column dragged up from its top edge.
            w.graph->grab();
            QVERIFY(!w.graph->regions.regions.empty());
            // Copied, not referenced, because the drag repaints the graph while the row and
            // rectangle are still needed.
            const ZrSRegionRec column = w.graph->regions.regions.front();
            const double zoom = w.graph->zoom();
            // Two pixels below the top edge, so that the press lands inside the column.
            const QPoint top(
                int(column.rect.center().x() * zoom), int(column.rect.top() * zoom) + 2);
            const double value = document.columns[0].cell(column.row).value;
            QTest::mousePress(w.graph, Qt::LeftButton, Qt::NoModifier, top);
            // Moves up in steps of 10 pixels to 40, where the button is released. Each event names
            // the left button as held and none as its cause, as Qt reports a drag.
            for (int i = 1; i <= 4; ++i) {
                const QPointF at(top + QPoint(0, -10 * i));
                QMouseEvent move(QEvent::MouseMove, at, w.graph->mapToGlobal(at), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(w.graph, &move);
            }
            QTest::mouseRelease(w.graph, Qt::LeftButton, Qt::NoModifier, top + QPoint(0, -40));
            const double dragged = document.columns[0].cell(column.row).value;
            // Only the direction is checked, as the amount depends on the graph's scale.
            QVERIFY(dragged > value);
            // One undo must take back the whole drag, not its last move, and the table's text must
            // follow the data.
            w.undo();
            QCOMPARE(document.columns[0].cell(column.row).value, value);
            QCOMPARE(table->item(column.row, 0)->text(), QString::number(value));
            w.redo();
            QCOMPARE(document.columns[0].cell(column.row).value, dragged);

            columns(-1, 1);
            choose(StatGraphScatter);
            QCOMPARE(document.options.dataSets[0].column2, 1);
            // Editor and selection are put away before the picture is taken, since the reopened
            // page is compared with nothing selected.
            QTest::keyClick(w.editor, Qt::Key_Escape);
            page(*w.window)->clearSelection();
            shown = w.window->collection->grab().toImage();
            fake.fileAnswers << path;
            action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
            drawnBytes = pageBytes(page(*w.window));
        }
        // The block has ended, so the first window is gone before the program is finished and
        // started anew on the saved file.
        ZrProgram::finish();
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // value(0) gives null for an empty page, so a graph that was not read fails the next check
        // instead of crashing.
        auto *figure = dynamic_cast<ZrFigStat *>(page(*window)->figures.items.value(0));
        QVERIFY(figure);
        QCOMPARE(figure->document().options.dataSets[0].graphType, int(StatGraphScatter));
        QCOMPARE(pageBytes(page(*window)), drawnBytes);
        // Image equality includes the size, so this also relies on the window size set above.
        QCOMPARE(window->collection->grab().toImage(), shown);
        // Cleared so that closing the window has no changes to ask about.
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrStatGraphOptions)
#include "tst_zrstatgraphoptions.moc"
