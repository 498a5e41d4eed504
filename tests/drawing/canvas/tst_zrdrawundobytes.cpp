#include "ZrDrawWidget.h"

#include "ZrDrawUndo.h"
#include "ZrUndoCreate.h"
#include "ZrUndoDelete.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoGroup.h"

#include "GADMath.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFigGroup.h"
#include "ZrGlobals.h"
#include "ZrRandomPageEdits.h"
#include "ZrShapeFigures.h"
#include "ZrStreamChecks.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <functional>

namespace {
constexpr int startingFigures = 10;
QByteArray pageBytes(ZrDrawWidget &page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrDrawWidget::write(stream, &page);
    return bytes;
}

/// Where a page's bytes first differ: which figure (place in the painting
/// order, type code, id) and where in its record.
QString difference(const QByteArray &expected, const QByteArray &actual)
{
    if (expected == actual)
        return QString();
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    return QStringLiteral("%1 bytes, expected %2; first difference at %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at);
}

/// A figure's points as text: position, then the attachment's kind,
/// figure ids, point and target parameter; a group's children follow.
QString describe(ZrFigure *figure)
{
    QString out = QStringLiteral("{code %1 id %2:").arg(figure->typeCode).arg(figure->id);
    for (int i = 0; i < figure->points.count(); ++i) {
        const ZrControlPoint *p = figure->points.at(i);
        out += QStringLiteral(" (%1, %2)")
                   .arg(p->position.x, 0, 'f', 6)
                   .arg(p->position.y, 0, 'f', 6);
        if (const ZrAttachment &a = p->attachment(); p->hasAttachment())
            out += QStringLiteral(" kind %1 on %2/%3/%4 point %5.%6 at %7")
                       .arg(a.kind)
                       .arg(a.firstFigureId)
                       .arg(a.secondFigureId)
                       .arg(a.thirdFigureId)
                       .arg(a.dependentFigureId)
                       .arg(a.dependentPoint)
                       .arg(a.target.parameter, 0, 'g', 17);
    }
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            out += QLatin1Char(' ') + describe(child);
    return out + QLatin1Char('}');
}

/// The page's bytes and each live figure's record, exactly, with the
/// figures in painting order, to say which figure differs.
struct PageImage
{
    explicit PageImage(ZrDrawWidget &page) : figures(page.figures.items)
    {
        bytes = pageBytes(page);
        for (ZrFigure *figure : std::as_const(figures)) {
            names.append(QStringLiteral("code %1 id %2").arg(figure->typeCode).arg(figure->id));
            QByteArray record;
            QDataStream stream(&record, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_4_8);
            figure->save(stream);
            records.append(record);
        }
    }
    QVector<ZrFigure *> figures;
    QByteArray bytes;
    QStringList names;
    QList<QByteArray> records;
};

/// actual is the page as it is now.
QString difference(const PageImage &expected, const PageImage &actual)
{
    if (expected.bytes == actual.bytes)
        return QString();
    if (expected.names != actual.names)
        return QStringLiteral("figures [%1], expected [%2]")
            .arg(
                actual.names.join(QStringLiteral(", ")), expected.names.join(QStringLiteral(", ")));
    for (qsizetype i = 0; i < expected.records.size(); ++i)
        if (expected.records.at(i) != actual.records.at(i))
            return QStringLiteral("figure %1 (%2), %3; now %4")
                .arg(i)
                .arg(actual.names.at(i), difference(expected.records.at(i), actual.records.at(i)),
                    describe(actual.figures.at(i)));
    return difference(expected.bytes, actual.bytes);
}

/// The records of the newest undo group, oldest first (not applied).
QString newestRecords(ZrUndoList *list)
{
    QStringList names;
    list->beginUndo();
    while (ZrUndoRec *record = list->nextUndo()) {
        QString name = QStringLiteral("snapshot");
        if (dynamic_cast<ZrUndoFigureStates *>(record))
            name = QStringLiteral("states");
        else if (dynamic_cast<ZrUndoCreate<ZrFigure, ZrFigureVector> *>(record))
            name = QStringLiteral("create");
        else if (dynamic_cast<ZrUndoDelete<ZrFigure, ZrFigureVector> *>(record))
            name = QStringLiteral("delete");
        else if (dynamic_cast<ZrUndoFigTranslate *>(record))
            name = QStringLiteral("translate");
        else if (dynamic_cast<ZrUndoFigModifyCP *>(record))
            name = QStringLiteral("point");
        else if (dynamic_cast<ZrUndoFigReflect *>(record))
            name = QStringLiteral("reflect");
        else if (dynamic_cast<ZrUndoEdit<ZrFigureVector> *>(record))
            name = QStringLiteral("order");
        else if (dynamic_cast<ZrUndoLinkAttachments *>(record))
            name = QStringLiteral("relink");
        else if (dynamic_cast<ZrUndoGroup *>(record))
            name = QStringLiteral("group");
        else if (dynamic_cast<ZrUndoUngroup *>(record))
            name = QStringLiteral("ungroup");
        names.prepend(name);
    }
    list->endUndo();
    // Back onto the undo stack, again without applying.
    list->beginRedo();
    while (list->nextRedo()) { }
    list->endRedo();
    return names.join(QLatin1Char(' '));
}

/// Every stored coordinate of the figure, its children's too, is one a
/// document reader takes.
bool fitsAStream(ZrFigure *figure)
{
    const auto fits = [](ZrVector p) {
        return std::isfinite(p.x) && std::isfinite(p.y)
            && std::abs(p.x) <= ZrStreamChecks::largestCoordinate
            && std::abs(p.y) <= ZrStreamChecks::largestCoordinate;
    };
    for (int i = 0; i < figure->points.count(); ++i)
        if (!fits(figure->points.at(i)->position))
            return false;
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            if (child && !fitsAStream(child))
                return false;
    return true;
}

/// Empty when every attached point of the figure (and of its children)
/// names itself in its record, as the solver finds it; else the figure.
QString misattached(ZrFigure *figure)
{
    for (int i = 0; i < figure->points.count(); ++i) {
        const ZrControlPoint *p = figure->points.at(i);
        if (p->hasAttachment() && p->attachment().kind != ZrAttachmentKind::None
            && (p->attachment().dependentFigureId != figure->id
                || p->attachment().dependentPoint != i))
            return QStringLiteral("point %1 of ").arg(i) + describe(figure);
    }
    if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
        for (ZrFigure *child : std::as_const(group->children))
            if (const QString wrong = child ? misattached(child) : QString(); !wrong.isEmpty())
                return wrong;
    return QString();
}

/// A document that deletes its pages, as the main window does.
class ReadDocument : public ZrDrawCollection
{
public:
    ~ReadDocument() override
    {
        const QVector<ZrGraphicBase *> pages = graphics();
        qDeleteAll(pages);
    }
};

/// Empty when the document, written, reads back; else what went wrong.
QString unreadable(ZrDrawCollection &document)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        ZrDrawCollection::write(out, &document);
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    ReadDocument read;
    if (ZrDrawCollection::read(in, &read))
        return QString();
    QString held;
    for (ZrGraphicBase *graphic : document.graphics())
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            for (ZrFigure *figure : std::as_const(page->figures.items))
                if (held.isEmpty() && !fitsAStream(figure))
                    held = QStringLiteral(": ") + describe(figure);
    return QStringLiteral("the document written does not read back (%1 bytes)%2")
        .arg(bytes.size())
        .arg(held);
}

/// A document of one page at zoom 1 and scale 1, the system clipboard
/// emptied (pasting then takes the document's own figures).
struct Fixture
{
    Fixture()
    {
        QGuiApplication::clipboard()->clear();
        document.addGraphic(&page);
        page.grid.visible = false;
    }
    ZrDrawCollection document;
    ZrDrawWidget page {&document};
};

/// How a walk mixes undo and redo into its edits.
enum class Steps {
    /// Each edit undone and redone at once.
    AtOnce,
    /// Single undo and redo steps at random places of the history.
    Mixed
};

/// What a walk did, and its first difference (empty when none).
struct WalkResult
{
    QString failure;
    int edits = 0;
    int undos = 0;
    int redos = 0;
    int readBacks = 0;
};

/// Random edits from a seed on a page of ten figures, at the current
/// snapping level. After every step that changed the page its document is
/// written and read back; every undo is compared with the page before its
/// edit, every redo with the page after it. The walk ends by undoing
/// everything back to the start and redoing it all.
WalkResult walk(quint32 seed, int steps, Steps mixing)
{
    WalkResult result;
    Fixture f;
    ZrDrawWidget &page = f.page;
    ZrUndoList *list = page.undoList();
    ZrRandomPageEdits session(page, seed);
    QRandomGenerator order(seed ^ 0x5a5a5a5au);
    session.keptFigures = startingFigures;
    while (page.figures.items.size() < startingFigures)
        session.run(ZrRandomPageEdits::Create);
    list->clearUndo();
    // Clearing keeps the group count.
    const int startGroup = list->currentGroup();

    // history.at(k) is the page after k edits of the undo stack; at is
    // where the page stands.
    QVector<PageImage> history {PageImage(page)};
    QVector<QString> names {QString()};
    qsizetype at = 0;
    const auto readBack = [&](const QString &where) {
        for (ZrFigure *figure : std::as_const(page.figures.items))
            if (const QString wrong = misattached(figure); !wrong.isEmpty())
                return where + QStringLiteral("attachment names another point: ") + wrong;
        ++result.readBacks;
        const QString failure = unreadable(f.document);
        return failure.isEmpty() ? failure : where + failure;
    };
    const auto undoOne = [&](const QString &where) {
        page.undo();
        --at;
        ++result.undos;
        const QString d = difference(history.at(at), PageImage(page));
        return d.isEmpty() ? readBack(where) : where + QStringLiteral("undo: ") + d;
    };
    const auto redoOne = [&](const QString &where) {
        page.redo();
        ++at;
        ++result.redos;
        const QString d = difference(history.at(at), PageImage(page));
        return d.isEmpty() ? readBack(where) : where + QStringLiteral("redo: ") + d;
    };
    for (int i = 0; i < steps; ++i) {
        const quint32 choice = order.bounded(10u);
        if (mixing == Steps::Mixed && choice < 2 && at > 0) {
            result.failure = undoOne(
                QStringLiteral("step %1, undoing edit %2 (%3): ").arg(i).arg(at).arg(names.at(at)));
            if (!result.failure.isEmpty())
                return result;
            continue;
        }
        if (mixing == Steps::Mixed && choice < 3 && at + 1 < history.size()) {
            result.failure = redoOne(QStringLiteral("step %1, redoing edit %2 (%3): ")
                                         .arg(i)
                                         .arg(at + 1)
                                         .arg(names.at(at + 1)));
            if (!result.failure.isEmpty())
                return result;
            continue;
        }
        const ZrRandomPageEdits::Edit edit = session.randomEdit();
        const PageImage was(page);
        const int groups = list->currentGroup();
        session.run(edit);
        const PageImage now(page);
        const QString where = QStringLiteral("step %1, edit %2 (%3): ")
                                  .arg(i)
                                  .arg(at + 1)
                                  .arg(ZrRandomPageEdits::name(edit));
        if (list->currentGroup() == groups) {
            // Nothing recorded: nothing changed.
            if (!(difference(was, now).isEmpty())) {
                result.failure
                    = where + QStringLiteral("changed without undo: ") + difference(was, now);
                return result;
            }
            continue;
        }
        if (list->currentGroup() != groups + 1) {
            result.failure = where + QStringLiteral("more than one undo group");
            return result;
        }
        ++result.edits;
        // A new edit drops the redo side.
        history.erase(history.begin() + at + 1, history.end());
        names.erase(names.begin() + at + 1, names.end());
        history.append(now);
        names.append(ZrRandomPageEdits::name(edit));
        ++at;
        result.failure = readBack(where);
        if (result.failure.isEmpty() && mixing == Steps::AtOnce) {
            const QString records
                = QStringLiteral("[") + newestRecords(list) + QStringLiteral("] ");
            result.failure = undoOne(where + records);
            if (result.failure.isEmpty())
                result.failure = redoOne(where);
        }
        if (!result.failure.isEmpty())
            return result;
    }
    if (result.edits <= steps / 4) {
        result.failure = QStringLiteral("only %1 edits recorded").arg(result.edits);
        return result;
    }

    // Back to the start, step by step, and forward again.
    while (at > 0) {
        result.failure
            = undoOne(QStringLiteral("undoing all, edit %1 (%2): ").arg(at).arg(names.at(at)));
        if (!result.failure.isEmpty())
            return result;
    }
    if (list->currentGroup() != startGroup || page.figures.items.size() != startingFigures) {
        result.failure
            = QStringLiteral("undoing all left %1 figures").arg(page.figures.items.size());
        return result;
    }
    while (at + 1 < history.size()) {
        result.failure = redoOne(
            QStringLiteral("redoing all, edit %1 (%2): ").arg(at + 1).arg(names.at(at + 1)));
        if (!result.failure.isEmpty())
            return result;
    }
    return result;
}

/// Runs each edit (each must record one undo group) and reads the document
/// back after it; then undoes them one at a time, each compared with the
/// page before its edit, and redoes them, each compared with the page after
/// it. Empty when every step gave the page back.
QString stepsGiveEachPageBack(Fixture &f, const QVector<std::function<void()>> &edits)
{
    ZrDrawWidget &page = f.page;
    ZrUndoList *list = page.undoList();
    list->clearUndo();
    QVector<PageImage> history {PageImage(page)};
    for (int i = 0; i < edits.size(); ++i) {
        const int groups = list->currentGroup();
        edits.at(i)();
        page.clearSelection();
        if (list->currentGroup() != groups + 1)
            return QStringLiteral("edit %1 recorded %2 groups")
                .arg(i)
                .arg(list->currentGroup() - groups);
        history.append(PageImage(page));
        if (const QString failure = unreadable(f.document); !failure.isEmpty())
            return QStringLiteral("edit %1: ").arg(i) + failure;
        // No figure of these rows leaves the page's neighbourhood.
        for (ZrFigure *figure : std::as_const(page.figures.items))
            for (int k = 0; !figure->isGroup && k < figure->points.count(); ++k)
                if (const ZrVector p = figure->points.mappedPoint(k);
                    std::abs(p.x) > 100000 || std::abs(p.y) > 100000)
                    return QStringLiteral("edit %1 sent a figure away: ").arg(i) + describe(figure);
    }
    for (qsizetype i = edits.size(); i > 0; --i) {
        page.undo();
        if (const QString d = difference(history.at(i - 1), PageImage(page)); !d.isEmpty())
            return QStringLiteral("undoing edit %1: ").arg(i - 1) + d;
    }
    for (qsizetype i = 1; i <= edits.size(); ++i) {
        page.redo();
        if (const QString d = difference(history.at(i), PageImage(page)); !d.isEmpty())
            return QStringLiteral("redoing edit %1: ").arg(i - 1) + d;
    }
    return QString();
}

/// A figure drawn with the tool by a drag from a to b.
ZrFigure *drawn(ZrDrawWidget &page, int tool, QPoint a, QPoint b)
{
    ZrPageGestures gestures(page);
    page.setTool(ZrDrawTool(tool));
    gestures.drag(a, b);
    page.setTool(ToolSelect);
    return page.figures.items.isEmpty() ? nullptr : page.figures.items.last();
}

void select(ZrDrawWidget &page, ZrFigure *figure)
{
    page.clearSelection();
    page.selection.append(figure);
}

/// A line added to the page as the line tool makes it, not selected.
ZrFigure *placedLine(ZrDrawWidget &page, ZrVector a, ZrVector b)
{
    ZrFigure *line = page.createFigure(ToolLine);
    for (const ZrVector &at : {a, b}) {
        GADAttractedPoint click;
        click.position = at;
        line->placeControlPoint(&click);
        line->nextCreationStep();
    }
    page.addFigure(line);
    return line;
}

/// The point between the figure's first two points, where a move presses.
QPoint middleOf(ZrFigure *figure)
{
    const ZrVector a = figure->points.at(0)->position;
    const ZrVector b = figure->points.at(1)->position;
    return ZrVector((a.x + b.x) / 2, (a.y + b.y) / 2).toQPoint();
}

void addLevelRows(const char *name, quint32 seed, int steps)
{
    for (const int level : {0, 2})
        QTest::newRow(
            qPrintable(QStringLiteral("%1, level %2").arg(QLatin1String(name)).arg(level)))
            << seed << steps << level;
}
} // namespace

/// Every undo step gives back exactly the page before its edit and every
/// redo the page after it, byte for byte: figures, order, ids, attachments
/// and groups; and every page the edits make is a document that reads back.
class TestZrDrawUndoBytes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerShapeFigures();
    }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        ZrDrawingTestState::reset();
    }

    void randomEditsUndoAndRedoExactly_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("edits");
        QTest::addColumn<int>("level");
        addLevelRows("fixed seed", 20261217, 400);
        for (const quint32 seed : {7u, 4099u})
            addLevelRows(qPrintable(QStringLiteral("seed %1").arg(seed)), seed, 120);
    }
    /// Each edit undone and redone at once.
    void randomEditsUndoAndRedoExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(int, edits);
        QFETCH(int, level);
        gadLevel = level;
        const WalkResult result = walk(seed, edits, Steps::AtOnce);
        QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
    }

    void singleStepsGiveEachPageBack_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("level");
        addLevelRows("fixed seed", 20261224, 500);
        for (const quint32 seed : {11u, 65537u, 2718281u})
            addLevelRows(qPrintable(QStringLiteral("seed %1").arg(seed)), seed, 150);
    }
    /// Undo and redo one step at a time anywhere in the history.
    void singleStepsGiveEachPageBack()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(int, level);
        gadLevel = level;
        const WalkResult result = walk(seed, steps, Steps::Mixed);
        QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
    }

    /// Reproductions of faults the random edits found, each a short
    /// sequence of page edits checked step by step in both directions.
    void reproductionsGiveEachPageBack_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<int>("level");
        // A style change left the page unsettled, and the next gesture's
        // first rebuild settled its half-done state into the style's group.
        QTest::newRow("style change, then a point drag") << "style, drag" << 0;
        QTest::newRow("paste, move, style change, move an ellipse")
            << "paste, move, style, move" << 0;
        QTest::newRow("style change, then a point drag, level 2") << "style, drag" << 2;
        // The drag leaves the circle's attached corner off its vertex. A
        // style change or a new order did not settle the page, so choosing
        // the next tool solved the corner back into that step, and undoing
        // the new figure did not give the page before it.
        QTest::newRow("corner dragged off, style change, then a new figure, level 2")
            << "corner off, style, create" << 2;
        QTest::newRow("corner dragged off, new order, then a new figure, level 2")
            << "corner off, arrange, create" << 2;
        // Delete took the figure an undo had already taken off the page.
        QTest::newRow("undone creation, then delete") << "create, undo, delete" << 0;
        // Grouped above the page, the children's per-mille places went past
        // what the reader takes.
        QTest::newRow("group above the page") << "group above" << 0;
    }
    void reproductionsGiveEachPageBack()
    {
        QFETCH(QString, sequence);
        QFETCH(int, level);
        gadLevel = level;
        Fixture f;
        ZrDrawWidget &page = f.page;
        ZrPageGestures gestures(page);
        QVector<std::function<void()>> edits;
        if (sequence == QLatin1String("style, drag")) {
            ZrFigure *circle = drawn(page, ToolCircleCentreRadius, {6000, 6000}, {9000, 6000});
            ZrFigure *line = drawn(page, ToolLineMidPoint, {15000, 15000}, {20000, 18000});
            edits.append([&page, circle] {
                select(page, circle);
                gCurrentLineColor = QColor(Qt::red);
                page.applyLineColor();
            });
            edits.append([&page, &gestures, line] {
                select(page, line);
                const QPoint end = line->points.at(1)->position.toQPoint();
                gestures.drag(end, end + QPoint(2581, -900));
            });
        } else if (sequence == QLatin1String("paste, move, style, move")) {
            ZrFigure *ellipse = drawn(page, ToolEllipseBoundingRect, {5000, 5000}, {9000, 8000});
            edits.append([&page, ellipse] {
                select(page, ellipse);
                page.copy();
                page.paste();
            });
            edits.append([&page, &gestures] {
                ZrFigure *copy = page.figures.items.last();
                select(page, copy);
                gestures.drag(middleOf(copy), middleOf(copy) + QPoint(0, 7000));
            });
            edits.append([&page, ellipse] {
                select(page, ellipse);
                gCurrentFillColor = QColor(Qt::blue);
                page.applyFillColor();
            });
            edits.append([&page, &gestures, ellipse] {
                select(page, ellipse);
                gestures.drag(middleOf(ellipse), middleOf(ellipse) + QPoint(94, 11500));
            });
        } else if (sequence.startsWith(QLatin1String("corner off, "))) {
            ZrFigure *rectangle = drawn(page, ToolRectangle, {5000, 5000}, {10000, 9000});
            // Its first corner is attached to the rectangle's vertex.
            ZrFigure *circle = drawn(page, ToolCircleBoundingRect, {10000, 9000}, {12000, 11000});
            edits.append([&page, &gestures, circle] {
                select(page, circle);
                const QPoint corner = circle->points.at(3)->position.toQPoint();
                gestures.drag(corner, corner + QPoint(700, 400));
            });
            if (sequence.contains(QLatin1String("style")))
                edits.append([&page, rectangle] {
                    select(page, rectangle);
                    gCurrentLineColor = QColor(Qt::red);
                    page.applyLineColor();
                });
            else
                edits.append([&page, rectangle] {
                    select(page, rectangle);
                    page.layoutFront();
                });
            edits.append([&page] { drawn(page, ToolLine, {20000, 20000}, {25000, 24000}); });
        } else if (sequence == QLatin1String("create, undo, delete")) {
            for (int i = 0; i < 3; ++i)
                drawn(page, ToolLine, {3000 + 4000 * i, 3000}, {5000 + 4000 * i, 9000});
            ZrFigure *kept = page.figures.items.first();
            drawn(page, ToolRectangle, {20000, 20000}, {25000, 24000});
            page.undo();
            edits.append([&page, &gestures, kept] {
                select(page, kept);
                gestures.key(Qt::Key_Delete);
            });
        } else if (sequence == QLatin1String("group above")) {
            ZrFigure *a = placedLine(page, {1000, -7000}, {3000, -3000});
            ZrFigure *b = placedLine(page, {2000, -2000}, {4000, -1000});
            ZrFigure *far = placedLine(page, {5000, -33000}, {6000, -31000});
            edits.append([&page, a, b] {
                select(page, a);
                page.selection.append(b);
                page.group();
            });
            edits.append([&page, far] {
                select(page, far);
                page.selection.append(page.figures.items.last());
                page.group();
            });
            edits.append([&page] {
                select(page, page.figures.items.last());
                page.unGroup();
            });
        }
        const QString failure = stepsGiveEachPageBack(f, edits);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void aDragThatRecordsNothingLeavesThePage_data()
    {
        QTest::addColumn<bool>("pointDrag");
        QTest::newRow("moved and back") << false;
        QTest::newRow("its end dragged and back") << true;
    }
    /// At level 2, a line whose end is attached to another line's end one
    /// unit in the last place off it (as a solve by another path leaves
    /// it). The other line dragged away and back to where it was records
    /// no step and leaves the page as it was, byte for byte, although each
    /// step of the drag solved the follower: so the undo of the next edit
    /// gives back the page before that edit.
    void aDragThatRecordsNothingLeavesThePage()
    {
        QFETCH(bool, pointDrag);
        gadLevel = 2;
        Fixture f;
        ZrDrawWidget &page = f.page;
        ZrPageGestures gestures(page);
        ZrFigure *target = placedLine(page, {5000, 5000}, {9000, 5000});
        ZrFigure *follower = drawn(page, ToolLine, {12000, 9000}, {9000, 5000});
        QVERIFY(follower && follower != target && follower->points.at(1)->hasAttachment());
        ZrVector &end = follower->points.editPoint(1)->position;
        end.x = std::nextafter(end.x, 1e9);
        follower->recompute();
        // Settled so, as a page read with such an end is.
        page.settledStates.reset();
        page.recordFigureStates();
        const PageImage before(page);
        ZrUndoList *list = page.undoList();
        const int groups = list->currentGroup();
        select(page, target);
        const QPoint from = pointDrag ? QPoint(5000, 5000) : middleOf(target);
        gestures.press(from);
        gestures.move(from + QPoint(1500, 800));
        gestures.move(from + QPoint(3000, 1600));
        gestures.move(from);
        gestures.release(from);
        page.clearSelection();
        QCOMPARE(list->currentGroup(), groups);
        QVERIFY2(difference(before, PageImage(page)).isEmpty(),
            qPrintable(difference(before, PageImage(page))));
        drawn(page, ToolRectangle, {20000, 20000}, {25000, 24000});
        QCOMPARE(list->currentGroup(), groups + 1);
        const PageImage after(page);
        page.undo();
        QVERIFY2(difference(before, PageImage(page)).isEmpty(),
            qPrintable(difference(before, PageImage(page))));
        page.redo();
        QVERIFY2(difference(after, PageImage(page)).isEmpty(),
            qPrintable(difference(after, PageImage(page))));
    }

    void theFirstEditAfterReadingUndoesExactly_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"move", "point drag", "nudge", "reflect", "group", "style"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    /// A page read from a file holds no figure's state until its first
    /// edit, which takes them before it changes anything: its undo gives
    /// back the page as read, byte for byte, the follower whose end lay a
    /// unit in the last place off its target (which the edit's solve puts
    /// on it) included.
    void theFirstEditAfterReadingUndoesExactly()
    {
        QFETCH(QString, edit);
        gadLevel = 2;
        QByteArray file;
        {
            Fixture f;
            placedLine(f.page, {5000, 5000}, {9000, 5000});
            ZrFigure *follower = drawn(f.page, ToolLine, {12000, 9000}, {9000, 5000});
            QVERIFY(follower && follower->points.at(1)->hasAttachment());
            ZrVector &end = follower->points.editPoint(1)->position;
            end.x = std::nextafter(end.x, 1e9);
            placedLine(f.page, {20000, 20000}, {24000, 21000});
            QDataStream out(&file, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_8);
            QVERIFY(ZrDrawCollection::write(out, &f.document));
        }
        QDataStream in(file);
        in.setVersion(QDataStream::Qt_4_8);
        ReadDocument document;
        QVERIFY(ZrDrawCollection::read(in, &document));
        auto *page = qobject_cast<ZrDrawWidget *>(document.graphics().value(0));
        QVERIFY(page && page->figures.items.size() == 3);
        QVERIFY(page->settledStates);
        QCOMPARE(page->settledStates->count(), 0);
        const PageImage read(*page);
        ZrFigure *target = page->figures.items.at(0);
        ZrPageGestures gestures(*page);
        select(*page, target);
        if (edit == QLatin1String("move")) {
            gestures.drag(middleOf(target), middleOf(target) + QPoint(700, 300));
        } else if (edit == QLatin1String("point drag")) {
            gestures.drag(QPoint(9000, 5000), QPoint(9600, 5400));
        } else if (edit == QLatin1String("nudge")) {
            gestures.key(Qt::Key_Right);
        } else if (edit == QLatin1String("reflect")) {
            page->reflectVertical();
        } else if (edit == QLatin1String("group")) {
            page->selection.append(page->figures.items.at(2));
            page->group();
        } else {
            gCurrentLineColor = QColor(Qt::red);
            page->applyLineColor();
        }
        page->clearSelection();
        QCOMPARE(page->undoList()->currentGroup(), 1);
        QVERIFY(page->settledStates->count() >= page->figures.items.size());
        const PageImage after(*page);
        QVERIFY(after.bytes != read.bytes);
        page->undo();
        QVERIFY2(difference(read, PageImage(*page)).isEmpty(),
            qPrintable(difference(read, PageImage(*page))));
        page->redo();
        QVERIFY2(difference(after, PageImage(*page)).isEmpty(),
            qPrintable(difference(after, PageImage(*page))));
    }

    void pointDragEndsWhereAttachmentsHold_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPoint>("by");
        QTest::newRow("corner 1") << 1 << QPoint(600, -300);
        QTest::newRow("corner 2") << 2 << QPoint(900, 500);
        QTest::newRow("corner 3") << 3 << QPoint(700, 400);
    }
    /// A circle by its bounding square, its first corner attached to a
    /// rectangle's vertex: after a drag of another corner the attached one is
    /// still on the vertex, and later edits far away move none of its points.
    void pointDragEndsWhereAttachmentsHold()
    {
        QFETCH(int, corner);
        QFETCH(QPoint, by);
        gadLevel = 2;
        Fixture f;
        ZrDrawWidget &page = f.page;
        ZrPageGestures gestures(page);
        ZrFigure *rectangle = drawn(page, ToolRectangle, {5000, 5000}, {10000, 9000});
        ZrFigure *circle = drawn(page, ToolCircleBoundingRect, {10000, 9000}, {12000, 11000});
        QVERIFY(rectangle && circle && rectangle != circle);
        QVERIFY(circle->points.at(0)->hasAttachment());
        const ZrVector vertex = rectangle->points.mappedPoint(2);
        QVERIFY(GADMath::norm(circle->points.mappedPoint(0) - vertex) < 1e-6);
        select(page, circle);
        const QPoint from = circle->points.at(corner)->position.toQPoint();
        gestures.drag(from, from + by);
        QVERIFY2(GADMath::norm(circle->points.mappedPoint(0) - vertex) < 1e-6,
            qPrintable(describe(circle)));
        const auto positions = [rectangle, circle] {
            QVector<ZrVector> out;
            for (ZrFigure *figure : {rectangle, circle})
                for (int i = 0; i < figure->points.count(); ++i)
                    out.append(figure->points.mappedPoint(i));
            return out;
        };
        const QVector<ZrVector> dragged = positions();
        drawn(page, ToolLine, {20000, 20000}, {25000, 24000});
        page.setTool(ToolCircleBoundingRect);
        page.rebuildSnapCaches();
        const QVector<ZrVector> later = positions();
        for (int i = 0; i < dragged.size(); ++i)
            QVERIFY2(GADMath::norm(later.at(i) - dragged.at(i)) < 1e-6,
                qPrintable(QStringLiteral("point %1 moved: ").arg(i) + describe(circle)));
    }

    /// 16 seeds of 2,000 steps at levels 0 and 2, outside CI: runs only
    /// when ZR_LONG_UNDO_WALK is set, and reports each walk. A value "a-b"
    /// walks only seeds a to b of the 16 (to share them out among cores).
    void longWalk()
    {
        const QString range = qEnvironmentVariable("ZR_LONG_UNDO_WALK");
        if (range.isEmpty())
            QSKIP("set ZR_LONG_UNDO_WALK to walk 16 seeds of 2,000 steps at levels 0 and 2");
        const QStringList ends = range.split(QLatin1Char('-'));
        const quint32 first = ends.size() == 2 ? qBound(1u, ends.at(0).toUInt(), 16u) : 1u;
        const quint32 last = ends.size() == 2 ? qBound(first, ends.at(1).toUInt(), 16u) : 16u;
        QStringList failures;
        for (quint32 seed = first; seed <= last; ++seed) {
            for (const int level : {0, 2}) {
                cleanup();
                init();
                gadLevel = level;
                QElapsedTimer clock;
                clock.start();
                const WalkResult result = walk(seed * 7919u, 2000, Steps::Mixed);
                qInfo("seed %u, level %d: %d edits, %d undos, %d redos, %d documents read back, "
                      "%lld ms%s%s",
                    seed * 7919u, level, result.edits, result.undos, result.redos, result.readBacks,
                    qint64(clock.elapsed()), result.failure.isEmpty() ? "" : ": ",
                    qPrintable(result.failure));
                if (!result.failure.isEmpty())
                    failures.append(
                        QStringLiteral("seed %1, level %2").arg(seed * 7919u).arg(level));
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }
};

ZR_TEST_MAIN(TestZrDrawUndoBytes)
#include "tst_zrdrawundobytes.moc"
