#include "ZrEFonts.h"

#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrEquationEngine.h"
#include "ZrNumeric.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

namespace {

// Stored family, installed stand-in with the same metrics and code layout.
struct FamilySubstitute
{
    const char *family;
    const char *standIn;
};

constexpr FamilySubstitute familySubstitutes[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Cambria", "Caladea"},
    // Draws the bracket pieces at the Symbol code points 0xE6 to 0xFE.
    {"Symbol", "Standard Symbols PS"},
    // Has the circled numbers that deviceText maps the Wingdings codes to.
    {"Wingdings", "DejaVu Sans"},
};

// The cache is keyed by the name exactly as spelled, though the table is matched without regard to
// case. The returned reference points into the cache, so use it before the next call, whose insert
// may move the entries.
const QString &usedFamily(const QString &family)
{
    // One GUI thread; the answer for a family never changes while running.
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return it.value();
    QString used = family;
    for (const FamilySubstitute &s : familySubstitutes)
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0
            && !QFontDatabase::hasFamily(family)) {
            used = QLatin1String(s.standIn);
            break;
        }
    return cache.insert(family, used).value();
}

bool beginsWithCambria(const QString &family)
{
    return family.startsWith(QLatin1String("Cambria"));
}

// QFont reports -1 for the unit it was not set in, so the size is scaled in whichever unit the
// font uses.
void scalePointSize(QFont &font, double factor)
{
    // A step that would leave no size at all keeps the size it had.
    if (font.pointSizeF() > 0) {
        const double size = font.pointSizeF() * factor;
        if (size > 0)
            font.setPointSizeF(size);
    } else if (font.pixelSize() > 0) {
        const int size = truncatedToInt(font.pixelSize() * factor);
        if (size > 0)
            font.setPixelSize(size);
    }
}

} // namespace

QFont ZrEFonts::deviceFont(const QFont &font)
{
    const QString &family = usedFamily(font.family());
    if (family == font.family())
        return font;
    QFont used = font;
    used.setFamily(family);
    return used;
}

bool ZrEFonts::mapsText(const QFont &font)
{
    return font.family().compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
}

QString ZrEFonts::deviceText(const QFont &font, const QString &text)
{
    if (!mapsText(font))
        return text;
    QString mapped = text;
    for (QChar &c : mapped) {
        // The circled zero lies apart from the circled one to ten in Unicode, hence its own case.
        // 0x81 becomes U+2460 (one) and 0x8A becomes U+2469 (ten).
        if (c.unicode() == 0x80)
            c = QChar(0x24EA);
        else if (c.unicode() > 0x80 && c.unicode() <= 0x8A)
            c = QChar(0x2460 + c.unicode() - 0x81);
    }
    return mapped;
}

QFont ZrEFonts::heightFont(const QFont &font)
{
    if (font.family() != QLatin1String("Cambria Math"))
        return font;
    QFont cambria = font;
    cambria.setFamily(QStringLiteral("Cambria"));
    return cambria;
}

// The family stays the stored name "Symbol"; deviceFont still has to be applied where that font is
// not installed.
QFont ZrEFonts::symbolFont(const QFont &font)
{
    QFont symbol = font;
    symbol.setFamily(QStringLiteral("Symbol"));
    symbol.setBold(true);
    return symbol;
}

// Later steps override earlier ones: the options' base font, the source run's style, the level
// scaling, the rules of the token's kind, and last the marking. A sourceRun outside runStyles
// counts as no run.
ZrETokenStyle tokenFont(
    const ZrEToken &token, const ZrEOptions &o, const QList<ZrERunStyle> &runStyles, bool scale)
{
    ZrETokenStyle style {o.Font, o.FontColor};
    const bool hasRun = token.sourceRun >= 0 && token.sourceRun < runStyles.size();
    if (hasRun) {
        style.font = runStyles.at(token.sourceRun).font;
        style.font.setUnderline(false);
        style.color = runStyles.at(token.sourceRun).color;
    }
    // The two factors multiply. With a fraction ratio of 0.2, a maximum of 2 and a stackDepth of
    // 3, 20 points become 20 * 0.6 = 12; a power ratio of 0.3 at level 1 then gives 8.4.
    if (scale) {
        scalePointSize(
            style.font, 1.0 - o.FracLevelRatio * std::min(o.FracLevelMax, token.stackDepth));
        scalePointSize(
            style.font, 1.0 - o.PowerLevelRatio * std::min(double(o.PowerLevelMax), token.level));
    }
    QFont &font = style.font;
    // Where this is false, the function, unit and letter cases leave the colour alone and skip
    // their configured family, but still set bold and italic.
    const bool ownStyle = !o.UseOneFont && !hasRun;
    auto toMath = [&font] { font.setFamily(QStringLiteral("Cambria Math")); };
    switch (token.kind) {
    case TK_FUNCTION:
        font.setBold(o.FunctionsBold);
        font.setItalic(o.FunctionsItalic);
        if (ownStyle && !o.FunctionFont.isEmpty())
            font.setFamily(o.FunctionFont);
        if (ownStyle)
            style.color = o.FunctionColor;
        break;
    case TK_BIGOP:
        // The enlargement comes on top of the level scaling, so a sum reduced to 8 points is drawn
        // at 24. Other operators, such as "lim", keep the surrounding size.
        if (scale
            && (token.text == QLatin1String("sigma") || token.text == QLatin1String("sum")
                || token.text == QLatin1String("product")))
            scalePointSize(font, 3.0);
        break;
    case TK_UNIT:
        font.setBold(o.UnitsBold);
        font.setItalic(o.UnitsItalic);
        if (ownStyle && !o.UnitsFont.isEmpty())
            font.setFamily(o.UnitsFont);
        if (ownStyle)
            style.color = o.UnitColor;
        break;
    case TK_TEXT:
        // Quoted text follows its own switches (the header view relies on them).
        font.setBold(o.QuoteBold);
        font.setItalic(o.QuoteItalic);
        break;
    case TK_SYMBOL:
    case TK_COMPARISON:
        toMath();
        font.setBold(true);
        break;
    case TK_GREEK:
        toMath();
        font.setBold(o.GreekBold);
        font.setItalic(o.GreekItalic);
        if (!o.UseOneFont)
            style.color = o.GreekColor;
        break;
    case TK_TIMES:
        toMath();
        if (o.MultiplyStyle == MultiplyDot && !hasRun)
            font.setBold(true);
        break;
    case TK_LETTER:
        // The test also sees a family that came from a run, so an italic variable in a Cambria run
        // changes to Times New Roman too.
        if (o.VariablesItalic && beginsWithCambria(font.family()))
            font.setFamily(QStringLiteral("Times New Roman"));
        font.setBold(o.VariablesBold);
        font.setItalic(o.VariablesItalic);
        if (ownStyle)
            style.color = o.VariableColor;
        break;
    case TK_VECTOR:
    case TK_PERM:
    case TK_COMB:
        font.setBold(true);
        break;
    case TK_WHOLE:
        scalePointSize(font, 1.45);
        break;
    case TK_CHECK:
        toMath();
        if (o.redTicks)
            style.color = QColor(Qt::red);
        break;
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        toMath();
        break;
    default:
        break;
    }
    // Marking can switch bold and italic on but not off, and it comes after the kind's rules so
    // that they cannot undo it. Tokens with a run style are not marked.
    if (!hasRun) {
        if (o.MarkBold)
            font.setBold(true);
        if (o.MarkItalic)
            font.setItalic(true);
        if (o.MarkColored)
            style.color = o.MarkColor;
    }
    font.setStrikeOut(false);
    return style;
}
