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

namespace {

using ZrELayoutHelpers::orPlaceholder;
using ZrELayoutHelpers::truncated;

using ZrELimits::maxLayoutDepth;

bool struckOut(const ZrEToken &t, const ZrEContext &ctx)
{
    return t.sourceRun >= 0 && t.sourceRun < ctx.runStyles->size()
        && ctx.runStyles->at(t.sourceRun).font.strikeOut();
}

// An arrow head with its tip at (tx, ly); right points to the right.
void paintHead(ZrEContext &ctx, int tx, int ly, bool right, int b, int g, int headStyle)
{
    const int back = right ? tx - b : tx + b;
    QPainter *p = ctx.painter;
    if (headStyle == 0) {
        const QPolygon triangle({QPoint(tx, ly), QPoint(back, ly + g), QPoint(back, ly - g)});
        p->drawPolygon(triangle);
    } else if (headStyle == 1) {
        p->drawLine(back, ly + g, tx, ly);
        p->drawLine(back, ly - g, tx, ly);
    }
}

void paintNumber(ZrEToken &t, ZrEContext &ctx, int x, int y)
{
    const ZrEOptions &o = *ctx.options;
    const QString shown = displayText(t, o);
    const ZrEMetrics &p = ctx.metrics();
    if (shown.startsWith(QLatin1Char('-')) && o.NegativeNumberStyle == NegativeEnDash) {
        ctx.drawText(x, y, QChar(0x2013) + shown.mid(1));
    } else if (shown.startsWith(QLatin1Char('-')) && o.NegativeNumberStyle == NegativeRaisedMinus) {
        const QString minus = QStringLiteral("-");
        ctx.drawText(x, y + p.ascent - p.height, minus);
        ctx.drawText(x + p.width(minus), y, shown.mid(1));
    } else {
        ctx.drawText(x, y, shown);
    }
}

void paintVector(ZrEToken &t, ZrEContext &ctx, int x, int y)
{
    const ZrEMetrics &p = ctx.metrics();
    int w = p.width(t.text);
    int h = p.height;
    if (w == 0) {
        w = p.averageWidth;
        h = p.height;
    }
    const int boxWidth = std::max(p.averageWidth, w);
    const int offset = (boxWidth - w) / 2;
    paintMark(
        ctx, x, y, QStringLiteral("LC"), ZrEBox {boxWidth, h, 0, 0, 0}, isDescenderLetter(t.text));
    ctx.drawText(x + offset, y, t.text);
}

void paintFraction(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEBox n = measureList(t.children[0], ctx);
    ZrEBox d = measureList(t.children[1], ctx);
    if (t.children[1].isEmpty())
        d = n;
    // The gap is the one layout used: painting never writes the options.
    const int g = ctx.options->FractionGap;
    const int w = t.width;
    const int bottom = y + t.descent;
    if (t.kind == TK_SMALLFRACTION) {
        paintList(t.children[0], ctx, x + (w - n.width) / 2,
            truncated(bottom - d.height - 0.3 * g - n.descent), strike);
        paintList(t.children[1], ctx, x + (w - d.width) / 2, bottom - d.descent, strike);
        applyPaintStyle(style, ctx);
        ctx.painter->drawLine(x, y - n.descent, x + w, y - n.descent);
        return;
    }
    paintList(
        t.children[0], ctx, x + (w - n.width) / 2, bottom - d.height - n.descent - 2 * g, strike);
    paintList(t.children[1], ctx, x + (w - d.width) / 2, bottom - d.descent, strike);
    if (t.kind == TK_FRACTION) {
        applyPaintStyle(style, ctx);
        const int barY = bottom - g - d.height;
        ctx.painter->drawLine(x, barY, x + w, barY);
    }
}

void paintRoot(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEMetrics own = ctx.metrics();
    ZrEBox r = measureList(t.children[0], ctx);
    if (t.kind == TK_SQRT) {
        r = orPlaceholder(r, own);
        applyPaintStyle(style, ctx);
        const int s = paintRadical(ctx, x, y + t.descent, r.width, r.height);
        paintList(t.children[0], ctx, x + s, y, strike);
        return;
    }
    const ZrEBox index = measureList(t.children[1], ctx);
    paintList(t.children[1], ctx, x, y - r.height / 3, strike);
    const int k = truncated(index.height * zrRadicalSlope);
    const int offset = truncated(index.width - 0.75 * k);
    applyPaintStyle(style, ctx);
    const int s = paintRadical(ctx, x + offset, y + t.descent, r.width, r.height);
    paintList(t.children[0], ctx, x + offset + s, y, strike);
}

void paintBigOperator(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEOptions &o = *ctx.options;
    const ZrEMetrics p = ctx.metrics();
    const ZrEBox a = measureList(t.children[0], ctx);
    const ZrEBox u = measureList(t.children[1], ctx);
    const QString &name = t.text;
    const int w = t.width;
    const int h = t.height;
    const int d = t.descent;
    const bool withOperand = name == QLatin1String("int") || name == QLatin1String("sigma")
        || name == QLatin1String("sum") || name == QLatin1String("product");
    if (name == QLatin1String("int")) {
        const int signHeight = 2 * ctx.baseMetrics().height;
        const ZrEBox content {0, signHeight, truncated(0.33 * signHeight), 0, 0};
        applyPaintStyle(style, ctx);
        const ZrEBox sign = stretchyGlyphBox(ctx, integralSymbol(), content, o.Font);
        const int sw = sign.width;
        auto drawSign = [&](int sx) {
            applyPaintStyle(style, ctx);
            QString symbol = integralSymbol();
            if (!paintFence(ctx, sx, y, symbol, content, o.Font)) {
                applyPaintStyle(style, ctx);
                ctx.drawText(sx, y, plainGlyph(symbol));
            }
        };
        if (o.IntegralStyle == IntegralBoundsBelowAbove) {
            const int wide = std::max({sw, u.width, a.width});
            drawSign(truncated(x + (wide - sw) / 2 - 0.25 * sw));
            paintList(t.children[0], ctx, x + (wide - a.width) / 2, y + d - a.descent, strike);
            paintList(t.children[1], ctx, x + (wide - u.width) / 2,
                y + d + u.height - h - u.descent, strike);
        } else {
            drawSign(truncated(x - 0.25 * sw));
            paintList(t.children[0], ctx, truncated(x + 0.7 * sw), y + d - a.descent, strike);
            paintList(t.children[1], ctx, truncated(x + 0.95 * sw),
                y + d + u.height - h - u.descent, strike);
        }
    } else if (withOperand) {
        const QString glyph = bigOperatorGlyph(name);
        const ZrEBox g = p.size(glyph);
        const int wide = std::max({g.width, u.width, a.width});
        ctx.drawText(x + (wide - g.width) / 2, y + p.descent, glyph);
        paintList(t.children[0], ctx, x + (wide - a.width) / 2,
            y + p.descent + a.height - a.descent, strike);
        paintList(t.children[1], ctx, x + (wide - u.width) / 2,
            truncated(y - g.height + 2.5 * p.descent), strike);
    } else if (name == QLatin1String("lim")) {
        const QString lim = QStringLiteral("lim");
        const int tw = p.width(lim);
        const int wide = std::max(tw, a.width);
        ctx.drawText(x + (wide - tw) / 2, y, lim);
        paintList(t.children[0], ctx, x + (wide - a.width) / 2, y + a.height - a.descent, strike);
    } else if (name == QLatin1String("box") || name == QLatin1String("so")) {
        const ZrEBox two = p.size(QStringLiteral("2"));
        const int cw = std::max(two.width, a.width);
        const int ch = std::max(two.height, a.height);
        if (name == QLatin1String("box")) {
            const int gap = o.BoxGap;
            paintList(t.children[0], ctx, x + gap, y, strike);
            applyPaintStyle(style, ctx);
            ctx.painter->setBrush(Qt::NoBrush);
            const QPointF first(x, truncated(y + a.descent + gap / 2.0));
            const QPointF second(x + cw + 2 * gap, truncated(y + a.descent - ch - 1.5 * gap));
            // Through both corners (a QRect of two points would reach a pixel past them).
            ctx.painter->drawRect(QRectF(first, second).normalized());
        } else {
            paintList(t.children[0], ctx, x, y, strike);
            applyPaintStyle(style, ctx);
            ctx.painter->drawLine(x + cw, y, x, y - ch);
        }
    } else if (name == QLatin1String("@")) {
        const ZrEBox two = p.size(QStringLiteral("2"));
        const int up = std::max(truncated(1.6 * two.height), a.height);
        ctx.painter->drawLine(x, y + d, x, y + d - up);
        paintList(t.children[0], ctx, truncated(x + 0.25 * two.width), y + d - a.descent, strike);
    }
    if (withOperand)
        paintList(t.children[2], ctx, x + t.signBox.width, y, strike);
    Q_UNUSED(w);
}

void paintGroup(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const ZrEBox content = measureList(t.children[0], ctx);
    const bool invisible = t.text.isEmpty();
    const int savedAlign = ctx.matrixAlign;
    if (t.text == QLatin1String("{,#"))
        ctx.matrixAlign = 0;
    QString opening, closing;
    groupBrackets(t.text, opening, closing);
    const bool limits = !invisible && t.children[1].size() == 2;
    const ZrEBox inner = invisible ? content : groupInnerBox(t, ctx);
    const QFont &font = ctx.options->Font;
    int cursor = x;
    ZrEBox bracketBox = inner;
    if (!invisible) {
        applyPaintStyle(style, ctx);
        QString symbol = opening;
        bool tall = paintFence(ctx, cursor, y, symbol, inner, font);
        if (!tall && limits) {
            // Limits need a bracket taller than the content.
            bracketBox.height = truncated(1.5 * inner.height);
            applyPaintStyle(style, ctx);
            symbol = opening;
            tall = paintFence(ctx, cursor, y, symbol, bracketBox, font);
        }
        if (tall) {
            cursor += stretchyGlyphBox(ctx, opening, bracketBox, font).width;
        } else {
            applyPaintStyle(style, ctx);
            ctx.drawText(cursor, y, plainGlyph(symbol));
            cursor += ctx.metrics().width(plainGlyph(symbol));
        }
    }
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
        const ZrEBox sized = stretchyGlyphBox(ctx, opening, bracketBox, font);
        ZrEToken *upper = t.children[1].tokens.at(0);
        ZrEToken *lower = t.children[1].tokens.at(1);
        ZrEStrikeState none;
        paintToken(*upper, ctx, cursor,
            truncated(y + sized.descent - sized.height + upper->height / 2.0), true, none);
        paintToken(*lower, ctx, cursor, y + sized.descent, true, none);
    }
    if (t.style == GroupOverlined) {
        applyPaintStyle(style, ctx);
        const int top = y + t.descent - t.height;
        ctx.painter->drawLine(x, top, std::max(cursor, x + t.width), top);
    }
    ctx.matrixAlign = savedAlign;
}

void paintLongDivision(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &style, int x, int y, ZrEStrikeState &strike)
{
    const int fallback = ctx.metrics().height;
    const ZrEBox dividend = measureList(t.children[0], ctx);
    const ZrEBox divisor = measureList(t.children[1], ctx);
    paintList(t.children[1], ctx, x, y, strike);
    applyPaintStyle(style, ctx);
    ctx.painter->setBrush(Qt::NoBrush);
    const int b = paintLongDivisionBracket(
        ctx, x + divisor.width, y, dividend.width, dividend.height, dividend.descent, fallback);
    paintList(t.children[0], ctx, x + divisor.width + b, y, strike);
}

void paintPermComb(
    ZrEToken &t, ZrEContext &ctx, const ZrEPaintStyle &own, int x, int y, ZrEStrikeState &strike)
{
    const QString letter(QLatin1Char(t.kind == TK_PERM ? 'P' : 'C'));
    const int l = ctx.metrics().width(letter);
    const ZrEBox s0 = measureList(t.children[0], ctx);
    const ZrEBox s1 = measureList(t.children[1], ctx);
    const int h = t.height;
    const int d = t.descent;
    const int style = ctx.options->PermCombStyle;
    if (style == PermCombScriptsRight) {
        ctx.drawText(x, y, letter);
        paintList(t.children[1], ctx, x + l, y + d + s0.height - h - s0.descent, strike);
        paintList(t.children[0], ctx, x + l, y + d - s0.descent, strike);
    } else if (style == PermCombSubscriptLeft || style == PermCombSuperscriptLeft) {
        const int f
            = style == PermCombSubscriptLeft ? d - s0.descent : d + s0.height - h - s0.descent;
        paintList(t.children[1], ctx, x, y + f, strike);
        // The letter is the token's own, in its font and colour.
        applyPaintStyle(own, ctx);
        ctx.drawText(x + s1.width, y, letter);
        paintList(t.children[0], ctx, x + s1.width + l, y + d - s0.descent, strike);
    }
}

void paintModifier(ZrEToken &t, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike)
{
    const ZrEBox content = orPlaceholder(t.children[0].extent, ctx.metrics());
    paintMark(ctx, x, y, t.text, content, isDescenderLetter(t.text));
    paintList(t.children[0], ctx, x, y, strike);
}

void paintMatrix(ZrEToken &t, ZrEContext &ctx, int x, int y, ZrEStrikeState &strike)
{
    constexpr int n = ZrEToken::MatrixSlots;
    int row = 0;
    int column = 0;
    bool afterSpace = false;
    bool first = true;
    const int top = y + t.descent - t.height;
    for (ZrEToken *cell : t.children[0].tokens) {
        if (cell->kind == TK_SPACE || cell->kind == TK_JOIN) {
            if (!afterSpace)
                ++column;
            row = 0;
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        if (row < n && column < n) {
            const int free = t.matrixColumnWidth[column] - cell->width;
            const int offset = ctx.matrixAlign == 1 ? free / 2 : ctx.matrixAlign == 2 ? free : 0;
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
    const ZrEOptions &o = *ctx.options;
    const ZrEMetrics &p = ctx.metrics();
    switch (t.kind) {
    case TK_NUMBER:
        paintNumber(t, ctx, x, y);
        break;
    case TK_POWER:
    case TK_SUBSCRIPT:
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
        ctx.drawText(x, y, displayText(t, o));
        break;
    case TK_LETTER:
        ctx.drawText(x, y, copyText(t.text));
        break;
    case TK_INVFUNCTION: {
        const QString name = t.text.left(3);
        const int at = x + p.width(name);
        const int raisedY = truncated(y - p.ascent * o.PowerRaise * 1.1);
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
        const QString shown = displayText(t, o).left(1);
        ctx.drawText(o.SpacedOperators && !isFirst ? x + t.width / 4 : x, y, shown);
        break;
    }
    case TK_MINUS:
        ctx.drawText(
            x + t.width / 4, y, o.ExpandSubtract ? QString(QChar(0x2013)) : t.text.left(1));
        break;
    case TK_SEGMENT: {
        const ZrEBox content = orPlaceholder(p.size(t.text), p);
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
        const ZrEBox content = orPlaceholder(measureList(t.children[0], ctx), p);
        applyPaintStyle(style, ctx);
        const char *type = t.kind == TK_ARROWRIGHT ? "IVRIGHT"
            : t.kind == TK_ARROWLEFT               ? "IVLEFT"
                                                   : "IVBOTH";
        paintMark(ctx, x, y, QLatin1String(type), content, false);
        paintList(t.children[0], ctx, x, y, strike);
        break;
    }
    case TK_DEGREE:
        ctx.drawText(x, y - p.descent, displayText(t, o));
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
        const ZrEBox content = orPlaceholder(measureList(t.children[0], ctx), p);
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

int paintRadical(ZrEContext &ctx, int x, int y, int w, int h)
{
    const int d = ctx.metrics().descent / 2;
    const double yy = y - d;
    const QPointF p0(x, yy - 0.25 * h);
    const QPointF p1(x + 0.04166667 * h, yy - 0.29166667 * h);
    const QPointF p2(x + 0.29166667 * h, yy - 0.04166667 * h);
    const QPointF p3(x + 0.304158019 * h, yy - 0.112508647 * h);
    const QPointF p4(x + 0.08333333 * h, yy - 0.33333333 * h);
    const QPointF p5(x + zrRadicalSlope * h, y - d - h);
    const QPointF p6(p5.x() + w, p5.y());
    const QPointF tick[] = {p0, p1, p2, p3, p4};
    ctx.painter->drawPolygon(tick, 5, Qt::OddEvenFill);
    ctx.painter->drawLine(p3, p5);
    ctx.painter->drawLine(p5, p6);
    return truncated(p5.x() - x);
}

void paintMark(
    ZrEContext &ctx, int x, int y, const QString &type, const ZrEBox &content, bool descender)
{
    const ZrEOptions &o = *ctx.options;
    const ZrEMetrics &p = ctx.metrics();
    QPainter *painter = ctx.painter;
    const int w = content.width;
    const int h = content.height;
    const int dd = content.descent;
    const int bigD = p.descent;
    const int c = p.averageWidth;
    const int b = truncated(1.33 * bigD);
    const int g = b / 2;
    const int heads = o.ArrowHeadStyle;
    if (type == QLatin1String("_")) {
        const int ly = y + dd - h + (descender ? bigD : 0);
        painter->drawLine(x, ly, x + w, ly);
    } else if (type == QLatin1String("AB")) {
        const int ly = y + dd - h + g;
        if (o.DoubleCaps >= DoubleCapsVector && o.DoubleCaps <= DoubleCapsLine)
            painter->drawLine(x, ly, x + w, ly);
        if (o.DoubleCaps == DoubleCapsVector || o.DoubleCaps == DoubleCapsLine)
            paintHead(ctx, x + w, ly, true, b, g, heads);
        if (o.DoubleCaps == DoubleCapsLine)
            paintHead(ctx, x, ly, false, b, g, heads);
    } else if (type == QLatin1String("arc")) {
        painter->drawArc(QRect(x + 1, y + dd - h - b + 1, w, 2 * b), 0, 180 * 16);
    } else if (type == QLatin1String("IVRIGHT") || type == QLatin1String("IVLEFT")
        || type == QLatin1String("IVBOTH")) {
        const int ly = y + dd - h - g;
        painter->drawLine(x, ly, x + w, ly);
        if (type != QLatin1String("IVLEFT"))
            paintHead(ctx, x + w, ly, true, b, g, heads);
        if (type != QLatin1String("IVRIGHT"))
            paintHead(ctx, x, ly, false, b, g, heads);
    } else if (type == QLatin1String(":")) {
        const QString dot = QStringLiteral(".");
        ctx.drawText(x + w / 2 - p.width(dot) / 2, y + dd - h, dot);
    } else if (type == QLatin1String("::")) {
        const QString dot = QStringLiteral(".");
        const int half = p.width(dot) / 2;
        ctx.drawText(x + w / 2 - c / 3 - half, y + dd - h, dot);
        ctx.drawText(x + w / 2 + c / 3 - half, y + dd - h, dot);
    } else if (type == QLatin1String("^^")) {
        const QString hat = QStringLiteral("^");
        ctx.drawText(x + w / 2 - p.width(hat) / 2, y + dd - h + bigD, hat);
    } else if (type == QLatin1String("LC")) {
        if (o.DisplayVect == VectorLineBelow) {
            const int k = descender ? 4 * bigD : 2 * bigD;
            painter->drawLine(x, y + k / 3, x + c, y + k / 3);
        } else if (o.DisplayVect == VectorTildeBelow) {
            const QString tilde = QStringLiteral("~");
            ctx.drawText(x + w / 2 - p.width(tilde) / 2,
                descender ? truncated(y + 3.5 * bigD) : truncated(y + 2.5 * bigD), tilde);
        } else if (o.DisplayVect == VectorArrow) {
            const int ly = y + dd - h + b;
            painter->drawLine(x, ly, x + w, ly);
            paintHead(ctx, x + w, ly, true, b, g, 0);
        }
    }
}

int paintLongDivisionBracket(
    ZrEContext &ctx, int x, int y, int w, int h, int contentDescent, int fallbackHeight)
{
    if (h == 0)
        h = fallbackHeight;
    const int top = y + contentDescent - h;
    ctx.painter->drawArc(
        QRect(truncated(x - 0.25 * h), top, truncated(0.5 * h), h), -90 * 16, 180 * 16);
    ctx.painter->drawLine(x, top, truncated(x + w + 0.33 * h), top);
    return truncated(0.33 * h);
}

void closeStrike(ZrEContext &ctx, ZrEStrikeState &strike)
{
    if (!strike.open)
        return;
    ctx.painter->drawLine(strike.rect.topLeft(), strike.rect.bottomRight());
    strike.open = false;
    strike.rect = QRect();
}

ZrEBox paintToken(ZrEToken &t, ZrEContext &ctx, int x, int y, bool isFirst, ZrEStrikeState &strike)
{
    ZrELayoutHelpers::DepthGuard guard(ctx.paintDepth);
    if (ctx.paintDepth > maxLayoutDepth)
        return t.box();
    const ZrEPaintStyle style = applyTokenStyle(t, ctx);
    paintKind(t, ctx, style, x, y, isFirst, strike);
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
        const int baseline = y + token.shift;
        paintToken(token, ctx, at, baseline, i == 0, strike);
        const ZrEBox box = measureToken(token, ctx, at - x, previous);
        previous = box;
        const bool struck = struckOut(token, ctx);
        const QRect tokenBox(at, baseline + box.descent - box.height, box.width, box.height);
        if (!strike.open && struck && token.kind != TK_GROUP) {
            strike.open = true;
            strike.rect = tokenBox;
        } else if (strike.open && struck) {
            strike.rect = strike.rect.united(tokenBox);
        } else if (strike.open && !struck) {
            closeStrike(ctx, strike);
        }
        at += box.width;
    }
}
