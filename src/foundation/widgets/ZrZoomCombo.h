#pragma once

#include <QComboBox>

/// Picker of zoom presets; the data are the zoom factors (double, or int for whole factors).
class ZrZoomCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrZoomCombo(QWidget *parent = nullptr);
};
