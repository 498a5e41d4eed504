/*
 * Draws and edits a bearing: an origin with one arm to the north and one to a target, and the
 * angle between them as text. The three control points hold the whole geometry; the angle is
 * computed from them on demand and never stored. Typed text takes the opposite way: it is parsed
 * into degrees and the target is turned about the origin to match. Code that moves a point must
 * call recompute() afterwards, which refreshes the two shapes kept for the origin and the target
 * line. Turning north by dragging is announced by a signal, so that other objects can follow.
 */
#include "ZrFigBearing.h"

#include "GADArcPainting.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrEFonts.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInstrumentGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrUndoFigEdit.h"
#include "ZrUtilities.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <iterator>

using namespace ZrInstrumentGeometry;

namespace {
// The north point of a new bearing stands this far straight up.
constexpr double newNorthLength = 1000.0;
constexpr double fullTurn = 360.0;
// Qt's horizontal and vertical centring.
constexpr int centred = 0x84;
// The arc's arrow head sits on the target arm.
constexpr int arcArrowAtTarget = 1;
// The letters stand this fraction of their height beyond the arms.
constexpr double letterGapDivisor = 1.5;

// Used in both directions: compassPointText() finds a name for an angle and degreesOfText() an
// angle for a name. The rows must stay in ascending order for the first of these.
struct CompassPoint
{
    const char *name;
    double degrees;
};
constexpr CompassPoint compassPoints[] = {{"N", 0}, {"NNE", 22.5}, {"NE", 45}, {"ENE", 67.5},
    {"E", 90}, {"ESE", 112.5}, {"SE", 135}, {"SSE", 157.5}, {"S", 180}, {"SSW", 202.5}, {"SW", 225},
    {"WSW", 247.5}, {"W", 270}, {"WNW", 292.5}, {"NW", 315}, {"NNW", 337.5}};
// Each point's sector starts half a sector below it.
constexpr double halfSector = 11.25;

ZrVector withLength(ZrVector v, double length)
{
    v.setLength(length);
    return v;
}

// A zero vector stays zero.
ZrVector lengthened(ZrVector v, double extra)
{
    return withLength(v, GADMath::norm(v) + extra);
}

bool nearSegment(ZrVector a, ZrVector b, ZrVector pos, double tolerance)
{
    // Coinciding ends define no line, so the distance to the single point is tested instead.
    if (a == b)
        return GADMath::norm(pos - a) <= tolerance;
    return GADLine(a, b).isNear(pos, tolerance);
}

// The quadrant texts' numbers: whole, at least two digits.
QString twoDigitNumber(double x)
{
    const QString text = formatPlainNumber(x, 0);
    return x < 10 ? QStringLiteral("0") + text : text;
}

void drawLetter(QPainter *painter, ZrVector at, const QString &letter)
{
    // The coordinates are cut to whole numbers for the text call; the flags centre the letter on
    // that point.
    drawRotatedText(painter, truncatedToInt(at.x), truncatedToInt(at.y), centred, letter, 0.0);
}

// Degrees into 0 to 360, as repeated steps of 360 would bring them: 360
// itself and its multiples above it stay 360.
double reducedBearing(double degrees)
{
    // 725 becomes 5, while 720 leaves no rest and becomes 360.
    if (degrees > fullTurn) {
        const double rest = std::fmod(degrees, fullTurn);
        return rest == 0.0 ? fullTurn : rest;
    }
    // -90 becomes 270. For -360 the rest is a negative zero, which is not below zero, so the
    // result is a plain 0.
    if (degrees < 0.0) {
        const double rest = std::fmod(degrees, fullTurn);
        return rest < 0.0 ? rest + fullTurn : 0.0;
    }
    return degrees;
}
} // namespace

ZrFigBearing::ZrFigBearing()
{
    pointCount = 3;
    points.resize(3);
    typeCode = ToolBearings;
    familyName = QStringLiteral("Bearing");
    labelVariables = QStringLiteral("$bearing,$true,$compass,$relative");
    auto made = std::make_unique<ZrEditDataBearing>();
    made->loadDefaults();
    // A typed view of the record that `style` owns after the next line. The pointer is taken
    // before the move, which leaves the object where it is.
    record = made.get();
    style = std::move(made);
    // The figure stands for its origin point until newGadShape() switches to the target line.
    shape = &originShape;
}

ZrFigBearing &ZrFigBearing::operator=(const ZrFigBearing &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigBearing &ZrFigBearing::assign(const ZrFigBearing &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigBearing::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigBearing>>(this);
}

void ZrFigBearing::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    // The base class takes over when the helper reports that it did not do the copy.
    if (!assignWholeRecord<ZrEditDataBearing>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigBearing::newEditData()
{
    return copiedRecord(*record);
}

int ZrFigBearing::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrInstrumentDialogOpener *opener = ZrInstrumentDialogOpener::installed();
    // The dialog is reached through an installed opener; with none installed the base class
    // handles the request.
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editBearing(this);
    return 0;
}

std::unique_ptr<GADBase> ZrFigBearing::newGadShape()
{
    // From here on `shape` is the target line, while the caller gets a separate copy of that line
    // to own.
    shape = &targetLine;
    return std::make_unique<GADLine>(targetLine);
}

QRect ZrFigBearing::partRect(int part)
{
    // Part 0 is measured with the collection's point(), part 1 with the stored positions; any
    // other part has no area.
    if (part != 0 && part != 1)
        return QRect();
    const auto at
        = [&](int i) { return part == 0 ? ZrVector(points.point(i)) : points.at(i)->position; };
    const ZrVector origin = at(Origin);
    const ZrVector target = at(Target);
    // Half the side of a square about the origin: a north arm of 1000 gives 1200, so the square is
    // 2400 wide and leaves a margin beyond the arm whichever way it points.
    const int half = truncatedToInt(1.2 * GADMath::norm(at(NorthPoint) - origin));
    const QPoint o = origin.toQPoint();
    QRect rect(o.x() - half, o.y() - half, 2 * half, 2 * half);
    // Keeps the rectangle from being empty when the north arm has no length. The target is added
    // in the same way because it may lie far outside the square.
    rect |= QRect(o, QSize(1, 1));
    rect |= QRect(target.toQPoint(), QSize(1, 1));
    return rect;
}

bool ZrFigBearing::distanceTest(ZrVector pos, double tolerance)
{
    // Only the two arms can be hit; the arc, the cross and the letters do not count.
    const ZrVector origin = points.mappedPoint(Origin);
    return nearSegment(origin, points.mappedPoint(NorthPoint), pos, tolerance)
        || nearSegment(origin, points.mappedPoint(Target), pos, tolerance);
}

void ZrFigBearing::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // Taken before the positions below change, so that the north arm can be put back with the same
    // direction and length.
    const ZrVector north = points.at(NorthPoint)->position - points.at(Origin)->position;
    if (index == NorthPoint) {
        // Dragging the north point turns only the north arm; origin and target stay.
        points.editPoint(NorthPoint)->position = candidate.position;
        // Sent before recompute() below, so a directly connected handler runs while this figure's
        // shapes still show the old state.
        emit newNorth(candidate.position - points.at(Origin)->position);
    } else {
        points.editPoint(index)->position = candidate.position;
        // Moving the origin carries north along: from origin (0, 0) and north (0, -1000), an
        // origin at (50, 20) puts north at (50, -980). For the target this restores the same
        // place.
        points.editPoint(NorthPoint)->position = points.at(Origin)->position + north;
    }
    needsUpdate = true;
    recompute();
    // The attachment comes last, when the positions and shapes already fit the new place.
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigBearing::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // The first click sets all three points: the target lies on the origin until the next step,
    // and north goes straight up, which is negative y.
    if (creationStep == Origin) {
        points.editPoint(Target)->position = candidate->position;
        points.editPoint(NorthPoint)->position
            = candidate->position + ZrVector(0.0, -newNorthLength);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigBearing::nextCreationStep()
{
    // Two steps complete the figure although it has three points, because the north point came
    // with the origin. True is returned at the second step alone.
    if (++creationStep != 2)
        return false;
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigBearing::recompute()
{
    // Both shapes are refreshed together, so it does not matter which of them `shape` points to at
    // the moment.
    const ZrVector origin = points.mappedPoint(Origin);
    originShape.point = origin;
    targetLine.set(origin, points.mappedPoint(Target));
    targetLine.update();
    needsUpdate = false;
}

ZrVector ZrFigBearing::pagePoint(int index)
{
    // Indexes 1 and 2 give the origin and any other index the target; the north point is not
    // offered.
    return points.mappedPoint(index == 1 || index == 2 ? Origin : Target);
}

QString ZrFigBearing::statusTemplate()
{
    return tr("Bearing");
}

QString ZrFigBearing::labelTemplate()
{
    return tr("$bearing");
}

QString ZrFigBearing::variableName(int i)
{
    // The same names, in the same order, as `labelVariables` in the constructor; variableValue()
    // has to know each of them.
    static const char *const names[] = {"$bearing", "$true", "$compass", "$relative"};
    if (i < 0 || i >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[i]);
}

QString ZrFigBearing::variableValue(const QString &name)
{
    // Lower case makes the lookup indifferent to how the user typed the name, so the names
    // compared below must be written in small letters.
    const QString key = name.toLower();
    if (key == QLatin1String("$true"))
        return trueBearingText();
    if (key == QLatin1String("$compass"))
        return compassPointText();
    if (key == QLatin1String("$relative"))
        return quadrantText();
    if (key == QLatin1String("$bearing"))
        return bearingText();
    return QString();
}

double ZrFigBearing::bearingAngle() const
{
    const ZrVector origin = points.mappedPoint(Origin);
    const ZrVector north = points.mappedPoint(NorthPoint) - origin;
    const ZrVector target = points.mappedPoint(Target) - origin;
    // Rounding here to whole degrees gives all text forms the same number: 44.6 becomes 45 and is
    // shown as 045°, N 45°E or NE.
    return roundToDecimals(target.angleTo(north) * zrShortDegreesPerRadian, 0);
}

QString ZrFigBearing::trueBearingText() const
{
    const double b = bearingAngle();
    QString text = formatPlainNumber(b, -1);
    // Three digits before the degree sign: 7 becomes 007 and 45 becomes 045.
    if (b < 10)
        text.prepend(QStringLiteral("00"));
    else if (b < 100)
        text.prepend(QLatin1Char('0'));
    return text + QChar(0x00B0);
}

QString ZrFigBearing::quadrantText() const
{
    const double b = bearingAngle();
    const QString degree = QString(QChar(0x00B0));
    // The bounds are strict, so 0, 90, 180, 270 and 360 match no quadrant and fall through to the
    // compass name at the end. Inside, the angle is counted from north or south, whichever is
    // nearer: 135 gives S 45°E and 200 gives S 20°W.
    if (b > 0 && b < 90)
        return QStringLiteral("N ") + twoDigitNumber(b) + degree + QLatin1Char('E');
    if (b > 90 && b < 180)
        return QStringLiteral("S ") + twoDigitNumber(180 - b) + degree + QLatin1Char('E');
    if (b > 180 && b < 270)
        return QStringLiteral("S ") + twoDigitNumber(b - 180) + degree + QLatin1Char('W');
    if (b > 270 && b < 360)
        return QStringLiteral("N ") + twoDigitNumber(360 - b) + degree + QLatin1Char('W');
    return compassPointText();
}

QString ZrFigBearing::compassPointText() const
{
    const double b = bearingAngle();
    if (b < 0 || b > fullTurn)
        return QStringLiteral("Error");
    QString name = QStringLiteral("N");
    // There is no early exit: the last row whose sector has begun wins. At 100 the sector of E
    // (from 78.75) has begun and that of ESE (from 101.25) has not, so the name is E.
    for (const CompassPoint &point : compassPoints) {
        if (b >= point.degrees - halfSector)
            name = QString::fromLatin1(point.name);
    }
    // From 348.75 up to 360 it is north again.
    if (b >= fullTurn - halfSector)
        name = QStringLiteral("N");
    return name;
}

QString ZrFigBearing::bearingText() const
{
    // The style comes from the record, so a number outside the three known ones is shown as
    // "Error".
    switch (record->bearingStyle) {
    case ZrEditDataBearing::TrueBearing:
        return trueBearingText();
    case ZrEditDataBearing::QuadrantBearing:
        return quadrantText();
    case ZrEditDataBearing::CompassPoint:
        return compassPointText();
    default:
        return QStringLiteral("Error");
    }
}

bool ZrFigBearing::parseBearing(const QString &text)
{
    const std::optional<double> degrees = degreesOfText(text);
    // The target is moved only if the text could be read; otherwise the figure stays as it was.
    return degrees && setBearing(*degrees);
}

std::optional<double> ZrFigBearing::degreesOfText(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x0060));
    s.remove(QLatin1Char('o'));
    // Text with nothing left after the removals gives no angle.
    if (s.isEmpty())
        return std::nullopt;
    // A number of degrees from 0 to 360, never wrapped.
    if (const std::optional<double> value = readTypedNumber(s)) {
        if (*value >= 0 && *value <= fullTurn)
            return value;
        return std::nullopt;
    }
    QString digits = s;
    keepOnlyChars(digits, QStringLiteral("0123456789"));
    // Without digits the text can be a compass name, compared exactly and in capitals: "NNE" gives
    // 22.5, "nne" finds no row.
    if (digits.isEmpty()) {
        for (const CompassPoint &point : compassPoints) {
            if (s == QLatin1String(point.name))
                return point.degrees;
        }
    }
    // The quadrant form is split into its digits and the rest, wherever they stand, so "N45E" and
    // "NE45" give the same angle.
    const double r = parseFractionText(digits, true);
    QString letters;
    for (const QChar c : std::as_const(s)) {
        if (!c.isDigit())
            letters += c;
    }
    // Exactly two other characters and at most 90 degrees are accepted. A decimal point counts as
    // one of them, so "N45.5E" is refused.
    if (letters.size() != 2 || r < 0 || r > 90)
        return std::nullopt;
    struct Quadrant
    {
        const char *letters;
        double base;
        double sign;
    };
    // The first letter gives the direction to start from and the second the side to turn to.
    // "S30E" is 180 - 30 = 150, while "E30S" is 90 + 30 = 120.
    static constexpr Quadrant quadrants[] = {{"NE", 0, 1}, {"SE", 180, -1}, {"SW", 180, 1},
        {"NW", 360, -1}, {"EN", 90, -1}, {"ES", 90, 1}, {"WS", 270, -1}, {"WN", 270, 1}};
    for (const Quadrant &quadrant : quadrants) {
        if (letters == QLatin1String(quadrant.letters))
            return quadrant.base + quadrant.sign * r;
    }
    return std::nullopt;
}

bool ZrFigBearing::setBearing(double degrees)
{
    // An infinite value or NaN would end up in the target's coordinates through the remainder and
    // the cosine.
    if (!std::isfinite(degrees))
        return false;
    const double a = reducedBearing(degrees);
    const ZrVector origin = points.at(Origin)->position;
    ZrVector u = points.at(NorthPoint)->position - origin;
    // The north direction is given the target arm's present length, so the target keeps its
    // distance from the origin and only turns.
    u.setLength(GADMath::norm(points.at(Target)->position - origin));
    // The same factor as in bearingAngle(), so setting and reading an angle agree.
    const double theta = (fullTurn - a) / zrShortDegreesPerRadian;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // For 90 degrees theta is 270 degrees, with cosine 0 and sine -1. An upward u of (0, -L) then
    // becomes (L, 0): the target lies to the right, which is east.
    points.editPoint(Target)->position = origin + ZrVector(c * u.x + s * u.y, c * u.y - s * u.x);
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigBearing::setNorth(ZrVector north)
{
    const ZrVector origin = points.at(Origin)->position;
    // Only the direction of the argument counts; the arm keeps its own length. No newNorth signal
    // is sent from here, so a bearing turned by a handler does not set off further ones.
    const double length = GADMath::norm(points.at(NorthPoint)->position - origin);
    points.editPoint(NorthPoint)->position = origin + withLength(north, length);
    needsUpdate = true;
    recompute();
}

void ZrFigBearing::connectNewNorth(QObject *receiver, std::function<void(ZrVector)> handler)
{
    // A direct connection runs the handler inside the emit, in the middle of the drag. Qt ends the
    // connection when the receiver is destroyed.
    connect(this, &ZrFigBearing::newNorth, receiver, std::move(handler), Qt::DirectConnection);
}

void ZrFigBearing::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    // Done before the painter test, so a call without a painter still brings the shapes up to
    // date.
    recompute();
    if (!painter)
        return;
    const ZrVector origin = points.point(Origin);
    const ZrVector target = points.point(Target);
    const ZrVector northPoint = points.point(NorthPoint);
    ZrPen thin = pen;
    // The target arm and the arc are drawn at half the given width; north arm and cross get the
    // full width.
    thin.setWidthPt(pen.widthPt / 2);

    if (record->showLine) {
        painter->setPen(thin.pen);
        painter->drawLine(origin.toQPointF(), target.toQPointF());
    }
    painter->setPen(pen.pen);
    // The north arm and its arrow have no switch in the record and are drawn in any case.
    painter->drawLine(origin.toQPointF(), northPoint.toQPointF());

    const ZrVector north = northPoint - origin;
    // The radius follows the north arm: a length of 1000 with a ratio of 0.3 gives 300, whatever
    // the length of the target arm.
    const double arcRadius = GADMath::norm(north) * record->arcArrowRatio;
    const ZrVector a = withLength(north, arcRadius);
    const ZrVector b = withLength(target - origin, arcRadius);
    // A turned one degree clockwise on the screen: the arc's sense.
    const ZrVector a1(0.9998 * a.x - 0.017452406 * a.y, 0.017452406 * a.x + 0.9998 * a.y);
    // Equal ends leave no arc to draw, as when the target lies due north.
    if (record->showArc && a != b) {
        paintArcArrowHeads(painter, thin, origin, origin + a, origin + b, origin + a1,
            arcArrowAtTarget, record->arcArrowSize, record->arcArrowType);
    }

    painter->setPen(pen.pen);
    // North turned a quarter clockwise on the screen: (0, -100) becomes (100, 0). The cross
    // therefore turns with the north arm.
    const ZrVector east(-north.y, north.x);
    // The three other arms are the north arm's length times the ratio: 100 with 0.5 gives 50.
    const ZrVector south = origin - scaled(north, record->crossRatio);
    const ZrVector eastEnd = origin + scaled(east, record->crossRatio);
    const ZrVector westEnd = origin - scaled(east, record->crossRatio);
    if (record->showCross) {
        painter->drawLine(origin.toQPointF(), south.toQPointF());
        painter->drawLine(eastEnd.toQPointF(), westEnd.toQPointF());
    }

    const QFont font = ZrEFonts::deviceFont(record->font);
    painter->setFont(font);
    painter->setPen(record->fontColor);
    // Measured on the device being painted, so the gap suits its resolution: a letter 30 high
    // stands 20 beyond the end of its arm.
    const double gap = QFontMetricsF(font, painter->device()).size(0, QStringLiteral("N")).height()
        / letterGapDivisor;
    if (record->showNorth)
        drawLetter(painter, origin + lengthened(north, gap), tr("N"));
    // These letters stand at the ends of the cross, so they need the cross to be shown too.
    if (record->showEsw && record->showCross) {
        // West is the mirror image of east, so one vector places both letters.
        const ZrVector eastArm = lengthened(eastEnd - origin, gap);
        drawLetter(painter, origin + lengthened(south - origin, gap), tr("S"));
        drawLetter(painter, origin - eastArm, tr("W"));
        drawLetter(painter, origin + eastArm, tr("E"));
    }

    ZrArrowMark1 arrows;
    arrows.setPen(pen);
    arrows.setFillColor(pen.pen.color(), 255);
    arrows.paint(painter, northPoint, origin, record->arrowType, record->arrowSize, false);
    if (record->showCross) {
        // The arrows of the cross shrink in step with its arms, and the fraction is cut off: size
        // 5 at a ratio of 0.5 gives 2.
        const int crossSize = truncatedToInt(record->arrowSize * record->crossRatio);
        for (const ZrVector &end : {south, eastEnd, westEnd})
            arrows.paint(painter, end, origin, record->arrowType, crossSize, false);
    }
}
