#pragma once

#include "ZrAttachment.h"
#include "ZrVector.h"

#include <QPoint>
#include <QString>

#include <vector>

class GADBase;
class QPainter;
class ZrFigure;

/// One snap candidate: where a point being placed could go, with its snap
/// kind, weight, the figures and shapes it came from and the attachment
/// that would tie the placed point to them. A flat value record: shapes and
/// figures are referred to, never owned, and are valid only until the
/// page's figures change.
class GADAttractedPoint
{
public:
    GADAttractedPoint() = default;
    explicit GADAttractedPoint(QPoint p);
    explicit GADAttractedPoint(ZrVector p);
    GADAttractedPoint(const GADAttractedPoint &) = default;
    GADAttractedPoint &operator=(const GADAttractedPoint &) = default;
    virtual ~GADAttractedPoint() = default;

    /// The construction hint of the candidate's snap kind
    /// (GADAttractedPointHint.cpp).
    virtual void paintHint(QPainter *painter, double divisor, double scale);
    /// weight² / (dx² + dy² + 0.05), (dx, dy) = q - position.
    virtual double score(ZrVector q) const;
    /// The circular marker at a point: a page point p is drawn at p / divisor,
    /// pen width and radius are divided by the painter's scale.
    virtual void paintMarkerAt(QPainter *painter, double divisor, double scale, ZrVector at);
    virtual void paintMarker(QPainter *painter, double divisor, double scale);

    /// ShowPosition: position in the user's length unit (settings
    /// "Measurement/Length", default cm); ShowSecondPoint: secondPoint;
    /// otherwise (0, 0).
    ZrVector displayPoint() const;

    /// Display name of the snap kind.
    QString label;
    /// The snap kind's weight; 0 switches the candidate off.
    qint32 weight = 0;
    /// Figure whose shape produced the candidate.
    ZrFigure *figure = nullptr;
    /// Second figure of an intersection or a construction.
    ZrFigure *figure2 = nullptr;
    /// Figure whose main shape the hint drawing uses.
    ZrFigure *figure3 = nullptr;
    /// Row of the snap-kind table (0 to 38).
    qint32 snapKind = 0;
    ZrAttachment attachment;
    /// The two shapes that met at an intersection candidate.
    GADBase *shape1 = nullptr;
    GADBase *shape2 = nullptr;
    /// Where the point would go, in page coordinates.
    ZrVector position;
    /// An alternative display position.
    ZrVector secondPoint;
    /// Offset from position of an automatic point label: up and right.
    ZrVector labelOffset = ZrVector(250.0, -250.0);
    /// What displayPoint shows.
    enum DisplayMode : quint8 { ShowPosition = 0, ShowSecondPoint = 1 };
    quint8 displayMode = ShowPosition;
};

/// Picks, in order, the candidate scoring strictly above *bestScore whose
/// figure is not the excluded one (null excludes nothing), raising
/// *bestScore on each pick; the last pick is copied into *best. With one
/// best score carried over several calls the earliest candidate wins a tie.
void bestAttractedPointIndex(const std::vector<GADAttractedPoint> &candidates, ZrVector q,
    GADAttractedPoint *best, double *bestScore, ZrFigure *excluded);
void appendAttractedPoint(std::vector<GADAttractedPoint> *out, GADAttractedPoint candidate);
