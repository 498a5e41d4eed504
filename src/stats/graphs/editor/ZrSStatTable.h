#pragma once

#include "ZrStatTwoColumnData.h"

#include <QBitArray>
#include <QStringList>
#include <QTableWidget>

#include <vector>

class QAction;
class QMenu;
class ZrEquationHeaderView;
class ZrStatData3;
class ZrStatHeaderView;
class ZrStatWidget;

/// The summary statistics above the graph: one column per complete data
/// set (three for a triangle graph), then the quick-statistics columns,
/// then (one-column types) the data table's current column. Rows come in
/// groups whose headers open and close them; the context menu copies the
/// statistics as tab-separated text.
class ZrSStatTable : public QTableWidget
{
    Q_OBJECT

public:
    /// What a table column shows.
    struct Column
    {
        /// A data column's index (one-column statistics) or a data set's
        /// (regression statistics).
        int source;
        /// The data set whose colour heads it; -1 for grey.
        int dataSet;
        /// Regression statistics of a data set.
        bool pair;
        QString label;
    };

    explicit ZrSStatTable(QWidget *parent = nullptr);
    ~ZrSStatTable() override;

    /// Takes the widget's document (none for null) and builds the columns,
    /// rows and values from it.
    void setStatWidget(ZrStatWidget *widget);
    /// 1 or 3: one-column statistics; 2: regression statistics.
    int tableKind() const;
    /// The table columns in order.
    std::vector<Column> plannedColumns() const;
    QStringList rowLabels() const { return labels; }
    QMenu *contextMenu() const { return menu; }

    /// The label without its equation markup, as copied.
    static QString stripEquationMarkup(QString label);

public slots:
    /// Rebuilds columns, rows and values, then repaints. Hides
    /// QWidget::update().
    void update();
    void verticalSectionClicked(int row);
    void copySelected();
    void copyAll();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void buildColumnHeaders(const std::vector<Column> &columns);
    void buildRows();
    void fillColumn(const Column &column, int tableColumn);
    QString rowLine(int row, int left, int right) const;

    QAction *copySelectedAction = nullptr;
    QAction *copyAllAction = nullptr;
    ZrStatData3 *document = nullptr;
    ZrEquationHeaderView *rowHeader = nullptr;
    ZrStatHeaderView *columnHeader = nullptr;
    QMenu *menu = nullptr;
    ZrStatTwoColumnData twoColumn[24];
    QString listKey;
    QBitArray groupStates;
    QStringList labels;
    bool headerConnected = false;
};
