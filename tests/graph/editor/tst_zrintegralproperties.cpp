/*
 * Drives the integral dialog through its own widgets, then compares the integral, the graph's
 * defaults and the stored settings with what the form held. DialogFixture draws a small graph and
 * selects one integral with distinctive values. A dialog loads the selected integral when it is
 * constructed, so any change to the fixture has to come before the dialog. state() flattens the
 * integral into one text, and comparing that text before and after shows that a step wrote
 * nothing.
 */
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrGraphFixture.h"
#include "ZrGraphedPreview.h"
#include "ZrIntegralProperties.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrShadeStyleCombo.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

namespace {
/// y = x^2, an empty slot and y = 2x, compiled by a page draw, with one
/// selected integral on the first function.
struct DialogFixture
{
    // The draw comes last, once the integral is in the list and selected. The integral is made
    // with new and handed to the list, so no test deletes it.
    DialogFixture() : f({"y=x^2", "", "y=2x"})
    {
        integral = new ZrIntegralFunction(f.graph->options.integral);
        // These values differ from those a dialog shows without an integral, for example 12
        // divisions against 10 and midpoint against the plain integral. A field that fell back to
        // its default would therefore show up.
        integral->functionIndex = 0;
        integral->pen = ZrPen(QColor(10, 20, 30));
        integral->pen.setWidthText(QStringLiteral("2pt"));
        integral->brush = QBrush(QColor(40, 50, 60, 70), Qt::Dense4Pattern);
        integral->renderType = IntegralMidpoint;
        integral->divisionsText = QStringLiteral("12");
        // Bound by the x axis, as the dialog writes it.
        integral->secondFunctionIndex = -1;
        f.graph->integrals.append(integral);
        f.graph->selectedIntegral = 0;
        f.draw();
    }
    ZrGraphFixture f;
    // Points at the object in the graph's list, so a test sees what accept() wrote without looking
    // it up again.
    ZrIntegralFunction *integral;
};

/// Every field the dialog edits, as one text.
QString state(const ZrIntegralFunction &integral)
{
    // The brush colour keeps its alpha because the opacity slider ends up there: (40, 50, 60, 70)
    // becomes #4628323c. The pen colour is written without alpha. Enums go in as numbers, so a
    // value without a name, such as render type 9, can be compared too.
    return QStringList {QString::number(integral.functionIndex),
        QString::number(integral.secondFunctionIndex), QString::number(integral.twoFunctions),
        QString::number(integral.yAxisMode), integral.lowerText, integral.upperText,
        QString::number(integral.showAreaIfDifferent), QString::number(integral.renderType),
        integral.divisionsText, integral.pen.widthText, integral.pen.pen.color().name(),
        QString::number(int(integral.pen.pen.style())),
        integral.brush.color().name(QColor::HexArgb), QString::number(int(integral.brush.style()))}
        .join(QLatin1Char('|'));
}
} // namespace

/// The integral's dialog: its lists, the form written on OK only, the
/// preview and "Set As Default".
class TestZrIntegralProperties : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QTest calls init() before every test function and data row. "Set As Default" writes to
        // the settings and adds a beep, and both would otherwise carry over into later tests,
        // where beeps are compared with exact counts.
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void listsSkipEmptySlots();
    void secondRowSetsTheBound_data();
    void secondRowSetsTheBound();
    void swapsExchangeFunctionsOnly();
    void untouchedOkKeepsTheIntegral();
    void formReachesTheIntegralOnOkOnly();
    void previewText_data();
    void previewText();
    void previewFontAtMost30Points();
    void previewShowsWhatIsGraphed_data();
    void previewShowsWhatIsGraphed();
    void setAsDefaultStoresTheFormNotTheIntegral();
    void withoutAnIntegralNothingIsWritten();
};

void TestZrIntegralProperties::listsSkipEmptySlots()
{
    DialogFixture d;
    ZrIntegralProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.objectName(), QStringLiteral("ZrIntegralProperties"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Integral Properties"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.ShadeOpacity->minimum(), 10);
    QCOMPARE(dialog.ShadeOpacity->maximum(), 255);
    // Three slots give two rows, as slot 1 is empty. Row and slot numbers part from there on: row
    // 1 carries slot 2 in its item data, and it is the data that must reach the integral.
    QCOMPARE(dialog.firstFunction->count(), 2);
    QCOMPARE(dialog.firstFunction->itemData(1).toInt(), 2);
    // Two axis rows come first, with the negative data -1 and -2 that no slot can have, then the
    // two filled slots. Slot 2 is therefore row 3 here but row 1 in the first list.
    QCOMPARE(dialog.secondFunction->count(), 4);
    QCOMPARE(dialog.secondFunction->itemText(0), QStringLiteral("x Axis"));
    QCOMPARE(dialog.secondFunction->itemData(0).toInt(), -1);
    QCOMPARE(dialog.secondFunction->itemData(1).toInt(), -2);
    QCOMPARE(dialog.secondFunction->itemText(3), QStringLiteral("y=2x"));
    QCOMPARE(dialog.secondFunction->itemData(3).toInt(), 2);
    // The second row attaches the integral to the function of slot 3.
    dialog.firstFunction->setCurrentIndex(1);
    dialog.accept();
    QCOMPARE(d.integral->functionIndex, 2);
}

void TestZrIntegralProperties::secondRowSetsTheBound_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("yAxis");
    QTest::addColumn<bool>("two");
    QTest::newRow("x axis") << 0 << -1 << false << false;
    // The y axis row has the data -2, but that number is not stored. The integral gets -1, as for
    // the x axis, and yAxisMode alone tells the two apart.
    QTest::newRow("y axis") << 1 << -1 << true << false;
    QTest::newRow("function") << 3 << 2 << false << true;
}

void TestZrIntegralProperties::secondRowSetsTheBound()
{
    QFETCH(int, row);
    QFETCH(int, second);
    QFETCH(bool, yAxis);
    QFETCH(bool, two);
    DialogFixture d;
    // From the opposite state.
    d.integral->yAxisMode = !yAxis;
    d.integral->twoFunctions = !two;
    // Starts from a value that differs from the expected one: for an expected 2 it is -1, for an
    // expected -1 it is slot 0. A dialog that left the field alone would fail the comparison.
    d.integral->secondFunctionIndex = second >= 0 ? -1 : 0;
    ZrIntegralProperties dialog(d.f.graph.get());
    dialog.secondFunction->setCurrentIndex(row);
    dialog.accept();
    QCOMPARE(d.integral->secondFunctionIndex, second);
    QCOMPARE(d.integral->yAxisMode, yAxis);
    QCOMPARE(d.integral->twoFunctions, two);
    // Shown again as chosen.
    ZrIntegralProperties again(d.f.graph.get());
    QCOMPARE(again.secondFunction->currentIndex(), row);
}

void TestZrIntegralProperties::swapsExchangeFunctionsOnly()
{
    DialogFixture d;
    ZrIntegralProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.secondFunction->currentIndex(), 0);
    // Swapping needs a function in both lists. The first list has no axis rows, so the button is
    // off for rows 0 and 1 of the second list and on again at row 3.
    QVERIFY(!dialog.swapFunctions->isEnabled());
    dialog.secondFunction->setCurrentIndex(1);
    QVERIFY(!dialog.swapFunctions->isEnabled());
    dialog.secondFunction->setCurrentIndex(3);
    QVERIFY(dialog.swapFunctions->isEnabled());
    QTest::mouseClick(dialog.swapFunctions, Qt::LeftButton);
    // The swap goes by slot, not by row. Slot 2 moves from row 3 of the second list to row 1 of
    // the first, which is why the item data is compared and not the current index.
    QCOMPARE(dialog.firstFunction->currentData().toInt(), 2);
    QCOMPARE(dialog.secondFunction->currentData().toInt(), 0);
    // The bounds are exchanged as typed text, so "pi" stays "pi" and is not turned into a number.
    dialog.lowBound->setText(QStringLiteral("-2"));
    dialog.highBound->setText(QStringLiteral("pi"));
    QTest::mouseClick(dialog.swapBounds, Qt::LeftButton);
    QCOMPARE(dialog.lowBound->text(), QStringLiteral("pi"));
    QCOMPARE(dialog.highBound->text(), QStringLiteral("-2"));
    // Nothing reaches the integral before OK.
    QCOMPARE(d.integral->functionIndex, 0);
    QCOMPARE(d.integral->lowerText, QStringLiteral("-1"));
}

void TestZrIntegralProperties::untouchedOkKeepsTheIntegral()
{
    DialogFixture d;
    const QString before = state(*d.integral);
    {
        // The inner scope destroys this dialog before the integral is changed below, so the second
        // dialog is the only one that loads the unusual values.
        ZrIntegralProperties dialog(d.f.graph.get());
        dialog.accept();
    }
    QCOMPARE(state(*d.integral), before);
    // Fields the form cannot show stay: a pen style the list lacks, a render
    // type outside the buttons and a function no row names.
    d.integral->pen.pen.setStyle(Qt::CustomDashLine);
    d.integral->renderType = 9;
    d.integral->functionIndex = 7;
    const QString unusual = state(*d.integral);
    ZrIntegralProperties dialog(d.f.graph.get());
    // No row has the data 7, so the list shows no selection. accept() must take index -1 as "leave
    // the field alone"; writing the missing row's data would replace the 7.
    QCOMPARE(dialog.firstFunction->currentIndex(), -1);
    dialog.accept();
    QCOMPARE(state(*d.integral), unusual);
}

void TestZrIntegralProperties::formReachesTheIntegralOnOkOnly()
{
    DialogFixture d;
    const QString before = state(*d.integral);
    // The same edits serve both halves of the test, so the only difference between them is
    // reject() against accept().
    const auto edit = [](ZrIntegralProperties &dialog) {
        dialog.lowBound->setText(QStringLiteral("0"));
        dialog.highBound->setText(QStringLiteral("a"));
        dialog.styleLeft->setChecked(true);
        dialog.divisions->setText(QStringLiteral("20"));
        dialog.showArea->setChecked(false);
        dialog.ShadeOpacity->setValue(100);
        dialog.penWidth->setEditText(QStringLiteral("3pt"));
    };
    {
        ZrIntegralProperties dialog(d.f.graph.get());
        edit(dialog);
        dialog.reject();
    }
    QCOMPARE(state(*d.integral), before);
    ZrIntegralProperties dialog(d.f.graph.get());
    edit(dialog);
    dialog.accept();
    QCOMPARE(d.integral->lowerText, QStringLiteral("0"));
    QCOMPARE(d.integral->upperText, QStringLiteral("a"));
    QCOMPARE(d.integral->renderType, int(IntegralLeft));
    QCOMPARE(d.integral->divisionsText, QStringLiteral("20"));
    QVERIFY(!d.integral->showAreaIfDifferent);
    // The slider replaces the alpha alone: 70 becomes 100 while the red, green and blue of the
    // shade colour stay. The pattern and the pen colour were not edited and must come through
    // unchanged.
    QCOMPARE(d.integral->brush.color(), QColor(40, 50, 60, 100));
    QCOMPARE(d.integral->brush.style(), Qt::Dense4Pattern);
    QCOMPARE(d.integral->pen.widthText, QStringLiteral("3pt"));
    QCOMPARE(d.integral->pen.pen.color(), QColor(10, 20, 30));
}

void TestZrIntegralProperties::previewText_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    // Everything up to the equals sign goes, together with the spaces after it, whether it reads
    // "y=", "f(x)= " or "Y = ". Text without an equals sign is used whole. The runs of spaces in
    // the results are part of the comparison.
    QTest::newRow("x axis") << "y=x^2"
                            << "x Axis"
                            << "int(-1,1) x^2   dx";
    QTest::newRow("y axis") << "f(x)= x^2"
                            << "y Axis"
                            << "int(-1,1) x^2   dx  (y Axis)";
    QTest::newRow("two functions") << "Y = x^2"
                                   << "y=2x"
                                   << "int(-1,1) x^2- [2x]   dx";
    QTest::newRow("no prefix") << "x^2+1"
                               << "x Axis"
                               << "int(-1,1) x^2+1   dx";
}

void TestZrIntegralProperties::previewText()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, text);
    QCOMPARE(ZrIntegralProperties::previewText(first, second, "-1", "1"), text);
}

void TestZrIntegralProperties::previewFontAtMost30Points()
{
    DialogFixture d;
    ZrIntegralProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.currentPreviewText(), QStringLiteral("int(-1,1) x^2   dx"));
    // The image only gives the painter a device to work on. Its pixels are never read, so it is
    // not filled.
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The rectangle is larger than the image, which is fine because only its size counts. With
    // this much room the size stops at the cap of exactly 30 points.
    const double roomy = dialog.previewPointSize(&painter, QRect(0, 0, 4000, 1000));
    QCOMPARE(roomy, 30.0);
    const double tight = dialog.previewPointSize(&painter, QRect(0, 0, 60, 20));
    QVERIFY(tight > 0 && tight < 10);
    // A long text shrinks it further.
    dialog.highBound->setText(QString(60, QLatin1Char('9')));
    QVERIFY(dialog.previewPointSize(&painter, QRect(0, 0, 60, 20)) < tight);
}

void TestZrIntegralProperties::previewShowsWhatIsGraphed_data()
{
    ZrGraphedPreview::addRows();
}

/// The preview lays the function out as the graph reads it, as the
/// function pages do.
void TestZrIntegralProperties::previewShowsWhatIsGraphed()
{
    // The callback builds a graph of its own for each function text it is given, so no state
    // passes from one picture to the next. The integral must be selected before the dialog is
    // made.
    ZrGraphedPreview::compare([](const QString &function) {
        ZrGraphFixture f({function});
        auto *integral = new ZrIntegralFunction(f.graph->options.integral);
        integral->functionIndex = 0;
        integral->secondFunctionIndex = -1;
        f.graph->integrals.append(integral);
        f.graph->selectedIntegral = 0;
        f.draw();
        ZrIntegralProperties dialog(f.graph.get());
        dialog.show();
        // A window that is never exposed yields a null image in place of a picture.
        if (!QTest::qWaitForWindowExposed(&dialog))
            return QImage();
        // Grabs the preview frame alone, so the lists and fields around it stay out of the
        // picture.
        return dialog.grab(dialog.frame->geometry()).toImage();
    });
}

void TestZrIntegralProperties::setAsDefaultStoresTheFormNotTheIntegral()
{
    DialogFixture d;
    const QString before = state(*d.integral);
    ZrIntegralProperties dialog(d.f.graph.get());
    // The row is looked up by the pattern stored in its data, so the test does not depend on the
    // order of the list.
    dialog.ShadeStyle->setCurrentIndex(dialog.ShadeStyle->findData(int(Qt::SolidPattern)));
    dialog.ShadeColor->setColor(QColor(200, 0, 0));
    dialog.ShadeOpacity->setValue(90);
    dialog.styleTrapezium->setChecked(true);
    dialog.divisions->setText(QStringLiteral("8"));
    QTest::mouseClick(dialog.setAsDefault, Qt::LeftButton);
    QCOMPARE(ZrFakeInteraction::active().beeps, 1);
    const ZrOptionIntegral &defaults = d.f.graph->options.integral;
    // Colour button and opacity slider are joined into one brush colour, with the slider's 90 as
    // its alpha.
    QCOMPARE(defaults.brush.color(), QColor(200, 0, 0, 90));
    QCOMPARE(defaults.brush.style(), Qt::SolidPattern);
    QCOMPARE(defaults.renderType, int(IntegralTrapezium));
    QCOMPARE(defaults.divisions, QStringLiteral("8"));
    // Written at the press, and read back as new graphs read it.
    ZrOptionIntegral stored;
    stored.readSettings(QStringLiteral("ZrG-Integral"));
    QCOMPARE(stored.brush.color(), QColor(200, 0, 0, 90));
    QCOMPARE(stored.renderType, int(IntegralTrapezium));
    QCOMPARE(stored.divisions, QStringLiteral("8"));
    QCOMPARE(state(*d.integral), before);
    dialog.reject();
    QCOMPARE(state(*d.integral), before);
    // Rejecting the dialog does not take the stored defaults back; only the integral is protected
    // by it.
    stored.readSettings(QStringLiteral("ZrG-Integral"));
    QCOMPARE(stored.renderType, int(IntegralTrapezium));
}

void TestZrIntegralProperties::withoutAnIntegralNothingIsWritten()
{
    DialogFixture d;
    // The integral stays in the list and is merely not selected. This shows that accept() does not
    // fall back on the first one it finds.
    d.f.graph->selectedIntegral = -1;
    ZrIntegralProperties dialog(d.f.graph.get());
    // A new integral's values.
    QCOMPARE(dialog.lowBound->text(), QStringLiteral("-1"));
    QCOMPARE(dialog.divisions->text(), QStringLiteral("10"));
    QVERIFY(dialog.styleIntegral->isChecked());
    dialog.lowBound->setText(QStringLiteral("5"));
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Without an integral there is nothing to lay out, and the size is 0.
    QCOMPARE(dialog.previewPointSize(&painter, QRect(0, 0, 400, 100)), 0.0);
    const QString before = state(*d.integral);
    dialog.accept();
    QCOMPARE(state(*d.integral), before);
    // A null graph is allowed: the dialog opens, and both accept() and the button do nothing. The
    // missing beep shows that no defaults were stored.
    ZrIntegralProperties orphan(nullptr);
    orphan.accept();
    QTest::mouseClick(orphan.setAsDefault, Qt::LeftButton);
    QCOMPARE(ZrFakeInteraction::active().beeps, 0);
}

// The test class has Q_OBJECT in a source file, so moc's output must be included here, after the
// class definition.
ZR_TEST_MAIN(TestZrIntegralProperties)
#include "tst_zrintegralproperties.moc"
