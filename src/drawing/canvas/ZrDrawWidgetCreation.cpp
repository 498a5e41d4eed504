// Making figures for a tool, the compass opening, automatic marked points
// and starting a rotation of the selection.
#include "ZrDrawWidget.h"

#include "ZrInPlaceEditFigure.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrAutoName.h"
#include "ZrCompassFigure.h"
#include "ZrEditData.h"
#include "ZrFigure.h"
#include "ZrGalleryCollection.h"
#include "ZrGlobals.h"
#include "ZrGraphicCollection.h"
#include "ZrMarkedPointFigure.h"
#include "ZrNumeric.h"
#include "ZrUndoCreate.h"
#include "ZrUndoList.h"

#include <QSettings>
#include <limits>

namespace {
// Automatic marks keep this distance from existing marked points.
constexpr double markedPointRadius = 20.0;
} // namespace

// Builds a figure and wires it up, but does not put it on the page: the caller places its control
// points and either keeps it as pendingFigure or appends it to figures. Returns null when the
// gallery collection or the registry yields no figure, so callers test the result. For compass
// tools the call also changes compassOpening, so a figure that is given up has to go through
// dropPendingFigure.
ZrFigure *ZrDrawWidget::createFigure(int forTool)
{
    // The gallery-use tool places the galleries' current item.
    ZrGalleryCollection *galleries = forTool == ToolGalleryUse ? galleryCollection() : nullptr;
    ZrFigure *figure = galleries ? galleries->createCurrentFigure(&constants, figureRegistry)
                                 : figureRegistry.create(forTool, fullLineDefaults ? 1 : 0);
    if (!figure)
        return nullptr;
    if (ZrGraphicCollection *document = owner())
        connect(figure, &ZrFigure::needUpdate, document, &ZrGraphicCollection::update);
    connect(figure, qOverload<ZrAnnotation>(&ZrFigure::addAnnotation), this,
        qOverload<ZrAnnotation>(&ZrDrawWidget::addAnnotation));
    connectNorth(figure);
    figure->setConstantSet(&constants);
    // compassOpening is -1 while no figure has claimed it. The first compass figure claims it and
    // turns it to 0, so a second one cannot claim it too; a later figure copies whatever value is
    // there by then into its radius.
    if (forTool == ToolCircleCompass || forTool == ToolArcCompass) {
        if (ZrCompassFigure *compass = ZrCompassFigure::of(figure)) {
            // The first compass figure of a page is dragged and sets the
            // opening; later ones take it.
            if (compassOpening == -1) {
                compass->setsCompassRadius = true;
                compassOpening = 0;
            } else {
                compass->radius = compassOpening;
            }
        }
    }
    return figure;
}

// Forgets the figure under construction. If that figure had claimed the compass opening, the claim
// is given back as -1, or the next compass figure would take a radius of 0 instead of setting one.
void ZrDrawWidget::dropPendingFigure()
{
    if (ZrCompassFigure *compass = ZrCompassFigure::of(pendingFigure)) {
        if (compass->setsCompassRadius)
            compassOpening = -1;
    }
    pendingFigure = nullptr;
}

// Compares pos with point 0 of the marked points, the anchor; a label's position does not count.
// The limit itself is outside: a mark 19.9 away blocks a new one, a mark exactly 20 away does not.
bool ZrDrawWidget::markedPointNear(ZrVector pos)
{
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure || figure->typeCode != ToolMarkedPoint || figure->points.count() < 1)
            continue;
        if (GADMath::norm(figure->points.at(0)->position - pos) < markedPointRadius)
            return true;
    }
    return false;
}

// Marks the new figure's own feature points, then its pair candidates, inside one undo group so
// that a single undo takes the marks back together. Each mark joins figures at once, so when two
// candidates share a position the second finds the first at distance 0 and is skipped.
void ZrDrawWidget::autoMarkPoints(ZrFigure *figure)
{
    if (!gAutoPointMark || !figure)
        return;
    ZrUndoList *list = undoList();
    list->beginGroup();
    scanMarkedPointNames();
    // A candidate can name two figures. One of them being the new figure is enough, so a pair made
    // of the new figure and an older one is marked as well.
    const auto belongs = [figure](const GADAttractedPoint &at) {
        return at.figure == figure || at.figure2 == figure;
    };
    // Marking appends to the page and may refill the caches: walk copies.
    const std::vector<GADAttractedPoint> points = pointCandidates;
    for (const GADAttractedPoint &at : points) {
        const bool feature = at.snapKind == GADSnapRows::EndOfLine
            || at.snapKind == GADSnapRows::Centre || at.snapKind == GADSnapRows::RectangleVertex
            || at.snapKind == GADSnapRows::PolygonVertex;
        if (feature && figure->isRotatable() && !markedPointNear(at.position) && belongs(at))
            autoMarkPoint(at);
    }
    const std::vector<GADAttractedPoint> pairs = pairCandidates;
    for (const GADAttractedPoint &at : pairs) {
        if (figure->isRotatable() && !markedPointNear(at.position) && belongs(at))
            autoMarkPoint(at);
    }
    list->endGroup();
    rebuildSnapCaches();
}

// Plays the two creation steps of a marked point without the pointer: the anchor first, then the
// label at the anchor plus labelOffset. The anchor keeps the candidate's attachment; the label's
// copy has its attachment and snap kind cleared, so it is placed as a free point.
void ZrDrawWidget::autoMarkPoint(const GADAttractedPoint &at)
{
    ZrFigure *point = createFigure(ToolMarkedPoint);
    ZrMarkedPointFigure *marked = ZrMarkedPointFigure::of(point);
    if (!marked)
        return;
    GADAttractedPoint labelPoint = at;
    labelPoint.position = at.position + at.labelOffset;
    labelPoint.snapKind = GADSnapRows::Unset;
    labelPoint.attachment = ZrAttachment();
    GADAttractedPoint anchor = at;
    point->setScale(scale());
    point->placeControlPoint(&anchor);
    point->nextCreationStep();
    point->placeControlPoint(&labelPoint);
    point->nextCreationStep();

    QSettings settings;
    // The centre name stands outside the letter sequence, as this branch leaves lastPointName
    // alone. With "A" as the last name, a centre labelled "O" is followed by the successor of "A",
    // not of "O".
    if (at.snapKind == GADSnapRows::Centre && !centreNameUsed) {
        marked->setLabelText(
            settings.value(QStringLiteral("Global/CircleCentrePoint"), QStringLiteral("O"))
                .toString());
    } else {
        if (lastPointName.isEmpty())
            marked->setLabelText(
                settings.value(QStringLiteral("Annotated Point/Text"), QStringLiteral("A"))
                    .toString());
        else
            marked->setLabelText(ZrAutoName::nextName(
                lastPointName, marked->labelFontUnderlined() || marked->labelMode() != 0));
        lastPointName = marked->labelText();
    }
    // Keeps nameNewMarkedPoint from giving this point a second name and using up another letter.
    marked->namedAutomatically = true;

    undoList()->push(new ZrUndoCreate<ZrFigure, ZrFigureVector>(&figures, point));
    figures.append(point);
    linkAttachments(point);
}

// Called on every move while a marked point is being dragged out. The namedAutomatically flag lets
// the first call through and stops the later ones; without it the label would run through the
// alphabet during one drag.
void ZrDrawWidget::nameNewMarkedPoint(ZrFigure *figure)
{
    ZrMarkedPointFigure *marked = ZrMarkedPointFigure::of(figure);
    if (!marked || figure->typeCode != ToolMarkedPoint || marked->namedAutomatically)
        return;
    marked->namedAutomatically = true;
    if (lastPointName.isEmpty()) {
        QSettings settings;
        marked->setLabelText(
            settings.value(QStringLiteral("Annotated Point/Text"), QStringLiteral("A")).toString());
    } else {
        marked->setLabelText(ZrAutoName::nextName(
            lastPointName, marked->labelFontUnderlined() || marked->labelMode() != 0));
    }
    lastPointName = marked->labelText();
}

// The menu action passes no argument, so the annotation comes from the copy that rightRelease
// stored before it opened the menu.
void ZrDrawWidget::addAnnotation()
{
    addAnnotation(menuAnnotation);
}

// With exactly one figure selected, the annotation is anchored to it, finished and selected in one
// go. Otherwise it stays in pendingFigure with no point placed yet. A figure already under
// construction is not replaced.
void ZrDrawWidget::addAnnotation(ZrAnnotation annotation)
{
    // Nothing without a factory entry for the annotation figure.
    clickPoint = ZrVector(pressPos);
    if (pendingFigure)
        return;
    ZrFigure *figure = createFigure(FigureAnnotation);
    if (!figure)
        return;
    figure->setScale(scale());
    pendingFigure = figure;
    ZrFigure *annotated = selectionCount() == 1 ? firstSelected() : nullptr;
    if (!annotated)
        return;
    // The anchor at the annotated figure's best point near the click; the
    // annotation shows that figure's values (the single selected one).
    std::vector<GADAttractedPoint> local;
    annotated->collectCharacteristicPoints(&local, 1);
    annotated->attractPoint(clickPoint, &local, 1);
    GADAttractedPoint anchor(clickPoint);
    // The lowest finite double, so that a negative score can still win. numeric_limits::min()
    // would be the smallest positive normal value and would not do here.
    double bestScore = -std::numeric_limits<double>::max();
    bestAttractedPointIndex(local, clickPoint, &anchor, &bestScore, nullptr);
    figure->placeControlPoint(&anchor);
    figure->nextCreationStep();
    if (ZrInPlaceEditFigure *edited = ZrInPlaceEditFigure::of(figure))
        edited->setFromAnnotation(annotation, annotated->id);
    finishCreation(nullptr, pressPos);
    clearSelection();
    selection.append(figure);
    emit selectionChanged();
}

// True means that this call made the figure. False has two causes, a figure already pending or
// none to be had, and callers tell them apart by looking at pendingFigure. Drag steps can
// therefore call it on every move: only the first one creates.
bool ZrDrawWidget::startCreationAt(GADAttractedPoint at)
{
    if (pendingFigure)
        return false;
    pendingFigure = createFigure(tool);
    if (!pendingFigure)
        return false;
    pendingFigure->setScale(scale());
    pendingFigure->placeControlPoint(&at);
    pendingFigure->nextCreationStep();
    return true;
}

// Rotation is a preview until endRotation applies it: from here on the moves change just the angle
// and step on the figures. Locked figures are skipped here, in rotateSelectionTo and in
// endRotation, and the three tests have to agree.
void ZrDrawWidget::beginRotation()
{
    holdSettledStates();
    // Locked figures keep their place: no ghost, no record at the end.
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure || (figure->style && figure->style->locked))
            continue;
        figure->rotationCentre = ZrVector(rotationCentre);
        figure->rotating = true;
        figure->rotationAngle = 0.0;
    }
    rotating = true;
}

void ZrDrawWidget::rotateSelectionTo(ZrVector pos, bool coarse)
{
    const ZrVector d = pos - ZrVector(rotationCentre);
    // The angle is measured afresh from the centre on each move, not added up, so no rounding
    // error gathers during a long drag. A d.angle() of 0 gives 90, and a quarter turn gives about
    // 0.
    const double angle = 90.0 - d.angle() * zrShortDegreesPerRadian;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure || (figure->style && figure->style->locked))
            continue;
        figure->rotationAngle = angle;
        figure->rotationStep = coarse ? 1 : 0;
        figure->needsUpdate = true;
    }
}
