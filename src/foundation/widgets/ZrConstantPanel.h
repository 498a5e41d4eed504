#pragma once

#include <QWidget>

class ZrConstantSet;

/// The side panel that edits the slider constants of the current page. The
/// drawing document holds one through this interface (as it holds the graph
/// toolbar through ZrGraphToolPanel); the function engine's controller
/// implements it, and the shell binds and arranges it.
class ZrConstantPanel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Binds the panel to a set (not owned); null or the bound set is ignored.
    virtual void setConstantSet(ZrConstantSet *set) = 0;
    /// Shows one row per visible constant of the bound set.
    virtual void arrangeRows() = 0;
    /// The rows show the bound set's values again (after an undo).
    virtual void showValues() { }

signals:
    /// A constant's value or the panel's settings changed: redraw.
    void constantChanged();
    /// The user begins an edit of the bound set (typing a value or a step,
    /// a slider, a button), before it changes the set.
    void editStarted();
    /// The edit ended (Return, leaving the field, the slider released, the
    /// button's change made): one undo step for whatever it changed.
    void editFinished();
};
