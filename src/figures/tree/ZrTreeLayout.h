#pragma once

#include "ZrVector.h"

#include <QString>
#include <QVector>

#include <array>

/// The probability tree's design as pure computations: parsing the design
/// text into branch counts and laying the branch and vertex lines out in
/// the 1000 x 1000 per-mille square of the tree's frame.
namespace ZrTreeLayout {
/// Levels a design can have; numbers past them are ignored.
constexpr int maxLevels = 29;
/// Designs with more lines than this build nothing.
constexpr qint64 maxLines = 20000;
/// The side of the square the lines are laid out in.
constexpr int extent = 1000;

using Counts = std::array<qint32, maxLevels>;

/// The numbers of the design text in order, the rest 0: each run of
/// digits is the next number (a run beyond 32 bits saturates at INT32_MAX),
/// any other characters separate them; at most `maxLevels` numbers, whose
/// count goes into found when given.
Counts scanDescription(const QString &text, int *found = nullptr);
/// The branch counts of the design text (`scanDescription`). A text
/// without digits, or whose first number is 0, gives the single branch {1}.
Counts parseDescription(const QString &text);
/// The leading non-zero counts.
int levelCount(const Counts &counts);
/// Nodes of level k (n_0 = 1, n_(k+1) = n_k x counts[k]), saturating at
/// INT64_MAX; k from 0 to levelCount.
qint64 nodeCount(const Counts &counts, int level);
/// Branch lines plus vertex lines: twice the nodes of levels 1 to L,
/// saturating.
qint64 lineCount(const Counts &counts);

/// The probability texts of one line.
struct TextOptions
{
    bool branchProbabilities = false;
    bool vertexProbabilities = false;
    /// "1/n" instead of 1/n with two decimals.
    bool fractions = false;
};

/// One line of the tree, in per-mille coordinates of the frame.
struct Line
{
    ZrVector start;
    ZrVector end;
    QString text;
    /// The invisible line that carries a vertex's text.
    bool vertex = false;
};

/// The lines from the last level to the first, each level's nodes from
/// top to bottom, each branch followed by its vertex line. space: the part
/// of each level's width left for the vertex texts (0 to 1). Empty when
/// the design has more than `maxLines` lines.
QVector<Line> build(const Counts &counts, double space, const TextOptions &options);
} // namespace ZrTreeLayout
