#pragma once

#include "ZrAttachmentTarget.h"
#include "ZrVector.h"

#include <QPoint>
#include <QPointF>
#include <QtGlobal>

#include <memory>
#include <vector>

class GADAttractedPoint;
class ZrIntersectionList;

/// Base of every geometry shape: the questions that snapping and
/// attachments ask of a figure's geometry, and the snap-candidate
/// generators. The virtual operations keep this order in every class; a
/// class appends its own after `update`.
class GADBase
{
public:
    /// Shape kind numbers.
    enum Kind : qint32 {
        LineKind = 1,
        CircleKind = 2,
        PointKind = 3,
        PolygonKind = 4,
        BezierCurveKind = 5,
        RoundRectKind = 6,
        EllipseKind = 7,
        ArcKind = 8,
        AngleKind = 9,
        RectangleKind = 10
    };

    virtual ~GADBase() = default;

    /// Distance of p from the shape; the missing sentinel by default.
    virtual double distance(ZrVector p) const;
    /// Distance counted only near the shape's extent.
    virtual double boundedDistance(ZrVector p) const;
    virtual bool isNear(ZrVector p, double tol) const;
    /// The same against the shape's extension.
    virtual bool isNearExtended(ZrVector p, double tol) const;
    /// Nearest point of the shape; fills target (when given) so that
    /// `pointAt` finds the point again. option is a shape-specific switch.
    virtual ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const;
    /// Every shape answers false.
    virtual bool alwaysFalse(quintptr a, quintptr b, quintptr c) const;
    /// Copies `kind`.
    virtual void assignBase(const GADBase &other);
    /// A copy of the same class: default-constructed (id -1), then filled by
    /// the class's `copyFrom`.
    virtual std::unique_ptr<GADBase> clone() const = 0;
    virtual bool isNull() const;
    virtual bool isOn(ZrVector p) const;
    virtual bool isOnExtended(ZrVector p) const;
    /// Snap-candidate generators; shapeCount is the page's number of snap
    /// shapes less one. The base adds nothing.
    virtual void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount);
    virtual void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount);
    virtual void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount);
    virtual void addConstructionsWith(
        const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount);
    /// A generator no shape implements.
    virtual void reservedHook(GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount);
    virtual void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount);
    virtual void addBisectors(GADBase *other, ZrIntersectionList *out, int shapeCount);
    /// Part of a composite shape; this shape by default.
    virtual GADBase *subShape(int index);
    /// The point at a target; (0, 0) by default.
    virtual ZrVector pointAt(ZrAttachmentTarget target) const;
    /// Refreshes cached values.
    virtual void update();

    /// Polyline through `pointAt` for parameters range.x to range.y in steps
    /// of 0.01, always ending at range.y; at most max points are written and
    /// *count stops growing once full. Coordinates are truncated towards zero.
    void sampleByParameter(QPoint *out, ZrVector range, int *count, int max) const;
    void sampleByParameterF(QPointF *out, ZrVector range, int *count, int max) const;

    /// Shape kind number (`Kind`).
    qint32 kind;
    /// The shape's identifier within its figure; -1 when unset.
    qint32 id = -1;

protected:
    explicit GADBase(qint32 shapeKind) : kind(shapeKind) { }
    GADBase(const GADBase &) = default;
    GADBase &operator=(const GADBase &) = default;
};
