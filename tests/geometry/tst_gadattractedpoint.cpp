/*
 * Checks how a snap candidate is scored against the mouse position, how the strongest one is
 * picked from lists, and how it is displayed and drawn. The score is the squared weight over the
 * squared distance plus 0.05. bestAttractedPointIndex carries the best candidate and its score
 * through variables of the caller, so several lists can be searched in turn. A fresh search has to
 * reset both, or an old score would keep new candidates out. The display test changes the stored
 * length unit and clears the settings before and after doing so.
 */
#include "GADAttractedPoint.h"
#include "GADLine.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {
// Figures are only compared by address here.
ZrFigure *fakeFigure(int n)
{
    // Static storage gives each n from 0 to 3 its own address, the same on each call. The pointer
    // must not be dereferenced, since no ZrFigure lives there.
    static char storage[4];
    return reinterpret_cast<ZrFigure *>(&storage[n]);
}

// The tag goes into snapKind, so a test can tell which candidate won even when position and weight
// are equal, as with tags 3 and 4 below.
GADAttractedPoint candidate(ZrVector at, int weight, int tag, ZrFigure *figure = nullptr)
{
    GADAttractedPoint c(at);
    c.weight = weight;
    c.snapKind = tag;
    c.figure = figure;
    return c;
}
} // namespace

/// Snap candidates: scores, the choice of the best, markers and display.
class TestGADAttractedPoint : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const GADAttractedPoint c(QPoint(3, 4));
        QCOMPARE(c.position, ZrVector(3, 4));
        QCOMPARE(c.labelOffset, ZrVector(250, -250));
        QCOMPARE(c.weight, 0);
        QCOMPARE(c.snapKind, 0);
        QCOMPARE(c.displayMode, quint8(0));
        QVERIFY(!c.figure && !c.figure2 && !c.figure3 && !c.shape1 && !c.shape2);
        QCOMPARE(c.attachment.kind, 0);
        QCOMPARE(c.attachment.firstFigureId, -1);
        QCOMPARE(c.attachment.selector, -1);
        QCOMPARE(c.attachment.firstPart, 0);
        QCOMPARE(c.attachment.spare, 0);
        QCOMPARE(c.attachment.target.parameter, 0.0);
    }

    void copiesReferNotOwn()
    {
        // The shape lives on the stack and two candidates end up pointing to it, so a destructor
        // that deleted shape1 would break this test.
        GADLine shape;
        GADAttractedPoint c(ZrVector(1, 2));
        c.label = "End of line";
        c.shape1 = &shape;
        c.figure2 = fakeFigure(1);
        c.attachment.kind = 8;
        c.attachment.target.text = "t";
        c.secondPoint = ZrVector(5, 6);
        c.displayMode = 1;
        GADAttractedPoint copy;
        copy = c;
        QCOMPARE(copy.label, QString("End of line"));
        QCOMPARE(copy.shape1, &shape);
        QCOMPARE(copy.figure2, fakeFigure(1));
        QCOMPARE(copy.attachment.kind, 8);
        QCOMPARE(copy.attachment.target.text, QString("t"));
        QCOMPARE(copy.secondPoint, ZrVector(5, 6));
        QCOMPARE(copy.displayMode, quint8(1));
    }

    void score_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<ZrVector>("q");
        QTest::addColumn<double>("expected");
        // 300 * 300 / (0 + 0.05) = 1800000: the 0.05 keeps the division defined when the candidate
        // lies exactly at the mouse.
        QTest::newRow("at the mouse") << 300 << ZrVector(0, 0) << 1800000.0;
        QTest::newRow("one unit away") << 300 << ZrVector(1, 0) << 90000 / 1.05;
        // The squared distance is 9 + 16 = 25, so the score is 10 * 10 / (25 + 0.05).
        QTest::newRow("3-4-5 away") << 10 << ZrVector(3, -4) << 100 / 25.05;
        QTest::newRow("weight 0") << 0 << ZrVector(0, 0) << 0.0;
        // The square of a large weight does not overflow.
        QTest::newRow("huge weight") << 100000 << ZrVector(0, 0) << 1e10 / 0.05;
    }

    void score()
    {
        QFETCH(int, weight);
        QFETCH(ZrVector, q);
        QFETCH(double, expected);
        QCOMPARE(candidate(ZrVector(0, 0), weight, 0).score(q), expected);
    }

    void bestCandidate()
    {
        // Scores seen from (0, 0): 90000 / 100.05, about 900, then 200000, then 1800000 twice. A
        // third of the weight on the spot beats the full weight ten units away.
        const std::vector<GADAttractedPoint> candidates = {candidate(ZrVector(10, 0), 300, 1),
            candidate(ZrVector(0, 0), 100, 2), candidate(ZrVector(0, 0), 300, 3, fakeFigure(0)),
            candidate(ZrVector(0, 0), 300, 4)};
        GADAttractedPoint best;
        double bestScore = 0;
        bestAttractedPointIndex(candidates, ZrVector(0, 0), &best, &bestScore, nullptr);
        // Candidates 3 and 4 tie: the earlier wins.
        QCOMPARE(best.snapKind, 3);
        QCOMPARE(bestScore, 1800000.0);

        // The excluded figure never wins.
        best = GADAttractedPoint();
        // The score must be reset along with the candidate: against the old 1800000, candidate 4
        // would only tie and best would stay empty.
        bestScore = 0;
        bestAttractedPointIndex(candidates, ZrVector(0, 0), &best, &bestScore, fakeFigure(0));
        QCOMPARE(best.snapKind, 4);

        // A second vector with one shared best score: an equal score does
        // not displace the first vector's winner.
        const std::vector<GADAttractedPoint> later = {candidate(ZrVector(0, 0), 300, 5)};
        // A null exclusion shuts out nothing. These candidates have a null figure themselves, and
        // the one of weight 301 can still win.
        bestAttractedPointIndex(later, ZrVector(0, 0), &best, &bestScore, nullptr);
        QCOMPARE(best.snapKind, 4);
        // 301 * 301 / 0.05 = 1812020, just above the 1800000 held so far.
        const std::vector<GADAttractedPoint> stronger = {candidate(ZrVector(0, 0), 301, 6)};
        bestAttractedPointIndex(stronger, ZrVector(0, 0), &best, &bestScore, nullptr);
        QCOMPARE(best.snapKind, 6);
    }

    // Only a score strictly above bestScore replaces the pair. An empty list offers none, and a
    // weight of 0 scores 0, which does not beat 0.
    void nothingAboveBestLeavesBoth()
    {
        GADAttractedPoint best = candidate(ZrVector(7, 7), 1, 9);
        double bestScore = 0;
        bestAttractedPointIndex({}, ZrVector(0, 0), &best, &bestScore, nullptr);
        bestAttractedPointIndex(
            {candidate(ZrVector(0, 0), 0, 1)}, ZrVector(0, 0), &best, &bestScore, nullptr);
        QCOMPARE(best.snapKind, 9);
        QCOMPARE(bestScore, 0.0);
    }

    void appendCopies()
    {
        std::vector<GADAttractedPoint> out;
        GADAttractedPoint c = candidate(ZrVector(1, 1), 5, 2);
        appendAttractedPoint(&out, c);
        c.weight = 9;
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(out[0].weight, 5);
    }

    void displayPoint()
    {
        ZrTestApp::clearSettings();
        GADAttractedPoint c(ZrVector(1000, 2500));
        QVERIFY(c.displayPoint() == ZrVector(1, 2.5));
        QSettings().setValue("Measurement/Length", 1);
        ZrLength::reloadMeasurementUnit();
        QVERIFY(c.displayPoint() == ZrVector(10, 25));
        // An unknown unit falls back to centimetres instead of an infinite factor.
        for (const QVariant &unit : {QVariant(0), QVariant(9), QVariant("mm")}) {
            QSettings().setValue("Measurement/Length", unit);
            ZrLength::reloadMeasurementUnit();
            QCOMPARE(c.displayPoint(), ZrVector(1, 2.5));
        }
        ZrTestApp::clearSettings();
        c.secondPoint = ZrVector(-3, 4);
        // Mode 1 gives secondPoint as stored, without the unit factor. Mode 2 gives the zero
        // vector although both points are set.
        c.displayMode = 1;
        QCOMPARE(c.displayPoint(), ZrVector(-3, 4));
        c.displayMode = 2;
        QCOMPARE(c.displayPoint(), ZrVector(0, 0));
    }

    void marker()
    {
        ZrRecordingPaintDevice device;
        {
            // The painter has its own block, so it is destroyed and done with the device before
            // the records are read.
            QPainter painter(&device);
            GADAttractedPoint c(ZrVector(1000, 2000));
            // The centre is divided by the second argument: 1000 / 10 and 2000 / 10 give the (100,
            // 200) compared below.
            c.paintMarker(&painter, 10, 1);
            // The radius is the control-point size over the scale, truncated.
            c.paintMarkerAt(&painter, 10, 2, ZrVector(500, 500));
            // A negative centre is not drawn.
            c.paintMarkerAt(&painter, 10, 1, ZrVector(-100, 500));
        }
        const QVector<ZrPaintRecord> ellipses = device.recordsOf(ZrPaintRecord::Ellipse);
        QCOMPARE(ellipses.size(), 2);
        const int radius = int(controlPointSize);
        QCOMPARE(ellipses[0].rect.center(), QPointF(100, 200));
        QCOMPARE(ellipses[0].rect.width(), 2.0 * radius);
        // The cut to an integer comes before the doubling: a size of 5 at scale 2 would give a
        // radius of 2 and a width of 4, not 5.
        QCOMPARE(ellipses[1].rect.width(), 2.0 * int(controlPointSize / 2));
        QCOMPARE(ellipses[0].pen.color(), QColor(0, 0, 0));
        QColor fill = attractedColor;
        fill.setAlpha(128);
        QCOMPARE(ellipses[0].brush.color(), fill);
        QCOMPARE(ellipses[0].brush.style(), Qt::SolidPattern);
        QVERIFY(ellipses[1].pen.widthF() < ellipses[0].pen.widthF());
    }
};

// The class is declared in a source file, so its moc output is included below, after the class
// definition it needs.
ZR_TEST_MAIN(TestGADAttractedPoint)
#include "tst_gadattractedpoint.moc"
