#pragma once

#include "ZrAEBase.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"

#include <QColor>
#include <QFont>
#include <QStringList>

/// Equation text made of one or more underlined spans, laid out and painted
/// by its own equation engine.
class ZrAEEquationString : public ZrAEBase
{
public:
    ZrAEEquationString();
    /// Clears the run (tabs of the span become U+00BB), then appendSpan.
    void setFromSpan(
        const QString &span, const ZrAEStyle &defaults, const ZrEOptions &options) override;
    /// Adds the span's text and style to the run.
    void appendSpan(const QString &span, const ZrAEStyle &defaults, const ZrEOptions &options);
    void paint(QPainter *painter, double &x, double baseline) override;
    ZrAESize measure(QPainter *painter) override;
    bool isEquation() const override { return true; }
    QString text() const override { return equationText; }
    QString toLaTeX() const override { return engine.toLaTeX(); }
    QString toStarMath() const override { return engine.toStarMath(); }
    QString toMathML() const override { return engine.toMathML(); }
    QString toOMML(double scale) const override { return engine.toOMML(scale); }
    /// Gives the engine the equation with its span texts and styles.
    void prepare();

    QStringList spanTexts;
    /// One font and colour per span.
    QList<ZrERunStyle> spanStyles;
    QFont font;
    QColor color;
    QString equationText;
    ZrAESize size;
    ZrEquationEngine engine;
    ZrEOptions options;
};
