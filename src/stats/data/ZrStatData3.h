#pragma once

#include "ZrOptionStat3.h"
#include "ZrSRegionRec.h"
#include "ZrStatColumn3.h"
#include "ZrStatTableLink.h"

#include <QObject>

#include <vector>

class QAbstractButton;
class QComboBox;
class QDataStream;

/// A statistics document: 26 lettered columns and the row-number column, the
/// options of the graph drawn from them and the data table that edits them.
class ZrStatData3 : public QObject
{
    Q_OBJECT

public:
    ZrStatData3();
    /// The columns (with their own assignment) and the options.
    virtual ZrStatData3 &operator=(const ZrStatData3 &other);

    void refreshKinds();
    /// Every cell of a paired frequency column takes the value of the same
    /// row of its paired column and its own text as the frequency, as the
    /// data table pairs them: streams keep only the texts. After
    /// `refreshKinds`.
    void pairFrequencyCells();
    /// The state of the cell; a normal cell selected in the table reports 2.
    int cellState(int row, int column) const;
    int labelColumnCount();
    /// The first column from start (-1 means 0) such that it and the next
    /// count columns hold no values, all within A-Z; -1 when there is none.
    int findEmptyColumns(int start, int count);
    QString rowLabel(int row);
    void appendCategoryLabels(QStringList &list, int minimumCount, int n);
    QString dataSetTitle(int dataSetIndex) const;
    /// "<Select Column>" (-1), then each data, formula or frequency column.
    void fillColumnCombo(QComboBox *box);
    /// The picture of the type (-1: the first complete data set's type).
    void setGraphTypeIcon(QAbstractButton *button, int graphType) const;
    bool isSectorGraph() const;
    void setAllGraphTypes(int graphType);
    /// The axis appearance that the statistics preferences edit.
    void applyPreferences(const ZrOptionStat3 &preferences);

    void setDataTable(ZrStatTableLink *table) { dataTableLink = table; }
    ZrStatTableLink *dataTable() const { return dataTableLink; }
    void clearTableSelection();
    void selectRegion(int dataSetIndex, int row);
    int selectRegions(const std::vector<ZrSRegionRec> &regions);

    /// The older generations' readers; both report success unless the
    /// stream is damaged.
    bool readVersion2(QDataStream &stream);
    bool readOldFormat(QDataStream &stream);

    ZrStatColumn3 columns[zrStatColumnCount];
    ZrOptionStat3 options;
    /// Set while a data point is dragged in the graph.
    bool pointDrag = false;
    /// The data table's current cell; -1 until it has one.
    int currentColumn = -1;
    int currentRow = -1;

    /// After an oldest block: a data set on a group column moves to the
    /// column right of it, which becomes its frequency column.
    void convertOldDataSets();

private:
    ZrStatTableLink *dataTableLink = nullptr;
};

QDataStream &operator<<(QDataStream &stream, const ZrStatData3 &document);
QDataStream &operator>>(QDataStream &stream, ZrStatData3 &document);
