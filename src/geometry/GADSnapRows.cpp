/*
 * Reads `gSnapKinds` for the snap generators; the lookups all go through `row`, which checks the
 * index, so they also work before the table is filled.
 */
#include "GADSnapRows.h"

#include "GADAttractedPoint.h"
#include "ZrAOptionArray.h"

const ZrAOption &GADSnapRows::row(int k)
{
    static const ZrAOption emptyRow;
    if (k < 0 || k >= gSnapKinds.size())
        return emptyRow;
    return gSnapKinds.at(k);
}

bool GADSnapRows::offered(int k, int shapeCount)
{
    // The limit is inclusive: with a limit of 40, shapeCount 40 passes and 41 does not.
    return shapeCount <= row(k).effectiveLimit();
}

void GADSnapRows::setWeightAndLabel(GADAttractedPoint &candidate, int k)
{
    const ZrAOption &option = row(k);
    candidate.weight = option.weight;
    candidate.label = option.name;
}

GADAttractedPoint GADSnapRows::intersectionCandidate()
{
    GADAttractedPoint candidate;
    setWeightAndLabel(candidate, Intersection);
    return candidate;
}

void GADSnapRows::takeRow(GADAttractedPoint &candidate, int k)
{
    candidate.snapKind = k;
    setWeightAndLabel(candidate, k);
}
