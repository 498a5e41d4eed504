#pragma once

#include <QString>

class ZrConstantSet;
class ZrEToken;
class ZrETokenFactory;
class ZrETokenList;

// The equation written back as plain text, in two forms. The evaluable form
// is what the expression compiler reads: explicit brackets and "*", roots
// as powers, bars and integer parts as abs() and gint(). The re-emitted form
// is the input syntax again (bars, double brackets and the locale's
// separators kept), written after the slider constants were substituted.
// The text flag chooses, for comparisons, the displayed text (set) or the
// text as typed (clear); in the evaluable form it also drops quoted text.

/// The evaluable text of one token.
QString evaluableTokenText(const ZrEToken &token, bool textFlag);
/// The re-emitted text of one token; skipTimes is passed on to its lists.
QString reemittedTokenText(const ZrEToken &token, bool textFlag, bool skipTimes);
/// The evaluable text of a list, with "*" between implicitly multiplied
/// tokens (2x, 2 x, x(y+1), (a)(b), 3/4x ...); spaces and joins are dropped.
QString evaluableListText(const ZrETokenList &list, bool textFlag);
/// The re-emitted text of a list, "*" between adjacent numbers; with
/// skipTimes every TK_TIMES is left out.
QString reemitListText(const ZrETokenList &list, bool textFlag, bool skipTimes);
/// For a "(" at i the index of its ")" counting nesting, -1 when the text
/// ends first; for any other character i itself; -1 when i is outside.
int matchingParenIndex(const QString &text, int i);
/// Replaces the constant letters a, b, c, d and m by number tokens with the
/// constants' values. A constant is replaced only when its reserved flag
/// was already set; the flag is set in any case, so the first occurrence
/// of a constant whose flag is clear stays a letter. A negative value turns
/// a "+" before it into "-" and is written without its sign. True when a
/// letter was replaced.
bool substituteConstantsInTree(
    ZrETokenList &list, ZrConstantSet *constants, ZrETokenFactory &factory);
