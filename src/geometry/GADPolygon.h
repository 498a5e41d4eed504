#pragma once

#include "GADBase.h"
#include "GADLine.h"

#include <QList>
#include <QRect>

#include <array>

/// A closed polygon: side i runs from vertex i to vertex i + 1, the last
/// side back to vertex 0. The owner clears it, appends the vertices and
/// calls `updateMeasurements`; the measurements describe the vertex list of
/// that call until the next one.
class GADPolygon : public GADBase
{
public:
    GADPolygon();

    void appendVertex(ZrVector p);
    /// Empties the vertex list; the measurements keep their values.
    void clearVertices();
    /// Perimeter, area, angle sum and centroid. Fewer than 3 vertices set
    /// the perimeter to 0 and leave the rest.
    void updateMeasurements();
    /// The integer rectangle over the vertices times scale; null with fewer
    /// than 3 vertices.
    QRect boundingRect(double scale) const;

    /// Smallest bounded distance of the sides; sets `nearestSide`.
    /// 100000000 when no side reaches p.
    double distance(ZrVector p) const override;
    bool isNear(ZrVector p, double tol) const override;
    /// Foot on `nearestSide` (option true: the side of the last `distance`)
    /// or on the target's part (option false, which also sets nearestSide);
    /// the missing point without a side.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// No vertices.
    bool isNull() const override;
    /// Vertices (row 21), side midpoints (row 22) and the centroid (row 35).
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addConstructionsWith(const ZrVector *point, std::vector<GADAttractedPoint> *out,
        int otherKind, int shapeCount) override;
    void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount) override;
    /// Side line 0..n-1 in a cache entry (entry 19 serves every index from
    /// 19 on); the closing side runs from vertex 0 to vertex n-1. Any other
    /// index: this shape.
    GADBase *subShape(int index) override;
    /// Length of side index (the closing side for the last index); 0 for
    /// an index outside 0..n-1.
    double edgeLength(int index) const;
    /// The anticlockwise turn (radians, [0, 2pi)) from side index to the
    /// side after it (side 0 after the last); 0 when either side is missing
    /// or has no direction.
    double turnAngle(int index) const;
    /// On side `part` at `parameter`; (0, 0) for a part outside 0..n-1.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    /// Shares the other's vertex list; nearestSide -1; no measurements.
    virtual void copyFrom(const GADPolygon &other);
    /// Always false.
    virtual bool matches(GADPolygon other) const;

    /// Implicitly shared.
    QList<ZrVector> vertices;
    /// Side of the last `distance` (or of the target of the last `project`
    /// with option false); -1 none.
    mutable int nearestSide = -1;
    double perimeter = 0.0;
    /// Always >= 0.
    double area = 0.0;
    /// Interior angles in degrees, n * 180 - 360.
    double angleSum = 0.0;
    ZrVector centroid;
    std::array<GADLine, 20> sideLines {};

private:
    /// Side i from vertex i to the next (vertex 0 after the last).
    GADLine side(int i) const;
};
