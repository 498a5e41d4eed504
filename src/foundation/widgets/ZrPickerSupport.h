#pragma once

#include <QString>

class QComboBox;

/// Registers the pickers' icon resources; the icons live in this static
/// library, whose resources are not registered until asked. Safe to repeat.
void initPickerResources();

/// The icon size (nominal pixels scaled by deviceDpi / 96) and size-adjust
/// policy that every icon combo shares.
void setUpIconCombo(QComboBox *combo, int width, int height);

/// The 22 line-end items of the line start, middle and end pickers: the
/// icons are resourcePrefix + icon number + ".png" ("lineNone.png" in the
/// same folder for the first), the data the line-end styles of ZrArrowMark1.
void addLineSymbolItems(QComboBox *combo, const QString &resourcePrefix);
