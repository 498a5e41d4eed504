/*
 * Tests how the axes pages move values between widgets and records, with stress on input that
 * cannot be stored. The pen and font rows are built on a bare parent, loaded, edited and stored,
 * under both a decimal point and a decimal comma. The combo test runs whole pages instead:
 * updateWidgets() fills them from the options and update() writes back. The rule shared by these
 * tests is that a field changes only when the widget offers a usable new value. The last test
 * covers the helpers for numbered radio buttons.
 */
#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrArrowCombo.h"
#include "ZrAxesPageFields.h"
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrLocaleScope.h"
#include "ZrOptionPlane5.h"
#include "ZrPen.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class TestZrAxesPageFields : public QObject
{
    Q_OBJECT

private slots:
    void penWidth_data();
    void penWidth();
    void fontSize_data();
    void fontSize();
    void comboWithoutItemKeepsItsField_data();
    void comboWithoutItemKeepsItsField();
    void fontFamilyOnlyWhenChosen();
    void numberedButtons();
};

namespace {
// The pen width and font size tables run each of their rows once under each of these.
const char *const locales[] = {"C", "de_DE"};

/// The text as typed under the locale: a decimal comma under de_DE.
QString typed(const char *locale, const char *text)
{
    QString result = QString::fromLatin1(text);
    // "0.5" becomes "0,5", while a text without a point, such as "1mm", stays the same.
    if (QLatin1String(locale) == QLatin1String("de_DE"))
        result.replace(QLatin1Char('.'), QLatin1Char(','));
    return result;
}
} // namespace

void TestZrAxesPageFields::penWidth_data()
{
    QTest::addColumn<QString>("locale");
    // Holds a ZrPenRow::WidthRule as int; penWidth() casts it back.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points"); // -1: the pen is kept
    QTest::addColumn<QString>("widthText"); // empty: the pen is kept
    const struct
    {
        const char *name;
        ZrPenRow::WidthRule rule;
        const char *text;
        double points;
        // Null leaves the text unchecked while the points still are, as in the 1mm row. One
        // millimetre is 72 / 25.4 = 2.8346457 points, so 0.7mm gives 1.9842520.
        const char *widthText;
    } rows[] = {
        {"points 2", ZrPenRow::WidthInPoints, "2", 2, "2pt"},
        {"points 1mm", ZrPenRow::WidthInPoints, "1mm", 2.8346457, nullptr},
        {"points 0.5", ZrPenRow::WidthInPoints, "0.5", 0.5, "0.5pt"},
        {"points empty", ZrPenRow::WidthInPoints, "", -1, ""},
        {"points abc", ZrPenRow::WidthInPoints, "abc", -1, ""},
        {"points -1", ZrPenRow::WidthInPoints, "-1", -1, ""},
        {"typed 0.7mm", ZrPenRow::WidthAsTyped, "0.7mm", 1.9842520, "0.7mm"},
        {"typed abc", ZrPenRow::WidthAsTyped, "abc", 0.25, "abc"},
    };
    for (const char *locale : locales)
        for (const auto &row : rows) {
            const QString text = typed(locale, row.text);
            // The expected text follows the locale too: "0.5pt" is expected as "0,5pt" under
            // de_DE.
            QString widthText = row.widthText ? typed(locale, row.widthText) : QString();
            // Under this rule the text is kept exactly as entered, even "abc", whose width becomes
            // 0.25 points.
            if (row.rule == ZrPenRow::WidthAsTyped)
                widthText = text;
            // The locale is part of the row name, as the same rows come round twice.
            QTest::addRow("%s %s", locale, row.name)
                << QString::fromLatin1(locale) << int(row.rule) << text << row.points << widthText;
        }
}

void TestZrAxesPageFields::penWidth()
{
    QFETCH(QString, locale);
    QFETCH(int, rule);
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(QString, widthText);
    // Declared before the widgets, so it is destroyed after them and covers every load and store.
    ZrLocaleScope scope {QLocale(locale)};
    QWidget parent;
    ZrPenRow row;
    row.build(&parent, QStringLiteral("style"), QStringLiteral("width"), QStringLiteral("color"));
    ZrPen pen;
    // No row expects 1.5 points, so a width that was kept can be told from one that was stored.
    pen.setWidthPt(1.5);
    pen.pen.setColor(Qt::blue);
    pen.pen.setStyle(Qt::DashLine);
    const ZrPen before = pen;
    row.load(pen);
    QCOMPARE(row.width->currentText(), before.widthText);
    QCOMPARE(row.style->currentData().toInt(), int(Qt::DashLine));

    // Sets the text as if typed, without choosing an item from the list.
    row.width->setEditText(text);
    row.color->setColor(Qt::red);
    row.store(pen, ZrPenRow::WidthRule(rule));
    // The colour is stored even when the width is refused: a bad width does not stop the rest of
    // the row.
    QCOMPARE(pen.pen.color(), QColor(Qt::red));
    QCOMPARE(pen.pen.style(), Qt::DashLine);
    // Rows with an empty text, "abc" or "-1" under the points rule: both the number and its text
    // have to stay.
    if (points < 0) {
        QCOMPARE(pen.widthPt, before.widthPt);
        QCOMPARE(pen.widthText, before.widthText);
    } else {
        // The expected points are rounded to seven decimals, hence the tolerance.
        QVERIFY(qAbs(pen.widthPt - points) < 1e-4);
        if (!widthText.isEmpty())
            QCOMPARE(pen.widthText, widthText);
    }
    // The drawing pen agrees with the points.
    QVERIFY(qAbs(pen.pen.widthF() - pen.widthPt * 96 / 72) < 1e-9);
    // Loading again shows the pen's own text, so a refused entry gives way to the old width.
    row.load(pen);
    QCOMPARE(row.width->currentText(), pen.widthText);
}

void TestZrAxesPageFields::fontSize_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // The size keeps its fraction in the font, but the combo shows whole points: 10.5 is stored
    // and "11" is shown.
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    const struct
    {
        const char *text;
        double stored;
        // Zero, negative, unreadable and empty entries keep the 12 points that fontSize() starts
        // with; a "pt" suffix is accepted.
        const char *shown;
    } rows[] = {{"10.5", 10.5, "11"}, {"14pt", 14, "14"}, {"0", 12, "12"}, {"-3", 12, "12"},
        {"abc", 12, "12"}, {"", 12, "12"}};
    for (const char *locale : locales)
        for (const auto &row : rows)
            QTest::addRow("%s '%s'", locale, row.text)
                << QString::fromLatin1(locale) << typed(locale, row.text) << row.stored
                << QString::fromLatin1(row.shown);
}

void TestZrAxesPageFields::fontSize()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    ZrLocaleScope scope {QLocale(locale)};
    QWidget parent;
    ZrFontRow row;
    row.build(&parent, QStringLiteral("x"));
    // The first argument after the parent is a prefix: "x" gives "xFontName" and "xFontSize".
    QCOMPARE(row.family->objectName(), QStringLiteral("xFontName"));
    QCOMPARE(row.size->objectName(), QStringLiteral("xFontSize"));
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    row.load(font);
    QCOMPARE(row.size->currentText(), QStringLiteral("12"));
    QVERIFY(!row.bold->isChecked());

    row.size->setEditText(text);
    // Bold and italic have to be stored in every row, also where the size is refused.
    row.bold->setChecked(true);
    row.italic->setChecked(true);
    row.store(font);
    QCOMPARE(font.pointSizeF(), stored);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    // The font still holds 10.5 points in the first row, so this checks the rounding for display
    // alone.
    row.load(font);
    QCOMPARE(row.size->currentText(), shown);
    QVERIFY(row.bold->isChecked());
    QVERIFY(row.italic->isChecked());
}

namespace {
/// The record fields behind the data combos of the three pages.
int &comboField(ZrOptionPlane5 &options, const QString &combo, bool yAxis)
{
    // The axis matters only for the arrow and break combos; the two dot fields exist once in the
    // grid, and yAxis is ignored for them.
    ZrOptionAxes2 &axis = yAxis ? options.yAxis : options.xAxis;
    if (combo == QLatin1String("arrow"))
        return axis.arrowType;
    if (combo == QLatin1String("breakStyle"))
        return axis.breakType;
    if (combo == QLatin1String("PointStyleMajor"))
        return options.grid.majorDot;
    if (combo == QLatin1String("PointStyleMinor"))
        return options.grid.minorDot;
    // Reaching this is undefined behaviour, so a new row with a combo that is not a pen needs its
    // own branch above.
    Q_UNREACHABLE();
}

// Returns a reference into the options, so the test can both set a style beforehand and read the
// result.
ZrPen &comboPen(ZrOptionPlane5 &options, const QString &combo)
{
    ZrOptionGrid &grid = options.grid;
    if (combo == QLatin1String("xLineStyle"))
        return options.xAxis.axisPen;
    if (combo == QLatin1String("yLineStyle"))
        return options.yAxis.axisPen;
    if (combo == QLatin1String("xMajorLineStyle"))
        return grid.xGridMajorPen;
    if (combo == QLatin1String("xMinorLineStyle"))
        return grid.xGridMinorPen;
    if (combo == QLatin1String("yMajorLineStyle"))
        return grid.yGridMajorPen;
    // Meant for yMinorLineStyle, but any name not matched above ends here as well.
    return grid.yGridMinorPen;
}
} // namespace

void TestZrAxesPageFields::comboWithoutItemKeepsItsField_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("combo");
    // A value no item carries loads as no current item.
    QTest::addColumn<int>("uncarried");
    for (const char *pen : {"xLineStyle", "yLineStyle"})
        QTest::newRow(pen) << "axes" << pen << int(Qt::CustomDashLine);
    // No item may carry 9; the test checks for an index of -1 first. Should an item ever get this
    // value, the row needs another one. The same goes for 42 and 7 below.
    QTest::newRow("arrow") << "axes"
                           << "arrow" << 9;
    for (const char *pen :
        {"xMajorLineStyle", "xMinorLineStyle", "yMajorLineStyle", "yMinorLineStyle"})
        QTest::newRow(pen) << "grid" << pen << int(Qt::CustomDashLine);
    QTest::newRow("PointStyleMajor") << "grid"
                                     << "PointStyleMajor" << 42;
    QTest::newRow("PointStyleMinor") << "grid"
                                     << "PointStyleMinor" << 42;
    QTest::newRow("breakStyle") << "scales"
                                << "breakStyle" << 7;
}

void TestZrAxesPageFields::comboWithoutItemKeepsItsField()
{
    QFETCH(QString, page);
    QFETCH(QString, combo);
    QFETCH(int, uncarried);
    ZrOptionPlane5 options;
    options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
    // True for the six pen combos only: "breakStyle" and the point styles do not end in
    // "LineStyle".
    const bool penCombo = combo.endsWith(QLatin1String("LineStyle"));
    // Both axes share the arrow and break combos: each keeps its own value.
    const bool shared = combo == QLatin1String("arrow") || combo == QLatin1String("breakStyle");
    if (penCombo) {
        comboPen(options, combo).pen.setStyle(Qt::PenStyle(uncarried));
    } else {
        comboField(options, combo, false) = uncarried;
        // The y axis gets a different value, 10 beside 9 for the arrow, so that copying x over y
        // would be noticed.
        if (shared)
            comboField(options, combo, true) = uncarried + 1;
    }
    // Declared after the options, so the page is destroyed before the record it points to.
    std::unique_ptr<ZrPropertiesPage> shown;
    if (page == QLatin1String("axes"))
        shown = std::make_unique<ZrAAxesPage>(&options);
    else if (page == QLatin1String("grid"))
        shown = std::make_unique<ZrAGridPage>(&options);
    else
        shown = std::make_unique<ZrAScalesPage>(&options);
    // Fills the widgets from the record; the combo index says nothing about the record before
    // this.
    shown->updateWidgets();
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // call.
    auto *box = pageChild<QComboBox>(shown.get(), combo.toLatin1().constData());
    QCOMPARE(box->currentIndex(), -1);

    // Storing with no current item has to leave the record untouched, on both axes.
    shown->update();
    if (penCombo) {
        QCOMPARE(int(comboPen(options, combo).pen.style()), uncarried);
    } else {
        QCOMPARE(comboField(options, combo, false), uncarried);
        if (shared)
            QCOMPARE(comboField(options, combo, true), uncarried + 1);
    }

    // An item chosen is stored.
    box->setCurrentIndex(1);
    // Read from the item itself, so the test does not depend on which value the second item
    // carries.
    const int chosen = box->currentData().toInt();
    shown->update();
    if (penCombo) {
        QCOMPARE(int(comboPen(options, combo).pen.style()), chosen);
    } else {
        QCOMPARE(comboField(options, combo, false), chosen);
        // A real choice goes to both axes and ends their difference.
        if (shared)
            QCOMPARE(comboField(options, combo, true), chosen);
    }
}

void TestZrAxesPageFields::fontFamilyOnlyWhenChosen()
{
    QWidget parent;
    ZrFontRow row;
    row.build(&parent, QString());
    QFont font(QStringLiteral("Times New Roman"), 12);
    row.load(font);
    // Nothing was chosen, so the family has to survive even where the font is not installed and
    // the combo shows another one.
    row.store(font);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));

    row.family->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    // Qt emits activated() only for a choice by the user, not for setCurrentFont(), so the test
    // emits it to stand in for the user.
    emit row.family->activated(row.family->currentIndex());
    row.store(font);
    // Compares with what the combo reports rather than with the literal name.
    QCOMPARE(font.family(), row.family->currentFont().family());
    QVERIFY(font.family() != QStringLiteral("Times New Roman"));
    // A reload forgets the choice: the record's family stands again.
    font.setFamily(QStringLiteral("Times New Roman"));
    // Loading has to drop the choice; otherwise the next store would write the combo's family
    // again.
    row.load(font);
    row.store(font);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
}

void TestZrAxesPageFields::numberedButtons()
{
    QWidget parent;
    QVector<QAbstractButton *> buttons;
    // The buttons share one parent, which is what makes auto-exclusive radio buttons a group.
    for (int index = 0; index < 3; ++index)
        buttons << new QRadioButton(&parent);
    ZrAxesPageFields::checkNumbered(buttons, 2);
    QVERIFY(buttons[2]->isChecked());
    // The fallback of -1 differs from the expected 2, so the number has to come from the checked
    // button.
    QCOMPARE(ZrAxesPageFields::checkedNumber(buttons, -1), 2);
    // No button has number 7, so all of them end up unchecked, which an exclusive group does not
    // normally permit. That is why the loop also checks that autoExclusive is on.
    ZrAxesPageFields::checkNumbered(buttons, 7);
    for (QAbstractButton *button : buttons) {
        QVERIFY(!button->isChecked());
        QVERIFY(button->autoExclusive());
    }
    // With nothing checked the second argument comes back, so a number without a button survives
    // loading and storing.
    QCOMPARE(ZrAxesPageFields::checkedNumber(buttons, 7), 7);
    // The group is still exclusive afterwards.
    buttons[0]->click();
    buttons[1]->click();
    QVERIFY(!buttons[0]->isChecked());
}

ZR_TEST_MAIN(TestZrAxesPageFields)
#include "tst_zraxespagefields.moc"
