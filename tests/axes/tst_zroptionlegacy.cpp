/*
 * Checks three readers that fill plane options from records in older binary layouts. ZrLegacyBytes
 * builds the records in memory, readLegacy() runs the chosen reader over them, and the tests look
 * at the result, the bytes consumed, the stream status and the options afterwards. Three failures
 * are kept apart: a wrong tag or version stops the reader early, a wrong end tag comes too late to
 * undo the values, and a record cut short changes nothing. Unchanged options are proved by writing
 * them to bytes before and after.
 */
#include "ZrLegacyBytes.h"
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QBuffer>

namespace {
using LegacyBytes = ZrLegacyBytes;

ZrOptionPlane5 defaultPlane()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    return options;
}

// Turns the options into bytes so that two states can be compared in one step; only members that
// write() stores take part. The stream version is fixed because it governs how Qt types are
// encoded.
QByteArray written(const ZrOptionPlane5 &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrOptionPlane5::write(stream, options);
    return bytes;
}

enum Reader { Plane4, Axes2, StatAxes2 };

/// Runs one reader over the bytes; consumed receives the bytes read.
bool readLegacy(Reader reader, const QByteArray &bytes, ZrOptionPlane5 &options,
    qint64 *consumed = nullptr, QDataStream::Status *status = nullptr)
{
    QBuffer buffer;
    // Must come before open(), since QBuffer ignores setData() while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    bool result = false;
    switch (reader) {
    case Plane4:
        result = options.readLegacyPlane4(stream);
        break;
    case Axes2:
        result = options.readLegacyAxes2(stream);
        break;
    case StatAxes2:
        result = options.readLegacyStatAxes2(stream);
        break;
    }
    // Taken from the buffer after the reader returns, so the count is right for a refused record
    // as well as for a complete one.
    if (consumed)
        *consumed = buffer.pos();
    if (status)
        *status = stream.status();
    return result;
}
} // namespace

// Lets QTest keep a Reader in a data column. The macro has to stand outside the namespace and
// before the first addColumn<Reader>().
Q_DECLARE_METATYPE(Reader)

class TestZrOptionLegacy : public QObject
{
    Q_OBJECT

private slots:
    void plane4_data()
    {
        QTest::addColumn<int>("axisVersion");
        // Two fields depend on this version: detectAngleCues is expected from version 2 and
        // notateEndAlt from version 3.
        QTest::newRow("axis version 1") << 1;
        QTest::newRow("axis version 2") << 2;
        QTest::newRow("axis version 3") << 3;
    }
    void plane4()
    {
        QFETCH(int, axisVersion);
        const QByteArray bytes = LegacyBytes().plane4(qint16(axisVersion)).bytes;
        ZrOptionPlane5 options = defaultPlane();
        // Preset to show that versions 1 and 2, which do not carry this text, leave it alone,
        // while version 3 replaces it with Re.
        options.xAxis.notateEndAlt = "kept";
        qint64 consumed = 0;
        QVERIFY(readLegacy(Plane4, bytes, options, &consumed));
        // The reader must stop exactly at the end of the record, or data following it in a stream
        // would be read from the wrong place.
        QCOMPARE(consumed, qint64(bytes.size()));

        const ZrOptionAxes2 &x = options.xAxis;
        // The different end notations t, u and v show that no axis receives another's text; the
        // other axis members are checked on x alone.
        QCOMPARE(x.notateEnd, QString("t"));
        QCOMPARE(options.yAxis.notateEnd, QString("u"));
        QCOMPARE(options.sAxis.notateEnd, QString("v"));
        QCOMPARE(x.notateMid, QString("title"));
        QVERIFY(x.notateEndEqn && !x.notateMidEqn);
        QCOMPARE(x.scaleFont.family(), QString("Courier"));
        QVERIFY(x.notateEndFont.italic());
        QCOMPARE(x.notateEndColor, QColor(200, 0, 0));
        QVERIFY(x.autoMin && !x.autoMax);
        QCOMPARE(x.max, QString("20"));
        QCOMPARE(x.min, QString("-5"));
        QCOMPARE(x.major, QString("4"));
        QCOMPARE(x.tickStyle, 2);
        // The sizes are whole-number quotients of the stored values, so remainders are lost. For
        // the negative width below, rounding down would give -2 instead of -1.
        QCOMPARE(x.axisPipSize, 5); // 100 / 20
        QCOMPARE(x.arrowSize, 10); // 200 / 20
        QCOMPARE(x.arrowRatio, 3.5);
        QCOMPARE(x.arrowType, 7);
        QCOMPARE(x.breakWidth, -1); // -30 / 20, towards zero
        QCOMPARE(x.breakHeight, 3);
        QCOMPARE(x.standardGap, 4);
        QCOMPARE(x.scaleGap, 5); // 55 / 10
        QVERIFY(x.logScale && !x.showAxis);
        QCOMPARE(x.axisPen.widthPt, 1.5);
        QCOMPARE(x.axisPen.pen.style(), Qt::DashLine);
        QCOMPARE(x.majorTickPen.widthPt, 2.0);
        QCOMPARE(x.axisType, 2);
        QVERIFY(x.showSeconds && x.largeGrid);
        QCOMPARE(x.detectAngleCues, axisVersion >= 2);
        QCOMPARE(x.notateEndAlt, axisVersion >= 3 ? QString("Re") : QString("kept"));

        const ZrOptionGrid &g = options.grid;
        QVERIFY(!g.showGrid && g.showGridDots && g.usePolarGrid);
        QCOMPARE(g.polarRays, 36);
        QCOMPARE(g.yGridMinorPen.widthPt, 1.5);
        QCOMPARE(g.majorDotColor, QColor(4, 5, 6));
        QCOMPARE(g.minorDotSize, 7);
        QCOMPARE(g.majorDotSize, -3);

        QCOMPARE(options.showOriginStyle, 4);
        QCOMPARE(options.showOriginRadius, 7);
        QCOMPARE(options.showOriginPen.widthPt, 3.0);
        QCOMPARE(options.standardGap, 5);
        QCOMPARE(options.scaleRestriction, 2);
        QCOMPARE(options.yScaleMeasurement, 500.0);
        QCOMPARE(options.keyZoomRatio, 1.5);
        QCOMPARE(options.backgroundColor, QColor(10, 20, 30));
        QVERIFY(options.useSupplementaryAxis && options.fillBackground && options.rectBias);
        QCOMPARE(options.triGraphC, QString("R"));
    }

    void axes2_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("originByte");
        QTest::addColumn<int>("originStyle");
        // In graph records the origin byte runs opposite to the style: 0 gives style 1 and 1 gives
        // style 0. In the statistics rows a byte of 0 gives style 0.
        QTest::newRow("graph, origin byte 0") << Axes2 << 1 << false << 1;
        QTest::newRow("graph, origin byte 1") << Axes2 << 1 << true << 0;
        QTest::newRow("statistics 2, origin byte 0") << StatAxes2 << 2 << false << 0;
        QTest::newRow("statistics 3") << StatAxes2 << 3 << false << 0;
    }
    void axes2()
    {
        QFETCH(Reader, reader);
        QFETCH(int, version);
        QFETCH(bool, originByte);
        QFETCH(int, originStyle);
        const bool statistics = reader == StatAxes2;
        const QByteArray bytes = LegacyBytes().axes2(qint16(version), statistics, originByte).bytes;
        ZrOptionPlane5 options = defaultPlane();
        // Preset to true so that a graph record has to clear it; after a statistics record it must
        // still be true.
        options.yAxis.allowBreakScale = true;
        qint64 consumed = 0;
        QVERIFY(readLegacy(reader, bytes, options, &consumed));
        QCOMPARE(consumed, qint64(bytes.size()));
        QCOMPARE(options.showOriginStyle, originStyle);

        const ZrOptionAxes2 &x = options.xAxis;
        const ZrOptionAxes2 &y = options.yAxis;
        // Each axis's own texts, flags and pen.
        QCOMPARE(QStringList({x.notateEnd, y.notateEnd, x.notateMid, y.notateMid}),
            QStringList({"t", "w", "time", "width"}));
        // The x and y values differ in every pair, so an exchange of the two axes would show.
        QCOMPARE(QStringList({x.max, y.max, x.min, y.min, x.major, y.major, x.minor, y.minor}),
            QStringList({"9", "8", "-1", "-2", "3", "4", "0.5", "0.25"}));
        QVERIFY(x.autoMax && !y.autoMax && !x.autoMin && y.autoMin);
        // The step flags come x, y, x, y in graph files, x, x, y, y in statistics files.
        if (statistics)
            QVERIFY(!x.autoMajor && x.autoMinor && y.autoMajor && !y.autoMinor);
        else
            QVERIFY(!x.autoMajor && y.autoMajor && x.autoMinor && !y.autoMinor);
        QVERIFY(x.logScale && !y.logScale && !x.showAxis && y.showAxis);
        QVERIFY(x.showTicks && !y.showTicks && y.showScale && !x.showScale);
        QCOMPARE(x.axisPen.widthPt, 1.5);
        QCOMPARE(x.axisPen.pen.style(), Qt::DashLine);
        QCOMPARE(y.axisPen.widthPt, 0.5);
        // The y axis's copies of the shared members.
        for (const ZrOptionAxes2 *axis : {&x, &y}) {
            QCOMPARE(axis->scaleFont.family(), QString("Courier"));
            QVERIFY(axis->notateEndFont.italic());
            QCOMPARE(axis->notateEndColor, QColor(200, 0, 0));
            QVERIFY(!axis->showNegativeArrow && !axis->showPositiveArrow);
            QCOMPARE(axis->breakType, 2);
            QCOMPARE(axis->breakWidth, -1);
            QCOMPARE(axis->breakHeight, 10);
            QCOMPARE(axis->tickStyle, 1);
            QCOMPARE(axis->axisPipSize, 5);
            QCOMPARE(axis->arrowSize, 15);
            QCOMPARE(axis->arrowRatio, 4.0);
            QCOMPARE(axis->standardGap, 3);
            QVERIFY(axis->blankUnderScale);
        }
        QVERIFY(!x.allowBreakScale);
        QCOMPARE(y.allowBreakScale, statistics);
        QCOMPARE(options.grid.polarRays, 12);
        QCOMPARE(options.grid.majorDotSize, 6); // not in this record
        QCOMPARE(options.showOriginRadius, 5);
        QCOMPARE(options.showOriginPen.widthPt, 2.0);
        QCOMPARE(options.angleSystem, 1);
        QCOMPARE(options.scaleRestriction, 2);
        QCOMPARE(options.xScaleMeasurement, 333.0);
        QCOMPARE(options.keyZoomRatio, 2.0);
    }

    void refusedStartConsumesTagAndVersion_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("consumed");
        // The tag takes 15 bytes, one more than its 14 characters. A wrong tag stops the reader
        // there, and the two version bytes stay unread.
        QTest::newRow("plane, other tag")
            << Plane4 << LegacyBytes().text("ZrOptionPlane3").i16(1).bytes << qint64(15);
        // With the right tag the version is read too, 15 + 2 = 17 bytes, and version 0 is refused
        // before the number behind it is touched.
        QTest::newRow("plane, version 0")
            << Plane4 << LegacyBytes().text("ZrOptionPlane4").i16(0).i32(5).bytes << qint64(17);
        QTest::newRow("graph axes, other tag")
            << Axes2 << LegacyBytes().text("ZrOptionPlane4").i16(1).bytes << qint64(15);
        // This tag is one character shorter than the plane's, so tag and version take 14 + 2 = 16
        // bytes.
        QTest::newRow("graph axes, version 0")
            << Axes2 << LegacyBytes().text("ZrOptionAxes2").i16(0).i32(5).bytes << qint64(16);
        // A whole record follows the version here, yet the statistics reader refuses version 1 and
        // goes no further than byte 16.
        QTest::newRow("statistics axes, version 1")
            << StatAxes2 << LegacyBytes().axes2(1, true).bytes << qint64(16);
    }
    void refusedStartConsumesTagAndVersion()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, consumed);
        ZrOptionPlane5 options = defaultPlane();
        const QByteArray before = written(options);
        qint64 read = 0;
        QDataStream::Status status;
        QVERIFY(!readLegacy(reader, bytes, options, &read, &status));
        QCOMPARE(read, consumed);
        // A refusal is not a stream error: the status stays Ok, although the result is false.
        QCOMPARE(status, QDataStream::Ok);
        QCOMPARE(written(options), before);
    }

    void wrongEndTagKeepsWhatWasRead_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("bytes");
        // Each row replaces the end tag: with the name of another plane version, with a plain
        // word, and with an empty text.
        QTest::newRow("plane") << Plane4 << LegacyBytes().plane4(3, "/ZrOptionPlane5/").bytes;
        QTest::newRow("graph axes") << Axes2 << LegacyBytes().axes2(1, false, false, "end").bytes;
        QTest::newRow("statistics axes")
            << StatAxes2 << LegacyBytes().axes2(3, true, false, "").bytes;
    }
    void wrongEndTagKeepsWhatWasRead()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, bytes);
        ZrOptionPlane5 options = defaultPlane();
        qint64 read = 0;
        QVERIFY(!readLegacy(reader, bytes, options, &read));
        // The wrong end tag is consumed as well, and the values read before it stay in the options
        // although the result is false. A false result therefore does not by itself mean that the
        // options are unchanged.
        QCOMPARE(read, qint64(bytes.size()));
        QCOMPARE(options.xAxis.notateEnd, QString("t"));
    }

    void truncatedRecordsChangeNothing_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plane") << Plane4 << LegacyBytes().plane4(3).bytes;
        QTest::newRow("graph axes") << Axes2 << LegacyBytes().axes2(1, false).bytes;
        QTest::newRow("statistics axes") << StatAxes2 << LegacyBytes().axes2(3, true).bytes;
    }
    void truncatedRecordsChangeNothing()
    {
        QFETCH(Reader, reader);
        QFETCH(QByteArray, bytes);
        // One object serves all the cuts, since each must leave it as it was. The first cut that
        // changes it ends the test and reports its size.
        ZrOptionPlane5 options = defaultPlane();
        const QByteArray before = written(options);
        // The end tag's text may be cut short while the stream stays whole;
        // every cut before it fails the stream.
        for (int size = 0; size < bytes.size() - 17; ++size) {
            QDataStream::Status status;
            QVERIFY(!readLegacy(reader, bytes.left(size), options, nullptr, &status));
            if (written(options) != before)
                QFAIL(qPrintable(QString("changed at %1 bytes").arg(size)));
        }
    }
};

ZR_TEST_MAIN(TestZrOptionLegacy)
#include "tst_zroptionlegacy.moc"
