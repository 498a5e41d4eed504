#pragma once

#include "ZrEditDataLine.h"
#include "ZrFigLineBase.h"
#include "ZrLabelEngine.h"

class ZrFigLine;

/// The line family's dialogs, installed by the property dialogs' library.
/// Without one the figures keep the base behaviour: `showProperties` beeps
/// and the entry of tools 4 and 5 leaves the line as clicked.
class ZrLineDialogOpener
{
public:
    virtual ~ZrLineDialogOpener() = default;
    /// The line property dialog on the figure; answers as `showProperties`.
    virtual int showLineProperties(ZrFigLine *figure, ZrUndoList *undoList) = 0;
    /// The end-point entry: two captions and texts; false when cancelled.
    virtual bool editEndPoint(
        const QString &firstCaption, const QString &secondCaption, QString *first, QString *second)
        = 0;

    /// Not owned; null removes it.
    static void install(ZrLineDialogOpener *opener);
    static ZrLineDialogOpener *installed();
};

/// The entry of tools 4 (x and y) and 5 (length and angle).
namespace ZrLineEntry {
/// The captions and texts the entry opens with for the segment start ->
/// end in the length unit.
void texts(int typeCode, ZrVector start, ZrVector end, int unit, QString *firstCaption,
    QString *secondCaption, QString *first, QString *second);
/// The end point the two texts give from start (y and angles upwards).
ZrVector endPoint(
    int typeCode, ZrVector start, const QString &first, const QString &second, int unit);
/// Whether both texts read as finite numbers (the length, and the second
/// length or the angle).
bool readable(int typeCode, const QString &first, const QString &second, int unit);
} // namespace ZrLineEntry

/// A segment with arrow heads and a label between two clicked points
/// (tools 1, 4, 5 and 6).
class ZrFigLine : public ZrFigLineBase
{
    Q_OBJECT

public:
    ZrFigLine();
    ZrFigLine &operator=(const ZrFigLine &other);

    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base part always; the line part from figures of type codes 1-6.
    void copyStyleFrom(const ZrFigure *other) override;
    QString variableValue(const QString &name) override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The end-point entry of tools 4 and 5, run again (after a beep) with
    /// the texts as typed while they do not read; false when it is
    /// cancelled.
    bool postAddDialog(QPoint pressPosition) override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The segment's points; the score of an end attached to another figure
    /// is halved.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    /// Part 0: page positions of the ends; 1: stored positions; else empty.
    QRect partRect(int part) override;
    /// Two clicks; the label goes to the side the segment runs to.
    bool nextCreationStep() override;
    void recompute() override;
    /// The other end.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    /// The settings group "Line" into the record.
    void loadDefaults(bool full);
    ZrFigLine &assign(const ZrFigLine &other);
    /// Ends the entry: the end point from the two texts, unattached; type
    /// code 1.
    void applyEntry(const QString &first, const QString &second);

    /// The line record: the style record of the line figures; kept apart
    /// for figures that install their own (`installStyleRecord`).
    ZrEditDataLine *lineData() const { return lineRecord; }

    /// The family's painter: segment, arrow heads and label from start to
    /// end (page positions; the mapped points measure).
    void drawSegment(QPainter *painter, const ZrPen &pen, const QBrush &brush, ZrVector start,
        ZrVector end, ZrVector mappedStart, ZrVector mappedEnd);

protected:
    /// The variables of a segment from a to b with midpoint mid and length.
    QString segmentVariable(
        const QString &name, ZrVector a, ZrVector b, ZrVector mid, double length);
    QRect spannedRect(ZrVector a, ZrVector b) const;
    /// labelSide from the stored ends.
    void setLabelSide();
    /// Makes record the figure's style record (painted with, saved, read
    /// and copied); the line record stays with the line part.
    void installStyleRecord(std::unique_ptr<ZrEditData> record);

private:
    /// Owned by `style`, or by `separateLineRecord` once another record is
    /// installed.
    ZrEditDataLine *lineRecord = nullptr;
    std::unique_ptr<ZrEditDataLine> separateLineRecord;
    ZrLabelEngine labelEngine;
};
