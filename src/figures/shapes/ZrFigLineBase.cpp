/*
 * Provides the geometry shared by figures made of one segment: creation by two clicks, dragging,
 * hit testing, sampling, snap points and reading. The control points are the source, and
 * recomputeSegment copies their mapped positions into segment. Sampling, hit tests, snap points
 * and shape copies read segment, so they reflect the last recompute. That is why dragging and
 * placing a point set needsUpdate and call recompute at once.
 */
#include "ZrFigLineBase.h"

#include "ZrShapeRecord.h"

#include "GADMath.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QtMath>

#include <iterator>

namespace {
// The sample list's last slot is overwritten once it is full.
constexpr int sampleCountCap = 9999;
} // namespace

ZrFigLineBase::ZrFigLineBase()
{
    familyName = QStringLiteral("Line");
    labelVariables = QStringLiteral("$start,$stop,$length,$angle,$mid");
    // Points at a member of this same object, so it must neither be deleted through shape nor
    // handed to another figure.
    shape = &segment;
}

ZrFigLineBase &ZrFigLineBase::operator=(const ZrFigLineBase &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigLineBase &ZrFigLineBase::assign(const ZrFigLineBase &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigLineBase::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigLineBase>>(this);
}

// Adds a single point, the one at parameter start; the end, direction and edge are ignored.
// Nothing is written when the list is full or the count negative.
void ZrFigLineBase::samplePoint(
    QPoint *list, double start, double, bool, int, int *count, int capacity)
{
    if (!list || !count || *count >= capacity || *count < 0)
        return;
    ZrAttachmentTarget target;
    target.parameter = start;
    const ZrVector p = segment.pointAt(target);
    list[*count] = QPoint(truncatedToInt(p.x), truncatedToInt(p.y));
    // With a capacity of 10000 and a count of 9999 the point goes into slot 9999 and the count
    // stays, so the next call writes the same slot.
    if (*count < sampleCountCap)
        ++*count;
}

std::unique_ptr<GADBase> ZrFigLineBase::newGadShape()
{
    // A copy owned by the caller; later changes to the figure do not reach it.
    return std::make_unique<GADLine>(segment);
}

QRect ZrFigLineBase::partRect(int)
{
    if (points.count() < 2)
        return QRect(0, 0, 0, 0);
    const ZrVector a = points.mappedPoint(0);
    const ZrVector b = points.mappedPoint(1);
    return QRect(truncatedToInt(qMin(a.x, b.x)), truncatedToInt(qMin(a.y, b.y)),
        truncatedToInt(qAbs(a.x - b.x)), truncatedToInt(qAbs(a.y - b.y)));
}

bool ZrFigLineBase::distanceTest(ZrVector pos, double tolerance)
{
    // The kernel's line has no distance when its ends coincide: answer by
    // the distance to that point.
    if (segment.p1 == segment.p2)
        return GADMath::norm(pos - segment.p1) <= tolerance;
    return segment.isNear(pos, tolerance);
}

void ZrFigLineBase::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    // A false answer ends the drag here, with no further change to the point. position is used
    // only by this call; the point itself goes to the candidate's place.
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    points.editPoint(index)->position = candidate.position;
    needsUpdate = true;
    recompute();
    // Attached last, once the point and the segment are at the new place.
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigLineBase::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // The first click puts both ends on one spot, so the new segment starts with no length instead
    // of reaching to an old position.
    if (creationStep == 0 && points.count() > 1)
        points.editPoint(1)->position = candidate->position;
    needsUpdate = true;
    recompute();
}

bool ZrFigLineBase::nextCreationStep()
{
    // Step 0 becomes 1 and answers false; step 1 becomes 2 and completes the line.
    const int before = creationStep++;
    if (before != 1)
        return false;
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigLineBase::collectSegmentPoints(std::vector<GADAttractedPoint> *candidates, int level)
{
    emptyCandidates(characteristicPoints);
    segment.addSnapPoints(&characteristicPoints, level);
    for (size_t i = 0; i < characteristicPoints.size(); ++i) {
        GADAttractedPoint &candidate = characteristicPoints[i];
        // Snap points 0 and 1 are matched with the control points of the same index; a
        // firstFigureId of -1 means the end is free and keeps its full weight.
        if (i < 2 && int(i) < points.count() && points.at(int(i))->attachment().firstFigureId != -1)
            candidate.weight /= 2;
        candidate.figure = this;
        candidate.attachment.firstFigureId = id;
        candidate.attachment.selector = qint32(i);
        // Pushed after figure and attachment are filled in, because the list receives a copy.
        // Without a list, characteristicPoints is still refreshed.
        if (candidates)
            candidates->push_back(candidate);
    }
}

void ZrFigLineBase::recomputeSegment()
{
    segment.set(points.mappedPoint(0), points.mappedPoint(1));
    segment.update();
    needsUpdate = false;
}

QString ZrFigLineBase::variableName(int i)
{
    // Same names and order as labelVariables in the constructor; change both together. The range
    // check follows the table's size.
    static const char *const names[] = {"$start", "$stop", "$length", "$angle", "$mid"};
    if (i < 0 || i >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[i]);
}

bool ZrFigLineBase::readV5(QDataStream &stream)
{
    // The base reader is named explicitly; an unqualified virtual call would come back to this
    // override and never end.
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV5(stream); });
}

bool ZrFigLineBase::readV4(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV4(stream); });
}

bool ZrFigLineBase::readV3(QDataStream &stream)
{
    return ZrShapeRecord::readKeepingPoints(
        *this, stream, [&] { return ZrFigure::readV3(stream); });
}
