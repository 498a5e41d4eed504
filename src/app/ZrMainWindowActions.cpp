/*
 * Builds the window's commands in layers: actions bound to slots, menus that show those actions,
 * and a bottom toolbar holding the film strip. The actions have to exist before the menus, since
 * the menu code adds the action members by pointer and reads their texts. What a menu offers
 * depends on whether an embedded object is edited (oleMode), on the connect targets offered, and
 * on the optional helpers m_office and m_help, which may be null. Settings supply the update check
 * mark and the default connect command. The connect icon is looked up in a table each time the
 * target is to be shown.
 */
#include "ZrMainWindow.h"

#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrGraphicCollection.h"
#include "ZrImageUtilities.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

// The base window's actions, its menus for ordinary use and for an embedded
// object, the film-strip toolbar and the connect button's icon.

namespace {
// Serves as both the minimum and the maximum height of the toolbar, which pins it to this one
// value.
constexpr int filmStripToolBarHeight = 82;

// Creates an action owned by the window and binds its triggered signal to a slot of that window.
// The slot type is a template parameter because the slots differ in signature: fileExport returns
// bool, for example, and the connection ignores the result. A null icon gives an action with text
// only.
template<typename Slot>
QAction *makeAction(
    ZrMainWindow *window, const QString &text, const char *icon, QKeySequence shortcut, Slot slot)
{
    auto *action = icon ? new QAction(resourceIcon(QLatin1String(icon)), text, window)
                        : new QAction(text, window);
    // An empty sequence means no shortcut, which is what callers pass as "none".
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, window, slot);
    return action;
}

struct ConnectIcon
{
    ZrConnectTarget target;
    const char *icon;
};

// ConnectNone has an entry of its own, so breaking off a connection can bring back the same blue
// link that connectAction starts with. A target without an entry here leaves the icon as it is,
// see updateConnectIcon.
constexpr ConnectIcon connectIcons[] = {
    {ConnectNone, ":/Toolbar/Resources/BlueLink.png"},
    {ConnectWord, ":/Toolbar/Resources/wordWin.png"},
    {ConnectPowerPoint, ":/Toolbar/Resources/powerpointWin.png"},
    {ConnectPages, ":/Toolbar/Resources/pagesMac.png"},
    {ConnectKeynote, ":/Toolbar/Resources/keynoteMac.png"},
    {ConnectOneNote, ":/Toolbar/Resources/oneNoteWin.png"},
    {ConnectLibreOffice, ":/Toolbar/Resources/libreOffice.png"},
    {ConnectMathML, ":/Toolbar/Resources/mathML.png"},
    {ConnectLatex, ":/Toolbar/Resources/latex.png"},
};

// Searches the table from the start and returns null for a target that is not in it. The returned
// text is a string literal, so callers may keep the pointer.
const char *connectIconFor(ZrConnectTarget target)
{
    for (const ConnectIcon &entry : connectIcons) {
        if (entry.target == target)
            return entry.icon;
    }
    return nullptr;
}
} // namespace

// Creates the actions and stores them in members. It only wires them up; placing them is the work
// of createBaseMenus and fileMenu, which must run afterwards.
void ZrMainWindow::createBaseActions()
{
    using W = ZrMainWindow;
    const QKeySequence none;
    // This action and the next one get a second connection below. Qt calls slots in the order of
    // connection, so the new page is added first and the collection is marked as modified after
    // that.
    addGraphicAction = makeAction(this, tr("Add Graphic to File"),
        ":/Toolbar/Resources/ToolbarNewPage.png", none, &W::newGraphic);
    addCopyGraphicAction = makeAction(this, tr("Add Copy of Current Graphic to File"),
        ":/Toolbar/Resources/ToolbarNewCopyPage.png", none, &W::newCopyGraphic);
    // A page added by the user is a change of the document (the pages that
    // start a document are not).
    for (QAction *action : {addGraphicAction, addCopyGraphicAction})
        connect(action, &QAction::triggered, this, [this] { collection->setModified(true); });
    newAction
        = makeAction(this, tr("New"), ":/Toolbar/Resources/ToolbarNewFile.png", none, &W::fileNew);
    openAction = makeAction(this, tr("Open..."), ":/Toolbar/Resources/ToolbarOpen.png",
        QKeySequence::Open, &W::fileOpen);
    mergeAction = makeAction(this, tr("Merge a File..."), ":/Menus/merge.png", none, &W::fileMerge);
    closeAction
        = makeAction(this, tr("Close"), ":/Menus/close.png", QKeySequence::Close, &W::fileClose);
    saveAction = makeAction(
        this, tr("Save"), ":/Toolbar/Resources/ToolbarSave.png", QKeySequence::Save, &W::fileSave);
    printAction = makeAction(this, tr("Print"), ":/Toolbar/Resources/ToolbarPrint.png",
        QKeySequence::Print, &W::filePrint);
    copyAction = makeAction(
        this, tr("Copy"), ":/Toolbar/Resources/ToolbarCopy.png", QKeySequence::Copy, &W::editCopy);
    cutAction = makeAction(
        this, tr("Cut"), ":/Toolbar/Resources/ToolbarCut.png", QKeySequence::Cut, &W::editCut);
    pasteAction = makeAction(this, tr("Paste"), ":/Toolbar/Resources/ToolbarPaste.png",
        QKeySequence::Paste, &W::editPaste);
    // The shortcut text goes through tr, so a translation can choose another key, unlike the
    // standard keys used for the commands above.
    copyGraphicAndReturnAction = makeAction(this, tr("Copy Graphic and Return"),
        ":/Toolbar/Resources/GreenTick.png", QKeySequence(tr("Ctrl+R")), &W::greenTick);
    returnWithoutUpdateAction = makeAction(
        this, tr("Return without Update"), ":/Toolbar/Resources/RedCross.png", none, &W::redCross);
    connectAction = makeAction(this, tr("Connect to External Program"),
        ":/Toolbar/Resources/BlueLink.png", none, &W::connectToFile);
    undoAction
        = makeAction(this, tr("&Undo"), ":/Menus/undo.png", QKeySequence::Undo, &W::editUndo);
    redoAction
        = makeAction(this, tr("&Redo"), ":/Menus/redo.png", QKeySequence::Redo, &W::editRedo);
    helpFileAction
        = makeAction(this, tr("Read &Help File"), ":/Menus/helpFile.png", none, &W::helpReadFile);
    manualAction
        = makeAction(this, tr("Read &Manual (PDF)"), ":/Menus/manual.png", none, &W::helpReadPDF);
    quickReferenceAction = makeAction(this, tr("Read &Quick Reference (PDF)"),
        ":/Menus/quickReference.png", none, &W::helpReadQuickRef);
    whatsNewAction = makeAction(
        this, tr("Read &What's New (PDF)"), ":/Menus/whatsNew.png", none, &W::helpReadWhatsNew);
    newsletterAction = makeAction(this, tr("Register for Ostrel Newsletter"),
        ":/Menus/newsletter.png", none, &W::helpRegisterOstrelNews);
    emailTutorialsAction = makeAction(this, tr("Register for Email Tutorials"),
        ":/Menus/emailTutorials.png", none, &W::helpRegisterEmailTutes);
    checkForUpdatesAction = makeAction(this, tr("Check for Updates"), ":/Menus/checkForUpdates.png",
        none, &W::helpCheckForUpdates);
    // A checkable action flips its mark before it emits triggered, so the slot runs with the new
    // state already in place. Setting the mark from the settings here emits no triggered signal
    // and therefore does not run the slot.
    checkForUpdatesAction->setCheckable(true);
    // Checks run while the setting is absent, so the mark says so too.
    checkForUpdatesAction->setChecked(
        QSettings().value(QStringLiteral("Updates/CheckForUpdates"), true).toBool());
    integrateWordAction = makeAction(this, tr("Integrate Ostrel Products Into Word"),
        ":/Menus/integrateWord.png", none, &W::copyWordTemplateFileToUserProfile);
    connectWordAction = makeAction(this, tr("Connect with Word Document"),
        ":/Toolbar/Resources/wordWin.png", none, &W::connectToWord);
    connectPowerpointAction = makeAction(this, tr("Connect with Powerpoint Presentation"),
        ":/Toolbar/Resources/powerpointWin.png", none, &W::connectToPowerpoint);
    connectOneNoteAction = makeAction(this, tr("Connect with OneNote"),
        ":/Toolbar/Resources/oneNoteWin.png", none, &W::connectToOneNote);
    connectPagesAction = makeAction(this, tr("Connect with Pages File"),
        ":/Toolbar/Resources/pagesMac.png", none, &W::connectToPages);
    connectKeynoteAction = makeAction(this, tr("Connect with Keynote File"),
        ":/Toolbar/Resources/keynoteMac.png", none, &W::connectToKeynote);
    connectLibreOfficeAction = makeAction(this, tr("Connect with LibreOffice/OpenOffice"),
        ":/Toolbar/Resources/libreOffice.png", none, &W::connectToLibreMath);
    connectMathMlAction = makeAction(this, tr("Connect with MathML"),
        ":/Toolbar/Resources/mathML.png", none, &W::connectToMathML);
    connectLatexAction = makeAction(
        this, tr("Connect with LaTeX"), ":/Toolbar/Resources/latex.png", none, &W::connectToLatex);
    connectFileAction = makeAction(
        this, tr("Connect with file..."), ":/Menus/connectFile.png", none, &W::connectToOther);
    breakConnectionAction = makeAction(
        this, tr("Break Connection"), ":/Menus/breakConnection.png", none, &W::connectBreak);
    openContainingFolderAction = makeAction(this, tr("Open Containing Folder"),
        ":/Menus/openContainingFolder.png", none, &W::openConnectedFolder);
    convertOleAction = makeAction(this, tr("Convert OLE Graphics in Word Document"),
        ":/Menus/convertOle.png", none, &W::extractFromWordOLE);
    // The product name is kept out of tr, so only the words around it are translated.
    aboutAction = makeAction(this, tr("About ") + QStringLiteral("Zr Draw") + tr("..."),
        ":/Toolbar/Resources/ToolbarHelp.png", none, &W::about);

    // The list starts empty so that it holds just the actions made below. Its order is the order
    // of the Save As menu.
    saveAsActions.clear();
    // The format is stored as the action's data. fileExport reads it back from the action that
    // triggered it, which lets several formats share one slot.
    auto addSaveAs = [this](QAction *action, const QString &format) {
        action->setData(format);
        saveAsActions.append(action);
    };
    addSaveAs(makeAction(this, QStringLiteral("Zr Draw") + tr(" File"), ":/Menus/saveAs.png", none,
                  &W::fileSaveAs),
        QStringLiteral("ZRD"));
    // Kept in a member because fileMenu needs this action to place the separator in front of it.
    saveAsSvgAction
        = makeAction(this, tr("SVG..."), ":/Menus/saveAsSvg.png", none, &W::fileSaveAsSVG);
    addSaveAs(saveAsSvgAction, QStringLiteral("SVG"));
    // The upper-case names are used as label and as data: "BMP" gives the entry "BMP..." and the
    // data "BMP". fileExport compares the data with "PNG" in exactly this spelling, so a change of
    // case here would change how transparency is chosen.
    const std::pair<const char *, const char *> exports[]
        = {{"BMP", ":/Menus/saveAsBmp.png"}, {"JPG", ":/Menus/saveAsJpg.png"},
            {"PNG", ":/Menus/saveAsPng.png"}, {"TIF", ":/Menus/saveAsTif.png"}};
    for (const auto &[format, icon] : exports) {
        addSaveAs(makeAction(this, QLatin1String(format) + QStringLiteral("..."), icon, none,
                      &W::fileExport),
            QLatin1String(format));
    }

    exitAction = new QAction(resourceIcon(QStringLiteral(":/Menus/exit.png")), tr("E&xit"), this);
    exitAction->setShortcut(QKeySequence::Quit);
    // Leaving goes through QWidget::close, so the window receives a close event just as when it is
    // closed by its frame.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    int recentNumber = 0;
    // The loop variable is a reference to the pointer, so the new action is stored in the array
    // itself. The counter is raised before use: the first action gets recentFile1.png, the second
    // recentFile2.png.
    for (QAction *&action : recentFileActions) {
        action = new QAction(
            resourceIcon(QStringLiteral(":/Menus/recentFile%1.png").arg(++recentNumber)), QString(),
            this);
        // The entries have no text yet and stay hidden, so an unused one does not show up as a
        // blank line in the menu.
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &W::openRecentFile);
    }
    selectAllAction = makeAction(this, tr("Select &All"), ":/Menus/selectAll.png",
        QKeySequence::SelectAll, &W::editSelectAll);
    preferencesAction = makeAction(this, tr("&Preferences..."), ":/Menus/preferences.png",
        QKeySequence::Preferences, &W::toolsPreferences);
    rerunInterviewAction = makeAction(this, tr("&Rerun Initial Preference Selection..."),
        ":/Menus/rerunInterview.png", none, &W::rerunInterview);

    // Comes last, when the action members assigned above are all set.
    enableComponentActions();
}

// Creates the empty menus, has fileMenu fill them and then puts four of them on the menu bar.
// createBaseActions must have run before. The Save As menu is reached through the File menu, and
// the connect menu through connectAction.
void ZrMainWindow::createBaseMenus(bool withCutPaste)
{
    saveAsMenu = new QMenu(tr("&Save As"), this);
    saveAsMenu->setIcon(resourceIcon(QStringLiteral(":/Menus/saveAs.png")));
    fileMenuWidget = new QMenu(tr("&File"), this);
    editMenu = new QMenu(tr("&Edit"), this);
    toolsMenu = new QMenu(tr("&Tools"), this);
    helpMenu = new QMenu(tr("&Help"), this);
    connectMenu = new QMenu(tr("Connect"), this);
    // All menus must exist at this point, because fileMenu fills the Edit, Tools, Help and Connect
    // menus as well as File.
    fileMenu(withCutPaste);
    menuBar()->addMenu(fileMenuWidget);
    menuBar()->addMenu(editMenu);
    menuBar()->addMenu(toolsMenu);
    menuBar()->addMenu(helpMenu);
}

// Fills every menu made by createBaseMenus. oleMode has to be set beforehand, since it is read
// once here and the menus are not rearranged later in this method. withCutPaste decides whether
// Cut and Paste join Copy in the Edit menu.
void ZrMainWindow::fileMenu(bool withCutPaste)
{
    for (QAction *action : saveAsActions)
        saveAsMenu->addAction(action);
    // The separator goes in front of SVG, which sets the product's own format apart: ZRD,
    // separator, SVG, BMP, JPG, PNG, TIF.
    saveAsMenu->insertSeparator(saveAsSvgAction);

    const bool embedded = oleMode != OleNone;
    // An embedded object gets just Save and Save As here. Commands that open, close, merge, print
    // or add pages, the recent files and Exit are left out.
    if (embedded) {
        fileMenuWidget->addAction(saveAction);
        fileMenuWidget->addMenu(saveAsMenu);
    } else {
        fileMenuWidget->addAction(newAction);
        fileMenuWidget->addAction(addGraphicAction);
        fileMenuWidget->addAction(addCopyGraphicAction);
        fileMenuWidget->addAction(openAction);
        fileMenuWidget->addAction(mergeAction);
        fileMenuWidget->addAction(closeAction);
        fileMenuWidget->addAction(saveAction);
        fileMenuWidget->addMenu(saveAsMenu);
        fileMenuWidget->addAction(printAction);
        // Assigned only for ordinary use, so code that uses this member must not count on it while
        // an embedded object is edited.
        recentFilesSeparator = fileMenuWidget->addSeparator();
        for (QAction *action : recentFileActions)
            fileMenuWidget->addAction(action);
        fileMenuWidget->addSeparator();
        // Called once the recent entries and their separator are in the menu.
        updateRecentFileActions();
        fileMenuWidget->addAction(exitAction);
    }

    editMenu->addAction(undoAction);
    editMenu->addAction(redoAction);
    editMenu->addSeparator();
    editMenu->addAction(copyAction);
    if (withCutPaste) {
        editMenu->addAction(cutAction);
        editMenu->addAction(pasteAction);
    }
    editMenu->addAction(selectAllAction);

    toolsMenu->addAction(preferencesAction);
    if (!embedded) {
        toolsMenu->addAction(rerunInterviewAction);
        toolsMenu->addSeparator();
        // Commands whose program the platform lacks are left out; an office
        // component may offer LibreOffice in their place.
        const bool word = offersConnectTarget(ConnectWord);
        // One list feeds both the Tools menu and the connect menu. They share the same action
        // objects, so enabling, disabling or renaming an action shows in both places.
        QList<QAction *> connectEntries;
        if (word)
            connectEntries << connectWordAction;
        if (offersConnectTarget(ConnectPowerPoint))
            connectEntries << connectPowerpointAction;
        // This asks the office component directly and needs the null check, as the component is
        // optional.
        if (m_office && m_office->offersTarget(ConnectLibreOffice))
            connectEntries << connectLibreOfficeAction;
        // These two entries are added without a condition, so the connect menu is never empty in
        // ordinary use.
        connectEntries << connectFileAction << openContainingFolderAction;
        toolsMenu->addActions(connectEntries);
        if (word)
            toolsMenu->addAction(convertOleAction);
        connectMenu->addActions(connectEntries);
        // The stored number may be anything a settings file can hold. It is kept as an int and
        // checked in defaultConnectAction before it is treated as a target.
        defaultConnect = QSettings().value(QStringLiteral("defaultConnect"), 0).toInt();
        QAction *defaultAction = defaultConnectAction();
        connectMenu->setDefaultAction(defaultAction);
        // The connect button gets the menu and takes over the text of the default command. While
        // an embedded object is edited it has no menu and keeps the text from createBaseActions.
        connectAction->setMenu(connectMenu);
        connectAction->setText(defaultAction->text());
    }

    // Help entries with files appear only when the file exists; the quick
    // reference is not offered while an embedded object is edited.
    const auto addIfFileExists = [this](QAction *action, const QString &file) {
        // Without a help component there is nobody to ask about files, so the entry is left out.
        if (m_help && m_help->helpFileExists(file))
            helpMenu->addAction(action);
    };
    addIfFileExists(helpFileAction, gHelpFile);
    addIfFileExists(manualAction, gManualFile);
    addIfFileExists(whatsNewAction, gWhatsNewFile);
    if (!embedded)
        addIfFileExists(quickReferenceAction, gQuickCardFile);
    // The null check works the other way round here: without a help component the newsletter and
    // tutorial entries are shown, and a component can only take them away.
    if (!m_help || m_help->offersNewsletter())
        helpMenu->addAction(newsletterAction);
    if (!m_help || m_help->offersTutorials())
        helpMenu->addAction(emailTutorialsAction);
    helpMenu->addAction(checkForUpdatesAction);
    helpMenu->addSeparator();
    // Integration into Word needs an offered Word and ordinary use. Its separator is added inside
    // the condition, so that two separators do not follow each other when the entry is missing.
    if (!embedded && offersConnectTarget(ConnectWord)) {
        helpMenu->addAction(integrateWordAction);
        helpMenu->addSeparator();
    }
    helpMenu->addAction(aboutAction);
}

// Turns the stored number into one of the connect actions in two steps: first number to target,
// then target to action. Every path must return an action, because fileMenu reads the text of the
// result at once. With 99 in the settings, for instance, no case matches, the target stays Word,
// and the result is the Word command if Word is offered and the file command if not.
QAction *ZrMainWindow::defaultConnectAction() const
{
    // The choice for numbers that match no known target.
    ZrConnectTarget target = ConnectWord;
    switch (defaultConnect) {
    case ConnectNone:
        return connectFileAction;
    case ConnectWord:
    case ConnectPowerPoint:
    case ConnectPages:
    case ConnectKeynote:
    case ConnectOneNote:
    case ConnectLibreOffice:
    case ConnectMathML:
    case ConnectLatex:
        // The cast is reached only for the values listed above, so target always holds a named
        // enumerator.
        target = static_cast<ZrConnectTarget>(defaultConnect);
        break;
    default:
        break;
    }
    // A command the platform does not offer falls back to a file.
    if (!offersConnectTarget(target))
        return connectFileAction;
    switch (target) {
    case ConnectPowerPoint:
        return connectPowerpointAction;
    case ConnectPages:
        return connectPagesAction;
    case ConnectKeynote:
        return connectKeynoteAction;
    case ConnectOneNote:
        return connectOneNoteAction;
    case ConnectLibreOffice:
        return connectLibreOfficeAction;
    case ConnectMathML:
        return connectMathMlAction;
    case ConnectLatex:
        return connectLatexAction;
    // Only ConnectWord can arrive here, since ConnectNone has already returned and the other
    // targets have their own case.
    default:
        return connectWordAction;
    }
}

// Puts the film strip into a toolbar of fixed height at the bottom of the window and starts with
// it hidden.
void ZrMainWindow::createBaseToolBars()
{
    filmStrip = new ZrFilmStrip(this);
    filmStripToolBar = new QToolBar(tr("Graphs"), this);
    // QMainWindow recognises toolbars by object name when it saves and restores its layout. The
    // name is not translated, so a saved layout still fits after a change of language.
    filmStripToolBar->setObjectName(QStringLiteral("Graphs"));
    // The toolbar takes the strip over as its child, so the strip lives as long as the toolbar.
    filmStripToolBar->addWidget(filmStrip);
    filmStripToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    filmStripToolBar->setContextMenuPolicy(Qt::NoContextMenu);
    filmStripToolBar->setMinimumHeight(filmStripToolBarHeight);
    filmStripToolBar->setMaximumHeight(filmStripToolBarHeight);
    addToolBar(Qt::BottomToolBarArea, filmStripToolBar);
    hideFilmStrip();
}

// Matches the connect button's icon to connectTarget. A value without a table entry leaves the
// present icon in place; ConnectLatex, for example, sets latex.png.
void ZrMainWindow::updateConnectIcon()
{
    if (const char *icon = connectIconFor(static_cast<ZrConnectTarget>(connectTarget)))
        connectAction->setIcon(resourceIcon(QLatin1String(icon)));
}
