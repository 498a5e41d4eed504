#pragma once

class QComboBox;

/// The program-wide rule for storing a combo box into a record field: the
/// current item's data, read as an int, replaces the field; a combo with no
/// current item (it was loaded with a value that no item carries) leaves the
/// field as it was. Returns whether the field was written.
bool storeComboData(const QComboBox *combo, int &field);
