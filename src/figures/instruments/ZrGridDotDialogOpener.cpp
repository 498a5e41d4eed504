/*
 * Holds the one installed opener in a file-local pointer; installing another replaces it without
 * deleting it.
 */
#include "ZrFigGridDot.h"

namespace {
ZrGridDotDialogOpener *gGridDotDialogOpener = nullptr;
} // namespace

void ZrGridDotDialogOpener::install(ZrGridDotDialogOpener *opener)
{
    gGridDotDialogOpener = opener;
}

ZrGridDotDialogOpener *ZrGridDotDialogOpener::installed()
{
    return gGridDotDialogOpener;
}
