#pragma once

class QGroupBox;
class QString;
class QWidget;
class ZrColorButton;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrPen;

/// A pen edited through a style combo, a width combo and a colour button,
/// as the annotation toolbar and the annotation dialog show it.
namespace ZrPenControls {
/// The colour, the width text and the style item whose data is the pen's
/// style (none selected when the list has no such style).
void show(
    const ZrPen &pen, ZrLineStyleCombo *style, ZrLineWidthCombo *width, ZrColorButton *colour);
/// A new pen of the width text, the style item's data and the colour; a
/// style combo without a current item keeps the old pen's style.
ZrPen read(
    const ZrPen &old, ZrLineStyleCombo *style, ZrLineWidthCombo *width, ZrColorButton *colour);
/// A titled group box holding the three controls in a row, named
/// "penStyle", "penWidth" and "penColor" followed by the suffix.
QGroupBox *group(QWidget *parent, const char *name, const QString &title, ZrLineStyleCombo *&style,
    ZrLineWidthCombo *&width, ZrColorButton *&colour, const char *suffix);
} // namespace ZrPenControls
