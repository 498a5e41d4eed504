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

signals:
    /// A constant's value or the panel's settings changed: redraw.
    void constantChanged();
};
