#pragma once

#include "ZrFigQuadrilateralBase.h"

/// Tool 15: D = A + (C - B); D has no handle.
class ZrFigParallelogram : public ZrFigQuadrilateralBase
{
    Q_OBJECT

public:
    ZrFigParallelogram();
    ZrFigParallelogram &operator=(const ZrFigParallelogram &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void enforceShape() override;
    ZrFigParallelogram &assign(const ZrFigParallelogram &other);
};

/// Tool 16: C is pulled onto the circle about B through A, then D = A +
/// (C - B); D has no handle.
class ZrFigRhombus : public ZrFigQuadrilateralBase
{
    Q_OBJECT

public:
    ZrFigRhombus();
    ZrFigRhombus &operator=(const ZrFigRhombus &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void enforceShape() override;
    ZrFigRhombus &assign(const ZrFigRhombus &other);
};

/// Tool 17, drawn from its axis ends A and C and the side vertex B: D is
/// the mirror image of B in the line AC (B itself when A = C); D has no
/// handle.
class ZrFigKite : public ZrFigQuadrilateralBase
{
    Q_OBJECT

public:
    ZrFigKite();
    ZrFigKite &operator=(const ZrFigKite &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void enforceShape() override;
    ZrFigKite &assign(const ZrFigKite &other);
};

/// Tool 18, clicked A, C, then D: B is the mirror image of D in the line AC
/// (D itself when A = C); B has no handle.
class ZrFigKite2 : public ZrFigQuadrilateralBase
{
    Q_OBJECT

public:
    ZrFigKite2();
    ZrFigKite2 &operator=(const ZrFigKite2 &other);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Steps 0, 2, 3 (B is never clicked); complete at 4.
    bool nextCreationStep() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void enforceShape() override;
    ZrFigKite2 &assign(const ZrFigKite2 &other);
};

/// Tool 19, clicked A, B, C, D: D slides on the line through C parallel to
/// AB; its handle is drawn in the constrained colour.
class ZrFigTrapezium : public ZrFigQuadrilateralBase
{
    Q_OBJECT

public:
    ZrFigTrapezium();
    ZrFigTrapezium &operator=(const ZrFigTrapezium &other);
    /// D is always constrained, also after a read or a copy.
    QColor controlPointColor(int index) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Complete after the fourth click.
    bool nextCreationStep() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    void enforceShape() override;
    ZrFigTrapezium &assign(const ZrFigTrapezium &other);
};
