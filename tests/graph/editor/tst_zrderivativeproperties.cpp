/*
 * Drives the tangent/secant properties dialog against a real graph and checks what it shows, what
 * it writes and when. The tests build a graph with one selected line, open the dialog on it,
 * change its widgets and read the result back from the line, the graph's options or the saved
 * settings. Edits in the form reach the line at once, while the defaults are stored only on
 * request. The preview is tested both as plain text and as grabbed pixels.
 */
#include "ZrColorButton.h"
#include "ZrDerivativeProperties.h"
#include "ZrFakeInteraction.h"
#include "ZrGraphFixture.h"
#include "ZrGraphedPreview.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {
/// A graph of a polar function and y = x^2 with one selected line on the
/// function given, compiled by a page draw.
struct DialogFixture
{
    // Function 0 is the polar one and function 1 is y=x^2. The default of 1 puts the line on a
    // function the dialog can list; tests pass 0 to get one it cannot.
    explicit DialogFixture(int function = 1) : f({"r=2theta", "y=x^2"})
    {
        // The tests keep this pointer so they can read the same object that the dialog edits
        // through the graph's list.
        line = new ZrTangentLine;
        line->functionIndex = function;
        line->atText = "1";
        line->deltaText = "2";
        line->pen = ZrPen(QColor(0, 0, 255));
        line->pen.setWidthPt(1.0);
        f.graph->tangentLines.append(line);
        f.graph->selectedTangentLine = 0;
        f.draw();
    }
    ZrGraphFixture f;
    ZrTangentLine *line;
};
} // namespace

class TestZrDerivativeProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so defaults stored by one
    // test cannot reach the next.
    void init() { ZrTestApp::clearSettings(); }
    void listsOnlyGraphableFunctions();
    void secantEnablesDeltaAtOnce();
    void previewText_data();
    void previewText();
    void previewFontSize();
    void previewShowsWhatIsGraphed_data();
    void previewShowsWhatIsGraphed();
    void setAsDefaultWritesTheForm();
    void untouchedOkKeepsWhatTheFormCannotShow();
    void withoutGraphOrLine();
};

// The line starts on function 0, which the list leaves out, so no row is current at first. Row
// numbers and function indexes differ: row 0 carries item data 1, and choosing it must store 1 in
// the line, not 0.
void TestZrDerivativeProperties::listsOnlyGraphableFunctions()
{
    DialogFixture d(0);
    ZrDerivativeProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.objectName(), QString("ZrDerivativeProperties"));
    QCOMPARE(dialog.windowTitle(), QString("Tangent/Secant Line Properties"));
    QCOMPARE(dialog.firstFunction->count(), 1);
    QCOMPARE(dialog.firstFunction->itemText(0), QString("y=x^2"));
    QCOMPARE(dialog.firstFunction->itemData(0).toInt(), 1);
    QCOMPARE(dialog.firstFunction->currentIndex(), -1);
    QCOMPARE(dialog.at->text(), QString("1"));
    QCOMPARE(dialog.delta->text(), QString("2"));
    QVERIFY(dialog.tangent->isChecked());
    QVERIFY(!dialog.delta->isEnabled());
    dialog.firstFunction->setCurrentIndex(0);
    QCOMPARE(d.line->functionIndex, 1);
    // Typing reaches the line at once.
    dialog.at->setText("2.5");
    QCOMPARE(d.line->atText, QString("2.5"));
}

// Uses real mouse clicks, so the window has to be exposed first. A line's kind is 1 for a secant
// and 0 for a tangent, and delta is enabled only for the secant.
void TestZrDerivativeProperties::secantEnablesDeltaAtOnce()
{
    DialogFixture d;
    ZrDerivativeProperties dialog(d.f.graph.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.secant, Qt::LeftButton);
    QVERIFY(dialog.secant->isChecked());
    QVERIFY(dialog.delta->isEnabled());
    QCOMPARE(d.line->kind, 1);
    QTest::mouseClick(dialog.tangent, Qt::LeftButton);
    QVERIFY(!dialog.delta->isEnabled());
    QCOMPARE(d.line->kind, 0);
}

// Covers which prefixes are dropped. "f(x) =" and "Y =" go, along with the spaces after them, but
// "x=" stays because it is part of the relation. A secant adds the delta after the point: at 1 and
// delta 2 end in "@(x = 1 trix = 2)".
void TestZrDerivativeProperties::previewText_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("tangent");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("text");

    QTest::newRow("f(x) =") << "f(x) = x^2" << true << "x"
                            << "d/dx x^2 @(x = 1)";
    QTest::newRow("bare") << "x^2" << true << "x"
                          << "d/dx x^2 @(x = 1)";
    QTest::newRow("Y =, secant") << "Y =  x^2+1" << false << "x"
                                 << "(tri)/(trix) x^2+1 @(x = 1 trix = 2)";
    QTest::newRow("x = kept") << "x=y^2" << true << "x"
                              << "d/dx x=y^2 @(x = 1)";
    // A parametric curve's line is at its parameter.
    QTest::newRow("parametric") << "x=3cos(t);y=2sin(t)" << true << "t"
                                << "d/dx x=3cos(t);y=2sin(t) @(t = 1)";
    QTest::newRow("parametric secant") << "x=3cos(t);y=2sin(t)" << false << "t"
                                       << "(tri)/(trix) x=3cos(t);y=2sin(t) @(t = 1 trit = 2)";
}

// Checks the text builder alone, then the variable a drawn graph reports. Only text with a
// semicolon is graphed as typed; the other rows all expect x, so y=x^2 stands in for them.
void TestZrDerivativeProperties::previewText()
{
    QFETCH(QString, function);
    QFETCH(bool, tangent);
    QFETCH(QString, variable);
    QFETCH(QString, text);
    QCOMPARE(ZrDerivativeProperties::previewText(function, "1", "2", tangent, variable), text);
    // The graph's function decides the variable.
    ZrGraphFixture f({function.contains(';') ? function : QStringLiteral("y=x^2")});
    f.draw();
    QCOMPARE(ZrTangentLine::variableOf(f.function(0)), variable);
}

void TestZrDerivativeProperties::previewFontSize()
{
    DialogFixture d;
    ZrDerivativeProperties dialog(d.f.graph.get());
    dialog.firstFunction->setCurrentIndex(0);
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QRect box(0, 0, 330, 100);
    const double shortSize = dialog.previewPointSize(&painter, box);
    QVERIFY(shortSize > 0);
    QVERIFY(shortSize <= 30.0);
    // Makes 121 characters out of the single "1", so the size that fits the same box must fall
    // below half.
    dialog.at->setText(QString("1+").repeated(60) + "1");
    const double longSize = dialog.previewPointSize(&painter, box);
    QVERIFY(longSize > 0);
    QVERIFY2(longSize < shortSize / 2, qPrintable(QString::number(longSize)));
    // The dialog paints its preview without trouble.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.repaint();
}

void TestZrDerivativeProperties::previewShowsWhatIsGraphed_data()
{
    ZrGraphedPreview::addRows();
}

/// The preview lays the function out as the graph reads it, as the
/// function pages do.
void TestZrDerivativeProperties::previewShowsWhatIsGraphed()
{
    // Each call builds a new graph and dialog, so the images compared differ only through the
    // function text.
    ZrGraphedPreview::compare([](const QString &function) {
        ZrGraphFixture f({function});
        auto *line = new ZrTangentLine;
        line->functionIndex = 0;
        line->atText = "3";
        f.graph->tangentLines.append(line);
        f.graph->selectedTangentLine = 0;
        f.draw();
        ZrDerivativeProperties dialog(f.graph.get());
        dialog.firstFunction->setCurrentIndex(0);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return QImage();
        // Only the frame is grabbed. The function list holds the text as typed, which differs
        // between the two spellings even when their previews match.
        return dialog.grab(dialog.frame->geometry()).toImage();
    });
}

void TestZrDerivativeProperties::setAsDefaultWritesTheForm()
{
    DialogFixture d;
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    // Clears the beep count so that the single beep expected below comes from the button.
    fake.reset();
    ZrDerivativeProperties dialog(d.f.graph.get());
    dialog.penColor->setColor(QColor(0, 200, 0));
    dialog.penWidth->setEditText("3pt");
    dialog.penStyle->setCurrentIndex(dialog.penStyle->findData(int(Qt::DashLine)));
    dialog.secant->setChecked(true);
    QTest::mouseClick(dialog.setAsDefault, Qt::LeftButton);
    QCOMPARE(fake.beeps, 1);
    {
        QSettings settings;
        settings.beginGroup("ZrG-Derivative");
        QCOMPARE(settings.value("Style").toInt(), 1);
        const QPen pen = settings.value("Pen").value<QPen>();
        QCOMPARE(pen.color(), QColor(0, 200, 0));
        QCOMPARE(pen.style(), Qt::DashLine);
    }
    // The button also updates the open graph's own options, not just the saved group. The point
    // width is checked here, as 3.0 from the typed "3pt".
    const ZrOptionDerivative &defaults = d.f.graph->options.derivative;
    QCOMPARE(defaults.style, 1);
    QCOMPARE(defaults.pen.pen.color(), QColor(0, 200, 0));
    QCOMPARE(defaults.pen.widthPt, 3.0);
    // The line is as it was; Cancel keeps the group written.
    QCOMPARE(d.line->kind, 0);
    QCOMPARE(d.line->pen.pen.color(), QColor(0, 0, 255));
    QCOMPARE(d.line->pen.widthPt, 1.0);
    dialog.reject();
    QCOMPARE(QSettings().value("ZrG-Derivative/Style").toInt(), 1);
    // A new graph line takes those defaults.
    ZrOptionDerivative read;
    read.readSettings("ZrG-Derivative");
    QCOMPARE(read.style, 1);
    QCOMPARE(read.pen.pen.color(), QColor(0, 200, 0));
}

// Neither the polar function nor a custom dash has an entry in its combo, so both show index -1.
// Accepting must treat -1 as "no choice" and leave the line's values alone rather than write it
// back.
void TestZrDerivativeProperties::untouchedOkKeepsWhatTheFormCannotShow()
{
    DialogFixture d(0);
    d.line->pen.pen.setStyle(Qt::CustomDashLine);
    ZrDerivativeProperties dialog(d.f.graph.get());
    QCOMPARE(dialog.penStyle->currentIndex(), -1);
    dialog.accept();
    QCOMPARE(d.line->pen.pen.style(), Qt::CustomDashLine);
    QCOMPARE(d.line->functionIndex, 0);
    QCOMPARE(d.line->pen.pen.color(), QColor(0, 0, 255));
    QCOMPARE(d.line->pen.widthPt, 1.0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// With a null graph, the update and store calls must return without effect, and lineIndex stays
// -1.
void TestZrDerivativeProperties::withoutGraphOrLine()
{
    ZrDerivativeProperties none(nullptr);
    none.updateOptions();
    none.updateWidgets();
    none.storeAsDefault();
    QCOMPARE(none.lineIndex, -1);
    QCOMPARE(none.firstFunction->count(), 0);

    DialogFixture d;
    // The line is still in the graph but no longer selected, so the typed 7 must not reach it and
    // its text stays "1".
    d.f.graph->selectedTangentLine = -1;
    ZrDerivativeProperties dialog(d.f.graph.get());
    QVERIFY(dialog.at->text().isEmpty());
    dialog.at->setText("7");
    dialog.accept();
    QCOMPARE(d.line->atText, QString("1"));
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    // With no line to preview, the point size is 0, unlike the positive sizes found for a selected
    // line.
    QCOMPARE(dialog.previewPointSize(&painter, QRect(0, 0, 100, 100)), 0.0);
}

ZR_TEST_MAIN(TestZrDerivativeProperties)
#include "tst_zrderivativeproperties.moc"
