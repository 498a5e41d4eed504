/*
 * Keeps one colour, paints it as a swatch over the normal button, and replaces it silently through
 * setColor() or through the dialog that a click opens.
 */
#include "ZrColorButton.h"

#include "ZrInteraction.h"

#include <QPainter>

#include <algorithm>

ZrColorButton::ZrColorButton(QWidget *parent) : QPushButton(parent), color(QStringLiteral("blue"))
{
    setText(QString());
    connect(this, &QPushButton::clicked, this, &ZrColorButton::changeColor);
}

void ZrColorButton::setColor(const QColor &newColor)
{
    color = newColor;
    update();
}

void ZrColorButton::changeColor()
{
    const QColor chosen = ZrInteraction::instance().chooseColor(this, color, QString());
    // An invalid colour means nothing was chosen: the old one stays and no signal goes out.
    if (!chosen.isValid())
        return;
    color = chosen;
    update();
    emit colorChange();
}

void ZrColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // A height of 40 gives 10; a height of 16 gives 5, not 4.
    margin = std::max(height() / 4, 5);
    QColor opaque = color;
    opaque.setAlpha(255);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(opaque, Qt::SolidPattern));
    painter.drawRect(QRectF(margin, margin, width() - 2 * margin, height() - 2 * margin));
}
