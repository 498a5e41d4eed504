#include "ZrSGCHistogram.h"

#include "ZrPlane5.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {
/// Frequency modes of the histograms (Histogram_ShowFreq).
enum FrequencyMode { Absolute = 0, Percentage = 1, Relative = 2, Density = 3 };

/// The start of the search for the narrowest row of a grouped table.
constexpr double widestClass = 1e17;
/// Margin of raw-value histograms on either side, in class widths.
constexpr double rangeMargin = 1.5;

/// The divisor of the plain passes' bar heights.
double heightDivisor(int mode, int n, double classWidth)
{
    double divisor = 1;
    if (mode == Percentage)
        divisor = n / 100.0;
    else if (mode == Relative)
        divisor = n;
    else if (mode == Density)
        divisor = classWidth;
    return divisor == 0 ? 1 : divisor;
}

/// A raw-value class is highlighted only for a data column followed by its
/// frequency column.
bool classHighlightsCount(ZrStatData3 &document, int column)
{
    return column + 1 < zrStatLetterColumns && document.columns[column].kind() == StatKindData
        && document.columns[column + 1].kind() == StatKindFrequency;
}
} // namespace

bool ZrSGCHistogram::isGroupedTable(ZrStatColumn3 &column)
{
    return column.kind() == StatKindFrequency && column.pairedKind == StatKindGroup;
}

bool ZrSGCHistogram::isGroupedBar(const ZrStatCell &cell, int state)
{
    return cell.value != zrMissingValue && state != StatStateMasked && cell.upper - cell.value > 0;
}

double ZrSGCHistogram::classWidthOption(double width, double minimum, double maximum, double groups)
{
    // Any width not above 0 is automatic, as -1 is: grouping by it would
    // walk down to the class limit.
    return width > 0 ? width : autoClassWidth(minimum, maximum, groups);
}

void ZrSGCHistogram::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents gathered;
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int c = set.column1;
    if (set.ignoreData || c < 0 || c >= zrStatColumnCount)
        return;
    const ZrOptionStat3 &options = document.options;
    ZrStatColumn3 &column = document.columns[c];
    const int rows = column.rowCount();
    column.calculate(workList);
    gathered.minX = column.minimum;
    gathered.maxX = column.maximum;
    gathered.valid = column.n > 0;
    const int n = column.n;
    const int mode = options.histogramShowFreq;
    double largest = 0;
    double largestShare = 0;
    const auto widen = [&](double height) {
        largest = std::max(largest, height);
        if (n > 0)
            largestShare = std::max(largestShare, height / n);
    };

    if (isGroupedTable(column)) {
        classWidth = widestClass;
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            if (isGroupedBar(cell, document.cellState(row, c)))
                classWidth = std::min(classWidth, cell.upper - cell.value);
        }
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            if (!isGroupedBar(cell, document.cellState(row, c)))
                continue;
            const double k = mode == Density ? classWidth / (cell.upper - cell.value) : 1;
            widen(cell.frequency * k);
        }
    } else {
        const double width = column.kind() == StatKindFrequency
            ? autoClassWidth(column.minimum, column.maximum, column.valueSpan)
            : classWidthOption(
                options.histogramWidth, column.minimum, column.maximum, automaticClassCount);
        column.groupedFrequencies(
            width, workList, options.histogramAutoStartGroups, options.histogramStartGroups);
        if (workList.isEmpty())
            return;
        classWidth = workList.first().upper - workList.first().value;
        gathered.minX -= rangeMargin * classWidth;
        gathered.maxX += rangeMargin * classWidth;
        for (const ZrStatCell &cell : std::as_const(workList))
            widen(cell.frequency);
    }

    if (mode == Percentage)
        gathered.maxY = 100 * largestShare;
    else if (mode == Relative)
        gathered.maxY = largestShare;
    else if (mode == Density)
        gathered.maxY = largest / classWidth;
    else
        gathered.maxY = largest;
    gathered.step = classWidth;
    extents.merge(gathered);
}

bool ZrSGCHistogram::collectBars(int dataSet, ZrStatData3 &document, QList<Bar> &bars) const
{
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    if (!drawsFirstColumn(set))
        return false;
    const int c = set.column1;
    ZrStatColumn3 &column = document.columns[c];
    if (isGroupedTable(column)) {
        const int rows = column.rowCount();
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            const int state = document.cellState(row, c);
            if (isGroupedBar(cell, state))
                bars.append(
                    {cell.value, cell.upper, cell.frequency, state == StatStateHighlighted});
        }
    } else {
        const bool highlights = classHighlightsCount(document, c);
        for (const ZrStatCell &cell : workList) {
            if (cell.frequency != 0)
                bars.append({cell.value, cell.upper, cell.frequency,
                    highlights && cell.state() == StatStateHighlighted});
        }
    }
    return true;
}

void ZrSGCHistogram::drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    drawBars(painter, dataSet, plane, document, extents, true);
}

void ZrSGCHistogram::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    drawBars(painter, dataSet, plane, document, extents, false);
}

void ZrSGCHistogram::startPass(QPainter *painter, const ZrOptionDataSet &dataSet, bool fill)
{
    if (fill)
        painter->setPen(Qt::NoPen);
    else
        painter->setPen(dataSet.pen().pen);
}

void ZrSGCHistogram::drawBar(
    QPainter *painter, const ZrPlane5 &plane, const QPointF (&corners)[4], bool fill)
{
    QPolygonF polygon;
    for (const QPointF &corner : corners)
        polygon << plane.valueToPixel(corner.x(), corner.y()).toQPointF();
    if (fill)
        painter->drawPolygon(polygon, Qt::OddEvenFill);
    else
        painter->drawPolyline(polygon);
}

void ZrSGCHistogram::drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, bool fill)
{
    QList<Bar> bars;
    if (!collectBars(dataSet, document, bars))
        return;
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    ZrStatColumn3 &column = document.columns[set.column1];
    const int mode = document.options.histogramShowFreq;
    const double divisor = heightDivisor(mode, column.n, classWidth);
    const bool grouped = isGroupedTable(column);
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.effectiveBrush();
    startPass(painter, set, fill);
    for (const Bar &bar : std::as_const(bars)) {
        const double k = grouped && mode == Density ? classWidth / (bar.upper - bar.lower) : 1;
        const double height = bar.frequency * k / divisor;
        if (fill)
            painter->setBrush(bar.highlighted ? highlightBrush : fillBrush);
        const QPointF corners[4] = {QPointF(bar.lower, 0), QPointF(bar.lower, height),
            QPointF(bar.upper, height), QPointF(bar.upper, 0)};
        drawBar(painter, plane, corners, fill);
    }
}

double ZrSGCHistogramStacked::heightFactor(int mode, int n, double lower, double upper)
{
    if (mode == Density)
        return 1 / (upper - lower);
    if (n == 0)
        return 0;
    if (mode == Percentage)
        return 100.0 / n;
    if (mode == Relative)
        return 1.0 / n;
    return 1;
}

void ZrSGCHistogramStacked::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int c = set.column1;
    if (!drawsFirstColumn(set))
        return;
    const ZrOptionStat3 &options = document.options;
    ZrStatColumn3 &column = document.columns[c];
    const int rows = column.rowCount();
    column.calculate(workList);
    const int mode = options.histogramShowFreq;
    const int n = column.n;
    const auto enter = [&](const ZrStatCell &cell) {
        ZrStatValue entry = cell;
        entry.frequency = cell.frequency * heightFactor(mode, n, cell.value, cell.upper);
        extents.addCategory(entry);
    };

    if (isGroupedTable(column)) {
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            if (isGroupedBar(cell, cell.state()))
                enter(cell);
        }
        return;
    }
    const int groups = std::min(column.usedCellCount, options.histogramNumberGroups);
    const double width = column.kind() == StatKindFrequency && column.pairedKind == StatKindData
        ? autoClassWidth(column.minimum, column.maximum, column.valueSpan)
        : classWidthOption(options.histogramWidth, column.minimum, column.maximum, groups);
    column.groupedFrequencies(
        width, workList, options.histogramAutoStartGroups, options.histogramStartGroups);
    if (workList.isEmpty())
        return;
    classWidth = workList.first().upper - workList.first().value;
    for (const ZrStatCell &cell : std::as_const(workList))
        enter(cell);
}

void ZrSGCHistogramStacked::drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, bool fill)
{
    QList<Bar> bars;
    if (!collectBars(dataSet, document, bars))
        return;
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    const int n = document.columns[set.column1].n;
    const int mode = document.options.histogramShowFreq;
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.effectiveBrush();
    startPass(painter, set, fill);
    for (const Bar &bar : std::as_const(bars)) {
        ZrStatValue key;
        key.value = bar.lower;
        key.upper = bar.upper;
        findCategory(key, extents);
        const double base = stackBase(extents);
        const double height = bar.frequency * heightFactor(mode, n, bar.lower, bar.upper);
        if (fill)
            painter->setBrush(bar.highlighted ? highlightBrush : fillBrush);
        const QPointF corners[4] = {QPointF(bar.lower, base), QPointF(bar.lower, base + height),
            QPointF(bar.upper, base + height), QPointF(bar.upper, base)};
        drawBar(painter, plane, corners, fill);
        addToStack(height, extents);
    }
}
