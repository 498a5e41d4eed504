#pragma once

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrTestFigure.h"

/// A registered test line (type code 1) that answers the page's hit tests:
/// on the line within the tolerance; its part rectangle spans the scaled
/// end points. Transform, own-grid and add-dialog answers are settable.
class ZrTestPageLine : public ZrTestFigure
{
public:
    ZrTestPageLine() { typeCode = ToolLine; }

    bool distanceTest(ZrVector pos, double tolerance) override
    {
        return line.boundedDistance(pos) <= tolerance;
    }
    QRect partRect(int) override
    {
        return QRectF(points.point(0), points.point(1)).normalized().toRect();
    }
    bool canTransform() override { return transformable; }
    bool hasOwnGrid() const override { return ownGrid; }
    bool postAddDialog(QPoint) override { return accepts; }

    /// A new line from a to b, registered in the program's registry.
    static ZrTestPageLine *from(ZrVector a, ZrVector b)
    {
        auto *figure = new ZrTestPageLine;
        gFigureRegistry.registerFigure(figure);
        figure->place(a, b);
        return figure;
    }

    bool transformable = true;
    bool ownGrid = false;
    bool accepts = true;
};
