/*
 * Drives a whole graph window with simulated presses, moves, clicks and keys, and checks what the
 * tools leave behind: the axis ranges, the marked points, tangent lines, integrals and tables, and
 * the undo list. A test builds its own window, picks a tool where the default one is not wanted,
 * sends the gesture and reads the graph's lists or range text. Many also compare the current undo
 * group, since one gesture counts as one step and a refused one as none. Points added by hand are
 * painted before they are clicked, and results that come from pixels are compared within a
 * tolerance.
 */
#include "ZrAnnotationList.h"
#include "ZrGraphWindow.h"
#include "ZrNumberText.h"
#include "ZrTestApp.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
/// The range texts read back as numbers.
QVector<double> bounds(ZrGraphWindow &w)
{
    // The order is x minimum, x maximum, y minimum, y maximum, and the expected lists in the tests
    // rely on it. As numbers, bounds that came from pixels can be compared within a tolerance,
    // which the texts would not allow.
    QVector<double> out;
    for (const QString &text : w.range().split(','))
        out << parseFractionText(text, true);
    return out;
}

/// Each bound within a pixel's worth of the expected one.
bool near(const QVector<double> &actual, const QVector<double> &expected, double tolerance)
{
    // Both vectors need at least four entries, one for each bound.
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

// Adds a marked point at typed coordinates without going through the tool. No function index is
// set, so the point is free, and no undo step is recorded, which is why the first gesture after
// this call is still expected to be group 1. The pointer is used later to read the point back
// after drags and undos.
ZrMarkedPoint *freePoint(ZrGraphWindow &w, const char *x, const char *y)
{
    auto *point = new ZrMarkedPoint;
    point->xText = QString::fromLatin1(x);
    point->yText = QString::fromLatin1(y);
    w.graph->addMarkedPoint(point);
    w.paint();
    return point;
}
} // namespace

class TestZrGraphTools : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the slot ending in _data first and then runs the slot of the same name once for
    // each row, so the two names have to stay matched.
    void axisStripPans_data();
    void axisStripPans();
    void zoomClickHalvesAboutThePoint();
    void rubberBandSelectsWhatIsInside();
    void tangentToolMakesTangentsAndSecants();
    void tangentToolTakesACurvesParameter();
    void tangentToolWorksOnClosedCurves_data();
    void tangentToolWorksOnClosedCurves();
    void markedPointToolPlacesSnappedPoints();
    void integralToolStartsAtSnappedPress();
    void draggingAPointIsOneStep();
    void escapeCancelsADrag();
    void deleteKey();
    void keys_data();
    void keys();
    void arrowsNudgeSelectedPoint();
    void zoomedWindowDividesPositions();
    void tableToolAndDrag();
    void staleSelectionDoesNothing();
};

void TestZrGraphTools::axisStripPans_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // The presses are 0.2 units from an axis, on both sides of the y axis and above the x axis, so
    // the strip has to reach to either side of the line.
    QTest::newRow("right of the y axis") << 0.2 << 5.0;
    QTest::newRow("left of the y axis") << -0.2 << 5.0;
    QTest::newRow("above the x axis") << 4.0 << 0.2;
}

void TestZrGraphTools::axisStripPans()
{
    QFETCH(double, x);
    QFETCH(double, y);

    ZrGraphWindow w;
    const QPoint from = w.at(x, y);
    const QPoint to = w.at(x + 3, y - 2);
    w.drag(from, to);
    // The plane follows the pointer, so the bounds move the other way: a drag by +3 in x and -2 in
    // y turns -10,10,-10,10 into -13,7,-8,12. The tolerance leaves room for both ends of the drag
    // being rounded to pixels.
    QVERIFY2(near(bounds(w), {-13, 7, -8, 12}, 0.1), qPrintable(w.range()));
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    // Compared as text and not with near(): undo has to bring back the very strings, not bounds
    // that were worked out again.
    QCOMPARE(w.range(), "-10,10,-10,10");

    // Off the strip the press starts a rubber band, which moves nothing.
    w.drag(w.at(x + 2, y + 2), w.at(x + 5, y));
    // The three rows press at (2.2, 7), (1.8, 7) and (6, 2.2), at least 1.8 units from either
    // axis.
    QCOMPARE(w.range(), "-10,10,-10,10");
}

void TestZrGraphTools::zoomClickHalvesAboutThePoint()
{
    ZrGraphWindow w;
    w.tool(ZrG5UiInterface::ZoomTool);
    w.click(w.at(2, 4));
    // Distances from the clicked point are halved, and the point keeps its place in the window: x
    // runs from 2 - 12/2 = -4 to 2 + 8/2 = 6, y from 4 - 14/2 = -3 to 4 + 6/2 = 7.
    QVERIFY2(near(bounds(w), {-4, 6, -3, 7}, 0.05), qPrintable(w.range()));
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    QCOMPARE(w.range(), "-10,10,-10,10");

    // A band of no height is refused.
    w.drag(w.at(2, 4), w.at(6, 4));
    QCOMPARE(w.fake().beeps, 1);
    QCOMPARE(w.range(), "-10,10,-10,10");
    // The undo above went back to group 0, so a refused band that recorded an empty step would
    // show here as 1.
    QCOMPARE(w.undo().currentGroup(), 0);

    // A band zooms into its corners.
    w.drag(w.at(1, 5), w.at(3, 2));
    // The drag goes down the screen, from y = 5 to y = 2, and the bounds must still come out in
    // rising order.
    QVERIFY2(near(bounds(w), {1, 3, 2, 5}, 0.05), qPrintable(w.range()));
}

void TestZrGraphTools::rubberBandSelectsWhatIsInside()
{
    ZrGraphWindow w;
    ZrMarkedPoint *inside = freePoint(w, "2", "3");
    ZrMarkedPoint *outside = freePoint(w, "5", "5");
    auto *note = new ZrAnnotation;
    // The note is placed by its own label position, so it must not be tied to a point that would
    // move it.
    note->options.moveWithPoint = false;
    note->setPlainText("n");
    note->labelPosition = ZrVector(w.at(1.2, 4.3).x(), w.at(1.2, 4.3).y());
    w.graph->annotations->append(note);
    w.paint();

    // The press at (0.6, 4.6) has to be off the axis strips, or the drag would pan. The band then
    // covers 0.6 to 4.6 both ways, with (2, 3) inside and (5, 5) outside.
    const QPoint from = w.at(0.6, 4.6), to = w.at(4.6, 0.6);
    w.hover(from);
    w.press(from);
    w.dragTo(w.at(2, 2));
    w.dragTo(to);
    QVERIFY(w.graph->ui->rubberBand);
    QCOMPARE(w.graph->ui->rubberBandRect, QRect(from, to));
    // Guards the set-up: the size of the note's box depends on its text and font, and the check on
    // its selection below counts on the whole box being inside the band.
    QVERIFY(QRect(from, to).normalized().contains(note->boxRect.toRect()));
    w.release(to);
    QVERIFY(!w.graph->ui->rubberBand);
    QVERIFY(inside->selected);
    QVERIFY(!outside->selected);
    QVERIFY(note->selected);
    // Selecting is not an edit, so it leaves no undo step.
    QCOMPARE(w.undo().currentGroup(), 0);
}

void TestZrGraphTools::tangentToolMakesTangentsAndSecants()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.tool(ZrG5UiInterface::TangentTool);
    w.click(w.at(2, 0));
    QCOMPARE(w.graph->tangentLines.count(), 1);
    const ZrTangentLine &tangent = *w.graph->tangentLines.line(0);
    QCOMPARE(tangent.kind, int(ZrTangentLine::Tangent));
    // The click is on the root x = 2, so the value is compared without a pixel tolerance.
    QCOMPARE(parseFractionText(tangent.atText, true), 2.0);
    QCOMPARE(w.undo().currentGroup(), 1);

    // Both ends are on the curve, as (-2)^2 - 4 = 0 and 1^2 - 4 = -3. The secant stores its start,
    // -2, and the distance to the second x, 1 - (-2) = 3, not the second x itself.
    w.drag(w.at(-2, 0), w.at(1, -3));
    QCOMPARE(w.graph->tangentLines.count(), 2);
    const ZrTangentLine &secant = *w.graph->tangentLines.line(1);
    QCOMPARE(secant.kind, int(ZrTangentLine::Secant));
    QCOMPARE(parseFractionText(secant.atText, true), -2.0);
    // The start is a root and is hit exactly, while x = 1 is read from the pointer, so the
    // distance gets a tolerance.
    QVERIFY2(std::fabs(parseFractionText(secant.deltaText, true) - 3) < 0.06,
        qPrintable(secant.deltaText));
    QVERIFY(!w.graph->ui->tangentPreview);
    QCOMPARE(w.undo().currentGroup(), 2);

    w.graph->undo();
    w.graph->undo();
    QCOMPARE(w.graph->tangentLines.count(), 0);
    w.graph->redo();
    // One redo brings back one line, which shows that the click and the drag were separate steps.
    QCOMPARE(w.graph->tangentLines.count(), 1);
}

void TestZrGraphTools::tangentToolTakesACurvesParameter()
{
    // On r = 2cos(theta), the circle about (1, 0), a click at its point of
    // pi/6 takes that theta, the point and the slope -cot(2 theta) there.
    ZrGraphWindow w({QStringLiteral("r=2cos(\u03B8)")}, "-3", "3", "-3", "3");
    w.tool(ZrG5UiInterface::TangentTool);
    const double pi = 3.141592653589793;
    // With r = 2cos(pi/6), x = r cos(pi/6) = 1.5 and y = r sin(pi/6), about 0.866.
    w.click(w.at(2 * std::cos(pi / 6) * std::cos(pi / 6), 2 * std::cos(pi / 6) * std::sin(pi / 6)));
    QCOMPARE(w.graph->tangentLines.count(), 1);
    const ZrTangentLine &tangent = *w.graph->tangentLines.line(0);
    QVERIFY(tangent.onParameter && tangent.defined);
    const double theta = parseFractionText(tangent.atText, true);
    QVERIFY2(std::fabs(theta - pi / 6) < 0.05, qPrintable(tangent.atText));
    const ZrVector p = tangent.point;
    // The click is only good to a pixel, but the stored point must satisfy the circle's equation
    // to 1e-12. It therefore has to be calculated from the parameter and not copied from the
    // pointer.
    QVERIFY(std::fabs((p.x - 1) * (p.x - 1) + p.y * p.y - 1) < 1e-12);
    // Uses the theta that was stored, not pi/6, so the pixel error of the click does not enter.
    // Near pi/6 the slope is about -0.577.
    QVERIFY(std::fabs(tangent.slope + 1 / std::tan(2 * theta)) < 1e-6);

    // Dragged along the ellipse from (3, 0) to its top, a secant from t = 0
    // to t = pi/2.
    ZrGraphWindow e({QStringLiteral("x=3cos(t);y=2sin(t)")}, "-4", "4", "-4", "4");
    e.tool(ZrG5UiInterface::TangentTool);
    // On this ellipse (3, 0) is t = 0 and (0, 2) is t = pi/2, so the second text should read about
    // 1.571.
    e.drag(e.at(3, 0), e.at(0, 2));
    QCOMPARE(e.graph->tangentLines.count(), 1);
    const ZrTangentLine &secant = *e.graph->tangentLines.line(0);
    QCOMPARE(secant.kind, int(ZrTangentLine::Secant));
    const double t0 = parseFractionText(secant.atText, true);
    const double t1 = t0 + parseFractionText(secant.deltaText, true);
    QVERIFY2(std::fabs(t0) < 0.05 && std::fabs(t1 - pi / 2) < 0.05,
        qPrintable(secant.atText + " " + secant.deltaText));
    // Both ends of the secant must lie on the ellipse x^2/9 + y^2/4 = 1, not just near the
    // pointer.
    for (const ZrVector q : {secant.point, secant.secondPoint})
        QVERIFY(std::fabs(q.x * q.x / 9 + q.y * q.y / 4 - 1) < 1e-12);
    QVERIFY(std::fabs(secant.slope
                - (secant.secondPoint.y - secant.point.y) / (secant.secondPoint.x - secant.point.x))
        < 1e-12);
}

void TestZrGraphTools::tangentToolWorksOnClosedCurves_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("t");
    // x = a sin(p t) + b cos(q t), y = c sin(r t) + d cos(s t), as typed.
    QTest::addColumn<QVector<double>>("form");
    // Eight numbers in the order a, p, b, q, c, r, d, s: the first four make x and the last four
    // y. Here x = 1 sin(2t) and y = 1 sin(3t). An amplitude of 0 drops its term, so the frequency
    // beside it does not matter.
    const QVector<double> lissajous {1, 2, 0, 0, 1, 3, 0, 0};
    const QVector<double> eight {1, 1, 0, 0, 1, 2, 0, 0};
    const QVector<double> circle {0, 0, 3, 1, 3, 1, 0, 0};
    const QVector<double> ellipse {0, 0, 3, 1, 2, 1, 0, 0};
    // The values of t in these rows avoid dx/dt = 0, because the test divides by it. For x =
    // sin(2t) that would be t = pi/4, about 0.785, and its repeats.
    for (const double t : {0.3, 1.0, 2.0, 4.4})
        QTest::addRow("x=sin(2t);y=sin(3t) at %g", t) << "x=sin(2t);y=sin(3t)" << t << lissajous;
    for (const double t : {0.4, 2.0, 3.6})
        QTest::addRow("x=sin(t);y=sin(2t) at %g", t) << "x=sin(t);y=sin(2t)" << t << eight;
    for (const double t : {2.5, 0.7, 4.0})
        QTest::addRow("circle at %g", t) << "x=3cos(t);y=3sin(t)" << t << circle;
    QTest::newRow("ellipse at 0.7") << "x=3cos(t);y=2sin(t)" << 0.7 << ellipse;
}

/// A click on a closed curve with the tangent tool makes the tangent at the
/// clicked point, with the slope dy/dx computed here from the derivatives.
void TestZrGraphTools::tangentToolWorksOnClosedCurves()
{
    QFETCH(QString, function);
    QFETCH(double, t);
    QFETCH(QVector<double>, form);
    // The offset is 0 for x and 4 for y, the place where that coordinate's four numbers begin.
    const auto coordinate = [&form](int at, double u) {
        return form[at] * std::sin(form[at + 1] * u) + form[at + 2] * std::cos(form[at + 3] * u);
    };
    // The derivative of the same form: a sin(pt) gives a p cos(pt), and b cos(qt) gives -b q
    // sin(qt). For the circle at 0.7 this is -1.93 for x and 2.29 for y, a slope of about -1.19.
    const auto speed = [&form](int at, double u) {
        return form[at] * form[at + 1] * std::cos(form[at + 1] * u)
            - form[at + 2] * form[at + 3] * std::sin(form[at + 3] * u);
    };
    ZrGraphWindow w({function}, "-4", "4", "-4", "4");
    w.tool(ZrG5UiInterface::TangentTool);
    w.paint();
    w.click(w.at(coordinate(0, t), coordinate(4, t)));
    QCOMPARE(w.graph->tangentLines.count(), 1);
    const ZrTangentLine &tangent = *w.graph->tangentLines.line(0);
    QVERIFY(tangent.onParameter && tangent.defined);
    const double at = tangent.parameter;
    // Compares places and not parameters, since a closed curve comes back to the same place at
    // other values of t, such as t + 2 pi on the circle.
    QVERIFY2(std::hypot(coordinate(0, at) - coordinate(0, t), coordinate(4, at) - coordinate(4, t))
            < 0.1,
        qPrintable(tangent.atText));
    QVERIFY(std::fabs(tangent.point.x - coordinate(0, at)) < 1e-12);
    QVERIFY(std::fabs(tangent.point.y - coordinate(4, at)) < 1e-12);
    const double slope = speed(4, at) / speed(0, at);
    // The tolerance grows with the slope: 1e-6 up to a slope of 1, and 1e-5 for a slope of 10.
    QVERIFY2(std::fabs(tangent.slope - slope) < 1e-6 * std::max(1.0, std::fabs(slope)),
        qPrintable(tangent.equation));
}

void TestZrGraphTools::markedPointToolPlacesSnappedPoints()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.tool(ZrG5UiInterface::MarkedPointTool);
    // Set before the click, because a new point takes its looks from the graph's options as it is
    // made.
    w.graph->options.markedPoint.colour = Qt::darkRed;
    w.click(w.at(2.42, 3.61));
    QCOMPARE(w.graph->markedPoints.count(), 1);
    const ZrMarkedPoint &free = *w.graph->markedPoints.item(0);
    // An index of -1 marks a point that belongs to no function. Its coordinates are snapped, from
    // 2.42 to 2.4 and from 3.61 to 3.6.
    QCOMPARE(free.functionIndex, -1);
    QCOMPARE(free.xText, "2.4");
    QCOMPARE(free.yText, "3.6");
    QCOMPARE(free.options.colour, QColor(Qt::darkRed));

    // On a shown root: a point of the function.
    w.click(w.at(2, 0));
    QCOMPARE(w.graph->markedPoints.count(), 2);
    QCOMPARE(w.graph->markedPoints.item(1)->functionIndex, 0);
    QCOMPARE(parseFractionText(w.graph->markedPoints.item(1)->xText, true), 2.0);

    // A click on a point selects it and adds nothing.
    w.click(w.at(2.4, 3.6));
    QCOMPARE(w.graph->markedPoints.count(), 2);
    QVERIFY(w.graph->markedPoints.item(0)->selected);
    // Three clicks but two steps, as the last one only selected.
    QCOMPARE(w.undo().currentGroup(), 2);
}

void TestZrGraphTools::integralToolStartsAtSnappedPress()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.tool(ZrG5UiInterface::IntegralTool);
    w.hover(w.at(1.02, 7));
    // The curve is at about -3 here, far below the pointer at 7, so no point is shown and the
    // limit has to come from the pointer's x alone: 1.02 snaps to 1, and 2.98 to 3 at the release.
    QVERIFY(!w.graph->pointerAnnotation.shown);
    w.press(w.at(1.02, 7));
    w.dragTo(w.at(2, 7));
    QVERIFY(w.graph->ui->integralPreview);
    w.dragTo(w.at(2.98, 7));
    w.release(w.at(2.98, 7));
    QVERIFY(!w.graph->ui->integralPreview);
    QCOMPARE(w.graph->integrals.count(), 1);
    const ZrIntegralFunction &integral = *w.graph->integrals.item(0);
    // No function was pointed at. With a single function in the graph there is only one it can be.
    QCOMPARE(integral.functionIndex, 0);
    QCOMPARE(integral.lowerText, "1");
    QCOMPARE(integral.upperText, "3");
    QCOMPARE(integral.brush, w.graph->options.integral.brush);
    QVERIFY(!w.graph->ui->newIntegral.isAttached());
    QCOMPARE(w.undo().currentGroup(), 1);

    // With two functions and no shown point nothing starts.
    w.add("y=2");
    w.paint();
    w.drag(w.at(-5, 7), w.at(-3, 7));
    QCOMPARE(w.graph->integrals.count(), 1);
    // The press is ignored silently, unlike the refused zoom band, which beeps.
    QCOMPARE(w.fake().beeps, 0);
}

/// A drag over three moves is one undo step.
void TestZrGraphTools::draggingAPointIsOneStep()
{
    ZrGraphWindow w;
    ZrMarkedPoint *point = freePoint(w, "2", "3");
    w.drag(w.at(2, 3), w.at(5.03, 1.02), 3);
    QCOMPARE(point->xText, "5");
    QCOMPARE(point->yText, "1");
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    // Read through the same pointer, so undo must write the old texts into the existing point and
    // not put another in its place.
    QCOMPARE(point->xText, "2");
    QCOMPARE(point->yText, "3");
    QCOMPARE(w.undo().currentGroup(), 0);
    w.graph->redo();
    QCOMPARE(point->xText, "5");
    QCOMPARE(point->yText, "1");
}

/// Escape with the button held takes the drag's steps back: the point and
/// the undo list (its redo history too) are as at the press, the window is
/// not marked modified, and the release does nothing.
void TestZrGraphTools::escapeCancelsADrag()
{
    ZrGraphWindow w;
    ZrMarkedPoint *point = freePoint(w, "2", "3");
    // Makes a step and undoes it, so that there is redo history for the cancelled drag to
    // preserve.
    w.drag(w.at(2, 3), w.at(4, 3), 2);
    w.graph->undo();
    w.graph->setModified(false);
    const int group = w.undo().currentGroup();
    const int redo = w.undo().redoDepth();
    QVERIFY(redo > 0);
    w.hover(w.at(2, 3));
    w.press(w.at(2, 3));
    w.dragTo(w.at(3, 2));
    w.dragTo(w.at(5, 1));
    // Shows that the drag had already changed the point, so Escape has something to take back.
    QCOMPARE(point->xText, "5");
    QVERIFY(w.key(Qt::Key_Escape));
    w.dragTo(w.at(6, 1));
    w.release(w.at(6, 1));
    QCOMPARE(point->xText, "2");
    QCOMPARE(point->yText, "3");
    QCOMPARE(w.undo().currentGroup(), group);
    QCOMPARE(w.undo().redoDepth(), redo);
    QVERIFY(!w.graph->isModified());
    // The redo history must still work and not merely have the right depth: it repeats the first
    // drag, which ended at x = 4.
    w.graph->redo();
    QCOMPARE(point->xText, "4");
}

void TestZrGraphTools::deleteKey()
{
    ZrGraphWindow w({"y=x^2-4"});
    // Nothing selected: the pointer annotation is still cleared.
    w.hover(w.at(2, 0));
    QVERIFY(w.graph->pointerAnnotation.shown);
    // The key is reported as not handled, although it did clear the annotation.
    QVERIFY(!w.key(Qt::Key_Delete));
    QVERIFY(!w.graph->pointerAnnotation.shown);
    QCOMPARE(w.undo().currentGroup(), 0);

    ZrMarkedPoint *point = freePoint(w, "-3", "3");
    freePoint(w, "4", "4");
    w.click(w.at(-3, 3));
    QVERIFY(w.key(Qt::Key_Backspace));
    QCOMPARE(w.graph->markedPoints.count(), 1);
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    QCOMPARE(w.graph->markedPoints.count(), 2);
    // Looks for the same object anywhere in the list, because undoing a deletion need not restore
    // its old position.
    QVERIFY(w.graph->markedPoints.items.contains(point));
}

void TestZrGraphTools::keys_data()
{
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // An empty expected text stands for a key that must be refused with a beep and no change.
    const QStringList square {"-10", "10", "-10", "10"};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Page Down divides the bounds by the ratio, 10 / 1.33 = 7.5187969925, and Page Up multiplies
    // them.
    QTest::newRow("page down") << square << 1.33 << int(Qt::Key_PageDown)
                               << "-7.5187969925,7.5187969925,-7.5187969925,7.5187969925";
    QTest::newRow("page up") << square << 1.33 << int(Qt::Key_PageUp) << "-13.3,13.3,-13.3,13.3";
    // The bounds themselves are doubled. Zooming about the middle of the window, (3, 1), would
    // give 1,5,-3,5 instead.
    QTest::newRow("page up about the origin")
        << QStringList {"2", "4", "-1", "3"} << 2.0 << int(Qt::Key_PageUp) << "4,8,-2,6";
    QTest::newRow("home") << QStringList {"-2", "8", "-10", "10"} << 1.33 << int(Qt::Key_Home)
                          << "-5,5,-10,10";
    // The arrows move the window by 2.5 here, an eighth of its width of 20.
    QTest::newRow("left") << square << 1.33 << int(Qt::Key_Left) << "-12.5,7.5,-10,10";
    QTest::newRow("right") << square << 1.33 << int(Qt::Key_Right) << "-7.5,12.5,-10,10";
    QTest::newRow("up") << square << 1.33 << int(Qt::Key_Up) << "-10,10,-7.5,12.5";
    QTest::newRow("down") << square << 1.33 << int(Qt::Key_Down) << "-10,10,-12.5,7.5";
    QTest::newRow("ratio 0") << square << 0.0 << int(Qt::Key_PageDown) << "";
    QTest::newRow("ratio NaN") << square << nan << int(Qt::Key_PageUp) << "";
    // Dividing by -2 would turn -10,10 into 5,-5, with the minimum above the maximum.
    QTest::newRow("negative ratio") << square << -2.0 << int(Qt::Key_PageDown) << "";
    // Doubling 600000000 gives 1.2e9, over the limit. The y bounds would still fit, but the key is
    // refused as a whole.
    QTest::newRow("past 1e9") << QStringList {"-600000000", "600000000", "-1", "1"} << 2.0
                              << int(Qt::Key_PageUp) << "";
    QTest::newRow("unreadable bound")
        << QStringList {"-10", "ten", "-10", "10"} << 1.33 << int(Qt::Key_Right) << "";
}

void TestZrGraphTools::keys()
{
    QFETCH(QStringList, ranges);
    QFETCH(double, ratio);
    QFETCH(int, key);
    QFETCH(QString, expected);

    ZrGraphWindow w({}, ranges[0], ranges[1], ranges[2], ranges[3]);
    w.graph->options.plane.keyZoomRatio = ratio;
    const QString before = w.range();
    // A refused key still counts as handled, so this holds for all the rows.
    QVERIFY(w.key(key));
    if (expected.isEmpty()) {
        QCOMPARE(w.fake().beeps, 1);
        QCOMPARE(w.range(), before);
        QCOMPARE(w.undo().currentGroup(), 0);
        return;
    }
    QCOMPARE(w.range(), expected);
    QCOMPARE(w.fake().beeps, 0);
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    QCOMPARE(w.range(), before);
    // Keys the graph does not handle go on.
    QVERIFY(!w.key(Qt::Key_A));
}

void TestZrGraphTools::arrowsNudgeSelectedPoint()
{
    ZrGraphWindow w({"y=x^2-4"});
    ZrMarkedPoint *free = freePoint(w, "-3", "3");
    w.click(w.at(-3, 3));
    QVERIFY(w.key(Qt::Key_Right));
    QVERIFY(w.key(Qt::Key_Up));
    QCOMPARE(free->xText, "-2.9");
    QCOMPARE(free->yText, "3.1");
    // With a point selected the arrows move the point by 0.1 and must not pan as well. Each press
    // is a step of its own.
    QCOMPARE(w.range(), "-10,10,-10,10");
    QCOMPARE(w.undo().currentGroup(), 2);

    // A point on a polar curve moves along it by the trace step.
    w.add("r=3");
    // Index 1 is the r=3 just added, after the parabola at 0.
    auto *onCurve = new ZrMarkedPoint;
    onCurve->functionIndex = 1;
    onCurve->xText = "3";
    onCurve->yText = "0";
    w.graph->addMarkedPoint(onCurve);
    w.paint();
    w.click(w.at(3, 0));
    // Read after the paint and the click, as the point was given only its texts and not its
    // parameter.
    const double parameter = onCurve->parameter;
    const double step = w.graph->defaultStepOf(1);
    QVERIFY(step > 0);
    QVERIFY(w.key(Qt::Key_Left));
    QVERIFY2(std::fabs(onCurve->parameter - (parameter - step)) < 1e-9,
        qPrintable(QString::number(onCurve->parameter)));
    QCOMPARE(free->xText, "-2.9");
}

void TestZrGraphTools::zoomedWindowDividesPositions()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.graph->setZoom(2.0);
    w.graph->resize(800, 800);
    w.paint();
    w.tool(ZrG5UiInterface::MarkedPointTool);
    // Widget pixels are twice the graph's.
    w.click(w.at(2.42, 3.61) * 2);
    QCOMPARE(w.graph->markedPoints.count(), 1);
    QCOMPARE(w.graph->markedPoints.item(0)->xText, "2.4");
    QCOMPARE(w.graph->markedPoints.item(0)->yText, "3.6");
    w.hover(w.at(2, 0) * 2);
    QVERIFY(w.graph->pointerAnnotation.shown);
}

void TestZrGraphTools::tableToolAndDrag()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.graph->options.tableOfValues.style = 3;
    w.tool(ZrG5UiInterface::TableTool);
    w.click(w.at(2, 0));
    QCOMPARE(w.graph->tables.count(), 1);
    ZrTableOfValues *table = w.graph->tables.item(0);
    QCOMPARE(table->functionIndex, 0);
    // The table is placed in pixels, at the click itself, unlike marked points, which store
    // snapped coordinates.
    QCOMPARE(table->position, w.at(2, 0));
    QCOMPARE(table->options.style, 3);
    QCOMPARE(table->options.pen.pen.color(), w.function(0).options.pen.pen.color());
    QVERIFY(!table->entries1.isEmpty());
    QCOMPARE(w.undo().currentGroup(), 1);

    // Off the functions the tool adds nothing.
    w.click(w.at(-7, 8));
    QCOMPARE(w.graph->tables.count(), 1);

    // Dragged with the select tool: by whole pixels, one step a drag.
    w.tool(ZrG5UiInterface::SelectTool);
    const QPoint grip = table->rect.center();
    const QPoint before = table->position;
    // Starts at the middle of the table's box, so the press is sure to hit it.
    w.drag(grip, grip + QPoint(13, 7), 2);
    QCOMPARE(table->position, before + QPoint(13, 7));
    QCOMPARE(w.undo().currentGroup(), 2);
    w.graph->undo();
    QCOMPARE(table->position, before);
    w.graph->undo();
    QCOMPARE(w.graph->tables.count(), 0);
}

void TestZrGraphTools::staleSelectionDoesNothing()
{
    ZrGraphWindow w;
    w.tool(ZrG5UiInterface::MarkedPointTool);
    w.click(w.at(2, 2));
    // The first click creates the point and the second selects it, which leaves index 0 behind
    // once the creation is undone.
    w.click(w.at(2, 2));
    QCOMPARE(w.graph->selectedMarkedPoint, 0);
    // The creation is undone: the selected index is past the list.
    w.graph->undo();
    QCOMPARE(w.graph->markedPoints.count(), 0);
    const int steps = w.undo().currentGroup();
    // The key is taken but may neither move a point that is gone nor pan instead, as the range
    // check at the end shows.
    QVERIFY(w.key(Qt::Key_Right));
    w.tool(ZrG5UiInterface::SelectTool);
    w.press(w.at(5, 5));
    // Set by hand while the button is down, so that the moves that follow meet an index with no
    // point behind it.
    w.graph->selectedMarkedPoint = 0;
    w.dragTo(w.at(6, 6));
    w.release(w.at(6, 6));
    QCOMPARE(w.undo().currentGroup(), steps);
    QCOMPARE(w.range(), "-10,10,-10,10");
}

ZR_TEST_MAIN(TestZrGraphTools)
#include "tst_zrgraphtools.moc"
