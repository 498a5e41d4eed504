/*
 * Drives the two function entry pages, quick entry and functions, through real widgets and checks
 * what reaches the graph's options. A test builds a PageOnGraph, edits text or widgets, then
 * compares the graph's functions, the default slots and the widgets with expected values. Data
 * flows both ways: updateWidgets() loads the widgets from the options, while update(), the host's
 * accept() and some widget signals write them back. Options set directly by a test therefore need
 * an updateWidgets() call before the widgets show them. The page's selectedFunction is the shared
 * state that decides which function, or which default slot, the widgets stand for.
 */
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrGFunctionsPage.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphFixture.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"
#include "ZrShadeStyleCombo.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>

namespace {
/// One of the two pages on the fixture's graph, inside the page host.
struct PageOnGraph
{
    // Any kind other than "quick" gives the functions page, so a misspelt kind goes unnoticed. The
    // page works on the fixture's graph through a plain pointer; members are destroyed in reverse
    // order, so the host goes before the fixture that holds the graph.
    PageOnGraph(const QString &kind, const QStringList &texts = {}) : fixture(texts)
    {
        if (kind == QLatin1String("quick"))
            page = new ZrGQuickEntryPage(fixture.graph.get());
        else
            page = new ZrGFunctionsPage(fixture.graph.get());
        host.addPage(QStringLiteral("Page"), page);
        host.setCurrentPage(page);
    }
    ZrGraphWidget &graph() { return *fixture.graph; }
    // Indexes the graph's own list without a bounds check. The list can also hold boundary
    // functions behind the user's. Fetch the reference again after an edit to the text, since
    // adding or removing functions may move the elements.
    ZrOptionFunction4 &function(int i) { return fixture.graph->functions[size_t(i)].options; }
    // The default look kept in the options, not a function of the graph. New functions copy from
    // here, and setting defaults writes here.
    ZrOptionFunction4 &slot(int i) { return fixture.graph->options.functions[size_t(i)]; }
    QTextEdit *editor() { return page->functionEntry; }
    /// The cursor to the start of line n.
    void toLine(int n)
    {
        // Lines count from 0, and n has to be a line the editor already holds.
        QTextCursor cursor(editor()->document()->findBlockByNumber(n));
        editor()->setTextCursor(cursor);
    }
    void toEnd()
    {
        QTextCursor cursor = editor()->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor()->setTextCursor(cursor);
    }
    // Counts from 0, like toLine().
    int cursorLine() { return editor()->textCursor().block().blockNumber(); }

    ZrGraphFixture fixture;
    ZrAxesPageHost host;
    ZrGFunctionEntryPage *page = nullptr;
};

// The column name and type must match the QFETCH(QString, kind) of the tests that use these rows.
void addPageRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("functions") << "functions";
    QTest::newRow("quick entry") << "quick";
}

/// Gives every defaults slot a point style and size of its own.
void markSlots(ZrGraphWidget &graph)
{
    // Slot 0 gets size 11 and width "1", slot 3 gets 14 and "4", so a function's size or width
    // tells which slot its look came from.
    for (int slot = 0; slot < ZrOptionGraph4::functionSlots; ++slot) {
        graph.options.functions[size_t(slot)].pointSize = 11 + slot;
        graph.options.functions[size_t(slot)].pen.setWidthText(QString::number(slot + 1));
    }
}
} // namespace

// Qt Test runs the private slots as tests and pairs a test with its rows by name, so renaming one
// means renaming its _data slot too. Each test builds its own page and graph, so none depends on
// what another left behind.
class TestZrGFunctionEntry : public QObject
{
    Q_OBJECT

private slots:
    void typingStoresLowerCase_data() { addPageRows(); }
    void typingStoresLowerCase();
    void newLinesTakeTheirSlot_data();
    void newLinesTakeTheirSlot();
    void newFirstLineShiftsLooks_data() { addPageRows(); }
    void newFirstLineShiftsLooks();
    void quickEntrySkipsEmptyLines();
    void boundaryFunctionsStayOut_data() { addPageRows(); }
    void boundaryFunctionsStayOut();
    void movingTheCursorKeepsEachLook_data() { addPageRows(); }
    void movingTheCursorKeepsEachLook();
    void feasibleRegionEditsItsBrush_data() { addPageRows(); }
    void feasibleRegionEditsItsBrush();
    void opacityAndGrads_data() { addPageRows(); }
    void opacityAndGrads();
    void stylesOutsideTheListSurvive_data() { addPageRows(); }
    void stylesOutsideTheListSurvive();
    void previewPaintsTheSelectedLine_data() { addPageRows(); }
    void previewPaintsTheSelectedLine();

    void everyControlStoresAndKeepsTheCursor_data();
    void everyControlStoresAndKeepsTheCursor();
    void widgetsStoreAtTheirTimes();
    void solidShadingAndStepFollowTheirSwitches();
    void setAsDefaultSlot_data();
    void setAsDefaultSlot();
    void okOnAnEmptyGraph();
};

// Text is stored in lower case while the editor keeps what was typed. Only updateWidgets()
// replaces the editor's text with the stored form, so typing is not disturbed halfway.
void TestZrGFunctionEntry::typingStoresLowerCase()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind);
    QTest::keyClicks(on.editor(), QStringLiteral("Y=2X"));
    QCOMPARE(on.graph().userFunctionCount(), 1);
    QCOMPARE(on.function(0).text, QStringLiteral("y=2x"));
    QVERIFY(on.graph().functionsChanged && on.graph().optionsChanged);
    QCOMPARE(on.editor()->toPlainText(), QStringLiteral("Y=2X"));
    on.page->updateWidgets();
    QCOMPARE(on.editor()->toPlainText(), QStringLiteral("y=2x"));
}

// A new function's slot wraps round: the fourth line has index 3 and takes slot 3, the eleventh
// has index 10 and starts again at slot 0. Setting defaults treats high lines differently, see
// setAsDefaultSlot_data().
void TestZrGFunctionEntry::newLinesTakeTheirSlot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("slot");
    for (const char *kind : {"functions", "quick"}) {
        QTest::addRow("%s fourth line", kind) << kind << 3 << 3;
        QTest::addRow("%s eleventh line", kind) << kind << 10 << 0;
    }
}

void TestZrGFunctionEntry::newLinesTakeTheirSlot()
{
    QFETCH(QString, kind);
    QFETCH(int, existing);
    QFETCH(int, slot);
    QStringList texts;
    for (int i = 0; i < existing; ++i)
        texts << QStringLiteral("y=%1").arg(i);
    PageOnGraph on(kind, texts);
    markSlots(on.graph());
    on.toEnd();
    QTest::keyClick(on.editor(), Qt::Key_Return);
    QTest::keyClicks(on.editor(), QStringLiteral("y=x"));
    QCOMPARE(on.graph().userFunctionCount(), existing + 1);
    QCOMPARE(on.function(existing).text, QStringLiteral("y=x"));
    // With three existing lines this is 11 + 3 = 14 and width "4"; with ten it is 11 and "1".
    QCOMPARE(on.function(existing).pointSize, 11 + slot);
    QCOMPARE(on.function(existing).pen.widthText, QString::number(slot + 1));
    // A function made by typing needs the same set-up as one loaded with the graph: equal
    // constants and a pointer to this graph's own plane, not to a copy of it.
    QVERIFY(on.function(existing).constants == on.graph().constants());
    QVERIFY(on.graph().functions.back().plane == &on.graph().plane);
}

// A look belongs to the position in the list, not to the text. Putting a line in front moves the
// texts down while the looks stay, and only the new last position takes a slot.
void TestZrGFunctionEntry::newFirstLineShiftsLooks()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y=x"), QStringLiteral("y=2x")});
    markSlots(on.graph());
    on.function(0).pointSize = 21;
    on.function(1).pointSize = 22;
    on.toLine(0);
    // Typing before "y=x" first gives the single line "y=3y=x"; the Return then splits it into
    // two.
    QTest::keyClicks(on.editor(), QStringLiteral("y=3"));
    QTest::keyClick(on.editor(), Qt::Key_Return);
    QCOMPARE(on.graph().userFunctionCount(), 3);
    const QStringList texts = {"y=3", "y=x", "y=2x"};
    // "y=x" had size 21 and now shows 22, the look of position 1. Position 2 is new and takes slot
    // 2, 11 + 2 = 13.
    const int sizes[] = {21, 22, 11 + 2};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(on.function(i).text, texts[i]);
        QCOMPARE(on.function(i).pointSize, sizes[i]);
    }
}

// On the quick entry page an empty line makes no function, yet the selection still follows the
// line number. Line numbers and function indexes therefore differ after an empty line.
void TestZrGFunctionEntry::quickEntrySkipsEmptyLines()
{
    PageOnGraph on(QStringLiteral("quick"));
    markSlots(on.graph());
    on.editor()->setPlainText(QStringLiteral("y=x\n\ny=2x"));
    QCOMPARE(on.graph().userFunctionCount(), 2);
    QCOMPARE(on.function(1).text, QStringLiteral("y=2x"));
    on.function(1).pointSize = 25;
    auto *pointSize = pageChild<QSlider>(on.page, "PointSize");

    on.toLine(1);
    QCOMPARE(on.page->selectedFunction, 1);
    QCOMPARE(pointSize->value(), 25);

    on.toLine(2);
    QCOMPARE(on.page->selectedFunction, 2);
    QCOMPARE(pointSize->value(), 13);
    pointSize->setValue(4);
    QCOMPARE(on.function(0).pointSize, 11);
    QCOMPARE(on.function(1).pointSize, 25);
    QCOMPARE(on.slot(2).pointSize, 13);

    // The functions page makes a function of the empty line.
    PageOnGraph functions(QStringLiteral("functions"));
    functions.editor()->setPlainText(QStringLiteral("y=x\n\ny=2x"));
    QCOMPARE(functions.graph().userFunctionCount(), 3);
    QCOMPARE(functions.function(1).text, QString());
}

// Drawing with frOnly set appends boundary functions to the graph's list. They must not appear as
// lines in the editor, nor count as positions when a new line is typed.
void TestZrGFunctionEntry::boundaryFunctionsStayOut()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y>x")});
    on.fixture.graph->options.frOnly = true;
    // The boundary functions come into being during drawing, so setting frOnly alone would leave
    // nothing to test.
    on.fixture.draw();
    QCOMPARE(int(on.graph().functions.size()), 1 + ZrGraphWidget::boundaryCount);
    markSlots(on.graph());
    on.page->updateWidgets();
    QCOMPARE(on.editor()->toPlainText(), QStringLiteral("y>x"));

    on.toEnd();
    QTest::keyClick(on.editor(), Qt::Key_Return);
    QTest::keyClicks(on.editor(), QStringLiteral("y<2"));
    // The edit drops the boundary functions, leaving the two typed ones. The new function stands
    // at index 1, where a boundary function was before, and has slot 1's size, 11 + 1 = 12.
    QCOMPARE(int(on.graph().functions.size()), 2);
    QCOMPARE(on.function(1).pointSize, 12);
    QVERIFY(!on.graph().functions[1].isBoundary);
}

// Moving the cursor loads another function's look into the widgets. If a widget's change signal
// stored during that loading, one function's values would end up in the other; giving the two
// functions different values in each field makes this visible.
void TestZrGFunctionEntry::movingTheCursorKeepsEachLook()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y=x"), QStringLiteral("y=2x")});
    ZrOptionFunction4 &first = on.function(0);
    ZrOptionFunction4 &second = on.function(1);
    first.pointStyle = 1;
    first.pointSize = 7;
    first.pen.setWidthText(QStringLiteral("3pt"));
    first.pen.pen.setStyle(Qt::DotLine);
    second.pointStyle = 4;
    second.pointSize = 17;
    second.pen.setWidthText(QStringLiteral("5pt"));
    second.pen.pen.setStyle(Qt::DashLine);
    on.page->updateWidgets();
    // Leaves and re-enters both lines, so each look is loaded again after the other one has been
    // in the widgets.
    on.toLine(1);
    on.toLine(0);
    on.toLine(1);
    QCOMPARE(on.function(0).pointStyle, 1);
    QCOMPARE(on.function(0).pointSize, 7);
    QCOMPARE(on.function(0).pen.pen.style(), Qt::DotLine);
    QCOMPARE(on.function(1).pointStyle, 4);
    QCOMPARE(on.function(1).pointSize, 17);
    QCOMPARE(on.function(1).pen.widthText, QStringLiteral("5pt"));
    QCOMPARE(pageChild<QSlider>(on.page, "PointSize")->value(), 17);
    QCOMPARE(pageChild<ZrLineWidthCombo>(on.page, "LineWidth")->currentText(), "5pt");
}

// With frOnly set the shading widgets stand for the one options.frBrush, whichever line is
// selected. The selected function's own shadeBrush is neither shown nor changed until the choice
// goes back to half planes.
void TestZrGFunctionEntry::feasibleRegionEditsItsBrush()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y>x"), QStringLiteral("y<2")});
    ZrOptionGraph4 &options = on.graph().options;
    options.frOnly = true;
    options.frBrush = QBrush(QColor(10, 20, 30, 40), Qt::SolidPattern);
    on.function(1).shadeBrush = QBrush(QColor(200, 0, 0, 100), Qt::CrossPattern);
    on.page->updateWidgets();
    on.toLine(1);
    auto *colour = pageChild<ZrColorButton>(on.page, "ShadeColor");
    auto *style = pageChild<ZrShadeStyleCombo>(on.page, "ShadeStyle");
    // The button is compared without alpha, because the opacity has its own slider, which shows
    // the brush's alpha of 40.
    QCOMPARE(colour->color.rgb(), QColor(10, 20, 30).rgb());
    QCOMPARE(pageChild<QSlider>(on.page, "ShadeOpacity")->value(), 40);
    QVERIFY(pageChild<QRadioButton>(on.page, "FeasibleRegion")->isChecked());

    style->setCurrentIndex(style->findData(int(Qt::HorPattern)));
    colour->setColor(QColor(0, 0, 255));
    // Once this signal is handled, both the pattern chosen above and the new colour are in
    // frBrush. The colour set here is opaque, but the stored alpha stays 40 because it comes from
    // the slider.
    emit colour->colorChange();
    QCOMPARE(options.frBrush.style(), Qt::HorPattern);
    QCOMPARE(options.frBrush.color(), QColor(0, 0, 255, 40));
    QCOMPARE(on.function(1).shadeBrush.style(), Qt::CrossPattern);

    // Half planes: the brush shown goes to the selected function.
    // (The quick entry page's update put the selection back on line 0.)
    const int selected = on.page->selectedFunction;
    QCOMPARE(selected, kind == QLatin1String("quick") ? 0 : 1);
    // With two functions, 1 - selected is the other one. Its brush is copied before the click, to
    // prove that the click leaves it alone.
    const QBrush otherBrush = on.function(1 - selected).shadeBrush;
    pageChild<QRadioButton>(on.page, "HalfPlanes")->click();
    QVERIFY(!options.frOnly);
    QCOMPARE(on.function(selected).shadeBrush.style(), Qt::HorPattern);
    QCOMPARE(on.function(selected).shadeBrush.color(), QColor(0, 0, 255, 40));
    QCOMPARE(on.function(1 - selected).shadeBrush, otherBrush);
}

// Covers values that the widgets cannot show: an alpha below the slider's lowest value, and grads,
// for which the page falls back to radians. Loading them changes only the widgets; the next store
// writes the replacement into the options.
void TestZrGFunctionEntry::opacityAndGrads()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y>x")});
    ZrOptionGraph4 &options = on.graph().options;
    options.frOnly = false;
    on.function(0).shadeBrush = QBrush(QColor(0, 100, 0, 5), Qt::SolidPattern);
    options.plane.angleSystem = AngleSystemGrads;
    on.page->updateWidgets();
    // The stored alpha is 5, but the slider stops at 10.
    QCOMPARE(pageChild<QSlider>(on.page, "ShadeOpacity")->value(), 10);
    QVERIFY(pageChild<QRadioButton>(on.page, "Radians")->isChecked());
    QVERIFY(!pageChild<QRadioButton>(on.page, "Degrees")->isChecked());
    // This update() writes the widgets into the options, unlike the plain QWidget::update(), which
    // only asks for a repaint. Hence the alpha goes from 5 to 10 and grads become radians although
    // no widget was touched.
    on.page->update();
    QCOMPARE(on.function(0).shadeBrush.color().alpha(), 10);
    QCOMPARE(options.plane.angleSystem, int(AngleSystemRadians));

    pageChild<QRadioButton>(on.page, "Degrees")->setChecked(true);
    // Accepting the host stores the page's widgets as well, so the checked button reaches the
    // options without a direct call to update().
    on.host.accept();
    QCOMPARE(options.plane.angleSystem, int(AngleSystemDegrees));
}

// A style that a combo box does not list shows as index -1. When storing, -1 has to mean "keep the
// style", or changing just the colour would lose the custom dash or the dense pattern.
void TestZrGFunctionEntry::stylesOutsideTheListSurvive()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y>x")});
    on.graph().options.frOnly = false;
    on.function(0).pen.pen.setStyle(Qt::CustomDashLine);
    on.function(0).shadeBrush = QBrush(QColor(0, 0, 200, 90), Qt::Dense4Pattern);
    on.page->updateWidgets();
    QCOMPARE(pageChild<ZrLineStyleCombo>(on.page, "LineStyle")->currentIndex(), -1);
    QCOMPARE(pageChild<ZrShadeStyleCombo>(on.page, "ShadeStyle")->currentIndex(), -1);
    auto *colour = pageChild<ZrColorButton>(on.page, "FunctionColor");
    colour->setColor(QColor(255, 0, 0));
    // Stores the pen colour while both combo boxes stand at -1. The update() below stores once
    // more, so both ways of storing are checked.
    emit colour->colorChange();
    QCOMPARE(on.function(0).pen.pen.color(), QColor(255, 0, 0));
    on.page->update();
    QCOMPARE(on.function(0).pen.pen.style(), Qt::CustomDashLine);
    QCOMPARE(on.function(0).shadeBrush.style(), Qt::Dense4Pattern);
}

void TestZrGFunctionEntry::previewPaintsTheSelectedLine()
{
    QFETCH(QString, kind);
    PageOnGraph on(kind, {QStringLiteral("y=x^2")});
    // The preview needs a laid out page, so the host gets a size and is shown before previewRect
    // is read.
    on.host.resize(900, 800);
    on.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&on.host));
    // Renders the page afresh on each call, so a change to selectedFunction counts without waiting
    // for a repaint. Pixels with a grey value under 128 are ink; bottom() and right() of a QRect
    // still belong to it, hence the <= in the loops.
    const auto inkInPreview = [&] {
        const QImage image = on.page->grab().toImage();
        const QRect area = on.page->previewRect;
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++ink;
        return ink;
    };
    QVERIFY(!on.page->previewRect.isEmpty());
    // The margin of 50 pixels asks for a drawn curve, not just a few dark dots.
    QVERIFY(inkInPreview() > 50);
    on.editor()->clear();
    on.page->selectedFunction = 1; // past the single (empty) function
    QCOMPARE(inkInPreview(), 0);
}

namespace {
using Flag = bool ZrOptionFunction4::*;
// Ties a check box, by the name given to pageChild(), to the function flag it switches. The member
// pointer lets one test body serve all the boxes.
struct CheckBoxField
{
    const char *box;
    Flag field;
};
// Box and flag names differ in places: "showPointLines" switches showGuideLines, and
// "showOtherAsymptotes" switches showHorizontalAsymptotes. The box names also serve as the names
// of the test rows.
constexpr CheckBoxField checkBoxFields[] = {{"showFunction", &ZrOptionFunction4::visible},
    {"showPointLines", &ZrOptionFunction4::showGuideLines},
    {"show1stDerivative", &ZrOptionFunction4::showFirstDerivative},
    {"show2ndDerivative", &ZrOptionFunction4::showSecondDerivative},
    {"plotAsPoints", &ZrOptionFunction4::plotAsPoints},
    {"showVerticalAsymptotes", &ZrOptionFunction4::showVerticalAsymptotes},
    {"showOtherAsymptotes", &ZrOptionFunction4::showHorizontalAsymptotes},
    {"showOutOfRangeArrows", &ZrOptionFunction4::showArrows},
    {"showLowDomainMark", &ZrOptionFunction4::showLowEnd},
    {"showHighDomainMark", &ZrOptionFunction4::showHighEnd}};
} // namespace

void TestZrGFunctionEntry::everyControlStoresAndKeepsTheCursor_data()
{
    QTest::addColumn<int>("box"); // index into checkBoxFields; -1 the step text
    // A new entry in checkBoxFields gets its test row from this loop.
    for (int i = 0; i < int(std::size(checkBoxFields)); ++i)
        QTest::newRow(checkBoxFields[i].box) << i;
    QTest::newRow("step text") << -1;
}

void TestZrGFunctionEntry::everyControlStoresAndKeepsTheCursor()
{
    QFETCH(int, box);
    PageOnGraph on(QStringLiteral("functions"), {QStringLiteral("y=x"), QStringLiteral("y=2x")});
    on.toLine(1);
    // A width typed but not chosen goes in with the click.
    pageChild<ZrLineWidthCombo>(on.page, "LineWidth")->setEditText(QStringLiteral("4pt"));
    if (box >= 0) {
        const CheckBoxField &row = checkBoxFields[box];
        const bool before = on.function(1).*row.field;
        pageChild<QCheckBox>(on.page, row.box)->click();
        QCOMPARE(on.function(1).*row.field, !before);
        // Compares function 0 with the flag read from function 1, so it relies on both functions
        // starting with the same value.
        QCOMPARE(on.function(0).*row.field, before);
    } else {
        // The step text is stored as soon as it changes, with no click or update() needed.
        pageChild<QLineEdit>(on.page, "lineEdit")->setText(QStringLiteral("0.5"));
        QCOMPARE(on.function(1).pointStepText, QStringLiteral("0.5"));
    }
    QCOMPARE(on.function(1).pen.widthText, QStringLiteral("4pt"));
    QCOMPARE(on.cursorLine(), 1);
    QCOMPARE(on.page->selectedFunction, 1);

    // After typing, the next update rewrites the editor: line 0 is selected.
    on.toEnd();
    QTest::keyClicks(on.editor(), QStringLiteral("+1"));
    pageChild<QCheckBox>(on.page, "showPointLines")->click();
    QCOMPARE(on.function(1).text, QStringLiteral("y=2x+1"));
    QCOMPARE(on.cursorLine(), 0);
    QCOMPARE(on.page->selectedFunction, 0);
}

// Widgets store at different moments. A typed width waits for the next store, point style, point
// size and line style store at once, and shade style and opacity wait for update().
void TestZrGFunctionEntry::widgetsStoreAtTheirTimes()
{
    PageOnGraph on(QStringLiteral("functions"), {QStringLiteral("y>x")});
    on.graph().options.frOnly = false;
    on.page->updateWidgets();
    auto *width = pageChild<ZrLineWidthCombo>(on.page, "LineWidth");
    auto *firstWidth = pageChild<ZrLineWidthCombo>(on.page, "LineWidth_1");
    width->setEditText(QStringLiteral("3pt"));
    firstWidth->setEditText(QStringLiteral("2.5pt"));
    QVERIFY(on.function(0).pen.widthText != QStringLiteral("3pt"));

    auto *pointStyle = pageChild<ZrPointStyleCombo>(on.page, "PointStyle");
    // The items carry the style value as data, so the index is looked up instead of assumed equal
    // to the value.
    pointStyle->setCurrentIndex(pointStyle->findData(2));
    QCOMPARE(on.function(0).pointStyle, 2);
    // Choosing a point style stores the other pending values too: both typed widths, for the
    // function and for its first derivative, go in with it.
    QCOMPARE(on.function(0).pen.widthText, QStringLiteral("3pt"));
    QCOMPARE(on.function(0).firstDerivPen.widthText, QStringLiteral("2.5pt"));
    pageChild<QSlider>(on.page, "PointSize")->setValue(9);
    QCOMPARE(on.function(0).pointSize, 9);

    auto *secondStyle = pageChild<ZrLineStyleCombo>(on.page, "LineStyle_2");
    secondStyle->setCurrentIndex(secondStyle->findData(int(Qt::DashDotLine)));
    QCOMPARE(on.function(0).secondDerivPen.pen.style(), Qt::DashDotLine);

    auto *shadeStyle = pageChild<ZrShadeStyleCombo>(on.page, "ShadeStyle");
    shadeStyle->setCurrentIndex(shadeStyle->findData(int(Qt::VerPattern)));
    pageChild<QSlider>(on.page, "ShadeOpacity")->setValue(77);
    // Neither the pattern nor the opacity change has stored the new pattern yet; update() below
    // does.
    QVERIFY(on.function(0).shadeBrush.style() != Qt::VerPattern);
    on.page->update();
    QCOMPARE(on.function(0).shadeBrush.style(), Qt::VerPattern);
    QCOMPARE(on.function(0).shadeBrush.color().alpha(), 77);
}

// On the functions page, solid shading can be used only with the feasible region, and the step
// text only while the function is plotted as points.
void TestZrGFunctionEntry::solidShadingAndStepFollowTheirSwitches()
{
    PageOnGraph on(QStringLiteral("functions"), {QStringLiteral("y>x")});
    ZrOptionGraph4 &options = on.graph().options;
    options.frOnly = false;
    on.function(0).plotAsPoints = false;
    on.page->updateWidgets();
    auto *solid = pageChild<QCheckBox>(on.page, "SolidShading");
    auto *step = pageChild<QLineEdit>(on.page, "lineEdit");
    QVERIFY(!solid->isEnabled());
    QVERIFY(!step->isEnabled());

    pageChild<QRadioButton>(on.page, "FeasibleRegion")->click();
    QVERIFY(options.frOnly);
    QVERIFY(solid->isEnabled());
    const bool wasSolid = options.frSolid;
    solid->click();
    QCOMPARE(options.frSolid, !wasSolid);

    pageChild<QCheckBox>(on.page, "plotAsPoints")->click();
    QVERIFY(step->isEnabled());
    // Typing inside the step text keeps the cursor there.
    step->setText(QStringLiteral("0.5"));
    step->setCursorPosition(1);
    // From position 1 in "0.5" the keys give "02.5" and then "025.5", with the cursor at 1 + 2 =
    // 3. If storing the first key reset the cursor to the end, the second would give "02.55".
    QTest::keyClicks(step, QStringLiteral("25"));
    QCOMPARE(step->text(), QStringLiteral("025.5"));
    QCOMPARE(on.function(0).pointStepText, QStringLiteral("025.5"));
    QCOMPARE(step->cursorPosition(), 3);
    pageChild<QCheckBox>(on.page, "plotAsPoints")->click();
    QVERIFY(!step->isEnabled());

    // The quick entry page always offers solid shading.
    options.frOnly = false;
    PageOnGraph quick(QStringLiteral("quick"), {QStringLiteral("y>x")});
    quick.graph().options.frOnly = false;
    quick.page->updateWidgets();
    QVERIFY(pageChild<QCheckBox>(quick.page, "SolidShading")->isEnabled());
}

void TestZrGFunctionEntry::setAsDefaultSlot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("slot");
    for (const char *kind : {"functions", "quick"}) {
        QTest::addRow("%s line 12", kind) << kind << 12 << 11 << 9;
        QTest::addRow("%s line 5 of 2", kind) << kind << 2 << 4 << 4;
        QTest::addRow("%s line 2 of 3", kind) << kind << 3 << 1 << 1;
    }
}

void TestZrGFunctionEntry::setAsDefaultSlot()
{
    QFETCH(QString, kind);
    QFETCH(int, lines);
    QFETCH(int, selected);
    QFETCH(int, slot);
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << QStringLiteral("y>%1").arg(i);
    PageOnGraph on(kind, texts);
    ZrOptionGraph4 &options = on.graph().options;
    options.frOnly = false;
    // A copy, taken before the defaults are written, for the case where the brush must stay as it
    // was.
    const QBrush oldBrush = options.functions[size_t(slot)].shadeBrush;
    on.page->updateWidgets();
    // The cursor cannot go to a line that does not exist, so a selection past the text is set
    // directly.
    if (selected < lines)
        on.toLine(selected);
    else
        on.page->selectedFunction = selected;
    QCOMPARE(on.page->selectedFunction, selected);
    pageChild<QSlider>(on.page, "PointSize")->setValue(29);
    pageChild<ZrLineWidthCombo>(on.page, "LineWidth")->setEditText(QStringLiteral("6pt"));
    auto *shadeStyle = pageChild<ZrShadeStyleCombo>(on.page, "ShadeStyle");
    shadeStyle->setCurrentIndex(shadeStyle->findData(int(Qt::DiagCrossPattern)));
    // The defaults come from what the widgets show, including the width typed but not yet stored.
    // That is how a selection past the last function can still fill a slot.
    on.host.setAsDefault();
    const ZrOptionFunction4 &defaults = options.functions[size_t(slot)];
    QCOMPARE(defaults.pointSize, 29);
    QCOMPARE(defaults.pen.widthText, QStringLiteral("6pt"));
    // The quick entry page writes the slot's brush only for a function.
    const bool brushWritten = kind == QLatin1String("functions") || selected < lines;
    QCOMPARE(defaults.shadeBrush.style(), brushWritten ? Qt::DiagCrossPattern : oldBrush.style());
    // Size 29 may appear in the target slot only. This relies on no slot having 29 to begin with.
    for (int other = 0; other < ZrOptionGraph4::functionSlots; ++other)
        if (other != slot)
            QVERIFY(options.functions[size_t(other)].pointSize != 29);
}

// Accepting with no text at all still leaves one function with an empty text. It takes its look
// from slot 0, not from the slider: the 23 set while no function existed is lost.
void TestZrGFunctionEntry::okOnAnEmptyGraph()
{
    PageOnGraph on(QStringLiteral("functions"));
    QCOMPARE(on.graph().userFunctionCount(), 0);
    QCOMPARE(on.page->selectedFunction, 0);
    const int slotSize = on.slot(0).pointSize;
    // Past the functions the widgets show slot 0 and store nothing.
    pageChild<QSlider>(on.page, "PointSize")->setValue(23);
    QCOMPARE(on.slot(0).pointSize, slotSize);
    on.host.accept();
    QCOMPARE(on.graph().userFunctionCount(), 1);
    QCOMPARE(on.function(0).text, QString());
    QCOMPARE(on.function(0).pointSize, slotSize);
}

// The class with Q_OBJECT is declared in this .cpp file, so the generated .moc has to be included
// here, after the class.
ZR_TEST_MAIN(TestZrGFunctionEntry)
#include "tst_zrgfunctionentry.moc"
