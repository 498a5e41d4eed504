#pragma once

#include "ZrEContext.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrEquationEngine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>

/// Metrics in whole pixels of a font on a device, computed the way a test
/// expects them: Qt's fractional metrics rounded.
struct ZrETestMetrics
{
    ZrETestMetrics(const QFont &font, const QPaintDevice *device) : m(font, device) { }
    int width(const QString &t) const { return qRound(m.horizontalAdvance(t)); }
    int height() const { return qRound(m.height()); }
    int ascent() const { return qRound(m.ascent()); }
    int descent() const { return qRound(m.descent()); }
    int average() const { return qRound(m.averageCharWidth()); }
    QFontMetricsF m;
};

/// An engine whose tree a test builds by hand, measured on a 96-dpi image.
struct ZrETreeFixture
{
    ZrETreeFixture()
        : image(600, 300, QImage::Format_ARGB32_Premultiplied), options(ProfileStandard)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    ~ZrETreeFixture()
    {
        if (painter.isActive())
            painter.end();
    }

    ZrEToken *make(int kind, const QString &text = QString())
    {
        ZrEToken *t = engine.factory.create(kind);
        t->text = text;
        return t;
    }
    /// Sets the root list, assigns the script levels and measures it.
    ZrEBox layout(const QList<ZrEToken *> &tokens)
    {
        engine.root.tokens = tokens;
        for (ZrEToken *t : tokens)
            t->assignLevel(0, options);
        engine.sizeDirty = true;
        markDirty(engine.root);
        return engine.sizeAnyDevice(&painter, options);
    }
    static void markDirty(ZrETokenList &list)
    {
        list.dirty = true;
        for (ZrEToken *t : list.tokens) {
            t->dirty = true;
            for (ZrETokenList &child : t->children)
                markDirty(child);
        }
    }
    /// The first token of the kind in the tree, depth first.
    static ZrEToken *find(const ZrETokenList &list, int kind)
    {
        for (ZrEToken *t : list.tokens) {
            if (t->kind == kind)
                return t;
            for (const ZrETokenList &child : t->children)
                if (ZrEToken *found = find(child, kind))
                    return found;
        }
        return nullptr;
    }
    ZrETestMetrics metrics(const QFont &font) const { return ZrETestMetrics(font, &image); }
    QFont base() const { return options.Font; }
    QFont italic() const
    {
        QFont f = options.Font;
        f.setItalic(true);
        return f;
    }
    QFont scaled(double factor) const
    {
        QFont f = options.Font;
        f.setPointSizeF(f.pointSizeF() * factor);
        return f;
    }

    QImage image;
    QPainter painter;
    ZrEOptions options;
    ZrEquationEngine engine;
};
