/*
 * Tests the Help menu's commands: which help files count as present, which address each slot hands
 * over, when the web entries appear, how the update mark follows its setting, and the about box.
 * The menu tests give a ZrTestDrawWindow its help component, call start(), and then invoke slots
 * or trigger actions. Opened addresses and requested dialogs are read back from ZrFakeInteraction,
 * which the tests share, so init() resets the state before each run.
 */
#include "ZrHelpCommands.h"

#include "ZrAboutDialog.h"
#include "ZrGlobals.h"
#include "ZrProgram.h"
#include "ZrTestDrawWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString newsletter = QStringLiteral("https://www.ostrel.example/newsletter.php");
const QString tutorials = QStringLiteral("https://www.ostrel.example/emailtutes.php");

// Keeps the menu's order, which the list comparison in webEntriesNeedAnHttpsAddress relies on. A
// submenu contributes only its own title, not its entries.
QStringList visibleEntries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    }
    return texts;
}

/// A program folder with blanks in its path, holding the help file only.
struct ProgramFolder
{
    // The member root is constructed before this body runs, so path() can already be used here.
    ProgramFolder()
    {
        QDir().mkpath(path());
        QFile file(path() + QStringLiteral("/zrd5.chm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A folder under the manual's file name: the path exists but is no file, so a check for
        // mere existence would fail the "a folder" row.
        QDir().mkpath(path() + QStringLiteral("/zq5_manl.pdf"));
    }
    QString path() const { return root.filePath(QStringLiteral("Program Files/Zr Draw")); }
    QTemporaryDir root;
};
} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data; aboutBox has no
// rows and runs once.
class tst_ZrHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row too, so a count of opened addresses or an absent setting does not
    // depend on the row before.
    void init() { ZrShellTest::reset(); }

    void helpFilesOfTheProgramFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::newRow("present") << gHelpFile << true;
        QTest::newRow("missing") << gQuickCardFile << false;
        QTest::newRow("a folder") << gManualFile << false;
        // The file zrd5.chm does exist in the folder, so false here comes from the missing prefix
        // alone.
        QTest::newRow("no %APP%") << "zrd5.chm" << false;
        // The prefix is matched by case: the same file is not found through "%app%".
        QTest::newRow("lower case") << "%app%/zrd5.chm" << false;
    }
    void helpFilesOfTheProgramFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        ProgramFolder folder;
        ZrHelpCommands help(newsletter, tutorials);
        help.programFolder = folder.path();
        QCOMPARE(help.helpFileExists(path), exists);
    }

    void slotsHandOverTheirAddress_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("address");
        QTest::newRow("help file") << QByteArray("helpReadFile") << "/zrd5.chm";
        QTest::newRow("manual") << QByteArray("helpReadPDF") << "/zq5_manl.pdf";
        QTest::newRow("what's new") << QByteArray("helpReadWhatsNew") << "/zq5_whatsnew.pdf";
        QTest::newRow("quick reference") << QByteArray("helpReadQuickRef") << "/zq5_card.pdf";
        QTest::newRow("newsletter") << QByteArray("helpRegisterOstrelNews") << newsletter;
        QTest::newRow("tutorials") << QByteArray("helpRegisterEmailTutes") << tutorials;
    }
    void slotsHandOverTheirAddress()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, address);
        ProgramFolder folder;
        ZrTestDrawWindow window;
        auto help = std::make_unique<ZrHelpCommands>(newsletter, tutorials);
        // Must be set before the move below, which leaves help empty.
        help->programFolder = folder.path();
        window.setHelpComponent(std::move(help));
        window.start();
        // Invoking by name returns false when the window has no such slot, so a renamed slot fails
        // here.
        QVERIFY(QMetaObject::invokeMethod(&window, slot.constData()));
        const QList<QUrl> opened = ZrFakeInteraction::active().openedUrls;
        QCOMPARE(opened.size(), 1);
        // Rows starting with a slash are files relative to the program folder; the others are
        // whole web addresses.
        if (address.startsWith(QLatin1Char('/'))) {
            // A missing file is handed over too.
            QCOMPARE(opened[0].toLocalFile(), folder.path() + address);
            const QString text = opened[0].toString(QUrl::FullyEncoded);
            QVERIFY2(text.startsWith(QStringLiteral("file:///")) && !text.startsWith("file:////"),
                qPrintable(text));
            // The blanks in the folder's name must arrive encoded as %20.
            QVERIFY2(text.contains(QStringLiteral("Program%20Files/Zr%20Draw")), qPrintable(text));
        } else {
            QCOMPARE(opened[0], QUrl(address));
        }
    }

    void webEntriesNeedAnHttpsAddress_data()
    {
        QTest::addColumn<QString>("newsletterAddress");
        QTest::addColumn<QString>("tutorialsAddress");
        QTest::addColumn<QStringList>("shown");
        const QString news = QStringLiteral("Register for Ostrel Newsletter");
        const QString tutes = QStringLiteral("Register for Email Tutorials");
        QTest::newRow("both") << newsletter << tutorials << QStringList {news, tutes};
        QTest::newRow("empty") << QString() << QString() << QStringList();
        QTest::newRow("http and file") << "http://www.ostrel.example/newsletter.php"
                                       << "file:///etc/passwd" << QStringList();
        // The scheme is right but the host is empty. The tutorials entry stays, so each address is
        // judged on its own.
        QTest::newRow("no host") << "https:///newsletter.php" << tutorials << QStringList {tutes};
    }
    void webEntriesNeedAnHttpsAddress()
    {
        QFETCH(QString, newsletterAddress);
        QFETCH(QString, tutorialsAddress);
        QFETCH(QStringList, shown);
        ZrTestDrawWindow window;
        window.setHelpComponent(
            std::make_unique<ZrHelpCommands>(newsletterAddress, tutorialsAddress));
        window.start();
        QStringList web;
        for (const QString &entry : visibleEntries(window.helpMenu)) {
            if (entry.startsWith(QStringLiteral("Register")))
                web << entry;
        }
        QCOMPARE(web, shown);
        // Called directly, even when the entry is hidden: a slot with a refused address must open
        // nothing, so the count equals the entries shown (2, 0, 0 and 1 for the four rows).
        window.helpRegisterOstrelNews();
        window.helpRegisterEmailTutes();
        QCOMPARE(ZrFakeInteraction::active().openedUrls.size(), shown.size());
    }

    void checkForUpdatesMarkFollowsItsSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
    }
    void checkForUpdatesMarkFollowsItsSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, checked);
        const QString key = QStringLiteral("Updates/CheckForUpdates");
        // The "absent" row holds an invalid QVariant and writes nothing, which tests the default
        // of checked.
        if (stored.isValid())
            QSettings().setValue(key, stored);
        ZrTestDrawWindow window;
        window.setHelpComponent(std::make_unique<ZrHelpCommands>(QString(), QString()));
        window.start();
        QCOMPARE(window.checkForUpdatesAction->isChecked(), checked);
        QCOMPARE(updateChecksEnabled(), checked);
        // Two triggers flip the mark and bring it back: a row that starts checked goes to false,
        // then true.
        for (const bool after : {!checked, checked}) {
            window.checkForUpdatesAction->trigger();
            QCOMPARE(window.checkForUpdatesAction->isChecked(), after);
            // The text is compared because a stored bool would read "true"; the action has to
            // write 1 or 0.
            QCOMPARE(QSettings().value(key).toString(), after ? QStringLiteral("1") : "0");
            QCOMPARE(updateChecksEnabled(), after);
        }
    }

    void aboutBox()
    {
        ZrProgram::registerAll();
        ZrAboutDialog dialog;
        QCOMPARE(dialog.product->text(), QStringLiteral("Zr Draw - V5.009.0"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zr Draw 5"));
        QVERIFY(dialog.product->font().bold());
        QCOMPARE(dialog.product->font().pointSize(), 17);
        QCOMPARE(dialog.product->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(20, 132, 3));
        QCOMPARE(dialog.product->palette().color(QPalette::Disabled, QPalette::WindowText),
            QColor(120, 120, 120));
        QCOMPARE(dialog.icon->pixmap().size(), QSize(32, 32));

        // An icon path that names nothing leaves the pixmap null, and the product text is
        // unaffected.
        ZrAboutDialog missing(nullptr, QStringLiteral(":/Icon/NoSuchIcon.png"));
        QVERIFY(missing.icon->pixmap().isNull());
        QCOMPARE(missing.product->text(), dialog.product->text());

        // Queued before about() is called, since the answer runs while the dialog is being shown.
        ZrFakeInteraction::active().dialogAnswers = {[](QDialog *shown) {
            auto *about = qobject_cast<ZrAboutDialog *>(shown);
            if (!about || about->parent())
                return int(QDialog::Rejected);
            // Clicking the real button makes the result come from the dialog itself, not from a
            // constant.
            about->ok->click();
            return about->result();
        }};
        ZrTestDrawWindow window;
        window.setAboutComponent(std::make_unique<ZrAboutBox>());
        window.start();
        QVERIFY(window.aboutAction->isEnabled());
        window.about();
        QCOMPARE(ZrFakeInteraction::active().dialogRequests, QStringList {"Zr Draw 5"});
        // An empty queue shows that the one answer was used.
        QVERIFY(ZrFakeInteraction::active().dialogAnswers.isEmpty());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
ZR_TEST_MAIN(tst_ZrHelpCommands)
#include "tst_zrhelpcommands.moc"
