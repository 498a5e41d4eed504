/*
 * Parses a design text into branch counts per level and lays the tree out as a flat list of lines.
 * A level count ends at the first zero in the array, and lineCount and build both work from that.
 * build compares lineCount with maxLines before it reserves memory or multiplies nodes, and the
 * saturating helpers keep that comparison valid for huge counts.
 */
#include "ZrTreeLayout.h"

#include "ZrNumberText.h"

#include <limits>

namespace ZrTreeLayout {
namespace {
constexpr qint64 saturated = std::numeric_limits<qint64>::max();
constexpr int probabilityDecimals = 2;

qint64 saturatingProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? saturated : product;
}

qint64 saturatingSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? saturated : sum;
}

QString probabilityText(qint64 denominator, bool fractions)
{
    if (fractions)
        return QStringLiteral("1/") + QString::number(denominator);
    return formatPlainNumber(1.0 / double(denominator), probabilityDecimals);
}
} // namespace

Counts scanDescription(const QString &text, int *found)
{
    Counts counts {};
    int next = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && next < maxLevels) {
        const qsizetype runStart = i;
        qint64 value = 0;
        while (i < size && text.at(i) >= u'0' && text.at(i) <= u'9') {
            // Clamping after each digit keeps value * 10 far inside 64 bits, however long the run
            // is.
            value = std::min<qint64>(
                value * 10 + (text.at(i).unicode() - u'0'), std::numeric_limits<qint32>::max());
            ++i;
        }
        // The run is empty only when the text starts with a separator. A minus sign is one too, so
        // "-2" reads as 2.
        if (i > runStart)
            counts[size_t(next++)] = qint32(value);
        while (i < size && !(text.at(i) >= u'0' && text.at(i) <= u'9'))
            ++i;
    }
    if (found)
        *found = next;
    return counts;
}

Counts parseDescription(const QString &text)
{
    int found = 0;
    Counts counts = scanDescription(text, &found);
    // "0,3" also ends up as {1}: the fill drops the 3 along with the zero.
    if (found == 0 || counts[0] == 0) { // no level at all: the single default branch
        counts.fill(0);
        counts[0] = 1;
    }
    return counts;
}

int levelCount(const Counts &counts)
{
    int levels = 0;
    while (levels < maxLevels && counts[size_t(levels)] > 0)
        ++levels;
    return levels;
}

qint64 nodeCount(const Counts &counts, int level)
{
    qint64 nodes = 1;
    for (int k = 0; k < level && k < maxLevels; ++k)
        nodes = saturatingProduct(nodes, counts[size_t(k)]);
    return nodes;
}

// For {2,3,3} the levels hold 2, 6 and 18 nodes, so the result is 4 + 12 + 36 = 52.
qint64 lineCount(const Counts &counts)
{
    const int levels = levelCount(counts);
    qint64 lines = 0;
    qint64 nodes = 1;
    for (int k = 0; k < levels; ++k) {
        nodes = saturatingProduct(nodes, counts[size_t(k)]);
        lines = saturatingSum(lines, saturatingProduct(nodes, 2));
    }
    return lines;
}

QVector<Line> build(const Counts &counts, double space, const TextOptions &options)
{
    const qint64 total = lineCount(counts);
    QVector<Line> lines;
    if (total > maxLines)
        return lines;
    lines.reserve(qsizetype(total));
    const int levels = levelCount(counts);
    // Needs at least one level, which parseDescription guarantees.
    const int levelWidth = extent / levels;
    for (int k = levels - 1; k >= 0; --k) {
        const qint64 nodes = nodeCount(counts, k);
        const qint32 branches = counts[size_t(k)];
        const double x1 = k * levelWidth;
        // Three levels are 333 wide each, so the last one runs from 666 to 1000 and takes up the
        // rounding remainder.
        const double x2 = k == levels - 1 ? extent : (k + 1) * levelWidth;
        // The branch line ends here and the vertex line fills the rest: with space 0.3, the level
        // from 0 to 333 splits at 233.1.
        const double x3 = x1 + (x2 - x1) * (1 - space);
        const QString branchText = options.branchProbabilities
            ? probabilityText(branches, options.fractions)
            : QString();
        // Branches count as equally likely, so a vertex has 1 over the nodes of its level: 1/18 at
        // the last level of {2,3,3}.
        const QString vertexText = options.vertexProbabilities
            ? probabilityText(nodes * branches, options.fractions)
            : QString();
        for (qint64 j = 0; j < nodes; ++j) {
            const double y1 = double(j) * extent / double(nodes);
            const double y2 = double(j + 1) * extent / double(nodes);
            const ZrVector root(x1, y1 + (y2 - y1) / 2);
            for (qint32 i = 0; i < branches; ++i) {
                // Each branch ends at the middle of its share of the band, which is where the next
                // level puts its root, so the levels join. For {2,3} the band from 0 to 500 has
                // its root at 250 and its branches at 83.3, 250 and 416.7.
                const double y = y1 + (i + 0.5) * (y2 - y1) / branches;
                lines.append({root, ZrVector(x3, y), branchText, false});
                lines.append({ZrVector(x3, y), ZrVector(x2, y), vertexText, true});
            }
        }
    }
    return lines;
}
} // namespace ZrTreeLayout
