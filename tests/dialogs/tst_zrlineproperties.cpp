/*
 * Drives the line dialog from the outside: a test fills a line's record, has the dialog load it,
 * works the widgets, applies, and compares the record, the end points, the settings or what was
 * painted. The record reached through TestLine is the figure's own, so what an apply writes shows
 * at once in the reference a test holds. Drawing state, settings and the fake interaction are
 * shared by the tests, which is why init() clears them. One test goes through the figure's
 * showProperties(), where a queued answer plays the user.
 */
#include "ZrDrawingTestState.h"
#include "ZrEditDataLine.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrLineEndCombo.h"
#include "ZrLineProperties.h"
#include "ZrLineStartCombo.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

namespace {
/// A line from (1000, 1000) to (5000, 1000) with the record given.
struct TestLine
{
    // Writes straight to points 0 and 1, so it relies on a new ZrFigLine already having both.
    TestLine()
    {
        line.points.editPoint(0)->position = ZrVector(1000, 1000);
        line.points.editPoint(1)->position = ZrVector(5000, 1000);
    }
    // Hands out the live record, not a copy: a test that needs the old values must copy them
    // before it applies.
    ZrEditDataLine &record() { return *line.lineData(); }
    ZrFigLine line;
};

void pressReverse(ZrLineProperties &dialog, int times)
{
    for (int i = 0; i < times; ++i)
        dialog.reverseButton->click();
}
} // namespace

/// The line dialog: its load and apply mapping, the reversal and the
/// preview.
class TestZrLineProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well, so no row sees defaults stored by the one
    // before.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    /// Loaded, then applied untouched: the record reads back but for the
    /// sliders' steps.
    void roundTrip_data()
    {
        QTest::addColumn<double>("midPos");
        QTest::addColumn<double>("textHorizontal");
        QTest::addColumn<double>("textVertical");
        QTest::addColumn<int>("decimalPlaces");
        QTest::addColumn<double>("midPosAfter");
        QTest::addColumn<double>("textHorizontalAfter");
        QTest::addColumn<double>("textVerticalAfter");
        QTest::newRow("on the steps") << 0.5 << 0.3 << 0.5 << 3 << 0.5 << 0.3 << 0.5;
        // midPos and textHorizontal move in steps of 0.02: 0.37 is 18.5 steps, cut to 18 and read
        // back as 0.36, and 0.99 is 49.5 steps, giving 0.98. The vertical value is cut toward
        // zero, so -0.25 comes back as -0.2.
        QTest::newRow("truncated") << 0.37 << 0.99 << -0.25 << 0 << 0.36 << 0.98 << -0.2;
        // Values outside a slider's range land on its nearer end: 1.5 becomes 1, -0.1 becomes 0
        // and 4 becomes 2.5. The 9 decimal places must come back as 9.
        QTest::newRow("clamped") << 1.5 << -0.1 << 4.0 << 9 << 1.0 << 0.0 << 2.5;
    }
    void roundTrip()
    {
        QFETCH(double, midPos);
        QFETCH(double, textHorizontal);
        QFETCH(double, textVertical);
        QFETCH(int, decimalPlaces);
        TestLine t;
        ZrEditDataLine &r = t.record();
        // The three arrows differ from each other, as do the three sizes, so a widget written to
        // the wrong end is noticed.
        r.startArrow = 3;
        r.midArrow = 7;
        r.stopArrow = 21;
        r.startSize = 12;
        r.midSize = 30;
        r.stopSize = 8;
        r.midPos = midPos;
        r.textHorizontal = textHorizontal;
        r.textVertical = textVertical;
        r.labelText = QStringLiteral("$length cm");
        r.textMode = 1;
        r.font = QFont(QStringLiteral("DejaVu Sans"), 14);
        r.font.setItalic(true);
        r.fontColor = Qt::darkGreen;
        r.angled = false;
        r.clearBackground = true;
        r.showMeasurement = true;
        r.withUnits = true;
        r.decimalPlaces = decimalPlaces;
        // r refers to the record that applyToFigure() overwrites, so the expected values have to
        // be copied first.
        const ZrEditDataLine before = r;

        ZrLineProperties dialog;
        dialog.loadFigure(&t.line);
        dialog.applyToFigure(&t.line);
        QTEST(r.midPos, "midPosAfter");
        QTEST(r.textHorizontal, "textHorizontalAfter");
        QTEST(r.textVertical, "textVerticalAfter");
        QCOMPARE(r.startArrow, before.startArrow);
        QCOMPARE(r.midArrow, before.midArrow);
        QCOMPARE(r.stopArrow, before.stopArrow);
        QCOMPARE(r.startSize, before.startSize);
        QCOMPARE(r.midSize, before.midSize);
        QCOMPARE(r.stopSize, before.stopSize);
        QCOMPARE(r.labelText, before.labelText);
        QCOMPARE(r.textMode, before.textMode);
        QCOMPARE(r.font, before.font);
        QCOMPARE(r.fontColor, before.fontColor);
        QCOMPARE(r.angled, before.angled);
        QCOMPARE(r.clearBackground, before.clearBackground);
        QCOMPARE(r.showMeasurement, before.showMeasurement);
        QCOMPARE(r.withUnits, before.withUnits);
        QCOMPARE(r.decimalPlaces, before.decimalPlaces);
        // An apply without a reversal leaves the points alone, and without "Set As Default" it
        // stores no settings.
        QCOMPARE(t.line.points.at(0)->position, ZrVector(1000, 1000));
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void decimalPlacesField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("a digit") << QStringLiteral("4") << 4;
        QTest::newRow("empty gives the placeholder") << QString() << 2;
    }
    void decimalPlacesField()
    {
        QFETCH(QString, typed);
        TestLine t;
        // 5 differs from both expected results, so a field that is simply left unwritten cannot
        // pass.
        t.record().decimalPlaces = 5;
        ZrLineProperties dialog;
        dialog.loadFigure(&t.line);
        dialog.decimalPlaces->setText(typed);
        dialog.applyToFigure(&t.line);
        QTEST(t.record().decimalPlaces, "stored");
    }

    /// Reverse pressed 0, 1 or 2 times, then OK with "Set As Default".
    void reverse_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("none") << 0;
        QTest::newRow("once") << 1;
        QTest::newRow("twice") << 2;
    }
    void reverse()
    {
        QFETCH(int, presses);
        TestLine t;
        ZrEditDataLine &r = t.record();
        r.startArrow = 3;
        r.stopArrow = 0;
        r.startSize = 12;
        r.stopSize = 8;
        r.textHorizontal = 0.3;
        r.midPos = 0.25;
        r.midArrow = 5;
        ZrLineProperties dialog;
        dialog.loadFigure(&t.line);
        pressReverse(dialog, presses);
        // The pickers name the ends as they were when the dialog opened.
        const bool once = presses == 1;
        // One press swaps what the widgets show: the start picker takes the stop arrow 0, the end
        // size takes 12, and the text position 0.3 becomes 1 - 0.3 = 0.7, which is 35 on a slider
        // of 50 steps instead of 15. A second press swaps back.
        QCOMPARE(dialog.arrows.startArrow->currentData().toInt(), once ? 0 : 3);
        QCOMPARE(dialog.arrows.endSize->value(), once ? 12 : 8);
        QCOMPARE(dialog.textPositionHorizontal->value(), once ? 35 : 15);
        dialog.setAsDefaultButton->click();
        dialog.applyToFigure(&t.line);

        // The record comes out the same for 0, 1 and 2 presses, because the points carry the
        // reversal: they trade places while the settings stay with their index. Swapping the
        // record too would put arrow 3 back at (1000, 1000).
        QCOMPARE(r.startArrow, 3);
        QCOMPARE(r.stopArrow, 0);
        QCOMPARE(r.startSize, quint8(12));
        QCOMPARE(r.stopSize, quint8(8));
        QCOMPARE(r.textHorizontal, 0.3);
        // This is the slider's step, not the reversal: 0.25 is 12.5 steps of 0.02, cut to 12.
        QCOMPARE(r.midPos, 0.24);
        QCOMPARE(r.midArrow, 5);
        QCOMPARE(t.line.points.at(0)->position, once ? ZrVector(5000, 1000) : ZrVector(1000, 1000));
        QCOMPARE(t.line.points.at(1)->position, once ? ZrVector(1000, 1000) : ZrVector(5000, 1000));
        QSettings settings;
        // The defaults hold the values as the record gets them, not as the widgets show them:
        // after one press the end size reads 12, yet Stop_Size is 8.
        QCOMPARE(settings.value(QStringLiteral("Line/Start")).toInt(), 3);
        QCOMPARE(settings.value(QStringLiteral("Line/Stop_Size")).toInt(), 8);
        QCOMPARE(settings.value(QStringLiteral("Line/TextHorizontal")).toDouble(), 0.3);
    }

    void reversalExchangesAttachmentsWhole()
    {
        TestLine t;
        ZrAttachment a;
        a.kind = ZrAttachmentKind::OnFigure;
        a.firstFigureId = 7;
        // Moving the positions alone would leave point 0 tied to figure 7, so the attachment has
        // to change ends along with them.
        t.line.points.setAttachment(0, a);
        ZrLineProperties dialog;
        dialog.loadFigure(&t.line);
        pressReverse(dialog, 1);
        dialog.applyToFigure(&t.line);
        QVERIFY(!t.line.points.at(0)->hasAttachment()
            || t.line.points.at(0)->attachment().kind == ZrAttachmentKind::None);
        QCOMPARE(t.line.points.at(1)->attachment().firstFigureId, 7);
    }

    void cancelledReversalChangesNothing()
    {
        TestLine t;
        t.record().startArrow = 3;
        // The queued function gets the open dialog in place of a user, and its return value serves
        // as the dialog's result.
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("reverse"))->click();
            return int(QDialog::Rejected);
        };
        QCOMPARE(t.line.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(t.record().startArrow, 3);
        QCOMPARE(t.line.points.at(0)->position, ZrVector(1000, 1000));
    }

    /// The preview line runs from 10 % to 90 % of the strip, the other way
    /// when reversed, with the dialog's values (not the edited line's).
    void previewDrawsTheStrip_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("as shown") << false;
        QTest::newRow("reversed") << true;
    }
    void previewDrawsTheStrip()
    {
        QFETCH(bool, reversed);
        TestLine t;
        ZrLineProperties dialog;
        dialog.loadFigure(&t.line);
        // Set in the dialog and not applied, so finding this text in the painting shows that the
        // preview reads the widgets.
        dialog.text->setText(QStringLiteral("preview"));
        if (reversed)
            pressReverse(dialog, 1);
        ZrRecordingPaintDevice device;
        const QRect strip(20, 400, 400, 90);
        {
            // The inner scope ends the painter before the device's records are read.
            QPainter painter(&device);
            dialog.paintPreview(&painter, strip);
        }
        QVERIFY(device.textDrawn().contains(QStringLiteral("preview")));
        QVERIFY(t.record().labelText.isEmpty());
        const QVector<ZrPaintRecord> lines = device.recordsOf(ZrPaintRecord::Line);
        QVERIFY(!lines.isEmpty());
        const QPolygonF ends = lines.first().points;
        // The strip starts at x 20 and is 400 wide: 10 % is 20 + 40 = 60 and 90 % is 20 + 360 =
        // 380. Its middle is y 400 + 90 / 2 = 445.
        const QPointF left(60, 445), right(380, 445);
        QCOMPARE(ends.first(), reversed ? right : left);
        QCOMPARE(ends.last(), reversed ? left : right);
    }

    void aToggledBoxRepaintsThePreview()
    {
        ZrLineProperties dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        struct Counter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Adds 1 for a paint event and 0 for another; returning false lets the event go on
                // to the dialog.
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        dialog.installEventFilter(&counter);
        dialog.showMeasurement->click();
        // A repaint may arrive later through the event loop, so this polls while events run
        // instead of checking once.
        QTRY_VERIFY(counter.paints > 0);
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after it, or its slots have no
// meta-object.
ZR_TEST_MAIN(TestZrLineProperties)
#include "tst_zrlineproperties.moc"
