/*
 * Drives a small property dialog and checks which page calls it makes and in what order. Each page
 * copies text between its line edit and one field of the dialog's options, and logs the call.
 * Tests clear that log just before an action, so the comparison shows what this action alone
 * caused. Defaults go through QSettings and the beep through the fake interaction, and init()
 * resets both.
 */
#include "ZrFakeInteraction.h"
#include "ZrInteraction.h"
#include "ZrPropertiesPage.h"
#include "ZrPropertyHeadingPage.h"
#include "ZrTestApp.h"
#include "ZrTreeProperties.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

namespace {
struct Options
{
    QString first;
    QString second;
};

/// A page over one text field of the options; logs every protocol call as
/// "<name>.<operation>".
class TextPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    // The field and the log are borrowed and must outlive the page or be pointed elsewhere first;
    // the line edit is a child and goes with the page.
    TextPage(const QString &name, QString *field, QStringList *log)
        : name(name), field(field), log(log), edit(new QLineEdit(this))
    { }

    // Commits the editor to the field; updateWidgets() goes the other way and overwrites whatever
    // was typed but not committed.
    void update() override
    {
        *log << name + ".update";
        *field = edit->text();
    }
    void updateWidgets() override
    {
        *log << name + ".updateWidgets";
        edit->setText(*field);
    }
    void setDefaultFocus() override { *log << name + ".setDefaultFocus"; }

    QString name;
    QString *field;
    QStringList *log;
    QLineEdit *edit;
};

/// A page with its own commit for defaults: the value gets a suffix.
class DefaultsPage : public TextPage
{
    Q_OBJECT

public:
    using TextPage::TextPage;

    // Does not call update(), so the log shows a single entry and tells which of the two commits
    // the dialog used.
    void updateDefaults() override
    {
        *log << name + ".updateDefaults";
        *field = edit->text() + " (default)";
    }
};

/// The smallest real dialog: two pages over one options record; "Set As
/// Default" writes the record to the group "TestDefaults" and beeps.
class TestDialog : public ZrTreeProperties
{
    Q_OBJECT

public:
    // The pages get addresses of members, which is possible because options and log are built
    // before the constructor's body runs. On destruction these members go before the base class
    // does its part.
    TestDialog(bool showSetAsDefault, bool secondHasOwnDefaults)
        : ZrTreeProperties(showSetAsDefault)
    {
        pageA = new TextPage("A", &options.first, &log);
        if (secondHasOwnDefaults)
            pageB = new DefaultsPage("B", &options.second, &log);
        else
            pageB = new TextPage("B", &options.second, &log);
        addPage("First", pageA);
        addPage("Second", pageB);
    }

    void setAsDefault() override
    {
        // The commit has to come first, or the store would get the options as they were before the
        // last typing. It reaches the current page only; the other field is written as it stands.
        updateCurrentPageDefaults();
        QSettings settings;
        settings.beginGroup("TestDefaults");
        settings.setValue("first", options.first);
        settings.setValue("second", options.second);
        ZrInteraction::instance().beep();
    }

    // The parts of the frame are found by object name, so renaming one in the dialog makes these
    // helpers return null.
    QListWidget *tree() const { return findChild<QListWidget *>("tree"); }
    QWidget *shownPage() const
    {
        return findChild<QStackedWidget *>("stackedWidget")->currentWidget();
    }
    QPushButton *standardButton(QDialogButtonBox::StandardButton which) const
    {
        return findChild<QDialogButtonBox *>("buttonBox")->button(which);
    }

    Options options;
    QStringList log;
    TextPage *pageA;
    TextPage *pageB;
};
} // namespace

/// The property-page frame: the page protocol as the dialog drives it.
class TestZrTreeProperties : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrFakeInteraction::active().reset();
        ZrTestApp::clearSettings();
    }

    void setAsDefaultButtonFollowsFlag()
    {
        TestDialog hidden(false, false);
        TestDialog shown(true, false);
        QCOMPARE(hidden.objectName(), QString("ZrTreeProperties"));
        // The dialogs are not shown here, so isVisible() would be false for both; isHidden() tells
        // an explicitly hidden button from one merely waiting for its window.
        QVERIFY(hidden.setAsDefaultButton()->isHidden());
        QVERIFY(!shown.setAsDefaultButton()->isHidden());
        QCOMPARE(shown.setAsDefaultButton()->objectName(), QString("setAsDefault"));
        QCOMPARE(shown.applyButton()->text(), QString("Apply"));
        QVERIFY(!shown.isModal());
    }

    // A page on show is not yet a selected page: the stack displays B, yet no page has been filled
    // or focused.
    void addingPagesFillsNothing()
    {
        TestDialog dialog(true, false);
        QCOMPARE(dialog.log, QStringList());
        QCOMPARE(dialog.tree()->count(), 2);
        QCOMPARE(dialog.tree()->item(1)->text(), QString("Second"));
        QCOMPARE(dialog.shownPage(), dialog.pageB); // the last page added
    }

    void firstSelectionFillsAndFocuses()
    {
        TestDialog dialog(true, false);
        dialog.options.first = "one";
        dialog.setCurrentPage(dialog.pageA);
        QCOMPARE(dialog.log, QStringList({"A.updateWidgets", "A.setDefaultFocus"}));
        QCOMPARE(dialog.shownPage(), dialog.pageA);
        QCOMPARE(dialog.pageA->edit->text(), QString("one"));

        // Again with the page that is current: only the focus.
        dialog.log.clear();
        dialog.setCurrentPage(dialog.pageA);
        QCOMPARE(dialog.log, QStringList({"A.setDefaultFocus"}));

        dialog.log.clear();
        // Null and a page that was not added are both ignored: no call is made and A stays on
        // show.
        dialog.setCurrentPage(nullptr);
        TextPage stranger("X", &dialog.options.first, &dialog.log);
        dialog.setCurrentPage(&stranger);
        QCOMPARE(dialog.log, QStringList());
        QCOMPARE(dialog.shownPage(), dialog.pageA);
    }

    // Leaving a page commits it before the next one is filled, so a page that reads the same
    // options sees the new values. Unlike setCurrentPage(), a change of row sets no default focus.
    void switchingCommitsThenRefreshes()
    {
        TestDialog dialog(true, false);
        dialog.setCurrentPage(dialog.pageA);
        dialog.show();
        dialog.pageA->edit->setText("typed");
        dialog.log.clear();

        dialog.tree()->setCurrentRow(1);
        QCOMPARE(dialog.log, QStringList({"A.update", "B.updateWidgets"}));
        QCOMPARE(dialog.shownPage(), dialog.pageB);
        QCOMPARE(dialog.options.first, QString("typed"));

        // The value survives switching back: A is refilled from the options.
        dialog.pageA->edit->clear();
        // The editor of A was emptied while B was on show, so this is not committed: the switch
        // commits B alone and refills A with "typed".
        dialog.log.clear();
        dialog.tree()->setCurrentRow(0);
        QCOMPARE(dialog.log, QStringList({"B.update", "A.updateWidgets"}));
        QCOMPARE(dialog.pageA->edit->text(), QString("typed"));
    }

    // OK commits just the page on show, once, and then closes. Cancel makes no page call, so
    // "dropped" stays in the editor and the options keep "kept".
    void okCommitsShownPageCancelDoesNot()
    {
        TestDialog dialog(true, false);
        dialog.setCurrentPage(dialog.pageA);
        dialog.tree()->setCurrentRow(1);
        dialog.show();
        dialog.pageB->edit->setText("kept");
        dialog.log.clear();

        dialog.standardButton(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.log, QStringList({"B.update"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.options.second, QString("kept"));

        dialog.show();
        dialog.pageB->edit->setText("dropped");
        dialog.log.clear();
        dialog.standardButton(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.log, QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.options.second, QString("kept"));
    }

    // Page B is on show but was not selected, so accepting must not commit its empty editor over
    // the options.
    void okWithoutSelectionCallsNoPage()
    {
        TestDialog dialog(true, false);
        dialog.accept();
        QCOMPARE(dialog.log, QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Both rows type the same text; only the page's own commit adds the suffix, and the stored
    // value shows which one ran.
    void setAsDefaultCommitsWritesAndBeeps_data()
    {
        QTest::addColumn<bool>("ownDefaults");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::addColumn<QString>("expectedValue");
        QTest::newRow("base updateDefaults commits as update")
            << false << QStringList({"B.update"}) << "typed";
        QTest::newRow("page with its own commit for defaults")
            << true << QStringList({"B.updateDefaults"}) << "typed (default)";
    }

    void setAsDefaultCommitsWritesAndBeeps()
    {
        QFETCH(bool, ownDefaults);
        QFETCH(QStringList, expectedLog);
        QFETCH(QString, expectedValue);

        TestDialog dialog(true, ownDefaults);
        dialog.setCurrentPage(dialog.pageB);
        dialog.show();
        dialog.pageB->edit->setText("typed");
        dialog.log.clear();

        dialog.setAsDefaultButton()->click();
        QCOMPARE(dialog.log, expectedLog);
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QVERIFY(dialog.isVisible()); // stays open
        QSettings settings;
        // Read back through a separate QSettings, so the value must have reached the store and not
        // just the options.
        QCOMPARE(settings.value("TestDefaults/second").toString(), expectedValue);
    }

    void destructorDeletesPagesWithoutCommitting()
    {
        // The pages outlive the dialog's own members: point them elsewhere.
        QStringList log;
        QString first, second;
        // A QPointer turns null when its object is deleted, which proves below that the dialog
        // took its pages with it.
        QPointer<ZrPropertiesPage> pageA, pageB;
        {
            TestDialog dialog(true, false);
            dialog.setCurrentPage(dialog.pageA);
            dialog.show();
            pageA = dialog.pageA;
            pageB = dialog.pageB;
            // These targets are declared outside the block, so a commit made during destruction
            // would show in the log instead of touching members already gone.
            dialog.pageA->log = dialog.pageB->log = &log;
            dialog.pageA->field = &first;
            dialog.pageB->field = &second;
        }
        QVERIFY(pageA.isNull());
        QVERIFY(pageB.isNull());
        QCOMPARE(log, QStringList());
    }

    // The connection names the base class's function, but the call is virtual and must arrive in
    // TextPage::update(), which logs and copies the text.
    void memberPointerReachesThePageCommit()
    {
        QStringList log;
        QString field;
        TextPage page("P", &field, &log);
        page.edit->setText("v");
        QPushButton button;
        // The hiding update(), not QWidget::update(), is what gets connected.
        connect(&button, &QPushButton::clicked, &page, &ZrPropertiesPage::update);
        button.click();
        QCOMPARE(log, QStringList({"P.update"}));
        QCOMPARE(field, QString("v"));
    }

    // The plain base page must answer false, as a page is an ordinary one unless it says
    // otherwise.
    void headingPage()
    {
        ZrPropertyHeadingPage heading;
        ZrPropertiesPage plain;
        QVERIFY(heading.isHeadingPage());
        QVERIFY(!plain.isHeadingPage());
        QCOMPARE(heading.objectName(), QString("ZrPropertyHeadingPage"));
        QCOMPARE(heading.heading()->text(), QString("Heading"));
        QCOMPARE(heading.message()->text(), QString("Message"));
        QCOMPARE(heading.heading()->font().weight(), QFont::Bold);
        QCOMPARE(heading.heading()->font().pointSize(), 14);
    }
};

ZR_TEST_MAIN(TestZrTreeProperties)
#include "tst_zrtreeproperties.moc"
