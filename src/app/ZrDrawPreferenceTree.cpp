/*
 * Runs the tree of preference pages and decides what happens to their edits on OK, Cancel and
 * Reset. The constructor loads the option records, remembers four statistics conventions from
 * gStatCompatibility, then hands the pages pointers to this state. accept() saves the records,
 * reject() copies the remembered conventions back, and takeFactoryDefaults() loads and remembers
 * everything afresh. Loading has to come before remembering, because loading is what sets the
 * conventions.
 */
#include "ZrDrawPreferenceTree.h"

#include "ZrAxesPreferencesPage.h"
#include "ZrDraw5.h"
#include "ZrDrawPreferencesPage.h"
#include "ZrGeneralPreferencesPage.h"
#include "ZrGraphPreferencesPage.h"
#include "ZrGraphicCollection.h"
#include "ZrLength.h"
#include "ZrResetPreferencesPage.h"
#include "ZrSStatPreferencesPage.h"
#include "ZrSettingsWriter.h"
#include "ZrStatCompatibility.h"

QString ZrDrawPreferenceTree::statisticsGroup()
{
    return QStringLiteral("ZrS");
}

void ZrDrawPreferenceTree::loadDefaults(ZrOptionGraph4 &graph, ZrOptionStat3 &statistics)
{
    graph.readSettings(ZrOptionGraph4::defaultsPrefix);
    // The plane reset has to precede loadSettings(); in the reverse order the defaults would
    // replace values just loaded.
    statistics.plane.setDefaults(ZrOptionPlane5::PlaneStatistics, QStringLiteral("Plane"));
    statistics.loadSettings(statisticsGroup());
}

void ZrDrawPreferenceTree::saveDefaults(
    const ZrOptionGraph4 &graph, const ZrOptionStat3 &statistics)
{
    graph.writeSettings(ZrOptionGraph4::defaultsPrefix);
    statistics.saveSettings(statisticsGroup());
}

ZrDrawPreferenceTree::ZrDrawPreferenceTree(
    ZrGraphicCollection *document, const QString &settingsFile, QWidget *parent)
    : ZrTreeProperties(false, parent), document(document)
{
    setWindowTitle(tr("Zr Draw Preferences"));
    loadDefaults(graphOptions, statOptions);
    // Loading the statistics options set the conventions from the settings.
    calcQuartile = gStatCompatibility.calcQuartile;
    showSampleSD = gStatCompatibility.showSampleSD;
    calcPercentile = gStatCompatibility.calcPercentile;
    calcSeasonalised = gStatCompatibility.calcSeasonalised;

    drawPage = new ZrDrawPreferencesPage;
    addPage(tr("Draw: Main"), drawPage);
    addPage(tr("Draw: Other"), new ZrGeneralPreferencesPage(document));
    // The axes pages receive addresses of planes inside the dialog's own records, so their edits
    // land in what accept() saves.
    addPage(tr("Graph: Axes"), new ZrAxesPreferencesPage(&graphOptions.plane));
    addPage(tr("Graph: Other"), new ZrGraphPreferencesPage(&graphOptions));
    addPage(tr("Stat: Axes"), new ZrAxesPreferencesPage(&statOptions.plane));
    addPage(tr("Stat: Other"), new ZrSStatPreferencesPage(&gStatCompatibility, nullptr));
    auto *resetPage = new ZrResetPreferencesPage(settingsFile);
    addPage(tr("Reset"), resetPage);
    connect(resetPage, &ZrResetPreferencesPage::optionsReset, this,
        &ZrDrawPreferenceTree::takeFactoryDefaults);
    setCurrentPage(drawPage);
}

void ZrDrawPreferenceTree::takeFactoryDefaults()
{
    // The settings are gone: what the dialog and the program hold is read
    // again, so neither OK nor Cancel brings back an option the reset removed.
    loadDefaults(graphOptions, statOptions);
    // Remembered again because reject() would otherwise put the conventions from before the reset
    // back into gStatCompatibility.
    calcQuartile = gStatCompatibility.calcQuartile;
    showSampleSD = gStatCompatibility.showSampleSD;
    calcPercentile = gStatCompatibility.calcPercentile;
    calcSeasonalised = gStatCompatibility.calcSeasonalised;
    if (document)
        document->loadSettings();
    ZrDraw5::loadGlobalSettings();
    ZrLength::reloadMeasurementUnit();
}

void ZrDrawPreferenceTree::accept()
{
    {
        // Every group is written through one settings object: the store is
        // written once, not once a group.
        const ZrSettingsWriter::Batch batch;
        // The shown page is committed first, since its edits must be in the records before
        // saveDefaults() writes them.
        updateCurrentPage();
        saveDefaults(graphOptions, statOptions);
        if (document)
            document->saveSettings();
    }
    // The batch's scope has closed by now, so it has ended before accepted() is emitted. This
    // calls QDialog directly, so ZrTreeProperties::accept() does not run.
    QDialog::accept();
}

void ZrDrawPreferenceTree::reject()
{
    // Only the shared object needs undoing: the edited records are simply left unsaved.
    gStatCompatibility.calcQuartile = calcQuartile;
    gStatCompatibility.showSampleSD = showSampleSD;
    gStatCompatibility.calcPercentile = calcPercentile;
    gStatCompatibility.calcSeasonalised = calcSeasonalised;
    ZrTreeProperties::reject();
}

void ZrDrawPreferenceTree::setAsDefault()
{ }
