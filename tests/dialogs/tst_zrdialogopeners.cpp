#include "ZrDialogOpeners.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGridDot.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

/// The openers this library installs in the figure libraries' seams.
class TestZrDialogOpeners : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase()
    {
        ZrGridDotDialogOpener::install(nullptr);
        ZrDrawingTestState::reset();
    }

    void gridPaperOpensItsDialog()
    {
        registerDialogOpeners();
        QVERIFY(ZrGridDotDialogOpener::installed());
        ZrFigGridDot paper;
        auto &fake = ZrFakeInteraction::active();
        fake.dialogAnswers.append([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("majorSize"))->setText("9mm");
            return int(QDialog::Accepted);
        });
        QCOMPARE(paper.showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.dialogRequests, QStringList {"Dots / Grid Properties"});
        QCOMPARE(paper.gridData()->majorSize, QStringLiteral("9mm"));
        QCOMPARE(fake.beeps, 0);
    }
};

ZR_TEST_MAIN(TestZrDialogOpeners)
#include "tst_zrdialogopeners.moc"
