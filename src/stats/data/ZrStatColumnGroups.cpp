#include "ZrStatColumn3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
/// The class widths, a 1-2-5 series ending in a width beyond any data.
constexpr double classWidthSteps[] = {0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
    0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000,
    100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 9e99};
constexpr double smallestWidth = 0.0001;
constexpr int classLimit = 10000;

/// The first step not below width; the last step when every one is.
double stepNotBelow(double width)
{
    for (double step : classWidthSteps) {
        if (step >= width)
            return step;
    }
    return classWidthSteps[std::size(classWidthSteps) - 1];
}

ZrStatCell makeClass(double lower, double upper)
{
    ZrStatCell entry;
    entry.value = lower;
    entry.upper = upper;
    entry.updateText();
    entry.frequency = 0;
    entry.setState(StatStateNormal);
    entry.row = -1;
    return entry;
}

/// A value this close to a class limit (a share of the width, and the
/// rounding of the limit itself) lies on it.
double limitTolerance(double limit, double width)
{
    constexpr double widthShare = 1e-9;
    constexpr double limitUlps = 8;
    return widthShare * std::fabs(width)
        + limitUlps * std::numeric_limits<double>::epsilon() * std::fabs(limit);
}

/// Classes [start + k·w, start + (k + 1)·w) while the lower limit passes the
/// rule, at most classLimit: each limit from its index, as summing widths
/// drifts from the limits the labels show.
template<typename Continue>
void appendWidthClasses(ZrStatCellList &out, double start, double width, Continue more)
{
    for (int k = 0; k < classLimit; ++k) {
        const double lower = start + k * width;
        if (!more(lower))
            break;
        out.append(makeClass(lower, start + (k + 1) * width));
    }
}

/// The last class whose lower limit is not above x, a value on a limit
/// belonging to the class that starts there; the first class when every
/// one is above x. A binary search: limits that rounding leaves equal
/// (a tiny width far from 0) need no walk.
int widthClassFor(const ZrStatCellList &classes, double x)
{
    if (std::isnan(x))
        return int(classes.size()) - 1;
    const double width = classes.constFirst().upper - classes.constFirst().value;
    const auto after
        = std::partition_point(classes.cbegin(), classes.cend(), [&](const ZrStatCell &entry) {
              return x >= entry.value - limitTolerance(entry.value, width);
          });
    return std::max(int(after - classes.cbegin()) - 1, 0);
}
} // namespace

double autoClassWidth(double minimum, double maximum, double groups)
{
    const double width = (maximum - minimum) / groups;
    return width > 0 ? stepNotBelow(width) : 1;
}

void ZrStatColumn3::groupedFrequencies(
    double width, ZrStatCellList &out, bool autoStart, double start)
{
    calculate(out);
    out.clear();
    double s = std::floor(minimum / width) * width - width / 2;
    if (!autoStart && start <= minimum)
        s = start;
    // A largest value on a limit, as membership judges it, ends the closed
    // last class rather than starting a class of its own.
    appendWidthClasses(out, s, width,
        [&](double lower) { return maximum > lower + limitTolerance(lower, width); });
    if (out.isEmpty())
        return;
    for (const ZrStatCell &entry : std::as_const(cells)) {
        if (entry.frequency == 0 || entry.isMasked())
            continue;
        ZrStatCell &target = out[widthClassFor(out, entry.value)];
        target.frequency += entry.frequency;
        if (entry.state() == StatStateHighlighted)
            target.setState(StatStateHighlighted);
    }
}

void ZrStatColumn3::autoGroupedFrequencies(int groups, ZrStatCellList &out)
{
    calculate(out);
    const double spacing = range != 0 && groups > 1 ? range / (groups - 1) : 1;
    const double width = spacing <= smallestWidth ? smallestWidth : stepNotBelow(spacing);
    out.clear();
    if (groups < 1)
        return;
    double s = std::floor((width / 2 + minimum) / width) * width - width / 2;
    if (s < 0 && minimum > 0)
        s = 0;
    // As there; the first class is made even when the largest value is
    // the start.
    appendWidthClasses(out, s, width,
        [&](double lower) { return lower == s || maximum > lower + limitTolerance(lower, width); });
    if (out.isEmpty())
        return;
    for (const ZrStatCell &entry : std::as_const(cells)) {
        if (entry.frequency != 0 && !entry.isMasked())
            out[widthClassFor(out, entry.value)].frequency += entry.frequency;
    }
}

void ZrStatColumn3::frequenciesForClasses(const ZrStatCellList &classes, ZrStatCellList &out)
{
    calculate(out);
    out.clear();
    int other = -1;
    for (const ZrStatCell &given : classes) {
        ZrStatCell copy = given;
        copy.frequency = 0;
        out.append(copy);
        if (other < 0 && given.value == zrStatEmptyValue && given.upper == zrStatEmptyValue) {
            ZrStatCell otherEntry;
            otherEntry.text = tr("Other");
            otherEntry.setState(StatStateNormal);
            out.append(otherEntry);
            other = int(out.size()) - 1;
        }
    }
    const int scanLimit = std::min(int(out.size()), classLimit);
    for (const ZrStatCell &entry : std::as_const(cells)) {
        if (entry.isMasked())
            continue;
        const double v = entry.value;
        int stop = 0;
        while (stop < scanLimit && out.at(stop).value <= v)
            ++stop;
        if (stop > 0 && out.at(stop - 1).upper > v)
            out[stop - 1].frequency += entry.frequency;
        else if (other >= 0)
            out[other].frequency += entry.frequency;
    }
    if (other >= 0 && out.at(other).frequency == 0)
        out[other].text.clear();
}
