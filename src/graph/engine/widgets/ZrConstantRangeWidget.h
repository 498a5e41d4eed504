#pragma once

#include "ZrConstantSet.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class ZrConstantRangeWidget;
}

/// The panel's bottom row: animation speed and range, one-way or reversing
/// animation, solid or graded families, and the range line.
class ZrConstantRangeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZrConstantRangeWidget(QWidget *parent = nullptr);
    ~ZrConstantRangeWidget() override;

    Ui::ZrConstantRangeWidget *form() const { return ui.get(); }

public slots:
    /// The controls from the bound set; nothing without one.
    void loadWidget();
    void updateSpeedSlider(int value);
    void updateRangeSlider(int value);
    /// Not owned; a destroyed set reads as unbound.
    void setConstantSet(ZrConstantSet *set);
    void toggleReverse();
    void toggleGraded();
    /// Ends the edit unless a slider is still held.
    void finishEdit();

signals:
    void needUpdate();
    /// Before a user edit changes the set; a slider drag's edit ends when
    /// it is released.
    void editStarted();
    void editFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::ZrConstantRangeWidget> ui;
    QPointer<ZrConstantSet> constantSet;
};
