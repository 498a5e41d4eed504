/*
 * Manages a statistics document's columns: it settles their kinds, pairs frequency columns with
 * the values to their left, and answers questions about titles, labels and free columns.
 * refreshKinds has to run before pairFrequencyCells, which relies on the kinds and pairings it
 * records. Graph hits travel the other way, from a data set and row through the options to cells
 * in the linked data table. That link may be null, so the methods that use it test it first.
 */
#include "ZrStatData3.h"

namespace {
/// Drag modes whose hits select two or three of the data set's columns.
constexpr int dragModeTwoColumnsFirst = 5;
constexpr int dragModeTwoColumnsSecond = 6;
constexpr int dragModeThreeColumns = 7;

/// Column-title parts longer than this are put on lines of their own.
constexpr int shortPartLength = 1;
} // namespace

ZrStatData3::ZrStatData3() : QObject(nullptr)
{
    for (int i = 0; i < zrStatColumnCount; ++i)
        columns[i].index = i;
    ZrStatColumn3 &rowColumn = columns[zrStatRowColumn];
    rowColumn.titleText = QStringLiteral("Row Number");
    rowColumn.name = QStringLiteral("Row");
    rowColumn.setChosenKind(StatKindAuto);
    rowColumn.cells.reserve(zrStatRowCount);
    // Row indices count from 0 but the stored numbers from 1, so row 0 holds 1.
    for (int i = 0; i < zrStatRowCount; ++i)
        rowColumn.appendNumber(i, i + 1, 1);
    for (int i = 0; i < zrStatLetterColumns; ++i)
        columns[i].name = QString(QChar('A' + i));
    options.setDefaults();
}

// Table link, current cell and drag flag are not copied: they belong to the target's own window
// state, and a copied link would tie two documents to one table.
ZrStatData3 &ZrStatData3::operator=(const ZrStatData3 &other)
{
    if (this == &other)
        return *this;
    for (int i = 0; i < zrStatColumnCount; ++i)
        columns[i] = other.columns[i];
    options = other.options;
    return *this;
}

// Works in three passes, because each needs the kinds the one before has settled: detection, then
// turning data columns into frequencies, then recording what each frequency column belongs to.
void ZrStatData3::refreshKinds()
{
    for (int i = 0; i < zrStatLetterColumns; ++i)
        columns[i].detectKind();
    // With A a group column and B and C data, B becomes A's frequency column, while C stays data
    // because its left neighbour B is no group column.
    for (int i = 0; i + 1 < zrStatLetterColumns; ++i) {
        if (columns[i].kind() == StatKindGroup && columns[i + 1].kind() == StatKindData)
            columns[i + 1].setKind(StatKindFrequency);
    }
    for (int i = 0; i + 1 < zrStatLetterColumns; ++i) {
        if (columns[i].kind() != StatKindFrequency)
            continue;
        // Skips neighbouring frequency columns, so with A data and B and C frequencies both B and
        // C pair with A.
        int left = i - 1;
        while (left >= 0 && columns[left].kind() == StatKindFrequency)
            --left;
        if (left < 0)
            continue;
        // Beside a column of another kind, such as labels, pairedKind keeps its former value.
        const int leftKind = columns[left].kind();
        if (leftKind == StatKindData || leftKind == StatKindGroup)
            columns[i].pairedKind = leftKind;
    }
}

void ZrStatData3::pairFrequencyCells()
{
    // Starts at the second column, since column A has nothing to its left to pair with.
    for (int i = 1; i < zrStatLetterColumns; ++i) {
        ZrStatColumn3 &frequencies = columns[i];
        if (frequencies.kind() != StatKindFrequency)
            continue;
        int left = i - 1;
        while (left >= 0 && columns[left].kind() == StatKindFrequency)
            --left;
        // The walk repeats the one in refreshKinds; a neighbour whose kind no longer matches the
        // recorded pairing leaves the column unchanged.
        if (left < 0 || columns[left].kind() != frequencies.pairedKind)
            continue;
        const ZrStatColumn3 &paired = columns[left];
        for (ZrStatCell &cell : frequencies.cells) {
            ZrStatValue pairedValue;
            pairedValue.setFromText(paired.cell(cell.row).text);
            cell.value = pairedValue.value;
            cell.upper = pairedValue.upper;
            // Copied before setFrequencyText runs, because the fallback below has to restore the
            // original text.
            const QString text = cell.text;
            cell.setFrequencyText(text);
            // A row without a paired value keeps its own number.
            if (cell.isEmpty()) {
                cell.setFromText(text);
                cell.text = text;
                cell.frequency = 0;
            }
        }
        // The cells were changed directly, so statistics calculated earlier no longer fit them.
        frequencies.invalidateStatistics();
    }
}

int ZrStatData3::cellState(int row, int column) const
{
    if (column < 0 || column >= zrStatColumnCount)
        return StatStateNormal;
    // A state of the cell's own wins; the table's selection is asked about only when the cell is
    // normal.
    const int state = columns[column].cell(row).state();
    if (state == StatStateNormal && dataTableLink && dataTableLink->isCellSelected(row, column))
        return StatStateHighlighted;
    return state;
}

int ZrStatData3::labelColumnCount()
{
    int count = 0;
    for (int i = 0; i < zrStatLetterColumns; ++i) {
        if (columns[i].kind() == StatKindLabel)
            ++count;
    }
    return count;
}

int ZrStatData3::findEmptyColumns(int start, int count)
{
    if (start == -1)
        start = 0;
    if (start < 0 || start >= zrStatLetterColumns)
        return -1;
    // The window includes both ends: a count of 2 from column 0 tests columns 0, 1 and 2. With 26
    // letters the last start tried is then 23, which tests 23 to 25.
    for (int c = start; c + count < zrStatLetterColumns; ++c) {
        bool empty = true;
        for (int i = c; i <= c + count && empty; ++i) {
            // Brings valueCellCount up to date before it is tested.
            columns[i].calculateBasic();
            empty = columns[i].valueCellCount == 0;
        }
        if (empty)
            return c;
    }
    return -1;
}

// The leftmost label column decides, even when its cell in this row is empty.
QString ZrStatData3::rowLabel(int row)
{
    for (int i = 0; i < zrStatLetterColumns; ++i) {
        if (columns[i].kind() == StatKindLabel)
            return columns[i].cell(row).text;
    }
    return QString();
}

void ZrStatData3::appendCategoryLabels(QStringList &list, int minimumCount, int n)
{
    int found = 0;
    for (int i = 0; i < zrStatLetterColumns; ++i) {
        // n counts label columns from 1. The counter grows only at label columns, as && stops at
        // the kind test for the others.
        if (columns[i].kind() == StatKindLabel && ++found == n) {
            columns[i].appendLabelTexts(list, minimumCount);
            return;
        }
    }
}

// A column that is not set shows as "?". Columns A and B without titles give "AB"; if A is titled
// "Height", the parts are split by a carriage return, as "Height" and "B" would run together.
QString ZrStatData3::dataSetTitle(int dataSetIndex) const
{
    if (dataSetIndex < 0 || dataSetIndex >= options.maxDataSets())
        return QString();
    const ZrOptionDataSet &dataSet = options.dataSets[dataSetIndex];
    QString parts[3] = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    bool allShort = true;
    const int needed = dataSet.columnsNeeded();
    for (int i = 0; i < 3; ++i) {
        const int column = dataSet.column(i);
        if (column >= 0 && column < zrStatColumnCount) {
            const ZrStatColumn3 &source = columns[column];
            parts[i] = source.titleText.isEmpty() ? source.name : source.titleText;
        }
        // Parts beyond the needed columns do not influence the separator.
        if (i < needed && parts[i].size() > shortPartLength)
            allShort = false;
    }
    if (needed == 1)
        return parts[0];
    const QString separator = allShort ? QString() : QStringLiteral("\r");
    QString joined = parts[0] + separator + parts[1];
    if (needed == 3)
        joined += separator + parts[2];
    return joined;
}

bool ZrStatData3::isSectorGraph() const
{
    const int type = options.firstCompleteDataSet().graphType;
    return type == StatGraphPie || type == StatGraphDividedBar;
}

void ZrStatData3::setAllGraphTypes(int graphType)
{
    for (ZrOptionDataSet &dataSet : options.dataSets)
        dataSet.graphType = graphType;
    options.startGraphType = graphType;
}

// Copies field by field, so whatever else the document's plane and axes hold, beyond these
// appearance settings, stays as it was.
void ZrStatData3::applyPreferences(const ZrOptionStat3 &preferences)
{
    const ZrOptionPlane5 &from = preferences.plane;
    ZrOptionPlane5 &to = options.plane;
    to.keyZoomRatio = from.keyZoomRatio;
    to.fillBackground = from.fillBackground;
    to.showOriginRadius = from.showOriginRadius;
    to.backgroundColor = from.backgroundColor;
    const auto copyAxis = [](const ZrOptionAxes2 &source, ZrOptionAxes2 &target) {
        target.expandScaleForArrows = source.expandScaleForArrows;
        target.largeGrid = source.largeGrid;
        target.breakWidth = source.breakWidth;
        target.breakHeight = source.breakHeight;
        target.tickStyle = source.tickStyle;
        target.axisPipSize = source.axisPipSize;
        target.arrowSize = source.arrowSize;
        target.blankUnderScale = source.blankUnderScale;
    };
    copyAxis(from.xAxis, to.xAxis);
    copyAxis(from.yAxis, to.yAxis);
}

void ZrStatData3::clearTableSelection()
{
    if (dataTableLink)
        dataTableLink->clearSelection();
}

void ZrStatData3::selectRegion(int dataSetIndex, int row)
{
    if (!dataTableLink || dataSetIndex < 0 || dataSetIndex >= zrStatDataSetCount)
        return;
    const ZrOptionDataSet &dataSet = options.dataSets[dataSetIndex];
    const int mode = dataSet.dragMode();
    // The drag mode tells how many of the data set's columns form one point; modes not listed
    // select one cell.
    int selected = 1;
    if (mode == dragModeTwoColumnsFirst || mode == dragModeTwoColumnsSecond)
        selected = 2;
    else if (mode == dragModeThreeColumns)
        selected = 3;
    for (int i = 0; i < selected; ++i) {
        if (dataSet.column(i) >= 0)
            dataTableLink->selectCell(row, dataSet.column(i));
    }
    // Scrolling comes after the selection and aims at column1, whichever of the cells was selected
    // last.
    if (dataSet.column1 >= 0)
        dataTableLink->scrollToCell(row, dataSet.column1);
}

// Returns the length of the list, so regions that selectRegion passes over count too.
int ZrStatData3::selectRegions(const std::vector<ZrSRegionRec> &regions)
{
    for (const ZrSRegionRec &region : regions)
        selectRegion(region.dataSet, region.row);
    return int(regions.size());
}
