#pragma once

#include "ZrFigure.h"
#include "ZrVector.h"

#include <QObject>

#include <functional>

/// What the page needs of a bearing (type code 52): the page keeps one
/// north direction for all its bearings. A bearing announces a dragged
/// north arm through its `newNorth(ZrVector)` signal, which the page
/// connects with `connectNewNorth`, and turns to the page's north in
/// `setNorth`.
class ZrNorthFigure
{
public:
    virtual ~ZrNorthFigure() = default;

    /// The figure's north side, or null for any other figure.
    static ZrNorthFigure *of(ZrFigure *figure) { return dynamic_cast<ZrNorthFigure *>(figure); }

    /// Turns the north arm to the direction of north, keeping its length
    /// (onto the origin for a zero vector).
    virtual void setNorth(ZrVector north) = 0;
    /// Connects the figure's `newNorth(ZrVector)` to handler, directly; the
    /// connection ends with receiver.
    virtual void connectNewNorth(QObject *receiver, std::function<void(ZrVector)> handler) = 0;
};
