#pragma once

#include "GADFilledRect.h"
#include "ZrEditDataAnnotation.h"
#include "ZrFigure.h"
#include "ZrInPlaceEditFigure.h"

#include <QPointer>
#include <QRectF>

class ZrAnnotationMiniToolbar;
class ZrTextEditor;

/// An annotation on the page: control point 0 is the anchor (it may be
/// attached to a figure), points 1 to 4 the box corners (top-left,
/// top-right, bottom-right, bottom-left). The box always takes the size of
/// the text plus the margin; the text is typed in place.
class ZrFigAnnotation : public ZrFigure, public ZrInPlaceEditFigure
{
    Q_OBJECT

public:
    ZrFigAnnotation();
    ~ZrFigAnnotation() override;
    ZrFigAnnotation &operator=(const ZrFigAnnotation &other);

    /// Copies the target into point 0's attachment, then the parameters
    /// from the figure of targetId.
    void applyAttachmentTarget(const ZrAttachmentTarget &target) override;
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    void setStyle(const ZrFigureStyle &value) override;
    ZrFigureStyle getStyle() const override;
    /// Swaps the style record only.
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    void drawControlPoints(QPainter *painter, double zoom) override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    void rotate(double angle, ZrVector centre, double step, bool snap) override;
    /// Moves the box (points 1 to 4); the anchor stays.
    bool translate(ZrVector offset) override;
    /// Fits the box to the text, then the base paint.
    void paint(QPainter *painter, bool atUnitScale, void *context) override;
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Only the anchor (point 0) moves by dragging.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    bool moveControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// After a drag the anchor is stored again with attachment kind 16.
    void attachControlPoint(int index, GADAttractedPoint candidate, bool store, bool skip) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    /// Point i is the page position of point 4 - i.
    ZrVector pagePoint(int index) override;
    bool canTransform() override { return false; }
    QString statusTemplate() override;
    QString labelTemplate() override;
    void setText(
        const QString &html, const QString &plainText, ZrEquationMode mode, bool flag) override;

    // In-place editing.
    void setPage(ZrDrawWidget *) override { }
    QRect beginEdit(QWidget *editor, QWidget *toolbar, void *context) override;
    void endEdit(void *context) override;
    bool isEmpty() const override { return false; }
    void setFromAnnotation(const ZrAnnotation &annotation, int targetFigureId) override;

    /// Points 1 to 4 from the rectangle (page units) times the array scale.
    void setFrame(const QRectF &rect);
    /// The box sides become margin + text width and margin + text height
    /// (times the array scale) from point 1.
    void fitBox();

    ZrEditDataAnnotation *editData() const
    {
        return static_cast<ZrEditDataAnnotation *>(style.get());
    }
    ZrAnnotation &annotation() const { return editData()->annotation; }

    GADFilledRect frameShape;
    QPointer<ZrTextEditor> editor;
    QPointer<ZrAnnotationMiniToolbar> toolbar;

private:
    /// Point index in page units, as the page hit-tests and the annotation
    /// (painted at 1 / the array's scale) keeps its anchor.
    ZrVector pageVector(int index);
};
