#include "ZrGraphLessonWindow.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrConstantController.h"
#include "ZrConstantWidget.h"
#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingTestState.h"
#include "ZrEditDataLine.h"
#include "ZrFakeInteraction.h"
#include "ZrFigLine.h"
#include "ZrFigStat.h"
#include "ZrFigure.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineProperties.h"
#include "ZrLinePropertiesCartesian.h"
#include "ZrLineWidthCombo.h"
#include "ZrProgram.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSMainWidget.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace ZrProgramTest;

namespace {
QList<int> typeCodes(ZrDrawWidget *drawPage)
{
    QList<int> codes;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        codes << figure->typeCode;
    return codes;
}

using ZrProgramTest::UndoMark;

bool drawPageLocked(ZrDrawWidget *drawPage)
{
    return drawPage->isAnySelectedLocked();
}

/// The real window, sized, shown and past its interview.
std::unique_ptr<ZrDraw5> shownWindow()
{
    auto window = start();
    window->resize(1000, 750);
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("window not exposed");
    window->interviewWizard.hide();
    return window;
}

void sendKey(ZrDraw5 &window, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window.collection, &event);
}

void sendMouse(ZrDraw5 &window, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QWidget *target = window.collection;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

ZrConstantWidget *constantRow(ZrDraw5 &window, int index)
{
    auto *panel = qobject_cast<ZrConstantController *>(window.drawCollection()->constantsPanel());
    return panel ? panel->row(index) : nullptr;
}

template<typename Control> Control *control(ZrConstantWidget *row, const char *name)
{
    return row->findChild<Control *>(QLatin1String(name));
}

void typeValue(ZrConstantWidget *row, const QString &text)
{
    QLineEdit *value = control<QLineEdit>(row, "value");
    value->selectAll();
    QTest::keyClicks(value, text);
    QTest::keyClick(value, Qt::Key_Return);
}
/// The page's constants as stored.
QByteArray constantBytes(ZrDrawWidget &drawPage)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int i = 0; i < ZrConstantSet::constantCount; ++i)
        drawPage.constants.constant(i)->write(out);
    return bytes;
}

/// Drags a row's slider two places, as the pointer does.
void dragTwoPlaces(ZrConstantWidget *row)
{
    QSlider *slider = control<QSlider>(row, "valueSlider");
    slider->setSliderDown(true);
    QTest::qWait(ZrConstantWidget::emitInterval + 10);
    slider->setSliderPosition(2);
    slider->setSliderDown(false);
}
} // namespace

/// Each change a user makes is one undo step that changes what it undoes;
/// a gesture or dialog that changes nothing leaves the undo list, the redo
/// history and the modified mark as they were.
class TestZrEditSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZrProgram::registerAll(); }
    void init()
    {
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        ZrFakeInteraction::active().reset();
        QApplication::clipboard()->clear();
    }
    void cleanup()
    {
        QApplication::clipboard()->clear();
        ZrDrawingTestState::reset();
    }

    void anUndoneFigureLeavesTheSelection_data();
    void anUndoneFigureLeavesTheSelection();
    void aConstantEditIsOneStepAndIsSaved();
    void aTypedStepIsTakenOrRefused_data();
    void aTypedStepIsTakenOrRefused();
    void aTypedValueIsTakenOrRefused_data();
    void aTypedValueIsTakenOrRefused();
    void oneWidthChoiceIsOneStep();
    void aTypedWidthAppliesWhenItIsEnded_data();
    void aTypedWidthAppliesWhenItIsEnded();
    void aCancelledDialogLeavesTheUndoList();
    void theStatisticsEditorRecordsOnlyItsChanges();
    void escapeCancelsADrag_data();
    void escapeCancelsADrag();
    void printNeedsADocument();
    void theLockButtonShowsALockedSelection();
    void lineDialogsSayWhatIsWrong();
};

void TestZrEditSteps::anUndoneFigureLeavesTheSelection_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("paste on a second page") << true;
    QTest::newRow("creation") << false;
}

/// Undo that takes a figure off the page takes it out of the selection: no
/// handles stay, a drag where they were changes nothing and keeps the redo
/// history, and Copy and Paste do not bring it back.
void TestZrEditSteps::anUndoneFigureLeavesTheSelection()
{
    QFETCH(bool, pasted);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("steps.zrd"));
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    QList<int> redone;
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.tool(ToolRectangle);
        g.drag(QPoint(150, 200), QPoint(350, 300));
        g.tool(ToolSelect);
        if (pasted) {
            action(*window, QStringLiteral("Select All"))->trigger();
            action(*window, QStringLiteral("Copy"))->trigger();
            action(*window, QStringLiteral("Add Graphic to File"))->trigger();
            QCOMPARE(window->collection->count(), 2);
            QVERIFY(g.page()->figures.items.isEmpty());
            const QImage empty = window->collection->grab().toImage();
            action(*window, QStringLiteral("Paste"))->trigger();
            QCOMPARE(g.page()->figures.items.size(), 2);
            // The pasted line lies one grid step further on.
            ZrFigure *line = g.page()->figures.items.first();
            const ZrVector start = line->points.at(0)->position;
            const ZrVector end = line->points.at(1)->position;
            const QPoint middle
                = g.toWidget(ZrVector((start.x + end.x) / 2, (start.y + end.y) / 2));
            g.click(middle);
            QCOMPARE(g.page()->selectionCount(), 1);
            g.drag(middle, middle + QPoint(60, 80));
            action(*window, QStringLiteral("Undo"))->trigger();
            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY(g.page()->figures.items.isEmpty());
            // Nothing of the line is drawn.
            QCOMPARE(window->collection->grab().toImage(), empty);
        } else {
            g.click(QPoint(250, 100));
            QCOMPARE(g.page()->selectionCount(), 1);
            (void)window->collection->grab();
            action(*window, QStringLiteral("Undo"))->trigger();
            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY(g.page()->figures.items.isEmpty());
        }
        ZrDrawWidget *drawPage = g.page();
        QCOMPARE(drawPage->selectionCount(), 0);
        const QByteArray emptyPage = pageBytes(drawPage);
        const int redoDepth = drawPage->undoList()->redoDepth();
        QVERIFY(redoDepth > 0);
        // Drags on the line's old end, its rotation handle and its middle.
        for (const QPoint at : {QPoint(100, 100), QPoint(250, 60), QPoint(250, 100)}) {
            g.drag(at, at + QPoint(40, 90));
            QCOMPARE(pageBytes(drawPage), emptyPage);
            QCOMPARE(drawPage->undoList()->redoDepth(), redoDepth);
        }
        if (!pasted) {
            // Nothing is selected: nothing is copied, and a paste of nothing
            // records nothing.
            action(*window, QStringLiteral("Copy"))->trigger();
            action(*window, QStringLiteral("Paste"))->trigger();
            QVERIFY(drawPage->figures.items.isEmpty());
            QCOMPARE(drawPage->undoList()->redoDepth(), redoDepth);
        }
        action(*window, QStringLiteral("Redo"))->trigger();
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(typeCodes(drawPage), (QList<int> {ToolLine, ToolRectangle}));
        redone = typeCodes(drawPage);
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        action(*window, QStringLiteral("New"))->trigger();
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        QCOMPARE(typeCodes(page(*window)), redone);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// A value typed into the constants panel, a slider drag and a family
/// button are one undo step each, mark the drawing modified (Close asks)
/// and are saved.
void TestZrEditSteps::aConstantEditIsOneStepAndIsSaved()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("constants.zrd"));
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    {
        GraphWindow w({QStringLiteral("y=a x^2+b")});
        ZrDraw5 &window = *w.window;
        ZrDrawWidget *drawPage = page(window);
        window.collection->repaint();
        ZrConstantWidget *a = constantRow(window, 0);
        QVERIFY(a && a->isVisibleTo(a->parentWidget()));
        drawPage->setModified(false);
        const int start = w.groups();
        const double first = a->constant()->value();
        typeValue(a, QStringLiteral("8"));
        typeValue(a, QStringLiteral("2"));
        QCOMPARE(w.groups(), start + 2);
        QVERIFY(drawPage->isModified());
        // The same value again is no step.
        typeValue(a, QStringLiteral("2"));
        QCOMPARE(w.groups(), start + 2);
        w.undo();
        QCOMPARE(a->constant()->value(), 8.0);
        QCOMPARE(control<QLineEdit>(a, "value")->text(), QStringLiteral("8"));
        w.undo();
        QCOMPARE(a->constant()->value(), first);
        w.redo();
        w.redo();
        QCOMPARE(a->constant()->value(), 2.0);

        // A slider drag: one step for all its moves.
        QSlider *slider = control<QSlider>(a, "valueSlider");
        const int beforeDrag = w.groups();
        slider->setSliderDown(true);
        for (int position = 1; position <= 3; ++position) {
            QTest::qWait(ZrConstantWidget::emitInterval + 10);
            slider->setSliderPosition(position);
        }
        slider->setSliderDown(false);
        QCOMPARE(w.groups(), beforeDrag + 1);
        const double dragged = a->constant()->value();
        QVERIFY(dragged != 2.0);
        w.undo();
        QCOMPARE(a->constant()->value(), 2.0);
        w.redo();
        QCOMPARE(a->constant()->value(), dragged);

        // The family of curves of a: one step, undone.
        control<QPushButton>(a, "familyOfCurves")->click();
        QCOMPARE(drawPage->constants.familyIndex, 0);
        QCOMPARE(w.groups(), beforeDrag + 2);
        w.undo();
        QCOMPARE(drawPage->constants.familyIndex, -1);
        QVERIFY(!control<QPushButton>(a, "familyOfCurves")->isChecked());
        w.redo();
        QCOMPARE(drawPage->constants.familyIndex, 0);

        // The animation of a: one step; its ticks are none. Undo stops it
        // and gives the family back.
        const int beforeAnimation = w.groups();
        control<QPushButton>(a, "animate")->click();
        QVERIFY(drawPage->constants.animating);
        QTest::qWait(ZrConstantSet::intervalForSpeed(drawPage->constants.speed) * 3);
        QCOMPARE(w.groups(), beforeAnimation + 1);
        w.undo();
        QVERIFY(!drawPage->constants.animating);
        QCOMPARE(drawPage->constants.familyIndex, 0);
        QCOMPARE(a->constant()->value(), dragged);
        w.redo();
        QVERIFY(drawPage->constants.animating);
        w.undo();
        QVERIFY(!drawPage->constants.animating);

        // Close asks; cancelled, the page stays.
        drawPage->setModified(false);
        typeValue(a, QStringLiteral("3"));
        const qsizetype asked = fake.messages.size();
        fake.answers << QMessageBox::Cancel;
        action(window, QStringLiteral("Close"))->trigger();
        QCOMPARE(fake.messages.size(), asked + 1);
        QCOMPARE(page(window), drawPage);
        fake.fileAnswers << path;
        action(window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!drawPage->isModified());
    }
    ZrProgram::finish();
    {
        auto window = shownWindow();
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        ZrDrawWidget *reopened = page(*window);
        QCOMPARE(reopened->constants.constant(0)->value(), 3.0);
        QCOMPARE(reopened->constants.familyIndex, 0);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// A width chosen in the style toolbar's combo is one step, undone to the
/// width before; choosing the width the line has is none.
void TestZrEditSteps::aTypedStepIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("step"); // 0: refused
    QTest::newRow("1e300") << "1e300" << 0.0;
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("-1") << "-1" << 0.0;
    QTest::newRow("1e-300") << "1e-300" << 0.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("0.25") << "0.25" << 0.25;
    QTest::newRow("1e3") << "1e3" << 1000.0;
}

/// A step typed into the constants panel at Return: one outside what the
/// slider can move by is refused by name, and the drawing, the undo list
/// and the modified mark stay; the slider then moves by the step kept.
void TestZrEditSteps::aTypedStepIsTakenOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(double, step);
    GraphWindow w({QStringLiteral("y=a x^2+b")});
    ZrDraw5 &window = *w.window;
    ZrDrawWidget *drawPage = page(window);
    window.collection->repaint();
    ZrConstantWidget *a = constantRow(window, 0);
    QVERIFY(a && a->isVisibleTo(a->parentWidget()));
    drawPage->setModified(false);
    const auto constants = [drawPage] { return constantBytes(*drawPage); };
    const QByteArray before = constants();
    const int start = w.groups();
    const double value = a->constant()->value();
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    fake.messages.clear();
    QLineEdit *delta = control<QLineEdit>(a, "delta");
    delta->setFocus();
    delta->selectAll();
    QTest::keyClicks(delta, typed);
    QTest::keyClick(delta, Qt::Key_Return);
    if (step == 0) {
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages.first().text.startsWith(
                     QString::fromUtf16(u"\u0394 of a: \"%1\" cannot be used; type a number from "
                                        u"0.000001 to 10000000000.")
                         .arg(typed)),
            qPrintable(fake.messages.first().text));
        QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(constants(), before);
        QCOMPARE(w.groups(), start);
        QVERIFY(!drawPage->isModified());
        step = a->constant()->delta();
    } else {
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(a->constant()->delta(), step);
        QCOMPARE(w.groups(), start + 1);
    }
    // A drag of two places moves a by two steps.
    dragTwoPlaces(a);
    QCOMPARE(a->constant()->value(), value + 2 * step);
}

void TestZrEditSteps::aTypedValueIsTakenOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::newRow("abc") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("1e300") << "1e300" << false << 0.0;
    QTest::newRow("-2e12") << "-2e12" << false << 0.0;
    QTest::newRow("-3/4") << "-3/4" << true << -0.75;
    QTest::newRow("1e12") << "1e12" << true << 1e12;
}

/// A value typed into the constants panel at Return: one the graph cannot
/// compute with is refused by name, the text stays, and the drawing, the
/// undo list and the modified mark stay; a drag then starts from the value
/// kept. A value taken is one step and the drag starts from it.
void TestZrEditSteps::aTypedValueIsTakenOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, value);
    GraphWindow w({QStringLiteral("y=a x^2+b")});
    ZrDraw5 &window = *w.window;
    ZrDrawWidget *drawPage = page(window);
    window.collection->repaint();
    ZrConstantWidget *a = constantRow(window, 0);
    QVERIFY(a && a->isVisibleTo(a->parentWidget()));
    drawPage->setModified(false);
    const auto constants = [drawPage] { return constantBytes(*drawPage); };
    const QByteArray before = constants();
    const int start = w.groups();
    const double step = a->constant()->delta();
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    fake.messages.clear();
    QLineEdit *field = control<QLineEdit>(a, "value");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, typed);
    if (typed.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), typed);
    if (!taken) {
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.first().text,
            QStringLiteral("a: \"%1\" cannot be used; type a number from -1000000000000 to "
                           "1000000000000.")
                .arg(typed));
        QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(constants(), before);
        QCOMPARE(w.groups(), start);
        QVERIFY(!drawPage->isModified());
        value = a->constant()->value();
    } else {
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(a->constant()->value(), value);
        QCOMPARE(w.groups(), start + 1);
        QVERIFY(drawPage->isModified());
    }
    // A drag of two places moves a by two steps from the value.
    dragTwoPlaces(a);
    QCOMPARE(a->constant()->value(), value + 2 * step);
}

void TestZrEditSteps::oneWidthChoiceIsOneStep()
{
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.tool(ToolSelect);
        g.click(QPoint(250, 100));
        ZrDrawWidget *drawPage = g.page();
        QCOMPARE(drawPage->selectionCount(), 1);
        ZrFigure *line = drawPage->figures.items.first();
        const QString width = line->getStyle().widthText;
        const QByteArray before = pageBytes(drawPage);
        drawPage->setModified(false);
        QComboBox *combo = window->lineWidthCombo;
        const int start = drawPage->undoList()->currentGroup();
        // The next width of the list, picked with the arrow key.
        const int other = combo->currentIndex() + 1;
        QVERIFY(combo->itemText(other) != width);
        combo->lineEdit()->setFocus();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), other);
        QCOMPARE(drawPage->undoList()->currentGroup(), start + 1);
        QVERIFY(line->getStyle().widthText != width);
        const QByteArray widened = pageBytes(drawPage);
        // The choice reported once more, and the box left.
        emit combo->activated(other);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        QCOMPARE(drawPage->undoList()->currentGroup(), start + 1);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(drawPage), before);
        QCOMPARE(line->getStyle().widthText, width);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(drawPage), widened);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

void TestZrEditSteps::aTypedWidthAppliesWhenItIsEnded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("end");
    // The width in points the figures draw with; below 0: refused.
    QTest::addColumn<double>("points");
    QTest::newRow("3.5, Return") << QStringLiteral("3.5") << Qt::Key_Return << 3.5;
    QTest::newRow("3.5, box left") << QStringLiteral("3.5") << Qt::Key_Tab << 3.5;
    QTest::newRow("2mm") << QStringLiteral("2mm") << Qt::Key_Return << 2 / 25.4 * 72;
    QTest::newRow("the widest, 25pt") << QStringLiteral("25pt") << Qt::Key_Return << 25.0;
    QTest::newRow("0, the thinnest") << QStringLiteral("0") << Qt::Key_Return << 0.0;
    // Not completed from the list's "1.25pt".
    QTest::newRow("1.2") << QStringLiteral("1.2") << Qt::Key_Return << 1.2;
    QTest::newRow("abc") << QStringLiteral("abc") << Qt::Key_Return << -1.0;
    QTest::newRow("abc, box left") << QStringLiteral("abc") << Qt::Key_Tab << -1.0;
    QTest::newRow("1000") << QStringLiteral("1000") << Qt::Key_Return << -1.0;
    QTest::newRow("25.5pt") << QStringLiteral("25.5pt") << Qt::Key_Return << -1.0;
    QTest::newRow("-1") << QStringLiteral("-1") << Qt::Key_Return << -1.0;
    QTest::newRow("empty") << QString() << Qt::Key_Return << -1.0;
}

/// A width typed into the style toolbar's box applies to the selected
/// figures on Return or when the box is left, as one undo step, never
/// while it is typed; a text that is no width the pen record holds (0 to
/// 25 pt) is refused with a message, the box shows the current width
/// again, and nothing is recorded.
void TestZrEditSteps::aTypedWidthAppliesWhenItIsEnded()
{
    QFETCH(QString, typed);
    QFETCH(Qt::Key, end);
    QFETCH(double, points);
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    // Not the first run: no interview takes the window's activation.
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.tool(ToolRectangle);
        g.drag(QPoint(150, 200), QPoint(350, 300));
        g.tool(ToolSelect);
        action(*window, QStringLiteral("Select All"))->trigger();
        ZrDrawWidget *drawPage = g.page();
        QCOMPARE(drawPage->selectionCount(), 2);
        const QString width = window->lineWidthCombo->currentText();
        QCOMPARE(width, drawPage->figures.items.first()->getStyle().widthText);
        const QByteArray before = pageBytes(drawPage);
        const UndoMark start(drawPage);
        // Focus moves, and a box is left, in the active window only.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QLineEdit *box = window->lineWidthCombo->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        // The box takes the focus and hands its events to its text.
        QVERIFY(window->lineWidthCombo->hasFocus());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(UndoMark(drawPage), start);
        QCOMPARE(pageBytes(drawPage), before);
        fake.messages.clear();
        QTest::keyClick(box, end);
        if (points < 0) {
            QCOMPARE(fake.messages.size(), 1);
            QVERIFY2(fake.messages.first().text.contains(QStringLiteral("\"%1\"").arg(typed)),
                qPrintable(fake.messages.first().text));
            QVERIFY(fake.messages.first().text.contains(QStringLiteral("25")));
            QCOMPARE(window->lineWidthCombo->currentText(), width);
            QCOMPARE(UndoMark(drawPage), start);
            QCOMPARE(pageBytes(drawPage), before);
            // The box left afterwards applies nothing either.
            window->collection->setFocus();
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(UndoMark(drawPage), start);
        } else {
            QVERIFY(fake.messages.isEmpty());
            QCOMPARE(drawPage->undoList()->currentGroup(), start.group + 1);
            for (ZrFigure *figure : std::as_const(drawPage->figures.items)) {
                QCOMPARE(figure->getStyle().widthText, typed);
                QVERIFY2(qAbs(figure->drawingPen().widthPt - points) < 1e-9,
                    qPrintable(QString::number(figure->drawingPen().widthPt)));
            }
            const QByteArray widened = pageBytes(drawPage);
            window->collection->setFocus();
            QCOMPARE(drawPage->undoList()->currentGroup(), start.group + 1);
            action(*window, QStringLiteral("Undo"))->trigger();
            QCOMPARE(pageBytes(drawPage), before);
            action(*window, QStringLiteral("Redo"))->trigger();
            QCOMPARE(pageBytes(drawPage), widened);
        }
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// A property dialog opened and cancelled leaves the undo list, the redo
/// history and the modified mark; one accepted with a change is one step.
void TestZrEditSteps::aCancelledDialogLeavesTheUndoList()
{
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.drag(QPoint(100, 300), QPoint(400, 300));
        g.tool(ToolSelect);
        ZrDrawWidget *drawPage = g.page();
        action(*window, QStringLiteral("Undo"))->trigger();
        drawPage->setModified(false);
        g.click(QPoint(250, 100));
        const UndoMark before(drawPage);
        QCOMPARE(before.redo, 1);
        fake.dialogAnswers << [](QDialog *) { return int(QDialog::Rejected); };
        fake.menuAnswers << QStringLiteral("Edit Properties...");
        g.rightClick(QPoint(250, 100));
        QCOMPARE(fake.dialogRequests.size(), 1);
        QCOMPARE(UndoMark(drawPage), before);

        const QByteArray unchanged = pageBytes(drawPage);
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrLineProperties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            properties->text->setText(QStringLiteral("AB"));
            properties->accept();
            return properties->result();
        };
        fake.menuAnswers << QStringLiteral("Edit Properties...");
        g.rightClick(QPoint(250, 100));
        QCOMPARE(drawPage->undoList()->currentGroup(), before.group + 1);
        auto *line = dynamic_cast<ZrFigLine *>(drawPage->figures.items.first());
        QCOMPARE(line->lineData()->labelText, QStringLiteral("AB"));
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(drawPage), unchanged);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// The statistics editor opens beside the page: opening and closing it
/// records nothing; a typed value is one step, and OK adds none.
void TestZrEditSteps::theStatisticsEditorRecordsOnlyItsChanges()
{
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolStatGraph);
        g.drag(QPoint(100, 100), QPoint(500, 400));
        ZrDrawWidget *drawPage = g.page();
        auto *figure = dynamic_cast<ZrFigStat *>(drawPage->figures.items.first());
        QVERIFY(figure);
        g.tool(ToolSelect);
        g.click(QPoint(300, 250));
        drawPage->setModified(false);
        const UndoMark before(drawPage);
        g.rightClick(QPoint(300, 250));
        ZrStatProperties *dialog = figure->propertiesDialog();
        QVERIFY(dialog && dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(UndoMark(drawPage), before);

        g.rightClick(QPoint(300, 250));
        QVERIFY(dialog->isVisible());
        QCOMPARE(UndoMark(drawPage), before);
        ZrSDataTable *table = dialog->mainWidget()->dataPane()->table();
        table->setCurrentCell(0, 0);
        table->editItem(table->ensureItem(0, 0));
        auto *editor = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(drawPage->undoList()->currentGroup(), before.group + 1);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(drawPage->undoList()->currentGroup(), before.group + 1);
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(figure->document().columns[0].cell(0).isEmpty());
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

void TestZrEditSteps::escapeCancelsADrag_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::newRow("move by the body") << QPoint(250, 100);
    QTest::newRow("an end dragged") << QPoint(400, 100);
    QTest::newRow("turned by the handle") << QPoint(-1, -1);
}

/// Escape while the button is held gives the dragged line back, and the
/// line attached to its end with it; nothing is recorded and the release
/// does nothing more.
void TestZrEditSteps::escapeCancelsADrag()
{
    QFETCH(QPoint, from);
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        // Drawn from the first line's end: attached to it.
        g.drag(QPoint(400, 100), QPoint(450, 300));
        g.tool(ToolSelect);
        ZrDrawWidget *drawPage = g.page();
        QVERIFY(drawPage->figures.items.at(1)->points.points.at(0).hasAttachment());
        g.click(QPoint(250, 100));
        QCOMPARE(drawPage->selectionCount(), 1);
        (void)window->collection->grab();
        if (from.x() < 0)
            from = g.toWidget(drawPage->rotationHandle);
        drawPage->setModified(false);
        const QByteArray before = pageBytes(drawPage);
        const UndoMark mark(drawPage);
        g.hover(from);
        sendMouse(*window, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            sendMouse(*window, QEvent::MouseMove, from + QPoint(30 * i, 40 * i), Qt::LeftButton);
        QVERIFY(pageBytes(drawPage) != before || drawPage->rotating);
        sendKey(*window, Qt::Key_Escape);
        QCOMPARE(pageBytes(drawPage), before);
        sendMouse(*window, QEvent::MouseButtonRelease, from + QPoint(120, 160), Qt::NoButton);
        QCOMPARE(pageBytes(drawPage), before);
        QCOMPARE(UndoMark(drawPage), mark);
        // The next drag is a plain one again.
        g.drag(QPoint(250, 100), QPoint(280, 140));
        QVERIFY(pageBytes(drawPage) != before);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(drawPage), before);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// With no document (after Close) Print is unavailable, as Save is; New
/// brings both back.
void TestZrEditSteps::printNeedsADocument()
{
    {
        auto window = shownWindow();
        QAction *print = action(*window, QStringLiteral("Print"));
        QVERIFY(print->isEnabled());
        action(*window, QStringLiteral("Close"))->trigger();
        QVERIFY(!action(*window, QStringLiteral("Save"))->isEnabled());
        QVERIFY(!print->isEnabled());
        action(*window, QStringLiteral("New"))->trigger();
        QVERIFY(print->isEnabled());
    }
    ZrProgram::finish();
}

/// The Lock button is pressed while the selection holds a locked figure,
/// also after saving and reopening; a drag of the locked line, by its body
/// or an end, moves and records nothing.
void TestZrEditSteps::theLockButtonShowsALockedSelection()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("locked.zrd"));
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    const auto lockButton
        = [](ZrDraw5 &window) { return action(window, QStringLiteral("Lock Figures")); };
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.drag(QPoint(100, 300), QPoint(400, 300));
        g.tool(ToolSelect);
        g.click(QPoint(250, 100));
        QVERIFY(!lockButton(*window)->isChecked());
        QToolButton *button = nullptr;
        for (QToolButton *shown : window->findChildren<QToolButton *>())
            if (shown->defaultAction() == lockButton(*window))
                button = shown;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QVERIFY(drawPageLocked(g.page()));
        g.click(QPoint(250, 300));
        QVERIFY(!button->isChecked());
        g.click(QPoint(250, 100));
        QVERIFY(button->isChecked());
        // A locked figure does not move, and the drag records nothing.
        const QByteArray locked = pageBytes(g.page());
        const int groups = g.page()->undoList()->currentGroup();
        for (const QPoint from : {QPoint(250, 100), QPoint(400, 100)}) {
            g.drag(from, from + QPoint(50, 100));
            QCOMPARE(pageBytes(g.page()), locked);
            QCOMPARE(g.page()->undoList()->currentGroup(), groups);
        }
        QVERIFY(button->isChecked());
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
    }
    ZrProgram::finish();
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        g.tool(ToolSelect);
        g.click(QPoint(250, 100));
        QCOMPARE(g.page()->selectionCount(), 1);
        QVERIFY(lockButton(*window)->isChecked());
        g.click(QPoint(250, 300));
        QVERIFY(!lockButton(*window)->isChecked());
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

/// The font size box of Line Properties and the entry of a line's end say
/// what is wrong beside the field, and keep the dialog open.
void TestZrEditSteps::lineDialogsSayWhatIsWrong()
{
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    {
        auto window = shownWindow();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        g.tool(ToolSelect);
        g.click(QPoint(250, 100));
        QString refused;
        fake.dialogAnswers << [&refused](QDialog *dialog) {
            auto *properties = dynamic_cast<ZrLineProperties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            properties->fontRow.font.size->setCurrentText(QStringLiteral("xyz"));
            properties->buttonBox->button(QDialogButtonBox::Ok)->click();
            if (properties->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            refused = properties->problem->text();
            if (!properties->problem->isVisibleTo(properties))
                refused.clear();
            properties->fontRow.font.size->setCurrentText(QStringLiteral("20"));
            properties->buttonBox->button(QDialogButtonBox::Ok)->click();
            return properties->result();
        };
        fake.menuAnswers << QStringLiteral("Edit Properties...");
        g.rightClick(QPoint(250, 100));
        QVERIFY2(refused.contains(QStringLiteral("xyz")), qPrintable(refused));
        auto *line = dynamic_cast<ZrFigLine *>(g.page()->figures.items.first());
        QCOMPARE(line->lineData()->font.pointSizeF(), 20.0);

        QString entryRefused;
        fake.dialogAnswers << [&entryRefused](QDialog *dialog) {
            auto *entry = dynamic_cast<ZrLinePropertiesCartesian *>(dialog);
            if (!entry)
                return int(QDialog::Rejected);
            entry->param1->setText(QStringLiteral("abc"));
            entry->buttonBox->button(QDialogButtonBox::Ok)->click();
            if (entry->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            if (entry->problem->isVisibleTo(entry))
                entryRefused = entry->problem->text();
            entry->param1->setText(QStringLiteral("3"));
            entry->param2->setText(QStringLiteral("4"));
            entry->buttonBox->button(QDialogButtonBox::Ok)->click();
            return entry->result();
        };
        const int lines = g.page()->figures.items.size();
        g.tool(ToolLineXY);
        g.drag(QPoint(100, 400), QPoint(300, 400));
        QVERIFY2(entryRefused.contains(QStringLiteral("abc")), qPrintable(entryRefused));
        QCOMPARE(g.page()->figures.items.size(), lines + 1);
        QCOMPARE(fake.dialogRequests.size(), 2);
        window->collection->setModified(false);
    }
    ZrProgram::finish();
}

ZR_TEST_MAIN(TestZrEditSteps)
#include "tst_zreditsteps.moc"
