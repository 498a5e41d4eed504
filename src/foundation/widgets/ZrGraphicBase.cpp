/*
 * Shows a page as a widget and renders it to images, with drawPage() doing the drawing for the
 * screen, the thumbnail and the renders at a chosen resolution. Undo and redo run the records of a
 * list that is either owned or borrowed, then drop the cached thumbnail and announce the change.
 * The modified state combines a flag with a comparison of the list's counters against those stored
 * at the last baseline. paintEvent() refreshes deviceDpi, on which the image renders base their
 * scale or resolution.
 */
#include "ZrGraphicBase.h"

#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrUndoList.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
/// Dots per metre of a resolution in dots per inch, truncated.
int dotsPerMetre(int dpi)
{
    // 96 dpi gives 3779, cut from 3779.5.
    return static_cast<int>(dpi / 2.54 * 100);
}
} // namespace

ZrGraphicBase::ZrGraphicBase(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    baseDpi = 96;
}

ZrGraphicBase::~ZrGraphicBase()
{
    m_ownedUndoList.reset();
    m_undoList = nullptr;
    clearRenderCache();
}

bool ZrGraphicBase::isModified() const
{
    // Without the flag, the graphic counts as unmodified again as soon as both counters equal the
    // stored pair.
    return m_modified || undoState() != m_unmodifiedUndoState;
}

std::pair<int, int> ZrGraphicBase::undoState() const
{
    if (!m_undoList)
        return {0, 0};
    return {m_undoList->recordedGroups(), m_undoList->currentGroup()};
}

QImage *ZrGraphicBase::renderImage(int w, int h)
{
    // The cached image is returned whatever size is asked for; another size takes effect only
    // after clearRenderCache(). The image stays owned here, so the pointer is valid only until the
    // cache is cleared.
    if (m_thumbnail)
        return m_thumbnail.get();
    const QRect r = pageRect();
    m_thumbnail = std::make_unique<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
    m_thumbnail->fill(qRgba(0, 0, 0, 0));
    QPainter painter(m_thumbnail.get());
    // An empty page has no scale to fit; its thumbnail stays transparent.
    if (r.width() > 0 && r.height() > 0) {
        // The smaller ratio fits the whole page: 800 x 600 into 200 x 200 gives 0.25, with dx 0
        // and dy 25. The shift comes before the scaling, so it counts in image pixels.
        const double s = std::min(double(w) / r.width(), double(h) / r.height());
        const int dx = static_cast<int>((w - r.width() * s) * 0.5);
        const int dy = static_cast<int>((h - r.height() * s) * 0.5);
        painter.translate(dx, dy);
        painter.scale(s, s);
        painter.setRenderHint(QPainter::Antialiasing);
        drawPage(&painter, pageRect());
    }
    painter.end();
    m_thumbnail->setDotsPerMeterX(dotsPerMetre(deviceDpi));
    m_thumbnail->setDotsPerMeterY(dotsPerMetre(deviceDpi));
    return m_thumbnail.get();
}

QString ZrGraphicBase::description() const
{
    return QString();
}

void ZrGraphicBase::setZoom(double zoom)
{
    // Only stored: the caller has to ask for a repaint.
    m_zoom = zoom;
}

void ZrGraphicBase::setScale(double scale)
{
    m_scale = scale;
}

void ZrGraphicBase::undo()
{
    if (!m_undoList)
        return;
    if (m_undoList->currentGroup() == 0) {
        ZrInteraction::instance().beep();
        return;
    }
    m_undoList->beginUndo();
    // One group may hold several records; the loop runs until the list hands out no more.
    while (ZrUndoRec *record = m_undoList->nextUndo())
        record->undo();
    m_undoList->endUndo();
    emit stateChanged();
    QWidget::update();
    // Cleared before needUpdate(), so a receiver that asks for the thumbnail gets a new render.
    clearRenderCache();
    emit needUpdate();
}

void ZrGraphicBase::redo()
{
    if (!m_undoList)
        return;
    if (m_undoList->redoDepth() <= 0) {
        ZrInteraction::instance().beep();
        return;
    }
    m_undoList->beginRedo();
    while (ZrUndoRec *record = m_undoList->nextRedo())
        record->redo();
    m_undoList->endRedo();
    emit stateChanged();
    QWidget::update();
    clearRenderCache();
    emit needUpdate();
}

void ZrGraphicBase::createUndoList()
{
    // Lets the old list go first, which carries a change it recorded over into m_modified, before
    // the new list sets the baseline.
    setUndoList(nullptr);
    m_ownedUndoList = std::make_unique<ZrUndoList>();
    m_undoList = m_ownedUndoList.get();
    m_unmodifiedUndoState = undoState();
}

void ZrGraphicBase::setUndoList(ZrUndoList *list)
{
    // What another list recorded is no change of this graphic; a change
    // already made stays marked.
    m_modified = isModified();
    // Handing the owned list back in must not delete it, as m_undoList would then dangle.
    if (list != m_ownedUndoList.get())
        m_ownedUndoList.reset();
    m_undoList = list;
    m_unmodifiedUndoState = undoState();
}

void ZrGraphicBase::setModified(bool modified)
{
    m_modified = modified;
    // Moves the baseline to the present counters; marking as modified leaves it where it was.
    if (!modified)
        m_unmodifiedUndoState = undoState();
    // Blanked rather than dropped: the fingerprint keeps its size and isNull() stays false.
    if (modified && !m_fingerprint.isNull())
        m_fingerprint.fill(0);
}

void ZrGraphicBase::clearRenderCache()
{
    m_thumbnail.reset();
}

void ZrGraphicBase::updateAll()
{
    QWidget::update();
    clearRenderCache();
    emit needUpdate();
}

void ZrGraphicBase::movingFocus()
{
    emit uiMovingFocus();
}

QRect ZrGraphicBase::pageRect()
{
    if (m_fitToWidget) {
        QRect widgetRect = rect();
        // Dividing by the zoom undoes the scaling in paintEvent(): 800 pixels at zoom 2 are 400
        // page units. The zoom must not be 0.
        widgetRect.setWidth(static_cast<int>(widgetRect.width() / m_zoom));
        widgetRect.setHeight(static_cast<int>(widgetRect.height() / m_zoom));
        m_pageRect = widgetRect;
    }
    return m_pageRect;
}

std::unique_ptr<QImage> ZrGraphicBase::renderAtResolution(
    int dpi, int margin, bool whiteBackground, bool crop, bool screenModeValue)
{
    QRect r = pageRect();
    m_screenMode = screenModeValue;
    // At 300 dpi on a 96 dpi device f is 3.125, so a 600 x 400 page becomes 1875 x 1250 pixels.
    // The painter scales by the same factor, so drawPage() still works in page units.
    const double f = double(dpi) / deviceDpi;
    r.setWidth(static_cast<int>(r.width() * f));
    r.setHeight(static_cast<int>(r.height() * f));

    auto image = std::make_unique<QImage>(r.size(), QImage::Format_ARGB32_Premultiplied);
    // An empty page or a failed allocation gives a null image, which callers must expect; the crop
    // and render rectangles then keep their earlier values.
    if (!image->valid(r.width() - 1, r.height() - 1))
        return image;
    m_cropRect = r;
    m_renderRect = r;
    image->fill(whiteBackground ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));

    QPainter painter(image.get());
    painter.setWorldTransform(QTransform::fromScale(f, f));
    painter.setRenderHint(QPainter::Antialiasing);
    drawPage(&painter, pageRect());
    painter.end();
    image->setDotsPerMeterX(dotsPerMetre(dpi));
    image->setDotsPerMeterY(dotsPerMetre(dpi));

    if (crop) {
        // On a transparent render the marker colour (255, 255, 254) of hatched
        // fills and baselines counts as background too.
        const QRgb backgroundA = whiteBackground ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0);
        const QRgb backgroundB
            = whiteBackground ? qRgba(255, 255, 255, 255) : qRgba(255, 255, 254, 255);
        m_cropRect = cropImageToContent(*image, margin, backgroundA, backgroundB);
    }
    return image;
}

QImage ZrGraphicBase::updateFingerprint()
{
    // Rendering at deviceDpi makes the scale 1. The call also leaves its traces in m_screenMode
    // and, unless the image is null, in m_cropRect and m_renderRect.
    std::unique_ptr<QImage> image = renderAtResolution(deviceDpi, 5, false, true, false);
    // A page without content crops to a null image and has no fingerprint.
    QImage print = *image;
    if (!print.isNull())
        scaleToFingerprint(print);
    m_fingerprint = print;
    return m_fingerprint;
}

void ZrGraphicBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = pageRect();
    painter.setWorldTransform(QTransform::fromScale(m_zoom, m_zoom));
    painter.setRenderHint(QPainter::Antialiasing);
    // Taken before drawPage(), so the drawing and later renders use the resolution of the device
    // last painted on.
    deviceDpi = painter.device()->logicalDpiX();
    painter.setBrush(QBrush(Qt::white));
    painter.setPen(QPen(QColor(Qt::white), 0)); // cosmetic, as Qt 4's default pen
    painter.drawRect(r);
    drawPage(&painter, r);
}
