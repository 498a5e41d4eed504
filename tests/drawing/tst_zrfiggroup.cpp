/*
 * Tests figures that hold other figures and keep them in a frame: a child's points are stored in
 * thousandths of the group's width and height, and mapped to the page through that frame.
 * makeGroup() builds such groups from page figures, and the tests then move, stretch, copy, paint,
 * save or undo the group and look at the children. They compare stored points where the relative
 * place must not change, and mapped points where the page place matters. Hand-made streams cover
 * three record versions and damaged lists. init() resets the shared state before each row.
 */
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrConstantSet.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFigGallery.h"
#include "ZrFigGroup.h"
#include "ZrLegacyRecords.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"
#include "ZrTestShapes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// Groups the figures in the upright frame r, as the page's group command
// does.
template<typename Group = ZrFigGroup>
Group *makeGroup(const QVector<ZrFigure *> &members, QRectF r, int code = FigureGroup)
{
    // The corners run from the top left through top right and bottom right to bottom left. The
    // third and fourth numbers of r are a width and a height, so QRectF(1000, 2000, 4000, 8000)
    // ends at (5000, 10000). The members must still be in page coordinates, because their points
    // are rewritten relative to the frame.
    auto *group = static_cast<Group *>(gFigureRegistry.create(code, 0));
    const ZrVector corners[] = {ZrVector(r.left(), r.top()), ZrVector(r.right(), r.top()),
        ZrVector(r.right(), r.bottom()), ZrVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i)
        group->points.editPoint(i)->position = corners[i];
    // editPoint() hands out the point itself, so the change is flagged by hand before recompute().
    group->needsUpdate = true;
    group->recompute();
    const GADRectangle frame = ZrFigGroup::frameOf(corners[0], corners[1], corners[2], corners[3]);
    for (ZrFigure *member : members) {
        // The order matters: the points are converted from page positions first, and then given
        // the frame that maps them back. With the frame set first, page positions would be taken
        // for thousandths.
        group->convertToFrame(member);
        member->points.setFrame(frame);
        member->recompute();
        // The depth of the direct member alone is raised here; figures inside a member that is
        // itself a group are not touched.
        ++member->groupDepth;
        group->children.append(member);
    }
    group->recompute();
    return group;
}

ZrFigure *makeChild(int code)
{
    // Builds a child about (2000, 2000) with a second point 1000 to the right and a third 1000
    // above. Codes with fewer points take just the first ones.
    ZrFigure *figure = gFigureRegistry.create(code, 0);
    if (code == ToolCircleCentreRadius) {
        static_cast<ZrTestCircle *>(figure)->place(ZrVector(2000, 2000), 1000);
    } else {
        const ZrVector at[] = {ZrVector(2000, 2000), ZrVector(3000, 2000), ZrVector(2000, 1000)};
        for (int i = 0; i < figure->points.count() && i < 3; ++i)
            figure->points.editPoint(i)->position = at[i];
        figure->needsUpdate = true;
        figure->recompute();
    }
    // The red pen is a mark: a figure that replaces this one has to show it too.
    figure->style->pen.pen.setColor(Qt::red);
    return figure;
}

QVector<ZrVector> storedPoints(const ZrFigure *figure)
{
    // Returns the raw positions, which are page coordinates for a free figure and thousandths of
    // the frame for a grouped one. pagePlaces() gives the mapped positions instead.
    QVector<ZrVector> list;
    for (const ZrControlPoint &point : figure->points.points)
        list.append(point.position);
    return list;
}

bool near(ZrVector a, ZrVector b)
{
    // The tolerance is absolute and allows for rounding on the way through a frame. A coordinate
    // that is not a number makes the result false.
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

bool allNear(const QVector<ZrVector> &a, const QVector<ZrVector> &b)
{
    // Lists of different length are unequal; without this check the loop could index past the end
    // of b.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a.at(i), b.at(i)))
            return false;
    return true;
}

GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(ZrVector(x, y));
}

QByteArray saved(ZrFigure *figure)
{
    return QByteArray::fromHex(writtenHex([&](QDataStream &s) { figure->save(s); }));
}

// Groups made as select all, Group makes them again and again: the
// outermost of depth groups, each holding the one before it and a line.
ZrFigGroup *nestedGroups(int depth)
{
    // The depth must be at least 1, since with 0 the plain line itself would be cast to a group.
    // Each level adds one line, so depth groups hold depth + 1 lines. The levels use the same
    // frame, and the line's ends vary with the level: level 1 runs from (137, 700) to (800, 889).
    ZrFigure *inner = makeTestLine(ZrVector(100, 100), ZrVector(900, 500));
    for (int level = 1; level <= depth; ++level) {
        ZrTestFigure *line
            = makeTestLine(ZrVector(100 + 37 * level, 700), ZrVector(800, 900 - 11 * level));
        inner = makeGroup({inner, line}, QRectF(50, 50, 1000, 1000));
    }
    return static_cast<ZrFigGroup *>(inner);
}

// Every line under the figure, at any depth.
QVector<ZrTestFigure *> linesUnder(ZrFigure *figure)
{
    // Walks depth first in child order, so two groups with the same structure list their lines in
    // the same order and can be compared index by index. Figures that are neither lines nor groups
    // are passed over.
    if (auto *line = dynamic_cast<ZrTestFigure *>(figure))
        return {line};
    QVector<ZrTestFigure *> lines;
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            lines += linesUnder(child);
    return lines;
}

// The page places of the lines' points.
QVector<ZrVector> pagePlaces(const QVector<ZrTestFigure *> &lines)
{
    // Gives positions after the frames have been applied, in the order of the lines, so one flat
    // list taken before an operation can be held against one taken after it.
    QVector<ZrVector> places;
    for (ZrTestFigure *line : lines)
        for (int i = 0; i < line->points.count(); ++i)
            places.append(line->points.mappedPoint(i));
    return places;
}

// The group's own figure record, without its child list.
QByteArray groupRecord()
{
    // The qualified call passes over the group's own save(), which would add the child list. The
    // tests append a list of their own to this record.
    ZrFigGroup group;
    return QByteArray::fromHex(writtenHex([&](QDataStream &s) { group.ZrFigure::save(s); }));
}
} // namespace

/// Group and gallery figures: frames, stretching, copies, hit tests,
/// gallery thumbnails and placement, and the child-list streams.
class TestZrFigGroup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        // Registered before each row and not once for the class, because one row of the stretch
        // test takes the stretch replacements out again.
        registerTestShapeFigures();
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void childrenFollowTheFrame()
    {
        ZrTestFigure *line = makeTestLine(ZrVector(1000, 2000), ZrVector(3000, 6000));
        ZrFigGroup *group = makeGroup({line}, QRectF(1000, 2000, 4000, 8000));
        // The line's end is 2000 of 4000 across and 4000 of 8000 down the frame, so both
        // coordinates are stored as 500.
        QCOMPARE(storedPoints(line), (QVector<ZrVector> {ZrVector(0, 0), ZrVector(500, 500)}));
        QCOMPARE(line->groupDepth, quint8(1));
        QVERIFY(near(line->points.mappedPoint(1), ZrVector(3000, 6000)));

        // Moving the group moves the frame, and the child's page points follow by the same (100,
        // -50).
        QVERIFY(group->translate(ZrVector(100, -50)));
        QVERIFY(near(line->points.mappedPoint(0), ZrVector(1100, 1950)));
        QVERIFY(near(line->points.mappedPoint(1), ZrVector(3100, 5950)));

        // A free corner drag stretches the child with the frame.
        setKeyboardModifiers(Qt::NoModifier);
        // The frame starts at (1100, 1950) after the move, and this drag doubles it to 8000 by
        // 16000. The child's end at 500, 500 then lies at 1100 + 4000 and 1950 + 8000.
        group->dragControlPoint(2, at(9100, 17950), ZrVector(9100, 17950), true, false);
        QVERIFY(near(line->points.mappedPoint(1), ZrVector(5100, 9950)));
        // The line's own geometry has to be recomputed as well, not just the mapping of its
        // points.
        QVERIFY(near(line->line.p2, ZrVector(5100, 9950)));

        // A locked group refuses the move with false, and its child stays where it was.
        group->style->locked = true;
        QVERIFY(!group->translate(ZrVector(100, 0)));
        QVERIFY(near(line->points.mappedPoint(0), ZrVector(1100, 1950)));
    }

    void framePermilleInvertsTheFrame_data()
    {
        QTest::addColumn<ZrVector>("c0");
        QTest::addColumn<ZrVector>("c1");
        QTest::addColumn<ZrVector>("c3");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<ZrVector>("expected");
        // c0 is the frame's origin, c1 the end of its width and c3 the end of its height. Here 500
        // of 2000 and 250 of 1000 both give 250.
        QTest::newRow("upright") << ZrVector(0, 0) << ZrVector(2000, 0) << ZrVector(0, 1000)
                                 << ZrVector(500, 250) << ZrVector(250, 250);
        // The width now runs down the page and the height to the left, so y = 500 gives the first
        // result and x = -250 the second.
        QTest::newRow("quarter turn") << ZrVector(0, 0) << ZrVector(0, 1000) << ZrVector(-1000, 0)
                                      << ZrVector(-250, 500) << ZrVector(500, 250);
        // The width runs from x = 1000 back to 0. The point at 250 is 750 along it, and 100 of 500
        // down gives 200.
        QTest::newRow("mirrored") << ZrVector(1000, 0) << ZrVector(0, 0) << ZrVector(1000, 500)
                                  << ZrVector(250, 100) << ZrVector(750, 200);
        // A side without length has no position along it. The result is 0 for that side, not a
        // division by zero, and the other side is still worked out.
        QTest::newRow("zero width") << ZrVector(0, 0) << ZrVector(0, 0) << ZrVector(0, 1000)
                                    << ZrVector(300, 500) << ZrVector(0, 500);
    }

    void framePermilleInvertsTheFrame()
    {
        QFETCH(ZrVector, c0);
        QFETCH(ZrVector, c1);
        QFETCH(ZrVector, c3);
        QFETCH(ZrVector, p);
        QFETCH(ZrVector, expected);
        const ZrVector q = ZrFigGroup::toFramePermille(p, c0, c1, c3);
        QVERIFY2(near(q, expected), qPrintable(QStringLiteral("%1 %2").arg(q.x).arg(q.y)));
        // A frame without width maps each first coordinate to the same place, so the way back is
        // checked just for the others. The missing third corner is c1 moved along the height, c1 +
        // (c3 - c0).
        if (c0 != c1) {
            const GADRectangle frame = ZrFigGroup::frameOf(c0, c1, c1 + (c3 - c0), c3);
            QVERIFY(near(frame.fromPermille(q), p));
        }
    }

    void freeStretchReplacesFixedFigures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<QVector<ZrVector>>("expectedPoints");
        // The child in the frame (0, 0)-(4000, 4000); the box of a radius
        // 1000 about (2000, 2000) is 250 to 750 per mille.
        const QVector<ZrVector> box
            = {ZrVector(250, 250), ZrVector(250, 750), ZrVector(750, 750), ZrVector(750, 250)};
        const QVector<ZrVector> threePoints
            = {ZrVector(500, 500), ZrVector(750, 500), ZrVector(500, 250)};
        const QVector<ZrVector> circlePoints = {ZrVector(500, 500), ZrVector(750, 500)};
        // The expected points are relative to the frame, so they are the same before and after the
        // stretch. What changes is the kind of figure: a circle cannot have unequal radii, so code
        // 8 gives way to code 43, defined by the four corners of its box.
        QTest::newRow("circle") << 8 << false << true << 43 << box;
        // With Shift held the circle stays the same figure with its two points.
        QTest::newRow("circle with shift") << 8 << true << true << 8 << circlePoints;
        // When the registry cannot make the replacement, the child is kept and not dropped from
        // the group.
        QTest::newRow("circle, no ellipse made") << 8 << false << false << 8 << circlePoints;
        QTest::newRow("isosceles triangle") << 31 << false << true << 30 << threePoints;
        // The replacement for the arc takes the box corners first and the arc's three points after
        // them.
        QTest::newRow("arc") << 44 << false << true << 46 << box + threePoints;
        QTest::newRow("line") << 1 << false << true << 1 << threePoints.mid(0, 2);
    }

    void freeStretchReplacesFixedFigures()
    {
        QFETCH(int, code);
        QFETCH(bool, shift);
        QFETCH(bool, registered);
        QFETCH(int, expectedCode);
        QFETCH(QVector<ZrVector>, expectedPoints);
        // This has to happen before the drag, since the replacement is created during it.
        if (!registered)
            unregisterStretchReplacements();
        ZrFigure *child = makeChild(code);
        // An unusual scale on the original shows below that a replacement starts at 1.0 and does
        // not take it over.
        child->points.scale = 0.01;
        ZrTestFigure *other = makeTestLine(ZrVector(0, 0), ZrVector(4000, 4000));
        ZrFigGroup *group = makeGroup({child, other}, QRectF(0, 0, 4000, 4000));
        setKeyboardModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
        // The drag doubles the width and leaves the height, so the two directions are scaled
        // unequally, which is the case that calls for a replacement.
        group->dragControlPoint(2, at(8000, 4000), ZrVector(8000, 4000), true, false);

        ZrFigure *now = group->children.at(0);
        QCOMPARE(now->typeCode, expectedCode);
        // The same object has to remain whenever the code does not change; a needless replacement
        // would break pointers and ids that refer to the child.
        QCOMPARE(now == child, expectedCode == code);
        // The replacement takes the child's place in the list, so the neighbour keeps its index
        // and with it the painting order.
        QCOMPARE(group->children.at(1), other);
        QVERIFY2(allNear(storedPoints(now), expectedPoints),
            qPrintable(QStringLiteral("%1 points, first %2 %3")
                           .arg(now->points.count())
                           .arg(now->points.at(0)->position.x)
                           .arg(now->points.at(0)->position.y)));
        QCOMPARE(now->style->pen.pen.color(), QColor(Qt::red));
        QCOMPARE(now->groupDepth, quint8(1));
        if (now != child)
            QCOMPARE(now->points.scale, 1.0);
        // With Shift the drag does not simply end at the pointer, so the frame's corner is
        // compared for the free drag alone.
        if (!shift)
            QCOMPARE(now->points.frame.corner2, ZrVector(8000, 4000));
    }

    void stretchedTriangleKeepsItsAttachments()
    {
        // Code 31 is replaced by code 30 in a free stretch, so the figure that the mark is
        // attached to disappears from the group and a new id takes over.
        ZrFigure *triangle = makeChild(31);
        ZrTestFigure *mark = makeTestLine(ZrVector(2000, 2000), ZrVector(0, 0));
        ZrTestFigure *outside = makeTestLine(ZrVector(0, 0), ZrVector(1, 1));
        ZrAttachment onTriangle;
        onTriangle.kind = ZrAttachmentKind::OnFigure;
        onTriangle.firstFigureId = triangle->id;
        onTriangle.dependentFigureId = mark->id;
        mark->points.setAttachment(0, onTriangle);
        // The second attachment refers to a figure that is not in the group. It serves as a
        // control: redirecting has to go by the old id and must not touch attachments to anything
        // else.
        ZrAttachment onOutside = onTriangle;
        onOutside.firstFigureId = outside->id;
        onOutside.dependentPoint = 1;
        mark->points.setAttachment(1, onOutside);
        ZrFigGroup *group = makeGroup({triangle, mark}, QRectF(0, 0, 4000, 4000));
        setKeyboardModifiers(Qt::NoModifier);
        group->dragControlPoint(2, at(8000, 4000), ZrVector(8000, 4000), true, false);

        ZrFigure *replacement = group->children.at(0);
        QVERIFY(replacement != triangle);
        // Without the redirected id the mark would still name the figure that has left the group,
        // and would no longer follow the triangle.
        QCOMPARE(mark->points.at(0)->attachment().firstFigureId, replacement->id);
        QCOMPARE(mark->points.at(0)->attachment().kind, qint32(ZrAttachmentKind::OnFigure));
        QCOMPARE(mark->points.at(1)->attachment().firstFigureId, outside->id);
    }

    void copiesAttachTheCopiesToEachOther()
    {
        ZrTestFigure *a = makeTestLine(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *b = makeTestLine(ZrVector(500, 0), ZrVector(500, 1000));
        ZrAttachment onA;
        onA.kind = ZrAttachmentKind::OnFigure;
        onA.firstFigureId = a->id;
        onA.dependentFigureId = b->id;
        onA.dependentPoint = 0;
        // The link is kept on both sides: b's point names a, and a lists b among its dependents.
        // The test sets both by hand, as the copy has to rebuild both.
        b->points.setAttachment(0, onA);
        a->addDependent(b->points.at(0)->ensureAttachment(), 1);
        ZrFigGroup *group = makeGroup({a, b}, QRectF(0, 0, 1000, 1000));
        ZrConstantSet constants;
        group->setConstantSet(&constants);

        auto *copy = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        copy->copyFrom(group);
        QCOMPARE(copy->children.size(), 2);
        ZrFigure *copyA = copy->children.at(0);
        ZrFigure *copyB = copy->children.at(1);
        QVERIFY(copyA != a && copyB != b);
        // The copy's attachment names the copied line, not the original, or moving the original
        // would drag the copy along.
        QCOMPARE(copyB->points.at(0)->attachment().firstFigureId, copyA->id);
        QCOMPARE(copyA->dependents.size(), 1);
        QCOMPARE(copyA->dependents.at(0).dependentFigureId, copyB->id);
        // The original's list must not grow: the copied dependent belongs to the copied line.
        QCOMPARE(a->dependents.size(), 1);
        // A plain group's copy hands the original's constant set on to its children.
        QCOMPARE(copyA->constantSet.data(), group->constantSet.data());
        QCOMPARE(storedPoints(copyB), storedPoints(b));
        QCOMPARE(copyB->groupDepth, quint8(1));

        // A gallery item's copy leaves the constant sets to the caller.
        ZrFigGallery *item = makeGroup<ZrFigGallery>(
            {makeTestLine(ZrVector(0, 0), ZrVector(10, 10))}, QRectF(0, 0, 10, 10), 65);
        item->aspect = 2.5;
        // The item is given a set, so the null pointer found in the placed child shows that
        // copyFromItem() left it out, and not that there was none to copy.
        item->setConstantSet(group->constantSet);
        auto *placed = static_cast<ZrFigGallery *>(gFigureRegistry.create(ToolGalleryUse, 0));
        placed->copyFromItem(item);
        QCOMPARE(placed->aspect, 2.5);
        QCOMPARE(placed->children.size(), 1);
        QCOMPARE(placed->children.at(0)->constantSet.data(), static_cast<ZrConstantSet *>(nullptr));
    }

    void hitTestsAndSearches()
    {
        auto *empty = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        // hit starts out non-null, so the test can see that a search without result clears it.
        ZrFigure *hit = empty;
        // An empty group reports this large distance, which loses against any figure that is close
        // by.
        QCOMPARE(empty->hitTestShape(ZrVector(0, 0), &hit), 10000000.0);
        QCOMPARE(hit, nullptr);
        // A group counts as containing itself, and a null figure is contained nowhere.
        QVERIFY(empty->contains(empty));
        QVERIFY(!empty->contains(nullptr));

        ZrTestFigure *first = makeTestLine(ZrVector(0, 0), ZrVector(1000, 0));
        ZrTestFigure *second = makeTestLine(ZrVector(0, 100), ZrVector(1000, 100));
        ZrTestFigure *outside = makeTestLine(ZrVector(0, 0), ZrVector(1, 1));
        ZrFigGroup *inner = makeGroup({second}, QRectF(0, 0, 1000, 1000));
        ZrFigGroup *outer = makeGroup({first, inner}, QRectF(0, 0, 1000, 1000));
        // The point is 10 from the second line and 90 from the first. The search goes down through
        // the inner group and reports the line, not the group around it.
        QVERIFY(std::abs(outer->hitTestShape(ZrVector(500, 90), &hit) - 10) < 1e-6);
        QCOMPARE(hit, second);
        // An equal distance keeps the earlier child.
        outer->hitTestShape(ZrVector(500, 50), &hit);
        QCOMPARE(hit, first);
        QVERIFY(outer->contains(second));
        // The outside line is registered like the others, so membership has to be decided by
        // walking the children. The search for its id further down has to come back null for the
        // same reason.
        QVERIFY(!outer->contains(outside));
        QCOMPARE(outer->findById(second->id), second);
        QCOMPARE(outer->findById(outer->id), outer);
        QCOMPARE(outer->findById(outside->id), nullptr);
        // Two lines count as two shapes; the groups around them add nothing.
        QCOMPARE(outer->shapeCount(), 2);
    }

    void galleryThumbnailFrames_data()
    {
        QTest::addColumn<double>("aspect");
        QTest::addColumn<ZrVector>("topLeft");
        QTest::addColumn<ZrVector>("bottomRight");
        // The aspect is height divided by width. The longer side takes 80 of the 100 pixels,
        // leaving a margin of 10, and the other is centred: at 2.0 the width is 40, from 30 to 70.
        QTest::newRow("twice as high") << 2.0 << ZrVector(30, 10) << ZrVector(70, 90);
        QTest::newRow("twice as wide") << 0.5 << ZrVector(10, 30) << ZrVector(90, 70);
        QTest::newRow("square") << 1.0 << ZrVector(10, 10) << ZrVector(90, 90);
        // Zero, negative and undefined aspects fall back to a square, so no such value reaches the
        // division.
        QTest::newRow("zero") << 0.0 << ZrVector(10, 10) << ZrVector(90, 90);
        QTest::newRow("negative") << -3.0 << ZrVector(10, 10) << ZrVector(90, 90);
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << ZrVector(10, 10) << ZrVector(90, 90);
    }

    void galleryThumbnailFrames()
    {
        QFETCH(double, aspect);
        QFETCH(ZrVector, topLeft);
        QFETCH(ZrVector, bottomRight);
        // The line runs from one corner of the frame to the other, so its recorded ends are the
        // corners of the frame it was drawn in.
        ZrTestFigure *line = makeTestLine(ZrVector(0, 0), ZrVector(1000, 1000));
        ZrFigGallery *item
            = makeGroup<ZrFigGallery>({line}, QRectF(0, 0, 1000, 1000), ToolGalleryUse);
        item->aspect = aspect;
        const QImage image = item->thumbnail();
        QCOMPARE(image.size(), QSize(100, 100));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The child was drawn across the frame, on white; the item keeps
        // its corners.
        QCOMPARE(line->calls.size(), 2);
        QCOMPARE(line->calls.last().points.at(0), topLeft.toQPointF());
        QCOMPARE(line->calls.last().points.at(1), bottomRight.toQPointF());
        // The thumbnail moves the item's corners into the picture to draw it, and has to put them
        // back, or drawing a gallery would move its items.
        QCOMPARE(item->points.at(0)->position, ZrVector(0, 0));
        QCOMPARE(item->points.at(2)->position, ZrVector(1000, 1000));
        QCOMPARE(image.pixelColor(50, 5), QColor(Qt::white));
        // The child must not keep a pointer to the image it was painted into, because it would
        // outlive that picture.
        QCOMPARE(line->fillImage, nullptr);
    }

    void galleryPlacement_data()
    {
        QTest::addColumn<ZrVector>("drag");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<ZrVector>("size");
        // The aspect is 0.5, so a width of 100 calls for a height of 50, which fits into the 100
        // that were dragged.
        QTest::newRow("shift, wide drag") << ZrVector(100, 100) << true << ZrVector(100, 50);
        // Here a height of 50 would exceed the drag, so the height of 20 decides and the width
        // becomes 20 / 0.5 = 40.
        QTest::newRow("shift, flat drag") << ZrVector(100, 20) << true << ZrVector(40, 20);
        // The ratio is applied to the lengths, and each axis keeps its own sign.
        QTest::newRow("shift, up and left") << ZrVector(-100, -100) << true << ZrVector(-100, -50);
        QTest::newRow("shift, flat drag left") << ZrVector(-100, 20) << true << ZrVector(-40, 20);
        QTest::newRow("free") << ZrVector(100, 20) << false << ZrVector(100, 20);
    }

    void galleryPlacement()
    {
        QFETCH(ZrVector, drag);
        QFETCH(bool, shift);
        QFETCH(ZrVector, size);
        auto *item = static_cast<ZrFigGallery *>(gFigureRegistry.create(ToolGalleryUse, 0));
        item->aspect = 0.5;
        setKeyboardModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
        GADAttractedPoint first = at(1000, 1000);
        item->placeControlPoint(&first);
        // After the first click the four corners lie on one point, so the frame has no size until
        // the second.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(item->points.at(i)->position, ZrVector(1000, 1000));
        // The step is set by hand to the one in which the opposite corner is placed.
        item->creationStep = 2;
        GADAttractedPoint second = at(1000 + drag.x, 1000 + drag.y);
        item->placeControlPoint(&second);
        const ZrVector corner = ZrVector(1000, 1000) + size;
        QCOMPARE(item->points.at(2)->position, corner);
        QCOMPARE(item->points.at(1)->position, ZrVector(corner.x, 1000));
        QCOMPARE(item->points.at(3)->position, ZrVector(1000, corner.y));
    }

    void streamRoundTrip()
    {
        ZrTestFigure *line = makeTestLine(ZrVector(100, 200), ZrVector(300, 400));
        auto *circle = static_cast<ZrTestCircle *>(gFigureRegistry.create(8, 0));
        circle->place(ZrVector(500, 500), 100);
        ZrFigGallery *item
            = makeGroup<ZrFigGallery>({line, circle}, QRectF(0, 0, 1000, 1000), ToolGalleryUse);
        item->aspect = 2.5;
        const QByteArray bytes = saved(item);

        auto *read = static_cast<ZrFigGallery *>(gFigureRegistry.create(ToolGalleryUse, 0));
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read->readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        // The aspect follows the child list in the stream, so reading it right also shows that the
        // children were read to their exact end.
        QCOMPARE(read->aspect, 2.5);
        QCOMPARE(read->children.size(), 2);
        // The class names show that each child was created from its own code, and not as one
        // general figure.
        QCOMPARE(read->children.at(0)->metaObject()->className(), "ZrTestFigure");
        QCOMPARE(read->children.at(1)->metaObject()->className(), "ZrTestCircle");
        QCOMPARE(storedPoints(read->children.at(0)), storedPoints(line));
        QCOMPARE(read->children.at(1)->groupDepth, quint8(1));
        QCOMPARE(storedPoints(read), storedPoints(item));
        // A plain group has no aspect: its block ends after the children.
        ZrFigGroup *group = makeGroup({}, QRectF(0, 0, 10, 10));
        // The difference is the 8 bytes of the aspect, a double; the two empty figures are
        // otherwise saved alike.
        QCOMPARE(saved(group).size() + 8,
            saved(makeGroup<ZrFigGallery>({}, QRectF(0, 0, 10, 10), ToolGalleryUse)).size());
    }

    void readsHandMadeChildLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<ZrVector>("childPoint");

        const QByteArray groupV5 = groupRecord();
        const QByteArray lineV5 = saved(makeTestLine(ZrVector(100, 200), ZrVector(300, 400)));
        // The child's bytes come from a plain line, yet the class expected is ZrTestFigureMid: the
        // code 2 ahead of the record decides which class is made.
        QTest::newRow("v5") << groupV5 + QByteArray::fromHex("00000001")
                + QByteArray::fromHex("00000002") + lineV5
                            << 5 << QStringList {"ZrTestFigureMid"} << ZrVector(100, 200);

        // In the older versions y runs the other way from 30000, so 29000 is read as 30000 - 29000
        // = 1000. The children's points are thousandths and must be left alone.
        const QVector<ZrVector> corners = {
            ZrVector(0, 30000), ZrVector(1000, 30000), ZrVector(1000, 29000), ZrVector(0, 29000)};
        const QVector<ZrVector> childPoints = {ZrVector(100, 200), ZrVector(300, 400)};
        // A number stands before each child here, and it chooses the class: 32747 gives
        // ZrTestFigureMid. The 99 passed for the record itself has no say in it.
        QTest::newRow("v4") << legacyFigureRecord(4, 32700, corners, false) + le32(2) + le32(32747)
                + legacyFigureRecord(4, 99, childPoints) + le32(12345)
                + legacyFigureRecord(4, 1, childPoints)
                            << 4 << QStringList {"ZrTestFigureMid", "ZrTestFigure"}
                            << ZrVector(100, 200);
        // The count's bytes 2, 0, 255, 255 hold two children (the first
        // class tag comes with them).
        QTest::newRow("v3") << legacyFigureRecord(3, 32700, corners, false)
                + QByteArray::fromHex("0200ffff") + le16(1) + le16(6) + "CZrFig"
                + legacyFigureRecord(3, 33011, childPoints) + le16(qint16(0x8001))
                + legacyFigureRecord(3, 12345, childPoints)
                            << 3 << QStringList {"ZrTestFigureRay", "ZrTestFigure"}
                            << ZrVector(100, 200);
        // The two-byte count is all there is. A reader that takes four bytes at once, as the count
        // and first tag would suggest, has to cope with only two being left.
        QTest::newRow("v3 without children")
            << legacyFigureRecord(3, 32700, corners, false) + le16(0) << 3 << QStringList {}
            << ZrVector();
    }

    void readsHandMadeChildLists()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        QFETCH(QStringList, classes);
        QFETCH(ZrVector, childPoint);
        auto *group = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        ZrFigGroup *reader = group;
        // The readers are tried from the newest to the oldest. One that meets another version has
        // to return false without taking bytes, or the next would start in the wrong place.
        const ZrReadResult result = readBytes(bytes, version, [&](QDataStream &s) {
            return reader->readV5(s) || reader->readV4(s) || reader->readV3(s);
        });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(group->children.size(), classes.size());
        for (int i = 0; i < classes.size(); ++i) {
            QCOMPARE(group->children.at(i)->metaObject()->className(), classes.at(i));
            // Per-mille positions are not turned over.
            QCOMPARE(group->children.at(i)->points.at(0)->position, childPoint);
        }
        if (version < 5)
            QCOMPARE(group->points.at(3)->position, ZrVector(0, 1000));
    }

    void damagedChildListsReadNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        const QByteArray groupV5 = groupRecord();
        const QByteArray lineV5 = saved(makeTestLine(ZrVector(1, 2), ZrVector(3, 4)));
        // Code 64 has no class: its record cannot be skipped.
        QTest::newRow("unknown child code") << groupV5 + QByteArray::fromHex("00000002")
                + QByteArray::fromHex("00000040") + lineV5 + QByteArray::fromHex("00000001")
                + lineV5 << 5;
        // The count claims 16777215 children while the bytes hold one. It has to be held against
        // what is left in the stream, not trusted as a size to reserve.
        QTest::newRow("count past the bytes")
            << groupV5 + QByteArray::fromHex("00ffffff") + QByteArray::fromHex("00000001") + lineV5
            << 5;
        // Read as a signed number, this count is -2.
        QTest::newRow("negative count") << groupV5 + QByteArray::fromHex("fffffffe") << 5;
        // The count and code are right, but the child's record breaks off halfway, so the failure
        // comes after a child has been started.
        QTest::newRow("truncated child") << groupV5 + QByteArray::fromHex("00000001")
                + QByteArray::fromHex("00000001") + lineV5.left(lineV5.size() / 2)
                                         << 5;
        const QVector<ZrVector> corners(4);
        QTest::newRow("v4 count past the bytes")
            << legacyFigureRecord(4, 32700, corners, false) + le32(1 << 30) + le32(1) << 4;
        // The first child has to bring a tag that introduces its class, ffff in the row that reads
        // well; a 5 in that place is damage.
        QTest::newRow("v3 first tag")
            << legacyFigureRecord(3, 32700, corners, false) + le16(2) + le16(5) << 3;
    }

    void damagedChildListsReadNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        auto *group = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        ZrTestFigure *kept = makeTestLine(ZrVector(), ZrVector());
        // The group already has a child. A failed read must leave this list as it was, so children
        // read before the damage may not be put into the group one by one.
        group->children = {kept};
        const ZrReadResult result = readBytes(bytes, version, [&](QDataStream &s) {
            return group->readV5(s) || group->readV4(s) || group->readV3(s);
        });
        QVERIFY(!result.ok);
        // False alone can also mean that the stream has another version. The status is what marks
        // the bytes as damaged.
        QVERIFY(result.status != QDataStream::Ok);
        QCOMPARE(group->children, QVector<ZrFigure *> {kept});
    }

    // Each operation on nested groups visits every line a number of times
    // that does not grow with the depth (it grew 2.6 times a level), and
    // leaves the lines where the frames put them.
    void nestedGroupsVisitEachFigureBoundedTimes_data()
    {
        QTest::addColumn<QString>("operation");
        // The limit holds for the line visited most often, whatever the depth, so a cost that
        // multiplies from level to level cannot hide in an average.
        QTest::addColumn<int>("most"); // visits of any one line
        for (const char *operation :
            {"recompute", "updateTransform", "updateTransform(true)", "setScale", "translate",
                "stretch", "paint", "paint while placed", "copy", "read", "undo snapshot"})
            QTest::newRow(operation) << QString::fromLatin1(operation) << 4;
        // Laid out for the picture, painted, and laid out back.
        QTest::newRow("thumbnail") << QStringLiteral("thumbnail") << 8;
        // Snapping counts the shapes once, not again at every level.
        QTest::newRow("snap points") << QStringLiteral("snap points") << 1;
        QTest::newRow("snap shapes") << QStringLiteral("snap shapes") << 1;
    }
    void nestedGroupsVisitEachFigureBoundedTimes()
    {
        QFETCH(QString, operation);
        QFETCH(int, most);
        gadLevel = 0;
        QVector<int> visits;
        // Three depths are measured: the shallow one is just reported, while 6 and 12 have to give
        // the same count.
        for (const int depth : {2, 6, 12}) {
            ZrFigGroup *top = nestedGroups(depth);
            const QVector<ZrTestFigure *> lines = linesUnder(top);
            QCOMPARE(lines.size(), depth + 1);
            // Taken before the operation; the branches that move the lines adjust it by arithmetic
            // of their own, independent of the frames.
            QVector<ZrVector> expected = pagePlaces(lines);
            // Building the groups has already recomputed the lines, so the counters start again
            // here.
            for (ZrTestFigure *line : lines)
                line->recomputeCount = line->shapeCountCalls = 0;
            // The lines watched are the group's own unless a branch makes new figures, in which
            // case it puts those here.
            QVector<ZrTestFigure *> counted = lines;
            std::unique_ptr<ZrUndoRec> snapshot;
            QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            if (operation == QLatin1String("recompute")) {
                top->needsUpdate = true;
                top->recompute();
            } else if (operation == QLatin1String("updateTransform")) {
                top->updateTransform(false);
            } else if (operation == QLatin1String("updateTransform(true)")) {
                top->updateTransform(true);
            } else if (operation == QLatin1String("setScale")) {
                top->setScale(2.0);
            } else if (operation == QLatin1String("translate")) {
                QVERIFY(top->translate(ZrVector(10, -20)));
                for (ZrVector &place : expected)
                    place = place + ZrVector(10, -20);
            } else if (operation == QLatin1String("stretch")) {
                // The frame runs from 50 to 1050, and the drag takes its right side to 2050. An x
                // of 100 therefore moves to 50 + 2 * 50 = 150, and y stays.
                top->dragControlPoint(2, at(2050, 1050), ZrVector(2050, 1050), true, false);
                // Twice as wide: every x doubles about the frame's left side.
                for (ZrVector &place : expected)
                    place.x = 50 + 2 * (place.x - 50);
            } else if (operation == QLatin1String("paint")) {
                top->paint(&painter, false, nullptr);
            } else if (operation == QLatin1String("paint while placed")) {
                top->setRenderMode(1);
                top->paint(&painter, false, nullptr);
            } else if (operation == QLatin1String("thumbnail")) {
                auto *item = static_cast<ZrFigGallery *>(gFigureRegistry.create(ToolGalleryUse, 0));
                item->copyFrom(top);
                counted = linesUnder(item);
                // Copying visits the new lines too, so their counters are cleared to leave just
                // the work of thumbnail().
                for (ZrTestFigure *line : counted)
                    line->recomputeCount = 0;
                item->thumbnail();
                expected = pagePlaces(counted);
            } else if (operation == QLatin1String("copy")) {
                auto *copy = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
                copy->copyFrom(top);
                // The recompute after the copy is part of what is counted, since a copy is of use
                // only once its lines are laid out.
                copy->needsUpdate = true;
                copy->recompute();
                counted = linesUnder(copy);
            } else if (operation == QLatin1String("read")) {
                const QByteArray bytes = saved(top);
                auto *read = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
                QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read->readV5(s); }).ok);
                read->needsUpdate = true;
                read->recompute();
                counted = linesUnder(read);
                // Saving the figure again has to give the same bytes, so nothing was lost or
                // reordered at any depth.
                QCOMPARE(saved(read), bytes);
            } else if (operation == QLatin1String("undo snapshot")) {
                snapshot = top->newUndoEdit();
                top->translate(ZrVector(10, -20));
                // The move is there to give undo something to take back. Its visits are wiped out
                // so that they don't count against the snapshot.
                for (ZrTestFigure *line : lines)
                    line->recomputeCount = 0;
                snapshot->undo();
                top->needsUpdate = true;
                top->recompute();
            } else if (operation == QLatin1String("snap points")) {
                std::vector<GADAttractedPoint> candidates;
                top->collectCharacteristicPoints(&candidates, 0);
            } else {
                ZrIntersectionList list;
                top->addShapeToList(&list, -1);
                // Each line puts one shape in the list, however deep it lies, and the groups add
                // none of their own.
                QCOMPARE(list.size(), depth + 1);
            }
            // The snapping operations are judged by how often a line was asked for its shape
            // count, the others by how often it was recomputed.
            int mostVisits = 0;
            for (ZrTestFigure *line : counted)
                mostVisits = std::max(mostVisits,
                    operation.startsWith(QLatin1String("snap")) ? line->shapeCountCalls
                                                                : line->recomputeCount);
            visits.append(mostVisits);
            QCOMPARE(counted.size(), depth + 1);
            QVERIFY(allNear(pagePlaces(counted), expected));
            // Clears the figures of this depth before the next is built. The pointers in top,
            // lines and counted are not used after this.
            gFigureRegistry.clear();
        }
        // Equal counts at depths 6 and 12 rule out growth with the depth, and the limit rules out
        // a constant that is too high. The message gives the three counts.
        QVERIFY2(visits.last() <= most && visits.last() == visits.at(1),
            qPrintable(
                QStringLiteral("%1 %2 %3").arg(visits.at(0)).arg(visits.at(1)).arg(visits.at(2))));
    }

    // Groups at most 32 deep read; one level more is damage, in every
    // generation, and the reading group keeps its children.
    void groupsPastTheNestingLimitAreDamaged_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("read");
        // Each version has its own reader, so the limit is tried at its edge and one past it for
        // each.
        for (const int version : {5, 4, 3}) {
            QTest::addRow("v%d at the limit", version)
                << version << ZrFigGroup::deepestNesting << true;
            QTest::addRow("v%d past it", version)
                << version << ZrFigGroup::deepestNesting + 1 << false;
        }
    }
    void groupsPastTheNestingLimitAreDamaged()
    {
        QFETCH(int, version);
        QFETCH(int, depth);
        QFETCH(bool, read);
        QByteArray bytes;
        if (version == 5) {
            bytes = saved(nestedGroups(depth));
        } else {
            // Each group holds the next; the innermost one a line.
            const QVector<ZrVector> corners = {ZrVector(0, 30000), ZrVector(1000, 30000),
                ZrVector(1000, 29000), ZrVector(0, 29000)};
            const QVector<ZrVector> childPoints = {ZrVector(100, 200), ZrVector(300, 400)};
            // The bytes are built from the inside out: the innermost line first, then one group
            // record after another put in front of it.
            bytes = legacyFigureRecord(version, 12345, childPoints);
            for (int level = depth; level >= 1; --level) {
                const QByteArray group = legacyFigureRecord(version, 32700, corners, false);
                // The first round of the loop wraps the line, so that group announces a line as
                // its child; the later ones announce a group.
                const bool line = level == depth;
                // Version 4 writes the count and the child's number. Version 3 has a two-byte
                // count and the ffff tag, and le16(6) is the length of the class name that
                // follows.
                bytes = version == 4 ? group + le32(1) + le32(line ? 12345 : 32700) + bytes
                                     : group + QByteArray::fromHex("0100ffff") + le16(1) + le16(6)
                        + "CZrFig" + bytes;
            }
        }
        auto *group = static_cast<ZrFigGroup *>(gFigureRegistry.create(FigureGroup, 0));
        ZrTestFigure *kept = makeTestLine(ZrVector(), ZrVector());
        group->children = {kept};
        const ZrReadResult result = readBytes(bytes, version, [&](QDataStream &s) {
            return group->readV5(s) || group->readV4(s) || group->readV3(s);
        });
        QCOMPARE(result.ok, read);
        if (read) {
            QCOMPARE(result.consumed, qint64(bytes.size()));
            // The version 5 groups come from nestedGroups() and have a line at each level besides
            // the innermost; the older records hold a single line at the bottom.
            QCOMPARE(linesUnder(group).size(), version == 5 ? depth + 1 : 1);
        } else {
            // The bytes are complete, so running out of data cannot be the reason: the status has
            // to be the one for corrupt data.
            QCOMPARE(result.status, QDataStream::ReadCorruptData);
            QCOMPARE(group->children, QVector<ZrFigure *> {kept});
        }
    }

    void groupOperationsReachTheChildren()
    {
        ZrTestFigure *line = makeTestLine(ZrVector(0, 0), ZrVector(100, 100));
        ZrFigGroup *group = makeGroup({line}, QRectF(0, 0, 100, 100));
        // Setters called on the group pass the value down to the child, and the group's own style
        // takes the line colour as well.
        group->setLineColor(Qt::blue);
        group->setFillTransparency(40);
        group->setLineThickness(QStringLiteral("3pt"));
        group->setRenderMode(2);
        QCOMPARE(line->style->pen.pen.color(), QColor(Qt::blue));
        QCOMPARE(group->style->pen.pen.color(), QColor(Qt::blue));
        // The value of 40 arrives as the brush's alpha unchanged, on the scale of 0 to 255.
        QCOMPARE(line->style->brush.color().alpha(), 40);
        QCOMPARE(line->style->widthText, QStringLiteral("3pt"));
        QCOMPARE(line->renderMode, 2);

        // The page pipeline paints children with their own pens, fill first.
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        group->setRenderMode(0);
        // Earlier drawing is forgotten, so the two calls counted below belong to this draw(): the
        // fill first and then the outline, which therefore lies on top.
        line->calls.clear();
        // The pen and brush passed in are empty, so the blue found in the child's call must come
        // from its own style.
        group->draw(&painter, ZrPen(), QBrush(), nullptr);
        QCOMPARE(line->calls.size(), 2);
        QVERIFY(line->calls.at(0).fill);
        QCOMPARE(line->calls.at(1).pen.pen.color(), QColor(Qt::blue));
    }

    void snapshotSharesTheChildren()
    {
        ZrTestFigure *line = makeTestLine(ZrVector(0, 0), ZrVector(100, 100));
        ZrFigGroup *group = makeGroup({line}, QRectF(0, 0, 100, 100));
        // Figures made by the registry add to its size, so an unchanged count shows that the
        // snapshot made no copies of the children.
        const int registered = gFigureRegistry.size();
        std::unique_ptr<ZrUndoRec> record = group->newUndoEdit();
        QCOMPARE(gFigureRegistry.size(), registered);
        group->translate(ZrVector(50, 0));
        // Clearing the list drops the pointer but not the line, so undo can put the same object
        // back.
        group->children.clear();
        record->undo();
        QCOMPARE(group->points.at(0)->position, ZrVector(0, 0));
        QCOMPARE(group->children, QVector<ZrFigure *> {line});
        // Redo has to bring back both changes, the moved frame and the empty list, so the state
        // before the undo was kept as well.
        record->redo();
        QCOMPARE(group->points.at(0)->position, ZrVector(50, 0));
        QVERIFY(group->children.isEmpty());
        QCOMPARE(gFigureRegistry.size(), registered);
    }

    void permilleToPixels()
    {
        ZrFigGroup *group = makeGroup({}, QRectF(1000, 2000, 4000, 8000));
        group->setScale(2.0);
        // Half of the width of 4000 from the left side at 1000 is 3000 on the page, and the scale
        // of 2.0 divides it to 1500. For y, 2000 + 250 thousandths of 8000 is 4000, which gives
        // 2000.
        QCOMPARE(group->permilleToPixelX(500), 1500.0);
        QCOMPARE(group->permilleToPixelY(250), 2000.0);
        group->points.scale = 0.01;
        // With a scale as small as 0.01 the call first sets the scale to 1.0 and then divides by
        // that, so the left side comes out at 1000 and not at 100000.
        QCOMPARE(group->permilleToPixelX(0), 1000.0);
        QCOMPARE(group->points.scale, 1.0);
    }
};

ZR_TEST_MAIN(TestZrFigGroup)
#include "tst_zrfiggroup.moc"
