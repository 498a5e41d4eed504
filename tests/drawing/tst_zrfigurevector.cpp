/*
 * Takes figure vectors through their three stored forms and through deep copying. Current blocks
 * come from the vector's own writer, while the version 4 and version 3 bytes are put together by
 * hand. Both go through a reader that reports success, stream status and bytes consumed. A good
 * read replaces the live items, and a failed one must leave them as they were and put the stream
 * in an error state. Figures are created through the shared registry, which is reset before each
 * test so that ids and registry sizes can be compared exactly.
 */
#include "ZrConstantSet.h"
#include "ZrDrawingTestState.h"
#include "ZrFigureVector.h"
#include "ZrLegacyRecords.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QTest>

namespace {
QByteArray stringHex(const QString &text)
{
    // A QDataStream string is a four-byte length in bytes followed by two bytes per character, so
    // the 14 letters of "ZrFigureVector" take 4 + 28 = 32 bytes.
    return writtenHex([&](QDataStream &s) { s << text; });
}

QByteArray written(const ZrFigureVector &vector)
{
    // Turns the hex text back into raw bytes, the form that readBytes() and the byte edits in
    // damagedBlocks_data() work on.
    return QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
}

ZrFigure *makeFigure(int code, ZrVector a, ZrVector b)
{
    // The registry makes the figure and keeps it, so each call adds one to gFigureRegistry.size().
    // The class behind the code must already have at least two points.
    ZrFigure *figure = gFigureRegistry.create(code, 0);
    figure->points.editPoint(0)->position = a;
    figure->points.editPoint(1)->position = b;
    return figure;
}

// A test figure's older record: two free points at (10, 1000) and (20, 0).
QByteArray legacyRecord(int version, qint32 typeField)
{
    return legacyFigureRecord(version, typeField, {ZrVector(10, 1000), ZrVector(20, 0)});
}

QByteArray legacyBlockV4()
{
    // Each record follows a type code of its own. The codes 32747 and 12345 lead to the classes 2
    // and 1, while the 99 and 1 inside the records differ from them on purpose, to show which one
    // the reader obeys.
    return legacyString("ZrFigureVector") + le16(1) + le32(2) + le32(32747) + legacyRecord(4, 99)
        + le32(12345) + legacyRecord(4, 1) + legacyString("/ZrFigureVector/");
}

// Three figures: a new class with its name, a class reference, and a new
// class whose version leaves the name out. The first tag comes with the count.
QByteArray legacyListV3()
{
    // Here the type field inside each record picks the class: 33011, 12345 and 32747 become 3, 1
    // and 2. The 6 before "CZrFig" is the length of that name, and the tag 0x8001 has its high bit
    // set to refer back to a class already met.
    return le16(3) + le16(-1) + le16(1) + le16(6) + "CZrFig" + legacyRecord(3, 33011)
        + le16(qint16(0x8001)) + legacyRecord(3, 12345) + le16(-1) + le16(300)
        + legacyRecord(3, 32747);
}

QByteArray smallBlockV5()
{
    ZrFigureVector vector;
    vector.append(makeFigure(1, ZrVector(1, 2), ZrVector(3, 4)));
    return written(vector);
}

bool readVersion(ZrFigureVector &vector, QDataStream &stream, int version)
{
    // A version other than 5 or 4 ends up at the version 3 reader.
    return version == 5 ? vector.readV5(stream)
        : version == 4  ? vector.readV4(stream)
                        : vector.readV3(stream);
}
} // namespace

/// Figure vectors: the current block, the two older forms, deep copies and
/// damaged blocks.
class TestZrFigureVector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void emptyBlock()
    {
        const ZrFigureVector vector;
        // The whole block is the opening tag, one version byte, a four-byte count and the closing
        // tag. The byte offsets in damagedBlocks_data() rest on this layout.
        QCOMPARE(written(vector).toHex(),
            stringHex("ZrFigureVector") + "01" + "00000000" + stringHex("/ZrFigureVector/"));
        ZrFigureVector read;
        // Present before the read, so the empty result below shows that a successful read replaces
        // the items and does not append to them.
        read.append(makeFigure(1, ZrVector(), ZrVector()));
        const ZrReadResult result
            = readBytes(written(vector), 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QVERIFY(read.items.isEmpty());
    }

    void roundTripOfMixedFigures()
    {
        ZrFigureVector vector;
        // Code 24 comes back as 23 while the other three keep their value, so the type code after
        // a read need not be the one the figure was created with.
        const int codes[] = {1, 2, 3, 24};
        for (int i = 0; i < 4; ++i)
            vector.append(makeFigure(codes[i], ZrVector(i, 0), ZrVector(i, 100)));
        ZrAttachment a;
        a.kind = 1;
        a.firstFigureId = 0;
        a.target.parameter = 0.5;
        vector.at(1)->points.setAttachment(0, a);
        static_cast<ZrTestFigure *>(vector.at(3))->testData()->label = QStringLiteral("text");
        ZrFigure *deleted = makeFigure(1, ZrVector(), ZrVector());
        vector.append(deleted);
        vector.moveToRemoved(deleted);

        ZrFigureVector read;
        // Gives the reading vector a removed figure beforehand. Its removed list still has one
        // entry afterwards, so the block neither carries removed figures nor clears those already
        // there.
        read.removed.append(deleted);
        const QByteArray bytes = written(vector);
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.items.size(), 4);
        QCOMPARE(read.removed.size(), 1);
        const char *classes[]
            = {"ZrTestFigure", "ZrTestFigureMid", "ZrTestFigureRay", "ZrTestFigure"};
        const int stored[] = {1, 2, 3, 23};
        for (int i = 0; i < 4; ++i) {
            ZrFigure *figure = read.at(i);
            QCOMPARE(figure->metaObject()->className(), classes[i]);
            QCOMPARE(figure->typeCode, stored[i]);
            // The stored id comes back unchanged, which attachments depend on because they name
            // figures by id.
            QCOMPARE(figure->id, vector.at(i)->id);
            QCOMPARE(figure->points.at(1)->position, ZrVector(i, 100));
            QVERIFY(figure->needsUpdate);
            // The originals are still alive, so this makes sure that reading built new objects and
            // did not hand back registered ones.
            QVERIFY(figure != vector.at(i));
        }
        QCOMPARE(read.at(1)->points.at(0)->attachment().target.parameter, 0.5);
        // Only figure 1 was given an attachment; the figure after it must not inherit one from the
        // stream.
        QVERIFY(!read.at(2)->points.at(0)->hasAttachment());
        QCOMPARE(
            static_cast<ZrTestFigure *>(read.at(3))->testData()->label, QStringLiteral("text"));
    }

    void readsVersion4Blocks()
    {
        ZrFigureVector read;
        const QByteArray bytes = legacyBlockV4();
        const ZrReadResult result
            = readBytes(bytes, 4, [&](QDataStream &s) { return read.readV4(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.items.size(), 2);
        // The block's code chooses the class; the record's own is skipped.
        QCOMPARE(read.at(0)->metaObject()->className(), "ZrTestFigureMid");
        QCOMPARE(read.at(0)->typeCode, 2);
        QCOMPARE(read.at(1)->metaObject()->className(), "ZrTestFigure");
        for (ZrFigure *figure : read.items) {
            QCOMPARE(figure->id, 17);
            QCOMPARE(figure->groupDepth, quint8(1));
            // Older records count y from the other side: 30000 - 1000 = 29000 here, and for the
            // second point 30000 - 0 = 30000, as the version 3 test checks.
            QCOMPARE(figure->points.at(0)->position, ZrVector(10, 29000));
            QCOMPARE(figure->style->pen.pen.style(), Qt::DashLine);
            QCOMPARE(static_cast<ZrTestFigure *>(figure)->testData()->label, QStringLiteral("old"));
            // The figures have been recomputed during the read itself, without a later pass by the
            // caller.
            QVERIFY(static_cast<ZrTestFigure *>(figure)->recomputeCount > 0);
        }
    }

    void readsVersion3Lists()
    {
        ZrFigureVector read;
        const QByteArray bytes = legacyListV3();
        const ZrReadResult result
            = readBytes(bytes, 3, [&](QDataStream &s) { return read.readV3(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.items.size(), 3);
        const char *classes[] = {"ZrTestFigureRay", "ZrTestFigure", "ZrTestFigureMid"};
        const int codes[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.at(i)->metaObject()->className(), classes[i]);
            QCOMPARE(read.at(i)->typeCode, codes[i]);
            QCOMPARE(read.at(i)->points.at(1)->position, ZrVector(20, 30000));
            QCOMPARE(read.at(i)->style->pen.pen.color(), QColor(1, 2, 3));
        }
        // The probe is never registered: three figures, ids 0 to 2.
        QCOMPARE(gFigureRegistry.size(), 3);
    }

    void emptyVersion3List()
    {
        ZrFigureVector read;
        read.append(makeFigure(1, ZrVector(), ZrVector()));
        // With a count of 0 no class tag belongs to the list, so the -1 behind it must stay in the
        // stream for whoever reads next: two bytes consumed, not four.
        const ZrReadResult result
            = readBytes(le16(0) + le16(-1), 3, [&](QDataStream &s) { return read.readV3(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(2));
        QVERIFY(read.items.isEmpty());
    }

    void readersOfOtherGenerationsReadNothing()
    {
        ZrFigureVector read;
        const QByteArray bytes = smallBlockV5();
        for (int version : {3, 4, 5}) {
            for (int reader : {3, 4, 5}) {
                // The matching pair is left out, so six mismatched pairs remain. Each must fail
                // with nothing consumed, whatever the bytes look like.
                if (reader == version)
                    continue;
                const ZrReadResult result = readBytes(
                    bytes, version, [&](QDataStream &s) { return readVersion(read, s, reader); });
                QVERIFY(!result.ok);
                QCOMPARE(result.consumed, qint64(0));
            }
        }
    }

    void oldTypeCodes_data()
    {
        QTest::addColumn<int>("old");
        QTest::addColumn<int>("current");
        QTest::newRow("annotated point") << 32790 << 69;
        QTest::newRow("angle mark") << 32933 << 48;
        QTest::newRow("angle mark too") << 32807 << 48;
        QTest::newRow("group") << 32700 << 67;
        QTest::newRow("midpoint line") << 32747 << 2;
        QTest::newRow("ray") << 33011 << 3;
        QTest::newRow("rectangle by box") << 32799 << 43;
        QTest::newRow("same class twice") << 32802 << 43;
        QTest::newRow("clock") << 34207 << 63;
        // A number missing from the table falls back to 1, so an old drawing with an unknown code
        // still yields a figure.
        QTest::newRow("unlisted") << 12345 << 1;
        // Current codes are not passed through: 23 gives 1. The conversion therefore belongs only
        // on codes from older files, and applying it twice would lose the type.
        QTest::newRow("current code") << 23 << 1;
    }

    void oldTypeCodes()
    {
        QFETCH(int, old);
        QFETCH(int, current);
        QCOMPARE(ZrFigureVector::oldTypeCode(old), current);
    }

    void copyFromMakesNewFigures()
    {
        ZrFigureVector source;
        source.append(makeFigure(2, ZrVector(1, 1), ZrVector(2, 2)));
        source.append(makeFigure(23, ZrVector(3, 3), ZrVector(4, 4)));
        ZrFigure *gone = makeFigure(3, ZrVector(5, 5), ZrVector(6, 6));
        source.append(gone);
        source.moveToRemoved(gone);
        ZrFigureVector copy;
        // The copy starts out holding the source's own pointers in both lists. Sizes of 2 and 1
        // after copyFrom() show that these were replaced, not added to.
        copy.append(source.at(0));
        copy.removed.append(source.at(1));
        copy.copyFrom(source);
        QCOMPARE(copy.items.size(), 2);
        QCOMPARE(copy.removed.size(), 1);
        QCOMPARE(copy.at(0)->metaObject()->className(), "ZrTestFigureMid");
        // copySource leads from each copy back to its original, for live and removed figures
        // alike.
        QCOMPARE(copy.at(0)->copySource, source.at(0));
        QCOMPARE(copy.at(1)->typeCode, 23);
        QCOMPARE(copy.at(1)->points.at(1)->position, ZrVector(4, 4));
        QCOMPARE(copy.removed.at(0)->copySource, gone);
        QCOMPARE(copy.removed.at(0)->metaObject()->className(), "ZrTestFigureRay");
        // Three originals and three copies. The pointers that copyFrom() dropped from the target
        // were not taken out of the registry, as the source still uses them.
        QCOMPARE(gFigureRegistry.size(), 6);
        for (ZrFigure *figure : copy.items + copy.removed) {
            QVERIFY(figure->needsUpdate);
            // No pointer may be shared between the two vectors, in the live or the removed list.
            QVERIFY(!source.items.contains(figure) && figure != gone);
        }
    }

    void constantsReachLiveAndRemoved()
    {
        ZrFigureVector vector;
        vector.append(makeFigure(1, ZrVector(), ZrVector()));
        // Put straight into the removed list, since a removed figure needs the constants too if it
        // is to match the live ones.
        vector.removed.append(makeFigure(1, ZrVector(), ZrVector()));
        ZrConstantSet constants;
        vector.setConstantSet(&constants);
        QCOMPARE(vector.at(0)->constantSet.data(), &constants);
        QCOMPARE(vector.removed.at(0)->constantSet.data(), &constants);
    }

    void damagedBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        const QByteArray block = smallBlockV5();
        // The tag length is measured, not written out. Behind it come the version byte at +0, the
        // count at +1, the first type code at +5 and the point count at +10.
        const int tagSize = int(QByteArray::fromHex(stringHex("ZrFigureVector")).size());
        QByteArray wrongTag = block;
        // Bytes 0 to 3 are the string length, so bytes 4 and 5 are the first letter, which changes
        // from Z to X while the length stays valid.
        wrongTag.replace(4, 2, QByteArray("\0X", 2));
        QTest::newRow("wrong tag") << wrongTag << 5;
        QByteArray versionZero = block;
        versionZero[tagSize] = 0;
        QTest::newRow("block version 0") << versionZero << 5;
        QByteArray unknown = block;
        unknown.replace(tagSize + 5, 4, QByteArray::fromHex("00000040"));
        QTest::newRow("unknown code") << unknown << 5;
        QByteArray huge = block;
        // Claims 16777215 figures with one behind it; the reader has to give up on this, not trust
        // the number.
        huge.replace(tagSize + 1, 4, QByteArray::fromHex("00ffffff"));
        QTest::newRow("huge count") << huge << 5;
        QByteArray negative = block;
        // These four bytes are -2 as a signed number.
        negative.replace(tagSize + 1, 4, QByteArray::fromHex("fffffffe"));
        QTest::newRow("negative count") << negative << 5;
        // Replaces the four bytes of the point count with 3, although the figure has two points;
        // everything before and after stays intact.
        QTest::newRow("pointCount above the points read")
            << block.left(tagSize + 10) + QByteArray::fromHex("00000003") + block.mid(tagSize + 14)
            << 5;
        QTest::newRow("v4 huge count")
            << legacyString("ZrFigureVector") + le16(1) + le32(1 << 30) + le32(1) << 4;
        QTest::newRow("v4 record with a damaged point count") << legacyString("ZrFigureVector")
                + le16(1) + le32(1) + le32(1) + le16(1) + le32(-5)
                + QByteArray(40, '\0') << 4;
        // The first tag is 5 where legacyListV3() has the -1 that opens a new class.
        QTest::newRow("v3 first tag") << le16(2) + le16(5) + legacyRecord(3, 1) << 3;
        // The bits of -2 are 65534 when taken as unsigned, with a single record behind them.
        QTest::newRow("v3 count past the bytes") << le16(-2) + le16(-1) + legacyRecord(3, 1) << 3;
    }

    void damagedBlocks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        ZrFigureVector read;
        ZrFigure *kept = makeFigure(1, ZrVector(), ZrVector());
        read.append(kept);
        const ZrReadResult result = readBytes(
            bytes, version, [&](QDataStream &s) { return readVersion(read, s, version); });
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
        // The very same pointer must still be there alone, so figures read before the damage was
        // found may not reach the vector.
        QCOMPARE(read.items, QVector<ZrFigure *> {kept});
    }

    void truncationAtEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("version");
        QTest::newRow("v5") << smallBlockV5() << 5;
        QTest::newRow("v4") << legacyBlockV4() << 4;
        QTest::newRow("v3") << legacyListV3() << 3;
    }

    void truncationAtEveryByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, version);
        // Tries each proper prefix, from no bytes to all but the last. Even one missing byte at
        // the very end must fail, so a reader cannot stop after the last figure and skip the
        // closing tag where the form has one.
        for (int length = 0; length < bytes.size(); ++length) {
            ZrFigureVector read;
            const ZrReadResult result = readBytes(bytes.left(length), version,
                [&](QDataStream &s) { return readVersion(read, s, version); });
            QVERIFY2(!result.ok, qPrintable(QString::number(length)));
            QVERIFY(result.status != QDataStream::Ok);
            QVERIFY(read.items.isEmpty());
        }
        gFigureRegistry.clear();
    }
};

ZR_TEST_MAIN(TestZrFigureVector)
#include "tst_zrfigurevector.moc"
