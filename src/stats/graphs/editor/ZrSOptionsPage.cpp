#include "ZrSOptionsPage.h"

ZrSOptionsPage::ZrSOptionsPage(QWidget *parent) : ZrPropertiesPage(parent)
{ }

void ZrSOptionsPage::update()
{
    updateData();
    updateWidgets();
}

void ZrSOptionsPage::updateData()
{ }
