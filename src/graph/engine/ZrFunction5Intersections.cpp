#include "ZrFunction5.h"

#include <utility>

namespace {
/// The order value of records that come last.
constexpr qint16 lastOrder = 9999;

/// The exchange sort of the intersection lists: for every pair i < j the
/// records swap when the one at j comes first by key, then x, then y.
template<typename Key> void exchangeSort(std::vector<ZrPointOfInterest> &records, Key key)
{
    auto before = [&key](const ZrPointOfInterest &a, const ZrPointOfInterest &b) {
        if (key(a) != key(b))
            return key(a) < key(b);
        if (a.point.x != b.point.x)
            return a.point.x < b.point.x;
        return a.point.y < b.point.y;
    };
    for (size_t i = 0; i < records.size(); ++i) {
        for (size_t j = i + 1; j < records.size(); ++j) {
            if (before(records[j], records[i]))
                std::swap(records[i], records[j]);
        }
    }
}
} // namespace

void ZrFunction5::sortIntersections()
{
    for (ZrPointOfInterest &record : intersections) {
        record.openMark = 0;
        if (record.isEquation)
            record.sampleIndex = lastOrder;
    }
    exchangeSort(intersections, [](const ZrPointOfInterest &r) { return r.sampleIndex; });
}

int ZrFunction5::sortIntersectionsFor(int functionKey)
{
    for (ZrPointOfInterest &record : intersections) {
        record.openMark = 0;
        record.orderValue = record.sampleIndex;
        const bool involved
            = functionKey == record.functionIndex || functionKey == record.secondFunctionIndex;
        if (record.boundaryCount == 0 || (record.boundaryCount == 1 && !involved))
            record.orderValue = lastOrder;
    }
    exchangeSort(intersections, [](const ZrPointOfInterest &r) { return r.orderValue; });
    return int(intersections.size());
}
