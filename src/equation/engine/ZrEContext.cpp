#include "ZrEContext.h"

#include "ZrEOptions.h"

ZrEMetrics::ZrEMetrics(const QFontMetricsF &metrics)
    : height(qRound(metrics.height())),
      ascent(qRound(metrics.ascent())),
      descent(qRound(metrics.descent())),
      averageWidth(qRound(metrics.averageCharWidth())),
      m_metrics(metrics)
{ }

namespace {

QFontMetricsF deviceMetrics(const QFont &font, QPainter *painter)
{
    return QFontMetricsF(ZrEFonts::deviceFont(font), painter ? painter->device() : nullptr);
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
      m_metrics(deviceMetrics(o.Font, p)),
      m_base(deviceMetrics(o.Font, p))
{ }

void ZrEContext::setFont(const QFont &font)
{
    if (font == m_font && font.family() == m_font.family()) {
        painter->setFont(ZrEFonts::deviceFont(font));
        return;
    }
    m_font = font;
    const QFont used = ZrEFonts::deviceFont(font);
    painter->setFont(used);
    m_metrics = ZrEMetrics(QFontMetricsF(used, painter->device()));
}

ZrEMetrics ZrEContext::heightMetrics() const
{
    if (m_font.family() != QLatin1String("Cambria Math"))
        return m_metrics;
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
