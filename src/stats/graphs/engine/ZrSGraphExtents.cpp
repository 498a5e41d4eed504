/*
 * Gathers the axis ranges of the data sets and a list of categories whose frequency doubles as the
 * running total of a stack. Unset minimums hold zrStatEmptyValue and unset maximums its negative,
 * so the first real value replaces them. Two hash indexes speed up the category lookups; they
 * catch up with the list on demand and are rebuilt when it has been reordered.
 */
#include "ZrSGraphExtents.h"

#include <algorithm>

// Bounds that are not valid are ignored whole. Categories are not merged here; they enter through
// addCategory.
void ZrSGraphExtents::merge(const ZrSGraphExtents &other)
{
    if (!other.valid)
        return;
    minX = std::min(minX, other.minX);
    maxX = std::max(maxX, other.maxX);
    minY = std::min(minY, other.minY);
    maxY = std::max(maxY, other.maxY);
    step = std::min(step, other.step);
    valid = true;
}

void ZrSGraphExtents::zeroUnset()
{
    if (minX == zrStatEmptyValue)
        minX = 0;
    if (maxX == -zrStatEmptyValue)
        maxX = 0;
    if (minY == zrStatEmptyValue)
        minY = 0;
    if (maxY == -zrStatEmptyValue)
        maxY = 0;
}

// Turns the stacked totals into a y range that includes 0, then clears them. The drawing pass
// builds the stacks up again, and without the reset its bars would start on the full totals.
void ZrSGraphExtents::foldCategoryTotals()
{
    if (!categories.isEmpty()) {
        for (const ZrStatValue &category : std::as_const(categories)) {
            minX = std::min(minX, category.value);
            maxX = std::max(maxX, category.upper);
        }
        maxY = std::max({maxY, largestCategoryTotal(), 0.0});
        minY = std::min(minY, 0.0);
        valid = true;
    }
    resetCategoryTotals();
}

void ZrSGraphExtents::addCategory(const ZrStatValue &value)
{
    const int found = categoryIndex(value.value, value.upper);
    // The same bounds share one entry: frequencies 3 and 4 for the class 0 to 10 leave one
    // category of 7.
    if (found >= 0) {
        ZrStatValue &category = categories[found];
        category.frequency += value.frequency;
        categoryMin = std::min(categoryMin, category.value);
        categoryMax = std::max(categoryMax, category.upper);
        return;
    }
    if (value.value == zrStatEmptyValue)
        return;
    categories.append(value);
    categoryMin = std::min(categoryMin, value.value);
    categoryMax = std::max(categoryMax, value.upper);
}

int ZrSGraphExtents::categoryIndex(double value, double upper) const
{
    indexCategories(false);
    const auto found = categoryIndexes.constFind(CategoryKey {value, upper});
    if (found == categoryIndexes.cend())
        return -1;
    const int i = found.value();
    // The list can change without the index knowing, so a hit is checked against the entry itself
    // before it is trusted.
    const ZrStatValue &category = categories.at(i);
    if (category.value == value && category.upper == upper)
        return i;
    // The list was reordered behind the index.
    indexCategories(true);
    const auto again = categoryIndexes.constFind(CategoryKey {value, upper});
    return again == categoryIndexes.cend() ? -1 : again.value();
}

int ZrSGraphExtents::firstCategoryOf(double value) const
{
    indexCategories(false);
    // The key must be formed as indexCategories stores it, with the same + 0.0.
    const auto found = valueIndexes.constFind(value + 0.0);
    if (found == valueIndexes.cend())
        return -1;
    const int i = found.value();
    if (categories.at(i).value == value)
        return i;
    indexCategories(true);
    const auto again = valueIndexes.constFind(value + 0.0);
    return again == valueIndexes.cend() ? -1 : again.value();
}

void ZrSGraphExtents::indexCategories(bool rebuild) const
{
    // A list shorter than the indexed part has lost entries, so the index starts over. Otherwise
    // only the new tail is added: with 3 of 5 indexed, entries 3 and 4.
    if (rebuild || indexedCount > categories.size()) {
        categoryIndexes.clear();
        valueIndexes.clear();
        indexedCount = 0;
    }
    for (; indexedCount < categories.size(); ++indexedCount) {
        const ZrStatValue &category = categories.at(indexedCount);
        // The first of equal entries answers; -0 is 0.
        const CategoryKey key {category.value, category.upper};
        if (!categoryIndexes.contains(key))
            categoryIndexes.insert(key, indexedCount);
        if (!valueIndexes.contains(category.value + 0.0))
            valueIndexes.insert(category.value + 0.0, indexedCount);
    }
}

void ZrSGraphExtents::sortCategoriesAscending()
{
    // Stable, so categories of equal value but different upper bound keep their order. The
    // positions move, hence the rebuild.
    std::stable_sort(categories.begin(), categories.end(),
        [](const ZrStatValue &a, const ZrStatValue &b) { return a.value < b.value; });
    indexCategories(true);
}

void ZrSGraphExtents::sortCategoriesDescending()
{
    std::stable_sort(categories.begin(), categories.end(),
        [](const ZrStatValue &a, const ZrStatValue &b) { return a.value > b.value; });
    indexCategories(true);
}

int ZrSGraphExtents::categoryTotal(double value) const
{
    const int i = firstCategoryOf(value);
    // The fraction is cut off, so 2.7 gives 2; -1 means no such category.
    return i < 0 ? -1 : truncatedToInt(categories.at(i).frequency);
}

void ZrSGraphExtents::resetCategoryTotals()
{
    for (ZrStatValue &category : categories)
        category.frequency = 0;
}

double ZrSGraphExtents::largestCategoryTotal() const
{
    double largest = 0;
    bool any = false;
    for (const ZrStatValue &category : categories) {
        // The first total is taken as it is, so totals of -5 and -2 give -2 rather than 0. An
        // empty list gives 0.
        largest = any ? std::max(largest, category.frequency) : category.frequency;
        any = true;
    }
    return largest;
}
