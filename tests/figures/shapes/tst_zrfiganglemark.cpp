/*
 * Builds angle marks on pairs of lines and checks their geometry, painting, dragging, hit testing
 * and storage. The helpers place two lines through a common crossing, hand the mark the snap
 * candidate a page would offer, and run its creation steps. The mark takes its vertex and size
 * from the lines, so lines must be recomputed before it, and the mark itself after a change of its
 * sector. The sign of the sector chooses between the angle and its reflex, and the radii place two
 * handles on the bisector. Painting is checked through a device that records what is drawn.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFigAngleMark.h"
#include "ZrFigLine.h"
#include "ZrFigureVector.h"
#include "ZrIdRemapTable.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoRec.h"

#include <QPainter>
#include <QTest>

#include <cmath>

namespace {
constexpr double pi = 3.14159265358979;
// The common vertex of the test lines; expected points are measured from here.
const ZrVector crossing(5000, 5000);

// Intersecting parallel lines divides by zero, which leaves infinities or NaN in a point.
// Comparisons with NaN are false, so finiteness needs a check of its own.
bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The tolerance applies to x and y separately, not to the distance between the points.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

ZrVector unit(double angle)
{
    // Screen y grows downwards, so the sine is negated to make positive angles turn upwards: pi /
    // 2 gives (0, -1).
    return ZrVector(std::cos(angle), -std::sin(angle));
}

// For example, from (5000, 5000) at angle 0 with length 1000 this gives (6000, 5000).
ZrVector along(ZrVector from, double angle, double length)
{
    const ZrVector u = unit(angle);
    return ZrVector(from.x + u.x * length, from.y + u.y * length);
}

ZrFigLine *line(GADFactory &registry, ZrVector a, ZrVector b)
{
    auto *figure = static_cast<ZrFigLine *>(registry.create(ToolLine, 0));
    figure->points.editPoint(0)->position = a;
    figure->points.editPoint(1)->position = b;
    // The points are changed directly, so the figure has to be marked before recompute brings its
    // segment in line with them. The mark and segmentOf read that segment.
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

// A segment through the crossing at the screen angle, 4000 to each side.
ZrFigLine *lineAt(GADFactory &registry, double angle)
{
    // At angle 0 this runs from (1000, 5000) to (9000, 5000). The ends matter in followsItsLines,
    // where the crossing is moved off the segment.
    return line(registry, along(crossing, angle + pi, 4000), along(crossing, angle, 4000));
}

const GADLine &segmentOf(ZrFigLine *figure)
{
    return figure->segment;
}

// What the page offers for the one-click tool with the pointer at pointer.
GADAttractedPoint angleCandidate(ZrFigLine *first, ZrFigLine *second, ZrVector pointer)
{
    GADAttractedPoint candidate;
    // The candidate sits on the crossing and not at the pointer. The pointer enters through the
    // two values below: the sector it lies in and its distance.
    candidate.position = segmentOf(first).lineIntersection(segmentOf(second));
    ZrAttachment &a = candidate.attachment;
    a.kind = ZrAttachmentKind::Intersection;
    a.firstFigureId = first->id;
    a.secondFigureId = second->id;
    double size = 0.0;
    // The sector number depends on the order of the lines as well as on the pointer, so the ids
    // above must name them in the same order.
    a.spare = GADLine::angleSectorAt(segmentOf(first), segmentOf(second), pointer, size);
    // The mark derives its radii from this distance: 520 leads to the radii 600 and 780 (see
    // oneClickRadii_data).
    a.target.parameter = GADMath::norm(pointer - candidate.position);
    return candidate;
}

ZrFigAngleMark *oneClickMark(
    GADFactory &registry, ZrFigLine *first, ZrFigLine *second, ZrVector pointer, int markStyle = -1)
{
    auto *mark = static_cast<ZrFigAngleMark *>(registry.create(ToolAngleOneClick, 0));
    // The style has to be set before the click, because placing the mark computes the radii and
    // some styles swap them. A negative value keeps the style from the settings.
    if (markStyle >= 0)
        mark->angleData()->markStyle = markStyle;
    GADAttractedPoint candidate = angleCandidate(first, second, pointer);
    // One candidate and one step complete a one-click mark.
    mark->placeControlPoint(&candidate);
    mark->nextCreationStep();
    return mark;
}

// A click of the two-click tool on a figure's line (or on nothing).
bool clickOn(ZrFigAngleMark *mark, ZrFigure *figure, ZrVector at)
{
    // Without a figure the candidate keeps its default attachment, which is a click on empty page.
    // The result is that of nextCreationStep: true once the mark is complete, false while it waits
    // for another click.
    GADAttractedPoint candidate(at);
    if (figure) {
        candidate.attachment.kind = ZrAttachmentKind::OnFigure;
        candidate.attachment.firstFigureId = figure->id;
    }
    mark->placeControlPoint(&candidate);
    return mark->nextCreationStep();
}

QVector<ZrPaintRecord> drawn(ZrFigAngleMark *mark, const QBrush &brush = QBrush())
{
    // The painter lives in a scope of its own so that it has finished with the device before the
    // records are taken. The default QBrush has no fill, so a sector or square is filled only if
    // the caller passes a brush.
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        mark->draw(&painter, mark->drawingPen(), brush, nullptr);
    }
    return device.records();
}

QVector<ZrPaintRecord> ofKind(const QVector<ZrPaintRecord> &records, ZrPaintRecord::Kind kind)
{
    QVector<ZrPaintRecord> found;
    for (const ZrPaintRecord &r : records)
        if (r.kind == kind)
            found << r;
    return found;
}

// The pieces are joined without a separator, so a label painted in several runs compares as one
// string.
QString textOf(const QVector<ZrPaintRecord> &records)
{
    QStringList texts;
    for (const ZrPaintRecord &r : ofKind(records, ZrPaintRecord::Text))
        texts << r.text;
    return texts.join(QString());
}

// The longest polyline drawn: the arc, or the square's three corners.
int longestPolyline(const QVector<ZrPaintRecord> &records)
{
    // Stays 0 when no polyline was drawn. The tests tell shapes apart by this count: 3 for the
    // right-angle square, more than 10 for an arc.
    int longest = 0;
    for (const ZrPaintRecord &r : ofKind(records, ZrPaintRecord::Polyline))
        longest = std::max(longest, int(r.points.size()));
    return longest;
}

// The horizontal line and one at 45 degrees through the crossing; the
// pointer in the 45 degree angle on the right, above the horizontal.
struct Crossing
{
    // Members are initialised in the order of declaration, so the registry has to come before the
    // lines that are created from it.
    GADFactory registry;
    ZrFigLine *horizontal = lineAt(registry, 0.0);
    ZrFigLine *slanted = lineAt(registry, pi / 4);
    // pi / 8 is the bisector of the 45 degree angle, where the mark also puts its own points.
    // Expected positions can therefore be written with the same angle.
    ZrVector pointer(double distance) const { return along(crossing, pi / 8, distance); }
};
} // namespace

/// The angle mark: one- and two-click creation on the lines, following the
/// lines, the quarters and the reflex mark, painting by style, drags, hit
/// tests, copies and streams.
class TestZrFigAngleMark : public QObject
{
    Q_OBJECT

private slots:
    // The registry can create lines and marks only after the shape figures have been registered,
    // and the static casts in the helpers rely on getting those classes.
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        // gSnapKinds is global, so it is set again before each test and data row.
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void startsFromTheSettings()
    {
        GADFactory registry;
        auto *one = static_cast<ZrFigAngleMark *>(registry.create(ToolAngleOneClick, 0));
        auto *two = static_cast<ZrFigAngleMark *>(registry.create(ToolAngleTwoClick, 0));
        QVERIFY(one->singleClick);
        QVERIFY(!two->singleClick);
        QCOMPARE(two->typeCode, int(ToolAngleTwoClick));
        // Three control points exist from the start, while pointCount tells how many have been
        // placed. A new mark has none.
        QCOMPARE(one->points.count(), 3);
        QCOMPARE(one->pointCount, 0);
        QVERIFY(!one->linesFound);
        const ZrEditDataAngle *record = one->angleData();
        QCOMPARE(record->markStyle, 6);
        // -1 stands for no line, here and after a remap that does not find the line.
        QCOMPARE(record->firstLine, -1);
        QCOMPARE(record->secondLine, -1);
        QCOMPARE(record->labelText, QStringLiteral("x`"));
    }

    void oneClickRadii_data()
    {
        QTest::addColumn<int>("markStyle");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("arcRadius");
        QTest::addColumn<int>("labelRadius");
        // The distance is rounded to the nearest multiple of 200, but not below 200: 150 gives 200
        // and 520 gives 600. The other radius is 1.3 times as large: 260 and 780.
        QTest::newRow("150") << 6 << 150.0 << 200 << 260;
        QTest::newRow("520") << 6 << 520.0 << 600 << 780;
        // Distance 0 would round to a radius of 0, an arc that could not be seen or grabbed, so
        // the minimum of 200 applies.
        QTest::newRow("pointer at the crossing") << 1 << 0.0 << 200 << 260;
        // Styles 3, 4 and 7 put the label nearer to the vertex, so the same two numbers change
        // places. Compare the row for style 6 at 150: 200 for the arc and 260 for the label.
        QTest::newRow("text label inside") << 3 << 150.0 << 260 << 200;
        QTest::newRow("text label and arc") << 4 << 520.0 << 780 << 600;
        QTest::newRow("measure label inside") << 7 << 520.0 << 780 << 600;
    }

    void oneClickRadii()
    {
        QFETCH(int, markStyle);
        QFETCH(double, distance);
        Crossing lines;
        ZrFigAngleMark *mark = oneClickMark(
            lines.registry, lines.horizontal, lines.slanted, lines.pointer(distance), markStyle);
        QFETCH(int, arcRadius);
        QCOMPARE(mark->angleData()->arcRadius, arcRadius);
        QFETCH(int, labelRadius);
        QCOMPARE(mark->angleData()->labelRadius, labelRadius);
        QCOMPARE(mark->pointCount, 3);
        QVERIFY(mark->placed);
        // The vertex follows from the two lines, so its handle is hidden. The attachment below
        // names the mark as the figure that depends on them.
        QVERIFY(!mark->points.at(0)->handleVisible);
        QCOMPARE(mark->points.at(0)->attachment().dependentFigureId, mark->id);
        QCOMPARE(mark->angleData()->firstLine, lines.horizontal->id);
        QCOMPARE(mark->angleData()->secondLine, lines.slanted->id);
    }

    void measuresTheQuarterAndItsReflex()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 5);
        // Text mode paints the label as plain text, which lets textOf compare it with a fixed
        // string.
        mark->angleData()->textMode = EquationModeText;
        const ZrEditDataAngle *record = mark->angleData();
        // A positive sector is the angle the pointer was in, a negative one its reflex.
        QVERIFY(record->sector > 0);
        QVERIFY(std::fabs(mark->angleSize - pi / 4) < 1e-9);
        // P1 and P2 on the bisector, at the radii.
        const ZrVector v = mark->points.mappedPoint(0);
        QVERIFY(near(v, crossing));
        // Point 1 lies at the arc radius and point 2 at the label radius. Style 5 is one of the
        // swapped styles, so 780 belongs to point 1 and 600 to point 2.
        QVERIFY(near(mark->points.mappedPoint(1), along(crossing, pi / 8, 780)));
        QVERIFY(near(mark->points.mappedPoint(2), along(crossing, pi / 8, 600)));
        QCOMPARE(textOf(drawn(mark)), QStringLiteral("45\u00b0"));

        mark->angleData()->sector = -record->sector;
        // Changing the sector alone moves nothing; recompute derives the size and the points from
        // it.
        mark->recompute();
        // 360 - 45 = 315 degrees, which is 7 * pi / 4. The bisector of the reflex angle points the
        // opposite way, hence pi / 8 + pi below.
        QVERIFY(std::fabs(mark->angleSize - 7 * pi / 4) < 1e-8);
        QVERIFY(near(mark->points.mappedPoint(1), along(crossing, pi / 8 + pi, 780)));
        QCOMPARE(textOf(drawn(mark)), QStringLiteral("315\u00b0"));
    }

    void oneClickOnAPage()
    {
        ZrDrawWidget page;
        page.setTool(ToolAngleOneClick);
        const auto pageLine = [&](double angle) {
            auto *figure = static_cast<ZrFigLine *>(page.createFigure(ToolLine));
            figure->points.editPoint(0)->position = along(crossing, angle + pi, 4000);
            figure->points.editPoint(1)->position = along(crossing, angle, 4000);
            figure->needsUpdate = true;
            figure->recompute();
            // The points are set and recomputed before the line is added, so the page gets a line
            // with a finished segment.
            page.addFigure(figure);
            return figure;
        };
        ZrFigLine *horizontal = pageLine(0.0);
        ZrFigLine *slanted = pageLine(pi / 4);
        // The lines were added after the page was made. Snapping works from caches, so these have
        // to be rebuilt before snap can offer the crossing.
        page.rebuildSnapCaches();
        GADAttractedPoint candidate;
        // The pointer is 520 away from the crossing, yet the candidate has to land on the crossing
        // itself. The distance of 520 reappears in the arc radius of 600.
        page.snap(&candidate, along(crossing, pi / 8, 520), 2, nullptr, ToolAngleOneClick, 1);
        QVERIFY(near(candidate.position, crossing));
        // As the page creates it: placed on the press, added on the release.
        auto *mark = static_cast<ZrFigAngleMark *>(page.createFigure(ToolAngleOneClick));
        mark->placeControlPoint(&candidate);
        page.addFigure(mark);
        mark->recompute();
        QVERIFY(mark->placed);
        QCOMPARE(mark->angleData()->arcRadius, 600);
        QVERIFY(std::fabs(mark->angleSize - pi / 4) < 1e-9);
        // The page may find the two lines in either order, so the checks ask for membership and
        // not for a fixed first and second.
        const QList<int> lineIds {horizontal->id, slanted->id};
        QVERIFY(lineIds.contains(mark->angleData()->firstLine));
        QVERIFY(lineIds.contains(mark->angleData()->secondLine));

        // Deleting a line hides the mark (the registry keeps the line for
        // undo); undo brings both back.
        page.setTool(ToolSelect);
        page.selection.append(slanted);
        page.deleteSelection();
        QVERIFY(slanted->removedFromPage);
        // Deleting does not free the line, so the mark can still look it up. It has to notice the
        // removed flag when it is recomputed and stop being placed.
        mark->recompute();
        QVERIFY(!mark->placed);
        page.undo();
        QVERIFY(!slanted->removedFromPage);
        mark->recompute();
        QVERIFY(mark->placed);
    }

    void twoClicksOnCrossingLines()
    {
        Crossing lines;
        auto *mark = static_cast<ZrFigAngleMark *>(lines.registry.create(ToolAngleTwoClick, 0));
        // The clicks are at (6000, 5000) and about (5707, 4293), each 1000 from the crossing.
        const ZrVector first = along(crossing, 0, 1000);
        const ZrVector second = along(crossing, pi / 4, 1000);
        // The first click picks a line and moves on to step 1; the second one completes the mark.
        QVERIFY(!clickOn(mark, lines.horizontal, first));
        QCOMPARE(mark->creationStep, 1);
        QVERIFY(clickOn(mark, lines.slanted, second));

        const ZrEditDataAngle *record = mark->angleData();
        const ZrVector middle((first.x + second.x) / 2, (first.y + second.y) / 2);
        // The midpoint is 1000 * cos(22.5 degrees), about 923.9, from the crossing. The arc radius
        // is cut to 923 and the label radius is int(1.5 * 923) = 1384. Two clicks do not round to
        // multiples of 200 as one click does.
        const double reach = GADMath::norm(middle - crossing);
        QCOMPARE(record->arcRadius, int(reach));
        QCOMPARE(record->labelRadius, int(1.5 * int(reach)));
        QVERIFY(record->sector > 0);
        QVERIFY(mark->placed);
        QCOMPARE(mark->pointCount, 3);
        QVERIFY(near(mark->points.mappedPoint(0), crossing));
        QVERIFY(std::fabs(mark->angleSize - pi / 4) < 1e-9);
        // The finished vertex is attached to the crossing just as in a one-click mark, so from
        // here on both kinds follow their lines in the same way.
        const ZrAttachment &vertex = mark->points.at(0)->attachment();
        QCOMPARE(vertex.kind, int(ZrAttachmentKind::Intersection));
        QCOMPARE(vertex.firstFigureId, lines.horizontal->id);
        QCOMPARE(vertex.secondFigureId, lines.slanted->id);
        QCOMPARE(vertex.spare, record->sector);
        // The second click left point 1 on a line. That attachment has to be gone, or the point
        // would follow that line instead of the bisector.
        QCOMPARE(mark->points.at(1)->attachment().kind, int(ZrAttachmentKind::None));
        QCOMPARE(mark->points.at(1)->attachment().firstFigureId, -1);
    }

    void twoClicksWaitForACrossingLine_data()
    {
        QTest::addColumn<bool>("parallel");
        QTest::newRow("a parallel line") << true;
        QTest::newRow("the same line again") << false;
    }

    void twoClicksWaitForACrossingLine()
    {
        Crossing lines;
        QFETCH(bool, parallel);
        // The parallel line lies at y = 7000, 2000 below the horizontal one, so the two have no
        // crossing.
        ZrFigLine *other = parallel
            ? line(lines.registry, ZrVector(1000, 7000), ZrVector(9000, 7000))
            : lines.horizontal;
        auto *mark = static_cast<ZrFigAngleMark *>(lines.registry.create(ToolAngleTwoClick, 0));
        // A click on empty page is ignored, so the mark is still waiting for its first line.
        QVERIFY(!clickOn(mark, nullptr, ZrVector(3000, 3000)));
        QCOMPARE(mark->creationStep, 0);
        QVERIFY(!clickOn(mark, lines.horizontal, ZrVector(3000, 5000)));
        // The second click hits a line that gives no angle with the first. The mark must refuse it
        // and stay at step 1 with its first line kept.
        QVERIFY(!clickOn(mark, other, ZrVector(6000, other == lines.horizontal ? 5000 : 7000)));
        QCOMPARE(mark->creationStep, 1);
        QCOMPARE(mark->pointCount, 0);
        // The refused line must not leave the result of a failed intersection in the points.
        for (int i = 0; i < mark->points.count(); ++i)
            QVERIFY(finite(mark->points.at(i)->position));
        QVERIFY(!clickOn(mark, nullptr, ZrVector(3000, 3000)));
        QCOMPARE(mark->creationStep, 1);
        // A crossing line still completes the mark.
        QVERIFY(clickOn(mark, lines.slanted, along(crossing, pi / 4, 1000)));
        QVERIFY(mark->placed);
    }

    void followsItsLines()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520));
        // Connects the mark to its lines, so that solveAttachments on a line reaches it.
        mark->registerAttachments(&lines.registry);
        const auto moveSlanted = [&](ZrVector offset) {
            for (int i = 0; i < 2; ++i) {
                ZrControlPoint *p = lines.slanted->points.editPoint(i);
                p->position = p->position + offset;
            }
            // The order matters: the segment is brought up to date first, and solveAttachments
            // then lets the mark take the new crossing from it. The mark itself is not recomputed
            // here.
            lines.slanted->needsUpdate = true;
            lines.slanted->recompute();
            lines.slanted->solveAttachments(0);
        };
        moveSlanted(ZrVector(1000, 0));
        // The horizontal line stays at y = 5000, so moving the slanted one 1000 to the right moves
        // the crossing by the same amount.
        QVERIFY(near(mark->points.mappedPoint(0), ZrVector(6000, 5000), 1e-6));
        QVERIFY(mark->placed);
        QVERIFY(near(mark->points.mappedPoint(1), along(ZrVector(6000, 5000), pi / 8, 600), 1e-6));
        QVERIFY(!drawn(mark).isEmpty());

        // Moved off the end of the horizontal segment: kept, not drawn.
        moveSlanted(ZrVector(4500, 0));
        QVERIFY(!mark->placed);
        // The radius survives while the mark is hidden, so it can come back at its old size when
        // the lines meet again.
        QCOMPARE(mark->angleData()->arcRadius, 600);
        QVERIFY(drawn(mark).isEmpty());
        moveSlanted(ZrVector(-5500, 0));
        QVERIFY(mark->placed);

        // A line figure that cannot be found.
        mark->points.at(0)->attachmentRecord->secondFigureId = 999;
        // The figure still counts as valid with a missing line. isValid has to be called before
        // linesFound is checked, since it looks the lines up.
        QVERIFY(mark->isValid());
        QVERIFY(!mark->linesFound);
        QVERIFY(drawn(mark).isEmpty());
    }

    void rightAngles_data()
    {
        QTest::addColumn<double>("tiltDegrees");
        QTest::addColumn<bool>("autoPerp");
        QTest::addColumn<bool>("square");
        // The rows enclose the tolerance: half a degree from 90 still counts as a right angle, a
        // whole degree does not.
        QTest::newRow("right angle") << 0.0 << true << true;
        QTest::newRow("half a degree off") << 0.5 << true << true;
        QTest::newRow("a degree off") << 1.0 << true << false;
        QTest::newRow("no square without autoPerp") << 0.0 << false << false;
    }

    void rightAngles()
    {
        QFETCH(double, tiltDegrees);
        QFETCH(bool, square);
        GADFactory registry;
        ZrFigLine *horizontal = lineAt(registry, 0.0);
        ZrFigLine *upright = lineAt(registry, pi / 2 + tiltDegrees * pi / 180);
        auto *mark = static_cast<ZrFigAngleMark *>(registry.create(ToolAngleOneClick, 0));
        QFETCH(bool, autoPerp);
        // Set before the mark is placed, so that creation already decides on the square with these
        // values. Style 1 is the plain arc, which the square replaces.
        mark->angleData()->autoPerp = autoPerp;
        mark->angleData()->markStyle = 1;
        GADAttractedPoint candidate
            = angleCandidate(horizontal, upright, along(crossing, pi / 4, 400));
        mark->placeControlPoint(&candidate);
        mark->nextCreationStep();
        QCOMPARE(mark->rightAngle, square);
        const QVector<ZrPaintRecord> open = drawn(mark);
        // A square is drawn as a polyline of exactly three points; an arc has far more.
        QCOMPARE(longestPolyline(open) == 3, square);
        if (!square)
            return;
        // The square's corner is P1; with a brush the vertex closes it.
        const ZrPaintRecord corners = ofKind(open, ZrPaintRecord::Polyline).first();
        // The middle one of the three corners is the one opposite the vertex, and it coincides
        // with the arc handle.
        QVERIFY(near(ZrVector(corners.points[1]), mark->points.mappedPoint(1), 1e-6));
        const QVector<ZrPaintRecord> filled
            = ofKind(drawn(mark, QBrush(Qt::blue)), ZrPaintRecord::Polygon);
        QCOMPARE(filled.size(), 1);
        // The three corners plus the vertex.
        QCOMPARE(filled[0].points.size(), 4);
        // The reflex square goes round the other three quarters.
        mark->angleData()->sector = -mark->angleData()->sector;
        mark->recompute();
        // Five points are needed to go round the three remaining quarters, against three for the
        // single one.
        QCOMPARE(ofKind(drawn(mark), ZrPaintRecord::Polyline).first().points.size(), 5);
    }

    void paintsEachStyle_data()
    {
        QTest::addColumn<int>("markStyle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("arc");
        QTest::addColumn<bool>("sector");
        // The default label text is x followed by a backtick, which is painted as a degree sign.
        const QString label = QStringLiteral("x\u00b0");
        const QString measure = QStringLiteral("45\u00b0");
        QTest::newRow("0 point symbol") << 0 << QString() << false << false;
        QTest::newRow("1 arc") << 1 << QString() << true << false;
        QTest::newRow("2 sector") << 2 << QString() << true << true;
        QTest::newRow("3 text") << 3 << label << false << false;
        QTest::newRow("4 text and arc") << 4 << label << true << false;
        QTest::newRow("5 measure") << 5 << measure << false << false;
        QTest::newRow("6 measure and arc") << 6 << measure << true << false;
        QTest::newRow("7 measure inside the arc") << 7 << measure << true << false;
        QTest::newRow("8 text and arc") << 8 << label << true << false;
        // Style 9 draws the square shape even at 45 degrees, so there is no arc, and with a brush
        // it is filled.
        QTest::newRow("9 any square") << 9 << QString() << false << false;
    }

    void paintsEachStyle()
    {
        QFETCH(int, markStyle);
        QFETCH(QString, text);
        Crossing lines;
        ZrFigAngleMark *mark = oneClickMark(
            lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), markStyle);
        mark->angleData()->textMode = EquationModeText;
        // Without arrowheads the shapes left to check are the arc, the sector or the square.
        mark->angleData()->arcArrows = 0;
        const QVector<ZrPaintRecord> records = drawn(mark, QBrush(Qt::green));
        QVERIFY(!records.isEmpty());
        QCOMPARE(textOf(records), text);
        QFETCH(bool, arc);
        // More than 10 points means an arc. The squares have 3, or 5 in the reflex case, so they
        // cannot be mistaken for one.
        QCOMPARE(longestPolyline(records) > 10, arc);
        bool filled = false;
        // A polyline record can carry the green brush without being filled, since QPainter does
        // not fill polylines. Those records are left out of the check.
        for (const ZrPaintRecord &r : records)
            filled = filled || (r.brush.color() == Qt::green && r.kind != ZrPaintRecord::Polyline);
        QFETCH(bool, sector);
        // Style 2 fills its sector and style 9 its square; the other styles leave the brush
        // unused.
        QCOMPARE(filled, sector || markStyle == 9);
        // Labels only in the normal render mode; nothing in mode 3.
        mark->renderMode = 1;
        // Asks for text alone, since the shapes may still be drawn in mode 1.
        QVERIFY(textOf(drawn(mark)).isEmpty());
        mark->renderMode = 3;
        QVERIFY(drawn(mark).isEmpty());
    }

    void labelsByUnitModeAndAngle()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 5);
        ZrEditDataAngle *record = mark->angleData();
        // m12 of the painter's transform is 0 when text is upright and differs from 0 once it is
        // turned.
        QCOMPARE(ofKind(drawn(mark), ZrPaintRecord::Text).first().transform.m12(), 0.0);
        record->angled = true;
        QVERIFY(ofKind(drawn(mark), ZrPaintRecord::Text).first().transform.m12() != 0.0);
        record->angled = false;
        // Radians and grads through the equation engine, not as plain text.
        for (const int angleUnit : {1, 2}) {
            record->angleUnit = angleUnit;
            const QString shown = textOf(drawn(mark));
            QVERIFY(!shown.isEmpty());
            QVERIFY(!shown.contains(QChar(0xb0)));
        }
        record->angleUnit = 7;
        // 7 is not a known unit, so the label is left out instead of being shown in a wrong one.
        QVERIFY(textOf(drawn(mark)).isEmpty());
        // The text label by its mode; an unknown mode draws nothing.
        record->markStyle = 3;
        // These modes do not paint the text as it stands, so the test asks just for some text and
        // not for a fixed string.
        for (const ZrEquationMode mode : {EquationModeEquation, EquationModeAuto}) {
            record->textMode = mode;
            QVERIFY(!textOf(drawn(mark)).isEmpty());
        }
        record->textMode = ZrEquationMode(5);
        QVERIFY(textOf(drawn(mark)).isEmpty());
    }

    void dragsTheRadii_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("radius");
        // Dragging rounds like the first click: 450 / 200 = 2.25 gives 400, 120 is raised to 200,
        // and 1130 / 200 = 5.65 gives 1200.
        QTest::newRow("arc to 450") << 1 << 450.0 << false << 400;
        QTest::newRow("arc to 120") << 1 << 120.0 << false << 200;
        // Control turns the rounding to 200 off. The distance is then cut to a whole number, not
        // rounded: 1130.7 gives 1130.
        QTest::newRow("arc to 450 with Control") << 1 << 450.4 << true << 450;
        QTest::newRow("label to 1130") << 2 << 1130.0 << false << 1200;
        QTest::newRow("label to 1130.7 with Control") << 2 << 1130.7 << true << 1130;
    }

    void dragsTheRadii()
    {
        QFETCH(int, point);
        QFETCH(double, distance);
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 6);
        QFETCH(bool, control);
        // The scope object keeps the modifier set while it lives, so it has to be created before
        // the drag and last until after it.
        ZrModifierScope modifiers(control ? Qt::ControlModifier : Qt::NoModifier);
        // The target is on the bisector, so the drag changes a radius but stays inside the marked
        // angle.
        const ZrVector to = along(crossing, pi / 8, distance);
        mark->dragControlPoint(point, GADAttractedPoint(to), to, true, false);
        const ZrEditDataAngle *record = mark->angleData();
        QFETCH(int, radius);
        QCOMPARE(point == 1 ? record->arcRadius : record->labelRadius, radius);
        // The radius is rounded, but during the drag point 2 sits at the pointer itself, whichever
        // of the two handles is dragged.
        QVERIFY(near(mark->points.mappedPoint(2), to));
    }

    void dragsAReflexMarkBack()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 6);
        // Kept with its sign, so the test can tell the angle (sector) from its reflex (-sector).
        const int sector = mark->angleData()->sector;
        mark->angleData()->sector = -sector;
        mark->recompute();
        // Still outside the quarter: the mark stays reflex.
        const ZrVector outside = along(crossing, -pi / 2, 600);
        mark->dragControlPoint(1, GADAttractedPoint(outside), outside, true, false);
        QCOMPARE(mark->angleData()->sector, -sector);
        // On the bisector of the 45 degree angle. Dragging the arc handle in there turns the
        // reflex mark back into the plain angle, and the sign of the sector flips.
        const ZrVector inside = lines.pointer(600);
        mark->dragControlPoint(1, GADAttractedPoint(inside), inside, true, false);
        QCOMPARE(mark->angleData()->sector, sector);
        QVERIFY(std::fabs(mark->angleSize - pi / 4) < 1e-9);
    }

    void hitTestsItsQuarter()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 6);
        const double arc = mark->angleData()->arcRadius;
        // 5 units off the arc is within the tolerance of 10, while the 50 used below is not.
        const ZrVector onArc = lines.pointer(arc + 5);
        // At the right distance from the crossing but in the opposite quarter, where no arc is
        // drawn.
        const ZrVector onArcElsewhere = along(crossing, pi + pi / 8, arc);
        QVERIFY(mark->distanceTest(onArc, 10));
        // The label handle counts as a hit too, although it lies away from the arc.
        QVERIFY(mark->distanceTest(mark->points.mappedPoint(2), 10));
        QVERIFY(!mark->distanceTest(lines.pointer(arc + 50), 10));
        QVERIFY(!mark->distanceTest(onArcElsewhere, 10));

        mark->angleData()->sector = -mark->angleData()->sector;
        mark->recompute();
        // Read again after recompute, so that the test follows the radius the reflex mark really
        // has.
        const double reflexArc = mark->angleData()->arcRadius;
        // The places swap roles: the opposite quarter is now on the arc, and the old one on the
        // bisector is in the gap.
        QVERIFY(mark->distanceTest(along(crossing, pi + pi / 8, reflexArc), 10));
        QVERIFY(mark->distanceTest(along(crossing, -pi / 2, reflexArc), 10));
        QVERIFY(!mark->distanceTest(lines.pointer(reflexArc), 10));
    }

    void undoAndCopies()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 6);
        // The undo record has to be taken before the drag, since it holds the state to go back to.
        std::unique_ptr<ZrUndoRec> edit = mark->newUndoEdit();
        const ZrVector to = lines.pointer(310);
        // 310 / 200 = 1.55 rounds to 2, so the radius becomes 400.
        mark->dragControlPoint(1, GADAttractedPoint(to), to, true, false);
        QCOMPARE(mark->angleData()->arcRadius, 400);
        edit->undo();
        QCOMPARE(mark->angleData()->arcRadius, 600);
        // The point is back without a call to recompute from the test, so undo has to bring the
        // geometry up to date as well as the radius.
        QVERIFY(near(mark->points.mappedPoint(1), lines.pointer(600)));
        QVERIFY(mark->placed);

        auto *other = static_cast<ZrFigAngleMark *>(lines.registry.create(ToolAngleTwoClick, 0));
        ZrEditDataAngle *record = mark->angleData();
        record->markStyle = 2;
        record->font = QFont(QStringLiteral("Courier"), 20);
        record->pointType = 7;
        record->autoPerp = false;
        record->angled = true;
        // A radius no default would give, so a copy of it would be noticed below.
        record->arcRadius = 1234;
        other->copyStyleFrom(mark);
        QCOMPARE(other->angleData()->font, record->font);
        QCOMPARE(other->angleData()->markStyle, 2);
        QCOMPARE(other->angleData()->pointType, 7);
        QVERIFY(!other->angleData()->autoPerp);
        QVERIFY(other->angleData()->angled);
        // Copying the style must leave the target's own geometry and lines alone: its radius is
        // still 0 and it still has no line.
        QCOMPARE(other->angleData()->arcRadius, 0);
        QCOMPARE(other->angleData()->firstLine, -1);
    }

    void remapsItsLines()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520));
        ZrIdRemapTable table;
        table.add(lines.horizontal->id, 40);
        table.add(lines.slanted->id, 41);
        // The mark's own id is in the table too, as its vertex attachment names the mark as the
        // dependent figure.
        table.add(mark->id, 42);
        mark->remapIds(&table);
        QCOMPARE(mark->angleData()->firstLine, 40);
        QCOMPARE(mark->angleData()->secondLine, 41);
        // The line ids are held twice, in the angle data and in the vertex attachment, and a remap
        // has to change both.
        QCOMPARE(mark->points.at(0)->attachment().secondFigureId, 41);

        ZrIdRemapTable partial;
        // After the first remap the lines are 40 and 41. This table knows just 40, so the second
        // line becomes -1 instead of keeping an id that might belong to another figure.
        partial.add(40, 50);
        mark->remapIds(&partial);
        QCOMPARE(mark->angleData()->firstLine, 50);
        QCOMPARE(mark->angleData()->secondLine, -1);
    }

    void survivesTheFigureVector()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 4);
        mark->angleData()->labelText = QStringLiteral("\u03b1");
        ZrFigureVector vector;
        // The lines go in ahead of the mark and are read back in that order, which the indexes
        // below rely on.
        vector.append(lines.horizontal);
        vector.append(lines.slanted);
        vector.append(mark);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A registry of its own makes the read create new figures, so the mark has to find its
        // lines there and cannot fall back on the originals.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 3);
        // dynamic_cast gives null if the stream brought back some other class, which the next line
        // catches.
        auto *back = dynamic_cast<ZrFigAngleMark *>(read.at(2));
        QVERIFY(back);
        QCOMPARE(back->typeCode, int(ToolAngleOneClick));
        QCOMPARE(back->angleData()->labelText, QStringLiteral("\u03b1"));
        QCOMPARE(back->angleData()->arcRadius, 780);
        // The segments of the lines are not ready right after reading, so the mark cannot be
        // placed yet.
        QVERIFY(!back->placed);
        // The lines come first, because the mark computes its vertex from their segments.
        for (int i = 0; i < 2; ++i) {
            read.at(i)->needsUpdate = true;
            read.at(i)->recompute();
        }
        QVERIFY(back->isValid());
        QVERIFY(back->linesFound);
        back->recompute();
        QVERIFY(back->placed);
        QVERIFY(near(back->points.mappedPoint(1), mark->points.mappedPoint(1)));
        vector.clear();
        read.clear();
    }

    void olderMarksGetTheirLabelPoint()
    {
        Crossing lines;
        ZrFigAngleMark *mark
            = oneClickMark(lines.registry, lines.horizontal, lines.slanted, lines.pointer(520), 6);
        const ZrVector arcPoint = mark->points.mappedPoint(1);
        // Imitates a mark that was stored with a vertex and an arc point but no label point.
        mark->points.resize(2);
        mark->recompute();
        QCOMPARE(mark->points.count(), 3);
        QVERIFY(mark->placed);
        QVERIFY(near(mark->points.mappedPoint(1), arcPoint));
        // recompute adds the missing point on the bisector at the label radius, 1.3 * 600 = 780,
        // and leaves the arc point where it was.
        QVERIFY(near(mark->points.mappedPoint(2), along(crossing, pi / 8, 780)));

        // A record with fewer than two points is damaged.
        auto *fresh = static_cast<ZrFigAngleMark *>(lines.registry.create(ToolAngleOneClick, 0));
        fresh->points.resize(1);
        // save writes the single point as it is, so the damage is found when the record is read.
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { fresh->save(s); }));
        auto *target = static_cast<ZrFigAngleMark *>(lines.registry.create(ToolAngleOneClick, 0));
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return target->readV5(s); });
        QVERIFY(!result.ok);
        // The target must stand a recompute and a draw after the failed read, and simply show
        // nothing.
        target->recompute();
        QVERIFY(!target->placed);
        QVERIFY(drawn(target).isEmpty());
    }
};

ZR_TEST_MAIN(TestZrFigAngleMark)
#include "tst_zrfiganglemark.moc"
