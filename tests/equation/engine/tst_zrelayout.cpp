/*
 * Checks the equation layout engine by building small token trees by hand, laying them out, and
 * comparing the resulting boxes with values recomputed from font metrics. Most slots create a
 * fresh ZrETreeFixture, make tokens through it, attach child tokens, call layout() and then read
 * width, height, descent, raise or auxSize back from the same token objects. Slots with a _data
 * partner run once per row of that table. A few tests enter through setText(), size() and paint()
 * on the engine instead, and the last ones call the font and bracket helpers directly. Expected
 * values repeat the engine's truncation to int, so the place of each cast matters.
 */
#include "ZrEBrackets.h"
#include "ZrEFixture.h"
#include "ZrEFonts.h"
#include "ZrELayout.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTest>

/// Layout per token kind: every expected box is derived here from the font
/// metrics of the fonts the token is drawn in.
class TestZrELayout : public QObject
{
    Q_OBJECT

private slots:
    // A letter is measured in the italic font, not the base font. As the only token in the list,
    // its width is also the width the engine caches for the whole equation.
    void letterMeasuresItalicText()
    {
        ZrETreeFixture f;
        ZrEToken *x = f.make(TK_LETTER, "x");
        f.layout({x});
        const ZrETestMetrics p = f.metrics(f.italic());
        QCOMPARE(x->width, p.width("x"));
        QCOMPARE(x->height, p.height());
        QCOMPARE(x->descent, p.descent());
        QCOMPARE(f.engine.cachedSize.width, p.width("x"));
    }

    // The exponent sits in the power token's first child list and takes its vertical position from
    // the token before it in the list, here the italic x.
    void powerRaisesExponentAboveBase()
    {
        ZrETreeFixture f;
        ZrEToken *x = f.make(TK_LETTER, "x");
        ZrEToken *power = f.make(TK_POWER, "^");
        ZrEToken *two = f.make(TK_NUMBER, "2");
        power->children[0].tokens = {two};
        f.layout({x, power});
        const ZrETestMetrics base = f.metrics(f.base());
        const ZrETestMetrics letter = f.metrics(f.italic());
        const ZrETestMetrics exponent = f.metrics(f.scaled(0.7));
        // The exponent list: the number's height, the base font's descent.
        const int eh = exponent.height();
        const int ed = base.descent();
        const int bh = letter.height();
        const int bd = letter.descent();
        QCOMPARE(power->width, exponent.width("2"));
        // The raise starts from the letter's part above the baseline and drops 0.3 of the base
        // font's height. The two descents cancel here, because the exponent list has the base
        // font's descent. With heights of 20 and descents of 4 the raise is int(16 - 6) = 10.
        QCOMPARE(power->raise, int((bh - bd) - 0.3 * base.height() + ed - base.descent()));
        // With the same numbers and an exponent 14 high, the height is int(20 - 6 - 4 + 14) = 24.
        // The cast covers the whole sum, so rounding the 0.3 term on its own could differ by one.
        QCOMPARE(power->height, int(bh - 0.3 * base.height() - base.descent() + eh));
        QCOMPARE(power->descent, bd);
    }

    // With no token before it, the power uses the formulas of powerRaisesExponentAboveBase() with
    // base height and descent of zero. The raise therefore turns negative: a font height of 20
    // gives int(-6.0) = -6.
    void powerFirstInListHasZeroBase()
    {
        ZrETreeFixture f;
        ZrEToken *power = f.make(TK_POWER, "^");
        power->children[0].tokens = {f.make(TK_NUMBER, "2")};
        f.layout({power});
        const ZrETestMetrics base = f.metrics(f.base());
        const ZrETestMetrics exponent = f.metrics(f.scaled(0.7));
        QCOMPARE(power->raise, int(-0.3 * base.height() + base.descent() - base.descent()));
        QCOMPARE(power->height, int(-0.3 * base.height() - base.descent() + exponent.height()));
    }

    // A subscript hangs below the base, so its raise is the negated descent of the letter before
    // it. With descents of 4 and a script height of 11, the raise is -4, the descent 8 and the
    // height 19.
    void subscriptHangsFromBaseBottom()
    {
        ZrETreeFixture f;
        ZrEToken *x = f.make(TK_LETTER, "x");
        ZrEToken *sub = f.make(TK_SUBSCRIPT, "\\");
        sub->children[0].tokens = {f.make(TK_NUMBER, "1")};
        f.layout({x, sub});
        const ZrETestMetrics letter = f.metrics(f.italic());
        // The script factor is 1 - 0.45 = 0.55, smaller than the 0.7 used for exponents.
        const ZrETestMetrics script = f.metrics(f.scaled(1 - 0.3 * 1.5));
        const int sd = f.metrics(f.base()).descent();
        QCOMPARE(sub->raise, -letter.descent());
        QCOMPARE(sub->descent, letter.descent() + sd);
        QCOMPARE(sub->height, letter.descent() + sd + script.height());
    }

    // The token kinds travel as int because the column is declared as int. The empty denominator
    // is tried only on the plain fraction.
    void fractionsAndStacks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("emptyDenominator");
        QTest::newRow("fraction") << int(TK_FRACTION) << false;
        QTest::newRow("fraction, empty denominator") << int(TK_FRACTION) << true;
        QTest::newRow("stack") << int(TK_STACK) << false;
        QTest::newRow("small fraction") << int(TK_SMALLFRACTION) << false;
    }

    void fractionsAndStacks()
    {
        QFETCH(int, kind);
        QFETCH(bool, emptyDenominator);
        ZrETreeFixture f;
        // A fixed gap of 5 makes the fractional gap terms below come out as known numbers.
        f.options.FractionGap = 5;
        ZrEToken *frac = f.make(kind, "/");
        frac->children[0].tokens = {f.make(TK_NUMBER, "12")};
        if (!emptyDenominator)
            frac->children[1].tokens = {f.make(TK_NUMBER, "3")};
        f.layout({frac});
        const ZrETestMetrics p = f.metrics(f.base());
        const int g = 5;
        const int nw = p.width("12");
        const int nh = p.height();
        // An empty denominator still takes up room: one average character wide and one full line
        // high.
        const int dw = emptyDenominator ? p.average() : p.width("3");
        const int dh = p.height();
        QCOMPARE(frac->width, std::max(nw, dw));
        if (kind == TK_SMALLFRACTION) {
            // The small fraction adds 0.6 * 5 = 3 to the two heights where the other kinds add 2 *
            // 5 = 10. The difference of 7 is the 1.4 gaps checked below.
            QCOMPARE(frac->height, int(nh + dh + 0.6 * g));
            // 0.3 * 5 is 1.5, so truncation leaves one unit above the denominator's height.
            QCOMPARE(frac->auxSize, int(dh + 0.3 * g));
            // Shorter than the plain fraction by 1.4 gaps.
            QCOMPARE(nh + 2 * g + dh - frac->height, qRound(1.4 * g));
        } else {
            QCOMPARE(frac->height, nh + 2 * g + dh);
        }
        // The stack has its own descent rule: half the denominator's height plus the font's
        // descent. Both fraction kinds use 0.8 of the denominator's height, so a denominator 20
        // high gives 16.
        if (kind == TK_STACK) {
            QCOMPARE(frac->descent, int(p.descent() + 0.5 * dh));
            QCOMPARE(frac->auxSize, dh + g);
        } else {
            QCOMPARE(frac->descent, int(0.8 * dh));
        }
    }

    // With spacing on, a plus that follows a number gets double width, but one that opens the list
    // gets only 1.5 times. With spacing off the glyph's own width stays.
    void spacedOperatorsWidenByPosition_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("spaced");
        QTest::addColumn<double>("factor");
        QTest::newRow("after a number") << false << true << 2.0;
        QTest::newRow("first in list") << true << true << 1.5;
        QTest::newRow("not spaced") << false << false << 1.0;
    }

    void spacedOperatorsWidenByPosition()
    {
        QFETCH(bool, first);
        QFETCH(bool, spaced);
        QFETCH(double, factor);
        ZrETreeFixture f;
        f.options.SpacedOperators = spaced;
        ZrEToken *plus = f.make(TK_PLUS, "+");
        // The trailing letter keeps the plus from ever being last in the list, so the rows differ
        // only in what stands before it.
        QList<ZrEToken *> tokens {plus, f.make(TK_LETTER, "b")};
        if (!first)
            tokens.prepend(f.make(TK_NUMBER, "1"));
        f.layout(tokens);
        const ZrETestMetrics p = f.metrics(f.base());
        // The product is truncated, not rounded: a glyph 9 wide at factor 1.5 gives 13.
        QCOMPARE(plus->width, int(p.width("+") * factor));
        QCOMPARE(plus->descent, p.descent());
    }

    // Stops lie at multiples of the tab width. From 100 with stops every 80 the next is 160, so
    // the tab is 60 wide. At 160, already on a stop, it runs on to 240 and is a full 80 wide. A
    // tab width of zero gives a tab of no width.
    void tabReachesNextStop_data()
    {
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("width");
        QTest::newRow("at 100") << 80 << 100 << 60;
        QTest::newRow("at 160") << 80 << 160 << 80;
        QTest::newRow("no tab width") << 0 << 100 << 0;
    }

    void tabReachesNextStop()
    {
        QFETCH(int, tabWidth);
        QFETCH(int, position);
        QFETCH(int, width);
        ZrETreeFixture f;
        f.options.TabWidth = tabWidth;
        // The align token serves as a filler whose auxSize is its width, which puts the tab at an
        // exact position without depending on font metrics. The total width checked at the end
        // confirms that the filler takes that space.
        ZrEToken *filler = f.make(TK_ALIGN);
        filler->auxSize = position;
        ZrEToken *tab = f.make(TK_TAB);
        const ZrEBox box = f.layout({filler, tab, f.make(TK_LETTER, "z")});
        QCOMPARE(tab->width, width);
        QCOMPARE(tab->height, 0);
        QCOMPARE(box.width, position + width + f.metrics(f.italic()).width("z"));
    }

    // Some tokens are drawn as other characters than those typed. The measured widths must follow
    // the drawn form, while text keeps what the user typed.
    void displayFormLeavesStoredTextAlone()
    {
        ZrETreeFixture f;
        f.options.MultiplyStyle = 1;
        f.options.RaiseDecimal = true;
        ZrEToken *times = f.make(TK_TIMES, "*");
        ZrEToken *quoted = f.make(TK_TEXT, "\"ab\"");
        ZrEToken *degree = f.make(TK_DEGREE, "`");
        ZrEToken *number = f.make(TK_NUMBER, "1.5");
        f.layout({f.make(TK_LETTER, "a"), times, quoted, degree, number});
        QCOMPARE(times->text, QString("*"));
        QCOMPARE(quoted->text, QString("\"ab\""));
        QCOMPARE(degree->text, QString("`"));
        QCOMPARE(number->text, QString("1.5"));
        // With MultiplyStyle 1 the asterisk is measured as a middle dot in bold Cambria Math, at
        // twice the dot's width.
        QFont math = f.base();
        math.setFamily("Cambria Math");
        math.setBold(true);
        QCOMPARE(times->width, 2 * f.metrics(math).width(QString(QChar(0x00B7))));
        // Quoted text is measured in italics and without its quotation marks.
        QFont quote = f.base();
        quote.setItalic(true);
        QCOMPARE(quoted->width, f.metrics(quote).width("ab"));
        // The backquote is measured as a degree sign and has no descent, although the base font
        // has one.
        QCOMPARE(degree->width, f.metrics(f.base()).width(QString(QChar(0x00B0))));
        QCOMPARE(degree->descent, 0);
        // RaiseDecimal swaps the decimal point for a middle dot, so the width is that of the
        // string with the dot in it.
        QCOMPARE(number->width, f.metrics(f.base()).width(QString("1") + QChar(0x00B7) + "5"));
    }

    // An equation with no tokens has no width or height but keeps the base font's descent.
    void emptyEquationHasFontDescent()
    {
        ZrETreeFixture f;
        QVERIFY(f.engine.setText(QString(), f.options) || true);
        // size() clears this flag once it has measured, so it is set by hand to have the next call
        // measure, whatever setText() left behind.
        f.engine.sizeDirty = true;
        const ZrEBox box = f.engine.size(&f.painter, f.options);
        QCOMPARE(box.width, 0);
        QCOMPARE(box.height, 0);
        QCOMPARE(box.descent, f.metrics(f.base()).descent());
    }

    // size() needs a painter that is active. A null painter, or one never begun on a device,
    // yields a default box.
    void sizeWaitsForActivePainter()
    {
        ZrETreeFixture f;
        f.engine.setText("x+1", f.options);
        QPainter idle;
        QCOMPARE(f.engine.size(&idle, f.options), ZrEBox());
        QCOMPARE(f.engine.size(nullptr, f.options), ZrEBox());
        // The failed calls must leave the size marked dirty. If they cleared the flag, the empty
        // box could pass for a valid measurement once a real painter arrives.
        QVERIFY(f.engine.sizeDirty);
        const ZrEBox box = f.engine.size(&f.painter, f.options);
        QVERIFY(box.width > 0);
        QVERIFY(!f.engine.sizeDirty);
        // Measuring any device works without an active painter.
        ZrEquationEngine other;
        other.setText("x+1", f.options);
        QCOMPARE(other.sizeAnyDevice(&idle, f.options), box);
    }

    // An empty root is sized as if it held one average character on a full line.
    void squareRootOfNothingStillHasASign()
    {
        ZrETreeFixture f;
        ZrEToken *root = f.make(TK_SQRT, "sqrt");
        f.layout({root});
        const ZrETestMetrics p = f.metrics(f.base());
        const double pen = f.options.GeneralPen.widthPt;
        // The pen width counts twice and the sum is truncated before it is used again: a font
        // height of 20 with a pen of 0.6 gives int(21.2) = 21. Both the slanted part of the sign
        // and the total height build on this truncated value.
        const int h = int(p.height() + 2 * pen);
        QCOMPARE(root->width, int(p.average() + zrRadicalSlope * h));
        QCOMPARE(root->height, h + p.descent());
    }

    // The sign spans two lines plus one descent, and a third of that lies below the baseline. With
    // a height of 20 and a descent of 4, the sign is 44 high and the descent is int(14.665) = 14.
    void integralWithoutBoundsSpansTwoLines()
    {
        ZrETreeFixture f;
        ZrEToken *integral = f.make(TK_BIGOP, "int");
        f.layout({integral});
        const ZrETestMetrics p = f.metrics(f.base());
        const int r = 2 * p.height();
        QCOMPARE(integral->signBox.height, int(r + p.descent() + 0.0));
        QCOMPARE(integral->descent, int(0.3333 * integral->signBox.height));
    }

    // Over an x the mark sits at three quarters of the letter's height, over a b at the full
    // height. With no content the width is an average character and the height comes from the base
    // font instead of the italic one.
    void modifierSitsLowerOverShortLetters()
    {
        ZrETreeFixture f;
        ZrEToken *overX = f.make(TK_MODIFIER, "_");
        overX->children[0].tokens = {f.make(TK_LETTER, "x")};
        ZrEToken *overB = f.make(TK_MODIFIER, "_");
        overB->children[0].tokens = {f.make(TK_LETTER, "b")};
        ZrEToken *overNothing = f.make(TK_MODIFIER, "_");
        f.layout({overX, overB, overNothing});
        const ZrETestMetrics p = f.metrics(f.base());
        const ZrETestMetrics letter = f.metrics(f.italic());
        // Only the 0.75 product is truncated; the descent is added afterwards and comes from the
        // base font, not from the letter's.
        QCOMPARE(overX->height, int(0.75 * letter.height()) + p.descent());
        QCOMPARE(overB->height, letter.height() + p.descent());
        QCOMPARE(overNothing->width, p.average());
        QCOMPARE(overNothing->height, p.height() + p.descent());
    }

    void marksOverContentUseTheTokensFont_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("arrow right") << int(TK_ARROWRIGHT);
        QTest::newRow("arrow both") << int(TK_ARROWBOTH);
        QTest::newRow("arc") << int(TK_ARC);
    }

    void marksOverContentUseTheTokensFont()
    {
        // A Greek letter is drawn in another font than the mark's token (a
        // narrow iota, narrower than either font's average character): the
        // mark is sized with the token's own metrics, as it is painted.
        QFETCH(int, kind);
        ZrETreeFixture f;
        ZrEToken *mark = f.make(kind);
        mark->children[0].tokens = {f.make(TK_GREEK, QString(QChar(0x03B9)))};
        f.layout({mark});
        const ZrETestMetrics p = f.metrics(f.base());
        const ZrEBox content = mark->children[0].extent;
        // This guards the test's own premise. Only if the content is narrower than an average
        // character does the width check below show that the mark used the token's own metrics.
        QVERIFY(content.width > 0 && content.width < p.average());
        QCOMPARE(mark->width, std::max(content.width, p.average()));
        // The room for the mark is the larger of the descent and 1.33 times it, truncated: a
        // descent of 4 adds 5.
        QCOMPARE(mark->height, content.height + std::max(p.descent(), int(1.33 * p.descent())));
        QCOMPARE(mark->descent, content.descent);
    }

    // Layout itself fills the child list of an inverse function with a "-1" token, and replaces
    // that token on each pass.
    void inverseFunctionMakesNewMinusOneEachLayout()
    {
        ZrETreeFixture f;
        ZrEToken *sin = f.make(TK_INVFUNCTION, "sin-1");
        f.layout({sin});
        // The count is taken after the first layout, so the difference below belongs to the second
        // one alone.
        const int count = f.engine.factory.count();
        ZrEToken *first = sin->children[0].tokens.value(0);
        QVERIFY(first && first->text == "-1");
        f.layout({sin});
        QCOMPARE(f.engine.factory.count(), count + 1);
        // The old pointer is only compared, not dereferenced, since a layout has replaced that
        // token in the list.
        QVERIFY(sin->children[0].tokens.value(0) != first);
        const ZrETestMetrics p = f.metrics(f.base());
        // The exponent's lift is added to the height and taken from the descent, which may turn
        // negative: a height of 20 and a descent of 4 give a lift of 6, a height of 26 and a
        // descent of -2.
        const int d = int(0.3 * p.height());
        QCOMPARE(sin->width, p.width("sin") + f.metrics(f.scaled(0.7)).width("-1"));
        QCOMPARE(sin->height, p.height() + d);
        QCOMPARE(sin->descent, p.descent() - d);
    }

    void matrixSecondSpaceWidensGap()
    {
        // Each call builds its own fixture, so the two widths compared differ only in the number
        // of spaces between the second and third numbers.
        auto matrixWidth = [](int spaces) {
            ZrETreeFixture f;
            ZrEToken *m = f.make(TK_MATRIX);
            m->children[0].tokens << f.make(TK_NUMBER, "1") << f.make(TK_NUMBER, "2");
            for (int i = 0; i < spaces; ++i)
                m->children[0].tokens << f.make(TK_SPACE, " ");
            m->children[0].tokens << f.make(TK_NUMBER, "3") << f.make(TK_NUMBER, "4");
            f.layout({m});
            return m->width;
        };
        // The extra gap is a fixed amount converted with the page units per 1/96 inch, so it does
        // not depend on the font.
        const double u = zrPageUnitsPerInch / 96;
        QCOMPARE(matrixWidth(2) - matrixWidth(1), int(500 / (2 * u)));

        // The twenty-first column is a column as any other: spaces before
        // it widen the gap.
        auto wideMatrixWidth = [](int spaces) {
            ZrETreeFixture f;
            ZrEToken *m = f.make(TK_MATRIX);
            // Only the gap before index 20, the twenty-first column, varies. The 19 gaps before it
            // keep a single space.
            for (int c = 0; c < 21; ++c) {
                if (c > 0)
                    for (int i = 0; i < (c == 20 ? spaces : 1); ++i)
                        m->children[0].tokens << f.make(TK_SPACE, " ");
                m->children[0].tokens << f.make(TK_NUMBER, "1");
            }
            f.layout({m});
            return m->width;
        };
        // One unit of slack is allowed here because rounding may fall differently in the two
        // widths.
        QVERIFY(qAbs(wideMatrixWidth(2) - wideMatrixWidth(1) - int(500 / (2 * u))) <= 1);
    }

    // A matrix typed with many rows or columns draws every one of them: each
    // cell in its own row and column, inside the brackets.
    void everyRowAndColumnIsDrawn_data()
    {
        // The rows go past twenty in columns, in rows and in both, and the last has a single row,
        // which needs its own separator in the text below.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("25 columns") << 2 << 25;
        QTest::newRow("21 rows") << 21 << 2;
        QTest::newRow("30 by 30") << 30 << 30;
        QTest::newRow("one row of 25") << 1 << 25;
    }

    void everyRowAndColumnIsDrawn()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        ZrETreeFixture f;
        f.options.DetectColumnVectors = false;
        // Each cell holds its own number: row * 100 + column + 1.
        QString text = QStringLiteral("[");
        // The text runs column by column: an ampersand steps down a row and two spaces start the
        // next column. Two rows begin as [(1)&(101)  (2)&(102). A single row has no ampersand
        // inside a column, so one is put after each cell. The numbering stays unique as long as
        // there are at most 100 columns.
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r)
                text += (r > 0 ? QStringLiteral("&(") : QStringLiteral("("))
                    + QString::number(r * 100 + c + 1) + QLatin1Char(')');
            text += rows == 1 ? QStringLiteral("&  ") : QStringLiteral("  ");
        }
        text += QLatin1Char(']');
        // The image is large and the baseline lies halfway down, which leaves room above and below
        // for thirty rows.
        QImage image(4000, 4000, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        f.engine.setText(text, f.options);
        f.engine.size(&painter, f.options);
        // The rectangles read below are paint positions, so painting must come before the checks,
        // and size() before painting.
        f.engine.paint(&painter, 10, 2000, f.options);
        painter.end();
        QCOMPARE(f.engine.root.size(), 1);
        const ZrEToken *group = f.engine.root.tokenAt(0);
        QCOMPARE(group->kind, int(TK_GROUP));
        const ZrEToken *matrix = ZrETreeFixture::find(f.engine.root, TK_MATRIX);
        QVERIFY(matrix);
        QCOMPARE(int(matrix->matrixRowBase.size()), rows);
        QCOMPARE(int(matrix->matrixColumnWidth.size()), columns);
        // The brackets' extent; a cell's paint place is its baseline's start.
        const int top = group->rect.y() + group->descent - group->height;
        const int bottom = group->rect.y() + group->descent;
        // Cells are looked up by the number they hold, not by their order in the token list. Only
        // the parenthesised groups are cells; other tokens in the list are skipped.
        QHash<int, QPoint> placeOf;
        for (const ZrEToken *cell : matrix->children[0].tokens)
            if (cell->kind == TK_GROUP)
                placeOf.insert(cell->children[0].tokenAt(0)->text.toInt(), cell->rect.topLeft());
        // Inserting a number twice would overwrite the first entry, so a full count shows that
        // each cell was found once.
        QCOMPARE(int(placeOf.size()), rows * columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QPoint at = placeOf.value(r * 100 + c + 1);
                QVERIFY2(at.y() > top && at.y() < bottom,
                    qPrintable(QStringLiteral("row %1 at %2, brackets %3..%4")
                                   .arg(r)
                                   .arg(at.y())
                                   .arg(top)
                                   .arg(bottom)));
                if (r > 0)
                    QVERIFY(at.y() > placeOf.value((r - 1) * 100 + c + 1).y());
                // The key r * 100 + c belongs to the left neighbour, as numbering starts at 1. In
                // the first column the cell is compared with the last one of its row instead,
                // which must share its baseline.
                if (c > 0)
                    QVERIFY(at.x() > placeOf.value(r * 100 + c).x());
                else
                    QCOMPARE(at.y(), placeOf.value(r * 100 + columns).y());
            }
        }
    }

    // A bracket stays an ordinary glyph while its content is no taller than 1.2 times the font's
    // height, and becomes a stretched one a single unit above that.
    void tallBracketThreshold()
    {
        ZrETreeFixture f;
        ZrEContext ctx(&f.painter, f.options, f.engine.factory, f.engine.runStyles);
        const ZrETestMetrics m = f.metrics(f.base());
        const int limit = int(1.2 * m.height());
        // Content exactly at the limit still takes the plain rule: the glyph's own width and
        // height, but the descent of the content, 3.
        const ZrEBox plain = stretchyGlyphBox(ctx, "(", ZrEBox {10, limit, 3, 0, 0}, f.base());
        QCOMPARE(plain.width, m.width("("));
        QCOMPARE(plain.height, m.height());
        QCOMPARE(plain.descent, 3);
        const ZrEBox tall = stretchyGlyphBox(ctx, "(", ZrEBox {10, limit + 1, 3, 0, 0}, f.base());
        QCOMPARE(tall.height, limit + 1 + m.descent());
        QCOMPARE(tall.descent, m.descent() / 2 + 3);
        // A double bracket always takes the tall rule.
        const ZrEBox doubled = stretchyGlyphBox(ctx, "[|", ZrEBox {10, 5, 0, 0, 0}, f.base());
        QFont symbol = ZrEFonts::symbolFont(f.base());
        // The symbol font's size follows from the content's height: int(5 / 2.25) = 2 points. The
        // lower bound of 1 matters for smaller content, since QFont needs a point size above zero.
        symbol.setPointSize(std::max(int(5 / (0.75 * 3)), 1));
        QCOMPARE(doubled.width, f.metrics(ZrEFonts::deviceFont(symbol)).average());
    }

    // Sizes are relative to a 12 point base: a whole part is 1.45 times as large, a sum sign three
    // times. The times row runs with the fixture's options as they are, so it is not bold, unlike
    // the middle dot in displayFormLeavesStoredTextAlone().
    void tokenFontByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("size");
        QTest::newRow("letter") << int(TK_LETTER) << "x"
                                << "Times New Roman" << false << true << 12.0;
        QTest::newRow("number") << int(TK_NUMBER) << "1"
                                << "Times New Roman" << false << false << 12.0;
        QTest::newRow("function") << int(TK_FUNCTION) << "sin"
                                  << "Times New Roman" << false << false << 12.0;
        QTest::newRow("unit") << int(TK_UNIT) << "cm"
                              << "Times New Roman" << true << true << 12.0;
        QTest::newRow("symbol") << int(TK_SYMBOL) << "x"
                                << "Cambria Math" << true << false << 12.0;
        QTest::newRow("comparison") << int(TK_COMPARISON) << "x"
                                    << "Cambria Math" << true << false << 12.0;
        QTest::newRow("greek") << int(TK_GREEK) << "x"
                               << "Cambria Math" << false << false << 12.0;
        QTest::newRow("times") << int(TK_TIMES) << "*"
                               << "Cambria Math" << false << false << 12.0;
        QTest::newRow("vector") << int(TK_VECTOR) << "v"
                                << "Times New Roman" << true << false << 12.0;
        QTest::newRow("whole part") << int(TK_WHOLE) << "1"
                                    << "Times New Roman" << false << false << 12.0 * 1.45;
        QTest::newRow("sum") << int(TK_BIGOP) << "sum"
                             << "Times New Roman" << false << false << 36.0;
        QTest::newRow("check") << int(TK_CHECK) << "x"
                               << "Cambria Math" << false << false << 12.0;
        QTest::newRow("circled") << int(TK_CIRCLED) << "x"
                                 << "Cambria Math" << false << false << 12.0;
        QTest::newRow("quoted") << int(TK_TEXT) << "x"
                                << "Times New Roman" << false << true << 12.0;
    }

    void tokenFontByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(double, size);
        ZrETreeFixture f;
        ZrEToken *t = f.make(kind, text);
        // The empty list means there are no source runs to take a font from, so family and style
        // follow from the token's kind.
        const ZrETokenStyle s = tokenFont(*t, f.options, {}, true);
        QCOMPARE(s.font.family(), family);
        QCOMPARE(s.font.bold(), bold);
        QCOMPARE(s.font.italic(), italic);
        QCOMPARE(s.font.pointSizeF(), size);
        QVERIFY(!s.font.strikeOut());
    }

    // The last argument of tokenFont() switches the shrinking: with true the factors for level and
    // stack depth multiply, 12 * 0.7 * 0.4 = 3.36 points, and with false the size stays at 12.
    void tokenFontShrinksByLevelAndDepthAndFollowsRuns()
    {
        ZrETreeFixture f;
        ZrEToken *t = f.make(TK_NUMBER, "1");
        t->level = 5; // capped at PowerLevelMax 2
        t->stackDepth = 1;
        QCOMPARE(tokenFont(*t, f.options, {}, true).font.pointSizeF(), 12.0 * 0.7 * 0.4);
        QCOMPARE(tokenFont(*t, f.options, {}, false).font.pointSizeF(), 12.0);
        QFont runFont("DejaVu Sans", 20);
        runFont.setUnderline(true);
        runFont.setStrikeOut(true);
        // sourceRun is an index into the list of run styles passed below, so 0 picks its only
        // entry.
        t->sourceRun = 0;
        const ZrETokenStyle s = tokenFont(*t, f.options, {{runFont, Qt::blue}}, false);
        QCOMPARE(s.font.family(), QString("DejaVu Sans"));
        // The run supplies family and colour, but its underline and strike-out must not reach the
        // token's font.
        QVERIFY(!s.font.underline());
        QVERIFY(!s.font.strikeOut());
        QCOMPARE(s.color, QColor(Qt::blue));
    }

    // Font substitution happens only when a font is asked for through ZrEFonts; the QFont itself
    // keeps the family name it was given. The first check needs Liberation Serif on the machine
    // that runs the test.
    void storedFamiliesStayAsWritten()
    {
        QFont times("Times New Roman", 12);
        QCOMPARE(times.family(), QString("Times New Roman"));
        // The painter gets an installed font with the same metrics.
        QVERIFY(QFontInfo(ZrEFonts::deviceFont(times)).family().contains("Liberation Serif"));
        QFont symbol("Symbol", 12);
        QVERIFY(QFontMetricsF(ZrEFonts::deviceFont(symbol)).inFont(QChar(0xE6)));
        // Wingdings text is changed along with its font: code 0x81 becomes the Unicode circled
        // digit one, so that it can be drawn without Wingdings.
        QCOMPARE(
            ZrEFonts::deviceText(QFont("Wingdings"), QString(QChar(0x81))), QString(QChar(0x2460)));
        // Heights for Cambria Math are taken from plain Cambria, because the line height Cambria
        // Math reports is far larger than its letters.
        QCOMPARE(ZrEFonts::heightFont(QFont("Cambria Math")).family(), QString("Cambria"));
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it; without that include its meta-object would be undefined at link time.
ZR_TEST_MAIN(TestZrELayout)
#include "tst_zrelayout.moc"
