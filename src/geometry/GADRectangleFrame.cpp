// The rectangle as a figure's frame: per-mille coordinates and the frame's
// stream form inside every figure record.

#include "GADRectangle.h"

#include "GADMath.h"
#include "ZrFieldReader.h"
#include "ZrGlobals.h"

#include <QDataStream>

const GADRectangle &GADRectangle::nullFrame()
{
    // Built on the first call; every later call returns a reference to the same object.
    static const GADRectangle frame(
        ZrVector(0.0, 0.0), ZrVector(0.0, 0.0), ZrVector(0.0, 0.0), ZrVector(0.0, 0.0));
    return frame;
}

ZrVector GADRectangle::fromPermille(ZrVector q) const
{
    if (isNull())
        return q;
    // With corner0 (10, 20), side1 (200, 0) and side2 (0, 100), q = (250, 500) gives (10 + 50, 20
    // + 50) = (60, 70).
    return corner0 + GADMath::scaled(side1, q.x / 1000.0) + GADMath::scaled(side2, q.y / 1000.0);
}

ZrVector GADRectangle::fromPermilleValues(double a, double b) const
{
    return fromPermille(ZrVector(a, b));
}

ZrVector GADRectangle::toPermille(ZrVector p) const
{
    if (isNull())
        return p;
    return permilleAlong(p, corner0, side1, side2);
}

ZrVector GADRectangle::permilleAlong(ZrVector p, ZrVector origin, ZrVector u, ZrVector v)
{
    // Going back from (60, 70) in a frame with corner0 (10, 20), side1 (200, 0) and side2 (0,
    // 100): d = (50, 50), so 1000 * 10000 / 40000 = 250 and 1000 * 5000 / 10000 = 500. Projecting
    // onto each side separately inverts the mapping only while the sides are perpendicular.
    const ZrVector d = p - origin;
    const double uu = GADMath::dot(u, u);
    const double vv = GADMath::dot(v, v);
    // A frame collapsed to a point or a line away from the origin is not null and still gets here,
    // so each division needs its own zero test.
    return ZrVector(uu == 0.0 ? 0.0 : 1000.0 * GADMath::dot(d, u) / uu,
        vv == 0.0 ? 0.0 : 1000.0 * GADMath::dot(d, v) / vv);
}

bool GADRectangle::takeCorners(const QDataStream &stream, const ZrVector (&read)[4])
{
    // Tested before the first assignment, so a failed read cannot leave a mix of old and new
    // corners.
    if (stream.status() != QDataStream::Ok)
        return false;
    corner0 = read[0];
    corner1 = read[1];
    corner2 = read[2];
    corner3 = read[3];
    rebuild();
    return true;
}

bool GADRectangle::write(QDataStream &stream) const
{
    stream << corner0 << corner1 << corner2 << corner3;
    return true;
}

bool GADRectangle::readV5(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV5)
        return false;
    ZrVector read[4];
    {
        // The corners are taken only from a stream that stayed healthy.
        ZrFieldReader fields(stream);
        for (ZrVector &corner : read)
            fields >> corner.x >> corner.y;
    }
    return takeCorners(stream, read);
}

bool GADRectangle::readV4(QDataStream &)
{
    return documentFormatVersion == zrFormatV4;
}

bool GADRectangle::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    ZrVector read[4];
    for (ZrVector &corner : read)
        corner.readLegacy(stream);
    return takeCorners(stream, read);
}
