/*
 * Lays out and draws a triangular graph. The layout step turns a rectangle and the fonts into a
 * side length and a lower-left corner; valueToPixel maps triples from these two alone, and
 * painting places the grid, numbers, names and arrows through that mapping. A layout with options
 * must therefore come before painting. The names are copied at layout, whereas pens, colours and
 * fonts are read from the kept options at each paint, so those options must still exist then.
 */
#include "ZrTriAxes2.h"

#include "ZrArrowMark1.h"
#include "ZrAxis5.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOptionPlane5.h"
#include "ZrPaintUtilities.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
/// Height of an equilateral triangle of side 1.
constexpr double sine60 = 0.866025403;
constexpr int tenthCount = 10;
constexpr int arrowSymbol = ZrArrowMark1::NotchedHead;
constexpr int arrowSize = 10;
const QString numberSample = QStringLiteral("100");
const QString nameSample = QStringLiteral("Hg");

/// The text's size in font, measured on the painter's device when there is
/// one; sets the font on the painter.
QSize textSize(QPainter *painter, const QFont &font, const QString &text)
{
    // Without a painter the metrics are those of the default screen font setup, so sizes can
    // differ from those on a printer.
    if (!painter)
        return QFontMetrics(font).size(0, text);
    // The font stays set afterwards, and paint relies on this: its texts are drawn in the font of
    // the latest measurement.
    painter->setFont(font);
    return QFontMetrics(font, painter->device()).size(0, text);
}

// The callers pass a direction of length 1, so distance is in pixels; y grows downwards, and a
// negative distance moves the opposite way.
ZrVector moved(ZrVector point, double distance, double dx, double dy)
{
    return ZrVector(point.x + distance * dx, point.y + distance * dy);
}

void drawText(QPainter *painter, ZrVector at, int flags, const QString &text, double angle)
{
    drawRotatedText(painter, truncatedToInt(at.x), truncatedToInt(at.y), flags, text, angle);
}
} // namespace

ZrTriAxes2::~ZrTriAxes2() = default;

int ZrTriAxes2::layout(QRect rect, const ZrOptionPlane5 *opts, QPainter *painter)
{
    // Stored even when opts is null: paint then draws nothing, while side and baseCorner keep
    // their earlier values.
    frameRect = rect;
    options = opts;
    if (!opts)
        return 0;
    labelA = opts->triGraphA;
    labelB = opts->triGraphB;
    labelC = opts->triGraphC;

    const QSize n = textSize(painter, opts->xAxis.scaleFont, numberSample);
    const QSize g = textSize(painter, opts->xAxis.notateMidFont, nameSample);
    QRect inner = rect;
    inner.setTop(inner.top() + n.height());
    inner.setBottom(inner.bottom() - truncatedToInt(n.height() * 1.5));
    inner.setBottom(inner.bottom() - truncatedToInt(g.height() * 1.5));
    inner.setLeft(inner.left() + 2 * n.width());
    inner.setRight(inner.right() - 2 * n.width());

    // The tighter of the two limits decides. With 400 by 260 pixels left, 260 / 0.866 gives 300,
    // which is below 400, so the side is 300 and the height fills the room.
    side = truncatedToInt(std::min(inner.height() / sine60, double(inner.width())));
    const QPoint centre = inner.center();
    baseCorner = QPoint(centre.x() - side / 2, truncatedToInt(centre.y() + (side / 2) * sine60));
    return 0;
}

ZrVector ZrTriAxes2::valueToPixel(double a, double b, double c) const
{
    const double s = a + b + c;
    if (s == 0 || !std::isfinite(s))
        return ZrAxis5::missingPoint();
    // Dividing by the sum leaves proportions. For (1, 1, 2), a / s and b / s are 0.25, so the
    // point lies 0.375 of the side to the right of the corner and about 0.217 of it above.
    return ZrVector(baseCorner.x() + (2 * b / s + a / s) * side * 0.5,
        baseCorner.y() - (a / s) * side * sine60);
}

void ZrTriAxes2::paint(QPainter *painter) const
{
    if (!painter || !options)
        return;
    const ZrOptionPlane5 &opts = *options;
    const auto T = [this](int a, int b, int c) { return valueToPixel(a, b, c); };
    const auto line = [painter](ZrVector from, ZrVector to) {
        painter->drawLine(from.toQPointF(), to.toQPointF());
    };

    // Grid: the lines a = s, c = s and b = s; s = 0 gives the sides.
    painter->setPen(opts.triGraphGridPen.pen);
    // For i = 3, s is 30 and t is 70: the first line joins (30, 0, 70) to (30, 70, 0), the
    // horizontal where a is 30. At i = 10 both ends meet in a corner.
    for (int i = 0; i <= tenthCount; ++i) {
        const int s = i * 10, t = 100 - s;
        line(T(s, 0, t), T(s, t, 0));
        line(T(0, t, s), T(t, 0, s));
        line(T(0, s, t), T(t, s, 0));
    }

    // Numbers along the sides.
    const QSize n = textSize(painter, opts.xAxis.scaleFont, numberSample);
    painter->setPen(ZrPen(opts.xAxis.scaleColor).pen);
    // Each side carries one quantity: a rises up the left side, b down the right side and c from
    // right to left along the bottom.
    for (int i = 0; i <= tenthCount; ++i) {
        const int v = i * 10, w = 100 - v;
        const QString text = formatPlainNumber(v);
        const ZrVector left = T(v, 0, w);
        drawText(painter, ZrVector(left.x - 0.3 * n.height(), left.y + 0.5 * n.height()),
            Qt::AlignRight | Qt::AlignBottom, text, 0);
        const ZrVector right = T(w, v, 0);
        drawText(painter, ZrVector(right.x + 0.5 * n.height(), right.y + 0.5 * n.height()),
            Qt::AlignLeft | Qt::AlignBottom, text, 0);
        const ZrVector bottom = T(0, w, v);
        drawText(painter, ZrVector(bottom.x, bottom.y + 0.3 * n.height()),
            Qt::AlignHCenter | Qt::AlignTop, text, 0);
    }

    // Names, turned along their sides.
    const QFont &nameFont = opts.xAxis.notateMidFont;
    const int gA = textSize(painter, nameFont, labelA).height();
    const int gB = textSize(painter, nameFont, labelB).height();
    const int gC = textSize(painter, nameFont, labelC).height();
    painter->setPen(ZrPen(opts.xAxis.notateMidColor).pen);
    // The direction is the left side's outward normal, and the distance clears the numbers already
    // drawn there.
    drawText(painter, moved(T(50, 0, 50), 2.0 * n.height() + 0.3 * gA, -sine60, -0.5),
        Qt::AlignHCenter | Qt::AlignBottom, labelA, 300);
    drawText(painter, moved(T(50, 50, 0), 2.0 * n.height() + 0.3 * gB, sine60, -0.5),
        Qt::AlignHCenter | Qt::AlignBottom, labelB, 60);
    drawText(painter, moved(T(0, 50, 50), 1.5 * n.height(), 0, 1), Qt::AlignHCenter | Qt::AlignTop,
        labelC, 0);

    // Arrows beside the sides, pointing where each proportion grows.
    ZrArrowMark1 arrow;
    arrow.setPen(opts.triGraphGridPen);
    arrow.setFillColor(opts.triGraphGridPen.pen.color(), 255);
    painter->setPen(opts.triGraphGridPen.pen);
    const auto arrowLine = [&](ZrVector from, ZrVector to) {
        line(from, to);
        arrow.paint(painter, to, from, arrowSymbol, arrowSize, false);
    };
    // The direction used for this side points into the triangle, so the distance is negative to go
    // outwards: with both heights 20 it is 2 - 30 = -28.
    const double outA = 0.1 * gA - 1.5 * n.height();
    arrowLine(moved(T(35, 0, 65), outA, sine60, 0.5), moved(T(65, 0, 35), outA, sine60, 0.5));
    const double outB = 1.5 * n.height() - 0.1 * gB;
    arrowLine(moved(T(65, 35, 0), outB, sine60, -0.5), moved(T(35, 65, 0), outB, sine60, -0.5));
    const double outC = 1.5 * n.height() - 0.1 * gC;
    arrowLine(moved(T(0, 65, 35), outC, 0, 1), moved(T(0, 35, 65), outC, 0, 1));
}
