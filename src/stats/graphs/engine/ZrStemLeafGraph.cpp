#include "ZrStemLeafGraph.h"

#include "ZrEFonts.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOptionStat3.h"
#include "ZrPlaneRegions.h"
#include "ZrStatData3.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int minimumStems = 1;
constexpr int maximumStems = 100;

/// A unit never needs more stems than the count asked for plus this many;
/// near 1e15 a small unit stops growing the stem value.
constexpr int extraStems = 6;

/// The stem units run 10^k from 10^-4 upward, with 5·10^k between them
/// when split stems are allowed; the double's range ends them.
constexpr int smallestUnitPower = -4;
constexpr int largestUnitPower = 307;
/// Powers tried below and above the one of the wanted stem width: a
/// smaller unit needs ten times the stems, a larger one gives a single stem.
constexpr int powersBelowWanted = 2;
constexpr int powersAboveWanted = 3;

/// 10^k, exact for the whole powers and rounded once for the fractions.
double powerOfTen(int k)
{
    return k >= 0 ? std::pow(10.0, k) : 1 / std::pow(10.0, -k);
}

/// The unit (5·)10^k and how its leaves are written: one digit below the
/// unit's own place up to 10 (5 for split units); above, two digits.
ZrStemUnit unitOfPower(int k, bool half)
{
    ZrStemUnit unit;
    unit.stemUnit = (half ? 5 : 1) * powerOfTen(k);
    unit.splitStems = half;
    unit.leafPlace = half ? k : k - 1;
    if (unit.leafPlace >= 1) {
        unit.leafDigits = 2;
        unit.secondLeafPlace = unit.leafPlace - 1;
    }
    return unit;
}

/// Rounded to the leaf place when rounding is on and the unit at most 10.
double roundedFor(const ZrStemUnit &unit, double v, const ZrOptionStat3 &options)
{
    if (options.stemLeafRoundLeaf && unit.stemUnit <= 10)
        return roundToDecimals(v, -unit.leafPlace);
    return v;
}

/// The stems from lo to hi upward, at most limit: add(value, label prefix)
/// for each; returns how many.
template<typename Add> int walkStems(double stemUnit, double lo, double hi, int limit, Add add)
{
    int count = 0;
    const auto take = [&](double value, bool negativeZero) {
        add(value, negativeZero);
        ++count;
    };
    const bool spans = lo < 0 && hi > 0;
    double q = std::floor(lo / stemUnit);
    if (lo < 0 && !(lo / stemUnit - q <= 1e-6))
        q += 1;
    double k = 0;
    const auto value = [&] { return (q + k) * stemUnit; };
    if (spans) {
        while (value() < 0 && count < limit) {
            take(value(), false);
            k += 1;
        }
        take(0, true);
        // The positive zero follows.
        q = 0;
        k = 0;
    }
    while (value() <= hi + 1e-9 && count < limit) {
        take(value(), false);
        k += 1;
    }
    if (hi < 0) {
        const double closing = value();
        take(closing, std::fabs(closing) < 1e-7);
    }
    return count;
}

/// Every cell's row above the one before it (as the setters keep them).
bool rowsAscend(const ZrStatCellList &cells)
{
    for (qsizetype i = 1; i < cells.size(); ++i) {
        if (cells.at(i).row <= cells.at(i - 1).row)
            return false;
    }
    return true;
}

/// a + b held within the int range.
int addPixels(int a, double b)
{
    return truncatedToInt(double(a) + b);
}
} // namespace

ZrStemUnit ZrStemLeafGraph::chooseStemUnit(
    const ZrOptionStat3 &options, double smallest, double largest)
{
    const int stems = std::clamp(options.stemLeafNumStems, minimumStems, maximumStems);
    // Divided first: the difference of values near the double's limits overflows.
    const double wanted = largest / (stems + 1) - smallest / (stems + 1);
    // No spread: one stem of unit 1, leaves of units.
    if (!(wanted > 0) || !std::isfinite(wanted))
        return ZrStemUnit();
    // Of the units whose stems fit the plot, the one whose stem count comes
    // nearest the count asked for, so that any
    // range gets readable stems and every value a stem of its own.
    const int limit = stems + extraStems;
    const int around = int(std::floor(std::log10(wanted)));
    const int from = std::max(smallestUnitPower, around - powersBelowWanted);
    const int to = std::clamp(around + powersAboveWanted, from, largestUnitPower);
    ZrStemUnit best = unitOfPower(to, false);
    int bestDistance = -1;
    int bestCount = 0;
    for (int k = from; k <= to; ++k) {
        for (const bool half : {false, true}) {
            if (half && !options.stemLeafAllowSplit)
                continue;
            const ZrStemUnit unit = unitOfPower(k, half);
            if (!std::isfinite(unit.stemUnit))
                continue;
            const int count = walkStems(unit.stemUnit, roundedFor(unit, smallest, options),
                roundedFor(unit, largest, options), limit + 1, [](double, bool) {});
            if (count > limit)
                continue;
            // On a tie the fewer stems, and of equal counts the smaller unit.
            const int distance = std::abs(count - stems);
            if (bestDistance < 0 || distance < bestDistance
                || (distance == bestDistance && count < bestCount)) {
                best = unit;
                bestDistance = distance;
                bestCount = count;
            }
        }
    }
    return best;
}

void ZrStemLeafGraph::chooseUnit(const ZrOptionStat3 &options, double lo, double hi)
{
    const ZrStemUnit unit = chooseStemUnit(options, lo, hi);
    stemUnit = unit.stemUnit;
    leafPlace = unit.leafPlace;
    secondLeafPlace = unit.secondLeafPlace;
    leafDigits = unit.leafDigits;
    splitStems = unit.splitStems;
}

double ZrStemLeafGraph::roundedValue(double v, const ZrOptionStat3 &options) const
{
    if (options.stemLeafRoundLeaf && stemUnit <= 10)
        return roundToDecimals(v, -leafPlace);
    return v;
}

QString ZrStemLeafGraph::stemLabel(double v, int leafPlace)
{
    const QChar point = ZrLocaleSeparators().decimalPoint;
    QString text = formatPlainNumber(v, leafPlace < 0 ? -leafPlace : 25);
    if (!text.contains(point))
        text += point;
    text += QString(24, QLatin1Char('0'));
    const int at = int(text.indexOf(point));
    if (leafPlace < 0)
        text.truncate(at + 1 + (-leafPlace - 1));
    else
        text.truncate(std::max(0, at - (leafPlace + 1)));
    if (text.isEmpty()) {
        text = QStringLiteral("0");
        if (leafPlace == -1)
            text += point;
    }
    return text;
}

void ZrStemLeafGraph::buildStems(const ZrOptionStat3 &options, double lo, double hi)
{
    stemValues.clear();
    stemLabels.clear();
    stemMarks.clear();
    const int limit = std::clamp(options.stemLeafNumStems, minimumStems, maximumStems) + extraStems;
    stemCount = walkStems(stemUnit, lo, hi, limit, [&](double value, bool negativeZero) {
        stemValues.push_back(value);
        const QString prefix = negativeZero ? QStringLiteral("-") : QString();
        stemLabels << prefix + stemLabel(std::fabs(value) < 1e-7 ? 0.0 : value, leafPlace);
        QString mark;
        if (splitStems) {
            const bool even = std::fmod(std::floor((value + 1e-8) / stemUnit), 2.0) == 0;
            mark = even ? options.stemLeafLow : options.stemLeafHigh;
        }
        stemMarks << mark;
    });
}

int ZrStemLeafGraph::stemOf(double v) const
{
    for (int k = stemCount - 1; k >= 0; --k) {
        const double s = stemValues[size_t(k)];
        if (s >= 0 && v >= s)
            return k;
        if (s < 0 && v > s)
            return std::min(k + 1, stemCount - 1);
    }
    return 0;
}

QString ZrStemLeafGraph::leafDigitsOf(double v) const
{
    QString digits(digitAt(std::fabs(v), leafPlace));
    if (leafDigits == 2)
        digits += digitAt(std::fabs(v), secondLeafPlace);
    return digits;
}

QString ZrStemLeafGraph::leafText(
    const QString &digits, bool rightBranch, bool rowHasLeaf, bool spaces) const
{
    const QString space = spaces ? QStringLiteral(" ") : QString();
    if (leafDigits != 2)
        return digits + space;
    const QString comma = rowHasLeaf ? QStringLiteral(",") : QString();
    return rightBranch ? comma + space + digits : digits + comma + space;
}

std::vector<ZrStemLeafGraph::Leaf> ZrStemLeafGraph::leavesOf(int column, bool sorted, int rows)
{
    std::vector<Leaf> leaves;
    ZrStatColumn3 &data = document->columns[column];
    const ZrOptionStat3 &options = document->options;
    // With one cell per row, in row order, the cell in hand is the one the
    // row's state is looked up in: no second look-up unless a data table
    // selects cells.
    const bool ascending = rowsAscend(data.cellList());
    const bool ownStates = ascending && !document->dataTable();
    const auto take = [&](const ZrStatCell &cell, int row) {
        if (cell.isEmpty() || !std::isfinite(cell.value))
            return;
        const int state = ownStates ? cell.state() : document->cellState(row, column);
        if (state == StatStateMasked)
            return;
        leaves.push_back({row, roundedValue(cell.value, options), state});
    };
    if (sorted) {
        if (!data.sortedValid)
            data.buildSortedList();
        const int count = std::min(rows, int(data.sortedOrder.size()));
        for (int i = 0; i < count; ++i) {
            const int index = data.sortedOrder[size_t(i)];
            if (index < 0 || index >= int(data.cells.size()))
                continue;
            const ZrStatCell &cell = data.cells.at(index);
            take(cell, cell.row);
        }
    } else if (ascending) {
        // Each row's cell in row order; the rows without one hold no leaf.
        for (const ZrStatCell &cell : data.cellList()) {
            if (cell.row >= 0 && cell.row < rows)
                take(cell, cell.row);
        }
    } else {
        for (int row = 0; row < rows; ++row)
            take(data.cell(row), row);
    }
    return leaves;
}

int ZrStemLeafGraph::leafAdvance(const QFontMetrics &metrics, const QString &text)
{
    const auto found = leafAdvances.constFind(text);
    if (found != leafAdvances.constEnd())
        return found.value();
    const int width = metrics.horizontalAdvance(text);
    leafAdvances.insert(text, width);
    return width;
}

int ZrStemLeafGraph::rowTop(int stem) const
{
    const int r = document->options.stemLeafReverse ? stem : stemCount - stem - 1;
    return truncatedToInt(top + double(r) * lineHeight + gap);
}

int ZrStemLeafGraph::placeLeaves(QPainter *painter, const QFontMetrics &metrics, int dataSet,
    const std::vector<Leaf> &leaves, bool rightBranch, ZrPlaneRegions *regions)
{
    const ZrOptionStat3 &options = document->options;
    std::vector<int> &widths = rightBranch ? rightLeafWidths : leftLeafWidths;
    const QColor highlight = options.dataSets[dataSet].highlightLineColor;
    int widest = 0;
    for (const Leaf &leaf : leaves) {
        const int k = stemOf(leaf.value);
        int &width = widths[size_t(k)];
        const QString text
            = leafText(leafDigitsOf(leaf.value), rightBranch, width > 0, options.stemLeafSpaces);
        const int w = leafAdvance(metrics, text);
        if (painter) {
            const int y = rowTop(k);
            const int x = rightBranch
                ? addPixels(stemCentre, stemWidth / 2 + gap + double(width))
                : addPixels(stemCentre, -double(stemWidth / 2) - width - gap - w);
            const bool highlighted = leaf.state == StatStateHighlighted;
            painter->setPen(highlighted ? highlight : options.stemLeafFontColor);
            painter->drawText(QPoint(x, addPixels(y, metrics.ascent())), text);
            ZrSRegionRec region;
            region.rect = QRectF(x, y, w, metrics.height()).normalized();
            region.dataSet = dataSet;
            region.row = leaf.row;
            region.kind = ZrSRegionRec::KindRectangle;
            regions->regions.push_back(region);
        }
        width = addPixels(width, w);
        widest = std::max(widest, width);
    }
    return widest;
}

void ZrStemLeafGraph::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    regions->clear();
    regions->parts[ZrPlaneRegions::PartTitle] = drawTitle(painter, rect).normalized();
    const ZrOptionStat3 &options = document->options;
    const int first = options.dataSets[0].column1;
    if (first < 0 || first >= zrStatColumnCount)
        return;
    const int second = options.dataSets[1].column1;
    const bool hasSecond = second >= 0 && second < zrStatColumnCount;
    const bool twoSided = hasSecond && !layoutOnly;

    // The range, the unit, rounding and the stems.
    ZrStatColumn3 &column = document->columns[first];
    column.calculate(workList);
    double lo = column.minimum;
    double hi = column.maximum;
    int rows = column.rowCount();
    if (twoSided) {
        ZrStatColumn3 &other = document->columns[second];
        other.calculate(workList);
        if (other.n > 0) {
            lo = std::min(lo, other.minimum);
            hi = std::max(hi, other.maximum);
        }
        rows = std::max(rows, other.rowCount());
    }
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = hi = 0;
    chooseUnit(options, lo, hi);
    buildStems(options, roundedValue(lo, options), roundedValue(hi, options));

    // The bold stem-and-leaf font at the drawing scale.
    QFont font = options.stemLeafFont;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * options.renderScale);
    font = ZrEFonts::deviceFont(font);
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics = painter->fontMetrics();
    leafAdvances.clear();
    lineHeight
        = truncatedToInt(metrics.size(Qt::TextSingleLine, QStringLiteral("Hg")).height() * 1.2);
    gap = lineHeight / 2;
    top = rect.top();

    // Measure, then centre the stem column.
    stemWidth = 0;
    for (int k = 0; k < stemCount; ++k) {
        stemWidth
            = std::max(stemWidth, metrics.horizontalAdvance(stemLabels.at(k) + stemMarks.at(k)));
    }
    leftLeafWidths.assign(size_t(stemCount), 0);
    rightLeafWidths.assign(size_t(stemCount), 0);
    // Each column's leaves, built once for the measure and the drawing: the
    // first data set on the right alone, or on the left beside the second.
    const std::vector<Leaf> firstLeaves = leavesOf(
        first, twoSided ? options.stemLeafSortSecondary : options.stemLeafSortData, rows);
    const std::vector<Leaf> secondLeaves
        = twoSided ? leavesOf(second, options.stemLeafSortData, rows) : std::vector<Leaf>();
    double plotWidth;
    int leftWidest = 0;
    if (twoSided) {
        leftWidest = placeLeaves(nullptr, metrics, 0, firstLeaves, false, regions);
        const int rightWidest = placeLeaves(nullptr, metrics, 1, secondLeaves, true, regions);
        plotWidth = double(rightWidest) + 2 * gap + leftWidest + stemWidth;
    } else {
        plotWidth = double(placeLeaves(nullptr, metrics, 0, firstLeaves, true, regions)) + stemWidth
            + gap;
    }
    stemCentre = truncatedToInt(rect.left() + std::trunc((rect.width() - plotWidth) / 2));
    if (hasSecond)
        stemCentre = addPixels(stemCentre, double(leftWidest) + gap);

    // Stems, lines, leaves.
    leftLeafWidths.assign(size_t(stemCount), 0);
    rightLeafWidths.assign(size_t(stemCount), 0);
    painter->setPen(options.stemLeafFontColor);
    for (int k = 0; k < stemCount; ++k) {
        const QString text = stemLabels.at(k) + stemMarks.at(k);
        const int w = metrics.horizontalAdvance(text);
        painter->drawText(
            QPoint(addPixels(stemCentre, -double(w / 2)), addPixels(rowTop(k), metrics.ascent())),
            text);
    }
    const int bottom = truncatedToInt(top + double(stemCount) * lineHeight + gap);
    const int lineX = addPixels(stemCentre, gap / 2 + stemWidth / 2);
    painter->drawLine(lineX, top + gap, lineX, bottom);
    if (hasSecond) {
        const int leftX = addPixels(stemCentre, -double(gap / 2 + stemWidth / 2));
        painter->drawLine(leftX, top + gap, leftX, bottom);
    }
    if (layoutOnly)
        return;
    if (twoSided) {
        placeLeaves(painter, metrics, 0, firstLeaves, false, regions);
        placeLeaves(painter, metrics, 1, secondLeaves, true, regions);
    } else {
        placeLeaves(painter, metrics, 0, firstLeaves, true, regions);
    }
}
