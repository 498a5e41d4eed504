#include "ZrDrawingFigures.h"

#include "GADSnapFigure.h"
#include "ZrFigure.h"

namespace {
GADSnapFigure *snapSide(ZrFigure *figure)
{
    return figure;
}
} // namespace

void registerDrawingFigures()
{
    GADSnapFigure::setConversion(snapSide);
}
