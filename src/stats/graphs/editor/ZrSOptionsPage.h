#pragma once

#include "ZrPropertiesPage.h"

#include <QVector>

#include <QPair>
#include <QString>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QVBoxLayout;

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

/// The form pieces the statistics pages share.
namespace ZrSPageForm {
/// The page's vertical layout: spacing 6, margins 11.
QVBoxLayout *pageLayout(QWidget *page);
/// A check box named name, added to the layout.
QCheckBox *addCheck(QWidget *parent, QBoxLayout *layout, const char *name, const QString &text);
/// A group box of radio buttons (object name, text) in code order, added
/// to list and, when given, to the layout.
QGroupBox *addRadioGroup(QWidget *parent, QBoxLayout *layout, const char *groupName,
    const QString &title, const QVector<QPair<const char *, QString>> &radios, ZrSRadioList &list);
} // namespace ZrSPageForm
