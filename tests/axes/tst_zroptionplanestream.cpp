/*
 * Checks the binary block in which a plane is streamed, byte for byte and through reading it back.
 * BlockBuilder writes the same layout independently of ZrOptionPlane5::write and can mix the
 * version numbers of plane, axes and grid, which gives the tests older and damaged blocks. Most
 * tests turn a plane with changed members into bytes, read them into a default plane with readInto
 * and compare by writing that plane again. The rule behind the damage tests is all or nothing: a
 * block that fails anywhere leaves the target as it was.
 */
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QBuffer>

namespace {
/// Builds a plane block item by item from the format's tables with Qt's own
/// operators, for any mix of block versions.
struct BlockBuilder
{
    QString tag = QStringLiteral("ZrOptionPlane5");
    // These numbers have to be the ones the current writer emits, because goldenBlock compares a
    // default builder with its output. Each part carries its own version and can change
    // separately.
    int planeVersion = 3;
    int axisVersion = 6;
    int gridVersion = 3;

    QByteArray build(const ZrOptionPlane5 &o) const
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        // The encoding of QPen, QFont and other Qt types depends on the stream version, so
        // builder, writer and reader must all set the same one.
        s.setVersion(QDataStream::Qt_4_8);
        // The cast fixes the version at one byte; a plain int would take four. The qint32 casts
        // further down pin the width of the integers in the same way.
        s << tag << quint8(planeVersion);
        for (const ZrOptionAxes2 *a : {&o.xAxis, &o.yAxis, &o.sAxis})
            writeAxis(s, *a);
        writeGrid(s, o.grid);
        s << qint32(o.showOriginStyle) << qint32(o.showOriginRadius);
        // In plane version 2 the two pens owned by the plane are bare QPens. Axis and grid pens
        // follow the versions of their own parts.
        writePen(s, o.showOriginPen, planeVersion == 2);
        s << qint32(o.standardGap) << qint32(o.angleSystem) << qint32(o.scaleRestriction)
          << o.xScaleMeasurement << o.yScaleMeasurement << o.rectBias << o.keyZoomRatio
          << o.fillBackground << o.backgroundColor << o.useSupplementaryAxis;
        writePen(s, o.triGraphGridPen, planeVersion == 2);
        // The closing text must be a QString: a bare literal would go through the const char*
        // operator and be written as 8-bit characters.
        s << o.triGraphA << o.triGraphB << o.triGraphC << QString("/ZrOptionPlane5/");
        return bytes;
    }

    static void writePen(QDataStream &s, const ZrPen &pen, bool plain)
    {
        // The QPen brings its own pixel width. The newer form adds the point width and its text
        // after it, and these are absent from a plain pen.
        s << pen.pen;
        if (!plain)
            s << pen.widthPt << pen.widthText;
    }

    void writeAxis(QDataStream &s, const ZrOptionAxes2 &a) const
    {
        // The version byte is repeated for each of the three axes. Mind the order of the range:
        // the flags go autoMin, autoMax, but the texts go max, min.
        s << quint8(axisVersion) << a.notateEnd << a.notateMid << a.notateEndEqn << a.notateMidEqn
          << a.notateMidFont << a.scaleFont << a.notateEndFont << a.autoMin << a.autoMax << a.max
          << a.min << a.autoMajor << a.autoMinor << a.major << a.minor << qint32(a.tickStyle)
          << qint32(a.axisPipSize) << a.showNegativeArrow << a.showPositiveArrow
          << a.expandScaleForArrows << qint32(a.arrowSize) << a.arrowRatio << qint32(a.arrowType)
          << a.allowBreakScale << qint32(a.breakType) << qint32(a.breakWidth)
          << qint32(a.breakHeight) << qint32(a.standardGap) << qint32(a.scaleGap) << a.logScale
          << a.showAxis << a.showTicks << a.showScale;
        // The minor tick pen comes before the major one, the reverse of the grid, where each major
        // pen comes first.
        for (const ZrPen *pen : {&a.axisPen, &a.minorTickPen, &a.majorTickPen})
            writePen(s, *pen, axisVersion == 4);
        s << a.blankUnderScale << a.showZero << a.rotateNotations << a.rotateScale
          << qint32(a.axisType) << a.labelTickLocation << a.showTickAtZero << a.largeGrid
          << a.showAsTime << a.use24HourTime << a.showSeconds << a.detectAngleCues
          << a.notateEndAlt;
        // Equality matters: the version 7 row of olderBlockVersions expects a block without
        // swapEnds, so a test for 6 or more would build different bytes.
        if (axisVersion == 6)
            s << a.swapEnds;
    }

    void writeGrid(QDataStream &s, const ZrOptionGrid &g) const
    {
        s << quint8(gridVersion) << g.showGrid << g.showGridDots << g.usePolarGrid
          << qint32(g.polarRays);
        for (const ZrPen *pen :
            {&g.xGridMajorPen, &g.xGridMinorPen, &g.yGridMajorPen, &g.yGridMinorPen})
            writePen(s, *pen, gridVersion == 2);
        // Dots go minor before major, unlike the grid pens above.
        s << qint32(g.minorDot) << qint32(g.majorDot) << g.minorDotColor << g.majorDotColor
          << qint32(g.minorDotSize) << qint32(g.majorDotSize);
    }
};

ZrOptionPlane5 defaultPlane()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    return options;
}

// Besides feeding the reader, these bytes serve as a fingerprint for comparing two planes. Members
// outside the block do not show up in it and need checks of their own.
QByteArray written(const ZrOptionPlane5 &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrOptionPlane5::write(stream, options);
    return bytes;
}

/// Reads the bytes into options; returns the stream status and how many
/// bytes were consumed.
QDataStream::Status readInto(
    const QByteArray &bytes, ZrOptionPlane5 &options, qint64 *consumed = nullptr)
{
    // Reading goes through a QBuffer so that its position afterwards tells how many bytes were
    // taken. The data must be set before open, as QBuffer ignores setData while it is open.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrOptionPlane5::read(stream, options);
    if (consumed)
        *consumed = buffer.pos();
    return stream.status();
}

// Gives the streamed form of a QString: a four-byte length counted in bytes, then two bytes per
// character, high byte first. "x" becomes 00000002 0078.
QByteArray utf16String(const char *text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QString::fromLatin1(text);
    return bytes;
}

ZrPen dashedPen(double widthPt)
{
    ZrPen pen;
    pen.setWidthPt(widthPt);
    pen.pen.setStyle(Qt::DashLine);
    pen.pen.setColor(QColor(10, 120, 30));
    return pen;
}

/// Every streamed member of the axis moved off its default.
void changeAxis(ZrOptionAxes2 &a, int salt)
{
    // The salt makes texts and notation font sizes differ between axes, for instance "end1" at 15
    // points and "end3" at 17, so axes read in the wrong order are noticed. The other members get
    // the same value on each axis.
    a.notateEnd = QString("end%1").arg(salt);
    a.notateEndAlt = QString("alt%1").arg(salt);
    a.notateMid = QString("mid%1").arg(salt);
    a.notateEndEqn = true;
    a.notateMidEqn = true;
    QFont boldItalic("DejaVu Sans", 14 + salt);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    a.notateMidFont = boldItalic;
    a.scaleFont = QFont("DejaVu Serif", 9);
    a.notateEndFont = boldItalic;
    a.autoMax = true;
    a.autoMin = true;
    // The ends travel as text, so forms like "2pi" and "-1/3" must come back exactly as entered.
    a.max = "2pi";
    a.min = "-1/3";
    a.autoMajor = false;
    a.autoMinor = false;
    a.major = "pi/2";
    a.minor = "0.25";
    a.tickStyle = 2;
    a.axisPipSize = 7;
    a.showNegativeArrow = false;
    a.showPositiveArrow = false;
    a.expandScaleForArrows = false;
    a.arrowSize = 12;
    // The stream keeps the fraction of this ratio, as the byte comparison after the round trip
    // requires.
    a.arrowRatio = 3.5;
    a.arrowType = 17;
    a.allowBreakScale = false;
    a.breakType = 3;
    a.breakWidth = 9;
    a.breakHeight = 11;
    a.standardGap = 13;
    a.scaleGap = 4;
    a.logScale = true;
    a.showAxis = false;
    a.showTicks = false;
    a.showScale = false;
    // Three different widths reveal pens that are swapped within the axis.
    a.axisPen = dashedPen(1.25);
    a.minorTickPen = dashedPen(2.5);
    a.majorTickPen = dashedPen(0.25);
    a.blankUnderScale = true;
    a.showZero = true;
    a.rotateNotations = false;
    a.rotateScale = false;
    a.axisType = 5;
    a.labelTickLocation = false;
    a.showTickAtZero = true;
    a.largeGrid = true;
    a.showAsTime = true;
    a.use24HourTime = true;
    a.showSeconds = true;
    a.detectAngleCues = true;
    a.swapEnds = true;
}

// A member added to the block should be changed here too. Left at its default it would equal the
// target's value, and the round trip could not notice that it was lost.
ZrOptionPlane5 everyMemberChanged()
{
    ZrOptionPlane5 o = defaultPlane();
    changeAxis(o.xAxis, 1);
    changeAxis(o.yAxis, 2);
    changeAxis(o.sAxis, 3);
    ZrOptionGrid &g = o.grid;
    g.showGrid = false;
    g.showGridDots = true;
    g.usePolarGrid = true;
    g.polarRays = 36;
    g.xGridMajorPen = dashedPen(1.5);
    g.xGridMinorPen = dashedPen(1.75);
    g.yGridMajorPen = dashedPen(2);
    g.yGridMinorPen = dashedPen(3);
    g.minorDot = 7;
    g.majorDot = 8;
    g.minorDotColor = QColor(1, 2, 3);
    // The fourth number is the alpha value, so transparency has to survive as well.
    g.majorDotColor = QColor(4, 5, 6, 7);
    g.minorDotSize = 9;
    g.majorDotSize = 10;
    o.showOriginStyle = ZrOptionPlane5::OriginOffset;
    o.showOriginRadius = 8;
    o.showOriginPen = dashedPen(4);
    o.standardGap = 12;
    o.angleSystem = AngleSystemGrads;
    o.scaleRestriction = ZrOptionPlane5::ScaleFixed;
    o.xScaleMeasurement = 123.5;
    o.yScaleMeasurement = 678.25;
    o.rectBias = true;
    o.keyZoomRatio = 2.5;
    o.fillBackground = true;
    o.backgroundColor = QColor(200, 100, 50);
    o.useSupplementaryAxis = true;
    o.triGraphGridPen = dashedPen(0.75);
    o.triGraphA = "Sand";
    o.triGraphB = "Silt";
    o.triGraphC = "Clay";
    return o;
}
} // namespace

class TestZrOptionPlaneStream : public QObject
{
    Q_OBJECT

private slots:
    void goldenBlock()
    {
        ZrOptionPlane5 options = defaultPlane();
        // With autoMin on and autoMax off the two flags become the bytes 01 00, which pins their
        // order.
        options.xAxis.autoMin = true;
        const QByteArray bytes = written(options);
        QCOMPARE(bytes, BlockBuilder().build(options));

        // After the tag come plane version 3, the x-axis version 6 and the end notation "x" as
        // 00000002 0078. The next four bytes are therefore the length of the middle notation.
        const QByteArray start = utf16String("ZrOptionPlane5") + QByteArray::fromHex("0306")
            + QByteArray::fromHex("000000020078");
        QCOMPARE(bytes.left(start.size()).toHex(), start.toHex());
        // 0x1c is 28, two bytes for each of the 14 characters of the tag.
        QVERIFY(bytes.startsWith(QByteArray::fromHex("0000001c")));
        // 0x20 is 32 for the 16 characters of the closing text. mid(4) drops the length written by
        // utf16String, so that the literal one is tested.
        QVERIFY(bytes.endsWith(
            QByteArray::fromHex("00000020") + utf16String("/ZrOptionPlane5/").mid(4)));
        // The empty middle notation is written as an empty, not a null text.
        QCOMPARE(bytes.mid(start.size(), 4).toHex(), QByteArray("00000000"));

        // x items 9 to 12 follow the three fonts: autoMin, autoMax, "10", "-10".
        const QByteArray rangeItems
            = QByteArray::fromHex("0100") + utf16String("10") + utf16String("-10");
        QVERIFY(bytes.contains(QByteArray::fromHex("0100") + utf16String("10")));
        // Just one match is possible, because autoMin was switched on for the x-axis alone; the
        // other axes have 00 00 before the same texts.
        QCOMPARE(bytes.count(rangeItems), 1);
    }

    void roundTripKeepsEveryMember()
    {
        const ZrOptionPlane5 source = everyMemberChanged();
        const QByteArray bytes = written(source);
        ZrOptionPlane5 target = defaultPlane();
        // The block has no place for the members set here, so they get values unlike the defaults
        // to show that reading leaves them alone.
        target.xAxis.notateEndColor = QColor(9, 9, 9);
        target.yAxis.scaleColor = QColor(8, 8, 8);
        target.xAxis.labels = {"kept"};
        target.xAxis.sizeScale = 3;
        target.sizeScale = 2;
        target.xAxis.unsignedLabels = true;
        qint64 consumed = 0;
        QCOMPARE(readInto(bytes, target, &consumed), QDataStream::Ok);
        // The reader must stop right behind the closing text, so that whatever follows in a larger
        // stream can be read next.
        QCOMPARE(consumed, qint64(bytes.size()));
        // Writing the target again compares the streamed members in one step. A member skipped by
        // both writer and reader would pass this, hence the direct checks below.
        QCOMPARE(written(target).toHex(), bytes.toHex());
        QVERIFY(target.xAxis.swapEnds);
        QCOMPARE(target.yScaleMeasurement, 678.25);
        QVERIFY(target.xAxis.notateEndFont.bold() && target.xAxis.notateEndFont.italic());
        QCOMPARE(target.xAxis.axisPen.pen.style(), Qt::DashLine);
        QCOMPARE(target.xAxis.minorTickPen.widthPt, 2.5);
        // Members the block does not carry keep their values.
        QCOMPARE(target.xAxis.notateEndColor, QColor(9, 9, 9));
        QCOMPARE(target.yAxis.scaleColor, QColor(8, 8, 8));
        QCOMPARE(target.xAxis.labels, QStringList {"kept"});
        QCOMPARE(target.xAxis.sizeScale, 3.0);
        QCOMPARE(target.sizeScale, 2.0);
        QVERIFY(target.xAxis.unsignedLabels);
    }

    void olderBlockVersions_data()
    {
        QTest::addColumn<int>("planeVersion");
        QTest::addColumn<int>("axisVersion");
        QTest::addColumn<int>("gridVersion");
        // The oldest mix: the pens of all three parts are plain QPens, so their point widths have
        // to be derived from pixels.
        QTest::newRow("plane 2, axis 4, grid 2") << 2 << 4 << 2;
        QTest::newRow("axis 5") << 3 << 5 << 3;
        QTest::newRow("axis 7") << 3 << 7 << 3;
    }
    void olderBlockVersions()
    {
        QFETCH(int, planeVersion);
        QFETCH(int, axisVersion);
        QFETCH(int, gridVersion);
        ZrOptionPlane5 source = everyMemberChanged();
        // Plain QPens of 2 and 1.3 px: their widths become 1.5 and 1.0 pt.
        source.xAxis.axisPen.pen.setWidthF(2);
        source.grid.xGridMajorPen.pen.setWidthF(1.3);
        source.showOriginPen.pen.setWidthF(2);
        BlockBuilder builder;
        builder.planeVersion = planeVersion;
        builder.axisVersion = axisVersion;
        builder.gridVersion = gridVersion;
        const QByteArray bytes = builder.build(source);

        ZrOptionPlane5 target = defaultPlane();
        qint64 consumed = 0;
        QCOMPARE(readInto(bytes, target, &consumed), QDataStream::Ok);
        QCOMPARE(consumed, qint64(bytes.size()));
        QCOMPARE(target.xAxis.max, QString("2pi"));
        QCOMPARE(target.xAxis.notateEndAlt, QString("alt1"));
        QCOMPARE(target.triGraphC, QString("Clay"));
        QCOMPARE(target.grid.majorDotSize, 10);
        // No swapEnds before version 6; the target keeps its own.
        QVERIFY(!target.xAxis.swapEnds);
        // The way a pen is read depends on the version of the part that owns it, so each of the
        // three width checks looks at its own version.
        const bool axisPlain = axisVersion == 4;
        QCOMPARE(target.xAxis.axisPen.widthPt, axisPlain ? 1.5 : source.xAxis.axisPen.widthPt);
        QCOMPARE(target.xAxis.axisPen.pen.style(), Qt::DashLine);
        QCOMPARE(target.grid.xGridMajorPen.widthPt,
            gridVersion == 2 ? 1.0 : source.grid.xGridMajorPen.widthPt);
        QCOMPARE(target.showOriginPen.widthPt, planeVersion == 2 ? 1.5 : 4.0);
    }

    void damagedBlocksChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("consumed"); // -1: not checked
        const ZrOptionPlane5 source = everyMemberChanged();
        BlockBuilder builder;
        builder.tag = "ZrOptionPlane4";
        const QByteArray otherTag = builder.build(source);
        // The reader must stop as soon as the tag is found to differ: 4 length bytes plus 28 for
        // the text make 32 consumed.
        QTest::newRow("another tag") << otherTag << qint64(utf16String("ZrOptionPlane4").size());
        // A new builder for each row keeps the damage to one field.
        builder = BlockBuilder();
        builder.planeVersion = 4;
        // One byte more than the tag, 33 in total: the unknown version ends the reading before an
        // axis is touched.
        QTest::newRow("plane version 4")
            << builder.build(source) << qint64(utf16String("ZrOptionPlane5").size() + 1);
        builder = BlockBuilder();
        builder.axisVersion = 3;
        QTest::newRow("axis version 3") << builder.build(source) << qint64(-1);
        builder = BlockBuilder();
        // The grid version is met only after three complete axes, so this row shows that parts
        // already read are not handed to the target.
        builder.gridVersion = 4;
        QTest::newRow("grid version 4") << builder.build(source) << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(0);

        // A dash count far beyond the bytes left fails the stream before Qt
        // reserves room for it.
        ZrOptionPlane5 dashed = source;
        // 7.25 is 401d000000000000 as a double, which makes the count 2 followed by this value
        // easy to find in the bytes.
        dashed.yAxis.majorTickPen.pen.setDashPattern({7.25, 9.5});
        QByteArray bytes = BlockBuilder().build(dashed);
        const QByteArray dashes = QByteArray::fromHex("00000002401d000000000000");
        // replace() changes nothing when the pattern is absent, and the row would then hold a good
        // block.
        QVERIFY(bytes.contains(dashes));
        // Only the count changes, the length stays the same. 7ffffff0 doubles would need more than
        // 17 billion bytes.
        bytes.replace(dashes, QByteArray::fromHex("7ffffff0401d000000000000"));
        QTest::newRow("huge dash count") << bytes << qint64(-1);
    }
    void damagedBlocksChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, consumed);
        ZrOptionPlane5 target = defaultPlane();
        const QByteArray before = written(target);
        qint64 read = 0;
        QVERIFY(readInto(bytes, target, &read) != QDataStream::Ok);
        QCOMPARE(written(target).toHex(), before.toHex());
        if (consumed >= 0)
            QCOMPARE(read, consumed);
    }

    // Stops one byte short of the full size, which would be a good block. Even a cut inside the
    // closing text must fail, so the reader may change the target only after that text has been
    // read.
    void truncationAtEveryByte()
    {
        const QByteArray bytes = written(everyMemberChanged());
        // One target serves for all sizes, as each failed read has to leave it equal to the state
        // recorded in before.
        ZrOptionPlane5 target = defaultPlane();
        const QByteArray before = written(target);
        for (int size = 0; size < bytes.size(); ++size) {
            QVERIFY2(readInto(bytes.left(size), target) != QDataStream::Ok,
                qPrintable(QString::number(size)));
            // A plain comparison with QFAIL is used so that the message names the size at which
            // the target changed.
            if (written(target) != before)
                QFAIL(qPrintable(QString("changed at %1 bytes").arg(size)));
        }
    }

    void readerOnFailedStreamReadsNothing()
    {
        const QByteArray bytes = written(everyMemberChanged());
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(QDataStream::Qt_4_8);
        // The bytes form a valid block, so the status set here is the one thing that can stop the
        // reader, and it has to do so before the tag is read.
        stream.setStatus(QDataStream::ReadCorruptData);
        ZrOptionPlane5 target = defaultPlane();
        ZrOptionPlane5::read(stream, target);
        QCOMPARE(buffer.pos(), qint64(0));
        // The source has "2pi" here, so "10" shows that nothing was taken over.
        QCOMPARE(target.xAxis.max, QString("10"));
    }
};

ZR_TEST_MAIN(TestZrOptionPlaneStream)
#include "tst_zroptionplanestream.moc"
