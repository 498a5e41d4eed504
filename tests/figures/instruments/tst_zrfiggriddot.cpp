/*
 * Checks grid and dot paper at two levels. Some tests call ZrGridDotLattice::build directly with a
 * record, a frame and spacings, and compare the families of lines, dots or circles it returns as
 * short strings. The others make a whole figure through a GADFactory, set its four corners,
 * recompute it, and then paint it, snap to it, attach a line to it, copy it or write it out and
 * read it back. Positions are in page units, 100 to the millimetre at a scale of 1, with y growing
 * downwards, so "up the paper" is negative y. State shared by the process, such as settings and
 * the dialog opener, is reset around each test.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGridDot.h"
#include "ZrFigureVector.h"
#include "ZrGridDotLattice.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLength.h"
#include "ZrProcessorClock.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
using ZrGridDotLattice::Family;

// Only the far corner is set. The expected ends in the tables rely on left and top staying at 0.
ZrGridDotLattice::Frame frameOf(double width, double height)
{
    ZrGridDotLattice::Frame frame;
    frame.right = width;
    frame.bottom = height;
    return frame;
}

// Fields not set here keep the record's own defaults. The polar rows depend on that: their 37 and
// 9 rays come from default angles of 10 and 45 degrees.
ZrEditDataGridDot recordOf(int coord, int style)
{
    ZrEditDataGridDot record;
    record.coord = coord;
    record.style = style;
    return record;
}

// Gives one count per family in the order build returned them, so a table row checks the number of
// families, their order and their sizes at once. "21,16,3,2" is four families; no families gives
// an empty string.
QString familySizes(const std::vector<Family> &families)
{
    QStringList sizes;
    for (const Family &family : families) {
        // A kind that is neither Lines nor Dots is counted by its radii.
        const size_t n = family.kind == ZrGridDotLattice::Kind::Lines ? size_t(family.lines.size())
            : family.kind == ZrGridDotLattice::Kind::Dots             ? family.dots.size()
                                                                      : family.radii.size();
        sizes << QString::number(n);
    }
    return sizes.join(u',');
}

/// The first family's first and last primitive: a line's ends, a dot's
/// position, a circle's radius.
QString firstAndLast(const std::vector<Family> &families)
{
    // An unknown coord builds no families, and front() on an empty vector is undefined. The first
    // family itself must hold at least one primitive, because its front and back are read
    // unchecked below.
    if (families.empty())
        return {};
    const Family &f = families.front();
    auto line = [](const QLine &l) {
        return QStringLiteral("%1 %2 %3 %4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    };
    // Coordinates of dots are doubles, and arg() prints them with six significant digits, so
    // 3464.1016 appears as 3464.1 in the table. Line ends are whole numbers.
    auto dot = [](const ZrVector &p) { return QStringLiteral("%1 %2").arg(p.x).arg(p.y); };
    switch (f.kind) {
    case ZrGridDotLattice::Kind::Lines:
        return line(f.lines.front()) + " / " + line(f.lines.back());
    case ZrGridDotLattice::Kind::Dots:
        return dot(f.dots.front()) + " / " + dot(f.dots.back());
    case ZrGridDotLattice::Kind::Circles:
        return QString::number(f.radii.front()) + " / " + QString::number(f.radii.back());
    }
    return {};
}

/// A paper of the built-in defaults with the frame (0, 0) to (width,
/// height), corners A, B, C, D.
ZrFigGridDot *paper(GADFactory &registry, double width, double height)
{
    auto *figure = static_cast<ZrFigGridDot *>(registry.create(ToolGridPapers, 0));
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(width, 0), ZrVector(width, height), ZrVector(0, height)};
    // The corner order matters: point 3 is the bottom-left one that Cartesian lattices are
    // measured from, and the polar centre lies midway between the corners. Positions are written
    // first, then passed on by updatePositions, and only then is the figure recomputed.
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->points.updatePositions();
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

// Draws the figure into a recording device and returns what was painted, in painting order.
QVector<ZrPaintRecord> painted(ZrFigGridDot &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block ends the painter before the records are read and before the device it
        // paints on is destroyed.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(Qt::red), nullptr);
    }
    return device.records();
}

// Stands in for the properties dialog: it opens nothing and keeps the figure it was asked to edit,
// which panelBehaviour reads back as edited.
class RecordingOpener : public ZrGridDotDialogOpener,
                        public ZrInstrumentTesting::RecordedEdit<ZrFigGridDot>
{
public:
    bool editGridDot(ZrFigGridDot *figure) override { return record(figure); }
};
} // namespace

/// Grid and dot paper: the lattices and their bounds, painting, snapping,
/// attached points, copies, undo and the figure record.
class TestZrFigGridDot : public QObject
{
    Q_OBJECT

private slots:
    // The figure types have to be registered before a GADFactory in the tests below can create
    // papers and lines.
    void initTestCase()
    {
        registerShapeFigures();
        registerInstrumentFigures();
    }
    // Runs before each test and each data row. A new paper takes its defaults from the settings,
    // so values left by readsItsDefaultsWhenMade would change the lattice of papers made later;
    // the settings are therefore cleared before anything is built.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrLength::reloadMeasurementUnit();
        gSnapKinds.fill();
    }
    // panelBehaviour installs an opener that lives on its own stack. Qt Test calls cleanup even
    // when a check fails and the test returns early, so the pointer is dropped on that path too.
    void cleanup() { ZrGridDotDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Families come with the minor ones before the major ones. For the Cartesian grid of 4000 by
    // 3000 that is 4000 / 200 + 1 = 21 vertical and 3000 / 200 + 1 = 16 horizontal minor lines,
    // then 3 vertical and 2 horizontal major lines. The ends column describes the first family
    // only.
    void buildsTheLattices_data()
    {
        QTest::addColumn<int>("coord");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("xLog");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("sizes");
        QTest::addColumn<QString>("ends");
        // Minor lines every 2 mm, major every 20 mm, from the bottom-left.
        QTest::newRow("cartesian grid") << 0 << 1 << false << 4000.0 << 3000.0 << "21,16,3,2"
                                        << "0 0 0 3000 / 4000 0 4000 3000";
        // Three columns by two rows, 2000 apart. Rows start at the bottom, y = 3000, and the next
        // is at 1000; a third would be at -1000, outside the frame.
        QTest::newRow("cartesian dots, major only") << 0 << 0 << false << 4000.0 << 3000.0 << "6"
                                                    << "0 3000 / 4000 1000";
        // 20 log10 k mm from each decade: 6.02 ... 19.08 mm.
        QTest::newRow("logarithmic x") << 0 << 1 << true << 4000.0 << 3000.0 << "16,16,3,2"
                                       << "602 0 602 3000 / 3908 0 3908 3000";
        // Columns stand 2000 * cos 30 = 1732 apart and odd columns are shifted by half a side,
        // 1000. Three columns give 3 upright edges and 6 slanting ones.
        QTest::newRow("isometric lines") << 1 << 1 << false << 4000.0 << 3000.0 << "9"
                                         << "1732 2000 0 3000 / 3464 1000 3464 3000";
        QTest::newRow("isometric dots") << 1 << 0 << false << 4000.0 << 3000.0 << "6"
                                        << "0 3000 / 3464.1 1000";
        // R = 15 mm < M: zero-length minor rays and major rays to R only.
        QTest::newRow("polar 30 mm lines") << 2 << 1 << false << 3000.0 << 3000.0 << "37,9"
                                           << "2977 1760 2977 1760 / 2977 1760 2977 1760";
        // The radius of 1500 has no room for a ring at 2000, so the centre is the only dot.
        QTest::newRow("polar 30 mm dots") << 2 << 0 << false << 3000.0 << 3000.0 << "1"
                                          << "1500 1500 / 1500 1500";
        // The centre comes first as a family of its own. Rings at 2000 and 4000 then carry 37
        // minor dots each, 74 in all, and 9 major dots each, 18 in all. Both ends of the full turn
        // are counted, hence 37 rather than 36.
        QTest::newRow("polar rings of dots") << 2 << 0 << false << 8000.0 << 8000.0 << "1,74,18"
                                             << "4000 4000 / 4000 4000";
        // Minor circles run from the first major radius, not from the centre: 2000 to 4000 in
        // steps of 200 makes 11. Minor rays, the 2 major circles and the major rays follow.
        QTest::newRow("polar circles") << 2 << 1 << false << 8000.0 << 8000.0 << "11,37,2,9"
                                       << "2000 / 4000";
        // Style 0 asks for dots, yet this lattice still comes back as lines.
        QTest::newRow("hexagonal, also as dots") << 3 << 0 << false << 4000.0 << 3000.0 << "2"
                                                 << "1732 2000 1732 0 / 3464 3000 1732 2000";
        // Here the rows are 1732 apart and odd rows are shifted sideways by 1000. The bottom row
        // has 2 edges, the row above it 1, and 4 slanting edges join them.
        QTest::newRow("alternative isometric") << 4 << 1 << false << 4000.0 << 3000.0 << "7"
                                               << "0 3000 2000 3000 / 4000 3000 3000 1267";
        // A coord outside the known kinds yields no families, so both strings are empty.
        QTest::newRow("unknown coord") << 7 << 1 << false << 4000.0 << 3000.0 << ""
                                       << "";
    }

    void buildsTheLattices()
    {
        QFETCH(int, coord);
        QFETCH(int, style);
        QFETCH(bool, xLog);
        QFETCH(double, width);
        QFETCH(double, height);
        ZrEditDataGridDot record = recordOf(coord, style);
        record.xLog = xLog;
        const std::vector<Family> families
            = ZrGridDotLattice::build(record, frameOf(width, height), 2000, 200);
        QTEST(familySizes(families), "sizes");
        QTEST(firstAndLast(families), "ends");
    }

    // These three lattices share vertices between neighbouring cells, so a walk over cells or
    // vertices could easily emit an edge twice.
    void drawsEveryLatticeEdgeOnce_data()
    {
        QTest::addColumn<int>("coord");
        QTest::newRow("isometric") << 1;
        QTest::newRow("hexagonal") << 3;
        QTest::newRow("alternative isometric") << 4;
    }

    void drawsEveryLatticeEdgeOnce()
    {
        QFETCH(int, coord);
        const std::vector<Family> families
            = ZrGridDotLattice::build(recordOf(coord, 1), frameOf(20000, 15000), 2000, 200);
        QCOMPARE(families.size(), size_t(1));
        QSet<QString> seen;
        for (const QLine &line : families.front().lines) {
            // The ends are put in order by x, then y, so that an edge drawn from A to B and again
            // from B to A gets the same key.
            QLine ordered = line;
            if (std::make_pair(line.x2(), line.y2()) < std::make_pair(line.x1(), line.y1()))
                ordered = QLine(line.p2(), line.p1());
            const QString key = QStringLiteral("%1,%2,%3,%4")
                                    .arg(ordered.x1())
                                    .arg(ordered.y1())
                                    .arg(ordered.x2())
                                    .arg(ordered.y2());
            QVERIFY2(!seen.contains(key), qPrintable(key));
            seen.insert(key);
            // Each edge is a side of the lattice: M long (whole units).
            QVERIFY(std::abs(std::hypot(line.dx(), line.dy()) - 2000) < 2);
            QVERIFY(line.x1() >= 0 && line.x2() <= 20000 && line.y1() >= 0 && line.y2() <= 15000);
        }
        // Without this an empty family would pass, since the loop would check nothing.
        QVERIFY(seen.size() > 50);
    }

    // A family with too many members is left out whole, while the others are kept. With a minor
    // spacing of 0.1, 100000 units would need about a million lines each way, but the major lines
    // at 2000 still give 51 and 51.
    void boundsEachFamily_data()
    {
        QTest::addColumn<int>("coord");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("major");
        QTest::addColumn<double>("minor");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("sizes");
        // 0.001 mm minor lines on a metre: no minor lines, the major ones.
        QTest::newRow("tiny minor") << 0 << 1 << 100000.0 << 2000.0 << 0.1 << 10.0 << "51,51";
        // A step of 0.0001 degrees would mean 3.6 million rays, so only the minor rays go. With a
        // radius of 50000 there remain (50000 - 2000) / 200 + 1 = 241 minor circles, 25 major
        // circles and 9 major rays.
        QTest::newRow("tiny minor angle")
            << 2 << 1 << 100000.0 << 2000.0 << 200.0 << 0.0001 << "241,25,9";
        // The centre stays, and so do the major dots: 25 rings with 9 dots each make 225.
        QTest::newRow("tiny dot ring angle")
            << 2 << 0 << 100000.0 << 2000.0 << 200.0 << 0.0001 << "1,225";
        // Even the major spacing gives some 500000 lines each way on this frame, so nothing is
        // left.
        QTest::newRow("huge frame") << 0 << 1 << 1e9 << 2000.0 << 200.0 << 10.0 << "";
        QTest::newRow("huge frame dots") << 0 << 0 << 1e9 << 2000.0 << 200.0 << 10.0 << "";
        QTest::newRow("huge isometric") << 1 << 1 << 1e9 << 2000.0 << 200.0 << 10.0 << "";
        QTest::newRow("huge hexagonal") << 3 << 1 << 1e9 << 2000.0 << 200.0 << 10.0 << "";
        QTest::newRow("huge alternative") << 4 << 0 << 1e9 << 2000.0 << 200.0 << 10.0 << "";
        QTest::newRow("infinite frame")
            << 1 << 1 << double(INFINITY) << 2000.0 << 200.0 << 10.0 << "";
        // A zero or negative spacing drops its family instead of dividing by it or stepping
        // backwards.
        QTest::newRow("no spacings") << 0 << 1 << 4000.0 << 0.0 << -5.0 << 10.0 << "";
        // Without angles there are no rays, but circles need only the spacings and remain.
        QTest::newRow("no angles") << 2 << 1 << 8000.0 << 2000.0 << 200.0 << 0.0 << "11,2";
    }

    void boundsEachFamily()
    {
        QFETCH(int, coord);
        QFETCH(int, style);
        QFETCH(double, width);
        QFETCH(double, major);
        QFETCH(double, minor);
        QFETCH(double, angle);
        ZrEditDataGridDot record = recordOf(coord, style);
        record.minorAngle = angle;
        record.majorAngle = angle == 0 ? 0 : 45;
        // The time limit catches a build that generates a huge family first and discards it
        // afterwards, which the sizes alone would not show.
        const ZrProcessorClock timer;
        const std::vector<Family> families
            = ZrGridDotLattice::build(record, frameOf(width, width), major, minor);
        QVERIFY(timer.elapsed() < 2000);
        QTEST(familySizes(families), "sizes");
    }

    void paintsTheDefaultGridWithItsPens()
    {
        GADFactory registry;
        ZrFigGridDot *figure = paper(registry, 4000, 3000);
        const QVector<ZrPaintRecord> records = painted(*figure);
        QCOMPARE(records.size(), 21 + 16 + 3 + 2);
        for (const ZrPaintRecord &r : records)
            QCOMPARE(r.kind, ZrPaintRecord::Line);
        QCOMPARE(records.front().pen.color(), QColor(200, 200, 255));
        QCOMPARE(records.front().points, QPolygonF({QPointF(0, 0), QPointF(0, 3000)}));
        // The first 21 records are the vertical minor lines, so index 21 is the first horizontal
        // one, along the bottom edge.
        QCOMPARE(records[21].points, QPolygonF({QPointF(0, 3000), QPointF(4000, 3000)}));
        QCOMPARE(records.back().pen.color(), QColor(100, 100, 255));
        QCOMPARE(records.back().points, QPolygonF({QPointF(0, 1000), QPointF(4000, 1000)}));

        // At a scale of 2 the spacings halve with the page positions.
        figure->setScale(2);
        QCOMPARE(painted(*figure).size(), 21 + 16 + 3 + 2);

        // An unreadable size is no spacing: only the major lines.
        figure->gridData()->minorSize = QStringLiteral("abc");
        figure->setScale(1);
        QCOMPARE(painted(*figure).size(), 3 + 2);

        // Mode 1 replaces the lattice with the frame as one polyline. Its five points are the four
        // corners with the first repeated to close it. Modes 2 and 3 paint nothing.
        figure->renderMode = 1;
        const QVector<ZrPaintRecord> outline = painted(*figure);
        QCOMPARE(outline.size(), 1);
        QCOMPARE(outline.front().kind, ZrPaintRecord::Polyline);
        QCOMPARE(outline.front().points.size(), 5);
        figure->renderMode = 2;
        QVERIFY(painted(*figure).isEmpty());
        figure->renderMode = 3;
        QVERIFY(painted(*figure).isEmpty());
    }

    // Offsets and snapped values are relative to the lattice origin. In the first row -500 lies
    // halfway between -600 and -400 and goes to -400, the larger value. That point is left of the
    // paper, so snapping is not limited to the frame.
    void snapsToTheLattice_data()
    {
        QTest::addColumn<int>("coord");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("xLog");
        QTest::addColumn<QString>("minorSize");
        QTest::addColumn<double>("minorAngle");
        QTest::addColumn<ZrVector>("offset");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<ZrVector>("snapped");
        QTest::newRow("grid") << 0 << 1 << false << "2mm" << 10.0 << ZrVector(-500, 0) << true
                              << ZrVector(-400, 0);
        QTest::newRow("grid 2 mm") << 0 << 1 << false << "2mm" << 10.0 << ZrVector(-490, 290)
                                   << true << ZrVector(-400, 200);
        // Dots snap to the major spacing: 1100 / 2000 = 0.55 rounds to 1 and -900 / 2000 = -0.45
        // rounds to 0.
        QTest::newRow("dots on the major spacing")
            << 0 << 0 << false << "2mm" << 10.0 << ZrVector(1100, -900) << true
            << ZrVector(2000, 0);
        // In a decade of 2000 units the line for 2 is at 2000 * log10 2 = 602.06 and the one for 3
        // at 954.24, so 700 is nearer the first. In the next row 1990 is past the line for 9 at
        // 1908.49 and goes on to the start of the next decade.
        QTest::newRow("log, into the decade")
            << 0 << 1 << true << "2mm" << 10.0 << ZrVector(700, 0) << true << ZrVector(602.06, 0);
        QTest::newRow("log, the next decade")
            << 0 << 1 << true << "2mm" << 10.0 << ZrVector(1990, 0) << true << ZrVector(2000, 0);
        // 1000 / 1732 rounds to column 1. Being odd, it has its points at -1000, -3000 and so on,
        // and -1200 is nearest to -1000.
        QTest::newRow("isometric, odd row")
            << 1 << 1 << false << "2mm" << 10.0 << ZrVector(1000, -1200) << true
            << ZrVector(1732, -1000);
        QTest::newRow("hexagonal, even row")
            << 3 << 1 << false << "2mm" << 10.0 << ZrVector(3000, -2100) << true
            << ZrVector(3464, -2000);
        // Radius and angle are rounded separately. The offset has length 424.26 at 45 degrees; the
        // length goes to 400, the angle is already a multiple of 15, and 400 * cos 45 = 282.84.
        QTest::newRow("polar 15 degrees") << 2 << 1 << false << "2mm" << 15.0 << ZrVector(300, -300)
                                          << true << ZrVector(282.84, -282.84);
        QTest::newRow("polar 14 degrees to the 10 degree ray")
            << 2 << 1 << false << "2mm" << 10.0 << ZrVector(970.3, -241.9) << true
            << ZrVector(984.81, -173.65);
        // The row is chosen first: 1000 / 1732 rounds to 1, an odd row, whose points are shifted
        // by 1000.
        QTest::newRow("alternative, odd column")
            << 4 << 1 << false << "2mm" << 10.0 << ZrVector(900, -1000) << true
            << ZrVector(1000, -1732);
        // When a spacing or angle needed for rounding is zero or unreadable, or the coord is
        // unknown, no candidate is offered at all, not even the raw position.
        QTest::newRow("no minor spacing")
            << 0 << 1 << false << "0mm" << 10.0 << ZrVector(5, 5) << false << ZrVector();
        QTest::newRow("unreadable minor spacing")
            << 2 << 1 << false << "x" << 10.0 << ZrVector(5, 5) << false << ZrVector();
        QTest::newRow("no minor angle")
            << 2 << 1 << false << "2mm" << 0.0 << ZrVector(5, 5) << false << ZrVector();
        QTest::newRow("unknown coord")
            << 9 << 1 << false << "2mm" << 10.0 << ZrVector(5, 5) << false << ZrVector();
    }

    void snapsToTheLattice()
    {
        QFETCH(int, coord);
        QFETCH(int, style);
        QFETCH(bool, xLog);
        QFETCH(QString, minorSize);
        QFETCH(double, minorAngle);
        QFETCH(ZrVector, offset);
        QFETCH(bool, offered);
        QFETCH(ZrVector, snapped);
        GADFactory registry;
        ZrFigGridDot *figure = paper(registry, 8000, 6000);
        ZrEditDataGridDot *record = figure->gridData();
        record->coord = coord;
        record->style = style;
        record->xLog = xLog;
        record->minorSize = minorSize;
        record->minorAngle = minorAngle;
        // Polar paper is measured from the centre of the 8000 by 6000 frame, the other kinds from
        // its bottom-left corner.
        const ZrVector origin = coord == 2 ? ZrVector(4000, 3000) : ZrVector(0, 6000);
        std::vector<GADAttractedPoint> candidates;
        figure->attractPoint(origin + offset, &candidates, 1);
        QCOMPARE(candidates.size(), size_t(offered ? 1 : 0));
        if (!offered)
            return;
        const GADAttractedPoint &c = candidates.front();
        QCOMPARE(c.snapKind, qint32(GADSnapRows::PaperPoint));
        QCOMPARE(c.figure, figure);
        QCOMPARE(c.attachment.kind, qint32(ZrAttachmentKind::OnFigure));
        QCOMPARE(c.attachment.firstFigureId, figure->id);
        // The attachment stores the snapped offset from the origin, not a page position. The
        // expected values have two decimals at most, hence the wide tolerance; the position must
        // agree with the stored offset far more closely.
        QVERIFY2(std::abs(c.attachment.target.parameter - snapped.x) < 0.01
                && std::abs(c.attachment.target.parameter2 - snapped.y) < 0.01,
            qPrintable(QStringLiteral("%1 %2")
                           .arg(c.attachment.target.parameter)
                           .arg(c.attachment.target.parameter2)));
        QVERIFY(std::abs(c.position.x - (origin.x + c.attachment.target.parameter)) < 1e-9);
        QVERIFY(std::abs(c.position.y - (origin.y + c.attachment.target.parameter2)) < 1e-9);
        // Resolving the stored target again has to give the position that was offered, or an
        // attached point would jump when it is first solved.
        QCOMPARE(figure->pointForTarget(c.attachment.target), c.position);
    }

    void attachedPointsFollowThePaper()
    {
        GADFactory registry;
        ZrFigGridDot *figure = paper(registry, 8000, 6000);
        std::vector<GADAttractedPoint> candidates;
        // From the origin (0, 6000) this is the offset (410, -610), which snaps to (400, -600) and
        // so to (400, 5400) on the page.
        figure->attractPoint(ZrVector(410, 5390), &candidates, 1);
        QCOMPARE(candidates.size(), size_t(1));
        ZrFigure *line = registry.create(ToolLine, 0);
        line->points.editPoint(0)->position = ZrVector(0, 0);
        line->points.editPoint(1)->position = ZrVector(100, 100);
        line->attachControlPoint(0, candidates.front(), true, false);
        line->registerAttachments(&registry);
        figure->solveAttachments(0);
        QCOMPARE(line->points.mappedPoint(0), ZrVector(400, 5400));

        // The bottom-left corner moves by (5, 5), the frame with it.
        figure->points.editPoint(0)->position = ZrVector(5, 0);
        figure->points.editPoint(3)->position = ZrVector(5, 6005);
        figure->points.editPoint(2)->position = ZrVector(8000, 6005);
        figure->points.updatePositions();
        figure->needsUpdate = true;
        figure->recompute();
        figure->solveAttachments(0);
        // The stored offset (400, -600) is applied to the new origin (5, 6005). The point moves
        // with the paper and is not snapped afresh.
        QCOMPARE(line->points.mappedPoint(0), ZrVector(405, 5405));

        // With an unknown coord the stored offset has no meaning, and the result is a missing
        // point rather than a stale one.
        figure->gridData()->coord = 8;
        QVERIFY(GADMath::isMissing(figure->pointForTarget(candidates.front().attachment.target)));
    }

    void copiesUndoAndTheRecordKeepEveryField()
    {
        GADFactory registry;
        ZrFigGridDot *figure = paper(registry, 4000, 3000);
        ZrEditDataGridDot *record = figure->gridData();
        // The edit has to be made before the fields change, because it holds the state that undo
        // brings back.
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        record->coord = ZrEditDataGridDot::Hexagonal;
        record->majorSize = QStringLiteral("7mm");
        record->yGridMinorPen.pen.setColor(Qt::green);

        std::unique_ptr<ZrEditData> copy = figure->newEditData();
        // The copy is handed over as the base type. A copy holding only the base part would give
        // null here and lose the grid fields.
        auto *typed = dynamic_cast<ZrEditDataGridDot *>(copy.get());
        QVERIFY(typed);
        QCOMPARE(typed->coord, qint32(ZrEditDataGridDot::Hexagonal));
        QCOMPARE(typed->majorSize, QStringLiteral("7mm"));

        edit->undo();
        QCOMPARE(record->coord, qint32(ZrEditDataGridDot::Cartesian));
        QCOMPARE(record->majorSize, QStringLiteral("20mm"));
        // 7mm was set after the edit was made, so undo must itself pick up the current values for
        // redo to have them. Both write into the figure's existing record, which is why the record
        // pointer stays usable.
        edit->redo();
        QCOMPARE(record->majorSize, QStringLiteral("7mm"));

        // Style copies: the base part, and the grid pens from a paper.
        auto *other = static_cast<ZrFigGridDot *>(registry.create(ToolGridPapers, 0));
        other->copyStyleFrom(figure);
        QCOMPARE(other->gridData()->yGridMinorPen.pen.color(), QColor(Qt::green));
        // Spacing and coord are not part of the style, so the second paper keeps its defaults
        // although its pens have changed.
        QCOMPARE(other->gridData()->majorSize, QStringLiteral("20mm"));
        QCOMPARE(other->gridData()->coord, qint32(ZrEditDataGridDot::Cartesian));

        ZrFigureVector vector;
        vector.append(figure);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory readRegistry;
        ZrFigureVector read;
        QVERIFY(
            readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, readRegistry); }).ok);
        QCOMPARE(read.items.size(), 1);
        auto *back = qobject_cast<ZrFigGridDot *>(read.at(0));
        QVERIFY(back);
        // Point 2 is corner C, the one that carries both the width and the height of the frame.
        QCOMPARE(back->points.at(2)->position, ZrVector(4000, 3000));
        QCOMPARE(back->gridData()->coord, qint32(ZrEditDataGridDot::Hexagonal));
        QCOMPARE(back->gridData()->majorSize, QStringLiteral("7mm"));
        QCOMPARE(back->gridData()->yGridMinorPen.pen.color(), QColor(Qt::green));
        vector.clear();
        read.clear();
    }

    void panelBehaviour()
    {
        GADFactory registry;
        ZrFigGridDot *figure = paper(registry, 4000, 3000);
        QVERIFY(figure->hasOwnGrid());
        // Even a corner does not count as on the figure.
        QVERIFY(!figure->isOnFigure(ZrVector(0, 0)));
        QCOMPARE(figure->statusTemplate(), QStringLiteral("Grid/Dot Paper"));
        QVERIFY(figure->labelTemplate().isEmpty());
        ZrIntersectionList list;
        figure->addShapeToList(&list, -1);
        QCOMPARE(list.size(), 1);
        figure->noSnapShape = true;
        // With noSnapShape set the call adds nothing, so the list still holds the one shape from
        // before.
        figure->addShapeToList(&list, -1);
        QCOMPARE(list.size(), 1);

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The fake is shared, so beeps are compared with the count at this point. Without an
        // opener showProperties beeps once; with one it passes the figure on and stays silent. It
        // returns 0 both times.
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
        RecordingOpener opener;
        ZrGridDotDialogOpener::install(&opener);
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(opener.edited, figure);
        QCOMPARE(fake.beeps, beeps + 1);
    }

    void readsItsDefaultsWhenMade()
    {
        QSettings settings;
        // The settings must be written before the figure is created, since it reads them while
        // being made. QSettings objects for the same location in one process see each other's
        // changes at once, so no sync is needed.
        settings.setValue(QStringLiteral("GridDot/Coord"), 2);
        settings.setValue(QStringLiteral("GridDot/MinorSize"), QStringLiteral("3mm"));
        GADFactory registry;
        auto *figure = static_cast<ZrFigGridDot *>(registry.create(ToolGridPapers, 0));
        QCOMPARE(figure->typeCode, int(ToolGridPapers));
        QCOMPARE(figure->points.count(), 4);
        QCOMPARE(figure->gridData()->coord, 2);
        QCOMPARE(figure->gridData()->minorSize, QStringLiteral("3mm"));
    }
};

// The class above has Q_OBJECT but is declared in a source file, so its generated meta-object code
// has to be included here for the test to link.
ZR_TEST_MAIN(TestZrFigGridDot)
#include "tst_zrfiggriddot.moc"
