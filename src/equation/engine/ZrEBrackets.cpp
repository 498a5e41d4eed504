/*
 * Decides how a bracket, bar or integral sign is shown beside its content: as a plain glyph while
 * the content is at most 1.2 line heights tall, otherwise in a tall form. stretchyGlyphBox gives
 * the size for layout and paintFence does the drawing, and both apply the same height test, so a
 * change to one needs the same change in the other. The tall forms come from fencePieces, except
 * for the double brackets, which are drawn with lines. Both functions may leave another font set
 * in the context.
 */
#include "ZrEBrackets.h"

#include "ZrEContext.h"
#include "ZrGlobalTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double plainLimit = 1.2; // line heights a plain glyph may span

ZrEFencePieces fromTable(const ZrSymbolPiece &p)
{
    return {p.whole, p.top, p.extender, p.middle, p.bottom, true};
}

bool isDoubleBracket(const QString &symbol)
{
    // The order of the characters matters: "[|" and "|]" are double brackets, while "|[" and "]|"
    // count as simple bars in isBar.
    return symbol == QLatin1String("[|") || symbol == QLatin1String("|]");
}

bool isBar(const QString &symbol)
{
    return symbol == QLatin1String("|") || symbol == QLatin1String("|[")
        || symbol == QLatin1String("]|");
}

} // namespace

ZrEFencePieces fencePieces(const QString &symbol)
{
    const ZrSymbolPieces &t = gSymbolPieces;
    // Looks at the first character only, so text after the integral code does not matter.
    if (!symbol.isEmpty() && symbol.at(0) == t.integral.whole)
        return fromTable(t.integral);
    if (isBar(symbol)) {
        // A bar uses one piece for bottom, extension and top. The null middle makes brace() false,
        // so two pieces are enough.
        const QChar bar(0xEF);
        return {QLatin1Char('|'), bar, bar, QChar(), bar, true};
    }
    if (symbol == QLatin1String("("))
        return fromTable(t.leftParenthesis);
    if (symbol == QLatin1String(")"))
        return fromTable(t.rightParenthesis);
    if (symbol == QLatin1String("[") || symbol == QLatin1String("[|"))
        return fromTable(t.leftBracket);
    if (symbol == QLatin1String("]") || symbol == QLatin1String("|]"))
        return fromTable(t.rightBracket);
    if (symbol == QLatin1String("{"))
        return fromTable(t.leftBrace);
    if (symbol == QLatin1String("}"))
        return fromTable(t.rightBrace);
    return {};
}

QString integralSymbol()
{
    return QString(gSymbolPieces.integral.whole);
}

QString bigOperatorGlyph(const QString &name)
{
    return QString(QChar(name == QLatin1String("product") ? 0x03A0 : 0x03A3));
}

QString plainGlyph(const QString &symbol)
{
    if (symbol == QLatin1String("]|") || symbol == QLatin1String("|["))
        return QStringLiteral("|");
    // The code 0xF2 is the integral only in the Symbol font.
    if (!symbol.isEmpty() && symbol.at(0) == gSymbolPieces.integral.whole)
        return QString(QChar(0x222B));
    return symbol;
}

ZrEBox stretchyGlyphBox(
    ZrEContext &ctx, const QString &symbol, const ZrEBox &content, const QFont &font)
{
    const ZrEMetrics m = ctx.metricsOf(font);
    const int r = content.height;
    // With a line height of 20, content 23 high keeps the plain glyph and content 25 high goes on
    // to the tall form. Double brackets take the tall form at any height.
    if (plainLimit * m.height >= r && !isDoubleBracket(symbol))
        return {m.width(plainGlyph(symbol)), m.height, content.descent, 0, 0};
    const ZrEFencePieces pieces = fencePieces(symbol);
    const QString glyph
        = pieces.known && !isDoubleBracket(symbol) ? QString(pieces.bottom) : QString();
    // The piece count is estimated from whole line heights and rounded up to an even number of at
    // least 2. Content of 100 with a line height of 20 gives n 5 and j 6, so the point size is
    // int(100 / 5.25) = 19.
    const int n = m.height > 0 ? r / m.height : 0;
    const int k = std::max(n, 2);
    const int j = int(2 * std::ceil((k - 2) * 0.5) + 2);
    // The pieces are glyphs of the Symbol font: measure them there.
    QFont resized = ZrEFonts::symbolFont(font);
    const int size = int(r / (0.75 * (j + 1)));
    // A point size must be above 0, which small content would otherwise miss.
    resized.setPointSize(std::max(size, 1));
    ctx.setFont(resized);
    const ZrEMetrics rm = ctx.metrics();
    ZrEBox b;
    b.width = isDoubleBracket(symbol) ? rm.averageWidth : rm.width(glyph);
    b.height = r + m.descent;
    b.descent = m.descent / 2 + content.descent;
    return b;
}

void fitFontToAscent(ZrEContext &ctx, int target)
{
    // Searched on metrics alone; the painter gets the font found, once.
    QFont f0 = ctx.font();
    auto ascent = [&ctx, &f0] { return ctx.metricsOf(ZrEFonts::heightFont(f0)).ascent; };
    auto step = [&f0](double by) {
        f0.setPointSizeF(f0.pointSizeF() + by);
        f0.setWeight(QFont::Black);
    };
    int a = ascent();
    if (target < a) {
        // A far too large font first jumps down by whole steps to near the
        // size the ratio of ascents gives, while its ascent stays too large.
        const double steps = std::floor(f0.pointSizeF() * (1.0 - 1.25 * target / a) / 0.25);
        if (steps > 8) {
            QFont jumped = f0;
            jumped.setPointSizeF(f0.pointSizeF() - 0.25 * steps);
            jumped.setWeight(QFont::Black);
            // The jump is tried on a copy first. Landing at or below the target would skip the
            // size at which the loop has to stop.
            if (jumped.pointSizeF() > 0.5
                && target < ctx.metricsOf(ZrEFonts::heightFont(jumped)).ascent) {
                step(-0.25 * steps);
                a = ascent();
            }
        }
        // Ends at the latest when the size would reach 0.
        while (a > 0 && target < a && f0.pointSizeF() > 0.5) {
            step(-0.25);
            a = ascent();
        }
        // Takes back the last quarter point, the one that ended the loop.
        step(0.25);
    } else {
        // Ten steps add at most 2.5 points, so a target far above the font's ascent is not
        // reached.
        for (int i = 0; i < 10 && a < target; ++i) {
            step(0.25);
            a = ascent();
        }
    }
    ctx.setFont(f0);
}

bool paintFence(
    ZrEContext &ctx, int x, int y, QString &symbol, const ZrEBox &content, const QFont &font)
{
    const QFont f = ZrEFonts::symbolFont(font);
    const ZrEMetrics m2 = ctx.metricsOf(f);
    // The plain glyph is the common case: decided before the painter changes.
    if (plainLimit * m2.height >= content.height && !isDoubleBracket(symbol)) {
        if (symbol == QLatin1String("]|") || symbol == QLatin1String("|["))
            symbol = QStringLiteral("|");
        // False leaves the plain glyph to the caller, which finds the text to draw in symbol.
        return false;
    }
    ctx.setFont(f);
    // Passing f makes the height test inside come out as it did above. The call also sets the
    // resized font, which is the size fitFontToAscent starts from, so it has to come first.
    const ZrEBox g = stretchyGlyphBox(ctx, symbol, content, f);
    const ZrEFencePieces pieces = fencePieces(symbol);
    if (!pieces.known)
        return true;
    // A brace needs bottom, middle and top, other signs bottom and top. Content of 100 with an
    // ascent of 18 gives 6 pieces, each 16 pixels apart.
    const int q = pieces.brace() ? 3 : 2;
    const int count
        = int(std::ceil(std::max(double(content.height) / std::max(m2.ascent, 1), double(q))));
    const int ph = content.height / count;
    fitFontToAscent(ctx, ph);
    const ZrEMetrics m = ctx.metrics();
    if (isDoubleBracket(symbol)) {
        QPainter *p = ctx.painter;
        const int c = m.averageWidth;
        // The content's descent fixes the lower edge; the upper one lies a full content height
        // above it.
        const int bottom = y + content.descent;
        const int top = bottom - content.height;
        if (symbol == QLatin1String("[|")) {
            p->drawLine(x + c, bottom, x, bottom);
            p->drawLine(x, bottom, x, top);
            p->drawLine(x, top, x + c, top);
        } else {
            p->drawLine(x, bottom, x + c, bottom);
            p->drawLine(x + c, bottom, x + c, top);
            p->drawLine(x + c, top, x, top);
        }
        p->drawLine(x + c / 2, top, x + c / 2, bottom);
        return true;
    }
    const int xoff = int(0.25 * m.width(QString(pieces.bottom)));
    const int s = m.descent;
    const int dd = g.descent;
    const int middle = (count + 1) / 2;
    // Stacks from the bottom up, each piece ph higher than the last. With 6 pieces a brace has its
    // middle at number 3.
    for (int i = 1; i <= count; ++i) {
        QChar piece = pieces.extension;
        if (i == 1)
            piece = pieces.bottom;
        else if (i == count)
            piece = pieces.top;
        else if (i == middle && pieces.brace())
            piece = pieces.middle;
        ctx.drawText(x + xoff, y + dd - s - (i - 1) * ph, QString(piece));
    }
    return true;
}
