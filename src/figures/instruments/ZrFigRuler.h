#pragma once

#include "GADRectangle.h"
#include "ZrEditDataRuler.h"
#include "ZrFigLine.h"

class QPaintDevice;

/// The ruler (type code 7): a line figure with a body laid alongside its
/// segment and a scale in millimetres, centimetres, points or inches whose
/// zero stands at control point 0 (1 with a reversed scale). Its style
/// record is a `ZrEditDataRuler`; the line record stays with the line part.
class ZrFigRuler : public ZrFigLine
{
    Q_OBJECT

public:
    /// Beyond this many ticks (a 100 m millimetre ruler) no scale is drawn.
    static constexpr double maximumTicks = 100000;

    ZrFigRuler();
    ZrFigRuler &operator=(const ZrFigRuler &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base record (with `locked`); a ruler's font too.
    void copyStyleFrom(const ZrFigure *other) override;
    /// The line's variables; "$length" always with 2 decimals.
    QString variableValue(const QString &name) override;
    /// The whole record; another family's record gives its base fields.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// No snap candidates.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    /// The hit rectangle laid out from the points as they are, the text
    /// measured on the screen (part 1 times the scale).
    QRect partRect(int part) override;
    /// Inside the hit rectangle of the last paint; the tolerance is not used.
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The segment between the stored positions.
    void recompute() override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigRuler &assign(const ZrFigRuler &other);
    ZrEditDataRuler *rulerData() const { return record; }

    /// The filled body and the body widened to two text heights.
    GADRectangle body;
    GADRectangle hitRect;

private:
    /// The body along the points: the text height on the device (the
    /// screen for none), the vectors across and the body's ends.
    struct Layout
    {
        double textHeight = 0.0;
        ZrVector offsetVec;
        ZrVector widthVec;
        ZrVector textVec;
        ZrVector start;
        ZrVector end;
    };
    /// Sets `body` and `hitRect` from the points as they are.
    Layout layOut(QPaintDevice *device);

    /// Owned by `style`.
    ZrEditDataRuler *record = nullptr;
};
