/*
 * Evaluates a residual for each row from a formula of the regression model and plots it against x.
 * addExtents does the computing and leaves the residuals and the two column indexes in members;
 * drawAboveAxes only reads them. It must therefore run first, on the same component and for the
 * same data set.
 */
#include "ZrSGCResidualsGraph.h"

#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrSGCScatterGraph.h"
#include "ZrSGraphFormulas.h"
#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"

#include <QPainter>

ZrSGCResidualsGraph::~ZrSGCResidualsGraph() = default;

void ZrSGCResidualsGraph::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents own;
    // Cleared first, so that an ignored data set or an unset column leaves the drawing pass
    // nothing to draw.
    xColumn = yColumn = -1;
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int xc = set.column1;
    const int yc = set.column2;
    if (!set.ignoreData && isStatGraphColumn(xc) && isStatGraphColumn(yc)) {
        ZrStatColumn3 &x = document.columns[xc];
        const ZrStatColumn3 &y = document.columns[yc];
        const int rows = x.rowCount();
        x.calculate(workList);
        xColumn = xc;
        yColumn = yc;
        // The last row with both values, used only when x is the row-number column: index 9 gives
        // a right end of 10.
        int last = 0;
        for (int row = 0; row < rows; ++row) {
            if (!x.cell(row).isEmpty() && !y.cell(row).isEmpty())
                last = row;
        }
        ZrStatEvaluate evaluator;
        evaluator.setFormula(ZrSGraphFormula::residuals(x.name, y.name, set.regressionModel));
        evaluator.compile();
        // Rows without a result are not written below, so an old residual would otherwise survive
        // there.
        residuals.clear();
        // The evaluator's own column: a letter column of the pair, else A.
        const int formulaColumn = yc < zrStatLetterColumns ? yc : xc < zrStatLetterColumns ? xc : 0;
        for (int row = 0; row < rows; ++row) {
            const ZrStatValue v = evaluator.evaluate(&document, row, formulaColumn);
            if (v.value != ZrStatFormula::notStored)
                residuals.setCell(row, v);
        }
        // Gives the residuals their minimum and maximum, so it must follow the loop that fills
        // them.
        residuals.calculate(workList);
        own.minX = x.minimum;
        own.maxX = xc == zrStatRowColumn ? last + 1 : x.maximum;
        own.minY = residuals.minimum;
        own.maxY = residuals.maximum;
        own.valid = x.n > 0;
    }
    // Bounds still at their unset marks become the range 0 to 1. With x values but no residuals, x
    // keeps its own range and y runs from 0 to 1.
    if (own.minX == zrStatEmptyValue)
        own.minX = 0;
    if (own.minY == zrStatEmptyValue)
        own.minY = 0;
    if (own.maxX == -zrStatEmptyValue)
        own.maxX = 1;
    if (own.maxY == -zrStatEmptyValue)
        own.maxY = 1;
    extents.merge(own);
}

void ZrSGCResidualsGraph::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    // The indexes are negative until addExtents has accepted the data set.
    if (xColumn < 0 || yColumn < 0)
        return;
    const ZrStatColumn3 &x = document.columns[xColumn];
    const int rows = x.rowCount();
    ZrPen pen;
    set.getPen(pen);
    const double scale = document.options.renderScale;
    for (int row = 0; row < rows; ++row) {
        const ZrStatCell xCell = x.cell(row);
        const ZrStatCell residual = residuals.cell(row);
        if (xCell.isEmpty() || residual.isEmpty())
            continue;
        const QPointF p = plane.valueToPixel(xCell.value, residual.value).toQPointF();
        // The stem runs from zero to the residual and comes before the marker, which then covers
        // its end.
        if (document.options.residualsJoinDots) {
            painter->setPen(pen.pen);
            painter->drawLine(plane.valueToPixel(xCell.value, 0).toQPointF(), p);
        }
        regions.regions.push_back(pointRegion(dataSet, row, p, set.pointSize));
        // A highlight in either source column marks the point.
        const bool highlighted = document.cellState(row, xColumn) == StatStateHighlighted
            || document.cellState(row, yColumn) == StatStateHighlighted;
        set.drawPoint(painter, p, highlighted, scale);
    }
}
