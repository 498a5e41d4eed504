// The data table's commands: actions and context menu, clipboard, delete,
// paste, the drag fill, the quick commands, titles, formulas and the
// generators.
#include "ZrSDataTable.h"

#include "ZrDataGeneratorDlg.h"
#include "ZrEnterFormulaDlg.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrNumberText.h"
#include "ZrSColumnTitleDlg.h"
#include "ZrSDataTableHost.h"
#include "ZrStatCellStateUndo.h"
#include "ZrStatData3.h"
#include "ZrStatPasteText.h"
#include "ZrStringIncrementor.h"
#include "ZrUndoList.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Every index into the per-column arrays passes this check or a loop over the same bound. The
// clicked column starts at -1 and Qt gives -1 when there is no current cell, so both count as no
// column.
bool isLetterColumn(int column)
{
    return column >= 0 && column < zrStatLetterColumns;
}

// Meaningful only for a column that isLetterColumn accepts; column 2 gives "C". Callers check
// before they build formula text from it.
QString columnLetter(int column)
{
    return QString(QChar('A' + column));
}

/// Generator kinds of runGenerator.
enum GeneratorKind {
    GenerateDistribution = 0,
    GenerateBivariate = 1,
    GenerateTimeSeries = 2,
    GenerateDice = 3
};

// Tells whether undo would have anything to restore between two cell lists. The order of the tests
// matters for cost: snapshots are taken of all columns, and most comparisons should end before the
// cell walk.
bool sameCells(const ZrStatCellList &a, const ZrStatCellList &b)
{
    // Lists that still share their storage cannot differ, so a column the command never wrote to
    // is settled here without reading a cell.
    if (a.isSharedWith(b))
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const ZrStatCell &x = a.at(i);
        const ZrStatCell &y = b.at(i);
        if (x.row != y.row || x.value != y.value || x.upper != y.upper || x.text != y.text
            || x.frequency != y.frequency || x.stateByte != y.stateByte)
            return false;
    }
    return true;
}

// Decides whether a column gets an undo record. Only the chosen kind, formula, title and cells
// count; a difference in anything else the column holds makes no record.
bool sameColumn(const ZrStatColumn3 &a, const ZrStatColumn3 &b)
{
    return a.chosenKind == b.chosenKind && a.formula == b.formula && a.titleText == b.titleText
        && sameCells(a.cells, b.cells);
}
} // namespace

/// The document's columns and the items' texts before a command, and after
/// it one undo group of records for what differs: the changed document
/// columns (cells, states, kind, formula) and the changed items.
class ZrSDataTable::CommandSnapshot
{
public:
    // Reads the document without a null check, so one must be attached before recordCommand is
    // called.
    explicit CommandSnapshot(ZrSDataTable &table) : table(table)
    {
        for (int c = 0; c < zrStatLetterColumns; ++c) {
            columns[c] = std::make_unique<ZrStatColumn3>();
            *columns[c] = table.doc->columns[c];
            QList<QString> &texts = itemTexts[c];
            // lastRow is an index, not a count: a last row of 4 gives five texts, rows 0 to 4.
            texts.resize(table.lastRow[c] + 1);
            for (int row = 0; row <= table.lastRow[c]; ++row)
                texts[row] = table.cellText(row, c);
        }
    }

    // Compares the present state with the snapshot and builds all records first, so that the undo
    // group is opened only when there is something to put in it. Without an undo list the command
    // stands but cannot be undone.
    void record()
    {
        ZrUndoList *undo = table.undo;
        if (!undo)
            return;
        std::vector<std::unique_ptr<ZrUndoRec>> records;
        for (int c = 0; c < zrStatLetterColumns; ++c) {
            ZrStatColumn3 &live = table.doc->columns[c];
            if (!sameColumn(*columns[c], live)) {
                // The record is tied to the live column, and its saved state is replaced by the
                // copy taken before the command, since the column has already changed by now.
                auto record = std::make_unique<ZrUndoEdit<ZrStatColumn3>>(&live);
                record->setSaved(*columns[c]);
                records.push_back(std::move(record));
            }
            const QList<QString> &texts = itemTexts[c];
            for (int row = 0; row <= table.lastRow[c]; ++row) {
                QTableWidgetItem *cell = table.item(row, c);
                // Rows beyond the snapshot count as empty before the command. If the last row went
                // from 4 to 9, rows 5 to 9 compare against an empty text, and undo empties them
                // again.
                const QString before = row < texts.size() ? texts.at(row) : QString();
                if (!cell || cell->text() == before)
                    continue;
                auto record = std::make_unique<ItemRecord>(cell);
                // The saved state is a copy of the live item with only its text put back, so the
                // record differs from the item in nothing but the text.
                QTableWidgetItem saved(*cell);
                saved.setText(before);
                record->setSaved(saved);
                records.push_back(std::move(record));
            }
        }
        // A command that changed nothing leaves no empty step in the undo list. If the group
        // cannot be opened, the records are freed here with the vector.
        if (records.empty() || undo->beginGroup() != ZrUndoList::Done)
            return;
        for (std::unique_ptr<ZrUndoRec> &record : records) {
            // A true result means the list has taken the record over, so the pointer must let go
            // of it. On false the record stays owned here and is freed; releasing it regardless
            // would leak it.
            if (undo->push(record.get()))
                record.release();
        }
        undo->endGroup();
    }

private:
    ZrSDataTable &table;
    std::unique_ptr<ZrStatColumn3> columns[zrStatLetterColumns];
    QList<QString> itemTexts[zrStatLetterColumns];
};

// The snapshot must be complete before work starts and is compared only after it returns, so
// whatever work does to columns and item texts, including calls to update, lands in one undo
// group.
template<typename Work> void ZrSDataTable::recordCommand(Work work)
{
    CommandSnapshot snapshot(*this);
    work();
    snapshot.record();
}

void ZrSDataTable::createActions()
{
    struct ActionRow
    {
        TableAction id;
        const char *text;
        const char *icon;
        QKeySequence shortcut;
        void (ZrSDataTable::*slot)();
        // True adds the action to the table widget itself, which is what makes its shortcut
        // respond there. The others are reached through the context menu alone.
        bool onTable;
    };
    // Delete and Backspace are two actions on one slot because each carries its own shortcut. The
    // order of these rows is free, as actions are stored by id and the menu is built from its own
    // lists below.
    const ActionRow rows[] = {
        {DeleteAction, QT_TR_NOOP("&Delete"), nullptr, QKeySequence::Delete,
            &ZrSDataTable::deleteSelection, true},
        {BackspaceAction, QT_TR_NOOP("&Delete"), nullptr, QKeySequence(Qt::Key_Backspace),
            &ZrSDataTable::deleteSelection, true},
        {CopyAction, QT_TR_NOOP("&Copy"), nullptr, QKeySequence::Copy, &ZrSDataTable::copy, true},
        {CutAction, QT_TR_NOOP("&Cut"), nullptr, QKeySequence::Cut, &ZrSDataTable::cut, true},
        {PasteAction, QT_TR_NOOP("&Paste"), nullptr, QKeySequence::Paste, &ZrSDataTable::paste,
            true},
        {HighlightAction, QT_TR_NOOP("&Highlight"), ":/buttons/highlighter.png", QKeySequence::Bold,
            &ZrSDataTable::toggleHighlight, true},
        {MaskAction, QT_TR_NOOP("&Mask"), ":/buttons/mask.png",
            QKeySequence(QStringLiteral("Ctrl+M")), &ZrSDataTable::toggleMask, true},
        {QuickGraphAction, QT_TR_NOOP("Quick Graph"), nullptr, QKeySequence(),
            &ZrSDataTable::quickGraph, false},
        {QuickGroupAction, QT_TR_NOOP("Quick Group"), nullptr, QKeySequence(),
            &ZrSDataTable::quickGroup, false},
        {QuickSortAction, QT_TR_NOOP("Quick Sort"), nullptr, QKeySequence(),
            &ZrSDataTable::quickSort, false},
        {QuickStatsAction, QT_TR_NOOP("Quick Statistics"), nullptr, QKeySequence(),
            &ZrSDataTable::quickStats, false},
        {TitleAction, QT_TR_NOOP("Title"), nullptr, QKeySequence(), &ZrSDataTable::editTitle,
            false},
        {CopyAsRowsAction, QT_TR_NOOP("Copy as Rows"), nullptr, QKeySequence(),
            &ZrSDataTable::copyAsRows, false},
        {SetAutoAction, QT_TR_NOOP("Set to auto"), nullptr, QKeySequence(), &ZrSDataTable::setAuto,
            false},
        {SetDataAction, QT_TR_NOOP("Set to data"), nullptr, QKeySequence(), &ZrSDataTable::setData,
            false},
        {SetLabelAction, QT_TR_NOOP("Set to label"), nullptr, QKeySequence(),
            &ZrSDataTable::setLabel, false},
        {SetGroupAction, QT_TR_NOOP("Set to group"), nullptr, QKeySequence(),
            &ZrSDataTable::setGroup, false},
        {SetFrequencyAction, QT_TR_NOOP("Set to frequency"), nullptr, QKeySequence(),
            &ZrSDataTable::setFrequency, false},
        {SetFormulaAction, QT_TR_NOOP("Set to formula"), nullptr, QKeySequence(),
            &ZrSDataTable::setFormula, false},
    };
    for (const ActionRow &row : rows) {
        // The row texts are only marked for translation with QT_TR_NOOP; the lookup happens here,
        // when the action is made.
        auto *created = new QAction(tr(row.text), this);
        if (row.icon)
            created->setIcon(resourceIcon(QLatin1String(row.icon)));
        if (!row.shortcut.isEmpty()) {
            created->setShortcut(row.shortcut);
            // Limits the shortcut to times when the table or one of its children has the focus, so
            // that keys such as Delete and Copy keep their meaning in other widgets of the window.
            created->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(created, &QAction::triggered, this, row.slot);
        if (row.onTable)
            addAction(created);
        actions[row.id] = created;
    }
    for (TableAction id : {QuickGraphAction, QuickGroupAction, QuickSortAction, QuickStatsAction})
        menu.addAction(actions[id]);
    menu.addSeparator();
    for (TableAction id : {TitleAction, CopyAction, CopyAsRowsAction, PasteAction})
        menu.addAction(actions[id]);
    menu.addSeparator();
    // Relies on the six Set entries standing next to each other in TableAction, from SetAutoAction
    // to SetFormulaAction. A new value placed between them would be added to the menu as well.
    for (int id = SetAutoAction; id <= SetFormulaAction; ++id)
        menu.addAction(actions[id]);
    menu.addSeparator();
}

// Works from the column of the last right click, so that column must be set before the menu is
// shown. With no document or no letter column, the defaults treat it as an ungraphed data column.
void ZrSDataTable::setMenuVisibility()
{
    int kind = StatKindData;
    bool graphed = false;
    if (doc && isLetterColumn(clickedColumn)) {
        kind = doc->columns[clickedColumn].kind();
        graphed = doc->options.usesColumn(clickedColumn);
    }
    const bool data = kind == StatKindData;
    // The kinds that offer a graph and statistics. A frequency column shows Quick Graph but
    // neither Quick Group nor Quick Sort, while a label column shows no quick entry at all.
    const bool counted = data || kind == StatKindFrequency || kind == StatKindFormula;
    actions[QuickGraphAction]->setVisible(counted);
    actions[QuickGroupAction]->setVisible(data || kind == StatKindFormula);
    actions[QuickSortAction]->setVisible(data);
    actions[QuickStatsAction]->setVisible(counted && !graphed);
    actions[SetFrequencyAction]->setVisible(clickedColumn != 0);
}

// Builds tab-separated text from the first selected range. Transposing swaps the two loops: a
// range of 2 rows and 3 columns gives 3 lines of 2 fields, each line holding one column's cells.
QString ZrSDataTable::clipboardText(bool transposed) const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return QString();
    const QTableWidgetSelectionRange &range = ranges.first();
    QStringList lines;
    const int outerCount = transposed ? range.columnCount() : range.rowCount();
    const int innerCount = transposed ? range.rowCount() : range.columnCount();
    for (int outer = 0; outer < outerCount; ++outer) {
        QStringList fields;
        for (int inner = 0; inner < innerCount; ++inner) {
            const int row = range.topRow() + (transposed ? inner : outer);
            const int column = range.leftColumn() + (transposed ? outer : inner);
            fields << cellText(row, column);
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    // Lines are parted by a carriage return and line feed, but the text ends with a single line
    // feed.
    return lines.join(QStringLiteral("\r\n")) + QLatin1Char('\n');
}

void ZrSDataTable::copy()
{
    // May change the selection, so it has to come before clipboardText reads the selected ranges.
    restoreSavedSelection(true);
    BulkScope bulk(*this);
    QGuiApplication::clipboard()->setText(clipboardText(false));
}

void ZrSDataTable::copyAsRows()
{
    copyTransposed();
}

void ZrSDataTable::copyTransposed()
{
    restoreSavedSelection(true);
    BulkScope bulk(*this);
    QGuiApplication::clipboard()->setText(clipboardText(true));
}

// The copy must come first, because deleteSelection empties the texts that the clipboard is filled
// from. The bulk scopes of both calls nest inside this one, so the view's updates stay off until
// the whole cut is done.
void ZrSDataTable::cut()
{
    restoreSavedSelection(true);
    BulkScope bulk(*this);
    copy();
    deleteSelection();
}

// Empties each selected item that has text, in the grid and in the document together, and records
// both the cell's state and its item so that one undo brings them back.
void ZrSDataTable::deleteSelection()
{
    if (!doc)
        return;
    BulkScope bulk(*this);
    // False when there is no undo list or the group cannot be opened. The deletion then goes ahead
    // without records, and endGroup must not be called.
    const bool opened = undo && undo->beginGroup() == ZrUndoList::Done;
    const QList<QTableWidgetItem *> selected = selectedItems();
    for (QTableWidgetItem *cell : selected) {
        if (cell->text().isEmpty())
            continue;
        const int row = cell->row();
        const int column = cell->column();
        if (opened) {
            // The cell's highlight or mask comes back with its text.
            auto state = std::make_unique<ZrStatCellStateUndo>(doc, column, row);
            if (undo->push(state.get()))
                state.release();
            // Has to be made while the item still holds its text; after the setText below there
            // would be nothing to restore.
            auto record = std::make_unique<ItemRecord>(cell);
            if (undo->push(record.get()))
                record.release();
        }
        {
            SignalBlock block(*this);
            cell->setText(QString());
        }
        formulasStale = true;
        dirty = true;
        // The document is written directly here, as the item's own cellChanged is ignored. The
        // state is reset along with the text, so a later entry in this cell does not inherit the
        // old highlight or mask.
        doc->columns[column].setState(row, StatStateNormal);
        doc->columns[column].setText(row, QString());
        doc->columns[column].invalidateStatistics();
        refreshCell(row, column, false);
    }
    if (opened)
        undo->endGroup();
    markModified();
    emit notify();
}

// Places the clipboard's fields from the top left of the first selected range, commits each one,
// selects the pasted block and reruns the formula columns. The message about what did not fit
// comes last, when the undo group is closed.
void ZrSDataTable::paste()
{
    if (!doc)
        return;
    restoreSavedSelection(true);
    const QString text = QGuiApplication::clipboard()->text();
    // A clipboard without text (empty, or a picture alone) changes nothing.
    if (text.isEmpty())
        return;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // With nothing selected the paste starts at the first cell of column A.
    const int startRow = ranges.isEmpty() ? 0 : ranges.first().topRow();
    const int startColumn = ranges.isEmpty() ? 0 : ranges.first().leftColumn();
    const ZrStatPasteText::Placement placement
        = ZrStatPasteText::place(text, startRow, startColumn);
    {
        // The scope ends before the block is selected and update runs, so the later steps work
        // with the view's updates on again.
        BulkScope bulk(*this);
        const bool opened = undo && undo->beginGroup() == ZrUndoList::Done;
        for (const ZrStatPasteText::Field &field : placement.fields) {
            QTableWidgetItem *cell = ensureItem(field.row, field.column);
            if (opened) {
                // Records the item before its new text is set, so the group holds what the paste
                // overwrote.
                auto record = std::make_unique<ItemRecord>(cell);
                if (undo->push(record.get()))
                    record.release();
            }
            cell->setText(field.text);
            // The bulk scope makes the table ignore cellChanged, so each field must be committed
            // by hand or the document would keep its old contents.
            commitCell(field.row, field.column);
        }
        // Making a cell current also selects it, so the selection is cleared afterwards and only
        // the pasted block ends up selected.
        setCurrentCell(startRow, startColumn);
        clearSelection();
        if (opened)
            undo->endGroup();
    }
    // The end row and column are inclusive, hence the -1: 3 rows and 2 columns pasted at row 4,
    // column 1 select rows 4 to 6 and columns 1 to 2.
    if (placement.rows > 0 && placement.columns > 0)
        selectRange(startRow, startColumn, startRow + placement.rows - 1,
            startColumn + placement.columns - 1, 0, true);
    // Formula columns follow the pasted data.
    formulasStale = true;
    update();
    markModified();
    emit notify();
    // What did not fit is said once the paste stands (one undo step).
    const QString leftOut = ZrStatPasteText::leftOutMessage(placement, startRow, startColumn);
    if (!leftOut.isEmpty())
        ZrInteraction::information(this, tr("Paste"), leftOut);
}

void ZrSDataTable::finishFillDrag()
{
    // With no selection this is a default range, which has zero rows, so the test below skips the
    // fill. A seed that was never set is skipped the same way.
    const QTableWidgetSelectionRange target = selectedRanges().value(0);
    if (target.rowCount() > 0 && fillSeed.rowCount() > 0) {
        // One undo step for the whole fill: cell by cell only the current
        // cell's edit was recorded, and undo left the others filled.
        recordCommand([&] {
            BulkScope bulk(*this);
            // The rows come from the dragged selection but the columns from the seed, and each
            // seed column is continued on its own.
            for (int c = fillSeed.leftColumn(); c <= fillSeed.rightColumn(); ++c)
                FillColumn(QTableWidgetSelectionRange(target.topRow(), c, target.bottomRow(), c),
                    QTableWidgetSelectionRange(fillSeed.topRow(), c, fillSeed.bottomRow(), c));
        });
        // The next edit of the current cell starts from the filled text.
        const int row = QTableWidget::currentRow();
        const int column = QTableWidget::currentColumn();
        if (isLetterColumn(column) && row >= 0) {
            pendingUndo = std::make_unique<ItemRecord>(ensureItem(row, column));
            textBeforeEdit = cellText(row, column);
        }
        // Set before the update at the end, which is what reruns the formula columns over the
        // filled values.
        formulasStale = true;
        QTableWidget::clearSelection();
        setRangeSelected(fillSeed, true);
        markModified();
        emit notify();
    }
    update();
}

// Chooses a series from the class of the seed's first cell and writes it down the target rows of
// the seed's column. At most the first two seed rows are read; further ones have no influence on
// the series.
void ZrSDataTable::FillColumn(
    const QTableWidgetSelectionRange &target, const QTableWidgetSelectionRange &seed)
{
    const int column = seed.leftColumn();
    if (!doc || !isLetterColumn(column) || seed.rowCount() < 1)
        return;
    ZrStatColumn3 &source = doc->columns[column];
    const ZrStatCell first = source.cell(seed.topRow());
    const int kind = first.classify();
    QString current = first.text;
    const bool oneRow = seed.rowCount() == 1;
    ZrStringIncrementor names;
    ZrIntervalIncrementor intervals;
    double number = 0;
    double step = 0;
    enum Series { Nothing, Copy, Names, Intervals, Arithmetic } series = Nothing;
    if (oneRow) {
        if (kind == StatClassNumber) {
            // A single number is repeated unchanged, since one value gives no step to go by.
            series = Copy;
        } else if (kind == StatClassLabel) {
            names.setStart(current);
            series = Names;
        } else if (kind == StatClassInterval) {
            intervals.setStart(current);
            series = Intervals;
        }
    } else {
        const QString second = source.cell(seed.topRow() + 1).text;
        if (kind == StatClassNumber || kind == StatClassChangedNumber) {
            // The cells' own reading; a second cell that reads as no number counts 0.
            number = readCellNumber(first.text);
            // The step is the second number less the first: seeds 10 and 15 give 5, and the fill
            // writes 10, 15, 20. An empty second cell counts as 0, so a seed of 10 then steps by
            // -10 and writes 10, 0, -10.
            const double next = readCellNumber(second);
            step = (next == zrStatEmptyValue ? 0 : next) - number;
            current = formatPlainNumber(number, -1);
            series = Arithmetic;
        } else if (kind == StatClassLabel) {
            names.setStartWithStep(first.text, second);
            series = Names;
        } else if (kind == StatClassInterval) {
            intervals.setStart(current);
            series = Intervals;
        }
    }
    // A first cell of another class, such as an empty one, leaves the series at Nothing, and no
    // row is written.
    if (series != Nothing) {
        // The target is clamped to the table's rows at both ends before the loop, so a range
        // reaching outside it cannot address a row that does not exist.
        const int bottom = std::min(target.bottomRow(), zrStatRowCount - 1);
        for (int row = std::max(0, target.topRow()); row <= bottom; ++row) {
            // Each row is written before the series advances, so the first target row receives the
            // seed's first value, and a target that starts at the seed rewrites the seed with its
            // own series.
            doc->columns[column].setText(row, current);
            if (QTableWidgetItem *cell = ensureItem(row, column))
                cell->setText(current);
            switch (series) {
            case Names:
                current = names.next();
                break;
            case Intervals:
                current = intervals.next();
                break;
            case Arithmetic:
                number += step;
                current = formatPlainNumber(number, -1);
                break;
            default:
                break;
            }
        }
    }
    dirty = true;
    commitColumn(column);
}

void ZrSDataTable::quickGraph()
{
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    if (undo && undo->beginGroup() == ZrUndoList::Done) {
        // Made before assignColumn changes the options, so that undo returns to the choice of
        // columns from before.
        auto record = std::make_unique<ZrUndoEdit<ZrOptionStat3>>(&doc->options);
        if (undo->push(record.get()))
            record.release();
        undo->endGroup();
    }
    doc->options.assignColumn(clickedColumn);
    dirty = true;
    refreshHeaderColors();
    markModified();
    emit notify();
}

void ZrSDataTable::quickGroup()
{
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    // Asks for two empty columns, starting the search from the clicked one. A negative result
    // means there is no room, and the command ends without touching anything.
    const int target = doc->findEmptyColumns(clickedColumn, 2);
    if (target < 0)
        return;
    // For column C the text is "(group(C))". Passing false leaves the remembered formula alone, so
    // reuseFormula still repeats the user's own last one.
    applyFormula(target,
        QStringLiteral("(group(") + columnLetter(clickedColumn) + QStringLiteral("))"), false);
    dirty = true;
    refreshHeaderColors();
    markModified();
    emit notify();
}

void ZrSDataTable::quickSort()
{
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    // The formula reads and writes the same column: for B it is "(sort(B))", and the sorted values
    // replace the old ones. applyFormula records the old column, so one undo restores the order.
    applyFormula(clickedColumn,
        QStringLiteral("(sort(") + columnLetter(clickedColumn) + QStringLiteral("))"), false);
    dirty = true;
    refreshHeaderColors();
    markModified();
    emit notify();
}

void ZrSDataTable::quickStats()
{
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    // A reference, so the line below flips the option itself: a second use of the command on the
    // same column turns the statistics off again.
    bool &flag = doc->options.columnFlags[clickedColumn];
    flag = !flag;
    dirty = true;
    refreshHeaderColors();
    markModified();
    emit notify();
}

void ZrSDataTable::editTitle()
{
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    ZrSColumnTitleDlg dialog(doc->columns[clickedColumn].titleText, this);
    if (runDialog(dialog) == QDialog::Accepted)
        doc->columns[clickedColumn].titleText = dialog.title();
    redetectKinds();
    dirty = true;
    markModified();
    emit notify();
}

int ZrSDataTable::runDialog(QDialog &dialog)
{
    return ZrInteraction::instance().runDialog(&dialog);
}

void ZrSDataTable::enterFormula()
{
    restoreSavedSelection(true);
    enterFormulaAt(QTableWidget::currentRow(), QTableWidget::currentColumn());
}

// Uses the cell of the last right click, where enterFormula uses the current cell. Before any
// right click the column is -1 and enterFormulaAt returns at once.
void ZrSDataTable::OnRCFormula()
{
    enterFormulaAt(clickedRow, clickedColumn);
}

// Runs the formula in the document, notes any rows it was cut by and empties the items of the
// columns it rewrote. It does not copy the results into the grid: callers follow it with
// refreshAll. A document must be attached.
void ZrSDataTable::runFormulaColumn(
    int column, const QString &formula, ZrStatFormulaRunner::StoreRule rule)
{
    const ZrStatFormulaRunner::ColumnRun run = runner.runColumn(*doc, column, formula, rule);
    if (run.ran && isLetterColumn(column)) {
        const QString cut = ZrStatFormulaRunner::cutRowsMessage(column, run.rowsAsked);
        const double told = cut.isEmpty() ? 0 : run.rowsAsked;
        // A cut is noted when its row count differs from the one last told for this column. If a
        // formula asking for 12000 rows has been reported, a rerun says nothing, but 15000 is
        // reported. A table that keeps its cut rows notes them regardless of what was told; no
        // line is listed twice.
        if (told > 0 && (keepsCutRows || toldCut[column] != told) && !cutRows.contains(cut))
            cutRows << cut;
        // Set to 0 when the run fits, so a later cut of the same size is reported afresh.
        toldCut[column] = told;
    }
    if (run.cleared)
        emptyColumnItems(column);
    // A formula may fill a second column as well; its old items have to go too, or stale texts
    // would remain below a shorter result.
    if (isLetterColumn(run.secondColumn))
        emptyColumnItems(run.secondColumn);
}

QStringList ZrSDataTable::takeCutRows()
{
    // Hands over the lines and empties the list in one step, so no cut is told twice.
    return std::exchange(cutRows, QStringList());
}

ZrSDataTable::CutRowsScope::~CutRowsScope()
{
    // Scopes nest, as when applyFormula calls update, and only the outermost one speaks. With
    // keepsCutRows set the lines stay in the list until takeCutRows fetches them.
    if (--table.cutRowsDepth > 0 || table.keepsCutRows || table.cutRows.isEmpty())
        return;
    // As a paste that does not fit: said once the work stands.
    ZrInteraction::information(
        &table, tr("Column Formula"), table.takeCutRows().join(QLatin1Char('\n')));
}

// Formulas that read a whole column are rerun in full, since one changed cell can alter every
// result. The rest are rerun only near the edited row.
bool ZrSDataTable::evaluateFormulasAfterEdit(int row)
{
    bool met = false;
    bool wholeColumn = false;
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        ZrStatColumn3 &source = doc->columns[c];
        if (source.kind() != StatKindFormula || source.formula.isEmpty())
            continue;
        met = true;
        const QString formula = source.formula;
        if (ZrStatFormulaRunner::readsWholeColumn(formula)) {
            runFormulaColumn(c, formula, ZrStatFormulaRunner::RetryUnstored);
            wholeColumn = true;
            continue;
        }
        // Three rows on either side of the edit: row 10 reruns rows 7 to 13. Near the top, row 1
        // asks for -2 to 4, and the refresh below is clamped to rows 0 to 4.
        constexpr int editReach = 3;
        if (runner.runRows(*doc, c, formula, row - editReach, row + editReach)) {
            for (int r = std::max(0, row - editReach);
                 r <= std::min(zrStatRowCount - 1, row + editReach); ++r)
                refreshCell(r, c, false);
        }
    }
    // Done once after the loop, however many whole-column formulas ran, because it copies the
    // entire document into the grid.
    if (wholeColumn)
        refreshAll(false);
    return met;
}

// Callers that change data set formulasStale first; without it the formulas are skipped and only
// kinds and view are refreshed. With no host nothing happens and the flag stays set for a later
// call.
void ZrSDataTable::update()
{
    if (!host)
        return;
    CutRowsScope cutScope(*this);
    bool evaluated = false;
    if (formulasStale && doc) {
        // Runs from A to Z, so a formula that reads a formula column to its left works with that
        // column's new results.
        for (int c = 0; c < zrStatLetterColumns; ++c) {
            ZrStatColumn3 &source = doc->columns[c];
            if (source.kind() != StatKindFormula || source.formula.isEmpty())
                continue;
            runFormulaColumn(c, source.formula, ZrStatFormulaRunner::RetryUnstored);
            evaluated = true;
        }
    }
    formulasStale = false;
    if (evaluated)
        refreshAll(false);
    redetectKinds();
    repaintView();
}

void ZrSDataTable::enterFormulaAt(int row, int column)
{
    if (!doc || !isLetterColumn(column))
        return;
    // Declared before the dialog and the recorded work, so it ends after them: the message about
    // cut rows appears only when the undo group is closed and the listeners have been notified.
    CutRowsScope cutScope(*this);
    ZrEnterFormulaDlg dialog(this);
    dialog.columnLabel()->setText(columnLetter(column) + QStringLiteral(" ="));
    // Like a generator's count, one that is no number, below one row or
    // past the table's rows is refused before the formula runs.
    dialog.setRefusal([this, column](const QString &formula) {
        return ZrStatFormulaRunner::refusalOfCount(*doc, column, formula);
    });
    ZrStatColumn3 &target = doc->columns[column];
    // A column that already is a formula column opens with its formula and the box ticked, so
    // accepting the dialog unchanged keeps it one.
    if (target.kind() == StatKindFormula) {
        dialog.formula()->setText(target.formula);
        dialog.formulaColumn()->setChecked(true);
    }
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString formula = dialog.formula()->text();
    const bool formulaColumn = dialog.formulaColumn()->isChecked();
    recordCommand([&] {
        runFormulaColumn(column, formula, ZrStatFormulaRunner::RetryUnstored);
        lastFormula = formula;
        {
            // refreshAll must precede commitAll: it brings the run's results into the items, which
            // commitAll then reads. Reversed, the old item texts would be committed over the new
            // results.
            BulkScope bulk(*this);
            refreshAll(false);
            commitAll();
            if (formulaColumn) {
                // Set after commitAll, so the results are committed while the column still has its
                // former kind, and only then does it become a formula column.
                doc->columns[column].setChosenKind(StatKindFormula);
                doc->columns[column].formula = formula;
            }
        }
        // Kept inside the recorded work so that formula columns rerun by it are undone together
        // with this one.
        update();
    });
    dirty = true;
    // The next edit of this cell is compared with the text the formula left, not with the one from
    // before.
    textBeforeEdit = cellText(row, column);
    markModified();
    emit notify();
}

void ZrSDataTable::applyFormula(int column, const QString &formula, bool remember)
{
    // An empty formula is refused here, which makes reuseFormula harmless before any formula has
    // been remembered.
    if (!doc || formula.isEmpty() || !isLetterColumn(column))
        return;
    CutRowsScope cutScope(*this);
    const int notedColumn = QTableWidget::currentColumn();
    if (remember)
        lastFormula = formula;
    recordCommand([&] {
        runFormulaColumn(column, formula, ZrStatFormulaRunner::StoreCounted);
        // Makes the update below rerun the formula columns, as they may read the column just
        // written.
        formulasStale = true;
        dirty = true;
        {
            BulkScope bulk(*this);
            refreshAll(false);
            commitAll();
        }
        // Returns to the column that was current before the command, at its first row. The column
        // was noted before the work began.
        if (notedColumn >= 0)
            setCurrentCell(0, notedColumn);
        update();
    });
}

void ZrSDataTable::reuseFormula()
{
    restoreSavedSelection(false);
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty() && isLetterColumn(ranges.first().leftColumn()))
        applyFormula(ranges.first().leftColumn(), lastFormula, true);
    markModified();
    emit notify();
}

void ZrSDataTable::runGenerator(int kind)
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // No selection is passed to the dialog as -1. The column finally used is the dialog's own, and
    // applyFormula refuses it if it is no letter column.
    const int column = ranges.isEmpty() ? -1 : ranges.first().leftColumn();
    const int model = doc ? doc->options.firstCompleteDataSet().regressionModel : 0;
    ZrDataGeneratorDlg dialog(kind, column, model, this);
    // Remembered, so reuseFormula can run the same generator formula again on another column.
    if (runDialog(dialog) == QDialog::Accepted)
        applyFormula(dialog.getColumn(), dialog.getFormulaString(), true);
    markModified();
    emit notify();
}

void ZrSDataTable::generatePDF()
{
    // The generator takes its column from the selection, so the saved one has to be restored
    // before runGenerator reads it. The other three generator commands keep the same order.
    restoreSavedSelection(false);
    runGenerator(GenerateDistribution);
    update();
}

void ZrSDataTable::generateBivariate()
{
    restoreSavedSelection(false);
    runGenerator(GenerateBivariate);
    update();
}

void ZrSDataTable::generateTimeSeries()
{
    restoreSavedSelection(false);
    runGenerator(GenerateTimeSeries);
    update();
}

void ZrSDataTable::generateDiceRolls()
{
    restoreSavedSelection(false);
    runGenerator(GenerateDice);
    update();
}
