#pragma once

#include "ZrEditData.h"
#include "ZrVector.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>

class GADRectangle;
class QFont;
class QPainter;
class ZrFigure;

/// Geometry and painting steps the instruments share.
namespace ZrInstrumentGeometry {
/// One degree, as the scales turn their direction mark by mark.
inline constexpr double degreeCosine = 0.999847695;
inline constexpr double degreeSine = 0.017452406;

/// The figure's scale; a scale below 0.05 is first reset to 1 and the
/// points' positions refreshed.
double checkedScale(ZrFigure &figure);
/// v rotated by the angle of cosine c and sine s (clockwise on the screen
/// for a positive sine).
ZrVector turned(ZrVector v, double c, double s);
inline ZrVector scaled(ZrVector v, double s)
{
    return ZrVector(v.x * s, v.y * s);
}
/// The circular arc about centre from start to stop through middle,
/// sampled every 0.005 radian, the stop point last.
QVector<QPointF> arcPoints(ZrVector centre, ZrVector start, ZrVector stop, ZrVector middle);
/// The rotation of a number standing on a scale mark of direction v, its
/// foot towards the centre: minus the screen angle of v's tangent, degrees.
double markTextAngle(ZrVector v);
/// A whole number centred over the point, standing on it, turned by the
/// angle.
void drawMarkNumber(QPainter *painter, ZrVector at, const QString &number, double angle);
/// A font of the family at the point size; false (font unchanged) for a size
/// that is not positive or not finite, at which no text can be drawn.
bool sizedFont(QFont &font, const QString &family, double pointSize);
/// Part 0: the frame's bounding rectangle; part 1: with every coordinate
/// multiplied by scale; any other part: empty.
QRect frameRect(const GADRectangle &frame, int part, double scale);
/// The whole record assigned through its own class's `assignFrom` when
/// both are of that class; false (nothing done) otherwise.
template<typename Record> bool assignWholeRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<Record *>(to);
    const auto *source = dynamic_cast<const Record *>(from);
    if (!target || !source)
        return false;
    target->assignFrom(*source);
    return true;
}

/// A new record of the class assigned from record.
template<typename Record> std::unique_ptr<ZrEditData> copiedRecord(const Record &record)
{
    auto made = std::make_unique<Record>();
    made->assignFrom(record);
    return made;
}
} // namespace ZrInstrumentGeometry
