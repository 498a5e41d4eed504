/*
 * Drives the drawing window through its figure property dialogs and checks what an answered dialog
 * does to the figure, the undo list, the settings and the written bytes. A test draws with page
 * gestures, queues callbacks in the shared fake interaction, and then makes the gesture that opens
 * a dialog; the callback works the dialog's widgets and its return value stands for the user's
 * answer. Callbacks therefore have to be queued before that gesture and in the order in which the
 * dialogs will open. The data-driven tests take their gestures, edit and check from one table of
 * figure families, keyed by a name that must be spelt alike in the rows and in the table. Points
 * are widget pixels for a window of fixed size, so the size and the points must change together.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrEditDataAngle.h"
#include "ZrEditDataAnnotatedPoint.h"
#include "ZrEditDataBearing.h"
#include "ZrEditDataClock.h"
#include "ZrEditDataGridDot.h"
#include "ZrEditDataLine.h"
#include "ZrEditDataNorm.h"
#include "ZrEditDataNumberLine.h"
#include "ZrEditDataProtractor360.h"
#include "ZrEditDataRegPoly.h"
#include "ZrEditDataRoundRect.h"
#include "ZrEditDataRuler.h"
#include "ZrEditDataTriangle.h"
#include "ZrEditDataUnitCircle.h"
#include "ZrEditDataVenn.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGridDot.h"
#include "ZrFigGroup.h"
#include "ZrFigLine.h"
#include "ZrLength.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <QTextDocument>
#include <functional>

using namespace ZrProgramTest;

namespace {
// Makes an answer that clicks one named button and then reports result, whatever the click did. An
// empty name skips the click. A name that is given must belong to a QPushButton inside the dialog,
// because the pointer is used unchecked.
std::function<int(QDialog *)> pressing(const QString &button, int result)
{
    // Captured by value: the callback runs after this function has returned, when its arguments
    // are gone.
    return [button, result](QDialog *dialog) {
        if (!button.isEmpty())
            dialog->findChild<QPushButton *>(button)->click();
        return result;
    };
}

// Looks through all descendants for one with both this type and this object name, and gives null
// when either differs. The angle mark test uses that null to tell whether a choice exists; the
// other callers use the pointer directly, so their names must match the dialog's widgets.
template<typename Widget> Widget *child(QDialog *dialog, const char *name)
{
    return dialog->findChild<Widget *>(QLatin1String(name));
}

// Null for a figure that is not a line. Callers ask again after each edit, undo or reopening, so
// they do not depend on one record object outliving the step.
ZrEditDataLine *lineRecord(ZrFigure *figure)
{
    auto *line = dynamic_cast<ZrFigLine *>(figure);
    return line ? line->lineData() : nullptr;
}

/// The window at a fixed size, with its gestures.
/// The normal curve's dialog answered with mean 50, deviation 10 and the
/// bounds.
std::function<int(QDialog *)> normalCurveAnswer(const QString &low, const QString &high)
{
    // The bounds are copied into the callback, which outlives this call.
    return [low, high](QDialog *dialog) {
        const QStringList names {"mean", "standardDeviation", "lowBound", "highBound"};
        const QStringList values {"50", "10", low, high};
        // Field i gets value i, so the two lists must keep the same order. Several curve pages can
        // hold fields of the same name; isVisibleTo picks those on the page in front, and as it
        // asks about visibility relative to the dialog, it works even if the dialog itself is not
        // on screen.
        for (int i = 0; i < names.size(); ++i)
            for (QLineEdit *field : dialog->findChildren<QLineEdit *>(names[i]))
                if (field->isVisibleTo(dialog))
                    field->setText(values[i]);
        // Accepts the dialog itself, so its accepted signal and result are set before the answer
        // is handed back.
        dialog->accept();
        return int(QDialog::Accepted);
    };
}

// Starts the program's window for one test and takes it down when the test function returns. Being
// a local of the test, it is gone before cleanup() runs.
struct Window
{
    Window() : window(start()), gestures(*window)
    {
        // The pixel positions in the tests assume this size; pointAway's (900, 650), for instance,
        // has to lie inside it. The events are processed at once so that the new layout is in
        // force before the first gesture.
        window->resize(1000, 750);
        QApplication::processEvents();
    }
    ZrDrawWidget *page() const { return gestures.page(); }
    // Figures count from 0 in the order they were drawn, and the index must exist. The pointer
    // belongs to the page, so it must not be used once the figure has been removed.
    ZrFigure *figure(int index) const { return page()->figures.items.at(index); }
    // Goes through the window's own action, so Undo, Redo and the file commands take the path a
    // menu choice takes.
    void trigger(const QString &name) { action(*window, name)->trigger(); }
    /// A click on empty paper with the select tool: nothing selected, and
    /// nothing under the pointer.
    void pointAway()
    {
        // The select tool comes first; with a drawing tool still active, the click could start a
        // new figure instead of clearing the selection.
        gestures.tool(ToolSelect);
        gestures.click(QPoint(900, 650));
    }
    /// The property command's gesture on the page: a right click (with the
    /// select tool).
    void editAt(QPoint at)
    {
        // No hover first: over the selected figure it would offer the
        // annotation menu instead.
        gestures.tool(ToolSelect);
        // sendEvent delivers synchronously, so by the time editAt returns the dialog has been
        // answered and its effect can be checked. The press reports the right button as held and
        // the release reports none, as Qt defines buttons() for the two events.
        QWidget *target = window->collection;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    // Declared before the gestures, which are built from it: members are constructed in this order
    // and destroyed in reverse, so the gestures do not outlive the window.
    std::unique_ptr<ZrDraw5> window;
    ZrPageGestures gestures;
};

/// A widget point near at where the figure answers a hit.
QPoint hitNear(ZrPageGestures &g, ZrFigure *figure, QPoint at)
{
    // Searches outwards in steps of 2 pixels up to 40, along the vertical and horizontal through
    // the point but not diagonally. From (206, 350) it tries that point, then (206, 352), (206,
    // 348), (208, 350), (204, 350), then the same with 4. The hit test works in page units, hence
    // toPage and the page units per pixel.
    for (int r = 0; r <= 40; r += 2)
        for (const QPoint step : {QPoint(0, r), QPoint(0, -r), QPoint(r, 0), QPoint(-r, 0)})
            if (figure->distanceTest(g.toPage(at + step), g.unitsPerPixel()))
                return at + step;
    // Without a hit the starting point is returned, so the caller still clicks; a miss then shows
    // in its count of opened dialogs.
    return at;
}

// Gives null if the figure's style is another kind of record. The type has to be the one the
// figure's tool creates, since most callers use the result straight away.
template<typename Record> Record *recordOf(ZrFigure *figure)
{
    return dynamic_cast<Record *>(figure->style.get());
}

/// A family drawn by its tool (a drag for two points, else clicks), the
/// property command's place on it, a change made in its dialog and whether
/// the figure shows it.
struct EditedFamily
{
    // Also the type code expected of the finished figure, which familyDialogsEditAndUndo compares.
    int tool = 0;
    // Widget pixels. Exactly two points become one drag; the triangle's three become three clicks.
    QVector<QPoint> clicks;
    // Where the search by hitNear begins, so it may lie up to 40 pixels beside the part that
    // answers a hit.
    QPoint editAt;
    std::function<void(QDialog *)> edit;
    // Must be false for a freshly drawn figure and true after edit, or the undo checks would prove
    // nothing.
    std::function<bool(ZrFigure *)> edited;
};

// An unknown name falls through all branches and gives tool 0, no points and empty functions, and
// calling an empty std::function throws. A new family needs a branch here and a row in
// familyDialogsEditAndUndo_data with the same spelling.
EditedFamily editedFamily(const QString &name)
{
    EditedFamily f;
    if (name == QLatin1String("triangle")) {
        f.tool = ToolTriangleScalene;
        f.clicks = {{200, 500}, {400, 500}, {300, 330}};
        // The middle of the side from (200, 500) to (400, 500), which is the first side drawn and
        // so the edge with index 0 that the check reads.
        f.editAt = {300, 500};
        f.edit = [](QDialog *d) { child<QComboBox>(d, "midArrow")->setCurrentIndex(3); };
        f.edited = [](ZrFigure *fig) {
            return recordOf<ZrEditDataTriangle>(fig)->edges[0].midArrow == 3;
        };
    } else if (name == QLatin1String("regular polygon")) {
        f.tool = ToolPolygonRegularCentre;
        f.clicks = {{400, 400}, {500, 400}};
        // The second point of the drag, a corner of the polygon; the centre at (400, 400) is not
        // on its outline.
        f.editAt = {500, 400};
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "sides")->setText(QStringLiteral("7")); };
        f.edited = [](ZrFigure *fig) {
            const ZrEditDataRegPoly *r = recordOf<ZrEditDataRegPoly>(fig);
            // Changing the number of sides must also resize the list of edge records; checking
            // sides alone would miss a list left at its old length.
            return r->sides == 7 && r->edges.size() == 7;
        };
    } else if (name == QLatin1String("rounded rectangle")) {
        f.tool = ToolRectangleRounded;
        f.clicks = {{200, 200}, {500, 400}};
        f.editAt = {200, 300};
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "radius")->setText(QStringLiteral("7mm")); };
        // Lengths are held in hundredths of a millimetre: 7 mm × 100 = 700.
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataRoundRect>(fig)->radius == 700; };
    } else if (name == QLatin1String("protractor")) {
        f.tool = ToolProtractor360;
        f.clicks = {{400, 400}, {550, 400}};
        f.editAt = {550, 400};
        // The record stores the opposite sense, so choosing clockwise shows as antiClockwise being
        // 0.
        f.edit = [](QDialog *d) { child<QRadioButton>(d, "clockwise")->setChecked(true); };
        f.edited = [](ZrFigure *fig) {
            return recordOf<ZrEditDataProtractor360>(fig)->antiClockwise == 0;
        };
    } else if (name == QLatin1String("ruler")) {
        f.tool = ToolRuler;
        f.clicks = {{200, 300}, {600, 300}};
        f.editAt = {400, 300};
        // The slider position is not the stored width: position 4 ends up as a rulerWidth of 600.
        f.edit = [](QDialog *d) { child<QSlider>(d, "height")->setValue(4); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataRuler>(fig)->rulerWidth == 600; };
    } else if (name == QLatin1String("clock")) {
        f.tool = ToolClock;
        f.clicks = {{300, 200}, {500, 400}};
        f.editAt = {500, 300};
        f.edit = [](QDialog *d) { child<QCheckBox>(d, "showSecondHand")->setChecked(true); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataClock>(fig)->showSecondHand; };
    } else if (name == QLatin1String("bearing")) {
        f.tool = ToolBearings;
        f.clicks = {{400, 400}, {550, 500}};
        // Halfway between (400, 400) and (550, 500).
        f.editAt = {475, 450};
        // The arc is shown on a new bearing, so the visible change is to switch it off.
        f.edit = [](QDialog *d) { child<QCheckBox>(d, "showArc")->setChecked(false); };
        f.edited = [](ZrFigure *fig) { return !recordOf<ZrEditDataBearing>(fig)->showArc; };
    } else if (name == QLatin1String("number line")) {
        f.tool = ToolNumberLine;
        f.clicks = {{200, 300}, {600, 360}};
        f.editAt = {400, 330};
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "max")->setText(QStringLiteral("12")); };
        // The limits of a number line are kept as text, so the comparison is with the characters
        // "12" and not with a number.
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataNumberLine>(fig)->max == "12"; };
    } else if (name == QLatin1String("unit circle")) {
        f.tool = ToolUnitCircle;
        f.clicks = {{400, 400}, {520, 400}};
        f.editAt = {400, 400};
        f.edit = [](QDialog *d) { child<QCheckBox>(d, "cotShow")->setChecked(true); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataUnitCircle>(fig)->showCot; };
    } else if (name == QLatin1String("two-set Venn")) {
        f.tool = ToolVenn2;
        f.clicks = {{200, 200}, {500, 400}};
        f.editAt = {350, 300};
        f.edit = [](QDialog *d) { child<QCheckBox>(d, "ab")->setChecked(true); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataVenn2>(fig)->shadeAB; };
    } else if (name == QLatin1String("three-set Venn")) {
        f.tool = ToolVenn3;
        f.clicks = {{200, 150}, {500, 450}};
        f.editAt = {350, 300};
        f.edit = [](QDialog *d) { child<QLineEdit>(d, "textc")->setText(QStringLiteral("C")); };
        f.edited = [](ZrFigure *fig) { return recordOf<ZrEditDataVenn3>(fig)->textc == "C"; };
    } else if (name == QLatin1String("grid paper")) {
        f.tool = ToolGridPapers;
        f.clicks = {{200, 200}, {500, 400}};
        f.editAt = {200, 300};
        f.edit
            = [](QDialog *d) { child<QLineEdit>(d, "majorSize")->setText(QStringLiteral("3cm")); };
        f.edited = [](ZrFigure *fig) {
            // The record keeps the spacing as text; spacingOf turns it into hundredths of a
            // millimetre, and 3cm is 30 mm, so 3000.
            return ZrFigGridDot::spacingOf(recordOf<ZrEditDataGridDot>(fig)->majorSize) == 3000;
        };
    } else if (name == QLatin1String("normal curves")) {
        f.tool = ToolNormalCurve;
        f.clicks = {{200, 200}, {600, 450}};
        f.editAt = {400, 325};
        // OK commits the shown page, the first curve's.
        f.edit = [](QDialog *d) {
            // Each curve's page has its own field called mean, so the one on the page in front has
            // to be picked out. The text is a fraction on purpose: it must be evaluated to 0.5,
            // which a double holds exactly, so the check can compare with ==.
            for (QLineEdit *mean : d->findChildren<QLineEdit *>(QStringLiteral("mean")))
                if (mean->isVisibleTo(d))
                    mean->setText(QStringLiteral("1/2"));
            d->accept();
        };
        f.edited
            = [](ZrFigure *fig) { return recordOf<ZrEditDataNorm>(fig)->curves[0].mean == 0.5; };
    }
    return f;
}
} // namespace

/// The figure property dialogs in the real window: a double click opens
/// them, an edit is one undo step, Cancel changes nothing, and "Set As
/// Default" reaches new figures now and after a restart.
class TestZrPropertyDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and, for data-driven ones, around
    // each row, so one row's settings and queued answers do not carry over by way of the test
    // object.
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        // The program is finished first, so the check that follows also covers a dialog left
        // behind by shutting down.
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void lineDialogEditsUndoesAndCancels()
    {
        Window w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        w.gestures.tool(ToolLine);
        w.gestures.drag(QPoint(200, 300), QPoint(500, 300));
        ZrFigure *line = w.figure(0);
        // Remembered from the new line instead of assumed, as the undo below has to bring back
        // exactly this value.
        const int stopBefore = lineRecord(line)->stopArrow;

        fake.dialogAnswers << [](QDialog *dialog) {
            child<QComboBox>(dialog, "endArrow")->setCurrentIndex(5);
            child<QLineEdit>(dialog, "text")->setText(QStringLiteral("side a"));
            return int(QDialog::Accepted);
        };
        // The middle of the line from (200, 300) to (500, 300).
        w.editAt(QPoint(350, 300));
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Line Properties")});
        QCOMPARE(fake.beeps, 0);
        QCOMPARE(lineRecord(line)->stopArrow, 5);
        QCOMPARE(lineRecord(line)->labelText, QStringLiteral("side a"));

        w.trigger(QStringLiteral("Undo"));
        QCOMPARE(lineRecord(line)->stopArrow, stopBefore);
        QVERIFY(lineRecord(line)->labelText.isEmpty());
        w.trigger(QStringLiteral("Redo"));
        QCOMPARE(lineRecord(line)->stopArrow, 5);

        // Cancel after edits and "Set As Default": the line as it was, no
        // undo step and no settings.
        const int group = w.page()->undoList()->currentGroup();
        // Queued after the group number was taken, so anything this dialog adds to the undo list
        // would show as a different number.
        fake.dialogAnswers << [](QDialog *dialog) {
            child<QComboBox>(dialog, "startArrow")->setCurrentIndex(7);
            child<QPushButton>(dialog, "setAsDefault")->click();
            return int(QDialog::Rejected);
        };
        w.editAt(QPoint(350, 300));
        // The counter runs on through the test. It was 0 after the accepted dialog, so this one
        // beep belongs to the steps since then.
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(w.page()->undoList()->currentGroup(), group);
        // Still the value restored by Redo, while the start arrow chosen in the cancelled dialog
        // has not reached the record.
        QCOMPARE(lineRecord(line)->stopArrow, 5);
        QCOMPARE(lineRecord(line)->startArrow, 0);
        // childGroups lists the top-level groups of the application's settings; an index below 0
        // means that no group called Line was written.
        QVERIFY(QSettings().childGroups().indexOf(QStringLiteral("Line")) < 0);
    }

    /// "Set As Default" reaches the lines drawn next (the arrow kinds only
    /// through the line-from-default tool) and those after a restart.
    void setAsDefaultReachesNewLinesAndARestart()
    {
        {
            Window w;
            w.gestures.tool(ToolLine);
            w.gestures.drag(QPoint(200, 300), QPoint(500, 300));
            ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
                child<QComboBox>(dialog, "midArrow")->setCurrentIndex(4);
                child<QSlider>(dialog, "midSize")->setValue(24);
                child<QPushButton>(dialog, "setAsDefault")->click();
                return int(QDialog::Accepted);
            };
            w.editAt(QPoint(350, 300));
            // The line tool is chosen again because editAt switched to the select tool.
            w.gestures.tool(ToolLine);
            w.gestures.drag(QPoint(200, 450), QPoint(500, 450));
            // QCOMPARE needs the same type on both sides, hence the cast to the record's quint8.
            QCOMPARE(lineRecord(w.figure(1))->midSize, quint8(24));
            QCOMPARE(lineRecord(w.figure(1))->midArrow, 0);
        }
        // The block above has already destroyed the first window. After finish() the next Window
        // starts the program afresh, so what it knows of the defaults must come from the stored
        // settings.
        ZrProgram::finish();
        Window again;
        again.gestures.tool(ToolLineFromDefault);
        again.gestures.drag(QPoint(200, 300), QPoint(500, 300));
        QCOMPARE(lineRecord(again.figure(0))->midArrow, 4);
        QCOMPARE(lineRecord(again.figure(0))->midSize, quint8(24));
    }

    // Combines an arrow, a label and a reversal in one dialog, then writes the drawing, clears the
    // page and reads the file back, to show that the points and the attributes of the reversed
    // line agree after reading.
    void anEditedLineReopensAsSaved()
    {
        // The folder and the file in it are deleted when this object goes out of scope, so it has
        // to live until the file has been read.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lines.zrd"));
        Window w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        w.gestures.tool(ToolLine);
        w.gestures.drag(QPoint(200, 300), QPoint(500, 300));
        fake.dialogAnswers << [](QDialog *dialog) {
            child<QComboBox>(dialog, "startArrow")->setCurrentIndex(3);
            child<QLineEdit>(dialog, "text")->setText(QStringLiteral("AB"));
            child<QPushButton>(dialog, "reverse")->click();
            return int(QDialog::Accepted);
        };
        // The end is read before the edit and the start after it; their being equal proves that
        // the points themselves changed places.
        const ZrVector end = w.figure(0)->points.mappedPoint(1);
        w.editAt(QPoint(350, 300));
        const ZrVector start = w.figure(0)->points.mappedPoint(0);
        QCOMPARE(start, end);
        // One path is queued for each file dialog: this one for writing, the next for opening.
        fake.fileAnswers << path;
        w.trigger(QStringLiteral("Zr Draw File"));
        w.trigger(QStringLiteral("New"));
        fake.fileAnswers << path;
        w.trigger(QStringLiteral("Open..."));
        // Fetched from the page again, because the figure drawn earlier was dropped when the page
        // was replaced.
        ZrEditDataLine *read = lineRecord(w.figure(0));
        QVERIFY(read);
        // Chosen for the old start, the arrow trades ends with the points:
        // the old end is the start now and carries it.
        QCOMPARE(read->startArrow, 3);
        QCOMPARE(read->stopArrow, 0);
        QCOMPARE(read->labelText, QStringLiteral("AB"));
        QCOMPARE(w.figure(0)->points.mappedPoint(0), start);
    }

    /// A line attached to a circle, reversed: its attached end follows the
    /// circle under its new index, also after undo and redo of the edit.
    void aReversedLineStaysAttached_data()
    {
        QTest::addColumn<bool>("chord");
        QTest::newRow("one end on the circle") << false;
        QTest::newRow("a chord") << true;
    }
    void aReversedLineStaysAttached()
    {
        QFETCH(bool, chord);
        Window w;
        ZrPageGestures &g = w.gestures;
        g.tool(ToolCircleCentreRadius);
        // Centre (300, 300) and a radius of 100 pixels. So (400, 300), (300, 400) and (300, 200)
        // lie on the outline, while (600, 500) is about 361 pixels from the centre and stays free.
        g.drag(QPoint(300, 300), QPoint(400, 300));
        ZrFigure *circle = w.figure(0);
        g.tool(ToolLine);
        // Both ends on the outline, or the start on it and the end free.
        g.drag(QPoint(400, 300), chord ? QPoint(300, 400) : QPoint(600, 500));
        ZrFigure *line = w.figure(1);
        QVERIFY(line->points.points.at(0).hasAttachment());
        // A link names its circle by figure id, so the same id must be found at whichever point
        // holds the link after the reversal.
        QCOMPARE(line->points.points.at(0).attachment().firstFigureId, circle->id);
        // The second end must be attached to the circle exactly when the row is a chord, so the
        // whole condition is compared with the flag.
        QCOMPARE(line->points.points.at(1).hasAttachment()
                && line->points.points.at(1).attachment().firstFigureId == circle->id,
            chord);

        ZrFakeInteraction::active().dialogAnswers
            << pressing(QStringLiteral("reverse"), QDialog::Accepted);
        // The middle of the line in page units, turned into widget pixels for the click. For the
        // chord this is near (350, 350), about 71 pixels from the centre and so well inside the
        // outline of 100: the click meets the line and not the circle.
        ZrVector lineMid = line->points.mappedPoint(0) + line->points.mappedPoint(1);
        lineMid /= 2;
        w.editAt(g.toWidget(lineMid));
        QCOMPARE(ZrFakeInteraction::active().dialogRequests.size(), 1);

        // The attached start is now point 1.
        const auto onCircle = [&](int index) {
            // Compares the point's distance from the centre with the radius, taken as the distance
            // between the circle's own two points. All positions are read at the time of the call,
            // so the test holds wherever the circle has been moved. The tolerance is two pixels,
            // expressed in page units.
            const double off = std::fabs(
                GADMath::norm(line->points.mappedPoint(index) - circle->points.mappedPoint(0))
                - GADMath::norm(circle->points.mappedPoint(1) - circle->points.mappedPoint(0)));
            return off <= 2 * g.unitsPerPixel();
        };
        // Grabs the circle at the top of its outline and shifts it by (40, 40). The coordinates
        // suit the circle's first position, so each move must be undone before the next call.
        const auto moveCircle = [&] {
            g.tool(ToolSelect);
            g.click(QPoint(300, 200));
            g.drag(QPoint(300, 200), QPoint(340, 240));
        };
        // Moving the circle moves the attached end(s) only.
        const auto follows = [&](int attached, const char *when) {
            // Read before the move, to be compared exactly afterwards. With two points, 1 -
            // attached is the index of the other end: 0 for 1 and 1 for 0.
            const ZrVector other = line->points.mappedPoint(1 - attached);
            moveCircle();
            // On failure QVERIFY2 records the error and returns from this lambda, not from the
            // test, which goes on. The text in when tells which stage failed.
            QVERIFY2(onCircle(attached), when);
            if (chord)
                QVERIFY2(onCircle(1 - attached), when);
            else
                QVERIFY2(line->points.mappedPoint(1 - attached) == other, when);
        };
        follows(1, "reversed");
        w.trigger(QStringLiteral("Undo")); // the move
        w.trigger(QStringLiteral("Undo")); // the reversal
        w.trigger(QStringLiteral("Redo")); // the reversal again
        follows(1, "reversed again by redo");
        w.trigger(QStringLiteral("Undo"));
        w.trigger(QStringLiteral("Undo")); // the start is point 0 again
        follows(0, "undone");
    }

    /// A polygon whose last vertex is attached to a circle's centre: a
    /// vertex added before it and one deleted renumber it, and it still
    /// follows the circle, also after undo and redo.
    void aPolygonVertexChangeKeepsItsLinks()
    {
        Window w;
        ZrPageGestures &g = w.gestures;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(600, 300), QPoint(700, 300));
        ZrFigure *circle = w.figure(0);
        g.tool(ToolPolygon);
        g.click(QPoint(200, 200));
        g.click(QPoint(400, 150));
        g.click(QPoint(420, 380));
        // The double click ends the polygon and places its last vertex on the circle's centre,
        // which makes the link under test.
        g.doubleClick(g.toWidget(circle->points.mappedPoint(0)));
        QCOMPARE(w.page()->figures.items.size(), 2);
        ZrFigure *polygon = w.figure(1);
        // Taken from the finished figure, so the later counts do not depend on how many points the
        // tool stores: last + 1 at first, last + 2 with a vertex added.
        const int last = polygon->pointCount - 1;
        QCOMPARE(polygon->points.points.at(last).attachment().firstFigureId, circle->id);

        QStringList buttons;
        // One button serves both purposes, depending on where the polygon was clicked. Its text is
        // noted before the click, and the dialog's own result is handed back because the click
        // decides whether the dialog closes as accepted.
        const auto pressVertex = [&buttons](QDialog *dialog) {
            auto *vertex = child<QPushButton>(dialog, "vertex");
            buttons << vertex->text();
            vertex->click();
            return dialog->result();
        };
        fake.dialogAnswers << pressVertex << pressVertex;
        // Halfway between (200, 200) and (400, 150), so the new vertex goes in before the attached
        // one and shifts its index up by one.
        w.editAt(QPoint(300, 175)); // on the first side
        QCOMPARE(polygon->pointCount, last + 2);
        w.editAt(QPoint(400, 150)); // on the second vertex
        QCOMPARE(
            buttons, (QStringList {QStringLiteral("Add Vertex"), QStringLiteral("Delete Vertex")}));
        QCOMPARE(polygon->pointCount, last + 1);

        // Here the link is to the centre, so the distance to the circle's point 0 must be within
        // one pixel. pointCount is read on each call, since adding, deleting and undoing change
        // which index is last.
        const auto onCircle = [&] {
            const ZrVector end = polygon->points.mappedPoint(polygon->pointCount - 1);
            return GADMath::norm(end - circle->points.mappedPoint(0)) <= g.unitsPerPixel();
        };
        // Collects the positions of all vertices but the last; moving the circle must leave these
        // exactly as they were.
        const auto others = [&] {
            QVector<ZrVector> p;
            for (int i = 0; i + 1 < polygon->pointCount; ++i)
                p << polygon->points.mappedPoint(i);
            return p;
        };
        // Takes hold of the outline at its lowest point, 100 pixels below the centre (600, 300),
        // and moves it by (50, 30). As the start is fixed, the circle must be back in its first
        // place before each call.
        const auto moveCircle = [&] {
            g.tool(ToolSelect);
            g.click(QPoint(600, 400));
            g.drag(QPoint(600, 400), QPoint(650, 430));
        };
        // Checks the number of vertices, moves the circle once, and then requires that the linked
        // vertex went along and the others stayed. It leaves one move on the undo list, which the
        // caller has to undo.
        const auto follows = [&](int vertices, const char *when) {
            QCOMPARE(polygon->pointCount, vertices);
            const QVector<ZrVector> before = others();
            moveCircle();
            QVERIFY2(onCircle(), when);
            QVERIFY2(others() == before, when);
        };
        follows(last + 1, "after the deletion");
        w.trigger(QStringLiteral("Undo")); // the move
        w.trigger(QStringLiteral("Undo")); // the deletion
        w.trigger(QStringLiteral("Redo")); // the deletion again
        follows(last + 1, "redone");
        w.trigger(QStringLiteral("Undo"));
        w.trigger(QStringLiteral("Undo"));
        follows(last + 2, "undone");
    }

    /// Each family's dialog opens from the property command on its figure;
    /// its edit is one undo step.
    void familyDialogsEditAndUndo_data()
    {
        QTest::addColumn<QString>("name");
        // Each name must match a branch of editedFamily letter for letter.
        for (const char *name : {"triangle", "regular polygon", "rounded rectangle", "protractor",
                 "ruler", "clock", "bearing", "number line", "unit circle", "two-set Venn",
                 "three-set Venn", "normal curves", "grid paper"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void familyDialogsEditAndUndo()
    {
        QFETCH(QString, name);
        const EditedFamily f = editedFamily(name);
        Window w;
        w.gestures.tool(f.tool);
        if (f.clicks.size() == 2)
            w.gestures.drag(f.clicks[0], f.clicks[1]);
        else
            for (const QPoint &at : f.clicks)
                w.gestures.click(at);
        QCOMPARE(w.page()->figures.items.size(), 1);
        ZrFigure *figure = w.figure(0);
        // Holds for the families listed here. It is not a general rule: the ToolLineXY tool, for
        // one, leaves a figure of type ToolLine.
        QCOMPARE(figure->typeCode, f.tool);
        // Makes sure the edit will be a real change; if a new figure already had the edited value,
        // the check after the dialog would pass without the dialog doing anything.
        QVERIFY(!f.edited(figure));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [&f](QDialog *dialog) {
            f.edit(dialog);
            return int(QDialog::Accepted);
        };
        // Painted once: the ruler learns its body's outline from its paint.
        QVERIFY(!w.window->collection->grab().isNull());
        // Clears the selection and moves the pointer off the figure, so that the right click opens
        // the properties and not the menu for a label under the pointer.
        w.pointAway();
        w.editAt(hitNear(w.gestures, figure, f.editAt));
        QCOMPARE(fake.dialogRequests.size(), 1);
        QCOMPARE(fake.beeps, 0);
        QVERIFY(f.edited(figure));
        w.trigger(QStringLiteral("Undo"));
        QVERIFY(!f.edited(figure));
        w.trigger(QStringLiteral("Redo"));
        QVERIFY(f.edited(figure));
        w.page()->repaint();
    }

    /// Values a dialog cannot use, typed in the real window: OK says which
    /// field, what was typed and what is allowed, the dialog stays open
    /// (Cancel then closes it) and the figure and the undo list are as they
    /// were. Good values are taken as typed.
    void aFieldValueIsTakenOrRefusedByName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("typed"); // field name, text, field name, text ...
        QTest::addColumn<QString>("refusal"); // how the message begins; empty: taken
        // 1e300 is a proper number but far beyond an int, while 1e3 in a row below is 1000 and is
        // taken. Together they show that the size is refused, not the notation.
        QTest::newRow("ruler start 1e300")
            << "ruler" << QStringList {"startScale", "1e300"}
            << "Start Scale At: \"1e300\" cannot be used; type a whole number";
        QTest::newRow("ruler factor 0")
            << "ruler" << QStringList {"scaleFactor", "0"} << "Scale Factor: \"0\" cannot be used";
        // Greater than 0 and still refused, so a test for zero alone would not be enough.
        QTest::newRow("ruler factor 1e-300") << "ruler" << QStringList {"scaleFactor", "1e-300"}
                                             << "Scale Factor: \"1e-300\" cannot be used";
        QTest::newRow("ruler start 1e3") << "ruler" << QStringList {"startScale", "1e3"} << "";
        // 1 + 1 is less than 10, so these sides cannot close. Each value is usable by itself,
        // which is why the message names no field.
        QTest::newRow("no triangle")
            << "triangle" << QStringList {"side_1", "1", "side_2", "1", "side_3", "10"}
            << "Not a triangle.";
        QTest::newRow("triangle side abc")
            << "triangle" << QStringList {"side_1", "abc"} << "Side a: \"abc\" cannot be used";
        // Both fields change, and the message must quote the minimum just typed, 5, and not the
        // one the figure had.
        QTest::newRow("number line reversed")
            << "number line" << QStringList {"min", "5", "max", "-5"}
            << "Maximum: \"-5\" cannot be used; type a number above 5 (the Minimum).";
        QTest::newRow("number line ticks -1")
            << "number line" << QStringList {"minor", "-1"} << "Minor Ticks: \"-1\" cannot be used";
        QTest::newRow("clock 25:61")
            << "clock" << QStringList {"time", "25:61"} << "Time: \"25:61\" cannot be used";
        QTest::newRow("unit circle 1e300")
            << "unit circle" << QStringList {"angle", "1e300"} << "Angle: \"1e300\" cannot be used";
        QTest::newRow("bearing -90") << "bearing" << QStringList {"bearingString", "-90"}
                                     << "Bearing: \"-90\" cannot be used";
        // Grid paper's spacing: from 0.5 mm to what the page holds.
        QTest::newRow("grid paper spacing 0")
            << "grid paper" << QStringList {"majorSize", "0"}
            << "Major Size: \"0\" cannot be used; type a length from";
        // In the stored units 0.01 mm is 1 and the lower bound of 0.5 mm is 50, so this tiny but
        // positive length is refused.
        QTest::newRow("grid paper spacing 0.01mm")
            << "grid paper" << QStringList {"minorSize", "0.01mm"}
            << "Minor Size: \"0.01mm\" cannot be used; type a length from";
        QTest::newRow("grid paper spacing 1e300mm")
            << "grid paper" << QStringList {"majorSize", "1e300mm"}
            << "Major Size: \"1e300mm\" cannot be used";
        QTest::newRow("grid paper spacing abc") << "grid paper" << QStringList {"minorSize", "abc"}
                                                << "Minor Size: \"abc\" cannot be used";
        QTest::newRow("normal curve SD 0")
            << "normal curves" << QStringList {"standardDeviation", "0"}
            << "Standard Deviation: \"0\" cannot be used; type a number above 0.";
    }
    void aFieldValueIsTakenOrRefusedByName()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        const EditedFamily f = editedFamily(family);
        Window w;
        w.gestures.tool(f.tool);
        if (f.clicks.size() == 2)
            w.gestures.drag(f.clicks[0], f.clicks[1]);
        else
            for (const QPoint &at : f.clicks)
                w.gestures.click(at);
        ZrFigure *figure = w.figure(0);
        // Writes the whole figure to memory. Comparing these bytes before and after finds a change
        // in any field that is saved, not just in the one typed into. The fixed stream version
        // settles how Qt's own types are encoded.
        const auto bytes = [figure] {
            QByteArray saved;
            QDataStream stream(&saved, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_4_8);
            figure->save(stream);
            return saved;
        };
        QVERIFY(!w.window->collection->grab().isNull());
        const QByteArray before = bytes();
        const int group = w.page()->undoList()->currentGroup();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        bool stayedOpen = false;
        // Steps through the list in pairs. For {"min", "5", "max", "-5"}, k = 0 types 5 into min
        // and k = 2 types -5 into max. The captures are references, which is sound because the
        // dialog is answered while this test function is still running.
        fake.dialogAnswers << [&typed, &stayedOpen](QDialog *dialog) {
            for (int k = 0; k + 1 < typed.size(); k += 2)
                for (QLineEdit *edit : dialog->findChildren<QLineEdit *>(typed[k]))
                    if (edit->isVisibleTo(dialog))
                        edit->setText(typed[k + 1]);
            // Clicks the real OK button so that the dialog checks its fields; simply returning
            // Accepted would not show whether OK itself refuses them.
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            // A QDialog's result starts as Rejected and becomes Accepted when it is accepted, so
            // anything else here means OK did not close it.
            stayedOpen = dialog->result() != QDialog::Accepted;
            // A dialog that stayed open is cancelled.
            return dialog->result();
        };
        w.pointAway();
        w.editAt(hitNear(w.gestures, figure, f.editAt));
        QCOMPARE(fake.dialogRequests.size(), 1);
        // The one row with an empty refusal is a ruler, and the check below reads a ruler's
        // record: 1e3 must arrive as 1000. An accepted row of another family would need a check of
        // its own.
        if (refusal.isEmpty()) {
            QVERIFY(!stayedOpen);
            QVERIFY(fake.messages.isEmpty());
            QCOMPARE(recordOf<ZrEditDataRuler>(figure)->startAt, 1000);
            return;
        }
        QVERIFY(stayedOpen);
        QCOMPARE(fake.messages.size(), 1);
        // Just the beginning is compared, since the rows leave out the limits that some messages
        // go on to give.
        QVERIFY2(
            fake.messages.first().text.startsWith(refusal), qPrintable(fake.messages.first().text));
        QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
        QCOMPARE(bytes(), before);
        // A refused value that is then cancelled must leave no undo step behind.
        QCOMPARE(w.page()->undoList()->currentGroup(), group);
    }

    /// A one-click mark between two lines: its dialog's edit, undone.
    void angleMarkDialogEditsAndUndoes()
    {
        Window w;
        ZrPageGestures &g = w.gestures;
        g.tool(ToolLine);
        // Both lines start at (200, 500), one running right and the other up and to the left,
        // which gives the angle to be marked.
        g.drag(QPoint(200, 500), QPoint(600, 500));
        g.tool(ToolLine);
        g.drag(QPoint(200, 500), QPoint(100, 200));
        g.tool(ToolAngleOneClick);
        // The pointer moves inside the angle, close to the shared corner, and its last hover is at
        // the place of the click: (218, 476) is 18 right and 24 up of the corner, so 30 pixels
        // away.
        g.hover(QPoint(216, 478));
        g.hover(QPoint(218, 476));
        g.click(QPoint(218, 476));
        QCOMPARE(w.page()->figures.items.size(), 3);
        ZrFigure *mark = w.figure(2);
        QCOMPARE(mark->typeCode, int(ToolAngleOneClick));
        ZrEditDataAngle *record = recordOf<ZrEditDataAngle>(mark);
        // Kept as a number, as the record is looked up again after the edit and after the undo.
        const int style = record->markStyle;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *dialog) {
            // Without this choice in the dialog the answer is Cancel, so the test fails at the
            // comparisons below and does not use a null pointer.
            if (!child<QRadioButton>(dialog, "angleMark_1"))
                return int(QDialog::Rejected);
            child<QRadioButton>(dialog, "angleMark_1")->setChecked(true);
            child<QLineEdit>(dialog, "text")->setText(QStringLiteral("B"));
            return int(QDialog::Accepted);
        };
        w.pointAway();
        // Starts the search at the mark's own point 2, converted from page to widget coordinates,
        // because the mark was placed by the tool and not by a drag with known ends.
        w.editAt(hitNear(g, mark, g.toWidget(mark->points.mappedPoint(2))));
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Angle Mark Properties")});
        record = recordOf<ZrEditDataAngle>(mark);
        QCOMPARE(record->markStyle, 1);
        QCOMPARE(record->labelText, QStringLiteral("B"));
        w.trigger(QStringLiteral("Undo"));
        record = recordOf<ZrEditDataAngle>(mark);
        QCOMPARE(record->markStyle, style);
        w.page()->repaint();
    }

    /// The marked point's dialog: an emptied label is kept, and the page
    /// names the next point after it.
    void markedPointDialogEditsAndUndoes()
    {
        Window w;
        ZrPageGestures &g = w.gestures;
        g.tool(ToolMarkedPoint);
        g.drag(QPoint(300, 300), QPoint(340, 330));
        QCOMPARE(w.page()->figures.items.size(), 1);
        ZrFigure *point = w.figure(0);
        // Looks the record up on each call, so the checks after the edit and after Undo read what
        // the figure holds then.
        const auto record = [point] { return recordOf<ZrEditDataAnnotatedPoint>(point); };
        QCOMPARE(record()->labelText, QStringLiteral("A"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *dialog) {
            child<QLineEdit>(dialog, "text")->clear();
            // This slider's position is the size itself: 12 is stored as 12. Undo below brings
            // back 5, the size of a new point.
            child<QSlider>(dialog, "pointSize")->setValue(12);
            return int(QDialog::Accepted);
        };
        w.pointAway();
        w.editAt(g.toWidget(point->points.mappedPoint(0)));
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Marked Point Properties")});
        QVERIFY(record()->labelText.isEmpty());
        QCOMPARE(record()->size, 12);
        // With the label emptied, the page's last point name is empty too.
        QCOMPARE(w.page()->lastPointName, QString());
        w.trigger(QStringLiteral("Undo"));
        QCOMPARE(record()->labelText, QStringLiteral("A"));
        QCOMPARE(record()->size, 5);
    }

    /// Leaving a curve's page commits it: Cancel keeps that change, and the
    /// step taken before the dialog undoes it.
    void normalCurvesCancelKeepsALeftPage()
    {
        Window w;
        w.gestures.tool(ToolNormalCurve);
        w.gestures.drag(QPoint(200, 200), QPoint(600, 450));
        QCOMPARE(w.page()->figures.items.size(), 1);
        ZrFigure *figure = w.figure(0);
        const auto mean = [figure] { return recordOf<ZrEditDataNorm>(figure)->curves[0].mean; };
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.dialogAnswers << [](QDialog *d) {
            for (QLineEdit *edit : d->findChildren<QLineEdit *>(QStringLiteral("mean")))
                if (edit->isVisibleTo(d))
                    edit->setText(QStringLiteral("3"));
            // Rows count from 0, so this goes to the fifth entry. Changing the row is what leaves
            // the first curve's page, after its mean was typed and before the answer is Cancel.
            d->findChild<QListWidget *>()->setCurrentRow(4);
            return int(QDialog::Rejected);
        };
        QVERIFY(!w.window->collection->grab().isNull());
        w.pointAway();
        w.editAt(hitNear(w.gestures, figure, QPoint(400, 325)));
        QCOMPARE(
            fake.dialogRequests, QStringList {QStringLiteral("Normal Distribution Properties")});
        QCOMPARE(mean(), 3.0);
        w.trigger(QStringLiteral("Undo"));
        // A new curve has mean 0, and the step that Undo takes back is there even though the
        // dialog was cancelled.
        QCOMPARE(mean(), 0.0);
        w.trigger(QStringLiteral("Redo"));
        QCOMPARE(mean(), 3.0);
    }

    /// The tree tool opens the design dialog: OK builds the tree as one
    /// step; a closed window or a design past the bound leaves nothing.
    /// The notice's "Ungroup Now" ungroups the tree into its lines.
    void treeToolDesignsTrees()
    {
        Window w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Makes an answer that types a design and closes with the given result. Text and result
        // are copied in, because the answers are queued and run later.
        const auto designing = [](const QString &text, int result) {
            return [text, result](QDialog *dialog) {
                child<QLineEdit>(dialog, "description")->setText(text);
                return result;
            };
        };
        const int group = w.page()->undoList()->currentGroup();
        // Two ways to end with nothing: a usable design that is cancelled, and an accepted one
        // that is too large. 50,50,50 would mean 50 + 2500 + 125000 = 127550 branches.
        fake.dialogAnswers << designing(QStringLiteral("2,3"), QDialog::Rejected)
                           << designing(QStringLiteral("50,50,50"), QDialog::Accepted);
        for (int k = 0; k < 2; ++k) {
            w.gestures.tool(ToolTreeDiagram);
            w.gestures.drag(QPoint(200, 200), QPoint(600, 500));
        }
        QCOMPARE(fake.dialogRequests.size(), 2);
        // Two dialogs but one beep, and an unchanged undo group shows that neither attempt left a
        // step.
        QCOMPARE(fake.beeps, 1);
        QVERIFY(w.page()->figures.items.isEmpty());
        QCOMPARE(w.page()->undoList()->currentGroup(), group);

        fake.dialogAnswers << designing(QStringLiteral("2,3"), QDialog::Accepted);
        w.gestures.tool(ToolTreeDiagram);
        w.gestures.drag(QPoint(200, 200), QPoint(600, 500));
        QCOMPARE(w.page()->figures.items.size(), 1);
        auto *tree = dynamic_cast<ZrFigGroup *>(w.figure(0));
        QVERIFY(tree);
        QCOMPARE(tree->typeCode, int(ToolTreeDiagram));
        // 2 + 6 branches, each with its vertex line.
        QCOMPARE(tree->children.size(), 16);
        QVERIFY(!w.window->collection->grab().isNull());

        // Cancel on the notice keeps the group; "Ungroup Now" ungroups it.
        fake.dialogAnswers << [](QDialog *) { return int(QDialog::Rejected); };
        // The answer is read from the dialog after the click, so it passes on what the button
        // decided.
        fake.dialogAnswers << [](QDialog *dialog) {
            child<QPushButton>(dialog, "ungroup")->click();
            return dialog->result();
        };
        // The first pass meets the cancelled notice and still finds one group; the second ungroups
        // it into its 16 lines. The pointer tree is used to find the place before each click and
        // must not be used after the second pass.
        for (const int figures : {1, 16}) {
            w.pointAway();
            // Near the root, where both first branches start.
            w.editAt(hitNear(w.gestures, tree, QPoint(206, 350)));
            QCOMPARE(w.page()->figures.items.size(), figures);
        }
        // Skips the three design dialogs, two without a tree and one that built it, leaving the
        // two notices.
        QCOMPARE(fake.dialogRequests.mid(3),
            QStringList({QStringLiteral("Tree Diagram Properties"),
                QStringLiteral("Tree Diagram Properties")}));
        w.trigger(QStringLiteral("Undo"));
        QCOMPARE(w.page()->figures.items.size(), 1);
    }

    // Draws with the tool that asks for two distances after the drag, and checks that the typed
    // values decide where the line ends, not the place where the drag stopped.
    void riseRunEntryPlacesTheEnd()
    {
        // The distances are typed without a unit, so the unit must be fixed first. The setting is
        // read again explicitly, and before the window is started, so that 5 means 5 cm.
        QSettings().setValue(QStringLiteral("Measurement/Length"), int(ZrLength::Centimetre));
        ZrLength::reloadMeasurementUnit();
        Window w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        QStringList shown;
        // An unreadable text beeps and shows the entry again as typed.
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            shown << child<QLineEdit>(dialog, "param1")->text();
            child<QLineEdit>(dialog, "param1")->setText(QStringLiteral("abc"));
            return int(QDialog::Accepted);
        };
        // Answers the entry shown again after the refusal. It notes the text before overwriting
        // it, which is how shown.at(1) proves that the refused "abc" was kept.
        fake.dialogAnswers << [&shown](QDialog *dialog) {
            shown << child<QLineEdit>(dialog, "param1")->text();
            child<QLineEdit>(dialog, "param1")->setText(QStringLiteral("5"));
            child<QLineEdit>(dialog, "param2")->setText(QStringLiteral("-2"));
            return int(QDialog::Accepted);
        };
        w.gestures.tool(ToolLineXY);
        w.gestures.drag(QPoint(200, 300), QPoint(400, 200));
        QCOMPARE(fake.dialogRequests.size(), 2);
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(shown.at(1), QStringLiteral("abc"));
        QCOMPARE(w.page()->figures.items.size(), 1);
        ZrFigure *line = w.figure(0);
        QCOMPARE(line->typeCode, int(ToolLine));
        // The difference of the stored points: 5 cm is 5000 hundredths of a millimetre. The typed
        // -2 becomes +2000, so the sign of the second distance is turned round between the entry
        // and the page.
        const ZrVector d = line->points.at(1)->position - line->points.at(0)->position;
        QCOMPARE(d.x, 5000.0);
        QCOMPARE(d.y, 2000.0);
    }

    /// A number line's interval text that is neither an inequality nor an
    /// interval draws nothing (neither lines nor ends); its text is kept,
    /// and a readable one draws again.
    void aNumberLineDrawsOnlyReadableIntervals()
    {
        Window w;
        w.gestures.tool(ToolNumberLine);
        w.gestures.drag(QPoint(200, 300), QPoint(600, 360));
        // Looked up once and read after each edit in the loop, so this test relies on the dialog
        // changing the record in place.
        ZrEditDataNumberLine *record = recordOf<ZrEditDataNumberLine>(w.figure(0));
        QVERIFY(record);
        // The colour of the first interval's pen serves to recognise its drawing among everything
        // the page paints. Nothing else on the page may use it, as the unreadable texts must give
        // a count of 0.
        const QRgb colour = record->pens[0].pen.color().rgb();
        const auto drawnInColour = [&w, colour] {
            // Has the size and resolution of the real page, and keeps a list of paint operations
            // that can be searched by colour.
            ZrRecordingPaintDevice device(
                w.window->collection->size(), w.window->collection->logicalDpiY());
            {
                // The inner block ends the painter before the records are read.
                QPainter painter(&device);
                w.window->collection->paintView(&painter);
            }
            // Looks at pen and brush, so that both lines and filled ends are found; an operation
            // matching in both still adds 1.
            int count = 0;
            for (const ZrPaintRecord &r : device.records())
                count += r.pen.color().rgb() == colour || r.brush.color().rgb() == colour;
            return count;
        };
        // Readable and unreadable texts take turns, ending with a readable one, so a text that
        // draws nothing must not stop a later one from drawing. "3" and "pi" are numbers but give
        // no range.
        for (const QString text : {"x>2", "abc", "3", "pi", "-1<x<=4"}) {
            ZrFakeInteraction::active().dialogAnswers << [text](QDialog *dialog) {
                child<QLineEdit>(dialog, "function_1")->setText(text);
                return int(QDialog::Accepted);
            };
            w.editAt(QPoint(400, 330));
            QCOMPARE(record->intervalTexts[0], text);
            // A shortcut that fits these five texts: the two readable ones are those containing x.
            const bool readable = text.contains(u'x');
            QVERIFY2((drawnInColour() > 0) == readable, qPrintable(text));
        }
    }

    /// The normal curve's label gives the probability of the area it
    /// shades: the bounds standardised by the curve's mean and deviation.
    void theNormalCurveLabelsItsShadedArea()
    {
        Window w;
        w.gestures.tool(ToolNormalCurve);
        w.gestures.drag(QPoint(200, 200), QPoint(600, 450));
        ZrFigure *figure = w.figure(0);
        // With mean 50 and deviation 10 the bounds become (30 - 50) / 10 = -2 and (60 - 50) / 10 =
        // 1. The area is about 0.4772 + 0.3413, which rounds to the 0.8186 expected below.
        ZrFakeInteraction::active().dialogAnswers << normalCurveAnswer("30", "60");
        w.editAt(QPoint(400, 325));
        const ZrNormDistData &curve = recordOf<ZrEditDataNorm>(figure)->curves[0];
        QCOMPARE(curve.mean, 50.0);
        QCOMPARE(curve.highBound, 60.0);
        // The label a hover over the selected figure shows, and the one
        // added to the page from it.
        w.gestures.tool(ToolSelect);
        w.gestures.click(QPoint(400, 325));
        QCOMPARE(w.page()->firstSelected(), figure);
        // The pointer goes one pixel aside and back, so that it moves over the figure and ends on
        // the clicked point.
        w.gestures.hover(QPoint(401, 325));
        w.gestures.hover(QPoint(400, 325));
        QVERIFY(w.page()->hoverAnnotation.shown);
        QTextDocument document;
        QString html = w.page()->hoverAnnotation.text;
        // Fills the values into the local copy, so the annotation's own text keeps its
        // placeholders.
        w.page()->hoverAnnotation.substituteParameters(html);
        document.setHtml(html);
        // The label is rich text; going through a document drops the markup, and simplified()
        // evens out the white space, so the visible wording is what gets compared.
        QCOMPARE(document.toPlainText().simplified(), QStringLiteral("P(30<z<60) = 0.8186"));
        QCOMPARE(recordOf<ZrEditDataNorm>(figure)->curves[0].lowBound, 30.0);
        w.window->collection->setModified(false);
    }

    /// The label under the pointer follows an edit of the curve at once:
    /// right click on the labelled curve, Edit Properties, new bounds.
    void theNormalCurveLabelFollowsAnEdit()
    {
        Window w;
        w.gestures.tool(ToolNormalCurve);
        w.gestures.drag(QPoint(200, 200), QPoint(600, 450));
        ZrFigure *figure = w.figure(0);
        // Standardised, these bounds are -1 and 0. By the symmetry of the curve that area equals
        // the one from 0 to 1, hence 0.3413.
        ZrFakeInteraction::active().dialogAnswers << normalCurveAnswer("40", "50");
        w.editAt(QPoint(400, 325));
        w.gestures.tool(ToolSelect);
        w.gestures.click(QPoint(400, 325));
        QCOMPARE(w.page()->firstSelected(), figure);
        w.gestures.hover(QPoint(401, 325));
        w.gestures.hover(QPoint(400, 325));
        // A reference to the page's own annotation, not a copy, so that after the edit the same
        // variable shows the new label.
        const ZrAnnotation &hover = w.page()->hoverAnnotation;
        const auto shown = [&hover] {
            QString html = hover.text;
            hover.substituteParameters(html);
            QTextDocument document;
            document.setHtml(html);
            return document.toPlainText().simplified();
        };
        QVERIFY(hover.shown);
        // The standard normal table: P(0<z<1) = 0.3413, P(-2<z<1) = 0.8186.
        QCOMPARE(shown(), QStringLiteral("P(40<z<50) = 0.3413"));

        // This right click leads to a menu first and a dialog after it, so one answer is queued
        // for each.
        ZrFakeInteraction::active().menuAnswers << QStringLiteral("Edit Properties...");
        ZrFakeInteraction::active().dialogAnswers << normalCurveAnswer("30", "60");
        QWidget *target = w.window->collection;
        const QPoint at(400, 325);
        // Sent directly and not through editAt, which would choose the select tool again between
        // the hover and the click; the label under the pointer has to stay up until the edit.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
        QCOMPARE(recordOf<ZrEditDataNorm>(figure)->curves[0].lowBound, 30.0);
        // Without a move of the pointer.
        QVERIFY(hover.shown);
        QCOMPARE(shown(), QStringLiteral("P(30<z<60) = 0.8186"));
        w.window->collection->setModified(false);
    }
};

// The include after this line brings in the moc output, which is needed because the Q_OBJECT class
// is defined in a source file and not in a header.
ZR_TEST_MAIN(TestZrPropertyDialogs)
#include "tst_zrpropertydialogs.moc"
