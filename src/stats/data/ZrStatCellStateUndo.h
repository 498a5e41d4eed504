#pragma once

#include "ZrUndoRec.h"

#include <QtGlobal>

class ZrStatData3;

/// Undo record of one cell's state byte (highlight, mask and the flag bit),
/// found again by column and row at undo time, so that it survives the
/// column's cell list growing or being copied.
class ZrStatCellStateUndo : public ZrUndoRec
{
public:
    /// Keeps the cell's present state byte.
    ZrStatCellStateUndo(ZrStatData3 *document, int column, int row);

    void describe(QString &out) override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    quint8 savedState() const { return saved; }

private:
    void exchange();

    ZrStatData3 *document;
    int column;
    int row;
    quint8 saved;
};
