#pragma once

#include "ZrGlobals.h"
#include "ZrOptionDataSet.h"
#include "ZrStatValue.h"

/// Column indices outside -1..26 (from any stream generation) become -1, so
/// that nothing indexes the document's columns with them.
inline void keepStatColumnIndices(ZrOptionDataSet &dataSet)
{
    for (int i = 0; i < 3; ++i) {
        const int column = dataSet.column(i);
        if (column < -1 || column > zrStatRowColumn)
            dataSet.setColumn(i, -1);
    }
}

/// A stored chosen kind outside 0..5 counts as automatic.
inline int keptChosenKind(int kind)
{
    return kind >= StatKindAuto && kind <= StatKindFrequency ? kind : StatKindAuto;
}

/// Restores the program-wide format version and current-generation flag
/// when an older statistics block has been read, so that the figures after
/// it read with the document's own version.
class ZrFormatScope
{
public:
    ZrFormatScope() : m_version(documentFormatVersion), m_current(currentFormatReading) { }
    ~ZrFormatScope()
    {
        documentFormatVersion = m_version;
        currentFormatReading = m_current;
    }
    ZrFormatScope(const ZrFormatScope &) = delete;
    ZrFormatScope &operator=(const ZrFormatScope &) = delete;

private:
    int m_version;
    bool m_current;
};
