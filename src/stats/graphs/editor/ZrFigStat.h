#pragma once

#include "ZrEditDataStat.h"
#include "ZrFigRectBase.h"
#include "ZrStatFigure.h"

#include <QByteArray>
#include <QRect>

#include <array>
#include <memory>

class ZrStatProperties;
class ZrStatWidget;

/// A statistics graph on a page (tool 55): an upright panel holding the
/// whole statistics document in its style record, painted by its own
/// statistics widget into the frame. Its properties open the statistics
/// editor on that widget, window-modal, editing in place with the page's
/// undo list.
class ZrFigStat : public ZrFigNoRotateRectBase, public ZrStatFigure
{
    Q_OBJECT

public:
    /// Four corners, type code 55, an empty document. The editor's dialog
    /// is made at the first `showProperties`: undo snapshots are statistics
    /// figures too.
    ZrFigStat();
    /// Hides the dialog and detaches the widget from it before either goes.
    ~ZrFigStat() override;
    ZrFigStat &operator=(const ZrFigStat &other);

    /// Mode 0 the graph, 1 the frame's outline, 3 the outline and the graph
    /// without data; nothing otherwise. The attachments are solved last
    /// when the graph's layout changed, but for the first paint after
    /// `settleLayout`.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Lays the graph out in its frame on a scratch image at the last
    /// paint's resolution, unless the widget holds the layout of this
    /// frame: points attached to the graph (`pointForTarget`) and snapping
    /// (`attractPoint`) follow an edit at once, not the next paint, also
    /// while the editor has laid the same widget out in its own window.
    /// A move of the frame lays nothing out until one of them asks or the
    /// page paints it.
    void ensureLaidOut();
    /// `ensureLaidOut`; the next paint solves nothing.
    void settleLayout() override;
    /// The layouts made so far, at paints and by `ensureLaidOut` (a move of
    /// the frame and its repaint take one).
    int layoutCount() const { return layouts; }
    /// The page position of a point attached at a plane point of the graph.
    ZrVector pointForTarget(const ZrAttachmentTarget &target) override;
    bool hasOwnGrid() const override { return true; }
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The base copy; an editor's grid then takes the document afresh.
    void copyFrom(const ZrFigure *source) override;
    /// The widget takes the page's undo list and the editor opens on it
    /// without waiting (it lays its graph out when it is first painted, as
    /// the window system shows it; the page lays out its own); answers 0.
    /// The editor's changes record their own steps in a stretch of the
    /// list; when it closes, the figure's snapshot from the opening takes
    /// their place as one step if the figure changed, and nothing does if
    /// it did not (an undo or redo meanwhile keeps the steps as they are).
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The plane point under the position as a "Point on Plane" candidate.
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    QString statusTemplate() override;
    /// The base record of the generation, then (on success) the formula
    /// columns computed from the data read.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// A temporary data table evaluates the document's formula columns.
    void refreshFormulas();

    void applyStatisticsPreferences(const ZrOptionStat3 &preferences) override;
    void pageUndoRedone() override;

    ZrEditDataStat *statData() const { return static_cast<ZrEditDataStat *>(style.get()); }
    ZrStatData3 &document() const { return statData()->document; }
    ZrStatWidget *statWidget() const { return widget.get(); }
    /// Null until the properties were first opened.
    ZrStatProperties *propertiesDialog() const { return dialog.get(); }

private:
    /// The page scale, a scale below 0.05 first reset to 1.
    double guardedScale();
    /// The frame's bounds at scale 1, where the graph is laid out.
    QRect graphRect();
    /// Where the widget's layout puts the rectangle's corners in values.
    std::array<double, 6> layoutMapping(QRect rect) const;
    /// The base reader; fewer than four corners mark the stream damaged.
    template<typename Read> bool readGeneration(QDataStream &stream, Read read);

    std::unique_ptr<ZrStatWidget> widget;
    std::unique_ptr<ZrStatProperties> dialog;
    /// The figure when the editor opened, its record's bytes and the undo
    /// list's recorded groups then; recorded at the close as above.
    std::unique_ptr<ZrUndoRec> openedState;
    QByteArray openedBytes;
    int openedGroups = 0;
    /// At the editor's close.
    void editorClosed();
    QByteArray recordBytes();
    /// A copy replaced the document since the page's last undo or redo.
    bool documentReplaced = false;
    /// The frame of the graph's last layout; null before the first.
    QRect laidOutFrame;
    std::array<double, 6> laidOutMapping {};
    /// The attached points are settled for the next paint's layout.
    bool settledForPaint = false;
    int layouts = 0;
};
