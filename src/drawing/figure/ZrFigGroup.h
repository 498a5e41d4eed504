#pragma once

#include "ZrFigRectBase.h"

#include <QVector>

class ZrIdRemapTable;

/// A figure made of other figures (type code 67). Its four control points
/// are the corners of its frame; each child keeps its control points in
/// per-mille coordinates of that frame and carries the frame in its
/// control-point array, refreshed by `updateTransform`. Almost every
/// operation passes on to the children. Children are owned by the registry,
/// not by the group; while a child, a figure is in no page list and its
/// `groupDepth` is at least 1.
///
/// The walks over the children (layout, paint, snapping) reach a child
/// group's children directly, so that one call visits every figure under
/// the group a bounded number of times, however deep groups lie in each
/// other.
class ZrFigGroup : public ZrFigRectBase
{
    Q_OBJECT

public:
    /// A plain style record reset to the current style; no children.
    ZrFigGroup();
    ~ZrFigGroup() override;
    /// The snapshot assignment: the base state of `ZrFigure::copyFrom` and
    /// the child pointer list (shared, not copied).
    ZrFigGroup &operator=(const ZrFigGroup &other);

    /// The levels of groups in each other a document may hold, the
    /// outermost group being level 1: a child list that goes deeper is
    /// damaged.
    static constexpr int deepestNesting = 32;
    /// The levels of groups from the figure down: 0 for a figure that is
    /// no group.
    static int nestingOf(const ZrFigure *figure);

    /// The frame of the group's mapped corners goes to every child, which
    /// then updates with the flag and recomputes; a child group lays out
    /// its own children in the same walk, and the figures under it end
    /// with the flag false. The group's own flag stays.
    void updateTransform(bool flag) override;
    /// Each child with its own pen and brush (the given ones are unused),
    /// in the group's render mode and scale; a group being placed with
    /// more than 20 children, or a tree diagram, only as its outline.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    void setRenderImage(QImage *image) override;
    bool isClickRegion() const override;
    /// Each child at any depth checks itself (a mark finds its lines); the
    /// group itself is always valid.
    bool isValid() const override;
    /// The base state, then new registered copies of the source's children
    /// whose attachments among each other point at the copies.
    void copyFrom(const ZrFigure *source) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Registers the group and, under their current ids, its children;
    /// rewrites and registers the children's attachments.
    int addToIdMap(GADFactory *registry, ZrIdRemapTable *table, int oldId) override;
    void solveAttachments(int depth) override;
    /// Its own and each child's, at any depth.
    void noteHeldCrossings() override;
    /// Each child's.
    void settleLayout() override;
    /// The nearest child (a later one only when strictly nearer); 10000000
    /// and no figure for an empty group.
    double hitTestShape(ZrVector pos, ZrFigure **hit) override;
    void shrinkFont() override;
    void setRenderMode(int mode) override;
    /// The group itself or any figure among its children, at any depth.
    bool contains(const ZrFigure *figure) const override;
    ZrFigure *findById(int figureId) override;
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    /// Only at snapping level 3 or below 40 shapes.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    void collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level) override;
    void collectRelatedPoints(ZrVector pos, std::vector<GADAttractedPoint> *candidates,
        ZrFigure *other, int level) override;
    void collectConstructionPoints(
        ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level) override;
    void collectIntersectionsWith(
        ZrVector pos, ZrIntersectionList *list, ZrFigure *other, int level) override;
    /// Only at snapping level 3 or below 40 shapes.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    /// Moves the corners (the children follow through the frame); refused
    /// (false) when locked.
    bool translate(ZrVector offset) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Resizes by a corner; without Shift the children whose proportions
    /// are fixed are first replaced by free figures (`convertChildren`).
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The frame from the corners, then each child in it
    /// (`updateTransform(false)`); without a frame the children recompute
    /// in theirs.
    void recompute() override;
    void setLineColor(const QColor &colour) override;
    void setLineStyle(Qt::PenStyle penStyle) override;
    void setLineThickness(const QString &widthText) override;
    void setFillColor(const QColor &colour) override;
    void setFillTransparency(int alpha) override;
    void setFillStyle(Qt::BrushStyle brushStyle) override;
    void setConstantSet(ZrConstantSet *constants) override;
    unsigned constantsInUse() override;
    void refresh() override;
    int shapeCount() override;
    /// The group's figure record, the child count, then per child its type
    /// code and record.
    bool save(QDataStream &stream) override;
    /// A child list whose count the bytes left cannot hold, a child of a
    /// type code the registry does not know, or a group past
    /// `deepestNesting`, marks the stream damaged and leaves the children as
    /// they were.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// The x of the frame point at per mille (a, 0), divided by the scale
    /// (a scale below 0.05 becomes 1).
    virtual double permilleToPixelX(double a);
    virtual double permilleToPixelY(double a);

    /// Replaces the children that cannot follow an uneven stretch: circles
    /// by ellipses (43), the fixed triangles by scalene ones (30), arcs by
    /// elliptical arcs (46). A child whose replacement the registry cannot
    /// make stays.
    void convertChildren();

    /// Per-mille coordinates of p in the frame with corner g0 and sides
    /// g1 - g0 and g3 - g0 (`GADRectangle::permilleAlong`, also for a frame
    /// whose corners are all (0, 0)).
    static ZrVector toFramePermille(ZrVector p, ZrVector g0, ZrVector g1, ZrVector g3);
    /// The stored positions of the figure's control points become per-mille
    /// coordinates of this group's frame (its stored corners 0, 1 and 3).
    void convertToFrame(ZrFigure *figure) const;
    /// The frame rectangle of four corners, as they are.
    static GADRectangle frameOf(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3);

    /// In painting order; not owned.
    QVector<ZrFigure *> children;

protected:
    /// The base state and new copies of the source's children; the
    /// children get the source children's constant sets when asked.
    void copyGroupFrom(const ZrFigure *source, bool withConstants);
    /// The group's control-point scale, a value below 0.05 first reset to 1.
    double normalizedScale();
    /// Reads a child list of the generation into `children`.
    bool readChildrenV5(QDataStream &stream);
    bool readChildrenV4(QDataStream &stream);
    bool readChildrenV3(QDataStream &stream);
    /// The snapping level allows the children's shapes and points.
    bool offersChildSnaps();

private:
    /// The frame the children are in: the group's corners mapped through
    /// its own frame.
    GADRectangle childFrame() const;
    /// What `updateTransform(flag)` and then `recompute` give a child
    /// group, in one walk: its frame, then its children laid out with the
    /// flag and then false.
    void layOutNested(bool flag);
    /// Each child takes the frame, updates with the flag and recomputes (a
    /// child group through `layOutNested`); with thenReset, a child that is
    /// no group then does so again with the flag false.
    void placeChildren(bool flag, bool thenReset);
    /// Only the outline is painted in the render mode.
    bool paintsOutlineOnly(int mode) const;
    /// Before the child paints: the group's render mode and scale, and the
    /// child's layout in them. A child group that paints child groups of
    /// its own gets its own mode, scale and frame, and its children their
    /// frames: its paint prepares each of them in turn.
    void prepareChildForPaint(ZrFigure *child, double scale);
    /// The points and shapes the snapping level allowed this group, from
    /// every figure under it: a child group's level allows them too, as it
    /// holds fewer shapes.
    void collectChildPoints(std::vector<GADAttractedPoint> *candidates, int level);
    void addChildShapes(ZrIntersectionList *list, int part);
    /// A group about to be read as this group's child is one level deeper;
    /// past `deepestNesting` the stream is marked damaged (false).
    bool nestForReading(ZrFigure *child, QDataStream &stream) const;

    /// While the group is read: the groups it is read in (0 for one read
    /// on its own, as a page's figure).
    int readNesting = 0;
};
