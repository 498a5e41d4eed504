/*
 * Builds the drawing window's form, actions, menus and style toolbars, and keeps its panels,
 * cursor, tool marks and zoom in step with the document. createDrawingActions() has to run before
 * createStyleToolBars(), which places the actions it made. User input arrives as action or widget
 * signals in slots of the window, and what concerns the document goes on through drawCollection(),
 * which can be null. The text editor and the film strip take turns: opening the editor hides the
 * strip, and filmStripWasVisible remembers whether to bring it back.
 */
#include "ZrDraw5.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrGlobals.h"
#include "ZrImageUtilities.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrScrollArea.h"
#include "ZrShadeStyleCombo.h"
#include "ZrTextEditor.h"
#include "ZrZoomCombo.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

namespace {
constexpr int formWidth = 994;
constexpr int formHeight = 695;
constexpr int menuBarHeight = 21;
constexpr int styleIconSide = 24;
constexpr int opacityMinimum = 20;
constexpr int opacityMaximum = 255;

QString drawingIcon(const char *file)
{
    return QStringLiteral(":/Toolbars/Resources/") + QLatin1String(file);
}

QToolBar *makeStyleToolBar(QMainWindow *window, const char *name)
{
    auto *bar = new QToolBar(QString(), window);
    // QMainWindow identifies toolbars by object name when it saves and restores its layout, so the
    // name must stay unique and unchanged.
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(styleIconSide, styleIconSide));
    bar->setFloatable(false);
    bar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}
} // namespace

ZrDraw5::ZrDraw5(QWidget *parent, Qt::WindowFlags flags) : ZrMainWindow(parent, flags)
{
    setupUi(this);
    setWindowTitle(tr("Zr Draw 5"));
    // The logical resolution a painter on the window reports.
    screenDpi = baseDpi;
    screenDpi = logicalDpiX();
}

void ZrDraw5::setupUi(QMainWindow *window)
{
    // A name given by the caller is kept; the default is set just for a window without one.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("ZrDraw5Class"));
    window->resize(formWidth, formHeight);
    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("centralWidget"));
    window->setCentralWidget(central);
    auto *menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, formWidth, menuBarHeight));
    window->setMenuBar(menuBar);
    auto *statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);
    window->setWindowTitle(QCoreApplication::translate("ZrDraw5Class", "ZrDraw5"));
    // Connects slots named after the pattern on_object_signal. It looks children up by object
    // name, so it comes after the names are set.
    QMetaObject::connectSlotsByName(window);
}

ZrDrawCollection *ZrDraw5::drawCollection() const
{
    // Gives null both when there is no document and when the document is of another type, so
    // callers test the result before use.
    return qobject_cast<ZrDrawCollection *>(collection);
}

void ZrDraw5::createDrawingActions()
{
    // One row per action. The two slot pointers exist because some commands take the new check
    // state and others take nothing; a row fills exactly one of them and leaves the other null.
    struct Entry
    {
        // A reference to the window's member pointer: the loop below assigns through it, so the
        // table has to name members and not copies.
        QAction *&action;
        const char *text;
        const char *icon;
        bool checkable;
        void (ZrDraw5::*plain)();
        void (ZrDraw5::*withBool)(bool);
    };
    using W = ZrDraw5;
    const Entry entries[] = {
        {removeLinksAction, "Remove Links", "removeLinks.png", false, &W::removeLinks, nullptr},
        {lockFiguresAction, "Lock Figures", "lockFigures.png", true, nullptr, &W::lockFigures},
        {showGridAction, "Show Grid", "gridShow.png", true, nullptr, &W::showGrid},
        {isometricGridAction, "Isometric Grid", "gridIsometric.png", true, nullptr,
            &W::isometricGrid},
        {autoPointsAction, "Auto Points", "autoPoints.png", true, nullptr, &W::setAutoPoints},
        {gad0Action, "No Grid or Geometrically Aware Drawing", "GAD0.png", true, nullptr,
            &W::setGAD0},
        {gad1Action, "Use Grid", "GAD1.png", true, nullptr, &W::setGAD1},
        {gad2Action, "Use Geometrically Aware Drawing", "GAD2.png", true, nullptr, &W::setGAD2},
        {gad3Action, "Use Unlimited Geometrically Aware Drawing", "GAD3.png", true, nullptr,
            &W::setGAD3},
        {sendToBackAction, "Send to Back", "layoutBack.png", false, &W::layoutBack, nullptr},
        {bringToFrontAction, "Bring to Front", "layoutFront.png", false, &W::layoutFront, nullptr},
        {sendBackwardAction, "Send Backward", "layoutBackward.png", false, &W::layoutBackward,
            nullptr},
        {bringForwardAction, "Bring Forward", "layoutForward.png", false, &W::layoutForward,
            nullptr},
        {formatPainterAction, "Format Painter", "formatPainter.png", true, &W::formatPainter,
            nullptr},
        {whiteboardAction, "Interactive Whiteboard Mode", "whiteBoard.png", true,
            &W::interactiveWhiteboard, nullptr},
        {groupAction, "Group", "group.png", false, &W::group, nullptr},
        {ungroupAction, "Ungroup", "ungroup.png", false, &W::unGroup, nullptr},
        {reflectVerticalAction, "Reflect over Vertical", "reflectVertical.png", false,
            &W::reflectVertical, nullptr},
        {reflectHorizontalAction, "Reflect over Horizontal", "reflectHorizontal.png", false,
            &W::reflectHorizontal, nullptr},
        {reflectYEqualsXAction, "Reflect over y = x", "reflectObliqueUp.png", false,
            &W::reflectObliqueUp, nullptr},
        {reflectYEqualsMinusXAction, "Reflect over y = -x", "reflectObliqueDown.png", false,
            &W::reflectObliqueDown, nullptr},
    };
    for (const Entry &entry : entries) {
        entry.action = new QAction(resourceIcon(drawingIcon(entry.icon)), tr(entry.text), this);
        entry.action->setCheckable(entry.checkable);
        // Connected to triggered(), which a user's click emits and setChecked() does not.
        // enableButtons() can therefore set the check marks without running the commands again.
        // Format Painter and the whiteboard mode are checkable yet use the plain form, because
        // their commands flip a stored state themselves.
        if (entry.withBool)
            connect(entry.action, &QAction::triggered, this, entry.withBool);
        else
            connect(entry.action, &QAction::triggered, this, entry.plain);
    }
    // The shortcuts are set after the loop because the actions do not exist before it.
    groupAction->setShortcut(QKeySequence(tr("Ctrl+G")));
    ungroupAction->setShortcut(QKeySequence(tr("Ctrl+H")));
}

void ZrDraw5::createMenus()
{
    // The base menus come first: the two insertions below look for actions that are already in
    // them.
    createBaseMenus(true);
    // insertAction() appends when the action to insert before is not in the menu. The contains()
    // test keeps the entry out altogether in that case, instead of letting it land at the end.
    if (saveToGalleryAction && fileMenuWidget->actions().contains(printAction))
        fileMenuWidget->insertAction(printAction, saveToGalleryAction);
    if (gridAction && toolsMenu->actions().contains(preferencesAction))
        toolsMenu->insertAction(preferencesAction, gridAction);
}

void ZrDraw5::createStyleToolBars()
{
    using W = ZrDraw5;
    zoomCombo = new ZrZoomCombo(this);
    connect(zoomCombo, &QComboBox::currentIndexChanged, this, &W::zoomChanged);
    lineStyleCombo = new ZrLineStyleCombo(this);
    connect(lineStyleCombo, &QComboBox::currentIndexChanged, this, &W::lineStyleChanged);
    lineWidthCombo = new ZrLineWidthCombo(this);
    lineWidthCombo->setEditable(true);
    // A width picked from the list applies at once; a typed one on Return
    // or when the box is left, never while it is typed. Typed widths join
    // no list.
    lineWidthCombo->setInsertPolicy(QComboBox::NoInsert);
    // Nor are they completed from it: "1.2" would end as "1.25pt".
    lineWidthCombo->setCompleter(nullptr);
    // The lambda drops whatever the widget reports: lineThicknessChanged() reads the text from the
    // box itself.
    connectTypedEntry(lineWidthCombo, this, [this] { lineThicknessChanged(); });
    lineColorButton = new ZrColorButton(this);
    // The colour is set before the signal is connected, so the initial blue does not reach
    // lineColorChanged() as if the user had picked it. The fill colour button below follows the
    // same order.
    lineColorButton->setColor(QColor("blue"));
    lineColorButton->setToolTip(tr("Line Color"));
    connect(lineColorButton, &ZrColorButton::colorChange, this, &W::lineColorChanged);
    fillStyleCombo = new ZrShadeStyleCombo(this);
    connect(fillStyleCombo, &QComboBox::currentIndexChanged, this, &W::fillStyleChanged);
    fillColorButton = new ZrColorButton(this);
    fillColorButton->setColor(QColor("blue"));
    fillColorButton->setToolTip(tr("Brush Color"));
    connect(fillColorButton, &ZrColorButton::colorChange, this, &W::fillColorChanged);
    fillOpacitySlider = new QSlider(Qt::Horizontal, this);
    // The range is set before the connection as well: a new slider stands at 0, so a minimum of 20
    // moves it to 20 and emits valueChanged(). The values are alpha values, so the faintest fill
    // the slider gives is 20 of 255, about 8 percent, and never a fully transparent one.
    fillOpacitySlider->setRange(opacityMinimum, opacityMaximum);
    fillOpacitySlider->setToolTip(tr("Brush Opacity"));
    connect(fillOpacitySlider, &QSlider::valueChanged, this, &W::fillTransparencyChanged);

    zoomCombo->setFixedSize(77, 22);
    lineStyleCombo->setFixedSize(60, 22);
    fillStyleCombo->setFixedSize(60, 22);
    lineWidthCombo->setFixedSize(70, 22);
    fillOpacitySlider->setFixedSize(45, 22);
    lineColorButton->setFixedSize(40, 22);
    fillColorButton->setFixedSize(40, 22);

    styleToolBar = makeStyleToolBar(this, "TransientProperties");
    styleToolBar->addWidget(zoomCombo);
    styleToolBar->addSeparator();
    styleToolBar->addWidget(lineStyleCombo);
    styleToolBar->addWidget(lineWidthCombo);
    styleToolBar->addWidget(lineColorButton);
    styleToolBar->addSeparator();
    styleToolBar->addWidget(fillStyleCombo);
    styleToolBar->addWidget(fillColorButton);
    styleToolBar->addWidget(fillOpacitySlider);
    styleToolBar->addSeparator();
    // These two actions come from createDrawingActions() and are null until it has run.
    styleToolBar->addAction(removeLinksAction);
    styleToolBar->addAction(lockFiguresAction);
    // Puts the secondary toolbar on a row of its own below this one.
    addToolBarBreak(Qt::TopToolBarArea);

    secondaryToolBar = makeStyleToolBar(this, "SecondaryTools");
    const QList<QList<QAction *>> groups = {
        {showGridAction, isometricGridAction, autoPointsAction},
        {gad0Action, gad1Action, gad2Action, gad3Action},
        {bringToFrontAction, sendToBackAction, bringForwardAction, sendBackwardAction},
        {formatPainterAction},
        {groupAction, ungroupAction},
        {reflectVerticalAction, reflectHorizontalAction, reflectYEqualsXAction,
            reflectYEqualsMinusXAction},
    };
    // A separator goes before each group except the first, so six groups get five separators and
    // the bar neither starts nor ends with one.
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0)
            secondaryToolBar->addSeparator();
        secondaryToolBar->addActions(groups.at(i));
    }
}

// Hands the new action back through the reference, so the caller's pointer is set before the
// action is put anywhere. A null addTo or a tool group not yet made skips that step; an action
// made before the group does not join it later by itself.
void ZrDraw5::addToolAction(QAction *&action, const QIcon &icon, const QString &text,
    const QString &toolTip, QWidget *addTo, QToolButton *, const char *slot)
{
    action = new QAction(icon, text, this);
    action->setCheckable(true);
    action->setToolTip(toolTip);
    if (addTo)
        addTo->addAction(action);
    if (toolActionGroup)
        toolActionGroup->addAction(action);
    // The slot arrives as text, which calls for the string form of connect(). A misspelt slot name
    // is then reported at run time and not by the compiler.
    connect(action, SIGNAL(triggered()), this, slot);
}

// The toolbar has to exist first, since it becomes the parent that deletes both objects. setMenu()
// does not take ownership of the menu, so the menu needs that parent too.
void ZrDraw5::createToolMenuButton(QToolButton *&button, QMenu *&menu)
{
    menu = new QMenu(drawToolsBar);
    button = new QToolButton(drawToolsBar);
    button->setMenu(menu);
    button->setPopupMode(toolButtonPopupMode);
}

// Marks the action of a tool that was chosen elsewhere. setChecked() does not emit triggered(), so
// the tool's slot is not run a second time.
void ZrDraw5::updateTool(ZrDrawTool tool)
{
    suspendFocusIn();
    // The tool number is the index into toolActions, so numbers outside 0 to toolCount - 1 are
    // dropped before the lookup. An entry whose action is not made yet is null and is skipped.
    const int number = static_cast<int>(tool);
    if (number < 0 || number >= toolCount)
        return;
    if (QAction *action = toolActions[static_cast<size_t>(number)])
        action->setChecked(true);
}

void ZrDraw5::changeCursor(int shape)
{
    // The shape is a Qt::CursorShape number passed as an int; it is cast without a range check, so
    // callers must pass a valid one.
    if (scrollArea)
        scrollArea->setCursor(QCursor(Qt::CursorShape(shape)));
}

void ZrDraw5::zoomChanged()
{
    // Index -1 (a zoom that matches no preset) has no factor: the zoom stays.
    const int index = zoomCombo->currentIndex();
    if (index < 0)
        return;
    const double zoom = zoomCombo->itemData(index, Qt::UserRole).toDouble();
    // Item data that is missing or not a number reads as 0.0, which is refused here along with
    // negative factors.
    if (zoom <= 0.0)
        return;
    // The global is written before the document is told, so code that reads gCurrentZoom during
    // the calls below sees the new factor.
    gCurrentZoom = zoom;
    collection->setZoom(zoom);
    if (ZrDrawCollection *document = drawCollection())
        document->updateTransientZoom();
}

void ZrDraw5::showTextEditor()
{
    // Recorded before hideFilmStrip(), because afterwards the strip would count as hidden and
    // hideTextEditor() would not bring it back.
    filmStripWasVisible = filmStripToolBar && filmStripToolBar->isVisible();
    hideFilmStrip();
    if (textEditorBar)
        textEditorBar->show();
    ZrDrawCollection *document = drawCollection();
    // The editor stays null without a document or when the document's editor is of another type;
    // the panel is then shown on its own.
    if (auto *editor = document ? qobject_cast<ZrTextEditor *>(document->textEditor) : nullptr) {
        // The figure that ended the last edit hid it.
        editor->show();
        editor->activate();
    }
}

void ZrDraw5::hideTextEditor()
{
    if (textEditorBar)
        textEditorBar->hide();
    // Brings the strip back only if it was showing when the editor opened, so a strip the user had
    // turned off stays off.
    if (filmStripWasVisible)
        showFilmStrip();
}

void ZrDraw5::hideGraphEditor()
{
    if (graphEditorBar)
        graphEditorBar->hide();
}

void ZrDraw5::showAnnotationToolbar()
{
    if (annotationBar)
        annotationBar->show();
}

void ZrDraw5::hideAnnotationToolbar()
{
    if (annotationBar)
        annotationBar->hide();
}

// Saves automatically whichever page is passed; the argument is not used.
void ZrDraw5::editSelection(ZrGraphicBase *)
{
    autoSave();
}

void ZrDraw5::fileNew()
{
    ZrMainWindow::fileNew();
    // The new document starts with the Select tool marked. This sets the check mark alone:
    // toolSelect() does not run, as triggered() is not emitted.
    if (QAction *select = toolActions[ToolSelect])
        select->setChecked(true);
}

void ZrDraw5::newGraphic()
{
    addGraphic(new ZrDrawWidget(collection));
}

void ZrDraw5::newCopyGraphic()
{
    auto *page = new ZrDrawWidget(collection);
    // The copy is taken before the new page is added, while currentPage() is still the page to
    // copy. Without a drawing document the new page is added as it was constructed.
    if (ZrDrawCollection *document = drawCollection())
        page->copyPage(document->currentPage());
    addGraphic(page);
}

void ZrDraw5::selectPageFromClipboard()
{
    ZrMainWindow::selectPageFromClipboard();
    hideAnnotationToolbar();
    // The bar is hidden directly and not through the virtual hideTextEditor(), so anything an
    // override adds there does not run. The film strip is restored by the same rule as in that
    // method.
    if (textEditorBar)
        textEditorBar->hide();
    if (filmStripWasVisible)
        showFilmStrip();
    hideGraphEditor();
}
