/*
 * Checks a rectangle as a coordinate frame and as a stored block, then the filled variant. The
 * frame tests convert between page points and thousandths of the two sides, counted from corner 0.
 * The stream tests turn a frame into bytes, set the global documentFormatVersion through a
 * VersionScope and only then call a reader, because the readers depend on that global as well as
 * on the stream. The filled-rectangle tests pack a position into one number with parameterAt or
 * project and unpack it with pointAt.
 */
#include "GADAttractedPoint.h"
#include "GADFilledRect.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDataStream>
#include <QTest>

#include <cmath>

// Table rows carry frames through QVariant, so the type must be registered and a copy must keep
// its corners.
Q_DECLARE_METATYPE(GADRectangle)

namespace {
// 1.0, 2.0, ... as big-endian doubles.
const char *const beOne = "3ff0000000000000";
const char *const beTwo = "4000000000000000";

QByteArray frameBytes(const GADRectangle &frame)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // A fixed stream version keeps the bytes the same whichever Qt 5 or later default applies.
    // Doubles take 8 bytes each, so four corners of two coordinates make 64.
    stream.setVersion(QDataStream::Qt_4_8);
    frame.write(stream);
    return bytes;
}

// The version is global, so the destructor restores it even when a failing QVERIFY returns early;
// otherwise one failed test would change the format for those after it.
struct VersionScope
{
    explicit VersionScope(int version) : saved(documentFormatVersion)
    {
        documentFormatVersion = version;
    }
    ~VersionScope() { documentFormatVersion = saved; }
    int saved;
};
} // namespace

/// The rectangle as a figure's frame: per-mille coordinates and the frame's
/// stream form in each document format version; the filled rectangle's
/// one-number positions.
class TestGADRectangleFrame : public QObject
{
    Q_OBJECT

private slots:
    void nullFrameKeepsPageCoordinates()
    {
        const GADRectangle &frame = GADRectangle::nullFrame();
        QVERIFY(frame.isNull());
        // A null frame has no side lengths to divide by, so both conversions hand the point back
        // unchanged.
        QCOMPARE(frame.fromPermille(ZrVector(1234, -5)), ZrVector(1234, -5));
        QCOMPARE(frame.toPermille(ZrVector(1234, -5)), ZrVector(1234, -5));
        // A copy is still null: the state comes from the corners, not from being the shared
        // nullFrame object.
        const GADRectangle copy = frame;
        QVERIFY(copy.isNull());
    }

    void permille_data()
    {
        QTest::addColumn<GADRectangle>("frame");
        QTest::addColumn<ZrVector>("permille");
        QTest::addColumn<ZrVector>("page");
        const GADRectangle wide(
            ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 500), ZrVector(0, 500));
        // The page point is corner 0 + side 1 * x / 1000 + side 2 * y / 1000. Here that is 1000 *
        // 0.5 = 500 across and 500 * 0.5 = 250 down.
        QTest::newRow("centre") << wide << ZrVector(500, 500) << ZrVector(500, 250);
        QTest::newRow("corner 0") << wide << ZrVector(0, 0) << ZrVector(0, 0);
        QTest::newRow("corner 2") << wide << ZrVector(1000, 1000) << ZrVector(1000, 500);
        QTest::newRow("outside") << wide << ZrVector(-250, 1500) << ZrVector(-250, 750);
        // 3-4-5 rotation, offset from the origin, side 1 of 500 and side 2 of 250.
        const GADRectangle turned(
            ZrVector(100, 200), ZrVector(400, 600), ZrVector(200, 750), ZrVector(-100, 350));
        // Side 1 is (300, 400) and side 2 is (-200, 150). With 0.2 and 0.4 of them, x = 100 + 60 -
        // 80 = 80 and y = 200 + 80 + 60 = 340.
        QTest::newRow("turned") << turned << ZrVector(200, 400) << ZrVector(80, 340);
        QTest::newRow("turned negative")
            << turned << ZrVector(-100, -1000) << ZrVector(100 - 30 + 200, 200 - 40 - 150);
        // Side 1 pointing right and side 2 up (the normalised corner order).
        const GADRectangle upright(
            ZrVector(-50, 50), ZrVector(150, 50), ZrVector(150, -50), ZrVector(-50, -50));
        // Side 2 is (0, -100), so a growing second value moves up the page: x = -50 + 50 = 0 and y
        // = 50 - 75 = -25.
        QTest::newRow("upright") << upright << ZrVector(250, 750) << ZrVector(0, -25);
    }

    void permille()
    {
        QFETCH(GADRectangle, frame);
        QFETCH(ZrVector, permille);
        QFETCH(ZrVector, page);
        const ZrVector onPage = frame.fromPermille(permille);
        QVERIFY2(distanceBetween(onPage, page) < 1e-9,
            qPrintable(QString("%1, %2").arg(onPage.x).arg(onPage.y)));
        QCOMPARE(frame.fromPermilleValues(permille.x, permille.y), onPage);
        const ZrVector back = frame.toPermille(page);
        QVERIFY2(distanceBetween(back, permille) < 1e-9,
            qPrintable(QString("%1, %2").arg(back.x).arg(back.y)));
        // Page to frame to page.
        const ZrVector q(-321.5, 987.25);
        // The point lies outside these frames, so the conversion must not clamp. The round trip is
        // exact up to rounding because neither side has zero length.
        QVERIFY(distanceBetween(frame.fromPermille(frame.toPermille(q)), q) < 1e-9);
    }

    // A frame with a side of zero length: 0 along that side, the other side
    // as usual, and back onto the frame's line or point.
    void flatFramePermille_data()
    {
        QTest::addColumn<GADRectangle>("frame");
        QTest::addColumn<ZrVector>("page");
        QTest::addColumn<ZrVector>("permille");
        const GADRectangle level(
            ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 0), ZrVector(0, 0));
        QTest::newRow("level, on it") << level << ZrVector(500, 0) << ZrVector(500, 0);
        // Side 2 has no length, so the 70 off the line cannot be expressed and becomes 0.
        QTest::newRow("level, off it") << level << ZrVector(250, 70) << ZrVector(250, 0);
        const GADRectangle upright(
            ZrVector(300, 100), ZrVector(300, 100), ZrVector(300, 600), ZrVector(300, 600));
        // Side 1 has no length and gives 0; along side 2 it is (350 - 100) / 500 * 1000 = 500.
        QTest::newRow("upright") << upright << ZrVector(300, 350) << ZrVector(0, 500);
        const GADRectangle point(
            ZrVector(40, 40), ZrVector(40, 40), ZrVector(40, 40), ZrVector(40, 40));
        QTest::newRow("a point") << point << ZrVector(90, -10) << ZrVector(0, 0);
    }

    void flatFramePermille()
    {
        QFETCH(GADRectangle, frame);
        QFETCH(ZrVector, page);
        QFETCH(ZrVector, permille);
        // Makes sure the row tests the flat case: a null frame would return page coordinates
        // unchanged.
        QVERIFY(!frame.isNull());
        const ZrVector found = frame.toPermille(page);
        QVERIFY2(distanceBetween(found, permille) < 1e-9,
            qPrintable(QString("%1, %2").arg(found.x).arg(found.y)));
        const ZrVector back = frame.fromPermille(found);
        // Only finite values are required, since the part off the line is gone: (250, 0) cannot
        // lead back to (250, 70).
        QVERIFY(std::isfinite(back.x) && std::isfinite(back.y));
    }

    void writesSixtyFourBytes()
    {
        const GADRectangle frame(ZrVector(1, 2), ZrVector(2, 2), ZrVector(2, 1), ZrVector(1, 1));
        const QByteArray bytes = frameBytes(frame);
        QCOMPARE(bytes.size(), 64);
        // The block is just the corners 0 to 3, x before y, without a header. Sides and axes are
        // not stored, so a reader has to derive them again.
        QCOMPARE(bytes.toHex(),
            QByteArray(beOne) + beTwo + beTwo + beTwo + beTwo + beOne + beOne + beOne);
    }

    void readsEachVersion()
    {
        GADRectangle frame(ZrVector(0, 0), ZrVector(300, 0), ZrVector(300, 200), ZrVector(0, 200));
        // Not a rectangle: the reader rebuilds without squaring.
        GADRectangle stored;
        // The fields are set directly because the constructor would square these corners and (5,
        // 7) would be lost. write stores them as they are.
        stored.corner0 = ZrVector(1, 2);
        stored.corner1 = ZrVector(2, 2);
        stored.corner2 = ZrVector(5, 7);
        stored.corner3 = ZrVector(1, 1);
        const QByteArray bytes = frameBytes(stored);
        {
            VersionScope version(5);
            QDataStream stream(bytes);
            stream.setVersion(QDataStream::Qt_4_8);
            QVERIFY(frame.readV5(stream));
            QVERIFY(stream.atEnd());
            QCOMPARE(frame.corner2, ZrVector(5, 7));
            // Side 1 is corner 1 - corner 0 and side 2 is corner 3 - corner 0 = (0, -1). Corner 2
            // plays no part; from corner 1 to it would be (3, 5).
            QCOMPARE(frame.side1, ZrVector(1, 0));
            QCOMPARE(frame.side2, ZrVector(0, -1));
            QCOMPARE(frame.axis2, ZrVector(0, -1));
        }
        for (int version : {4, 3}) {
            VersionScope scope(version);
            QDataStream stream(bytes);
            stream.setVersion(QDataStream::Qt_4_8);
            GADRectangle untouched(
                ZrVector(0, 0), ZrVector(300, 0), ZrVector(300, 200), ZrVector(0, 200));
            // A reader called for the wrong version must refuse before it consumes anything, so
            // that the same stream can still go to another reader. Both the position and the old
            // corners are checked.
            QVERIFY(!untouched.readV5(stream));
            QCOMPARE(stream.device()->pos(), 0);
            QCOMPARE(untouched.corner2, ZrVector(300, 200));
            // Version 4 blocks carry no frame: true, nothing read.
            QCOMPARE(untouched.readV4(stream), version == 4);
            QCOMPARE(stream.device()->pos(), 0);
            QCOMPARE(untouched.corner2, ZrVector(300, 200));
        }
        VersionScope scope(5);
        QDataStream stream(bytes);
        // The refusal works the other way too: in version 5 the version 3 reader returns false and
        // leaves the stream at its start.
        QVERIFY(!frame.readV3(stream));
        QCOMPARE(stream.device()->pos(), 0);
    }

    void readsVersion3LittleEndian()
    {
        // Four corners as raw little-endian doubles: (1, 2) (2, 2) (2, 1) (1, 1).
        const QByteArray one = QByteArray::fromHex("000000000000f03f");
        const QByteArray two = QByteArray::fromHex("0000000000000040");
        // QDataStream is big-endian by default and is not switched here, so readV3 has to deal
        // with the byte order of these doubles itself.
        const QByteArray block = one + two + two + two + two + one + one + one;
        VersionScope scope(3);
        QDataStream stream(block);
        stream.setVersion(QDataStream::Qt_4_8);
        GADRectangle frame;
        QVERIFY(frame.readV3(stream));
        QVERIFY(stream.atEnd());
        QCOMPARE(frame.corner0, ZrVector(1, 2));
        QCOMPARE(frame.corner1, ZrVector(2, 2));
        QCOMPARE(frame.corner2, ZrVector(2, 1));
        QCOMPARE(frame.corner3, ZrVector(1, 1));
        QCOMPARE(frame.side2, ZrVector(0, -1));
    }

    void shortBlockKeepsTheFrame_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("5") << 5;
        QTest::newRow("3") << 3;
    }
    void shortBlockKeepsTheFrame()
    {
        QFETCH(int, version);
        GADRectangle stored(ZrVector(1, 2), ZrVector(2, 2), ZrVector(2, 1), ZrVector(1, 1));
        QByteArray bytes = frameBytes(stored); // the legacy reader takes any 64 bytes
        // The remaining 60 bytes hold seven doubles and half of the last, the y of corner 3. A
        // reader that stored corners as it went would leave a mix of old and new, so the frame may
        // change only after a complete read.
        bytes.chop(4);
        VersionScope scope(version);
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        GADRectangle frame(ZrVector(0, 0), ZrVector(300, 0), ZrVector(300, 200), ZrVector(0, 200));
        QVERIFY(version == 5 ? !frame.readV5(stream) : !frame.readV3(stream));
        QCOMPARE(frame.corner0, ZrVector(0, 0));
        QCOMPARE(frame.corner2, ZrVector(300, 200));
        QCOMPARE(frame.side1, ZrVector(300, 0));
    }

    // The whole part of the parameter is per mille along side 1, the fraction is the share along
    // side 2. For (600.4, 200), 500.4 is cut to 500 and 100 / 400 = 0.25, giving 500.25. pointAt
    // therefore returns x = 600, without the 0.4.
    void filledRectParameters_data()
    {
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<double>("parameter");
        QTest::addColumn<int>("part");
        QTest::addColumn<ZrVector>("pointAt");
        // 1000 by 400 from (100, 100).
        QTest::newRow("inside") << ZrVector(600.4, 200) << 500.25 << 0 << ZrVector(600, 200);
        QTest::newRow("corner 0") << ZrVector(100, 100) << 0.0 << 0 << ZrVector(100, 100);
        // On the far side 2 edge b is 1; kept below 1 so that it does not
        // carry into the per-mille part.
        QTest::newRow("far corner")
            << ZrVector(1100, 500) << 1000.999 << 0 << ZrVector(1100, 499.6);
        // A share of 1 would turn 500 into 501, a different place along side 1. With 0.999 the
        // point comes back at y = 100 + 0.999 * 400 = 499.6.
        QTest::newRow("far side 2 edge")
            << ZrVector(600, 500) << 500.999 << 0 << ZrVector(600, 499.6);
        // Just past the end of side 1 the whole part is 999, not the 1000 of a point exactly on
        // that edge, so pointAt gives x = 100 + 999 = 1099.
        QTest::newRow("beyond by the margin")
            << ZrVector(1100.05, 300) << 999.5 << 0 << ZrVector(1099, 300);
        QTest::newRow("margin before") << ZrVector(99.95, 99.99) << 0.0 << 0 << ZrVector(100, 100);
        // Part -1 marks a point that has no position here. The not-a-number column is a filler:
        // the test looks at pointAt only when part is 0.
        QTest::newRow("outside") << ZrVector(2000, 200) << GADMath::missing << -1
                                 << ZrVector(qQNaN(), qQNaN());
    }

    void filledRectParameters()
    {
        QFETCH(ZrVector, p);
        QFETCH(double, parameter);
        QFETCH(int, part);
        QFETCH(ZrVector, pointAt);
        const GADFilledRect r(
            ZrVector(100, 100), ZrVector(1100, 100), ZrVector(1100, 500), ZrVector(100, 500));
        const ZrAttachmentTarget at = r.parameterAt(p);
        // This also covers the outside row, which works only because GADMath::missing is finite; a
        // not-a-number value would fail the comparison.
        QVERIFY(qAbs(at.parameter - parameter) < 1e-9);
        QCOMPARE(at.part, part);
        ZrAttachmentTarget target;
        // Leftover values are planted to show that project resets parameter2 and text. The project
        // of a plain GADRectangle leaves parameter2 as it was.
        target.parameter2 = 3;
        target.text = "x";
        if (part == 0) {
            // project returns the point itself, not the coarser place its parameter stands for:
            // (600.4, 200) stays, while pointAt gives (600, 200).
            QCOMPARE(r.project(p, &target, true), p);
            QCOMPARE(target.parameter, at.parameter);
            QCOMPARE(target.parameter2, 0.0);
            QCOMPARE(target.part, part);
            QVERIFY(target.text.isEmpty());
            QVERIFY(distanceBetween(r.pointAt(at), pointAt) < 1e-9);
        }
    }

    /// A point beyond the area, as the snapping reach of its outline takes
    /// it, is put on the nearest side, where its target names it again.
    void filledRectProjectsOutsidePointsOntoItsSide_data()
    {
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<ZrVector>("foot");
        QTest::newRow("right") << ZrVector(1130, 200) << ZrVector(1100, 200);
        QTest::newRow("above") << ZrVector(600, 60) << ZrVector(600, 100);
        QTest::newRow("far off") << ZrVector(2000, 300) << ZrVector(1100, 300);
    }
    void filledRectProjectsOutsidePointsOntoItsSide()
    {
        QFETCH(ZrVector, p);
        QFETCH(ZrVector, foot);
        const GADFilledRect r(
            ZrVector(100, 100), ZrVector(1100, 100), ZrVector(1100, 500), ZrVector(100, 500));
        ZrAttachmentTarget target;
        // parameterAt answers part -1 for a point this far out; project first moves it to the
        // nearest side and then reports part 0.
        QVERIFY(distanceBetween(r.project(p, &target, true), foot) < 1e-9);
        QCOMPARE(target.part, 0);
        // The wider limit allows for the packing: a whole per mille is 1 unit on the side of 1000,
        // and the share held at 0.999 costs 0.4 on the side of 400.
        QVERIFY(distanceBetween(r.pointAt(target), foot) < 2.0);
    }

    void filledRectShape()
    {
        GADFilledRect r(ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 500), ZrVector(0, 500));
        QCOMPARE(r.kind, 10);
        // The inside counts as part of the shape, so the distance is 0 there, whereas a plain
        // GADRectangle measures to its outline.
        QCOMPARE(r.distance(ZrVector(300, 300)), 0.0);
        QCOMPARE(r.distance(ZrVector(300, 530)), 30.0);
        const GADFilledRect flat(
            ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 0), ZrVector(0, 0));
        const ZrAttachmentTarget at = flat.parameterAt(ZrVector(5, 0));
        // With a height of 0 there is no share along side 2 to compute, and even a point on the
        // line gets part -1. The parameter is 0 here but GADMath::missing for an outside point, so
        // callers should test part to detect failure.
        QCOMPARE(at.parameter, 0.0);
        QCOMPARE(at.part, -1);

        std::vector<GADAttractedPoint> out;
        r.addSnapPoints(&out, 0);
        // The filled rectangle offers no snap points, where a plain GADRectangle adds its four
        // vertices and four mid points.
        QVERIFY(out.empty());
        const std::unique_ptr<GADBase> clone = r.clone();
        // clone has to keep the derived type. A plain GADRectangle copy would measure to the
        // outline and give 200 for (300, 300) instead of 0.
        QVERIFY(dynamic_cast<GADFilledRect *>(clone.get()));
        QCOMPARE(clone->distance(ZrVector(300, 300)), 0.0);
    }
};

ZR_TEST_MAIN(TestGADRectangleFrame)
#include "tst_gadrectangleframe.moc"
