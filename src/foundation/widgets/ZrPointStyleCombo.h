#pragma once

#include <QComboBox>

/// Picker of point styles; the data are the point styles of ZrPointMark1.
class ZrPointStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrPointStyleCombo(QWidget *parent = nullptr);
    /// Puts "None" (style 0) first.
    void addNoneItem();
};
