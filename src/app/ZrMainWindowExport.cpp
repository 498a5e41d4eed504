/*
 * Takes pictures of the current page from the collection and sends them to the clipboard, to files
 * chosen by the user, to files in the temporary folder or to a printer. The interactive commands
 * share a pattern: get a name or a picture, give up quietly if there is none, then save the
 * document automatically and report a failed write. The two return commands split on oleMode: an
 * embedded object is answered with a status and the process ends, otherwise the window steps
 * behind the others. A token put on the clipboard with each picture is also kept by the window and
 * the collection.
 */
#include "ZrMainWindow.h"

#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrGraphicBase.h"
#include "ZrGraphicCollection.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrNumeric.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

// The pictures of the current page: the clipboard, SVG and raster files,
// the embedded object's picture, printing, the two return commands, and
// finding the page of a picture that comes back on the clipboard.

namespace {
const char *const productName = "Zr Draw";
// File name in the temporary folder under which greenTickCopy leaves the picture for Word and
// PowerPoint.
const char *const officePictureName = "zrgtemp.png";

/// Why a file could not be written, as far as the folder tells.
QString writeFailureReason(const QString &path)
{
    // The missing folder is tested first, because it would also count as not writable and be
    // reported as a permission problem. A file that does not exist yet is not writable either,
    // hence the check for its existence.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QObject::tr("The folder does not exist");
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QObject::tr("Permission denied");
    return QObject::tr("The file could not be written");
}
} // namespace

QString ZrMainWindow::pictureTokenFormat()
{
    return ZrGraphicCollection::pictureTokenFormat();
}

// The parts are joined without a separator, so tempFolderPath has to end with one.
QString ZrMainWindow::bitmapPath() const
{
    return tempFolderPath() + commandLineFile + QStringLiteral(".bmp");
}

// Each copy gets a new token, stored in the window and the collection before the clipboard
// changes. The clipboard takes ownership of the data object, so it must not be deleted here.
void ZrMainWindow::putPictureOnClipboard(const QImage &picture)
{
    copiedPictureToken = ZrGraphicCollection::newPictureToken();
    collection->setCopiedImage(picture, copiedPictureToken);
    auto *data = new QMimeData;
    data->setImageData(picture);
    data->setData(pictureTokenFormat(), copiedPictureToken);
    QApplication::clipboard()->setMimeData(data);
}

void ZrMainWindow::warnCannotWrite(const QString &path)
{
    // The system's cause when the export reached the file system.
    const QString reported = collection->writeFailure();
    // Both values are filled in by one call of arg, so a path that itself contains "%2" is shown
    // unchanged.
    ZrInteraction::warning(this, QLatin1String(productName),
        tr("Cannot write file %1:\n%2.")
            .arg(QDir::toNativeSeparators(path),
                reported.isEmpty() ? writeFailureReason(path) : reported));
}

void ZrMainWindow::editCopy()
{
    if (!collection->currentGraphic())
        return;
    std::unique_ptr<QImage> picture
        = collection->currentImage(collection->copyResolution(), true, cropToContent, false);
    // A page without content crops to nothing: there is no picture to copy.
    if (!picture || picture->isNull())
        return;
    // The padding must use the same resolution the picture was drawn with.
    padImageBelowBaseline(*picture, collection->copyResolution());
    putPictureOnClipboard(*picture);
    autoSave();
}

bool ZrMainWindow::fileSaveAsSVG()
{
    const QString name = chooseSaveName(tr("Save as SVG"),
        tr("Scalable Vector Graphics File(*.svg)"), QStringLiteral("*.svg"), QStringLiteral("svg"));
    // An empty name ends the command without a message; a warning appears only when the write
    // itself fails.
    if (name.isEmpty())
        return false;
    autoSave();
    rememberDirectory(name);
    if (!collection->saveAsSvg(name)) {
        warnCannotWrite(name);
        return false;
    }
    return true;
}

bool ZrMainWindow::fileExport()
{
    // The format comes from the triggering action, so this works only as a slot. A direct call has
    // no sender and returns false.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return false;
    const QString format = action->data().toString();
    const QString name = chooseSaveName(tr("Save as %1").arg(format), imageFileFilter(format),
        QStringLiteral("*.") + format, format.toLower());
    if (name.isEmpty())
        return false;
    rememberDirectory(name);
    autoSave();
    const bool transparentFormat = format == QLatin1String("PNG") || format == QLatin1String("SVG");
    // BMP, JPG and TIF are always opaque. PNG is opaque only if transparentPNG() is off: with it
    // on, both halves of the condition are false.
    const bool opaque
        = !transparentFormat || (format == QLatin1String("PNG") && !collection->transparentPNG());
    if (!collection->exportImage(name, format, opaque, cropToContent)) {
        warnCannotWrite(name);
        return false;
    }
    return true;
}

void ZrMainWindow::writeBitmap()
{
    collection->setScale(zrPageUnitsPerInch / screenDpi);
    collection->exportImage(bitmapPath(), QStringLiteral("bmp"), true, cropToContent);
}

// Unlike editCopy, this draws at the OLE resolution, adds no padding, and saves the document even
// if the page gave no picture.
void ZrMainWindow::greenTickCopy()
{
    if (!collection->currentGraphic())
        return;
    std::unique_ptr<QImage> picture
        = collection->currentImage(collection->oleResolution(), false, cropToContent, false);
    if (picture && !picture->isNull()) {
        const auto target = static_cast<ZrConnectTarget>(connectTarget);
        // Only a script of an offered program picks the file up; for the
        // others the picture goes to the clipboard.
        if ((target == ConnectWord || target == ConnectPowerPoint) && offersConnectTarget(target))
            picture->save(tempFolderPath() + QLatin1String(officePictureName));
        else
            putPictureOnClipboard(*picture);
    }
    autoSave();
}

void ZrMainWindow::greenTick()
{
    if (oleMode != OleNone) {
        // The document and the bitmap are written before the status "UP" announces the update, and
        // the process ends last.
        autoSave();
        writeBitmap();
        if (m_office)
            m_office->writeOleStatus(QStringLiteral("UP"));
        endProcess(0);
        return;
    }
    greenTickCopy();
    // The script runs after greenTickCopy, when the picture is already in its file or on the
    // clipboard.
    switch (connectTarget) {
    case ConnectWord:
    case ConnectPowerPoint:
    case ConnectPages:
    case ConnectKeynote:
        if (m_office)
            m_office->runReturnScript(static_cast<ZrConnectTarget>(connectTarget));
        break;
    default:
        break;
    }
    lower();
}

void ZrMainWindow::redCross()
{
    if (oleMode != OleNone) {
        // The status "NO" is sent without saving or drawing anything.
        if (m_office)
            m_office->writeOleStatus(QStringLiteral("NO"));
        endProcess(0);
        return;
    }
    editCopy();
    lower();
}

void ZrMainWindow::filePrint()
{
    if (!documentOpen)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    const int pageCount = collection->count();
    if (!ZrInteraction::instance().runPrintDialog(this, &printer, tr("Print Document"), pageCount))
        return;
    const QList<int> pages = printedPages(printer, pageCount, collection->currentIndex());
    if (pages.isEmpty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Read after the dialog, which may have changed paper size or orientation.
    const QPageLayout layout = printer.pageLayout();
    const QRect pageRect = layout.paintRectPixels(printer.resolution());
    const QRect paperRect = layout.fullRectPixels(printer.resolution());
    for (int i = 0; i < pages.size(); ++i) {
        // A printer starts with its first page open, so three pages need two calls of newPage.
        if (i > 0 && !printer.newPage())
            break;
        // paintPrintedPage moves, scales and clips the painter; without save and restore these
        // changes would add up from page to page.
        painter.save();
        paintPrintedPage(&painter, pageRect.size(), paperRect.topLeft(), pages.at(i));
        painter.restore();
    }
    painter.end();
    // Pages other than the current one were drawn for the printer.
    collection->update();
}

// Returns zero-based indexes in document order. Page ranges count from 1, hence i + 1: the range
// 2-3 in a document of five pages gives 1 and 2. Range numbers beyond the document are ignored.
QList<int> ZrMainWindow::printedPages(const QPrinter &printer, int pageCount, int currentIndex)
{
    QList<int> pages;
    for (int i = 0; i < pageCount; ++i) {
        bool printed = false;
        switch (printer.printRange()) {
        case QPrinter::AllPages:
            printed = true;
            break;
        case QPrinter::PageRange:
            printed = printer.pageRanges().contains(i + 1);
            break;
        case QPrinter::Selection:
        case QPrinter::CurrentPage:
            printed = i == currentIndex;
            break;
        }
        if (printed)
            pages.append(i);
    }
    return pages;
}

void ZrMainWindow::paintPrintedPage(
    QPainter *painter, QSizeF pageSize, QPointF paperOffset, int index)
{
    QWidget *widget = collection;
    // Guards the divisions below against a size of zero.
    if (widget->width() <= 0 || widget->height() <= 0)
        return;
    const double sx = pageSize.width() / widget->width();
    const double sy = pageSize.height() / widget->height();
    // The smaller factor keeps the proportions and fits the whole page. A 400 by 300 widget on 800
    // by 1200 gives 2 and 4, so 2 is used; with no offset it fills the width and leaves 300 above
    // and below.
    const double s = std::min(sx, sy);
    painter->translate(
        pageSize.width() / 2 + paperOffset.x(), pageSize.height() / 2 + paperOffset.y());
    painter->scale(s, s);
    painter->translate(-widget->width() / 2.0, -widget->height() / 2.0);
    // The widget's own paint calls on the printer's painter: rendered as a
    // widget, it would reach the printer as a screen-resolution picture.
    painter->setClipRect(widget->rect(), Qt::IntersectClip);
    collection->paintPrinted(painter, index);
}

void ZrMainWindow::selectPageFromClipboard()
{
    if (connectTarget == ConnectNone) {
        emit clearClipboard();
        return;
    }
    QImage picture = QApplication::clipboard()->image();
    // Stored before the search, which may make another page the current one.
    storeGeometryInCurrentPage();
    if (!picture.isNull())
        collection->selectMatchingGraphic(&picture);
    clipboardMatchHook();
    // The size is applied after the search, so it belongs to the page that is now current; with no
    // match that is the page from before.
    if (collection->currentGraphic())
        applyCurrentPageSize();
    showCurrentInFilmStrip();
    collection->update();
    update();
    emit clearClipboard();
}
