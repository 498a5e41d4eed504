/*
 * Builds the labels and the formatted results for a listing of a column's statistics. Both methods
 * take the same list type and choose a short summary, a median summary or, for any other type, the
 * full list with deciles, stanines and percentiles. The labels are fixed text; the values come
 * from the column's stored results, calculated first when marked dirty. The methods share no table
 * of entries, so a change of order in one needs the same change in the other.
 */
#include "ZrStatColumn3.h"

#include "ZrNumberText.h"
#include "ZrStatNumberText.h"

namespace {
const QString listKey = QStringLiteral("ZrStatColumn");

} // namespace

QStringList ZrStatColumn3::statisticNames(int listType) const
{
    const QString mean = tr("\"Mean\"   x_");
    const QString minimum = tr("\"Min\"   x\\Min");
    const QString maximum = tr("\"Max\"   x\\Max");
    const QString range = tr("\"Range\"");
    const QString populationSd = tr("\"Population SD\"   si\\x");
    const QString sampleSd = tr("\"Sample SD\"   s\\x");
    const QString iqrLabel = tr("\"IQR\"   Q\\3 - Q\\1");
    const QString upper = tr("\"Upper Quartile\"   Q\\3");
    const QString lower = tr("\"Lower Quartile\"   Q\\1");
    if (listType == ShortSummary) {
        return {listKey, tr("\"Column\""), mean, minimum, maximum, range, populationSd, sampleSd};
    }
    if (listType == MedianSummary) {
        return {listKey, tr("\"Column\""), tr("\"Median\""), minimum, maximum, range, populationSd,
            sampleSd, iqrLabel, upper, lower};
    }
    // Entries starting with - or + are section headings; statisticValues() gives each an empty
    // string to keep later rows aligned.
    QStringList names = {listKey, tr("n"), tr("\"- Main\""), mean, tr("\"Median\""), minimum,
        maximum, range, populationSd, sampleSd, iqrLabel, tr("\"+ Other\""), tr("\"Mode\""),
        tr("\"Geometric Mean\""), tr("\"Variance\"   si2"), upper, lower, tr("\"Mean Abs Dev\""),
        tr("\"Sum\"   SIx"), tr("\"Sum of Squares\"   SIx2"), tr("\"+ Deciles\"")};
    const QString decile = tr("D\\");
    for (int i = 1; i <= 10; ++i)
        names.append(decile + formatPlainNumber(i));
    names.append(tr("\"+ Stanines\""));
    const QString stanine = tr("S\\");
    for (int i = 1; i <= 9; ++i)
        names.append(stanine + formatPlainNumber(i));
    names.append(tr("\"+ Percentiles\""));
    const QString percentile = tr("P\\");
    for (int i = 1; i <= 100; ++i)
        names.append(percentile + formatPlainNumber(i));
    return names;
}

QStringList ZrStatColumn3::statisticValues(int listType)
{
    // calculate() goes first because the percentiles need its n and sorted order.
    if (statsDirty) {
        ZrStatCellList scratch;
        calculate(scratch);
        calculatePercentiles(scratch);
    }
    if (listType == ShortSummary) {
        return {QString(), title(false), statisticText(mean), statisticText(minimum),
            statisticText(maximum), statisticText(range), statisticText(populationSD),
            statisticText(sampleSD)};
    }
    if (listType == MedianSummary) {
        return {QString(), title(false), statisticText(median), statisticText(minimum),
            statisticText(maximum), statisticText(range), statisticText(populationSD),
            statisticText(sampleSD), statisticText(iqr), statisticText(upperQuartile),
            statisticText(lowerQuartile)};
    }
    QString modeText;
    // The count is 0 when no value repeats or when three or more share the top frequency; 3, 3, 5,
    // 5 gives two modes.
    if (modeCount == 0)
        modeText = tr("No mode");
    else if (modeCount == 1)
        modeText = statisticText(mode1);
    else if (modeCount == 2)
        modeText = statisticText(mode1) + QStringLiteral(" & ") + statisticText(mode2);
    else
        modeText = QStringLiteral("0");
    const QString geometric = statisticText(geometricMean);
    // Unlike the summaries, this list has no slot for the key: n comes first, so value i belongs
    // to name i + 1.
    QStringList values = {formatPlainNumber(n), QString(), statisticText(mean),
        statisticText(median), statisticText(minimum), statisticText(maximum), statisticText(range),
        statisticText(populationSD), statisticText(sampleSD), statisticText(iqr), QString(),
        modeText, geometric, statisticText(variance), statisticText(upperQuartile),
        statisticText(lowerQuartile), statisticText(meanAbsDeviation), statisticText(sum),
        statisticText(sumOfSquares), QString()};
    // Deciles are read from the percentiles: D3 is percentiles[30].
    for (int i = 1; i <= 10; ++i)
        values.append(statisticText(percentiles[10 * i]));
    values.append(QString());
    // Nine stanines need ten bounds: stanine 5 lies between stanineBounds[4] and stanineBounds[5],
    // the 40th and 60th percentiles.
    for (int k = 1; k <= 9; ++k) {
        values.append(statisticText(stanineBounds[k - 1]) + QStringLiteral(" <= x < ")
            + statisticText(stanineBounds[k]));
    }
    values.append(QString());
    // Starts at 1 to match the labels; percentiles[0] is not listed.
    for (int i = 1; i <= 100; ++i)
        values.append(statisticText(percentiles[i]));
    return values;
}
