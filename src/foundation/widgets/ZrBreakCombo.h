#pragma once

#include <QComboBox>

/// Picker of the five broken-scale marks; the data are the break types 0 to 4.
class ZrBreakCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrBreakCombo(QWidget *parent = nullptr);
};
