#include "ZrGrid.h"

#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrNumeric.h"

#include <QDataStream>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSettings>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {
// The square that holds every line: 30000 page units, scaled by the zoom.
constexpr double pageExtent = 30000.0;
constexpr double evenRowTolerance = 1e-8;

QColor colorSetting(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return QColor(value.toString());
    return value.value<QColor>();
}
} // namespace

int ZrGrid::measurementUnit()
{
    // The program's one reading of the unit, with the default every other
    // length shows.
    return ZrLength::measurementUnit();
}

void ZrGrid::formatSizeText()
{
    ZrLength length;
    length.unit = measurementUnit();
    length.defaultUnit = length.unit;
    length.hundredths = size;
    sizeText = length.text(true, -1);
}

void ZrGrid::setSizeText(const QString &text)
{
    dirty = true;
    ZrLength length;
    length.unit = measurementUnit();
    length.defaultUnit = length.unit;
    const double value = length.parseValue(text);
    // The missing value of unreadable text lies beyond 32 bits, as does
    // any size no integer holds.
    if (!(value <= double(INT_MAX)))
        return;
    size = value > minimumSize ? int(value) : minimumSize;
    updateDerived();
    formatSizeText();
}

void ZrGrid::setSize(int newSize)
{
    size = newSize > minimumSize ? newSize : minimumSize;
    updateDerived();
    formatSizeText();
    dirty = true;
}

ZrVector ZrGrid::snapToGrid(QPoint position) const
{
    const double px = position.x();
    const double py = position.y();
    if (!snap || (type != Square && type != Isometric))
        return ZrVector(px, py);
    if (type == Square)
        return ZrVector(
            double(roundHalfUp(px / size)) * size, double(roundHalfUp(py / size)) * size);
    const double pair = 2 * sin60 * size;
    const double half = 0.5 * size;
    const double column = sin60 * size;
    const int j = roundHalfUp(py / half);
    const double y = j * half;
    const bool evenRow = std::fabs(j * 0.5 - roundHalfUp(j * 0.5)) <= evenRowTolerance;
    const double x = evenRow ? roundHalfUp(roundHalfUp(px / pair) * pair)
                             : roundHalfUp(roundHalfUp((px - column) / pair) * pair + column);
    return ZrVector(x, y);
}

void ZrGrid::updateDerived()
{
    sizeValue = size;
    isoPair = 2 * sin60 * size;
    halfSize = 0.5 * size;
    isoColumn = sin60 * size;
}

void ZrGrid::draw(QPainter *painter, double zoom)
{
    QColor lineColor = color;
    lineColor.setAlpha(alpha);
    painter->setRenderHint(QPainter::Antialiasing, false);
    pen.setColor(lineColor);
    pen.setWidthF(1.0 / zoom);
    resolution = painter->device() ? painter->device()->logicalDpiX() : 96;
    countStep = zoom * 2.54 * size / int(resolution);
    updateDerived();
    const QRectF view = exposedRect(painter);
    if (visible && (view.isNull() || view.isValid())) {
        buildLines(resolution, zoom, view);
        painter->setPen(pen);
        painter->drawLines(lines);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
}

QRectF ZrGrid::exposedRect(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    // A device without a size of its own (a picture being recorded) shows
    // whatever is drawn.
    if (!device || device->width() <= 0 || device->height() <= 0)
        return QRectF();
    bool invertible = false;
    const QTransform toPainter = painter->combinedTransform().inverted(&invertible);
    if (!invertible)
        return QRectF();
    // The combined transform ends in device pixels (it holds the pixel
    // ratio); a widget counts its size in logical pixels, an image or a
    // pixmap in device pixels.
    const double ratio = device->devType() == QInternal::Widget ? device->devicePixelRatioF() : 1.0;
    QRectF shown
        = toPainter.mapRect(QRectF(0, 0, device->width() * ratio, device->height() * ratio));
    // A widget's paint event clips to the region it repaints, given in the
    // pixels of the surface painted (the window's, past any offset).
    if (const QPaintEngine *engine = painter->paintEngine()) {
        const QRegion exposed = engine->systemClip();
        bool fromSurface = false;
        const QTransform surfaceToPainter = painter->deviceTransform().inverted(&fromSurface);
        if (!exposed.isEmpty() && fromSurface)
            shown &= surfaceToPainter.mapRect(QRectF(exposed.boundingRect()));
    }
    if (painter->hasClipping())
        shown &= painter->clipBoundingRect();
    if (shown.isEmpty())
        return QRectF(shown.topLeft(), QSizeF(-1, -1));
    // The pen's pixel either side: a line just outside still touches it.
    const double pixel = std::max(std::fabs(toPainter.m11()), std::fabs(toPainter.m22()));
    return shown.adjusted(-pixel, -pixel, pixel, pixel);
}

namespace {
// Whether the segment a-b meets the closed rectangle r (Liang-Barsky).
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF &r)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The indexes first..last of a family whose lines are c = index * step
// (step > 0) for an invariant c between low and high, one more each side
// for rounding, within first..last.
std::pair<qint64, qint64> indexRange(
    double low, double high, double step, qint64 first, qint64 last)
{
    if (!(step > 0.0) || !std::isfinite(low) || !std::isfinite(high))
        return {first, last};
    const double from = std::floor(low / step) - 1.0;
    const double to = std::ceil(high / step) + 1.0;
    return {std::max<qint64>(first, from < double(first) ? first : qint64(from)),
        std::min<qint64>(last, to > double(last) ? last : qint64(to))};
}
} // namespace

void ZrGrid::buildLines(double deviceResolution, double zoom, const QRectF &view)
{
    if (zoom == lastZoom && !dirty && view == lastView)
        return;
    if (size < minimumBuiltSize)
        size = minimumBuiltSize;
    lastZoom = zoom;
    lastView = view;
    dirty = false;
    const double perUnit = deviceResolution / zrPageUnitsPerInch;
    updateDerived();
    countStep = zoom * 2.54 * size / int(deviceResolution);
    lines.clear();
    const double extent = pageExtent * zoom;
    const bool whole = view.isNull();
    // Each family adds line i for the indexes whose lines may cross the
    // view (all without one), keeping those that do. A vertical or
    // horizontal line is cut to the view, which already reaches a pixel
    // beyond what is shown: the same pixels, and the rasteriser no longer
    // walks the whole square.
    const auto addFamily = [&](std::pair<qint64, qint64> range, const auto &lineAt) {
        for (qint64 i = range.first; i <= range.second; ++i) {
            QPair<QPointF, QPointF> ends = lineAt(i);
            if (!whole && !segmentMeetsRect(ends.first, ends.second, view))
                continue;
            if (!whole && ends.first.x() == ends.second.x()) {
                ends.first.setY(std::max(ends.first.y(), view.top()));
                ends.second.setY(std::min(ends.second.y(), view.bottom()));
            } else if (!whole && ends.first.y() == ends.second.y()) {
                ends.first.setX(std::max(ends.first.x(), view.left()));
                ends.second.setX(std::min(ends.second.x(), view.right()));
            }
            lines << ends.first << ends.second;
        }
    };
    const auto range = [&](double low, double high, double step, qint64 first, qint64 last) {
        return whole ? std::pair<qint64, qint64>(first, last)
                     : indexRange(low, high, step, first, last);
    };
    if (type == Square) {
        const int count = int(extent / countStep);
        const double step = size * perUnit;
        const auto vertical = [&](qint64 i) {
            const double at = double(i * size) * perUnit;
            return qMakePair(QPointF(at, 0), QPointF(at, extent));
        };
        const auto horizontal = [&](qint64 i) {
            const double at = double(i * size) * perUnit;
            return qMakePair(QPointF(0, at), QPointF(extent, at));
        };
        addFamily(range(view.left(), view.right(), step, 0, count), vertical);
        addFamily(range(view.top(), view.bottom(), step, 0, count), horizontal);
        return;
    }
    if (type != Isometric)
        return;
    rowStepPx = size * perUnit;
    isoColumnPx = sin60 * rowStepPx;
    isoPairPx = 2 * isoColumnPx;
    const QRect square(0, 0, int(extent), int(extent));
    const ZrVector falling(sin60, 0.5);
    const ZrVector rising(sin60, -0.5);
    const int columns = int(extent / isoColumnPx);
    const int pairs = int(extent / isoPairPx);
    const int rows = int(extent / countStep);
    // Falling lines keep y - x * slope, rising ones y + x * slope.
    const double slope = 0.5 / sin60;
    const double fallingLow = view.top() - view.right() * slope;
    const double fallingHigh = view.bottom() - view.left() * slope;
    const double risingLow = view.top() + view.left() * slope;
    const double risingHigh = view.bottom() + view.right() * slope;
    addFamily(range(view.left(), view.right(), isoColumnPx, 0, columns), [&](qint64 i) {
        return qMakePair(QPointF(i * isoColumnPx, 0), QPointF(i * isoColumnPx, extent));
    });
    // Through (j * pair, 0): the invariant is -j * pair * slope.
    addFamily(range(-fallingHigh, -fallingLow, isoPairPx * slope, 0, pairs),
        [&](qint64 j) { return falling.lineThroughRect(ZrVector(j * isoPairPx, 0), square); });
    // Falling and rising through (0, j * row), one after the other.
    const std::pair<qint64, qint64> fallingRows
        = range(fallingLow, fallingHigh, rowStepPx, 1, rows);
    const std::pair<qint64, qint64> risingRows = range(risingLow, risingHigh, rowStepPx, 1, rows);
    const std::pair<qint64, qint64> rowRange(std::min(fallingRows.first, risingRows.first),
        std::max(fallingRows.second, risingRows.second));
    for (qint64 j = rowRange.first; j <= rowRange.second; ++j) {
        const ZrVector through(0, j * rowStepPx);
        if (j >= fallingRows.first && j <= fallingRows.second)
            addFamily({j, j}, [&](qint64) { return falling.lineThroughRect(through, square); });
        if (j >= risingRows.first && j <= risingRows.second)
            addFamily({j, j}, [&](qint64) { return rising.lineThroughRect(through, square); });
    }
}

void ZrGrid::write(QDataStream &stream) const
{
    stream << qint32(type) << qint32(size) << snap << visible << spareFlag << sizeText;
}

bool ZrGrid::readV5(QDataStream &stream)
{
    if (documentFormatVersion != 5)
        return false;
    qint32 storedType = 0;
    qint32 storedSize = 0;
    bool storedSnap = false;
    bool storedVisible = false;
    bool storedSpare = false;
    QString storedText;
    stream >> storedType >> storedSize >> storedSnap >> storedVisible >> storedSpare >> storedText;
    if (stream.status() != QDataStream::Ok)
        return true;
    type = storedType;
    size = storedSize < minimumBuiltSize ? minimumBuiltSize : storedSize;
    snap = storedSnap;
    visible = storedVisible;
    spareFlag = storedSpare;
    sizeText = storedText;
    updateDerived();
    return true;
}

void ZrGrid::readDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BackgroundGrid"));
    setSizeText(settings.value(QStringLiteral("Size"), QStringLiteral("5mm")).toString());
    type = settings.value(QStringLiteral("Isometric"), false).toBool() ? Isometric : Square;
    visible = settings.value(QStringLiteral("ShowGrid"), true).toBool();
    color = colorSetting(settings.value(QStringLiteral("Color"), QStringLiteral("blue")));
    alpha = settings.value(QStringLiteral("Alpha"), 50).toInt();
    dirty = true;
}
