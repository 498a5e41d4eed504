#include "ZrPen.h"

#include "ZrLength.h"
#include "ZrNumberText.h"

#include <algorithm>

namespace {
/// Pen units at 96 dpi to points, rounded to a quarter point.
double quarterPoints(double penWidth)
{
    return roundHalfUp(penWidth * 72 / 96 * 4) * 0.25;
}

/// Points at a resolution to pen units. QPen refuses (and warns about) a
/// width that is negative, not a number or 32768 and wider, so such a width
/// becomes 0 or the widest QPen takes.
double penUnits(double points, double dpi)
{
    return qPenWidth(points / 72 * dpi);
}

/// A pen of the given colour or style as Qt 4 made it: width 0 (Qt 6 gives 1).
QPen zeroWidthPen(QPen pen)
{
    pen.setWidth(0);
    return pen;
}
} // namespace

double qPenWidth(double width)
{
    constexpr double widest = 32767;
    return width > 0 ? std::min(width, widest) : 0.0; // NaN gives 0
}

ZrPen::ZrPen()
{
    setWidthText(QStringLiteral("1pt"));
}

ZrPen &ZrPen::operator=(const ZrPen &other)
{
    pen = other.pen;
    widthText = other.widthText;
    widthPt = other.widthPt;
    return *this;
}

ZrPen::ZrPen(const QPen &qpen) : pen(qpen), widthPt(qpen.widthF() * 72 / 96)
{
    updateWidthText();
}

ZrPen::ZrPen(const QColor &colour) : pen(zeroWidthPen(QPen(colour)))
{
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
}

ZrPen::ZrPen(Qt::PenStyle style) : pen(zeroWidthPen(QPen(style)))
{
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
}

ZrPen &ZrPen::operator=(const QPen &qpen)
{
    pen = qpen;
    dpi = 96;
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
    return *this;
}

void ZrPen::setWidthText(const QString &text)
{
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    widthText = text;
    widthPt = length.toPoints();
    if (widthPt > 1e8) // the parse-error sentinel
        widthPt = 0.25;
    pen.setWidthF(penUnits(widthPt, dpi));
}

void ZrPen::setWidthPt(double w)
{
    widthPt = w;
    pen.setWidthF(penUnits(w, dpi));
    updateWidthText();
}

void ZrPen::setClampedWidthPt(double w)
{
    setWidthPt(w > 0 ? std::min(w, maxWidthPt) : 0.0); // NaN gives 0
}

void ZrPen::setWidthPt(int w)
{
    setWidthPt(double(w));
}

void ZrPen::updateWidthText()
{
    widthText = formatPlainNumber(widthPt, -1) + QStringLiteral("pt");
}

QDataStream &operator<<(QDataStream &stream, const ZrPen &pen)
{
    return stream << pen.pen << pen.widthPt << pen.widthText;
}

QDataStream &operator>>(QDataStream &stream, ZrPen &pen)
{
    QPen qpen;
    double widthPt = 0;
    QString widthText;
    stream >> qpen >> widthPt >> widthText;
    if (stream.status() != QDataStream::Ok)
        return stream;
    pen.pen = qpen;
    pen.widthPt = widthPt;
    pen.widthText = widthText;
    if (!(pen.widthPt >= 0)) { // also a width that is not a number
        pen.widthPt = 0;
        pen.pen.setWidthF(0);
        pen.updateWidthText();
    } else if (pen.widthPt > ZrPen::maxWidthPt) {
        pen.widthPt = ZrPen::maxWidthPt;
        pen.pen.setWidthF(penUnits(ZrPen::maxWidthPt, pen.dpi));
        pen.updateWidthText();
    } else if (qPenWidth(pen.pen.widthF()) != pen.pen.widthF()) {
        // A pen width no painter can use follows widthPt instead.
        pen.pen.setWidthF(penUnits(pen.widthPt, pen.dpi));
    }
    // Otherwise the pen width stays as read, not recomputed from widthPt.
    return stream;
}
