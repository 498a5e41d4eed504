/*
 * Exercises the editing side of figures with Qt Test: mostly two-point test lines are built,
 * changed by one call, and then their points, shape and links are compared. Links between figures
 * have two halves, an attachment on the dependent point and a record in the dependents list of the
 * figure it refers to, and the tests set up by hand whichever halves a call needs. Methods ending
 * in _data supply rows to the test of the same name. Figures, ids and settings such as the pick
 * tolerance live in global state, so a reset runs before each test and each row.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrIdRemapTable.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
ZrTestFigure *line(ZrVector a, ZrVector b)
{
    return makeTestLine(a, b);
}

// Fills in only the link fields and leaves the rest as ZrAttachment sets them up. An id of -1
// means that no figure is named.
ZrAttachment attachedTo(int kind, int firstId, int dependentId = -1, int dependentPoint = -1)
{
    ZrAttachment a;
    a.kind = kind;
    a.firstFigureId = firstId;
    a.dependentFigureId = dependentId;
    a.dependentPoint = dependentPoint;
    return a;
}

// Direction of the first side, clockwise on screen, in degrees.
double sideAngle(ZrFigure *figure)
{
    // atan2 answers between -180 and 180, so a side pointing left may come out at either end of
    // that range. A side of (0, 1000) gives 90, which points down on screen.
    const ZrVector d = figure->points.at(1)->position - figure->points.at(0)->position;
    return std::atan2(d.y, d.x) * 180.0 / M_PI;
}

// A line shape that counts its updates.
class CountingLine : public GADLine
{
public:
    // Counts before handing on to the real update, so the number stands for calls received,
    // whatever the base class then does.
    void update() override
    {
        ++updates;
        GADLine::update();
    }
    int updates = 0;
};

// Lets a test choose the label template per row. An empty text plays the part of a figure without
// a template.
class LabelledFigure : public ZrTestFigure
{
public:
    QString labelTemplate() override { return text; }
    QString text;
};
} // namespace

/// The base's editing: picking and releasing handles, rotation, moves,
/// reflection, bounds, id remapping, dependents and annotations.
class TestZrFigureEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    // Qt Test calls this before each data row too, not only once per test method. idMap() relies
    // on the fresh registry when it expects the first figure it adds to get index 0.
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // The limit compares squared distances with tolerance * tolerance / 4. For 500 that is 62500,
    // the square of 250, so 250 still hits and 250.01 misses. The division is done in integers: 9
    // / 4 is 2, not 2.25, which is why (1, 1.001) with about 2.002 square units is already too
    // far. A picked value of -1 means no handle.
    void picking_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<ZrVector>("offset");
        QTest::addColumn<int>("picked");
        QTest::newRow("500 at 250") << 500 << ZrVector(250, 0) << 1;
        QTest::newRow("500 past 250") << 500 << ZrVector(250.01, 0) << -1;
        // Tolerance 3: the limit is 9 / 4 = 2 square units.
        QTest::newRow("3 at 2 square units") << 3 << ZrVector(1, 1) << 1;
        QTest::newRow("3 past 2 square units") << 3 << ZrVector(1, 1.001) << -1;
    }

    void picking()
    {
        QFETCH(int, tolerance);
        QFETCH(ZrVector, offset);
        QFETCH(int, picked);
        // Picking reads the tolerance from this global, so it has to be set before
        // controlPointAt() is called.
        selectTolerance = tolerance;
        ZrTestFigure *figure = line(ZrVector(1000, 1000), ZrVector(5000, 1000));
        // The position is passed by reference: a hit overwrites it with the exact place of the
        // handle. The other handle is 4000 units away and cannot interfere.
        ZrVector pos = ZrVector(5000, 1000) + offset;
        QCOMPARE(figure->controlPointAt(pos), picked);
        if (picked >= 0)
            QCOMPARE(pos, ZrVector(5000, 1000));
    }

    // At (40, 0) point 0 is 40 away and point 1 is 60 away, and both are within reach. The answer
    // is 1, so the index decides and not the shorter distance.
    void pickingPrefersTheHigherIndex()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(100, 0));
        ZrVector pos(40, 0);
        QCOMPARE(figure->controlPointAt(pos), 1);
        QCOMPARE(pos, ZrVector(100, 0));
        // A fresh position is needed because the pick above has moved pos to (100, 0). With no
        // point attached isNearControlPoint() says no; once point 0 carries an attachment it says
        // yes and pulls the position to (0, 0).
        ZrVector near(40, 0);
        QVERIFY(!figure->isNearControlPoint(near));
        figure->points.setAttachment(0, attachedTo(8, 3));
        QVERIFY(figure->isNearControlPoint(near));
        QCOMPARE(near, ZrVector(0, 0));
        // Both positions now lie exactly on a handle, so only the hidden handles can explain the
        // two refusals.
        figure->showControlPoints = false;
        QCOMPARE(figure->controlPointAt(pos), -1);
        QVERIFY(!figure->isNearControlPoint(near));
    }

    // Kind 2 holds its point up to 499 units and lets go at 500, and kind 8 lets go at 600. Kind
    // 11 refuses a move of 10. Kinds 1 and 9 allow the move but keep the attachment, even at 1000
    // units for kind 9.
    void releasingAttachedPoints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<int>("kindAfter");
        QTest::newRow("perpendicular 499") << 2 << 499.0 << false << 2;
        QTest::newRow("perpendicular 500") << 2 << 500.0 << true << 0;
        QTest::newRow("feature point 600") << 8 << 600.0 << true << 0;
        QTest::newRow("common tangent 10") << 11 << 10.0 << false << 11;
        QTest::newRow("on figure stays") << 1 << 10.0 << true << 1;
        QTest::newRow("intersection stays") << 9 << 1000.0 << true << 9;
    }

    void releasingAttachedPoints()
    {
        QFETCH(int, kind);
        QFETCH(double, distance);
        QFETCH(bool, moves);
        QFETCH(int, kindAfter);
        ZrTestFigure *reference = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *figure = line(ZrVector(0, 500), ZrVector(0, 1000));
        // Both halves of the link are made here: the attachment on point 1 and the matching record
        // on the reference. Releasing the point has to remove the two together, otherwise the
        // reference would go on listing a figure that no longer depends on it.
        ZrAttachment a = attachedTo(kind, reference->id, figure->id, 1);
        figure->points.setAttachment(1, a);
        reference->addDependent(a, 1);
        // Point 1 stands at (0, 1000), so the target lies exactly the row's distance away. The
        // empty GADAttractedPoint offers nothing new to attach to.
        const bool answer = figure->moveControlPoint(
            1, GADAttractedPoint(), ZrVector(distance, 1000), false, false);
        QCOMPARE(answer, moves);
        QCOMPARE(figure->points.at(1)->attachment().kind, kindAfter);
        QCOMPARE(reference->dependents.size(), kindAfter == 0 ? 0 : 1);
        // The solver always moves; a locked figure never.
        QVERIFY(figure->moveControlPoint(1, GADAttractedPoint(), ZrVector(), false, true));
        figure->style->locked = true;
        QVERIFY(!figure->moveControlPoint(1, GADAttractedPoint(), ZrVector(), false, false));
    }

    // The step rounds the resulting direction of the side, not the turn. From 10 degrees a turn of
    // 20 gives 30, and a turn of 0 with step 15 still moves the side from 10 to 15. From 0 a turn
    // of 37 ends at 30, the nearest multiple of 15. Snapping then pulls directions close to an
    // axis onto it, so 89 becomes 90 and 2.6 becomes 0.
    void rotation_data()
    {
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("sideAfter");
        QTest::newRow("89 snaps to 90") << 0.0 << 89.0 << 1.0 << true << 90.0;
        QTest::newRow("89 without snap") << 0.0 << 89.0 << 1.0 << false << 89.0;
        QTest::newRow("near -90") << 0.0 << -88.0 << 1.0 << true << -90.0;
        QTest::newRow("near 180") << 0.0 << 178.0 << 1.0 << true << 180.0;
        QTest::newRow("near 0") << 0.0 << 2.6 << 1.0 << true << 0.0;
        QTest::newRow("step 15 from 0") << 0.0 << 37.0 << 15.0 << false << 30.0;
        QTest::newRow("step 15 from 10, no turn") << 10.0 << 0.0 << 15.0 << false << 15.0;
        QTest::newRow("step 15 from 10") << 10.0 << 20.0 << 15.0 << false << 30.0;
        QTest::newRow("step 1 from 10") << 10.0 << 20.4 << 1.0 << false << 30.0;
    }

    void rotation()
    {
        QFETCH(double, side);
        QFETCH(double, angle);
        QFETCH(double, step);
        QFETCH(bool, snap);
        QFETCH(double, sideAfter);
        const double r = side * M_PI / 180.0;
        // The first point is also the centre of rotation, so it must stay where it is while the
        // second swings round it at a distance of 1000.
        ZrTestFigure *figure = line(
            ZrVector(100, 100), ZrVector(100 + 1000 * std::cos(r), 100 + 1000 * std::sin(r)));
        figure->rotate(angle, ZrVector(100, 100), step, snap);
        // Rounding errors can turn a side at 180 degrees into one just above -180. Adding 360
        // brings it back next to the expected value.
        double after = sideAngle(figure);
        if (sideAfter == 180.0 && after < 0)
            after += 360;
        QVERIFY2(std::abs(after - sideAfter) < 1e-6, qPrintable(QString::number(after)));
        QVERIFY(figure->needsUpdate);
        QCOMPARE(figure->points.at(0)->position, ZrVector(100, 100));
    }

    // A side without length has no direction, so an angle of 1000 radians takes its place.
    // Rounding 57295.77951 to whole degrees gives 57296, which leaves a turn of about 0.22 degrees
    // although 0 was asked for. Around the origin that shifts a point at (1000, 0) by roughly 3.85
    // units in y.
    void rotationOfAZeroSide()
    {
        // Both points at one place: b is the sentinel angle 1000 in
        // degrees, 57295.77951, so the turn is 57296 - b.
        ZrTestFigure *figure = line(ZrVector(1000, 0), ZrVector(1000, 0));
        figure->rotate(0, ZrVector(0, 0), 1, false);
        const double e = (57296.0 - 57295.77951) * 3.141592654 / 180.0;
        const ZrVector p = figure->points.at(0)->position;
        QVERIFY(std::abs(p.x - 1000 * std::cos(e)) < 1e-6);
        QVERIFY(std::abs(p.y - 1000 * std::sin(e)) < 1e-6);
    }

    // Sets the drag state by hand, as if the user had turned the figure by 20 degrees. The side
    // ends at 15, so a rotationStep of 1 does not act like a step argument of 1 in rotate(), which
    // would leave 20 as it is. applyRotation() ends the drag, and the angle is back at 0 once
    // refreshAfterRotation() has run.
    void applyRotationEndsTheDrag()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(100, 0));
        figure->rotating = true;
        figure->rotationAngle = 20;
        figure->rotationStep = 1;
        figure->applyRotation();
        QVERIFY(!figure->rotating);
        QVERIFY(std::abs(sideAngle(figure) - 15) < 1e-6);
        figure->refreshAfterRotation();
        QCOMPARE(figure->rotationAngle, 0.0);
    }

    // A move has to carry the points and the shape along together, hence the look at line.p2 as
    // well. A refused move answers false and leaves the positions alone.
    void translation()
    {
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(100, 0));
        QVERIFY(figure->translate(ZrVector(10, 20)));
        QCOMPARE(figure->points.at(1)->position, ZrVector(110, 20));
        QCOMPARE(figure->line.p2, ZrVector(110, 20));
        // Perpendicular and parallel points do not bind; the others do.
        figure->points.setAttachment(0, attachedTo(2, 5));
        QVERIFY(figure->translate(ZrVector(1, 0)));
        figure->points.setAttachment(1, attachedTo(1, 5));
        QVERIFY(!figure->translate(ZrVector(1, 0)));
        QCOMPARE(figure->points.at(1)->position, ZrVector(111, 20));
        // Removing the binding attachment leaves the lock as the only reason for the last refusal,
        // since the kind 2 attachment on point 0 was shown above not to bind.
        figure->points.at(1)->deleteAttachment();
        figure->style->locked = true;
        QVERIFY(!figure->translate(ZrVector(1, 0)));
    }

    void reflection()
    {
        ZrTestFigure *figure = line(ZrVector(3, 4), ZrVector(-1, 10));
        // The mirror is the vertical line x = 0, so only the sign of x changes. The shape must
        // follow without a separate update call.
        figure->reflect(GADLine(ZrVector(0, -100), ZrVector(0, 100)));
        QCOMPARE(figure->points.at(0)->position, ZrVector(-3, 4));
        QCOMPARE(figure->points.at(1)->position, ZrVector(1, 10));
        QCOMPARE(figure->line.p1, ZrVector(-3, 4));
    }

    void boundingRect()
    {
        ZrTestFigure *figure = line(ZrVector(10.7, 20.2), ZrVector(5.5, 30.9));
        // Coordinates are cut to whole numbers, giving left 5, top 20, right 10 and bottom 30.
        // QRect counts both edge columns and rows, so the width is 10 - 5 + 1 = 6 and the height
        // 30 - 20 + 1 = 11.
        QCOMPARE(figure->boundingRect(), QRect(5, 20, 6, 11));
        figure->points.clear();
        QVERIFY(figure->boundingRect().isNull());
    }

    // The table used by the test knows 10, 11 and 13 but not 12. An attachment survives only if
    // the ids it names are known; one missing id drops it whole, and both ids become -1. Kinds 2,
    // 5 and 12 are dropped even though their ids could be translated.
    void remapIds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("firstAfter");
        QTest::addColumn<int>("secondAfter");
        QTest::addColumn<int>("kindAfter");
        QTest::newRow("on figure") << 1 << 10 << -1 << 20 << -1 << 1;
        QTest::newRow("intersection") << 9 << 10 << 11 << 20 << 21 << 9;
        QTest::newRow("first not copied") << 1 << 12 << -1 << -1 << -1 << 0;
        QTest::newRow("second not copied") << 9 << 10 << 12 << -1 << -1 << 0;
        QTest::newRow("perpendicular") << 2 << 10 << -1 << -1 << -1 << 0;
        QTest::newRow("parallel") << 5 << 10 << 11 << -1 << -1 << 0;
        QTest::newRow("perpendicular onto") << 12 << 10 << 11 << -1 << -1 << 0;
    }

    void remapIds()
    {
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, firstAfter);
        QFETCH(int, secondAfter);
        QFETCH(int, kindAfter);
        ZrIdRemapTable table;
        table.add(10, 20);
        table.add(11, 21);
        table.add(13, 23);
        ZrTestFigure *figure = line(ZrVector(0, 0), ZrVector(1, 1));
        ZrAttachment a = attachedTo(kind, first, 13, 1);
        a.secondFigureId = second;
        // The cache is filled so that the test can see it emptied. A pointer kept across the
        // remapping would still lead to the figure of the old id.
        a.firstFigureCache = figure;
        figure->points.setAttachment(1, a);
        figure->remapIds(&table);
        const ZrAttachment &after = figure->points.at(1)->attachment();
        QCOMPARE(after.kind, kindAfter);
        QCOMPARE(after.firstFigureId, firstAfter);
        QCOMPARE(after.secondFigureId, secondAfter);
        QCOMPARE(after.dependentFigureId, kindAfter == 0 ? -1 : 23);
        QVERIFY(kindAfter == 0 || !after.firstFigureCache);
    }

    // When an old id is added twice the first entry wins, so 5 stays mapped to 1. An unknown id
    // gives -1, yet -1 itself counts as present, because an attachment without a second figure
    // names it and must not be dropped for that.
    void idMap()
    {
        ZrIdRemapTable table;
        table.add(5, 1);
        table.add(5, 2);
        QCOMPARE(table.lookup(5), 1);
        QCOMPARE(table.lookup(6), -1);
        QVERIFY(ZrFigure::isInRemapTable(&table, -1));
        QVERIFY(!ZrFigure::isInRemapTable(&table, 6));
        // Fills the table to its capacity. The keys run from 102 to 10099, so the 99999 used below
        // is not among them.
        for (int i = table.count; i < ZrIdRemapTable::capacity; ++i)
            table.add(100 + i, i);
        QCOMPARE(table.count, 10000);
        ZrFigure *copy = new ZrTestFigure;
        // A full table ignores new entries without stopping the registration: the figure gets its
        // index 0, but the lookup of 99999 finds nothing.
        QCOMPARE(copy->addToIdMap(&gFigureRegistry, &table, 99999), 0);
        QCOMPARE(gFigureRegistry.figureAt(0), copy);
        QCOMPARE(table.count, 10000);
        QCOMPARE(table.lookup(99999), -1);
        ZrIdRemapTable fresh;
        QCOMPARE(line(ZrVector(), ZrVector())->addToIdMap(&gFigureRegistry, &fresh, 7), 1);
        QCOMPARE(fresh.lookup(7), 1);
    }

    // A record is told apart by its slot as well as by the figure and point it names. Adding the
    // same one twice keeps a single record, while slot 2 makes a second one.
    void dependentsRecords()
    {
        ZrTestFigure *reference = line(ZrVector(), ZrVector(1, 0));
        ZrAttachment a = attachedTo(9, reference->id, 5, 1);
        a.secondFigureId = 7;
        reference->addDependent(a, 1);
        reference->addDependent(a, 1);
        QCOMPARE(reference->dependents.size(), 1);
        // Another slot is another record; the caller's record keeps it.
        reference->addDependent(a, 2);
        QCOMPARE(reference->dependents.size(), 2);
        QCOMPARE(a.mode, 2);
        QCOMPARE(reference->dependents.at(0).mode, 1);
        // A point of a figure attached to itself is not recorded.
        ZrAttachment self = attachedTo(1, 4, 4, 0);
        reference->addDependent(self, 1);
        QCOMPARE(reference->dependents.size(), 2);
        // Both records name figure 5 and point 1. The call takes away only the one in slot 1.
        reference->removeDependent(5, 1);
        QCOMPARE(reference->dependents.size(), 1);
        QCOMPARE(reference->dependents.at(0).mode, 2);
    }

    void detachDependentsFreesThePoints()
    {
        ZrTestFigure *reference = line(ZrVector(), ZrVector(1, 0));
        ZrTestFigure *attached = line(ZrVector(), ZrVector(2, 0));
        ZrTestFigure *angle = line(ZrVector(), ZrVector(3, 0));
        // Type code 48 is the exception under test: its record leaves the reference's list like
        // the other, but its point keeps the attachment.
        angle->typeCode = 48;
        for (ZrTestFigure *figure : {attached, angle}) {
            ZrAttachment a = attachedTo(1, reference->id, figure->id, 1);
            figure->points.setAttachment(1, a);
            reference->addDependent(a, 1);
        }
        reference->detachDependents();
        QVERIFY(reference->dependents.isEmpty());
        QCOMPARE(attached->points.at(1)->attachment().kind, 0);
        QCOMPARE(attached->points.at(1)->attachment().firstFigureId, -1);
        QCOMPARE(angle->points.at(1)->attachment().kind, 1);
    }

    // Builds a chain in which each figure depends on the one before. Only the dependents records
    // are made, since the search follows those and not the points. It finds a figure ten links
    // away but not one twelve links away.
    void hasDependentSearchesTheChain()
    {
        QVector<ZrTestFigure *> chain;
        for (int i = 0; i < 13; ++i)
            chain.append(line(ZrVector(i, 0), ZrVector(i, 1)));
        for (int i = 1; i < 13; ++i) {
            ZrAttachment a = attachedTo(1, chain.at(i - 1)->id, chain.at(i)->id, 0);
            chain.at(i - 1)->addDependent(a, 1);
        }
        QVERIFY(chain.at(0)->hasDependent(chain.at(1)->id, -1, true));
        QVERIFY(chain.at(0)->hasDependent(chain.at(10)->id, -1, true));
        QVERIFY(!chain.at(0)->hasDependent(chain.at(12)->id, -1, true));
        // Figure 5 can be reached only through figure 3, so giving figure 3 as the second argument
        // hides it.
        QVERIFY(!chain.at(0)->hasDependent(chain.at(5)->id, chain.at(3)->id, true));
    }

    void updateDependentsStopsAtDepthFive()
    {
        QVector<ZrTestFigure *> chain;
        QVector<CountingLine *> shapes;
        for (int i = 0; i < 9; ++i) {
            chain.append(line(ZrVector(i, 0), ZrVector(i, 1)));
            shapes.append(new CountingLine);
            // The figure normally points at its own line member. Swapping in the counter shows
            // which figures the update reached and how often.
            chain.last()->shape = shapes.last();
        }
        for (int i = 1; i < 9; ++i) {
            ZrAttachment a = attachedTo(1, chain.at(i - 1)->id, chain.at(i)->id, 0);
            chain.at(i - 1)->addDependent(a, 1);
        }
        chain.first()->updateDependents(0);
        // Depths 0 to 6 update their shapes: depth 5 still asks its
        // dependents.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(shapes.at(i)->updates, i <= 6 ? 1 : 0);
        // The shapes must be handed back before the counters are deleted, or the figures, which
        // stay alive, would hold dangling pointers.
        for (int i = 0; i < 9; ++i)
            chain.at(i)->shape = &chain.at(i)->line;
        qDeleteAll(shapes);
    }

    void placingAttaches()
    {
        ZrTestFigure *figure = line(ZrVector(), ZrVector(1, 0));
        GADAttractedPoint candidate(ZrVector(1, 0));
        candidate.attachment = attachedTo(8, 3);
        // creationStep selects the point that is placed, here point 1. The candidate names no
        // dependent figure; placing fills in the id of the figure itself.
        figure->creationStep = 1;
        figure->placeControlPoint(&candidate);
        QCOMPARE(figure->points.at(1)->attachment().kind, 8);
        QCOMPARE(figure->points.at(1)->attachment().dependentFigureId, figure->id);
        figure->creationStep = 0;
        gAttachOnPlace = false;
        figure->placeControlPoint(&candidate);
        QVERIFY(!figure->points.at(0)->hasAttachment());
        // Switched on again so that the next refusal comes from attachable alone.
        gAttachOnPlace = true;
        figure->attachable = false;
        figure->placeControlPoint(&candidate);
        QVERIFY(!figure->points.at(0)->hasAttachment());
    }

    void findHelpers()
    {
        ZrFigureVector vector;
        ZrTestFigure *source = line(ZrVector(), ZrVector());
        ZrTestFigure *copy = line(ZrVector(), ZrVector());
        copy->copyFrom(source);
        // Set after copyFrom() so that the lookup does not depend on what that call does with the
        // field. The search goes from a source to its copy, which is why asking with the copy
        // finds nothing.
        copy->copySource = source;
        vector.append(source);
        vector.append(copy);
        QCOMPARE(ZrFigure::findByCopySource(vector, source), copy);
        QVERIFY(!ZrFigure::findByCopySource(vector, copy));
        QCOMPARE(ZrFigure::indexOfId({4, 7, 9}, 7), 1);
        QCOMPARE(ZrFigure::indexOfId({4, 7, 9}, 8), -1);
    }

    // Anchor 8 is the case without a pointer line. An empty template makes the answer false, but
    // the placement values are still expected to be filled in.
    void createAnnotation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<bool>("answer");
        QTest::newRow("with pointer line") << "$length" << 0 << true;
        QTest::newRow("without pointer line") << "L" << 8 << true;
        QTest::newRow("no template") << "" << 0 << false;
    }

    void createAnnotation()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(bool, answer);
        ZrTestApp::clearSettings();
        LabelledFigure figure;
        figure.text = text;
        figure.annotationAnchor = anchor;
        ZrAnnotation annotation;
        // The annotation starts out shown and with a foreign parameter, so the checks below prove
        // that the call clears both.
        annotation.shown = true;
        annotation.addParameter("$old", "x");
        QCOMPARE(figure.createAnnotation(&annotation, QPoint(120, 340)), answer);
        QCOMPARE(annotation.referencePoint, ZrVector(120, 340));
        QCOMPARE(annotation.anchorPoint, QPointF(120, 340));
        QCOMPARE(annotation.options.anchorType, anchor);
        QCOMPARE(annotation.hasAnchor, anchor != 8);
        QVERIFY(annotation.options.moveWithPoint);
        QVERIFY(annotation.placed);
        QVERIFY(!annotation.shown);
        QVERIFY(!annotation.options.equationOptions.useStandardFont);
        // The old parameters are gone: the figure's own and the units.
        QCOMPARE(annotation.parameters.size(), 4);
        QCOMPARE(annotation.parameters.first().name, QStringLiteral("$length"));
        if (!text.isEmpty())
            QVERIFY(annotation.text.contains(text));
    }
};

// The class is declared in a .cpp file, so the moc code for Q_OBJECT has to be included at the end
// for the test to link.
ZR_TEST_MAIN(TestZrFigureEditing)
#include "tst_zrfigureediting.moc"
