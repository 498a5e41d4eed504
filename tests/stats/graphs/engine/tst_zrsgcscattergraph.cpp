/*
 * Checks the scatter and line graphs: the formulas built for smoothing and residuals, the fitted
 * curve, residual lines, joins, markers, gaps and point regions. Apart from the formula test, each
 * test fills columns, sets up data sets with scatterSet or lineSet, paints into a recording device
 * and sorts the records by kind, pen colour and pen style. Data sets are given a coloured pen
 * where their lines have to be told from the black axes, and dotted lines are told from solid ones
 * to separate residuals and smoothing from joins. Expected points are in graph values, with wider
 * tolerances for region centres than for lines.
 */
#include "ZrPointMark1.h"
#include "ZrSGCScatterGraph.h"
#include "ZrSGraphFormulas.h"
#include "ZrStatEvaluate.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatGraphMarkers.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include "ZrLocaleScope.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// The sentinel for an empty cell, used in the test data to leave a row out and on results to spot
// a missing value.
constexpr double none = zrStatEmptyValue;

/// Values down a column, the sentinel leaving its row empty.
void sparse(ZrStatDocument &d, int column, const QList<double> &numbers)
{
    // A skipped row is never touched, so the column has no cell there, which is different from a
    // cell that holds the sentinel.
    for (int row = 0; row < numbers.size(); ++row) {
        if (numbers.at(row) == none)
            continue;
        d.doc.columns[column].setValue(row, numbers.at(row));
        // A value counts as often as its frequency says, so it is set to 1 along with the value.
        d.doc.columns[column].cellFor(row, true).frequency = 1;
    }
    // Done after the loop, so a column given no values at all is still marked as data.
    d.doc.columns[column].setChosenKind(StatKindData);
}

/// A scatter data set on x and y with every option set.
ZrOptionDataSet &scatterSet(ZrStatDocument &d, int index, int x, int y, int model)
{
    // The curve and the residuals are both switched on, and tests that want less turn them off
    // through the returned reference. The point size of 5 also fixes the region size one test
    // expects.
    ZrOptionDataSet &set = d.dataSet(index, StatGraphScatter, x);
    set.column2 = y;
    set.regressionModel = model;
    set.pointType = ZrPointMark1::Circle;
    set.pointSize = 5;
    set.showLine = true;
    set.showResiduals = true;
    return set;
}

// A line graph plots one column against its row number, so it needs no second column. Smoothing
// type 0 means none; a test that wants the dotted line sets another type.
ZrOptionDataSet &lineSet(ZrStatDocument &d, int column)
{
    ZrOptionDataSet &set = d.dataSet(0, StatGraphLine, column);
    set.pointType = ZrPointMark1::Circle;
    set.showLine = true;
    set.showPoints = true;
    set.fillGaps = true;
    set.smoothingType = 0;
    return set;
}

// Residuals and the smoothing line are dotted, while the joins between points are solid.
bool dotted(const ZrPaintRecord &record)
{
    return record.pen.style() == Qt::DotLine;
}

// Picks the data set's dotted or solid lines in paint order. The set must have been given a colour
// with colourPen first, since black lines are taken for axes and dropped.
QList<QPolygonF> linesOf(const ZrRecordedGraph &recorded, const ZrStatGraphBase &graph, bool dots)
{
    QList<QPolygonF> result;
    const QList<QPolygonF> all = recorded.shapes(graph, ZrPaintRecord::Line);
    // Both lists hold the records of the Line kind in the same order, so one index serves the
    // shape and its pen.
    const QVector<ZrPaintRecord> records = recorded.device.recordsOf(ZrPaintRecord::Line);
    for (int i = 0; i < records.size(); ++i) {
        // The axes are drawn as lines too: the graph's are in the data set's colour.
        if (dotted(records.at(i)) == dots && records.at(i).pen.color() != Qt::black)
            result << all.at(i);
    }
    return result;
}

/// A coloured pen, so that the graph's lines differ from the axes'.
void colourPen(ZrOptionDataSet &set)
{
    // The pen is changed in a copy and written back with setPen.
    ZrPen pen = set.pen();
    pen.pen.setColor(Qt::blue);
    set.setPen(pen);
}
} // namespace

class TestZrSGCScatterGraph : public QObject
{
    Q_OBJECT

private slots:
    void formulaTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Five texts under two locales make ten rows. Where the comma is the decimal point, the
        // arguments are separated by a semicolon.
        for (const char *locale : {"en_US", "de_DE"}) {
            const bool comma = QByteArray(locale) == "de_DE";
            const QString l = comma ? QStringLiteral(";") : QStringLiteral(",");
            const QString name = QString::fromLatin1(locale);
            QTest::addRow("%s mpa", locale) << name << 1 << "(mpa(C" + l + "4))";
            QTest::addRow("%s seasonalise", locale) << name << 2 << "(seasonalise(C" + l + "4))";
            QTest::addRow("%s predicty", locale)
                << name << 3 << "(predicty(@" + l + "C" + l + "2))";
            QTest::addRow("%s residualy", locale)
                << name << 4 << "(residualy(Row" + l + "B" + l + "6))";
            // The cycle of 1000 must appear without a thousands separator, which would read as
            // another argument or a decimal point.
            QTest::addRow("%s large cycle", locale) << name << 5 << "(mpa(C" + l + "1000))";
        }
    }
    /// Each text compiles to the same program under either decimal point.
    void formulaTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QString program;
        {
            // The reference program is compiled under en_US with commas in place of semicolons.
            // The scope ends with the block, so the row's own locale is set on a clean start.
            const ZrLocaleScope scope("en_US");
            ZrStatEvaluate evaluator;
            evaluator.setFormula(QString(text).replace(QLatin1Char(';'), QLatin1Char(',')));
            evaluator.compile();
            program = evaluator.codeText();
        }
        const ZrLocaleScope scope(locale.toLatin1().constData());
        const QString c = QStringLiteral("C");
        QString built;
        // For kinds 1 to 3 the number is passed on as the smoothing type; kind 4 and the default
        // pick the other builders.
        switch (kind) {
        case 1:
        case 2:
            built = ZrSGraphFormula::smoothing(kind, c, 4, 0);
            break;
        case 3:
            // The prediction takes the model 2 as its last argument, and the cycle of 4 does not
            // appear in the text.
            built = ZrSGraphFormula::smoothing(kind, c, 4, 2);
            break;
        case 4:
            built = ZrSGraphFormula::residuals(QStringLiteral("Row"), QStringLiteral("B"), 6);
            break;
        default:
            built = ZrSGraphFormula::movingAverage(c, 1000);
            break;
        }
        QCOMPARE(built, text);
        ZrStatEvaluate evaluator;
        evaluator.setFormula(built);
        evaluator.compile();
        QCOMPARE(evaluator.codeText(), program);
        // Two empty programs would compare equal, so an expected text that fails to compile is
        // caught here.
        QVERIFY(!program.isEmpty());
        // Types outside 1 to 3 have no formula and give an empty text.
        QVERIFY(ZrSGraphFormula::smoothing(0, c, 4, 0).isEmpty());
        QVERIFY(ZrSGraphFormula::smoothing(4, c, 4, 0).isEmpty());
    }

    /// The fitted line y = 2x across an x axis 0..10: 200 samples from
    /// 0.0001, one step short of the end.
    void curveSamples()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 4, 6});
        // With the residuals off and the data exactly on the line, the one polyline left is the
        // curve.
        scatterSet(d, 0, 0, 1, RegressionLinear).showResiduals = false;
        d.fixPlane(0, 10, 0, 100);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QList<QPolygonF> curves = recorded.shapes(graph, ZrPaintRecord::Polyline);
        QCOMPARE(curves.size(), 1);
        const QPolygonF &curve = curves.first();
        QCOMPARE(curve.size(), 200);
        // The axis keeps its unit length: its range may end beyond 10.
        QCOMPARE(graph.axes.xMin(), 0.0);
        // The axis starts at 0, so its end alone gives the step. If it ended at 10, the step would
        // be 0.05 and the last sample 0.0001 + 199 * 0.05 = 9.9501.
        const double step = graph.axes.xAxis->rangeMax / 200;
        QVERIFY(std::abs(curve.first().x() - 0.0001) < 1e-9);
        QVERIFY(std::abs(curve.last().x() - (0.0001 + 199 * step)) < 1e-9);
        for (const QPointF &p : curve)
            QVERIFY(std::abs(p.y() - 2 * p.x()) < 1e-9);
        // Samples above the y range are dropped, the rest joined.
        d.fixPlane(0, 10, 0, 10);
        // The line y = 2x leaves a plane 10 high about halfway along the x axis, so part of the
        // samples must go.
        recorded.paint(graph, d.doc);
        const QPolygonF clipped = recorded.shapes(graph, ZrPaintRecord::Polyline).first();
        const double yMax = graph.axes.yAxis->rangeMax;
        const double xStep = graph.axes.xAxis->rangeMax / 200;
        int inside = 0;
        // Counts the samples below the top from the same formula. With both axes ending at 10, k =
        // 0 to 99 would stay, 100 samples.
        for (int k = 0; k < 200; ++k)
            inside += 2 * (0.0001 + k * xStep) <= yMax ? 1 : 0;
        // Makes sure the plane does cut the curve, or the size check would say nothing about
        // clipping.
        QVERIFY(inside < 200);
        QCOMPARE(clipped.size(), inside);
    }

    /// Curve, joins, then per row the residual and the marker; every marker
    /// over the ends of its lines.
    void paintOrder()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        ZrOptionDataSet &set = scatterSet(d, 0, 0, 1, RegressionLinear);
        colourPen(set);
        // The joins are switched on for the whole document, not for one data set.
        d.doc.options.scatterJoinDots = true;
        d.fixPlane(0, 10, 0, 10);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QStringList order;
        // Polylines can only be the curve here; lines and ellipses need the blue pen to count,
        // which keeps the axes out.
        for (const ZrPaintRecord &record : recorded.device.records()) {
            if (record.kind == ZrPaintRecord::Polyline)
                order << QStringLiteral("curve");
            else if (record.kind == ZrPaintRecord::Line && record.pen.color() == Qt::blue)
                order << (dotted(record) ? QStringLiteral("residual") : QStringLiteral("join"));
            else if (record.kind == ZrPaintRecord::Ellipse && record.pen.color() == Qt::blue)
                order << QStringLiteral("marker");
        }
        QCOMPARE(order.join(QLatin1Char(' ')),
            QStringLiteral("curve join join residual marker residual marker residual marker"));
        // Residuals run from each point to the fitted line y = 2x + 1/3.
        const QList<QPolygonF> residuals = linesOf(recorded, graph, true);
        QCOMPARE(residuals.size(), 3);
        const QList<QPointF> ends = {{1, 2}, {2, 5}, {3, 6}};
        for (int i = 0; i < 3; ++i) {
            // Row 1 for example runs from (2, 5) down to (2, 13/3), starting at the point and
            // ending on the line.
            const double x = ends.at(i).x();
            QVERIFY(samePolygon(residuals.at(i), {ends.at(i), QPointF(x, 2 * x + 1.0 / 3)}, 1e-6));
        }
        // Joins in row order.
        const QList<QPolygonF> joins = linesOf(recorded, graph, false);
        // Three points give two joins, and the second one links rows 1 and 2.
        QCOMPARE(joins.size(), 2);
        QVERIFY(samePolygon(joins.at(1), {QPointF(2, 5), QPointF(3, 6)}));
        // One region per point, a square of twice the point size.
        QCOMPARE(recorded.regions.regions.size(), size_t(3));
        QVERIFY(samePolygon(regionCentres(recorded, graph), QPolygonF(ends), 0.05));
        // The point size is 5, so the square is 10 wide.
        QCOMPARE(recorded.regions.regions.front().rect.width(), 10.0);
        QCOMPARE(recorded.regions.regions.back().row, 2);
    }

    void rowNumberExtents()
    {
        ZrStatDocument d;
        d.values(1, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
        // With the row number column as x the first column can stay empty: the ten rows give x
        // from 1 to 10, counted from 1, and y from 1 to 9.
        scatterSet(d, 0, zrStatRowColumn, 1, RegressionLinear);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.minX, 1.0);
        QCOMPARE(graph.extents.maxX, 10.0);
        QCOMPARE(graph.extents.minY, 1.0);
        QCOMPARE(graph.extents.maxY, 9.0);
        QCOMPARE(recorded.regions.regions.size(), size_t(10));
    }

    /// A data set without a fit of its own draws no curve and no residual,
    /// whatever fit came before it; its markers stay.
    void noFitNoLine_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<double>>("secondX");
        QTest::addColumn<QList<double>>("secondY");
        QTest::addColumn<int>("markers");
        QTest::newRow("empty after fitted")
            << int(RegressionLinear) << QList<double>() << QList<double>() << 0;
        // 1 / x has no value at x = 0, and that one row is enough to leave the whole data set
        // without a fit, while all three points keep their markers.
        QTest::newRow("reciprocal with an x of 0")
            << int(RegressionReciprocal) << QList<double>({0, 1, 2}) << QList<double>({1, 2, 3})
            << 3;
        // A single point does not determine a line, but it is still drawn.
        QTest::newRow("one pair") << int(RegressionLinear) << QList<double>({4})
                                  << QList<double>({4}) << 1;
        // The only row holds the sentinel in both columns, so the columns are marked as data and
        // have no value.
        QTest::newRow("masked away")
            << int(RegressionLinear) << QList<double>({none}) << QList<double>({none}) << 0;
    }
    void noFitNoLine()
    {
        QFETCH(int, model);
        QFETCH(QList<double>, secondX);
        QFETCH(QList<double>, secondY);
        QFETCH(int, markers);
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        ZrOptionDataSet &first = scatterSet(d, 0, 0, 1, RegressionLinear);
        colourPen(first);
        // The first data set is reduced to its curve, so every marker counted later belongs to the
        // second. It is set up completely before the second is added.
        first.showResiduals = false;
        first.pointType = ZrPointMark1::NoMark;
        sparse(d, 2, secondX);
        sparse(d, 3, secondY);
        ZrOptionDataSet &second = scatterSet(d, 1, 2, 3, model);
        ZrPen pen = second.pen();
        // Red for the second data set, so a curve or residual drawn from the first set's fit would
        // be seen by its colour.
        pen.pen.setColor(Qt::red);
        second.setPen(pen);
        d.fixPlane(-1, 10, -1, 10);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        int redLines = 0;
        int blueCurves = 0;
        for (const ZrPaintRecord &record : recorded.device.records()) {
            // A curve is recorded as a polyline and a residual as a line, so both kinds are
            // counted.
            if ((record.kind == ZrPaintRecord::Polyline || record.kind == ZrPaintRecord::Line)
                && record.pen.color() == Qt::red)
                ++redLines;
            if (record.kind == ZrPaintRecord::Polyline && record.pen.color() == Qt::blue)
                ++blueCurves;
        }
        // The first data set must have been fitted and drawn; otherwise there would be no earlier
        // fit to carry over.
        QCOMPARE(blueCurves, 1);
        QCOMPARE(redLines, 0);
        QCOMPARE(markersOf(recorded).size(), markers);
    }

    /// The logarithmic fit has no value at x <= 0: that row keeps its
    /// marker and region but loses its residual.
    void missingPrediction()
    {
        ZrStatDocument d;
        // The row with x = -1 has no logarithm, so the fit rests on the first three rows.
        d.values(0, {1, 2, 3, -1});
        d.values(1, {1, 2, 2, 1});
        ZrOptionDataSet &set = scatterSet(d, 0, 0, 1, RegressionLogarithmic);
        colourPen(set);
        set.showLine = false;
        // The plane starts at -2 so that the point at x = -1 lies inside it and can be drawn.
        d.fixPlane(-2, 10, -2, 10);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QList<QPolygonF> residuals = linesOf(recorded, graph, true);
        QCOMPARE(residuals.size(), 3);
        // A residual line starts at its data point, so an x above 0 shows that none belongs to the
        // row at -1.
        for (const QPolygonF &line : residuals)
            QVERIFY(line.first().x() > 0);
        QCOMPARE(markersOf(recorded).size(), 4);
        QCOMPARE(recorded.regions.regions.size(), size_t(4));
    }

    void hiddenAndIgnored()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        scatterSet(d, 0, 0, 1, RegressionLinear).hideGraph = true;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QVERIFY(recorded.regions.regions.empty());
        // A hidden data set draws nothing and records no region, but its largest x still sets the
        // extents.
        QCOMPARE(graph.extents.maxX, 3.0);
        d.doc.options.dataSets[0].hideGraph = false;
        d.doc.options.dataSets[0].ignoreData = true;
        // The same graph is painted again with the other flag, so nothing from the hidden pass may
        // carry over.
        recorded.paint(graph, d.doc);
        QVERIFY(recorded.regions.regions.empty());
        QVERIFY(markersOf(recorded).isEmpty());
    }

    /// Values in rows 0, 1, 3 and 4: joined across the gap or in two runs;
    /// four markers and regions either way, a masked row breaks as an
    /// empty one does.
    void lineRuns_data()
    {
        QTest::addColumn<bool>("fillGaps");
        QTest::addColumn<bool>("showPoints");
        QTest::addColumn<bool>("maskRow2");
        QTest::addColumn<QList<QPolygonF>>("lines");
        // A point lies at the row number counted from 1 and the cell's value: rows 0 and 1 with 5
        // and 6 give (1, 5) and (2, 6).
        const QPolygonF a({QPointF(1, 5), QPointF(2, 6)});
        // The bridge from row 1 to row 3, which is drawn only when gaps are filled.
        const QPolygonF gap({QPointF(2, 6), QPointF(4, 8)});
        const QPolygonF b({QPointF(4, 8), QPointF(5, 9)});
        QTest::newRow("fill gaps") << true << true << false << QList<QPolygonF>({a, gap, b});
        QTest::newRow("break") << false << true << false << QList<QPolygonF>({a, b});
        QTest::newRow("no points") << false << false << false << QList<QPolygonF>({a, b});
        QTest::newRow("masked breaks") << false << true << true << QList<QPolygonF>({a, b});
        QTest::newRow("masked filled") << true << true << true << QList<QPolygonF>({a, gap, b});
    }
    void lineRuns()
    {
        QFETCH(bool, fillGaps);
        QFETCH(bool, showPoints);
        QFETCH(bool, maskRow2);
        QFETCH(QList<QPolygonF>, lines);
        ZrStatDocument d;
        // The missing row 2 comes about in two ways, as a masked value of 7 or as a cell that was
        // never written, and both must give the same lines.
        if (maskRow2) {
            d.values(0, {5, 6, 7, 8, 9});
            d.state(0, 2, StatStateMasked);
        } else {
            sparse(d, 0, {5, 6, none, 8, 9});
        }
        ZrOptionDataSet &set = lineSet(d, 0);
        colourPen(set);
        set.fillGaps = fillGaps;
        set.showPoints = showPoints;
        d.fixPlane(0, 6, 0, 10);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QList<QPolygonF> drawn = linesOf(recorded, graph, false);
        QCOMPARE(drawn.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(samePolygon(drawn.at(i), lines.at(i)), qPrintable(polygonText(drawn.at(i))));
        QCOMPARE(markersOf(recorded).size(), showPoints ? 4 : 0);
        // The regions are recorded even when the points are not shown, so they are compared for
        // every row of the table.
        const QPolygonF centres = regionCentres(recorded, graph);
        QVERIFY2(samePolygon(centres, {{1, 5}, {2, 6}, {4, 8}, {5, 9}}, 0.05),
            qPrintable(polygonText(centres)));
        // The third region belongs to row 3: a region carries the row of its data and not its
        // place in the list.
        QCOMPARE(recorded.regions.regions.at(2).row, 3);
    }

    void lineExtentsAndLabels()
    {
        ZrStatDocument d;
        // Rows 1 to 3 hold values, so the last point is at x = 4, while the lower end of the x
        // range stays at 0 and not at the first point.
        sparse(d, 0, {none, 6, 2, 8, none});
        lineSet(d, 0).pointType = ZrPointMark1::NoMark;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxX, 4.0);
        QCOMPARE(graph.extents.minX, 0.0);
        QCOMPARE(graph.extents.minY, 2.0);
        QCOMPARE(graph.extents.maxY, 8.0);
        // The regions do not depend on a mark being drawn; the point type here is NoMark.
        QCOMPARE(recorded.regions.regions.size(), size_t(3));
        QCOMPARE(recorded.regions.regions.front().row, 1);
        // A label column on the category axis: points at the slots' middles.
        d.labels(5,
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        // The labels are used from the second paint on, with the same data and the same graph.
        d.doc.options.lineUsesLabels = true;
        recorded.paint(graph, d.doc);
        QVERIFY(d.doc.options.renderFlag);
        // The slot of a row begins at its index plus one here, so row 1 moves from x = 2 to 2.5 -
        // 1 = 1.5.
        const QPolygonF centres = regionCentres(recorded, graph);
        QVERIFY2(samePolygon(centres, {{1.5, 6}, {2.5, 2}, {3.5, 8}}, 0.05),
            qPrintable(polygonText(centres)));
    }

    /// The dotted smoothing line runs through the evaluator's values of the
    /// moving average, without markers or regions; a masked row breaks it
    /// unless gaps are filled.
    void smoothing_data()
    {
        QTest::addColumn<bool>("fillGaps");
        QTest::addColumn<int>("segments");
        // Averages at rows 1-3 and 7-8: the masked row 5 empties 4 to 6.
        QTest::newRow("filled") << true << 4;
        // The averages exist for rows 1, 2, 3, 7 and 8: joining across the gap gives four
        // segments, and breaking there gives 1 to 2, 2 to 3 and 7 to 8.
        QTest::newRow("broken") << false << 3;
    }
    void smoothing()
    {
        QFETCH(bool, fillGaps);
        QFETCH(int, segments);
        ZrStatDocument d;
        d.values(0, {2, 4, 3, 7, 6, 8, 5, 9, 4, 6});
        d.state(0, 5, StatStateMasked);
        ZrOptionDataSet &set = lineSet(d, 0);
        colourPen(set);
        set.smoothingType = 1;
        set.cycleLen = 3;
        set.fillGaps = fillGaps;
        d.fixPlane(0, 11, 0, 10);
        QList<double> expected;
        {
            // The evaluator works on a copy, so the document that is painted stays as the test set
            // it up.
            ZrStatData3 copy;
            copy = d.doc;
            ZrStatEvaluate evaluator;
            // The same moving average over three rows that the data set is given as smoothing type
            // 1 with cycle 3.
            evaluator.setFormula(QStringLiteral("(mpa(A,3))"));
            evaluator.compile();
            for (int row = 0; row < 10; ++row)
                expected << evaluator.evaluate(&copy, row, 0).value;
        }
        QList<int> valid;
        for (int row = 0; row < 10; ++row) {
            if (expected.at(row) != none)
                valid << row;
        }
        // A mean of three rows needs both neighbours, so rows 0 and 9 have none, and the masked
        // row 5 takes 4, 5 and 6 with it. This fixes the segment counts in the table.
        QCOMPARE(valid, QList<int>({1, 2, 3, 7, 8}));
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The dotted lines are the smoothing; the solid ones join the data itself and are left
        // aside.
        const QList<QPolygonF> smooth = linesOf(recorded, graph, true);
        QCOMPARE(smooth.size(), segments);
        for (const QPolygonF &segment : smooth) {
            for (const QPointF &p : segment) {
                // The point's x counts rows from 1, so subtracting 1 and rounding finds the row
                // whose average it must show.
                const int row = qRound(p.x() - 1);
                QVERIFY2(
                    std::abs(p.y() - expected.at(row)) < 1e-6, qPrintable(polygonText(segment)));
            }
        }
        // The third segment tells the cases apart: filled, it starts at row 3 and so at x = 4;
        // broken, it starts after the gap at row 7, x = 8.
        QCOMPARE(smooth.at(2).first().x(), fillGaps ? 4.0 : 8.0);
        // Markers and regions belong to the data only.
        QCOMPARE(recorded.regions.regions.size(), size_t(9));
        // Ten rows less the masked one; the five smoothed points add no markers.
        QCOMPARE(markersOf(recorded).size(), 9);
    }
};

ZR_TEST_MAIN(TestZrSGCScatterGraph)
#include "tst_zrsgcscattergraph.moc"
