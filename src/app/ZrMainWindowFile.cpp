#include "ZrMainWindow.h"

#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrGraphicBase.h"
#include "ZrGraphicCollection.h"
#include "ZrGraphicThumbnails.h"
#include "ZrInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <utility>

// The commands on the document as a whole: the save question, new, open,
// merge, close, save, the current file and title, the recent files, and
// switching, deleting and editing pages.

namespace {
const char *const recentFilesKey = "recentFileList";
const char *const lastDirectoryKey = "lastDirectory";
const char *const productName = "Zr Draw";
const char *const documentSuffix = "zrd";
} // namespace

QString ZrMainWindow::documentFilter()
{
    return QLatin1String(productName) + QStringLiteral(" (*.") + QLatin1String(documentSuffix)
        + QLatin1Char(')');
}

QString ZrMainWindow::strippedName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString ZrMainWindow::withSuffix(const QString &path, const QString &suffix)
{
    if (QFileInfo(path).suffix().isEmpty())
        return path + QLatin1Char('.') + suffix;
    return path;
}

QString ZrMainWindow::lastDirectory()
{
    return QSettings().value(QLatin1String(lastDirectoryKey), QDir::homePath()).toString();
}

void ZrMainWindow::rememberDirectory(const QString &path)
{
    QSettings settings;
    settings.setValue(QLatin1String(lastDirectoryKey), QFileInfo(path).absolutePath());
    settings.sync();
}

QString ZrMainWindow::chooseSaveName(const QString &title, const QString &filter,
    const QString &selectedFilter, const QString &suffix)
{
    const QString chosen = ZrInteraction::instance().chooseSaveFile(
        this, title, lastDirectory(), filter, selectedFilter);
    if (chosen.isEmpty())
        return QString();
    // The dialog does not add the filter's suffix, and the writers take
    // the format from it.
    return withSuffix(chosen, suffix);
}

bool ZrMainWindow::maybeSave()
{
    // A gesture still held is a change the question must know of; a text
    // still being typed is one too, and Cancel leaves its edit open.
    if (collection)
        collection->endHeldGestures();
    if (collection && (collection->isModified() || collection->isEditingInPlace())) {
        const QMessageBox::StandardButton answer = ZrInteraction::instance().message(this,
            QMessageBox::Warning, QLatin1String(productName),
            tr("The file has been modified.\nDo you want to save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            // An edit still open is ended first, so that the save keeps its text.
            cleanUp();
            return fileSave();
        }
        if (answer != QMessageBox::No)
            return false;
    }
    if (!autoSaveDocument)
        return true;
    cleanUp();
    return fileSave();
}

bool ZrMainWindow::fileClose()
{
    if (!maybeSave())
        return false;
    discardPages();
    filmStrip->selectGraphic(collection->currentGraphic());
    // The closed file is no longer the window's: nothing can be saved over
    // it until the next New or Open.
    currentFile.clear();
    setWindowFilePath(QString());
    if (oleMode == OleNone)
        setWindowTitle(QCoreApplication::applicationName());
    documentOpen = false;
    updateDocumentActions();
    return true;
}

void ZrMainWindow::updateDocumentActions()
{
    // A page added after Close starts a document without a name.
    if (collection && collection->count() > 0)
        documentOpen = true;
    // Without a document there is nothing to save or print.
    for (QAction *action : {saveAction, printAction})
        if (action)
            action->setEnabled(documentOpen);
    if (saveAsMenu)
        saveAsMenu->setEnabled(documentOpen);
    for (QAction *action : std::as_const(saveAsActions))
        action->setEnabled(documentOpen);
}

void ZrMainWindow::discardPages()
{
    cleanUp();
    // Each page frees the figures it owns.
    deleteAllPages();
    // Nothing is left to save: a later command must neither ask about nor
    // write the empty document over the file that was just closed.
    autoSaveDocument = false;
    collection->setModified(false);
    collection->update();
    filmStrip->clear();
}

void ZrMainWindow::fileNew()
{
    if (!fileClose())
        return;
    autoSaveDocument = false;
    newGraphic();
    setCurrentFile(QString());
    focusPage();
}

void ZrMainWindow::fileNewEmpty()
{
    if (!fileClose())
        return;
    setCurrentFile(QString());
    autoSaveDocument = false;
    focusPage();
}

void ZrMainWindow::fileOpen()
{
    if (!maybeSave())
        return;
    const QString path = ZrInteraction::instance().chooseOpenFile(
        this, tr("Open File"), documentFilter(), lastDirectory());
    if (path.isEmpty())
        return;
    rememberDirectory(path);
    // The question was answered: the pages read replace the document
    // without asking again.
    if (openDocument(path))
        autoSaveDocument = false;
}

bool ZrMainWindow::loadFile(QString path)
{
    if (!maybeSave())
        return false;
    cleanUp();
    return openDocument(path);
}

bool ZrMainWindow::openDocument(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The reader sets these for the file it reads; a file that is refused
    // leaves them as the open document had them.
    const int formatVersion = documentFormatVersion;
    const bool formatReading = currentFormatReading;
    const int majorVersion = gFileMajorVersion;
    const int minorVersion = gFileMinorVersion;
    // Read apart first: only a file read whole replaces the open document.
    std::unique_ptr<ZrGraphicCollection> read = newScratchDocument();
    QByteArray geometry;
    if (!read || !isReadableDocument(path) || !readFile(path, read.get(), geometry)) {
        if (read)
            qDeleteAll(read->graphics());
        read.reset();
        documentFormatVersion = formatVersion;
        currentFormatReading = formatReading;
        gFileMajorVersion = majorVersion;
        gFileMinorVersion = minorVersion;
        QApplication::restoreOverrideCursor();
        return false;
    }
    discardPages();
    const QVector<ZrGraphicBase *> pages = read->graphics();
    const int current = read->currentIndex();
    for (ZrGraphicBase *page : pages) {
        read->deleteWidget(page);
        collection->addGraphic(page);
    }
    collection->setCurrent(current >= 0 ? current : 0);
    setCurrentFile(path);
    applyWindowState(geometry);
    focusPage();
    QApplication::restoreOverrideCursor();
    return true;
}

bool ZrMainWindow::isReadableDocument(const QString &path)
{
    const QFileInfo file(path);
    if (file.isFile())
        return true;
    // A folder cannot be read, and a pipe or a device would block the reader.
    QString reason;
    if (!file.exists())
        reason = tr("the file was not found");
    else if (file.isDir())
        reason = tr("it is a folder");
    else
        reason = tr("it is not a regular file");
    refuseDocument(path, reason);
    return false;
}

void ZrMainWindow::refuseDocument(const QString &path, const QString &reason)
{
    ZrInteraction::warning(this, QLatin1String(productName),
        tr("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason));
}

void ZrMainWindow::fileMerge()
{
    const QString path = ZrInteraction::instance().chooseOpenFile(
        this, tr("Open File"), documentFilter(), lastDirectory());
    if (path.isEmpty())
        return;
    merge(path, true);
    rememberDirectory(path);
    autoSaveDocument = false;
}

void ZrMainWindow::merge(QString path, bool showMessage)
{
    cleanUp();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray geometry;
    const int count = mergeFile(path, geometry);
    if (count > 0) {
        applyWindowState(geometry);
        collection->setModified(true);
    }
    if (collection->count() == 0) {
        newGraphic();
        fileSave();
        showCurrentInFilmStrip();
    }
    collection->update();
    QApplication::restoreOverrideCursor();
    if (showMessage) {
        ZrInteraction::information(
            nullptr, tr("Merge File"), tr("%1 graphics merged from %2").arg(count).arg(path));
    }
}

bool ZrMainWindow::fileSave()
{
    if (!documentOpen)
        return false;
    if (currentFile.isEmpty())
        return fileSaveAs();
    return saveFile(currentFile);
}

bool ZrMainWindow::fileSaveAs()
{
    if (!documentOpen)
        return false;
    const QString name = chooseSaveName(
        tr("Save File"), documentFilter(), documentFilter(), QLatin1String(documentSuffix));
    if (name.isEmpty())
        return false;
    rememberDirectory(name);
    return saveFile(name);
}

void ZrMainWindow::setCurrentFile(const QString &path)
{
    currentFile = path;
    documentOpen = true;
    updateDocumentActions();
    if (collection) {
        collection->setModified(false);
        for (ZrGraphicBase *page : collection->graphics())
            page->setModified(false);
    }
    setWindowModified(false);
    setWindowFilePath(path);
    const QString shownName = path.isEmpty()
        ? QLatin1String(productName) + QLatin1Char('.') + QLatin1String(documentSuffix)
        : path;

    QSettings settings;
    const QStringList stored = settings.value(QLatin1String(recentFilesKey)).toStringList();
    QStringList files = stored;
    files.removeAll(path);
    // A new document or a failed load has no file to list.
    if (oleMode == OleNone && !path.isEmpty())
        files.prepend(path);
    while (files.size() > maxRecentFiles)
        files.removeLast();
    // Saving the file at the top of the list again changes nothing: the
    // settings are not written, so a save syncs the document file alone.
    if (files != stored || !settings.contains(QLatin1String(recentFilesKey)))
        settings.setValue(QLatin1String(recentFilesKey), files);

    if (oleMode != OleNone) {
        setWindowTitle(QCoreApplication::applicationName() + tr(" - Inserted Object"));
    } else {
        showRecentFiles(files);
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + shownName);
    }
}

void ZrMainWindow::updateRecentFileActions()
{
    showRecentFiles(QSettings().value(QLatin1String(recentFilesKey)).toStringList());
}

void ZrMainWindow::showRecentFiles(const QStringList &files)
{
    int shown = 0;
    for (const QString &file : files) {
        if (shown == maxRecentFiles)
            break;
        // An entry without a file name would show as a bare number.
        const QString name = strippedName(file);
        if (name.isEmpty())
            continue;
        QAction *action = recentFileActions[shown];
        action->setText(tr("&%1 %2").arg(shown + 1).arg(name));
        action->setData(file);
        action->setVisible(true);
        ++shown;
    }
    for (int i = shown; i < maxRecentFiles; ++i)
        recentFileActions[i]->setVisible(false);
    if (recentFilesSeparator)
        recentFilesSeparator->setVisible(shown > 0);
}

void ZrMainWindow::openRecentFile()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // Read first: the save that closing may run puts its file at the top
    // of the list, which renames the entries.
    const QString path = action->data().toString();
    if (loadFile(path))
        autoSaveDocument = false;
}

void ZrMainWindow::storeGeometryInCurrentPage()
{
    if (ZrGraphicBase *page = collection->currentGraphic())
        page->windowRect = geometry();
}

void ZrMainWindow::applyCurrentPageSize()
{
    const ZrGraphicBase *page = collection->currentGraphic();
    // A page that never stored a size leaves the window as it is.
    if (page && page->windowRect.isValid() && !deletingPage())
        takeWindowSize(page->windowRect.size());
}

bool ZrMainWindow::deletingPage() const
{
    return filmStrip && filmStrip->thumbs && filmStrip->thumbs->deleting();
}

void ZrMainWindow::autoSave()
{
    if (autoSaveDocument)
        fileSave();
}

void ZrMainWindow::changeSelection(ZrGraphicBase *page)
{
    if (!page)
        return;
    storeGeometryInCurrentPage();
    collection->changeSelection(page);
    page->pageIndex = collection->currentIndex();
    applyCurrentPageSize();
    autoSave();
}

void ZrMainWindow::deleteGraphic(ZrGraphicBase *page)
{
    if (!page)
        return;
    collection->deleteWidget(page);
    // The film strip's signal is still being delivered from the page's
    // thumbnail list.
    page->deleteLater();
    collection->setModified(true);
    showCurrentInFilmStrip();
    autoSave();
}

void ZrMainWindow::editSelectAll()
{
    ZrGraphicBase *page = collection->currentGraphic();
    if (!page)
        return;
    // The page has the focus before it selects (a lone text box's toolbar
    // shows then): the keys that follow act on the selection.
    focusPage();
    page->selectAll();
}

void ZrMainWindow::editUndo()
{
    ZrGraphicBase *page = collection->currentGraphic();
    if (!page)
        return;
    page->undo();
    emit undoRedoCalled();
}

void ZrMainWindow::editRedo()
{
    ZrGraphicBase *page = collection->currentGraphic();
    if (!page)
        return;
    page->redo();
    emit undoRedoCalled();
}
