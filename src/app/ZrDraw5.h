#pragma once

#include "ZrDrawTool.h"
#include "ZrEOptions.h"
#include "ZrMainWindow.h"
#include "ZrOptionGraph4.h"
#include "ZrOptionStat3.h"

#include <QToolButton>

#include <array>

class QIcon;
class QSlider;
class ZrColorButton;
class ZrDrawCollection;
class ZrDrawWidget;
class ZrEWizardPageStandardFont;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrShadeStyleCombo;
class ZrZoomCombo;

/// The drawing main window: its drawing actions, menus, style toolbars and
/// form, the tool actions kept in step with the page's tool, the cursor of
/// the drawing area, the zoom picker and the bottom panels. The document's
/// own operations (the file, the tool actions and commands, the Draw Tools
/// toolbar) are filled in by the program's window.
class ZrDraw5 : public ZrMainWindow
{
    Q_OBJECT

public:
    /// Tool numbers 0 ... toolCount - 1 have a tool action.
    static constexpr int toolCount = ToolGalleryUse + 1;

    explicit ZrDraw5(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    /// The base deletes the pages and the document: their signals stop
    /// reaching this window first.
    ~ZrDraw5() override;

    /// The form: name, size, placeholder central widget, menu and status bar.
    static void setupUi(QMainWindow *window);

    void createDrawingActions();
    void createStyleToolBars();
    void createMenus() override;
    /// A checkable tool action with the window as parent, added to addTo and
    /// to the tool group when they exist, its triggered() connected to slot
    /// (a SLOT() text). The button is not used.
    void addToolAction(QAction *&action, const QIcon &icon, const QString &text,
        const QString &toolTip, QWidget *addTo, QToolButton *button, const char *slot);
    /// A tool button with its menu, both children of the Draw Tools toolbar.
    void createToolMenuButton(QToolButton *&button, QMenu *&menu);

    /// The document as the drawing document.
    ZrDrawCollection *drawCollection() const;

    /// Adds the page to the document and wires it.
    virtual void addGraphic(ZrGraphicBase *page);

    // Start-up operations, the Manage toolbar and the document file.
    void createGraphics() override;
    void createActions() override;
    void startupHook() override { }
    void createToolBars() override;
    void updateMainToolBar() override;
    /// "Zr Draw Preferences"; on OK its statistics defaults go to the
    /// current page's statistics figures. The page is repainted either
    /// way: the drawing page's choices (handle size, colours) are in force
    /// once that page was left.
    void toolsPreferences() override;
    void editGraphic() override { }
    /// Ends every page's in-place edit (as Escape does) and unbinds the
    /// text editor and annotation toolbar, hiding them and the graph
    /// editor: run before a command replaces or closes the document.
    void cleanUp() override;
    /// Delete Page: ends every edit as Close does (`cleanUp`) before the
    /// page goes; without pages left the graph bar is hidden.
    void deleteGraphic(ZrGraphicBase *page) override;
    bool saveFile(QString path) override;
    bool readFile(QString path, ZrGraphicCollection *into, QByteArray &geometry) override;
    int mergeFile(QString path, QByteArray &geometry) override;
    std::unique_ptr<ZrGraphicCollection> newScratchDocument() override;
    void applyWindowState(QByteArray geometry) override;
    void changeSelection(ZrGraphicBase *page) override;

    /// Reads the drawing values of the settings group "Global".
    static void loadGlobalSettings();
    /// Connects a page's repaint and status signals to the document, the
    /// film strip and the window (each once).
    void wirePage(ZrGraphicBase *page);
    /// Whether the file is of the oldest generation, which the document
    /// reader refuses with its own message.
    static bool isRefusedOldestFile(const QString &path);
    /// The Draw Tools toolbar: the 11 group buttons with their menus and the
    /// tool actions in toolbar order.
    void createDrawToolsToolbar();
    /// The text-editor, annotation and graph-editor toolbars, hidden.
    void createTransientToolbars();
    /// The tool group (0 ... 10) of a tool, or -1 for a single action.
    static int toolGroupOf(int tool);
    /// Makes tool the current tool of the window and of the current page.
    void chooseTool(int tool);
    /// The document's current page, or null.
    ZrDrawWidget *currentDrawPage() const;

    QAction *removeLinksAction = nullptr;
    QAction *lockFiguresAction = nullptr;
    QAction *showGridAction = nullptr;
    QAction *isometricGridAction = nullptr;
    QAction *autoPointsAction = nullptr;
    QAction *gad0Action = nullptr;
    QAction *gad1Action = nullptr;
    QAction *gad2Action = nullptr;
    QAction *gad3Action = nullptr;
    QAction *sendToBackAction = nullptr;
    QAction *bringToFrontAction = nullptr;
    QAction *sendBackwardAction = nullptr;
    QAction *bringForwardAction = nullptr;
    QAction *formatPainterAction = nullptr;
    QAction *whiteboardAction = nullptr;
    QAction *groupAction = nullptr;
    QAction *ungroupAction = nullptr;
    QAction *reflectVerticalAction = nullptr;
    QAction *reflectHorizontalAction = nullptr;
    QAction *reflectYEqualsXAction = nullptr;
    QAction *reflectYEqualsMinusXAction = nullptr;
    /// "Save To Gallery" and "&Grid...", made by the program's createActions.
    QAction *saveToGalleryAction = nullptr;
    QAction *gridAction = nullptr;

    QToolBar *styleToolBar = nullptr;
    QToolBar *secondaryToolBar = nullptr;
    ZrZoomCombo *zoomCombo = nullptr;
    ZrLineStyleCombo *lineStyleCombo = nullptr;
    ZrLineWidthCombo *lineWidthCombo = nullptr;
    ZrColorButton *lineColorButton = nullptr;
    ZrColorButton *fillColorButton = nullptr;
    ZrShadeStyleCombo *fillStyleCombo = nullptr;
    QSlider *fillOpacitySlider = nullptr;

    /// "Draw Tools": parent of the tool buttons and their menus.
    QToolBar *drawToolsBar = nullptr;
    /// Bottom panels holding the document's text editor, annotation toolbar
    /// and graph editor.
    QToolBar *textEditorBar = nullptr;
    QToolBar *annotationBar = nullptr;
    QToolBar *graphEditorBar = nullptr;
    /// One checkable action per tool number; entry 0 is the Select tool.
    std::array<QAction *, toolCount> toolActions {};
    /// Exclusive group of the tool actions; null until made.
    QActionGroup *toolActionGroup = nullptr;
    QToolButton::ToolButtonPopupMode toolButtonPopupMode = QToolButton::MenuButtonPopup;
    static constexpr int toolGroupCount = 11;
    std::array<QMenu *, toolGroupCount> toolGroupMenus {};
    std::array<QToolButton *, toolGroupCount> toolGroupButtons {};
    /// The interview's records: loaded from the user's defaults when it is
    /// shown, saved back when it is completed.
    ZrEOptions equationOptions;
    ZrOptionGraph4 graphOptions;
    ZrOptionStat3 statOptions;
    /// Set while the records hold what runInterview loaded for the wizard
    /// now shown; only such records are saved.
    bool interviewOptionsLoaded = false;
    /// The interview's font page; null until its pages are built.
    ZrEWizardPageStandardFont *interviewFontPage = nullptr;
    /// Whether the film strip was visible when the text editor opened.
    bool filmStripWasVisible = false;

public slots:
    void updateTool(ZrDrawTool tool);
    void changeCursor(int shape);
    void zoomChanged();
    virtual void showTextEditor();
    virtual void hideTextEditor();
    virtual void hideGraphEditor();
    virtual void showAnnotationToolbar();
    virtual void hideAnnotationToolbar();
    void editSelection(ZrGraphicBase *page) override;
    void fileNew() override;
    void newGraphic() override;
    void newCopyGraphic() override;
    /// Shows the interview (not modal) unless it was completed: the
    /// records loaded, the pages built once, their answers set anew.
    void runInterview() override;
    /// The interview even when completed; the flag stays set.
    void rerunInterview() override;
    /// Connected to the wizard's finished(): on Accepted writes the answers
    /// into the records and saves them and the document's settings.
    void interviewComplete(int result);

    // Drawing commands of the program's window.
    virtual void removeLinks();
    virtual void lockFigures(bool on);
    virtual void showGrid(bool on);
    virtual void isometricGrid(bool on);
    virtual void setAutoPoints(bool on);
    virtual void setGAD0(bool on);
    virtual void setGAD1(bool on);
    virtual void setGAD2(bool on);
    virtual void setGAD3(bool on);
    virtual void layoutBack();
    virtual void layoutFront();
    virtual void layoutBackward();
    virtual void layoutForward();
    virtual void formatPainter();
    virtual void interactiveWhiteboard();
    virtual void group();
    virtual void unGroup();
    virtual void reflectVertical();
    virtual void reflectHorizontal();
    virtual void reflectObliqueUp();
    virtual void reflectObliqueDown();
    virtual void lineStyleChanged();
    virtual void lineThicknessChanged();
    virtual void lineColorChanged();
    virtual void fillStyleChanged();
    virtual void fillColorChanged();
    virtual void fillTransparencyChanged();

public:
    void selectPageFromClipboard() override;

private:
    /// Runs a page command on the current page (after suspendFocusIn), then
    /// enableButtons when asked.
    void onCurrentPage(void (ZrDrawWidget::*operation)(), bool thenEnable = true);
    void setGadLevel(int level);

public slots:
    // One slot per tool number.
    void toolSelect() { chooseTool(0); }
    void toolLine() { chooseTool(1); }
    void toolLineMidPoint() { chooseTool(2); }
    void toolLineThreePoint() { chooseTool(3); }
    void toolLineXY() { chooseTool(4); }
    void toolLineRTH() { chooseTool(5); }
    void toolLineFromDefault() { chooseTool(6); }
    void toolRuler() { chooseTool(7); }
    void toolCircleCentreRadius() { chooseTool(8); }
    void toolCircleDiameter() { chooseTool(9); }
    void toolCircleThreePoint() { chooseTool(10); }
    void toolCircleBoundingRect() { chooseTool(11); }
    void toolCircleCompass() { chooseTool(12); }
    void toolRectangle() { chooseTool(13); }
    void toolRectangleAngled() { chooseTool(14); }
    void toolParallelogram() { chooseTool(15); }
    void toolRhombus() { chooseTool(16); }
    void toolKite1() { chooseTool(17); }
    void toolKite2() { chooseTool(18); }
    void toolTrapezium() { chooseTool(19); }
    void toolRectangleRounded() { chooseTool(20); }
    void toolPicture() { chooseTool(21); }
    void toolAutoMaths() { chooseTool(22); }
    void toolText() { chooseTool(23); }
    void toolEquation() { chooseTool(24); }
    void toolTextFilled() { chooseTool(25); }
    void toolEquationFilled() { chooseTool(26); }
    void toolMarkedPoint() { chooseTool(27); }
    void toolFreehand() { chooseTool(28); }
    void toolEraser() { chooseTool(29); }
    void toolTriangleScalene() { chooseTool(30); }
    void toolTriangleIsoscelesBase() { chooseTool(31); }
    void toolTriangleIsoscelesSide() { chooseTool(32); }
    void toolTriangleEquilateral() { chooseTool(33); }
    void toolTriangleRightBase() { chooseTool(34); }
    void toolTriangleRightHypotenuse() { chooseTool(35); }
    void toolPolygon() { chooseTool(36); }
    void toolPolygonRegularCentre() { chooseTool(37); }
    void toolPolygonRegularSide() { chooseTool(38); }
    void toolSmoothedCurve() { chooseTool(39); }
    void toolBezierCurve() { chooseTool(40); }
    void toolEllipseAxis() { chooseTool(41); }
    void toolEllipseFoci() { chooseTool(42); }
    void toolEllipseBoundingRect() { chooseTool(43); }
    void toolArcThreePoint() { chooseTool(44); }
    void toolArcCentre() { chooseTool(45); }
    void toolArcElliptical() { chooseTool(46); }
    void toolArcCompass() { chooseTool(47); }
    void toolAngleOneClick() { chooseTool(48); }
    void toolAngleTwoClick() { chooseTool(49); }
    void toolProtractor180() { chooseTool(50); }
    void toolProtractor360() { chooseTool(51); }
    void toolBearings() { chooseTool(52); }
    void toolFloodFill() { chooseTool(53); }
    void toolFunctionGraph() { chooseTool(54); }
    void toolStatGraph() { chooseTool(55); }
    void toolNormalCurve() { chooseTool(56); }
    void toolVenn2() { chooseTool(57); }
    void toolVenn3() { chooseTool(58); }
    void toolNumberLine() { chooseTool(59); }
    void toolGridPapers() { chooseTool(60); }
    void toolUnitCircle() { chooseTool(61); }
    void toolTreeDiagram() { chooseTool(62); }
    void toolClock() { chooseTool(63); }
    void toolGallerySelect();
    void toolGalleryUse() { chooseTool(65); }

    void showGraphEditor();
    void updateTransientToolbars();
    void showStatus(QString text, int timeout);
    void showStatus(QString text) { showStatus(text, 0); }
    void clearClipboard() { }
    void enableButtons();
    void saveToGallery();
    void gridPreferences();
    void editCopy() override;
    void editCut() override;
    void editPaste() override;
    void incZoom();
    void decZoom();
    void updateZoomCombo();
};
