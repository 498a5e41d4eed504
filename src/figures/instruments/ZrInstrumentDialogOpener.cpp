/*
 * Holds the installed instrument dialog opener in a file-local pointer, null until install is
 * called; replacing it deletes nothing.
 */
#include "ZrInstrumentDialogOpener.h"

namespace {
ZrInstrumentDialogOpener *gInstrumentDialogOpener = nullptr;
} // namespace

void ZrInstrumentDialogOpener::install(ZrInstrumentDialogOpener *opener)
{
    gInstrumentDialogOpener = opener;
}

ZrInstrumentDialogOpener *ZrInstrumentDialogOpener::installed()
{
    return gInstrumentDialogOpener;
}
