/*
 * Exercises an array of control points against hand-built byte strings and small arrays made in
 * memory. The helpers build one sample array, its expected big-endian hex and little-endian
 * streams of versions 3 and 4; the read tests feed these bytes to the readers, whole, cut or
 * altered, and compare the resulting array. The other tests cover the path from a stored position
 * through frame and scale to a cached page position, where the dirty and changed flags decide what
 * is computed again, and who owns an attachment after growth, copying and assignment.
 */
#include "GADFactory.h"
#include "ZrControlPointArray.h"
#include "ZrDrawingTestState.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QTest>

namespace {
// Gives nearly every field a value of its own, so that two fields swapped in a reader or writer
// show up in the comparison. The third figure id keeps its default of -1, which is the ffffffff in
// the expected hex.
ZrAttachment sampleAttachment(qint32 kind)
{
    ZrAttachment a;
    a.kind = kind;
    a.firstFigureId = 4;
    a.secondFigureId = 5;
    a.dependentFigureId = 7;
    a.dependentPoint = 2;
    a.selector = 3;
    a.spare = -2;
    a.target.parameter = 0.5;
    a.target.parameter2 = 2.0;
    a.target.part = 1;
    a.target.text = QStringLiteral("ab");
    a.mode = 2;
    return a;
}

// Points [attached (1, 2), free (3, 4), attached (5, 6)] in a frame.
ZrControlPointArray sampleArray()
{
    ZrControlPointArray array;
    const ZrVector at[] = {{1, 2}, {3, 4}, {5, 6}};
    // Editing index 0, 1 and 2 grows the empty array to three points, which the calls below then
    // address by index.
    for (int i = 0; i < 3; ++i)
        array.editPoint(i)->position = at[i];
    array.setAttachment(0, sampleAttachment(1));
    array.setAttachment(2, sampleAttachment(8));
    array.at(1)->handleVisible = false;
    array.frame = GADRectangle(ZrVector(0, 0), ZrVector(2, 0), ZrVector(2, 1), ZrVector(0, 1));
    return array;
}

// The attachment of sampleAttachment(kind) in the current form.
QByteArray attachmentHex(const char *kind)
{
    // Eleven 32-bit integers, two doubles, the part, the text and the mode make 76 bytes. The text
    // is led by its length in bytes, not characters: "ab" is two UTF-16 units, hence 4.
    return QByteArray(kind)
        + "00000004"
          "00000005"
          "ffffffff"
          "00000000"
          "00000000"
          "00000000"
          "00000007"
          "00000002"
          "00000003"
          "fffffffe"
          "3fe0000000000000"
          "4000000000000000"
          "00000001"
          "0000000400610062"
          "00000002";
}

// The count comes first, then for each point two doubles and two flag bytes, then the four frame
// corners as eight doubles. An attachment follows the flags only where the point has one, so
// points differ in length: 94 bytes for the first, 18 for the second. The total is 4 + 94 + 18 +
// 94 + 64 = 274 bytes.
const QByteArray sampleHex = "00000003"
                             "3ff0000000000000"
                             "4000000000000000"
                             "0100"
    + attachmentHex("00000001")
    + "4008000000000000"
      "4010000000000000"
      "0001"
      "4014000000000000"
      "4018000000000000"
      "0100"
    + attachmentHex("00000008")
    + "0000000000000000"
      "0000000000000000"
      "4000000000000000"
      "0000000000000000"
      "4000000000000000"
      "3ff0000000000000"
      "0000000000000000"
      "3ff0000000000000";

// Little-endian attachment of kind 1 to figure 4; the target's text only in
// version 4.
QByteArray legacyAttachment(int version)
{
    // With the two integers written here, index 5 of the loop is the eighth integer, the place of
    // the dependent figure id in the current form too; the test expects 9 back from it.
    QByteArray bytes = le32(1) + le32(4);
    for (int i = 0; i < 9; ++i)
        bytes += le32(i == 5 ? 9 : 0);
    bytes += leDouble(0.25) + leDouble(0) + le32(2);
    if (version == 4)
        bytes += legacyString("ab");
    return bytes + le32(3);
}

// Two points, free at (10, 1000) and attached at (20, 0), then the
// discarded double.
QByteArray legacyArray(int version)
{
    // The flag bytes 1 1 mark a point without an attachment record; after 0 0 the record follows
    // at once. The closing 99 has no field to land in but must still be consumed, or whatever
    // follows the array in a stream would be read from the wrong place.
    return le32(2) + leDouble(10) + leDouble(1000) + char(1) + char(1) + leDouble(20) + leDouble(0)
        + char(0) + char(0) + legacyAttachment(version) + leDouble(99);
}
} // namespace

/// Control points and their array: the frame mapping, growth and
/// attachments, deep copies and the stream forms of all three generations.
class TestZrControlPointArray : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void writesCurrentForm()
    {
        const ZrControlPointArray array = sampleArray();
        QCOMPARE(writtenHex([&](QDataStream &s) { array.write(s); }), sampleHex);
    }

    void readsCurrentForm()
    {
        ZrControlPointArray array;
        // Leaves seven points in the array beforehand, so the count of 3 below proves that reading
        // replaces the old points instead of adding to them.
        array.editPoint(6);
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(sampleHex), 5, [&](QDataStream &s) { return array.readV5(s); });
        QVERIFY(result.ok);
        // Two hex digits stand for one byte, so all 274 bytes including the frame must be used up.
        QCOMPARE(result.consumed, qint64(sampleHex.size() / 2));
        QCOMPARE(array.count(), 3);
        QVERIFY(array.at(0)->hasAttachment());
        QVERIFY(!array.at(1)->hasAttachment());
        QVERIFY(array.at(2)->hasAttachment());
        QVERIFY(!array.at(1)->handleVisible);
        // Page positions are not part of the stream, so a point that was just read has to be
        // marked for mapping.
        QVERIFY(array.at(0)->dirty);
        QCOMPARE(array.at(2)->attachment().kind, 8);
        QCOMPARE(array.at(2)->attachment().spare, -2);
        QCOMPARE(array.at(0)->attachment().target.text, QStringLiteral("ab"));
        QCOMPARE(array.at(2)->position, ZrVector(5, 6));
        QCOMPARE(array.frame.corner2, ZrVector(2, 1));
        QCOMPARE(array.frame.side2, ZrVector(0, 1));
        // Written again, byte for byte the same.
        QCOMPARE(writtenHex([&](QDataStream &s) { array.write(s); }), sampleHex);
    }

    void readsLegacyForms_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("v4") << 4 << "ab";
        QTest::newRow("v3") << 3 << "";
    }

    void readsLegacyForms()
    {
        QFETCH(int, version);
        QFETCH(QString, text);
        // Starts from a filled array with a frame. The old streams hold no frame, so the null
        // frame checked at the end shows that the reader clears the previous one.
        ZrControlPointArray array = sampleArray();
        const QByteArray bytes = legacyArray(version);
        const ZrReadResult result = readBytes(bytes, version,
            [&](QDataStream &s) { return version == 4 ? array.readV4(s) : array.readV3(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(array.count(), 2);
        // The old forms count y from the other end of a 30000 unit range: 1000 becomes 30000 -
        // 1000 = 29000, and 0 becomes 30000. The x value is kept.
        QCOMPARE(array.at(0)->position, ZrVector(10, 29000));
        QCOMPARE(array.at(1)->position, ZrVector(20, 30000));
        QVERIFY(!array.at(0)->hasAttachment());
        const ZrAttachment &a = array.at(1)->attachment();
        QCOMPARE(a.kind, 1);
        QCOMPARE(a.firstFigureId, 4);
        QCOMPARE(a.dependentFigureId, 9);
        QCOMPARE(a.target.parameter, 0.25);
        QCOMPARE(a.target.part, 2);
        QCOMPARE(a.target.text, text);
        QCOMPARE(a.mode, 3);
        QVERIFY(!array.at(1)->handleVisible);
        QVERIFY(array.frame.isNull());
    }

    void readersOfOtherGenerationsReadNothing()
    {
        ZrControlPointArray array = sampleArray();
        const QByteArray bytes = QByteArray::fromHex(sampleHex);
        // The bytes themselves are valid for readV5; only the stream's version is wrong. Zero
        // bytes consumed means the version is checked before the count is read.
        for (int version : {3, 4}) {
            const ZrReadResult result
                = readBytes(bytes, version, [&](QDataStream &s) { return array.readV5(s); });
            QVERIFY(!result.ok);
            QCOMPARE(result.consumed, qint64(0));
        }
        QCOMPARE(array.count(), 3);
    }

    void damagedArraysLeaveTheArray_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        const QByteArray v5 = QByteArray::fromHex(sampleHex);
        // The count fills the first four bytes, so mid(4) keeps the rest intact. 7fffffff claims
        // far more points than the data holds, and ffffffff in the next row is -1.
        QTest::newRow("v5 count past the bytes")
            << QByteArray::fromHex("7fffffff") + v5.mid(4) << 5;
        QTest::newRow("v5 negative count") << QByteArray::fromHex("ffffffff") + v5.mid(4) << 5;
        // One byte short, in the last double of the frame: all points have been read by then, yet
        // the array must stay as it was.
        QTest::newRow("v5 without the frame") << v5.left(v5.size() - 1) << 5;
        // The first attachment starts at byte 22, after the count, two doubles and two flags, so
        // 40 bytes end 18 bytes into it.
        QTest::newRow("v5 cut in an attachment") << v5.left(40) << 5;
        // Painters spin on NaN and int conversions overflow past a thousand pages.
        QByteArray notANumber = v5;
        // Offset 4 is the x of the first point, right after the count; offset 12, used below, is
        // its y.
        notANumber.replace(4, 8, QByteArray::fromHex("fff895f312bb512b"));
        QTest::newRow("v5 point not a number") << notANumber << 5;
        QByteArray far = v5;
        // This value is finite, so a test for NaN and infinity alone would let it through; the
        // reader also has to limit the range.
        far.replace(12, 8, QByteArray::fromHex("41cdcd6500000000"));
        QTest::newRow("v5 point a billion units off") << far << 5;
        QByteArray infinite = v5;
        infinite.replace(12, 8, QByteArray::fromHex("fff0000000000000"));
        QTest::newRow("v5 point at infinity") << infinite << 5;
        const QByteArray v4 = legacyArray(4);
        QTest::newRow("v4 huge count") << le32(1 << 28) + v4.mid(4) << 4;
        // The count and the first point's two doubles take exactly 20 bytes, so the data ends
        // before the flag bytes.
        QTest::newRow("v4 cut in a point") << v4.left(20) << 4;
        // Cuts into the discarded double, which shows that a failure to read even an unused value
        // fails the whole array.
        QTest::newRow("v4 without the double") << v4.left(v4.size() - 2) << 4;
        QTest::newRow("v4 point not a number")
            << le32(2) + QByteArray::fromHex("000000000000f87f") + v4.mid(12) << 4;
        QByteArray nanParameter = v5;
        // Byte 66: the count, the first point's two doubles and two flags, then the eleven
        // integers that precede the parameter in the attachment.
        const int parameterAt = 4 + 8 + 8 + 2 + 11 * 4;
        nanParameter.replace(parameterAt, 8, QByteArray::fromHex("7ff8000000000000"));
        QTest::newRow("v5 attachment parameter not a number") << nanParameter << 5;
    }

    void damagedArraysLeaveTheArray()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        ZrControlPointArray array;
        // One recognisable point stands in for existing content; a reader that stored points
        // before it had checked the whole input would change the count or this position.
        array.editPoint(0)->position = ZrVector(7, 7);
        const ZrReadResult result = readBytes(bytes, version,
            [&](QDataStream &s) { return version == 5 ? array.readV5(s) : array.readV4(s); });
        QVERIFY(!result.ok);
        // The stream must carry the error as well as the return value, so that code reading on
        // from the same stream can notice it.
        QVERIFY(result.status != QDataStream::Ok);
        QCOMPARE(array.count(), 1);
        QCOMPARE(array.at(0)->position, ZrVector(7, 7));
    }

    void mapsThroughTheFrame()
    {
        ZrControlPointArray array;
        array.editPoint(0)->position = ZrVector(500, 500);
        array.scale = 2.0;
        // Without a frame the position is only divided by the scale: 500 / 2 = 250.
        QCOMPARE(array.point(0), QPointF(250, 250));
        array.frame = GADRectangle(
            ZrVector(100, 100), ZrVector(300, 100), ZrVector(300, 200), ZrVector(100, 200));
        // Inside a frame, positions are thousandths of its sides: x is 100 + 500/1000 * 200 = 200
        // and y is 100 + 500/1000 * 100 = 150. mappedPoint leaves the scale out; point divides by
        // it, which gives the (100, 75) below.
        QCOMPARE(array.mappedPoint(0), ZrVector(200, 150));
        // The cache is kept until the point is edited or refreshed.
        QCOMPARE(array.point(0), QPointF(250, 250));
        array.updatePositions();
        QCOMPARE(array.point(0), QPointF(100, 75));
        QVERIFY(!array.at(0)->dirty);
    }

    void refreshesOnlyDirtyPoints()
    {
        ZrControlPointArray array;
        array.editPoint(0)->position = ZrVector(500, 500);
        array.editPoint(1)->position = ZrVector(1000, 0);
        // Called for its side effect: it fills the cache of point 0 and clears its dirty flag
        // before the frame and scale change.
        array.point(0);
        array.frame = GADRectangle(
            ZrVector(100, 100), ZrVector(300, 100), ZrVector(300, 200), ZrVector(100, 200));
        array.scale = 2.0;
        array.changed = false;
        array.refreshPositions();
        // Point 0 was clean and keeps its cached position; point 1 is mapped
        // through the frame and divided by the scale.
        QCOMPARE(array.at(0)->pagePosition, ZrVector(500, 500));
        // x 1000 is the far side of the frame, so (1000, 0) maps to (300, 100), and the scale of 2
        // halves it.
        QCOMPARE(array.at(1)->pagePosition, ZrVector(150, 50));
        QVERIFY(!array.at(1)->dirty);
        QVERIFY(array.changed);
    }

    void editPointGrows()
    {
        ZrControlPointArray array;
        for (int i = 0; i < 3; ++i)
            array.editPoint(i)->position = ZrVector(i, i);
        array.setAttachment(2, sampleAttachment(1));
        array.changed = false;
        // Index 5 is past the three existing points, so 3 and 4 are created along with it; all
        // three start free and with a visible handle.
        ZrControlPoint *p = array.editPoint(5);
        QCOMPARE(array.count(), 6);
        QVERIFY(array.changed);
        QVERIFY(p->dirty);
        for (int i = 3; i < 6; ++i) {
            QVERIFY(array.at(i)->handleVisible);
            QVERIFY(!array.at(i)->hasAttachment());
        }
        QVERIFY(array.at(2)->hasAttachment());
        // Shrinking drops the attachment of point 2, so growing again yields a fresh free point
        // and not the old one.
        array.resize(2);
        array.resize(3);
        QVERIFY(!array.at(2)->hasAttachment());
    }

    void setAttachmentOfKindZero()
    {
        ZrControlPointArray array;
        array.resize(2);
        array.setAttachment(1, sampleAttachment(1));
        // Kind zero creates no record on a free point, but on an attached one it overwrites the
        // record and leaves it in place. Thus hasAttachment can be true while the kind is 0; only
        // deleteAttachment or a resize removes the tie here.
        array.setAttachment(0, ZrAttachment());
        array.setAttachment(1, ZrAttachment());
        QVERIFY(!array.at(0)->hasAttachment());
        QVERIFY(array.at(1)->hasAttachment());
        QCOMPARE(array.at(1)->attachment().kind, 0);
        QCOMPARE(array.at(1)->attachment().firstFigureId, -1);
    }

    void copiesAreDeep()
    {
        ZrControlPointArray original = sampleArray();
        ZrControlPointArray copy(original);
        ZrControlPointArray assigned;
        // The target starts out longer and with an attachment on point 1, which is free in the
        // source. Assigning a whole array must remove both, unlike assigning a single point, which
        // keeps the target's attachment.
        assigned.resize(5);
        assigned.setAttachment(1, sampleAttachment(3));
        assigned = original;
        // Both changes come after the copies were made; a shared record would show kind 9 or a
        // missing attachment in them.
        original.at(0)->attachmentRecord->kind = 9;
        original.at(2)->deleteAttachment();
        for (const ZrControlPointArray *array : {&copy, &assigned}) {
            QCOMPARE(array->count(), 3);
            QCOMPARE(array->at(0)->attachment().kind, 1);
            QCOMPARE(array->at(2)->attachment().kind, 8);
            QVERIFY(!array->at(1)->hasAttachment());
            QVERIFY(!array->at(1)->handleVisible);
            QCOMPARE(array->frame.corner2, ZrVector(2, 1));
        }
        // A free point of the source frees the copy's point.
        assigned = original;
        QVERIFY(!assigned.at(2)->hasAttachment());
        QCOMPARE(assigned.at(0)->attachment().kind, 9);
    }

    void pointAssignmentKeepsTheTargetsAttachment()
    {
        ZrControlPointArray array;
        array.resize(3);
        array.editPoint(0)->position = ZrVector(10, 20);
        array.at(0)->handleVisible = false;
        // Fills the cache of point 0 and clears its dirty flag, so that the assignment below can
        // be seen to carry over both.
        array.updatePositions();
        array.setAttachment(1, sampleAttachment(3));
        array.setAttachment(2, sampleAttachment(8));

        // A free source: the target takes the state but keeps its own tie.
        *array.at(1) = *array.at(0);
        QCOMPARE(array.at(1)->position, ZrVector(10, 20));
        QCOMPARE(array.at(1)->pagePosition, ZrVector(10, 20));
        QVERIFY(!array.at(1)->handleVisible);
        QVERIFY(!array.at(1)->dirty);
        QCOMPARE(array.at(1)->attachment().kind, 3);

        // An attached source: its attachment replaces the target's, as a
        // copy; a free target gets a record of its own.
        *array.at(1) = *array.at(2);
        *array.at(0) = *array.at(2);
        // Altering the source's record afterwards tells a copy from a shared pointer: both targets
        // must still say 8.
        array.at(2)->attachmentRecord->kind = 5;
        QCOMPARE(array.at(1)->attachment().kind, 8);
        QCOMPARE(array.at(0)->attachment().kind, 8);
    }

    void appendPositionAddsAFreePoint()
    {
        ZrControlPointArray array;
        array.resize(1);
        array.setAttachment(0, sampleAttachment(1));
        array.changed = false;
        // The return value is the new number of points, not the index of the added one, which is
        // one less.
        QCOMPARE(array.appendPosition(ZrVector(3, 4)), 2);
        QCOMPARE(array.appendPosition(ZrVector(5, 6)), 3);
        const ZrControlPoint *p = array.at(1);
        QCOMPARE(p->position, ZrVector(3, 4));
        QVERIFY(p->dirty);
        QVERIFY(p->handleVisible);
        QVERIFY(!p->hasAttachment());
        QVERIFY(array.changed);
        QCOMPARE(array.point(2), QPointF(5, 6));
    }

    void pagePolygonOnlyWhenChanged()
    {
        ZrControlPointArray array;
        // Makes more points than pagePolygon hands out: it stops at 1000, so the last one is index
        // 999.
        for (int i = 0; i < 1500; ++i)
            array.editPoint(i)->position = ZrVector(i, 1);
        QVector<QPointF> polygon;
        array.pagePolygon(polygon);
        QCOMPARE(polygon.size(), 1000);
        QCOMPARE(polygon.last(), QPointF(999, 1));
        QVERIFY(!array.changed);
        // The previous call cleared the changed flag, so this one must leave the caller's polygon
        // alone. A caller therefore has to keep its vector between calls, since an empty one would
        // stay empty.
        polygon = {QPointF(1, 1)};
        array.pagePolygon(polygon);
        QCOMPARE(polygon.size(), 1);
    }

    void attachmentLooksFiguresUp()
    {
        registerTestFigures();
        GADFactory registry;
        ZrFigure *first = registry.create(1, 0);
        ZrFigure *second = registry.create(2, 0);
        ZrAttachment a;
        // The default id of -1 finds nothing, and the failed lookup does not block the later one
        // with a valid id.
        QVERIFY(!a.firstFigure(registry));
        a.firstFigureId = 1;
        a.secondFigureId = 2;
        a.thirdFigureId = -5;
        // Ids count from zero in order of creation, so 1 is the second figure; 2 is past the end
        // and -5 is negative, and both give null.
        QCOMPARE(a.firstFigure(registry), second);
        QVERIFY(!a.secondFigure(registry));
        QVERIFY(!a.thirdFigure(registry));
        QCOMPARE(a.firstFigureCache, second);
        // A filled cache is used as it is.
        a.dependentFigureId = 1;
        a.dependentFigureCache = first;
        QCOMPARE(a.dependentFigure(registry), first);
        // A new id alone has no effect once the cache is filled: id 0 would be the first figure,
        // but the cached second one is still returned. Code that changes an id must also reset its
        // cache.
        a.firstFigureId = 0;
        QCOMPARE(a.firstFigure(registry), second);
    }
};

ZR_TEST_MAIN(TestZrControlPointArray)
#include "tst_zrcontrolpointarray.moc"
