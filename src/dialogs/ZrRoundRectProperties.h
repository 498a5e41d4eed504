#pragma once

#include "ZrFigureProperties.h"

class QLineEdit;
class ZrEditDataRoundRect;

/// The rounded rectangle's corner radius, shown and typed in the
/// measurement unit. "Set As Default" writes "RoundRect"/"Radius".
class ZrRoundRectProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrRoundRectProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(const ZrEditDataRoundRect *record);
    /// A text that does not read as a length, or whose value does not fit
    /// an int, keeps the radius; a negative one is stored. Null does
    /// nothing.
    void applyToFigure(ZrEditDataRoundRect *record);

    QLineEdit *radius = nullptr;

private:
    void setupUi();
};
