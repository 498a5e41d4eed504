/*
 * Checks how the preferences page moves values between its widgets and a graph option record. The
 * page shows the sizes of function record 0 and, when it stores them, writes them into all the
 * function records; density, zoom ratio and check boxes have one value each. One test goes through
 * a host dialog and its accept, the others load the widgets, type a text and store by direct
 * calls. The expected numbers depend on the values that prepare sets first.
 */
#include "ZrAxesPageHost.h"
#include "ZrGraphPreferencesPage.h"
#include "ZrOptionGraph4.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace {
/// Defaults whose function records differ from record 0, so that a write
/// into all ten shows.
void prepare(ZrOptionGraph4 &options)
{
    options.frAgree = false;
    options.frDivisions = 120;
    options.plane.keyZoomRatio = 2;
    options.rightClickOnAxes = true;
    options.joinDomainJumps = false;
    for (int i = 0; i < ZrOptionGraph4::functionSlots; ++i) {
        ZrOptionFunction4 &function = options.functions[size_t(i)];
        // Record 0 gets 4 and record 9 gets 13, so a test can tell a copied size from one left
        // alone.
        function.endCircleSize = 4 + i;
        function.pointDiscontinuitySize = 3 + i;
        function.vectorArrowSize = 10 + i;
        function.outOfRangeArrowSize = 12 + i;
    }
}

using SizeField = int ZrOptionFunction4::*;
} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template and must be
// used at global scope. The data table needs it to carry the member pointer in a column.
Q_DECLARE_METATYPE(SizeField)

class TestZrGraphPreferencesPage : public QObject
{
    Q_OBJECT

private slots:
    void bothWays();
    void sizesReachEveryRecord_data();
    void sizesReachEveryRecord();
    void numbers_data();
    void numbers();
    void nullRecord();
};

void TestZrGraphPreferencesPage::bothWays()
{
    ZrOptionGraph4 options;
    prepare(options);
    ZrAxesPageHost host;
    auto *page = new ZrGraphPreferencesPage(&options);
    host.addPage(QStringLiteral("Graph: Other"), page);
    host.setCurrentPage(page);
    QVERIFY(!page->isHeadingPage());
    // The sizes expected here are those of record 0, for instance 4 for the domain circle,
    // although the other records hold larger ones.
    const struct
    {
        const char *name;
        const char *text;
    } shown[] = {{"dotsDensity", "120"}, {"keyZoomRatio", "2"}, {"domainSize", "4"},
        {"discontinuitySize", "3"}, {"vectorArrowSize", "10"}, {"outOfRangeArrowSize", "12"}};
    for (const auto &row : shown)
        QCOMPARE(pageChild<QLineEdit>(page, row.name)->text(), QLatin1String(row.text));
    QVERIFY(!pageChild<QCheckBox>(page, "shadeAcceptRegion")->isChecked());
    QVERIFY(pageChild<QCheckBox>(page, "rightClickOnAxes")->isChecked());
    QVERIFY(!pageChild<QCheckBox>(page, "joinDomainBreaks")->isChecked());

    // Each click flips a box from its prepared state: off to on, on to off, off to on.
    pageChild<QCheckBox>(page, "shadeAcceptRegion")->click();
    pageChild<QCheckBox>(page, "rightClickOnAxes")->click();
    pageChild<QCheckBox>(page, "joinDomainBreaks")->click();
    // The clicks must stay in the widgets until the host accepts.
    QVERIFY(!options.frAgree);
    host.accept();
    QVERIFY(options.frAgree);
    QVERIFY(!options.rightClickOnAxes);
    QVERIFY(options.joinDomainJumps);
    // Untouched sizes are record 0's, written into all ten.
    for (const ZrOptionFunction4 &function : options.functions) {
        QCOMPARE(function.endCircleSize, 4);
        QCOMPARE(function.outOfRangeArrowSize, 12);
    }
    // Values that were shown and stored without an edit must come back unchanged from their text.
    QCOMPARE(options.frDivisions, 120);
    QCOMPARE(options.plane.keyZoomRatio, 2.0);
}

void TestZrGraphPreferencesPage::sizesReachEveryRecord_data()
{
    QTest::addColumn<QString>("widget");
    // A pointer to member lets one test body check four different fields, each row naming the
    // widget that feeds its field.
    QTest::addColumn<SizeField>("field");
    QTest::newRow("domain") << "domainSize" << &ZrOptionFunction4::endCircleSize;
    QTest::newRow("discontinuity")
        << "discontinuitySize" << &ZrOptionFunction4::pointDiscontinuitySize;
    QTest::newRow("vector arrow") << "vectorArrowSize" << &ZrOptionFunction4::vectorArrowSize;
    QTest::newRow("out of range arrow")
        << "outOfRangeArrowSize" << &ZrOptionFunction4::outOfRangeArrowSize;
}

void TestZrGraphPreferencesPage::sizesReachEveryRecord()
{
    QFETCH(QString, widget);
    QFETCH(SizeField, field);
    ZrOptionGraph4 options;
    prepare(options);
    ZrGraphPreferencesPage page(&options);
    // No host drives the page in this test, so it must load the widgets itself before typing.
    // Otherwise the later store would not start from the record's values.
    page.updateWidgets();
    page.findChild<QLineEdit *>(widget)->setText(QStringLiteral("7"));
    page.update();
    for (const ZrOptionFunction4 &function : options.functions)
        QCOMPARE(function.*field, 7);
}

void TestZrGraphPreferencesPage::numbers_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("typed");
    // One double column serves integer and fractional fields alike; the test converts the stored
    // integers before comparing.
    QTest::addColumn<double>("stored");
    // The density is an integer field, so the fraction is cut off and not rounded to 3.
    QTest::newRow("density truncated") << "dotsDensity"
                                       << "2.9" << 2.0;
    QTest::newRow("density not clamped") << "dotsDensity"
                                         << "900" << 900.0;
    QTest::newRow("density abc kept") << "dotsDensity"
                                      << "abc" << 120.0;
    QTest::newRow("density empty kept") << "dotsDensity"
                                        << "" << 120.0;
    // The ratio field accepts an expression: 3/2 is stored as 1.5.
    QTest::newRow("ratio fraction") << "keyZoomRatio"
                                    << "3/2" << 1.5;
    // A ratio must be above zero. Zero, negative numbers and unreadable text leave the prepared 2
    // in place.
    QTest::newRow("ratio 0 kept") << "keyZoomRatio"
                                  << "0" << 2.0;
    QTest::newRow("ratio negative kept") << "keyZoomRatio"
                                         << "-1.5" << 2.0;
    QTest::newRow("ratio abc kept") << "keyZoomRatio"
                                    << "abc" << 2.0;
    // Truncation gives -3 where rounding down would give -4, and a negative size is stored as it
    // is.
    QTest::newRow("size truncated toward 0") << "domainSize"
                                             << "-3.9" << -3.0;
    // Record 9 keeps its own size.
    QTest::newRow("size abc kept") << "domainSize"
                                   << "abc" << 13.0;
    // A size too large for the field ends at the largest 32-bit int, which a double holds exactly.
    QTest::newRow("size beyond int") << "domainSize"
                                     << "9999999999999" << 2147483647.0;
}

void TestZrGraphPreferencesPage::numbers()
{
    QFETCH(QString, widget);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    ZrOptionGraph4 options;
    prepare(options);
    ZrGraphPreferencesPage page(&options);
    page.updateWidgets();
    page.findChild<QLineEdit *>(widget)->setText(typed);
    page.updateOptions();
    // The order of this array is the order of the indexes chosen just below: density, ratio, size.
    // The size is read from record 9, the one furthest from what the page shows.
    const double values[] = {double(options.frDivisions), options.plane.keyZoomRatio,
        double(options.functions[9].endCircleSize)};
    const int which = widget == QLatin1String("dotsDensity") ? 0
        : widget == QLatin1String("keyZoomRatio")            ? 1
                                                             : 2;
    QCOMPARE(values[which], stored);
    // The others take what the page shows: record 0's size into record 9.
    const double shown[] = {120.0, 2.0, 4.0};
    // Editing one field must not disturb the others. When the density is edited, record 9 changes
    // from 13 to 4, because the page stores the size it shows.
    for (int other = 0; other < 3; ++other)
        if (other != which)
            QCOMPARE(values[other], shown[other]);
}

void TestZrGraphPreferencesPage::nullRecord()
{
    // Without a record there is nothing to load or store. Both calls must return normally and
    // leave the typed text alone.
    ZrGraphPreferencesPage page(nullptr);
    page.findChild<QLineEdit *>(QStringLiteral("domainSize"))->setText(QStringLiteral("7"));
    page.update();
    page.updateDefaults();
    QCOMPARE(
        page.findChild<QLineEdit *>(QStringLiteral("domainSize"))->text(), QStringLiteral("7"));
}

ZR_TEST_MAIN(TestZrGraphPreferencesPage)
#include "tst_zrgraphpreferencespage.moc"
