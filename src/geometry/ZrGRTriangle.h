#pragma once

#include "GADBase.h"
#include "GADLine.h"
#include "ZrNumeric.h"

#include <QString>

#include <array>

/// The shape of the triangle figures: three vertices answering distances,
/// projections and snapping through their edges, plus a solver that
/// completes a triangle from any three measurements and says in words what
/// it found. Angles are in degrees (57.29577951 degrees per radian), sides in
/// the unit of the values given, the area in its square.
///
/// The kind is 1, the kind number of a line: callers that test for lines
/// treat a triangle as one.
class ZrGRTriangle : public GADBase
{
public:
    /// Positions in `given` and `solved`.
    enum Measure {
        AngleA,
        AngleB,
        AngleC,
        SideA,
        SideB,
        SideC,
        HeightA,
        HeightB,
        HeightC,
        Area,
        Perimeter,
        MeasureCount
    };

    ZrGRTriangle();
    ~ZrGRTriangle() override;

    /// Nearest edge within the select tolerance (to its infinite line); sets
    /// `nearestEdge`, 100000000 and -1 when no edge is near.
    double distance(ZrVector p) const override;
    /// Foot on `nearestEdge` with the target's part set to the edge; without
    /// a near edge, on the edge whose segment is nearest.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addConstructionsWith(const ZrVector *point, std::vector<GADAttractedPoint> *out,
        int otherKind, int shapeCount) override;
    void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount) override;
    /// Edge 0, 1 or 2 with its ends set from the vertices; this shape for
    /// any other index.
    GADBase *subShape(int index) override;
    /// On the edge of the target's part; (0, 0) for a part outside 0..2.
    ZrVector pointAt(ZrAttachmentTarget target) const override;

    /// Renames the corners one step: the second value of each group of three
    /// becomes the first.
    virtual void rotateLabels();
    /// Given and solved values, `remeasure` and the vertices.
    virtual void copyFrom(const ZrGRTriangle &other);

    /// Fills `solved`, the flags, `givenCount` and `pattern` from `given`
    /// and returns the message.
    QString solve();
    void computeSpecialPoints();
    /// Stores the vertices, makes the three side lengths the given sides,
    /// solves and computes the centres.
    void setVertices(ZrVector v0, ZrVector v1, ZrVector v2);
    /// Moves the triangle to the solved shape with V0 at (x, y), keeping the
    /// direction of V0V2 and the side of it on which V1 lies.
    void placeSolved(double x, double y);

    /// A value above 0 is given.
    std::array<double, MeasureCount> given {};
    std::array<double, MeasureCount> solved {};
    /// Angle A at V0, B at V1, C at V2; side a is V1V2, b V0V2, c V0V1.
    std::array<ZrVector, 3> vertices {};
    ZrVector centroid;
    ZrVector circumcentre;
    ZrVector incentre;
    ZrVector orthocentre;
    /// Edge found by the last `distance` (0 V0V1, 1 V1V2, 2 V2V0), -1 none.
    mutable qint32 nearestEdge = -1;
    /// The owner replaces the given values by the side lengths at its next
    /// update.
    bool remeasure = false;
    bool isSolved = false;
    bool isAmbiguous = false;
    std::array<GADLine, 3> edges {};
    qint32 givenCount = 0;
    /// One "1" or "0" per given value, "-" after the third, sixth and ninth.
    QString pattern;

    /// Degrees per radian as the solver uses it.
    static constexpr double degreesPerRadian = zrShortDegreesPerRadian;

private:
    GADLine edgeLine(int index, qint32 lineId) const;
};
