#pragma once

#include "ZrSDataTable.h"
#include "ZrSDataTableHost.h"
#include "ZrStatData3.h"
#include "ZrUndoList.h"

#include <QDialog>
#include <QStringList>

#include <algorithm>

#include <functional>

/// A statistics editor stand-in: owns a document and an undo list, undoes
/// and redoes whole groups as the editor base does, then rebuilds the grid.
class ZrTestStatHost : public ZrSDataTableHost
{
public:
    ZrStatData3 *hostDocument() override { return &document; }
    ZrUndoList *hostUndoList() override { return &undoList; }
    void markHostModified() override { ++modifiedCount; }

    bool undo()
    {
        const bool any = undoList.beginUndo() == ZrUndoList::Done;
        while (ZrUndoRec *record = undoList.nextUndo())
            record->undo();
        undoList.endUndo();
        if (table)
            table->rebuildGrid();
        return any;
    }
    bool redo()
    {
        const bool any = undoList.beginRedo() == ZrUndoList::Done;
        while (ZrUndoRec *record = undoList.nextRedo())
            record->redo();
        undoList.endRedo();
        if (table)
            table->rebuildGrid();
        return any;
    }

    ZrStatData3 document;
    ZrUndoList undoList;
    int modifiedCount = 0;
    ZrSDataTable *table = nullptr;
};

/// A data table whose dialogs are answered by a script instead of exec().
class ZrScriptedDataTable : public ZrSDataTable
{
public:
    using ZrSDataTable::ZrSDataTable;

    int runDialog(QDialog &dialog) override
    {
        ++dialogCount;
        return script ? script(dialog) : int(QDialog::Rejected);
    }

    std::function<int(QDialog &)> script;
    int dialogCount = 0;
};

/// A table attached to a fresh host.
struct ZrTableFixture
{
    ZrTableFixture()
    {
        host.table = &table;
        table.setStatWidget(&host);
    }

    ZrStatColumn3 &column(int index) { return host.document.columns[index]; }
    /// Enters the cell and types the text into it, as the editor commits it.
    void type(int row, int column, const QString &text)
    {
        table.setCurrentCell(row, column);
        table.ensureItem(row, column)->setText(text);
    }
    /// Types texts down a column from row 0.
    void fill(int column, const QStringList &texts)
    {
        for (int row = 0; row < texts.size(); ++row)
            type(row, column, texts.at(row));
    }

    /// Item text, document text, value and state of every row that holds
    /// any: everything undo must bring back of a column.
    QString columnState(int index)
    {
        QStringList parts;
        const int rows = std::max(table.lastRowOf(index) + 1, column(index).rowCount());
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column(index).cell(row);
            if (table.cellText(row, index).isEmpty() && cell.text.isEmpty() && cell.isEmpty()
                && cell.state() == StatStateNormal)
                continue;
            parts << QStringLiteral("%1:%2/%3/%4/%5")
                         .arg(row)
                         .arg(table.cellText(row, index), cell.text)
                         .arg(cell.value)
                         .arg(cell.state());
        }
        return parts.join(QLatin1Char(' '));
    }

    ZrTestStatHost host;
    ZrScriptedDataTable table;
};

/// The texts first, first + step, ... (count of them).
inline QStringList zrNumberTexts(int first, int count, int step = 1)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::number(first + i * step);
    return texts;
}
