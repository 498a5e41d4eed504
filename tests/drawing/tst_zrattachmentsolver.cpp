#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
ZrTestFigure *line(ZrVector a, ZrVector b)
{
    return makeTestLine(a, b);
}

ZrTestCircle *circle(ZrVector centre, double radius)
{
    auto *figure = static_cast<ZrTestCircle *>(gFigureRegistry.create(8, 0));
    figure->place(centre, radius);
    return figure;
}

// Ties point index of d to first (and second) by kind, as the page links
// a placed point.
ZrAttachment &attach(ZrFigure *d, int index, int kind, ZrFigure *first, ZrFigure *second = nullptr,
    int selector = -1)
{
    ZrAttachment a;
    a.kind = kind;
    a.firstFigureId = first->id;
    a.secondFigureId = second ? second->id : -1;
    a.dependentFigureId = d->id;
    a.dependentPoint = index;
    a.selector = selector;
    d->points.setAttachment(index, a);
    ZrAttachment &own = *d->points.at(index)->attachmentRecord;
    first->addDependent(own, 1);
    if (second)
        second->addDependent(own, 2);
    return own;
}

ZrVector pointOf(ZrFigure *figure, int index)
{
    return figure->points.at(index)->position;
}

bool near(ZrVector a, ZrVector b)
{
    return GADMath::norm(a - b) < 1e-6;
}
} // namespace

/// The attachment solver over test lines and circles.
class TestZrAttachmentSolver : public QObject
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

    void onFigure()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(250, 0));
        attach(d, 1, ZrAttachmentKind::OnFigure, f).target.parameter = 0.25;
        f->dependents.last().target.parameter = 0.25;
        f->place(ZrVector(0, 100), ZrVector(1000, 100));
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(250, 100));
        QCOMPARE(d->line.p2, ZrVector(250, 100));
    }

    void onARotatedCircle()
    {
        ZrTestCircle *f = circle(ZrVector(0, 0), 100);
        ZrTestFigure *d = line(ZrVector(500, 500), ZrVector(0, 100));
        attach(d, 1, ZrAttachmentKind::OnFigure, f);
        f->dependents.last().target.parameter = 0.25;
        f->rotationAngle = 90;
        f->solveAttachments(0);
        ZrAttachmentTarget start;
        QVERIFY(near(pointOf(d, 1), f->circle.pointAt(start)));
        QCOMPARE(d->points.at(1)->attachment().target.parameter, 0.0);
    }

    void directionKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("perpendicular") << int(ZrAttachmentKind::Perpendicular);
        QTest::newRow("parallel") << int(ZrAttachmentKind::Parallel);
    }

    void directionKinds()
    {
        // The dependent line pivots on its other end and keeps its length.
        QFETCH(int, kind);
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        const bool perpendicular = kind == ZrAttachmentKind::Perpendicular;
        ZrTestFigure *d = perpendicular ? line(ZrVector(500, 200), ZrVector(500, 500))
                                        : line(ZrVector(500, 200), ZrVector(800, 200));
        attach(d, 1, kind, f);
        f->place(ZrVector(0, 0), ZrVector(0, 1000));
        f->solveAttachments(0);
        const ZrVector n = pointOf(d, 1);
        QVERIFY(std::abs(GADMath::norm(n - ZrVector(500, 200)) - 300) < 1e-6);
        if (perpendicular)
            QVERIFY(std::abs(n.y - 200) < 1e-6);
        else
            QVERIFY(std::abs(n.x - 500) < 1e-6);
    }

    void otherKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::addColumn<ZrVector>("expected");
        // Reference line A: y = 0 from 0 to 1000; B: the diagonal; circle
        // at the origin, radius 100; the dependent line from (0, 500) to
        // (300, 500) with its point 1 attached.
        QTest::newRow("equal length")
            << int(ZrAttachmentKind::EqualLength) << -1 << ZrVector(1000, 500);
        QTest::newRow("perpendicular onto")
            << int(ZrAttachmentKind::PerpendicularOnto) << -1 << ZrVector(500, 0);
        QTest::newRow("parallel onto")
            << int(ZrAttachmentKind::ParallelOnto) << -1 << ZrVector(-500, 0);
        QTest::newRow("keep") << int(ZrAttachmentKind::Keep) << -1 << ZrVector(300, 500);
        QTest::newRow("common tangent, selector 0")
            << int(ZrAttachmentKind::CommonTangentPoint) << 0 << ZrVector(300, 500);
    }

    void otherKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        QFETCH(ZrVector, expected);
        ZrTestFigure *a = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = line(ZrVector(0, 0), ZrVector(1000, 1000));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(300, 500));
        attach(d, 1, kind, a, kind == ZrAttachmentKind::EqualLength ? nullptr : b, selector)
            .secondPart
            = 0;
        const int before = d->recomputeCount;
        a->solveAttachments(0);
        QVERIFY2(near(pointOf(d, 1), expected),
            qPrintable(QString("%1 %2").arg(pointOf(d, 1).x).arg(pointOf(d, 1).y)));
        QCOMPARE(d->recomputeCount, before + 1);
    }

    void circleKinds()
    {
        ZrTestCircle *f = circle(ZrVector(0, 0), 100);
        ZrTestFigure *radial = line(ZrVector(500, 0), ZrVector(500, 300));
        ZrTestFigure *touching = line(ZrVector(300, 0), ZrVector(0, 90));
        attach(radial, 1, ZrAttachmentKind::Radial, f);
        attach(touching, 1, ZrAttachmentKind::TangentPoint, f, nullptr, 1);
        f->solveAttachments(0);
        const ZrVector n = pointOf(radial, 1);
        QVERIFY(std::abs(n.y) < 1e-6 && std::abs(GADMath::norm(n - ZrVector(500, 0)) - 300) < 1e-6);
        QVERIFY(near(pointOf(touching, 1), f->circle.tangentPoint1(ZrVector(300, 0))));
    }

    // Found by random page edits at level 2: the common tangents of a
    // circle inside another have no touching points; the solver wrote NaN
    // into the line (and into the line's other end, held radially from it),
    // and the document saved with it no longer opened.
    void constructionsWithoutAPointLeaveThePoint_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("selector");
        QTest::newRow("inner common tangent of nested circles")
            << int(ZrAttachmentKind::CommonTangentPoint) << 3;
        QTest::newRow("outer common tangent of nested circles")
            << int(ZrAttachmentKind::CommonTangentPoint) << 1;
    }
    void constructionsWithoutAPointLeaveThePoint()
    {
        QFETCH(int, kind);
        QFETCH(int, selector);
        ZrTestCircle *outer = circle(ZrVector(0, 0), 1000);
        ZrTestCircle *inner = circle(ZrVector(100, 0), 200);
        ZrTestFigure *d = line(ZrVector(0, 0), ZrVector(300, 400));
        attach(d, 1, kind, outer, inner, selector);
        outer->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(300, 400));
        QCOMPARE(pointOf(d, 0), ZrVector(0, 0));
    }

    void featurePoint()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 500), ZrVector(1000, 0));
        attach(d, 1, ZrAttachmentKind::FeaturePoint, f, nullptr, 1);
        f->place(ZrVector(0, 0), ZrVector(800, 300));
        f->refreshCharacteristicPoints();
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(800, 300));
        // A selector past the list leaves the point.
        d->points.at(1)->attachmentRecord->selector = 99;
        f->dependents.last().selector = 99;
        f->place(ZrVector(0, 0), ZrVector(100, 100));
        f->refreshCharacteristicPoints();
        f->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(800, 300));
    }

    void intersectionFollowsAndFrees()
    {
        ZrTestFigure *a = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = line(ZrVector(500, -500), ZrVector(500, 500));
        ZrTestFigure *d = line(ZrVector(0, 800), ZrVector(500, 0));
        attach(d, 1, ZrAttachmentKind::Intersection, a, b);
        b->place(ZrVector(600, -500), ZrVector(600, 500));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(b->dependents.size(), 1);
        // Parallel lines: the point is freed where it is and its entry goes.
        b->place(ZrVector(0, 300), ZrVector(1000, 300));
        b->solveAttachments(0);
        QCOMPARE(pointOf(d, 1), ZrVector(600, 0));
        QCOMPARE(d->points.at(1)->attachment().kind, 0);
        QVERIFY(b->dependents.isEmpty());
    }

    void freedEntriesGoWithoutSkipping()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        QVector<ZrTestFigure *> ds;
        for (int i = 0; i < 3; ++i) {
            ds.append(line(ZrVector(i, 900), ZrVector(0, 0)));
            attach(ds.last(), 1, ZrAttachmentKind::OnFigure, f);
        }
        ds.first()->points.at(1)->attachmentRecord->kind = 0;
        f->place(ZrVector(0, 50), ZrVector(1000, 50));
        f->solveAttachments(0);
        QCOMPARE(f->dependents.size(), 2);
        QCOMPARE(pointOf(ds.at(1), 1), ZrVector(0, 50));
        QCOMPARE(pointOf(ds.at(2), 1), ZrVector(0, 50));
    }

    void entriesFromFilesAreChecked()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *d = line(ZrVector(0, 900), ZrVector(5, 5));
        ZrAttachment &own = attach(d, 1, ZrAttachmentKind::OnFigure, f);
        f->dependents.last().dependentPoint = 5;
        ZrAttachment unknown = own;
        unknown.kind = 40;
        f->dependents.append(unknown);
        f->solveAttachments(0);
        QCOMPARE(d->points.count(), 2);
        QCOMPARE(pointOf(d, 1), ZrVector(5, 5));
        QCOMPARE(f->dependents.size(), 2);
    }

    void chainOfTwelve()
    {
        QVector<ZrTestFigure *> chain;
        for (int i = 0; i < 12; ++i) {
            chain.append(line(ZrVector(0, 100 * i), ZrVector(1000, 100 * i)));
            if (i > 0)
                attach(chain.at(i), 0, ZrAttachmentKind::OnFigure, chain.at(i - 1));
        }
        chain.first()->place(ZrVector(7, 0), ZrVector(1000, 0));
        chain.first()->solveAttachments(0);
        for (int i = 1; i < 12; ++i)
            QCOMPARE(pointOf(chain.at(i), 0).x, i <= 10 ? 7.0 : 0.0);
    }

    void attachRefusals()
    {
        ZrTestFigure *f = line(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *g = line(ZrVector(0, 100), ZrVector(1000, 100));
        // g already depends on f: attaching f to g would close a cycle.
        attach(g, 0, ZrAttachmentKind::OnFigure, f);
        GADAttractedPoint onG(ZrVector(0, 100));
        onG.attachment.kind = ZrAttachmentKind::OnFigure;
        onG.attachment.firstFigureId = g->id;
        f->attachControlPoint(1, onG, true, false);
        QVERIFY(!f->points.at(1)->hasAttachment());
        // The same direction constraint at both ends is refused.
        ZrTestFigure *h = line(ZrVector(0, 200), ZrVector(0, 500));
        attach(h, 0, ZrAttachmentKind::Perpendicular, f);
        GADAttractedPoint perpendicular(ZrVector(0, 500));
        perpendicular.attachment.kind = ZrAttachmentKind::Perpendicular;
        perpendicular.attachment.firstFigureId = f->id;
        h->attachControlPoint(1, perpendicular, true, false);
        QVERIFY(!h->points.at(1)->hasAttachment());
        // Otherwise it is stored with the point's identity.
        GADAttractedPoint onF(ZrVector(10, 0));
        onF.attachment.kind = ZrAttachmentKind::OnFigure;
        onF.attachment.firstFigureId = f->id;
        h->attachControlPoint(1, onF, true, false);
        QCOMPARE(h->points.at(1)->attachment().dependentFigureId, h->id);
        QCOMPARE(h->points.at(1)->attachment().dependentPoint, 1);
        ZrTestFigure *skipped = line(ZrVector(), ZrVector());
        skipped->attachControlPoint(1, onF, true, true);
        QVERIFY(!skipped->points.at(1)->hasAttachment());
    }
};

ZR_TEST_MAIN(TestZrAttachmentSolver)
#include "tst_zrattachmentsolver.moc"
