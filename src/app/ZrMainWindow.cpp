#include "ZrMainWindow.h"

#include "ZrEnvironment.h"
#include "ZrFilmStrip.h"
#include "ZrGraphicBase.h"
#include "ZrGraphicCollection.h"
#include "ZrGraphicThumbnails.h"
#include "ZrScrollArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTextEdit>
#include <QToolBar>

#include <cstdlib>
#include <utility>

// Start-up, the frame's events, the components and the focus rule. The
// actions and menus, the file commands and the pictures live in files of
// their own (ZrMainWindowActions.cpp, ZrMainWindowFile.cpp,
// ZrMainWindowExport.cpp).

namespace {
const char *const geometryKey = "mainWindowGeometry";
const char *const stateKey = "mainWindowState";

/// Whether the event pastes into a text editor, by a paste key or by the
/// middle button on its viewport (the selection, where the desktop has
/// one), while what it would paste is data of no format at all (a desktop
/// clipboard nothing owns): the editors' own paste cannot read such data.
bool pastesNothingIntoText(QObject *watched, QEvent *event)
{
    QClipboard::Mode mode = QClipboard::Clipboard;
    QObject *editor = watched;
    if (event->type() == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
            return false;
        mode = QClipboard::Selection;
        editor = watched->parent();
    } else {
        return false;
    }
    if (!qobject_cast<QTextEdit *>(editor) && !qobject_cast<QPlainTextEdit *>(editor))
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->formats().isEmpty();
}
} // namespace

ZrMainWindow::ZrMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags),
      interviewWizard(nullptr, Qt::WindowFlags()),
      startArguments(QCoreApplication::arguments())
{
    connect(qApp, &QApplication::focusChanged, this, &ZrMainWindow::focusChanged);
    qApp->installEventFilter(this);
}

ZrMainWindow::~ZrMainWindow()
{
    qApp->removeEventFilter(this);
    // Focus moves while the widgets go: the window no longer listens.
    disconnect(qApp, &QApplication::focusChanged, this, &ZrMainWindow::focusChanged);
    // The pages have no Qt parent: the window deletes them with the document.
    if (collection)
        deleteAllPages();
    delete collection;
    collection = nullptr;
}

void ZrMainWindow::startup()
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);

    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("ostrel.example"));
    QCoreApplication::setApplicationVersion(applicationVersionText());
    QCoreApplication::setApplicationName(
        QStringLiteral("Zr Draw ") + QString::number(applicationMajorVersion()));
    QSettings::setDefaultFormat(QSettings::IniFormat);

    m_commandLine = parseCommandLine(startArguments);
    if (m_commandLine.installWordTemplates) {
        copyWordTemplateFileToUserProfile();
        endProcess(0);
        return;
    }
    oleMode = m_commandLine.oleMode;
    commandLineFile = m_commandLine.commandLineFile;

    createGraphics();
    createActions();
    startupHook();
    createMenus();
    createToolBars();
    connectFilmStrip();
    checkForUpdates(false);
    createCentralWidget();
    restoreStartState();
    focusPage();
}

void ZrMainWindow::focusPage()
{
    // The keys that act on the page and its selection (arrows, Delete) go
    // to it, and not to the first toolbar field, which keeps Up and Down.
    if (collection)
        collection->setFocus(Qt::OtherFocusReason);
}

void ZrMainWindow::startWithEmptyPage()
{
    QSettings settings;
    restoreWindowGeometry(settings.value(QLatin1String(geometryKey)).toByteArray());
    restoreState(settings.value(QLatin1String(stateKey)).toByteArray());
    newGraphic();
}

int ZrMainWindow::applicationMajorVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.left(version.indexOf(QLatin1Char('.'))).toInt();
}

void ZrMainWindow::restoreStartState()
{
    if (!m_commandLine.hasArgument) {
        startWithEmptyPage();
    } else if (oleMode == OleNone) {
        openRelatedFile(m_commandLine.firstArgument);
        // A file that could not be opened starts the program as without one.
        if (collection && collection->count() == 0)
            startWithEmptyPage();
        if (collection)
            collection->update();
        selectPageFromClipboard();
    } else {
        openOLEFile();
        if (collection)
            collection->update();
    }
}

void ZrMainWindow::createCentralWidget()
{
    if (!scrollArea)
        scrollArea = new ZrScrollArea(this);
    centralView = scrollArea;
    collection->scrollArea = scrollArea;
    collection->setFixedSize(documentWidgetSide, documentWidgetSide);
    scrollArea->setWidget(collection);
    scrollArea->setWidgetResizable(true);
    setCentralWidget(scrollArea);
}

void ZrMainWindow::connectFilmStrip()
{
    connect(filmStrip, &ZrFilmStrip::selectionChanged, this, &ZrMainWindow::changeSelection,
        Qt::UniqueConnection);
    connect(filmStrip, &ZrFilmStrip::selectionEdited, this, &ZrMainWindow::editSelection,
        Qt::UniqueConnection);
    connect(filmStrip->thumbs, &ZrGraphicThumbnails::deleteWidget, this,
        &ZrMainWindow::deleteGraphic, Qt::UniqueConnection);
    connect(collection, &ZrGraphicCollection::hideFilmStrip, this, &ZrMainWindow::hideFilmStrip,
        Qt::UniqueConnection);
    connect(collection, &ZrGraphicCollection::showFilmStrip, this, &ZrMainWindow::showFilmStrip,
        Qt::UniqueConnection);
    connect(collection, &ZrGraphicCollection::uiMovingFocus, this, &ZrMainWindow::suspendFocusIn,
        Qt::UniqueConnection);
    connect(collection, &ZrGraphicCollection::updateSelection, this,
        &ZrMainWindow::updateDocumentActions, Qt::UniqueConnection);
}

void ZrMainWindow::showCurrentInFilmStrip()
{
    if (filmStrip && collection)
        filmStrip->selectGraphic(collection->currentGraphic());
}

void ZrMainWindow::deleteAllPages()
{
    const QVector<ZrGraphicBase *> pages = collection->graphics();
    for (ZrGraphicBase *page : pages) {
        collection->deleteWidget(page);
        delete page;
    }
    collection->setCurrent(-1);
}

void ZrMainWindow::update()
{
    if (centralView)
        centralView->update();
    else
        QMainWindow::update();
}

void ZrMainWindow::hideFilmStrip()
{
    if (filmStripToolBar)
        filmStripToolBar->hide();
}

void ZrMainWindow::showFilmStrip()
{
    if (filmStripToolBar)
        filmStripToolBar->show();
}

void ZrMainWindow::checkForUpdates(bool now)
{
    if (m_updateChecker)
        m_updateChecker->check(now);
}

void ZrMainWindow::focusChanged(QWidget *old, QWidget *now)
{
    if (!now)
        focusAwayTimer.start();
    if (old)
        return;
    if (focusAwayElapsed() <= focusAwayThresholdMs)
        return;
    if (m_office)
        m_office->takeExchangeFile();
    selectPageFromClipboard();
}

qint64 ZrMainWindow::focusAwayElapsed() const
{
    return focusAwayTimer.isValid() ? focusAwayTimer.elapsed() : 0;
}

void ZrMainWindow::endProcess(int status)
{
    std::exit(status);
}

void ZrMainWindow::keyPressEvent(QKeyEvent *event)
{
    if (ZrGraphicBase *page = collection ? collection->currentGraphic() : nullptr)
        QCoreApplication::sendEvent(page, event);
}

bool ZrMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse commands cannot come while the page has the pointer; keys and
    // dialogs that open by themselves (an update check's answer) can.
    const QEvent::Type type = event->type();
    if (pastesNothingIntoText(watched, event)) {
        event->accept();
        return true;
    }
    if (collection
        && (type == QEvent::Shortcut || (type == QEvent::WindowBlocked && watched == this)))
        collection->endHeldGestures();
    return QMainWindow::eventFilter(watched, event);
}

void ZrMainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (ZrGraphicBase *page = collection ? collection->currentGraphic() : nullptr)
        page->clearRenderCache();
}

void ZrMainWindow::closeEvent(QCloseEvent *event)
{
    if (!closeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window: no other window of it (an
    // editor built without parent, the interview) stays open to edit a
    // closed document.
    // Closing one may delete another (an editor's dialog goes with its
    // figure): each is looked at only while it still exists.
    QList<QPointer<QWidget>> others;
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != this)
            others.append(other);
    for (const QPointer<QWidget> &other : std::as_const(others))
        if (other && other->isVisible() && qobject_cast<QDialog *>(other.data()))
            other->close();
}

bool ZrMainWindow::closeRequested()
{
    if (oleMode != OleNone) {
        greenTick();
        return false;
    }
    QSettings settings;
    settings.setValue(QLatin1String(geometryKey), saveGeometry());
    settings.setValue(QLatin1String(stateKey), saveState(0));
    if (!maybeSave())
        return false;
    // The editors let go of their figures before the window and its pages go.
    cleanUp();
    return true;
}

void ZrMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A size that came while the window was maximized or full screen is
    // its normal geometry, taken when the window is restored.
    if (event->type() == QEvent::WindowStateChange && !isMaximizedOrFullScreen()
        && pendingNormalGeometry.isValid()) {
        const QRect normal = pendingNormalGeometry;
        pendingNormalGeometry = QRect();
        setGeometry(normal);
    }
}

bool ZrMainWindow::isMaximizedOrFullScreen() const
{
    return windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void ZrMainWindow::restoreWindowGeometry(const QByteArray &bytes)
{
    if (!isMaximizedOrFullScreen()) {
        restoreGeometry(bytes);
        return;
    }
    // Restoring would take the window out of its state; a window that is
    // never shown reads the normal geometry the bytes hold.
    QWidget reader;
    if (!reader.restoreGeometry(bytes))
        return;
    pendingNormalGeometry
        = reader.normalGeometry().isValid() ? reader.normalGeometry() : reader.geometry();
}

void ZrMainWindow::takeWindowSize(QSize size)
{
    if (isMaximizedOrFullScreen()) {
        const QRect normal
            = pendingNormalGeometry.isValid() ? pendingNormalGeometry : normalGeometry();
        pendingNormalGeometry = QRect(normal.topLeft(), size);
        return;
    }
    setGeometry(QRect(geometry().topLeft(), size));
}

void ZrMainWindow::setOfficeComponent(std::unique_ptr<ZrOfficeComponent> component)
{
    m_office = std::move(component);
    enableComponentActions();
}

void ZrMainWindow::setHelpComponent(std::unique_ptr<ZrHelpComponent> component)
{
    m_help = std::move(component);
    enableComponentActions();
}

void ZrMainWindow::setUpdateComponent(std::unique_ptr<ZrUpdateComponent> component)
{
    m_updateChecker = std::move(component);
}

void ZrMainWindow::setAboutComponent(std::unique_ptr<ZrAboutComponent> component)
{
    m_aboutBox = std::move(component);
    enableComponentActions();
}

bool ZrMainWindow::offersConnectTarget(ZrConnectTarget target) const
{
    return !m_office || m_office->offersTarget(target);
}

void ZrMainWindow::enableComponentActions()
{
    const bool office = m_office != nullptr;
    for (QAction *action :
        {connectAction, integrateWordAction, connectWordAction, connectPowerpointAction,
            connectOneNoteAction, connectPagesAction, connectKeynoteAction,
            connectLibreOfficeAction, connectFileAction, breakConnectionAction, convertOleAction}) {
        if (action)
            action->setEnabled(office);
    }
    if (openContainingFolderAction)
        openContainingFolderAction->setEnabled(office && connectTarget != ConnectNone);
    // Commands that need a program the platform lacks are hidden.
    const bool word = offersConnectTarget(ConnectWord);
    for (QAction *action : {integrateWordAction, convertOleAction}) {
        if (action)
            action->setVisible(word);
    }
    const std::pair<QAction *, ZrConnectTarget> targets[] = {{connectWordAction, ConnectWord},
        {connectPowerpointAction, ConnectPowerPoint}, {connectOneNoteAction, ConnectOneNote},
        {connectPagesAction, ConnectPages}, {connectKeynoteAction, ConnectKeynote},
        {connectLibreOfficeAction, ConnectLibreOffice}, {connectFileAction, ConnectOtherFile}};
    for (const auto &[action, target] : targets) {
        if (action)
            action->setVisible(offersConnectTarget(target));
    }
    for (QAction *action : {helpFileAction, manualAction, quickReferenceAction, whatsNewAction,
             newsletterAction, emailTutorialsAction, checkForUpdatesAction}) {
        if (action)
            action->setEnabled(m_help != nullptr);
    }
    if (newsletterAction)
        newsletterAction->setVisible(!m_help || m_help->offersNewsletter());
    if (emailTutorialsAction)
        emailTutorialsAction->setVisible(!m_help || m_help->offersTutorials());
    if (aboutAction)
        aboutAction->setEnabled(m_aboutBox != nullptr);
}

// Commands of the components: nothing while a component is missing.

void ZrMainWindow::helpReadFile()
{
    if (m_help)
        m_help->readFile();
}

void ZrMainWindow::helpReadPDF()
{
    if (m_help)
        m_help->readPDF();
}

void ZrMainWindow::helpReadWhatsNew()
{
    if (m_help)
        m_help->readWhatsNew();
}

void ZrMainWindow::helpReadQuickRef()
{
    if (m_help)
        m_help->readQuickRef();
}

void ZrMainWindow::helpRegisterOstrelNews()
{
    if (m_help)
        m_help->registerOstrelNews();
}

void ZrMainWindow::helpRegisterEmailTutes()
{
    if (m_help)
        m_help->registerEmailTutes();
}

void ZrMainWindow::helpCheckForUpdates()
{
    if (m_help)
        m_help->checkForUpdates();
}

void ZrMainWindow::about()
{
    if (m_aboutBox)
        m_aboutBox->about();
}

void ZrMainWindow::openRelatedFile(QString path)
{
    if (m_office)
        m_office->openRelatedFile(path);
    else
        loadFile(path);
}

void ZrMainWindow::openOLEFile()
{
    if (m_office)
        m_office->openOLEFile();
}

void ZrMainWindow::connectToFile()
{
    if (m_office)
        m_office->connectToFile();
}

void ZrMainWindow::connectToWord()
{
    if (m_office)
        m_office->connectTo(ConnectWord);
}

void ZrMainWindow::connectToPowerpoint()
{
    if (m_office)
        m_office->connectTo(ConnectPowerPoint);
}

void ZrMainWindow::connectToOneNote()
{
    if (m_office)
        m_office->connectTo(ConnectOneNote);
}

void ZrMainWindow::connectToPages()
{
    if (m_office)
        m_office->connectTo(ConnectPages);
}

void ZrMainWindow::connectToKeynote()
{
    if (m_office)
        m_office->connectTo(ConnectKeynote);
}

void ZrMainWindow::connectToLibreMath()
{
    if (m_office)
        m_office->connectTo(ConnectLibreOffice);
}

void ZrMainWindow::connectToOther()
{
    if (m_office)
        m_office->connectToOther();
}

void ZrMainWindow::connectBreak()
{
    if (m_office)
        m_office->connectBreak();
}

void ZrMainWindow::copyWordTemplateFileToUserProfile()
{
    if (m_office)
        m_office->copyWordTemplateFileToUserProfile();
}

void ZrMainWindow::_saveDefaultConnect()
{
    if (m_office)
        m_office->saveDefaultConnect();
}

void ZrMainWindow::openConnectedFolder()
{
    if (m_office)
        m_office->openConnectedFolder();
}

void ZrMainWindow::extractFromWordOLE()
{
    if (m_office)
        m_office->extractFromWordOLE();
}

void ZrMainWindow::mergeOLEConvertFiles(QString &path)
{
    if (m_office)
        m_office->mergeOLEConvertFiles(path);
}
