/*
 * Checks the style pickers item by item, along with their icon sizes, tool tips, the colour button
 * and the right-click button. Each combo has a data function that lists one row per expected item
 * and a test that hands a fresh combo to checkItem(), which fetches the row and compares it. The
 * global deviceDpi and the fake interaction are shared by the tests, so init() puts both back
 * before every row. Colour choices are answered by the fake instead of a real dialog.
 */
#include "QRightClickPushButton.h"
#include "ZrAnchorStyleCombo.h"
#include "ZrArrowCombo.h"
#include "ZrBreakCombo.h"
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrFontSizeCombo.h"
#include "ZrGlobals.h"
#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineStartCombo.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShadeStyleCombo.h"

#include "ZrTestApp.h"
#include "ZrZoomCombo.h"
#include <QAbstractItemView>

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

using ComboFactory = std::function<QComboBox *()>;

// Columns shared by every combo table: one row per item.
void itemColumns()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("icon");
}

// The position doubles as the row's name, so a failure report shows which item was wrong.
void addItemRow(int position, const QString &text, const QVariant &data, bool icon)
{
    QTest::addRow("%d", position) << position << text << data << icon;
}

// The row's item of a fresh combo; the data must match in type too (int
// style codes, double or int zoom factors, string widths, none).
void checkItem(QComboBox *combo, int expectedCount)
{
    // QFETCH reads the row of the test function now running, so this helper works only when called
    // from a test whose data function used itemColumns(). A failed comparison returns from the
    // helper alone, which is why the tests call it as their last step.
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QVariant, data);
    QFETCH(bool, icon);
    // Takes ownership before the first comparison, so the combo is deleted even when a QCOMPARE
    // returns early.
    const std::unique_ptr<QComboBox> owner(combo);
    QCOMPARE(combo->count(), expectedCount);
    QCOMPARE(combo->itemText(position), text);
    const QVariant actual = combo->itemData(position, Qt::UserRole);
    // QVariant equality converts between number types, so an int 1 would equal a double 1.0; the
    // type is compared on its own first. Items without data give an invalid variant on both sides.
    QCOMPARE(actual.typeId(), data.typeId());
    QCOMPARE(actual, data);
    const QIcon itemIcon = combo->itemIcon(position);
    // An item without an icon gives a null pixmap, which must agree with a false icon column.
    QCOMPARE(!itemIcon.pixmap(combo->iconSize()).isNull(), icon);
}

// The 22 rows shared by the start, middle and end combos: code 0 comes first, then 21 codes, each
// one place further down than its index in the array. Index 5 holds 19, so position 6 must carry
// code 19. The codes are not in numeric order, so position and code must not be exchanged for one
// another.
void lineSymbolRows()
{
    itemColumns();
    addItemRow(0, QString(), 0, true);
    const int styles[]
        = {1, 2, 3, 4, 5, 19, 20, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 17, 18};
    for (int i = 0; i < 21; ++i)
        addItemRow(i + 1, QString(), styles[i], true);
}

} // namespace

// Lets a test table carry factories as a column type. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ComboFactory)

/// The style pickers: their items, icons, sizes and the two buttons.
class TestZrStylePickers : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row, so queued answers, logged requests and a changed resolution do
    // not carry over from one row to the next.
    void init()
    {
        ZrFakeInteraction::active().reset();
        deviceDpi = 96;
    }
    // Runs after a failed test as well, so a resolution set by a test that returned early is still
    // undone.
    void cleanup() { deviceDpi = 96; }

    // Position and code agree here, since the item without a style takes place 0; it is also the
    // one row with a text and no icon.
    void anchorStyle_data()
    {
        itemColumns();
        addItemRow(0, "None", 0, false);
        for (int style = 1; style <= 7; ++style)
            addItemRow(style, QString(), style, true);
    }
    void anchorStyle() { checkItem(new ZrAnchorStyleCombo, 8); }

    // Codes start at 1 but positions at 0, so code 3 sits at position 2.
    void arrow_data()
    {
        itemColumns();
        for (int style = 1; style <= 4; ++style)
            addItemRow(style - 1, QString(), style, true);
    }
    void arrow() { checkItem(new ZrArrowCombo, 4); }

    void lineStart_data() { lineSymbolRows(); }
    void lineStart() { checkItem(new ZrLineStartCombo, 22); }
    void lineMid_data() { lineSymbolRows(); }
    void lineMid() { checkItem(new ZrLineMidCombo, 22); }
    void lineEnd_data() { lineSymbolRows(); }
    void lineEnd() { checkItem(new ZrLineEndCombo, 22); }

    void breakStyle_data()
    {
        itemColumns();
        for (int type = 0; type <= 4; ++type)
            addItemRow(type, QString(), type, true);
    }
    void breakStyle() { checkItem(new ZrBreakCombo, 5); }

    void lineStyle_data()
    {
        itemColumns();
        // The list order is not that of Qt's enumeration: dots come before dashes, and NoPen,
        // whose value is 0, comes last.
        const int styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine,
            Qt::DashDotDotLine, Qt::NoPen};
        for (int i = 0; i < 6; ++i)
            addItemRow(i, QString(), styles[i], true);
    }
    void lineStyle() { checkItem(new ZrLineStyleCombo, 6); }

    void lineWidth_data()
    {
        itemColumns();
        const QStringList widths = {"0.25pt", "0.5pt", "0.75pt", "1pt", "1.25pt", "1.5pt", "1.75pt",
            "2pt", "2.25pt", "2.5pt", "2.75pt", "3pt", "3.25pt", "3.5pt", "3.75pt", "4pt"};
        for (int i = 0; i < widths.size(); ++i)
            addItemRow(i, widths.at(i), widths.at(i), false);
        // The last two widths carry no data, unlike the sixteen before them, whose data repeats
        // the text as a string. Code that reads the width from the data gets an invalid variant
        // here.
        addItemRow(16, "5pt", QVariant(), false);
        addItemRow(17, "6pt", QVariant(), false);
    }
    void lineWidth() { checkItem(new ZrLineWidthCombo, 18); }

    void pointStyle_data()
    {
        itemColumns();
        // The position says nothing about the code: position 0 holds code 3 and position 3 holds
        // code 1.
        const int styles[] = {3, 9, 10, 1, 2, 4, 8, 6, 5};
        for (int i = 0; i < 9; ++i)
            addItemRow(i, QString(), styles[i], true);
    }
    void pointStyle() { checkItem(new ZrPointStyleCombo, 9); }

    void shadeStyle_data()
    {
        itemColumns();
        addItemRow(0, "No Shading/Transparent", int(Qt::NoBrush), true);
        addItemRow(1, "Solid Shading", int(Qt::SolidPattern), true);
        addItemRow(2, "Forward Diagonal Pattern", int(Qt::FDiagPattern), true);
        addItemRow(3, "Backward Diagonal Pattern", int(Qt::BDiagPattern), true);
        addItemRow(4, "Horizontal Pattern", int(Qt::HorPattern), true);
        addItemRow(5, "Vertical Pattern", int(Qt::VerPattern), true);
        addItemRow(6, "Cross Pattern", int(Qt::CrossPattern), true);
        addItemRow(7, "Diagonal Cross Pattern", int(Qt::DiagCrossPattern), true);
    }
    // The name must appear both as the item's text and as its tool tip. The tip is read from a
    // combo of its own, because checkItem() deletes the one it is given.
    void shadeStyle()
    {
        ZrShadeStyleCombo combo;
        QFETCH(int, position);
        QFETCH(QString, text);
        QCOMPARE(combo.itemData(position, Qt::ToolTipRole).toString(), text);
        checkItem(new ZrShadeStyleCombo, 8);
    }

    // Two boxes of equal size and index differ only in the text of item 2, which one of them has
    // lost. Equal pictures therefore prove that the closed box does not draw the name.
    void shadeBoxShowsThePictureAloneAndItsListTheNames()
    {
        ZrShadeStyleCombo named;
        ZrShadeStyleCombo unnamed;
        for (ZrShadeStyleCombo *combo : {&named, &unnamed}) {
            combo->setFixedSize(160, 26);
            combo->setCurrentIndex(2);
        }
        unnamed.setItemText(2, QString());
        QCOMPARE(named.grab().toImage(), unnamed.grab().toImage());

        // The list is measured while it is open, since the popup gets its width on showing. It
        // must hold the icon and a full name side by side.
        named.showPopup();
        const QFontMetrics metrics(named.view()->font());
        QVERIFY(named.view()->width()
            > named.iconSize().width() + metrics.horizontalAdvance("Diagonal Cross Pattern"));
        named.hidePopup();
    }

    void fontSize_data()
    {
        itemColumns();
        const QStringList sizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
            "26", "28", "36", "48", "72"};
        for (int i = 0; i < sizes.size(); ++i)
            addItemRow(i, sizes.at(i), QVariant(), false);
    }
    void fontSize() { checkItem(new ZrFontSizeCombo, 16); }

    void zoom_data()
    {
        itemColumns();
        // Whole factors are ints and the others doubles, and checkItem() tells them apart: 100%
        // expects int 1, 110% expects double 1.1.
        const QList<QVariant> factors = {
            0.1, 0.25, 0.33, 0.5, 0.66, 0.75, 0.9, 1, 1.1, 1.2, 1.3, 1.4, 1.5, 2, 3, 4, 5, 8, 10};
        const QStringList texts = {"10%", "25%", "33%", "50%", "66%", "75%", "90%", "100%", "110%",
            "120%", "130%", "140%", "150%", "200%", "300%", "400%", "500%", "800%", "1000%"};
        for (int i = 0; i < texts.size(); ++i)
            addItemRow(i, texts.at(i), factors.at(i), false);
    }
    void zoom() { checkItem(new ZrZoomCombo, 19); }

    // The extra item goes in front and moves the others down by one: the 18 widths become 19 and
    // "0.25pt" goes from position 0 to 1. Indexes taken before the call are then off by one. The
    // added width has no data, while the added point style has code 0.
    void addedFirstItems()
    {
        ZrLineWidthCombo widths;
        widths.addZeroWidthItem();
        QCOMPARE(widths.count(), 19);
        QCOMPARE(widths.itemText(0), QString("0pt"));
        QVERIFY(!widths.itemData(0).isValid());
        QCOMPARE(widths.itemText(1), QString("0.25pt"));

        ZrPointStyleCombo points;
        points.addNoneItem();
        QCOMPARE(points.count(), 10);
        QCOMPARE(points.itemText(0), QString("None"));
        QCOMPARE(points.itemData(0), QVariant(0));
        QCOMPARE(points.itemData(1), QVariant(3));
    }

    void toolTips_data()
    {
        // The rows hold factories, not widgets, so each combo is built, owned and deleted inside
        // the test that checks it.
        QTest::addColumn<ComboFactory>("make");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("line style")
            << ComboFactory([] { return new ZrLineStyleCombo; }) << "Line Style";
        QTest::newRow("line width")
            << ComboFactory([] { return new ZrLineWidthCombo; }) << "Line Width";
        QTest::newRow("shade") << ComboFactory([] { return new ZrShadeStyleCombo; })
                               << "Brush Style";
        QTest::newRow("zoom") << ComboFactory([] { return new ZrZoomCombo; }) << "Zoom";
        QTest::newRow("arrow") << ComboFactory([] { return new ZrArrowCombo; }) << "";
    }
    void toolTips()
    {
        QFETCH(ComboFactory, make);
        QFETCH(QString, toolTip);
        const std::unique_ptr<QComboBox> combo(make());
        QCOMPARE(combo->toolTip(), toolTip);
    }

    // The expected sizes grow with the resolution and drop the fraction. From 55 x 19 at 96 dpi,
    // 120 dpi gives 68.75 x 23.75, expected as 68 x 23, and 144 dpi gives 82.5 x 28.5, expected as
    // 82 x 28. Rounding to nearest would break these rows.
    void iconSizesFollowTheResolution_data()
    {
        QTest::addColumn<ComboFactory>("make");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("iconSize");
        const ComboFactory anchor = [] { return new ZrAnchorStyleCombo; };
        const ComboFactory arrow = [] { return new ZrArrowCombo; };
        const ComboFactory lineEnd = [] { return new ZrLineEndCombo; };
        const ComboFactory breaks = [] { return new ZrBreakCombo; };
        const ComboFactory lineStyle = [] { return new ZrLineStyleCombo; };
        const ComboFactory point = [] { return new ZrPointStyleCombo; };
        const ComboFactory shade = [] { return new ZrShadeStyleCombo; };
        QTest::newRow("anchor 96") << anchor << 96 << QSize(55, 19);
        QTest::newRow("arrow 120") << arrow << 120 << QSize(68, 23);
        QTest::newRow("line end 120") << lineEnd << 120 << QSize(68, 23);
        QTest::newRow("break 144") << breaks << 144 << QSize(82, 28);
        QTest::newRow("line style 120") << lineStyle << 120 << QSize(68, 23);
        QTest::newRow("point 96") << point << 96 << QSize(15, 15);
        QTest::newRow("point 120") << point << 120 << QSize(18, 18);
        QTest::newRow("shade 120") << shade << 120 << QSize(96, 27);
    }
    void iconSizesFollowTheResolution()
    {
        QFETCH(ComboFactory, make);
        QFETCH(int, dpi);
        QFETCH(QSize, iconSize);
        // Set before the factory runs, so that the combo is built under the row's resolution.
        deviceDpi = dpi;
        const std::unique_ptr<QComboBox> combo(make());
        QCOMPARE(combo->iconSize(), iconSize);
        QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    void colorButtonStartsBlueWithoutText()
    {
        ZrColorButton button;
        QCOMPARE(button.color, QColor(Qt::blue));
        QCOMPARE(button.text(), QString());
        QCOMPARE(button.margin, 5.0);
    }

    void colorButtonChoosesThroughTheDialog()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrColorButton button;
        QSignalSpy changes(&button, &ZrColorButton::colorChange);
        // Setting the colour from code must stay silent; the signal is expected only for a choice
        // made in the dialog.
        button.setColor(QColor(1, 2, 3));
        QCOMPARE(changes.count(), 0);

        // One answer is queued for two openings, so the second finds none left. The requests
        // record the colour that each opening was given to start with.
        fake.colourAnswers << QColor(10, 20, 30, 40);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(fake.colourRequests, QList<QColor> {QColor(1, 2, 3)});
        QCOMPARE(button.color, QColor(10, 20, 30, 40));
        QCOMPARE(changes.count(), 1);

        // Cancelled: nothing changes.
        button.changeColor();
        QCOMPARE(fake.colourRequests.size(), 2);
        QCOMPARE(button.color, QColor(10, 20, 30, 40));
        QCOMPARE(changes.count(), 1);
    }

    // The expected margins fit a quarter of the height cut to a whole number, but at least 5: 30
    // gives 7.5 and so 7, 12 gives 3 and so 5, 40 gives 10.
    void colorButtonPaintsAnOpaqueSwatch_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("margin");
        QTest::newRow("30 high") << 30 << 7.0;
        QTest::newRow("12 high") << 12 << 5.0;
        QTest::newRow("40 high") << 40 << 10.0;
    }
    void colorButtonPaintsAnOpaqueSwatch()
    {
        QFETCH(int, height);
        QFETCH(double, margin);
        ZrColorButton button;
        button.setColor(QColor(200, 100, 50, 60));
        button.resize(60, height);
        ZrRecordingPaintDevice device(QSize(60, height));
        button.render(&device);
        QCOMPARE(button.margin, margin);
        // The swatch is painted over the button's own frame, so it is the last record. Its alpha
        // of 60 must come out as 255, and at height 30 with margin 7 the rectangle is 46 wide and
        // 16 high.
        const ZrPaintRecord swatch = device.records().constLast();
        QCOMPARE(swatch.kind, ZrPaintRecord::Rect);
        QCOMPARE(swatch.pen.style(), Qt::NoPen);
        QCOMPARE(swatch.brush.style(), Qt::SolidPattern);
        QCOMPARE(swatch.brush.color(), QColor(200, 100, 50, 255));
        QCOMPARE(swatch.rect, QRectF(margin, margin, 60 - 2 * margin, height - 2 * margin));
    }

    // Each mouse button must raise its own signal alone: a right click leaves clicked() silent,
    // and a left click leaves the right count at 1.
    void rightClickButtonReportsRightReleases()
    {
        QRightClickPushButton button;
        button.resize(40, 20);
        QSignalSpy right(&button, &QRightClickPushButton::rightClicked);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::RightButton);
        QCOMPARE(right.count(), 1);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(right.count(), 1);
        QCOMPARE(clicked.count(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its .moc has to be included after it.
ZR_TEST_MAIN(TestZrStylePickers)
#include "tst_zrstylepickers.moc"
