#include "ZrMainWindow.h"

#include "ZrFilmStrip.h"
#include "ZrGraphicBase.h"
#include "ZrGraphicCollection.h"
#include "ZrInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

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
    if (collection && collection->isModified()) {
        const QMessageBox::StandardButton answer = ZrInteraction::instance().message(this,
            QMessageBox::Warning, QLatin1String(productName),
            tr("The file has been modified.\nDo you want to save your changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes)
            return fileSave();
        if (answer != QMessageBox::No)
            return false;
    }
    return autoSaveDocument ? fileSave() : true;
}

bool ZrMainWindow::fileClose()
{
    if (!maybeSave())
        return false;
    discardPages();
    filmStrip->selectGraphic(collection->currentGraphic());
    return true;
}

void ZrMainWindow::discardPages()
{
    cleanUp();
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
}

void ZrMainWindow::fileNewEmpty()
{
    if (!fileClose())
        return;
    setCurrentFile(QString());
    autoSaveDocument = false;
}

void ZrMainWindow::fileOpen()
{
    if (!maybeSave())
        return;
    const QString path = ZrInteraction::instance().chooseOpenFile(
        this, tr("Open File"), documentFilter(), lastDirectory());
    if (path.isEmpty())
        return;
    // The question was answered: loadFile's close finds nothing to save.
    discardPages();
    loadFile(path);
    rememberDirectory(path);
    autoSaveDocument = false;
}

void ZrMainWindow::loadFile(QString path)
{
    if (!fileClose())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray geometry;
    if (readFile(path, collection, geometry)) {
        setCurrentFile(path);
        applyWindowState(geometry);
        QApplication::restoreOverrideCursor();
    } else {
        QApplication::restoreOverrideCursor();
        setCurrentFile(QString());
    }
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray geometry;
    const int count = mergeFile(path, geometry);
    if (count > 0)
        applyWindowState(geometry);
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
    if (currentFile.isEmpty())
        return fileSaveAs();
    return saveFile(currentFile);
}

bool ZrMainWindow::fileSaveAs()
{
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
    QStringList files = settings.value(QLatin1String(recentFilesKey)).toStringList();
    files.removeAll(path);
    // A new document or a failed load has no file to list.
    if (oleMode == OleNone && !path.isEmpty())
        files.prepend(path);
    while (files.size() > maxRecentFiles)
        files.removeLast();
    settings.setValue(QLatin1String(recentFilesKey), files);

    if (oleMode != OleNone) {
        setWindowTitle(QCoreApplication::applicationName() + tr(" - Inserted Object"));
    } else {
        updateRecentFileActions();
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + shownName);
    }
}

void ZrMainWindow::updateRecentFileActions()
{
    const QStringList files = QSettings().value(QLatin1String(recentFilesKey)).toStringList();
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
    cleanUp();
    if (!fileClose())
        return;
    loadFile(path);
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
    if (page && page->windowRect.isValid())
        setGeometry(QRect(geometry().topLeft(), page->windowRect.size()));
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
    showCurrentInFilmStrip();
    autoSave();
}

void ZrMainWindow::editSelectAll()
{
    if (ZrGraphicBase *page = collection->currentGraphic())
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
