/*
 * Exercises the curve figures of codes 28, 29, 39 and 40, from creation through point editing and
 * painting to the stream round trip. Figures are built in two ways: through the creation protocol
 * of placing a point and stepping, or by writing the points straight into the array and
 * recomputing. Painting goes to a recording device, and the tests count the records and look at
 * their pens and paths. Globals and settings are put back before each test, because the figures
 * depend on both.
 */
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFigBezier.h"
#include "ZrFigSmoothLine.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// The page's freehand protocol: next step, then the pointer.
void drawFreehand(ZrFigure *figure, const QVector<ZrVector> &moves)
{
    // The moves must not be empty, as the first one is read unchecked. No step follows the last
    // move, so the figure is left with a live point at that position.
    GADAttractedPoint first = at(moves.first());
    figure->placeControlPoint(&first);
    for (int i = 1; i < moves.size(); ++i) {
        // A freehand line has no final step, so a step that reports completion is an error.
        // QVERIFY returns from this helper alone; the calling test goes on after a failure.
        QVERIFY(!figure->nextCreationStep());
        GADAttractedPoint move = at(moves[i]);
        figure->placeControlPoint(&move);
    }
}

// Bypasses the creation steps, so the corners are stored exactly as given and no spacing rule can
// drop one.
ZrFigSmoothLine *smoothLine(GADFactory &registry, const QVector<ZrVector> &corners)
{
    auto *line = dynamic_cast<ZrFigSmoothLine *>(registry.create(ToolSmoothedCurve, 0));
    line->points.resize(corners.size());
    for (int i = 0; i < corners.size(); ++i)
        line->points.editPoint(i)->position = corners[i];
    // The figure keeps its own point count beside the array, and writing the array directly does
    // not go through the steps that maintain it. Both must agree before the recompute.
    line->pointCount = corners.size();
    line->needsUpdate = true;
    line->recompute();
    return line;
}

// Does a full place and step for each click. With fewer than four clicks the curve is returned
// still under construction, which the click test uses to go on by hand.
ZrFigBezier *bezier(GADFactory &registry, const QVector<ZrVector> &clicks)
{
    auto *curve = dynamic_cast<ZrFigBezier *>(registry.create(ToolBezierCurve, 0));
    bool complete = false;
    for (const ZrVector &p : clicks) {
        GADAttractedPoint candidate = at(p);
        curve->placeControlPoint(&candidate);
        complete = curve->nextCreationStep();
    }
    // QVERIFY contains a plain return and would not compile in a function that returns a pointer,
    // so the underlying call is used. It records the failure but does not leave the helper.
    if (clicks.size() == 4)
        QTest::qVerify(complete, "complete", "", __FILE__, __LINE__);
    return curve;
}

// A fresh device for each call keeps the counts independent: the result holds the records of one
// draw and nothing from an earlier one.
QVector<ZrPaintRecord> drawn(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}
} // namespace

/// The smooth line and the Bezier curve: freehand creation, point editing,
/// painting by line type with arrows, the Bezier's steps and streams.
class TestZrFigSmoothLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void factorySetsCodeAndLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("smoothing");
        QTest::addColumn<bool>("brush");
        QTest::newRow("freehand") << 28 << false << false;
        QTest::newRow("eraser") << 29 << false << true;
        QTest::newRow("smoothed") << 39 << true << false;
        QTest::newRow("bezier") << 40 << true << true;
    }

    void factorySetsCodeAndLayout()
    {
        QFETCH(int, code);
        QFETCH(bool, smoothing);
        QFETCH(bool, brush);
        // With the current fill solid, a missing brush must come from the figure's code and not
        // from an empty fill style. Codes 28 and 39 are expected to drop the brush, 29 and 40 to
        // keep it.
        gCurrentFillStyle = Qt::SolidPattern;
        GADFactory registry;
        auto *curve = dynamic_cast<ZrFigSmoothLine *>(registry.create(code, 0));
        QVERIFY(curve);
        QCOMPARE(curve->typeCode, code);
        QCOMPARE(curve->curveData()->smoothing, smoothing);
        QCOMPARE(curve->style->brush.style() != Qt::NoBrush, brush);
    }

    void keepsFreehandPointsApart()
    {
        // Written before the figure is created, so that the new figure can pick it up. A point is
        // kept once it is far enough from the last kept one; 30, 60 and 90 are all nearer than 100
        // to the start.
        QSettings().setValue("Smoothline/VLen", 100);
        GADFactory registry;
        ZrFigure *curve = registry.create(ToolFreehand, 0);
        drawFreehand(curve, {{0, 0}, {30, 0}, {60, 0}, {90, 0}});
        // Only the first point and the live one.
        QCOMPARE(curve->points.count(), 2);
        QCOMPARE(curve->points.at(1)->position, ZrVector(90, 0));
        // Goes on with the same figure, whose kept point is still (0, 0). The point at 120 is far
        // enough and stays, 150 is just 30 further and is overwritten, 260 is 140 from 120 and
        // stays, and 270 is the live point: four in total.
        drawFreehand(curve, {{90, 0}, {120, 0}, {150, 0}, {260, 0}, {270, 0}});
        QCOMPARE(curve->points.count(), 4);
        QCOMPARE(curve->pointCount, 4);
        QCOMPARE(curve->points.at(1)->position, ZrVector(120, 0));
        QCOMPARE(curve->points.at(2)->position, ZrVector(260, 0));
        QCOMPARE(curve->points.at(3)->position, ZrVector(270, 0));
    }

    void stopsKeepingPointsAtTheCap()
    {
        GADFactory registry;
        auto *curve = dynamic_cast<ZrFigSmoothLine *>(registry.create(ToolFreehand, 0));
        // The last two points lie 50 apart, far more than this spacing, so distance cannot be the
        // reason for refusing a new point. That leaves the limit of 20000 points, with the live
        // one at index 19999.
        curve->curveData()->minSpacing = 1;
        curve->points.resize(19999 + 1);
        curve->creationStep = 19999;
        curve->points.editPoint(19998)->position = ZrVector(0, 0);
        curve->points.editPoint(19999)->position = ZrVector(50, 0);
        QVERIFY(!curve->nextCreationStep());
        QCOMPARE(curve->points.count(), 20000);
        QCOMPARE(curve->creationStep, 19999);
    }

    void addsAndDeletesPoints()
    {
        GADFactory registry;
        ZrFigSmoothLine *line = smoothLine(registry, {{0, 0}, {1000, 0}, {2000, 0}});
        // The click lies on the segment between points 1 and 2, so the new point goes in at index
        // 2 and the old end moves to index 3.
        line->clickPosition = QPoint(1500, 0);
        line->addPoint();
        QCOMPARE(line->points.count(), 4);
        QCOMPARE(line->pointCount, 4);
        QCOMPARE(line->points.at(2)->position, ZrVector(1500, 0));
        // A click before the start of the line is nearest to the first segment. The point
        // therefore lands at index 1, behind the start point, and not in front of it.
        line->clickPosition = QPoint(-500, 0);
        line->addPoint();
        QCOMPARE(line->points.at(1)->position, ZrVector(-500, 0));
        // An index outside the array, then deletions down to two points.
        line->clickedPoint = 9;
        line->deletePoint();
        QCOMPARE(line->points.count(), 5);
        line->clickedPoint = 0;
        // Starting from five points, three of the five calls delete one (5, 4, 3, 2) and the last
        // two must leave the array alone, since a line needs two points.
        for (int i = 0; i < 5; ++i)
            line->deletePoint();
        QCOMPARE(line->points.count(), 2);
        line->needsUpdate = true;
        QVERIFY(!drawn(*line).isEmpty());
    }

    void paintsByLineTypeWithArrows()
    {
        GADFactory registry;
        ZrFigSmoothLine *line = smoothLine(registry, {{0, 0}, {1000, 500}, {2000, 0}});
        ZrEditDataSmoothLine *record = line->curveData();
        QCOMPARE(drawn(*line).size(), 1);
        record->startArrow = 2;
        record->stopArrow = 2;
        record->midArrow = 2;
        const int withArrows = drawn(*line).size();
        // The curve itself plus at least one record for each of the start, middle and end arrows.
        QVERIFY(withArrows >= 4);
        record->lineType = ZrEditDataSmoothLine::DoubleLine;
        // The outer lines are computed along with the path, so a change of line type needs a new
        // update before it is painted.
        line->needsUpdate = true;
        QVector<ZrPaintRecord> doubled = drawn(*line);
        // A double line adds its two outer lines. The middle path is still the first record but
        // has no pen; a triple line paints it with one.
        QCOMPARE(doubled.size(), withArrows + 2);
        QCOMPARE(doubled[0].pen.style(), Qt::NoPen);
        record->lineType = ZrEditDataSmoothLine::TripleLine;
        line->needsUpdate = true;
        QVERIFY(drawn(*line)[0].pen.style() != Qt::NoPen);
        // Closed curves and other render modes have no arrows.
        record->lineType = ZrEditDataSmoothLine::SingleLine;
        record->closed = true;
        line->needsUpdate = true;
        QCOMPARE(drawn(*line).size(), 1);
        record->closed = false;
        line->renderMode = 1;
        QCOMPARE(drawn(*line).size(), 1);
        // A record of no points paints no arrows past the array.
        line->renderMode = 0;
        line->points.resize(0);
        line->pointCount = 0;
        line->needsUpdate = true;
        QVERIFY(drawn(*line).size() <= 1);
    }

    void followsTheFigureScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("2") << 2.0;
        QTest::newRow("0.5") << 0.5;
    }

    void followsTheFigureScale()
    {
        QFETCH(double, scale);
        GADFactory registry;
        ZrFigSmoothLine *line
            = smoothLine(registry, {{1000, 1000}, {3000, 2000}, {5000, 1000}, {7000, 3000}});
        ZrEditDataSmoothLine *record = line->curveData();
        record->lineType = ZrEditDataSmoothLine::DoubleLine;
        // The outer lines run 60 units from the middle line at scale 1. At scale 2 that is
        // expected to be 30 in drawing units, at scale 0.5 it is 120.
        record->lineSpacing = 60;
        line->needsUpdate = true;
        line->recompute();
        const QRectF atOne = line->path.boundingRect();

        line->setScale(scale);
        // The flattened curve and its outer lines in drawing units: the
        // same shape, scaled, with the spacing scaled alike.
        const QRectF scaled = line->path.boundingRect();
        QVERIFY(std::fabs(scaled.left() - atOne.left() / scale) < 1.0);
        QVERIFY(std::fabs(scaled.top() - atOne.top() / scale) < 1.0);
        QVERIFY(std::fabs(scaled.width() - atOne.width() / scale) < 1.0);
        QVERIFY(std::fabs(scaled.height() - atOne.height() / scale) < 1.0);
        const QPointF start = line->path.elementAt(0);
        // At scale 2 the first corner (1000, 1000) must become (500, 500), at 0.5 it becomes
        // (2000, 2000). The bounds above are compared within one unit, the start point without
        // that allowance.
        QCOMPARE(start, QPointF(1000 / scale, 1000 / scale));
        for (const QPainterPath &outer : line->outerPaths) {
            const QPointF d = QPointF(outer.elementAt(0)) - start;
            QVERIFY(std::fabs(std::hypot(d.x(), d.y()) - 60 / scale) < 1e-6);
        }
        // Painted where the control points are on the page.
        const QVector<ZrPaintRecord> records = drawn(*line);
        QCOMPARE(records[0].path.elementAt(0), QPointF(line->points.point(0)));
    }

    void bezierTakesFourClicks()
    {
        GADFactory registry;
        // Points 0 and 1 are the ends of the curve, 2 and 3 its handles. After two clicks the live
        // handle 2 sits at the second click, while handle 3 still has the position of the first.
        ZrFigBezier *curve = bezier(registry, {{0, 0}, {1000, 0}});
        QCOMPARE(curve->points.at(2)->position, ZrVector(1000, 0));
        QCOMPARE(curve->points.at(3)->position, ZrVector(0, 0));
        GADAttractedPoint handle = at(ZrVector(0, 500));
        curve->placeControlPoint(&handle);
        // Placing handle 2 also moves the handle that is not yet clicked: it is expected at (500,
        // 0), which here is halfway between the ends.
        QCOMPARE(curve->points.at(3)->position, ZrVector(500, 0));
        QVERIFY(!curve->nextCreationStep());
        GADAttractedPoint last = at(ZrVector(1000, 500));
        curve->placeControlPoint(&last);
        QVERIFY(curve->nextCreationStep());
        // The step counter stops at 3, the index of the last point, when the fourth step reports
        // completion; the point count is 4.
        QCOMPARE(curve->creationStep, 3);
        QCOMPARE(curve->pointCount, 4);
        // A handle drag changes the shape, not the ends.
        const double before = curve->curve.length();
        curve->dragControlPoint(2, at(ZrVector(0, 2000)), ZrVector(0, 2000), true, false);
        QVERIFY(curve->curve.length() > before);
        QCOMPARE(curve->points.at(0)->position, ZrVector(0, 0));
        QCOMPARE(curve->points.at(1)->position, ZrVector(1000, 0));
        // Handle lines under construction.
        curve->renderMode = 1;
        const QVector<ZrPaintRecord> records = drawn(*curve);
        QCOMPARE(records[0].kind, ZrPaintRecord::Line);
        QCOMPARE(records[1].kind, ZrPaintRecord::Line);
    }

    void copiesArrowsOnlyWithinItsKind()
    {
        GADFactory registry;
        ZrFigSmoothLine *line = smoothLine(registry, {{0, 0}, {1000, 0}});
        line->curveData()->stopArrow = 5;
        ZrFigBezier *curve = bezier(registry, {{0, 0}, {1000, 0}, {0, 500}, {1000, 500}});
        curve->copyStyleFrom(line);
        // A Bezier figure also passes the cast to ZrFigSmoothLine, as the layout test shows, so
        // that cast alone cannot decide whether arrows are copied. Its end arrow must stay 0,
        // while a second smooth line takes over the 5.
        QCOMPARE(curve->curveData()->stopArrow, 0);
        ZrFigSmoothLine *other = smoothLine(registry, {{0, 0}, {1000, 0}});
        other->copyStyleFrom(line);
        QCOMPARE(other->curveData()->stopArrow, 5);
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        ZrFigSmoothLine *line = smoothLine(registry, {{0, 0}, {1000, 500}, {2000, 0}});
        line->curveData()->lineType = 2;
        vector.append(line);
        ZrFigBezier *curve = bezier(registry, {{0, 0}, {1000, 0}, {0, 500}, {1000, 500}});
        curve->curveData()->closed = true;
        vector.append(curve);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        // A second factory creates the figures that are read, so their classes and records must
        // come from the stream and not from anything the first factory holds.
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 2);
        auto *lineBack = dynamic_cast<ZrFigSmoothLine *>(read.at(0));
        auto *curveBack = dynamic_cast<ZrFigBezier *>(read.at(1));
        QVERIFY(lineBack && curveBack);
        QCOMPARE(lineBack->points.count(), 3);
        QCOMPARE(lineBack->curveData()->lineType, 2);
        QVERIFY(curveBack->curveData()->closed);
        QCOMPARE(curveBack->points.at(3)->position, ZrVector(1000, 500));
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigSmoothLine)
#include "tst_zrfigsmoothline.moc"
