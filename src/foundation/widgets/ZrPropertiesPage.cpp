/*
 * Gives property pages their default behaviour, which is to do nothing, except that
 * updateDefaults() calls the virtual update() and so reaches a derived page's commit.
 */
#include "ZrPropertiesPage.h"

ZrPropertiesPage::ZrPropertiesPage(QWidget *parent) : QWidget(parent)
{ }

bool ZrPropertiesPage::isHeadingPage() const
{
    return false;
}

void ZrPropertiesPage::update()
{ }

void ZrPropertiesPage::updateDefaults()
{
    update();
}

void ZrPropertiesPage::updateWidgets()
{ }

void ZrPropertiesPage::setDefaultFocus()
{ }

void ZrPropertiesPage::checkFields(ZrFieldCheck &)
{ }
