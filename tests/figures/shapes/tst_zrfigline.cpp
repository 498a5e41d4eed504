/*
 * Exercises the line figures through Qt Test by building them from factory codes, placing their
 * points and checking the text, geometry, paint records or bytes that come back. Most tests create
 * a figure with a local GADFactory, push positions through placePoints() and then query the figure
 * or paint it into a list of records that ofKind() and markBounds() filter. The figure classes
 * must be registered before a factory is used, and settings, drawing state and the dialog opener
 * are shared by the process, so they are reset around each test. Coordinates are page units, 1000
 * to a centimetre, with y growing downwards.
 */
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrFigLineMid.h"
#include "ZrFigLineRay.h"
#include "ZrFigureVector.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
// Writes the positions straight into the point records, bypassing creation and dragging, so the
// caller gets exactly the points it lists. Values derived from the points, such as the segment,
// are refreshed by the recompute() at the end.
void placePoints(ZrFigure *figure, const QVector<ZrVector> &at)
{
    for (int i = 0; i < at.size(); ++i)
        figure->points.editPoint(i)->position = at[i];
    // Editing a point record does not go through the figure, so the figure is marked stale by hand
    // before it recomputes.
    figure->needsUpdate = true;
    figure->recompute();
}

// Each class on the segment (1500, 2000) -> (4500, 6000): 5 cm long.
ZrFigLine *sameSegment(GADFactory &registry, int code)
{
    // The cast is unchecked and relies on the factory building a ZrFigLine or a subclass for this
    // code; registersTheLineCodes() checks the class names.
    auto *line = static_cast<ZrFigLine *>(registry.create(code, 0));
    // Code 2 takes the centre and one end, and the other end is mirrored: 2 * 3000 - 4500 = 1500
    // and 2 * 4000 - 6000 = 2000. Code 3 takes a start, a direction point and an end on the same
    // line, here with the direction point halfway along.
    if (code == 2)
        placePoints(line, {ZrVector(3000, 4000), ZrVector(4500, 6000)});
    else if (code == 3)
        placePoints(line, {ZrVector(1500, 2000), ZrVector(3000, 4000), ZrVector(4500, 6000)});
    else
        placePoints(line, {ZrVector(1500, 2000), ZrVector(4500, 6000)});
    return line;
}

GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(ZrVector(x, y));
}

// Paints the figure's segment onto a recording device.
QVector<ZrPaintRecord> painted(ZrFigLine &line)
{
    ZrRecordingPaintDevice device;
    {
        // The inner scope destroys the painter, which ends painting, before the records are read
        // and the device goes away.
        QPainter painter(&device);
        line.draw(&painter, line.drawingPen(), QBrush(), nullptr);
    }
    return device.records();
}

// Keeps the records in paint order, so index 0 is the first one painted of that kind.
QVector<ZrPaintRecord> ofKind(const QVector<ZrPaintRecord> &records, ZrPaintRecord::Kind kind)
{
    QVector<ZrPaintRecord> out;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == kind)
            out.append(r);
    }
    return out;
}

// Every point of the records other than the segment's own line.
QRectF markBounds(const QVector<ZrPaintRecord> &records)
{
    // Stays null when nothing but text and the segment itself was painted, which the tests read as
    // "no arrow heads".
    QRectF bounds;
    for (const ZrPaintRecord &r : records) {
        if (r.kind == ZrPaintRecord::Text)
            continue;
        // A path brings its own bounds; other records use their polygon, or their rectangle when
        // the polygon is empty.
        QRectF part = r.kind == ZrPaintRecord::Path ? r.path.boundingRect()
            : r.points.isEmpty()                    ? r.rect
                                                    : r.points.boundingRect();
        // Records hold coordinates from before the painter's transform, so they are mapped here to
        // make marks drawn under different transforms comparable.
        part = r.transform.mapRect(part);
        // The segment is recognised by shape alone: a perfectly flat line at least 399 wide. This
        // fits the horizontal 400-unit segments from (100, 500) to (500, 500); a sloping or
        // shorter segment would be counted as a mark.
        if (r.kind == ZrPaintRecord::Line && part.height() == 0 && part.width() >= 399)
            continue;
        bounds = bounds.isNull() ? part : bounds.united(part);
    }
    return bounds;
}

// Stands in for the line dialogs: it records what it was asked and answers with fixed texts, so
// the entry code runs without a window.
class FakeOpener : public ZrLineDialogOpener
{
public:
    // The 7 is an arbitrary marker that showProperties() has to hand back unchanged.
    int showLineProperties(ZrFigLine *, ZrUndoList *) override { return 7; }
    bool editEndPoint(const QString &a, const QString &b, QString *first, QString *second) override
    {
        // The proposed texts are recorded before the next lines overwrite them. The replies are
        // written even when accept is false, so a caller that is refused still finds changed texts
        // in its strings.
        captions = a + '|' + b + '|' + *first + '|' + *second;
        *first = QStringLiteral("3");
        *second = QStringLiteral("1cm");
        return accept;
    }
    bool accept = true;
    QString captions;
};
} // namespace

/// The line, the ray and the midpoint line: variables, creation, drags,
/// painting, style copies, snap points, the entry of tools 4 and 5 and the
/// factory's codes.
class TestZrFigLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so every factory below can already build the
    // line codes.
    void initTestCase() { registerShapeFigures(); }
    // Runs before each test function and each data row. It matters because
    // measuresAnglesFromTheAxis() stores a measurement unit in the settings, which later tests
    // must not inherit.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // Runs after each test even when a check failed midway. The opener installed by
    // endsTheEntryOfToolsFourAndFive() is a local object, so the global pointer to it must not
    // outlive that test.
    void cleanup() { ZrLineDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Crosses the three line codes with the variable names, all on the segment of sameSegment(),
    // so each class has to give the same answers. The mixed spellings "$Start" and "$LENGTH" show
    // that case is ignored.
    void answersVariables_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        for (const int code : {1, 2, 3}) {
            const QByteArray c = QByteArray::number(code);
            QTest::newRow(c + " start") << code << "C"
                                        << "$start"
                                        << "(1.5,2)";
            // With a decimal comma the coordinates are separated by a semicolon, since "(1,5,2)"
            // would be ambiguous.
            QTest::newRow(c + " start, comma") << code << "de_DE"
                                               << "$Start"
                                               << "(1,5;2)";
            QTest::newRow(c + " stop") << code << "C"
                                       << "$stop"
                                       << "(4.5,6)";
            // The sides are 3000 and 4000 units, so the length is 5000 units or 5 cm, written
            // without trailing zeros.
            QTest::newRow(c + " length") << code << "C"
                                         << "$LENGTH"
                                         << "5";
            // The angle is atan(4000 / 3000) = 53.13 degrees, printed with the locale's decimal
            // comma.
            QTest::newRow(c + " angle, comma") << code << "de_DE"
                                               << "$angle" << QString("53,13") + QChar(0xB0);
            QTest::newRow(c + " mid") << code << "C"
                                      << "$mid"
                                      << "(3,4)";
            QTest::newRow(c + " unit") << code << "C"
                                       << "$u"
                                       << "cm";
            // An unknown name answers with an empty text rather than an error.
            QTest::newRow(c + " unknown") << code << "C"
                                          << "$area"
                                          << "";
        }
    }

    void answersVariables()
    {
        QFETCH(int, code);
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QFETCH(QString, value);
        // The locale has to be in force before variableValue() formats its numbers.
        ZrLocaleScope scope {QLocale(locale)};
        GADFactory registry;
        QCOMPARE(sameSegment(registry, code)->variableValue(name), value);
    }

    void measuresAnglesFromTheAxis()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        const QString thirty = QStringLiteral("30") + QChar(0xB0);
        // 500 / 866.0254 is tan 30°. The same slope upwards and then downwards must both read 30,
        // so the angle carries no sign.
        placePoints(line, {ZrVector(0, 0), ZrVector(866.0254, -500)});
        QCOMPARE(line->variableValue("$angle"), thirty);
        placePoints(line, {ZrVector(0, 0), ZrVector(866.0254, 500)});
        QCOMPARE(line->variableValue("$angle"), thirty);
        // Unit 1 is millimetres, and the stored setting takes effect once ZrLength reloads it. The
        // length of 1000 units then reads 10, and the end (866.0254, 500) reads (8.66, 5). The one
        // decimal place set on the line limits the length but not the coordinates, which keep two.
        QSettings().setValue("Measurement/Length", 1);
        ZrLength::reloadMeasurementUnit();
        line->lineData()->decimalPlaces = 1;
        QCOMPARE(line->variableValue("$length"), QStringLiteral("10"));
        QCOMPARE(line->variableValue("$stop"), QStringLiteral("(8.66,5)"));
    }

    void createsLinesWithTheirLabelSide()
    {
        GADFactory registry;
        for (const double endX : {-300.0, 300.0}) {
            auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
            // A value that creation itself does not produce, so the check after the first click
            // can tell that the side is still untouched.
            line->lineData()->labelSide = 5;
            GADAttractedPoint first = at(0, 0);
            line->placeControlPoint(&first);
            QVERIFY(!line->nextCreationStep());
            QCOMPARE(line->lineData()->labelSide, 5);
            // Only the second click completes the line and settles the label side: -1 when the
            // line runs to the left, 1 when it runs to the right.
            GADAttractedPoint second = at(endX, 40);
            line->placeControlPoint(&second);
            QVERIFY(line->nextCreationStep());
            QCOMPARE(line->lineData()->labelSide, endX < 0 ? -1 : 1);
            // After creation pagePoint(0) answers with the second point, not with point 0 itself.
            QCOMPARE(line->pagePoint(0), ZrVector(endX, 40));
        }
    }

    void createsAndDragsRays()
    {
        GADFactory registry;
        auto *ray = static_cast<ZrFigLineRay *>(registry.create(3, 0));
        // Start, direction point and end. The third click lies off the line and is projected onto
        // it, so (50, 30) becomes (50, 0). The drags that follow build on each other, so their
        // order matters.
        const GADAttractedPoint clicks[] = {at(0, 0), at(100, 0), at(50, 30)};
        const bool complete[] = {false, false, true};
        for (int i = 0; i < 3; ++i) {
            GADAttractedPoint click = clicks[i];
            ray->placeControlPoint(&click);
            QCOMPARE(ray->nextCreationStep(), complete[i]);
        }
        QCOMPARE(ray->points.at(2)->position, ZrVector(50, 0));
        QCOMPARE(ray->segment.p2, ZrVector(50, 0));
        // The ray runs along the x axis, so its part rectangle has no height.
        QCOMPARE(ray->partRect(1), QRect(0, 0, 50, 0));
        QCOMPARE(ray->controlPointColor(2), QColor(255, 200, 0));

        // The direction point to the other side: the end keeps its side.
        ray->dragControlPoint(1, at(-100, 0), ZrVector(-100, 0), true, false);
        QCOMPARE(ray->points.at(2)->position, ZrVector(50, 0));
        // The end slides along the line.
        ray->dragControlPoint(2, at(30, 40), ZrVector(30, 40), true, false);
        // Projecting (30, 40) onto the x axis leaves the end 30 units from the start; the next two
        // drags keep that distance.
        QCOMPARE(ray->points.at(2)->position, ZrVector(30, 0));
        // Turned upwards, then the direction point onto the start: +x.
        ray->dragControlPoint(1, at(0, -100), ZrVector(0, -100), true, false);
        QCOMPARE(ray->points.at(2)->position, ZrVector(0, -30));
        ray->dragControlPoint(1, at(0, 0), ZrVector(0, 0), true, false);
        // With the direction point on the start there is no direction left to normalise, so the
        // ray falls back to +x and keeps its length of 30.
        QCOMPARE(ray->points.at(2)->position, ZrVector(30, 0));
        QCOMPARE(ray->pagePoint(2), ZrVector(0, 0));
    }

    void buildsMidpointLines()
    {
        GADFactory registry;
        auto *mid = static_cast<ZrFigLineMid *>(registry.create(2, 0));
        placePoints(mid, {ZrVector(100, 100), ZrVector(300, 200)});
        // The first point is the centre, so the far end is 2 * (100, 100) - (300, 200) = (-100,
        // 0).
        QCOMPARE(mid->segment.p1, ZrVector(-100, 0));
        QCOMPARE(mid->segment.p2, ZrVector(300, 200));
        QCOMPARE(mid->partRect(1), QRect(-100, 0, 400, 200));
        mid->updateDependents(0);
        // After updateDependents() the cached length runs from the centre to one end: half of
        // 447.2, about 223.6.
        QCOMPARE(mid->segment.cachedLength, std::sqrt(400.0 * 400 + 200 * 200) / 2);
    }

    // An equation label keeps its engine between paints; a changed length,
    // colour or text is painted anew, and a copy paints its own label.
    void equationLabelsFollowChanges()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        placePoints(line, {ZrVector(100, 500), ZrVector(500, 500)});
        // A reference to the figure's own data, so the edits below reach the next paint without
        // any further call.
        ZrEditDataLine &record = *line->lineData();
        record.textMode = 2;
        record.showMeasurement = true;
        record.withUnits = false;
        // Joins the text records, because the equation engine may paint one label in several
        // pieces.
        const auto paintedText = [](ZrFigLine &figure) {
            QString text;
            for (const ZrPaintRecord &r : ofKind(painted(figure), ZrPaintRecord::Text))
                text += r.text;
            return text;
        };
        // 400 units are 0.4 cm, and stretching the line to 1200 units must give 1.2. A label kept
        // from the earlier paint would still show the old number.
        QCOMPARE(paintedText(*line), QStringLiteral("0.4"));
        placePoints(line, {ZrVector(100, 500), ZrVector(1300, 500)});
        QCOMPARE(paintedText(*line), QStringLiteral("1.2"));

        record.fontColor = QColor(Qt::red);
        QVector<ZrPaintRecord> texts = ofKind(painted(*line), ZrPaintRecord::Text);
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts[0].pen.color(), QColor(Qt::red));

        record.showMeasurement = false;
        record.labelText = QStringLiteral("x");
        QCOMPARE(paintedText(*line), QStringLiteral("x"));

        auto *copy = static_cast<ZrFigLine *>(registry.create(1, 0));
        *copy = *line;
        // The copy has to own its line data and label; if either were shared with the source, one
        // of the two paints below would show the wrong letter.
        copy->lineData()->labelText = QStringLiteral("y");
        QCOMPARE(paintedText(*copy), QStringLiteral("y"));
        QCOMPARE(paintedText(*line), QStringLiteral("x"));
    }

    void drawsSegmentsAndLabels()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        placePoints(line, {ZrVector(100, 500), ZrVector(500, 500)});
        ZrEditDataLine &record = *line->lineData();
        record.textMode = 0;
        record.labelText = QStringLiteral("AB");

        QVector<ZrPaintRecord> drawn = painted(*line);
        QCOMPARE(ofKind(drawn, ZrPaintRecord::Line).size(), 1);
        QCOMPARE(ofKind(drawn, ZrPaintRecord::Line)[0].points,
            QPolygonF({QPointF(100, 500), QPointF(500, 500)}));
        // A line created with option 0 has no arrow heads, so nothing remains besides the segment
        // and its text.
        QVERIFY(markBounds(drawn).isNull());
        QVector<ZrPaintRecord> texts = ofKind(drawn, ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].text, QStringLiteral("AB"));
        // The text position is in the label's own coordinates and only becomes a page position
        // through the recorded transform. Side 1 then lies above the line, at y below 500, and
        // near its middle at x = 300.
        const QPointF above = texts[0].transform.map(texts[0].position);
        QVERIFY2(
            above.y() < 500 && qAbs(above.x() - 300) < 20, qPrintable(QString::number(above.y())));

        // The other side, measured, turned with a segment drawn upwards.
        record.labelSide = -1;
        drawn = painted(*line);
        QVERIFY(ofKind(drawn, ZrPaintRecord::Text)[0]
                    .transform.map(ofKind(drawn, ZrPaintRecord::Text)[0].position)
                    .y()
            > 500);
        record.showMeasurement = true;
        record.withUnits = true;
        QCOMPARE(ofKind(painted(*line), ZrPaintRecord::Text)[0].text, QStringLiteral("0.4cm"));
        placePoints(line, {ZrVector(100, 500), ZrVector(100, 100)});
        record.angled = true;
        const QTransform turned = ofKind(painted(*line), ZrPaintRecord::Text)[0].transform;
        // For a rotation m12 is the sine of the angle. A segment drawn straight upwards turns its
        // label by -90 degrees, which gives -1.
        QVERIFY(qAbs(turned.m12() + 1) < 1e-6);
        record.angled = false;
        QVERIFY(ofKind(painted(*line), ZrPaintRecord::Text)[0].transform.isTranslating()
            || ofKind(painted(*line), ZrPaintRecord::Text)[0].transform.isIdentity());

        // Equations, typed or detected, go through the equation engine.
        for (const int mode : {1, 2}) {
            record.textMode = mode;
            QVERIFY(!ofKind(painted(*line), ZrPaintRecord::Text).isEmpty());
        }

        // No label under construction or in an unknown text mode.
        line->renderMode = 1;
        QVERIFY(ofKind(painted(*line), ZrPaintRecord::Text).isEmpty());
        line->renderMode = 0;
        record.textMode = 3;
        drawn = painted(*line);
        QVERIFY(ofKind(drawn, ZrPaintRecord::Text).isEmpty());
        // An unknown text mode drops the label only; the segment is still painted.
        QCOMPARE(ofKind(drawn, ZrPaintRecord::Line).size(), 1);
    }

    void drawsArrowHeadsAtTheirEnds_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QPointF>("near");
        QTest::newRow("start") << 0 << QPointF(100, 500);
        QTest::newRow("stop") << 1 << QPointF(500, 500);
        // The middle head sits at the fraction midPos of the segment: 100 + 0.25 * 400 = 200.
        QTest::newRow("mid") << 2 << QPointF(200, 500);
    }

    void drawsArrowHeadsAtTheirEnds()
    {
        QFETCH(int, which);
        QFETCH(QPointF, near);
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        placePoints(line, {ZrVector(100, 500), ZrVector(500, 500)});
        ZrEditDataLine &record = *line->lineData();
        // Set for all three rows, but it only affects where the middle head goes.
        record.midPos = 0.25;
        (which == 0 ? record.startArrow : which == 1 ? record.stopArrow : record.midArrow) = 2;
        (which == 0 ? record.startSize : which == 1 ? record.stopSize : record.midSize) = 20;
        const QRectF bounds = markBounds(painted(*line));
        QVERIFY(!bounds.isNull());
        // A head of size 40 lies within its size of the point it marks.
        QVERIFY2(QRectF(near - QPointF(41, 41), QSizeF(82, 82)).contains(bounds),
            qPrintable(QStringLiteral("%1 %2 %3 %4")
                           .arg(bounds.x())
                           .arg(bounds.y())
                           .arg(bounds.width())
                           .arg(bounds.height())));
        // Rules out a mark that has collapsed to a dot or a sliver, which would pass the
        // containment check.
        QVERIFY(bounds.width() > 10);
        // Nothing for a symbol outside the table.
        (which == 0 ? record.startArrow : which == 1 ? record.stopArrow : record.midArrow) = 40;
        QVERIFY(markBounds(painted(*line)).isNull());
    }

    void survivesAnEndThatIsNotANumber()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        placePoints(line, {ZrVector(100, 500), ZrVector(std::nan(""), 500)});
        line->lineData()->showMeasurement = true;
        line->lineData()->stopArrow = 2;
        const QVector<ZrPaintRecord> drawn = painted(*line);
        // Painting has to return, and either outcome is accepted: no line at all, or one narrower
        // than a full segment.
        QVERIFY(ofKind(drawn, ZrPaintRecord::Line).isEmpty()
            || ofKind(drawn, ZrPaintRecord::Line)[0].points.boundingRect().width() < 399);
    }

    void copiesTheLineStyleFromLines_data()
    {
        QTest::addColumn<int>("otherCode");
        QTest::addColumn<bool>("linePart");
        // Codes 1 and 6 hand over the whole line part of the style, while a source with code 7
        // hands over its width only.
        QTest::newRow("line") << 1 << true;
        QTest::newRow("from defaults") << 6 << true;
        QTest::newRow("ruler") << 7 << false;
    }

    void copiesTheLineStyleFromLines()
    {
        QFETCH(int, otherCode);
        QFETCH(bool, linePart);
        ZrFigLine other;
        // The source is always a ZrFigLine; only its type code changes, which shows that
        // copyStyleFrom() decides by code and not by class.
        other.typeCode = otherCode;
        ZrEditDataLine &from = *other.lineData();
        from.widthText = QStringLiteral("4pt");
        from.startArrow = 3;
        from.stopSize = 30;
        from.midPos = 0.1;
        from.textVertical = -2;
        from.font = QFont(QStringLiteral("Arial"), 20);
        from.fontColor = Qt::red;
        from.clearBackground = true;
        from.angled = false;
        from.labelText = QStringLiteral("x");
        from.showMeasurement = true;
        from.withUnits = true;
        from.decimalPlaces = 5;
        from.textMode = 0;
        from.labelSide = -1;
        ZrFigLine line;
        line.copyStyleFrom(&other);
        const ZrEditDataLine &to = *line.lineData();
        QCOMPARE(to.widthText, QStringLiteral("4pt"));
        // Comparing against linePart covers both outcomes: the field must be taken over in the
        // line rows and must keep its default in the ruler row.
        QCOMPARE(to.startArrow == 3, linePart);
        QCOMPARE(to.stopSize == 30, linePart);
        QCOMPARE(to.midPos == 0.1, linePart);
        QCOMPARE(to.textVertical == -2, linePart);
        QCOMPARE(to.font.family() == "Arial", linePart);
        QCOMPARE(to.fontColor == Qt::red, linePart);
        QCOMPARE(to.clearBackground, linePart);
        QCOMPARE(!to.angled, linePart);
        // The label text, what it measures, its number format, its mode and its side belong to the
        // single line, so they keep their defaults whatever the source is.
        QVERIFY(to.labelText.isEmpty());
        QVERIFY(!to.showMeasurement);
        QVERIFY(!to.withUnits);
        QCOMPARE(to.decimalPlaces, 2);
        QCOMPARE(to.textMode, 2);
        QCOMPARE(to.labelSide, 1);
    }

    void halvesTheWeightOfAttachedEnds()
    {
        gSnapKinds.fill();
        GADFactory registry;
        auto *free = static_cast<ZrFigLine *>(registry.create(1, 0));
        auto *held = static_cast<ZrFigLine *>(registry.create(1, 0));
        for (ZrFigLine *line : {free, held})
            placePoints(line, {ZrVector(0, 0), ZrVector(1000, 0)});
        ZrAttachment attachment;
        attachment.kind = 1;
        attachment.firstFigureId = free->id;
        // Only point 0 is attached, so only the first snap point may lose weight; the loop below
        // checks that the others are equal.
        held->points.setAttachment(0, attachment);
        std::vector<GADAttractedPoint> freeList, heldList;
        free->collectCharacteristicPoints(&freeList, 1);
        held->collectCharacteristicPoints(&heldList, 1);
        QVERIFY(freeList.size() >= 2);
        // Equal sizes make the comparison by index valid, and the check for at least two entries
        // covers the reads of entry 1 below.
        QCOMPARE(heldList.size(), freeList.size());
        QVERIFY(freeList[0].weight > 1);
        QCOMPARE(heldList[0].weight, freeList[0].weight / 2);
        for (size_t i = 1; i < heldList.size(); ++i)
            QCOMPARE(heldList[i].weight, freeList[i].weight);
        QCOMPARE(heldList[1].figure, held);
        // A snap point carries a ready attachment to the line that offered it, with selector 1 for
        // this entry.
        QCOMPARE(heldList[1].attachment.firstFigureId, held->id);
        QCOMPARE(heldList[1].attachment.selector, 1);
    }

    void turnsEntryTextsIntoEndPoints()
    {
        QString a, b, first, second;
        // Tool 4 describes the end as offsets from the start, with y counted upwards: 3000 - 1000
        // = 2000 units gives 2cm, and going from 1000 to -1000 also gives 2cm. The unit argument
        // is 2 for centimetres and 1 for millimetres.
        ZrLineEntry::texts(
            4, ZrVector(1000, 1000), ZrVector(3000, -1000), 2, &a, &b, &first, &second);
        QCOMPARE(QStringList({a, b, first, second}), QStringList({"x", "y", "2cm", "2cm"}));
        // Tool 5 uses length and angle instead: 2000 units straight up are 20mm at 90 degrees.
        ZrLineEntry::texts(5, ZrVector(0, 0), ZrVector(0, -2000), 1, &a, &b, &first, &second);
        QCOMPARE(QStringList({a, b, first, second}),
            QStringList({"Length", "Angle", "20mm", QString("90") + QChar(0xB0)}));

        // The way back: a bare "3" takes the default unit, so x = 1000 + 3000, and 1cm upwards
        // gives y = 1000 - 1000 = 0.
        QCOMPARE(ZrLineEntry::endPoint(4, ZrVector(1000, 1000), "3", "1cm", 2), ZrVector(4000, 0));
        // A unit typed with the number overrides the default, so 30mm is 3000 units, and a
        // negative y offset leads downwards.
        QCOMPARE(ZrLineEntry::endPoint(4, ZrVector(0, 0), "30mm", "-2", 2), ZrVector(3000, 2000));
        const ZrVector polar = ZrLineEntry::endPoint(5, ZrVector(0, 0), "2", "90", 2);
        // Needs a tolerance, because the cosine of 90 degrees is not exactly zero in floating
        // point.
        QVERIFY(qAbs(polar.x) < 1e-6 && qAbs(polar.y + 2000) < 1e-6);
    }

    void endsTheEntryOfToolsFourAndFive()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(4, 0));
        placePoints(line, {ZrVector(1000, 1000), ZrVector(3000, 3000)});
        ZrAttachment attachment;
        attachment.kind = 1;
        attachment.firstFigureId = 0;
        line->points.setAttachment(1, attachment);
        // Without an opener the line stays as clicked.
        QVERIFY(line->postAddDialog(QPoint()));
        QCOMPARE(line->typeCode, 4);
        QCOMPARE(line->points.at(1)->position, ZrVector(3000, 3000));

        FakeOpener opener;
        ZrLineDialogOpener::install(&opener);
        opener.accept = false;
        QVERIFY(!line->postAddDialog(QPoint()));
        // The end lies 2000 units right of and below the start, hence 2cm and -2cm. Refusing
        // returns false and leaves the code at 4.
        QCOMPARE(opener.captions, QStringLiteral("x|y|2cm|-2cm"));
        QCOMPARE(line->typeCode, 4);
        opener.accept = true;
        QVERIFY(line->postAddDialog(QPoint()));
        QCOMPARE(line->typeCode, 1);
        // The replies "3" and "1cm" are measured from the start (1000, 1000), which gives (4000,
        // 0).
        QCOMPARE(line->points.at(1)->position, ZrVector(4000, 0));
        // A typed end is free, so the attachment made by clicking has to be dropped; otherwise the
        // point would still be tied to another figure. The line also becomes an ordinary one with
        // code 1.
        QCOMPARE(line->points.at(1)->attachment().firstFigureId, -1);
        QCOMPARE(line->points.at(1)->attachment().kind, 0);
        QCOMPARE(line->segment.p2, ZrVector(4000, 0));
        QCOMPARE(line->showProperties(nullptr, QPoint(), QPoint()), 7);

        auto *plain = static_cast<ZrFigLine *>(registry.create(1, 0));
        // Clearing the captions makes a call detectable: the opener would leave at least the
        // separators, but code 1 must finish without asking.
        opener.captions.clear();
        QVERIFY(plain->postAddDialog(QPoint()));
        QVERIFY(opener.captions.isEmpty());
    }

    // Option 1 gives an end arrow and option 0 none, except for code 6, which has the arrow even
    // with option 0.
    void registersTheLineCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("stopArrow");
        QTest::newRow("line") << 1 << 0 << "ZrFigLine" << 0;
        QTest::newRow("line, full") << 1 << 1 << "ZrFigLine" << 2;
        QTest::newRow("midpoint") << 2 << 1 << "ZrFigLineMid" << 2;
        QTest::newRow("ray") << 3 << 0 << "ZrFigLineRay" << 0;
        QTest::newRow("xy") << 4 << 0 << "ZrFigLine" << 0;
        QTest::newRow("rth") << 5 << 1 << "ZrFigLine" << 2;
        QTest::newRow("from defaults") << 6 << 0 << "ZrFigLine" << 2;
    }

    void registersTheLineCodes()
    {
        QFETCH(int, code);
        QFETCH(int, option);
        QFETCH(QString, className);
        QFETCH(int, stopArrow);
        GADFactory registry;
        ZrFigure *figure = registry.create(code, option);
        QCOMPARE(QString(figure->metaObject()->className()), className);
        QCOMPARE(figure->typeCode, code);
        QCOMPARE(figure->style->brush.style(), Qt::NoBrush);
        QCOMPARE(static_cast<ZrFigLine *>(figure)->lineData()->stopArrow, stopArrow);
        QCOMPARE(figure->familyName, QStringLiteral("Line"));

        // Through the figure vector, class, points and style come back.
        placePoints(figure, {ZrVector(1, 2), ZrVector(30, 40), ZrVector(50, 60)});
        static_cast<ZrFigLine *>(figure)->lineData()->midArrow = 9;
        ZrFigureVector vector;
        vector.append(figure);
        // writtenHex() returns hexadecimal text, which is turned back into raw bytes for reading.
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // A second factory rebuilds the figures from the stream, so class, code, points and style
        // must all come from the bytes and not from the original object.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 1);
        ZrFigure *back = read.at(0);
        QCOMPARE(QString(back->metaObject()->className()), className);
        QCOMPARE(back->typeCode, code);
        QCOMPARE(back->points.count(), figure->points.count());
        QCOMPARE(back->points.at(1)->position, ZrVector(30, 40));
        QCOMPARE(static_cast<ZrFigLine *>(back)->lineData()->midArrow, 9);
        QCOMPARE(static_cast<ZrFigLine *>(back)->lineData()->stopArrow, stopArrow);
        vector.clear();
        read.clear();
    }

    void undoRestoresTheLineStyle()
    {
        GADFactory registry;
        auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
        placePoints(line, {ZrVector(0, 0), ZrVector(10, 0)});
        // The edit is taken before the changes and is not told about them, so undo() has to keep
        // the changed state itself for redo() to bring arrow 4 back.
        std::unique_ptr<ZrUndoRec> edit = line->newUndoEdit();
        line->lineData()->stopArrow = 4;
        line->lineData()->labelText = QStringLiteral("x");
        edit->undo();
        QCOMPARE(line->lineData()->stopArrow, 0);
        QVERIFY(line->lineData()->labelText.isEmpty());
        edit->redo();
        QCOMPARE(line->lineData()->stopArrow, 4);
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included after it; Qt Test
// finds the private slots through that meta object.
ZR_TEST_MAIN(TestZrFigLine)
#include "tst_zrfigline.moc"
