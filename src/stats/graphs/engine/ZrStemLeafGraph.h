#pragma once

#include "ZrStatGraphNoAxes.h"
#include "ZrStatValue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QFontMetrics;
class ZrOptionStat3;

/// The stem unit of a stem-and-leaf plot and how its leaves are written.
struct ZrStemUnit
{
    /// The unit of one stem; 1 when the data have no spread.
    double stemUnit = 1;
    int leafDigits = 1;
    /// The power of ten of the (first) leaf digit.
    int leafPlace = 0;
    /// Two-digit leaves: the power of ten of the second digit.
    int secondLeafPlace = 0;
    /// Each stem is drawn twice, for the leaves 0-4 and 5-9.
    bool splitStems = false;
};

/// A stem as the decimal digits of the values it holds: the digits of |v|
/// above the leaf place (and, for split stems, whether the leaf digit is 5
/// or more), with v's sign. "-0" and "0" are two stems.
struct ZrStemKey
{
    bool negative = false;
    /// Without leading zeros; empty for 0.
    std::string prefix;
    bool upperHalf = false;

    bool operator==(const ZrStemKey &other) const
    {
        return negative == other.negative && prefix == other.prefix && upperHalf == other.upperHalf;
    }
};

/// The stem-and-leaf plot of data set 0's column, back to back with data
/// set 1's when that has a column: stems in the middle, data set 0's leaves
/// on the left.
class ZrStemLeafGraph : public ZrStatGraphNoAxes
{
public:
    /// The unit for data from smallest to largest under the options' stem
    /// count (held to 1..100: it comes from settings and documents) and
    /// split flag: of the units 10^k (and 5·10^k with split stems) whose
    /// stems fit the plot, the one whose stem count is nearest that count.
    static ZrStemUnit chooseStemUnit(const ZrOptionStat3 &options, double smallest, double largest);

    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;

    /// The unit, leaf places and split flag for data from lo to hi.
    void chooseUnit(const ZrOptionStat3 &options, double lo, double hi);
    /// Rounded to the leaf place when rounding is on and the unit at most
    /// 10, on v's decimal digits (ties upward).
    double roundedValue(double v, const ZrOptionStat3 &options) const;
    /// The stems from lo to hi upward, with their labels and marks; never
    /// more than the options' stem count + 7.
    void buildStems(const ZrOptionStat3 &options, double lo, double hi);
    /// The index of the stem that holds v: the one of v's decimal digits
    /// (the shortest that read back as v), the nearest end past the stems.
    int stemOf(double v) const;
    /// The digit (or two) of v's decimal digits at the leaf place.
    QString leafDigitsOf(double v) const;
    /// The text of a leaf in a branch, with the separators its row needs.
    QString leafText(const QString &digits, bool rightBranch, bool rowHasLeaf, bool spaces) const;
    /// v's stem label at the leaf place: the digits above it, with the
    /// decimal point when the leaf is tenths or below.
    static QString stemLabel(double v, int leafPlace);

    double stemUnit = 1;
    int leafPlace = 0;
    int secondLeafPlace = 0;
    int leafDigits = 1;
    bool splitStems = false;
    std::vector<ZrStemKey> stemKeys;
    QStringList stemLabels;
    QStringList stemMarks;
    std::vector<int> leftLeafWidths;
    std::vector<int> rightLeafWidths;
    int stemCount = 0;
    ZrStatCellList workList;

private:
    /// A cell drawn as a leaf: its row, its value (rounded) and its state
    /// (ZrStatData3::cellState).
    struct Leaf
    {
        int row;
        double value;
        int state;
    };
    /// The leaves of a column in row order or, sorted, in value order.
    std::vector<Leaf> leavesOf(int column, bool sorted, int rows);
    /// Places a data set's leaves on a branch: grows the branch's row
    /// widths; draws them and records their regions when painter is set.
    /// Answers the widest row.
    int placeLeaves(QPainter *painter, const QFontMetrics &metrics, int dataSet,
        const std::vector<Leaf> &leaves, bool rightBranch, ZrPlaneRegions *regions);
    int rowTop(int stem) const;
    /// metrics.horizontalAdvance(text), measured once per text and paint.
    int leafAdvance(const QFontMetrics &metrics, const QString &text);

    // The layout of the current paint.
    int top = 0;
    int lineHeight = 0;
    int gap = 0;
    int stemWidth = 0;
    int stemCentre = 0;
    /// The widths of the leaf texts in the current paint's font.
    QHash<QString, int> leafAdvances;
};
