#pragma once

#include <QColor>
#include <QPushButton>

/// A push button that shows a colour swatch and lets the user choose the
/// colour in the colour dialog.
class ZrColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ZrColorButton(QWidget *parent = nullptr);

    /// Shows the colour; emits nothing.
    void setColor(const QColor &newColor);

    /// The colour shown and chosen; its alpha is kept but not painted.
    QColor color;
    /// Inset of the swatch from the button's edge in pixels, set at each paint.
    double margin = 5;

signals:
    /// The user chose a colour in the dialog.
    void colorChange();

public slots:
    /// Asks for a colour; on acceptance shows it and emits colorChange().
    void changeColor();

protected:
    void paintEvent(QPaintEvent *event) override;
};
