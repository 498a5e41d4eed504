#include "GADArc.h"
#include "GADCircle.h"
#include "GADCrossings.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "ZrTestApp.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {
using Shape = std::shared_ptr<GADBase>;

Shape line(ZrVector a, ZrVector b)
{
    return std::make_shared<GADLine>(a, b);
}

Shape circle(ZrVector centre, double radius)
{
    return std::make_shared<GADCircle>(centre, radius);
}

// A circular arc about centre through the screen angles given in degrees.
Shape arc(ZrVector centre, double radius, double start, double middle, double stop)
{
    auto shape = std::make_shared<GADArc>();
    shape->centre = centre;
    shape->semiAxisA = radius;
    shape->semiAxisB = radius;
    shape->axisDirection = ZrVector(1, 0);
    const auto at = [&](double degrees) {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        return centre + ZrVector(radius * std::cos(a), -radius * std::sin(a));
    };
    shape->startPoint = at(start);
    shape->middlePoint = at(middle);
    shape->stopPoint = at(stop);
    shape->updateAngles();
    return shape;
}
} // namespace

Q_DECLARE_METATYPE(Shape)

/// The crossings an intersection attachment chooses among, and their order.
class TestGADCrossings : public QObject
{
    Q_OBJECT

private slots:
    void orderOfTheCrossings_data()
    {
        QTest::addColumn<Shape>("first");
        QTest::addColumn<Shape>("second");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QVector<ZrVector>>("points");
        const ZrVector up(3, -4);
        const ZrVector down(3, 4);
        // Along the line from its first end, whichever shape it is.
        QTest::newRow("line, circle") << line({0, 0}, {10, 0}) << circle({5, 0}, 3) << true
                                      << QVector<ZrVector> {{2, 0}, {8, 0}};
        QTest::newRow("turned line, circle") << line({10, 0}, {0, 0}) << circle({5, 0}, 3) << true
                                             << QVector<ZrVector> {{8, 0}, {2, 0}};
        QTest::newRow("circle, line beyond its end") << circle({5, 0}, 3) << line({0, 0}, {4, 0})
                                                     << true << QVector<ZrVector> {{2, 0}, {8, 0}};
        QTest::newRow("line, line")
            << line({0, 0}, {10, 0}) << line({4, -5}, {4, 5}) << true << QVector<ZrVector> {{4, 0}};
        // Left of the line from the first centre to the second (y down).
        QTest::newRow("circle, circle")
            << circle({0, 0}, 5) << circle({6, 0}, 5) << true << QVector<ZrVector> {up, down};
        QTest::newRow("circles the other way")
            << circle({6, 0}, 5) << circle({0, 0}, 5) << true << QVector<ZrVector> {down, up};
        QTest::newRow("circle, circular arc") << circle({0, 0}, 5) << arc({6, 0}, 5, 90, 180, 270)
                                              << true << QVector<ZrVector> {up, down};
        QTest::newRow("circles apart")
            << circle({0, 0}, 5) << circle({20, 0}, 5) << true << QVector<ZrVector> {};
    }

    void orderOfTheCrossings()
    {
        QFETCH(Shape, first);
        QFETCH(Shape, second);
        QFETCH(bool, ordered);
        QFETCH(QVector<ZrVector>, points);
        const GADCrossings::Crossings crossings = GADCrossings::of(first.get(), second.get(), 2);
        QCOMPARE(crossings.ordered, ordered);
        QCOMPARE(int(crossings.points.size()), points.size());
        for (int i = 0; i < points.size(); ++i) {
            const ZrVector p = crossings.points[size_t(i)];
            QVERIFY2(std::hypot(p.x - points[i].x, p.y - points[i].y) < 1e-6,
                qPrintable(QStringLiteral("%1: (%2, %3)").arg(i).arg(p.x).arg(p.y)));
        }
    }

    /// An ellipse and a circle may meet four times: no order, and the
    /// nearest is the one chosen.
    void otherPairsHaveNoOrder()
    {
        GADEllipse ellipse;
        ellipse.semiAxisA = 8;
        ellipse.semiAxisB = 3;
        ellipse.axisDirection = ZrVector(1, 0);
        GADCircle round(ZrVector(0, 0), 5);
        const GADCrossings::Crossings crossings = GADCrossings::of(&ellipse, &round, 2);
        QVERIFY(!crossings.ordered);
        QCOMPARE(int(crossings.points.size()), 4);
        const int nearest = GADCrossings::nearest(crossings.points, ZrVector(10, 10));
        QVERIFY(crossings.points[size_t(nearest)].x > 0 && crossings.points[size_t(nearest)].y > 0);
        QCOMPARE(GADCrossings::nearest({}, ZrVector(0, 0)), -1);
    }
};

ZR_TEST_MAIN(TestGADCrossings)
#include "tst_gadcrossings.moc"
