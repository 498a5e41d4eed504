#include "GADArc.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADCrossings.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADMath.h"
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

// An ellipse with semi-axis a along axis and b across it.
Shape ellipse(ZrVector centre, double a, double b, ZrVector axis = ZrVector(1, 0))
{
    auto shape = std::make_shared<GADEllipse>();
    shape->centre = centre;
    shape->semiAxisA = a;
    shape->semiAxisB = b;
    shape->axisDirection = axis;
    shape->update();
    return shape;
}

// One cubic segment from a to b with controls c1 and c2.
Shape curve(ZrVector a, ZrVector c1, ZrVector c2, ZrVector b)
{
    auto shape = std::make_shared<GADBezierCurve>();
    shape->setSegment(a, b, c1, c2);
    shape->update();
    return shape;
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
        QTest::newRow("line, ellipse") << line({10, 0}, {-10, 0}) << ellipse({0, 0}, 8, 3) << true
                                       << QVector<ZrVector> {{8, 0}, {-8, 0}};
        // Circles and ellipses: by the sign of n1 x n2 (the outward normals),
        // negative first, then anticlockwise on screen from the ellipse's A
        // axis. The ellipse x^2/64 + y^2/9 = 1 meets x^2 + y^2 = 25 at
        // (+-sqrt(1024/55), +-sqrt(351/55)).
        const double x = 4.31487911976475;
        const double y = 2.5262260749620533;
        QTest::newRow("ellipse, circle four times")
            << ellipse({0, 0}, 8, 3) << circle({0, 0}, 5) << true
            << QVector<ZrVector> {{-x, -y}, {x, y}, {x, -y}, {-x, y}};
        QTest::newRow("circle, ellipse four times")
            << circle({0, 0}, 5) << ellipse({0, 0}, 8, 3) << true
            << QVector<ZrVector> {{x, -y}, {-x, y}, {-x, -y}, {x, y}};
        // The same ellipse turned a quarter: (+-s, +-s), s = sqrt(576/73).
        const double s = 2.8089875327071336;
        QTest::newRow("crossed ellipses")
            << ellipse({0, 0}, 8, 3) << ellipse({0, 0}, 8, 3, {0, 1}) << true
            << QVector<ZrVector> {{-s, -s}, {s, s}, {s, -s}, {-s, s}};
        // Twice near the end of the A axis: the upper one on screen first.
        const double ex = 6.785548862124004;
        const double ey = 1.5890589774176727;
        QTest::newRow("ellipse, circle twice") << ellipse({0, 0}, 8, 3) << circle({8, 0}, 2) << true
                                               << QVector<ZrVector> {{ex, -ey}, {ex, ey}};
        QTest::newRow("ellipse turned half a turn, circle twice") << ellipse({0, 0}, 8, 3,
            {-1, 0}) << circle({8, 0}, 2) << true << QVector<ZrVector> {{ex, -ey}, {ex, ey}};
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

    /// A line orders the crossings of any shape along itself, from its
    /// first end, whichever of the two it is.
    void aLineOrdersEveryShapeAlongIt_data()
    {
        QTest::addColumn<Shape>("other");
        QTest::addColumn<int>("count");
        QTest::newRow("ellipse turned") << ellipse({1, 8}, 9, 4, {3, 1}) << 2;
        // Crosses y = 10 near t = 0.19, 0.377 and 0.935.
        QTest::newRow("curve") << curve({0, 30}, {10, -30}, {20, 60}, {30, 0}) << 3;
    }

    void aLineOrdersEveryShapeAlongIt()
    {
        QFETCH(Shape, other);
        QFETCH(int, count);
        for (const bool lineFirst : {true, false}) {
            for (const bool rightwards : {true, false}) {
                const Shape along
                    = rightwards ? line({-20, 10}, {40, 10}) : line({40, 10}, {-20, 10});
                const GADCrossings::Crossings crossings = lineFirst
                    ? GADCrossings::of(along.get(), other.get(), 2)
                    : GADCrossings::of(other.get(), along.get(), 2);
                const QByteArray where = QByteArray(lineFirst ? "line first" : "line second")
                    + (rightwards ? ", rightwards" : ", leftwards");
                QVERIFY2(crossings.ordered, where.constData());
                QVERIFY2(int(crossings.points.size()) == count, where.constData());
                for (size_t i = 0; i < crossings.points.size(); ++i) {
                    QVERIFY(std::fabs(crossings.points[i].y - 10) < 1e-3);
                    if (i > 0) {
                        const double step = crossings.points[i].x - crossings.points[i - 1].x;
                        QVERIFY2(rightwards ? step > 0 : step < 0, qPrintable(QString::number(i)));
                    }
                }
            }
        }
    }

    /// Curves and polygons with anything but a line, and circles about one
    /// centre, have no order: the nearest crossing is the one chosen.
    void otherPairsHaveNoOrder_data()
    {
        QTest::addColumn<Shape>("first");
        QTest::addColumn<Shape>("second");
        QTest::newRow("circle, curve")
            << circle({15, 10}, 8) << curve({0, 30}, {10, -30}, {20, 60}, {30, 0});
        QTest::newRow("ellipse, curve")
            << ellipse({150, 100}, 120, 50) << curve({0, 0}, {100, 300}, {200, 300}, {300, 0});
    }

    void otherPairsHaveNoOrder()
    {
        QFETCH(Shape, first);
        QFETCH(Shape, second);
        const GADCrossings::Crossings crossings = GADCrossings::of(first.get(), second.get(), 2);
        QVERIFY(!crossings.ordered);
        QVERIFY(crossings.points.size() >= 2);
        const ZrVector far(100, 100);
        const int nearest = GADCrossings::nearest(crossings.points, far);
        for (ZrVector p : crossings.points)
            QVERIFY(
                GADMath::norm(p - far) >= GADMath::norm(crossings.points[size_t(nearest)] - far));
        QCOMPARE(GADCrossings::nearest({}, ZrVector(0, 0)), -1);
        const Shape round = circle({0, 0}, 5);
        QVERIFY(!GADCrossings::of(round.get(), circle({0, 0}, 5).get(), 2).ordered);
    }
};

ZR_TEST_MAIN(TestGADCrossings)
#include "tst_gadcrossings.moc"
