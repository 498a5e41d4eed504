#pragma once

#include <QString>

/// How the statistics option pages read typed numbers.
namespace ZrSPageTexts {
/// A class width: the text read as a number; anything that is not a finite
/// number above 0 ("Auto", empty, "0", "-2", a word) is -1, automatic.
double groupWidth(const QString &text);
/// The start of the classes: the text read as a number; an empty or
/// unreadable text (or one beyond the double range) is zrMissingValue.
double groupStart(const QString &text);
/// A count typed as a number, truncated toward zero ("12.9" is 12). False
/// when the text does not read or its whole part lies outside
/// minimum..maximum; value is then left alone.
bool readCount(const QString &text, int minimum, int maximum, int *value);

/// The most stems a stem-and-leaf plot draws, and the longest cycle the
/// smoothing takes.
inline constexpr int maximumStems = 100;
inline constexpr int maximumCycle = 10000;
} // namespace ZrSPageTexts
