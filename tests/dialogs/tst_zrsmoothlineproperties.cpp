/*
 * Tests the curve properties dialog against curve figures built here, partly through the figure's
 * own showProperties and partly by loading and applying the dialog directly. In the first case a
 * callback queued in the shared ZrFakeInteraction plays the user: it works the widgets and returns
 * the dialog's result, and the test then inspects the figure. The callback must therefore be
 * queued before showProperties is called.
 */
#include "GADFactory.h"
#include "ZrDialogOpeners.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigSmoothLine.h"
#include "ZrShapeFigures.h"
#include "ZrSmoothLineProperties.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
/// A curve of the code through four points.
ZrFigSmoothLine *curve(GADFactory &registry, int code)
{
    // The cast is unchecked, so the code must be one the registry builds as a ZrFigSmoothLine.
    auto *figure = static_cast<ZrFigSmoothLine *>(registry.create(code, 0));
    for (const ZrVector &at :
        {ZrVector(1000, 1000), ZrVector(3000, 2000), ZrVector(5000, 1000), ZrVector(7000, 2000)}) {
        GADAttractedPoint candidate;
        candidate.position = at;
        figure->placeControlPoint(&candidate);
        // A true answer ends the creation, so a figure may take fewer than the four points;
        // callers read the count instead of assuming it.
        if (figure->nextCreationStep())
            break;
    }
    figure->recompute();
    return figure;
}

/// Presses the point button and reports its text and the dialog's title.
QString pressPointButton(QDialog *dialog)
{
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("controlPoint"));
    const QString text = button->text();
    // Changes a value before the click, so the caller can tell from lineType 1 that the button
    // also applied the dialog's other values.
    dialog->findChild<QRadioButton *>(QStringLiteral("double_2"))->setChecked(true);
    button->click();
    return text;
}
} // namespace

/// The curve dialog's point button and its Bezier form.
class TestZrSmoothLineProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShapeFigures();
        registerDialogOpeners();
    }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    /// On a control point the button deletes it, elsewhere it adds one at
    /// the click; either way the dialog's values are applied.
    void thePointButton_data()
    {
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QString>("text");
        // A change relative to the count before the dialog, not a total.
        QTest::addColumn<int>("pointsAfter");
        QTest::newRow("on a point") << QPoint(3000, 2000) << QStringLiteral("Delete Point") << -1;
        QTest::newRow("elsewhere") << QPoint(2000, 1500) << QStringLiteral("Add Point") << 1;
    }
    void thePointButton()
    {
        QFETCH(QPoint, click);
        QFETCH(int, pointsAfter);
        GADFactory registry;
        ZrFigSmoothLine *figure = curve(registry, ToolSmoothedCurve);
        const int before = figure->points.count();
        QString text;
        // Runs inside showProperties and hands back the result the button click left in the
        // dialog.
        ZrFakeInteraction::active().dialogAnswers << [&text](QDialog *dialog) {
            text = pressPointButton(dialog);
            return dialog->result();
        };
        figure->showProperties(nullptr, click, click);
        QTEST(text, "text");
        figure->recompute();
        QCOMPARE(figure->points.count(), before + pointsAfter);
        QCOMPARE(figure->curveData()->lineType, 1);
    }

    void theBezierForm()
    {
        GADFactory registry;
        ZrFigSmoothLine *figure = curve(registry, ToolBezierCurve);
        bool hidden = false;
        ZrFakeInteraction::active().dialogAnswers << [&hidden](QDialog *dialog) {
            // isHidden is true only for widgets hidden explicitly, whereas isVisible would also be
            // false while the dialog itself is not shown.
            hidden = dialog->findChild<QPushButton *>(QStringLiteral("controlPoint"))->isHidden()
                && dialog->findChild<QCheckBox *>(QStringLiteral("closeCurve"))->isHidden();
            return int(QDialog::Accepted);
        };
        // Set beforehand so that accepting the dialog with its hidden check box would show up as a
        // lost flag.
        figure->curveData()->closed = true;
        figure->showProperties(nullptr, QPoint(3000, 2000), QPoint());
        QVERIFY(hidden);
        QCOMPARE(ZrFakeInteraction::active().dialogRequests,
            QStringList {QStringLiteral("Bezier Curve Properties")});
        QVERIFY(figure->curveData()->closed);
    }

    void anUnreadableWidthKeepsTheSpacing()
    {
        GADFactory registry;
        ZrFigSmoothLine *figure = curve(registry, ToolSmoothedCurve);
        figure->curveData()->lineSpacing = 17;
        ZrSmoothLineProperties dialog;
        dialog.loadFigure(figure);
        QCOMPARE(dialog.width->text(), QStringLiteral("17"));
        dialog.width->setText(QStringLiteral("abc"));
        dialog.applyToFigure(figure);
        QCOMPARE(figure->curveData()->lineSpacing, 17);
        // Digits only, but above 2147483647, the largest 32-bit int, so it must be refused like
        // "abc" and leave 17 in place.
        dialog.width->setText(QStringLiteral("3000000000"));
        dialog.applyToFigure(figure);
        QCOMPARE(figure->curveData()->lineSpacing, 17);
    }
};

ZR_TEST_MAIN(TestZrSmoothLineProperties)
#include "tst_zrsmoothlineproperties.moc"
