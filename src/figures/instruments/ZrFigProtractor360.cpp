/*
 * Draws and hit-tests a full ring of degree marks that follows from two points, the centre and the
 * zero mark. The work sits in draw: it first sets the frame, the cross diameter and the circle,
 * and stops there when it has no painter, so partRect can call it for layout alone. distanceTest
 * reads those same shapes, so it answers for the latest layout. The numbering direction comes from
 * the style record, which the base owns through its style and this class reaches by a plain
 * pointer.
 */
#include "ZrFigProtractor360.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInstrumentGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QFont>
#include <QPainter>

#include <cmath>
#include <cstdlib>

using namespace ZrInstrumentGeometry;

namespace {
// Radii as fractions of the outer radius r.
constexpr double windowRadius = 0.7;
constexpr double centreMarkLength = 0.1;
constexpr double tenTickStart = 0.91;
constexpr double fiveTickStart = 0.94;
constexpr double degreeTickStart = 0.96;
constexpr double innerNumberRadius = 0.72;
constexpr double outerNumberRadius = 0.82;
constexpr double numberSize = 0.05;
// The scale pen's width in points per unit of radius.
constexpr double scalePenWidth = 0.003;
// The lower window runs between 30 degrees off either end of the baseline.
constexpr double cos30 = 0.866025403;
constexpr double sin30 = 0.5;
// Sampling step of the outer circle, radians.
constexpr double circleStep = 0.005;
const QString numberFamily = QStringLiteral("Arial");

// The inner ring reads the angle to the nearer half of the baseline.
QString innerNumber(int k)
{
    // Up to 90 the inner number would equal the outer one, so it is left blank. After that 100
    // gives 80, 180 gives 0 and 270 gives 90; past 270 the count runs down again, 350 giving 10.
    if (k <= 90)
        return QString();
    if (k <= 270)
        return formatPlainNumber(std::abs(180 - k));
    return formatPlainNumber(360 - k);
}

// The whole circle about c from c + start round to c + start.
QVector<QPointF> circlePoints(ZrVector c, ZrVector start)
{
    const double r = GADMath::norm(start);
    const double first = std::atan2(start.y, start.x);
    QVector<QPointF> points;
    // The loop takes 1257 samples, the last at 6.28 radians, just short of the full 6.283. The
    // exact start is added afterwards, so a polyline closes without a gap.
    for (double t = 0; t < zrTwoPi; t += circleStep)
        points.append(QPointF(c.x + r * std::cos(first + t), c.y + r * std::sin(first + t)));
    points.append((c + start).toQPointF());
    return points;
}
} // namespace

ZrFigProtractor360::ZrFigProtractor360()
{
    typeCode = ToolProtractor360;
    auto made = std::make_unique<ZrEditDataProtractor360>();
    made->loadDefaults();
    // The raw pointer must be taken before the move below, which leaves made empty.
    record = made.get();
    installStyleRecord(std::move(made));
}

ZrFigProtractor360 &ZrFigProtractor360::operator=(const ZrFigProtractor360 &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigProtractor360 &ZrFigProtractor360::assign(const ZrFigProtractor360 &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigProtractor360::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigProtractor360>>(this);
}

void ZrFigProtractor360::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    if (!assignWholeRecord<ZrEditDataProtractor360>(to, from))
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigProtractor360::newEditData()
{
    return copiedRecord(*record);
}

int ZrFigProtractor360::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrInstrumentDialogOpener *opener = ZrInstrumentDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editProtractor(this);
    return 0;
}

void ZrFigProtractor360::collectCharacteristicPoints(std::vector<GADAttractedPoint> *, int)
{
    emptyCandidates(characteristicPoints);
}

QRect ZrFigProtractor360::partRect(int part)
{
    // Without a painter, drawing lays the frame out from the points as they
    // are: the rectangle is right before the first paint too.
    draw(nullptr, ZrPen(), QBrush(), nullptr);
    return frameRect(frame, part, checkedScale(*this));
}

bool ZrFigProtractor360::distanceTest(ZrVector pos, double tolerance)
{
    return segment.isNear(pos, tolerance) || perpendicularDiameter.isNear(pos, tolerance)
        || outerCircle.isNear(pos, tolerance);
}

QString ZrFigProtractor360::statusTemplate()
{
    return tr("Protractor");
}

QString ZrFigProtractor360::labelTemplate()
{
    return tr("");
}

void ZrFigProtractor360::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    recompute();
    const ZrVector c = points.point(0);
    const ZrVector d = ZrVector(points.point(1)) - c;
    const double r = GADMath::norm(d);
    // With y running down the page, a zero mark to the right, d = (r, 0), gives u = (0, -r), which
    // points up.
    const ZrVector u(d.y, -d.x);
    const ZrVector w = scaled(d, windowRadius);
    // 30 degrees off the baseline on the side away from u, near the zero
    // mark and near the far end.
    const ZrVector r1 = turned(w, cos30, sin30);
    const ZrVector r2 = turned(w, -cos30, sin30);

    // In page positions, as the half-circle protractor's: part 1 scales it
    // back to stored coordinates.
    frame.setCorners(
        c + ZrVector(-r, -r), c + ZrVector(r, -r), c + ZrVector(r, r), c + ZrVector(-r, r));
    perpendicularDiameter.set(c - u, c + u);
    perpendicularDiameter.update();
    outerCircle = GADCircle(c, r);
    // The three shapes above are set before this test because partRect depends on them; code that
    // needs a painter belongs below it.
    if (!painter)
        return;

    const QVector<QPointF> outer = circlePoints(c, ZrVector(0, 0) - d);
    QVector<QPointF> upper = arcPoints(c, c - w, c + w, c + scaled(u, windowRadius));
    upper.append((c - w).toQPointF());
    QVector<QPointF> lower = arcPoints(c, c + r2, c + r1, c - scaled(u, windowRadius));
    lower.append((c + r2).toQPointF());
    // One polygon carries the three closed rings. The path runs to the upper window and on to the
    // lower one, and the extra c - w leads it back the way it came, so the joining lines are
    // covered twice and enclose nothing. Odd-even filling then leaves the two windows unpainted.
    QVector<QPointF> outline = outer + upper + lower;
    outline.append((c - w).toQPointF());
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(outline.constData(), int(outline.size()), Qt::OddEvenFill);
    painter->setPen(pen.pen);
    painter->setBrush(Qt::NoBrush);
    // The rings are stroked one by one so that the joins of the filled polygon do not show as
    // lines.
    painter->drawPolyline(outer);
    painter->drawPolyline(upper);
    painter->drawPolyline(lower);

    ZrPen scalePen = pen;
    // Pen and numbers grow with the radius: r = 200 gives a 0.6 point pen and a font size of 10.
    scalePen.setWidthPt(scalePenWidth * r);
    painter->setPen(scalePen.pen);
    painter->drawLine(c.toQPointF(), (c - scaled(u, centreMarkLength)).toQPointF());

    QFont numberFont;
    const bool numbers = sizedFont(numberFont, numberFamily, numberSize * r);
    if (numbers)
        painter->setFont(numberFont);
    const double turn = record->antiClockwise == 1 ? -degreeSine : degreeSine;
    // dk keeps the full radius and turns on by one degree per pass, so a tick needs a single inner
    // fraction and its outer end stays on the circle.
    ZrVector dk = d;
    for (int k = 0; k < 360; ++k) {
        const auto tick = [&](double from) {
            painter->drawLine((c + scaled(dk, from)).toQPointF(), (c + dk).toQPointF());
        };
        // Tens are tested before fives, since a multiple of 10 divides by both. The ticks do not
        // depend on the font: when sizedFont returns false, just the numbers are left out.
        if (k % 10 == 0) {
            tick(tenTickStart);
            if (numbers) {
                const double angle = markTextAngle(dk);
                drawMarkNumber(
                    painter, c + scaled(dk, outerNumberRadius), formatPlainNumber(k), angle);
                const QString inner = innerNumber(k);
                if (!inner.isEmpty())
                    drawMarkNumber(painter, c + scaled(dk, innerNumberRadius), inner, angle);
            }
        } else if (k % 5 == 0) {
            tick(fiveTickStart);
        } else {
            tick(degreeTickStart);
        }
        dk = turned(dk, degreeCosine, turn);
    }
}
