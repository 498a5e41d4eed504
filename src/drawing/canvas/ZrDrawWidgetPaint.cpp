// Painting of the page: figures (plain or through the figure image),
// selection frame and rotation handle, grid, markers; thumbnails.
#include "ZrDrawWidget.h"

#include "ZrDrawCollection.h"

#include "ZrFigClickRegion.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPen.h"

#include <QPaintEngine>
#include <QPainter>

namespace {
// Figures whose flood fill the page overlays with a seed marker.
constexpr int floodFillTypeCode = 53;
constexpr int figureImageSide = 3000;
// The render mode in which figures paint into the page's figure image.
constexpr int renderIntoImageMode = 3;
constexpr double selectionFrameWidthPt = 0.75;
constexpr int selectionFrameMargin = 10;
constexpr double rotationHandleOffset = 25.0;
// Thumbnails are drawn at 24 pixels per inch of the screen resolution.
constexpr double thumbnailDpi = 24.0;
// Equals 24 dots per inch in metres: 24 / 0.0254 is about 944.9, cut to 944. Keep it in step with
// thumbnailDpi.
constexpr int thumbnailDotsPerMetre = 944;
constexpr int thumbnailCropMargin = 2;
} // namespace

// Later layers cover earlier ones: figures, selection, grid, seed markers, candidate hint, pending
// figure, annotation. The rectangle argument is ignored.
void ZrDrawWidget::drawPage(QPainter *painter, QRect)
{
    markConstantsInUse();
    if (auto *document = qobject_cast<ZrDrawCollection *>(owner())) {
        // This runs on every pass, thumbnails included, so the signals repeat even when the
        // selection has not changed.
        const bool oneGraph = selection.items.size() == 1 && selection.items.at(0)
            && selection.items.at(0)->typeCode == ToolFunctionGraph;
        if (oneGraph)
            emit document->showGraphEditor();
        else
            emit document->hideGraphEditor();
    }
    // An off-screen pass draws figures alone. Screen mode is switched back on before returning, so
    // it must be turned off again ahead of each such pass.
    if (!screenMode()) {
        if (hasClickRegion)
            drawFiguresCached(painter);
        else
            drawFigures(painter);
        setScreenMode(true);
        return;
    }
    updatePageRect();
    if (hasClickRegion)
        drawFiguresCached(painter);
    else
        drawFigures(painter);
    drawSelection(painter, zoom());
    grid.draw(painter, zoom());
    for (ZrFigure *figure : std::as_const(figures.items)) {
        // The cast is unchecked; the type code alone vouches for the class.
        if (figure && figure->typeCode == floodFillTypeCode)
            static_cast<ZrFigClickRegion *>(figure)->drawSeedMarker(painter, zoom());
    }
    if (tool != ToolSelect || dragging)
        candidate.paintHint(painter, scale(), zoom());
    if (pendingFigure)
        pendingFigure->paint(painter, 0, 0);
    if (hoverAnnotation.shown)
        hoverAnnotation.paint(painter, 1.0 / scale());
    setScreenMode(true);
}

void ZrDrawWidget::drawFigures(QPainter *painter, QImage *image)
{
    recomputeClickRegion();
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        if (image) {
            figure->setRenderImage(image);
            figure->setRenderMode(renderIntoImageMode);
        }
        figure->setScale(scale());
        figure->paint(painter, 0, 0);
        if (image) {
            // The page's image is the figure's only while it paints into it.
            figure->setRenderMode(GADSnapFigure::NormalRender);
            figure->setRenderImage(nullptr);
        }
    }
}

void ZrDrawWidget::drawFiguresCached(QPainter *painter)
{
    // A new QImage holds undefined pixels, so it is marked stale to force a clear and repaint
    // before it is shown.
    if (!figureImage) {
        figureImage = std::make_unique<QImage>(
            figureImageSide, figureImageSide, QImage::Format_ARGB32_Premultiplied);
        figureImageStale = true;
    }
    // If allocation failed the image is null: the refill is skipped, drawImage paints nothing, and
    // the direct pass below still shows the figures.
    if (figureImageStale && !figureImage->isNull()) {
        figureImage->fill(qRgba(0, 0, 0, 0));
        QPainter imagePainter(figureImage.get());
        imagePainter.setRenderHint(QPainter::Antialiasing);
        drawFigures(&imagePainter, figureImage.get());
        imagePainter.end();
        figureImageStale = false;
    }
    painter->drawImage(QPointF(0, 0), *figureImage);
    // Only the image is cached. The figures also paint directly on every call, above the image and
    // in their normal mode.
    drawFigures(painter);
}

void ZrDrawWidget::drawSelection(QPainter *painter, double z)
{
    // During a rotation rotationCentre and rotationHandle are not recomputed here, so they keep
    // the values of the last frame drawn.
    if (rotating)
        return;
    // Going backwards puts the first selected figure's control points on top.
    for (int i = int(selection.items.size()) - 1; i >= 0; --i) {
        if (ZrFigure *figure = selection.items.at(i))
            figure->drawControlPoints(painter, z);
    }
    const int count = selectionCount();
    ZrFigure *first = firstSelected();
    if (count >= 2 || (count == 1 && first && first->canTransform()))
        drawSelectionFrame(painter, z);
}

void ZrDrawWidget::drawSelectionFrame(QPainter *painter, double z)
{
    const QRect frame = figuresRect(&selection, 0);
    // Converting to QRectF keeps half units: a frame with left 0 and width 101 has its centre at
    // 50.5, where QRect would give 50.
    const QPointF centre = QRectF(frame).center();
    // Stored multiplied by scale(), unlike the frame being drawn: a centre of (100, 40) at scale 2
    // is kept as (200, 80).
    rotationCentre
        = QPoint(truncatedToInt(centre.x() * scale()), truncatedToInt(centre.y() * scale()));
    ZrPen framePen(workingLineColor);
    // Dividing by the zoom offsets the magnification: at zoom 2 the width is 0.375.
    framePen.setWidthPt(selectionFrameWidthPt / zoom());
    painter->setPen(framePen.pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(
        -selectionFrameMargin, -selectionFrameMargin, selectionFrameMargin, selectionFrameMargin));

    const double x = centre.x();
    const double top = frame.top();
    // Measured from the figures' own top, not the widened frame. At z = 1 the handle's centre lies
    // 25 above the figures and 15 above the drawn edge.
    rotationHandle = ZrVector(x, top - rotationHandleOffset / z);
    ZrPen stemPen(QColor(0, 0, 0, 50));
    stemPen.setWidthPt(selectionFrameWidthPt / zoom());
    painter->setPen(stemPen.pen);
    painter->drawLine(QPointF(x, top), QPointF(rotationHandle.x, rotationHandle.y));
    QPen outline = stemPen.pen;
    outline.setColor(QColor(0, 0, 0, 255));
    painter->setPen(outline);
    painter->setBrush(QBrush(QColor(0, 255, 0, 128)));
    const int radius = truncatedToInt(controlPointSize / z);
    safeDrawEllipseCentred(painter, QPointF(rotationHandle.x, rotationHandle.y), radius, radius);
    // Drawing above needs the unscaled position. Only now is it converted to the scaled
    // coordinates that rotationCentre uses.
    rotationHandle = ZrVector(rotationHandle.x * scale(), rotationHandle.y * scale());
}

// The widget owns the returned image. While m_thumbnail is set, w and h have no effect and the
// same image comes back. Returns null if no image could be made.
QImage *ZrDrawWidget::renderImage(int w, int h)
{
    if (m_thumbnail)
        return m_thumbnail.get();
    const int n = truncatedToInt(pageUnits / scale());
    // At 96 dpi the factor is 0.25, so a page side of 2000 becomes 500 pixels. An unknown
    // resolution counts as 96.
    const double factor = thumbnailDpi / (deviceDpi > 0 ? deviceDpi : 96);
    const int side = truncatedToInt(n * factor);
    auto image = std::make_unique<QImage>(side, side, QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return nullptr;
    image->fill(qRgba(0, 0, 0, 0));
    QPainter painter(image.get());
    painter.setWorldTransform(QTransform::fromScale(factor, factor));
    painter.setRenderHint(QPainter::Antialiasing);
    setScreenMode(false);
    drawPage(&painter, pageRect());
    image->setDotsPerMeterX(thumbnailDotsPerMetre);
    image->setDotsPerMeterY(thumbnailDotsPerMetre);
    // The painter must let go of the image before the crop modifies it.
    painter.end();
    cropImageToContent(*image, thumbnailCropMargin, qRgba(0, 0, 0, 0), qRgba(254, 254, 254, 255));
    // A null result is not cached, so the next call renders again.
    if (image->isNull())
        return nullptr;
    // Keeping the aspect ratio can leave one side short: 300 x 150 fitted into 100 x 100 gives 100
    // x 50.
    m_thumbnail = std::make_unique<QImage>(
        image->scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return m_thumbnail.get();
}

void ZrDrawWidget::render(QPainter *painter, QColor background, int x, int y, int w, int h)
{
    if (!painter->isActive() || !painter->paintEngine())
        return;
    // The caller's transform, pen and brush are replaced and not restored; x, y, w and h apply
    // without any earlier transform.
    painter->resetTransform();
    painter->setBrush(QBrush(background, Qt::SolidPattern));
    painter->setPen(QPen(background));
    painter->drawRect(x, y, w, h);
    QImage *image = renderImage(w, h);
    if (!image)
        return;
    // Centres a thumbnail smaller than the box: a height of 50 in 100 starts 25 below y.
    painter->drawImage(x + (w - image->width()) / 2, y + (h - image->height()) / 2, *image);
}
