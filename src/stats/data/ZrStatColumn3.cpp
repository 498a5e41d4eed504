/*
 * Stores a column sparsely: a row without content needs no cell, and lookups by row use a binary
 * search. Setters such as setValue and setText reach their cell through cellFor, which inserts a
 * missing one, while reading a missing row yields emptyCell. The kind is worked out lazily, when
 * kind() finds kindDirty set. Cached statistics hang on validity flags that markChanged clears;
 * invalidateStatistics also sets statsDirty and drops the kept calculation.
 */
#include "ZrStatColumn3.h"

#include "ZrNumberText.h"

#include <algorithm>

ZrStatColumn3::ZrStatColumn3() : QObject(nullptr)
{ }

ZrStatColumn3 &ZrStatColumn3::operator=(const ZrStatColumn3 &other)
{
    if (this == &other)
        return *this;
    titleText = other.titleText;
    formula = other.formula;
    chosenKind = other.chosenKind;
    kindValue = other.kindValue;
    kindDirty = other.kindDirty;
    pairedKind = other.pairedKind;
    index = other.index;
    name = other.name;
    cells = other.cells;
    // The cached order and statistics belong to the old cells.
    invalidateStatistics();
    return *this;
}

// With cells at rows 0, 2 and 5, row 2 gives 1, row 3 gives 2 (where it would be inserted) and row
// 9 gives 3, one past the end, so callers must check the index before use.
int ZrStatColumn3::lowerBoundRow(int row) const
{
    const auto found = std::lower_bound(cells.cbegin(), cells.cend(), row,
        [](const ZrStatCell &entry, int wanted) { return entry.row < wanted; });
    return int(found - cells.cbegin());
}

ZrStatCell ZrStatColumn3::cell(int row) const
{
    ZrStatCell found;
    findCell(row, found);
    return found;
}

ZrStatValue ZrStatColumn3::valueAt(int row) const
{
    return cell(row);
}

bool ZrStatColumn3::findCell(int row, ZrStatCell &found) const
{
    const int i = lowerBoundRow(row);
    if (i < cells.size() && cells.at(i).row == row) {
        found = cells.at(i);
        return true;
    }
    found = emptyCell;
    return false;
}

int ZrStatColumn3::rowAt(int i) const
{
    return i >= 0 && i < cells.size() ? cells.at(i).row : i;
}

// Meant for rising i from 0: rows 0, 3, 7 become 0, 1, 2. Renumbering index 2 alone would leave 0,
// 3, 2 and break the order that lowerBoundRow needs.
void ZrStatColumn3::renumberCell(int i)
{
    if (i >= 0 && i < cells.size()) {
        cells[i].row = i;
        markChanged();
    }
}

int ZrStatColumn3::rowCount() const
{
    return cells.isEmpty() ? 0 : cells.constLast().row + 1;
}

void ZrStatColumn3::markChanged()
{
    basicValid = false;
    groupedValid = false;
    sortedValid = false;
    frequencyTableValid = false;
}

ZrStatCell &ZrStatColumn3::cellFor(int row, bool create)
{
    // Reset on each call, so that values written through an earlier scratch reference cannot leak
    // into this row.
    scratchCell = ZrStatCell();
    scratchCell.row = row;
    // Cells mostly arrive at increasing rows: try the end first.
    int i
        = !cells.isEmpty() && cells.constLast().row < row ? int(cells.size()) : lowerBoundRow(row);
    if (i < cells.size() && cells.at(i).row == row)
        return cells[i];
    if (!create)
        return scratchCell;
    markChanged();
    cells.insert(i, scratchCell);
    return cells[i];
}

void ZrStatColumn3::setCell(int row, const ZrStatValue &value)
{
    // Blanking a row that is already blank must not insert a cell, as that could raise rowCount().
    if (value.isEmpty() && cell(row).isEmpty())
        return;
    cellFor(row, true).assign(value);
}

void ZrStatColumn3::setCellRecord(int row, const ZrStatCell &record)
{
    if (record.isEmpty() && cell(row).isEmpty())
        return;
    ZrStatCell &target = cellFor(row, true);
    static_cast<ZrStatValue &>(target) = record;
    // The record's row replaces the one looked up, so it must fit the ascending order of the list.
    target.row = record.row;
}

void ZrStatColumn3::setValue(int row, double number)
{
    if (number == zrStatEmptyValue && cell(row).isEmpty())
        return;
    ZrStatCell &target = cellFor(row, true);
    target.value = target.upper = number;
    target.updateText();
}

void ZrStatColumn3::setInterval(int row, double lower, double upperBound)
{
    ZrStatCell &target = cellFor(row, true);
    target.value = lower;
    target.upper = upperBound;
    target.updateText();
}

void ZrStatColumn3::setText(int row, const QString &text)
{
    if (text.isEmpty() && cell(row).text.isEmpty())
        return;
    ZrStatCell &target = cellFor(row, true);
    target.text = text;
    target.setFromText(text);
}

void ZrStatColumn3::setValueText(int row, const QString &text)
{
    if (text.isEmpty() && cell(row).text.isEmpty())
        return;
    cellFor(row, true).setFromText(text);
}

void ZrStatColumn3::setCellFrequencyText(int row, const QString &text)
{
    if (text.isEmpty() && cell(row).text.isEmpty())
        return;
    cellFor(row, true).setFrequencyText(text);
}

void ZrStatColumn3::frequencyFromText(int row)
{
    const int i = lowerBoundRow(row);
    if (i >= cells.size() || cells.at(i).row != row || cells.at(i).text.isEmpty())
        return;
    ZrStatCell &target = cells[i];
    const double number = readCellNumber(target.text);
    // Text that reads as no number and a masked cell both weigh 0.
    target.frequency = number == zrStatEmptyValue || target.isMasked() ? 0 : number;
    markChanged();
}

void ZrStatColumn3::setFrequency(int row, int frequency)
{
    if (frequency == 1 && cell(row).frequency == 1)
        return;
    cellFor(row, true).frequency = frequency;
}

void ZrStatColumn3::setState(int row, int state)
{
    if (state == 0 && cell(row).stateByte == 0)
        return;
    cellFor(row, true).setState(state);
}

quint8 &ZrStatColumn3::stateRef(int row)
{
    return cellFor(row, true).stateByte;
}

// Rows must arrive in ascending order, beyond the last cell, since the binary search and
// rowCount() count on it.
void ZrStatColumn3::appendNumber(int row, int number, int frequency)
{
    ZrStatCell appended;
    appended.value = appended.upper = number;
    appended.text = QString::number(number);
    appended.frequency = frequency;
    appended.row = row;
    cells.append(appended);
    markChanged();
}

int ZrStatColumn3::kind()
{
    if (kindDirty) {
        kindDirty = false;
        detectKind();
    }
    return kindValue;
}

// Without a chosen kind, counts the cell classes in rows 0 to 49; intervals or labels win only
// when they outnumber the other two together: 4 labels against 3 numbers give the label kind, 3
// against 3 the data kind.
bool ZrStatColumn3::detectKind()
{
    const int previous = kindValue;
    if (chosenKind != StatKindAuto) {
        kindValue = chosenKind;
    } else {
        int numbers = 0;
        int labels = 0;
        int intervals = 0;
        constexpr int detectedRows = 50;
        for (int i = 0; i < cells.size() && cells.at(i).row < detectedRows; ++i) {
            if (cells.at(i).row < 0)
                continue;
            switch (cells.at(i).classify()) {
            case StatClassNumber:
                ++numbers;
                break;
            case StatClassLabel:
                ++labels;
                break;
            case StatClassInterval:
                ++intervals;
                break;
            default:
                break;
            }
        }
        if (intervals > labels + numbers)
            kindValue = StatKindGroup;
        else if (labels > intervals + numbers)
            kindValue = StatKindLabel;
        else
            kindValue = StatKindData;
    }
    // A switch from frequency to data takes effect but is not reported as a change.
    if (previous == StatKindFrequency && kindValue == StatKindData)
        return false;
    return kindValue != previous;
}

void ZrStatColumn3::setKind(int newKind)
{
    kindValue = newKind;
    // Keeps kind() from replacing the value by detection until kindDirty is set again.
    kindDirty = false;
}

void ZrStatColumn3::setChosenKind(int newKind)
{
    chosenKind = newKind;
    kindDirty = true;
}

void ZrStatColumn3::cycleChosenKind()
{
    int next = chosenKind + 1;
    // The column with index 1 skips the frequency kind and goes straight back to automatic.
    if (next > StatKindFrequency || (index == 1 && next == StatKindFrequency))
        next = StatKindAuto;
    setChosenKind(next);
}

QString ZrStatColumn3::title(bool withLetter) const
{
    const QString letter
        = index >= 0 && index < zrStatLetterColumns ? QString(QChar('A' + index)) : QString();
    if (titleText.isEmpty())
        return letter;
    if (withLetter)
        return titleText + QStringLiteral(" - ") + letter;
    return titleText;
}

ZrStatValue ZrStatColumn3::sortedValue(int i) const
{
    // The order is not rebuilt here. Once the cell count differs from that of the last build, its
    // indices could point at wrong cells or past the end, so any i gives the empty value.
    if (i >= 0 && size_t(i) < sortedOrder.size() && sortedOrderFits())
        return sortedCell(i);
    return emptyCell;
}

void ZrStatColumn3::clear()
{
    cells.clear();
    dropCalculated();
    // Emptying the order counts as a build, so a build number kept earlier no longer matches.
    ++sortBuilds;
    sortedOrder.clear();
    sortedCellCount = 0;
    rankTotals.clear();
    kindDirty = true;
    chosenKind = StatKindAuto;
    static_cast<ZrStatColumnResults &>(*this) = ZrStatColumnResults();
    markChanged();
}

void ZrStatColumn3::invalidateStatistics()
{
    statsDirty = true;
    markChanged();
    dropCalculated();
}
