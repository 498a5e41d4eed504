#pragma once

#include "GADAttractedPoint.h"
#include "ZrFigure.h"

#include <QVector>

#include <cmath>

/// A free candidate at p.
inline GADAttractedPoint candidateAt(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

/// Clicks as the page gives them: place, then ask for the next step. The
/// answers of `nextCreationStep`, one per click.
inline QVector<bool> clickThrough(ZrFigure *figure, const QVector<ZrVector> &clicks)
{
    QVector<bool> answers;
    for (const ZrVector &p : clicks) {
        GADAttractedPoint candidate = candidateAt(p);
        figure->placeControlPoint(&candidate);
        answers.append(figure->nextCreationStep());
    }
    return answers;
}

/// Drags point index to p as the page does.
inline void dragTo(ZrFigure *figure, int index, ZrVector p)
{
    const GADAttractedPoint candidate = candidateAt(p);
    figure->dragControlPoint(index, candidate, p, true, false);
}

inline bool nearlyAt(ZrVector a, ZrVector b, double tolerance = 1e-6)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && std::fabs(a.x - b.x) <= tolerance
        && std::fabs(a.y - b.y) <= tolerance;
}
