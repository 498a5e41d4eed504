#pragma once

#include "ZrFigureProperties.h"

class QRadioButton;
class ZrFigProtractor360;

/// The full-circle protractor's scale direction. "Set As Default" writes
/// "Protractor360"/"AntiClockWise".
class ZrProtractorProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrProtractorProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(ZrFigProtractor360 *figure);
    void applyToFigure(ZrFigProtractor360 *figure);

    QRadioButton *antiClockwise = nullptr;
    QRadioButton *clockwise = nullptr;

private:
    void setupUi();
};
