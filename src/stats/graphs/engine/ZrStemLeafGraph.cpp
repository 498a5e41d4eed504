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
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

/// A number's decimal digits, the shortest that read back as the double:
/// |v| = digits × 10^exponent.
struct DecimalDigits
{
    bool negative = false;
    /// Without leading or trailing zeros; empty for 0.
    std::string digits;
    int exponent = 0;

    static DecimalDigits of(double v)
    {
        DecimalDigits d;
        if (v == 0 || !std::isfinite(v))
            return d;
        d.negative = v < 0;
        char buffer[64];
        const auto result = std::to_chars(
            buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
        const std::string_view text(buffer, size_t(result.ptr - buffer));
        const size_t mark = text.find('e');
        for (char c : text.substr(0, mark)) {
            if (c != '.')
                d.digits += c;
        }
        int power = 0;
        std::from_chars(
            text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), text.data() + text.size(), power);
        d.exponent = power - int(d.digits.size()) + 1;
        d.normalise();
        return d;
    }

    void normalise()
    {
        const size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            exponent = 0;
            negative = false;
            return;
        }
        digits.erase(0, first);
        while (digits.back() == '0') {
            digits.pop_back();
            ++exponent;
        }
    }

    /// The place of the first digit.
    int top() const { return exponent + int(digits.size()) - 1; }

    char digitAt(int place) const
    {
        if (digits.empty() || place > top() || place < exponent)
            return '0';
        return digits[size_t(top() - place)];
    }

    /// The digits at the places above place, without leading zeros.
    std::string digitsAbove(int place) const
    {
        if (digits.empty() || top() <= place)
            return std::string();
        const size_t count = size_t(top() - place);
        std::string above = digits.substr(0, std::min(count, digits.size()));
        above.append(count - above.size(), '0');
        return above;
    }

    /// Rounded to the place as floor(v·10^-place + 0.5) would be, exactly.
    DecimalDigits roundedTo(int place) const
    {
        if (digits.empty() || exponent >= place)
            return *this;
        DecimalDigits rounded;
        rounded.negative = negative;
        rounded.digits = digitsAbove(place - 1);
        rounded.exponent = place;
        const char next = digitAt(place - 1);
        bool rest = false;
        for (int k = place - 2; k >= exponent && !rest; --k)
            rest = digitAt(k) != '0';
        // Ties go up: away from 0 for positive values, towards it for negative ones.
        if (negative ? next > '5' || (next == '5' && rest) : next >= '5')
            rounded.digits = increment(rounded.digits);
        if (rounded.digits.empty())
            rounded.digits = "0";
        rounded.normalise();
        return rounded;
    }

    double value() const
    {
        if (digits.empty())
            return 0;
        const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }

    /// A decimal digit string plus 1.
    static std::string increment(std::string number)
    {
        for (size_t i = number.size(); i-- > 0;) {
            if (number[i] != '9') {
                ++number[i];
                return number;
            }
            number[i] = '0';
        }
        return '1' + number;
    }
};

/// A decimal digit string (above 0, no leading zeros) minus 1.
std::string decrement(std::string number)
{
    for (size_t i = number.size(); i-- > 0;) {
        if (number[i] != '0') {
            --number[i];
            break;
        }
        number[i] = '9';
    }
    const size_t first = number.find_first_not_of('0');
    return first == std::string::npos ? std::string() : number.substr(first);
}

/// The stem of the value's digits at the leaf place.
ZrStemKey keyOf(const DecimalDigits &d, int leafPlace, bool split)
{
    ZrStemKey key;
    key.negative = d.negative;
    key.prefix = d.digitsAbove(leafPlace);
    key.upperHalf = split && d.digitAt(leafPlace) >= '5';
    return key;
}

/// The stem above key: towards -0 for negative stems, then 0 and upward.
ZrStemKey nextKey(ZrStemKey key, bool split)
{
    if (key.negative) {
        if (split && key.upperHalf) {
            key.upperHalf = false;
        } else if (key.prefix.empty()) {
            key.negative = false;
        } else {
            key.prefix = decrement(key.prefix);
            key.upperHalf = split;
        }
    } else if (split && !key.upperHalf) {
        key.upperHalf = true;
    } else {
        key.prefix = DecimalDigits::increment(key.prefix);
        key.upperHalf = false;
    }
    return key;
}

/// Negative, 0 or positive as a's stem lies below, at or above b's.
int compareKeys(const ZrStemKey &a, const ZrStemKey &b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = 0;
    if (a.prefix.size() != b.prefix.size())
        magnitude = a.prefix.size() < b.prefix.size() ? -1 : 1;
    else if (const int order = a.prefix.compare(b.prefix); order != 0)
        magnitude = order < 0 ? -1 : 1;
    else if (a.upperHalf != b.upperHalf)
        magnitude = a.upperHalf ? 1 : -1;
    return a.negative ? -magnitude : magnitude;
}

/// The label of a stem: its digits with the last at the place above the
/// leaf, the decimal point when the leaf is tenths or below.
QString labelOf(const ZrStemKey &key, int leafPlace)
{
    const QChar point = ZrLocaleSeparators().decimalPoint;
    std::string digits = key.prefix;
    QString text;
    if (leafPlace >= -1) {
        text = QString::fromStdString(digits.empty() ? std::string("0") : digits);
        if (leafPlace == -1)
            text += point;
    } else {
        const size_t decimals = size_t(-(leafPlace + 1));
        if (digits.size() < decimals + 1)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        text = QString::fromStdString(digits.substr(0, digits.size() - decimals)) + point
            + QString::fromStdString(digits.substr(digits.size() - decimals));
    }
    return key.negative ? QStringLiteral("-") + text : text;
}

/// Rounded to the leaf place when rounding is on and the unit at most 10.
double roundedFor(const ZrStemUnit &unit, double v, const ZrOptionStat3 &options)
{
    if (options.stemLeafRoundLeaf && unit.stemUnit <= 10 && std::isfinite(v))
        return DecimalDigits::of(v).roundedTo(unit.leafPlace).value();
    return v;
}

/// The stems from lo's to hi's upward, at most limit: add(key) for each;
/// returns how many.
template<typename Add>
int walkStems(int leafPlace, bool split, double lo, double hi, int limit, Add add)
{
    ZrStemKey key = keyOf(DecimalDigits::of(lo), leafPlace, split);
    const ZrStemKey last = keyOf(DecimalDigits::of(hi), leafPlace, split);
    int count = 0;
    while (count < limit) {
        add(key);
        ++count;
        if (compareKeys(key, last) >= 0)
            break;
        key = nextKey(key, split);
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
            const int count
                = walkStems(unit.leafPlace, unit.splitStems, roundedFor(unit, smallest, options),
                    roundedFor(unit, largest, options), limit + 1, [](const ZrStemKey &) {});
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
    ZrStemUnit unit;
    unit.stemUnit = stemUnit;
    unit.leafPlace = leafPlace;
    return roundedFor(unit, v, options);
}

QString ZrStemLeafGraph::stemLabel(double v, int leafPlace)
{
    return labelOf(keyOf(DecimalDigits::of(v), leafPlace, false), leafPlace);
}

void ZrStemLeafGraph::buildStems(const ZrOptionStat3 &options, double lo, double hi)
{
    stemKeys.clear();
    stemLabels.clear();
    stemMarks.clear();
    const int limit = std::clamp(options.stemLeafNumStems, minimumStems, maximumStems) + extraStems;
    stemCount = walkStems(leafPlace, splitStems, lo, hi, limit, [&](const ZrStemKey &key) {
        stemKeys.push_back(key);
        stemLabels << labelOf(key, leafPlace);
        stemMarks << (splitStems ? (key.upperHalf ? options.stemLeafHigh : options.stemLeafLow)
                                 : QString());
    });
}

int ZrStemLeafGraph::stemOf(double v) const
{
    if (stemKeys.empty())
        return 0;
    const ZrStemKey key = keyOf(DecimalDigits::of(v), leafPlace, splitStems);
    const auto found = std::lower_bound(stemKeys.begin(), stemKeys.end(), key,
        [](const ZrStemKey &stem, const ZrStemKey &k) { return compareKeys(stem, k) < 0; });
    if (found == stemKeys.end())
        return int(stemKeys.size()) - 1;
    return int(found - stemKeys.begin());
}

QString ZrStemLeafGraph::leafDigitsOf(double v) const
{
    const DecimalDigits d = DecimalDigits::of(v);
    QString digits(QChar(d.digitAt(leafPlace)));
    if (leafDigits == 2)
        digits += QChar(d.digitAt(secondLeafPlace));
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
