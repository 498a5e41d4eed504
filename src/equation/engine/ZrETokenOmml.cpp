// OMML of big operators, limits, boxes, the evaluation bar and matrices.
#include "ZrEExportWalk.h"
#include "ZrEOmml.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrNumberText.h"

namespace {

/// Sum, product and integral: the n-ary element with the sign character
/// (none for the default integral sign) at the limit location.
QString nary(const ZrEToken &t, const QString &sign, const QString &location,
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale)
{
    const auto list = [&](int slot, const char *opening, const char *closing) {
        return renderOmmlList(t.children[slot], QLatin1String(opening), QLatin1String(closing),
            options, formats, fontScale);
    };
    QString out = QStringLiteral("<m:nary><m:naryPr>") + ommlValued("m:limLoc", location);
    if (!sign.isEmpty())
        out += ommlValued("m:chr", sign);
    // The bounds are hidden only when both are empty, and m:sub and m:sup are then still written,
    // without content. With a lower bound alone, both lists go through the other branch and
    // neither is marked hidden.
    if (t.children[0].isEmpty() && t.children[1].isEmpty()) {
        out += ommlValued("m:subHide", QStringLiteral("on"))
            + ommlValued("m:supHide", QStringLiteral("on"))
            + ommlControlProperties(t, options, formats, fontScale)
            + QStringLiteral("</m:naryPr><m:sub></m:sub><m:sup></m:sup>");
    } else {
        out += ommlControlProperties(t, options, formats, fontScale) + QStringLiteral("</m:naryPr>")
            + list(0, "<m:sub><m:r>", "</m:r></m:sub>") + list(1, "<m:sup><m:r>", "</m:r></m:sup>");
    }
    return out + list(2, "<m:e><m:r>", "</m:r></m:e>") + QStringLiteral("</m:nary>");
}

} // namespace

// The operator's text, not its kind, picks the renderer; an unknown text gives an empty string.
// Only the "@" branch sets consumedPrevious and nothing here clears it, so the caller has to pass
// it in as false.
QString renderOmmlBigOperator(const ZrEToken &t, const QString &previous, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale, bool &consumedPrevious)
{
    const QString &text = t.text;
    if (text == QLatin1String("lim"))
        return t.renderOmmlLimit(options, formats, fontScale);
    if (text == QLatin1String("int"))
        return t.renderOmmlIntegral(options, formats, fontScale);
    if (text == QLatin1String("sigma") || text == QLatin1String("sum"))
        return t.renderOmmlSum(options, formats, fontScale);
    if (text == QLatin1String("product"))
        return t.renderOmmlProduct(options, formats, fontScale);
    if (text == QLatin1String("box"))
        return t.renderOmmlBox(options, formats, fontScale);
    if (text != QLatin1String("@"))
        return QString();
    // The evaluation bar closes over the item before it; no formatting.
    consumedPrevious = true;
    // The markup in previous is embedded as the content of the delimiter, which is the base of a
    // subscript holding child 0. The caller must therefore drop its own copy of previous, or the
    // item would appear twice.
    return renderOmmlList(t.children[0],
        QStringLiteral("<m:sSub><m:e><m:d><m:dPr>") + ommlValued("m:begChr", QString())
            + ommlValued("m:endChr", QStringLiteral("|"))
            + QStringLiteral("<m:ctrlPr></m:ctrlPr></m:dPr><m:e>") + previous
            + QStringLiteral("</m:e></m:d></m:e><m:sub><m:r>"),
        QStringLiteral("</m:r></m:sub></m:sSub>"), options, formats, fontScale);
}

QString ZrEToken::renderOmmlSum(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    // U+2211 is the summation sign; undOvr puts the bounds below and above it.
    return nary(
        *this, QString(QChar(0x2211)), QStringLiteral("undOvr"), options, formats, fontScale);
}

QString ZrEToken::renderOmmlProduct(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    // U+220F is the product sign, with its bounds placed as for the sum.
    return nary(
        *this, QString(QChar(0x220F)), QStringLiteral("undOvr"), options, formats, fontScale);
}

QString ZrEToken::renderOmmlIntegral(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    // The style decides only where the bounds stand: subSup beside the sign, undOvr below and
    // above it. The empty sign makes nary leave out m:chr. A style that is neither of the two
    // gives an empty string.
    if (options.IntegralStyle == IntegralBoundsBeside)
        return nary(*this, QString(), QStringLiteral("subSup"), options, formats, fontScale);
    if (options.IntegralStyle == IntegralBoundsBelowAbove)
        return nary(*this, QString(), QStringLiteral("undOvr"), options, formats, fontScale);
    return QString();
}

QString ZrEToken::renderOmmlLimit(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    // Both strings are used twice, around the control properties and around the run with the word,
    // so that the two carry the same formatting.
    const QString open = renderOmmlSpanOpening(*this, options, formats, fontScale);
    const QString close = renderOmmlSpanClosing(*this, options, formats);
    // The word "lim" is written as a literal in roman script and plain style, which keeps it
    // upright where math letters would be italic. The closing text handed to the list for child 0
    // also ends m:limLow, so nothing may be appended after that list.
    return QStringLiteral("<m:limLow><m:limLowPr>") + open + QStringLiteral("<m:ctrlPr></m:ctrlPr>")
        + close + QStringLiteral("</m:limLowPr><m:e>") + open + QStringLiteral("<m:r><m:rPr>")
        + ommlValued("m:scr", QStringLiteral("roman")) + ommlValued("m:sty", QStringLiteral("p"))
        + QStringLiteral("</m:rPr>lim</m:r>") + close + QStringLiteral("</m:e>")
        + renderOmmlList(children[0], QStringLiteral("<m:lim><m:r>"),
            QStringLiteral("</m:r></m:lim></m:limLow>"), options, formats, fontScale);
}

QString ZrEToken::renderOmmlBox(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    // As with the limit, the closing text of the content list ends the whole m:borderBox element.
    return QStringLiteral("<m:borderBox><m:borderBoxPr>")
        + ommlControlProperties(*this, options, formats, fontScale)
        + QStringLiteral("</m:borderBoxPr>")
        + renderOmmlList(children[0], QStringLiteral("<m:e><m:r>"),
            QStringLiteral("</m:r></m:e></m:borderBox>"), options, formats, fontScale);
}

QString ZrEToken::renderOmmlMatrix(
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const
{
    const ZrETokenList &cells = children[0];
    int rows = 0;
    // The helper returns the index of the first cell of each column and sets rows through its
    // second argument.
    QList<int> starts = ZrEExportWalk::matrixColumnStarts(cells, rows);
    // A run of spaces at the end of the list starts no column.
    if (!starts.isEmpty() && starts.last() >= cells.size())
        starts.removeLast();
    // A single m:mc entry describes all columns through its count, so the surplus start has to be
    // removed before this point, or the count would be one too high.
    QString out = QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr>")
        + ommlValued("m:count", formatPlainNumber(starts.size(), -1))
        + ommlValued("m:mcJc", QStringLiteral("center"))
        + QStringLiteral("</m:mcPr></m:mc></m:mcs>")
        + ommlControlProperties(*this, options, formats, fontScale) + QStringLiteral("</m:mPr>");
    for (int r = 0; r < rows; ++r) {
        out += QStringLiteral("<m:mr>");
        for (const int start : starts) {
            // The cells are stored by column but OMML wants them by row, so row r takes the token
            // r places after each start. With starts 0 and 3 and two rows, the first row reads
            // tokens 0 and 3, the second 1 and 4.
            const ZrEToken *cell = cells.tokenAt(start + r);
            // In a column with fewer cells the index can fall on a space or, in the last column,
            // past the end of the list, where tokenAt gives null. No m:e is written then.
            if (!cell || cell->kind == TK_SPACE)
                continue;
            // A group goes into m:e directly, while a token of another kind is wrapped in a run of
            // its own.
            const bool bare = cell->kind != TK_GROUP;
            // Each cell is rendered on its own with an empty previous text, so the flag is needed
            // only for the call and is not read afterwards.
            bool consumed = false;
            out += QStringLiteral("<m:e>") + (bare ? QStringLiteral("<m:r>") : QString())
                + renderOmmlToken(*cell, QString(), options, formats, fontScale, consumed)
                + (bare ? QStringLiteral("</m:r>") : QString()) + QStringLiteral("</m:e>");
        }
        out += QStringLiteral("</m:mr>");
    }
    return out + QStringLiteral("</m:m>");
}
