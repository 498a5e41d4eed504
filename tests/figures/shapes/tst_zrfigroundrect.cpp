/*
 * Checks the upright rectangle with rounded corners, made of four corner points and a fifth point
 * H that sits on the first side at the radius from the first corner. The radius is therefore held
 * twice, in the record and in H's position, and the tests for creation, drags, the dialog, undo
 * and streams check that the two agree. Drawing cuts the arcs to what fits while the texts use the
 * stored radius. The record's tests cover its current and older stream forms and the bounds for a
 * radius read from outside.
 */
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigRoundRect.h"
#include "ZrFigureVector.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeClicks.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {
// A w-by-h frame from the origin with the radius and H at it.
ZrFigRoundRect *rounded(GADFactory &registry, double w, double h, qint32 radius)
{
    // Writes the five points directly in place of clicks: A, B, C, D around the frame, then H on
    // side A-B. With radius 1000, H is (1000, 0).
    auto *figure = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(w, 0), ZrVector(w, h), ZrVector(0, h), ZrVector(radius, 0)};
    for (int i = 0; i < 5; ++i)
        figure->points.editPoint(i)->position = corners[i];
    // The radius goes into the record as well as into H, and both are set before recompute(), so
    // the figure starts with the two in agreement.
    figure->roundData()->radius = radius;
    figure->recompute();
    return figure;
}

ZrVector handle(ZrFigRoundRect *figure)
{
    return figure->points.at(ZrFigRoundRect::handleIndex)->position;
}

// The little-endian base record of the older generations.
QByteArray legacyBase()
{
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0)
        + legacyString("1pt") + char(0);
}

// Stands in for the dialog. It changes the record it is given even when it then answers false, so
// a refused dialog leaves no trace in the figure only if the figure passes a copy.
class FakeRoundRectOpener : public ZrRoundRectDialogOpener
{
public:
    bool editRoundRect(ZrFigure *, ZrEditDataRoundRect *record) override
    {
        loaded = record->radius;
        record->radius = radius;
        record->brush = QBrush(Qt::red);
        return accept;
    }
    qint32 loaded = -1;
    qint32 radius = 3000;
    bool accept = true;
};
} // namespace

/// The rounded rectangle and its record: creation, the radius handle,
/// corner arcs cut to half the shorter side, texts, samples, the record's
/// stream forms, the dialog's step and copies.
class TestZrFigRoundRect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The openers are local to their test, and this also runs when a check has ended the test
    // early.
    void cleanup() { ZrRoundRectDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // An invalid QVariant means that no setting is written, so the figure starts with the family's
    // radius of 1000.
    void createsInTwoClicks_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<qint32>("radius");
        QTest::newRow("default") << QVariant() << 1000;
        QTest::newRow("from the settings") << QVariant(500) << 500;
    }

    // The first click fixes A and the second C. B and D take one coordinate from each of them, and
    // H lands on side A-B at the radius, so with 1000 it is (2000, 1000). The radius must be in
    // the settings before the figure is created, because creation reads it.
    void createsInTwoClicks()
    {
        QFETCH(QVariant, setting);
        QFETCH(qint32, radius);
        if (setting.isValid())
            QSettings().setValue("RoundRect/Radius", setting);
        GADFactory registry;
        auto *figure = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
        QCOMPARE(figure->roundData()->radius, radius);
        QCOMPARE(clickThrough(figure, {ZrVector(1000, 1000)}), QVector<bool>({false}));
        // One click moves the step on by two, so two clicks are enough for a figure with five
        // points.
        QCOMPARE(figure->creationStep, 2);
        QCOMPARE(clickThrough(figure, {ZrVector(5000, 3000)}), QVector<bool>({true}));
        QCOMPARE(figure->creationStep, 4);
        const ZrVector expected[] = {ZrVector(1000, 1000), ZrVector(5000, 1000),
            ZrVector(5000, 3000), ZrVector(1000, 3000), ZrVector(1000 + radius, 1000)};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(figure->points.at(i)->position, expected[i]);
        // The frame stays parallel to the axes, and the request for all sides, -1, gives none for
        // intersections.
        QVERIFY(!figure->isRotatable());
        ZrIntersectionList sides;
        figure->addShapeToList(&sides, -1);
        QCOMPARE(sides.size(), 0);
    }

    // The record types tell the points apart: four rectangles for the corners and one circle for
    // H, which is centred on H's position.
    void drawsTheHandleAsAnAuxiliaryPoint()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->drawControlPoints(&painter, 1.0);
        }
        QCOMPARE(device.recordsOf(ZrPaintRecord::Rect).size(), 4);
        const QVector<ZrPaintRecord> circles = device.recordsOf(ZrPaintRecord::Ellipse);
        QCOMPARE(circles.size(), 1);
        QCOMPARE(circles.at(0).rect.center(), QPointF(1000, 0));
    }

    // H follows the pointer's foot on side A-B, and the radius becomes its distance from A as a
    // whole number. The limit is half of A-B, here 2000, even though half the frame's height is
    // just 1000; only drawing takes the shorter side into account.
    void dragsTheHandleAlongTheFirstSide_data()
    {
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<ZrVector>("h");
        QTest::addColumn<qint32>("radius");
        // On a 4000-by-2000 frame with radius 1000.
        QTest::newRow("foot on the side") << ZrVector(1500, 300) << ZrVector(1500, 0) << 1500;
        // The fraction is dropped, not rounded: 700.9 becomes 700. H is then set from the whole
        // number, so it matches the record exactly.
        QTest::newRow("truncated") << ZrVector(700.9, -50) << ZrVector(700, 0) << 700;
        QTest::newRow("beyond the middle stops there")
            << ZrVector(3000, -200) << ZrVector(2000, 0) << 2000;
        QTest::newRow("beyond B") << ZrVector(6000, 0) << ZrVector(2000, 0) << 2000;
        // A foot before A would give a negative radius, so the drag stops at A with radius 0.
        QTest::newRow("back to A") << ZrVector(-500, 100) << ZrVector(0, 0) << 0;
    }

    void dragsTheHandleAlongTheFirstSide()
    {
        QFETCH(ZrVector, to);
        QFETCH(ZrVector, h);
        QFETCH(qint32, radius);
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        dragTo(figure, ZrFigRoundRect::handleIndex, to);
        QCOMPARE(handle(figure), h);
        QCOMPARE(figure->roundData()->radius, radius);
    }

    // Moving a corner can make side A-B too short for the radius. Here it shrinks from 4000 to
    // 1200, so the radius drops from 1000 to half of that, 600, and H moves with it. Without the
    // limit H would lie past the middle of its side.
    void cornerDragsLimitTheRadius()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        // C moves; A stays, so side A-B is now 1200 long.
        dragTo(figure, 2, ZrVector(1200, 3000));
        QCOMPARE(figure->points.at(1)->position, ZrVector(1200, 0));
        QCOMPARE(figure->points.at(3)->position, ZrVector(0, 3000));
        QCOMPARE(figure->roundData()->radius, 600);
        QCOMPARE(handle(figure), ZrVector(600, 0));
    }

    void cutsTheCornersToHalfTheShorterSide()
    {
        GADFactory registry;
        // 20 mm by 10 mm with a 10 mm radius: the arcs are 5 mm.
        ZrFigRoundRect *figure = rounded(registry, 2000, 1000, 1000);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            figure->draw(&painter, figure->drawingPen(), QBrush(Qt::blue), nullptr);
        }
        const QVector<ZrPaintRecord> paths = device.recordsOf(ZrPaintRecord::Path);
        // Drawing always makes two paths, the fill first so that the outline lies on top of it.
        QCOMPARE(paths.size(), 2);
        // Filled with no pen, then outlined with no brush.
        QCOMPARE(paths.at(0).pen.style(), Qt::NoPen);
        QCOMPARE(paths.at(0).brush.color(), QColor(Qt::blue));
        QCOMPARE(paths.at(1).brush.style(), Qt::NoBrush);
        const QPainterPath &path = paths.at(1).path;
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 2000, 1000));
        // The arc at A runs from (0, 500) to (500, 0); the straight top
        // side reaches from there to (1500, 0).
        QCOMPARE(path.elementAt(0).x, 0.0);
        // The path starts at x = 0, y = 500, where the arc at A meets side A-D. With the uncut
        // radius of 1000 it would start at the far end of that side.
        QCOMPARE(path.elementAt(0).y, 500.0);
        // The arc's centre is (500, 500) with radius 500, and (60, 60) is about 622 away from it,
        // so the point lies outside the rounded corner although it is inside the frame.
        QVERIFY(!path.contains(QPointF(60, 60)));
        QVERIFY(path.contains(QPointF(1000, 500)));
        // The texts keep the stored radius.
        QCOMPARE(figure->variableValue("$radius"), QString("1"));
        // With the stored radius of 1 cm the sum is 2 x (2 + 1) - 8 x 1 + 2 pi x 1 = 4.283. The
        // arcs as drawn, with 0.5 cm, would give a different length.
        QCOMPARE(figure->variableValue("$perimeter"), QString("4.283"));
        // At scale 2 every coordinate is halved.
        figure->setScale(2.0);
        ZrRecordingPaintDevice half;
        {
            QPainter painter(&half);
            // An empty brush still leaves the outline as the second path, which is why index 1 is
            // read below.
            figure->draw(&painter, figure->drawingPen(), QBrush(), nullptr);
        }
        QCOMPARE(
            half.recordsOf(ZrPaintRecord::Path).at(1).path.boundingRect(), QRectF(0, 0, 1000, 500));
    }

    // The frame is 4 by 3 cm with a radius of 0.5 cm. In the perimeter each straight part is its
    // side less two radii, 4 - 1 = 3 and 3 - 1 = 2.
    void answersVariables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("height") << "$height"
                                << "3";
        QTest::newRow("width, capitals") << "$WIDTH"
                                         << "4";
        QTest::newRow("radius") << "$radius"
                                << "0.5";
        // 3 x 2 + 2 x 2 + 2 pi x 0.5.
        QTest::newRow("perimeter") << "$perimeter"
                                   << "13.142";
        // 12 - (4 - pi) x 0.25.
        QTest::newRow("area") << "$area"
                              << "11.785";
        QTest::newRow("square unit") << "$su" << QString("cm") + QChar(0xB2);
    }

    void answersVariables()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        GADFactory registry;
        QCOMPARE(rounded(registry, 4000, 3000, 500)->variableValue(name), value);
    }

    // Parts 1 to 4 are the straight sides and 5 to 8 the corner arcs; other numbers add nothing.
    // The count is both input and output: it names the next free place in the list and grows with
    // the points added, so calls can follow one another on the same list.
    void samplesSidesAndCorners()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        QPoint list[200];
        int count = 0;
        figure->samplePoint(list, 0.0, 1.0, true, 1, &count, 200);
        // The arcs of 1000 use up the whole height of 2000, so the straight part of the second
        // side has shrunk to the single point (4000, 1000).
        figure->samplePoint(list, 0.5, 1.0, true, 2, &count, 200);
        QCOMPARE(count, 2);
        QCOMPARE(list[0], QPoint(1000, 0));
        QCOMPARE(list[1], QPoint(4000, 1000));
        figure->samplePoint(list, 0.0, 1.0, true, 9, &count, 200);
        figure->samplePoint(list, 0.0, 1.0, true, 0, &count, 200);
        QCOMPARE(count, 2);
        // Each corner curve from start to end: A's runs (1000, 0) to (0, 1000).
        for (int part = 5; part <= 8; ++part) {
            int curve = 0;
            // A corner is added as a whole curve by one call, unlike a side, which gives one point
            // for the fraction asked for.
            figure->samplePoint(list, 0.0, 1.0, true, part, &curve, 200);
            QVERIFY2(curve > 2, qPrintable(QString::number(part)));
        }
        int first = 0;
        figure->samplePoint(list, 0.0, 1.0, true, 5, &first, 200);
        QCOMPARE(list[0], QPoint(1000, 0));
        QCOMPARE(list[first - 1], QPoint(0, 1000));
        // A full list takes nothing more.
        int full = 3;
        // The count already equals the capacity given as the last argument, so another point would
        // be written past the end the caller allowed.
        figure->samplePoint(list, 0.0, 1.0, true, 1, &full, 3);
        QCOMPARE(full, 3);
    }

    // Fixes the stored form of the radius and what happens when it is absent or cut off. The two
    // generations number their blocks differently: in the current form 1 has no radius and 2 has
    // one, while in the older form 0 has none and 1 has one.
    void writesAndReadsItsRecord()
    {
        ZrEditDataRoundRect record;
        record.radius = 1234;
        // The qualified call writes the base fields alone, which gives the part that comes before
        // the radius.
        const QByteArray base = writtenHex([&](QDataStream &s) {
            ZrEditDataRoundRect plain;
            plain.ZrEditData::write(s);
        });
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // After the base come 0002 and the radius as four big-endian bytes; 1234 is 4d2 in hex.
        QCOMPARE(written, base + "0002" + "000004d2");
        ZrEditDataRoundRect read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.read(s);
        }).ok);
        QCOMPARE(read.radius, 1234);
        // Version 1 stored no radius: the settings' radius stays.
        ZrEditDataRoundRect older;
        older.radius = 800;
        const ZrReadResult v1 = readBytes(
            QByteArray::fromHex(base + "0001"), 5, [&](QDataStream &s) { return older.readV5(s); });
        QVERIFY(v1.ok);
        QCOMPARE(older.radius, 800);
        // Four hex digits are two bytes, so the stream ends in the middle of the radius. The read
        // must fail and leave the default, not a number made of half the bytes.
        ZrEditDataRoundRect cut;
        QVERIFY(!readBytes(
            QByteArray::fromHex(written.left(written.size() - 4)), 5, [&](QDataStream &s) {
                return cut.readV5(s);
            }).ok);
        QCOMPARE(cut.radius, ZrEditDataRoundRect::defaultRadius);

        // The older generations: little-endian, a radius from version 1 on.
        for (const int format : {4, 3}) {
            ZrEditDataRoundRect old;
            const QByteArray legacy = legacyBase() + le16(1) + le32(777);
            const ZrReadResult result
                = readBytes(legacy, format, [&](QDataStream &s) { return old.read(s); });
            QVERIFY(result.ok);
            // The whole block must be consumed, or the next one in a document would be read from
            // the wrong place.
            QCOMPARE(result.consumed, qint64(legacy.size()));
            QCOMPARE(old.radius, 777);
            ZrEditDataRoundRect none;
            // A block numbered 0 ends right after its number. The reader must not take four more
            // bytes for a radius, and the consumed size shows that it does not.
            const QByteArray noRadius = legacyBase() + le16(0);
            const ZrReadResult short0
                = readBytes(noRadius, format, [&](QDataStream &s) { return none.read(s); });
            QVERIFY(short0.ok);
            QCOMPARE(short0.consumed, qint64(noRadius.size()));
            QCOMPARE(none.radius, ZrEditDataRoundRect::defaultRadius);
        }
        // The older form gets the same treatment for a cut radius, with two of its four bytes
        // present.
        ZrEditDataRoundRect damaged;
        QVERIFY(!readBytes(legacyBase() + le16(1) + QByteArray(2, '\0'), 4, [&](QDataStream &s) {
            return damaged.readV4(s);
        }).ok);
        QCOMPARE(damaged.radius, ZrEditDataRoundRect::defaultRadius);
    }

    // A radius beyond half the largest coordinate (the settings' INT_MIN
    // took gigabytes to paint, its handle a point no document reads back)
    // damages the block and gives a new figure the family's radius.
    void boundsTheRadius_data()
    {
        QTest::addColumn<qint32>("radius");
        QTest::addColumn<bool>("fits");
        QTest::newRow("none") << 0 << true;
        // The bound applies to the size of the number and not to its sign, so negative values
        // within it are kept as they are.
        QTest::newRow("negative") << -500 << true;
        QTest::newRow("largest") << ZrEditDataRoundRect::largestRadius << true;
        QTest::newRow("most negative") << -ZrEditDataRoundRect::largestRadius << true;
        QTest::newRow("beyond") << ZrEditDataRoundRect::largestRadius + 1 << false;
        // INT_MIN has no positive counterpart in 32 bits, so a check that first negates the value
        // would overflow; this row covers that case.
        QTest::newRow("int min") << INT_MIN << false;
        QTest::newRow("int max") << INT_MAX << false;
    }
    // Sends one radius through the current stream, the older stream and the settings, which must
    // agree on the limit. Writing does not check the value, so the out-of-range number does reach
    // the reader.
    void boundsTheRadius()
    {
        QFETCH(qint32, radius);
        QFETCH(bool, fits);
        ZrEditDataRoundRect record;
        record.radius = radius;
        const QByteArray written
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { record.write(s); }));
        ZrEditDataRoundRect read;
        // The two ways in react differently: a stream with a radius out of bounds counts as
        // damaged, while the settings below fall back to the default without an error.
        QCOMPARE(readBytes(written, 5, [&](QDataStream &s) { return read.read(s); }).ok, fits);
        QCOMPARE(read.radius, fits ? radius : ZrEditDataRoundRect::defaultRadius);
        ZrEditDataRoundRect old;
        QCOMPARE(readBytes(legacyBase() + le16(1) + le32(radius), 3,
                     [&](QDataStream &s) { return old.read(s); })
                     .ok,
            fits);
        QCOMPARE(old.radius, fits ? radius : ZrEditDataRoundRect::defaultRadius);

        QSettings().setValue(QStringLiteral("RoundRect/Radius"), radius);
        GADFactory registry;
        auto *figure = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
        QCOMPARE(figure->roundData()->radius, fits ? radius : ZrEditDataRoundRect::defaultRadius);
        // A text that is not a whole number counts as no radius, even though it begins with
        // digits.
        QSettings().setValue(QStringLiteral("RoundRect/Radius"), QStringLiteral("12 mm"));
        ZrEditDataRoundRect unreadable;
        unreadable.loadDefaults();
        QCOMPARE(unreadable.radius, ZrEditDataRoundRect::defaultRadius);
    }

    // Goes through the dialog without an opener, with a refused edit and with an accepted one, and
    // then applies an edit to a figure without any size.
    void dialogSetsTheRadiusAndHandle()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);

        FakeRoundRectOpener opener;
        ZrRoundRectDialogOpener::install(&opener);
        // The opener overwrites radius and brush before it refuses, so the unchanged 1000 below
        // shows that the figure edits a copy of its record.
        opener.accept = false;
        figure->showProperties(nullptr, QPoint(), QPoint());
        QCOMPARE(opener.loaded, 1000);
        QCOMPARE(figure->roundData()->radius, 1000);
        opener.accept = true;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        // Not limited to half the side, unlike the drag.
        QCOMPARE(figure->roundData()->radius, 3000);
        QCOMPARE(figure->roundData()->brush.color(), QColor(Qt::red));
        // H follows the record past the middle of A-B, which is 2000, so the handle still shows
        // the stored radius.
        QCOMPARE(handle(figure), ZrVector(3000, 0));

        // With all corners in one place A-B has no direction to move H along. H then falls back
        // onto A, while the record still takes the new radius.
        ZrFigRoundRect *point = rounded(registry, 0, 0, 1000);
        ZrEditDataRoundRect edited;
        edited.radius = 400;
        point->applyDialog(edited);
        QCOMPARE(handle(point), ZrVector(0, 0));
        QCOMPARE(point->roundData()->radius, 400);
    }

    // H is not part of the record but has to follow it, so undo() is checked on both, and a copy
    // must take its radius from the source figure.
    void undoAndCopiesKeepTheRadius()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 1000);
        // Has to be taken before applyDialog(), as it keeps the state that undo() returns to.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        ZrEditDataRoundRect edited;
        edited.radius = 1500;
        figure->applyDialog(edited);
        edit->undo();
        QCOMPARE(figure->roundData()->radius, 1000);
        QCOMPARE(handle(figure), ZrVector(1000, 0));
        edit->redo();
        QCOMPARE(figure->roundData()->radius, 1500);

        // A paste is a new figure (with the settings' radius) copied from
        // the original.
        QSettings().setValue("RoundRect/Radius", 200);
        auto *pasted = static_cast<ZrFigRoundRect *>(registry.create(ToolRectangleRounded, 0));
        QCOMPARE(pasted->roundData()->radius, 200);
        // The new figure began with 200 from the settings; copying has to replace that with the
        // original's 1500.
        pasted->copyFrom(figure);
        QCOMPARE(pasted->roundData()->radius, 1500);
        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        QCOMPARE(static_cast<ZrEditDataRoundRect *>(copy.get())->radius, 1500);
    }

    // A radius of 700 is used because it differs from the default of 1000, so a reader that
    // skipped it would be noticed.
    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigRoundRect *figure = rounded(registry, 4000, 2000, 700);
        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        // The cast gives null if another class was read, and the check after it ends the test
        // before the pointer is used.
        auto *back = qobject_cast<ZrFigRoundRect *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->roundData()->radius, 700);
        QCOMPARE(handle(back), ZrVector(700, 0));
        QCOMPARE(back->points.at(2)->position, ZrVector(4000, 2000));
        vector.clear();
        read.clear();
    }
};

ZR_TEST_MAIN(TestZrFigRoundRect)
#include "tst_zrfigroundrect.moc"
