#pragma once

#include "GADRectangle.h"

/// A rectangle taken as a filled area: a point inside it is on the shape
/// and stays where it is. Kind 10 like the outline; offers no snap material.
class GADFilledRect : public GADRectangle
{
public:
    GADFilledRect() = default;
    GADFilledRect(const GADFilledRect &other) = default;
    using GADRectangle::GADRectangle;
    GADFilledRect &operator=(const GADFilledRect &other) = default;

    /// 0 inside, else the outline's distance.
    double distance(ZrVector p) const override;
    /// p itself inside, else its foot on the nearest side; the target from
    /// `parameterAt`.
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
    /// Inverts `parameterAt`.
    ZrVector pointAt(ZrAttachmentTarget target) const override;

    /// The position of p in one number: floor(1000 a) + b for the fractions
    /// a along side 1 and b along side 2 (a above 1 counts as 0.999, b of 1
    /// or more too), part 0. Outside (margin 0.0001): the missing parameter,
    /// part -1; a flat rectangle: parameter 0, part -1.
    ZrAttachmentTarget parameterAt(ZrVector p) const;
};
