/*
 * Checks the graph options record: its built-in values, its trip through QSettings, the limits put
 * on stored numbers, the conversion of stored pens and what assignment copies. Constructing a
 * ZrOptionGraph4 already reads the stored defaults, so a test that needs stored values writes them
 * first and constructs the record afterwards. With the settings cleared, the same constructor
 * yields the built-in values that the first test lists.
 */
#include "ZrOptionGraph4.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

class TestZrOptionGraph4 : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before a test function and, for a data-driven one, before each row, so a
    // value stored by one row of storedValuesAreClamped() cannot leak into the next.
    void init() { ZrTestApp::clearSettings(); }

    void freshRecordHasTheBuiltInValues()
    {
        ZrOptionGraph4 options;
        QCOMPARE(options.frOnly, true);
        QCOMPARE(options.frAgree, false);
        QCOMPARE(options.frBrush, QBrush(QColor(0, 200, 0, 60), Qt::SolidPattern));
        QCOMPARE(options.frDivisions, 200);
        QVERIFY(options.frSolid && options.replacePlusMinusOnDisplay && options.rightClickOnAxes
            && options.findExactValues && options.joinDomainJumps);
        QCOMPARE(options.dpArea, 4);
        QCOMPARE(options.scaleFactor, 1.0);
        QCOMPARE(options.workingFlag, false);
        // A function's default colour follows from its index: the fourth function, index 3, takes
        // palette entry 3.
        QCOMPARE(options.functions[3].pen.pen.color(), ZrOptionFunction4::paletteColor(3));
        QCOMPARE(options.plane.xAxis.max, QStringLiteral("10"));

        QCOMPARE(options.derivative.pen.pen.color(), QColor(255, 0, 0, 255));
        QCOMPARE(options.derivative.pen.widthPt, 0.5);
        QCOMPARE(options.derivative.style, 0);
        QCOMPARE(options.integral.brush, QBrush(QColor(0, 200, 100, 60), Qt::SolidPattern));
        QCOMPARE(options.integral.pen.pen.color(), QColor(0, 200, 100, 255));
        QCOMPARE(options.integral.pen.widthPt, 1.0);
        QCOMPARE(options.integral.divisions, QStringLiteral("10"));
        QVERIFY(options.integral.showArea && options.integral.renderType == 0);
        QCOMPARE(options.markedPoint.style, 3);
        QCOMPARE(options.markedPoint.size, 6);
        QCOMPARE(options.markedPoint.colour, QColor(0, 0, 255, 255));
        QVERIFY(!options.markedPoint.showConstruction);

        const ZrOptionTableOfValues &table = options.tableOfValues;
        QCOMPARE(table.font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(table.font.pointSize(), 8);
        QVERIFY(!table.font.bold() && table.headingFont.bold());
        // Unset text colours are invalid QColors and not black, so code that draws the table can
        // tell "not chosen" from a chosen colour.
        QVERIFY(!table.fontColour.isValid() && !table.headingColour.isValid());
        // Comparing lists checks five margins in one step; both lists must keep the same order,
        // gutter first, then top, bottom, left and right.
        QCOMPARE(QList<int>({table.gutter, table.marginTop, table.marginBottom, table.marginLeft,
                     table.marginRight}),
            QList<int>({0, 3, 3, 5, 5}));
        QCOMPARE(table.pen.pen.color(), QColor(134, 185, 92, 255));
        QCOMPARE(table.pen.widthPt, 0.5);
        QCOMPARE(QStringList({table.headingX, table.headingY, table.headingR, table.headingT,
                     table.headingTheta}),
            QStringList({"x", "y", "r", "t", "th"}));
        QCOMPARE(table.style, 7);
        QCOMPARE(table.backgroundBrush, QBrush(QColor(235, 255, 235, 240), Qt::SolidPattern));
        QVERIFY(table.setColorFromFunction);
        QCOMPARE(table.decimalPlaces, 6);

        const ZrOptionPOI &poi = options.poi;
        // The twelve places in the order the record's binary form also uses. They are the decimals
        // shown for each kind of point: 8 for a y intercept, 6 for an x intercept, 3 for a point
        // of inflection.
        QCOMPARE(QList<int>({poi.dpYIntercept, poi.dpXIntercept, poi.dpHorizontalInflection,
                     poi.dpLocalMax, poi.dpLocalMin, poi.dpIntersection, poi.dpVerticalInflection,
                     poi.dpPointOfInflection, poi.dpPolarTurn, poi.dpPointDiscontinuity,
                     poi.dpHorizontalAsymptote, poi.dpVerticalAsymptote}),
            QList<int>({8, 6, 4, 4, 4, 6, 4, 3, 3, 4, 4, 4}));
    }

    // Every key and sub-group written under "ZrG" is what a new record
    // starts from.
    void savedDefaultsAreTheNextRecordsStart()
    {
        {
            // The inner block ends this record's life before the next one is built, so the values
            // below can come back only through the settings. Those with a built-in value listed in
            // the first test are set to something else, and the numbers lie inside the limits that
            // storedValuesAreClamped() checks, so they return unchanged.
            ZrOptionGraph4 options;
            options.frOnly = false;
            options.frAgree = true;
            options.frBrush = QBrush(QColor(1, 2, 3, 4), Qt::Dense3Pattern);
            options.frDivisions = 321;
            options.frSolid = false;
            options.replacePlusMinusOnDisplay = false;
            options.rightClickOnAxes = false;
            options.findExactValues = false;
            options.joinDomainJumps = false;
            options.dpArea = 7;
            options.plane.xAxis.max = QStringLiteral("25");
            options.functions[2].endCircleSize = 17;
            options.derivative.style = 1;
            options.derivative.pen.pen.setColor(Qt::green);
            options.integral.renderType = 5;
            // The divisions are kept as text, so a formula must survive as written and not be
            // turned into a number.
            options.integral.divisions = QStringLiteral("2*a+1");
            options.integral.showArea = false;
            options.markedPoint.style = 8;
            options.markedPoint.size = 12;
            options.markedPoint.colour = QColor(9, 8, 7);
            options.markedPoint.showConstruction = true;
            options.tableOfValues.headingTheta = QStringLiteral("angle");
            options.tableOfValues.gutter = 4;
            // Negative decimal places are valid here down to -10, so -3 has to come back as it is.
            options.tableOfValues.decimalPlaces = -3;
            options.tableOfValues.style = 2;
            options.tableOfValues.setColorFromFunction = false;
            options.tableOfValues.headingFont.setPointSize(11);
            options.poi.dpIntersection = 9;
            // Zero is a real setting, distinct from an absent key: a reader that took 0 for
            // "missing" would bring back the built-in 4.
            options.poi.dpVerticalAsymptote = 0;
            // The prefix names the groups: the record's own keys go under "ZrG", its parts under
            // names such as "ZrG-POI". A record built later starts from this prefix.
            options.writeSettings(ZrOptionGraph4::defaultsPrefix);
        }
        ZrOptionGraph4 options;
        QCOMPARE(options.frOnly, false);
        QCOMPARE(options.frAgree, true);
        QCOMPARE(options.frBrush, QBrush(QColor(1, 2, 3, 4), Qt::Dense3Pattern));
        QCOMPARE(options.frDivisions, 321);
        QVERIFY(!options.frSolid && !options.replacePlusMinusOnDisplay && !options.rightClickOnAxes
            && !options.findExactValues && !options.joinDomainJumps);
        QCOMPARE(options.dpArea, 7);
        QCOMPARE(options.plane.xAxis.max, QStringLiteral("25"));
        QCOMPARE(options.functions[2].endCircleSize, 17);
        QCOMPARE(options.derivative.style, 1);
        QCOMPARE(options.derivative.pen.pen.color(), QColor(Qt::green));
        QCOMPARE(options.integral.renderType, 5);
        QCOMPARE(options.integral.divisions, QStringLiteral("2*a+1"));
        QCOMPARE(options.integral.showArea, false);
        QCOMPARE(options.markedPoint.style, 8);
        QCOMPARE(options.markedPoint.size, 12);
        QCOMPARE(options.markedPoint.colour, QColor(9, 8, 7));
        QVERIFY(options.markedPoint.showConstruction);
        QCOMPARE(options.tableOfValues.headingTheta, QStringLiteral("angle"));
        QCOMPARE(options.tableOfValues.gutter, 4);
        QCOMPARE(options.tableOfValues.decimalPlaces, -3);
        QCOMPARE(options.tableOfValues.style, 2);
        QVERIFY(!options.tableOfValues.setColorFromFunction);
        QCOMPARE(options.tableOfValues.headingFont.pointSize(), 11);
        QCOMPARE(options.poi.dpIntersection, 9);
        QCOMPARE(options.poi.dpVerticalAsymptote, 0);

        QSettings settings;
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrG-Axes-x")));
        // childGroups() lists only top-level groups. The names join prefix and part with a hyphen;
        // with a slash they would nest inside "ZrG" and this check would fail. The group's name is
        // also the failure message, so a failed run tells which one is absent.
        for (const char *group : {"ZrG-Functions-9", "ZrG-Derivative", "ZrG-Integral",
                 "ZrG-MarkedPoint", "ZrG-TableOfValues", "ZrG-POI", "ZrG"})
            QVERIFY2(settings.childGroups().contains(QLatin1String(group)), group);
    }

    void storedValuesAreClamped_data()
    {
        // A row gives the full settings key, the raw value put there and the number the record
        // must hold after reading it.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("read");
        // These two rows fix both ends of the range for the divisions: 10 is raised to 50 and 9999
        // lowered to 500.
        QTest::newRow("FRDivisions low") << "ZrG/FRDivisions" << QVariant(10) << 50;
        QTest::newRow("FRDivisions high") << "ZrG/FRDivisions" << QVariant(9999) << 500;
        QTest::newRow("DPArea") << "ZrG/DPArea" << QVariant(12) << 10;
        QTest::newRow("marked size") << "ZrG-MarkedPoint/Size" << QVariant(80) << 50;
        // -2 becomes 0, the nearest allowed style, and not the built-in 3: a value out of range is
        // moved to the limit, not replaced by the default.
        QTest::newRow("marked style") << "ZrG-MarkedPoint/Style" << QVariant(-2) << 0;
        QTest::newRow("table style") << "ZrG-TableOfValues/Style" << QVariant(9) << 7;
        QTest::newRow("table decimals")
            << "ZrG-TableOfValues/DecimalPlaces" << QVariant(-20) << -10;
        QTest::newRow("table margin") << "ZrG-TableOfValues/MarginLeft" << QVariant(300) << 100;
        QTest::newRow("POI") << "ZrG-POI/DPInterSect" << QVariant(11) << 10;
        // 7 is the last render type and passes as it is; 8 is one past it and comes back as 7. The
        // pair pins the limit from both sides.
        QTest::newRow("render type right") << "ZrG-Integral/RenderType" << QVariant(7) << 7;
        QTest::newRow("render type past") << "ZrG-Integral/RenderType" << QVariant(8) << 7;
        QTest::newRow("derivative style") << "ZrG-Derivative/Style" << QVariant(4) << 1;
    }
    void storedValuesAreClamped()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, read);
        // The store has to happen before the record is constructed, since the constructor does the
        // reading. Another QSettings object in the same process sees the value at once.
        QSettings().setValue(key, stored);
        ZrOptionGraph4 options;
        // Maps the keys of the data rows to the fields they feed. A new row needs an entry here
        // too, because QMap::value() answers 0 for a key it does not hold.
        const QMap<QString, int> values {{"ZrG/FRDivisions", options.frDivisions},
            {"ZrG/DPArea", options.dpArea}, {"ZrG-MarkedPoint/Size", options.markedPoint.size},
            {"ZrG-MarkedPoint/Style", options.markedPoint.style},
            {"ZrG-TableOfValues/Style", options.tableOfValues.style},
            {"ZrG-TableOfValues/DecimalPlaces", options.tableOfValues.decimalPlaces},
            {"ZrG-TableOfValues/MarginLeft", options.tableOfValues.marginLeft},
            {"ZrG-POI/DPInterSect", options.poi.dpIntersection},
            {"ZrG-Integral/RenderType", options.integral.renderType},
            {"ZrG-Derivative/Style", options.derivative.style}};
        QCOMPARE(values.value(key), read);
    }

    // A stored QPen is taken at 96 dpi, its width rounded to a quarter point.
    void storedPensBecomePointWidths()
    {
        // At 96 dpi a width of 2 pixels is 2 * 72 / 96 = 1.5 points, already a multiple of a
        // quarter, so both pens must come back at exactly 1.5.
        QPen pen(QColor(10, 20, 30), 2.0);
        QSettings().setValue(QStringLiteral("ZrG-Derivative/Pen"), QVariant::fromValue(pen));
        QSettings().setValue(QStringLiteral("ZrG-TableOfValues/Pen"), QVariant::fromValue(pen));
        ZrOptionGraph4 options;
        QCOMPARE(options.derivative.pen.widthPt, 1.5);
        QCOMPARE(options.derivative.pen.pen.color(), QColor(10, 20, 30));
        QCOMPARE(options.tableOfValues.pen.widthPt, 1.5);
    }

    void assignmentKeepsTheOverlayLooks()
    {
        // The fields set here differ from the built-in values that the target starts with, so a
        // copied field can be told from one the target kept.
        ZrOptionGraph4 from;
        from.frDivisions = 77;
        from.dpArea = 2;
        from.frBrush = QBrush(Qt::red);
        from.poi.dpLocalMax = 1;
        from.plane.yAxis.min = QStringLiteral("-3");
        from.functions[0].endCircleSize = 9;
        from.derivative.style = 1;
        from.integral.renderType = 3;
        from.markedPoint.size = 20;
        from.tableOfValues.style = 1;
        from.workingFlag = true;
        from.scaleFactor = 2.5;
        ZrOptionGraph4 to;
        // Declared first and assigned afterwards on purpose: "ZrOptionGraph4 to = from" would run
        // the copy constructor and leave operator= untested.
        to = from;
        QCOMPARE(to.frDivisions, 77);
        QCOMPARE(to.dpArea, 2);
        QCOMPARE(to.frBrush, QBrush(Qt::red));
        QCOMPARE(to.poi.dpLocalMax, 1);
        QCOMPARE(to.plane.yAxis.min, QStringLiteral("-3"));
        QCOMPARE(to.functions[0].endCircleSize, 9);
        // From here on the target's own values must stand: derivative, integral, marked point and
        // table looks, the working flag and the scale factor are not part of an assignment. The
        // places in poi are, so 1 arrived above. Code that needs the overlay looks too has to copy
        // them itself.
        QCOMPARE(to.derivative.style, 0);
        QCOMPARE(to.integral.renderType, 0);
        QCOMPARE(to.markedPoint.size, 6);
        QCOMPARE(to.tableOfValues.style, 7);
        QCOMPARE(to.workingFlag, false);
        QCOMPARE(to.scaleFactor, 1.0);
    }

    void tableAssignmentCopiesEveryFieldButTheSpare()
    {
        ZrOptionTableOfValues from;
        from.fontColour = Qt::red;
        from.headingR = QStringLiteral("radius");
        from.marginBottom = 9;
        from.spareFlag = true;
        ZrOptionTableOfValues to;
        // The table's own assignment does copy its fields, unlike that of the graph record, which
        // leaves its whole table alone.
        to = from;
        QCOMPARE(to.fontColour, QColor(Qt::red));
        QCOMPARE(to.headingR, QStringLiteral("radius"));
        QCOMPARE(to.marginBottom, 9);
        QCOMPARE(to.spareFlag, false);
    }
};

ZR_TEST_MAIN(TestZrOptionGraph4)
#include "tst_zroptiongraph4.moc"
