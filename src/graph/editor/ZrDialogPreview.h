#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

/// The equation previews of the overlay dialogs: a function's text without
/// its "y=" or "f(x)=", laid out in function-entry style and fitted into a
/// frame.
namespace ZrDialogPreview {
/// The preview fills this share of its frame at most.
constexpr double fill = 0.9;
constexpr double largestPoints = 30.0;

/// The colour as a preview paints it on the palette: on a dark one its
/// lightness is turned over (dark ink becomes light), else it is kept.
QColor forPalette(const QColor &colour, const QPalette &palette);
/// The palette of the widget the painter paints on; the application's
/// otherwise.
QPalette paletteOf(const QPainter *painter);
/// The text after the first "=" (and the spaces right after it) when the
/// text, lower-cased without spaces, starts with "y=" or "f(x)="; the text
/// as it is otherwise.
QString functionBody(QString text);
/// The font size that fits the text into the box, at most 30 points; 0 when
/// the text measures nothing. asGraphed measures it as paint lays it out.
double pointSize(QPainter *painter, const QString &text, const QRect &box, bool asGraphed = false);
/// Paints the text at the size centred in the box; nothing for size 0.
/// asGraphed lays it out as the grapher reads it (x^-1 a power), for a
/// function's own text.
void paint(
    QPainter *painter, const QString &text, double size, const QRect &box, bool asGraphed = false);
} // namespace ZrDialogPreview
