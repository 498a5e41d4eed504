#include "ZrFigClock.h"

#include "GADArc.h"
#include "GADBezierCurve.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"
#include "ZrShapeRecord.h"
#include "ZrUndoEdit.h"
#include "ZrUtilities.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
constexpr double faceTension = 0.5522847498;
constexpr double twoPi = 6.283185307179586;
constexpr double halfTurn = 3.141592654;
constexpr double arcMiddleStep = 0.01;
constexpr double equalAngles = 1e-8;
constexpr int reversedCapacity = 10000;
constexpr int numeralRenderMode = 3;
constexpr int centreDotStyle = 3;
constexpr double centreDotSize = 2;
const QString digits = QStringLiteral("0123456789");

ZrClockDialogOpener *gClockDialogOpener = nullptr;

/// Turns u clockwise on screen by the angle of cosine c and sine s.
ZrVector turned(ZrVector u, double c, double s)
{
    return ZrVector(u.x * c - u.y * s, u.x * s + u.y * c);
}

struct TickFamily
{
    int positions;
    int skipEvery; ///< positions whose index is a multiple are not drawn (0: none)
    double cosine;
    double sine;
    double inner;
    double outer;
    double widthFactor;
};

const double sixDegreesSine = std::sqrt(0.010926200365608985);
const double thirtyDegreesSine = std::sqrt(0.2500000013586876);
constexpr double sixDegreesCosine = 0.994521895;
constexpr double thirtyDegreesCosine = 0.866025403;

void drawTickFamily(QPainter *painter, const ZrPen &pen, ZrVector c, double r, const TickFamily &f)
{
    ZrPen tickPen = pen;
    tickPen.setWidthPt(pen.widthPt * f.widthFactor);
    painter->setPen(tickPen.pen);
    ZrVector u(0, r);
    for (int i = 0; i < f.positions; ++i) {
        if (f.skipEvery == 0 || i % f.skipEvery != 0) {
            const ZrVector a = c + GADMath::scaled(u, f.inner);
            const ZrVector b = c + GADMath::scaled(u, f.outer);
            painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
        }
        u = turned(u, f.cosine, f.sine);
    }
}

void drawNumeral(QPainter *painter, ZrVector at, const QString &text)
{
    drawRotatedText(painter, truncatedToInt(at.x), truncatedToInt(at.y),
        Qt::AlignHCenter | Qt::AlignVCenter, text, 0);
}

/// A triangle from 3w behind the centre, 2w wide, to the tip; a line when w
/// is 0.
void drawHand(QPainter *painter, ZrVector c, ZrVector tip, int w)
{
    if (w == 0) {
        painter->drawLine(QPointF(c.x, c.y), QPointF(tip.x, tip.y));
        return;
    }
    const ZrVector d = tip - c;
    const ZrVector x = GADMath::withLength(d, w);
    const ZrVector p = GADMath::withLength(ZrVector(-d.y, d.x), w);
    const ZrVector back = c - GADMath::scaled(x, 3);
    const QPointF polygon[] = {QPointF(back.x + p.x, back.y + p.y), QPointF(tip.x, tip.y),
        QPointF(tip.x, tip.y), QPointF(back.x - p.x, back.y - p.y)};
    painter->drawPolygon(polygon, 4, Qt::OddEvenFill);
}

int wholeNumber(const QString &text)
{
    return truncatedToInt(parseFractionText(text, false));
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
    shape = &faceCircle;
    auto record = std::make_unique<ZrEditDataClock>();
    record->loadDefaults();
    record->time = QStringLiteral("12:00");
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
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    return points.scale;
}

void ZrFigClock::parseTime(const QString &text)
{
    QString h = text;
    keepLeadingChars(h, digits);
    QString m;
    QString s;
    if (h.size() == text.size()) {
        m = text.right(2);
        h = text.size() == 1 ? text : text.left(std::max<int>(0, int(text.size()) - 2));
    } else {
        QString rest = text.mid(h.size() + 1);
        m = rest;
        keepLeadingChars(m, digits);
        if (m.size() != rest.size()) {
            rest = rest.mid(m.size() + 1);
            s = rest;
            keepLeadingChars(s, digits);
        }
    }
    // The carries by division in 64 bits: the same as taking 60 (or 12) off
    // one at a time, without the steps.
    qint64 sec = wholeNumber(s);
    qint64 min = wholeNumber(m);
    qint64 hour = wholeNumber(h);
    if (sec > 59) {
        min += sec / 60;
        sec %= 60;
    }
    if (min > 59) {
        hour += min / 60;
        min %= 60;
    }
    if (hour > 11)
        hour %= 12;
    hours = int(hour);
    minutes = int(min);
    seconds = int(sec);
}

void ZrFigClock::recompute()
{
    if (points.count() < cornerCount)
        return;
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(1);
    const ZrVector d = points.mappedPoint(3);
    faceCircle.centre = a + GADMath::scaled(b - a, 0.5) + GADMath::scaled(d - a, 0.5);
    faceCircle.radius = GADMath::norm(GADMath::scaled(d - a, 0.5));
    faceCircle.update();
    needsUpdate = false;
}

void ZrFigClock::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    const ZrEditDataClock *record = clockData();
    if (!painter || !record || points.count() < cornerCount)
        return;
    recompute();
    painter->setPen(pen.pen);
    const double scale = checkedScale();
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = points.mappedPoint(i);
    GADBezierCurve face;
    for (int i = 0; i < cornerCount; ++i)
        face.appendNode(GADMath::scaled(corners[i] + corners[(i + 1) % cornerCount], 0.5));
    face.smoothControlPoints(true, faceTension);
    face.fill(*painter, brush, 1.0 / scale);
    face.stroke(*painter, pen.pen, 1.0 / scale);

    const ZrVector c = GADMath::scaled(faceCircle.centre, 1.0 / scale);
    const double r = faceCircle.radius / scale;
    drawTicks(painter, pen, c, r);
    if (renderMode != numeralRenderMode)
        drawNumerals(painter, c, r);
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    drawHands(painter, pen, c, r);

    ZrPointMark1 dot;
    dot.setPenWithSolidBrush(pen);
    dot.paint(painter, c, centreDotStyle, centreDotSize);
}

void ZrFigClock::drawTicks(QPainter *painter, const ZrPen &pen, ZrVector c, double r)
{
    const ZrEditDataClock &d = *clockData();
    if (d.showMinutes)
        drawTickFamily(painter, pen, c, r,
            {60, 5, sixDegreesCosine, sixDegreesSine, d.internalMinutes, d.externalMinutes,
                d.minuteTickWidth});
    if (d.showHours)
        drawTickFamily(painter, pen, c, r,
            {12, 3, thirtyDegreesCosine, thirtyDegreesSine, d.internalHours, d.externalHours,
                d.hourTickWidth});
    if (d.showCardinalHours)
        drawTickFamily(painter, pen, c, r,
            {4, 0, 0, 1, d.internalCardinal, d.externalCardinal, d.cardinalTickWidth});
}

void ZrFigClock::drawNumerals(QPainter *painter, ZrVector c, double r)
{
    const ZrEditDataClock &d = *clockData();
    painter->setFont(ZrEFonts::deviceFont(d.font));
    painter->setPen(QPen(d.fontColor));
    ZrVector v(0, -r * d.numbersRatio);
    if (d.showCardinalNumbers) {
        drawNumeral(painter, c + v, QStringLiteral("12"));
        drawNumeral(painter, c - v, QStringLiteral("6"));
        const ZrVector quarter = turned(v, 0, 1);
        drawNumeral(painter, c + quarter, QStringLiteral("3"));
        drawNumeral(painter, c - quarter, QStringLiteral("9"));
    }
    if (!d.showOtherNumbers)
        return;
    const char *const pairs[][2] = {{"1", "7"}, {"2", "8"}, {"4", "10"}, {"5", "11"}};
    const int turnsBefore[] = {1, 1, 2, 1};
    for (int k = 0; k < 4; ++k) {
        for (int t = 0; t < turnsBefore[k]; ++t)
            v = turned(v, thirtyDegreesCosine, thirtyDegreesSine);
        drawNumeral(painter, c + v, QLatin1String(pairs[k][0]));
        drawNumeral(painter, c - v, QLatin1String(pairs[k][1]));
    }
}

void ZrFigClock::drawHands(QPainter *painter, const ZrPen &, ZrVector c, double r)
{
    const ZrEditDataClock &d = *clockData();
    if (!d.showHands)
        return;
    parseTime(d.time);
    const double thetaS = -twoPi * seconds / 60;
    const double thetaM = thetaS / 60 - twoPi * minutes / 60;
    const double thetaH = thetaM / 12 - twoPi * hours / 12 + thetaS / 720;
    auto hand = [&](double theta, double lengthRatio, double widthRatio) {
        const ZrVector direction(-std::sin(theta), -std::cos(theta));
        drawHand(painter, c, c + GADMath::scaled(direction, r * lengthRatio),
            truncatedToInt(widthRatio * r));
    };
    hand(thetaH, d.hourHandRatio, d.hourWidthRatio);
    hand(thetaM, d.minuteHandRatio, d.minuteWidthRatio);
    if (d.showSecondHand)
        hand(thetaS, d.secondHandRatio, d.secondWidthRatio);
}

std::unique_ptr<ZrUndoRec> ZrFigClock::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrFigClock>>(this);
}

void ZrFigClock::samplePoint(
    QPoint *out, double start, double end, bool forward, int, int *count, int capacity)
{
    if (!out || !count || std::fabs(start - end) <= equalAngles)
        return;
    double middle = forward ? start + arcMiddleStep : start - arcMiddleStep;
    if (middle > halfTurn)
        middle -= twoPi;
    else if (middle < -halfTurn)
        middle += twoPi;
    auto pointAt = [this](double angle) {
        return faceCircle.centre
            + ZrVector(faceCircle.radius * std::cos(angle), -faceCircle.radius * std::sin(angle));
    };
    GADArc arc;
    arc.centre = faceCircle.centre;
    arc.semiAxisA = faceCircle.radius;
    arc.semiAxisB = faceCircle.radius;
    arc.axisDirection = ZrVector(1, 0);
    arc.startPoint = pointAt(start);
    arc.stopPoint = pointAt(end);
    arc.middlePoint = pointAt(middle);
    arc.updateAngles();
    arc.degreeSpan();
    GADBezierCurve curve;
    arc.toBezierCurve(curve, halfTurn / 2);
    const ZrVector whole(0.0, 1.0);
    if (!arc.curveReversed) {
        curve.sampleByParameter(out, whole, count, capacity);
        return;
    }
    std::vector<QPoint> reversed(reversedCapacity);
    int taken = 0;
    curve.sampleByParameter(reversed.data(), whole, &taken, reversedCapacity);
    for (int i = taken - 1; i >= 0 && *count < capacity; --i)
        out[(*count)++] = reversed[size_t(i)];
}

QString ZrFigClock::variableValue(const QString &name)
{
    if (name.toLower() == QLatin1String("$time") && clockData())
        return clockData()->time;
    return QString();
}

QString ZrFigClock::variableName(int index)
{
    return index == 0 ? QStringLiteral("$time") : QString();
}

void ZrFigClock::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataClock *>(to);
    const auto *source = dynamic_cast<const ZrEditDataClock *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditDataClock> ZrFigClock::newClockEditData()
{
    auto record = std::make_unique<ZrEditDataClock>();
    if (clockData())
        record->assignFrom(*clockData());
    return record;
}

std::unique_ptr<ZrEditData> ZrFigClock::newEditData()
{
    return newClockEditData();
}

int ZrFigClock::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrClockDialogOpener *opener = ZrClockDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    if (opener->editClock(this))
        points.changed = true;
    return 0;
}

std::unique_ptr<GADBase> ZrFigClock::newGadShape()
{
    return std::make_unique<GADCircle>(faceCircle.centre, faceCircle.radius);
}

QRect ZrFigClock::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    const double divisor = part == 0 ? checkedScale() : 1.0;
    const ZrVector c = faceCircle.centre;
    const double r = faceCircle.radius;
    const ZrVector corners[]
        = {c + ZrVector(-r, -r), c + ZrVector(r, -r), c + ZrVector(r, r), c + ZrVector(-r, r)};
    ZrVector scaled[4];
    for (int i = 0; i < 4; ++i)
        scaled[i] = GADMath::scaled(corners[i], 1.0 / divisor);
    GADRectangle frame;
    setFrameExactly(frame, scaled);
    return frame.boundingRect(1.0);
}

bool ZrFigClock::distanceTest(ZrVector pos, double tolerance)
{
    return faceCircle.isNear(pos, tolerance);
}

void ZrFigClock::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = points.at(i)->position;
    GADRectangle moved;
    setFrameExactly(moved, corners);
    moved.moveCornerKeepingAspect(index, candidate.position.x, candidate.position.y);
    const ZrVector after[] = {moved.corner0, moved.corner1, moved.corner2, moved.corner3};
    for (int i = 0; i < cornerCount; ++i)
        points.editPoint(i)->position = after[i];
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigClock::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < cornerCount) {
        recompute();
        return;
    }
    const ZrVector p = candidate->position;
    if (creationStep == 0) {
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == 2) {
        const ZrVector a = points.at(0)->position;
        const double dx = p.x - a.x;
        const double dy = p.y - a.y;
        const double side = std::min(std::fabs(dx), std::fabs(dy));
        const double sx = dx < 0 ? -side : side;
        const double sy = dy < 0 ? -side : side;
        points.editPoint(1)->position = ZrVector(a.x + sx, a.y);
        points.editPoint(2)->position = a + ZrVector(sx, sy);
        points.editPoint(3)->position = ZrVector(a.x, a.y + sy);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigClock::nextCreationStep()
{
    recompute();
    if (creationStep == 0) {
        creationStep = 2;
        return false;
    }
    if (creationStep == 2)
        creationStep = 3;
    return true;
}

ZrVector ZrFigClock::pagePoint(int index)
{
    const int stored = 3 - index;
    if (stored < 0 || stored >= points.count())
        return GADMath::missingPoint();
    return points.mappedPoint(stored);
}

QString ZrFigClock::statusTemplate()
{
    return QCoreApplication::translate("ZrFigClock", "Clock");
}

QString ZrFigClock::labelTemplate()
{
    return QCoreApplication::translate("ZrFigClock", "$time");
}

bool ZrFigClock::readV5(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigClock::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigClock::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
