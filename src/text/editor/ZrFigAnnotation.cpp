/*
 * Keeps a text box on a drawing together with the anchor point it belongs to, and hands both to
 * the annotation object that paints them. The stored points are the source: creation, dragging and
 * moving write them, and recompute then derives the frame used for hit tests and the annotation's
 * label offset and placement. A new method that moves points therefore has to end with recompute.
 * The box size is not free, since painting and the end of an edit set it from the text size.
 * During an in-place edit the editor and toolbar are bound to the style record until endEdit
 * releases them.
 */
#include "ZrFigAnnotation.h"

#include "GADFactory.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrAnnotationMiniToolbar.h"
#include "ZrDrawTool.h"
#include "ZrFigureStyle.h"
#include "ZrNumeric.h"
#include "ZrTextEditor.h"
#include "ZrUndoEdit.h"

#include <QCheckBox>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>

namespace {

// The anchor plus four corners; the corner code checks that the array holds this many before
// indexing.
constexpr int pointTotal = 5;
constexpr int anchorPoint = 0;
// The renderMode value for which draw paints nothing.
constexpr int floodFillImage = 3;
// Bounds the 1 / scale paint factor: 0.05 gives 20, while a scale of 0 would divide by zero.
constexpr double smallestScale = 0.05;
/// Creation steps: the anchor, the box's first corner, the opposite corner.
constexpr int anchorStep = 0;
constexpr int firstCornerStep = 1;
// Number 2 is not used; nextCreationStep goes from 1 straight to 3.
constexpr int oppositeCornerStep = 3;
constexpr int completeStep = 4;
// The constructor reads the box options from this group; beginEdit loads the editor's font from
// the next one.
const QString annotationGroup = QStringLiteral("Annotation");
const QString fontGroup = QStringLiteral("Default Annotation Font");

} // namespace

ZrFigAnnotation::ZrFigAnnotation()
{
    typeCode = FigureAnnotation;
    pointCount = pointTotal;
    points.resize(pointTotal);
    // Points at the figure's own member, which recompute changes in place, so the pointer stays
    // valid as the box moves.
    shape = &frameShape;
    auto record = std::make_unique<ZrEditDataAnnotation>();
    record->resetToDefaults();
    record->targetId = -1;
    ZrOptionsAnnotation defaults;
    // Reset comes first so that the stored settings override the built-in values.
    defaults.reset();
    defaults.loadSettings(annotationGroup);
    record->annotation.loadDefaults(defaults);
    // Hidden until recompute has worked out a placement.
    record->annotation.shown = false;
    record->annotation.placed = false;
    // A box this program makes draws the outline its pen gives; the reader
    // clears the outline of blocks that do not say so, as older ones drew
    // none.
    record->annotation.outlineChecked = true;
    // editData() casts this without a check, so the style must stay a ZrEditDataAnnotation.
    style = std::move(record);
}

ZrFigAnnotation::~ZrFigAnnotation() = default;

ZrFigAnnotation &ZrFigAnnotation::operator=(const ZrFigAnnotation &other)
{
    ZrFigure::copyFrom(&other);
    return *this;
}

ZrVector ZrFigAnnotation::pageVector(int index)
{
    return points.mappedPoint(index);
}

void ZrFigAnnotation::applyAttachmentTarget(const ZrAttachmentTarget &target)
{
    // Works on a copy of the attachment and writes it back, so the fields other than the target
    // keep their values. An anchor without an attachment gets none here.
    if (points.count() > anchorPoint && points.at(anchorPoint)->hasAttachment()) {
        ZrAttachment attachment = points.at(anchorPoint)->attachment();
        attachment.target = target;
        points.setAttachment(anchorPoint, attachment);
    }
    // A figure named as its own target is skipped, as is an id the factory does not resolve.
    ZrFigure *figure = factory ? factory->figureAt(editData()->targetId) : nullptr;
    if (figure && figure != this)
        figure->evaluateVariables(&annotation());
}

void ZrFigAnnotation::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || renderMode == floodFillImage)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    // A scale too small to divide by is replaced for good, not just for this paint, and the
    // positions are brought up to date before the annotation is painted.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.changed = true;
        points.updatePositions();
    }
    ZrAnnotation &shown = annotation();
    shown.showAnchorMark = shown.hasAnchor && shown.placed;
    // Painting at the inverse of the array's scale undoes it: a scale of 2 paints at 0.5.
    shown.paint(painter, 1.0 / points.scale);
}

// Replaces the outline pen as a whole, so a pen property that the style does not carry falls back
// to its default. getStyle reads the same pen and brush back.
void ZrFigAnnotation::setStyle(const ZrFigureStyle &value)
{
    ZrOptionsAnnotation &options = annotation().options;
    ZrPen outline;
    outline.pen.setStyle(Qt::PenStyle(value.penStyle));
    outline.pen.setColor(value.penColor);
    outline.setWidthText(value.widthText);
    options.rectPen = outline;
    options.rectBrush = QBrush(value.brushColor, Qt::BrushStyle(value.brushStyle));
}

ZrFigureStyle ZrFigAnnotation::getStyle() const
{
    const ZrOptionsAnnotation &options = annotation().options;
    ZrFigureStyle value;
    value.penStyle = int(options.rectPen.pen.style());
    value.penColor = options.rectPen.pen.color();
    value.widthText = options.rectPen.widthText;
    value.brushStyle = int(options.rectBrush.style());
    value.brushColor = options.rectBrush.color();
    return value;
}

std::unique_ptr<ZrUndoRec> ZrFigAnnotation::newUndoEdit()
{
    return std::make_unique<ZrUndoEdit<ZrEditDataAnnotation>>(editData());
}

// Null or a record of another type leaves the target untouched, without an error.
void ZrFigAnnotation::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataAnnotation *>(to);
    const auto *source = dynamic_cast<const ZrEditDataAnnotation *>(from);
    if (target && source)
        target->assignFrom(*source);
}

std::unique_ptr<ZrEditData> ZrFigAnnotation::newEditData()
{
    return std::make_unique<ZrEditDataAnnotation>(*editData());
}

// Paints the annotation once more as selected, then the base class's handles. The flag is cleared
// straight after so that the next draw has the normal look; qMax only bounds the divisor and
// leaves the stored scale alone.
void ZrFigAnnotation::drawControlPoints(QPainter *painter, double zoom)
{
    ZrAnnotation &shown = annotation();
    shown.selected = true;
    shown.paint(painter, 1.0 / qMax(points.scale, smallestScale));
    shown.selected = false;
    ZrFigure::drawControlPoints(painter, zoom);
}

int ZrFigAnnotation::showProperties(ZrUndoList *, QPoint, QPoint)
{
    return 0;
}

// The caller owns the result, a snapshot of the corners from the last recompute that does not
// follow later moves.
std::unique_ptr<GADBase> ZrFigAnnotation::newGadShape()
{
    auto copy = std::make_unique<GADFilledRect>();
    copy->setCorners(
        frameShape.corner0, frameShape.corner1, frameShape.corner2, frameShape.corner3);
    return copy;
}

void ZrFigAnnotation::rotate(double, ZrVector, double, bool)
{ }

// A locked figure refuses and answers false. Since the anchor stays behind, the label offset
// changes too, so recompute runs before the attachments are solved.
bool ZrFigAnnotation::translate(ZrVector offset)
{
    if (style->locked)
        return false;
    for (int i = 1; i < qMin(pointTotal, points.count()); ++i)
        points.editPoint(i)->position = points.at(i)->position + offset;
    needsUpdate = true;
    recompute();
    solveAttachments(0);
    return true;
}

void ZrFigAnnotation::paint(QPainter *painter, bool atUnitScale, void *context)
{
    // Comes before the base paint so that text changed since the last paint already has a box of
    // its size.
    fitBox();
    ZrFigure::paint(painter, atUnitScale, context);
}

QRect ZrFigAnnotation::partRect(int part)
{
    if (part != 0 && part != 1)
        return QRect();
    if (points.count() < pointTotal)
        return QRect();
    // Part 1 stays in page units and part 0 is divided by the scale: at scale 2, a left edge of
    // 100 becomes 50. The anchor is not part of the rectangle.
    const double divisor = part == 0 ? points.scale : 1.0;
    // The box's corners in page units (QRectF's union skips empty rectangles).
    double left = points.mappedPoint(1).x;
    double right = left;
    double top = points.mappedPoint(1).y;
    double bottom = top;
    for (int i = 2; i < pointTotal; ++i) {
        const ZrVector p = points.mappedPoint(i);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return GADMath::truncatedRect(
        left / divisor, top / divisor, (right - left) / divisor, (bottom - top) / divisor);
}

bool ZrFigAnnotation::distanceTest(ZrVector pos, double tolerance)
{
    if (points.count() < pointTotal)
        return false;
    // The line from the anchor to point 1 can be picked as well, but only when the options give
    // the figure an anchor.
    if (annotation().options.anchorType != ZrOptionsAnnotation::NoAnchor) {
        // In page units, as the page's hit tests take it.
        if (GADLine(points.mappedPoint(0), points.mappedPoint(1)).isNear(pos, tolerance))
            return true;
    }
    return frameShape.isNear(pos, tolerance);
}

// The lock is asked first, then the anchor takes the candidate's position, not the raw one. For a
// corner index no point moves. The attachment is stored last, once the geometry is current.
void ZrFigAnnotation::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    if (index == anchorPoint && points.count() > anchorPoint)
        points.editPoint(anchorPoint)->position = candidate.position;
    needsUpdate = true;
    recompute();
    attachControlPoint(index, candidate, store, bySolver);
}

// Decides only whether a move may go ahead: a lock stops the user's drag but not the solver.
bool ZrFigAnnotation::moveControlPoint(
    int, const GADAttractedPoint &, ZrVector, bool, bool bySolver)
{
    return bySolver || !style->locked;
}

void ZrFigAnnotation::attachControlPoint(int index, GADAttractedPoint candidate, bool, bool skip)
{
    // Moves made by the solver arrive with skip set and leave the stored attachment as it is.
    if (skip || index != anchorPoint || points.count() <= anchorPoint)
        return;
    ZrAttachment attachment = points.at(anchorPoint)->attachment();
    attachment.kind = ZrAttachmentKind::Keep;
    points.editPoint(anchorPoint)->position = candidate.position;
    points.setAttachment(anchorPoint, attachment);
}

void ZrFigAnnotation::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < pointTotal)
        return;
    const ZrVector p = candidate->position;
    if (creationStep == anchorStep) {
        points.editPoint(0)->position = p;
    } else if (creationStep == firstCornerStep) {
        // All corners start on the press, so point 1 is already final and the box grows from
        // there.
        for (int i = 1; i < pointTotal; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == oppositeCornerStep) {
        // Points 2 and 4 each take one coordinate from the pointer and keep the other: from (10,
        // 20) to (110, 70), point 2 becomes (110, 20) and point 4 (10, 70).
        points.editPoint(3)->position = p;
        points.editPoint(2)->position = ZrVector(p.x, points.at(2)->position.y);
        points.editPoint(4)->position = ZrVector(points.at(4)->position.x, p.y);
    }
    needsUpdate = true;
    recompute();
}

// Answers true once the figure is complete; the two earlier steps answer false and wait for
// another point.
bool ZrFigAnnotation::nextCreationStep()
{
    recompute();
    if (creationStep == anchorStep) {
        creationStep = firstCornerStep;
        return false;
    }
    if (creationStep == firstCornerStep) {
        creationStep = oppositeCornerStep;
        return false;
    }
    if (creationStep == oppositeCornerStep)
        creationStep = completeStep;
    return true;
}

void ZrFigAnnotation::recompute()
{
    if (points.count() < pointTotal)
        return;
    const ZrVector d = points.at(1)->position - points.at(0)->position;
    ZrEditDataAnnotation *record = editData();
    // Points 1 and 4, and 2 and 3, change places once. Clearing the flag is essential, or the next
    // recompute would swap them back.
    if (record->legacyCornerOrder) {
        std::swap(points.editPoint(4)->position, points.editPoint(1)->position);
        std::swap(points.editPoint(3)->position, points.editPoint(2)->position);
        record->legacyCornerOrder = false;
    }
    frameShape.setCorners(
        points.mappedPoint(1), points.mappedPoint(2), points.mappedPoint(3), points.mappedPoint(4));
    ZrAnnotation &shown = record->annotation;
    // The offset from anchor to point 1 in whole units: anchor (10, 10) and corner (60.5, 40.25)
    // give 50 and 30.
    shown.setLabelX(truncatedToInt(d.x));
    shown.labelPosition.y = truncatedToInt(d.y);
    shown.setPlacement(
        points.at(0)->position, pageVector(0).toQPointF(), shown.options.anchorType, 1.0);
    // A placed figure's annotation shows: the annotation paints only when
    // shown, and nothing else shows it.
    shown.shown = true;
    needsUpdate = false;
}

ZrVector ZrFigAnnotation::pagePoint(int index)
{
    // Index 0 gives point 4 and index 4 the anchor; 5 would give -1 and so a default vector.
    const int stored = pointTotal - 1 - index;
    if (stored < 0 || stored >= points.count())
        return ZrVector();
    return pageVector(stored);
}

QString ZrFigAnnotation::statusTemplate()
{
    return tr("Annotation");
}

QString ZrFigAnnotation::labelTemplate()
{
    return QString();
}

// The plain text and the flag are ignored. The box is not resized here; the next paint fits it.
void ZrFigAnnotation::setText(const QString &html, const QString &, ZrEquationMode mode, bool)
{
    annotation().text = html;
    annotation().equationMode = mode;
    emit needUpdate();
}

QRect ZrFigAnnotation::beginEdit(QWidget *editorWidget, QWidget *toolbarWidget, void *)
{
    editor = qobject_cast<ZrTextEditor *>(editorWidget);
    toolbar = qobject_cast<ZrAnnotationMiniToolbar *>(toolbarWidget);
    ZrAnnotation &edited = annotation();
    if (editor) {
        editor->loadDefaults(fontGroup);
        if (!edited.text.isEmpty())
            editor->ui->textEdit->setHtml(edited.text);
        else
            editor->resetText();
        editor->ui->automaths->setChecked(edited.equationMode == EquationModeAuto);
        // The editor gets the address of options inside the style record, so endEdit has to reset
        // this binding.
        editor->equationOptions.bind(this, &edited.options.equationOptions);
        connect(
            editor, &ZrTextEditor::needUpdate, this, &ZrFigure::updateData, Qt::UniqueConnection);
    }
    if (toolbar) {
        toolbar->setAnnotation(&edited, this);
        // The unique connection keeps a repeated beginEdit from delivering the signal twice.
        connect(toolbar, &ZrAnnotationMiniToolbar::needUpdate, this, &ZrFigure::needUpdate,
            Qt::UniqueConnection);
    }
    recompute();
    return QRect();
}

void ZrFigAnnotation::endEdit(void *)
{
    if (editor) {
        // The text is fetched before the editor is released, and the box is fitted after that.
        annotation().text = editor->html();
        disconnect(editor, &ZrTextEditor::needUpdate, this, &ZrFigure::updateData);
        editor->equationOptions.reset();
        editor->hide();
        editor = nullptr;
    }
    if (toolbar) {
        disconnect(toolbar, &ZrAnnotationMiniToolbar::needUpdate, this, &ZrFigure::needUpdate);
        toolbar->setAnnotation(nullptr, nullptr);
        toolbar = nullptr;
    }
    fitBox();
    recompute();
}

// The annotation is replaced first, then the points are set from it, and recompute writes the
// placement derived from those points back into the copy.
void ZrFigAnnotation::setFromAnnotation(const ZrAnnotation &given, int targetFigureId)
{
    annotation() = given;
    editData()->targetId = targetFigureId;
    setFrame(given.boxRect);
    if (points.count() > anchorPoint)
        points.editPoint(anchorPoint)->position = ZrVector(given.anchorPoint);
    needsUpdate = true;
    recompute();
}

void ZrFigAnnotation::setFrame(const QRectF &rect)
{
    if (points.count() < pointTotal)
        return;
    // Normalizing accepts a rectangle with negative width or height. At scale 2, a rectangle at
    // (10, 20) of 100 by 50 gives corners (20, 40) and (220, 140). The caller has to recompute.
    const QRectF r = rect.normalized();
    const double s = points.scale;
    const double left = r.left() * s;
    const double top = r.top() * s;
    const double right = left + r.width() * s;
    const double bottom = top + r.height() * s;
    points.editPoint(1)->position = ZrVector(left, top);
    points.editPoint(2)->position = ZrVector(right, top);
    points.editPoint(3)->position = ZrVector(right, bottom);
    points.editPoint(4)->position = ZrVector(left, bottom);
}

void ZrFigAnnotation::fitBox()
{
    if (points.count() < pointTotal)
        return;
    const ZrAnnotation &shown = annotation();
    const ZrVector p1 = points.at(1)->position;
    // Point 1 stays fixed and the sides keep their directions; only their lengths change. With
    // scale 2, margin 5 and text 100 wide, the top side becomes 210 long.
    const ZrVector u = GADMath::withLength(
        points.at(2)->position - p1, points.scale * (shown.margin + shown.textSize.width));
    const ZrVector v = GADMath::withLength(
        points.at(4)->position - p1, points.scale * (shown.margin + shown.textSize.height));
    points.editPoint(2)->position = p1 + u;
    points.editPoint(3)->position = p1 + u + v;
    points.editPoint(4)->position = p1 + v;
}
