/*
 * Checks the two regular polygons, code 37 built from its centre and code 38 built on its first
 * side, together with the record that holds their number of sides and one edge entry per side.
 * made() fills the record, places two points and leaves a finished figure whose vertices are
 * compared with closed formulas. Further tests feed the record from the dialog, the settings and
 * streams, which treat bad numbers differently. The number of sides and the edge list are separate
 * values that can disagree, so several tests set them apart on purpose and check what the figure
 * does.
 */
#include "GADFactory.h"
#include "GADIntersection.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigRegPoly.h"
#include "ZrFigureVector.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
// Wraps a bare position in the attracted-point form that placeControlPoint() takes, leaving its
// other fields at their defaults.
GADAttractedPoint at(ZrVector p)
{
    GADAttractedPoint candidate;
    candidate.position = p;
    return candidate;
}

// Builds a finished polygon. For code 37, p0 is the centre and p1 the first vertex; for code 38
// they are the two ends of the first side. With sides left at 0 the figure keeps the number its
// record was created with.
ZrFigRegPolyCR *made(GADFactory &registry, int code, ZrVector p0, ZrVector p1, int sides = 0)
{
    auto *figure = static_cast<ZrFigRegPolyCR *>(registry.create(code, 0));
    if (sides > 0) {
        // The edge list is resized together with the number, because setting sides alone leaves
        // the list at its old length.
        figure->regPolyData()->sides = sides;
        figure->regPolyData()->resizeEdges(sides);
    }
    // Takes the same two steps as creation by clicks: put the current control point in place, then
    // move on to the next. The order matters, as the step decides which point is placed.
    for (const ZrVector &p : {p0, p1}) {
        GADAttractedPoint candidate = at(p);
        figure->placeControlPoint(&candidate);
        figure->nextCreationStep();
    }
    return figure;
}

// Compares x and y separately, so the accepted area is a square around b and not a circle.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-3)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The base record of the older generations (as the polygon's tests use it).
QByteArray legacyBase()
{
    // The lengths are passed explicitly because the first literal ends in a zero byte, which
    // QByteArray would otherwise take as the end of the string.
    return QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0) + le32(0)
        + legacyString("1pt") + char(0);
}

// Gives the base part of a default record in the current form. The result is hex text, unlike the
// raw bytes of legacyBase(), so callers append hex digits and convert the whole with fromHex().
QByteArray currentBase()
{
    return writtenHex([](QDataStream &s) {
        ZrEditDataRegPoly plain;
        // The qualified call bypasses the override and writes the base class's fields alone.
        plain.ZrEditData::write(s);
    });
}

// Stands in for the polygon dialog. It keeps the text it was given for the number of sides, sets
// arrow 4, hands back typed as the new text and accepts. The number travels as text, so checking
// it is left to the record.
class Opener : public ZrRegPolyDialogOpener
{
public:
    bool editRegularPolygon(ZrFigure *, ZrEdgeData *record, QString *sides) override
    {
        ++calls;
        loadedSides = *sides;
        record->midArrow = 4;
        *sides = typed;
        return true;
    }
    int calls = 0;
    QString loadedSides;
    QString typed = QStringLiteral("7");
};
} // namespace

/// The two regular polygons: vertices, the sides bounds, texts, the side
/// dialog, snapshots and copies, intersections and the record's streams.
class TestZrFigRegPoly : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // Removes the opener even after a failed check, since it is a local object of the test that
    // installed it.
    void cleanup() { ZrRegPolyDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // With y pointing down, both squares run anticlockwise on the screen. The one on its side
    // starts at p0 and p1 and lies above them, at negative y. The one around its centre starts at
    // p1, (1000, 0), and goes on to (0, -1000).
    void squaresOfBothClasses()
    {
        GADFactory registry;
        ZrFigRegPolyCR *onSide = made(registry, 38, {0, 0}, {1000, 0}, 4);
        ZrFigRegPolyCR *fromCentre = made(registry, 37, {0, 0}, {1000, 0}, 4);
        const QVector<ZrVector> side = {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}};
        const QVector<ZrVector> centre = {{1000, 0}, {0, -1000}, {-1000, 0}, {0, 1000}};
        QCOMPARE(onSide->polygon.vertices.size(), 4);
        QCOMPARE(fromCentre->polygon.vertices.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(near(onSide->polygon.vertices.at(i), side[i]));
            QVERIFY(near(fromCentre->polygon.vertices.at(i), centre[i]));
        }
        QCOMPARE(onSide->typeCode, 38);
        QCOMPARE(onSide->familyName, QString("Regular Polygon"));
        // The answer is the end of the first side, not its start at (0, 0).
        QCOMPARE(onSide->pagePoint(0), ZrVector(1000, 0));
    }

    void verticesFollowTheClosedForm_data()
    {
        QTest::addColumn<int>("n");
        for (const int n : {3, 5, 12})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }

    // Checks both constructions against trigonometry. Around the centre, vertex k stands at angle
    // 360k/n on a circle of radius 1000, with the sine negated because y points down. On the side,
    // equal distances from the centre and equal side lengths are checked instead of coordinates.
    void verticesFollowTheClosedForm()
    {
        QFETCH(int, n);
        GADFactory registry;
        ZrFigRegPolyCR *fromCentre = made(registry, 37, {0, 0}, {1000, 0}, n);
        ZrFigRegPolyCR *onSide = made(registry, 38, {0, 0}, {1000, 0}, n);
        // On the side: the centre lies above the side's middle (y down).
        const double half = zrPi / n;
        // Half the side is 500, seen from the centre under the angle pi/n. For n = 3 that is 60
        // degrees, so the centre lies 500 / tan 60 = 288.7 above the side and the radius is 500 /
        // sin 60 = 577.4.
        const ZrVector centre(500, -500 / std::tan(half));
        const double radius = 500 / std::sin(half);
        for (int k = 0; k < n; ++k) {
            const double angle = 2 * zrPi * k / n;
            QVERIFY(near(fromCentre->polygon.vertices.at(k),
                ZrVector(1000 * std::cos(angle), -1000 * std::sin(angle))));
            const ZrVector v = onSide->polygon.vertices.at(k);
            QVERIFY(std::fabs(std::hypot(v.x - centre.x, v.y - centre.y) - radius) < 1e-3);
            QVERIFY(std::fabs(onSide->polygon.edgeLength(k) - 1000) < 1e-3);
        }
    }

    // The accepted range is 2 to 1000, but the sources differ outside it. The dialog refuses the
    // text and keeps the old number. Settings and streams always end with a usable number: below
    // 2, or with no setting, it becomes 5, and above 1000 it is cut to 1000.
    void boundsTheSides_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("sides");
        // A refused dialog text keeps the record's 6.
        QTest::newRow("dialog 0") << "dialog"
                                  << "0" << 6;
        QTest::newRow("dialog 1") << "dialog"
                                  << "1" << 6;
        QTest::newRow("dialog 2") << "dialog"
                                  << "2" << 2;
        QTest::newRow("dialog 1000") << "dialog"
                                     << "1000" << 1000;
        QTest::newRow("dialog 1001") << "dialog"
                                     << "1001" << 6;
        QTest::newRow("dialog unreadable") << "dialog"
                                           << "five" << 6;
        QTest::newRow("settings 0") << "settings"
                                    << "0" << 5;
        QTest::newRow("settings 1") << "settings"
                                    << "1" << 5;
        QTest::newRow("settings 2") << "settings"
                                    << "2" << 2;
        QTest::newRow("settings 1000") << "settings"
                                       << "1000" << 1000;
        QTest::newRow("settings 1001") << "settings"
                                       << "1001" << 1000;
        QTest::newRow("settings missing") << "settings"
                                          << "" << 5;
        QTest::newRow("stream 0") << "stream"
                                  << "0" << 5;
        QTest::newRow("stream 1") << "stream"
                                  << "1" << 5;
        QTest::newRow("stream 2") << "stream"
                                  << "2" << 2;
        QTest::newRow("stream 1000") << "stream"
                                     << "1000" << 1000;
        QTest::newRow("stream 1001") << "stream"
                                     << "1001" << 1000;
    }

    void boundsTheSides()
    {
        QFETCH(QString, source);
        QFETCH(QString, value);
        QFETCH(int, sides);
        ZrEditDataRegPoly record;
        if (source == "dialog") {
            record.sides = 6;
            record.resizeEdges(6);
            const bool taken = record.applyDialog(1, ZrEdgeData(), value);
            // No accepted row expects 6, so a result other than 6 means the text was taken. A row
            // that enters 6 in the dialog would break this test of the return value.
            QCOMPARE(taken, sides != 6);
        } else if (source == "settings") {
            // An empty value writes no setting at all, which is the case of the missing key.
            if (!value.isEmpty())
                QSettings().setValue("RegPoly/Sides", value.toInt());
            record.loadDefaults();
        } else {
            // The block is put together as hex text: the base, 0002, the number of sides as eight
            // digits and an edge count of zero. For 1001 the digits are 000003e9.
            const QByteArray bytes = QByteArray::fromHex(currentBase() + "0002"
                + QByteArray::number(value.toInt(), 16).rightJustified(8, '0') + "00000000");
            QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return record.readV5(s); }).ok);
            // The stream carried no edges, so the list is brought to the accepted number before
            // the shared check of its size below.
            record.resizeEdges(record.sides);
        }
        QCOMPARE(record.sides, sides);
        QCOMPARE(record.edges.size(), sides);
        // Every accepted count draws.
        GADFactory registry;
        // The figure starts with the default number of sides and then takes over the whole record.
        // recompute() must follow, as the vertices counted below derive from it. This covers the
        // extremes too, 2 and 1000 sides.
        ZrFigRegPolyCR *figure = made(registry, 38, {0, 0}, {100, 0});
        figure->regPolyData()->assignFrom(record);
        figure->recompute();
        QCOMPARE(figure->polygon.vertices.size(), sides);
    }

    // The C locale fixes the decimal point. A hexagon with 1 cm sides has an area of 3 x sqrt(3) /
    // 2 = 2.598, answered as 2.6.
    void answersTexts()
    {
        ZrLocaleScope scope {QLocale::c()};
        GADFactory registry;
        // One centimetre sides.
        ZrFigRegPolyCR *hexagon = made(registry, 38, {0, 0}, {1000, 0}, 6);
        QCOMPARE(hexagon->variableValue("$area"), QString("2.6"));
        QCOMPARE(hexagon->variableValue("$SIDES"), QString("6"));
        QCOMPARE(hexagon->variableValue("$sidelen"), QString("1"));
        QCOMPARE(hexagon->variableValue("$perimeter"), QString("6"));
        ZrFigRegPolyCR *pentagon = made(registry, 37, {0, 0}, {1000, 0}, 5);
        // The inner angles add up to (n - 2) x 180, so 540 for five sides, followed by the degree
        // sign.
        QCOMPARE(pentagon->variableValue("$anglesum"), QString("540") + QChar(0xB0));
        // Index 4 is the last name; the one after it gives an empty string and not an error, so a
        // caller can use that as the end of the list.
        QCOMPARE(ZrFigRegPolyCR::variableName(4), QString("$anglesum"));
        QCOMPARE(ZrFigRegPolyCR::variableName(5), QString());
    }

    // The square has four sides but its edge list is cut to one entry, as a stored record may have
    // it. A click on side 1 then needs an entry that does not exist yet, and the edit must still
    // work. The clicks cover three cases: no side near, no opener, and an accepted edit.
    void editsTheNearestSide()
    {
        GADFactory registry;
        ZrFigRegPolyCR *figure = made(registry, 38, {0, 0}, {1000, 0}, 4);
        // A stored list shorter than the sides.
        figure->regPolyData()->edges.resize(1);
        // Far from every side: nothing opens.
        Opener opener;
        ZrRegPolyDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(50000, 50000), QPoint()), 0);
        QCOMPARE(opener.calls, 0);
        // Without an opener a click on a side beeps.
        ZrRegPolyDialogOpener::install(nullptr);
        const int beeps = ZrFakeInteraction::active().beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(1000, -500), QPoint()), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, beeps + 1);
        // On side 1 (x = 1000): its record and the new sides are written back.
        ZrRegPolyDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(1000, -500), QPoint()), 0);
        QCOMPARE(opener.calls, 1);
        QCOMPARE(opener.loadedSides, QString("4"));
        QCOMPARE(figure->regPolyData()->sides, 7);
        // The typed 7 changes the number of sides and the length of the list together, so the two
        // agree again after the edit.
        QCOMPARE(figure->regPolyData()->edges.size(), 7);
        QCOMPARE(figure->regPolyData()->edges.at(1).midArrow, 4);
        // Entries added by the growth are defaults with size 10; the arrow set in the dialog went
        // to entry 1 alone.
        QCOMPARE(figure->regPolyData()->edges.at(6).midSize, 10);
        figure->recompute();
        QCOMPARE(figure->polygon.vertices.size(), 7);
    }

    // Runs for both classes, as they share the record but are created under different codes.
    void snapshotsAndCopiesKeepSidesAndEdges()
    {
        GADFactory registry;
        for (const int code : {37, 38}) {
            ZrFigRegPolyCR *figure = made(registry, code, {0, 0}, {1000, 0}, 4);
            std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
            // Changes the number of sides and an edge in one step, so undo() has to bring back
            // both: four sides, four entries and no arrow.
            figure->regPolyData()->applyDialog(0, ZrEdgeData {3, 8, true}, "9");
            edit->undo();
            QCOMPARE(figure->regPolyData()->sides, 4);
            QCOMPARE(figure->regPolyData()->edges.size(), 4);
            QCOMPARE(figure->regPolyData()->edges.at(0).midArrow, 0);
            edit->redo();
            QCOMPARE(figure->regPolyData()->sides, 9);
            QCOMPARE(figure->regPolyData()->edges.at(0).midSize, 8);
            // The record is the figure's own; a copy never shares it.
            auto *copy = static_cast<ZrFigRegPolyCR *>(registry.create(code, 0));
            copy->copyFrom(figure);
            QCOMPARE(copy->regPolyData()->sides, 9);
            QVERIFY(copy->regPolyData() != figure->regPolyData());
            // Changing the original after copying shows that the copy has values of its own, which
            // differing pointers alone would not show for nested data.
            figure->regPolyData()->sides = 3;
            QCOMPARE(copy->regPolyData()->sides, 9);
            std::unique_ptr<ZrEditData> record = figure->newEditData();
            QCOMPARE(static_cast<ZrEditDataRegPoly *>(record.get())->sides, 3);
        }
    }

    // Writes two different polygons into one stream, so a figure that reads too much or too little
    // would spoil the one after it.
    void survivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        for (const int code : {37, 38}) {
            // The values are derived from the code so that neither figure can pass for the other:
            // 37 gets 7 sides and 38 gets 8, and the arrow of edge 2 is the code itself.
            ZrFigRegPolyCR *figure = made(registry, code, {100, 200}, {700, 600}, code - 30);
            figure->regPolyData()->edges[2].midArrow = code;
            vector.append(figure);
        }
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        // The reader starts from an empty registry, so nothing can come from the figures that were
        // written.
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            auto *back = dynamic_cast<ZrFigRegPolyCR *>(read.at(i));
            QVERIFY(back);
            QCOMPARE(back->typeCode, 37 + i);
            QCOMPARE(back->regPolyData()->sides, 7 + i);
            QCOMPARE(back->regPolyData()->edges.size(), 7 + i);
            QCOMPARE(back->regPolyData()->edges.at(2).midArrow, 37 + i);
            back->recompute();
            QCOMPARE(back->polygon.vertices.size(), 7 + i);
        }
        vector.clear();
        read.clear();
    }

    // Fixes the stored layout byte by byte for the current form, then reads one older block in
    // formats 4 and 3. The record is given 3 sides but 2 edges, which shows that the two counts
    // are written independently.
    void writesAndReadsTheRecord()
    {
        ZrEditDataRegPoly record;
        record.sides = 3;
        record.resizeEdges(2);
        record.edges[1] = ZrEdgeData {3, 7, true};
        const QByteArray written = writtenHex([&](QDataStream &s) { record.write(s); });
        // Each edge takes nine bytes: arrow, size and a direction byte. The first is a default
        // edge with size 10, written 0a; the second is {3, 7, true}.
        QCOMPARE(written,
            currentBase() + "0002" + "00000003" + "00000002" + "000000000000000a00"
                + "000000030000000701");
        // The older generations: 30 records, format 3 stored last side first.
        QByteArray legacy = legacyBase() + le16(1) + le32(6);
        // The older block has no edge count and always holds 30 entries. Entry k stores size 2k,
        // and reading halves it, so 58 in the last entry comes back as 29.
        for (int k = 0; k < 30; ++k)
            legacy += le32(k % 5) + le32(2 * k) + char(0);
        // The same bytes are read in both formats. In format 4 entry k lands at index k, in format
        // 3 at 29 - k, so the entry with arrow 1 is found at 1 or at 28.
        for (const int format : {4, 3}) {
            ZrEditDataRegPoly old;
            const ZrReadResult result
                = readBytes(legacy, format, [&](QDataStream &s) { return old.read(s); });
            QVERIFY(result.ok);
            // Bytes left over would be taken for the start of whatever follows in the document, so
            // the block must be used up exactly.
            QCOMPARE(result.consumed, qint64(legacy.size()));
            QCOMPARE(old.sides, 6);
            // All 30 entries stay in the list although the polygon has 6 sides; reading does not
            // trim it.
            QCOMPARE(old.edges.size(), 30);
            QCOMPARE(old.edges.at(format == 3 ? 29 : 0).midArrow, 0);
            QCOMPARE(old.edges.at(format == 3 ? 28 : 1).midArrow, 1);
            QCOMPARE(old.edges.at(format == 3 ? 0 : 29).midSize, 29);
        }
    }

    // Each tail holds 0002, a valid 5 sides and then an edge count that cannot be right; ffffffff
    // is -1 as a signed number.
    void damagedCountsEndTheRead_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("negative") << QByteArray("000200000005ffffffff");
        // The count says 3, but the nine bytes that follow are enough for a single edge.
        QTest::newRow("beyond the bytes left") << QByteArray("00020000000500000003"
                                                             "000000010000000100");
        QTest::newRow("huge") << QByteArray("0002000000057fffffff");
    }

    void damagedCountsEndTheRead()
    {
        QFETCH(QByteArray, tail);
        ZrEditDataRegPoly read;
        read.sides = 4;
        read.resizeEdges(4);
        const ZrReadResult result = readBytes(QByteArray::fromHex(currentBase() + tail), 5,
            [&](QDataStream &s) { return read.readV5(s); });
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
        // Although the 5 was readable, it must not be taken over: a failed read leaves the number
        // of sides and the list as they were, still matching each other.
        QCOMPARE(read.sides, 4);
        QCOMPARE(read.edges.size(), 4);
    }

    // Sides are offered for intersections up to 19; from 20 on the list stays empty. The values 19
    // and 20 test both sides of that limit.
    void offersSidesBelowTwenty()
    {
        GADFactory registry;
        for (const int n : {5, 19, 20}) {
            ZrFigRegPolyCR *figure = made(registry, 37, {0, 0}, {1000, 0}, n);
            ZrIntersectionList all;
            figure->addShapeToList(&all, -1);
            QCOMPARE(int(all.size()), n < 20 ? n : 0);
            // Sides are counted from zero here, so 4 is the pentagon's last side. It has to close
            // the shape by ending at vertex 0, not at a vertex 5 that does not exist.
            if (n == 5) {
                ZrIntersectionList closing;
                figure->addShapeToList(&closing, 4);
                QCOMPARE(int(closing.size()), 1);
                const auto *line = static_cast<const GADLine *>(closing.at(0).shape.get());
                QCOMPARE(line->p2, figure->polygon.vertices.at(0));
            }
        }
        ZrFigRegPolyCR *figure = made(registry, 38, {0, 0}, {1000, 0}, 4);
        // The shape comes back as the base type, so the cast also checks that it is a polygon with
        // its own four vertices.
        std::unique_ptr<GADBase> shape = figure->newGadShape();
        auto *copy = dynamic_cast<GADPolygon *>(shape.get());
        QVERIFY(copy);
        QCOMPARE(copy->vertices.size(), 4);
    }
};

ZR_TEST_MAIN(TestZrFigRegPoly)
#include "tst_zrfigregpoly.moc"
