#include "ZrGrid.h"

#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrNumeric.h"

#include <QDataStream>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QSettings>

#include <climits>
#include <cmath>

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
    if (visible) {
        buildLines(resolution, zoom);
        painter->setPen(pen);
        painter->drawLines(lines);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void ZrGrid::buildLines(double deviceResolution, double zoom)
{
    if (zoom == lastZoom && !dirty)
        return;
    if (size < minimumBuiltSize)
        size = minimumBuiltSize;
    lastZoom = zoom;
    dirty = false;
    const double perUnit = deviceResolution / zrPageUnitsPerInch;
    updateDerived();
    countStep = zoom * 2.54 * size / int(deviceResolution);
    lines.clear();
    const double extent = pageExtent * zoom;
    if (type == Square) {
        const int count = int(extent / countStep);
        lines.reserve(4 * (count + 1));
        for (int i = 0; i <= count; ++i) {
            const double at = double(qint64(i) * size) * perUnit;
            lines << QPointF(at, 0) << QPointF(at, extent);
        }
        for (int i = 0; i <= count; ++i) {
            const double at = double(qint64(i) * size) * perUnit;
            lines << QPointF(0, at) << QPointF(extent, at);
        }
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
    const auto addClipped = [&](const ZrVector &direction, ZrVector through) {
        const QPair<QPointF, QPointF> ends = direction.lineThroughRect(through, square);
        lines << ends.first << ends.second;
    };
    const int columns = int(extent / isoColumnPx);
    for (int i = 0; i <= columns; ++i)
        lines << QPointF(i * isoColumnPx, 0) << QPointF(i * isoColumnPx, extent);
    const int pairs = int(extent / isoPairPx);
    for (int j = 0; j <= pairs; ++j)
        addClipped(falling, ZrVector(j * isoPairPx, 0));
    const int rows = int(extent / countStep);
    for (int j = 1; j <= rows; ++j) {
        addClipped(falling, ZrVector(0, j * rowStepPx));
        addClipped(rising, ZrVector(0, j * rowStepPx));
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
