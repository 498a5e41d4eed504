/*
 * Lets a stored group be placed on a page in its own proportions, streamed, copied and pictured as
 * a thumbnail. The aspect value ties these together: the readers and copyFromItem set it, save
 * writes it, and placement and the thumbnail read it through usableAspect. The thumbnail works on
 * the live item, so it moves the real corner points into the picture, draws, and then restores
 * points and layout before returning.
 */
#include "ZrFigGallery.h"

#include "ZrDrawTool.h"
#include "ZrEnvironment.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>
#include <QPainter>

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int firstCornerStep = 0;
constexpr int oppositeCornerStep = 2;
constexpr int thumbnailSize = 100;
constexpr int thumbnailMargin = 10;
constexpr int thumbnailInner = 80;
} // namespace

ZrFigGallery::ZrFigGallery()
{
    typeCode = ToolGalleryUse;
}

double ZrFigGallery::usableAspect() const
{
    return std::isfinite(aspect) && aspect > 0.0 ? aspect : 1.0;
}

void ZrFigGallery::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < cornerCount)
        return;
    const double x = candidate->position.x;
    const double y = candidate->position.y;
    const ZrVector p0 = points.at(0)->position;
    if (creationStep == firstCornerStep) {
        // All corners start on the press point, so the later step only has to move three of them;
        // corner 0 stays as the anchor.
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = ZrVector(x, y);
    } else if (creationStep == oppositeCornerStep && isShiftDown()) {
        const double ratio = usableAspect();
        double dx = x - p0.x;
        double dy = y - p0.y;
        // The longer side is cut so that the frame stays inside the dragged rectangle: with ratio
        // 0.5 and a drag of (100, 30), 30 is under 50, so dx becomes 60; a drag of (40, 30) gives
        // dy 20. copysign keeps the direction of the drag.
        if (std::abs(dy) < std::abs(ratio * dx))
            dx = std::copysign(std::abs(dy / ratio), dx < 0 ? -1.0 : 1.0);
        else
            dy = std::copysign(std::abs(ratio * dx), dy < 0 ? -1.0 : 1.0);
        points.editPoint(2)->position = ZrVector(p0.x + dx, p0.y + dy);
        points.editPoint(1)->position = ZrVector(p0.x + dx, p0.y);
        points.editPoint(3)->position = ZrVector(p0.x, p0.y + dy);
    } else if (creationStep == oppositeCornerStep) {
        points.editPoint(2)->position = ZrVector(x, y);
        points.editPoint(1)->position.x = x;
        points.editPoint(3)->position.y = y;
    }
    needsUpdate = true;
    recompute();
    updateTransform(false);
}

bool ZrFigGallery::save(QDataStream &stream)
{
    ZrFigGroup::save(stream);
    stream << aspect;
    return true;
}

bool ZrFigGallery::readV5(QDataStream &stream)
{
    if (!ZrFigGroup::readV5(stream))
        return false;
    // Read into a local first, so a stream that fails here leaves aspect as it was.
    double stored = 1.0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    aspect = stored;
    return true;
}

bool ZrFigGallery::readV4(QDataStream &stream)
{
    if (!ZrFigGroup::readV4(stream))
        return false;
    double stored = 1.0;
    readLegacyDouble(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    aspect = stored;
    return true;
}

bool ZrFigGallery::readV3(QDataStream &stream)
{
    if (!ZrFigGroup::readV3(stream))
        return false;
    double stored = 1.0;
    readLegacyDouble(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    aspect = stored;
    return true;
}

void ZrFigGallery::copyFromItem(const ZrFigGallery *source)
{
    if (!source || source == this)
        return;
    copyGroupFrom(source, false);
    aspect = source->aspect;
}

QImage ZrFigGallery::thumbnail()
{
    QImage image(thumbnailSize, thumbnailSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawRect(0, 0, thumbnailSize, thumbnailSize);

    const double ratio = usableAspect();
    int mx = thumbnailMargin;
    int my = thumbnailMargin;
    // Ratio 2 gives a frame 40 wide and 80 high with mx 30; ratio 0.5 gives one 80 by 40 with my
    // 30.
    if (ratio > 1.0)
        mx = int((thumbnailSize - int(thumbnailInner / ratio)) * 0.5);
    else
        my = int((thumbnailSize - int(ratio * thumbnailInner)) * 0.5);
    // The item is drawn into the picture's frame and then put back where
    // it stands: the gallery writes its items as they are.
    const ZrControlPointArray kept = points;
    const double far = thumbnailSize;
    const ZrVector corners[] = {ZrVector(mx, my), ZrVector(far - mx, my),
        ZrVector(far - mx, far - my), ZrVector(mx, far - my)};
    for (int i = 0; i < cornerCount && i < points.count(); ++i)
        points.editPoint(i)->position = corners[i];
    points.scale = 1.0;
    points.updatePositions();
    needsUpdate = true;
    recompute();

    setRenderImage(&image);
    updateTransform(true);
    draw(&painter, defaultPen(), defaultBrush(), nullptr);
    painter.end();
    // The image is local to this call, so the pointer handed to the children is cleared before it
    // can dangle.
    setRenderImage(nullptr);
    // The copy brings back the scale along with the positions; the children are then laid out
    // again from the restored corners.
    points = kept;
    needsUpdate = true;
    recompute();
    updateTransform(false);
    return image;
}
