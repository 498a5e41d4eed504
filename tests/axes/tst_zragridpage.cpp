/*
 * Checks how a ZrAGridPage loads, enables and stores the grid settings of a ZrOptionPlane5. Most
 * slots build a page on a local record, load it with updateWidgets(), act on named child widgets
 * and then compare the record. Storing happens on two paths: update() stores explicitly, while
 * clicks on the lines, points and polar grid controls store the page at once and refresh which
 * widgets are enabled. protocol() adds the host's part, where two pages share one record and
 * switching pages passes values between them.
 */
#include "ZrAGridPage.h"
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOptionPlane5.h"
#include "ZrPointStyleCombo.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {
// Widgets that must be enabled or disabled as one group. The x and y lists are separate because a
// polar grid turns off the y lines but leaves the x lines usable.
const char *const xLineWidgets[] = {"xMajorLineStyle", "xMajorLineWidth", "xMajorColor",
    "xMinorLineStyle", "xMinorLineWidth", "xMinorColor"};
const char *const yLineWidgets[] = {"yMajorLineStyle", "yMajorLineWidth", "yMajorColor",
    "yMinorLineStyle", "yMinorLineWidth", "yMinorColor"};
// The two point size sliders are left out on purpose: enabling() expects them to stay enabled even
// when these four are disabled.
const char *const pointWidgets[]
    = {"PointStyleMajor", "PointColorMajor", "PointStyleMinor", "PointColorMinor"};

// Starts from a visible, non-polar line grid with 12 rays, so the x and y line widgets begin
// enabled and the point widgets and ray field disabled.
ZrOptionPlane5 gridOptions()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Grid"));
    options.grid.showGrid = true;
    options.grid.showGridDots = false;
    options.grid.usePolarGrid = false;
    options.grid.polarRays = 12;
    return options;
}

/// Whether every named widget is enabled (1), every one disabled (0), or
/// they differ (-1).
int enabledState(QWidget *page, const char *const *names, int count)
{
    int on = 0;
    // Each enabled widget adds 1. For the six x line widgets a sum of 6 gives 1, a sum of 0 gives
    // 0, and 1 to 5 gives -1. isEnabled() is also false when a parent widget is disabled.
    for (int i = 0; i < count; ++i)
        on += pageChild<QWidget>(page, names[i])->isEnabled();
    return on == count ? 1 : on == 0 ? 0 : -1;
}

// Takes the count from the array type, so adding a name to a list needs no second change. Passing
// three arguments selects the plain overload above, so this does not call itself.
template<size_t N> int enabledState(QWidget *page, const char *const (&names)[N])
{
    return enabledState(page, names, int(N));
}
} // namespace

class TestZrAGridPage : public QObject
{
    Q_OBJECT

private slots:
    void enabling_data();
    void enabling();
    void clicksCommitAtOnce();
    void rays_data();
    void rays();
    void pointSizeIsHeldInRange();
    void pensAndPointsRoundTrip();
    void protocol();
    void nullRecord();
};

void TestZrAGridPage::enabling_data()
{
    QTest::addColumn<bool>("dots");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("polar");
    // The last four columns hold expected enabled states as 1 or 0. No row expects -1, so a partly
    // enabled group fails.
    QTest::addColumn<int>("xLines");
    QTest::addColumn<int>("yLines");
    QTest::addColumn<int>("pointMarks");
    QTest::addColumn<int>("rays");
    QTest::newRow("lines") << false << true << false << 1 << 1 << 0 << 0;
    // The polar grid swaps the y line widgets for the ray count; the x line widgets stay enabled.
    QTest::newRow("lines polar") << false << true << true << 1 << 0 << 0 << 1;
    QTest::newRow("points") << true << true << false << 0 << 0 << 1 << 0;
    QTest::newRow("points polar") << true << true << true << 0 << 0 << 1 << 1;
    // With the grid hidden, the line, point and ray widgets are disabled whatever the other two
    // flags say.
    QTest::newRow("hidden lines") << false << false << false << 0 << 0 << 0 << 0;
    QTest::newRow("hidden lines polar") << false << false << true << 0 << 0 << 0 << 0;
    QTest::newRow("hidden points") << true << false << false << 0 << 0 << 0 << 0;
    QTest::newRow("hidden points polar") << true << false << true << 0 << 0 << 0 << 0;
}

void TestZrAGridPage::enabling()
{
    QFETCH(bool, dots);
    QFETCH(bool, shown);
    QFETCH(bool, polar);
    ZrOptionPlane5 options = gridOptions();
    options.grid.showGridDots = dots;
    options.grid.showGrid = shown;
    options.grid.usePolarGrid = polar;
    ZrAGridPage page(&options);
    page.updateWidgets();
    QTEST(enabledState(&page, xLineWidgets), "xLines");
    QTEST(enabledState(&page, yLineWidgets), "yLines");
    QTEST(enabledState(&page, pointWidgets), "pointMarks");
    QTEST(int(pageChild<QLineEdit>(&page, "polarRays")->isEnabled()), "rays");
    // These must stay enabled in all eight rows. Among them is showGrid, without which a hidden
    // grid could not be turned on again from the page.
    for (const char *always :
        {"PointSizeMajor", "PointSizeMinor", "showGrid", "lines", "points", "polarGrid"})
        QVERIFY(pageChild<QWidget>(&page, always)->isEnabled());
    QCOMPARE(pageChild<QRadioButton>(&page, "points")->isChecked(), dots);
    QCOMPARE(pageChild<QRadioButton>(&page, "lines")->isChecked(), !dots);
}

void TestZrAGridPage::clicksCommitAtOnce()
{
    ZrOptionPlane5 options = gridOptions();
    ZrAGridPage page(&options);
    page.updateWidgets();
    auto *rays = pageChild<QLineEdit>(&page, "polarRays");
    auto *showGrid = pageChild<QCheckBox>(&page, "showGrid");

    // A real mouse click is used because the page must store and refresh without a call to
    // update().
    QTest::mouseClick(pageChild<QRadioButton>(&page, "points"), Qt::LeftButton);
    QVERIFY(options.grid.showGridDots);
    QCOMPARE(enabledState(&page, xLineWidgets), 0);
    QCOMPARE(enabledState(&page, pointWidgets), 1);

    QTest::mouseClick(pageChild<QRadioButton>(&page, "lines"), Qt::LeftButton);
    QVERIFY(!options.grid.showGridDots);
    QTest::mouseClick(pageChild<QCheckBox>(&page, "polarGrid"), Qt::LeftButton);
    QVERIFY(options.grid.usePolarGrid);
    QCOMPARE(enabledState(&page, yLineWidgets), 0);
    QCOMPARE(enabledState(&page, xLineWidgets), 1);
    QVERIFY(rays->isEnabled());

    // "Show Grid" is not committed by its click, nor does it disable.
    QTest::mouseClick(showGrid, Qt::LeftButton);
    QVERIFY(!showGrid->isChecked());
    QVERIFY(options.grid.showGrid);
    QCOMPARE(enabledState(&page, xLineWidgets), 1);
    // This click stores the whole page, so the pending "Show Grid" change goes in along with the
    // polar flag. Only then do the line widgets and the ray field become disabled.
    QTest::mouseClick(pageChild<QCheckBox>(&page, "polarGrid"), Qt::LeftButton);
    QVERIFY(!options.grid.showGrid);
    QCOMPARE(enabledState(&page, xLineWidgets), 0);
    QCOMPARE(enabledState(&page, yLineWidgets), 0);
    QVERIFY(!rays->isEnabled());
}

void TestZrAGridPage::rays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // The text is read as decimal, so "036" becomes 36 and is shown again without its zero. An
    // empty field is stored as 0 and then reads "0".
    QTest::newRow("leading zero") << "036" << 36 << "36";
    QTest::newRow("three digits") << "999" << 999 << "999";
    QTest::newRow("empty") << "" << 0 << "0";
}

void TestZrAGridPage::rays()
{
    QFETCH(QString, typed);
    ZrOptionPlane5 options = gridOptions();
    options.grid.usePolarGrid = true;
    ZrAGridPage page(&options);
    page.updateWidgets();
    auto *rays = pageChild<QLineEdit>(&page, "polarRays");
    QCOMPARE(rays->text(), QStringLiteral("12"));
    // Sends key presses because they pass through the line edit's own input handling, including a
    // validator if one is set, which setText() skips. Clearing the initial "12" first means the
    // empty row, which types nothing, really leaves the field empty.
    rays->selectAll();
    QTest::keyClick(rays, Qt::Key_Backspace);
    QTest::keyClicks(rays, typed);
    page.update();
    // The cast matches the int type of the "stored" column, since QTEST needs both sides to have
    // the same type.
    QTEST(int(options.grid.polarRays), "stored");
    QTEST(rays->text(), "shown");
}

void TestZrAGridPage::pointSizeIsHeldInRange()
{
    ZrOptionPlane5 options = gridOptions();
    // One size lies above the range and one below it. Loading 40 already shows 30 on the slider,
    // and update() then writes 30 and 1 to the record, so storing an unedited page can change
    // out-of-range values.
    options.grid.majorDotSize = 40;
    options.grid.minorDotSize = 0;
    ZrAGridPage page(&options);
    page.updateWidgets();
    QCOMPARE(pageChild<QSlider>(&page, "PointSizeMajor")->value(), 30);
    page.update();
    QCOMPARE(options.grid.majorDotSize, 30);
    QCOMPARE(options.grid.minorDotSize, 1);
}

void TestZrAGridPage::pensAndPointsRoundTrip()
{
    ZrOptionPlane5 options = gridOptions();
    ZrAGridPage page(&options);
    page.updateWidgets();
    // The edits are spread over different pens, axes and point settings, so a widget wired to the
    // wrong field shows up in the checks below.
    auto *width = pageChild<ZrLineWidthCombo>(&page, "yMinorLineWidth");
    width->setEditText(QStringLiteral("0.7mm"));
    auto *style = pageChild<ZrLineStyleCombo>(&page, "xMajorLineStyle");
    style->setCurrentIndex(style->findData(int(Qt::DotLine)));
    pageChild<ZrColorButton>(&page, "yMajorColor")->setColor(Qt::magenta);
    auto *point = pageChild<ZrPointStyleCombo>(&page, "PointStyleMinor");
    point->setCurrentIndex(point->count() - 1);
    // Reads the style number from the chosen item before storing, so the test does not depend on
    // which styles the combo offers.
    const int pointStyle = point->currentData().toInt();
    pageChild<ZrColorButton>(&page, "PointColorMajor")->setColor(Qt::cyan);
    pageChild<QSlider>(&page, "PointSizeMinor")->setValue(17);
    page.update();

    const ZrOptionGrid &grid = options.grid;
    // The width is kept twice, as the typed text and in points: 0.7 mm is 0.7 * 72 / 25.4, about
    // 1.984 pt. Keeping the text lets the combo show "0.7mm" again.
    QCOMPARE(grid.yGridMinorPen.widthText, QStringLiteral("0.7mm"));
    QVERIFY(std::abs(grid.yGridMinorPen.widthPt - 1.984) < 0.01);
    QCOMPARE(width->currentText(), QStringLiteral("0.7mm"));
    QCOMPARE(grid.xGridMajorPen.pen.style(), Qt::DotLine);
    QCOMPARE(grid.yGridMajorPen.pen.color(), QColor(Qt::magenta));
    QCOMPARE(grid.minorDot, pointStyle);
    QCOMPARE(grid.majorDotColor, QColor(Qt::cyan));
    QCOMPARE(grid.minorDotSize, 17);
}

void TestZrAGridPage::protocol()
{
    ZrOptionPlane5 options = gridOptions();
    ZrAxesPageHost host;
    // Both pages edit the same record, so a value stored by one must appear in the other once it
    // is shown.
    auto *first = new ZrAGridPage(&options);
    auto *second = new ZrAGridPage(&options);
    host.addPage(QStringLiteral("Grid"), first);
    host.addPage(QStringLiteral("Again"), second);
    host.setCurrentPage(first);
    QCOMPARE(pageChild<QLineEdit>(first, "polarRays")->text(), QStringLiteral("12"));

    // Editing alone commits nothing; leaving the page does, and the next
    // page shows it.
    pageChild<QCheckBox>(first, "showGrid")->setChecked(false);
    QVERIFY(options.grid.showGrid);
    host.setCurrentPage(second);
    QVERIFY(!options.grid.showGrid);
    QVERIFY(!pageChild<QCheckBox>(second, "showGrid")->isChecked());

    // "Set As Default" commits the shown page.
    pageChild<QCheckBox>(second, "showGrid")->setChecked(true);
    host.setAsDefault();
    QVERIFY(options.grid.showGrid);

    // Cancel after editing leaves the record as it was; OK commits.
    pageChild<QCheckBox>(second, "showGrid")->setChecked(false);
    host.reject();
    QVERIFY(options.grid.showGrid);
    // The box is still unchecked after reject(), so accept() stores false without another edit.
    host.accept();
    QVERIFY(!options.grid.showGrid);
}

void TestZrAGridPage::nullRecord()
{
    ZrAGridPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("ZrAGridPage"));
    page.updateWidgets();
    QTest::mouseClick(pageChild<QRadioButton>(&page, "points"), Qt::LeftButton);
    page.update();
    // Without a record the ray field stays empty. It does not turn into "0", as an empty field
    // does when there is a record to store into.
    QCOMPARE(pageChild<QLineEdit>(&page, "polarRays")->text(), QString());
}

ZR_TEST_MAIN(TestZrAGridPage)
#include "tst_zragridpage.moc"
