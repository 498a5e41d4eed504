/*
 * Tests the preferences page that edits both axes of a plane at once. Each test but the last
 * starts from preferenceOptions(), changes a few fields, lets the page load and store them, and
 * then reads the record. The page shows the x axis and writes its values to both axes, so several
 * tests first make the y axis differ. Most call updateWidgets() and update() directly, while the
 * switches test goes through the host and its accept().
 */
#include "ZrAxesPageHost.h"
#include "ZrAxesPreferencesPage.h"
#include "ZrColorButton.h"
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// A record with known sizes, the same on both axes. The sizes test repeats these numbers as its
// expected values, so the two have to change together.
ZrOptionPlane5 preferenceOptions()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.showOriginRadius = 4;
    options.xAxis.breakWidth = options.yAxis.breakWidth = 10;
    options.xAxis.breakHeight = options.yAxis.breakHeight = 6;
    options.xAxis.axisPipSize = options.yAxis.axisPipSize = 5;
    options.xAxis.arrowSize = options.yAxis.arrowSize = 8;
    return options;
}

const QStringList tickButtonNames
    = {"bothSides", "aboveRight", "aboveLeft", "belowRight", "belowLeft"};
} // namespace

class TestZrAxesPreferencesPage : public QObject
{
    Q_OBJECT

private slots:
    void tickStyles_data();
    void tickStyles();
    void sizes_data();
    void sizes();
    void switchesAndBackground();
    void nullRecord();
};

void TestZrAxesPreferencesPage::tickStyles_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("checked"); // empty: none
    QTest::addColumn<int>("storedX");
    QTest::addColumn<int>("storedY");
    QTest::newRow("0 0") << 0 << 0 << "bothSides" << 0 << 0;
    // Read over this and the next three rows, x chooses above (2) or below (1) and y chooses right
    // (2) or left (1).
    QTest::newRow("2 2") << 2 << 2 << "aboveRight" << 2 << 2;
    QTest::newRow("2 1") << 2 << 1 << "aboveLeft" << 2 << 1;
    QTest::newRow("1 2") << 1 << 2 << "belowRight" << 1 << 2;
    QTest::newRow("1 1") << 1 << 1 << "belowLeft" << 1 << 1;
    // A 0 on just one axis counts as both sides, and storing then evens out the record: 0 and 1
    // become 0 and 0.
    QTest::newRow("0 1") << 0 << 1 << "bothSides" << 0 << 0;
    QTest::newRow("0 2") << 0 << 2 << "bothSides" << 0 << 0;
    QTest::newRow("1 0") << 1 << 0 << "bothSides" << 0 << 0;
    QTest::newRow("2 0") << 2 << 0 << "bothSides" << 0 << 0;
    // Values outside 0 to 2 check no button, and storing leaves both numbers as they were, even
    // the valid one.
    QTest::newRow("3 1") << 3 << 1 << "" << 3 << 1;
    QTest::newRow("0 4") << 0 << 4 << "" << 0 << 4;
}

void TestZrAxesPreferencesPage::tickStyles()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, checked);
    ZrOptionPlane5 options = preferenceOptions();
    options.xAxis.tickStyle = x;
    options.yAxis.tickStyle = y;
    ZrAxesPreferencesPage page(&options);
    page.updateWidgets();
    // Looks at all five buttons, so a row that names none requires each of them to be unchecked.
    for (const QString &name : tickButtonNames)
        QCOMPARE(page.findChild<QRadioButton *>(name)->isChecked(), name == checked);
    page.update();
    // QTEST needs the type of the column, hence the cast to int.
    QTEST(int(options.xAxis.tickStyle), "storedX");
    QTEST(int(options.yAxis.tickStyle), "storedY");
}

void TestZrAxesPreferencesPage::sizes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // The fraction is dropped, not rounded: 2.7 is stored as 2.
    QTest::newRow("arrow 2.7") << "arrowSize"
                               << "2.7" << 2;
    // The field takes an expression: 10/4 is 2.5, stored as 2.
    QTest::newRow("arrow 10/4") << "arrowSize"
                                << "10/4" << 2;
    // Text that gives no number keeps the old size, here the 8 from preferenceOptions().
    QTest::newRow("arrow abc") << "arrowSize"
                               << "abc" << 8;
    QTest::newRow("arrow empty") << "arrowSize"
                                 << "" << 8;
    QTest::newRow("tick 12") << "axisTickSize"
                             << "12" << 12;
    // Cut towards zero, so -3.9 gives -3 and not -4; a negative size is stored like any other.
    QTest::newRow("break width -3.9") << "breakWidth"
                                      << "-3.9" << -3;
    QTest::newRow("break height 7") << "breakHeight"
                                    << "7" << 7;
    // A decimal comma is accepted here too.
    QTest::newRow("origin 6,5") << "originRadius"
                                << "6,5" << 6;
    QTest::newRow("origin abc") << "originRadius"
                                << "abc" << 4;
}

void TestZrAxesPreferencesPage::sizes()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    ZrOptionPlane5 options = preferenceOptions();
    // A y axis that differs is overwritten by the x axis's values.
    options.yAxis.breakWidth = 99;
    options.yAxis.arrowSize = 99;
    ZrAxesPreferencesPage page(&options);
    page.updateWidgets();
    // The page shows the x axis's 8, not the 99 of the y axis.
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("arrowSize"))->text(), QStringLiteral("8"));
    page.findChild<QLineEdit *>(field)->setText(typed);
    page.update();
    // Copies the record's numbers, so it has to be filled after update().
    const struct
    {
        const char *name;
        qint32 x, y;
    } values[] = {{"breakWidth", options.xAxis.breakWidth, options.yAxis.breakWidth},
        {"breakHeight", options.xAxis.breakHeight, options.yAxis.breakHeight},
        {"axisTickSize", options.xAxis.axisPipSize, options.yAxis.axisPipSize},
        {"arrowSize", options.xAxis.arrowSize, options.yAxis.arrowSize}};
    // In the order of the values above: break width, break height, tick size, arrow size.
    const int before[] = {10, 6, 5, 8};
    for (int index = 0; index < 4; ++index) {
        const bool edited = field == QLatin1String(values[index].name);
        QCOMPARE(values[index].x, edited ? stored : before[index]);
        // Holds for fields nobody edited as well, so the 99s have to be gone in every row.
        QCOMPARE(values[index].y, values[index].x);
    }
    // The radius belongs to the plane rather than to an axis, so it is checked apart from the
    // table.
    QCOMPARE(options.showOriginRadius, field == QLatin1String("originRadius") ? stored : 4);
}

void TestZrAxesPreferencesPage::switchesAndBackground()
{
    ZrOptionPlane5 options = preferenceOptions();
    options.fillBackground = false;
    options.backgroundColor = Qt::white;
    options.xAxis.blankUnderScale = true;
    options.xAxis.expandScaleForArrows = false;
    options.xAxis.largeGrid = true;
    // Differs from x on purpose: this switch is never touched on the page, yet accepting has to
    // give y the value of x.
    options.yAxis.blankUnderScale = false;
    options.yAxis.largeGrid = false;
    ZrAxesPageHost host;
    auto *page = new ZrAxesPreferencesPage(&options);
    host.addPage(QStringLiteral("Graph: Axes"), page);
    // There is no direct updateWidgets() call here, so the checks below rely on the host to have
    // filled the page.
    host.setCurrentPage(page);
    QVERIFY(pageChild<QCheckBox>(page, "blankUnderScale")->isChecked());
    QVERIFY(!pageChild<QCheckBox>(page, "allowSpaceForArrows")->isChecked());
    QVERIFY(pageChild<QCheckBox>(page, "expandGridToEdge")->isChecked());

    pageChild<QCheckBox>(page, "fillBackground")->setChecked(true);
    pageChild<ZrColorButton>(page, "backgroundColor")->setColor(Qt::yellow);
    pageChild<QCheckBox>(page, "allowSpaceForArrows")->setChecked(true);
    pageChild<QCheckBox>(page, "expandGridToEdge")->setChecked(false);
    // The edits so far live in the widgets only; the record must not change before accept().
    QVERIFY(!options.fillBackground);
    host.accept();
    QVERIFY(options.fillBackground);
    QCOMPARE(options.backgroundColor, QColor(Qt::yellow));
    for (const ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        QVERIFY(axis->blankUnderScale);
        QVERIFY(axis->expandScaleForArrows);
        QVERIFY(!axis->largeGrid);
    }
}

void TestZrAxesPreferencesPage::nullRecord()
{
    // Without a record the page still has to build its widgets.
    ZrAxesPreferencesPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("ZrAxesPreferencesPage"));
    page.findChild<QLineEdit *>(QStringLiteral("arrowSize"))->setText(QStringLiteral("3"));
    // Has nowhere to store; it must simply return and leave the typed text alone.
    page.update();
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("arrowSize"))->text(), QStringLiteral("3"));
}

ZR_TEST_MAIN(TestZrAxesPreferencesPage)
#include "tst_zraxespreferencespage.moc"
