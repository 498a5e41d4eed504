#pragma once

#include <QComboBox>

/// Picker of font sizes in points; callers read the current text.
class ZrFontSizeCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrFontSizeCombo(QWidget *parent = nullptr);
};
