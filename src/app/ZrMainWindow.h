#pragma once

#include "ZrCommandLine.h"
#include "ZrConnectTarget.h"
#include "ZrGraphicBase.h"
#include "ZrOleMode.h"
#include "ZrShellComponents.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QWizard>

#include <array>
#include <memory>

class QAction;
class QImage;
class QMenu;
class QPrinter;
class QToolBar;
class ZrFilmStrip;
class ZrGraphicCollection;
class ZrScrollArea;

/// Base of the program's one window: owns the document, the actions, menus
/// and toolbars, the film strip and the state of the connection to an office
/// program; runs start-up, the file, export and print commands, the close
/// handling and the check made when the user comes back from another
/// program. The drawing window derives from it and fills in the document's
/// own operations.
class ZrMainWindow : public QMainWindow
{
    Q_OBJECT
    /// Ends the process for an embedded object's update.
    friend class ZrOfficeIntegration;

public:
    /// Number of recent-file entries of the File menu.
    static constexpr int maxRecentFiles = 9;
    /// Side of the fixed document widget in pixels.
    static constexpr int documentWidgetSide = 1133;
    /// Away from the program for longer than this (ms) counts as coming back.
    static constexpr qint64 focusAwayThresholdMs = 1000;

    explicit ZrMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    /// Deletes the document first.
    ~ZrMainWindow() override;

    /// Called once right after construction, before the window is shown.
    virtual void startup();

    // Components of later libraries; each may be installed before start-up.
    void setOfficeComponent(std::unique_ptr<ZrOfficeComponent> component);
    void setHelpComponent(std::unique_ptr<ZrHelpComponent> component);
    void setUpdateComponent(std::unique_ptr<ZrUpdateComponent> component);
    void setAboutComponent(std::unique_ptr<ZrAboutComponent> component);
    ZrOfficeComponent *officeComponent() const { return m_office.get(); }
    /// Whether the target's commands are offered (all while no office
    /// component is installed).
    bool offersConnectTarget(ZrConnectTarget target) const;

    /// The number before the first "." of the application version.
    static int applicationMajorVersion();
    /// The commands of the command line, kept by startup.
    const ZrCommandLine &commandLine() const { return m_commandLine; }
    /// Connects the film strip and the document to the window (unique).
    void connectFilmStrip();
    void restoreStartState();
    /// The film strip selects the document's current page.
    void showCurrentInFilmStrip();
    /// Deletes every page, then empties the document's list.
    void deleteAllPages();

    // Actions, menus and toolbars.
    void createBaseActions();
    void createBaseMenus(bool withCutPaste);
    void createBaseToolBars();
    void updateConnectIcon();
    /// The menu's default action for defaultConnect.
    QAction *defaultConnectAction() const;

    // File commands.
    bool maybeSave();
    void setCurrentFile(const QString &path);
    void updateRecentFileActions();
    /// Save and Save As are available exactly while a document is open.
    void updateDocumentActions();
    /// The recent-file actions for files, the list as the settings hold it.
    void showRecentFiles(const QStringList &files);
    static QString strippedName(const QString &path);
    /// "Zr Draw (*.zrd)".
    static QString documentFilter();
    /// The name as chosen, with ".suffix" appended when it has none.
    static QString withSuffix(const QString &path, const QString &suffix);
    /// The path of the embedded object's picture in the temporary folder.
    QString bitmapPath() const;
    /// The private clipboard format that carries the token of the window's
    /// own pictures.
    static QString pictureTokenFormat();
    /// Puts the picture on the clipboard with a fresh token.
    void putPictureOnClipboard(const QImage &picture);

    /// The open document; null until createGraphics. Owned.
    ZrGraphicCollection *collection = nullptr;
    /// The widget update() repaints; null until createCentralWidget.
    QWidget *centralView = nullptr;
    ZrScrollArea *scrollArea = nullptr;
    /// The embedded object's exchange file name (a bare name), or empty.
    QString commandLineFile;
    /// Started whenever the program loses the focus to another program.
    QElapsedTimer focusAwayTimer;
    /// The first-run interview; the drawing window adds its pages.
    QWizard interviewWizard;
    /// The arguments startup reads (the program name first); the
    /// application's arguments unless set before startup.
    QStringList startArguments;
    QString connectedFilePath;
    quint8 connectTarget = ConnectNone;
    qint32 defaultConnect = ConnectWord;
    qint32 oleMode = OleNone;

    QAction *addGraphicAction = nullptr;
    QAction *addCopyGraphicAction = nullptr;
    QAction *newAction = nullptr;
    QAction *openAction = nullptr;
    QAction *mergeAction = nullptr;
    QAction *closeAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *printAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *cutAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *copyGraphicAndReturnAction = nullptr;
    QAction *returnWithoutUpdateAction = nullptr;
    QAction *connectAction = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *helpFileAction = nullptr;
    QAction *manualAction = nullptr;
    QAction *quickReferenceAction = nullptr;
    QAction *whatsNewAction = nullptr;
    QAction *newsletterAction = nullptr;
    QAction *emailTutorialsAction = nullptr;
    QAction *checkForUpdatesAction = nullptr;
    QAction *integrateWordAction = nullptr;
    QAction *connectWordAction = nullptr;
    QAction *connectPowerpointAction = nullptr;
    QAction *connectOneNoteAction = nullptr;
    QAction *connectPagesAction = nullptr;
    QAction *connectKeynoteAction = nullptr;
    QAction *connectLibreOfficeAction = nullptr;
    QAction *connectMathMlAction = nullptr;
    QAction *connectLatexAction = nullptr;
    QAction *connectFileAction = nullptr;
    QAction *breakConnectionAction = nullptr;
    QAction *openContainingFolderAction = nullptr;
    QAction *convertOleAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *saveAsSvgAction = nullptr;
    QAction *exitAction = nullptr;
    QAction *selectAllAction = nullptr;
    QAction *preferencesAction = nullptr;
    QAction *rerunInterviewAction = nullptr;
    QAction *recentFilesSeparator = nullptr;
    std::array<QAction *, maxRecentFiles> recentFileActions {};
    /// Document, SVG, BMP, JPG, PNG, TIF; each carries its format as data.
    QList<QAction *> saveAsActions;

    QMenu *saveAsMenu = nullptr;
    QMenu *fileMenuWidget = nullptr;
    QMenu *editMenu = nullptr;
    QMenu *toolsMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QMenu *connectMenu = nullptr;
    /// "Manage Zr Draw", made by the drawing window's createToolBars.
    QToolBar *mainToolBar = nullptr;
    /// "Graphs", the film strip's toolbar.
    QToolBar *filmStripToolBar = nullptr;
    ZrFilmStrip *filmStrip = nullptr;

    QString currentFile;
    /// False from Close until the next New, Open or added page: there is no
    /// document, and Save and Save As are unavailable.
    bool documentOpen = true;
    /// While set, every change of page, copy and export saves the file.
    bool autoSaveDocument = false;
    /// Every picture of the window is cut to its drawn content.
    const bool cropToContent = true;
    /// The token put beside the last picture the window copied.
    QByteArray copiedPictureToken;

signals:
    void undoRedoCalled();
    void clearClipboard();

public slots:
    virtual void update();
    virtual void runInterview() { }
    virtual void rerunInterview() { }
    virtual void toolsPreferences() = 0;
    virtual void editGraphic() = 0;
    virtual void editSelection(ZrGraphicBase *page) = 0;
    virtual void newGraphic() = 0;
    virtual void newCopyGraphic() = 0;
    virtual void cleanUp() = 0;
    virtual void changeSelection(ZrGraphicBase *page);
    virtual void fileNew();
    virtual void fileNewEmpty();
    virtual void fileOpen();
    virtual void fileMerge();
    virtual bool fileClose();
    virtual bool fileSave();
    virtual bool fileSaveAs();
    virtual bool fileSaveAsSVG();
    virtual bool fileExport();
    virtual void filePrint();
    virtual void editSelectAll();
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCopy();
    virtual void editCut() { }
    virtual void editPaste() { }
    virtual void helpReadFile();
    virtual void helpReadPDF();
    virtual void helpReadWhatsNew();
    virtual void helpReadQuickRef();
    virtual void helpRegisterOstrelNews();
    virtual void helpRegisterEmailTutes();
    virtual void helpCheckForUpdates();
    virtual void about();
    virtual void openRecentFile();
    virtual void openRelatedFile(QString path);
    virtual void openOLEFile();
    virtual void connectToFile();
    virtual void connectToWord();
    virtual void connectToPowerpoint();
    virtual void connectToOneNote();
    virtual void connectToPages();
    virtual void connectToKeynote();
    virtual void connectToLibreMath();
    virtual void connectToMathML() { }
    virtual void connectToLatex() { }
    virtual void connectToOther();
    virtual void connectBreak();
    virtual void copyWordTemplateFileToUserProfile();
    virtual void _saveDefaultConnect();
    virtual void openConnectedFolder();
    virtual void extractFromWordOLE();
    virtual void mergeOLEConvertFiles(QString &path);
    virtual void deleteGraphic(ZrGraphicBase *page);
    virtual void greenTick();
    virtual void redCross();
    virtual void greenTickCopy();
    virtual void writeBitmap();
    virtual void hideFilmStrip();
    virtual void showFilmStrip();
    virtual void checkForUpdates(bool now = true);
    virtual void suspendFocusIn() { }
    /// Gives the keyboard focus to the document's page.
    void focusPage();
    virtual void focusChanged(QWidget *old, QWidget *now);

public:
    virtual void createActions() = 0;
    virtual void createToolBars() = 0;
    virtual void createMenus() = 0;
    virtual void startupHook() = 0;
    virtual void createGraphics() = 0;
    virtual void clipboardMatchHook() { }
    virtual void fileMenu(bool withCutPaste);
    virtual void updateMainToolBar() = 0;
    virtual void createCentralWidget();
    /// Asks the save question, then opens the file; false when cancelled
    /// or the file could not be read (the open document is then unchanged).
    virtual bool loadFile(QString path);
    /// Opens the file without asking: read apart, it replaces the document's
    /// pages only when read whole; false (the reader told why) otherwise.
    bool openDocument(const QString &path);
    /// Whether the path names a regular file; otherwise says why it cannot
    /// be read.
    bool isReadableDocument(const QString &path);
    /// "Cannot read file %1:\n%2." through the dialog seam.
    void refuseDocument(const QString &path, const QString &reason);
    virtual void merge(QString path, bool showMessage);
    virtual bool saveFile(QString path) = 0;
    /// Reads a document into the given document; geometry gets the window
    /// geometry stored in the file.
    virtual bool readFile(QString path, ZrGraphicCollection *into, QByteArray &geometry) = 0;
    /// Appends the file's pages to the document; answers their number.
    virtual int mergeFile(QString path, QByteArray &geometry) = 0;
    /// An empty document of the window's kind, without pages, that a file is
    /// read into before it replaces the open one.
    virtual std::unique_ptr<ZrGraphicCollection> newScratchDocument() = 0;
    virtual void applyWindowState(QByteArray geometry) = 0;
    virtual void selectPageFromClipboard();

    /// What closing decides: ignored with the embedded-object return, else
    /// the answer of the save question.
    bool closeRequested();
    /// Paints the page at index onto the painter as drawing, as printed,
    /// fitted and centred in a page of pageSize whose paint rectangle starts
    /// at paperOffset.
    void paintPrintedPage(QPainter *painter, QSizeF pageSize, QPointF paperOffset, int index);
    /// The indexes of the pages the printer's range asks for, in order.
    static QList<int> printedPages(const QPrinter &printer, int pageCount, int currentIndex);

protected:
    /// A command reached by a key (a shortcut, a menu's mnemonic), and a
    /// modal window that blocks this one, first end every gesture the
    /// document's pointer still holds.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    /// Milliseconds since the program lost the focus; 0 when it never did.
    virtual qint64 focusAwayElapsed() const;
    /// Ends the process with the status (the embedded-object return, "WORD").
    virtual void endProcess(int status);

    /// Restores a geometry that saveGeometry wrote; a maximized or
    /// full-screen window stays so and takes it as its normal geometry.
    void restoreWindowGeometry(const QByteArray &bytes);
    /// Keeps the top-left corner and takes the size; a maximized or
    /// full-screen window takes it when it is restored.
    void takeWindowSize(QSize size);
    bool isMaximizedOrFullScreen() const;
    /// The window's geometry is stored in the current page.
    void storeGeometryInCurrentPage();
    /// Keeps the top-left corner, takes the size stored in the current page;
    /// nothing while a page delete selects the page left in its place.
    void applyCurrentPageSize();
    /// True while the film strip's delete selects the page that takes the
    /// deleted one's place: the window keeps its size and place then.
    bool deletingPage() const;
    /// Saves the file when autoSaveDocument is set.
    void autoSave();
    /// Asks for a file to save; empty when cancelled. The starting folder is
    /// "lastDirectory", which becomes the chosen file's folder.
    QString chooseSaveName(const QString &title, const QString &filter,
        const QString &selectedFilter, const QString &suffix);
    static void rememberDirectory(const QString &path);
    /// "Cannot write file %1:\n%2." through the dialog seam.
    void warnCannotWrite(const QString &path);
    static QString lastDirectory();

private:
    void enableComponentActions();
    /// Deletes every page and forgets the document's changes and its
    /// automatic saving; the film strip is emptied.
    void discardPages();
    /// The plain start: the window's stored geometry and state, one empty page.
    void startWithEmptyPage();

    /// The normal geometry to take when the window leaves its maximized or
    /// full-screen state; invalid when none came meanwhile.
    QRect pendingNormalGeometry;
    ZrCommandLine m_commandLine;
    std::unique_ptr<ZrOfficeComponent> m_office;
    std::unique_ptr<ZrHelpComponent> m_help;
    std::unique_ptr<ZrUpdateComponent> m_updateChecker;
    std::unique_ptr<ZrAboutComponent> m_aboutBox;
};
