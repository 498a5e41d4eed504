#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class ZrFigTreeDiagram;

/// What the design dialog ("Design Tree Diagram") answers when accepted.
struct ZrTreeDesign
{
    QString description = QStringLiteral("2,3,3");
    /// The Space slider's value; the tree keeps a tenth of it.
    int spaceValue = 0;
    /// Arrowhead kinds (the arrow combos' item data) and sizes.
    int startArrow = 0;
    int startArrowSize = 10;
    int midArrow = 0;
    int midArrowSize = 10;
    int endArrow = 0;
    int endArrowSize = 10;
    bool branchProbabilities = false;
    bool vertexProbabilities = false;
    bool fractions = false;
    QFont font;
    QColor color = Qt::black;
};

/// The tree diagram's two dialogs, installed by the property dialogs'
/// library. Without one, the tree tool creates nothing and the tree's
/// properties are the figure base's.
class ZrTreeDialogOpener
{
public:
    virtual ~ZrTreeDialogOpener() = default;
    /// Runs "Design Tree Diagram"; nothing when it is rejected.
    virtual std::optional<ZrTreeDesign> designTree(ZrFigTreeDiagram *tree) = 0;
    /// Runs "Tree Diagram Properties"; true when "Ungroup Now" was chosen.
    virtual bool askUngroup(ZrFigTreeDiagram *tree) = 0;

    /// Not owned; null removes it.
    static void install(ZrTreeDialogOpener *opener);
    static ZrTreeDialogOpener *installed();
};
