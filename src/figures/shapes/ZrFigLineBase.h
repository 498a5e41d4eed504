#pragma once

#include "GADLine.h"
#include "ZrFigure.h"

/// Base of the figures whose geometry is one segment between two control
/// points (0 the start and 1 the end unless a subclass says otherwise),
/// placed in two clicks. Subclasses set the points, type code and style
/// record, and rebuild `segment` in `recompute`.
class ZrFigLineBase : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigLineBase();
    ZrFigLineBase &operator=(const ZrFigLineBase &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Stores the segment's point at parameter start (truncated) at
    /// points[*count]; the count stops growing at 9999, nothing is stored
    /// once it reaches capacity. The edge is not used.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The rectangle spanned by control points 0 and 1.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The point takes the candidate's position when `moveControlPoint`
    /// allows it; attachments and dependants follow.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The point of the creation step goes to the candidate; the first
    /// click places both ends.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the second click.
    bool nextCreationStep() override;
    /// The base records; fewer control points than the class has mark the
    /// stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// A whole copy through `copyFrom`; `segment` is rebuilt by `recompute`.
    ZrFigLineBase &assign(const ZrFigLineBase &other);
    /// "$start", "$stop", "$length", "$angle", "$mid" for 0 to 4, else empty.
    static QString variableName(int i);

    GADLine segment;

protected:
    /// The segment's snap points, each tagged with this figure, its id and
    /// its index; the score of an end attached to another figure is halved.
    void collectSegmentPoints(std::vector<GADAttractedPoint> *candidates, int level);
    /// The segment between the mapped positions of points 0 and 1.
    void recomputeSegment();
};
