/*
 * Draws a laid-out equation tree with QPainter by mutual recursion: paintList walks a list from
 * left to right, paintToken sets a token's style and records its rectangle, and paintKind picks
 * the painter for its kind, which calls paintList again for the child lists. Layout has to run
 * first, since widths, heights, descents, raises and matrix tables are read from the tokens here.
 * The context is shared by all levels and painting a child changes its style, so a parent applies
 * its own style again before drawing bars, signs or brackets. The strike state is also handed down
 * and back up, which lets one cancel line span nested lists.
 */
#include "ZrEPaint.h"

#include "ZrEBrackets.h"
#include "ZrEContext.h"
#include "ZrELayout.h"
#include "ZrELimits.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

// Names in the painting formulas: (x, y) is the baseline point of a token,
// width, height and descent are its laid-out box; a big operator has lower
// and upper bounds; chosen and items are the two numbers of "nCr" (child
// lists 0 and 1); a mark's line sits at lineY, an arrow head is headLength
// long and 2 * headHalfWidth wide.

namespace {

using ZrELayoutHelpers::orPlaceholder;
using ZrELayoutHelpers::truncated;

using ZrELimits::maxLayoutDepth;

// A sourceRun that is negative or past the end of runStyles counts as not struck, so tokens
// without a source run can be passed in.
bool struckOut(const ZrEToken &t, const ZrEContext &ctx)
{
    return t.sourceRun >= 0 && t.sourceRun < ctx.runStyles->size()
        && ctx.runStyles->at(t.sourceRun).font.strikeOut();
}

// An arrow head with its tip at (tx, ly); right points to the right.
void paintHead(
    ZrEContext &ctx, int tipX, int lineY, bool right, int length, int halfWidth, int headStyle)
{
    // The base of the head lies length pixels behind the tip, on the side the arrow comes from: a
    // tip at 50 with length 5 gives a base at 45 when pointing right and 55 when pointing left.
    const int back = right ? tipX - length : tipX + length;
    QPainter *painter = ctx.painter;
    // Style 0 is a closed triangle filled with the current brush, style 1 an open head of two
    // strokes; with other values the line stays without a head.
    if (headStyle == 0) {
        const QPolygon triangle({QPoint(tipX, lineY), QPoint(back, lineY + halfWidth),
            QPoint(back, lineY - halfWidth)});
        painter->drawPolygon(triangle);
    } else if (headStyle == 1) {
        painter->drawLine(back, lineY + halfWidth, tipX, lineY);
        painter->drawLine(back, lineY - halfWidth, tipX, lineY);
    }
}

void paintNumber(ZrEToken &t, ZrEContext &ctx, int x, int y)
{
    const ZrEOptions &options = *ctx.options;
    const QString shown = displayText(t, options);
    const ZrEMetrics &metrics = ctx.metrics();
    // Only a leading hyphen is restyled. With the en dash style "-5" is drawn as the dash followed
    // by "5" in one call, while a number without a sign falls through to the last branch.
    if (shown.startsWith(QLatin1Char('-')) && options.NegativeNumberStyle == NegativeEnDash) {
        ctx.drawText(x, y, QChar(0x2013) + shown.mid(1));
    } else if (shown.startsWith(QLatin1Char('-'))
        && options.NegativeNumberStyle == NegativeRaisedMinus) {
        const QString minus = QStringLiteral("-");
        // The hyphen's baseline moves up by height minus ascent: with ascent 12 and height 16 it
        // is drawn 4 pixels above the digits.
        ctx.drawText(x, y + metrics.ascent - metrics.height, minus);
        // The digits start after the width of the hyphen and stay on the normal baseline, so the
        // raised sign takes the same room as an ordinary one.
        ctx.drawText(x + metrics.width(minus), y, shown.mid(1));
    } else {
        ctx.drawText(x, y, shown);
    }
}

void paintVector(ZrEToken &t, ZrEContext &ctx, int x, int y)
{
    const ZrEMetrics &metrics = ctx.metrics();
    int width = metrics.width(t.text);
    int height = metrics.height;
    // Text without width still gets a mark one average character wide.
    if (width == 0) {
        width = metrics.averageWidth;
        height = metrics.height;
    }
    // A narrow letter is centred under a mark at least one average character wide: with an average
    // of 10 and a letter 6 wide, the box is 10 and the letter starts 2 pixels in.
    const int boxWidth = std::max(metrics.averageWidth, width);
    const int offset = (boxWidth - width) / 2;
    // The box is passed with descent 0, so the mark is placed by the font height above the
    // baseline and not by the letter's real depth.
    paintMark(ctx, x, y, QStringLiteral("LC"), ZrEBox {boxWidth, height, 0, 0, 0},
        isDescenderLetter(t.text));
    ctx.drawText(x + offset, y, t.text);
}

void paintFraction(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    // Both parts are measured before anything is drawn, because the numerator's position depends
    // on the denominator's height.
    const ZrEBox numerator = measureList(t.children[0], ctx);
    ZrEBox denominator = measureList(t.children[1], ctx);
    if (t.children[1].isEmpty())
        denominator = numerator;
    // The gap is the one layout used: painting never writes the options.
    const int gap = ctx.options->FractionGap;
    // Each part is centred in the token's full width, so the narrower one gets equal room on both
    // sides.
    const int width = t.width;
    const int bottom = y + t.descent;
    // The small form stacks the parts upwards from the bottom with only 0.3 of the gap between
    // them, and takes its bar position from the numerator's descent instead of from the
    // denominator.
    if (t.kind == TK_SMALLFRACTION) {
        paintList(t.children[0], ctx, x + (width - numerator.width) / 2,
            truncated(bottom - denominator.height - 0.3 * gap - numerator.descent), strike);
        paintList(t.children[1], ctx, x + (width - denominator.width) / 2,
            bottom - denominator.descent, strike);
        // The child lists have left their own style in the context, so the token's style is set
        // again to give the bar its pen.
        applyPaintStyle(style, ctx);
        ctx.painter->drawLine(x, y - numerator.descent, x + width, y - numerator.descent);
        return;
    }
    // Positions are counted up from the bottom. With bottom 120, denominator height 30, numerator
    // descent 5 and gap 4, the numerator's baseline is 120 - 30 - 5 - 8 = 77 and its lower edge
    // 82; the bar at 86 then has 4 pixels free on either side, as the denominator starts at 90.
    paintList(t.children[0], ctx, x + (width - numerator.width) / 2,
        bottom - denominator.height - numerator.descent - 2 * gap, strike);
    paintList(t.children[1], ctx, x + (width - denominator.width) / 2, bottom - denominator.descent,
        strike);
    // TK_STACK shares the placement above, including the room for the bar, but draws no line.
    if (t.kind == TK_FRACTION) {
        applyPaintStyle(style, ctx);
        const int barY = bottom - gap - denominator.height;
        ctx.painter->drawLine(x, barY, x + width, barY);
    }
}

void paintRoot(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    // A copy, not a reference, so the values stay those of the root's own font while the children
    // are measured.
    const ZrEMetrics own = ctx.metrics();
    ZrEBox radicand = measureList(t.children[0], ctx);
    if (t.kind == TK_SQRT) {
        radicand = orPlaceholder(radicand, own);
        applyPaintStyle(style, ctx);
        // paintRadical expects the bottom edge of the content, hence the added descent; the width
        // it returns is where the radicand begins.
        const int radicalWidth
            = paintRadical(ctx, x, y + t.descent, radicand.width, radicand.height);
        paintList(t.children[0], ctx, x + radicalWidth, y, strike);
        return;
    }
    const ZrEBox index = measureList(t.children[1], ctx);
    // The index sits a third of the radicand's height above the baseline, and it starts at x so
    // that the sign moves right to make room for it.
    paintList(t.children[1], ctx, x, y - radicand.height / 3, strike);
    // The sign's long stroke moves right by zrRadicalSlope for each pixel it rises. Pulling the
    // sign back by three quarters of the run over the index's height tucks the index into the free
    // corner above the tick.
    const int indexSlant = truncated(index.height * zrRadicalSlope);
    const int offset = truncated(index.width - 0.75 * indexSlant);
    applyPaintStyle(style, ctx);
    const int radicalWidth
        = paintRadical(ctx, x + offset, y + t.descent, radicand.width, radicand.height);
    paintList(t.children[0], ctx, x + offset + radicalWidth, y, strike);
}

void paintBigOperator(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEOptions &options = *ctx.options;
    const ZrEMetrics metrics = ctx.metrics();
    const ZrEBox lower = measureList(t.children[0], ctx);
    const ZrEBox upper = measureList(t.children[1], ctx);
    const QString &name = t.text;
    const int width = t.width;
    // These four signs carry their operand in child list 2. The other operators have only their
    // bounds to draw, so that list is not touched for them.
    const bool withOperand = name == QLatin1String("int") || name == QLatin1String("sigma")
        || name == QLatin1String("sum") || name == QLatin1String("product");
    // The bounds sit by the sign: its own descent, and the taller of it and
    // the operand (the token's box reaches the operand's top and bottom).
    const int height = withOperand
        ? std::max(t.signBox.height, measureList(t.children[2], ctx).height)
        : t.height;
    const int descent = withOperand ? t.signBox.descent : t.descent;
    if (name == QLatin1String("int")) {
        // The integral sign does not grow with the operand: it is twice the base font's height
        // with about a third below the baseline, so a base height of 20 gives 40 and 13.
        const int signHeight = 2 * ctx.baseMetrics().height;
        const ZrEBox content {0, signHeight, truncated(0.33 * signHeight), 0, 0};
        applyPaintStyle(style, ctx);
        const ZrEBox sign = stretchyGlyphBox(ctx, integralSymbol(), content, options.Font);
        const int signWidth = sign.width;
        // Draws the sign as a stretched fence, or as the plain glyph when paintFence reports
        // false. The style is set again before the fallback so that the text does not depend on
        // what paintFence left in the context.
        auto drawSign = [&](int signX) {
            applyPaintStyle(style, ctx);
            QString symbol = integralSymbol();
            if (!paintFence(ctx, signX, y, symbol, content, options.Font)) {
                applyPaintStyle(style, ctx);
                ctx.drawText(signX, y, plainGlyph(symbol));
            }
        };
        // Sign and bounds are centred on the widest of the three, then the sign is moved left by a
        // quarter of its width: with a widest part of 30 and a sign of 20, it starts at x + 5 - 5
        // = x.
        if (options.IntegralStyle == IntegralBoundsBelowAbove) {
            const int wide = std::max({signWidth, upper.width, lower.width});
            drawSign(truncated(x + (wide - signWidth) / 2 - 0.25 * signWidth));
            // This baseline puts the lower edge of the bound exactly at y + descent, the bottom of
            // the sign.
            paintList(t.children[0], ctx, x + (wide - lower.width) / 2, y + descent - lower.descent,
                strike);
            // The counterpart for the upper bound: its upper edge lands at y + descent - height,
            // the top of the taller of sign and operand.
            paintList(t.children[1], ctx, x + (wide - upper.width) / 2,
                y + descent + upper.height - height - upper.descent, strike);
        } else {
            drawSign(truncated(x - 0.25 * signWidth));
            // With the bounds beside the sign, the lower one starts at 0.7 of the sign's width and
            // the upper one at 0.95, which follows the slant of the integral.
            paintList(t.children[0], ctx, truncated(x + 0.7 * signWidth),
                y + descent - lower.descent, strike);
            paintList(t.children[1], ctx, truncated(x + 0.95 * signWidth),
                y + descent + upper.height - height - upper.descent, strike);
        }
    } else if (withOperand) {
        const QString glyph = bigOperatorGlyph(name);
        const ZrEBox glyphBox = metrics.size(glyph);
        const int wide = std::max({glyphBox.width, upper.width, lower.width});
        ctx.drawText(x + (wide - glyphBox.width) / 2, y + metrics.descent, glyph);
        // The upper edge of the lower bound lands at y + metrics.descent, the same level as the
        // baseline the glyph was drawn on.
        paintList(t.children[0], ctx, x + (wide - lower.width) / 2,
            y + metrics.descent + lower.height - lower.descent, strike);
        paintList(t.children[1], ctx, x + (wide - upper.width) / 2,
            truncated(y - glyphBox.height + 2.5 * metrics.descent), strike);
    } else if (name == QLatin1String("lim")) {
        const QString lim = QStringLiteral("lim");
        const int limWidth = metrics.width(lim);
        const int wide = std::max(limWidth, lower.width);
        ctx.drawText(x + (wide - limWidth) / 2, y, lim);
        // The bound hangs directly under the word: its upper edge coincides with the baseline of
        // "lim".
        paintList(t.children[0], ctx, x + (wide - lower.width) / 2,
            y + lower.height - lower.descent, strike);
    } else if (name == QLatin1String("box") || name == QLatin1String("so")) {
        const ZrEBox two = metrics.size(QStringLiteral("2"));
        // The frame and the slash are never smaller than the digit "2", so they stay visible
        // around empty content.
        const int boxWidth = std::max(two.width, lower.width);
        const int boxHeight = std::max(two.height, lower.height);
        if (name == QLatin1String("box")) {
            const int gap = options.BoxGap;
            paintList(t.children[0], ctx, x + gap, y, strike);
            applyPaintStyle(style, ctx);
            // The content is already painted at this point, so a filled rectangle would cover it.
            ctx.painter->setBrush(Qt::NoBrush);
            // With y 100, lower descent 5, box height 20 and gap 4, the frame runs from 107 up to
            // 105 - 20 - 6 = 79. The second corner lies above the first, which is why the
            // rectangle has to be normalized.
            const QPointF first(x, truncated(y + lower.descent + gap / 2.0));
            const QPointF second(
                x + boxWidth + 2 * gap, truncated(y + lower.descent - boxHeight - 1.5 * gap));
            // Through both corners (a QRect of two points would reach a pixel past them).
            ctx.painter->drawRect(QRectF(first, second).normalized());
        } else {
            paintList(t.children[0], ctx, x, y, strike);
            applyPaintStyle(style, ctx);
            // The stroke goes from the right end of the baseline to the upper left corner, over
            // the content painted before it.
            ctx.painter->drawLine(x + boxWidth, y, x, y - boxHeight);
        }
    } else if (name == QLatin1String("@")) {
        const ZrEBox two = metrics.size(QStringLiteral("2"));
        // The bar is at least 1.6 times as tall as a "2" and grows with the bound, both standing
        // on the same lower edge.
        const int barHeight = std::max(truncated(1.6 * two.height), lower.height);
        ctx.painter->drawLine(x, y + descent, x, y + descent - barHeight);
        paintList(t.children[0], ctx, truncated(x + 0.25 * two.width), y + descent - lower.descent,
            strike);
    }
    // The operand starts after signBox, the room layout kept for the sign and its bounds, and
    // stays on the token's own baseline.
    if (withOperand)
        paintList(t.children[2], ctx, x + t.signBox.width, y, strike);
    Q_UNUSED(width);
}

void paintGroup(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEBox content = measureList(t.children[0], ctx);
    const bool invisible = t.text.isEmpty();
    const int savedAlign = ctx.matrixAlign;
    // This group type forces its matrices to the left edge of their columns. The setting lives in
    // the shared context, so it must be put back before leaving or the tokens after the group
    // would inherit it.
    if (t.text == QLatin1String("{,#"))
        ctx.matrixAlign = 0;
    QString opening, closing;
    groupBrackets(t.text, opening, closing);
    // Limits are drawn only for a visible bracket with exactly two tokens in child list 1, which
    // also makes the at(0) and at(1) below valid.
    const bool limits = !invisible && t.children[1].size() == 2;
    const ZrEBox inner = invisible ? content : groupInnerBox(t, ctx);
    const QFont &font = ctx.options->Font;
    int cursor = x;
    ZrEBox bracketBox = inner;
    if (!invisible) {
        applyPaintStyle(style, ctx);
        QString symbol = opening;
        // The bracket is first tried at the size of the content. If no fence is drawn and there
        // are limits, a second try uses 1.5 times the height, so 20 becomes 30; bracketBox keeps
        // the size used, for the width and the limits further down.
        bool tall = paintFence(ctx, cursor, y, symbol, inner, font);
        if (!tall && limits) {
            // Limits need a bracket taller than the content.
            bracketBox.height = truncated(1.5 * inner.height);
            applyPaintStyle(style, ctx);
            symbol = opening;
            tall = paintFence(ctx, cursor, y, symbol, bracketBox, font);
        }
        // The cursor advances by the width of what was really drawn, a stretched fence or a plain
        // glyph, so that the content follows the bracket closely.
        if (tall) {
            cursor += stretchyGlyphBox(ctx, opening, bracketBox, font).width;
        } else {
            applyPaintStyle(style, ctx);
            ctx.drawText(cursor, y, plainGlyph(symbol));
            cursor += ctx.metrics().width(plainGlyph(symbol));
        }
    }
    // With limits the content is lifted by the raise from layout, while the brackets stay on the
    // group's baseline.
    paintList(t.children[0], ctx, cursor, limits ? y - t.raise : y, strike);
    cursor += content.width;
    if (!invisible) {
        applyPaintStyle(style, ctx);
        QString symbol = closing;
        if (!paintFence(ctx, cursor, y, symbol, inner, font)) {
            applyPaintStyle(style, ctx);
            ctx.drawText(cursor, y, plainGlyph(symbol));
        }
        // Only limits and the overline need the right edge.
        if (limits || t.style == GroupOverlined)
            cursor += stretchyGlyphBox(ctx, closing, inner, font).width;
    }
    if (limits) {
        // The limits are placed by the opening bracket's final size, which can be taller than the
        // content.
        const ZrEBox sized = stretchyGlyphBox(ctx, opening, bracketBox, font);
        ZrEToken *upper = t.children[1].tokens.at(0);
        ZrEToken *lower = t.children[1].tokens.at(1);
        // A strike state of their own keeps the limits from extending or ending the run of the
        // surrounding list.
        ZrEStrikeState none;
        // The upper limit's baseline lies half its height below the bracket's top; the lower one
        // uses the bracket's bottom as its baseline.
        paintToken(*upper, ctx, cursor,
            truncated(y + sized.descent - sized.height + upper->height / 2.0), true, none);
        paintToken(*lower, ctx, cursor, y + sized.descent, true, none);
    }
    if (t.style == GroupOverlined) {
        applyPaintStyle(style, ctx);
        const int top = y + t.descent - t.height;
        // The line follows the top of the token's box and reaches at least to its laid-out width,
        // further if the closing bracket ended beyond it.
        ctx.painter->drawLine(x, top, std::max(cursor, x + t.width), top);
    }
    ctx.matrixAlign = savedAlign;
}

void paintLongDivision(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    // Taken before the children are measured, so the height for an empty dividend comes from the
    // token's own font.
    const int fallback = ctx.metrics().height;
    const ZrEBox dividend = measureList(t.children[0], ctx);
    const ZrEBox divisor = measureList(t.children[1], ctx);
    // Child list 1 is the divisor and is painted first, at the left; child list 0, the dividend,
    // follows the bracket.
    paintList(t.children[1], ctx, x, y, strike);
    applyPaintStyle(style, ctx);
    ctx.painter->setBrush(Qt::NoBrush);
    const int bracketWidth = paintLongDivisionBracket(
        ctx, x + divisor.width, y, dividend.width, dividend.height, dividend.descent, fallback);
    paintList(t.children[0], ctx, x + divisor.width + bracketWidth, y, strike);
}

void paintPermComb(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &own, int x, int y, ZrEStrikeState &strike)
{
    const QString letter(QLatin1Char(t.kind == TK_PERM ? 'P' : 'C'));
    const int letterWidth = ctx.metrics().width(letter);
    const ZrEBox chosen = measureList(t.children[0], ctx);
    const ZrEBox items = measureList(t.children[1], ctx);
    const int height = t.height;
    const int descent = t.descent;
    const int style = ctx.options->PermCombStyle;
    if (style == PermCombScriptsRight) {
        ctx.drawText(x, y, letter);
        // In this style the letter comes first and both numbers start at the same x to its right,
        // child list 1 at the top and child list 0 at the bottom.
        paintList(t.children[1], ctx, x + letterWidth,
            y + descent + chosen.height - height - chosen.descent, strike);
        paintList(t.children[0], ctx, x + letterWidth, y + descent - chosen.descent, strike);
    } else if (style == PermCombSubscriptLeft || style == PermCombSuperscriptLeft) {
        // Only the height of the left number differs between the two styles. With an items width
        // of 8 and a letter width of 10, the letter is at x + 8 and the chosen number at x + 18.
        const int itemsY = style == PermCombSubscriptLeft
            ? descent - chosen.descent
            : descent + chosen.height - height - chosen.descent;
        paintList(t.children[1], ctx, x, y + itemsY, strike);
        // The letter is the token's own, in its font and colour.
        applyPaintStyle(own, ctx);
        ctx.drawText(x + items.width, y, letter);
        paintList(t.children[0], ctx, x + items.width + letterWidth, y + descent - chosen.descent,
            strike);
    }
}

void paintModifier(ZrEToken &t, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike)
{
    // The extent stored on the child list is used here, without measuring it again.
    const ZrEBox content = orPlaceholder(t.children[0].extent, ctx.metrics());
    paintMark(ctx, x, y, t.text, content, isDescenderLetter(t.text));
    paintList(t.children[0], ctx, x, y, strike);
}

void paintMatrix(ZrEToken &t, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike)
{
    const int rows = int(t.matrixRowBase.size());
    const int columns = int(std::min(t.matrixColumnWidth.size(), t.matrixColumnX.size()));
    int row = 0;
    int column = 0;
    bool afterSpace = false;
    bool first = true;
    const int top = y + t.descent - t.height;
    for (ZrEToken *cell : t.children[0].tokens) {
        // A separator ends the column, and several in a row count as one. For the cells a, b,
        // space, space, c this puts a and b in rows 0 and 1 of column 0 and c in row 0 of column
        // 1.
        if (cell->kind == TK_SPACE || cell->kind == TK_JOIN) {
            if (!afterSpace)
                ++column;
            row = 0;
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        // Layout sized the rows and columns; a tree changed since is not drawn past them.
        if (row < rows && column < columns) {
            // Alignment 1 centres the cell, 2 moves it to the right and other values keep it left:
            // a cell 20 wide in a column of 30 starts at 5, 10 or 0.
            const int free = t.matrixColumnWidth[column] - cell->width;
            const int offset = ctx.matrixAlign == 1 ? free / 2 : ctx.matrixAlign == 2 ? free : 0;
            // Row baselines are stored relative to the top edge of the matrix, so they are added
            // to top and not to y.
            paintToken(*cell, ctx, x + t.matrixColumnX[column] + offset, top + t.matrixRowBase[row],
                first, strike);
        }
        first = false;
        ++row;
    }
}

void paintKind(ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, bool isFirst,
    ZrEStrikeState &strike)
{
    const ZrEOptions &options = *ctx.options;
    const ZrEMetrics &metrics = ctx.metrics();
    switch (t.kind) {
    case TK_NUMBER:
        paintNumber(t, ctx, x, y);
        break;
    case TK_POWER:
    case TK_SUBSCRIPT:
        // Both kinds use the same formula: a positive raise moves the script up and a negative one
        // moves it down.
        paintList(t.children[0], ctx, x, y - t.raise, strike);
        break;
    case TK_FUNCTION:
    case TK_LISTSEP:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_WHOLE:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_RATIO:
    case TK_CIRCLED:
        ctx.drawText(x, y, t.text);
        break;
    case TK_TEXT:
        ctx.drawText(x, y, displayText(t, options));
        break;
    case TK_LETTER:
        ctx.drawText(x, y, copyText(t.text));
        break;
    case TK_INVFUNCTION: {
        // Only the first three letters of the name are drawn as text; child list 0 follows as a
        // raised script right after them.
        const QString name = t.text.left(3);
        const int at = x + metrics.width(name);
        const int raisedY = truncated(y - metrics.ascent * options.PowerRaise * 1.1);
        ctx.drawText(x, y, name);
        paintList(t.children[0], ctx, at, raisedY, strike);
        break;
    }
    case TK_SQRT:
    case TK_ROOT:
        paintRoot(t, ctx, style, x, y, strike);
        break;
    case TK_COMPARISON:
    case TK_PLUS:
    case TK_TIMES:
    case TK_EQUALS:
    case TK_GREATER:
    case TK_LESS: {
        const QString shown = displayText(t, options).left(1);
        // A spaced operator starts a quarter of its width in, so that the glyph stands clear of
        // its neighbours. The first token of a list has nothing on its left and is drawn at x.
        ctx.drawText(options.SpacedOperators && !isFirst ? x + t.width / 4 : x, y, shown);
        break;
    }
    case TK_MINUS:
        ctx.drawText(
            x + t.width / 4, y, options.ExpandSubtract ? QString(QChar(0x2013)) : t.text.left(1));
        break;
    case TK_SEGMENT: {
        const ZrEBox content = orPlaceholder(metrics.size(t.text), metrics);
        paintMark(ctx, x, y, QStringLiteral("AB"), content, false);
        ctx.drawText(x, y, t.text);
        break;
    }
    case TK_VECTOR:
        paintVector(t, ctx, x, y);
        break;
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH: {
        const ZrEBox content = orPlaceholder(measureList(t.children[0], ctx), metrics);
        // Measuring the child list may leave another style in the context, and the arrow must be
        // drawn in the token's own.
        applyPaintStyle(style, ctx);
        const char *type = t.kind == TK_ARROWRIGHT ? "IVRIGHT"
            : t.kind == TK_ARROWLEFT               ? "IVLEFT"
                                                   : "IVBOTH";
        paintMark(ctx, x, y, QLatin1String(type), content, false);
        paintList(t.children[0], ctx, x, y, strike);
        break;
    }
    case TK_DEGREE:
        // The sign is lifted by the font's descent above the baseline.
        ctx.drawText(x, y - metrics.descent, displayText(t, options));
        break;
    case TK_MODIFIER:
        paintModifier(t, ctx, x, y, strike);
        break;
    case TK_MATRIX:
        paintMatrix(t, ctx, x, y, strike);
        break;
    case TK_BIGOP:
        paintBigOperator(t, ctx, style, x, y, strike);
        break;
    case TK_GROUP:
        paintGroup(t, ctx, style, x, y, strike);
        break;
    case TK_FRACTION:
    case TK_STACK:
    case TK_SMALLFRACTION:
        paintFraction(t, ctx, style, x, y, strike);
        break;
    case TK_ARC: {
        const ZrEBox content = orPlaceholder(measureList(t.children[0], ctx), metrics);
        applyPaintStyle(style, ctx);
        ctx.painter->setBrush(Qt::NoBrush);
        paintMark(ctx, x, y, QStringLiteral("arc"), content, false);
        paintList(t.children[0], ctx, x, y, strike);
        break;
    }
    case TK_DIV:
        paintLongDivision(t, ctx, style, x, y, strike);
        break;
    case TK_PERM:
    case TK_COMB:
        paintPermComb(t, ctx, style, x, y, strike);
        break;
    default:
        // Grouping leftovers, tabs and alignment fillers leave their room empty.
        break;
    }
}

} // namespace

QString copyText(const QString &text)
{
    return text;
}

int paintRadical(ZrEContext &ctx, int x, int y, int width, int height)
{
    // p0..p4 outline the tick, p5 is the top of the stroke and p6 the end of
    // the bar over the content.
    const int lift = ctx.metrics().descent / 2;
    // The whole sign is raised by half the font's descent, so it ends a little above the bottom
    // edge passed in.
    const double baseY = y - lift;
    // The factors are fractions of the content height. For a height of 24, p0 is 6 above baseY, p1
    // is 1 right and 7 up, p2 is 7 right and 1 up, and p4 is 2 right and 8 up, which makes a thin
    // slanted tick.
    const QPointF p0(x, baseY - 0.25 * height);
    const QPointF p1(x + 0.04166667 * height, baseY - 0.29166667 * height);
    const QPointF p2(x + 0.29166667 * height, baseY - 0.04166667 * height);
    const QPointF p3(x + 0.304158019 * height, baseY - 0.112508647 * height);
    const QPointF p4(x + 0.08333333 * height, baseY - 0.33333333 * height);
    const QPointF p5(x + zrRadicalSlope * height, y - lift - height);
    const QPointF p6(p5.x() + width, p5.y());
    const QPointF tick[] = {p0, p1, p2, p3, p4};
    ctx.painter->drawPolygon(tick, 5, Qt::OddEvenFill);
    // The long stroke starts at p3 on the tick's edge, not at its lowest point, so it joins the
    // filled shape without a gap.
    ctx.painter->drawLine(p3, p5);
    ctx.painter->drawLine(p5, p6);
    // The start of the bar, relative to x. Callers place the content there, so the bar covers
    // exactly the content's width.
    return truncated(p5.x() - x);
}

void paintMark(
    ZrEContext &ctx, int x, int y, const QString &type, const ZrEBox &content, bool descender)
{
    const ZrEOptions &options = *ctx.options;
    const ZrEMetrics &metrics = ctx.metrics();
    QPainter *painter = ctx.painter;
    const int width = content.width;
    const int height = content.height;
    const int descent = content.descent;
    const int fontDescent = metrics.descent;
    const int averageWidth = metrics.averageWidth;
    // Arrow heads scale with the font: a descent of 4 gives a head length of 5 and a half width of
    // 2.
    const int headLength = truncated(1.33 * fontDescent);
    const int headHalfWidth = headLength / 2;
    const int heads = options.ArrowHeadStyle;
    if (type == QLatin1String("_")) {
        // The line follows the top edge of the content box, one font descent lower when the
        // descender flag is set.
        const int lineY = y + descent - height + (descender ? fontDescent : 0);
        painter->drawLine(x, lineY, x + width, lineY);
    } else if (type == QLatin1String("AB")) {
        // Lowered by half the head's width, so the upper corner of the head touches the top of the
        // box instead of sticking out.
        const int lineY = y + descent - height + headHalfWidth;
        // The range test relies on DoubleCapsVector to DoubleCapsLine being consecutive values
        // that all need a line; the tests after it add a head on the right, on both ends or on
        // neither.
        if (options.DoubleCaps >= DoubleCapsVector && options.DoubleCaps <= DoubleCapsLine)
            painter->drawLine(x, lineY, x + width, lineY);
        if (options.DoubleCaps == DoubleCapsVector || options.DoubleCaps == DoubleCapsLine)
            paintHead(ctx, x + width, lineY, true, headLength, headHalfWidth, heads);
        if (options.DoubleCaps == DoubleCapsLine)
            paintHead(ctx, x, lineY, false, headLength, headHalfWidth, heads);
    } else if (type == QLatin1String("arc")) {
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of an ellipse.
        // Its box is two head lengths tall, which leaves the arc rising one head length above the
        // content.
        painter->drawArc(QRect(x + 1, y + descent - height - headLength + 1, width, 2 * headLength),
            0, 180 * 16);
    } else if (type == QLatin1String("IVRIGHT") || type == QLatin1String("IVLEFT")
        || type == QLatin1String("IVBOTH")) {
        // Here the line lies half a head above the box, so the arrow clears the content
        // completely.
        const int lineY = y + descent - height - headHalfWidth;
        painter->drawLine(x, lineY, x + width, lineY);
        // Each test excludes only the opposite single arrow, so "IVBOTH" passes both and gets two
        // heads.
        if (type != QLatin1String("IVLEFT"))
            paintHead(ctx, x + width, lineY, true, headLength, headHalfWidth, heads);
        if (type != QLatin1String("IVRIGHT"))
            paintHead(ctx, x, lineY, false, headLength, headHalfWidth, heads);
    } else if (type == QLatin1String(":")) {
        const QString dot = QStringLiteral(".");
        ctx.drawText(x + width / 2 - metrics.width(dot) / 2, y + descent - height, dot);
    } else if (type == QLatin1String("::")) {
        const QString dot = QStringLiteral(".");
        const int half = metrics.width(dot) / 2;
        // The dots stand a third of an average character to each side of the middle. With width
        // 30, average width 12 and a half dot of 2, they start at x + 9 and x + 17.
        ctx.drawText(x + width / 2 - averageWidth / 3 - half, y + descent - height, dot);
        ctx.drawText(x + width / 2 + averageWidth / 3 - half, y + descent - height, dot);
    } else if (type == QLatin1String("^^")) {
        const QString hat = QStringLiteral("^");
        ctx.drawText(
            x + width / 2 - metrics.width(hat) / 2, y + descent - height + fontDescent, hat);
    } else if (type == QLatin1String("LC")) {
        if (options.DisplayVect == VectorLineBelow) {
            // Letters with a descender need the line lower: with a font descent of 6 it lies 8
            // pixels below the baseline instead of 4.
            const int lineDepth = descender ? 4 * fontDescent : 2 * fontDescent;
            painter->drawLine(x, y + lineDepth / 3, x + averageWidth, y + lineDepth / 3);
        } else if (options.DisplayVect == VectorTildeBelow) {
            const QString tilde = QStringLiteral("~");
            ctx.drawText(x + width / 2 - metrics.width(tilde) / 2,
                descender ? truncated(y + 3.5 * fontDescent) : truncated(y + 2.5 * fontDescent),
                tilde);
        } else if (options.DisplayVect == VectorArrow) {
            const int lineY = y + descent - height + headLength;
            painter->drawLine(x, lineY, x + width, lineY);
            // The head style is fixed to the filled triangle here, whatever ArrowHeadStyle says.
            paintHead(ctx, x + width, lineY, true, headLength, headHalfWidth, 0);
        }
    }
}

int paintLongDivisionBracket(
    ZrEContext &ctx, int x, int y, int width, int height, int contentDescent, int fallbackHeight)
{
    // An empty dividend has no height, and the bracket would shrink to nothing without the
    // fallback.
    if (height == 0)
        height = fallbackHeight;
    const int top = y + contentDescent - height;
    // The ellipse is centred on x and only its right half is drawn, from -90 degrees through 180.
    // For a height of 40 it bulges 10 pixels to the right, and the returned width of 13 keeps the
    // dividend clear of it.
    ctx.painter->drawArc(QRect(truncated(x - 0.25 * height), top, truncated(0.5 * height), height),
        -90 * 16, 180 * 16);
    // The bar starts at the top of the curve and ends at the dividend's right edge, since the
    // dividend itself begins 0.33 of the height after x.
    ctx.painter->drawLine(x, top, truncated(x + width + 0.33 * height), top);
    return truncated(0.33 * height);
}

void closeStrike(ZrEContext &ctx, ZrEStrikeState &strike)
{
    // Closing a run that is not open does nothing, so callers need not check first.
    if (!strike.open)
        return;
    // The line falls from the upper left to the lower right corner of all the boxes collected, so
    // it is drawn over tokens already painted.
    ctx.painter->drawLine(strike.rect.topLeft(), strike.rect.bottomRight());
    strike.open = false;
    strike.rect = QRect();
}

ZrEBox paintToken(ZrEToken &t, ZrEContext &ctx, int x, int y, bool isFirst, ZrEStrikeState &strike)
{
    // paintToken and paintList guard the same counter, so one level of nesting uses two steps of
    // the limit.
    ZrELayoutHelpers::DepthGuard guard(ctx.paintDepth);
    // Beyond the limit the token keeps its laid-out box and its room in the line, but nothing is
    // drawn and its rect stays as it was.
    if (ctx.paintDepth > maxLayoutDepth)
        return t.box();
    // The style is kept and passed on, because kinds with children have to apply it again after
    // those are painted.
    const ZrEPaintStyle style = applyTokenStyle(t, ctx);
    paintKind(t, ctx, style, x, y, isFirst, strike);
    // The corner of this rectangle is the pen position, so its y is the baseline and not the top
    // of the drawn box.
    t.rect = QRect(x, y, t.width, t.height);
    return t.box();
}

void paintList(ZrETokenList &list, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike)
{
    if (!ctx.painter || !ctx.painter->isActive())
        return;
    ZrELayoutHelpers::DepthGuard guard(ctx.paintDepth);
    if (ctx.paintDepth > maxLayoutDepth)
        return;
    int at = x;
    ZrEBox previous;
    for (int i = 0; i < list.size(); ++i) {
        ZrEToken &token = *list.tokens.at(i);
        // The shift moves only this token; the next one starts again from the list's baseline.
        const int baseline = y + token.shift;
        paintToken(token, ctx, at, baseline, i == 0, strike);
        // Measured after painting, with the offset from the list's start and the previous box, to
        // learn how far the pen moves on.
        const ZrEBox box = measureToken(token, ctx, at - x, previous);
        previous = box;
        const bool struck = struckOut(token, ctx);
        const QRect tokenBox(at, baseline + box.descent - box.height, box.width, box.height);
        // A struck group does not open a run itself: its content was painted just above with the
        // same strike state and may have opened one. Once a run is open, the group's box is added
        // like any other.
        if (!strike.open && struck && token.kind != TK_GROUP) {
            strike.open = true;
            strike.rect = tokenBox;
        } else if (strike.open && struck) {
            strike.rect = strike.rect.united(tokenBox);
        } else if (strike.open && !struck) {
            // The first token that is not struck ends the run. Two struck tokens 10 and 8 wide
            // thus get one line across 18 pixels, drawn when the third is reached. A run still
            // open after the last token is left open for the caller.
            closeStrike(ctx, strike);
        }
        at += box.width;
    }
}
