/*
 * Lays out a coordinate plane in the figure's frame, hides one of its axes and draws up to three
 * inequalities along the other. The style record is the source: draw reads its texts into
 * intervals, and layOut copies its options into planeOptions before the plane is laid out. That
 * layout is the shared state behind valueToPage, axisMin and axisMax, so layOut or layOutOffscreen
 * has to run before them. Painting uses the painter's own device, while snapping and attached
 * points use a scratch image at the last known resolution. The mapping kept from the last layout
 * tells draw whether attached points must be solved again.
 */
#include "ZrFigNumberLine.h"

#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrImageUtilities.h"
#include "ZrInstrumentGeometry.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsGroup.h"
#include "ZrShapeRecord.h"
#include "ZrStreamChecks.h"
#include "ZrUndoFigEdit.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int renderNormal = 0;
constexpr int openHead = ZrArrowMark1::OpenHead;
// The hidden axis across the line runs from -1 to 1, so 0.85 keeps an offset line just inside the
// frame's edge.
constexpr double offsetAcross = 0.85;
constexpr int translucentAlpha = 160;
constexpr double verticalTextAngle = 270;
const QString bracketFamily = QStringLiteral("Times New Roman");

ZrNumberLineDialogOpener *gNumberLineDialogOpener = nullptr;

// False for NaN, for infinities and for coordinates whose size reaches zrMissingValue. The drawing
// helpers below test their points with it, so an end the plane cannot place is left out and the
// rest of the interval is still drawn.
bool usable(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < zrMissingValue
        && std::abs(p.y) < zrMissingValue;
}

QPointF at(ZrVector p)
{
    return QPointF(p.x, p.y);
}

void drawSegment(QPainter *painter, ZrVector a, ZrVector b)
{
    if (usable(a) && usable(b))
        painter->drawLine(QLineF(at(a), at(b)));
}

// The mark's tip lies at the first point, and the second only gives the direction it is seen from.
// Both must be usable, even for a mark drawn at one end.
void drawMark(
    QPainter *painter, const ZrArrowMark1 &mark, ZrVector tip, ZrVector from, int style, int size)
{
    if (usable(tip) && usable(from))
        mark.paint(painter, tip, from, style, size, false);
}

void drawBracket(
    QPainter *painter, ZrVector p, double dx, const QString &text, double angle, bool horizontal)
{
    if (!usable(p))
        return;
    // The shift runs along the line: rightwards on a horizontal one, up the
    // page on a vertical one (the text is turned by 270 degrees).
    const ZrVector shifted = horizontal ? ZrVector(p.x + dx, p.y) : ZrVector(p.x, p.y - dx);
    drawRotatedText(painter, truncatedToInt(shifted.x), truncatedToInt(shifted.y), Qt::AlignCenter,
        text, angle);
}

// The interval's colour with the alpha the lines take.
ZrPen tinted(const ZrPen &pen, bool offsetLines)
{
    // Lines that share the axis can cover one another, so they take alpha 160 of 255 and an
    // overlap stays visible. Offset lines lie apart and keep the pen's own alpha.
    ZrPen result = pen;
    if (!offsetLines) {
        QColor colour = result.pen.color();
        colour.setAlpha(translucentAlpha);
        result.pen.setColor(colour);
    }
    return result;
}

// The second interval above the line and the third below when offset.
double acrossOffset(int interval, bool offsetLines)
{
    if (!offsetLines || interval == 0)
        return 0.0;
    return interval == 1 ? offsetAcross : -offsetAcross;
}

QBrush solidOf(const ZrPen &pen)
{
    // Fills keep the pen's colour at full alpha, so arrow heads and circles stay opaque even where
    // the line itself is translucent.
    QColor colour = pen.pen.color();
    colour.setAlpha(255);
    return QBrush(colour);
}
} // namespace

void ZrNumberLineDialogOpener::install(ZrNumberLineDialogOpener *opener)
{
    // The pointer is kept without ownership and showProperties calls through it later, so an
    // opener has to be removed with null before it is destroyed.
    gNumberLineDialogOpener = opener;
}

ZrNumberLineDialogOpener *ZrNumberLineDialogOpener::installed()
{
    return gNumberLineDialogOpener;
}

ZrFigNumberLine::ZrFigNumberLine()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolNumberLine;
    planeOptions.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("ZrG"));
    planeOptions.loadSettings(QStringLiteral("ZrG Axes"));
    // This runs after loadSettings so that it wins over the stored axis settings: the tick steps
    // come from the record's major and minor texts, which automatic steps would override.
    for (ZrOptionAxes2 *axis : {&planeOptions.xAxis, &planeOptions.yAxis}) {
        axis->notateEnd.clear();
        axis->autoMajor = false;
        axis->autoMinor = false;
    }
    auto record = std::make_unique<ZrEditDataNumberLine>();
    record->loadDefaults();
    // A new line starts unreversed whatever loadDefaults put into the record.
    record->reverseScale = false;
    style = std::move(record);
    const ZrSettingsGroup settings(QStringLiteral("NumberLine"));
    // The members' initial values, 10 and 5, serve as the fallbacks when the settings hold no
    // entry.
    arrowSize = settings.value(QStringLiteral("ArrowSize"), arrowSize).toInt();
    circleSize = settings.value(QStringLiteral("CircleSize"), circleSize).toInt();
    recompute();
}

ZrFigNumberLine &ZrFigNumberLine::operator=(const ZrFigNumberLine &other)
{
    // Nothing of this class's own is assigned here. The interval values and the axis options taken
    // from the record are derived data, which the next draw builds again from the record the
    // figure then holds.
    ZrFigure::operator=(other);
    return *this;
}

ZrFigNumberLine &ZrFigNumberLine::assign(const ZrFigNumberLine &other)
{
    copyFrom(&other);
    return *this;
}

QString ZrFigNumberLine::variableName(int index)
{
    if (index < 0 || index >= ZrEditDataNumberLine::intervalCount)
        return QString();
    return QStringLiteral("$f%1").arg(index + 1);
}

QRect ZrFigNumberLine::frameRect()
{
    // A damaged frame or point may map a corner anywhere: each corner is
    // held within the coordinates a document stores, so that the sides and
    // the far corner stay well inside int.
    const auto held = [](QPointF p) {
        // Clamping comes before the conversion because a double outside int's range has no defined
        // int value. A coordinate that is not finite becomes 0.
        const auto coordinate = [](double v) {
            constexpr double limit = ZrStreamChecks::largestCoordinate;
            return std::isfinite(v) ? truncatedToInt(std::clamp(v, -limit, limit)) : 0;
        };
        return QPoint(coordinate(p.x()), coordinate(p.y()));
    };
    // Points 0 and 2 are opposite corners, and they may lie in any order after a drag; normalized
    // turns a negative width or height round.
    const QPoint a = held(points.point(0));
    const QPoint c = held(points.point(2));
    return QRect(a.x(), a.y(), c.x() - a.x(), c.y() - a.y()).normalized();
}

void ZrFigNumberLine::syncAxisOptions()
{
    const ZrEditDataNumberLine *record = numberLineData();
    if (!record)
        return;
    ZrOptionPlane5 &o = planeOptions;
    o.showOriginStyle = horizontal ? ZrOptionPlane5::OriginOnXAxis : ZrOptionPlane5::OriginOnYAxis;
    // The references choose the roles once, so the rest of the method is the same for both
    // orientations. The field horizontal must already be right, which is why layOut sets it just
    // before calling this.
    ZrOptionAxes2 &along = horizontal ? o.xAxis : o.yAxis;
    ZrOptionAxes2 &across = horizontal ? o.yAxis : o.xAxis;
    along.max = record->max;
    along.min = record->min;
    along.major = record->major;
    along.minor = record->minor;
    along.swapEnds = record->reverseScale;
    along.showAxis = record->showAxis;
    along.showTicks = record->showTicks;
    along.showScale = record->showScale;
    along.allowBreakScale = record->allowBrokenScale;
    along.breakType = record->breakType;
    // The fixed range from -1 to 1 gives valueToPage its offset scale: 0 is the line itself and 1
    // the edge of the frame. This axis only carries positions, so its line, ticks and numbers are
    // hidden.
    across.max = QStringLiteral("1");
    across.min = QStringLiteral("-1");
    across.major = QStringLiteral("1");
    across.minor = QStringLiteral("1");
    across.showAxis = false;
    across.showTicks = false;
    across.showScale = false;
    const ZrPen &axisPen = drawingPen();
    for (ZrOptionAxes2 *axis : {&o.xAxis, &o.yAxis}) {
        axis->scaleFont = record->font;
        axis->scaleColor = record->fontColor;
        axis->axisPen = axisPen;
        axis->minorTickPen = axisPen;
        axis->majorTickPen = axisPen;
        axis->showNegativeArrow = record->showNegativeArrow;
        axis->showPositiveArrow = record->showPositiveArrow;
        if (!record->showNegativeArrow && !record->showPositiveArrow)
            axis->expandScaleForArrows = false;
    }
    o.grid.showGrid = false;
    // This is only the record's wish. For a fixed scale, layOut still has to read the length text
    // and goes back to a free scale when that fails.
    o.scaleRestriction = record->fixed ? ZrOptionPlane5::ScaleFixed : ZrOptionPlane5::ScaleFree;
}

bool ZrFigNumberLine::layOut(QPainter *painter)
{
    const ZrEditDataNumberLine *record = numberLineData();
    if (!painter || !record)
        return false;
    const QRect frame = frameRect();
    // A square frame counts as vertical: 200 by 50 gives a horizontal line, 100 by 100 a vertical
    // one. This must be settled before syncAxisOptions, which hands the record's range to one of
    // the two axes by it.
    horizontal = frame.height() < frame.width();
    syncAxisOptions();
    if (record->fixed) {
        ZrLength length;
        length.unit = ZrLength::measurementUnit();
        // A scale typed without a unit is read in the current measurement unit.
        length.defaultUnit = length.unit;
        length.setText(record->scale);
        const double unit = length.value();
        // A text that does not read as a length leaves the scale free.
        if (std::isfinite(unit) && unit > 0 && unit < zrMissingValue) {
            planeOptions.xScaleMeasurement = unit;
            planeOptions.yScaleMeasurement = unit;
            planeOptions.scaleRestriction = ZrOptionPlane5::ScaleFixed;
        } else {
            planeOptions.scaleRestriction = ZrOptionPlane5::ScaleFree;
        }
    }
    ZrPlaneRegions regions;
    plane.layoutWithOptions(frame, planeOptions, painter, &regions);
    // Remembered so that later layouts outside a paint measure their texts at the same resolution
    // as this one.
    if (const QPaintDevice *device = painter->device())
        deviceDpi = device->logicalDpiX();
    // The page points of (0, 0) and (1, 1) together with the axis range stand for the whole
    // layout. Moving the frame shifts both points, stretching it changes their distance, and a new
    // range shows in the last two entries. The comparison is exact, so even a tiny shift counts as
    // a change.
    const ZrVector zero = valueToPage(0, 0);
    const ZrVector one = valueToPage(1, 1);
    const std::array<double, 6> mapping = {zero.x, zero.y, one.x, one.y, axisMin(), axisMax()};
    const bool changed = mapping != laidOutMapping;
    laidOutMapping = mapping;
    return changed;
}

void ZrFigNumberLine::layOutOffscreen()
{
    QImage scratch = scratchImage(deviceDpi);
    QPainter painter(&scratch);
    // layOut overwrites deviceDpi with the scratch image's resolution. Putting the old value back
    // keeps the one from the last paint. The answer of layOut is dropped here, but laidOutMapping
    // is updated all the same.
    const int dpi = deviceDpi;
    layOut(&painter);
    deviceDpi = dpi;
}

double ZrFigNumberLine::axisMin() const
{
    // The range is read from the laid-out axis, not from the record's texts, so it is current only
    // after a layout. Without an axis it answers 0.
    const ZrAxis5 *axis = horizontal ? plane.xAxis.get() : plane.yAxis.get();
    return axis ? axis->rangeMin : 0;
}

double ZrFigNumberLine::axisMax() const
{
    const ZrAxis5 *axis = horizontal ? plane.xAxis.get() : plane.yAxis.get();
    return axis ? axis->rangeMax : 0;
}

ZrVector ZrFigNumberLine::valueToPage(double v, double d) const
{
    // The value goes to whichever axis runs along the line. Value 3 at offset 0.85 asks the plane
    // for (3, 0.85) on a horizontal line and for (0.85, 3) on a vertical one.
    return horizontal ? plane.valueToPixel(v, d) : plane.valueToPixel(d, v);
}

void ZrFigNumberLine::draw(QPainter *painter, const ZrPen &, const QBrush &, void *)
{
    const ZrEditDataNumberLine *record = numberLineData();
    if (!painter || !record || points.count() < cornerCount)
        return;
    // The texts read with the separators of the locale: a paint reads a
    // text afresh (setText only ever clears `valid`) when it or they changed.
    const QChar decimalPoint = ZrLocaleSeparators().decimalPoint;
    // The comparison is kept before parsedDecimalPoint is replaced, so that a changed locale makes
    // the loop read all the texts again. The initial null character differs from a real decimal
    // point, so the first paint reads them too.
    const bool sameLocale = decimalPoint == parsedDecimalPoint;
    parsedDecimalPoint = decimalPoint;
    for (int i = 0; i < ZrEditDataNumberLine::intervalCount; ++i) {
        if (sameLocale && intervals[i].text == record->intervalTexts[i])
            continue;
        intervals[i] = ZrNumberLineInterval();
        intervals[i].setText(record->intervalTexts[i]);
    }
    const bool changed = layOut(painter);
    if (renderMode == renderNormal) {
        drawIntervalLines(painter);
        drawIntervalEnds(painter);
    }
    plane.paintBackground(painter);
    plane.paintAxes(painter, false, false);
    // The solving waits until the plane holds the new layout, since attached points are placed
    // through it. An unchanged mapping solves nothing, which keeps plain repaints cheap.
    if (changed && !settledForPaint)
        solveAttachments(0);
    settledForPaint = false;
}

void ZrFigNumberLine::drawIntervalLines(QPainter *painter)
{
    const ZrEditDataNumberLine *record = numberLineData();
    const double m = axisMin();
    const double M = axisMax();
    for (int i = 0; i < ZrEditDataNumberLine::intervalCount; ++i) {
        const ZrNumberLineInterval &interval = intervals[i];
        if (record->intervalTexts[i].isEmpty() || !interval.valid)
            continue;
        const ZrPen &source = record->pens[i];
        ZrPen linePen = tinted(source, record->offsetLines);
        // Flat caps stop the thick line exactly at the bound, where a bracket is drawn; with
        // circles the round cap lies under the mark.
        linePen.pen.setCapStyle(record->useCircles ? Qt::RoundCap : Qt::FlatCap);
        ZrArrowMark1 arrow;
        arrow.pen = linePen;
        arrow.brush = solidOf(source);
        // The head grows with the pen only above 4 points. With arrowSize 10, a 2 point pen gives
        // 10, a 5 point pen 12 (12.5 truncated) and an 8 point pen 20.
        const int a = truncatedToInt(arrowSize * std::max(1.0, source.widthPt / 4));
        const double d = acrossOffset(i, record->offsetLines);
        painter->setPen(linePen.pen);
        const ZrVector low = valueToPage(interval.low, d);
        const ZrVector high = valueToPage(interval.high, d);
        const ZrVector least = valueToPage(m, d);
        const ZrVector most = valueToPage(M, d);
        // An excluded point leaves the whole axis covered, so the line runs from end to end with
        // an arrow at both. The excluded point itself is marked later by drawIntervalEnds.
        if (interval.pointExcluded) {
            drawSegment(painter, least, most);
            drawMark(painter, arrow, least, most, openHead, a);
            drawMark(painter, arrow, most, least, openHead, a);
            continue;
        }
        const bool lowOpen = interval.lowEndKind == DomainEndUnbounded;
        const bool highOpen = interval.highEndKind == DomainEndUnbounded;
        // An unbounded end stops at the end of the axis range, with the arrow's tip there pointing
        // away from the bounded end.
        if (lowOpen) {
            drawSegment(painter, least, high);
            drawMark(painter, arrow, least, high, openHead, a);
        }
        if (highOpen) {
            drawSegment(painter, low, most);
            drawMark(painter, arrow, most, low, openHead, a);
        }
        if (!lowOpen && !highOpen)
            drawSegment(painter, low, high);
    }
}

void ZrFigNumberLine::drawIntervalEnds(QPainter *painter)
{
    const ZrEditDataNumberLine *record = numberLineData();
    const double angle = horizontal ? 0.0 : verticalTextAngle;
    // Unbounded ends already have their arrow from drawIntervalLines and get no circle or bracket.
    const auto isEnd = [](int kind) { return kind == DomainEndClosed || kind == DomainEndOpen; };
    for (int i = 0; i < ZrEditDataNumberLine::intervalCount; ++i) {
        const ZrNumberLineInterval &interval = intervals[i];
        if (record->intervalTexts[i].isEmpty() || !interval.valid)
            continue;
        const ZrPen &source = record->pens[i];
        ZrPen endPen = tinted(source, record->offsetLines);
        endPen.pen.setCapStyle(Qt::RoundCap);
        painter->setPen(endPen.pen);
        ZrPen thin = source;
        // Circle outlines take a third of the line's width but at least 1 point: 6 points give 2,
        // and 2 points give 1.
        thin.setWidthPt(std::max(1.0, source.widthPt / 3));
        ZrArrowMark1 mark;
        mark.pen = thin;
        mark.brush = solidOf(source);
        const int s = truncatedToInt(circleSize * std::max(1.0, source.widthPt / 4));
        const double d = acrossOffset(i, record->offsetLines);
        QFont font = painter->font();
        // Brackets need a font sized to the mark, three times s. If sizedFont cannot supply it,
        // brackets is false and the ends stay bare; circles do not depend on it.
        const bool brackets
            = !record->useCircles && ZrInstrumentGeometry::sizedFont(font, bracketFamily, 3.0 * s);
        double c = 0;
        if (brackets) {
            painter->setFont(font);
            c = QFontMetricsF(font, painter->device()).averageCharWidth();
        }
        const ZrVector low = valueToPage(interval.low, d);
        const ZrVector high = valueToPage(interval.high, d);
        if (interval.pointExcluded) {
            if (record->useCircles) {
                drawMark(painter, mark, low, high, interval.lowEndKind, s);
            } else if (brackets) {
                // The two brackets turn their backs to each other, each moved a quarter of a
                // character away from the point. With an average width of 8 that is 2 units either
                // way, so the gap between them shows the missing value.
                drawBracket(painter, high, -c * 0.25, QStringLiteral(")"), angle, horizontal);
                drawBracket(painter, low, c * 0.25, QStringLiteral("("), angle, horizontal);
            }
            continue;
        }
        if (isEnd(interval.lowEndKind)) {
            if (record->useCircles)
                drawMark(painter, mark, low, high, interval.lowEndKind, s);
            else if (brackets)
                drawBracket(painter, low, c / 5,
                    interval.lowEndKind == DomainEndOpen ? QStringLiteral("(")
                                                         : QStringLiteral("["),
                    angle, horizontal);
        }
        if (isEnd(interval.highEndKind)) {
            if (record->useCircles)
                drawMark(painter, mark, high, low, interval.highEndKind, s);
            else if (brackets)
                drawBracket(painter, high, 0,
                    interval.highEndKind == DomainEndOpen ? QStringLiteral(")")
                                                          : QStringLiteral("]"),
                    angle, horizontal);
        }
    }
}

std::unique_ptr<ZrUndoRec> ZrFigNumberLine::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigNumberLine>>(this);
}

ZrVector ZrFigNumberLine::pointForTarget(const ZrAttachmentTarget &target)
{
    if (!numberLineData() || points.count() < cornerCount)
        return GADMath::missingPoint();
    const double scale = ZrInstrumentGeometry::checkedScale(*this);
    // The last layout may belong to an older frame or record, so the plane is laid out afresh
    // before the value is placed. The parameter is a value on the axis, not a distance: a point
    // attached at 2.5 stays at 2.5 when the range or the frame changes.
    layOutOffscreen();
    const ZrVector p = valueToPage(target.parameter, 0);
    if (!usable(p))
        return GADMath::missingPoint();
    return GADMath::scaled(p, scale);
}

QString ZrFigNumberLine::variableValue(const QString &name)
{
    // Lower-casing makes the names case-insensitive, so "$F2" also gives the second interval's
    // text. Without a record the loop is skipped and the name goes on to unitSuffix.
    const QString key = name.toLower();
    const ZrEditDataNumberLine *record = numberLineData();
    for (int i = 0; record && i < ZrEditDataNumberLine::intervalCount; ++i)
        if (key == variableName(i))
            return record->intervalTexts[i];
    return unitSuffix(key);
}

void ZrFigNumberLine::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (!ZrInstrumentGeometry::assignWholeRecord<ZrEditDataNumberLine>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigNumberLine::newEditData()
{
    if (const ZrEditDataNumberLine *record = numberLineData())
        return ZrInstrumentGeometry::copiedRecord(*record);
    return std::make_unique<ZrEditDataNumberLine>();
}

int ZrFigNumberLine::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrNumberLineDialogOpener *opener = ZrNumberLineDialogOpener::installed();
    if (!opener || !numberLineData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editNumberLine(this);
    return 0;
}

void ZrFigNumberLine::attractPoint(
    ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count)
{
    const ZrEditDataNumberLine *record = numberLineData();
    if (!record || !candidates || points.count() < cornerCount)
        return;
    if (GADSnapRows::row(GADSnapRows::PointOnFigure).effectiveLimit() < count)
        return;
    const double step = parseFractionText(record->minor, true);
    // The step is a divisor below. Zero, negative, missing or unreadable steps must end here,
    // before the division.
    if (!std::isfinite(step) || !(step > 0) || step >= zrMissingValue)
        return;
    const double scale = ZrInstrumentGeometry::checkedScale(*this);
    layOutOffscreen();
    const ZrVector value = plane.pixelToValue(QPointF(pos.x / scale, pos.y / scale), false);
    // Rounding goes down, not to the nearest multiple, also below zero. With step 0.5, the value
    // 2.8 gives 2.5 and -0.3 gives -0.5.
    const double v = std::floor((horizontal ? value.x : value.y) / step) * step;
    if (!std::isfinite(v))
        return;
    const ZrVector onAxis = valueToPage(v, 0);
    if (!usable(onAxis))
        return;
    GADAttractedPoint candidate(GADMath::scaled(onAxis, scale));
    GADSnapRows::takeRow(candidate, GADSnapRows::PointOnFigure);
    candidate.figure = this;
    candidate.attachment.kind = ZrAttachmentKind::OnFigure;
    candidate.attachment.firstFigureId = id;
    // pointForTarget reads this value back, so the attachment must store the snapped value and not
    // the page position.
    candidate.attachment.target.parameter = v;
    appendAttractedPoint(candidates, candidate);
}

void ZrFigNumberLine::recompute()
{
    ZrFigNoRotateRectBase::recompute();
    if (points.count() < cornerCount)
        return;
    ZrVector corners[cornerCount];
    mappedCorners(corners);
    // Only the filled frame is nudged, so that a flat frame has an area.
    if (corners[2].y == corners[0].y) {
        corners[2].y += 1;
        corners[3].y += 1;
    }
    if (corners[1].x == corners[0].x) {
        corners[1].x += 1;
        corners[2].x += 1;
    }
    setFrameExactly(filledFrame, corners);
}

void ZrFigNumberLine::settleLayout()
{
    if (numberLineData() && points.count() >= cornerCount)
        layOutOffscreen();
    // A paint on another device may map values slightly differently from the scratch image, which
    // would count as a change. The flag holds for one draw, which clears it at its end.
    settledForPaint = true;
}

QString ZrFigNumberLine::statusTemplate()
{
    return QCoreApplication::translate("ZrFigNumberLine", "");
}

QString ZrFigNumberLine::labelTemplate()
{
    return QCoreApplication::translate("ZrFigNumberLine", "");
}

// The parsed intervals need no handling in the readers: draw compares their texts with the
// record's and reads those that differ again.
bool ZrFigNumberLine::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigNumberLine::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigNumberLine::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
