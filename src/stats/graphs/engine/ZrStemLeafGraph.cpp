#include "ZrStemLeafGraph.h"

#include "ZrOptionStat3.h"

#include <algorithm>
#include <iterator>

namespace {
struct UnitRow
{
    double unit;
    int leafPlace;
};

constexpr double endUnit = 9e99;

const UnitRow splitUnits[] = {{0.0001, -5}, {0.0005, -4}, {0.001, -4}, {0.005, -3}, {0.01, -3},
    {0.05, -2}, {0.1, -2}, {0.5, -1}, {1, -1}, {5, 0}, {10, 0}, {50, 0}, {100, 0}, {endUnit, 0}};
const UnitRow plainUnits[] = {{0.0001, -5}, {0.001, -4}, {0.01, -3}, {0.1, -2}, {1, -1}, {10, 0},
    {100, 0}, {endUnit, ZrStemUnit::noLeafPlace}};

constexpr int minimumStems = 1;
constexpr int maximumStems = 100;
} // namespace

ZrStemUnit ZrStemLeafGraph::chooseStemUnit(
    const ZrOptionStat3 &options, double smallest, double largest)
{
    ZrStemUnit result;
    const int stems = std::clamp(options.stemLeafNumStems, minimumStems, maximumStems);
    const double wanted = (largest - smallest) / (stems + 1);
    const bool split = options.stemLeafAllowSplit;
    const UnitRow *first = split ? std::begin(splitUnits) : std::begin(plainUnits);
    const UnitRow *last = split ? std::end(splitUnits) : std::end(plainUnits);

    double unit = 0;
    int place = 0;
    int position = 0;
    if (wanted > 0) {
        const UnitRow *row
            = std::find_if(first, last, [wanted](const UnitRow &r) { return r.unit >= wanted; });
        if (row == last)
            row = last - 1;
        unit = row->unit;
        place = row->leafPlace;
        position = int(row - first) + 1;
    }
    result.leafDigits = 1;
    result.leafPlace = place;
    if (split && position > 0 && position % 2 == 0)
        result.splitStems = true;
    if (unit == 100 || (split && unit == 50)) {
        result.leafDigits = 2;
        result.secondLeafPlace = place;
        result.leafPlace = 1;
    }
    result.stemUnit = unit == 0 ? 1 : unit;
    return result;
}
