#pragma once

#include "ZrFigGroup.h"
#include "ZrTreeLayout.h"

#include <QColor>
#include <QFont>

struct ZrTreeDesign;

/// A probability tree (type code 62): a group of line figures built level
/// by level from a design text such as "2,3,3". The design fields live
/// only while the tree is designed; a saved tree is its group of lines.
class ZrFigTreeDiagram : public ZrFigGroup
{
    Q_OBJECT

public:
    /// The value `showProperties` answers when the user chose to ungroup.
    static constexpr int ungroupAnswer = 62;

    ZrFigTreeDiagram();
    /// The snapshot assignment: `copyBaseFrom`, the children stay.
    ZrFigTreeDiagram &operator=(const ZrFigTreeDiagram &other);

    /// Runs the design dialog through the installed opener and builds the
    /// tree. A closed window, a design beyond `ZrTreeLayout::maxLines`
    /// (which beeps) and a missing opener build nothing and answer false,
    /// so the tool creates nothing.
    bool postAddDialog(QPoint pressPosition) override;
    /// "Tree Diagram Properties" through the opener: `ungroupAnswer` when
    /// the user chose to ungroup, else 0; the base's without an opener.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The figure-base state of `ZrFigure::copyFrom`, not the children.
    virtual void copyBaseFrom(const ZrFigure *source);

    /// Takes the design's fields and parses its description.
    void applyDesign(const ZrTreeDesign &design);
    /// Appends the design's lines to the children (new line figures of the
    /// tree's registry); false, appending nothing, when the design has more
    /// than `ZrTreeLayout::maxLines` lines.
    bool buildLines();

    double space = 0;
    qint32 rootCount = 1;
    ZrTreeLayout::Counts branchCounts {};
    qint32 startArrow = 0;
    qint32 startArrowSize = 10;
    qint32 endArrow = 0;
    qint32 endArrowSize = 10;
    qint32 midArrow = 0;
    qint32 midArrowSize = 10;
    QFont font;
    QColor color = Qt::black;
    bool branchProbabilities = false;
    bool vertexProbabilities = false;
    bool fractions = false;
};
