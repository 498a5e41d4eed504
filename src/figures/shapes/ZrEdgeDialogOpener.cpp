/*
 * Holds one shared pointer to the dialog opener, null until install() sets it.
 */
#include "ZrEdgeDialogOpener.h"

namespace {
ZrEdgeDialogOpener *gEdgeDialogOpener = nullptr;
} // namespace

void ZrEdgeDialogOpener::install(ZrEdgeDialogOpener *opener)
{
    gEdgeDialogOpener = opener;
}

ZrEdgeDialogOpener *ZrEdgeDialogOpener::installed()
{
    return gEdgeDialogOpener;
}
