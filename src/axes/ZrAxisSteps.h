#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// A list of step numbers with their number texts, ascending, closed by an
/// end marker whose number is 1e19. Searches stop at the marker.
struct ZrAxisStepList
{
    std::vector<double> numbers;
    QStringList texts;

    /// The index of the end marker (the count of real steps).
    int endIndex() const { return int(numbers.size()) - 1; }
};

/// The step lists of the axis scale, built once.
namespace ZrAxisSteps {
/// 1, 2 and 5 times 10^n for n = -10 to 9, then 10^10 (61 steps).
const ZrAxisStepList &decimalSteps();
/// 10, 15, 30, 45, 60, 90, 180, 360, 720.
const ZrAxisStepList &degreeSteps();
/// pi/18, pi/12, pi/6, pi/4, pi/3, pi/2, pi, 2pi, 4pi.
const ZrAxisStepList &radianSteps();
/// 10^(i - 7) for i = 0 to 17; the exponent of decade i is i - 7.
const ZrAxisStepList &decadeSteps();
/// The decade index of exponent 0 (the number 1).
inline constexpr int decadeOfOne = 7;
inline constexpr int lastDecade = 17;
/// Maxima that mark an angle range, each preceded by a blank and followed
/// by a comma.
QString angleCueList();
} // namespace ZrAxisSteps
