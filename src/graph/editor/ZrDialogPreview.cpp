#include "ZrDialogPreview.h"

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ZrDialogPreview {
QString functionBody(QString text)
{
    QString squeezed = text.toLower();
    squeezed.remove(QLatin1Char(' '));
    if (squeezed.startsWith(QLatin1String("y=")) || squeezed.startsWith(QLatin1String("f(x)="))) {
        text = text.mid(text.indexOf(QLatin1Char('=')) + 1);
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
    }
    return text;
}

double pointSize(QPainter *painter, const QString &text, const QRect &box)
{
    if (!painter)
        return 0.0;
    ZrEquationEngine engine;
    ZrEOptions options(ProfileFunction);
    engine.setText(text, options);
    const ZrEBox measured = engine.size(painter, options);
    if (measured.width <= 0 || measured.height <= 0)
        return 0.0;
    const double factor = fill
        * std::min(double(box.width()) / measured.width, double(box.height()) / measured.height);
    const double size = std::min(largestPoints, options.Font.pointSizeF() * factor);
    return std::isfinite(size) && size > 0 ? size : 0.0;
}

void paint(QPainter *painter, const QString &text, double size, const QRect &box)
{
    if (!painter || !(size > 0))
        return;
    ZrEquationEngine engine;
    ZrEOptions options(ProfileFunction);
    options.Font.setPointSizeF(size);
    engine.setText(text, options);
    engine.hAnchor = AnchorHCentre;
    engine.vAnchor = AnchorVCentre;
    const QPoint centre = box.center();
    engine.paint(painter, centre.x(), centre.y(), options);
}
} // namespace ZrDialogPreview
