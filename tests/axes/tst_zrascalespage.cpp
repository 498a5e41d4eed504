/*
 * Checks how a ZrAScalesPage moves ranges, steps, scale measurements, the scale font and break
 * settings between its widgets and a ZrOptionPlane5. Each test but the last loads a local record
 * with updateWidgets(), edits widgets and stores them with update(); the Auto boxes and the scale
 * restriction buttons are also expected to store on a click. Ranges, steps and the log flag belong
 * to one axis, whereas the font, its colour and the break settings are loaded from the x axis and
 * written to both.
 */
#include "ZrAScalesPage.h"
#include "ZrAxesPageHost.h"
#include "ZrBreakCombo.h"
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
ZrOptionPlane5 scalesOptions()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        // With the automatic choices off, whether a field is enabled depends at first on the scale
        // restriction alone. Tests then switch on the Auto boxes they need.
        axis->autoMin = axis->autoMax = axis->autoMinor = axis->autoMajor = false;
        axis->scaleFont = QFont(QStringLiteral("DejaVu Serif"), 12);
    }
    options.scaleRestriction = ZrOptionPlane5::ScaleFree;
    // The page shows these divided by 100, as "10" and "5". The values differ so that a swap of x
    // and y is noticed.
    options.xScaleMeasurement = 1000;
    options.yScaleMeasurement = 500;
    return options;
}

// The ten line edits whose enabled state enabling() compares in each row. A name missing from a
// row's "disabled" list must therefore be enabled.
const char *const fieldNames[]
    = {"xMin", "xMax", "xMinor", "xMajor", "yMin", "yMax", "yMinor", "yMajor", "xScale", "yScale"};
} // namespace

class TestZrAScalesPage : public QObject
{
    Q_OBJECT

private slots:
    void enabling_data();
    void enabling();
    void autoBoxCommitsAtOnce();
    void rangeTextsVerbatim();
    void measurement_data();
    void measurement();
    void scaleFontIntoBothAxes();
    void brokenScales();
    void nullRecord();
};

void TestZrAScalesPage::enabling_data()
{
    QTest::addColumn<int>("restriction");
    QTest::addColumn<QStringList>("autoBoxes");
    QTest::addColumn<QStringList>("disabled");
    // Without a fixed scale the two measurement fields are disabled, and so is the field next to
    // each ticked Auto box.
    QTest::newRow("free") << 0 << QStringList() << QStringList {"xScale", "yScale"};
    QTest::newRow("free auto") << 0
                               << QStringList {"xAutoMin", "yAutoMax", "xAutoMajor", "yAutoMinor"}
                               << QStringList {
                                      "xMin", "yMax", "xMajor", "yMinor", "xScale", "yScale"};
    QTest::newRow("equal auto") << 1 << QStringList {"xAutoMax"}
                                << QStringList {"xMax", "xScale", "yScale"};
    // A fixed scale reverses this: the measurement fields open and the four range ends close,
    // while the steps stay editable.
    QTest::newRow("fixed") << 2 << QStringList() << QStringList {"xMin", "xMax", "yMin", "yMax"};
    QTest::newRow("fixed auto steps")
        << 2 << QStringList {"xAutoMinor", "yAutoMajor", "yAutoMin"}
        << QStringList {"xMin", "xMax", "yMin", "yMax", "xMinor", "yMajor"};
}

void TestZrAScalesPage::enabling()
{
    QFETCH(int, restriction);
    QFETCH(QStringList, autoBoxes);
    QFETCH(QStringList, disabled);
    ZrOptionPlane5 options = scalesOptions();
    options.scaleRestriction = restriction;
    ZrAScalesPage page(&options);
    page.updateWidgets();
    for (const QString &name : autoBoxes)
        page.findChild<QCheckBox *>(name)->setChecked(true);
    // setChecked() does not emit clicked(), so the boxes are stored and the fields refreshed
    // through update() here. The immediate path is covered by autoBoxCommitsAtOnce().
    page.update();
    for (const char *name : fieldNames)
        QCOMPARE(pageChild<QLineEdit>(&page, name)->isEnabled(),
            !disabled.contains(QLatin1String(name)));
    for (const char *always :
        {"xAutoMin", "yAutoMajor", "xLog", "yLog", "scalesFree", "scalesFixed", "allowBroken",
            "breakStyle", "FontName", "FontSize", "Bold", "FontColor"})
        QVERIFY(pageChild<QWidget>(&page, always)->isEnabled());
}

void TestZrAScalesPage::autoBoxCommitsAtOnce()
{
    ZrOptionPlane5 options = scalesOptions();
    options.xAxis.min = QStringLiteral("-5");
    ZrAScalesPage page(&options);
    page.updateWidgets();
    auto *xMin = pageChild<QLineEdit>(&page, "xMin");
    pageChild<QCheckBox>(&page, "xAutoMin")->click();
    QVERIFY(options.xAxis.autoMin);
    QVERIFY(!xMin->isEnabled());
    // An automatic minimum disables the field but keeps its text. The next lines show that
    // update() stores the text of a disabled field as well.
    QCOMPARE(xMin->text(), QStringLiteral("-5"));
    xMin->setText(QStringLiteral("-7"));
    page.update();
    QCOMPARE(options.xAxis.min, QStringLiteral("-7"));

    // "Fixed" disables the ranges whatever the Auto boxes say; "Free" restores them.
    pageChild<QRadioButton>(&page, "scalesFixed")->click();
    QCOMPARE(options.scaleRestriction, int(ZrOptionPlane5::ScaleFixed));
    QVERIFY(!pageChild<QLineEdit>(&page, "yMin")->isEnabled());
    QVERIFY(pageChild<QLineEdit>(&page, "xScale")->isEnabled());
    pageChild<QRadioButton>(&page, "scalesFree")->click();
    QCOMPARE(options.scaleRestriction, int(ZrOptionPlane5::ScaleFree));
    QVERIFY(pageChild<QLineEdit>(&page, "yMin")->isEnabled());
    // Going back to "Free" restores a range field only if its Auto box is off: yMin opens again,
    // while xMin stays disabled because xAutoMin is still ticked.
    QVERIFY(!xMin->isEnabled());
}

void TestZrAScalesPage::rangeTextsVerbatim()
{
    ZrOptionPlane5 options = scalesOptions();
    ZrAScalesPage page(&options);
    page.updateWidgets();
    const struct
    {
        const char *name;
        const char *text;
        // Points into the options record above, so the loop after update() reads the stored value
        // directly.
        QString *field;
    } fields[] = {{"xMin", "-2pi", &options.xAxis.min}, {"xMax", "2pi", &options.xAxis.max},
        {"xMinor", "pi/6", &options.xAxis.minor}, {"xMajor", "1/3", &options.xAxis.major},
        {"yMin", "-1,5", &options.yAxis.min}, {"yMax", "e", &options.yAxis.max},
        {"yMinor", "0.25", &options.yAxis.minor}, {"yMajor", "", &options.yAxis.major}};
    // The texts include a multiple of pi, a fraction, a decimal comma and an empty string. They
    // must be stored and shown exactly as typed, neither evaluated nor reformatted.
    for (const auto &field : fields)
        pageChild<QLineEdit>(&page, field.name)->setText(QLatin1String(field.text));
    pageChild<QCheckBox>(&page, "yLog")->setChecked(true);
    page.update();
    for (const auto &field : fields) {
        QCOMPARE(*field.field, QLatin1String(field.text));
        QCOMPARE(pageChild<QLineEdit>(&page, field.name)->text(), QLatin1String(field.text));
    }
    QVERIFY(options.yAxis.logScale);
    QVERIFY(!options.xAxis.logScale);
}

void TestZrAScalesPage::measurement_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // The stored value is 100 times the typed one, so "12.5" gives 1250 and "0,5" gives 50.
    QTest::newRow("12.5") << "12.5" << 1250.0;
    QTest::newRow("decimal comma") << "0,5" << 50.0;
    QTest::newRow("smallest") << "0.001" << 0.1;
    // Empty, zero and too large inputs are refused, and the record keeps its earlier 1000.
    QTest::newRow("empty") << "" << 1000.0;
    QTest::newRow("zero") << "0" << 1000.0;
    QTest::newRow("too large") << "20000" << 1000.0;
}

void TestZrAScalesPage::measurement()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    ZrOptionPlane5 options = scalesOptions();
    // Only a fixed scale enables the measurement fields, so the test sets it before loading.
    options.scaleRestriction = ZrOptionPlane5::ScaleFixed;
    ZrAScalesPage page(&options);
    page.updateWidgets();
    auto *xScale = pageChild<QLineEdit>(&page, "xScale");
    QCOMPARE(xScale->text(), QStringLiteral("10"));
    QCOMPARE(pageChild<QLineEdit>(&page, "yScale")->text(), QStringLiteral("5"));
    xScale->setText(typed);
    page.update();
    QCOMPARE(options.xScaleMeasurement, stored);
    // The y field was not edited, so its 500 must survive the trip through "5" and back.
    QCOMPARE(options.yScaleMeasurement, 500.0);
}

void TestZrAScalesPage::scaleFontIntoBothAxes()
{
    ZrOptionPlane5 options = scalesOptions();
    options.xAxis.scaleColor = Qt::blue;
    options.yAxis.scaleFont = QFont(QStringLiteral("DejaVu Sans"), 20);
    options.yAxis.scaleColor = Qt::green;
    ZrAScalesPage page(&options);
    page.updateWidgets();
    QCOMPARE(pageChild<ZrFontSizeCombo>(&page, "FontSize")->currentText(), QStringLiteral("12"));
    // Storing without an edit already replaces the y axis's font and colour with those loaded from
    // x. A difference between the axes does not outlast one update().
    page.update();
    QCOMPARE(options.yAxis.scaleFont, options.xAxis.scaleFont);
    QCOMPARE(options.yAxis.scaleColor, QColor(Qt::blue));

    pageChild<ZrFontSizeCombo>(&page, "FontSize")->setEditText(QStringLiteral("9"));
    pageChild<QPushButton>(&page, "Bold")->click();
    pageChild<ZrColorButton>(&page, "FontColor")->setColor(Qt::red);
    page.update();
    for (const ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        QCOMPARE(axis->scaleFont.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(axis->scaleFont.pointSizeF(), 9.0);
        QVERIFY(axis->scaleFont.bold());
        QCOMPARE(axis->scaleColor, QColor(Qt::red));
    }
}

void TestZrAScalesPage::brokenScales()
{
    ZrOptionPlane5 options = scalesOptions();
    options.xAxis.allowBreakScale = true;
    options.yAxis.allowBreakScale = true;
    // The combo shows the x axis's type 3, and update() writes it over the y axis's 1.
    options.xAxis.breakType = 3;
    options.yAxis.breakType = 1;
    ZrAScalesPage page(&options);
    page.updateWidgets();
    auto *breakStyle = pageChild<ZrBreakCombo>(&page, "breakStyle");
    QCOMPARE(breakStyle->currentData().toInt(), 3);
    pageChild<QCheckBox>(&page, "allowBroken")->setChecked(false);
    page.update();
    QVERIFY(!options.xAxis.allowBreakScale);
    QVERIFY(!options.yAxis.allowBreakScale);
    QCOMPARE(options.yAxis.breakType, 3);

    // The combo has no item for type 7, so loading leaves it without a current item.
    options.xAxis.breakType = 7;
    page.updateWidgets();
    QCOMPARE(breakStyle->currentIndex(), -1);
    page.update();
    // No current item: each axis keeps its break type.
    QCOMPARE(options.xAxis.breakType, 7);
    QCOMPARE(options.yAxis.breakType, 3);
}

void TestZrAScalesPage::nullRecord()
{
    ZrAScalesPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("ZrAScalesPage"));
    pageChild<QCheckBox>(&page, "xAutoMin")->click();
    page.update();
    // The click ticks the Auto box, but with no record xMin stays enabled, unlike in
    // autoBoxCommitsAtOnce().
    QVERIFY(pageChild<QLineEdit>(&page, "xMin")->isEnabled());
}

ZR_TEST_MAIN(TestZrAScalesPage)
#include "tst_zrascalespage.moc"
