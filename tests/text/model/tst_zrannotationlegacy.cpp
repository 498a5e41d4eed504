/*
 * Checks that ZrAnnotation reads annotation records stored in the older binary layouts of document
 * versions 3 and 4. A small writer builds each record byte by byte, readWith runs one of the three
 * reader methods over it, and the tests compare the resulting fields or expect a refusal. The
 * readers depend on the global documentFormatVersion, so it must hold the matching number before a
 * read. Text comes back as HTML and is therefore examined through a QTextDocument.
 */
#include "ZrAnnotation.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstring>

namespace {

/// Writes the legacy archive encoding: raw little-endian values and
/// length-prefixed 8-bit strings.
class LegacyWriter
{
public:
    // The writers return the object, so a record is built as one chain in storage order. Values
    // are packed without padding or type marks, so one field of the wrong width shifts all that
    // follow.
    LegacyWriter &i16(qint16 v) { return raw(&v, 2); }
    LegacyWriter &i32(qint32 v) { return raw(&v, 4); }
    LegacyWriter &f64(double v) { return raw(&v, 8); }
    LegacyWriter &b8(bool v)
    {
        bytes.append(char(v ? 1 : 0));
        return *this;
    }
    LegacyWriter &str(const QString &text)
    {
        // The length takes a single byte, so a text must stay within 255 characters. "$p" becomes
        // 02 24 70.
        bytes.append(char(text.size()));
        bytes.append(text.toLatin1());
        return *this;
    }
    LegacyWriter &point(qint32 x, qint32 y) { return i32(x).i32(y); }
    LegacyWriter &vector(double x, double y) { return f64(x).f64(y); }
    LegacyWriter &rect(qint32 l, qint32 t, qint32 r, qint32 b)
    {
        return i32(l).i32(t).i32(r).i32(b);
    }
    /// GDI+ pen: dash kind, ARGB colour (bytes b, g, r, a), width in 1/100 mm.
    LegacyWriter &pen(qint32 dash, QColor c, double widthHmm)
    {
        i32(dash);
        bytes.append(char(c.blue()))
            .append(char(c.green()))
            .append(char(c.red()))
            .append(char(c.alpha()));
        return f64(widthHmm);
    }
    LegacyWriter &brush(qint32 code, QColor c)
    {
        i32(code);
        bytes.append(char(c.blue()))
            .append(char(c.green()))
            .append(char(c.red()))
            .append(char(c.alpha()));
        return *this;
    }
    /// Font record: weight, italic, face name, COLORREF and size in 1/47 pt.
    LegacyWriter &font(const QString &face, qint32 weight, bool italic, QColor c, qint32 size47)
    {
        i32(0).i32(weight);
        bytes.append(char(italic ? 1 : 0)).append(char(0)).append(char(0)).append(char(0));
        // The face name fills a fixed 32-byte field: shorter names are padded with zeros, longer
        // ones cut. Without the padding, the colour and size behind it would be read from the
        // wrong place.
        QByteArray name = face.toLatin1();
        name.resize(32, '\0');
        bytes.append(name);
        // Red comes first here and the fourth byte is zero, the reverse of the blue-first order
        // that pen and brush use.
        bytes.append(char(c.red())).append(char(c.green())).append(char(c.blue())).append(char(0));
        return i32(size47);
    }
    LegacyWriter &skip(int n)
    {
        bytes.append(QByteArray(n, '\0'));
        return *this;
    }

    QByteArray bytes;

private:
    LegacyWriter &raw(const void *data, int size)
    {
        // The test machine is little-endian, as the format.
        bytes.append(static_cast<const char *>(data), size);
        return *this;
    }
};

QString plainOf(const QString &html)
{
    // Parsing the HTML turns entities back into characters, so a test can compare with the text as
    // typed, such as a<b.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QTextCharFormat formatOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // Looks only at the first fragment of the first block, so the HTML must start with some text.
    // The format is returned by value and outlives the local document.
    return document.begin().begin().fragment().charFormat();
}

/// A document-version-4 annotation of the given record version.
QByteArray annotationV4(int version, qint32 lineCount = 2, const QString &endTag = "/ZrAnnotation/")
{
    LegacyWriter w;
    w.str("ZrAnnotation").i16(qint16(version));
    if (version >= 1) {
        w.i32(lineCount).str("first").i32(0).str("a<b").i32(0);
        w.i32(1).str("$p").str("x<y");
        w.str("POI4").i32(5).i32(-2).f64(0.25);
        w.b8(true).b8(true).b8(false).b8(true);
        w.point(44, -66);
        w.vector(1.5, 2.5);
        w.i32(6);
        w.vector(220, -440);
        w.i32(350);
        w.b8(true).b8(false);
        w.vector(3, 4).vector(5, 6);
        // The widths are whole points in 1/100 mm: 35.28 is 1/72 inch, or 1 pt, and 70.56 is 2 pt.
        w.pen(1, QColor(255, 0, 0), 35.277777777777);
        w.pen(0, QColor(0, 0, 255), 70.555555555555);
        w.brush(0, QColor(10, 20, 30, 200));
        w.font("Liberation Sans", 700, true, QColor(0, 128, 0), 47 * 14);
        w.i32(-77);
    }
    if (version >= 2)
        w.b8(false);
    if (version >= 3)
        w.str("ZrG4");
    w.str(endTag);
    return w.bytes;
}

void writeTipInfo(LegacyWriter &w, bool standAlone, const QStringList &lines)
{
    w.str("ZrTipInfo").i16(1).rect(10, 20, 31, 41);
    // The record has ten line slots; unused ones are stored as empty strings and lines beyond the
    // tenth are dropped.
    for (int i = 0; i < 10; ++i)
        w.str(i < lines.size() ? lines.at(i) : QString()).i32(0);
    w.i32(0);
    // A record nested in a graph annotation goes without these fields. The number and the double
    // are what tipInfo expects in linkFunction and linkParameter.
    if (standAlone)
        w.str("ignored").i32(3).f64(1.5);
    w.str("/ZrTipInfo/");
}

bool readWith(const QByteArray &bytes, bool (ZrAnnotation::*reader)(QDataStream &), ZrAnnotation &a,
    QDataStream::Status *status = nullptr)
{
    QDataStream s(bytes);
    // Pins the stream format, so decoding does not follow the default of the Qt release in use.
    // Byte order is left at Qt's big-endian default, so coping with little-endian data is up to
    // the reader.
    s.setVersion(QDataStream::Qt_4_8);
    const bool result = (a.*reader)(s);
    // The status has to be copied out here because the stream ends with this function.
    if (status)
        *status = s.status();
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, calling those ending in _data first to supply rows for
// their namesakes.
class TestZrAnnotationLegacy : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        // Runs before each test and each data row, so version 4 is the default; tests of the
        // version 3 readers override it themselves.
        documentFormatVersion = 4;
    }
    void cleanup() { documentFormatVersion = 5; }

    void documentVersion4()
    {
        ZrAnnotation a;
        QVERIFY(readWith(annotationV4(3), &ZrAnnotation::readV4, a));
        // The stored line a<b must be escaped when the HTML is built, or the parser would take it
        // for the start of a tag.
        QCOMPARE(plainOf(a.text), QStringLiteral("first\na<b"));
        QCOMPARE(formatOf(a.text).fontFamilies().toStringList(), QStringList {"Liberation Sans"});
        QCOMPARE(formatOf(a.text).fontPointSize(), 14.0);
        QCOMPARE(a.parameterValue("$p"), QStringLiteral("x<y"));
        QCOMPARE(a.poiLink, QStringLiteral("POI4"));
        QCOMPARE(a.linkType, 5);
        QCOMPARE(a.linkFunction, -2);
        QCOMPARE(a.linkParameter, 0.25);
        QVERIFY(a.hasAnchor && a.showAnchorMark && a.shown && a.placed);
        // (44, -66) legacy units; the margin 350 in 1/25.
        QCOMPARE(a.anchorPoint, QPointF(2, 3));
        QCOMPARE(a.referencePoint, ZrVector(1.5, 2.5));
        QCOMPARE(a.options.anchorType, 6);
        // Label positions use the same scale as the anchor, 22 units to one with the y axis
        // flipped: 220 / 22 is 10 and -440 / -22 is 20.
        QCOMPARE(a.labelPosition, ZrVector(10, 20));
        QCOMPARE(a.margin, 14);
        QVERIFY(a.outlineChecked && !a.selected);
        QCOMPARE(a.lineEdgePoint, ZrVector(3, 4));
        QCOMPARE(a.anchorGapPoint, ZrVector(5, 6));
        QCOMPARE(a.options.anchorPen.pen.style(), Qt::DashLine);
        QCOMPARE(a.options.anchorPen.pen.color(), QColor(255, 0, 0));
        QCOMPARE(a.options.anchorPen.widthPt, 1.0);
        QCOMPARE(a.options.rectPen.widthPt, 2.0);
        QCOMPARE(a.options.rectBrush.color(), QColor(10, 20, 30, 200));
        QVERIFY(a.font.bold() && a.font.italic());
        QCOMPARE(a.fontColor, QColor(0, 128, 0));
        QCOMPARE(a.reservedValue, -77);
        QVERIFY(!a.options.moveWithPoint);
        QCOMPARE(a.ownerTag, QStringLiteral("ZrG4"));
    }

    void truncatingDivision()
    {
        // Integer division truncates towards zero: -45 / 22 is -2.
        QByteArray bytes = annotationV4(1);
        // Finds the anchor by its stored x value, so 44 must not occur earlier in the record as a
        // little-endian integer.
        const int anchorAt = bytes.indexOf(QByteArray::fromHex("2c000000")); // 44
        QVERIFY(anchorAt > 0);
        qint32 x = -45;
        qint32 y = 45;
        std::memcpy(bytes.data() + anchorAt, &x, 4);
        std::memcpy(bytes.data() + anchorAt + 4, &y, 4);
        ZrAnnotation a;
        QVERIFY(readWith(bytes, &ZrAnnotation::readV4, a));
        // Rounding down instead would give -3. The y value 45 also ends at -2 because its sign is
        // flipped.
        QCOMPARE(a.anchorPoint, QPointF(-2, -2));
    }

    void recordVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("moveWithPoint");
        QTest::addColumn<QString>("ownerTag");
        // Version 1 has no such flag, so a fresh annotation must end up with true; the later
        // versions store false.
        QTest::newRow("v1") << 1 << true << "";
        QTest::newRow("v2") << 2 << false << "";
        QTest::newRow("v3") << 3 << false << "ZrG4";
    }

    void recordVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, moveWithPoint);
        QFETCH(QString, ownerTag);
        ZrAnnotation a;
        QVERIFY(readWith(annotationV4(version), &ZrAnnotation::readV4, a));
        QCOMPARE(a.options.moveWithPoint, moveWithPoint);
        QCOMPARE(a.ownerTag, ownerTag);
        QCOMPARE(a.margin, 14);
    }

    void declines()
    {
        ZrAnnotation a;
        documentFormatVersion = 5;
        // These bytes are valid, as documentVersion4 reads the same record, so only the document
        // version can cause this refusal.
        QVERIFY(!readWith(annotationV4(3), &ZrAnnotation::readV4, a));
        QVERIFY(!readWith(annotationV4(3), &ZrAnnotation::readTipInfoV3, a));
        QVERIFY(!readWith(annotationV4(3), &ZrAnnotation::readGraphAnnotationV3, a));
        QVERIFY(a.text.isEmpty() && !a.shown);
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wrong tag") << LegacyWriter().str("ZrAnnotatio").i16(3).bytes;
        QTest::newRow("negative lines") << annotationV4(3, -1);
        QTest::newRow("huge lines") << annotationV4(3, 100000000);
        // The cut falls inside linkFunction, leaving three of its four bytes.
        QTest::newRow("truncated") << annotationV4(3).left(60);
        QByteArray hugeParameters = annotationV4(3);
        QVERIFY(hugeParameters.contains(QByteArray::fromHex("01000000022470")));
        // Replaces the parameter count 1 with 0x7fffffff, or 2147483647. The bytes of "$p" are
        // part of the pattern so that no other 1 is matched.
        hugeParameters.replace(
            QByteArray::fromHex("01000000022470"), QByteArray::fromHex("ffffff7f022470"));
        QTest::newRow("huge parameters") << hugeParameters;
    }

    void damaged()
    {
        QFETCH(QByteArray, bytes);
        ZrAnnotation a;
        QDataStream::Status status = QDataStream::Ok;
        QVERIFY(!readWith(bytes, &ZrAnnotation::readV4, a, &status));
        // Damage must show in the stream status as well as in the result, so that code checking
        // only the stream notices it.
        QVERIFY(status != QDataStream::Ok);
    }

    void wrongEndTag()
    {
        ZrAnnotation a;
        QVERIFY(!readWith(annotationV4(3, 2, "/ZrAnnotatio/"), &ZrAnnotation::readV4, a));
    }

    void tipInfo()
    {
        documentFormatVersion = 3;
        LegacyWriter w;
        writeTipInfo(w, true, {"one", "two"});
        ZrAnnotation a;
        // Both switches start as true, so the checks at the end prove that reading clears them.
        a.options.equationOptions.useStandardFont = true;
        a.options.equationOptions.useStandardFontSize = true;
        // A tip record carries no font, so the text takes the one already set on the annotation.
        a.font = QFont(QStringLiteral("Liberation Serif"), 11);
        QVERIFY(readWith(w.bytes, &ZrAnnotation::readTipInfoV3, a));
        // The eight empty lines at the end are removed.
        QCOMPARE(plainOf(a.text), QStringLiteral("one\ntwo"));
        QCOMPARE(formatOf(a.text).fontPointSize(), 11.0);
        // This is the middle of the stored rectangle in whole numbers: (10 + 31) / 2 gives 20 and
        // (20 + 41) / 2 gives 30.
        QCOMPARE(a.lineEdgePoint, ZrVector(20, 30));
        QCOMPARE(a.linkFunction, 3);
        QCOMPARE(a.linkParameter, 1.5);
        QVERIFY(a.shown && a.placed);
        QVERIFY(!a.options.equationOptions.useStandardFont);
        QVERIFY(!a.options.equationOptions.useStandardFontSize);
    }

    void graphAnnotation()
    {
        documentFormatVersion = 3;
        LegacyWriter w;
        w.str("ZrGAnnotation").i16(1);
        writeTipInfo(w, false, {"<b>slope</b> 2"});
        w.b8(false).b8(false).i32(0).i32(0).i32(0).i32(0).str("x").i32(0);
        w.font("Liberation Sans", 400, false, QColor(Qt::black), 47 * 24);
        w.skip(48);
        // Zeros stand in for fields that are not checked, but their widths must be right for the
        // reference point after them to be found.
        w.point(0, 0).rect(0, 0, 0, 0).f64(0).f64(0).point(0, 0).i32(0).i32(0).f64(0).f64(0);
        w.i32(0).i32(0).i32(0).i32(0).i32(0);
        w.f64(-1.5).f64(7.25);
        w.str("/ZrGAnnotation/");
        ZrAnnotation a;
        a.options.equationOptions.useStandardFont = true;
        QVERIFY(readWith(w.bytes, &ZrAnnotation::readGraphAnnotationV3, a));
        // Sizes in this record count half as much as in version 4: 47 * 24 gives 12 points here,
        // while 47 * 14 gives 14 there.
        QCOMPARE(a.font.pointSize(), 12);
        QCOMPARE(a.referencePoint, ZrVector(-1.5, 7.25));
        QVERIFY(a.shown && a.placed);
        QVERIFY(!a.options.equationOptions.useStandardFont);
        // The record's text is its own HTML, set in its font.
        QCOMPARE(plainOf(a.text), QStringLiteral("slope 2"));
        QCOMPARE(formatOf(a.text).fontPointSize(), 12.0);
        QCOMPARE(formatOf(a.text).fontFamilies().toStringList(), QStringList {"Liberation Sans"});
    }

    void tipInfoWrongTag()
    {
        documentFormatVersion = 3;
        ZrAnnotation a;
        QDataStream::Status status = QDataStream::Ok;
        QVERIFY(
            !readWith(LegacyWriter().str("ZrTip").bytes, &ZrAnnotation::readTipInfoV3, a, &status));
        QVERIFY(status != QDataStream::Ok);
    }
};

// The include that follows brings in the moc output, which a Q_OBJECT class defined in a .cpp file
// needs.
ZR_TEST_MAIN(TestZrAnnotationLegacy)
#include "tst_zrannotationlegacy.moc"
