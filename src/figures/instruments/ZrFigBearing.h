#pragma once

#include "GADLine.h"
#include "GADPoint.h"
#include "ZrEditDataBearing.h"
#include "ZrFigure.h"
#include "ZrNorthFigure.h"
#include <optional>

/// A bearing (type code 52): the direction from an origin (control point
/// 0) to a target (1) as the clockwise angle from a north arm (the north
/// point, 2), with the letter N, an optional compass cross, the target line
/// and an arc from north to the target. Every bearing of a page shares one
/// north: dragging a north point emits `newNorth`, and the page turns the
/// north arm of each of its bearings (`setNorth`).
class ZrFigBearing : public ZrFigure, public ZrNorthFigure
{
    Q_OBJECT

public:
    enum ControlPoint { Origin = 0, Target = 1, NorthPoint = 2 };

    ZrFigBearing();
    ZrFigBearing &operator=(const ZrFigBearing &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// "$bearing", "$true", "$compass", "$relative" (any case); any other
    /// name gives an empty text.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The target line becomes the main shape; a copy of it.
    std::unique_ptr<GADBase> newGadShape() override;
    /// Part 0: page positions, 1: stored positions, else empty. The origin,
    /// the target and the square of half side 1.2 times the north arm about
    /// the origin.
    QRect partRect(int part) override;
    /// Near the north arm or the target arm (shown or not).
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The origin carries the north point along; the target moves alone;
    /// the north point announces the page's new north.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The first click places all three points, the north point 1000 units
    /// straight up.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the second click.
    bool nextCreationStep() override;
    void recompute() override;
    /// The origin for 1 and 2, the target otherwise.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    void setNorth(ZrVector north) override;
    void connectNewNorth(QObject *receiver, std::function<void(ZrVector)> handler) override;

    ZrFigBearing &assign(const ZrFigBearing &other);
    QString extraText() const { return QString(); }
    /// "$bearing", "$true", "$compass", "$relative" for 0 to 3, else empty.
    static QString variableName(int i);

    /// The clockwise angle from the north arm to the target arm in whole
    /// degrees, in (0, 360] (1000-based values for a zero arm).
    double bearingAngle() const;
    /// Three digits and the degree sign: "005°", "045°", "360°".
    QString trueBearingText() const;
    /// "N 45°E"; a compass point on the axes.
    QString quadrantText() const;
    /// One of the 16 points; "Error" outside 0 to 360.
    QString compassPointText() const;
    /// By the record's `bearingStyle`; "Error" for another style.
    QString bearingText() const;
    /// Digits, a compass point or a quadrant bearing ("N45E", "ES10");
    /// false (nothing changed) for anything else, an empty text included.
    bool parseBearing(const QString &text);
    /// The degrees clockwise from north of a bearing text: a number from 0
    /// to 360, a compass point or a quadrant bearing; none for anything else.
    static std::optional<double> degreesOfText(const QString &text);
    /// Turns the target arm to degrees clockwise from north (reduced into
    /// 0 to 360, 360 kept); false (nothing changed) when not finite.
    bool setBearing(double degrees);

    ZrEditDataBearing *bearingData() const { return record; }

    GADPoint originShape;
    GADLine targetLine;

signals:
    /// The north arm (north point minus origin) after its point was dragged.
    void newNorth(ZrVector north);

private:
    /// Owned by `style`.
    ZrEditDataBearing *record = nullptr;
};
