/*
 * Checks the titles page against the option record it edits: updateWidgets() must show the record
 * in the widgets, and update() must write the widgets back. groupFields() turns a group number
 * into pointers into the record and groupNames gives the matching widget name prefix, so one
 * data-driven test serves the six groups. titledOptions() fills the groups with differing values,
 * so an edit that lands in the wrong group is noticed. The other tests cover a title shared with
 * the axes page, style edits on an empty title and a hidden legend, and a page without a record.
 */
#include "ZrAAxesPage.h"
#include "ZrATitlesPage.h"
#include "ZrAxesPageHost.h"
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrOptionStat3.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
/// The fields one group of the page edits; the legend has no text and its
/// switch stands as the flag.
struct GroupFields
{
    // Null for the legend, so it has to be tested before it is dereferenced.
    QString *text;
    bool *flag;
    QFont *font;
    QColor *color;
};

// Indexed by the group number that groupFields() switches on, so both must keep the same order.
// The names serve as data row tags and as the start of the widget names.
const char *const groupNames[] = {"title", "legend", "xEnd", "yEnd", "xMid", "yMid"};

// The pointers lead into o: writing through them changes that record, and they are valid only as
// long as it lives. A number outside 0 to 4 ends in the yMid group.
GroupFields groupFields(ZrOptionStat3 &o, int group)
{
    ZrOptionAxes2 &x = o.plane.xAxis;
    ZrOptionAxes2 &y = o.plane.yAxis;
    switch (group) {
    case 0:
        return {&o.title, &o.titleIsEquation, &o.titleFont, &o.titleColor};
    case 1:
        return {nullptr, &o.showLegend, &o.legendFont, &o.legendColor};
    case 2:
        return {&x.notateEnd, &x.notateEndEqn, &x.notateEndFont, &x.notateEndColor};
    case 3:
        return {&y.notateEnd, &y.notateEndEqn, &y.notateEndFont, &y.notateEndColor};
    case 4:
        return {&x.notateMid, &x.notateMidEqn, &x.notateMidFont, &x.notateMidColor};
    default:
        return {&y.notateMid, &y.notateMidEqn, &y.notateMidFont, &y.notateMidColor};
    }
}

/// Every group with its own text, flag, size and colour.
ZrOptionStat3 titledOptions()
{
    ZrOptionStat3 options;
    for (int group = 0; group < 6; ++group) {
        // Group 3, for example, gets "text 3", a cleared flag, size 13 and colour (30, 0, 0). The
        // legend is group 1, so its switch starts off.
        GroupFields fields = groupFields(options, group);
        if (fields.text)
            *fields.text = QStringLiteral("text %1").arg(group);
        *fields.flag = group % 2 == 0;
        *fields.font = QFont(QStringLiteral("DejaVu Serif"), 10 + group);
        *fields.color = QColor(10 * group, 0, 0);
    }
    return options;
}

/// What the page edits of a font (storing also marks those as set).
QString fontKey(const QFont &font)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold())
        .arg(font.italic());
}

QString widgetName(int group, const char *suffix)
{
    // An empty suffix names the text field itself: group 2 gives "xEnd", and with "FontSize" it
    // gives "xEndFontSize".
    return QLatin1String(groupNames[group]) + QLatin1String(suffix);
}
} // namespace

class TestZrATitlesPage : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void endTitleSharedWithAxesPage();
    void emptyTitleAndHiddenLegendKeepTheirStyle();
    void nullRecord();
};

void TestZrATitlesPage::groups_data()
{
    QTest::addColumn<int>("group");
    for (int group = 0; group < 6; ++group)
        QTest::newRow(groupNames[group]) << group;
}

void TestZrATitlesPage::groups()
{
    QFETCH(int, group);
    ZrOptionStat3 options = titledOptions();
    // Copied before the page exists, so it still holds the starting values when the untouched
    // groups are compared at the end.
    const ZrOptionStat3 before = options;
    ZrATitlesPage page(&options);
    page.updateWidgets();
    // These point into options, so after page.update() the same pointers read the stored edits.
    const GroupFields fields = groupFields(options, group);
    auto *text = page.findChild<QLineEdit *>(widgetName(group, ""));
    // The legend's switch has a name of its own; the other groups use their prefix with "Eqn".
    auto *flag = group == 1 ? pageChild<QCheckBox>(&page, "showLegend")
                            : page.findChild<QCheckBox *>(widgetName(group, "Eqn"));
    auto *size = page.findChild<ZrFontSizeCombo *>(widgetName(group, "FontSize"));
    auto *color = page.findChild<ZrColorButton *>(widgetName(group, "Color"));
    QVERIFY(flag && size && color && page.findChild<QPushButton *>(widgetName(group, "Bold")));
    // The legend must have no text field, and the other groups must have one.
    QCOMPARE(text != nullptr, fields.text != nullptr);
    if (text)
        QCOMPARE(text->text(), *fields.text);
    QCOMPARE(flag->isChecked(), *fields.flag);
    QCOMPARE(size->currentText(), QString::number(10 + group));
    QCOMPARE(color->color, *fields.color);

    if (text)
        text->setText(QStringLiteral("edited"));
    flag->setChecked(!flag->isChecked());
    size->setEditText(QStringLiteral("20"));
    page.findChild<QPushButton *>(widgetName(group, "Italic"))->click();
    color->setColor(Qt::blue);
    page.update();
    if (fields.text)
        QCOMPARE(*fields.text, QStringLiteral("edited"));
    // The flag began as group % 2 == 0 and was toggled once, so now the odd groups have it set.
    QCOMPARE(*fields.flag, group % 2 != 0);
    QCOMPARE(fields.font->pointSizeF(), 20.0);
    QVERIFY(fields.font->italic());
    QCOMPARE(*fields.color, QColor(Qt::blue));

    // The other groups keep theirs.
    ZrOptionStat3 expected = before;
    // The edited group's results are copied into the expectation, so in the loop below that group
    // matches itself and the comparison bears on the other five.
    GroupFields edited = groupFields(expected, group);
    if (edited.text)
        *edited.text = *fields.text;
    *edited.flag = *fields.flag;
    *edited.font = *fields.font;
    *edited.color = *fields.color;
    for (int other = 0; other < 6; ++other) {
        const GroupFields got = groupFields(options, other);
        const GroupFields want = groupFields(expected, other);
        if (got.text)
            QCOMPARE(*got.text, *want.text);
        QCOMPARE(*got.flag, *want.flag);
        QCOMPARE(fontKey(*got.font), fontKey(*want.font));
        QCOMPARE(*got.color, *want.color);
    }
}

void TestZrATitlesPage::endTitleSharedWithAxesPage()
{
    ZrOptionStat3 options = titledOptions();
    ZrAxesPageHost host;
    // Both pages work on the same data: the axes page gets options.plane, the titles page the
    // whole record that contains it.
    auto *axes = new ZrAAxesPage(&options.plane);
    auto *titles = new ZrATitlesPage(&options);
    host.addPage(QStringLiteral("Axes"), axes);
    host.addPage(QStringLiteral("Titles & Legend"), titles);
    host.setCurrentPage(titles);
    pageChild<QLineEdit>(titles, "xEnd")->setText(QStringLiteral("time"));
    pageChild<ZrFontSizeCombo>(titles, "xEndFontSize")->setEditText(QStringLiteral("18"));
    pageChild<ZrColorButton>(titles, "xEndColor")->setColor(Qt::darkCyan);

    // The test calls neither update() nor updateWidgets() here. Changing the page must store the
    // page being left and refresh the one being entered.
    host.setCurrentPage(axes);
    QCOMPARE(pageChild<QLineEdit>(axes, "xNotate")->text(), QStringLiteral("time"));
    QCOMPARE(pageChild<ZrFontSizeCombo>(axes, "xFontSize")->currentText(), QStringLiteral("18"));
    QCOMPARE(pageChild<ZrColorButton>(axes, "xNotateColor")->color, QColor(Qt::darkCyan));

    pageChild<QLineEdit>(axes, "xNotate")->setText(QStringLiteral("t (s)"));
    host.setCurrentPage(titles);
    QCOMPARE(pageChild<QLineEdit>(titles, "xEnd")->text(), QStringLiteral("t (s)"));
    QCOMPARE(options.plane.xAxis.notateEnd, QStringLiteral("t (s)"));
}

void TestZrATitlesPage::emptyTitleAndHiddenLegendKeepTheirStyle()
{
    ZrOptionStat3 options = titledOptions();
    // titledOptions() leaves the legend off, so it is switched on first to make the later uncheck
    // a real change.
    options.showLegend = true;
    ZrATitlesPage page(&options);
    page.updateWidgets();
    pageChild<QLineEdit>(&page, "title")->clear();
    pageChild<QPushButton>(&page, "titleBold")->click();
    pageChild<ZrColorButton>(&page, "titleColor")->setColor(Qt::magenta);
    pageChild<QCheckBox>(&page, "showLegend")->setChecked(false);
    pageChild<ZrColorButton>(&page, "legendColor")->setColor(Qt::darkRed);
    page.update();
    QCOMPARE(options.title, QString());
    QVERIFY(options.titleFont.bold());
    QCOMPARE(options.titleColor, QColor(Qt::magenta));
    QVERIFY(!options.showLegend);
    // The size was not edited and is still 10 + 1 from titledOptions(), although the legend is now
    // hidden.
    QCOMPARE(options.legendFont.pointSizeF(), 11.0);
    QCOMPARE(options.legendColor, QColor(Qt::darkRed));
}

void TestZrATitlesPage::nullRecord()
{
    ZrATitlesPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("ZrATitlesPage"));
    pageChild<QLineEdit>(&page, "title")->setText(QStringLiteral("kept"));
    // With no record to write to, update() has to leave the typed text alone.
    page.update();
    QCOMPARE(pageChild<QLineEdit>(&page, "title")->text(), QStringLiteral("kept"));
}

ZR_TEST_MAIN(TestZrATitlesPage)
#include "tst_zratitlespage.moc"
