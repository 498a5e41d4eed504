#pragma once

#include <QtGlobal>

/// The embedded-object mode chosen on the command line.
enum ZrOleMode : qint32 {
    OleNone = 0,
    /// "OLENEW": a new embedded object.
    OleNew = 1,
    /// "OLEEDIT": edit an embedded object.
    OleEdit = 2,
    /// Only while converted objects are merged.
    OleMerging = 3,
    /// "OLEUPDATE": update an embedded object's picture.
    OleUpdate = 4,
};
