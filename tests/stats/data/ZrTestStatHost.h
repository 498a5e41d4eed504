#pragma once

#include "ZrSDataTable.h"
#include "ZrSDataTableHost.h"
#include "ZrStatData3.h"
#include "ZrUndoList.h"

#include <QDialog>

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

    ZrTestStatHost host;
    ZrScriptedDataTable table;
};
