#pragma once

#include <QComboBox>

/// Picker of the line-end symbol at the start of a line: 0 none, else a line-end style of
/// ZrArrowMark1.
class ZrLineStartCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrLineStartCombo(QWidget *parent = nullptr);
};
