#pragma once

#include "GADRectangle.h"
#include "ZrEditDataUnitCircle.h"
#include "ZrFigLineBase.h"
#include <optional>

/// The unit circle (type code 61) of an angle a: a circle about control
/// point 0 through the angle point (1), page-aligned axes with tenth marks,
/// the radius to the angle point, the sine, cosine, tangent and cotangent
/// segments, the angle as an arc or a sector, and the angle's values as "$"
/// variables. The angle follows the drags of the angle point, the keys
/// Home, Up, Down, PageUp and PageDown, and the typed angle text.
class ZrFigUnitCircle : public ZrFigLineBase
{
    Q_OBJECT

public:
    /// Typed angles beyond this many turns either way are refused.
    static constexpr double maximumTurns = 100;

    ZrFigUnitCircle();
    ZrFigUnitCircle &operator=(const ZrFigUnitCircle &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    bool isGraphLike() const override;
    /// Home, Up, Down, PageUp and PageDown turn the angle (to 0, by one or
    /// ten degrees), each in an undo group with the figure's snapshot from
    /// before the step; the annotation is not used. True when handled.
    bool graphKeyEvent(QKeyEvent *event, ZrUndoList *undoList, ZrAnnotation *annotation) override;
    QString variableValue(const QString &name) override;
    /// Also the angle, its reduced value and the turns of a unit circle.
    void copyFrom(const ZrFigure *source) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The dialog; when accepted, the angle from its text.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The segment's snap points, as the line's.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    /// The frame laid out from the points as they are (part 1 times the
    /// scale).
    QRect partRect(int part) override;
    /// Inside the hit rectangle of the last paint; the tolerance is not used.
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// The centre moves alone; the angle point stays on its circle.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Two clicks; the angle point's direction is then rounded to a degree.
    bool nextCreationStep() override;
    /// The segment between the mapped positions, as the line's.
    void recompute() override;
    /// The stored position of the other point.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The record, then the angle: from the angle text when it reads, else
    /// from the points (which stay as read).
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// "$angle", "$degrees", "$radians", "$sin", "$cos", "$tan", "$cot"
    /// for 0 to 6, else empty.
    static QString variableName(int i);
    ZrFigUnitCircle &assign(const ZrFigUnitCircle &other);

    /// The angle from the record's text: a grave accent marks degrees, "pi"
    /// radians (and wins). A text that does not read, is not finite or lies
    /// beyond `maximumTurns` leaves the angle and mode and rewrites the text;
    /// false then.
    bool setAngleFromText();
    /// The radians an angle text gives in the mode (which a grave accent or
    /// pi, as "pi" or its character, replaces); none for a text that does not
    /// read, is not finite or lies beyond `maximumTurns`.
    static std::optional<double> radiansOfText(QString text, qint32 &mode);
    /// The angle of the angle point's direction, in [0, 2pi); the texts follow.
    void angleFromPoints();
    /// The angle text from the angle in the record's mode.
    void updateAngleText();
    /// Reduces the angle into (-2pi, 2pi), counting the turns, and moves the
    /// angle point there on its circle.
    void applyAngle();
    /// The angle from start about centre: one degree a step, widening by
    /// growth per turn beyond one turn; an arrow head at its end.
    void drawAngleArc(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start,
        double angle, double growth, bool arrow, int arrowSize, int arrowStyle);

    ZrEditDataUnitCircle *unitCircleData() const { return record; }

    GADRectangle frame;
    GADRectangle hitRect;
    /// Radians, anticlockwise on the page from the positive x axis.
    double angle = 0.0;
    double reducedAngle = 0.0;
    qint32 turns = 0;
    /// The texts `variableValue` last made.
    QString radianText;
    QString sinText;
    QString cosText;
    QString tanText;
    QString cotText;

private:
    /// Degrees of the angle (0 within 0.01 degree of a full turn) and its
    /// radian text.
    double degreesAndRadianText(QString *radians) const;
    void angleAfterRead();
    /// `frame` and `hitRect` about the circle and the tangent and cotangent
    /// segments shown, from the points as they are.
    void layOutFrame();

    /// Owned by `style`.
    ZrEditDataUnitCircle *record = nullptr;
};
