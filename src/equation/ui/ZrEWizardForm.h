#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

/// Building blocks of the insertion wizards' forms.
namespace ZrEWizardForm {
/// The outer column (spacing 6, margins 11) that holds a wizard's fields.
QVBoxLayout *outerLayout(QDialog *dialog);
/// Appends the OK-only button box to the outer column and connects it to
/// accept; the wizard is rejected only by Escape or by closing it.
QDialogButtonBox *addButtonBox(QDialog *dialog, QVBoxLayout *outer);
/// A field line edit; maxWidth 0 leaves its width free.
QLineEdit *field(QWidget *parent, const char *name, int maxWidth = 0);
/// A symbol label in a large font of the default family.
QLabel *symbol(QWidget *parent, const char *name, const QString &text, int pointSize);
/// Spacers of 20 by 40 (vertical) and 40 by 20 (horizontal), expanding.
QSpacerItem *verticalSpacer();
QSpacerItem *horizontalSpacer();
/// Widens the dialog, if need be, so that a title bar shows its whole
/// title beside the window's buttons: the narrow wizards' titles were cut.
void fitTitle(QDialog *dialog);
/// The text of a translatable string of a wizard class.
QString translated(const char *context, const char *text);

/// Paints text with the standard equation options, scaled to 90% of box and
/// centred in it. A text measured empty or a box too small for any font
/// paints nothing.
void paintPreview(QPainter *painter, const QRect &box, const QString &text);
} // namespace ZrEWizardForm
