#pragma once

#include "GADCircle.h"
#include "ZrEditDataClock.h"
#include "ZrFigRectBase.h"

class ZrFigClock;

/// The clock's property dialog, installed by the property dialogs' library;
/// answers whether it was accepted. Without one, `showProperties` beeps and
/// answers 0.
class ZrClockDialogOpener
{
public:
    virtual ~ZrClockDialogOpener() = default;
    virtual bool editClock(ZrFigClock *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrClockDialogOpener *opener);
    static ZrClockDialogOpener *installed();
};

/// An analogue clock face (tool 63) in a square frame showing the time
/// typed as text: ticks, numerals, hands and a centre dot, every part a
/// fraction of the face's radius.
class ZrFigClock : public ZrFigSquareBase
{
    Q_OBJECT

public:
    /// Four corners, type code 63, "$time", the record from "Clock" and the
    /// time "12:00".
    ZrFigClock();
    ZrFigClock &operator=(const ZrFigClock &other);

    /// Face, ticks, numerals (not in render mode 3), hands, centre dot.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The face's arc from angle start to end in the sense given.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    /// "$time": the time text as stored; anything else empty.
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    /// A `ZrEditDataClock` with the whole record.
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<GADBase> newGadShape() override;
    /// Mode 0: the face's square at the figure's scale; 1: at scale 1.
    QRect partRect(int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// Corner index to the candidate keeping the square.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 puts every corner at the candidate, step 2 spans a square.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    /// The face from the mapped corners A, B, D.
    void recompute() override;
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigClock &assign(const ZrFigClock &other);
    std::unique_ptr<ZrEditDataClock> newClockEditData();
    static QString variableName(int index);

    /// Splits the time text into `hours`, `minutes` and `seconds`: digit
    /// runs with any single separator, or digits alone (the last two the
    /// minutes); carries by division, the hours modulo 12.
    void parseTime(const QString &text);

    ZrEditDataClock *clockData() const { return static_cast<ZrEditDataClock *>(style.get()); }

    GADCircle faceCircle;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

private:
    double checkedScale();
    void drawTicks(QPainter *painter, const ZrPen &pen, ZrVector c, double r);
    void drawNumerals(QPainter *painter, ZrVector c, double r);
    void drawHands(QPainter *painter, const ZrPen &pen, ZrVector c, double r);
};
