/*
 * Fits an equation into a box and paints it there. Callers get a size from pointSize() and pass it
 * to paint(); each builds its own engine and options, so the fit holds when both get the same
 * text, box and asGraphed.
 */
#include "ZrDialogPreview.h"

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrImageUtilities.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ZrDialogPreview {
QColor forPalette(const QColor &colour, const QPalette &palette)
{
    if (!isDarkPalette(palette))
        return colour;
    // Lightness 0.2 becomes 0.8, while hue, saturation and alpha stay. Greys report hue -1, which
    // fromHslF() accepts.
    float hue = 0, saturation = 0, lightness = 0, alpha = 1;
    colour.getHslF(&hue, &saturation, &lightness, &alpha);
    return QColor::fromHslF(hue, saturation, 1.0f - lightness, alpha);
}

QPalette paletteOf(const QPainter *painter)
{
    // A painter on an image, or no painter, gets the application's palette.
    const auto *widget = painter ? dynamic_cast<const QWidget *>(painter->device()) : nullptr;
    return widget ? widget->palette() : QGuiApplication::palette();
}

QString functionBody(QString text)
{
    // The squeezed copy is for the test alone; the cut is made in the original, so "Y = x^2" gives
    // "x^2" with its case and inner spaces kept.
    QString squeezed = text.toLower();
    squeezed.remove(QLatin1Char(' '));
    if (squeezed.startsWith(QLatin1String("y=")) || squeezed.startsWith(QLatin1String("f(x)="))) {
        text = text.mid(text.indexOf(QLatin1Char('=')) + 1);
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
    }
    return text;
}

double pointSize(QPainter *painter, const QString &text, const QRect &box, bool asGraphed)
{
    if (!painter)
        return 0.0;
    ZrEquationEngine engine;
    ZrEOptions options(ProfileFunction);
    engine.readsForEvaluation = asGraphed;
    engine.setText(text, options);
    const ZrEBox measured = engine.size(painter, options);
    if (measured.width <= 0 || measured.height <= 0)
        return 0.0;
    // The tighter direction decides: a 200 by 50 box and a text measuring 100 by 20 at 12 points
    // give 0.9 * min(2, 2.5) = 1.8, so 21.6 points.
    const double factor = fill
        * std::min(double(box.width()) / measured.width, double(box.height()) / measured.height);
    const double size = std::min(largestPoints, options.Font.pointSizeF() * factor);
    return std::isfinite(size) && size > 0 ? size : 0.0;
}

void paint(QPainter *painter, const QString &text, double size, const QRect &box, bool asGraphed)
{
    // Written as a negation so that NaN is turned away too.
    if (!painter || !(size > 0))
        return;
    ZrEquationEngine engine;
    ZrEOptions options(ProfileFunction);
    options.Font.setPointSizeF(size);
    // Dark ink reads light on a dark palette, as the pictograms do.
    const QPalette palette = paletteOf(painter);
    for (QColor *colour :
        {&options.FontColor, &options.GreekColor, &options.VariableColor, &options.FunctionColor,
            &options.UnitColor, &options.QuoteColor, &options.VectorColor, &options.MarkColor})
        *colour = forPalette(*colour, palette);
    options.GeneralPen.pen.setColor(forPalette(options.GeneralPen.pen.color(), palette));
    engine.readsForEvaluation = asGraphed;
    engine.setText(text, options);
    engine.hAnchor = AnchorHCentre;
    engine.vAnchor = AnchorVCentre;
    const QPoint centre = box.center();
    engine.paint(painter, centre.x(), centre.y(), options);
}
} // namespace ZrDialogPreview
