/*
 * Draws an analogue clock face inside a square frame and supplies the figure operations around it,
 * such as undo, properties, hit testing and dragging. The time lives as text in the style record,
 * and drawing the hands parses it afresh into hours, minutes and seconds. `recompute` derives
 * `faceCircle` from the mapped corners. `draw` runs it first, then divides centre and radius by
 * the scale and hands them to the tick, numeral and hand steps. Hit testing, sampling, bounds and
 * the exported shape read `faceCircle` as the last `recompute` left it, so it must run after the
 * corners change.
 */
#include "ZrFigClock.h"

#include "GADBezierCurve.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrFigCircleBase.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"
#include "ZrShapeRecord.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"
#include "ZrUtilities.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int completeStep = 3;
// The usual handle length, 4(√2 − 1)/3 of the radius, with which a cubic Bézier curve follows a
// quarter circle.
constexpr double quarterTension = 0.5522847498;
constexpr double twoPi = 6.283185307179586;
constexpr int centreDotStyle = 3;
constexpr double centreDotSize = 2;
constexpr int renderModeWithoutNumerals = 3;
const QString digits = QStringLiteral("0123456789");
const QString newClockTime = QStringLiteral("12:00");

// A raw pointer that is not owned here: the opener must stay alive until another one or null is
// installed.
ZrClockDialogOpener *gClockDialogOpener = nullptr;

// Turns through 6, 30 and 90 degrees clockwise on screen (y down).
struct Turn
{
    double cosine;
    double sine;
};
// Each sine is the root of 1 − cosine², so a turn keeps the vector's length and repeated turns, up
// to 60 for the minute ticks, do not drift off the circle.
const Turn sixDegrees {0.994521895, std::sqrt(0.010926200365608985)};
const Turn thirtyDegrees {0.866025403, std::sqrt(0.2500000013586876)};
const Turn ninetyDegrees {0.0, 1.0};

ZrVector turned(ZrVector v, const Turn &turn)
{
    return ZrVector(v.x * turn.cosine - v.y * turn.sine, v.x * turn.sine + v.y * turn.cosine);
}

ZrVector scaledTo(ZrVector v, double length)
{
    const double norm = GADMath::norm(v);
    // A zero vector has no direction. Returning zero avoids the division and lets a hand of no
    // length collapse to a point.
    if (norm == 0.0)
        return ZrVector();
    return GADMath::scaled(v, length / norm);
}

// Reads a digit run as an int (an empty run gives 0).
qint64 fieldValue(const QString &run)
{
    return truncatedToInt(parseFractionText(run, false));
}

QString leadingDigits(const QString &text)
{
    QString run = text;
    keepLeadingChars(run, digits);
    return run;
}

// A hand of width unit w from c to t: a triangle whose base lies 3w behind
// the centre; a line for w 0.
void drawHand(QPainter *painter, ZrVector c, ZrVector t, int w)
{
    const ZrVector d = t - c;
    // A width ratio times the radius can truncate to 0 on a small face. The hand then stays
    // visible as a line instead of a polygon without area.
    if (w == 0) {
        painter->drawLine(QLineF(c.x, c.y, t.x, t.y));
        return;
    }
    // With c (0, 0), t (0, -100) and w 2, `along` is (0, -2) and `across` is (2, 0). The base
    // centre is then (0, 6) and its ends are (2, 6) and (-2, 6), so the base is 2w wide.
    const ZrVector along = scaledTo(d, w);
    const ZrVector across = scaledTo(ZrVector(-d.y, d.x), w);
    const ZrVector base = c - GADMath::scaled(along, 3.0);
    const ZrVector left = base + across;
    const ZrVector right = base - across;
    const QPolygonF polygon(
        {QPointF(left.x, left.y), QPointF(t.x, t.y), QPointF(t.x, t.y), QPointF(right.x, right.y)});
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}
} // namespace

void ZrClockDialogOpener::install(ZrClockDialogOpener *opener)
{
    gClockDialogOpener = opener;
}

ZrClockDialogOpener *ZrClockDialogOpener::installed()
{
    return gClockDialogOpener;
}

ZrFigClock::ZrFigClock()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolClock;
    familyName = QStringLiteral("Clock");
    labelVariables = QStringLiteral("$time");
    // `shape` points into this very object, so it must never be taken over from another figure.
    shape = &faceCircle;
    auto record = std::make_unique<ZrEditDataClock>();
    record->loadDefaults();
    // Set after `loadDefaults`, so that a new clock starts at this time whatever the defaults
    // hold.
    record->time = newClockTime;
    style = std::move(record);
}

ZrFigClock &ZrFigClock::operator=(const ZrFigClock &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigClock &ZrFigClock::assign(const ZrFigClock &other)
{
    copyFrom(&other);
    return *this;
}

double ZrFigClock::checkedScale()
{
    return ZrShapeSteps::checkedScale(*this);
}

void ZrFigClock::parseTime(const QString &text)
{
    QString h = leadingDigits(text);
    QString m;
    QString s;
    // Digits alone: the last two are the minutes and the rest the hours. "930" gives 9 and 30,
    // "45" gives no hours and 45 minutes, and an empty text gives 0 for every field.
    if (h.size() == text.size()) {
        m = text.right(2);
        if (text.size() > 1)
            h = text.left(text.size() - 2);
    } else {
        // Any single character that is not a digit separates two fields. Whatever follows the
        // seconds is ignored, so a trailing "pm" does not change the time.
        const QString rest = text.mid(h.size() + 1);
        m = leadingDigits(rest);
        if (m.size() != rest.size())
            s = leadingDigits(rest.mid(m.size() + 1));
    }
    qint64 hourValue = fieldValue(h);
    qint64 minuteValue = fieldValue(m);
    qint64 secondValue = fieldValue(s);
    // Carry whole minutes and hours by division; the fields stay
    // non-negative (digit runs only).
    if (secondValue > 59) {
        minuteValue += secondValue / 60;
        secondValue %= 60;
    }
    if (minuteValue > 59) {
        hourValue += minuteValue / 60;
        minuteValue %= 60;
    }
    // The dial has twelve hours: 12 becomes 0 and 23 becomes 11.
    if (hourValue > 11)
        hourValue %= 12;
    hours = int(hourValue);
    minutes = int(minuteValue);
    seconds = int(secondValue);
}

void ZrFigClock::recompute()
{
    // With too few corners the old circle stays and `needsUpdate` is not cleared.
    if (points.count() < cornerCount)
        return;
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(1);
    const ZrVector d = points.mappedPoint(3);
    // Half of edge AD serves twice: added to the middle of AB it gives the centre, and its length
    // is the radius. Corners A (0, 0), B (10, 0) and D (0, 10) give centre (5, 5) and radius 5.
    // Corner C is not read, since the frame is taken to be square.
    const ZrVector halfAD = GADMath::scaled(d - a, 0.5);
    faceCircle.centre = a + GADMath::scaled(b - a, 0.5) + halfAD;
    faceCircle.radius = GADMath::norm(halfAD);
    needsUpdate = false;
}

void ZrFigClock::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || points.count() < cornerCount || !clockData())
        return;
    recompute();
    painter->setPen(pen.pen);
    const double scale = checkedScale();
    ZrVector corners[4];
    mappedCorners(corners);
    // The nodes are the middles of the frame's four edges, where the inscribed circle touches it.
    // The curve is built from the corners directly, not from `faceCircle`.
    GADBezierCurve face;
    for (int i = 0; i < cornerCount; ++i)
        face.appendNode(GADMath::scaled(corners[i] + corners[(i + 1) % cornerCount], 0.5));
    face.smoothControlPoints(true, quarterTension);
    face.fill(*painter, brush, 1.0 / scale);
    face.stroke(*painter, pen.pen, 1.0 / scale);

    const ZrVector c = GADMath::scaled(faceCircle.centre, 1.0 / scale);
    const double r = faceCircle.radius / scale;
    // Stops before ticks, numerals and hands when a coordinate is not finite, since such values
    // cannot be turned into the integers used for text positions and hand widths.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r))
        return;
    drawTicks(painter, pen, c, r);
    if (renderMode != renderModeWithoutNumerals)
        drawNumerals(painter, c, r);
    // Ticks and numerals leave their own pens on the painter, so the figure's pen has to be
    // restored before the hands are drawn.
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    drawHands(painter, pen, c, r);

    // Painted last, so that the dot covers the point where the hands cross.
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    mark.paint(painter, c, centreDotStyle, centreDotSize);
}

void ZrFigClock::drawTicks(QPainter *painter, const ZrPen &pen, ZrVector c, double radius)
{
    const ZrEditDataClock &record = *clockData();
    struct Family
    {
        bool shown;
        int positions;
        int skipEvery; // positions whose index is a multiple are left out
        const Turn &step;
        double inner;
        double outer;
        double widthFactor;
    };
    // The families share no position: 48 minute ticks, 8 hour ticks and 4 cardinal ticks make up
    // the 60 places of the dial. Hiding one family therefore leaves gaps that the others do not
    // fill.
    const Family families[] = {
        {record.showMinutes, 60, 5, sixDegrees, record.internalMinutes, record.externalMinutes,
            record.minuteTickWidth},
        {record.showHours, 12, 3, thirtyDegrees, record.internalHours, record.externalHours,
            record.hourTickWidth},
        {record.showCardinalHours, 4, 0, ninetyDegrees, record.internalCardinal,
            record.externalCardinal, record.cardinalTickWidth},
    };
    for (const Family &family : families) {
        if (!family.shown)
            continue;
        ZrPen tickPen = pen;
        tickPen.setWidthPt(pen.widthPt * family.widthFactor);
        painter->setPen(tickPen.pen);
        QVector<QLineF> ticks;
        // Starts at six o'clock, as y points down. The skipped indices fall on the same places as
        // when counting from twelve, because every family is symmetric.
        ZrVector u(0, radius);
        for (int k = 0; k < family.positions; ++k) {
            // The test for 0 must come first, as it also guards the remainder against a zero
            // divisor.
            if (family.skipEvery == 0 || k % family.skipEvery != 0) {
                const ZrVector from = c + GADMath::scaled(u, family.inner);
                const ZrVector to = c + GADMath::scaled(u, family.outer);
                ticks.append(QLineF(from.x, from.y, to.x, to.y));
            }
            // Turns for skipped positions too, otherwise the later ticks would move out of place.
            u = turned(u, family.step);
        }
        painter->drawLines(ticks);
    }
}

void ZrFigClock::drawNumerals(QPainter *painter, ZrVector c, double radius)
{
    const ZrEditDataClock &record = *clockData();
    if (!record.showCardinalNumbers && !record.showOtherNumbers)
        return;
    painter->setFont(ZrEFonts::deviceFont(record.font));
    painter->setPen(record.fontColor);
    // A numeral at c + v and its opposite at c - v.
    auto drawPair = [&](ZrVector v, const char *numeral, const char *opposite) {
        const ZrVector p = c + v;
        const ZrVector q = c - v;
        drawRotatedText(painter, truncatedToInt(p.x), truncatedToInt(p.y), Qt::AlignCenter,
            QString::fromLatin1(numeral), 0);
        drawRotatedText(painter, truncatedToInt(q.x), truncatedToInt(q.y), Qt::AlignCenter,
            QString::fromLatin1(opposite), 0);
    };
    // Negative y is up on the screen, so this vector leads to twelve o'clock at `numbersRatio` of
    // the radius.
    const ZrVector up(0, -radius * record.numbersRatio);
    if (record.showCardinalNumbers) {
        drawPair(up, "12", "6");
        drawPair(turned(up, ninetyDegrees), "3", "9");
    }
    if (record.showOtherNumbers) {
        ZrVector v = turned(up, thirtyDegrees);
        drawPair(v, "1", "7");
        v = turned(v, thirtyDegrees);
        drawPair(v, "2", "8");
        // Two turns at once, from 60 to 120 degrees, pass over the 3 and 9, which belong to the
        // cardinal numerals.
        v = turned(turned(v, thirtyDegrees), thirtyDegrees);
        drawPair(v, "4", "10");
        v = turned(v, thirtyDegrees);
        drawPair(v, "5", "11");
    }
}

void ZrFigClock::drawHands(QPainter *painter, const ZrPen &, ZrVector c, double radius)
{
    const ZrEditDataClock &record = *clockData();
    if (!record.showHands)
        return;
    // Parsing here keeps the fields in step with the text without any change notice. Before the
    // first drawing of the hands they may not match the record.
    parseTime(record.time);
    const double secondAngle = -twoPi * seconds / 60.0;
    const double minuteAngle = secondAngle / 60.0 - twoPi * minutes / 60.0;
    // The seconds enter the hour hand twice, through the minutes and again.
    const double hourAngle = minuteAngle / 12.0 - twoPi * hours / 12.0 + secondAngle / 720.0;
    auto hand = [&](double angle, double lengthRatio, double widthRatio) {
        // Angles are negative for clockwise: 0 points up at (0, -1), and a quarter hour, -π/2,
        // points right at (1, 0).
        const ZrVector direction(-std::sin(angle), -std::cos(angle));
        const ZrVector tip = c + GADMath::scaled(direction, radius * lengthRatio);
        // The width is cut to a whole number: ratio 0.02 at radius 120 gives 2, and at radius 40
        // it gives 0, which `drawHand` draws as a line.
        drawHand(painter, c, tip, truncatedToInt(widthRatio * radius));
    };
    hand(hourAngle, record.hourHandRatio, record.hourWidthRatio);
    hand(minuteAngle, record.minuteHandRatio, record.minuteWidthRatio);
    if (record.showSecondHand)
        hand(secondAngle, record.secondHandRatio, record.secondWidthRatio);
}

std::unique_ptr<ZrUndoRec> ZrFigClock::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigClock>>(this);
}

void ZrFigClock::samplePoint(
    QPoint *out, double start, double end, bool forward, int, int *count, int capacity)
{
    // The edge argument is not used, because the face is a single closed curve.
    ZrFigCircleBase::sampleCircleArc(faceCircle, out, start, end, forward, count, capacity);
}

QString ZrFigClock::variableName(int index)
{
    return index == 0 ? QStringLiteral("$time") : QString();
}

QString ZrFigClock::variableValue(const QString &name)
{
    if (name.toLower() == QLatin1String("$time") && clockData())
        return clockData()->time;
    return QString();
}

void ZrFigClock::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataClock>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigClock::newEditData()
{
    return newClockEditData();
}

std::unique_ptr<ZrEditDataClock> ZrFigClock::newClockEditData() const
{
    auto record = std::make_unique<ZrEditDataClock>();
    // When the style is no clock record, the result stays as its constructor made it;
    // `loadDefaults` is not applied.
    if (clockData())
        record->assignFrom(*clockData());
    return record;
}

int ZrFigClock::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrClockDialogOpener *opener = ZrClockDialogOpener::installed();
    // Without an installed opener or a clock record the base class handles the request, and its
    // answer is passed on.
    if (!opener || !clockData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editClock(this);
    return 0;
}

std::unique_ptr<GADBase> ZrFigClock::newGadShape()
{
    // A new circle owned by the caller, so changing it leaves `faceCircle` alone.
    return std::make_unique<GADCircle>(faceCircle.centre, faceCircle.radius);
}

QRect ZrFigClock::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    // For centre (100, 100), radius 40 and scale 2, part 0 spans (30, 30) to (70, 70), while part
    // 1 spans (60, 60) to (140, 140).
    const double divisor = part == 0 ? checkedScale() : 1.0;
    const ZrVector c = faceCircle.centre;
    const double r = faceCircle.radius;
    auto corner = [&](double dx, double dy) {
        return GADMath::scaled(c + ZrVector(dx, dy), 1.0 / divisor);
    };
    GADRectangle square;
    square.setCorners(corner(-r, -r), corner(r, -r), corner(r, r), corner(-r, r));
    return square.boundingRect(1.0);
}

bool ZrFigClock::distanceTest(ZrVector pos, double tolerance)
{
    return faceCircle.isNear(pos, tolerance);
}

void ZrFigClock::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    // The index is checked together with the point count, as a figure may hold fewer than four
    // corners.
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    ZrShapeSteps::dragBoxCorner(*this, index, candidate, position, store, bySolver, true);
}

void ZrFigClock::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrShapeSteps::placeBoxCorner(*this, candidate, true);
}

bool ZrFigClock::nextCreationStep()
{
    return ZrShapeSteps::nextBoxStep(*this, completeStep);
}

ZrVector ZrFigClock::pagePoint(int index)
{
    return ZrShapeSteps::oppositeBoxCorner(points, index);
}

QString ZrFigClock::statusTemplate()
{
    return tr("Clock");
}

QString ZrFigClock::labelTemplate()
{
    return tr("$time");
}

bool ZrFigClock::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readV5(*this, stream);
}

bool ZrFigClock::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readV4(*this, stream);
}

bool ZrFigClock::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readV3(*this, stream);
}
