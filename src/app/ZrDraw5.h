#pragma once

#include "ZrDrawTool.h"
#include "ZrMainWindow.h"

#include <QToolButton>

#include <array>

class QIcon;
class QSlider;
class ZrColorButton;
class ZrDrawCollection;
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
    virtual void addGraphic(ZrGraphicBase *page) = 0;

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

    // Drawing commands of the program's window.
    virtual void removeLinks() = 0;
    virtual void lockFigures(bool on) = 0;
    virtual void showGrid(bool on) = 0;
    virtual void isometricGrid(bool on) = 0;
    virtual void setAutoPoints(bool on) = 0;
    virtual void setGAD0(bool on) = 0;
    virtual void setGAD1(bool on) = 0;
    virtual void setGAD2(bool on) = 0;
    virtual void setGAD3(bool on) = 0;
    virtual void layoutBack() = 0;
    virtual void layoutFront() = 0;
    virtual void layoutBackward() = 0;
    virtual void layoutForward() = 0;
    virtual void formatPainter() = 0;
    virtual void interactiveWhiteboard() = 0;
    virtual void group() = 0;
    virtual void unGroup() = 0;
    virtual void reflectVertical() = 0;
    virtual void reflectHorizontal() = 0;
    virtual void reflectObliqueUp() = 0;
    virtual void reflectObliqueDown() = 0;
    virtual void lineStyleChanged() = 0;
    virtual void lineThicknessChanged() = 0;
    virtual void lineColorChanged() = 0;
    virtual void fillStyleChanged() = 0;
    virtual void fillColorChanged() = 0;
    virtual void fillTransparencyChanged() = 0;

public:
    void selectPageFromClipboard() override;
};
