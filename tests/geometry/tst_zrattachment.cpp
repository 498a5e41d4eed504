/*
 * Checks the byte layout of attachment records and their targets by writing them to hex text and
 * reading hex text back. Writing has one current form, while three readers take the current and
 * two older forms, each accepting just its own document version. That version is a global which
 * the reading helper sets around the call. A read that is refused or runs out of bytes must leave
 * the record as it was, which the cases check by writing it out again or looking at its fields.
 */
#include "ZrAttachment.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QTest>

namespace {
// The stream version is fixed because it decides how QDataStream encodes doubles and strings.
// toHex() gives lower-case digits, so expected values must be lower case too.
QByteArray written(const ZrAttachmentTarget &target)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    target.write(stream);
    return bytes.toHex();
}

QByteArray written(const ZrAttachment &attachment)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    attachment.write(stream);
    return bytes.toHex();
}

// 0.5 and -2 are exact in binary, so their bytes can be compared without rounding.
ZrAttachmentTarget sampleTarget()
{
    ZrAttachmentTarget target;
    target.parameter = 0.5;
    target.parameter2 = -2;
    target.part = 3;
    target.text = "ab";
    return target;
}

// Current form of sampleTarget().
const QByteArray targetHex = "3fe0000000000000"
                             "c000000000000000"
                             "00000003"
                             "0000000400610062";
// Legacy form: little-endian doubles and int, one-byte string length.
const QByteArray legacyTargetHex = "000000000000e03f"
                                   "00000000000000c0"
                                   "03000000";

/// Reads hex bytes with the format version set; reports how many bytes the
/// reader consumed.
template<typename Record>
bool readHex(Record &record, const QByteArray &hex, int version,
    bool (Record::*reader)(QDataStream &), qint64 *consumed)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    // The readers check this global. It is restored straight after the call and before any check,
    // so a failing case cannot pass its version on to the next one.
    const int saved = documentFormatVersion;
    documentFormatVersion = version;
    // The reader comes in as a member pointer, which lets one helper serve both record types and
    // all their versions.
    const bool ok = (record.*reader)(stream);
    documentFormatVersion = saved;
    *consumed = stream.device()->pos();
    return ok;
}
} // namespace

/// Attachment records and their targets: fields and stream forms.
class TestZrAttachment : public QObject
{
    Q_OBJECT

private slots:
    void targetWrite()
    {
        QCOMPARE(written(sampleTarget()), targetHex);
        // The final ffffffff is how QDataStream writes the length of a null string; an empty but
        // non-null string would give 00000000.
        QCOMPARE(written(ZrAttachmentTarget()),
            QByteArray("0000000000000000"
                       "0000000000000000"
                       "00000000"
                       "ffffffff"));
    }

    void targetReaders_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("reader");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("consumed");
        QTest::addColumn<QString>("text");
        // Sizes in bytes: the current form takes 8 + 8 + 4 + 4 + 4 = 28, version 4 takes 8 + 8 + 4
        // + 1 + 2 = 23, and version 3 has no text and stops at 20.
        QTest::newRow("v5") << targetHex << 5 << 5 << true << qint64(28) << "ab";
        QTest::newRow("v4") << legacyTargetHex + "026162" << 4 << 4 << true << qint64(23) << "ab";
        // Version 3 has no text: the old text stays.
        QTest::newRow("v3") << legacyTargetHex << 3 << 3 << true << qint64(20) << "old";
        // When reader and file version differ, the reader must refuse before taking a single byte,
        // hence 0 consumed.
        QTest::newRow("v5 reader, v4 file") << targetHex << 4 << 5 << false << qint64(0) << "old";
        QTest::newRow("v4 reader, v5 file") << targetHex << 5 << 4 << false << qint64(0) << "old";
        QTest::newRow("v3 reader, v4 file") << targetHex << 4 << 3 << false << qint64(0) << "old";
    }

    void targetReaders()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, version);
        QFETCH(int, reader);
        QFETCH(bool, ok);
        QFETCH(qint64, consumed);
        QFETCH(QString, text);
        ZrAttachmentTarget target;
        // A text set beforehand shows whether the reader replaced it or left it alone.
        target.text = "old";
        auto read = reader == 5 ? &ZrAttachmentTarget::readV5
            : reader == 4       ? &ZrAttachmentTarget::readV4
                                : &ZrAttachmentTarget::readV3;
        // Starts at -1 so that a position that was never stored cannot pass for the expected 0.
        qint64 used = -1;
        QCOMPARE(readHex(target, hex, version, read, &used), ok);
        QCOMPARE(used, consumed);
        QCOMPARE(target.text, text);
        if (ok) {
            QCOMPARE(target.parameter, 0.5);
            QCOMPARE(target.parameter2, -2.0);
            QCOMPARE(target.part, 3);
        } else {
            QCOMPARE(target.parameter, 0.0);
        }
    }

    // These defaults also show after a refused read: a fresh record that rejected its input must
    // still have kind 0.
    void newAttachment()
    {
        const ZrAttachment a;
        QCOMPARE(a.kind, 0);
        QCOMPARE(a.firstFigureId, -1);
        QCOMPARE(a.secondFigureId, -1);
        QCOMPARE(a.thirdFigureId, -1);
        QCOMPARE(a.firstPart, 0);
        QCOMPARE(a.thirdPart, 0);
        QCOMPARE(a.dependentFigureId, -1);
        QCOMPARE(a.dependentPoint, -1);
        QCOMPARE(a.selector, -1);
        QCOMPARE(a.spare, 0);
        QCOMPARE(a.mode, 1);
        QVERIFY(!a.firstFigureCache && !a.dependentFigureCache);
    }

    // The numbers 1 to 10 follow the stream order, so two swapped fields would show up in the
    // bytes, and -11 checks that the sign survives. Older forms are read and then written in the
    // current one.
    void attachmentStreams()
    {
        ZrAttachment a;
        a.kind = 1;
        a.firstFigureId = 2;
        a.secondFigureId = 3;
        a.thirdFigureId = 4;
        a.firstPart = 5;
        a.secondPart = 6;
        a.thirdPart = 7;
        a.dependentFigureId = 8;
        a.dependentPoint = 9;
        a.selector = 10;
        a.spare = -11;
        a.target = sampleTarget();
        a.mode = 2;
        QByteArray integers;
        // Eight hex digits per number, most significant first: 10 becomes 0000000a. The -11
        // appended below is fffffff5 in two's complement.
        for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
            integers += QByteArray::number(v, 16).rightJustified(8, '0');
        integers += "fffffff5";
        const QByteArray current = integers + targetHex + "00000002";
        QCOMPARE(written(a), current);

        qint64 used = 0;
        ZrAttachment read5;
        QVERIFY(readHex(read5, current, 5, &ZrAttachment::readV5, &used));
        // Two hex digits make one byte: eleven integers, the 28-byte target and the mode come to
        // 44 + 28 + 4 = 76.
        QCOMPARE(used, qint64(current.size() / 2));
        QCOMPARE(written(read5), current);

        QByteArray legacy;
        // Little-endian form: the low byte comes first and three zero bytes follow, so 10 becomes
        // 0a000000. This works for values below 256.
        for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
            legacy += QByteArray::number(v, 16).rightJustified(2, '0') + "000000";
        legacy += "f5ffffff";
        ZrAttachment read4;
        QVERIFY(readHex(read4, legacy + legacyTargetHex + "026162" + "02000000", 4,
            &ZrAttachment::readV4, &used));
        QCOMPARE(written(read4), current);
        ZrAttachment read3;
        QVERIFY(
            readHex(read3, legacy + legacyTargetHex + "02000000", 3, &ZrAttachment::readV3, &used));
        // Version 3 carries no text, so the fresh record keeps its empty one, while the mode after
        // the target must still be read from the right place.
        QCOMPARE(read3.target.text, QString());
        QCOMPARE(read3.mode, 2);
        QCOMPARE(read3.spare, -11);

        ZrAttachment untouched;
        QVERIFY(!readHex(untouched, current, 4, &ZrAttachment::readV5, &used));
        QCOMPARE(used, qint64(0));
        QCOMPARE(untouched.kind, 0);
        QVERIFY(!readHex(untouched, current, 5, &ZrAttachment::readV4, &used));
        QVERIFY(!readHex(untouched, current, 5, &ZrAttachment::readV3, &used));
        QCOMPARE(used, qint64(0));
    }

    // Each row ends partway through a field. Dropping four hex digits from the current target
    // removes its last character, 36 digits leave two of the part's four bytes, and 30 digits hold
    // three whole integers and three bytes of the fourth.
    void shortStreamsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("attachment");
        QByteArray integers;
        for (int i = 0; i < 11; ++i)
            integers += "01000000";
        // Cut inside the target's last field or the trailing mode.
        QTest::newRow("target v5") << targetHex.left(targetHex.size() - 4) << 5 << false;
        QTest::newRow("target v4") << legacyTargetHex + "0261" << 4 << false;
        QTest::newRow("target v3") << legacyTargetHex.left(36) << 3 << false;
        QTest::newRow("attachment v5") << integers + targetHex + "0000" << 5 << true;
        QTest::newRow("attachment v4") << integers + legacyTargetHex + "026162" + "02" << 4 << true;
        QTest::newRow("attachment v3") << integers + legacyTargetHex + "0200" << 3 << true;
        QTest::newRow("attachment v3 inside integers") << integers.left(30) << 3 << true;
    }
    // Comparing the written form before and after covers every streamed field at once. A reader
    // that stored fields as it went would fail here, since the missing bytes come near the end in
    // most rows.
    void shortStreamsChangeNothing()
    {
        QFETCH(QByteArray, hex);
        QFETCH(int, version);
        QFETCH(bool, attachment);
        qint64 used = 0;
        if (attachment) {
            ZrAttachment a;
            a.kind = 7;
            a.target.text = "old";
            const QByteArray before = written(a);
            auto read = version == 5 ? &ZrAttachment::readV5
                : version == 4       ? &ZrAttachment::readV4
                                     : &ZrAttachment::readV3;
            QVERIFY(!readHex(a, hex, version, read, &used));
            QCOMPARE(written(a), before);
        } else {
            ZrAttachmentTarget t = sampleTarget();
            // The sample otherwise equals what the stream holds, so without this change an
            // overwritten parameter would go unnoticed.
            t.parameter = 9;
            const QByteArray before = written(t);
            auto read = version == 5 ? &ZrAttachmentTarget::readV5
                : version == 4       ? &ZrAttachmentTarget::readV4
                                     : &ZrAttachmentTarget::readV3;
            QVERIFY(!readHex(t, hex, version, read, &used));
            QCOMPARE(written(t), before);
        }
    }

    void copyCopiesEverything()
    {
        ZrAttachment a;
        a.kind = 10;
        a.selector = 1;
        a.target.text = "x";
        // The address is just a recognisable non-null value and is not dereferenced; the copy must
        // hold the same pointer.
        a.firstFigureCache = reinterpret_cast<ZrFigure *>(&a);
        const ZrAttachment b = a;
        QCOMPARE(b.kind, 10);
        QCOMPARE(b.selector, 1);
        QCOMPARE(b.target.text, QString("x"));
        QCOMPARE(b.firstFigureCache, a.firstFigureCache);
    }
};

ZR_TEST_MAIN(TestZrAttachment)
#include "tst_zrattachment.moc"
