/*
 * Checks the graph type pages against a ZrOptionStat3 record, going through their widgets instead
 * of their internals. A test fills the record, hosts a page on it, changes child widgets looked up
 * by name and then reads the record back. Data moves by two calls: updateWidgets() loads the
 * record into the widgets and update() commits the widgets to the record. A change to the record
 * after hosting therefore needs a new updateWidgets(), and an edit is normally stored only by
 * update(). The record is declared before the page that points to it, so it outlives that page.
 */
#include "ZrStatPageFixture.h"

#include "ZrColorButton.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrSGraphTypePages.h"
#include "ZrSPageTexts.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using PageMaker = std::function<ZrPropertiesPage *(ZrOptionStat3 *)>;

/// The page in the host, shown (loaded) as the dialog shows it.
struct Hosted
{
    // Hosting ends with a load, so the record must hold its test values before this runs, or the
    // test must call updateWidgets() again. The struct itself never deletes the page.
    Hosted(ZrPropertiesPage *page) : page(page)
    {
        host.addPage(page->windowTitle(), page);
        host.setCurrentPage(page);
        page->updateWidgets();
    }
    template<typename T> T *child(const char *name) { return pageChild<T>(page, name); }
    ZrAxesPageHost host;
    ZrPropertiesPage *page;
};
} // namespace

/// The graph type pages: what each loads and stores, the readers of typed
/// numbers, and the enabled states that follow a click at once.
class TestZrSGraphTypePages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so settings stored by an earlier run cannot change what a
    // page shows.
    void initTestCase() { ZrTestApp::clearSettings(); }

    void everyBarWidthRoundTrips_data()
    {
        QTest::addColumn<int>("slider");
        // Every step is tried because the ratio is a binary fraction. For example 0.29 * 100 gives
        // 28.999999999999996, which a load that truncates would show as 28.
        for (int value = 1; value <= 50; ++value)
            QTest::addRow("%d", value) << value;
    }
    void everyBarWidthRoundTrips()
    {
        QFETCH(int, slider);
        ZrOptionStat3 options;
        Hosted h(new ZrSPageBarColumnGraph(
            &options, QStringLiteral("Bar Graph"), QStringLiteral("Bar Width")));
        auto *width = h.child<QSlider>("width");
        width->setValue(slider);
        h.page->update();
        QCOMPARE(options.barWidthRatio, slider / 100.0);
        // Moves the slider off the tested value so that the reload has something to restore. Step
        // 1 moves to 2, since setting 1 again would prove nothing.
        width->setValue(slider == 1 ? 2 : 1);
        h.page->updateWidgets();
        QCOMPARE(width->value(), slider);
    }

    void barWidthLoadsClampedAndLabelled()
    {
        ZrOptionStat3 options;
        Hosted h(new ZrSPageBarColumnGraph(
            &options, QStringLiteral("Column Graph"), QStringLiteral("Column Width")));
        QCOMPARE(h.page->windowTitle(), QStringLiteral("Column Graph"));
        QCOMPARE(h.child<QLabel>("label")->text(), QStringLiteral("Column Width"));
        // A fresh record loads as 40, which is a ratio of 0.4 on the slider's scale of hundredths.
        QCOMPARE(h.child<QSlider>("width")->value(), 40);
        // 0.005 is half a slider step, below the lowest position. The load shows 1, and the commit
        // then writes 0.01 over the stored ratio, so a value out of range does not survive an
        // untouched commit here.
        options.barWidthRatio = 0.005;
        h.page->updateWidgets();
        QCOMPARE(h.child<QSlider>("width")->value(), 1);
        h.page->update();
        QCOMPARE(options.barWidthRatio, 0.01);
    }

    /// A typed group width, on the histogram and the frequency polygon
    /// page alike, in the C and a comma locale.
    void groupWidthReadsTypedText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        // The nine texts run once for each locale, and the locale is part of the row name to keep
        // the names distinct. The stored width is the same in both: "2.5" and "2,5" each give 2.5,
        // so a dot is not taken for a thousands separator in de_DE.
        for (const char *locale : {"C", "de_DE"}) {
            QTest::addRow("%s Auto", locale) << locale << "Auto" << -1.0;
            QTest::addRow("%s empty", locale) << locale << "" << -1.0;
            QTest::addRow("%s word", locale) << locale << "abc" << -1.0;
            // -1 is the stored form of an automatic width. Zero, negative numbers and unreadable
            // words all end there, so a commit never stores another width that is not positive.
            QTest::addRow("%s zero", locale) << locale << "0" << -1.0;
            QTest::addRow("%s negative", locale) << locale << "-2" << -1.0;
            // A fraction is evaluated: 1/4 is stored as 0.25.
            QTest::addRow("%s fraction", locale) << locale << "1/4" << 0.25;
            QTest::addRow("%s item", locale) << locale << "2.5" << 2.5;
            QTest::addRow("%s comma", locale) << locale << "2,5" << 2.5;
            QTest::addRow("%s whole", locale) << locale << "3" << 3.0;
        }
    }
    void groupWidthReadsTypedText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, stored);
        // Entered before any page is built and left only after the last one is gone, so load,
        // typing and commit all run under the same locale.
        ZrLocaleScope scope(locale.toLatin1().constData());
        for (const bool histogram : {true, false}) {
            ZrOptionStat3 options;
            // No row expects 7, so a commit that left the old width in place would fail in every
            // row.
            options.histogramWidth = 7;
            // The cast gives both branches of the conditional the common base type; two unrelated
            // page pointers would not compile.
            Hosted h(histogram ? static_cast<ZrPropertiesPage *>(new ZrSPageHistogram(&options))
                               : new ZrSPageFreqPoly(&options));
            // Setting the edit text does not select an item, so the commit has to read the text
            // and not the current index.
            h.child<QComboBox>("defaultWidth")->setEditText(text);
            h.page->update();
            QCOMPARE(options.histogramWidth, stored);
        }
    }

    void groupWidthShowsStoredWidth_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("auto") << "C" << -1.0 << 0 << "Auto";
        // A stored width that is not positive shows as Auto. The commit then normalises it, so -2
        // comes back as -1.
        QTest::newRow("stored -2") << "C" << -2.0 << 0 << "Auto";
        QTest::newRow("item") << "C" << 2.5 << 5 << "2.5";
        // An index of -1 marks a width that no item carries; it is shown as plain text.
        QTest::newRow("not an item") << "C" << 3.0 << -1 << "3";
        // The item texts keep the dot while the shown number follows the locale, so 2.5 matches
        // item 5 under C but no item under de_DE.
        QTest::newRow("comma") << "de_DE" << 2.5 << -1 << "2,5";
    }
    void groupWidthShowsStoredWidth()
    {
        QFETCH(QString, locale);
        QFETCH(double, width);
        QFETCH(int, index);
        QFETCH(QString, shown);
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrOptionStat3 options;
        options.histogramWidth = width;
        Hosted h(new ZrSPageHistogram(&options));
        auto *combo = h.child<QComboBox>("defaultWidth");
        QCOMPARE(combo->currentText(), shown);
        // Without a matching item only the absence of the text from the list is checked; the
        // current index is left open.
        if (index >= 0)
            QCOMPARE(combo->currentIndex(), index);
        else
            QVERIFY(combo->findText(shown) < 0);
        h.page->update();
        QCOMPARE(options.histogramWidth, width > 0 ? width : -1.0);
    }

    void autoStartSwitchesAtOnce()
    {
        ZrOptionStat3 options;
        options.histogramAutoStartGroups = false;
        options.histogramStartGroups = 1.5;
        Hosted h(new ZrSPageFreqPoly(&options));
        auto *autoStart = h.child<QCheckBox>("autoStart");
        auto *start = h.child<QLineEdit>("start");
        QVERIFY(start->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("1.5"));
        // A real click is used because setChecked() does not emit clicked(). The point lies near
        // the left edge, on the indicator; the default would be the middle of the widget, which
        // can fall outside the box and its label.
        QTest::mouseClick(autoStart, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        // No update() came before this: the click handler writes the flag itself and switches the
        // start field in the same step.
        QVERIFY(options.histogramAutoStartGroups);
        QVERIFY(!start->isEnabled());
        QTest::mouseClick(autoStart, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QVERIFY(start->isEnabled());
        // Switching to automatic and back must not lose the typed start value.
        QCOMPARE(start->text(), QStringLiteral("1.5"));
        // An empty start is the missing value: the graph chooses.
        start->clear();
        h.page->update();
        QCOMPARE(options.histogramStartGroups, zrMissingValue);
        // The missing value is shown as an empty field, not as a number.
        QVERIFY(start->text().isEmpty());
        // The validator refuses the exponent form.
        start->clear();
        // Typed key by key because a validator filters keystrokes but not setText(). The "e" is
        // dropped and the digits around it stay, which leaves 13.
        QTest::keyClicks(start, QStringLiteral("1e3"));
        QCOMPARE(start->text(), QStringLiteral("13"));
    }

    /// Radio groups load the stored code; a code no radio carries checks
    /// none, and a commit then keeps it.
    void radioGroupsLoadAndStore_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("checked");
        QTest::newRow("box 0") << "box" << 0 << "medianIQR";
        QTest::newRow("box 1") << "box" << 1 << "meanSD";
        QTest::newRow("box none") << "box" << 4 << "";
        QTest::newRow("cf 2") << "cf" << 2 << "relative";
        QTest::newRow("cf none") << "cf" << -1 << "";
        QTest::newRow("histogram 3") << "histogram" << 3 << "densityF";
        QTest::newRow("histogram none") << "histogram" << 9 << "";
        // The pie page has two radio groups, so two names are expected. The test writes the same
        // code to both fields.
        QTest::newRow("pie 1") << "pie" << 1 << "addData|colorGradient";
        QTest::newRow("pie none") << "pie" << 5 << "";
    }
    void radioGroupsLoadAndStore()
    {
        QFETCH(QString, page);
        QFETCH(int, code);
        QFETCH(QString, checked);
        ZrOptionStat3 options;
        // Points at the record field behind the chosen page, so the loading and checking below are
        // the same code for all four pages.
        int *field = nullptr;
        ZrPropertiesPage *made = nullptr;
        if (page == QLatin1String("box")) {
            field = &options.boxPlotStatType;
            made = new ZrSPageBoxWhiskerGraph(&options);
        } else if (page == QLatin1String("cf")) {
            field = &options.cfShowFreq;
            made = new ZrSPageCummFreq(&options);
        } else if (page == QLatin1String("histogram")) {
            field = &options.histogramShowFreq;
            made = new ZrSPageHistogram(&options);
        } else {
            field = &options.pieSectorShow;
            made = new ZrSPagePie(&options);
        }
        // Shown first with another code checked: a stale check must go.
        *field = code == 1 ? 0 : 1;
        // The first load checks the radio of the other code. Auto-exclusive buttons refuse to
        // uncheck the one that is checked, so a load that merely called setChecked(false) would
        // leave it on for a code without a radio.
        Hosted h(made);
        *field = code;
        // Without this the second pie group would show the record's default instead of the tested
        // code.
        if (page == QLatin1String("pie"))
            options.pieDisplayType = code;
        h.page->updateWidgets();
        QCOMPARE(checkedNames<QRadioButton>(h.page), checked);
        h.page->update();
        // With no radio checked the commit must leave the field alone: box code 4 stays 4 and does
        // not become 0 or -1.
        QCOMPARE(*field, code);
    }

    void checkBoxesRoundTrip()
    {
        ZrOptionStat3 options;
        options.boxShowOutliers = false;
        options.boxDifferentiateOutliers = true;
        options.boxShowConfidenceIntervalNZ = true;
        options.cfShowDots = true;
        options.cfShowArrow = false;
        options.freqPolyShowEnds = false;
        options.pieAngledText = true;
        // Taken before any page exists, so a change made by a constructor or a load is caught as
        // well as one made by a commit.
        const QByteArray before = optionBytes(options);
        {
            Hosted box(new ZrSPageBoxWhiskerGraph(&options));
            QCOMPARE(checkedNames<QCheckBox>(box.page),
                QStringLiteral("differentiateOutliers|showConfidenceInterval"));
            Hosted cf(new ZrSPageCummFreq(&options));
            QCOMPARE(checkedNames<QCheckBox>(cf.page), QStringLiteral("showDots"));
            Hosted poly(new ZrSPageFreqPoly(&options));
            QVERIFY(!poly.child<QCheckBox>("joinPoly")->isChecked());
            Hosted pie(new ZrSPagePie(&options));
            QVERIFY(pie.child<QCheckBox>("angledText")->isChecked());
            // All four pages commit into the same record. Comparing the bytes afterwards shows
            // that none of them overwrites an option that belongs to another.
            for (Hosted *h : {&box, &cf, &poly, &pie})
                h->page->update();
        }
        QCOMPARE(optionBytes(options), before);
        // A new page on the same record. Two boxes are flipped and the third is left, which would
        // expose two boxes wired to each other's fields.
        Hosted box(new ZrSPageBoxWhiskerGraph(&options));
        box.child<QCheckBox>("showOutliers")->setChecked(true);
        box.child<QCheckBox>("differentiateOutliers")->setChecked(false);
        box.page->update();
        QVERIFY(options.boxShowOutliers && !options.boxDifferentiateOutliers);
        QVERIFY(options.boxShowConfidenceIntervalNZ);
    }

    void pagesWithoutOptionsChangeNothing()
    {
        ZrOptionStat3 options;
        options.histogramWidth = 2;
        const QByteArray before = optionBytes(options);
        Hosted dot(new ZrSPageNoSpecificOptions(&options));
        // The object name differs from the class name, so a lookup by name has to use this one.
        QCOMPARE(dot.page->objectName(), QStringLiteral("ZrSPageDotGraph"));
        QCOMPARE(dot.page->windowTitle(), QStringLiteral("Dot Plot"));
        dot.page->update();
        QCOMPARE(optionBytes(options), before);
        // A null record loads and stores nothing.
        for (ZrPropertiesPage *page : std::initializer_list<ZrPropertiesPage *> {
                 new ZrSPageHistogram(nullptr), new ZrSPagePie(nullptr),
                 new ZrSPageStemLeaf(nullptr), new ZrSPageTriangleGraph(nullptr),
                 new ZrSPageSectorProperties(nullptr, 0), new ZrSPageCummFreq(nullptr)}) {
            // Hosting does the load and update() the commit. There is no value to compare; the
            // test passes if neither call follows the null pointer.
            Hosted h(page);
            h.page->update();
        }
    }

    /// The label font of the pie page and the stem-and-leaf font share the
    /// font row: sizes as lengths in points, unreadable sizes kept.
    void fontRowsReadSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("points") << "10" << 10.0;
        QTest::newRow("with unit") << "12pt" << 12.0;
        // A length with a unit is converted to points: 5 / 25.4 * 72 is about 14.17.
        QTest::newRow("millimetres") << "5mm" << 5 / 25.4 * 72;
        // 9 is the size both fonts start with, so these rows expect the old size to be kept. The
        // huge number is readable but is refused in the same way as a word.
        QTest::newRow("word") << "abc" << 9.0;
        QTest::newRow("zero") << "0" << 9.0;
        QTest::newRow("negative") << "-4" << 9.0;
        QTest::newRow("huge") << "100000000000" << 9.0;
    }
    void fontRowsReadSizes()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        ZrOptionStat3 options;
        options.ancillaryFont = QFont(QStringLiteral("Serif"), 9);
        options.stemLeafFont = options.ancillaryFont;
        Hosted pie(new ZrSPagePie(&options));
        Hosted stem(new ZrSPageStemLeaf(&options));
        // The two pages name their size boxes differently although they read them by the same
        // rules.
        pie.child<QComboBox>("fontSize")->setEditText(text);
        stem.child<QComboBox>("titleFontSize")->setEditText(text);
        pie.page->update();
        stem.page->update();
        // The tolerance leaves room for rounding of converted sizes such as 14.1732.
        QVERIFY(qAbs(options.ancillaryFont.pointSizeF() - points) < 0.01);
        QVERIFY(qAbs(options.stemLeafFont.pointSizeF() - points) < 0.01);
    }

    void fontRowKeepsStyleAcrossAFamilyChange()
    {
        ZrOptionStat3 options;
        options.ancillaryColor = Qt::darkRed;
        Hosted h(new ZrSPagePie(&options));
        h.child<QPushButton>("bold")->setChecked(true);
        h.child<QPushButton>("italic")->setChecked(true);
        auto *family = h.child<QFontComboBox>("fontName");
        // The step below needs a second family to change to; with only one installed, index 1
        // would not exist.
        QVERIFY(family->count() > 1);
        const int other = family->currentIndex() == 0 ? 1 : 0;
        family->setCurrentIndex(other);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand to run the page's reaction to such a choice.
        emit family->activated(other);
        h.child<ZrColorButton>("color")->setColor(Qt::blue);
        h.page->update();
        QCOMPARE(options.ancillaryFont.family(), family->itemText(other));
        QVERIFY(options.ancillaryFont.bold());
        QVERIFY(options.ancillaryFont.italic());
        QCOMPARE(options.ancillaryColor, QColor(Qt::blue));
        // The button has to agree with the stored font after the commit, or the next commit would
        // drop the bold style.
        QVERIFY(h.child<QPushButton>("bold")->isChecked());
    }

    /// The sector page edits one item of data set 0; untouched, it keeps
    /// the item's brush exactly, a style no entry carries included.
    void sectorPageKeepsAnUntouchedItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("style");
        // A style of -1 means that no brush is set, so the item keeps the brush the data set gives
        // it by itself.
        QTest::newRow("item 0 automatic") << 0 << -1;
        QTest::newRow("item 0 hatched") << 0 << int(Qt::BDiagPattern);
        QTest::newRow("item 2") << 2 << -1;
        QTest::newRow("item 2 dense") << 2 << int(Qt::Dense4Pattern);
    }
    void sectorPageKeepsAnUntouchedItem()
    {
        QFETCH(int, item);
        QFETCH(int, style);
        ZrOptionStat3 options;
        ZrOptionDataSet &data = options.dataSets[0];
        if (style >= 0)
            data.setItemBrush(item, QBrush(QColor(10, 20, 30, 99), Qt::BrushStyle(style)));
        // A copy taken before the page is built, so it cannot follow later changes to the item.
        const QBrush before = data.itemBrush(item);
        Hosted h(new ZrSPageSectorProperties(&options, item));
        QCOMPARE(h.child<QSlider>("brushOpacity")->value(), before.color().alpha());
        h.page->update();
        QCOMPARE(data.itemBrush(item), before);
        // Only the opacity moves now. The commit may change the alpha and nothing else, even for
        // an item that had no brush of its own.
        h.child<QSlider>("brushOpacity")->setValue(0);
        h.page->update();
        QCOMPARE(data.itemBrush(item).color().alpha(), 0);
        QCOMPARE(data.itemBrush(item).style(), before.style());
        // rgb() always reports an opaque alpha, so this compares the red, green and blue parts
        // alone.
        QCOMPARE(data.itemBrush(item).color().rgb(), before.color().rgb());
    }

    void stemCountsAreWholeNumbersInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        // The fraction is cut off, not rounded: 12.9 gives 12.
        QTest::newRow("fraction") << "12.9" << 12;
        QTest::newRow("largest") << "100" << 100;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("word") << "abc" << 7;
        QTest::newRow("zero") << "0" << 7;
        // A count outside 1 to 100 is refused, not clamped: 101 leaves the earlier 7 and does not
        // become 100.
        QTest::newRow("too many") << "101" << 7;
        QTest::newRow("exponent") << "1e12" << 7;
        // Too large for an int, so a reader that converted without a range check could store a
        // meaningless count.
        QTest::newRow("beyond int") << "99999999999999999999" << 7;
    }
    void stemCountsAreWholeNumbersInRange()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        ZrOptionStat3 options;
        options.stemLeafNumStems = 7;
        Hosted h(new ZrSPageStemLeaf(&options));
        QCOMPARE(h.child<QLineEdit>("maxStems")->text(), QStringLiteral("7"));
        // setText() bypasses any validator, so even "abc" reaches the commit.
        h.child<QLineEdit>("maxStems")->setText(text);
        h.page->update();
        QCOMPARE(options.stemLeafNumStems, stored);
        // The commit also rewrites the field with what was stored: "12.9" turns into "12" and
        // "101" into "7".
        QCOMPARE(h.child<QLineEdit>("maxStems")->text(), QString::number(stored));
    }

    void stemLeafFieldsRoundTrip()
    {
        ZrOptionStat3 options;
        options.stemLeafSortSecondary = true;
        options.stemLeafSortData = false;
        options.stemLeafRoundLeaf = false;
        options.stemLeafAllowSplit = true;
        options.stemLeafReverse = true;
        options.stemLeafHigh = QStringLiteral("Hi");
        options.stemLeafLow = QLatin1String("");
        options.stemLeafFontColor = Qt::green;
        const QByteArray before = optionBytes(options);
        Hosted h(new ZrSPageStemLeaf(&options));
        // The box names differ from the fields: sortLeft stands for stemLeafSortSecondary and
        // sortRight for stemLeafSortData. The two start with opposite values, so swapped wiring
        // would show here.
        QCOMPARE(checkedNames<QCheckBox>(h.page),
            QStringLiteral("allowSplit|reverseStemOrder|sortLeft"));
        QCOMPARE(h.child<QLineEdit>("highMark")->text(), QStringLiteral("Hi"));
        QVERIFY(h.child<QLineEdit>("lowMark")->text().isEmpty());
        h.page->update();
        QCOMPARE(optionBytes(options), before);
        h.child<QCheckBox>("sortLeft")->setChecked(false);
        h.child<QCheckBox>("sortRight")->setChecked(true);
        h.child<QCheckBox>("addSpaces")->setChecked(true);
        h.page->update();
        QVERIFY(!options.stemLeafSortSecondary && options.stemLeafSortData);
        QVERIFY(options.stemLeafSpaces);
    }

    void triangleGridPenAndCorners_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("points");
        QTest::newRow("with unit") << "1.5pt" << 1.5;
        // A bare number is taken as points, the same as with the unit.
        QTest::newRow("points") << "1.5" << 1.5;
        // One millimetre is 72 / 25.4, about 2.835 points.
        QTest::newRow("millimetres") << "1mm" << 72 / 25.4;
    }
    void triangleGridPenAndCorners()
    {
        QFETCH(QString, width);
        QFETCH(double, points);
        ZrOptionStat3 options;
        // The dash style is set so that the commit of a new width can be seen to leave the rest of
        // the pen alone.
        options.plane.triGraphGridPen.pen.setStyle(Qt::DashLine);
        options.plane.triGraphA = QStringLiteral("Sand");
        Hosted h(new ZrSPageTriangleGraph(&options));
        QCOMPARE(h.page->windowTitle(), QStringLiteral("ZrSPageTriangleGraph"));
        QCOMPARE(h.child<QLineEdit>("a")->text(), QStringLiteral("Sand"));
        h.child<QComboBox>("lineWidth")->setEditText(width);
        // A cleared corner text must be stored as empty; the commit may not treat it as "no
        // change" and keep "Sand".
        h.child<QLineEdit>("a")->clear();
        h.child<QLineEdit>("c")->setText(QStringLiteral("Clay"));
        h.page->update();
        QVERIFY(qAbs(options.plane.triGraphGridPen.widthPt - points) < 1e-9);
        QCOMPARE(options.plane.triGraphGridPen.pen.style(), Qt::DashLine);
        QVERIFY(options.plane.triGraphA.isEmpty());
        QCOMPARE(options.plane.triGraphC, QStringLiteral("Clay"));
        // A pen style that no entry carries stays.
        options.plane.triGraphGridPen.pen.setStyle(Qt::CustomDashLine);
        // The reload is needed because the picker still has the dash entry current from the first
        // load, and a commit would work from that entry.
        h.page->updateWidgets();
        h.page->update();
        QCOMPARE(options.plane.triGraphGridPen.pen.style(), Qt::CustomDashLine);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included below it;
// without that the meta-object would be undefined at link time.
ZR_TEST_MAIN(TestZrSGraphTypePages)
#include "tst_zrsgraphtypepages.moc"
