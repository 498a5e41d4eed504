#include "ZrDrawWidget.h"

#include "ZrDrawUndo.h"
#include "ZrUndoCreate.h"
#include "ZrUndoDelete.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoGroup.h"

#include "ZrDrawCollection.h"
#include "ZrDrawingTestState.h"
#include "ZrFigGroup.h"
#include "ZrGlobals.h"
#include "ZrRandomPageEdits.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QTest>

#include <cmath>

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

/// While it lives, every stored position and frame corner on the page
/// (children of groups too) is rounded to a millionth of a page unit; then they are put back
/// exactly. Re-solving attachments after every edit, undo and redo moves
/// derived points by a few units in the last place, which says nothing
/// about what an undo gave back.
class RoundedPositions
{
public:
    explicit RoundedPositions(ZrDrawWidget &page)
    {
        for (ZrFigure *figure : std::as_const(page.figures.items))
            keep(figure);
        for (ZrVector *value : std::as_const(values))
            *value = ZrVector(std::round(value->x * 1e6) / 1e6, std::round(value->y * 1e6) / 1e6);
    }
    ~RoundedPositions()
    {
        for (int i = 0; i < values.size(); ++i)
            *values.at(i) = exact.at(i);
    }
    RoundedPositions(const RoundedPositions &) = delete;
    RoundedPositions &operator=(const RoundedPositions &) = delete;

private:
    void keep(ZrFigure *figure)
    {
        if (!figure)
            return;
        for (int i = 0; i < figure->points.count(); ++i)
            keep(&figure->points.at(i)->position);
        GADRectangle &frame = figure->points.frame;
        for (ZrVector *corner : {&frame.corner0, &frame.corner1, &frame.corner2, &frame.corner3})
            keep(corner);
        if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
            for (ZrFigure *child : std::as_const(group->children))
                keep(child);
    }
    void keep(ZrVector *value)
    {
        values.append(value);
        exact.append(*value);
    }
    QVector<ZrVector *> values;
    QVector<ZrVector> exact;
};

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

/// The page's bytes and each live figure's record (positions rounded), with
/// the figures in painting order, to say which figure differs.
struct PageImage
{
    explicit PageImage(ZrDrawWidget &page) : figures(page.figures.items)
    {
        const RoundedPositions rounded(page);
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
} // namespace

/// Every undo step gives back exactly the page before its edit and every
/// redo the page after it, byte for byte: figures, order, ids, attachments
/// and groups.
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
        QTest::newRow("fixed seed") << quint32(20261217) << 600;
        for (const quint32 seed : {7u, 4099u, 65537u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 150;
    }
    void randomEditsUndoAndRedoExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(int, edits);
        const QString failure = firstDifference(seed, edits);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    /// Empty when every undo and redo gave the page back exactly, else the
    /// first difference.
    static QString firstDifference(quint32 seed, int edits)
    {
        Fixture f;
        ZrDrawWidget &page = f.page;
        ZrUndoList *list = page.undoList();
        ZrRandomPageEdits session(page, seed);
        session.keptFigures = startingFigures;
        while (page.figures.items.size() < startingFigures)
            session.run(ZrRandomPageEdits::Create);
        list->clearUndo();
        // Clearing keeps the group count.
        const int startGroup = list->currentGroup();

        QVector<PageImage> before;
        QVector<PageImage> after;
        QVector<ZrRandomPageEdits::Edit> done;
        for (int i = 0; i < edits; ++i) {
            const ZrRandomPageEdits::Edit edit = session.randomEdit();
            const PageImage was(page);
            const int groups = list->currentGroup();
            session.run(edit);
            const PageImage now(page);
            const QString where
                = QStringLiteral("edit %1 (%2): ").arg(i).arg(ZrRandomPageEdits::name(edit));
            if (list->currentGroup() == groups) {
                // Nothing recorded: nothing changed.
                if (!(difference(was, now).isEmpty()))
                    return where + QStringLiteral("changed without undo: ") + difference(was, now);
                continue;
            }
            if (list->currentGroup() != groups + 1)
                return where + QStringLiteral("more than one undo group");
            const QString where2
                = where + QStringLiteral("[") + newestRecords(list) + QStringLiteral("] ");
            page.undo();
            if (!(difference(was, PageImage(page)).isEmpty()))
                return where2 + QStringLiteral("undo: ") + difference(was, PageImage(page));
            page.redo();
            if (!(difference(now, PageImage(page)).isEmpty()))
                return where + QStringLiteral("redo: ") + difference(now, PageImage(page));
            before.append(was);
            after.append(now);
            done.append(edit);
        }
        if (done.size() <= edits / 3)
            return QStringLiteral("only %1 edits recorded").arg(done.size());

        // Back to the start, step by step, and forward again.
        for (qsizetype i = done.size() - 1; i >= 0; --i) {
            page.undo();
            if (!(difference(before.at(i), PageImage(page)).isEmpty()))
                return QStringLiteral("undoing all, edit %1 (%2): ")
                           .arg(i)
                           .arg(ZrRandomPageEdits::name(done.at(i)))
                    + difference(before.at(i), PageImage(page));
        }
        if (list->currentGroup() != startGroup || page.figures.items.size() != startingFigures)
            return QStringLiteral("undoing all left %1 figures").arg(page.figures.items.size());
        for (qsizetype i = 0; i < done.size(); ++i) {
            page.redo();
            if (!(difference(after.at(i), PageImage(page)).isEmpty()))
                return QStringLiteral("redoing all, edit %1 (%2): ")
                           .arg(i)
                           .arg(ZrRandomPageEdits::name(done.at(i)))
                    + difference(after.at(i), PageImage(page));
        }
        return QString();
    }
};

ZR_TEST_MAIN(TestZrDrawUndoBytes)
#include "tst_zrdrawundobytes.moc"
