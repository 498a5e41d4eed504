#pragma once

#include "ZrEditDataVenn.h"
#include "ZrFigGroup.h"

#include <QPoint>

#include <array>

class ZrFigVenn2;
class ZrFigVenn3;

/// The Venn diagrams' property dialogs, installed by the property dialogs'
/// library; each answers whether its dialog was accepted. Without one,
/// `showProperties` beeps and answers 0.
class ZrVennDialogOpener
{
public:
    virtual ~ZrVennDialogOpener() = default;
    virtual bool editVenn2(ZrFigVenn2 *figure) = 0;
    virtual bool editVenn3(ZrFigVenn3 *figure) = 0;

    /// Not owned; null removes it.
    static void install(ZrVennDialogOpener *opener);
    static ZrVennDialogOpener *installed();
};

/// The layout of a Venn diagram in per mille of its frame: its children in
/// list order and its label texts in drawing order.
struct ZrVennLayout
{
    enum class Role { Region, Circle, Universe, Arc, Box };
    struct Child
    {
        Role role = Role::Region;
        /// Regions: the outline generator and the shading flag.
        int (*outline)(QPoint *points) = nullptr;
        int flag = -1;
        /// Arcs and the box: the text that shows them.
        int text = -1;
        /// Circles, rectangles and arcs: the four frame corners.
        std::array<QPoint, 4> corners {};
        /// Arcs: start, stop and middle point.
        std::array<QPoint, 3> arc {};
    };
    struct Label
    {
        int text = -1;
        int x = 0;
        int y = 0;
        int alignment = 0;
    };
    const Child *children = nullptr;
    int childCount = 0;
    const Label *labels = nullptr;
    int labelCount = 0;
};

/// A ready-made Venn diagram: a group of regions, circles, the universe
/// rectangle, label arcs and the universe's label box, built through the
/// factory in per mille of the frame; the record shades regions and names
/// sets and regions.
class ZrFigVennBase : public ZrFigGroup
{
    Q_OBJECT

public:
    /// Children by the layout, through the factory (a code the factory
    /// does not know is skipped), then placed in the frame; true.
    bool initialize() override;
    /// Children by their role and the record, then the label texts.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    /// `updateTransform`(false) and `recompute`; true (no dialog).
    bool postAddDialog(QPoint pressPosition) override;
    /// The frame creation; the children follow the frame.
    void placeControlPoint(GADAttractedPoint *candidate) override;

    ZrVennRecord *vennData() const { return static_cast<ZrVennRecord *>(style.get()); }
    virtual const ZrVennLayout &layout() const = 0;

protected:
    ZrFigVennBase() = default;
    /// The frame corners, the code and the record (font and colour from
    /// "Venn").
    void setUp(int code, std::unique_ptr<ZrVennRecord> record);
};

/// The two-set diagram (type code 57).
class ZrFigVenn2 : public ZrFigVennBase
{
    Q_OBJECT

public:
    ZrFigVenn2();
    /// The group snapshot assignment (children shared) with the whole record.
    ZrFigVenn2 &operator=(const ZrFigVenn2 &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The whole record from a two-set record, else the base part.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    QString statusTemplate() override;
    const ZrVennLayout &layout() const override;

    ZrEditDataVenn2 *venn2Data() const { return static_cast<ZrEditDataVenn2 *>(style.get()); }
};

/// The three-set diagram (type code 58).
class ZrFigVenn3 : public ZrFigVennBase
{
    Q_OBJECT

public:
    ZrFigVenn3();
    ZrFigVenn3 &operator=(const ZrFigVenn3 &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    QString statusTemplate() override;
    const ZrVennLayout &layout() const override;

    ZrEditDataVenn3 *venn3Data() const { return static_cast<ZrEditDataVenn3 *>(style.get()); }
};
