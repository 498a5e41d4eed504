/*
 * Checks that the option pages and the ZrEOptions record they are given stay in step in both
 * directions. A typical test sets record fields, calls updateWidgets() to show them, changes
 * widgets found by object name, commits with updateOptions() or update(), and compares the record.
 * A changed record field shows only after a refresh, so that order matters; update() commits and
 * then also refreshes. checkChoices() and checkBoxes() run this cycle for whole sets of radio
 * buttons and check boxes, while the _data slots feed rows to the test of the same name. Some
 * tests instead click a widget and expect the record to change without any commit call.
 */
#include "ZrEOptions.h"
#include "ZrEOptionsFontPage.h"
#include "ZrEOptionsLogicPage.h"
#include "ZrEOptionsMacrosPage.h"
#include "ZrEOptionsMatixPage.h"
#include "ZrEOptionsStylePage.h"
#include "ZrEOptionsUnits.h"
#include "ZrEOptionsVectorPage.h"
#include "ZrFakeInteraction.h"
#include "ZrFieldCheck.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {
// Looks a widget up by type and object name, through nested children too. A missing one ends the
// whole run with qFatal(), because QVERIFY contains a plain return and cannot be used in a
// function that returns a value; callers may therefore use the result unchecked.
template<typename T> T *child(QWidget *page, const QString &name)
{
    T *widget = page->findChild<T *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

/// One exclusive group of radio buttons: button i stands for value i of a
/// record field (an int or a named code).
struct ChoiceGroup
{
    // Both accessors work in int, which hides the field's real type, so groups over int and enum
    // fields fit in one list.
    std::function<void(ZrEOptions &, int)> set;
    std::function<int(const ZrEOptions &)> get;
    // Object names in value order: the position of a name is the value its button stands for, so
    // reordering the list changes what is tested.
    QStringList buttons;
};

// Builds the accessors from a pointer to member. The pointer is captured by value and the record
// is passed in on each call, so a group is not tied to one record. The casts let an enum field
// take a plain number, even one that no button stands for.
template<typename Field, typename Record>
ChoiceGroup group(Field Record::*field, const QStringList &buttons)
{
    return {[field](ZrEOptions &o, int value) { o.*field = static_cast<Field>(value); },
        [field](const ZrEOptions &o) { return static_cast<int>(o.*field); }, buttons};
}

/// Every button shows its value checked (the others of its group clear),
/// and checking it commits its value; a value without a button checks none
/// and survives a commit.
void checkChoices(ZrEOptionsPageBase &page, ZrEOptions &record, const QList<ChoiceGroup> &groups)
{
    // A failing QCOMPARE or QVERIFY returns from this helper only. The test is then marked failed,
    // but the calling slot goes on with its next statement.
    for (const ChoiceGroup &g : groups) {
        auto button = [&](int index) { return child<QRadioButton>(&page, g.buttons[index]); };
        // First direction, record to widgets: each value is stored and shown, and all buttons of
        // the group are read, so a button left checked from the previous value is caught.
        for (int value = 0; value < g.buttons.size(); ++value) {
            g.set(record, value);
            page.updateWidgets();
            for (int index = 0; index < g.buttons.size(); ++index)
                QCOMPARE(button(index)->isChecked(), index == value);
        }
        // The largest group passed in has four buttons, values 0 to 3, so 5 has no button in any
        // group.
        g.set(record, 5);
        page.updateWidgets();
        for (int index = 0; index < g.buttons.size(); ++index)
            QVERIFY(!button(index)->isChecked());
        // With no button checked the commit has nothing to store and must leave the 5 alone,
        // instead of falling back to 0.
        page.updateOptions();
        QCOMPARE(g.get(record), 5);
        // Second direction, widgets to record. Starting from 5, a group of three goes through 2, 1
        // and 0, so each commit has to change the field and a commit that does nothing cannot
        // pass.
        for (int value = g.buttons.size() - 1; value >= 0; --value) {
            button(value)->setChecked(true);
            page.updateOptions();
            QCOMPARE(g.get(record), value);
        }
    }
}

/// Every check box shows its field and commits into it, and into nothing else.
void checkBoxes(ZrEOptionsPageBase &page, ZrEOptions &record,
    const QList<std::pair<const char *, bool ZrEOptions::*>> &boxes)
{
    // Takes the boxes one at a time: all listed fields are cleared, one is set, and exactly that
    // box must show checked. Two boxes wired to each other's fields would fail here. The box is
    // then cleared and committed, which has to bring the field back to false.
    for (const auto &[name, field] : boxes) {
        for (const auto &[otherName, otherField] : boxes) {
            Q_UNUSED(otherName);
            record.*otherField = false;
        }
        record.*field = true;
        page.updateWidgets();
        // Comparing the member pointers gives the expected state: true for the box under test,
        // false for the rest.
        for (const auto &[otherName, otherField] : boxes)
            QCOMPARE(child<QCheckBox>(&page, QLatin1String(otherName))->isChecked(),
                otherField == field);
        child<QCheckBox>(&page, QLatin1String(name))->setChecked(false);
        page.updateOptions();
        QCOMPARE(record.*field, false);
    }
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own but supplies the rows for the slot named without the suffix, so the two must be
// renamed together. Each test makes its own record and page.
class TestEOptionsPages : public QObject
{
    Q_OBJECT

private slots:
    void nullRecordNeitherReadsNorWrites();

    void fontModifiers();
    void fontEnabledStates_data();
    void fontEnabledStates();
    void fontChoiceCommitsAtOnce();
    void fontSize_data();
    void fontSize();
    void fontFamilyOnlyWhenPicked();

    void styleChoices();
    void styleSwitches();
    void tabWidth_data();
    void tabWidth();

    void vectorChoices();
    void vectorEnabledStates_data();
    void vectorEnabledStates();
    void vectorLettersFollowRefreshOnly();
    void vectorLetters();

    void matrixGaps_data();
    void matrixGaps();
    void matrixGapsShown_data();
    void matrixGapsShown();
    void matrixAlignment();

    void logicEveryItem();
    void logicUnknownCode();

    void units_data();
    void units();
    void macrosShown();
    void macrosStored_data();
    void macrosStored();
};

// Builds each page without a record and runs the refresh, commit and defaults calls on it. Apart
// from the heading check nothing is compared: the test passes if every call returns without
// touching a record.
void TestEOptionsPages::nullRecordNeitherReadsNorWrites()
{
    // The pages get no parent widget, so the smart pointers own them and delete them through the
    // base class.
    std::vector<std::unique_ptr<ZrEOptionsPageBase>> pages;
    pages.emplace_back(new ZrEOptionsFontPage(nullptr));
    pages.emplace_back(new ZrEOptionsStylePage(nullptr));
    pages.emplace_back(new ZrEOptionsVectorPage(nullptr));
    pages.emplace_back(new ZrEOptionsMatixPage(nullptr));
    pages.emplace_back(new ZrEOptionsLogicPage(nullptr));
    pages.emplace_back(new ZrEOptionsUnits(nullptr));
    pages.emplace_back(new ZrEOptionsMacrosPage(nullptr));
    for (auto &page : pages) {
        QVERIFY(!page->isHeadingPage());
        page->updateWidgets();
        page->update();
        page->updateDefaults();
    }
}

// ---- Fonts

void TestEOptionsPages::fontModifiers()
{
    // The record comes before the page here and in the other tests because the page works on it
    // through a pointer; locals are destroyed in reverse, so the page goes first.
    ZrEOptions record;
    ZrEOptionsFontPage page(&record);
    checkBoxes(page, record,
        {{"boldVariable", &ZrEOptions::VariablesBold},
            {"italicVariable", &ZrEOptions::VariablesItalic}, {"boldGreek", &ZrEOptions::GreekBold},
            {"italicGreek", &ZrEOptions::GreekItalic},
            {"boldFunctions", &ZrEOptions::FunctionsBold},
            {"italicFunctions", &ZrEOptions::FunctionsItalic},
            {"boldQuoted", &ZrEOptions::QuoteBold}, {"italicQuoted", &ZrEOptions::QuoteItalic},
            {"boldUnits", &ZrEOptions::UnitsBold}, {"italicUnits", &ZrEOptions::UnitsItalic}});
}

// The expected columns follow two rules: the font name and the size check box are enabled when the
// standard font is used, and the size combo only when the size box is ticked as well.
void TestEOptionsPages::fontEnabledStates_data()
{
    QTest::addColumn<bool>("standardFont");
    QTest::addColumn<bool>("standardSize");
    QTest::addColumn<bool>("nameEnabled");
    QTest::addColumn<bool>("sizeEnabled");
    QTest::addColumn<bool>("sizeCheckEnabled");
    QTest::newRow("current font") << false << false << false << false << false;
    // The tick stays visible although its box is disabled, and it does not enable the size combo
    // by itself.
    QTest::newRow("current font, size ticked") << false << true << false << false << false;
    QTest::newRow("standard font") << true << false << true << false << true;
    QTest::newRow("standard font and size") << true << true << true << true << true;
}

void TestEOptionsPages::fontEnabledStates()
{
    QFETCH(bool, standardFont);
    QFETCH(bool, standardSize);
    ZrEOptions record;
    record.useStandardFont = standardFont;
    record.useStandardFontSize = standardSize;
    ZrEOptionsFontPage page(&record);
    page.updateWidgets();
    QCOMPARE(child<QRadioButton>(&page, "useStandard")->isChecked(), standardFont);
    QCOMPARE(child<QRadioButton>(&page, "useCurrent")->isChecked(), !standardFont);
    QCOMPARE(child<QCheckBox>(&page, "useStandardFontSize")->isChecked(), standardSize);
    QTEST(child<QFontComboBox>(&page, "FontName")->isEnabled(), "nameEnabled");
    QTEST(child<QComboBox>(&page, "FontSize")->isEnabled(), "sizeEnabled");
    QTEST(child<QCheckBox>(&page, "useStandardFontSize")->isEnabled(), "sizeCheckEnabled");
}

// No commit call appears in this test: each click has to write the record and refresh the enabled
// states on its own. click() is used because it emits clicked() as a user's press does, which
// setChecked() would not.
void TestEOptionsPages::fontChoiceCommitsAtOnce()
{
    ZrEOptions record;
    record.useStandardFontSize = true;
    ZrEOptionsFontPage page(&record);
    page.updateWidgets();
    auto *sizeCheck = child<QCheckBox>(&page, "useStandardFontSize");
    auto *size = child<QComboBox>(&page, "FontSize");
    QVERIFY(!size->isEnabled());

    // The size flag was already set in the record, so this one click enables the name, the size
    // box and the size combo together.
    child<QRadioButton>(&page, "useStandard")->click();
    QVERIFY(record.useStandardFont);
    QVERIFY(child<QFontComboBox>(&page, "FontName")->isEnabled());
    QVERIFY(sizeCheck->isEnabled());
    QVERIFY(size->isEnabled());

    // Unticking the size disables only the combo; the size box itself depends on the font choice
    // and goes off with the last click.
    sizeCheck->click();
    QVERIFY(!record.useStandardFontSize);
    QVERIFY(!size->isEnabled());

    child<QRadioButton>(&page, "useCurrent")->click();
    QVERIFY(!record.useStandardFont);
    QVERIFY(!sizeCheck->isEnabled());
}

void TestEOptionsPages::fontSize_data()
{
    QTest::addColumn<double>("recordSize");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("unchanged") << 12.0 << "12"
                               << "" << 12.0;
    // The commit reads the text in the combo, not the old record value, so 10.5 is shown as 11 and
    // stored as 11 even though nothing was typed.
    QTest::newRow("half point shown rounded") << 10.5 << "11"
                                              << "" << 11.0;
    QTest::newRow("bare number") << 12.0 << "12"
                                 << "14" << 14.0;
    QTest::newRow("points") << 12.0 << "12"
                            << "14pt" << 14.0;
    // Millimetres are converted at 72 points and 25.4 mm to the inch: 5 * 72 / 25.4 is about 14.17
    // points.
    QTest::newRow("millimetres") << 12.0 << "12"
                                 << "5mm" << 5 * 72 / 25.4;
    QTest::newRow("letters keep") << 12.0 << "12"
                                  << "abc" << 12.0;
    QTest::newRow("unit alone keeps") << 12.0 << "12"
                                      << "mm" << 12.0;
    // A size must be above zero. Zero, negative numbers and text without a number leave the
    // record's 12 points in place.
    QTest::newRow("zero keeps") << 12.0 << "12"
                                << "0" << 12.0;
    QTest::newRow("negative keeps") << 12.0 << "12"
                                    << "-3" << 12.0;
    // The single blank gets past the isEmpty() test in fontSize() and is trimmed there, so this
    // row really clears the combo, whereas an empty typed column leaves it untouched.
    QTest::newRow("empty keeps") << 12.0 << "12"
                                 << " " << 12.0;
}

void TestEOptionsPages::fontSize()
{
    QFETCH(double, recordSize);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    ZrEOptions record;
    record.Font.setPointSizeF(recordSize);
    ZrEOptionsFontPage page(&record);
    page.updateWidgets();
    auto *size = child<QComboBox>(&page, "FontSize");
    QTEST(size->currentText(), "shown");
    if (!typed.isEmpty())
        size->setEditText(typed.trimmed());
    page.update();
    // The tolerance of 0.01 point leaves room for the converted millimetre size, which has no
    // short decimal form.
    QVERIFY2(qAbs(record.Font.pointSizeF() - stored) < 0.01,
        qPrintable(QString::number(record.Font.pointSizeF())));
}

// The font combo can only show installed families, so its current text may differ from the
// record's family. The family may therefore be stored only after a pick by the user, and neither a
// plain commit nor a click on another widget may change it.
void TestEOptionsPages::fontFamilyOnlyWhenPicked()
{
    ZrEOptions record;
    record.Font.setFamily(QStringLiteral("Times New Roman"));
    record.useStandardFont = true;
    ZrEOptionsFontPage page(&record);
    page.updateWidgets();
    auto *name = child<QFontComboBox>(&page, "FontName");
    // The combo shows an installed substitute; the record keeps its family.
    page.update();
    QCOMPARE(record.Font.family(), QStringLiteral("Times New Roman"));
    child<QCheckBox>(&page, "useStandardFontSize")->click();
    QCOMPARE(record.Font.family(), QStringLiteral("Times New Roman"));

    // DejaVu Sans has to be installed where the test runs; otherwise findText() gives -1 and the
    // test stops here.
    const int picked = name->findText(QStringLiteral("DejaVu Sans"));
    QVERIFY(picked >= 0);
    name->setCurrentIndex(picked);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand to imitate the pick.
    emit name->activated(picked);
    // Taken after the pick and before the commit, to show that storing a new family leaves the
    // point size alone.
    const double pointSize = record.Font.pointSizeF();
    page.update();
    QCOMPARE(record.Font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(record.Font.pointSizeF(), pointSize);
}

// ---- Styles

void TestEOptionsPages::styleChoices()
{
    ZrEOptions record;
    ZrEOptionsStylePage page(&record);
    // The number at the end of each name equals the button's position in the list, and that
    // position is the value stored in the field.
    checkChoices(page, record,
        {group(
             &ZrEOptions::MultiplyStyle, {"multiplication0", "multiplication1", "multiplication2"}),
            group(&ZrEOptions::NegativeNumberStyle, {"negative0", "negative1", "negative2"}),
            group(&ZrEOptions::PermCombStyle, {"combperm0", "combperm1", "combperm2"}),
            group(&ZrEOptions::IntegralStyle, {"integral0", "integral1"})});
}

void TestEOptionsPages::styleSwitches()
{
    ZrEOptions record;
    ZrEOptionsStylePage page(&record);
    // Several widget names differ from their fields, such as convertEquationNumbers for
    // UseWingdings, so this table is what pins each box to its field.
    checkBoxes(page, record,
        {{"alignEqual", &ZrEOptions::AlignEquals},
            {"formatMixedNumerals", &ZrEOptions::ShrinkNonAlgebraicFractions},
            {"raiseDecimalPoint", &ZrEOptions::RaiseDecimal},
            {"wipeBackground", &ZrEOptions::WipeBackground},
            {"convertEquationNumbers", &ZrEOptions::UseWingdings}});
}

// Refused rows expect 80 because the record starts with 80 and must keep it. The limits belong to
// the range: 0 and 80 are both accepted.
void TestEOptionsPages::tabWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("stored");
    QTest::newRow("as shown") << "" << false << 80;
    QTest::newRow("within range") << "40" << false << 40;
    QTest::newRow("zero") << "0" << false << 0;
    QTest::newRow("beyond the range") << "120" << true << 80;
    QTest::newRow("999") << "999" << true << 80;
    QTest::newRow("negative") << "-5" << true << 80;
    QTest::newRow("not whole") << "2.5" << true << 80;
    // The lone minus sign is a marker that makes tabWidth() clear the edit; it is not typed into
    // it.
    QTest::newRow("cleared") << "-" << true << 80;
    QTest::newRow("letters") << "ab" << true << 80;
}

/// Tab Width takes a whole number from 0 to 80, what the settings keep;
/// anything else is refused by name and nothing is stored.
void TestEOptionsPages::tabWidth()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    ZrEOptions record;
    record.TabWidth = 80;
    ZrEOptionsStylePage page(&record);
    page.updateWidgets();
    auto *edit = child<QLineEdit>(&page, "tabWidth");
    QCOMPARE(edit->text(), QStringLiteral("80"));
    // Without an input mask the edit takes any text, so letters and negative numbers do reach
    // checkFields().
    QVERIFY(edit->inputMask().isEmpty());
    if (typed == QLatin1String("-"))
        edit->clear();
    else if (!typed.isEmpty())
        edit->setText(typed);
    // The check comes before the commit, and update() is called only when it passes, so a refused
    // text is not committed.
    ZrFieldCheck check;
    page.checkFields(check);
    QCOMPARE(!check.passed(), refused);
    if (!refused)
        page.update();
    QTEST(record.TabWidth, "stored");
    if (refused) {
        // The fake interaction is shared by the whole run, so it is emptied first; the single
        // message counted below then has to come from this report.
        ZrFakeInteraction::active().reset();
        QVERIFY(!check.report(&page));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        // The message names the field and quotes the text as it stands in the edit, which is why
        // edit->text() is used and not the typed column.
        QCOMPARE(ZrFakeInteraction::active().messages.first().text,
            QStringLiteral("Tab Width: \"%1\" cannot be used; type a whole number from 0 to 80.")
                .arg(edit->text()));
        return;
    }
    // Clearing the settings first makes sure the load below reads what this row saved. A fresh
    // record has one default width, so it could not match both the 40 and the 0 rows without the
    // value going through the settings.
    ZrTestApp::clearSettings();
    record.save(QStringLiteral("Tab test"));
    ZrEOptions loaded;
    loaded.load(QStringLiteral("Tab test"));
    QCOMPARE(loaded.TabWidth, record.TabWidth);
}

// ---- Vectors

void TestEOptionsPages::vectorChoices()
{
    ZrEOptions record;
    ZrEOptionsVectorPage page(&record);
    // setChecked() also works on disabled buttons, so these checks do not depend on automatic
    // recognition being switched on.
    checkChoices(page, record,
        {group(&ZrEOptions::DoubleCaps, {"DCIgnore", "DCVectors", "DCLineSegments", "DCLines"}),
            group(&ZrEOptions::DisplayVect, {"LCBold", "LCLineBelow", "LCTildeBelow", "LCArrow"}),
            group(&ZrEOptions::ArrowHeadStyle, {"arrowTriangle", "arrowLines"}),
            group(&ZrEOptions::LowerCase, {"LCIgnore", "LCBestGuess", "LCSelectLetters"})});
    checkBoxes(page, record,
        {{"autorecognition", &ZrEOptions::UseAutomaticVectors},
            {"detectColumnVectors", &ZrEOptions::DetectColumnVectors}});
}

// The style choices follow the recognition switch alone. The letter boxes need recognition and the
// lower case value 2, the position of LCSelectLetters in its group.
void TestEOptionsPages::vectorEnabledStates_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("lowerCase");
    QTest::addColumn<bool>("choicesEnabled");
    QTest::addColumn<bool>("lettersEnabled");
    QTest::newRow("no recognition, select letters") << false << 2 << false << false;
    QTest::newRow("recognition, ignore") << true << 0 << true << false;
    QTest::newRow("recognition, best guess") << true << 1 << true << false;
    QTest::newRow("recognition, select letters") << true << 2 << true << true;
}

void TestEOptionsPages::vectorEnabledStates()
{
    QFETCH(bool, automatic);
    QFETCH(int, lowerCase);
    QFETCH(bool, choicesEnabled);
    QFETCH(bool, lettersEnabled);
    ZrEOptions record;
    record.UseAutomaticVectors = automatic;
    record.LowerCase = lowerCase;
    ZrEOptionsVectorPage page(&record);
    page.updateWidgets();
    for (const char *name :
        {"DCIgnore", "DCVectors", "DCLineSegments", "DCLines", "LCBold", "LCLineBelow",
            "LCTildeBelow", "LCArrow", "LCIgnore", "LCBestGuess", "LCSelectLetters"})
        QVERIFY2(child<QRadioButton>(&page, name)->isEnabled() == choicesEnabled, name);
    // The arrow head buttons and the column vector box are expected to be enabled in every row,
    // whatever the recognition switch says.
    for (const char *name : {"arrowTriangle", "arrowLines"})
        QVERIFY(child<QRadioButton>(&page, name)->isEnabled());
    QVERIFY(child<QCheckBox>(&page, "detectColumnVectors")->isEnabled());
    // Each letter box has its letter as object name, so the loop variable gives the name directly.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        QCOMPARE(
            child<QCheckBox>(&page, QString(QLatin1Char(letter)))->isEnabled(), lettersEnabled);
}

// Two clicks behave differently here. The recognition box commits and refreshes at once, while a
// lower case button changes neither the record nor the letter boxes until update() is called.
void TestEOptionsPages::vectorLettersFollowRefreshOnly()
{
    ZrEOptions record;
    record.UseAutomaticVectors = false;
    // With select letters already stored, the recognition switch is the only thing keeping the
    // letter boxes disabled at the start.
    record.LowerCase = 2;
    ZrEOptionsVectorPage page(&record);
    page.updateWidgets();
    auto *v = child<QCheckBox>(&page, "v");
    child<QCheckBox>(&page, "autorecognition")->click();
    QVERIFY(record.UseAutomaticVectors);
    QVERIFY(v->isEnabled());
    QVERIFY(child<QRadioButton>(&page, "DCVectors")->isEnabled());

    // After this click the button and the record disagree: LCIgnore is checked, but LowerCase is
    // still 2 and the letters stay enabled.
    child<QRadioButton>(&page, "LCIgnore")->click();
    QVERIFY(v->isEnabled());
    QCOMPARE(record.LowerCase, 2);
    // update() stores the 0 and then refreshes, and only that refresh disables the letters.
    page.update();
    QCOMPARE(record.LowerCase, 0);
    QVERIFY(!v->isEnabled());
}

void TestEOptionsPages::vectorLetters()
{
    ZrEOptions record;
    record.UseAutomaticVectors = true;
    record.LowerCase = 2;
    ZrEOptionsVectorPage page(&record);
    for (int letter = 0; letter < 26; ++letter) {
        // The previous pass left the next letter set in the record, so all flags are cleared
        // before one is chosen.
        record.Letters.fill(false);
        record.Letters[letter] = true;
        page.updateWidgets();
        for (int other = 0; other < 26; ++other)
            QCOMPARE(child<QCheckBox>(&page, QString(QChar(u'a' + other)))->isChecked(),
                other == letter);
        // Clearing one letter and setting the next tests both directions in one commit. The
        // remainder wraps the last step round: for z, index 25, the next letter is 26 % 26 = 0,
        // which is a.
        child<QCheckBox>(&page, QString(QChar(u'a' + letter)))->setChecked(false);
        child<QCheckBox>(&page, QString(QChar(u'a' + (letter + 1) % 26)))->setChecked(true);
        page.updateOptions();
        QVERIFY(!record.Letters[letter]);
        QVERIFY(record.Letters[(letter + 1) % 26]);
    }
    // Disabled boxes are committed too.
    record.LowerCase = 0;
    record.Letters.fill(false);
    page.updateWidgets();
    auto *v = child<QCheckBox>(&page, "v");
    QVERIFY(!v->isEnabled());
    v->setChecked(true);
    page.updateOptions();
    // The flags are indexed from a, so v is number 21.
    QVERIFY(record.Letters['v' - 'a']);
}

// ---- Matrix

void TestEOptionsPages::matrixGaps_data()
{
    // Spacing is stored in hundredths of the number typed: 0.25 becomes 25. Digits beyond that are
    // cut, not rounded, so 0.015 gives 1.5 and then 1. Both the point and the comma work as
    // decimal sign in either locale, and a fraction is divided out, 1/2 giving 50.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    for (const char *locale : {"C", "de_DE"}) {
        const QString l = QLatin1String(locale);
        // Returns a pointer because a lambda with a deduced return type drops the reference
        // newRow() gives and would try to copy the row object.
        auto row = [&](const char *name) {
            return &QTest::newRow(qPrintable(l + QLatin1String(": ") + QLatin1String(name)));
        };
        *row("whole") << l << "5" << 500;
        *row("point") << l << "0.25" << 25;
        *row("truncated") << l << "0.015" << 1;
        *row("comma") << l << "2,5" << 250;
        *row("fraction") << l << "1/2" << 50;
        *row("beyond the loader's limit") << l << "12" << 1200;
        *row("empty keeps") << l << "" << 300;
        *row("letters keep") << l << "abc" << 300;
        *row("bad denominator keeps") << l << "1/x" << 300;
        *row("huge saturates") << l << "99999999999" << std::numeric_limits<int>::max();
    }
}

void TestEOptionsPages::matrixGaps()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    // Set up before the page is built, so creating, showing and reading the gaps all happen inside
    // the scope.
    ZrLocaleScope scope {QLocale(locale)};
    ZrEOptions record;
    // Both gaps start at 300, which is what the rows that keep the old value expect to find again.
    record.MatrixHorizontalSpacing = 300;
    record.MatrixVerticalSpacing = 300;
    ZrEOptionsMatixPage page(&record);
    page.updateWidgets();
    child<QLineEdit>(&page, "columnGap")->setText(typed);
    page.updateOptions();
    QCOMPARE(record.MatrixHorizontalSpacing, stored);
    // Only the column edit was changed so far, so the row gap must still be 300; this catches the
    // two edits being swapped.
    QCOMPARE(record.MatrixVerticalSpacing, 300);
    child<QLineEdit>(&page, "rowGap")->setText(typed);
    page.updateOptions();
    QCOMPARE(record.MatrixVerticalSpacing, stored);
}

void TestEOptionsPages::matrixGapsShown_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C 500") << "C" << 500 << "5";
    QTest::newRow("C 10") << "C" << 10 << "0.1";
    QTest::newRow("de_DE 10") << "de_DE" << 10 << "0,1";
    QTest::newRow("de_DE 25") << "de_DE" << 25 << "0,25";
}

void TestEOptionsPages::matrixGapsShown()
{
    QFETCH(QString, locale);
    QFETCH(int, spacing);
    ZrLocaleScope scope {QLocale(locale)};
    ZrEOptions record;
    record.MatrixHorizontalSpacing = spacing;
    record.MatrixVerticalSpacing = spacing;
    ZrEOptionsMatixPage page(&record);
    page.updateWidgets();
    QTEST(child<QLineEdit>(&page, "columnGap")->text(), "shown");
    QTEST(child<QLineEdit>(&page, "rowGap")->text(), "shown");
    // Read back as shown.
    page.update();
    // Committing untouched text must not shift the value. In de_DE 25 is shown as 0,25 and has to
    // be read as 25 again, so a page that writes commas must also read them.
    QCOMPARE(record.MatrixHorizontalSpacing, spacing);
    QCOMPARE(record.MatrixVerticalSpacing, spacing);
}

void TestEOptionsPages::matrixAlignment()
{
    ZrEOptions record;
    ZrEOptionsMatixPage page(&record);
    checkChoices(page, record, {group(&ZrEOptions::MatrixAlign, {"left", "center", "right"})});
}

// ---- Logic symbols

void TestEOptionsPages::logicEveryItem()
{
    // Describes one combo box: its object name, the record field behind it, and its items in the
    // order shown. Each item pairs a character with the text stored for it, which is the
    // character's code in decimal: 0x2227 is stored as "8743".
    struct Row
    {
        const char *combo;
        QString ZrEOptions::*field;
        QList<std::pair<char16_t, const char *>> items;
    };
    const QList<Row> rows = {
        {"andSymbol", &ZrEOptions::logicAnd, {{0x26, "38"}, {0x2227, "8743"}, {0x2022, "8226"}}},
        {"impliesSymbol", &ZrEOptions::logicImplies, {{0x2283, "8835"}, {0x2192, "8594"}}},
        {"notSymbol", &ZrEOptions::logicNot, {{0x7E, "126"}, {0xAC, "172"}}},
        {"iffSymbol", &ZrEOptions::logicIff, {{0x2261, "8801"}, {0x2194, "8596"}}},
    };
    ZrEOptions record;
    ZrEOptionsLogicPage page(&record);
    for (const Row &row : rows) {
        auto *combo = child<QComboBox>(&page, QLatin1String(row.combo));
        // An item added to a combo fails here until it is listed in the rows above.
        QCOMPARE(combo->count(), row.items.size());
        for (int index = 0; index < row.items.size(); ++index) {
            const auto &[character, code] = row.items[index];
            QCOMPARE(combo->itemText(index), QString(QChar(character)));
            record.*row.field = QLatin1String(code);
            page.updateWidgets();
            QCOMPARE(combo->currentIndex(), index);
            // Choosing another item commits its code.
            const int other = (index + 1) % row.items.size();
            combo->setCurrentIndex(other);
            page.updateOptions();
            QCOMPARE(record.*row.field, QLatin1String(row.items[other].second));
        }
    }
}

void TestEOptionsPages::logicUnknownCode()
{
    ZrEOptions record;
    record.logicAnd = QStringLiteral("8226");
    record.logicImplies = QStringLiteral("8594");
    // Code 33 is not among the items of the not combo, so nothing is selected there, just as for
    // the empty iff code.
    record.logicNot = QStringLiteral("33");
    record.logicIff = QString();
    ZrEOptionsLogicPage page(&record);
    page.updateWidgets();
    QCOMPARE(child<QComboBox>(&page, "andSymbol")->currentText(), QString(QChar(0x2022)));
    QCOMPARE(child<QComboBox>(&page, "notSymbol")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&page, "iffSymbol")->currentIndex(), -1);
    // Committing with no selection stores an empty code, so the 33 is lost. This differs from the
    // radio groups, where a value without a button survives a commit.
    page.update();
    QCOMPARE(record.logicAnd, QStringLiteral("8226"));
    QCOMPARE(record.logicImplies, QStringLiteral("8594"));
    QVERIFY(record.logicNot.isEmpty());
    QVERIFY(record.logicIff.isEmpty());
}

// ---- Units and shortcuts

void TestEOptionsPages::units_data()
{
    // The record keeps the units in one comma-separated string and the page shows one per line.
    // Newlines turn back into commas on commit, with nothing trimmed or removed.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("unchanged") << "cm,km,mm"
                               << "cm\nkm\nmm"
                               << ""
                               << "cm,km,mm";
    QTest::newRow("line added") << "cm,km,mm"
                                << "cm\nkm\nmm"
                                << "cm\nkm\nmm\ng"
                                << "cm,km,mm,g";
    // The final newline starts an empty last line, which is kept as an empty item after the comma.
    QTest::newRow("empty last line") << "cm"
                                     << "cm"
                                     << "cm\n"
                                     << "cm,";
    // A typed comma is stored unchanged and so separates items just like a new line: the first
    // line becomes two units. The blank line gives two commas in a row, and the outer spaces stay.
    QTest::newRow("comma splits, nothing trimmed") << ""
                                                   << ""
                                                   << " cm,km\n\nmm "
                                                   << " cm,km,,mm ";
}

void TestEOptionsPages::units()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    ZrEOptions record;
    record.UnitsList = list;
    ZrEOptionsUnits page(&record);
    page.updateWidgets();
    auto *box = child<QPlainTextEdit>(&page, "units");
    QTEST(box->toPlainText(), "shown");
    // Text is entered only for rows that type something; the others commit what updateWidgets()
    // put in the box.
    if (!typed.isEmpty())
        box->setPlainText(typed);
    page.update();
    QTEST(record.UnitsList, "stored");
}

void TestEOptionsPages::macrosShown()
{
    ZrEOptions record;
    // Keys and values alternate, all separated by percent signs. The page shows each pair on its
    // own line with a guillemet between key and value.
    record.MacroList
        = QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
    ZrEOptionsMacrosPage page(&record);
    page.updateWidgets();
    const QString guillemet(QChar(0x00BB));
    QCOMPARE(child<QPlainTextEdit>(&page, "plainTextEdit")->toPlainText(),
        QStringLiteral("qf") + guillemet + QStringLiteral("x=(-b+-sr(b2-4ac))/2a\npv7") + guillemet
            + QStringLiteral("3.1415927\npv20") + guillemet
            + QStringLiteral("3.14159265358979323846\n"));
    // The trailing percent sign was shown as a final newline, and the commit drops it. Even an
    // unedited list can therefore come back one character shorter.
    page.update();
    QCOMPARE(record.MacroList,
        QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846"));
}

// Guillemet, tab and newline all turn into the same percent sign, so the stored text no longer
// tells which one was typed, and only the position separates keys from values.
void TestEOptionsPages::macrosStored_data()
{
    const QString g(QChar(0x00BB));
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("guillemet") << QString(QStringLiteral("ab") + g + QStringLiteral("cd"))
                               << "ab%cd";
    QTest::newRow("tab") << "ab\tcd"
                         << "ab%cd";
    // Here ab was meant as a key but has no value, so cd moves into that place and ef is left over
    // as a key.
    QTest::newRow("missing separator shifts the pairing")
        << QString(QStringLiteral("ab\ncd") + g + QStringLiteral("ef")) << "ab%cd%ef";
    // All separators at the end are removed, whatever their kind: two newlines and a tab leave
    // nothing behind.
    QTest::newRow("trailing separators dropped")
        << QString(QStringLiteral("ab") + g + QStringLiteral("cd\n\n\t")) << "ab%cd";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEOptionsPages::macrosStored()
{
    QFETCH(QString, typed);
    ZrEOptions record;
    // No row expects this text, so a commit that stores nothing cannot pass by accident.
    record.MacroList = QStringLiteral("x%y");
    ZrEOptionsMacrosPage page(&record);
    page.updateWidgets();
    child<QPlainTextEdit>(&page, "plainTextEdit")->setPlainText(typed);
    page.updateOptions();
    QTEST(record.MacroList, "stored");
}

// As in any .cpp file that declares a Q_OBJECT class, the .moc include must follow the class, so
// it stays at the end.
ZR_TEST_MAIN(TestEOptionsPages)
#include "tst_zreoptionspages.moc"
