#pragma once

#include <QPainter>
#include <QString>

namespace ZrPictograms {

/// Draws the picture of that name (no suffix) on the painter, whose
/// coordinates span 24 units; false when there is none by that name.
bool paint(QPainter &painter, const QString &name);

} // namespace ZrPictograms
