/*
 * Keeps a figure's points together with the frame they are measured in and works out page
 * positions on demand. Edits mark points dirty and set `changed`; point and refreshPositions
 * recompute what is dirty, and pagePolygon refills a polygon only while `changed` is set. Code
 * that writes through `points` or at() goes past these flags and has to set them itself. A new
 * `scale` marks nothing dirty, so it needs updatePositions afterwards. The readers build a local
 * vector and replace the points only at the end.
 */
#include "ZrControlPointArray.h"

#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
// Two doubles and two flags: a point's smallest stored size in every
// generation.
constexpr qint64 smallestPointBytes = 18;
constexpr int polygonPointLimit = 1000;
} // namespace

void copyFrameExactly(GADRectangle &to, const GADRectangle &from)
{
    // Sides, axes and edges are taken over, not derived again from the corners, so a geometric
    // field added to GADRectangle needs its own line here.
    to.corner0 = from.corner0;
    to.corner1 = from.corner1;
    to.corner2 = from.corner2;
    to.corner3 = from.corner3;
    to.side1 = from.side1;
    to.side2 = from.side2;
    to.axis1 = from.axis1;
    to.axis2 = from.axis2;
    to.edge1 = from.edge1;
    to.edge2 = from.edge2;
    to.edge3 = from.edge3;
    to.edge4 = from.edge4;
}

ZrControlPointArray::ZrControlPointArray()
{
    copyFrameExactly(frame, GADRectangle::nullFrame());
}

void ZrControlPointArray::setFrame(const GADRectangle &rect)
{
    copyFrameExactly(frame, rect);
    // Each cached page position was computed through the old frame and is stale now.
    for (ZrControlPoint &point : points)
        point.dirty = true;
    changed = true;
}

ZrControlPointArray::ZrControlPointArray(const ZrControlPointArray &other)
    : points(other.points), scale(other.scale), changed(other.changed)
{
    // The initialiser list leaves the frame default-constructed, so its geometry is filled in
    // here.
    copyFrameExactly(frame, other.frame);
}

ZrControlPointArray &ZrControlPointArray::operator=(const ZrControlPointArray &other)
{
    if (this == &other)
        return *this;
    // Sizing first makes each index below valid in both arrays. `scale` and `changed` remain the
    // target's own, while the copy constructor takes both over.
    resize(other.count());
    copyFrameExactly(frame, other.frame);
    for (int i = 0; i < other.count(); ++i) {
        const ZrControlPoint &from = other.points.at(i);
        ZrControlPoint &to = points[i];
        to.position = from.position;
        // The record is dropped explicitly where the source has none; ZrControlPoint's own
        // assignment would keep the old one.
        if (from.hasAttachment())
            to.ensureAttachment() = *from.attachmentRecord;
        else
            to.deleteAttachment();
        to.pagePosition = from.pagePosition;
        to.handleVisible = from.handleVisible;
        to.dirty = from.dirty;
    }
    return *this;
}

ZrControlPoint *ZrControlPointArray::at(int i)
{
    Q_ASSERT(i >= 0 && i < count());
    // The non-const index detaches storage shared with a copied vector. The pointer is good only
    // until the array next grows, shrinks or is replaced.
    return &points[i];
}

const ZrControlPoint *ZrControlPointArray::at(int i) const
{
    Q_ASSERT(i >= 0 && i < count());
    return &points.at(i);
}

ZrControlPoint *ZrControlPointArray::editPoint(int i)
{
    Q_ASSERT(i >= 0);
    changed = true;
    // With 3 points and i = 5 the array grows to 6, and points 3 and 4 come into being as free
    // points at their default position.
    if (i >= count())
        resize(i + 1);
    ZrControlPoint *point = &points[i];
    point->dirty = true;
    return point;
}

QPointF ZrControlPointArray::point(int i)
{
    ZrControlPoint *p = at(i);
    if (p->dirty)
        p->updatePagePosition(frame, scale);
    return QPointF(p->pagePosition.x, p->pagePosition.y);
}

ZrVector ZrControlPointArray::mappedPoint(int i) const
{
    // Works from the stored position, so neither the cached page position nor the dirty flag plays
    // a part.
    return frame.fromPermille(at(i)->position);
}

void ZrControlPointArray::updatePositions()
{
    // Clean points are recomputed too, which is what makes this the call to use after `scale` has
    // changed.
    for (ZrControlPoint &p : points)
        p.updatePagePosition(frame, scale);
    changed = true;
}

void ZrControlPointArray::refreshPositions()
{
    for (ZrControlPoint &p : points) {
        if (p.dirty)
            p.updatePagePosition(frame, scale);
    }
    changed = true;
}

void ZrControlPointArray::setAttachment(int i, const ZrAttachment &attachment)
{
    ZrControlPoint *p = at(i);
    // A free point that is to stay free gets no record, so hasAttachment remains false for it.
    if (!p->hasAttachment() && attachment.kind == ZrAttachmentKind::None)
        return;
    p->ensureAttachment() = attachment;
}

void ZrControlPointArray::detachPoint(int i)
{
    if (i < 0 || i >= count() || !points[i].hasAttachment())
        return;
    ZrControlPoint *p = &points[i];
    // The record stays allocated: hasAttachment still answers true afterwards, and callers tell a
    // free point by its kind.
    p->attachmentRecord->kind = ZrAttachmentKind::None;
    p->attachmentRecord->firstFigureId = -1;
}

void ZrControlPointArray::append(const ZrControlPoint &point)
{
    points.append(point);
}

int ZrControlPointArray::appendPosition(ZrVector position)
{
    ZrControlPoint point;
    point.position = position;
    point.dirty = true;
    point.handleVisible = true;
    points.append(point);
    changed = true;
    return count();
}

void ZrControlPointArray::offsetAll(double dx, double dy)
{
    const ZrVector offset(dx, dy);
    for (ZrControlPoint &p : points) {
        // The offset is in stored units. With a null frame that is page units; otherwise dx = 100
        // moves a point by a tenth of the frame's first side.
        p.position = p.position + offset;
        p.dirty = true;
    }
    changed = true;
}

void ZrControlPointArray::resize(int n)
{
    // A negative size counts as zero.
    points.resize(qMax(n, 0));
}

void ZrControlPointArray::clear()
{
    points.clear();
}

void ZrControlPointArray::pagePolygon(QVector<QPointF> &polygon)
{
    // The caller's polygon is left as it was. The flag belongs to the array and not to the
    // polygon, so a second polygon passed right after the first stays unfilled until the next
    // change.
    if (!changed)
        return;
    polygon.clear();
    const int n = qMin(count(), polygonPointLimit);
    for (int i = 0; i < n; ++i)
        polygon.append(point(i));
    changed = false;
}

ZrControlPoint *ZrControlPointArray::touchPoint(int i)
{
    // Unlike editPoint, this neither grows the array nor marks the point dirty. A position written
    // through it reaches the page position only once dirty is set or updatePositions runs.
    changed = true;
    return at(i);
}

bool ZrControlPointArray::hasBindingAttachment() const
{
    for (const ZrControlPoint &p : points) {
        // Free points answer with the shared empty attachment of kind None, so no null test is
        // needed.
        const qint32 kind = p.attachment().kind;
        if (kind != ZrAttachmentKind::None && kind != ZrAttachmentKind::Perpendicular
            && kind != ZrAttachmentKind::Parallel)
            return true;
    }
    return false;
}

bool ZrControlPointArray::write(QDataStream &stream) const
{
    stream << qint32(count());
    for (const ZrControlPoint &p : points)
        p.write(stream);
    frame.write(stream);
    return true;
}

bool ZrControlPointArray::readV5(QDataStream &stream)
{
    if (!ZrStreamChecks::canRead(stream, 5))
        return false;
    qint32 n = 0;
    stream >> n;
    // Tested before the vector is allocated, so a damaged count cannot ask for huge memory: 1000
    // points need at least 18000 bytes still in the stream.
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, n, smallestPointBytes))
        return false;
    QVector<ZrControlPoint> read(n);
    for (ZrControlPoint &p : read) {
        if (!p.readV5(stream))
            return false;
    }
    GADRectangle readFrame;
    if (!readFrame.readV5(stream) || !ZrStreamChecks::isOk(stream))
        return false;
    // Points in per mille of the frame lie where the frame puts them: a
    // frame past the coordinate bound puts them past it too.
    for (const ZrVector &corner :
        {readFrame.corner0, readFrame.corner1, readFrame.corner2, readFrame.corner3})
        if (!ZrStreamChecks::coordinatesFit(stream, corner))
            return false;
    // Nothing of the array has been touched up to here; points and frame change together once both
    // have been read and checked.
    points = std::move(read);
    copyFrameExactly(frame, readFrame);
    changed = true;
    return true;
}

bool ZrControlPointArray::readV4(QDataStream &stream)
{
    return readLegacy(stream, 4);
}

bool ZrControlPointArray::readV3(QDataStream &stream)
{
    return readLegacy(stream, 3);
}

bool ZrControlPointArray::readLegacy(QDataStream &stream, int formatVersion)
{
    if (!ZrStreamChecks::canRead(stream, formatVersion))
        return false;
    qint32 n = 0;
    readLegacyInt32(stream, n);
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, n, smallestPointBytes))
        return false;
    QVector<ZrControlPoint> read(n);
    for (ZrControlPoint &p : read) {
        const bool ok = formatVersion == 4 ? p.readV4(stream) : p.readV3(stream);
        if (!ok)
            return false;
    }
    double discarded = 0.0;
    // Taken only to move the stream past it, so that whatever follows the points starts at the
    // right byte.
    readLegacyDouble(stream, discarded);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    points = std::move(read);
    copyFrameExactly(frame, GADRectangle::nullFrame());
    changed = true;
    return true;
}
