/*
 * Computes the pixel boxes of an equation's tokens and lists, from the innermost outwards.
 * measureList places tokens left to right through measureToken, which sets the token's font and
 * lets layoutKind pick the formula for its kind; the formulas measure child lists through
 * measureList again. Boxes are cached in tokens and lists under a dirty flag, so a change shows
 * only if everything enclosing it is marked dirty too. The context's font is shared and changed by
 * nested measuring, so metrics needed afterwards are copied first or the font is restored.
 * adjustPowersAfterGroups is a separate pass that needs the finished boxes.
 */
#include "ZrELayout.h"

#include "ZrEBrackets.h"
#include "ZrELimits.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

// Names in the layout formulas: box is the token's own result, base the box
// of the token before it (the base of a power or subscript), metrics those
// of the painter's current font; a big operator has lower and upper bounds
// and a body; glyph is the box of a drawn sign, gap an options gap in
// pixels.

namespace {

using ZrELayoutHelpers::orPlaceholder;
using ZrELayoutHelpers::truncated;

using ZrELimits::maxLayoutDepth;

bool isOneOf(const QString &text, std::initializer_list<const char *> texts)
{
    for (const char *t : texts)
        if (text == QLatin1String(t))
            return true;
    return false;
}

// Only the width depends on the text and the token's own font. Height and descent come from
// heightMetrics, so tokens laid out this way do not change the line's height with the glyphs they
// hold.
ZrEBox layoutText(const QString &text, const ZrEContext &ctx)
{
    const ZrEMetrics heights = ctx.heightMetrics();
    return {ctx.metrics().width(text), heights.height, heights.descent, 0, 0};
}

ZrEBox layoutPower(ZrEToken &t, ZrEContext &ctx, const ZrEBox &base)
{
    // Heights of the base level's font, taken before the exponent's layout.
    const int baseHeight = ctx.metrics().height;
    const int baseDescent = ctx.metrics().descent;
    const ZrEBox exponent = measureList(t.children[0], ctx);
    ZrEBox box;
    box.width = exponent.width;
    box.shift = exponent.shift;
    // With a base 20 high and 4 deep, a base font of the same size and an exponent 10 high and 2
    // deep, raise is 16 - 6 + 2 - 4 = 8 and height is 20 - 6 - 4 + 10 = 20. The two formulas
    // belong together: the box's ascent, 20 - 4 = 16, equals raise plus the exponent's ascent, 8 +
    // 8. Changing one alone moves the exponent out of its box.
    box.raise = truncated(
        (base.height - base.descent) - 0.3 * baseHeight + exponent.descent - baseDescent);
    box.height = truncated(base.height - 0.3 * baseHeight - baseDescent + exponent.height);
    // Passing the base's descent on matters for a following subscript: measureList gives it this
    // box as its base, so it drops by the same amount as it would without the power.
    box.descent = base.descent;
    return box;
}

// Drops the script by the base's descent. For a base 4 deep and a script 10 high and 2 deep, raise
// is -4, height 4 + 2 + 10 = 16 and descent 6, which leaves the script's full height above the
// baseline.
ZrEBox layoutSubscript(ZrEToken &t, ZrEContext &ctx, const ZrEBox &base)
{
    const ZrEBox script = measureList(t.children[0], ctx);
    ZrEBox box;
    box.width = script.width;
    box.shift = script.shift;
    box.raise = -base.descent;
    box.height = base.descent + script.descent + script.height;
    box.descent = base.descent + script.descent;
    return box;
}

ZrEBox layoutFraction(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    const int gap = ctx.options->FractionGap;
    const ZrEBox numerator = measureList(t.children[0], ctx);
    ZrEBox denominator = measureList(t.children[1], ctx);
    // Height 0 is the sign of an empty list; its descent cannot serve, since measureList reports
    // the font's descent even then. An empty denominator gets the room of one average character,
    // whereas an empty numerator gets none.
    if (denominator.height == 0) {
        denominator.width = metrics.averageWidth;
        denominator.height = metrics.height;
    }
    ZrEBox box;
    box.width = std::max(numerator.width, denominator.width);
    // auxSize is the distance from the bottom to the middle of the gap. With both parts 20 high
    // and a gap of 10, a small fraction is 20 + 20 + 6 = 46 high with auxSize 23; a stack is 20 +
    // 20 + 20 = 60 high with auxSize 30. A plain fraction is also 60 high but leaves auxSize
    // alone.
    if (t.kind == TK_SMALLFRACTION) {
        box.height = truncated(numerator.height + denominator.height + 0.6 * gap);
        t.auxSize = truncated(denominator.height + 0.3 * gap);
        box.descent = truncated(0.8 * denominator.height);
    } else {
        box.height = numerator.height + 2 * gap + denominator.height;
        if (t.kind == TK_STACK) {
            t.auxSize = denominator.height + gap;
            box.descent = truncated(metrics.descent + 0.5 * denominator.height);
        } else {
            box.descent = truncated(0.8 * denominator.height);
        }
    }
    return box;
}

ZrEBox layoutSqrt(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    ZrEBox box = measureList(t.children[0], ctx);
    // An empty root still gets one average character of width and a line of height, plus room for
    // the pen above and below, so that the sign has something to enclose.
    if (box.width == 0) {
        const double pen = ctx.options->GeneralPen.widthPt;
        box.width = metrics.averageWidth;
        box.height = truncated(metrics.height + 2 * pen);
        box.descent = truncated(pen + box.descent);
    }
    // The descent stays that of the content, so all the height the sign adds lies above the
    // baseline.
    const ZrEBox radical = radicalSize(metrics, box.width, box.height);
    box.width = radical.width;
    box.height = radical.height;
    return box;
}

// children[0] is the content under the sign and children[1] the index, which stands to its left
// and adds its full width. metrics is copied before either list is measured because measuring
// changes the context's font.
ZrEBox layoutRoot(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    ZrEBox box = measureList(t.children[0], ctx);
    const ZrEBox radical = radicalSize(metrics, box.width, box.height);
    const ZrEBox index = measureList(t.children[1], ctx);
    box.width = radical.width + index.width;
    // The index counts as standing on a third of the sign's height. For a sign 30 high, an index
    // 25 high makes the box 25 + 10 = 35, while one 15 high fits within the 30.
    box.height = std::max(radical.height, index.height + radical.height / 3);
    return box;
}

/// A big operator's sign followed by its operand on the same baseline: the
/// box reaches the higher top and the lower bottom of the two.
ZrEBox withOperand(ZrEBox sign, const ZrEBox &operand)
{
    // Ascent and descent are compared separately because the taller box need not be the deeper
    // one. A sign 40 high and 12 deep with an operand 30 high and 20 deep gives ascent 28, descent
    // 20 and height 48, more than either. The ascent must be taken before sign.descent is
    // overwritten.
    const int ascent = std::max(sign.height - sign.descent, operand.height - operand.descent);
    sign.width += operand.width;
    sign.descent = std::max(sign.descent, operand.descent);
    sign.height = ascent + sign.descent;
    return sign;
}

// The token's text selects the operator. children[0] is the lower bound, or the content for "box",
// "so" and "@"; children[1] is the upper bound and children[2] the body. All three lists are
// measured whatever the operator, which also clears their dirty flags, but only integrals, sums
// and products add the body to the box.
ZrEBox layoutBigOperator(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    const ZrEOptions &options = *ctx.options;
    const QFont tokenFontCopy = ctx.font();
    ZrEBox lower = measureList(t.children[0], ctx);
    // An empty list still reports the font's descent. Left in place, it would be subtracted in the
    // "lim" formula and cancel the descent of the word itself.
    if (lower.height == 0)
        lower.descent = 0;
    const ZrEBox upper = measureList(t.children[1], ctx);
    const ZrEBox body = measureList(t.children[2], ctx);
    ZrEBox box;
    const QString &name = t.text;
    if (name == QLatin1String("int")) {
        if (options.IntegralStyle == IntegralBoundsBeside
            || options.IntegralStyle == IntegralBoundsBelowAbove) {
            // Bounds beside the sign stretch it, bounds above and below do not. With a font height
            // of 20, two bounds of 15 keep it at the minimum of 40 (1.2 * 30 is only 36), and two
            // bounds of 25 raise it to 60.
            const int signHeight = options.IntegralStyle == IntegralBoundsBeside
                ? truncated(std::max(2.0 * metrics.height, 1.2 * (upper.height + lower.height)))
                : 2 * metrics.height;
            const ZrEBox glyph = stretchyGlyphBox(
                ctx, integralSymbol(), ZrEBox {0, signHeight, 0, 0, 0}, options.Font);
            if (options.IntegralStyle == IntegralBoundsBeside) {
                box.width = glyph.width + std::max(lower.width, upper.width);
                // About a third of the sign hangs below the baseline. Bounds at the side overlap
                // the sign's height, so only half the lower and a fifth of the upper one are
                // added: a sign of 60 with two bounds of 20 makes 60 + 10 + 4 = 74. In the other
                // style the bounds count in full.
                box.descent = truncated(0.5 * lower.height + 0.3333 * glyph.height);
                box.height = truncated(glyph.height + 0.5 * lower.height + 0.2 * upper.height);
            } else {
                box.width = std::max({glyph.width, lower.width, upper.width});
                box.descent = truncated(0.3333 * glyph.height + lower.height);
                box.height = glyph.height + upper.height + lower.height;
            }
        }
        // Saved before the body joins the box, so that the extent of the sign with its bounds
        // remains known apart from the whole.
        t.signBox = box;
        box = withOperand(box, body);
    } else if (isOneOf(name, {"sigma", "sum", "product"})) {
        const ZrEBox glyph = metrics.size(bigOperatorGlyph(name));
        box.width = std::max({glyph.width, upper.width, lower.width});
        box.descent = metrics.descent + lower.height;
        // The subtraction closes up part of the blank space around the glyph. Bounds of 10 each, a
        // glyph of 40 and a font descent of 8 give 60 - 12 = 48.
        box.height = truncated(upper.height + lower.height + glyph.height - 1.5 * metrics.descent);
        t.signBox = box;
        box = withOperand(box, body);
    } else if (name == QLatin1String("lim")) {
        const ZrEBox glyph = metrics.size(QStringLiteral("lim"));
        box.width = std::max(glyph.width, lower.width);
        // The bound hangs below the word, so nearly its whole height becomes descent. A font
        // descent of 4 and a bound 12 high and 3 deep give 4 + 12 - 3 = 13.
        box.descent = metrics.descent + lower.height - lower.descent;
        box.height
            = lower.height > 0 ? glyph.height + lower.height - metrics.descent : glyph.height;
    } else if (name == QLatin1String("box")) {
        const int gap = options.BoxGap;
        // The digit "2" sets the least size, so an empty frame is still as large as one digit,
        // plus the gap on each side.
        const ZrEBox glyph = metrics.size(QStringLiteral("2"));
        box.width = std::max(glyph.width, lower.width) + 2 * gap;
        box.descent = truncated(0.5 * gap + lower.descent);
        box.height = std::max(lower.height, glyph.height) + 2 * gap;
    } else if (name == QLatin1String("so")) {
        const ZrEBox glyph = metrics.size(QStringLiteral("2"));
        box.width = std::max(glyph.width, lower.width);
        box.descent = lower.descent;
        box.height = std::max(lower.height, glyph.height);
    } else if (name == QLatin1String("@")) {
        const ZrEBox glyph = metrics.size(QStringLiteral("2"));
        box.width = truncated(lower.width + 0.25 * glyph.width);
        const int height = std::max(glyph.height, lower.height);
        // The share 0.6 below and 1.6 in total leaves exactly the content's height above the
        // baseline: content 20 high gives a box of 32 with descent 12.
        box.descent = truncated(0.6 * height);
        box.height = truncated(1.6 * height);
    }
    // Measuring the child lists left another font in the context, so the token's own font is put
    // back.
    ctx.setFont(tokenFontCopy);
    return box;
}

ZrEBox layoutPermComb(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    const ZrEBox glyph = metrics.size(QString(QLatin1Char(t.kind == TK_PERM ? 'P' : 'C')));
    const ZrEBox chosen = measureList(t.children[0], ctx);
    const ZrEBox items = measureList(t.children[1], ctx);
    ZrEBox box;
    box.width = glyph.width;
    box.height = glyph.height;
    const int style = ctx.options->PermCombStyle;
    // Scripts to the right stand one above the other, so the wider one counts. In the left styles
    // one is on each side of the letter and the widths add up. The height is built from the letter
    // and font descents alone; the scripts' heights do not enter.
    if (style == PermCombScriptsRight) {
        box.width += std::max(chosen.width, items.width);
        box.height += metrics.descent;
    } else if (style == PermCombSubscriptLeft || style == PermCombSuperscriptLeft) {
        box.width += chosen.width + items.width;
    }
    box.descent = 2 * ctx.baseMetrics().descent;
    box.height += metrics.descent;
    return box;
}

// Measures the first three characters of the text as the function name and adds a raised "-1".
// Layout changes the tree here: the token in children[0] is replaced on every pass, so a pointer
// to it must not be kept from one layout to the next.
ZrEBox layoutInvFunction(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics metrics = ctx.metrics();
    ZrEBox box = metrics.size(t.text.left(3));
    // A new "-1" at every layout; the one before stays with the factory.
    ZrEToken *minusOne = ctx.factory->create(TK_NUMBER);
    minusOne->text = QStringLiteral("-1");
    t.children[0].tokens = {minusOne};
    // The list may still be clean from the last layout. measureList would then return its old
    // extent and the new token would stay unmeasured.
    t.children[0].dirty = true;
    // Level and stack depth have to be set before measuring, because the level is one deeper than
    // the function's and the font is chosen from the token's data.
    minusOne->assignLevel(t.level + 1, *ctx.options);
    minusOne->stackDepth = t.stackDepth;
    const ZrEBox child = measureList(t.children[0], ctx);
    box.width += child.width;
    const int raise = truncated(0.3 * box.height);
    box.height += raise;
    box.descent = metrics.descent - raise;
    return box;
}

// Measures the content under a mark and keeps the result in the list, as measureList does. A
// single letter bypasses measureList so that its own box can be lowered first. An empty list
// yields an empty box, which layoutModifier replaces with a placeholder.
ZrEBox modifierContentBox(ZrETokenList &list, ZrEContext &ctx)
{
    if (!list.dirty)
        return list.extent;
    ZrEBox box;
    if (list.size() > 1 || (list.size() == 1 && list.tokens.first()->kind != TK_LETTER)) {
        box = measureList(list, ctx);
    } else if (list.size() == 1) {
        ZrEToken *letter = list.tokens.first();
        box = measureToken(*letter, ctx, 0, ZrEBox());
        // A mark sits lower over letters without ascenders.
        if (!letter->text.isEmpty()
            && QStringLiteral("acegijmnoqrsuvwxyz").contains(letter->text.at(0)))
            box.height = truncated(0.75 * box.height);
    }
    // The letter path skips measureList, so the cache has to be filled here. The lowered height,
    // 15 for a letter 20 high, goes into the list's extent only; the letter token keeps its full
    // box.
    list.dirty = false;
    list.extent = box;
    return box;
}

ZrEBox layoutModifier(ZrEToken &t, ZrEContext &ctx)
{
    const QFont own = ctx.font();
    ZrEBox box = modifierContentBox(t.children[0], ctx);
    // markSize reads the metrics of the current font, which measuring the content has changed. The
    // mark must be sized in the modifier's own font.
    ctx.setFont(own);
    box = orPlaceholder(box, ctx.metrics());
    const ZrEBox marked = markSize(t.text, box, ctx, isDescenderLetter(t.text));
    box.width = marked.width;
    box.height = marked.height;
    return box;
}

ZrEBox layoutGroup(ZrEToken &t, ZrEContext &ctx)
{
    ZrEBox box = groupInnerBox(t, ctx);
    // A group without bracket text only holds tokens together and takes exactly the size of its
    // content.
    if (t.text.isEmpty())
        return box;
    QString opening, closing;
    groupBrackets(t.text, opening, closing);
    const QFont &font = ctx.options->Font;
    box.width += stretchyGlyphBox(ctx, opening, box, font).width;
    const ZrEBox closingGlyph = stretchyGlyphBox(ctx, closing, box, font);
    box.width = truncated(box.width + 0.8333 * closingGlyph.width);
    // A visible closing bracket decides height and descent, since it was stretched to fit the
    // content. With an invisible one its box has no width and the content's own height stays.
    if (closingGlyph.width > 0) {
        box.height = closingGlyph.height;
        box.descent = closingGlyph.descent;
    }
    return box;
}

// Walks a matrix's cells column by column: a space or join ends a column;
// further spaces widen the gap after it. Calls cell(token, row, column).
template<typename CellFn, typename SpaceFn>
void walkMatrix(ZrETokenList &cells, CellFn cell, SpaceFn extraSpace)
{
    // The tokens 1 2 space 3 4 are reported as (1, row 0, column 0), (2, 1, 0), (3, 0, 1) and (4,
    // 1, 1). A second space straight after the first starts no further column but calls
    // extraSpace(1), so the number passed is that of the column to the right of the gap.
    int row = 0;
    int column = 0;
    bool afterSpace = false;
    for (ZrEToken *token : cells.tokens) {
        if (token->kind == TK_SPACE || token->kind == TK_JOIN) {
            if (!afterSpace)
                ++column;
            else
                extraSpace(column);
            row = 0;
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        cell(token, row, column);
        ++row;
    }
}

// Works in passes over the same walk: count rows and columns, collect the largest size of each,
// then turn sizes into positions. Rows and columns end up in matrixRowBase, matrixColumnWidth and
// matrixColumnX, and the return value is the size of the whole.
ZrEBox layoutMatrix(ZrEToken &t, ZrEContext &ctx)
{
    // Measures the cells as if they were one line. The returned size is of no use for a grid, but
    // the cells and their list come out clean, and the second walk below gets the cached boxes.
    measureList(t.children[0], ctx);
    const int dpi = ctx.painter->device() ? ctx.painter->device()->logicalDpiX() : 96;
    // The spacing options are in page units, so dividing by this gives pixels. A missing device or
    // a resolution of 0 falls back to 96 dpi, which also avoids dividing by zero.
    const double unitsPerPixel = zrPageUnitsPerInch / (dpi > 0 ? dpi : 96);
    // Every row and column the cells hold is laid out (at least one of each).
    int rows = 1;
    int columns = 1;
    // Counting comes first because the arrays written by the second walk must already have their
    // final size.
    walkMatrix(
        t.children[0],
        [&](ZrEToken *, int row, int column) {
            rows = std::max(rows, row + 1);
            columns = std::max(columns, column + 1);
        },
        [](int) {});
    std::vector<int> rowDescent(rows, 0);
    // One slot more than there are columns: spaces after the last column report a column number
    // equal to columns. Slot c holds the extra spaces in the gap before column c.
    std::vector<int> extraSpaces(columns + 1, 0);
    t.matrixRowBase.assign(rows, 0);
    t.matrixColumnWidth.assign(columns, 0);
    t.matrixColumnX.assign(columns, 0);
    std::vector<std::pair<ZrEToken *, int>> cellRows;
    ZrEBox previous;
    walkMatrix(
        t.children[0],
        [&](ZrEToken *cell, int row, int column) {
            const ZrEBox box = measureToken(*cell, ctx, 0, previous);
            previous = box;
            t.matrixRowBase[row] = std::max(t.matrixRowBase[row], box.height);
            rowDescent[row] = std::max(rowDescent[row], box.descent);
            t.matrixColumnWidth[column] = std::max(t.matrixColumnWidth[column], box.width);
            cellRows.emplace_back(cell, row);
        },
        [&](int column) {
            // Spaces after the last column widen the gap after it.
            if (column <= columns)
                ++extraSpaces[column];
        });
    const int maxDescent = std::max(0, *std::max_element(rowDescent.begin(), rowDescent.end()));
    // Gives all cells the descent of the deepest row. If the rows are 4 and 6 deep, each cell of
    // the first gains 2. rowDescent keeps the unpadded values, which the baselines below are
    // computed from.
    for (auto &[cell, row] : cellRows)
        if (rowDescent[row] != maxDescent)
            cell->descent += maxDescent - rowDescent[row];
    const double columnSpacing = ctx.options->MatrixHorizontalSpacing;
    const double rowSpacing = ctx.options->MatrixVerticalSpacing;
    // Each extra space adds half a column spacing. For columns 20 and 30 wide and a spacing of 10
    // pixels the width is 20 + 30 + 10 = 60, and 65 when one extra space lies between them.
    int width
        = truncated(t.matrixColumnWidth[0] + extraSpaces[1] * columnSpacing / (2 * unitsPerPixel));
    for (int column = 1; column < columns; ++column)
        if (t.matrixColumnWidth[column] > 0)
            width = truncated(width + t.matrixColumnWidth[column] + columnSpacing / unitsPerPixel
                + extraSpaces[column + 1] * columnSpacing / (2 * unitsPerPixel));
    int height = t.matrixRowBase[0];
    for (int row = 1; row < rows; ++row)
        if (t.matrixRowBase[row] > 0)
            height = truncated(height + t.matrixRowBase[row] + rowSpacing / unitsPerPixel);
    // matrixRowBase changes meaning in three steps: row height with the gap above it, then bottom
    // edge, then baseline. Heights 20 and 24, a gap of 6 and descents 4 and 5 give 20 and 30, then
    // 20 and 50, then 16 and 45. Descents must come off last, or the running sum would carry them
    // into the rows below.
    for (int row = 1; row < rows; ++row)
        if (t.matrixRowBase[row] != 0)
            t.matrixRowBase[row] = truncated(t.matrixRowBase[row] + rowSpacing / unitsPerPixel);
    for (int row = 1; row < rows; ++row)
        t.matrixRowBase[row] += t.matrixRowBase[row - 1];
    for (int row = 0; row < rows; ++row)
        t.matrixRowBase[row] -= rowDescent[row];
    t.matrixColumnX[0] = 0;
    // First the distance from the column before, then the running sum. Widths 20, 30 and 10 with a
    // spacing of 10 pixels give 0, 30, 40 and then left edges 0, 30, 70.
    for (int column = 1; column < columns; ++column)
        t.matrixColumnX[column]
            = truncated(t.matrixColumnWidth[column - 1] + columnSpacing / unitsPerPixel
                + extraSpaces[column] * columnSpacing / (2 * unitsPerPixel));
    for (int column = 1; column < columns; ++column)
        t.matrixColumnX[column] += t.matrixColumnX[column - 1];
    // Half the height as descent centres the matrix on the baseline.
    return {width, height, truncated(0.5 * height), 0, 0};
}

// Chooses the formula for the token's kind. It expects the token's font to be set already, as
// measureToken does. x is the token's offset in its list and matters to operators and tabs;
// previous is the box of the token before it, used by powers and subscripts.
ZrEBox layoutKind(ZrEToken &t, ZrEContext &ctx, int x, const ZrEBox &previous)
{
    const ZrEOptions &options = *ctx.options;
    const ZrEMetrics &metrics = ctx.metrics();
    // Several kinds take this descent instead of their own font's, so that tokens in different
    // fonts share one depth below the baseline.
    const int baseDescent = ctx.baseMetrics().descent;
    ZrEBox box;
    switch (t.kind) {
    case TK_NUMBER: {
        QString shown = displayText(t, options);
        // Measures the en dash in place of the hyphen, which is narrower in most fonts. Only the
        // copy in shown changes, not the token's text.
        if (options.NegativeNumberStyle == NegativeEnDash && shown.startsWith(QLatin1Char('-')))
            shown[0] = QChar(0x2013);
        box = metrics.size(shown);
        box.descent = baseDescent;
        break;
    }
    case TK_POWER:
        return layoutPower(t, ctx, previous);
    case TK_SUBSCRIPT:
        return layoutSubscript(t, ctx, previous);
    case TK_FUNCTION:
    case TK_LISTSEP:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_GREEK:
    case TK_RAW:
    case TK_SPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_LETTER:
    case TK_WHOLE:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_RATIO:
    case TK_CIRCLED:
        return layoutText(t.text, ctx);
    case TK_INVFUNCTION:
        return layoutInvFunction(t, ctx);
    case TK_MODIFIER:
        return layoutModifier(t, ctx);
    case TK_GROUP:
        return layoutGroup(t, ctx);
    case TK_MATRIX:
        return layoutMatrix(t, ctx);
    case TK_SQRT:
        return layoutSqrt(t, ctx);
    case TK_ROOT:
        return layoutRoot(t, ctx);
    case TK_BIGOP:
        return layoutBigOperator(t, ctx);
    case TK_COMPARISON:
    case TK_PLUS:
    case TK_EQUALS:
    case TK_GREATER:
    case TK_LESS:
        box = layoutText(t.text, ctx);
        box.descent = baseDescent;
        // Spacing is part of the operator's width: a sign 10 wide takes 20 between tokens but 15
        // at the start of a list, where there is nothing on its left. The cached width therefore
        // depends on the position, and an operator that moves to or from the start must be marked
        // dirty.
        if (options.SpacedOperators)
            box.width = x != 0 ? box.width * 2 : truncated(box.width * 1.5);
        break;
    case TK_MINUS:
        // The minus is doubled without regard to SpacedOperators or its position, unlike the plus
        // and the comparisons above.
        box = metrics.size(options.ExpandSubtract ? QString(QChar(0x2013)) : t.text);
        box.width *= 2;
        box.descent = baseDescent;
        break;
    case TK_TIMES:
        box = layoutText(displayText(t, options), ctx);
        box.width *= 2;
        box.descent = baseDescent;
        break;
    case TK_TEXT:
        box = metrics.size(displayText(t, options));
        box.descent = baseDescent;
        break;
    case TK_SEGMENT: {
        const ZrEBox content = orPlaceholder(metrics.size(t.text), metrics);
        box = markSize(QStringLiteral("AB"), content, ctx, false);
        box.descent = baseDescent;
        break;
    }
    case TK_VECTOR: {
        const ZrEBox content = orPlaceholder(metrics.size(t.text), metrics);
        const bool descender = isDescenderLetter(t.text);
        box = markSize(QStringLiteral("LC"), content, ctx, descender);
        box.descent = truncated(1.5 * baseDescent);
        // A tilde below must clear the tail of letters such as "g". With both descents at 4, the
        // box goes from 6 to 12 deep.
        if (descender && options.DisplayVect == VectorTildeBelow)
            box.descent = truncated(1.5 * metrics.descent + box.descent);
        break;
    }
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH: {
        // A real copy: metrics is a reference, and measuring the children changes the context's
        // font. The placeholder for empty content has to use the metrics of the token's own font.
        const ZrEMetrics own = metrics;
        const QFont ownFont = ctx.font();
        box = orPlaceholder(measureList(t.children[0], ctx), own);
        // The mark is sized in the token's font, as its painter draws it.
        ctx.setFont(ownFont);
        // The one type serves all three arrow directions, because markSize reserves the same room
        // for each of them.
        const ZrEBox marked = markSize(QStringLiteral("IVLEFT"), box, ctx, false);
        box.width = marked.width;
        box.height = marked.height;
        break;
    }
    case TK_DEGREE:
        box = metrics.size(displayText(t, options));
        break;
    case TK_TAB:
        // Fills up to the next tab stop. With TabWidth 40, a tab at x = 50 is 40 - 10 = 30 wide,
        // and one exactly on a stop at 80 takes the full 40. The check keeps the remainder from
        // dividing by zero.
        if (options.TabWidth > 0)
            box.width = options.TabWidth - x % options.TabWidth;
        break;
    case TK_ARC: {
        const ZrEMetrics own = metrics;
        const QFont ownFont = ctx.font();
        box = orPlaceholder(measureList(t.children[0], ctx), own);
        ctx.setFont(ownFont);
        const ZrEBox marked = markSize(QStringLiteral("arc"), box, ctx, false);
        box.width = marked.width;
        box.height = marked.height;
        break;
    }
    case TK_DIV: {
        const ZrEMetrics own = metrics;
        box = measureList(t.children[0], ctx);
        const ZrEBox division = longDivisionSize(own, box.width, box.height, own.height);
        // The second list stands beside the division and contributes only its width; height and
        // descent come from the first list and the sign. own was copied above because measuring
        // the first list has changed the font.
        box.width = division.width + measureList(t.children[1], ctx).width;
        box.height = division.height;
        break;
    }
    case TK_PERM:
    case TK_COMB:
        return layoutPermComb(t, ctx);
    case TK_ALIGN:
        box.height = metrics.height;
        box.descent = baseDescent;
        // The width is not measured but read from auxSize, which must have been set before the
        // token is laid out.
        box.width = t.auxSize;
        break;
    case TK_FRACTION:
    case TK_STACK:
    case TK_SMALLFRACTION:
        return layoutFraction(t, ctx);
    default:
        // Grouping leftovers and unknown kinds take no room.
        break;
    }
    return box;
}

} // namespace

// Gives the text as shown, which can differ from the stored text. Layout measures this string, so
// drawing has to use the same one for the widths to fit.
QString displayText(const ZrEToken &t, const ZrEOptions &o)
{
    switch (t.kind) {
    case TK_NUMBER:
        if (o.RaiseDecimal) {
            QString shown = t.text;
            // With a raised point "3.14" is shown as "3·14". Only the first point is replaced, and
            // a whole number has none, hence the check for -1.
            const int point = int(shown.indexOf(QLatin1Char('.')));
            if (point >= 0)
                shown[point] = QChar(0x00B7);
            return shown;
        }
        return t.text;
    case TK_TIMES:
        if (o.MultiplyStyle == MultiplyCross)
            return QString(QChar(0x00D7));
        return o.MultiplyStyle == MultiplyDot ? QString(QChar(0x00B7)) : QStringLiteral("*");
    case TK_TEXT: {
        QString shown = t.text;
        shown.remove(QLatin1Char('"'));
        return shown;
    }
    case TK_DEGREE:
        return QString(QChar(0x00B0));
    default:
        return t.text;
    }
}

bool isDescenderLetter(const QString &text)
{
    // Only a single character counts, so an empty text and a longer one such as "py" both give
    // false.
    return text.size() == 1 && QStringLiteral("gjpqy").contains(text.at(0));
}

// Adds the room a mark needs above its content, chosen by the type string. The result carries no
// descent, so callers copy width and height and set or keep the descent themselves. The width is
// at least one average character.
ZrEBox markSize(const QString &type, const ZrEBox &content, const ZrEContext &ctx, bool descender)
{
    const ZrEMetrics &metrics = ctx.metrics();
    const ZrEOptions &options = *ctx.options;
    const int descent = metrics.descent;
    int extra = descent;
    // For a font descent of 10 an ordinary mark adds 10 and the arrow types 13.
    const int raised = truncated(1.33 * descent);
    if (type == QLatin1String("^^"))
        extra = descent + metrics.ascent / 2;
    if ((type == QLatin1String("AB") && options.DoubleCaps != DoubleCapsIgnored)
        || type == QLatin1String("IVRIGHT") || type == QLatin1String("IVLEFT")
        || type == QLatin1String("IVBOTH"))
        extra = std::max(extra, raised);
    if (type == QLatin1String("AB") && options.DoubleCaps == DoubleCapsIgnored)
        extra = 0;
    if (type == QLatin1String("LC")) {
        // Bold and a line below put nothing over the letter, so no height is added. With a tilde
        // below and a font descent of 10, a letter with a tail adds 15 and any other 5.
        if (options.DisplayVect == VectorBold || options.DisplayVect == VectorLineBelow)
            extra = 0;
        else if (options.DisplayVect == VectorTildeBelow)
            extra = descender ? truncated(descent * 1.5) : truncated(descent * 0.5);
        else if (options.DisplayVect == VectorArrow)
            extra = std::max(extra, raised);
    }
    if (type == QLatin1String("arc"))
        extra = std::max(extra, raised);
    return {std::max(content.width, metrics.averageWidth), content.height + extra, 0, 0, 0};
}

// The radical sign leans, so the width it needs grows with the height of the content. One font
// descent is added to the height.
ZrEBox radicalSize(const ZrEMetrics &metrics, int contentWidth, int contentHeight)
{
    return {truncated(contentWidth + zrRadicalSlope * contentHeight),
        contentHeight + metrics.descent, 0, 0, 0};
}

// The sign takes half the content's height in width: content 40 wide and 20 high with a font
// descent of 4 becomes 50 by 24. Empty content has height 0 and would leave no room for the sign,
// hence the fallback.
ZrEBox longDivisionSize(const ZrEMetrics &metrics, int width, int height, int fallbackHeight)
{
    if (height == 0)
        height = fallbackHeight;
    return {truncated(width + 0.5 * height), height + metrics.descent, 0, 0, 0};
}

void groupBrackets(const QString &text, QString &opening, QString &closing)
{
    // The text is split at the first comma: "(,)" gives "(" and ")", and "{,#" gives "{" with no
    // closing bracket, as "#" stands for an invisible one. Without a comma the whole text is the
    // opening bracket.
    const int comma = int(text.indexOf(QLatin1Char(',')));
    opening = comma < 0 ? text : text.left(comma);
    closing = comma < 0 ? QString() : text.mid(comma + 1);
    if (closing == QLatin1String("#"))
        closing.clear();
    if (opening == QLatin1String("#"))
        opening.clear();
}

// Measures the content of a group and, if children[1] holds exactly two tokens, the upper and
// lower limit beside its closing bracket. layoutGroup stretches the brackets to this box, so the
// limits must be included before that.
ZrEBox groupInnerBox(ZrEToken &t, ZrEContext &ctx)
{
    ZrEBox box = measureList(t.children[0], ctx);
    if (t.text.isEmpty() || t.children[1].size() != 2)
        return box;
    const ZrEBox upper = measureToken(*t.children[1].tokens.at(0), ctx, 0, ZrEBox());
    const ZrEBox lower = measureToken(*t.children[1].tokens.at(1), ctx, 0, ZrEBox());
    box.width = truncated(box.width + 1.2 * std::max(upper.width, lower.width));
    // The limits need 1.2 times their joint height. For content 28 high and 8 deep with two limits
    // of 20, that is 48, so 20 are added and a quarter of them go below: height 48, descent 13.
    const int extra = truncated(1.2 * (upper.height + lower.height) - box.height);
    if (extra > 0) {
        box.height += extra;
        box.descent = truncated(box.descent + 0.25 * extra);
    }
    return box;
}

ZrEPaintStyle applyTokenStyle(ZrEToken &t, ZrEContext &ctx)
{
    const ZrETokenStyle s = tokenFont(t, *ctx.options, *ctx.runStyles, true);
    t.cambriaFont = s.font.family().startsWith(QLatin1String("Cambria"));
    ZrEPaintStyle style {s.font, s.color, ctx.options->GeneralPen.pen};
    // The line width follows the font: 1/16 of its size, 1/8 when thick.
    const double sizePt = s.font.pointSizeF() > 0 ? s.font.pointSizeF() : s.font.pixelSize() * 0.75;
    const double widthPt = sizePt * (ctx.options->ThickVinculum ? 0.125 : 0.0625);
    const QPaintDevice *device = ctx.painter->device();
    const int dpi = device ? device->logicalDpiX() : 96;
    // Points become device pixels: a 12 pt font gives a line of 0.75 pt, which is 1 pixel at 96
    // dpi, or 2 pixels when thick.
    style.pen.setWidthF(widthPt / 72.0 * dpi);
    style.pen.setColor(s.color);
    applyPaintStyle(style, ctx);
    return style;
}

void applyPaintStyle(const ZrEPaintStyle &style, ZrEContext &ctx)
{
    ctx.setFont(style.font);
    ctx.painter->setPen(style.pen);
    // QPainter compares brushes by identity only: an equal new brush would
    // still mark the state dirty for every token.
    const QBrush brush(style.color, Qt::SolidPattern);
    if (ctx.painter->brush() != brush)
        ctx.painter->setBrush(brush);
}

// Returns the cached box of a clean token without looking at x or previous. A token whose size
// depends on them, such as a power, an operator or a tab, must be marked dirty when its left
// neighbour or its position changes.
ZrEBox measureToken(ZrEToken &t, ZrEContext &ctx, int x, const ZrEBox &previous)
{
    if (!t.dirty)
        return t.box();
    ZrELayoutHelpers::DepthGuard guard(ctx.layoutDepth);
    ZrEBox box;
    // Past the depth limit, or for an unknown kind, the box stays empty and the children are not
    // visited, which bounds the recursion on very deep trees. measureList counts on the same
    // depth, so a nested level uses up two steps.
    if (ctx.layoutDepth <= maxLayoutDepth && isKnownKind(t.kind)) {
        applyTokenStyle(t, ctx);
        box = layoutKind(t, ctx, x, previous);
    }
    t.setBox(box);
    // Cleared even when the box was left empty, so such a token is not tried again until something
    // marks it dirty.
    t.dirty = false;
    return box;
}

// Adds up widths and finds the common ascent and descent of a list. An empty list has width and
// height 0 but the font's descent. The context is left with whatever font was set last, so callers
// that still need their own must restore it.
ZrEBox measureList(ZrETokenList &list, ZrEContext &ctx)
{
    if (!list.dirty)
        return list.extent;
    ZrELayoutHelpers::DepthGuard guard(ctx.layoutDepth);
    ctx.setFont(ZrEFonts::heightFont(ctx.options->Font));
    ZrEBox size;
    size.descent = ctx.metrics().descent;
    int maxAscent = 0;
    int maxDescent = 0;
    ZrEBox previous;
    if (ctx.layoutDepth <= maxLayoutDepth) {
        for (ZrEToken *token : list.tokens) {
            // The running width is the token's x, and previous is the box just before it. This is
            // how a power or subscript gets to know its base, so the tokens must be measured in
            // order.
            const ZrEBox tokenBox = measureToken(*token, ctx, size.width, previous);
            size.width += tokenBox.width;
            // size still holds the values up to the previous token, so its height minus descent is
            // the ascent so far. Tokens 20 high and 4 deep, then 18 high and 8 deep, give ascent
            // 16, descent 8 and height 24, more than either token.
            maxAscent = std::max(size.height - size.descent, tokenBox.height - tokenBox.descent);
            maxDescent = std::max(maxDescent, tokenBox.descent);
            size.height = maxDescent + maxAscent;
            size.descent = maxDescent;
            previous = tokenBox;
        }
    }
    list.extent = size;
    list.dirty = false;
    return size;
}

namespace {

// Places a power that follows a taller group near the group's top, since the group's bracket may
// be much higher than the exponent. It reads finished heights and list extents and writes only
// shift, so it can run repeatedly with the same result.
void adjustPowersAt(ZrETokenList &list, int depth)
{
    if (depth > maxLayoutDepth)
        return;
    for (ZrEToken *token : list.tokens)
        for (int slot = 0; slot < 2; ++slot)
            adjustPowersAt(token->children[slot], depth + 1);
    for (int i = 0; i + 1 < list.size(); ++i) {
        ZrEToken *group = list.tokens.at(i);
        ZrEToken *power = list.tokens.at(i + 1);
        // A group 40 high and 12 deep, a power 15 high and a list descent of 12 give 40 - 12 - 12
        // + 12 = 28. A power at least as high as the group keeps the shift from layoutPower.
        if (group->kind == TK_GROUP && power->kind == TK_POWER && power->height < group->height)
            power->shift = truncated(
                group->height - 0.8 * power->height - group->descent + list.extent.descent);
    }
}

} // namespace

// Call this after measureList, and again after any new measuring, because laying out a power
// stores a fresh box for it.
void adjustPowersAfterGroups(ZrETokenList &list)
{
    adjustPowersAt(list, 0);
}
