#include "ZrFigNorm.h"

#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrDrawTool.h"
#include "ZrFramePositions.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrInstrumentGeometry.h"
#include "ZrNormalDistribution.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrShapeRecord.h"
#include "ZrUndoFigEdit.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int cornerCount = 4;
constexpr int pointTotal = 6;
constexpr int handleTotal = 2;
constexpr int renderNothing = 3;
constexpr int boundDecimals = 3;
constexpr int probabilityDecimals = 4;

ZrNormDistDialogOpener *gNormDistDialogOpener = nullptr;

bool placeable(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < zrMissingValue
        && std::abs(p.y) < zrMissingValue;
}
} // namespace

void ZrNormDistDialogOpener::install(ZrNormDistDialogOpener *opener)
{
    gNormDistDialogOpener = opener;
}

ZrNormDistDialogOpener *ZrNormDistDialogOpener::installed()
{
    return gNormDistDialogOpener;
}

ZrFigNorm::ZrFigNorm()
{
    pointCount = pointTotal;
    points.resize(pointTotal);
    auxPointCount = handleTotal;
    typeCode = ToolNormalCurve;
    labelVariables = QStringLiteral("$below,$between,$above,$low,$high");
    familyName = QStringLiteral("NormDist");
    auto record = std::make_unique<ZrEditDataNorm>();
    for (ZrNormDistData &curve : record->curves)
        curve.shading = ZrNormDistData::BetweenBounds;
    record->curves[0].showCurve = true;
    style = std::move(record);
    syncCurveStyles(true);
    normData()->planeOptions.setDefaults(ZrOptionPlane5::PlaneNormalCurve, QStringLiteral("Plane"));
    recompute();
}

ZrFigNorm &ZrFigNorm::operator=(const ZrFigNorm &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigNorm &ZrFigNorm::assign(const ZrFigNorm &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigNorm::syncCurveStyles(bool forceColours)
{
    ZrEditDataNorm *record = normData();
    if (!record)
        return;
    // The drawing pen of normal painting, whatever mode the figure paints
    // in now (the click-region pass paints with a thin pen of its own).
    ZrPen curvePen = record->pen;
    curvePen.setWidthText(record->widthText);
    for (int k = 0; k < ZrEditDataNorm::curveCount; ++k) {
        ZrNormDistData &curve = record->curves[size_t(k)];
        const QColor brushColour = curve.brush.color();
        const QColor penColour = curve.pen.pen.color();
        curve.brush = record->brush;
        curve.pen = curvePen;
        if (!forceColours && k > 0) {
            curve.brush.setColor(brushColour);
            curve.pen.pen.setColor(penColour);
        }
    }
}

void ZrFigNorm::draw(QPainter *painter, const ZrPen &, const QBrush &, void *)
{
    ZrEditDataNorm *record = normData();
    if (!painter || !record || renderMode == renderNothing || points.count() < pointTotal)
        return;
    // The plane's pens and fonts stay inside this figure's painting.
    painter->save();
    layOutPlane(painter);
    plane.paintUnderlay(painter);
    for (ZrNormDistData &curve : record->curves)
        curve.paintShading(painter, plane);
    painter->setBrush(Qt::NoBrush);
    for (const ZrNormDistData &curve : record->curves) {
        if (!curve.showCurve || curve.sampleCount == 0)
            continue;
        painter->setPen(curve.pen.pen);
        painter->drawPolyline(curve.samples.data(), curve.sampleCount);
    }
    plane.paintAxes(painter, false, false);
    painter->restore();
}

void ZrFigNorm::layOutPlane(QPainter *painter)
{
    ZrEditDataNorm *record = normData();
    if (!painter || !record || points.count() < pointTotal)
        return;
    const GADRectangle frame(ZrVector(points.point(0)), ZrVector(points.point(1)),
        ZrVector(points.point(2)), ZrVector(points.point(3)));
    QRect rect = frame.boundingRect(1);
    // A flat frame still lays the plane out over one unit.
    rect.setWidth(std::max(rect.width(), 1));
    rect.setHeight(std::max(rect.height(), 1));
    record->planeOptions.setAutoRanges(
        record->xRangeMin(), record->xRangeMax(), 0, record->yRangeMax());
    // The layout and the handles follow from the corners, the scale, the
    // record and the device's resolution: a paint after the edit's own
    // layout (recompute) finds them in place.
    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        const QPaintDevice *device = painter->device();
        stream << points.scale << qint32(device ? device->logicalDpiX() : 0)
               << qint32(device ? device->logicalDpiY() : 0);
        // The corners where they lie on the page: inside a group their
        // per-mille positions stay while the group's frame moves them.
        for (int i = 0; i < cornerCount; ++i) {
            const ZrVector corner = points.mappedPoint(i);
            stream << corner.x << corner.y;
        }
        record->write(stream);
    }
    if (key == laidOutKey)
        return;
    plane.layout(rect, record->planeOptions, painter);
    placeBoundHandles();
    laidOutKey = key;
    ++layouts;
}

void ZrFigNorm::placeBoundHandles()
{
    const ZrEditDataNorm *record = normData();
    if (!record || points.count() < pointTotal)
        return;
    const double scale = ZrInstrumentGeometry::checkedScale(*this);
    // The plane lies where the corners lie on the page; inside a group the
    // stored points are per mille of the group's frame, so the handles are
    // placed on the page and stored through the frame.
    const double y = points.mappedPoint(1).y;
    for (int handle = lowHandle; handle <= highHandle; ++handle)
        if (const std::optional<double> x = boundHandleX(handle, scale))
            ZrFramePositions::storePagePosition(points, handle, ZrVector(*x, y));
}

std::optional<double> ZrFigNorm::boundHandleX(int handle, double scale) const
{
    const ZrNormDistData &curve = normData()->curves[0];
    const ZrVector p
        = plane.valueToPixel(handle == lowHandle ? curve.lowBound : curve.highBound, 0);
    if (!placeable(p))
        return std::nullopt;
    return truncatedToInt(p.x) * scale;
}

void ZrFigNorm::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < lowHandle) {
        ZrFigRectBase::dragControlPoint(index, candidate, position, store, bySolver);
        return;
    }
    ZrEditDataNorm *record = normData();
    if (index > highHandle || !record || points.count() < pointTotal)
        return;
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    const double scale = ZrInstrumentGeometry::checkedScale(*this);
    const double left = std::min(points.at(0)->position.x, points.at(1)->position.x);
    const double right = std::max(points.at(0)->position.x, points.at(1)->position.x);
    // The other handle where its bound places it: its stored point may
    // predate the first paint (an undo gives such points back).
    const auto placedX = [&](int handle) {
        return boundHandleX(handle, scale).value_or(points.at(handle)->position.x);
    };
    double x = candidate.position.x;
    if (index == lowHandle)
        x = std::min(std::max(x, left), placedX(highHandle));
    else
        x = std::max(std::min(x, right), placedX(lowHandle));
    if (!std::isfinite(x))
        return;
    points.editPoint(index)->position.x = x;
    // A bound past the axis's range would be placed at the end of its line,
    // whose value moves with the frame: the handle there would give another
    // bound back once the frame changes. The bound stays within the range.
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
    if (plane.xAxis) {
        least = std::ceil(plane.xAxis->rangeMin * 10);
        if (least / 10 < plane.xAxis->rangeMin)
            ++least;
        most = std::floor(plane.xAxis->rangeMax * 10);
        if (most / 10 > plane.xAxis->rangeMax)
            --most;
        least /= 10;
        most /= 10;
    }
    const auto boundAt = [&](double at) {
        const double rounded = roundToDecimals(
            plane.pixelToValue(QPointF(truncatedToInt(at / scale), 0), false).x, 1);
        return least <= most ? std::clamp(rounded, least, most) : rounded;
    };
    double &bound = index == lowHandle ? record->curves[0].lowBound : record->curves[0].highBound;
    if (const double rounded = boundAt(x); std::isfinite(rounded))
        bound = rounded;
    // The bound is one that the handle's place gives back, so that the drag
    // repeated from where it leaves the handle, as redo and undo do, sets
    // the same bound.
    for (int step = 0; step < 4; ++step) {
        const std::optional<double> placed = boundHandleX(index, scale);
        if (!placed)
            break;
        const double again = boundAt(*placed);
        if (!std::isfinite(again) || again == bound)
            break;
        bound = again;
    }
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

std::unique_ptr<ZrUndoRec> ZrFigNorm::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigNorm>>(this);
}

QString ZrFigNorm::variableValue(const QString &name)
{
    const QString key = name.toLower();
    const ZrEditDataNorm *record = normData();
    if (!record)
        return unitSuffix(key);
    const ZrNormDistData &curve = record->curves[0];
    const double low = curve.lowerBound();
    const double high = curve.upperBound();
    if (key == QLatin1String("$low"))
        return formatPlainNumber(low, boundDecimals);
    if (key == QLatin1String("$high"))
        return formatPlainNumber(high, boundDecimals);
    // The probabilities are those of the area the first curve shades: its
    // bounds as standard scores of that curve. A curve without a shape
    // shades nothing; its bounds are read as standard scores.
    auto score = [&curve](double bound) {
        return curve.hasShape() ? (bound - curve.mean) / curve.standardDeviation : bound;
    };
    if (key == QLatin1String("$below"))
        return formatPlainNumber(normP(score(low)), probabilityDecimals);
    if (key == QLatin1String("$between"))
        return formatPlainNumber(normP(score(high)) - normP(score(low)), probabilityDecimals);
    if (key == QLatin1String("$above"))
        return formatPlainNumber(normalUpperTail(score(high)), probabilityDecimals);
    return unitSuffix(key);
}

QString ZrFigNorm::labelText()
{
    QString text = labelTemplate();
    for (const QString &name : labelVariables.split(QLatin1Char(',')))
        text.replace(name, variableValue(name));
    return text;
}

void ZrFigNorm::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (!ZrInstrumentGeometry::assignWholeRecord<ZrEditDataNorm>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigNorm::newEditData()
{
    if (const ZrEditDataNorm *record = normData())
        return ZrInstrumentGeometry::copiedRecord(*record);
    return std::make_unique<ZrEditDataNorm>();
}

int ZrFigNorm::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrNormDistDialogOpener *opener = ZrNormDistDialogOpener::installed();
    if (!opener || !normData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editNormDist(this);
    return 1;
}

void ZrFigNorm::paint(QPainter *painter, bool atUnitScale, void *context)
{
    if (style && style->brush.style() == Qt::NoBrush)
        setFillStyle(Qt::SolidPattern);
    ZrFigNoRotateRectBase::paint(painter, atUnitScale, context);
}

std::unique_ptr<GADBase> ZrFigNorm::newGadShape()
{
    auto copy = std::make_unique<GADFilledRect>();
    copy->copyGeometry(curveFrame);
    return copy;
}

void ZrFigNorm::recompute()
{
    ZrFigNoRotateRectBase::recompute();
    ZrVector corners[cornerCount];
    mappedCorners(corners);
    setFrameExactly(curveFrame, corners);
    if (!normData() || points.count() < pointTotal)
        return;
    QImage scratch = scratchImage(deviceDpi);
    QPainter painter(&scratch);
    layOutPlane(&painter);
}

void ZrFigNorm::restyled()
{
    syncCurveStyles(false);
    // The record is part of what the layout is made from: the edit lays
    // the plane out, so that its paint finds the layout in place.
    recompute();
}

void ZrFigNorm::setLineColor(const QColor &colour)
{
    ZrFigure::setLineColor(colour);
    restyled();
}

void ZrFigNorm::setLineStyle(Qt::PenStyle penStyle)
{
    ZrFigure::setLineStyle(penStyle);
    restyled();
}

void ZrFigNorm::setLineThickness(const QString &widthText)
{
    ZrFigure::setLineThickness(widthText);
    restyled();
}

void ZrFigNorm::setFillColor(const QColor &colour)
{
    ZrFigure::setFillColor(colour);
    restyled();
}

void ZrFigNorm::setFillTransparency(int alpha)
{
    ZrFigure::setFillTransparency(alpha);
    restyled();
}

void ZrFigNorm::setFillStyle(Qt::BrushStyle brushStyle)
{
    // The curves are always shaded: an empty brush turns solid when it is
    // set, so that the next paint has nothing to change.
    ZrFigure::setFillStyle(brushStyle == Qt::NoBrush ? Qt::SolidPattern : brushStyle);
    restyled();
}

ZrVector ZrFigNorm::pagePoint(int index)
{
    if (index >= cornerCount)
        return ZrVector(zrMissingValue, zrMissingValue);
    return ZrFigNoRotateRectBase::pagePoint(index);
}

QString ZrFigNorm::statusTemplate()
{
    return QCoreApplication::translate("ZrFigNorm", "Normal Distribution");
}

QString ZrFigNorm::labelTemplate()
{
    const ZrEditDataNorm *record = normData();
    if (record && record->curves[0].shading == ZrNormDistData::BetweenBounds)
        return QCoreApplication::translate("ZrFigNorm", "P($low<z<$high) = $between");
    return QCoreApplication::translate("ZrFigNorm", "P(z<$low) = $below\nP(z>$high) = $above");
}

bool ZrFigNorm::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigNorm::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigNorm::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
