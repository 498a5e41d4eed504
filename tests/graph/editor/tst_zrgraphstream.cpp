/*
 * Checks how graphs and their options are written to and read from a QDataStream, in the current
 * block layout and in two older ones, formats 3 and 4. Expected bytes are put together field by
 * field, or by ZrGraphLegacyBytes for the older formats, and some are then damaged or cut short.
 * Each reader is judged by the stream's status, by the fields it filled or left alone and, for
 * graphs, by the change flags. Whole objects are compared by writing them again and comparing
 * bytes, so both sides must use the same stream version.
 */
#include "ZrAnnotation.h"
#include "ZrAnnotationList.h"
#include "ZrConstant.h"
#include "ZrGraphFixture.h"
#include "ZrGraphLegacyBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Legacy = ZrGraphLegacyBytes;

// Runs the callback on a stream over a new array and returns the bytes. The version is set before
// the callback runs because QDataStream chooses its encoding of types such as QBrush by version; a
// reader of these bytes must set Qt_4_8 too.
QByteArray bytesOf(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    write(out);
    return bytes;
}

// Equal results mean that two graphs would be written alike, which lets a test compare whole
// graphs without naming every field.
QByteArray graphBytes(const ZrGraphWidget &graph)
{
    return bytesOf([&](QDataStream &out) { writeGraph(out, graph); });
}

/// A graph as a drawing figure holds it: the drawing's constants, no
/// annotation list of its own.
std::unique_ptr<ZrGraphWidget> figureGraph(ZrConstantSet *constants)
{
    // The graph and its functions keep using the caller's set, so the set must outlive the graph.
    // The tests declare the set first, and locals are destroyed in reverse order.
    return std::make_unique<ZrGraphWidget>(constants, false, false, 1.0);
}

/// A graph with a list of its own and a set it owns.
std::unique_ptr<ZrGraphWidget> standaloneGraph()
{
    // The null set makes the graph create its own, and the third argument asks for the annotation
    // list. Both then become part of the written block.
    return std::make_unique<ZrGraphWidget>(nullptr, false, true, 1.0);
}

// Appends a function tied to the graph's own plane. The returned reference is to the copy stored
// in graph.functions, not to the local one.
ZrFunction5 &addFunction(ZrGraphWidget &graph, const QString &text)
{
    ZrFunction5 function(&graph.plane);
    function.options.text = text;
    graph.functions.push_back(function);
    return graph.functions.back();
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once per row.
class TestZrGraphStream : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row, so settings stored by one
    // run cannot change the values another starts from.
    void init() { ZrTestApp::clearSettings(); }

    void optionsBlockBytes_data();
    void optionsBlockBytes();
    void damagedOptionsBlock_data();
    void damagedOptionsBlock();
    void legacyOptionRecords_data();
    void legacyOptionRecords();
    void graphBlockBytes();
    void wholeGraphRoundTrip();
    void feasibleRegionWritesUserFunctions();
    void damagedGraphBlocks_data();
    void damagedGraphBlocks();
    void truncationAtEveryByte();
    void legacyGraphBlocks_data();
    void legacyGraphBlocks();
    void legacyDamagedCounts();
};

// Version 6 is what the writer produces. Version 5 can only be read, and its block lacks the last
// flag.
void TestZrGraphStream::optionsBlockBytes_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("6") << 6;
    QTest::newRow("5 keeps findExactValues") << 5;
}

void TestZrGraphStream::optionsBlockBytes()
{
    QFETCH(int, version);
    ZrOptionGraph4 options;
    // The values need to differ from those of a fresh object, or a field the reader skipped would
    // go unnoticed: frDivisions is 321 here, while a fresh object has 200.
    options.plane.xAxis.min = "-3";
    options.functions[2].text = "y=x";
    options.derivative.style = 1;
    options.integral.renderType = 4;
    options.markedPoint.size = 9;
    options.tableOfValues.style = 2;
    options.frOnly = false;
    options.frAgree = true;
    options.frBrush = QBrush(QColor(1, 2, 3, 4));
    options.frDivisions = 321;
    options.frSolid = false;
    options.replacePlusMinusOnDisplay = false;
    options.rightClickOnAxes = false;
    options.poi.dpLocalMin = 7;
    options.dpArea = 6;
    options.joinDomainJumps = false;
    options.findExactValues = false;

    // Spells out the order of the block between its start and end tags. Nested records go through
    // their own writers, so this fixes their place in the block and not their inner layout.
    const QByteArray expected = bytesOf([&](QDataStream &out) {
        out << QString("ZrOptionGraph4") << quint8(version);
        ZrOptionPlane5::write(out, options.plane);
        for (const ZrOptionFunction4 &function : options.functions)
            function.write(out);
        out << options.derivative << options.integral << options.markedPoint
            << options.tableOfValues << false << true << QBrush(QColor(1, 2, 3, 4)) << qint32(321)
            << false << false << false << options.poi << qint32(6) << false;
        if (version == 6)
            out << false;
        out << QString("/ZrOptionGraph4/");
    });
    // The writer has no choice of version, so only the version 6 row can be compared with its
    // output.
    if (version == 6)
        QCOMPARE(bytesOf([&](QDataStream &out) { out << options; }), expected);

    ZrOptionGraph4 back;
    QDataStream in(expected);
    in.setVersion(QDataStream::Qt_4_8);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // Version 5 leaves the reader's own value; the rest is the written one.
    QCOMPARE(back.findExactValues, version == 5);
    // Brings the version 5 result into line with the source, since that block could not carry the
    // flag. After this, both rows must give identical bytes.
    back.findExactValues = false;
    QCOMPARE(bytesOf([&](QDataStream &out) { out << back; }),
        bytesOf([&](QDataStream &out) { out << options; }));
}

// Makes each damaged block from one valid block, changing a single byte or cutting the end, so
// that each row has one cause of failure.
void TestZrGraphStream::damagedOptionsBlock_data()
{
    QTest::addColumn<QByteArray>("bytes");
    ZrOptionGraph4 written;
    written.frDivisions = 321;
    const QByteArray whole = bytesOf([&](QDataStream &out) { out << written; });
    QByteArray wrongTag = whole;
    // A QString is stored as a 4-byte length and then two bytes per character, high byte first.
    // Byte 5 is therefore the low byte of the first letter, and the tag now starts with X.
    wrongTag[5] = 'X';
    QByteArray version4 = whole;
    // The tag has 14 characters, so the version byte follows at 4 + 28 = 32.
    version4[4 + 2 * 14] = 4;
    QByteArray olderFunction = whole;
    // The pattern starts at the low byte of Z and has 18 bytes: 17 up to F, plus the literal's
    // closing zero, which matches the high byte of the next letter. Replacing one byte with one
    // byte keeps all later offsets.
    olderFunction.replace(
        olderFunction.indexOf(QByteArray("Z\0r\0O\0p\0t\0i\0o\0n\0F", 18)), 1, "Y");
    QTest::newRow("wrong tag") << wrongTag;
    QTest::newRow("version 4") << version4;
    QTest::newRow("a function record with another tag") << olderFunction;
    QTest::newRow("cut in the plane") << whole.left(400);
    // The end tag takes 4 + 2 * 16 = 36 bytes, so removing 10 leaves every field whole and breaks
    // only the tag.
    QTest::newRow("cut before the end tag") << whole.left(whole.size() - 10);
}

// A failed read must leave the target as it was. That holds even when the damage comes last, after
// the plane and the divisions have been read from the stream, so nothing may be stored in the
// target before the whole block has been accepted.
void TestZrGraphStream::damagedOptionsBlock()
{
    QFETCH(QByteArray, bytes);
    ZrOptionGraph4 options;
    options.frDivisions = 77;
    options.plane.xAxis.min = "-4";
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in >> options;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(options.frDivisions, 77);
    QCOMPARE(options.plane.xAxis.min, QString("-4"));
}

// The joins column holds the expected joinDomainJumps. Only the version 4 records carry it, as
// false; in the other rows the value stays true.
void TestZrGraphStream::legacyOptionRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("older");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("joins");

    QTest::newRow("version 2") << Legacy().options4(2).bytes << false << true << true;
    QTest::newRow("version 3, dropped fields")
        << Legacy().options4(3).bytes << false << true << true;
    QTest::newRow("version 4, joins") << Legacy().options4(4).bytes << false << true << false;
    // The answer is false here, yet the test still expects the fields to be filled and the stream
    // to be read to its end. This differs from the current format, where a bad end tag changes
    // nothing.
    QTest::newRow("wrong end tag") << Legacy().options4(4, "/x/").bytes << false << false << false;
    QTest::newRow("format 3") << Legacy().options3().bytes << true << true << true;
}

void TestZrGraphStream::legacyOptionRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, older);
    QFETCH(bool, answer);
    QFETCH(bool, joins);

    ZrOptionGraph4 options;
    // A marker value: format 3 leaves it at 17, while format 4 replaces it with 10.
    options.markedPoint.size = 17;
    QDataStream in(bytes);
    // These older readers report failure through their return value. The stream status stays Ok
    // even for the wrong end tag, so a caller has to check the answer as well.
    QCOMPARE(older ? options.readLegacyGraph3(in) : options.readLegacyGraph4(in), answer);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // The expected values from here on hold for every row, except where older or joins selects
    // between two.
    QCOMPARE(options.frOnly, false);
    QCOMPARE(options.frAgree, true);
    QCOMPARE(options.frBrush.color(), QColor(9, 8, 7, 6));
    QCOMPARE(options.frDivisions, 300);
    QCOMPARE(options.frSolid, false);
    QCOMPARE(options.rightClickOnAxes, older);
    QCOMPARE(options.poi.dpLocalMax, 2);
    QCOMPARE(options.dpArea, 3);
    QCOMPARE(options.joinDomainJumps, joins);
    QCOMPARE(options.derivative.pen.widthPt, 2.0);
    QCOMPARE(options.derivative.style, older ? 0 : 1);
    QCOMPARE(options.plane.xAxis.notateMid, older ? QString("time") : QString("title"));
    QCOMPARE(options.markedPoint.size, older ? 17 : 10);
    QCOMPARE(options.tableOfValues.marginTop, older ? 3 : 5);
    if (!older) {
        QCOMPARE(options.functions[0].text, QString("slot"));
        QCOMPARE(options.functions[0].endCircleSize, 7);
        QCOMPARE(options.integral.divisions, QString("8"));
    }

    // Another tag is refused.
    ZrOptionGraph4 untouched;
    // The first stream is at its end, so the same bytes are opened again and given to the reader
    // of the other format. The divisions must keep the 200 of a fresh object.
    QDataStream other(bytes);
    QVERIFY(!(older ? untouched.readLegacyGraph4(other) : untouched.readLegacyGraph3(other)));
    QCOMPARE(untouched.frDivisions, 200);
}

// Fixes the layout of a graph that has neither a constant set nor an annotation list of its own,
// then reads it back and checks the links inside the graph.
void TestZrGraphStream::graphBlockBytes()
{
    ZrConstantSet constants;
    auto graph = figureGraph(&constants);
    addFunction(*graph, "y=x^2");
    graph->firstDerivativesShown = true;
    graph->windowRect = QRect(1, 2, 3, 4);
    graph->setPageRect(QRect(5, 6, 700, 800));
    graph->options.frDivisions = 123;

    // After the tag come the version, the firstDerivativesShown flag and the number of functions,
    // and then the functions themselves. They precede the options, which decides what a failed
    // read has already replaced.
    const QByteArray expected = bytesOf([&](QDataStream &out) {
        out << QString("ZrGraphWidget") << quint8(5) << true << qint32(1);
        graph->functions[0].writeOptions(out);
        out << graph->options << graph->tangentLines << graph->integrals << graph->markedPoints
            << graph->tables << QRect(1, 2, 3, 4) << QRect(5, 6, 700, 800)
            << QString("/ZrGraphWidget/");
    });
    QCOMPARE(graphBytes(*graph), expected);

    auto back = figureGraph(&constants);
    // Clears the change flags so that the check at the end proves that readGraph() set them.
    back->SetAllChange(false);
    QDataStream in(expected);
    in.setVersion(QDataStream::Qt_4_8);
    readGraph(in, *back);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(graphBytes(*back), expected);
    // The stream cannot hold pointers, so the reader must tie each function to the receiving
    // graph's constants and plane.
    QCOMPARE(back->functions[0].options.constants, &constants);
    QCOMPARE(back->functions[0].plane, &back->plane);
    // The plane keeps its own copy of the plane options, and reading has to refresh that copy as
    // well.
    QCOMPARE(back->plane.options.xAxis.min, back->options.plane.xAxis.min);
    QVERIFY(back->functionsChanged && back->overlaysChanged && back->layoutChanged
        && back->optionsChanged);
}

// Puts at least one of each kind of item into a graph, writes it, reads it into an empty graph and
// writes that again.
void TestZrGraphStream::wholeGraphRoundTrip()
{
    ZrGraphFixture f({"y=x^2", "y=a*x+1"});
    ZrGraphWidget &graph = *f.graph;
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    line->kind = ZrTangentLine::Secant;
    line->atText = "1";
    line->deltaText = "0.5";
    QVERIFY(graph.addTangentLine(line) >= 0);
    auto *integral = new ZrIntegralFunction;
    integral->functionIndex = 1;
    integral->lowerText = "0";
    integral->upperText = "2";
    QVERIFY(graph.addIntegral(integral) >= 0);
    auto *point = new ZrMarkedPoint;
    point->xText = "1";
    point->functionIndex = 0;
    graph.addMarkedPoint(point);
    auto *table = new ZrTableOfValues;
    table->functionIndex = 1;
    table->automatic = false;
    table->startText = "-2";
    QVERIFY(graph.addTableOfValues(table) >= 0);
    auto *note = new ZrAnnotation;
    note->text = "note";
    // As the annotation tools leave it (a block without the check drops the
    // outline, as older blocks drew none).
    note->outlineChecked = true;
    graph.annotations->append(note);
    graph.options.plane.xAxis.min = "-5";
    graph.options.joinDomainJumps = false;
    graph.windowRect = QRect(10, 20, 300, 400);
    graph.firstDerivativesShown = true;
    f.draw();
    graph.setPageRect(QRect(0, 0, 640, 480));

    // The fixture shares its set; a set of the graph's own is written too.
    auto owner = standaloneGraph();
    // copyFrom() brings over the items, the options and the page rectangle. The window rectangle
    // is set separately on the next line.
    owner->copyFrom(graph);
    owner->windowRect = graph.windowRect;
    // Changed only in the owner's set, so finding 2.5 after reading shows that the value came
    // through the stream.
    owner->constants()->constant(0)->setValue(2.5);
    const QByteArray first = graphBytes(*owner);

    auto back = standaloneGraph();
    QDataStream in(first);
    in.setVersion(QDataStream::Qt_4_8);
    readGraph(in, *back);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(int(back->functions.size()), 2);
    QCOMPARE(back->functions[1].options.text, QString("y=a*x+1"));
    QCOMPARE(back->tangentLines.count(), 1);
    QCOMPARE(back->tangentLines.item(0)->deltaText, QString("0.5"));
    QCOMPARE(back->integrals.count(), 1);
    QCOMPARE(back->markedPoints.count(), 1);
    QCOMPARE(back->tables.count(), 1);
    QCOMPARE(back->tables.item(0)->startText, QString("-2"));
    QCOMPARE(int(back->annotations->items.size()), 1);
    QCOMPARE(back->annotations->items[0]->text, QString("note"));
    QCOMPARE(back->constants()->constant(0)->value(), 2.5);
    QCOMPARE(back->windowRect, QRect(10, 20, 300, 400));
    QCOMPARE(back->pageRect(), QRect(0, 0, 640, 480));
    QCOMPARE(back->options.joinDomainJumps, false);
    QVERIFY(back->firstDerivativesShown);
    // Covers the fields not checked one by one above: anything lost or altered in reading would
    // change the second set of bytes.
    QCOMPARE(graphBytes(*back), first);
}

// Drawing a feasible region appends boundary functions to the graph's list. They must stay out of
// the stream, or each save and load would add another set.
void TestZrGraphStream::feasibleRegionWritesUserFunctions()
{
    ZrGraphFixture f({"y>x", "y<2"});
    f.graph->options.frOnly = true;
    f.graph->options.frSolid = true;
    f.draw();
    QCOMPARE(int(f.graph->functions.size()), 2 + ZrGraphWidget::boundaryCount);
    const QByteArray bytes = graphBytes(*f.graph);

    ZrGraphFixture back;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    // Only the two user functions come back. The next draw adds the boundaries again at the end of
    // the list, and the picture must match the first.
    readGraph(in, *back.graph);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(back.graph->functions.size()), 2);
    back.draw();
    QCOMPARE(int(back.graph->functions.size()), 2 + ZrGraphWidget::boundaryCount);
    QVERIFY(back.graph->functions.back().isBoundary);
    QCOMPARE(back.image, f.image);
}

// functionsKept tells whether the damage is met before the functions are read. Damage to the
// graph's tag or version is; damage to the options block is not.
void TestZrGraphStream::damagedGraphBlocks_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("functionsKept");
    QTest::newRow("graph tag") << "graph tag" << true;
    QTest::newRow("graph version 4") << "graph version" << true;
    QTest::newRow("options tag") << "options tag" << false;
    QTest::newRow("options version 4") << "options version" << false;
}

void TestZrGraphStream::damagedGraphBlocks()
{
    QFETCH(QString, damage);
    QFETCH(bool, functionsKept);
    ZrConstantSet constants;
    auto graph = figureGraph(&constants);
    addFunction(*graph, "y=x");
    addFunction(*graph, "y=2");
    graph->options.plane.xAxis.min = "-2";
    graph->options.frDivisions = 99;
    QByteArray bytes = graphBytes(*graph);
    // Finds the options tag by its first letters. The match begins at the high byte of Z, so going
    // back 4 bytes gives the start of the length field, and the offsets below count from there.
    const int optionsAt = int(bytes.indexOf(QByteArray("\0Z\0r\0O\0p\0t\0i\0o\0n\0G", 19))) - 4;
    QVERIFY(optionsAt > 0);
    // The offsets work as in the options block: byte 5 is the low byte of the first letter, and
    // the version follows the tag, at 4 + 2 * 13 = 30 for the graph and 32 bytes into the options.
    if (damage == "graph tag")
        bytes[5] = 'X';
    else if (damage == "graph version")
        bytes[4 + 2 * 13] = 4;
    else if (damage == "options tag")
        bytes[optionsAt + 5] = 'X';
    else
        bytes[optionsAt + 4 + 2 * 14] = 4;

    auto target = figureGraph(&constants);
    addFunction(*target, "y=7");
    target->options.plane.xAxis.min = "-9";
    target->options.frDivisions = 55;
    target->SetAllChange(false);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    readGraph(in, *target);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    // With damaged options the two functions from the stream have already replaced the target's
    // single one, so a failed read can leave a graph partly changed. The options themselves remain
    // the old ones.
    QCOMPARE(target->functions.size(), functionsKept ? size_t(1) : size_t(2));
    QCOMPARE(target->options.frDivisions, 55);
    // The plane takes the options it has; every flag is set.
    QCOMPARE(target->plane.options.xAxis.min, QString("-9"));
    QVERIFY(target->functionsChanged && target->overlaysChanged && target->layoutChanged
        && target->optionsChanged);
}

// Tries every proper prefix of a block, from no bytes at all to one byte short, and expects each
// to fail. A standalone graph is used so that its constants and annotations are cut through as
// well.
void TestZrGraphStream::truncationAtEveryByte()
{
    ZrGraphFixture f({"y=x^2"});
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    f.graph->addTangentLine(line);
    auto source = standaloneGraph();
    source->copyFrom(*f.graph);
    source->annotations->append(new ZrAnnotation);
    const QByteArray bytes = graphBytes(*source);

    // One target serves all the cuts, so whatever a failed read leaves behind must be fit for the
    // next read.
    auto target = standaloneGraph();
    for (int cut = 0; cut < bytes.size(); ++cut) {
        QDataStream in(bytes.left(cut));
        in.setVersion(QDataStream::Qt_4_8);
        readGraph(in, *target);
        QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(cut)));
    }
}

void TestZrGraphStream::legacyGraphBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("format3");
    QTest::addColumn<bool>("annotations");
    QTest::addColumn<bool>("answer");

    // Format 4 stores a function count and then the functions before the options. A version below
    // 4 ends right after the number, because the reader is expected to stop there.
    auto format4 = [](qint16 version, bool annotations) {
        Legacy b;
        b.text("ZrFuncGraph4").i16(version);
        if (version < 4)
            return b.bytes;
        b.flag(true).i32(2).function4("y=x").function4("y=2").options4(4).lines(false);
        b.emptyList("ZrIntegralList").emptyList("ZrMarkedPointList");
        b.emptyList("ZrTableOfValuesList").text("/ZrFuncGraph4/");
        if (annotations)
            b.emptyList("ZrAnnotationList");
        return b.bytes;
    };
    // Format 3 stores the options first and has no count: there are always ten function records.
    // Two are filled and the loop adds eight empty ones, for i from 2 to 9.
    auto format3 = [](qint16 version, bool annotations) {
        Legacy b;
        b.text("ZrGraphData3").i16(version);
        if (version < 4)
            return b.bytes;
        b.flag(true).options3().data3("y=x").data3("y=2");
        for (int i = 2; i < 10; ++i)
            b.data3(QString());
        b.lines(true).emptyList("ZrIntegralList").text("/ZrGraphData3/");
        if (annotations)
            b.emptyList("ZrGAnnotationList");
        return b.bytes;
    };
    QTest::newRow("format 4") << format4(4, false) << false << false << true;
    QTest::newRow("format 4, annotations") << format4(4, true) << false << true << true;
    QTest::newRow("format 4, version 3") << format4(3, false) << false << false << false;
    QTest::newRow("format 3") << format3(4, false) << true << false << true;
    QTest::newRow("format 3, annotations") << format3(5, true) << true << true << true;
    QTest::newRow("format 3, version 3") << format3(3, true) << true << true << false;
}

// The stream must be used up in every row, including the refused versions, whose blocks end at the
// version number.
void TestZrGraphStream::legacyGraphBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, format3);
    QFETCH(bool, annotations);
    QFETCH(bool, answer);

    ZrConstantSet constants;
    auto graph = std::make_unique<ZrGraphWidget>(&constants, false, annotations, 1.0);
    addFunction(*graph, "y=5");
    // The blocks carry an empty list, so this entry has to be gone after a successful read.
    if (annotations)
        graph->annotations->append(new ZrAnnotation);
    graph->SetAllChange(false);
    QDataStream in(bytes);
    QCOMPARE(format3 ? readGraphData3(*graph, in) : readFuncGraph4(*graph, in), answer);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // A refused version leaves both the functions and the change flag alone, unlike readGraph(),
    // which sets the flags even when it fails.
    if (!answer) {
        QCOMPARE(int(graph->functions.size()), 1);
        QVERIFY(!graph->functionsChanged);
        return;
    }
    // The eight empty records of format 3 are kept as functions with no text, so the list has ten
    // entries and not two.
    QCOMPARE(int(graph->functions.size()), format3 ? 10 : 2);
    QCOMPARE(graph->functions[0].options.text, QString("y=x"));
    QCOMPARE(graph->functions[1].options.text, QString("y=2"));
    if (format3)
        QCOMPARE(graph->functions[9].options.text, QString());
    for (const ZrFunction5 &function : graph->functions) {
        QCOMPARE(function.plane, &graph->plane);
        QCOMPARE(function.options.constants, &constants);
    }
    QVERIFY(graph->firstDerivativesShown);
    QCOMPARE(graph->options.frDivisions, 300);
    QCOMPARE(graph->tangentLines.count(), 1);
    QCOMPARE(graph->tangentLines.item(0)->deltaText, format3 ? QString("1") : QString("dt"));
    if (annotations)
        QCOMPARE(int(graph->annotations->items.size()), 0);
    QVERIFY(graph->functionsChanged && graph->overlaysChanged && graph->layoutChanged
        && graph->optionsChanged);
}

// A function count that cannot be right must be refused before the graph's own functions are
// touched.
void TestZrGraphStream::legacyDamagedCounts()
{
    // One count is negative and the other is 1073741824, far more than the single record that
    // follows. Both must end as corrupt data, not as a read past the end.
    for (qint32 count : {-1, 1 << 30}) {
        Legacy b;
        b.text("ZrFuncGraph4").i16(4).flag(true).i32(count).function4("y=x");
        ZrConstantSet constants;
        auto graph = figureGraph(&constants);
        addFunction(*graph, "y=5");
        QDataStream in(b.bytes);
        QVERIFY(!readFuncGraph4(*graph, in));
        QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        QCOMPARE(int(graph->functions.size()), 1);
    }
}

ZR_TEST_MAIN(TestZrGraphStream)
#include "tst_zrgraphstream.moc"
