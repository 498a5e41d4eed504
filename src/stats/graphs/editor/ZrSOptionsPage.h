#pragma once

#include "ZrPropertiesPage.h"

#include <QVector>

class QAbstractButton;
class QButtonGroup;

/// Base of the statistics option pages: updateWidgets() loads the widgets
/// from the live record, updateData() stores them into it, and update()
/// runs the two in that order. Nothing is loaded before the dialog shows
/// the page.
class ZrSOptionsPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    explicit ZrSOptionsPage(QWidget *parent = nullptr);

public slots:
    /// updateData(), then updateWidgets().
    void update() override;
    virtual void updateData();
};

/// The radio buttons of one choice, in the order of the codes 0, 1, 2...
using ZrSRadioList = QVector<QAbstractButton *>;
