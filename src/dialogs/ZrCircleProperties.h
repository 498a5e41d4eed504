#pragma once

#include "ZrFigureProperties.h"

class QSlider;
class ZrEditDataCircle;
class ZrPointStyleCombo;

/// The centre mark of a circle or an ellipse. Unlike the other dialogs,
/// "Set As Default" writes `settingsGroup` at once with the values shown.
class ZrCircleProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrCircleProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadFigure(const ZrEditDataCircle *record);
    /// A picker with no current item keeps the style. Null does nothing.
    void applyToFigure(ZrEditDataCircle *record) const;

    /// "Circle", or "Ellipse" for the ellipses.
    QString settingsGroup = QStringLiteral("Circle");

    ZrPointStyleCombo *pointStyle = nullptr;
    QSlider *pointSize = nullptr;

public slots:
    /// Writes "Centre" and "Size" through a carrier circle, then beeps; the
    /// edited figure is not touched.
    void setAsDefault() override;

private:
    void setupUi();
};
