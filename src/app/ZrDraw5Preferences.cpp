/*
 * Hands the current page the graph and statistics options chosen in a preferences dialog once that
 * dialog is accepted; the page is refreshed after a cancel as well.
 */
#include "ZrDraw5.h"

#include "ZrDrawPreferenceTree.h"
#include "ZrDrawWidget.h"
#include "ZrInteraction.h"

#include <QSettings>

void ZrDraw5::toolsPreferences()
{
    suspendFocusIn();
    ZrDrawPreferenceTree dialog(collection, QSettings().fileName(), this);
    const int result = ZrInteraction::instance().runDialog(&dialog);
    if (ZrDrawWidget *page = currentDrawPage()) {
        if (result == QDialog::Accepted) {
            page->applyGraphDefaults(dialog.graphOptions);
            page->applyStatisticsPreferences(dialog.statOptions);
        }
        page->updateAll();
    }
}
