#pragma once

#include "ZrFigTriangleBase.h"

class ZrFigTriangle;

/// The triangle dialog, installed by the property dialogs' library;
/// without one a right click on the triangle beeps.
class ZrTriangleDialogOpener
{
public:
    virtual ~ZrTriangleDialogOpener() = default;
    /// Loads the dialog from the figure, told the clicked edge (-1 none),
    /// runs it and applies it when accepted.
    virtual void editTriangle(ZrFigTriangle *figure, int edge) = 0;

    /// Not owned; null removes it.
    static void install(ZrTriangleDialogOpener *opener);
    static ZrTriangleDialogOpener *installed();
};

/// The free triangle (tool 30).
class ZrFigTriangle : public ZrFigTriangleBase
{
    Q_OBJECT

public:
    ZrFigTriangle();
    ZrFigTriangle &operator=(const ZrFigTriangle &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The triangle dialog with the clicked edge, then a re-solve, accepted
    /// or not. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;

    ZrFigTriangle &assign(const ZrFigTriangle &other);
};
