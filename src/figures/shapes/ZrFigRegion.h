#pragma once

#include "ZrFigPolygon.h"
#include "ZrPlainShape.h"

/// A filled outline of up to 1000 points (type code 66) that the Venn
/// diagrams build point by point through the factory. It paints like a
/// polygon but has no geometry: it is never hit, offers no snap points and
/// measures nothing (its polygon shape stays empty).
class ZrFigRegion : public ZrFigPolygon
{
    Q_OBJECT

public:
    ZrFigRegion();
    ZrFigRegion &operator=(const ZrFigRegion &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base part of the record only.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    /// A plain base record copied from the region's.
    std::unique_ptr<ZrEditData> newEditData() override;
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    void collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level) override;
    void collectConstructionPoints(
        ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level) override;
    /// The plain main shape, as the figure base offers it.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Always false.
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Nothing: the polygon shape stays empty.
    void recompute() override;

    ZrFigRegion &assign(const ZrFigRegion &other);

    /// The main shape: a kind and nothing else.
    ZrPlainShape outline;
};
