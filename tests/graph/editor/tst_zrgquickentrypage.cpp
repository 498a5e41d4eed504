/*
 * Checks how the quick entry page trades axis ranges, tick steps and a few plot options with a
 * graph. A small fixture joins a graph, a page host and the page, and the tests drive the page
 * through its sliders, fields and buttons. Text typed into a field stays in the page until
 * update() or the host's accept() stores it, while a slider move writes the new minimum to the
 * graph at once. In the other direction, options changed on the graph reach the widgets through
 * updateWidgets().
 */
#include "ZrAxesPageHost.h"
#include "ZrAxis5.h"
#include "ZrFakeInteraction.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphFixture.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTypedTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>

namespace {
/// The page on a graph whose x and y axes run as given, automatic steps on.
struct QuickPage
{
    // The default range -10 to 10 puts the slider at position 2, since the minimum lies 1 × the
    // maximum below zero. Options are set before the page is built because the page takes its
    // first state from the graph; a test that changes them later has to call updateWidgets().
    QuickPage(const QString &xMin = "-10", const QString &xMax = "10")
        : fixture({QStringLiteral("y=x")}, xMin, xMax)
    {
        // With these flags on, a changed maximum gives new steps; with them off the stored steps
        // stay, as the second half of stepsFromTheMaximum() shows.
        for (ZrOptionAxes2 *axis : {&plane().xAxis, &plane().yAxis})
            axis->autoMajor = axis->autoMinor = true;
        plane().angleSystem = AngleSystemDegrees;
        page = new ZrGQuickEntryPage(fixture.graph.get());
        host.addPage(QStringLiteral("Quick Entry"), page);
        host.setCurrentPage(page);
    }
    // Returns a reference into the graph's own options, so a test sees what is stored at that
    // moment and can also change it behind the page's back.
    ZrOptionPlane5 &plane() { return fixture.graph->options.plane; }

    // Declared before the host so that it is destroyed after it: the page was given a raw pointer
    // to this graph.
    ZrGraphFixture fixture;
    ZrAxesPageHost host;
    ZrGQuickEntryPage *page = nullptr;
};
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and reads its values with QFETCH or QTEST.
class TestZrGQuickEntryPage : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void sliderGivesMinimum_data();
    void sliderGivesMinimum();
    void stepsFromTheMaximum_data();
    void stepsFromTheMaximum();
    void typedMaximaKeepTheSlider();
    void aRangeFromElsewhereSnapsToTheSlider();
    void maximumOfZero_data();
    void maximumOfZero();
    void smallMaximaKeepTheMinimum_data();
    void smallMaximaKeepTheMinimum();
    void presetsStoreThePageFirst_data();
    void presetsStoreThePageFirst();
    void pageFieldsRoundTrip();
    void previewPaintsTheAxes();
    void axesTakeOrRefuse();
};

// Pins the step tables by size and a few entries, then the mapping from a ratio to a slider
// position. The steps expected further down rest on these entries.
void TestZrGQuickEntryPage::tables()
{
    // The checked entries fit a 1-2-5 series with three entries per decade: 0.0000000001 at 0, 5
    // at 32 and 10000000000 at 60. The last entry leaves the series and jumps to 1 followed by 43
    // zeros, a catch-all for huge maxima.
    const QStringList &decimal = ZrGQuickEntryPage::decimalStepTable();
    QCOMPARE(decimal.size(), 62);
    QCOMPARE(decimal.first(), QStringLiteral("0.0000000001"));
    QCOMPARE(decimal[1], QStringLiteral("0.0000000002"));
    QCOMPARE(decimal[32], QStringLiteral("5"));
    QCOMPARE(decimal[60], QStringLiteral("10000000000"));
    QCOMPARE(decimal.last(), QStringLiteral("1") + QString(43, QLatin1Char('0')));
    QCOMPARE(ZrGQuickEntryPage::piStepTable().size(), 10);
    QCOMPARE(ZrGQuickEntryPage::degreeStepTable().last().size(), 42);

    // The ratio is how far the minimum lies below zero, measured in maxima: -5 to 10 gives 0.5 and
    // so position 1. The pairs close in on the borders, such as 0.192 against 0.2 and 5.2 against
    // 5.3. A negative ratio falls to position 0, infinity to 4, and NaN, which compares false with
    // everything, has to land on 1.
    const struct
    {
        double ratio;
        int position;
    } positions[] = {{0, 0}, {0.192, 0}, {0.2, 1}, {0.57, 1}, {1, 2}, {1.732, 2}, {3, 3}, {5.2, 3},
        {5.3, 4}, {-1, 0}, {qQNaN(), 1}, {qInf(), 4}};
    for (const auto &row : positions)
        QCOMPARE(ZrGQuickEntryPage::sliderPosition(row.ratio), row.position);
}

void TestZrGQuickEntryPage::sliderGivesMinimum_data()
{
    // With a maximum of 10 the positions stand for shares of 0, 1/3, 1, 3 and 20 below zero. The
    // third is written to six places, hence -3.333333.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("xMin");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1") << 1 << "-3.333333";
    QTest::newRow("2") << 2 << "-10";
    QTest::newRow("3") << 3 << "-30";
    QTest::newRow("4") << 4 << "-200";
}

void TestZrGQuickEntryPage::sliderGivesMinimum()
{
    QFETCH(int, position);
    // The ratio 0.5 belongs to position 1 although that position itself stands for 1/3, so a page
    // that wrote back its slider's share on opening would show up here as a changed minimum.
    QuickPage quick(QStringLiteral("-5"), QStringLiteral("10"));
    auto *slider = pageChild<QSlider>(quick.page, "horizontalSlider");
    // Built on -5..10, the page shows position 1 and changes nothing.
    QCOMPARE(slider->value(), 1);
    QCOMPARE(quick.plane().xAxis.min, QStringLiteral("-5"));
    // QSlider reports a change only when the value differs. The page already shows position 1, so
    // that row goes to 0 first; otherwise nothing would be sent and the minimum would stay -5.
    slider->setValue(position == 1 ? 0 : position);
    slider->setValue(position);
    QTEST(quick.plane().xAxis.min, "xMin");
    QCOMPARE(quick.plane().xAxis.max, QStringLiteral("10"));
    QCOMPARE(slider->value(), position);

    auto *vertical = pageChild<QSlider>(quick.page, "verticalSlider");
    // The vertical slider goes to a position other than the horizontal one, 1 in the first row and
    // 0 in the rest, so an x value stored on the y axis would be noticed.
    vertical->setValue(position == 0 ? 1 : 0);
    QCOMPARE(quick.plane().yAxis.min, position == 0 ? QStringLiteral("-3.333333") : "0");
}

void TestZrGQuickEntryPage::stepsFromTheMaximum_data()
{
    // In the decimal rows the minor step lies two table entries below the major one: 5 with 1, 50
    // with 10, and the last entry (61) with 5000000000 (59). 360 and 2pi get steps in their own
    // notation, while 361 falls back to decimal steps.
    QTest::addColumn<QString>("xMin");
    QTest::addColumn<QString>("xMax");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::newRow("degrees from 0") << "0"
                                    << "360"
                                    << "60"
                                    << "30";
    QTest::newRow("degrees from -360") << "-360"
                                       << "360"
                                       << "180"
                                       << "60";
    QTest::newRow("decimal") << "-10"
                             << "10"
                             << "5"
                             << "1";
    QTest::newRow("pi") << "0"
                        << "2pi"
                        << "pi/3"
                        << "pi/6";
    QTest::newRow("not a degree maximum") << "0"
                                          << "361"
                                          << "50"
                                          << "10";
    QTest::newRow("past every entry") << "0" << QString("1") + QString(50, '0')
                                      << QString("1") + QString(43, '0') << "5000000000";
}

// Follows the steps from the page's texts to the graph: xMaxChanged() works them out, and update()
// stores them.
void TestZrGQuickEntryPage::stepsFromTheMaximum()
{
    QFETCH(QString, xMin);
    QFETCH(QString, xMax);
    QuickPage quick(xMin, xMax);
    quick.page->xMaxChanged(QString());
    QTEST(quick.page->xMajorText, "major");
    QTEST(quick.page->xMinorText, "minor");
    quick.page->update();
    QTEST(quick.plane().xAxis.major, "major");
    QTEST(quick.plane().xAxis.minor, "minor");

    // Steps typed by the user (no automatic steps) stay.
    QuickPage fixed(xMin, xMax);
    // The fixture turned automatic steps on, so they are switched off after construction, and
    // updateWidgets() makes the page read the flags and the 7 before the maximum is reported as
    // changed.
    fixed.plane().xAxis.autoMajor = false;
    fixed.plane().xAxis.autoMinor = false;
    fixed.plane().xAxis.major = QStringLiteral("7");
    fixed.page->updateWidgets();
    fixed.page->xMaxChanged(QString());
    QCOMPARE(fixed.page->xMajorText, QStringLiteral("7"));
}

// Types maxima key by key with the slider at position 2, so the minimum has to follow as the
// negated maximum after the last key.
void TestZrGQuickEntryPage::typedMaximaKeepTheSlider()
{
    QuickPage quick;
    auto *xMax = pageChild<QLineEdit>(quick.page, "xMax");
    // Clears the change marks first, so that layoutChanged below can only come from the typing.
    quick.fixture.graph->SetAllChange(false);
    xMax->selectAll();
    QTest::keyClicks(xMax, QStringLiteral("50"));
    QCOMPARE(quick.page->xMajorText, QStringLiteral("10"));
    QCOMPARE(quick.page->xMinorText, QStringLiteral("2"));
    QCOMPARE(quick.page->xMinText, QStringLiteral("-50"));
    QVERIFY(quick.fixture.graph->layoutChanged);
    xMax->selectAll();
    // 540 takes 90 and 45 in place of decimal steps, which shows that the steps are chosen again
    // for each new maximum.
    QTest::keyClicks(xMax, QStringLiteral("540"));
    QCOMPARE(quick.page->xMajorText, QStringLiteral("90"));
    QCOMPARE(quick.page->xMinorText, QStringLiteral("45"));
    QCOMPARE(quick.page->xMinText, QStringLiteral("-540"));
    // Nothing reaches the graph before the next update.
    QCOMPARE(quick.plane().xAxis.max, QStringLiteral("10"));
    // accept() stores the four x values together; up to here the graph still held its old maximum
    // of 10.
    quick.host.accept();
    QCOMPARE(quick.plane().xAxis.max, QStringLiteral("540"));
    QCOMPARE(quick.plane().xAxis.min, QStringLiteral("-540"));
    QCOMPARE(quick.plane().xAxis.major, QStringLiteral("90"));
    QCOMPARE(quick.plane().xAxis.minor, QStringLiteral("45"));

    auto *yMax = pageChild<QLineEdit>(quick.page, "yMax");
    // setText() sends textChanged but not textEdited, so the page has to react to changes made by
    // code as well as to typing. 20 at position 2 gives -20 with a major step of 5.
    yMax->setText(QStringLiteral("20"));
    QCOMPARE(quick.page->yMinText, QStringLiteral("-20"));
    QCOMPARE(quick.page->yMajorText, QStringLiteral("5"));
}

// Here the slider really moves, from 2 to 1, because -5 to 10 has the ratio 0.5. The move stores
// the share of position 1, so the graph's minimum turns from -5 into -3.333333. A page built on
// the same range leaves -5 alone, as sliderGivesMinimum() checks.
void TestZrGQuickEntryPage::aRangeFromElsewhereSnapsToTheSlider()
{
    QuickPage quick;
    QCOMPARE(pageChild<QSlider>(quick.page, "horizontalSlider")->value(), 2);
    quick.plane().xAxis.min = QStringLiteral("-5");
    quick.page->updateWidgets();
    QCOMPARE(pageChild<QSlider>(quick.page, "horizontalSlider")->value(), 1);
    QCOMPARE(quick.plane().xAxis.min, QStringLiteral("-3.333333"));
    QCOMPARE(quick.plane().xAxis.max, QStringLiteral("10"));
}

void TestZrGQuickEntryPage::maximumOfZero_data()
{
    QTest::addColumn<QString>("xMax");
    QTest::newRow("0") << "0";
    // The axis reads no number in these (pi is written in small letters).
    QTest::newRow("capital PI") << "2PI";
    QTest::newRow("words") << "abc";
}

/// A maximum of 0, or one that is no number, gives no steps; OK refuses it.
void TestZrGQuickEntryPage::maximumOfZero()
{
    QFETCH(QString, xMax);
    QuickPage quick;
    // Kept from before the change, because a maximum without steps has to leave the earlier step
    // texts as they were.
    const QString major = quick.page->xMajorText;
    const QString minor = quick.page->xMinorText;
    pageChild<QLineEdit>(quick.page, "xMax")->setText(xMax);
    QCOMPARE(quick.page->xMajorText, major);
    QCOMPARE(quick.page->xMinorText, minor);
    QCOMPARE(quick.page->xMinText, QStringLiteral("0"));
    // update() is called directly and not through the host's accept(), so the text is stored as
    // typed without being refused. With no usable maximum to divide by, the ratio becomes 10,
    // which lies above 5.3 and therefore moves the slider to position 4.
    quick.page->update();
    QCOMPARE(quick.page->xRatio, 10.0);
    QCOMPARE(pageChild<QSlider>(quick.page, "horizontalSlider")->value(), 4);
    QCOMPARE(quick.plane().xAxis.max, xMax);
    QCOMPARE(quick.plane().xAxis.min, QStringLiteral("0"));
}

void TestZrGQuickEntryPage::smallMaximaKeepTheMinimum_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("yMax");
    QTest::addColumn<QString>("yMin");
    QTest::newRow("1e-6") << 2 << "0.000001"
                          << "-0.000001";
    QTest::newRow("5e-7") << 2 << "0.0000005"
                          << "-0.0000005";
    // The slider stores -3.333333 on -10..10, read back as the share
    // 0.3333333: 5e-7 × 0.3333333 = 1.66666665e-7 to eight significant digits.
    QTest::newRow("5e-7, a third below") << 1 << "0.0000005"
                                         << "-0.00000016666665";
    QTest::newRow("3e-12") << 2 << "0.000000000003"
                           << "-0.000000000003";
}

// Minima of tiny maxima need more than six decimal places: -0.000000000003 would become 0 there,
// and a ratio of 0 would throw the slider to position 0. The expected texts are also plain
// decimals without an exponent.
void TestZrGQuickEntryPage::smallMaximaKeepTheMinimum()
{
    QFETCH(int, position);
    QFETCH(QString, yMax);
    QuickPage quick;
    auto *slider = pageChild<QSlider>(quick.page, "verticalSlider");
    // For position 2 this changes nothing, since the page opens there. For position 1 it stores
    // -3.333333, from which the share 0.3333333 is taken.
    slider->setValue(position);
    auto *field = pageChild<QLineEdit>(quick.page, "yMax");
    field->setText(yMax);
    QTEST(quick.page->yMinText, "yMin");
    quick.page->update();
    QTEST(quick.plane().yAxis.min, "yMin");
    QCOMPARE(slider->value(), position);
    // A later maximum keeps the slider's share below zero.
    field->setText(QStringLiteral("3"));
    // At position 1 the product is 3 × 0.3333333 = 0.9999999, which rounds to 1 at six places,
    // hence -1.
    QCOMPARE(quick.page->yMinText, position == 2 ? QStringLiteral("-3") : "-1");
    quick.page->update();
    QCOMPARE(quick.plane().yAxis.min, quick.page->yMinText);
}

// The starting range is -3 to 7, so the expected limits can only come from the preset. Only the
// square preset sets the scale restriction to 1.
void TestZrGQuickEntryPage::presetsStoreThePageFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<bool>("clickRadians");
    QTest::addColumn<QString>("xMin");
    QTest::addColumn<QString>("xMax");
    QTest::addColumn<QString>("yMax");
    QTest::addColumn<int>("restriction");
    QTest::newRow("free") << "freeAxesButton" << 0 << false << "-10"
                          << "10"
                          << "10" << 0;
    QTest::newRow("square") << "squareAxesButton" << 0 << false << "-10"
                            << "10"
                            << "10" << 1;
    QTest::newRow("trig in degrees") << "trigAxesButton" << 0 << false << "0"
                                     << "360"
                                     << "1" << 0;
    QTest::newRow("trig after choosing radians") << "trigAxesButton" << 0 << true << "0"
                                                 << "2pi"
                                                 << "1" << 0;
    // Grads show as radians and are stored so before the preset.
    QTest::newRow("trig under grads") << "trigAxesButton" << 2 << false << "0"
                                      << "2pi"
                                      << "1" << 0;
}

// A preset has to store the page's pending edits before it changes the axes. Otherwise the typed
// function text would be lost and the trig preset would use the old angle system.
void TestZrGQuickEntryPage::presetsStoreThePageFirst()
{
    QFETCH(QString, button);
    QFETCH(int, angleSystem);
    QFETCH(bool, clickRadians);
    QuickPage quick(QStringLiteral("-3"), QStringLiteral("7"));
    // Set after the page was built, so updateWidgets() is needed for the radio buttons to show it
    // before one of them is clicked.
    quick.plane().angleSystem = angleSystem;
    quick.page->updateWidgets();
    if (clickRadians)
        pageChild<QRadioButton>(quick.page, "Radians")->click();
    // The cursor stands at the start of the entry, so the keys go before the existing text and
    // +1y=x is expected. The text need not be a valid function; it only has to arrive in the
    // graph.
    QTest::keyClicks(quick.page->functionEntry, QStringLiteral("+1"));
    // The temporary byte array lives until the end of the full expression, so its data pointer
    // stays valid for the lookup.
    pageChild<QPushButton>(quick.page, button.toLatin1().constData())->click();
    QTEST(quick.plane().xAxis.min, "xMin");
    QTEST(quick.plane().xAxis.max, "xMax");
    QTEST(quick.plane().yAxis.max, "yMax");
    QTEST(quick.plane().scaleRestriction, "restriction");
    QCOMPARE(quick.fixture.graph->functions[0].options.text, QStringLiteral("+1y=x"));
    // The page shows the preset.
    QTEST(pageChild<QLineEdit>(quick.page, "xMax")->text(), "xMax");
    QTEST(quick.page->xMinText, "xMin");
}

// Goes both ways: from the options to the widgets with updateWidgets(), then from edited widgets
// to the options with accept(). The y axis name is left unedited and has to survive the store.
void TestZrGQuickEntryPage::pageFieldsRoundTrip()
{
    QuickPage quick;
    ZrOptionPlane5 &plane = quick.plane();
    plane.xAxis.notateEnd = QStringLiteral("t");
    plane.yAxis.notateEnd = QStringLiteral("h");
    plane.grid.showGrid = true;
    quick.fixture.graph->options.findExactValues = false;
    quick.page->updateWidgets();
    QCOMPARE(pageChild<QLineEdit>(quick.page, "xAxis")->text(), QStringLiteral("t"));
    QCOMPARE(pageChild<QLineEdit>(quick.page, "yAxis")->text(), QStringLiteral("h"));
    QVERIFY(pageChild<QCheckBox>(quick.page, "ShowGrid")->isChecked());
    QVERIFY(!pageChild<QCheckBox>(quick.page, "findExactValues")->isChecked());
    pageChild<QLineEdit>(quick.page, "xAxis")->setText(QStringLiteral("time"));
    pageChild<QCheckBox>(quick.page, "ShowGrid")->setChecked(false);
    pageChild<QCheckBox>(quick.page, "findExactValues")->setChecked(true);
    // The reference still shows the old name, since an edited field does not touch the graph
    // before accept().
    QCOMPARE(plane.xAxis.notateEnd, QStringLiteral("t"));
    quick.host.accept();
    QCOMPARE(plane.xAxis.notateEnd, QStringLiteral("time"));
    QCOMPARE(plane.yAxis.notateEnd, QStringLiteral("h"));
    QVERIFY(!plane.grid.showGrid);
    QVERIFY(quick.fixture.graph->options.findExactValues);
}

void TestZrGQuickEntryPage::previewPaintsTheAxes()
{
    QuickPage quick;
    quick.host.resize(900, 800);
    quick.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&quick.host));
    // The area of the axes is read after the grab, when the page has been painted. It indexes the
    // image directly, so page coordinates and image pixels have to coincide.
    const QImage image = quick.page->grab().toImage();
    QVERIFY(!quick.page->axesRect.isEmpty());
    const QRect area = quick.page->axesRect;
    // Both axes cross the preview: a row and a column mostly dark.
    int row = 0, column = 0;
    // Each comparison adds 0 or 1, so this counts the pixels of a row with a grey value below 200
    // and keeps the highest count. The column loop below does the same the other way round.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int dark = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 200;
        row = std::max(row, dark);
    }
    for (int x = area.left(); x <= area.right(); ++x) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            dark += qGray(image.pixel(x, y)) < 200;
        column = std::max(column, dark);
    }
    // An axis line fills nearly its whole row or column, while scattered text and ticks stay below
    // half, so half the extent separates the two.
    QVERIFY2(row > area.width() / 2, qPrintable(QString::number(row)));
    QVERIFY2(column > area.height() / 2, qPrintable(QString::number(column)));
}

/// x Max and y Max by the rule of every numeric field: at OK a text is taken
/// and the axis then runs from -Max × the slider's share to Max, or it is
/// refused naming the field and the text, and the graph's bytes stay.
void TestZrGQuickEntryPage::axesTakeOrRefuse()
{
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    const struct
    {
        const char *field;
        const char *slider;
        QString name;
        bool x;
    } fields[] = {{"xMax", "horizontalSlider", QStringLiteral("x Max"), true},
        {"yMax", "verticalSlider", QStringLiteral("y Max"), false}};
    // The slider's shares below 0 of positions 0, 2 and 4.
    const std::pair<int, double> positions[] = {{0, 0.0}, {2, 1.0}, {4, 20.0}};
    // Tries each field at three slider positions with each typed text, on a fresh page and graph
    // per combination, so that a refused text cannot influence the next one.
    for (const auto &field : fields) {
        for (const auto &[position, share] : positions) {
            for (const TypedText &typed : typedTexts()) {
                const QString row = QStringLiteral("%1 \"%2\" at %3")
                                        .arg(field.name, typed.text, QString::number(position));
                QuickPage quick;
                pageChild<QSlider>(quick.page, field.slider)->setValue(position);
                const auto bytes = [&quick] {
                    return writtenBy(
                        [&quick](QDataStream &out) { writeGraph(out, *quick.fixture.graph); });
                };
                // Taken after the slider was set, because that move already stores a minimum. A
                // later difference can then only come from accept().
                const QByteArray before = bytes();
                fake.messages.clear();
                pageChild<QLineEdit>(quick.page, field.field)->setText(typed.text);
                quick.host.accept();
                // Above 0, and with automatic steps at most 200 minor ticks
                // of the coarsest minor step the page gives, 5000000000.
                std::optional<double> expected = readable(typed);
                // The span is maximum × (1 + share), and 200 × 5000000000 = 1e12. At position 4
                // the share is 20, so 21 × the maximum must fit, which allows about 4.76e10; at
                // position 0 the maximum itself may reach 1e12. The negated condition also rejects
                // NaN.
                if (expected && !(*expected > 0 && *expected * (1 + share) <= 1e12))
                    expected.reset();
                if (quick.host.result() != QDialog::Accepted) {
                    QVERIFY2(!expected, qPrintable(row + QStringLiteral(" was refused")));
                    QCOMPARE(fake.messages.size(), 1);
                    QVERIFY2(fake.messages.first().text.startsWith(
                                 field.name + QStringLiteral(": \"") + typed.text + u'"'),
                        qPrintable(row + QStringLiteral(": ") + fake.messages.first().text));
                    QVERIFY2(bytes() == before, qPrintable(row));
                    continue;
                }
                QVERIFY2(expected, qPrintable(row + QStringLiteral(" was taken")));
                QVERIFY2(fake.messages.isEmpty(), qPrintable(row));
                const ZrOptionAxes2 &options = field.x ? quick.plane().xAxis : quick.plane().yAxis;
                QCOMPARE(options.max, typed.text);
                // The options hold texts; drawing turns them into the numeric limits and the minor
                // step that are compared below.
                quick.fixture.draw();
                const ZrPlane5 &plane = quick.fixture.graph->plane;
                const ZrAxis5 &axis = field.x ? *plane.xAxis : *plane.yAxis;
                const double high = *expected;
                QVERIFY2(axis.rangeMax == high, qPrintable(row));
                // The Minimum is written to six places.
                QVERIFY2(
                    std::fabs(axis.rangeMin + high * share) <= 1e-6 * std::max(1.0, high * share),
                    qPrintable(row + QStringLiteral(": from ") + QString::number(axis.rangeMin)));
                // The number of minor intervals over the whole range must stay within the limit
                // the axis sets for its ticks.
                QVERIFY2((axis.rangeMax - axis.rangeMin) / axis.minorValue <= ZrAxis5::tickLimit,
                    qPrintable(row));
            }
        }
    }
}

// The class is declared in a source file, so the moc output has to be included after it for
// Q_OBJECT to link.
ZR_TEST_MAIN(TestZrGQuickEntryPage)
#include "tst_zrgquickentrypage.moc"
