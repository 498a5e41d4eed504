#pragma once

#include <QComboBox>

/// Picker of the four axis arrow heads (the line-end styles 1 to 4 of ZrArrowMark1).
class ZrArrowCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrArrowCombo(QWidget *parent = nullptr);
};
