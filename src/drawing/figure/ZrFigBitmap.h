#pragma once

#include "GADRectangle.h"
#include "ZrEditDataBitmap.h"
#include "ZrFigure.h"

#include <QImage>

/// A picture in a rectangle of four points (top-left, top-right,
/// bottom-right, bottom-left as first drawn). The image travels in the
/// style record. Drawn the other way round it shows mirrored; rotation
/// moves it without turning it.
class ZrFigBitmap : public ZrFigure
{
    Q_OBJECT

public:
    ZrFigBitmap();
    ZrFigBitmap &operator=(const ZrFigBitmap &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// Asks for the image file; false (cancelling the creation) when the
    /// choice is cancelled or the file does not load.
    bool postAddDialog(QPoint pressPosition) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// Moves the picture so that its centre turns about centre.
    void rotate(double angle, ZrVector centre, double step, bool snap) override;
    bool isRotatable() const override { return false; }
    bool canTransform() override { return false; }
    /// Part 0 at the array scale, part 1 at scale 1, else empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// First press: all four corners; second: the opposite corner (a square
    /// with Shift).
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    void recompute() override;
    QString statusTemplate() override;

    /// The figure-base state of another figure, image included (undo).
    virtual void copyBaseFrom(const ZrFigure *other);
    /// The bounding rectangle of the four points at scale 1.
    virtual QRect frameRect();

    ZrEditDataBitmap *bitmapData() const { return static_cast<ZrEditDataBitmap *>(style.get()); }

    GADRectangle rect;

private:
    /// The image scaled to the rectangle and mirrored, kept while neither
    /// changes.
    const QImage &scaledImage(QSize size, bool horizontal, bool vertical);

    QImage scaled;
    qint64 scaledKey = 0;
    QSize scaledSize;
    bool scaledHorizontal = false;
    bool scaledVertical = false;
};
