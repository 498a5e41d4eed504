#pragma once

#include <QComboBox>

/// Picker of line styles; the data are Qt pen styles (as int).
class ZrLineStyleCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ZrLineStyleCombo(QWidget *parent = nullptr);
};
