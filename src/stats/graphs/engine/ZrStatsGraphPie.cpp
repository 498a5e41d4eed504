/*
 * Draws the shares of one column's items as sectors of a circle or as segments of a bar. Both
 * graphs begin with the same title step, which also decides whether anything else is drawn. They
 * then gather the items for their total and counts, and walk the rows again to draw. Both walks
 * use the same isItem test, which is what makes the shares add up to the whole. Each drawn item
 * also leaves a region that ties its place on screen to its data set and row.
 */
#include "ZrStatsGraphPie.h"

#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPlaneRegions.h"
#include "ZrStatData3.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.29577951308232;

/// Title only (the regions cleared); the data set's column, or -1 when
/// nothing else is drawn.
int paintTitle(ZrStatGraphBase &graph, QPainter *painter, QRect &rect, ZrPlaneRegions *regions,
    bool layoutOnly)
{
    regions->clear();
    regions->parts[ZrPlaneRegions::PartTitle] = graph.drawTitle(painter, rect).normalized();
    const int column = graph.document->options.dataSets[0].column1;
    // Layout mode ends here too, so it records the title part but no item regions.
    if (layoutOnly || column < 0 || column >= zrStatColumnCount)
        return -1;
    return column;
}

QPen outlinePen(const ZrOptionDataSet &set, int displayType)
{
    // Display type 0 gets a faint outline, black at alpha 20 of 255; the other types use the data
    // set's own pen.
    return displayType == 0 ? QPen(QColor(0, 0, 0, 20)) : set.pen().pen;
}

/// The colour gradient's brush of the k-th item from the end (count .. 1).
QBrush itemFill(const ZrOptionDataSet &set, int displayType, int row, int k, int count)
{
    // The callers count k down as they draw, so the factor falls from item to item: four items get
    // 0.8, 0.6, 0.4 and 0.2.
    return displayType == 0 ? set.itemBrush(row) : set.tintedFillBrush(0.8 * k / count);
}

void setLabelStyle(QPainter *painter, const ZrOptionStat3 &options)
{
    painter->setFont(options.ancillaryFont);
    painter->setPen(options.ancillaryColor);
}
} // namespace

ZrPieItems::ZrPieItems(ZrStatData3 &document, int column) : document(document), column(column)
{
    frequencyColumn = document.columns[column].kind() == StatKindFrequency;
    rows = document.columns[column].rowCount();
    for (int row = 0; row < rows; ++row) {
        if (!isItem(row))
            continue;
        total += value(row);
        ++count;
        if (isHighlighted(row))
            ++highlighted;
    }
}

// Infinities and NaN are refused along with empty and masked cells, since one of them in the total
// would spoil every share. In a frequency column the test still looks at the class value, not at
// the frequency.
bool ZrPieItems::isItem(int row) const
{
    const double v = document.columns[column].cell(row).value;
    return v != zrStatEmptyValue && std::isfinite(v)
        && document.cellState(row, column) != StatStateMasked;
}

double ZrPieItems::value(int row) const
{
    const ZrStatCell cell = document.columns[column].cell(row);
    return frequencyColumn ? cell.frequency : cell.value;
}

bool ZrPieItems::isHighlighted(int row) const
{
    return document.cellState(row, column) == StatStateHighlighted;
}

QString ZrPieItems::labelText(int row, const ZrOptionStat3 &options) const
{
    QString text = document.rowLabel(row);
    const int show = options.pieSectorShow;
    if (show <= 0)
        return text;
    // A row without a label shows the bare number, with no separator in front.
    if (!text.isEmpty())
        text += QStringLiteral(" - ");
    const double v = value(row);
    if (show == 1)
        return text + formatPlainNumber(v, 8);
    // Needs a total above 0, which both drawing methods check before asking for a label. A value
    // of 1 in a total of 8 gives 12.5%.
    return text + formatPlainNumber(v / total * 100, 2) + QLatin1Char('%');
}

void ZrStatsGraphPie::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    const int column = paintTitle(*this, painter, rect, regions, layoutOnly);
    if (column >= 0)
        drawPie(painter, rect, 0, column, regions);
}

void ZrStatsGraphPie::drawPie(
    QPainter *painter, QRect rect, int dataSet, int column, ZrPlaneRegions *regions)
{
    const ZrOptionStat3 &options = document->options;
    const ZrOptionDataSet set = options.dataSets[dataSet];
    rect.setRight(rect.right() - 3);
    const QPoint centre = rect.center();
    // The shorter half side is the radius, so the circle fits a rectangle of either orientation.
    const int r = truncatedToInt(std::min(rect.right() - centre.x(), rect.bottom() - centre.y()));
    painter->setBrush(Qt::NoBrush);
    const ZrPieItems items(*document, column);
    // Written as a negation so that a NaN total returns here as well as 0 and negative ones.
    if (!(items.total > 0))
        return;
    const QPen outline = outlinePen(set, options.pieDisplayType);
    // One highlighted item shrinks all sectors, to leave room for the pull: with r = 100 the
    // radius is 80 and the shift 20, so a pulled sector still ends at 100.
    const double sectorRadius = items.highlighted > 0 ? 0.8 * r : r;
    const double labelRadius = items.highlighted > 0 ? truncatedToInt(0.8 * r) : r;
    // The angle turned so far, kept negative: it falls from 0 by each span.
    double a = 0;
    int k = items.count;
    for (int row = 0; row < items.rows; ++row) {
        if (!items.isItem(row))
            continue;
        const double span = items.value(row) / items.total * 360;
        // The middle line's clock angle, clockwise from 12 o'clock.
        const double middle = -a + span / 2;
        // Screen y grows downward, hence the minus: a clock angle of 0 points up and 90 points
        // right. For values 1 and 3 the spans are 90 and 270 and the middles 45 and 225.
        const QPointF direction(
            std::sin(middle / degreesPerRadian), -std::cos(middle / degreesPerRadian));
        QPointF sectorCentre = centre;
        QPointF anchor = centre + direction * (labelRadius * (options.pieAngledText ? 0.9 : 0.7));
        if (items.isHighlighted(row)) {
            sectorCentre += direction * (0.2 * r);
            anchor += direction * (0.2 * r);
        }
        ZrSRegionRec region;
        // Not a rectangle: x and y hold the centre, width and height the start and end angles in
        // degrees, and kind below carries the radius. A first span of 90 stores 90 and 0.
        // Normalising it would corrupt the angles.
        region.rect = QRectF(centre.x(), centre.y(), 90 + a, 90 + a - span);
        region.dataSet = dataSet;
        region.row = row;
        region.kind = r;
        regions->regions.push_back(region);

        painter->setPen(outline);
        painter->setBrush(itemFill(set, options.pieDisplayType, row, k--, items.count));
        const QRectF square(sectorCentre.x() - sectorRadius, sectorCentre.y() - sectorRadius,
            2 * sectorRadius, 2 * sectorRadius);
        // Qt counts in sixteenths of a degree, anticlockwise from 3 o'clock. Adding 90 starts at
        // 12 o'clock and the negative span turns clockwise: a first span of 90 becomes start 1440
        // and length -1440.
        painter->drawPie(square, truncatedToInt(16 * (90 + a)), truncatedToInt(-16 * span));

        setLabelStyle(painter, options);
        const QString text = items.labelText(row, options);
        const int x = truncatedToInt(anchor.x());
        const int y = truncatedToInt(anchor.y());
        if (!options.pieAngledText) {
            drawRotatedText(painter, x, y, 0, text, 0);
        } else {
            // Along the middle line, outward of the anchor and upright: the
            // right half starts at the anchor, the left half ends there.
            const double clock = std::fmod(std::fmod(middle, 360) + 360, 360);
            const bool rightHalf = clock > 1e-9 && clock < 180 - 1e-9;
            if (rightHalf)
                drawRotatedText(painter, x, y, Qt::AlignLeft, text, middle - 90);
            else
                drawRotatedText(painter, x, y, Qt::AlignRight, text, middle + 90);
        }
        a -= span;
    }
}

void ZrStatsGraphDividedBar::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    const int column = paintTitle(*this, painter, rect, regions, layoutOnly);
    if (column >= 0)
        drawBar(painter, rect, 0, column, regions);
}

void ZrStatsGraphDividedBar::drawBar(
    QPainter *painter, QRect rect, int dataSet, int column, ZrPlaneRegions *regions)
{
    const ZrOptionStat3 &options = document->options;
    const ZrOptionDataSet set = options.dataSets[dataSet];
    const QRect inner = rect.adjusted(3, 3, -3, -3);
    painter->setBrush(Qt::NoBrush);
    const ZrPieItems items(*document, column);
    if (!(items.total > 0))
        return;
    const double usable = inner.width() - (highlightGap * double(items.highlighted) + highlightGap);
    int x = inner.left();
    // Starting as true keeps a highlighted first segment at the left edge, with no gap before it.
    bool previousHighlighted = true;
    int k = items.count;
    for (int row = 0; row < items.rows; ++row) {
        if (!items.isItem(row))
            continue;
        const double w = items.value(row) / items.total * usable;
        const bool highlighted = items.isHighlighted(row);
        // A highlighted neighbour has already added its trailing gap, so two highlighted segments
        // in a row share a single one.
        if (highlighted && !previousHighlighted)
            x = truncatedToInt(double(x) + highlightGap);
        // The width stays fractional while each start is cut to a whole pixel: from 0, widths of
        // 33.3 start at 0, 33 and 66.
        const QRectF segment(x, inner.top(), w, inner.height());
        x = truncatedToInt(x + w);
        if (highlighted)
            x = truncatedToInt(double(x) + highlightGap);
        previousHighlighted = highlighted;

        ZrSRegionRec region;
        region.rect = QRectF(truncatedToInt(segment.left()), truncatedToInt(segment.top()),
            truncatedToInt(segment.width()), truncatedToInt(segment.height()))
                          .normalized();
        region.dataSet = dataSet;
        region.row = row;
        region.kind = ZrSRegionRec::KindRectangle;
        regions->regions.push_back(region);

        const QBrush brush = itemFill(set, options.pieDisplayType, row, k--, items.count);
        ZrPen pen = set.pen();
        // In display type 0 the outline takes the item's own colour, made opaque so that it shows
        // even around a translucent fill.
        if (options.pieDisplayType == 0) {
            QColor colour = brush.color();
            colour.setAlpha(255);
            pen.pen.setColor(colour);
        }
        pen.setWidthPt(highlighted ? 3 : 1);
        painter->setPen(pen.pen);
        painter->setBrush(brush);
        painter->drawRect(segment);

        setLabelStyle(painter, options);
        const QPointF middle = segment.center();
        drawRotatedText(painter, truncatedToInt(middle.x()), truncatedToInt(middle.y()), 0,
            items.labelText(row, options), options.pieAngledText ? 270 : 0);
    }
}
