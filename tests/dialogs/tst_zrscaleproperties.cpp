/*
 * Tests the dialogs of the number line and the unit circle on figures that a factory builds from
 * their tool codes, which is why initTestCase() registers the figures first. The usual path is
 * record to widgets by loadFigure(), a change or none, then widgets to record by applyToFigure().
 * The pen tests load from one figure and apply to another, so a pen can arrive only by way of the
 * widgets. One unit circle test runs through showProperties() and also sees the figure re-read its
 * record afterwards.
 */
#include "GADFactory.h"
#include "ZrBreakCombo.h"
#include "ZrColorButton.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingFigures.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigNumberLine.h"
#include "ZrFigUnitCircle.h"
#include "ZrFontSizeCombo.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberLineProperties.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"
#include "ZrUnitCircleProperties.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
/// Distinct pens, one per row: a listed style, a width text, a colour.
ZrPen rowPen(int row)
{
    // The dotted style occurs twice, at rows 1 and 5, but the hue of 40 per row and the width
    // still tell those rows apart: row 1 is "2.5pt" with hue 40, row 5 is "6.5pt" with hue 200.
    const Qt::PenStyle styles[] = {
        Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::SolidLine, Qt::DashDotDotLine, Qt::DotLine};
    ZrPen pen;
    pen.pen.setStyle(styles[row % 6]);
    pen.pen.setColor(QColor::fromHsv(40 * row, 200, 200));
    pen.setWidthText(QString::number(row + 1) + QStringLiteral(".5pt"));
    return pen;
}

bool samePen(const ZrPen &a, const ZrPen &b)
{
    // Compares the width both as text and in points, since a pen stores the two side by side and
    // either could be lost on the way.
    return a.pen.style() == b.pen.style() && a.pen.color() == b.pen.color()
        && a.widthText == b.widthText && a.widthPt == b.widthPt;
}

template<typename Figure> Figure *placed(GADFactory &registry, int code)
{
    // The cast is unchecked, so the tool code has to be the one that creates a Figure.
    auto *figure = static_cast<Figure *>(registry.create(code, 0));
    const ZrVector corners[] = {{5000, 5000}, {9000, 5000}, {9000, 6000}, {5000, 6000}};
    // Stops at the figure's own number of points or at four, whichever comes first, so one helper
    // serves figures with fewer points.
    for (int k = 0; k < figure->points.count() && k < 4; ++k)
        figure->points.editPoint(k)->position = corners[k];
    // The points are brought up to date before recompute(), so the figure is worked out from the
    // corners just set.
    figure->points.updatePositions();
    figure->recompute();
    return figure;
}
} // namespace

/// The number line's and the unit circle's dialogs.
class TestZrScaleProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The factories in the tests create figures by code, and showProperties() needs an opener
        // for its dialog, so both kinds are registered before the first test.
        registerDrawingFigures();
        registerShapeFigures();
        registerInstrumentFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    /// "Allow Broken Scales" enables the break picker, "Fixed" the scale,
    /// at loading and at each click.
    void numberLineEnabling_data()
    {
        QTest::addColumn<bool>("allowBroken");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("neither") << false << false;
        QTest::newRow("broken, free") << true << false;
        QTest::newRow("fixed") << false << true;
        QTest::newRow("broken, fixed") << true << true;
    }
    void numberLineEnabling()
    {
        QFETCH(bool, allowBroken);
        QFETCH(bool, fixed);
        GADFactory registry;
        auto *line = placed<ZrFigNumberLine>(registry, ToolNumberLine);
        line->numberLineData()->allowBrokenScale = allowBroken;
        line->numberLineData()->fixed = fixed;
        ZrNumberLineProperties dialog;
        dialog.loadFigure(line);
        // First the state straight after loading; the clicks below must then turn both around.
        QCOMPARE(dialog.breakStyle->isEnabled(), allowBroken);
        QCOMPARE(dialog.scale->isEnabled(), fixed);
        // click() toggles the check box, but a radio button that is already on would ignore it, so
        // the next line clicks whichever of the two is off. In the row "fixed" that is free, and
        // the scale goes from enabled to disabled.
        dialog.allowBroken->click();
        (fixed ? dialog.free : dialog.fixed)->click();
        QCOMPARE(dialog.breakStyle->isEnabled(), !allowBroken);
        QCOMPARE(dialog.scale->isEnabled(), !fixed);
    }

    /// The fields reach the record as typed: the scale also while its
    /// field is disabled, "Use Brackets" as circles off, the reversal.
    void numberLineFieldsAsTyped()
    {
        GADFactory registry;
        auto *line = placed<ZrFigNumberLine>(registry, ToolNumberLine);
        ZrEditDataNumberLine *record = line->numberLineData();
        // Starting out fixed makes the click on free a real change, which disables the scale
        // before its text is set.
        record->fixed = true;
        ZrNumberLineProperties dialog;
        dialog.loadFigure(line);
        dialog.free->click();
        dialog.scale->setText(QStringLiteral("25mm"));
        // The record takes the text as it stands, without asking whether it reads as a length.
        dialog.minor->setText(QStringLiteral("abc"));
        dialog.useBrackets->setChecked(true);
        dialog.reverseAxis->setChecked(true);
        // findData() looks the item up by its stored value, so the check for breakType 3 does not
        // depend on the order of the list.
        dialog.breakStyle->setCurrentIndex(dialog.breakStyle->findData(3));
        dialog.applyToFigure(line);
        QVERIFY(!dialog.scale->isEnabled());
        QVERIFY(!record->fixed);
        QCOMPARE(record->scale, QStringLiteral("25mm"));
        QCOMPARE(record->minor, QStringLiteral("abc"));
        QVERIFY(!record->useCircles);
        QVERIFY(record->reverseScale);
        QCOMPARE(record->breakType, 3);
    }

    /// The numbers' font size: shown whole, a length in points, a size
    /// that does not read keeps the size.
    void numberLineFontSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        // A null string means that the field is left alone. The 9.6 is shown rounded as "10", and
        // that text is read back on apply, so even an untouched OK stores 10.
        QTest::newRow("untouched 9.6") << QString() << 10.0;
        // 5 mm are 5 / 25.4 * 72 = 14.173 points, which is why the comparison allows 0.01.
        QTest::newRow("5mm") << QStringLiteral("5mm") << 14.173;
        QTest::newRow("0 keeps") << QStringLiteral("0") << 9.6;
        QTest::newRow("words keep") << QStringLiteral("big") << 9.6;
    }
    void numberLineFontSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        GADFactory registry;
        auto *line = placed<ZrFigNumberLine>(registry, ToolNumberLine);
        line->numberLineData()->font.setPointSizeF(9.6);
        ZrNumberLineProperties dialog;
        dialog.loadFigure(line);
        QCOMPARE(dialog.fontRow.font.size->currentText(), QStringLiteral("10"));
        if (!typed.isNull())
            dialog.fontRow.font.size->setEditText(typed);
        dialog.applyToFigure(line);
        QVERIFY2(std::fabs(line->numberLineData()->font.pointSizeF() - points) < 0.01,
            qPrintable(QString::number(line->numberLineData()->font.pointSizeF())));
    }

    /// Each interval's pen row carries its own pen, through a second figure.
    void numberLinePensRoundTrip()
    {
        GADFactory registry;
        auto *from = placed<ZrFigNumberLine>(registry, ToolNumberLine);
        auto *to = placed<ZrFigNumberLine>(registry, ToolNumberLine);
        // Three different pens, so that two rows exchanged in the dialog would be noticed.
        for (int k = 0; k < 3; ++k)
            from->numberLineData()->pens[size_t(k)] = rowPen(k);
        ZrNumberLineProperties dialog;
        dialog.loadFigure(from);
        // The widgets' names count from 1 while the pens count from 0: lineWidth_2 shows
        // rowPen(1), whose width text is "2.5pt".
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("lineWidth_2"))->currentText(),
            QStringLiteral("2.5pt"));
        dialog.applyToFigure(to);
        for (int k = 0; k < 3; ++k)
            QVERIFY2(samePen(to->numberLineData()->pens[size_t(k)], rowPen(k)),
                qPrintable(QString::number(k)));
    }

    /// The six rows in their order: angle line, sine, cosine, tangent,
    /// cotangent, arc.
    void unitCirclePensRoundTrip()
    {
        using R = ZrEditDataUnitCircle;
        // Matched by index with the widget names below; the order is that of the dialog's rows,
        // and a pen moved in one list has to move in the other.
        ZrPen R::*const order[]
            = {&R::linePen, &R::sinPen, &R::cosPen, &R::tanPen, &R::cotPen, &R::arcPen};
        const char *const widths[]
            = {"lineWidth", "sineWidth", "cosWidth", "tanWidth", "cotWidth", "arcWidth"};
        GADFactory registry;
        auto *from = placed<ZrFigUnitCircle>(registry, ToolUnitCircle);
        auto *to = placed<ZrFigUnitCircle>(registry, ToolUnitCircle);
        for (int k = 0; k < 6; ++k)
            from->unitCircleData()->*order[k] = rowPen(k);
        ZrUnitCircleProperties dialog;
        dialog.loadFigure(from);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(dialog.findChild<QComboBox *>(QLatin1String(widths[k]))->currentText(),
                rowPen(k).widthText);
        dialog.applyToFigure(to);
        // The target has its own pens until the apply, so equality here means that each row was
        // both loaded and written in the same place.
        for (int k = 0; k < 6; ++k)
            QVERIFY2(samePen(to->unitCircleData()->*order[k], rowPen(k)),
                qPrintable(QString::number(k)));
    }

    /// A degree mark loaded with "Radians" checked: after OK the figure's
    /// re-read makes it degrees. "ShowAxes" is written from the record.
    void unitCircleAngleAndDefaults()
    {
        GADFactory registry;
        auto *circle = placed<ZrFigUnitCircle>(registry, ToolUnitCircle);
        ZrEditDataUnitCircle *record = circle->unitCircleData();
        record->angleText = QStringLiteral("30`");
        record->angleMode = ZrEditDataUnitCircle::PiRadians;
        record->showAxes = false;
        // Captured by reference and filled while showProperties() runs; the dialog is not
        // available to the test after that call.
        bool radiansShown = false;
        ZrFakeInteraction::active().dialogAnswers << [&radiansShown](QDialog *dialog) {
            radiansShown
                = dialog->findChild<QRadioButton *>(QStringLiteral("radians"))->isChecked();
            dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"))->click();
            return int(QDialog::Accepted);
        };
        QCOMPARE(circle->showProperties(nullptr, QPoint(), QPoint()), 0);
        QVERIFY(radiansShown);
        // The mark in the text wins over the mode: "30`" makes the record Degrees although
        // PiRadians was loaded, and the figure's angle becomes 30 * pi / 180, about 0.5236.
        QCOMPARE(record->angleMode, int(ZrEditDataUnitCircle::Degrees));
        QVERIFY(std::fabs(circle->angle - 30 * M_PI / 180) < 1e-9);
        QCOMPARE(QSettings().value(QStringLiteral("UnitCircle/ShowAxes")).toBool(), false);
    }

    /// A width typed as 2.5 gives a 2.5 pt pen; the next dialog shows the
    /// "2.5" it stores.
    void unitCircleWidthAsTyped()
    {
        GADFactory registry;
        auto *circle = placed<ZrFigUnitCircle>(registry, ToolUnitCircle);
        {
            ZrUnitCircleProperties dialog;
            dialog.loadFigure(circle);
            // Without a unit the number counts as points, and the text is stored as typed, so the
            // second dialog shows "2.5" and not "2.5pt".
            dialog.pens[ZrUnitCircleProperties::TangentLine].width->setEditText(
                QStringLiteral("2.5"));
            dialog.applyToFigure(circle);
        }
        QCOMPARE(circle->unitCircleData()->tanPen.widthPt, 2.5);
        ZrUnitCircleProperties next;
        next.loadFigure(circle);
        QCOMPARE(next.pens[ZrUnitCircleProperties::TangentLine].width->currentText(),
            QStringLiteral("2.5"));
    }

    void aNullFigureChangesNothing()
    {
        ZrNumberLineProperties line;
        line.loadFigure(nullptr);
        // Called with no figure loaded: neither this nor the apply after it may store a default,
        // which the empty settings at the end confirm for both dialogs.
        line.setAsDefault();
        line.applyToFigure(nullptr);
        ZrUnitCircleProperties circle;
        circle.loadFigure(nullptr);
        circle.setAsDefault();
        circle.applyToFigure(nullptr);
        QVERIFY(QSettings().allKeys().isEmpty());
    }
};

ZR_TEST_MAIN(TestZrScaleProperties)
#include "tst_zrscaleproperties.moc"
