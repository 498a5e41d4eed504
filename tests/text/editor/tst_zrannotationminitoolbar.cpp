/*
 * Checks how the mini toolbar shows an annotation's options in its controls and writes changes
 * back. setAnnotation binds the toolbar to an annotation and to the object that holds it, and
 * fills the controls without applying anything. A later change in a control goes into
 * annotation.options and is announced once through needUpdate, which the tests count with a
 * QSignalSpy. Without a bound annotation, or after the holder is destroyed, the controls write
 * nothing. Beeps and messages land in the shared ZrFakeInteraction, which init resets along with
 * the settings.
 */
#include "ZrAnnotationMiniToolbar.h"

#include "ZrAnchorStyleCombo.h"
#include "ZrAnnotation.h"
#include "ZrColorButton.h"
#include "ZrFakeInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Builds an annotation whose options are recognisable in the controls: a dashed blue rectangle
// pen, a fill with alpha 100 for the opacity slider, and moveWithPoint off so that one click turns
// it on.
ZrAnnotation annotationWith(int anchorType, Qt::PenStyle anchorStyle)
{
    ZrAnnotation annotation;
    annotation.options.anchorType = anchorType;
    annotation.options.anchorPen.pen.setStyle(anchorStyle);
    annotation.options.anchorPen.setWidthText(QStringLiteral("0.5pt"));
    annotation.options.rectPen.pen.setStyle(Qt::DashLine);
    annotation.options.rectPen.pen.setColor(Qt::blue);
    annotation.options.rectBrush = QBrush(QColor(10, 20, 30, 100));
    annotation.options.moveWithPoint = false;
    return annotation;
}

} // namespace

class TestZrAnnotationMiniToolbar : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void binding_data()
    {
        QTest::addColumn<int>("anchorType");
        QTest::addColumn<int>("anchorPenStyle");
        QTest::addColumn<bool>("anchorEnabled");
        QTest::addColumn<int>("anchorIndex");
        QTest::addColumn<int>("penStyleIndex");
        QTest::newRow("anchor 3, dotted") << 3 << int(Qt::DotLine) << true << 3 << 1;
        // Type 8 disables the anchor controls and leaves the anchor combo without a selection,
        // index -1.
        QTest::newRow("no anchor") << 8 << int(Qt::SolidLine) << false << -1 << 0;
        // A pen style the combo does not list gives index -1 as well, but the anchor controls stay
        // enabled.
        QTest::newRow("style outside the list") << 2 << int(Qt::CustomDashLine) << true << 2 << -1;
    }

    void binding()
    {
        QFETCH(int, anchorType);
        QFETCH(int, anchorPenStyle);
        QFETCH(bool, anchorEnabled);
        QFETCH(int, anchorIndex);
        QFETCH(int, penStyleIndex);
        ZrAnnotation annotation = annotationWith(anchorType, Qt::PenStyle(anchorPenStyle));
        QObject figure; // the edited figure that holds the annotation
        ZrAnnotationMiniToolbar toolbar;
        // The spy is attached before setAnnotation, so a signal sent while the controls are being
        // filled would be counted.
        QSignalSpy updates(&toolbar, &ZrAnnotationMiniToolbar::needUpdate);
        toolbar.setAnnotation(&annotation, &figure);
        QCOMPARE(updates.count(), 0); // writing the controls applies nothing
        QCOMPARE(toolbar.ui->anchorStyle->isEnabled(), anchorEnabled);
        QCOMPARE(toolbar.ui->penStyle->isEnabled(), anchorEnabled);
        QCOMPARE(toolbar.ui->penWidth->isEnabled(), anchorEnabled);
        QCOMPARE(toolbar.ui->penColor->isEnabled(), anchorEnabled);
        // The rectangle's controls do not depend on the anchor; this one stays enabled in the "no
        // anchor" row too.
        QVERIFY(toolbar.ui->penStyle_2->isEnabled());
        QCOMPARE(toolbar.ui->anchorStyle->currentIndex(), anchorIndex);
        QCOMPARE(toolbar.ui->penStyle->currentIndex(), penStyleIndex);
        QCOMPARE(toolbar.ui->penWidth->currentText(), QStringLiteral("0.5pt"));
        QCOMPARE(toolbar.ui->penStyle_2->currentData().toInt(), int(Qt::DashLine));
        QCOMPARE(toolbar.ui->penColor_2->color, QColor(Qt::blue));
        QCOMPARE(toolbar.ui->ShadeOpacity->value(), 100);
        QVERIFY(!toolbar.ui->moveWithPoint->isChecked());

        // Another control's change keeps what the empty combos cannot say.
        toolbar.ui->penColor_2->setColor(Qt::red);
        // The signal is sent by hand. The count of 1 below also means that setColor alone triggers
        // no update.
        emit toolbar.ui->penColor_2->colorChange();
        QCOMPARE(updates.count(), 1);
        QCOMPARE(annotation.options.rectPen.pen.color(), QColor(Qt::red));
        // A combo at index -1 leaves the option as it was: the type stays 8 in the "no anchor"
        // row, and the pen stays CustomDashLine in the last row.
        QCOMPARE(annotation.options.anchorType, anchorType);
        QCOMPARE(int(annotation.options.anchorPen.pen.style()), anchorPenStyle);
        // The slider carries just the alpha, so the colour 10, 20, 30 has to survive the write.
        QCOMPARE(annotation.options.rectBrush.color(), QColor(10, 20, 30, 100));
    }

    void applyTable_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("anchor style") << "anchorStyle";
        QTest::newRow("rectangle style") << "penStyle_2";
        QTest::newRow("move with point") << "moveWithPoint";
        QTest::newRow("opacity released") << "ShadeOpacity";
    }

    void applyTable()
    {
        QFETCH(QString, control);
        ZrAnnotation annotation = annotationWith(2, Qt::SolidLine);
        QObject figure; // the edited figure that holds the annotation
        ZrAnnotationMiniToolbar toolbar;
        toolbar.setAnnotation(&annotation, &figure);
        // Created after the binding, so the count covers nothing but the change made below.
        QSignalSpy updates(&toolbar, &ZrAnnotationMiniToolbar::needUpdate);
        if (control == QLatin1String("anchorStyle")) {
            toolbar.ui->anchorStyle->setCurrentIndex(5);
            QCOMPARE(annotation.options.anchorType, 5);
        } else if (control == QLatin1String("penStyle_2")) {
            // The entry is looked up by the pen style in its item data, so the test does not
            // depend on the order of the combo.
            toolbar.ui->penStyle_2->setCurrentIndex(
                toolbar.ui->penStyle_2->findData(int(Qt::DotLine)));
            QCOMPARE(annotation.options.rectPen.pen.style(), Qt::DotLine);
        } else if (control == QLatin1String("moveWithPoint")) {
            toolbar.ui->moveWithPoint->click();
            QVERIFY(annotation.options.moveWithPoint);
        } else {
            // Moving the slider applies nothing yet: the alpha stays at 100 until sliderReleased
            // brings it to 200. A drag thus yields one update and not one for each step.
            toolbar.ui->ShadeOpacity->setValue(200);
            QCOMPARE(updates.count(), 0);
            QCOMPARE(annotation.options.rectBrush.color().alpha(), 100);
            emit toolbar.ui->ShadeOpacity->sliderReleased();
            QCOMPARE(annotation.options.rectBrush.color().alpha(), 200);
        }
        // Holds for all branches: one user action gives one signal.
        QCOMPARE(updates.count(), 1);
    }

    void unboundDoesNothing()
    {
        ZrAnnotationMiniToolbar toolbar;
        QSignalSpy updates(&toolbar, &ZrAnnotationMiniToolbar::needUpdate);
        toolbar.setAnnotation(nullptr, nullptr);
        toolbar.updateFigure();
        toolbar.setAsDefault();
        QCOMPARE(updates.count(), 0);
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
        // Unlike the calls above, parameters still reports when unbound, with a message whose text
        // is empty.
        toolbar.parameters();
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QCOMPARE(ZrFakeInteraction::active().messages[0].text, QString());
    }

    /// The toolbar left on screen after its figure went (a closed
    /// document) is unbound: its controls write nowhere.
    void aGoneFigureUnbindsTheToolbar()
    {
        ZrAnnotation annotation = annotationWith(2, Qt::SolidLine);
        ZrAnnotationMiniToolbar toolbar;
        // Held by pointer so that the figure can be destroyed in the middle of the test, while the
        // annotation lives on and can be inspected for unwanted writes.
        auto figure = std::make_unique<QObject>();
        toolbar.setAnnotation(&annotation, figure.get());
        QVERIFY(toolbar.annotation);
        figure.reset();
        QVERIFY(!toolbar.annotation);
        QSignalSpy updates(&toolbar, &ZrAnnotationMiniToolbar::needUpdate);
        toolbar.ui->moveWithPoint->click();
        toolbar.setAsDefault();
        QCOMPARE(updates.count(), 0);
        // The option began as false, and the click would have made it true had the toolbar still
        // been bound.
        QVERIFY(!annotation.options.moveWithPoint);
        QCOMPARE(ZrFakeInteraction::active().beeps, 0);
    }

    void setAsDefaultWritesAnnotationGroup()
    {
        ZrAnnotation annotation = annotationWith(4, Qt::SolidLine);
        QObject figure; // the edited figure that holds the annotation
        ZrAnnotationMiniToolbar toolbar;
        toolbar.setAnnotation(&annotation, &figure);
        // No colorChange is sent here, so the annotation turns green just because setAsDefault
        // applies the controls before it stores them.
        toolbar.ui->penColor_2->setColor(Qt::green);
        toolbar.setAsDefault();
        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QCOMPARE(annotation.options.rectPen.pen.color(), QColor(Qt::green));
        // Loaded into a fresh object, so the values must have come through the settings, which
        // init had cleared.
        ZrOptionsAnnotation stored;
        stored.loadSettings(QStringLiteral("Annotation"));
        QCOMPARE(stored.anchorType, 4);
        QCOMPARE(stored.rectPen.pen.color(), QColor(Qt::green));
    }

    void parameterList()
    {
        ZrAnnotation annotation;
        annotation.addParameter(QStringLiteral("a"), QStringLiteral("2"));
        // A parameter with an empty name is left out of the list, so the message has a single
        // line.
        annotation.addParameter(QString(), QStringLiteral("9"));
        QObject figure; // the edited figure that holds the annotation
        ZrAnnotationMiniToolbar toolbar;
        toolbar.setAnnotation(&annotation, &figure);
        toolbar.parameters();
        const auto &messages = ZrFakeInteraction::active().messages;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("Available Parameters"));
        // The layout is name, three spaces, equals sign, three spaces, value, and a CR LF after
        // the line.
        QCOMPARE(messages[0].text, QStringLiteral("a   =   2\r\n"));
        QCOMPARE(messages[0].icon, QMessageBox::Information);
    }
};

ZR_TEST_MAIN(TestZrAnnotationMiniToolbar)
#include "tst_zrannotationminitoolbar.moc"
