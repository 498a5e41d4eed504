/*
 * Places a picture on the page by four corner points and handles its creation, dragging, turning,
 * hit test and painting. The positions in `points` are the source: recompute maps them into
 * `rect`, which hit tests, part rectangles and shape copies use, while draw and frameRect start
 * from page positions. Whatever moves a corner must mark the points and then recompute or set
 * needsUpdate. The picture itself lives in the style record, and one scaled and mirrored version
 * is kept between paints.
 */
#include "ZrFigBitmap.h"

#include "ZrDrawTool.h"
#include "ZrEnvironment.h"
#include "ZrFigRectBase.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace {
constexpr int underConstruction = 1;
constexpr double outlineWidthPt = 2.0;
constexpr double minimumScale = 0.05;

// The rectangle through the four points' page positions.
void setFrameFromPoints(GADRectangle &rect, ZrControlPointArray &points)
{
    // Uses point(), which refreshes dirty points and has `scale` divided out, whereas recompute
    // takes the undivided mapped positions.
    ZrVector corners[4];
    for (int i = 0; i < 4; ++i) {
        const QPointF p = points.point(i);
        corners[i] = ZrVector(p.x(), p.y());
    }
    ZrFigRectBase::setFrameExactly(rect, corners);
}

QPoint rounded(QPointF p)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}
} // namespace

ZrFigBitmap::ZrFigBitmap()
{
    pointCount = 4;
    points.resize(4);
    familyName = QStringLiteral("Bitmap");
    labelVariables = QStringLiteral("$height,$width,$xpixels,$ypixels");
    style = std::make_unique<ZrEditDataBitmap>();
    // This points into the object itself, so it must not be taken over from another figure.
    shape = &rect;
    typeCode = ToolPicture;
}

ZrFigBitmap &ZrFigBitmap::operator=(const ZrFigBitmap &other)
{
    // The scaled picture needs no copying: scaledImage compares its key, size and flips and
    // rebuilds it when they do not fit.
    copyBaseFrom(&other);
    return *this;
}

void ZrFigBitmap::copyBaseFrom(const ZrFigure *other)
{
    ZrFigure::copyFrom(other);
}

const QImage &ZrFigBitmap::scaledImage(QSize size, bool horizontal, bool vertical)
{
    const QImage &image = bitmapData()->image;
    // Smooth scaling is costly, so the last result is reused while everything it depends on is
    // equal. The cache key changes when the image's pixels do. The returned reference shows new
    // contents after a call with another size or flip.
    if (scaled.isNull() || scaledKey != image.cacheKey() || scaledSize != size
        || scaledHorizontal != horizontal || scaledVertical != vertical) {
        scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .mirrored(horizontal, vertical);
        scaledKey = image.cacheKey();
        scaledSize = size;
        scaledHorizontal = horizontal;
        scaledVertical = vertical;
    }
    return scaled;
}

void ZrFigBitmap::draw(QPainter *painter, const ZrPen &, const QBrush &, void *)
{
    // Modes other than 0 and under construction paint nothing.
    if (!painter || points.count() < 4 || (renderMode != 0 && renderMode != underConstruction))
        return;
    const QPoint topLeft = rounded(points.point(0));
    const QPoint bottomRight = rounded(points.point(2));
    QRect area(topLeft, bottomRight);
    // The flips are read before normalizing, which would lose them. With corner 0 at x = 200 and
    // corner 2 at x = 50, `horizontal` is true and the picture is drawn mirrored left to right.
    const bool vertical = area.bottom() < area.top();
    const bool horizontal = area.right() < area.left();
    area = area.normalized();
    ZrPen outline(darkWorkingLineColor);
    outline.setWidthPt(outlineWidthPt);
    // Tested before the image, so a figure being created shows only a dotted box, even if a
    // picture is already loaded.
    if (renderMode == underConstruction) {
        outline.pen.setStyle(Qt::DotLine);
        painter->setPen(outline.pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
        return;
    }
    if (bitmapData()->hasImage) {
        painter->drawImage(area, scaledImage(area.size(), horizontal, vertical));
        return;
    }
    painter->setPen(outline.pen);
    painter->setBrush(QBrush(workingLineColor));
    painter->drawRect(area);
    painter->drawText(QRectF(area), tr("File Load Failed"), QTextOption());
}

std::unique_ptr<ZrUndoRec> ZrFigBitmap::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigBitmap>>(this);
}

void ZrFigBitmap::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    // The cast gives null for a null pointer or another kind of record; unless both sides are
    // bitmap records, the base class does the copying.
    auto *target = dynamic_cast<ZrEditDataBitmap *>(to);
    auto *source = dynamic_cast<const ZrEditDataBitmap *>(from);
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigBitmap::newEditData()
{
    auto record = std::make_unique<ZrEditDataBitmap>();
    // assignFrom takes the picture along with the base fields, so the returned record is complete
    // and belongs to the caller.
    record->assignFrom(*bitmapData());
    return record;
}

std::unique_ptr<GADBase> ZrFigBitmap::newGadShape()
{
    auto copy = std::make_unique<GADRectangle>();
    // Copies `rect` as the last recompute left it; nothing is refreshed here.
    copy->copyGeometry(rect);
    return copy;
}

void ZrFigBitmap::rotate(double angle, ZrVector centre, double, bool)
{
    if (points.count() < 4)
        return;
    // The picture itself is not turned. Its middle, halfway between corners 0 and 2, goes round
    // the centre, and all corners shift by the same amount. With the centre at (0, 0), the middle
    // at (100, 0) and 90 degrees, the middle lands on (0, 100) and the shift is (-100, 100).
    const ZrVector p0 = points.at(0)->position;
    const ZrVector m = p0
        + ZrVector((points.at(2)->position.x - p0.x) / 2, (points.at(2)->position.y - p0.y) / 2);
    const double a = angle * M_PI / 180.0;
    const ZrVector d = m - centre;
    const ZrVector turned = centre
        + ZrVector(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    const ZrVector shift = turned - m;
    for (ZrControlPoint &p : points.points) {
        p.position = p.position + shift;
        p.dirty = true;
    }
    // The loop writes the points directly and not through editPoint, so the array's flag has to be
    // set by hand.
    points.changed = true;
    needsUpdate = true;
}

QRect ZrFigBitmap::partRect(int part)
{
    if (part == 0) {
        // Page positions are divided by the scale, so one below 0.05, zero included, is replaced
        // by 1. Since that marks no point dirty, all positions are recomputed.
        if (points.scale < minimumScale) {
            points.scale = 1.0;
            points.updatePositions();
        }
        recompute();
        return rect.boundingRect(points.scale);
    }
    // Part 1 gives the same rectangle without the scale; a part other than 0 and 1 gives an empty
    // one.
    if (part == 1) {
        recompute();
        return rect.boundingRect(1.0);
    }
    return QRect();
}

bool ZrFigBitmap::distanceTest(ZrVector pos, double)
{
    // Brings `rect` up to date first. The whole inside counts as a hit, and the distance argument
    // is not used.
    recompute();
    return rect.containsPoint(pos);
}

void ZrFigBitmap::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    // The index is checked before the base class is asked. If moveControlPoint refuses, the
    // corners stay as they are.
    if (index < 0 || index > 3 || points.count() < 4
        || !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    ZrVector corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = points.at(i)->position;
    GADRectangle moved;
    ZrFigRectBase::setFrameExactly(moved, corners);
    // Held keys shape the user's drags, not the solver's.
    if (isShiftDown() && !bySolver)
        moved.moveCornerKeepingAspect(index, candidate.position.x, candidate.position.y);
    else
        moved.moveCorner(index, candidate.position.x, candidate.position.y);
    // Moving one corner can change its neighbours too, so all four are written back. editPoint
    // marks them dirty and sets the array's flag.
    const ZrVector after[4] = {moved.corner0, moved.corner1, moved.corner2, moved.corner3};
    for (int i = 0; i < 4; ++i)
        points.editPoint(i)->position = after[i];
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigBitmap::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < 4)
        return;
    const ZrVector s = candidate->position;
    // The first placement collapses all four corners onto one point. In step 2 corner 0 stays
    // fixed and the other three follow the pointer.
    if (creationStep == 0) {
        for (int i = 0; i < 4; ++i)
            points.editPoint(i)->position = s;
    } else if (creationStep == 2) {
        const ZrVector origin = points.at(0)->position;
        double dx = s.x - origin.x;
        double dy = s.y - origin.y;
        // Shift makes a square from the shorter side and keeps each direction: dx = 300 and dy =
        // -120 become 120 and -120.
        if (isShiftDown()) {
            const double side = std::min(std::abs(dx), std::abs(dy));
            dx = dx < 0 ? -side : side;
            dy = dy < 0 ? -side : side;
        }
        // Corner 1 shares its y with corner 0, and corner 3 shares its x. The corners run round
        // the box, with corner 2 opposite corner 0.
        points.editPoint(1)->position = origin + ZrVector(dx, 0);
        points.editPoint(2)->position = origin + ZrVector(dx, dy);
        points.editPoint(3)->position = origin + ZrVector(0, dy);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigBitmap::nextCreationStep()
{
    // The steps go from 0 to 2 to 3. False means that the opposite corner still has to be placed;
    // true ends the creation.
    if (creationStep == 0) {
        creationStep = 2;
        return false;
    }
    if (creationStep == 2)
        creationStep = 3;
    return true;
}

void ZrFigBitmap::recompute()
{
    // With too few points `rect` and needsUpdate are left alone, so the figure still counts as
    // needing an update.
    if (points.count() < 4)
        return;
    // In page units, as the page's hit tests, snaps and frames take it.
    ZrVector corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = points.mappedPoint(i);
    ZrFigRectBase::setFrameExactly(rect, corners);
    needsUpdate = false;
}

QString ZrFigBitmap::statusTemplate()
{
    return tr("Bitmap");
}

QRect ZrFigBitmap::frameRect()
{
    if (points.count() < 4)
        return QRect();
    GADRectangle frame;
    // A local frame is filled, leaving `rect` alone. Its corners already have the scale divided
    // out, hence the 1.0 below.
    setFrameFromPoints(frame, points);
    return frame.boundingRect(1.0);
}
