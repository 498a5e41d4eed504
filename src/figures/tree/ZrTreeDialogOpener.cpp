/*
 * Holds the single opener shared by the whole program, null until one is installed.
 */
#include "ZrTreeDialogOpener.h"

namespace {
ZrTreeDialogOpener *gTreeDialogOpener = nullptr;
} // namespace

void ZrTreeDialogOpener::install(ZrTreeDialogOpener *opener)
{
    gTreeDialogOpener = opener;
}

ZrTreeDialogOpener *ZrTreeDialogOpener::installed()
{
    return gTreeDialogOpener;
}
