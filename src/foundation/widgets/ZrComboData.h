#pragma once

#include <functional>

class QComboBox;
class QObject;

/// The program-wide rule for storing a combo box into a record field: the
/// current item's data, read as an int, replaces the field; a combo with no
/// current item (it was loaded with a value that no item carries) leaves the
/// field as it was. Returns whether the field was written.
bool storeComboData(const QComboBox *combo, int &field);

/// Connects an editable combo box so that apply runs when an item is picked
/// from its list, and once for a typed value, on Return or when the box is
/// left: never while a value is typed, whose first digits would be applied.
void connectTypedEntry(QComboBox *combo, QObject *context, const std::function<void()> &apply);
