#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigStat.h"
#include "ZrPlaneRegions.h"
#include "ZrPropertiesPage.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSGraphOptionsDlg.h"
#include "ZrSMainWidget.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace ZrProgramTest;

namespace {
/// The window with a statistics graph of column A (a histogram) on its
/// page and the graph's editor open.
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
    }
    ~StatWindow() { window->collection->setModified(false); }
    ZrStatData3 &document() { return figure->document(); }
    void undo() { action(*window, QStringLiteral("Undo"))->trigger(); }
    void redo() { action(*window, QStringLiteral("Redo"))->trigger(); }

    std::unique_ptr<ZrDraw5> window;
    ZrPageGestures gestures;
    ZrFigStat *figure = nullptr;
    ZrStatProperties *editor = nullptr;
    ZrStatWidget *graph = nullptr;
};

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
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrProgram::finish(); }

    void aDoubleClickOnTheScaleOpensScales()
    {
        StatWindow w;
        QVERIFY(w.editor && w.editor->isVisible());
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrStatData3 &document = w.document();
        ZrSDataTable *table = w.editor->mainWidget()->dataPane()->table();
        for (int row = 0; row < 3; ++row) {
            table->setCurrentCell(row, 0);
            table->editItem(table->ensureItem(row, 0));
            auto *cell = table->findChild<QLineEdit *>();
            QVERIFY(cell);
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
            column->setCurrentIndex(column->findData(0));
            dialog->accept();
            return dialog->result();
        };
        QTest::mouseClick(
            w.editor->mainWidget()->rightHandPane()->graphPane()->toolbar()->dataSetButton(1),
            Qt::LeftButton);
        QVERIFY(w.document().options.dataSets[0].isComplete());
        fake.dialogRequests.clear();
        QVERIFY(QTest::qWaitForWindowExposed(w.editor));
        w.graph->repaint();
        const QRect scale = w.graph->regions.parts[ZrPlaneRegions::PartHorizontalScale];
        QVERIFY(!scale.isNull());
        QString shown;
        const bool broken = document.options.plane.xAxis.allowBreakScale;
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            shown = shownRow(dialog);
            dialog->findChild<QCheckBox *>(QStringLiteral("allowBroken"))->click();
            dialog->accept();
            return dialog->result();
        };
        const double zoom = w.graph->zoom();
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
        const auto setSize = [](int value, int answer) {
            return [value, answer](QDialog *dialog) {
                auto *options = static_cast<ZrSGraphOptionsDlg *>(dialog);
                auto *slider
                    = options->dataSetPage(0)->findChild<QSlider *>(QStringLiteral("pointSize"));
                slider->setValue(value);
                // The program's pictures show the data set's graph type.
                auto *type = options->dataSetPage(0)->findChild<QPushButton *>(
                    QStringLiteral("graphType"));
                if (type->icon().pixmap(48, 48).isNull())
                    qFatal("no graph type picture");
                options->findChild<QListWidget *>(QStringLiteral("tree"))->setCurrentRow(0);
                return answer;
            };
        };
        QPushButton *button
            = w.editor->mainWidget()->rightHandPane()->graphPane()->toolbar()->dataSetButton(1);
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
};

ZR_TEST_MAIN(TestZrStatGraphOptions)
#include "tst_zrstatgraphoptions.moc"
