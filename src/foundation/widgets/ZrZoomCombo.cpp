/*
 * Lists zoom presets from 10% to 1000%, labelled in percent, with the factor itself as data.
 */
#include "ZrZoomCombo.h"

ZrZoomCombo::ZrZoomCombo(QWidget *parent) : QComboBox(parent)
{
    static const double fractional[] = {0.1, 0.25, 0.33, 0.5, 0.66, 0.75, 0.9};
    for (double factor : fractional)
        addItem(QStringLiteral("%1%").arg(qRound(factor * 100)), factor);
    addItem(QStringLiteral("100%"), 1);
    static const double above[] = {1.1, 1.2, 1.3, 1.4, 1.5};
    // Rounding is needed because the product may be inexact: 1.1 * 100 comes out slightly above
    // 110 in binary.
    for (double factor : above)
        addItem(QStringLiteral("%1%").arg(qRound(factor * 100)), factor);
    static const int whole[] = {2, 3, 4, 5, 8, 10};
    for (int factor : whole)
        addItem(QStringLiteral("%1%").arg(factor * 100), factor);
    setToolTip(tr("Zoom"));
}
