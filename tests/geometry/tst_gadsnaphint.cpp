/*
 * Paints the construction hint of hand-built snap candidates onto a recording device and checks
 * what was drawn, in which order and in which pen. Small helpers build figures and candidates in
 * page units, run the painting, and sort the records by shape and colour. Candidates hold plain
 * pointers to figures and shapes that the test function owns, so those must stay alive until the
 * hint has been painted. The figure conversion is shared static state: it is installed before the
 * first case, and the case that clears it puts it back.
 */
#include "GADAttractedPoint.h"
#include "GADCircle.h"
#include "GADLine.h"
#include "GADSnapFigure.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>

/// A figure as the hints see it: it logs its render modes and paints one
/// blue rectangle in whatever mode it is in.
class ZrFigure : public GADSnapFigure
{
public:
    // Takes ownership of the shape; mainShape() lends out a plain pointer that is valid as long as
    // the figure lives.
    explicit ZrFigure(std::unique_ptr<GADBase> shape) : shape(std::move(shape)) { }

    int currentRenderMode() const override { return mode; }
    void setRenderMode(int renderMode) override { mode = renderMode; }
    // Logs the mode in force at the moment of painting, so a test can tell a highlighted paint
    // from a normal one even after the mode has been restored. The blue pen is what
    // isFigurePaint() looks for, so the two must change together.
    void paint(QPainter *painter, int dx, int dy) override
    {
        paintedModes << mode;
        painter->setPen(QPen(Qt::blue));
        painter->drawRect(QRect(dx + 1, dy + 1, 1, 1));
    }
    GADBase *mainShape() const override { return shape.get(); }
    // Every stub figure has the same id, so cases tell figures apart by object and not by id.
    int figureId() const override { return 7; }
    void addShapeToList(ZrIntersectionList *, int) override { }

    std::unique_ptr<GADBase> shape;
    int mode = 0;
    QVector<int> paintedModes;
};

namespace {
// Page points sit at offset + (x, y) and are drawn at a tenth.
const ZrVector offset(10000, 10000);
// Passed to paintHint() and used by drawn(), so painted and expected positions share one scale.
constexpr double divisor = 10.0;

ZrVector page(double x, double y)
{
    return offset + ZrVector(x, y);
}

// Expected position on the device for a page point: (100, 200) becomes (10100, 10200) with the
// offset and (1010, 1020) after the division.
QPointF drawn(double x, double y)
{
    const ZrVector p = page(x, y);
    return QPointF(p.x / divisor, p.y / divisor);
}

// The end points are given without the offset, which page() adds here; passing points that already
// went through page() would shift them twice.
std::unique_ptr<ZrFigure> lineFigure(ZrVector a, ZrVector b)
{
    return std::make_unique<ZrFigure>(std::make_unique<GADLine>(page(a.x, a.y), page(b.x, b.y)));
}

std::unique_ptr<ZrFigure> circleFigure(ZrVector centre, double radius)
{
    return std::make_unique<ZrFigure>(
        std::make_unique<GADCircle>(page(centre.x, centre.y), radius));
}

// Sets just the position and the snap kind. Each case adds the figures, shapes and attachment
// values its kind needs, and leaving one out is how the cases for absent input are made.
GADAttractedPoint candidateOfKind(int kind, ZrVector at)
{
    GADAttractedPoint c(page(at.x, at.y));
    c.snapKind = kind;
    return c;
}

// Runs one hint and returns its records in drawing order, which the cases rely on when they index
// them or look at the last one.
QVector<ZrPaintRecord> hintRecords(GADAttractedPoint &candidate)
{
    ZrRecordingPaintDevice device(QSize(5000, 5000));
    {
        // The inner block destroys the painter, and so ends painting, before the records are read.
        QPainter painter(&device);
        candidate.paintHint(&painter, divisor, 1.0);
    }
    return device.records();
}

// The marker at the snap point is told from other ellipses by its half-transparent red fill, since
// hints also draw grey discs and circles.
bool isMarker(const ZrPaintRecord &r)
{
    return r.kind == ZrPaintRecord::Ellipse && r.brush.color() == QColor(255, 0, 0, 128);
}

bool isFigurePaint(const ZrPaintRecord &r)
{
    return r.kind == ZrPaintRecord::Rect && r.pen.color() == QColor(Qt::blue);
}

// Looks at the pen colour alone, so callers that want a line or an ellipse must test the record's
// kind as well. The angle arc has a darker grey, 150 and not 200, and does not match.
bool isWorking(const ZrPaintRecord &r)
{
    return r.pen.color() == QColor(200, 200, 200);
}

// Compares by straight distance, with the tolerance itself still counting as near. The points are
// in drawing units, so a tolerance of 1 stands for 10 page units.
bool near(QPointF a, QPointF b, double tol = 1e-6)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= tol;
}

// Working-pen lines, as (from, to) pairs.
QVector<QLineF> workingLines(const QVector<ZrPaintRecord> &records)
{
    QVector<QLineF> lines;
    for (const ZrPaintRecord &r : records) {
        // The kind is tested before the two points are read, because the list also holds
        // rectangles and ellipses.
        if (r.kind == ZrPaintRecord::Line && isWorking(r))
            lines << QLineF(r.points.at(0), r.points.at(1));
    }
    return lines;
}

// Accepts the line drawn in either direction, so cases do not depend on which end the hint starts
// from.
bool hasLine(const QVector<QLineF> &lines, QPointF a, QPointF b, double tol = 1e-6)
{
    for (const QLineF &l : lines) {
        if ((near(l.p1(), a, tol) && near(l.p2(), b, tol))
            || (near(l.p1(), b, tol) && near(l.p2(), a, tol)))
            return true;
    }
    return false;
}
} // namespace

/// The construction hints of snap candidates, by snap kind.
class TestGADSnapHint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first case. Candidates store ZrFigure pointers, and the
    // conversion turns them into the GADSnapFigure interface; here that is a plain upcast, since
    // the stub derives from it.
    void initTestCase()
    {
        GADSnapFigure::setConversion([](ZrFigure *figure) -> GADSnapFigure * { return figure; });
    }

    // Mixes kinds that draw no hint with kinds that lack their input: kind 17 gets no shape1, and
    // kind 18 gets one figure but no figure2.
    void drawsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("parameter");
        QTest::newRow("kind 0") << 0 << 0.0;
        QTest::newRow("kind 1") << 1 << 0.0;
        QTest::newRow("intersection of figure and") << 12 << 0.0;
        QTest::newRow("kind 39") << 39 << 0.0;
        QTest::newRow("kind -1") << -1 << 0.0;
        QTest::newRow("line through centre without a line") << 17 << 0.0;
        QTest::newRow("tangent to both circles without circles") << 18 << 0.0;
        QTest::newRow("angle at parameter 2000") << 32 << 2000.0;
    }

    // Not even the marker may appear, and the figure's mode must still be 0 afterwards.
    void drawsNothing()
    {
        QFETCH(int, kind);
        QFETCH(double, parameter);
        auto figure = circleFigure(ZrVector(0, 0), 500);
        GADAttractedPoint c = candidateOfKind(kind, ZrVector(100, 100));
        c.figure = figure.get();
        c.attachment.target.parameter = parameter;
        c.attachment.spare = 1;
        GADLine line(page(0, 0), page(1000, 0));
        c.shape2 = &line;
        QVERIFY(hintRecords(c).isEmpty());
        QCOMPARE(figure->mode, 0);
    }

    // Kinds whose hint is the marker alone. The kind number doubles as the row name.
    void markerOnly_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind :
            {2, 3, 4, 5, 8, 11, 13, 14, 19, 20, 21, 22, 23, 25, 28, 29, 30, 31, 33, 35, 36, 37, 38})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }

    // The candidate does carry a figure, so the empty paint log shows that these kinds leave it
    // alone rather than that there was nothing to paint.
    void markerOnly()
    {
        QFETCH(int, kind);
        auto figure = circleFigure(ZrVector(0, 0), 500);
        GADAttractedPoint c = candidateOfKind(kind, ZrVector(100, 200));
        c.figure = figure.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        QCOMPARE(records.size(), 1);
        QVERIFY(isMarker(records[0]));
        QCOMPARE(records[0].rect.center(), drawn(100, 200));
        QVERIFY(figure->paintedModes.isEmpty());
    }

    // The second column is the number of figures painted: an intersection highlights both, while
    // the other kinds highlight just the first even though a second one is set.
    void highlightsAndRestoresTheRenderMode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("paints");
        QTest::newRow("intersection") << 9 << 2;
        QTest::newRow("centre") << 15 << 1;
        QTest::newRow("ellipse centre") << 24 << 1;
        QTest::newRow("focus") << 26 << 1;
        QTest::newRow("centre of curvature") << 27 << 1;
    }

    void highlightsAndRestoresTheRenderMode()
    {
        QFETCH(int, kind);
        QFETCH(int, paints);
        auto first = circleFigure(ZrVector(0, 0), 500);
        auto second = circleFigure(ZrVector(0, 0), 800);
        // A starting mode other than 0 tells restoring the old mode apart from resetting it to 0;
        // the second figure covers the 0 case.
        first->mode = 1;
        GADAttractedPoint c = candidateOfKind(kind, ZrVector(100, 200));
        c.figure = first.get();
        c.figure2 = second.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        // One record for each painted figure plus the marker, which comes last so that it lies on
        // top.
        QCOMPARE(records.size(), paints + 1);
        for (int k = 0; k < paints; ++k)
            QVERIFY(isFigurePaint(records[k]));
        QVERIFY(isMarker(records.last()));
        QCOMPARE(first->paintedModes, QVector<int> {2});
        // Back to the mode each figure had.
        QCOMPARE(first->mode, 1);
        QCOMPARE(second->mode, 0);
        // With two paints the second figure is painted once, with one paint not at all.
        QCOMPARE(second->paintedModes.size(), paints - 1);
    }

    void withoutConversionFiguresAreAbsent()
    {
        auto figure = circleFigure(ZrVector(0, 0), 500);
        GADAttractedPoint c = candidateOfKind(9, ZrVector(100, 200));
        c.figure = figure.get();
        GADSnapFigure::setConversion(nullptr);
        const QVector<ZrPaintRecord> records = hintRecords(c);
        // Put back before the first check, because a failing QCOMPARE returns from the function at
        // once and would leave later cases without a conversion.
        GADSnapFigure::setConversion([](ZrFigure *f) -> GADSnapFigure * { return f; });
        QCOMPARE(records.size(), 1);
        QVERIFY(isMarker(records[0]));
    }

    // Both the reference line and the candidate's own line are extended by 60000 page units. The
    // second is vertical and starts at y = 3000, so it runs from -57000 to 63000, which covers the
    // case where no slope exists.
    void parallel()
    {
        auto figure = lineFigure(ZrVector(0, 0), ZrVector(1000, 500));
        auto third = lineFigure(ZrVector(0, 3000), ZrVector(0, 4000));
        GADAttractedPoint c = candidateOfKind(6, ZrVector(100, 2000));
        c.figure = figure.get();
        c.figure3 = third.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        const QVector<QLineF> lines = workingLines(records);
        QCOMPARE(lines.size(), 2);
        // Slope 0.5: 60000 either side in x of the first end point.
        QVERIFY(hasLine(lines, drawn(-60000, -30000), drawn(60000, 30000)));
        QVERIFY(hasLine(lines, drawn(0, -57000), drawn(0, 63000)));
        QCOMPARE(figure->paintedModes, QVector<int> {2});
        QCOMPARE(figure->mode, 0);
        QVERIFY(isMarker(records.last()));
        // The stub's blue pen has QPen's default width of 1, so a width of 1.333 also means that
        // the figure's rectangle is not the first record.
        QCOMPARE(records[0].pen.widthF(), 1.0 * 96 / 72);
    }

    // A horizontal and a vertical line cross at (500, 1000), drawn at (1050, 1100). The right
    // angle's outer corner therefore lies at (1040, 1090), 100 page units away along each line.
    void perpendicular()
    {
        auto figure = lineFigure(ZrVector(0, 1000), ZrVector(2000, 1000));
        auto third = lineFigure(ZrVector(500, 0), ZrVector(500, 3000));
        GADAttractedPoint c = candidateOfKind(7, ZrVector(500, 1000));
        c.figure = figure.get();
        c.figure3 = third.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        const QVector<QLineF> lines = workingLines(records);
        QVERIFY(hasLine(lines, drawn(-60000, 1000), drawn(60000, 1000)));
        QVERIFY(hasLine(lines, drawn(500, -60000), drawn(500, 60000)));
        // Right angle at the crossing, 10 drawing units towards the first
        // end points of both extensions.
        const QPointF at = drawn(500, 1000);
        QVERIFY(hasLine(lines, at + QPointF(-10, 0), at + QPointF(-10, -10)));
        QVERIFY(hasLine(lines, at + QPointF(0, -10), at + QPointF(-10, -10)));
        // Two extended lines and the two sides of the right angle.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(figure->paintedModes, QVector<int> {2});
        QVERIFY(isMarker(records.last()));
    }

    // The lines run along +x and +y from (0, 0), and the candidate lies on the diagonal. The point
    // 1000 towards it is (707.1, 707.1); halfway to (1000, 0) gives the first disc at (853.6,
    // 353.6), and halfway to (0, 1000) gives the second at (353.6, 853.6). The discs must come in
    // the order figure, figure2.
    void bisector()
    {
        auto first = lineFigure(ZrVector(0, 0), ZrVector(1000, 0));
        auto second = lineFigure(ZrVector(0, 0), ZrVector(0, 1000));
        GADAttractedPoint c = candidateOfKind(10, ZrVector(500, 500));
        c.figure = first.get();
        c.figure2 = second.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        QVector<ZrPaintRecord> discs;
        for (const ZrPaintRecord &r : records) {
            if (r.kind == ZrPaintRecord::Ellipse && isWorking(r))
                discs << r;
        }
        QCOMPARE(discs.size(), 2);
        // Midway between the point 1000 from the crossing towards P and the
        // point 1000 along each line; radius 100 page units.
        const double a = 1000 / std::sqrt(2.0);
        QVERIFY(near(discs[0].rect.center(), drawn((a + 1000) / 2, a / 2), 1e-9));
        QVERIFY(near(discs[1].rect.center(), drawn(a / 2, (a + 1000) / 2), 1e-9));
        QCOMPARE(discs[0].rect.width(), 20.0);
        QCOMPARE(discs[0].brush.color(), QColor(200, 200, 200));
        QCOMPARE(first->paintedModes, QVector<int> {2});
        QCOMPARE(second->paintedModes, QVector<int> {2});
        QVERIFY(isMarker(records.last()));
    }

    // The expected radii, in page units, fit the parameter rounded to the nearest 200 with halves
    // going up: 250 gives 200, 300 gives 400, 450 gives 400 and 500 gives 600. The last column is
    // a unit direction from the crossing, with y pointing down, that the arc has to pass through.
    void angleArc_data()
    {
        QTest::addColumn<double>("parameter");
        QTest::addColumn<int>("sector");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QPointF>("through");
        const double h = std::sqrt(0.5);
        // Towards L1.p1 = +x and L2.p1 = -y (up on screen): the arc between
        // them; sector -2 goes towards L2.p2 = +y round the far side.
        QTest::newRow("100") << 100.0 << 1 << 200.0 << QPointF(h, -h);
        QTest::newRow("250") << 250.0 << 1 << 200.0 << QPointF(h, -h);
        QTest::newRow("300") << 300.0 << 1 << 400.0 << QPointF(h, -h);
        QTest::newRow("350") << 350.0 << 1 << 400.0 << QPointF(h, -h);
        QTest::newRow("450") << 450.0 << 1 << 400.0 << QPointF(h, -h);
        QTest::newRow("500") << 500.0 << 1 << 600.0 << QPointF(h, -h);
        QTest::newRow("sector -2") << 100.0 << -2 << 200.0 << QPointF(-h, -h);
        QTest::newRow("sector 3") << 100.0 << 3 << 200.0 << QPointF(-h, h);
    }

    // The radius alone would not show that the right sector was drawn, so one point of the arc
    // must also lie near the expected direction.
    void angleArc()
    {
        QFETCH(double, parameter);
        QFETCH(int, sector);
        QFETCH(double, radius);
        QFETCH(QPointF, through);
        GADLine first(page(1000, 0), page(-1000, 0));
        GADLine second(page(0, -1000), page(0, 1000));
        GADAttractedPoint c = candidateOfKind(32, ZrVector(0, 0));
        c.shape1 = &first;
        c.shape2 = &second;
        c.attachment.target.parameter = parameter;
        c.attachment.spare = sector;
        const QVector<ZrPaintRecord> records = hintRecords(c);
        // This kind draws the arc and no marker.
        QCOMPARE(records.size(), 1);
        const ZrPaintRecord &arc = records[0];
        QCOMPARE(arc.kind, ZrPaintRecord::Polyline);
        QCOMPARE(arc.pen.color(), QColor(150, 150, 150));
        const QPointF centre = drawn(0, 0);
        const double r = radius / divisor;
        bool passes = false;
        // Each point must lie on the circle to within 0.01. The looser 3 percent, 0.6 for a drawn
        // radius of 20, leaves room for the gap between neighbouring polyline points.
        for (const QPointF &p : arc.points) {
            QVERIFY(std::fabs(std::hypot(p.x() - centre.x(), p.y() - centre.y()) - r) < 0.01);
            if (near(p, centre + through * r, r * 0.03))
                passes = true;
        }
        QVERIFY(passes);
    }

    // The circle's radius of 505 differs from the line's length of 500, so the case shows that the
    // hint draws shape1 and does not work the radius out from the figure. The left edge falls at
    // 1100 - 50.5 = 1049.5, which is cut to 1049, and the size is 2 * 50.5 = 101.
    void equalLengthCircle()
    {
        auto figure = lineFigure(ZrVector(0, 0), ZrVector(500, 0));
        GADCircle construction(page(1000, 2000), 505);
        GADAttractedPoint c = candidateOfKind(34, ZrVector(1000, 2505));
        c.figure = figure.get();
        c.shape1 = &construction;
        const QVector<ZrPaintRecord> records = hintRecords(c);
        QCOMPARE(records.size(), 3);
        QVERIFY(isFigurePaint(records[0]));
        QCOMPARE(records[1].kind, ZrPaintRecord::Ellipse);
        QVERIFY(isWorking(records[1]));
        QCOMPARE(records[1].brush.style(), Qt::NoBrush);
        // Centre (1100, 1200), radius 50.5: truncated corner and size.
        QCOMPARE(records[1].rect, QRectF(1049, 1149, 101, 101));
        QVERIFY(isMarker(records[2]));
    }

    // Without a shape1 the tangent is the candidate's own line, touching at (1000, 0). The hint
    // joins the centre to that point and marks the right angle there, with one side towards the
    // centre and one towards the line's first end point.
    void tangentFromTheFigure()
    {
        auto circle = circleFigure(ZrVector(0, 0), 1000);
        auto third = lineFigure(ZrVector(1000, -5000), ZrVector(1000, 5000));
        GADAttractedPoint c = candidateOfKind(16, ZrVector(1000, 0));
        c.figure = circle.get();
        c.figure3 = third.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        const QVector<QLineF> lines = workingLines(records);
        QVERIFY(hasLine(lines, drawn(0, 0), drawn(1000, 0)));
        const QPointF at = drawn(1000, 0);
        QVERIFY(hasLine(lines, at + QPointF(0, -10), at + QPointF(-10, -10)));
        QVERIFY(hasLine(lines, at + QPointF(-10, 0), at + QPointF(-10, -10)));
        // This path paints the circle twice, both times highlighted, unlike the path with a
        // construction line.
        QCOMPARE(circle->paintedModes, (QVector<int> {2, 2}));
        QCOMPARE(circle->mode, 0);
        QVERIFY(isMarker(records.last()));
    }

    // With shape1 set, the hint draws that line and the radius to its second end point. The
    // tangent length is sqrt(2000² - 1000²) = 1732, and the angle at the centre has cosine 1000 /
    // 2000, hence x = 500 at the touching point.
    void tangentConstructionLine()
    {
        auto circle = circleFigure(ZrVector(0, 0), 1000);
        // From (2000, 0) the tangents touch at (500, -866.03) and (500, 866.03).
        const double y = 1000 * std::sqrt(0.75);
        auto third = lineFigure(ZrVector(2000, 0), ZrVector(500, y));
        GADLine construction(page(2000, 0), page(500, y));
        GADAttractedPoint c = candidateOfKind(16, ZrVector(2000, 0));
        c.figure = circle.get();
        c.figure3 = third.get();
        c.shape1 = &construction;
        const QVector<ZrPaintRecord> records = hintRecords(c);
        const QVector<QLineF> lines = workingLines(records);
        QVERIFY(hasLine(lines, drawn(2000, 0), drawn(500, y)));
        QVERIFY(hasLine(lines, drawn(0, 0), drawn(500, y), 1e-6));
        QCOMPARE(circle->paintedModes, QVector<int> {2});
        QVERIFY(isMarker(records.last()));
    }

    // Two equal circles share the tangent y = -1000, touching at (0, -1000) and (3000, -1000). No
    // shape1 is given, so the line comes from the two circles. The seven lines are two radii, the
    // tangent extended 60000 either side of the first touching point, and four right-angle sides.
    void tangentToBothCircles()
    {
        auto first = circleFigure(ZrVector(0, 0), 1000);
        auto second = circleFigure(ZrVector(3000, 0), 1000);
        GADAttractedPoint c = candidateOfKind(18, ZrVector(0, -1000));
        c.figure = first.get();
        c.figure2 = second.get();
        const QVector<ZrPaintRecord> records = hintRecords(c);
        const QVector<QLineF> lines = workingLines(records);
        QVERIFY(hasLine(lines, drawn(0, 0), drawn(0, -1000)));
        QVERIFY(hasLine(lines, drawn(3000, 0), drawn(3000, -1000), 1e-6));
        QVERIFY(hasLine(lines, drawn(-60000, -1000), drawn(60000, -1000)));
        // Two sides for each of the two right angles.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(first->paintedModes, QVector<int> {2});
        QCOMPARE(second->paintedModes, QVector<int> {2});
        QVERIFY(isMarker(records.last()));
    }

    // The construction line is drawn between its own end points, without the extension to 60000
    // that other kinds get. The candidate (600, 800) lies on it at distance 1000 from the centre,
    // so it is on the circle too.
    void lineThroughCentre()
    {
        auto circle = circleFigure(ZrVector(0, 0), 1000);
        GADLine construction(page(0, 0), page(3000, 4000));
        GADAttractedPoint c = candidateOfKind(17, ZrVector(600, 800));
        c.figure = circle.get();
        c.shape1 = &construction;
        const QVector<ZrPaintRecord> records = hintRecords(c);
        QCOMPARE(records.size(), 3);
        QVERIFY(isFigurePaint(records[0]));
        QVERIFY(hasLine(workingLines(records), drawn(0, 0), drawn(3000, 4000)));
        QVERIFY(isMarker(records[2]));
    }
};

// The moc file included after this holds the meta-object code of the test class; a Q_OBJECT class
// declared in a source file does not link without it.
ZR_TEST_MAIN(TestGADSnapHint)
#include "tst_gadsnaphint.moc"
