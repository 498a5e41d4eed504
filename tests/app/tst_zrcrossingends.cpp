#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADBase.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace ZrProgramTest;

namespace {
constexpr double pi = 3.14159265358979323846;

// The lesson's figures in painting order.
enum LessonFigure { Circle = 0, Diameter = 1, LineAC = 2, LineBC = 3, Mark = 4 };

/// The angle in a semicircle, as the fixture holds it: where C stands on
/// the circle and whether B-C and the mark still hold at C.
struct Lesson
{
    explicit Lesson(ZrPageGestures &g) : g(g) { }

    ZrFigure *figure(int which) const { return g.page()->figures.items.at(which); }
    ZrVector centre() const { return figure(Circle)->points.mappedPoint(0); }
    double radius() const
    {
        return GADMath::norm(figure(Circle)->points.mappedPoint(1) - centre());
    }
    /// The point of the circle at degrees anticlockwise from B, on screen.
    ZrVector onCircle(double degrees) const
    {
        const double a = degrees * pi / 180.0;
        return centre() + ZrVector(radius() * std::cos(a), -radius() * std::sin(a));
    }
    ZrVector c() const { return figure(LineAC)->points.mappedPoint(1); }
    double degreesOfC() const
    {
        const ZrVector d = c() - centre();
        return std::atan2(-d.y, d.x) * 180.0 / pi;
    }
    /// What is wrong with the drawing, or nothing: B-C's end at C, C on the
    /// circle, the mark at C and between the two lines.
    QString fault() const
    {
        const double unit = g.unitsPerPixel();
        const ZrVector bcEnd = figure(LineBC)->points.mappedPoint(1);
        if (GADMath::norm(bcEnd - c()) > 1e-6 * radius())
            return QStringLiteral("B-C ends at (%1, %2), C is at (%3, %4)")
                .arg(bcEnd.x)
                .arg(bcEnd.y)
                .arg(c().x)
                .arg(c().y);
        if (std::fabs(GADMath::norm(c() - centre()) - radius()) > unit)
            return QStringLiteral("C is off the circle");
        if (figure(LineBC)->points.at(1)->attachment().kind != ZrAttachmentKind::Intersection)
            return QStringLiteral("B-C's end is no longer attached");
        if (g.page()->figures.items.size() != 5 || figure(Mark)->typeCode != 48)
            return QStringLiteral("the mark is gone");
        const ZrVector vertex = figure(Mark)->points.mappedPoint(0);
        if (GADMath::norm(vertex - c()) > 1e-6 * radius())
            return QStringLiteral("the mark is at (%1, %2)").arg(vertex.x).arg(vertex.y);
        const ZrVector toA = figure(LineAC)->points.mappedPoint(0) - c();
        const ZrVector toB = figure(LineBC)->points.mappedPoint(0) - c();
        const double cosine = GADMath::dot(toA, toB) / (GADMath::norm(toA) * GADMath::norm(toB));
        if (std::fabs(cosine) > 1e-9)
            return QStringLiteral("the angle at C has cosine %1").arg(cosine);
        return QString();
    }

    /// Selects A-C by its body and drags C along the circle through the
    /// given angles, one move each, releasing at the last.
    void dragC(const QList<double> &through)
    {
        // Near A the line runs close to the circle: clicks at one place,
        // each after Escape, pick the figures there in turn.
        const ZrVector a = figure(LineAC)->points.mappedPoint(0);
        const QPoint body = g.toWidget(GADMath::scaled(a + c(), 0.5));
        for (int click = 0; click < 4; ++click) {
            g.click(body);
            if (g.page()->selection.items.contains(figure(LineAC)))
                break;
            g.key(Qt::Key_Escape);
        }
        QCOMPARE(g.page()->selection.items.size(), 1);
        QCOMPARE(g.page()->selection.items.at(0), figure(LineAC));
        const QPoint from = g.toWidget(c());
        g.hover(from + QPoint(1, 1));
        g.hover(from);
        g.press(from);
        for (double degrees : through)
            g.dragTo(g.toWidget(onCircle(degrees)));
        g.release(g.toWidget(onCircle(through.last())));
    }

    ZrPageGestures &g;
};

/// The angles a drag from `from` to `to` passes, one move each.
QList<double> path(double from, double to, int moves)
{
    QList<double> out;
    for (int i = 1; i <= moves; ++i)
        out << from + (to - from) * i / moves;
    return out;
}
} // namespace

/// Ends attached at a crossing keep that crossing in the real window,
/// however far one drag goes.
class TestZrCrossingEnds : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void theAngleInASemicircleFollowsC_data()
    {
        QTest::addColumn<QList<double>>("drags");
        QTest::addColumn<QList<int>>("moves");
        // Each drag goes from where C stands to the angle given, in so many
        // moves of the pointer.
        QTest::newRow("120, one move") << QList<double> {120} << QList<int> {1};
        QTest::newRow("150, one move") << QList<double> {150} << QList<int> {1};
        QTest::newRow("120, many moves") << QList<double> {120} << QList<int> {30};
        QTest::newRow("150, many moves") << QList<double> {150} << QList<int> {45};
        QTest::newRow("120 and back, one move each")
            << QList<double> {120, 60} << QList<int> {1, 1};
        QTest::newRow("120 in one move, back in many")
            << QList<double> {120, 60} << QList<int> {1, 20};
        QTest::newRow("below the diameter, one move") << QList<double> {-60} << QList<int> {1};
    }

    void theAngleInASemicircleFollowsC()
    {
        QFETCH(QList<double>, drags);
        QFETCH(QList<int>, moves);
        QTemporaryDir folder;
        const QString path = QFINDTESTDATA(QStringLiteral("data/lessons/semicircle-before.zrd"));
        QVERIFY(!path.isEmpty());
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        Lesson lesson(g);
        QCOMPARE(g.page()->figures.items.size(), 5);
        QCOMPARE(lesson.fault(), QString());
        const QByteArray before = pageBytes(g.page());
        const double start = lesson.degreesOfC();
        QVERIFY(std::fabs(start - 60) < 1);

        g.tool(ToolSelect);
        double at = start;
        for (int i = 0; i < drags.size(); ++i) {
            const double to = drags.at(i);
            lesson.dragC(::path(at, to, moves.at(i)));
            QVERIFY2(std::fabs(lesson.degreesOfC() - to) < 1,
                qPrintable(QStringLiteral("C at %1 degrees").arg(lesson.degreesOfC())));
            QCOMPARE(lesson.fault(), QString());
            at = to;
        }
        window->collection->grab();
        QCOMPARE(lesson.fault(), QString());
        const QByteArray dragged = pageBytes(g.page());

        // Undo gives the page back; redo the drag; both survive a reopen.
        for (int i = 0; i < drags.size(); ++i)
            action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), before);
        for (int i = 0; i < drags.size(); ++i)
            action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), dragged);
        const QString saved = folder.filePath(QStringLiteral("semicircle.zrd"));
        QVERIFY(window->saveFile(saved));
        reopen(window, saved);
        ZrPageGestures reopened(*window);
        Lesson again(reopened);
        QCOMPARE(pageBytes(reopened.page()), dragged);
        QCOMPARE(again.fault(), QString());
        // Back to where it began in one move, after the reopen too (where
        // A-C is long enough to be picked apart from the circle).
        if (std::fabs(again.degreesOfC()) < 125) {
            reopened.tool(ToolSelect);
            again.dragC({start});
            QCOMPARE(again.fault(), QString());
        }
    }
};

ZR_TEST_MAIN(TestZrCrossingEnds)
#include "tst_zrcrossingends.moc"
