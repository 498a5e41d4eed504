/*
 * Rebuilds pages of random figures from fixed seeds and checks that snapping on them gives
 * recorded results. Each table row names a seed, a pointer position and the state of Alt;
 * pageFor() supplies the page, snapAt() runs one snap and writes the winner as text, and the text
 * is compared with the row. A second test compares the number and the digest of the page's pair
 * candidates. Pages are built on first use and kept, so both tests share them. The global level
 * must be set before the first page is built, and the pages go before the drawing state is reset.
 */
#include "GADFactory.h"
#include "GADSnapRows.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrRandomShapes.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <memory>

namespace {
// Figures of every shape kind a construction line or a pair search meets.
constexpr int figureCodes[] = {ToolLine, ToolCircleCentreRadius, ToolRectangle, ToolTriangleScalene,
    ToolEllipseAxis, ToolArcThreePoint, ToolBezierCurve, ToolSmoothedCurve, ToolPolygon,
    ToolEllipseBoundingRect, ToolLine, ToolCircleCentreRadius};

// The point every move of the table snaps from: the start of the line being
// drawn, where two of the page's lines meet.
const ZrVector reference(6000, 6000);

// Makes a line through the registry and moves its two points into place. Both the page's fixed
// lines and the line being drawn come from here; the caller decides whether the result is handed
// to a page.
ZrFigure *lineFigure(ZrVector a, ZrVector b)
{
    ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
    line->points.editPoint(0)->position = a;
    line->points.editPoint(1)->position = b;
    // The points are written directly, so recompute() runs after both are set. What the line
    // derives from its points then matches the final positions, not a half-edited line.
    line->recompute();
    return line;
}

/// A page of `count` random figures over a square of `spread` units and two
/// lines from the reference point, its caches built at level 3, and the line
/// being drawn from the reference point.
struct RecordedPage
{
    // The same seed, count and spread must give the same page every time, because the table refers
    // to figures by their place on it. The two fixed lines take indexes 0 and 1 and random figure
    // i takes index i + 2. With i = 15 the code is figureCodes[15 % 12], a ToolTriangleScalene, at
    // index 17, which is why rows for figure 17 read Incentre, Centroid or Circumcentre.
    RecordedPage(quint32 seed, int count, double spread)
    {
        // One generator serves the whole page, so what a figure looks like depends on the numbers
        // drawn for those before it. Reordering figureCodes, or drawing one number more inside
        // ZrRandomShapes::figure(), can change every later figure and with it the recorded rows,
        // even if snapping itself is untouched.
        QRandomGenerator random(seed);
        page.grid.type = ZrGrid::Square;
        // Grid rows in the table land on multiples of this step, for example 10000 9500. Another
        // step would invalidate them and could let the grid win or lose elsewhere.
        page.grid.setSize(500);
        // The fixed lines are added before the random figures, so they hold indexes 0 and 1 on
        // every page. Adding anything ahead of them, or between them and the loop, would shift all
        // the figure indexes recorded in the table.
        page.addFigure(lineFigure(reference, reference + ZrVector(3000, 400)));
        page.addFigure(lineFigure(reference, reference + ZrVector(900, -2500)));
        for (int i = 0; i < count; ++i)
            page.addFigure(
                ZrRandomShapes::figure(random, figureCodes[i % std::size(figureCodes)], spread));
        page.setTool(ToolLine);
        // Comes after the grid, all figures and the tool are set, so that the caches describe the
        // finished page. A figure added later would not be covered by this call. The pair
        // candidates that pairDigest() reads are taken from the page as it stands after this.
        page.rebuildSnapCaches();
        // Point 0 is at (6010, 6010) and point 1 at (6000, 6000), so the line has a length and a
        // direction. Construction lines in the table run through point 0: the rows for a
        // perpendicular or a line through a centre only work out when measured from (6010, 6010).
        // Moving either point changes what those rows should hold.
        drawn = lineFigure(reference + ZrVector(10, 10), reference);
    }
    // Turns a figure pointer into its place on the page, which is the same on every run for a
    // given seed. Null gives -1, and so does a figure that is not on the page, because indexOf()
    // finds no match.
    int indexOf(const ZrFigure *figure) const
    {
        // The list holds non-const pointers, so the const has to be cast away for the search. The
        // pointer is only compared, and the figure is not changed through it.
        return figure ? int(page.figures.items.indexOf(const_cast<ZrFigure *>(figure))) : -1;
    }
    /// The chosen candidate at pos, as the table writes it.
    QString snapAt(ZrVector pos)
    {
        // A fresh candidate for each call, so nothing of the previous move's result can remain in
        // the text of this one.
        GADAttractedPoint best;
        page.snap(&best, pos, 3, drawn, ToolLine, 1);
        const ZrAttachment &a = best.attachment;
        // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in
        // the order of the fields. Coordinates keep 12 significant digits and lose trailing zeros:
        // 10000 is written as "10000" and 3963.23045904 in full. Differences beyond the twelfth
        // digit do not fail a row; for coordinates of four digits before the point that leaves
        // eight decimals. The three targets are registry ids, where -1 means none and is written
        // as -1 without a lookup; other ids are turned into page indexes, so the text does not
        // depend on how many figures were created before.
        return QStringLiteral("%1 %2 %3 %4 %5 [%6] %7 %8/%9 %10/%11 %12/%13 %14")
            .arg(best.position.x, 0, 'g', 12)
            .arg(best.position.y, 0, 'g', 12)
            .arg(best.snapKind)
            .arg(best.weight)
            .arg(indexOf(best.figure))
            .arg(best.label)
            .arg(a.kind)
            .arg(a.firstFigureId == -1 ? -1 : indexOf(gFigureRegistry.figureAt(a.firstFigureId)))
            .arg(a.firstPart)
            .arg(a.secondFigureId == -1 ? -1 : indexOf(gFigureRegistry.figureAt(a.secondFigureId)))
            .arg(a.secondPart)
            .arg(a.thirdFigureId == -1 ? -1 : indexOf(gFigureRegistry.figureAt(a.thirdFigureId)))
            .arg(a.thirdPart)
            .arg(a.selector);
    }
    ZrDrawWidget page;
    // Passed to every page.snap() call, but never handed to page.addFigure(). It therefore takes
    // no page index, and the figures of a page run from 0 to 37.
    ZrFigure *drawn = nullptr;
};

/// The page's intersection candidates as one digest: where, between which
/// figures and parts, and which of a pair's meetings, in order.
QByteArray pairDigest(const RecordedPage &recorded)
{
    // The digest depends on order: the same candidates in another sequence hash differently, so a
    // search that finds the same meetings but lists them in a new order fails the test.
    // Coordinates are rounded to 12 significant digits as in snapAt(), and figures are written as
    // page indexes. The semicolon ends each record, so that the last field of one cannot run into
    // the first of the next.
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const GADAttractedPoint &pair : recorded.page.pairCandidates)
        hash.addData(QStringLiteral("%1 %2 %3/%4 %5/%6 %7;")
                         .arg(pair.position.x, 0, 'g', 12)
                         .arg(pair.position.y, 0, 'g', 12)
                         .arg(recorded.indexOf(pair.figure))
                         .arg(pair.attachment.firstPart)
                         .arg(recorded.indexOf(pair.figure2))
                         .arg(pair.attachment.secondPart)
                         .arg(pair.attachment.selector)
                         .toUtf8());
    // MD5 gives 16 bytes, written as 32 lower-case hex digits, the form in which the expected
    // digests are stored.
    return hash.result().toHex();
}
} // namespace

/// Level-3 snapping on recorded pages: the candidate chosen for each move
/// of a table and the page's pair candidates are those the page gave before
/// the construction and pair searches were made faster.
class TestZrLevel3Snap : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other test functions. No page exists yet, since pages are
    // built only when a test first asks pageFor() for one.
    void initTestCase()
    {
        // Has to come before any page is built, because lineFigure() and the page make figures of
        // the registered shapes.
        registerShapeFigures();
        // Settings are cleared and the drawing state is reset before the level is chosen, so the
        // recorded results do not depend on what a user or an earlier run has stored.
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        // Set before the first RecordedPage is constructed, because the constructor builds the
        // snap caches and the recorded results belong to level 3. It also has to stay at this
        // value while the rows snap.
        gadLevel = 3;
    }
    // Qt Test calls this after every row, including a row whose QCOMPARE failed and returned
    // early. An Alt set for one row therefore cannot leak into the next.
    void cleanup() { resetKeyboardModifiers(); }
    void cleanupTestCase()
    {
        // The pages are destroyed before the drawing state is reset. Left to the destructor of the
        // test object, they would outlive the reset.
        pages.clear();
        ZrDrawingTestState::reset();
    }

    void recordedMovesChooseAsBefore_data();
    // Runs one row of the table: sets the modifier, snaps at the pointer and compares the whole
    // text. A difference in any field fails the row, even if the position is the same, so a change
    // in weight, label or target is caught as well.
    void recordedMovesChooseAsBefore()
    {
        QFETCH(quint32, seed);
        QFETCH(QPointF, mouse);
        QFETCH(bool, alt);
        QFETCH(QString, chosen);
        // Set before the snap and on every row, also when alt is false, so the row does not rely
        // on the modifiers it finds.
        setKeyboardModifiers(alt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(pageFor(seed).snapAt(ZrVector(mouse.x(), mouse.y())), chosen);
    }

    // One row per seed used in the move table. The counts and digests hold only for pages built
    // with the arguments in pageFor(); another count or spread needs new values here and in the
    // move table.
    void recordedPagesKeepTheirPairs_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QByteArray>("digest");
        // The seed is written 1u because the column is a quint32 and Qt Test checks the type of
        // each value against its column. The digest is wrapped in QByteArray for the same reason,
        // as a bare string literal would be stored as a QString.
        QTest::newRow("page 1") << 1u << 208 << QByteArray("0170e52fce9f0a9f75a09d8545394b11");
        QTest::newRow("page 2") << 2u << 233 << QByteArray("bfc5306737010e01ce4ed46637b3ff2f");
        QTest::newRow("page 3") << 3u << 280 << QByteArray("9404671ad3107f458ceca39943356c55");
    }
    // Checks the page's pair candidates directly, including those that no move in the table
    // happens to choose. Qt Test runs test functions in the order they are declared, so in a full
    // run the pages have already served the moves; run alone, this test builds them fresh. The
    // expected values are the same in both cases.
    void recordedPagesKeepTheirPairs()
    {
        QFETCH(quint32, seed);
        QFETCH(int, pairs);
        QFETCH(QByteArray, digest);
        const RecordedPage &recorded = pageFor(seed);
        // The count is compared first because a failed QCOMPARE ends the function. A missing or
        // extra pair is then reported as two numbers, while a digest mismatch after an equal count
        // points to a changed position, figure, part, selector or order.
        QCOMPARE(int(recorded.page.pairCandidates.size()), pairs);
        QCOMPARE(pairDigest(recorded), digest);
    }

private:
    /// The page of a seed, built once: the rows of a page snap in turn on
    /// it, as the moves were recorded.
    RecordedPage &pageFor(quint32 seed)
    {
        // The map creates an empty pointer for a seed it has not seen, and the reference lets the
        // code below fill that same entry. Later calls find it filled and return the same page,
        // with whatever state earlier snaps have left on it.
        std::unique_ptr<RecordedPage> &page = pages[seed];
        // With 36 figures the twelve entries of figureCodes are used three times each. Together
        // with the two fixed lines this gives 38 figures, indexes 0 to 37, the highest index seen
        // in the table.
        if (!page)
            page = std::make_unique<RecordedPage>(seed, 36, 9000.0);
        return *page;
    }
    // Owns the pages by seed. Each page sits behind its own pointer, so a reference from pageFor()
    // stays valid while pages for other seeds are added, until cleanupTestCase() clears the map.
    std::map<quint32, std::unique_ptr<RecordedPage>> pages;
};

// Fills the table with moves 0 to 68 for page 1, 0 to 56 for page 2 and 0 to 51 for page 3.
// Expected texts must match the format in snapAt() to the character, so a change to that format
// means changing every row.
void TestZrLevel3Snap::recordedMovesChooseAsBefore_data()
{
    // Column names and types must match the QFETCH lines in the test, and each row must give its
    // values in this order.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QPointF>("mouse");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("chosen");
    // Position, kind, weight, figure, [label], attachment kind, then figure
    // and part of its three targets (figures by page index), and selector.
    // Where a figure's point or a meeting lies as near the pointer as a
    // handle is picked, the pointer's place on an outline or a construction
    // line does not win: thirteen rows were recorded again for that.
    QTest::newRow("page 1, move 0")
        << 1u << QPointF(3911, 7276) << false
        << QStringLiteral("3963.23045904 7242.1234612 9 300 6 [Intersection] 9 6/0 31/0 -1/0 1");
    // Read field by field: the position, snap kind 19, weight 302, figure 4, the label, attachment
    // kind 8, then the target 4/0, two unused targets written -1/0, and selector 1. Figure 4 is
    // random figure i = 2, a ToolRectangle, and the selector says which of its vertices was taken.
    QTest::newRow("page 1, move 1")
        << 1u << QPointF(10953, 5124) << true
        << QStringLiteral("10773.3706603 5199.25370092 19 302 4 [Vertex] 8 4/0 -1/0 -1/0 1");
    QTest::newRow("page 1, move 2")
        << 1u << QPointF(2581, 1442) << false
        << QStringLiteral(
               "2599.22730651 1428.43058879 7 170 17 [Perpendicular to line] 2 17/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 3")
        << 1u << QPointF(3050, 9182) << true
        << QStringLiteral(
               "3215.02566974 9321.29374622 7 170 34 [Perpendicular to line] 2 34/2 -1/0 -1/0 -1");
    // Attachment kind 12 uses two targets. The first, 19/0, is the figure being crossed, an arc;
    // the second, 36/-1, is the line to which the construction line is perpendicular. In these
    // rows the figure field repeats the first target.
    QTest::newRow("page 1, move 4")
        << 1u << QPointF(7938, 10583) << false
        << QStringLiteral("7960.88202707 10574.005903 7 285 19 [Intersection of figure and "
                          "Perpendicular to line] 12 19/0 36/-1 -1/0 -1");
    QTest::newRow("page 1, move 5")
        << 1u << QPointF(7115, 3094) << true
        << QStringLiteral(
               "7118.71356317 3095.41264521 7 170 22 [Perpendicular to line] 2 22/3 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 6")
        << 1u << QPointF(7021, 10457) << true
        << QStringLiteral("7081.77315152 10442.3044771 16 290 15 [Tangent] 7 15/-1 -1/0 -1/0 1");
    QTest::newRow("page 1, move 7")
        << 1u << QPointF(8098, 4767) << false
        << QStringLiteral("8096.35551436 4916.25295454 24 370 30 [Centre] 8 30/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 8")
        << 1u << QPointF(9208, 2889) << false
        << QStringLiteral("9265.46541851 3024.67841519 19 302 4 [Vertex] 8 4/0 -1/0 -1/0 3");
    QTest::newRow("page 1, move 9")
        << 1u << QPointF(9198, 8286) << false
        << QStringLiteral(
               "9183.64834533 8305.83898065 6 130 28 [Parallel to line] 5 28/1 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 10")
        << 1u << QPointF(2971, 8200) << true
        << QStringLiteral(
               "3005.67852679 8246.58242921 6 130 17 [Parallel to line] 5 17/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 11")
        << 1u << QPointF(9209, 1347) << false
        << QStringLiteral(
               "9213.91745675 1350.38120482 6 130 34 [Parallel to line] 5 34/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 12")
        << 1u << QPointF(8818, 1734) << true
        << QStringLiteral("8809.94866274 1728.7344236 16 290 13 [Tangent] 7 13/-1 -1/0 -1/0 2");
    QTest::newRow("page 1, move 13")
        << 1u << QPointF(4474, 10860) << false
        << QStringLiteral("4366.31018834 10819.1392703 6 285 16 [Intersection of figure and "
                          "Parallel to line] 13 16/3 5/0 -1/0 -1");
    QTest::newRow("page 1, move 14")
        << 1u << QPointF(1543, 4553) << true
        << QStringLiteral(
               "1547.69142733 4558.49779567 8 40 21 [Point on figure] 1 21/0 -1/0 -1/0 -1");
    // The construction line runs from (6010, 6010) through the centre of figure 27, which move 41
    // records at about (3851.0, 2693.1). The differences are (-2159.0, -3316.9) to the centre and
    // (-2533.0, -3891.6) to this point, a ratio of about 1.536 in both, so the snapped point lies
    // on the same line beyond the centre.
    QTest::newRow("page 1, move 15")
        << 1u << QPointF(3473, 2121) << true
        << QStringLiteral(
               "3476.95030378 2118.42872092 17 210 27 [Line through centre] 6 27/-1 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 16")
        << 1u << QPointF(8044, 2861) << false
        << QStringLiteral("8035.85701687 2842.63154119 6 285 25 [Intersection of figure and "
                          "Parallel to line] 13 25/0 16/4 -1/0 -1");
    // The outline point is about 7 units from the pointer and wins with weight 40, the lowest in
    // the table and below the 100 of a grid point. A low weight can therefore still be chosen when
    // the pointer is this close.
    QTest::newRow("page 1, move 17")
        << 1u << QPointF(5931, 9629) << false
        << QStringLiteral(
               "5937.04251429 9632.49587952 8 40 33 [Point on figure] 1 33/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 18")
        << 1u << QPointF(9668, 7360) << false
        << QStringLiteral("9691.09713036 7335.19496693 7 285 25 [Intersection of figure and "
                          "Perpendicular to line] 12 25/0 1/-1 -1/0 -1");
    QTest::newRow("page 1, move 19")
        << 1u << QPointF(7320, 8327) << true
        << QStringLiteral("7131.56997201 8295.27447902 6 285 33 [Intersection of figure and "
                          "Parallel to line] 13 33/0 4/1 -1/0 -1");
    QTest::newRow("page 1, move 20")
        << 1u << QPointF(1198, 7846) << false
        << QStringLiteral(
               "1118.99221704 7603.49709004 17 210 25 [Line through centre] 6 25/-1 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 21")
        << 1u << QPointF(9389, 5775) << true
        << QStringLiteral(
               "9387.00509122 5749.17147138 17 210 3 [Line through centre] 6 3/-1 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 22")
        << 1u << QPointF(2158, 2209) << true
        << QStringLiteral("2390.38989985 2144.60460032 18 310 27 [Tangent to both circles] 11 27/0 "
                          "3/0 -1/0 1");
    QTest::newRow("page 1, move 23")
        << 1u << QPointF(9135, 9236) << false
        << QStringLiteral("9100.77407852 9084.48263132 37 300 17 [Incentre] 8 17/0 -1/0 -1/0 8");
    QTest::newRow("page 1, move 24")
        << 1u << QPointF(2165, 2034) << true
        << QStringLiteral("2390.38989985 2144.60460032 18 310 27 [Tangent to both circles] 11 27/0 "
                          "3/0 -1/0 1");
    QTest::newRow("page 1, move 25")
        << 1u << QPointF(6617, 7067) << true
        << QStringLiteral("6680.10869657 7120.67516516 24 370 11 [Centre] 8 11/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 26")
        << 1u << QPointF(7425, 5319) << false
        << QStringLiteral("7422.31140866 5316.86397559 7 285 30 [Intersection of figure and "
                          "Perpendicular to line] 12 30/0 4/1 -1/0 -1");
    QTest::newRow("page 1, move 27")
        << 1u << QPointF(10048, 3221) << true
        << QStringLiteral("9972.95988546 3075.31719405 2 300 36 [End of line] 8 36/0 -1/0 -1/0 1");
    QTest::newRow("page 1, move 28")
        << 1u << QPointF(9360, 2757) << true
        << QStringLiteral("9481.48636278 2815.47658755 7 285 22 [Intersection of figure and "
                          "Perpendicular to line] 12 22/1 5/1 -1/0 -1");
    QTest::newRow("page 1, move 29")
        << 1u << QPointF(1536, 7665) << true
        << QStringLiteral(
               "1676.52555475 7558.63922305 18 310 3 [Tangent to both circles] 11 3/0 13/0 -1/0 3");
    // Nearest multiples of 500: 9840 / 500 = 19.68 goes to 20 and gives 10000, and 9528 / 500 =
    // 19.06 goes to 19 and gives 9500. No figure is involved, so the figure field and all three
    // target figures are -1. Alt is up in all the rows of this table that end on a grid point.
    QTest::newRow("page 1, move 30")
        << 1u << QPointF(9840, 9528) << false
        << QStringLiteral("10000 9500 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 31")
        << 1u << QPointF(3247, 5159) << true
        << QStringLiteral("3255.99845154 5123.26508046 9 300 3 [Intersection] 9 3/0 21/0 -1/0 0");
    QTest::newRow("page 1, move 32")
        << 1u << QPointF(10246, 1603) << true
        << QStringLiteral("9949.69648308 1783.53708721 21 302 22 [Vertex] 8 22/0 -1/0 -1/0 4");
    QTest::newRow("page 1, move 33")
        << 1u << QPointF(10670, 2947) << false
        << QStringLiteral("10676.8595813 3232.16889093 9 300 4 [Intersection] 9 4/3 25/0 -1/0 0");
    QTest::newRow("page 1, move 34")
        << 1u << QPointF(9995, 3578) << false
        << QStringLiteral("10008.1796552 3539.70694236 2 300 26 [End of line] 8 26/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 35")
        << 1u << QPointF(2450, 8399) << true
        << QStringLiteral("2641.93006532 8101.07020957 2 300 12 [End of line] 8 12/0 -1/0 -1/0 0");
    // The grid point is about 20 units away and wins, although the centre of figure 27, chosen
    // with weight 370 in move 41, lies about 263 units from this pointer. Compare move 61, where a
    // grid point farther off loses to a figure's point.
    QTest::newRow("page 1, move 36")
        << 1u << QPointF(4008, 2482) << false
        << QStringLiteral("4000 2500 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 37")
        << 1u << QPointF(9185, 9161) << false
        << QStringLiteral("9100.77407852 9084.48263132 37 300 17 [Incentre] 8 17/0 -1/0 -1/0 8");
    QTest::newRow("page 1, move 38")
        << 1u << QPointF(9046, 10992) << false
        << QStringLiteral("9000 11000 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 39")
        << 1u << QPointF(9554, 6736) << true
        << QStringLiteral("9271.29051249 6423.18847684 24 370 18 [Centre] 8 18/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 40")
        << 1u << QPointF(3513, 5554) << true
        << QStringLiteral("3478.011839 5536.84261393 24 310 35 [Focus] 8 35/0 -1/0 -1/0 6");
    QTest::newRow("page 1, move 41")
        << 1u << QPointF(3970, 2691) << true
        << QStringLiteral("3851.00158849 2693.09065457 15 370 27 [Centre] 8 27/0 -1/0 -1/0 0");
    // Attachment kind 15 names its targets the other way round from kinds 12 and 13: first the
    // figure whose centre the line passes through, 27/-1, then the figure being crossed, 7/0. The
    // figure field still holds the crossed figure, so here it matches the second target.
    QTest::newRow("page 1, move 42")
        << 1u << QPointF(5451, 4981) << true
        << QStringLiteral("5362.8944205 5015.83968367 17 285 7 [Intersection of figure and Line "
                          "through centre] 15 27/-1 7/0 -1/0 -1");
    QTest::newRow("page 1, move 43")
        << 1u << QPointF(9792, 4204) << true
        << QStringLiteral("9827.15964868 4169.16830101 20 295 4 [Mid point] 8 4/0 -1/0 -1/0 6");
    QTest::newRow("page 1, move 44")
        << 1u << QPointF(1465, 1094) << false
        << QStringLiteral(
               "1476.48444465 1083.43181005 6 130 5 [Parallel to line] 5 5/1 -1/0 -1/0 -1");
    QTest::newRow("page 1, move 45")
        << 1u << QPointF(9407, 9033) << false
        << QStringLiteral("9441.68864313 8795.98836635 22 295 17 [Mid point] 8 17/0 -1/0 -1/0 5");
    QTest::newRow("page 1, move 46")
        << 1u << QPointF(9001, 8697) << true
        << QStringLiteral("8927.59698767 8741.71151879 21 302 17 [Vertex] 8 17/0 -1/0 -1/0 4");
    QTest::newRow("page 1, move 47")
        << 1u << QPointF(8567, 4279) << false
        << QStringLiteral("8539.17641038 4193.34016219 24 310 30 [End of axis] 8 30/0 -1/0 -1/0 2");
    // Same figure, snap kind and weight as move 47; only the label, the position and the selector
    // tell the focus from the end of an axis. From this pointer the focus is about 124 units away
    // and that end of the axis about 170, while for move 47 the end is the nearer one. In both
    // rows the nearer point is chosen.
    QTest::newRow("page 1, move 48")
        << 1u << QPointF(8425, 4320) << false
        << QStringLiteral("8389.21530178 4438.15427267 24 310 30 [Focus] 8 30/0 -1/0 -1/0 6");
    QTest::newRow("page 1, move 49")
        << 1u << QPointF(8338, 4565) << false
        << QStringLiteral("8389.21530178 4438.15427267 24 310 30 [Focus] 8 30/0 -1/0 -1/0 6");
    QTest::newRow("page 1, move 50")
        << 1u << QPointF(1563, 5596) << false
        << QStringLiteral("1606.23044863 5560.36317107 20 295 28 [Mid point] 8 28/0 -1/0 -1/0 7");
    QTest::newRow("page 1, move 51")
        << 1u << QPointF(9278, 2228) << true
        << QStringLiteral("9338.32320103 2179.69421995 22 295 22 [Mid point] 8 22/0 -1/0 -1/0 7");
    QTest::newRow("page 1, move 52")
        << 1u << QPointF(4907, 10192) << false
        << QStringLiteral("4829.65514044 10193.2650097 19 302 16 [Vertex] 8 16/0 -1/0 -1/0 3");
    QTest::newRow("page 1, move 53")
        << 1u << QPointF(2774, 6739) << true
        << QStringLiteral(
               "2893.85862294 6771.69523253 27 370 31 [Centre of curvature] 8 31/0 -1/0 -1/0 0");
    // Ends on the same mid point as move 51, this time with Alt up. Moves 53 and 55, and 57 and
    // 63, are pairs of the same sort: Alt differs and the chosen point does not.
    QTest::newRow("page 1, move 54")
        << 1u << QPointF(9379, 2347) << false
        << QStringLiteral("9338.32320103 2179.69421995 22 295 22 [Mid point] 8 22/0 -1/0 -1/0 7");
    QTest::newRow("page 1, move 55")
        << 1u << QPointF(2799, 6766) << false
        << QStringLiteral(
               "2893.85862294 6771.69523253 27 370 31 [Centre of curvature] 8 31/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 56")
        << 1u << QPointF(7808, 5972) << true
        << QStringLiteral(
               "7834.39267287 5951.08841815 27 370 19 [Centre of curvature] 8 19/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 57")
        << 1u << QPointF(9238, 9828) << false
        << QStringLiteral("9313.6282322 10008.9325888 36 300 17 [Circumcentre] 8 17/0 -1/0 -1/0 7");
    QTest::newRow("page 1, move 58")
        << 1u << QPointF(9780, 2220) << false
        << QStringLiteral("9722.39233566 2325.79471615 21 302 22 [Vertex] 8 22/0 -1/0 -1/0 0");
    QTest::newRow("page 1, move 59")
        << 1u << QPointF(5354, 5027) << false
        << QStringLiteral("5362.8944205 5015.83968367 17 285 7 [Intersection of figure and Line "
                          "through centre] 15 27/-1 7/0 -1/0 -1");
    QTest::newRow("page 1, move 60")
        << 1u << QPointF(4593, 2361) << false
        << QStringLiteral("4603.19411168 2117.24297685 24 370 23 [Centre] 8 23/0 -1/0 -1/0 0");
    // The chosen end of an axis is about 425 units from the pointer, while the grid point (4000,
    // 2000) is only about 155 units away. Nearness alone does not decide: this row carries weight
    // 310, the grid rows 100.
    QTest::newRow("page 1, move 61")
        << 1u << QPointF(3849, 2034) << false
        << QStringLiteral("4273.80656956 2028.84907383 24 310 23 [End of axis] 8 23/0 -1/0 -1/0 4");
    QTest::newRow("page 1, move 62")
        << 1u << QPointF(3646, 6168) << false
        << QStringLiteral("3655.0099986 6191.89151641 17 285 34 [Intersection of figure and Line "
                          "through centre] 15 3/-1 34/0 -1/0 -1");
    QTest::newRow("page 1, move 63")
        << 1u << QPointF(9261, 9861) << true
        << QStringLiteral("9313.6282322 10008.9325888 36 300 17 [Circumcentre] 8 17/0 -1/0 -1/0 7");
    QTest::newRow("page 1, move 64")
        << 1u << QPointF(7645, 10589) << true
        << QStringLiteral("7636.79004436 10622.4442515 3 295 14 [Mid point] 8 14/0 -1/0 -1/0 2");
    QTest::newRow("page 1, move 65")
        << 1u << QPointF(7473, 3609) << false
        << QStringLiteral("7548.12315113 3658.13055796 16 290 13 [Tangent] 7 13/-1 -1/0 -1/0 2");
    QTest::newRow("page 1, move 66")
        << 1u << QPointF(1252, 5030) << true
        << QStringLiteral("1254.06625148 5008.39751684 20 295 28 [Mid point] 8 28/0 -1/0 -1/0 4");
    // Moves 23, 37 and 67 all end on this incentre, from about 155, 114 and 303 units away. They
    // hold the result steady over a wide area around one point.
    QTest::newRow("page 1, move 67")
        << 1u << QPointF(9382, 9197) << false
        << QStringLiteral("9100.77407852 9084.48263132 37 300 17 [Incentre] 8 17/0 -1/0 -1/0 8");
    QTest::newRow("page 1, move 68")
        << 1u << QPointF(4756, 7349) << false
        << QStringLiteral("4725.2313231 7239.36177173 24 310 35 [End of axis] 8 35/0 -1/0 -1/0 4");
    // The first row with seed 2, so pageFor() builds the second page here. Page 1 stays in the map
    // for the pair test. From here on figure indexes refer to page 2: the kinds at each index are
    // the same as before, but positions and sizes differ.
    QTest::newRow("page 2, move 0")
        << 2u << QPointF(7537, 4223) << false
        << QStringLiteral(
               "7531.85164758 4218.62624572 7 170 12 [Perpendicular to line] 2 12/-1 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 1")
        << 2u << QPointF(8910, 2151) << true
        << QStringLiteral("8915.5898003 2155.21337633 16 290 37 [Tangent] 7 37/-1 -1/0 -1/0 1");
    QTest::newRow("page 2, move 2")
        << 2u << QPointF(6690, 1494) << false
        << QStringLiteral(
               "6717.02502009 1498.23500901 6 130 4 [Parallel to line] 5 4/3 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 3")
        << 2u << QPointF(7298, 4378) << true
        << QStringLiteral("7261.10239911 4350.1880085 16 290 37 [Tangent] 7 37/-1 -1/0 -1/0 1");
    QTest::newRow("page 2, move 4")
        << 2u << QPointF(4429, 1497) << false
        << QStringLiteral("4570.60112073 1484.64138249 19 302 16 [Vertex] 8 16/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 5")
        << 2u << QPointF(10603, 9512) << true
        << QStringLiteral("10692.4600207 9485.94036332 7 285 6 [Intersection of figure and "
                          "Perpendicular to line] 12 6/0 14/-1 -1/0 -1");
    QTest::newRow("page 2, move 6")
        << 2u << QPointF(1086, 6217) << false
        << QStringLiteral("1060.30599549 6174.47570286 7 285 3 [Intersection of figure and "
                          "Perpendicular to line] 12 3/0 22/1 -1/0 -1");
    QTest::newRow("page 2, move 7")
        << 2u << QPointF(1803, 10084) << true
        << QStringLiteral("1898.31304504 10440.3476802 7 285 3 [Intersection of figure and "
                          "Perpendicular to line] 12 3/0 28/2 -1/0 -1");
    QTest::newRow("page 2, move 8")
        << 2u << QPointF(5373, 1838) << false
        << QStringLiteral("5440.65295886 1986.20739511 20 295 16 [Mid point] 8 16/0 -1/0 -1/0 4");
    QTest::newRow("page 2, move 9")
        << 2u << QPointF(6432, 6978) << false
        << QStringLiteral("6280.98909742 7074.58534563 6 285 30 [Intersection of figure and "
                          "Parallel to line] 13 30/0 4/1 -1/0 -1");
    QTest::newRow("page 2, move 10")
        << 2u << QPointF(8124, 10114) << true
        << QStringLiteral(
               "8107.83694751 10122.2454826 6 130 34 [Parallel to line] 5 34/5 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 11")
        << 2u << QPointF(2586, 6559) << false
        << QStringLiteral("2739.28280521 6665.32979083 6 285 23 [Intersection of figure and "
                          "Parallel to line] 13 23/0 34/4 -1/0 -1");
    QTest::newRow("page 2, move 12")
        << 2u << QPointF(3624, 5437) << false
        << QStringLiteral("3674.70182162 5506.81139489 6 285 9 [Intersection of figure and "
                          "Parallel to line] 13 9/0 17/1 -1/0 -1");
    QTest::newRow("page 2, move 13")
        << 2u << QPointF(5015, 10060) << false
        << QStringLiteral("5000 10000 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 14")
        << 2u << QPointF(4714, 5891) << true
        << QStringLiteral("4725.06495393 5921.93764759 7 285 30 [Intersection of figure and "
                          "Perpendicular to line] 12 30/0 34/0 -1/0 -1");
    QTest::newRow("page 2, move 15")
        << 2u << QPointF(1560, 9964) << true
        << QStringLiteral("1183.83163287 9849.44238882 6 285 3 [Intersection of figure and "
                          "Parallel to line] 13 3/0 34/3 -1/0 -1");
    QTest::newRow("page 2, move 16")
        << 2u << QPointF(5377, 6479) << false
        << QStringLiteral(
               "5372.40570739 6472.66869911 17 210 15 [Line through centre] 6 15/-1 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 17")
        << 2u << QPointF(3452, 9884) << true
        << QStringLiteral("3550.62061828 10128.4024277 35 300 17 [Centroid] 8 17/0 -1/0 -1/0 6");
    QTest::newRow("page 2, move 18")
        << 2u << QPointF(10056, 2576) << false
        << QStringLiteral("10000 2500 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 19")
        << 2u << QPointF(9689, 7183) << false
        << QStringLiteral("9681.41367888 7153.60777571 22 295 29 [Mid point] 8 29/0 -1/0 -1/0 3");
    // Both targets are on figure 34, a polygon: side 4 is crossed by the perpendicular to side 5.
    // A search that skipped a figure when crossing it with a construction line taken from itself
    // would lose this candidate.
    QTest::newRow("page 2, move 20")
        << 2u << QPointF(2094, 7977) << false
        << QStringLiteral("2204.42865701 7951.38900594 7 285 34 [Intersection of figure and "
                          "Perpendicular to line] 12 34/4 34/5 -1/0 -1");
    QTest::newRow("page 2, move 21")
        << 2u << QPointF(1677, 2667) << false
        << QStringLiteral(
               "1671.65682185 2679.82155473 8 40 4 [Point on figure] 1 4/2 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 22")
        << 2u << QPointF(3337, 10014) << false
        << QStringLiteral("3122.33102407 10020.2803767 21 302 17 [Vertex] 8 17/0 -1/0 -1/0 2");
    QTest::newRow("page 2, move 23")
        << 2u << QPointF(9338, 5425) << false
        << QStringLiteral("9284.50489408 5294.14040456 18 310 15 [Tangent to both circles] 11 15/0 "
                          "3/0 -1/0 2");
    // Figure 21 is a smoothed curve and figure 37 a circle, which can meet many times. Selector 8
    // records which of the meetings was taken, so the numbering of the meetings has to stay the
    // same, not just their positions.
    QTest::newRow("page 2, move 24")
        << 2u << QPointF(4806, 7051) << false
        << QStringLiteral("4687.38463468 7068.28489546 9 300 21 [Intersection] 9 21/0 37/0 -1/0 8");
    QTest::newRow("page 2, move 25")
        << 2u << QPointF(3880, 3723) << true
        << QStringLiteral("3906.98593779 3704.46724484 18 310 27 [Tangent to both circles] 11 27/0 "
                          "15/0 -1/0 3");
    QTest::newRow("page 2, move 26")
        << 2u << QPointF(8898, 2265) << true
        << QStringLiteral("8880.60729131 2264.46813038 24 370 11 [Centre] 8 11/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 27")
        << 2u << QPointF(8255, 8669) << false
        << QStringLiteral(
               "8232.28078164 8687.8540827 17 210 27 [Line through centre] 6 27/-1 -1/0 -1/0 -1");
    // Moves 27 and 28 use the same line through the centre of figure 27, on opposite sides of
    // (6010, 6010). The differences are (2222.3, 2677.9) and (-1031.0, -1242.4), a ratio of about
    // 1.205 in both, so a construction line extends both ways from the point it starts at.
    QTest::newRow("page 2, move 28")
        << 2u << QPointF(4958, 4785) << true
        << QStringLiteral(
               "4978.9657546 4767.60107082 17 210 27 [Line through centre] 6 27/-1 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 29")
        << 2u << QPointF(8368, 3904) << false
        << QStringLiteral("8539.25808997 4063.34351172 15 370 25 [Centre] 8 25/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 30")
        << 2u << QPointF(3254, 10220) << false
        << QStringLiteral("3120.05874964 10040.4667967 37 300 17 [Incentre] 8 17/0 -1/0 -1/0 8");
    QTest::newRow("page 2, move 31")
        << 2u << QPointF(4634, 6655) << true
        << QStringLiteral("4660.8443674 6658.71565859 18 310 37 [Tangent to both circles] 11 37/0 "
                          "27/0 -1/0 1");
    QTest::newRow("page 2, move 32")
        << 2u << QPointF(3466, 10182) << false
        << QStringLiteral("3550.62061828 10128.4024277 35 300 17 [Centroid] 8 17/0 -1/0 -1/0 6");
    // Shares attachment kind 1 with the Point on figure rows. Those have selector -1, while a
    // third has selector 3 or 4, so the selector is what separates a fixed fraction of the line
    // from a free place on it.
    QTest::newRow("page 2, move 33")
        << 2u << QPointF(10022, 5132) << true
        << QStringLiteral("9963.00334304 5075.0278839 5 230 14 [Third] 1 14/0 -1/0 -1/0 4");
    QTest::newRow("page 2, move 34")
        << 2u << QPointF(10959, 1601) << false
        << QStringLiteral("11000 1500 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 2, move 35")
        << 2u << QPointF(3522, 8277) << false
        << QStringLiteral("3415.08739743 8378.69136757 9 300 21 [Intersection] 9 21/0 34/6 -1/0 0");
    QTest::newRow("page 2, move 36")
        << 2u << QPointF(3248, 8785) << false
        << QStringLiteral("3193.20148413 8756.82342512 22 295 34 [Mid point] 8 34/0 -1/0 -1/0 13");
    QTest::newRow("page 2, move 37")
        << 2u << QPointF(3751, 2787) << false
        << QStringLiteral("3717.8884508 2775.59635905 6 285 19 [Intersection of figure and "
                          "Parallel to line] 13 19/0 5/0 -1/0 -1");
    QTest::newRow("page 2, move 38")
        << 2u << QPointF(5600, 4660) << false
        << QStringLiteral("5617.24342967 4675.01719452 9 300 5 [Intersection] 9 5/1 6/0 -1/0 0");
    QTest::newRow("page 2, move 39")
        << 2u << QPointF(4895, 1205) << true
        << QStringLiteral("4747.80053068 1390.13433011 38 300 17 [Orthocentre] 8 17/0 -1/0 -1/0 9");
    QTest::newRow("page 2, move 40")
        << 2u << QPointF(3942, 10352) << true
        << QStringLiteral("3881.50214109 10183.8595971 22 295 17 [Mid point] 8 17/0 -1/0 -1/0 3");
    QTest::newRow("page 2, move 41")
        << 2u << QPointF(7559, 5786) << false
        << QStringLiteral("7508.3211544 5773.15617003 24 310 6 [End of axis] 8 6/0 -1/0 -1/0 4");
    QTest::newRow("page 2, move 42")
        << 2u << QPointF(5297, 3840) << false
        << QStringLiteral("5255.19047488 3886.15984802 19 302 28 [Vertex] 8 28/0 -1/0 -1/0 3");
    QTest::newRow("page 2, move 43")
        << 2u << QPointF(6002, 2717) << true
        << QStringLiteral("6059.07005905 2771.65820115 2 300 2 [End of line] 8 2/0 -1/0 -1/0 1");
    QTest::newRow("page 2, move 44")
        << 2u << QPointF(8306, 1219) << false
        << QStringLiteral("8195.22089958 1221.82455889 24 310 18 [End of axis] 8 18/0 -1/0 -1/0 2");
    QTest::newRow("page 2, move 45")
        << 2u << QPointF(2212, 1726) << true
        << QStringLiteral("2382.01528347 1571.48816106 20 295 4 [Mid point] 8 4/0 -1/0 -1/0 6");
    QTest::newRow("page 2, move 46")
        << 2u << QPointF(8434, 3693) << true
        << QStringLiteral("8539.25808997 4063.34351172 15 370 25 [Centre] 8 25/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 47")
        << 2u << QPointF(3948, 10474) << false
        << QStringLiteral("4066.40342126 10524.9701015 16 290 15 [Tangent] 7 15/-1 -1/0 -1/0 1");
    QTest::newRow("page 2, move 48")
        << 2u << QPointF(3208, 10369) << false
        << QStringLiteral("3120.05874964 10040.4667967 37 300 17 [Incentre] 8 17/0 -1/0 -1/0 8");
    // Selector 3 is one third of the way from end 0 to end 1. Moves 53 and 43 record the ends of
    // figure 2 at x = 7359.456 and x = 6059.070; 7359.456 - 1300.386 / 3 = 6925.994, the x
    // recorded here, and y works out in the same way.
    QTest::newRow("page 2, move 49")
        << 2u << QPointF(6880, 2222) << true
        << QStringLiteral("6925.99388596 2222.33708031 5 230 2 [Third] 1 2/0 -1/0 -1/0 3");
    QTest::newRow("page 2, move 50")
        << 2u << QPointF(2318, 9187) << true
        << QStringLiteral("2359.7148165 9147.94018652 5 230 26 [Third] 1 26/0 -1/0 -1/0 4");
    QTest::newRow("page 2, move 51")
        << 2u << QPointF(1625, 6357) << false
        << QStringLiteral("1624.68246527 6352.9395449 16 290 25 [Tangent] 7 25/-1 -1/0 -1/0 2");
    QTest::newRow("page 2, move 52")
        << 2u << QPointF(4590, 4864) << false
        << QStringLiteral("4529.36781374 4839.78273979 36 300 5 [Circumcentre] 8 5/0 -1/0 -1/0 7");
    QTest::newRow("page 2, move 53")
        << 2u << QPointF(7283, 1874) << true
        << QStringLiteral("7359.45579942 1947.67651989 2 300 2 [End of line] 8 2/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 54")
        << 2u << QPointF(1006, 4395) << true
        << QStringLiteral("1164.04417923 4472.79663968 21 302 10 [Vertex] 8 10/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 55")
        << 2u << QPointF(3856, 7943) << false
        << QStringLiteral("3673.02777327 7939.11625623 21 302 34 [Vertex] 8 34/0 -1/0 -1/0 0");
    QTest::newRow("page 2, move 56")
        << 2u << QPointF(2269, 9760) << true
        << QStringLiteral("2382.54305674 9545.22432678 2 300 26 [End of line] 8 26/0 -1/0 -1/0 1");
    // The first row with seed 3, which builds the third page. As with the other pages, its rows
    // snap in sequence on one page object, so keep new rows after the existing ones of their page.
    QTest::newRow("page 3, move 0")
        << 3u << QPointF(1854, 4234) << false
        << QStringLiteral(
               "1817.13737175 4325.76883783 17 210 15 [Line through centre] 6 15/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 1")
        << 3u << QPointF(6362, 7217) << true
        << QStringLiteral(
               "6374.5513846 7213.19711135 6 130 28 [Parallel to line] 5 28/1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 2")
        << 3u << QPointF(1891, 8019) << false
        << QStringLiteral(
               "1882.83313321 8002.0799856 6 130 26 [Parallel to line] 5 26/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 3")
        << 3u << QPointF(7129, 1384) << true
        << QStringLiteral("7077.59289731 1315.38859894 6 285 13 [Intersection of figure and "
                          "Parallel to line] 13 13/0 34/5 -1/0 -1");
    QTest::newRow("page 3, move 4")
        << 3u << QPointF(5273, 5515) << false
        << QStringLiteral("5271.19456081 5509.13683057 24 310 30 [Focus] 8 30/0 -1/0 -1/0 6");
    QTest::newRow("page 3, move 5")
        << 3u << QPointF(9209, 9237) << true
        << QStringLiteral(
               "9235.82531665 9209.95783569 7 170 4 [Perpendicular to line] 2 4/4 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 6")
        << 3u << QPointF(8926, 7912) << false
        << QStringLiteral(
               "8920.38004571 7920.56094273 6 130 2 [Parallel to line] 5 2/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 7")
        << 3u << QPointF(7373, 8883) << true
        << QStringLiteral(
               "7392.24213961 8873.71230158 7 170 26 [Perpendicular to line] 2 26/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 8")
        << 3u << QPointF(10469, 8238) << true
        << QStringLiteral(
               "10479.079932 8217.59406455 7 170 22 [Perpendicular to line] 2 22/1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 9")
        << 3u << QPointF(8988, 2775) << false
        << QStringLiteral("9064.46438013 2861.11109641 9 300 7 [Intersection] 9 7/0 13/0 -1/0 0");
    QTest::newRow("page 3, move 10")
        << 3u << QPointF(1860, 2841) << true
        << QStringLiteral("1862.1415755 2897.75720203 24 310 35 [End of axis] 8 35/0 -1/0 -1/0 3");
    QTest::newRow("page 3, move 11")
        << 3u << QPointF(5247, 10252) << false
        << QStringLiteral("5415.35850768 10275.4705534 16 290 25 [Tangent] 7 25/-1 -1/0 -1/0 2");
    QTest::newRow("page 3, move 12")
        << 3u << QPointF(8509, 5536) << false
        << QStringLiteral(
               "8519.5266439 5600.51201006 17 210 37 [Line through centre] 6 37/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 13")
        << 3u << QPointF(5479, 3505) << true
        << QStringLiteral("5467.56385649 3524.64169483 9 300 25 [Intersection] 9 25/0 31/0 -1/0 1");
    QTest::newRow("page 3, move 14")
        << 3u << QPointF(4350, 4658) << true
        << QStringLiteral("4350.92902664 4584.2962925 7 285 13 [Intersection of figure and "
                          "Perpendicular to line] 12 13/0 16/2 -1/0 -1");
    QTest::newRow("page 3, move 15")
        << 3u << QPointF(5157, 10398) << true
        << QStringLiteral("5393.67716464 10430.9947331 16 290 25 [Tangent] 7 25/-1 -1/0 -1/0 2");
    QTest::newRow("page 3, move 16")
        << 3u << QPointF(8093, 1716) << false
        << QStringLiteral("8131.56805094 1715.07216287 6 285 13 [Intersection of figure and "
                          "Parallel to line] 13 13/0 22/1 -1/0 -1");
    QTest::newRow("page 3, move 17")
        << 3u << QPointF(6500, 1950) << true
        << QStringLiteral("6574.54839487 1960.39265615 16 290 25 [Tangent] 7 25/-1 -1/0 -1/0 2");
    // Lies on the same line as move 0 of this page, through the centre of figure 15. From (6010,
    // 6010) the two points are off by (-435.1, -174.8) and (-4192.9, -1684.2), a ratio of about
    // 0.4017 in both.
    QTest::newRow("page 3, move 18")
        << 3u << QPointF(5579, 5825) << true
        << QStringLiteral(
               "5574.89384743 5835.22219162 17 210 15 [Line through centre] 6 15/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 19")
        << 3u << QPointF(9669, 3828) << true
        << QStringLiteral("9725.73153506 3865.35203872 6 285 33 [Intersection of figure and "
                          "Parallel to line] 13 33/0 5/2 -1/0 -1");
    QTest::newRow("page 3, move 20")
        << 3u << QPointF(10201, 4955) << true
        << QStringLiteral("10176.7170714 4900.63177831 18 310 15 [Tangent to both circles] 11 15/0 "
                          "37/0 -1/0 3");
    QTest::newRow("page 3, move 21")
        << 3u << QPointF(8810, 2873) << false
        << QStringLiteral("8772.34140911 2795.50288799 6 285 10 [Intersection of figure and "
                          "Parallel to line] 13 10/2 16/2 -1/0 -1");
    QTest::newRow("page 3, move 22")
        << 3u << QPointF(1481, 2022) << false
        << QStringLiteral("1500 2000 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 23")
        << 3u << QPointF(7428, 6801) << false
        << QStringLiteral("7586.55228629 6788.77046788 7 285 8 [Intersection of figure and "
                          "Perpendicular to line] 12 8/0 22/1 -1/0 -1");
    QTest::newRow("page 3, move 24")
        << 3u << QPointF(6651, 5393) << false
        << QStringLiteral("6671.90056316 5393.87619886 7 285 6 [Intersection of figure and "
                          "Perpendicular to line] 12 6/0 34/3 -1/0 -1");
    QTest::newRow("page 3, move 25")
        << 3u << QPointF(9606, 9241) << false
        << QStringLiteral("9467.64257659 9198.13565723 9 300 16 [Intersection] 9 16/1 18/0 -1/0 0");
    QTest::newRow("page 3, move 26")
        << 3u << QPointF(4208, 8121) << false
        << QStringLiteral("4213.36535171 8100.71799352 6 285 28 [Intersection of figure and "
                          "Parallel to line] 13 28/3 16/2 -1/0 -1");
    QTest::newRow("page 3, move 27")
        << 3u << QPointF(9418, 6280) << true
        << QStringLiteral("9430.80505368 6258.73615797 7 285 12 [Intersection of figure and "
                          "Perpendicular to line] 12 12/0 36/-1 -1/0 -1");
    QTest::newRow("page 3, move 28")
        << 3u << QPointF(5476, 7134) << false
        << QStringLiteral("5470.70518465 7156.27397138 18 310 27 [Tangent to both circles] 11 27/0 "
                          "15/0 -1/0 3");
    QTest::newRow("page 3, move 29")
        << 3u << QPointF(5488, 2025) << false
        << QStringLiteral("5500 2000 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 30")
        << 3u << QPointF(2031, 2666) << true
        << QStringLiteral("1944.23818967 2716.14436198 24 370 35 [Centre] 8 35/0 -1/0 -1/0 0");
    // Uses the same two circles as move 28 but lists them as 15 and then 27, where move 28 has 27
    // and then 15. The order of the targets is part of the result, and the figure field follows
    // the first one, so a search that sorted the pair would fail one of the two rows.
    QTest::newRow("page 3, move 31")
        << 3u << QPointF(9297, 10886) << false
        << QStringLiteral("9304.9890439 10838.7435085 18 310 15 [Tangent to both circles] 11 15/0 "
                          "27/0 -1/0 2");
    QTest::newRow("page 3, move 32")
        << 3u << QPointF(6209, 2478) << false
        << QStringLiteral("6185.00506581 2501.3446777 6 285 22 [Intersection of figure and "
                          "Parallel to line] 13 22/1 10/1 -1/0 -1");
    QTest::newRow("page 3, move 33")
        << 3u << QPointF(2106, 8646) << false
        << QStringLiteral("2234.10696438 8599.17501983 35 300 5 [Centroid] 8 5/0 -1/0 -1/0 6");
    QTest::newRow("page 3, move 34")
        << 3u << QPointF(9215, 2584) << true
        << QStringLiteral("9186.66414436 2601.85179559 21 302 10 [Vertex] 8 10/0 -1/0 -1/0 2");
    QTest::newRow("page 3, move 35")
        << 3u << QPointF(9074, 2094) << false
        << QStringLiteral("9125.4485588 2135.20602116 5 230 36 [Third] 1 36/0 -1/0 -1/0 4");
    QTest::newRow("page 3, move 36")
        << 3u << QPointF(7545, 4398) << false
        << QStringLiteral("7543.11397729 4351.45306851 24 310 6 [End of axis] 8 6/0 -1/0 -1/0 1");
    QTest::newRow("page 3, move 37")
        << 3u << QPointF(1996, 9996) << false
        << QStringLiteral("2000 10000 0 100 -1 [Grid Point] 0 -1/0 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 38")
        << 3u << QPointF(7030, 1909) << false
        << QStringLiteral("7191.44231111 1972.04885896 22 295 10 [Mid point] 8 10/0 -1/0 -1/0 7");
    QTest::newRow("page 3, move 39")
        << 3u << QPointF(9319, 2262) << false
        << QStringLiteral(
               "9249.66263785 2336.68011884 27 370 7 [Centre of curvature] 8 7/0 -1/0 -1/0 0");
    // Shares snap kind 27 and figure 7 with move 39, yet has weight 300 where the centre of
    // curvature has 370. The weight cannot be worked out from the kind alone, which is why the
    // text carries both.
    QTest::newRow("page 3, move 40")
        << 3u << QPointF(9665, 2502) << false
        << QStringLiteral("9761.20937032 2554.96018065 27 300 7 [End of arc] 8 7/0 -1/0 -1/0 2");
    QTest::newRow("page 3, move 41")
        << 3u << QPointF(7887, 6806) << false
        << QStringLiteral("7875.67170982 6854.44491401 24 310 6 [End of axis] 8 6/0 -1/0 -1/0 2");
    QTest::newRow("page 3, move 42")
        << 3u << QPointF(7566, 9211) << false
        << QStringLiteral(
               "7557.11292379 9215.2895689 7 170 26 [Perpendicular to line] 2 26/-1 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 43")
        << 3u << QPointF(1846, 2597) << true
        << QStringLiteral("1944.23818967 2716.14436198 24 370 35 [Centre] 8 35/0 -1/0 -1/0 0");
    QTest::newRow("page 3, move 44")
        << 3u << QPointF(6111, 1384) << true
        << QStringLiteral("6157.03452178 1415.54894791 22 295 22 [Mid point] 8 22/0 -1/0 -1/0 5");
    QTest::newRow("page 3, move 45")
        << 3u << QPointF(1001, 6809) << false
        << QStringLiteral("1007.571225 6826.26330163 15 370 37 [Centre] 8 37/0 -1/0 -1/0 0");
    QTest::newRow("page 3, move 46")
        << 3u << QPointF(9640, 6669) << true
        << QStringLiteral("9473.38087988 6609.65174576 2 300 2 [End of line] 8 2/0 -1/0 -1/0 1");
    QTest::newRow("page 3, move 47")
        << 3u << QPointF(5968, 4141) << false
        << QStringLiteral("5930.57005765 4152.51783281 17 285 27 [Intersection of figure and Line "
                          "through centre] 15 25/-1 27/0 -1/0 -1");
    QTest::newRow("page 3, move 48")
        << 3u << QPointF(6560, 3068) << false
        << QStringLiteral("6473.11755227 2999.56695867 21 302 10 [Vertex] 8 10/0 -1/0 -1/0 8");
    QTest::newRow("page 3, move 49")
        << 3u << QPointF(3473, 6967) << false
        << QStringLiteral(
               "3480.60565392 6986.69669613 7 170 5 [Perpendicular to line] 2 5/0 -1/0 -1/0 -1");
    QTest::newRow("page 3, move 50")
        << 3u << QPointF(8874, 1057) << false
        << QStringLiteral("8884.49599471 1108.91115276 2 300 24 [End of line] 8 24/0 -1/0 -1/0 1");
    QTest::newRow("page 3, move 51")
        << 3u << QPointF(3385, 8543) << true
        << QStringLiteral("3459.914228 8570.02037947 21 302 17 [Vertex] 8 17/0 -1/0 -1/0 2");
}

// Comes after the class and the table function. Because the Q_OBJECT class is declared in a source
// file and not in a header, its moc output is included below, where the class is already known.
ZR_TEST_MAIN(TestZrLevel3Snap)
#include "tst_zrlevel3snap.moc"
