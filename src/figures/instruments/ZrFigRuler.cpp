/*
 * Lays a filled body beside the line between two points and puts ticks and numbers along its near
 * edge. layOut turns the points and the record's offset, width and margin into the body and a hit
 * rectangle; draw calls it with the painter's device, partRect without one, and distanceTest uses
 * the result of whichever ran last. Two kinds of coordinates meet here: mapped points give the
 * length in page units, plain points the drawing positions, and the value of checkedScale converts
 * between them.
 */
#include "ZrFigRuler.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInstrumentGeometry.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrUndoFigEdit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstdlib>

using namespace ZrInstrumentGeometry;

namespace {
// Alignments of the numbers: the text follows the tick in reading
// direction (its left edge on the point) or precedes it (its right edge),
// standing on its baseline with the scale along the top, else hanging.
constexpr int followsOnBaseline = 0x11;
constexpr int precedesOnBaseline = 0x12;
constexpr int followsHanging = 0x21;
constexpr int precedesHanging = 0x22;
// The shortest tick is this fraction of the text height.
constexpr double tickUnitDivisor = 2.8;
constexpr double tickPenWidth = 0.5;
// Tick lengths in tick units.
constexpr int numberedTick = 4;
constexpr int secondTick = 3;
constexpr int middleTick = 2;
constexpr int plainTick = 1;
// Numbers from here on are not written beside a tick.
constexpr qint64 widestSplitNumber = 1000;

ZrVector withLength(ZrVector v, double length)
{
    // v is a copy, so the caller's vector keeps its length.
    v.setLength(length);
    return v;
}

QPointF pointOf(ZrVector v)
{
    return v.toQPointF();
}

void drawNumber(QPainter *painter, ZrVector at, int flags, qint64 value, double angle)
{
    drawRotatedText(painter, truncatedToInt(at.x), truncatedToInt(at.y), flags,
        formatPlainNumber(double(value)), angle);
}
} // namespace

ZrFigRuler::ZrFigRuler()
{
    pointCount = 2;
    points.resize(2);
    typeCode = ToolRuler;
    auto made = std::make_unique<ZrEditDataRuler>();
    made->loadDefaults();
    // Set after loadDefaults, so a new ruler starts at factor 1 whatever the defaults hold.
    made->scaleFactor = 1.0;
    record = made.get();
    installStyleRecord(std::move(made));
}

ZrFigRuler &ZrFigRuler::operator=(const ZrFigRuler &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigRuler &ZrFigRuler::assign(const ZrFigRuler &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigRuler::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigRuler>>(this);
}

void ZrFigRuler::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    if (!other || other->typeCode != ToolRuler)
        return;
    if (const auto *from = dynamic_cast<const ZrEditDataRuler *>(other->style.get()))
        record->font = from->font;
}

QString ZrFigRuler::variableValue(const QString &name)
{
    if (name.toLower() != QLatin1String("$length"))
        return ZrFigLine::variableValue(name);
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    // Mapped points give the length in page units, also for a ruler inside a group.
    length.hundredths = GADMath::norm(points.mappedPoint(1) - points.mappedPoint(0));
    return length.text(false, 2);
}

void ZrFigRuler::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (!assignWholeRecord<ZrEditDataRuler>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigRuler::newEditData()
{
    return copiedRecord(*record);
}

int ZrFigRuler::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrInstrumentDialogOpener *opener = ZrInstrumentDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editRuler(this);
    return 0;
}

void ZrFigRuler::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(characteristicPoints);
}

QRect ZrFigRuler::partRect(int part)
{
    // From the points as they are, painted or not.
    recompute();
    // recompute sets just the segment, so the rectangle needs this call as well.
    layOut(nullptr);
    return frameRect(hitRect, part == 1 ? 1 : 0, checkedScale(*this));
}

bool ZrFigRuler::distanceTest(ZrVector pos, double)
{
    const double s = checkedScale(*this);
    // hitRect lies in the coordinates of the plain points, so the position is divided by the scale
    // first: at scale 2, (300, 40) is tested as (150, 20).
    return hitRect.containsPoint(ZrVector(pos.x / s, pos.y / s));
}

void ZrFigRuler::recompute()
{
    segment.set(points.mappedPoint(0), points.mappedPoint(1));
    segment.update();
    needsUpdate = false;
}

QString ZrFigRuler::statusTemplate()
{
    return tr("Ruler - Length = $length$u");
}

QString ZrFigRuler::labelTemplate()
{
    return tr("$start - $stop\nLength = $length\nAngle = $angle");
}

ZrFigRuler::Layout ZrFigRuler::layOut(QPaintDevice *device)
{
    const double s = checkedScale(*this);
    Layout out;
    const ZrVector p0 = points.point(0);
    const ZrVector p1 = points.point(1);
    const ZrVector d = p1 - p0;
    // For a line to the right, n points up the page. The vectors built from it are subtracted
    // below, so with the scale at the top the body lies under the line, and side = -1 puts it
    // above.
    const ZrVector n(d.y, -d.x);
    const QFont font = ZrEFonts::deviceFont(record->font);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    out.textHeight = metrics.size(0, QStringLiteral("0")).height();
    const double side = record->scaleAtTop ? 1.0 : -1.0;
    // Offset, width and margin are page lengths, hence the division by s; the text height is used
    // as measured.
    out.offsetVec = withLength(n, side * record->offset / s);
    const ZrVector widthVec = withLength(n, side * record->rulerWidth / s);
    out.textVec = withLength(n, side * 2 * out.textHeight);
    const ZrVector marginVec = withLength(d, record->margin / s);
    // On a narrow ruler the numbers reach past the body; taking the longer vector keeps them
    // inside the hit rectangle.
    const ZrVector bandVec
        = GADMath::norm(out.textVec) < GADMath::norm(widthVec) ? widthVec : out.textVec;
    // Points (0, 0) and (500, 0) with margin 20, offset 10, width 80, scale 1 and the scale at the
    // top give start (-20, 10), end (520, 10) and a far edge at y = 90.
    out.start = p0 - marginVec - out.offsetVec;
    out.end = p1 + marginVec - out.offsetVec;
    out.widthVec = widthVec;
    body.setCorners(out.start, out.start - widthVec, out.end - widthVec, out.end);
    hitRect.setCorners(out.start, out.start - bandVec, out.end - bandVec, out.end);
    return out;
}

void ZrFigRuler::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    const double s = checkedScale(*this);
    recompute();
    if (!painter)
        return;
    const ZrVector p0 = points.point(0);
    const ZrVector p1 = points.point(1);
    const ZrVector d = p1 - p0;

    const QFont font = ZrEFonts::deviceFont(record->font);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setFont(font);
    // Measured on the painter's own device, so ticks and hit rectangle fit the text as it is drawn
    // there.
    const Layout layout = layOut(painter->device());
    const double h = layout.textHeight;
    const ZrVector offsetVec = layout.offsetVec;
    const ZrVector widthVec = layout.widthVec;
    const ZrVector textVec = layout.textVec;
    const ZrVector start = layout.start;
    const ZrVector end = layout.end;
    const QPointF corners[4]
        = {pointOf(start), pointOf(start - widthVec), pointOf(end - widthVec), pointOf(end)};
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    painter->drawPolygon(corners, 4, Qt::OddEvenFill);

    record->applyScaleType();
    // In page units: in a group the stored points are per mille of its
    // frame.
    const ZrVector pageD = points.mappedPoint(1) - points.mappedPoint(0);
    const double length = GADMath::norm(pageD);
    // A ruler too short for its margins keeps its body but gets no scale. The product is taken in
    // 64 bits so that a large margin cannot overflow it.
    if (2 * qint64(record->margin) >= length)
        return;
    // Computed in double: a zero, tiny or negative factor, or a huge
    // length, gives no scale rather than billions of ticks.
    const double spacing = record->tickSpacing * record->scaleFactor;
    const double tickCount = length / spacing;
    if (!std::isfinite(tickCount) || tickCount < 0 || tickCount > maximumTicks)
        return;
    // The conversion drops a partial last step: a length of 1005 with spacing 10 gives ticks 0 to
    // 100.
    const int lastTick = int(tickCount);
    // The count above comes from page units, but the step moves in drawing units, so the spacing
    // is divided by s here.
    const ZrVector step = withLength(d, spacing / s);
    ZrPen tickPen;
    tickPen.setWidthPt(tickPenWidth);
    const QPen textPen(record->fontColor);
    // A text height of 28 gives a unit of 10, and so ticks of 10, 20, 30 and 40.
    const ZrVector tickUnit = withLength(textVec, h / tickUnitDivisor);
    const double angle = -pageD.angle() * zrShortDegreesPerRadian;
    const int follows = record->scaleAtTop ? followsOnBaseline : followsHanging;
    const int precedes = record->scaleAtTop ? precedesOnBaseline : precedesHanging;

    for (int i = 0; i <= lastTick; ++i) {
        // The longest matching tick wins, so the order of the tests matters. With numberEvery 10
        // and secondEvery 5, tick 5 is 3 units long and tick 10 is 4. The three steps are divisors
        // here and must not be zero.
        const bool numbered = i % record->numberEvery == 0;
        int factor = plainTick;
        if (numbered)
            factor = numberedTick;
        else if (i % record->secondEvery == 0)
            factor = secondTick;
        else if (i % record->middleEvery == 0)
            factor = middleTick;
        // The scale starts level with the control point, not at the end of the body, which lies a
        // margin further out.
        const ZrVector base = record->reverseScale ? p1 - offsetVec - scaled(step, i)
                                                   : p0 - offsetVec + scaled(step, i);
        const ZrVector tip = base - scaled(tickUnit, factor);
        painter->setPen(tickPen.pen);
        painter->drawLine(pointOf(base), pointOf(tip));
        painter->setPen(textPen);
        if (!numbered || !record->showScale)
            continue;
        // With a divisor of 10 and startAt 5, tick 30 is labelled 8.
        const qint64 value = qint64(roundHalfUp(i / record->numberDivisor)) + record->startAt;
        // The number nearest point 0 is written whole after its tick, since text before it would
        // run towards the body's end. On a reversed scale that is the last numbered tick: with
        // lastTick 47 and a number every 10, tick 40 qualifies because 50 exceeds 47.
        const bool atStart
            = record->reverseScale ? i + qint64(record->numberEvery) > lastTick : i == 0;
        const qint64 magnitude = std::llabs(value);
        if (atStart) {
            drawNumber(painter, tip, follows, value, angle);
        } else if (magnitude < 10) {
            drawNumber(painter, tip, precedes, value, angle);
        } else if (magnitude < widestSplitNumber) {
            // The tick passes between the last digit and the rest.
            drawNumber(painter, tip, precedes, value / 10, angle);
            // The sign stays with the front part: -25 is written as -2 and 5, because the last
            // digit comes from the magnitude.
            drawNumber(painter, tip, follows, magnitude % 10, angle);
        }
    }
}
