/*
 * Draws a marked point with a text or equation label and handles its selection and dragging.
 * Control point 0 is the mark and control point 1 the centre of the label. Drawing recomputes the
 * geometry, paints both and stores the measured labelSize, on which the label's hit area, handle
 * and partRect depend, so these follow the label as last drawn. Positions come in two units:
 * points.point() for drawing and points.at()->position as stored, with points.scale taking the
 * label size from the first to the second.
 */
#include "ZrFigAnnotatedPoint.h"

#include "GADMath.h"
#include "ZrEFonts.h"
#include "ZrEditDataCircle.h"
#include "ZrEquationEngine.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPointMark1.h"
#include "ZrUndoEdit.h"

#include <QPainter>

#include <algorithm>

namespace {
// Qt's horizontal and vertical centring.
constexpr int centred = 0x84;
// In this render mode the figure draws nothing.
constexpr int floodFillRender = 3;
// Type codes 8 to 12, both included, are the figures whose centre style copyStyleFrom takes over
// as the mark.
constexpr int firstCircleCode = 8;
constexpr int lastCircleCode = 12;
// Where a point made with one click puts its label, in page units.
constexpr double oneClickLabelOffset = 600.0;
constexpr int handleAlpha = 150;
const QColor lockedHandle(150, 150, 150);

// Not owned: whoever installs the opener keeps it alive and installs null before it goes away.
// While it is null, showProperties uses the base class.
ZrMarkedPointDialogOpener *gMarkedPointDialogOpener = nullptr;

// The corners may come in any order: (10, 40) and (30, 20) give left 10, top 20, width 20 and
// height 20.
QRect spanned(ZrVector a, ZrVector b)
{
    return QRect(truncatedToInt(std::min(a.x, b.x)), truncatedToInt(std::min(a.y, b.y)),
        truncatedToInt(std::abs(a.x - b.x)), truncatedToInt(std::abs(a.y - b.y)));
}
} // namespace

void ZrMarkedPointDialogOpener::install(ZrMarkedPointDialogOpener *opener)
{
    gMarkedPointDialogOpener = opener;
}

ZrMarkedPointDialogOpener *ZrMarkedPointDialogOpener::installed()
{
    return gMarkedPointDialogOpener;
}

ZrFigAnnotatedPoint::ZrFigAnnotatedPoint()
{
    familyName = QStringLiteral("Marked Point");
    typeCode = 27;
    pointCount = 2;
    // Both slots exist from the start, so recompute can fill in the label position while
    // pointCount is still 1.
    points.resize(2);
    // Points into this very object, so a plain memberwise copy would refer to the other figure's
    // point; assignment therefore goes through copyFrom.
    shape = &point;
    auto record = std::make_unique<ZrEditDataAnnotatedPoint>();
    record->loadDefaults();
    style = std::move(record);
}

ZrFigAnnotatedPoint &ZrFigAnnotatedPoint::operator=(const ZrFigAnnotatedPoint &other)
{
    return assign(other);
}

ZrFigAnnotatedPoint &ZrFigAnnotatedPoint::assign(const ZrFigAnnotatedPoint &other)
{
    if (this != &other)
        copyFrom(&other);
    return *this;
}

void ZrFigAnnotatedPoint::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *)
{
    const ZrEditDataAnnotatedPoint *record = pointData();
    if (!painter || !record || renderMode == floodFillRender)
        return;
    ZrPointMark1 mark;
    mark.setPenWithSolidBrush(pen);
    // Must run before the points are read, because it may still have to place the label of a
    // one-click point.
    recompute();
    if (points.count() < 2)
        return;
    mark.paint(painter, points.point(0), record->centreMark, record->size);
    const QSizeF size = drawLabel(painter);
    // Kept for labelBox, which hit testing and the handles use until the next draw.
    labelSize = QSize(truncatedToInt(size.width()), truncatedToInt(size.height()));
}

QSizeF ZrFigAnnotatedPoint::drawLabel(QPainter *painter)
{
    const ZrEditDataAnnotatedPoint *record = pointData();
    // A local copy, so the single-character rule below does not change the stored mode.
    ZrEquationMode mode = record->mode;
    // One character is never an equation to detect.
    if (mode == EquationModeAuto && record->labelText.size() == 1)
        mode = EquationModeText;
    const QPointF at = points.point(1);
    const int x = truncatedToInt(at.x());
    const int y = truncatedToInt(at.y());
    painter->save();
    painter->setFont(ZrEFonts::deviceFont(record->font));
    painter->setPen(record->fontColor);
    QSizeF size;
    if (mode == EquationModeEquation || mode == EquationModeAuto) {
        // The size is measured with the same engine and options that paint the label, so the
        // stored box fits what is seen.
        ZrEquationEngine &engine
            = labelEngine.engineFor(record->labelText, mode, record->font, record->fontColor);
        const ZrEBox box = engine.size(painter, labelEngine.options());
        size = QSizeF(box.width, box.height);
        ZrEquationEngine::paintRotated(painter, x, y, centred, &engine, labelEngine.options(), 0);
    } else {
        QString text = record->labelText;
        // A backtick is shown as a degree sign, so 20 followed by a backtick reads as 20°. The
        // change is made on a copy, and the stored label keeps what was typed; equations are not
        // treated this way.
        text.replace(QChar(0x60), QChar(0xb0));
        size = drawRotatedText(painter, x, y, centred, text, 0, labelMeasure);
    }
    painter->restore();
    return size;
}

std::unique_ptr<ZrUndoRec> ZrFigAnnotatedPoint::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrFigAnnotatedPoint>>(this);
}

void ZrFigAnnotatedPoint::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    if (!other || other->typeCode < firstCircleCode || other->typeCode > lastCircleCode)
        return;
    // The type code alone does not prove the record's class; if the cast fails, the mark stays as
    // it was.
    const auto *circle = dynamic_cast<const ZrEditDataCircle *>(other->style.get());
    if (circle && pointData())
        pointData()->centreMark = circle->centreStyle;
}

// Gives the smaller of the distances to the mark and to the label's centre. The hit pointer is set
// however far away pos is, so the caller has to judge the distance.
double ZrFigAnnotatedPoint::hitTestShape(ZrVector pos, ZrFigure **hit)
{
    if (hit)
        *hit = this;
    if (points.count() < 2)
        return point.distance(pos);
    return std::min(GADMath::norm(pos - ZrVector(points.point(1))), point.distance(pos));
}

void ZrFigAnnotatedPoint::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataAnnotatedPoint *>(to);
    const auto *source = dynamic_cast<const ZrEditDataAnnotatedPoint *>(from);
    // Both records must be of this class for the full copy; any other pair is left to the base
    // class.
    if (target && source)
        target->assignFrom(*source);
    else
        ZrFigure::assignStyleRecord(to, from);
}

std::unique_ptr<ZrEditData> ZrFigAnnotatedPoint::newEditData()
{
    // Starts from the constructor's values, not from the saved settings, and then takes over the
    // figure's record if there is one. As assignFrom leaves out the lock, the new record is not
    // locked by its source.
    auto record = std::make_unique<ZrEditDataAnnotatedPoint>();
    if (pointData())
        record->assignFrom(*pointData());
    return record;
}

std::unique_ptr<ZrEditData> ZrFigAnnotatedPoint::newStyleRecord()
{
    return newEditData();
}

// The label's box around a centre, with the factor chosen to match the centre's unit. A labelSize
// of 100 by 40 with factor 2 around (500, 300) gives left 400, top 260, width 200 and height 80.
QRect ZrFigAnnotatedPoint::labelBox(ZrVector centre, double factor) const
{
    const double w = labelSize.width() * factor;
    const double h = labelSize.height() * factor;
    return QRect(truncatedToInt(centre.x - w / 2), truncatedToInt(centre.y - h / 2),
        truncatedToInt(w), truncatedToInt(h));
}

void ZrFigAnnotatedPoint::drawControlPoints(QPainter *painter, double zoom)
{
    if (!painter || rotating || !showControlPoints || points.count() < 2)
        return;
    // A thin line ties the label to its mark while the handles are shown.
    if (pointCount == 2) {
        ZrPen line(workingLineColor);
        // Dividing by the zoom keeps the line equally thin on screen: at zoom 2 it is 0.375 pt
        // wide. The handle size below is divided for the same reason.
        line.setWidthPt(0.75 / zoom);
        painter->setPen(line.pen);
        painter->drawLine(points.point(0), points.point(1));
    }
    ZrPen outline(QColor(0, 0, 0));
    outline.setWidthPt(0.75 / zoom);
    painter->setPen(outline.pen);
    const double s = controlPointSize / zoom;
    for (int i = 0; i < std::min(pointCount, 2); ++i) {
        if (!points.at(i)->handleVisible)
            continue;
        // A locked figure shows grey handles instead of the colour for each control point. The
        // alpha is set afterwards, so both kinds let the drawing show through.
        QColor colour = style && style->locked ? lockedHandle : controlPointColor(i);
        colour.setAlpha(handleAlpha);
        painter->setBrush(QBrush(colour));
        const QPointF at = points.point(i);
        // The mark gets a small square with half side s, whereas the label's handle is its whole
        // box, the area in which it can be grabbed.
        if (i == 0)
            painter->drawRect(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s));
        else
            painter->drawRect(labelBox(at, 1.0));
    }
}

int ZrFigAnnotatedPoint::showProperties(
    ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrMarkedPointDialogOpener *opener = ZrMarkedPointDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editMarkedPoint(this);
    return 0;
}

std::unique_ptr<GADBase> ZrFigAnnotatedPoint::newGadShape()
{
    return std::make_unique<GADPoint>(point);
}

QRect ZrFigAnnotatedPoint::partRect(int part)
{
    if (pointCount != 2 || points.count() < 2)
        return QRect();
    const ZrVector label = points.point(1);
    // Covers the connecting line and the label in drawing units, hence the factor 1.0.
    if (part == 0)
        return spanned(points.point(0), label).united(labelBox(label, 1.0));
    // In stored units the box is centred on the stored label point, as the
    // grab finds it.
    if (part == 1)
        return spanned(points.at(0)->position, points.at(1)->position)
            .united(labelBox(points.at(1)->position, points.scale));
    return QRect();
}

bool ZrFigAnnotatedPoint::distanceTest(ZrVector pos, double)
{
    // The tolerance passed in is unused; gHitTolerance applies instead. If the base test fails, a
    // position inside the label box still counts as a hit.
    if (ZrFigLineBase::distanceTest(pos, gHitTolerance))
        return true;
    // controlPointAt writes the point it found into its argument.
    ZrVector probe = pos;
    return controlPointAt(probe) == 1;
}

// Returns 1 for the label, 0 for the mark and -1 for neither, and on a hit moves pos onto the
// control point. The label is tested first, so it wins where its box covers the mark.
int ZrFigAnnotatedPoint::controlPointAt(ZrVector &pos)
{
    if (!showControlPoints || points.count() < 2)
        return -1;
    const ZrVector label = points.at(1)->position;
    if (labelBox(label, points.scale)
            .contains(QPoint(truncatedToInt(pos.x), truncatedToInt(pos.y)))) {
        pos = label;
        return 1;
    }
    const ZrVector marked = points.at(0)->position;
    const double dx = marked.x - pos.x;
    const double dy = marked.y - pos.y;
    // Compares squares to avoid a root; the radius is half of selectTolerance. A tolerance of 10
    // gives 100 / 4 = 25, so a distance of 5 still hits. The product is formed in 64 bits so that
    // it cannot overflow an int.
    if (dx * dx + dy * dy <= double(qint64(selectTolerance) * selectTolerance / 4)) {
        pos = marked;
        return 0;
    }
    return -1;
}

void ZrFigAnnotatedPoint::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    // A refusal here ends the drag step before anything in this method has changed the points.
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // Dragging the mark takes the label along. The offset needs the old position of the mark, so
    // this must come before the assignment below. With the mark at (100, 100), the label at (700,
    // 700) and a candidate at (150, 120), the offset is (50, 20) and the label moves to (750,
    // 720). Dragging the label leaves the mark in place.
    if (index == 0 && points.count() > 1) {
        const ZrVector offset = candidate.position - points.at(0)->position;
        points.editPoint(1)->position = points.at(1)->position + offset;
    }
    points.editPoint(index)->position = candidate.position;
    needsUpdate = true;
    // Brings the geometry up to the new positions before the control point is attached.
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigAnnotatedPoint::recompute()
{
    if (points.count() < 1)
        return;
    // A point made with one click has no label position yet.
    if (pointCount == 1) {
        const ZrVector marked = points.at(0)->position;
        // A mark at (1000, 2000) gets its label at (1600, 2600). Raising pointCount to 2 makes
        // this happen once; later calls keep the position the user gave the label.
        points.editPoint(1)->position = marked + ZrVector(oneClickLabelOffset, oneClickLabelOffset);
        pointCount = 2;
    }
    // The shape used for distance tests follows the mark, in drawing units.
    point.point = points.point(0);
    if (points.count() > 1)
        recomputeSegment();
}

ZrVector ZrFigAnnotatedPoint::pagePoint(int)
{
    // No index yields a page point for this figure; callers get the missing-point value and have
    // to expect it.
    return GADMath::missingPoint();
}

int ZrFigAnnotatedPoint::oppositeControlPoint(int)
{
    return 0;
}

bool ZrFigAnnotatedPoint::canTransform()
{
    return false;
}

QString ZrFigAnnotatedPoint::statusTemplate()
{
    return tr("Marked Point");
}

QString ZrFigAnnotatedPoint::labelTemplate()
{
    return QString();
}

QString ZrFigAnnotatedPoint::pointTypeName()
{
    return tr("Point");
}

QString ZrFigAnnotatedPoint::labelText() const
{
    // pointData() can be null, so this accessor and the ones below fall back to an empty text, no
    // change, false or 0.
    return pointData() ? pointData()->labelText : QString();
}

// Changes the text alone: labelSize, and with it the area where the label can be grabbed, still
// belongs to the old text until the next draw.
void ZrFigAnnotatedPoint::setLabelText(const QString &text)
{
    if (pointData())
        pointData()->labelText = text;
}

bool ZrFigAnnotatedPoint::labelFontUnderlined() const
{
    return pointData() && pointData()->font.underline();
}

int ZrFigAnnotatedPoint::labelMode() const
{
    return pointData() ? int(pointData()->mode) : 0;
}
