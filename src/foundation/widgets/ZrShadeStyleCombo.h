#pragma once

#include <QComboBox>

/// Picker of fill styles; the data are Qt brush styles (as int). The closed
/// box shows the style's picture alone (the boxes are narrow); the names are
/// in the open list and in the tool tips.
class ZrShadeStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrShadeStyleCombo(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
