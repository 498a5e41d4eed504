#pragma once

#include "ZrEditDataRect.h"

/// The special quadrilaterals' style record: the rectangle's fields and
/// stream form in a class of its own. Format 3 stored no block for it.
class ZrEditDataQuadrilateral : public ZrFourSideRecord
{
public:
    /// Reads nothing: true exactly when a format-3 document is being read.
    bool readV3(QDataStream &stream) override;
    /// Base fields (with `locked`) and the four sides.
    void assignFrom(const ZrEditDataQuadrilateral &other) { assignSides(other); }

    /// Whether the document being read is of format 3.
    static bool isFormatVersion3();
};
