/*
 * Checks a page of radio buttons that edits three integer conventions, first on a private object
 * and then on the program-wide gStatCompatibility. Codes reach the radios through updateWidgets()
 * and return through update() or updateOptions(). Inside a host, moving to another page stores
 * them as well. Writing to QSettings is a separate step, so the last test follows one choice from
 * the radio through the global object to the saved key.
 */
#include "ZrStatPageFixture.h"

#include "ZrSStatPreferencesPage.h"
#include "ZrStatCompatibility.h"
#include "ZrTestApp.h"

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {
// The page works on the fixture's own conventions object, so tests using it leave
// gStatCompatibility alone. That object is declared before host and therefore outlives it.
struct PageFixture
{
    PageFixture()
    {
        page = new ZrSStatPreferencesPage(&conventions);
        host.addPage(QStringLiteral("Stat: Other"), page);
        host.setCurrentPage(page);
        page->updateWidgets();
    }
    template<typename T> T *child(const char *name) { return pageChild<T>(page, name); }
    ZrStatCompatibility conventions;
    ZrAxesPageHost host;
    ZrSStatPreferencesPage *page = nullptr;
};
} // namespace

/// The page of the statistics conventions: each code shows its radio and
/// each radio stores its code; it writes the conventions object only.
class TestZrSStatPreferencesPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The last test counts on it, since it
    // expects QSettings to hold no keys at all.
    void init() { ZrTestApp::clearSettings(); }
    // A failed comparison returns from the test early, but cleanup() still runs, so the changed
    // global cannot leak into the next test. Only this field is reset because it is the only one
    // the tests change in the global object.
    void cleanup() { gStatCompatibility.calcQuartile = 0; }

    void radiosAndCodes_data()
    {
        QTest::addColumn<int>("quartile");
        QTest::addColumn<int>("seasonalised");
        QTest::addColumn<int>("percentile");
        QTest::addColumn<QString>("checked");
        // The expected names are in alphabetical order, not in the order of the form. The row
        // "quartile 2" reads 2 as p75, 0 as methodOne and 1 as discrete, giving
        // "discrete|methodOne|p75".
        QTest::newRow("all 0") << 0 << 0 << 0 << "exclude|interpolated|methodOne";
        QTest::newRow("1 1 1") << 1 << 1 << 1 << "discrete|include|methodTwo";
        QTest::newRow("quartile 2") << 2 << 0 << 1 << "discrete|methodOne|p75";
        // No radio stands for 3, 2 or 5, so every group must end up with nothing checked.
        QTest::newRow("unknown codes") << 3 << 2 << 5 << "";
    }
    void radiosAndCodes()
    {
        QFETCH(int, quartile);
        QFETCH(int, seasonalised);
        QFETCH(int, percentile);
        QFETCH(QString, checked);
        PageFixture f;
        // A stale choice from an earlier load must not survive.
        f.child<QRadioButton>("include")->setChecked(true);
        f.conventions.calcQuartile = quartile;
        f.conventions.calcSeasonalised = seasonalised;
        f.conventions.calcPercentile = percentile;
        f.page->updateWidgets();
        QCOMPARE(checkedNames<QRadioButton>(f.page), checked);
        // Stored back unchanged, unknown codes included.
        f.page->update();
        // With the unknown codes no radio is checked, so the store must leave the fields as they
        // are instead of falling back to 0.
        QCOMPARE(f.conventions.calcQuartile, quartile);
        QCOMPARE(f.conventions.calcSeasonalised, seasonalised);
        QCOMPARE(f.conventions.calcPercentile, percentile);
        // Every radio stores its code.
        const struct
        {
            const char *radio;
            // Points into f.conventions, so the check after each store reads the live field and
            // one loop serves all three conventions.
            int *field;
            int code;
        } choices[] = {{"exclude", &f.conventions.calcQuartile, 0},
            {"include", &f.conventions.calcQuartile, 1}, {"p75", &f.conventions.calcQuartile, 2},
            {"methodOne", &f.conventions.calcSeasonalised, 0},
            {"methodTwo", &f.conventions.calcSeasonalised, 1},
            {"interpolated", &f.conventions.calcPercentile, 0},
            {"discrete", &f.conventions.calcPercentile, 1}};
        for (const auto &choice : choices) {
            // Checking one radio clears the others of its group, so nothing has to be undone
            // between choices, even when the row began with no radio checked.
            f.child<QRadioButton>(choice.radio)->setChecked(true);
            f.page->updateOptions();
            QCOMPARE(*choice.field, choice.code);
        }
    }

    void theFormIsAsListed()
    {
        PageFixture f;
        QCOMPARE(f.page->objectName(), QStringLiteral("ZrSStatPreferencesPage"));
        QCOMPARE(f.child<QGroupBox>("groupBox")->title(), QStringLiteral("Calclulating Quartiles"));
        QCOMPARE(f.child<QGroupBox>("groupBox_2")->title(), QStringLiteral("Seasonalised Data"));
        QCOMPARE(
            f.child<QGroupBox>("groupBox_3")->title(), QStringLiteral("Calculating Percentiles"));
        QCOMPARE(f.child<QRadioButton>("interpolated")->text(),
            QStringLiteral("Interpolated (Excel Style)"));
    }

    /// The program's conventions take a choice when the page is left;
    /// only saving the statistics options writes them to "ZrS".
    void leavingThePageSetsTheProgramsConventions()
    {
        auto *page = new ZrSStatPreferencesPage(&gStatCompatibility);
        ZrAxesPageHost host;
        host.addPage(QStringLiteral("Stat: Other"), page);
        // A second page is needed so that there is somewhere to go: row 1 of the list is this one.
        host.addPage(QStringLiteral("Other"), new ZrPropertiesPage);
        host.setCurrentPage(page);
        page->updateWidgets();
        pageChild<QRadioButton>(page, "p75")->setChecked(true);
        auto *list = host.findChild<QListWidget *>(QStringLiteral("tree"));
        // Changing the row leaves the statistics page, and that alone must store p75 as code 2;
        // neither update() nor accept() has been called.
        list->setCurrentRow(1);
        QCOMPARE(gStatCompatibility.calcQuartile, 2);
        // Rejecting neither writes settings nor takes the choice back: the 2 stored on leaving the
        // page stays.
        host.reject();
        QVERIFY(QSettings().allKeys().isEmpty());
        QCOMPARE(gStatCompatibility.calcQuartile, 2);
        host.accept();
        // This temporary options object was never told of the choice, so the 2 found under the key
        // has to come from gStatCompatibility.
        ZrOptionStat3().saveSettings(QStringLiteral("ZrS"));
        QCOMPARE(QSettings().value(QStringLiteral("ZrS/CalcQuartile")).toInt(), 2);
    }
};

ZR_TEST_MAIN(TestZrSStatPreferencesPage)
#include "tst_zrsstatpreferencespage.moc"
