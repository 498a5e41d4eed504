#pragma once

#include <QString>

#include <optional>

/// The points a typed width text (a number, with a unit or not) gives when
/// it reads as a width within 0 to ZrPen::maxWidthPt, the widths a pen
/// record holds; none otherwise.
std::optional<double> typedPenWidthPt(const QString &text);
