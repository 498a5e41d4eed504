#pragma once

#include "GADPoint.h"
#include "ZrEditDataAnnotatedPoint.h"
#include "ZrFigLineBase.h"
#include "ZrLabelEngine.h"
#include "ZrMarkedPointFigure.h"
#include "ZrPaintUtilities.h"

#include <QSize>

class ZrFigAnnotatedPoint;

/// The marked-point dialog, installed by the property dialogs' library;
/// without one `showProperties` beeps.
class ZrMarkedPointDialogOpener
{
public:
    virtual ~ZrMarkedPointDialogOpener() = default;
    /// Loads the dialog from the point, runs it and applies it when accepted.
    virtual void editMarkedPoint(ZrFigAnnotatedPoint *point) = 0;

    /// Not owned; null removes it.
    static void install(ZrMarkedPointDialogOpener *opener);
    static ZrMarkedPointDialogOpener *installed();
};

/// A point of the drawing shown by a point mark with a label beside it
/// (type codes 27 and 69). P0 is the point, P1 the centre of the label; the
/// label moves alone, and moving the point carries the label along.
class ZrFigAnnotatedPoint : public ZrFigLineBase, public ZrMarkedPointFigure
{
    Q_OBJECT

public:
    /// Two points, type code 27, the "Point" defaults.
    ZrFigAnnotatedPoint();
    ZrFigAnnotatedPoint &operator=(const ZrFigAnnotatedPoint &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base style; from a circle figure also its centre mark.
    void copyStyleFrom(const ZrFigure *other) override;
    /// The nearer of the label point and the marked point.
    double hitTestShape(ZrVector pos, ZrFigure **hit) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The connecting line, the point's square and the label box.
    void drawControlPoints(QPainter *painter, double zoom) override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// Parts 0 (page) and 1 (stored): both points and the label box.
    QRect partRect(int part) override;
    /// Near the segment to the label, or inside the label box.
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// 1 inside the label box, 0 within the pick distance of the point.
    int controlPointAt(ZrVector &pos) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void recompute() override;
    ZrVector pagePoint(int index) override;
    int oppositeControlPoint(int index) override;
    bool canTransform() override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    /// A whole copy through `copyFrom`.
    ZrFigAnnotatedPoint &assign(const ZrFigAnnotatedPoint &other);
    /// A new copy of the style record.
    std::unique_ptr<ZrEditData> newStyleRecord();
    static QString pointTypeName();

    QString labelText() const override;
    void setLabelText(const QString &text) override;
    bool labelFontUnderlined() const override;
    int labelMode() const override;

    ZrEditDataAnnotatedPoint *pointData() const
    {
        return static_cast<ZrEditDataAnnotatedPoint *>(style.get());
    }

    /// The marked point.
    GADPoint point;
    /// The label's size at the last paint: its grab box.
    QSize labelSize;

private:
    /// The label box at centre, the label's size times factor.
    QRect labelBox(ZrVector centre, double factor) const;
    /// Paints the label centred on P1 and answers its size.
    QSizeF drawLabel(QPainter *painter);

    ZrLabelEngine labelEngine;
    /// The text label's size, measured again when its text or font changes.
    ZrTextMeasure labelMeasure;
};
