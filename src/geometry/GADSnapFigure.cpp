/*
 * Keeps the single installed conversion through which the kernel reaches a `ZrFigure`'s
 * `GADSnapFigure` side without knowing its definition.
 */
#include "GADSnapFigure.h"

namespace {
GADSnapFigure::Conversion installedConversion = nullptr;
} // namespace

GADSnapFigure *GADSnapFigure::of(ZrFigure *figure)
{
    if (!figure || !installedConversion)
        return nullptr;
    return installedConversion(figure);
}

void GADSnapFigure::setConversion(Conversion conversion)
{
    installedConversion = conversion;
}
