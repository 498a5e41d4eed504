// The rectangle as a figure's frame: per-mille coordinates and the frame's
// stream form inside every figure record.

#include "GADRectangle.h"

#include "GADMath.h"
#include "ZrGlobals.h"

#include <QDataStream>

const GADRectangle &GADRectangle::nullFrame()
{
    static const GADRectangle frame(
        ZrVector(0.0, 0.0), ZrVector(0.0, 0.0), ZrVector(0.0, 0.0), ZrVector(0.0, 0.0));
    return frame;
}

ZrVector GADRectangle::fromPermille(ZrVector q) const
{
    if (isNull())
        return q;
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
    const ZrVector d = p - corner0;
    const double length = GADMath::norm(d);
    return ZrVector(1000.0 * length * d.cosAngleTo(side1) / GADMath::norm(side1),
        1000.0 * length * d.cosAngleTo(side2) / GADMath::norm(side2));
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
    stream >> corner0 >> corner1 >> corner2 >> corner3;
    rebuild();
    return true;
}

bool GADRectangle::readV4(QDataStream &)
{
    return documentFormatVersion == zrFormatV4;
}

bool GADRectangle::readV3(QDataStream &stream)
{
    if (documentFormatVersion != zrFormatV3)
        return false;
    corner0.readLegacy(stream);
    corner1.readLegacy(stream);
    corner2.readLegacy(stream);
    corner3.readLegacy(stream);
    rebuild();
    return true;
}
