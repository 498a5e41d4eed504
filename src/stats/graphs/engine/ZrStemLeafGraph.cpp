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
#include <iterator>

namespace {
struct UnitRow
{
    double unit;
    int leafPlace;
};

constexpr double endUnit = 9e99;

const UnitRow splitUnits[] = {{0.0001, -5}, {0.0005, -4}, {0.001, -4}, {0.005, -3}, {0.01, -3},
    {0.05, -2}, {0.1, -2}, {0.5, -1}, {1, -1}, {5, 0}, {10, 0}, {50, 0}, {100, 0}, {endUnit, 0}};
const UnitRow plainUnits[] = {{0.0001, -5}, {0.001, -4}, {0.01, -3}, {0.1, -2}, {1, -1}, {10, 0},
    {100, 0}, {endUnit, ZrStemUnit::noLeafPlace}};

constexpr int minimumStems = 1;
constexpr int maximumStems = 100;

/// A unit from the list never needs more stems than the count asked for
/// plus this many; near 1e15 a small unit stops growing the stem value.
constexpr int extraStems = 6;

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
    ZrStemUnit result;
    const int stems = std::clamp(options.stemLeafNumStems, minimumStems, maximumStems);
    const double wanted = (largest - smallest) / (stems + 1);
    const bool split = options.stemLeafAllowSplit;
    const UnitRow *first = split ? std::begin(splitUnits) : std::begin(plainUnits);
    const UnitRow *last = split ? std::end(splitUnits) : std::end(plainUnits);

    double unit = 0;
    int place = 0;
    int position = 0;
    if (wanted > 0) {
        const UnitRow *row
            = std::find_if(first, last, [wanted](const UnitRow &r) { return r.unit >= wanted; });
        if (row == last)
            row = last - 1;
        unit = row->unit;
        place = row->leafPlace;
        position = int(row - first) + 1;
    }
    result.leafDigits = 1;
    result.leafPlace = place;
    if (split && position > 0 && position % 2 == 0)
        result.splitStems = true;
    if (unit == 100 || (split && unit == 50)) {
        result.leafDigits = 2;
        result.secondLeafPlace = place;
        result.leafPlace = 1;
    }
    result.stemUnit = unit == 0 ? 1 : unit;
    return result;
}

void ZrStemLeafGraph::chooseUnit(const ZrOptionStat3 &options, double lo, double hi)
{
    const ZrStemUnit unit = chooseStemUnit(options, lo, hi);
    stemUnit = unit.stemUnit;
    leafPlace = unit.leafPlace == ZrStemUnit::noLeafPlace ? 0 : unit.leafPlace;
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
    const auto add = [&](double value, const QString &prefix) {
        stemValues.push_back(value);
        stemLabels << prefix + stemLabel(std::fabs(value) < 1e-7 ? 0.0 : value, leafPlace);
        QString mark;
        if (splitStems) {
            const bool even = std::fmod(std::floor((value + 1e-8) / stemUnit), 2.0) == 0;
            mark = even ? options.stemLeafLow : options.stemLeafHigh;
        }
        stemMarks << mark;
    };
    const bool spans = lo < 0 && hi > 0;
    double q = std::floor(lo / stemUnit);
    if (lo < 0 && !(lo / stemUnit - q <= 1e-6))
        q += 1;
    double k = 0;
    const auto value = [&] { return (q + k) * stemUnit; };
    if (spans) {
        while (value() < 0 && int(stemValues.size()) < limit) {
            add(value(), QString());
            k += 1;
        }
        add(0, QStringLiteral("-"));
        // The positive zero follows.
        q = 0;
        k = 0;
    }
    while (value() <= hi + 1e-9 && int(stemValues.size()) < limit) {
        add(value(), QString());
        k += 1;
    }
    if (hi < 0) {
        const double closing = value();
        add(closing, std::fabs(closing) < 1e-7 ? QStringLiteral("-") : QString());
    }
    stemCount = int(stemValues.size());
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
