/*
 * Drives the statistics data pane, its toolbar and the formula entry dialog as real widgets.
 * Toolbar presses are checked first as bare signals, then through the pane, where a press has to
 * reach the table and change the cell state in the host's document. The dialog's preview is
 * checked by painting it and a reference equation into two recording devices and comparing what
 * was drawn. Stored settings are cleared before each test function and data row.
 */
#include "ZrEOptions.h"
#include "ZrEnterFormulaDlg.h"
#include "ZrEquationEngine.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrSDataGenToolbar.h"
#include "ZrSDataPane.h"
#include "ZrTestApp.h"
#include "ZrTestStatHost.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>

class TestZrSDataPane : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void toolbarSignalsFireOnPress_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *name : {"generatePDF", "generateBivariate", "generateTimeSeries",
                 "generateDiceRolls", "highlight", "mask", "reuseFormula"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void toolbarSignalsFireOnPress()
    {
        QFETCH(QString, button);
        ZrSDataGenToolbar toolbar;
        QCOMPARE(toolbar.objectName(), QStringLiteral("ZrSDataGenToolbar"));
        QPushButton *pressed = toolbar.button(button);
        QVERIFY(pressed);
        QVERIFY(pressed->text().isEmpty());
        // The leading 2 is the code that Qt's SIGNAL() macro puts before a signature, so a name
        // built at run time can be spied on: the mask row gives "2mask()".
        const QByteArray signal = "2" + button.toLatin1() + "()";
        QSignalSpy spy(&toolbar, signal.constData());
        QTest::mousePress(pressed, Qt::LeftButton);
        // The signal belongs to the press, and the release must not add a second one.
        QCOMPARE(spy.count(), 1);
        QTest::mouseRelease(pressed, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void paneConnectsToolbarToTable()
    {
        ZrTestStatHost host;
        ZrSDataPane pane;
        host.table = pane.table();
        pane.setStatWidget(&host);
        QCOMPARE(pane.table()->statWidget(), static_cast<ZrSDataTableHost *>(&host));
        pane.table()->setCurrentCell(0, 0);
        pane.table()->ensureItem(0, 0)->setText(QStringLiteral("4"));
        // Starts the selection afresh, so that the toolbar commands act on A1 alone.
        pane.table()->clearSelection();
        pane.table()->selectRange(0, 0, 0, 0, 0, true);
        QTest::mousePress(pane.toolbar()->button(QStringLiteral("highlight")), Qt::LeftButton);
        QCOMPARE(host.document.columns[0].cell(0).state(), int(StatStateHighlighted));
        QTest::mousePress(pane.toolbar()->button(QStringLiteral("mask")), Qt::LeftButton);
        QCOMPARE(host.document.columns[0].cell(0).state(), int(StatStateMasked));
        auto *table = pane.table();
        // The edits above may have left the table dirty; clearing the flag first proves that
        // update() sets it.
        table->setDirty(false);
        pane.update();
        QVERIFY(table->isDirty());
        QVERIFY(!table->formulasAreStale());
    }

    void formulaPreviewIsCentred_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("formula") << "2*A";
        QTest::newRow("empty") << "";
    }
    void formulaPreviewIsCentred()
    {
        QFETCH(QString, formula);
        ZrEnterFormulaDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("ZrEnterFormulaDlg"));
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("forumlaColumn")));
        dialog.resize(321, 160);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.columnLabel()->setText(QStringLiteral("B ="));
        dialog.formula()->setText(formula);

        ZrRecordingPaintDevice device(dialog.size());
        {
            QPainter painter(&device);
            dialog.paintPreview(&painter);
        }
        ZrRecordingPaintDevice expected(dialog.size());
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            const ZrEOptions options(5);
            ZrEquationEngine engine;
            // Label and formula are expected as one text, "B =2*A" in the first row, centred on
            // the equation widget.
            engine.setText(QStringLiteral("B =") + formula, options);
            engine.hAnchor = AnchorHCentre;
            engine.vAnchor = AnchorVCentre;
            const QPoint centre = dialog.equationWidget()->geometry().center();
            engine.paint(&painter, centre.x(), centre.y(), options);
        }
        // Two blank recordings would match each other, so something must have been drawn.
        QVERIFY(!device.records().isEmpty());
        QCOMPARE(device.textDrawn(), expected.textDrawn());
        QCOMPARE(device.records().size(), expected.records().size());
        for (int i = 0; i < device.records().size(); ++i)
            QCOMPARE(device.records().at(i).position, expected.records().at(i).position);
        QVERIFY(device.textDrawn().contains(QLatin1Char('B')));
        // The digit 2 can come from the formula alone, not from the label.
        QCOMPARE(device.textDrawn().contains(QLatin1Char('2')), !formula.isEmpty());
    }
};

ZR_TEST_MAIN(TestZrSDataPane)
#include "tst_zrsdatapane.moc"
