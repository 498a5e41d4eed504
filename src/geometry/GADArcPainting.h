#pragma once

#include "ZrVector.h"

#include <QVector>

class QBrush;
class QPainter;
class ZrPen;

/// Painters of circular arcs shared by angle marks, bearings and the unit
/// circle. The arc runs about centre from start to stop through middle (the
/// middle point picks which of the two arcs is meant); the radius is
/// |start - centre|.
namespace GADArcPainting {
/// The points the painters draw: about two per page unit of radius, at least
/// two (start and end) and at most 1992.
QVector<ZrVector> sampleArc(ZrVector centre, ZrVector start, ZrVector stop, ZrVector middle);
} // namespace GADArcPainting

/// Draws the arc as a polyline. first and second receive the first two
/// sampled points; beforeLast and last the third-last and the last, but only
/// when more than four points were sampled (otherwise they are left alone).
/// Null out-pointers are skipped.
void paintArcPolyline(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start,
    ZrVector stop, ZrVector middle, ZrVector *first, ZrVector *second, ZrVector *beforeLast,
    ZrVector *last);
void paintArc(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start, ZrVector stop,
    ZrVector middle);
/// Fills the sector (the arc closed through the centre, odd-even rule) and
/// outlines it. A brush without style fills in the pen's colour at alpha 128.
void paintArcSector(QPainter *painter, const ZrPen &pen, const QBrush &brush, ZrVector centre,
    ZrVector start, ZrVector stop, ZrVector middle);
/// The arc with arrow heads of the given line-end style and size: ends 0
/// none, 3 both, 1 the end where an anticlockwise sweep starts, 2 where it
/// stops. The end head needs more than four sampled points.
void paintArcArrowHeads(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start,
    ZrVector stop, ZrVector middle, int ends, int size, int style);
