#pragma once

#include <QComboBox>

/// Picker of fill styles; the data are Qt brush styles (as int).
class ZrShadeStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrShadeStyleCombo(QWidget *parent = nullptr);
};
