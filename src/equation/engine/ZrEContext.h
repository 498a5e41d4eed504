#pragma once

#include "ZrEBox.h"
#include "ZrEFonts.h"
#include "ZrNumberText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QString>

#include <memory>

class ZrEOptions;
class ZrETokenFactory;
struct ZrERunStyle;

/// Font metrics in whole pixels, as layout computes with them; sizes are
/// rounded from Qt's fractional metrics of the device measured on.
class ZrEMetrics
{
public:
    /// wingdings: the text is measured as ZrEFonts::deviceText draws it.
    explicit ZrEMetrics(const QFontMetricsF &metrics, bool wingdings = false);

    int width(const QString &text) const;
    /// Width of the text and the font's line height.
    ZrEBox size(const QString &text) const { return {width(text), height, 0, 0, 0}; }

    int height;
    int ascent;
    int descent;
    int averageWidth;

private:
    static QString wingdingsText(const QString &text);

    QFontMetricsF m_metrics;
    bool m_wingdings;
    // Widths already measured, shared by the copies of one cached metrics
    // object: layout measures the same texts on every repaint.
    std::shared_ptr<QHash<QString, int>> m_widths;
};

/// Small rules that layout and painting share.
namespace ZrELayoutHelpers {
/// Pixel positions truncate towards zero (defined beyond the int range).
inline int truncated(double v)
{
    return truncatedToInt(v);
}

/// A box with the placeholder size of empty content.
inline ZrEBox orPlaceholder(ZrEBox box, const ZrEMetrics &p)
{
    if (box.width == 0) {
        box.width = p.averageWidth;
        box.height = p.height;
    }
    return box;
}

/// Counts the nesting of a recursive walk while it lives, so that no input
/// exhausts the stack.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};
} // namespace ZrELayoutHelpers

/// What layout and painting of one equation share: the painter measured
/// and drawn on, the options (read only), the factory that owns tokens that
/// layout creates, and the rich-text run styles. It also remembers the font
/// set on the painter under its stored family name, so that rules such as
/// "Cambria Math is measured as Cambria" see the name the options hold.
class ZrEContext
{
public:
    ZrEContext(QPainter *painter, const ZrEOptions &options, ZrETokenFactory &factory,
        const QList<ZrERunStyle> &runStyles);

    /// Sets the font (under its stored name) on the painter.
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    /// Metrics of the painter's current font.
    const ZrEMetrics &metrics() const;
    /// Metrics for heights and descents of text: "Cambria Math" as "Cambria".
    ZrEMetrics heightMetrics() const;
    /// Metrics of the options' equation font.
    const ZrEMetrics &baseMetrics() const { return m_base; }
    ZrEMetrics metricsOf(const QFont &font) const;
    /// Draws text at a baseline point in the painter's current font.
    void drawText(int x, int y, const QString &text) const;

    QPainter *painter;
    const ZrEOptions *options;
    ZrETokenFactory *factory;
    const QList<ZrERunStyle> *runStyles;
    /// MatrixAlign while painting; 0 inside a "{" group without a closing bracket.
    int matrixAlign;
    /// Nesting of the layout and of the painting walks of this equation,
    /// bounded by ZrELimits::maxLayoutDepth.
    int layoutDepth = 0;
    int paintDepth = 0;

private:
    QFont m_font;
    QFont m_deviceFont; ///< m_font with an installed family
    bool m_painterFont = false; ///< the painter holds m_deviceFont
    // Measured on first use: painting most tokens needs no metrics.
    mutable ZrEMetrics m_metrics;
    mutable bool m_metricsValid = false;
    ZrEMetrics m_base;
};
