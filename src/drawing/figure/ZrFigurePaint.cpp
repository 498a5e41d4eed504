// The figure base's painting: the render modes, the rotation ghost and the
// control-point handles.

#include "ZrFigure.h"

#include "ZrGlobals.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"

#include <QPainter>

namespace {
// Render modes of `paint`.
enum RenderMode { Normal = 0, UnderConstruction = 1, Attracted = 2, FloodFillImage = 3 };
constexpr double minimumScale = 0.05;
constexpr int handleAlpha = 150;
const QColor lockedHandle(150, 150, 150);
const QColor auxiliaryHandle(200, 200, 200);

// Must agree with the steps in applyRotation, or the ghost would stand elsewhere than the figure
// that is finally turned. Called for codes 0 and 1 only.
int rotationStepDegrees(quint8 code)
{
    return code == 0 ? 1 : 15;
}
} // namespace

void ZrFigure::paint(QPainter *painter, bool atUnitScale, void *context)
{
    const QBrush brush = style ? style->brush : QBrush();
    // Such a small scale is put back to 1 before it is remembered below, so the restore at the end
    // does not bring it back.
    if (points.scale < minimumScale) {
        points.scale = 1.0;
        points.changed = true;
        points.updatePositions();
    }
    const double scale = points.scale;
    if (atUnitScale)
        setScale(1.0);
    paintByRenderMode(painter, drawingPen(), brush, context);
    if (rotating) {
        // The ghost is drawn by really turning the points: they are copied, turned, painted and
        // put back. needsUpdate is set before the drawing and again afterwards, so that neither
        // the turned nor the restored points are shown with the other's shape.
        const ZrControlPointArray unrotated = points;
        if (rotationStep <= 1)
            rotate(rotationAngle, rotationCentre, rotationStepDegrees(rotationStep), true);
        renderMode = UnderConstruction;
        needsUpdate = true;
        paintByRenderMode(painter, pen, brush, context);
        needsUpdate = true;
        points = unrotated;
    }
    if (atUnitScale)
        setScale(scale);
}

void ZrFigure::paint(QPainter *painter, int dx, int dy)
{
    painter->save();
    painter->translate(dx, dy);
    paint(painter, false, nullptr);
    painter->restore();
}

// Pen and brush arrive by value, so the modes can restyle them without touching the figure's own
// style.
void ZrFigure::paintByRenderMode(QPainter *painter, ZrPen pen, QBrush brush, void *context)
{
    updateTransform(transformFlag);
    switch (renderMode) {
    case Normal:
        // The fill goes first, so the outline lies on top of it.
        drawFill(painter, pen, brush);
        draw(painter, pen, brush, context);
        break;
    case UnderConstruction:
        painter->setRenderHint(QPainter::Antialiasing, false);
        pen.setWidthPt(0.75);
        pen.pen.setStyle(Qt::DashLine);
        brush.setStyle(Qt::NoBrush);
        draw(painter, pen, brush, context);
        // Switched back on whatever it was before: callers are expected to paint with
        // antialiasing.
        painter->setRenderHint(QPainter::Antialiasing, true);
        break;
    case Attracted:
        pen.pen.setColor(attractedColor);
        draw(painter, pen, brush, context);
        break;
    case FloodFillImage:
        painter->setRenderHint(QPainter::Antialiasing, false);
        pen.pen.setColor(QColor(QStringLiteral("snow")));
        pen.pen.setStyle(Qt::SolidLine);
        pen.setWidthPt(1.0);
        // Type code 53 alone keeps its brush here; other figures leave just their outline in the
        // image.
        if (typeCode != 53)
            brush.setStyle(Qt::NoBrush);
        draw(painter, pen, brush, context);
        painter->setRenderHint(QPainter::Antialiasing, true);
        break;
    default:
        break;
    }
}

// The order of the tests matters: highlighting wins over the attachment, and kinds above Keep turn
// blue before the red range is tried. Whatever is left over is orange.
QColor ZrFigure::controlPointColor(int index)
{
    const ZrControlPoint *point = points.at(index);
    const QColor orange(255, 200, 0);
    const QColor green(0, 255, 0);
    if (point->highlighted)
        return orange;
    if (!point->hasAttachment())
        return green;
    const qint32 kind = point->attachment().kind;
    if (kind > ZrAttachmentKind::Keep)
        return QColor(0, 0, 255);
    if (kind == ZrAttachmentKind::None)
        return green;
    if (kind >= ZrAttachmentKind::FeaturePoint && kind <= ZrAttachmentKind::CommonTangentPoint)
        return QColor(255, 0, 0);
    return orange;
}

// Sizes are divided by zoom, so handles keep their size on screen: at zoom 2 they are drawn half
// as large.
void ZrFigure::drawControlPoints(QPainter *painter, double zoom)
{
    if (!showControlPoints)
        return;
    ZrPen outline(QColor(0, 0, 0));
    outline.setWidthPt(0.75 / zoom);
    painter->setPen(outline.pen);
    const double s = controlPointSize / zoom;
    const int last = qMin(pointCount, points.count());
    // Auxiliary points are the last ones of pointCount. With 6 points and 2 auxiliary ones, 0 to 3
    // become squares and 4 and 5 circles.
    const int firstAuxiliary = qMax(pointCount - auxPointCount, 0);
    for (int i = 0; i < qMin(firstAuxiliary, last); ++i) {
        if (!points.at(i)->handleVisible)
            continue;
        QColor colour = style && style->locked ? lockedHandle : controlPointColor(i);
        colour.setAlpha(handleAlpha);
        painter->setBrush(QBrush(colour));
        const QPointF at = points.point(i);
        painter->drawRect(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s));
    }
    QColor auxiliary = auxiliaryHandle;
    auxiliary.setAlpha(handleAlpha);
    painter->setBrush(QBrush(auxiliary));
    // The circles take whole radii: an s of 3.5 gives a radius of 3 beside squares 7 wide.
    const int radius = truncatedToInt(s);
    for (int i = firstAuxiliary; i < last; ++i)
        safeDrawEllipseCentred(painter, points.point(i), radius, radius);
}
