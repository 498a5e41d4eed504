#pragma once

#include <QComboBox>

/// Picker of the annotation anchor styles: "None" (0) and the styles 1 to 7.
class ZrAnchorStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrAnchorStyleCombo(QWidget *parent = nullptr);
};
