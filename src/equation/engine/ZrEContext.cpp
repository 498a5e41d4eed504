/*
 * Measures and draws equation text in whole pixels while keeping font lookups rare. Setting a font
 * stores its original name, derives the device font and marks the metrics stale; they are fetched
 * again only when next asked for. Fetches go through a process-wide cache keyed by font and
 * resolution, whose entries share their measured text widths with every copy handed out. A font
 * must be set before text is drawn, because construction leaves the painter untouched.
 */
#include "ZrEContext.h"

#include "ZrEOptions.h"

#include <QHash>

ZrEMetrics::ZrEMetrics(const QFontMetricsF &metrics, bool wingdings)
    : height(qRound(metrics.height())),
      ascent(qRound(metrics.ascent())),
      descent(qRound(metrics.descent())),
      averageWidth(qRound(metrics.averageCharWidth())),
      m_metrics(metrics),
      m_wingdings(wingdings),
      m_widths(std::make_shared<QHash<QString, int>>())
{ }

int ZrEMetrics::width(const QString &text) const
{
    auto it = m_widths->constFind(text);
    if (it != m_widths->constEnd())
        return it.value();
    // Clearing empties the table for every copy that shares it; widths are simply measured again.
    if (m_widths->size() > 4096)
        m_widths->clear();
    // Rounds once per whole text, so widths of parts need not add up: two advances of 10.4 give 10
    // each, but 20.8 together gives 21.
    const int w = qRound(m_metrics.horizontalAdvance(m_wingdings ? wingdingsText(text) : text));
    m_widths->insert(text, w);
    return w;
}

QString ZrEMetrics::wingdingsText(const QString &text)
{
    return ZrEFonts::deviceText(QFont(QStringLiteral("Wingdings")), text);
}

namespace {

// Metrics of a stored font on a device of the given resolution. Layout
// measures the same few fonts over and over; looking up a font engine for
// each new metrics object costs more than the layout itself, so metrics are
// kept per font and resolution (one GUI thread; bounded).
struct MetricsKey
{
    QString family;
    double pointSize;
    int pixelSize;
    int weight;
    bool italic;
    int dpi;

    bool operator==(const MetricsKey &o) const
    {
        return pointSize == o.pointSize && pixelSize == o.pixelSize && weight == o.weight
            && italic == o.italic && dpi == o.dpi && family == o.family;
    }
};

size_t qHash(const MetricsKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.pointSize, k.pixelSize, k.weight, k.italic, k.dpi);
}

ZrEMetrics cachedMetrics(const QFont &font, const QPaintDevice *device)
{
    static QHash<MetricsKey, ZrEMetrics> cache;
    // Qt reports -1 for whichever of point size and pixel size was not set, so both are needed to
    // tell fonts apart. Without a device the resolution counts as 0.
    const MetricsKey key {font.family(), font.pointSizeF(), font.pixelSize(), font.weight(),
        font.italic(), device ? device->logicalDpiY() : 0};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    if (cache.size() > 1024)
        cache.clear();
    const ZrEMetrics m(QFontMetricsF(ZrEFonts::deviceFont(font), device), ZrEFonts::mapsText(font));
    cache.insert(key, m);
    // Returned by value because a later clear would invalidate a reference; the copy still keeps
    // its width table alive.
    return m;
}

ZrEMetrics deviceMetrics(const QFont &font, QPainter *painter)
{
    return cachedMetrics(font, painter ? painter->device() : nullptr);
}

} // namespace

ZrEContext::ZrEContext(
    QPainter *p, const ZrEOptions &o, ZrETokenFactory &f, const QList<ZrERunStyle> &styles)
    : painter(p),
      options(&o),
      factory(&f),
      runStyles(&styles),
      matrixAlign(o.MatrixAlign),
      m_font(o.Font),
      m_deviceFont(ZrEFonts::deviceFont(o.Font)),
      m_metrics(deviceMetrics(o.Font, p)),
      m_base(deviceMetrics(o.Font, p))
{ }

void ZrEContext::setFont(const QFont &font)
{
    // The family is compared as well, since rules such as the one in heightMetrics depend on the
    // stored name.
    if (!(font == m_font && font.family() == m_font.family())) {
        m_font = font;
        m_deviceFont = ZrEFonts::deviceFont(font);
        m_metricsValid = false;
        m_painterFont = false;
    }
    // QPainter::setFont resolves the font against the device each time;
    // only this context sets the painter's font while it lives.
    if (!m_painterFont) {
        painter->setFont(m_deviceFont);
        m_painterFont = true;
    }
}

// The reference stays valid, but its contents change at the first call after a font change.
const ZrEMetrics &ZrEContext::metrics() const
{
    if (!m_metricsValid) {
        m_metrics = deviceMetrics(m_font, painter);
        m_metricsValid = true;
    }
    return m_metrics;
}

ZrEMetrics ZrEContext::heightMetrics() const
{
    if (m_font.family() != QLatin1String("Cambria Math"))
        return metrics();
    return metricsOf(ZrEFonts::heightFont(m_font));
}

ZrEMetrics ZrEContext::metricsOf(const QFont &font) const
{
    return ZrEMetrics(deviceMetrics(font, painter));
}

void ZrEContext::drawText(int x, int y, const QString &text) const
{
    if (text.isEmpty())
        return;
    painter->drawText(
        QPoint(x, y), ZrEFonts::mapsText(m_font) ? ZrEFonts::deviceText(m_font, text) : text);
}
