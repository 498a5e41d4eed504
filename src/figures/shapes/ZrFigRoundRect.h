#pragma once

#include "GADRoundRect.h"
#include "ZrEditDataRoundRect.h"
#include "ZrFigRectBase.h"

/// The rounded-rectangle dialog, installed by the property dialogs'
/// library; without one `showProperties` beeps.
class ZrRoundRectDialogOpener
{
public:
    virtual ~ZrRoundRectDialogOpener() = default;
    /// Loads the dialog from the record, runs it and answers whether it was
    /// accepted, with the edited values in the record.
    virtual bool editRoundRect(ZrFigure *figure, ZrEditDataRoundRect *record) = 0;

    /// Not owned; null removes it.
    static void install(ZrRoundRectDialogOpener *opener);
    static ZrRoundRectDialogOpener *installed();
};

/// The rectangle of tool 20 with rounded corners: control points 0 to 3 are
/// the upright frame A, B, C, D, point 4 the radius handle H on side A-B at
/// the radius from A. Corners are cut to half the shorter side when drawn;
/// the stored radius stays. Not rotatable, no snap sides.
class ZrFigRoundRect : public ZrFigRectBase
{
    Q_OBJECT

public:
    static constexpr int handleIndex = 4;

    ZrFigRoundRect();
    ZrFigRoundRect &operator=(const ZrFigRoundRect &other);

    /// Fill, then outline, of the rounded path.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Parts 1 to 4: the point at start on straight side 1 to 4; parts 5 to
    /// 8: corner curve 1 to 4 sampled from start to end.
    void samplePoint(QPoint *points, double start, double end, bool forward, int edge, int *count,
        int capacity) override;
    bool isRotatable() const override;
    QString variableValue(const QString &name) override;
    /// The whole record, radius included.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The dialog on the record; accepted, `applyDialog`. Answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// Nothing: the rounded rectangle offers no snap sides.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// H slides on side A-B; a corner moves keeping the opposite one. Either
    /// way the radius is then limited to half of |AB|.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Two clicks at opposite corners (no Shift); H at the radius from A.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Step 0 -> 2 (false), 2 -> 4 (true); complete otherwise.
    bool nextCreationStep() override;
    /// The rounded shape from the mapped corners and the radius, then the
    /// frame.
    void recompute() override;
    int shapeCount() override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// Fewer control points than the class has mark the stream damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigRoundRect &assign(const ZrFigRoundRect &other);
    /// The dialog's values: the record's fields and radius, then H at the
    /// radius from A along A-B (A when B = A), not limited.
    void applyDialog(const ZrEditDataRoundRect &edited);

    ZrEditDataRoundRect *roundData() const
    {
        return static_cast<ZrEditDataRoundRect *>(style.get());
    }

    GADRoundRect roundShape;

private:
    /// H at r from A towards B (A when B = A), r the radius.
    void placeHandle(double r);
};
