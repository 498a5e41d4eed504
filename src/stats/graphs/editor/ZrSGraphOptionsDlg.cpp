/*
 * Builds the properties dialog of a statistics graph and runs it modally. The constructor fills a
 * tree with general pages, one for the graph type, one for each data set in use and, for one edit
 * kind, one for a single item, then picks the page to open on from its arguments. Pages are built
 * on pointers to the document or its options, so the document has to outlive the dialog. The
 * options can also be saved as defaults from here.
 */
#include "ZrSGraphOptionsDlg.h"

#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrATitlesPage.h"
#include "ZrInteraction.h"
#include "ZrSGraphTypePages.h"
#include "ZrSPageDataSet.h"
#include "ZrSRegressionPages.h"
#include "ZrStatData3.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
const QString settingsGroup = QStringLiteral("ZrS");

/// The page of a graph type and the title it is listed under (empty: its
/// own), null for a type without one.
ZrPropertiesPage *makeTypePage(ZrOptionStat3 *options, int type, int dataSet, QString &title)
{
    // A free function has no tr() of its own; naming the dialog's class as context looks these
    // titles up among the dialog's translations.
    const auto tr
        = [](const char *text) { return QCoreApplication::translate("ZrSGraphOptionsDlg", text); };
    switch (type) {
    case StatGraphBar:
        title = tr("Bar Graph");
        return new ZrSPageBarColumnGraph(options, title, tr("Bar Width"));
    case StatGraphBarStacked:
        title = tr("Stacked Bar Graph");
        return new ZrSPageBarColumnGraph(options, title, tr("Bar Width"));
    case StatGraphColumn:
        title = tr("Column Graph");
        return new ZrSPageBarColumnGraph(options, title, tr("Column Width"));
    case StatGraphColumnStacked:
        title = tr("Stacked Column Graph");
        return new ZrSPageBarColumnGraph(options, title, tr("Column Width"));
    case StatGraphBoxWhisker:
    case StatGraphBoxWhiskerVertical:
        // Returning without a title makes the constructor list the page under its own window
        // title.
        return new ZrSPageBoxWhiskerGraph(options);
    case StatGraphPie:
        return new ZrSPagePie(options);
    case StatGraphDividedBar:
        title = tr("Divided Bar Properties");
        return new ZrSPagePie(options);
    case StatGraphLine:
        return new ZrSPageLineGraph(options, dataSet);
    case StatGraphScatter:
        return new ZrSPageScattergraph(options, dataSet);
    case StatGraphResidual:
        return new ZrSPageResidualsGraph(options, dataSet);
    case StatGraphDot:
        return new ZrSPageNoSpecificOptions(options);
    case StatGraphLinkHorizontal:
    case StatGraphLinkVertical:
        title = tr("Link Graph");
        return new ZrSPageNoSpecificOptions(options);
    case StatGraphStemLeaf:
        return new ZrSPageStemLeaf(options);
    case StatGraphCumulativeFrequency:
        return new ZrSPageCummFreq(options);
    case StatGraphFrequencyPolygon:
        return new ZrSPageFreqPoly(options);
    case StatGraphFrequencyPolygonStacked:
        // The stacked polygon shares the histogram's page, so it needs a title of its own here,
        // while the plain polygon has a separate page.
        title = tr("Frequency Polygon");
        return new ZrSPageHistogram(options);
    case StatGraphTriangle:
        return new ZrSPageTriangleGraph(options);
    case StatGraphHistogram:
    case StatGraphBackToBackHistogram:
    case StatGraphHistogramStacked:
    case StatGraphCumulativeHistogram:
    case StatGraphCumulativeHistogramStacked:
        return new ZrSPageHistogram(options);
    default:
        // The constructor then adds no type page, and edit kinds 15 and 17 have none to open on.
        return nullptr;
    }
}

int validDataSet(int dataSet)
{
    // A debug build stops on a bad index. With assertions off it becomes -1, meaning no particular
    // data set, so the result can be tested with >= 0 and then used as an array index.
    Q_ASSERT(dataSet >= -1 && dataSet < zrStatDataSetCount);
    return dataSet >= 0 && dataSet < zrStatDataSetCount ? dataSet : -1;
}
} // namespace

ZrSGraphOptionsDlg::ZrSGraphOptionsDlg(
    ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *parent)
    : ZrTreeProperties(true, parent), document(document)
{
    setObjectName(QStringLiteral("ZrSGraphOptionsDlg"));
    resize(400, 300);
    setWindowTitle(tr("Graph Properties"));
    applyButton()->hide();
    // Everything below reads the document's options, so without one the dialog stays without these
    // pages.
    if (!document)
        return;
    dataSet = validDataSet(dataSet);
    ZrOptionStat3 *options = &document->options;
    auto *axes = new ZrAAxesPage(&options->plane);
    auto *scales = new ZrAScalesPage(&options->plane);
    addPage(tr("Axes"), axes);
    addPage(tr("Scales"), scales);
    addPage(tr("Grid"), new ZrAGridPage(&options->plane));
    auto *titles = new ZrATitlesPage(options);
    addPage(tr("Titles & Legend"), titles);

    // With no data set given, the type of data set 0 decides the page, but makeTypePage still
    // receives -1.
    const int shownType = options->dataSets[dataSet < 0 ? 0 : dataSet].graphType;
    QString title;
    typePage = makeTypePage(options, shownType, dataSet, title);
    if (typePage)
        addPage(title.isEmpty() ? typePage->windowTitle() : title, typePage);

    for (int i = 0; i < zrStatDataSetCount; ++i) {
        const ZrOptionDataSet &data = options->dataSets[i];
        // A data set is complete when each column its type needs is chosen. One that needs two
        // columns and has 0 and -1 is incomplete.
        bool complete = true;
        for (int column = 0; column < data.columnsNeeded(); ++column)
            complete = complete && data.column(column) != -1;
        // The requested data set gets a page even when incomplete, so an empty one can be opened;
        // the choice of the first page below relies on that entry.
        if (!complete && i != dataSet)
            continue;
        dataSetPages[i] = new ZrSPageDataSet(document, i);
        addPage(dataSetPages[i]->windowTitle(), dataSetPages[i]);
    }

    if (editKind == 16) {
        itemPage = new ZrSPageSectorProperties(options, item);
        // The new title has to be set before addPage, which is given the window title as the name
        // in the tree.
        if (options->dataSets[dataSet < 0 ? 0 : dataSet].graphType == StatGraphDividedBar)
            itemPage->setWindowTitle(tr("Rectangle Properties"));
        addPage(itemPage->windowTitle(), itemPage);
    }

    ZrPropertiesPage *shown = nullptr;
    // A data set takes precedence over the edit kind, which only counts when dataSet is -1.
    if (dataSet >= 0) {
        shown = dataSetPages[dataSet];
    } else {
        switch (editKind) {
        case 1:
            shown = titles;
            break;
        case 2:
        case 5:
        case 6:
        case 10:
        case 11:
            shown = axes;
            break;
        case 7:
        case 12:
            shown = scales;
            break;
        case 15:
        case 17:
            // May be null, when the graph type has no page.
            shown = typePage;
            break;
        case 16:
            shown = itemPage;
            break;
        default:
            break;
        }
    }
    setCurrentPage(shown);
}

ZrPropertiesPage *ZrSGraphOptionsDlg::dataSetPage(int dataSet) const
{
    return dataSet >= 0 && dataSet < zrStatDataSetCount ? dataSetPages[dataSet] : nullptr;
}

void ZrSGraphOptionsDlg::setAsDefault()
{
    // Comes before the save, which reads the options, so that the page on show is brought up to
    // date first. The beep follows even without a document.
    updateCurrentPage();
    if (document)
        document->options.saveSettings(settingsGroup);
    ZrInteraction::instance().beep();
}

bool ZrSGraphOptionsOpener::editGraphOptions(
    ZrStatData3 *document, int editKind, int dataSet, int item, QWidget *parent)
{
    ZrSGraphOptionsDlg dialog(document, editKind, dataSet, item, parent);
    // Blocks until the dialog closes; any result other than acceptance answers false.
    return ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted;
}
