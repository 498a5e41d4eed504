/*
 * Checks which angles the arc dialog shows for an arc and when applying the dialog moves the arc's
 * points. A test builds an arc by placing points, loads it into the dialog with loadFigure(), may
 * change a text, and then calls applyToFigure() on the same arc. The arc's shape holds radians,
 * while the dialog's texts are in degrees.
 */
#include "GADFactory.h"
#include "ZrArcProperties.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigArcBase.h"
#include "ZrNumberText.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
/// A centred arc of radius 1000 from angle 0 over a quarter turn.
ZrFigArcBase *quarterArc(GADFactory &registry)
{
    // The cast is unchecked and relies on the factory making an arc figure for this tool.
    auto *arc = static_cast<ZrFigArcBase *>(registry.create(ToolArcCentre, 0));
    // The centre, then two points 1000 away from it along x and along y, which gives the radius
    // and the quarter turn.
    for (const ZrVector &at : {ZrVector(5000, 5000), ZrVector(6000, 5000), ZrVector(5000, 4000)}) {
        GADAttractedPoint candidate;
        candidate.position = at;
        arc->placeControlPoint(&candidate);
        if (arc->nextCreationStep())
            break;
    }
    // Comes after the last point, so that the shape is worked out from all of the placed points.
    arc->recompute();
    return arc;
}

QVector<ZrVector> positions(ZrFigure *figure)
{
    // Holds copies of the positions, so a list taken before applying does not change when the
    // points move.
    QVector<ZrVector> out;
    for (int i = 0; i < figure->points.count(); ++i)
        out << figure->points.at(i)->position;
    return out;
}
} // namespace

/// The arc dialog's angles: what it shows, and when it moves the arc.
class TestZrArcProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    // Runs before each data row too, so neither drawing state nor settings carry over.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }

    void showsTheShapesAngles_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QString>("central");
        QTest::addColumn<bool>("reflex");
        // 1 radian is 57.3 degrees, and the span of 2.5 - 1 = 1.5 radians is 85.94.
        QTest::newRow("direct") << 1.0 << 2.5 << true << "57.3"
                                << "85.94" << false;
        // The same ends the other way round leave 360 - 85.94 = 274.06 degrees, more than half a
        // turn and therefore reflex.
        QTest::newRow("the other way") << 1.0 << 2.5 << false << "57.3"
                                       << "274.06" << true;
        // At exactly 180 degrees the span cannot decide about reflex, so the rotation does: 114.59
        // is past 90 and gives true, while 57.3 in the next row gives false.
        QTest::newRow("semicircle turned past 90")
            << 2.0 << 2.0 + 3.14159265358979 << true << "114.59"
            << "180" << true;
        QTest::newRow("semicircle within 90") << 1.0 << 1.0 + 3.14159265358979 << true << "57.3"
                                              << "180" << false;
    }
    void showsTheShapesAngles()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(bool, direct);
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry);
        arc->arcShape.startAngle = start;
        arc->arcShape.stopAngle = stop;
        arc->arcShape.direct = direct;
        QFETCH(bool, reflex);
        // Starts with the opposite of the expected value, so the last check passes only if
        // loadFigure() sets the flag itself.
        arc->arcShape.reflex = !reflex;
        ZrArcProperties dialog;
        dialog.loadFigure(arc);
        QTEST(dialog.rotation->text(), "rotation");
        QTEST(dialog.centralAngle->text(), "central");
        QCOMPARE(arc->arcShape.reflex, reflex);
    }

    /// Texts as shown, a central angle alone, or an unreadable text.
    void movesOnlyWhenAnAngleChanged_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<QString>("central");
        QTest::addColumn<bool>("moves");
        // An empty text in a row means that the field is left as loaded, not that it is emptied.
        QTest::newRow("untouched") << QString() << QString() << false;
        QTest::newRow("central angle") << QString() << QStringLiteral("45") << true;
        // A text that is no number must leave the arc where it was, not count as an angle of 0.
        QTest::newRow("unreadable rotation") << QStringLiteral("abc") << QString() << false;
        QTest::newRow("unreadable angle") << QString() << QStringLiteral("abc") << false;
    }
    void movesOnlyWhenAnAngleChanged()
    {
        QFETCH(QString, rotation);
        QFETCH(QString, central);
        QFETCH(bool, moves);
        GADFactory registry;
        ZrFigArcBase *arc = quarterArc(registry);
        const QVector<ZrVector> before = positions(arc);
        ZrArcProperties dialog;
        dialog.loadFigure(arc);
        // Kept from before any edit, to show later that changing the central angle alone does not
        // alter the rotation.
        const QString shownRotation = dialog.rotation->text();
        if (!rotation.isEmpty())
            dialog.rotation->setText(rotation);
        if (!central.isEmpty())
            dialog.centralAngle->setText(central);
        arc->needsUpdate = true;
        dialog.applyToFigure(arc);
        QCOMPARE(positions(arc) != before, moves);
        if (moves) {
            const ZrVector span = arc->arcShape.degreeSpan();
            // Formatted the way the dialog's text reads, since the text is rounded and the angle
            // behind it need not be.
            QCOMPARE(formatPlainNumber(span.x, -1), shownRotation);
            // QCOMPARE allows doubles a small relative error, which the way through radians and
            // point positions needs.
            QCOMPARE(span.y, 45.0);
        }
    }
};

ZR_TEST_MAIN(TestZrArcProperties)
#include "tst_zrarcproperties.moc"
