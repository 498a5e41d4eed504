#pragma once

#include "ZrConstantSet.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class ZrConstant;

namespace Ui {
class ZrConstantWidget;
}

/// One row of the constants panel: the value and step of one constant, a
/// slider that moves it in steps, and its family and animation buttons.
class ZrConstantWidget : public QWidget
{
    Q_OBJECT

public:
    /// index: the constant's number 0..4 (a, b, c, d, m).
    ZrConstantWidget(int index, QWidget *controller);
    ~ZrConstantWidget() override;

    int constantIndex() const { return index; }
    Ui::ZrConstantWidget *form() const { return ui.get(); }
    /// The bound constant; null without a set or once the set is gone.
    ZrConstant *constant() const;

    /// A slider move within this many ms of the last move or emission is
    /// dropped; emissions are at least emitInterval apart.
    static constexpr int moveInterval = 51;
    static constexpr int emitInterval = 100;

public slots:
    void loadWidget();
    void updateConstant() { }
    void animateTick(int i);
    /// Binds the set (not owned) and follows its animation ticks; a set
    /// bound before is let go first.
    void setConstantSet(ZrConstantSet *set);
    void disconnectConstantSet();
    void startSlider();
    void moveSlider(int position);
    void resetSlider();
    void drawFamily();
    void animate();
    /// The typed value, when it is a number from -10^12 to 10^12; else
    /// refused by name through ZrInteraction, the value unchanged.
    void valueChanged();
    /// The typed step, when it is a number from 0.000001 to 10000000000;
    /// else refused by name through ZrInteraction, the step unchanged.
    void deltaChanged();

signals:
    void constantChanged();
    void controlChanged();
    /// Before a user edit changes the constant or the set (see
    /// `ZrConstantPanel::editStarted`).
    void editStarted();
    /// The edit ended: a typed value or step, the slider released, a button.
    void editFinished();

private:
    const int index;
    std::unique_ptr<Ui::ZrConstantWidget> ui;
    QPointer<ZrConstantSet> constantSet;
    QMetaObject::Connection tickConnection;
    double sliderBase = 0;
    /// A refusal of a typed value or step is being shown.
    bool refusing = false;
    QElapsedTimer moveWatch;
    QElapsedTimer emitWatch;
};
