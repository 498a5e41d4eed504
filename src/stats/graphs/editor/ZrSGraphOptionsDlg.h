#pragma once

#include "ZrOptionStat3.h"
#include "ZrStatOptionsOpener.h"
#include "ZrTreeProperties.h"

class ZrStatData3;

/// "Graph Properties": the axes pages, the page of the graph type, a page
/// per data set and, for one sector or rectangle, its brush page, all on
/// the document's live options. The callers keep the undo snapshot
/// (ZrStatOptionsOpener::run).
class ZrSGraphOptionsDlg : public ZrTreeProperties
{
    Q_OBJECT

public:
    /// editKind: a plane part code, 16 for one item of a sector graph, -1
    /// for a data set; dataSet -1 or 0-23 (others count as -1); item the
    /// sector for edit kind 16.
    ZrSGraphOptionsDlg(
        ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *parent = nullptr);

    /// The page of a data set, null when it has none.
    ZrPropertiesPage *dataSetPage(int dataSet) const;
    /// The page of the graph type, null when the type has none.
    ZrPropertiesPage *graphTypePage() const { return typePage; }
    ZrPropertiesPage *sectorPage() const { return itemPage; }
    /// The page shown, null before one is.
    ZrPropertiesPage *shownPage() const { return currentPage; }

public slots:
    /// Commits the shown page, writes the whole options record to "ZrS"
    /// and beeps; the dialog stays open.
    void setAsDefault() override;

private:
    ZrStatData3 *document;
    ZrPropertiesPage *typePage = nullptr;
    ZrPropertiesPage *itemPage = nullptr;
    ZrPropertiesPage *dataSetPages[zrStatDataSetCount] = {};
};

/// Runs ZrSGraphOptionsDlg through ZrInteraction::runDialog.
class ZrSGraphOptionsOpener : public ZrStatOptionsOpener
{
public:
    bool editGraphOptions(
        ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *parent) override;
};
