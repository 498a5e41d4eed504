/*
 * Checks an annotation's defaults and settings, its content, its binary block in a document, and
 * its painting and hit testing. The helpers write a block to bytes or read one back, and paintOf()
 * turns a paint into a list of records to compare. Painting also leaves results in the annotation,
 * such as the box and the ends of the anchor line, and hitTest() works from these, so it follows a
 * paint unless a test sets them by hand. Streams use the Qt 4.8 encoding on both sides. The global
 * documentFormatVersion decides whether a version 5 block is read at all, so it is reset before
 * each test.
 */
#include "ZrAnnotation.h"
#include "ZrEOptions.h"
#include "ZrGlobals.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Writes the two doubles in the order x, y and returns the stream, so that further fields can be
// chained on after a vector.
QDataStream &writeVector(QDataStream &s, double x, double y)
{
    return s << x << y;
}

QByteArray blockOf(const ZrAnnotation &annotation)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Qt's encoding of fonts, pens and colours depends on the stream version, so the writer and
    // readBlock() have to set the same one.
    s.setVersion(QDataStream::Qt_4_8);
    annotation.write(s);
    return bytes;
}

QByteArray optionsBlockOf(const ZrOptionsAnnotation &options)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_4_8);
    s << options;
    return bytes;
}

/// Reads one annotation block; the stream's final status is returned.
QDataStream::Status readBlock(const QByteArray &bytes, ZrAnnotation &annotation)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_4_8);
    // The returned flag is dropped on purpose of the signature: callers judge the read by the
    // stream status, which turns bad when a block is damaged or ends early.
    annotation.readV5(s);
    return s.status();
}

// The values differ from the defaults that defaults() checks, such as a margin of 20 against 14
// and a scale of 2 against 1, so a field lost in a copy or a round trip shows up.
ZrAnnotation filledAnnotation()
{
    ZrAnnotation a;
    a.linkType = 7;
    a.linkFunction = 3;
    a.linkParameter = 2.5;
    a.anchorPoint = QPointF(120, 240);
    a.labelPosition = ZrVector(40, -30);
    a.font = QFont(QStringLiteral("Liberation Sans"), 10);
    a.fontColor = QColor(10, 20, 30);
    a.referencePoint = ZrVector(1.5, -2.5);
    a.hasAnchor = true;
    a.ownerTag = QStringLiteral("ZrG4");
    a.reservedValue = 9;
    a.addParameter(QStringLiteral("$point"), QStringLiteral("(1, 2)"));
    a.addParameter(QStringLiteral("$slope"), QStringLiteral("3"));
    a.showAnchorMark = true;
    a.placed = true;
    a.margin = 20;
    a.outlineChecked = true;
    a.selected = true;
    a.lineEdgePoint = ZrVector(5, 6);
    a.anchorGapPoint = ZrVector(7, 8);
    a.scale = 2.0;
    a.text = QStringLiteral("<p>$point</p>");
    a.lineCount = 1;
    a.poiLink = QStringLiteral("POI4;x=1");
    a.options.anchorType = ZrOptionsAnnotation::AnchorGapArrow;
    a.options.decimalPlaces = 4;
    a.options.rectPen.setWidthPt(1.5);
    a.options.anchorPen.pen.setColor(Qt::red);
    a.options.rectBrush = QBrush(QColor(1, 2, 3), Qt::SolidPattern);
    a.shown = true;
    return a;
}

/// A shown annotation anchored at (100, 100) whose box starts at (150, 140).
ZrAnnotation placedAnnotation(int anchorType)
{
    // The label position is an offset here because a new annotation moves with its point: (100,
    // 100) + (50, 40) gives the box corner (150, 140).
    ZrAnnotation a;
    a.setPlainText(QStringLiteral("Hi"));
    a.setPlacement(ZrVector(), QPointF(100, 100), anchorType, 1.0);
    a.labelPosition = ZrVector(50, 40);
    a.showAnchorMark = true;
    a.setVisible(true);
    return a;
}

// The annotation is not const because paint() stores the box, the text size and the line ends in
// it, and tests read them afterwards.
QVector<ZrPaintRecord> paintOf(ZrAnnotation &a)
{
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    a.paint(&painter, 1.0);
    painter.end();
    return device.records();
}

// Keeps the painting order, so index 0 is what was drawn first; paintBoxAndText() relies on this
// to tell the fill from the outline.
QVector<ZrPaintRecord> only(const QVector<ZrPaintRecord> &records, ZrPaintRecord::Kind kind)
{
    QVector<ZrPaintRecord> result;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == kind)
            result.append(r);
    }
    return result;
}

double distance(ZrVector a, ZrVector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

class TestZrAnnotation : public QObject
{
    Q_OBJECT

private slots:
    // readRules() sets the global format version to 4 and leaves it there, so the value must be
    // put back before the next test or data row.
    void init()
    {
        ZrTestApp::clearSettings();
        documentFormatVersion = 5;
    }

    void defaults()
    {
        // The standard-font flags of the settings never reach an annotation.
        QSettings().setValue(QStringLiteral("Default Equation Options/useStandardFont"), true);
        ZrAnnotation a;
        // The default offset is large and the same for every new annotation; placement() computes
        // its expected positions from it.
        QCOMPARE(a.labelPosition, ZrVector(300, 600));
        QCOMPARE(a.margin, 14);
        QCOMPARE(a.scale, 1.0);
        QCOMPARE(a.options.anchorType, 0);
        QVERIFY(a.options.moveWithPoint);
        QCOMPARE(a.options.decimalPlaces, 2);
        QCOMPARE(a.equationMode, EquationModeAuto);
        QVERIFY(!a.shown && !a.placed && !a.hasAnchor);
        QCOMPARE(a.options.rectPen.widthPt, 0.25);
        QCOMPARE(a.options.rectPen.pen.color(), QColor(Qt::black));
        QCOMPARE(a.options.rectBrush.style(), Qt::NoBrush);
        // The brush has a translucent white colour although its style paints nothing, so the two
        // have to be checked separately.
        QCOMPARE(a.options.rectBrush.color(), QColor(255, 255, 255, 220));
        QVERIFY(!a.options.equationOptions.useStandardFont);
    }

    void fontDefaultsAreBounded()
    {
        // A font default no font has (a 200,000-character family) gives the
        // built-in font, not a record of that size in every annotation.
        const QString huge(200000, QLatin1Char('F'));
        QSettings settings;
        settings.setValue(QStringLiteral("Default Annotation Font/Font"), QFont(huge, 20));
        settings.setValue(QStringLiteral("Default Equation Options/Font"), QFont(huge, 20));
        ZrAnnotation a;
        // Reading the defaults must reject the oversized family and use the built-in font.
        a.loadDefaults(ZrOptionsAnnotation());
        QCOMPARE(a.font.family(), defaultFont().family());
        a.setPlainText(QStringLiteral("x"));
        // The HTML made from plain text carries the font family, so an accepted oversized name
        // would make even a single "x" huge.
        QVERIFY2(a.text.size() < 2000, qPrintable(QString::number(a.text.size())));
        ZrEOptions equation;
        equation.load(QStringLiteral("Default Equation Options"));
        // Equation options have a fallback font of their own, separate from the one for
        // annotations.
        QCOMPARE(equation.Font.family(), QStringLiteral("Times New Roman"));
        // An ordinary default is taken.
        settings.setValue(QStringLiteral("Default Annotation Font/Font"), QFont("Serif", 20));
        a.loadDefaults(ZrOptionsAnnotation());
        QCOMPARE(a.font.family(), QStringLiteral("Serif"));
    }

    void optionsSettings()
    {
        ZrOptionsAnnotation o;
        o.loadSettings(QStringLiteral("Annotation"));
        // Settings defaults differ from the factory defaults.
        QCOMPARE(o.rectPen.widthPt, 1.0);
        QCOMPARE(o.rectBrush.style(), Qt::SolidPattern);

        // Out-of-range settings are pulled to the nearest limit and not rejected: 12 becomes
        // anchor type 7, and -3 decimal places become 0.
        QSettings().setValue(QStringLiteral("Annotation/AnchorType"), 12);
        QSettings().setValue(QStringLiteral("Annotation/decimalPoint"), -3);
        o.loadSettings(QStringLiteral("Annotation"));
        QCOMPARE(o.anchorType, 7);
        QCOMPARE(o.decimalPlaces, 0);

        o.anchorType = 5;
        o.decimalPlaces = 6;
        o.anchorPen.setWidthPt(2.0);
        o.saveSettings(QStringLiteral("Annotation"));
        // Loading into a fresh object shows that the values came from the settings and not from
        // the object that saved them.
        ZrOptionsAnnotation back;
        back.loadSettings(QStringLiteral("Annotation"));
        QCOMPARE(back.anchorType, 5);
        QCOMPARE(back.decimalPlaces, 6);
        QCOMPARE(back.anchorPen.widthPt, 2.0);
    }

    // Decimal places beyond the settings' 0..10 damage the options block.
    void optionsBlockBoundsDecimalPlaces()
    {
        // Covers both limits, the first value outside each of them and the largest int. Settings
        // clamp such values, but a block holding one is treated as damaged.
        for (const int places : {0, 10, 11, -1, INT_MAX}) {
            ZrOptionsAnnotation written;
            written.decimalPlaces = places;
            ZrOptionsAnnotation read;
            // 3 differs from every value written, so it shows whether a failed read leaves the old
            // number in place.
            read.decimalPlaces = 3;
            QDataStream in(optionsBlockOf(written));
            in.setVersion(QDataStream::Qt_4_8);
            in >> read;
            const bool fits = places >= 0 && places <= 10;
            QCOMPARE(in.status() == QDataStream::Ok, fits);
            QCOMPARE(read.decimalPlaces, fits ? places : 3);
        }
    }

    void copying()
    {
        ZrAnnotation source = filledAnnotation();
        source.equationMode = EquationModeText;
        source.anchorLineStart = ZrVector(1, 1);

        // The copy constructor takes over content, options and equation mode, but the font, its
        // colour and the fields that painting fills in start empty.
        ZrAnnotation copy(source);
        QCOMPARE(copy.parameters, source.parameters);
        QCOMPARE(copy.text, source.text);
        QCOMPARE(copy.options.anchorType, ZrOptionsAnnotation::AnchorGapArrow);
        QCOMPARE(copy.equationMode, EquationModeText);
        QCOMPARE(copy.margin, 20);
        // Font and paint-time fields are not copied.
        QCOMPARE(copy.font, QFont());
        QVERIFY(!copy.fontColor.isValid());
        QCOMPARE(copy.anchorLineStart, ZrVector());
        QCOMPARE(copy.lineEdgePoint, ZrVector());

        ZrAnnotation content;
        // Narrower than the copy constructor: the text comes across, while the margin, anchor
        // mark, outline flag and equation mode stay at their defaults.
        content.copyContent(source);
        QCOMPARE(content.text, source.text);
        QCOMPARE(content.margin, 14);
        QCOMPARE(content.showAnchorMark, false);
        QCOMPARE(content.outlineChecked, false);
        QCOMPARE(content.equationMode, EquationModeAuto);
    }

    void resetKeepsPlace()
    {
        ZrAnnotation a = filledAnnotation();
        // Without the flag, a reset clears the text and the shown and placed state but keeps the
        // parameters and the label position, so new text can appear in the old place.
        QVERIFY(a.reset(false));
        QVERIFY(a.text.isEmpty() && !a.shown && !a.placed);
        QCOMPARE(a.parameters.size(), 2);
        QCOMPARE(a.labelPosition, ZrVector(40, -30));
        // Returns false this time because the annotation was already cleared, although this call
        // still removes the two parameters.
        QVERIFY(!a.reset(true));
        QVERIFY(a.parameters.isEmpty());
    }

    void parameters()
    {
        ZrAnnotation a;
        // Values are inserted into HTML, so "<" and ">" are escaped as they are stored. "&" is
        // left alone.
        a.addParameter(QStringLiteral("$p"), QStringLiteral("a<b & c>d"));
        QCOMPARE(a.parameterValue(QStringLiteral("$p")), QStringLiteral("a&lt;b & c&gt;d"));
        a.addParameter(QStringLiteral("$point"), QStringLiteral("P"));
        a.addParameter(QStringLiteral("$p"), QStringLiteral("second"));
        // The name "$p" is in the list twice by now. Setting a value changes the first match only,
        // so the entry at index 2 keeps "second".
        a.setParameter(QStringLiteral("$p"), QStringLiteral("1<2"));
        QCOMPARE(a.parameters.at(0).value, QStringLiteral("1&lt;2"));
        QCOMPARE(a.parameters.at(2).value, QStringLiteral("second"));
        // An unknown name is ignored and not added; index 3 is still out of range below.
        // Out-of-range indexes give an empty name.
        a.setParameter(QStringLiteral("$none"), QStringLiteral("x"));
        QCOMPARE(a.parameterName(1), QStringLiteral("$point"));
        QVERIFY(a.parameterName(-1).isEmpty());
        QVERIFY(a.parameterName(3).isEmpty());
        // Names are compared with regard to case, and an unmatched name gives an empty value.
        QVERIFY(a.parameterValue(QStringLiteral("$P")).isEmpty());

        // "$p" comes first, so "$point" is cut.
        QString text = QStringLiteral("at $point");
        // Replacement follows the order of the list: "$p" turns "$point" into "1&lt;2oint", after
        // which the longer name is no longer there to be found. A name that begins with another
        // must therefore be added before it.
        a.substituteParameters(text);
        QCOMPARE(text, QStringLiteral("at 1&lt;2oint"));
    }

    void placement()
    {
        ZrAnnotation a;
        // The point is given in scaled coordinates and stored unscaled: (30, 60) / 3 is (10, 20).
        a.setPlacement(ZrVector(1, 2), QPointF(30, 60), 3, 3.0);
        QCOMPARE(a.anchorPoint, QPointF(10, 20));
        QCOMPARE(a.referencePoint, ZrVector(1, 2));
        QVERIFY(a.hasAnchor && a.placed);
        QCOMPARE(a.options.anchorType, 3);
        // Choosing no anchor clears hasAnchor, although a point is still passed in.
        a.setPlacement(ZrVector(), QPointF(), ZrOptionsAnnotation::NoAnchor, 1.0);
        QVERIFY(!a.hasAnchor);

        // The last argument switches moveWithPoint off. The flag changes but the label position is
        // not converted, unlike with setMoveWithPoint().
        a.setAnchorPlacement(ZrVector(), QPointF(50, 70), 2, false);
        QCOMPARE(a.anchorPoint, QPointF(50, 70));
        QVERIFY(!a.options.moveWithPoint);
        QCOMPARE(a.labelPosition, ZrVector(300, 600));

        // Switching to an offset subtracts the anchor, so the box stays where it is: (300, 600) -
        // (50, 70) is (250, 530). Switching back adds it again.
        a.setMoveWithPoint(true);
        QCOMPARE(a.labelPosition, ZrVector(250, 530));
        // A repeated call with the same value must not subtract the anchor a second time.
        a.setMoveWithPoint(true);
        QCOMPARE(a.labelPosition, ZrVector(250, 530));
        a.setMoveWithPoint(false);
        QCOMPARE(a.labelPosition, ZrVector(300, 600));

        // The anchor is halved to (25, 35), and the scale of 2 brings it back to (50, 70).
        a.scale = 2;
        a.scaleAnchor(0.5);
        QCOMPARE(a.scaledAnchor(), ZrVector(50, 70));
        // Returns whether the state changed, so the second call with the same value gives false.
        QVERIFY(a.setVisible(true));
        QVERIFY(!a.setVisible(true));
        QVERIFY(a.shown && a.placed);
    }

    void hitTest_data()
    {
        QTest::addColumn<ZrVector>("start");
        QTest::addColumn<ZrVector>("end");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        const ZrVector s(0, 0);
        const ZrVector e(100, 0);
        QTest::newRow("on line") << s << e << QPoint(50, 0) << true;
        QTest::newRow("9 off line") << s << e << QPoint(50, 9) << true;
        // The tolerance is exclusive: 9 units from the line is a hit and 10 is a miss.
        QTest::newRow("10 off line") << s << e << QPoint(50, 10) << false;
        QTest::newRow("beyond end") << s << e << QPoint(115, 0) << false;
        // Although only about 5 units from the start point, this misses. The tolerance applies
        // sideways along the line and does not round off its ends.
        QTest::newRow("before start") << s << e << QPoint(-5, 2) << false;
        // Far from the line but inside the box, which counts as a hit by itself.
        QTest::newRow("in box") << s << e << QPoint(210, 210) << true;
        // A line of zero length has no direction to measure along and must never be hit, not even
        // at its own point. This is also the state before an anchor line is painted.
        QTest::newRow("zero line") << s << s << QPoint(0, 0) << false;
    }

    void hitTest()
    {
        QFETCH(ZrVector, start);
        QFETCH(ZrVector, end);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        ZrAnnotation a;
        // The line ends and the box are set directly, in place of a paint, to get round numbers.
        a.anchorLineStart = start;
        a.anchorLineEnd = end;
        a.boxRect = QRectF(200, 200, 50, 30);
        a.labelPosition = ZrVector(11, 12);
        QCOMPARE(a.hitTest(point), hit);
        // The label position is remembered on a miss as well as on a hit, as the rows include
        // both.
        QCOMPARE(a.dragOrigin, ZrVector(11, 12));
        a.moveLabelBy(5, -5);
        QCOMPARE(a.labelPosition, ZrVector(16, 7));
    }

    void selectIfInside()
    {
        ZrAnnotation a;
        // The box runs from 10.7 to 30.7 across. The first rectangle reaches from 10 to 31 and
        // holds it. The second starts at 11, so rounding the left edge to 11 would wrongly let it
        // in.
        a.boxRect = QRectF(10.7, 10.2, 20, 20);
        a.selectIfInside(QRect(10, 10, 21, 21));
        QVERIFY(a.selected);
        // A miss clears an earlier selection and does not just leave it as it was.
        a.selectIfInside(QRect(11, 10, 40, 40));
        QVERIFY(!a.selected);
    }

    void plainText()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Default Annotation Font/Font"),
            QFont(QStringLiteral("Liberation Sans"), 15, QFont::Bold, true));
        settings.setValue(QStringLiteral("Default Annotation Font/FontColor"), QColor(0, 0, 255));
        ZrAnnotation a;
        // The newline has to become a second line and "<" has to be escaped, or the text would be
        // lost as a tag when the HTML is read.
        a.setPlainText(QStringLiteral("one\ntwo < three"));
        QCOMPARE(a.lineCount, 2);
        // The HTML is parsed again and judged by its meaning, so the check does not depend on how
        // the markup is spelled.
        QTextDocument document;
        document.setHtml(a.text);
        QCOMPARE(document.toPlainText(), QStringLiteral("one\ntwo < three"));
        // The first fragment of the first block carries the character format that the settings'
        // font and colour should have produced.
        const QTextCharFormat format = document.begin().begin().fragment().charFormat();
        QCOMPARE(format.fontFamilies().toStringList(), QStringList {"Liberation Sans"});
        QCOMPARE(format.fontPointSize(), 15.0);
        QVERIFY(format.fontItalic());
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.foreground().color(), QColor(0, 0, 255));
        // The font is kept in the annotation's own field as well as in the HTML.
        QCOMPARE(a.font.pointSize(), 15);
    }

    void optionsBlockBytes()
    {
        ZrOptionsAnnotation o;
        o.anchorType = 6;
        o.decimalPlaces = 3;
        // The expected bytes are written field by field and without the operator under test, so a
        // change in the order or width of a field shows up even if reading and writing still agree
        // with each other.
        QByteArray expected;
        QDataStream s(&expected, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_4_8);
        s << QStringLiteral("ZrOptionsAnnotation") << quint8(5);
        s << o.rectPen.pen << o.rectPen.widthPt << o.rectPen.widthText;
        s << o.anchorPen.pen << o.anchorPen.widthPt << o.anchorPen.widthText;
        s << o.rectBrush << qint32(6) << qint32(3) << QStringLiteral("/ZrOptionsAnnotation/");
        QCOMPARE(optionsBlockOf(o).toHex(), expected.toHex());
        // Tag "ZrOptionsAnnotation" (19 characters) then version 5.
        QCOMPARE(optionsBlockOf(o).left(4).toHex(), QByteArray("00000026"));
        // A QString is stored as a 4-byte length and two bytes per character: 19 characters make
        // 38 bytes, or hex 26. The version byte therefore sits at offset 4 + 38 = 42.
        QCOMPARE(optionsBlockOf(o).at(42), char(5));
    }

    void optionsBlockVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<double>("rectWidth");
        QTest::addColumn<int>("decimalPlaces");
        QTest::addColumn<bool>("ok");
        // Version 3 pens are plain QPens: 2px is 1.5pt.
        QTest::newRow("v3") << 3 << 1.5 << 2 << true;
        // Decimal places are not part of this version, so the default of 2 remains although the
        // anchor type is read.
        QTest::newRow("v4") << 4 << 3.0 << 2 << true;
        QTest::newRow("v5") << 5 << 3.0 << 7 << true;
        // A newer version number is accepted and read with the version 5 layout.
        QTest::newRow("v6 read as 5") << 6 << 3.0 << 7 << true;
        // An unknown older version damages the stream, and the object keeps its defaults: a 0.25pt
        // outline, 2 decimal places and anchor type 0.
        QTest::newRow("v2 unknown") << 2 << 0.25 << 2 << false;
    }

    void optionsBlockVersions()
    {
        QFETCH(int, version);
        QFETCH(double, rectWidth);
        QFETCH(int, decimalPlaces);
        QFETCH(bool, ok);
        QByteArray bytes;
        QDataStream w(&bytes, QIODevice::WriteOnly);
        w.setVersion(QDataStream::Qt_4_8);
        w << QStringLiteral("ZrOptionsAnnotation") << quint8(version);
        // Version 3 stores plain pens with a width in pixels. At 96 pixels to 72 points, 2 pixels
        // come out as 1.5pt.
        if (version == 3) {
            w << QPen(Qt::red, 2.0) << QPen(Qt::blue, 2.0);
        } else {
            ZrPen pen;
            pen.setWidthPt(3.0);
            w << pen << pen;
        }
        w << QBrush(Qt::green) << qint32(5);
        // The field exists only from version 5 on; writing it for an older one would put it where
        // the closing tag is expected.
        if (version >= 5)
            w << qint32(7);
        w << QStringLiteral("/ZrOptionsAnnotation/");
        QDataStream r(bytes);
        r.setVersion(QDataStream::Qt_4_8);
        ZrOptionsAnnotation o;
        r >> o;
        QCOMPARE(r.status() == QDataStream::Ok, ok);
        QCOMPARE(o.rectPen.widthPt, rectWidth);
        QCOMPARE(o.decimalPlaces, decimalPlaces);
        QCOMPARE(o.anchorType, ok ? 5 : 0);
    }

    void blockStart()
    {
        // Tag, version byte, then the link fields.
        const QByteArray bytes = blockOf(filledAnnotation());
        QByteArray expected;
        QDataStream s(&expected, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_4_8);
        s << QStringLiteral("ZrAnnotation") << quint8(5) << qint32(7) << qint32(3) << 2.5;
        // The anchor is a QPointF, which Qt streams as two doubles, so writeVector() yields the
        // same bytes.
        writeVector(s, 120, 240);
        writeVector(s, 40, -30);
        // Only the start is compared, as long as the expected bytes reach. The closing tag is
        // checked separately from the other end.
        QCOMPARE(bytes.left(expected.size()).toHex(), expected.toHex());
        QByteArray end;
        QDataStream e(&end, QIODevice::WriteOnly);
        e.setVersion(QDataStream::Qt_4_8);
        e << true << QStringLiteral("/ZrAnnotation/");
        QCOMPARE(bytes.right(end.size()).toHex(), end.toHex());
    }

    void roundTrip()
    {
        const ZrAnnotation source = filledAnnotation();
        ZrAnnotation back;
        // The source has this flag on, so finding it still off after the read proves that the
        // block neither carries nor resets it.
        back.options.moveWithPoint = false;
        QCOMPARE(readBlock(blockOf(source), back), QDataStream::Ok);
        QCOMPARE(back.linkType, 7);
        QCOMPARE(back.linkFunction, 3);
        QCOMPARE(back.linkParameter, 2.5);
        QCOMPARE(back.anchorPoint, source.anchorPoint);
        QCOMPARE(back.labelPosition, source.labelPosition);
        QCOMPARE(back.font, source.font);
        QCOMPARE(back.fontColor, source.fontColor);
        QCOMPARE(back.referencePoint, source.referencePoint);
        QCOMPARE(back.ownerTag, source.ownerTag);
        QCOMPARE(back.reservedValue, 9);
        QCOMPARE(back.parameters, source.parameters);
        QVERIFY(back.showAnchorMark && back.placed && back.selected && back.hasAnchor);
        QCOMPARE(back.margin, 20);
        QCOMPARE(back.lineEdgePoint, source.lineEdgePoint);
        QCOMPARE(back.anchorGapPoint, source.anchorGapPoint);
        QCOMPARE(back.scale, 2.0);
        QCOMPARE(back.text, source.text);
        QCOMPARE(back.lineCount, 1);
        QCOMPARE(back.poiLink, source.poiLink);
        QCOMPARE(back.options.anchorType, ZrOptionsAnnotation::AnchorGapArrow);
        QCOMPARE(back.options.decimalPlaces, 4);
        QCOMPARE(back.options.rectPen.widthPt, 1.5);
        QCOMPARE(back.options.anchorPen.pen.color(), QColor(Qt::red));
        QCOMPARE(back.options.rectBrush, source.options.rectBrush);
        // Not in the block.
        QVERIFY(!back.options.moveWithPoint);
    }

    void newAnnotationsKeepTheirOutline()
    {
        // Made from options (as the graph makes its point annotations), an
        // annotation keeps its outline through a save and a read.
        ZrOptionsAnnotation options;
        options.rectPen.setWidthPt(1.5);
        // A block written with outlineChecked off is read back with an outline width of 0, as
        // readRules() shows. Building from options must therefore leave that flag on, or the 1.5pt
        // would be lost.
        const ZrAnnotation made(options);
        ZrAnnotation back;
        QCOMPARE(readBlock(blockOf(made), back), QDataStream::Ok);
        QCOMPARE(back.options.rectPen.widthPt, 1.5);
    }

    void readRules()
    {
        ZrAnnotation source = filledAnnotation();
        source.shown = false;
        source.outlineChecked = false;
        ZrAnnotation back;
        QCOMPARE(readBlock(blockOf(source), back), QDataStream::Ok);
        // Reading turns the annotation visible even though it was written as hidden.
        QVERIFY(back.shown);
        QVERIFY(back.outlineChecked);
        // A block without an outline is expressed through the pen: the flag comes back on, and the
        // width drops from 1.5 to 0.
        QCOMPARE(back.options.rectPen.widthPt, 0.0);

        // For an older document the call returns false before it takes a byte, so the stream is
        // still at the start for another reader.
        documentFormatVersion = 4;
        QDataStream s(blockOf(source));
        QVERIFY(!ZrAnnotation().readV5(s));
        QCOMPARE(s.device()->pos(), 0);
    }

    void blockVersion4()
    {
        QByteArray bytes;
        QDataStream w(&bytes, QIODevice::WriteOnly);
        w.setVersion(QDataStream::Qt_4_8);
        // A version 4 block has the same tag, but its fields differ in order and content, so the
        // version byte decides how everything after it is read.
        w << QStringLiteral("ZrAnnotation") << qint8(4);
        // Text is stored as a count and then, for each line, the plain string and a number.
        // Reading turns it into HTML, so "<line>" must be escaped on the way.
        w << qint32(2) << QStringLiteral("first <line>") << qint32(0) << QStringLiteral("second")
          << qint32(0);
        w << qint32(1) << QStringLiteral("$a") << QStringLiteral("x<y");
        w << QStringLiteral("POI4") << qint32(2) << qint32(1) << 0.5;
        w << true << true << false << true;
        w << QPointF(3, 4);
        writeVector(w, 5, 6) << qint32(4);
        writeVector(w, 7, 8) << qint32(10) << false << true;
        writeVector(w, 1, 2);
        writeVector(w, 3, 4);
        // The anchor pen comes before the outline pen here, the reverse of the options block.
        // Widths are in pixels: 4 becomes 3pt and 2 becomes 1.5pt.
        w << QPen(Qt::red, 4.0) << QPen(Qt::blue, 2.0) << QBrush(Qt::yellow);
        // One font and one colour serve the whole text in this version, so the colour has to end
        // up in the generated HTML.
        w << QFont(QStringLiteral("Liberation Serif"), 14) << QColor(Qt::darkGreen);
        w << qint32(77) << false << QStringLiteral("ZrG4") << QStringLiteral("/ZrAnnotation/");

        ZrAnnotation a;
        // Set beforehand to show that the read switches it off and does not merely leave the
        // default.
        a.options.equationOptions.useStandardFont = true;
        QCOMPARE(readBlock(bytes, a), QDataStream::Ok);
        QTextDocument document;
        document.setHtml(a.text);
        QCOMPARE(document.toPlainText(), QStringLiteral("first <line>\nsecond"));
        QCOMPARE(document.begin().begin().fragment().charFormat().foreground().color(),
            QColor(Qt::darkGreen));
        // Parameter values are taken as stored, without the escaping that addParameter() does.
        QCOMPARE(a.parameterValue(QStringLiteral("$a")), QStringLiteral("x<y"));
        QCOMPARE(a.poiLink, QStringLiteral("POI4"));
        QCOMPARE(a.linkType, 2);
        QVERIFY(a.hasAnchor && a.showAnchorMark && a.shown && a.placed);
        QCOMPARE(a.anchorPoint, QPointF(3, 4));
        QCOMPARE(a.referencePoint, ZrVector(5, 6));
        QCOMPARE(a.options.anchorType, 4);
        QVERIFY(!a.options.equationOptions.useStandardFont);
        QCOMPARE(a.labelPosition, ZrVector(7, 8));
        QCOMPARE(a.margin, 10);
        QVERIFY(!a.outlineChecked && a.selected);
        QCOMPARE(a.anchorGapPoint, ZrVector(3, 4));
        QCOMPARE(a.options.anchorPen.widthPt, 3.0);
        QCOMPARE(a.options.rectPen.widthPt, 1.5);
        QCOMPARE(a.reservedValue, 77);
        QVERIFY(!a.options.moveWithPoint);
        QCOMPARE(a.ownerTag, QStringLiteral("ZrG4"));
    }

    void paintNothingUnlessShownAndPlaced()
    {
        ZrAnnotation a;
        a.setPlainText(QStringLiteral("Hi"));
        QVERIFY(paintOf(a).isEmpty());
        // Placed alone is not enough, since the annotation has not been shown yet.
        a.placed = true;
        QVERIFY(paintOf(a).isEmpty());
        // The scale passed to paint() is stored even when nothing is drawn, so 3 is replaced by
        // the 1.0 that paintOf() passes.
        a.scale = 3;
        paintOf(a);
        QCOMPARE(a.scale, 1.0);
    }

    void paintBoxAndText()
    {
        ZrAnnotation a = placedAnnotation(ZrOptionsAnnotation::AnchorLineWhenSelected);
        // A parameter name is matched as it stands and needs no "$", so the whole text "Hi" is
        // replaced before painting.
        a.addParameter(QStringLiteral("Hi"), QStringLiteral("Hello"));
        a.options.rectBrush = QBrush(Qt::yellow);
        const auto records = paintOf(a);
        QCOMPARE(a.boxRect.topLeft(), QPointF(150, 140));
        // The margin of 14 is the total for both sides, 7 on each. The box depends on the measured
        // text, so it is known only after a paint.
        QCOMPARE(a.boxRect.size(), QSizeF(14 + a.textSize.width, 14 + a.textSize.height));
        QVERIFY(a.textSize.width > 0);
        const auto rects = only(records, ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 2);
        // The fill is drawn first and the outline as a second rectangle, so the fill cannot cover
        // the outline.
        QCOMPARE(rects[0].rect, a.boxRect);
        QCOMPARE(rects[0].brush.color(), QColor(Qt::yellow));
        QCOMPARE(rects[1].pen.widthF(), a.options.rectPen.pen.widthF());
        // Parameters are substituted; the text starts half a margin in.
        const auto texts = only(records, ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].text, QStringLiteral("Hello"));
        QCOMPARE(texts[0].position.x(), 0.0);
        // The text is drawn at 0 in its own coordinates and moved by the transform: 150 + 7 = 157
        // across and 140 + 7 = 147 down.
        QCOMPARE(texts[0].transform.dx(), 157.0);
        QCOMPARE(texts[0].transform.dy(), 147.0);
        // Anchor type 0 draws no line unless selected.
        QVERIFY(only(records, ZrPaintRecord::Line).isEmpty());
        QVERIFY(a.hitTest(QPoint(160, 150)));
        // This point lies between the anchor and the box, close to where a line would run. It
        // misses because no line was painted.
        QVERIFY(!a.hitTest(QPoint(120, 120)));
    }

    void outlineRule_data()
    {
        QTest::addColumn<double>("widthPt");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<double>("outlinePt");
        QTest::addColumn<QColor>("outlineColour");
        // An expected width of -1 stands for no outline rectangle at all.
        QTest::newRow("no width") << 0.0 << QColor(Qt::black) << false << -1.0 << QColor();
        QTest::newRow("width") << 1.0 << QColor(Qt::black) << false << 1.0 << QColor(Qt::black);
        // Selection draws a 4pt outline whatever the pen width is, even for one of 0 that is
        // otherwise not drawn.
        QTest::newRow("selected") << 0.0 << QColor(Qt::blue) << true << 4.0 << QColor(Qt::blue);
        // White is replaced when selected, as the mark would vanish on a white page. The light
        // grey of the next row is dark enough to stay as it is.
        QTest::newRow("selected white")
            << 1.0 << QColor(Qt::white) << true << 4.0 << QColor(QStringLiteral("lightgrey"));
        QTest::newRow("selected grey 200")
            << 1.0 << QColor(200, 200, 200) << true << 4.0 << QColor(200, 200, 200);
    }

    void outlineRule()
    {
        QFETCH(double, widthPt);
        QFETCH(QColor, colour);
        QFETCH(bool, selected);
        QFETCH(double, outlinePt);
        QFETCH(QColor, outlineColour);
        // The default brush paints nothing, so the outline is the only rectangle that can be
        // recorded.
        ZrAnnotation a = placedAnnotation(ZrOptionsAnnotation::NoAnchor);
        a.options.rectPen.pen.setColor(colour);
        a.options.rectPen.setWidthPt(widthPt);
        a.selected = selected;
        const auto rects = only(paintOf(a), ZrPaintRecord::Rect);
        if (outlinePt < 0) {
            QVERIFY(rects.isEmpty());
            return;
        }
        QCOMPARE(rects.size(), 1);
        // Points are converted at 96 pixels to 72 points: 4pt is about 5.33 pixels.
        QCOMPARE(rects[0].pen.widthF(), outlinePt / 72 * 96);
        QCOMPARE(rects[0].pen.color(), outlineColour);
    }

    void anchorLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("fromGap");
        QTest::addColumn<int>("circles");
        QTest::addColumn<int>("arrows");
        QTest::newRow("0") << 0 << false << false << false << 0 << 0;
        QTest::newRow("0 selected") << 0 << true << true << false << 0 << 0;
        // For type 1 only the line depends on the selection; the circle is drawn either way.
        QTest::newRow("1 circle unselected") << 1 << false << false << false << 1 << 0;
        QTest::newRow("1 selected") << 1 << true << true << false << 1 << 0;
        QTest::newRow("2") << 2 << false << true << false << 0 << 0;
        QTest::newRow("3") << 3 << false << true << false << 1 << 0;
        QTest::newRow("4 arrow at anchor") << 4 << false << true << false << 0 << 1;
        // Types 5 to 7 mirror 2 to 4 but start the line at the gap point, a short way from the
        // anchor.
        QTest::newRow("5") << 5 << false << true << true << 0 << 0;
        QTest::newRow("6") << 6 << false << true << true << 1 << 0;
        QTest::newRow("7 arrow at gap") << 7 << false << true << true << 0 << 1;
        // A type outside 0 to 7 draws nothing, even when selected.
        QTest::newRow("8 selected") << 8 << true << false << false << 0 << 0;
    }

    void anchorLine()
    {
        QFETCH(int, type);
        QFETCH(bool, selected);
        QFETCH(bool, line);
        QFETCH(bool, fromGap);
        QFETCH(int, circles);
        QFETCH(int, arrows);
        ZrAnnotation a = placedAnnotation(type);
        a.selected = selected;
        a.options.anchorPen.pen.setColor(Qt::red);
        const auto records = paintOf(a);
        const auto lines = only(records, ZrPaintRecord::Line);
        QCOMPARE(lines.size(), line ? 1 : 0);
        const ZrVector anchor(100, 100);
        if (line) {
            const ZrVector start(lines[0].points[0]);
            const ZrVector end(lines[0].points[1]);
            QCOMPARE(lines[0].pen.color(), QColor(Qt::red));
            // paint() keeps the ends it has drawn, and hitTest() uses them to find the line later.
            QCOMPARE(a.anchorLineStart, start);
            QCOMPARE(a.anchorLineEnd, end);
            QCOMPARE(a.lineEdgePoint, end);
            // The line ends just outside the box, 5% short of the last
            // point inside.
            QVERIFY(!a.boxRect.contains(end.toQPointF()));
            // Dividing by 0.95 undoes the shortening: an end 19 units from the anchor goes back to
            // 20, the last point inside the box.
            const ZrVector inside(
                anchor.x + (end.x - anchor.x) / 0.95, anchor.y + (end.y - anchor.y) / 0.95);
            QVERIFY(a.boxRect.contains(inside.toQPointF()));
            // The gap point is computed for each type that draws a line, also where the line
            // starts at the anchor itself.
            QCOMPARE(distance(a.anchorGapPoint, anchor), 10.0);
            QCOMPARE(start, fromGap ? a.anchorGapPoint : anchor);
            // Cutting the midpoint to whole numbers moves it by less than a unit each way, well
            // within the tolerance of the hit test.
            QVERIFY(a.hitTest(QPoint(int((start.x + end.x) / 2), int((start.y + end.y) / 2))));
        }
        QCOMPARE(only(records, ZrPaintRecord::Ellipse).size(), circles);
        if (circles) {
            const auto circle = only(records, ZrPaintRecord::Ellipse).first();
            QCOMPARE(circle.rect.center(), QPointF(100, 100));
            // The circle takes the colour of the anchor pen but is filled translucently, with an
            // alpha of 180, while the arrow below is opaque.
            QCOMPARE(circle.brush.color(), QColor(255, 0, 0, 180));
        }
        const auto polygons = only(records, ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), arrows);
        if (arrows) {
            // The arrow points at the start of the line, which is the anchor for type 4 and the
            // gap point for type 7.
            const ZrVector tip = type == 4 ? anchor : a.anchorGapPoint;
            QVERIFY(polygons[0].points.contains(tip.toQPointF()));
            QCOMPARE(polygons[0].brush.color(), QColor(Qt::red));
        }
    }

    void anchorInsideBox()
    {
        ZrAnnotation a = placedAnnotation(ZrOptionsAnnotation::AnchorLine);
        // Puts the box corner at (95, 95), so the anchor lies inside and the search for the box
        // edge never finds a point outside.
        a.labelPosition = ZrVector(-5, -5);
        const auto lines = only(paintOf(a), ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        // The walk stops once 1 unit or less remains.
        QVERIFY(distance(ZrVector(lines[0].points[1]), ZrVector(100, 100)) <= 1.0);
        QVERIFY(a.boxRect.contains(QPointF(100, 100)));
    }

    void damagedBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Wraps the byte array and stream setup, so that a row only has to write the damaged
        // fields.
        auto block = [](const std::function<void(QDataStream &)> &body) {
            QByteArray bytes;
            QDataStream w(&bytes, QIODevice::WriteOnly);
            w.setVersion(QDataStream::Qt_4_8);
            body(w);
            return bytes;
        };
        QTest::newRow("wrong tag")
            << block([](QDataStream &w) { w << QStringLiteral("ZrAnnotatio") << quint8(5); });
        QTest::newRow("version 3")
            << block([](QDataStream &w) { w << QStringLiteral("ZrAnnotation") << quint8(3); });
        // The fields before the count are complete and in the right order, so the read reaches the
        // parameter count. It has to fail there without reserving room for billions of entries.
        QTest::newRow("huge parameter count") << block([](QDataStream &w) {
            w << QStringLiteral("ZrAnnotation") << quint8(5) << qint32(0) << qint32(0) << 0.0
              << QPointF() << 0.0 << 0.0 << QFont() << QColor() << 0.0 << 0.0 << false << QString()
              << qint32(0) << quint32(0xFFFFFFF0);
        });
        // A negative count must not pass as an empty list or turn into a huge unsigned number.
        QTest::newRow("v4 negative lines") << block(
            [](QDataStream &w) { w << QStringLiteral("ZrAnnotation") << quint8(4) << qint32(-1); });
        QTest::newRow("v4 huge lines") << block([](QDataStream &w) {
            w << QStringLiteral("ZrAnnotation") << quint8(4) << qint32(100000000);
        });
        // With zero lines the read gets past the text and meets the oversized parameter count of
        // this layout.
        QTest::newRow("v4 huge parameters") << block([](QDataStream &w) {
            w << QStringLiteral("ZrAnnotation") << quint8(4) << qint32(0) << qint32(50000000);
        });
        // The first 120 bytes are valid, so the failure comes from running out of data in the
        // middle of a block.
        QTest::newRow("truncated") << blockOf(filledAnnotation()).left(120);
        QTest::newRow("empty") << QByteArray();
    }

    void damagedBlocks()
    {
        QFETCH(QByteArray, bytes);
        ZrAnnotation a;
        // Only a status other than Ok is required, since running out of data and finding bad data
        // set different ones.
        QVERIFY(readBlock(bytes, a) != QDataStream::Ok);
    }
};

ZR_TEST_MAIN(TestZrAnnotation)
#include "tst_zrannotation.moc"
