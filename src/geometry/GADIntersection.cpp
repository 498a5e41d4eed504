/*
 * Gives intersection records deep copies, cloning the owned shape while the figure pointers stay
 * shared.
 */
#include "GADIntersection.h"

// A new field must be added to this list, or copies silently get its default.
GADIntersection::GADIntersection(const GADIntersection &other)
    : shape(other.shape ? other.shape->clone() : nullptr),
      part(other.part),
      enabled(other.enabled),
      value(other.value),
      label(other.label),
      figure(other.figure),
      otherFigure(other.otherFigure),
      figureId(other.figureId),
      ref1(other.ref1),
      ref2(other.ref2),
      constructionKind(other.constructionKind),
      attachment(other.attachment)
{ }

GADIntersection &GADIntersection::operator=(const GADIntersection &other)
{
    if (this != &other) {
        // Cloning first leaves this record untouched if it throws.
        GADIntersection copy(other);
        *this = std::move(copy);
    }
    return *this;
}
