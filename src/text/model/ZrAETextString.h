#pragma once

#include "ZrAEBase.h"
#include "ZrEOptions.h"

#include <QColor>
#include <QFont>

class QFontMetricsF;

/// Plain text in one font and colour.
class ZrAETextString : public ZrAEBase
{
public:
    void setFromSpan(
        const QString &span, const ZrAEStyle &defaults, const ZrEOptions &options) override;
    void paint(QPainter *painter, double &x, double baseline) override;
    ZrAESize measure(QPainter *painter) override;
    /// The underline of the run's font marks equation text.
    bool isEquation() const override { return font.underline(); }
    QString text() const override { return runText; }
    /// "\text{...}" with LaTeX's special characters escaped.
    QString toLaTeX() const override;
    /// Text runs contribute nothing.
    QString toStarMath() const override { return QString(); }
    QString toMathML() const override;
    QString toOMML(double scale) const override;

    /// The span's inner text with the entities decoded.
    QString runText;
    QFont font;
    QColor color;
    ZrAESize size;
    /// Only TabWidth (pixels) is used.
    int tabWidth = 80;
    /// A sub- or superscript ("vertical-align" of the span) is set as the
    /// editor sets it: two thirds of the size, its baseline a sixth of its
    /// height below the line's or half of it above.
    enum Script { Normal, Subscript, Superscript };
    Script script = Normal;

private:
    /// The font drawn: smaller for a script.
    QFont drawnFont() const;
    /// How far the run's baseline lies below the line's (above: negative).
    double baselineShift(const QFontMetricsF &metrics) const;
};
