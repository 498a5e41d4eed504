#include "ZrStatEditorFixture.h"

#include "ZrFakeInteraction.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSMainWidget.h"
#include "ZrSStatTable.h"
#include "ZrSUiManager.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
/// A statistics widget with its own document of a histogram and its own
/// undo list.
std::unique_ptr<ZrStatWidget> histogramWidget()
{
    auto widget = std::make_unique<ZrStatWidget>(true, true);
    fillHistogram(*widget->statData());
    return widget;
}

QList<QWidget *> layoutWidgets(QLayout *layout)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *w = layout->itemAt(i)->widget())
            widgets << w;
    return widgets;
}

/// Writes the cell's item text without the table committing it.
void setItemSilently(ZrSDataTable *table, int row, int column, const QString &text)
{
    table->blockSignals(true);
    table->item(row, column)->setText(text);
    table->blockSignals(false);
}
} // namespace

/// A window that announces undo and redo as the main window does.
class UndoAnnouncer : public QWidget
{
    Q_OBJECT

signals:
    void undoRedoCalled();
};

/// The statistics editor's panes: what each attach lays out, shows and
/// connects, and how a change in one part reaches the others.
class TestZrSMainWidget : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrFakeInteraction::active().reset(); }

    void attachScript()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrSMainWidget editor;
        editor.resize(800, 500);
        editor.show();
        ZrSGraphPane *pane = editor.rightHandPane()->graphPane();
        ZrSGraphControlToolbar *toolbar = pane->toolbar();
        ZrSDataTable *table = editor.dataPane()->table();
        QCOMPARE(editor.dataPane()->minimumWidth(), 20);
        QVERIFY(!toolbar->parent());
        QVERIFY(layoutWidgets(pane->layout()).isEmpty());

        auto a = histogramWidget();
        auto b = histogramWidget();
        QSignalSpy aUpdates(a.get(), &ZrGraphicBase::needUpdate);
        QSignalSpy bUpdates(b.get(), &ZrGraphicBase::needUpdate);

        // A twice: one of each connection.
        editor.setStatWidget(a.get(), false);
        editor.setStatWidget(a.get(), false);
        QCOMPARE(layoutWidgets(pane->layout()), (QList<QWidget *> {toolbar, a.get()}));
        QCOMPARE(toolbar->parent(), pane);
        QVERIFY(a->isVisible() && editor.dataPane()->isVisible());
        QCOMPARE(toolbar->statData(), a->statData());
        aUpdates.clear();
        emit toolbar->notify();
        QCOMPARE(aUpdates.count(), 1);
        aUpdates.clear();
        // The right-hand pane's update and the widget's own connection.
        emit table->notify();
        QCOMPARE(aUpdates.count(), 2);
        emit a->uiManager()->editTitle(0);
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Edit Title")});

        // B: A is hidden and leaves the layout, both managers stay wired.
        editor.setStatWidget(b.get(), false);
        QCOMPARE(layoutWidgets(pane->layout()), (QList<QWidget *> {toolbar, b.get()}));
        QVERIFY(!a->isVisible() && b->isVisible());
        QCOMPARE(toolbar->statData(), b->statData());
        fake.dialogRequests.clear();
        emit a->uiManager()->editTitle(8);
        emit b->uiManager()->editTitle(9);
        QCOMPARE(fake.dialogRequests,
            (QStringList {QStringLiteral("x Axis Mid"), QStringLiteral("x Axis End")}));

        // Null: both panes hidden, B and the toolbar stay in the layout.
        editor.setStatWidget(nullptr, false);
        QVERIFY(!editor.dataPane()->isVisible() && !editor.rightHandPane()->isVisible());
        QVERIFY(!pane->statWidget());
        QVERIFY(!toolbar->statData());
        QCOMPARE(layoutWidgets(pane->layout()), (QList<QWidget *> {toolbar, b.get()}));

        // A again: laid out as before, the pane's connection still single.
        editor.setStatWidget(a.get(), false);
        QCOMPARE(layoutWidgets(pane->layout()), (QList<QWidget *> {toolbar, a.get()}));
        QVERIFY(editor.rightHandPane()->isVisible() && a->isVisible());
        aUpdates.clear();
        emit toolbar->notify();
        QCOMPARE(aUpdates.count(), 1);
        QCOMPARE(pane->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(pane->layout()->spacing(), 2);
        QCOMPARE(toolbar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        editor.setStatWidget(nullptr, false);
    }

    void aToolbarChangeReachesTheDataTable()
    {
        ZrSMainWidget editor;
        auto widget = histogramWidget();
        editor.setStatWidget(widget.get(), false);
        // The statistics table rebuilds: one column for data set 1.
        emit editor.rightHandPane()->graphPane()->toolbar()->notify();
        QCOMPARE(editor.rightHandPane()->statTable()->columnCount(), 1);
        QCOMPARE(editor.rightHandPane()->statTable()->item(2, 0)->text(), QStringLiteral("1.9"));
        editor.setStatWidget(nullptr, false);
    }

    void undoRedoOfTheParentRebuildsTheGrid()
    {
        // The widget goes first: the panes hold it as their child.
        UndoAnnouncer window;
        ZrStatProperties dialog;
        auto *editor = new ZrSMainWidget(&window);
        auto widget = histogramWidget();
        editor->setStatWidget(widget.get(), false);
        editor->setStatWidget(widget.get(), false);
        ZrSDataTable *table = editor->dataPane()->table();
        setItemSilently(table, 0, 0, QStringLiteral("9"));
        emit window.undoRedoCalled();
        QCOMPARE(widget->statData()->columns[0].cell(0).value, 9.0);
        editor->setStatWidget(nullptr, false);

        // The properties dialog has no such signal: nothing is connected.
        dialog.setStatWidget(widget.get());
        ZrSDataTable *dialogTable = dialog.mainWidget()->dataPane()->table();
        QCOMPARE(dialog.mainWidget()->parent(), &dialog);
        setItemSilently(dialogTable, 1, 0, QStringLiteral("8"));
        QVERIFY(QMetaObject::invokeMethod(&dialog, "accept"));
        QCOMPARE(widget->statData()->columns[0].cell(1).value, 2.0);
        dialog.setStatWidget(nullptr);
    }
};

ZR_TEST_MAIN(TestZrSMainWidget)
#include "tst_zrsmainwidget.moc"
