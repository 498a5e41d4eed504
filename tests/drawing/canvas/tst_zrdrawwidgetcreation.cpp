/*
 * Checks what a page adds on its own when a figure is created: marks at characteristic points,
 * their names, the shared compass opening and the undo groups. Most tests build a figure with the
 * helpers, hand it to `addFigure` and compare the marks that `markedPoints` collects from the
 * page; one goes through pointer gestures instead. The tests share global state, such as the
 * snapping level, the marking switch and the settings, so `init` and `cleanup` put it back around
 * each one.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "GADSnapRows.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrPageGestures.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTestPlacementFigures.h"
#include "ZrUndoList.h"

#include <QSettings>
#include <QTest>

namespace {
/// A circle-like figure whose one characteristic point is its centre.
class CentreFigure : public ZrTestStepFigure
{
public:
    void collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int) override
    {
        // Taken from the mapped point, so the candidate lies where the figure's first point is on
        // the page.
        GADAttractedPoint centre(points.mappedPoint(0));
        centre.figure = this;
        centre.snapKind = GADSnapRows::Centre;
        centre.weight = 100;
        candidates->push_back(centre);
    }
};

// Writes the first `at.size()` points and leaves later ones alone. The positions are set behind
// the figure's back, so `needsUpdate` is raised before `recompute` to have the derived geometry
// follow them.
ZrFigure *place(ZrFigure *figure, const QVector<ZrVector> &at)
{
    for (int i = 0; i < at.size(); ++i)
        figure->points.editPoint(i)->position = at.at(i);
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

// The page's figures are made in its registry, as the marks it adds are:
// their attachments name them there.
ZrFigure *addTriangle(ZrDrawWidget &page, ZrVector a, ZrVector b, ZrVector c)
{
    ZrFigure *triangle = place(page.figureRegistry.create(ToolTriangleScalene, 0), {a, b, c});
    page.addFigure(triangle);
    return triangle;
}

// Built directly and not by the registry's `create`, so it has to be registered by hand before the
// page adds it and attaches a mark to it. The second point, 2000 units to the right, gives the
// circle its extent.
ZrFigure *addCentreFigure(ZrDrawWidget &page, ZrVector centre)
{
    auto *figure = new CentreFigure;
    page.figureRegistry.registerFigure(figure);
    place(figure, {centre, centre + ZrVector(2000, 0)});
    page.addFigure(figure);
    return figure;
}

struct MarkedPoint
{
    QString label;
    ZrVector at;
    bool operator==(const MarkedPoint &other) const
    {
        return label == other.label && at == other.at;
    }
};

// Lists the marks in page order. Other figures are skipped, so an index into the result counts
// marks and not page items.
QVector<MarkedPoint> markedPoints(ZrDrawWidget &page)
{
    QVector<MarkedPoint> out;
    for (ZrFigure *figure : std::as_const(page.figures.items)) {
        if (auto *marked = dynamic_cast<ZrTestMarkedPoint *>(figure))
            out.append({marked->label, figure->points.at(0)->position});
    }
    return out;
}
} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
// Lets a failed QCOMPARE print label and position. QtTest frees the text with delete[], hence the
// `qstrdup` copy.
template<> char *toString(const MarkedPoint &point)
{
    return qstrdup(QStringLiteral("%1 (%2, %3)")
                       .arg(point.label)
                       .arg(point.at.x)
                       .arg(point.at.y)
                       .toUtf8()
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

/// Creation by tool: automatic marked points and their names, the compass
/// rules of `createFigure`, and the annotation slots.
class TestZrDrawWidgetCreation : public QObject
{
    Q_OBJECT

private slots:
    // The two globals are assigned after the reset, so their values hold whatever the reset does
    // to them.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerShapeFigures();
        registerTestPlacementFigures();
        gadLevel = 2; // the page's point candidates are cached from level 2
        gAutoPointMark = true;
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void trianglesGetTheirVerticesMarked()
    {
        ZrDrawWidget page;
        const ZrVector a(1000, 1000), b(5000, 1000), c(3000, 4000);
        ZrFigure *first = addTriangle(page, a, b, c);
        QCOMPARE(markedPoints(page), (QVector<MarkedPoint> {{"A", a}, {"B", b}, {"C", c}}));
        // Each mark is attached to its vertex and known to the triangle.
        QCOMPARE(first->dependents.size(), 3);
        // Item 0 is the triangle itself; its marks follow at 1 to 3.
        ZrFigure *markA = page.figures.items.at(1);
        QCOMPARE(markA->points.at(0)->attachment().firstFigureId, qint32(first->id));
        // Point 1 of a mark places its label: 250 units right of the vertex and 250 above it, as y
        // grows downwards.
        QCOMPARE(markA->points.at(1)->position, a + ZrVector(250, -250));

        const ZrVector d(10000, 1000), e(14000, 1000), f(12000, 4000);
        addTriangle(page, d, e, f);
        QCOMPARE(markedPoints(page).mid(3), (QVector<MarkedPoint> {{"D", d}, {"E", e}, {"F", f}}));

        page.undo(); // the marks are one group, after the figure's own
        // Two triangles with three marks each make 8 figures. The first undo takes the three
        // newest marks and leaves 5, the second takes the triangle and leaves 4.
        QCOMPARE(page.figures.items.size(), 5);
        page.undo();
        QCOMPARE(page.figures.items.size(), 4);
    }

    void noMarkWhereOneIsNear()
    {
        ZrDrawWidget page;
        addTriangle(page, ZrVector(1000, 1000), ZrVector(5000, 1000), ZrVector(3000, 4000));
        // Shares one vertex (within 20 units of mark B) with the first.
        addTriangle(page, ZrVector(5015, 1000), ZrVector(9000, 1000), ZrVector(7000, 4000));
        const QVector<MarkedPoint> marks = markedPoints(page);
        // Three marks from the first triangle and two from the second, whose vertex at x 5015 is
        // only 15 units from mark B.
        QCOMPARE(marks.size(), 5);
        // The skipped vertex uses up no letter: the next mark is D.
        QCOMPARE(marks.at(3), (MarkedPoint {"D", ZrVector(9000, 1000)}));
    }

    void markedPointNear_data()
    {
        QTest::addColumn<ZrVector>("at");
        QTest::addColumn<bool>("near");
        // The limit itself is outside: 19.9 units count as near, 20 do not.
        QTest::newRow("19.9 units") << ZrVector(1019.9, 1000) << true;
        QTest::newRow("20 units") << ZrVector(1000, 1020) << false;
    }
    void markedPointNear()
    {
        QFETCH(ZrVector, at);
        QFETCH(bool, near);
        ZrDrawWidget page;
        ZrFigure *point = place(gFigureRegistry.create(ToolMarkedPoint, 0),
            {ZrVector(1000, 1000), ZrVector(1250, 750)});
        // Appended straight to the list, past `addFigure`, so that the page holds this one mark
        // and nothing made on its behalf.
        page.figures.append(point);
        QCOMPARE(page.markedPointNear(at), near);
    }

    void centreNameOncePerPage()
    {
        {
            // The inner scope destroys the settings object, and so stores the value, before the
            // page is made.
            QSettings settings;
            settings.setValue(QStringLiteral("Annotated Point/Text"), QStringLiteral("P1"));
        }
        ZrDrawWidget page;
        addCentreFigure(page, ZrVector(3000, 3000));
        addCentreFigure(page, ZrVector(9000, 3000));
        addCentreFigure(page, ZrVector(15000, 3000));
        // The first centre takes O. The second falls back to the stored text P1, and the third
        // counts on from it to P2.
        QCOMPARE(markedPoints(page),
            (QVector<MarkedPoint> {{"O", ZrVector(3000, 3000)}, {"P1", ZrVector(9000, 3000)},
                {"P2", ZrVector(15000, 3000)}}));
    }

    void noMarksWhileMarkingIsOff()
    {
        gAutoPointMark = false;
        ZrDrawWidget page;
        addTriangle(page, ZrVector(1000, 1000), ZrVector(5000, 1000), ZrVector(3000, 4000));
        QCOMPARE(page.figures.items.size(), 1);
        // The triangle's own group is the only one; no empty group is opened for marks.
        QCOMPARE(page.undoList()->currentGroup(), 1);
    }

    void markedPointToolNamesDraggedPoints()
    {
        gadLevel = 0;
        ZrDrawWidget page;
        ZrPageGestures gestures(page);
        page.setTool(ToolMarkedPoint);
        // The press gives the point and the release gives the label's place.
        gestures.drag(QPoint(1000, 1000), QPoint(1500, 800));
        gestures.drag(QPoint(5000, 1000), QPoint(5500, 800));
        gestures.click(QPoint(9000, 1000));
        const QVector<MarkedPoint> marks = markedPoints(page);
        QCOMPARE(marks,
            (QVector<MarkedPoint> {{"A", ZrVector(1000, 1000)}, {"B", ZrVector(5000, 1000)},
                {"", ZrVector(9000, 1000)}}));
        QCOMPARE(page.figures.items.at(0)->points.at(1)->position, ZrVector(1500, 800));
        QCOMPARE(page.figures.items.at(2)->pointCount, 1); // a click keeps the label at the point
        // The clicked mark has an empty label and leaves the last name at B.
        QCOMPARE(page.lastPointName, QStringLiteral("B"));
    }

    void compassFiguresShareTheOpening()
    {
        ZrDrawWidget page;
        auto *first = dynamic_cast<ZrTestCompass *>(page.createFigure(ToolCircleCompass));
        QVERIFY(first && first->setsCompassRadius);
        // At 0 the opening is claimed by a first compass figure whose radius is not known yet.
        QCOMPARE(page.compassOpening, 0);
        place(first, {ZrVector(1000, 1000), ZrVector(4000, 1000)});
        // No gesture sets the radius here, so the test does it before `addFigure` passes it on as
        // the page's opening.
        first->radius = 3000;
        page.addFigure(first);
        QCOMPARE(page.compassOpening, 3000);
        auto *arc = dynamic_cast<ZrTestCompass *>(page.createFigure(ToolArcCompass));
        // With an opening known, the next compass figure takes it over and does not set it again.
        QVERIFY(arc && !arc->setsCompassRadius);
        QCOMPARE(arc->radius, 3000);
        QCOMPARE(arc->constantSet.data(), &page.constants);
    }

    void annotationSlotsMakeNothingWithoutTheirFigure()
    {
        ZrDrawWidget page;
        page.pressPos = QPoint(700, 800);
        page.addAnnotation(ZrAnnotation());
        page.addAnnotation();
        // Neither overload leaves a figure behind, pending or on the page, yet the click point has
        // taken over the press position.
        QVERIFY(!page.pendingFigure);
        QVERIFY(page.figures.items.isEmpty());
        QCOMPARE(page.clickPoint, ZrVector(700, 800));
    }
};

ZR_TEST_MAIN(TestZrDrawWidgetCreation)
#include "tst_zrdrawwidgetcreation.moc"
