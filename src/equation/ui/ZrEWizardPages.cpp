/*
 * Builds the pages of an interview about equation style and carries its answers to and from a
 * ZrEOptions record. Six picture pages come from one table, in which each question knows its
 * answers and how to read and write its option; the font page is built by hand. The pages have to
 * be in the wizard before presetEquationInterview ticks the current settings, and
 * applyEquationInterview later writes the answers back. Button object names double as wizard field
 * names, which links the three steps.
 */
#include "ZrEWizardPages.h"

#include "ZrEOptions.h"
#include "ZrImageUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerEquationWizardResources()
{
    Q_INIT_RESOURCE(ZrEquationWizard);
}

void initEquationWizardResources()
{
    // The initialiser of a function-local static runs once, so the function can be called for each
    // page. The comma expression makes a void call usable as the value true.
    static const bool registered = (registerEquationWizardResources(), true);
    Q_UNUSED(registered);
}

namespace {
/// One picture answer: its field, picture and the option value it stands for.
struct Answer
{
    // Serves as object name and as wizard field name, so it has to be unique among all pages of
    // the wizard, not just within its question.
    const char *field;
    // The bare file name; buildPicturePage adds the resource path and ".png".
    const char *picture;
    int value;
};

/// One picture question: the page's texts, its answers and the option
/// field they set.
struct Question
{
    const char *title;
    const char *question;
    const Answer *answers;
    int answerCount;
    int iconSize;
    // The table fills read and write with captureless lambdas, which convert to plain function
    // pointers. The code can thus handle each option alike, whether its field is an int or, like
    // RaiseDecimal, a bool.
    int (*read)(const ZrEOptions &);
    void (*write)(ZrEOptions &, int);
};

constexpr Answer combAnswers[] = {{"comb1", "ZrEComb1", PermCombSuperscriptLeft},
    {"comb2", "ZrEComb2", PermCombScriptsRight}, {"comb3", "ZrEComb3", PermCombSubscriptLeft}};
constexpr Answer integralAnswers[] = {{"integral1", "ZrEIntegral1", IntegralBoundsBeside},
    {"integral2", "ZrEIntegral2", IntegralBoundsBelowAbove}};
constexpr Answer decimalAnswers[]
    = {{"decimal1", "ZrEDecimal1", false}, {"decimal2", "ZrEDecimal2", true}};
constexpr Answer multiplyAnswers[] = {{"multiply1", "ZrEMultiply1", MultiplyCross},
    {"multiply2", "ZrEMultiply2", MultiplyDot}, {"multiply3", "ZrEMultiply3", MultiplyAsterisk}};
constexpr Answer negativeAnswers[]
    = {{"negative1", "ZrENegative1", NegativeHyphen}, {"negative2", "ZrENegative2", NegativeEnDash},
        {"negative3", "ZrENegative3", NegativeRaisedMinus}};
constexpr Answer vectorAnswers[]
    = {{"vector1", "ZrEVector1", VectorBold}, {"vector2", "ZrEVector2", VectorLineBelow},
        {"vector3", "ZrEVector3", VectorTildeBelow}, {"vector4", "ZrEVector4", VectorArrow}};

// Takes the length from the array's type, so adding an answer to a table updates its count. A
// pointer would not compile here.
template<size_t N> constexpr int countOf(const Answer (&)[N])
{
    return int(N);
}

/// The six picture questions, in the order their answers are written back.
const Question questions[] = {
    {"Combinations and Permutations", "How do you want combinations and permutations rendered?",
        combAnswers, countOf(combAnswers), 160, [](const ZrEOptions &o) { return o.PermCombStyle; },
        [](ZrEOptions &o, int value) { o.PermCombStyle = value; }},
    {"Integral Style", "Pick the style of integral you wish to be the default?", integralAnswers,
        countOf(integralAnswers), 240, [](const ZrEOptions &o) { return o.IntegralStyle; },
        [](ZrEOptions &o, int value) { o.IntegralStyle = value; }},
    {"Decimal Point Location",
        "Do you want me to raise the decimal point? Locations that use , as a decimal point "
        "should leave this as lowered.",
        decimalAnswers, countOf(decimalAnswers), 240,
        [](const ZrEOptions &o) { return int(o.RaiseDecimal); },
        [](ZrEOptions &o, int value) { o.RaiseDecimal = value != 0; }},
    {"Negative Numbers", "How should I display negative numbers?", negativeAnswers,
        countOf(negativeAnswers), 160, [](const ZrEOptions &o) { return o.NegativeNumberStyle; },
        [](ZrEOptions &o, int value) { o.NegativeNumberStyle = value; }},
    {"Multiplication Sign", "Which multiplication sign should I use as the default?",
        multiplyAnswers, countOf(multiplyAnswers), 160,
        [](const ZrEOptions &o) { return o.MultiplyStyle; },
        [](ZrEOptions &o, int value) { o.MultiplyStyle = value; }},
    {"Lowercase Vectors", "How should I display lowercase vectors?", vectorAnswers,
        countOf(vectorAnswers), 90, [](const ZrEOptions &o) { return o.DisplayVect; },
        [](ZrEOptions &o, int value) { o.DisplayVect = value; }},
};

// Indexes questions and must keep its order. Negative comes before Multiply there, although the
// answer arrays above are declared the other way round.
enum QuestionIndex {
    CombQuestion,
    IntegralQuestion,
    DecimalQuestion,
    NegativeQuestion,
    MultiplyQuestion,
    VectorQuestion
};

const QString checkedStyle
    = QStringLiteral("QRadioButton::checked {background-color:rgb(220,255,220);}");

/// Title, style sheet and the question label; returns the page's column.
QVBoxLayout *startPage(QWizardPage *page, const QString &title, const QString &question)
{
    // The registration has to come before an icon is loaded from the resources. All page
    // constructors pass through startPage, so it is done here.
    initEquationWizardResources();
    page->setTitle(title);
    page->setStyleSheet(checkedStyle);
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(question, page);
    label->setWordWrap(true);
    column->addWidget(label);
    return column;
}

/// A page of one picture question: its buttons in one grid row, named
/// after their fields, for the page to register.
QVector<QRadioButton *> buildPicturePage(QWizardPage *page, QuestionIndex index)
{
    const Question &q = questions[index];
    // The table holds plain literals, so translation happens here, in the context of QWizardPage
    // and not of the single page class.
    QVBoxLayout *column = startPage(page, QWizardPage::tr(q.title), QWizardPage::tr(q.question));
    auto *grid = new QGridLayout;
    QVector<QRadioButton *> buttons;
    for (int i = 0; i < q.answerCount; ++i) {
        const Answer &answer = q.answers[i];
        // With the page as their common parent the buttons exclude one another without a button
        // group. They carry a picture and no text.
        auto *button = new QRadioButton(page);
        button->setObjectName(QLatin1String(answer.field));
        button->setIcon(resourceIcon(
            QStringLiteral(":/Interview/Resources/%1.png").arg(QLatin1String(answer.picture))));
        button->setIconSize(QSize(q.iconSize, q.iconSize));
        grid->addWidget(button, 0, i);
        buttons << button;
    }
    column->addLayout(grid);
    return buttons;
}

/// A named button of the wizard's pages; null when its page is not there.
template<typename T> T *button(const QWizard &wizard, const char *name)
{
    return wizard.findChild<T *>(QLatin1String(name));
}

/// Checks the one button, or none (also in an exclusive group) when null.
void checkOnly(const QVector<QRadioButton *> &buttons, QRadioButton *chosen)
{
    for (QRadioButton *other : buttons) {
        if (other == chosen)
            continue;
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted for the moment and then restored. Without that, a null choice
        // would leave the old answer checked.
        const bool exclusive = other->autoExclusive();
        other->setAutoExclusive(false);
        other->setChecked(false);
        other->setAutoExclusive(exclusive);
    }
    if (chosen)
        chosen->setChecked(true);
}

// Parallel to fontFamilies: the field at an index writes the family at the same index, so both
// lists have to change together.
constexpr const char *fontFields[] = {"cambria", "timesNewRoman", "arialHelvetica"};
/// The family each font field writes.
constexpr const char *fontFamilies[] = {"Cambria", "Times New Roman", "Helvetica"};
constexpr int minFontSize = 3;
constexpr int maxFontSize = 48;
} // namespace

ZrEWizardPageStandardFont::ZrEWizardPageStandardFont()
{
    QVBoxLayout *column = startPage(this, tr("Standard Equation Font"),
        tr("Should I use a standard font (and font size) for equations, regardless of font / "
           "font size set on toolbar?"));
    auto *grid = new QGridLayout;
    useStandardFont = new QCheckBox(tr("Use Standard Font"), this);
    useStandardFont->setObjectName(QStringLiteral("useStandardFont"));
    grid->addWidget(useStandardFont, 0, 0);

    auto *fonts = new QVBoxLayout;
    auto *recommend = new QLabel(tr("We recommend the following fonts for equations"), this);
    recommend->setWordWrap(true);
    fonts->addWidget(recommend);
    // Used three times right below, so that the radio buttons share their parent and layout and
    // get their object names in the same way.
    const auto fontButton = [this, fonts](const QString &text, const char *name) {
        auto *radio = new QRadioButton(text, this);
        radio->setObjectName(QLatin1String(name));
        fonts->addWidget(radio);
        return radio;
    };
    cambria = fontButton(tr("Cambria"), fontFields[0]);
    timesNewRoman = fontButton(tr("Times New Roman"), fontFields[1]);
    arialHelvetica = fontButton(tr("Arial/Helvetica"), fontFields[2]);
    grid->addLayout(fonts, 1, 1);

    useStandardSize = new QCheckBox(tr("Use Standard Font Size"), this);
    useStandardSize->setObjectName(QStringLiteral("useStandardSize"));
    grid->addWidget(useStandardSize, 2, 1);
    fontSize = new QSpinBox(this);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    // The spin box limits a preset value to this range, so a record with a size of 60 points shows
    // 48.
    fontSize->setRange(minFontSize, maxFontSize);
    grid->addWidget(fontSize, 3, 1);
    column->addLayout(grid);

    // Field names are taken from the object names, so wizard.field and findChild reach the same
    // widget with the same string.
    for (QWidget *field : std::initializer_list<QWidget *> {
             useStandardFont, cambria, timesNewRoman, arialHelvetica, useStandardSize})
        registerField(field->objectName(), field);
    registerField(fontSize->objectName(), fontSize, "value", SIGNAL(valueChanged(int)));
    connect(useStandardFont, &QCheckBox::clicked, this, &ZrEWizardPageStandardFont::updateWidgets);
    connect(useStandardSize, &QCheckBox::clicked, this, &ZrEWizardPageStandardFont::updateWidgets);
}

// Both check boxes share this slot, so the argument is ignored and both states are read afresh.
// With the standard font off, the size box is disabled even if "Use Standard Font Size" is ticked.
// Disabled widgets keep their values.
void ZrEWizardPageStandardFont::updateWidgets(bool)
{
    const bool standardFont = useStandardFont->isChecked();
    for (QWidget *widget :
        std::initializer_list<QWidget *> {cambria, timesNewRoman, arialHelvetica, useStandardSize})
        widget->setEnabled(standardFont);
    fontSize->setEnabled(standardFont && useStandardSize->isChecked());
}

ZrEWizardPageCombination::ZrEWizardPageCombination()
{
    // registerField is a protected member of QWizardPage, so the free function builds the buttons
    // and each page registers them itself.
    for (QRadioButton *button : buildPicturePage(this, CombQuestion))
        registerField(button->objectName(), button);
}

ZrEWizardPageIntegral::ZrEWizardPageIntegral()
{
    for (QRadioButton *button : buildPicturePage(this, IntegralQuestion))
        registerField(button->objectName(), button);
}

ZrEWizardPageDecimal::ZrEWizardPageDecimal()
{
    for (QRadioButton *button : buildPicturePage(this, DecimalQuestion))
        registerField(button->objectName(), button);
}

ZrEWizardPageMultiply::ZrEWizardPageMultiply()
{
    for (QRadioButton *button : buildPicturePage(this, MultiplyQuestion))
        registerField(button->objectName(), button);
}

ZrEWizardPageNegative::ZrEWizardPageNegative()
{
    for (QRadioButton *button : buildPicturePage(this, NegativeQuestion))
        registerField(button->objectName(), button);
}

ZrEWizardPageVector::ZrEWizardPageVector()
{
    for (QRadioButton *button : buildPicturePage(this, VectorQuestion))
        registerField(button->objectName(), button);
}

// Finds the buttons by name among the wizard's children, so pages not yet added are passed over.
// It changes the widgets and leaves the options alone.
void presetEquationInterview(QWizard &wizard, const ZrEOptions &options)
{
    for (const Question &question : questions) {
        QVector<QRadioButton *> buttons;
        QRadioButton *chosen = nullptr;
        for (int i = 0; i < question.answerCount; ++i) {
            QRadioButton *answer = button<QRadioButton>(wizard, question.answers[i].field);
            // A missing button means that the page is absent. The list then stays shorter than
            // answerCount, and the size test below skips the question.
            if (!answer)
                break;
            buttons << answer;
            // Answers are matched by value and not by position. If the option holds a value that
            // no answer stands for, chosen stays null and the page shows no answer.
            if (question.read(options) == question.answers[i].value)
                chosen = answer;
        }
        if (buttons.size() == question.answerCount)
            checkOnly(buttons, chosen);
    }

    auto *fontPage = wizard.findChild<ZrEWizardPageStandardFont *>();
    if (!fontPage)
        return;
    fontPage->useStandardFont->setChecked(options.useStandardFont);
    fontPage->useStandardSize->setChecked(options.useStandardFontSize);
    const QString family = options.Font.family();
    // Stays null for a family outside the four names below, which leaves all three buttons clear.
    // Arial and Helvetica share one button, and that button writes "Helvetica" when the answers
    // are applied.
    QRadioButton *font = nullptr;
    if (family == QLatin1String("Cambria"))
        font = fontPage->cambria;
    else if (family == QLatin1String("Times New Roman"))
        font = fontPage->timesNewRoman;
    else if (family == QLatin1String("Arial") || family == QLatin1String("Helvetica"))
        font = fontPage->arialHelvetica;
    checkOnly({fontPage->cambria, fontPage->timesNewRoman, fontPage->arialHelvetica}, font);
    // A font set in pixels has no point size (-1): the box shows its least.
    fontPage->fontSize->setValue(options.Font.pointSize());
}

// Writes back what is checked and keeps the rest: a question without an answer, or whose page is
// absent, leaves its option as it was, because field then yields false or an invalid value that
// converts to false.
void applyEquationInterview(const QWizard &wizard, ZrEOptions &options)
{
    for (const Question &question : questions)
        for (int i = 0; i < question.answerCount; ++i)
            if (wizard.field(QLatin1String(question.answers[i].field)).toBool()) {
                question.write(options, question.answers[i].value);
                // The buttons of a page exclude one another, so the search can end at the first
                // one checked.
                break;
            }

    // Without the font page the fields below would read as false and 0, and would overwrite the
    // flags and the font size with them.
    if (!wizard.findChild<ZrEWizardPageStandardFont *>())
        return;
    options.useStandardFont = wizard.field(QStringLiteral("useStandardFont")).toBool();
    options.useStandardFontSize = wizard.field(QStringLiteral("useStandardSize")).toBool();
    // With no font button checked the loop changes nothing, so a family that the page does not
    // offer is kept.
    for (size_t i = 0; i < std::size(fontFields); ++i)
        if (wizard.field(QLatin1String(fontFields[i])).toBool())
            options.Font.setFamily(QLatin1String(fontFamilies[i]));
    // The size is stored whether or not the standard size is ticked; the flags written above
    // record that choice separately.
    options.Font.setPointSize(wizard.field(QStringLiteral("fontSize")).toInt());
}
