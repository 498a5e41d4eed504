#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGallery.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGallery.h"
#include "ZrGalleryAddTo.h"
#include "ZrGalleryCollection.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
int warningCount()
{
    int count = 0;
    for (const ZrFakeInteraction::Message &message : ZrFakeInteraction::active().messages)
        count += message.icon == QMessageBox::Warning ? 1 : 0;
    return count;
}

QString lastMessage()
{
    const QList<ZrFakeInteraction::Message> &messages = ZrFakeInteraction::active().messages;
    return messages.isEmpty() ? QString() : messages.last().text;
}

/// The user's galleries in the folder, the factory's beside them.
void useGalleryFolders(const QTemporaryDir &folder)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Galleries/Factory"), folder.filePath(QStringLiteral("f/")));
    settings.setValue(QStringLiteral("Galleries/User"), folder.filePath(QStringLiteral("u/")));
}

/// The next Save To Gallery creates the gallery of that title, or adds to
/// the first gallery when there is one.
void answerGalleryDialogs(const QString &title)
{
    ZrFakeInteraction::active().dialogAnswers << [title](QDialog *dialog) {
        if (auto *create = dynamic_cast<ZrGalleryCreateDlg *>(dialog))
            create->lineEdit->setText(title);
        return int(QDialog::Accepted);
    };
}

/// The number of items the gallery file holds, read apart from the window.
int itemsInFile(const QString &path)
{
    ZrGallery read;
    read.readHeader(path, false);
    read.read();
    return read.count();
}
} // namespace

/// Gallery items in the real window: a placed item copied and saved, what
/// a gallery cannot keep, and gallery files that did not read whole.
class TestZrGalleryItems : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// A gallery item placed on the page and copied stays a gallery item:
    /// Save keeps the drawing, the pasted copy is a group, and the file
    /// reopens to the same bytes.
    void aCopiedGalleryItemIsSaved()
    {
        QTemporaryDir folder;
        useGalleryFolders(folder);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(300, 200));
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(350, 200), QPoint(400, 200));
        g.tool(ToolSelect);
        g.page()->selectAll();
        answerGalleryDialogs(QStringLiteral("Shapes"));
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        QCOMPARE(fake.beeps, 1);
        ZrGalleryCollection *galleries = window->drawCollection()->galleries.get();
        QCOMPARE(galleries->count(), 1);

        galleries->setCurrent(0, 0);
        g.tool(ToolGalleryUse);
        g.drag(QPoint(500, 300), QPoint(700, 450));
        QCOMPARE(g.page()->figures.items.size(), 3);
        ZrFigure *placed = g.page()->figures.items.at(2);
        QCOMPARE(placed->typeCode, int(ToolGalleryUse));
        const QByteArray placedRecord = recordBytes(placed);

        g.tool(ToolSelect);
        g.page()->clearSelection();
        g.page()->selection.append(placed);
        action(*window, QStringLiteral("Copy"))->trigger();
        QCOMPARE(placed->typeCode, int(ToolGalleryUse));
        QCOMPARE(recordBytes(placed), placedRecord);
        const QString path = folder.filePath(QStringLiteral("placed.zrd"));
        fake.messages.clear();
        QVERIFY(window->saveFile(path));
        QCOMPARE(warningCount(), 0);

        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(g.page()->figures.items.size(), 4);
        ZrFigure *pasted = g.page()->figures.items.at(3);
        QCOMPARE(pasted->typeCode, int(FigureGroup));
        QCOMPARE(static_cast<ZrFigGroup *>(pasted)->children.size(), 2);
        QVERIFY(window->saveFile(path));
        QCOMPARE(warningCount(), 0);

        reopen(window, path);
        ZrPageGestures reopened(*window);
        QCOMPARE(reopened.page()->figures.items.size(), 4);
        QCOMPARE(reopened.page()->figures.items.at(2)->typeCode, int(ToolGalleryUse));
        QCOMPARE(reopened.page()->figures.items.at(3)->typeCode, int(FigureGroup));
        // The first save holds the ids of the session that drew the
        // figures; from then on the bytes stay.
        QVERIFY(window->saveFile(path));
        const QByteArray saved = contents(path);
        reopen(window, path);
        QVERIFY(window->saveFile(path));
        QCOMPARE(contents(path), saved);
        QCOMPARE(warningCount(), 0);
    }

    /// A group as deep as a drawing holds is one level too deep for a
    /// gallery item: Save To Gallery says so and writes nothing, and the
    /// gallery keeps every item it had.
    void aGroupTooDeepForAGalleryIsRefused()
    {
        QTemporaryDir folder;
        useGalleryFolders(folder);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 750);
        const auto activate = [&] {
            window->activateWindow();
            return QTest::qWaitForWindowActive(window.get());
        };
        QVERIFY(activate());
        draw(*window, QStringLiteral("Line"), QPoint(20, 60), QPoint(26, 300));
        // One item in the gallery first.
        page(*window)->selectAll();
        answerGalleryDialogs(QStringLiteral("Lines"));
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        ZrGalleryCollection *galleries = window->drawCollection()->galleries.get();
        QCOMPARE(galleries->count(), 1);
        const QString galleryPath = galleries->galleries.at(0)->path;
        QCOMPARE(itemsInFile(galleryPath), 1);
        QCOMPARE(fake.beeps, 1);

        const auto groupAgain = [&](int level) {
            draw(*window, QStringLiteral("Select"), QPoint(900, 700), QPoint(900, 700));
            draw(*window, QStringLiteral("Line"), QPoint(20 + 16 * level, 150),
                QPoint(26 + 16 * level, 210));
            action(*window, QStringLiteral("Select All"))->trigger();
            action(*window, QStringLiteral("Group"))->trigger();
        };
        for (int level = 1; level <= ZrFigGroup::deepestNesting; ++level)
            groupAgain(level);
        QCOMPARE(page(*window)->figures.items.size(), 1);
        QCOMPARE(
            ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)), ZrFigGroup::deepestNesting);
        const QByteArray before = contents(galleryPath);
        fake.messages.clear();
        page(*window)->selectAll();
        answerGalleryDialogs(QString());
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        QCOMPARE(warningCount(), 1);
        QVERIFY2(lastMessage().contains(QStringLiteral("nested at most 31 deep")),
            qPrintable(lastMessage()));
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(contents(galleryPath), before);
        QCOMPARE(galleries->galleries.at(0)->count(), 1);

        // One level less goes in, and reads back.
        page(*window)->selectAll();
        action(*window, QStringLiteral("Ungroup"))->trigger();
        QCOMPARE(page(*window)->figures.items.size(), 2);
        page(*window)->clearSelection();
        page(*window)->selection.append(page(*window)->figures.items.at(0));
        QCOMPARE(ZrFigGroup::nestingOf(page(*window)->selection.items.at(0)),
            ZrFigGroup::deepestNesting - 1);
        fake.dialogAnswers.clear();
        answerGalleryDialogs(QString());
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        QCOMPARE(warningCount(), 1);
        QCOMPARE(fake.beeps, 2);
        QCOMPARE(itemsInFile(galleryPath), 2);
        QCOMPARE(galleries->galleries.at(0)->count(), 2);
        window->collection->setModified(false);
    }

    /// A gallery file with an item the reader does not take (one past the
    /// nesting a gallery holds, as an earlier program wrote it) shows the
    /// items before it; adding to it, removing or moving an item is
    /// refused with a message and the file on disk stays whole.
    void aGalleryThatDidNotReadWholeIsNotRewritten()
    {
        QTemporaryDir folder;
        useGalleryFolders(folder);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The file: a readable item, then a gallery figure around a group
        // 32 levels deep.
        ZrProgram::registerAll();
        GADFactory registry;
        const auto line = [&](int x) {
            ZrFigure *figure = registry.create(ToolLine, 0);
            figure->points.editPoint(0)->position = ZrVector(x, 0);
            figure->points.editPoint(1)->position = ZrVector(x + 100, 1000);
            figure->pointCount = 2;
            return figure;
        };
        const auto frame = [](ZrFigure *figure) {
            const ZrVector corners[]
                = {ZrVector(0, 0), ZrVector(1000, 0), ZrVector(1000, 1000), ZrVector(0, 1000)};
            for (int i = 0; i < 4; ++i)
                figure->points.editPoint(i)->position = corners[i];
            figure->pointCount = 4;
        };
        auto *readable = static_cast<ZrFigGallery *>(registry.create(ToolGalleryUse, 0));
        frame(readable);
        readable->children.append(line(0));
        auto *deep = static_cast<ZrFigGallery *>(registry.create(ToolGalleryUse, 0));
        frame(deep);
        ZrFigure *inner = line(500);
        for (int level = 0; level < ZrFigGroup::deepestNesting; ++level) {
            auto *group = static_cast<ZrFigGroup *>(registry.create(FigureGroup, 0));
            frame(group);
            group->children.append(inner);
            inner = group;
        }
        deep->children.append(inner);
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("u"))));
        const QString galleryPath = folder.filePath(QStringLiteral("u/Kept.gal"));
        {
            ZrGallery writer;
            writer.path = galleryPath;
            writer.title = QStringLiteral("Kept");
            writer.figures = {readable, deep};
            writer.descriptions = {QStringLiteral("first"), QStringLiteral("deep")};
            QFile file(galleryPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QDataStream stream(&file);
            stream.setVersion(QDataStream::Qt_4_8);
            writer.writeTo(stream);
        }
        const QByteArray before = contents(galleryPath);
        QCOMPARE(itemsInFile(galleryPath), 1);

        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(300, 200));
        g.tool(ToolSelect);
        g.page()->selectAll();
        ZrGalleryCollection *galleries = window->drawCollection()->galleries.get();
        QCOMPARE(galleries->count(), 1);
        fake.messages.clear();
        answerGalleryDialogs(QString());
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        QCOMPARE(warningCount(), 1);
        QVERIFY2(lastMessage().contains(QStringLiteral("the file on disk was kept")),
            qPrintable(lastMessage()));
        QCOMPARE(fake.beeps, 0);
        QCOMPARE(contents(galleryPath), before);
        ZrGallery *gallery = galleries->galleries.at(0);
        QCOMPARE(gallery->count(), 1);
        QVERIFY(!gallery->removeFigure(0));
        QVERIFY(!gallery->writeError.isEmpty());
        QCOMPARE(gallery->count(), 1);
        QVERIFY(gallery->figure(0));
        QCOMPARE(contents(galleryPath), before);
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrGalleryItems)
#include "tst_zrgalleryitems.moc"
