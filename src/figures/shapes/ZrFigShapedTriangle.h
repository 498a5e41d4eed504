#pragma once

#include "ZrFigTriangleBase.h"

/// The special triangles (tools 31 to 35): each keeps vertex C on its
/// constraint from A and B while it is placed and after every drag. The
/// constraint works on page positions; C's handle is highlighted.
class ZrFigShapedTriangle : public ZrFigTriangleBase
{
    Q_OBJECT

public:
    ZrFigShapedTriangle &operator=(const ZrFigShapedTriangle &other);
    /// C from the mapped A, B and C by `constrainedApex`, stored back.
    bool enforceShape() override;

protected:
    explicit ZrFigShapedTriangle(int code);
    /// The constraint's C (c itself here).
    virtual ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const;
};

/// Isosceles on its base AB (tool 31): C on the perpendicular bisector.
class ZrFigTriangleIso : public ZrFigShapedTriangle
{
    Q_OBJECT

public:
    ZrFigTriangleIso();
    ZrFigTriangleIso &operator=(const ZrFigTriangleIso &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    ZrFigTriangleIso &assign(const ZrFigTriangleIso &other);

protected:
    ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const override;
};

/// Isosceles on its side AB (tool 32): |AC| = |AB|.
class ZrFigTriangleIso2 : public ZrFigShapedTriangle
{
    Q_OBJECT

public:
    ZrFigTriangleIso2();
    ZrFigTriangleIso2 &operator=(const ZrFigTriangleIso2 &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    /// Also highlights C's handle again.
    bool enforceShape() override;
    ZrFigTriangleIso2 &assign(const ZrFigTriangleIso2 &other);

protected:
    ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const override;
};

/// Equilateral (tool 33): C at the apex on AB on the side nearer C.
class ZrFigTriangleEqui : public ZrFigShapedTriangle
{
    Q_OBJECT

public:
    ZrFigTriangleEqui();
    ZrFigTriangleEqui &operator=(const ZrFigTriangleEqui &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    ZrFigTriangleEqui &assign(const ZrFigTriangleEqui &other);

protected:
    ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const override;
};

/// Right-angled at B (tool 34): C on the perpendicular to AB through B.
class ZrFigTriangleRight : public ZrFigShapedTriangle
{
    Q_OBJECT

public:
    ZrFigTriangleRight();
    ZrFigTriangleRight &operator=(const ZrFigTriangleRight &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    ZrFigTriangleRight &assign(const ZrFigTriangleRight &other);

protected:
    ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const override;
};

/// Right-angled at C on the hypotenuse AB (tool 35): C on the circle on AB.
class ZrFigTriangleRight2 : public ZrFigShapedTriangle
{
    Q_OBJECT

public:
    ZrFigTriangleRight2();
    ZrFigTriangleRight2 &operator=(const ZrFigTriangleRight2 &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    ZrFigTriangleRight2 &assign(const ZrFigTriangleRight2 &other);

protected:
    ZrVector constrainedApex(ZrVector a, ZrVector b, ZrVector c) const override;
};
