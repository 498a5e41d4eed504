#pragma once

#include "ZrSRegionRec.h"
#include "ZrStatFormulaRunner.h"
#include "ZrStatTableLink.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"
#include "ZrVector.h"

#include <QCursor>
#include <QFont>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

#include <memory>

class QAction;
class QDialog;
class ZrSDataTableHost;
class ZrStatHeaderView;
class ZrStatData3;

/// The editable grid of a statistics document: 10000 rows, columns A to Z.
/// Typed, pasted, filled and generated text is committed into the document
/// by the column's kind; document contents (formula results, undo) are
/// copied back into the items. Every edit is one undo group in the host's
/// undo list.
class ZrSDataTable : public QTableWidget, public ZrStatTableLink
{
    Q_OBJECT

public:
    /// The table's actions, for the pane and for tests.
    enum TableAction {
        DeleteAction,
        BackspaceAction,
        CutAction,
        CopyAction,
        PasteAction,
        HighlightAction,
        MaskAction,
        QuickGraphAction,
        QuickGroupAction,
        QuickSortAction,
        QuickStatsAction,
        TitleAction,
        CopyAsRowsAction,
        SetAutoAction,
        SetDataAction,
        SetLabelAction,
        SetGroupAction,
        SetFrequencyAction,
        SetFormulaAction,
        ActionCount
    };

    /// Fill-handle drag states.
    enum FillState { FillIdle = 0, FillOverHandle = 1, FillDragging = 2 };

    explicit ZrSDataTable(QWidget *parent = nullptr);
    ~ZrSDataTable() override;

    /// Attaches the table to a statistics editor (null detaches).
    void setStatWidget(ZrSDataTableHost *host);
    ZrSDataTableHost *statWidget() const { return host; }
    ZrStatData3 *document() const { return doc; }

    QString cellText(int row, int column) const;
    QTableWidgetItem *ensureItem(int row, int column);

    // Grid to document and back.
    void commitCell(int row, int column);
    void commitColumn(int column);
    void commitAll();
    void refreshCell(int row, int column, bool withUndo);
    void refreshAll(bool withUndo);
    /// All columns for -1, else one column and its right neighbour.
    void redetectKinds(int column = -1);
    void refreshHeaderText(int column);
    void refreshHeaderColors();

    /// Selects or deselects a rectangle of cells; the fifth argument is unused.
    virtual void selectRange(int top, int left, int bottom, int right, int unused, bool select);

    // ZrStatTableLink
    bool isCellSelected(int row, int column) const override;
    void clearSelection() override;
    void selectCell(int row, int column) override;
    void scrollToCell(int row, int column) override;

    /// Runs one of the table's modal dialogs through the dialog seam unless
    /// overridden.
    virtual int runDialog(QDialog &dialog);

    QAction *action(TableAction which) const { return actions[which]; }
    QMenu &contextMenu() { return menu; }
    /// Column and row of the last right click (-1 before one).
    int currentColumnIndex() const { return clickedColumn; }
    int currentRowIndex() const { return clickedRow; }
    /// Makes a column (and row) current as a right click does.
    void setCurrentColumnIndex(int column, int row = 0);
    /// Sets which context-menu entries the current column offers.
    void setMenuVisibility();
    bool isDirty() const { return dirty; }
    void setDirty(bool flag) { dirty = flag; }
    bool formulasAreStale() const { return formulasStale; }
    void setFormulasStale(bool flag) { formulasStale = flag; }
    QString lastFormulaText() const { return lastFormula; }
    QRect fillHandle() const { return fillHandleRect; }
    int fillStateValue() const { return fillState; }
    int lastRowOf(int column) const;
    QFont itemFontValue() const { return itemFont; }
    ZrStatFormulaRunner &formulaRunner() { return runner; }
    /// A table that runs a read document's formulas keeps what the runs
    /// left out for takeCutRows instead of telling the user itself.
    void setKeepsCutRows(bool keep) { keepsCutRows = keep; }
    /// What formula runs cut to the table since the last call, a line per
    /// column; then none.
    QStringList takeCutRows();

    /// Applies a formula to a column as the generators, reuse and the quick
    /// commands do: one undo step; remember makes it the reused formula.
    void applyFormula(int column, const QString &formula, bool remember);
    void enterFormulaAt(int row, int column);
    /// Opens the generator dialog of a kind (0 distributions, 1 bivariate,
    /// 2 time series, 3 dice) and applies its formula.
    void runGenerator(int kind);
    void finishFillDrag();
    void copyTransposed();

public slots:
    /// Re-evaluates stale formula columns and refreshes kinds and the view.
    /// Hides QWidget::update(); repaints call the viewport's update.
    void update();
    void setLabel();
    void setAuto();
    void setData();
    void setFrequency();
    void setFormula();
    void setGroup();
    void editTitle();
    void quickGraph();
    void quickGroup();
    void quickSort();
    void quickStats();
    void copyAsRows();
    void deleteSelection();
    void generatePDF();
    void generateBivariate();
    void generateTimeSeries();
    void generateDiceRolls();
    void reuseFormula();
    void toggleHighlight();
    void toggleMask();
    void enterFormula();
    void beginModifyData(const ZrSRegionRec &region);
    void modifyData(const ZrSRegionRec &region, const ZrPoint &point);
    void endModifyData();
    void rebuildGrid();
    void OnRCFormula();
    void leftButtonPressed(QMouseEvent *event);
    void rightButtonPressed(QMouseEvent *event);
    void headerRightClicked(const QPoint &position);
    void cut();
    void copy();
    void paste();
    QColor ZrGetColumnColor(int column);
    virtual void FillColumn(
        const QTableWidgetSelectionRange &target, const QTableWidgetSelectionRange &seed);
    int FindFreqDataColumn(int column);
    bool IsGroupString(const QString &text) const;
    void slotCellChanged(int row, int column);
    void slotCurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    void headerClicked(int section);

signals:
    void notify();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    using ItemRecord = ZrUndoEdit<QTableWidgetItem>;
    /// Bulk work with the view's updates off; cellChanged is ignored meanwhile.
    class BulkScope
    {
    public:
        explicit BulkScope(ZrSDataTable &table);
        ~BulkScope();
        BulkScope(const BulkScope &) = delete;
        BulkScope &operator=(const BulkScope &) = delete;

    private:
        ZrSDataTable &table;
    };
    /// Programmatic item writes whose cellChanged is ignored.
    class SignalBlock
    {
    public:
        explicit SignalBlock(ZrSDataTable &table) : table(table) { ++table.signalBlockDepth; }
        ~SignalBlock() { --table.signalBlockDepth; }
        SignalBlock(const SignalBlock &) = delete;
        SignalBlock &operator=(const SignalBlock &) = delete;

    private:
        ZrSDataTable &table;
    };
    class CommandSnapshot;
    /// Work that may run formula columns: what the runs cut to the table
    /// is told once, when the outermost scope ends.
    class CutRowsScope
    {
    public:
        explicit CutRowsScope(ZrSDataTable &table) : table(table) { ++table.cutRowsDepth; }
        ~CutRowsScope();
        CutRowsScope(const CutRowsScope &) = delete;
        CutRowsScope &operator=(const CutRowsScope &) = delete;

    private:
        ZrSDataTable &table;
    };

    void createActions();
    void setKindOfCurrent(int chosenKind);
    void refreshColumnKind(int column, bool commit);
    void refreshCellContents(int row, int column, bool withUndo);
    void setSelectionState(int state);
    void restoreSavedSelection(bool onlyWhenFlagged);
    void emptyColumnItems(int column);
    /// Formula columns after an edit of row: seven rows, or the whole column
    /// for formulas that read it; true when any formula ran.
    bool evaluateFormulasAfterEdit(int row);
    /// The calling order over a whole column, with the table's item work.
    void runFormulaColumn(int column, const QString &formula, ZrStatFormulaRunner::StoreRule rule);
    /// Runs work and records what it changed in the document and the items
    /// as one undo group (nothing when it changed nothing).
    template<typename Work> void recordCommand(Work work);
    bool signalsHeld() const { return bulkDepth > 0 || signalBlockDepth > 0; }
    ZrUndoList *undoList() const { return undo; }
    void markModified();
    void repaintView();
    QString clipboardText(bool transposed) const;

    QAction *actions[ActionCount] = {};
    ZrStatData3 *doc = nullptr;
    /// The host's list; not owned, null once gone.
    QPointer<ZrUndoList> undo;
    ZrStatHeaderView *header = nullptr;
    QCursor fillCursor;
    bool freshCell = false;
    QFont itemFont;
    int lastRow[26] = {};
    QList<QTableWidgetSelectionRange> savedSelection;
    bool useSavedSelection = false;
    bool inFocusIn = false;
    bool graphEdit = false;
    bool formulasStale = false;
    /// The cell of the last right click on a cell or a header section.
    int clickedColumn = -1;
    int clickedRow = -1;
    bool dirty = true;
    QString lastFormula;
    QString textBeforeEdit;
    QString secondTextBeforeEdit;
    std::unique_ptr<ItemRecord> pendingUndo;
    std::unique_ptr<ItemRecord> secondPendingUndo;
    QRect fillHandleRect;
    ZrStatFormulaRunner runner;
    int fillState = FillIdle;
    int lastClickedSection = -1;
    QTableWidgetSelectionRange fillSeed;
    int pinnedX = 0;
    std::unique_ptr<QMouseEvent> copiedEvent;
    QMenu menu;
    ZrSDataTableHost *host = nullptr;
    /// Nesting of bulk work with the view's updates off.
    int bulkDepth = 0;
    /// Nesting of programmatic item writes whose cellChanged is ignored.
    int signalBlockDepth = 0;
    /// What formula runs cut to the table, not yet told; the rows each
    /// column's cut was told with (0: none), so that a run cut the same
    /// way again (after an edit elsewhere) says nothing new.
    QStringList cutRows;
    double toldCut[26] = {};
    bool keepsCutRows = false;
    int cutRowsDepth = 0;
};
