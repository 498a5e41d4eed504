/*
 * Exercises the options of a plotting plane: defaults per kind, range and axis presets,
 * assignment, the effective maximum of an axis, and loading and saving through QSettings. Most
 * tests build a plane with defaultPlane, change some members, make one call and compare members
 * afterwards. The loading table places a raw value with groupOfKey and fetches the resulting
 * member with loadedValue, so both helpers and the rows have to agree on the keys. The stored
 * settings are the state the tests share, hence the call in init. Expected defaults depend on the
 * route: setDefaults, resetDefaults and loadSettings disagree on some members.
 */
#include "ZrNumeric.h"
#include "ZrOptionPlane5.h"
#include "ZrPaintUtilities.h"
#include "ZrTestApp.h"

#include <QSettings>

#include <functional>

namespace {
// The text "Plane" is the stem of the axis names: an axis is set up under a name such as
// "Plane-s", and the end of that name picks its notations, as setDefaultsOfAxes checks.
ZrOptionPlane5 defaultPlane(int kind = ZrOptionPlane5::PlaneGraph)
{
    ZrOptionPlane5 options;
    options.setDefaults(kind, QStringLiteral("Plane"));
    return options;
}

/// The member a settings key loads, for the table of stored values.
QVariant loadedValue(const ZrOptionPlane5 &options, const QString &key)
{
    // Pens are reported by their point width rather than as a QPen, so that loadClampsStoredValues
    // can compare every row as a plain number.
    if (key == "AxisPipSize")
        return options.xAxis.axisPipSize;
    if (key == "ArrowRatio")
        return options.xAxis.arrowRatio;
    if (key == "AxisPen")
        return options.xAxis.axisPen.widthPt;
    if (key == "KeyZoomRatio")
        return options.keyZoomRatio;
    if (key == "xScaleMeasurement")
        return options.xScaleMeasurement;
    if (key == "ShowOriginStyle")
        return options.showOriginStyle;
    if (key == "PolarRays")
        return options.grid.polarRays;
    if (key == "xGridMajorPen")
        return options.grid.xGridMajorPen.widthPt;
    return QVariant();
}

/// The settings group a key lives in, below the plane's group "Test".
QString groupOfKey(const QString &key)
{
    // The suffixes must match the subgroups that loadSettings("Test") opens for its parts. Axis
    // keys go to the x-axis group because loadedValue reads them back from xAxis.
    if (key == "AxisPipSize" || key == "ArrowRatio" || key == "AxisPen")
        return QStringLiteral("Test-x");
    if (key == "PolarRays" || key == "xGridMajorPen")
        return QStringLiteral("Test-Grid");
    return QStringLiteral("Test");
}
} // namespace

// QtTest runs each private slot as a test, apart from init and the slots ending in _data, which
// fill the table for the test of the same name.
class TestZrOptionPlane5 : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and again before each data row. That matters for
    // loadClampsStoredValues, whose rows all write below the same group "Test".
    void init() { ZrTestApp::clearSettings(); }

    void angleUnitFactorPerSystem_data()
    {
        // QtTest checks the type of each cell against its column at run time, which is why the
        // enum values below are cast to int and the factor for radians is written 1.0, not 1.
        QTest::addColumn<int>("system");
        QTest::addColumn<double>("factor");
        // QCOMPARE allows doubles a relative difference of about 1e-12, so the ten-digit constant
        // itself is expected. 180/pi in full precision differs from it by about 3e-9 and would not
        // compare equal; the same holds for 200/pi in the grads row.
        QTest::newRow("degrees") << int(AngleSystemDegrees) << 57.29577951;
        QTest::newRow("radians") << int(AngleSystemRadians) << 1.0;
        QTest::newRow("grads") << int(AngleSystemGrads) << 63.66197724;
        QTest::newRow("stored junk reads as degrees") << 7 << 57.29577951;
    }
    void angleUnitFactorPerSystem()
    {
        QFETCH(int, system);
        QFETCH(double, factor);
        QCOMPARE(angleUnitFactor(system), factor);
    }

    // Kinds and axis types are given as bare numbers, so the rows pin the numeric codes too. Range
    // ends are texts, since an axis keeps its minimum and maximum as strings.
    void setDefaultsPerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("ranges"); // x min, x max, y min, y max
        QTest::addColumn<bool>("autoRanges");
        QTest::addColumn<QList<int>>("axisTypes"); // x, y, s
        QTest::addColumn<bool>("supplementary");
        QTest::newRow("graph") << 0 << QStringList {"-10", "10", "-10", "10"} << false
                               << QList<int> {1, 2, 0} << false;
        // Differs from the graph row in the y-axis type alone: 0 where graph has 2.
        QTest::newRow("kind 2 adds nothing") << 2 << QStringList {"-10", "10", "-10", "10"} << false
                                             << QList<int> {1, 0, 0} << false;
        QTest::newRow("normal curve")
            << 3 << QStringList {"-4", "4", "0", "0.5"} << true << QList<int> {1, 2, 0} << false;
        QTest::newRow("statistics")
            << 4 << QStringList {"0", "10", "0", "10"} << true << QList<int> {1, 2, 0} << false;
        QTest::newRow("supplementary")
            << 5 << QStringList {"0", "10", "0", "10"} << false << QList<int> {1, 3, 4} << true;
    }
    void setDefaultsPerKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, ranges);
        QFETCH(bool, autoRanges);
        QFETCH(QList<int>, axisTypes);
        QFETCH(bool, supplementary);
        const ZrOptionPlane5 options = defaultPlane(kind);
        QCOMPARE(QStringList(
                     {options.xAxis.min, options.xAxis.max, options.yAxis.min, options.yAxis.max}),
            ranges);
        // One flag per row covers four ends: a kind switches automatic ranges on or off for both
        // ends of both axes together.
        for (const ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
            QCOMPARE(axis->autoMin, autoRanges);
            QCOMPARE(axis->autoMax, autoRanges);
        }
        QCOMPARE(
            QList<int>({options.xAxis.axisType, options.yAxis.axisType, options.sAxis.axisType}),
            axisTypes);
        QCOMPARE(options.useSupplementaryAxis, supplementary);
        // Kind 5 alone moves the supplementary axis to start at 0. Statistics starts x and y at 0
        // as well, yet leaves this axis at -10.
        QCOMPARE(options.sAxis.min, kind == 5 ? QString("0") : QString("-10"));
        // The common part.
        QCOMPARE(options.showOriginStyle, int(ZrOptionPlane5::OriginCircle));
        QCOMPARE(options.keyZoomRatio, 1.33);
        QCOMPARE(options.xScaleMeasurement, 1000.0);
        QCOMPARE(options.backgroundColor, QColor(Qt::white));
        QCOMPARE(options.triGraphC, QString("C"));
        // The dot values depend on the route: setDefaults gives size 6 and red, while loading from
        // a group without these keys gives 3 and a light grey, see loadFromEmptyGroup.
        QCOMPARE(options.grid.majorDotSize, 6);
        QCOMPARE(options.grid.minorDotColor, QColor(255, 0, 0));
    }

    void setDefaultsOfAxes()
    {
        const ZrOptionPlane5 options = defaultPlane();
        QCOMPARE(options.xAxis.notateEnd, QString("x"));
        QCOMPARE(options.yAxis.notateEnd, QString("y"));
        QCOMPARE(options.yAxis.notateEndAlt, QString("Im(z)"));
        // "Plane-s" ends in "s": the x-axis notations.
        QCOMPARE(options.sAxis.notateEnd, QString("x"));
        QCOMPARE(options.sAxis.notateEndAlt, QString("Re(z)"));
        const ZrOptionAxes2 &x = options.xAxis;
        // Empty and null are different here because QDataStream writes them differently: an empty
        // QString as length 0, a null one as the marker ffffffff. A null text would change the
        // bytes of a streamed plane.
        QVERIFY(x.notateMid.isEmpty() && !x.notateMid.isNull());
        QVERIFY(x.notateEndFont.italic());
        QVERIFY(!x.scaleFont.italic());
        QCOMPARE(x.scaleFont.family(), defaultFont().family());
        // This width belongs to setDefaults. After resetDefaults, or a load that finds no stored
        // pen, the axis pen is 0.5 pt wide instead.
        QCOMPARE(x.axisPen.widthPt, 0.75);
        QCOMPARE(x.majorTickPen.pen.style(), Qt::SolidLine);
        QCOMPARE(x.arrowRatio, 2.0);
        QVERIFY(x.expandScaleForArrows && x.allowBreakScale && x.labelTickLocation);
        // A load that finds no stored value turns showTickAtZero on, so the two routes differ for
        // this flag as well.
        QVERIFY(!x.showTickAtZero && !x.swapEnds);
    }

    // A reset restores ranges, automatic flags, scale restriction and pen widths, but keeps the
    // origin style, angle system, zoom ratio, end notation, arrow size and swapped ends. Each
    // member is moved off its default first, so that kept and restored can be told apart.
    void resetDefaultsKeepsThePlaneChoices()
    {
        ZrOptionPlane5 options = defaultPlane(ZrOptionPlane5::PlaneNormalCurve);
        options.showOriginStyle = ZrOptionPlane5::OriginOffset;
        options.angleSystem = AngleSystemGrads;
        options.keyZoomRatio = 2;
        options.scaleRestriction = ZrOptionPlane5::ScaleFixed;
        options.xAxis.notateEnd = "t";
        options.xAxis.arrowSize = 20;
        options.xAxis.swapEnds = true;
        options.xAxis.axisPen.setWidthPt(3.0);
        options.resetDefaults(ZrOptionPlane5::PlaneNormalCurve, "Plane");
        // The kind passed in does not bring its own ranges back: setDefaults gives the normal
        // curve -4 to 4 with automatic ends, the reset leaves fixed ends at -10 and 10.
        QCOMPARE(options.xAxis.min, QString("-10"));
        QCOMPARE(options.yAxis.max, QString("10"));
        QVERIFY(!options.xAxis.autoMin && !options.yAxis.autoMax);
        QCOMPARE(options.showOriginStyle, int(ZrOptionPlane5::OriginOffset));
        QCOMPARE(options.angleSystem, int(AngleSystemGrads));
        QCOMPARE(options.keyZoomRatio, 2.0);
        // Unlike the three plane members checked above, the restriction set to ScaleFixed before
        // the call does not survive it.
        QCOMPARE(options.scaleRestriction, int(ZrOptionPlane5::ScaleFree));
        QCOMPARE(options.xAxis.notateEnd, QString("t"));
        QCOMPARE(options.xAxis.arrowSize, 20);
        QVERIFY(options.xAxis.swapEnds);
        QCOMPARE(options.xAxis.axisPen.widthPt, 0.5);
        QCOMPARE(options.xAxis.axisType, int(ZrOptionAxes2::AxisHorizontal));
        QCOMPARE(options.yAxis.axisType, int(ZrOptionAxes2::AxisFromEndPoints));
    }

    void presets_data()
    {
        QTest::addColumn<int>("preset"); // 0 free, 1 square, 2 trig
        QTest::addColumn<int>("system");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<bool>("angleCues");
        QTest::addColumn<int>("restriction");
        QTest::newRow("free") << 0 << 1 << QStringList {"-10", "10", "-10", "10"} << false << 0;
        QTest::newRow("square") << 1 << 0 << QStringList {"-10", "10", "-10", "10"} << false << 1;
        QTest::newRow("trig degrees") << 2 << 0 << QStringList {"0", "360", "-1", "1"} << true << 0;
        // The end is expected as the text "2pi", not as a number; effectiveMaximum shows how such
        // a text is evaluated.
        QTest::newRow("trig radians") << 2 << 1 << QStringList {"0", "2pi", "-1", "1"} << true << 0;
        // The trigonometric preset has ranges for degrees and radians only. With grads it ends up
        // with the same ranges, angle cues and restriction as the free preset.
        QTest::newRow("trig grads is free")
            << 2 << 2 << QStringList {"-10", "10", "-10", "10"} << false << 0;
    }
    void presets()
    {
        QFETCH(int, preset);
        QFETCH(int, system);
        QFETCH(QStringList, ranges);
        QFETCH(bool, angleCues);
        QFETCH(int, restriction);
        ZrOptionPlane5 options = defaultPlane();
        options.angleSystem = system;
        // No row expects "3" or "7", so a preset that fails to rewrite these ends is noticed.
        options.xAxis.min = "3";
        options.yAxis.max = "7";
        options.scaleRestriction = ZrOptionPlane5::ScaleFixed;
        // The lambdas capture options by reference, so the one picked by the row's index works on
        // the plane checked below; building the array calls none of them.
        const std::function<void()> presetCalls[] = {[&] { options.setFreeAxes(); },
            [&] { options.setSquareAxes(); }, [&] { options.setTrigAxes(); }};
        presetCalls[preset]();
        QCOMPARE(QStringList(
                     {options.xAxis.min, options.xAxis.max, options.yAxis.min, options.yAxis.max}),
            ranges);
        QCOMPARE(options.xAxis.detectAngleCues, angleCues);
        QCOMPARE(options.scaleRestriction, restriction);
        // The angle system is an input to the presets and must come out unchanged, in the grads
        // row too.
        QCOMPARE(options.angleSystem, system);
        QCOMPARE(options.yAxis.axisType, int(ZrOptionAxes2::AxisVertical));
    }

    void setAutoRangesWritesOnlyAutomaticEnds()
    {
        ZrOptionPlane5 options = defaultPlane();
        options.xAxis.autoMax = true;
        // The arguments are x min, x max, y min, y max. Only xAxis.autoMax is on, as a graph plane
        // starts with its automatic flags off, so 5 is taken up and 0, -1 and 1 are ignored.
        options.setAutoRanges(0, 5, -1, 1);
        QCOMPARE(options.xAxis.max, QString("5"));
        QCOMPARE(options.xAxis.min, QString("-10"));
        QCOMPARE(options.yAxis.min, QString("-10"));
        QCOMPARE(options.yAxis.max, QString("10"));
        options.yAxis.autoMin = true;
        // Now the lower y end is automatic too. -1.25 has an exact binary form, so its text is
        // exactly "-1.25".
        options.setAutoRanges(0, 5, -1.25, 1);
        QCOMPARE(options.yAxis.min, QString("-1.25"));
    }

    // Labels have to go with the old range because effectiveMaximum puts a label count before max:
    // three labels with max "4" give 3. Labels left behind could hide the new maximum.
    void setRangesEmptiesLabels()
    {
        ZrOptionPlane5 options = defaultPlane();
        options.xAxis.setLabels({"a", "b"});
        options.yAxis.setLabels({"c"});
        options.setRanges("1", "2", "3", "4");
        QCOMPARE(QStringList(
                     {options.xAxis.min, options.xAxis.max, options.yAxis.min, options.yAxis.max}),
            QStringList({"1", "2", "3", "4"}));
        QVERIFY(options.xAxis.labels.isEmpty());
        QVERIFY(options.yAxis.labels.isEmpty());
    }

    // Axis assignment copies the options but skips the members worked out for layout, such as
    // vertical, startAlign and midAlign. The skipped ones keep the target's values and are not
    // reset.
    void assignmentKeepsLayoutResults()
    {
        ZrOptionAxes2 source;
        source.setDefaults("Plane-x");
        source.vertical = true;
        source.startAlign = 0x42;
        source.runsBackward = true;
        source.unsignedLabels = true;
        source.max = "7";
        source.labels = {"a"};
        ZrOptionAxes2 target;
        // Giving the target values of its own shows that a skipped member is left alone, not
        // merely cleared: 0x24 and true must still be there after the assignment.
        target.midAlign = 0x24;
        target.notateSide = true;
        target = source;
        QVERIFY(!target.vertical);
        QCOMPARE(target.startAlign, 0);
        QVERIFY(!target.runsBackward);
        QCOMPARE(target.midAlign, 0x24);
        QVERIFY(target.notateSide);
        QVERIFY(target.unsignedLabels);
        QCOMPARE(target.max, QString("7"));
        QCOMPARE(target.labels, QStringList {"a"});

        // The plane's assignment goes through its axes' assignment.
        ZrOptionPlane5 plane = defaultPlane(ZrOptionPlane5::PlaneStatistics);
        plane.sizeScale = 2.5;
        plane.xAxis.vertical = true;
        // Declared first and assigned later on purpose of the check: writing the plane as an
        // initializer would run the copy constructor, not the assignment operator.
        ZrOptionPlane5 copy;
        copy.xAxis.scaleSide = true;
        copy = plane;
        QCOMPARE(copy.sizeScale, 2.5);
        QCOMPARE(copy.xAxis.min, QString("0"));
        QVERIFY(copy.xAxis.autoMax);
        QVERIFY(!copy.xAxis.vertical);
        QVERIFY(copy.xAxis.scaleSide);
    }

    void effectiveMaximum_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("max");
        QTest::addColumn<double>("expected");
        QTest::newRow("no labels") << QStringList() << "2pi" << 2 * M_PI;
        // A list holding a single empty text counts as no labels, so the result is 4 from max, not
        // 1 from the list size.
        QTest::newRow("one empty label") << QStringList {""} << "4" << 4.0;
        // Labels win over max: three labels give 3 although max says 4.
        QTest::newRow("labels counted") << QStringList {"a", "b", "c"} << "4" << 3.0;
        // A max that cannot be evaluated is reported as zrMissingValue.
        QTest::newRow("unreadable") << QStringList() << "abc" << zrMissingValue;
    }
    void effectiveMaximum()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, max);
        QFETCH(double, expected);
        ZrOptionAxes2 axis;
        axis.max = max;
        axis.setLabels(labels);
        QCOMPARE(axis.effectiveMaximum(), expected);
    }

    void loadClampsStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("pip size clamped") << "AxisPipSize" << QVariant(45) << QVariant(30);
        // The expected ratio is a whole number with the fraction dropped: 2.5 becomes 2, not 3.
        // Values above the limit, such as 9.7, end at 5.
        QTest::newRow("arrow ratio 2.5") << "ArrowRatio" << QVariant(2.5) << QVariant(2.0);
        QTest::newRow("arrow ratio 2") << "ArrowRatio" << QVariant(2) << QVariant(2.0);
        QTest::newRow("arrow ratio 9") << "ArrowRatio" << QVariant(9.7) << QVariant(5.0);
        QTest::newRow("zoom ratio low") << "KeyZoomRatio" << QVariant(1.0) << QVariant(1.01);
        QTest::newRow("zoom ratio high") << "KeyZoomRatio" << QVariant(20) << QVariant(10.0);
        QTest::newRow("rays high") << "PolarRays" << QVariant(100) << QVariant(72);
        QTest::newRow("rays negative") << "PolarRays" << QVariant(-5) << QVariant(0);
        // Text that is no number converts to 0.
        QTest::newRow("origin style text") << "ShowOriginStyle" << QVariant("abc") << QVariant(0);
        // The lower limit is tiny but positive, so a loaded measurement cannot be 0. QCOMPARE
        // still tells 0 from 1e-12, as its tolerance is relative.
        QTest::newRow("measurement 0") << "xScaleMeasurement" << QVariant(0.0) << QVariant(1e-12);
        // The pen rows fit 0.75 pt per pixel, rounded to the nearest quarter point: 2 px is 1.5,
        // 1.3 px is 0.975 and becomes 1.0, 1.125 px is 0.84375 and becomes 0.75.
        QTest::newRow("pen 2 px") << "AxisPen" << QVariant::fromValue(QPen(Qt::red, 2.0))
                                  << QVariant(1.5);
        QTest::newRow("pen 1.3 px")
            << "AxisPen" << QVariant::fromValue(QPen(Qt::red, 1.3)) << QVariant(1.0);
        QTest::newRow("pen 1.125 px")
            << "AxisPen" << QVariant::fromValue(QPen(Qt::red, 1.125)) << QVariant(0.75);
        // A value that cannot be turned into a QPen gives the same 0.5 pt as a missing key.
        QTest::newRow("grid pen not a pen") << "xGridMajorPen" << QVariant("wide") << QVariant(0.5);
    }
    void loadClampsStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        {
            // The inner scope destroys this object before the load. Its destructor writes pending
            // changes, and the opened group ends with it.
            QSettings settings;
            settings.beginGroup(groupOfKey(key));
            settings.setValue(key, stored);
        }
        ZrOptionPlane5 options = defaultPlane();
        options.loadSettings("Test");
        QCOMPARE(loadedValue(options, key).toDouble(), expected.toDouble());
    }

    // Missing keys are handled in two ways. Notations, range ends, automatic flags and the major
    // step keep what the plane held before, while fonts, pens, measurements and grid dots take
    // fixed fallback values.
    void loadFromEmptyGroup()
    {
        ZrOptionPlane5 options = defaultPlane(ZrOptionPlane5::PlaneStatistics);
        options.xAxis.notateEnd = "t";
        options.xAxis.major = "3";
        options.xAxis.autoMajor = false;
        options.xScaleMeasurement = 55;
        options.loadSettings("Empty");
        const ZrOptionAxes2 &x = options.xAxis;
        QCOMPARE(x.notateEnd, QString("t"));
        QCOMPARE(x.min, QString("0"));
        QVERIFY(x.autoMin && x.autoMax && !x.autoMajor);
        QCOMPARE(x.major, QString("3"));
        // The end notation font was italic after setDefaults; the load replaces it with the
        // upright default font.
        QVERIFY(!x.notateEndFont.italic());
        QCOMPARE(x.notateEndFont.family(), defaultFont().family());
        QCOMPARE(x.axisPen.widthPt, 0.5);
        QCOMPARE(x.minorTickPen.widthPt, 0.5);
        QVERIFY(x.showTickAtZero);
        QCOMPARE(options.showOriginPen.widthPt, 0.5);
        // The 55 set above is lost: this member falls back to 1000, not to its present value.
        QCOMPARE(options.xScaleMeasurement, 1000.0);
        QCOMPARE(options.grid.minorDotColor, QColor(200, 200, 200));
        QCOMPARE(options.grid.majorDotSize, 3);
        QCOMPARE(options.grid.xGridMinorPen.pen.color(), QColor(200, 200, 200));
        QCOMPARE(options.grid.yGridMajorPen.widthPt, 0.5);
        QCOMPARE(options.triGraphB, QString("B"));
    }

    void saveAndLoadRoundTrip()
    {
        ZrOptionPlane5 saved = defaultPlane();
        saved.xScaleMeasurement = 250;
        saved.yScaleMeasurement = 1250.5;
        saved.angleSystem = AngleSystemRadians;
        saved.backgroundColor = QColor(10, 20, 30);
        saved.triGraphA = "Sand";
        saved.xAxis.max = "2pi";
        // A whole ratio is needed here, since loading drops fractions.
        saved.xAxis.arrowRatio = 3;
        saved.xAxis.logScale = true;
        saved.yAxis.notateMid = "height";
        // QFont::family() returns the family asked for, so the check below holds even where
        // Courier is not installed.
        saved.yAxis.notateEndFont = QFont("Courier", 17);
        saved.yAxis.axisPen.setWidthPt(1.25);
        saved.yAxis.axisPen.pen.setStyle(Qt::DashLine);
        saved.sAxis.axisType = ZrOptionAxes2::AxisVerticalSupplementary;
        saved.grid.polarRays = 36;
        saved.grid.majorDotColor = QColor(1, 2, 3);
        saved.saveSettings("Saved");
        // Starting from statistics, with x from 0 and automatic ends, makes the later checks for
        // "-10" and a cleared autoMin prove that these values came from the settings.
        ZrOptionPlane5 loaded = defaultPlane(ZrOptionPlane5::PlaneStatistics);
        loaded.loadSettings("Saved");
        QCOMPARE(loaded.xScaleMeasurement, 250.0);
        QCOMPARE(loaded.yScaleMeasurement, 1250.5);
        QCOMPARE(loaded.angleSystem, int(AngleSystemRadians));
        QCOMPARE(loaded.backgroundColor, QColor(10, 20, 30));
        QCOMPARE(loaded.triGraphA, QString("Sand"));
        QCOMPARE(loaded.xAxis.max, QString("2pi"));
        QCOMPARE(loaded.xAxis.min, QString("-10"));
        QVERIFY(!loaded.xAxis.autoMin);
        QCOMPARE(loaded.xAxis.arrowRatio, 3.0);
        QVERIFY(loaded.xAxis.logScale);
        QCOMPARE(loaded.yAxis.notateMid, QString("height"));
        QCOMPARE(loaded.yAxis.notateEndFont.family(), QString("Courier"));
        QCOMPARE(loaded.yAxis.notateEndFont.pointSize(), 17);
        QCOMPARE(loaded.yAxis.axisPen.widthPt, 1.25);
        QCOMPARE(loaded.yAxis.axisPen.pen.style(), Qt::DashLine);
        QCOMPARE(loaded.sAxis.axisType, int(ZrOptionAxes2::AxisVerticalSupplementary));
        QCOMPARE(loaded.grid.polarRays, 36);
        QCOMPARE(loaded.grid.majorDotColor, QColor(1, 2, 3));
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, moc's output has to be included after it,
// as the next line does.
ZR_TEST_MAIN(TestZrOptionPlane5)
#include "tst_zroptionplane5.moc"
