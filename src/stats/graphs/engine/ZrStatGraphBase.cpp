/*
 * Draws the title and legend that the statistics graphs share. Both methods read the document's
 * options, paint into a strip of the rectangle they are given and shrink that rectangle, so the
 * graph must lay out its plot in what remains. The document pointer has to be set before either is
 * called. Fonts are enlarged by the drawing scale before they are measured on the painter's
 * device, so that measured and painted sizes agree.
 */
#include "ZrStatGraphBase.h"

#include "ZrEFonts.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrNumeric.h"
#include "ZrStatData3.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
/// The stored font with its point size multiplied by the drawing scale.
QFont scaledFont(QFont font, double scale)
{
    // A font sized in pixels reports a point size of -1 and is passed on unchanged.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
} // namespace

ZrVector ZrStatGraphBase::pixelToValue(QPointF) const
{
    // Fallback for graphs that offer no mapping from pixels back to values.
    return ZrVector(0, 0);
}

QRect ZrStatGraphBase::drawTitle(QPainter *painter, QRect &area)
{
    const ZrOptionStat3 &options = document->options;
    const QFont font = ZrEFonts::deviceFont(scaledFont(options.titleFont, options.renderScale));
    painter->setFont(font);
    painter->setPen(QPen(options.titleColor));

    QRect title = area;
    // Equal top and bottom still make one pixel row. Without a title the area therefore loses 1;
    // with top 0 and a text 20 high, bottom becomes 20, the height 21, and the area goes on at 21.
    title.setBottom(title.top());
    if (!options.title.isEmpty()) {
        int height = 0;
        ZrEquationEngine engine;
        ZrEOptions equationOptions(0);
        if (options.titleIsEquation) {
            // An equation keeps the stored size: the engine scales by itself.
            equationOptions.Font = options.titleFont;
            engine.hAnchor = AnchorHCentre;
            engine.vAnchor = AnchorTop;
            engine.setText(options.title, equationOptions);
            height = engine.size(painter, equationOptions).height;
        } else {
            height = QFontMetrics(font, painter->device()).size(0, options.title).height();
        }
        title.setBottom(title.top() + height);
        // The anchors set above are top and centre, so the equation hangs from the middle of the
        // title's upper edge.
        if (options.titleIsEquation)
            engine.paint(painter, title.left() + title.width() / 2, title.top(), equationOptions);
        else
            painter->drawText(title, Qt::AlignCenter, options.title);
    }
    area.setTop(area.top() + title.height());
    return title;
}

QRect ZrStatGraphBase::drawLegend(QPainter *painter, QRect &area)
{
    const ZrOptionStat3 &options = document->options;
    QRect legend(0, 0, 0, 0);
    if (!options.showLegend)
        return legend;
    const QFont font = ZrEFonts::deviceFont(scaledFont(options.legendFont, options.renderScale));
    painter->setFont(font);
    const QFontMetrics metrics(font, painter->device());

    QString labels[zrStatDataSetCount];
    bool listed[zrStatDataSetCount] = {};
    const QString sample = QStringLiteral("A");
    // Starting from a sample letter keeps the width and row height above zero when no data set is
    // listed.
    int textWidth = metrics.horizontalAdvance(sample);
    int rowHeight = metrics.size(0, sample).height();
    for (int i = 0; i < zrStatDataSetCount; ++i) {
        const int column = options.dataSets[i].column1;
        // A data set whose first column is out of range gets no legend row; the check also guards
        // the columns lookup below.
        if (column < 0 || column >= zrStatColumnCount)
            continue;
        listed[i] = true;
        labels[i] = document->columns[column].title(false);
        textWidth = std::max(textWidth, metrics.horizontalAdvance(labels[i]));
        rowHeight = std::max(rowHeight, metrics.size(0, labels[i]).height());
    }

    // The three row heights hold the gap, the colour box and the space around the text. With text
    // 80 wide, rows 20 high and a right edge of 499, the width is 140 and the legend starts at
    // 356.
    const int legendWidth = textWidth + 3 * rowHeight;
    const int newRight = area.right() - legendWidth - 3;
    legend = QRect(newRight, area.top(), legendWidth + 3, area.height());
    area.setRight(newRight);

    const int right = area.right();
    const int top = area.top();
    for (int j = 0; j < zrStatDataSetCount; ++j) {
        if (!listed[j])
            continue;
        const ZrOptionDataSet &dataSet = options.dataSets[j];
        painter->setPen(dataSet.pen().pen);
        painter->setBrush(dataSet.fillBrush());
        // Rows are placed by data set number, so an unlisted data set leaves its place empty. With
        // rows 20 high, the box of index 1 starts 29 below the top and its text baseline lies at
        // 46.
        painter->drawRect(right + rowHeight, top + (rowHeight + 6) * j + 3, rowHeight, rowHeight);
    }
    painter->setPen(QPen(options.legendColor));
    const int textX = truncatedToInt(right + 2.3 * rowHeight);
    for (int j = 0; j < zrStatDataSetCount; ++j) {
        if (listed[j])
            painter->drawText(textX, top + (rowHeight + 6) * (j + 1) - 6, labels[j]);
    }
    return legend;
}
