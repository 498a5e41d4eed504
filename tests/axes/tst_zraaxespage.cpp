/*
 * Drives a ZrAAxesPage against an in-memory ZrOptionPlane5 and checks what passes between the two.
 * A test fills the record, builds the page on its address, calls updateWidgets() to load the
 * widgets, edits them, and calls update() to store them. It then reads the record, and in places
 * the widgets again, since storing can also rewrite a displayed text. widthCommitsOnPageChange()
 * puts the page in a ZrAxesPageHost instead, where changing pages and setAsDefault() do the
 * storing.
 */
#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrArrowCombo.h"
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOptionPlane5.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Gives both axis pens a known width of 1 pt. The width tests rely on it, both for the first "1pt"
// shown and to see that an unedited axis kept 1.0.
ZrOptionPlane5 axesOptions()
{
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    options.xAxis.axisPen.setWidthPt(1.0);
    options.yAxis.axisPen.setWidthPt(1.0);
    return options;
}
} // namespace

// Each slot makes its own record and page, so no state carries over from one test to the next. Qt
// Test pairs originStyle_data() with originStyle() by the _data suffix, so the two must be renamed
// together.
class TestZrAAxesPage : public QObject
{
    Q_OBJECT

private slots:
    void arrowsGoIntoBothAxes();
    void showFlagsPerAxis();
    void originStyle_data();
    void originStyle();
    void endTitlesStayIndependent();
    void widthCommitsOnPageChange();
    void nullRecord();
};

void TestZrAAxesPage::arrowsGoIntoBothAxes()
{
    ZrOptionPlane5 options = axesOptions();
    // The two axes differ in all three arrow fields, so the widget checks below can tell which
    // axis was loaded: type 2, negative on and positive off are the x axis's values.
    options.xAxis.arrowType = 2;
    options.yAxis.arrowType = 4;
    options.xAxis.showNegativeArrow = true;
    options.yAxis.showNegativeArrow = false;
    options.xAxis.showPositiveArrow = false;
    options.yAxis.showPositiveArrow = true;
    ZrAAxesPage page(&options);
    page.updateWidgets();
    auto *arrow = pageChild<ZrArrowCombo>(&page, "arrow");
    auto *negative = pageChild<QCheckBox>(&page, "showNegativeArrows");
    auto *positive = pageChild<QCheckBox>(&page, "showPositiveArrows");
    QCOMPARE(arrow->currentData().toInt(), 2);
    QVERIFY(negative->isChecked());
    QVERIFY(!positive->isChecked());

    // A commit without edits gives the y axis the x axis's values.
    page.update();
    QCOMPARE(options.yAxis.arrowType, 2);
    QVERIFY(options.yAxis.showNegativeArrow);
    QVERIFY(!options.yAxis.showPositiveArrow);

    // Looks the item up by its stored arrow type, so the test does not depend on the order of the
    // combo's items.
    arrow->setCurrentIndex(arrow->findData(3));
    // The clicks toggle what was loaded: negative goes from on to off and positive from off to on,
    // which is what both axes must hold after update().
    QTest::mouseClick(negative, Qt::LeftButton);
    QTest::mouseClick(positive, Qt::LeftButton);
    QCOMPARE(options.xAxis.arrowType, 2); // clicks commit nothing
    page.update();
    for (const ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        QCOMPARE(axis->arrowType, 3);
        QVERIFY(!axis->showNegativeArrow);
        QVERIFY(axis->showPositiveArrow);
    }
}

void TestZrAAxesPage::showFlagsPerAxis()
{
    ZrOptionPlane5 options = axesOptions();
    // The flags are opposite on the two axes, so a widget bound to the wrong axis shows up as a
    // wrong check state.
    options.xAxis.showScale = true;
    options.xAxis.showTicks = false;
    options.xAxis.showAxis = true;
    options.yAxis.showScale = false;
    options.yAxis.showTicks = true;
    options.yAxis.showAxis = false;
    ZrAAxesPage page(&options);
    page.updateWidgets();
    QVERIFY(pageChild<QCheckBox>(&page, "xShowScale")->isChecked());
    QVERIFY(!pageChild<QCheckBox>(&page, "xShowTicks")->isChecked());
    QVERIFY(!pageChild<QCheckBox>(&page, "yShowAxis")->isChecked());
    pageChild<QCheckBox>(&page, "xShowScale")->setChecked(false);
    pageChild<QCheckBox>(&page, "yShowAxis")->setChecked(true);
    // A number without a unit counts as points: "3" is stored as 3.0 and the combo then reads
    // "3pt". The x pen must stay at 1.0.
    pageChild<ZrLineWidthCombo>(&page, "yLineWidth")->setEditText(QStringLiteral("3"));
    page.update();
    QVERIFY(!options.xAxis.showScale);
    QVERIFY(options.xAxis.showAxis);
    QVERIFY(!options.yAxis.showScale);
    QVERIFY(options.yAxis.showTicks);
    QVERIFY(options.yAxis.showAxis);
    QCOMPARE(options.yAxis.axisPen.widthPt, 3.0);
    QCOMPARE(options.xAxis.axisPen.widthPt, 1.0);
    QCOMPARE(
        pageChild<ZrLineWidthCombo>(&page, "yLineWidth")->currentText(), QStringLiteral("3pt"));
}

void TestZrAAxesPage::originStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("checked"); // empty: none
    QTest::newRow("none") << 0 << "OriginNone";
    QTest::newRow("circle") << 1 << "OriginCircle";
    QTest::newRow("x axis") << 2 << "Originx";
    QTest::newRow("y axis") << 3 << "Originy";
    QTest::newRow("offset") << 4 << "OriginOffset";
    // No radio button stands for style 7, so none may be checked, and storing the page must still
    // leave 7 in the record.
    QTest::newRow("unknown") << 7 << "";
}

void TestZrAAxesPage::originStyle()
{
    QFETCH(int, style);
    QFETCH(QString, checked);
    ZrOptionPlane5 options = axesOptions();
    options.showOriginStyle = style;
    ZrAAxesPage page(&options);
    page.updateWidgets();
    const QStringList names = {QStringLiteral("OriginNone"), QStringLiteral("OriginCircle"),
        QStringLiteral("Originx"), QStringLiteral("Originy"), QStringLiteral("OriginOffset")};
    // With an empty expected name the right side is false for all five buttons, so the unknown
    // style is covered by the same loop.
    for (const QString &name : names)
        QCOMPARE(page.findChild<QRadioButton *>(name)->isChecked(), name == checked);
    // Storing without a click must give back the loaded style, including 7, which no button can
    // supply.
    page.update();
    QCOMPARE(options.showOriginStyle, style);

    QTest::mouseClick(
        page.findChild<QRadioButton *>(QStringLiteral("OriginOffset")), Qt::LeftButton);
    page.update();
    QCOMPARE(options.showOriginStyle, int(ZrOptionPlane5::OriginOffset));
}

void TestZrAAxesPage::endTitlesStayIndependent()
{
    ZrOptionPlane5 options = axesOptions();
    // Text, equation flag, font and colour are set apart for y, so the checks at the end can prove
    // that edits to the x title did not reach it, unlike the shared arrow settings.
    options.xAxis.notateEnd = QStringLiteral("x");
    options.yAxis.notateEnd = QStringLiteral("y");
    options.xAxis.notateEndEqn = false;
    options.yAxis.notateEndEqn = true;
    options.xAxis.notateEndFont = QFont(QStringLiteral("DejaVu Serif"), 12);
    options.yAxis.notateEndFont = QFont(QStringLiteral("DejaVu Sans"), 14);
    options.yAxis.notateEndColor = Qt::darkGreen;
    ZrAAxesPage page(&options);
    page.updateWidgets();
    QCOMPARE(pageChild<QLineEdit>(&page, "yNotate")->text(), QStringLiteral("y"));
    QVERIFY(pageChild<QCheckBox>(&page, "yEqn")->isChecked());
    QCOMPARE(pageChild<ZrFontSizeCombo>(&page, "yFontSize")->currentText(), QStringLiteral("14"));

    pageChild<QLineEdit>(&page, "xNotate")->setText(QStringLiteral("time"));
    pageChild<QCheckBox>(&page, "xEqn")->setChecked(true);
    pageChild<ZrFontSizeCombo>(&page, "xFontSize")->setEditText(QStringLiteral("10.5"));
    pageChild<QPushButton>(&page, "xItalic")->click();
    pageChild<ZrColorButton>(&page, "xNotateColor")->setColor(Qt::red);
    page.update();
    QCOMPARE(options.xAxis.notateEnd, QStringLiteral("time"));
    QVERIFY(options.xAxis.notateEndEqn);
    // The record keeps the typed 10.5 exactly, while the combo shows the rounded "11" after
    // update(). The displayed size is therefore not a reliable copy of the stored one.
    QCOMPARE(options.xAxis.notateEndFont.pointSizeF(), 10.5);
    QVERIFY(options.xAxis.notateEndFont.italic());
    QCOMPARE(options.xAxis.notateEndColor, QColor(Qt::red));
    QCOMPARE(pageChild<ZrFontSizeCombo>(&page, "xFontSize")->currentText(), QStringLiteral("11"));

    QCOMPARE(options.yAxis.notateEnd, QStringLiteral("y"));
    QVERIFY(options.yAxis.notateEndEqn);
    QCOMPARE(options.yAxis.notateEndFont.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(options.yAxis.notateEndFont.pointSizeF(), 14.0);
    QVERIFY(!options.yAxis.notateEndFont.italic());
    QCOMPARE(options.yAxis.notateEndColor, QColor(Qt::darkGreen));
}

void TestZrAAxesPage::widthCommitsOnPageChange()
{
    // Declared before the host, so the record that the pages point to is still alive when the host
    // is destroyed.
    ZrOptionPlane5 options = axesOptions();
    ZrAxesPageHost host;
    auto *axes = new ZrAAxesPage(&options);
    auto *grid = new ZrAGridPage(&options);
    host.addPage(QStringLiteral("Axes"), axes);
    host.addPage(QStringLiteral("Grid"), grid);
    host.setCurrentPage(axes);
    auto *width = pageChild<ZrLineWidthCombo>(axes, "xLineWidth");
    QCOMPARE(width->currentText(), QStringLiteral("1pt"));

    width->setEditText(QStringLiteral("2"));
    // Typing alone leaves the record at 1.0. It is the move to the grid page that stores 2.0.
    QCOMPARE(options.xAxis.axisPen.widthPt, 1.0);
    host.setCurrentPage(grid);
    QCOMPARE(options.xAxis.axisPen.widthPt, 2.0);
    host.setCurrentPage(axes);
    QCOMPARE(width->currentText(), QStringLiteral("2pt"));

    width->setEditText(QStringLiteral("1mm"));
    host.setAsDefault();
    // One millimetre is 72 / 25.4 = 2.8346 pt. The tolerance covers the rounding of that constant.
    QVERIFY(qAbs(options.xAxis.axisPen.widthPt - 2.8346) < 1e-3);

    // Cancel after editing leaves the record as the pages last stored it.
    const ZrOptionPlane5 before = options;
    width->setEditText(QStringLiteral("5"));
    pageChild<QLineEdit>(axes, "yNotate")->setText(QStringLiteral("changed"));
    host.reject();
    QCOMPARE(options.xAxis.axisPen.widthPt, before.xAxis.axisPen.widthPt);
    QCOMPARE(options.yAxis.notateEnd, before.yAxis.notateEnd);
}

void TestZrAAxesPage::nullRecord()
{
    // updateWidgets() is not called here: the page must be built, edited and stored without a
    // record, and update() must leave the typed text alone.
    ZrAAxesPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("ZrAAxesPage"));
    pageChild<QLineEdit>(&page, "xNotate")->setText(QStringLiteral("x"));
    page.update();
    QCOMPARE(pageChild<QLineEdit>(&page, "xNotate")->text(), QStringLiteral("x"));
}

ZR_TEST_MAIN(TestZrAAxesPage)
#include "tst_zraaxespage.moc"
