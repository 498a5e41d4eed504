// The figure base's editing: picking and placing handles, rotation,
// translation and reflection, id remapping after copies, the dependents
// records and annotations made from the figure.

#include "ZrFigure.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrIdRemapTable.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOptionsAnnotation.h"

#include <algorithm>
#include <cmath>

namespace {
// A dragged point held by these kinds is released only this far away.
constexpr double releaseDistance = 500.0;
// The one annotationAnchor value for which createAnnotation gives the annotation no anchor.
constexpr int annotationWithoutPointer = 8;
// Dependents can lead back to a figure already visited, so dependsOn needs a bound to end its
// recursion.
constexpr int dependentSearchLevels = 10;
constexpr int dependentUpdateDepth = 5;
constexpr double degreesPerRadian = 57.29577951;
// In degrees, measured on the turn itself and not on the direction the side ends up with.
constexpr double snapAngleTolerance = 3.0;

// The range test leans on the numeric order of ZrAttachmentKind: a kind inserted between
// Perpendicular and FeaturePoint becomes distance-released too.
bool isReleasedByDistance(qint32 kind)
{
    return (kind >= ZrAttachmentKind::Perpendicular && kind <= ZrAttachmentKind::FeaturePoint)
        || kind == ZrAttachmentKind::CommonTangentPoint;
}

// Squared pick distance: a quarter of the squared select tolerance, in
// integers.
qint64 pickLimit()
{
    // The integer division drops the remainder: a tolerance of 5 gives 25 / 4 = 6, so a handle is
    // hit up to about 2.45 away instead of 2.5.
    return qint64(selectTolerance) * selectTolerance / 4;
}

bool withinPick(ZrVector stored, ZrVector pos)
{
    const double dx = stored.x - pos.x;
    const double dy = stored.y - pos.y;
    return dx * dx + dy * dy <= double(pickLimit());
}

// Parts, selector, target and cached pointers keep their values; with the kind at None and the ids
// at -1 the record names no figure any more.
void detach(ZrAttachment &a)
{
    a.firstFigureId = -1;
    a.secondFigureId = -1;
    a.thirdFigureId = -1;
    a.dependentFigureId = -1;
    a.kind = ZrAttachmentKind::None;
}

// Mode and target are left out on purpose of the comparison: addDependent checks the mode itself,
// and a differing target means the same attachment after a drag, which must not count as a second
// one.
bool sameRecord(const ZrAttachment &a, const ZrAttachment &b)
{
    return a.kind == b.kind && a.firstFigureId == b.firstFigureId
        && a.secondFigureId == b.secondFigureId && a.thirdFigureId == b.thirdFigureId
        && a.firstPart == b.firstPart && a.secondPart == b.secondPart && a.thirdPart == b.thirdPart
        && a.dependentFigureId == b.dependentFigureId && a.dependentPoint == b.dependentPoint
        && a.selector == b.selector && a.spare == b.spare;
}
} // namespace

// Returns the index of the handle under pos and moves pos exactly onto it; on a miss it returns -1
// and leaves pos alone. The search runs from the last point down, so of overlapping handles the
// one with the highest index wins.
int ZrFigure::controlPointAt(ZrVector &pos)
{
    if (!showControlPoints)
        return -1;
    // pointCount and the array's length can differ, and the smaller one bounds the index. With no
    // points the loop starts at -1 and does not run.
    for (int i = qMin(pointCount, points.count()) - 1; i >= 0; --i) {
        const ZrVector stored = points.at(i)->position;
        if (withinPick(stored, pos)) {
            pos = stored;
            return i;
        }
    }
    return -1;
}

// Answers only for handles attached to a feature point. A handle within reach but attached
// otherwise does not end the search, so one lying beneath it can still be found.
bool ZrFigure::isNearControlPoint(ZrVector &pos)
{
    if (!showControlPoints)
        return false;
    for (int i = qMin(pointCount, points.count()) - 1; i >= 0; --i) {
        const ZrControlPoint *point = points.at(i);
        if (withinPick(point->position, pos)
            && point->attachment().kind == ZrAttachmentKind::FeaturePoint) {
            pos = point->position;
            return true;
        }
    }
    return false;
}

// Gives the point now being placed, whose index is creationStep, a copy of the candidate's
// attachment with this figure filled in as the dependent. The target figure is not told here;
// registerAttachments does that later.
void ZrFigure::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!candidate || !attachable || !gAttachOnPlace || creationStep < 0
        || creationStep >= points.count())
        return;
    ZrAttachment a = candidate->attachment;
    a.dependentFigureId = id;
    a.dependentPoint = creationStep;
    points.setAttachment(creationStep, a);
}

// Decides whether a drag may go ahead and does not write the position itself. Points held by a
// distance-released kind refuse moves shorter than releaseDistance; a longer one drops the
// attachment and is let through. Moves by the solver pass before the lock is looked at.
bool ZrFigure::moveControlPoint(
    int index, const GADAttractedPoint &, ZrVector position, bool, bool bySolver)
{
    if (bySolver)
        return true;
    if (style && style->locked)
        return false;
    ZrAttachment a = points.at(index)->attachment();
    // Measured from the stored position, so a drag of 499 units is refused and one of 500 releases
    // the point.
    const ZrVector d = position - points.at(index)->position;
    if (!isReleasedByDistance(a.kind))
        return true;
    if (GADMath::norm(d) < releaseDistance)
        return false;
    if (factory) {
        // The targets must forget this point while the ids are still in the record, since they are
        // the only way to reach those figures.
        for (const qint32 figureId : {a.firstFigureId, a.secondFigureId}) {
            if (ZrFigure *figure = figureId == -1 ? nullptr : factory->figureAt(figureId))
                figure->removeDependent(a.dependentFigureId, a.dependentPoint);
        }
    }
    a.firstFigureId = -1;
    a.kind = ZrAttachmentKind::None;
    points.setAttachment(index, a);
    return true;
}

// Turns all points about centre by an angle in degrees. The step applies to the direction the
// first side ends up with, not to the turn, so a slanted side lands on the grid of steps.
void ZrFigure::rotate(double angle, ZrVector centre, double step, bool snap)
{
    // The side's direction clockwise on screen (y grows downwards), the
    // sense in which the turn below goes; a zero side keeps the sentinel
    // angle.
    double b = 0.0;
    if (points.count() >= 2) {
        const double direction = (points.at(1)->position - points.at(0)->position).angle();
        b = direction == 1000.0 ? direction * degreesPerRadian : -direction * degreesPerRadian;
    }
    // With b = 10, angle = 22 and step = 15: 32 / 15 rounds to 2, so the side goes to 30 and the
    // turn e is 20.
    double e = roundToDecimals((b + angle) / step, 0) * step - b;
    // Turns near 0, 90 or 180 either way become exact, even if the side then leaves the grid. With
    // b = 2, angle = 85 and step = 15, e is 88 and becomes 90, so the side ends at 92.
    if (snap) {
        if (std::abs(e) <= snapAngleTolerance)
            e = 0;
        else if (std::abs(e - 90) <= snapAngleTolerance)
            e = 90;
        if (std::abs(e + 90) <= snapAngleTolerance)
            e = -90;
        if (std::abs(e - 180) <= snapAngleTolerance)
            e = 180;
        if (std::abs(e + 180) <= snapAngleTolerance)
            e = -180;
    }
    const double r = e * 3.141592654 / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    for (ZrControlPoint &p : points.points) {
        const ZrVector d = p.position - centre;
        // With y growing downwards a positive turn is clockwise: for 90 degrees, d = (10, 0)
        // becomes (0, 10), below the centre.
        p.position = centre + ZrVector(d.x * c - d.y * s, d.y * c + d.x * s);
        p.dirty = true;
    }
    points.changed = true;
    needsUpdate = true;
}

// Step code 0 turns in whole degrees, code 1 in steps of 15, and higher codes leave the points
// unturned. paint draws its ghost with the same arguments, so the figure lands where the ghost
// stood. refreshAfterRotation must follow to bring the shape up to date.
void ZrFigure::applyRotation()
{
    rotating = false;
    if (rotationStep <= 1)
        rotate(rotationAngle, rotationCentre, rotationStep == 0 ? 1 : 15, true);
}

void ZrFigure::refreshAfterRotation()
{
    recompute();
    updateTransform(false);
    // Reads the snap points from the shape, so it has to come after the recompute.
    refreshCharacteristicPoints();
    solveAttachments(0);
    rotationAngle = 0;
}

// Moves the whole figure, or nothing at all: a binding attachment or a locked style returns false
// before any point is touched.
bool ZrFigure::translate(ZrVector offset)
{
    if (points.hasBindingAttachment() || (style && style->locked))
        return false;
    points.offsetAll(offset.x, offset.y);
    needsUpdate = true;
    recompute();
    solveAttachments(0);
    return true;
}

void ZrFigure::reflect(const GADLine &mirror)
{
    for (ZrControlPoint &p : points.points) {
        // The point moves twice the way to its foot on the mirror. For (3, 5) and the x axis the
        // foot is (3, 0), and the result (3, 5) + 2 * (0, -5) = (3, -5).
        const ZrVector foot = mirror.project(p.position, nullptr, false);
        p.position = p.position + GADMath::scaled(foot - p.position, 2.0);
        p.dirty = true;
    }
    points.changed = true;
    needsUpdate = true;
    recompute();
}

// Encloses the mapped points, not the drawn outline. Each point counts as a 1 by 1 square, because
// QRectF leaves a rectangle of no size out of a union. Points at (10, 20) and (30, 20) give a
// rectangle 21 wide and 1 high; no points give an empty one.
QRect ZrFigure::boundingRect()
{
    const int n = qMin(pointCount, points.count());
    if (n < 1)
        return QRect();
    const ZrVector first = points.mappedPoint(0);
    QRectF rect(first.x, first.y, 1, 1);
    for (int i = 1; i < n; ++i) {
        const ZrVector at = points.mappedPoint(i);
        rect = rect.normalized().united(QRectF(at.x, at.y, 1, 1));
    }
    // A point far off the page (a solve gone astray) must not overflow the
    // rectangle's integer arithmetic.
    static constexpr double reach = 5e8;
    // The largest left edge plus the largest width is 5e8 + 1e9 = 1.5e9, still below the int limit
    // of about 2.147e9.
    const auto corner = [](double v) { return truncatedToInt(std::clamp(v, -reach, reach)); };
    const auto side = [](double v) { return truncatedToInt(std::clamp(v, 0.0, 2 * reach)); };
    return QRect(corner(rect.left()), corner(rect.top()), side(rect.width()), side(rect.height()));
}

// Notes under which new id a copied figure is now known, for remapIds to use. All figures of a
// copied group need to be entered before the first of them is remapped, or their attachments to
// each other are taken for foreign ones.
int ZrFigure::addToIdMap(GADFactory *registry, ZrIdRemapTable *table, int oldId)
{
    const int newId = registry ? registry->registerFigure(this) : id;
    if (table)
        table->add(oldId, newId);
    return newId;
}

// Tells each target of this figure's attached points who depends on it. A target named in two
// slots gets two records, told apart by their mode. This figure's id must be its final one by now,
// as it is written into the records.
void ZrFigure::registerAttachments(GADFactory *registry)
{
    if (!registry)
        return;
    for (int index = 0; index < points.count(); ++index) {
        ZrControlPoint &point = points.points[index];
        if (!point.hasAttachment())
            continue;
        // A reference, not a copy: the fields set below stay in the point's own record.
        ZrAttachment &record = *point.attachmentRecord;
        // The solver finds the point by these two fields of the target's
        // record; snap candidates leave them unset.
        record.dependentFigureId = id;
        record.dependentPoint = index;
        const qint32 ids[] = {record.firstFigureId, record.secondFigureId, record.thirdFigureId};
        for (int slot = 1; slot <= 3; ++slot) {
            if (ids[slot - 1] == -1)
                continue;
            if (ZrFigure *target = registry->figureAt(ids[slot - 1]))
                target->addDependent(record, slot);
        }
    }
}

// An empty slot (-1) counts as present, since it needs no mapping. Without a table nothing else
// does, which keeps remapIds from looking up through a null table.
bool ZrFigure::isInRemapTable(const ZrIdRemapTable *table, int figureId)
{
    return figureId == -1 || (table && table->containsOld(figureId));
}

// Rewrites a copy's attachments to the new ids. If even one figure a record names was not copied
// along, the whole record is detached, so a copy never stays tied to the originals.
void ZrFigure::remapIds(ZrIdRemapTable *table)
{
    for (int i = 0; i < qMin(pointCount, points.count()); ++i) {
        ZrControlPoint *point = points.at(i);
        if (!point->hasAttachment())
            continue;
        ZrAttachment &a = *point->attachmentRecord;
        // Direction constraints are dropped even when their figures were copied, unless the table
        // asks to keep them.
        const bool direction
            = (a.kind == ZrAttachmentKind::Perpendicular || a.kind == ZrAttachmentKind::Parallel
                  || a.kind == ZrAttachmentKind::PerpendicularOnto)
            && !(table && table->keepsDirectionKinds);
        if (direction || !isInRemapTable(table, a.firstFigureId)
            || !isInRemapTable(table, a.secondFigureId) || !isInRemapTable(table, a.thirdFigureId)
            || !isInRemapTable(table, a.dependentFigureId)) {
            detach(a);
            continue;
        }
        for (qint32 *figureId :
            {&a.firstFigureId, &a.secondFigureId, &a.thirdFigureId, &a.dependentFigureId})
            *figureId = *figureId == -1 ? -1 : table->lookup(*figureId);
        // The cached pointers still lead to the figures of the old ids and must be looked up
        // afresh.
        a.firstFigureCache = a.secondFigureCache = a.thirdFigureCache = nullptr;
        a.dependentFigureCache = nullptr;
    }
}

ZrFigure *ZrFigure::findByCopySource(const ZrFigureVector &vector, const ZrFigure *key)
{
    for (ZrFigure *figure : vector.items) {
        if (figure->copySource == key)
            return figure;
    }
    return nullptr;
}

int ZrFigure::indexOfId(const QVector<int> &ids, int figureId)
{
    return int(ids.indexOf(figureId));
}

// Stores a copy of the record under this figure as target. Adding the same record again only
// refreshes its target, so repeated registration does not pile up entries.
void ZrFigure::addDependent(ZrAttachment &record, int slot)
{
    for (ZrAttachment &held : dependents) {
        // The point's own record is the newer: a drag along the figure
        // moved its target.
        if (held.mode == slot && sameRecord(held, record)) {
            held.target = record.target;
            return;
        }
    }
    // A figure attached to itself is not listed, as its walk over the dependents would lead
    // straight back to it.
    if (record.dependentFigureId == record.firstFigureId
        || record.dependentFigureId == record.secondFigureId
        || record.dependentFigureId == record.thirdFigureId)
        return;
    // The mode is written to the caller's record and then copied. A later call for another slot
    // overwrites it there but not in the entry held here.
    record.mode = slot;
    dependents.append(record);
}

// Takes this figure out of its targets' lists but leaves the points' own records alone, so that
// relinkAttachments can restore the links from them. removeDependent drops one entry per call; a
// target named in two slots is visited twice and loses both.
void ZrFigure::unlinkAttachments()
{
    if (!factory)
        return;
    for (int index = 0; index < points.count(); ++index) {
        const ZrControlPoint &point = points.points.at(index);
        if (!point.hasAttachment())
            continue;
        const ZrAttachment &record = *point.attachmentRecord;
        for (const qint32 target :
            {record.firstFigureId, record.secondFigureId, record.thirdFigureId}) {
            if (ZrFigure *figure = target == -1 ? nullptr : factory->figureAt(target))
                figure->removeDependent(id, index);
        }
    }
}

void ZrFigure::relinkAttachments()
{
    registerAttachments(factory);
}

void ZrFigure::removeDependent(int dependentFigureId, int dependentPoint)
{
    for (qsizetype i = 0; i < dependents.size(); ++i) {
        const ZrAttachment &held = dependents.at(i);
        if (held.dependentFigureId == dependentFigureId && held.dependentPoint == dependentPoint) {
            // The removal shifts the entries and leaves held dangling, hence the return right
            // after it.
            dependents.remove(i);
            return;
        }
    }
}

// Releases the points that hang on this figure, then forgets them. Figures of type codes 48 and 49
// keep their attachment.
void ZrFigure::detachDependents()
{
    for (const ZrAttachment &held : std::as_const(dependents)) {
        if (held.dependentFigureId == -1 || held.dependentPoint == -1 || !factory)
            continue;
        ZrFigure *figure = factory->figureAt(held.dependentFigureId);
        // The entry may outlive its figure or point, so both are checked before the index is used.
        if (!figure || figure->typeCode == 48 || figure->typeCode == 49
            || held.dependentPoint >= figure->points.count())
            continue;
        ZrAttachment freed = figure->points.at(held.dependentPoint)->attachment();
        freed.kind = ZrAttachmentKind::None;
        freed.firstFigureId = -1;
        figure->points.setAttachment(held.dependentPoint, freed);
    }
    dependents.clear();
}

namespace {
// Looks through the direct dependents first and descends only if none matches. Levels 0 to 9 are
// read, so a chain of up to ten links is found. skipId bars the descent into that figure, yet a
// direct entry for it still matches if it is the one sought.
bool dependsOn(const ZrFigure *figure, int dependentId, int skipId, int level)
{
    if (level >= dependentSearchLevels)
        return false;
    for (const ZrAttachment &held : figure->dependents) {
        if (held.dependentFigureId == dependentId)
            return true;
    }
    if (!figure->factory)
        return false;
    for (const ZrAttachment &held : figure->dependents) {
        if (held.dependentFigureId == skipId)
            continue;
        const ZrFigure *next = figure->factory->figureAt(held.dependentFigureId);
        if (next && dependsOn(next, dependentId, skipId, level + 1))
            return true;
    }
    return false;
}
} // namespace

bool ZrFigure::hasDependent(int dependentId, int skipId, bool)
{
    return dependsOn(this, dependentId, skipId, 0);
}

// Refreshes this shape before those that hang on it. Depths 0 to 5 pass the call on; a figure at
// depth 6 still updates its own shape and stops there, which also ends a walk round a loop.
void ZrFigure::updateDependents(int depth)
{
    if (shape)
        shape->update();
    if (depth > dependentUpdateDepth || !factory)
        return;
    for (const ZrAttachment &held : std::as_const(dependents)) {
        if (ZrFigure *figure = factory->figureAt(held.dependentFigureId))
            figure->updateDependents(depth + 1);
    }
}

// Fills the annotation from the figure's label template and puts it at pos. False comes back for
// an empty template too, although the annotation has been set up by then.
bool ZrFigure::createAnnotation(ZrAnnotation *annotation, QPoint pos)
{
    if (!annotation)
        return false;
    ZrOptionsAnnotation options;
    options.reset();
    options.loadSettings(QStringLiteral("Annotation"));
    annotation->loadDefaults(options);
    const QString text = labelTemplate();
    annotation->reset(true);
    annotation->setPlainText(text);
    // The template's words are the program's own, not text to judge for
    // mathematics: read as equations, "Width" would show as "Widθ" and the
    // "&" of "$sb$u & $sc$u" would vanish as a column separator.
    annotation->equationMode = EquationModeText;
    expandVariableList(annotation);
    annotation->referencePoint = ZrVector(pos);
    annotation->anchorPoint = QPointF(pos);
    annotation->options.anchorType = annotationAnchor;
    annotation->hasAnchor = annotationAnchor != annotationWithoutPointer;
    annotation->options.moveWithPoint = true;
    annotation->placed = true;
    return !text.isEmpty();
}
