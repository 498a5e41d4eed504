#include "ZrDraw5.h"

#include "ZrAWizardPages.h"
#include "ZrDWizardPageIntro.h"
#include "ZrDrawCollection.h"
#include "ZrDrawPreferenceTree.h"
#include "ZrDrawWidget.h"
#include "ZrEWizardPages.h"
#include "ZrEquationPreferencesTree.h"
#include "ZrGWizardPages.h"

void ZrDraw5::runInterview()
{
    if (!collection || collection->interviewed())
        return;
    ZrDrawPreferenceTree::loadDefaults(graphOptions, statOptions);
    equationOptions.load(ZrEquationPreferencesTree::defaultsGroup());
    interviewOptionsLoaded = true;

    const bool building = !collection->interviewPagesAdded();
    if (building) {
        interviewWizard.addPage(new ZrDWizardPageIntro);
        interviewWizard.addPage(new ZrGWizardPageShading);
        interviewWizard.addPage(new ZrGWizardPageDomainJoin);
        interviewWizard.addPage(new ZrGWizardPageDomainSize);
        interviewWizard.addPage(new ZrGWizardPageOutOfRange);
        interviewWizard.addPage(new ZrGWizardPageVerticalAsymptotes);
        interviewWizard.addPage(new ZrGWizardPageOtherAsymptotes);
        interviewWizard.addPage(new ZrGWizardPageFeasibleRegion);
        interviewWizard.addPage(new ZrAWizardPageArrows);
        interviewWizard.addPage(new ZrAWizardPageGridEdge);
        interviewWizard.addPage(new ZrAWizardPageOrigin);
        interviewWizard.addPage(new ZrAWizardPageBrokenScales);
        interviewFontPage = new ZrEWizardPageStandardFont;
        interviewWizard.addPage(interviewFontPage);
        interviewWizard.addPage(new ZrEWizardPageCombination);
        interviewWizard.addPage(new ZrEWizardPageIntegral);
        interviewWizard.addPage(new ZrEWizardPageDecimal);
        interviewWizard.addPage(new ZrEWizardPageMultiply);
        interviewWizard.addPage(new ZrEWizardPageNegative);
        interviewWizard.addPage(new ZrEWizardPageVector);
        collection->setInterviewPagesAdded(true);
    }
    // Back at the first page; leaving the pages of an earlier run resets
    // their fields, so the answers are set after it.
    interviewWizard.restart();
    presetGraphInterview(interviewWizard, graphOptions);
    presetAxesInterview(interviewWizard, graphOptions.plane);
    presetEquationInterview(interviewWizard, equationOptions);
    if (building)
        interviewFontPage->updateWidgets(true);
    interviewWizard.setWindowTitle(tr("Zr Draw Preferences"));
    interviewWizard.setWindowIcon(windowIcon());
    // A dialog of the main window (its transient parent): shown above it
    // and active, also when a file opened at start made the main window
    // active. The wizard is a member, gone before the window deletes its
    // children.
    if (interviewWizard.parentWidget() != this)
        interviewWizard.setParent(this, Qt::Dialog);
    interviewWizard.show();
    interviewWizard.activateWindow();
}

void ZrDraw5::rerunInterview()
{
    if (!collection)
        return;
    collection->setInterviewed(false);
    runInterview();
    collection->setInterviewed(true);
}

void ZrDraw5::interviewComplete(int result)
{
    // Only a record loaded for this run is saved: an unloaded one would
    // store factory values over the user's settings.
    if (result != QDialog::Accepted || !interviewOptionsLoaded || !collection)
        return;
    interviewOptionsLoaded = false;
    applyGraphInterview(interviewWizard, graphOptions);
    applyAxesInterview(interviewWizard, graphOptions.plane);
    applyEquationInterview(interviewWizard, equationOptions);
    collection->setInterviewed(true);
    ZrDrawPreferenceTree::saveDefaults(graphOptions, statOptions);
    ZrEquationPreferencesTree::saveDefaults(equationOptions);
    collection->saveSettings();
    for (ZrGraphicBase *graphic : collection->graphics())
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            page->applyGraphDefaults(graphOptions);
}
