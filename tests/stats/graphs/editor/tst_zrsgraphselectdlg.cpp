/*
 * Clicks through the graph type selection and compares its selectedType with the buttons that are
 * checked. A test either clicks a type button, which updates selectedType, or sets the dialog's
 * public fields and calls updateButtons() to bring the buttons in line. checkedTypes() reads back
 * the result over the list of all types that have a button.
 */
#include "ZrSGraphSelectDlg.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Type 15 is left out because it has no button, and typeButton() gives null for it. The ascending
// order matters, as lists collected by walking this array are compared in that order.
const int everyType[]
    = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// The types that the restricted mode disables, in no numeric order.
const int wholeGraphTypes[] = {1, 16, 10, 14, 17, 24, 3, 7, 25, 23, 13};

/// The types whose buttons are checked.
QList<int> checkedTypes(const ZrSGraphSelectDlg &dialog)
{
    QList<int> checked;
    for (int type : everyType)
        if (dialog.typeButton(type)->isChecked())
            checked << type;
    return checked;
}
} // namespace

/// The graph type selection: one checked button whatever is clicked, the
/// restricted mode, and the "Set As Default" request.
class TestZrSGraphSelectDlg : public QObject
{
    Q_OBJECT

private slots:
    void everySlotLeavesOneButtonChecked()
    {
        ZrSGraphSelectDlg dialog;
        QCOMPARE(dialog.selectedType, 1);
        QCOMPARE(checkedTypes(dialog), QList<int> {1});
        QVERIFY(!dialog.typeButton(15));
        for (int type : everyType) {
            // Type 1 is checked from the start, so the first click already hits a checked button.
            // Each later click has to move the check from the previous type.
            dialog.typeButton(type)->click();
            QCOMPARE(dialog.selectedType, type);
            QCOMPARE(checkedTypes(dialog), QList<int> {type});
        }
        // The checked button clicked again stays checked.
        dialog.typeButton(25)->click();
        QCOMPARE(checkedTypes(dialog), QList<int> {25});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Graph Type"));
        QCOMPARE(dialog.typeButton(12)->objectName(), QStringLiteral("residualGraph"));
        QCOMPARE(dialog.typeButton(12)->toolTip(), QStringLiteral("Residuals Graph"));
    }

    void restrictedModeDisablesTheWholeGraphTypes()
    {
        ZrSGraphSelectDlg dialog;
        dialog.wholeGraphTypesEnabled = false;
        dialog.selectedType = 1;
        // The two fields are plain members, so the buttons follow them only after this call.
        dialog.updateButtons();
        QList<int> disabled;
        for (int type : everyType)
            if (!dialog.typeButton(type)->isEnabled())
                disabled << type;
        QList<int> expected(std::begin(wholeGraphTypes), std::end(wholeGraphTypes));
        // The disabled types were collected in ascending order, and list comparison depends on
        // order.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(disabled, expected);
        // The data set's whole-graph type stays shown, checked and disabled.
        QCOMPARE(checkedTypes(dialog), QList<int> {1});
    }

    void aTypeWithoutAButtonShowsNone()
    {
        ZrSGraphSelectDlg dialog;
        dialog.selectedType = 15;
        dialog.updateButtons();
        QVERIFY(checkedTypes(dialog).isEmpty());
        // exec() blocks, so the accept is queued beforehand and runs once the dialog's event loop
        // starts. Accepting without a click must keep type 15.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedType, 15);
    }

    void setAsDefaultSendsTheTypeCheckedNow()
    {
        ZrSGraphSelectDlg dialog;
        dialog.selectedType = 20;
        dialog.updateButtons();
        QSignalSpy requested(&dialog, qOverload<int>(&ZrSGraphSelectDlg::setAsDefault));
        // Moves the selection from 20 to 8, so the signal's argument tells the current choice from
        // the one the dialog was given.
        dialog.typeButton(8)->click();
        dialog.setAsDefaultButton()->click();
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toInt(), 8);
        QVERIFY(dialog.result() == 0);
    }
};

ZR_TEST_MAIN(TestZrSGraphSelectDlg)
#include "tst_zrsgraphselectdlg.moc"
