#pragma once

#include "ZrUndoList.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <vector>

class QPushButton;
class QRightClickPushButton;
class ZrStatData3;

/// Painting and clearing of data set buttons, shared by the toolbar and
/// the data sets dialog.
namespace ZrSDataSetButtons {
/// A 39 x 39 button "dataSetN" (N = index + 1) asking for its context menu.
QPushButton *make(QWidget *parent, int index);
/// The label of the data set in its colour (white text on colours whose
/// red + green + blue is below 300), grey without a first column, white
/// and disabled beyond the allowed count.
void paint(const ZrStatData3 *document, QPushButton *button, int index);
/// The "Clear" menu at the global position; when chosen, one undo step
/// that empties the data set's columns (and, with takeFirstType, gives it
/// data set 0's type). Answers whether it was chosen.
bool runClear(ZrStatData3 *document, ZrUndoList *undoList, const QPoint &globalPos, int index,
    bool takeFirstType);
} // namespace ZrSDataSetButtons

/// The column left of the graph: the graph type button, data sets 1 to 6
/// and "More >>". Runs the editor's dialogs on the attached document and
/// announces every change with `notify()`.
class ZrSGraphControlToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSGraphControlToolbar(QWidget *parent = nullptr);

    /// Set by the graph pane; neither is owned.
    void setStatData(ZrStatData3 *statDocument, ZrUndoList *list);
    ZrStatData3 *statData() const { return document; }
    /// The graph type's icon and the six data set buttons.
    void refreshButtons();
    QRightClickPushButton *graphTypeButton() const { return graphType; }
    /// Button 1 to 6.
    QPushButton *dataSetButton(int number) const;

signals:
    void notify();

public slots:
    /// Refreshes the buttons, then repaints. Hides QWidget::update().
    void update();
    void changeGraphType();
    void modifyDataset(int dataSet);
    void moreDatasets();
    void edit(int part);
    void editPoint(int item);
    void editTitle(int part);
    /// The "Clear" menu of data set number (1-based).
    void rightClickDataset(QPoint globalPos, int number);
    /// Writes the type as every data set's and the start type to "ZrS"
    /// with the document's other options, then beeps; the document keeps
    /// its types until the selection is accepted.
    void setAsDefault(int type);

private:
    /// Refresh, repaint, notify.
    void changed();

    QRightClickPushButton *graphType = nullptr;
    std::vector<QPushButton *> dataSets;
    QPushButton *more = nullptr;
    ZrStatData3 *document = nullptr;
    /// The page's list; not owned, null once gone.
    QPointer<ZrUndoList> undoList;
};

/// All 24 data set buttons; their dialogs and "Clear" act on the document
/// at once.
class ZrSMoreDatasetsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrSMoreDatasetsDlg(QWidget *parent = nullptr);

    void setStatData(ZrStatData3 *statDocument, ZrUndoList *list);
    void refreshButtons();
    /// Button 1 to 24.
    QPushButton *dataSetButton(int number) const;

public slots:
    /// Refreshes the buttons, then repaints. Hides QWidget::update().
    void update();
    void modifyDataset(int dataSet);
    void rightClickDataset(QPoint globalPos, int number);

private:
    std::vector<QPushButton *> dataSets;
    ZrStatData3 *document = nullptr;
    /// The page's list; not owned, null once gone.
    QPointer<ZrUndoList> undoList;
};
