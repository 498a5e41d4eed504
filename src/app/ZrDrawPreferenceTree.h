#pragma once

#include "ZrOptionGraph4.h"
#include "ZrOptionStat3.h"
#include "ZrTreeProperties.h"

class ZrDrawPreferencesPage;
class ZrGraphicCollection;

/// "Zr Draw Preferences": the drawing page, the document's bitmap settings,
/// the graph and statistics axes defaults, the other graph defaults and the
/// reset of every setting.
/// The graph and statistics pages edit the dialog's own options records,
/// which reach the settings only on OK; the drawing page writes the
/// settings at each commit. Cancel puts back the statistics conventions,
/// which their page edits in the program-wide object.
class ZrDrawPreferenceTree : public ZrTreeProperties
{
    Q_OBJECT

public:
    /// document may be null: OK then writes no "BaseDoc" settings.
    ZrDrawPreferenceTree(
        ZrGraphicCollection *document, const QString &settingsFile, QWidget *parent = nullptr);

    /// The graph and statistics defaults as edited; the opener applies
    /// them to the current page when the dialog was accepted.
    ZrOptionGraph4 graphOptions;
    ZrOptionStat3 statOptions;
    ZrDrawPreferencesPage *drawPage = nullptr;

    /// The settings group of the statistics defaults.
    static QString statisticsGroup();
    /// The user's graph defaults ("ZrG") and statistics defaults ("ZrS",
    /// over a statistics plane reset to its factory look).
    static void loadDefaults(ZrOptionGraph4 &graph, ZrOptionStat3 &statistics);
    /// Writes both, as loadDefaults reads them.
    static void saveDefaults(const ZrOptionGraph4 &graph, const ZrOptionStat3 &statistics);

public slots:
    /// Commits the shown page, writes the graph options ("ZrG"), the
    /// statistics options ("ZrS") and the document's "BaseDoc" settings.
    void accept() override;
    void reject() override;
    /// Nothing: the dialog has no "Set As Default".
    void setAsDefault() override;

private:
    /// After "Reset": the dialog's options, the statistics conventions, the
    /// document's settings and the drawing values take the factory defaults.
    void takeFactoryDefaults();

    ZrGraphicCollection *document; ///< not owned
    /// The conventions as loaded with the statistics options.
    int calcQuartile;
    bool showSampleSD;
    int calcPercentile;
    int calcSeasonalised;
};
