/*
 * Checks what a plain two-point test line contributes to snapping: candidate points, shapes for
 * intersection lists, the shape behind an attachment, directions along the outline, and the
 * placing of the opposite end. Figures go into the shared registry, and attachments name them by
 * id, so a figure must be registered before an id can lead back to its shape. Shared drawing state
 * and the snap-kind table are set up again before each test, which lets the tests count on ids
 * starting from 0 and on unchanged table entries.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QTest>

namespace {
ZrTestFigure *line(ZrVector a, ZrVector b)
{
    return makeTestLine(a, b);
}

// A figure whose snap shape list holds two shapes.
class TwoShapeFigure : public ZrTestFigure
{
public:
    // Runs the base version twice, so one call leaves two entries in the list. attachmentShapes()
    // uses this to tell a figure with one shape from a figure with several.
    void addShapeToList(ZrIntersectionList *list, int part) override
    {
        ZrTestFigure::addShapeToList(list, part);
        ZrTestFigure::addShapeToList(list, part);
    }
};
} // namespace

/// What the base offers the page's snapping, and its construction helpers.
class TestZrFigureSnapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void characteristicPointsAreLabelled()
    {
        // Takes id 0, so the line under test gets id 1 and a firstFigureId of 0 would fail the
        // check below.
        line(ZrVector(), ZrVector(1, 1));
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        std::vector<GADAttractedPoint> candidates;
        figure->collectCharacteristicPoints(&candidates, 0);
        QVERIFY(candidates.size() >= 3);
        QCOMPARE(candidates.size(), figure->characteristicPoints.size());
        for (size_t i = 0; i < candidates.size(); ++i) {
            QCOMPARE(candidates[i].figure, figure);
            QCOMPARE(candidates[i].attachment.firstFigureId, 1);
            QCOMPARE(candidates[i].attachment.selector, qint32(i));
        }
        // Index 2 is the midpoint, (0 + 1000) / 2 = 500, which is why at least three candidates
        // are required first.
        QCOMPARE(candidates[2].position, ZrVector(500, 0));
        // Each call starts afresh.
        figure->collectCharacteristicPoints(&candidates, 0);
        // The caller's vector is appended to, while the figure's own characteristicPoints is
        // refilled: with n points, candidates now holds 2n and the member still n.
        QCOMPARE(figure->characteristicPoints.size(), candidates.size() / 2);
    }

    void noSelfCandidates()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *other = line(ZrVector(0, 500), ZrVector(1000, 400));
        std::vector<GADAttractedPoint> candidates;
        ZrIntersectionList list;
        // The figure is passed as its own counterpart here and in the next call; both must add
        // nothing, or a figure would snap to itself.
        figure->collectRelatedPoints(ZrVector(10, 10), &candidates, figure, 0);
        figure->collectIntersectionsWith(ZrVector(10, 10), &list, figure, 0);
        QVERIFY(candidates.empty());
        QCOMPARE(list.size(), 0);
        figure->collectIntersectionsWith(ZrVector(10, 10), &list, other, 0);
        // An empty list passes too: only the entries that do appear are checked, for naming this
        // figure as owner and leaving otherFigure null.
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i).figure, figure);
            QCOMPARE(list.at(i).figureId, figure->id);
            QVERIFY(!list.at(i).otherFigure);
        }
        figure->collectIntersections(other, &list, 0);
        // The list was not cleared, so this loop covers the entries of both calls.
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list.at(i).figure, figure);
    }

    void shapeList()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrIntersectionList list;
        figure->addShapeToList(&list, -1);
        figure->addShapeToList(&list, 3);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).figure, figure);
        QCOMPARE(list.at(0).figureId, figure->id);
        QCOMPARE(list.at(0).shape->kind, qint32(GADBase::LineKind));
        // The entry owns a shape object of its own, so whoever works on the list does not hold the
        // figure's own pointer.
        QVERIFY(list.at(0).shape.get() != figure->shape);
        figure->noSnapShape = true;
        figure->addShapeToList(&list, -1);
        // With noSnapShape set the call adds nothing, so the two earlier entries are all there is.
        QCOMPARE(list.size(), 2);
    }

    void attachmentShapes()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        auto *doubled = new TwoShapeFigure;
        // Built with plain new, so it has to be registered by hand before its id can be used in an
        // attachment.
        gFigureRegistry.registerFigure(doubled);
        ZrAttachment a;
        QVERIFY(!a.firstShape(gFigureRegistry));
        a.firstFigureId = figure->id;
        a.secondFigureId = doubled->id;
        GADBase *shape = a.firstShape(gFigureRegistry);
        QVERIFY(shape);
        QCOMPARE(shape->kind, qint32(GADBase::LineKind));
        // The second figure is found, but its list holds two shapes, and secondShape() then gives
        // null instead of picking one of them.
        QVERIFY(!a.secondShape(gFigureRegistry));
    }

    void attractPoint()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        std::vector<GADAttractedPoint> candidates;
        figure->attractPoint(ZrVector(300, 40), &candidates, 0);
        QCOMPARE(candidates.size(), size_t(1));
        // The point (300, 40) drops straight onto the line at (300, 0), and 300 / 1000 gives the
        // parameter 0.3 checked below.
        QCOMPARE(candidates[0].position, ZrVector(300, 0));
        QCOMPARE(candidates[0].label, gSnapKinds[8].name);
        QCOMPARE(candidates[0].weight, gSnapKinds[8].weight);
        QCOMPARE(candidates[0].figure, figure);
        QCOMPARE(candidates[0].attachment.kind, 1);
        QCOMPARE(candidates[0].attachment.target.parameter, 0.3);
        // One above the effective limit of snap kind 8, so no candidate is added and the size
        // stays 1.
        figure->attractPoint(ZrVector(300, 40), &candidates, gSnapKinds[8].effectiveLimit() + 1);
        QCOMPARE(candidates.size(), size_t(1));
    }

    void alongTheOutline()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrAttachmentTarget target;
        target.parameter = 0.98;
        const GADLine tangent = figure->tangentLineAt(target);
        QVERIFY(tangent.isOnExtended(ZrVector(980, 0)));
        // isOnExtended() takes the line as unbounded, so a point far outside the 0 to 1000 stretch
        // still counts.
        QVERIFY(tangent.isOnExtended(ZrVector(-50000, 0)));
        ZrAttachmentTarget reference;
        reference.parameter = 0.5;
        QCOMPARE(figure->tangentAt(target, reference), ZrVector(1, 0));
        QCOMPARE(figure->normalAt(target, reference), ZrVector(0, 1));
        target.parameter = 0.5;
        const ZrVector ahead = figure->sidePointAhead(target, true, true);
        // From the middle at x = 500 the side point lies 40 further along the line and 4 off it:
        // (540, 4).
        QVERIFY(std::abs(ahead.x - 540) < 1e-6 && std::abs(ahead.y - 4) < 1e-6);
        target.parameter = 1.0;
        // At parameter 1.0 the outline has no stretch left ahead, and the result is the
        // missing-point value, which callers must test for before using the coordinates.
        QVERIFY(GADMath::isMissing(figure->sidePointAhead(target, true, false)));
        const ZrVector behind = figure->sidePointBehind(target, false, false);
        // Not backward: t + 0.001, so e points back and P0 - 40e lies ahead.
        QVERIFY(std::abs(behind.x - 1040) < 1e-6 && std::abs(behind.y - 4) < 1e-6);
    }

    void nearestIntersection()
    {
        GADLine a(ZrVector(0, 0), ZrVector(100, 0));
        GADLine b(ZrVector(50, -10), ZrVector(50, 10));
        QCOMPARE(ZrFigure::nearestIntersection(&a, &b, ZrVector(0, 0)), ZrVector(50, 0));
        GADLine parallel(ZrVector(0, 10), ZrVector(100, 10));
        const ZrVector p = ZrFigure::nearestIntersection(&a, &parallel, ZrVector(30, 20));
        // Parallel lines have no crossing, so the reference point (30, 20) is dropped onto the
        // first line. On the second one it would have been (30, 10), so the order of the arguments
        // matters.
        QCOMPARE(p, ZrVector(30, 0));
    }

    void resolveOppositeEnd()
    {
        // Line point 1 kept perpendicular to a reference line; point 0 is
        // placed elsewhere, so point 1 follows, keeping the length, on the
        // side nearer its old place.
        ZrTestFigure *reference = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *figure = line(ZrVector(100, 0), ZrVector(100, 300));
        ZrAttachment a;
        a.kind = ZrAttachmentKind::Perpendicular;
        a.firstFigureId = reference->id;
        figure->points.setAttachment(1, a);
        // The position is changed before the call because resolveOppositeEnd() works from the new
        // place of point 0 and the still old place of point 1.
        figure->points.editPoint(0)->position = ZrVector(400, 50);
        figure->resolveOppositeEnd(0, ZrAttachmentKind::OnFigure);
        // The length is the distance from the new place of point 0 to the
        // old other end.
        const ZrVector placed = figure->points.at(1)->position;
        QCOMPARE(placed.x, 400.0);
        QVERIFY(placed.y > 50);
        // The old end (100, 300) is (-300, 250) away from (400, 50), a length of about 390.5.
        // Straight up or down from there gives y of about 440.5 or -340.5, and the first is nearer
        // the old y of 300.
        QVERIFY(
            std::abs(GADMath::norm(placed - ZrVector(400, 50)) - GADMath::norm(ZrVector(-300, 250)))
            < 1e-6);
        // After a direction placement the opposite point stays.
        figure->points.editPoint(0)->position = ZrVector(700, 50);
        figure->resolveOppositeEnd(0, ZrAttachmentKind::Perpendicular);
        QCOMPARE(figure->points.at(1)->position, placed);
    }
};

ZR_TEST_MAIN(TestZrFigureSnapping)
#include "tst_zrfiguresnapping.moc"
