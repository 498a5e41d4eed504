#include "ZrOfficeIntegration.h"

#include "ZrEnvironment.h"
#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrGraphicCollection.h"
#include "ZrInteraction.h"
#include "ZrMainWindow.h"
#include "ZrOfficeScripts.h"
#include "ZrSaveFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>

namespace {
/// The exchange file names one path on its first line; longer lines are cut.
constexpr qint64 maxExchangeLine = 32 * 1024;
/// Converted objects are numbered with four digits.
constexpr int lastConvertedObject = 9999;

/// Files the program reads must be regular files: a FIFO would block and
/// a folder cannot be read.
bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

/// The document's companion: the document itself when it is one of ours.
QString companionPath(const QString &documentPath)
{
    if (QFileInfo(documentPath).suffix() == gDocumentExtension)
        return documentPath;
    return documentPath + QLatin1Char('.') + gDocumentExtension;
}

void showUnableToConnect(QWidget *window, const QString &documentPath)
{
    const QString text = documentPath.isEmpty()
        ? QObject::tr("Unable to connect.  Please ensure that the application you wish to "
                      "connect to is running and the desired file is open.")
        : QObject::tr("Unable to connect to %1.  The file was not found.")
              .arg(QDir::toNativeSeparators(documentPath));
    ZrInteraction::information(window, QObject::tr("Unable to Connect"), text);
}
} // namespace

ZrOfficeIntegration::ZrOfficeIntegration(
    ZrMainWindow *window, std::unique_ptr<ZrOfficePlatform> platform)
    : m_window(window), m_platform(std::move(platform))
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    templateFolder = programFolder.left(programFolder.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ZrOfficeIntegration::tempFile(const QString &name)
{
    return QDir(tempFolderPath()).filePath(name);
}

QString ZrOfficeIntegration::convertedObjectPath(const QString &documentPath, int index)
{
    return documentPath + gDocumentExtension
        + QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0')) + QStringLiteral(".temp");
}

QStringList ZrOfficeIntegration::wordTemplateNames()
{
    return {QStringLiteral("ZrGraph.dotm"), QStringLiteral("ZrDraw.dotm"),
        QStringLiteral("ZrEquation.dotm"), QStringLiteral("ZrStat.dotm"),
        QStringLiteral("ZrPlus.dotm"), QStringLiteral("ZrTools.dotm")};
}

bool ZrOfficeIntegration::offersTarget(ZrConnectTarget target) const
{
    return m_platform->offersTarget(target);
}

bool ZrOfficeIntegration::takeExchangeFile()
{
    const QString path = tempFile(QLatin1String(ZrOfficeFiles::exchangeFile));
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QFile::remove(path);
        return false;
    }
    QString line = QString::fromUtf8(file.readLine(maxExchangeLine));
    file.close();
    file.remove();
    line.remove(QLatin1Char('\n'));
    // The scripts write the office document's full path; anything else
    // names no document of theirs.
    if (!line.isEmpty() && QDir::isRelativePath(line)) {
        showUnableToConnect(m_window, line);
        return false;
    }
    return openRelatedFile(line);
}

bool ZrOfficeIntegration::openRelatedFile(const QString &path)
{
    QString documentPath = path;
    documentPath.remove(QLatin1Char('\n'));
    if (!documentPath.isEmpty())
        documentPath = QDir::cleanPath(QFileInfo(documentPath).absoluteFilePath());
    const QString companion = companionPath(documentPath);
    // A document of the program's own type, or a path that names something
    // other than a file, is refused with the reason the reader gives.
    const bool ownDocument = !documentPath.isEmpty() && companion == documentPath;
    if (ownDocument || (!documentPath.isEmpty() && QFileInfo::exists(documentPath))) {
        if (!m_window->isReadableDocument(documentPath))
            return false;
    } else if (documentPath.isEmpty() || !isRegularFile(documentPath)) {
        showUnableToConnect(m_window, documentPath);
        return false;
    }
    if (QFileInfo::exists(companion)) {
        // The companion replaces the document only when it reads whole.
        if (!m_window->loadFile(companion))
            return false;
        mergeOLEConvertFiles(documentPath);
        m_window->showCurrentInFilmStrip();
        m_window->connectFilmStrip();
        return true;
    }
    if (!m_window->fileClose())
        return false;
    // Taken only now: the document closed above may have been saved, and
    // its header keeps its own connection.
    m_window->connectedFilePath = documentPath;
    m_window->setCurrentFile(QString());
    m_window->fileNewEmpty();
    if (!mergeOLEConvertFiles(documentPath))
        m_window->fileNew();
    m_window->setCurrentFile(companion);
    m_window->fileSave();
    m_window->showCurrentInFilmStrip();
    return true;
}

bool ZrOfficeIntegration::mergeOLEConvertFiles(QString &documentPath)
{
    if (!isRegularFile(convertedObjectPath(documentPath, 0)))
        return false;
    const qint32 savedMode = m_window->oleMode;
    m_window->oleMode = OleMerging;
    for (int index = 0; index <= lastConvertedObject; ++index) {
        const QString name = convertedObjectPath(documentPath, index);
        QFile probe(name);
        if (!isRegularFile(name) || !probe.open(QIODevice::ReadOnly))
            break;
        probe.close();
        QByteArray geometry;
        // A file that did not merge stays, so its object is not lost.
        if (m_window->mergeFile(name, geometry) > 0) {
            m_window->applyWindowState(geometry);
            QFile::remove(name);
        }
    }
    m_window->applyWindowState(m_window->saveGeometry());
    if (m_window->collection)
        m_window->collection->update();
    m_window->saveFile(companionPath(documentPath));
    m_window->oleMode = savedMode;
    return true;
}

void ZrOfficeIntegration::connectTo(ZrConnectTarget target)
{
    ZrMainWindow &w = *m_window;
    const QString folder = tempFolderPath();
    QString windowsScript;
    QString appleScript;
    QAction *menuDefault = nullptr;
    bool activate = false;
    switch (target) {
    case ConnectWord:
        windowsScript = wordConnectScript(folder);
        menuDefault = w.connectWordAction;
        break;
    case ConnectPowerPoint:
        windowsScript = powerpointConnectScript(folder);
        menuDefault = w.connectPowerpointAction;
        activate = true;
        break;
    case ConnectPages:
        appleScript = pagesConnectScript(folder);
        menuDefault = w.connectPagesAction;
        break;
    case ConnectKeynote:
        appleScript = keynoteConnectScript(folder);
        menuDefault = w.connectKeynoteAction;
        break;
    case ConnectOneNote:
        // Only an exchange file the office side wrote already is taken.
        menuDefault = w.connectOneNoteAction;
        activate = true;
        break;
    case ConnectLibreOffice:
        w.connectTarget = ConnectLibreOffice;
        finishConnect(w.connectLibreOfficeAction, false);
        return;
    default:
        return;
    }
    if (!w.maybeSave())
        return;
    if (!windowsScript.isEmpty())
        m_platform->runWindowsScript(windowsScript);
    if (!appleScript.isEmpty())
        m_platform->runAppleScript(appleScript);
    if (takeExchangeFile())
        w.connectTarget = target;
    finishConnect(menuDefault, activate);
}

void ZrOfficeIntegration::finishConnect(QAction *menuDefault, bool activate)
{
    if (m_window->connectMenu && menuDefault)
        m_window->connectMenu->setDefaultAction(menuDefault);
    saveDefaultConnect();
    m_window->updateMainToolBar();
    m_window->showFilmStrip();
    raiseWindow(activate);
}

void ZrOfficeIntegration::raiseWindow(bool activate)
{
    m_window->raise();
    if (activate)
        m_window->activateWindow();
}

void ZrOfficeIntegration::connectToFile()
{
    if (!m_window->maybeSave())
        return;
    if (QAction *action = m_window->connectMenu ? m_window->connectMenu->defaultAction() : nullptr)
        action->trigger();
}

void ZrOfficeIntegration::connectToOther()
{
    if (!m_window->maybeSave())
        return;
    // "*" and not "*.*": names without a dot are files too.
    const QString path = ZrInteraction::instance().chooseOpenFile(
        m_window, QObject::tr("Connect To File"), QObject::tr("Files (*)"));
    if (!path.isEmpty() && openRelatedFile(path)) {
        m_window->connectTarget = ConnectOtherFile;
        m_window->updateMainToolBar();
        m_window->showFilmStrip();
    }
    raiseWindow(false);
}

void ZrOfficeIntegration::connectBreak()
{
    m_window->connectTarget = ConnectNone;
    m_window->updateMainToolBar();
    m_window->hideFilmStrip();
    raiseWindow(false);
}

void ZrOfficeIntegration::saveDefaultConnect()
{
    m_window->defaultConnect = m_window->connectTarget;
    QSettings settings;
    settings.setValue(QStringLiteral("defaultConnect"), m_window->defaultConnect);
    settings.sync();
    QAction *menuDefault = m_window->connectMenu ? m_window->connectMenu->defaultAction() : nullptr;
    if (menuDefault && m_window->connectAction)
        m_window->connectAction->setText(menuDefault->text());
}

void ZrOfficeIntegration::openConnectedFolder()
{
    if (m_window->connectTarget == ConnectNone) {
        ZrInteraction::instance().beep();
        return;
    }
    // The path comes from a document: it is only shown, never run.
    ZrInteraction::instance().showInFileManager(m_window, m_window->connectedFilePath);
}

void ZrOfficeIntegration::openOLEFile()
{
    ZrMainWindow &w = *m_window;
    const QString objectFile = tempFile(w.commandLineFile + QStringLiteral(".temp"));
    // Without a name (missing or refused) there is no object file to look for:
    // a leftover ".temp" in the folder is no object of this start.
    const bool exists = !w.commandLineFile.isEmpty() && isRegularFile(objectFile);
    // An object file that cannot be read (the reader said why) starts a new
    // object, as a missing one does: the window always has a page.
    if (exists && w.oleMode == OleEdit && w.loadFile(objectFile)) {
        w.show();
    } else if (exists && w.oleMode == OleUpdate && w.loadFile(objectFile)) {
        w.writeBitmap();
        w.endProcess(0);
        return;
    } else {
        w.fileNew();
        w.setCurrentFile(objectFile);
        w.fileSave();
        w.restoreWindowGeometry(
            QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
    }
    w.autoSaveDocument = true;
}

void ZrOfficeIntegration::writeOleStatus(const QString &status)
{
    QSaveFile file(tempFile(QLatin1String(ZrOfficeFiles::oleStatusFile)));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(status.toLatin1());
    commitSaveFile(file);
}

void ZrOfficeIntegration::extractFromWordOLE()
{
    QProgressDialog progress(QObject::tr("Extracting graphics from Word"), QString(), 0, 2);
    progress.setValue(0);
    progress.show();
    m_platform->runWindowsScript(wordExtractScript(tempFolderPath()));

    const QString finished = tempFile(QLatin1String(ZrOfficeFiles::extractFinishedFile));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(finished) && clock.elapsed() < extractLimitMs) {
        // The progress dialog and the window stay live while waiting.
        QEventLoop loop;
        QTimer::singleShot(extractPollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    progress.setValue(1);

    QFile::remove(tempFile(m_window->commandLineFile + QStringLiteral(".temp")));
    QFile::remove(tempFile(QLatin1String(ZrOfficeFiles::extractFile)));
    QFile::remove(finished);
    connectTo(ConnectWord);
    progress.setValue(2);
    progress.close();
}

void ZrOfficeIntegration::copyWordTemplateFileToUserProfile()
{
    const QString target = m_platform->wordStartupFolder();
    if (target.isEmpty())
        return;
    // An existing template is kept and a missing one skipped, unreported.
    for (const QString &name : wordTemplateNames())
        QFile::copy(templateFolder + name, QDir(target).filePath(name));
}

void ZrOfficeIntegration::runReturnScript(ZrConnectTarget target)
{
    if (!offersTarget(target))
        return;
    switch (target) {
    case ConnectWord:
        m_platform->runWindowsScript(wordInsertScript(tempFolderPath()));
        break;
    case ConnectPowerPoint:
        m_platform->runWindowsScript(powerpointInsertScript());
        break;
    case ConnectPages:
        m_platform->runAppleScript(pagesPasteScript());
        break;
    case ConnectKeynote:
        m_platform->runAppleScript(keynotePasteScript());
        break;
    default:
        break;
    }
}
