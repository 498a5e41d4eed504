#pragma once

#include <QString>

#include <cstddef>

class ZrEOptions;
class ZrEToken;
class ZrETokenList;

/// What the LaTeX and the StarMath exports spell differently. The two share
/// one walk over the token tree (ZrETextExport.cpp); each format is one
/// constant of this record (latexSpelling, starMathSpelling). A pair of
/// texts is written before and after a child list; a table indexed by an
/// option style holds nullptr where the style writes nothing.
struct ZrETextSpelling
{
    struct Pair
    {
        const char *open;
        const char *close;
    };

    QString (*number)(const QString &text); ///< a number's text, decimal point settled
    QString (*symbol)(const QString &text); ///< the symbol table
    QString (*bracket)(const QString &text); ///< the bracket table
    QString (*rawText)(const QString &text); ///< TK_RAW
    QString (*quotedText)(const QString &text); ///< TK_TEXT, still quoted
    /// A power's or subscript's script list as written after "^" or "_".
    QString (*script)(const ZrEToken &script, const QString &written);
    /// The texts of the tokens that take part in matrices, stacks and
    /// permutations, whose shapes differ beyond spelling.
    QString (*stack)(const ZrEToken &stack, const ZrEOptions &options);
    QString (*matrix)(const ZrEToken &matrix, const ZrEOptions &options);
    QString (*permutation)(const ZrEToken &t, const ZrEOptions &options);

    Pair function; ///< around a function name
    Pair inverseFunction; ///< around its first three letters
    const char *squareRoot; ///< before the radicand
    Pair rootIndex; ///< around the index; the radicand follows
    const char *degree; ///< TK_DEGREE; nullptr: its text
    const char *modifiers[4]; ///< before the marked list: "_", "^^", ":", "::"
    const char *slash;
    const char *times[3]; ///< by MultiplyStyle
    Pair segment[4]; ///< around the two capitals, by DoubleCaps
    Pair vector[4]; ///< around the letter, by DisplayVect
    Pair fraction; ///< around the numerator ...
    const char *fractionMiddle; ///< ... between it and the denominator, which close follows
    Pair arrows[3]; ///< around the list under the arrow: right, left, both
    Pair arc;
    const char *longDivision; ///< between divisor and dividend, then "}"
    // Groups: content between the pair, each "{...}" braced already.
    Pair bars; ///< "|,|" and "|[,]|"
    Pair doubleBrackets; ///< "[|,|]"
    Pair singleBar; ///< a bar on one side only: opening, closing
    const char *noOpening; ///< an open side without a bracket
    const char *overline; ///< before an overlined group, "}" after it
    // Big operators: the sign, then each bound that is there between its
    // opening and "} ", then the body.
    struct Bounds
    {
        const char *lower;
        const char *upper;
    };
    const char *sum;
    const char *product;
    const char *integral;
    Bounds bounds; ///< of sums and products
    Bounds integralBounds[2]; ///< by IntegralStyle; other styles write no bounds
    const char *limit; ///< a limit without its bound
    Pair boundedLimit; ///< around the bound of a limit
};

/// A format's spelling tables: a symbol by its one-character text, a
/// bracket by its text. A text without an entry is written as it is.
struct ZrESymbolSpelling
{
    ushort code;
    const char *text;
};
struct ZrEBracketSpelling
{
    const char *bracket;
    const char *text;
};

template<std::size_t N>
QString spelledSymbol(const ZrESymbolSpelling (&table)[N], const QString &text)
{
    if (text.size() == 1)
        for (const ZrESymbolSpelling &entry : table)
            if (text.at(0).unicode() == entry.code)
                return QString::fromLatin1(entry.text);
    return text;
}

template<std::size_t N>
QString spelledBracket(const ZrEBracketSpelling (&table)[N], const QString &text)
{
    for (const ZrEBracketSpelling &entry : table)
        if (text == QLatin1String(entry.bracket))
            return QString::fromLatin1(entry.text);
    return text;
}

extern const ZrETextSpelling latexSpelling;
extern const ZrETextSpelling starMathSpelling;

/// open, the texts of the list's tokens, close.
QString textExportList(const ZrETextSpelling &spelling, const ZrETokenList &list,
    const QString &open, const QString &close, const ZrEOptions &options);
/// The text of one token; previous is the pending text of the token before
/// it, and consumed is set when the result contains it (powers, subscripts).
QString textExportToken(const ZrETextSpelling &spelling, const ZrEToken &token,
    const QString &previous, bool &consumed, const ZrEOptions &options);
/// The big operators: a sum (or, with the product sign, a product), an
/// integral and a limit.
QString textExportBounded(const ZrETextSpelling &spelling, const ZrEToken &token, const char *sign,
    const ZrETextSpelling::Bounds &bounds, const ZrEOptions &options);
QString textExportIntegral(
    const ZrETextSpelling &spelling, const ZrEToken &token, const ZrEOptions &options);
QString textExportLimit(
    const ZrETextSpelling &spelling, const ZrEToken &token, const ZrEOptions &options);
