/*
 * Tests the axes interview end to end: how its pages are built, the pictures on their buttons, and
 * the way answers move between the wizard and a plane's options. Most tests build an Interview,
 * which holds a wizard with the four pages; answerOptions() turns a compact AxesAnswers into a
 * full options record. Presetting goes from record to buttons and applying goes from buttons back
 * to record, so the two data tables have to agree on which values belong to which button. The
 * picture test needs no wizard: it draws each scene anew and compares it with the stored image.
 */
#include "ZrAWizardPages.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QWizard>

#include <iterator>

namespace {
/// What one interview picture shows.
struct Picture
{
    // Serves as the file name of the stored picture and as the name of its test row.
    const char *name;
    int size;
    // Runs after the common settings in drawPicture(), so it only sets what makes this picture
    // different.
    void (*shape)(ZrOptionPlane5 &);
};

void arrowsBoth(ZrOptionPlane5 &o)
{
    for (ZrOptionAxes2 *axis : {&o.xAxis, &o.yAxis})
        axis->showNegativeArrow = axis->showPositiveArrow = axis->expandScaleForArrows = true;
}
void arrowsPositive(ZrOptionPlane5 &o)
{
    // The order matters: arrowsBoth() turns everything on, then the negative arrows are taken away
    // while the widened scale stays.
    arrowsBoth(o);
    o.xAxis.showNegativeArrow = o.yAxis.showNegativeArrow = false;
}
void arrowsNone(ZrOptionPlane5 &o)
{
    // Only the widening is turned off; the two arrow flags keep their defaults. The preset rows
    // likewise expect "arrowsNone" whenever expand is false, whatever the arrow flags say.
    o.xAxis.expandScaleForArrows = o.yAxis.expandScaleForArrows = false;
}
/// First-quadrant ranges far from 0: broken scales show their marks.
void brokenRanges(ZrOptionPlane5 &o, bool allow, int breakType)
{
    // Replaces the -5 to 5 that drawPicture() sets before it calls the shape.
    o.setRanges(
        QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("30"));
    for (ZrOptionAxes2 *axis : {&o.xAxis, &o.yAxis}) {
        axis->autoMin = axis->autoMax = false;
        axis->allowBreakScale = allow;
        axis->breakType = breakType;
        axis->showNegativeArrow = false;
    }
}
void brokenNone(ZrOptionPlane5 &o)
{
    // Same break type as broken2(), so the two pictures differ only in whether breaks are allowed.
    brokenRanges(o, false, 0);
}
void broken1(ZrOptionPlane5 &o)
{
    // The number of the button is not the break type: broken1 stands for type 1, broken2 for type
    // 0 and broken3 for type 4. The preset and apply tables use the same pairs.
    brokenRanges(o, true, 1);
}
void broken2(ZrOptionPlane5 &o)
{
    brokenRanges(o, true, 0);
}
void broken3(ZrOptionPlane5 &o)
{
    brokenRanges(o, true, 4);
}
void gridToLines(ZrOptionPlane5 &o)
{
    // With steps of 2 and 1 the last grid line falls on 4, which leaves half a unit up to the end
    // at 4.5. Without that strip, a grid that stops at its last line would look the same as one
    // that runs to the edge.
    o.setRanges(QStringLiteral("-4.5"), QStringLiteral("4.5"), QStringLiteral("-4.5"),
        QStringLiteral("4.5"));
    o.xAxis.largeGrid = o.yAxis.largeGrid = false;
}
void gridToEdge(ZrOptionPlane5 &o)
{
    // Reuses the ranges of gridToLines(), then turns its largeGrid setting round; the other order
    // would lose the change.
    gridToLines(o);
    o.xAxis.largeGrid = o.yAxis.largeGrid = true;
}
void originNone(ZrOptionPlane5 &o)
{
    o.showOriginStyle = ZrOptionPlane5::OriginNone;
}
void originCircle(ZrOptionPlane5 &o)
{
    o.showOriginStyle = ZrOptionPlane5::OriginCircle;
}
void originOffset(ZrOptionPlane5 &o)
{
    o.showOriginStyle = ZrOptionPlane5::OriginOffset;
}

// The sizes equal the icon sizes that pages_data() expects: 160 for arrows and origin, 240 for
// broken scales and grid.
const Picture allPictures[] = {{"ZrAArrows1", 160, arrowsBoth}, {"ZrAArrows2", 160, arrowsPositive},
    {"ZrAArrows3", 160, arrowsNone}, {"ZrABrokenScales0", 240, brokenNone},
    {"ZrABrokenScales1", 240, broken1}, {"ZrABrokenScales2", 240, broken2},
    {"ZrABrokenScales3", 240, broken3}, {"ZrAGridEdge1", 240, gridToLines},
    {"ZrAGridEdge2", 240, gridToEdge}, {"ZrAOrigin1", 160, originNone},
    {"ZrAOrigin2", 160, originCircle}, {"ZrAOrigin3", 160, originOffset}};

/// A picture drawn with the plane's own painting: a small graph plane with
/// a grid, shaped by the answer it shows.
QImage drawPicture(const Picture &picture)
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.setRanges(
        QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("-5"), QStringLiteral("5"));
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        // Family and sizes are fixed because the result is compared pixel by pixel; a default font
        // would differ between machines.
        axis->scaleFont = QFont(QStringLiteral("DejaVu Sans"), 7);
        axis->notateEndFont = QFont(QStringLiteral("DejaVu Sans"), 8);
        axis->notateMidFont = QFont(QStringLiteral("DejaVu Sans"), 8);
        // Automatic steps are off so that the steps of 2 and 1 below go with the typed ranges.
        axis->autoMajor = axis->autoMinor = false;
        axis->major = QStringLiteral("2");
        axis->minor = QStringLiteral("1");
    }
    options.grid.showGrid = true;
    options.showOriginStyle = ZrOptionPlane5::OriginNone;
    // Comes last so that the picture's own settings win; the origin style set just above, for one,
    // would otherwise overwrite originCircle().
    picture.shape(options);

    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    // 3780 dots per metre are 96 dpi (3780 * 0.0254 = 96.01), which keeps text given in points the
    // same size on any screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds uninitialised pixels, so it has to be filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ZrPlane5 plane;
    ZrPlaneRegions regions;
    // 160 gives a margin of 10 and a plane of 140; 240 gives 15 and 210.
    const int margin = picture.size / 16;
    plane.layoutWithOptions(
        QRect(margin, margin, picture.size - 2 * margin, picture.size - 2 * margin), options,
        &painter, &regions);
    plane.paintUnderlay(&painter);
    plane.paintAxes(&painter, false, false);
    // Ends painting before the image is returned; the local painter would otherwise still be
    // active on it at that moment.
    painter.end();
    return image;
}

QString picturePath(const Picture &picture)
{
    return QStringLiteral(":/Wizard/Resources/%1.png").arg(QLatin1String(picture.name));
}

/// The wizard of the four pages, in the interview's order.
struct Interview
{
    QWizard wizard;
    Interview()
    {
        // QWizard numbers added pages upwards from 0, so this order decides which page each index
        // in pages_data() reaches.
        wizard.addPage(new ZrAWizardPageArrows);
        wizard.addPage(new ZrAWizardPageBrokenScales);
        wizard.addPage(new ZrAWizardPageGridEdge);
        wizard.addPage(new ZrAWizardPageOrigin);
    }
    /// The fields that are set, in page and button order.
    QStringList checkedFields() const
    {
        // The tests compare the whole list, so an expected list has to name its fields in the
        // order used here.
        QStringList names;
        for (const char *name :
            {"arrowsBoth", "arrowsPositive", "arrowsNone", "brokenNone", "broken1", "broken2",
                "broken3", "gridEdgeOff", "gridEdgeOn", "origin1", "origin2", "origin3"})
            if (wizard.field(QLatin1String(name)).toBool())
                names << QLatin1String(name);
        return names;
    }
};

/// The fields the interview reads and writes (on both axes).
struct AxesAnswers
{
    bool negative, positive, expand, allowBreak;
    // Holds the record's own value, not a button number. The values 2 and 3 used in the tables
    // belong to no button.
    int breakType;
    bool largeGrid;
    // Also a record value: 0 is origin1, 1 is origin2 and 4 is origin3, while 2 matches no button.
    int origin;
};

// Arguments go by position, and bool and int convert into each other silently, so a swapped pair
// would still compile.
AxesAnswers answers(bool negative, bool positive, bool expand, bool allowBreak, int breakType,
    bool largeGrid, int origin)
{
    return {negative, positive, expand, allowBreak, breakType, largeGrid, origin};
}

ZrOptionPlane5 answerOptions(const AxesAnswers &a)
{
    // The names bind in the order in which AxesAnswers declares its members; reordering the struct
    // means reordering this list.
    const auto [negative, positive, expand, allowBreak, breakType, largeGrid, origin] = a;
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        axis->showNegativeArrow = negative;
        axis->showPositiveArrow = positive;
        axis->expandScaleForArrows = expand;
        axis->allowBreakScale = allowBreak;
        axis->breakType = breakType;
        axis->largeGrid = largeGrid;
    }
    options.showOriginStyle = origin;
    return options;
}
} // namespace

// Needed for AxesAnswers to be a test data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AxesAnswers)

class TestZrAWizardPages : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void pictures_data();
    void pictures();
    void preset_data();
    void preset();
    void apply_data();
    void apply();
};

void TestZrAWizardPages::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<int>("gridRows");
    QTest::newRow("arrows") << 0 << "Axis Arrows"
                            << "Select the style of axis arrows you prefer"
                            << QStringList {"arrowsBoth", "arrowsPositive", "arrowsNone"} << 160
                            << 1;
    // The only page with four buttons, which is why its grid has two rows.
    QTest::newRow("broken scales")
        << 1 << "Broken Scales"
        << "Should I allow broken scales?  If so, how would you like them shown?"
        << QStringList {"brokenNone", "broken1", "broken2", "broken3"} << 240 << 2;
    QTest::newRow("grid") << 2 << "Grid"
                          << "Should I extend the grid to the edge of the plane?"
                          << QStringList {"gridEdgeOff", "gridEdgeOn"} << 240 << 1;
    QTest::newRow("origin") << 3 << "Origin Marking"
                            << "How do you prefer the origin to be marked?"
                            << QStringList {"origin1", "origin2", "origin3"} << 160 << 1;
}

void TestZrAWizardPages::pages()
{
    QFETCH(int, index);
    QFETCH(QString, question);
    QFETCH(QStringList, fields);
    QFETCH(int, iconSize);
    QFETCH(int, gridRows);
    Interview interview;
    // The index counts along the page ids in ascending order, which here is the order of adding.
    QWizardPage *page = interview.wizard.page(interview.wizard.pageIds().at(index));
    // QTEST reads the "title" column itself, so it is not fetched above.
    QTEST(page->title(), "title");
    QCOMPARE(page->styleSheet(),
        QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *label = page->findChild<QLabel *>();
    QCOMPARE(label->text(), question);
    QVERIFY(label->wordWrap());
    // Children are found in the order they were added to their parent, so the buttons can be
    // paired with the field names by position.
    const QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), fields.size());
    auto *grid = page->findChild<QGridLayout *>();
    QCOMPARE(grid->rowCount(), gridRows);
    for (int button = 0; button < fields.size(); ++button) {
        QRadioButton *radio = buttons[button];
        QCOMPARE(radio->objectName(), fields[button]);
        QVERIFY(radio->text().isEmpty());
        QVERIFY(!radio->icon().isNull());
        QCOMPARE(radio->iconSize(), QSize(iconSize, iconSize));
        // Each button is its field.
        interview.wizard.setField(fields[button], true);
        // The field was set through the wizard, so this proves that it is registered on this very
        // button.
        QVERIFY(radio->isChecked());
        QCOMPARE(interview.wizard.field(fields[button]), QVariant(true));
    }
}

void TestZrAWizardPages::pictures_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(std::size(allPictures)); ++index)
        QTest::newRow(allPictures[index].name) << index;
}

void TestZrAWizardPages::pictures()
{
    QFETCH(int, index);
    const Picture &picture = allPictures[index];
    const QImage drawn = drawPicture(picture);
    // ZR_WRITE_WIZARD_PICTURES=<folder> draws the pictures anew into the folder.
    const QString folder = qEnvironmentVariable("ZR_WRITE_WIZARD_PICTURES");
    // Saves before comparing, so pictures can be drawn anew even while the comparison fails. The
    // folder has to exist, as saving does not create it.
    if (!folder.isEmpty())
        QVERIFY(drawn.save(QDir(folder).filePath(QLatin1String(picture.name) + ".png")));
    // Called before the first read from the resource path. A picture that cannot be loaded is a
    // null image and fails the size check.
    initAxesWizardResources();
    const QImage stored(picturePath(picture));
    QCOMPARE(stored.size(), QSize(picture.size, picture.size));
    // A loaded PNG may have another pixel format, and images of different formats do not compare
    // as equal.
    QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32), drawn);
}

void TestZrAWizardPages::preset_data()
{
    QTest::addColumn<AxesAnswers>("options");
    QTest::addColumn<QStringList>("checked");
    // Type 3 has no button, but it does not matter here: breaks are not allowed, so "brokenNone"
    // is expected.
    QTest::newRow("both, no breaks, origin plain") << answers(true, true, true, false, 3, false,
        0) << QStringList {"arrowsBoth", "brokenNone", "gridEdgeOff", "origin1"};
    QTest::newRow("positive, break 1, grid to edge, circle") << answers(false, true, true, true, 1,
        true, 1) << QStringList {"arrowsPositive", "broken1", "gridEdgeOn", "origin2"};
    // Both arrows are on, yet "arrowsNone" is expected because the scale is not widened for them.
    QTest::newRow("none, break 0, offset") << answers(true, true, false, true, 0, false,
        4) << QStringList {"arrowsNone", "broken2", "gridEdgeOff", "origin3"};
    QTest::newRow("break 4") << answers(false, false, false, true, 4, false, 0)
                             << QStringList {"arrowsNone", "broken3", "gridEdgeOff", "origin1"};
    // A negative arrow alone, break type 2 and origin 2 have no button. The grid question is a
    // plain yes or no, so it still gets its answer.
    QTest::newRow("no picture fits")
        << answers(true, false, true, true, 2, true, 2) << QStringList {"gridEdgeOn"};
}

void TestZrAWizardPages::preset()
{
    QFETCH(AxesAnswers, options);
    QFETCH(QStringList, checked);
    Interview interview;
    // Answers from an earlier preset are cleared.
    presetAxesInterview(
        interview.wizard, answerOptions(answers(true, true, true, true, 1, false, 1)));
    // The first preset checked arrowsBoth, broken1, gridEdgeOff and origin2; in the last row all
    // of these have to go without a successor in three of the groups.
    presetAxesInterview(interview.wizard, answerOptions(options));
    QCOMPARE(interview.checkedFields(), checked);
}

void TestZrAWizardPages::apply_data()
{
    QTest::addColumn<QString>("answer"); // empty: none chosen
    QTest::addColumn<AxesAnswers>("expected");
    // Before: negative arrows only with widening, break type 3, grid to
    // the edge, origin on the x axis: only "gridEdgeOn" is preselected.
    QTest::newRow("nothing chosen") << "" << answers(true, false, true, true, 3, true, 2);
    // Each row differs from the starting record only in what its answer covers; here the positive
    // arrow alone changes.
    QTest::newRow("arrowsBoth") << "arrowsBoth" << answers(true, true, true, true, 3, true, 2);
    QTest::newRow("arrowsPositive")
        << "arrowsPositive" << answers(false, true, true, true, 3, true, 2);
    // Only the widening changes: the negative arrow stays on and the positive one off.
    QTest::newRow("arrowsNone") << "arrowsNone" << answers(true, false, false, true, 3, true, 2);
    QTest::newRow("gridEdgeOff") << "gridEdgeOff" << answers(true, false, true, true, 3, false, 2);
    // Disallowing breaks leaves the stored break type at 3.
    QTest::newRow("brokenNone") << "brokenNone" << answers(true, false, true, false, 3, true, 2);
    QTest::newRow("broken1") << "broken1" << answers(true, false, true, true, 1, true, 2);
    QTest::newRow("broken2") << "broken2" << answers(true, false, true, true, 0, true, 2);
    QTest::newRow("broken3") << "broken3" << answers(true, false, true, true, 4, true, 2);
    QTest::newRow("origin1") << "origin1" << answers(true, false, true, true, 3, true, 0);
    QTest::newRow("origin2") << "origin2" << answers(true, false, true, true, 3, true, 1);
    QTest::newRow("origin3") << "origin3" << answers(true, false, true, true, 3, true, 4);
}

void TestZrAWizardPages::apply()
{
    QFETCH(QString, answer);
    QFETCH(AxesAnswers, expected);
    ZrOptionPlane5 options = answerOptions(answers(true, false, true, true, 3, true, 2));
    Interview interview;
    presetAxesInterview(interview.wizard, options);
    // Makes sure that the click below is the only new answer, so each later difference comes from
    // it.
    QCOMPARE(interview.checkedFields(), QStringList {"gridEdgeOn"});
    if (!answer.isEmpty())
        interview.wizard.findChild<QRadioButton *>(answer)->click();
    // Questions without a checked button have to leave their fields as they were, which the
    // "nothing chosen" row tests for the whole record.
    applyAxesInterview(interview.wizard, options);
    for (const ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        QCOMPARE(axis->showNegativeArrow, expected.negative);
        QCOMPARE(axis->showPositiveArrow, expected.positive);
        QCOMPARE(axis->expandScaleForArrows, expected.expand);
        QCOMPARE(axis->allowBreakScale, expected.allowBreak);
        QCOMPARE(axis->breakType, expected.breakType);
        QCOMPARE(axis->largeGrid, expected.largeGrid);
    }
    QCOMPARE(options.showOriginStyle, expected.origin);
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file.
ZR_TEST_MAIN(TestZrAWizardPages)
#include "tst_zrawizardpages.moc"
