#include "ZrDraw5.h"

#include "GADFactory.h"
#include "ZrAnnotationMiniToolbar.h"
#include "ZrConstantController.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrGraphEditorToolbar.h"
#include "ZrInteraction.h"
#include "ZrReadingContext.h"
#include "ZrSaveCheck.h"
#include "ZrSaveFile.h"
#include "ZrTextEditor.h"
#include "ZrWindowGeometry.h"
#include "ZrZoomCombo.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The version header of a document file.
constexpr qint32 headerMarker = 0;
constexpr quint8 fileMajorVersion = 5;
constexpr quint8 fileMinorVersion = 9;
constexpr quint8 filePatchVersion = 0;
// Documents up to this size are read into memory first.
constexpr qint64 inMemoryReadBytes = qint64(256) << 20;
// A merged page's window is this much taller than the main window.
constexpr int mergedPageExtraHeight = 75;

QString windowTitleText()
{
    return QStringLiteral("Zr Draw");
}

/// The check of every save: one for the program, as the blocks that passed
/// stay passed whichever document wrote them.
ZrSaveCheck &saveCheck()
{
    static ZrSaveCheck check;
    return check;
}

/// Why the reader refused a block, as the user reads it.
QString refusalText(ZrReadingContext::Refusal cause)
{
    using Refusal = ZrReadingContext::Refusal;
    switch (cause) {
    case Refusal::Coordinate:
        return QCoreApplication::translate(
            "ZrDraw5", "a point lies more than a thousand pages from the page, or is not a number");
    case Refusal::Count:
        return QCoreApplication::translate("ZrDraw5", "it lists more items than its data hold");
    case Refusal::Picture:
        return QCoreApplication::translate(
            "ZrDraw5", "its picture is larger than a drawing can hold, or is not a picture");
    case Refusal::RecordValue:
        return QCoreApplication::translate(
            "ZrDraw5", "a value of its style or options lies outside the range it can take");
    case Refusal::PenOrBrush:
        return QCoreApplication::translate(
            "ZrDraw5", "its pen, fill or a colour is of a form a drawing cannot hold");
    case Refusal::Damaged:
    case Refusal::None:
        break;
    }
    return QCoreApplication::translate("ZrDraw5", "it holds a value a drawing cannot hold");
}

/// The figure's name as its status line starts ("Line"), else its kind.
QString figureName(ZrFigure *figure)
{
    const QString status = figure->statusTemplate().section(QStringLiteral(" - "), 0, 0);
    const QString name = status.section(QLatin1Char('$'), 0, 0).trimmed();
    return name.isEmpty() ? figure->kindName : name;
}

/// The text of a save the check refused, naming the page, the figure and
/// the reader's cause; the window shows that page with the figure selected.
QString refusedSaveText(ZrDraw5 &window, const ZrSaveCheck::Refusal &refusal)
{
    ZrDrawCollection *document = window.drawCollection();
    ZrDrawWidget *page = nullptr;
    for (ZrGraphicBase *graphic : document->graphics())
        if (graphic == refusal.pageRead)
            page = qobject_cast<ZrDrawWidget *>(graphic);
    ZrFigure *figure = nullptr;
    if (page)
        for (ZrFigure *item : std::as_const(page->figures.items))
            if (item == refusal.figureRead)
                figure = item;
    const QString pageText
        = QCoreApplication::translate("ZrDraw5", "Page %1").arg(refusal.page + 1);
    QString where = pageText;
    if (figure) {
        where = QCoreApplication::translate("ZrDraw5", "%1, figure %2 (%3)")
                    .arg(pageText)
                    .arg(refusal.figure + 1)
                    .arg(figureName(figure));
    } else if (refusal.figure < 0) {
        where = QCoreApplication::translate("ZrDraw5", "%1 (its grid, constants or thumbnail)")
                    .arg(pageText);
    }
    if (page) {
        window.changeSelection(page);
        if (figure)
            page->selectFigure(figure);
    }
    return QCoreApplication::translate(
        "ZrDraw5", "%1: %2, so the file could not be opened again; the file on disk was kept")
        .arg(where, refusalText(refusal.cause));
}
} // namespace

ZrDraw5::~ZrDraw5()
{
    if (!collection)
        return;
    disconnect(collection, nullptr, this, nullptr);
    for (ZrGraphicBase *page : collection->graphics()) {
        disconnect(page, nullptr, this, nullptr);
        disconnect(statusBar(), nullptr, page, nullptr);
    }
}

void ZrDraw5::createGraphics()
{
    auto *document = new ZrDrawCollection(this);
    document->setConstantsPanel(std::make_unique<ZrConstantController>());
    document->setGraphToolbar(std::make_unique<ZrGraphEditorToolbar>());
    collection = document;
    // The transient toolbars host them (createTransientToolbars).
    document->textEditor = new ZrTextEditor;
    document->annotationToolbar = new ZrAnnotationMiniToolbar;
    using D = ZrDrawCollection;
    using W = ZrDraw5;
    connect(document, &D::toolChanged, this, &W::updateTool);
    connect(document, &D::transientPropertiesChanged, this, &W::updateTransientToolbars);
    connect(document, &D::selectionChanged, this, &W::enableButtons);
    connect(document, &ZrGraphicCollection::updateSelection, this, &W::enableButtons);
    connect(document, &D::hideAnnotationToolbar, this, &W::hideAnnotationToolbar);
    connect(document, &D::showAnnotationToolbar, this, &W::showAnnotationToolbar);
    connect(document, &D::hideTextEditor, this, &W::hideTextEditor);
    connect(document, &D::showTextEditor, this, &W::showTextEditor);
    connect(document, &D::hideGraphEditor, this, &W::hideGraphEditor);
    connect(document, &D::showGraphEditor, this, &W::showGraphEditor);
    connect(document, &D::incZoom, this, &W::incZoom);
    connect(document, &D::decZoom, this, &W::decZoom);
    connect(document, &D::changeCursor, this, &W::changeCursor);
    loadGlobalSettings();
}

void ZrDraw5::loadGlobalSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    selectTolerance = settings.value(QStringLiteral("SelectTolerance"), 500).toInt();
    gAutoPointMark = settings.value(QStringLiteral("AutoPointMark"), false).toBool();
    gadLevel = settings.value(QStringLiteral("GADLevel"), 2).toInt();
    workingLineColor
        = settings.value(QStringLiteral("WorkingLineColor"), QColor(200, 200, 200)).value<QColor>();
    darkWorkingLineColor
        = settings.value(QStringLiteral("DarkWorkingLineColor"), QColor(150, 150, 150))
              .value<QColor>();
    attractedColor
        = settings.value(QStringLiteral("AttractedColor"), QColor(255, 0, 0)).value<QColor>();
    controlPointSize = settings.value(QStringLiteral("CPSize"), 5).toInt();
    gHitTolerance = selectTolerance;
    gAttachOnPlace = true;
    settings.endGroup();
}

void ZrDraw5::wirePage(ZrGraphicBase *page)
{
    const auto unique = Qt::UniqueConnection;
    connect(page, &ZrGraphicBase::needUpdate, collection, &ZrGraphicCollection::update, unique);
    if (filmStrip)
        connect(page, &ZrGraphicBase::needUpdate, filmStrip, qOverload<>(&QWidget::update), unique);
    if (auto *drawPage = qobject_cast<ZrDrawWidget *>(page)) {
        connect(drawPage, &ZrDrawWidget::showStatus, this,
            qOverload<QString, int>(&ZrDraw5::showStatus), unique);
        connect(statusBar(), &QStatusBar::messageChanged, drawPage, &ZrDrawWidget::statusBarChange,
            unique);
    }
}

void ZrDraw5::addGraphic(ZrGraphicBase *page)
{
    const QRect window = geometry();
    // The new page works with the tool the toolbar shows.
    ZrDrawWidget *before = currentDrawPage();
    const int chosenTool = before ? before->currentTool() : ToolSelect;
    collection->addGraphic(page);
    // Pages take the document's scale, which sizes their page rectangle.
    collection->setScale(collection->scale());
    if (collection->currentIndex() >= 0 && collection->currentIndex() < collection->count()) {
        ZrGraphicBase *current = collection->graphics().at(collection->currentIndex());
        current->pageIndex = collection->currentIndex();
        current->windowRect = window;
        current->setGeometry(window);
    }
    wirePage(page);
    collection->changeSelection(page);
    if (auto *drawPage = qobject_cast<ZrDrawWidget *>(page))
        drawPage->setTool(chosenTool);
    collection->update();
    filmStrip->addGraphic(page);
    if (collection->count() < 2)
        hideFilmStrip();
    else
        showFilmStrip();
    filmStrip->update();
    updateTransientToolbars();
    updateZoomCombo();
    updateMainToolBar();
    autoSave();
}

void ZrDraw5::changeSelection(ZrGraphicBase *page)
{
    if (!page)
        return;
    const QRect window = geometry();
    const QVector<ZrGraphicBase *> &pages = collection->graphics();
    const int before = collection->currentIndex();
    if (before >= 0 && before < pages.size())
        pages.at(before)->windowRect = window;
    collection->changeSelection(page);
    const int now = collection->currentIndex();
    if (now < 0 || now >= pages.size())
        return;
    ZrGraphicBase *current = pages.at(now);
    current->pageIndex = now;
    if (auto *drawPage = qobject_cast<ZrDrawWidget *>(current))
        drawPage->setTool(drawPage->currentTool());
    if (oleMode == OleNone && current->windowRect.isValid() && !deletingPage())
        takeWindowSize(current->windowRect.size());
    autoSave();
}

void ZrDraw5::applyWindowState(QByteArray geometryBytes)
{
    const QRect window = geometry();
    filmStrip->clear();
    ZrDrawCollection *document = drawCollection();
    for (ZrGraphicBase *page : collection->graphics()) {
        if (document)
            document->connectPage(page);
        wirePage(page);
        filmStrip->addGraphic(page);
        page->windowRect = window;
        page->setGeometry(window);
    }
    collection->setScale(collection->scale());
    if (collection->count() == 0)
        newGraphic();
    if (collection->currentIndex() < 0)
        collection->setCurrent(0);
    updateMainToolBar();
    updateTransientToolbars();
    updateZoomCombo();
    autoSaveDocument = connectTarget != ConnectNone;
    if (connectTarget != ConnectNone || collection->count() > 1)
        showFilmStrip();
    showCurrentInFilmStrip();
    suspendFocusIn();
    if (QAction *select = toolActions[ToolSelect])
        select->setChecked(true);
    restoreWindowGeometry(geometryBytes);
    setWindowState(windowState() | Qt::WindowActive);
}

bool ZrDraw5::saveFile(QString path)
{
    suspendFocusIn();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ZrInteraction::warning(this, windowTitleText(),
            tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Streamed in memory, then written at once: the file's own buffering
    // costs more than the document's many small values.
    // About the last save's size, so that the bytes seldom move as they grow.
    static qsizetype lastSaveBytes = 0;
    QByteArray bytes;
    bytes.reserve(lastSaveBytes + lastSaveBytes / 8);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_4_8);
    out << headerMarker << fileMajorVersion << fileMinorVersion << filePatchVersion << connectTarget
        << connectedFilePath;
    ZrSaveCheck &check = saveCheck();
    ZrDrawCollection::write(out, drawCollection(), &check);
    out << saveGeometry() << saveState(0);
    QString failure = tr("the data could not be written");
    bool committed = false;
    ZrSaveCheck::Refusal refusal;
    lastSaveBytes = bytes.size();
    if (out.status() == QDataStream::Ok) {
        // A file that the program would refuse to open does not replace the
        // one on disk.
        if (check.readsBack(bytes, fileMajorVersion, fileMinorVersion, &refusal)) {
            committed = commitSaveFileBytes(file, bytes, &failure);
        } else {
            failure = refusedSaveText(*this, refusal);
            file.cancelWriting();
        }
    }
    QApplication::restoreOverrideCursor();
    if (!committed) {
        ZrInteraction::warning(
            this, windowTitleText(), tr("Cannot write file %1:\n%2.").arg(path, failure));
        return false;
    }
    setCurrentFile(path);
    collection->setModified(false);
    return true;
}

bool ZrDraw5::readFile(QString path, ZrGraphicCollection *into, QByteArray &geometryBytes)
{
    auto *document = qobject_cast<ZrDrawCollection *>(into);
    if (!document)
        return false;
    QFile file(path);
    const auto refuse = [&](const QString &reason) {
        ZrInteraction::warning(
            this, windowTitleText(), tr("Cannot read file %1:\n%2.").arg(path, reason));
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // A document of ordinary size is read from memory: the stream's many
    // small reads then skip the file's read buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QIODevice *source = &file;
    if (file.size() <= inMemoryReadBytes) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return refuse(file.errorString());
        buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        source = &buffer;
    }
    // What the read sets (the format, the file's version) ends with it.
    ZrReadingContext context;
    // What the figures read noted (formula columns cut to their table) is
    // told once the file is read.
    const auto tellNotes = [&] {
        if (!context.notes().isEmpty())
            ZrInteraction::information(
                this, windowTitleText(), context.notes().join(QLatin1Char('\n')));
    };
    QDataStream in(source);
    in.setVersion(QDataStream::Qt_4_8);
    qint32 marker = -1;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return refuse(tr("the file is not a drawing"));
    if (marker != headerMarker) {
        // An older generation: the document reader recognises its own tag
        // (and explains a refused "ZrD2" file itself).
        QDataStream older(source);
        older.setVersion(QDataStream::Qt_4_8);
        source->seek(0);
        const bool read = ZrDrawCollection::read(older, document);
        if (!read && !isRefusedOldestFile(path))
            return refuse(tr("the file is not a drawing or is damaged"));
        if (read)
            tellNotes();
        return read;
    }
    quint8 major = 0, minor = 0, patch = 0, target = 0;
    in >> major;
    if (in.status() != QDataStream::Ok)
        return refuse(tr("the file is not a drawing"));
    if (major > fileMajorVersion)
        return refuse(tr("the file was written by a newer version of the program"));
    context.setFileVersion(major, 0);
    QString connected;
    in >> minor >> patch >> target >> connected;
    context.setFileVersion(major, minor);
    QByteArray geometryRead, state;
    const bool read = in.status() == QDataStream::Ok && ZrDrawCollection::read(in, document);
    in >> geometryRead >> state;
    if (!read || in.status() != QDataStream::Ok)
        return refuse(tr("the file is damaged or incomplete"));
    connectTarget = target;
    connectedFilePath = connected;
    // The window geometry is a hint: one that no screen could show is
    // dropped and the window keeps its own.
    geometryBytes = ZrWindowGeometry::checked(geometryRead);
    tellNotes();
    return true;
}

bool ZrDraw5::isRefusedOldestFile(const QString &path)
{
    // The document reader refuses "ZrD2" files with its own message.
    constexpr qint64 tagSearchBytes = 256;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(tagSearchBytes);
    const QString tag = QStringLiteral("ZrD2");
    QByteArray wide;
    for (QChar c : tag)
        wide.append('\0').append(char(c.unicode()));
    return start.contains(tag.toLatin1()) || start.contains(wide);
}

std::unique_ptr<ZrGraphicCollection> ZrDraw5::newScratchDocument()
{
    return std::make_unique<ZrDrawCollection>();
}

void ZrDraw5::cleanUp()
{
    ZrDrawCollection *document = drawCollection();
    if (!document)
        return;
    // The typed text is kept; the editors let go of the figure before any
    // page goes.
    for (ZrGraphicBase *graphic : document->graphics())
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            page->endInPlaceEdit();
    if (auto *editor = qobject_cast<ZrTextEditor *>(document->textEditor.data()))
        editor->equationOptions.reset();
    if (auto *toolbar = qobject_cast<ZrAnnotationMiniToolbar *>(document->annotationToolbar.data()))
        toolbar->setAnnotation(nullptr, nullptr);
    if (textEditorBar && !textEditorBar->isHidden())
        hideTextEditor();
    hideAnnotationToolbar();
    hideGraphEditor();
}

void ZrDraw5::deleteGraphic(ZrGraphicBase *page)
{
    if (!page)
        return;
    // As before Close: no edit, editor or bar is left on what goes.
    cleanUp();
    ZrMainWindow::deleteGraphic(page);
    // Without a page the graph bar and constants panel act on nothing.
    if (collection->count() == 0)
        hideGraphEditor();
}

int ZrDraw5::mergeFile(QString path, QByteArray &geometryBytes)
{
    auto scratch = std::make_unique<ZrDrawCollection>();
    if (!readFile(path, scratch.get(), geometryBytes)) {
        // The scratch document does not own the pages it read: they go, and
        // the figures they own with them.
        const QVector<ZrGraphicBase *> read = scratch->graphics();
        for (ZrGraphicBase *page : read) {
            scratch->deleteWidget(page);
            delete page;
        }
        return 0;
    }
    QRect window = geometry();
    window.setHeight(window.height() + mergedPageExtraHeight);
    const QVector<ZrGraphicBase *> pages = scratch->graphics();
    for (ZrGraphicBase *page : pages) {
        scratch->deleteWidget(page);
        collection->addGraphic(page);
        page->setOwner(collection);
        page->windowRect = window;
        page->setGeometry(window);
    }
    scratch->setCurrent(-1);
    return pages.size();
}

void ZrDraw5::showStatus(QString text, int timeout)
{
    statusBar()->showMessage(text, timeout);
}
