/*
 * Scores, draws and selects snap candidates. bestAttractedPointIndex asks each candidate that is
 * not excluded for its score against the given point and keeps the highest, which a caller can
 * carry over several lists through bestScore. The marker drawing converts page coordinates with
 * divisor, while scale offsets the painter's own scaling for pen width and radius.
 */
#include "GADAttractedPoint.h"

#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrPaintUtilities.h"
#include "ZrPen.h"

#include <QPainter>

GADAttractedPoint::GADAttractedPoint(QPoint p) : position(p)
{ }

GADAttractedPoint::GADAttractedPoint(ZrVector p) : position(p)
{ }

// paintHint is in GADAttractedPointHint.cpp.

double GADAttractedPoint::score(ZrVector q) const
{
    const double dx = q.x - position.x;
    const double dy = q.y - position.y;
    // The square of the weight in integers, widened so that no weight overflows.
    const qint64 weightSquared = qint64(weight) * qint64(weight);
    // The 0.05 keeps the quotient finite at distance 0: a weight of 10 scores 100 / 0.05 = 2000
    // there and 100 / 25.05, about 4, at an offset of (3, 4).
    return double(weightSquared) / (dx * dx + dy * dy + 0.05);
}

void GADAttractedPoint::paintMarkerAt(QPainter *painter, double divisor, double scale, ZrVector at)
{
    ZrPen pen(QColor(0, 0, 0, 255));
    pen.setWidthPt(0.75 / scale);
    painter->setPen(pen.pen);
    QColor fill = attractedColor;
    fill.setAlpha(128);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    const double size = controlPointSize / scale;
    // Comparing size with itself fails for NaN, and the limit keeps the conversion to int in
    // range; a scale of 0 therefore ends with radius 0.
    const int radius = size == size && std::fabs(size) < 1e9 ? int(size) : 0;
    safeDrawEllipseCentred(painter, QPointF(at.x / divisor, at.y / divisor), radius, radius);
}

void GADAttractedPoint::paintMarker(QPainter *painter, double divisor, double scale)
{
    paintMarkerAt(painter, divisor, scale, position);
}

ZrVector GADAttractedPoint::displayPoint() const
{
    if (displayMode == ShowPosition) {
        ZrLength unitLength;
        const int unit = ZrLength::measurementUnit();
        // An unknown unit has no factor (its reciprocal would be infinite).
        unitLength.defaultUnit = unit >= ZrLength::Millimetre && unit <= ZrLength::Inch
            ? unit
            : int(ZrLength::Centimetre);
        const double perPageUnit = unitLength.reciprocalUnit();
        return ZrVector(position.x * perPageUnit, position.y * perPageUnit);
    }
    if (displayMode == ShowSecondPoint)
        return secondPoint;
    return ZrVector(0.0, 0.0);
}

void bestAttractedPointIndex(const std::vector<GADAttractedPoint> &candidates, ZrVector q,
    GADAttractedPoint *best, double *bestScore, ZrFigure *excluded)
{
    // Only a pointer is kept during the loop, so a single candidate is copied at the end, and
    // *best stays as it was when none beats *bestScore.
    const GADAttractedPoint *picked = nullptr;
    for (const GADAttractedPoint &candidate : candidates) {
        if (excluded && candidate.figure == excluded)
            continue;
        const double candidateScore = candidate.score(q);
        if (candidateScore > *bestScore) {
            *bestScore = candidateScore;
            picked = &candidate;
        }
    }
    if (picked)
        *best = *picked;
}

void appendAttractedPoint(std::vector<GADAttractedPoint> *out, GADAttractedPoint candidate)
{
    out->push_back(std::move(candidate));
}
