/*
 * Lays out rich text in a four-cornered box and paints it along the box's top side, so a turned
 * box has turned text. Creation sets the corners from a press and a release, or gives a click a
 * default square. The style record holds the text; draw lays it out afresh, while an in-place edit
 * loads it into the editor and writes it back at the end. endEdit then shrinks or grows the frame
 * to the measured text. Code that moves corners has to call recompute, which refreshes the frame
 * used for hit tests.
 */
#include "ZrFigText.h"

#include "GADLine.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrEditDataText.h"
#include "ZrGlobals.h"
#include "ZrTextEditor.h"
#include "ZrUndoFigEdit.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextCharFormat>
#include <QTextEdit>

#include <cmath>

namespace {

// Corners run top-left, top-right, bottom-right, bottom-left, the order in which draw takes its
// top and left sides.
constexpr int cornerCount = 4;
// Values of renderMode: 0 paints box and text, 1 only a tinted quad, and others make draw stop
// before painting.
constexpr int normalMode = 0;
constexpr int underConstruction = 1;
/// Creation steps: all corners at the press, then the opposite corner.
constexpr int firstCornerStep = 0;
// Number 1 is not used; nextCreationStep goes from 0 straight to 2.
constexpr int oppositeCornerStep = 2;
constexpr int completeStep = 3;
/// Side of a box made by a click without a drag.
constexpr double defaultSide = 100.0;
constexpr double smallestScale = 0.05;
constexpr double metresPerInch = 0.0254;
/// Degrees per radian as the text's angle takes it (clockwise on screen).
constexpr double textAngleFactor = -57.29577951;
// Alpha 80 of 255 lets the drawing show through a box being created.
const QColor constructionFill(128, 255, 128, 80);
const QString textDefaultsGroup = QStringLiteral("Default Text");
const QString equationDefaultsGroup = QStringLiteral("Default Equation Options");

} // namespace

ZrFigText::ZrFigText()
{
    typeCode = ToolText;
    pointCount = cornerCount;
    points.resize(cornerCount);
    familyName = QStringLiteral("Text");
    labelVariables = QStringLiteral("$font,$size");
    shape = &frameShape;
    snapLevelLimit = 1;
    // A box starts where the press snaps, but its corners follow no other
    // figure: one corner held by another box's frame turned or skewed the
    // new box, at once or when that box moved.
    attachable = false;
    auto record = std::make_unique<ZrEditDataText>();
    // Comes before the assignments below, which override some of the defaults.
    record->resetToDefaults();
    record->margin = 5;
    record->equationMode = EquationModeAuto;
    record->equationOptions.load(equationDefaultsGroup);
    style = std::move(record);
}

ZrFigText::~ZrFigText() = default;

ZrFigText &ZrFigText::operator=(const ZrFigText &other)
{
    ZrFigure::copyFrom(&other);
    return *this;
}

ZrVector ZrFigText::pageVector(int index)
{
    const QPointF p = points.point(index);
    return ZrVector(p.x(), p.y());
}

void ZrFigText::drawFill(QPainter *painter, const ZrPen &, const QBrush &brush)
{
    // While an editor is attached the fill is left out.
    if (editor || !painter || points.count() < cornerCount)
        return;
    QPolygonF quad;
    for (int i = 0; i < cornerCount; ++i)
        quad << points.point(i);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(quad);
}

void ZrFigText::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *)
{
    if (!painter || points.count() < cornerCount)
        return;
    // Done before the size is measured or the text painted, as both work on this layout.
    layOutText();

    // The scale is repaired before the corners are read, so that the positions below already
    // follow from the new value.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.changed = true;
        points.updatePositions();
    }
    const ZrVector p0 = pageVector(0);
    const ZrVector p1 = pageVector(1);
    const ZrVector p2 = pageVector(2);
    const ZrVector p3 = pageVector(3);
    // An axis-aligned version of the frame gives the rectangle that the next beginEdit answers. It
    // is kept up to date even while the box is under construction.
    uprightFrame.setCorners(p0, p1, p2, p3);
    uprightFrame.makeAxisAligned();
    editRect = uprightFrame.boundingRect(1.0);

    QPolygonF quad;
    quad << p0.toQPointF() << p1.toQPointF() << p2.toQPointF() << p3.toQPointF();
    if (renderMode == underConstruction) {
        painter->setPen(pen.pen);
        painter->setBrush(constructionFill);
        painter->drawPolygon(quad);
        return;
    }
    if (renderMode != normalMode)
        return;
    painter->setPen(pen.pen);
    painter->setBrush(brush);
    painter->drawPolygon(quad);
    // Measured with the painter in use, so the size suits its device; the edit outline below
    // depends on it.
    textSize = richText.measure(painter);
    // A frame without a top side (collapsed) has no direction: upright.
    const ZrVector top = p1 - p0;
    const double angle = top.isZero() ? 0.0 : top.angle() * textAngleFactor;
    richText.paint(painter, int(p0.x), int(p0.y),
        ZrAERichText::AnchorTop | ZrAERichText::AnchorLeft, angle, false);
    // Shows in grey the area the text takes up, measured from point 0 along the frame's own sides.
    // During typing it can differ from the frame, which is fitted only when the edit ends.
    if (editing) {
        const ZrVector u = GADMath::withLength(p1 - p0, textSize.width);
        const ZrVector v = GADMath::withLength(p3 - p0, textSize.height);
        QPolygonF outline;
        outline << p0.toQPointF() << (p0 + u).toQPointF() << (p0 + u + v).toQPointF()
                << (p0 + v).toQPointF();
        painter->setPen(QPen(Qt::lightGray));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(outline);
    }
}

// The undo record is given the figure itself, not just the style record; ending an edit changes
// the corners as well as the text.
std::unique_ptr<ZrUndoRec> ZrFigText::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigText>>(this);
}

// Null or a record of another type leaves the target untouched, without an error.
void ZrFigText::assignStyleRecord(ZrEditData *to, const ZrEditData *from)
{
    auto *target = dynamic_cast<ZrEditDataText *>(to);
    const auto *source = dynamic_cast<const ZrEditDataText *>(from);
    if (target && source)
        target->assignFrom(*source);
}

std::unique_ptr<ZrEditData> ZrFigText::newEditData()
{
    auto record = std::make_unique<ZrEditDataText>();
    record->assignFrom(*editData());
    return record;
}

int ZrFigText::showProperties(ZrUndoList *, QPoint, QPoint)
{
    return 0;
}

// The caller owns the result, a snapshot of the frame from the last recompute.
std::unique_ptr<GADBase> ZrFigText::newGadShape()
{
    auto copy = std::make_unique<GADFilledRect>();
    copy->setCorners(
        frameShape.corner0, frameShape.corner1, frameShape.corner2, frameShape.corner3);
    return copy;
}

void ZrFigText::reflect(const GADLine &mirror)
{
    if (points.count() < cornerCount)
        return;
    // Collected apart from the points, because writing in place would overwrite corners that are
    // still to be read.
    ZrVector mirrored[cornerCount];
    for (int i = 0; i < cornerCount; ++i) {
        const ZrVector p = points.at(i)->position;
        const ZrVector foot = mirror.project(p, nullptr, false);
        // Going twice the way to the foot on the mirror lands on the other side: with the mirror
        // at y = 100, (10, 20) has its foot at (10, 100) and ends at (10, 180).
        mirrored[i] = p + GADMath::scaled(foot - p, 2.0);
    }
    // A reflection reverses the direction in which the corners run, and writing them back in
    // reverse order restores it. With that same mirror, the old bottom-left corner (10, 60)
    // becomes point 0 at (10, 140).
    for (int j = 0; j < cornerCount; ++j)
        points.editPoint(j)->position = mirrored[cornerCount - 1 - j];
    needsUpdate = true;
    recompute();
}

// Answers from the frame of the last recompute; part numbers other than 0 and 1 give an empty
// rectangle.
QRect ZrFigText::partRect(int part)
{
    if (part == 0)
        return frameShape.boundingRect(points.scale);
    if (part == 1)
        return frameShape.boundingRect(1.0);
    return QRect();
}

bool ZrFigText::distanceTest(ZrVector pos, double tolerance)
{
    return frameShape.isNear(pos, tolerance);
}

// Reports no corner at any position, so none is offered for grabbing.
int ZrFigText::controlPointAt(ZrVector &)
{
    return -1;
}

void ZrFigText::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < cornerCount)
        return;
    const ZrVector p = candidate->position;
    if (creationStep == firstCornerStep) {
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = p;
    } else if (creationStep == oppositeCornerStep) {
        // Point 0 stays on the press. Dragging from (20, 30) to (90, 70) puts point 1 at (90, 30)
        // and point 3 at (20, 70).
        points.editPoint(2)->position = p;
        points.editPoint(1)->position = ZrVector(p.x, points.at(1)->position.y);
        points.editPoint(3)->position = ZrVector(points.at(3)->position.x, p.y);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigText::nextCreationStep()
{
    recompute();
    if (creationStep == firstCornerStep) {
        creationStep = oppositeCornerStep;
        // A provisional opposite corner, overwritten as soon as placeControlPoint runs in the next
        // step.
        if (points.count() >= cornerCount)
            points.editPoint(2)->position
                = points.at(0)->position + ZrVector(defaultSide, defaultSide);
        return false;
    }
    if (creationStep == oppositeCornerStep) {
        creationStep = completeStep;
        if (points.count() >= cornerCount) {
            const ZrVector p0 = points.at(0)->position;
            const ZrVector diagonal = points.at(2)->position - p0;
            // A frame without width or height is a click, wherever its
            // release snapped (to another box's corner beside the press,
            // say): the box of a click, at the press.
            if (ZrVector(diagonal.x, 0.0).isZero() || ZrVector(0.0, diagonal.y).isZero()) {
                // A press at (20, 30) released at (20, 75) has no width, so the opposite corner
                // becomes (120, 130). Points 1 and 3 need only one coordinate each, as the other
                // still comes from the press.
                points.editPoint(2)->position = p0 + ZrVector(defaultSide, defaultSide);
                points.editPoint(1)->position.x = p0.x + defaultSide;
                points.editPoint(3)->position.y = p0.y + defaultSide;
            }
        }
        // A drag up or to the left leaves point 0 away from the top-left, where the text starts.
        normaliseCorners();
        recompute();
    }
    return true;
}

void ZrFigText::normaliseCorners()
{
    if (points.count() != cornerCount)
        return;
    GADRectangle rect(points.at(0)->position, points.at(1)->position, points.at(2)->position,
        points.at(3)->position);
    // The absolute value accepts both directions along an axis, so a side running left counts as
    // horizontal. The tolerance of 1e-8 on the cosine allows a tilt of roughly 0.008 degrees.
    const auto parallel = [](ZrVector v, ZrVector direction) {
        return std::fabs(std::fabs(v.cosAngleTo(direction)) - 1.0) <= 1e-8;
    };
    // A frame that is not axis-aligned stays as it is.
    if (!parallel(rect.side1, ZrVector(1.0, 0.0)) || !parallel(rect.side2, ZrVector(0.0, 1.0)))
        return;
    // A box dragged from (100, 80) to (40, 30) ends with point 0 at (40, 30).
    rect.normalizeCornerOrder();
    // Written back reversed: point 0 is top-left on the screen.
    points.editPoint(0)->position = rect.corner3;
    points.editPoint(1)->position = rect.corner2;
    points.editPoint(2)->position = rect.corner1;
    points.editPoint(3)->position = rect.corner0;
}

void ZrFigText::recompute()
{
    if (points.count() < cornerCount)
        return;
    // In page units, as the page's hit tests, snaps and frames take it.
    frameShape.setCorners(
        points.mappedPoint(0), points.mappedPoint(1), points.mappedPoint(2), points.mappedPoint(3));
    needsUpdate = false;
}

ZrVector ZrFigText::pagePoint(int index)
{
    // Reverses the order: index 0 gives point 3 and index 3 gives point 0. An index of 4 gives -1
    // and so a default vector.
    const int stored = cornerCount - 1 - index;
    if (stored < 0 || stored >= points.count())
        return ZrVector();
    return points.at(stored)->position;
}

QString ZrFigText::statusTemplate()
{
    return tr("Text Box");
}

QString ZrFigText::labelTemplate()
{
    return QString();
}

bool ZrFigText::createAnnotation(ZrAnnotation *, QPoint)
{
    return false;
}

// Stores the text without laying it out; the flag waits in the record for the next layOutText. The
// frame keeps its size.
void ZrFigText::setText(
    const QString &html, const QString &plainText, ZrEquationMode mode, bool flag)
{
    ZrEditDataText *record = editData();
    record->html = html;
    record->plainText = plainText;
    record->equationMode = mode;
    record->refresh = flag;
    emit needUpdate();
}

void ZrFigText::setPage(ZrDrawWidget *newPage)
{
    page = newPage;
}

QRect ZrFigText::beginEdit(QWidget *editorWidget, QWidget *, void *)
{
    // The rectangle comes from the last draw, so it is still the default one if the box has not
    // been painted.
    const QRect result = editRect;
    editor = qobject_cast<ZrTextEditor *>(editorWidget);
    if (editor) {
        ZrEditDataText *record = editData();
        editor->loadDefaults(textDefaultsGroup);
        if (!record->html.isEmpty())
            editor->ui->textEdit->setHtml(record->html);
        else
            editor->resetText();
        editor->ui->automaths->setChecked(record->equationMode == EquationModeAuto);
        editor->equationOptions.bind(this, &record->equationOptions);
        // A box that was one whole equation becomes text with everything underlined. The mode
        // changes along with it, so a second beginEdit does not take this branch again, and the
        // underline comes back through the editor's HTML.
        if (record->equationMode == EquationModeEquation) {
            editor->ui->textEdit->selectAll();
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            editor->ui->textEdit->mergeCurrentCharFormat(underline);
            record->equationMode = EquationModeText;
        }
        // Connected after the loading above, so that filling a newly attached editor does not
        // trigger updateData through this connection.
        connect(
            editor, &ZrTextEditor::needUpdate, this, &ZrFigure::updateData, Qt::UniqueConnection);
    }
    editing = true;
    recompute();
    return result;
}

void ZrFigText::endEdit(void *)
{
    if (editor) {
        ZrEditDataText *record = editData();
        const QString plain = editor->plainText();
        // A lone space counts as no text, which makes isEmpty answer true for such a box.
        record->plainText = plain == QLatin1String(" ") ? QString() : plain;
        record->html = editor->html();
        disconnect(editor, &ZrTextEditor::needUpdate, this, &ZrFigure::updateData);
        editor->equationOptions.reset();
        editor->hide();
        editor = nullptr;
    }
    editing = false;
    // Has to follow the write-back above, because the frame is measured from the record and not
    // from the editor.
    fitFrameToText();
    recompute();
}

void ZrFigText::layOutText()
{
    ZrEditDataText *record = editData();
    richText.setHtml(record->html, &record->equationOptions,
        record->equationMode != EquationModeText, record->refresh, false);
    // The refresh request holds for one layout only; left set, it would be passed again at the
    // next paint.
    record->refresh = false;
}

// Measures without a paint in progress, using a one-pixel image that only supplies a resolution.
// At 96 dots per inch that is 96 / 0.0254, rounded to 3780 dots per metre.
void ZrFigText::measureText()
{
    layOutText();
    // The screen's resolution, as the page paints.
    const int dotsPerMetre = qRound(screenDpi / metresPerInch);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    // Opened only after the resolution is set, so that the measurement uses it.
    QPainter painter(&probe);
    textSize = richText.measure(&painter);
}

bool ZrFigText::isEmpty() const
{
    return editData()->plainText.isEmpty();
}

void ZrFigText::fitFrameToText()
{
    if (points.count() < cornerCount)
        return;
    // Measured now: the edit may end before any paint, or after changes
    // that no paint has measured yet.
    measureText();
    const ZrVector p0 = points.at(0)->position;
    ZrVector along = points.at(1)->position - p0;
    ZrVector down = points.at(3)->position - p0;
    // A collapsed side takes the upright direction, so the frame can grow.
    if (along.isZero())
        along = down.isZero() ? ZrVector(1.0, 0.0) : ZrVector(down.y, -down.x);
    if (down.isZero())
        down = ZrVector(-along.y, along.x);
    // At scale 2, text of 120 by 40 makes the sides 240 and 80 long. An upright box at (10, 10)
    // then gets its opposite corner at (250, 90), while point 0 stays put.
    const ZrVector u = GADMath::withLength(along, points.scale * textSize.width);
    const ZrVector v = GADMath::withLength(down, points.scale * textSize.height);
    points.editPoint(1)->position = p0 + u;
    points.editPoint(2)->position = p0 + u + v;
    points.editPoint(3)->position = p0 + v;
    needsUpdate = true;
}
