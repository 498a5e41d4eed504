#pragma once

#include "ZrEAlignAnchor.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringList>

class ZrEToken;
class ZrETokenList;
class ZrEquationEngine;

/// The lines of a paragraph whose relation signs are aligned, and the
/// largest offset filler of the lines (raised, never lowered, by
/// ZrEquationEngine::alignEqualSigns).
struct ZrEAlignLines
{
    QList<ZrEquationEngine *> engines; ///< one per line, in order; not owned
    int largestFiller = 0; ///< pixels
};

/// Maps every token of the list (in reading order) to the source run its
/// text came from. source is the run texts joined, used marks the source
/// characters already matched, currentRun (-1 at the start) the run of the
/// token before; end receives the position after the last match.
void mapSourceRuns(ZrETokenList &list, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end);
void mapTokenSource(ZrEToken &token, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end);
/// The opening (first) or closing bracket character of a group.
void mapBracketSource(ZrEToken &group, bool first, const QString &source, QBitArray &used,
    const QStringList &runTexts, int &currentRun, int &end);

/// x of every root token = the widths of the tokens before it.
void setTokenOffsets(ZrETokenList &root);
/// An anchor record of the token at index: kind, width, x; relation 0.
ZrEAlignAnchor makeAnchor(const ZrEToken &token, int index);
void removeAlignTokens(ZrETokenList &root);
/// The common alignment columns of the lines, written to each engine.
void computeAlignColumns(const QList<ZrEquationEngine *> &lines);
