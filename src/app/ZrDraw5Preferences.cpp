#include "ZrDraw5.h"

#include "ZrDrawPreferenceTree.h"
#include "ZrDrawWidget.h"
#include "ZrInteraction.h"

#include <QSettings>

void ZrDraw5::toolsPreferences()
{
    suspendFocusIn();
    ZrDrawPreferenceTree dialog(collection, QSettings().fileName(), this);
    ZrInteraction::instance().runDialog(&dialog);
    if (ZrDrawWidget *page = currentDrawPage())
        page->updateAll();
}
