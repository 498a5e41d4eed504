#pragma once

#include "GADCircle.h"
#include "GADLine.h"
#include "GADRectangle.h"
#include "ZrEditDataProtractor360.h"
#include "ZrFigLineMid.h"

/// The full-circle protractor (type code 51): a midpoint line whose centre
/// (control point 0) and zero mark (1) fix a ring of 360 marks numbered
/// anticlockwise or clockwise (`ZrEditDataProtractor360`, the figure's
/// style record), an inner ring reading the angle to the nearer half of
/// the baseline, and two windows.
class ZrFigProtractor360 : public ZrFigLineMid
{
    Q_OBJECT

public:
    ZrFigProtractor360();
    ZrFigProtractor360 &operator=(const ZrFigProtractor360 &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The whole record (with antiClockwise); another family's record
    /// gives its base fields.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    QRect partRect(int part) override;
    /// The baseline, the perpendicular diameter, then the outer circle.
    bool distanceTest(ZrVector pos, double tolerance) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigProtractor360 &assign(const ZrFigProtractor360 &other);
    ZrEditDataProtractor360 *protractorData() const { return record; }

    GADRectangle frame;
    GADCircle outerCircle;
    GADLine perpendicularDiameter;

private:
    /// Owned by `style`.
    ZrEditDataProtractor360 *record = nullptr;
};
