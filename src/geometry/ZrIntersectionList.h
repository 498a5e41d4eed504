#pragma once

#include "GADIntersection.h"

#include <memory>
#include <vector>

/// Intersection records with the count of entries in use; owns the records
/// and, through them, their shapes.
class ZrIntersectionList
{
public:
    ZrIntersectionList() = default;
    ZrIntersectionList(const ZrIntersectionList &) = delete;
    ZrIntersectionList &operator=(const ZrIntersectionList &) = delete;

    /// Takes the record (and its shape) over and counts it.
    GADIntersection &append(GADIntersection record);
    /// Deletes every record and sets the count to 0.
    void clear();
    int size() const { return int(records.size()); }
    GADIntersection &at(int i) { return *records.at(size_t(i)); }
    const GADIntersection &at(int i) const { return *records.at(size_t(i)); }

    /// Entries in use.
    qint32 count = 0;

private:
    std::vector<std::unique_ptr<GADIntersection>> records;
};
