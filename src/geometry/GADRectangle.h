#pragma once

#include "GADBase.h"
#include "GADLine.h"

#include <QRect>

class QDataStream;

/// A rectangle at any angle, corners in order around it. It is every
/// figure's frame (null: the control points are page coordinates; otherwise
/// they are per mille of the sides from corner 0) and the snapping shape of
/// rectangle-like figures.
///
/// Setting corners rebuilds the sides and axes and squares the rectangle:
/// corner0, corner1 and the length of side 2 stay, side 2 turns to 90
/// degrees clockwise on screen from side 1. The edges are never written
/// here: the owner that sets the corners sets them too, and the edge
/// operations (projection, intersections, sub-shapes) use what it put there.
class GADRectangle : public GADBase
{
public:
    /// Sides, axes and edges (0, 0); the owner sets the corners before use.
    GADRectangle();
    /// The other's corners, rebuilt and squared; the edges stay zero.
    GADRectangle(const GADRectangle &other);
    GADRectangle(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3);
    /// On the side p0-p1, reaching to the parallel through p2.
    GADRectangle(ZrVector p0, ZrVector p1, ZrVector p2);
    /// Copies the corners only (`copyGeometry`); kind, id and edges stay.
    GADRectangle &operator=(const GADRectangle &other);

    /// The frame every figure starts with: all corners (0, 0), null.
    static const GADRectangle &nullFrame();

    /// Smallest bounded distance of the four sides; 100000000 when no side
    /// reaches p.
    double distance(ZrVector p) const override;
    /// Option true: the edge whose line is nearest, its number (1..4) into
    /// the target's part; false: the edge of the target's part. Only the
    /// parameter of the edge's projection is written back.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// Both sides zero and corner0 at the origin (within 1e-8).
    bool isNull() const override;
    /// Corners (row 19) and side midpoints (row 20).
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addConstructionsWith(const ZrVector *point, std::vector<GADAttractedPoint> *out,
        int otherKind, int shapeCount) override;
    void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount) override;
    /// Edge 1..4; this shape for any other index.
    GADBase *subShape(int index) override;
    /// On edge 1..4 of the target's part; (0, 0) otherwise.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    /// Copies the other's corners, then rebuilds and squares.
    virtual void copyGeometry(const GADRectangle &other);

    void setCorners(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3);
    /// Qt's inclusive corners: corner2 is (right, bottom).
    void setRect(const QRect &r);
    /// The upright integer rectangle over the corners and p, through `setRect`.
    void extendToInclude(ZrVector p);
    /// Grows about the centre by dx at each end of side 1, dy of side 2.
    void inflate(double dx, double dy);
    void deflate(double dx, double dy);
    /// Corner i to (x, y); the opposite corner and the orientation stay.
    /// A side that would become 0 becomes 0.00001. Index outside 0..3: nothing.
    void moveCorner(int i, double x, double y);
    /// As `moveCorner`, keeping the ratio of the side lengths.
    void moveCornerKeepingAspect(int i, double x, double y);
    /// Upright about the centre, both side lengths kept; corner0 ends lower
    /// left on screen and side 2 points up. Not squared.
    void makeAxisAligned();
    /// For an upright rectangle: renumbers the corners so that side 1 points
    /// right and side 2 up. Not squared.
    void normalizeCornerOrder();

    ZrVector centre() const;
    /// Inside with a margin of 0.0001 of each side; false when flat.
    bool containsPoint(ZrVector p) const;
    /// Upright bounds of the corners divided by scale, truncated.
    QRect boundingRect(double scale) const;
    /// Page position of per-mille coordinates (0..1000 along each side from
    /// corner 0); a null frame returns q itself.
    ZrVector fromPermille(ZrVector q) const;
    ZrVector fromPermilleValues(double a, double b) const;
    /// Per-mille coordinates of a page position (`permilleAlong` from
    /// corner 0 along side 1 and side 2); a null frame returns p.
    ZrVector toPermille(ZrVector p) const;
    /// Per-mille coordinates of p from origin along the sides u and v: each
    /// the projection onto its side over the side's squared length, 0 along
    /// a side of zero length (a flat frame). The exact inverse of the frame
    /// mapping for any rectangle, turned or mirrored.
    static ZrVector permilleAlong(ZrVector p, ZrVector origin, ZrVector u, ZrVector v);

    /// Frame stream form: the four corners as x, y doubles in the stream's
    /// byte order (64 bytes). Returns true.
    bool write(QDataStream &stream) const;
    /// Each reader handles one document format version and otherwise reads
    /// nothing and returns false. Version 5 reads the 64 bytes; version 4
    /// blocks carry no frame (true, nothing read); version 3 reads the
    /// corners in the legacy little-endian form. Rebuilt, not squared. A
    /// stream that runs short or fails gives false and keeps the frame.
    bool readV5(QDataStream &stream);
    bool readV4(QDataStream &stream);
    bool readV3(QDataStream &stream);

    ZrVector corner0;
    ZrVector corner1;
    ZrVector corner2;
    ZrVector corner3;
    /// corner1 - corner0.
    ZrVector side1;
    /// corner3 - corner0.
    ZrVector side2;
    /// corner0-corner1, corner1-corner2, corner2-corner3, corner3-corner0,
    /// as the owner set them.
    GADLine edge1;
    GADLine edge2;
    GADLine edge3;
    GADLine edge4;
    /// Unit vectors of the sides.
    ZrVector axis1;
    ZrVector axis2;

protected:
    ZrVector &corner(int i);
    GADLine *edge(int number);
    const GADLine *edge(int number) const;
    void rebuild();
    void square();
    void recomputeSides();
    void rebuildAndSquare();
    /// Positions of p along side 1 and side 2 (fractions); false when flat.
    bool sideFractions(ZrVector p, double *a, double *b) const;
    /// Takes the corners read and rebuilds when the stream is still Ok;
    /// otherwise returns false and keeps the frame.
    bool takeCorners(const QDataStream &stream, const ZrVector (&read)[4]);
};
