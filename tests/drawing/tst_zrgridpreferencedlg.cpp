/*
 * Operates the grid preferences dialog through its named child widgets and compares the grid, the
 * stored settings and the dialog result after a button is clicked. The tests hand the dialog a
 * pointer to a local ZrGrid, so edits reach that grid through Ok alone. Set As Default takes
 * another path: it writes the BackgroundGrid settings, which ZrGrid::readDefaults() turns back
 * into a grid. Settings and the beep count outlive a single test, so they are reset before the
 * next one.
 */
#include "ZrGridPreferenceDlg.h"

#include "ZrColorButton.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrGrid.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

/// The grid preferences dialog: filled from the grid, "Set As Default"
/// against Ok.
class TestZrGridPreferenceDlg : public QObject
{
    Q_OBJECT

    template<typename T> static T *child(QDialog &dialog, const char *name)
    {
        // The lookup needs both the object name and the widget type to match. A miss ends the
        // whole run through qFatal(), so callers use the pointer unchecked.
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("missing widget %s", name);
        return widget;
    }

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void showsTheGrid()
    {
        ZrGrid grid;
        // Sizes count 1000 to the centimetre: 700 is shown as 0.7cm, and 2cm typed in the next
        // test becomes 2000.
        grid.setSize(700);
        grid.type = ZrGrid::Isometric;
        grid.visible = false;
        grid.color = QColor(1, 2, 3);
        grid.alpha = 77;
        ZrGridPreferenceDlg dialog(&grid);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Grid Preferences"));
        // In the program's measurement unit, centimetres by default.
        QCOMPARE(child<QLineEdit>(dialog, "size")->text(), QStringLiteral("0.7cm"));
        QVERIFY(child<QCheckBox>(dialog, "isometric")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "showGrid")->isChecked());
        QCOMPARE(child<ZrColorButton>(dialog, "color")->color, QColor(1, 2, 3));
        QSlider *opacity = child<QSlider>(dialog, "opacity");
        // 77 lies inside the slider's range of 50 to 255; QSlider would clamp a value outside it.
        QCOMPARE(opacity->value(), 77);
        QCOMPARE(opacity->minimum(), 50);
        QCOMPARE(opacity->maximum(), 255);
    }

    void setAsDefaultWritesSettingsAndOkChangesTheGrid()
    {
        ZrGrid grid;
        grid.setSize(700);
        grid.type = ZrGrid::Square;
        // Cleared after the setup, so that a flag found set later comes from the dialog.
        grid.dirty = false;
        const ZrGrid before = grid;
        ZrGridPreferenceDlg dialog(&grid);
        child<QLineEdit>(dialog, "size")->setText(QStringLiteral("2cm"));
        child<QCheckBox>(dialog, "isometric")->setChecked(true);
        child<QCheckBox>(dialog, "showGrid")->setChecked(false);
        child<ZrColorButton>(dialog, "color")->setColor(QColor(9, 8, 7));
        child<QSlider>(dialog, "opacity")->setValue(120);

        child<QPushButton>(dialog, "setAsDefault")->click();
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QCOMPARE(grid.size, before.size);
        QCOMPARE(grid.type, before.type);
        QCOMPARE(grid.visible, before.visible);
        QVERIFY(!grid.dirty);
        {
            QSettings settings;
            settings.beginGroup(QStringLiteral("BackgroundGrid"));
            // The size is stored as the text typed, with its unit, not as a number.
            QCOMPARE(settings.value(QStringLiteral("Size")).toString(), QStringLiteral("2cm"));
            QVERIFY(settings.value(QStringLiteral("Isometric")).toBool());
            QVERIFY(!settings.value(QStringLiteral("ShowGrid")).toBool());
            QCOMPARE(settings.value(QStringLiteral("Color")).value<QColor>(), QColor(9, 8, 7));
            QCOMPARE(settings.value(QStringLiteral("Alpha")).toInt(), 120);
        }
        // A second grid proves the round trip: readDefaults() has to parse "2cm" back to 2000.
        ZrGrid newPage;
        newPage.readDefaults();
        QCOMPARE(newPage.size, 2000);
        QCOMPARE(newPage.type, int(ZrGrid::Isometric));

        // The fields still hold the edits after Set As Default, so Ok now applies the same values
        // to the grid.
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(grid.size, 2000);
        QCOMPARE(grid.type, int(ZrGrid::Isometric));
        QVERIFY(!grid.visible);
        QCOMPARE(grid.color, QColor(9, 8, 7));
        QCOMPARE(grid.alpha, 120);
        QVERIFY(grid.dirty);
    }

    void cancelLeavesTheGrid()
    {
        ZrGrid grid;
        grid.dirty = false;
        ZrGridPreferenceDlg dialog(&grid);
        child<QLineEdit>(dialog, "size")->setText(QStringLiteral("9mm"));
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // 500 is the size the grid was constructed with; an applied edit of 9mm would give 900.
        QCOMPARE(grid.size, 500);
        QVERIFY(!grid.dirty);
    }
};

ZR_TEST_MAIN(TestZrGridPreferenceDlg)
#include "tst_zrgridpreferencedlg.moc"
