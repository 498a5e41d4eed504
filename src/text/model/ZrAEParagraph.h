#pragma once

#include "ZrAEBase.h"

#include <memory>
#include <vector>

class QPainter;
class ZrEOptions;
struct ZrEAlignLines;

/// One paragraph of rich text: a row of runs laid out as one line.
class ZrAEParagraph
{
public:
    enum Alignment : qint32 { AlignLeft = 1, AlignRight = 2, AlignCentre = 4 };

    /// Runs from the "p" element of html; underlined spans become equation
    /// runs, whose engines are appended to equationLines.
    void build(const QString &html, const ZrAEStyle &defaults, ZrEAlignLines &equationLines,
        const ZrEOptions &options);
    /// Width the sum, height and descent the largest of the runs'.
    ZrAESize measure(QPainter *painter);
    /// Paints the runs on the baseline y - descent, y being the paragraph's
    /// bottom; x is moved by the alignment within availableWidth.
    void paint(QPainter *painter, double &x, double &y, double availableWidth);

    ZrAESize size;
    std::vector<std::unique_ptr<ZrAEBase>> runs;
    int alignment = AlignLeft;
};
