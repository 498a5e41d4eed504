/*
 * Writes a token tree as markup text in whichever format the given spelling record describes.
 * textExportList runs a walk over one list, whose writeToken leads to textExportToken; that picks
 * the text by kind and calls textExportList again for child lists, so nesting is plain recursion.
 * A power or subscript builds the text of the token before it into its own and reports this
 * through the consumed flag, so that it is not written twice. Option styles index the record's
 * tables, and a style outside its table writes nothing for that part.
 */
#include "ZrETextExport.h"

#include "ZrEExportWalk.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrLocaleSeparators.h"

namespace {

// Connects the list walk of the base class to textExportToken. It holds references only, so the
// spelling and the options must outlive it; textExportList keeps it as a local for one call.
class TextWalk : public ZrEExportWalk
{
public:
    TextWalk(const ZrETextSpelling &spelling, const ZrEOptions &options)
        : spelling(spelling), options(options)
    { }

protected:
    QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) override
    {
        return textExportToken(spelling, token, pending, consumed, options);
    }

private:
    const ZrETextSpelling &spelling;
    const ZrEOptions &options;
};

// fromLatin1 makes one character of each byte, so a table entry must not contain multi-byte UTF-8
// sequences.
QString around(const ZrETextSpelling::Pair &pair, const QString &inner)
{
    return QString::fromLatin1(pair.open) + inner + QString::fromLatin1(pair.close);
}

/// The entry of a style table; nullptr (nothing written) outside it.
template<typename Entry, std::size_t Count>
const Entry *styleEntry(const Entry (&table)[Count], int style)
{
    // Both ends are tested because the style is a signed option value: in a table of three, 2
    // gives the last entry, while -1 and 3 give nullptr. The cast keeps the comparison signed.
    return style >= 0 && style < int(Count) ? &table[style] : nullptr;
}

/// A group's brackets: the bracket table, except that a bar stretches and
/// an open side without a bracket is the invisible one a closing side needs.
QString groupBracket(const ZrETextSpelling &spelling, const QString &bracket, bool opening)
{
    // The same character opens and closes, so only the flag tells the sides apart; the bracket
    // table, which sees nothing but the text, could not.
    if (bracket == QLatin1String("|"))
        return QString::fromLatin1(opening ? spelling.singleBar.open : spelling.singleBar.close);
    // StarMath needs a left for each right, so a group with the text ",)" opens with "{left none "
    // and closes with " right)}". A closing "," goes to the bracket table instead.
    if (opening && bracket == QLatin1String(","))
        return QString::fromLatin1(spelling.noOpening);
    return spelling.bracket(bracket);
}

QString group(const ZrETextSpelling &spelling, const ZrEToken &t, const ZrEOptions &options)
{
    const QString content = textExportList(spelling, t.children[0], QString(), QString(), options);
    QString out;
    // Whole texts are tested before their end characters. Split into its ends, "|,|" would come
    // out as two one-sided bars and "[|,|]" as plain square brackets.
    if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
        out = around(spelling.bars, content);
    else if (t.text == QLatin1String("[|,|]"))
        out = around(spelling.doubleBrackets, content);
    // Invisible brackets, also those the subscript pass hides.
    else if (t.text == QLatin1String(",") || t.text.isEmpty())
        out = QLatin1Char('{') + content + QLatin1Char('}');
    else
        out = groupBracket(spelling, t.text.left(1), true) + content
            + groupBracket(spelling, t.text.right(1), false);
    // Comes last so that the line spans whatever form was built above. The overline text has
    // already opened the brace that is closed here.
    if (t.style == GroupOverlined)
        out = QString::fromLatin1(spelling.overline) + out + QLatin1Char('}');
    return out;
}

const char *modifier(const ZrETextSpelling &spelling, const QString &text)
{
    // The order must match spelling.modifiers, because the index found here is used there: "^^" is
    // index 1, which is " hat " in StarMath.
    const char *const marks[] = {"_", "^^", ":", "::"};
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(marks[i]))
            return spelling.modifiers[i];
    // For an unknown mark the caller writes nothing, and the marked list is lost with it.
    return nullptr;
}

} // namespace

QString textExportList(const ZrETextSpelling &spelling, const ZrETokenList &list,
    const QString &open, const QString &close, const ZrEOptions &options)
{
    // Each list gets a walk of its own, so a nested list shares no walk state with the one around
    // it.
    TextWalk walk(spelling, options);
    return walk.writeList(list, open, close);
}

QString textExportBounded(const ZrETextSpelling &spelling, const ZrEToken &t, const char *sign,
    const ZrETextSpelling::Bounds &bounds, const ZrEOptions &options)
{
    QString out = QString::fromLatin1(sign);
    // The two bounds are independent, and an empty one leaves out its opening as well as its
    // brace. The opening text must end in the one unclosed brace that "} " closes: with "_{" and
    // "^{", an upper bound N alone gives "^{N} " and then the body.
    if (!t.children[0].isEmpty())
        out += QString::fromLatin1(bounds.lower)
            + textExportList(spelling, t.children[0], QString(), QString(), options)
            + QStringLiteral("} ");
    if (!t.children[1].isEmpty())
        out += QString::fromLatin1(bounds.upper)
            + textExportList(spelling, t.children[1], QString(), QString(), options)
            + QStringLiteral("} ");
    return out + textExportList(spelling, t.children[2], QString(), QString(), options);
}

QString textExportIntegral(
    const ZrETextSpelling &spelling, const ZrEToken &t, const ZrEOptions &options)
{
    // A style outside the table still writes the sign and the body, but drops both bounds even
    // when they are filled.
    if (const ZrETextSpelling::Bounds *bounds
        = styleEntry(spelling.integralBounds, options.IntegralStyle))
        return textExportBounded(spelling, t, spelling.integral, *bounds, options);
    return QString::fromLatin1(spelling.integral)
        + textExportList(spelling, t.children[2], QString(), QString(), options);
}

QString textExportLimit(
    const ZrETextSpelling &spelling, const ZrEToken &t, const ZrEOptions &options)
{
    // Without a bound the bare sign is written, which avoids an empty subscript group. Only child
    // list 0 goes into the text.
    if (t.children[0].isEmpty())
        return QString::fromLatin1(spelling.limit);
    return around(spelling.boundedLimit,
        textExportList(spelling, t.children[0], QString(), QString(), options));
}

QString textExportToken(const ZrETextSpelling &spelling, const ZrEToken &t, const QString &previous,
    bool &consumed, const ZrEOptions &options)
{
    // Exports a child list only when called, so a case that returns early does no recursion. It
    // must not be given an index above 2.
    auto c = [&](int n) {
        return textExportList(spelling, t.children[n], QString(), QString(), options);
    };
    const QString &text = t.text;
    switch (t.kind) {
    case TK_NUMBER:
        return spelling.number(text);
    case TK_POWER:
        // The flag is raised here and never lowered, so the caller has to pass it in as false. The
        // result begins with previous: with {x} pending and the number 2 as script, StarMath gets
        // {x}^2. A caller that ignored the flag would write the base twice.
        consumed = true;
        return previous + QLatin1Char('^') + spelling.script(t, c(0));
    case TK_SUBSCRIPT:
        consumed = true;
        return previous + QLatin1Char('_') + spelling.script(t, c(0));
    case TK_FUNCTION:
        return around(spelling.function, text);
    case TK_INVFUNCTION:
        // Only the first three characters count as the name: a text that starts with "sin" gives
        // sin^{-1} in StarMath, and the rest is dropped.
        return around(spelling.inverseFunction, text.left(3));
    case TK_SQRT:
        // No brace is added, so the radicand has to bring its own, as a letter or an invisible
        // group does.
        return QString::fromLatin1(spelling.squareRoot) + c(0);
    case TK_ROOT: {
        QString index = c(1);
        // The nroot of StarMath needs an index, so a missing one is written as 2: nroot{2}{x} is
        // the square root of x.
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return around(spelling.rootIndex, index) + c(0);
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        if (text == QLatin1String("lim"))
            return textExportLimit(spelling, t, options);
        if (text == QLatin1String("int"))
            return textExportIntegral(spelling, t, options);
        if (text == QLatin1String("sigma") || text == QLatin1String("sum"))
            return textExportBounded(spelling, t, spelling.sum, spelling.bounds, options);
        if (text == QLatin1String("product"))
            return textExportBounded(spelling, t, spelling.product, spelling.bounds, options);
        // An operator with any other text writes nothing, and its child lists are left out too.
        return QString();
    case TK_LISTSEP:
        return QString(ZrLocaleSeparators().listSeparator);
    case TK_UNIT:
    case TK_WHOLE:
    case TK_RATIO:
        return text;
    case TK_RAW:
        return spelling.rawText(text);
    case TK_TEXT:
        return spelling.quotedText(text);
    case TK_DEGREE:
        return spelling.degree ? QString::fromLatin1(spelling.degree) : text;
    // These kinds share one lookup, so a character is spelled the same whichever of them it was
    // given.
    case TK_SYMBOL:
    case TK_COMPARISON:
    case TK_GREEK:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        return spelling.symbol(text);
    case TK_MODIFIER: {
        const char *mark = modifier(spelling, text);
        return mark ? QString::fromLatin1(mark) + c(0) : QString();
    }
    case TK_PLUS:
        return QStringLiteral("+");
    case TK_MINUS:
        return QStringLiteral("-");
    case TK_EQUALS:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_SLASH:
        return QString::fromLatin1(spelling.slash);
    case TK_TIMES: {
        const char *const *sign = styleEntry(spelling.times, options.MultiplyStyle);
        return sign ? QString::fromLatin1(*sign) : QString();
    }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_LETTER:
        // The braces make each letter an operand of its own. Without them a and b side by side
        // would read as the single name ab in StarMath.
        return QLatin1Char('{') + text + QLatin1Char('}');
    case TK_SEGMENT: {
        // Takes the first and the last character, so AB stays AB; with DoubleCaps 1 StarMath gets
        // " widevec{AB}".
        const ZrETextSpelling::Pair *form = styleEntry(spelling.segment, options.DoubleCaps);
        return form ? around(*form, text.left(1) + text.right(1)) : QString();
    }
    case TK_VECTOR: {
        const ZrETextSpelling::Pair *form = styleEntry(spelling.vector, options.DisplayVect);
        return form ? around(*form, text) : QString();
    }
    case TK_GROUP:
        return group(spelling, t, options);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // An empty numerator drops the whole fraction, even if there is a denominator. Otherwise
        // StarMath gets {A over B}, where the outer braces keep neighbouring tokens out of the
        // fraction.
        if (t.children[0].isEmpty())
            return QString();
        return around(
            spelling.fraction, c(0) + QString::fromLatin1(spelling.fractionMiddle) + c(1));
    case TK_STACK:
        return spelling.stack(t, options);
    case TK_ARROWRIGHT:
        return around(spelling.arrows[0], c(0));
    case TK_ARROWLEFT:
        return around(spelling.arrows[1], c(0));
    case TK_ARROWBOTH:
        return around(spelling.arrows[2], c(0));
    case TK_MATRIX:
        return spelling.matrix(t, options);
    case TK_ARC:
        return around(spelling.arc, c(0));
    case TK_DIV:
        // Divisor, then the dividend under the long-division bracket.
        return c(1) + QString::fromLatin1(spelling.longDivision) + c(0) + QLatin1Char('}');
    case TK_PERM:
    case TK_COMB:
        return spelling.permutation(t, options);
    case TK_AMP:
        return QStringLiteral("Confused");
    default:
        // A kind up to TK_LAST without a case above exports as empty text and gives no sign of it,
        // so a new kind needs its own case to appear in the output.
        return t.kind > TK_LAST ? QStringLiteral("Confused") : QString();
    }
}
