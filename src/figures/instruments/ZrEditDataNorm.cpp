/*
 * Stores, copies and draws up to three normal curves and the options of the plane they lie on.
 * `write` produces one current layout, while the read methods each take the base record first and
 * then hand a body that depends on the stored version to `versionedBlock`. For drawing, the range
 * methods give the extent the shown curves need, and `paintShading` rebuilds the page points
 * through `buildSamples` before it fills an area. `hasShape` guards both paths against a zero or
 * non-finite deviation.
 */
#include "ZrEditDataNorm.h"

#include "ZrLegacyArchive.h"
#include "ZrNormalDistribution.h"
#include "ZrPlane5.h"
#include "ZrPlaneRecordRead.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
// The layouts of versions 4 and 5 differ in the curve pens alone: 4 holds plain QPens, 5 holds
// ZrPens. A change to the fields or their order in `writeCurve` needs a new number here and a
// matching case in `readCurve`, or stored records would be misread.
constexpr qint16 currentVersion = 5;
constexpr qint16 plainPenVersion = 4;
constexpr qint16 legacyCurvesVersion = 3;
constexpr qint16 oldestFieldsVersion = 1;
constexpr qint16 fontVersion = 2;
constexpr qint64 legacyCurveBytes = 904;
constexpr double rangeDeviations = 4;
// The standard normal density peaks at about 0.3989; the value is rounded up, so a range built
// from it clears the top of the curve.
constexpr double peakDensity = 0.4;
constexpr double emptyRange = 4;

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1e12 && std::abs(p.y) < 1e12;
}

// A range end that overflows takes no part.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

QPointF at(ZrVector p)
{
    return QPointF(p.x, p.y);
}

void writeCurve(QDataStream &stream, const ZrNormDistData &c)
{
    stream << c.shading << c.lowBound << c.highBound << c.mean << c.standardDeviation
           << c.population << c.showCurve << c.brush << c.pen;
}

bool readCurve(QDataStream &stream, ZrNormDistData &c, bool plainPen)
{
    stream >> c.shading >> c.lowBound >> c.highBound >> c.mean >> c.standardDeviation
        >> c.population >> c.showCurve;
    // Brush styles beyond Qt's are refused: painting reads the style.
    if (!qtBrushFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes))
        return false;
    stream >> c.brush;
    if (!plainPen) {
        stream >> c.pen;
        return true;
    }
    QPen plain;
    if (!readQtPen(stream, plain))
        return false;
    c.pen = plain;
    return true;
}
} // namespace

// The caller has to rule out a zero deviation, as `hasShape` does. With mean 0, deviation 2 and
// population 100 the height at x = 0 is 100 x 0.3989 / 2, about 19.95.
double normalCurveHeight(double x, double mean, double standardDeviation, double population)
{
    return population * normPdf((x - mean) / standardDeviation) / standardDeviation;
}

void ZrNormDistData::assign(const ZrNormDistData &other)
{
    shading = other.shading;
    lowBound = other.lowBound;
    highBound = other.highBound;
    mean = other.mean;
    standardDeviation = other.standardDeviation;
    population = other.population;
    showCurve = other.showCurve;
}

// A zero or negative population still counts as a shape; only the deviation is tested for its
// sign.
bool ZrNormDistData::hasShape() const
{
    return std::isfinite(mean) && std::isfinite(population) && std::isfinite(standardDeviation)
        && standardDeviation > 0;
}

void ZrNormDistData::buildSamples(const ZrPlane5 &plane)
{
    sampleCount = 0;
    if (!showCurve || !hasShape() || !plane.xAxis)
        return;
    const double x0 = plane.xAxis->rangeMin;
    // A range of -4 to 4 gives steps of 0.08, so the samples run from -4 to 3.92, one step short
    // of the end.
    const double step = (plane.xAxis->rangeMax - x0) / sampleCapacity;
    for (int i = 0; i < sampleCapacity; ++i) {
        const double x = x0 + i * step;
        const ZrVector p
            = plane.valueToPixel(x, normalCurveHeight(x, mean, standardDeviation, population));
        // One unusable point drops the whole curve; leaving out just that point would join its
        // neighbours with a straight edge.
        if (!finite(p)) {
            sampleCount = 0;
            return;
        }
        samples[size_t(i)] = at(p);
    }
    sampleCount = sampleCapacity;
}

void ZrNormDistData::paintShading(QPainter *painter, const ZrPlane5 &plane)
{
    if (!showCurve)
        return;
    // The samples are rebuilt even without a painter. A count of 0 also covers a curve without a
    // shape, so the heights below are not divided by a zero deviation.
    buildSamples(plane);
    if (sampleCount == 0 || !painter)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    const double low = lowerBound();
    const double high = upperBound();
    const ZrVector l0 = plane.valueToPixel(low, 0);
    const ZrVector h0 = plane.valueToPixel(high, 0);
    const ZrVector lh
        = plane.valueToPixel(low, normalCurveHeight(low, mean, standardDeviation, population));
    const ZrVector hh
        = plane.valueToPixel(high, normalCurveHeight(high, mean, standardDeviation, population));
    if (!finite(l0) || !finite(h0) || !finite(lh) || !finite(hh))
        return;
    // The tests compare page x, not values, and so rely on page x growing from the low to the high
    // bound. Rising index order keeps the outline on the curve.
    const auto samplesWhere = [&](QPolygonF &polygon, auto keep) {
        for (int i = 0; i < sampleCount; ++i)
            if (keep(samples[size_t(i)].x()))
                polygon << samples[size_t(i)];
    };
    // The outline runs from the high foot to the low foot, up to the curve, along it to the high
    // bound, and closes back down. With bounds -1 and 1 on a range of -4 to 4, samples 38 (x =
    // -0.96) to 62 (x = 0.96) lie between; `lh` and `hh` add the exact ends.
    if (shading == BetweenBounds) {
        QPolygonF polygon;
        polygon << at(h0) << at(l0) << at(lh);
        samplesWhere(polygon, [&](double x) { return x >= l0.x && x <= h0.x; });
        polygon << at(hh);
        painter->drawPolygon(polygon, Qt::OddEvenFill);
    } else if (shading == OutsideBounds) {
        // Each tail is a polygon of its own: the left one follows the curve in to the low bound,
        // the right one follows it out from the high bound. `NoShade` reaches neither branch and
        // draws nothing.
        QPolygonF left;
        left << at(l0);
        samplesWhere(left, [&](double x) { return x <= l0.x; });
        left << at(lh);
        painter->drawPolygon(left, Qt::OddEvenFill);
        QPolygonF right;
        right << at(h0) << at(hh);
        samplesWhere(right, [&](double x) { return x >= h0.x; });
        painter->drawPolygon(right, Qt::OddEvenFill);
    }
}

ZrEditDataNorm::ZrEditDataNorm()
{
    curves[0].showCurve = true;
}

void ZrEditDataNorm::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written rather than the `version` member, because the layout that follows is
    // always the current one.
    stream << currentVersion;
    for (const ZrNormDistData &curve : curves)
        writeCurve(stream, curve);
    ZrOptionPlane5::write(stream, planeOptions);
}

bool ZrEditDataNorm::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrPlaneRecordRead::versionedBlock(stream, ZrRecordRead::StreamOrder, plainPenVersion,
            *this, [&](ZrEditDataNorm &read, qint16 stored) {
                // An unknown version is not a failure: none of its fields are read and the body
                // answers true.
                if (stored != plainPenVersion && stored != currentVersion)
                    return true;
                for (ZrNormDistData &curve : read.curves)
                    if (!readCurve(stream, curve, stored == plainPenVersion))
                        return false;
                ZrOptionPlane5::read(stream, read.planeOptions);
                return true;
            });
}

bool ZrEditDataNorm::readLegacyCurve(QDataStream &stream, ZrNormDistData &curve)
{
    const qint64 start = legacyStreamPos(stream);
    // The skipped bytes keep the reads at their places in the block: 8 skipped, 4 for the shading
    // and 4 skipped bring the five doubles to offset 16.
    skipLegacyBytes(stream, 8);
    curve.shading = legacyInt32(stream);
    skipLegacyBytes(stream, 4);
    curve.lowBound = legacyDouble(stream);
    curve.highBound = legacyDouble(stream);
    curve.mean = legacyDouble(stream);
    curve.standardDeviation = legacyDouble(stream);
    curve.population = legacyDouble(stream);
    curve.showCurve = legacyBool8(stream);
    skipLegacyBytes(stream, 7);
    const qint32 brushCode = legacyInt32(stream);
    curve.brush = brushFromLegacyCode(brushCode, legacyArgbColor(stream));
    skipLegacyBytes(stream, 4);
    const qint32 penStyle = legacyInt32(stream);
    ZrLegacyPenRecord record;
    record.colour = legacyArgbColor(stream);
    skipLegacyBytes(stream, 4);
    record.width = legacyDouble(stream);
    // The width is in points: stored as it is, not through a 96-dpi QPen.
    const QPen pen = penFromLegacyStyle(penStyle, record);
    curve.pen.pen = pen;
    curve.pen.setClampedWidthPt(pen.widthF());
    // Whatever the fields above used, the stream must end up 904 bytes after `start`. A block that
    // starts at 1000 ends at 1904, so a position of 1100 leaves 804 bytes to skip. The count is
    // checked against the device first, so that a short block is reported instead of being skipped
    // in part.
    const qint64 rest = start + legacyCurveBytes - legacyStreamPos(stream);
    QIODevice *device = stream.device();
    if (!device || rest < 0 || device->bytesAvailable() < rest
        || stream.status() != QDataStream::Ok) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    stream.skipRawData(int(rest));
    return true;
}

bool ZrEditDataNorm::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream)
        && ZrPlaneRecordRead::versionedBlock(stream, ZrRecordRead::LegacyOrder, legacyCurvesVersion,
            *this, [&](ZrEditDataNorm &read, qint16 stored) {
                if (stored != legacyCurvesVersion)
                    return true;
                // When `readLegacyCurve` answers false the stream status is already other than Ok,
                // so the failure stays visible there although the body answers true.
                for (ZrNormDistData &curve : read.curves)
                    if (!readLegacyCurve(stream, curve))
                        return true;
                return read.planeOptions.readLegacyPlane4(stream);
            });
}

bool ZrEditDataNorm::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream)
        && ZrPlaneRecordRead::versionedBlock(stream, ZrRecordRead::LegacyOrder, oldestFieldsVersion,
            *this, [&](ZrEditDataNorm &read, qint16 stored) {
                if (stored > fontVersion)
                    return true;
                ZrNormDistData &first = read.curves[0];
                ZrOptionPlane5 &plane = read.planeOptions;
                const bool outside = legacyBool8(stream);
                first.shading
                    = outside ? ZrNormDistData::OutsideBounds : ZrNormDistData::BetweenBounds;
                if (stored == fontVersion)
                    first.brush.setStyle(Qt::SolidPattern);
                plane.xAxis.showAxis = legacyBool8(stream);
                plane.yAxis.showAxis = legacyBool8(stream);
                // This flag tells whether there is any shading at all, so it is applied after the
                // choice of area and overrides it.
                if (!legacyBool8(stream))
                    first.shading = ZrNormDistData::NoShade;
                legacyInt32(stream);
                legacyByte(stream);
                // Version 1 ends here. Its layout holds none of the settings below, so they are
                // switched off explicitly.
                if (stored == oldestFieldsVersion) {
                    plane.grid.showGrid = false;
                    plane.showOriginStyle = ZrOptionPlane5::OriginNone;
                    for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
                        axis->showTicks = false;
                        axis->showScale = false;
                        axis->notateEnd.clear();
                    }
                    return true;
                }
                plane.xAxis.showScale = legacyBool8(stream);
                plane.yAxis.showScale = legacyBool8(stream);
                // Version 2 stores the axis flags a second time, and these later ones win.
                plane.xAxis.showAxis = legacyBool8(stream);
                plane.yAxis.showAxis = legacyBool8(stream);
                for (QString *text : {&plane.xAxis.max, &plane.xAxis.min, &plane.yAxis.max,
                         &plane.yAxis.min, &plane.xAxis.major, &plane.xAxis.minor,
                         &plane.yAxis.major, &plane.yAxis.minor})
                    *text = legacyString(stream);
                first.lowBound = legacyDouble(stream);
                first.highBound = legacyDouble(stream);
                QFont font;
                QColor colour;
                readLegacyFont(stream, font, colour);
                for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
                    axis->scaleFont = font;
                    axis->scaleColor = colour;
                    axis->notateEndFont = font;
                    axis->notateEndColor = colour;
                }
                return true;
            });
}

void ZrEditDataNorm::assignFrom(const ZrEditDataNorm &other)
{
    // The flag is put back after the base copy, so taking over another style neither locks nor
    // unlocks this record.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    for (int k = 0; k < curveCount; ++k) {
        curves[size_t(k)].assign(other.curves[size_t(k)]);
        curves[size_t(k)].brush = other.curves[size_t(k)].brush;
        curves[size_t(k)].pen = other.curves[size_t(k)].pen;
    }
    planeOptions.assign(other.planeOptions);
}

// With no curve that counts the answer is 4 while `xRangeMax` gives -4, so the caller gets an
// inverted pair. Mean 100 with deviation 15 gives min(4, 40) = 4 here and max(-4, 160) = 160
// there.
double ZrEditDataNorm::xRangeMin() const
{
    double least = emptyRange;
    for (const ZrNormDistData &c : curves)
        if (c.showCurve && c.hasShape())
            least
                = std::min(least, finiteOr(c.mean - rangeDeviations * c.standardDeviation, least));
    return least;
}

double ZrEditDataNorm::xRangeMax() const
{
    double most = -emptyRange;
    for (const ZrNormDistData &c : curves)
        if (c.showCurve && c.hasShape())
            most = std::max(most, finiteOr(c.mean + rangeDeviations * c.standardDeviation, most));
    return most;
}

// Population 100 with deviation 2 gives 20, just above the peak of about 19.95. A quotient that
// overflows is passed over, and with no curve that counts the answer is -4.
double ZrEditDataNorm::yRangeMax() const
{
    double most = -emptyRange;
    for (const ZrNormDistData &c : curves)
        if (c.showCurve && c.hasShape())
            most = std::max(most, finiteOr(peakDensity * c.population / c.standardDeviation, most));
    return most;
}
