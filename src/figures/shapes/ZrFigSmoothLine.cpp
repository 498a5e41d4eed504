/*
 * Builds a smooth curve from control points and paints it with optional outer lines and arrow
 * heads. recompute copies the page positions into curve, smooths them and has rebuildPaths flatten
 * the result; draw runs this first, and paintCurve then reads the paths and tangents it left.
 * During creation placeControlPoint moves the live end point, and nextCreationStep fixes it and
 * opens another. addPoint and deletePoint work from the click that showProperties recorded, so
 * that has to run before them.
 */
#include "ZrFigSmoothLine.h"

#include "ZrShapeRecord.h"

#include "GADFlattening.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrDrawTool.h"
#include "ZrLength.h"
#include "ZrNumeric.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double smallestScale = 0.05;
constexpr double smoothTension = 0.35;
constexpr int stepLimit = 19999;

ZrSmoothLineDialogOpener *gSmoothLineDialogOpener = nullptr;
constexpr int keptPoints = 2;
constexpr double sampleStep = 0.01;

bool finite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

void ZrSmoothLineDialogOpener::install(ZrSmoothLineDialogOpener *opener)
{
    gSmoothLineDialogOpener = opener;
}

ZrSmoothLineDialogOpener *ZrSmoothLineDialogOpener::installed()
{
    return gSmoothLineDialogOpener;
}

ZrFigSmoothLine::ZrFigSmoothLine()
{
    setUp(keptPoints, ToolSmoothedCurve, QStringLiteral("Smoothline"));
    // No point is placed yet, so the count set by setUp goes back to 0 while the list keeps its
    // two entries. nextCreationStep brings the count up again.
    pointCount = 0;
}

void ZrFigSmoothLine::setUp(int controlPoints, int code, const QString &group)
{
    familyName = group;
    labelVariables = QStringLiteral("$length");
    points.resize(controlPoints);
    pointCount = controlPoints;
    typeCode = code;
    arrowSourceCode = code;
    // The shape pointer refers to this object's own member, so it is valid exactly as long as the
    // figure.
    shape = &curve;
    auto record = std::make_unique<ZrEditDataSmoothLine>();
    record->loadDefaults(group);
    style = std::move(record);
}

ZrFigSmoothLine &ZrFigSmoothLine::operator=(const ZrFigSmoothLine &other)
{
    return assign(other);
}

ZrFigSmoothLine &ZrFigSmoothLine::assign(const ZrFigSmoothLine &other)
{
    if (&other != this)
        copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigSmoothLine::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigSmoothLine>>(this);
}

double ZrFigSmoothLine::checkedScale()
{
    // The scale is used as a divisor for the line spacing and the flattening, so a value near zero
    // must not get through. 0.04 becomes 1, while 0.05 stays.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        needsUpdate = true;
        points.updatePositions();
    }
    return points.scale;
}

void ZrFigSmoothLine::recompute()
{
    // The nodes are appended below, so without clearing, the previous ones would stay in front of
    // them.
    curve.clear();
    for (int i = 0; i < points.count(); ++i)
        curve.appendNode(points.mappedPoint(i));
    const bool closed = curveData() && curveData()->closed;
    if (points.count() > 0)
        curve.smoothControlPoints(closed, smoothTension);
    rebuildPaths();
    // Cleared last, because checkedScale, reached through rebuildPaths, may set the flag again.
    needsUpdate = false;
}

void ZrFigSmoothLine::rebuildPaths()
{
    const double scale = checkedScale();
    // Emptied before the early return, so that a curve without nodes does not keep its former
    // outline.
    path = QPainterPath();
    outerPaths[0] = QPainterPath();
    outerPaths[1] = QPainterPath();
    if (curve.nodes.isEmpty())
        return;
    curve.updatePolyline(&path, scale);
    // The spacing is divided by the scale: 6 at scale 2 is passed on as 3.
    if (curveData() && curveData()->lineType > ZrEditDataSmoothLine::SingleLine)
        curve.offsetPaths(outerPaths[0], outerPaths[1], curveData()->lineSpacing / scale);
}

void ZrFigSmoothLine::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || !curveData())
        return;
    recompute();
    paintCurve(painter, pen, brush, points.count() - 1);
}

void ZrFigSmoothLine::paintCurve(
    QPainter *painter, const ZrPen &pen, const QBrush &brush, int endIndex)
{
    const ZrEditDataSmoothLine *record = curveData();
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    // A raster device gets the curve flattened for its size there.
    thread_local QVector<QPointF> devicePolyline;
    QPainterPath devicePath;
    // When this answers true the buffer must hold at least one point, since the first is read
    // without a check. Otherwise the path from rebuildPaths is drawn.
    const bool forDevice = curve.flattenForDevice(
        1.0 / checkedScale(), GADFlattening::rasterScale(*painter), devicePolyline);
    if (forDevice) {
        devicePath.moveTo(devicePolyline.at(0));
        for (qsizetype i = 1; i < devicePolyline.size(); ++i)
            devicePath.lineTo(devicePolyline.at(i));
    }
    const QPainterPath &outline = forDevice ? devicePath : path;
    // A double line has its middle filled but not stroked, leaving the two outer lines visible; a
    // triple line keeps the middle stroke.
    if (record->lineType == ZrEditDataSmoothLine::DoubleLine)
        painter->setPen(Qt::NoPen);
    painter->drawPath(outline);
    painter->setPen(pen.pen);
    // The outer paths are stroked without a brush, so they do not fill over the body drawn before.
    painter->setBrush(Qt::NoBrush);
    if (record->lineType > ZrEditDataSmoothLine::SingleLine) {
        painter->drawPath(outerPaths[0]);
        painter->drawPath(outerPaths[1]);
    }
    // A curve reduced below two points has no ends to mark.
    if (renderMode != 0 || record->closed || points.count() < keptPoints || endIndex < 1
        || endIndex >= points.count())
        return;
    ZrArrowMark1 arrow;
    arrow.setPen(pen);
    arrow.setFillColor(pen.pen.color(), 255);
    auto drawn = [](QPointF p) { return ZrVector(p.x(), p.y()); };
    const ZrVector start = drawn(points.point(0));
    const ZrVector end = drawn(points.point(endIndex));
    // The second point gives the direction of the head. The start adds its tangent and the end
    // subtracts its own, so the two heads face opposite ways along the curve.
    arrow.paint(
        painter, start, start + curve.startTangent, record->startArrow, record->startSize, false);
    arrow.paint(painter, end, end - curve.endTangent, record->stopArrow, record->stopSize, false);
    if (record->midArrow != 0) {
        // Called before fractionDirection is read below; a tip that is not finite drops the arrow.
        const ZrVector tip = curve.pointAtFraction(record->midPos, checkedScale());
        if (finite(tip))
            arrow.paint(painter, tip, tip - curve.fractionDirection, record->midArrow,
                record->midSize, false);
    }
}

void ZrFigSmoothLine::copyStyleFrom(const ZrFigure *other)
{
    ZrFigure::copyStyleFrom(other);
    const auto *line = dynamic_cast<const ZrFigSmoothLine *>(other);
    // Closing, line type, line spacing and point spacing are not among the values copied below.
    if (!line || other->typeCode != arrowSourceCode || !curveData() || !line->curveData())
        return;
    ZrEditDataSmoothLine *to = curveData();
    const ZrEditDataSmoothLine *from = line->curveData();
    to->startArrow = from->startArrow;
    to->startSize = from->startSize;
    to->stopArrow = from->stopArrow;
    to->stopSize = from->stopSize;
    to->midArrow = from->midArrow;
    to->midSize = from->midSize;
    to->midPos = from->midPos;
}

QString ZrFigSmoothLine::variableValue(const QString &name)
{
    // The name is compared without regard to case, and other names go to unitSuffix.
    if (name.toLower() != QLatin1String("$length"))
        return unitSuffix(name);
    ZrLength length;
    length.unit = ZrLength::measurementUnit();
    length.defaultUnit = length.unit;
    return length.textFor(curve.length(), false);
}

void ZrFigSmoothLine::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    ZrShapeRecord::assignWhole<ZrEditDataSmoothLine>(*this, to, from);
}

std::unique_ptr<ZrEditData> ZrFigSmoothLine::newEditData()
{
    return ZrShapeRecord::wholeCopy(curveData());
}

int ZrFigSmoothLine::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    clickPosition = pressPos;
    ZrVector at(pressPos.x(), pressPos.y());
    clickedPoint = controlPointAt(at);
    ZrSmoothLineDialogOpener *opener = ZrSmoothLineDialogOpener::installed();
    if (!opener || !curveData())
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    opener->editCurve(this);
    return 0;
}

std::unique_ptr<GADBase> ZrFigSmoothLine::newGadShape()
{
    return curve.clone();
}

QRect ZrFigSmoothLine::partRect(int part)
{
    QRect bounds;
    for (int i = 0; i < points.count(); ++i) {
        const ZrVector p = part == 0 ? points.mappedPoint(i) : points.at(i)->position;
        // Squares at (10, 10) and (20, 15) unite to a rectangle 11 wide and 6 high. With no points
        // the result is an empty rectangle.
        bounds |= QRect(truncatedToInt(p.x), truncatedToInt(p.y), 1, 1);
    }
    return bounds.normalized();
}

bool ZrFigSmoothLine::distanceTest(ZrVector pos, double tolerance)
{
    return curve.isNear(pos, tolerance);
}

void ZrFigSmoothLine::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= points.count())
        return;
    // A refused move leaves the point untouched. The solver skips both this check and the
    // attaching at the end.
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    points.editPoint(index)->position = candidate.position;
    needsUpdate = true;
    // The curve is rebuilt before the point is attached, so attaching finds it in its new form.
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigSmoothLine::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || creationStep < 0 || creationStep >= points.count())
        return;
    points.editPoint(creationStep)->position = candidate->position;
    // The first press puts points 0 and 1 in one place and goes straight to step 1. Point 0 then
    // stays, and later moves shift point 1.
    if (creationStep == 0 && points.count() > 1) {
        points.editPoint(1)->position = candidate->position;
        creationStep = 1;
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigSmoothLine::nextCreationStep()
{
    int step = creationStep;
    if (step >= 1 && step < points.count() && curveData()) {
        const ZrVector d = points.at(step)->position - points.at(step - 1)->position;
        // With minSpacing 5 and the last kept point at (0, 0), a live point at (3, 4) is kept and
        // point 2 starts at the same place; at (3, 3), about 4.24 away, it stays live. The limit
        // holds the list to 20000 points.
        if (step < stepLimit && GADMath::norm(d) >= curveData()->minSpacing) {
            const ZrVector live = points.at(step)->position;
            ++step;
            points.resize(step + 1);
            points.editPoint(step)->position = live;
        }
    }
    creationStep = step;
    pointCount = step + 1;
    needsUpdate = true;
    return false;
}

ZrVector ZrFigSmoothLine::pagePoint(int)
{
    return GADMath::missingPoint();
}

QString ZrFigSmoothLine::statusTemplate()
{
    return tr("$length$u");
}

QString ZrFigSmoothLine::labelTemplate()
{
    return QString();
}

QString ZrFigSmoothLine::emptyText()
{
    return QString();
}

void ZrFigSmoothLine::appendCurvePoints(
    QPoint *out, double start, double end, int *count, int capacity)
{
    if (!out || !count)
        return;
    // The step takes its sign from the range, and the end is left out: 0 to 0.03 samples 0, 0.01
    // and 0.02. Equal bounds add nothing.
    const double step = end >= start ? sampleStep : -sampleStep;
    for (double t = start; (step > 0 ? t < end : t > end) && *count < capacity; t += step) {
        ZrAttachmentTarget target;
        target.parameter = t;
        const ZrVector p = curve.pointAt(target);
        if (!finite(p))
            continue;
        // Points go in after those already counted, and a skipped point uses up no room.
        out[(*count)++] = QPoint(qRound(p.x), qRound(p.y));
    }
}

QString ZrFigSmoothLine::variableName(int index)
{
    return index == 0 ? QStringLiteral("$length") : QString();
}

void ZrFigSmoothLine::addPoint()
{
    // The projection below needs a curve that matches the present points, or the segment could be
    // the wrong one.
    recompute();
    const ZrVector at(clickPosition.x(), clickPosition.y());
    ZrAttachmentTarget target;
    curve.project(at, &target, false);
    const int segment = curve.segmentAt(target);
    // Segment 1 runs from point 1 to point 2, so the new point gets index 2 and the old point 2
    // becomes 3. The bounds also allow index count, which appends.
    const int index = qBound(0, segment + 1, points.count());
    ZrControlPoint inserted;
    inserted.position = at;
    inserted.dirty = true;
    // Inserting shifts the later points and may move the list in memory, so the attachments are
    // taken off first and put back afterwards.
    unlinkAttachments();
    points.points.insert(index, inserted);
    points.changed = true;
    relinkAttachments();
    ++pointCount;
    needsUpdate = true;
}

void ZrFigSmoothLine::deletePoint()
{
    needsUpdate = true;
    // The clicked index may be -1 or outdated, and a curve with two points gives up neither.
    if (clickedPoint < 0 || clickedPoint >= points.count() || points.count() <= keptPoints)
        return;
    unlinkAttachments();
    points.points.remove(clickedPoint);
    points.changed = true;
    relinkAttachments();
    pointCount = qMax(0, pointCount - 1);
}
