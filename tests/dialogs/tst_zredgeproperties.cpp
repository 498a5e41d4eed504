#include "GADFactory.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataPolygon.h"
#include "ZrEditDataRect.h"
#include "ZrFakeInteraction.h"
#include "ZrFigPolygon.h"
#include "ZrFigRectangle.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {
/// A square polygon of side 4000 from (1000, 1000).
ZrFigPolygon *square(GADFactory &registry)
{
    auto *polygon = static_cast<ZrFigPolygon *>(registry.create(ToolPolygon, 0));
    const ZrVector corners[] = {{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}};
    for (int k = 0; k < 4; ++k)
        polygon->points.editPoint(k)->position = corners[k];
    polygon->points.resize(5);
    polygon->pointCount = 4;
    polygon->polygonData()->padEdges(4);
    polygon->recompute();
    return polygon;
}

/// Chooses arrow 6 and answers; records the vertex button's state.
struct EdgeScript
{
    QString buttonText;
    bool buttonShown = false;
    std::function<int(QDialog *)> answer(int result, bool pressVertex)
    {
        return [this, result, pressVertex](QDialog *dialog) {
            auto *button = dialog->findChild<QPushButton *>(QStringLiteral("vertex"));
            buttonText = button->text();
            buttonShown = !button->isHidden();
            auto *arrow = dialog->findChild<QComboBox *>(QStringLiteral("midArrow"));
            arrow->setCurrentIndex(arrow->findData(6));
            if (pressVertex) {
                button->click();
                return dialog->result();
            }
            return result;
        };
    }
};
} // namespace

/// The edge dialog on the sides of polygons and rectangles.
class TestZrEdgeProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShapeFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void aRectangleSideHasNoVertexButton()
    {
        GADFactory registry;
        auto *rectangle = static_cast<ZrFigRectangle *>(registry.create(ToolRectangle, 0));
        const ZrVector corners[] = {{1000, 1000}, {5000, 1000}, {5000, 4000}, {1000, 4000}};
        for (int k = 0; k < 4; ++k)
            rectangle->points.editPoint(k)->position = corners[k];
        rectangle->recompute();
        EdgeScript script;
        ZrFakeInteraction::active().dialogAnswers << script.answer(QDialog::Accepted, false);
        rectangle->showProperties(nullptr, QPoint(3000, 1000), QPoint());
        QCOMPARE(ZrFakeInteraction::active().dialogRequests,
            QStringList {QStringLiteral("Edge Properties")});
        QVERIFY(!script.buttonShown);
        int arrows = 0;
        for (const ZrEdgeData &edge : rectangle->rectData()->edges)
            arrows += edge.midArrow == 6;
        QCOMPARE(arrows, 1);
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    void aPolygonSide_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<bool>("pressVertex");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("arrowOnSide0");
        QTest::newRow("ok on a side") << QPoint(3000, 1000) << false << int(QDialog::Accepted)
                                      << QStringLiteral("Add Vertex") << 4 << 6;
        QTest::newRow("cancel on a side") << QPoint(3000, 1000) << false << int(QDialog::Rejected)
                                          << QStringLiteral("Add Vertex") << 4 << 0;
        QTest::newRow("add a vertex")
            << QPoint(3000, 1000) << true << 0 << QStringLiteral("Add Vertex") << 5 << 0;
        QTest::newRow("delete a vertex")
            << QPoint(1000, 1000) << true << 0 << QStringLiteral("Delete Vertex") << 3 << 0;
    }
    void aPolygonSide()
    {
        QFETCH(QPoint, click);
        QFETCH(bool, pressVertex);
        QFETCH(int, result);
        GADFactory registry;
        ZrFigPolygon *polygon = square(registry);
        EdgeScript script;
        ZrFakeInteraction::active().dialogAnswers << script.answer(result, pressVertex);
        polygon->showProperties(nullptr, click, QPoint());
        QVERIFY(script.buttonShown);
        QTEST(script.buttonText, "buttonText");
        QTEST(polygon->pointCount, "vertices");
        QTEST(polygon->polygonData()->edge(0).midArrow, "arrowOnSide0");
    }
};

ZR_TEST_MAIN(TestZrEdgeProperties)
#include "tst_zredgeproperties.moc"
