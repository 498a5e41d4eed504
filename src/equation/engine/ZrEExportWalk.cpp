/*
 * Builds export text from a token list, holding each token's text back for one step, and finds the
 * columns in a matrix's cell list. writeList asks tokenAction whether a token counts, then hands
 * writeToken the text still waiting. The nesting depth is one static counter, so walks started
 * from within writeToken add to it, even through another exporter object.
 */
#include "ZrEExportWalk.h"

#include "ZrEToken.h"
#include "ZrETokenList.h"

ZrEExportWalk::~ZrEExportWalk() = default;

ZrEExportWalk::TokenAction ZrEExportWalk::tokenAction(int kind) const
{
    return kind == TK_JOIN ? SkipToken : WriteToken;
}

QString ZrEExportWalk::writeList(
    const ZrETokenList &list, const QString &open, const QString &close)
{
    // Exports run on the GUI thread only; the depth spans nested walks.
    static int depth = 0;
    // Tested before the guard is built, so a refused list leaves the counter unchanged.
    if (depth >= maxListDepth)
        return open + close;
    struct DepthGuard
    {
        DepthGuard() { ++depth; }
        ~DepthGuard() { --depth; }
    } guard;

    QString out = open;
    QString pending;
    int previousKind = TK_NONE;
    for (const ZrEToken *token : list.tokens) {
        const TokenAction action = tokenAction(token->kind);
        if (action == SkipToken)
            continue;
        bool consumed = false;
        QString text = writeToken(*token, pending, consumed);
        // For x^2 the "x" is still pending when the power arrives. The power's text already
        // contains it, so pending is dropped, not written twice. That text goes straight to out,
        // and a second power then gets an empty pending.
        if (consumed) {
            out += text;
            pending.clear();
        } else {
            out += pending;
            // A number never consumes, so the "*" always lands between the
            // two numbers' texts.
            if (previousKind == TK_NUMBER && token->kind == TK_NUMBER)
                out += QLatin1Char('*');
            pending = text;
        }
        previousKind = token->kind;
    }
    out += pending;
    out += close;
    return out;
}

QList<int> ZrEExportWalk::matrixColumnStarts(const ZrETokenList &cells, int &rowCount)
{
    QList<int> starts;
    rowCount = 0;
    if (cells.kindAt(0) == TK_GROUP)
        starts.append(0);
    int cellCount = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const int kind = cells.kindAt(i);
        if (kind == TK_GROUP) {
            ++cellCount;
        } else if (kind == TK_SPACE) {
            // Two groups, a space and one group give starts 0 and 3 and a rowCount of 2.
            rowCount = qMax(rowCount, cellCount);
            cellCount = 0;
            while (cells.kindAt(i + 1) == TK_SPACE)
                ++i;
            starts.append(i + 1);
        }
    }
    return starts;
}
