/*
 * Checks how tables of values and their display options are saved, loaded and copied out as text
 * and HTML. Expected bytes are put together by hand, field by field, and compared with what the
 * classes write or fed to their readers, so a changed field order, width or version number shows
 * up as a failure. Two formats are covered: the current one, read with operator>>, and an older
 * binary one, read with readLegacy(). Damaged input must leave the receiving list as it was. The
 * remaining tests fill in the entries directly and compare the exported text, HTML and clipboard
 * contents.
 */
#include "ZrLegacyBytes.h"
#include "ZrStreamBytes.h"
#include "ZrTableOfValues.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {
// The base takes this type as its template argument so that its writers return LegacyBytes and can
// chain on to the ones added here, as in i32(0).argb(...).
struct LegacyBytes : ZrLegacyBytesOf<LegacyBytes>
{
    LegacyBytes &argb(int r, int g, int b, int a)
    {
        // The bytes go out as blue, green, red, alpha, which is a 0xAARRGGBB value in
        // little-endian order: argb(10, 20, 30, 255) gives 30, 20, 10, 255.
        return raw(quint8(b)).raw(quint8(g)).raw(quint8(r)).raw(quint8(a));
    }
    /// The 16-byte GDI+ pen record: style, colour, width in 1/100 mm.
    LegacyBytes &gdiplusPen(double hundredthsMm)
    {
        return i32(0).argb(10, 20, 30, 255).real(hundredthsMm);
    }
    // Version 2 differs from version 1 only by the trailing decimal places, so one writer serves
    // both. legacyRecords() checks the literals below one by one; change them together.
    LegacyBytes &look(qint16 version)
    {
        text("ZrOptionTableOfValues").i16(version);
        font("Arial", 10, false, 200).font("Courier", 12, true);
        // The gutter is stored as it is, the four margins after it at twenty times their value:
        // 60, 80, 100 and -130 stand for 3, 4, 5 and -6.
        i32(2).i32(60).i32(80).i32(100).i32(-130);
        text("X").text("Y").text("R").text("T").text("TH").i32(5);
        // The pen width is 2 points: a point is 1/72 inch, or 35.2777... hundredths of a
        // millimetre.
        i32(0).argb(1, 2, 3, 255).gdiplusPen(2 * 35.27777777777777).flag(false);
        if (version >= 2)
            i32(3);
        return text("/ZrOptionTableOfValues/");
    }
    // The nested look is version 2 whatever the table's own version is; that version only decides
    // whether one more integer stands before the closing tag.
    LegacyBytes &table(qint16 version, const char *start)
    {
        text("ZrTableOfValues").i16(version).i32(1).text(start).text("pi/6").i32(4).flag(false);
        look(2).real(1.5).real(-2).i32(220).i32(-440);
        if (version >= 2)
            i32(77);
        return text("/ZrTableOfValues/");
    }
};

/// A look with every field away from its default.
void changeLook(ZrOptionTableOfValues &o)
{
    o.font = QFont("Courier", 11);
    o.headingFont = QFont("Arial", 9);
    o.gutter = 1;
    o.marginTop = 2;
    o.marginBottom = 3;
    o.marginLeft = 4;
    o.marginRight = 5;
    o.headingX = "X";
    o.headingY = "Y";
    o.headingR = "R";
    o.headingT = "T";
    o.headingTheta = "TH";
    o.style = 2;
    o.backgroundBrush = QBrush(QColor(1, 2, 3, 4), Qt::Dense3Pattern);
    o.pen.pen.setColor(Qt::red);
    o.pen.setWidthPt(1.5);
    o.setColorFromFunction = false;
    o.decimalPlaces = -3;
}

// Writes the run of fields that version 3 and version 4 looks have in common; the caller adds the
// tag and version before it and the pen, flag, decimal places and closing tag after it. Numbers
// and headings repeat the literals of changeLook() instead of coming from o, so the two functions
// must change together. The qint32 casts fix the stored width.
void writeLookFields(QDataStream &out, const ZrOptionTableOfValues &o)
{
    out << o.font << o.headingFont << qint32(1) << qint32(2) << qint32(3) << qint32(4) << qint32(5)
        << QStringLiteral("X") << QStringLiteral("Y") << QStringLiteral("R") << QStringLiteral("T")
        << QStringLiteral("TH") << qint32(2) << o.backgroundBrush;
}

// Builds a table with its entries already filled in, so the export tests need no function to
// evaluate. QStringList::value() gives an empty string past the end, so two headings are enough
// for a two-column table.
std::unique_ptr<ZrTableOfValues> clipTable(int style, const QStringList &headings,
    const QStringList &first, const QStringList &second, const QStringList &third = {})
{
    auto table = std::make_unique<ZrTableOfValues>();
    table->options.style = style;
    table->heading1 = headings.value(0);
    table->heading2 = headings.value(1);
    table->heading3 = headings.value(2);
    table->entries1 = first;
    table->entries2 = second;
    table->entries3 = third;
    return table;
}

// Reads the eight-digit number after a key in the clipboard HTML header; toInt() accepts the
// leading zeros, so "00000097" gives 97. The key must be present, since a failed search is not
// detected here.
int offsetOf(const QString &html, const char *key)
{
    const QString name = QLatin1String(key) + QLatin1Char(':');
    const int at = int(html.indexOf(name)) + int(name.size());
    return html.mid(at, 8).toInt();
}
} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The tests build their own objects and do not rely on running in this
// order.
class TestTableOfValuesIo : public QObject
{
    Q_OBJECT

private slots:
    void streamBytes();
    void olderBlocks();
    void legacyRecords();
    void damagedStreams_data();
    void damagedStreams();
    void plainText_data();
    void plainText();
    void html();
    void clipboard();
};

void TestTableOfValuesIo::streamBytes()
{
    ZrOptionTableOfValues look;
    changeLook(look);
    const QByteArray lookBytes = writtenBy([&](QDataStream &out) {
        out << QStringLiteral("ZrOptionTableOfValues") << quint8(4);
        writeLookFields(out, look);
        out << look.pen << false << qint32(-3) << QStringLiteral("/ZrOptionTableOfValues/");
    });
    QCOMPARE(writtenValue(look), lookBytes);

    ZrTableOfValuesList list;
    for (int i = 0; i < 2; ++i) {
        auto *table = new ZrTableOfValues;
        // The two tables differ in index, start text, row count, automatic flag and position, so
        // swapped or repeated records cannot pass.
        table->functionIndex = i;
        table->startText = QString::number(i);
        table->stepText = "pi/6";
        table->rowCount = 4 + i;
        table->automatic = i == 1;
        table->options = look;
        table->storedPoint = ZrVector(1.5, -2);
        table->position = QPoint(30, -40 + i);
        // Entries are not part of the record: the expected bytes leave them out, and the table
        // read back has none.
        table->entries1 = QStringList {"not stored"};
        list.append(table);
    }
    const QByteArray expected = writtenBy([&](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(2) << qint32(2);
        for (int i = 0; i < 2; ++i) {
            out << QStringLiteral("ZrTableOfValues") << quint8(3) << qint32(i) << QString::number(i)
                << QStringLiteral("pi/6") << qint32(4 + i) << (i == 1);
            // Raw bytes, because streaming the QByteArray with << would put a length in front of
            // the look.
            out.writeRawData(lookBytes.constData(), int(lookBytes.size()));
            out << 1.5 << -2.0 << QPoint(30, -40 + i) << QStringLiteral("/ZrTableOfValues/");
        }
        out << QStringLiteral("/ZrTableOfValuesList/");
    });
    QCOMPARE(writtenValue(list), expected);

    ZrTableOfValuesList read;
    // The list starts with one table, so the count of 2 below also shows that reading replaces the
    // contents and does not append.
    read.append(new ZrTableOfValues);
    QDataStream in(expected);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(read.count(), 2);
    const ZrTableOfValues &t = *read.item(1);
    QCOMPARE(t.functionIndex, 1);
    QCOMPARE(t.startText, QStringLiteral("1"));
    QCOMPARE(t.stepText, QStringLiteral("pi/6"));
    QCOMPARE(t.rowCount, 5);
    QVERIFY(t.automatic);
    QCOMPARE(t.storedPoint.y, -2.0);
    QCOMPARE(t.position, QPoint(30, -39));
    QVERIFY(t.entries1.isEmpty());
    // Writing the look out again compares its stored fields in one step.
    QCOMPARE(writtenValue(t.options), lookBytes);
    // Written again, the same bytes.
    QCOMPARE(writtenValue(read), expected);
}

void TestTableOfValuesIo::olderBlocks()
{
    // A version-3 look holds a plain QPen; its width in points follows.
    ZrOptionTableOfValues look;
    changeLook(look);
    QPen plain(QColor(9, 8, 7), 2.0);
    const QByteArray three = writtenBy([&](QDataStream &out) {
        out << QStringLiteral("ZrOptionTableOfValues") << quint8(3);
        writeLookFields(out, look);
        // The flag and the decimal places differ from those in changeLook(), so finding 4
        // afterwards shows that the reader was still in step after the older pen.
        out << plain << true << qint32(4) << QStringLiteral("/ZrOptionTableOfValues/");
    });
    ZrOptionTableOfValues read;
    QDataStream in(three);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.pen.pen.color(), QColor(9, 8, 7));
    // The plain pen's width of 2.0 is expected as 1.5 points, a factor of 72/96.
    QCOMPARE(read.pen.widthPt, 1.5);
    QCOMPARE(read.decimalPlaces, 4);
    QCOMPARE(read.headingTheta, QStringLiteral("TH"));
    QCOMPARE(read.marginRight, 5);

    // Versions not read keep the record and mark the stream.
    const QByteArray table2 = writtenBy([](QDataStream &out) {
        // An index and a start text follow the unsupported version, so a reader that carried on
        // would overwrite the -1 and "kept" checked below.
        out << QStringLiteral("ZrTableOfValues") << quint8(2) << qint32(5) << QStringLiteral("9");
    });
    ZrTableOfValues table;
    table.startText = "kept";
    QDataStream tableIn(table2);
    prepared(tableIn) >> table;
    QCOMPARE(tableIn.status(), QDataStream::ReadCorruptData);
    QCOMPARE(table.startText, QStringLiteral("kept"));
    QCOMPARE(table.functionIndex, -1);
}

void TestTableOfValuesIo::legacyRecords()
{
    LegacyBytes lookBytes;
    lookBytes.look(2);
    ZrOptionTableOfValues look;
    // The stream goes in with QDataStream's default settings, without prepared().
    QDataStream lookIn(lookBytes.bytes);
    QVERIFY(look.readLegacy(lookIn));
    QCOMPARE(look.font.family(), QStringLiteral("Arial"));
    // The stored colour number 200 comes back as pure red, so red is in its lowest byte.
    QCOMPARE(look.fontColour, QColor(200, 0, 0));
    QVERIFY(look.headingFont.bold());
    QCOMPARE(look.gutter, 2);
    // Margins are stored twenty times over, truncated toward zero.
    QCOMPARE(look.marginTop, 3);
    QCOMPARE(look.marginBottom, 4);
    QCOMPARE(look.marginLeft, 5);
    // -130 / 20 is -6.5, which truncates to -6; rounding down would give -7.
    QCOMPARE(look.marginRight, -6);
    QCOMPARE(look.headingT, QStringLiteral("T"));
    QCOMPARE(look.style, 5);
    QCOMPARE(look.backgroundBrush.color(), QColor(1, 2, 3));
    QCOMPARE(look.pen.pen.color(), QColor(10, 20, 30));
    QCOMPARE(look.pen.widthPt, 2.0);
    QVERIFY(!look.setColorFromFunction);
    QCOMPARE(look.decimalPlaces, 3);
    LegacyBytes first;
    first.look(1);
    ZrOptionTableOfValues firstLook;
    QDataStream firstIn(first.bytes);
    QVERIFY(firstLook.readLegacy(firstIn));
    // A version 1 look has no decimal places, and the reader settles on 6. The end-of-stream check
    // below shows that it did not look for the missing number.
    QCOMPARE(firstLook.decimalPlaces, 6);
    QVERIFY(firstIn.atEnd());

    LegacyBytes list;
    // A version 2 table comes before a version 1 table, so the extra integer must be consumed for
    // the first and not expected for the second, or the tags no longer line up.
    list.text("ZrTableOfValuesList").i16(1).i32(2).table(2, "0").table(1, "1/2");
    list.text("/ZrTableOfValuesList/");
    ZrTableOfValuesList read;
    QDataStream in(list.bytes);
    QVERIFY(read.readLegacy(in));
    QVERIFY(in.atEnd());
    QCOMPARE(read.count(), 2);
    const ZrTableOfValues &t = *read.item(0);
    QCOMPARE(t.functionIndex, 1);
    QCOMPARE(t.stepText, QStringLiteral("pi/6"));
    QCOMPARE(t.rowCount, 4);
    QVERIFY(!t.automatic);
    QCOMPARE(t.storedPoint.x, 1.5);
    // Stored as 220 and -440: both are divided by 22, and the vertical sign is reversed.
    QCOMPARE(t.position, QPoint(10, 20));
    QVERIFY(!t.valid);
    QCOMPARE(t.options.style, 5);
    QCOMPARE(read.item(1)->startText, QStringLiteral("1/2"));

    // A wrong tag or a version below 1 reads nothing more.
    LegacyBytes wrong;
    wrong.text("ZrMarkedPoint").i16(1);
    LegacyBytes none;
    none.text("ZrTableOfValues").i16(0).i32(5);
    for (const QByteArray &bytes : {wrong.bytes, none.bytes}) {
        ZrTableOfValues table;
        QDataStream tableIn(bytes);
        QVERIFY(!table.readLegacy(tableIn));
        QCOMPARE(table.functionIndex, -1);
    }
}

void TestTableOfValuesIo::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("wrong list tag") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrMarkedPointList") << qint8(2) << qint32(0);
    }) << false;
    QTest::newRow("list version 1") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(1) << qint32(0);
    }) << false;
    QTest::newRow("count beyond the bytes") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(2) << qint32(1000);
    }) << false;
    QTest::newRow("negative count") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(2) << qint32(-1);
    }) << false;
    // The tag is one letter short, so a comparison by prefix would not be enough to reject it.
    QTest::newRow("wrong table tag") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrTableOfValue") << quint8(3);
    }) << false;
    // The list and table headers are valid here and the fault lies one level deeper, so the
    // failure has to travel from the look up to the list.
    QTest::newRow("look version 2") << writtenBy([](QDataStream &out) {
        out << QStringLiteral("ZrTableOfValuesList") << qint8(2) << qint32(1)
            << QStringLiteral("ZrTableOfValues") << quint8(3) << qint32(0) << QString() << QString()
            << qint32(1) << true << QStringLiteral("ZrOptionTableOfValues") << quint8(2);
    }) << false;
    LegacyBytes huge;
    huge.text("ZrTableOfValuesList").i16(1).i32(100000);
    QTest::newRow("legacy count beyond the bytes") << huge.bytes << true;

    ZrTableOfValuesList source;
    source.append(new ZrTableOfValues);
    source.append(new ZrTableOfValues);
    // With two tables, the later cuts fall after a complete first table, which must not reach the
    // list either.
    const QByteArray whole = writtenValue(source);
    // The cut stays below the full size, so each row lacks at least one byte; a cut of 0 is an
    // empty stream.
    for (int cut = 0; cut < whole.size(); cut += 11)
        QTest::addRow("cut at %d", cut) << whole.left(cut) << false;
    LegacyBytes legacy;
    legacy.text("ZrTableOfValuesList").i16(1).i32(1).table(2, "0");
    legacy.text("/ZrTableOfValuesList/");
    for (int cut = 0; cut < legacy.bytes.size(); cut += 9)
        QTest::addRow("legacy cut at %d", cut) << legacy.bytes.left(cut) << true;
}

void TestTableOfValuesIo::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, legacy);
    ZrTableOfValuesList list;
    auto *kept = new ZrTableOfValues;
    kept->startText = "kept";
    list.append(kept);
    QDataStream in(bytes);
    prepared(in);
    // readLegacy() reports failure by its result as well as by the stream status, while operator>>
    // has only the status.
    if (legacy)
        QVERIFY(!list.readLegacy(in));
    else
        in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(list.count(), 1);
    // Compares pointers: the list must still hold the same object, not an equal copy.
    QCOMPARE(list.item(0), kept);
    QCOMPARE(kept->startText, QStringLiteral("kept"));
}

void TestTableOfValuesIo::plainText_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("third");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vertical") << 0 << QStringList() << "x\ty\r\n1\t5\r\n2\t8\r\n";
    // The empty last cell leaves no trailing tab, so the second row ends right after the 8.
    QTest::newRow("vertical, three")
        << 3 << QStringList {"7", ""} << "x\ty\tz\r\n1\t5\t7\r\n2\t8\r\n";
    QTest::newRow("horizontal") << 4 << QStringList() << "x\t1\t2\r\ny\t5\t8\r\n";
    QTest::newRow("horizontal, three")
        << 7 << QStringList {"7", "Undefined"} << "x\t1\t2\r\ny\t5\t8\r\nz\t7\tUndefined\r\n";
}

void TestTableOfValuesIo::plainText()
{
    QFETCH(int, style);
    QFETCH(QStringList, third);
    QFETCH(QString, expected);
    // The heading z is passed for all rows, yet it is expected only where there are third entries:
    // those, not the heading, decide whether there is a third column.
    auto table = clipTable(style, {"x", "y", "z"}, {"1", "2"}, {"5", "8"}, third);
    // The text is not empty at the start, to show that the export appends to it.
    QString text = "kept:";
    if (ZrTableOfValues::isVerticalStyle(style))
        table->verticalText(text);
    else
        table->horizontalText(text);
    QCOMPARE(text, "kept:" + expected);

    // No entries: the heading lines alone, without trailing tabs.
    auto empty = clipTable(style, {"x", ""}, {}, {});
    QString headings;
    if (ZrTableOfValues::isVerticalStyle(style))
        empty->verticalText(headings);
    else
        empty->horizontalText(headings);
    // The second heading is empty. In the vertical layout it disappears together with its tab; in
    // the horizontal layout it still takes a line of its own, hence the second line break.
    QCOMPARE(headings,
        ZrTableOfValues::isVerticalStyle(style) ? QStringLiteral("x\r\n")
                                                : QStringLiteral("x\r\n\r\n"));
}

void TestTableOfValuesIo::html()
{
    auto table = clipTable(0, {"x", "y"}, {"1", "2"}, {"5", "8"});
    QString html;
    table->verticalHtml(html);
    // The offsets count from the start of the header. Its five lines take 13 + 20 + 18 + 24 + 22 =
    // 97 characters, where the HTML starts; "<html><body>" and its line break add 14, giving 111
    // for the fragment. The fragment comment and the table with their line breaks take 23 + 104,
    // giving 238, and the closing part takes 36, giving 274.
    QCOMPARE(html,
        QStringLiteral("Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000274\r\n"
                       "StartFragment:00000111\r\nEndFragment:00000238\r\n<html><body>\r\n"
                       "<!--StartFragment -->\r\n<table><tr><td>x</td><td>y</td></tr>"
                       "<tr><td>1</td><td>5</td></tr><tr><td>2</td><td>8</td></tr></table>\r\n"
                       "<!--EndFragment-->\r\n</body>\r\n</html>"));

    // Cells are escaped, and the offsets count the escaped text.
    table->heading1 = "x<2";
    table->entries3 = QStringList {"a&b", "\"q\""};
    table->heading3 = "t";
    QString escaped;
    table->verticalHtml(escaped);
    QVERIFY(escaped.contains("<tr><td>x&lt;2</td><td>y</td><td>t</td></tr>"));
    QVERIFY(escaped.contains("<td>a&amp;b</td>"));
    QCOMPARE(offsetOf(escaped, "EndHTML"), int(escaped.size()));
    QCOMPARE(escaped.mid(offsetOf(escaped, "StartHTML"), 6), QStringLiteral("<html>"));
    QCOMPARE(escaped.mid(offsetOf(escaped, "StartFragment"), 13), QStringLiteral("<!--StartFrag"));
    QCOMPARE(escaped.mid(offsetOf(escaped, "EndFragment"), 11), QStringLiteral("<!--EndFrag"));
    // The heading t stays set, but without third entries its column is dropped again.
    table->entries3.clear();
    QString escapedTwo;
    table->verticalHtml(escapedTwo);
    // This is the first table's 274 plus 5, because "x&lt;2" is five characters longer than "x".
    QCOMPARE(offsetOf(escapedTwo, "EndHTML"), 279);

    QString horizontal;
    table->horizontalHtml(horizontal);
    QCOMPARE(horizontal,
        QStringLiteral("<table><tr><td>x&lt;2</td><td>1</td><td>2</td></tr>"
                       "<tr><td>y</td><td>5</td><td>8</td></tr></table>"));
    auto empty = clipTable(4, {"x", "y"}, {}, {});
    QString none;
    empty->horizontalHtml(none);
    QCOMPARE(none, QStringLiteral("<table><tr><td>x</td></tr><tr><td>y</td></tr></table>"));
    QString noneVertical;
    // The table has a horizontal style, but the layout follows the method called, not the style.
    empty->verticalHtml(noneVertical);
    QVERIFY(noneVertical.contains("<table><tr><td>x</td><td>y</td></tr></table>"));
}

void TestTableOfValuesIo::clipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ZrTableOfValuesList list;
    // Style 1 is copied vertically and style 5 horizontally; style 9 is neither and yields no
    // content.
    list.append(clipTable(1, {"x", "y"}, {"1", "2"}, {"5", "8"}).release());
    list.append(clipTable(5, {"x", "y"}, {"1", "2"}, {"5", "8"}).release());
    list.append(clipTable(9, {"x", "y"}, {"1", "2"}, {"5", "8"}).release());

    list.copyToClipboardAt(0);
    const QMimeData *data = clipboard->mimeData();
    QVERIFY(data);
    QString full;
    list.item(0)->verticalHtml(full);
    QVERIFY(data->html().startsWith("<html><body>"));
    // The clipboard's HTML begins at the <html> tag, without the header of offsets that
    // verticalHtml() puts in front.
    QCOMPARE(data->html(), full.mid(full.indexOf("<html>")));
    QCOMPARE(data->text(), QStringLiteral("x\ty\r\n1\t5\r\n2\t8\r\n"));

    list.copyToClipboardAt(1);
    QCOMPARE(clipboard->mimeData()->html(),
        QStringLiteral("<table><tr><td>x</td><td>1</td><td>2</td></tr>"
                       "<tr><td>y</td><td>5</td><td>8</td></tr></table>"));
    QCOMPARE(clipboard->mimeData()->text(), QStringLiteral("x\t1\t2\r\ny\t5\t8\r\n"));

    list.copyToClipboardAt(2);
    // The previous copy left text and HTML on the clipboard, so empty results show that they were
    // removed.
    QVERIFY(clipboard->mimeData()->html().isEmpty());
    QVERIFY(clipboard->mimeData()->text().isEmpty());
    // Outside the list nothing changes.
    list.copyToClipboardAt(0);
    // Index 3 is one past the last table. The valid copy just before puts text on the clipboard,
    // so the final check can tell whether these calls cleared it.
    list.copyToClipboardAt(3);
    list.copyToClipboardAt(-1);
    QVERIFY(!clipboard->mimeData()->text().isEmpty());
}

// The moc file is included below because the Q_OBJECT class is declared in a source file; without
// it the class's meta-object code would be missing at link time.
ZR_TEST_MAIN(TestTableOfValuesIo)
#include "tst_zrtableofvaluesio.moc"
