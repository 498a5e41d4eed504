#pragma once

#include "ZrAEHtml.h"
#include "ZrEBox.h"

#include <QString>

class QPainter;
class ZrEOptions;

/// Width, height, descent and two further values of a laid-out run,
/// paragraph or rich text: the equation engine's box.
using ZrAESize = ZrEBox;

/// One run of a rich-text paragraph: a text run or an equation run.
class ZrAEBase
{
public:
    virtual ~ZrAEBase() = default;
    /// Builds the run from one span piece of a paragraph.
    virtual void setFromSpan(
        const QString &span, const ZrAEStyle &defaults, const ZrEOptions &options)
        = 0;
    /// Draws the run with its left end at x on the baseline; x advances by
    /// the run's width.
    virtual void paint(QPainter *painter, double &x, double baseline) = 0;
    virtual ZrAESize measure(QPainter *painter) = 0;
    virtual bool isEquation() const = 0;
    virtual QString text() const = 0;
    virtual QString toLaTeX() const = 0;
    virtual QString toStarMath() const = 0;
    virtual QString toMathML() const = 0;
    /// Word HTML with Office Math; scale divides the point sizes.
    virtual QString toOMML(double scale) const = 0;
};
