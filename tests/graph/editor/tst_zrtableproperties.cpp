/*
 * Exercises a modal properties dialog for a table of values against a real graph. A small fixture
 * builds the graph with one current table; each test opens the dialog on that graph, drives its
 * widgets and then checks the table, the graph's defaults or the saved settings. Style and
 * "Automatic" clicks reach the table at once, while the other fields wait for OK, so Cancel has to
 * undo the early writes. Comparing the table's serialized bytes before and after is how the tests
 * prove that nothing changed.
 */
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrFontSizeCombo.h"
#include "ZrGraphFixture.h"
#include "ZrLineWidthCombo.h"
#include "ZrTableProperties.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

namespace {
/// A graph of y = x^2 with one current table (style 7, shading alpha 240).
struct DialogFixture
{
    // The table is added before it is made current, because selectedTable is an index into the
    // graph's tables. The draw comes last, so a dialog opened on the fixture finds a graph that
    // has been laid out with the table in it.
    DialogFixture() : f({"y=x^2"})
    {
        table = new ZrTableOfValues;
        table->functionIndex = 0;
        table->automatic = false;
        table->startText = "1";
        table->stepText = "pi";
        f.graph->addTableOfValues(table);
        f.graph->selectedTable = 0;
        f.draw();
    }

    // Serializes the whole table, so one comparison covers every streamed field, including those a
    // test does not name. The stream version is fixed so that two snapshots always use the same
    // encoding.
    QByteArray tableBytes() const
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        out << *table;
        return bytes;
    }

    ZrGraphFixture f;
    ZrTableOfValues *table;
};

// Grabs just the frame's area of the dialog, so a change in a button or check box elsewhere does
// not count as a change of the preview.
QImage previewOf(ZrTableProperties &dialog)
{
    return dialog.grab(dialog.frame->geometry()).toImage();
}
} // namespace

class TestZrTableProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row. Without the clearing, the
    // defaults stored by setAsDefaultStoresTheShownLook could leak into later tests.
    void init() { ZrTestApp::clearSettings(); }
    void showsTheTable();
    void untouchedOkKeepsTheTable();
    void styleAndAutomaticApplyAtOnce();
    void okStoresTheForm();
    void typedTexts_data();
    void typedTexts();
    void setAsDefaultStoresTheShownLook();
    void withoutCurrentTable();
    void runsThroughTheSeam();
};

void TestZrTableProperties::showsTheTable()
{
    DialogFixture d;
    ZrTableProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("ZrTableProperties"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Table of Values Properties"));
    QCOMPARE(dialog.ShadeOpacity->value(), 240);
    // Compares rgb(), which leaves alpha out; the opacity of 240 is checked through the slider
    // instead.
    QCOMPARE(dialog.ShadeColor->color.rgb(), QColor(235, 255, 235).rgb());
    QVERIFY(dialog.grid_2->isChecked());
    QVERIFY(!dialog.line->isChecked());
    QVERIFY(!dialog.Automatic->isChecked());
    QCOMPARE(dialog.decimalPlace->text(), QStringLiteral("6"));
    QCOMPARE(dialog.startFrom->text(), QStringLiteral("1"));
    QCOMPARE(dialog.increment->text(), QStringLiteral("pi"));
    QCOMPARE(dialog.count->text(), QStringLiteral("11"));
    QVERIFY(dialog.startFrom->isEnabled());
    QVERIFY(dialog.count->isEnabled());
    QCOMPARE(dialog.FontSize->currentText(), QStringLiteral("8"));
    QCOMPARE(dialog.FontSize_2->currentText(), QStringLiteral("8"));
    QCOMPARE(dialog.penWidth->currentText(), d.table->options.pen.widthText);
    QCOMPARE(dialog.penColor->color, QColor(134, 185, 92));
    QVERIFY(dialog.setColorFromFunction->isChecked());
    QCOMPARE(dialog.ShadeOpacity->minimum(), 10);
}

// Uses values the form can't fully express, a dense brush pattern and an unset font colour, to
// show that OK writes back only what the user changed. The pattern must not become solid, and the
// invalid font colour must not be replaced by the colour the button displays.
void TestZrTableProperties::untouchedOkKeepsTheTable()
{
    DialogFixture d;
    d.table->options.backgroundBrush = QBrush(QColor(10, 20, 30, 240), Qt::Dense2Pattern);
    d.table->options.headingColour = QColor(1, 2, 3);
    const QByteArray before = d.tableBytes();
    ZrTableProperties dialog(d.f.graph.get());
    dialog.accept();
    QCOMPARE(d.tableBytes(), before);
    QCOMPARE(d.table->options.backgroundBrush.color().alpha(), 240);
    QCOMPARE(d.table->options.backgroundBrush.style(), Qt::Dense2Pattern);
    QCOMPARE(d.table->options.headingColour, QColor(1, 2, 3));
    QVERIFY(!d.table->options.fontColour.isValid());
}

void TestZrTableProperties::styleAndAutomaticApplyAtOnce()
{
    DialogFixture d;
    const QByteArray before = d.tableBytes();
    ZrTableProperties dialog(d.f.graph.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Reference picture in the table's initial style 7; the later grabs must differ from it.
    const QImage grid = previewOf(dialog);
    QTest::mouseClick(dialog.tee_2, Qt::LeftButton);
    QCOMPARE(d.table->options.style, 5);
    // The preview repaints in the new style.
    QVERIFY(previewOf(dialog) != grid);
    QTest::mouseClick(dialog.line, Qt::LeftButton);
    QCOMPARE(d.table->options.style, 0);
    QVERIFY(previewOf(dialog) != grid);

    QTest::mouseClick(dialog.Automatic, Qt::LeftButton);
    QVERIFY(d.table->automatic);
    QVERIFY(!dialog.startFrom->isEnabled());
    QVERIFY(!dialog.increment->isEnabled());
    QVERIFY(!dialog.count->isEnabled());
    QTest::mouseClick(dialog.Automatic, Qt::LeftButton);
    QVERIFY(!d.table->automatic);
    QVERIFY(dialog.startFrom->isEnabled());

    // Cancel gives the table back as it was.
    QTest::mouseClick(dialog.tee, Qt::LeftButton);
    dialog.reject();
    // By now the style has been changed three times and "Automatic" toggled twice, so equal bytes
    // mean that reject restores the state from when the dialog was opened, not just the last step.
    QCOMPARE(d.tableBytes(), before);
    QCOMPARE(d.f.graph->tables.item(0), d.table);
}

void TestZrTableProperties::okStoresTheForm()
{
    DialogFixture d;
    ZrTableProperties dialog(d.f.graph.get());
    dialog.ShadeColor->setColor(QColor(200, 0, 0));
    dialog.ShadeOpacity->setValue(100);
    dialog.penColor->setColor(QColor(0, 0, 90));
    dialog.penWidth->setEditText("2pt");
    dialog.ladder->setChecked(true);
    dialog.Automatic->setChecked(true);
    // The start, step and count fields are disabled once "Automatic" is checked, but setText still
    // works on them, and OK is expected to store their texts all the same.
    dialog.decimalPlace->setText("3");
    dialog.startFrom->setText("-pi");
    dialog.increment->setText("pi/4");
    dialog.count->setText("9");
    dialog.FontColor->setColor(QColor(0, 90, 0));
    dialog.FontColor_2->setColor(QColor(90, 0, 0));
    dialog.setColorFromFunction->setChecked(false);
    // Nothing but a style or "Automatic" click reaches the table before OK.
    QCOMPARE(d.table->options.decimalPlaces, 6);
    QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    const ZrTableOfValues &t = *d.table;
    QCOMPARE(t.options.backgroundBrush.color(), QColor(200, 0, 0, 100));
    // Changing the shade colour and opacity keeps the brush solid; both end up in one colour with
    // alpha 100.
    QCOMPARE(t.options.backgroundBrush.style(), Qt::SolidPattern);
    QCOMPARE(t.options.pen.pen.color(), QColor(0, 0, 90));
    QCOMPARE(t.options.pen.widthPt, 2.0);
    QCOMPARE(t.options.style, 2);
    QVERIFY(t.automatic);
    QCOMPARE(t.options.decimalPlaces, 3);
    QCOMPARE(t.startText, QStringLiteral("-pi"));
    QCOMPARE(t.stepText, QStringLiteral("pi/4"));
    QCOMPARE(t.rowCount, 9);
    QCOMPARE(t.options.headingColour, QColor(0, 90, 0));
    QCOMPARE(t.options.fontColour, QColor(90, 0, 0));
    QVERIFY(!t.options.setColorFromFunction);
    // The graph shows it after its recalculation.
    d.table->automatic = false;
    // "Automatic" was switched off just above so that the typed start and step are used. Nine rows
    // from -pi in steps of pi/4 run to pi, and row 1 is -pi + pi/4 = -3pi/4.
    d.f.graph->SetAllChange();
    d.f.draw();
    QCOMPARE(d.table->entries1.size(), 9);
    QCOMPARE(d.table->entries1[1], QStringLiteral("-3pi/4"));
}

void TestZrTableProperties::typedTexts_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("rows");
    QTest::newRow("plain") << "12" << 12.0 << "4" << 4 << 4;
    // A unit is converted to points: 5 mm is 5 / 25.4 * 72, about 14.17. The whole-number fields
    // drop the fraction, so "2.9" gives 2.
    QTest::newRow("a length with a unit") << "5mm" << 5 / 25.4 * 72 << "2.9" << 2 << 2;
    // Text that can't be read leaves the old values in place: 8 points, 6 decimals and 11 rows.
    QTest::newRow("no number") << "abc" << 8.0 << "abc" << 6 << 11;
    // The font size has an upper limit and keeps its 8 points beyond it, while -1 is accepted as
    // typed for both decimals and rows.
    QTest::newRow("too large") << "1000000000000" << 8.0 << "-1" << -1 << -1;
    // A size of 0 is refused and stays 8. "1/2" gives 0, neither 1 nor the old value.
    QTest::newRow("zero") << "0" << 8.0 << "1/2" << 0 << 0;
}

void TestZrTableProperties::typedTexts()
{
    QFETCH(QString, size);
    QFETCH(double, points);
    QFETCH(QString, number);
    QFETCH(int, decimals);
    QFETCH(int, rows);
    DialogFixture d;
    ZrTableProperties dialog(d.f.graph.get());
    dialog.FontSize->setEditText(size);
    dialog.FontSize_2->setEditText(size);
    dialog.decimalPlace->setText(number);
    dialog.count->setText(number);
    dialog.accept();
    QVERIFY(qAbs(d.table->options.headingFont.pointSizeF() - points) < 1e-6);
    QVERIFY(qAbs(d.table->options.font.pointSizeF() - points) < 1e-6);
    // Only the size may change; the heading font has to stay bold.
    QVERIFY(d.table->options.headingFont.bold());
    QCOMPARE(d.table->options.decimalPlaces, decimals);
    QCOMPARE(d.table->rowCount, rows);
}

// The button stores what the form shows in two places, the graph's own defaults and the settings
// group, and signals it with one beep. The table itself is not touched by it.
void TestZrTableProperties::setAsDefaultStoresTheShownLook()
{
    DialogFixture d;
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    fake.reset();
    const QByteArray before = d.tableBytes();
    ZrTableProperties dialog(d.f.graph.get());
    dialog.FontSize->setEditText("12");
    dialog.ShadeOpacity->setValue(50);
    dialog.ladder->setChecked(true);
    dialog.setAsDefault->click();
    QCOMPARE(fake.beeps, 1);
    const ZrOptionTableOfValues &defaults = d.f.graph->options.tableOfValues;
    QCOMPARE(defaults.headingFont.pointSizeF(), 12.0);
    QCOMPARE(defaults.backgroundBrush.color().alpha(), 50);
    QCOMPARE(defaults.style, 2);
    // Reads the group back into a fresh record, so the values come from the settings and not from
    // the graph's copy.
    ZrOptionTableOfValues stored;
    stored.readSettings("ZrG-TableOfValues");
    QCOMPARE(stored.headingFont.pointSizeF(), 12.0);
    QCOMPARE(stored.backgroundBrush.color().alpha(), 50);
    QCOMPARE(stored.style, 2);
    // The table is left alone; a style click after the press, then Cancel:
    // the table as before, the group as the press wrote it.
    QCOMPARE(d.tableBytes(), before);
    dialog.tee_2->click();
    QCOMPARE(d.table->options.style, 5);
    dialog.reject();
    QCOMPARE(d.tableBytes(), before);
    // Cancel takes back the table's style 5 but must not touch the saved default, which is still
    // the ladder's 2.
    QCOMPARE(QSettings().value("ZrG-TableOfValues/Style").toInt(), 2);
}

// With no current table the dialog works on a table of its own, so edits and OK have something to
// act on without adding a table to the graph or changing the existing one.
void TestZrTableProperties::withoutCurrentTable()
{
    DialogFixture d;
    d.f.graph->selectedTable = -1;
    const QByteArray before = d.tableBytes();
    ZrTableProperties dialog(d.f.graph.get());
    QVERIFY(dialog.table());
    QVERIFY(dialog.table() != d.table);
    QCOMPARE(dialog.count->text(), QStringLiteral("11"));
    QVERIFY(dialog.Automatic->isChecked());
    QVERIFY(dialog.startFrom->text().isEmpty());
    dialog.grid->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.table()->options.style, 3);
    QCOMPARE(d.f.graph->tables.count(), 1);
    QCOMPARE(d.tableBytes(), before);

    // Without a graph nothing is read or written, and painting is safe.
    ZrTableProperties none(nullptr);
    QVERIFY(!none.table());
    none.show();
    QVERIFY(QTest::qWaitForWindowExposed(&none));
    none.setAsDefault->click();
    none.accept();
}

void TestZrTableProperties::runsThroughTheSeam()
{
    DialogFixture d;
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    fake.reset();
    // The queued answer runs in place of the user when runDialog is called. It returns Rejected
    // for a dialog of another type, so a wrong dialog shows up as a failed comparison rather than
    // a null dereference.
    fake.dialogAnswers.append([](QDialog *shown) {
        auto *dialog = qobject_cast<ZrTableProperties *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->line_2->click();
        dialog->decimalPlace->setText("2");
        dialog->accept();
        return dialog->result();
    });
    ZrTableProperties dialog(d.f.graph.get());
    QCOMPARE(ZrInteraction::instance().runDialog(&dialog), int(QDialog::Accepted));
    QCOMPARE(fake.dialogRequests, QStringList {"Table of Values Properties"});
    QCOMPARE(d.table->options.style, 4);
    QCOMPARE(d.table->options.decimalPlaces, 2);
}

ZR_TEST_MAIN(TestZrTableProperties)
#include "tst_zrtableproperties.moc"
