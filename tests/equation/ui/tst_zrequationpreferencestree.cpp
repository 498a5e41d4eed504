/*
 * Drives the equation options dialog through its widgets and checks what reaches the record it
 * edits, the opener's own record and the stored defaults. Each test hands the address of a
 * ZrEOptions to the dialog, moves between pages with selectRow and changes widgets found by object
 * name. Leaving a page writes its values to the record; accepting the dialog or setting defaults
 * also writes the page still shown. The tests share the settings store and the fake interaction,
 * so init clears both before each of them.
 */
#include "ZrEOptions.h"
#include "ZrEquationPreferencesTree.h"
#include "ZrFakeInteraction.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {
// Set as Default writes to this settings group, and loadedDefaults reads it back.
const QString group = QStringLiteral("Default Equation Options");

// Searches the whole subtree by object name. A missing widget ends the test program through
// qFatal, so callers use the result without a null check.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QListWidget *tree(ZrEquationPreferencesTree &dialog)
{
    return child<QListWidget>(&dialog, "tree");
}

QWidget *shownPage(ZrEquationPreferencesTree &dialog)
{
    return child<QStackedWidget>(&dialog, "stackedWidget")->currentWidget();
}

/// Shows the page of a list row as the user would.
QWidget *selectRow(ZrEquationPreferencesTree &dialog, int row)
{
    // The page is read right after the row change, so the dialog must have switched pages before
    // setCurrentRow returns.
    tree(dialog)->setCurrentRow(row);
    return shownPage(dialog);
}

// The values are row numbers in the list, from Fonts at 0 to Shortcuts at 6, so their order has to
// match the titles in pagesInOrder.
enum Row { Fonts, Vectors, Styles, Logic, Units, Matrix, Shortcuts };

ZrEOptions loadedDefaults()
{
    // A fresh record, so that a check sees what was saved and not what a dialog still holds in
    // memory.
    ZrEOptions loaded;
    loaded.load(group);
    return loaded;
}
} // namespace

class TestEquationPreferencesTree : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pagesInOrder();
    void pagesFilledWhenShown();
    void openerSeesEditsOnlyWhenAccepted_data();
    void openerSeesEditsOnlyWhenAccepted();
    void setAsDefaultWritesEveryOption();
    void setAsDefaultGivesLogicCodes_data();
    void setAsDefaultGivesLogicCodes();
    void screenshot();
};

void TestEquationPreferencesTree::init()
{
    // Qt Test calls init before each test function and each data row. Without it, defaults saved
    // by one test would be loaded by the next and the beep counts would add up.
    ZrTestApp::clearSettings();
    ZrFakeInteraction::active().reset();
}

void TestEquationPreferencesTree::pagesInOrder()
{
    ZrEOptions record;
    ZrEquationPreferencesTree dialog(&record);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Equation Options"));
    // The dialog is not shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the button itself was hidden.
    QVERIFY(!dialog.setAsDefaultButton()->isHidden());
    const QStringList titles = {QStringLiteral("Fonts"), QStringLiteral("Vectors"),
        QStringLiteral("Styles"), QStringLiteral("Logic Symbols"), QStringLiteral("Units"),
        QStringLiteral("Matrix"), QStringLiteral("Shortcuts")};
    const QStringList classes = {QStringLiteral("ZrEOptionsFontPage"),
        QStringLiteral("ZrEOptionsVectorPage"), QStringLiteral("ZrEOptionsStylePage"),
        QStringLiteral("ZrEOptionsLogicPage"), QStringLiteral("ZrEOptionsUnits"),
        QStringLiteral("ZrEOptionsMatixPage"), QStringLiteral("ZrEOptionsMacrosPage")};
    QCOMPARE(tree(dialog)->count(), titles.size());
    QCOMPARE(tree(dialog)->currentRow(), int(Fonts));
    for (int row = 0; row < titles.size(); ++row) {
        QCOMPARE(tree(dialog)->item(row)->text(), titles[row]);
        QCOMPARE(QLatin1String(selectRow(dialog, row)->metaObject()->className()), classes[row]);
    }
}

void TestEquationPreferencesTree::pagesFilledWhenShown()
{
    ZrEOptions record;
    record.useStandardFont = true;
    record.MultiplyStyle = 1;
    record.DoubleCaps = 2;
    ZrEquationPreferencesTree dialog(&record);
    QWidget *fonts = shownPage(dialog);
    QVERIFY(child<QRadioButton>(fonts, "useStandard")->isChecked());

    // A page is read when first shown, not when built.
    record.DoubleCaps = 3;
    // The record held 2 when the dialog was built and holds 3 now. DCLines is the button for 3, so
    // the value was read at this moment.
    QWidget *vectors = selectRow(dialog, Vectors);
    QVERIFY(child<QRadioButton>(vectors, "DCLines")->isChecked());

    // The page left is committed, then refilled from the record.
    child<QRadioButton>(vectors, "DCIgnore")->setChecked(true);
    QWidget *styles = selectRow(dialog, Styles);
    // DCIgnore is the button for 0, and the move to Styles wrote it.
    QCOMPARE(record.DoubleCaps, 0);
    QVERIFY(child<QRadioButton>(styles, "multiplication1")->isChecked());
    record.DoubleCaps = 1;
    // The page was left with DCIgnore checked and the record has since become 1, so DCVectors can
    // only come from a refill.
    selectRow(dialog, Vectors);
    QVERIFY(child<QRadioButton>(vectors, "DCVectors")->isChecked());
}

void TestEquationPreferencesTree::openerSeesEditsOnlyWhenAccepted_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("multiplyStyle");
    QTest::newRow("Cancel") << false << 0;
    QTest::newRow("OK") << true << 2;
}

void TestEquationPreferencesTree::openerSeesEditsOnlyWhenAccepted()
{
    QFETCH(bool, accepted);
    ZrEOptions live;
    live.MultiplyStyle = 0;
    live.UnitsList = QStringLiteral("cm");
    {
        // The opener's way: a copy, assigned back only when accepted.
        ZrEOptions copy(live);
        ZrEquationPreferencesTree dialog(&copy);
        dialog.applyButton()->hide();
        child<QRadioButton>(selectRow(dialog, Styles), "multiplication2")->setChecked(true);
        QWidget *units = selectRow(dialog, Units);
        // Leaving Styles has already changed copy, before OK or Cancel. Cancel spares the opener
        // because live is a separate record.
        QCOMPARE(copy.MultiplyStyle, 2);
        // The editor holds one unit per line and the record a comma-separated list, so these two
        // lines are stored as "cm,kg".
        child<QPlainTextEdit>(units, "units")->setPlainText(QStringLiteral("cm\nkg"));
        if (accepted)
            dialog.accept();
        else
            dialog.reject();
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (dialog.result() == QDialog::Accepted)
            live = copy;
    }
    QTEST(live.MultiplyStyle, "multiplyStyle");
    // OK commits the page shown; Cancel does not.
    QCOMPARE(live.UnitsList, accepted ? QStringLiteral("cm,kg") : QStringLiteral("cm"));
    QCOMPARE(ZrFakeInteraction::active().beeps, 0);
}

void TestEquationPreferencesTree::setAsDefaultWritesEveryOption()
{
    ZrEOptions live;
    live.MultiplyStyle = 0;
    live.MatrixHorizontalSpacing = 300;
    live.MacroList = QStringLiteral("ab%cd");
    {
        ZrEOptions copy(live);
        ZrEquationPreferencesTree dialog(&copy);
        child<QRadioButton>(selectRow(dialog, Styles), "multiplication1")->setChecked(true);
        QWidget *units = selectRow(dialog, Units);
        QCOMPARE(copy.MultiplyStyle, 1);
        child<QPlainTextEdit>(units, "units")->setPlainText(QStringLiteral("kg"));
        dialog.setAsDefaultButton()->click();
        // The dialog was never shown, so isHidden() is true and the check rests on result() still
        // being 0: the button did not accept the dialog.
        QVERIFY(!dialog.isHidden() || !dialog.result());
        dialog.reject();
    }
    QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    QCOMPARE(live.MultiplyStyle, 0);
    const ZrEOptions stored = loadedDefaults();
    QCOMPARE(stored.MultiplyStyle, 1); // a page left
    QCOMPARE(stored.UnitsList, QStringLiteral("kg")); // the page shown
    QCOMPARE(stored.MatrixHorizontalSpacing, 300); // pages never shown
    QCOMPARE(stored.MacroList, QStringLiteral("ab%cd"));
}

void TestEquationPreferencesTree::setAsDefaultGivesLogicCodes_data()
{
    QTest::addColumn<QString>("storedNot");
    QTest::addColumn<QString>("expectedNot");
    // A null string means that nothing is stored beforehand, while "" stores a code that is
    // present but empty. Both must end in the built-in code.
    QTest::newRow("no defaults yet") << QString() << "126";
    QTest::newRow("defaults hold a code") << "172"
                                          << "172";
    QTest::newRow("defaults hold an empty code") << ""
                                                 << "126";
}

void TestEquationPreferencesTree::setAsDefaultGivesLogicCodes()
{
    QFETCH(QString, storedNot);
    if (!storedNot.isNull()) {
        ZrEOptions earlier;
        earlier.load(group);
        earlier.logicNot = storedNot;
        earlier.save(group);
    }
    // A profile record has null codes; the Logic page empties an unknown one.
    ZrEOptions record(ProfileStandard);
    QVERIFY(record.logicAnd.isNull());
    record.logicNot = QStringLiteral("33");
    ZrEquationPreferencesTree dialog(&record);
    // Showing the page is what makes it write to the record later; "33" is a code it does not
    // know.
    selectRow(dialog, Logic);
    dialog.setAsDefault();
    // The codes are filled in only in what is stored. The edited record keeps its empty ones.
    QVERIFY(record.logicNot.isEmpty());
    QVERIFY(record.logicAnd.isEmpty());

    const ZrEOptions stored = loadedDefaults();
    QTEST(stored.logicNot, "expectedNot");
    QCOMPARE(stored.logicAnd, QStringLiteral("8226"));
    QCOMPARE(stored.logicOr, QStringLiteral("8744"));
    QCOMPARE(stored.logicImplies, QStringLiteral("8835"));
    QCOMPARE(stored.logicIff, QStringLiteral("8801"));
    QCOMPARE(stored.logicNor, QStringLiteral("8711"));
    QCOMPARE(stored.logicQed, QStringLiteral("8756"));
    QCOMPARE(ZrFakeInteraction::active().beeps, 1);
}

void TestEquationPreferencesTree::screenshot()
{
    // A look at the laid-out dialog, on request only.
    const QString folder = qEnvironmentVariable("ZR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set ZR_SCREENSHOT_DIR to save pictures of the dialog");
    ZrEOptions record;
    record.useStandardFont = true;
    ZrEquationPreferencesTree dialog(&record);
    dialog.show();
    // The row number goes into the file name, so Matrix is saved as equation-options-5.png.
    for (int row : {Fonts, Vectors, Styles, Matrix}) {
        selectRow(dialog, row);
        const QPixmap picture = dialog.grab();
        QVERIFY(!picture.isNull());
        picture.save(QDir(folder).filePath(QStringLiteral("equation-options-%1.png").arg(row)));
    }
    dialog.hide();
}

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
ZR_TEST_MAIN(TestEquationPreferencesTree)
#include "tst_zrequationpreferencestree.moc"
