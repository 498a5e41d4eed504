#include "ZrSGraphExtents.h"

#include <algorithm>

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
    if (minX == zrMissingValue)
        minX = 0;
    if (maxX == -zrMissingValue)
        maxX = 0;
    if (minY == zrMissingValue)
        minY = 0;
    if (maxY == -zrMissingValue)
        maxY = 0;
}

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
    for (ZrStatValue &category : categories) {
        if (category.value == value.value && category.upper == value.upper) {
            category.frequency += value.frequency;
            categoryMin = std::min(categoryMin, category.value);
            categoryMax = std::max(categoryMax, category.upper);
            return;
        }
    }
    if (value.value == zrMissingValue)
        return;
    categories.append(value);
    categoryMin = std::min(categoryMin, value.value);
    categoryMax = std::max(categoryMax, value.upper);
}

void ZrSGraphExtents::sortCategoriesAscending()
{
    std::stable_sort(categories.begin(), categories.end(),
        [](const ZrStatValue &a, const ZrStatValue &b) { return a.value < b.value; });
}

void ZrSGraphExtents::sortCategoriesDescending()
{
    std::stable_sort(categories.begin(), categories.end(),
        [](const ZrStatValue &a, const ZrStatValue &b) { return a.value > b.value; });
}

int ZrSGraphExtents::categoryTotal(double value) const
{
    for (const ZrStatValue &category : categories) {
        if (category.value == value)
            return truncatedToInt(category.frequency);
    }
    return -1;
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
        largest = any ? std::max(largest, category.frequency) : category.frequency;
        any = true;
    }
    return largest;
}
