/*
 * Checks that figure creation turns a tool code and an option into a figure with the right class,
 * stored code, mode, brush and pen, and that each registry numbers and owns its own figures. The
 * test figures are registered once, before anything is created, and shared drawing state is reset
 * before each test function or data row. Tests that create figures use a local registry, so ids
 * start at 0. The last tests pin the placement style of tool codes, including codes outside the
 * usual range.
 */
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

/// The factory's generic steps over test registrations, the registry's ids,
/// look-ups and ownership, and the placement table.
class TestGADFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    // Several codes share one stored code: 22, 24, 25 and 26 all become 23, and mode and fill tell
    // them apart. The option reaches the mode for code 1 (option 1 gives mode 1), but not for
    // text, where code 23 with option 1 still gives mode 0.
    void createsByTheTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("brushStyle");
        QTest::addColumn<int>("penStyle");
        const int solid = int(Qt::SolidLine);
        const int noPen = int(Qt::NoPen);
        const int none = int(Qt::NoBrush);
        const int cross = int(Qt::CrossPattern);
        QTest::newRow("line") << 1 << 1 << 1 << "ZrTestFigure" << 1 << none << solid;
        QTest::newRow("midpoint line keeps its code")
            << 2 << 0 << 2 << "ZrTestFigureMid" << 0 << none << solid;
        QTest::newRow("ray keeps its code")
            << 3 << 0 << 3 << "ZrTestFigureRay" << 0 << none << solid;
        QTest::newRow("auto maths") << 22 << 0 << 23 << "ZrTestFigure" << 2 << none << noPen;
        QTest::newRow("text") << 23 << 1 << 23 << "ZrTestFigure" << 0 << none << noPen;
        QTest::newRow("equation") << 24 << 0 << 23 << "ZrTestFigure" << 1 << none << noPen;
        QTest::newRow("filled text keeps the family brush")
            << 25 << 0 << 23 << "ZrTestFigure" << 0 << cross << solid;
        QTest::newRow("filled equation") << 26 << 0 << 23 << "ZrTestFigure" << 1 << cross << solid;
    }

    void createsByTheTable()
    {
        QFETCH(int, code);
        QFETCH(int, option);
        QFETCH(int, stored);
        QFETCH(QString, className);
        QFETCH(int, mode);
        QFETCH(int, brushStyle);
        QFETCH(int, penStyle);
        // The current fill is set to a pattern so that its effect shows: filled codes 25 and 26
        // must carry it, while the other rows must still end with no brush.
        gCurrentFillStyle = int(Qt::CrossPattern);
        GADFactory registry;
        ZrFigure *figure = registry.create(code, option);
        // Put back before the first check, because a failing check returns from the function at
        // once and would leave the pattern set.
        gCurrentFillStyle = int(Qt::NoBrush);
        QVERIFY(figure);
        QCOMPARE(figure->typeCode, stored);
        QCOMPARE(QString::fromLatin1(figure->metaObject()->className()), className);
        // The class name check above returns on a mismatch, so this cast is reached only for the
        // test classes named in the table.
        QCOMPARE(static_cast<ZrTestFigure *>(figure)->testData()->mode, mode);
        QCOMPARE(int(figure->style->brush.style()), brushStyle);
        QCOMPARE(int(figure->style->pen.pen.style()), penStyle);
        QCOMPARE(figure->factory, &registry);
        QCOMPARE(registry.figureAt(0), figure);
    }

    // A refused code returns null and uses up no id. Text gets 0, the gallery code is then
    // refused, and the line still gets 1, so ids stay equal to positions in the registry.
    void idsSkipNothingForCodesWithoutEntries()
    {
        GADFactory registry;
        QCOMPARE(registry.create(ToolSelect, 0), nullptr);
        QCOMPARE(registry.create(ToolGallerySelect, 0), nullptr);
        QCOMPARE(registry.create(-1, 0), nullptr);
        QCOMPARE(registry.create(70, 0), nullptr);
        QCOMPARE(registry.size(), 0);
        QCOMPARE(registry.create(ToolText, 0)->id, 0);
        QCOMPARE(registry.create(ToolGallerySelect, 0), nullptr);
        QCOMPARE(registry.create(ToolLine, 0)->id, 1);
        // Registration refuses 70 and -1, the same out-of-range codes that creation refused above.
        QVERIFY(!GADFactory::registerType(70, GADFactory::Entry()));
        QVERIFY(!GADFactory::registerType(-1, GADFactory::Entry()));
    }

    void figureAt()
    {
        GADFactory registry;
        ZrFigure *first = registry.create(1, 0);
        ZrFigure *second = registry.create(2, 0);
        QCOMPARE(registry.figureAt(0), first);
        QCOMPARE(registry.figureAt(1), second);
        QVERIFY(!registry.figureAt(-1));
        QVERIFY(!registry.figureAt(2));
    }

    void registerFigure()
    {
        GADFactory registry;
        GADFactory other;
        ZrFigure *first = registry.create(1, 0);
        ZrFigure *second = registry.create(1, 0);
        // A figure just read holds its stored id until registered again.
        second->id = 57;
        // The stale 57 must not decide the result: the figure still sits at position 1, so 1 is
        // returned and written back, and no second entry is added.
        QCOMPARE(registry.registerFigure(second), 1);
        QCOMPARE(second->id, 1);
        QCOMPARE(registry.size(), 2);
        QCOMPARE(registry.registerFigure(first), 0);
        // A figure from elsewhere is appended and owned from then on.
        auto *adopted = new ZrTestFigure;
        QCOMPARE(registry.registerFigure(adopted), 2);
        QCOMPARE(adopted->factory, &registry);
        QCOMPARE(registry.figureAt(2), adopted);
        QCOMPARE(registry.registerFigure(nullptr), -1);
        QCOMPARE(other.size(), 0);
    }

    void clearDeletesEveryFigure()
    {
        GADFactory registry;
        // A QPointer turns null when its object is deleted, so deletion can be checked without
        // touching freed memory.
        QPointer<ZrFigure> first = registry.create(1, 0);
        QPointer<ZrFigure> second = registry.create(23, 0);
        registry.clear();
        QVERIFY(first.isNull() && second.isNull());
        QCOMPARE(registry.size(), 0);
        // Numbering starts again at 0 after clearing.
        QCOMPARE(registry.create(1, 0)->id, 0);
    }

    void placementStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("1") << 1 << QList<int> {0};
        QTest::newRow("2") << 2 << QList<int> {12};
        QTest::newRow("3") << 3 << QList<int> {53};
        QTest::newRow("4") << 4 << QList<int> {48};
        QTest::newRow("5") << 5 << QList<int> {28, 39};
        QTest::newRow("6") << 6 << QList<int> {29};
        QTest::newRow("8") << 8
                           << QList<int> {3, 10, 14, 15, 16, 17, 18, 30, 31, 32, 33, 34, 35, 41, 42,
                                  44, 45, 46, 47, 49};
        QTest::newRow("9") << 9 << QList<int> {40};
        QTest::newRow("10") << 10 << QList<int> {19, 36};
        QTest::newRow("12") << 12 << QList<int> {22, 23, 24, 25, 26};
        QTest::newRow("13") << 13 << QList<int> {27};
    }

    void placementStyle()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, codes);
        for (int code : codes)
            QCOMPARE(GADFactory::placementStyle(code), style);
    }

    void placementStyleOfTheOtherCodes()
    {
        // Holds every code from the rows of placementStyle_data. A code given a style there must
        // be added here too, or the loop below expects 0 for it and fails.
        const QList<int> listed = {0, 12, 53, 48, 28, 39, 29, 3, 10, 14, 15, 16, 17, 18, 30, 31, 32,
            33, 34, 35, 41, 42, 44, 45, 46, 47, 49, 40, 19, 36, 22, 23, 24, 25, 26, 27};
        for (int code = 1; code <= 65; ++code) {
            if (!listed.contains(code))
                QCOMPARE(GADFactory::placementStyle(code), 0);
        }
        // Codes from 66 up and negative ones fall back to style 11, not to the 0 of unlisted codes
        // within 1 to 65.
        for (int code : {66, 69, 70, 1000, -1, -100})
            QCOMPARE(GADFactory::placementStyle(code), 11);
    }
};

// The class has Q_OBJECT in a source file, so its generated moc code has to be included after the
// class definition.
ZR_TEST_MAIN(TestGADFactory)
#include "tst_gadfactory.moc"
