#include "GADFactory.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrRandomShapes.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {
// Figures of every shape kind the pair search meets: lines, circles,
// rectangles, triangles, ellipses, arcs, curves and polygons.
constexpr int figureCodes[] = {ToolLine, ToolCircleCentreRadius, ToolRectangle, ToolTriangleScalene,
    ToolEllipseAxis, ToolArcThreePoint, ToolBezierCurve, ToolSmoothedCurve, ToolPolygon};

/// What the pair candidates of a page say: where, between which figures
/// and parts, and which of a pair's meetings.
QStringList pairsOf(ZrDrawWidget &page)
{
    QStringList pairs;
    for (const GADAttractedPoint &pair : page.pairCandidates)
        pairs << QStringLiteral("%1 %2 %3/%4 %5/%6 %7")
                     .arg(pair.position.x, 0, 'g', 12)
                     .arg(pair.position.y, 0, 'g', 12)
                     .arg(pair.attachment.firstFigureId)
                     .arg(pair.attachment.firstPart)
                     .arg(pair.attachment.secondFigureId)
                     .arg(pair.attachment.secondPart)
                     .arg(pair.attachment.selector);
    return pairs;
}
} // namespace

/// The page's intersection candidates: pairs of shapes whose boxes lie
/// apart are not searched, and the caches are the same as with every pair.
class TestZrPagePairSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        gadLevel = 3;
    }
    void cleanup()
    {
        ZrDrawWidget::skipDistantPairs = true;
        ZrDrawingTestState::reset();
    }

    void skippingDistantPairsKeepsTheCaches_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("spread");
        QTest::newRow("crowded") << 1u << 30 << 4000.0;
        QTest::newRow("a page of 60") << 2u << 60 << 26000.0;
        QTest::newRow("clusters") << 3u << 45 << 12000.0;
        QTest::newRow("sparse") << 4u << 40 << 26000.0;
        QTest::newRow("mixed again") << 5u << 50 << 16000.0;
    }
    void skippingDistantPairsKeepsTheCaches()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(double, spread);
        QRandomGenerator random(seed);
        ZrDrawWidget page;
        for (int i = 0; i < count; ++i)
            page.figures.append(
                ZrRandomShapes::figure(random, figureCodes[i % std::size(figureCodes)], spread));
        ZrDrawWidget::skipDistantPairs = false;
        page.rebuildSnapCaches();
        const QStringList everyPair = pairsOf(page);
        ZrDrawWidget::skipDistantPairs = true;
        page.rebuildSnapCaches();
        QVERIFY(!everyPair.isEmpty());
        QCOMPARE(pairsOf(page), everyPair);
    }
};

ZR_TEST_MAIN(TestZrPagePairSearch)
#include "tst_zrpagepairsearch.moc"
