/*
 * Builds a graph with one selected marked point, opens the properties dialog on it and checks what
 * reaches the point and the graph's defaults after accept, reject or a click on the default
 * button. A test makes its own DialogFixture, drives the dialog's widgets directly and compares
 * whole looks as the strings that look() makes. Stored settings and the beep count outlive a
 * dialog, so init() resets both before a test runs.
 */
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrGraphFixture.h"
#include "ZrMarkedPointProperties.h"
#include "ZrPointStyleCombo.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {
/// A graph of y = x with one selected marked point of the look given.
struct DialogFixture
{
    DialogFixture(int style, int size) : f({"y=x"})
    {
        point = new ZrMarkedPoint(f.graph->options.markedPoint);
        point->options.style = style;
        point->options.size = size;
        point->options.colour = QColor(1, 2, 3);
        point->options.showConstruction = true;
        f.graph->markedPoints.append(point);
        // Index into markedPoints, and the way the dialog finds its point;
        // withoutAPointTheDefaultsAreShown() sets it to -1 to leave the point in the list but
        // unselected.
        f.graph->selectedMarkedPoint = 0;
    }
    ZrGraphFixture f;
    ZrMarkedPoint *point;
};

// Joins the four fields into one comparable text: style 3, size 6, QColor(1, 2, 3) and true give
// "3 6 #010203 1". QColor::name() leaves out alpha, so a change of alpha alone does not show.
QString look(const ZrOptionMarkedPoint &options)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(options.style)
        .arg(options.size)
        .arg(options.colour.name())
        .arg(options.showConstruction);
}
} // namespace

/// The marked point's dialog: the look shown and written back, and
/// "Set As Default".
class TestZrMarkedPointProperties : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void untouchedOkKeepsTheLook_data();
    void untouchedOkKeepsTheLook();
    void formReachesThePointOnOk();
    void setAsDefaultStoresTheShownLook();
    void withoutAPointTheDefaultsAreShown();
};

void TestZrMarkedPointProperties::untouchedOkKeepsTheLook_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("kept");
    QTest::newRow("listed style") << 3 << 6 << "3 6 #010203 1";
    // The list has no item for style 7: the point keeps it.
    QTest::newRow("style the list lacks") << 7 << 12 << "7 12 #010203 1";
    // An old file's size 40 shows as 30, and OK stores 30.
    QTest::newRow("size beyond the slider") << 3 << 40 << "3 30 #010203 1";
}

void TestZrMarkedPointProperties::untouchedOkKeepsTheLook()
{
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(QString, kept);
    DialogFixture d(style, size);
    ZrMarkedPointProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("ZrMarkedPointProperties"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Marked Point Properties"));
    QCOMPARE(dialog.PointSize->maximum(), 30);
    QCOMPARE(dialog.PointSize->value(), std::min(size, 30));
    dialog.accept();
    QCOMPARE(look(d.point->options), kept);
}

void TestZrMarkedPointProperties::formReachesThePointOnOk()
{
    DialogFixture d(3, 6);
    {
        // The inner block destroys the rejected dialog before the second one opens on the same
        // point, so the size of 9 set here cannot linger in a live form.
        ZrMarkedPointProperties dialog(d.f.graph.get());
        dialog.PointSize->setValue(9);
        dialog.reject();
    }
    QCOMPARE(look(d.point->options), QStringLiteral("3 6 #010203 1"));
    ZrMarkedPointProperties dialog(d.f.graph.get());
    // The style behind the first item is read from the combo, so the expected text follows the
    // list's order. The colour 200, 100, 0 is c8, 64, 00 in hex.
    const int cross = dialog.PointStyle->itemData(0).toInt();
    dialog.PointStyle->setCurrentIndex(0);
    dialog.PointSize->setValue(9);
    dialog.PointColor->setColor(QColor(200, 100, 0));
    dialog.showConstructionLines->setChecked(false);
    dialog.accept();
    QCOMPARE(look(d.point->options), QStringLiteral("%1 9 #c86400 0").arg(cross));
}

void TestZrMarkedPointProperties::setAsDefaultStoresTheShownLook()
{
    DialogFixture d(3, 6);
    ZrMarkedPointProperties dialog(d.f.graph.get());
    dialog.PointSize->setValue(14);
    dialog.PointColor->setColor(QColor(0, 128, 0));
    QTest::mouseClick(dialog.setAsDefault, Qt::LeftButton);
    QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    const QString shown = QStringLiteral("3 14 #008000 1");
    QCOMPARE(look(d.f.graph->options.markedPoint), shown);
    ZrOptionMarkedPoint stored;
    stored.readSettings(QStringLiteral("ZrG-MarkedPoint"));
    QCOMPARE(look(stored), shown);
    // Rejecting drops the form's values for the point, while the defaults stored by the click
    // stay: the button acts at once and does not wait for OK.
    dialog.reject();
    QCOMPARE(look(d.point->options), QStringLiteral("3 6 #010203 1"));
    QCOMPARE(look(d.f.graph->options.markedPoint), shown);
}

void TestZrMarkedPointProperties::withoutAPointTheDefaultsAreShown()
{
    DialogFixture d(3, 6);
    d.f.graph->selectedMarkedPoint = -1;
    // 11 differs from the point's own size of 6, so the slider's value tells which of the two the
    // dialog read.
    d.f.graph->options.markedPoint.size = 11;
    ZrMarkedPointProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.PointSize->value(), 11);
    dialog.PointSize->setValue(20);
    dialog.accept();
    QCOMPARE(look(d.point->options), QStringLiteral("3 6 #010203 1"));
    QCOMPARE(d.f.graph->options.markedPoint.size, 11);
    // With a null graph, accept and the default button must both do nothing; the beep that marks a
    // stored default stays at 0.
    ZrMarkedPointProperties orphan(nullptr);
    orphan.accept();
    QTest::mouseClick(orphan.setAsDefault, Qt::LeftButton);
    QCOMPARE(ZrFakeInteraction::active().beeps, 0);
}

ZR_TEST_MAIN(TestZrMarkedPointProperties)
#include "tst_zrmarkedpointproperties.moc"
