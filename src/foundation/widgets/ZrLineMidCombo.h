#pragma once

#include <QComboBox>

/// Picker of the line-end symbol in the middle of a line: 0 none, else a line-end style of
/// ZrArrowMark1.
class ZrLineMidCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrLineMidCombo(QWidget *parent = nullptr);
};
