#pragma once

#include "ZrFigureProperties.h"
#include "ZrTreeDialogOpener.h"
#include "ZrTreeLayout.h"

#include <QFont>

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrFigLine;
class ZrLineEndCombo;
class ZrLineMidCombo;
class ZrLineStartCombo;

/// "Design Tree Diagram": the design text, the space left for labels, the
/// branches' arrowheads, the probability labels and the label font, with a
/// live preview of the branches. It opens with the "Tree" group, which
/// "Set As Default" writes at once; OK is its only button.
class ZrTreePostAdd : public ZrFigureProperties
{
    Q_OBJECT

public:
    /// Numbers above this are read as it.
    static constexpr int maxBranches = 50;

    explicit ZrTreePostAdd(QWidget *parent = nullptr);

    /// The design the widgets show.
    ZrTreeDesign design() const;
    /// The font row's font: family, size (a length in points; one that does
    /// not read keeps the size shown at opening), bold and italic.
    QFont labelFont() const;

    /// The preview's counts of a design text: its numbers (one branch for a
    /// text without digits), each at most `maxBranches`; the levels end at
    /// a first 0.
    static ZrTreeLayout::Counts previewCounts(const QString &text);
    /// The branches of the design on the area (pixels), all drawn with one
    /// line; nothing for no level or a design beyond the tree's line bound.
    void paintPreview(QPainter *painter, const QRect &area) const;

    QLineEdit *description = nullptr;
    QSlider *space = nullptr;
    ZrLineStartCombo *startArrow = nullptr;
    ZrLineMidCombo *midArrow = nullptr;
    ZrLineEndCombo *endArrow = nullptr;
    QSlider *startSize = nullptr;
    QSlider *midSize = nullptr;
    QSlider *endSize = nullptr;
    QCheckBox *branch = nullptr;
    QCheckBox *vertices = nullptr;
    QCheckBox *fractions = nullptr;
    ZrDialogFontRow fontRow;
    QWidget *preview = nullptr;

public slots:
    /// Writes "Tree" from the widgets now; no beep.
    void setAsDefault() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void loadDefaults();
    /// A picker's current data; no current item gives the value read.
    static int pickerValue(const QComboBox *combo, int read);
    /// The branches of one node from (x0, middle of y0..y1) to the next
    /// column, in count bands.
    void drawBranches(QPainter *painter, ZrFigLine &line, double f, double x0, double y0, double x1,
        double y1, int count) const;

    QFont shownFont;
    int readStart = 0;
    int readMid = 0;
    int readStop = 0;
};

/// "Tree Diagram Properties": a tree is edited by ungrouping it. "Ungroup
/// Now" accepts, Cancel rejects.
class ZrTreeRightClick : public QDialog
{
    Q_OBJECT

public:
    explicit ZrTreeRightClick(QWidget *parent = nullptr);

    QPushButton *ungroup = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
