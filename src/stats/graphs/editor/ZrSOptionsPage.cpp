/*
 * Gives the option pages their common store-then-load cycle and the helpers that build a page's
 * layout, check boxes and radio groups.
 */
#include "ZrSOptionsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

ZrSOptionsPage::ZrSOptionsPage(QWidget *parent) : ZrPropertiesPage(parent)
{ }

void ZrSOptionsPage::update()
{
    // Storing comes first: loading first would overwrite what the user has just changed with the
    // old record.
    updateData();
    updateWidgets();
}

// Does nothing here, so a page with nothing to store need not override it.
void ZrSOptionsPage::updateData()
{ }

namespace ZrSPageForm {
QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

QCheckBox *addCheck(QWidget *parent, QBoxLayout *layout, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

QGroupBox *addRadioGroup(QWidget *parent, QBoxLayout *layout, const char *groupName,
    const QString &title, const QVector<QPair<const char *, QString>> &radios, ZrSRadioList &list)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(groupName));
    auto *column = new QVBoxLayout(group);
    for (const auto &radio : radios) {
        auto *button = new QRadioButton(radio.second, group);
        button->setObjectName(QLatin1String(radio.first));
        column->addWidget(button);
        // The position in the list is the choice's code, so the third radio gets code 2.
        list.append(button);
    }
    // Without a layout the group is still a child of parent, and the caller places it.
    if (layout)
        layout->addWidget(group);
    return group;
}
} // namespace ZrSPageForm
