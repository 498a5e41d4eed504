#pragma once

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ZrColorButton;
class ZrFunction5;
class ZrLineStyleCombo;
class ZrLineWidthCombo;

/// Pieces the overlay dialogs (integrals, tangent lines, marked points)
/// build alike.
namespace ZrOverlayDialogParts {
/// A function an overlay can be bound to: graphable, neither x = f(y) nor
/// polar, with a text.
bool listsFunction(const ZrFunction5 &function);
/// The "Pen" group ("groupBox_2"): style, an editable width and a colour
/// button in a row.
QGroupBox *penGroup(
    QWidget *parent, ZrLineStyleCombo *&style, ZrLineWidthCombo *&width, ZrColorButton *&color);
/// "Set As Default" at the top, a vertical OK and Cancel at the bottom.
QVBoxLayout *defaultAndOkColumn(
    QDialog *dialog, QPushButton *&setAsDefault, QDialogButtonBox *&buttonBox);
} // namespace ZrOverlayDialogParts
