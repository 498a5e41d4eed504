/*
 * Keeps one equation engine alive and calls its `setText` only when the text, mode, font or colour
 * differs from the last call.
 */
#include "ZrLabelEngine.h"

#include "ZrAutoMaths.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"

struct ZrLabelEngine::Held
{
    ZrEquationEngine engine;
    ZrEOptions options;
};

ZrLabelEngine::ZrLabelEngine() = default;
ZrLabelEngine::~ZrLabelEngine() = default;

// Takes nothing over, so the copy builds its own engine at its first `engineFor`.
ZrLabelEngine::ZrLabelEngine(const ZrLabelEngine &)
{ }

ZrLabelEngine &ZrLabelEngine::operator=(const ZrLabelEngine &)
{
    return *this;
}

ZrEquationEngine &ZrLabelEngine::engineFor(
    const QString &text, ZrEquationMode mode, const QFont &font, const QColor &colour)
{
    if (!m_held) {
        m_held = std::make_unique<Held>();
        // Null forces `newText` below; an empty text in the default mode would otherwise equal the
        // initial members.
        m_converted = QString();
    }
    ZrEOptions &options = m_held->options;
    const bool newText = m_converted.isNull() || text != m_source || mode != m_mode;
    if (!newText && font == options.Font && colour == options.FontColor)
        return m_held->engine;
    if (newText) {
        m_source = text;
        m_mode = mode;
        m_converted = mode == EquationModeAuto ? ZrAutoMaths().convert(text) : text;
        if (m_converted.isNull())
            m_converted = QLatin1String("");
    }
    options.Font = font;
    options.FontColor = colour;
    m_held->engine.setText(m_converted, options);
    return m_held->engine;
}

const ZrEOptions &ZrLabelEngine::options() const
{
    // Valid only after the first `engineFor`, which creates `m_held`.
    return m_held->options;
}
