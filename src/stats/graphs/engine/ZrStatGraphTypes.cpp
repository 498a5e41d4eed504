// The one table of statistics graph types: the graph class of each type and
// the component that draws one of its data sets on a plane.
#include "ZrStatGraphTypes.h"

#include "ZrOptionDataSet.h"
#include "ZrSGCBarGraph.h"
#include "ZrSGCBoxPlot.h"
#include "ZrSGCCummulativeFrequency.h"
#include "ZrSGCDotPlot.h"
#include "ZrSGCFreqPoly.h"
#include "ZrSGCHistogram.h"
#include "ZrSGCHorizontalHistogram.h"
#include "ZrSGCLinkGraph.h"
#include "ZrSGCResidualsGraph.h"
#include "ZrSGCScatterGraph.h"
#include "ZrStatsGraphBackToBack.h"
#include "ZrStatsGraphBar.h"
#include "ZrStatsGraphPie.h"
#include "ZrStatsGraphPlane.h"
#include "ZrStemLeafGraph.h"
#include "ZrTriangleGraph.h"

namespace {
using GraphMaker = std::unique_ptr<ZrStatGraphBase> (*)();
using ComponentMaker = std::unique_ptr<ZrSGraphComponent> (*)();

// Each instantiation is a plain function with the same signature, which is what lets the table
// hold makers of different classes. T must derive from ZrStatGraphBase and be constructible
// without arguments.
template<typename T> std::unique_ptr<ZrStatGraphBase> makeGraph()
{
    // The pointer converts to the base type; the base's virtual destructor makes deleting through
    // it correct.
    return std::make_unique<T>();
}

// The same scheme for components: nothing is constructed until the stored function is called.
template<typename T> std::unique_ptr<ZrSGraphComponent> makeComponent()
{
    return std::make_unique<T>();
}

// Ties a type number to its two makers. Both lookups below read the same table, so a new type
// needs one row here and no change to the functions.
struct GraphTypeRow
{
    // Rows are found by this number and not by their position, so their order is free, but a
    // number must occur once: the first match wins.
    int graphType;
    // Many types share the plane graph; line and scatter, for example, differ only in their
    // component.
    GraphMaker graph;
    // Null where the graph object has no component per data set, as for the pie, stem-and-leaf and
    // triangle graphs.
    ComponentMaker component;
};

// clang-format off
const GraphTypeRow graphTypeRows[] = {
    {StatGraphBar, makeGraph<ZrStatsGraphBar>, makeComponent<ZrSGCBarGraph>},
    {StatGraphBoxWhisker, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCBoxPlotH>},
    {StatGraphPie, makeGraph<ZrStatsGraphPie>, nullptr},
    {StatGraphLine, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCLineGraph>},
    {StatGraphScatter, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCScatterGraph>},
    {StatGraphDot, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCDotPlot>},
    {StatGraphStemLeaf, makeGraph<ZrStemLeafGraph>, nullptr},
    {StatGraphHistogram, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCHistogram>},
    {StatGraphCumulativeFrequency, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCCummulativeFrequency>},
    {StatGraphColumn, makeGraph<ZrStatsGraphColumn>, makeComponent<ZrSGCColumnGraph>},
    {StatGraphFrequencyPolygon, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCFreqPoly>},
    {StatGraphResidual, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCResidualsGraph>},
    {StatGraphTriangle, makeGraph<ZrTriangleGraph>, nullptr},
    {StatGraphBackToBackHistogram, makeGraph<ZrStatsGraphBackToBack>, nullptr},
    {StatGraphUnused, nullptr, nullptr},
    {StatGraphBarStacked, makeGraph<ZrStatsGraphBarStacked>, makeComponent<ZrSGCBarGraphStacked>},
    {StatGraphColumnStacked, makeGraph<ZrStatsGraphColumnStacked>, makeComponent<ZrSGCColumnGraphStacked>},
    {StatGraphBoxWhiskerVertical, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCBoxPlotV>},
    {StatGraphFrequencyPolygonStacked, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCFreqPolyStacked>},
    {StatGraphHistogramStacked, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCHistogramStacked>},
    {StatGraphCumulativeHistogram, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCCumulativeHistogram>},
    {StatGraphCumulativeHistogramStacked, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCCumulativeHistogramStacked>},
    {StatGraphLinkHorizontal, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCLinkGraph>},
    {StatGraphDividedBar, makeGraph<ZrStatsGraphDividedBar>, nullptr},
    {StatGraphLinkVertical, makeGraph<ZrStatsGraphPlane>, makeComponent<ZrSGCLinkVGraph>},
};
// clang-format on

const GraphTypeRow *rowOf(int graphType)
{
    // The returned pointer refers to the constant table, so it stays valid and must not be
    // deleted.
    for (const GraphTypeRow &row : graphTypeRows) {
        if (row.graphType == graphType)
            return &row;
    }
    return nullptr;
}
} // namespace

std::unique_ptr<ZrStatGraphBase> createStatGraph(int graphType)
{
    const GraphTypeRow *row = rowOf(graphType);
    // Two separate cases end in null: a number without a row, and the unused type, which has a row
    // but no maker. A created graph belongs to the caller and has no document until setStatData is
    // called.
    return row && row->graph ? row->graph() : nullptr;
}

std::unique_ptr<ZrSGraphComponent> createStatGraphComponent(int graphType)
{
    const GraphTypeRow *row = rowOf(graphType);
    // A null result is normal here even for a type that has a graph: the pie type finds its row,
    // but its component entry is null.
    return row && row->component ? row->component() : nullptr;
}
