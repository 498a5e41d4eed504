#pragma once

#include "ZrUndoEdit.h"
#include "ZrUndoRec.h"

#include <memory>

class ZrUndoList;

/// Pushes the record as a group of its own; a list that refuses it (or no
/// list) leaves it to be deleted here.
void pushUndoGroup(ZrUndoList *undoList, std::unique_ptr<ZrUndoRec> record);
