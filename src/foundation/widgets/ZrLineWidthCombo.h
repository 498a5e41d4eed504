#pragma once

#include <QComboBox>

/// Picker of line widths; callers read the current text and give it to ZrPen::setWidthText.
class ZrLineWidthCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrLineWidthCombo(QWidget *parent = nullptr);
    /// Puts "0pt" (no data) first.
    void addZeroWidthItem();
};
