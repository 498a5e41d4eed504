#pragma once

#include "GADFilledRect.h"
#include "GADRectangle.h"
#include "ZrAERichText.h"
#include "ZrEditDataText.h"
#include "ZrFigure.h"
#include "ZrInPlaceEditFigure.h"

#include <QPointer>
#include <QRect>

class ZrTextEditor;

/// A text box: rich text with equations inside a frame of four control
/// points (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left as
/// created), typed in place through the document's text editor. The text
/// runs from point 0 towards point 1; the frame takes the text's size when
/// an edit ends.
class ZrFigText : public ZrFigure, public ZrInPlaceEditFigure
{
    Q_OBJECT

public:
    ZrFigText();
    ~ZrFigText() override;
    ZrFigText &operator=(const ZrFigText &other);

    /// Fills the frame with the brush and no pen, unless an editor is bound.
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// No dialog: 0, no beep; the page then starts in-place editing.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// No automatic marked points at the corners.
    bool isRotatable() const override { return false; }
    /// Mirrors the points and reverses their order, so the text is never
    /// mirrored.
    void reflect(const GADLine &mirror) override;
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// No point of a text box can be grabbed.
    int controlPointAt(ZrVector &pos) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    /// Point i is the stored position of point 3 - i.
    ZrVector pagePoint(int index) override;
    bool canTransform() override { return true; }
    QString statusTemplate() override;
    QString labelTemplate() override;
    bool createAnnotation(ZrAnnotation *annotation, QPoint pos) override;
    void setText(
        const QString &html, const QString &plainText, ZrEquationMode mode, bool flag) override;

    // In-place editing.
    void setPage(ZrDrawWidget *page) override;
    QRect beginEdit(QWidget *editor, QWidget *toolbar, void *context) override;
    void endEdit(void *context) override;
    bool isEmpty() const override;
    void setFromAnnotation(const ZrAnnotation &, int) override { }

    /// The frame takes the text size, measured at the screen's resolution,
    /// times the array scale from point 0, along the old top and left sides
    /// (upright where a side has collapsed).
    void fitFrameToText();

    ZrEditDataText *editData() const { return static_cast<ZrEditDataText *>(style.get()); }

    GADFilledRect frameShape;
    bool editing = false;
    /// The upright frame's bounds at scale 1 at the last paint.
    QRect editRect;
    GADRectangle uprightFrame;
    /// The page of the last edit; not used beyond being kept, null once the
    /// page is gone.
    QPointer<ZrDrawWidget> page;
    ZrAESize textSize {};
    ZrAERichText richText;
    /// The bound editor; not owned.
    QPointer<ZrTextEditor> editor;

private:
    ZrVector pageVector(int index);
    /// Gives the record's text to `richText`.
    void layOutText();
    /// `textSize` of the laid-out text at the page's resolution.
    void measureText();
    /// Creation's last step: axis-aligned corners in screen order.
    void normaliseCorners();
};
