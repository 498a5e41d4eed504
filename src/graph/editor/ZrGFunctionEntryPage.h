#pragma once

#include "ZrPropertiesPage.h"

#include <QRect>
#include <QString>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPainter;
class QRadioButton;
class QSlider;
class QTextEdit;
class ZrColorButton;
class ZrGraphWidget;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrOptionFunction4;
class ZrPointStyleCombo;
class ZrShadeStyleCombo;

/// What the two function pages share: the editor with one function per
/// line, the typeset preview of the selected line, the main-curve and point
/// widgets, the inequation shading and the angle unit. The pages edit the
/// live graph; only its user functions count (the boundary functions of the
/// shading are never shown, addressed or used as an options source).
class ZrGFunctionEntryPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// Where the functions page and the quick entry page differ.
    struct Rules
    {
        /// Empty editor lines make no function (line i still selects
        /// function i and supplies options source i).
        bool skipEmptyLines;
        /// Every fill rewrites the editor, not only a changed text.
        bool alwaysRewriteText;
        /// "Solid Shading if Possible" is enabled only while the feasible
        /// region alone is shaded.
        bool solidFollowsRegion;
        /// updateDefaults writes slot k's shade brush only while the
        /// selection names a function.
        bool defaultShadeNeedsFunction;
    };

    ZrGFunctionEntryPage(ZrGraphWidget *graph, const Rules &rules, QWidget *parent);

    /// The graph's user functions into the editor, one per line.
    void fillFunctionText();
    /// The editor's lines, lower-cased, become the graph's functions; each
    /// takes the options of the function at its index, or of the defaults
    /// slot index mod 10 past them.
    void applyFunctionText();
    /// The user functions of the graph (0 without one).
    int functionCount() const;
    /// Why the selected function is not drawn, as the preview shows it in
    /// place of the function; empty when it is drawn (or has no text).
    QString refusalText();

    ZrGraphWidget *graph;
    /// The editor line of the cursor; past the functions only when the
    /// graph has none yet.
    int selectedFunction = 0;
    /// Where the preview is painted, in page coordinates.
    QRect previewRect;
    /// What fillFunctionText last wrote into the editor.
    QString shownText;

    QTextEdit *functionEntry = nullptr;
    QWidget *equationwidget = nullptr;
    QGroupBox *FunctionGroup = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_8 = nullptr;
    ZrLineStyleCombo *LineStyle = nullptr;
    ZrLineWidthCombo *LineWidth = nullptr;
    ZrPointStyleCombo *PointStyle = nullptr;
    QSlider *PointSize = nullptr;
    ZrColorButton *FunctionColor = nullptr;
    QGroupBox *groupBox = nullptr;
    QRadioButton *HalfPlanes = nullptr;
    QRadioButton *FeasibleRegion = nullptr;
    QCheckBox *SolidShading = nullptr;
    ZrShadeStyleCombo *ShadeStyle = nullptr;
    ZrColorButton *ShadeColor = nullptr;
    QLabel *label_9 = nullptr;
    QSlider *ShadeOpacity = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QRadioButton *Degrees = nullptr;
    QRadioButton *Radians = nullptr;

public slots:
    /// Shows the look of function n, or of defaults slot n mod 10 past the
    /// functions.
    virtual void updateWidgetsFromSelected(int n);
    /// Stores the look widgets into the selected function; nothing past the
    /// functions. The argument is ignored.
    virtual void updateSelectedFromWidgets(int);
    virtual void updateSelectedFromWidgets();
    void updateWidgetsFromShading();
    void updateShadingFromWidgets();
    void cursorPositionChanged();
    void functionsChanged();

protected:
    /// The shared widgets, parented to the page; the pages lay them out.
    /// The style grid is returned unplaced for the page's own group.
    QGridLayout *buildSharedWidgets();
    /// The connections both pages make, after their first fill.
    void connectSharedWidgets();
    /// The look loaded by updateWidgetsFromSelected: function n's options
    /// or defaults slot n mod 10.
    const ZrOptionFunction4 &sourceOptions(int n) const;
    /// The selected function's options; null past the functions.
    ZrOptionFunction4 *selectedOptions() const;
    /// Main-curve and point widgets into a record: the functions page's
    /// order (width, style, colour) or the quick entry page's (colour,
    /// width, style); a style combo with no current item keeps its field.
    void storeMainCurve(ZrOptionFunction4 &options, bool colourFirst) const;
    /// The angle group from the plane options.
    void loadAngleSystem();
    /// The angle group into the plane options (degrees or radians).
    void storeAngleSystem();
    /// The shading widgets into the graph options' brush or slot's brush,
    /// as updateDefaults writes them.
    void storeDefaultShading(int slot);
    /// The defaults slot of updateDefaults.
    int defaultsSlot() const;
    /// The equation preview of the selected function.
    void paintPreview(QPainter &painter);

private:
    Rules rules;
    /// The text refusalText judged last, and its answer.
    QString judgedText;
    QString judgedRefusal;
};
