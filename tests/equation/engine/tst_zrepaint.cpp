/*
 * Paints equations on a recording paint device and compares what reaches it (texts, lines,
 * polygons and rectangles) with positions worked out from the laid-out token boxes. Most tests
 * build a small token tree by hand, set the fixture's options or the engine's fields, and then
 * call the fixture's paint, so whatever a case changes must be set before that call. The remaining
 * tests take other routes: whole texts drawn into images and compared pixel by pixel, fences drawn
 * directly through a context, a rotated equation, and header sections drawn on a device of their
 * own.
 */
#include "ZrEBrackets.h"
#include "ZrEFixture.h"
#include "ZrEPaint.h"
#include "ZrEquationHeaderView.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QStandardItemModel>

#include <cmath>

namespace {

/// A hand-built tree painted on the recording device.
struct PaintFixture : ZrETreeFixture
{
    PaintFixture()
    {
        // The inherited painter may already be active on another device, and a QPainter serves one
        // device at a time: begin on an active painter fails and leaves it where it was. It is
        // therefore ended before it is moved to the recording device.
        painter.end();
        painter.begin(&device);
    }
    // The device is a member of this struct and the painter belongs to the base, so the device is
    // destroyed first. Ending the painter here keeps it from staying active on a device that no
    // longer exists.
    ~PaintFixture() { painter.end(); }
    // Lays the tokens out first, because painting needs their sizes. The default origin (100, 200)
    // is the base of the coordinates that most tests expect: 100 is the left edge and 200 the
    // baseline under the default anchors.
    void paint(const QList<ZrEToken *> &tokens, int x = 100, int y = 200)
    {
        layout(tokens);
        // Drops what an earlier paint in the same test recorded, so that index 0 is again the
        // first item of this call.
        device.clear();
        engine.paint(&painter, x, y, options);
    }
    // The tests index this list by drawing order, so a change in the order of painting shows up as
    // a wrong text or position.
    QList<ZrPaintRecord> texts() const { return device.recordsOf(ZrPaintRecord::Text); }
    // Measures a font for the recording device, the one the painter draws on, so that expected
    // widths and heights rest on the same resolution as the painted ones.
    ZrETestMetrics metrics(const QFont &font) const { return ZrETestMetrics(font, &device); }

    ZrRecordingPaintDevice device;
};

/// The text laid out and painted in the function profile on a white image,
/// in the grapher's reading or as an equation draws it.
QImage drawnText(const QString &text, bool graphed)
{
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    // A QImage built from a size has uninitialised pixels. Without the fill two equal drawings
    // could differ in their background.
    image.fill(Qt::white);
    QPainter painter(&image);
    const ZrEOptions options(ProfileFunction);
    ZrEquationEngine engine;
    // Must be set before setText, which parses the text; the tree is then already built in the
    // wanted reading when it is painted.
    engine.readsForEvaluation = graphed;
    engine.setText(text, options);
    engine.paint(&painter, 10, 80, options);
    return image;
}

} // namespace

/// Painting per token kind, checked by what reaches the paint device.
class TestZrEPaint : public QObject
{
    Q_OBJECT

private slots:
    /// A function text drawn in the grapher's reading looks as an equation
    /// draws the text with its exponent bracketed, so a preview laid out
    /// from it shows what is graphed: x^-1 the power. An equation keeps its
    /// own syntax (x^-1 an empty exponent), which the last column shows; a
    /// lower-case e is the constant in both.
    void graphedReadingDrawsTheBracketedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("drawnAs");
        QTest::addColumn<bool>("equationDiffers");
        // The typed text doubles as the row name, so a failure shows the formula concerned.
        const auto add = [](const char *typed, const char *drawnAs, bool differs) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(drawnAs)
                                 << differs;
        };
        add("y=x^-1", "y=x^(-1)", true);
        add("y=x^-2", "y=x^(-2)", true);
        add("y=e^-x^2", "y=e^(-x^2)", true);
        add("y=2(x+1)^-2", "y=2(x+1)^(-2)", true);
        // The run of signs after the caret becomes one sign: minus followed by plus gives -2. In
        // the next row a plus after the slash is dropped altogether.
        add("y=x^-+2", "y=x^(-2)", true);
        add("y=x/+2", "y=x/2", true);
        // The digits after e are its power, after a number as well.
        add("y=2e3", "y=2e^3", false);
        add("y=1e308", "y=1e^308", false);
        // A minus after e starts no power here. The text is expected to look as typed, whereas the
        // 3 in 2e3 becomes an exponent.
        add("y=2.5e-3x", "y=2.5e-3x", false);
        add("y=x^2/9e1", "y=x^2/9e^1", false);
        add("y=e3", "y=e^3", false);
        add("y=2 e3", "y=2 e^3", false);
        // The brackets round an exponent are not drawn, so e^3 and e^(3) must give the same
        // picture.
        add("y=2e^3", "y=2e^(3)", false);
        add("y=2e-x", "y=2e-x", false);
    }
    void graphedReadingDrawsTheBracketedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, drawnAs);
        QFETCH(bool, equationDiffers);
        // The first comparison ties the grapher's reading of the typed text to the equation
        // reading of the bracketed one. The second draws the typed text in both readings and
        // compares the outcome with the flag, so a row marked false also proves that the two
        // readings agree.
        const QImage graphed = drawnText(typed, true);
        QCOMPARE(graphed, drawnText(drawnAs, false));
        QCOMPARE(drawnText(typed, false) != graphed, equationDiffers);
    }

    void negativeNumberStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << 0;
        QTest::newRow("en dash") << 1;
        QTest::newRow("raised minus") << 2;
    }

    // Style 0 keeps the hyphen, style 1 puts an en dash in its place within the same text, and
    // style 2 splits the number into two drawn texts, which textDrawn joins with a bar.
    void negativeNumberStyles()
    {
        QFETCH(int, style);
        PaintFixture f;
        f.options.NegativeNumberStyle = style;
        f.paint({f.make(TK_NUMBER, "-12")});
        const QList<ZrPaintRecord> t = f.texts();
        const ZrETestMetrics p = f.metrics(f.base());
        if (style == 0) {
            QCOMPARE(f.device.textDrawn(), QString("-12"));
        } else if (style == 1) {
            QCOMPARE(f.device.textDrawn(), QString(QChar(0x2013)) + "12");
        } else {
            QCOMPARE(f.device.textDrawn(), QString("-|12"));
            // The raised minus has its own baseline. With an ascent of 12 and a height of 16, say,
            // it lies at 200 + 12 - 16 = 196, while the digits stay on 200 and begin where the
            // minus ends.
            QCOMPARE(t.at(0).position, QPointF(100, 200 + p.ascent() - p.height()));
            QCOMPARE(t.at(1).position, QPointF(100 + p.width("-"), 200));
        }
    }

    void raisedDecimalIsDrawnNotStored()
    {
        PaintFixture f;
        f.options.RaiseDecimal = true;
        ZrEToken *number = f.make(TK_NUMBER, "1.25");
        f.paint({number});
        QCOMPARE(f.device.textDrawn(), QString("1") + QChar(0x00B7) + "25");
        QCOMPARE(number->text, QString("1.25"));
        // The same token is laid out and painted once more: a dot that had been written into the
        // token would change what this second pass starts from.
        f.paint({number});
        QCOMPARE(f.device.textDrawn(), QString("1") + QChar(0x00B7) + "25");
    }

    void spacedPlusIsDrawnAQuarterIn()
    {
        PaintFixture f;
        f.options.SpacedOperators = true;
        ZrEToken *a = f.make(TK_LETTER, "a");
        ZrEToken *plus = f.make(TK_PLUS, "+");
        f.paint({a, plus, f.make(TK_LETTER, "b")});
        // The spacing is part of the operator's width, and the sign starts a quarter of that width
        // in. If a is 10 wide and the plus 20, the plus is drawn at 100 + 10 + 5 = 115.
        QCOMPARE(f.texts().at(1).position.x(), double(100 + a->width + plus->width / 4));
        // A plus with nothing before it gets no such shift and starts right at the origin.
        ZrEToken *first = f.make(TK_PLUS, "+");
        f.paint({first, f.make(TK_LETTER, "b")});
        QCOMPARE(f.texts().at(0).position.x(), 100.0);
    }

    void squareRootDrawsTickStrokeAndBar()
    {
        PaintFixture f;
        ZrEToken *root = f.make(TK_SQRT, "sqrt");
        root->children[0].tokens = {f.make(TK_LETTER, "x")};
        f.paint({root});
        const QList<ZrPaintRecord> polygons = f.device.recordsOf(ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), 1);
        // The five-point polygon is one part of the sign; the two lines are the others, and the
        // bar over the radicand is the second of them.
        QCOMPARE(polygons.at(0).points.size(), 5);
        const QList<ZrPaintRecord> lines = f.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 2);
        const ZrEBox x = root->children[0].tokens.at(0)->box();
        // Integer division, so an odd descent loses its half: a descent of 5 gives 2. The bar lies
        // this far above the top of the radicand's box.
        const int d = f.metrics(f.base()).descent() / 2;
        const double top = 200 + root->descent - d - x.height;
        // The bar spans the radicand, which starts where the sign ends.
        QCOMPARE(lines.at(1).points.at(0), QPointF(100 + zrRadicalSlope * x.height, top));
        QCOMPARE(lines.at(1).points.at(1).x() - lines.at(1).points.at(0).x(), double(x.width));
        // The bar starts at the exact product and the letter at the truncated one. If slope times
        // height were 7.6, the bar would begin at 107.6 and the letter at 107.
        QCOMPARE(f.texts().at(0).position.x(), double(100 + int(zrRadicalSlope * x.height)));

        // An empty radicand still gets its sign.
        ZrEToken *empty = f.make(TK_SQRT, "sqrt");
        f.paint({empty});
        QCOMPARE(f.device.recordsOf(ZrPaintRecord::Polygon).size(), 1);
    }

    void boxFramesItsContentThroughBothCorners()
    {
        PaintFixture f;
        ZrEToken *box = f.make(TK_BIGOP, "box");
        box->children[0].tokens = {f.make(TK_LETTER, "x")};
        f.paint({box});
        const ZrEBox a = box->children[0].extent;
        const ZrETestMetrics p = f.metrics(f.base());
        const int gap = f.options.BoxGap;
        // The frame has a minimum size, the width of a "2" and the height of a text line, so that
        // narrow or low content does not shrink it further.
        const int w = std::max(p.width("2"), a.width);
        const int h = std::max(p.height(), a.height);
        const QList<ZrPaintRecord> rects = f.device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 1);
        // The frame reaches half a gap below the content and one and a half gaps above it, two
        // gaps in all. With gap 4, descent 5 and height 20 the bottom is 207 and the top 179,
        // which makes 28 = 20 + 2 * 4.
        const int bottom = int(200 + a.descent + gap / 2.0);
        const int top = int(200 + a.descent - h - 1.5 * gap);
        QCOMPARE(rects.at(0).rect, QRectF(100, top, w + 2 * gap, bottom - top));
        QCOMPARE(f.texts().at(0).position, QPointF(100 + gap, 200));
    }

    void permCombLetterKeepsItsOwnStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("lower row first") << 1;
        QTest::newRow("upper row first") << 2;
    }

    void permCombLetterKeepsItsOwnStyle()
    {
        // The letter is drawn after a row in another colour and font.
        QFETCH(int, style);
        PaintFixture f;
        f.options.PermCombStyle = style;
        f.options.UseOneFont = false;
        f.options.VariableColor = Qt::red;
        ZrEToken *comb = f.make(TK_COMB, "C");
        // Child 0 is the row drawn after the letter and child 1 the row drawn before it, so the n
        // of nCr goes into child 1.
        comb->children[0].tokens = {f.make(TK_LETTER, "r")};
        comb->children[1].tokens = {f.make(TK_LETTER, "n")};
        f.paint({comb});
        const QList<ZrPaintRecord> t = f.texts();
        // Both styles are expected to draw in the same order: n, C, r. The letter thus follows a
        // red row and has to set its own pen and font again instead of inheriting them.
        QCOMPARE(f.device.textDrawn(), QString("n|C|r"));
        QCOMPARE(t.at(0).pen.color(), QColor(Qt::red));
        QCOMPARE(t.at(1).pen.color(), f.options.FontColor);
        QVERIFY(t.at(1).font.bold());
        QVERIFY(!t.at(1).font.italic());
        QCOMPARE(t.at(1).position.x(), 100.0 + comb->children[1].extent.width);
    }

    void fractionPlacesRowsAndBar()
    {
        PaintFixture f;
        f.options.FractionGap = 3;
        // Taken before painting, to be compared with the caller's record afterwards.
        const ZrEOptions before = f.options;
        ZrEToken *frac = f.make(TK_FRACTION, "/");
        frac->children[0].tokens = {f.make(TK_NUMBER, "1")};
        frac->children[1].tokens = {f.make(TK_NUMBER, "234")};
        f.paint({frac});
        const ZrEBox n = frac->children[0].extent;
        const ZrEBox d = frac->children[1].extent;
        const int bottom = 200 + frac->descent;
        const QList<ZrPaintRecord> t = f.texts();
        // Heights are stacked upwards from the bottom of the box: the denominator, a gap, the bar,
        // another gap, then the numerator, hence 6 for two gaps of 3. With bottom 212 and a
        // denominator 20 high the bar is at 189 and the numerator's box ends at 186. The narrower
        // numerator is centred; the denominator fills the width and starts at 100.
        QCOMPARE(t.at(0).position,
            QPointF(100 + (frac->width - n.width) / 2, bottom - d.height - n.descent - 6));
        QCOMPARE(t.at(1).position, QPointF(100, bottom - d.descent));
        const QList<ZrPaintRecord> lines = f.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).points.at(0), QPointF(100, bottom - 3 - d.height));
        QCOMPARE(lines.at(0).points.at(1), QPointF(100 + frac->width, bottom - 3 - d.height));
        // Painting reads the options and never writes them.
        QCOMPARE(f.options.FractionGap, before.FractionGap);
        // The engine's own record still has the standard gap, so the caller's options were not
        // copied into it either.
        QCOMPARE(f.engine.options.FractionGap, ZrEOptions(ProfileStandard).FractionGap);
    }

    void anchorsPlaceTheBox_data()
    {
        QTest::addColumn<int>("hAnchor");
        QTest::addColumn<int>("vAnchor");
        // The positive values equal Qt's alignment flags for left, right, centre, top, bottom and
        // middle. The vertical -1 is none of them and leaves the given y as the baseline.
        QTest::newRow("baseline left") << 1 << -1;
        QTest::newRow("top right") << 2 << 32;
        QTest::newRow("bottom centre") << 4 << 64;
        QTest::newRow("middle") << 1 << 128;
    }

    void anchorsPlaceTheBox()
    {
        QFETCH(int, hAnchor);
        QFETCH(int, vAnchor);
        PaintFixture f;
        f.engine.hAnchor = hAnchor;
        f.engine.vAnchor = vAnchor;
        ZrEToken *x = f.make(TK_LETTER, "x");
        f.paint({x, f.make(TK_NUMBER, "2")});
        // Read after painting, since the layout done there determines the size.
        const ZrEBox box = f.engine.cachedSize;
        const QPointF at = f.texts().at(0).position;
        const int left = hAnchor == 2 ? 100 - box.width : hAnchor == 4 ? 100 - box.width / 2 : 100;
        QCOMPARE(int(at.x()), left);
        // The drawn y is the baseline, so the top of the box is y + descent - height. For the
        // middle anchor, a height of 20 and a descent of 5 put the baseline at 200 + int(10 - 5) =
        // 205, and the box then runs from 190 to 210, centred on 200.
        const int top = int(at.y()) + box.descent - box.height;
        if (vAnchor == 32)
            QCOMPARE(top, 200);
        else if (vAnchor == 64)
            QCOMPARE(int(at.y()) + box.descent, 200);
        else if (vAnchor == 128)
            QCOMPARE(int(at.y()), 200 + int(box.height * 0.5 - box.descent));
        else
            QCOMPARE(int(at.y()), 200);
    }

    void wipeFillsBoxAndLeavesTransparentMode()
    {
        PaintFixture f;
        f.options.WipeBackground = true;
        f.painter.setBackgroundMode(Qt::OpaqueMode);
        // The fill colour comes from the painter's background and not from the options, so it is
        // set on the painter here.
        f.painter.setBackground(QColor(10, 20, 30));
        f.paint({f.make(TK_LETTER, "x")});
        const QList<ZrPaintRecord> rects = f.device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 1);
        QCOMPARE(rects.at(0).brush.color(), QColor(10, 20, 30));
        const ZrEBox box = f.engine.cachedSize;
        QCOMPARE(
            rects.at(0).rect, QRectF(100, 200 + box.descent - box.height, box.width, box.height));
        // Painting does not restore the opaque mode it was given. Code that draws further on the
        // same painter has to set the mode again if it needs it.
        QCOMPARE(f.painter.backgroundMode(), Qt::TransparentMode);
        QVERIFY(f.engine.wipeRequested);
    }

    void struckRunGetsOneCancelLine()
    {
        PaintFixture f;
        QFont struck = f.options.Font;
        struck.setStrikeOut(true);
        // A token's sourceRun is an index into this list: run 0 is struck out and run 1 is not.
        // The list has to be in place before painting.
        f.engine.runStyles = {{struck, Qt::black}, {f.options.Font, Qt::black}};
        QList<ZrEToken *> tokens;
        for (const char *letter : {"a", "b", "c"}) {
            ZrEToken *t = f.make(TK_LETTER, letter);
            t->sourceRun = 0;
            tokens << t;
        }
        // The plain letter follows directly, so the line must end before it, at the last struck
        // token.
        ZrEToken *plain = f.make(TK_LETTER, "d");
        plain->sourceRun = 1;
        f.paint(tokens + QList<ZrEToken *> {plain});
        const QList<ZrPaintRecord> lines = f.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        const ZrEToken *first = tokens.first();
        const ZrEToken *last = tokens.last();
        // One line crosses the three letters together, from the top left corner of the first to
        // the right edge of the last. The end is the last column inside the token: with x 120 and
        // width 10 it is 129.
        QCOMPARE(lines.at(0).points.at(0), QPointF(100, 200 + first->descent - first->height));
        QCOMPARE(lines.at(0).points.at(1).x(), double(last->rect.x() + last->width - 1));
        // The strike-out is taken off the font for drawing; otherwise the text would be struck by
        // the font as well as by the line.
        for (const ZrPaintRecord &t : f.texts())
            QVERIFY(!t.font.strikeOut());
    }

    void rotatedAboutTheAnchor()
    {
        PaintFixture f;
        f.engine.setText("x+1", f.options);
        ZrEquationEngine::paintRotated(&f.painter, 300, 200, 0, &f.engine, f.options, 90);
        const QList<ZrPaintRecord> t = f.texts();
        QVERIFY(!t.isEmpty());
        const ZrEBox box = f.engine.cachedSize;
        // The order matters: Qt applies the later step within the earlier one, so the origin moves
        // to (300, 200) and the turn happens there. The other way round, the origin would end up
        // at (-200, 300).
        QTransform turned;
        turned.translate(300, 200);
        turned.rotate(90);
        QCOMPARE(t.at(0).transform, turned);
        // In the turned coordinates the box is centred on the origin, with halves cut to integers:
        // a width of 41 gives a left edge of -20.
        QCOMPARE(int(t.at(0).position.x()), -box.width / 2);
        QCOMPARE(int(t.at(0).position.y()) + box.descent - box.height, -box.height / 2);
        QCOMPARE(f.engine.hAnchor, 1);
        QCOMPARE(f.engine.vAnchor, 32);
    }

    void tallBracketPieceCounts_data()
    {
        QTest::addColumn<QString>("bracket");
        // The height asked of the bracket, as a multiple of the symbol font's line height.
        QTest::addColumn<double>("lines");
        QTest::newRow("( just tall") << "(" << 1.3;
        QTest::newRow("( very tall") << "(" << 4.5;
        QTest::newRow("{ just tall") << "{" << 1.3;
        QTest::newRow("{ very tall") << "{" << 4.5;
        QTest::newRow("integral") << integralSymbol() << 2.0;
    }

    void tallBracketPieceCounts()
    {
        QFETCH(QString, bracket);
        QFETCH(double, lines);
        PaintFixture f;
        ZrEContext ctx(&f.painter, f.options, f.engine.factory, f.engine.runStyles);
        const QFont symbol = ZrEFonts::symbolFont(f.base());
        const ZrETestMetrics m = f.metrics(ZrEFonts::deviceFont(symbol));
        const int height = int(lines * m.height());
        // A copy that can be changed, because paintFence takes the text by reference and may
        // rewrite it, as plainFenceTurnsBarBracketIntoBar shows.
        QString text = bracket;
        QVERIFY(paintFence(ctx, 100, 200, text, ZrEBox {20, height, 5, 0, 0}, f.base()));
        const QList<ZrPaintRecord> pieces = f.device.recordsOf(ZrPaintRecord::Text);
        const int least = bracket == "{" ? 3 : 2;
        // There are as many pieces as ascents needed to cover the height, but at least two ends,
        // and for a brace a middle too. With line height 20 and ascent 16, 4.5 lines are 90 high
        // and need ceil(5.625) = 6 pieces; 1.3 lines are 26 high and need 2, or 3 for a brace.
        const int expected = std::max(int(std::ceil(double(height) / m.ascent())), least);
        QCOMPARE(pieces.size(), expected);
        const ZrEFencePieces table = fencePieces(bracket);
        // Pieces are drawn from the bottom upwards, so the first record is the lower end and y
        // falls from one piece to the next. In a brace of 6 pieces the middle one has index (6 +
        // 1) / 2 - 1 = 2.
        QCOMPARE(pieces.first().text, QString(table.bottom));
        QCOMPARE(pieces.last().text, QString(table.top));
        if (bracket == "{")
            QCOMPARE(pieces.at((expected + 1) / 2 - 1).text, QString(table.middle));
        for (int i = 1; i < pieces.size(); ++i)
            QVERIFY(pieces.at(i).position.y() < pieces.at(i - 1).position.y());
    }

    void plainFenceTurnsBarBracketIntoBar()
    {
        PaintFixture f;
        ZrEContext ctx(&f.painter, f.options, f.engine.factory, f.engine.runStyles);
        QString text = "]|";
        // False means that the fence was not drawn here and the text is left to be drawn as
        // ordinary characters; by then it has been reduced to the bar.
        QVERIFY(!paintFence(ctx, 0, 100, text, ZrEBox {10, 5, 0, 0, 0}, f.base()));
        QCOMPARE(text, QString("|"));
        QVERIFY(f.device.records().isEmpty() || f.texts().isEmpty());
        // A double bracket is drawn with lines even around a single letter.
        QString doubled = "[|";
        QVERIFY(paintFence(ctx, 0, 100, doubled, ZrEBox {10, 5, 0, 0, 0}, f.base()));
        // The recording is not cleared between the two calls, so this count covers both.
        QCOMPARE(f.device.recordsOf(ZrPaintRecord::Line).size(), 4);
    }

    void segmentHeadsFollowTheOptions_data()
    {
        QTest::addColumn<int>("doubleCaps");
        QTest::addColumn<int>("headStyle");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("polygons");
        QTest::newRow("plain") << 0 << 0 << 0 << 0;
        QTest::newRow("ray") << 1 << 0 << 1 << 1;
        QTest::newRow("segment") << 2 << 0 << 1 << 0;
        QTest::newRow("line, filled heads") << 3 << 0 << 1 << 2;
        // An open head consists of two lines instead of one polygon: the shaft and two heads make
        // 1 + 2 * 2 = 5 lines.
        QTest::newRow("line, open heads") << 3 << 1 << 5 << 0;
    }

    void segmentHeadsFollowTheOptions()
    {
        QFETCH(int, doubleCaps);
        QFETCH(int, headStyle);
        QFETCH(int, lines);
        QFETCH(int, polygons);
        PaintFixture f;
        f.options.DoubleCaps = doubleCaps;
        f.options.ArrowHeadStyle = headStyle;
        ZrEToken *ab = f.make(TK_SEGMENT, "AB");
        f.paint({ab});
        QCOMPARE(f.device.recordsOf(ZrPaintRecord::Line).size(), lines);
        QCOMPARE(f.device.recordsOf(ZrPaintRecord::Polygon).size(), polygons);
        QCOMPARE(f.device.textDrawn(), QString("AB"));
    }

    void vectorLetterArrowSpansTheLetter()
    {
        PaintFixture f;
        f.options.DisplayVect = 3;
        ZrEToken *w = f.make(TK_VECTOR, "W");
        f.paint({w});
        // The expected width is that of the bold letter, since a vector is drawn bold.
        QFont bold = f.base();
        bold.setBold(true);
        const ZrETestMetrics p = f.metrics(bold);
        // Makes sure that the test can tell the letter's own width from the average character
        // width; with equal widths an arrow of the wrong length would pass.
        QVERIFY(p.width("W") > p.average());
        QCOMPARE(f.texts().at(0).position.x(), 100.0);
        const QList<ZrPaintRecord> lines = f.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).points.at(1).x() - lines.at(0).points.at(0).x(), double(p.width("W")));
    }

    void headerPaintsQuotedTextBold()
    {
        // Makes paintSection callable from the test, so that a section can be painted straight
        // onto the recording device without showing the view.
        struct Header : ZrEquationHeaderView
        {
            using ZrEquationHeaderView::paintSection;
            using ZrEquationHeaderView::ZrEquationHeaderView;
        };
        QStandardItemModel model(2, 1);
        // The model takes ownership of the item. The quotes belong to the header text and mark it
        // as literal: it must arrive as the single text +ab, without quotes, bold and upright.
        model.setVerticalHeaderItem(0, new QStandardItem("\"+ab\""));
        model.setVerticalHeaderItem(1, new QStandardItem("x^2"));
        Header header(Qt::Vertical);
        header.setModel(&model);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        header.paintSection(&painter, QRect(0, 0, 80, 30), 0);
        bool boldQuote = false;
        for (const ZrPaintRecord &t : device.recordsOf(ZrPaintRecord::Text))
            boldQuote = boldQuote || (t.text == "+ab" && t.font.bold() && !t.font.italic());
        QVERIFY(boldQuote);
        device.clear();
        header.paintSection(&painter, QRect(0, 30, 80, 30), 1);
        QVERIFY(device.textDrawn().contains("x"));
        device.clear();
        // An empty rectangle must leave the device untouched, even for a section that has a text.
        header.paintSection(&painter, QRect(), 1);
        QVERIFY(device.records().isEmpty());
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its generated moc code included after
// the class, in the same file.
ZR_TEST_MAIN(TestZrEPaint)
#include "tst_zrepaint.moc"
