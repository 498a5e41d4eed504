// The data table's grid: building, attaching, the two-way writes between
// items and document, kinds and headers, cell editing, marking, graph drags,
// mouse, keys and focus. The commands are in ZrSDataTableCommands.cpp.
#include "ZrSDataTable.h"

#include "ZrNumberText.h"
#include "ZrSDataTableHost.h"
#include "ZrStatCellStateUndo.h"
#include "ZrStatData3.h"
#include "ZrStatHeaderView.h"
#include "ZrUndoList.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {
const QColor highlightedBackground(50, 255, 0);
const QColor maskedBackground(200, 200, 200);
// The alpha of a header whose kind is left on automatic; a chosen kind paints at 255.
constexpr int headerAlphaAuto = 128;
constexpr int fillHandleSize = 8;
constexpr int fillHandleInset = 5;
constexpr int fillCursorHotSpot = 2;

/// How a data set's dragged point writes back (ZrOptionDataSet::dragMode).
enum DragMode { DragXTenths = 0, DragXWhole = 1, DragYTenths = 2, DragYWhole = 3, DragBoth = 5 };

// Guards the indexes into lastRow and the document's columns, so it must agree with their size.
bool isLetterColumn(int column)
{
    return column >= 0 && column < zrStatLetterColumns;
}

bool isGridRow(int row)
{
    return row >= 0 && row < zrStatRowCount;
}

QString columnLetter(int column)
{
    return QString(QChar('A' + column));
}
} // namespace

ZrSDataTable::ZrSDataTable(QWidget *parent)
    : QTableWidget(zrStatRowCount, zrStatLetterColumns, parent)
{
    header = new ZrStatHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(header);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, &ZrSDataTable::headerClicked);
    connect(header, &QWidget::customContextMenuRequested, this, &ZrSDataTable::headerRightClicked);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);

    QStringList labels;
    for (int c = 0; c < zrStatLetterColumns; ++c)
        labels << columnLetter(c) + QStringLiteral("\nx");
    // Creates the header items. The font loop below and refreshHeaderText skip a column that has
    // no item, so the labels have to come first.
    setHorizontalHeaderLabels(labels);
    // Makes move events arrive with no button held; without them the pointer could not be noticed
    // over the fill handle.
    setMouseTracking(true);
    QPixmap picture(QStringLiteral(":/cursors/filldown.bmp"));
    if (picture.isNull()) {
        fillCursor = QCursor(Qt::ArrowCursor);
    } else {
        // The picture serves as its own mask, so its light pixels turn transparent.
        picture.setMask(QBitmap::fromPixmap(picture));
        fillCursor = QCursor(picture, fillCursorHotSpot, fillCursorHotSpot);
    }

    itemFont = QTableWidgetItem().font();
    const QFontMetrics metrics(itemFont);
    // Wide enough for a group interval with some room to spare.
    const int width = int(1.5 * metrics.horizontalAdvance(QStringLiteral(" 10-20 ")));
    verticalHeader()->setMinimumSectionSize(int(1.2 * metrics.height()));
    const QFont headerFont(QStringLiteral("Helvetica"), 13);
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        if (QTableWidgetItem *section = horizontalHeaderItem(c))
            section->setFont(headerFont);
        setColumnWidth(c, width);
        // The highest row in which ensureItem has made an item. It is 0 both for an empty column
        // and for one with an item in row 0 alone, so loops up to it must allow for a missing
        // item.
        lastRow[c] = 0;
    }

    connect(this, &QTableWidget::cellChanged, this, &ZrSDataTable::slotCellChanged);
    connect(this, &QTableWidget::currentCellChanged, this, &ZrSDataTable::slotCurrentCellChanged);
    createActions();
}

ZrSDataTable::BulkScope::BulkScope(ZrSDataTable &table) : table(table)
{
    // Scopes may nest, and only the outermost switches painting. In rebuildGrid, which calls
    // refreshAll, the depth runs 1, 2, 1, 0, and updates come back at the last step.
    if (table.bulkDepth++ == 0)
        table.setUpdatesEnabled(false);
}

ZrSDataTable::BulkScope::~BulkScope()
{
    if (--table.bulkDepth == 0)
        table.setUpdatesEnabled(true);
}

ZrSDataTable::~ZrSDataTable()
{
    // The document may by now point at another table, whose link must stay.
    if (doc && doc->dataTable() == this)
        doc->setDataTable(nullptr);
}

void ZrSDataTable::setStatWidget(ZrSDataTableHost *newHost)
{
    if (newHost == host)
        return;
    host = newHost;
    // The waiting records and the cut totals belong to the old host's data and must not reach the
    // new host's undo list.
    pendingUndo.reset();
    secondPendingUndo.reset();
    std::fill(std::begin(toldCut), std::end(toldCut), 0.0);
    if (doc && doc->dataTable() == this)
        doc->setDataTable(nullptr);
    doc = nullptr;
    undo = nullptr;
    if (!host)
        return;
    {
        // Items are kept (undo records point at them); only their texts go.
        SignalBlock block(*this);
        for (int c = 0; c < zrStatLetterColumns; ++c)
            emptyColumnItems(c);
    }
    doc = host->hostDocument();
    undo = host->hostUndoList();
    if (doc)
        doc->setDataTable(this);
    // The document fills the grid before the grid is committed back. The other way round, the
    // texts just emptied would be written over the document's cells.
    refreshAll(false);
    if (doc) {
        refreshHeaderColors();
        commitAll();
    }
}

QString ZrSDataTable::cellText(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

QTableWidgetItem *ZrSDataTable::ensureItem(int row, int column)
{
    // Null tells the caller that the position lies outside the grid.
    if (!isGridRow(row) || !isLetterColumn(column))
        return nullptr;
    if (QTableWidgetItem *existing = item(row, column))
        return existing;
    auto *created = new QTableWidgetItem;
    created->setFont(itemFont);
    // Setting an item emits cellChanged, which slotCellChanged would otherwise take for a user's
    // edit.
    SignalBlock block(*this);
    setItem(row, column, created);
    // commitColumn and emptyColumnItems stop at this row, so an item below it would be passed
    // over.
    lastRow[column] = std::max(lastRow[column], row);
    return created;
}

int ZrSDataTable::lastRowOf(int column) const
{
    return isLetterColumn(column) ? lastRow[column] : 0;
}

// Writes one item's text into the document, in the way the column's kind asks for. The kind also
// decides which neighbour is involved: a group pushes its interval into the frequency columns on
// its right, a frequency cell fetches its value from the column it is paired with, and other kinds
// take their count from a frequency column directly to the right.
void ZrSDataTable::commitCell(int row, int column)
{
    if (!doc || !isGridRow(row) || !isLetterColumn(column))
        return;
    ZrStatColumn3 &target = doc->columns[column];
    const QString text = cellText(row, column);
    ZrStatCell existing;
    const bool hasCell = target.findCell(row, existing);
    switch (target.kind()) {
    case StatKindGroup: {
        if (IsGroupString(text)) {
            // Text that is no interval blanks a cell that exists but does not create one.
            target.setText(row, text);
        } else if (hasCell) {
            ZrStatCell &cell = target.cellFor(row, true);
            cell.value = cell.upper = zrStatEmptyValue;
            cell.text.clear();
        }
        if (hasCell || IsGroupString(text))
            target.cellFor(row, true).frequency = 0;
        target.invalidateStatistics();
        ZrStatValue interval;
        interval.setFromText(text);
        // The whole run of frequency columns next to the group shares its interval: with a group
        // in A and frequencies in B and C, both get the bounds of A. The first column of another
        // kind ends the run.
        for (int f = column + 1;
             f < zrStatLetterColumns && doc->columns[f].kind() == StatKindFrequency; ++f) {
            ZrStatColumn3 &frequencyColumn = doc->columns[f];
            ZrStatCell present;
            // Nothing on either side, so no empty cell is created.
            if (!frequencyColumn.findCell(row, present) && interval.isEmpty())
                continue;
            ZrStatCell &cell = frequencyColumn.cellFor(row, true);
            cell.value = interval.value;
            cell.upper = interval.upper;
            frequencyColumn.frequencyFromText(row);
            frequencyColumn.invalidateStatistics();
        }
        break;
    }
    case StatKindFrequency: {
        // A frequency column with no data or group column to its left has nothing to count, and
        // its text is not committed.
        const int paired = FindFreqDataColumn(column);
        if (paired < 0)
            return;
        const QString pairedText = cellText(row, paired);
        // A row that is blank in both columns gets no cell.
        if (!hasCell && text.isEmpty() && pairedText.isEmpty())
            return;
        ZrStatValue pairedValue;
        pairedValue.setFromText(pairedText);
        ZrStatCell &cell = target.cellFor(row, true);
        // The frequency cell carries the paired value as well as its own count, so it must be
        // committed again when the paired column changes. slotCellChanged does that for the edited
        // row.
        cell.value = pairedValue.value;
        cell.upper = pairedValue.upper;
        cell.setFrequencyText(text);
        // With no paired value to count, the typed text is kept as the cell's own content and the
        // frequency stays 0.
        if (cell.isEmpty()) {
            cell.setFromText(text);
            cell.text = text;
            cell.frequency = 0;
        }
        target.invalidateStatistics();
        break;
    }
    default: {
        target.setText(row, text);
        target.invalidateStatistics();
        // Looked up again because setText may have added, changed or removed the cell; the code
        // below needs its present state.
        if (!target.findCell(row, existing))
            break;
        if (column + 1 < zrStatLetterColumns
            && doc->columns[column + 1].kind() == StatKindFrequency) {
            // The count is read from the neighbour's item, not from its document cell, so it does
            // not matter which of the two columns is committed first. Text that gives no number
            // counts as 0.
            const double number = readCellNumber(cellText(row, column + 1));
            target.setFrequency(row, number == zrStatEmptyValue ? 0 : truncatedToInt(number));
            // Highlighting or masking a value marks its frequency cell too.
            doc->columns[column + 1].setState(row, existing.state());
        } else if (!existing.isEmpty()) {
            // Without a frequency column each filled cell counts once.
            target.setFrequency(row, 1);
        }
        break;
    }
    }
}

void ZrSDataTable::commitColumn(int column)
{
    if (!doc || !isLetterColumn(column))
        return;
    doc->columns[column].index = column;
    // Runs to the last row that has an item, that row included; document cells further down are
    // left alone.
    for (int row = 0; row <= lastRow[column]; ++row)
        commitCell(row, column);
}

void ZrSDataTable::commitAll()
{
    for (int c = 0; c < zrStatLetterColumns; ++c)
        commitColumn(c);
}

// The reverse of commitCell: shows the document's cell in its item. It does not check the document
// or the indexes, so callers must; refreshCell does so for a single cell. A position with neither
// an item nor a document cell is left bare.
void ZrSDataTable::refreshCellContents(int row, int column, bool withUndo)
{
    ZrStatCell cell;
    const bool hasCell = doc->columns[column].findCell(row, cell);
    QTableWidgetItem *target = item(row, column);
    if (!target) {
        if (!hasCell)
            return;
        target = ensureItem(row, column);
    }
    // Changes to text, colour and font all emit cellChanged, which would send the value back to
    // the document as an edit.
    SignalBlock block(*this);
    const QString text = hasCell ? cell.text : QString();
    // Only a real difference is written, so an unchanged cell adds no undo record.
    if (target->text() != text) {
        if (withUndo && undo) {
            // Made before setText, while the item still has its old text. The record is released
            // only if the list accepts it; otherwise it is deleted at the end of this block.
            auto record = std::make_unique<ItemRecord>(target);
            if (undo->push(record.get()))
                record.release();
        }
        target->setText(text);
    }
    const int state = hasCell ? cell.state() : int(StatStateNormal);
    // A normal cell paints the palette's base, under the palette's text.
    const QBrush background = state == StatStateHighlighted ? QBrush(highlightedBackground)
        : state == StatStateMasked                          ? QBrush(maskedBackground)
                                                            : QBrush();
    if (target->background() != background)
        target->setBackground(background);
    QFont font = itemFont;
    // The first selected cell refreshed in a graph drag turns bold at one and a half times the
    // size, and uses up the flag. modifyData sets the flag again on each move.
    if (doc->pointDrag && target->isSelected()) {
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.5);
        doc->pointDrag = false;
    }
    if (target->font() != font)
        target->setFont(font);
}

void ZrSDataTable::refreshCell(int row, int column, bool withUndo)
{
    if (!doc || !isGridRow(row) || !isLetterColumn(column))
        return;
    refreshCellContents(row, column, withUndo);
    refreshHeaderText(column);
}

void ZrSDataTable::refreshAll(bool withUndo)
{
    if (!doc)
        return;
    BulkScope bulk(*this);
    // Remembers whether the group really opened, so that endGroup is called only to match it.
    const bool opened = withUndo && undo && undo->beginGroup() == ZrUndoList::Done;
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        // Items below the column's last document row keep their text, which is why setStatWidget
        // empties the items before it calls this.
        const int rows = std::min(doc->columns[c].rowCount(), zrStatRowCount);
        for (int row = 0; row < rows; ++row)
            refreshCellContents(row, c, withUndo);
        refreshHeaderText(c);
    }
    // Takes the enlarged drag font off the first selected range, including rows that the loop
    // above did not reach.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &first = ranges.first();
        SignalBlock block(*this);
        for (int row = first.topRow(); row <= first.bottomRow(); ++row) {
            for (int c = first.leftColumn(); c <= first.rightColumn(); ++c) {
                QTableWidgetItem *cell = ensureItem(row, c);
                if (cell && cell->font() != itemFont)
                    cell->setFont(itemFont);
            }
        }
    }
    if (opened)
        undo->endGroup();
}

void ZrSDataTable::rebuildGrid()
{
    BulkScope bulk(*this);
    // Committing first lets the typed texts win; the refresh then shows what the document made of
    // them.
    commitAll();
    refreshAll(false);
}

// Works out the automatic kinds again, for one column or, with a negative number, for all of them.
// A kind decides how commitCell stores a text, so a detected change commits the whole grid anew.
void ZrSDataTable::redetectKinds(int column)
{
    if (!doc)
        return;
    bool changed = false;
    const auto frequencyAfterGroup = [this](int left) {
        if (left < 0 || left + 1 >= zrStatLetterColumns)
            return;
        // A data column directly right of a group becomes its frequency column. The pass over all
        // columns goes left to right, so in a group followed by two data columns only the first is
        // turned: by the time the second is looked at, its left neighbour is no longer a group.
        if (doc->columns[left].kind() == StatKindGroup
            && doc->columns[left + 1].kind() == StatKindData)
            doc->columns[left + 1].setKind(StatKindFrequency);
    };
    if (column < 0) {
        for (int c = 0; c < zrStatLetterColumns; ++c)
            changed |= doc->columns[c].detectKind();
        for (int c = 0; c + 1 < zrStatLetterColumns; ++c)
            frequencyAfterGroup(c);
        for (int c = 0; c < zrStatLetterColumns; ++c)
            refreshHeaderText(c);
    } else if (isLetterColumn(column)) {
        changed = doc->columns[column].detectKind();
        // The column may itself be the frequency column of a group on its left.
        frequencyAfterGroup(column - 1);
        frequencyAfterGroup(column);
        refreshHeaderText(column);
        if (column + 1 < zrStatLetterColumns)
            refreshHeaderText(column + 1);
    }
    refreshHeaderColors();
    if (changed) {
        dirty = true;
        commitAll();
    }
}

void ZrSDataTable::refreshHeaderText(int column)
{
    if (!doc || !isLetterColumn(column))
        return;
    QTableWidgetItem *section = horizontalHeaderItem(column);
    if (!section)
        return;
    ZrStatColumn3 &source = doc->columns[column];
    QString symbol;
    switch (source.kind()) {
    case StatKindData:
        symbol = QStringLiteral("x");
        break;
    case StatKindLabel:
        symbol = QStringLiteral("ABC");
        break;
    case StatKindGroup:
        symbol = tr("10-20");
        break;
    case StatKindFormula:
        symbol = QStringLiteral("=");
        break;
    case StatKindFrequency:
        symbol = QStringLiteral("f");
        break;
    // Any other kind leaves the second header line empty.
    default:
        break;
    }
    // The first line is the column's title, or its letter when it has none.
    const QString title = source.titleText.isEmpty() ? columnLetter(column) : source.titleText;
    const QString text = title + QLatin1Char('\n') + symbol;
    if (section->text() != text)
        section->setText(text);
}

void ZrSDataTable::refreshHeaderColors()
{
    if (!doc)
        return;
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        QTableWidgetItem *section = horizontalHeaderItem(c);
        if (!section)
            continue;
        QColor color = ZrGetColumnColor(c);
        color.setAlpha(doc->columns[c].chosenKind == StatKindAuto ? headerAlphaAuto : 255);
        if (section->foreground().color() != color)
            section->setForeground(color);
    }
}

QColor ZrSDataTable::ZrGetColumnColor(int column)
{
    if (doc) {
        // Searched from the last data set down, so where several use the column the highest
        // numbered one gives the colour: with sets 0 and 2 both on it, set 2 wins. An unused
        // column is black.
        for (int i = zrStatDataSetCount - 1; i >= 0; --i) {
            const ZrOptionDataSet &dataSet = doc->options.dataSets[i];
            if (dataSet.column1 == column || dataSet.column2 == column || dataSet.column3 == column)
                return dataSet.displayColor();
        }
    }
    return QColor(0, 0, 0);
}

// Finds the column whose values a frequency column counts, or -1. It steps left over neighbouring
// frequency columns: with a group in A and frequencies in B and C, asking for C passes B and
// returns 0. It also notes the partner's kind in the frequency column, so it is not a pure lookup.
int ZrSDataTable::FindFreqDataColumn(int column)
{
    if (!doc || !isLetterColumn(column) || doc->columns[column].kind() != StatKindFrequency)
        return -1;
    int paired = column - 1;
    while (paired >= 0 && doc->columns[paired].kind() == StatKindFrequency)
        --paired;
    if (paired < 0)
        return -1;
    const int pairedKind = doc->columns[paired].kind();
    if (pairedKind != StatKindData && pairedKind != StatKindGroup)
        return -1;
    doc->columns[column].pairedKind = pairedKind;
    return paired;
}

bool ZrSDataTable::IsGroupString(const QString &text) const
{
    // Looks for a hyphen and nothing more; the bounds themselves are read by ZrStatValue.
    return text.contains(QLatin1Char('-'));
}

void ZrSDataTable::setKindOfCurrent(int chosenKind)
{
    // Works on the column last set through setCurrentColumnIndex, which need not be that of the
    // current cell.
    if (!doc || !isLetterColumn(clickedColumn))
        return;
    ZrStatColumn3 &target = doc->columns[clickedColumn];
    // Read before setChosenKind, because leaving a group or frequency column also calls for a
    // rewrite of its cells.
    const int oldKind = target.kind();
    target.setChosenKind(chosenKind);
    const bool commit = oldKind == StatKindFrequency || oldKind == StatKindGroup
        || chosenKind == StatKindFrequency || chosenKind == StatKindFormula;
    refreshColumnKind(clickedColumn, commit);
    dirty = true;
    refreshHeaderColors();
    if (chosenKind != StatKindGroup)
        redetectKinds();
    if (chosenKind == StatKindFormula)
        formulasStale = true;
    markModified();
    emit notify();
}

void ZrSDataTable::refreshColumnKind(int column, bool commit)
{
    refreshHeaderText(column);
    if (!commit)
        return;
    commitColumn(column);
    if (column > 1)
        commitColumn(column - 1);
}

// This slot and the five after it differ only in the kind they pass on.
void ZrSDataTable::setAuto()
{
    setKindOfCurrent(StatKindAuto);
}

void ZrSDataTable::setData()
{
    setKindOfCurrent(StatKindData);
}

void ZrSDataTable::setLabel()
{
    setKindOfCurrent(StatKindLabel);
}

void ZrSDataTable::setGroup()
{
    setKindOfCurrent(StatKindGroup);
}

void ZrSDataTable::setFrequency()
{
    setKindOfCurrent(StatKindFrequency);
}

void ZrSDataTable::setFormula()
{
    setKindOfCurrent(StatKindFormula);
}

void ZrSDataTable::headerClicked(int section)
{
    // A section other than 0 changes kind on the second of two clicks in a row. C, C cycles column
    // C, while C, D, C only remembers the latest section each time. A mouse press in the cells
    // also breaks the pair.
    if (section == 0 || section != lastClickedSection) {
        lastClickedSection = section;
        return;
    }
    // The second click of a pair; the next pair starts afresh.
    lastClickedSection = -1;
    if (!doc || !isLetterColumn(section))
        return;
    doc->columns[section].cycleChosenKind();
    // All columns are checked, since a new kind here can change what a neighbour counts as.
    redetectKinds();
    refreshHeaderText(section);
    refreshHeaderColors();
    commitColumn(section);
    if (section > 1)
        commitColumn(section - 1);
    formulasStale = true;
    dirty = true;
    markModified();
    emit notify();
}

void ZrSDataTable::slotCurrentCellChanged(int row, int column, int, int)
{
    if (!doc)
        return;
    doc->currentRow = row;
    doc->currentColumn = column;
    // The text and the record below hold the cell as it was before editing; slotCellChanged
    // compares with the one and pushes the other.
    textBeforeEdit = cellText(row, column);
    // The record needs an item to point at, so even an empty cell gets one. Without a valid
    // current cell there is no record.
    QTableWidgetItem *cell = ensureItem(row, column);
    pendingUndo = cell ? std::make_unique<ItemRecord>(cell) : nullptr;
    freshCell = true;
    // Gaining focus can make a cell current by itself, which is no change to the document.
    if (!inFocusIn)
        markModified();
    emit notify();
}

void ZrSDataTable::slotCellChanged(int row, int column)
{
    // Program writes made under a SignalBlock stop here, so what follows sees the other changes
    // only.
    if (signalsHeld() || !doc || !isGridRow(row) || !isLetterColumn(column))
        return;
    CutRowsScope cutScope(*this);
    commitCell(row, column);
    // cellChanged also fires for changes of font or colour; with the text as before there is
    // nothing to undo or recalculate.
    if (cellText(row, column) == textBeforeEdit) {
        pendingUndo.reset();
        return;
    }
    dirty = true;
    bool met = evaluateFormulasAfterEdit(row);
    // Frequency cells hold a copy of the value they count, so this row's are written again after
    // the edit and the formulas.
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        if (doc->columns[c].kind() == StatKindFrequency) {
            commitCell(row, c);
            met = true;
        }
    }
    if (met)
        update();
    // During a graph drag the records wait for endModifyData, which turns the whole drag into one
    // step.
    if (!graphEdit && pendingUndo && undo) {
        undo->beginGroup();
        if (undo->push(pendingUndo.get()))
            pendingUndo.release();
        pendingUndo.reset();
        undo->endGroup();
        // A further edit of the same cell is its own step.
        if (row == QTableWidget::currentRow() && column == QTableWidget::currentColumn()) {
            pendingUndo = std::make_unique<ItemRecord>(item(row, column));
            textBeforeEdit = cellText(row, column);
        }
    }
    formulasStale = false;
    redetectKinds(column);
    markModified();
    emit notify();
}

void ZrSDataTable::toggleHighlight()
{
    useSavedSelection = true;
    setSelectionState(StatStateHighlighted);
    emit notify();
}

void ZrSDataTable::toggleMask()
{
    useSavedSelection = true;
    setSelectionState(StatStateMasked);
    emit notify();
}

// Toggles the state for the selection as a whole. If two of three selected cells are highlighted,
// all three become highlighted; called again, it finds them all alike and sets them back to
// normal.
void ZrSDataTable::setSelectionState(int state)
{
    if (!doc)
        return;
    // Pressing a toolbar button can take the focus from the table, so the selection saved at that
    // moment is brought back first.
    restoreSavedSelection(true);
    // Lists only cells that have an item, so bare positions in the selection are not marked.
    const QList<QTableWidgetItem *> selected = selectedItems();
    bool allHaveState = true;
    for (const QTableWidgetItem *cell : selected) {
        if (doc->columns[cell->column()].cell(cell->row()).state() != state) {
            allHaveState = false;
            break;
        }
    }
    const int newState = allHaveState ? int(StatStateNormal) : state;
    const bool opened = undo && undo->beginGroup() == ZrUndoList::Done;
    for (const QTableWidgetItem *cell : selected) {
        const int row = cell->row();
        const int column = cell->column();
        if (opened) {
            // Made before setState, while the document cell still has its old state.
            auto record = std::make_unique<ZrStatCellStateUndo>(doc, column, row);
            if (undo->push(record.get()))
                record.release();
        }
        doc->columns[column].setState(row, newState);
        commitCell(row, column);
    }
    if (opened)
        undo->endGroup();
    refreshAll(false);
    markModified();
}

// Starts a graph drag: notes the cells behind the dragged point as they are now and selects them.
// modifyData then writes each move, and endModifyData closes the edit; until then graphEdit keeps
// slotCellChanged from pushing undo steps.
void ZrSDataTable::beginModifyData(const ZrSRegionRec &region)
{
    if (!doc || region.dataSet < 0 || region.dataSet >= zrStatDataSetCount)
        return;
    graphEdit = true;
    const ZrOptionDataSet &dataSet = doc->options.dataSets[region.dataSet];
    pendingUndo.reset();
    secondPendingUndo.reset();
    clearSelection();
    const int first = dataSet.column(0);
    if (QTableWidgetItem *cell = ensureItem(region.row, first)) {
        pendingUndo = std::make_unique<ItemRecord>(cell);
        textBeforeEdit = cell->text();
        selectCell(region.row, first);
    }
    // Only this mode moves two cells, x in the set's first column and y in its second.
    if (dataSet.dragMode() == DragBoth) {
        const int second = dataSet.column(1);
        if (QTableWidgetItem *cell = ensureItem(region.row, second)) {
            secondPendingUndo = std::make_unique<ItemRecord>(cell);
            secondTextBeforeEdit = cell->text();
            selectCell(region.row, second);
        }
    }
}

void ZrSDataTable::modifyData(const ZrSRegionRec &region, const ZrPoint &point)
{
    if (!doc || region.dataSet < 0 || region.dataSet >= zrStatDataSetCount
        || !isGridRow(region.row))
        return;
    doc->pointDrag = true;
    const ZrOptionDataSet &dataSet = doc->options.dataSets[region.dataSet];
    // The document gets the value first and the item is refreshed from it, without undo, since the
    // drag's start is already recorded.
    const auto store = [this, &region](int column, double value) {
        if (!isLetterColumn(column))
            return;
        doc->columns[column].setValue(region.row, value);
        doc->columns[column].invalidateStatistics();
        refreshCell(region.row, column, false);
    };
    // The mode picks the coordinate and the rounding. A y of 3.46 is stored as 3.5 in tenths and
    // as 3 in whole numbers. The modes with one coordinate write to the set's first column, for y
    // as well as x.
    switch (dataSet.dragMode()) {
    case DragXTenths:
        store(dataSet.column(0), roundToDecimals(point.x, 1));
        break;
    case DragXWhole:
        store(dataSet.column(0), roundToDecimals(point.x, 0));
        break;
    case DragYTenths:
        store(dataSet.column(0), roundToDecimals(point.y, 1));
        break;
    case DragYWhole:
        store(dataSet.column(0), roundToDecimals(point.y, 0));
        break;
    case DragBoth:
        store(dataSet.column(0), roundToDecimals(point.x, 1));
        store(dataSet.column(1), roundToDecimals(point.y, 1));
        break;
    default:
        break;
    }
    update();
}

void ZrSDataTable::endModifyData()
{
    if (!doc)
        return;
    // Cleared before the refresh, so that the refresh gives the dragged cells their normal font
    // back.
    doc->pointDrag = false;
    refreshAll(false);
    graphEdit = false;
    // One group for both records, so a single undo returns x and y together.
    if (pendingUndo && undo && undo->beginGroup() == ZrUndoList::Done) {
        for (std::unique_ptr<ItemRecord> *record : {&pendingUndo, &secondPendingUndo}) {
            if (*record && undo->push(record->get()))
                record->release();
            // After a release this does nothing; a record the list refused is deleted here.
            record->reset();
        }
        undo->endGroup();
    }
    pendingUndo.reset();
    secondPendingUndo.reset();
    markModified();
    emit notify();
    update();
}

void ZrSDataTable::selectRange(int top, int left, int bottom, int right, int, bool select)
{
    // Limits are pulled into the grid, not refused: a top of -3 becomes row 0. The unnamed
    // argument is ignored.
    top = std::clamp(top, 0, zrStatRowCount - 1);
    bottom = std::clamp(bottom, 0, zrStatRowCount - 1);
    left = std::clamp(left, 0, zrStatLetterColumns - 1);
    right = std::clamp(right, 0, zrStatLetterColumns - 1);
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), select);
}

bool ZrSDataTable::isCellSelected(int row, int column) const
{
    if (!isGridRow(row) || !isLetterColumn(column))
        return false;
    // Asks the selection model, which also knows cells that have no item.
    return selectionModel()->isSelected(model()->index(row, column));
}

void ZrSDataTable::clearSelection()
{
    QTableWidget::clearSelection();
}

void ZrSDataTable::selectCell(int row, int column)
{
    if (isGridRow(row) && isLetterColumn(column))
        selectionModel()->select(model()->index(row, column), QItemSelectionModel::Select);
}

void ZrSDataTable::scrollToCell(int row, int column)
{
    if (isGridRow(row) && isLetterColumn(column))
        scrollTo(model()->index(row, column));
}

void ZrSDataTable::setCurrentColumnIndex(int column, int row)
{
    // Sets the target of the header and cell menu commands without moving the current cell. Note
    // the order: column first, then row.
    clickedColumn = column;
    clickedRow = row;
}

void ZrSDataTable::markModified()
{
    if (host)
        host->markHostModified();
}

void ZrSDataTable::repaintView()
{
    // An item view paints on its viewport, so the repaint is requested there.
    viewport()->update();
}

void ZrSDataTable::emptyColumnItems(int column)
{
    if (!isLetterColumn(column))
        return;
    // Held so that the emptied texts do not reach the document as edits.
    SignalBlock block(*this);
    for (int row = 0; row <= lastRow[column]; ++row) {
        if (QTableWidgetItem *cell = item(row, column); cell && !cell->text().isEmpty())
            cell->setText(QString());
    }
}

void ZrSDataTable::restoreSavedSelection(bool onlyWhenFlagged)
{
    if ((onlyWhenFlagged && !useSavedSelection) || savedSelection.isEmpty())
        return;
    QTableWidget::clearSelection();
    // Only the first saved range comes back. With nothing saved, the present selection stays as it
    // is.
    setRangeSelected(savedSelection.first(), true);
}

void ZrSDataTable::paintEvent(QPaintEvent *event)
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &first = ranges.first();
        // visualItemRect needs an item, so the corner cell gets one if it is bare. Doing this at
        // each paint keeps the handle in place as the view scrolls.
        if (QTableWidgetItem *corner = ensureItem(first.bottomRow(), first.rightColumn())) {
            const QRect cell = visualItemRect(corner);
            // The handle straddles the corner: for a cell ending at (100, 40) it covers (95, 35)
            // to (102, 42).
            fillHandleRect = QRect(cell.bottomRight() - QPoint(fillHandleInset, fillHandleInset),
                QSize(fillHandleSize, fillHandleSize));
        }
    }
    QTableWidget::paintEvent(event);
}

void ZrSDataTable::mouseMoveEvent(QMouseEvent *event)
{
    copiedEvent.reset();
    if (fillState == FillDragging) {
        // The selection grows only along the seed's columns.
        copiedEvent = std::make_unique<QMouseEvent>(event->type(),
            QPointF(pinnedX, event->position().y()), event->globalPosition(), event->button(),
            event->buttons(), event->modifiers(), event->pointingDevice());
        QTableWidget::mouseMoveEvent(copiedEvent.get());
        // The target runs from the seed's top row to the row under the pointer.
        const int row = rowAt(int(event->position().y()));
        // A pointer past the rows gives -1 and leaves the selection alone. With a seed in rows 2
        // to 4, a pointer on row 9 selects 2 to 9, and one on row 3 still selects 2 to 4, so the
        // seed never shrinks.
        if (row >= 0 && fillSeed.rowCount() > 0) {
            QTableWidget::clearSelection();
            setRangeSelected(QTableWidgetSelectionRange(fillSeed.topRow(), fillSeed.leftColumn(),
                                 std::max(row, fillSeed.bottomRow()), fillSeed.rightColumn()),
                true);
        }
        return;
    }
    // A press starts a fill only from the state set here, so hovering decides what the next press
    // means.
    if (fillHandleRect.contains(event->position().toPoint())) {
        viewport()->setCursor(fillCursor);
        fillState = FillOverHandle;
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
        fillState = FillIdle;
    }
    // The last x before a drag, used while dragging to hold the pointer in its column.
    pinnedX = int(event->position().x());
    QTableWidget::mouseMoveEvent(event);
}

void ZrSDataTable::mousePressEvent(QMouseEvent *event)
{
    lastClickedSection = -1;
    // Mouse events arrive accepted. Clearing that first lets isAccepted() tell below whether one
    // of the handlers took the press.
    event->ignore();
    if (event->button() == Qt::LeftButton)
        leftButtonPressed(event);
    else if (event->button() == Qt::RightButton)
        rightButtonPressed(event);
    if (!event->isAccepted())
        QTableWidget::mousePressEvent(event);
}

void ZrSDataTable::leftButtonPressed(QMouseEvent *event)
{
    if (fillState != FillOverHandle)
        return;
    fillState = FillDragging;
    // With no selection this is an empty range, whose row count of 0 makes mouseMoveEvent leave
    // the selection alone.
    fillSeed = selectedRanges().value(0);
    // Keeps the press from the base class, which would reduce the selection to the cell under the
    // pointer.
    event->accept();
}

void ZrSDataTable::rightButtonPressed(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.row() < 0 || index.column() < 0)
        return;
    // Set before the menu opens, because its commands act on this cell.
    setCurrentColumnIndex(index.column(), index.row());
    setMenuVisibility();
    menu.popup(event->globalPosition().toPoint());
    event->accept();
}

void ZrSDataTable::headerRightClicked(const QPoint &position)
{
    const int section = header->logicalIndexAt(position);
    if (section < 0)
        return;
    setCurrentColumnIndex(section, 0);
    setMenuVisibility();
    menu.popup(header->mapToGlobal(position));
}

void ZrSDataTable::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (fillState == FillDragging)
            finishFillDrag();
        fillState = FillIdle;
    }
    // The view always sees the release, which ends its own drag selection.
    QTableWidget::mouseReleaseEvent(event);
}

void ZrSDataTable::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractItemView::mouseDoubleClickEvent(event);
}

void ZrSDataTable::keyPressEvent(QKeyEvent *event)
{
    // An equals sign as the first key in a newly current cell starts a formula; after any other
    // key it is ordinary text.
    if (freshCell && event->text() == QLatin1String("=")) {
        freshCell = false;
        enterFormula();
        event->accept();
        return;
    }
    if (event->text() == QLatin1String("\r")) {
        const int row = QTableWidget::currentRow();
        // Return moves one row down and stays put in the last row.
        if (row + 1 < zrStatRowCount)
            setCurrentCell(row + 1, QTableWidget::currentColumn());
        event->accept();
        return;
    }
    freshCell = false;
    QTableWidget::keyPressEvent(event);
}

void ZrSDataTable::focusInEvent(QFocusEvent *event)
{
    // The base call may make a cell current; the flag tells slotCurrentCellChanged not to mark the
    // document modified for that.
    inFocusIn = true;
    QTableWidget::focusInEvent(event);
    inFocusIn = false;
    // Back in the table (from a cell's editor, a menu, another window) its
    // own selection holds: the saved one serves commands run meanwhile.
    savedSelection.clear();
}

void ZrSDataTable::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // Kept for commands that run while the focus is elsewhere; restoreSavedSelection puts it back.
    savedSelection = selectedRanges();
}
