#pragma once

#include "ZrNumeric.h"
#include "ZrStatValue.h"

#include <QHash>
#include <QList>

/// The extents that every data set of one statistics graph paint widens,
/// with the categories (and running totals) of the stacked graphs. Bounds
/// start at plus and minus the missing-value sentinel; one still there
/// after gathering means that nothing contributed to it.
struct ZrSGraphExtents
{
    /// The start value of step.
    static constexpr double unsetStep = 100000000.0;

    double minX = zrStatEmptyValue;
    double maxX = -zrStatEmptyValue;
    double minY = zrStatEmptyValue;
    double maxY = -zrStatEmptyValue;
    bool valid = false;
    /// Narrowest class width of the histogram-like graphs (merged by
    /// minimum); the bar and column graphs count their data sets in it.
    double step = unsetStep;
    /// One entry per distinct category or class; frequency holds the
    /// running total. Entries are added, sorted and cleared through the
    /// functions below, which keep the lookup index (totals change in place).
    QList<ZrStatValue> categories;
    double categoryMin = zrStatEmptyValue;
    double categoryMax = -zrStatEmptyValue;

    /// Every field back to its start value, no categories.
    void reset() { *this = ZrSGraphExtents(); }
    /// With a valid other: minima by minimum, maxima by maximum, step by
    /// minimum, valid; otherwise nothing.
    void merge(const ZrSGraphExtents &other);
    /// Each bound still at its start value becomes 0.
    void zeroUnset();
    /// With categories: x from the smallest value to the largest upper
    /// bound, maxY to the largest total (at least 0), minY to 0 at most.
    /// Every total is reset in any case.
    void foldCategoryTotals();
    /// Adds the value's frequency to the entry of equal value and upper
    /// bound, or appends the value (not the sentinel) as a new entry.
    void addCategory(const ZrStatValue &value);
    /// Stable sorts by value.
    void sortCategoriesAscending();
    void sortCategoriesDescending();
    /// The running total, truncated, of the first entry of that value; -1
    /// when there is none.
    int categoryTotal(double value) const;
    void clearCategories()
    {
        categories.clear();
        indexCategories(true);
    }
    void resetCategoryTotals();
    /// The largest running total, 0 without categories.
    double largestCategoryTotal() const;
    /// The index of the first entry of equal value and upper bound; -1 when
    /// there is none.
    int categoryIndex(double value, double upper) const;
    /// The index of the first entry of the value, whatever its upper bound;
    /// -1 when there is none.
    int firstCategoryOf(double value) const;

private:
    struct CategoryKey
    {
        double value;
        double upper;
        bool operator==(const CategoryKey &other) const
        {
            return value == other.value && upper == other.upper;
        }
        friend size_t qHash(const CategoryKey &key, size_t seed)
        {
            // Equal doubles hash alike: -0 is 0.
            return qHashMulti(seed, key.value + 0.0, key.upper + 0.0);
        }
    };
    /// Brings the index up to the entries appended since it was built, or
    /// rebuilds it.
    void indexCategories(bool rebuild) const;

    /// Entry index by value and upper bound, and by value alone, for the
    /// first `indexedCount` entries: a graph's thousands of classes are
    /// looked up per value.
    mutable QHash<CategoryKey, int> categoryIndexes;
    mutable QHash<double, int> valueIndexes;
    mutable int indexedCount = 0;
};
