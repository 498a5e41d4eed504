#include "ZrLegacyArchive.h"
#include "ZrLocaleScope.h"
#include "ZrPen.h"
#include "ZrTestApp.h"

namespace {
QByteArray written(const ZrPen &pen)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << pen;
    return bytes;
}

ZrPen readBack(const QByteArray &bytes, double dpi = 96)
{
    ZrPen pen;
    pen.dpi = dpi;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    stream >> pen;
    return pen;
}

/// Writes a pen whose stored widthPt is forced to w.
QByteArray withStoredWidth(double w)
{
    ZrPen pen;
    pen.widthPt = w;
    return written(pen);
}
} // namespace

class TestZrPen : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        ZrPen pen;
        QCOMPARE(pen.widthText, QString("1pt"));
        QCOMPARE(pen.widthPt, 1.0);
        QCOMPARE(pen.pen.widthF(), 96 / 72.0);
        QCOMPARE(pen.dpi, 96.0);
        QCOMPARE(pen.pen.style(), Qt::SolidLine);
    }

    void setWidthText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("widthPt");
        QTest::newRow("points") << "0.5pt" << 0.5;
        QTest::newRow("bare number is points") << "3" << 3.0;
        QTest::newRow("millimetres") << "2mm" << 200 / 35.2777777777;
        QTest::newRow("unreadable") << "abc" << 0.25;
    }
    void setWidthText()
    {
        QFETCH(QString, text);
        QFETCH(double, widthPt);
        ZrPen pen;
        pen.setWidthText(text);
        QCOMPARE(pen.widthText, text); // as typed, not reformatted
        QCOMPARE(pen.widthPt, widthPt);
        QCOMPARE(pen.pen.widthF(), widthPt / 72 * 96);
    }

    void widthFollowsDpi()
    {
        ZrPen pen;
        pen.dpi = 300;
        pen.setWidthPt(2);
        QCOMPARE(pen.pen.widthF(), 2 / 72.0 * 300);
        QCOMPARE(pen.widthText, QString("2pt"));
        pen.setWidthPt(0.75);
        QCOMPARE(pen.widthText, QString("0.75pt"));
        ZrLocaleScope scope("de_DE");
        pen.setWidthPt(1.5);
        QCOMPARE(pen.widthText, QString("1,5pt"));
    }

    void fromColourAndStyleHaveZeroWidth()
    {
        const ZrPen red {QColor(Qt::red)};
        QCOMPARE(red.widthPt, 0.0);
        QCOMPARE(red.widthText, QString("0pt"));
        QCOMPARE(red.pen.widthF(), 0.0);
        QCOMPARE(red.pen.color(), QColor(Qt::red));
        const ZrPen dashed(Qt::DashLine);
        QCOMPARE(dashed.pen.style(), Qt::DashLine);
        QCOMPARE(dashed.widthPt, 0.0);
        QCOMPARE(dashed.pen.widthF(), 0.0);
    }

    void fromQPen()
    {
        QPen qpen(Qt::blue, 1.1);
        const ZrPen constructed(qpen);
        QCOMPARE(constructed.widthPt, 1.1 * 72 / 96); // not rounded
        QCOMPARE(constructed.pen.widthF(), 1.1);

        ZrPen assigned;
        assigned.dpi = 300;
        assigned = qpen;
        QCOMPARE(assigned.widthPt, 0.75); // 0.825 to the nearest quarter point
        QCOMPARE(assigned.widthText, QString("0.75pt"));
        QCOMPARE(assigned.dpi, 96.0);
        QCOMPARE(assigned.pen.widthF(), 1.1); // the pen itself is taken as it is
        assigned = QPen(Qt::blue, 1.0);
        QCOMPARE(assigned.widthPt, 0.75); // 0.75 stays
        assigned = QPen(Qt::blue, 3.5);
        QCOMPARE(assigned.widthPt, 2.75); // 2.625: the half rounds up
    }

    void copyKeepsDpiRules()
    {
        ZrPen source;
        source.dpi = 300;
        source.setWidthText("2pt");
        const ZrPen copy(source);
        QCOMPARE(copy.dpi, 300.0);
        QCOMPARE(copy.widthText, QString("2pt"));
        ZrPen target;
        target.dpi = 72;
        target = source;
        QCOMPARE(target.dpi, 72.0);
        QCOMPARE(target.widthPt, 2.0);
        QCOMPARE(target.pen.widthF(), source.pen.widthF());
    }

    void streamBytes()
    {
        const QByteArray expected = QByteArray()
            // QPen: style | cap | join, cosmetic, width 4/3
            + "0051" + "00"
            + "3ff5555555555555"
            // brush: solid, black (colour model, alpha, red, green, blue, pad), identity transform
            + "01" + "01ffff0000000000000000" + "3ff0000000000000" + QByteArray(48, '0')
            + "3ff0000000000000" + QByteArray(48, '0')
            + "3ff0000000000000"
            // miter limit 2, no dashes, dash offset 0
            + "4000000000000000" + "00000000"
            + "0000000000000000"
            // widthPt 1, widthText "1pt"
            + "3ff0000000000000" + "00000006003100700074";
        QCOMPARE(written(ZrPen()).toHex(), expected);
    }

    void streamRoundTrip()
    {
        ZrPen pen(QColor(10, 20, 30));
        pen.pen.setStyle(Qt::DashDotLine);
        pen.setWidthText("2.5");
        ZrPen read = readBack(written(pen), 300);
        QCOMPARE(read.dpi, 300.0); // the resolution is not streamed
        QCOMPARE(read.widthPt, 2.5);
        QCOMPARE(read.widthText, QString("2.5"));
        QCOMPARE(read.pen.widthF(), pen.pen.widthF()); // as read, not recomputed
        QCOMPARE(read.pen.style(), Qt::DashDotLine);
        QCOMPARE(read.pen.color(), QColor(10, 20, 30));
    }

    void streamClampsWidth_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("widthPt");
        QTest::addColumn<double>("penWidth");
        QTest::addColumn<QString>("widthText");
        QTest::newRow("too wide") << 30.0 << 25.0 << 96 * 0.3472222222222222 << "25pt";
        QTest::newRow("negative") << -1.0 << 0.0 << 0.0 << "0pt";
        QTest::newRow("in range keeps text") << 25.0 << 25.0 << 96 / 72.0 << "1pt";
    }
    void streamClampsWidth()
    {
        QFETCH(double, stored);
        QFETCH(double, widthPt);
        QFETCH(double, penWidth);
        QFETCH(QString, widthText);
        const ZrPen read = readBack(withStoredWidth(stored));
        QCOMPARE(read.widthPt, widthPt);
        QCOMPARE(read.pen.widthF(), penWidth);
        QCOMPARE(read.widthText, widthText);
    }

    void truncatedStreamChangesNothing()
    {
        const QByteArray bytes = written(ZrPen(QColor(Qt::red)));
        ZrPen pen;
        pen.setWidthText("3pt");
        QDataStream stream(bytes.left(bytes.size() - 4));
        stream.setVersion(QDataStream::Qt_4_8);
        stream >> pen;
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
        QCOMPARE(pen.widthText, QString("3pt"));
        QCOMPARE(pen.pen.color(), QColor(Qt::black));
    }

    void legacyPenRecords()
    {
        // GDI record: 4 ignored bytes, dash style, blue, width 94 (2 after / 47).
        QByteArray gdi = QByteArray::fromHex("00000000"
                                             "01000100"
                                             "0000ff00"
                                             "0000000000805740");
        QDataStream gdiStream(gdi);
        ZrPen pen;
        pen.dpi = 300;
        readLegacyPenStyleGdi(gdiStream, pen);
        QCOMPARE(pen.pen.style(), Qt::DashLine);
        QCOMPARE(pen.pen.color(), QColor(0, 0, 255));
        QCOMPARE(pen.pen.widthF(), 2.0);
        QCOMPARE(pen.widthPt, 1.5); // from the QPen assignment
        QCOMPARE(pen.dpi, 96.0);

        // GDI+ record: dot style, ARGB, 10pt in hundredths of a millimetre.
        QByteArray plus = QByteArray::fromHex("02000000"
                                              "30201040")
            + QByteArray(8, '\0');
        double width = 352.7777777777777;
        memcpy(plus.data() + 8, &width, 8); // little-endian host
        QDataStream plusStream(plus);
        readLegacyPenStyleGdiplus(plusStream, pen);
        QCOMPARE(pen.pen.style(), Qt::DotLine);
        QCOMPARE(pen.pen.color(), QColor(0x10, 0x20, 0x30, 0x40));
        QCOMPARE(pen.widthPt, 7.5);
    }
};

ZR_TEST_MAIN(TestZrPen)
#include "tst_zrpen.moc"
