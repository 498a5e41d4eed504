// Making figures for a tool and starting a rotation of the selection.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrGraphicCollection.h"
#include "ZrNumeric.h"

ZrFigure *ZrDrawWidget::createFigure(int forTool)
{
    ZrFigure *figure = gFigureRegistry.create(forTool, fullLineDefaults ? 1 : 0);
    if (!figure)
        return nullptr;
    if (ZrGraphicCollection *document = owner())
        connect(figure, &ZrFigure::needUpdate, document, &ZrGraphicCollection::update);
    figure->setConstantSet(&constants);
    return figure;
}

bool ZrDrawWidget::startCreationAt(GADAttractedPoint at)
{
    if (pendingFigure)
        return false;
    pendingFigure = createFigure(tool);
    if (!pendingFigure)
        return false;
    pendingFigure->setScale(scale());
    pendingFigure->placeControlPoint(&at);
    pendingFigure->nextCreationStep();
    return true;
}

void ZrDrawWidget::beginRotation()
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        figure->rotationCentre = ZrVector(rotationCentre);
        figure->rotating = true;
        figure->rotationAngle = 0.0;
    }
    rotating = true;
}

void ZrDrawWidget::rotateSelectionTo(ZrVector pos, bool coarse)
{
    const ZrVector d = pos - ZrVector(rotationCentre);
    const double angle = 90.0 - d.angle() * zrShortDegreesPerRadian;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        figure->rotationAngle = angle;
        figure->rotationStep = coarse ? 1 : 0;
        figure->needsUpdate = true;
    }
}
