/*
 * Keeps old and new ids in parallel lists, with a hash to each old id's first pair: after (7, 20)
 * and (7, 31), looking up 7 gives 20.
 */
#include "ZrIdRemapTable.h"

void ZrIdRemapTable::add(int oldId, int newId)
{
    if (count >= capacity)
        return;
    oldIds.append(oldId);
    newIds.append(newId);
    if (!firstPair.contains(oldId))
        firstPair.insert(oldId, count);
    ++count;
}

int ZrIdRemapTable::lookup(int oldId) const
{
    const auto pair = firstPair.constFind(oldId);
    return pair == firstPair.constEnd() ? -1 : newIds.at(pair.value());
}

void ZrIdRemapTable::clear()
{
    oldIds.clear();
    newIds.clear();
    firstPair.clear();
    count = 0;
}
