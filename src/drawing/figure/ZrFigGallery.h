#pragma once

#include "ZrFigGroup.h"

#include <QImage>

/// A group stored as one item of a gallery and placed on a page from it
/// (type code 65). `aspect` keeps the item's proportions.
class ZrFigGallery : public ZrFigGroup
{
    Q_OBJECT

public:
    ZrFigGallery();

    /// The base step, then the frame from the first corner to the
    /// candidate (with Shift in the item's proportions).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// The group's record, then `aspect`.
    bool save(QDataStream &stream) override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// As `copyFrom`, and `aspect` too; the new children get no constant
    /// set (the caller sets the gallery figure's afterwards).
    virtual void copyFromItem(const ZrFigGallery *source);
    /// The item drawn on a white 100 x 100 picture, framed in its
    /// proportions with a margin of 10; the item's points are left as they
    /// were.
    virtual QImage thumbnail();

    /// `aspect` as placement and the thumbnail use it: 1 for a value that
    /// is 0, negative or not finite.
    double usableAspect() const;

    /// Height over width of the item's frame when it was saved to its
    /// gallery.
    double aspect = 1.0;
};
