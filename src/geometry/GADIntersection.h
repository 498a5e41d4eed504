#pragma once

#include "GADBase.h"
#include "ZrAttachment.h"

#include <QString>

#include <memory>

class ZrFigure;

/// One entry of an intersection list: a shape of a figure (or a
/// construction shape) handed to the page's snapping. The record owns its
/// shape. A copy gets its own clone of the shape, so no two records ever
/// share one; moving passes the shape on.
class GADIntersection
{
public:
    GADIntersection() = default;
    GADIntersection(const GADIntersection &other);
    GADIntersection &operator=(const GADIntersection &other);
    GADIntersection(GADIntersection &&) = default;
    GADIntersection &operator=(GADIntersection &&) = default;
    ~GADIntersection() = default;

    std::unique_ptr<GADBase> shape;
    /// Which part of the figure the shape is.
    qint32 part = 0;
    /// Takes part in snapping; cleared for the figure being dragged.
    bool enabled = true;
    /// On a construction line, the weight of the candidates found on it.
    double value = 0.0;
    QString label;
    ZrFigure *figure = nullptr;
    /// The other figure of a record made between two figures.
    ZrFigure *otherFigure = nullptr;
    qint32 figureId = -1;
    /// Id of the entry's second figure.
    qint32 ref1 = -1;
    qint32 ref2 = -1;
    /// On a construction line, its snap-kind row (6, 7, 10, 16, 17 or 34);
    /// 0 otherwise.
    qint32 constructionKind = 0;
    /// Its `selector` tells which of two tangents a record holds.
    ZrAttachment attachment;
};
