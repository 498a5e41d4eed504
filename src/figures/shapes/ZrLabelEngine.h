#pragma once

#include "ZrEquationMode.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class ZrEOptions;
class ZrEquationEngine;

/// The equation engine of a figure's label, kept between paints so that an
/// unchanged label is neither converted, parsed nor has its keyword tables
/// built again. A copy starts empty: the engine is never shared.
class ZrLabelEngine
{
public:
    ZrLabelEngine();
    ~ZrLabelEngine();
    ZrLabelEngine(const ZrLabelEngine &);
    ZrLabelEngine &operator=(const ZrLabelEngine &);

    /// The engine holding text (converted first in automatic mode) in font
    /// and colour; options() holds the options it was set with.
    ZrEquationEngine &engineFor(
        const QString &text, ZrEquationMode mode, const QFont &font, const QColor &colour);
    const ZrEOptions &options() const;

private:
    struct Held;
    std::unique_ptr<Held> m_held;
    QString m_source;
    ZrEquationMode m_mode = EquationModeEquation;
    QString m_converted;
};
