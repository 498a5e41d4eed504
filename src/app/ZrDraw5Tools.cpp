/*
 * Builds the window's actions and toolbars and keeps them in step with the chosen tool, the
 * connection state and the current drawing style. The drawing tools come from one table, whose
 * tool number indexes toolActions and whose group number picks a menu button. A tool choice passes
 * through chooseTool, which updates button, action and current page together. The actions have to
 * exist before the toolbars are filled, and the document before its editors can be placed in their
 * bars. The update methods can be called repeatedly, since they refill or reload what is already
 * there.
 */
#include "ZrDraw5.h"

#include "ZrColorButton.h"
#include "ZrConstantPanel.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFigure.h"
#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrGraphToolPanel.h"
#include "ZrImageUtilities.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPaintUtilities.h"
#include "ZrShadeStyleCombo.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>

namespace {
// One row makes one action. The texts stay untranslated in the table and pass through tr() when
// createDrawToolsToolbar makes the action.
struct ToolEntry
{
    // Index into toolActions and the number handed to the page's setTool. It has to be unique and
    // below toolCount: two rows with one number would share a single slot of toolActions.
    int tool;
    /// 0 ... 10, or -1 for an action outside the groups.
    int group;
    const char *text;
    /// Null when the tool tip is the text.
    const char *toolTip;
    // Serves twice, as the slot to connect and as the source of the icon's file name, so renaming
    // a slot also means renaming its picture in the resources.
    const char *slot;
};

// The tool actions in creation order: Select, groups 0 to 3, Marked Point,
// groups 4 and 5, the ellipse, arc and angle groups, Flood Fill, groups 9
// and 10. Tools 25, 26, 28 and 29 have no action.
const ToolEntry toolEntries[] = {
    {0, -1, "Select", nullptr, SLOT(toolSelect())},
    {1, 0, "Line", "Line Defined by End Points", SLOT(toolLine())},
    {2, 0, "Midpoint Line", "Line Defined by Mid Point and One End Point",
        SLOT(toolLineMidPoint())},
    {3, 0, "Ray", "Ray With Two Points for Direction and a Third for Length",
        SLOT(toolLineThreePoint())},
    {4, 0, "Rise/Run Line", "Line Defined by an End Point and Rise/Run", SLOT(toolLineXY())},
    {5, 0, "Length/Angle Line", "Line Defined by an End Point and Length/Angle",
        SLOT(toolLineRTH())},
    {6, 0, "Line From Defaults", "Line Using Current Defaults", SLOT(toolLineFromDefault())},
    {7, 0, "Ruler", "Customizable Ruler", SLOT(toolRuler())},
    {8, 1, "Centre/Radius Circle", "Circle Defined by Centre and Point on Circumference",
        SLOT(toolCircleCentreRadius())},
    {9, 1, "Diameter Circle", "Circle Defined Two Points on a Diameter",
        SLOT(toolCircleDiameter())},
    {10, 1, "Three Point Circle", "Circle Defined by Three Points on Circumference",
        SLOT(toolCircleThreePoint())},
    {11, 1, "Circle", "Circle Defined by a Bounding Square", SLOT(toolCircleBoundingRect())},
    {12, 1, "Compass", "Compass Tool", SLOT(toolCircleCompass())},
    {13, 2, "Rectangle", nullptr, SLOT(toolRectangle())},
    {14, 2, "Angled Rectangle", nullptr, SLOT(toolRectangleAngled())},
    {15, 2, "Parallelogram", nullptr, SLOT(toolParallelogram())},
    {16, 2, "Rhombus", nullptr, SLOT(toolRhombus())},
    {17, 2, "Kite", "Kite Defined By Two Sides", SLOT(toolKite1())},
    {18, 2, "Kite", "Kite Defined by Side and Axis", SLOT(toolKite2())},
    {19, 2, "Trapezium", nullptr, SLOT(toolTrapezium())},
    {20, 2, "Rounded Rectangle", nullptr, SLOT(toolRectangleRounded())},
    {21, 2, "Import Picture", nullptr, SLOT(toolPicture())},
    {22, 3, "Auto Text/Equation Box", nullptr, SLOT(toolAutoMaths())},
    {23, 3, "Text Box", nullptr, SLOT(toolText())},
    {24, 3, "Equation Box", "Text Box Preselected for Equations", SLOT(toolEquation())},
    {27, -1, "Marked Point", nullptr, SLOT(toolMarkedPoint())},
    {39, 4, "Smoothed Line", nullptr, SLOT(toolSmoothedCurve())},
    {40, 4, "Bezier Curve", nullptr, SLOT(toolBezierCurve())},
    {30, 5, "Triangle", nullptr, SLOT(toolTriangleScalene())},
    {31, 5, "Isosceles Triangle", nullptr, SLOT(toolTriangleIsoscelesBase())},
    {32, 5, "Isosceles Triangle", nullptr, SLOT(toolTriangleIsoscelesSide())},
    {33, 5, "Equilateral Triangle", nullptr, SLOT(toolTriangleEquilateral())},
    {34, 5, "Right Triangle", nullptr, SLOT(toolTriangleRightBase())},
    {35, 5, "Right Triangle", nullptr, SLOT(toolTriangleRightHypotenuse())},
    {36, 5, "Polygon", nullptr, SLOT(toolPolygon())},
    {37, 5, "Regular Polygon", nullptr, SLOT(toolPolygonRegularCentre())},
    {38, 5, "Regular Polygon", nullptr, SLOT(toolPolygonRegularSide())},
    {41, 6, "Ellipse Defined by Axis", nullptr, SLOT(toolEllipseAxis())},
    {42, 6, "Ellipse Defined by Foci", nullptr, SLOT(toolEllipseFoci())},
    {43, 6, "Ellipse Defined by Bounding Rectangle", nullptr, SLOT(toolEllipseBoundingRect())},
    {44, 7, "Arc Defined by Three Points", nullptr, SLOT(toolArcThreePoint())},
    {45, 7, "Arc Defined by Centre and End Points", nullptr, SLOT(toolArcCentre())},
    {46, 7, "Elliptical Arc", nullptr, SLOT(toolArcElliptical())},
    {47, 7, "Compass", "Arc Using Compass", SLOT(toolArcCompass())},
    {48, 8, "Mark Angle", nullptr, SLOT(toolAngleOneClick())},
    {49, 8, "Mark Angle", nullptr, SLOT(toolAngleTwoClick())},
    {50, 8, "180 Degree Protractor", nullptr, SLOT(toolProtractor180())},
    {51, 8, "360 Degree Protractor", nullptr, SLOT(toolProtractor360())},
    {52, 8, "Bearings", nullptr, SLOT(toolBearings())},
    {53, -1, "Flood Fill", nullptr, SLOT(toolFloodFill())},
    {54, 9, "Function Graph", nullptr, SLOT(toolFunctionGraph())},
    {55, 9, "Statistics Graph", nullptr, SLOT(toolStatGraph())},
    {56, 9, "Normal Distribution Curves", nullptr, SLOT(toolNormalCurve())},
    {57, 9, "Two Circle Venn Diagram", nullptr, SLOT(toolVenn2())},
    {58, 9, "Three Circle Venn Diagram", nullptr, SLOT(toolVenn3())},
    {59, 9, "Number Line", nullptr, SLOT(toolNumberLine())},
    {60, 9, "Graph Papers", "Graph Papers, Grids and Dots", SLOT(toolGridPapers())},
    {61, 9, "Unit Circle", nullptr, SLOT(toolUnitCircle())},
    {62, 9, "Tree Diagram", nullptr, SLOT(toolTreeDiagram())},
    {63, 9, "Clock", nullptr, SLOT(toolClock())},
    {64, 10, "Select Gallery Image", nullptr, SLOT(toolGallerySelect())},
    {65, 10, "Use Gallery Image", nullptr, SLOT(toolGalleryUse())},
};

// These four sizes are unscaled; each goes through dpiScaledSize or dpiScaledSquare where it is
// used.
constexpr int toolIconSide = 24;
constexpr int manageIconSide = 24;
constexpr int textEditorBarHeight = 100;
constexpr int annotationBarHeight = 120;

// Derives the icon from the slot, so the table needs no icon column: "1toolLine()" loses its first
// character and its last two, which gives :/DrawTools/Resources/toolLine.png. This works for slots
// without parameters only; "1toolX(int)" would leave "toolX(in".
QString toolIconPath(const char *slot)
{
    // A SLOT() text is a code digit, the name and "()".
    QString name = QLatin1String(slot + 1);
    name.chop(2);
    return QStringLiteral(":/DrawTools/Resources/") + name + QStringLiteral(".png");
}
} // namespace

// The result -1 has two meanings: the tool has an action outside the groups, as 27 does, or it has
// no row at all, as with 25. A caller that must tell them apart has to look at toolActions, as
// chooseTool does.
int ZrDraw5::toolGroupOf(int tool)
{
    for (const ToolEntry &entry : toolEntries)
        if (entry.tool == tool)
            return entry.group;
    return -1;
}

void ZrDraw5::createActions()
{
    createBaseActions();
    createDrawingActions();
    saveToGalleryAction = new QAction(
        resourceIcon(QStringLiteral(":/Menus/saveToGallery.png")), tr("Save To Gallery"), this);
    // The key sequence is translated too, so a language can use another key.
    saveToGalleryAction->setShortcut(QKeySequence(tr("Ctrl+T")));
    connect(saveToGalleryAction, &QAction::triggered, this, &ZrDraw5::saveToGallery);
    gridAction
        = new QAction(resourceIcon(QStringLiteral(":/Menus/grid.png")), tr("&Grid..."), this);
    connect(gridAction, &QAction::triggered, this, &ZrDraw5::gridPreferences);
    // finished is also emitted on a cancel, which interviewComplete tells apart by the result. The
    // unique connection keeps a repeated call from running that handler twice.
    connect(&interviewWizard, &QWizard::finished, this, &ZrDraw5::interviewComplete,
        Qt::UniqueConnection);
}

void ZrDraw5::createToolBars()
{
    mainToolBar = new QToolBar(tr("Manage Zr Draw"), this);
    // QMainWindow::saveState() identifies toolbars by object name, and saveFile writes that state
    // into each document, so the names of the bars should stay unique and unchanged.
    mainToolBar->setObjectName(QStringLiteral("ManageZrDraw"));
    mainToolBar->setIconSize(dpiScaledSquare(manageIconSide));
    mainToolBar->setFloatable(false);
    mainToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, mainToolBar);
    createBaseToolBars();
    createStyleToolBars();
    createDrawToolsToolbar();
    // Needs mainToolBar, without which it returns at once, and the actions from createActions,
    // since it passes over those that are still null.
    updateMainToolBar();
    enableButtons();
    createTransientToolbars();
}

void ZrDraw5::createDrawToolsToolbar()
{
    drawToolsBar = new QToolBar(tr("Draw Tools"), this);
    drawToolsBar->setObjectName(QStringLiteral("DrawTools"));
    drawToolsBar->setIconSize(dpiScaledSize(toolIconSide, toolIconSide));
    drawToolsBar->setFloatable(false);
    drawToolsBar->setMovable(false);
    // Shows the tool tips even while the window is inactive.
    drawToolsBar->setAttribute(Qt::WA_AlwaysShowToolTips);
    addToolBar(Qt::LeftToolBarArea, drawToolsBar);
    // The menus have to exist before the table is walked, because each grouped action is handed
    // its menu as it is made.
    for (int group = 0; group < toolGroupCount; ++group)
        createToolMenuButton(toolGroupButtons[size_t(group)], toolGroupMenus[size_t(group)]);

    toolActionGroup = new QActionGroup(this);
    for (const ToolEntry &entry : toolEntries) {
        QMenu *menu = entry.group >= 0 ? toolGroupMenus[size_t(entry.group)] : nullptr;
        // A reference, so that addToolAction stores the new action directly in the slot of its
        // tool. Numbers without a row, such as 25, get no action, which is why chooseTool tests
        // for null.
        QAction *&action = toolActions[size_t(entry.tool)];
        addToolAction(action, resourceIcon(toolIconPath(entry.slot)), tr(entry.text),
            entry.toolTip ? tr(entry.toolTip) : tr(entry.text), menu, nullptr, entry.slot);
        QToolButton *button = entry.group >= 0 ? toolGroupButtons[size_t(entry.group)] : nullptr;
        // The first row of a group gives the button its initial face: Line for group 0, Triangle
        // (30) for group 5. Later rows find a default action and leave it; chooseTool replaces it
        // when another tool of the group is picked.
        if (button && !button->defaultAction())
            button->setDefaultAction(action);
    }
    toolActions[ToolSelect]->setChecked(true);

    const auto addButton
        = [this](int group) { drawToolsBar->addWidget(toolGroupButtons[size_t(group)]); };
    // The table sets the order inside a menu, these calls the order on the bar. A new group needs
    // an entry here as well, or its menu is filled but its button never appears.
    drawToolsBar->addAction(toolActions[ToolSelect]);
    for (int group : {0, 1, 2, 3})
        addButton(group);
    drawToolsBar->addAction(toolActions[ToolMarkedPoint]);
    for (int group : {4, 5, 6, 7, 8})
        addButton(group);
    drawToolsBar->addAction(toolActions[ToolFloodFill]);
    for (int group : {9, 10})
        addButton(group);
}

// Expects createGraphics to have run: without a document the bars are still created, but they stay
// without their editors.
void ZrDraw5::createTransientToolbars()
{
    // The document's text editor, annotation toolbar, graph toolbar and
    // constants panel join these toolbars.
    textEditorBar = new QToolBar();
    textEditorBar->setObjectName(QStringLiteral("TextEditor"));
    textEditorBar->setMaximumHeight(dpiScaledSquare(textEditorBarHeight).height());
    annotationBar = new QToolBar();
    annotationBar->setObjectName(QStringLiteral("Annotation"));
    annotationBar->setMaximumHeight(dpiScaledSquare(annotationBarHeight).height());
    addToolBar(Qt::BottomToolBarArea, annotationBar);
    addToolBar(Qt::BottomToolBarArea, textEditorBar);
    if (ZrDrawCollection *document = drawCollection()) {
        // createGraphics makes the editor without a parent; adding it here gives it to the bar,
        // which then owns it.
        if (document->textEditor)
            textEditorBar->addWidget(document->textEditor);
        if (document->annotationToolbar)
            annotationBar->addWidget(document->annotationToolbar);
    }
    // An explicit hide keeps the bars from appearing along with the main window. isHidden(), which
    // cleanUp and showGraphEditor test, reports this state even while the window itself is not on
    // screen.
    annotationBar->hide();
    textEditorBar->hide();
    graphEditorBar = new QToolBar();
    graphEditorBar->setObjectName(QStringLiteral("GraphEditor"));
    addToolBar(Qt::RightToolBarArea, graphEditorBar);
    if (ZrDrawCollection *document = drawCollection()) {
        if (document->graphToolbar())
            graphEditorBar->addWidget(document->graphToolbar());
        graphEditorBar->addSeparator();
        if (document->constantsPanel())
            graphEditorBar->addWidget(document->constantsPanel());
    }
    graphEditorBar->hide();
}

// Refills the bar for an OLE session, a connected drawing or a plain document. A plain document
// with one page gets New, Open, Save and Print but no page actions; with two pages it gets both. A
// connected one has the page actions even with one page, and the return actions in place of the
// file actions. It has to run again when the page count or connectTarget changes, as addGraphic
// and applyWindowState do.
void ZrDraw5::updateMainToolBar()
{
    if (!mainToolBar)
        return;
    // Takes the actions off the bar without deleting them, so the same pointers can be added again
    // below.
    mainToolBar->clear();
    const auto add = [this](QAction *action) {
        if (action)
            mainToolBar->addAction(action);
    };
    if (oleMode != OleNone) {
        for (QAction *action : {saveAction, printAction, cutAction, copyAction, pasteAction,
                 copyGraphicAndReturnAction, returnWithoutUpdateAction})
            add(action);
        mainToolBar->addSeparator();
        add(aboutAction);
        // Leaves before the connect icon and the folder action are touched, so both keep their
        // earlier state in an OLE session.
        return;
    }
    const bool connected = connectTarget != ConnectNone;
    if (!connected)
        for (QAction *action : {newAction, openAction, saveAction, printAction})
            add(action);
    if (connected || (collection && collection->count() > 1)) {
        add(addGraphicAction);
        add(addCopyGraphicAction);
    }
    for (QAction *action : {cutAction, copyAction, pasteAction, connectAction})
        add(action);
    if (connectAction)
        updateConnectIcon();
    if (connected) {
        add(copyGraphicAndReturnAction);
        add(returnWithoutUpdateAction);
    }
    mainToolBar->addSeparator();
    add(aboutAction);
    // The folder action is not placed on this bar; only its enabled state follows the connection.
    if (openContainingFolderAction)
        openContainingFolderAction->setEnabled(connected);
}

// Makes a tool current everywhere it shows. For 34 the button of group 5 takes the Right Triangle
// action as its face, that action is checked and the current page gets setTool(34). A number
// without an action, such as 25, changes no button but still reaches the page.
void ZrDraw5::chooseTool(int tool)
{
    suspendFocusIn();
    const int group = toolGroupOf(tool);
    // The range is tested before indexing, so a number outside the table of actions yields null
    // instead of a read past its end.
    QAction *action = tool >= 0 && tool < toolCount ? toolActions[size_t(tool)] : nullptr;
    if (action && group >= 0 && toolGroupButtons[size_t(group)])
        toolGroupButtons[size_t(group)]->setDefaultAction(action);
    // Picking either angle tool replaces the level that loadGlobalSettings read; choosing another
    // tool afterwards does not bring the old one back.
    if (tool == ToolAngleOneClick || tool == ToolAngleTwoClick) {
        gadLevel = 2;
        enableButtons();
    }
    // Needed because the choice can come from code rather than a click, as in toolGallerySelect.
    if (action)
        action->setChecked(true);
    // Only the current page is told. A page added later takes the tool over from it in addGraphic.
    if (ZrDrawCollection *document = drawCollection())
        if (ZrDrawWidget *page = document->currentPage())
            page->setTool(tool);
}

// Ends with the use tool whatever the selection gave, and also when there is no page, so the
// gallery button is left showing Use Gallery Image.
void ZrDraw5::toolGallerySelect()
{
    chooseTool(ToolGallerySelect);
    if (ZrDrawWidget *page = currentDrawPage())
        page->gallerySelect();
    chooseTool(ToolGalleryUse);
}

void ZrDraw5::showGraphEditor()
{
    ZrDrawCollection *document = drawCollection();
    ZrConstantPanel *panel = document ? document->constantsPanel() : nullptr;
    // Runs on every call, even with the bar already open, so the panel is given the constants of
    // the page that is current now. Without a page it keeps the set it had.
    if (panel) {
        if (ZrDrawWidget *page = document->currentPage())
            panel->setConstantSet(&page->constants);
        panel->arrangeRows();
    }
    // Syncing and taking the focus happen only when the bar opens; a repeated call therefore does
    // not pull the focus out of a field in use. The sync comes first, so the bar appears with its
    // values in place.
    if (graphEditorBar && graphEditorBar->isHidden()) {
        if (document)
            document->syncGraphToolbar();
        graphEditorBar->show();
        graphEditorBar->setFocus();
    }
}

// Loads the current style globals into the line and fill controls; the bars made by
// createTransientToolbars are not touched. The one null test stands for all six controls, so they
// have to be created together.
void ZrDraw5::updateTransientToolbars()
{
    if (!lineStyleCombo)
        return;
    // The setters below would otherwise emit change signals as though the user had picked the
    // values. The blockers lift when the method returns.
    const QSignalBlocker blockLineStyle(lineStyleCombo);
    const QSignalBlocker blockLineWidth(lineWidthCombo);
    const QSignalBlocker blockLineColor(lineColorButton);
    const QSignalBlocker blockFillStyle(fillStyleCombo);
    const QSignalBlocker blockFillColor(fillColorButton);
    const QSignalBlocker blockOpacity(fillOpacitySlider);
    // A style missing from the list gives index -1, which leaves the combo with nothing selected.
    lineStyleCombo->setCurrentIndex(lineStyleCombo->findData(gCurrentLineStyle));
    // Set as text, so a thickness that is not in the list can be shown too.
    lineWidthCombo->setEditText(gCurrentLineThickness);
    lineColorButton->setColor(gCurrentLineColor);
    fillStyleCombo->setCurrentIndex(fillStyleCombo->findData(gCurrentFillStyle));
    // The fill colour is split over two controls: with an alpha of 128 the button shows the same
    // colour at 255 and the slider stands at 128.
    QColor opaqueFill = gCurrentFillColor;
    opaqueFill.setAlpha(255);
    fillColorButton->setColor(opaqueFill);
    fillOpacitySlider->setValue(gCurrentFillColor.alpha());

    bool opacityApplies = false;
    if (ZrDrawCollection *document = drawCollection()) {
        if (ZrDrawWidget *page = document->currentPage()) {
            // The tool decides first, and a selection can only switch opacity off, not on. With
            // nothing selected the tool's answer stands.
            opacityApplies = page->currentTool() != ToolFloodFill;
            for (ZrFigure *figure : std::as_const(page->selection.items)) {
                if (figure) {
                    if (figure->typeCode == ToolFloodFill)
                        opacityApplies = false;
                    // Only the first figure that is not null counts: a flood fill further back in
                    // the selection leaves the slider enabled.
                    break;
                }
            }
        }
    }
    fillOpacitySlider->setEnabled(opacityApplies);
}
