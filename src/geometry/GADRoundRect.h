#pragma once

#include "GADBase.h"
#include "GADBezierCurve.h"
#include "GADLine.h"

/// A rectangle with rounded corners at any angle: eight parts, the straight
/// pieces of the sides (parts 1..4) and one cubic segment per corner (parts
/// 5..8). A target's part names the part; the figure rebuilds the shape from
/// its corners and radius whenever it changes.
class GADRoundRect : public GADBase
{
public:
    GADRoundRect();
    GADRoundRect(const GADRoundRect &other);
    GADRoundRect &operator=(const GADRoundRect &other);

    /// Smallest distance over the straight pieces near p (within the select
    /// tolerance, to their lines) and the corner curves; 100000000 if none.
    double distance(ZrVector p) const override;
    /// distance(p) < tol, strictly.
    bool isNear(ZrVector p, double tol) const override;
    /// Option true: the nearest projection over the parts (ties keep the
    /// earlier part), its part number into the target; false: on the
    /// target's part, which the target keeps. (1000000, 1000000) without a
    /// part.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// Always false.
    bool isNull() const override;
    bool isOn(ZrVector p) const override;
    /// The snap points of the eight parts in order (the curves add none).
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// On part 1..8; (0, 0) for any other part.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    /// Builds the parts from the corner a, the corners b and c after it along
    /// the first and second side, the opposite corner d and the radius, cut
    /// to half the shorter side. Returns the start of edge1.
    virtual ZrVector setShape(ZrVector a, ZrVector b, ZrVector c, ZrVector d, double radius);

    /// Kind and every part; not the id.
    void copyFrom(const GADRoundRect &other);

    GADLine edge1;
    GADLine edge2;
    GADLine edge3;
    GADLine edge4;
    GADBezierCurve cornerArc1;
    GADBezierCurve cornerArc2;
    GADBezierCurve cornerArc3;
    GADBezierCurve cornerArc4;

private:
    /// The part numbered 1..8, or null.
    const GADBase *part(int number) const;
};
