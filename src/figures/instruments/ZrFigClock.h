#pragma once

#include "GADCircle.h"
#include "ZrEditDataClock.h"
#include "ZrFigRectBase.h"

class ZrFigClock;

/// The clock property dialog, installed by the property dialogs' library:
/// loads the dialog from the figure, runs it and applies it when accepted.
/// Without one, `showProperties` beeps.
class ZrClockDialogOpener
{
public:
    virtual ~ZrClockDialogOpener() = default;
    virtual void editClock(ZrFigClock *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrClockDialogOpener *opener);
    static ZrClockDialogOpener *installed();
};

/// The clock face of tool 63: a circular face inscribed in a square frame
/// with ticks, numerals, hands and a centre dot, showing the time typed in
/// its record (the hands follow the text at every repaint).
class ZrFigClock : public ZrFigSquareBase
{
    Q_OBJECT

public:
    ZrFigClock();
    ZrFigClock &operator=(const ZrFigClock &other);

    /// Face, ticks, numerals (not in render mode 3), hands and centre dot.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The face's arc from angle start to end in the sense forward picks.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    /// "$time": the time text as stored; anything else empty.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    /// `newClockEditData`.
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The clock dialog; answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// The face's bounding square: part 0 at the figure's scale, 1 in page
    /// units, otherwise empty.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Moves corner index keeping the opposite corner and the square.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 puts every corner at the candidate; step 2 spans a square
    /// from A.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    /// The face from the mapped corners A, B and D; the frame shape is left.
    void recompute() override;
    /// Mapped corner 3 - index.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than four mark the stream
    /// damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigClock &assign(const ZrFigClock &other);
    /// A copy of the whole record.
    std::unique_ptr<ZrEditDataClock> newClockEditData() const;
    /// "$time" for 0; empty otherwise.
    static QString variableName(int index);
    /// Splits the time text into `hours` (0 to 11), `minutes` and `seconds`
    /// (0 to 59), carrying whole minutes and hours.
    void parseTime(const QString &text);

    ZrEditDataClock *clockData() const { return dynamic_cast<ZrEditDataClock *>(style.get()); }

    GADCircle faceCircle;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

private:
    double checkedScale();
    void drawTicks(QPainter *painter, const ZrPen &pen, ZrVector centre, double radius);
    void drawNumerals(QPainter *painter, ZrVector centre, double radius);
    void drawHands(QPainter *painter, const ZrPen &pen, ZrVector centre, double radius);
};
