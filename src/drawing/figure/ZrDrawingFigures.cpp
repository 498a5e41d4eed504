/*
 * Enters four figure classes into the factory's table, each under the same code that it stores,
 * and installs the conversion from figure to snap side. It has to run before the factory is asked
 * for one of these codes.
 */
#include "ZrDrawingFigures.h"

#include "GADFactory.h"
#include "GADSnapFigure.h"
#include "ZrDrawTool.h"
#include "ZrFigBitmap.h"
#include "ZrFigClickRegion.h"
#include "ZrFigGallery.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"

namespace {
GADSnapFigure *snapSide(ZrFigure *figure)
{
    // The implicit conversion to the base needs ZrFigure's full definition, which is included
    // here. A null figure stays null.
    return figure;
}
} // namespace

void registerDrawingFigures()
{
    GADSnapFigure::setConversion(snapSide);

    GADFactory::Entry picture;
    picture.construct = [] { return std::make_unique<ZrFigBitmap>(); };
    picture.storedCode = ToolPicture;
    GADFactory::registerType(ToolPicture, picture);

    GADFactory::Entry floodFill;
    floodFill.construct = [] { return std::make_unique<ZrFigClickRegion>(); };
    floodFill.storedCode = ToolFloodFill;
    GADFactory::registerType(ToolFloodFill, floodFill);

    GADFactory::Entry group;
    group.construct = [] { return std::make_unique<ZrFigGroup>(); };
    group.storedCode = FigureGroup;
    GADFactory::registerType(FigureGroup, group);

    GADFactory::Entry gallery;
    gallery.construct = [] { return std::make_unique<ZrFigGallery>(); };
    gallery.storedCode = ToolGalleryUse;
    GADFactory::registerType(ToolGalleryUse, gallery);
}
