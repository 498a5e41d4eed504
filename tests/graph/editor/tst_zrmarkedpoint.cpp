/*
 * Checks marked points from the single point up to the list: painting, hit tests, editing, and
 * reading and writing in the current and the legacy format. A point keeps its position as two
 * texts, and recalculate() turns them into the value and pixel that drawing relies on, so a scene
 * is drawn first and the point recalculated next. The stream tests build the expected bytes by
 * hand, field by field, and compare them with what the list writes. Damaged input has to leave the
 * list that was being read into as it was.
 */
#include "ZrEnvironment.h"
#include "ZrGraphFixture.h"
#include "ZrLegacyBytes.h"
#include "ZrLocaleScope.h"
#include "ZrMarkedPoint.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDataStream>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

namespace {
// Builds legacy records by chaining. The base takes this struct as its parameter so that its own
// calls return LegacyBytes, and look() and point() can follow text() or i32() in one expression.
struct LegacyBytes : ZrLegacyBytesOf<LegacyBytes>
{
    // Writes a version 2 look: style 5, the size in its stored unit, a colour and the construction
    // flag. The stored size is five times the one in use, so 30 is read as 6.
    LegacyBytes &look(int storedSize)
    {
        text("ZrOptionMarkedPoint").i16(2).i32(5).i32(storedSize).colour(200, 10, 20).flag(true);
        return text("/ZrOptionMarkedPoint/");
    }
    // Writes a version 1 point. The first number after the texts is the function index, here 1,
    // and the flag is read as the selection; legacyRecords() checks both. The look sits inside the
    // point, before its closing tag.
    LegacyBytes &point(const char *x, const char *y, int storedSize)
    {
        text("ZrMarkedPoint").i16(1).text(x).text(y).i32(1).i32(0).flag(true).look(storedSize);
        return text("/ZrMarkedPoint/");
    }
};

// The caller owns the result. Tests either append it to a list or hold it in a unique_ptr.
ZrMarkedPoint *pointAt(const QString &x, const QString &y, int function = -1)
{
    auto *point = new ZrMarkedPoint;
    point->xText = x;
    point->yText = y;
    point->functionIndex = function;
    return point;
}

/// A point placed where the tool would place it on a function's piece.
ZrMarkedPoint *placedOn(ZrGraphFixture &scene, int function, double t, bool slopeField = false)
{
    auto *point = new ZrMarkedPoint;
    point->functionIndex = function;
    point->parameter = t;
    point->onPlottedPoints = slopeField;
    // The parameter serves as the starting x. snapToPiece() then changes the position in place,
    // and the result is what gets written as text.
    ZrVector at(t, 0);
    if (slopeField)
        at = ZrVector(1, 2);
    else
        scene.function(function).snapToPiece(at, t, 0);
    point->xText = formatPlainNumber(at.x, -1);
    point->yText = formatPlainNumber(at.y, -1);
    return point;
}
} // namespace

class TestMarkedPoint : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndCopies();
    void painting();
    void paintsPixels();
    void hitsAndSelection();
    void editing();
    void usesConstant_data();
    void usesConstant();
    void labelText();
    void listFlagsAndPixels();
    void typedDomainBoundsPoints();
    void streamBytes();
    void legacyRecords();
    void damagedStreams_data();
    void damagedStreams();
    void readPointsKeepTheirPlace();
    void assignKeepsObjects();
};

void TestMarkedPoint::defaultsAndCopies()
{
    ZrMarkedPoint plain;
    QCOMPARE(plain.options.style, 3);
    QCOMPARE(plain.options.size, 6);
    QCOMPARE(plain.options.colour, QColor(0, 0, 255));
    QVERIFY(plain.xText.isEmpty() && plain.yText.isEmpty());
    QCOMPARE(plain.functionIndex, -1);

    ZrOptionMarkedPoint look;
    look.style = 5;
    look.size = 9;
    look.colour = Qt::red;
    look.showConstruction = true;
    ZrMarkedPoint styled(look);
    styled.xText = QStringLiteral("1");
    styled.parameter = 2;
    styled.onPlottedPoints = true;
    styled.value = ZrVector(1, 4);
    styled.valid = true;
    ZrMarkedPoint copy;
    // Assigns to an object that already exists, on a line of its own, so that the assignment
    // operator runs and not the copy constructor.
    copy = styled;
    QCOMPARE(copy.options.style, 5);
    QCOMPARE(copy.options.size, 9);
    QVERIFY(copy.options.showConstruction);
    QCOMPARE(copy.xText, QStringLiteral("1"));
    QCOMPARE(copy.parameter, 2.0);
    QVERIFY(copy.onPlottedPoints && copy.valid);
    // The computed value and the valid flag are copied as well, so a copy can be used without a
    // recalculation.
    QCOMPARE(copy.value, ZrVector(1, 4));
}

void TestMarkedPoint::painting()
{
    ZrGraphFixture scene;
    scene.draw();
    std::unique_ptr<ZrMarkedPoint> point(pointAt("2", "3"));
    point->options.style = ZrPointMark1::Square;
    point->options.size = 10;
    point->options.colour = QColor(200, 10, 20);
    // Each call paints on a fresh recording device, so the records of one call never mix with
    // those of another. The painter is ended before the records are read.
    const auto drawn = [&](bool faint) {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        point->draw(&painter, &scene.graph->plane, &scene.constants, 1, false, faint);
        painter.end();
        return device.records();
    };
    // Until recalculate() has run the point has no valid position, and draw() must leave the
    // device empty.
    QVERIFY(drawn(false).isEmpty());
    point->recalculate(scene.graph.get(), &scene.constants);
    QVERIFY(point->valid);
    // Passing true as the last argument suppresses the mark altogether, even for a valid point.
    QVERIFY(drawn(true).isEmpty());

    const auto plain = drawn(false);
    QCOMPARE(plain.size(), 1);
    // The mark draws its own 0.75 pt outline in the point's colour.
    QCOMPARE(plain[0].pen.color(), QColor(200, 10, 20));
    // The fill uses the point's colour with alpha 220, so what lies under the mark shows through a
    // little.
    QCOMPARE(plain[0].brush.color(), QColor(200, 10, 20, 220));
    // A square of the size centred on the pixel.
    QCOMPARE(plain[0].rect.center(), point->pixel.toQPointF());
    // Size 10 gives a half side of 2 * 10 / 5 = 4 and so a square 8 pixels wide.
    QCOMPARE(plain[0].rect.width(), 2.0 * 10 / 5 * 2);

    point->selected = true;
    // Selecting the point adds no record of its own to the drawing.
    QCOMPARE(drawn(false).size(), 1);

    point->options.showConstruction = true;
    // Keeps only the line records, because the mark itself is recorded too and would disturb the
    // count.
    const QVector<ZrPaintRecord> lines = [&] {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        point->draw(&painter, &scene.graph->plane, &scene.constants, 1, false, false);
        painter.end();
        return device.recordsOf(ZrPaintRecord::Line);
    }();
    QCOMPARE(lines.size(), 2);
    const ZrVector p = scene.graph->plane.valueToPixel(2, 3);
    const ZrVector a = scene.graph->plane.valueToPixel(0, 3);
    const ZrVector b = scene.graph->plane.valueToPixel(2, 0);
    // The line ends are cut to whole pixels, not rounded, so the expected points go through the
    // same truncation.
    const auto whole = [](ZrVector v) { return QPointF(truncatedToInt(v.x), truncatedToInt(v.y)); };
    // Both lines start at the mark. The first runs level to the y axis at (0, 3), the second runs
    // down to the x axis at (2, 0). Order and direction are part of the comparison.
    QCOMPARE(lines[0].points, QPolygonF({whole(p), whole(a)}));
    QCOMPARE(lines[1].points, QPolygonF({whole(p), whole(b)}));
    QCOMPARE(lines[0].pen.style(), Qt::DashLine);
    // The width is half a point at 96 pixels per inch, about 0.67 pixels.
    QCOMPARE(lines[0].pen.widthF(), 0.5 / 72 * 96);
}

void TestMarkedPoint::paintsPixels()
{
    ZrGraphFixture scene;
    scene.draw();
    std::unique_ptr<ZrMarkedPoint> point(pointAt("2", "3"));
    point->options.style = ZrPointMark1::Square;
    point->options.size = 10;
    point->options.colour = QColor(255, 0, 0);
    point->options.showConstruction = true;
    point->recalculate(scene.graph.get(), &scene.constants);
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    point->draw(&painter, &scene.graph->plane, &scene.constants, 1, false, false);
    painter.end();
    const ZrVector centre = scene.graph->plane.valueToPixel(2, 3);
    const QColor fill = image.pixelColor(truncatedToInt(centre.x), truncatedToInt(centre.y));
    // Pure red with alpha 220 over white leaves green and blue at about 255 - 220 = 35 and red at
    // 255. The limit of 60 leaves some room and still rejects a pale fill.
    QVERIFY(fill.red() == 255 && fill.green() < 60 && fill.blue() < 60);
    // The dashed line to the y axis passes through (1, 3).
    const ZrVector on = scene.graph->plane.valueToPixel(1, 3);
    int reddened = 0;
    // The line is dashed, so the pixel at (1, 3) may fall into a gap. Thirteen pixels along the
    // line are searched and one coloured pixel is enough.
    for (int dx = -6; dx <= 6; ++dx) {
        const QColor c = image.pixelColor(truncatedToInt(on.x) + dx, truncatedToInt(on.y));
        reddened += c.green() < 200 ? 1 : 0;
    }
    QVERIFY(reddened > 0);
    // Twenty pixels off the line the image must still be white, so the colour found above does
    // come from the line.
    QCOMPARE(image.pixelColor(truncatedToInt(on.x), truncatedToInt(on.y) + 20), QColor(Qt::white));
}

void TestMarkedPoint::hitsAndSelection()
{
    ZrMarkedPoint point;
    point.pixel = ZrVector(100, 200);
    ZrMouseRec pointer;
    // Exactly 3 pixels away still counts as a hit. The next position is 1 across and 3 down, about
    // 3.16 away, and misses, so the distance is measured as a circle and not as a square.
    pointer.pos = QPoint(103, 200);
    QVERIFY(point.hitTest(&pointer, nullptr));
    pointer.pos = QPoint(101, 203);
    QVERIFY(!point.hitTest(&pointer, nullptr));
    // 3.2 pixels away.
    point.pixel = ZrVector(100.2, 200);
    pointer.pos = QPoint(97, 200);
    QVERIFY(!point.hitTest(&pointer, nullptr));

    // For the rectangle the position is cut to whole pixels, so 100.9 counts as 100. It lies on
    // the edge of the first rectangle and outside the second, which starts at 101; rounding would
    // put it inside both.
    point.pixel = ZrVector(100.9, 200.9);
    QVERIFY(point.selectInRect(QRect(QPoint(100, 200), QPoint(110, 210))));
    QVERIFY(point.selected);
    QVERIFY(!point.selectInRect(QRect(QPoint(101, 200), QPoint(110, 210))));
    // A miss clears the flag set by the earlier hit, so each new rectangle replaces the old
    // selection.
    QVERIFY(!point.selected);
}

void TestMarkedPoint::editing()
{
    std::unique_ptr<ZrMarkedPoint> point(pointAt("1/2", "pi"));
    // A move evaluates both texts and writes them back as decimals: 1/2 plus 0.25 gives 0.75. The
    // y text loses its "pi" too, although its shift is 0. The last argument ends up in the
    // parameter.
    point->moveBy(0.25, 0, 0.5);
    QCOMPARE(point->xText, QStringLiteral("0.75"));
    QCOMPARE(point->yText, QStringLiteral("3.141593"));
    QCOMPARE(point->parameter, 0.5);
    ZrMouseRec press;
    ZrMouseRec current;
    current.value = ZrVector(-1.25, 1.0 / 3);
    // A drag places the point at the pointer's current value and does not add to the old texts.
    // The third of 1 shows that the text keeps six decimals.
    point->dragTo(press, current, 0);
    QCOMPARE(point->xText, QStringLiteral("-1.25"));
    QCOMPARE(point->yText, QStringLiteral("0.333333"));
}

void TestMarkedPoint::usesConstant_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("uses");
    QTest::newRow("2a, any") << "2a"
                             << "1"
                             << "" << true;
    QTest::newRow("m in y, any") << "1"
                                 << "m"
                                 << "" << true;
    // pi and e are built into expressions and do not count as constants, unlike letters such as a
    // or m.
    QTest::newRow("pi/2 and e") << "pi/2"
                                << "e"
                                << "" << false;
    QTest::newRow("b in a+1") << "a+1"
                              << "0"
                              << "b" << false;
    QTest::newRow("c in y") << "0"
                            << "2c"
                            << "c" << true;
}

void TestMarkedPoint::usesConstant()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, name);
    QFETCH(bool, uses);
    std::unique_ptr<ZrMarkedPoint> point(pointAt(x, y));
    QCOMPARE(point->usesConstant(name), uses);
}

void TestMarkedPoint::labelText()
{
    ZrMarkedPoint point;
    point.value = ZrVector(1.5, -2);
    QCOMPARE(point.labelText(), QStringLiteral("( 1.5 , -2 )"));
    point.value = ZrVector(0.5, 2);
    // The scope switches to a decimal comma. The separator between the coordinates then becomes a
    // semicolon, as a comma there could be taken for part of a number. The check with a decimal
    // point has to run before this line.
    ZrLocaleScope german("de_DE");
    QCOMPARE(point.labelText(), QStringLiteral("( 0,5 ; 2 )"));
}

void TestMarkedPoint::typedDomainBoundsPoints()
{
    // A point on y = x^2; (2, 4] has a value inside the domain only.
    ZrGraphFixture scene({"y=x^2;(2,4]"});
    scene.draw();
    for (const auto &[x, defined] :
        {std::pair {"3", true}, {"4", true}, {"2", false}, {"0", false}}) {
        std::unique_ptr<ZrMarkedPoint> point(pointAt(x, "0", 0));
        point->recalculate(scene.graph.get(), &scene.constants);
        // A point outside the domain stays valid, because its texts could be evaluated. It is the
        // separate defined flag that tells whether the function has a value there.
        QVERIFY(point->valid);
        QVERIFY2(point->defined == defined, x);
        if (defined)
            QCOMPARE(point->value.y, point->value.x * point->value.x);
    }
}

void TestMarkedPoint::listFlagsAndPixels()
{
    ZrGraphFixture scene;
    scene.draw();
    ZrMarkedPointList list;
    list.append(pointAt("1", "1"));
    list.recalculateAll(scene.graph.get(), &scene.constants);
    // The moved flag is raised by moving or dragging through the list and is lowered by
    // recalculateAll(). The test walks through this cycle, as a flag left standing would hide the
    // next change.
    QVERIFY(!list.moved);
    list.moveItemBy(0, 1, 0, 0);
    QVERIFY(list.moved);
    QCOMPARE(list.item(0)->xText, QStringLiteral("2"));
    list.recalculateAll(scene.graph.get(), &scene.constants);
    QVERIFY(!list.moved);
    ZrMouseRec mouse;
    list.dragItem(0, mouse, mouse, 0);
    QVERIFY(list.moved);

    // The value (7, 7) serves as a marker: an index past the end or below zero must leave the
    // argument untouched.
    ZrVector out(7, 7);
    list.pixelAt(0, out);
    QCOMPARE(out, list.item(0)->pixel);
    out = ZrVector(7, 7);
    list.pixelAt(1, out);
    list.pixelAt(-1, out);
    QCOMPARE(out, ZrVector(7, 7));
}

void TestMarkedPoint::streamBytes()
{
    ZrOptionMarkedPoint look;
    look.style = 4;
    look.size = 8;
    look.colour = QColor(1, 2, 3, 4);
    look.showConstruction = true;
    // These bytes are compared with a look written alone and are used again inside each point
    // below, since a point embeds the whole record with its tags.
    QByteArray lookBytes;
    {
        QDataStream out(&lookBytes, QIODevice::WriteOnly);
        // prepared() is applied to the streams that write and read here, so both sides use the
        // same settings. The integer widths are part of the format: the version takes one byte,
        // style and size take four each.
        prepared(out) << QStringLiteral("ZrOptionMarkedPoint") << quint8(3) << qint32(4)
                      << qint32(8) << QColor(1, 2, 3, 4) << true
                      << QStringLiteral("/ZrOptionMarkedPoint/");
    }
    QCOMPARE(writtenValue(look), lookBytes);

    ZrMarkedPointList list;
    for (int i = 0; i < 3; ++i) {
        list.append(pointAt(QString::number(i), QStringLiteral("1/2"), i));
        // Function and piece index differ by one in each point, so writing them in the wrong order
        // would be noticed.
        list.item(i)->pieceIndex = i + 1;
        list.item(i)->options = look;
        // Parameter and onPlottedPoints are set on purpose, although the format has no field for
        // them. After reading they must be back at 0 and false.
        list.item(i)->parameter = 5;
        list.item(i)->onPlottedPoints = true;
    }
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        prepared(out) << QStringLiteral("ZrMarkedPointList") << qint8(2) << qint32(3);
        for (int i = 0; i < 3; ++i) {
            out << QStringLiteral("ZrMarkedPoint") << quint8(2) << QString::number(i)
                << QStringLiteral("1/2") << qint32(i) << qint32(i + 1);
            // writeRawData() adds the bytes as they are. Streaming the QByteArray would put its
            // length in front of them.
            out.writeRawData(lookBytes.constData(), int(lookBytes.size()));
            out << QStringLiteral("/ZrMarkedPoint/");
        }
        out << QStringLiteral("/ZrMarkedPointList/");
    }
    QCOMPARE(writtenValue(list), expected);

    ZrMarkedPointList read;
    QDataStream in(expected);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may be left over, so the reader has to consume the closing tag of the list as well.
    QVERIFY(in.atEnd());
    QCOMPARE(read.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ZrMarkedPoint &p = *read.item(i);
        QCOMPARE(p.xText, QString::number(i));
        QCOMPARE(p.yText, QStringLiteral("1/2"));
        QCOMPARE(p.functionIndex, i);
        QCOMPARE(p.pieceIndex, i + 1);
        QCOMPARE(p.options.colour, look.colour);
        QCOMPARE(p.options.size, 8);
        QVERIFY(p.options.showConstruction);
        QCOMPARE(p.parameter, 0.0);
        QVERIFY(!p.onPlottedPoints);
    }
}

void TestMarkedPoint::legacyRecords()
{
    // The stored size is divided by 5 and the remainder dropped: 30 / 5 = 6, and 32 / 5 is 6 as
    // well.
    for (int storedSize : {30, 32}) {
        LegacyBytes bytes;
        bytes.look(storedSize);
        ZrOptionMarkedPoint look;
        QDataStream in(bytes.bytes);
        QVERIFY(look.readLegacy(in));
        QCOMPARE(look.size, 6);
        QCOMPARE(look.style, 5);
        QCOMPARE(look.colour, QColor(200, 10, 20));
        QVERIFY(look.showConstruction);
    }
    LegacyBytes list;
    list.text("ZrMarkedPointList").i16(1).i32(2).point("1", "2", 30).point("pi", "e", 45);
    list.text("/ZrMarkedPointList/");
    ZrMarkedPointList read;
    // A point is already in the list before the read. The count of 2 afterwards shows that reading
    // replaces the contents and does not append to them.
    read.append(pointAt("9", "9"));
    QDataStream in(list.bytes);
    QVERIFY(read.readLegacy(in));
    QCOMPARE(read.count(), 2);
    QCOMPARE(read.item(1)->xText, QStringLiteral("pi"));
    QCOMPARE(read.item(1)->options.size, 9);
    QCOMPARE(read.item(0)->functionIndex, 1);
    QVERIFY(read.item(0)->selected);

    // A version-1 look holds no construction flag; version 0 reads nothing.
    LegacyBytes first;
    first.text("ZrOptionMarkedPoint").i16(1).i32(5).i32(10).colour(1, 2, 3);
    first.text("/ZrOptionMarkedPoint/");
    ZrOptionMarkedPoint look;
    QDataStream firstIn(first.bytes);
    QVERIFY(look.readLegacy(firstIn));
    // The stored 10 gives 10 / 5 = 2. The flag is missing from this version, so it keeps its
    // default of false and the closing tag follows the colour directly.
    QCOMPARE(look.size, 2);
    QVERIFY(!look.showConstruction);
    LegacyBytes none;
    none.text("ZrOptionMarkedPoint").i16(0).i32(5);
    ZrOptionMarkedPoint untouched;
    QDataStream noneIn(none.bytes);
    QVERIFY(!untouched.readLegacy(noneIn));
    QCOMPARE(untouched.style, 3);
}

void TestMarkedPoint::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("wrong list tag") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrIntegralList") << qint8(2) << qint32(0);
    }) << false;
    QTest::newRow("list version 1") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrMarkedPointList") << qint8(1) << qint32(0);
    }) << false;
    // The count promises far more points than the stream holds. The reader must fail on the
    // missing data and must not rely on the number.
    QTest::newRow("huge count") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrMarkedPointList") << qint8(2) << qint32(INT_MAX);
    }) << false;
    // Version 1 points belong to the legacy format. The current reader refuses them here, and the
    // look of version 2 in the next row likewise.
    QTest::newRow("point version 1") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrMarkedPointList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrMarkedPoint") << quint8(1);
    }) << false;
    QTest::newRow("look version 2") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrMarkedPointList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrMarkedPoint") << quint8(2) << QString() << QString() << qint32(0)
            << qint32(0) << QStringLiteral("ZrOptionMarkedPoint") << quint8(2);
    }) << false;
    LegacyBytes huge;
    huge.text("ZrMarkedPointList").i16(1).i32(-5);
    QTest::newRow("legacy negative count") << huge.bytes << true;

    ZrMarkedPointList source;
    source.append(pointAt("1", "2", 0));
    source.append(pointAt("3", "4", 1));
    const QByteArray whole = writtenValue(source);
    // Cuts the stream at every seventh byte, starting with an empty one, so that breaks fall
    // inside tags, numbers and texts. The full length is never reached, so every row has to fail.
    for (int cut = 0; cut < whole.size(); cut += 7)
        QTest::addRow("cut at %d", cut) << whole.left(cut) << false;
    LegacyBytes legacy;
    legacy.text("ZrMarkedPointList").i16(1).i32(1).point("1", "2", 30);
    legacy.text("/ZrMarkedPointList/");
    for (int cut = 0; cut < legacy.bytes.size(); cut += 5)
        QTest::addRow("legacy cut at %d", cut) << legacy.bytes.left(cut) << true;
}

void TestMarkedPoint::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, legacy);
    ZrMarkedPointList list;
    // This point must survive the failed read, so a reader may replace the contents only after the
    // whole list has been read.
    list.append(pointAt("9", "8"));
    QDataStream in(bytes);
    prepared(in);
    if (legacy)
        QVERIFY(!list.readLegacy(in));
    else
        in >> list;
    // With a wrong tag or version the bytes themselves can be read without trouble, so the reader
    // has to set the error status itself.
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->xText, QStringLiteral("9"));
}

void TestMarkedPoint::readPointsKeepTheirPlace()
{
    // One polar curve, one parametric curve and one slope field: for these a point's x alone does
    // not tell where it sits, so its place has to be found again from both coordinates.
    ZrGraphFixture scene(
        {QStringLiteral("r=2\u03B8"), QStringLiteral("x=2sin(t);y=t"), QStringLiteral("y'=x")});
    scene.draw();
    ZrMarkedPointList list;
    list.append(placedOn(scene, 0, 1.0));
    list.append(placedOn(scene, 1, 1.0));
    list.append(placedOn(scene, 2, 0, true));
    list.recalculateAll(scene.graph.get(), &scene.constants);
    // The values are copied before the list is written, as the reference for the points that are
    // read back.
    const std::array<ZrVector, 3> before {
        list.item(0)->value, list.item(1)->value, list.item(2)->value};
    // At the angle 1 the radius is 2, so x is 2 cos 1, about 1.08. On the second curve y equals
    // the parameter, so it is 1.
    QVERIFY(std::abs(before[0].x - 2 * std::cos(1.0)) < 1e-9);
    QVERIFY(std::abs(before[1].y - 1.0) < 1e-9);

    ZrMarkedPointList read;
    QDataStream in(writtenValue(list));
    prepared(in) >> read;
    QCOMPARE(read.count(), 3);
    scene.draw();
    read.recalculateAll(scene.graph.get(), &scene.constants);
    for (int i = 0; i < 3; ++i) {
        const ZrVector after = read.item(i)->value;
        // The tolerance is wider than above because the position has passed through the texts of
        // the point, not through stored numbers.
        QVERIFY2(std::abs(after.x - before[size_t(i)].x) < 1e-5
                && std::abs(after.y - before[size_t(i)].y) < 1e-5,
            qPrintable(QStringLiteral("%1: (%2, %3)").arg(i).arg(after.x).arg(after.y)));
    }
    // The parameter is not in the stream, so recalculateAll() must have found it from the
    // coordinates. The same goes for the onPlottedPoints flag of the slope field's point.
    QVERIFY(std::abs(read.item(0)->parameter - 1.0) < 1e-5);
    QVERIFY(std::abs(read.item(1)->parameter - 1.0) < 1e-5);
    QVERIFY(read.item(2)->onPlottedPoints);
    // The slope field's point keeps its solution curve through it.
    const ZrFunction5 &field = scene.function(2);
    // Solutions of y' = x are y = x^2/2 + C, and the one through (1, 2) has C = 1.5. The last
    // sample list must contain that very point.
    bool through = false;
    for (const ZrSample &sample : field.sampleLists.back().samples)
        through = through
            || (std::abs(sample.point.x - 1) < 1e-9 && std::abs(sample.point.y - 2) < 1e-9);
    QVERIFY(through);
}

void TestMarkedPoint::assignKeepsObjects()
{
    ZrMarkedPointList source;
    ZrMarkedPointList target;
    for (int i = 0; i < 2; ++i)
        source.append(pointAt(QString::number(i), "0"));
    source.append(pointAt("2", "0"));
    // A removed point no longer counts as an item but stays in the list's removed part, so the
    // source has two items and one removed object.
    source.moveToRemoved(source.item(2));
    target.append(pointAt("7", "7"));
    ZrGraphOverlay *kept = target.items[0];
    // The target has one object and needs two. assign() writes the first point into the existing
    // object and makes a new one for the second, so pointers to items that were there before stay
    // valid.
    target.assign(source);
    QCOMPARE(target.count(), 2);
    QCOMPARE(target.items[0], kept);
    QCOMPARE(target.item(0)->xText, QStringLiteral("0"));
    QCOMPARE(target.item(1)->xText, QStringLiteral("1"));
    QCOMPARE(target.removed.size(), 1);
    // The removed point is copied as a separate object. Were the pointer shared, both lists would
    // free the same object.
    QVERIFY(target.removed[0] != source.removed[0]);
    // Emptying keeps the displaced objects alive for undo records (freed
    // with the list: LSan).
    ZrMarkedPointList empty;
    target.assign(empty);
    QCOMPARE(target.count(), 0);
    // Reads through the old pointer after the list was emptied, which works only while the
    // displaced object still exists. The -1 is the function index pointAt() gave it.
    QCOMPARE(kept->functionIndex, -1);
}

// moc's output for the class above has to be compiled in this same source file, as the class is
// declared nowhere else.
ZR_TEST_MAIN(TestMarkedPoint)
#include "tst_zrmarkedpoint.moc"
