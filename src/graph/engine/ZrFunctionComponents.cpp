/*
 * Holds the typed pieces of a function's text and turns its feature flags into one relation kind.
 * Adding and looking up work on the items alone, while the kind comes from the flags alone, and
 * neither half updates the other. Reusing an object for a new text therefore takes both clear and
 * clearFlags.
 */
#include "ZrFunctionComponents.h"

#include <algorithm>

void ZrFunctionComponents::add(const QString &text, const QString &sourceText, int type)
{
    if (!text.isEmpty())
        items.emplace_back(text, sourceText, type);
}

QString ZrFunctionComponents::textAt(int index) const
{
    return index >= 0 && index < count() ? items[size_t(index)].text() : QString();
}

ZrFunctionComponent ZrFunctionComponents::nthOfType(int type, int n) const
{
    int seen = 0;
    // The count rises only on a matching type and is at least 1 when compared, so an n of 0 or
    // less finds nothing.
    for (const ZrFunctionComponent &component : items) {
        if (component.type() == type && ++seen == n)
            return component;
    }
    return ZrFunctionComponent();
}

int ZrFunctionComponents::countOfType(int type) const
{
    return int(std::count_if(items.begin(), items.end(),
        [type](const ZrFunctionComponent &component) { return component.type() == type; }));
}

void ZrFunctionComponents::clearFlags()
{
    xDependent = polar = parametricX = parametricY = explicitForm = false;
    vectors = recognised = complex = slopeField = unsupported = false;
}

int ZrFunctionComponents::kind() const
{
    // Tested first, so an unsupported form gives KindOther even when it was not recognised.
    if (unsupported)
        return KindOther;
    if (!recognised)
        return KindNone;
    // The six shape flags, as one mask, decide most kinds.
    enum { P = 1, C = 2, V = 4, PX = 8, PY = 16, S = 32 };
    // Comparing the whole mask demands an exact set of flags: polar with vectors is 1 | 4 = 5,
    // which matches V | P but neither P nor V alone.
    const int shape = (polar ? P : 0) | (complex ? C : 0) | (vectors ? V : 0)
        | (parametricX ? PX : 0) | (parametricY ? PY : 0) | (slopeField ? S : 0);
    if (explicitForm && !xDependent && shape == 0)
        return KindExplicitY;
    if (explicitForm && xDependent && shape == 0)
        return KindExplicitX;
    if (!xDependent) {
        if (shape == P)
            return KindPolar;
        if (shape == C)
            return KindComplex;
        if (shape == (P | C))
            return KindComplexPolar;
    }
    if (xDependent && shape == P)
        return KindPolarInverse;
    if (!xDependent && shape == (PX | PY))
        return KindParametric;
    if (!explicitForm && !xDependent) {
        if (shape == V)
            return KindVectors;
        if (shape == (V | P))
            return KindPolarVectors;
        if (shape == 0)
            return KindImplicit;
    }
    if (!xDependent && shape == S)
        return KindSlopeField;
    return KindOther;
}
