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

ZrEBox layoutText(const QString &text, const ZrEContext &ctx)
{
    const ZrEMetrics h = ctx.heightMetrics();
    return {ctx.metrics().width(text), h.height, h.descent, 0, 0};
}

ZrEBox layoutPower(ZrEToken &t, ZrEContext &ctx, const ZrEBox &base)
{
    // Heights of the base level's font, taken before the exponent's layout.
    const int hp = ctx.metrics().height;
    const int dp = ctx.metrics().descent;
    const ZrEBox e = measureList(t.children[0], ctx);
    ZrEBox b;
    b.width = e.width;
    b.shift = e.shift;
    b.raise = truncated((base.height - base.descent) - 0.3 * hp + e.descent - dp);
    b.height = truncated(base.height - 0.3 * hp - dp + e.height);
    b.descent = base.descent;
    return b;
}

ZrEBox layoutSubscript(ZrEToken &t, ZrEContext &ctx, const ZrEBox &base)
{
    const ZrEBox s = measureList(t.children[0], ctx);
    ZrEBox b;
    b.width = s.width;
    b.shift = s.shift;
    b.raise = -base.descent;
    b.height = base.descent + s.descent + s.height;
    b.descent = base.descent + s.descent;
    return b;
}

ZrEBox layoutFraction(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    const int g = ctx.options->FractionGap;
    const ZrEBox n = measureList(t.children[0], ctx);
    ZrEBox d = measureList(t.children[1], ctx);
    if (d.height == 0) {
        d.width = p.averageWidth;
        d.height = p.height;
    }
    ZrEBox b;
    b.width = std::max(n.width, d.width);
    if (t.kind == TK_SMALLFRACTION) {
        b.height = truncated(n.height + d.height + 0.6 * g);
        t.auxSize = truncated(d.height + 0.3 * g);
        b.descent = truncated(0.8 * d.height);
    } else {
        b.height = n.height + 2 * g + d.height;
        if (t.kind == TK_STACK) {
            t.auxSize = d.height + g;
            b.descent = truncated(p.descent + 0.5 * d.height);
        } else {
            b.descent = truncated(0.8 * d.height);
        }
    }
    return b;
}

ZrEBox layoutSqrt(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    ZrEBox b = measureList(t.children[0], ctx);
    if (b.width == 0) {
        const double pen = ctx.options->GeneralPen.widthPt;
        b.width = p.averageWidth;
        b.height = truncated(p.height + 2 * pen);
        b.descent = truncated(pen + b.descent);
    }
    const ZrEBox r = radicalSize(p, b.width, b.height);
    b.width = r.width;
    b.height = r.height;
    return b;
}

ZrEBox layoutRoot(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    ZrEBox b = measureList(t.children[0], ctx);
    const ZrEBox r = radicalSize(p, b.width, b.height);
    const ZrEBox index = measureList(t.children[1], ctx);
    b.width = r.width + index.width;
    b.height = std::max(r.height, index.height + r.height / 3);
    return b;
}

ZrEBox layoutBigOperator(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    const ZrEOptions &o = *ctx.options;
    const QFont tokenFontCopy = ctx.font();
    ZrEBox a = measureList(t.children[0], ctx);
    if (a.height == 0)
        a.descent = 0;
    const ZrEBox u = measureList(t.children[1], ctx);
    const ZrEBox c = measureList(t.children[2], ctx);
    ZrEBox b;
    const QString &name = t.text;
    if (name == QLatin1String("int")) {
        if (o.IntegralStyle == IntegralBoundsBeside
            || o.IntegralStyle == IntegralBoundsBelowAbove) {
            const int r = o.IntegralStyle == IntegralBoundsBeside
                ? truncated(std::max(2.0 * p.height, 1.2 * (u.height + a.height)))
                : 2 * p.height;
            const ZrEBox g
                = stretchyGlyphBox(ctx, integralSymbol(), ZrEBox {0, r, 0, 0, 0}, o.Font);
            if (o.IntegralStyle == IntegralBoundsBeside) {
                b.width = g.width + std::max(a.width, u.width);
                b.descent = truncated(0.5 * a.height + 0.3333 * g.height);
                b.height = truncated(g.height + 0.5 * a.height + 0.2 * u.height);
            } else {
                b.width = std::max({g.width, a.width, u.width});
                b.descent = truncated(0.3333 * g.height + a.height);
                b.height = g.height + u.height + a.height;
            }
        }
        t.signBox = b;
        b.width += c.width;
        b.height = std::max(b.height, c.height);
    } else if (isOneOf(name, {"sigma", "sum", "product"})) {
        const ZrEBox g = p.size(bigOperatorGlyph(name));
        b.width = std::max({g.width, u.width, a.width});
        b.descent = p.descent + a.height;
        b.height = truncated(u.height + a.height + g.height - 1.5 * p.descent);
        t.signBox = b;
        b.width += c.width;
        b.height = std::max(b.height, c.height);
    } else if (name == QLatin1String("lim")) {
        const ZrEBox g = p.size(QStringLiteral("lim"));
        b.width = std::max(g.width, a.width);
        b.descent = p.descent + a.height - a.descent;
        b.height = a.height > 0 ? g.height + a.height - p.descent : g.height;
    } else if (name == QLatin1String("box")) {
        const int k = o.BoxGap;
        const ZrEBox g = p.size(QStringLiteral("2"));
        b.width = std::max(g.width, a.width) + 2 * k;
        b.descent = truncated(0.5 * k + a.descent);
        b.height = std::max(a.height, g.height) + 2 * k;
    } else if (name == QLatin1String("so")) {
        const ZrEBox g = p.size(QStringLiteral("2"));
        b.width = std::max(g.width, a.width);
        b.descent = a.descent;
        b.height = std::max(a.height, g.height);
    } else if (name == QLatin1String("@")) {
        const ZrEBox g = p.size(QStringLiteral("2"));
        b.width = truncated(a.width + 0.25 * g.width);
        const int h = std::max(g.height, a.height);
        b.descent = truncated(0.6 * h);
        b.height = truncated(1.6 * h);
    }
    ctx.setFont(tokenFontCopy);
    return b;
}

ZrEBox layoutPermComb(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    const ZrEBox g = p.size(QString(QLatin1Char(t.kind == TK_PERM ? 'P' : 'C')));
    const ZrEBox l0 = measureList(t.children[0], ctx);
    const ZrEBox l1 = measureList(t.children[1], ctx);
    ZrEBox b;
    b.width = g.width;
    b.height = g.height;
    const int style = ctx.options->PermCombStyle;
    if (style == PermCombScriptsRight) {
        b.width += std::max(l0.width, l1.width);
        b.height += p.descent;
    } else if (style == PermCombSubscriptLeft || style == PermCombSuperscriptLeft) {
        b.width += l0.width + l1.width;
    }
    b.descent = 2 * ctx.baseMetrics().descent;
    b.height += p.descent;
    return b;
}

ZrEBox layoutInvFunction(ZrEToken &t, ZrEContext &ctx)
{
    const ZrEMetrics p = ctx.metrics();
    ZrEBox b = p.size(t.text.left(3));
    // A new "-1" at every layout; the one before stays with the factory.
    ZrEToken *minusOne = ctx.factory->create(TK_NUMBER);
    minusOne->text = QStringLiteral("-1");
    t.children[0].tokens = {minusOne};
    t.children[0].dirty = true;
    minusOne->assignLevel(t.level + 1, *ctx.options);
    minusOne->stackDepth = t.stackDepth;
    const ZrEBox child = measureList(t.children[0], ctx);
    b.width += child.width;
    const int d = truncated(0.3 * b.height);
    b.height += d;
    b.descent = p.descent - d;
    return b;
}

ZrEBox modifierContentBox(ZrETokenList &list, ZrEContext &ctx)
{
    if (!list.dirty)
        return list.extent;
    ZrEBox b;
    if (list.size() > 1 || (list.size() == 1 && list.tokens.first()->kind != TK_LETTER)) {
        b = measureList(list, ctx);
    } else if (list.size() == 1) {
        ZrEToken *letter = list.tokens.first();
        b = measureToken(*letter, ctx, 0, ZrEBox());
        // A mark sits lower over letters without ascenders.
        if (!letter->text.isEmpty()
            && QStringLiteral("acegijmnoqrsuvwxyz").contains(letter->text.at(0)))
            b.height = truncated(0.75 * b.height);
    }
    list.dirty = false;
    list.extent = b;
    return b;
}

ZrEBox layoutModifier(ZrEToken &t, ZrEContext &ctx)
{
    const QFont own = ctx.font();
    ZrEBox b = modifierContentBox(t.children[0], ctx);
    ctx.setFont(own);
    b = orPlaceholder(b, ctx.metrics());
    const ZrEBox m = markSize(t.text, b, ctx, isDescenderLetter(t.text));
    b.width = m.width;
    b.height = m.height;
    return b;
}

ZrEBox layoutGroup(ZrEToken &t, ZrEContext &ctx)
{
    ZrEBox b = groupInnerBox(t, ctx);
    if (t.text.isEmpty())
        return b;
    QString opening, closing;
    groupBrackets(t.text, opening, closing);
    const QFont &font = ctx.options->Font;
    b.width += stretchyGlyphBox(ctx, opening, b, font).width;
    const ZrEBox c = stretchyGlyphBox(ctx, closing, b, font);
    b.width = truncated(b.width + 0.8333 * c.width);
    if (c.width > 0) {
        b.height = c.height;
        b.descent = c.descent;
    }
    return b;
}

// Walks a matrix's cells column by column: a space or join ends a column;
// further spaces widen the gap after it. Calls cell(token, row, column).
template<typename CellFn, typename SpaceFn>
void walkMatrix(ZrETokenList &cells, CellFn cell, SpaceFn extraSpace)
{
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

ZrEBox layoutMatrix(ZrEToken &t, ZrEContext &ctx)
{
    constexpr int n = ZrEToken::MatrixSlots;
    measureList(t.children[0], ctx);
    const int dpi = ctx.painter->device() ? ctx.painter->device()->logicalDpiX() : 96;
    const double u = zrPageUnitsPerInch / (dpi > 0 ? dpi : 96);
    int rowDescent[n] = {};
    int extraSpaces[n + 1] = {};
    std::fill(t.matrixRowBase, t.matrixRowBase + n, 0);
    std::fill(t.matrixColumnWidth, t.matrixColumnWidth + n, 0);
    std::fill(t.matrixColumnX, t.matrixColumnX + n, 0);
    std::vector<std::pair<ZrEToken *, int>> cellRows;
    ZrEBox previous;
    walkMatrix(
        t.children[0],
        [&](ZrEToken *cell, int r, int c) {
            const ZrEBox box = measureToken(*cell, ctx, 0, previous);
            previous = box;
            // Beyond the arrays a cell is laid out but takes no row or column.
            if (r >= n || c >= n)
                return;
            t.matrixRowBase[r] = std::max(t.matrixRowBase[r], box.height);
            rowDescent[r] = std::max(rowDescent[r], box.descent);
            t.matrixColumnWidth[c] = std::max(t.matrixColumnWidth[c], box.width);
            cellRows.emplace_back(cell, r);
        },
        [&](int c) {
            // Spaces after the last column of the arrays count as none.
            if (c < n)
                ++extraSpaces[c];
        });
    const int maxD = *std::max_element(rowDescent, rowDescent + n);
    for (auto &[cell, r] : cellRows)
        if (rowDescent[r] != maxD)
            cell->descent += maxD - rowDescent[r];
    const double h = ctx.options->MatrixHorizontalSpacing;
    const double v = ctx.options->MatrixVerticalSpacing;
    int w = truncated(t.matrixColumnWidth[0] + extraSpaces[1] * h / (2 * u));
    for (int c = 1; c < n; ++c)
        if (t.matrixColumnWidth[c] > 0)
            w = truncated(w + t.matrixColumnWidth[c] + h / u + extraSpaces[c + 1] * h / (2 * u));
    int ht = t.matrixRowBase[0];
    for (int r = 1; r < n; ++r)
        if (t.matrixRowBase[r] > 0)
            ht = truncated(ht + t.matrixRowBase[r] + v / u);
    for (int r = 1; r < n; ++r)
        if (t.matrixRowBase[r] != 0)
            t.matrixRowBase[r] = truncated(t.matrixRowBase[r] + v / u);
    for (int r = 1; r < n; ++r)
        t.matrixRowBase[r] += t.matrixRowBase[r - 1];
    for (int r = 0; r < n; ++r)
        t.matrixRowBase[r] -= rowDescent[r];
    t.matrixColumnX[0] = 0;
    for (int c = 1; c < n; ++c)
        t.matrixColumnX[c]
            = truncated(t.matrixColumnWidth[c - 1] + h / u + extraSpaces[c] * h / (2 * u));
    for (int c = 1; c < n; ++c)
        t.matrixColumnX[c] += t.matrixColumnX[c - 1];
    return {w, ht, truncated(0.5 * ht), 0, 0};
}

ZrEBox layoutKind(ZrEToken &t, ZrEContext &ctx, int x, const ZrEBox &previous)
{
    const ZrEOptions &o = *ctx.options;
    const ZrEMetrics &p = ctx.metrics();
    const int baseDescent = ctx.baseMetrics().descent;
    ZrEBox b;
    switch (t.kind) {
    case TK_NUMBER: {
        QString shown = displayText(t, o);
        if (o.NegativeNumberStyle == NegativeEnDash && shown.startsWith(QLatin1Char('-')))
            shown[0] = QChar(0x2013);
        b = p.size(shown);
        b.descent = baseDescent;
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
        b = layoutText(t.text, ctx);
        b.descent = baseDescent;
        if (o.SpacedOperators)
            b.width = x != 0 ? b.width * 2 : truncated(b.width * 1.5);
        break;
    case TK_MINUS:
        b = p.size(o.ExpandSubtract ? QString(QChar(0x2013)) : t.text);
        b.width *= 2;
        b.descent = baseDescent;
        break;
    case TK_TIMES:
        b = layoutText(displayText(t, o), ctx);
        b.width *= 2;
        b.descent = baseDescent;
        break;
    case TK_TEXT:
        b = p.size(displayText(t, o));
        b.descent = baseDescent;
        break;
    case TK_SEGMENT: {
        const ZrEBox content = orPlaceholder(p.size(t.text), p);
        b = markSize(QStringLiteral("AB"), content, ctx, false);
        b.descent = baseDescent;
        break;
    }
    case TK_VECTOR: {
        const ZrEBox content = orPlaceholder(p.size(t.text), p);
        const bool descender = isDescenderLetter(t.text);
        b = markSize(QStringLiteral("LC"), content, ctx, descender);
        b.descent = truncated(1.5 * baseDescent);
        if (descender && o.DisplayVect == VectorTildeBelow)
            b.descent = truncated(1.5 * p.descent + b.descent);
        break;
    }
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH: {
        const ZrEMetrics own = p;
        const QFont ownFont = ctx.font();
        b = orPlaceholder(measureList(t.children[0], ctx), own);
        // The mark is sized in the token's font, as its painter draws it.
        ctx.setFont(ownFont);
        const ZrEBox m = markSize(QStringLiteral("IVLEFT"), b, ctx, false);
        b.width = m.width;
        b.height = m.height;
        break;
    }
    case TK_DEGREE:
        b = p.size(displayText(t, o));
        break;
    case TK_TAB:
        if (o.TabWidth > 0)
            b.width = o.TabWidth - x % o.TabWidth;
        break;
    case TK_ARC: {
        const ZrEMetrics own = p;
        const QFont ownFont = ctx.font();
        b = orPlaceholder(measureList(t.children[0], ctx), own);
        ctx.setFont(ownFont);
        const ZrEBox m = markSize(QStringLiteral("arc"), b, ctx, false);
        b.width = m.width;
        b.height = m.height;
        break;
    }
    case TK_DIV: {
        const ZrEMetrics own = p;
        b = measureList(t.children[0], ctx);
        const ZrEBox d = longDivisionSize(own, b.width, b.height, own.height);
        b.width = d.width + measureList(t.children[1], ctx).width;
        b.height = d.height;
        break;
    }
    case TK_PERM:
    case TK_COMB:
        return layoutPermComb(t, ctx);
    case TK_ALIGN:
        b.height = p.height;
        b.descent = baseDescent;
        b.width = t.auxSize;
        break;
    case TK_FRACTION:
    case TK_STACK:
    case TK_SMALLFRACTION:
        return layoutFraction(t, ctx);
    default:
        // Grouping leftovers and unknown kinds take no room.
        break;
    }
    return b;
}

} // namespace

QString displayText(const ZrEToken &t, const ZrEOptions &o)
{
    switch (t.kind) {
    case TK_NUMBER:
        if (o.RaiseDecimal) {
            QString shown = t.text;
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
    return text.size() == 1 && QStringLiteral("gjpqy").contains(text.at(0));
}

ZrEBox markSize(const QString &type, const ZrEBox &content, const ZrEContext &ctx, bool descender)
{
    const ZrEMetrics &p = ctx.metrics();
    const ZrEOptions &o = *ctx.options;
    const int d = p.descent;
    int extra = d;
    const int raised = truncated(1.33 * d);
    if (type == QLatin1String("^^"))
        extra = d + p.ascent / 2;
    if ((type == QLatin1String("AB") && o.DoubleCaps != DoubleCapsIgnored)
        || type == QLatin1String("IVRIGHT") || type == QLatin1String("IVLEFT")
        || type == QLatin1String("IVBOTH"))
        extra = std::max(extra, raised);
    if (type == QLatin1String("AB") && o.DoubleCaps == DoubleCapsIgnored)
        extra = 0;
    if (type == QLatin1String("LC")) {
        if (o.DisplayVect == VectorBold || o.DisplayVect == VectorLineBelow)
            extra = 0;
        else if (o.DisplayVect == VectorTildeBelow)
            extra = descender ? truncated(d * 1.5) : truncated(d * 0.5);
        else if (o.DisplayVect == VectorArrow)
            extra = std::max(extra, raised);
    }
    if (type == QLatin1String("arc"))
        extra = std::max(extra, raised);
    return {std::max(content.width, p.averageWidth), content.height + extra, 0, 0, 0};
}

ZrEBox radicalSize(const ZrEMetrics &p, int contentWidth, int contentHeight)
{
    return {truncated(contentWidth + zrRadicalSlope * contentHeight), contentHeight + p.descent, 0,
        0, 0};
}

ZrEBox longDivisionSize(const ZrEMetrics &p, int width, int height, int fallbackHeight)
{
    if (height == 0)
        height = fallbackHeight;
    return {truncated(width + 0.5 * height), height + p.descent, 0, 0, 0};
}

void groupBrackets(const QString &text, QString &opening, QString &closing)
{
    const int comma = int(text.indexOf(QLatin1Char(',')));
    opening = comma < 0 ? text : text.left(comma);
    closing = comma < 0 ? QString() : text.mid(comma + 1);
    if (closing == QLatin1String("#"))
        closing.clear();
    if (opening == QLatin1String("#"))
        opening.clear();
}

ZrEBox groupInnerBox(ZrEToken &t, ZrEContext &ctx)
{
    ZrEBox b = measureList(t.children[0], ctx);
    if (t.text.isEmpty() || t.children[1].size() != 2)
        return b;
    const ZrEBox u = measureToken(*t.children[1].tokens.at(0), ctx, 0, ZrEBox());
    const ZrEBox l = measureToken(*t.children[1].tokens.at(1), ctx, 0, ZrEBox());
    b.width = truncated(b.width + 1.2 * std::max(u.width, l.width));
    const int e = truncated(1.2 * (u.height + l.height) - b.height);
    if (e > 0) {
        b.height += e;
        b.descent = truncated(b.descent + 0.25 * e);
    }
    return b;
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

ZrEBox measureToken(ZrEToken &t, ZrEContext &ctx, int x, const ZrEBox &previous)
{
    if (!t.dirty)
        return t.box();
    ZrELayoutHelpers::DepthGuard guard(ctx.layoutDepth);
    ZrEBox b;
    if (ctx.layoutDepth <= maxLayoutDepth && isKnownKind(t.kind)) {
        applyTokenStyle(t, ctx);
        b = layoutKind(t, ctx, x, previous);
    }
    t.setBox(b);
    t.dirty = false;
    return b;
}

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
            const ZrEBox r = measureToken(*token, ctx, size.width, previous);
            size.width += r.width;
            maxAscent = std::max(size.height - size.descent, r.height - r.descent);
            maxDescent = std::max(maxDescent, r.descent);
            size.height = maxDescent + maxAscent;
            size.descent = maxDescent;
            previous = r;
        }
    }
    list.extent = size;
    list.dirty = false;
    return size;
}

namespace {

void adjustPowersAt(ZrETokenList &list, int depth)
{
    if (depth > maxLayoutDepth)
        return;
    for (ZrEToken *token : list.tokens)
        for (int l = 0; l < 2; ++l)
            adjustPowersAt(token->children[l], depth + 1);
    for (int i = 0; i + 1 < list.size(); ++i) {
        ZrEToken *group = list.tokens.at(i);
        ZrEToken *power = list.tokens.at(i + 1);
        if (group->kind == TK_GROUP && power->kind == TK_POWER && power->height < group->height)
            power->shift = truncated(
                group->height - 0.8 * power->height - group->descent + list.extent.descent);
    }
}

} // namespace

void adjustPowersAfterGroups(ZrETokenList &list)
{
    adjustPowersAt(list, 0);
}
