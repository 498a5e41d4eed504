/*
 * Tests the wizard pages that ask for graph defaults, and the pictures shown on their answers.
 * Interview puts the pages into a real QWizard, and answers travel both ways through its named
 * fields: presetGraphInterview() turns options into checked buttons, applyGraphInterview() turns
 * checked buttons into options. The pictures follow a separate path: an entry of allPictures
 * shapes a fixture, drawPicture() renders it, and the result must equal the stored resource pixel
 * by pixel. A change in how graphs are drawn can therefore fail pictures() until the stored files
 * are drawn anew.
 */
#include "ZrGWizardPages.h"
#include "ZrGraphFixture.h"
#include "ZrGraphToolbarIcons.h"
#include "ZrOptionGraph4.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QWizard>

#include <functional>

namespace {
/// The seven graph pages in a wizard, as the interview holds them.
struct Interview
{
    // The wizard takes ownership of each page, and addPage() makes the fields registered by the
    // page known to it. The order matters: pages_data() addresses pages by position, from shading
    // at 0 to feasible region at 6.
    Interview()
    {
        wizard.addPage(new ZrGWizardPageShading);
        wizard.addPage(new ZrGWizardPageDomainJoin);
        wizard.addPage(new ZrGWizardPageDomainSize);
        wizard.addPage(new ZrGWizardPageOutOfRange);
        wizard.addPage(new ZrGWizardPageVerticalAsymptotes);
        wizard.addPage(new ZrGWizardPageOtherAsymptotes);
        wizard.addPage(new ZrGWizardPageFeasibleRegion);
    }
    // Collects the checked buttons of all pages in the order findChildren() meets them, so sort
    // the result before comparing it, as preset() does.
    QStringList checked() const
    {
        QStringList names;
        for (const QRadioButton *button : wizard.findChildren<QRadioButton *>())
            if (button->isChecked())
                names << button->objectName();
        return names;
    }
    QWizard wizard;
};

// One name per radio button: two for each of the six yes/no pages and three for the size page, 15
// in all. Each name serves both as wizard field and as object name.
const QStringList allFields
    = {"shadeAgree", "shadeNotAgree", "domainJoin", "domainNotJoin", "domainSize1", "domainSize2",
        "domainSize3", "outOfRangeOn", "outOfRangeOff", "vertAsymptotesOn", "vertAsymptotesOff",
        "otherAsymptotesOn", "otherAsymptotesOff", "feasibleRegionOn", "feasibleRegionOff"};

/// The graph defaults an interview starts from.
struct GraphAnswers
{
    // The tests fill this struct by position, so reordering its members changes the meaning of
    // every brace list below. For example, {true, false, 4, false, true, false, true} reads:
    // agree, no join, size 4, no arrows, vertical, no other, feasible.
    bool agree, join;
    int size;
    bool arrows, vertical, other, feasible;
};

// Three answers belong to the graph as a whole, the others go into every function. One size sets
// both the end circles and the point discontinuities, because the wizard asks about them in a
// single question.
void setAnswers(ZrOptionGraph4 &options, const GraphAnswers &answers)
{
    options.frAgree = answers.agree;
    options.joinDomainJumps = answers.join;
    options.frOnly = answers.feasible;
    for (ZrOptionFunction4 &function : options.functions) {
        function.endCircleSize = answers.size;
        function.pointDiscontinuitySize = answers.size;
        function.showArrows = answers.arrows;
        function.showVerticalAsymptotes = answers.vertical;
        function.showHorizontalAsymptotes = answers.other;
    }
}

/// A picture: a small graph drawn by the graph widget, without text.
struct Picture
{
    // The resource name without folder or ending; it is also the row name in pictures_data().
    const char *name;
    // Width and height in pixels, since every picture is square.
    int size;
    // Adds the functions and sets the options. It runs inside drawPicture(), after the grid is
    // chosen and before the axis texts are removed.
    std::function<void(ZrGraphFixture &)> shape;
};

// Edits the options of one function, then marks everything as changed so that the next draw takes
// up the edit. The function must exist already, so a shape calls add() first.
void look(ZrGraphFixture &graph, int index, std::function<void(ZrOptionFunction4 &)> change)
{
    change(graph.function(index).options);
    graph.graph->SetAllChange();
}

// The pictures for one question share their formulas and differ only in the option asked about, so
// that its effect is all that changes between them. Edit such a group together.
const Picture allPictures[] = {
    {"ZrGRegion1", 240,
        [](ZrGraphFixture &g) {
            // With frOnly off in both pictures of this pair, frAgree alone decides which side is
            // shaded.
            g.add("y>x/2+1");
            g.graph->options.frOnly = false;
            g.graph->options.frAgree = true;
        }},
    {"ZrGRegion2", 240,
        [](ZrGraphFixture &g) {
            g.add("y>x/2+1");
            g.graph->options.frOnly = false;
            g.graph->options.frAgree = false;
        }},
    {"ZrGDomainJoin1", 240,
        [](ZrGraphFixture &g) {
            // The pieces meet at x=1 with a jump from 3 down to -1, the gap that joinDomainJumps
            // closes or leaves open.
            g.add("y=x+2;[-5,1]");
            g.add("y=-1;[1,5]");
            g.graph->options.joinDomainJumps = true;
        }},
    {"ZrGDomainJoin2", 240,
        [](ZrGraphFixture &g) {
            g.add("y=x+2;[-5,1]");
            g.add("y=-1;[1,5]");
            g.graph->options.joinDomainJumps = false;
        }},
    {"ZrGDomainSize1", 160,
        [](ZrGraphFixture &g) {
            // The formula equals x+1 except for a hole at x=1, and the domain is closed at -3 but
            // open at 3. One curve thus shows a point discontinuity at (1, 2) and both kinds of
            // domain end. The sizes 3, 5 and 8 are the ones apply_data() expects for domainSize1
            // to domainSize3.
            g.add("y=(x^2-1)/(x-1);[-3,3)");
            look(
                g, 0, [](ZrOptionFunction4 &o) { o.endCircleSize = o.pointDiscontinuitySize = 3; });
        }},
    {"ZrGDomainSize2", 160,
        [](ZrGraphFixture &g) {
            g.add("y=(x^2-1)/(x-1);[-3,3)");
            look(
                g, 0, [](ZrOptionFunction4 &o) { o.endCircleSize = o.pointDiscontinuitySize = 5; });
        }},
    {"ZrGDomainSize3", 160,
        [](ZrGraphFixture &g) {
            g.add("y=(x^2-1)/(x-1);[-3,3)");
            look(
                g, 0, [](ZrOptionFunction4 &o) { o.endCircleSize = o.pointDiscontinuitySize = 8; });
        }},
    {"ZrGOutOfRange1", 240,
        [](ZrGraphFixture &g) {
            // On a plane from -5 to 5 the parabola leaves through the top near x=-2.83 and x=2.83,
            // where x^2-3 reaches 5, so there are two places for arrowheads.
            g.add("y=x^2-3");
            look(g, 0, [](ZrOptionFunction4 &o) { o.showArrows = true; });
        }},
    {"ZrGOutOfRange2", 240,
        [](ZrGraphFixture &g) {
            g.add("y=x^2-3");
            look(g, 0, [](ZrOptionFunction4 &o) { o.showArrows = false; });
        }},
    {"ZrGAsymptotes1", 240,
        [](ZrGraphFixture &g) {
            // The asymptote is x=1. Both branches run out of the plane beside it, so arrows are
            // turned off in both pictures to leave the asymptote as the only difference.
            g.add("y=1/(x-1)");
            look(g, 0, [](ZrOptionFunction4 &o) {
                o.showVerticalAsymptotes = true;
                o.showArrows = false;
            });
        }},
    {"ZrGAsymptotes2", 240,
        [](ZrGraphFixture &g) {
            g.add("y=1/(x-1)");
            look(g, 0, [](ZrOptionFunction4 &o) {
                o.showVerticalAsymptotes = false;
                o.showArrows = false;
            });
        }},
    {"ZrGAsymptotesOther1", 240,
        [](ZrGraphFixture &g) {
            // This curve has two asymptotes, x=1 and y=2. The vertical one is off in both
            // pictures, so only y=2 makes the difference. Note the numbering: here picture 1 is
            // the one without the asymptote, while ZrGAsymptotes1 is the one with it.
            g.add("y=(2x+1)/(x-1)");
            look(g, 0, [](ZrOptionFunction4 &o) {
                o.showHorizontalAsymptotes = false;
                o.showVerticalAsymptotes = false;
                o.showArrows = false;
            });
        }},
    {"ZrGAsymptotesOther2", 240,
        [](ZrGraphFixture &g) {
            g.add("y=(2x+1)/(x-1)");
            look(g, 0, [](ZrOptionFunction4 &o) {
                o.showHorizontalAsymptotes = true;
                o.showVerticalAsymptotes = false;
                o.showArrows = false;
            });
        }},
    {"ZrGFeasible1", 240,
        [](ZrGraphFixture &g) {
            // The three conditions enclose a triangle with corners (-2, 6), (-2, -2) and (10/3,
            // 2/3); the first lies above the plane, which ends at 5. frOnly chooses between this
            // region alone and the half-planes.
            g.add("y<4-x");
            g.add("y>x/2-1");
            g.add("x>-2");
            g.graph->options.frOnly = true;
            g.graph->options.frAgree = true;
        }},
    {"ZrGFeasible2", 240,
        [](ZrGraphFixture &g) {
            g.add("y<4-x");
            g.add("y>x/2-1");
            g.add("x>-2");
            g.graph->options.frOnly = false;
            g.graph->options.frAgree = true;
        }},
    {"AspectFree", 35,
        [](ZrGraphFixture &g) {
            // The ranges differ on a square picture, 10 units across against 4 upwards, so a unit
            // is not equally long on both axes.
            g.setRanges("-5", "5", "-2", "2");
            g.graph->options.plane.scaleRestriction = 0;
            g.add("y=x/2");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
    {"AspectFree@2x", 70,
        [](ZrGraphFixture &g) {
            // The same shape at twice the pixels, 70 instead of 35, for the "@2x" file that Qt
            // picks on high-density screens. Change both entries together.
            g.setRanges("-5", "5", "-2", "2");
            g.graph->options.plane.scaleRestriction = 0;
            g.add("y=x/2");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
    {"AspectEqual", 35,
        [](ZrGraphFixture &g) {
            // A circle of radius 3 looks round only when both axes have the same scale. The ranges
            // stay those set by drawPicture().
            g.graph->options.plane.scaleRestriction = 1;
            g.add("x^2+y^2=9");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
    {"AspectEqual@2x", 70,
        [](ZrGraphFixture &g) {
            g.graph->options.plane.scaleRestriction = 1;
            g.add("x^2+y^2=9");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
    {"AspectTrig", 35,
        [](ZrGraphFixture &g) {
            // The x range holds one full sine wave, from 0 to about 6.28, and the y range leaves
            // half a unit above and below it.
            g.setRanges("-0.5", "6.5", "-1.5", "1.5");
            g.graph->options.plane.scaleRestriction = 0;
            g.add("y=sin(x)");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
    {"AspectTrig@2x", 70,
        [](ZrGraphFixture &g) {
            g.setRanges("-0.5", "6.5", "-1.5", "1.5");
            g.graph->options.plane.scaleRestriction = 0;
            g.add("y=sin(x)");
            look(g, 0, [](ZrOptionFunction4 &o) { o.pen.setWidthPt(2.0); });
        }},
};

// The name prefix alone decides this, and both the resource folder and the file name depend on it.
// A picture for a wizard page must therefore not have a name starting with "Aspect".
bool isAxesIcon(const Picture &picture)
{
    return QLatin1String(picture.name).startsWith(QLatin1String("Aspect"));
}

// For example, AspectFree gives ":/ZrGraph5/Resources/AspectFree.png" and ZrGRegion1 gives
// ":/Wizard/Resources/ZrGRegion1.png".
QString picturePath(const Picture &picture)
{
    const QString folder = isAxesIcon(picture) ? QStringLiteral(":/ZrGraph5/Resources/")
                                               : QStringLiteral(":/Wizard/Resources/");
    return folder + QLatin1String(picture.name) + QStringLiteral(".png");
}

// The axes icons' files are named by the ratio they show; the resource keeps its name.
QString pictureFileName(const Picture &picture)
{
    QString name = QLatin1String(picture.name);
    if (isAxesIcon(picture))
        name.replace(0, int(qstrlen("Aspect")), QStringLiteral("Ratio"));
    return name + QStringLiteral(".png");
}

QImage drawPicture(const Picture &picture)
{
    // Starts without functions on a plane from -5 to 5 both ways; a shape may still replace these
    // ranges.
    ZrGraphFixture fixture({}, "-5", "5", "-5", "5", QSize(picture.size, picture.size));
    ZrOptionGraph4 &options = fixture.graph->options;
    // The small icons show the curve over bare axes.
    options.plane.grid.showGrid = picture.size > 100;
    options.findExactValues = false;
    picture.shape(fixture);
    // This runs after the shape, so no axis name or number can remain, whatever the shape has set.
    for (ZrOptionAxes2 *axis : {&options.plane.xAxis, &options.plane.yAxis}) {
        axis->notateEnd.clear();
        axis->showScale = false;
    }
    options.plane.showOriginStyle = ZrOptionPlane5::OriginNone;
    // The options above were edited directly, so the change has to be announced before drawing.
    fixture.graph->SetAllChange();
    fixture.draw();
    // Image equality takes the pixel format into account, so pictures() brings the stored image to
    // this same format. The returned image outlives the fixture.
    return fixture.image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Lets QTest carry GraphAnswers in a data column. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GraphAnswers)

class TestZrGWizardPages : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void everyFieldIsRegistered();
    void preset_data();
    void preset();
    void apply_data();
    void apply();
    void pictures_data();
    void pictures();
};

// The index is the page's position in Interview, and fields lists its buttons from left to right.
// The size page has smaller icons but the same total width: three of 160 and two of 240 both make
// 480 pixels.
void TestZrGWizardPages::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("iconSize");
    QTest::newRow("shading") << 0 << "Inequation Shading"
                             << "Which side should be shaded?"
                             << QStringList {"shadeAgree", "shadeNotAgree"} << 240;
    QTest::newRow("join") << 1 << "Piecewise Defined Functions"
                          << "Should I join domain end points on piecewise defined functions?"
                          << QStringList {"domainJoin", "domainNotJoin"} << 240;
    QTest::newRow("size") << 2 << "Domains and Point Discontinuities"
                          << "What size should I draw domain marks and point discontinuities?"
                          << QStringList {"domainSize1", "domainSize2", "domainSize3"} << 160;
    QTest::newRow("arrows") << 3 << "Out of Range Arrows"
                            << "Should I add arrowheads to functions which leave the plane?"
                            << QStringList {"outOfRangeOn", "outOfRangeOff"} << 240;
    QTest::newRow("vertical") << 4 << "Vertical Asymptotes"
                              << "Should I draw vertical asymptotes?"
                              << QStringList {"vertAsymptotesOn", "vertAsymptotesOff"} << 240;
    QTest::newRow("other") << 5 << "Horizontal and Oblique Asymptotes"
                           << "Should I detect and draw horizontal and oblique asymptotes by "
                              "default?  Please note that sometimes I might detect asymptotes "
                              "erroneously"
                           << QStringList {"otherAsymptotesOn", "otherAsymptotesOff"} << 240;
    QTest::newRow("feasible") << 6 << "Systems of Inequations"
                              << "When drawing systems of inequations (for linear programming), "
                                 "should I graph half-planes or just the feasible region?"
                              << QStringList {"feasibleRegionOn", "feasibleRegionOff"} << 240;
}

void TestZrGWizardPages::pages()
{
    QFETCH(int, index);
    QFETCH(QString, question);
    QFETCH(QStringList, fields);
    QFETCH(int, iconSize);
    Interview interview;
    // The ids come in ascending order and addPage() hands out rising ones, so the position here
    // equals the order of adding.
    QWizardPage *page = interview.wizard.page(interview.wizard.pageIds().at(index));
    // QTEST looks up the "title" column itself, which is why title is not fetched above.
    QTEST(page->title(), "title");
    QCOMPARE(page->styleSheet(),
        QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *label = page->findChild<QLabel *>();
    QCOMPARE(label->text(), question);
    QVERIFY(label->wordWrap());
    auto *grid = page->findChild<QGridLayout *>();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columnCount(), fields.size());
    const QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
    // A failed QCOMPARE leaves the function, so this check also keeps the indexing in the loop
    // within range.
    QCOMPARE(buttons.size(), fields.size());
    for (int button = 0; button < fields.size(); ++button) {
        QRadioButton *radio = buttons[button];
        QCOMPARE(radio->objectName(), fields[button]);
        QCOMPARE(grid->itemAtPosition(0, button)->widget(), radio);
        QVERIFY(radio->text().isEmpty());
        QVERIFY(!radio->icon().isNull());
        QCOMPARE(radio->iconSize(), QSize(iconSize, iconSize));
        // Setting the field by name must check this very button; a field tied to another button of
        // the page would fail here.
        interview.wizard.setField(fields[button], true);
        QVERIFY(radio->isChecked());
    }
}

void TestZrGWizardPages::everyFieldIsRegistered()
{
    Interview interview;
    // For an unknown name field() returns an invalid QVariant, so a missing registration shows up
    // by name.
    for (const QString &field : allFields)
        QVERIFY2(interview.wizard.field(field).isValid(), qPrintable(field));
    // Covers the reverse case: a button added to a page but not listed in allFields makes the
    // counts differ.
    QCOMPARE(interview.wizard.findChildren<QRadioButton *>().size(), allFields.size());
}

void TestZrGWizardPages::preset_data()
{
    QTest::addColumn<GraphAnswers>("answers");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("all yes, size 3")
        << GraphAnswers {true, true, 3, true, true, true, true}
        << QStringList {"shadeAgree", "domainJoin", "domainSize1", "outOfRangeOn",
               "vertAsymptotesOn", "otherAsymptotesOn", "feasibleRegionOn"};
    QTest::newRow("all no, size 8")
        << GraphAnswers {false, false, 8, false, false, false, false}
        << QStringList {"shadeNotAgree", "domainNotJoin", "domainSize3", "outOfRangeOff",
               "vertAsymptotesOff", "otherAsymptotesOff", "feasibleRegionOff"};
    QTest::newRow("size 5, mixed")
        << GraphAnswers {false, true, 5, true, false, true, false}
        << QStringList {"shadeNotAgree", "domainJoin", "domainSize2", "outOfRangeOn",
               "vertAsymptotesOff", "otherAsymptotesOn", "feasibleRegionOff"};
    // No button stands for 4, so the size page must end with nothing checked and only six names
    // are expected.
    QTest::newRow("size 4 has no picture")
        << GraphAnswers {true, false, 4, false, true, false, true}
        << QStringList {"shadeAgree", "domainNotJoin", "outOfRangeOff", "vertAsymptotesOn",
               "otherAsymptotesOff", "feasibleRegionOn"};
}

void TestZrGWizardPages::preset()
{
    QFETCH(GraphAnswers, answers);
    QFETCH(QStringList, checked);
    Interview interview;
    // Answers of an earlier run are cleared, a size too.
    for (const char *earlier : {"shadeNotAgree", "domainSize2", "feasibleRegionOff"})
        interview.wizard.setField(QLatin1String(earlier), true);
    ZrOptionGraph4 options;
    setAnswers(options, answers);
    presetGraphInterview(interview.wizard, options);
    QStringList shown = interview.checked();
    shown.sort();
    checked.sort();
    QCOMPARE(shown, checked);

    // Finishing as preset gives the options back (size 4: 3).
    ZrOptionGraph4 read;
    // Each switch starts as the opposite of the expected answer, and 11 matches no size, so any
    // option that applyGraphInterview() does not write is noticed.
    setAnswers(read,
        {!answers.agree, !answers.join, 11, !answers.arrows, !answers.vertical, !answers.other,
            !answers.feasible});
    applyGraphInterview(interview.wizard, read);
    QCOMPARE(read.frAgree, answers.agree);
    QCOMPARE(read.joinDomainJumps, answers.join);
    QCOMPARE(read.frOnly, answers.feasible);
    // With no size button checked, applying writes 3, just as in the "none" row of apply_data().
    const int size = answers.size == 4 ? 3 : answers.size;
    for (const ZrOptionFunction4 &function : read.functions) {
        QCOMPARE(function.endCircleSize, size);
        QCOMPARE(function.pointDiscontinuitySize, size);
        QCOMPARE(function.showArrows, answers.arrows);
        QCOMPARE(function.showVerticalAsymptotes, answers.vertical);
        QCOMPARE(function.showHorizontalAsymptotes, answers.other);
    }
}

void TestZrGWizardPages::apply_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("size");
    // An empty answer means that the test sets no field at all; the size then becomes 3, as for
    // domainSize1.
    QTest::newRow("none") << "" << 3;
    QTest::newRow("domainSize1") << "domainSize1" << 3;
    QTest::newRow("domainSize2") << "domainSize2" << 5;
    QTest::newRow("domainSize3") << "domainSize3" << 8;
}

void TestZrGWizardPages::apply()
{
    QFETCH(QString, answer);
    QFETCH(int, size);
    Interview interview;
    ZrOptionGraph4 options;
    // All switches start on, so the "no" expected below has to be written and cannot be left over.
    setAnswers(options, {true, true, 5, true, true, true, true});
    // One function gets a size of its own to show that every function is overwritten, not only the
    // first. In the domainSize2 row the expected 5 is already in place elsewhere, and this 9 is
    // the only size that has to change.
    options.functions[3].endCircleSize = 9;
    if (!answer.isEmpty())
        interview.wizard.setField(answer, true);
    // Yes/no pages without an answer read as "no".
    applyGraphInterview(interview.wizard, options);
    QVERIFY(!options.frAgree && !options.joinDomainJumps && !options.frOnly);
    for (const ZrOptionFunction4 &function : options.functions) {
        QCOMPARE(function.endCircleSize, size);
        QCOMPARE(function.pointDiscontinuitySize, size);
        QVERIFY(!function.showArrows && !function.showVerticalAsymptotes
            && !function.showHorizontalAsymptotes);
    }
}

void TestZrGWizardPages::pictures_data()
{
    QTest::addColumn<int>("index");
    // Only the index goes through the data table, because Picture is not declared as a metatype.
    // The picture's name becomes the row name, so one picture can be run by itself.
    for (int index = 0; index < int(std::size(allPictures)); ++index)
        QTest::newRow(allPictures[index].name) << index;
}

void TestZrGWizardPages::pictures()
{
    QFETCH(int, index);
    const Picture &picture = allPictures[index];
    const QImage drawn = drawPicture(picture);
    // ZR_WRITE_WIZARD_PICTURES=<folder> draws the pictures anew into the folder.
    const QString folder = qEnvironmentVariable("ZR_WRITE_WIZARD_PICTURES");
    // Saving comes before the comparison, so a picture that no longer matches is still written.
    // The comparison reads the resource and not the new file, so a run that writes can still fail.
    if (!folder.isEmpty())
        QVERIFY(drawn.save(QDir(folder).filePath(pictureFileName(picture))));
    initGraphEditorResources();
    QImage stored(picturePath(picture));
    // An image that cannot be loaded is null and has size 0 by 0, so a missing resource already
    // fails here.
    QCOMPARE(stored.size(), QSize(picture.size, picture.size));
    stored.setDevicePixelRatio(1); // an "@2x" name gives 2
    QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32), drawn);
}

ZR_TEST_MAIN(TestZrGWizardPages)
#include "tst_zrgwizardpages.moc"
