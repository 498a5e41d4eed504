/*
 * Swaps one cell's state byte with the byte kept in the record, so one exchange serves undo and
 * redo by turns; a position outside the document is ignored.
 */
#include "ZrStatCellStateUndo.h"

#include "ZrStatData3.h"

#include <QString>

namespace {
bool holds(const ZrStatData3 *document, int column, int row)
{
    return document && column >= 0 && column < zrStatColumnCount && row >= 0
        && row < zrStatRowCount;
}
} // namespace

ZrStatCellStateUndo::ZrStatCellStateUndo(ZrStatData3 *document, int column, int row)
    : document(document),
      column(column),
      row(row),
      saved(holds(document, column, row) ? document->columns[column].cell(row).stateByte
                                         : quint8(StatStateNormal))
{ }

void ZrStatCellStateUndo::describe(QString &out)
{
    out += QStringLiteral("UndoCellState %1 %2 \r\n").arg(column).arg(row);
}

void ZrStatCellStateUndo::exchange()
{
    if (!holds(document, column, row))
        return;
    ZrStatColumn3 &target = document->columns[column];
    const quint8 current = target.cell(row).stateByte;
    target.stateRef(row) = saved;
    // Masking decides which cells the statistics count, so results cached under the former state
    // byte must be dropped.
    target.invalidateStatistics();
    saved = current;
}
