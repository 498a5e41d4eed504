#pragma once

#include "GADPoint.h"
#include "ZrFigure.h"

/// The paint bucket: one seed point; when the page renders its figures into
/// its flood-fill image (render mode 3) the enclosed area around the seed is
/// filled with the figure's brush. Nothing is drawn on screen but the seed
/// marker, and the figure is never a snap target.
class ZrFigClickRegion : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigClickRegion();
    ZrFigClickRegion &operator=(const ZrFigClickRegion &other);

    /// Only in render mode 3: fills `fillImage` from the seed's pixel with
    /// the brush's colour and style.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The seed's 1-by-1 square (part 0 at its page position).
    QRect partRect(int part) override;
    /// Over the seed's handle; the tolerance is not used.
    bool distanceTest(ZrVector pos, double tolerance) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// The missing point for every index: nothing is attracted to it.
    ZrVector pagePoint(int index) override;
    /// The seed is never a snap target: no candidates, no records.
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    void collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level) override;
    void collectRelatedPoints(ZrVector pos, std::vector<GADAttractedPoint> *candidates,
        ZrFigure *other, int level) override;
    void collectConstructionPoints(
        ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level) override;

    /// The figure-base state of another figure (undo snapshots).
    virtual void copyBaseFrom(const ZrFigure *other);
    /// A cross on the seed: black on light or hatched fills, white on dark
    /// solid ones.
    virtual void drawSeedMarker(QPainter *painter, double zoom);

    GADPoint seed;
};
