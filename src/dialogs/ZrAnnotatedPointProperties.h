#pragma once

#include "ZrFigureProperties.h"

class QLineEdit;
class QSlider;
class ZrFigAnnotatedPoint;
class ZrPointStyleCombo;

/// The marked point's label, its text mode, the point mark's style and
/// size, and the label's font. "Set As Default" writes "Point" (not the
/// label).
class ZrAnnotatedPointProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrAnnotatedPointProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigAnnotatedPoint *figure);
    /// A style no item carries keeps its field. Null does nothing.
    void applyToFigure(ZrFigAnnotatedPoint *figure);

    QLineEdit *text = nullptr;
    ZrTextModeButtons textMode;
    ZrPointStyleCombo *pointStyle = nullptr;
    QSlider *pointSize = nullptr;
    ZrDialogFontRow fontRow;

private:
    void setupUi();
};
