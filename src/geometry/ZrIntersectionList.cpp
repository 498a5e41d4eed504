/*
 * Holds records behind pointers, so references from append() stay valid as the vector grows.
 */
#include "ZrIntersectionList.h"

GADIntersection &ZrIntersectionList::append(GADIntersection record)
{
    records.push_back(std::make_unique<GADIntersection>(std::move(record)));
    ++count;
    return *records.back();
}

void ZrIntersectionList::clear()
{
    records.clear();
    count = 0;
}
