#pragma once

#include "ZrEditDataGridDot.h"
#include "ZrFigRectBase.h"
#include "ZrGridDotLattice.h"

class ZrFigGridDot;

/// The grid paper's property dialog, installed by the property dialogs'
/// library: loads the dialog from the figure, runs it and applies it when
/// accepted ("Set As Default" writing "GridDot"); answers whether it was
/// accepted. Without one, `showProperties` beeps and answers 0.
class ZrGridDotDialogOpener
{
public:
    virtual ~ZrGridDotDialogOpener() = default;
    virtual bool editGridDot(ZrFigGridDot *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrGridDotDialogOpener *opener);
    static ZrGridDotDialogOpener *installed();
};

/// Grid and dot paper (tool 60): an upright panel filled with a Cartesian,
/// isometric, polar, hexagonal or alternative isometric lattice of lines or
/// dots. New points snap to the lattice and stay attached to their offset
/// from its origin.
class ZrFigGridDot : public ZrFigNoRotateRectBase
{
    Q_OBJECT

public:
    /// Four corners, type code 60, a record read from "GridDot".
    ZrFigGridDot();
    ZrFigGridDot &operator=(const ZrFigGridDot &other);

    /// Under construction the frame's outline; normally the lattice, each
    /// family of primitives painted only when it counts at most
    /// `ZrGridDotLattice::maxPrimitives`.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The base fields; from another grid paper also the four grid pens.
    void copyStyleFrom(const ZrFigure *other) override;
    /// The lattice origin plus the target's offsets (parameter, parameter2);
    /// the missing point for a `coord` outside 0..4.
    ZrVector pointForTarget(const ZrAttachmentTarget &target) override;
    bool hasOwnGrid() const override { return true; }
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// The installed opener's dialog; answers 0.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    /// The nearest lattice position as one "Point on graph paper" candidate
    /// attached to this figure; none when a spacing or angle it divides by
    /// is not positive.
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    /// An empty shape, so nothing intersects the paper; the figure's own
    /// intersection list stays.
    void addShapeToList(ZrIntersectionList *list, int part) override;
    bool isOnFigure(ZrVector pos) override;
    QString statusTemplate() override;
    QString labelTemplate() override;
    /// The base records; fewer control points than four mark the stream
    /// damaged.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    ZrFigGridDot &assign(const ZrFigGridDot &other);

    ZrEditDataGridDot *gridData() const { return static_cast<ZrEditDataGridDot *>(style.get()); }

    /// A size text in page units (hundredths of a millimetre); a bare number
    /// is in the "Measurement"/"Length" unit. An unreadable text gives 0 (no
    /// spacing).
    static double spacingOf(const QString &text);
    /// The lattice origin of the frame: its bottom-left corner, the centre
    /// for polar paper.
    static ZrVector latticeOrigin(const ZrGridDotLattice::Frame &frame, int coord);
    /// The offset d snapped to the record's lattice with spacings M and m;
    /// false when a spacing or angle it divides by is not positive or the
    /// `coord` is unknown.
    static bool snapOffset(
        const ZrEditDataGridDot &record, double major, double minor, ZrVector &d);

private:
    ZrGridDotLattice::Frame mappedFrame() const;
};
