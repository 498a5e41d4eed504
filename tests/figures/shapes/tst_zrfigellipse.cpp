/*
 * Builds ellipse figures from simulated clicks and checks the solved shape, texts, painting and
 * stored bytes against values worked out by hand. Code 41 takes an axis and a third point, 42 two
 * foci and a third point, 43 two opposite corners of a box. Most tests go through made(), which
 * creates a figure in a GADFactory and feeds it clicks, then read ellipseShape, the solution that
 * follows from the figure's points. Global state such as settings, keyboard modifiers and the
 * dialog opener is shared by all tests, so init() and cleanup() put it back around each one.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigCircleBase.h"
#include "ZrFigEllipse.h"
#include "ZrFigGroup.h"
#include "ZrFigureVector.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestGroup.h"

#include <QPainter>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cmath>

// Click lists are passed through test data columns, and addColumn and QFETCH carry their values in
// QVariant, which needs the type declared to Qt.
Q_DECLARE_METATYPE(QVector<ZrVector>)

namespace {
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// Clicks as the page gives them: place, then ask for the next step.
bool click(ZrFigure *figure, const QVector<ZrVector> &clicks)
{
    bool complete = false;
    for (const ZrVector &p : clicks) {
        GADAttractedPoint candidate = at(p);
        figure->placeControlPoint(&candidate);
        complete = figure->nextCreationStep();
    }
    return complete;
}

// The cast is unchecked, so code must be one that creates an ellipse figure. The answer of click()
// is dropped on purpose: callers may stop early and get a figure still under construction, as
// previewsTheThirdPoint() does.
ZrFigEllipseBase *made(GADFactory &registry, int code, const QVector<ZrVector> &clicks)
{
    auto *figure = static_cast<ZrFigEllipseBase *>(registry.create(code, 0));
    click(figure, clicks);
    return figure;
}

// The tolerance applies to x and y separately and is inclusive, so two points may lie up to
// sqrt(2) times the tolerance apart and still pass.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The point at eccentric angle theta of the ellipse about c with semi-axis a
// along the unit vector u and b across it.
ZrVector onEllipse(ZrVector c, double a, double b, ZrVector u, double theta)
{
    // The vector v is u turned by a quarter, so u must have length 1 or both semi-axes are scaled.
    // For c (150, 200), a 250, b 100, u (0.6, 0.8) and 60 degrees the point is about (155.7,
    // 352.0).
    const ZrVector v(-u.y, u.x);
    return ZrVector(c.x + a * std::cos(theta) * u.x + b * std::sin(theta) * v.x,
        c.y + a * std::cos(theta) * u.y + b * std::sin(theta) * v.y);
}

// How far p lies from the ellipse, measured to the point of the ellipse
// with p's coordinate along the major axis; also for a flat ellipse.
double offEllipse(const GADEllipse &shape, ZrVector p)
{
    // The offset from the centre is split into a part along the major axis, which gives the angle
    // by acos, and a part across it, of which only the sign is used to choose the half. Because b
    // is never divided by, a flat ellipse works too, but semiAxisA must not be zero.
    const ZrVector w = p - shape.centre;
    const ZrVector u = GADMath::unit(shape.axisA());
    const double along = GADMath::dot(w, u) / shape.semiAxisA;
    const double across = GADMath::dot(w, ZrVector(u.y, -u.x));
    // Rounding can push the ratio a little past 1 for a point at an axis end, and acos would then
    // give NaN, hence the clamp. A point further out is measured to the nearer axis end.
    const double theta = std::copysign(std::acos(std::clamp(along, -1.0, 1.0)), across);
    return GADMath::norm(shape.pointAtAngle(theta) - p);
}

QVector<ZrPaintRecord> drawn(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block ends the painter before the records are read, so that painting on the
        // device is finished by then.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}
} // namespace

/// The three ellipse figures: creation and the solution from the third
/// point, drags, texts, painting, bounds, arc samples, records and streams.
class TestZrFigEllipse : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, because the figures are later created by their codes
    // alone.
    void initTestCase() { registerShapeFigures(); }
    // Runs before every test and every data row. Settings written by one test, such as the Ellipse
    // defaults, would otherwise persist into the next; they are cleared before the unit is loaded
    // again.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrLength::reloadMeasurementUnit();
    }
    // The opener installed by opensTheCentreMarkDialog() is a local object. Removing it here also
    // covers a test that returned early at a failed check, so no pointer to a dead object stays
    // installed for the next test.
    void cleanup() { ZrCircleDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void createsFromClicks_data()
    {
        // The direction is the unit vector of the first axis, or a null vector where the points
        // give none. The last column is true only where the ellipse is to be checked for passing
        // through the third point.
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector<ZrVector>>("clicks");
        QTest::addColumn<ZrVector>("centre");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<ZrVector>("direction");
        QTest::addColumn<bool>("throughP2");
        // At 60 degrees cosine and sine differ, 0.5 and 0.866, so the point built from them lies
        // on neither axis and swapped axes would show.
        const double third = zrPi / 3;
        QTest::newRow("box") << 43 << QVector<ZrVector> {{0, 0}, {4000, 2000}}
                             << ZrVector(2000, 1000) << 2000.0 << 1000.0 << ZrVector(1, 0) << false;
        // The direction runs from the first click towards the second, so it turns to (-1, 0),
        // while the centre and the semi-axes stay the same.
        QTest::newRow("box drawn backwards")
            << 43 << QVector<ZrVector> {{4000, 2000}, {0, 0}} << ZrVector(2000, 1000) << 2000.0
            << 1000.0 << ZrVector(-1, 0) << false;
        // With no width there is no first axis to take a direction from. The semi-axis b still
        // gets half the height, 250.
        QTest::newRow("box of zero width")
            << 43 << QVector<ZrVector> {{100, 0}, {100, 500}} << ZrVector(100, 250) << 0.0 << 250.0
            << ZrVector() << false;
        // With k the third point's offset along the axis divided by a, and s = sqrt(1 - k * k), b
        // is the distance across divided by s. Here k is 0 and b is 100. In the vertical row k is
        // 100 / 200 = 0.5, s is 0.866 and b becomes 115.47.
        QTest::newRow("axis, horizontal")
            << 41 << QVector<ZrVector> {{0, 0}, {400, 0}, {200, 100}} << ZrVector(200, 0) << 200.0
            << 100.0 << ZrVector(1, 0) << true;
        // The point's distance across a vertical axis is b * s, not b.
        QTest::newRow("axis, vertical")
            << 41 << QVector<ZrVector> {{0, 0}, {0, 400}, {100, 300}} << ZrVector(0, 200) << 200.0
            << 100.0 / std::sqrt(0.75) << ZrVector(0, 1) << true;
        QTest::newRow("axis, oblique")
            << 41
            << QVector<ZrVector> {{0, 0}, {300, 400},
                   onEllipse(ZrVector(150, 200), 250, 100, ZrVector(0.6, 0.8), third)}
            << ZrVector(150, 200) << 250.0 << 100.0 << ZrVector(0.6, 0.8) << true;
        // The point lies 300 from the centre along an axis of 200, so k would be 1.5 and s
        // undefined. It is held at 0.99, which gives b = 50 / 0.141, about 354. Such an ellipse
        // cannot reach the point, hence false in the last column.
        QTest::newRow("axis, point beyond an end: k = 0.99")
            << 41 << QVector<ZrVector> {{0, 0}, {400, 0}, {500, 50}} << ZrVector(200, 0) << 200.0
            << 50.0 / std::sqrt(1 - 0.99 * 0.99) << ZrVector(1, 0) << false;
        QTest::newRow("axis, one point") << 41 << QVector<ZrVector> {{70, 80}, {70, 80}, {70, 80}}
                                         << ZrVector(70, 80) << 0.0 << 0.0 << ZrVector() << false;
        // Each focus is 500 from the point, so a is (500 + 500) / 2 = 500. The foci are 300 from
        // the centre, and b is sqrt(500 * 500 - 300 * 300) = 400. The vertical and oblique rows
        // keep these lengths, so their foci must be 600 apart.
        QTest::newRow("foci, horizontal")
            << 42 << QVector<ZrVector> {{0, 0}, {600, 0}, {300, 400}} << ZrVector(300, 0) << 500.0
            << 400.0 << ZrVector(1, 0) << true;
        QTest::newRow("foci, vertical")
            << 42
            << QVector<ZrVector> {{0, 0}, {0, 600},
                   onEllipse(ZrVector(0, 300), 500, 400, ZrVector(0, 1), third)}
            << ZrVector(0, 300) << 500.0 << 400.0 << ZrVector(0, 1) << true;
        QTest::newRow("foci, oblique")
            << 42
            << QVector<ZrVector> {{0, 0}, {480, 360},
                   onEllipse(ZrVector(240, 180), 500, 400, ZrVector(0.8, 0.6), third)}
            << ZrVector(240, 180) << 500.0 << 400.0 << ZrVector(0.8, 0.6) << true;
        // The distances to the foci are 800 and 200, so a is again 500 and the point is the very
        // end of the major axis, 300 + 500.
        QTest::newRow("foci, point on the focal line beyond a focus")
            << 42 << QVector<ZrVector> {{0, 0}, {600, 0}, {800, 0}} << ZrVector(300, 0) << 500.0
            << 400.0 << ZrVector(1, 0) << true;
        QTest::newRow("foci, vertical, point on the focal line")
            << 42 << QVector<ZrVector> {{0, 0}, {0, 600}, {0, 800}} << ZrVector(0, 300) << 500.0
            << 400.0 << ZrVector(0, 1) << true;
        // With no distance between the foci, both semi-axes equal the distance to the third point,
        // 300, and no direction is left.
        QTest::newRow("foci together: a circle")
            << 42 << QVector<ZrVector> {{100, 100}, {100, 100}, {100, 400}} << ZrVector(100, 100)
            << 300.0 << 300.0 << ZrVector() << false;
    }

    void createsFromClicks()
    {
        QFETCH(int, code);
        QFETCH(QVector<ZrVector>, clicks);
        QFETCH(ZrVector, centre);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(ZrVector, direction);
        QFETCH(bool, throughP2);
        GADFactory registry;
        // The figure is created without made(), so that the answer after each single click can be
        // checked: it must be true at the last click and false before it.
        auto *figure = static_cast<ZrFigEllipseBase *>(registry.create(code, 0));
        for (int i = 0; i < clicks.size(); ++i)
            QCOMPARE(click(figure, {clicks[i]}), i == clicks.size() - 1);
        const GADEllipse &shape = figure->ellipseShape;
        QVERIFY(near(shape.centre, centre));
        QVERIFY2(
            std::fabs(shape.semiAxisA - a) < 1e-3, qPrintable(QString::number(shape.semiAxisA)));
        QVERIFY2(
            std::fabs(shape.semiAxisB - b) < 1e-3, qPrintable(QString::number(shape.semiAxisB)));
        // The direction has length 1, so it needs a much finer tolerance than the page
        // coordinates.
        QVERIFY(near(shape.axisDirection, direction, 1e-9));
        if (throughP2)
            QVERIFY(shape.distance(figure->points.at(2)->position) < 0.01);
        // The rows with zero axes are the reason for this loop: a ratio such as the eccentricity
        // would be 0 / 0 there and show up as "nan" in the text.
        for (int i = 0; i < 8; ++i) {
            const QString text = figure->variableValue(ZrFigEllipseBase::variableName(i));
            QVERIFY2(!text.contains("nan") && !text.contains("inf"), qPrintable(text));
        }
    }

    // b = sqrt(a^2 - f^2) wherever the point lies: on the focal line inside
    // and beyond the foci, and off it.
    void fociEllipsePassesThroughItsPoint_data()
    {
        QTest::addColumn<ZrVector>("p2");
        const ZrVector p0(1000, 1000);
        const ZrVector axis(100, 164); // p1 - p0
        // The factor 0 is the first focus and 1 the second. Between them the two distances add up
        // to the focal distance itself, so a equals f and b is 0; outside them b grows again.
        for (const double t : {-3.0, -1.0, -0.25, 0.0, 0.3, 0.5, 1.0, 1.25, 2.0, 7.0})
            QTest::addRow("on the focal line at %g", t) << p0 + GADMath::scaled(axis, t);
        // An offset of 1e-9 leaves the ellipse all but flat, where a * a and f * f nearly cancel,
        // while 40 gives an ordinary ellipse beside the same spots.
        for (const double t : {-2.0, 0.0, 0.5, 1.0, 1.5})
            for (const double off : {1e-9, 1e-3, 40.0})
                QTest::addRow("at %g, %g off the line", t, off) << p0 + GADMath::scaled(axis, t)
                        + GADMath::withLength(ZrVector(-axis.y, axis.x), off);
    }

    void fociEllipsePassesThroughItsPoint()
    {
        QFETCH(ZrVector, p2);
        const ZrVector p0(1000, 1000);
        const ZrVector p1(1100, 1164);
        GADFactory registry;
        ZrFigEllipseBase *figure = made(registry, ToolEllipseFoci, {p0, p1, {0, 0}});
        // Stored directly: a click onto a focus would be taken as no point.
        figure->points.editPoint(2)->position = p2;
        // Writing the position directly bypasses placeControlPoint(), so the figure has to be
        // marked as changed and solved again by hand.
        figure->needsUpdate = true;
        figure->recompute();
        const GADEllipse &shape = figure->ellipseShape;
        // The expected values come from the definition of an ellipse, not from the figure: the
        // distances from a point to the foci add up to 2a, and f is half the distance between the
        // foci.
        const double a = (GADMath::norm(p2 - p0) + GADMath::norm(p2 - p1)) / 2;
        const double f = GADMath::norm(p1 - p0) / 2;
        QVERIFY(std::fabs(shape.semiAxisA - a) < 1e-9);
        QVERIFY2(std::fabs(shape.semiAxisB - std::sqrt(a * a - f * f)) < 1e-6,
            qPrintable(QString::number(shape.semiAxisB, 'g', 12)));
        // This check holds for flat ellipses as well. The shape's own distance() is asked only
        // where b is above 1.
        QVERIFY2(offEllipse(shape, p2) < 0.01, qPrintable(QString::number(offEllipse(shape, p2))));
        if (shape.semiAxisB > 1.0)
            QVERIFY(shape.distance(p2) < 0.01);
    }

    void fociEllipseBeyondAFocus()
    {
        GADFactory registry;
        ZrFigEllipseBase *figure
            = made(registry, ToolEllipseFoci, {{1000, 1000}, {1100, 1164}, {1200, 1328}});
        const GADEllipse &shape = figure->ellipseShape;
        // The third point is twice as far out as the second focus. With L = 192.083 between the
        // foci the distances are 2L and L, so a is 1.5L = 288.125, f is 0.5L and b is sqrt(2) * L
        // = 271.647.
        QVERIFY(std::fabs(shape.semiAxisA - 288.124973) < 1e-6);
        QVERIFY(std::fabs(shape.semiAxisB - 271.646830) < 1e-6);
        QVERIFY(shape.distance(ZrVector(1200, 1328)) < 0.01);
    }

    void previewsTheThirdPoint()
    {
        GADFactory registry;
        for (const int code : {41, 42}) {
            // Two clicks leave the figure waiting for its third point, which already has a preview
            // position off the middle of the two placed points.
            ZrFigEllipseBase *figure = made(registry, code, {{0, 0}, {1000, 0}});
            QCOMPARE(figure->points.at(2)->position, ZrVector(500, 200));
            GADAttractedPoint moved = at(ZrVector(700, 300));
            figure->placeControlPoint(&moved);
            QCOMPARE(figure->points.at(2)->position, ZrVector(700, 300));
            // A candidate on an already placed point counts as no point. The preview therefore
            // returns to (500, 200) instead of staying at the last pointer position, and the next
            // step completes the figure with it.
            GADAttractedPoint onP1 = at(ZrVector(1000, 0));
            figure->placeControlPoint(&onP1);
            QCOMPARE(figure->points.at(2)->position, ZrVector(500, 200));
            QVERIFY(figure->nextCreationStep());
        }
    }

    void dragsKeepTheirRules()
    {
        // Drags are made without modifier keys so that the plain rules apply, whatever the
        // keyboard state was before.
        setKeyboardModifiers(Qt::NoModifier);
        GADFactory registry;
        ZrFigEllipseBase *box = made(registry, 43, {{0, 0}, {4000, 2000}});
        GADAttractedPoint corner = at(ZrVector(5000, 3000));
        box->dragControlPoint(2, corner, corner.position, true, false);
        // Corner 0 lies opposite the dragged one and stays. Corners 1 and 3 each take one
        // coordinate from the dragged corner, which keeps the box upright.
        QVERIFY(near(box->points.at(0)->position, ZrVector(0, 0)));
        QVERIFY(near(box->points.at(1)->position, ZrVector(5000, 0)));
        QVERIFY(near(box->points.at(3)->position, ZrVector(0, 3000)));
        QVERIFY(near(box->ellipseShape.centre, ZrVector(2500, 1500)));
        QVERIFY(std::fabs(box->ellipseShape.semiAxisB - 1500) < 1e-6);

        ZrFigEllipseBase *axis = made(registry, 41, {{0, 0}, {400, 0}, {200, 100}});
        GADAttractedPoint point = at(ZrVector(200, 150));
        axis->dragControlPoint(2, point, point.position, true, false);
        QVERIFY(std::fabs(axis->ellipseShape.semiAxisB - 150) < 1e-9);
        // Moving an axis end solves b again from the unmoved point.
        GADAttractedPoint end = at(ZrVector(0, -400));
        // The axis now runs from (0, -400) to (400, 0), with its centre at (200, -200) and a =
        // 282.8. The unmoved point lies 247.5 along and 247.5 across, so k is 0.875, below the
        // limit of 0.99, and the ellipse can still pass through it.
        axis->dragControlPoint(0, end, end.position, true, false);
        QCOMPARE(axis->points.at(2)->position, ZrVector(200, 150));
        QVERIFY(axis->ellipseShape.distance(ZrVector(200, 150)) < 0.01);
        resetKeyboardModifiers();
    }

    void pagePoints()
    {
        GADFactory registry;
        // The box answers with the corner that was not clicked. The other two kinds have no such
        // point and answer with zrMissingValue, which callers must test for before using the
        // coordinates.
        QVERIFY(near(made(registry, 43, {{0, 0}, {50, 60}})->pagePoint(0), ZrVector(0, 60)));
        QCOMPARE(made(registry, 41, {{0, 0}, {1, 0}, {0, 1}})->pagePoint(0).x, zrMissingValue);
        QCOMPARE(made(registry, 42, {{0, 0}, {1, 0}, {0, 1}})->pagePoint(1).x, zrMissingValue);
    }

    void answersTexts_data()
    {
        // All rows use a box of 4000 by 2000, which the texts show as 4 by 2 cm. The axes are
        // given as semi-axes, 2 and 1, so the foci lie sqrt(4 - 1) = 1.73 from the centre, at 3.73
        // and 0.27. Names match in any case, and an unknown one gives an empty text.
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("centre") << false << "$centre"
                                << "(2,1)";
        QTest::newRow("major axis") << false << "$MajorAxis"
                                    << "2";
        QTest::newRow("minor axis") << false << "$minoraxis"
                                    << "1";
        QTest::newRow("focus 1") << false << "$focus1"
                                 << "(3.73,1)";
        QTest::newRow("focus 2") << false << "$focus2"
                                 << "(0.27,1)";
        // Focus 1 lies on the side the first axis points to. Drawing the box backwards reverses
        // that axis, so the two foci change places.
        QTest::newRow("backwards, focus 1") << true << "$focus1"
                                            << "(0.27,1)";
        QTest::newRow("backwards, focus 2") << true << "$focus2"
                                            << "(3.73,1)";
        QTest::newRow("eccentricity") << false << "$eccentricity"
                                      << "0.866025";
        QTest::newRow("area") << false << "$area"
                              << "6.283";
        QTest::newRow("circumference") << true << "$circumference"
                                       << "9.688";
        QTest::newRow("unit") << false << "$u"
                              << "cm";
        QTest::newRow("unknown") << false << "$radius"
                                 << "";
    }

    void answersTexts()
    {
        QFETCH(bool, backwards);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The C locale fixes the decimal point; otherwise the expected texts would depend on the
        // machine.
        ZrLocaleScope scope {QLocale::c()};
        GADFactory registry;
        const QVector<ZrVector> corners = {{0, 0}, {4000, 2000}};
        ZrFigEllipseBase *figure
            = made(registry, 43, backwards ? QVector<ZrVector> {corners[1], corners[0]} : corners);
        QCOMPARE(figure->variableValue(name), text);
    }

    void textsOfTallAndFlatEllipses()
    {
        ZrLocaleScope scope {QLocale::c()};
        GADFactory registry;
        // b > a: the foci lie across the first axis.
        ZrFigEllipseBase *tall = made(registry, 43, {{0, 0}, {2000, 4000}});
        // The major axis is the longer one, here b = 2, whichever axis comes first in the shape.
        // The focus moves along y accordingly, from 2 to 2 + 1.73.
        QCOMPARE(tall->variableValue("$majoraxis"), QString("2"));
        QCOMPARE(tall->variableValue("$focus1"), QString("(1,3.73)"));
        // Coinciding points: no axes, eccentricity 0.
        ZrFigEllipseBase *dot = made(registry, 41, {{10, 10}, {10, 10}, {10, 10}});
        QCOMPARE(dot->variableValue("$eccentricity"), QString("0"));
        QCOMPARE(dot->variableValue("$circumference"), QString("0"));
        QCOMPARE(tall->substituteTemplate(), QString("Ellipse"));
        QCOMPARE(ZrFigEllipseBase::variableName(7), QString("$eccentricity"));
        // Names run from 0 to 7, and an index past the end gives an empty string. The count must
        // agree with the comma-separated list in labelVariables, so a new variable has to be added
        // to both.
        QCOMPARE(ZrFigEllipseBase::variableName(8), QString());
        QCOMPARE(tall->labelVariables.split(',').size(), 8);
    }

    void paintsOutlineAndCentreMark_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("markWidth");
        // Style 5 is a square of four fifths of the size.
        QTest::newRow("100 gives 5") << 100 << 4.0;
        QTest::newRow("39 gives 1") << 39 << 0.8;
    }

    void paintsOutlineAndCentreMark()
    {
        QFETCH(int, size);
        QFETCH(double, markWidth);
        GADFactory registry;
        ZrFigEllipseBase *figure = made(registry, 43, {{0, 0}, {4000, 2000}});
        figure->circleData()->centreStyle = 5;
        figure->circleData()->centreSize = size;
        QVector<ZrPaintRecord> records = drawn(*figure);
        // The order of the records matters: the filled area comes first, then the outline, then
        // the centre mark, so that the later ones are not covered by the fill.
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[0].kind, ZrPaintRecord::Polygon);
        QCOMPARE(records[0].brush.color(), QColor(Qt::red));
        QCOMPARE(records[1].kind, ZrPaintRecord::Polyline);
        const QRectF outline = records[1].points.boundingRect();
        // The outline is a polyline, so its extreme points may miss the true ends of the axes
        // slightly, hence the tolerance of 2.
        QVERIFY(std::fabs(outline.left()) < 2 && std::fabs(outline.right() - 4000) < 2);
        QVERIFY(std::fabs(outline.top()) < 2 && std::fabs(outline.bottom() - 2000) < 2);
        QCOMPARE(records[2].kind, ZrPaintRecord::Rect);
        QCOMPARE(records[2].rect.center(), QPointF(2000, 1000));
        QVERIFY(std::fabs(records[2].rect.width() - markWidth) < 1e-6);
        // The mark keeps its size at any scale and in a thumbnail.
        figure->setScale(0.5);
        records = drawn(*figure);
        // A scale of 0.5 doubles the painted coordinates, 4000 to 8000, and the tolerance is
        // doubled with them. The mark moves with the centre but is not enlarged.
        QVERIFY(std::fabs(records[1].points.boundingRect().right() - 8000) < 4);
        QCOMPARE(records[2].rect.center(), QPointF(4000, 2000));
        QVERIFY(std::fabs(records[2].rect.width() - markWidth) < 1e-6);
        figure->updateTransform(true);
        records = drawn(*figure);
        QVERIFY(std::fabs(records[2].rect.width() - markWidth) < 1e-6);
        // No separate fill pass.
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->drawFill(&painter, figure->drawingPen(), QBrush(Qt::blue));
        }
        // draw() already paints the filled area itself, so drawFill() must record nothing, or the
        // area would be painted twice.
        QCOMPARE(device.records().size(), 0);
    }

    void boundsItsAxes()
    {
        GADFactory registry;
        ZrFigEllipseBase *figure = made(registry, 41, {{0, 0}, {400, 400}, {200, 200}});
        QCOMPARE(figure->partRect(2), QRect());
        // A circle of radius 200 * sqrt(2) about (200, 200), turned 45 degrees:
        // the corners of its square lie 400 from the centre along the axes.
        ZrFigEllipseBase *turned = made(registry, 41, {{0, 0}, {400, 400}, {400, 0}});
        const QRect page = turned->partRect(1);
        // The rectangle encloses the corners of the turned square around the axes, from 200 - 400
        // to 200 + 400, not the circle alone, which would reach only from about -83 to 483. The
        // slack of 1 allows for rounding and for QRect::right() being one less than left plus
        // width.
        QVERIFY(std::abs(page.left() + 200) <= 1 && std::abs(page.top() + 200) <= 1);
        QVERIFY(std::abs(page.right() - 600) <= 1 && std::abs(page.bottom() - 600) <= 1);
        turned->setScale(0.5);
        // Part 0 follows the scale, 600 / 0.5 = 1200, while part 1 above was compared in page
        // coordinates.
        QVERIFY(std::abs(turned->partRect(0).right() - 1200) <= 2);
        // The tested point is in page coordinates although the scale is now 0.5. The centre is
        // refused, so a hit means the outline and not the area inside.
        QVERIFY(turned->distanceTest(ZrVector(400, 0), 5));
        QVERIFY(!turned->distanceTest(ZrVector(200, 200), 5));
        // release() hands over ownership, so the shape has to be deleted by hand at the end of the
        // test.
        auto *shape = dynamic_cast<GADEllipse *>(turned->newGadShape().release());
        QVERIFY(shape);
        QCOMPARE(shape->semiAxisA, turned->ellipseShape.semiAxisA);
        QCOMPARE(shape->centre, turned->ellipseShape.centre);
        delete shape;
    }

    void samplesArcsAcrossTheWrap_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("forward");
        // Parameters are fractions of a turn and wrap at 1. Going forward from 0.9 to 0.1 covers
        // 0.2 of a turn through 0, not 0.8 the other way round.
        QTest::newRow("forward through 0") << 0.9 << 0.1 << true;
        QTest::newRow("backward through 0") << 0.1 << 0.9 << false;
        QTest::newRow("forward, no wrap") << 0.2 << 0.4 << true;
    }

    void samplesArcsAcrossTheWrap()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(bool, forward);
        GADFactory registry;
        ZrFigEllipseBase *figure = made(registry, 43, {{0, 0}, {4000, 2000}});
        auto pointAt = [&](double t) {
            ZrAttachmentTarget target;
            target.parameter = t;
            return figure->ellipseShape.pointAt(target);
        };
        QPoint samples[200];
        int count = 0;
        figure->samplePoint(samples, start, end, forward, 0, &count, 200);
        // 0.2 of a turn in steps of 0.005, then the end point.
        QVERIFY2(count >= 40 && count <= 43, qPrintable(QString::number(count)));
        QCOMPARE(samples[0], pointAt(start).toQPoint());
        QCOMPARE(samples[count - 1], pointAt(end).toQPoint());
        // Only the first two rows cross 0. Starting at 0.9 or 0.1, steps of 0.005 land on 0 after
        // 20 steps, so the rounded point at 0 must be among the samples.
        if (start > end || !forward) {
            bool passesZero = false;
            for (int i = 0; i < count; ++i)
                passesZero = passesZero || samples[i] == pointAt(0).toQPoint();
            QVERIFY(passesZero);
        }
        // The capacity bounds the count.
        count = 0;
        // The full arc needs at least 40 samples, so a capacity of 4 is certain to cut it short.
        // The count must stop exactly there, as anything beyond would be written past the caller's
        // array.
        figure->samplePoint(samples, start, end, forward, 0, &count, 4);
        QCOMPARE(count, 4);
    }

    void opensTheCentreMarkDialog()
    {
        class Opener : public ZrCircleDialogOpener
        {
        public:
            void editCentreMark(ZrFigure *, ZrEditDataCircle *record, const QString &group) override
            {
                groups.append(group);
                // The stub changes the record it is given, so the check at the end can tell
                // whether the figure passed its own data or a copy.
                record->centreStyle = 9;
            }
            QStringList groups;
        } opener;
        GADFactory registry;
        ZrFigEllipseBase *figure = made(registry, 42, {{0, 0}, {10, 0}, {5, 5}});
        const int beeps = ZrFakeInteraction::active().beeps;
        // With no opener installed the figure only beeps. The counter is read beforehand because
        // it may already hold beeps from earlier.
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
        ZrCircleDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(opener.groups, QStringList({"Ellipse"}));
        QCOMPARE(figure->circleData()->centreStyle, 9);
    }

    void readsDefaultsAndKeepsTheMarkInCopies()
    {
        QSettings().setValue("Ellipse/Centre", 4);
        QSettings().setValue("Ellipse/Size", 60);
        // The Circle entry is a decoy: these figures share the circle's data record but must read
        // their defaults from the Ellipse group. The settings have to be written before the
        // figures are created.
        QSettings().setValue("Circle/Centre", 7);
        GADFactory registry;
        for (const int code : {41, 42, 43}) {
            ZrFigEllipseBase *figure = made(registry, code, {{0, 0}, {100, 0}, {50, 20}});
            QCOMPARE(figure->typeCode, code);
            QCOMPARE(figure->familyName, QString("Ellipse"));
            QCOMPARE(figure->circleData()->centreStyle, 4);
            QCOMPARE(figure->circleData()->centreSize, 60);
            QVERIFY(figure->isCircle());
            const ZrVector p1 = figure->points.at(1)->position;
            // The undo record has to be made before the changes, since it keeps the state to
            // return to. It must restore both the mark data and the points.
            std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
            figure->circleData()->centreStyle = 8;
            figure->points.editPoint(1)->position = ZrVector(900, 0);
            edit->undo();
            QCOMPARE(figure->circleData()->centreStyle, 4);
            QCOMPARE(figure->points.at(1)->position, p1);
            std::unique_ptr<ZrEditData> record = figure->newEditData();
            QCOMPARE(static_cast<ZrEditDataCircle *>(record.get())->centreSize, 60);
        }
    }

    void stretchedCirclesBecomeEllipses()
    {
        GADFactory &registry = gFigureRegistry;
        auto *circle = static_cast<ZrFigCircleBase *>(registry.create(8, 0));
        click(circle, {{2000, 2000}, {3000, 2000}});
        circle->circleData()->centreStyle = 6;
        ZrFigure *other = registry.create(1, 0);
        other->points.editPoint(1)->position = ZrVector(4000, 4000);
        // The group box is 4000 by 4000. Dragging its corner to (8000, 4000) doubles the widths
        // and keeps the heights, so a circle of radius 1000 turns into semi-axes of 2000 and 1000.
        ZrFigGroup *group = makeTestGroup({circle, other}, QRectF(0, 0, 4000, 4000));
        setKeyboardModifiers(Qt::NoModifier);
        GADAttractedPoint corner = at(ZrVector(8000, 4000));
        group->dragControlPoint(2, corner, corner.position, true, false);
        resetKeyboardModifiers();
        // The child is fetched from the group again because another object has taken the circle's
        // place. The old circle pointer must not be used after the drag.
        auto *ellipse = dynamic_cast<ZrFigEllipse4C *>(group->children.at(0));
        QVERIFY(ellipse);
        QCOMPARE(ellipse->circleData()->centreStyle, 6);
        // The shape is read only after the group has been solved again, so that it matches the
        // stretched points.
        group->recompute();
        QVERIFY(near(ellipse->ellipseShape.centre, ZrVector(4000, 2000), 1));
        // Twice as wide as high, whichever corner pair the box starts with.
        const GADEllipse &shape = ellipse->ellipseShape;
        QVERIFY(std::fabs(std::max(shape.semiAxisA, shape.semiAxisB) - 2000) < 1);
        QVERIFY(std::fabs(std::min(shape.semiAxisA, shape.semiAxisB) - 1000) < 1);
        QVERIFY(shape.distance(ZrVector(6000, 2000)) < 1);
    }

    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        const QVector<int> codes = {41, 42, 43};
        for (const int code : codes) {
            ZrFigEllipseBase *figure = made(registry, code, {{100, 200}, {700, 600}, {300, 900}});
            // Style, size and colour all derive from the code, for example 1, 410 and red 41 for
            // code 41, so data that ended up in the wrong figure is noticed.
            figure->circleData()->centreStyle = code - 40;
            figure->circleData()->centreSize = 10 * code;
            figure->style->pen.pen.setColor(QColor(code, 0, 0));
            vector.append(figure);
        }
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // Reading uses a second factory, so the figures can be rebuilt only from the bytes and the
        // registered codes.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            auto *before = static_cast<ZrFigEllipseBase *>(vector.at(i));
            auto *back = dynamic_cast<ZrFigEllipseBase *>(read.at(i));
            QVERIFY(back);
            // The cast above only proves the common base class; comparing the class names proves
            // that each code came back as its own kind.
            QCOMPARE(back->metaObject()->className(), before->metaObject()->className());
            QCOMPARE(back->typeCode, codes[i]);
            QCOMPARE(back->circleData()->centreStyle, codes[i] - 40);
            QCOMPARE(back->circleData()->centreSize, 10 * codes[i]);
            QCOMPARE(back->style->pen.pen.color(), QColor(codes[i], 0, 0));
            // The points read are solved again before the comparison, so a wrong or missing point
            // would show up in the centre or in b.
            back->recompute();
            QVERIFY(near(back->ellipseShape.centre, before->ellipseShape.centre));
            QCOMPARE(back->ellipseShape.semiAxisB, before->ellipseShape.semiAxisB);
        }
        // A record short of the class's points is refused.
        ZrFigure *shortOne = registry.create(43, 0);
        shortOne->points.resize(2);
        // The count is lowered together with the vector, so the record agrees with itself and is
        // short only by what its class requires. The reader must therefore check the number
        // against the class, and report corrupt data.
        shortOne->pointCount = 2;
        ZrFigureVector damaged;
        damaged.append(shortOne);
        const QByteArray shortBytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { damaged.write(s); }));
        ZrFigureVector refused;
        const ZrReadResult result
            = readBytes(shortBytes, 5, [&](QDataStream &s) { return refused.readV5(s, other); });
        QVERIFY(!result.ok);
        QCOMPARE(result.status, QDataStream::ReadCorruptData);
        vector.clear();
        read.clear();
        damaged.clear();
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code generated by moc has to be
// included here, below the class definition.
ZR_TEST_MAIN(TestZrFigEllipse)
#include "tst_zrfigellipse.moc"
