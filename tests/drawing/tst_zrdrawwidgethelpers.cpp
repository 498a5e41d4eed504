/*
 * Drives a page directly, without showing a window, and checks its public fields, its signals and
 * the globals it writes. Most tests put ZrTestPageLine figures into the page's figures or
 * selection lists themselves, which keeps picking out of tests about style, undo or rotation.
 * Settings, the current-style globals, the hit tolerance and the keyboard modifiers outlive a
 * single page, so init and cleanup surround each test with resets. Tests with a _data partner run
 * once for each row, and the column types must match those fetched.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrEditData.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

void styleFigure(ZrFigure *figure, QColor fill, Qt::BrushStyle fillStyle)
{
    // The brush is changed in place, so the figure must already have a style. Setting the colour
    // leaves the brush style alone, which is why both are set.
    figure->style->brush.setColor(fill);
    figure->style->brush.setStyle(fillStyle);
}
} // namespace

/// The page helpers: picking, selection, the current style, status texts,
/// thumbnails, removal with undo and the isometric switch.
class TestZrDrawWidgetHelpers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup()
    {
        // A failed check returns from the test at once, so a test that holds Control may never
        // reach its own reset.
        resetKeyboardModifiers();
        ZrDrawingTestState::reset();
    }

    void clicksCycleThroughOverlappingFigures()
    {
        ZrDrawWidget page;
        // Three lines at distances 0, 100 and 200 from (1000, 1000).
        ZrTestPageLine *near = ZrTestPageLine::from(ZrVector(0, 1000), ZrVector(2000, 1000));
        ZrTestPageLine *middle = ZrTestPageLine::from(ZrVector(0, 1100), ZrVector(2000, 1100));
        ZrTestPageLine *far = ZrTestPageLine::from(ZrVector(0, 1200), ZrVector(2000, 1200));
        // The list order differs from the order of distance, so the expected sequence near,
        // middle, far can only come from sorting by distance. After the farthest figure the cycle
        // wraps to the nearest.
        page.figures.append(far);
        page.figures.append(near);
        page.figures.append(middle);
        const QPoint at(1000, 1000);
        QCOMPARE(page.figureAt(at), near);
        QCOMPARE(page.figureAt(at), middle);
        QCOMPARE(page.figureAt(at), far);
        QCOMPARE(page.figureAt(at), near);
        QCOMPARE(page.figureAt(at), middle);
        // The previous pick was middle, so continuing the cycle would give far. A click at another
        // point drops the cycle and takes the closest line again, now 10 away against 90 for
        // middle.
        QCOMPARE(page.figureAt(QPoint(1000, 1010)), near); // elsewhere starts again
        QCOMPARE(page.figureAt(QPoint(5000, 5000)), nullptr);
    }

    void pickingSkipsFiguresGrabbedAtAHandle()
    {
        ZrDrawWidget page;
        // The click at (1000, 1000) falls on the first point of this line but halfway along the
        // crossing one, so only this line can be grabbed there by a handle.
        ZrTestPageLine *ending = ZrTestPageLine::from(ZrVector(1000, 1000), ZrVector(3000, 1000));
        ZrTestPageLine *crossing = ZrTestPageLine::from(ZrVector(0, 1000), ZrVector(2000, 1000));
        // A point placed on a feature point of another figure is a handle there.
        ending->points.at(0)->ensureAttachment().kind = ZrAttachmentKind::FeaturePoint;
        page.figures.append(crossing);
        page.figures.append(ending); // top-most, equal distance 0
        QCOMPARE(page.figureAt(QPoint(1000, 1000)), crossing);
    }

    void selectInRectKeepsTheMargin()
    {
        ZrDrawWidget page;
        // This line sticks out of the rectangle by 30 units on each side and is still taken, while
        // the other passes the right edge by 50 and is not. The margin therefore lies between
        // these two values.
        ZrTestPageLine *inside = ZrTestPageLine::from(ZrVector(970, 970), ZrVector(2030, 2030));
        ZrTestPageLine *outside = ZrTestPageLine::from(ZrVector(1000, 1000), ZrVector(2050, 1500));
        page.figures.append(inside);
        page.figures.append(outside);
        QSignalSpy changes(&page, &ZrDrawWidget::selectionChanged);
        // The corners are given in reverse, as when dragging up and to the left. The rectangle has
        // a negative size until it is normalised, and would contain nothing if used as it is.
        page.selectInRect(QRect(QPoint(2000, 2000), QPoint(1000, 1000)));
        QCOMPARE(page.selectionCount(), 1);
        QCOMPARE(page.firstSelected(), inside);
        // The number of signals is left open; a selection change must announce itself at least
        // once.
        QVERIFY(changes.count() >= 1);
    }

    void selectAtAndToggle()
    {
        ZrDrawWidget page;
        ZrTestPageLine *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestPageLine *b = ZrTestPageLine::from(ZrVector(0, 3000), ZrVector(1000, 3000));
        page.figures.append(a);
        page.figures.append(b);
        page.selectAt(QPoint(500, 0));
        QCOMPARE(page.firstSelected(), a);
        page.toggleSelectionAt(QPoint(500, 3000));
        QCOMPARE(page.selectionCount(), 2);
        // One unit off the line is still a hit, and toggling a figure that is already selected
        // removes it, leaving b alone.
        page.toggleSelectionAt(QPoint(500, 1));
        QCOMPARE(page.selectionCount(), 1);
        QCOMPARE(page.firstSelected(), b);
        // With Control held, a click on a must not displace b as the first selected figure.
        setKeyboardModifiers(Qt::ControlModifier);
        page.selectAt(QPoint(500, 0));
        QCOMPARE(page.firstSelected(), b);
        resetKeyboardModifiers();
        page.selectAll();
        QCOMPARE(page.selectionCount(), 2);
        // The rectangle spans both lines, x from 0 to 1000 and y from 0 to 3000. These are its
        // width and height, so by QRect's convention right() is 999 and bottom() is 2999.
        QCOMPARE(page.selectionRect(0), QRect(0, 0, 1000, 3000).normalized());
    }

    void rotationHandleBoundary_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("on");
        // The handle reaches half the tolerance, and the limit itself counts as a hit: 500 / 2 =
        // 250 is on, 251 is off.
        QTest::newRow("250 at 500") << 500 << 250.0 << true;
        QTest::newRow("251 at 500") << 500 << 251.0 << false;
        // Squaring 50000 gives 2500000000, more than a 32-bit int can hold, so this row would
        // expose a distance test that squares the tolerance in int.
        QTest::newRow("large tolerance") << 50000 << 25000.0 << true;
        QTest::newRow("large tolerance, beyond") << 50000 << 25001.0 << false;
    }

    void rotationHandleBoundary()
    {
        QFETCH(int, tolerance);
        QFETCH(double, distance);
        QFETCH(bool, on);
        gHitTolerance = tolerance;
        ZrDrawWidget page;
        page.rotationHandle = ZrVector(1000, 1000);
        // The point is moved along x only, so the offset equals the distance.
        QCOMPARE(page.isOnRotationHandle(ZrVector(1000 + distance, 1000)), on);
        // controlPointUnder reports the rotation handle as -2 and has to agree with
        // isOnRotationHandle at the same limit. The distances are whole numbers, so the conversion
        // to int loses nothing.
        QCOMPARE(page.controlPointUnder(QPoint(1000 + int(distance), 1000)) == -2, on);
    }

    void selectionSetsTheCurrentStyle_data()
    {
        QTest::addColumn<QColor>("secondFill");
        QTest::addColumn<int>("thirdStyle");
        // Tells whether a third figure takes part. Without it, thirdStyle is given to the second
        // figure instead.
        QTest::addColumn<bool>("third");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("fillStyle");
        // First figure: red, dense pattern. Settings store nothing: "gray", 0.
        QTest::newRow("same") << QColor(Qt::red) << int(Qt::Dense1Pattern) << true
                              << QColor(Qt::red) << int(Qt::Dense1Pattern);
        // The second figure differs in colour and the third in style, yet the first figure's style
        // is still expected. Once a figure has differed, the ones after it no longer count.
        QTest::newRow("colour then style")
            << QColor(Qt::blue) << int(Qt::CrossPattern) << true << QColor(QStringLiteral("gray"))
            << int(Qt::Dense1Pattern);
        // Here one figure differs in both respects, so both fall back to the defaults: the first
        // difference found must not hide the second in the same figure.
        QTest::newRow("both differ") << QColor(Qt::blue) << int(Qt::CrossPattern) << false
                                     << QColor(QStringLiteral("gray")) << 0;
    }

    void selectionSetsTheCurrentStyle()
    {
        QFETCH(QColor, secondFill);
        QFETCH(int, thirdStyle);
        QFETCH(bool, third);
        QFETCH(QColor, fill);
        QFETCH(int, fillStyle);
        ZrDrawWidget page;
        // The geometry plays no part, so the three lines coincide. They are put into the selection
        // directly, as a pick could not tell them apart.
        ZrTestPageLine *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        ZrTestPageLine *b = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        ZrTestPageLine *c = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        styleFigure(a, Qt::red, Qt::Dense1Pattern);
        if (third) {
            styleFigure(b, secondFill, Qt::Dense1Pattern);
            styleFigure(c, secondFill, Qt::BrushStyle(thirdStyle));
        } else {
            styleFigure(b, secondFill, Qt::BrushStyle(thirdStyle));
        }
        page.selection.append(a);
        page.selection.append(b);
        if (third)
            page.selection.append(c);
        // The spy starts after the selection is built, so it counts only signals from
        // syncCurrentStyle. One signal is expected however many properties changed.
        QSignalSpy transient(&page, &ZrDrawWidget::transientPropertiesChanged);
        page.syncCurrentStyle();
        QCOMPARE(gCurrentFillColor, fill);
        QCOMPARE(gCurrentFillStyle, fillStyle);
        QCOMPARE(transient.count(), 1);
    }

    void emptySelectionReadsTheStoredStyle()
    {
        ZrDrawWidget page;
        QSettings().setValue(QStringLiteral("Current/LineColor"), QColor(7, 8, 9));
        // Green differs from the stored colour, so the check passes only if the stored value
        // really replaces the current one.
        gCurrentLineColor = Qt::green;
        page.syncCurrentStyle();
        QCOMPARE(gCurrentLineColor, QColor(7, 8, 9));
    }

    void showCoordinates_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Point") << QStringLiteral("Point") << QString();
        // Coordinates are written with up to six significant digits and without trailing zeros: -7
        // stays -7, and 1234567 in the next row turns into 1.23457e+06.
        QTest::newRow("text") << QStringLiteral("Line") << QStringLiteral("Line - (1234.5,-7)");
        QTest::newRow("large") << QStringLiteral("Line")
                               << QStringLiteral("Line - (1.23457e+06,-7)");
    }

    void showCoordinates()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        ZrDrawWidget page;
        page.statusBarChange(status);
        // Created after statusBarChange, so a message sent by that call is not counted.
        QSignalSpy shown(&page, &ZrDrawWidget::showStatus);
        // Comparing with a QByteArray compares the text of the tag; two plain char pointers would
        // be compared by address.
        const double x = QTest::currentDataTag() == QByteArray("large") ? 1234567.0 : 1234.5;
        page.showCoordinates(ZrVector(x, -7));
        // An empty expectation means that no signal may be sent at all, not that an empty text is
        // shown.
        if (message.isEmpty()) {
            QCOMPARE(shown.count(), 0);
            return;
        }
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).toString(), message);
        QCOMPARE(shown.first().at(1).toInt(), 2000);
    }

    void formatPainter()
    {
        ZrDrawWidget page;
        ZrTestPageLine *source = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        ZrTestPageLine *target = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        styleFigure(source, Qt::red, Qt::SolidPattern);
        page.toggleFormatPainter(); // nothing selected: armed without a source
        QVERIFY(page.formatPainterOn);
        QVERIFY(!page.formatPainterSource);
        page.toggleFormatPainter();
        QVERIFY(!page.formatPainterOn);
        page.selection.append(source);
        page.toggleFormatPainter();
        // The source is remembered when the painter is armed, so the selection can then change to
        // the target without losing it.
        QCOMPARE(page.formatPainterSource, source);
        page.selection.clear();
        page.selection.append(target);
        page.applyFormatPainter();
        QCOMPARE(target->style->brush.color(), QColor(Qt::red));
        // The painter works once: applying it disarms it.
        QVERIFY(!page.formatPainterOn);
        // The whole style change forms one undo group, so the single undo below takes it back.
        QCOMPARE(page.undoList()->currentGroup(), 1);
        page.undo();
        QVERIFY(target->style->brush.color() != QColor(Qt::red));
    }

    void removeFigureWithUndo()
    {
        ZrDrawWidget page;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        page.addFigure(figure);
        page.hoverFigure = figure;
        // The removal is recorded into a group that the caller opens and closes, which lets
        // several removals be undone in one step.
        page.undoList()->beginGroup();
        page.removeFigureWithUndo(figure);
        page.undoList()->endGroup();
        QVERIFY(page.figures.items.isEmpty());
        // The hover pointer must not go on naming a figure that has left the page.
        QVERIFY(!page.hoverFigure);
        page.undo();
        // Undo brings back the same object, not a copy, so removal must not delete the figure.
        // value(0) gives null for an empty list, so a failed undo shows as a failed comparison.
        QCOMPARE(page.figures.items.value(0), figure);
    }

    void isometricSwitch()
    {
        ZrDrawWidget page;
        page.grid.setSize(500);
        page.setIsometricGrid(true);
        QCOMPARE(page.grid.type, int(ZrGrid::Isometric));
        // Switching on doubles the size from 500 to 1000; switching off halves it.
        QCOMPARE(page.grid.size, 1000);
        QCOMPARE(gadLevel, 1);
        // An odd size shows the whole-number halving, 301 / 2 = 150, and falls below the lower
        // limit. Switching back therefore need not restore the earlier size.
        page.grid.setSize(301);
        page.setIsometricGrid(false);
        QCOMPARE(page.grid.type, int(ZrGrid::Square));
        QCOMPARE(page.grid.size, 200); // 150 is kept at 200
        QCOMPARE(gadLevel, 2);
        QVERIFY(page.grid.dirty);
    }

    void thumbnailIsCroppedAndFitted()
    {
        ZrDrawWidget page;
        page.setScale(10.0); // page of 3000 pixels, thumbnail source 750
        // The line is 10000 by 5000 units. Dividing by the scale 10 and by 4, from 3000 to 750
        // pixels, gives 250 by 125.
        page.addFigure(ZrTestPageLine::from(ZrVector(10000, 10000), ZrVector(20000, 15000)));
        QImage *image = page.renderImage(100, 80);
        QVERIFY(image);
        // Content 250 x 125 (plus the margin) fitted into 100 x 80.
        QCOMPARE(image->width(), 100);
        // The width limits the fit: 100 / 250 = 0.4 is less than 80 / 125 = 0.64, so the height is
        // about 125 * 0.4 = 50. The margin shifts the proportions slightly, hence the range.
        QVERIFY(image->height() >= 50 && image->height() <= 54);
        // The cached image is returned even though another size is asked for. The page keeps using
        // this pointer, so a caller must not delete it.
        QCOMPARE(page.renderImage(10, 10), image); // cached
        // Drawing into the image must leave the page in screen mode.
        QVERIFY(page.screenMode());
    }

    void renderCentresTheThumbnail()
    {
        ZrDrawWidget page;
        page.setScale(10.0);
        page.addFigure(ZrTestPageLine::from(ZrVector(10000, 10000), ZrVector(20000, 15000)));
        // This call fixes the thumbnail's size before render runs, so the expected place can be
        // worked out from it.
        QImage *thumbnail = page.renderImage(100, 80);
        QVERIFY(thumbnail);
        QImage cell(600, 200, QImage::Format_ARGB32_Premultiplied);
        // Black differs from the white background passed to render, so the pixels show exactly how
        // far the cell was painted.
        cell.fill(Qt::black);
        QPainter painter(&cell);
        page.render(&painter, Qt::white, 300, 40, 200, 100);
        painter.end();
        const int left = 300 + (200 - thumbnail->width()) / 2;
        const int top = 40 + (100 - thumbnail->height()) / 2;
        // The thumbnail is 100 wide, so 300 + (200 - 100) / 2 = 350.
        QCOMPARE(left, 350);
        QCOMPARE(cell.pixelColor(300, 40), QColor(Qt::white));
        // One pixel left of the cell must keep the black fill: render may not paint outside its
        // rectangle.
        QCOMPARE(cell.pixelColor(299, 40), QColor(Qt::black));
        // The line is drawn inside the thumbnail's place, the rest of the cell is white.
        bool drawn = false;
        for (int y = top; y < top + thumbnail->height(); ++y) {
            for (int x = left; x < left + thumbnail->width(); ++x)
                drawn = drawn || cell.pixelColor(x, y) != QColor(Qt::white);
        }
        QVERIFY(drawn);
        // Row 139 is the last one of the cell, 40 + 100 - 1, well below the thumbnail.
        QCOMPARE(cell.pixelColor(301, 139), QColor(Qt::white));
    }
    void createsFiguresForTheTool()
    {
        ZrDrawWidget page;
        page.tool = 1;
        GADAttractedPoint at(ZrVector(400, 500));
        const bool started = page.startCreationAt(at);
        // Whether creation starts depends on type 1 being registered with the factory. If it is
        // not, refusal is the correct result and the test ends there.
        QCOMPARE(started, GADFactory::hasType(1));
        if (!started)
            return;
        QVERIFY(page.pendingFigure);
        // The new figure must take over the page's scale, or it would be drawn at another size
        // than its neighbours.
        QCOMPARE(page.pendingFigure->points.scale, page.scale());
        QVERIFY(!page.startCreationAt(at)); // one figure at a time
        QVERIFY(!page.createFigure(69 + 1));
    }

    void rotationFollowsThePointer()
    {
        ZrDrawWidget page;
        ZrTestPageLine *a = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(10, 0));
        page.selection.append(a);
        page.rotationCentre = QPoint(1000, 1000);
        page.beginRotation();
        QVERIFY(page.rotating);
        // Starting a rotation marks each selected figure and hands it the page's centre, so both
        // must be set before beginRotation is called.
        QVERIFY(a->rotating);
        QCOMPARE(a->rotationCentre.x, 1000.0);
        // Straight right of the centre is 90 degrees from the handle above it.
        page.rotateSelectionTo(ZrVector(2000, 1000), true);
        QCOMPARE(a->rotationAngle, 90.0);
        // The second argument of rotateSelectionTo arrives in the figure as its rotationStep, 1
        // for true and 0 for false.
        QCOMPARE(int(a->rotationStep), 1);
        // This point is straight above the centre, since y grows downwards, and so lies in the
        // direction of the handle: the angle returns to 0.
        page.rotateSelectionTo(ZrVector(1000, 0), false);
        // QCOMPARE allows a relative error for doubles, which is no use around zero, so an
        // absolute limit is taken.
        QVERIFY(qAbs(a->rotationAngle) < 1e-6);
        QCOMPARE(int(a->rotationStep), 0);
        QVERIFY(a->needsUpdate);
    }
};

ZR_TEST_MAIN(TestZrDrawWidgetHelpers)
#include "tst_zrdrawwidgethelpers.moc"
