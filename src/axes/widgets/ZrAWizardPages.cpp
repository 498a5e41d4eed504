/*
 * Builds four wizard pages that ask their questions with pictures, and translates between the
 * answers and a plane's options. A table for each question fixes the order of its answers, and the
 * index in that table is what both directions work with. presetAxesInterview() turns the options
 * into an index and checks that button; applyAxesInterview() finds the checked index and writes
 * its meaning back. Both look the answers up through the wizard, so the pages must have been added
 * to it before.
 */
#include "ZrAWizardPages.h"

#include "ZrAxesPageFields.h"
#include "ZrImageUtilities.h"
#include "ZrOptionPlane5.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

#include <initializer_list>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAxesWizardResources()
{
    // A linker may drop the unreferenced resource object of a static library; this call refers to
    // it and so keeps it. The argument has to match the base name of the resource file.
    Q_INIT_RESOURCE(ZrAxesWizard);
}

void initAxesWizardResources()
{
    // A local static is initialised once, so repeated calls register nothing more. The comma
    // expression just turns the void call into a value to store.
    static const bool registered = (registerAxesWizardResources(), true);
    Q_UNUSED(registered);
}

namespace {
/// One answer: its field, picture and place in the page's grid.
struct Answer
{
    // Serves both as the button's object name, which answerButtons() searches for, and as the
    // wizard field name that chosenAnswer() reads.
    const char *field;
    const char *picture;
    int row, column;
};

// The indexes 0, 1 and 2 are written out as numbers in presetAxesInterview() and
// applyAxesInterview(); reordering the entries means changing both.
constexpr Answer arrowAnswers[] = {{"arrowsBoth", "ZrAArrows1", 0, 0},
    {"arrowsPositive", "ZrAArrows2", 0, 1}, {"arrowsNone", "ZrAArrows3", 0, 2}};
// Index 0 means no breaks. Indexes 1 to 3 are one ahead of brokenTypes, hence the added and
// subtracted 1 further down.
constexpr Answer brokenAnswers[]
    = {{"brokenNone", "ZrABrokenScales0", 0, 0}, {"broken1", "ZrABrokenScales1", 0, 1},
        {"broken2", "ZrABrokenScales2", 1, 0}, {"broken3", "ZrABrokenScales3", 1, 1}};
constexpr Answer gridAnswers[]
    = {{"gridEdgeOff", "ZrAGridEdge1", 0, 0}, {"gridEdgeOn", "ZrAGridEdge2", 0, 1}};
constexpr Answer originAnswers[] = {{"origin1", "ZrAOrigin1", 0, 0},
    {"origin2", "ZrAOrigin2", 0, 1}, {"origin3", "ZrAOrigin3", 0, 2}};

/// The break types of "broken1" to "broken3" and the origin styles of
/// "origin1" to "origin3".
constexpr int brokenTypes[] = {1, 0, 4};
constexpr int originStyles[]
    = {ZrOptionPlane5::OriginNone, ZrOptionPlane5::OriginCircle, ZrOptionPlane5::OriginOffset};

/// Builds the page; returns its buttons, named after their fields, for
/// the page to register.
template<size_t N>
QVector<QRadioButton *> buildPicturePage(QWizardPage *page, const char *title, const char *question,
    const Answer (&answers)[N], int iconSize)
{
    // Has to happen before the first resourceIcon() call, which loads from these resources.
    initAxesWizardResources();
    // Calling tr() through QWizardPage puts the texts of all four pages into that class's
    // translation context, not into those of the page classes.
    page->setTitle(QWizardPage::tr(title));
    page->setStyleSheet(
        QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(QWizardPage::tr(question), page);
    label->setWordWrap(true);
    column->addWidget(label);
    auto *grid = new QGridLayout;
    QVector<QRadioButton *> buttons;
    for (const Answer &answer : answers) {
        // The answers share the page as their parent, which makes them exclusive: checking one
        // clears the others.
        auto *button = new QRadioButton(page);
        button->setObjectName(QLatin1String(answer.field));
        button->setIcon(resourceIcon(
            QStringLiteral(":/Wizard/Resources/%1.png").arg(QLatin1String(answer.picture))));
        button->setIconSize(QSize(iconSize, iconSize));
        grid->addWidget(button, answer.row, answer.column);
        buttons << button;
    }
    column->addLayout(grid);
    // registerField() is a protected member of QWizardPage, so this free function can't call it
    // and hands the buttons back.
    return buttons;
}

/// The page's answer buttons in field order (empty when the page is not in
/// the wizard).
template<size_t N>
QVector<QAbstractButton *> answerButtons(QWizard &wizard, const Answer (&answers)[N])
{
    QVector<QAbstractButton *> buttons;
    for (const Answer &answer : answers)
        if (auto *button = wizard.findChild<QRadioButton *>(QLatin1String(answer.field)))
            buttons << button;
    // All or nothing, because callers use positions: if "origin2" were missing, "origin3" would
    // move to index 1 and be taken for the wrong answer.
    return buttons.size() == int(N) ? buttons : QVector<QAbstractButton *>();
}

template<size_t N> void preselect(QWizard &wizard, const Answer (&answers)[N], int chosen)
{
    // An empty list means the page is absent, and its question is then skipped. A chosen value of
    // -1 is passed on like any other index.
    const QVector<QAbstractButton *> buttons = answerButtons(wizard, answers);
    if (!buttons.isEmpty())
        ZrAxesPageFields::checkNumbered(buttons, chosen);
}

/// The index of the first answer whose field is true, or -1.
template<size_t N> int chosenAnswer(const QWizard &wizard, const Answer (&answers)[N])
{
    // A field the wizard doesn't know yields an invalid variant, which converts to false, so an
    // absent page ends in -1 just like an unanswered one.
    for (size_t index = 0; index < N; ++index)
        if (wizard.field(QLatin1String(answers[index].field)).toBool())
            return int(index);
    return -1;
}

// The same value chosenAnswer() returns when nothing is checked.
constexpr int noAnswer = -1;
} // namespace

ZrAWizardPageArrows::ZrAWizardPageArrows()
{
    const QVector<QRadioButton *> buttons = buildPicturePage(
        this, "Axis Arrows", "Select the style of axis arrows you prefer", arrowAnswers, 160);
    // Fields registered here are held by the page and reach the wizard when the page is added to
    // it.
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

ZrAWizardPageBrokenScales::ZrAWizardPageBrokenScales()
{
    const QVector<QRadioButton *> buttons = buildPicturePage(this, "Broken Scales",
        "Should I allow broken scales?  If so, how would you like them shown?", brokenAnswers, 240);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

ZrAWizardPageGridEdge::ZrAWizardPageGridEdge()
{
    // Two exclusive answers stand for one flag; applyAxesInterview() reads just "gridEdgeOn", and
    // "gridEdgeOff" serves as its visible opposite.
    const QVector<QRadioButton *> buttons = buildPicturePage(
        this, "Grid", "Should I extend the grid to the edge of the plane?", gridAnswers, 240);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

ZrAWizardPageOrigin::ZrAWizardPageOrigin()
{
    const QVector<QRadioButton *> buttons = buildPicturePage(
        this, "Origin Marking", "How do you prefer the origin to be marked?", originAnswers, 160);
    for (QRadioButton *button : buttons)
        registerField(button->objectName(), button);
}

void presetAxesInterview(QWizard &wizard, const ZrOptionPlane5 &options)
{
    const ZrOptionAxes2 &x = options.xAxis;
    // Without scale expansion the answer is "arrowsNone", whatever the two arrow flags say. With
    // expansion but no positive arrow, no picture fits and the question stays open.
    int arrows = noAnswer;
    if (!x.expandScaleForArrows)
        arrows = 2;
    else if (x.showPositiveArrow)
        arrows = x.showNegativeArrow ? 0 : 1;
    preselect(wizard, arrowAnswers, arrows);

    int broken = noAnswer;
    if (!x.allowBreakScale) {
        broken = 0;
    } else {
        // A break type of 4 is found at index 2 and selects "broken3"; a type of 2 is not in the
        // table and leaves the question unanswered.
        for (int index = 0; index < 3; ++index)
            if (x.breakType == brokenTypes[index])
                broken = index + 1;
    }
    preselect(wizard, brokenAnswers, broken);

    preselect(wizard, gridAnswers, x.largeGrid ? 1 : 0);

    // The table covers three origin styles; a plane using another one gets no answer checked, and
    // an untouched page then keeps that style.
    int origin = noAnswer;
    for (int index = 0; index < 3; ++index)
        if (options.showOriginStyle == originStyles[index])
            origin = index;
    preselect(wizard, originAnswers, origin);
}

void applyAxesInterview(const QWizard &wizard, ZrOptionPlane5 &options)
{
    const int arrows = chosenAnswer(wizard, arrowAnswers);
    const int broken = chosenAnswer(wizard, brokenAnswers);
    const bool largeGrid = wizard.field(QStringLiteral("gridEdgeOn")).toBool();
    const int origin = chosenAnswer(wizard, originAnswers);
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        // "arrowsBoth" (0) and "arrowsPositive" (1) differ just in the negative arrow.
        // "arrowsNone" clears the expansion and leaves both arrow flags as they were, which is
        // enough for presetAxesInterview() to recognise it next time.
        if (arrows == 0 || arrows == 1) {
            axis->showNegativeArrow = arrows == 0;
            axis->showPositiveArrow = true;
            axis->expandScaleForArrows = true;
        } else if (arrows == 2) {
            axis->expandScaleForArrows = false;
        }
        // Refusing breaks keeps the stored break type. Otherwise the index is shifted back by one:
        // "broken2" has index 2, reads brokenTypes[1] and stores type 0.
        if (broken == 0) {
            axis->allowBreakScale = false;
        } else if (broken > 0) {
            axis->allowBreakScale = true;
            axis->breakType = brokenTypes[broken - 1];
        }
        axis->largeGrid = largeGrid;
    }
    // Outside the loop because the origin style belongs to the plane, not to an axis.
    if (origin >= 0)
        options.showOriginStyle = originStyles[origin];
}
