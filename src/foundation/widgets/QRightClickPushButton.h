#pragma once

#include <QPushButton>

/// A push button that also reports releases of the right mouse button.
class QRightClickPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QRightClickPushButton(QWidget *parent = nullptr);

signals:
    void rightClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
