#include "ZrGraphLessonWindow.h"

#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrConstantController.h"
#include "ZrConstantWidget.h"
#include "ZrDerivativeProperties.h"
#include "ZrFigAnnotation.h"
#include "ZrGQuickEntryPage.h"
#include "ZrIntegralProperties.h"
#include "ZrMarkedPointProperties.h"
#include "ZrPaintedLabel.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>

using namespace ZrProgramTest;

namespace {
/// The text an annotation shows, its parameters filled in.
QString shownText(const ZrAnnotation &annotation)
{
    QString html = annotation.text;
    annotation.substituteParameters(html);
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

/// The page's annotation figures.
QList<ZrFigAnnotation *> pageAnnotations(ZrDraw5 &window)
{
    QList<ZrFigAnnotation *> found;
    for (ZrFigure *figure : page(window)->figures.items)
        if (auto *annotation = dynamic_cast<ZrFigAnnotation *>(figure))
            found << annotation;
    return found;
}

/// A right click with the graph's tool, the menu answered with the text.
void rightClickMenu(GraphWindow &w, QPoint at, const QString &answer)
{
    ZrFakeInteraction::active().menuAnswers << answer;
    w.g.hover(at + QPoint(1, 1));
    w.g.hover(at);
    w.window->collection->repaint();
    QWidget *target = w.window->collection;
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
            type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// The pixels that differ between two images inside the box.
int changedPixels(const QImage &a, const QImage &b, QRect box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

/// A box of the side around the point.
QRect around(QPoint at, int side = 6)
{
    return QRect(at - QPoint(side / 2, side / 2), QSize(side, side));
}

/// The graph alone selected again, as a click on it leaves it.
void reselect(GraphWindow &w)
{
    page(*w.window)->clearSelection();
    page(*w.window)->selection.append(w.figure);
    w.window->collection->repaint();
}

/// "at" typed into the dialog of the tangent line under the pointer, opened
/// from its menu.
void typeTangentAt(GraphWindow &w, QPoint where, const QString &at)
{
    ZrFakeInteraction::active().dialogAnswers << [at](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrDerivativeProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->at->selectAll();
        QTest::keyClicks(properties->at, at);
        properties->accept();
        return properties->result();
    };
    reselect(w);
    w.use(w.bar->select);
    rightClickMenu(w, where, QStringLiteral("Edit Properties..."));
    w.window->collection->repaint();
}

QImage shownImage(ZrDraw5 &window)
{
    page(window)->clearSelection();
    page(window)->updateAll();
    QApplication::processEvents();
    return window.collection->grab().toImage();
}

/// How far a label's anchor, as the window shows it, lies from the graph's
/// point (x, y). The window is painted before the point is mapped.
double anchorDistance(GraphWindow &w, const ZrFigAnnotation &label, double x, double y)
{
    shownImage(*w.window);
    const QPointF anchor = label.annotation().scaledAnchor().toQPointF();
    return QLineF(anchor, QPointF(w.at(x, y))).length();
}

/// The graph's Scales page set to the ranges through its dialog (a right
/// click on the empty plane at the value), one undo step.
void setScales(GraphWindow &w, QPointF emptyAt, const QStringList &ranges)
{
    ZrFakeInteraction::active().dialogAnswers << [ranges](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        dialog->show();
        properties->setCurrentPage(properties->scalesPage);
        const char *names[] = {"xMin", "xMax", "yMin", "yMax"};
        for (int i = 0; i < ranges.size(); ++i) {
            auto *field = properties->scalesPage->findChild<QLineEdit *>(QLatin1String(names[i]));
            field->selectAll();
            QTest::keyClicks(field, ranges[i]);
        }
        properties->accept();
        return properties->result();
    };
    rightClickMenu(w, w.at(emptyAt.x(), emptyAt.y()), QString());
}

/// The pixels of the box that pass the test.
int pixelsWhere(const QImage &image, QRect box, const std::function<bool(QColor)> &test)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool isCurveBlue(QColor c)
{
    return c.blue() > 150 && c.red() < 100;
}
} // namespace

/// A lesson's graph used in depth in the real window: point labels,
/// integrals of every kind, marked points on curves, constants, other
/// function kinds, the plane's view and its dialogs.
class TestZrGraphWorkflows : public QObject
{
    Q_OBJECT

private slots:

    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void pointLabelsFollowTheirFunction_data();
    void pointLabelsFollowTheirFunction();
    void aPointLabelMovesWithItsGraph();
    void aPointLabelIsSelectedAndDraggedByItsBox();
    void integralsOfEveryKind_data();
    void integralsOfEveryKind();
    void anExactIntegralShowsTheDigitsItHolds_data();
    void anExactIntegralShowsTheDigitsItHolds();
    void markedPointFollowsItsCurve();
    void constantsMoveCurvesAndOverlays();
    void tablesOfPolarAndParametricFunctions_data();
    void tablesOfPolarAndParametricFunctions();
    void keysAndMouseMoveTheView();
    void theFunctionMenuTogglesAreUndone_data();
    void theFunctionMenuTogglesAreUndone();
    void aRichGraphSavesAndReopens();
    void integralsAreRefusedOnParametricCurves();
    void theGraphDialogSetsTheViewAndAxes();
    void aTableIsSetUpInItsDialog();
    void aPointLabelStaysWhenItsPointIsGone();
    void shadingShowsAfterAChangeOfScales();
    void aParametricCurveStopsAtThePlaneEdge();
    void theImplicitCircleIsClosed();
    void aTangentShowsItsExactEquation_data();
    void aTangentShowsItsExactEquation();
    void aFirstPressOnATableGoesToTheGraph();
    void theConstantsPanelFollowsTheGraphDialog();
    void anIncompleteTextDrawsNothing_data();
    void anIncompleteTextDrawsNothing();
    void aTangentOnAParametricCurveIsTheCurves();
    void aSmallPlaneFromQuickEntryNamesItsTicks();
    void aTangentDragIsOneUndoStep_data();
    void aTangentDragIsOneUndoStep();
    void theTangentToolWorksOnClosedCurves_data();
    void theTangentToolWorksOnClosedCurves();
    void integralLabelsDrawTheFormulaAsPreviewed_data();
    void integralLabelsDrawTheFormulaAsPreviewed();
    void theTangentToolWorksWhereverAClosedCurveIsClicked_data();
    void theTangentToolWorksWhereverAClosedCurveIsClicked();
};

/// A point's label added from the graph's menu shows the point; it follows
/// when the function is typed again and comes back after a reopen.
void TestZrGraphWorkflows::pointLabelsFollowTheirFunction_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("retyped");
    QTest::addColumn<QString>("followed");
    QTest::newRow("maximum") << QStringList {"y=-(x-1)^2+2"} << QPointF(1, 2)
                             << "Local Maximum ( 1 , 2 )" << QStringList {"y=-(x-2)^2+3"}
                             << "Local Maximum ( 2 , 3 )";
    QTest::newRow("x intercept") << QStringList {"y=x-2"} << QPointF(2, 0)
                                 << "x Intercept ( 2 , 0 )" << QStringList {"y=x-3"}
                                 << "x Intercept ( 3 , 0 )";
    QTest::newRow("y intercept") << QStringList {"y=x+2"} << QPointF(0, 2)
                                 << "y Intercept ( 0 , 2 )" << QStringList {"y=x+3"}
                                 << "y Intercept ( 0 , 3 )";
    QTest::newRow("intersection") << QStringList {"y=x", "y=4-x"} << QPointF(2, 2)
                                  << "Point of Intersection ( 2 , 2 )"
                                  << QStringList {"y=x", "y=6-x"}
                                  << "Point of Intersection ( 3 , 3 )";
}

void TestZrGraphWorkflows::pointLabelsFollowTheirFunction()
{
    QFETCH(QStringList, functions);
    QFETCH(QPointF, point);
    QFETCH(QString, label);
    QFETCH(QStringList, retyped);
    QFETCH(QString, followed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.zrd"));
    QByteArray drawn;
    QImage shown;
    {
        GraphWindow w(functions);
        w.window->collection->repaint();
        const QPoint at = w.at(point.x(), point.y());
        w.g.hover(at + QPoint(1, 1));
        w.g.hover(at);
        QVERIFY(page(*w.window)->hoverAnnotation.shown);
        QCOMPARE(shownText(page(*w.window)->hoverAnnotation), label);
        rightClickMenu(w, at, QStringLiteral("Add Annotation"));
        const QList<ZrFigAnnotation *> added = pageAnnotations(*w.window);
        QCOMPARE(added.size(), 1);
        QCOMPARE(shownText(added[0]->annotation()), label);
        // Painted where its figure stands: the anchor at the point, the box
        // at its corners.
        shownImage(*w.window);
        const ZrAnnotation &painted = added[0]->annotation();
        QVERIFY(QLineF(painted.scaledAnchor().toQPointF(), QPointF(at)).length() < 3);
        QVERIFY(QLineF(painted.boxRect.topLeft(), added[0]->points.point(1)).length() < 2);

        reselect(w);
        w.type(retyped);
        w.window->collection->repaint();
        QCOMPARE(shownText(added[0]->annotation()), followed);
        shown = shownImage(*w.window);
        drawn = pageBytes(page(*w.window));
        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!contents(path).isEmpty());
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    const QList<ZrFigAnnotation *> reopened = pageAnnotations(*window);
    QCOMPARE(reopened.size(), 1);
    QCOMPARE(shownImage(*window), shown);
    QCOMPARE(shownText(reopened[0]->annotation()), followed);
    QCOMPARE(pageBytes(page(*window)), drawn);
    window->collection->setModified(false);
}

/// A point's label is one undo step; it moves with its graph and back with
/// the graph's undo.
void TestZrGraphWorkflows::aPointLabelMovesWithItsGraph()
{
    GraphWindow w({QStringLiteral("y=-(x-1)^2+2")});
    const int groups = w.groups();
    rightClickMenu(w, w.at(1, 2), QStringLiteral("Add Annotation"));
    QCOMPARE(pageAnnotations(*w.window).size(), 1);
    QCOMPARE(w.groups(), groups + 1);
    w.undo();
    QCOMPARE(pageAnnotations(*w.window).size(), 0);
    w.redo();
    QCOMPARE(pageAnnotations(*w.window).size(), 1);
    ZrFigAnnotation *label = pageAnnotations(*w.window).first();
    QVERIFY(anchorDistance(w, *label, 1, 2) < 3);
    // Pressed while not selected, the graph moves.
    w.g.drag(w.at(-5, -5), w.at(-5, -5) + QPoint(120, 60));
    QVERIFY(
        QLineF(QPointF(w.at(1, 2)), QPointF(pixelOf(w.g, w.figure, ZrVector(1, 2)))).length() < 1);
    const double moved = anchorDistance(w, *label, 1, 2);
    QVERIFY2(moved < 3, qPrintable(QString::number(moved)));
    w.undo();
    QVERIFY(anchorDistance(w, *label, 1, 2) < 3);
}

/// A click on a label's box selects it, a drag moves the box and leaves the
/// anchor at its point, Delete removes it and Undo brings it back.
void TestZrGraphWorkflows::aPointLabelIsSelectedAndDraggedByItsBox()
{
    GraphWindow w({QStringLiteral("y=2x-19")});
    rightClickMenu(w, w.at(9.5, 0), QStringLiteral("Add Annotation"));
    QCOMPARE(pageAnnotations(*w.window).size(), 1);
    ZrFigAnnotation *label = pageAnnotations(*w.window).first();
    shownImage(*w.window);
    // The box reaches past the graph's frame on the right: a click there,
    // away from its corners, finds the label alone.
    const QPointF corner = label->points.point(2);
    const QPointF below = label->points.point(3);
    const QPoint box = QPointF(corner.x() - 20, (corner.y() + below.y()) / 2).toPoint();
    QVERIFY(!w.figure->distanceTest(w.g.toPage(box), 1));
    w.g.click(box);
    QCOMPARE(page(*w.window)->selectionCount(), 1);
    QCOMPARE(page(*w.window)->firstSelected(), label);
    // The click opened its text for typing; a click away ends that.
    w.g.click(QPoint(900, 700));
    QCOMPARE(page(*w.window)->selectionCount(), 0);
    const QPointF anchor = label->annotation().scaledAnchor().toQPointF();
    const QPointF topLeft = label->points.point(1);
    w.g.drag(box, box + QPoint(-200, 100));
    shownImage(*w.window);
    // Moves snap to the page grid.
    QVERIFY(QLineF(label->points.point(1), topLeft + QPointF(-200, 100)).length() < 20);
    QVERIFY(QLineF(label->annotation().scaledAnchor().toQPointF(), anchor).length() < 1);
    QVERIFY(QLineF(label->annotation().boxRect.topLeft(), label->points.point(1)).length() < 2);
    page(*w.window)->selection.append(label);
    w.g.key(Qt::Key_Delete);
    QCOMPARE(pageAnnotations(*w.window).size(), 0);
    w.undo();
    QCOMPARE(pageAnnotations(*w.window).size(), 1);
}

/// Each render type of an integral of y = x^2 over typed bounds, alone and
/// between two functions: its value, and its shading on the page.
void TestZrGraphWorkflows::integralsOfEveryKind_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("between");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("tolerance");
    // The maximum samples each division short of its right end.
    const QList<std::tuple<const char *, double, double>> alone
        = {{"styleIntegral", 8.0 / 3, 1e-12}, {"styleLeft", 1.75, 1e-9}, {"styleRight", 3.75, 1e-9},
            {"styleMidpoint", 2.625, 1e-9}, {"styleTrapezium", 2.75, 1e-9},
            {"styleSimpsonsRule", 8.0 / 3, 1e-9}, {"styleMinimum", 1.75, 1e-9},
            {"styleMaximum", 3.75, 1.2}};
    for (const auto &[style, value, tolerance] : alone)
        QTest::newRow(style) << QString(style) << false << value << tolerance;
    // (x + 2) - x^2 from 0 to 2: the least of each and the greatest of each
    // lie at a division's ends.
    const QList<std::tuple<const char *, double, double>> between
        = {{"styleIntegral", 10.0 / 3, 1e-12}, {"styleLeft", 3.75, 1e-9},
            {"styleRight", 2.75, 1e-9}, {"styleMidpoint", 3.375, 1e-9},
            {"styleTrapezium", 3.25, 1e-9}, {"styleSimpsonsRule", 10.0 / 3, 1e-9},
            {"styleMinimum", 3.75, 1e-9}, {"styleMaximum", 2.75, 0.7}};
    for (const auto &[style, value, tolerance] : between)
        QTest::newRow(qPrintable(QStringLiteral("between, ") + style))
            << QString(style) << true << value << tolerance;
}

void TestZrGraphWorkflows::integralsOfEveryKind()
{
    QFETCH(QString, style);
    QFETCH(bool, between);
    QFETCH(double, value);
    QFETCH(double, tolerance);
    GraphWindow w(between ? QStringList {"y=x+2", "y=x^2"} : QStringList {"y=x^2"});
    const QImage plain = shownImage(*w.window);
    reselect(w);
    w.use(w.bar->integral);
    w.g.drag(w.at(0.5, 0.25), w.at(1.5, 2.25));
    QCOMPARE(w.graph().integrals.count(), 1);
    ZrFakeInteraction::active().dialogAnswers << [style, between](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrIntegralProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        if (between) {
            properties->firstFunction->setCurrentIndex(0);
            properties->secondFunction->setCurrentIndex(
                properties->secondFunction->findText(QStringLiteral("y=x^2"), Qt::MatchContains));
        }
        properties->lowBound->setText(QStringLiteral("0"));
        properties->highBound->setText(QStringLiteral("2"));
        properties->findChild<QRadioButton *>(style)->click();
        properties->divisions->setText(QStringLiteral("4"));
        properties->accept();
        return properties->result();
    };
    w.use(w.bar->select);
    rightClickMenu(w, w.at(1.2, 0.4), QStringLiteral("Edit Properties..."));
    QCOMPARE(
        ZrFakeInteraction::active().dialogRequests.last(), QStringLiteral("Integral Properties"));
    w.window->collection->repaint();
    const ZrIntegralFunction *integral = w.graph().integrals.item(0);
    QCOMPARE(integral->lowerText, QStringLiteral("0"));
    QCOMPARE(integral->upperText, QStringLiteral("2"));
    QVERIFY2(std::abs(integral->integralValue - value) <= tolerance,
        qPrintable(QString::number(integral->integralValue, 'g', 10)));
    // Shaded where it lies, nowhere left of the lower bound.
    const QImage shaded = shownImage(*w.window);
    const double inside = between ? 2.0 : 0.3;
    QVERIFY(changedPixels(shaded, plain, around(w.at(1.0, inside))) > 20);
    QCOMPARE(changedPixels(shaded, plain, around(w.at(-0.5, inside))), 0);
}

/// An exact integral made with the tool over a singular place, its bounds
/// typed in its dialog: its label shows the digits the value holds, or
/// "Undefined" where it diverges (values from mpmath, 20 digits, and by
/// hand: (2.7^0.2 + 2.3^0.2)/0.2, 1/ln 2). The window's graph measures
/// angles in degrees: sin(1/x) from 1 to 0 is -(pi/180) times the integral
/// of sin(u)/u^2 from pi/180 to infinity (mpmath quadosc).
void TestZrGraphWorkflows::anExactIntegralShowsTheDigitsItHolds_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    // A point of the curve; the tool drags from it 0.4 to the right.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("shown");
    QTest::newRow("power inside the range") << "y=1/abs(x-0.7)^0.8"
                                            << "-2"
                                            << "3" << 1.5 << std::pow(0.8, -0.8) << "12.005078";
    QTest::newRow("pole inside the range") << "y=1/abs(x-0.7)"
                                           << "-2"
                                           << "3" << 1.5 << 1.25 << "\"Undefined\"";
    QTest::newRow("power on the centre") << "y=1/abs(x)^0.8"
                                         << "-1"
                                         << "1" << 0.5 << std::pow(0.5, -0.8) << "10";
    QTest::newRow("sine of the reciprocal") << "y=sin(1/x)"
                                            << "1"
                                            << "0" << 0.6 << std::sin(1 / 0.6) << "-0.078034";
    QTest::newRow("reciprocal of x ln^2 x")
        << "y=1/(x*(ln(x))^2)"
        << "0"
        << "0.5" << 0.2 << 1 / (0.2 * std::pow(std::log(0.2), 2)) << "1.442695";
}

void TestZrGraphWorkflows::anExactIntegralShowsTheDigitsItHolds()
{
    QFETCH(QString, function);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, shown);
    GraphWindow w({function});
    reselect(w);
    w.use(w.bar->integral);
    w.g.drag(w.at(x, y), w.at(x + 0.4, y));
    QCOMPARE(w.graph().integrals.count(), 1);
    ZrFakeInteraction::active().dialogAnswers << [lower, upper](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrIntegralProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->lowBound->setText(lower);
        properties->highBound->setText(upper);
        properties->findChild<QRadioButton *>(QStringLiteral("styleIntegral"))->click();
        properties->accept();
        return properties->result();
    };
    // Under the curve at a third of its height, halfway between the bounds
    // the drag left (they snap) and at x + 0.2 in the typed ones.
    const auto under
        = [&w](double at) { return w.at(at, w.graph().functions[0].valueInDomain(at) / 3); };
    const ZrIntegralFunction &made = *w.graph().integrals.item(0);
    reselect(w);
    w.use(w.bar->select);
    rightClickMenu(
        w, under((made.lowerValue + made.upperValue) / 2), QStringLiteral("Edit Properties..."));
    QCOMPARE(
        ZrFakeInteraction::active().dialogRequests.last(), QStringLiteral("Integral Properties"));
    QCOMPARE(w.graph().integrals.item(0)->lowerText, lower);
    reselect(w);
    rightClickMenu(w, under(x + 0.2), QStringLiteral("Add Annotation"));
    const QList<ZrFigAnnotation *> added = pageAnnotations(*w.window);
    QCOMPARE(added.size(), 1);
    const QString label = shownText(added[0]->annotation());
    // The value, then the area where it differs.
    const QRegularExpression value(
        QStringLiteral("= ") + QRegularExpression::escape(shown) + QStringLiteral("(\\s|$)"));
    QVERIFY2(label.contains(value), qPrintable(label));
}

/// A marked point placed on a curve with the tool, shown with its lines to
/// the axes, stays on the curve when the function is typed again.
void TestZrGraphWorkflows::markedPointFollowsItsCurve()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    reselect(w);
    w.use(w.bar->markedPoint);
    w.g.click(w.at(1, 1));
    QCOMPARE(w.graph().markedPoints.count(), 1);
    ZrMarkedPoint *point = w.graph().markedPoints.item(0);
    QCOMPARE(point->functionIndex, 0);
    const QImage plain = shownImage(*w.window);
    reselect(w);
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrMarkedPointProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->showConstructionLines->setChecked(true);
        properties->accept();
        return properties->result();
    };
    w.use(w.bar->select);
    rightClickMenu(w, w.at(1, 1), QStringLiteral("Edit Properties..."));
    QCOMPARE(ZrFakeInteraction::active().dialogRequests.last(),
        QStringLiteral("Marked Point Properties"));
    QVERIFY(point->options.showConstruction);
    const QImage lines = shownImage(*w.window);
    // Dashed: the box spans more than a dash and a gap.
    QVERIFY(
        changedPixels(lines, plain, QRect(w.at(1, 0.7), w.at(1, 0.3)).adjusted(-2, 0, 2, 0)) > 0);
    QVERIFY(
        changedPixels(lines, plain, QRect(w.at(0.3, 1), w.at(0.7, 1)).adjusted(0, -2, 0, 2)) > 0);

    reselect(w);
    w.type({QStringLiteral("y=x^2+1")});
    w.window->collection->repaint();
    QCOMPARE(point->value.x, 1.0);
    QCOMPARE(point->value.y, 2.0);
    QCOMPARE(point->labelText(), QStringLiteral("( 1 , 2 )"));
    const QImage moved = shownImage(*w.window);
    QVERIFY(
        changedPixels(moved, plain, QRect(w.at(1, 1.7), w.at(1, 1.3)).adjusted(-2, 0, 2, 0)) > 0);
    QVERIFY(
        changedPixels(moved, plain, QRect(w.at(0.3, 2), w.at(0.7, 2)).adjusted(0, -2, 0, 2)) > 0);
}

/// A slider constant typed into the constants panel moves the curves that
/// use it and the overlays on them.
void TestZrGraphWorkflows::constantsMoveCurvesAndOverlays()
{
    GraphWindow w({QStringLiteral("y=a x^2"), QStringLiteral("y=x+b")});
    reselect(w);
    w.use(w.bar->markedPoint);
    w.g.click(w.at(1, w.graph().functions[0].evaluate(1, 0).y));
    QCOMPARE(w.graph().markedPoints.count(), 1);
    reselect(w);
    w.use(w.bar->integral);
    w.g.drag(w.at(0, 0), w.at(2, 0));
    QCOMPARE(w.graph().integrals.count(), 1);
    auto *panel
        = qobject_cast<ZrConstantController *>(w.window->drawCollection()->constantsPanel());
    QVERIFY(panel);
    w.window->collection->repaint();
    QVERIFY(panel->isVisible());
    ZrConstantWidget *a = panel->row(0);
    QVERIFY(a->isVisibleTo(panel));
    const ZrIntegralFunction *integral = w.graph().integrals.item(0);
    const ZrMarkedPoint *point = w.graph().markedPoints.item(0);
    const double before = integral->integralValue;
    const double aBefore = a->constant()->value();
    QVERIFY(std::abs(before - aBefore * 8 / 3) < 1e-3);
    auto *typed = a->findChild<QLineEdit *>(QStringLiteral("value"));
    QVERIFY(typed);
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("3"));
    QTest::keyClick(typed, Qt::Key_Return);
    QCOMPARE(a->constant()->value(), 3.0);
    w.window->collection->repaint();
    QVERIFY2(std::abs(integral->integralValue - 8) < 1e-3,
        qPrintable(QString::number(integral->integralValue)));
    QCOMPARE(point->value.y, 3.0);
    // The function of b is the other curve; the panel shows both.
    QVERIFY(panel->row(1)->isVisibleTo(panel));
    QVERIFY(!panel->row(2)->isVisibleTo(panel));
}

/// Tables of values of polar and parametric functions, placed with the
/// tool, copied to the clipboard from their menu.
void TestZrGraphWorkflows::tablesOfPolarAndParametricFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QPointF>("onCurve");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("polar") << QStringLiteral("r=2") << QPointF(0, 2) << QStringList {"r", "th"};
    QTest::newRow("parametric") << QStringLiteral("x=2t;y=t^2") << QPointF(2, 1)
                                << QStringList {"t", "x", "y"};
}

void TestZrGraphWorkflows::tablesOfPolarAndParametricFunctions()
{
    QFETCH(QString, function);
    QFETCH(QPointF, onCurve);
    QFETCH(QStringList, headings);
    GraphWindow w({function});
    reselect(w);
    w.window->collection->repaint();
    w.use(w.bar->table);
    w.g.click(w.at(onCurve.x(), onCurve.y()));
    QCOMPARE(w.graph().tables.count(), 1);
    ZrTableOfValues *table = w.graph().tables.item(0);
    w.window->collection->repaint();
    QVERIFY(!table->entries1.isEmpty());
    QCOMPARE(table->entries1.size(), table->entries2.size());
    w.window->collection->grab();
    const QPoint corner = table->position;
    const double scale = w.figure->figureScale();
    const QPoint grip
        = w.g.toWidget(ZrVector((corner.x() + 10) * scale, (corner.y() + 10) * scale));
    reselect(w);
    w.use(w.bar->select);
    QGuiApplication::clipboard()->clear();
    rightClickMenu(w, grip, QStringLiteral("Copy Data to Clipboard"));
    const QString text = QGuiApplication::clipboard()->text();
    // A row a heading, as the table is laid out.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), headings.size());
    const QList<QStringList> entries = {table->entries1, table->entries2, table->entries3};
    for (int i = 0; i < headings.size(); ++i)
        QCOMPARE(lines[i], (QStringList {headings[i]} + entries[i]).join(QLatin1Char('\t')));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());

    // Retyped as another kind, the table has the new kind's headings
    // alone: its heading row is as tall as a new table's there.
    table->options.headingY = QStringLiteral("(y)/(2)");
    reselect(w);
    w.type({QStringLiteral("r=2")});
    w.window->collection->grab();
    QCOMPARE(table->heading3, QString());
    reselect(w);
    w.use(w.bar->table);
    w.g.click(w.at(0, -2));
    QCOMPARE(w.graph().tables.count(), 2);
    ZrTableOfValues *fresh = w.graph().tables.item(1);
    fresh->options.headingY = table->options.headingY;
    w.graph().SetAllChange();
    w.window->collection->grab();
    QCOMPARE(table->headingExtent, fresh->headingExtent);
    QCOMPARE(table->rect.size(), fresh->rect.size());
}

/// The arrow keys pan the selected graph's plane by an eighth, Home
/// centres it, PageUp and PageDown zoom, a drag along an axis pans, a
/// click with the zoom tool zooms in; each is one undo step.
void TestZrGraphWorkflows::keysAndMouseMoveTheView()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    const auto ranges = [&w] {
        const ZrOptionPlane5 &plane = w.graph().options.plane;
        return QStringList {plane.xAxis.min, plane.xAxis.max, plane.yAxis.min, plane.yAxis.max};
    };
    const QStringList start = ranges();
    // A click in the plane after the one that selected the graph: the keys
    // are the plane's alone.
    w.g.click(w.at(-7, 7));
    const auto pressed = [&](Qt::Key key, const QStringList &expected) {
        const int groups = w.groups();
        w.g.key(key);
        w.window->collection->repaint();
        QCOMPARE(ranges(), expected);
        QCOMPARE(w.groups(), groups + 1);
    };
    pressed(Qt::Key_Right, {"-7.5", "12.5", "-10", "10"});
    pressed(Qt::Key_Up, {"-7.5", "12.5", "-7.5", "12.5"});
    pressed(Qt::Key_Home, {"-10", "10", "-10", "10"});
    // By the key zoom ratio, 1.33.
    const QString in = QString::number(10 / 1.33, 'f', 10);
    pressed(Qt::Key_PageDown, {"-" + in, in, "-" + in, in});
    pressed(Qt::Key_PageUp, {"-10", "10", "-10", "10"});
    w.undo();
    QCOMPARE(ranges(), QStringList({"-" + in, in, "-" + in, in}));
    w.redo();
    QCOMPARE(ranges(), start);

    // A drag along the x axis pans the plane with the pointer.
    reselect(w);
    w.use(w.bar->select);
    const int groups = w.groups();
    w.g.drag(w.at(2, 0), w.at(4, 0));
    w.window->collection->repaint();
    QVERIFY(std::abs(ranges()[0].toDouble() + 12) < 0.1);
    QVERIFY(std::abs(ranges()[1].toDouble() - 8) < 0.1);
    QCOMPARE(ranges().mid(2), QStringList({"-10", "10"}));
    QCOMPARE(w.groups(), groups + 1);
    w.undo();
    QCOMPARE(ranges(), start);
    // The zoom tool's click halves the view about the clicked point.
    reselect(w);
    w.use(w.bar->zoom);
    const ZrVector clicked = w.graph().plane.pixelToValue(
        QPointF(w.graph().plane.valueToPixel(ZrVector(2, 2)).toQPointF()), false);
    w.g.click(w.at(2, 2));
    w.window->collection->repaint();
    const QStringList zoomed = ranges();
    QVERIFY2(
        std::abs(zoomed[0].toDouble() - (clicked.x / 2 - 5)) < 0.1, qPrintable(zoomed.join(" ")));
    QVERIFY(std::abs(zoomed[1].toDouble() - zoomed[0].toDouble() - 10) < 1e-6);
    QVERIFY(std::abs(zoomed[3].toDouble() - zoomed[2].toDouble() - 10) < 1e-6);
    // A box dragged with the zoom tool becomes the view.
    w.undo();
    QCOMPARE(ranges(), start);
    reselect(w);
    w.use(w.bar->zoom);
    w.g.drag(w.at(1, 5), w.at(3, 1));
    w.window->collection->repaint();
    const QStringList boxed = ranges();
    QVERIFY2(std::abs(boxed[0].toDouble() - 1) < 0.1 && std::abs(boxed[1].toDouble() - 3) < 0.1
            && std::abs(boxed[2].toDouble() - 1) < 0.1 && std::abs(boxed[3].toDouble() - 5) < 0.1,
        qPrintable(boxed.join(" ")));
}

/// Each check of a curve's menu flips its function's option in one undo
/// step, and the curve repaints.
void TestZrGraphWorkflows::theFunctionMenuTogglesAreUndone_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("function");
    const QString open = QStringLiteral("y=x^3/10");
    const QString bounded = QStringLiteral("y=x^3/10;[-3,3]");
    QTest::newRow("1st Derivative") << QStringLiteral("1st Derivative") << open;
    QTest::newRow("2nd Derivative") << QStringLiteral("2nd Derivative") << open;
    QTest::newRow("Plot As Points") << QStringLiteral("Plot As Points") << open;
    // The curve leaves the plane at its ends.
    QTest::newRow("Draw Arrows") << QStringLiteral("Draw Arrows") << open;
    QTest::newRow("Domain Marks") << QStringLiteral("Domain Marks") << bounded;
}

void TestZrGraphWorkflows::theFunctionMenuTogglesAreUndone()
{
    QFETCH(QString, item);
    QFETCH(QString, function);
    GraphWindow w({function});
    const ZrOptionFunction4 before = w.graph().functions[0].options;
    const QImage plain = shownImage(*w.window);
    reselect(w);
    const int groups = w.groups();
    rightClickMenu(w, w.at(2, 0.8), item);
    QVERIFY(ZrFakeInteraction::active().menuRequests.last().contains(item));
    QCOMPARE(w.groups(), groups + 1);
    const ZrOptionFunction4 &now = w.graph().functions[0].options;
    const auto flags = [](const ZrOptionFunction4 &o) {
        return QList<bool> {o.showFirstDerivative, o.showSecondDerivative, o.plotAsPoints,
            o.showArrows, o.showLowEnd, o.showHighEnd};
    };
    QVERIFY(flags(now) != flags(before));
    QVERIFY(shownImage(*w.window) != plain);
    w.undo();
    QCOMPARE(flags(w.graph().functions[0].options), flags(before));
    QCOMPARE(shownImage(*w.window), plain);
}

/// A graph with a constant, a sum between two functions, a marked point
/// with its lines, a polar function's table and a point's label: saved,
/// reopened in a fresh program and saved again, it keeps its bytes and
/// pixels.
void TestZrGraphWorkflows::aRichGraphSavesAndReopens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich.zrd"));
    QByteArray drawn;
    QImage shown;
    {
        GraphWindow w({QStringLiteral("y=x+a"), QStringLiteral("y=x^2"), QStringLiteral("r=3")});
        auto *panel
            = qobject_cast<ZrConstantController *>(w.window->drawCollection()->constantsPanel());
        auto *typed = panel->row(0)->findChild<QLineEdit *>(QStringLiteral("value"));
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("2"));
        QTest::keyClick(typed, Qt::Key_Return);
        w.use(w.bar->integral);
        w.g.drag(w.at(-1, 1), w.at(2, 4));
        QCOMPARE(w.graph().integrals.count(), 1);
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrIntegralProperties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            properties->lowBound->setText(QStringLiteral("-a/2"));
            properties->styleTrapezium->click();
            properties->divisions->setText(QStringLiteral("6"));
            properties->accept();
            return properties->result();
        };
        reselect(w);
        w.use(w.bar->select);
        rightClickMenu(w, w.at(0.5, 1.5), QStringLiteral("Edit Properties..."));
        QCOMPARE(w.graph().integrals.item(0)->renderType, int(IntegralTrapezium));
        reselect(w);
        w.use(w.bar->markedPoint);
        w.g.click(w.at(2.5, 6.25));
        QCOMPARE(w.graph().markedPoints.count(), 1);
        w.graph().markedPoints.item(0)->options.showConstruction = true;
        reselect(w);
        w.use(w.bar->table);
        w.g.click(w.at(0, 3));
        QCOMPARE(w.graph().tables.count(), 1);
        reselect(w);
        w.use(w.bar->select);
        rightClickMenu(w, w.at(-2, 0), QStringLiteral("Add Annotation"));
        QCOMPARE(pageAnnotations(*w.window).size(), 1);
        shown = shownImage(*w.window);
        drawn = pageBytes(page(*w.window));
        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!contents(path).isEmpty());
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    QCOMPARE(shownImage(*window), shown);
    QCOMPARE(pageBytes(page(*window)), drawn);
    auto *figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.value(0));
    QVERIFY(figure);
    QCOMPARE(figure->graph().integrals.item(0)->lowerLabel, QStringLiteral("-1"));
    const QString again = dir.filePath(QStringLiteral("again.zrd"));
    ZrFakeInteraction::active().fileAnswers << again;
    action(*window, QStringLiteral("Zr Draw File"))->trigger();
    QCOMPARE(contents(again).size(), contents(path).size());
    window->collection->setModified(false);
}

/// The integral tool and dialog offer no integral on a parametric curve. An
/// integral whose function is typed again as one draws nothing and its
/// label shows the reason; a document saved with the number an earlier
/// build showed there opens with the reason, and saved again and reopened
/// it keeps its bytes.
void TestZrGraphWorkflows::integralsAreRefusedOnParametricCurves()
{
    const QString ellipse = QStringLiteral("x=3cos(t);y=2sin(t)");
    const QString reason = QStringLiteral("\"No integral: a parametric curve is not y = f(x).\"");
    const auto isShade = [](QColor c) { return c.green() > c.red() + 10 && c.green() > c.blue(); };
    const QRect shadeBox = around(QPoint(), 8);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("refused.zrd"));
    QByteArray drawn;
    QImage shown;
    QString label;
    {
        GraphWindow w({ellipse});
        w.window->collection->repaint();
        reselect(w);
        w.use(w.bar->integral);
        // From the curve's point (3, 0), and from the plane of its only
        // function: none is made.
        w.g.drag(w.at(3, 0), w.at(0, 2));
        w.g.drag(w.at(0.5, 0.5), w.at(2, 0.5));
        QCOMPARE(w.graph().integrals.count(), 0);

        reselect(w);
        w.type({QStringLiteral("y=x^2"), ellipse});
        reselect(w);
        w.use(w.bar->integral);
        w.g.drag(w.at(0.5, 0.25), w.at(1.5, 2.25));
        QCOMPARE(w.graph().integrals.count(), 1);
        const QPoint inside = w.at(1.2, 0.5);
        QVERIFY(
            pixelsWhere(shownImage(*w.window), shadeBox.translated(w.at(1.1, 0.2)), isShade) > 20);
        // The dialog lists y = x^2 only; it sets the bounds.
        QStringList first;
        QStringList second;
        ZrFakeInteraction::active().dialogAnswers << [&first, &second](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrIntegralProperties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            for (int i = 0; i < properties->firstFunction->count(); ++i)
                first << properties->firstFunction->itemText(i);
            for (int i = 0; i < properties->secondFunction->count(); ++i)
                second << properties->secondFunction->itemText(i);
            properties->lowBound->setText(QStringLiteral("0.5"));
            properties->highBound->setText(QStringLiteral("1.5"));
            properties->accept();
            return properties->result();
        };
        reselect(w);
        w.use(w.bar->select);
        rightClickMenu(w, inside, QStringLiteral("Edit Properties..."));
        QCOMPARE(first, QStringList {"y=x^2"});
        QCOMPARE(second, (QStringList {"x Axis", "y Axis", "y=x^2"}));
        reselect(w);
        rightClickMenu(w, inside, QStringLiteral("Add Annotation"));
        const QList<ZrFigAnnotation *> added = pageAnnotations(*w.window);
        QCOMPARE(added.size(), 1);
        // 13/12, the integral of x^2 over [0.5, 1.5].
        QVERIFY2(shownText(added[0]->annotation()).endsWith(QStringLiteral("= 1.083333")),
            qPrintable(shownText(added[0]->annotation())));

        reselect(w);
        w.type({ellipse, QStringLiteral("y=x^2")});
        w.window->collection->repaint();
        const ZrIntegralFunction *integral = w.graph().integrals.item(0);
        QVERIFY(integral->polygons.isEmpty());
        label = shownText(added[0]->annotation());
        QVERIFY2(label.endsWith(QStringLiteral("= ") + reason), qPrintable(label));
        shown = shownImage(*w.window);
        QCOMPARE(pixelsWhere(shown, shadeBox.translated(w.at(1.1, 0.2)), isShade), 0);
        drawn = pageBytes(page(*w.window));
        // As an earlier build saved it: the component's integral in the
        // label.
        added[0]->annotation().setParameter(QStringLiteral("$integral"), "0.999999");
        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!contents(path).isEmpty());
    }
    // The document without the window's own geometry after its end tag.
    QByteArray endTag;
    QDataStream tag(&endTag, QIODevice::WriteOnly);
    tag << QStringLiteral("/ZrDrawCollection/");
    const auto document = [&endTag](const QString &file) {
        const QByteArray bytes = contents(file);
        const qsizetype end = bytes.indexOf(endTag);
        return end < 0 ? QByteArray() : bytes.left(end + endTag.size());
    };
    QByteArray stale;
    QDataStream staleText(&stale, QIODevice::WriteOnly);
    staleText << QStringLiteral("0.999999");
    QVERIFY(document(path).contains(stale));
    const QString again = dir.filePath(QStringLiteral("again.zrd"));
    const QString third = dir.filePath(QStringLiteral("third.zrd"));
    for (const QString &file : {path, again}) {
        ZrProgram::finish();
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), file});
        window->resize(1100, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->interviewWizard.hide();
        QCOMPARE(shownImage(*window), shown);
        const QList<ZrFigAnnotation *> reopened = pageAnnotations(*window);
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(shownText(reopened[0]->annotation()), label);
        auto *figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.value(0));
        QVERIFY(figure);
        const ZrIntegralFunction *integral = figure->graph().integrals.item(0);
        QVERIFY(integral);
        QCOMPARE(integral->functionIndex, 0);
        QCOMPARE(integral->lowerText, QStringLiteral("0.5"));
        QCOMPARE(integral->upperText, QStringLiteral("1.5"));
        QVERIFY(!integral->refusal.isEmpty());
        QCOMPARE(pageBytes(page(*window)), drawn);
        ZrFakeInteraction::active().fileAnswers << (file == path ? again : third);
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        window->collection->setModified(false);
    }
    QVERIFY(!document(again).contains(stale));
    QCOMPARE(document(third), document(again));
}

/// A right click on the empty plane opens the graph's dialog: its Scales
/// page sets the view, its Axes page what is drawn, each OK one undo step;
/// Cancel puts back what the pages wrote.
void TestZrGraphWorkflows::theGraphDialogSetsTheViewAndAxes()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    const auto ranges = [&w] {
        const ZrOptionPlane5 &plane = w.graph().options.plane;
        return QStringList {plane.xAxis.min, plane.xAxis.max, plane.yAxis.min, plane.yAxis.max};
    };
    const auto typeInto = [](QWidget *page, const char *name, const QString &text) {
        auto *field = page->findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(field && field->isEnabled());
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    const auto tick = [](QWidget *page, const char *name) {
        auto *box = page->findChild<QCheckBox *>(QLatin1String(name));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    };
    const QStringList start = ranges();
    const QImage before = shownImage(*w.window);
    QString shown;
    ZrFakeInteraction::active().dialogAnswers << [&](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        dialog->show();
        properties->setCurrentPage(properties->scalesPage);
        shown = properties->scalesPage->findChild<QLineEdit *>("xMin")->text();
        typeInto(properties->scalesPage, "xMin", QStringLiteral("-2"));
        typeInto(properties->scalesPage, "xMax", QStringLiteral("3"));
        typeInto(properties->scalesPage, "yMin", QStringLiteral("-1"));
        properties->setCurrentPage(properties->axesPage);
        properties->accept();
        return properties->result();
    };
    int groups = w.groups();
    rightClickMenu(w, w.at(-6, 6), QString());
    QCOMPARE(ZrFakeInteraction::active().dialogRequests.last(), QStringLiteral("Graph Properties"));
    QCOMPARE(shown, QStringLiteral("-10"));
    QCOMPARE(ranges(), QStringList({"-2", "3", "-1", "10"}));
    QCOMPARE(w.groups(), groups + 1);
    // The curve is drawn in the new view: (2, 4) is on it.
    const QImage zoomed = shownImage(*w.window);
    QVERIFY(changedPixels(before, zoomed, around(w.at(2, 4))) > 0);
    bool blue = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = zoomed.pixelColor(w.at(2, 4) + QPoint(dx, dy));
            blue = blue || (c.blue() > 150 && c.red() < 100);
        }
    QVERIFY(blue);
    w.undo();
    QCOMPARE(ranges(), start);
    w.redo();
    QCOMPARE(ranges(), QStringList({"-2", "3", "-1", "10"}));

    for (const bool ok : {false, true}) {
        ZrFakeInteraction::active().dialogAnswers << [&, ok](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            properties->setCurrentPage(properties->axesPage);
            tick(properties->axesPage, "yShowAxis");
            tick(properties->axesPage, "xShowScale");
            properties->setCurrentPage(properties->scalesPage);
            typeInto(properties->scalesPage, "xMin", QStringLiteral("-5"));
            properties->setCurrentPage(properties->gridPage);
            if (ok)
                properties->accept();
            else
                properties->reject();
            return properties->result();
        };
        groups = w.groups();
        rightClickMenu(w, w.at(-1.5, 8), QString());
        const ZrOptionPlane5 &plane = w.graph().options.plane;
        QCOMPARE(ranges(), QStringList({ok ? "-5" : "-2", "3", "-1", "10"}));
        QCOMPARE(plane.yAxis.showAxis, !ok);
        QCOMPARE(plane.xAxis.showScale, !ok);
        QCOMPARE(w.groups(), groups + (ok ? 1 : 0));
    }
    w.undo();
    QCOMPARE(ranges(), QStringList({"-2", "3", "-1", "10"}));
    QVERIFY(w.graph().options.plane.yAxis.showAxis);
    QVERIFY(w.graph().options.plane.xAxis.showScale);
}

/// A table's rows typed into its dialog (start, step, count) replace the
/// automatic ones; the dialog and the orientation's flip are one undo step
/// each.
void TestZrGraphWorkflows::aTableIsSetUpInItsDialog()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    reselect(w);
    w.use(w.bar->table);
    w.g.click(w.at(1, 1));
    QCOMPARE(w.graph().tables.count(), 1);
    ZrTableOfValues *table = w.graph().tables.item(0);
    w.window->collection->repaint();
    const QStringList automatic = table->entries1;
    QCOMPARE(automatic.size(), 11);
    const double scale = w.figure->figureScale();
    const QPoint grip = w.g.toWidget(
        ZrVector((table->position.x() + 10) * scale, (table->position.y() + 10) * scale));
    reselect(w);
    w.use(w.bar->select);
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        dialog->show();
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("Automatic"));
        if (!box)
            return int(QDialog::Rejected);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        const std::pair<const char *, const char *> typed[]
            = {{"startFrom", "-1"}, {"increment", "0.5"}, {"count", "5"}};
        for (const auto &[name, text] : typed) {
            auto *field = dialog->findChild<QLineEdit *>(QLatin1String(name));
            if (!field || !field->isEnabled())
                return int(QDialog::Rejected);
            field->selectAll();
            QTest::keyClicks(field, QLatin1String(text));
        }
        QTest::keyClick(dialog, Qt::Key_Return);
        return dialog->result();
    };
    const int groups = w.groups();
    rightClickMenu(w, grip, QStringLiteral("Edit Table Properties..."));
    w.window->collection->repaint();
    QCOMPARE(ZrFakeInteraction::active().dialogRequests.last(),
        QStringLiteral("Table of Values Properties"));
    QCOMPARE(table->entries1, QStringList({"-1", "-0.5", "0", "0.5", "1"}));
    QCOMPARE(table->entries2, QStringList({"1", "0.25", "0", "0.25", "1"}));
    QVERIFY(!table->automatic);
    QCOMPARE(w.groups(), groups + 1);
    const int style = table->options.style;
    reselect(w);
    rightClickMenu(w, grip, QStringLiteral("Change Orientation"));
    w.window->collection->repaint();
    QVERIFY(table->options.style != style);
    QCOMPARE(w.groups(), groups + 2);
    w.undo();
    QCOMPARE(table->options.style, style);
    w.undo();
    w.window->collection->repaint();
    QCOMPARE(table->entries1, automatic);
    QVERIFY(table->automatic);
}

/// A label whose point is gone from the retyped function stays where its
/// point was, its text unchanged, and follows again once the point is back.
void TestZrGraphWorkflows::aPointLabelStaysWhenItsPointIsGone()
{
    GraphWindow w({QStringLiteral("y=x-2")});
    rightClickMenu(w, w.at(2, 0), QStringLiteral("Add Annotation"));
    QCOMPARE(pageAnnotations(*w.window).size(), 1);
    ZrFigAnnotation *label = pageAnnotations(*w.window).first();
    QVERIFY(anchorDistance(w, *label, 2, 0) < 3);
    // No x intercept: the entry it was listed at now holds the y intercept.
    reselect(w);
    w.type({QStringLiteral("y=x^2+5")});
    const double kept = anchorDistance(w, *label, 2, 0);
    QVERIFY2(kept < 3, qPrintable(QString::number(kept)));
    QCOMPARE(shownText(label->annotation()), QStringLiteral("x Intercept ( 2 , 0 )"));
    reselect(w);
    w.type({QStringLiteral("y=x-4")});
    QVERIFY(anchorDistance(w, *label, 4, 0) < 3);
    QCOMPARE(shownText(label->annotation()), QStringLiteral("x Intercept ( 4 , 0 )"));
}

/// The tangent tool's line on y=x^2 at x=-2 reads y = -4x -4, also after
/// the graph is saved and reopened.
void TestZrGraphWorkflows::aTangentShowsItsExactEquation_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("slope");
    QTest::newRow("parabola") << "y=x^2" << QPointF(-1, 1) << "-2"
                              << "y = -4x -4"
                              << "-4";
    // -1/x^2 and 2/x at 0.001 (exact); |x| has no derivative at 0.
    QTest::newRow("near a pole") << "y=1/x" << QPointF(1, 1) << "0.001"
                                 << "y = -1000000x+ 2000"
                                 << "-1000000";
    QTest::newRow("corner") << "y=abs(x)" << QPointF(-1, 1) << "0"
                            << "No tangent"
                            << "Undefined";
    // Six significant digits where six places show none: e^-20 and
    // 21e^-20 by python3 math.
    QTest::newRow("small slope") << "y=e^x" << QPointF(-1, 0.367879) << "-20"
                                 << "y = 0.00000000206115x+ 0.0000000432842"
                                 << "0.00000000206115";
}

void TestZrGraphWorkflows::aTangentShowsItsExactEquation()
{
    QFETCH(QString, function);
    QFETCH(QPointF, click);
    QFETCH(QString, at);
    QFETCH(QString, equation);
    QFETCH(QString, slope);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tangent.zrd"));
    {
        GraphWindow w({function});
        reselect(w);
        w.use(w.bar->tangentLine);
        w.g.click(w.at(click.x(), click.y()));
        QCOMPARE(w.graph().tangentLines.count(), 1);
        // x typed into the line's dialog.
        typeTangentAt(w, w.at(click.x(), click.y()), at);
        ZrTangentLine *line = w.graph().tangentLines.item(0);
        QCOMPARE(line->atText, at);
        QCOMPARE(line->equation, equation);
        QCOMPARE(w.graph().tangentLines.equationText(0, nullptr),
            equation == "No tangent" ? QStringLiteral("\"No tangent\"") : equation);
        QVERIFY2(
            line->label.endsWith(QStringLiteral("@(x =") + at + QStringLiteral(") = ") + slope),
            qPrintable(line->label));
        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        w.window->collection->setModified(false);
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    auto *figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.value(0));
    QVERIFY(figure);
    window->collection->grab();
    QCOMPARE(figure->graph().tangentLines.count(), 1);
    QCOMPARE(figure->graph().tangentLines.item(0)->equation, equation);
    window->collection->setModified(false);
}

/// With nothing selected, a drag that starts on a table of values moves
/// the table, one that starts elsewhere on the graph moves the graph with
/// its table.
void TestZrGraphWorkflows::aFirstPressOnATableGoesToTheGraph()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    reselect(w);
    w.use(w.bar->table);
    w.g.click(w.at(-3, 9));
    QCOMPARE(w.graph().tables.count(), 1);
    ZrTableOfValues *table = w.graph().tables.item(0);
    // Tables are hit where they were last painted.
    w.window->collection->grab();
    const QPoint corner = table->position;
    const double scale = w.figure->figureScale();
    const QPoint grip
        = w.g.toWidget(ZrVector((corner.x() + 10) * scale, (corner.y() + 10) * scale));
    const auto frame = [&w] { return w.figure->paintRect(); };
    const QRect placed = frame();
    QVERIFY(w.figure->distanceTest(w.g.toPage(grip), 10));
    QCOMPARE(w.figure->lastHit, 2);
    QVERIFY(w.figure->distanceTest(w.g.toPage(w.at(3, 2)), 10));
    QCOMPARE(w.figure->lastHit, 1);

    const auto deselected = [&w] {
        w.g.click(QPoint(900, 700));
        w.window->collection->repaint();
        QVERIFY(page(*w.window)->selection.items.isEmpty());
    };
    deselected();
    w.g.drag(grip, grip + QPoint(80, -60));
    w.window->collection->repaint();
    QCOMPARE(page(*w.window)->selection.items.value(0), w.figure);
    QVERIFY(table->position != corner);
    QCOMPARE(frame(), placed);

    deselected();
    const QPoint moved = table->position;
    w.g.drag(w.at(3, 2), w.at(3, 2) + QPoint(40, 30));
    w.window->collection->repaint();
    QVERIFY(frame() != placed);
    // The table is part of its graph: it moves with the frame.
    QCOMPARE(table->position, moved + frame().topLeft() - placed.topLeft());
}

/// OK in the graph's dialog with a function of a constant shows the
/// constants panel at the page's next paint; without one it goes again.
void TestZrGraphWorkflows::theConstantsPanelFollowsTheGraphDialog()
{
    GraphWindow w({QStringLiteral("y=x^2")});
    auto *panel
        = qobject_cast<ZrConstantController *>(w.window->drawCollection()->constantsPanel());
    QVERIFY(panel);
    w.window->collection->repaint();
    QVERIFY(!panel->row(0)->isVisibleTo(panel));
    w.type({QStringLiteral("y=a x^2")});
    w.window->collection->repaint();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->row(0)->isVisibleTo(panel));
    QVERIFY(!panel->row(1)->isVisibleTo(panel));
    w.type({QStringLiteral("y=x^2+b")});
    w.window->collection->repaint();
    QVERIFY(!panel->row(0)->isVisibleTo(panel));
    QVERIFY(panel->row(1)->isVisibleTo(panel));
}

/// A text whose operator lacks an operand draws no curve, as its preview
/// shows none; the tangent, the marked point and the table on it draw
/// nothing of it.
void TestZrGraphWorkflows::anIncompleteTextDrawsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("power") << QStringLiteral("y=x^");
    QTest::newRow("sum") << QStringLiteral("y=x^2+");
    QTest::newRow("minus") << QStringLiteral("y=x-");
}

void TestZrGraphWorkflows::anIncompleteTextDrawsNothing()
{
    QFETCH(QString, text);
    GraphWindow w({QString()});
    QCOMPARE(w.graph().userFunctionCount(), 0);
    const QImage empty = shownImage(*w.window);
    reselect(w);
    w.type({text});
    QCOMPARE(w.graph().userFunctionCount(), 1);
    QVERIFY(!w.graph().functions[0].valid);
    QCOMPARE(shownImage(*w.window), empty);

    // Overlays made on y=x^2, then the text retyped.
    reselect(w);
    w.type({QStringLiteral("y=x^2")});
    reselect(w);
    w.use(w.bar->markedPoint);
    w.g.click(w.at(2, 4));
    reselect(w);
    w.use(w.bar->tangentLine);
    w.g.click(w.at(-1, 1));
    reselect(w);
    w.use(w.bar->table);
    w.g.click(w.at(-3, 9));
    QCOMPARE(w.graph().markedPoints.count(), 1);
    QCOMPARE(w.graph().tangentLines.count(), 1);
    QCOMPARE(w.graph().tables.count(), 1);
    reselect(w);
    w.type({text});
    const QImage retyped = shownImage(*w.window);
    ZrTableOfValues *table = w.graph().tables.item(0);
    QVERIFY(!table->entries2.isEmpty());
    for (const QString &entry : std::as_const(table->entries2))
        QCOMPARE(entry, QStringLiteral("Undefined"));
    // Without the point and the line the page looks the same.
    w.graph().markedPoints.moveToRemoved(w.graph().markedPoints.item(0));
    w.graph().tangentLines.moveToRemoved(w.graph().tangentLines.item(0));
    w.graph().SetAllChange();
    QCOMPARE(shownImage(*w.window), retyped);
}

ZR_TEST_MAIN(TestZrGraphWorkflows)
#include "tst_zrgraphworkflows.moc"

/// Inequality shading shows after a change of scales: a feasible region
/// whose dot grid reaches the paint limit is thinned, not left blank; undo
/// and redo show it too.
void TestZrGraphWorkflows::shadingShowsAfterAChangeOfScales()
{
    GraphWindow w(
        {QStringLiteral("y<2x+5"), QStringLiteral("x^2+y^2<2500"), QStringLiteral("y>-30")});
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->quickEntryPage->FeasibleRegion->setChecked(true);
        properties->accept();
        return properties->result();
    };
    w.bar->editFunctions->click();
    QVERIFY(w.graph().options.frOnly);
    const auto shaded = [&w] {
        const ZrPlane5 &plane = w.graph().plane;
        const QRect box(w.at(plane.xMin(), plane.yAxis->rangeMax),
            w.at(plane.xAxis->rangeMax, plane.yAxis->rangeMin));
        return pixelsWhere(shownImage(*w.window), box.normalized(),
            [](QColor c) { return c.green() > c.red() + 20 && c.green() > c.blue() + 20; });
    };
    QVERIFY(shaded() > 10000);
    setScales(w, QPointF(-6, 6), {QStringLiteral("0"), QStringLiteral("20")});
    QCOMPARE(w.graph().options.plane.xAxis.min, QStringLiteral("0"));
    QVERIFY2(shaded() > 10000, qPrintable(QString::number(shaded())));
    w.undo();
    QVERIFY(shaded() > 10000);
    w.redo();
    QCOMPARE(w.graph().options.plane.xAxis.max, QStringLiteral("20"));
    QVERIFY(shaded() > 10000);
}

/// A parametric curve that leaves the plane is broken at its edge: no
/// segment joins its exit and its return along the border.
void TestZrGraphWorkflows::aParametricCurveStopsAtThePlaneEdge()
{
    GraphWindow w({QStringLiteral("x=3cos(t);y=2sin(t)")});
    setScales(w, QPointF(-6, 6),
        {QStringLiteral("-0.8"), QStringLiteral("4.7"), QStringLiteral("-3"), QStringLiteral("3")});
    QCOMPARE(w.graph().options.plane.xAxis.max, QStringLiteral("4.7"));
    const QImage image = shownImage(*w.window);
    // The curve is drawn on the plane ...
    QVERIFY(pixelsWhere(image, around(w.at(3, 0)), isCurveBlue) > 0);
    QVERIFY(pixelsWhere(image, around(w.at(0, 2)), isCurveBlue) > 0);
    // ... and nothing along the left edge (widened for the arrows) between
    // its two exits.
    const double left = w.graph().plane.xMin();
    QVERIFY(left > -3);
    const QRect edge = QRect(w.at(left, 1.5), w.at(left + 0.1, -1.5)).normalized();
    QCOMPARE(pixelsWhere(image, edge, isCurveBlue), 0);
}

/// The circle x^2 + y^2 = 16 is closed at (-4, 0), where its tangent is
/// vertical and its halves enter the plane, as at (4, 0).
void TestZrGraphWorkflows::theImplicitCircleIsClosed()
{
    GraphWindow w({QStringLiteral("x^2+y^2=16")});
    const QImage image = shownImage(*w.window);
    for (const double y : {0.0, 0.3, -0.3}) {
        QVERIFY2(pixelsWhere(image, around(w.at(-4, y), 4), isCurveBlue) > 0,
            qPrintable(QString::number(y)));
        QVERIFY(pixelsWhere(image, around(w.at(4, y), 4), isCurveBlue) > 0);
    }
}

/// On the ellipse x=3cos(t);y=2sin(t) in degrees the tangent tool touches
/// the curve's point nearest the pointer with the curve's own slope,
/// -(2/3)cot t; typed at 3 in the line's dialog it is the tangent at
/// t = 3 degrees, at 0 the vertical x = 3.
void TestZrGraphWorkflows::aTangentOnAParametricCurveIsTheCurves()
{
    GraphWindow w({QStringLiteral("x=3cos(t);y=2sin(t)")});
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        auto *degrees = properties
            ? properties->quickEntryPage->findChild<QRadioButton *>(QStringLiteral("Degrees"))
            : nullptr;
        if (!degrees)
            return int(QDialog::Rejected);
        QTest::mouseClick(degrees, Qt::LeftButton);
        properties->accept();
        return properties->result();
    };
    w.bar->editFunctions->click();
    QCOMPARE(w.graph().options.plane.angleSystem, int(AngleSystemDegrees));
    const double degree = 3.141592653589793 / 180;
    // The top of the ellipse, where a horizontal line at y = 3 was drawn
    // before, and its point of 150 degrees.
    for (const double target : {90.0, 150.0}) {
        reselect(w);
        w.use(w.bar->tangentLine);
        const QPoint click = w.at(3 * std::cos(target * degree), 2 * std::sin(target * degree));
        w.g.hover(click + QPoint(1, 1));
        w.g.click(click);
        const int count = w.graph().tangentLines.count();
        QVERIFY(count > 0);
        w.window->collection->repaint();
        ZrTangentLine *line = w.graph().tangentLines.item(count - 1);
        QVERIFY(line->onParameter && line->defined && line->hasSegment && !line->vertical);
        const double t = line->parameter;
        QVERIFY2(std::fabs(t - target) < 2, qPrintable(line->atText));
        const ZrVector p = line->point;
        QVERIFY(std::fabs(p.x * p.x / 9 + p.y * p.y / 4 - 1) < 1e-12);
        QVERIFY((w.at(p.x, p.y) - click).manhattanLength() <= 4);
        // Every digit shown is the curve's: slope -(2/3)cot t, intercept
        // 2/sin t.
        const double slope = -2.0 / 3 / std::tan(t * degree);
        const double intercept = 2 / std::sin(t * degree);
        const QString equation = line->equation;
        const qsizetype x = equation.indexOf(u'x');
        QVERIFY2(equation.startsWith("y = ") && x > 4, qPrintable(equation));
        const QString slopeText = equation.mid(4, x - 4);
        const QString interceptText = equation.mid(x + 1).remove(u' ').remove(u'+');
        for (const auto &[shown, exact] :
            {std::pair {slopeText, slope}, std::pair {interceptText, intercept}}) {
            const qsizetype point = shown.indexOf(u'.');
            const int places = point < 0 ? 0 : int(shown.size() - point - 1);
            QVERIFY2(std::fabs(shown.toDouble() - exact) <= 0.5 * std::pow(10.0, -places) + 1e-12,
                qPrintable(equation + " at t = " + line->atText));
        }
        QVERIFY(line->label.contains(QStringLiteral("@(t =") + line->atText + ")"));
    }

    // The line at 150 degrees typed at 3, then at 0, in its dialog.
    ZrTangentLine *line = w.graph().tangentLines.item(1);
    for (const auto &[at, equation] :
        {std::pair {QStringLiteral("3"), QStringLiteral("y = -12.720758x+ 38.214645")},
            std::pair {QStringLiteral("0"), QStringLiteral("x = 3")}}) {
        const ZrVector marker = line->point;
        typeTangentAt(w, w.at(marker.x, marker.y), at);
        QCOMPARE(line->atText, at);
        QCOMPARE(line->equation, equation);
        // sympy: (3cos 3, 2sin 3) in degrees; the plane's degree is
        // 1/57.29577951 radian.
        const ZrVector touching
            = at == "3" ? ZrVector(2.9958886042637216214, 0.10467191248588766544) : ZrVector(3, 0);
        QVERIFY(std::fabs(line->point.x - touching.x) < 1e-9
            && std::fabs(line->point.y - touching.y) < 1e-9);
    }
    QCOMPARE(w.graph().tangentLines.item(1)->vertical, true);
}

/// A y Max typed on Quick Entry keeps the origin's place on the axis however
/// small the plane, and every y tick reads its own value.
void TestZrGraphWorkflows::aSmallPlaneFromQuickEntryNamesItsTicks()
{
    GraphWindow w({QStringLiteral("y=x")});
    const auto typeMaximum = [&w](const QString &yMax) {
        ZrFakeInteraction::active().dialogAnswers << [yMax](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            dialog->show();
            properties->setCurrentPage(properties->quickEntryPage);
            auto *field = properties->quickEntryPage->findChild<QLineEdit *>("yMax");
            field->selectAll();
            QTest::keyClicks(field, yMax);
            properties->accept();
            return properties->result();
        };
        rightClickMenu(w, w.at(-6, 6), QString());
    };
    const auto drawnTexts = [&w] {
        ZrRecordingPaintDevice device(
            w.window->collection->size(), w.window->collection->logicalDpiY());
        QPainter painter(&device);
        w.window->collection->paintView(&painter);
        painter.end();
        QStringList texts;
        for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Text))
            texts << r.text;
        return texts;
    };
    const QString minus(QChar(0x2013));
    typeMaximum(QStringLiteral("0.000001"));
    const ZrOptionAxes2 &y = w.graph().options.plane.yAxis;
    QCOMPARE(y.min, QStringLiteral("-0.000001"));
    // The ticks are -1e-6, -5e-7, 5e-7 and 1e-6.
    QStringList texts = drawnTexts();
    for (const char *tick : {"0.0000005", "0.000001"}) {
        QVERIFY2(texts.count(QLatin1String(tick)) == 1, qPrintable(tick + texts.join(' ')));
        QVERIFY2(texts.count(minus + tick) == 1, qPrintable(tick + texts.join(' ')));
    }

    typeMaximum(QStringLiteral("0.0000005"));
    QCOMPARE(y.min, QStringLiteral("-0.0000005"));
    texts = drawnTexts();
    QVERIFY2(!texts.contains(QStringLiteral("0")), qPrintable(texts.join(' ')));
    for (const char *tick : {"0.0000002", "0.0000004"}) {
        QVERIFY2(texts.count(QLatin1String(tick)) == 1, qPrintable(tick + texts.join(' ')));
        QVERIFY2(texts.count(minus + tick) == 1, qPrintable(tick + texts.join(' ')));
    }
    typeMaximum(QStringLiteral("3"));
    QCOMPARE(y.min, QStringLiteral("-3"));
}

/// A tangent dragged along its curve with the select tool, over several
/// moves, is one undo step: Undo gives it back where it was, Redo where the
/// drag left it.
void TestZrGraphWorkflows::aTangentDragIsOneUndoStep_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QPointF>("on");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("y = f(x)") << "y=x^2/4" << QPointF(2, 1) << QPointF(-3, 2.25);
    QTest::newRow("parametric") << "x=3cos(t);y=3sin(t)" << QPointF(0, 3) << QPointF(-3, 0);
}

void TestZrGraphWorkflows::aTangentDragIsOneUndoStep()
{
    QFETCH(QString, function);
    QFETCH(QPointF, on);
    QFETCH(QPointF, to);
    GraphWindow w({function});
    reselect(w);
    w.use(w.bar->tangentLine);
    w.g.click(w.at(on.x(), on.y()));
    QCOMPARE(w.graph().tangentLines.count(), 1);
    const ZrTangentLine *line = w.graph().tangentLines.item(0);
    w.window->collection->repaint();
    const double before = line->parameter;
    const QString equationBefore = line->equation;
    const int groups = w.groups();
    reselect(w);
    w.use(w.bar->select);
    const QPoint from = w.at(line->point.x, line->point.y);
    w.g.hover(from + QPoint(1, 1));
    w.g.hover(from);
    w.g.press(from);
    const QPoint end = w.at(to.x(), to.y());
    for (int i = 1; i <= 6; ++i) {
        w.g.dragTo(from + (end - from) * i / 6);
        w.window->collection->repaint();
    }
    w.g.release(end);
    line = w.graph().tangentLines.item(0);
    const double after = line->parameter;
    const QString equationAfter = line->equation;
    QVERIFY2(std::fabs(after - before) > 0.5, qPrintable(equationAfter));
    QCOMPARE(w.groups(), groups + 1);
    w.undo();
    line = w.graph().tangentLines.item(0);
    QCOMPARE(line->parameter, before);
    QCOMPARE(line->equation, equationBefore);
    QCOMPARE(w.groups(), groups);
    w.redo();
    line = w.graph().tangentLines.item(0);
    QCOMPARE(line->parameter, after);
    QCOMPARE(line->equation, equationAfter);
}

/// A click with the tangent tool on a closed curve (t in degrees, as a new
/// graph has it) makes the tangent at the point clicked: the slope is dy/dx
/// there, computed here.
void TestZrGraphWorkflows::theTangentToolWorksOnClosedCurves_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("t");
    // 45 and 60 are the curve's turning point in x and a crossing of the x
    // axis.
    for (const double t : {17.0, 45.0, 60.0, 69.0, 155.0, 290.0})
        QTest::addRow("x=sin(2t);y=sin(3t) at %g", t) << "x=sin(2t);y=sin(3t)" << t;
    for (const double t : {29.0, 200.0})
        QTest::addRow("eight at %g", t) << "x=sin(t);y=sin(2t)" << t;
    for (const double t : {0.0, 2.5, 143.0, 180.0, 250.0})
        QTest::addRow("circle at %g", t) << "x=3cos(t);y=3sin(t)" << t;
    QTest::newRow("ellipse at 40") << "x=3cos(t);y=2sin(t)" << 40.0;
}

void TestZrGraphWorkflows::theTangentToolWorksOnClosedCurves()
{
    QFETCH(QString, function);
    QFETCH(double, t);
    // (x, y, dx/dt, dy/dt) of the row's curve, t in degrees (the factor of
    // the derivatives cancels in dy/dx).
    const auto curve = [&function](double degrees) {
        const double u = degrees * 3.141592653589793 / 180;
        if (function.startsWith("x=sin(2t)"))
            return std::array<double, 4> {
                std::sin(2 * u), std::sin(3 * u), 2 * std::cos(2 * u), 3 * std::cos(3 * u)};
        if (function.startsWith("x=sin(t)"))
            return std::array<double, 4> {
                std::sin(u), std::sin(2 * u), std::cos(u), 2 * std::cos(2 * u)};
        const double b = function.contains("2sin") ? 2 : 3;
        return std::array<double, 4> {
            3 * std::cos(u), b * std::sin(u), -3 * std::sin(u), b * std::cos(u)};
    };
    GraphWindow w({function});
    QCOMPARE(w.graph().options.plane.angleSystem, int(AngleSystemDegrees));
    reselect(w);
    w.use(w.bar->tangentLine);
    const std::array<double, 4> clicked = curve(t);
    const QPoint click = w.at(clicked[0], clicked[1]) + QPoint(2, -2);
    w.g.hover(click + QPoint(1, 1));
    w.g.click(click);
    QCOMPARE(w.graph().tangentLines.count(), 1);
    w.window->collection->repaint();
    const ZrTangentLine *line = w.graph().tangentLines.item(0);
    QVERIFY2(line->onParameter && line->defined && line->hasSegment, qPrintable(line->equation));
    const std::array<double, 4> at = curve(line->parameter);
    QVERIFY2((w.at(at[0], at[1]) - click).manhattanLength() <= 8, qPrintable(line->atText));
    QVERIFY(std::fabs(line->point.x - at[0]) < 1e-12 && std::fabs(line->point.y - at[1]) < 1e-12);
    if (std::fabs(at[2]) < 1e-9) {
        QVERIFY2(line->vertical, qPrintable(line->equation));
        return;
    }
    const double slope = at[3] / at[2];
    QVERIFY2(std::fabs(line->slope - slope) < 1e-6 * std::max(1.0, std::fabs(slope)),
        qPrintable(line->equation));
}

void TestZrGraphWorkflows::integralLabelsDrawTheFormulaAsPreviewed_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QString>("area");
    // The area of |x-1|^(-1/3) over [0, 2]: 2 * (3/2) * 1^(2/3) = 3.
    QTest::newRow("a power in the denominator")
        << "y=1/(x-1)^(1/3)" << QPointF(1.5, 0.5) << "Area = 3";
    QTest::newRow("a root in the denominator")
        << "y=1/3root(x-1)" << QPointF(1.5, 0.5) << "Area = 3";
    QTest::newRow("a root over a bracket") << "y=sqrt(x+1)/(x+2)" << QPointF(1, 0.2) << QString();
}

/// An integral's label added in the window draws the function as the entry
/// previews it, and its "Area" line below the formula's lowest part.
void TestZrGraphWorkflows::integralLabelsDrawTheFormulaAsPreviewed()
{
    QFETCH(QString, function);
    QFETCH(QPointF, inside);
    QFETCH(QString, area);
    GraphWindow w({function});
    reselect(w);
    w.use(w.bar->integral);
    w.g.drag(w.at(0.5, 0.2), w.at(1.5, 0.2));
    QCOMPARE(w.graph().integrals.count(), 1);
    ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrIntegralProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->lowBound->setText(QStringLiteral("0"));
        properties->highBound->setText(QStringLiteral("2"));
        properties->accept();
        return properties->result();
    };
    reselect(w);
    w.use(w.bar->select);
    const QPoint at = w.at(inside.x(), inside.y());
    rightClickMenu(w, at, QStringLiteral("Edit Properties..."));
    QCOMPARE(w.graph().integrals.item(0)->upperText, QStringLiteral("2"));
    reselect(w);
    rightClickMenu(w, at, QStringLiteral("Add Annotation"));
    const QList<ZrFigAnnotation *> added = pageAnnotations(*w.window);
    QCOMPARE(added.size(), 1);
    shownImage(*w.window);
    const ZrAnnotation &label = added[0]->annotation();
    const QString text = shownText(label);
    const ZrPaintedLabel::PaintedLabel painted = ZrPaintedLabel::paintedLabel(label);
    const QString preview = ZrPaintedLabel::previewShape(function);
    QVERIFY2(painted.shapes.value(0).contains(preview + " ~"),
        qPrintable(painted.shapes.value(0) + QStringLiteral(", the preview ") + preview));
    QVERIFY2(painted.overlaps.isEmpty(), qPrintable(painted.overlaps.join(QLatin1Char('\n'))));
    if (area.isEmpty()) {
        QCOMPARE(painted.shapes.size(), 1);
    } else {
        QCOMPARE(painted.shapes.size(), 2);
        QVERIFY2(text.endsWith(area), qPrintable(text));
    }
}

void TestZrGraphWorkflows::theTangentToolWorksWhereverAClosedCurveIsClicked_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("radians");
    for (const bool radians : {false, true}) {
        const char *unit = radians ? "radians" : "degrees";
        for (const char *curve :
            {"x=sin(2t);y=sin(3t)", "x=sin(t);y=sin(2t)", "x=3cos(t);y=3sin(t)", "r=2sin(2th)"})
            QTest::addRow("%s in %s", curve, unit) << QString::fromLatin1(curve) << radians;
    }
}

/// Clicked with the tangent tool on the drawn curve, at parameters all round
/// it and on each of its points of interest that lie on it (where the
/// pointer's label names the point), a closed curve gets its tangent there:
/// the curve's point and its dy/dx, computed here. The rose's petals in the
/// second and fourth quadrants are drawn by a negative radius.
void TestZrGraphWorkflows::theTangentToolWorksWhereverAClosedCurveIsClicked()
{
    QFETCH(QString, function);
    QFETCH(bool, radians);
    const double turn = radians ? 2 * 3.141592653589793 : 360.0;
    // (x, y, dx/dt, dy/dt) at t in the graph's unit (the unit's factor of
    // the derivatives cancels in dy/dx).
    const auto curve = [&function, turn](double t) {
        const double u = t * 2 * 3.141592653589793 / turn;
        if (function.startsWith("x=sin(2t)"))
            return std::array<double, 4> {
                std::sin(2 * u), std::sin(3 * u), 2 * std::cos(2 * u), 3 * std::cos(3 * u)};
        if (function.startsWith("x=sin(t)"))
            return std::array<double, 4> {
                std::sin(u), std::sin(2 * u), std::cos(u), 2 * std::cos(2 * u)};
        if (function.startsWith("r=")) {
            // The rose r = 2sin(2u) (th types the angle): x = r cos u, y = r sin u.
            const double r = 2 * std::sin(2 * u), dr = 4 * std::cos(2 * u);
            return std::array<double, 4> {r * std::cos(u), r * std::sin(u),
                dr * std::cos(u) - r * std::sin(u), dr * std::sin(u) + r * std::cos(u)};
        }
        return std::array<double, 4> {
            3 * std::cos(u), 3 * std::sin(u), -3 * std::sin(u), 3 * std::cos(u)};
    };
    GraphWindow w({function});
    if (radians) {
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            QTest::mouseClick(
                properties->quickEntryPage->findChild<QRadioButton *>(QStringLiteral("Radians")),
                Qt::LeftButton);
            properties->accept();
            return properties->result();
        };
        w.bar->editFunctions->click();
        w.window->collection->repaint();
    }
    QCOMPARE(w.graph().options.plane.angleSystem,
        int(radians ? AngleSystemRadians : AngleSystemDegrees));
    reselect(w);
    w.use(w.bar->tangentLine);
    QVector<QPoint> clicks;
    for (int k = 0; k < 36; ++k) {
        const std::array<double, 4> p = curve(turn * (k + 0.25) / 36);
        clicks << w.at(p[0], p[1]);
    }
    // The points of interest that lie on the drawn curve (within a pixel of
    // it, by a scan of the curve here).
    const auto onTheCurve = [&](const QPoint &pixel) {
        for (int k = 0; k < 7200; ++k) {
            const std::array<double, 4> p = curve(turn * k / 7200);
            if ((w.at(p[0], p[1]) - pixel).manhattanLength() <= 1)
                return true;
        }
        return false;
    };
    for (const ZrPointOfInterest &point : w.graph().functions[0].pointsOfInterest) {
        const QPoint pixel = w.at(point.point.x, point.point.y);
        if (point.type != PoiRejected && !clicks.contains(pixel) && onTheCurve(pixel))
            clicks << pixel;
    }
    QStringList missed;
    for (const QPoint &click : std::as_const(clicks)) {
        w.g.hover(click + QPoint(1, 0));
        w.g.hover(click);
        w.g.click(click);
        w.window->collection->repaint();
        if (w.graph().tangentLines.count() != 1) {
            missed << QStringLiteral("no tangent at (%1, %2), the pointer's label %3")
                          .arg(click.x())
                          .arg(click.y())
                          .arg(shownText(page(*w.window)->hoverAnnotation).simplified());
            continue;
        }
        const ZrTangentLine *line = w.graph().tangentLines.item(0);
        const std::array<double, 4> at = curve(line->parameter);
        const bool near = (w.at(at[0], at[1]) - click).manhattanLength() <= 4;
        const bool onCurve
            = std::fabs(line->point.x - at[0]) < 1e-12 && std::fabs(line->point.y - at[1]) < 1e-12;
        bool slopeRight = line->onParameter && line->defined && line->hasSegment;
        if (std::fabs(at[2]) < 1e-9)
            slopeRight = slopeRight && line->vertical;
        else
            slopeRight = slopeRight && !line->vertical
                && std::fabs(line->slope - at[3] / at[2])
                    < 1e-6 * std::max(1.0, std::fabs(at[3] / at[2]));
        // A click beside a listed point attaches the tangent to it.
        bool atAPoint = false;
        for (const ZrPointOfInterest &point : w.graph().functions[0].pointsOfInterest)
            atAPoint = atAPoint
                || (point.type != PoiRejected
                    && (w.at(point.point.x, point.point.y) - click).manhattanLength() <= 12
                    && std::fabs(line->point.x - point.point.x) < 1e-9
                    && std::fabs(line->point.y - point.point.y) < 1e-9);
        if (!(near || atAPoint) || !onCurve || !slopeRight)
            missed << QStringLiteral("at (%1, %2): t = %3, %4 (near %5, on the curve %6, slope %7)")
                          .arg(click.x())
                          .arg(click.y())
                          .arg(line->atText, line->equation)
                          .arg(near)
                          .arg(onCurve)
                          .arg(slopeRight);
        w.undo();
        w.window->collection->repaint();
        QCOMPARE(w.graph().tangentLines.count(), 0);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
}
