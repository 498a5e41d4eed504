/*
 * Shows the statistics of a document as a table with foldable groups of rows, and copies them to
 * the clipboard as tab-separated text. setStatWidget() chooses the document, and rebuild() then
 * plans the columns and fills headers, rows and cells in that order. The first complete data set
 * decides, through tableKind(), whether the rows list one-column or two-column statistics. Fold
 * states are kept by group number and survive a rebuild as long as the list of statistics stays
 * the same.
 */
#include "ZrSStatTable.h"

#include "ZrEquationHeaderView.h"
#include "ZrInteraction.h"
#include "ZrStatData3.h"
#include "ZrStatHeaderView.h"
#include "ZrStatWidget.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <set>

namespace {
constexpr int tableRows = 141;
constexpr int tableColumns = 26;
// Groups past this number have no fold state, and their rows stay visible.
constexpr int groupCount = 128;
constexpr int headerPoints = 13;
constexpr int darkTextLimit = 300;
const QColor otherColumnColour(100, 100, 100);

// A header label starts with a quote and a fold sign: "- marks an open group and "+ a closed one.
// The size test comes first so that at(1) is valid.
bool isGroupHeader(const QString &label)
{
    return label.size() >= 2 && label.at(0) == u'"' && (label.at(1) == u'+' || label.at(1) == u'-');
}

/// The one-column statistic labels, made once.
const QStringList &columnStatisticNames()
{
    static const QStringList names = [] {
        ZrStatColumn3 column;
        return column.statisticNames(ZrStatColumn3::FullList);
    }();
    return names;
}

// Each column the graph type needs must be a valid letter column. A type that needs none does not
// count as complete, so the data set gets no table column.
bool isComplete(const ZrOptionDataSet &dataSet)
{
    const int needed = dataSet.columnsNeeded();
    for (int k = 0; k < needed && k < 3; ++k)
        if (dataSet.column(k) < 0 || dataSet.column(k) >= zrStatLetterColumns)
            return false;
    return needed >= 1;
}
} // namespace

ZrSStatTable::ZrSStatTable(QWidget *parent)
    : QTableWidget(tableRows, tableColumns, parent), groupStates(groupCount)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrStatDisplayWidget"));
    resize(400, 300);
    rowHeader = new ZrEquationHeaderView(Qt::Vertical, this);
    rowHeader->setSectionsClickable(true);
    setVerticalHeader(rowHeader);
    columnHeader = new ZrStatHeaderView(Qt::Horizontal, this);
    columnHeader->setSectionsClickable(true);
    columnHeader->setHighlightSections(true);
    setHorizontalHeader(columnHeader);
    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    expanding.setHorizontalStretch(1);
    expanding.setVerticalStretch(1);
    setSizePolicy(expanding);
}

ZrSStatTable::~ZrSStatTable()
{
    // The menu is created without a parent, so no other object deletes it. Its actions are
    // children of the table.
    delete menu;
}

// Can be called again for another widget, or with null to empty the table. The signal connection
// and the menu are made on the first call only.
void ZrSStatTable::setStatWidget(ZrStatWidget *widget)
{
    document = widget ? widget->statData() : nullptr;
    groupStates.resize(groupCount);
    // The values too: the data may have changed while the editor was
    // closed (a page undo of its visit), and the cells still hold the last.
    if (document) {
        rebuild();
    } else {
        clearContents();
        setColumnCount(0);
    }
    resizeRowsToContents();
    rowHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A second connection would run the slot twice per click, and the two toggles would cancel
    // each other.
    if (!headerConnected) {
        connect(
            rowHeader, &QHeaderView::sectionClicked, this, &ZrSStatTable::verticalSectionClicked);
        headerConnected = true;
    }
    if (!menu) {
        copySelectedAction = new QAction(tr("&Copy Selected Statistics"), this);
        copyAllAction = new QAction(tr("&Copy All Statistics"), this);
        menu = new QMenu;
        menu->addAction(copySelectedAction);
        menu->addAction(copyAllAction);
        connect(copySelectedAction, &QAction::triggered, this, &ZrSStatTable::copySelected);
        connect(copyAllAction, &QAction::triggered, this, &ZrSStatTable::copyAll);
    }
}

int ZrSStatTable::tableKind() const
{
    if (!document)
        return 1;
    // One data set decides for the whole table, since the row labels can follow only one list of
    // statistics.
    return document->options.firstCompleteDataSet().columnsNeeded();
}

// Plans the columns in order of priority: complete data sets, then flagged columns not yet shown,
// then the document's current column. Nothing in the table is changed here.
std::vector<ZrSStatTable::Column> ZrSStatTable::plannedColumns() const
{
    std::vector<Column> planned;
    if (!document)
        return planned;
    const ZrOptionStat3 &options = document->options;
    const auto titleOf = [this](int column) { return document->columns[column].title(false); };
    std::set<int> shown;
    for (int i = 0; i < zrStatDataSetCount; ++i) {
        const ZrOptionDataSet &dataSet = options.dataSets[i];
        if (!isComplete(dataSet))
            continue;
        switch (dataSet.columnsNeeded()) {
        case 1:
            planned.push_back({dataSet.column1, i, false, titleOf(dataSet.column1)});
            // Keeps a flagged column from appearing again below. Two data sets on the same column
            // still get a table column each, with their own colours.
            shown.insert(dataSet.column1);
            break;
        case 2:
            // For a pair the source is the data set's index, which is also its index in twoColumn,
            // not a column number.
            planned.push_back({i, i, true,
                titleOf(dataSet.column1) + QStringLiteral(" & ") + titleOf(dataSet.column2)});
            break;
        default:
            for (int k = 0; k < 3; ++k)
                planned.push_back({dataSet.column(k), i, false, titleOf(dataSet.column(k))});
            break;
        }
    }
    for (int c = 0; c < zrStatLetterColumns; ++c) {
        if (options.columnFlags[c] && !shown.count(c)) {
            planned.push_back({c, -1, false, titleOf(c)});
            shown.insert(c);
        }
    }
    const int current = document->currentColumn;
    if (tableKind() == 1 && current >= 0 && current < zrStatLetterColumns && !shown.count(current)
        && !options.columnFlags[current])
        planned.push_back({current, -1, false, titleOf(current)});
    // The cut takes from the end, so the current column goes first and the data sets last. 24 data
    // sets of three columns would plan 72 and keep 26.
    if (planned.size() > std::size_t(tableColumns))
        planned.resize(std::size_t(tableColumns));
    return planned;
}

void ZrSStatTable::update()
{
    rebuild();
    QWidget::update();
}

void ZrSStatTable::rebuild()
{
    if (!document)
        return;
    // Pair results are calculated up front because fillColumn() only reads them.
    if (tableKind() == 2) {
        for (int i = 0; i < zrStatDataSetCount; ++i) {
            const ZrOptionDataSet &dataSet = document->options.dataSets[i];
            twoColumn[i].setStatData(document);
            // A data set skipped here may hold older results, but with a column unset it is not
            // complete as a pair and plannedColumns() leaves it out.
            if (dataSet.column1 >= 0 && dataSet.column2 >= 0)
                twoColumn[i].calculate(dataSet.column1, dataSet.column2, dataSet.regressionModel);
        }
    }
    const std::vector<Column> columns = plannedColumns();
    // Drops the old cells, so a column with fewer values shows no leftovers. Header items remain
    // and are reused.
    clearContents();
    setColumnCount(int(columns.size()));
    buildColumnHeaders(columns);
    buildRows();
    for (std::size_t c = 0; c < columns.size(); ++c)
        fillColumn(columns[c], int(c));
}

void ZrSStatTable::buildColumnHeaders(const std::vector<Column> &columns)
{
    QStringList headers;
    const QFont font(QStringLiteral("Helvetica"), headerPoints);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        QTableWidgetItem *header = horizontalHeaderItem(int(c));
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(int(c), header);
        }
        header->setFont(font);
        const int dataSet = columns[c].dataSet;
        const QColor background
            = dataSet >= 0 ? document->options.dataSets[dataSet].displayColor() : otherColumnColour;
        header->setBackground(QBrush(background, Qt::SolidPattern));
        // Dark backgrounds get white text. The grey of columns without a data set sums to 100 +
        // 100 + 100 = 300, which is not below the limit, so its text is black.
        header->setForeground(
            background.red() + background.green() + background.blue() < darkTextLimit
                ? QColor(Qt::white)
                : QColor(Qt::black));
        headers << columns[c].label;
    }
    // Sets only the text of the existing items, so the font and colours given above remain.
    setHorizontalHeaderLabels(headers);
}

// Sets row labels and visibility from the fold states. It runs after each rebuild and each click
// on a row header, and leaves the cells alone.
void ZrSStatTable::buildRows()
{
    if (!document)
        return;
    QStringList names = tableKind() == 2 ? twoColumn[0].statisticNames() : columnStatisticNames();
    // The first entry identifies the list and is no row. Taking it off lines up label k with value
    // k in fillColumn().
    const QString key = names.isEmpty() ? QString() : names.takeFirst();
    // For a new list the signs in its labels set the fold states; for the same list the states set
    // the signs, so the user's folding is kept.
    const bool fromList = key != listKey;
    if (fromList) {
        listKey = key;
        groupStates.fill(false);
    }
    labels = names;
    int group = -1;
    for (int r = 0; r < labels.size() && r < rowCount(); ++r) {
        QString &label = labels[r];
        if (isGroupHeader(label)) {
            ++group;
            if (group < groupCount) {
                if (fromList)
                    groupStates.setBit(group, label.at(1) == u'-');
                else
                    label[1] = groupStates.testBit(group) ? u'-' : u'+';
            }
            setRowHidden(r, false);
        } else {
            // Rows above the first header have group -1 and are never folded away.
            setRowHidden(r, group >= 0 && group < groupCount && !groupStates.testBit(group));
        }
    }
    // The row count is fixed, so rows beyond the list are hidden rather than removed.
    for (int r = int(labels.size()); r < rowCount(); ++r)
        setRowHidden(r, true);
    setVerticalHeaderLabels(labels);
}

// A column that does not match the table's kind, such as a single column in a table of pairs, gets
// a header but no values.
void ZrSStatTable::fillColumn(const Column &column, int tableColumn)
{
    const int kind = tableKind();
    QStringList values;
    if (kind == 2) {
        if (column.pair && column.source >= 0 && column.source < zrStatDataSetCount)
            values = twoColumn[column.source].statisticValues();
    } else if (!column.pair && column.source >= 0 && column.source < zrStatLetterColumns) {
        values = document->columns[column.source].statisticValues(ZrStatColumn3::FullList);
    }
    for (int k = 0; k < values.size() && k < rowCount(); ++k) {
        QTableWidgetItem *cell = item(k, tableColumn);
        if (!cell) {
            cell = new QTableWidgetItem;
            setItem(k, tableColumn, cell);
        }
        cell->setText(values.at(k));
    }
}

void ZrSStatTable::verticalSectionClicked(int row)
{
    if (row >= 0 && row < labels.size()) {
        int headers = 0;
        // The group number is the count of headers up to and including the row, less one. With
        // headers in rows 0 and 5, a click on row 5 counts 2 and toggles bit 1.
        for (int r = 0; r <= row; ++r)
            if (isGroupHeader(labels.at(r)))
                ++headers;
        if (isGroupHeader(labels.at(row)) && headers - 1 < groupCount)
            groupStates.toggleBit(headers - 1);
    }
    buildRows();
}

QString ZrSStatTable::stripEquationMarkup(QString label)
{
    label.remove(QLatin1Char('"'));
    // Order matters: removing "SIx" before "SIx2" would leave a stray "2", and the entries with a
    // backslash must be matched before backslashes are removed below.
    for (const char *markup : {"SIx2", "SIx", "si2", "si\\x", "s\\x", "x_"})
        label.remove(QLatin1String(markup));
    label.remove(QLatin1Char('\\'));
    return label;
}

QString ZrSStatTable::rowLine(int row, int left, int right) const
{
    QString line = stripEquationMarkup(labels.value(row));
    for (int c = left; c <= right; ++c) {
        const QTableWidgetItem *cell = item(row, c);
        // A missing cell still adds its tab, so later values stay under their own column when
        // pasted.
        line += QLatin1Char('\t') + (cell ? cell->text() : QString());
    }
    return line + QStringLiteral("\r\n");
}

void ZrSStatTable::copySelected()
{
    setUpdatesEnabled(false);
    QString text;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        // Only the first selected range is copied. With no selection the clipboard receives an
        // empty text.
        const QTableWidgetSelectionRange &range = ranges.first();
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            const QTableWidgetItem *first = item(row, range.leftColumn());
            // Folded rows are left out, as are rows whose cell in the range's first column is
            // empty, whatever the other cells hold.
            if (isRowHidden(row) || !first || first->text().isEmpty())
                continue;
            text += rowLine(row, range.leftColumn(), range.rightColumn());
        }
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    setUpdatesEnabled(true);
}

// Unlike copySelected(), this does not test for hidden rows, so the statistics in folded groups
// are copied too. Column 0 alone decides whether a row counts as empty.
void ZrSStatTable::copyAll()
{
    QString text;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *first = item(row, 0);
        if (!first || first->text().isEmpty())
            continue;
        text += rowLine(row, 0, columnCount() - 1);
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ZrSStatTable::mousePressEvent(QMouseEvent *event)
{
    // The press is not passed on to the base class, so the selection that the copy action needs
    // stays as it is. Before the first setStatWidget() there is no menu, and the press is handled
    // as usual.
    if (event->button() == Qt::RightButton && menu) {
        ZrInteraction::instance().runMenu(menu, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}
