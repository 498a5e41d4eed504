/*
 * Exercises the dialog that edits a grid paper's record and can store it as the default. The usual
 * path is to give a figure a record, load it into the widgets, click or type, apply, and compare
 * the record that comes out. One test takes the modal route through editFigure() instead, where
 * queued answers stand in for the user. The settings are shared state: they are cleared before
 * each test row, so a key found in the GridDot group afterwards was written by that row.
 */
#include "ZrColorButton.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataGridDot.h"
#include "ZrFakeInteraction.h"
#include "ZrGridDotProperties.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

namespace {
/// A bare figure carrying a grid paper record.
struct GridDotFigure
{
    GridDotFigure() { figure.style = std::make_unique<ZrEditDataGridDot>(); }
    // The cast is unchecked and holds because the constructor puts a ZrEditDataGridDot into style.
    // Putting another record type there would make it undefined behaviour.
    ZrEditDataGridDot &record() { return *static_cast<ZrEditDataGridDot *>(figure.style.get()); }
    ZrTestFigure figure;
};

// The four pens get different changes (black, dotted, 2pt wide, red and dashed), so that pens
// mixed up by the dialog show in compareRecords(). The yLog flag keeps its initial value.
ZrEditDataGridDot changedRecord()
{
    ZrEditDataGridDot record;
    record.style = ZrEditDataGridDot::Dots;
    record.coord = ZrEditDataGridDot::Polar;
    record.xLog = true;
    record.majorSize = QStringLiteral("1cm");
    record.minorSize = QStringLiteral("3");
    record.majorAngle = 22.5;
    record.minorAngle = 0.5;
    record.pointType = 5;
    record.pointSize = 12;
    record.xGridMajorPen.pen.setColor(Qt::black);
    record.xGridMinorPen.pen.setStyle(Qt::DotLine);
    record.yGridMajorPen.setWidthText(QStringLiteral("2pt"));
    record.yGridMinorPen.pen.setColor(Qt::red);
    record.yGridMinorPen.pen.setStyle(Qt::DashLine);
    return record;
}

// A failing QCOMPARE returns from this helper but not from the test that called it. The test is
// marked as failed and still runs its remaining lines.
void compareRecords(const ZrEditDataGridDot &a, const ZrEditDataGridDot &b)
{
    QCOMPARE(a.style, b.style);
    QCOMPARE(a.coord, b.coord);
    QCOMPARE(a.xLog, b.xLog);
    QCOMPARE(a.yLog, b.yLog);
    QCOMPARE(a.majorSize, b.majorSize);
    QCOMPARE(a.minorSize, b.minorSize);
    QCOMPARE(a.majorAngle, b.majorAngle);
    QCOMPARE(a.minorAngle, b.minorAngle);
    QCOMPARE(a.pointType, b.pointType);
    QCOMPARE(a.pointSize, b.pointSize);
    for (int i = 0; i < 4; ++i) {
        // recordPen() takes a record it could change, hence the const_cast. The pens are just read
        // here.
        const ZrPen &penA = ZrGridDotProperties::recordPen(const_cast<ZrEditDataGridDot &>(a), i);
        const ZrPen &penB = ZrGridDotProperties::recordPen(const_cast<ZrEditDataGridDot &>(b), i);
        QCOMPARE(penA.pen.color(), penB.pen.color());
        QCOMPARE(penA.pen.style(), penB.pen.style());
        QCOMPARE(penA.widthText, penB.widthText);
        QCOMPARE(penA.widthPt, penB.widthPt);
    }
}

// Creates its own QSettings, so it sees what other instances have stored. childKeys() lists the
// keys directly in the group and leaves out those of nested groups.
bool gridDotGroupWritten()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("GridDot"));
    return !settings.childKeys().isEmpty();
}
} // namespace

/// The dot and grid paper dialog: loading and applying, the enabling
/// rules, the angle texts and "Set As Default".
class TestZrGridDotProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, not just once per function, so the rows do not see
    // each other's settings, queued answers or beep counts.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void loadThenApplyGivesTheRecordBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("defaults") << 0;
        QTest::newRow("polar dots, fractional angle, own pens") << 1;
        QTest::newRow("hexagonal, both logs") << 2;
    }

    // The target starts with values that differ from the source in rows 0 and 2, so a field that
    // applying forgets keeps its old value and fails the comparison. In row 1 both records are
    // equal apart from the style, which shows that values such as the angle 0.5 come through the
    // widgets unaltered.
    void loadThenApplyGivesTheRecordBack()
    {
        QFETCH(int, row);
        GridDotFigure source;
        if (row == 1)
            source.record().assignFrom(changedRecord());
        if (row == 2) {
            source.record().coord = ZrEditDataGridDot::Hexagonal;
            source.record().xLog = true;
            source.record().yLog = true;
        }
        ZrGridDotProperties dialog;
        dialog.loadFigure(&source.figure);
        GridDotFigure target;
        target.record().assignFrom(changedRecord());
        target.record().style = 7; // shows that Style comes from the ticked button
        dialog.applyToFigure(&target.figure);
        compareRecords(target.record(), source.record());
        QVERIFY(!gridDotGroupWritten());
    }

    void loadingTicksTheButtonsOfTheRecord()
    {
        GridDotFigure paper;
        paper.record().coord = ZrEditDataGridDot::Polar;
        paper.record().style = ZrEditDataGridDot::Grid;
        ZrGridDotProperties dialog;
        dialog.loadFigure(&paper.figure);
        QVERIFY(dialog.coordButtons[ZrEditDataGridDot::Polar]->isChecked());
        QVERIFY(dialog.grid->isChecked());
        // The test does not set the major angle, so 45 is what a new record holds.
        QCOMPARE(dialog.majorAngle->text(), QStringLiteral("45"));

        // A lattice or type outside the buttons ticks none, and applying
        // then keeps the record's values.
        paper.record().coord = 9;
        // The same dialog is loaded a second time with Polar and Grid still ticked, so loading has
        // to clear old ticks and not merely set new ones.
        paper.record().style = 4;
        dialog.loadFigure(&paper.figure);
        for (QRadioButton *button : dialog.coordButtons)
            QVERIFY(!button->isChecked());
        QVERIFY(!dialog.dots->isChecked() && !dialog.grid->isChecked());
        dialog.applyToFigure(&paper.figure);
        QCOMPARE(paper.record().coord, 9);
        QCOMPARE(paper.record().style, 4);
    }

    void enablesWhatTheLatticeAndTypeUse_data()
    {
        QTest::addColumn<int>("coord");
        QTest::addColumn<int>("type");
        // type, major, minor, angles, dot, x major, y major, minor pens, logs
        QTest::addColumn<QString>("expected");
        // One character per widget group, in the order given above. In "110010000" the type
        // buttons, the major size and the dot widgets are on and the rest is off.
        QTest::newRow("cartesian dots") << 0 << 0 << "110010000";
        QTest::newRow("cartesian grid") << 0 << 1 << "111001111";
        QTest::newRow("isometric dots") << 1 << 0 << "110010000";
        QTest::newRow("isometric grid") << 1 << 1 << "110001000";
        QTest::newRow("polar dots") << 2 << 0 << "110110000";
        QTest::newRow("polar grid") << 2 << 1 << "111101110";
        QTest::newRow("hexagonal dots") << 3 << 0 << "010001000";
        QTest::newRow("hexagonal grid") << 3 << 1 << "010001000";
        QTest::newRow("alternative dots") << 4 << 0 << "010001000";
    }

    void enablesWhatTheLatticeAndTypeUse()
    {
        QFETCH(int, coord);
        QFETCH(int, type);
        QFETCH(QString, expected);
        ZrGridDotProperties dialog;
        // Start from the opposite state, then click as the user does.
        GridDotFigure paper;
        // Starts on a lattice and a type other than those under test, so both clicks really change
        // a button. Lattices 0 and 2 also leave the type buttons enabled, which the first click
        // needs.
        paper.record().coord = coord == 0 ? 2 : 0;
        paper.record().style = 1 - type;
        dialog.loadFigure(&paper.figure);
        (type == 0 ? dialog.dots : dialog.grid)->click();
        // The lattice comes last because lattices 3 and 4 disable the type buttons, and click() on
        // a disabled button does nothing.
        dialog.coordButtons[size_t(coord)]->click();

        // Gives '?' when the three widgets of a pen disagree. No expected string contains it, so a
        // half enabled pen fails the test.
        const auto penOn = [&](int index) {
            const ZrGridDotProperties::PenWidgets &pen = dialog.pens[size_t(index)];
            const bool on = pen.style->isEnabled();
            if (pen.width->isEnabled() != on || pen.colour->isEnabled() != on)
                return QChar('?');
            return on ? QChar('1') : QChar('0');
        };
        // Folds two widgets that belong together into one character, with '?' when just one of
        // them is enabled.
        const auto bit = [](bool a, bool b) {
            return a != b ? QChar('?') : a ? QChar('1') : QChar('0');
        };
        QString actual;
        actual += bit(dialog.dots->isEnabled(), dialog.grid->isEnabled());
        // Each row expects the major size to be on, so it is compared with true and a disabled
        // field shows as '?'.
        actual += bit(dialog.majorSize->isEnabled(), true);
        actual += bit(dialog.minorSize->isEnabled(), dialog.minorSize->isEnabled());
        actual += bit(dialog.majorAngle->isEnabled(), dialog.minorAngle->isEnabled());
        actual += bit(dialog.pointStyle->isEnabled(), dialog.pointSize->isEnabled());
        actual += penOn(ZrGridDotProperties::XMajor);
        actual += penOn(ZrGridDotProperties::YMajor);
        actual += bit(
            penOn(ZrGridDotProperties::XMinor) == '1', penOn(ZrGridDotProperties::YMinor) == '1');
        actual += bit(dialog.xLog->isEnabled(), dialog.yLog->isEnabled());
        QCOMPARE(actual, expected);
        if (coord >= 3) // the type buttons keep their state
            QVERIFY((type == 0 ? dialog.dots : dialog.grid)->isChecked());
    }

    void anAngleThatDoesNotParseKeepsTheRecordsAngle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("angle");
        QTest::newRow("whole") << "90" << 90.0;
        QTest::newRow("fraction") << "1/2" << 0.5;
        QTest::newRow("decimal comma") << "7,5" << 7.5;
        // Text that gives no number leaves the 33 that the test stores beforehand.
        QTest::newRow("empty") << "" << 33.0;
        QTest::newRow("unreadable") << "abc" << 33.0;
    }

    void anAngleThatDoesNotParseKeepsTheRecordsAngle()
    {
        QFETCH(QString, text);
        QFETCH(double, angle);
        GridDotFigure paper;
        // 33 differs from a new record's 45, so keeping the old angle cannot be mistaken for
        // falling back to the initial one.
        paper.record().majorAngle = 33;
        paper.record().minorAngle = 33;
        ZrGridDotProperties dialog;
        dialog.loadFigure(&paper.figure);
        dialog.majorAngle->setText(text);
        dialog.minorAngle->setText(text);
        // Asks for the defaults before applying. The defaults read back below must hold the
        // resulting angle, which for "abc" is the record's 33.
        dialog.setAsDefault();
        dialog.applyToFigure(&paper.figure);
        QCOMPARE(paper.record().majorAngle, angle);
        QCOMPARE(paper.record().minorAngle, angle);
        ZrEditDataGridDot defaults;
        defaults.loadDefaults();
        QCOMPARE(defaults.majorAngle, angle);
    }

    void setAsDefaultWritesOnlyOnAcceptance()
    {
        GridDotFigure paper;
        paper.record().assignFrom(changedRecord());
        auto &fake = ZrFakeInteraction::active();

        // Pressed, then cancelled: nothing is written, the figure unchanged.
        fake.dialogAnswers.append([](QDialog *dialog) {
            // The widgets are found by object name. Renaming one in the dialog breaks this lookup,
            // as findChild() then returns null.
            dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"))->click();
            dialog->findChild<QLineEdit *>(QStringLiteral("majorSize"))->setText("9mm");
            return int(QDialog::Rejected);
        });
        QVERIFY(!ZrGridDotProperties::editFigure(&paper.figure));
        // The single beep comes from the run in which the button was pressed, although that run
        // was cancelled.
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(fake.dialogRequests, QStringList {"Dots / Grid Properties"});
        QCOMPARE(paper.record().majorSize, QStringLiteral("1cm"));
        QVERIFY(!gridDotGroupWritten());

        // Accepted without it: only the figure changes.
        fake.dialogAnswers.append([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("majorSize"))->setText("9mm");
            return int(QDialog::Accepted);
        });
        QVERIFY(ZrGridDotProperties::editFigure(&paper.figure));
        QCOMPARE(paper.record().majorSize, QStringLiteral("9mm"));
        // Also shows that the press in the cancelled run does not carry over into this one.
        QVERIFY(!gridDotGroupWritten());

        // Pressed and accepted: a new paper's record reads the same values,
        // the fractional angle with it.
        fake.dialogAnswers.append([](QDialog *dialog) {
            dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"))->click();
            return int(QDialog::Accepted);
        });
        QVERIFY(ZrGridDotProperties::editFigure(&paper.figure));
        ZrEditDataGridDot defaults;
        defaults.loadDefaults();
        // The paper still has the 9mm accepted in the second run, so the defaults must hold that
        // and not the 1cm it started with.
        compareRecords(defaults, paper.record());
        // The comparison above would also pass if both records had lost the fraction, so the value
        // itself is checked too.
        QCOMPARE(defaults.minorAngle, 0.5);
    }

    // The figure carries a different record type. The press is remembered in setAsDefaultPressed,
    // but applying finds no grid record and so writes neither the figure nor the settings. A null
    // figure is accepted as well.
    void anotherRecordChangesNothing()
    {
        ZrTestFigure other;
        ZrGridDotProperties dialog;
        dialog.loadFigure(&other);
        dialog.majorSize->setText("5mm");
        dialog.setAsDefault();
        dialog.applyToFigure(&other);
        dialog.applyToFigure(nullptr);
        QCOMPARE(other.testData()->label, QStringLiteral("test"));
        QVERIFY(dialog.setAsDefaultPressed);
        QVERIFY(!gridDotGroupWritten());
    }
};

ZR_TEST_MAIN(TestZrGridDotProperties)
#include "tst_zrgriddotproperties.moc"
