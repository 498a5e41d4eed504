#pragma once

#include <QWidget>

class QVBoxLayout;
class ZrSDataGenToolbar;
class ZrSDataTable;
class ZrSDataTableHost;

/// The statistics editor's data part: the generator toolbar above the table.
class ZrSDataPane : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSDataPane(QWidget *parent = nullptr);

    /// Attaches the table, shows table and toolbar and refreshes the table.
    void setStatWidget(ZrSDataTableHost *host);
    ZrSDataTable *table() const { return dataTable; }
    ZrSDataGenToolbar *toolbar() const { return genToolbar; }

public slots:
    /// Marks the table's formulas stale and the table dirty, then refreshes
    /// it. Hides QWidget::update().
    virtual void update();

private:
    ZrSDataTable *dataTable = nullptr;
    ZrSDataGenToolbar *genToolbar = nullptr;
    QVBoxLayout *layout = nullptr;
};
