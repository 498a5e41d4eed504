/*
 * Checks a table of values from its entries to its painted geometry, hit areas, undo and the room
 * a graph leaves for it. Most checks paint the table on a recording device and compare the records
 * with positions worked out here by separate arithmetic. The text sizes for that arithmetic come
 * from the equation engine alone, so the expected figures follow whatever fonts are in use.
 * Painting also fills the table's layout fields, so tests that read the rect, the scale or the
 * extents draw the table first. Tests that need real function values build a small graph, draw it
 * and then recalculate the table from it.
 */
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrGraphFixture.h"
#include "ZrImageUtilities.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTableOfValues.h"
#include "ZrTestApp.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {
/// A table of the given entries, valid, anchored at (200, 100).
std::unique_ptr<ZrTableOfValues> tableOf(int style, const QStringList &headings,
    const QStringList &first, const QStringList &second, const QStringList &third = {})
{
    // The gutter and the four margins are all different, 2 to 6, so a formula that takes one for
    // another gives a wrong coordinate. The layout tests repeat these numbers as G, T, B, L and R
    // and must change with them. QStringList::value gives an empty string past the end, so a list
    // of two headings leaves the third empty.
    auto table = std::make_unique<ZrTableOfValues>();
    table->options.style = style;
    table->options.gutter = 2;
    table->options.marginTop = 3;
    table->options.marginBottom = 4;
    table->options.marginLeft = 5;
    table->options.marginRight = 6;
    table->heading1 = headings.value(0);
    table->heading2 = headings.value(1);
    table->heading3 = headings.value(2);
    table->entries1 = first;
    table->entries2 = second;
    table->entries3 = third;
    table->position = QPoint(200, 100);
    table->valid = true;
    return table;
}

// Besides returning the records, this leaves the table with the layout of that paint (rect, scale,
// drawPosition, offsets, extents). Several tests call it for that effect alone and drop the
// result.
QVector<ZrPaintRecord> drawn(ZrTableOfValues &table, bool faint = false, double scale = 1.0)
{
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    table.draw(&painter, nullptr, nullptr, scale, false, faint);
    painter.end();
    return device.records();
}

/// Texts measured and painted by the engine alone, as the table's
/// look asks for them.
struct EngineTexts
{
    // The fonts are copied here once, so a later change to the look does not reach this object. It
    // has to be built after the table's options are set.
    explicit EngineTexts(const ZrOptionTableOfValues &look)
        : heading(ProfileFunction), entry(ProfileMinimal)
    {
        heading.Font = look.headingFont;
        entry.Font = look.font;
    }

    // Measures on a throwaway device, so that nothing done here can end up among the records of
    // the member device, which are compared with the table's own.
    QSize size(const QString &text, bool isHeading)
    {
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        ZrEquationEngine engine;
        const ZrEOptions &o = isHeading ? heading : entry;
        engine.setText(text, o);
        const ZrEBox box = engine.sizeAnyDevice(&painter, o);
        return QSize(box.width, box.height);
    }

    /// The text painted with its right edge at x and its top at y.
    void paint(const QString &text, bool isHeading, int x, int y)
    {
        // The member device gathers the records of successive calls, and the comparison goes by
        // index. Callers must therefore paint the texts in the same order as the table does:
        // headings first, then entries.
        QPainter painter(&device);
        ZrEquationEngine engine;
        engine.hAnchor = AnchorRight;
        engine.vAnchor = AnchorTop;
        const ZrEOptions &o = isHeading ? heading : entry;
        engine.setText(text, o);
        engine.paint(&painter, x, y, o);
    }

    ZrEOptions heading;
    ZrEOptions entry;
    ZrRecordingPaintDevice device;
};

// Keeps the paint order. One text can give several records, for instance the parts of a fraction,
// so the count may be greater than the number of headings and entries.
QVector<QPointF> textPositions(const QVector<ZrPaintRecord> &records)
{
    QVector<QPointF> positions;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == ZrPaintRecord::Text)
            positions.append(r.position);
    }
    return positions;
}

/// The ruling lines: those drawn before the texts (fractions draw lines too).
QVector<QLineF> linesOf(const QVector<ZrPaintRecord> &records)
{
    // Order and direction are kept as recorded, since the result is compared line by line with an
    // expected list. If the table wrote a text before its last ruling line, that line would be
    // missing here and the comparison would fail.
    QVector<QLineF> lines;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == ZrPaintRecord::Text)
            break;
        if (r.kind == ZrPaintRecord::Line)
            lines.append(QLineF(r.points.value(0), r.points.value(1)));
    }
    return lines;
}

// Rects come in paint order, and the background fill is expected at index 0.
QVector<QRectF> rectsOf(const QVector<ZrPaintRecord> &records)
{
    QVector<QRectF> rects;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == ZrPaintRecord::Rect)
            rects.append(r.rect);
    }
    return rects;
}

/// The four sides of the grid styles.
void addSides(QVector<QLineF> &lines, QRect f)
{
    // QRect::right() is x + width - 1, so the far edges are built from the width and height
    // instead: x = 10 with width 5 gives 15, where right() gives 14. The sides run clockwise from
    // the top left corner, and QLineF equality tells the two directions of a line apart.
    const int l = f.x();
    const int t = f.y();
    const int r = f.x() + f.width();
    const int b = f.y() + f.height();
    lines << QLineF(l, t, r, t) << QLineF(r, t, r, b) << QLineF(r, b, l, b) << QLineF(l, b, l, t);
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name, which then runs once per row.
class TestTableOfValues : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndCopies();
    void entries_data();
    void entries();
    void fillIsBounded();
    void aThirdHeadingGoesWithItsColumn();
    void verticalLayout_data();
    void verticalLayout();
    void horizontalLayout_data();
    void horizontalLayout();
    void faintAndSelected();
    void flipAndColour();
    void hitAndDrag();
    void anAnchorFollowsItsFrame();
    void reserveMargins_data();
    void reserveMargins();
    void tablesJoinTheGraph();
    void undoEditAndAssign();
};

void TestTableOfValues::defaultsAndCopies()
{
    ZrTableOfValues table;
    QCOMPARE(table.startText, QStringLiteral("-5"));
    QCOMPARE(table.stepText, QStringLiteral("1"));
    QCOMPARE(table.rowCount, 11);
    QVERIFY(table.automatic);
    QCOMPARE(table.options.style, 7);
    QCOMPARE(table.functionIndex, -1);

    // The scratch table of the editing action: empty texts, the default
    // look whatever look it is given.
    ZrOptionTableOfValues look;
    // These two differ from the defaults (7 and "x"), so the checks below can tell a default look
    // from one taken over from the argument.
    look.style = 2;
    look.headingX = "u";
    ZrTableOfValues scratch(look);
    QVERIFY(scratch.startText.isEmpty());
    QVERIFY(scratch.stepText.isEmpty());
    QCOMPARE(scratch.rowCount, 11);
    QVERIFY(scratch.automatic);
    QCOMPARE(scratch.options.style, 7);
    QCOMPARE(scratch.options.headingX, QStringLiteral("x"));

    // The values set from here on differ from those of a new table, so a member left out of the
    // assignment shows up in the copy as its default.
    auto source = tableOf(3, {"x", "y"}, {"1"}, {"2"}, {"3"});
    source->functionIndex = 4;
    source->startText = "pi";
    source->stepText = "pi/2";
    source->rowCount = 7;
    source->automatic = false;
    source->options.headingY = "w";
    source->storedPoint = ZrVector(1.5, -2);
    source->selected = true;
    source->rect = QRect(1, 2, 3, 4);
    source->extent1 = 99;
    // Built first and assigned afterwards, so that the assignment operator is tested and not the
    // copy constructor.
    ZrTableOfValues copy;
    copy = *source;
    QCOMPARE(copy.functionIndex, 4);
    QCOMPARE(copy.startText, QStringLiteral("pi"));
    QCOMPARE(copy.stepText, QStringLiteral("pi/2"));
    QCOMPARE(copy.rowCount, 7);
    QVERIFY(!copy.automatic);
    QCOMPARE(copy.options.style, 3);
    QCOMPARE(copy.options.headingY, QStringLiteral("w"));
    QCOMPARE(copy.storedPoint.x, 1.5);
    QCOMPARE(copy.position, QPoint(200, 100));
    QCOMPARE(copy.entries3, QStringList {"3"});
    QCOMPARE(copy.heading2, QStringLiteral("y"));
    QVERIFY(copy.valid);
    QVERIFY(copy.selected);
    QCOMPARE(copy.rect, QRect(1, 2, 3, 4));
    // Layout values are derived at each paint, not copied.
    QCOMPARE(copy.extent1, 0);
}

// Each row gives the function, the typed start, step and row count, the decimals, and then the
// three headings and three columns expected. A function with two columns expects an empty third
// heading and an empty third list.
void TestTableOfValues::entries_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("third");

    const QStringList xy {"x", "y", ""};
    QTest::newRow("squares") << "y=x^2"
                             << "-5"
                             << "1" << 11 << 6 << xy
                             << QStringList {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4",
                                    "5"}
                             << QStringList {"25", "16", "9", "4", "1", "0", "1", "4", "9", "16",
                                    "25"}
                             << QStringList();
    // Arguments stay as exact multiples of the step: 2 * pi/6 is shown as pi/3 and 3 * pi/6 as
    // pi/2. Values are rounded to the decimals asked for, so sin(pi/3) = 0.8660254 becomes
    // 0.866025.
    QTest::newRow("sine by pi/6") << "y=sin(x)"
                                  << "0"
                                  << "pi/6" << 4 << 6 << xy
                                  << QStringList {"0", "pi/6", "pi/3", "pi/2"}
                                  << QStringList {"0", "0.5", "0.866025", "1"} << QStringList();
    // 1/3 is cut to two decimals, while 6/3 is shown as 2 and not 2.00: trailing zeros are
    // dropped.
    QTest::newRow("two decimals") << "y=x/3"
                                  << "1"
                                  << "5" << 2 << 2 << xy << QStringList {"1", "6"}
                                  << QStringList {"0.33", "2"} << QStringList();
    // 500 decimals are asked for and ten are shown. The test also checks that the option itself
    // still holds 500 afterwards, so the limit applies to the output and not to the stored value.
    QTest::newRow("decimals kept within 10") << "y=x/3"
                                             << "1"
                                             << "1" << 1 << 500 << xy << QStringList {"1"}
                                             << QStringList {"0.3333333333"} << QStringList();
    QTest::newRow("no rows") << "y=x"
                             << "0"
                             << "1" << 0 << 6 << xy << QStringList() << QStringList()
                             << QStringList();
    QTest::newRow("undefined") << "y=sqrt(x)"
                               << "-1"
                               << "1" << 2 << 6 << xy << QStringList {"-1", "0"}
                               << QStringList {"Undefined", "0"} << QStringList();
    // e^(e^7) = e^1096.6 overflows a double: no value, as no mark is.
    QTest::newRow("overflow") << "y=e^(e^x)"
                              << "0"
                              << "7" << 2 << 6 << xy << QStringList {"0", "7"}
                              << QStringList {"2.718282", "Undefined"} << QStringList();
    // A typed domain: no values outside it nor at its open end.
    QTest::newRow("typed domain") << "y=x^2;[2,4]"
                                  << "1"
                                  << "1" << 5 << 6 << xy << QStringList {"1", "2", "3", "4", "5"}
                                  << QStringList {"Undefined", "4", "9", "16", "Undefined"}
                                  << QStringList();
    // Compare with the row above: at x = 2 the square bracket gives 4 and the round one gives
    // Undefined, while x = 4 gives Undefined in both.
    QTest::newRow("open end") << "y=x^2;(2,4)"
                              << "2"
                              << "1" << 3 << 6 << xy << QStringList {"2", "3", "4"}
                              << QStringList {"Undefined", "9", "Undefined"} << QStringList();
    // A step that is no number text ends the table after its first row; a
    // start that is none shows itself at the value of 0.
    QTest::newRow("step x") << "y=x+1"
                            << "2"
                            << "x" << 11 << 6 << xy << QStringList {"2"} << QStringList {"3"}
                            << QStringList();
    // The argument column repeats the typed text, and the value beside it is 0 + 1 = 1. One row
    // comes out although 11 are asked for.
    QTest::newRow("start x") << "y=x+1"
                             << "x"
                             << "1" << 11 << 6 << xy << QStringList {"x"} << QStringList {"1"}
                             << QStringList();
    // The stepped variable is y, yet the columns keep the order x, y. So the steps 1, 2 stand in
    // the second column and their squares 1, 4 in the first.
    QTest::newRow("x of y") << "x=y^2"
                            << "1"
                            << "1" << 2 << 6 << xy << QStringList {"1", "4"}
                            << QStringList {"1", "2"} << QStringList();
    // Here the angle is stepped and stands in the second column: 0 and 1 give r = 0 and 2. In the
    // inverse form below, r is stepped and stands in the first.
    QTest::newRow("polar") << "r=2\u03B8"
                           << "0"
                           << "1" << 2 << 6 << QStringList {"r", "th", ""} << QStringList {"0", "2"}
                           << QStringList {"0", "1"} << QStringList();
    QTest::newRow("polar inverse")
        << "\u03B8=2r"
        << "1"
        << "1" << 2 << 6 << QStringList {"r", "th", ""} << QStringList {"1", "2"}
        << QStringList {"2", "4"} << QStringList();
    // The parameter takes the first column and pushes x and y to the second and third: t = -1
    // gives x = -2 and y = 1.
    QTest::newRow("parametric") << "x=2t;y=t^2"
                                << "-1"
                                << "1" << 3 << 6 << QStringList {"t", "x", "y"}
                                << QStringList {"-1", "0", "1"} << QStringList {"-2", "0", "2"}
                                << QStringList {"1", "0", "1"};
    // A slope field gives neither headings nor entries, yet the test still expects the table to be
    // valid after recalculation.
    QTest::newRow("slope field") << "y'=x"
                                 << "0"
                                 << "1" << 3 << 6 << QStringList {"", "", ""} << QStringList()
                                 << QStringList() << QStringList();
}

void TestTableOfValues::entries()
{
    QFETCH(QString, function);
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(int, rows);
    QFETCH(int, decimals);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, third);
    ZrGraphFixture scene({function});
    scene.draw();
    ZrTableOfValues table;
    table.functionIndex = 0;
    // Must be off for the typed start, step and row count to count. An automatic table replaces
    // them with values taken from the plane when it is recalculated.
    table.automatic = false;
    table.startText = start;
    table.stepText = step;
    table.rowCount = rows;
    table.options.decimalPlaces = decimals;
    table.recalculate(scene.graph.get(), &scene.constants);
    QVERIFY(table.valid);
    QCOMPARE(QStringList({table.heading1, table.heading2, table.heading3}), headings);
    QCOMPARE(table.entries1, first);
    QCOMPARE(table.entries2, second);
    QCOMPARE(table.entries3, third);
    // The stored values stay as they were.
    QCOMPARE(table.options.decimalPlaces, decimals);
    QCOMPARE(table.rowCount, rows);
    // A word is painted as one upright word, not read as letters.
    if (second.contains(QStringLiteral("Undefined"))) {
        // Counts records that hold the whole word in an upright font. Had the engine read it as a
        // product of variables, the record would be italic or split into letters and the count
        // would fall short. The typed domain row, for example, expects two.
        int words = 0;
        for (const ZrPaintRecord &r : drawn(table))
            if (r.kind == ZrPaintRecord::Text && r.text == QStringLiteral("Undefined")
                && !r.font.italic())
                ++words;
        QCOMPARE(words, int(second.count(QStringLiteral("Undefined"))));
    }
}

void TestTableOfValues::aThirdHeadingGoesWithItsColumn()
{
    // A parametric table's third heading goes when its function becomes
    // one of two columns: the heading row is as tall as a new table's.
    ZrGraphFixture scene({"x=2t;y=t^2"});
    scene.draw();
    // The y heading is a fraction so that its size stands out from the plain ones. The paint at
    // the end matters, because headingExtent and rect are set by drawing and not by recalculate.
    const auto tableOn = [&scene](ZrTableOfValues &table) {
        table.functionIndex = 0;
        table.options.style = 4;
        table.options.headingY = "(y)/(2)";
        table.recalculate(scene.graph.get(), &scene.constants);
        drawn(table);
    };
    // The text is changed in place, so the graph has to be told through SetAllChange and drawn
    // again before a table is recalculated from it.
    const auto retype = [&scene](const QString &text) {
        scene.function(0).options.text = text;
        scene.graph->SetAllChange();
        scene.draw();
    };
    // One table object lives through both rounds, which lets a leftover third heading show. Each
    // round first goes back to the parametric function to fill that heading again, then compares
    // with a table that never had one.
    ZrTableOfValues table;
    for (const QString &text : {QStringLiteral("r=2"), QStringLiteral("y=x^2")}) {
        retype(QStringLiteral("x=2t;y=t^2"));
        tableOn(table);
        QCOMPARE(table.heading3, QStringLiteral("(y)/(2)"));
        // Kept in a local because the next paint overwrites headingExtent.
        const int tall = table.headingExtent;
        retype(text);
        tableOn(table);
        QCOMPARE(table.heading3, QString());
        ZrTableOfValues fresh;
        tableOn(fresh);
        QCOMPARE(table.headingExtent, fresh.headingExtent);
        QCOMPARE(table.rect, fresh.rect);
        // A strict decrease is asked of r=2 alone. With y=x^2 the table still has a y heading, the
        // one given as a fraction, so there the comparison with a new table has to do.
        if (text == QLatin1String("r=2"))
            QVERIFY(table.headingExtent < tall);
    }
}

void TestTableOfValues::fillIsBounded()
{
    ZrGraphFixture scene({"y=x"});
    scene.draw();
    ZrTableOfValues table;
    table.functionIndex = 0;
    table.automatic = false;
    table.startText = "0";
    table.stepText = "1";
    // With y = x from 0 by 1, the last of n entries is n - 1. The expected "999" thus ties
    // maxEntries to 1000. The limit applies to the entries, while rowCount keeps the billion that
    // was typed.
    table.rowCount = 1000000000;
    table.recalculate(scene.graph.get(), &scene.constants);
    QCOMPARE(table.entries1.size(), ZrTableOfValues::maxEntries);
    QCOMPARE(table.entries2.last(), QStringLiteral("999"));
    QCOMPARE(table.rowCount, 1000000000);

    // An automatic table follows the plane: its x range by its major step.
    table.automatic = true;
    // Recalculating an automatic table writes its start and row count back into the table. Both
    // ends of the range count as rows, so 21 rows are 20 steps from -10.
    table.recalculate(scene.graph.get(), &scene.constants);
    QCOMPARE(table.startText, QStringLiteral("-10"));
    QCOMPARE(table.rowCount, 21);
    QCOMPARE(table.entries1.size(), 21);
    scene.graph->plane.options.xAxis.major = "1/1000000000";
    table.recalculate(scene.graph.get(), &scene.constants);
    // A step of 1e-9 needs a billion rows per unit of x, more than an int can hold once the range
    // passes about 2.1 units. The check leaves open which number is stored, whereas the number of
    // entries is fixed in the next line.
    QVERIFY(table.rowCount > 1000000000 || table.rowCount < 0 || table.rowCount == INT_MAX);
    QCOMPARE(table.entries1.size(), ZrTableOfValues::maxEntries);

    // A function index outside the graph keeps the entries.
    table.functionIndex = 3;
    // The graph has one function, so index 3 names none. The entry is put in by hand to show that
    // recalculate returns without clearing the lists or the valid flag.
    table.entries1 = QStringList {"kept"};
    table.recalculate(scene.graph.get(), &scene.constants);
    QVERIFY(table.valid);
    QCOMPARE(table.entries1, QStringList {"kept"});
}

void TestTableOfValues::verticalLayout_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("three");
    QTest::addColumn<QString>("secondHeading");
    // Styles 0 to 3 are the vertical ones, with headings in a row on top. Each adds rulings to the
    // one before: a line under the headings, then lines between columns, then lines between rows,
    // then the outer sides.
    for (int style = 0; style < 4; ++style) {
        QTest::addRow("style %d", style) << style << false << "y";
        QTest::addRow("style %d, three columns", style) << style << true << "x";
    }
    // Guards the height of the heading row, which has to come from the tallest heading and not
    // from the first.
    QTest::newRow("taller second heading") << 1 << false << "1/y";
}

void TestTableOfValues::verticalLayout()
{
    QFETCH(int, style);
    QFETCH(bool, three);
    QFETCH(QString, secondHeading);
    const QStringList headings {"t", secondHeading, three ? "y" : ""};
    auto table = tableOf(style, headings, {"1", "-20"}, {"pi/6", "5"},
        three ? QStringList {"8", "0.125"} : QStringList());
    const auto records = drawn(*table);

    EngineTexts engine(table->options);
    // The same numbers as in tableOf: gutter, top, bottom, left and right.
    const int G = 2, T = 3, B = 4, L = 5, R = 6;
    const QSize h1 = engine.size("t", true);
    const QSize h2 = engine.size(secondHeading, true);
    const QSize h3 = engine.size(headings[2], true);
    // The empty third heading of a table with two columns is measured too, so whatever height the
    // engine gives an empty text counts on both sides of the comparison.
    const int Hh = std::max({h1.height(), h2.height(), h3.height()});
    int W[3] = {h1.width(), h2.width(), three ? h3.width() : 0};
    if (!three)
        W[2] = h3.width();
    const QStringList *columns[3] = {&table->entries1, &table->entries2, &table->entries3};
    int rowHeight[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // A column is as wide as its widest text, heading included, and a row as tall as its
        // tallest entry. The entry pi/6 makes the two rows differ in height, so a row height used
        // for the wrong row would show.
        for (int c = 0; c < (three ? 3 : 2); ++c) {
            const QSize s = engine.size(columns[c]->at(i), false);
            W[c] = std::max(W[c], s.width());
            rowHeight[i] = std::max(rowHeight[i], s.height());
        }
    }
    // The anchor is not a corner: the first column lies to its left and the others to its right.
    // With W[0] = 10 and W[1] = 20 the width is 30 + 2 * 13 = 56, the left edge 200 - 10 - 6 - 5 =
    // 179 and the right edge 235.
    const int px = 200, py = 100;
    int width = W[0] + W[1] + 2 * (L + R + G);
    if (three)
        width += W[2] + 2 * G + L + R;
    // Three rows, the headings and two entries, each with its own top and bottom margin: 3 * 7 =
    // 21 on top of the text heights.
    const int height = 3 * (T + B) + Hh + rowHeight[0] + rowHeight[1];
    const QRect frame(px - W[0] - R - L, py, width, height);
    QCOMPARE(table->rect, frame);
    QCOMPARE(table->scale, 1.0);
    const QVector<QRectF> rects = rectsOf(records);
    QCOMPARE(rects.value(0), QRectF(frame));
    QCOMPARE(records[0].brush, table->options.backgroundBrush);
    QCOMPARE(records[0].pen.style(), Qt::NoPen);

    const int under = py + T + Hh + B;
    QVector<QLineF> lines {QLineF(frame.x(), under, frame.x() + width, under)};
    // Column lines run in the middle of a gap two gutters wide. The first is at 200 + 2 = 202.
    // With W[1] = 20 the second column's text ends at 200 + 4 + 5 + 20 = 229, and right margin
    // plus gutter put the next line at 237.
    if (style >= 1) {
        lines << QLineF(px + G, py, px + G, py + height);
        if (three)
            lines << QLineF(px + 3 * G + L + W[1] + R, py, px + 3 * G + L + W[1] + R, py + height);
    }
    // Rules between entry rows, not after the last one, so two rows give a single line. The bottom
    // edge belongs to the sides that style 3 adds.
    if (style >= 2) {
        const int y = under + (T + B) + rowHeight[0];
        lines << QLineF(frame.x(), y, frame.x() + width, y);
    }
    if (style >= 3)
        addSides(lines, frame);
    QCOMPARE(linesOf(records), lines);
    // With sides, a second rect is recorded besides the background fill, in addition to the four
    // side lines.
    QCOMPARE(rects.size(), style >= 3 ? 2 : 1);
    // Stops at the first text, since a fraction bar is also a line but belongs to the engine and
    // not to the table's pen.
    for (const ZrPaintRecord &r : records) {
        if (r.kind == ZrPaintRecord::Text)
            break;
        if (r.kind == ZrPaintRecord::Line)
            QCOMPARE(r.pen, table->options.pen.pen);
    }

    // Headings centred over their columns, entries right-aligned.
    engine.paint("t", true, truncatedToInt(px - R - W[0] / 2.0 + h1.width() / 2.0), py + T);
    // The engine places right edges, so a centred heading goes at the column's centre plus half
    // its own width. The halves are summed as doubles and cut once: for widths 21 and 7, 10.5 +
    // 3.5 = 14, while cutting each first would give 13.
    engine.paint(secondHeading, true,
        truncatedToInt(px + 2 * G + L + W[1] / 2.0 + h2.width() / 2.0), py + T);
    if (three)
        engine.paint("y", true,
            truncatedToInt(px + 4 * G + 2 * L + R + W[1] + W[2] / 2.0 + h3.width() / 2.0), py + T);
    // Entries are painted row by row. Row 1 starts one row height and one pair of margins below
    // row 0.
    for (int i = 0; i < 2; ++i) {
        const int y = under + T + (i ? rowHeight[0] : 0) + i * (T + B);
        engine.paint(table->entries1[i], false, px - R, y);
        engine.paint(table->entries2[i], false, px + 2 * G + L + W[1], y);
        if (three)
            engine.paint(table->entries3[i], false, px + 4 * G + 2 * L + R + W[1] + W[2], y);
    }
    QCOMPARE(textPositions(records), textPositions(engine.device.records()));
    // The offsets are running sums of the text heights alone, without margins, and have one
    // element more than there are rows.
    QCOMPARE(table->offsets, QVector<int>({0, rowHeight[0], rowHeight[0] + rowHeight[1]}));
}

void TestTableOfValues::horizontalLayout_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("three");
    // Styles 4 to 7 are the horizontal counterparts, with headings in a column at the left.
    // Rulings again build up by style: the heading separator, lines between rows, lines between
    // columns, and the sides.
    for (int style = 4; style < 8; ++style) {
        QTest::addRow("style %d", style) << style << false;
        QTest::addRow("style %d, three rows", style) << style << true;
    }
}

void TestTableOfValues::horizontalLayout()
{
    QFETCH(int, style);
    QFETCH(bool, three);
    const QStringList headings {"t", "x", three ? "y" : ""};
    auto table = tableOf(style, headings, {"1", "-20", "3"}, {"pi/6", "5", "1/2"},
        three ? QStringList {"8", "0.125", "y"} : QStringList());
    const auto records = drawn(*table, false, 2.0);

    EngineTexts engine(table->options);
    const int G = 2, T = 3, B = 4, L = 5, R = 6;
    QSize h[3] = {engine.size("t", true), engine.size("x", true), engine.size(headings[2], true)};
    // The roles are swapped against the vertical layout: the headings share one width, and each
    // heading sets a minimum height for its own row.
    const int Wh = std::max({h[0].width(), h[1].width(), h[2].width()});
    int H[3] = {h[0].height(), h[1].height(), h[2].height()};
    const QStringList *lines3[3] = {&table->entries1, &table->entries2, &table->entries3};
    int colWidth[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < (three ? 3 : 2); ++c) {
            const QSize s = engine.size(lines3[c]->at(i), false);
            colWidth[i] = std::max(colWidth[i], s.width());
            H[c] = std::max(H[c], s.height());
        }
    }
    // Drawn at scale 2: the anchor doubles, the sizes do not.
    const int px = 400, py = 200;
    // Running totals of the column widths, so sum[i] covers columns 0 to i.
    const int sum[3]
        = {colWidth[0], colWidth[0] + colWidth[1], colWidth[0] + colWidth[1] + colWidth[2]};
    // Here the anchor is the top left corner. The heading block takes 5 + Wh + 6 + 2 and each
    // entry column adds 5 + 4 + 6 = 15 to its text. Rows have no gutter between them, so the
    // height counts margins alone.
    const int width = L + Wh + R + G + 3 * (L + 2 * G + R) + sum[2];
    int height = H[0] + H[1] + 2 * (T + B);
    if (three)
        height += H[2] + T + B;
    const QRect frame(px, py, width, height);
    QCOMPARE(table->rect, frame);
    QCOMPARE(table->scale, 2.0);
    QCOMPARE(rectsOf(records).value(0), QRectF(frame));

    // Right edge of the texts in column i. For i = 0 it is px + Wh + 20 + colWidth[0]: the
    // separator is at px + Wh + 13, then come a gutter and a left margin, 7 together, and the
    // text.
    const auto right
        = [&](int i) { return px + Wh + 2 * L + R + 2 * G + sum[i] + i * (L + 2 * G + R); };
    const int bottom = py + height;
    const int separator = px + L + Wh + R + G;
    // Vertical lines run from bottom to top here, the reverse of the vertical styles. The
    // direction must match, because QLineF equality compares start with start and end with end.
    QVector<QLineF> lines {QLineF(separator, bottom, separator, py)};
    if (style >= 5) {
        lines << QLineF(px, py + T + H[0] + B, px + width, py + T + H[0] + B);
        if (three)
            lines << QLineF(
                px, py + 2 * (T + B) + H[0] + H[1], px + width, py + 2 * (T + B) + H[0] + H[1]);
    }
    // Three columns have two gaps. The same formula with i = 2 gives px + width, the frame's right
    // edge, which is ruled by the sides in style 7.
    if (style >= 6) {
        for (int i = 0; i < 2; ++i)
            lines << QLineF(right(i) + R + G, bottom, right(i) + R + G, py);
    }
    if (style >= 7)
        addSides(lines, frame);
    QCOMPARE(linesOf(records), lines);

    // Text tops of the rows: each lies below the heights of the rows above it and their pairs of
    // margins.
    const int tops[3] = {py + T, py + 2 * T + B + H[0], py + 3 * T + 2 * B + H[0] + H[1]};
    // Unlike the vertical layout, headings are right-aligned against the separator and not
    // centred.
    for (int line = 0; line < (three ? 3 : 2); ++line)
        engine.paint(headings[line], true, px + L + Wh, tops[line]);
    // Entries go column by column, from top to bottom within each, which is the order the recorded
    // positions are compared in.
    for (int i = 0; i < 3; ++i) {
        for (int line = 0; line < (three ? 3 : 2); ++line)
            engine.paint(lines3[line]->at(i), false, right(i), tops[line]);
    }
    QCOMPARE(textPositions(records), textPositions(engine.device.records()));
}

void TestTableOfValues::faintAndSelected()
{
    auto table = tableOf(3, {"x", "y"}, {"1", "2"}, {"5", "8"});
    const auto plain = drawn(*table);
    const auto faint = drawn(*table, true);
    // The faint pass fills the frame and rules it, but writes no text.
    QVERIFY(!textPositions(plain).isEmpty());
    QVERIFY(textPositions(faint).isEmpty());
    QCOMPARE(rectsOf(faint), rectsOf(plain));
    QCOMPARE(linesOf(faint), linesOf(plain));

    table->selected = true;
    const auto selected = drawn(*table);
    const QVector<QRectF> rects = rectsOf(selected);
    // The records start with the fill, followed by the selection frame on the same rect. The third
    // rect is the one that style 3 records even when not selected.
    QCOMPARE(rects.size(), 3);
    QCOMPARE(rects[1], rects[0]);
    // The expression comes to about 5.33.
    QCOMPARE(selected[1].pen.widthF(), 4.0 / 72 * 96);
    QCOMPARE(selected[1].brush.style(), Qt::NoBrush);

    // Not valid: nothing painted. No entries or no style: nothing painted
    // and nothing left to hit or to make room for.
    auto other = tableOf(3, {"x", "y"}, {"1"}, {"5"});
    other->valid = false;
    QVERIFY(drawn(*other).isEmpty());
    other->valid = true;
    other->options.style = 9;
    drawn(*table);
    QVERIFY(drawn(*other).isEmpty());
    QVERIFY(other->rect.isNull());
    other->options.style = 0;
    QVERIFY(!drawn(*other).isEmpty());
    // The paint just above gave this table a rect, so the null rect checked below shows that a
    // table without entries clears it.
    other->entries1.clear();
    other->entries2.clear();
    QVERIFY(drawn(*other).isEmpty());
    QVERIFY(other->rect.isNull());
}

void TestTableOfValues::flipAndColour()
{
    ZrTableOfValues table;
    // Flipping adds 4 modulo 8, which pairs each vertical style with the horizontal one of the
    // same rulings: 5 becomes 9 % 8 = 1. Two flips restore the style.
    for (int style = 0; style < 8; ++style) {
        table.options.style = style;
        table.flipOrientation();
        QCOMPARE(table.options.style, (style + 4) % 8);
        table.flipOrientation();
        QCOMPARE(table.options.style, style);
    }
    // A style outside 0 to 7 is left alone, where the modulo would have turned 12 into 0.
    table.options.style = 12;
    table.flipOrientation();
    QCOMPARE(table.options.style, 12);

    ZrTableOfValuesList list;
    list.append(new ZrTableOfValues);
    list.item(0)->options.style = 5;
    list.flipAt(0);
    QCOMPARE(list.item(0)->options.style, 1);
    // The list holds one table, so -1 and 1 lie just outside it on both sides and must change
    // nothing.
    list.flipAt(-1);
    list.flipAt(1);
    QCOMPARE(list.item(0)->options.style, 1);

    // The fill pattern survives a new colour: the brush keeps its style and gets a tint of the
    // function's colour with alpha 200, while the pen takes the colour itself.
    table.options.backgroundBrush = QBrush(Qt::red, Qt::Dense4Pattern);
    table.applyFunctionColour(QColor(0, 0, 200));
    QCOMPARE(table.options.pen.pen.color(), QColor(0, 0, 200));
    QCOMPARE(table.options.backgroundBrush.style(), Qt::Dense4Pattern);
    QColor tint = tintColor(QColor(0, 0, 200), 0.9);
    tint.setAlpha(200);
    QCOMPARE(table.options.backgroundBrush.color(), tint);
    // With the option off the call must do nothing, so the pen is still the blue set before and
    // not green.
    table.options.setColorFromFunction = false;
    table.applyFunctionColour(Qt::green);
    QCOMPARE(table.options.pen.pen.color(), QColor(0, 0, 200));

    table.options.headingX = "u";
    // Put in so that the preview has a third column to clear. The preview takes its headings from
    // the options and its two columns from fixed samples.
    table.entries3 = QStringList {"9"};
    table.setPreviewEntries();
    QCOMPARE(table.heading1, QStringLiteral("u"));
    QCOMPARE(table.heading2, QStringLiteral("y"));
    QCOMPARE(table.entries1, QStringList({"1", "2"}));
    QCOMPARE(table.entries2, QStringList({"5", "8"}));
    QVERIFY(table.entries3.isEmpty());
}

void TestTableOfValues::hitAndDrag()
{
    auto table = tableOf(7, {"x", "y"}, {"1", "2"}, {"5", "8"});
    // Drawn at scale 2, so the anchor (200, 100) appears at (400, 200). All the mouse positions
    // below are in those drawn coordinates.
    drawn(*table, false, 2.0);
    QCOMPARE(table->drawPosition, QPoint(400, 200));
    const QPoint inside = table->rect.center();
    ZrMouseRec outside;
    // The grip is the mouse position minus the drawn anchor: 10 - 400 = -390 and 20 - 200 = -180.
    outside.pos = QPoint(10, 20);
    QVERIFY(!table->hitTest(&outside, nullptr));
    // The grip is kept even by a miss.
    QCOMPARE(table->grabOffset.x, -390.0);
    QCOMPARE(table->grabOffset.y, -180.0);
    ZrMouseRec press;
    press.pos = inside;
    QVERIFY(table->hitTest(&press, nullptr));
    ZrMouseRec to;
    // The press set the grip relative to (400, 200), so a shift of (30, -7) puts the anchor at
    // (430, 193), counted from the drawn position and not from the stored (200, 100).
    to.pos = inside + QPoint(30, -7);
    table->dragTo(press, to, 0);
    QCOMPARE(table->position, QPoint(430, 193));
    // moveBy leaves a table where it is.
    table->moveBy(5, 5, 5);
    QCOMPARE(table->position, QPoint(430, 193));

    // Selection needs the whole rect inside the given one: moving the left edge in by a single
    // pixel is enough to refuse it.
    QVERIFY(table->selectInRect(table->rect.adjusted(-1, -1, 1, 1)));
    QVERIFY(!table->selectInRect(table->rect.adjusted(1, 0, 0, 0)));
    ZrTableOfValuesList list;
    // release() is needed because the unique_ptr is a temporary: it would otherwise delete the
    // table at the end of this statement and leave the list with a dangling pointer.
    list.append(tableOf(4, {"x", "y"}, {"1"}, {"5"}).release());
    drawn(*list.item(0));
    const QRect r = list.item(0)->rect;
    // Fractions within the first pixel count as inside. QRect::right() is the last column inside,
    // so right() + 1 is the first one outside.
    QVERIFY(list.containsPoint(r.x() + 0.9, r.y() + 0.5));
    QVERIFY(!list.containsPoint(r.x() - 0.5 - 1, r.y()));
    QVERIFY(!list.containsPoint(r.right() + 1, r.y()));
}

/// Over random walks of a frame (moves, resizes, a drag of the table on the
/// way), the anchor keeps its place: a move shifts it by the corner's shift,
/// a resize keeps its share of the frame measured where it was placed (an
/// oracle in exact rationals over integers), and the walk back gives every
/// earlier anchor back exactly.
void TestTableOfValues::anAnchorFollowsItsFrame()
{
    // The fixed seed makes each run walk the same frames, so a failure can be repeated. The upper
    // bound of bounded() is excluded, and sizes start at 1, so the oracle never divides by zero.
    QRandomGenerator random(29);
    for (int trial = 0; trial < 400; ++trial) {
        ZrTableOfValues table;
        QRect frame(random.bounded(-500, 500), random.bounded(-500, 500), random.bounded(1, 900),
            random.bounded(1, 700));
        // The anchor may lie up to 50 pixels outside the frame, which brings negative distances
        // into the rounding.
        table.position = QPoint(frame.left() + random.bounded(-50, frame.width() + 50),
            frame.top() + random.bounded(-50, frame.height() + 50));
        // The place the anchor was last put, and the frame it was put in.
        QPoint placed = table.position;
        QRect placedIn = frame;
        QVector<QRect> frames {frame};
        QVector<QPoint> anchors {table.position};
        const int steps = random.bounded(1, 8);
        for (int step = 0; step < steps; ++step) {
            // Not on the first step, so each trial starts by following the frame from the first
            // placement. A drag also drops the history, since earlier anchors belong to a place
            // that no longer counts.
            if (step > 0 && random.bounded(5) == 0) {
                // The user drags the table: its place is measured again.
                table.position += QPoint(random.bounded(-40, 41), random.bounded(-40, 41));
                placed = table.position;
                placedIn = frame;
                frames.clear();
                anchors.clear();
                frames << frame;
                anchors << table.position;
            }
            // About half of the steps are pure moves, where the size stays and the anchor must
            // shift by exactly the corner's shift.
            QRect next = frame.translated(random.bounded(-300, 301), random.bounded(-300, 301));
            if (random.bounded(2) == 0)
                next.setSize(QSize(random.bounded(1, 900), random.bounded(1, 700)));
            table.followFrame(frame, next);
            frame = next;
            // Exact oracle: x = left + (placed - placedLeft) * width / placedWidth,
            // rounded half up, in 64-bit integers.
            const auto expected
                = [](qint64 at, qint64 from, qint64 fromSize, qint64 to, qint64 toSize) {
                      // Adding fromSize before dividing by twice that size gives the rounding by
                      // half. From width 10 to 5, a distance of 3 gives (30 + 10) / 20 = 2, that
                      // is 1.5 rounded up. Integer division cuts towards zero, so negative values
                      // are floored by hand: -4 gives num = -30 and -((30 + 19) / 20) = -2, where
                      // plain division gives -1.
                      const qint64 num = 2 * (at - from) * toSize + fromSize;
                      const qint64 den = 2 * fromSize;
                      const qint64 q = num >= 0 ? num / den : -((-num + den - 1) / den);
                      return to + q;
                  };
            // Measured from the last placement and not from the previous frame, so rounding errors
            // may not pile up over the walk.
            QCOMPARE(qint64(table.position.x()),
                expected(
                    placed.x(), placedIn.left(), placedIn.width(), frame.left(), frame.width()));
            QCOMPARE(qint64(table.position.y()),
                expected(
                    placed.y(), placedIn.top(), placedIn.height(), frame.top(), frame.height()));
            frames << frame;
            anchors << table.position;
        }
        // Back through every frame: each anchor as it was there.
        for (qsizetype i = frames.size() - 2; i >= 0; --i) {
            table.followFrame(frames[i + 1], frames[i]);
            QCOMPARE(table.position, anchors[i]);
        }
    }
}

void TestTableOfValues::reserveMargins_data()
{
    QTest::addColumn<QVector<int>>("styles");
    QTest::addColumn<QVector<QRect>>("rects");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("expected");
    const QRect area(0, 0, 1000, 800);
    // The room taken is the table's size across the edge divided by the scale, plus 10; its
    // distance from the edge does not enter. Here that is 90 + 10 = 100, and in the next row 90 /
    // 2 + 10 = 55.
    QTest::newRow("vertical at the right")
        << QVector<int> {0} << QVector<QRect> {QRect(900, 300, 90, 50)} << 1.0
        << QRect(0, 0, 1000 - 100, 800);
    QTest::newRow("vertical at the left, scaled")
        << QVector<int> {3} << QVector<QRect> {QRect(5, 300, 90, 50)} << 2.0
        << QRect(55, 0, 1000 - 55, 800);
    QTest::newRow("horizontal at the bottom")
        << QVector<int> {4} << QVector<QRect> {QRect(300, 760, 100, 30)} << 1.0
        << QRect(0, 0, 1000, 800 - 40);
    QTest::newRow("horizontal at the top, scale 0 counts as 1") << QVector<int> {
        7} << QVector<QRect> {QRect(300, 10, 100, 30)} << 0.0 << QRect(0, 40, 1000, 760);
    // The two ask for 40 + 10 = 50 and 60 + 10 = 70 at the same side. The larger one is taken, not
    // their sum.
    QTest::newRow("largest candidate of a side")
        << QVector<int> {1, 2} << QVector<QRect> {QRect(950, 0, 40, 10), QRect(930, 500, 60, 10)}
        << 1.0 << QRect(0, 0, 1000 - 70, 800);
    // A horizontal table makes room at the top or bottom alone, and a vertical one at the left or
    // right, so this one changes nothing although it lies near an edge.
    QTest::newRow("horizontal at the right makes no room")
        << QVector<int> {5} << QVector<QRect> {QRect(950, 300, 40, 30)} << 1.0 << area;
    QTest::newRow("inside") << QVector<int> {0, 6}
                            << QVector<QRect> {QRect(300, 300, 40, 30), QRect(300, 300, 40, 30)}
                            << 1.0 << area;
    QTest::newRow("no style") << QVector<int> {9} << QVector<QRect> {QRect(0, 0, 40, 30)} << 1.0
                              << area;
}

void TestTableOfValues::reserveMargins()
{
    QFETCH(QVector<int>, styles);
    QFETCH(QVector<QRect>, rects);
    QFETCH(double, scale);
    QFETCH(QRect, expected);
    ZrTableOfValuesList list;
    for (int i = 0; i < styles.size(); ++i) {
        auto *table = new ZrTableOfValues;
        table->options.style = styles[i];
        // The rect and scale that a paint would have left are set by hand, as reserveMargins works
        // from them and no drawing is needed.
        table->rect = rects[i];
        table->scale = scale;
        list.append(table);
    }
    QRect area(0, 0, 1000, 800);
    // The return value must say whether the area was changed, which also covers the rows that
    // expect it untouched.
    QCOMPARE(list.reserveMargins(area), expected != QRect(0, 0, 1000, 800));
    QCOMPARE(area, expected);

    ZrTableOfValuesList empty;
    QRect untouched(0, 0, 10, 10);
    QVERIFY(!empty.reserveMargins(untouched));
}

void TestTableOfValues::tablesJoinTheGraph()
{
    ZrGraphFixture scene({"y=x^2"});
    scene.draw();
    // Taken before the table is added, as the reference for both the narrowed plane and the
    // restored one.
    const QRect before = scene.graph->plane.bounds;
    auto *table = new ZrTableOfValues;
    table->functionIndex = 0;
    table->automatic = false;
    table->options.style = 1;
    // Close to the right edge of a page 1000 wide, so the table qualifies for room at that side.
    table->position = QPoint(960, 200);
    QCOMPARE(scene.graph->addTableOfValues(table), 0);
    QVERIFY(scene.graph->overlaysChanged);
    scene.draw();
    // Recalculated and painted with the graph.
    QCOMPARE(table->entries1.size(), 11);
    QCOMPARE(table->entries2.first(), QStringLiteral("25"));
    QVERIFY(!table->rect.isEmpty());
    // Painted over the plane in its light green.
    const QColor fill = scene.image.pixelColor(table->rect.topLeft() + QPoint(1, 1));
    QVERIFY2(fill.green() > 250 && fill.red() < 245 && fill.blue() < 245, qPrintable(fill.name()));
    // The next layout leaves room at the right edge for the table.
    scene.draw();
    const QRect after = scene.graph->plane.bounds;
    // The same rule as in reserveMargins: the table's width plus 10.
    QCOMPARE(after.right(), before.right() - table->rect.width() - 10);
    QCOMPARE(scene.graph->pageRect(), QRect(0, 0, 1000, 1000));
    scene.graph->layoutTables = false;
    // Switching the option off has to be followed by SetAllChange, so that the next draw lays the
    // plane out again.
    scene.graph->SetAllChange();
    scene.draw();
    QCOMPARE(scene.graph->plane.bounds, before);

    // A hit returns the table's index and records it in selectedTable; a miss returns -1.
    QCOMPARE(scene.graph->hitTestTables(table->rect.center()), 0);
    QCOMPARE(scene.graph->selectedTable, 0);
    QCOMPARE(scene.graph->hitTestTables(QPoint(1, 1)), -1);

    // Deleted with the other selected overlays, and back by undo.
    table->selected = true;
    // The deletion is recorded inside a group, so a single undo brings it back. The same pointer
    // is expected afterwards: the undo record keeps the object itself and not a copy.
    scene.graph->undoList()->beginGroup();
    QVERIFY(scene.graph->deleteSelectedOverlays());
    scene.graph->undoList()->endGroup();
    QCOMPARE(scene.graph->tables.count(), 0);
    scene.graph->undo();
    QCOMPARE(scene.graph->tables.count(), 1);
    QCOMPARE(scene.graph->tables.item(0), table);
}

void TestTableOfValues::undoEditAndAssign()
{
    ZrGraphFixture scene({"y=x"});
    auto *table = new ZrTableOfValues;
    table->functionIndex = 0;
    table->startText = "1";
    scene.graph->addTableOfValues(table);
    scene.draw();
    {
        // Built before the changes, so that it holds the old state, and pushed once they are made.
        // Undo then gives back style 7 and the automatic flag, and redo returns to the edited
        // values.
        auto *edit = new ZrUndoEdit<ZrTableOfValues>(table);
        table->options.style = 2;
        table->automatic = false;
        table->startText = "3";
        scene.graph->undoList()->beginGroup();
        scene.graph->undoList()->push(edit);
        scene.graph->undoList()->endGroup();
    }
    scene.graph->undo();
    QCOMPARE(scene.graph->tables.item(0), table);
    QCOMPARE(table->options.style, 7);
    QVERIFY(table->automatic);
    scene.graph->redo();
    QCOMPARE(table->options.style, 2);
    QCOMPARE(table->startText, QStringLiteral("3"));

    // A whole-graph copy keeps the table objects at the places both hold,
    // so undo records naming them stay good.
    ZrGraphFixture other({"y=2x"});
    for (const char *start : {"5", "6"}) {
        auto *t = new ZrTableOfValues;
        t->functionIndex = 0;
        t->startText = QString::fromLatin1(start);
        other.graph->addTableOfValues(t);
    }
    // The place held by both graphs keeps its object, which takes over the other's values. The
    // second place is new here and gets an object of its own, so the graphs share no table.
    scene.graph->copyFrom(*other.graph);
    QCOMPARE(scene.graph->tables.count(), 2);
    QCOMPARE(scene.graph->tables.item(0), table);
    QCOMPARE(table->startText, QStringLiteral("5"));
    QVERIFY(scene.graph->tables.item(1) != other.graph->tables.item(1));
    // Copying an empty graph takes the table out of the list, but the undo record from above still
    // names it, so reading it through the old pointer stays valid while the scene lives.
    ZrGraphFixture empty;
    scene.graph->copyFrom(*empty.graph);
    QCOMPARE(scene.graph->tables.count(), 0);
    // The displaced table lives on for the record (freed with the list).
    QCOMPARE(table->startText, QStringLiteral("5"));
}

// The Q_OBJECT class is defined in this source file and not in a header, so its moc output is
// included after it, where the class is complete.
ZR_TEST_MAIN(TestTableOfValues)
#include "tst_zrtableofvalues.moc"
