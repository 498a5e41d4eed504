/*
 * Checks which point the page picks when a pointer position is snapped, and what the snap level
 * and the held keyboard modifiers let in. A test typically builds the small fixture page, adds its
 * own figures, rebuilds the snap caches from the global gadLevel, sets modifiers and then asks for
 * one attracted point to compare. Other tests look at the candidate caches directly. The level,
 * the modifiers and the drawing state are global, so setup and cleanup frame each test with a
 * reset.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "GADSnapRows.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

namespace {

// A page with a square grid of 500 and one horizontal line (0, 1000)-(2000, 1000).
struct SnapPage
{
    // Both ends of the line lie on grid points, since 1000 and 2000 are multiples of 500. Grid and
    // line can therefore offer the same position, and only the kind, label or figure tells which
    // one won. The caches are not built here: a test calls rebuildSnapCaches() after adding its
    // own figures, so that these are covered too.
    SnapPage()
    {
        page.grid.type = ZrGrid::Square;
        page.grid.setSize(500);
        line = ZrTestPageLine::from(ZrVector(0, 1000), ZrVector(2000, 1000));
        page.addFigure(line);
    }
    // A non-null figure is the one being dragged, which must not attract the pointer to itself.
    GADAttractedPoint snap(
        ZrVector pos, int level, ZrFigure *figure = nullptr, int kind = 70, int controlPoint = 1)
    {
        GADAttractedPoint out;
        page.snap(&out, pos, level, figure, kind, controlPoint);
        return out;
    }
    ZrDrawWidget page;
    ZrTestPageLine *line = nullptr;
};
} // namespace

/// Snapping on the page: sources, gates and the choice of the winner.
class TestZrDrawWidgetSnap : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    // Qt Test runs this even when a failed QCOMPARE has left the test early, so a held Alt or
    // Shift cannot leak into the next row.
    void cleanup()
    {
        resetKeyboardModifiers();
        ZrDrawingTestState::reset();
    }

    void sourcesAndGates_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("expected");
        QTest::addColumn<int>("snapKind");
        QTest::addColumn<QString>("label");
        // Near the line's end (2000, 1000) and the grid point (2000, 1000) alike.
        QTest::newRow("level 0: pointer")
            << 0 << 0 << QPointF(1980, 1030) << QPointF(1980, 1030) << 0 << "Point";
        // The grid rounds to the nearest multiple: 1780 / 500 = 3.56 gives 4, so x is 2000, and
        // 1130 / 500 = 2.26 gives 2, so y is 1000.
        QTest::newRow("level 1: grid only")
            << 1 << 0 << QPointF(1780, 1130) << QPointF(2000, 1000) << 0 << "Grid Point";
        QTest::newRow("level 1 with Alt: pointer")
            << 1 << int(Qt::AltModifier) << QPointF(1780, 1130) << QPointF(1780, 1130) << 0 << "";
        QTest::newRow("level 2: end of line")
            << 2 << 0 << QPointF(1980, 1030) << QPointF(2000, 1000) << int(GADSnapRows::EndOfLine)
            << "";
        // Control switches off grid and figures together: the pointer stays put although the
        // line's end is only about 36 units away.
        QTest::newRow("Control: raw pointer")
            << 2 << int(Qt::ControlModifier) << QPointF(1980, 1030) << QPointF(1980, 1030) << 0
            << "Point";
        // The line is just 30 units away, yet Shift keeps figures out even at level 3. The grid
        // answers instead, as 1880 / 500 = 3.76 rounds to 4.
        QTest::newRow("Shift: grid only") << 3 << int(Qt::ShiftModifier) << QPointF(1880, 1030)
                                          << QPointF(2000, 1000) << 0 << "Grid Point";
        // Alt removes the grid point (1000, 1000), so the pointer drops straight onto the line: x
        // stays 1170 and only y changes.
        QTest::newRow("level 2: point on figure")
            << 2 << int(Qt::AltModifier) << QPointF(1170, 1010) << QPointF(1170, 1000)
            << int(GADSnapRows::PointOnFigure) << "";
    }

    void sourcesAndGates()
    {
        QFETCH(int, level);
        QFETCH(int, modifiers);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, expected);
        QFETCH(int, snapKind);
        QFETCH(QString, label);
        // The rebuild takes its level from this global while snap() gets it as an argument, so
        // both must be given the same value.
        gadLevel = level;
        SnapPage fixture;
        fixture.page.rebuildSnapCaches();
        setKeyboardModifiers(Qt::KeyboardModifiers(modifiers));
        const GADAttractedPoint best = fixture.snap(ZrVector(pointer), level);
        QCOMPARE(best.position.x, expected.x());
        QCOMPARE(best.position.y, expected.y());
        QCOMPARE(best.snapKind, snapKind);
        // An empty label in a row means that the label is not compared.
        if (!label.isEmpty())
            QCOMPARE(best.label, label);
    }

    // Uses neither the fixture nor a rebuild, so level 0 has to work on a page without figures or
    // filled caches.
    void emptyPageAtLevelZeroIsThePointer()
    {
        gadLevel = 0;
        ZrDrawWidget page;
        GADAttractedPoint best;
        page.snap(&best, ZrVector(123, 456), 0, nullptr, 70, 1);
        QCOMPARE(best.position.x, 123.0);
        QCOMPARE(best.label, QStringLiteral("Point"));
        QCOMPARE(best.weight, 100);
    }

    void theDraggedFigureNeverWins()
    {
        SnapPage fixture;
        ZrTestPageLine *attached = ZrTestPageLine::from(ZrVector(2000, 1000), ZrVector(2000, 3000));
        // Ties point 0 of the vertical line to the base line. The vertical line then depends on
        // the dragged figure and must be left out along with it.
        ZrAttachment &record = attached->points.at(0)->ensureAttachment();
        record.kind = ZrAttachmentKind::OnFigure;
        record.firstFigureId = fixture.line->id;
        record.dependentFigureId = attached->id;
        record.dependentPoint = 0;
        fixture.page.addFigure(attached);
        fixture.page.rebuildSnapCaches();
        // Without any candidates the checks below would pass for the wrong reason.
        QVERIFY(!fixture.page.pointCandidates.empty());
        // Dragging the base line: neither its own points nor the attached
        // line's end at (2000, 3000) may win.
        const GADAttractedPoint best = fixture.snap(ZrVector(1990, 2990), 2, fixture.line, 70, 0);
        // The attached line's end and the grid point share the position (2000, 3000), so the
        // position alone proves nothing; the figure and the kind do.
        QVERIFY(best.figure != fixture.line);
        QVERIFY(best.figure != attached);
        QCOMPARE(best.position.x, 2000.0); // the grid point remains
        QCOMPARE(best.position.y, 3000.0);
        QCOMPARE(best.snapKind, 0);
    }

    void angleByTwoClicksOnlyTakesPointsOnFigures()
    {
        SnapPage fixture;
        fixture.page.rebuildSnapCaches();
        setKeyboardModifiers(Qt::AltModifier); // no grid candidate
        // With the default tool kind this pointer snaps to the line's end at level 2. The angle
        // tool must pass over that end and take the nearby point on the line.
        const GADAttractedPoint best
            = fixture.snap(ZrVector(1980, 1030), 2, nullptr, ToolAngleTwoClick);
        QCOMPARE(best.snapKind, int(GADSnapRows::PointOnFigure));
        QCOMPARE(best.position.y, 1000.0);
    }

    void angleByOneClickFindsTheVertex()
    {
        SnapPage fixture;
        ZrTestPageLine *vertical = ZrTestPageLine::from(ZrVector(1000, 0), ZrVector(1000, 2000));
        fixture.page.addFigure(vertical);
        fixture.page.rebuildSnapCaches();
        QVERIFY(!fixture.page.pairCandidates.empty());
        const GADAttractedPoint best
            = fixture.snap(ZrVector(1100, 900), 2, nullptr, ToolAngleOneClick);
        QCOMPARE(best.snapKind, int(GADSnapRows::Angle));
        QCOMPARE(best.position.x, 1000.0);
        QCOMPARE(best.position.y, 1000.0);
        QVERIFY(best.attachment.spare != 0);
        // For an angle, the parameter holds the distance from the vertex to the pointer: (1100,
        // 900) is 100 away from (1000, 1000) on both axes, so about 141.4.
        QCOMPARE(best.attachment.target.parameter, std::hypot(100.0, 100.0));
        QVERIFY(fixture.page.hoverFigure);
    }

    void intersectionsComeFromPairs()
    {
        SnapPage fixture;
        // 1234 is no multiple of 500, so a grid point cannot pass for the crossing at (1234,
        // 1000).
        fixture.page.addFigure(ZrTestPageLine::from(ZrVector(1234, 0), ZrVector(1234, 2000)));
        fixture.page.rebuildSnapCaches();
        setKeyboardModifiers(Qt::AltModifier);
        const GADAttractedPoint best = fixture.snap(ZrVector(1250, 1010), 2);
        QCOMPARE(best.snapKind, int(GADSnapRows::Intersection));
        QCOMPARE(best.attachment.kind, int(GADSnapRows::Intersection));
        QCOMPARE(best.position.x, 1234.0);
        QVERIFY(best.figure && best.figure2);
    }

    void levelsBelowTwoBuildNoFigureCaches()
    {
        gadLevel = 1;
        SnapPage fixture;
        fixture.page.rebuildSnapCaches();
        QVERIFY(fixture.page.pointCandidates.empty());
        QCOMPARE(fixture.page.intersections.count, 0);
    }

    void skippedPairLoopGivesTheSameCaches()
    {
        // Beyond 61 snap shapes "Intersection" is not offered at level 2: the
        // rebuild skips the pair loop, which would add nothing anyway.
        ZrDrawWidget page;
        // The fixed seed gives the same 70 lines on each run. Coordinates are drawn in separate
        // statements because the order in which function arguments are evaluated is not fixed.
        QRandomGenerator random(7);
        for (int i = 0; i < 70; ++i) {
            const double ax = random.bounded(3000);
            const double ay = random.bounded(3000);
            const double bx = random.bounded(3000);
            const double by = random.bounded(3000);
            const ZrVector a(ax, ay);
            const ZrVector b(bx, by);
            page.figures.append(ZrTestPageLine::from(a, b));
        }
        page.rebuildSnapCaches();
        QVERIFY(page.pairCandidates.empty());
        // Runs the skipped loop by hand: the cache must stay empty, which shows that the skip
        // loses nothing.
        page.buildPairCandidates(page.snapShapeTotal());
        QVERIFY(page.pairCandidates.empty());
        gadLevel = 3; // unlimited: the pairs are searched
        page.rebuildSnapCaches();
        QVERIFY(!page.pairCandidates.empty());
    }
};

// The class is defined in this .cpp, so its moc output has to be included after it.
ZR_TEST_MAIN(TestZrDrawWidgetSnap)
#include "tst_zrdrawwidgetsnap.moc"
