/*
 * Provides a drawing window that runs the real shell over simple operations, so tests can see what
 * the shell calls and in which order. start hands arguments to startup; the start-up overrides log
 * themselves in calls, and some then build a small part or pass on to ZrDraw5. The file operations
 * do real work: saveFile and readFile must agree on one field order, and mergeFile builds on
 * readFile. The drawing commands only log. ZrShellTest::reset clears the state that outlives a
 * window.
 */
#pragma once

#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrInteraction.h"
#include "ZrTestApp.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QToolBar>

#include <optional>

/// The least drawing window that runs: a document of empty test pages,
/// the base and drawing actions, the base and style toolbars, one tool
/// action per tool, the three bottom panels, and a document file of the
/// header, the document block and the window layout. It records the calls the shell makes into the
/// operations it fills and ends no process.
class ZrTestDrawWindow : public ZrDraw5
{
public:
    ZrTestDrawWindow() { startArguments = QStringList {QStringLiteral("zrdraw")}; }

    /// The window after start-up with the given arguments (after the
    /// program name).
    void start(const QStringList &arguments = {})
    {
        startArguments = QStringList {QStringLiteral("zrdraw")} + arguments;
        startup();
    }

    // Entries are in call order. An override that passes on to ZrDraw5 logs first, so calls made
    // from inside it come after its own entry. Document operations such as saveFile and addGraphic
    // leave no entry.
    QStringList calls;
    // The statuses given to endProcess, which returns here, so the code after such a call goes on
    // running.
    QList<int> endedWith;
    /// Milliseconds away, when set; else the window's own timer.
    std::optional<qint64> awayMs;
    /// Page counts written by saveFile, in order.
    QList<int> savedPageCounts;

    // Start-up operations.
    void createGraphics() override
    {
        calls << QStringLiteral("createGraphics");
        collection = new ZrDrawCollection(this);
    }
    void createActions() override
    {
        calls << QStringLiteral("createActions");
        createBaseActions();
        createDrawingActions();
    }
    void startupHook() override { calls << QStringLiteral("startupHook"); }
    void createMenus() override
    {
        calls << QStringLiteral("createMenus");
        ZrDraw5::createMenus();
    }
    void createToolBars() override
    {
        calls << QStringLiteral("createToolBars");
        createBaseToolBars();
        createStyleToolBars();
        drawToolsBar = addToolBar(QStringLiteral("Draw Tools"));
        // saveState and restoreState identify toolbars by object name, so each bar needs its own.
        drawToolsBar->setObjectName(QStringLiteral("DrawTools"));
        toolActionGroup = new QActionGroup(this);
        // Every tool code gets an action at its own index, labelled with the code: "3" for tool 3.
        // Gestures that pick a tool by code depend on this.
        for (int tool = 0; tool < toolCount; ++tool) {
            addToolAction(toolActions[size_t(tool)], QIcon(), QString::number(tool),
                QString::number(tool), drawToolsBar, nullptr, SLOT(update()));
        }
        textEditorBar = makePanel("TextEditor");
        annotationBar = makePanel("Annotation");
        graphEditorBar = makePanel("GraphEditor");
    }
    void createCentralWidget() override
    {
        calls << QStringLiteral("createCentralWidget");
        ZrDraw5::createCentralWidget();
    }
    void checkForUpdates(bool now) override
    {
        calls << QStringLiteral("checkForUpdates(%1)").arg(now);
        ZrDraw5::checkForUpdates(now);
    }
    void updateMainToolBar() override { calls << QStringLiteral("updateMainToolBar"); }
    void toolsPreferences() override { calls << QStringLiteral("toolsPreferences"); }
    void editGraphic() override { calls << QStringLiteral("editGraphic"); }
    void cleanUp() override { calls << QStringLiteral("cleanUp"); }
    void openOLEFile() override
    {
        calls << QStringLiteral("openOLEFile");
        ZrDraw5::openOLEFile();
    }
    void selectPageFromClipboard() override
    {
        calls << QStringLiteral("selectPageFromClipboard");
        ZrDraw5::selectPageFromClipboard();
    }
    bool loadFile(QString path) override
    {
        calls << QStringLiteral("loadFile ") + path;
        return ZrDraw5::loadFile(path);
    }

    // The document's own operations.
    void addGraphic(ZrGraphicBase *page) override
    {
        // Comes first because the steps below read the collection with the page already in it: its
        // scale, current index and count.
        collection->addGraphic(page);
        // Pages take the document's scale (hundredths of a millimetre per
        // pixel), which sizes their page rectangle.
        collection->setScale(collection->scale());
        // Relies on the collection having made the added page the current one.
        page->pageIndex = collection->currentIndex();
        page->windowRect = geometry();
        filmStrip->addGraphic(page);
        // The count includes the new page, so one page hides the strip and the second brings it
        // up.
        if (collection->count() < 2)
            hideFilmStrip();
        else
            showFilmStrip();
        // Last, so that a save made here finds the page fully set up.
        autoSave();
    }
    bool saveFile(QString path) override
    {
        // QSaveFile writes to a temporary file and replaces the old one only on commit, so a
        // failed save leaves the earlier document in place.
        QSaveFile file(path);
        bool written = file.open(QIODevice::WriteOnly);
        if (written) {
            QDataStream out(&file);
            // Pins the encoding of Qt types; readFile has to set the same version.
            out.setVersion(QDataStream::Qt_4_8);
            // readFile takes these in the same order: a zero, three version bytes, the target as a
            // quint8 and the connected path.
            out << qint32(0) << quint8(5) << quint8(9) << quint8(0) << connectTarget
                << connectedFilePath;
            ZrDrawCollection::write(out, drawCollection());
            // The layout closes the file. readFile hands the geometry to its caller but only reads
            // past the state.
            out << saveGeometry() << saveState();
            // The stream is checked first, so after a failed write commit is not reached and the
            // temporary file is discarded.
            written = out.status() == QDataStream::Ok && file.commit();
        }
        if (!written) {
            ZrInteraction::warning(this, QStringLiteral("Zr Draw"),
                QStringLiteral("Cannot write file %1:\n%2.").arg(path, file.errorString()));
            return false;
        }
        // Reached only after a commit, so a failed save adds no count.
        savedPageCounts << collection->count();
        setCurrentFile(path);
        return true;
    }
    bool readFile(QString path, ZrGraphicCollection *into, QByteArray &geometry) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ZrInteraction::warning(this, QStringLiteral("Zr Draw"),
                QStringLiteral("Cannot read file %1:\n%2.").arg(path, file.errorString()));
            return false;
        }
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_4_8);
        qint32 zero = -1;
        quint8 major = 0, minor = 0, patch = 0, target = 0;
        QString connected;
        QByteArray state;
        in >> zero >> major >> minor >> patch >> target >> connected;
        // Set before the collection is read, and to the current format whatever the version bytes
        // say, as saveFile writes just one layout.
        documentFormatVersion = zrCurrentFormat;
        currentFormatReading = true;
        auto *document = qobject_cast<ZrDrawCollection *>(into);
        // The checks run left to right: pages are read only if the header came in whole, its first
        // number is 0 and into really is a ZrDrawCollection.
        const bool read = in.status() == QDataStream::Ok && zero == 0 && document
            && ZrDrawCollection::read(in, document);
        in >> geometry >> state;
        // The status is tested again because geometry and state were read since, so a file cut off
        // there is refused too. By then into may already hold pages.
        if (!read || in.status() != QDataStream::Ok) {
            ZrInteraction::warning(
                this, QStringLiteral("Zr Draw"), QStringLiteral("%1 is not a document.").arg(path));
            return false;
        }
        // Assigned only once everything has been read, so a refused file leaves the window's
        // target and path as they were.
        connectTarget = target;
        connectedFilePath = connected;
        return true;
    }
    int mergeFile(QString path, QByteArray &geometry) override
    {
        // A temporary collection takes the pages first, so a file that cannot be read adds nothing
        // to the open document.
        ZrDrawCollection read;
        if (!readFile(path, &read, geometry))
            return 0;
        // Held as a separate list, so the loop does not walk one that deleteWidget is changing.
        const QVector<ZrGraphicBase *> pages = read.graphics();
        for (ZrGraphicBase *page : pages) {
            // The page must leave the temporary collection before it joins the window's. The loop
            // counts on deleteWidget only detaching it, as the page is used right after.
            read.deleteWidget(page);
            collection->addGraphic(page);
        }
        return pages.size();
    }
    void applyWindowState(QByteArray geometry) override
    {
        // Rebuilt from the collection, because pages that are read or merged bypass the addGraphic
        // above, which otherwise feeds the strip.
        filmStrip->clear();
        for (ZrGraphicBase *page : collection->graphics())
            filmStrip->addGraphic(page);
        // A document without pages gets one, so that there is a page to make current below.
        if (collection->count() == 0)
            newGraphic();
        if (collection->currentIndex() < 0)
            collection->setCurrent(0);
        // Autosave follows the target that readFile took from the header: on for a connected
        // document, off for ConnectNone.
        autoSaveDocument = connectTarget != ConnectNone;
        showCurrentInFilmStrip();
        restoreGeometry(geometry);
    }

    // Drawing commands: recorded.
    void removeLinks() override { calls << QStringLiteral("removeLinks"); }
    void lockFigures(bool on) override { calls << QStringLiteral("lockFigures(%1)").arg(on); }
    void showGrid(bool on) override { calls << QStringLiteral("showGrid(%1)").arg(on); }
    void isometricGrid(bool on) override { calls << QStringLiteral("isometricGrid(%1)").arg(on); }
    void setAutoPoints(bool on) override { calls << QStringLiteral("setAutoPoints(%1)").arg(on); }
    void setGAD0(bool on) override { calls << QStringLiteral("setGAD0(%1)").arg(on); }
    void setGAD1(bool on) override { calls << QStringLiteral("setGAD1(%1)").arg(on); }
    void setGAD2(bool on) override { calls << QStringLiteral("setGAD2(%1)").arg(on); }
    void setGAD3(bool on) override { calls << QStringLiteral("setGAD3(%1)").arg(on); }
    void layoutBack() override { calls << QStringLiteral("layoutBack"); }
    void layoutFront() override { calls << QStringLiteral("layoutFront"); }
    void layoutBackward() override { calls << QStringLiteral("layoutBackward"); }
    void layoutForward() override { calls << QStringLiteral("layoutForward"); }
    void formatPainter() override { calls << QStringLiteral("formatPainter"); }
    void interactiveWhiteboard() override { calls << QStringLiteral("interactiveWhiteboard"); }
    void group() override { calls << QStringLiteral("group"); }
    void unGroup() override { calls << QStringLiteral("unGroup"); }
    void reflectVertical() override { calls << QStringLiteral("reflectVertical"); }
    void reflectHorizontal() override { calls << QStringLiteral("reflectHorizontal"); }
    void reflectObliqueUp() override { calls << QStringLiteral("reflectObliqueUp"); }
    void reflectObliqueDown() override { calls << QStringLiteral("reflectObliqueDown"); }
    void lineStyleChanged() override { calls << QStringLiteral("lineStyleChanged"); }
    void lineThicknessChanged() override { calls << QStringLiteral("lineThicknessChanged"); }
    void lineColorChanged() override { calls << QStringLiteral("lineColorChanged"); }
    void fillStyleChanged() override { calls << QStringLiteral("fillStyleChanged"); }
    void fillColorChanged() override { calls << QStringLiteral("fillColorChanged"); }
    void fillTransparencyChanged() override { calls << QStringLiteral("fillTransparencyChanged"); }

    using ZrDraw5::autoSave;

protected:
    qint64 focusAwayElapsed() const override
    {
        // A set value replaces the timer, so a test can be an hour away with 3600000 and without
        // waiting; 0 counts as set too.
        return awayMs ? *awayMs : ZrDraw5::focusAwayElapsed();
    }
    void endProcess(int status) override { endedWith << status; }

private:
    QToolBar *makePanel(const char *name)
    {
        auto *panel = new QToolBar(this);
        // The name makes the panel known to saveState, as with the tools bar.
        panel->setObjectName(QLatin1String(name));
        addToolBar(Qt::BottomToolBarArea, panel);
        // Hidden explicitly, since a toolbar added to a window would otherwise show along with it.
        panel->hide();
        return panel;
    }
};

namespace ZrShellTest {
/// Settings, program-wide drawing state, the dialog seam and the clipboard
/// as at start.
inline void reset()
{
    // Settings, drawing state, queued dialog answers and clipboard are shared by the whole
    // process, so leftovers from one test would reach the next.
    ZrTestApp::clearSettings();
    ZrDrawingTestState::reset();
    ZrFakeInteraction::active().reset();
    QApplication::clipboard()->clear();
}
/// True when no real modal dialog was left open.
inline bool noModalDialog()
{
    // Qt reports the active modal widget here, so a dialog that went past the fake interaction and
    // is still open gives false.
    return QApplication::activeModalWidget() == nullptr;
}
} // namespace ZrShellTest
