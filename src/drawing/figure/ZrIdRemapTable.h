#pragma once

#include <QHash>
#include <QVector>

/// Old and new figure ids of figures copied together (paste, groups,
/// galleries), so that the copies' attachments can be rewritten.
class ZrIdRemapTable
{
public:
    static constexpr int capacity = 10000;

    /// Records the pair unless the table is full (then the ids are not
    /// remapped).
    void add(int oldId, int newId);
    /// The new id of the first pair with that old id, -1 when none.
    int lookup(int oldId) const;
    /// Whether old id is one of the recorded old ids.
    bool containsOld(int oldId) const { return firstPair.contains(oldId); }
    void clear();

    /// Set for the table of a whole page being read: every figure an
    /// attachment names is in it, so the direction kinds that a copy
    /// detaches are kept.
    bool keepsDirectionKinds = false;

    QVector<qint32> oldIds;
    QVector<qint32> newIds;
    /// Pairs in use.
    qint32 count = 0;

private:
    /// Old id to the index of its first pair, so that look-ups stay O(1).
    QHash<qint32, int> firstPair;
};
