/*
 * Builds seven picture-question wizard pages from one constant table and carries their answers to
 * and from the graph options. Each page constructor passes its table index to a shared builder,
 * then registers the returned radio buttons as wizard fields under their object names. Those names
 * link pages and options: presetting finds the buttons by name, and applying reads the wizard
 * fields by name. The pages must therefore be in the wizard before either function runs. In a
 * yes/no question the first button stands for true, so the order of answers in the table carries
 * meaning.
 */
#include "ZrGWizardPages.h"

#include "ZrAxesPageFields.h"
#include "ZrGraphToolbarIcons.h"
#include "ZrImageUtilities.h"
#include "ZrOptionGraph4.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

namespace {
/// One question: its page, its answers' fields and pictures in button
/// order.
struct Question
{
    // Untranslated source text; buildPicturePage translates it when a page is built.
    const char *title;
    const char *question;
    // A question with two answers leaves the third entry null, so loops must stop at answers and
    // not at the array's length.
    const char *fields[3];
    const char *pictures[3];
    int answers;
};

// Each value is an index into questions[], so the order here must match the rows there:
// DomainSizeQuestion is 2 and picks the third row.
enum QuestionIndex {
    ShadingQuestion,
    DomainJoinQuestion,
    DomainSizeQuestion,
    OutOfRangeQuestion,
    VerticalAsymptotesQuestion,
    OtherAsymptotesQuestion,
    FeasibleRegionQuestion
};

// The context "QWizardPage" has to stay the same as the class whose tr() looks the texts up, or
// the translations are not found. Swapping the two answers of a yes/no row would invert the option
// it sets.
constexpr Question questions[]
    = {{QT_TRANSLATE_NOOP("QWizardPage", "Inequation Shading"),
           QT_TRANSLATE_NOOP("QWizardPage", "Which side should be shaded?"),
           {"shadeAgree", "shadeNotAgree"}, {"ZrGRegion1", "ZrGRegion2"}, 2},
        {QT_TRANSLATE_NOOP("QWizardPage", "Piecewise Defined Functions"),
            QT_TRANSLATE_NOOP(
                "QWizardPage", "Should I join domain end points on piecewise defined functions?"),
            {"domainJoin", "domainNotJoin"}, {"ZrGDomainJoin1", "ZrGDomainJoin2"}, 2},
        {QT_TRANSLATE_NOOP("QWizardPage", "Domains and Point Discontinuities"),
            QT_TRANSLATE_NOOP(
                "QWizardPage", "What size should I draw domain marks and point discontinuities?"),
            {"domainSize1", "domainSize2", "domainSize3"},
            {"ZrGDomainSize1", "ZrGDomainSize2", "ZrGDomainSize3"}, 3},
        {QT_TRANSLATE_NOOP("QWizardPage", "Out of Range Arrows"),
            QT_TRANSLATE_NOOP(
                "QWizardPage", "Should I add arrowheads to functions which leave the plane?"),
            {"outOfRangeOn", "outOfRangeOff"}, {"ZrGOutOfRange1", "ZrGOutOfRange2"}, 2},
        {QT_TRANSLATE_NOOP("QWizardPage", "Vertical Asymptotes"),
            QT_TRANSLATE_NOOP("QWizardPage", "Should I draw vertical asymptotes?"),
            {"vertAsymptotesOn", "vertAsymptotesOff"}, {"ZrGAsymptotes1", "ZrGAsymptotes2"}, 2},
        {QT_TRANSLATE_NOOP("QWizardPage", "Horizontal and Oblique Asymptotes"),
            QT_TRANSLATE_NOOP("QWizardPage",
                "Should I detect and draw horizontal and oblique asymptotes by default?  Please "
                "note that sometimes I might detect asymptotes erroneously"),
            {"otherAsymptotesOn", "otherAsymptotesOff"},
            {"ZrGAsymptotesOther2", "ZrGAsymptotesOther1"}, 2},
        {QT_TRANSLATE_NOOP("QWizardPage", "Systems of Inequations"),
            QT_TRANSLATE_NOOP("QWizardPage",
                "When drawing systems of inequations (for linear programming), should I graph "
                "half-planes or just the feasible region?"),
            {"feasibleRegionOn", "feasibleRegionOff"}, {"ZrGFeasible1", "ZrGFeasible2"}, 2}};

// Both sizes give the same picture width across a page: 2 x 240 and 3 x 160 are each 480 pixels.
constexpr int twoAnswerIcon = 240;
constexpr int threeAnswerIcon = 160;
// Answers count from 0, so -1 can match no button.
constexpr int noAnswer = -1;
// Equals the first entry of graphInterviewDomainSizes, so leaving the question open gives the same
// size as choosing its first picture.
constexpr int sizeWithoutAnswer = 3;

/// Builds the page; returns its buttons, named after their fields, for the
/// page to register.
QVector<QRadioButton *> buildPicturePage(QWizardPage *page, QuestionIndex index)
{
    // Comes before the icons are loaded below, since their paths start with ":/" and so lie in
    // Qt's resource system.
    initGraphEditorResources();
    const Question &question = questions[index];
    page->setTitle(QWizardPage::tr(question.title));
    // The buttons carry a picture and no text; the pale green background makes the checked one
    // stand out.
    page->setStyleSheet(
        QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}"));
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(QWizardPage::tr(question.question), page);
    label->setWordWrap(true);
    column->addWidget(label);
    auto *grid = new QGridLayout;
    const int iconSize = question.answers == 3 ? threeAnswerIcon : twoAnswerIcon;
    // The buttons are children of the page, which deletes them; the vector only lends them to the
    // constructor.
    QVector<QRadioButton *> buttons;
    for (int answer = 0; answer < question.answers; ++answer) {
        auto *button = new QRadioButton(page);
        // This name serves twice: the constructors register the field under it, and preselect
        // finds the button by it.
        button->setObjectName(QLatin1String(question.fields[answer]));
        // "ZrGRegion1", for example, gives ":/Wizard/Resources/ZrGRegion1.png".
        button->setIcon(resourceIcon(QStringLiteral(":/Wizard/Resources/%1.png")
                                         .arg(QLatin1String(question.pictures[answer]))));
        button->setIconSize(QSize(iconSize, iconSize));
        grid->addWidget(button, 0, answer);
        buttons << button;
    }
    column->addLayout(grid);
    return buttons;
}

/// Checks answer chosen of the question (none for noAnswer), clearing an
/// earlier choice.
void preselect(QWizard &wizard, QuestionIndex index, int chosen)
{
    const Question &question = questions[index];
    QVector<QAbstractButton *> buttons;
    for (int answer = 0; answer < question.answers; ++answer)
        if (auto *button = wizard.findChild<QRadioButton *>(QLatin1String(question.fields[answer])))
            buttons << button;
    // With a button not found, positions in the vector would no longer be answer numbers: without
    // "domainSize1", "domainSize2" would sit at 0. An incomplete set is therefore left unchanged.
    if (buttons.size() == question.answers)
        ZrAxesPageFields::checkNumbered(buttons, chosen);
}

// Button 0 stands for true and button 1 for false. firstAnswer reads the same convention back, so
// the two must change together.
void preselectYesNo(QWizard &wizard, QuestionIndex index, bool yes)
{
    preselect(wizard, index, yes ? 0 : 1);
}

/// The state of the question's first button.
bool firstAnswer(const QWizard &wizard, QuestionIndex index)
{
    // A field name the wizard does not know yields an empty QVariant, which reads as false, just
    // as when the second button or none is checked.
    return wizard.field(QLatin1String(questions[index].fields[0])).toBool();
}
} // namespace

// registerField is protected in QWizardPage, so the free builder function cannot call it and each
// constructor does so itself. For a radio button the field's value is its checked state, which is
// why the answers are read as bool.
ZrGWizardPageShading::ZrGWizardPageShading()
{
    for (QRadioButton *button : buildPicturePage(this, ShadingQuestion))
        registerField(button->objectName(), button);
}

ZrGWizardPageDomainJoin::ZrGWizardPageDomainJoin()
{
    for (QRadioButton *button : buildPicturePage(this, DomainJoinQuestion))
        registerField(button->objectName(), button);
}

// Registers three boolean fields, one for each size, and not a single number; applyGraphInterview
// turns them back into a size.
ZrGWizardPageDomainSize::ZrGWizardPageDomainSize()
{
    for (QRadioButton *button : buildPicturePage(this, DomainSizeQuestion))
        registerField(button->objectName(), button);
}

ZrGWizardPageOutOfRange::ZrGWizardPageOutOfRange()
{
    for (QRadioButton *button : buildPicturePage(this, OutOfRangeQuestion))
        registerField(button->objectName(), button);
}

ZrGWizardPageVerticalAsymptotes::ZrGWizardPageVerticalAsymptotes()
{
    for (QRadioButton *button : buildPicturePage(this, VerticalAsymptotesQuestion))
        registerField(button->objectName(), button);
}

ZrGWizardPageOtherAsymptotes::ZrGWizardPageOtherAsymptotes()
{
    for (QRadioButton *button : buildPicturePage(this, OtherAsymptotesQuestion))
        registerField(button->objectName(), button);
}

ZrGWizardPageFeasibleRegion::ZrGWizardPageFeasibleRegion()
{
    for (QRadioButton *button : buildPicturePage(this, FeasibleRegionQuestion))
        registerField(button->objectName(), button);
}

void presetGraphInterview(QWizard &wizard, const ZrOptionGraph4 &options)
{
    // The interview has one answer for all functions although their records may differ. Presetting
    // and then applying without a change thus copies the answers taken from record 0 over the
    // other records.
    const ZrOptionFunction4 &first = options.functions[0];
    preselectYesNo(wizard, ShadingQuestion, options.frAgree);
    preselectYesNo(wizard, DomainJoinQuestion, options.joinDomainJumps);
    int size = noAnswer;
    // An endCircleSize of 5 matches entry 1 and checks "domainSize2"; a size of 4 matches nothing
    // and size stays noAnswer. pointDiscontinuitySize is not consulted.
    for (int answer = 0; answer < int(std::size(graphInterviewDomainSizes)); ++answer)
        if (first.endCircleSize == graphInterviewDomainSizes[answer])
            size = answer;
    preselect(wizard, DomainSizeQuestion, size);
    preselectYesNo(wizard, OutOfRangeQuestion, first.showArrows);
    preselectYesNo(wizard, VerticalAsymptotesQuestion, first.showVerticalAsymptotes);
    preselectYesNo(wizard, OtherAsymptotesQuestion, first.showHorizontalAsymptotes);
    preselectYesNo(wizard, FeasibleRegionQuestion, options.frOnly);
}

void applyGraphInterview(const QWizard &wizard, ZrOptionGraph4 &options)
{
    options.frAgree = firstAnswer(wizard, ShadingQuestion);
    options.joinDomainJumps = firstAnswer(wizard, DomainJoinQuestion);
    int size = sizeWithoutAnswer;
    const Question &sizes = questions[DomainSizeQuestion];
    // The answer number also indexes graphInterviewDomainSizes, so that array needs an entry for
    // each button. With "domainSize3" checked the loop ends with size 8.
    for (int answer = 0; answer < sizes.answers; ++answer)
        if (wizard.field(QLatin1String(sizes.fields[answer])).toBool())
            size = graphInterviewDomainSizes[answer];
    const bool arrows = firstAnswer(wizard, OutOfRangeQuestion);
    const bool vertical = firstAnswer(wizard, VerticalAsymptotesQuestion);
    const bool other = firstAnswer(wizard, OtherAsymptotesQuestion);
    for (ZrOptionFunction4 &function : options.functions) {
        // One answer sets both mark sizes, so they are equal in each record afterwards.
        function.endCircleSize = size;
        function.pointDiscontinuitySize = size;
        function.showArrows = arrows;
        function.showVerticalAsymptotes = vertical;
        function.showHorizontalAsymptotes = other;
    }
    options.frOnly = firstAnswer(wizard, FeasibleRegionQuestion);
}
