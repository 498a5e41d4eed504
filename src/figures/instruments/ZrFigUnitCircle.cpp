/*
 * Shows an angle on a circle and keeps three forms of it in step: the number angle, the second
 * control point and the text in the style record. Dragging and creation go from the points through
 * angleFromPoints to number and text; keys and the dialog go the other way, from the number
 * through applyAngle to the point. After reading stored data the text is tried first, then the
 * points. The points hold a direction but no whole turns, which live in angle and turns. draw and
 * layOutFrame work out the same extents, so the two must change together.
 */
#include "ZrFigUnitCircle.h"

#include "GADArcPainting.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInstrumentGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"
#include "ZrUndoList.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>
#include <iterator>

using namespace ZrInstrumentGeometry;

namespace {
constexpr double oneDegree = 0.017453292519943295;
constexpr double tenDegrees = 0.1745329251994329;
// The arc's step as it accumulates, one degree.
constexpr double arcStep = 0.017453292;
// The arc widens per turn only beyond one turn, halving its widening until
// the working angle is within six turns.
constexpr double sixTurns = 37.69911184307752;
// Angles within this many degrees of a full turn count as 0.
constexpr double fullTurnTolerance = 0.01;
constexpr double wholeDegreeTolerance = 0.0001;
// Above this a tangent is shown as "***"; at most the other, as 0.
constexpr double hugeTangent = 1000000;
constexpr double tinyTangent = 1e-8;
// Closer to an axis than this, a function's line would have no length or no end, so it is not
// drawn.
constexpr double onAxis = 1e-8;
// Closer than this to an axis the tangent point is the angle point.
constexpr double nearAxis = 0.01;
// Tangent-line marks run while the index is below this on each side.
constexpr int tangentMarkLimit = 100;
constexpr double circleTension = 0.5522847498;
constexpr double frameMargin = 7.5;
constexpr int arcArrowSize = 10;
constexpr int arcArrowStyle = 3;
const QString infinite = QStringLiteral("***");

QPoint at(double x, double y)
{
    return QPoint(truncatedToInt(x), truncatedToInt(y));
}

QPoint at(ZrVector p)
{
    return at(p.x, p.y);
}

ZrPen flatCapped(ZrPen pen)
{
    // A flat cap ends the stroke at its end point, so a thick line does not look longer than the
    // value it shows. pen is a copy; the record's pen keeps its own cap.
    pen.pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Half-length of a tangent line's mark i.
int tangentMarkHalf(int i)
{
    if (i % 10 == 0)
        return 7;
    return i % 5 == 0 ? 6 : 3;
}

// The mark offsets along a tangent line from its touching point: i * A
// while i < 100 and within 1.01 times the line's reach on that side.
QVector<double> tangentMarks(double spacing, double reach)
{
    QVector<double> offsets;
    // A circle of radius 0 has no spacing; with 1.0 in its place the marks do not pile up on one
    // spot.
    const double a = spacing == 0 ? 1.0 : spacing;
    if (1.01 * reach < a)
        return offsets;
    // The extra 1 percent keeps a mark that falls on the very end of the line in spite of
    // rounding: spacing 10 and reach 100 give ten marks, the last at 100.
    for (int i = 1; i < tangentMarkLimit && i * a <= 1.01 * reach; ++i)
        offsets.append(i * a);
    return offsets;
}
} // namespace

ZrFigUnitCircle::ZrFigUnitCircle()
{
    pointCount = 2;
    points.resize(2);
    typeCode = ToolUnitCircle;
    familyName = QStringLiteral("UnitCircle");
    labelVariables = QStringLiteral("$angle,$degrees,$radians,$sin,$cos,$tan,$cot");
    auto made = std::make_unique<ZrEditDataUnitCircle>();
    made->loadDefaults();
    made->angleMode = ZrEditDataUnitCircle::Degrees;
    // record stays valid just as long as style, which takes the object over on the next line,
    // holds this same object.
    record = made.get();
    style = std::move(made);
}

ZrFigUnitCircle &ZrFigUnitCircle::operator=(const ZrFigUnitCircle &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigUnitCircle &ZrFigUnitCircle::assign(const ZrFigUnitCircle &other)
{
    copyFrom(&other);
    return *this;
}

void ZrFigUnitCircle::copyFrom(const ZrFigure *source)
{
    ZrFigLineBase::copyFrom(source);
    // An angle beyond one turn cannot be rebuilt from the copied points, so it is copied with
    // them. A source of another kind leaves the three values alone.
    if (const auto *other = dynamic_cast<const ZrFigUnitCircle *>(source)) {
        angle = other->angle;
        reducedAngle = other->reducedAngle;
        turns = other->turns;
    }
}

std::unique_ptr<ZrUndoRec> ZrFigUnitCircle::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigUnitCircle>>(this);
}

bool ZrFigUnitCircle::isGraphLike() const
{
    return true;
}

bool ZrFigUnitCircle::graphKeyEvent(QKeyEvent *event, ZrUndoList *undoList, ZrAnnotation *)
{
    if (!event)
        return false;
    // Home leaves the step at 0 and is told apart further down, where it sets the angle to 0
    // instead of adding to it.
    double step = 0.0;
    switch (event->key()) {
    case Qt::Key_Home:
        break;
    case Qt::Key_Up:
        step = oneDegree;
        break;
    case Qt::Key_Down:
        step = -oneDegree;
        break;
    case Qt::Key_PageUp:
        step = tenDegrees;
        break;
    case Qt::Key_PageDown:
        step = -tenDegrees;
        break;
    default:
        return false;
    }
    // The state before the step, so that undo gives it back.
    std::unique_ptr<ZrUndoRec> before = newUndoEdit();
    // The sum is not folded: 355 degrees and PageUp give 365, which applyAngle splits into 5
    // degrees and one turn.
    angle = event->key() == Qt::Key_Home ? 0.0 : angle + step;
    applyAngle();
    updateAngleText();
    // Comes after applyAngle, so that the attachments are solved with the point in its new place.
    solveAttachments(0);
    // push receives a raw pointer, so release gives the record up here; without an undo list the
    // unique_ptr deletes it on return.
    if (undoList) {
        undoList->beginGroup();
        undoList->push(before.release());
        undoList->endGroup();
    }
    return true;
}

void ZrFigUnitCircle::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (!assignWholeRecord<ZrEditDataUnitCircle>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigUnitCircle::newEditData()
{
    return copiedRecord(*record);
}

int ZrFigUnitCircle::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrInstrumentDialogOpener *opener = ZrInstrumentDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    // Text that cannot be read leaves the angle as it was and is overwritten from it, so
    // applyAngle has an angle to work with either way.
    if (opener->editUnitCircle(this)) {
        setAngleFromText();
        applyAngle();
    }
    return 0;
}

void ZrFigUnitCircle::collectCharacteristicPoints(
    std::vector<GADAttractedPoint> *candidates, int level)
{
    collectSegmentPoints(candidates, level);
}

QRect ZrFigUnitCircle::partRect(int part)
{
    // Laid out from the points at the time of the call, so the rectangle does not depend on an
    // earlier paint.
    layOutFrame();
    return frameRect(frame, part, checkedScale(*this));
}

bool ZrFigUnitCircle::distanceTest(ZrVector pos, double)
{
    // hitRect is already multiplied by the scale, so the position is compared as it comes. The
    // whole inside counts, not just the drawn lines, and the tolerance plays no part.
    return hitRect.containsPoint(pos);
}

void ZrFigUnitCircle::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    if (index == 0) {
        points.editPoint(0)->position = candidate.position;
    } else {
        // The circle passes through point 1 as it stands, so projecting onto it turns the point
        // about the centre and keeps that radius; how far out the candidate lies has no effect.
        const ZrVector centre = points.at(0)->position;
        const GADCircle circle(centre, GADMath::norm(points.at(1)->position - centre));
        ZrAttachmentTarget target;
        points.editPoint(1)->position = circle.project(candidate.position, &target, false);
    }
    // Moving the centre changes the direction to point 1 as well, so the angle is read back in
    // both cases, before attachControlPoint runs on the finished position.
    angleFromPoints();
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

bool ZrFigUnitCircle::nextCreationStep()
{
    if (!ZrFigLineBase::nextCreationStep())
        return false;
    const ZrVector centre = points.at(0)->position;
    ZrVector direction = points.at(1)->position - centre;
    // The direction is snapped before the angle is read from it, so number and text agree with the
    // point as placed.
    direction.snapDirection(1);
    points.editPoint(1)->position = centre + direction;
    angleFromPoints();
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigUnitCircle::recompute()
{
    recomputeSegment();
}

ZrVector ZrFigUnitCircle::pagePoint(int index)
{
    // The order is reversed: index 0 gives the angle point and 1 the centre. Other indexes would
    // fall outside the two points.
    return points.at(1 - index)->position;
}

QString ZrFigUnitCircle::statusTemplate()
{
    return tr("Unit Circle");
}

QString ZrFigUnitCircle::labelTemplate()
{
    return tr("x = $angle\nsin x = $sin\ncos x = $cos\ntan x = $tan");
}

QString ZrFigUnitCircle::variableName(int i)
{
    // These are the names of labelVariables in the constructor, in the same order; a change
    // belongs in both lists.
    static const char *const names[]
        = {"$angle", "$degrees", "$radians", "$sin", "$cos", "$tan", "$cot"};
    if (i < 0 || i >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[i]);
}

bool ZrFigUnitCircle::readV5(QDataStream &stream)
{
    if (!ZrFigLineBase::readV5(stream))
        return false;
    // angleAfterRead works from the text and the points, so it has to wait until the base has read
    // successfully.
    angleAfterRead();
    return true;
}

bool ZrFigUnitCircle::readV4(QDataStream &stream)
{
    if (!ZrFigLineBase::readV4(stream))
        return false;
    angleAfterRead();
    return true;
}

bool ZrFigUnitCircle::readV3(QDataStream &stream)
{
    if (!ZrFigLineBase::readV3(stream))
        return false;
    angleAfterRead();
    return true;
}

void ZrFigUnitCircle::angleAfterRead()
{
    // The text comes first because it can hold more than one turn: 765 degrees gives a remainder
    // of 45 and 2 turns, where the points alone would give 45.
    if (!setAngleFromText())
        angleFromPoints();
    // The angle point stays where it was stored.
    reducedAngle = std::fmod(angle, zrTwoPi);
    turns = qint32(std::lround((angle - reducedAngle) / zrTwoPi));
}

double ZrFigUnitCircle::degreesAndRadianText(QString *radians) const
{
    double degrees = angle * zrShortDegreesPerRadian;
    // A value at one full turn reads as 0, but higher ones are kept: 720 stays 720.
    if (std::fabs(degrees - 360.0) <= fullTurnTolerance)
        degrees = 0.0;
    // Degrees that are nearly whole are taken as whole, so that rounding noise does not spoil the
    // text: 44.99999 reads as 45.
    const int whole = roundHalfUp(degrees);
    if (std::fabs(degrees - whole) <= wholeDegreeTolerance && whole == 0) {
        degrees = 0.0;
        *radians = QStringLiteral("0");
    } else if (std::fabs(degrees - whole) <= wholeDegreeTolerance) {
        degrees = whole;
        // The fraction counts half degrees, so 90 starts out as 180pi/360. Doubling in 64 bits
        // avoids an overflow for large angles.
        QString text = QString::number(2 * qint64(whole)) + QStringLiteral("pi/360");
        addNumberTexts(text, QStringLiteral("0"));
        ZrNumberText number;
        number.text = text;
        *radians = number.displayText();
    } else {
        *radians = formatPlainNumber(angle, -1);
    }
    return degrees;
}

QString ZrFigUnitCircle::variableValue(const QString &name)
{
    // The texts are rebuilt on each call, since the angle may have changed since the last one.
    const double degrees = degreesAndRadianText(&radianText);
    sinText = formatPlainNumber(std::sin(angle), -1);
    cosText = formatPlainNumber(std::cos(angle), -1);
    const double t = std::tan(angle);
    // Close to 90 degrees the tangent reads as *** and the cotangent as 0; at 0 degrees it is the
    // reverse. The middle branch also keeps 1.0 / t from dividing by zero.
    if (std::fabs(t) > hugeTangent) {
        tanText = infinite;
        cotText = QStringLiteral("0");
    } else if (std::fabs(t) <= tinyTangent) {
        tanText = QStringLiteral("0");
        cotText = infinite;
    } else {
        tanText = formatPlainNumber(t, -1);
        cotText = formatPlainNumber(1.0 / t, -1);
    }
    const QString key = name.toLower();
    const bool inDegrees = record->angleMode == ZrEditDataUnitCircle::Degrees;
    // $degrees and $radians ignore the mode. $angle follows it: outside degree mode it falls
    // through to the radian text below.
    if (key == QLatin1String("$degrees") || (key == QLatin1String("$angle") && inDegrees))
        return formatPlainNumber(degrees, -1) + QChar(0x00B0);
    if (key == QLatin1String("$radians") || key == QLatin1String("$angle"))
        return radianText;
    if (key == QLatin1String("$sin"))
        return sinText;
    if (key == QLatin1String("$cos"))
        return cosText;
    if (key == QLatin1String("$tan"))
        return tanText;
    if (key == QLatin1String("$cot"))
        return cotText;
    return ZrFigure::variableValue(name);
}

std::optional<double> ZrFigUnitCircle::radiansOfText(QString text, qint32 &mode)
{
    // A sign in the text overrides the mode passed in; without one, that mode decides. When both
    // signs occur, pi wins because it is tested last. mode may have changed even if no value is
    // returned, so a caller should check the result before storing it.
    if (text.contains(QChar(0x0060)))
        mode = ZrEditDataUnitCircle::Degrees;
    if (text.contains(QLatin1String("pi")) || text.contains(QChar(0x03c0)))
        mode = ZrEditDataUnitCircle::PiRadians;
    text.remove(QChar(0x0060));
    const std::optional<double> value = readTypedNumber(text);
    if (!value)
        return std::nullopt;
    // In degree mode 90 becomes about 1.5708; in pi mode the number read is already in radians.
    const double radians
        = mode == ZrEditDataUnitCircle::PiRadians ? *value : *value / zrShortDegreesPerRadian;
    // A huge angle would take the arc round billions of times.
    if (!std::isfinite(radians) || std::fabs(radians) > maximumTurns * zrTwoPi)
        return std::nullopt;
    return radians;
}

bool ZrFigUnitCircle::setAngleFromText()
{
    // The mode is passed as a copy, so unreadable text leaves the record's mode untouched.
    qint32 mode = record->angleMode;
    const std::optional<double> radians = radiansOfText(record->angleText, mode);
    if (!radians) {
        updateAngleText();
        return false;
    }
    record->angleMode = mode;
    angle = *radians;
    return true;
}

void ZrFigUnitCircle::angleFromPoints()
{
    const ZrVector direction = points.at(1)->position - points.at(0)->position;
    // Two points cannot tell one turn from several, so an angle of 450 degrees comes back from
    // here as 90.
    angle = zrShortTwoPi - direction.angleTo(ZrVector(1, 0));
    // A point straight to the right can come out as a full turn; folding it to 0 makes draw leave
    // out the arc.
    if (std::fabs(angle * zrShortDegreesPerRadian - 360.0) <= fullTurnTolerance)
        angle = 0.0;
    updateAngleText();
}

void ZrFigUnitCircle::updateAngleText()
{
    QString radians;
    const double degrees = degreesAndRadianText(&radians);
    // The stored text has no degree sign; angleMode tells how to read it back.
    record->angleText = record->angleMode == ZrEditDataUnitCircle::PiRadians
        ? radians
        : formatPlainNumber(degrees, -1);
}

// Moves point 1 to where angle says, at its present distance from the centre. The text is not
// touched, so a caller that changes angle directly must also call updateAngleText, as
// graphKeyEvent does.
void ZrFigUnitCircle::applyAngle()
{
    // One step instead of a loop of 2pi steps: the same remainder and count.
    reducedAngle = std::fmod(angle, zrTwoPi);
    // fmod keeps the sign, so -450 degrees gives -90 and -1 turn. lround clears the rounding error
    // left in the quotient.
    turns = qint32(std::lround((angle - reducedAngle) / zrTwoPi));
    const ZrVector centre = points.at(0)->position;
    const double r = GADMath::norm(points.at(1)->position - centre);
    // The sine is subtracted because y runs down the page: at 90 degrees the point stands directly
    // above the centre.
    points.editPoint(1)->position
        = centre + ZrVector(r * std::cos(reducedAngle), -r * std::sin(reducedAngle));
    needsUpdate = true;
    recompute();
}

void ZrFigUnitCircle::drawAngleArc(QPainter *painter, const ZrPen &pen, ZrVector centre,
    ZrVector start, double arcAngle, double growth, bool arrow, int arrowSize, int arrowStyle)
{
    painter->setPen(pen.pen);
    ZrVector v = start - centre;
    // The direction of the turn is held in this sign alone; the loop below counts with the
    // positive size.
    const double sine = arcAngle < 0 ? degreeSine : -degreeSine;
    const double size = std::fabs(arcAngle);
    double working = size;
    // Sixteen turns are halved to 8 and then to 4, which cuts the widening to a quarter and keeps
    // a long spiral compact. The arc itself still runs through its full size.
    while (working > sixTurns) {
        growth /= 2;
        working /= 2;
    }
    // Up to one turn the radius stays constant. Beyond that it gains growth over 360 steps, so
    // that the turns do not lie on top of each other.
    const double growthPerStep = size <= zrTwoPi ? 0.0 : growth / 360.0;
    QVector<QPointF> arc;
    double accumulated = 0.0;
    // The body runs before the test, so the start is in the arc even for a tiny angle. arcStep is
    // a little under one degree, which lets the last whole degree in: a size of pi/2 gives 91
    // points.
    do {
        arc.append((centre + v).toQPointF());
        v.rotate(degreeCosine, sine);
        v.setLength(GADMath::norm(v) + growthPerStep);
        accumulated += arcStep;
    } while (accumulated <= size);
    painter->drawPolyline(arc);
    // The head takes its direction from the last two points, so an arc of a single point gets no
    // arrow.
    if (arrow && arc.size() >= 2) {
        ZrArrowMark1 head;
        head.setPen(pen);
        head.setFillColor(pen.pen.color(), 255);
        head.paint(painter, arc.last(), arc.at(arc.size() - 2), arrowStyle, arrowSize, false);
    }
}

void ZrFigUnitCircle::draw(QPainter *painter, const ZrPen &, const QBrush &brush, void *)
{
    checkedScale(*this);
    recompute();
    if (!painter)
        return;
    const ZrVector c = points.point(0);
    const ZrVector p = points.point(1);
    const ZrVector d = p - c;
    const double r = GADMath::norm(d);
    const double spacing = r / 10;
    // In this mode the points lead: number and text are taken from them before painting, which
    // drops whole turns.
    if (renderMode == 1)
        angleFromPoints();
    const ZrPen &outline = drawingPen();

    if (record->showAxes) {
        painter->setPen(outline.pen);
        painter->drawLine(at(c.x - r + 1, c.y), at(c.x + r, c.y));
        painter->drawLine(at(c.x, c.y - r + 1), at(c.x, c.y + r));
    }
    if (record->showScale && renderMode != 3) {
        // The marks divide the radius into tenths. The tenth would fall on the circle and is left
        // out; the fifth is longer.
        for (int i = 1; i <= 9; ++i) {
            const int half = i == 5 ? 6 : 3;
            for (const double offset : {i * spacing, -i * spacing}) {
                painter->drawLine(at(c.x + offset, c.y - half), at(c.x + offset, c.y + half));
                painter->drawLine(at(c.x - half, c.y + offset), at(c.x + half, c.y + offset));
            }
        }
    }

    // Four nodes a quarter turn apart, beginning at the angle point, are smoothed with
    // circleTension into a closed curve that stands for the circle.
    GADBezierCurve circle;
    circle.appendNode(c + d);
    circle.appendNode(c + ZrVector(d.y, -d.x));
    circle.appendNode(c - d);
    circle.appendNode(c - ZrVector(d.y, -d.x));
    circle.smoothControlPoints(true, circleTension);
    circle.stroke(*painter, outline.pen, 1.0);

    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    // On an axis one of the two ratios below would divide by zero and the other line would have no
    // length, so both are skipped.
    const bool offAxes = std::fabs(dx) > onAxis && std::fabs(dy) > onAxis;
    double left = -r, right = r, top = -r, bottom = r;
    if (record->showCot && offAxes) {
        const bool touches = std::fabs(dy) > nearAxis;
        // Extends the line through centre and point to the horizontal line that touches the circle
        // at the top. With dx = 80, dy = -60 and r = 100, k is 133.3 and cotPoint lies 133.3 to
        // the right of the centre and 100 above it.
        const double k = touches ? -dx * r / dy : dx;
        const ZrVector cotPoint = touches ? ZrVector(c.x + k, c.y - r) : p;
        painter->setPen(flatCapped(record->cotPen).pen);
        painter->drawLine(at(p), at(cotPoint));
        // The touching line spans at least the diameter. Where the segment goes further, it runs
        // 10 percent past its end: 146.7 for a k of 133.3.
        right = k > r ? 1.1 * k : r;
        left = k < -r ? 1.1 * k : -r;
        const double y = c.y - r;
        painter->setPen(outline.pen);
        if (record->showAxes)
            painter->drawLine(at(c.x + left, y), at(c.x + right, y));
        if (record->showScale) {
            for (const double sign : {1.0, -1.0}) {
                const QVector<double> marks = tangentMarks(spacing, sign > 0 ? right : -left);
                for (int i = 0; i < marks.size(); ++i) {
                    // The list begins with mark 1, so entry i is mark i + 1; this puts the longer
                    // strokes on the fifths and tenths.
                    const int half = tangentMarkHalf(i + 1);
                    const double x = c.x + sign * marks[i];
                    painter->drawLine(at(x, y - half), at(x, y + half));
                }
            }
        }
    }
    if (record->showTan && offAxes) {
        const bool touches = std::fabs(dx) > nearAxis;
        // The same construction on the vertical line touching at the right: dx = 60, dy = -80 and
        // r = 100 give t = -133.3, which is above the centre, and top becomes -146.7.
        const double t = touches ? dy * r / dx : dy;
        const ZrVector tanPoint = touches ? ZrVector(c.x + r, c.y + t) : p;
        painter->setPen(flatCapped(record->tanPen).pen);
        painter->drawLine(at(p), at(tanPoint));
        bottom = t > r ? 1.1 * t : r;
        top = t < -r ? 1.1 * t : -r;
        const double x = c.x + r;
        painter->setPen(outline.pen);
        if (record->showAxes)
            painter->drawLine(at(x, c.y + top), at(x, c.y + bottom));
        if (record->showScale) {
            for (const double sign : {1.0, -1.0}) {
                const QVector<double> marks = tangentMarks(spacing, sign > 0 ? bottom : -top);
                for (int i = 0; i < marks.size(); ++i) {
                    const int half = tangentMarkHalf(i + 1);
                    const double y = c.y + sign * marks[i];
                    painter->drawLine(at(x - half, y), at(x + half, y));
                }
            }
        }
    }

    if (angle != 0.0) {
        if (record->arcType == ZrEditDataUnitCircle::AngleArc) {
            // The arc starts at a fifth of the radius and widens by a tenth of it per turn: 20 and
            // 10 for r = 100.
            drawAngleArc(painter, record->arcPen, c, ZrVector(c.x + 2 * spacing, c.y), angle,
                spacing, record->arcArrow, arcArrowSize, arcArrowStyle);
        } else if (record->arcType == ZrEditDataUnitCircle::AngleSector
            && brush.style() != Qt::NoBrush) {
            const double radius = 1.5 * spacing;
            const ZrVector start(c.x + radius, c.y);
            // The sector ends in the direction of the point, so whole turns do not show in it. It
            // is painted without an outline, which is why a missing brush skips it altogether.
            ZrVector towardsP = d;
            towardsP.setLength(radius);
            // One unit up or down from the start shows on which side the sector lies: up for a
            // positive angle, down for a negative one.
            const ZrVector middle = start + ZrVector(0, angle > 0 ? -1.0 : 1.0);
            paintArcSector(
                painter, ZrPen(Qt::NoPen), brush, c, at(start), at(c + towardsP), at(middle));
        }
    }
    // The sine is the upright line between the horizontal axis and the point; at no height there
    // is nothing to draw.
    if (record->showSin && std::fabs(c.y - p.y) > onAxis) {
        painter->setPen(flatCapped(record->sinPen).pen);
        painter->drawLine(at(p.x, c.y), at(p));
    }
    // The cosine is drawn level with the point, from the vertical axis across, and not along the
    // horizontal axis.
    if (record->showCos && std::fabs(c.x - p.x) > onAxis) {
        painter->setPen(flatCapped(record->cosPen).pen);
        painter->drawLine(at(c.x, p.y), at(p));
    }
    // Painted last, so the radius lies over the other lines where they meet.
    painter->setPen(flatCapped(record->linePen).pen);
    painter->drawLine(at(c), at(p));

    // Brings frame and hitRect up to date with what was just painted, since distanceTest does not
    // lay them out itself.
    layOutFrame();
}

void ZrFigUnitCircle::layOutFrame()
{
    const double s = checkedScale(*this);
    const ZrVector c = points.point(0);
    const ZrVector p = points.point(1);
    const double r = GADMath::norm(p - c);
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    // The cotangent and tangent segments widen the frame as painting draws
    // them.
    const bool offAxes = std::fabs(dx) > onAxis && std::fabs(dy) > onAxis;
    // These limits repeat those in draw; changing one place alone would make the hit rectangle
    // differ from the picture.
    double left = -r, right = r, top = -r, bottom = r;
    if (record->showCot && offAxes) {
        const double k = std::fabs(dy) > nearAxis ? -dx * r / dy : dx;
        right = k > r ? 1.1 * k : r;
        left = k < -r ? 1.1 * k : -r;
    }
    if (record->showTan && offAxes) {
        const double t = std::fabs(dx) > nearAxis ? dy * r / dx : dy;
        bottom = t > r ? 1.1 * t : r;
        top = t < -r ? 1.1 * t : -r;
    }
    // The margin of 7.5 covers the longest mark, which reaches 7 beyond its line. With r = 100 and
    // neither segment shown, the frame is a square with sides of 215.
    const ZrVector corners[4] = {ZrVector(c.x + left - frameMargin, c.y + bottom + frameMargin),
        ZrVector(c.x + right + frameMargin, c.y + bottom + frameMargin),
        ZrVector(c.x + right + frameMargin, c.y + top - frameMargin),
        ZrVector(c.x + left - frameMargin, c.y + top - frameMargin)};
    // frame stays in drawing coordinates while hitRect is scaled, so partRect passes the scale on
    // and distanceTest needs none.
    frame.setCorners(corners[0], corners[1], corners[2], corners[3]);
    hitRect.setCorners(
        scaled(corners[0], s), scaled(corners[1], s), scaled(corners[2], s), scaled(corners[3], s));
}
