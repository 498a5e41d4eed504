/*
 * Does two separate jobs on equation token lists: it traces tokens back to the source run they
 * came from, and it lines up relation signs across the lines of a paragraph. The tracing walks the
 * tree in reading order and claims source characters in a shared bit array, so a repeated text
 * moves on to its next occurrence. The alignment removes old fillers, records up to two anchors
 * per line, derives common columns from all lines together and inserts TK_ALIGN fillers for the
 * differences. Token widths must be up to date before it starts, since the anchor positions are
 * sums of them.
 */
#include "ZrEAlignment.h"

#include "ZrECollapsePasses.h"
#include "ZrELimits.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"

#include <algorithm>

namespace {

// The run holding source position pos; -1 past the last run.
int runAt(const QStringList &runTexts, int pos)
{
    // pos is reduced by the length of each run passed: with runs "ab" and "cde", position 3
    // becomes 1 in the second run, so the result is 1. Empty runs never match, as no position is
    // below 0.
    for (int r = 0; r < runTexts.size(); ++r) {
        if (pos < runTexts.at(r).size())
            return r;
        pos -= int(runTexts.at(r).size());
    }
    return -1;
}

// Maps a searched text to the first occurrence whose first character is
// still unused; true when found.
bool matchText(const QString &text, int &run, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &end)
{
    // Expects a text that is not empty and a bit array at least as long as the source; the callers
    // see to both. When nothing is found, run and end keep their values.
    for (int from = 0;;) {
        const int at = int(source.indexOf(text, from));
        if (at < 0)
            return false;
        if (!used.testBit(at)) {
            for (int i = at; i < at + text.size() && i < used.size(); ++i)
                used.setBit(i);
            end = at + int(text.size());
            run = runAt(runTexts, at);
            return true;
        }
        // Goes on one character after the used hit, not after the whole text, so an occurrence
        // that overlaps it is still found.
        from = at + 1;
    }
}

void mapListAt(ZrETokenList &list, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end, int depth);

void mapChildren(ZrEToken &t, int first, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end, int depth)
{
    for (int l = first; l < 3; ++l)
        mapListAt(t.children[l], source, used, runTexts, currentRun, end, depth + 1);
}

void mapListAt(ZrETokenList &list, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end, int depth)
{
    // Tokens nested deeper than the bound keep the sourceRun they already have.
    if (depth > ZrELimits::maxRunMapDepth)
        return;
    for (ZrEToken *token : list.tokens) {
        if (token->kind == TK_GROUP) {
            // The opening bracket is claimed before the content and the closing one after it. In
            // "((a)b)" the inner group thus takes the bracket at 3 and leaves the one at 5 to the
            // outer group; claiming both at once would swap them.
            mapBracketSource(*token, true, source, used, runTexts, currentRun, end);
            mapListAt(token->children[0], source, used, runTexts, currentRun, end, depth + 1);
            mapBracketSource(*token, false, source, used, runTexts, currentRun, end);
        } else if (token->kind == TK_FRACTION) {
            // Reading order again: what stands before the fraction sign, the sign itself, then
            // what stands after it.
            mapListAt(token->children[0], source, used, runTexts, currentRun, end, depth + 1);
            mapTokenSource(*token, source, used, runTexts, currentRun, end);
            mapListAt(token->children[1], source, used, runTexts, currentRun, end, depth + 1);
        } else {
            mapTokenSource(*token, source, used, runTexts, currentRun, end);
            mapChildren(*token, 0, source, used, runTexts, currentRun, end, depth);
        }
    }
}

bool isRelationText(const QString &text)
{
    if (text.isEmpty())
        return false;
    // The first character alone decides; the rest of the text is ignored.
    const char16_t c = text.at(0).unicode();
    return c == 0x2245 || c == 0x2248 || c == 0x2261 || c == 0x2265 || c == 0x2264 || c == 0x2260;
}

// Whether the token anchors an alignment; relation receives 1 for a sign
// that aligns as an equation sign.
bool isAnchor(const ZrEToken &t, int &relation)
{
    relation = 0;
    const char16_t c = t.text.isEmpty() ? 0 : t.text.at(0).unicode();
    if ((t.kind == TK_SYMBOL || t.kind == TK_SPECIAL) && c == 0x2234)
        return true;
    if (t.kind == TK_COMPARISON) {
        if (isRelationText(t.text)) {
            relation = 1;
            return true;
        }
        // Comparison tokens with one of these characters still anchor a line, but keep relation 0.
        return c == 0x21D2 || c == 0x21D4 || c == 0x2192;
    }
    if (t.kind == TK_EQUALS || t.kind == TK_GREATER || t.kind == TK_LESS) {
        relation = 1;
        return true;
    }
    return false;
}

// nextIndex, nextX and gapAfter of the anchor at index s.
void fillNext(ZrEAlignAnchor &a, const ZrETokenList &root, int s)
{
    // Needs the x values from setTokenOffsets. Spaces and joins count as part of the gap: a sign
    // at x 10 with width 6, followed by a 4 pixel space, has its next token at 20 and a gapAfter
    // of 4.
    const ZrEToken *anchor = root.tokens.at(s);
    const int anchorEnd = anchor->x + anchor->width;
    for (int i = s + 1; i < root.size(); ++i) {
        const int kind = root.kindAt(i);
        if (kind != TK_SPACE && kind != TK_JOIN) {
            a.nextIndex = i;
            a.nextX = root.tokens.at(i)->x;
            a.gapAfter = a.nextX - anchorEnd;
            return;
        }
    }
    // Nothing but spaces or joins follows: the gap counts as 0, and nextIndex may equal the size
    // of the list.
    a.nextIndex = s + 1;
    a.nextX = anchorEnd;
    a.gapAfter = 0;
}

// A filler of width pixels before index, only where index lies inside the
// list (its end is outside).
void insertFiller(ZrEquationEngine &line, int index, int width)
{
    // An index equal to the list size is dropped as well, so a sign that ends its line gets no
    // filler after it. A width of 0 is still inserted.
    if (index < 0 || index >= line.root.size())
        return;
    ZrEToken *filler = line.factory.create(TK_ALIGN);
    filler->auxSize = width;
    line.root.tokens.insert(index, filler);
}

} // namespace

void mapSourceRuns(ZrETokenList &list, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end)
{
    // Grows the array but never shrinks or clears it: marks from an earlier call stay, and new
    // bits start as unused.
    if (used.size() < source.size())
        used.resize(int(source.size()));
    mapListAt(list, source, used, runTexts, currentRun, end, 0);
}

void mapTokenSource(ZrEToken &t, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end)
{
    // The quotation marks are not part of what is searched for, so they are taken out first.
    QString searched = t.text;
    if (t.kind == TK_TEXT)
        searched.remove(QLatin1Char('"'));
    // These texts have no character of their own to look for, so the token joins the run of the
    // token before it.
    if (searched.isEmpty() || searched == QLatin1String(",") || searched == QLatin1String("(,)")) {
        t.sourceRun = currentRun;
        return;
    }
    int run = t.sourceRun;
    if (matchText(searched, run, source, used, runTexts, end))
        t.sourceRun = run;
    // After a failed match this is the token's old run, which the following tokens without text
    // then inherit.
    currentRun = t.sourceRun;
}

void mapBracketSource(ZrEToken &group, bool first, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end)
{
    if (group.text.isEmpty() || group.text == QLatin1String(",")) {
        group.sourceRun = currentRun;
        return;
    }
    const QString bracket = first ? group.text.left(1) : group.text.right(1);
    int run = group.sourceRun;
    if (matchText(bracket, run, source, used, runTexts, end))
        group.sourceRun = run;
    currentRun = group.sourceRun;
}

void setTokenOffsets(ZrETokenList &root)
{
    int x = 0;
    for (ZrEToken *token : root.tokens) {
        token->x = x;
        x += token->width;
    }
}

ZrEAlignAnchor makeAnchor(const ZrEToken &token, int index)
{
    ZrEAlignAnchor a;
    a.kind = token.kind;
    a.width = token.width;
    a.relation = 0;
    a.index = index;
    a.x = token.x;
    return a;
}

void removeAlignTokens(ZrETokenList &root)
{
    // Takes the pointers out of the list; the tokens themselves are not deleted here.
    root.tokens.removeIf([](const ZrEToken *t) { return t->kind == TK_ALIGN; });
}

// Clears the line's earlier results, then tests the first token as a leading anchor and takes the
// next anchor after it as the second one. Further signs are ignored: in "x = 1 = 2" the first
// equals sign is the second anchor and there is no leading one.
void ZrEquationEngine::findAlignAnchors(int lineNumber)
{
    alignFirst = ZrEAlignAnchor();
    alignSecond = ZrEAlignAnchor();
    std::fill(alignColumns, alignColumns + 5, 0);
    setTokenOffsets(root);
    if (root.isEmpty())
        return;
    int relation = 0;
    if (isAnchor(*root.tokens.first(), relation)) {
        alignFirst = makeAnchor(*root.tokens.first(), 0);
        alignFirst.relation = relation;
        fillNext(alignFirst, root, 0);
    }
    for (int s = 1; s < root.size(); ++s) {
        if (!isAnchor(*root.tokens.at(s), relation))
            continue;
        alignSecond = makeAnchor(*root.tokens.at(s), s);
        alignSecond.relation = relation;
        fillNext(alignSecond, root, s);
        const ZrEToken *before = root.tokens.at(s - 1);
        alignSecond.prevIndex = s - 1;
        alignSecond.prevEnd = before->x + before->width;
        alignSecond.gapBefore = alignSecond.x - alignSecond.prevEnd;
        // With a leading sign the offset counts from the token after it, since the lead is padded
        // separately. If that token starts at 14 and the part before the second sign ends at 40,
        // the offset is 26; without a leading sign it is 40.
        alignSecond.offset
            = alignFirst.index < 0 ? alignSecond.prevEnd : alignSecond.prevEnd - alignFirst.nextX;
        // On the first line the offset filler goes to the start, or behind a leading sign, and
        // shifts the content as a whole. On later lines it goes directly before the sign.
        alignSecond.fillerIndex = lineNumber != 0 ? s : (alignFirst.index >= 0 ? 1 : 0);
        break;
    }
}

// Needs findAlignAnchors to have run on all lines. Each engine receives in alignColumns the pixels
// it lacks against the largest value of any line: 0 lead width, 1 lead gap, 2 offset, 3 gap before
// and 4 gap after the second sign.
void computeAlignColumns(const QList<ZrEquationEngine *> &lines)
{
    if (lines.isEmpty())
        return;
    ZrEquationEngine *first = lines.first();
    auto counts = [](const ZrEquationEngine *line) { return !line->text.isEmpty(); };
    bool laterLead = false;
    bool laterSecond = false;
    // Lines with an empty text have no say in which kind of alignment is chosen.
    for (int i = 1; i < lines.size(); ++i) {
        if (!counts(lines.at(i)))
            continue;
        laterLead = laterLead || lines.at(i)->alignFirst.index >= 0;
        laterSecond = laterSecond || lines.at(i)->alignSecond.index >= 0;
    }
    bool moved = false;
    // For "x = 1" followed by "= 2", the second line's leading sign is treated as a second anchor
    // with offset 0. If the first line's offset is 12, the second line gets a 12 pixel filler and
    // both signs stand in one column.
    if (first->alignFirst.index < 0 && first->alignSecond.index >= 0 && laterLead && !laterSecond) {
        // Lines that continue with an equals sign align it with the first line's sign.
        for (int i = 1; i < lines.size(); ++i) {
            ZrEquationEngine *line = lines.at(i);
            if (line->alignFirst.index >= 0 && line->alignSecond.index < 0) {
                line->alignSecond = line->alignFirst;
                line->alignSecond.fillerIndex = 0;
                // Nothing stands before a moved sign: it starts at 0, not
                // at the "none" value -1, or it would end a pixel off.
                line->alignSecond.prevEnd = 0;
                line->alignSecond.gapBefore = 0;
                line->alignSecond.offset = 0;
                line->alignFirst = ZrEAlignAnchor();
                moved = true;
            }
        }
    }
    int w = 0;
    int g = 0;
    // The lead column is used when the first line has a leading sign, or when a later one has it
    // and it was not moved above.
    if (first->alignFirst.index >= 0 || (laterLead && !moved)) {
        for (const ZrEquationEngine *line : lines)
            if (line->alignFirst.index == 0) {
                w = std::max(w, line->alignFirst.width);
                g = std::max(g, line->alignFirst.gapAfter);
            }
    }
    int o = 0;
    // Without a second sign on the first line there is nothing to align to, so the offsets and
    // gaps stay 0 for all lines.
    if (first->alignSecond.index >= 0 || moved) {
        int after = 0;
        int before = 0;
        for (const ZrEquationEngine *line : lines)
            if (line->alignSecond.index >= 0) {
                o = std::max(o, line->alignSecond.offset);
                after = std::max(after, line->alignSecond.gapAfter);
                before = std::max(before, line->alignSecond.gapBefore);
            }
        for (ZrEquationEngine *line : lines) {
            if (line->alignSecond.index < 0)
                continue;
            if (after > 0)
                line->alignColumns[4] = after - line->alignSecond.gapAfter;
            if (before > 0)
                line->alignColumns[3] = before - line->alignSecond.gapBefore;
        }
    }
    if (w > 0)
        for (ZrEquationEngine *line : lines) {
            // A line without a leading sign gets the full lead, so its content starts where the
            // others' content does. With w 10 and g 4 it gets 10 and 4, while a line whose sign is
            // 8 wide with a gap of 3 gets 2 and 1.
            if (line->alignFirst.index < 0) {
                line->alignColumns[0] = w;
                line->alignColumns[1] = g;
            } else {
                line->alignColumns[0] = w - line->alignFirst.width;
                line->alignColumns[1] = g - line->alignFirst.gapAfter;
            }
        }
    if (o > 0)
        for (ZrEquationEngine *line : lines)
            if (line->alignSecond.index >= 0)
                line->alignColumns[2] = o - line->alignSecond.offset;
}

void ZrEquationEngine::alignEqualSigns(ZrEAlignLines &lines)
{
    const QList<ZrEquationEngine *> &engines = lines.engines;
    // A single line is left as it is, with any fillers it already holds.
    if (engines.size() < 2)
        return;
    for (int i = 0; i < engines.size(); ++i) {
        // Old fillers must go before the search, or they would shift the indexes and be taken for
        // the sign's neighbours. The loop has to finish for all lines before the columns are
        // computed.
        removeAlignTokens(engines.at(i)->root);
        engines.at(i)->findAlignAnchors(i);
    }
    computeAlignColumns(engines);
    for (ZrEquationEngine *line : engines) {
        const int *pad = line->alignColumns;
        lines.largestFiller = std::max(lines.largestFiller, pad[2]);
        // Inserted from the right so that the anchor indexes stay valid:
        // offset, gap before, sign, gap after.
        const ZrEAlignAnchor &second = line->alignSecond;
        if (second.index >= 0) {
            insertFiller(*line, second.index + 1, pad[4]);
            insertFiller(*line, second.index, pad[3]);
            insertFiller(*line, second.fillerIndex, pad[2]);
        }
        // Lead width, then lead gap: at the start, or after a leading sign.
        const int lead = line->alignFirst.index < 0 ? 0 : 1;
        // Both go in at the same index, so the gap is inserted first and the width then pushes it
        // to the right.
        insertFiller(*line, lead, pad[1]);
        insertFiller(*line, lead, pad[0]);
        // The new tokens change the line's measures, so the whole tree and the line's size are
        // marked for another layout.
        markTreeDirty(line->root);
        line->sizeDirty = true;
    }
}
