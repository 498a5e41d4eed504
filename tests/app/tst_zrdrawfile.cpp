#include "ZrGraphLessonWindow.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrEditDataAnnotatedPoint.h"
#include "ZrEditDataLine.h"
#include "ZrEditDataRoundRect.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBitmap.h"
#include "ZrFigGroup.h"
#include "ZrFileSizeLimit.h"
#include "ZrFilmStrip.h"
#include "ZrGlobals.h"
#include "ZrProcessorClock.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace ZrProgramTest;

namespace {
/// The settings file the program opens: its own names, as it sets them.
QString programSettingsStore()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Zr Draw 5"));
    return QSettings().fileName();
}

/// A file of the header with the major version, then garbage.
void writeHeader(const QString &path, quint8 major, const QByteArray &tail)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_8);
    out << qint32(0) << major << quint8(9) << quint8(0);
    file.write(tail);
}

/// The process's peak resident size since it was last reset, in bytes
/// (Linux: VmHWM; -1 elsewhere).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

/// The fixture becomes the program's settings file.
bool storeFixtureSettings(const QString &name)
{
    const QString fixture = QFINDTESTDATA(QStringLiteral("data/hostile-documents/") + name);
    const QString store = programSettingsStore();
    QFile::remove(store);
    if (fixture.isEmpty() || !QDir().mkpath(QFileInfo(store).path()) || !QFile::copy(fixture, store)
        || !QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    QSettings().sync();
    return true;
}

int warningCount()
{
    int count = 0;
    for (const ZrFakeInteraction::Message &message : ZrFakeInteraction::active().messages)
        count += message.icon == QMessageBox::Warning ? 1 : 0;
    return count;
}

/// The file opens in a fresh window with no warning and the figures.
void reopensWithoutWarning(const QString &path, int figures)
{
    auto reader = start();
    ZrFakeInteraction::active().messages.clear();
    QByteArray geometry;
    const QVector<ZrGraphicBase *> pagesBefore = reader->collection->graphics();
    QVERIFY(reader->readFile(path, reader->collection, geometry));
    qDeleteAll(pagesBefore);
    QCOMPARE(warningCount(), 0);
    QCOMPARE(int(page(*reader)->figures.items.size()), figures);
}
} // namespace

class TestZrDrawFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void writesTheHeaderAndANullConnectedPath()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.zrd"));
        auto window = start();
        QVERIFY(window->saveFile(path));
        const QByteArray bytes = contents(path);
        QCOMPARE(bytes.left(12).toHex(), QByteArray("0000000005090000ffffffff"));
        QCOMPARE(window->currentFile, path);
        QVERIFY(!window->collection->isModified());
    }

    void roundTripsConnectionGeometryAndPages()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("b.zrd"));
        auto window = start();
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        window->connectTarget = 5;
        window->connectedFilePath = QStringLiteral("/tmp/some file.odt");
        window->setGeometry(40, 50, 700, 500);
        QVERIFY(window->saveFile(path));
        const QByteArray geometry = window->saveGeometry();

        auto other = start();
        QByteArray read;
        const QVector<ZrGraphicBase *> startPages = other->collection->graphics();
        QVERIFY(other->readFile(path, other->collection, read));
        // The window's close deletes the pages the read replaced.
        qDeleteAll(startPages);
        QCOMPARE(other->connectTarget, quint8(5));
        QCOMPARE(other->connectedFilePath, QStringLiteral("/tmp/some file.odt"));
        QCOMPARE(read, geometry);
        QCOMPARE(other->collection->count(), 1);
        QCOMPARE(page(*other)->figures.items.size(), 1);
        // The file's version was in force for the read alone.
        QCOMPARE(gFileMajorVersion, 0);
        QCOMPARE(gFileMinorVersion, 0);
        QCOMPARE(documentFormatVersion, 5);
        QVERIFY(currentFormatReading);
    }

    void refusesUnreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("warnings");
        QTest::newRow("newer major version") << QByteArray("6") << 1;
        QTest::newRow("damaged block") << QByteArray("d") << 1;
        QTest::newRow("truncated") << QByteArray("t") << 1;
        QTest::newRow("no known tag") << QByteArray("x") << 1;
        QTest::newRow("missing") << QByteArray() << 1;
        // The document reader explains the refusal itself: still one warning.
        QTest::newRow("oldest generation") << QByteArray("2") << 1;
    }
    void refusesUnreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, warnings);
        QTemporaryDir folder;
        const QString good = folder.filePath(QStringLiteral("good.zrd"));
        const QString path = folder.filePath(QStringLiteral("bad.zrd"));
        {
            auto writer = start();
            draw(*writer, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
            QVERIFY(writer->saveFile(good));
        }
        const QByteArray saved = contents(good);
        if (bytes == "6") {
            writeHeader(path, 6, saved.mid(7));
        } else if (bytes == "d") {
            QByteArray damaged = saved;
            const QByteArray tag("\0Z\0r\0D\0r\0a\0w\0C", 14);
            const int at = int(damaged.indexOf(tag));
            QVERIFY(at > 0);
            damaged.replace(at + 1, 4, QByteArray(4, 'q'));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        } else if (bytes == "t") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(saved.left(saved.size() / 2));
        } else if (bytes == "x") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a drawing at all, only text");
        } else if (bytes == "2") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // An archive of the oldest generation: its tag with a length byte.
            file.write(QByteArray("\x04ZrD2\x01\x00\x00\x00", 9));
        }
        auto window = start();
        window->connectTarget = 1;
        window->connectedFilePath = QStringLiteral("kept.docx");
        ZrFakeInteraction::active().messages.clear();
        QByteArray geometry("unchanged");
        QVERIFY(!window->readFile(path, window->collection, geometry));
        QCOMPARE(warningCount(), warnings);
        QCOMPARE(geometry, QByteArray("unchanged"));
        QCOMPARE(window->connectTarget, quint8(1));
        QCOMPARE(window->connectedFilePath, QStringLiteral("kept.docx"));
        QCOMPARE(window->collection->count(), 1);

        // Opening it leaves the document as it was.
        ZrFakeInteraction::active().messages.clear();
        QVERIFY(!window->loadFile(path));
        QVERIFY(window->currentFile.isEmpty());
        QCOMPARE(window->collection->count(), 1);
        QCOMPARE(warningCount(), warnings);
    }

    // A small document (six figures) with one field overwritten: a damaged
    // figure is refused with the message, a window geometry no screen could
    // show is dropped; either opens at once and in little memory.
    void hostileDocumentsOpenQuicklyInLittleMemory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("figures"); // on the page read, when not damaged
        QTest::addColumn<int>("pages"); // read, when not damaged
        QTest::newRow("undamaged") << QStringLiteral("base.zrd") << false << 6 << 1;
        QTest::newRow("window far off, huge")
            << QStringLiteral("size-4299-huge-image.zrd") << false << 6 << 1;
        QTest::newRow("window width 8 million")
            << QStringLiteral("flip-1027-huge-image.zrd") << false << 6 << 1;
        QTest::newRow("window at int max")
            << QStringLiteral("size-4303-rect-overflow.zrd") << false << 6 << 1;
        QTest::newRow("point not a number")
            << QStringLiteral("count-187-hangs.zrd") << true << 0 << 1;
        // Measured lines, one with INT_MAX decimal places: the number
        // formatting aborted on open.
        QTest::newRow("line decimals int max")
            << QStringLiteral("measured-line-decimals-abort.zrd") << true << 0 << 1;
        // Two number lines, the first one's frame corner at a huge x: its
        // frame overflowed inside QRect when laid out, and once that was
        // held, a nudge scaled the figure and Save wrote it 1e303 units off
        // the page. A frame past the coordinate bound is damage, as any
        // point past it is.
        QTest::newRow("number line frame far off")
            << QStringLiteral("numberline-frame-overflow.zrd") << true << 0 << 1;
        // An empty page and one of 18 groups, each inside the next: each
        // level cost 2.6 times the one inside it to lay out and paint.
        QTest::newRow("groups 18 deep")
            << QStringLiteral("nested-groups-18.zrd") << false << 1 << 2;
    }
    void hostileDocumentsOpenQuicklyInLittleMemory()
    {
        QFETCH(QString, name);
        QFETCH(bool, damaged);
        QFETCH(int, figures);
        QFETCH(int, pages);
        constexpr qint64 memoryLimit = 100LL * 1024 * 1024;
        // Processor time, which a busy machine does not stretch.
        constexpr qint64 timeLimitMs = 1000;
        const QString path = QFINDTESTDATA(QStringLiteral("data/hostile-documents/") + name);
        QVERIFY(!path.isEmpty());
        auto window = start();
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QByteArray pageBefore = pageBytes(page(*window));
        const QRect windowBefore = window->geometry();
        ZrFakeInteraction::active().messages.clear();

        resetPeakResident();
        const qint64 residentBefore = peakResidentBytes();
        const ZrProcessorClock clock;
        QByteArray geometry;
        const QVector<ZrGraphicBase *> pagesBefore = window->collection->graphics();
        const bool read = window->readFile(path, window->collection, geometry);
        if (read) {
            // The pages read took the old ones' place; the window's close
            // deletes those.
            qDeleteAll(pagesBefore);
            window->applyWindowState(geometry);
            window->repaint();
            QCoreApplication::processEvents();
        }
        const qint64 used = clock.elapsed();
        QVERIFY2(used < timeLimitMs, qPrintable(QString::number(used)));
        if (residentBefore > 0)
            QVERIFY2(peakResidentBytes() - residentBefore < memoryLimit,
                qPrintable(QString::number(peakResidentBytes() - residentBefore)));

        QCOMPARE(read, !damaged);
        QCOMPARE(warningCount(), damaged ? 1 : 0);
        if (damaged) {
            QCOMPARE(window->collection->count(), 1);
            QCOMPARE(pageBytes(page(*window)), pageBefore);
        } else {
            QCOMPARE(window->collection->count(), pages);
            QCOMPARE(int(page(*window)->figures.items.size()), figures);
            // A geometry the screen cannot show leaves the window as it was.
            if (name.contains(QLatin1String("-image")) || name.contains(QLatin1String("-rect")))
                QCOMPARE(window->geometry().size(), windowBefore.size());
        }
    }

    /// The document of 18 groups, each inside the next, opens and paints
    /// in the window. Each of its groups stores its corners in page units
    /// where its frame's per mille belongs, so laid out each level lies five
    /// times farther than the one around it, the innermost 1.9e15 units off
    /// the page: Save says so and keeps the file on disk, as it does for
    /// any point past the reader's bound.
    void deeplyNestedGroupsOpenAndPaint()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("deep.zrd"));
        const QString fixture
            = QFINDTESTDATA(QStringLiteral("data/hostile-documents/nested-groups-18.zrd"));
        QVERIFY(!fixture.isEmpty());
        auto window = start();
        QVERIFY(window->loadFile(fixture));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->repaint();
        QCOMPARE(page(*window)->figures.items.size(), 1);
        QCOMPARE(ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)), 18);
        ZrFakeInteraction::active().messages.clear();
        QVERIFY(!window->saveFile(path));
        QCOMPARE(warningCount(), 1);
        const QString text = ZrFakeInteraction::active().messages.at(0).text;
        QVERIFY2(text.contains(QStringLiteral("Page 2, figure 1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("a point lies more than a thousand pages")),
            qPrintable(text));
        QVERIFY(!QFile::exists(path));
    }

    /// Groups made with Select All and Group to the deepest the reader
    /// takes save and open again with the same bytes. One level more cannot
    /// be saved (the file on disk is kept), and a file holding it opens as
    /// damaged, the open document kept.
    void groupsNestedPastTheLimitAreRefused()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("deep.zrd"));
        auto window = start();
        window->resize(1000, 750);
        const auto activate = [&] {
            window->activateWindow();
            return QTest::qWaitForWindowActive(window.get());
        };
        QVERIFY(activate());
        // A click off the figures with the Select tool (a press beside the
        // selected group would take it), a line beside the page's figures,
        // then Select All and Group.
        const auto groupAgain = [&](int level) {
            draw(*window, QStringLiteral("Select"), QPoint(900, 700), QPoint(900, 700));
            QVERIFY(page(*window)->selection.items.isEmpty());
            draw(*window, QStringLiteral("Line"), QPoint(20 + 16 * level, 150),
                QPoint(26 + 16 * level, 210));
            action(*window, QStringLiteral("Select All"))->trigger();
            action(*window, QStringLiteral("Group"))->trigger();
        };
        draw(*window, QStringLiteral("Line"), QPoint(20, 60), QPoint(26, 300));
        for (int level = 1; level <= ZrFigGroup::deepestNesting; ++level)
            groupAgain(level);
        QCOMPARE(page(*window)->figures.items.size(), 1);
        QCOMPARE(
            ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)), ZrFigGroup::deepestNesting);
        // Saved, reopened and saved again, the bytes stay (the first save
        // holds the ids of the session that drew the figures).
        QVERIFY(window->saveFile(path));
        QByteArray saved;
        for (int round = 0; round < 2; ++round) {
            reopen(window, path);
            QVERIFY(activate());
            QCOMPARE(ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)),
                ZrFigGroup::deepestNesting);
            window->repaint();
            QVERIFY(window->saveFile(path));
            if (round == 1)
                QCOMPARE(contents(path), saved);
            saved = contents(path);
        }

        // One level more is refused by Group, with a word and no step.
        ZrFakeInteraction::active().messages.clear();
        const QByteArray before = pageBytes(page(*window));
        groupAgain(ZrFigGroup::deepestNesting + 1);
        QCOMPARE(warningCount(), 1);
        QVERIFY2(ZrFakeInteraction::active().messages.at(0).text.contains(
                     QStringLiteral("nested at most 32 deep")),
            qPrintable(ZrFakeInteraction::active().messages.at(0).text));
        QCOMPARE(page(*window)->figures.items.size(), 2);
        QCOMPARE(
            ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)), ZrFigGroup::deepestNesting);
        QVERIFY(before != pageBytes(page(*window))); // the line drawn before Group stays
        // A group past the limit built by hand is refused at Save, and the
        // file on disk is kept.
        {
            ZrDrawWidget *deep = page(*window);
            auto *outer = static_cast<ZrFigGroup *>(deep->createFigure(FigureGroup));
            ZrFigure *inner = deep->figures.items.at(0);
            for (int i = 0; i < 4; ++i)
                outer->points.editPoint(i)->position = inner->points.at(i)->position;
            deep->figures.removeItem(inner);
            outer->convertToFrame(inner);
            inner->points.setFrame(
                ZrFigGroup::frameOf(outer->points.at(0)->position, outer->points.at(1)->position,
                    outer->points.at(2)->position, outer->points.at(3)->position));
            outer->children.append(inner);
            outer->recompute();
            deep->figures.prepend(outer);
        }
        QCOMPARE(ZrFigGroup::nestingOf(page(*window)->figures.items.at(0)),
            ZrFigGroup::deepestNesting + 1);
        ZrFakeInteraction::active().messages.clear();
        action(*window, QStringLiteral("Save"))->trigger();
        QCOMPARE(warningCount(), 1);
        QVERIFY2(ZrFakeInteraction::active().messages.at(0).text.contains(
                     QStringLiteral("the file on disk was kept")),
            qPrintable(ZrFakeInteraction::active().messages.at(0).text));
        QCOMPARE(contents(path), saved);

        // The same document written as it is, past the save's check.
        const QString deeper = folder.filePath(QStringLiteral("deeper.zrd"));
        {
            QFile file(deeper);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QDataStream out(&file);
            out.setVersion(QDataStream::Qt_4_8);
            out << qint32(0) << quint8(5) << quint8(9) << quint8(0) << quint8(0) << QString();
            QVERIFY(ZrDrawCollection::write(out, window->drawCollection()));
            out << QByteArray() << QByteArray();
        }
        auto other = start();
        draw(*other, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        const QString kept = folder.filePath(QStringLiteral("kept.zrd"));
        QVERIFY(other->saveFile(kept));
        const QByteArray pageBefore = pageBytes(page(*other));
        ZrFakeInteraction::active().messages.clear();
        QVERIFY(!other->loadFile(deeper));
        QCOMPARE(warningCount(), 1);
        const QString text = ZrFakeInteraction::active().messages.last().text;
        QVERIFY2(
            text.contains(QStringLiteral("the file is damaged or incomplete")), qPrintable(text));
        QCOMPARE(other->collection->count(), 1);
        QCOMPARE(pageBytes(page(*other)), pageBefore);
        QCOMPARE(other->currentFile, kept);
    }

    // The program's own settings file with every family's defaults, the
    // rounded rectangle's radius INT_MIN: the rectangle made with it took
    // gigabytes to paint and its document did not reopen. It now gets the
    // family's radius, and what is saved reads back.
    void damagedDefaultsMakeADocumentThatReopens()
    {
        QVERIFY(storeFixtureSettings(QStringLiteral("roundrect-radius-settings.ini")));
        QCOMPARE(QSettings().value(QStringLiteral("RoundRect/Radius")).toInt(), INT_MIN);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rounded.zrd"));
        const ZrProcessorClock clock;
        {
            auto window = start();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            draw(*window, QStringLiteral("Rounded Rectangle"), QPoint(100, 100), QPoint(300, 220));
            QCOMPARE(page(*window)->figures.items.size(), 1);
            const auto *record = dynamic_cast<const ZrEditDataRoundRect *>(
                page(*window)->figures.items.at(0)->style.get());
            QVERIFY(record);
            QCOMPARE(record->radius, ZrEditDataRoundRect::defaultRadius);
            window->repaint();
            QVERIFY(window->saveFile(path));
        }
        reopensWithoutWarning(path, 1);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        ZrTestApp::clearSettings();
    }

    // The program's settings file with one byte of the second function's
    // pen default cut: the pen read with a brush style that is none of
    // Qt's, and no document holding a graph could be saved. Every pen of
    // the defaults the reader would refuse is the family's own.
    void damagedGraphPenDefaultsMakeADocumentThatReopens()
    {
        QVERIFY(storeFixtureSettings(QStringLiteral("graph-pen-settings.ini")));
        // Not the first run: no interview takes the dialog answers.
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("graph.zrd"));
        {
            GraphWindow lesson(
                {QStringLiteral("y=x^2"), QStringLiteral("y=2x+1"), QStringLiteral("y=x-3")});
            const auto &functions = lesson.graph().functions;
            QCOMPARE(int(functions.size()), 3);
            const QPen &damagedSlot = functions[1].options.pen.pen;
            QCOMPARE(damagedSlot.brush().style(), Qt::SolidPattern);
            QCOMPARE(damagedSlot.color(), ZrOptionFunction4::paletteColor(1));
            lesson.window->repaint();
            ZrFakeInteraction::active().messages.clear();
            QVERIFY(lesson.window->saveFile(path));
            QCOMPARE(warningCount(), 0);
        }
        reopensWithoutWarning(path, 1);
        ZrTestApp::clearSettings();
    }

    // A measured line from the defaults, its decimal places INT_MAX: the
    // number formatting aborted the first time it was painted. The line
    // gets the family's 2 places and shows its length.
    void measuredLineDefaultsShowTheirLength()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCoreApplication::setApplicationName(QStringLiteral("Zr Draw 5"));
        QSettings settings;
        settings.setValue(QStringLiteral("Line/ShowMeasurement"), true);
        settings.setValue(QStringLiteral("Line/DecimalPlaces"), INT_MAX);
        settings.sync();
        auto window = start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Line From Defaults"), QPoint(80, 300), QPoint(330, 120));
        window->repaint();
        QCOMPARE(page(*window)->figures.items.size(), 1);
        ZrFigure *line = page(*window)->figures.items.at(0);
        const auto *record = dynamic_cast<const ZrEditDataLine *>(line->style.get());
        QVERIFY(record);
        QVERIFY(record->showMeasurement);
        QCOMPARE(record->decimalPlaces, ZrEditDataLine::defaultDecimalPlaces);
        const QString length = line->variableValue(QStringLiteral("$length"));
        QVERIFY2(length.size() - length.indexOf(QLatin1Char('.')) <= 3, qPrintable(length));
        ZrTestApp::clearSettings();
    }

    // The marked point's font default from the settings file: one named
    // by 200,000 characters went into every point's record (400 KB each);
    // it reads as absent, and the point takes the family's font, while a
    // font of an ordinary name is the point's default.
    void aPointsFontDefaultIsBounded_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("taken");
        const QString huge(200000, QLatin1Char('F'));
        QTest::newRow("200,000 characters") << huge << QStringLiteral("Times New Roman");
        QTest::newRow("an ordinary name") << QStringLiteral("Serif") << QStringLiteral("Serif");
    }
    void aPointsFontDefaultIsBounded()
    {
        QFETCH(QString, family);
        QFETCH(QString, taken);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCoreApplication::setApplicationName(QStringLiteral("Zr Draw 5"));
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Point/Font"), QFont(family, 20));
            settings.sync();
        }
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("points.zrd"));
        {
            auto window = start();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            ZrPageGestures g(*window);
            g.tool(ToolMarkedPoint);
            g.click(QPoint(200, 200));
            g.click(QPoint(300, 240));
            QCOMPARE(page(*window)->figures.items.size(), 2);
            for (ZrFigure *point : std::as_const(page(*window)->figures.items)) {
                const auto *record
                    = dynamic_cast<const ZrEditDataAnnotatedPoint *>(point->style.get());
                QVERIFY(record);
                QCOMPARE(record->font.family(), taken);
                QVERIFY2(recordBytes(point).size() < 2000,
                    qPrintable(QString::number(recordBytes(point).size())));
            }
            QVERIFY(window->saveFile(path));
            window->collection->setModified(false);
        }
        QVERIFY2(
            QFileInfo(path).size() < 100000, qPrintable(QString::number(QFileInfo(path).size())));
        reopensWithoutWarning(path, 2);
        ZrTestApp::clearSettings();
    }

    // Every key of one group of the program's own settings file holds
    // 200,000 characters: the start and the first figures took 15-50 s.
    // Such values are unreadable, so the start costs what a good file's
    // does.
    void longSettingsValuesAreIgnored_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("tool");
        QTest::newRow("line") << QStringLiteral("Line") << QStringLiteral("Line");
        QTest::newRow("graph axes y")
            << QStringLiteral("ZrG-Axes-y") << QStringLiteral("Function Graph");
        QTest::newRow("number line axes x")
            << QStringLiteral("ZrG-Axes-x") << QStringLiteral("Number Line");
        QTest::newRow("statistics") << QStringLiteral("ZrS") << QStringLiteral("Statistics Graph");
        QTest::newRow("clock") << QStringLiteral("Clock") << QStringLiteral("Clock");
        QTest::newRow("number line")
            << QStringLiteral("NumberLine") << QStringLiteral("Number Line");
    }
    void longSettingsValuesAreIgnored()
    {
        QFETCH(QString, group);
        QFETCH(QString, tool);
        const QString fixture
            = QFINDTESTDATA(QStringLiteral("data/hostile-documents/roundrect-radius-settings.ini"));
        QVERIFY(!fixture.isEmpty());
        const QString store = programSettingsStore();
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        {
            QFile in(fixture);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QFile out(store);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray longValue(200000, 'x');
            bool inGroup = false;
            for (QByteArray line : in.readAll().split('\n')) {
                if (line.startsWith('['))
                    inGroup = line == '[' + group.toLatin1() + ']';
                else if (inGroup && line.contains('='))
                    line = line.left(line.indexOf('=') + 1) + longValue;
                out.write(line + '\n');
            }
        }
        {
            QSettings check;
            check.sync();
            check.beginGroup(group);
            const QStringList keys = check.childKeys();
            QVERIFY(!keys.isEmpty());
            QCOMPARE(check.value(keys.first()).toString().size(), 200000);
        }

        const ZrProcessorClock clock;
        auto window = start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, tool, QPoint(100, 100), QPoint(300, 220));
        draw(*window, tool, QPoint(120, 260), QPoint(320, 380));
        window->repaint();
        QCOMPARE(page(*window)->figures.items.size(), 2);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        ZrTestApp::clearSettings();
    }

    void readsOlderGenerationsWithTheirReaders()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.zrd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        {
            QDataStream out(&file);
            out.setVersion(QDataStream::Qt_4_8);
            out << QStringLiteral("ZrD4");
        }
        file.close();
        auto window = start();
        QByteArray geometry;
        // A tag without its page is damaged: refused, and the window says why.
        ZrFakeInteraction::active().messages.clear();
        QVERIFY(!window->readFile(path, window->collection, geometry));
        QCOMPARE(warningCount(), 1);
    }

    void mergeAddsThePagesTallerBy75()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("three.zrd"));
        {
            auto writer = start();
            writer->newGraphic();
            writer->newGraphic();
            QVERIFY(writer->saveFile(path));
        }
        auto window = start();
        window->setGeometry(30, 40, 600, 400);
        const QRect before = window->geometry();
        QByteArray geometry;
        QCOMPARE(window->mergeFile(path, geometry), 3);
        QCOMPARE(window->collection->count(), 4);
        for (int i = 1; i < 4; ++i) {
            const ZrGraphicBase *merged = window->collection->graphics().at(i);
            QCOMPARE(merged->windowRect.height(), before.height() + 75);
            QCOMPARE(merged->windowRect.width(), before.width());
            QCOMPARE(merged->owner(), window->collection);
        }
        // A failed merge moves nothing and leaks nothing.
        QCOMPARE(window->mergeFile(folder.filePath(QStringLiteral("none.zrd")), geometry), 0);
        QFile truncated(folder.filePath(QStringLiteral("cut.zrd")));
        QVERIFY(truncated.open(QIODevice::WriteOnly));
        truncated.write(contents(path).left(contents(path).size() - 30));
        truncated.close();
        QCOMPARE(window->mergeFile(truncated.fileName(), geometry), 0);
        QCOMPARE(window->collection->count(), 4);
    }

    void aFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keep.zrd"));
        auto window = start();
        QVERIFY(window->saveFile(path));
        const QByteArray saved = contents(path);
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        QVERIFY(window->collection->isModified());
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        ZrFakeInteraction::active().messages.clear();
        const bool written = window->saveFile(path);
        QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written)
            QSKIP("the folder stays writable (running as root)");
        QCOMPARE(warningCount(), 1);
        QVERIFY(ZrFakeInteraction::active().messages.at(0).text.startsWith(
            QStringLiteral("Cannot write file ")));
        QCOMPARE(contents(path), saved);
        QVERIFY(window->collection->isModified());
    }

    void aWriteFailingMidwayKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keep.zrd"));
        auto window = start();
        QVERIFY(window->saveFile(path));
        const QByteArray saved = contents(path);
        for (int i = 0; i < 30; ++i)
            draw(
                *window, QStringLiteral("Line"), QPoint(20, 20 + 12 * i), QPoint(300, 30 + 12 * i));
        ZrFakeInteraction::active().messages.clear();
        bool written = true;
        {
            // The file system refuses every byte past the first kilobyte.
            const ZrFileSizeLimit limit(1024);
            written = window->saveFile(path);
        }
        QVERIFY(!written);
        QCOMPARE(warningCount(), 1);
        QCOMPARE(contents(path), saved);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"keep.zrd"});
        QVERIFY(window->collection->isModified());
        QVERIFY(window->saveFile(path));
        QVERIFY(contents(path).size() > 1024);
    }

    /// A value the document's reader refuses (a runaway figure) is not
    /// written silently: Ctrl+S tells the user, and the file on disk stays
    /// as it was.
    void aPageTheReaderRefusesKeepsTheOldFile_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("past the largest coordinate") << 3.1e7;
        QTest::newRow("far above the page") << -4.1e7;
        QTest::newRow("not a number") << std::nan("");
    }
    void aPageTheReaderRefusesKeepsTheOldFile()
    {
        QFETCH(double, x);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keep.zrd"));
        auto window = start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        QVERIFY(window->saveFile(path));
        const QByteArray saved = contents(path);
        ZrDrawWidget *drawPage = page(*window);
        draw(*window, QStringLiteral("Line"), QPoint(60, 200), QPoint(250, 220));
        QCOMPARE(drawPage->figures.items.size(), 2);
        ZrFigure *line = drawPage->figures.items.at(1);
        const ZrVector kept = line->points.at(1)->position;
        line->points.editPoint(1)->position = ZrVector(x, kept.y);
        line->needsUpdate = true;
        line->recompute();
        ZrFakeInteraction::active().messages.clear();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(warningCount(), 1);
        const QString text = ZrFakeInteraction::active().messages.at(0).text;
        QVERIFY2(
            text.startsWith(QStringLiteral("Cannot write file %1:\n").arg(path)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the file on disk was kept")), qPrintable(text));
        QCOMPARE(contents(path), saved);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"keep.zrd"});
        QVERIFY(window->collection->isModified());

        // Back in range, the page saves and opens again.
        line->points.editPoint(1)->position = kept;
        line->needsUpdate = true;
        line->recompute();
        ZrFakeInteraction::active().messages.clear();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(warningCount(), 0);
        QVERIFY(contents(path) != saved);
        QVERIFY(!window->collection->isModified());
        auto reopened = start();
        QVERIFY(reopened->loadFile(path));
        QCOMPARE(page(*reopened)->figures.items.size(), 2);
        QCOMPARE(page(*reopened)->figures.items.at(1)->points.at(1)->position, kept);
    }

    /// A save the reader would refuse names the page, the figure and the
    /// reader's cause, shows that page with the figure selected, and keeps
    /// the file on disk; the page saves again once the value is mended.
    void aRefusedSaveNamesThePageTheFigureAndTheCause_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a point past the bound")
            << QStringLiteral("point") << QStringLiteral("a point lies more than a thousand pages");
        QTest::newRow("a measurement's decimal places")
            << QStringLiteral("places") << QStringLiteral("a value of its style or options");
        QTest::newRow("a pen of a picture")
            << QStringLiteral("pen") << QStringLiteral("its pen, fill or a colour");
        QTest::newRow("a picture too large")
            << QStringLiteral("picture") << QStringLiteral("its picture is larger");
    }
    void aRefusedSaveNamesThePageTheFigureAndTheCause()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, cause);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keep.zrd"));
        auto window = start();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        action(*window, QStringLiteral("Add Graphic to File"))->trigger();
        QCOMPARE(window->collection->count(), 2);
        ZrDrawWidget *second = page(*window);
        draw(*window, QStringLiteral("Line"), QPoint(60, 100), QPoint(250, 120));
        draw(*window, QStringLiteral("Line"), QPoint(60, 200), QPoint(250, 220));
        QCOMPARE(second->figures.items.size(), 2);
        QVERIFY(window->saveFile(path));
        const QByteArray saved = contents(path);

        ZrFigure *spoilt = second->figures.items.at(1);
        const ZrVector kept = spoilt->points.at(1)->position;
        auto *lineStyle = dynamic_cast<ZrEditDataLine *>(spoilt->style.get());
        QVERIFY(lineStyle);
        const ZrEditDataLine keptStyle = *lineStyle;
        if (spoil == QLatin1String("point")) {
            spoilt->points.editPoint(1)->position = ZrVector(3.5e7, kept.y);
        } else if (spoil == QLatin1String("places")) {
            // The measurement shown, with more places than its reader takes.
            lineStyle->showMeasurement = true;
            lineStyle->decimalPlaces = ZrEditDataLine::mostDecimalPlaces + 1;
        } else if (spoil == QLatin1String("pen")) {
            QPixmap texture(4, 4);
            texture.fill(Qt::red);
            lineStyle->pen.pen.setBrush(QBrush(texture));
        } else {
            // A picture one pixel wider than the reader takes, on the page
            // in place of the line.
            auto *picture = dynamic_cast<ZrFigBitmap *>(gFigureRegistry.create(ToolPicture, 0));
            QVERIFY(picture);
            picture->bitmapData()->image = QImage(32769, 1, QImage::Format_RGB32);
            picture->bitmapData()->image.fill(Qt::white);
            picture->bitmapData()->hasImage = true;
            for (int i = 0; i < 4; ++i)
                picture->points.editPoint(i)->position = spoilt->points.at(i % 2)->position;
            second->figures.items[1] = picture;
            spoilt = picture;
        }
        spoilt->needsUpdate = true;
        spoilt->recompute();
        window->collection->setModified(true);
        // The first page is in view when Ctrl+S is pressed.
        window->changeSelection(window->collection->graphics().at(0));
        QCOMPARE(window->collection->currentGraphic(), window->collection->graphics().at(0));
        ZrFakeInteraction::active().messages.clear();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(warningCount(), 1);
        const QString text = ZrFakeInteraction::active().messages.at(0).text;
        const QString name = spoil == QLatin1String("picture") ? QStringLiteral("figure 2 (")
                                                               : QStringLiteral("figure 2 (Line)");
        QVERIFY2(text.contains(QStringLiteral("Page 2, ") + name), qPrintable(text));
        QVERIFY2(text.contains(cause), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the file on disk was kept")), qPrintable(text));
        QCOMPARE(contents(path), saved);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"keep.zrd"});
        QVERIFY(window->collection->isModified());
        // The page of the figure is shown with the figure alone selected.
        QCOMPARE(window->collection->currentGraphic(), second);
        QCOMPARE(second->selection.items.size(), 1);
        QCOMPARE(second->selection.items.at(0), spoilt);

        if (spoil == QLatin1String("picture")) {
            second->clearSelection();
            second->figures.items.remove(1);
        } else {
            spoilt->points.editPoint(1)->position = kept;
            *lineStyle = keptStyle;
            spoilt->needsUpdate = true;
            spoilt->recompute();
        }
        ZrFakeInteraction::active().messages.clear();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(warningCount(), 0);
        QVERIFY(!window->collection->isModified());
        auto reopened = start();
        QVERIFY(reopened->loadFile(path));
        QCOMPARE(reopened->collection->count(), 2);
    }

    /// Reading a file and saving one leave the window's reading state and
    /// current style as they were.
    void readingAndSavingLeaveTheWindowsStateAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("state.zrd"));
        auto window = start();
        draw(*window, QStringLiteral("Line"), QPoint(50, 50), QPoint(150, 80));
        gCurrentLineColor = QColor(1, 2, 3);
        gCurrentLineThickness = QStringLiteral("7pt");
        const double zoom = gCurrentZoom;
        QVERIFY(window->saveFile(path));
        QCOMPARE(gCurrentLineColor, QColor(1, 2, 3));
        QCOMPARE(gCurrentLineThickness, QStringLiteral("7pt"));
        QCOMPARE(gCurrentZoom, zoom);
        auto other = start();
        QByteArray geometry;
        std::unique_ptr<ZrGraphicCollection> read = other->newScratchDocument();
        QVERIFY(other->readFile(path, read.get(), geometry));
        qDeleteAll(read->graphics());
        QCOMPARE(documentFormatVersion, 5);
        QVERIFY(currentFormatReading);
        QCOMPARE(gFileMajorVersion, 0);
        QCOMPARE(gFileMinorVersion, 0);
    }

    void aSaveThatCannotFinishReports_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << QStringLiteral("missing/a.zrd");
        QTest::newRow("target is a folder") << QStringLiteral("folder");
    }
    void aSaveThatCannotFinishReports()
    {
        QFETCH(QString, target);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
        auto window = start();
        const QString before = window->currentFile;
        ZrFakeInteraction::active().messages.clear();
        QVERIFY(!window->saveFile(folder.filePath(target)));
        QCOMPARE(warningCount(), 1);
        QCOMPARE(window->currentFile, before);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("folder"))).isDir());
    }
};

ZR_TEST_MAIN(TestZrDrawFile)
#include "tst_zrdrawfile.moc"
