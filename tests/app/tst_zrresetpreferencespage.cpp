/*
 * Checks the preferences page that removes the stored options or opens the configuration file, by
 * clicking its buttons and looking at what is left on disk. A fake interaction object plays the
 * user: a test queues the answers before the click and afterwards reads which messages were asked
 * and which URLs were opened. That object and the settings store are shared between tests, so both
 * are put back before each one. The last test checks that defaults apply within the same process
 * after a reset.
 */
#include "ZrResetPreferencesPage.h"

#include "ZrFakeInteraction.h"
#include "ZrGrid.h"
#include "ZrTestApp.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

class tst_ZrResetPreferencesPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls this before each data row too, so a file or answer left by one row cannot
        // decide the next.
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void form()
    {
        ZrResetPreferencesPage page(QStringLiteral("/nowhere.ini"));
        QCOMPARE(page.windowTitle(), QStringLiteral("ZrResetPreferencesPage"));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label"))->text(),
            QStringLiteral("Reset All Options"));
        QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("reset"))->text(),
            QStringLiteral("Reset"));
        QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("editConfig"))->text(),
            QStringLiteral("Edit Configuration File"));
        QVERIFY(!page.isHeadingPage());
    }

    void actions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileOnDisk");
        QTest::addColumn<bool>("fileAfter");
        QTest::addColumn<bool>("opened");
        // The data stream accepts only the exact type of the column, so the enumerators are turned
        // into int first.
        const int ok = QMessageBox::Ok;
        const int cancel = QMessageBox::Cancel;
        QTest::newRow("reset") << "reset" << ok << true << false << false;
        QTest::newRow("reset cancelled") << "reset" << cancel << true << true << false;
        // Confirming a reset without a file must leave none behind; likewise "edit, no file" must
        // neither create nor open one.
        QTest::newRow("reset, no file") << "reset" << ok << false << false << false;
        QTest::newRow("edit") << "editConfig" << ok << true << true << true;
        QTest::newRow("edit cancelled") << "editConfig" << cancel << true << true << false;
        QTest::newRow("edit, no file") << "editConfig" << ok << false << false << false;
    }
    void actions()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, fileOnDisk);
        QFETCH(bool, fileAfter);
        QFETCH(bool, opened);
        QSettings settings;
        const QString file = settings.fileName();
        if (fileOnDisk) {
            settings.setValue(QStringLiteral("Global/GADLevel"), 3);
            // Writes the value out now; otherwise it could still be only in memory when the file's
            // existence is checked.
            settings.sync();
        }
        QCOMPARE(QFileInfo::exists(file), fileOnDisk);
        ZrFakeInteraction &seam = ZrFakeInteraction::active();
        seam.answers = {QMessageBox::StandardButton(answer)};
        ZrResetPreferencesPage page(file);
        page.findChild<QPushButton *>(button)->click();

        // Exactly one question per click, whatever the answer and even when there is no file.
        QCOMPARE(seam.messages.size(), 1);
        const bool reset = button == QLatin1String("reset");
        QCOMPARE(seam.messages[0].title, reset ? QStringLiteral("Reset") : QStringLiteral("Edit"));
        QCOMPARE(seam.messages[0].text,
            reset ? QStringLiteral("Reset All Options to Factory Defaults")
                  : QStringLiteral("You should only edit the configuration file if requested by "
                                   "Ostrel Software"));
        QCOMPARE(seam.messages[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(QFileInfo::exists(file), fileAfter);
        QCOMPARE(seam.openedUrls, opened ? QList<QUrl> {QUrl::fromLocalFile(file)} : QList<QUrl>());
    }

    void aReaderAfterResetGetsTheDefaults()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("BackgroundGrid/Size"), QStringLiteral("10mm"));
            settings.sync();
        }
        ZrGrid before;
        before.readDefaults();
        // Shown in the program's measurement unit, centimetres by default.
        QCOMPARE(before.sizeText, QStringLiteral("1cm"));
        // A store held open across the reset.
        QSettings held;
        // Proves that this object sees the old value before its file goes.
        QCOMPARE(held.value(QStringLiteral("BackgroundGrid/Size")).toString(), "10mm");

        ZrFakeInteraction::active().answers = {QMessageBox::Ok};
        ZrResetPreferencesPage page(held.fileName());
        page.reset();
        QVERIFY(!QFileInfo::exists(held.fileName()));
        ZrGrid after;
        after.readDefaults();
        QCOMPARE(after.sizeText, QStringLiteral("0.5cm"));
        QVERIFY(!QSettings().contains(QStringLiteral("BackgroundGrid/Size")));
        // Checked again because reading the defaults and opening another store must not bring the
        // file back.
        QVERIFY(!QFileInfo::exists(held.fileName()));
    }
};

ZR_TEST_MAIN(tst_ZrResetPreferencesPage)
#include "tst_zrresetpreferencespage.moc"
