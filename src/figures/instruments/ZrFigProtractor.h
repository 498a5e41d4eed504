#pragma once

#include "GADArc.h"
#include "GADLine.h"
#include "GADRectangle.h"
#include "ZrFigLineMid.h"

/// The half-circle protractor (type code 50): a midpoint line whose centre
/// (control point 0) and zero mark (1) fix a half disc standing on the side
/// of d turned a quarter turn, with two rings of degree numbers, 0 to 180
/// from the zero mark inside and 180 to 0 outside. It has no record of its
/// own (the line record) and no property dialog.
class ZrFigProtractor : public ZrFigLineMid
{
    Q_OBJECT

public:
    ZrFigProtractor();
    ZrFigProtractor &operator=(const ZrFigProtractor &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The figure base's: a beep, 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// No snap candidates.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    /// The frame laid out from the points as they are (part 1 times the
    /// scale).
    QRect partRect(int part) override;
    /// The baseline, the right-angle radius, then the outer arc, of the
    /// last paint.
    bool distanceTest(ZrVector pos, double tolerance) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigProtractor &assign(const ZrFigProtractor &other);

    GADRectangle frame;
    GADArc outerArc;
    GADLine rightAngleRadius;
};
