/*
 * Checks the marked point, a figure with two points: the marked position at index 0 and the centre
 * of its label at index 1. The tests create it by page gestures, by automatic marking of a
 * triangle, or directly through made, and then look at its state, at paint commands captured by a
 * recording device, or at its serialised record. Painting also measures the label into labelSize,
 * which hit testing and extents use, so tests that do not paint set that size by hand. Record
 * tests compare hex strings and read handmade bytes under formats 3, 4 and 5. Several tests set
 * global values or install a dialog opener, so init and cleanup restore the shared state around
 * each one.
 */
#include "ZrFigAnnotatedPoint.h"

#include "../../drawing/canvas/ZrPageGestures.h"
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAutoName.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataCircle.h"
#include "ZrFakeInteraction.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTextFigures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {

// Creates a figure by its type code and puts it at the given positions. The result is null when
// the code yields another type of figure.
ZrFigAnnotatedPoint *made(GADFactory &registry, int code, ZrVector marked, ZrVector label)
{
    auto *point = dynamic_cast<ZrFigAnnotatedPoint *>(registry.create(code, 0));
    if (!point)
        return nullptr;
    point->points.editPoint(0)->position = marked;
    point->points.editPoint(1)->position = label;
    // The positions were written straight into the points, so the figure is marked stale before it
    // recomputes.
    point->needsUpdate = true;
    point->recompute();
    return point;
}

QVector<ZrPaintRecord> painted(ZrFigure *figure)
{
    ZrRecordingPaintDevice device(QSize(6000, 6000));
    {
        // The inner scope ends the painter before the records are taken from the device.
        QPainter painter(&device);
        figure->paint(&painter, false, nullptr);
    }
    return device.records();
}

// Writes just the base class's part of the record through the qualified call. The tests use it as
// the prefix in front of the family's own version and fields.
QByteArray baseHex()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataAnnotatedPoint plain;
        plain.ZrEditData::write(s);
    });
}

// The older generations' base record ("1pt", unlocked), then the family's
// version.
QByteArray legacyBlock(qint16 version)
{
    // The explicit length keeps the zero byte, at which a plain C string would be cut off.
    QByteArray bytes("\x01\x02\x03\x00", 4);
    bytes += QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0) + legacyString("1pt") + char(0)
        + le16(version);
    return bytes;
}

// An older font record in red.
QByteArray legacyRedFont()
{
    QByteArray bytes(52, '\0');
    // One byte of the otherwise zero record is set; the reader has to turn it into QColor(255, 0,
    // 0).
    bytes[44] = char(0xff);
    return bytes;
}

QByteArray savedBytes(ZrFigureVector &vector)
{
    // writtenHex returns hex text, which is turned back into raw bytes here so that readBytes can
    // take it.
    return QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
}

// Stands in for the properties dialog: it notes which point it was given and renames it to "Q", so
// a test can see both the call and what the page does with the new name.
class RecordingOpener : public ZrMarkedPointDialogOpener
{
public:
    void editMarkedPoint(ZrFigAnnotatedPoint *point) override
    {
        edited.append(point);
        point->setLabelText(QStringLiteral("Q"));
    }
    QVector<ZrFigAnnotatedPoint *> edited;
};

} // namespace

/// The marked point: its creation on the page and automatic names, its
/// geometry, painting and record with the older generations.
class TestZrFigAnnotatedPoint : public QObject
{
    Q_OBJECT

private slots:
    // Runs once ahead of the tests, because they create their figures by type code.
    void initTestCase() { registerTextFigures(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup()
    {
        // The opener installed by a test is a local object that is gone by now; left installed,
        // its pointer would dangle in the next test. Done here and not in the test, it also
        // happens when a check fails halfway.
        ZrMarkedPointDialogOpener::install(nullptr);
        ZrDrawingTestState::reset();
    }

    void toolCreatesNamedPoints()
    {
        gadLevel = 0;
        ZrDrawCollection document;
        ZrDrawWidget page(&document);
        document.addGraphic(&page);
        ZrPageGestures gestures(page);
        page.setTool(ToolMarkedPoint);
        // The press sets the marked point and the release sets the label point, so the first label
        // ends up at (1500, 800).
        gestures.drag(QPoint(1000, 1000), QPoint(1500, 800));
        gestures.drag(QPoint(5000, 1000), QPoint(5500, 800));
        gestures.drag(QPoint(9000, 1000), QPoint(9500, 800));
        // A plain click makes a point too, but without an automatic name, which is why the fourth
        // entry below is empty.
        gestures.click(QPoint(13000, 1000));
        QCOMPARE(page.figures.items.size(), 4);
        QStringList names;
        for (ZrFigure *figure : page.figures.items) {
            auto *point = dynamic_cast<ZrFigAnnotatedPoint *>(figure);
            QVERIFY(point);
            names << point->labelText();
        }
        QCOMPARE(names, (QStringList {"A", "B", "C", ""}));
        ZrFigure *first = page.figures.items.at(0);
        QCOMPARE(first->points.at(1)->position, ZrVector(1500, 800));
        ZrFigure *clicked = page.figures.items.at(3);
        // The click gave no label position. After recompute the label sits 600 to the right of and
        // 600 below the click: (13000, 1000) becomes (13600, 1600).
        clicked->recompute();
        QCOMPARE(clicked->pointCount, 2);
        QCOMPARE(clicked->points.at(1)->position, ZrVector(13600, 1600));
    }

    void underlinedOrEquationLabelsTakeGreekNames_data()
    {
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<int>("mode");
        // Either an underlined font or a mode of 1 or 2 is enough to switch to the other naming
        // sequence.
        QTest::newRow("underlined") << true << 0;
        QTest::newRow("equation") << false << 1;
        QTest::newRow("automatic") << false << 2;
    }
    void underlinedOrEquationLabelsTakeGreekNames()
    {
        QFETCH(bool, underlined);
        QFETCH(int, mode);
        {
            // The settings have to be in place before the gesture, since a new point takes its
            // font and mode from the Point keys.
            QSettings settings;
            QFont font(QStringLiteral("Times New Roman"), 16);
            font.setUnderline(underlined);
            settings.setValue(QStringLiteral("Point/Font"), font);
            settings.setValue(QStringLiteral("Point/Mode"), mode);
        }
        gadLevel = 0;
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolMarkedPoint);
        // Sets the name from which the automatic naming goes on.
        page.lastPointName = QStringLiteral("A");
        gestures.drag(QPoint(1000, 1000), QPoint(1500, 800));
        auto *point = dynamic_cast<ZrFigAnnotatedPoint *>(page.figures.items.value(0));
        QVERIFY(point);
        QCOMPARE(point->labelFontUnderlined(), underlined);
        QCOMPARE(point->labelMode(), mode);
        // The expected name comes from nextName with true as second argument, so the test fixes
        // which sequence is used and not the letter itself.
        QCOMPARE(point->labelText(), ZrAutoName::nextName(QStringLiteral("A"), true));
    }

    void marksTheVerticesOfATriangle()
    {
        registerShapeFigures();
        gadLevel = 2;
        // Has to be on before addFigure, which is the call that adds the marks.
        gAutoPointMark = true;
        ZrDrawWidget page;
        const ZrVector vertices[]
            = {ZrVector(1000, 1000), ZrVector(5000, 1000), ZrVector(3000, 4000)};
        ZrFigure *triangle = gFigureRegistry.create(ToolTriangleScalene, 0);
        for (int i = 0; i < 3; ++i)
            triangle->points.editPoint(i)->position = vertices[i];
        triangle->needsUpdate = true;
        triangle->recompute();
        page.addFigure(triangle);
        // The triangle and one point for each of its three vertices.
        QCOMPARE(page.figures.items.size(), 4);
        const QStringList names = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            // The triangle sits at index 0, so the mark of vertex i is item i + 1.
            auto *point = dynamic_cast<ZrFigAnnotatedPoint *>(page.figures.items.at(i + 1));
            QVERIFY(point);
            QCOMPARE(point->labelText(), names.at(i));
            QCOMPARE(point->points.at(0)->position, vertices[i]);
            QCOMPARE(point->pointCount, 2);
            // The marked point is attached to the triangle by its id, not merely placed at the
            // same coordinates.
            QCOMPARE(point->points.at(0)->attachment().firstFigureId, qint32(triangle->id));
            QStringList texts;
            for (const ZrPaintRecord &r : painted(point))
                if (r.kind == ZrPaintRecord::Text)
                    texts << r.text;
            // A label may be painted in several pieces, so the pieces are joined before comparing.
            QCOMPARE(texts.join(QString()), names.at(i));
        }
        // The page remembers the last name it gave, from which later points continue.
        QCOMPARE(page.lastPointName, QStringLiteral("C"));
    }

    void draggingThePointCarriesTheLabel()
    {
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(1400, 900));
        // Moving point 0 by (10, 20) takes the label along, from (1400, 900) to (1410, 920), so
        // their offset is kept.
        point->dragControlPoint(
            0, GADAttractedPoint(ZrVector(1010, 1020)), ZrVector(), true, false);
        QCOMPARE(point->points.at(0)->position, ZrVector(1010, 1020));
        QCOMPARE(point->points.at(1)->position, ZrVector(1410, 920));
        // Moving the label leaves the marked point where it is.
        point->dragControlPoint(
            1, GADAttractedPoint(ZrVector(2000, 2000)), ZrVector(), true, false);
        QCOMPARE(point->points.at(0)->position, ZrVector(1010, 1020));
        QCOMPARE(point->points.at(1)->position, ZrVector(2000, 2000));
        // The figure's own copy of the position has to follow the drag as well.
        QCOMPARE(point->point.point, ZrVector(1010, 1020));
        QVERIFY(!point->canTransform());
        // No page point is offered for index 0, although the control point there has a position.
        QVERIFY(GADMath::isMissing(point->pagePoint(0)));
    }

    void grabsThePointAndTheLabelBox_data()
    {
        QTest::addColumn<ZrVector>("at");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("near");
        QTest::newRow("point at 2") << ZrVector(1002, 1000) << 0 << true;
        // At a distance of 2 the handle is grabbed, at 3 it no longer is, although the tolerances
        // are set to 5. The figure as a whole is still hit because the position lies on the
        // segment between point and label.
        QTest::newRow("point at 3, on the segment") << ZrVector(1000, 1003) << -1 << true;
        QTest::newRow("box corner") << ZrVector(1950, 1980) << 1 << true;
        // The box of 100 by 40 around (2000, 2000) starts at (1950, 1980), so its last inner
        // position is (2049, 2019).
        QTest::newRow("box far corner") << ZrVector(2049, 2019) << 1 << true;
        QTest::newRow("beside the box") << ZrVector(2051, 2000) << -1 << false;
    }
    void grabsThePointAndTheLabelBox()
    {
        QFETCH(ZrVector, at);
        QFETCH(int, index);
        QFETCH(bool, near);
        selectTolerance = 5;
        gHitTolerance = 5;
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        // Nothing is painted here, so the label size is supplied by hand.
        point->labelSize = QSize(100, 40);
        // controlPointAt moves its argument onto the control point it finds. A copy is passed so
        // that the original position is left for distanceTest.
        ZrVector probe = at;
        QCOMPARE(point->controlPointAt(probe), index);
        if (index >= 0)
            QCOMPARE(probe, point->points.at(index)->position);
        QCOMPARE(point->distanceTest(at, 0), near);
        const QRect extent = point->partRect(0);
        QVERIFY(extent.contains(QRect(1950, 1980, 100, 40)));
        QVERIFY(extent.contains(QPoint(1000, 1000)));
        // An index past the page extent (0) and the stored extent (1) gives an empty rectangle.
        QVERIFY(point->partRect(2).isEmpty());
    }

    void storedExtentHoldsTheScaledLabelBox()
    {
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        // Part 0 is checked in page coordinates and part 1 in stored ones. At scale 2 the label
        // point (2000, 2000) becomes (1000, 1000) on the page with a box of 100 by 40, while the
        // stored box around the original point measures 200 by 80.
        point->setScale(2);
        point->labelSize = QSize(100, 40);
        // Page positions are the stored ones halved; the stored extent holds
        // the box of twice the label's size around the stored label point,
        // where the grab finds it.
        QVERIFY(point->partRect(0).contains(QRect(950, 980, 100, 40)));
        QVERIFY(point->partRect(0).contains(QPoint(500, 500)));
        const QRect stored = point->partRect(1);
        QVERIFY(stored.contains(QRect(1900, 1960, 200, 80)));
        QVERIFY(stored.contains(QPoint(1000, 1000)));
        // The stored box ends at x = 2099, so 2150 must lie outside; an extent that grew too far
        // would fail here.
        QVERIFY(!stored.contains(QPoint(2150, 2000)));
        // The last position inside the stored box: 1900 + 200 - 1 and 1960 + 80 - 1.
        ZrVector corner(2099, 2039);
        QCOMPARE(point->controlPointAt(corner), 1);
    }

    void paintsTheHandles_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("rotating");
        QTest::newRow("unlocked") << false << false;
        QTest::newRow("locked") << true << false;
        QTest::newRow("rotating") << false << true;
    }
    void paintsTheHandles()
    {
        QFETCH(bool, locked);
        QFETCH(bool, rotating);
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->labelSize = QSize(100, 40);
        point->pointData()->locked = locked;
        point->rotating = rotating;
        ZrRecordingPaintDevice device(QSize(6000, 6000));
        {
            QPainter painter(&device);
            point->drawControlPoints(&painter, 1.0);
        }
        // No handles at all are drawn while the figure is being rotated.
        if (rotating) {
            QVERIFY(device.records().isEmpty());
            return;
        }
        const QVector<ZrPaintRecord> lines = device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        // The working line joins the marked point and the label point.
        QCOMPARE(lines[0].points, QPolygonF({QPointF(1000, 1000), QPointF(2000, 2000)}));
        QCOMPARE(lines[0].pen.color(), workingLineColor);
        const QVector<ZrPaintRecord> rects = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 2);
        const double s = controlPointSize;
        // controlPointSize is half the side of the handle, which is centred on the marked point.
        // The label's handle is not a small square but the whole label box.
        QCOMPARE(rects[0].rect, QRectF(1000 - s, 1000 - s, 2 * s, 2 * s));
        QCOMPARE(rects[1].rect, QRectF(1950, 1980, 100, 40));
        for (int i = 0; i < 2; ++i) {
            // Locking replaces both handle colours with the same grey. The alpha of 150 applies in
            // either case.
            QColor expected = locked ? QColor(150, 150, 150) : point->controlPointColor(i);
            expected.setAlpha(150);
            QCOMPARE(rects[i].brush.color(), expected);
            QCOMPARE(rects[i].pen.color(), QColor(Qt::black));
        }
    }

    void copiesTheCentreMarkOfCirclesOnly()
    {
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        ZrFigure circle;
        // The type code decides whether the mark is copied. The record keeps the same class
        // further down, where code 1 is ignored.
        circle.typeCode = 8;
        auto record = std::make_unique<ZrEditDataCircle>();
        record->centreStyle = ZrPointMark1::Diamond;
        circle.style = std::move(record);
        point->copyStyleFrom(&circle);
        QCOMPARE(point->pointData()->centreMark, qint32(ZrPointMark1::Diamond));
        circle.typeCode = 1;
        // The record was moved into the figure above, so it is reached through the figure's style
        // from here on.
        static_cast<ZrEditDataCircle *>(circle.style.get())->centreStyle = ZrPointMark1::Ring;
        point->copyStyleFrom(&circle);
        // The source now says Ring; a mark that is still Diamond shows that nothing was copied.
        QCOMPARE(point->pointData()->centreMark, qint32(ZrPointMark1::Diamond));
    }

    void paintsTheMarkAndTheLabel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // A backquote in the label is painted as a degree sign.
        QTest::newRow("degree") << 0 << QStringLiteral("30`") << QStringLiteral("30\u00b0");
        // In automatic mode a single character counts as text and comes out unchanged.
        QTest::newRow("one character detected as text") << 2 << "A"
                                                        << "A";
    }
    void paintsTheMarkAndTheLabel()
    {
        QFETCH(int, mode);
        QFETCH(QString, label);
        QFETCH(QString, text);
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->pointData()->mode = ZrEquationMode(mode);
        point->setLabelText(label);
        const QVector<ZrPaintRecord> records = painted(point);
        QStringList texts;
        for (const ZrPaintRecord &r : records)
            if (r.kind == ZrPaintRecord::Text)
                texts << r.text;
        QCOMPARE(texts.join(QString()), text);
        // The size is filled in by the paint just done, not by setLabelText or recompute in the
        // helper.
        QVERIFY(!point->labelSize.isEmpty());
        // In this render mode the figure paints neither mark nor label.
        point->renderMode = 3;
        QVERIFY(painted(point).isEmpty());
    }

    void paintsTheMarkByStyleAndSize_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<QPolygonF>("outline");
        // Size 10 gives a square reaching 4 to each side, from 996 to 1004, and size 5 a diamond
        // reaching 3, from 997 to 1003.
        QTest::newRow("square of 10")
            << int(ZrPointMark1::Square) << 10 << QPolygonF(QRectF(996, 996, 8, 8));
        QTest::newRow("diamond of 5") << int(ZrPointMark1::Diamond) << 5
                                      << QPolygonF({QPointF(997, 1000), QPointF(1000, 997),
                                             QPointF(1003, 1000), QPointF(1000, 1003)});
    }
    void paintsTheMarkByStyleAndSize()
    {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(QPolygonF, outline);
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->pointData()->centreMark = style;
        point->pointData()->size = size;
        // The line colour is given an alpha of 80 so that the check below can tell whether the
        // mark drops it.
        point->setLineColor(QColor(0, 0, 255, 80));
        const QVector<ZrPaintRecord> records = painted(point);
        QVERIFY(!records.isEmpty());
        // The mark comes first, filled solid in the line colour made opaque.
        const ZrPaintRecord &mark = records.first();
        // The mark may be recorded as a rectangle or as a polygon. Both are brought to a polygon
        // and compared by their bounds, so the test fixes extent and position but not the corners.
        const QPolygonF drawn
            = mark.kind == ZrPaintRecord::Rect ? QPolygonF(mark.rect) : mark.points;
        QCOMPARE(drawn.boundingRect(), outline.boundingRect());
        QCOMPARE(mark.brush.style(), Qt::SolidPattern);
        QCOMPARE(mark.brush.color(), QColor(0, 0, 255));
    }

    void labelsAreCentredOnTheLabelPoint_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::newRow("text") << 0 << QStringLiteral("Label");
        QTest::newRow("equation") << 1 << QStringLiteral("x^2+1");
    }
    void labelsAreCentredOnTheLabelPoint()
    {
        QFETCH(int, mode);
        QFETCH(QString, label);
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->pointData()->mode = ZrEquationMode(mode);
        point->setLabelText(label);
        ZrRecordingPaintDevice device(QSize(6000, 6000));
        {
            QPainter painter(&device);
            point->paint(&painter, false, nullptr);
        }
        // The extent of the drawn texts, by their fonts' metrics.
        QRectF inked;
        for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Text)) {
            const QFontMetricsF metrics(r.font, &device);
            // A text is recorded at its baseline, so its box starts one ascent higher. The box is
            // then mapped by the transform that was in force when the text was drawn, since pieces
            // of an equation may be drawn under different ones.
            const QRectF box(r.position.x(), r.position.y() - metrics.ascent(),
                metrics.horizontalAdvance(r.text), metrics.height());
            inked = inked.united(r.transform.mapRect(box));
        }
        QVERIFY(!inked.isEmpty());
        const QSize size = point->labelSize;
        QVERIFY(size.width() > 0 && size.height() > 0);
        // The centre may be off by a quarter of the label's width, and below by a quarter of its
        // height: metrics describe the line box and not the exact ink.
        QVERIFY2(std::abs(inked.center().x() - 2000) <= size.width() / 4.0,
            qPrintable(QStringLiteral("%1 wide %2").arg(inked.center().x()).arg(size.width())));
        QVERIFY2(std::abs(inked.center().y() - 2000) <= size.height() / 4.0,
            qPrintable(QStringLiteral("%1 high %2").arg(inked.center().y()).arg(size.height())));
    }

    void aRepaintSeesTheNewLabelAndFont_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        const QString label = QStringLiteral("Wide label");
        const QString family = QStringLiteral("Times New Roman");
        // Each row differs from the starting label, "Wide label" in Times New Roman at 12 points
        // and not bold, in exactly one property.
        QTest::newRow("text") << QStringLiteral("Wider label text") << family << 12 << false;
        QTest::newRow("family") << label << QStringLiteral("DejaVu Sans") << 12 << false;
        QTest::newRow("size") << label << family << 30 << false;
        QTest::newRow("bold") << label << family << 12 << true;
    }
    void aRepaintSeesTheNewLabelAndFont()
    {
        QFETCH(QString, label);
        QFETCH(QString, family);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        // Applied to both the point that was already painted and the fresh one, so that the two
        // end with the same label and font.
        const auto change = [&](ZrFigAnnotatedPoint *point) {
            point->setLabelText(label);
            // The font is changed directly in the record, past any setter, so the next paint has
            // to notice the change by itself.
            QFont &font = point->pointData()->font;
            font.setFamily(family);
            font.setPointSize(pointSize);
            font.setBold(bold);
        };
        const auto texts = [](const QVector<ZrPaintRecord> &records) {
            QVector<ZrPaintRecord> found;
            for (const ZrPaintRecord &r : records)
                if (r.kind == ZrPaintRecord::Text)
                    found.append(r);
            return found;
        };
        GADFactory registry;
        ZrFigAnnotatedPoint *repainted
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        repainted->setLabelText(QStringLiteral("Wide label"));
        QFont &font = repainted->pointData()->font;
        font.setFamily(QStringLiteral("Times New Roman"));
        font.setPointSize(12);
        font.setBold(false);
        // Painting once with the old values gives the point a measured label that could go stale.
        painted(repainted);
        const QSize before = repainted->labelSize;
        change(repainted);
        const QVector<ZrPaintRecord> again = texts(painted(repainted));
        // A point that was not painted with the old values serves as the reference for the
        // repainted one.
        ZrFigAnnotatedPoint *fresh
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        change(fresh);
        const QVector<ZrPaintRecord> first = texts(painted(fresh));
        // Guards the comparison: had the change not altered the size, a stale label could pass as
        // a correct one.
        QVERIFY(repainted->labelSize != before);
        QCOMPARE(repainted->labelSize, fresh->labelSize);
        QCOMPARE(again.size(), first.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            QCOMPARE(again.at(i).text, first.at(i).text);
            QCOMPARE(again.at(i).font, first.at(i).font);
            QCOMPARE(again.at(i).position, first.at(i).position);
        }
    }

    void equationLabelsGoThroughTheEngine()
    {
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->pointData()->mode = EquationModeEquation;
        point->setLabelText(QStringLiteral("P_1"));
        // An equation label must get a size from painting just as a text label does.
        painted(point);
        QVERIFY(point->labelSize.width() > 0);
        QVERIFY(point->labelSize.height() > 0);
    }

    void writesVersionTwo()
    {
        ZrEditDataAnnotatedPoint record;
        record.centreMark = 4;
        record.size = 7;
        record.labelText = QStringLiteral("A");
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // After the base part come a 16-bit version, the mark and the size as 32-bit numbers, then
        // the label as a length in bytes, 2, and one UTF-16 unit, 0041. The font data behind it is
        // checked by reading it back.
        QVERIFY(
            written.startsWith(baseHex() + "0002" + "00000004" + "00000007" + "00000002" + "0041"));
        ZrEditDataAnnotatedPoint read;
        const ZrReadResult result = readBytes(
            QByteArray::fromHex(written), 5, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // The count is of hex digits, two to a byte, so half of it must be consumed: the reader
        // may leave nothing over.
        QCOMPARE(result.consumed, qint64(written.size() / 2));
        QCOMPARE(read.centreMark, 4);
        QCOMPARE(read.size, 7);
        QCOMPARE(read.labelText, QStringLiteral("A"));
        QCOMPARE(read.font, record.font);
        QCOMPARE(read.fontColor, record.fontColor);
    }

    void versionOneEndsAndVersionZeroIsDamage()
    {
        ZrEditDataAnnotatedPoint read;
        // A version 1 record ends right after its version number, so a value that was set
        // beforehand has to survive the read.
        read.size = 9;
        const QByteArray one = QByteArray::fromHex(baseHex() + "0001");
        ZrReadResult result = readBytes(one, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(one.size()));
        QCOMPARE(read.size, 9);
        // Version 0 must make the read return false and also leave the stream in a failed state.
        // The older layout below is held to the same rule.
        const QByteArray zero = QByteArray::fromHex(baseHex() + "0000");
        result = readBytes(zero, 5, [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
        result = readBytes(legacyBlock(0), 4, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
    }

    void readsTheOlderGenerations_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("size");
        // Both rows read the same bytes. The stored size of 25 comes out as 5 under format 4 and
        // as 2 under format 3.
        QTest::newRow("format 4") << 4 << 5;
        QTest::newRow("format 3") << 3 << 2;
    }
    void readsTheOlderGenerations()
    {
        QFETCH(int, format);
        QFETCH(int, size);
        // After the base block come the mark, the size, the label as RTF and the old font record.
        const QByteArray bytes = legacyBlock(1) + le32(3) + le32(25)
            + legacyString("{\\rtf1\\par A\\par B}") + legacyRedFont();
        ZrEditDataAnnotatedPoint read;
        const ZrReadResult result
            = readBytes(bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read.centreMark, 3);
        QCOMPARE(read.size, size);
        // The RTF label has to become readable text: the letters of both paragraphs remain, with
        // neither control words nor tags around them.
        QVERIFY(read.labelText.contains(QLatin1Char('A')));
        QVERIFY(read.labelText.contains(QLatin1Char('B')));
        QVERIFY(!read.labelText.contains(QLatin1Char('<')));
        QVERIFY(!read.labelText.contains(QStringLiteral("rtf")));
        QCOMPARE(read.fontColor, QColor(255, 0, 0));
    }

    void rtfLabelMarkupStaysText()
    {
        // Markup typed into an older label is text, never a tag (an image
        // reference would load a file).
        const QByteArray bytes = legacyBlock(1) + le32(3) + le32(25)
            + legacyString("{\\rtf1\\par <img src=\"file:///tmp/zr-label.png\">P}")
            + legacyRedFont();
        ZrEditDataAnnotatedPoint read;
        QVERIFY(readBytes(bytes, 4, [&](QDataStream &s) { return read.read(s); }).ok);
        QVERIFY(read.labelText.contains(QStringLiteral("<img src=\"file:///tmp/zr-label.png\">P")));
        // Qt's text documents put this character where an image stands, so its absence shows that
        // the markup was not taken as an image.
        QVERIFY(!read.labelText.contains(QChar::ObjectReplacementCharacter));
    }

    void flaggedOlderRecordsKeepTheLabelDefaults()
    {
        const QByteArray bytes = legacyBlock(1) + le32(3) + le32(25) + legacyString("X");
        ZrEditDataAnnotatedPoint read;
        // The flag has to be set before the read, because it changes what the reader takes from
        // the older record.
        read.flagPoint = true;
        read.labelText = QStringLiteral("kept");
        const ZrReadResult result
            = readBytes(bytes, 4, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        // Reading stops after the size, so the two bytes of the label string stay in the stream
        // and the label set beforehand is kept.
        QCOMPARE(result.consumed, qint64(bytes.size() - 2));
        QCOMPARE(read.labelText, QStringLiteral("kept"));
        QCOMPARE(read.size, 5);
    }

    void copiesEverythingButTheLock()
    {
        GADFactory registry;
        // With this type code the new point has flagPoint set from the start, which the copy has
        // to take over.
        ZrFigAnnotatedPoint *point
            = made(registry, FigureAnnotatedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        ZrEditDataAnnotatedPoint *record = point->pointData();
        QVERIFY(record->flagPoint);
        record->locked = true;
        record->labelText = QStringLiteral("P");
        record->mode = EquationModeAuto;
        record->fontColor = Qt::blue;
        record->centreMark = 6;
        std::unique_ptr<ZrEditData> copy = point->newEditData();
        auto *typed = dynamic_cast<ZrEditDataAnnotatedPoint *>(copy.get());
        QVERIFY(typed);
        // The copy starts out unlocked even though its source is locked.
        QVERIFY(!typed->locked);
        QVERIFY(typed->flagPoint);
        QCOMPARE(typed->labelText, QStringLiteral("P"));
        QCOMPARE(typed->mode, EquationModeAuto);
        QCOMPARE(typed->fontColor, QColor(Qt::blue));
        QCOMPARE(typed->centreMark, 6);
    }

    void undoRestoresTheLabelAndStyle()
    {
        GADFactory registry;
        ZrFigAnnotatedPoint *point
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        point->setLabelText(QStringLiteral("A"));
        // Taken before the changes, so it holds the label "A" and the style the point was created
        // with.
        std::unique_ptr<ZrUndoRec> undo = point->newUndoEdit();
        point->setLabelText(QStringLiteral("B"));
        point->pointData()->fontColor = Qt::red;
        point->pointData()->centreMark = 9;
        undo->undo();
        QCOMPARE(point->labelText(), QStringLiteral("A"));
        // Black and mark 2 are not set anywhere in this test; they are what a new point has with
        // the settings cleared.
        QCOMPARE(point->pointData()->fontColor, QColor(Qt::black));
        QCOMPARE(point->pointData()->centreMark, 2);
        // For redo to bring back "B", undo has to save the state it replaces.
        undo->redo();
        QCOMPARE(point->labelText(), QStringLiteral("B"));
    }

    void survivesSaveAndReopen()
    {
        GADFactory registry;
        ZrFigureVector vector;
        ZrFigAnnotatedPoint *plain
            = made(registry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(1400, 900));
        plain->setLabelText(QStringLiteral("A"));
        plain->pointData()->centreMark = 5;
        ZrFigAnnotatedPoint *flagged
            = made(registry, FigureAnnotatedPoint, ZrVector(3000, 1000), ZrVector(3400, 900));
        flagged->setLabelText(QStringLiteral("x^2"));
        vector.append(plain);
        vector.append(flagged);
        const QByteArray bytes = savedBytes(vector);
        {
            QSettings settings;
            // Changed between saving and reading: the reopened point is expected to have mode 1, a
            // setting that was made only after its bytes were written.
            settings.setValue(QStringLiteral("Point/Mode"), 1);
        }
        // Reading creates its figures through a factory of its own, apart from the one used for
        // saving.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 2);
        auto *first = dynamic_cast<ZrFigAnnotatedPoint *>(read.at(0));
        auto *second = dynamic_cast<ZrFigAnnotatedPoint *>(read.at(1));
        QVERIFY(first && second);
        QCOMPARE(first->typeCode, int(ToolMarkedPoint));
        QCOMPARE(first->labelText(), QStringLiteral("A"));
        QCOMPARE(first->pointData()->centreMark, 5);
        QCOMPARE(first->points.at(1)->position, ZrVector(1400, 900));
        QCOMPARE(first->labelMode(), 1);
        QCOMPARE(second->typeCode, int(FigureAnnotatedPoint));
        QVERIFY(second->pointData()->flagPoint);
        QCOMPARE(second->labelText(), QStringLiteral("x^2"));
        // Saving what was read must give the same bytes again, which also covers fields not
        // compared one by one.
        QCOMPARE(savedBytes(read), bytes);
    }

    void propertiesGoThroughTheOpener()
    {
        ZrDrawWidget page;
        ZrFigAnnotatedPoint *point
            = made(gFigureRegistry, ToolMarkedPoint, ZrVector(1000, 1000), ZrVector(2000, 2000));
        page.addFigure(point);
        page.selection.append(point);
        // With no opener installed the request is refused with a beep and the result 0.
        QCOMPARE(point->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        RecordingOpener opener;
        ZrMarkedPointDialogOpener::install(&opener);
        page.editFigureProperties();
        QCOMPARE(opener.edited, (QVector<ZrFigAnnotatedPoint *> {point}));
        // The page takes over the name given in the dialog, so automatic naming goes on from "Q".
        QCOMPARE(page.lastPointName, QStringLiteral("Q"));
    }
};

ZR_TEST_MAIN(TestZrFigAnnotatedPoint)
#include "tst_zrfigannotatedpoint.moc"
