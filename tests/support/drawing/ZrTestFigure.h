#pragma once

#include "GADCircle.h"
#include "GADLine.h"
#include "ZrCircleLike.h"
#include "ZrEditData.h"
#include "ZrFigure.h"

/// A family style record for tests: the base record, version 1 and a
/// label text.
class ZrTestEditData : public ZrEditData
{
public:
    void write(QDataStream &stream) const override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    void assignFrom(const ZrTestEditData &other);

    qint16 version = 1;
    QString label = QStringLiteral("test");
    /// Set by the factory's family step (the text box's equation mode, say).
    int mode = -1;
};

/// One call of drawFill or draw, with the painter state it met.
struct ZrTestDrawCall
{
    bool fill = false;
    ZrPen pen;
    QBrush brush;
    bool antialiasing = false;
    /// The page positions of the points when it was drawn.
    QVector<QPointF> points;
};

/// A two-point figure whose shape is the line through its points; like a
/// line, its pagePoint is the other end. It records what it is asked to
/// draw.
class ZrTestFigure : public ZrFigure
{
    Q_OBJECT

public:
    ZrTestFigure();
    ZrTestFigure &operator=(const ZrTestFigure &other);

    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void recompute() override;
    ZrVector pagePoint(int index) override;
    /// A copy of the line, as a family answers.
    std::unique_ptr<GADBase> newGadShape() override { return line.clone(); }
    void drawFill(QPainter *painter, const ZrPen &pen, const QBrush &brush) override;
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    /// One shape, counted in `shapeCountCalls`.
    int shapeCount() override;
    ZrTestEditData *testData() const { return static_cast<ZrTestEditData *>(style.get()); }
    /// Sets both points and rebuilds the line.
    void place(ZrVector a, ZrVector b);

    GADLine line;
    int recomputeCount = 0;
    int shapeCountCalls = 0;
    QVector<ZrTestDrawCall> calls;
};

/// A circle figure: point 0 the centre, point 1 on the rim.
class ZrTestCircle : public ZrFigure, public ZrCircleLike
{
    Q_OBJECT

public:
    ZrTestCircle();
    void recompute() override;
    bool isCircle() const override { return true; }
    std::unique_ptr<GADBase> newGadShape() override { return circle.clone(); }
    void place(ZrVector centre, double radius);
    ZrVector circleCentre() const override { return circle.centre; }
    double circleRadius() const override { return circle.radius; }

    GADCircle circle;
};

/// Two further classes, to tell the factory's classes apart.
class ZrTestFigureMid : public ZrTestFigure
{
    Q_OBJECT
};

class ZrTestFigureRay : public ZrTestFigure
{
    Q_OBJECT
};

/// A registered test line (code 1) from a to b, its shape built.
ZrTestFigure *makeTestLine(ZrVector a, ZrVector b);

/// Registers the drawing library's figures, then the test classes: code 8
/// (`ZrTestCircle`), codes 1 (`ZrTestFigure`, no brush; the family
/// step stores the line option in `mode`), 2 (`ZrTestFigureMid`), 3
/// (`ZrTestFigureRay`), each stored as itself, and 22 to 26 (`ZrTestFigure`
/// stored as 23, mode 2, 0, 1, 0, 1; no pen and no brush for 22 to 24).
void registerTestFigures();
