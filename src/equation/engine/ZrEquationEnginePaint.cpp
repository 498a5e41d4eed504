/*
 * Measures an equation's token tree and paints it at an anchored point, upright or turned. Each
 * measurement runs in a context made from the painter, the options, the token factory and the run
 * styles, and the size calls cache the result until sizeDirty is set again. Painting lays the tree
 * out afresh, turns the anchors into offsets and then draws.
 */
#include "ZrEquationEngine.h"

#include "ZrEContext.h"
#include "ZrELayout.h"
#include "ZrEPaint.h"

#include <QImage>
#include <QPainter>

namespace {

ZrEBox measureRoot(ZrEquationEngine &engine, QPainter *painter, const ZrEOptions &options)
{
    ZrEContext ctx(painter, options, engine.factory, engine.runStyles);
    return measureList(engine.root, ctx);
}

} // namespace

ZrEBox ZrEquationEngine::size(QPainter *painter, const ZrEOptions &o)
{
    // Without an active painter the flag stays set, so a later call can still measure. Another
    // painter or other options alone do not cause a new measurement.
    if (sizeDirty && painter && painter->isActive()) {
        cachedSize = measureRoot(*this, painter, o);
        sizeDirty = false;
    }
    return cachedSize;
}

ZrEBox ZrEquationEngine::sizeAnyDevice(QPainter *painter, const ZrEOptions &o)
{
    if (!sizeDirty)
        return cachedSize;
    if (painter && painter->isActive()) {
        cachedSize = measureRoot(*this, painter, o);
    } else {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter measuring(&image);
        cachedSize = measureRoot(*this, &measuring, o);
    }
    sizeDirty = false;
    return cachedSize;
}

void ZrEquationEngine::paint(QPainter *painter, int x, int y, const ZrEOptions &o)
{
    if (!painter || !painter->isActive())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    ZrEContext ctx(painter, o, factory, runStyles);
    // Laid out for this painter whatever sizeDirty says; cachedSize and the flag stay as they
    // were.
    const ZrEBox box = measureList(root, ctx);
    const int w = box.width;
    const int h = box.height;
    const int d = box.descent;
    // Offset from y to the baseline. With h = 20 and d = 6, AnchorTop gives 14, AnchorBottom -6
    // and AnchorVCentre 4, so the box's top lies at y, y - 20 and y - 10.
    int e = 0;
    if (vAnchor == AnchorTop)
        e = h - d;
    else if (vAnchor == AnchorBottom)
        e = -d;
    else if (vAnchor == AnchorVCentre)
        e = int(h * 0.5 - d);
    int g = 0;
    if (hAnchor == AnchorRight)
        g = -w;
    else if (hAnchor == AnchorHCentre)
        g = int(-w * 0.5);
    wipeRequested = o.WipeBackground;
    painter->setBackgroundMode(Qt::TransparentMode);
    const QColor background = painter->background().color();
    adjustPowersAfterGroups(root);
    // Has to come before paintList, since the filled rectangle covers the whole box.
    if (wipeRequested) {
        const int dpi = painter->device() ? painter->device()->logicalDpiX() : 96;
        painter->setPen(QPen(background, 0.25 / 72.0 * dpi, Qt::SolidLine));
        painter->setBrush(background);
        painter->drawRect(x + g, y + e + d - h, w, h);
    }
    ZrEStrikeState strike;
    paintList(root, ctx, x + g, y + e, strike);
    closeStrike(ctx, strike);
}

void ZrEquationEngine::paintRotated(QPainter *painter, int x, int y, int flags,
    ZrEquationEngine *engine, const ZrEOptions &o, double angle)
{
    if (!painter || !painter->isActive() || !engine)
        return;
    const ZrEBox box = engine->size(painter, o);
    const int w = box.width;
    const int h = box.height;
    int ox = 0;
    int oy = 0;
    if (flags & AnchorTop)
        oy = -h / 2;
    if (flags & AnchorBottom)
        oy = h / 2;
    if (flags & AnchorLeft)
        ox = -w / 2;
    if (flags & AnchorRight)
        ox = w / 2;
    if (flags & AnchorBaseline)
        oy = h / 2 - box.descent;
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    painter->setBrush(Qt::NoBrush);
    // paint takes its anchors from the engine, so these make the point passed to it the box's top
    // left corner.
    engine->hAnchor = AnchorLeft;
    engine->vAnchor = AnchorTop;
    engine->paint(painter, -w / 2 - ox, -h / 2 + oy, o);
    painter->restore();
}
