/*
 * Checks the test fixtures themselves: scripted dialogs, isolated settings, a scoped locale and a
 * recording paint device. Calls made through ZrInteraction reach the active ZrFakeInteraction,
 * which hands out the next queued answer, falls back to a default once the queue is empty, and
 * logs the request for the test to read. That fake is shared, so init() resets it before each
 * test.
 */
#include "ZrFakeInteraction.h"
#include "ZrInteraction.h"
#include "ZrLocaleScope.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>

/// The dialog seam and the shared test fixtures that every later test uses.
class TestZrInteraction : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrFakeInteraction::active().reset(); }

    void seamAnswersFromQueueThenDefault()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.answers << QMessageBox::No;
        QCOMPARE(ZrInteraction::question(nullptr, "T", "Delete?"), QMessageBox::No);
        // The first question used up the single queued No, so the default button Yes decides here.
        QCOMPARE(ZrInteraction::question(
                     nullptr, "T", "Again?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
            QMessageBox::Yes);
        QCOMPARE(ZrInteraction::warning(nullptr, "T", "W"), QMessageBox::Ok);
        QCOMPARE(fake.messages.size(), 3);
        QCOMPARE(fake.messages.at(0).text, QString("Delete?"));
        QCOMPARE(fake.messages.at(2).icon, QMessageBox::Warning);
        ZrInteraction::instance().beep();
        QCOMPARE(fake.beeps, 1);
    }

    void colourCancelledUnlessScripted()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // An invalid colour stands for a cancelled dialog; the initial red is not returned.
        QVERIFY(!ZrInteraction::instance().chooseColor(nullptr, Qt::red, "C").isValid());
        fake.colourAnswers << QColor(1, 2, 3);
        QCOMPARE(ZrInteraction::instance().chooseColor(nullptr, Qt::red, "C"), QColor(1, 2, 3));
        // The cancelled request is logged too.
        QCOMPARE(fake.colourRequests.size(), 2);
    }

    void settingsAreIsolated()
    {
        QSettings settings;
        QVERIFY(settings.fileName().startsWith(ZrTestApp::settingsFolder()));
        QCOMPARE(settings.format(), QSettings::IniFormat);
    }

    void localeScopeRestores()
    {
        {
            ZrLocaleScope scope("de_DE");
            QCOMPARE(QLocale().decimalPoint(), QString(","));
        }
        // The scope object is destroyed at the end of its block, which brings the former default
        // locale back.
        QCOMPARE(QLocale().decimalPoint(), QString("."));
    }

    void recorderLogsPrimitivesWithState()
    {
        ZrRecordingPaintDevice device;
        {
            // The painter is destroyed with this block, so painting has ended before the records
            // are read.
            QPainter painter(&device);
            painter.setPen(QPen(Qt::blue, 2));
            painter.drawLine(QPointF(1, 2), QPointF(3, 4));
            painter.setBrush(Qt::red);
            painter.drawEllipse(QRectF(0, 0, 10, 5));
            painter.translate(5, 0);
            painter.drawText(QPointF(7, 8), "ab");
        }
        const auto lines = device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).points.at(1), QPointF(3, 4));
        QCOMPARE(lines.at(0).pen.color(), QColor(Qt::blue));
        QCOMPARE(device.recordsOf(ZrPaintRecord::Ellipse).at(0).brush.color(), QColor(Qt::red));
        const auto texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 1);
        // The position is logged as passed to drawText() and the translation is kept apart, so the
        // text really stands at x = 7 + 5 = 12.
        QCOMPARE(texts.at(0).position, QPointF(7, 8));
        QCOMPARE(texts.at(0).transform.dx(), 5.0);
        QCOMPARE(device.textDrawn(), QString("ab"));
    }
};

ZR_TEST_MAIN(TestZrInteraction)
#include "tst_zrinteraction.moc"
