#pragma once

#include "ZrStatColumn3.h"
#include "ZrStatLeastSquares.h"

#include <QObject>
#include <QStringList>

#include <vector>

class ZrStatData3;
class ZrUniformSource;

/// Regression model codes (stored in the data sets' options).
enum ZrRegressionModel {
    RegressionLinear = 0,
    RegressionQuadratic = 1,
    RegressionPower = 2,
    RegressionExponential = 3,
    RegressionLogarithmic = 4,
    RegressionMedianLine = 5,
    RegressionReciprocal = 6
};

/// ZrRegressionResult::status.
enum ZrRegressionStatus {
    RegressionFitted = 0,
    /// Reciprocal model with an x of 0: no fit made.
    RegressionZeroX = 1,
    /// Fitted, but a row of the fitted columns has a frequency in one only.
    RegressionUnpairedRows = 2,
    RegressionNoPairs = 3,
    RegressionUnequalTotals = 4,
    RegressionOnePair = 5,
    RegressionTooFewForQuadratic = 6,
    /// Median line of fewer than three pairs: no third to take a median of.
    RegressionTooFewForMedianLine = 7,
    /// Every pair has one x: no line through them has a slope.
    RegressionEqualX = 8,
    /// The quadratic through pairs of two x values only.
    RegressionTooFewDistinctX = 9,
    /// Median line whose outer thirds have one median x: no slope.
    RegressionEqualThirdMedians = 10
};

/// One fit of a regression model. A fit that is refused (a status other
/// than RegressionFitted and RegressionUnpairedRows) leaves the coefficients
/// NaN.
struct ZrRegressionResult
{
    int model = RegressionLinear;
    int status = RegressionFitted;
    double a = 0;
    double b = 0;
    /// c of the quadratic, otherwise r of the (transformed) data.
    double cOrR = 0;
    /// Bounds on the rounding error of a, b and the quadratic's c (0 where
    /// none is known); the texts show only the digits they keep right.
    double aError = 0;
    double bError = 0;
    double cError = 0;
    double covariance = 0;
    double sumOfProducts = 0;
    /// Total frequency of the pairs the fit used.
    int n = 0;
    /// Total frequency of the gathered pairs the model's domain left out
    /// (x <= 0, y <= 0 or x = 0, by model).
    int leftOut = 0;
    /// Some row had a frequency in one column without forming a pair.
    bool unpaired = false;
};

/// Statistics of two paired columns of a statistics document: regressions,
/// predictions, fitted and residual columns and de-seasonalising.
class ZrStatTwoColumnData : public QObject
{
    Q_OBJECT

public:
    ZrStatTwoColumnData();

    void setStatData(ZrStatData3 *newDocument) { document = newDocument; }
    ZrStatData3 *statData() const { return document; }

    ZrRegressionResult calculate(int xColumn, int yColumn, int model);
    /// The fitted y at x from the last result.
    ZrStatCell predictY(double x, int model) const;
    void fittedColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out);
    void inverseFittedColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out);
    void residualColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out);
    void xResidualColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out);

    QStringList statisticNames() const;
    /// The values of statisticNames; a refused fit shows "Not Available" for
    /// every coefficient and its reason in place of the equation.
    QStringList statisticValues();
    /// Why the current fit was refused; empty when it was made.
    QString refusalText() const;

    /// The column minus its seasonal components of the period (1..10000;
    /// other periods leave out empty).
    void deseasonalise(int period, int column, ZrStatColumn3 &out);
    /// Bivariate data of the model with about the target correlation.
    void generateBivariate(double lowX, double highX, double a, double b, double c, int model,
        double targetR, int count, ZrStatColumn3 &xColumn, ZrStatColumn3 &yColumn,
        ZrUniformSource &source);

    ZrRegressionResult lastResult;
    ZrRegressionResult currentResult;

private:
    /// Frequency-weighted sums of the gathered pairs.
    struct PairSums
    {
        int n = 0;
        double sumX = 0;
        double sumY = 0;
        double sumXY = 0;
    };

    /// Pairs the document columns' rows; the work columns are filled only
    /// for the fits that read them.
    void gatherPairs(int rows, bool intoWorkColumns);
    void lineFromSums();
    void quadraticFromSums();
    /// The line on the current work columns.
    void leastSquaresLine();
    /// Refuses a polynomial model of the degree whose pairs have every x
    /// equal or too few distinct ones; true when refused.
    bool refusesModel(const std::vector<ZrWeightedPair> &pairs, int degree);
    /// The line's error bounds; a coefficient within its bound of 0 is 0.
    void boundLine(const ZrLineRounding &rounding);
    void transformingFit(int model);
    void medianLine();
    /// The value of a document column's cell, or the missing value.
    double documentValue(int column, int row) const;
    const ZrStatColumn3 *documentColumn(int column) const;
    int rowsOf(int xColumn, int yColumn) const;

    ZrStatData3 *document = nullptr;
    ZrStatColumn3 pairedY;
    ZrStatColumn3 pairedX;
    ZrStatColumn3 transformedY;
    ZrStatColumn3 transformedX;
    ZrStatColumn3 *currentY = &pairedY;
    ZrStatColumn3 *currentX = &pairedX;
    int yColumnIndex = -1;
    int xColumnIndex = -1;
    PairSums sums;
    /// The gathered pairs, for the line's second pass over their deviations.
    std::vector<ZrWeightedPair> pairPoints;
};

/// The model's y at x for coefficients a, b and c; the missing value where
/// the model has no finite value (the reciprocal at |x| <= 1e-7, ln 0, ...).
double regressionModelValue(int model, double a, double b, double c, double x);
