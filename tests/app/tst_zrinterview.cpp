/*
 * Runs the preference wizard of the draw window against stored settings and checks both
 * directions: which choices the stored defaults preset, and what finishing or cancelling writes
 * back. A test that needs particular defaults writes them before start(), since the wizard is
 * already preset when start() returns. It then clicks choices, calls accept() or reject(), and
 * reads the settings again through fresh option objects. The settings are the state shared by all
 * these steps, and init() resets before each test because some tests count on finding no stored
 * groups.
 */
#include "ZrProgramTestSupport.h"

#include "ZrDraw5.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrEOptions.h"
#include "ZrEquationPreferencesTree.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrGraphicCollection.h"
#include "ZrOptionGraph4.h"
#include "ZrOptionStat3.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QWizard>

#include <memory>

namespace {
/// The fields of the axes and equation pages that are set.
QStringList checkedFields(const QWizard &wizard)
{
    // The result follows the order of this list, so the expected lists in the data rows must name
    // their fields in the same order. QWizard::field() returns an invalid variant for a name that
    // is not registered; that converts to false, and the name is left out.
    QStringList names;
    for (const char *name : {"arrowsBoth", "arrowsPositive", "arrowsNone", "gridEdgeOff",
             "gridEdgeOn", "origin1", "origin2", "origin3", "brokenNone", "broken1", "broken2",
             "broken3", "comb1", "comb2", "comb3", "integral1", "integral2", "decimal1", "decimal2",
             "multiply1", "multiply2", "multiply3", "negative1", "negative2", "negative3",
             "vector1", "vector2", "vector3", "vector4", "useStandardFont", "cambria",
             "timesNewRoman", "arialHelvetica", "useStandardSize"})
        if (wizard.field(QLatin1String(name)).toBool())
            names << QLatin1String(name);
    return names;
}

/// The fields of the graph pages that are set.
QStringList checkedGraphFields(const QWizard &wizard)
{
    // The same ordering rule holds here. A group may be missing from the result altogether: a
    // stored size of 4 matches no picture, so no domainSize field is listed.
    QStringList names;
    for (const char *name :
        {"shadeAgree", "shadeNotAgree", "domainJoin", "domainNotJoin", "domainSize1", "domainSize2",
            "domainSize3", "outOfRangeOn", "outOfRangeOff", "vertAsymptotesOn", "vertAsymptotesOff",
            "otherAsymptotesOn", "otherAsymptotesOff", "feasibleRegionOn", "feasibleRegionOff"})
        if (wizard.field(QLatin1String(name)).toBool())
            names << QLatin1String(name);
    return names;
}

// Reads the settings into a new object on each call, so the result shows what was written and not
// what the window holds in memory. The caller owns the object.
std::unique_ptr<ZrOptionGraph4> storedGraph()
{
    auto graph = std::make_unique<ZrOptionGraph4>();
    graph->readSettings(ZrOptionGraph4::defaultsPrefix);
    return graph;
}

// Starts from the ProfileStandard values and loads the stored group into them, anew on each call,
// so calls before and after accept() can be compared.
ZrEOptions storedEquation()
{
    ZrEOptions options(ProfileStandard);
    options.load(ZrEquationPreferencesTree::defaultsGroup());
    return options;
}

/// Stored defaults as a user may have them before the interview.
struct Stored
{
    // Both axes get the same values. In the data rows, negative and positive both true preset
    // arrowsBoth, negative false presets arrowsPositive, and positive alone false presets no arrow
    // picture.
    bool negative = true, positive = true, expand = true;
    // A plain int, so that a row can store a value without a picture, as the third row does with
    // 2.
    int origin = ZrOptionPlane5::OriginCircle;
    int permComb = PermCombSuperscriptLeft;
    QString family = QStringLiteral("Times New Roman");
};

// Writes a row's values as the stored defaults. It must run before start(), or the wizard is
// preset without them.
void store(const Stored &s)
{
    ZrOptionGraph4 graph;
    for (ZrOptionAxes2 *axis : {&graph.plane.xAxis, &graph.plane.yAxis}) {
        axis->showNegativeArrow = s.negative;
        axis->showPositiveArrow = s.positive;
        axis->expandScaleForArrows = s.expand;
        // Fixed for each row, which is why brokenNone and gridEdgeOff are expected in all of them.
        axis->allowBreakScale = false;
        axis->largeGrid = false;
    }
    graph.plane.showOriginStyle = s.origin;
    graph.writeSettings(ZrOptionGraph4::defaultsPrefix);
    ZrEOptions equation(ProfileStandard);
    equation.PermCombStyle = s.permComb;
    equation.Font.setFamily(s.family);
    ZrEquationPreferencesTree::saveDefaults(equation);
}

/// A function graph added to the page.
ZrFigGraph *addGraph(ZrDrawWidget &page)
{
    // The cast is unchecked and holds only while ToolFunctionGraph creates a ZrFigGraph.
    auto *figure = static_cast<ZrFigGraph *>(page.createFigure(ToolFunctionGraph));
    page.addFigure(figure);
    return figure;
}

// Gives the window's own wizard, not a copy, so the reference ends with the window. Tests that
// restart the program fetch it again from the new window.
QWizard &wizardOf(ZrDraw5 &window)
{
    return window.interviewWizard;
}
} // namespace

// Lets Stored be the type of a QTest data column. The macro has to stand at global scope, after
// the complete type and before the first addColumn<Stored>().
Q_DECLARE_METATYPE(Stored)

class TestZrInterview : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        // QTest calls cleanup() after a failed test too, so the program is finished before the
        // next init(). The window, a local of the test, is already gone by then.
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// A first start shows the interview beside the window, its pages in
    /// order, once built; a completed interview is not shown again.
    void theFirstStartShowsTheInterview()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        QVERIFY(wizard.isVisible());
        QVERIFY(!wizard.isModal());
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Zr Draw Preferences"));
        // The names come from the meta-object, so a page class without its own Q_OBJECT would
        // report its base class and fail the comparison.
        QStringList classes;
        for (int id : wizard.pageIds())
            classes << QLatin1String(wizard.page(id)->metaObject()->className());
        // Nineteen pages: the intro, seven for graphs, four for axes and seven for equations. A
        // page added or removed also changes the 19 in theToolsMenuRunsItAgain(), and a moved one
        // can break the forward order in clicksThroughThePages().
        const QStringList order {"ZrDWizardPageIntro", "ZrGWizardPageShading",
            "ZrGWizardPageDomainJoin", "ZrGWizardPageDomainSize", "ZrGWizardPageOutOfRange",
            "ZrGWizardPageVerticalAsymptotes", "ZrGWizardPageOtherAsymptotes",
            "ZrGWizardPageFeasibleRegion", "ZrAWizardPageArrows", "ZrAWizardPageGridEdge",
            "ZrAWizardPageOrigin", "ZrAWizardPageBrokenScales", "ZrEWizardPageStandardFont",
            "ZrEWizardPageCombination", "ZrEWizardPageIntegral", "ZrEWizardPageDecimal",
            "ZrEWizardPageMultiply", "ZrEWizardPageNegative", "ZrEWizardPageVector"};
        QCOMPARE(classes, order);
        QWizardPage *intro = wizard.page(wizard.pageIds().first());
        QCOMPARE(intro->title(), QStringLiteral("Initial Preference Selection"));
        const QList<QLabel *> labels = intro->findChildren<QLabel *>();
        // Checked before the labels are indexed, as QCOMPARE leaves the test on failure. The
        // indices rely on findChildren() keeping the order in which the labels were added.
        QCOMPARE(labels.size(), 3);
        QVERIFY(labels[0]->text().contains(QLatin1String("different \"standards\".  All")));
        QVERIFY(labels[0]->text().endsWith(QLatin1String("<b>YOU</b> need it to.")));
        QCOMPARE(labels[2]->text(),
            QStringLiteral("You can re-run this selection process from the Tools menu."));
        QVERIFY(labels[1]->wordWrap() && labels[1]->textFormat() == Qt::RichText);

        wizard.accept();
        QVERIFY(!wizard.isVisible());
        QVERIFY(window->collection->interviewed());
        QVERIFY(QSettings().value("BaseDoc/interviewed").toBool());
        // Asking directly leaves the wizard hidden once the interview is completed, unlike the
        // Tools menu action, which shows it again.
        window->runInterview();
        QVERIFY(!wizard.isVisible());

        // A start after completion shows nothing.
        window.reset();
        // The window is destroyed before the program is finished, and both happen before the
        // second start(). From here on, wizard refers to a destroyed object and must not be used.
        ZrProgram::finish();
        auto again = ZrProgramTest::start();
        QVERIFY(!wizardOf(*again).isVisible());
        // Being hidden is not enough: after a completed interview the pages are not even built.
        QVERIFY(wizardOf(*again).pageIds().isEmpty());
    }

    /// Stored defaults choose the pictures shown; the answers given reach
    /// the stored defaults.
    void storedDefaultsAndAnswers_data()
    {
        // The shown lists leave out the six fields that the test removes first, and give the rest
        // in the order of checkedFields().
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("answers");
        Stored defaults;
        QTest::newRow("defaults, nothing changed")
            << defaults
            << QStringList {"arrowsBoth", "gridEdgeOff", "origin2", "comb1", "timesNewRoman"}
            << QStringList {};
        Stored positive;
        // Only the positive arrow remains, so arrowsPositive is preset; the answer arrowsBoth then
        // has to turn the negative one on again.
        positive.negative = false;
        positive.origin = ZrOptionPlane5::OriginOffset;
        positive.permComb = PermCombScriptsRight;
        positive.family = QStringLiteral("Arial");
        QTest::newRow("positive arrows, offset origin")
            << positive
            << QStringList {"arrowsPositive", "gridEdgeOff", "origin3", "comb2", "arialHelvetica"}
            << QStringList {"arrowsBoth", "comb3"};
        Stored unmatched;
        unmatched.expand = true;
        // Only the negative arrow is left, which no picture shows. The origin 2 and the family
        // Courier have no picture either, so just gridEdgeOff and comb3 are listed.
        unmatched.positive = false;
        unmatched.origin = 2;
        unmatched.permComb = PermCombSubscriptLeft;
        unmatched.family = QStringLiteral("Courier");
        QTest::newRow("no arrow or origin picture")
            << unmatched << QStringList {"gridEdgeOff", "comb3"}
            << QStringList {"arrowsPositive", "origin1"};
    }
    void storedDefaultsAndAnswers()
    {
        QFETCH(Stored, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, answers);
        store(stored);
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        // For the six fields below, removeAll() returns the number removed, so a result of 1
        // proves that the field was set.
        QStringList checked = checkedFields(wizard);
        // The pages the rows leave at their defaults.
        for (const char *field :
            {"brokenNone", "integral1", "decimal1", "multiply1", "negative1", "vector4"})
            QVERIFY2(checked.removeAll(QLatin1String(field)) == 1, field);
        QCOMPARE(checked, shown);
        // A button's object name equals its field name, so the same strings serve findChild() and
        // the field lists. click() works on a button whose page is not the current one. Each
        // answer must name an existing QRadioButton, since findChild() returns null otherwise.
        for (const QString &answer : answers)
            wizard.findChild<QRadioButton *>(answer)->click();
        wizard.accept();

        // Owns the options that graph refers to, so it has to live as long as that reference is
        // used.
        const std::unique_ptr<ZrOptionGraph4> stored4 = storedGraph();
        const ZrOptionGraph4 &graph = *stored4;
        const ZrEOptions equation = storedEquation();
        for (const ZrOptionAxes2 *axis : {&graph.plane.xAxis, &graph.plane.yAxis}) {
            if (answers.contains(QStringLiteral("arrowsPositive"))) {
                QVERIFY(!axis->showNegativeArrow && axis->showPositiveArrow);
            } else if (answers.contains(QStringLiteral("arrowsBoth"))) {
                QVERIFY(axis->showNegativeArrow && axis->showPositiveArrow);
            } else {
                // Only the first row gets here, with no arrow answer: finishing must write back
                // the pair that was loaded.
                QCOMPARE(axis->showNegativeArrow, stored.negative);
                QCOMPARE(axis->showPositiveArrow, stored.positive);
            }
        }
        // The answer origin1 is stored as 0. Without it the stored origin has to survive, such as
        // OriginOffset in the second row.
        QCOMPARE(graph.plane.showOriginStyle,
            answers.contains(QStringLiteral("origin1")) ? 0 : stored.origin);
        // In the second row comb3 turns PermCombScriptsRight into PermCombSubscriptLeft. The third
        // row stores PermCombSubscriptLeft from the start and gives no answer, so it must stay.
        int permComb = stored.permComb;
        if (answers.contains(QStringLiteral("comb3")))
            permComb = PermCombSubscriptLeft;
        QCOMPARE(equation.PermCombStyle, permComb);
        // One picture serves Arial and Helvetica, so a stored Arial comes back as Helvetica
        // although no font was clicked. Courier matches no picture and is kept.
        QCOMPARE(equation.Font.family(),
            stored.family == QLatin1String("Arial") ? QStringLiteral("Helvetica") : stored.family);
        QVERIFY(QSettings().value("BaseDoc/interviewed").toBool());
    }

    /// The statistics defaults are saved back as loaded, so a store
    /// without them gains them; no logic code is saved empty.
    void completionWritesEveryRecord()
    {
        {
            QSettings settings;
            settings.setValue("Default Equation Options/logicAnd", QString());
            settings.setValue("Default Equation Options/logicOr", QString());
        }
        auto window = ZrProgramTest::start();
        // Starting alone must not create the group; only then does finding it after accept() show
        // that finishing wrote it.
        QVERIFY(!QSettings().childGroups().contains(QStringLiteral("ZrS")));
        wizardOf(*window).accept();
        QSettings settings;
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrS")));
        QCOMPARE(settings.value("ZrS/CalcQuartile").toInt(), 0);
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrG")));
        QCOMPARE(
            settings.value("Default Equation Options/logicAnd").toString(), QStringLiteral("8226"));
        QCOMPARE(
            settings.value("Default Equation Options/logicOr").toString(), QStringLiteral("8744"));
        // Keys are relative to the group from here on, so the lookups with full paths have to come
        // before this line.
        settings.beginGroup(ZrEquationPreferencesTree::defaultsGroup());
        for (const char *key :
            {"logicAnd", "logicOr", "logicImplies", "logicIff", "logicNot", "logicNor", "logicQed"})
            QVERIFY2(!settings.value(QLatin1String(key)).toString().isEmpty(), key);
    }

    void aCancelledRunWritesNothing()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        // Changes an answer first, so that there is something a cancelled run could wrongly save.
        wizard.findChild<QRadioButton *>(QStringLiteral("comb3"))->click();
        wizard.reject();
        QVERIFY(!window->collection->interviewed());
        // No group at all may exist, which also requires that starting the program stores nothing.
        QCOMPARE(QSettings().childGroups(), QStringList());
        // The next start asks again.
        window.reset();
        ZrProgram::finish();
        auto again = ZrProgramTest::start();
        QVERIFY(wizardOf(*again).isVisible());
    }

    /// The Tools menu runs the interview again, with its pages built once
    /// and the answers of the run before cleared where the settings no
    /// longer match them; the flag stays set even when that run is
    /// cancelled.
    void theToolsMenuRunsItAgain()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        wizard.findChild<QCheckBox *>(QStringLiteral("useStandardFont"))->click();
        wizard.findChild<QRadioButton *>(QStringLiteral("cambria"))->click();
        wizard.accept();
        QCOMPARE(storedEquation().Font.family(), QStringLiteral("Cambria"));

        // Changes the settings without the wizard. Courier New has no picture, so cambria must be
        // cleared on the next run; MultiplyDot belongs to multiply2, so the choice must move there
        // from multiply1.
        ZrEOptions changed = storedEquation();
        changed.Font.setFamily(QStringLiteral("Courier New"));
        changed.MultiplyStyle = MultiplyDot;
        ZrEquationPreferencesTree::saveDefaults(changed);
        QVERIFY(window->toolsMenu->actions().contains(window->rerunInterviewAction));
        window->rerunInterviewAction->trigger();
        QVERIFY(wizard.isVisible());
        // Pages added a second time would raise this count.
        QCOMPARE(wizard.pageIds().size(), 19);
        QCOMPARE(wizard.currentId(), wizard.pageIds().first());
        const QStringList checked = checkedFields(wizard);
        QVERIFY(!checked.contains(QStringLiteral("cambria")));
        QVERIFY(checked.contains(QStringLiteral("multiply2")));
        QVERIFY(!checked.contains(QStringLiteral("multiply1")));
        wizard.reject();
        QVERIFY(window->collection->interviewed());

        // The third run is finished without a click. With no font picture chosen Courier New must
        // survive, and the preset multiply2 must write MultiplyDot back.
        window->rerunInterviewAction->trigger();
        QCOMPARE(wizard.pageIds().size(), 19);
        wizard.accept();
        QCOMPARE(storedEquation().Font.family(), QStringLiteral("Courier New"));
        QCOMPARE(storedEquation().MultiplyStyle, int(MultiplyDot));
    }

    /// Stored graph defaults choose the graph pictures shown; the answers
    /// reach the defaults, the per-function ones in all ten records.
    void graphDefaultsAndAnswers_data()
    {
        // size is written to every function record before the start, and storedSize is what each
        // must hold after finishing. The rows pair 3 with domainSize1, 5 with domainSize2 and 8
        // with domainSize3.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("storedSize");
        QTest::newRow("size 8, nothing changed")
            << 8 << false
            << QStringList {"shadeNotAgree", "domainJoin", "domainSize3", "outOfRangeOn",
                   "vertAsymptotesOn", "otherAsymptotesOff", "feasibleRegionOn"}
            << QStringList {} << 8;
        // No picture stands for 4, so shown has no domainSize field, and finishing without a size
        // answer stores 3. The other six choices are each answered with their opposite.
        QTest::newRow("size 4 shows no size, finishing stores 3")
            << 4 << true
            << QStringList {"shadeAgree", "domainJoin", "outOfRangeOn", "vertAsymptotesOn",
                   "otherAsymptotesOff", "feasibleRegionOn"}
            << QStringList {"shadeNotAgree", "domainNotJoin", "outOfRangeOff", "vertAsymptotesOff",
                   "otherAsymptotesOn", "feasibleRegionOff"}
            << 3;
        QTest::newRow("size 3 answered 5")
            << 3 << false
            << QStringList {"shadeNotAgree", "domainJoin", "domainSize1", "outOfRangeOn",
                   "vertAsymptotesOn", "otherAsymptotesOff", "feasibleRegionOn"}
            << QStringList {"domainSize2"} << 5;
    }
    void graphDefaultsAndAnswers()
    {
        QFETCH(int, size);
        QFETCH(bool, agree);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, answers);
        QFETCH(int, storedSize);
        {
            ZrOptionGraph4 graph;
            graph.frAgree = agree;
            graph.frOnly = true;
            graph.joinDomainJumps = true;
            for (ZrOptionFunction4 &function : graph.functions) {
                function.endCircleSize = size;
                // Differs from the storedSize of every row (8, 3 and 5), so the later comparison
                // shows that finishing writes this size as well as endCircleSize.
                function.pointDiscontinuitySize = 2;
                function.showArrows = true;
                function.showVerticalAsymptotes = true;
                function.showHorizontalAsymptotes = false;
            }
            graph.writeSettings(ZrOptionGraph4::defaultsPrefix);
        }
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        QCOMPARE(checkedGraphFields(wizard), shown);
        for (const QString &answer : answers)
            wizard.findChild<QRadioButton *>(answer)->click();
        wizard.accept();

        const std::unique_ptr<ZrOptionGraph4> stored = storedGraph();
        // Works out the value expected for an On/Off pair: true if the On field was answered,
        // false if its Off partner was, otherwise the value stored before. The partner's name
        // comes from replacing "On", so outOfRangeOn gives outOfRangeOff. The replacement is
        // case-sensitive, which leaves the "on" inside feasibleRegionOn alone.
        const auto answered = [&](const char *yes, bool before) {
            const QString no
                = QString::fromLatin1(yes).replace(QLatin1String("On"), QLatin1String("Off"));
            if (answers.contains(QLatin1String(yes)))
                return true;
            return answers.contains(no) ? false : before;
        };
        // The shade and join fields do not end in On or Off, so they are compared without the
        // helper.
        QCOMPARE(
            stored->frAgree, answers.contains(QStringLiteral("shadeNotAgree")) ? false : agree);
        QCOMPARE(stored->joinDomainJumps, !answers.contains(QStringLiteral("domainNotJoin")));
        QCOMPARE(stored->frOnly, answered("feasibleRegionOn", true));
        for (const ZrOptionFunction4 &function : stored->functions) {
            // The one size answer sets both sizes, in every function record.
            QCOMPARE(function.endCircleSize, storedSize);
            QCOMPARE(function.pointDiscontinuitySize, storedSize);
            // The second arguments here repeat the values written before the start: true, true and
            // false.
            QCOMPARE(function.showArrows, answered("outOfRangeOn", true));
            QCOMPARE(function.showVerticalAsymptotes, answered("vertAsymptotesOn", true));
            QCOMPARE(function.showHorizontalAsymptotes, answered("otherAsymptotesOn", false));
        }
    }

    /// A rerun presets the graph pages anew: a size answered before is not
    /// left chosen when the stored size has no picture.
    void aRerunLeavesNoStaleGraphChoice()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        wizard.findChild<QRadioButton *>(QStringLiteral("domainSize3"))->click();
        wizard.accept();
        // Index 9 is the last of the ten records, so the answer did not stop at the first.
        QCOMPARE(storedGraph()->functions[9].endCircleSize, 8);

        std::unique_ptr<ZrOptionGraph4> changed = storedGraph();
        // Only record 0 changes, to a size without a picture, while the others still hold 8. The
        // choice must be cleared all the same, so the preset has to take account of record 0.
        changed->functions[0].endCircleSize = 6;
        changed->writeSettings(ZrOptionGraph4::defaultsPrefix);
        window->rerunInterviewAction->trigger();
        QVERIFY(!checkedGraphFields(wizard).contains(QStringLiteral("domainSize3")));
        wizard.accept();
        // With no size chosen, finishing stores 3 in place of 6, as in the row that starts from
        // size 4.
        QCOMPARE(storedGraph()->functions[0].endCircleSize, 3);
    }

    /// Completing gives every graph figure of every page the graph answers.
    void completionReachesTheGraphsOfEveryPage()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        // Both graphs are added while the wizard is already showing, so completion has to find the
        // figures when it finishes, not when the interview opens.
        ZrFigGraph *first = addGraph(*ZrProgramTest::page(*window));
        window->newGraphic();
        QCOMPARE(window->collection->graphics().size(), 2);
        // The page is asked for again after newGraphic(), so that the second graph goes to the new
        // page and not to the first.
        ZrFigGraph *second = addGraph(*ZrProgramTest::page(*window));
        // The test answers the opposite of the current value, so a change must show whichever
        // default is in force.
        const bool joined = first->graph().options.joinDomainJumps;
        QCOMPARE(second->graph().options.joinDomainJumps, joined);
        wizard
            .findChild<QRadioButton *>(
                joined ? QStringLiteral("domainNotJoin") : QStringLiteral("domainJoin"))
            ->click();
        wizard.accept();
        for (ZrFigGraph *figure : {first, second}) {
            QCOMPARE(figure->graph().options.joinDomainJumps, !joined);
            // New options alone are not enough; each graph must also be marked for recalculation.
            QVERIFY(figure->graph().needsRecalculation());
        }
        window->collection->setModified(false);
    }

    /// Clicks through the pages with Next and Finish, as a user does.
    void clicksThroughThePages()
    {
        auto window = ZrProgramTest::start();
        QWizard &wizard = wizardOf(*window);
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        // Presses Next until the current page has the given class. It only moves forward, so the
        // calls below must follow the page order. The limit of 20 steps is above the 19 pages, so
        // the loop ends even if the class is never met.
        const auto goTo = [&](const char *pageClass) {
            for (int step = 0; step < 20; ++step) {
                if (QLatin1String(wizard.currentPage()->metaObject()->className())
                    == QLatin1String(pageClass))
                    return;
                QTest::mouseClick(next, Qt::LeftButton);
            }
        };
        goTo("ZrGWizardPageFeasibleRegion");
        // mouseClick() sends mouse events to the widget, unlike click() in the other tests, so the
        // button is looked up on the page now shown.
        QTest::mouseClick(
            wizard.currentPage()->findChild<QRadioButton *>("feasibleRegionOff"), Qt::LeftButton);
        goTo("ZrAWizardPageOrigin");
        QTest::mouseClick(
            wizard.currentPage()->findChild<QRadioButton *>("origin1"), Qt::LeftButton);
        // The pages passed on the way keep their preset choices.
        goTo("ZrEWizardPageNegative");
        QTest::mouseClick(
            wizard.currentPage()->findChild<QRadioButton *>("negative3"), Qt::LeftButton);
        // The vector page is the last one, where Finish takes the place of Next.
        goTo("ZrEWizardPageVector");
        QTest::mouseClick(wizard.button(QWizard::FinishButton), Qt::LeftButton);
        QVERIFY(!wizard.isVisible());
        QCOMPARE(storedGraph()->plane.showOriginStyle, int(ZrOptionPlane5::OriginNone));
        QVERIFY(!storedGraph()->frOnly);
        QCOMPARE(storedEquation().NegativeNumberStyle, int(NegativeRaisedMinus));
        QVERIFY(QSettings().value("BaseDoc/interviewed").toBool());
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
ZR_TEST_MAIN(TestZrInterview)
#include "tst_zrinterview.moc"
