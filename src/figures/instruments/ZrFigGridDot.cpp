/*
 * Draws a sheet of grid or dot paper and snaps points to its lattice. Painting builds the lines,
 * dots and circles from the corner points and spacings in drawing units, while snapping works on
 * the page with the same record, so both must agree on origin and spacing. attractPoint stores a
 * snapped point as its offset from the lattice origin, and pointForTarget adds that offset to the
 * current origin, so attached points follow the paper. Offsets have y growing downward, so
 * positions above a bottom-left origin have negative y.
 */
#include "ZrFigGridDot.h"

#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPlainShape.h"
#include "ZrPointMark1.h"
#include "ZrShapeRecord.h"
#include "ZrUndoFigEdit.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
// Height of an equilateral triangle of side 1; the isometric lattices are built on it.
constexpr double halfRootThree = 0.866025403;
constexpr double degreesPerRadian = 57.29577951;
constexpr int renderNormal = 0;
constexpr int renderConstruction = 1;

const ZrPen &penFor(const ZrEditDataGridDot &record, ZrGridDotLattice::PenKind kind)
{
    switch (kind) {
    case ZrGridDotLattice::PenKind::XMajor:
        return record.xGridMajorPen;
    case ZrGridDotLattice::PenKind::XMinor:
        return record.xGridMinorPen;
    case ZrGridDotLattice::PenKind::YMajor:
        return record.yGridMajorPen;
    case ZrGridDotLattice::PenKind::YMinor:
    default:
        return record.yGridMinorPen;
    }
}

/// Whole k of 10^(fraction of u), so that floor(u) + log10 k is the nearest
/// of the decade's lines 1..10.
double logarithmicOffset(double u)
{
    const double decade = std::floor(u);
    // Rounding acts on the value within the decade, not on the distance along the axis: u = 1.3
    // gives 10^0.3 = 1.995, so k = 2 and the result is 1.301. A k of 10 lands on the start of the
    // next decade.
    const int k = roundHalfUp(std::pow(10.0, u - decade));
    return decade + std::log10(double(k));
}

/// Even rows on multiples of the period, odd rows half a period on.
double alternatingRound(double value, bool odd, double period, double half)
{
    if (!odd)
        return roundHalfUp(value / period) * period;
    // Taking half off first moves the odd row onto plain multiples: with period 173.2 and half
    // 86.6, 130 becomes 43.4, rounds to 0 and returns as 86.6.
    return roundHalfUp((value - half) / period) * period + half;
}
} // namespace

ZrFigGridDot::ZrFigGridDot()
{
    pointCount = cornerCount;
    points.resize(cornerCount);
    typeCode = ToolGridPapers;
    familyName = QStringLiteral("GridDot");
    // gridData casts style without checking it, so the record stored here has to be a
    // ZrEditDataGridDot.
    auto record = std::make_unique<ZrEditDataGridDot>();
    record->loadDefaults();
    style = std::move(record);
    recompute();
}

ZrFigGridDot &ZrFigGridDot::operator=(const ZrFigGridDot &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigGridDot &ZrFigGridDot::assign(const ZrFigGridDot &other)
{
    copyFrom(&other);
    return *this;
}

double ZrFigGridDot::spacingOf(const QString &text)
{
    ZrLength length;
    length.defaultUnit = ZrLength::measurementUnit();
    const double value = length.parseValue(text);
    // Zero stands for no spacing and fails the "> 0" tests in snapOffset. A negative value passes
    // through here and is turned down there as well.
    if (!std::isfinite(value) || std::abs(value) >= zrMissingValue)
        return 0;
    return value;
}

ZrVector ZrFigGridDot::latticeOrigin(const ZrGridDotLattice::Frame &frame, int coord)
{
    if (coord == ZrEditDataGridDot::Polar)
        return ZrVector((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    if (coord < ZrEditDataGridDot::Cartesian || coord > ZrEditDataGridDot::IsometricAlternative)
        return GADMath::missingPoint();
    return ZrVector(frame.left, frame.bottom);
}

ZrGridDotLattice::Frame ZrFigGridDot::mappedFrame() const
{
    // Mapped points give the corners on the page, the space in which attractPoint and
    // pointForTarget work; draw reads the unmapped points instead.
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = points.mappedPoint(i);
    return ZrGridDotLattice::orderedFrame(corners);
}

void ZrFigGridDot::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    const ZrEditDataGridDot *record = gridData();
    if (!painter || !record || points.count() < cornerCount)
        return;
    if (renderMode == renderConstruction) {
        drawFrameOutline(painter, pen.pen);
        return;
    }
    if (renderMode != renderNormal)
        return;
    // The scale divides the spacings below, so a zero, negative or tiny one is reset first, and
    // positions are updated before the corners are read. Painting can therefore change the
    // figure's points.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = ZrVector(points.point(i));
    const ZrGridDotLattice::Frame frame = ZrGridDotLattice::orderedFrame(corners);
    // Page units become drawing units: a spacing of 500 at scale 20 is drawn as 25.
    const double major = spacingOf(record->majorSize) / points.scale;
    const double minor = spacingOf(record->minorSize) / points.scale;
    const std::vector<ZrGridDotLattice::Family> families
        = ZrGridDotLattice::build(*record, frame, major, minor);
    // Qt fills an ellipse with the current brush, so without this each ring could cover what lies
    // inside it.
    if (record->coord == ZrEditDataGridDot::Polar && record->style == ZrEditDataGridDot::Grid)
        painter->setBrush(Qt::NoBrush);
    ZrPointMark1 mark;
    mark.pen = pen;
    mark.brush = brush;
    for (const ZrGridDotLattice::Family &family : families) {
        switch (family.kind) {
        case ZrGridDotLattice::Kind::Dots:
            // Dots use the pen and brush passed to draw, while lines and circles take one of the
            // record's four grid pens.
            for (const ZrVector &dot : family.dots)
                mark.paint(painter, dot, record->pointType, family.dotSize);
            break;
        case ZrGridDotLattice::Kind::Lines:
            painter->setPen(penFor(*record, family.pen).pen);
            painter->drawLines(family.lines);
            break;
        case ZrGridDotLattice::Kind::Circles:
            painter->setPen(penFor(*record, family.pen).pen);
            for (int radius : family.radii)
                safeDrawEllipseCentred(painter, family.centre.toQPointF(), radius, radius);
            break;
        }
    }
}

std::unique_ptr<ZrUndoRec> ZrFigGridDot::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigGridDot>>(this);
}

void ZrFigGridDot::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    ZrEditDataGridDot *record = gridData();
    if (!other || !record || other->typeCode != ToolGridPapers)
        return;
    const auto *source = dynamic_cast<const ZrEditDataGridDot *>(other->style.get());
    if (!source)
        return;
    // Only pens are assigned here, not spacings or coord, which decide where the lattice lies.
    record->xGridMajorPen = source->xGridMajorPen;
    record->xGridMinorPen = source->xGridMinorPen;
    record->yGridMajorPen = source->yGridMajorPen;
    record->yGridMinorPen = source->yGridMinorPen;
}

ZrVector ZrFigGridDot::pointForTarget(const ZrAttachmentTarget &target)
{
    const ZrEditDataGridDot *record = gridData();
    if (!record || points.count() < cornerCount)
        return GADMath::missingPoint();
    const ZrVector origin = latticeOrigin(mappedFrame(), record->coord);
    if (GADMath::isMissing(origin))
        return origin;
    // Reverses the subtraction in attractPoint: origin (1000, 5000) with offsets (200, -300) gives
    // (1200, 4700). The spacing is not read, so changing it leaves an attached point at its old
    // offset.
    return origin + ZrVector(target.parameter, target.parameter2);
}

void ZrFigGridDot::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataGridDot>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigGridDot::newEditData()
{
    return ZrShapeRecord::wholeCopy(gridData());
}

int ZrFigGridDot::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrGridDotDialogOpener *opener = ZrGridDotDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editGridDot(this);
    return 0;
}

// Works on d in place and leaves it untouched when the answer is false. The spacings must be in
// the same units as d.
bool ZrFigGridDot::snapOffset(
    const ZrEditDataGridDot &record, double major, double minor, ZrVector &d)
{
    // With major = 100, s is 50 and h is 86.6. The point (86.6, 50) then lies exactly 100 from the
    // origin, which makes the lattice triangles equilateral.
    const double s = major / 2;
    const double h = halfRootThree * major;
    switch (record.coord) {
    case ZrEditDataGridDot::Cartesian:
        // Dots sit on major multiples in both directions; the logarithmic flags and minor are not
        // consulted.
        if (record.style == ZrEditDataGridDot::Dots) {
            if (!(major > 0))
                return false;
            d = ZrVector(roundHalfUp(d.x / major) * major, roundHalfUp(d.y / major) * major);
            return true;
        }
        // Each axis is tested for the spacing it will divide by: major, the length of a decade,
        // when logarithmic, otherwise minor. The negated form also rejects NaN.
        if (!((record.yLog ? major : minor) > 0) || !((record.xLog ? major : minor) > 0))
            return false;
        // Decades climb from the bottom edge, against the direction of y, hence the two minus
        // signs: with major = 100, -130 becomes -130.1.
        d.y = record.yLog ? -logarithmicOffset(-d.y / major) * major
                          : roundHalfUp(d.y / minor) * minor;
        d.x = record.xLog ? logarithmicOffset(d.x / major) * major
                          : roundHalfUp(d.x / minor) * minor;
        return true;
    case ZrEditDataGridDot::Isometric:
    case ZrEditDataGridDot::Hexagonal: {
        if (!(major > 0))
            return false;
        // The row is settled from y alone, then x is rounded within it. For d = (100, 60) and
        // major = 100, j is 1, the odd row offers 86.6, and the result is (87, 50).
        const int j = roundHalfUp(d.y / s);
        // Rows above the origin have negative j, and -1 % 2 is -1 in C++, so the test must be
        // against 0 rather than for 1.
        d.x = roundHalfUp(alternatingRound(d.x, j % 2 != 0, 2 * h, h));
        d.y = j * s;
        return true;
    }
    case ZrEditDataGridDot::Polar: {
        if (!(minor > 0) || !(record.minorAngle > 0))
            return false;
        // Direction and distance are rounded separately. With minorAngle 15 and minor 50, a point
        // at 50 degrees and distance 130 goes to 45 degrees and 150.
        const int n = roundHalfUp(d.angle() * degreesPerRadian / record.minorAngle);
        const double phi = n * record.minorAngle / degreesPerRadian;
        // The distance has to be taken before d is overwritten with the unit direction.
        const double length = roundHalfUp(GADMath::norm(d) / minor) * minor;
        d = ZrVector(std::cos(phi), -std::sin(phi));
        d.setLength(length);
        return true;
    }
    case ZrEditDataGridDot::IsometricAlternative: {
        if (!(major > 0))
            return false;
        // The isometric case with the axes exchanged: columns lie s apart and odd ones are shifted
        // by h. With major = 100, (60, -100) gives column 1 and ends at (50, -87).
        const double e = -d.y;
        const int c = roundHalfUp(d.x / s);
        d.y = -roundHalfUp(alternatingRound(e, c % 2 != 0, 2 * h, h));
        d.x = c * s;
        return true;
    }
    default:
        return false;
    }
}

void ZrFigGridDot::attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count)
{
    const ZrEditDataGridDot *record = gridData();
    if (!record || !candidates || points.count() < cornerCount)
        return;
    if (GADSnapRows::row(GADSnapRows::PaperPoint).effectiveLimit() < count)
        return;
    const ZrVector origin = latticeOrigin(mappedFrame(), record->coord);
    if (GADMath::isMissing(origin))
        return;
    ZrVector d = pos - origin;
    // Spacings stay undivided by the scale here, because pos and the origin are both on the page.
    if (!snapOffset(*record, spacingOf(record->majorSize), spacingOf(record->minorSize), d))
        return;
    GADAttractedPoint candidate(origin + d);
    GADSnapRows::takeRow(candidate, GADSnapRows::PaperPoint);
    candidate.figure = this;
    candidate.attachment.kind = ZrAttachmentKind::OnFigure;
    candidate.attachment.firstFigureId = id;
    // The snapped offset is kept rather than the page position, as pointForTarget expects.
    candidate.attachment.target.parameter = d.x;
    candidate.attachment.target.parameter2 = d.y;
    appendAttractedPoint(candidates, candidate);
}

void ZrFigGridDot::addShapeToList(ZrIntersectionList *list, int)
{
    if (noSnapShape || !list)
        return;
    GADIntersection record;
    // The paper still enters the list under its own id; without a shape of its own it is entered
    // as a rectangle kind.
    record.shape = std::make_unique<ZrPlainShape>(shape ? shape->kind : GADBase::RectangleKind);
    record.figureId = id;
    record.figure = this;
    list->append(std::move(record));
}

bool ZrFigGridDot::isOnFigure(ZrVector)
{
    return false;
}

QString ZrFigGridDot::statusTemplate()
{
    return QCoreApplication::translate("ZrFigGridDot", "Grid/Dot Paper");
}

QString ZrFigGridDot::labelTemplate()
{
    return QCoreApplication::translate("ZrFigGridDot", "");
}

bool ZrFigGridDot::readV5(QDataStream &stream)
{
    // The qualified call bypasses virtual dispatch; an unqualified readV5 would come back to this
    // override and recurse. The two older readers follow the same pattern.
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigGridDot::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigGridDot::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
