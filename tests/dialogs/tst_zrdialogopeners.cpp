#include "GADFactory.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrEdgeDialogOpener.h"
#include "ZrEditDataPolygon.h"
#include "ZrFakeInteraction.h"
#include "ZrFigAngleMark.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrFigArcBase.h"
#include "ZrFigCircleBase.h"
#include "ZrFigClock.h"
#include "ZrFigGridDot.h"
#include "ZrFigLine.h"
#include "ZrFigNorm.h"
#include "ZrFigNumberLine.h"
#include "ZrFigPolygon.h"
#include "ZrFigRegPoly.h"
#include "ZrFigRoundRect.h"
#include "ZrFigSmoothLine.h"
#include "ZrFigTriangle.h"
#include "ZrFigTriangleBase.h"
#include "ZrFigVenn.h"
#include "ZrInstrumentDialogOpener.h"
#include "ZrInstrumentFigures.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrTextFigures.h"
#include "ZrTreeDialogOpener.h"
#include "ZrTreeFigures.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {
/// A figure of the code with its points on a circle about (5000, 5000).
ZrFigure *placed(GADFactory &registry, int code)
{
    ZrFigure *figure = registry.create(code, 0);
    auto *polygon = dynamic_cast<ZrFigPolygon *>(figure);
    // A polygon's vertices, and the point that follows the pointer.
    if (polygon && !dynamic_cast<ZrFigRegPolyCR *>(figure)) {
        polygon->pointCount = 4;
        polygon->points.resize(5);
        polygon->polygonData()->padEdges(4);
    }
    const int count = qMax(2, figure->pointCount);
    for (int k = 0; k < count; ++k) {
        const double angle = 2 * 3.14159265358979 * k / count + 0.3;
        figure->points.editPoint(k)->position
            = ZrVector(5000 + 2000 * std::cos(angle), 5000 + 2000 * std::sin(angle));
    }
    if (auto *triangle = dynamic_cast<ZrFigTriangleBase *>(figure))
        triangle->triangle.remeasure = true;
    figure->recompute();
    return figure;
}
} // namespace

/// The openers this library installs in the figure libraries' seams.
class TestZrDialogOpeners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
        registerTextFigures();
        registerTreeFigures();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase()
    {
        ZrGridDotDialogOpener::install(nullptr);
        ZrLineDialogOpener::install(nullptr);
        ZrArcDialogOpener::install(nullptr);
        ZrSmoothLineDialogOpener::install(nullptr);
        ZrEdgeDialogOpener::install(nullptr);
        ZrCircleDialogOpener::install(nullptr);
        ZrAngleMarkDialogOpener::install(nullptr);
        ZrMarkedPointDialogOpener::install(nullptr);
        ZrTriangleDialogOpener::install(nullptr);
        ZrRegPolyDialogOpener::install(nullptr);
        ZrRoundRectDialogOpener::install(nullptr);
        ZrClockDialogOpener::install(nullptr);
        ZrInstrumentDialogOpener::install(nullptr);
        ZrNumberLineDialogOpener::install(nullptr);
        ZrNormDistDialogOpener::install(nullptr);
        ZrVennDialogOpener::install(nullptr);
        ZrTreeDialogOpener::install(nullptr);
        ZrDrawingTestState::reset();
    }

    /// Each family opens its dialog through the seam instead of beeping; a
    /// figure without a dialog still beeps.
    void familiesOpenTheirDialogs_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("title");
        const auto rows = [](std::initializer_list<int> codes, const QString &title) {
            for (const int code : codes)
                QTest::addRow("%d", code) << code << title;
        };
        rows({1, 2, 3, 4, 5, 6}, QStringLiteral("Line Properties"));
        rows({44, 45, 46, 47}, QStringLiteral("Arc Properties"));
        rows({28, 29, 39}, QStringLiteral("Smooth Line Properties"));
        rows({40}, QStringLiteral("Bezier Curve Properties"));
        rows({36, 13, 14, 15, 16, 17, 18, 19, 31, 32, 33, 34, 35},
            QStringLiteral("Edge Properties"));
        rows({8, 9, 10, 11, 12, 41, 42, 43}, QStringLiteral("Circle Properties"));
        rows({27, 69}, QStringLiteral("Marked Point Properties"));
        rows({30}, QStringLiteral("Triangle Properties"));
        rows({37, 38}, QStringLiteral("Regular Polygon Properties"));
        rows({20}, QStringLiteral("Rounded Rectangle Properties"));
        rows({48, 49}, QStringLiteral("Angle Mark Properties"));
        rows({51}, QStringLiteral("Protractor Properties"));
        rows({7}, QStringLiteral("Ruler Properties"));
        rows({52}, QStringLiteral("Bearings Properties"));
        rows({63}, QStringLiteral("Clock Properties"));
        rows({61}, QStringLiteral("Unit Circle Properties"));
        rows({59}, QStringLiteral("Number Line Properties"));
        rows({56}, QStringLiteral("Normal Distribution Properties"));
        rows({57}, QStringLiteral("Two Circle Venn Diagram Properties"));
        rows({58}, QStringLiteral("Three Circle Venn Diagram Properties"));
        rows({62}, QStringLiteral("Tree Diagram Properties"));
        // No dialog: the half-circle protractor.
        rows({50}, QString());
    }
    void familiesOpenTheirDialogs()
    {
        QFETCH(int, typeCode);
        QFETCH(QString, title);
        registerDialogOpeners();
        GADFactory registry;
        ZrFigure *figure = placed(registry, typeCode);
        QVERIFY(figure);
        // A vertex lies on a side of every figure made of sides.
        const ZrVector at = figure->points.mappedPoint(0);
        const QPoint press(qRound(at.x), qRound(at.y));
        auto &fake = ZrFakeInteraction::active();
        const int answer = figure->showProperties(nullptr, press, press);
        // The normal curves' edit is the canvas's step whatever the dialog.
        QCOMPARE(answer, typeCode == ToolNormalCurve ? 1 : 0);
        QCOMPARE(fake.dialogRequests, title.isEmpty() ? QStringList() : QStringList {title});
        QCOMPARE(fake.beeps, title.isEmpty() ? 1 : 0);
    }

    void gridPaperOpensItsDialog()
    {
        registerDialogOpeners();
        QVERIFY(ZrGridDotDialogOpener::installed());
        ZrFigGridDot paper;
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers.append([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("majorSize"))->setText("9mm");
            return int(QDialog::Accepted);
        });
        QCOMPARE(paper.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.dialogRequests, QStringList {"Dots / Grid Properties"});
        QCOMPARE(paper.gridData()->majorSize, QStringLiteral("9mm"));
        QCOMPARE(fake.beeps, 0);
    }
};

ZR_TEST_MAIN(TestZrDialogOpeners)
#include "tst_zrdialogopeners.moc"
