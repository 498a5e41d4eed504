/*
 * Checks how figures are painted without comparing pixels. The test figure logs its fill and
 * outline calls with pen, brush, points and antialiasing, while a recording paint device logs the
 * squares and circles drawn for handles. Each test styles a figure, changes one aspect such as its
 * mode, scale or attachment, paints it and reads the logs. Several also check that painting puts
 * back what it changed for the moment, such as the painter's hints, the points or the mode.
 */
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "GADSnapRows.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {
// Goes through the registry, so the figure gets an id. The cast holds only because type code 1 has
// been registered to build a ZrTestFigure, which initTestCase() must have done first. Blue and red
// differ from the outline colours expected in the special modes where it matters.
ZrTestFigure *styledFigure()
{
    auto *figure = static_cast<ZrTestFigure *>(gFigureRegistry.create(1, 0));
    figure->style->pen.pen.setColor(Qt::blue);
    // The width is given as text; the 2.0 points expected of the drawn pen come from here.
    figure->style->widthText = QStringLiteral("2pt");
    figure->style->brush = QBrush(Qt::red);
    figure->place(ZrVector(100, 0), ZrVector(300, 0));
    return figure;
}

// Clears the log first, so the returned copy holds the calls of this one painting.
QVector<ZrTestDrawCall> paintOnce(ZrTestFigure *figure, bool atUnitScale = false)
{
    // The device comes before the painter so that, in the reverse order of destruction, the
    // painter ends while its device still exists.
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    figure->calls.clear();
    figure->paint(&painter, atUnitScale, nullptr);
    return figure->calls;
}
} // namespace

/// The base's painting: render modes, the rotation ghost, scales, handles
/// and the kernel's highlighting of a figure.
class TestZrFigurePaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Only mode 0 has a separate fill call. Mode 1 swaps in a thin dashed pen, and modes 1 and 3
    // turn antialiasing off. Mode 3 removes the brush except for type code 53. An unknown mode
    // draws nothing, and the remaining values in its row are never read.
    void renderModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<bool>("fills");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("brushStyle");
        QTest::addColumn<bool>("antialiasing");
        const int solid = int(Qt::SolidPattern);
        const int none = int(Qt::NoBrush);
        QTest::newRow("normal") << 0 << 1 << true << 1 << QColor(Qt::blue) << int(Qt::SolidLine)
                                << 2.0 << solid << true;
        QTest::newRow("under construction") << 1 << 1 << false << 1 << QColor(Qt::blue)
                                            << int(Qt::DashLine) << 0.75 << none << false;
        QTest::newRow("attracted") << 2 << 1 << false << 1 << QColor(255, 0, 0)
                                   << int(Qt::SolidLine) << 2.0 << solid << true;
        QTest::newRow("flood-fill image")
            << 3 << 1 << false << 1 << QColor("snow") << int(Qt::SolidLine) << 1.0 << none << false;
        QTest::newRow("flood-fill region keeps its brush")
            << 3 << 53 << false << 1 << QColor("snow") << int(Qt::SolidLine) << 1.0 << solid
            << false;
        QTest::newRow("unknown mode") << 7 << 1 << false << 0 << QColor() << 0 << 0.0 << 0 << false;
    }

    void renderModes()
    {
        QFETCH(int, mode);
        QFETCH(int, typeCode);
        QFETCH(bool, fills);
        QFETCH(int, draws);
        QFETCH(QColor, colour);
        QFETCH(int, penStyle);
        QFETCH(double, width);
        QFETCH(int, brushStyle);
        QFETCH(bool, antialiasing);
        ZrTestFigure *figure = styledFigure();
        figure->typeCode = typeCode;
        // The dotted style makes a replaced pen visible: modes 1 and 3 must come out dashed and
        // solid all the same. Modes 0 and 2 keep the figure's own style, so they start from a
        // solid line.
        figure->style->pen.pen.setStyle(Qt::DotLine);
        if (mode == 0 || mode == 2)
            figure->style->pen.pen.setStyle(Qt::SolidLine);
        figure->setRenderMode(mode);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing, true);
        figure->paint(&painter, false, nullptr);
        // Some modes draw without antialiasing, but the caller's painter must get its hint back
        // afterwards.
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
        const QVector<ZrTestDrawCall> calls = figure->calls;
        // The bool counts as 0 or 1, so the normal mode gives two calls, with the fill first and
        // the outline on top.
        QCOMPARE(calls.size(), int(fills) + draws);
        if (fills)
            QVERIFY(calls.first().fill);
        if (draws == 0)
            return;
        const ZrTestDrawCall &drawn = calls.last();
        QVERIFY(!drawn.fill);
        QCOMPARE(drawn.pen.pen.color(), colour);
        QCOMPARE(int(drawn.pen.pen.style()), penStyle);
        QCOMPARE(drawn.pen.widthPt, width);
        QCOMPARE(int(drawn.brush.style()), brushStyle);
        QCOMPARE(drawn.antialiasing, antialiasing);
    }

    // Three calls are expected: the fill, the outline in its old place and the dashed ghost.
    // Turning (300, 0) by 90 degrees about (100, 0) puts the ghost's end at (100, 200). That end
    // is compared with a tolerance because the cosine of 90 degrees is not exactly 0 in floating
    // point.
    void rotationGhost()
    {
        ZrTestFigure *figure = styledFigure();
        figure->rotating = true;
        figure->rotationAngle = 90;
        figure->rotationCentre = ZrVector(100, 0);
        figure->rotationStep = 0;
        const QVector<ZrTestDrawCall> calls = paintOnce(figure);
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(1).points.at(1), QPointF(300, 0));
        const ZrTestDrawCall &ghost = calls.at(2);
        QCOMPARE(ghost.pen.pen.style(), Qt::DashLine);
        QCOMPARE(ghost.points.at(0), QPointF(100, 0));
        QVERIFY(qAbs(ghost.points.at(1).x() - 100) < 1e-6);
        QVERIFY(qAbs(ghost.points.at(1).y() - 200) < 1e-6);
        // The array is back; the mode stays 1 until the page ends the drag.
        QCOMPARE(figure->points.at(1)->position, ZrVector(300, 0));
        QCOMPARE(figure->renderMode, 1);
    }

    // Positions are divided by the scale when read, so 300 at scale 2 becomes 150. Painting at
    // unit scale shows 300 and must leave the scale of 2 in place.
    void scales()
    {
        ZrTestFigure *figure = styledFigure();
        figure->setScale(2.0);
        const QVector<ZrTestDrawCall> unit = paintOnce(figure, true);
        QCOMPARE(unit.last().points.at(1), QPointF(300, 0));
        QCOMPARE(figure->points.scale, 2.0);
        QCOMPARE(figure->points.point(1), QPointF(150, 0));
        // Written straight to the field, past setScale(). Painting does not use so small a scale:
        // it draws at 1.0 and, unlike the unit scale above, leaves that value behind.
        figure->points.scale = 0.01;
        const QVector<ZrTestDrawCall> tiny = paintOnce(figure);
        QCOMPARE(tiny.last().points.at(1), QPointF(300, 0));
        QCOMPARE(figure->points.scale, 1.0);
    }

    // A kind of -1 stands for a point without an attachment record. Highlighting gives orange for
    // free and attached points alike, so it comes before the colour of the kind. An unknown kind
    // falls through to blue.
    void handleColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QColor>("colour");
        const QColor orange(255, 200, 0);
        const QColor green(0, 255, 0);
        const QColor red(255, 0, 0);
        QTest::newRow("free") << -1 << false << green;
        QTest::newRow("free, highlighted") << -1 << true << orange;
        QTest::newRow("kind 0 record") << 0 << false << green;
        QTest::newRow("on figure") << 1 << false << orange;
        QTest::newRow("tangent") << 7 << false << orange;
        QTest::newRow("feature point") << 8 << false << red;
        QTest::newRow("common tangent point") << 11 << false << red;
        QTest::newRow("perpendicular onto") << 12 << false << orange;
        QTest::newRow("keep") << 16 << false << orange;
        QTest::newRow("unknown kind") << 17 << false << QColor(0, 0, 255);
        QTest::newRow("attached, highlighted") << 8 << true << orange;
    }

    void handleColours()
    {
        QFETCH(int, kind);
        QFETCH(bool, highlighted);
        QFETCH(QColor, colour);
        ZrTestFigure *figure = styledFigure();
        if (kind >= 0) {
            figure->points.setAttachment(0, ZrAttachment());
            // A kind of 0 still creates a record, and such a point has to look as free as one that
            // has none.
            figure->points.at(0)->ensureAttachment().kind = kind;
        }
        figure->points.at(0)->highlighted = highlighted;
        QCOMPARE(figure->controlPointColor(0), colour);

        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // controlPointColor() answers the opaque colour, and the drawing adds the alpha of 150. At
        // zoom 2 the half size is 2.5, so the square around (100, 0) starts at (97.5, -2.5) and is
        // 5 wide.
        figure->drawControlPoints(&painter, 2.0);
        painter.end();
        const QVector<ZrPaintRecord> squares = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(squares.size(), 2);
        QColor expected = colour;
        expected.setAlpha(150);
        QCOMPARE(squares.first().brush.color(), expected);
        // Half size controlPointSize / zoom around the page position.
        QCOMPARE(squares.first().rect, QRectF(97.5, -2.5, 5, 5));
    }

    // The lock turns the squares grey, even for the kind 8 point that would otherwise be red.
    void handlesOfLockedAndAuxiliaryPoints()
    {
        ZrTestFigure *figure = styledFigure();
        figure->points.setAttachment(0, ZrAttachment());
        figure->points.at(0)->ensureAttachment().kind = 8;
        figure->style->locked = true;
        // The auxiliary points are the last ones of the count: of four points, 2 and 3 are drawn
        // as circles and 0 and 1 as squares.
        figure->pointCount = 4;
        figure->auxPointCount = 2;
        figure->points.editPoint(2)->position = ZrVector(50, 60);
        figure->points.editPoint(3)->position = ZrVector(-5e7, 0);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        figure->drawControlPoints(&painter, 1.0);
        painter.end();
        const QVector<ZrPaintRecord> squares = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(squares.size(), 2);
        for (const ZrPaintRecord &square : squares)
            QCOMPARE(square.brush.color(), QColor(150, 150, 150, 150));
        QCOMPARE(squares.first().pen.color(), QColor(0, 0, 0));
        // The second auxiliary point lies outside the safe drawing range.
        const QVector<ZrPaintRecord> circles = device.recordsOf(ZrPaintRecord::Ellipse);
        QCOMPARE(circles.size(), 1);
        // At zoom 1 the half size is 5, which puts the circle around (50, 60) between 45 and 55 in
        // x.
        QCOMPARE(circles.first().rect, QRectF(45, 55, 10, 10));
        QCOMPARE(circles.first().brush.color(), QColor(200, 200, 200, 150));

        figure->showControlPoints = false;
        // Without clearing, the records of the first painting would hide whether the second one
        // drew anything.
        device.clear();
        QPainter again(&device);
        figure->drawControlPoints(&again, 1.0);
        again.end();
        QVERIFY(device.records().isEmpty());
    }

    // The hint can paint the figure only through a globally installed conversion to GADSnapFigure.
    // With none set the figure logs no call; registerDrawingFigures() installs it, and the same
    // hint then draws the outline once in the attracted colour.
    void snapHintHighlightsTheFigure()
    {
        ZrTestFigure *figure = styledFigure();
        // A mode other than the attracted one, so that the later check shows the hint has put the
        // old mode back.
        figure->setRenderMode(1);
        GADAttractedPoint candidate(ZrVector(200, 0));
        candidate.snapKind = GADSnapRows::Parallel;
        candidate.figure = figure;
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        GADSnapFigure::setConversion(nullptr);
        candidate.paintHint(&painter, 1.0, 1.0);
        QVERIFY(figure->calls.isEmpty());
        registerDrawingFigures();
        candidate.paintHint(&painter, 1.0, 1.0);
        QCOMPARE(figure->calls.size(), 1);
        QCOMPARE(figure->calls.first().pen.pen.color(), attractedColor);
        QCOMPARE(figure->renderMode, 1);
        // The converted object must stand for the same figure: it gives the same id and the very
        // same shape pointer, not a copy.
        QCOMPARE(GADSnapFigure::of(figure)->figureId(), figure->id);
        QCOMPARE(GADSnapFigure::of(figure)->mainShape(), figure->shape);
    }
};

ZR_TEST_MAIN(TestZrFigurePaint)
#include "tst_zrfigurepaint.moc"
