/*
 * Checks the annotations a graph window makes from what lies under the mouse: which candidate
 * wins, what its label says, how the link behaves when the function changes, and how adding fits
 * into undo. Most tests build a window from function texts, paint it, then hover or right-click at
 * a place given in graph coordinates. Menu and dialog answers are queued on a fake beforehand, so
 * no window waits for a user. After a change to a function, SetAllChange() and paint() have to run
 * before the annotations are read again.
 */
#include "ZrAEParagraph.h"
#include "ZrAnnotation3Properties.h"
#include "ZrAnnotationList.h"
#include "ZrGraphWindow.h"
#include "ZrPaintedLabel.h"
#include "ZrPointOfInterest.h"
#include "ZrTestApp.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <cmath>
#include <functional>

using namespace ZrPaintedLabel;

namespace {
// Attaches a tangent to the first function. The place is given as text, so callers paint before
// they use the line's point or slope. The new object is handed to the graph and not deleted here,
// as in the two helpers below.
void addTangent(ZrGraphWindow &w, const char *at)
{
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    line->atText = QString::fromLatin1(at);
    w.graph->addTangentLine(line);
}

void addIntegral(ZrGraphWindow &w, const char *lower, const char *upper)
{
    auto *integral = new ZrIntegralFunction;
    integral->functionIndex = 0;
    integral->lowerText = QString::fromLatin1(lower);
    integral->upperText = QString::fromLatin1(upper);
    w.graph->addIntegral(integral);
}

// A function index of -1 makes a point that belongs to no function.
void addPoint(ZrGraphWindow &w, int function, const char *x, const char *y)
{
    auto *point = new ZrMarkedPoint;
    point->functionIndex = function;
    point->xText = QString::fromLatin1(x);
    point->yText = QString::fromLatin1(y);
    w.graph->addMarkedPoint(point);
}

/// The text of an annotation with its parameters filled in, without the
/// HTML.
QString shownText(const ZrAnnotation &annotation)
{
    // Works on a copy, because the substitution changes the string in place and the annotation has
    // to keep its $ parameters.
    QString html = annotation.text;
    annotation.substituteParameters(html);
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

/// The LaTeX of the annotation's equation runs as it is painted, a line
/// each: what its equation syntax read in the text.
QString typesetLatex(const ZrAnnotation &annotation)
{
    // A copy is painted, so marking it shown and placed leaves the caller's annotation alone.
    // Painting is what splits the text into runs; the image is a throwaway target whose pixels are
    // not read, which is why it is not filled.
    ZrAnnotation painted(annotation);
    painted.shown = painted.placed = true;
    QImage image(600, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    painted.paint(&painter, 1.0);
    QString latex;
    for (const auto &paragraph : painted.richText.paragraphs)
        for (const auto &run : paragraph->runs)
            if (run->isEquation())
                latex += run->toLaTeX() + QLatin1Char('\n');
    return latex;
}

// The annotation keeps its link as a string. Decoding it shows that the stored form names the same
// kind of point as linkType does.
ZrPointOfInterest linkOf(const ZrAnnotation &annotation)
{
    ZrPointOfInterest point;
    point.decode(annotation.poiString());
    return point;
}
} // namespace

class TestZrGraphAnnotations : public QObject
{
    Q_OBJECT

private slots:
    void candidatePriority_data();
    void candidatePriority();
    void pointTexts_data();
    void pointTexts();
    void linkFollowsItsFunction();
    void integralLabelWordsAreText_data();
    void integralLabelWordsAreText();
    void linkOfDeletedFunctionStays();
    void changedKindLeavesAnnotation();
    void addAnnotationIsOneStep();
    void addBlankAnnotation();
    void drawingGraphEmitsAnnotations();
    void setAsDefaultReachesGraph();
    void pointOnPlane();
    void labelsDrawWhatThePreviewDraws();
};

// Each row names extra objects, a pointer place and the kind that has to win there. On y=x^2-4 the
// place (2, 0) is a root, and with y=x+2 the place (-2, 0) is a root of both functions and their
// intersection.
void TestZrGraphAnnotations::candidatePriority_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("kind");

    QTest::newRow("marked point before its root") << "marked" << 2.0 << 0.0 << 25;
    QTest::newRow("intersection before the roots") << "crossing" << -2.0 << 0.0 << 8;
    QTest::newRow("root") << "" << 2.0 << 0.0 << int(PoiZero);
    QTest::newRow("integral before the tangent") << "integral+tangent" << 0.2 << -1.0 << 18;
    // The tangent at -3 starts from (-3, 5) with slope -6, so at x = -2 it passes -1, while the
    // parabola is at 0 there.
    QTest::newRow("tangent line") << "tangent" << -2.0 << -1.0 << 17;
    QTest::newRow("function") << "" << 1.0 << -3.0 << 24;
    QTest::newRow("nothing") << "" << -6.0 << 6.0 << 0;
}

void TestZrGraphAnnotations::candidatePriority()
{
    QFETCH(QString, scene);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, kind);

    // The scene is searched for words, so "integral+tangent" adds both objects.
    ZrGraphWindow w({"y=x^2-4"});
    if (scene.contains("marked"))
        addPoint(w, 0, "2", "0");
    if (scene.contains("crossing"))
        w.add("y=x+2");
    if (scene.contains("integral"))
        addIntegral(w, "-1", "1");
    // Beside the integral the tangent touches at 0.2, the x of the pointer; alone it touches at
    // -3, as its row needs.
    if (scene.contains("tangent"))
        addTangent(w, scene.contains("integral") ? "0.2" : "-3");
    w.paint();

    w.hover(w.at(x, y));
    const ZrAnnotation &pointer = w.graph->pointerAnnotation;
    // With nothing near the pointer the annotation is hidden, and its other fields are not looked
    // at.
    QCOMPARE(pointer.shown, kind != 0);
    if (kind == 0)
        return;
    QCOMPARE(pointer.linkType, kind);
    QCOMPARE(linkOf(pointer).type, kind);
    QCOMPARE(pointer.ownerTag, "ZrG4");
    QCOMPARE(pointer.reservedValue, 5);
    QVERIFY(pointer.hasAnchor);
    QVERIFY(pointer.placed);
}

// The places follow from the functions: x^2-4 and x+2 are both 5 at x = 3, the derivative 2x is -6
// at x = -3, and y'=x-y has the slope 3 - 1 = 2 at (3, 1).
void TestZrGraphAnnotations::pointTexts_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("text");

    QTest::newRow("intersection") << "crossing" << 3.0 << 5.0 << "Point of Intersection\n( 3 , 5 )";
    QTest::newRow("root") << "" << 2.0 << 0.0 << "x Intercept\n( 2 , 0 )";
    // The minimum (2.02, -0.0004) under the pointer too is another place.
    QTest::newRow("two roots together") << "close roots" << 2.02 << 0.0 << "x Intercept\n( 2 , 0 )";
    // The functions' texts as the engine writes powers.
    QTest::newRow("function") << "" << 1.0 << -3.0 << "y=x^(2)-4";
    // Needs the derivative curve switched on, which the test does for the "first" scene before
    // painting.
    QTest::newRow("1st derivative") << "first" << -3.0 << -6.0 << "1st Derivative of\ny=x^(2)-4";
    QTest::newRow("marked point") << "marked" << -1.0 << -3.0 << "( -1 , -3 )";
    QTest::newRow("slope field") << "slope" << 3.0 << 1.0 << "= 2";
}

void TestZrGraphAnnotations::pointTexts()
{
    QFETCH(QString, scene);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);

    ZrGraphWindow w({scene == "close roots" ? "y=(x-2)(x-2.04)"
            : scene == "slope"              ? "y'=x-y"
                                            : "y=x^2-4"});
    if (scene == "crossing")
        w.add("y=x+2");
    if (scene == "first")
        w.function(0).options.showFirstDerivative = true;
    if (scene == "marked")
        addPoint(w, -1, "-1", "-3");
    w.paint();
    w.hover(w.at(x, y));
    // Both sides get a space before each comma, and simplified() then folds runs of spaces and
    // line breaks into one space. The comparison is thus about the words and numbers, not about
    // the label's layout.
    QCOMPARE(shownText(w.graph->pointerAnnotation).replace(",", " ,").simplified(),
        QString(text).replace(",", " ,").simplified());
}

void TestZrGraphAnnotations::linkFollowsItsFunction()
{
    ZrGraphWindow w({"y=x^2-4"});
    // The answer has to be queued before the right click, which opens the menu and takes it.
    w.fake().menuAnswers << "Add Annotation";
    w.rightClick(w.at(2, 0));
    QCOMPARE(w.graph->annotations->items.size(), 1);
    ZrAnnotation *root = w.graph->annotations->items[0];
    QVERIFY(std::fabs(root->referencePoint.x - 2) < 1e-6);

    // The roots move from 2 to 3, and the link has to lead the same annotation object there, both
    // its reference point and the values filled into its text.
    w.function(0).options.text = "y=x^2-9";
    w.graph->SetAllChange();
    w.paint();
    QVERIFY(std::fabs(root->referencePoint.x - 3) < 1e-6);
    QCOMPARE(root->parameterValue("$point").simplified(), "( 3 , 0 )");
    QVERIFY(root->placed);
}

/// The words the program writes into an integral's label (Undefined, the
/// reason of a refusal, Sum) are shown as words, also where the user made
/// the label an equation: never read as equation input (once U n delta f
/// i n e d). The label keeps them when its function changes.
void TestZrGraphAnnotations::integralLabelWordsAreText_data()
{
    // The inside column is a place within the integral's area, so that the right click picks the
    // integral: 1/x is 2 at 0.5, above the point (0.5, 0.5), and x^2 is 4 at 2, above (2, 1). A
    // retyped function replaces the first one after the label was made.
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QString>("retyped");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("word");
    const QPointF underParabola(2, 1);
    // The interval from -1 to 3 contains the pole at 0, so there is no number to show.
    QTest::newRow("over a pole") << "y=1/x" << int(IntegralExact) << QPointF(0.5, 0.5) << QString()
                                 << "$integral"
                                 << "Undefined";
    QTest::newRow("parametric after a retype")
        << "y=x^2" << int(IntegralExact) << underParabola << "x=3cos(t);y=2sin(t)"
        << "$integral"
        << "No integral: a parametric curve is not y = f(x).";
    QTest::newRow("relation after a retype")
        << "y=x^2" << int(IntegralExact) << underParabola << "y^y+y=x^x+x"
        << "$integral"
        << "No integral: the relation is not y = f(x).";
    QTest::newRow("sum") << "y=x^2" << int(IntegralLeft) << underParabola << QString()
                         << "$equation"
                         << "Sum";
    // Control: a number (the integral of x^2 over [-1, 3], exact: 28/3).
    QTest::newRow("a number") << "y=x^2" << int(IntegralExact) << underParabola << QString()
                              << "$integral" << QString();
}

void TestZrGraphAnnotations::integralLabelWordsAreText()
{
    QFETCH(QString, function);
    QFETCH(int, type);
    QFETCH(QPointF, inside);
    QFETCH(QString, retyped);
    QFETCH(QString, parameter);
    QFETCH(QString, word);
    ZrGraphWindow w({function});
    addIntegral(w, "-1", "3");
    // The kind of integral is changed after it was added, so the graph is marked as changed and
    // painted again before the click.
    w.graph->integrals.item(0)->renderType = type;
    w.graph->SetAllChange();
    w.paint();
    w.fake().menuAnswers << "Add Annotation";
    w.rightClick(w.at(inside.x(), inside.y()));
    QCOMPARE(w.graph->annotations->items.size(), 1);
    ZrAnnotation *label = w.graph->annotations->items[0];
    QCOMPARE(linkOf(*label).type, int(PoiIntegral));
    // The label is made while the function still has an integral; the change then forces the
    // program to write its reason into an existing label.
    if (!retyped.isEmpty()) {
        w.function(0).options.text = retyped;
        w.graph->SetAllChange();
        w.paint();
    }
    const QString number = QStringLiteral("9.333333");
    // A word arrives in double quotes, which make the equation syntax take it as text, while a
    // number arrives bare: 28/3 as 9.333333.
    QCOMPARE(label->parameterValue(parameter),
        word.isEmpty() ? number : QLatin1Char('"') + word + QLatin1Char('"'));
    // The label typed as an equation (underlined) by the user.
    QVERIFY(label->text.contains(QStringLiteral("$equation = $integral")));
    ZrAnnotation equation(*label);
    equation.text.replace(QStringLiteral("$equation = $integral"),
        QStringLiteral("<span style=\"text-decoration: underline;\">$equation = $integral</span>"));
    // A quoted word has to come out inside \text{}, whereas the number follows the typeset equals
    // sign directly.
    const QString latex = typesetLatex(equation);
    QVERIFY2(latex.contains(word.isEmpty() ? QStringLiteral("~=~") + number
                                           : QStringLiteral("\\text{") + word + QLatin1Char('}')),
        qPrintable(latex));
    // The exact integral also keeps its sign with the limits -1 and 3, so the words do not disturb
    // the rest of the equation.
    if (type == IntegralExact)
        QVERIFY2(latex.startsWith(QStringLiteral("\\int_{-1} ^{3}")), qPrintable(latex));
}

// The new function takes index 0, the index the link was made for. An annotation that followed the
// index alone would move from (1, -3) to (1, 1); it has to stay where it was.
void TestZrGraphAnnotations::linkOfDeletedFunctionStays()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.fake().menuAnswers << "Add Annotation";
    w.rightClick(w.at(1, -3));
    ZrAnnotation *onCurve = w.graph->annotations->items[0];
    QCOMPARE(onCurve->linkType, 24);
    // A copy of the values, since the annotation itself is looked at again after the change.
    const ZrVector before = onCurve->referencePoint;

    w.graph->functions.clear();
    w.graph->SetAllChange();
    w.paint();
    w.add("y=1");
    w.paint();
    QCOMPARE(w.graph->annotations->items.size(), 1);
    QCOMPARE(onCurve->referencePoint.x, before.x);
    QCOMPARE(onCurve->referencePoint.y, before.y);
    QVERIFY(onCurve->placed);
}

// Turning the parabola over replaces the minimum at (1, -4) by a maximum at (1, 4). The link asks
// for a minimum, finds none, and leaves both the place and the label text untouched.
void TestZrGraphAnnotations::changedKindLeavesAnnotation()
{
    ZrGraphWindow w({"y=(x-1)^2-4"});
    w.fake().menuAnswers << "Add Annotation";
    w.rightClick(w.at(1, -4));
    ZrAnnotation *minimum = w.graph->annotations->items[0];
    QCOMPARE(minimum->linkType, int(PoiMinimum));
    const QString label = minimum->parameterValue("$point");

    w.function(0).options.text = "y=4-(x-1)^2";
    w.graph->SetAllChange();
    w.paint();
    QCOMPARE(minimum->referencePoint.y, -4.0);
    QCOMPARE(minimum->parameterValue("$point"), label);
}

// Adding through the menu selects the new annotation and makes a single undo group.
void TestZrGraphAnnotations::addAnnotationIsOneStep()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.fake().menuAnswers << "Add Annotation";
    w.rightClick(w.at(2, 0));
    ZrAnnotationList &list = *w.graph->annotations;
    QCOMPARE(list.items.size(), 1);
    ZrAnnotation *added = list.items[0];
    QCOMPARE(shownText(*added).simplified(), "x Intercept ( 2 , 0 )");
    QCOMPARE(w.graph->selectedAnnotation, 0);
    QCOMPARE(w.undo().currentGroup(), 1);

    // Appended straight to the list, past the undo stack, so it must survive the undo. Undo then
    // has to remove the right object and not simply the last one.
    auto *other = new ZrAnnotation;
    list.append(other);
    w.graph->undo();
    QCOMPARE(list.items, QVector<ZrAnnotation *> {other});
    w.graph->redo();
    // Redo brings back the same object, not a new one, and puts it at the end although it was
    // first before.
    QCOMPARE(list.items, (QVector<ZrAnnotation *> {other, added}));
}

// The click is on a root, yet a blank annotation takes no link or anchor from it. It only
// remembers the clicked pixel as its place.
void TestZrGraphAnnotations::addBlankAnnotation()
{
    ZrGraphWindow w({"y=x^2-4"});
    w.fake().menuAnswers << "Add Blank Annotation";
    w.rightClick(w.at(2, 0));
    QCOMPARE(w.graph->annotations->items.size(), 1);
    const ZrAnnotation &blank = *w.graph->annotations->items[0];
    QCOMPARE(shownText(blank), "Right Click to Edit");
    QVERIFY(!blank.hasAnchor);
    QCOMPARE(blank.options.anchorType, int(ZrOptionsAnnotation::NoAnchor));
    QCOMPARE(blank.anchorPoint, QPointF(w.at(2, 0)));
    QCOMPARE(w.undo().currentGroup(), 1);
}

// With the last constructor argument false, the graph does not add annotations itself. It sends
// them through its interface object, and its own undo stack stays at 0.
void TestZrGraphAnnotations::drawingGraphEmitsAnnotations()
{
    ZrGraphWindow w({"y=x^2-4"}, "-10", "10", "-10", "10", false);
    QSignalSpy spy(w.graph->ui.get(), &ZrG5UiInterface::addAnnotation);
    // Two answers are queued and used in order, one per right click at the same place.
    w.fake().menuAnswers << "Add Annotation"
                         << "Add Blank Annotation";
    w.rightClick(w.at(2, 0));
    w.rightClick(w.at(2, 0));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(shownText(spy[0][0].value<ZrAnnotation>()).simplified(), "x Intercept ( 2 , 0 )");
    QCOMPARE(shownText(spy[1][0].value<ZrAnnotation>()), "Right Click to Edit");
    QCOMPARE(w.undo().currentGroup(), 0);

    // Delete works on the overlays alone.
    addPoint(w, -1, "-5", "5");
    w.paint();
    w.click(w.at(-5, 5));
    QVERIFY(w.key(Qt::Key_Delete));
    QCOMPARE(w.graph->markedPoints.count(), 0);
    QCOMPARE(w.undo().currentGroup(), 1);
}

// Runs the properties dialog with a scripted answer and checks that the chosen decimals reach both
// the annotation and the graph's defaults.
void TestZrGraphAnnotations::setAsDefaultReachesGraph()
{
    ZrGraphWindow w({"y=x^2-4"});
    auto *note = new ZrAnnotation;
    note->options.moveWithPoint = false;
    note->labelPosition = ZrVector(20, 20);
    note->setPlainText("Note");
    w.graph->annotations->append(note);
    // The click below aims at the centre of the label's box, so the label has to be painted first
    // for the box to have its place.
    w.paint();
    // Called with the dialog in place of a user. The default is set before accept(), while the
    // chosen value is still in the dialog, and the returned result tells the caller that it was
    // accepted.
    w.fake().dialogAnswers << [](QDialog *dialog) {
        auto *properties = qobject_cast<ZrAnnotation3Properties *>(dialog);
        properties->ui->decimalPoints->setCurrentIndex(5);
        properties->setAsDefault();
        properties->accept();
        return properties->result();
    };
    w.rightClick(note->boxRect.center().toPoint(), false);
    QCOMPARE(w.fake().dialogRequests, QStringList {"Annotation Properties"});
    QCOMPARE(w.graph->annotationOptions.decimalPlaces, 5);
    QCOMPARE(note->options.decimalPlaces, 5);
    QCOMPARE(w.undo().currentGroup(), 1);
    w.graph->undo();
    // The undo returns the annotation to 2 decimals, the value it had before the dialog.
    QCOMPARE(note->options.decimalPlaces, 2);
}

// Away from objects the point snaps to whole numbers: the pixel for (2.7, -1.2) gives (3, -1).
void TestZrGraphAnnotations::pointOnPlane()
{
    ZrGraphWindow w;
    ZrAnnotation annotation;
    ZrMouseRec pointer;
    pointer.pos = w.at(2.7, -1.2);
    QVERIFY(w.graph->annotatePointOnPlane(&annotation, pointer));
    QCOMPARE(annotation.referencePoint.x, 3.0);
    QCOMPARE(annotation.referencePoint.y, -1.0);
    QCOMPARE(annotation.linkType, int(PoiPlottedPoint));
    QCOMPARE(annotation.linkFunction, -1);
    QVERIFY(annotation.hasAnchor && annotation.placed);
    QCOMPARE(shownText(annotation).simplified(), "Point on Plane ( 3 , -1 )");

    ZrAnnotation untouched;
    untouched.setPlainText("kept");
    // A pixel outside the plot still returns true, but the annotation passed in keeps its text.
    pointer.pos = QPoint(-50, -50);
    QVERIFY(w.graph->annotatePointOnPlane(&untouched, pointer));
    QCOMPARE(shownText(untouched), "kept");
}

/// Every label of a function (its point, its integral, its tangent) draws
/// the formula the function entry previews, as the graph reads it, and its
/// lines apart: over generated roots, powers with fractional exponents,
/// quotients and nested brackets.
void TestZrGraphAnnotations::labelsDrawWhatThePreviewDraws()
{
    // The three inner terms give 26 formulas each: 6 with roots, 4 for each of the 4 exponents,
    // and 4 nested quotients. With the two added below that makes 80 formulas and 240 labels.
    const QStringList inner {"x+1", "x^2+1", "2x+3"};
    const QStringList exponents {"1/3", "2/3", "3/2", "-1/2"};
    QStringList bodies;
    for (const QString &e : inner) {
        const QString b = QLatin1Char('(') + e + QLatin1Char(')');
        bodies << "3root" + b << "1/3root" + b << "1/sqrt" + b << "sqrt" + b + "/(x+2)"
               << "x/4root" + b << "2/3root" + b + "+1";
        for (const QString &p : exponents)
            bodies << b + "^(" + p + ")"
                   << "1/" + b + "^(" + p + ")"
                   << "x^(" + p + ")/" + b << "(" + b + "/(x+3))^(" + p + ")";
        bodies << "1/(1+1/" + b + ")"
               << "((" + e + "))/((x+2)(x+3))"
               << "x/2/" + b << "(" + b + "^2+1)^(1/3)/(x+4)";
    }
    // The reported ones: an "Area" line below the formula, and a root below
    // a fraction bar.
    bodies << "1/(x-1)^(1/3)"
           << "1/3root(x-1)";
    // Faults are collected and not checked one by one, so a single run shows how many formulas are
    // affected.
    QStringList faults;
    for (const QString &body : std::as_const(bodies)) {
        const QString text = QStringLiteral("y=") + body;
        const QString preview = previewShape(text);
        ZrGraphWindow w({text});
        addIntegral(w, "0", "2");
        addTangent(w, "3");
        w.graph->SetAllChange();
        w.paint();
        QVERIFY2(w.function(0).valid, qPrintable(text));
        QList<std::pair<QString, ZrAnnotation>> labels;
        ZrPointOfInterest onFunction;
        // This label is made directly from a hand-built point at x = 1, which avoids the search
        // for candidates near a pixel.
        onFunction.type = PoiFunctionPoint;
        onFunction.functionIndex = 0;
        onFunction.point = ZrVector(1, w.function(0).valueInDomain(1));
        onFunction.pixel = w.graph->plane.valueToPixel(onFunction.point).toQPointF();
        ZrAnnotation point;
        w.graph->createFunctionPointAnnotation(point, onFunction);
        labels.append({QStringLiteral("point"), point});
        // Inside the integral and on the tangent, away from the points of
        // interest, whose labels come first.
        const auto labelAt = [&w](const std::function<ZrVector(double)> &place, int kind) {
            // Tries several x until the label found there is of the wanted kind, because a root or
            // an extremum near one of them would win. If none fits, an empty annotation comes back
            // and the linkType check after the call reports it.
            for (const double x : {1.5, 1.2, 1.8, 0.7, 0.4, 1.0}) {
                ZrAnnotation label;
                const ZrVector value = place(x);
                if (w.graph->createPointAnnotation(
                        label, w.graph->plane.valueToPixel(value).toQPoint(), value)
                    && label.linkType == kind)
                    return label;
            }
            return ZrAnnotation();
        };
        const ZrAnnotation integral
            = labelAt([&w](double x) { return ZrVector(x, w.function(0).valueInDomain(x) / 2); },
                PoiIntegral);
        QCOMPARE(integral.linkType, int(PoiIntegral));
        labels.append({QStringLiteral("integral"), integral});
        const ZrTangentLine *line = w.graph->tangentLines.item(0);
        const ZrAnnotation tangent = labelAt(
            [line](double x) { return ZrVector(3 + x / 2, line->point.y + x / 2 * line->slope); },
            PoiTangentLine);
        QCOMPARE(tangent.linkType, int(PoiTangentLine));
        labels.append({QStringLiteral("tangent"), tangent});
        for (const auto &[kind, label] : std::as_const(labels)) {
            const PaintedLabel painted = paintedLabel(label);
            const QString first = painted.shapes.value(0);
            // The point's label shows the formula alone on its first line and must equal the
            // preview. The other two have more around it, so there the formula is looked for
            // together with the spacing that follows it.
            const bool same = kind == QLatin1String("point")
                ? first == preview
                : first.contains(preview + (kind == QLatin1String("integral") ? " ~" : " ~ ~"));
            if (!same)
                faults << QStringLiteral("%1 label of %2: %3, the preview %4")
                              .arg(kind, text, first, preview);
            for (const QString &overlap : painted.overlaps)
                faults << QStringLiteral("%1 label of %2 overlaps: %3").arg(kind, text, overlap);
        }
    }
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    // The failure message gives the count and the first eight faults; the warnings above list them
    // in full.
    QVERIFY2(faults.isEmpty(),
        qPrintable(QString::number(faults.size()) + QStringLiteral(" of ")
            + QString::number(3 * bodies.size()) + QStringLiteral(" labels\n")
            + faults.mid(0, 8).join(QLatin1Char('\n'))));
}

ZR_TEST_MAIN(TestZrGraphAnnotations)
#include "tst_zrgraphannotations.moc"
