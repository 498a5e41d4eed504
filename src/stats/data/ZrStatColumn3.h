#pragma once

#include "ZrStatValue.h"

#include <QObject>
#include <QStringList>

#include <vector>

class QDataStream;
class ZrUniformSource;

/// The step width for about groups classes over [minimum, maximum].
double autoClassWidth(double minimum, double maximum, double groups);

/// Weighted values a and b taken as deviations from centres near their
/// means, and the second moment Σ f·a·b / n − mean_a·mean_b they give. The
/// raw sums would cancel catastrophically when the values share a large
/// offset; the deviations keep every digit. Every a value (weight and
/// deviation totals) may be counted apart from the pairs, as the two-column
/// line pairs rows that its means do not count.
struct ZrCentredSums
{
    ZrCentredSums(double centreA, double centreB) : centreA(centreA), centreB(centreB) { }
    /// A value of a counted by mean_a.
    void addA(double a, double f)
    {
        weightA += f;
        deviationsA += f * (a - centreA);
    }
    void addB(double b, double f)
    {
        weightB += f;
        deviationsB += f * (b - centreB);
    }
    /// A pair counted by Σ f·a·b.
    void addPair(double a, double b, double f)
    {
        const double da = a - centreA;
        const double db = b - centreB;
        pairedWeight += f;
        pairedA += f * da;
        pairedB += f * db;
        products += f * da * db;
    }
    /// Σ f·a·b / n − (Σ f·a / n)(Σ f·b / n), the sums as counted above; with
    /// every weight total equal to n the centres drop out exactly.
    double moment(double n) const;

    double centreA;
    double centreB;
    double weightA = 0;
    double deviationsA = 0;
    double weightB = 0;
    double deviationsB = 0;
    double pairedWeight = 0;
    double pairedA = 0;
    double pairedB = 0;
    double products = 0;
};

/// The summary statistics of one column (computed by ZrStatColumn3::calculate).
struct ZrStatColumnResults
{
    /// Unmasked cells whose frequency is positive.
    int usedCellCount = 0;
    /// Cell-list index just before the first cell that holds a value; -1 when
    /// none or when that cell is the first of the list.
    int firstValueIndex = 0;
    /// Cell-list index of the last unmasked cell that holds a value; -1 when none.
    int lastValueIndex = 0;
    int valueSpan = 0;
    bool noPositiveFrequency = false;
    bool classGaps = false;
    bool classOverlaps = false;
    bool unequalClassWidths = false;
    /// Unmasked cells that hold a value.
    int valueCellCount = 0;
    /// Medians of the lowest and highest floor(n/3) ranks.
    double lowerThirdMedian = 0;
    double upperThirdMedian = 0;
    double maximum = 0;
    double minimum = 0;
    /// P0 .. P100.
    double percentiles[101] = {};
    /// P0, P4, P11, P23, P40, P60, P77, P89, P96, P100.
    double stanineBounds[10] = {};
    double geometricMean = 0;
    /// Running product of the geometric mean; 0 once it passed 1e100.
    double product = 0;
    double mean = 0;
    double median = 0;
    double sampleSD = 0;
    double populationSD = 0;
    double variance = 0;
    double range = 0;
    double meanAbsDeviation = 0;
    double iqr = 0;
    double sum = 0;
    double sumOfSquares = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    /// Total frequency of the unmasked cells, truncated as it accumulates.
    int n = 0;
    int modeCount = 0;
    double mode1 = 0;
    double mode2 = 0;
};

/// One column of a statistics document: cells sorted by row (each row at most
/// once), the kind of what they hold, and cached summary statistics.
class ZrStatColumn3 : public QObject, public ZrStatColumnResults
{
    Q_OBJECT

public:
    /// The statistic lists of statisticNames and statisticValues.
    enum StatisticList { FullList = 0, ShortSummary = 1, MedianSummary = 2 };

    ZrStatColumn3();
    /// Title, formula, chosen kind, kind, index and name, and the other's
    /// cells (shared until one side changes).
    virtual ZrStatColumn3 &operator=(const ZrStatColumn3 &other);

    // Cells.
    ZrStatCell cell(int row) const;
    ZrStatValue valueAt(int row) const;
    bool findCell(int row, ZrStatCell &found) const;
    /// Row of the i-th cell; i itself past the end.
    int rowAt(int i) const;
    void renumberCell(int i);
    /// Last cell's row + 1; 0 for an empty column.
    int rowCount() const;
    /// The cell of the row, inserted in row order with create; without it an
    /// absent row gives the scratch cell. The reference dies at the next
    /// insert or detach.
    ZrStatCell &cellFor(int row, bool create);
    void setCell(int row, const ZrStatValue &value);
    /// Like setCell, with the whole state byte and the record's row.
    void setCellRecord(int row, const ZrStatCell &record);
    void setValue(int row, double number);
    void setInterval(int row, double lower, double upperBound);
    void setText(int row, const QString &text);
    /// Value, upper and frequency from the text; the stored text is kept.
    void setValueText(int row, const QString &text);
    void setCellFrequencyText(int row, const QString &text);
    void frequencyFromText(int row);
    void setFrequency(int row, int frequency);
    void setState(int row, int state);
    /// The state byte of the row's cell (created); dies like cellFor's.
    quint8 &stateRef(int row);
    /// Appends without ordering (the row-number column).
    void appendNumber(int row, int number, int frequency);
    const ZrStatCellList &cellList() const { return cells; }

    // Kinds.
    int kind();
    bool detectKind();
    void setKind(int newKind);
    void setChosenKind(int newKind);
    void cycleChosenKind();
    bool isAutoKind() const { return chosenKind == StatKindAuto; }

    /// The title, or the letter (A-Z by index) without one; withLetter
    /// appends " - " and the letter to a title.
    QString title(bool withLetter) const;
    ZrStatValue sortedValue(int i) const;
    int sortedCount() const { return int(sortedOrder.size()); }
    void clear();
    void invalidateStatistics();

    // Statistics.
    void calculate(ZrStatCellList &list);
    void calculateWithoutMode(ZrStatCellList &list);
    void calculateBasic();
    /// Rebuilds sortedOrder: unmasked cells ascending, empty ones after them,
    /// masked ones last in the order met.
    void buildSortedList();
    /// The same order built entry by entry, as the defining rule reads.
    void buildSortedListByInsertion();
    /// Value at rank k of the frequency-weighted sorted data.
    double valueAtRank(int k) const;
    int frequencyTable(double tolerance, ZrStatCellList &out);
    void calculateMode(ZrStatCellList &list);
    /// For grouped data: the grouped percentiles (calculateGrouped when stale).
    void calculatePercentiles(ZrStatCellList &list);
    void calculateQuartiles(ZrStatCellList &list);
    void calculateGrouped(ZrStatCellList &list);
    void cumulativeFrequencies(double tolerance, ZrStatCellList &out);
    double cachedMean(ZrStatCellList &list);
    double cachedPopulationSD(ZrStatCellList &list);
    void appendLabelTexts(QStringList &list, int minimumCount) const;

    /// True when buildSortedList orders by value alone (no intervals, labels
    /// that read as numbers or NaN): numbers ascending with ties in reverse
    /// row order, then empty values in reverse row order, masked cells last.
    bool sortedOrderIsPlain() const;

    // Grouped frequencies: each runs calculate(out), then fills out with
    // the classes in ascending order.
    void groupedFrequencies(double width, ZrStatCellList &out, bool autoStart, double start);
    void autoGroupedFrequencies(int groups, ZrStatCellList &out);
    /// Counts the values in the given classes; a blank class brings an
    /// "Other" entry for values outside every class.
    void frequenciesForClasses(const ZrStatCellList &classes, ZrStatCellList &out);

    /// Fills rows 0 .. count - 1 with a time series of the regression model
    /// with seasonal offsets of the cycle and noise; unused is not read.
    void generateTimeSeries(int cycle, double a, double b, double c, int model, double noise,
        double volatility, int unused, int count, ZrUniformSource &source);

    // Statistic lists.
    QStringList statisticNames(int listType) const;
    QStringList statisticValues(int listType);

    // Streams (current, version-2 and oldest column records).
    bool readVersion2(QDataStream &stream);
    bool readLegacy(QDataStream &stream, const QString &tag);

    int kindValue = StatKindData;
    /// For a frequency column: the kind (1 or 3) of the column it weights.
    int pairedKind = StatKindAuto;
    ZrStatCell emptyCell;
    bool kindDirty = true;
    int chosenKind = StatKindAuto;
    bool frequencyTableValid = false;
    bool sortedValid = false;
    int index = 0;
    QString titleText;
    /// "A" to "Z", "Row" for the row-number column.
    QString name;
    QString formula;
    bool statsDirty = true;
    ZrStatCellList cells;
    /// Indices into cells in value order (valid while sortedValid).
    std::vector<int> sortedOrder;
    ZrStatCell scratchCell;

private:
    /// Index of the row's cell, or of the first cell with a larger row.
    int lowerBoundRow(int row) const;
    void sortIfNeeded();
    /// The modes of an exact frequency table.
    void modeFromTable(const ZrStatCellList &list);
    void buildRankTotals();
    const ZrStatCell &sortedCell(int i) const { return cells.at(sortedOrder[size_t(i)]); }
    /// False once cells were added or removed behind the column's back.
    bool sortedOrderFits() const { return sortedCellCount == cells.size(); }
    void markChanged();
    /// A frequency column weighting a group column: its cells are classes.
    bool holdsGroupedData();
    double spreadGroupedPoints(ZrStatColumn3 &spread) const;

    /// What the last calculate left, with what it read, so that another call
    /// on the same cells and settings restores it in place of calculating.
    struct Calculated
    {
        /// Shares the cells' data: a write through any path detaches the
        /// column's cells from it, so a change is seen without a counter.
        ZrStatCellList cells;
        /// The list the calculation left (the exact frequency table).
        ZrStatCellList list;
        ZrStatColumnResults results;
        std::vector<int> sortedOrder;
        std::vector<int> rankTotals;
        qsizetype sortedCellCount = 0;
        /// sortBuilds when the order was kept.
        quint64 sortBuild = 0;
        int kind = 0;
        int pairedKind = 0;
        int chosenKind = 0;
        int calcQuartile = 0;
        int calcPercentile = 0;
        bool valid = false;
        bool withMode = false;
        bool grouped = false;
        /// The quartile pass wrote the frequency table (without the mode
        /// pass it writes the list only then).
        bool quartilesTable = false;
        bool rankTotalsMonotonic = true;
        bool sortedValid = false;
        bool basicValid = false;
        bool groupedValid = false;
    };
    /// Restores the kept calculation when it matches; false otherwise.
    bool restoreCalculated(bool withMode, ZrStatCellList &list);
    void keepCalculated(bool withMode, bool quartilesTable, const ZrStatCellList &list);
    void dropCalculated();

    Calculated calculated;
    /// Counts the builds of sortedOrder.
    quint64 sortBuilds = 0;
    /// Truncated running frequency totals in sortedOrder, for valueAtRank.
    std::vector<int> rankTotals;
    bool rankTotalsMonotonic = true;
    /// cells.size() when sortedOrder was built.
    qsizetype sortedCellCount = 0;
    /// calculateBasic's results match the cells (cleared by any change).
    bool basicValid = false;
    /// calculateGrouped's results match the cells (cleared by any change).
    bool groupedValid = false;
};

QDataStream &operator<<(QDataStream &stream, const ZrStatCellList &cells);
QDataStream &operator>>(QDataStream &stream, ZrStatCellList &cells);
QDataStream &operator<<(QDataStream &stream, const ZrStatColumn3 &column);
QDataStream &operator>>(QDataStream &stream, ZrStatColumn3 &column);
