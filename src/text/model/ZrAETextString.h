#pragma once

#include "ZrAEBase.h"
#include "ZrEOptions.h"

#include <QColor>
#include <QFont>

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
};
