#pragma once

#include <QComboBox>

/// Picker of the line-end symbol at the end of a line: 0 none, else a line-end style of
/// ZrArrowMark1.
class ZrLineEndCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrLineEndCombo(QWidget *parent = nullptr);
};
