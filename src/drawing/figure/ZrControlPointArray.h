#pragma once

#include "GADRectangle.h"
#include "ZrControlPoint.h"

#include <QPointF>
#include <QVector>

class QDataStream;

/// The control points of one figure and the frame they are expressed in.
/// With a null frame the positions are page units; otherwise they are per
/// mille along the frame's two sides from corner 0. Page positions are
/// divided by `scale`. Indices passed in must be valid (asserted).
class ZrControlPointArray
{
public:
    ZrControlPointArray();
    ZrControlPointArray(const ZrControlPointArray &other);
    /// Resizes to the other's count, copies the frame exactly, then per
    /// point the position, the attachment (none where the other has none),
    /// the page position, the handle flag and the dirty flag.
    ZrControlPointArray &operator=(const ZrControlPointArray &other);

    int count() const { return int(points.size()); }
    /// Point i for reading; sets no flag.
    ZrControlPoint *at(int i);
    const ZrControlPoint *at(int i) const;
    /// Point i for writing, growing the array to i + 1 points when needed;
    /// sets `changed` and marks the point dirty.
    ZrControlPoint *editPoint(int i);
    /// Page position of point i, recomputed first when it is dirty.
    QPointF point(int i);
    /// Position of point i mapped through the frame, not divided by scale.
    ZrVector mappedPoint(int i) const;
    /// Recomputes every page position; sets `changed` (also when empty).
    void updatePositions();
    /// Recomputes the page positions of the dirty points only, clearing
    /// their dirty flags; sets `changed`.
    void refreshPositions();
    /// Allocates a record for a free point only for a kind other than 0;
    /// an existing record is assigned (so it stays, marked free, for kind 0).
    void setAttachment(int i, const ZrAttachment &attachment);
    /// Clears point i's attachment (kind 0, first figure -1) when it has one.
    void detachPoint(int i);
    void append(const ZrControlPoint &point);
    /// Appends a free point at position (dirty, with a handle); answers the
    /// new count.
    int appendPosition(ZrVector position);
    /// Adds (dx, dy) to every stored position; the points are marked for
    /// recomputation and the array changed.
    void offsetAll(double dx, double dy);
    /// Takes a copy of the frame as it is (a null frame makes the positions
    /// page units again), marks every point for recomputation and the array
    /// changed.
    void setFrame(const GADRectangle &rect);
    /// Removed points drop their attachments; new points are free.
    void resize(int n);
    void clear();
    /// Only when `changed` is set: the page positions of the first
    /// min(count, 1000) points replace the polygon, and `changed` clears.
    void pagePolygon(QVector<QPointF> &polygon);
    /// Point i for writing; sets `changed` (the solver's access).
    ZrControlPoint *touchPoint(int i);
    /// Some point is tied by a kind other than None, Perpendicular and
    /// Parallel.
    bool hasBindingAttachment() const;

    /// Count, the points, then the frame's four corners. Returns true.
    bool write(QDataStream &stream) const;
    /// Each reader replaces the points only when its generation is being
    /// read and the whole block reads cleanly; otherwise the array stays as
    /// it was. A count that is negative or larger than the bytes left can
    /// hold marks the stream damaged.
    bool readV5(QDataStream &stream);
    /// Little-endian count and points, then one discarded double; no frame
    /// is stored, so the frame becomes null.
    bool readV4(QDataStream &stream);
    bool readV3(QDataStream &stream);

    QVector<ZrControlPoint> points;
    GADRectangle frame;
    double scale = 1.0;
    /// Set by every edit and refresh; cleared by `pagePolygon`.
    bool changed = true;

private:
    bool readLegacy(QDataStream &stream, int formatVersion);
};

/// Copies corners, sides, axes and edges as they are (no squaring).
void copyFrameExactly(GADRectangle &to, const GADRectangle &from);
