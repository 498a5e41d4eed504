/*
 * Checks pens through their width, their stream form and the older records they can be read from.
 * A pen carries its width three times, as text, in points and in pixels, and the tests pin which
 * of these a constructor, setter, assignment or read changes. Helpers build byte arrays, which the
 * tests cut or overwrite at known offsets to see that a refused read leaves the target pen as it
 * was. The look-ahead tests call checks that examine a stream without moving it, and the memo
 * tests compare kept results with fresh ones.
 */
#include "ZrLegacyArchive.h"
#include "ZrLocaleScope.h"
#include "ZrPaintReadMemo.h"
#include "ZrPen.h"
#include "ZrTestApp.h"

#include <QBuffer>
#include <QRegularExpression>

namespace {
// The version is fixed because Qt's layout of pens, brushes and colours depends on it, and the
// offsets patched in the tests below count on this layout.
QByteArray written(const ZrPen &pen)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << pen;
    return bytes;
}

// The resolution is not in the bytes, so it has to come from the target pen and is set before the
// read.
ZrPen readBack(const QByteArray &bytes, double dpi = 96)
{
    ZrPen pen;
    pen.dpi = dpi;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    stream >> pen;
    return pen;
}

// Copies the bits into an integer and emits the low byte first, so the result does not depend on
// the machine's byte order. 1.0 becomes six zero bytes, then F0 3F.
QByteArray littleEndianDouble(double value)
{
    QByteArray bytes(8, '\0');
    quint64 raw;
    memcpy(&raw, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((raw >> (8 * i)) & 0xFF);
    return bytes;
}

/// GDI pen record: 4 ignored bytes, style, blue, width.
QByteArray gdiRecord(quint32 style, double width)
{
    QByteArray bytes = QByteArray::fromHex("00000000");
    for (int i = 0; i < 4; ++i)
        bytes += char((style >> (8 * i)) & 0xFF);
    // The colour bytes are red, green, blue and a pad, so 00 00 ff 00 is the pure blue that the
    // gdi rows expect.
    return bytes + QByteArray::fromHex("0000ff00") + littleEndianDouble(width);
}

/// GDI+ pen record: style, ARGB 0x40302010, width.
QByteArray plusRecord(quint8 style, double width)
{
    // The style byte is padded to four bytes. The colour follows low byte first, as blue 0x30,
    // green 0x20, red 0x10 and alpha 0x40, which are the values legacyPenRecords expects.
    return QByteArray(1, char(style))
        + QByteArray::fromHex("000000"
                              "30201040")
        + littleEndianDouble(width);
}

/// The bytes with a big-endian count written over offset.
QByteArray patched(QByteArray bytes, int offset, quint32 count)
{
    // QDataStream writes numbers high byte first by default, so a count of 6 becomes 00 00 00 06.
    // All four bytes must lie inside the array. It is passed by value, so the caller can patch the
    // same bytes again for the next row.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((count >> (8 * (3 - i))) & 0xFF);
    return bytes;
}

/// A QPen or QBrush in Qt's stream form.
template<typename T> QByteArray qtBytes(const T &value)
{
    // Unlike written(), this leaves out the width in points and its text. The pen part comes first
    // there, so offsets into it are the same in both.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream << value;
    return bytes;
}

/// Brushes as read: each read of a texture makes a new pixmap, so textures
/// compare by their images.
bool sameAsRead(QBrush a, QBrush b)
{
    if (a.style() == Qt::TexturePattern && b.style() == Qt::TexturePattern) {
        if (a.textureImage() != b.textureImage())
            return false;
        // With the images found equal, both are dropped so that == compares the rest without the
        // pixmaps' identity. The arguments are copies, so the caller's brushes keep their
        // textures.
        a.setTextureImage(QImage());
        b.setTextureImage(QImage());
    }
    return a == b;
}

bool sameAsRead(QPen a, QPen b)
{
    if (!sameAsRead(a.brush(), b.brush()))
        return false;
    // The brushes were compared above. Giving both pens the same one keeps QPen's == from
    // comparing textures by identity again.
    a.setBrush(Qt::red);
    b.setBrush(Qt::red);
    return a == b;
}

/// Writes a pen whose stored widthPt is forced to w.
QByteArray withStoredWidth(double w)
{
    ZrPen pen;
    // Set directly and not through setWidthPt, so the pixel width stays 4/3 and the text stays
    // "1pt". streamClampsWidth relies on that mismatch.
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
        // 1 pt at 96 dpi is 96 / 72, about 1.33 pixels.
        QCOMPARE(pen.pen.widthF(), 96 / 72.0);
        QCOMPARE(pen.dpi, 96.0);
        QCOMPARE(pen.pen.style(), Qt::SolidLine);
    }

    // A point is about 35.28 hundredths of a millimetre, so 2mm is 200 / 35.2777777777, about 5.67
    // pt. A text that cannot be read gives 0.25 pt, although the text itself is still stored.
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

    void keptParseFollowsTheWidthText()
    {
        ZrPen pen;
        pen.setWidthText("2pt");
        // The repeat has to give the same width, whether the text is parsed again or the last
        // parse is reused.
        pen.setWidthText("2pt");
        QCOMPARE(pen.widthPt, 2.0);
        pen.setWidthText("3mm");
        QCOMPARE(pen.widthPt, 300 / 35.2777777777);
        // Assignment brings another pen's width but not what it parsed.
        ZrPen other;
        other.setWidthText("5pt");
        pen = other;
        // The text last parsed here is "3mm", but the width is now 5 pt. Skipping the work because
        // the text matches the last one parsed would leave the 5 pt in place.
        pen.setWidthText("3mm");
        QCOMPARE(pen.widthPt, 300 / 35.2777777777);
        pen.setWidthText(other.widthText);
        QCOMPARE(pen.widthPt, 5.0);
        QCOMPARE(pen.pen.widthF(), 5 / 72.0 * 96);
        // A null text counts as unreadable, so the 5 pt set before does not stay.
        pen.setWidthText(QString());
        QCOMPARE(pen.widthPt, 0.25);
    }

    void widthFollowsDpi()
    {
        ZrPen pen;
        // With the resolution set first, 2 pt comes out as 2 / 72 * 300, about 8.33 pixels, where
        // 96 dpi would give 2.67.
        pen.dpi = 300;
        pen.setWidthPt(2);
        QCOMPARE(pen.pen.widthF(), 2 / 72.0 * 300);
        QCOMPARE(pen.widthText, QString("2pt"));
        pen.setWidthPt(0.75);
        QCOMPARE(pen.widthText, QString("0.75pt"));
        // While the scope lives, the text is written with the locale's decimal sign, which is a
        // comma in German.
        ZrLocaleScope scope("de_DE");
        pen.setWidthPt(1.5);
        QCOMPARE(pen.widthText, QString("1,5pt"));
    }

    void fromColourAndStyleHaveZeroWidth()
    {
        const ZrPen red {QColor(Qt::red)};
        // Zero differs from the 1 pt of a default pen: Qt treats a width of 0 as cosmetic and
        // draws the line one pixel wide at any scale.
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
        // 1.1 pixels are 0.825 pt at 96 dpi. The constructor keeps that value, while assignment
        // rounds the points to quarters and sets the resolution back to 96.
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
        // 3.5 pixels are 10.5 quarter points, which become 11.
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
        // Copy construction takes the source's resolution, but assignment keeps the target's 72
        // and still takes the pixel width made for 300 dpi. The 2 pt therefore remain about 8.33
        // pixels, where 72 dpi would give 2.
        target = source;
        QCOMPARE(target.dpi, 72.0);
        QCOMPARE(target.widthPt, 2.0);
        QCOMPARE(target.pen.widthF(), source.pen.widthF());
    }

    void streamBytes()
    {
        // Compares the raw bytes, because a round trip would also pass if writer and reader
        // changed together, and data saved earlier could then no longer be read.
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
        // Reading at 300 dpi shows that the stored pixel width is kept: 2.5 pt was written as 2.5
        // / 72 * 96, about 3.33, and would be about 10.42 if worked out again.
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
        // Points outside 0 to 25 are brought into range, and the pixels and text are rewritten to
        // match: 30 becomes 25 pt, about 33.33 pixels and "25pt". NaN ends up at 0.
        QTest::newRow("too wide") << 30.0 << 25.0 << 96 * 0.3472222222222222 << "25pt";
        QTest::newRow("negative") << -1.0 << 0.0 << 0.0 << "0pt";
        QTest::newRow("not a number") << qQNaN() << 0.0 << 0.0 << "0pt";
        // 25 is still in range, so nothing is rewritten, and the pen keeps the pixel width and
        // text of the default pen that withStoredWidth wrote.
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
        // The cut falls inside the last field, the width text. Colour and points have been read by
        // then, so the target may change only once the whole record is in.
        QDataStream stream(bytes.left(bytes.size() - 4));
        stream.setVersion(QDataStream::Qt_4_8);
        stream >> pen;
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
        QCOMPARE(pen.widthText, QString("3pt"));
        QCOMPARE(pen.pen.color(), QColor(Qt::black));
    }

    void qtPenFormsRoundTrip_data()
    {
        QTest::addColumn<QPen>("pen");
        QPen custom(Qt::blue, 2);
        custom.setDashPattern({1, 3, 5, 7});
        QLinearGradient linear(0, 0, 10, 10);
        linear.setColorAt(0, Qt::red);
        linear.setColorAt(1, Qt::green);
        QRadialGradient radial(5, 5, 3, 4, 4);
        radial.setColorAt(0.5, Qt::blue);
        QConicalGradient conical(1, 2, 30);
        conical.setStops({{0, Qt::black}, {0.3, Qt::cyan}, {1, Qt::white}});
        QImage texture(4, 4, QImage::Format_ARGB32);
        texture.fill(Qt::magenta);
        QBrush transformed(Qt::yellow, Qt::Dense3Pattern);
        transformed.setTransform(QTransform::fromScale(2, 3));
        QTest::newRow("solid") << QPen(Qt::red, 3);
        QTest::newRow("custom dashes") << custom;
        QTest::newRow("linear gradient") << QPen(QBrush(linear), 2);
        QTest::newRow("radial gradient") << QPen(QBrush(radial), 2, Qt::DashLine);
        QTest::newRow("conical gradient") << QPen(QBrush(conical), 1);
        QTest::newRow("texture") << QPen(QBrush(QPixmap::fromImage(texture)), 4);
        QTest::newRow("brush transform") << QPen(transformed, 1);
    }
    void qtPenFormsRoundTrip()
    {
        QFETCH(QPen, pen);
        ZrPen source;
        // Only the Qt pen is replaced, so the points and the text keep their defaults, which is
        // why "1pt" is expected below.
        source.pen = pen;
        // The four extra bytes show where the reader stops: reading too little or too much would
        // move the position away from the start of "tail".
        const QByteArray bytes = written(source) + "tail";
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        ZrPen read;
        stream >> read;
        QCOMPARE(stream.status(), QDataStream::Ok);
        QCOMPARE(read.pen.style(), pen.style());
        QCOMPARE(read.pen.brush().style(), pen.brush().style());
        // gradient() is null for a brush that has none, so the stops are compared only where they
        // exist.
        if (pen.brush().gradient())
            QCOMPARE(read.pen.brush().gradient()->stops(), pen.brush().gradient()->stops());
        QCOMPARE(read.pen.dashPattern(), pen.dashPattern());
        QCOMPARE(read.pen.brush().transform(), pen.brush().transform());
        QCOMPARE(read.widthText, QString("1pt"));
        QCOMPARE(stream.device()->pos(), qint64(bytes.size() - 4));
    }

    void hostileCountsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QPen dashed(Qt::blue, 2);
        dashed.setDashPattern({1, 3});
        QLinearGradient linear(0, 0, 10, 10);
        linear.setColorAt(0, Qt::red);
        ZrPen dashPen;
        dashPen.pen = dashed;
        ZrPen gradientPen;
        gradientPen.pen = QPen(QBrush(linear), 1);
        // style 2, cosmetic 1, width 8, brush style 1, colour 11, transform 72,
        // miter limit 8: the dash count follows at 103.
        const QByteArray dash = written(dashPen);
        // ... brush style and colour, then type, spread, mode, interpolation.
        const QByteArray gradient = written(gradientPen);
        QTest::newRow("dash count 0x7FFFFFFF") << patched(dash, 103, 0x7FFFFFFF);
        QTest::newRow("dash count 0xFFFFFFFF") << patched(dash, 103, 0xFFFFFFFF);
        // Six dashes of 8 bytes need 48. After the count come two dashes, the dash offset, the
        // points and the text, 16 + 8 + 8 + 10 = 42 bytes, so six is the smallest count that does
        // not fit.
        QTest::newRow("dash count past the bytes left") << patched(dash, 103, 6);
        // The brush starts at 11 and takes 1 byte for its style and 11 for its colour; four fields
        // of 4 bytes then lead to the stop count at 39.
        QTest::newRow("stop count 0xFFFFFFFF") << patched(gradient, 39, 0xFFFFFFFF);
        // A texture whose image does not decode: Qt would go on reading the
        // miter limit and the dash count from wherever the decoder stopped.
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        ZrPen texturePen;
        texturePen.pen = QPen(QBrush(QPixmap::fromImage(image)), 1);
        QByteArray texture = written(texturePen);
        // 11 bytes of pen, 12 of brush style and colour and 4 of marker put the image at 27, so 28
        // is the P of its signature.
        texture[28] = 'X'; // "\x89PNG" after the brush colour and the image marker
        QTest::newRow("undecodable texture") << texture;
        // The stop position (a big-endian double) after the stop count at 39.
        QByteArray unsorted = gradient;
        // The position 0.0 is eight zero bytes, and 0x40 in the first of them makes it 2.0.
        unsorted[43] = char(0x40); // 2.0
        QTest::newRow("stop outside 0 to 1") << unsorted;
        QTest::newRow("stop count 0x10000000") << patched(gradient, 39, 0x10000000);
        // Qt's reader moves a radial focal point outside the radius (through
        // the centre for a negative radius): it would not read back as written.
        ZrPen radialPen;
        // 7.25 is exact in binary and differs from the centre and the radius, so a search for its
        // bytes finds the focal point.
        radialPen.pen = QPen(QBrush(QRadialGradient(QPointF(1, 1), 30, QPointF(7.25, 7.25))), 1);
        const QByteArray radial = written(radialPen);
        QByteArray focal;
        QDataStream(&focal, QIODevice::WriteOnly) << 7.25;
        QByteArray far;
        QDataStream(&far, QIODevice::WriteOnly) << 700.0;
        QByteArray outside = radial;
        // Only the first match is replaced: one focal coordinate becomes 700 while the other stays
        // 7.25, far beyond a radius of 30 around (1, 1).
        outside.replace(outside.indexOf(focal), focal.size(), far);
        QTest::newRow("radial focal outside the radius") << outside;
        QByteArray negative;
        QDataStream(&negative, QIODevice::WriteOnly) << -30.0;
        QByteArray reflected = radial;
        QByteArray thirty;
        QDataStream(&thirty, QIODevice::WriteOnly) << 30.0;
        reflected.replace(reflected.indexOf(thirty), thirty.size(), negative);
        QTest::newRow("radial with a negative radius") << reflected;
    }
    void hostileCountsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        ZrPen pen;
        // A width other than the default makes it visible if a refused read has reset the pen.
        pen.setWidthText("3pt");
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        stream >> pen;
        QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
        QCOMPARE(pen.widthText, QString("3pt"));
        QCOMPARE(pen.pen.style(), Qt::SolidLine);
        QCOMPARE(pen.pen.color(), QColor(Qt::black));
    }

    void lookAheadLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pen"); // else a brush
        QTest::addColumn<int>("limits");
        QTest::addColumn<bool>("fits");
        // The forms differ in what they refuse. In the rows below QtForms takes textures and an
        // unknown gradient type; NoTexture refuses textures but takes an unknown pen style;
        // PlainPenKnownCodes refuses gradient pens and unknown codes, yet takes gradient and
        // texture brushes. Oversized counts are refused under QtForms and NoTexture alike.
        const int qtForms = int(ZrQtPaintLimits::QtForms);
        const int noTexture = int(ZrQtPaintLimits::NoTexture);
        const int knownCodes = int(ZrQtPaintLimits::PlainPenKnownCodes);
        QLinearGradient linear(0, 0, 1, 1);
        linear.setColorAt(0, Qt::red);
        linear.setColorAt(1, Qt::blue);
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPen dashed(Qt::red, 2);
        dashed.setDashPattern({7.25, 9.5});
        QPen gradientDashed(QBrush(linear), 2);
        gradientDashed.setDashPattern({7.25, 9.5});
        const QByteArray pen = qtBytes(dashed);
        const QByteArray gradientPen = qtBytes(gradientDashed);
        const QByteArray gradientBrush = qtBytes(QBrush(linear));
        // The dash count 2, then the first dash (7.25).
        const QByteArray two = QByteArray::fromHex("00000002401d0000");
        const QByteArray huge = QByteArray::fromHex("ffffff00401d0000");
        QTest::newRow("dashes") << pen << true << knownCodes << true;
        QTest::newRow("huge dash count")
            << QByteArray(pen).replace(two, huge) << true << qtForms << false;
        // No count lies within these five bytes, so the look-ahead has nothing to refuse; running
        // out of data is left to the read itself.
        QTest::newRow("too short for the counts") << pen.left(5) << true << knownCodes << true;
        QTest::newRow("gradient pen") << gradientPen << true << noTexture << true;
        QTest::newRow("gradient pen, plain pens only")
            << gradientPen << true << knownCodes << false;
        QTest::newRow("huge stop count in a pen")
            << patched(gradientPen, 39, 0x10000002) << true << noTexture << false;
        // The dash count lies behind the gradient's stops, so the look-ahead has to step over them
        // to find it.
        QTest::newRow("huge dash count after a gradient")
            << QByteArray(gradientPen).replace(two, huge) << true << noTexture << false;
        QTest::newRow("texture pen") << qtBytes(QPen(QBrush(image), 1)) << true << qtForms << true;
        QTest::newRow("texture pen refused")
            << qtBytes(QPen(QBrush(image), 1)) << true << noTexture << false;
        // The plain-pen limit applies to pens: the same form that refuses a gradient pen takes a
        // brush with a texture.
        QTest::newRow("texture brush") << qtBytes(QBrush(image)) << false << knownCodes << true;
        QTest::newRow("texture brush refused")
            << qtBytes(QBrush(image)) << false << noTexture << false;
        QTest::newRow("gradient brush") << gradientBrush << false << knownCodes << true;
        // The brush's stop count follows style, colour and four ints.
        QTest::newRow("huge stop count in a brush")
            << patched(gradientBrush, 28, 0xFFFFFFFF) << false << qtForms << false;
        QByteArray unsorted = gradientBrush;
        unsorted[32] = char(0x40); // the first stop at 2.0
        QTest::newRow("brush stop outside 0 to 1") << unsorted << false << qtForms << false;
        // The type follows 1 byte of style and 11 of colour, hence offset 12.
        QTest::newRow("unknown gradient type")
            << patched(gradientBrush, 12, 7) << false << knownCodes << false;
        QTest::newRow("unknown gradient type, Qt forms")
            << patched(gradientBrush, 12, 7) << false << qtForms << true;
        QByteArray colourModel = gradientBrush;
        colourModel[1] = char(9);
        QTest::newRow("unknown colour model") << colourModel << false << knownCodes << false;
        QByteArray brushStyle = qtBytes(QBrush(Qt::red));
        brushStyle[0] = char(30);
        QTest::newRow("unknown brush style") << brushStyle << false << knownCodes << false;
        QByteArray penStyle = pen;
        penStyle[1] = char(0x37); // cap bits 0x30
        QTest::newRow("unknown pen style and cap") << penStyle << true << knownCodes << false;
        QTest::newRow("unknown pen style and cap, Qt forms")
            << penStyle << true << noTexture << true;
    }
    void lookAheadLimits()
    {
        // The look-ahead reads nothing and marks the stream only on refusal.
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pen);
        QFETCH(int, limits);
        QFETCH(bool, fits);
        // A named buffer lets the position be checked after the call.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(QDataStream::Qt_4_8);
        const auto form = ZrQtPaintLimits(limits);
        QCOMPARE(pen ? qtPenFitsStream(stream, form) : qtBrushFitsStream(stream, form), fits);
        QCOMPARE(buffer.pos(), qint64(0));
        QCOMPARE(stream.status(), fits ? QDataStream::Ok : QDataStream::ReadCorruptData);
    }

    void keptPensReadAsFresh_data() { qtPenFormsRoundTrip_data(); }
    void keptPensReadAsFresh()
    {
        // Pens kept by their bytes while a document is read give what a
        // fresh read gives, also between other pens and at a cut-off copy.
        QFETCH(QPen, pen);
        const QByteArray one = qtBytes(pen);
        // Seven items in a row: the pen, a different one, the pen twice, its brush twice and a
        // copy cut by 3 bytes. Repeats stand both apart and side by side, and the cut copy starts
        // with the same bytes as a pen read before.
        const QByteArray bytes = one + qtBytes(QPen(Qt::green, 5)) + one + one
            + qtBytes(QBrush(pen.brush())) + qtBytes(QBrush(pen.brush()))
            + one.left(one.size() - 3);
        // Position and status are recorded too, since a kept result must leave the stream exactly
        // where a real read would.
        struct Step
        {
            QPen pen;
            QBrush brush;
            bool read = false;
            qint64 at = 0;
            QDataStream::Status status = QDataStream::Ok;
        };
        const auto readAll = [&bytes] {
            QDataStream stream(bytes);
            stream.setVersion(QDataStream::Qt_4_8);
            QList<Step> steps;
            for (int i = 0; i < 7; ++i) {
                Step step;
                const bool brush = i == 4 || i == 5;
                step.read = brush ? readQtBrush(stream, step.brush) : readQtPen(stream, step.pen);
                step.at = stream.device()->pos();
                step.status = stream.status();
                steps.append(step);
            }
            return steps;
        };
        // Read before the memo exists, so these results cannot come from it.
        const QList<Step> fresh = readAll();
        QCOMPARE(fresh.last().status, QDataStream::ReadPastEnd);
        const ZrPaintReadMemo memo;
        // The first pass gives the memo its content, and the second meets bytes that it may
        // already hold from the start.
        for (int pass = 0; pass < 2; ++pass) {
            const QList<Step> kept = readAll();
            for (int i = 0; i < fresh.size(); ++i) {
                QCOMPARE(kept[i].read, fresh[i].read);
                QVERIFY(sameAsRead(kept[i].pen, fresh[i].pen));
                QVERIFY(sameAsRead(kept[i].brush, fresh[i].brush));
                QCOMPARE(kept[i].at, fresh[i].at);
                QCOMPARE(kept[i].status, fresh[i].status);
            }
        }
    }

    void keptPenWithUnknownBrushStyle()
    {
        // Qt's reader takes a brush style code that is no Qt::BrushStyle;
        // the memo keeps such a pen without asking for its style.
        QByteArray bytes = qtBytes(QPen(Qt::red, 2));
        // 2 bytes of pen style, 1 of cosmetic flag and 8 of width come first, so byte 11 is the
        // brush style.
        bytes[11] = char(58);
        const ZrPaintReadMemo memo;
        for (int pass = 0; pass < 2; ++pass) {
            QDataStream stream(bytes);
            stream.setVersion(QDataStream::Qt_4_8);
            QPen pen;
            QVERIFY(readQtPen(stream, pen));
            QCOMPARE(stream.device()->pos(), qint64(bytes.size()));
        }
    }

    void keptPaintKeepsLookAheadLimits_data() { lookAheadLimits_data(); }
    void keptPaintKeepsLookAheadLimits()
    {
        // A pen or brush kept after a plain read still meets each stricter
        // look-ahead as a fresh one does.
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pen);
        QFETCH(int, limits);
        QFETCH(bool, fits);
        const ZrPaintReadMemo memo;
        for (int pass = 0; pass < 2; ++pass) {
            QDataStream first(bytes);
            first.setVersion(QDataStream::Qt_4_8);
            QPen readPen;
            QBrush readBrush;
            // The result is ignored, as some rows hold bytes that are refused. The call only gives
            // the memo a chance to keep the pen or brush before the look-ahead runs on a second
            // stream over the same bytes.
            pen ? readQtPen(first, readPen) : readQtBrush(first, readBrush);
            QDataStream stream(bytes);
            stream.setVersion(QDataStream::Qt_4_8);
            const auto form = ZrQtPaintLimits(limits);
            QCOMPARE(pen ? qtPenFitsStream(stream, form) : qtBrushFitsStream(stream, form), fits);
            QCOMPARE(stream.device()->pos(), qint64(0));
            QCOMPARE(stream.status(), fits ? QDataStream::Ok : QDataStream::ReadCorruptData);
        }
    }

    void lookAheadOnFailedStream()
    {
        // Qt's readers would go on reading counts from a failed stream.
        QByteArray bytes = qtBytes(QPen(Qt::red));
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        // The bytes are whole, so a refusal can only come from the status. That status has to
        // survive: replacing it with ReadCorruptData would hide the first failure.
        stream.setStatus(QDataStream::ReadPastEnd);
        QVERIFY(!qtPenFitsStream(stream));
        QVERIFY(!qtBrushFitsStream(stream));
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
    }

    void qtColourModelIsChecked_data()
    {
        QTest::addColumn<qint8>("model");
        QTest::addColumn<bool>("accepted");
        // An invalid colour is something Qt itself can write, so its model is accepted along with
        // the real ones.
        QTest::newRow("invalid colour") << qint8(QColor::Invalid) << true;
        QTest::newRow("rgb") << qint8(QColor::Rgb) << true;
        QTest::newRow("hsl") << qint8(QColor::Hsl) << true;
        QTest::newRow("past the last model") << qint8(QColor::ExtendedRgb + 1) << false;
        QTest::newRow("stored 73") << qint8(73) << false;
        // The byte is signed, so the range needs a check at its lower end as well.
        QTest::newRow("negative") << qint8(-2) << false;
    }

    void qtColourModelIsChecked()
    {
        // Qt's reader stores the model byte as read; an unknown model is
        // undefined behaviour wherever the colour is used.
        QFETCH(qint8, model);
        QFETCH(bool, accepted);
        QByteArray bytes = qtBytes(QColor(10, 20, 30));
        bytes[0] = char(model);
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_4_8);
        QColor colour(Qt::yellow);
        QCOMPARE(readQtColor(stream, colour), accepted);
        QCOMPARE(stream.status() == QDataStream::Ok, accepted);
        // A refused colour leaves the target alone. The components are compared for Rgb only,
        // since the same numbers mean something else under another model.
        if (!accepted)
            QCOMPARE(colour, QColor(Qt::yellow));
        else if (model == QColor::Rgb)
            QCOMPARE(colour, QColor(10, 20, 30));
    }

    void legacyPenRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("gdiplus");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("widthPt");
        QTest::addColumn<QString>("widthText");
        const QColor blue(0, 0, 255);
        const QColor argb(0x10, 0x20, 0x30, 0x40);
        // GDI: 4 ignored bytes, style, COLORREF, width in 1/47 pt.
        QTest::newRow("gdi 47 is 1pt")
            << gdiRecord(0x10001, 47) << false << int(Qt::DashLine) << blue << 1.0 << "1pt";
        // 94 / 47 gives 2 pt.
        QTest::newRow("gdi 94 is 2pt")
            << gdiRecord(0x10003, 94) << false << int(Qt::DashDotLine) << blue << 2.0 << "2pt";
        QTest::newRow("gdi 0 is cosmetic")
            << gdiRecord(0, 0) << false << int(Qt::SolidLine) << blue << 0.0 << "0pt";
        // The limit of 25 pt applies after the conversion from the record's unit, and the text is
        // made from the clamped value.
        QTest::newRow("gdi huge clamps")
            << gdiRecord(0x10002, 1e300) << false << int(Qt::DotLine) << blue << 25.0 << "25pt";
        QTest::newRow("gdi negative")
            << gdiRecord(0, -47) << false << int(Qt::SolidLine) << blue << 0.0 << "0pt";
        QTest::newRow("gdi not a number")
            << gdiRecord(0, qQNaN()) << false << int(Qt::SolidLine) << blue << 0.0 << "0pt";
        // GDI+: style, ARGB, width in hundredths of a millimetre.
        QTest::newRow("gdi+ 1pt") << plusRecord(2, 35.27777777777777) << true << int(Qt::DotLine)
                                  << argb << 1.0 << "1pt";
        // About 352.78 hundredths of a millimetre, at 35.28 to the point, are 10 pt.
        QTest::newRow("gdi+ 10pt") << plusRecord(1, 352.7777777777777) << true << int(Qt::DashLine)
                                   << argb << 10.0 << "10pt";
        QTest::newRow("gdi+ 0 is cosmetic")
            << plusRecord(0, 0) << true << int(Qt::SolidLine) << argb << 0.0 << "0pt";
        QTest::newRow("gdi+ huge clamps")
            << plusRecord(4, 1e12) << true << int(Qt::DashDotDotLine) << argb << 25.0 << "25pt";
        QTest::newRow("gdi+ infinite clamps")
            << plusRecord(0, qInf()) << true << int(Qt::SolidLine) << argb << 25.0 << "25pt";
    }
    void legacyPenRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, gdiplus);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        QFETCH(double, widthPt);
        QFETCH(QString, widthText);
        // Qt warns when a pen is given a negative width, so the test fails if such a stored width
        // reaches QPen before it is clamped.
        QTest::failOnWarning(QRegularExpression("QPen"));
        QByteArray bytes = record + "tail";
        // The stream keeps QDataStream's default order, high byte first, although the records are
        // low byte first, so the readers have to allow for that themselves.
        QDataStream stream(bytes);
        ZrPen pen;
        pen.dpi = 300;
        if (gdiplus)
            readLegacyPenStyleGdiplus(stream, pen);
        else
            readLegacyPenStyleGdi(stream, pen);
        // A gdi record has 4 + 4 + 4 + 8 = 20 bytes and a gdi+ one 4 + 4 + 8 = 16; "tail" must
        // stay unread.
        QCOMPARE(stream.device()->pos(), qint64(record.size()));
        QCOMPARE(int(pen.pen.style()), style);
        QCOMPARE(pen.pen.color(), colour);
        QCOMPARE(pen.widthPt, widthPt);
        QCOMPARE(pen.widthText, widthText);
        QCOMPARE(pen.dpi, 300.0); // the width follows the pen's own resolution
        // 1 pt at 300 dpi is about 4.17 pixels, where 96 dpi would give 1.33.
        QCOMPARE(pen.pen.widthF(), widthPt / 72 * 300);
        QCOMPARE(pen.pen.isCosmetic(), widthPt == 0);
    }
};

ZR_TEST_MAIN(TestZrPen)
#include "tst_zrpen.moc"
