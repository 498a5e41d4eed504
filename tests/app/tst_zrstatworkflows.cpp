#include "ZrStatTestWindow.h"

#include "ZrDataGeneratorDlg.h"
#include "ZrEnterFormulaDlg.h"
#include "ZrOptionDataSet.h"
#include "ZrPlaneRegions.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrSDataGenToolbar.h"
#include "ZrSRegionRec.h"
#include "ZrSStatTable.h"
#include "ZrTestApp.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

using namespace ZrProgramTest;

namespace {
const QStringList marks {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("11"),
    QStringLiteral("18"), QStringLiteral("14"), QStringLiteral("30"), QStringLiteral("13"),
    QStringLiteral("16"), QStringLiteral("15"), QStringLiteral("12")};
const QStringList heights {QStringLiteral("2.5"), QStringLiteral("3.1"), QStringLiteral("-1"),
    QStringLiteral("4"), QStringLiteral("5.5"), QStringLiteral("2"), QStringLiteral("3"),
    QStringLiteral("3.3"), QStringLiteral("4.1"), QStringLiteral("2.2")};

/// Marks in A, heights in B, counts in C; the graph type chosen, then
/// two data sets (A with B, B with A, C third for the types that need
/// one). False when the type button does not offer the type.
bool enterLesson(StatWindow &w, int graphType)
{
    w.typeColumn(0, marks);
    w.typeColumn(1, heights);
    for (int row = 0; row < marks.size(); ++row)
        w.type(row, 2, QString::number(row % 4 + 2));
    if (!w.chooseType(graphType))
        return false;
    w.chooseColumns(1, {0, 1, 2});
    w.chooseColumns(2, {1, 0, 2});
    return true;
}

/// Dark pixels of a picture.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).lightness() < 200 ? 1 : 0;
    return count;
}

/// The first page of a PDF rendered by pdftoppm; null without it.
QImage printedPage(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return QImage();
    const QString stem = pdf + QStringLiteral("-page");
    QProcess::execute(tool,
        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}
} // namespace

/// The statistics editor used as a teacher does: every graph type with two
/// data sets, data typed and pasted as teachers do, the options dialogs, and
/// the graphs saved, reopened and exported.
class TestZrStatWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }
    void cleanup() { ZrProgram::finish(); }

    /// Each regression model on a scatter graph of two data sets: the
    /// fitted curves are drawn in runs of neighbouring samples, never with a
    /// chord across a part that leaves the axes (the reciprocal's pole).
    void fittedCurvesBreakWhereTheyLeaveTheAxes_data()
    {
        QTest::addColumn<QString>("model");
        for (const char *model : {"linear", "quadratic", "power", "exponential", "logarithmic",
                 "medianLine", "reciprocal"})
            QTest::newRow(model) << QString::fromLatin1(model);
    }
    void fittedCurvesBreakWhereTheyLeaveTheAxes()
    {
        QFETCH(QString, model);
        StatWindow w;
        w.typeColumn(0, marks);
        w.typeColumn(1, heights);
        QVERIFY(w.chooseType(StatGraphScatter));
        w.chooseColumns(1, {0, 1});
        w.chooseColumns(2, {1, 0});
        for (int number = 1; number <= 2; ++number) {
            ZrFakeInteraction::active().dialogAnswers << [model](QDialog *dialog) {
                auto *options = static_cast<ZrSGraphOptionsDlg *>(dialog);
                options->setCurrentPage(options->graphTypePage());
                options->shownPage()->findChild<QRadioButton *>(model)->click();
                dialog->accept();
                return dialog->result();
            };
            QTest::mouseClick(w.bar->dataSetButton(number), Qt::LeftButton);
        }
        QCOMPARE(w.document().options.dataSets[1].regressionModel,
            w.document().options.dataSets[0].regressionModel);
        ZrRecordingPaintDevice device(w.graph->size());
        static_cast<QWidget *>(w.graph)->render(&device);
        const QVector<ZrPaintRecord> curves = device.recordsOf(ZrPaintRecord::Polyline);
        QVERIFY(!curves.isEmpty());
        // 200 samples across the x axis: neighbours lie one step apart.
        const double step = w.graph->width() / 200.0;
        for (const ZrPaintRecord &curve : curves) {
            for (int i = 1; i < curve.points.size(); ++i) {
                const double gap = curve.points[i].x() - curve.points[i - 1].x();
                QVERIFY2(gap > 0 && gap < 1.5 * step,
                    qPrintable(QStringLiteral("%1 px at %2").arg(gap).arg(curve.points[i].x())));
            }
        }
    }

    /// The graph's title typed on the options page, then edited in its own
    /// dialog by a double click on it: OK is one undo step of its own,
    /// Cancel none, and undoing the earlier type change keeps the title.
    void aTitleEditedOnTheGraphIsItsOwnUndoStep()
    {
        StatWindow w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const ZrOptionStat3 &options = w.document().options;
        w.typeColumn(0, marks);
        w.chooseColumns(1, {0});
        fake.dialogAnswers << [](QDialog *dialog) {
            auto *tree = dialog->findChild<QListWidget *>(QStringLiteral("tree"));
            tree->setCurrentItem(
                tree->findItems(QStringLiteral("Titles & Legend"), Qt::MatchExactly).value(0));
            auto *shown = static_cast<ZrSGraphOptionsDlg *>(dialog)->shownPage();
            shown->findChild<QLineEdit *>(QStringLiteral("title"))
                ->setText(QStringLiteral("Marks"));
            dialog->accept();
            return dialog->result();
        };
        QTest::mouseClick(w.bar->dataSetButton(1), Qt::LeftButton);
        QCOMPARE(options.title, QStringLiteral("Marks"));
        QVERIFY(w.chooseType(StatGraphBoxWhisker));
        const auto editTitle = [&](const QString &text, int answer) {
            w.graph->repaint();
            const QRect title = w.graph->regions.parts[ZrPlaneRegions::PartTitle];
            QVERIFY(!title.isEmpty());
            fake.dialogAnswers << [text, answer](QDialog *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("title"))->setText(text);
                if (answer == QDialog::Accepted)
                    dialog->accept();
                return answer;
            };
            const double zoom = w.graph->zoom();
            QTest::mouseDClick(w.graph, Qt::LeftButton, Qt::NoModifier,
                QPoint(int(title.center().x() * zoom), int(title.center().y() * zoom)));
        };
        editTitle(QStringLiteral("Marks of 7B"), QDialog::Accepted);
        QCOMPARE(options.title, QStringLiteral("Marks of 7B"));
        editTitle(QStringLiteral("Dropped"), QDialog::Rejected);
        QCOMPARE(options.title, QStringLiteral("Marks of 7B"));
        QCOMPARE(fake.dialogRequests.count(QStringLiteral("Edit Title")), 2);
        w.undo();
        QCOMPARE(options.title, QStringLiteral("Marks"));
        QCOMPARE(options.dataSets[0].graphType, int(StatGraphBoxWhisker));
        w.undo();
        QCOMPARE(options.title, QStringLiteral("Marks"));
        QVERIFY(options.dataSets[0].graphType != StatGraphBoxWhisker);
        w.redo();
        w.redo();
        QCOMPARE(options.title, QStringLiteral("Marks of 7B"));
        QCOMPARE(options.dataSets[0].graphType, int(StatGraphBoxWhisker));
    }

    /// A visit to the editor is one page undo step, however many changes it
    /// makes (typed cells; a paste, a graph type, a data set's columns and
    /// OK): Undo gives back the page's bytes from before the visit and Redo
    /// those after it. A visit that changes nothing records nothing and
    /// keeps the redo history.
    void aVisitToTheEditorIsOneStep()
    {
        StatWindow w;
        ZrDrawWidget *drawPage = page(*w.window);
        const auto visit = [&w] {
            w.gestures.rightClick(QPoint(300, 250));
            QVERIFY(w.editor->isVisible());
            w.editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.editor));
        };
        const QByteArray empty = pageBytes(drawPage);
        const UndoMark opened(drawPage);
        w.typeColumn(0, marks);
        QTest::keyClick(w.editor, Qt::Key_Escape);
        QVERIFY(!w.editor->isVisible());
        QCOMPARE(drawPage->undoList()->currentGroup(), opened.group + 1);
        const QByteArray typed = pageBytes(drawPage);
        const UndoMark before(drawPage);

        visit();
        QGuiApplication::clipboard()->setText(heights.join(QLatin1Char('\n')));
        QTest::mouseClick(w.table->viewport(), Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 1)).center());
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.document().columns[1].cell(9).value, 2.2);
        QVERIFY(w.chooseType(StatGraphScatter));
        w.chooseColumns(1, {0, 1});
        w.editor->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!w.editor->isVisible());
        QCOMPARE(drawPage->undoList()->currentGroup(), before.group + 1);
        QCOMPARE(drawPage->undoList()->redoDepth(), 0);
        QVERIFY(drawPage->isModified());
        const QByteArray visited = pageBytes(drawPage);
        QVERIFY(visited != typed);

        w.undo();
        QCOMPARE(pageBytes(drawPage), typed);
        QCOMPARE(drawPage->undoList()->currentGroup(), before.group);
        w.undo();
        QCOMPARE(pageBytes(drawPage), empty);
        w.redo();
        QCOMPARE(pageBytes(drawPage), typed);
        // Opened, a cell clicked, closed: the redo history stays.
        const UndoMark undone(drawPage);
        visit();
        QTest::mouseClick(w.table->viewport(), Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(3, 0)).center());
        QTest::keyClick(w.editor, Qt::Key_Escape);
        QCOMPARE(drawPage->undoList()->currentGroup(), undone.group);
        QCOMPARE(drawPage->undoList()->redoDepth(), undone.redo);
        w.redo();
        QCOMPARE(pageBytes(drawPage), visited);
        QCOMPARE(w.document().options.dataSets[0].graphType, int(StatGraphScatter));
    }

    /// A frequency table typed as classes and counts: the pie and the
    /// divided bar of the counts share the whole by the counts, as the
    /// column graph of them does.
    void aFrequencyTableSharesItsPieByTheCounts_data()
    {
        QTest::addColumn<int>("graphType");
        QTest::newRow("pie") << int(StatGraphPie);
        QTest::newRow("divided bar") << int(StatGraphDividedBar);
    }
    void aFrequencyTableSharesItsPieByTheCounts()
    {
        QFETCH(int, graphType);
        StatWindow w;
        ZrStatData3 &d = w.document();
        w.typeColumn(0,
            {QStringLiteral("0-10"), QStringLiteral("10-20"), QStringLiteral("20-30"),
                QStringLiteral("30-50")});
        w.typeColumn(1,
            {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("4")});
        QCOMPARE(d.columns[0].kind(), int(StatKindGroup));
        QCOMPARE(d.columns[1].kind(), int(StatKindFrequency));
        QVERIFY(w.chooseType(graphType));
        w.chooseColumns(1, {1});
        w.graph->repaint();
        const std::vector<ZrSRegionRec> &items = w.graph->regions.regions;
        QCOMPARE(int(items.size()), 4);
        const double counts[] = {3, 5, 2, 4};
        for (int row = 0; row < 4; ++row) {
            const QRectF &shape = items[std::size_t(row)].rect;
            // A sector carries its two angles, a segment its width.
            const double share = graphType == StatGraphPie
                ? (shape.width() - shape.height()) / 360
                : shape.width() / (items.back().rect.right() - items.front().rect.left());
            QVERIFY2(std::abs(share - counts[row] / 14) < 0.01,
                qPrintable(QStringLiteral("row %1: %2").arg(row).arg(share)));
        }
    }

    /// A scale step typed with a decimal comma on the "Scales" page labels
    /// the axis as the same step typed with a point.
    /// Each step of a drag of the statistics figure's frame, with its
    /// repaint, lays the graph out once (at the repaint); undo puts it back.
    /// Its editor opens without running the events queued behind the page's
    /// gesture (timers, paints).
    void aMovedStatFigureLaysOutOncePerStep()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolStatGraph);
        g.drag(QPoint(100, 100), QPoint(500, 400));
        ZrDrawWidget *drawn = page(*window);
        auto *figure = dynamic_cast<ZrFigStat *>(drawn->figures.items.first());
        QVERIFY(figure);
        window->collection->repaint();
        const ZrVector start = figure->points.at(0)->position;
        g.tool(ToolSelect);
        g.hover(QPoint(301, 251));
        g.hover(QPoint(300, 250));
        g.press(QPoint(300, 250));
        g.dragTo(QPoint(310, 250));
        window->collection->repaint();
        for (int step = 1; step <= 4; ++step) {
            const int layouts = figure->layoutCount();
            g.dragTo(QPoint(310 + 20 * step, 250));
            window->collection->repaint();
            QCOMPARE(figure->layoutCount() - layouts, 1);
        }
        g.release(QPoint(390, 250));
        QVERIFY(figure->points.at(0)->position.x > start.x);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(figure->points.at(0)->position, start);

        bool ran = false;
        QTimer::singleShot(0, window.get(), [&ran] { ran = true; });
        figure->showProperties(drawn->undoList(), QPoint(300, 250), QPoint(300, 250));
        QVERIFY(!ran);
        QVERIFY(figure->propertiesDialog()->isVisible());
        QTRY_VERIFY(ran);
        figure->propertiesDialog()->reject();
        window->collection->setModified(false);
    }

    void aScaleStepTypedWithACommaLabelsTheAxis_data()
    {
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QString>("step");
        QTest::newRow("y 0,5") << QStringLiteral("y") << QStringLiteral("0,5");
        QTest::newRow("x 2,5") << QStringLiteral("x") << QStringLiteral("2,5");
    }
    void aScaleStepTypedWithACommaLabelsTheAxis()
    {
        QFETCH(QString, axis);
        QFETCH(QString, step);
        StatWindow w;
        w.typeColumn(0, marks);
        w.typeColumn(1, heights);
        QVERIFY(w.chooseType(StatGraphScatter));
        w.chooseColumns(1, {0, 1});
        const auto labelsWithStep = [&](const QString &typed) {
            ZrFakeInteraction::active().dialogAnswers << [axis, typed](QDialog *dialog) {
                auto *tree = dialog->findChild<QListWidget *>(QStringLiteral("tree"));
                tree->setCurrentItem(
                    tree->findItems(QStringLiteral("Scales"), Qt::MatchExactly).value(0));
                QWidget *page = static_cast<ZrSGraphOptionsDlg *>(dialog)->shownPage();
                auto *automatic = page->findChild<QCheckBox *>(axis + QStringLiteral("AutoMajor"));
                if (automatic->isChecked())
                    automatic->click();
                page->findChild<QLineEdit *>(axis + QStringLiteral("Major"))->setText(typed);
                dialog->accept();
                return dialog->result();
            };
            QTest::mouseClick(w.bar->dataSetButton(1), Qt::LeftButton);
            ZrRecordingPaintDevice device(w.graph->size());
            static_cast<QWidget *>(w.graph)->render(&device);
            QStringList texts;
            for (const ZrPaintRecord &record : device.recordsOf(ZrPaintRecord::Text))
                texts << record.text;
            return texts.join(QLatin1Char(' '));
        };
        const QString point = QString(step).replace(QLatin1Char(','), QLatin1Char('.'));
        const QString withPoint = labelsWithStep(point);
        QVERIFY(withPoint.contains(point));
        QCOMPARE(labelsWithStep(step), withPoint);
    }

    /// A graph type set as the default in the type dialog is the type of
    /// the next statistics graph drawn, in a fresh program too.
    void aDefaultGraphTypeStartsTheNextGraph()
    {
        {
            StatWindow w;
            ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
                auto *select = static_cast<ZrSGraphSelectDlg *>(dialog);
                select->typeButton(StatGraphBoxWhisker)->click();
                select->setAsDefaultButton()->click();
                return int(QDialog::Rejected);
            };
            QTest::mouseClick(
                w.bar->findChild<QPushButton *>(QStringLiteral("graphType")), Qt::LeftButton);
            QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        }
        ZrProgram::finish();
        StatWindow next;
        for (const ZrOptionDataSet &set : next.document().options.dataSets)
            QCOMPARE(set.graphType, int(StatGraphBoxWhisker));
        next.typeColumn(0, marks);
        next.chooseColumns(1, {0});
        next.graph->repaint();
        // A box plot: one point region a row (histograms record none).
        QCOMPARE(int(next.graph->regions.regions.size()), int(marks.size()));
    }

    /// Raw data typed in any order, with repeats: each row's point sits at
    /// its own value's running total on the cumulative frequency curve.
    void cumulativePointsFollowTheirValues()
    {
        StatWindow w;
        w.typeColumn(0,
            {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("7"),
                QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("9")});
        QVERIFY(w.chooseType(StatGraphCumulativeFrequency));
        w.chooseColumns(1, {0});
        w.graph->repaint();
        QMap<int, QPointF> at;
        for (const ZrSRegionRec &region : w.graph->regions.regions)
            at.insert(region.row, region.rect.center());
        QCOMPARE(at.size(), 7);
        // Equal values share a point; 9 lies between 8 and 12, higher up
        // the curve than 8 and below 12.
        QCOMPARE(at.value(1), at.value(2));
        QVERIFY(at.value(4).x() < at.value(6).x() && at.value(6).x() < at.value(5).x());
        QVERIFY(at.value(4).y() > at.value(6).y() && at.value(6).y() > at.value(5).y());
    }

    /// A series filled down with the selection's handle is one undo step.
    void aFillDragIsUndoneInOneStep()
    {
        StatWindow w;
        ZrStatData3 &d = w.document();
        w.type(0, 0, QStringLiteral("1"));
        w.type(1, 0, QStringLiteral("3"));
        QWidget *cells = w.table->viewport();
        const auto centre = [&](int row) {
            return w.table->visualItemRect(w.table->ensureItem(row, 0)).center();
        };
        const auto send = [cells](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            const Qt::MouseButton button
                = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, cells->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(cells, &event);
        };
        send(QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
        send(QEvent::MouseMove, centre(1), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, centre(1), Qt::NoButton);
        cells->repaint();
        const QPoint handle = w.table->fillHandle().center();
        send(QEvent::MouseMove, handle, Qt::NoButton);
        send(QEvent::MouseButtonPress, handle, Qt::LeftButton);
        for (int row = 2; row <= 5; ++row)
            send(QEvent::MouseMove, QPoint(handle.x(), centre(row).y()), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(handle.x(), centre(5).y()), Qt::NoButton);
        const auto texts = [&] {
            QStringList found;
            for (int row = 0; row < 7; ++row)
                found << d.columns[0].cell(row).text + QLatin1Char('/') + w.table->cellText(row, 0);
            return found.join(QLatin1Char(' '));
        };
        const QString filled = QStringLiteral("1/1 3/3 5/5 7/7 9/9 11/11 /");
        QCOMPARE(texts(), filled);
        w.undo();
        QCOMPARE(texts(), QStringLiteral("1/1 3/3 / / / / /"));
        QCOMPARE(d.columns[0].cell(1).value, 3.0);
        w.redo();
        QCOMPARE(texts(), filled);
        QCOMPARE(d.columns[0].cell(5).value, 11.0);
        // The typing before the fill is its own step.
        w.undo();
        w.undo();
        QCOMPARE(texts(), QStringLiteral("1/1 / / / / / /"));
    }

    /// Cells chosen with the mouse after typing: Ctrl+B, Ctrl+M, the
    /// toolbar's highlighter and Ctrl+V act on them, each one undo step.
    void commandsActOnTheCellsClicked()
    {
        StatWindow w;
        ZrStatData3 &d = w.document();
        w.typeColumn(0, marks.mid(0, 5));
        QWidget *cells = w.table->viewport();
        const auto click = [&](int row, int column) {
            const QPoint at = w.table->visualItemRect(w.table->ensureItem(row, column)).center();
            QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, at);
        };
        const auto states = [&](int column) {
            QList<int> found;
            for (int row = 0; row < 5; ++row)
                found << d.columns[column].cell(row).state();
            return found;
        };
        const QList<int> normal {1, 1, 1, 1, 1};
        click(1, 0);
        QTest::keyClick(w.table, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(states(0), (QList<int> {1, 2, 1, 1, 1}));
        click(3, 0);
        QTest::keyClick(w.table, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(states(0), (QList<int> {1, 2, 1, 3, 1}));
        w.undo();
        w.undo();
        QCOMPARE(states(0), normal);
        click(2, 0);
        QTest::mouseClick(w.editor->mainWidget()->dataPane()->toolbar()->findChild<QPushButton *>(
                              QStringLiteral("highlight")),
            Qt::LeftButton);
        QCOMPARE(states(0), (QList<int> {1, 1, 2, 1, 1}));
        w.undo();

        QGuiApplication::clipboard()->setText(QStringLiteral("7\r\n-2,5\r\n"));
        click(0, 1);
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.columns[1].cell(0).value, 7.0);
        QCOMPARE(d.columns[1].cell(1).value, -2.5);
        QCOMPARE(d.columns[0].cell(4).text, marks[4]);
        w.undo();
        QVERIFY(d.columns[1].cell(0).isEmpty());
        QCOMPARE(states(0), normal);
    }
    /// Two columns pasted one at a time with Ctrl+V, as a spreadsheet or a
    /// statistics package puts them on a Linux clipboard: scientific
    /// notation reads as its number, "-" is missing, "1,500" stays text, an
    /// empty line is an empty row, so the rows stay paired; the statistics
    /// count the numbers alone, and the document reopens with them.
    /// References: python3 decimal, mean and exp(mean of ln x) of 2, 1000,
    /// 0.45, 8, shown with 8 decimals.
    void pastedColumnsKeepTheirRowsAndNumbers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pasted.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const auto checkCells = [](ZrStatData3 &d) {
            const ZrStatColumn3 &a = d.columns[0];
            QCOMPARE(a.cell(0).value, 2.0);
            QCOMPARE(a.cell(1).text, QStringLiteral("1e+03"));
            QCOMPARE(a.cell(1).value, 1000.0);
            QVERIFY(a.cell(2).isEmpty());
            QCOMPARE(a.cell(3).text, QStringLiteral("-"));
            QVERIFY(a.cell(3).isEmpty());
            QCOMPARE(a.cell(4).value, 0.45);
            QCOMPARE(a.cell(5).text, QStringLiteral("1,500"));
            QVERIFY(a.cell(5).isEmpty());
            QCOMPARE(a.cell(6).value, 8.0);
            // Each value beside its own row of B.
            for (int row = 0; row < 7; ++row)
                QCOMPARE(d.columns[1].cell(row).value, double(row + 1));
            QStringList names = a.statisticNames(ZrStatColumn3::FullList);
            names.removeFirst();
            const QStringList values = d.columns[0].statisticValues(ZrStatColumn3::FullList);
            QCOMPARE(values.at(names.indexOf(QStringLiteral("n"))), QStringLiteral("4"));
            QCOMPARE(values.at(names.indexOf(QStringLiteral("\"Mean\"   x_"))),
                QStringLiteral("252.6125"));
            QCOMPARE(values.at(names.indexOf(QStringLiteral("\"Geometric Mean\""))),
                QStringLiteral("9.2115587"));
        };
        {
            StatWindow w;
            QWidget *cells = w.table->viewport();
            const auto pasteAt = [&](int column, const QString &text) {
                QGuiApplication::clipboard()->setText(text);
                const QPoint at = w.table->visualItemRect(w.table->ensureItem(0, column)).center();
                QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, at);
                QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
            };
            pasteAt(0, QStringLiteral("2\n1e+03\n\n-\n4.5e-1\n1,500\n8\n"));
            pasteAt(1, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n"));
            checkCells(w.document());
            QTest::keyClick(w.editor, Qt::Key_Escape);
            page(*w.window)->clearSelection();
            fake.fileAnswers << path;
            action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        }
        ZrProgram::finish();
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *figure = dynamic_cast<ZrFigStat *>(page(*window)->figures.items.first());
        QVERIFY(figure);
        checkCells(figure->document());
        window->collection->setModified(false);
    }

    /// A column longer than the table pasted with Ctrl+V into A1: the
    /// first 10000 lines fill the table, a message names the rows kept,
    /// the limit and the lines left out, the statistics count what was
    /// pasted, and one undo takes the whole paste back.
    void aPasteLongerThanTheTableSaysWhatItLeftOut()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        StatWindow w;
        QStringList lines;
        for (int i = 1; i <= 10050; ++i)
            lines << QString::number(i);
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QWidget *cells = w.table->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 0)).center());
        fake.messages.clear();
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.first().icon, QMessageBox::Information);
        QCOMPARE(fake.messages.first().text,
            QStringLiteral("Rows 1 to 10000 were pasted (the table holds 10000 rows); the 50 "
                           "lines below them were left out."));
        ZrStatColumn3 &a = w.document().columns[0];
        QCOMPARE(a.cell(9999).text, QStringLiteral("10000"));
        QStringList names = a.statisticNames(ZrStatColumn3::FullList);
        names.removeFirst();
        const QStringList values = a.statisticValues(ZrStatColumn3::FullList);
        QCOMPARE(values.at(names.indexOf(QStringLiteral("n"))), QStringLiteral("10000"));
        QCOMPARE(
            values.at(names.indexOf(QStringLiteral("\"Mean\"   x_"))), QStringLiteral("5000.5"));
        w.undo();
        for (int row : {0, 5000, 9999}) {
            QCOMPARE(w.document().columns[0].cell(row).text, QString());
            QCOMPARE(w.table->cellText(row, 0), QString());
        }
        QCOMPARE(w.document().columns[0].statisticValues(ZrStatColumn3::FullList).at(0),
            QStringLiteral("0"));
        w.redo();
        QCOMPARE(w.document().columns[0].cell(9999).text, QStringLiteral("10000"));
        // A block that fits says nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fake.messages.size(), 1);
    }

    /// A formula typed into the column formula dialog whose count asks for
    /// more rows than the table holds is refused as a generator's count is:
    /// the dialog stays open with the reason, and nothing runs until the
    /// count fits or the dialog is cancelled.
    void aFormulaCountPastTheRowsIsRefused_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("asked");
        // Typed next, once refused; empty: Cancel.
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<int>("rows");
        QTest::newRow("a series, corrected") << "inc(1,1,20000)"
                                             << "20000"
                                             << "inc(1,1,10000)" << 10000;
        QTest::newRow("a draw, cancelled") << "randnormal(50,10,100000)"
                                           << "100000" << QString() << 0;
        // A1 is 600.
        QTest::newRow("a count read from the table, corrected") << "inc(1,1,A*20)"
                                                                << "12000"
                                                                << "inc(1,1,600)" << 600;
        QTest::newRow("control: the whole table")
            << "inc(1,1,10000)" << QString() << QString() << 10000;
    }
    void aFormulaCountPastTheRowsIsRefused()
    {
        QFETCH(QString, formula);
        QFETCH(QString, asked);
        QFETCH(QString, corrected);
        QFETCH(int, rows);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        StatWindow w;
        w.type(0, 0, QStringLiteral("600"));
        int refusedShown = -1;
        fake.dialogAnswers << [&](QDialog *dialog) {
            auto *entry = dynamic_cast<ZrEnterFormulaDlg *>(dialog);
            if (!entry)
                return int(QDialog::Rejected);
            auto *buttons = entry->findChild<QDialogButtonBox *>();
            dialog->setResult(QDialog::Rejected);
            QTest::keyClicks(entry->formula(), formula);
            buttons->button(QDialogButtonBox::Ok)->click();
            if (dialog->result() == QDialog::Accepted)
                return dialog->result();
            refusedShown = int(fake.messages.size());
            if (corrected.isEmpty()) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return dialog->result();
            }
            entry->formula()->selectAll();
            QTest::keyClicks(entry->formula(), corrected);
            buttons->button(QDialogButtonBox::Ok)->click();
            return dialog->result();
        };
        QWidget *cells = w.table->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 1)).center());
        fake.messages.clear();
        QTest::keyClick(w.table, '=');
        ZrStatColumn3 &b = w.document().columns[1];
        if (asked.isEmpty()) {
            QVERIFY(fake.messages.isEmpty());
        } else {
            QCOMPARE(refusedShown, 1);
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(fake.messages.first().icon, QMessageBox::Warning);
            QCOMPARE(fake.messages.first().text,
                QStringLiteral("The table holds 10000 rows: %1 values would not fit. Ask for at "
                               "most 10000.")
                    .arg(asked));
        }
        QCOMPARE(b.rowCount(), rows);
        if (rows > 0) {
            // inc(1,1,n) counts 1 to n.
            QCOMPARE(b.cell(rows - 1).value, double(rows));
            QCOMPARE(w.table->cellText(rows - 1, 1), QString::number(rows));
            w.undo();
            QCOMPARE(w.document().columns[1].rowCount(), 0);
        }
        QCOMPARE(w.document().columns[0].cell(0).value, 600.0);
    }

    /// A formula column whose count asks for more rows than the table holds,
    /// as a document from before such counts were refused keeps it: an edit
    /// that runs it again fills the table and says once what was left out
    /// (a further edit, cut the same way, says nothing new, and neither does
    /// the save's check). Saved and reopened in a fresh program, the read
    /// says it once and the page is read as it was saved.
    void aFormulaColumnCutToTheTableSaysWhatItLeftOut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const QString told = QStringLiteral(
            "Column B's formula asks for 12000 values: rows 1 to 10000 were filled (the table "
            "holds 10000 rows); the 2000 values below them were left out.");
        QByteArray saved;
        {
            StatWindow w;
            ZrStatColumn3 &b = w.document().columns[1];
            b.setChosenKind(StatKindFormula);
            b.formula = QStringLiteral("inc(1,1,12000)");
            fake.messages.clear();
            w.type(0, 0, QStringLiteral("600"));
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(fake.messages.first().icon, QMessageBox::Information);
            QCOMPARE(fake.messages.first().title, QStringLiteral("Column Formula"));
            QCOMPARE(fake.messages.first().text, told);
            QCOMPARE(b.rowCount(), 10000);
            QCOMPARE(w.table->cellText(9999, 1), QStringLiteral("10000"));
            w.type(1, 0, QStringLiteral("7"));
            QCOMPARE(fake.messages.size(), 1);
            QTest::keyClick(w.editor, Qt::Key_Escape);
            fake.fileAnswers << path;
            action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
            QCOMPARE(fake.messages.size(), 1);
            saved = pageBytes(page(*w.window));
        }
        ZrProgram::finish();
        fake.messages.clear();
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.first().icon, QMessageBox::Information);
        QCOMPARE(fake.messages.first().text, told);
        QCOMPARE(pageBytes(page(*window)), saved);
        auto *figure = dynamic_cast<ZrFigStat *>(page(*window)->figures.items.first());
        QVERIFY(figure);
        QCOMPARE(figure->document().columns[1].rowCount(), 10000);
        window->collection->setModified(false);
    }

    /// A count typed with an exponent on a generator page fills the rows the
    /// check passed, in the column chosen; one past the table is refused
    /// with the dialog open and nothing run, and Cancel leaves the table.
    void aGeneratorsTypedCountFillsTheRowsChecked_data()
    {
        QTest::addColumn<int>("pageRow");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("reused");
        // Rows of the list: 10 Uniform, 9 Normal, 14 Bivariate, 16 Dice.
        QTest::newRow("uniform, 1e3") << 10 << "numberTrials"
                                      << "1e3" << 1000 << "rand(1000)";
        QTest::newRow("uniform, 1E3") << 10 << "numberTrials"
                                      << "1E3" << 1000 << "rand(1000)";
        QTest::newRow("normal, 2.5e2") << 9 << "numberTrials"
                                       << "2.5e2" << 250 << "randnormal(50,10,250)";
        QTest::newRow("bivariate, 2.5e2")
            << 14 << "numTrials"
            << "2.5e2" << 250 << "bidatagen(2,0,10,1,1,0.1,0,0.9,250)";
        QTest::newRow("dice, 1e5, refused") << 16 << "numberTrials"
                                            << "1e5" << 0 << QString();
        QTest::newRow("control: uniform, 1000") << 10 << "numberTrials"
                                                << "1000" << 1000 << "rand(1000)";
    }
    void aGeneratorsTypedCountFillsTheRowsChecked()
    {
        QFETCH(int, pageRow);
        QFETCH(QString, field);
        QFETCH(QString, count);
        QFETCH(int, rows);
        QFETCH(QString, reused);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        StatWindow w;
        QWidget *cells = w.table->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 1)).center());
        int shownAtRefusal = -1;
        fake.dialogAnswers << [&](QDialog *dialog) {
            dialog->findChild<QListWidget *>(QStringLiteral("tree"))->setCurrentRow(pageRow);
            auto *generators = qobject_cast<ZrDataGeneratorDlg *>(dialog);
            auto *edit
                = generators ? generators->shownPage()->findChild<QLineEdit *>(field) : nullptr;
            if (!edit)
                return int(QDialog::Rejected);
            edit->selectAll();
            QTest::keyClicks(edit, count);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            dialog->setResult(QDialog::Rejected);
            buttons->button(QDialogButtonBox::Ok)->click();
            if (dialog->result() != QDialog::Accepted) {
                shownAtRefusal = int(fake.messages.size());
                buttons->button(QDialogButtonBox::Cancel)->click();
            }
            return dialog->result();
        };
        fake.messages.clear();
        QTest::mouseClick(w.editor->mainWidget()->dataPane()->toolbar()->findChild<QPushButton *>(
                              QStringLiteral("generatePDF")),
            Qt::LeftButton);
        QVERIFY(fake.dialogAnswers.isEmpty());
        const ZrStatColumn3 &b = w.document().columns[1];
        QCOMPARE(b.rowCount(), rows);
        QCOMPARE(w.document().columns[0].rowCount(), 0);
        if (reused.isEmpty()) {
            QCOMPARE(shownAtRefusal, 1);
            QCOMPARE(fake.messages.first().text,
                QStringLiteral("The table holds 10000 rows: 100000 values would not fit. Ask for "
                               "at most 10000."));
            return;
        }
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(w.table->lastFormulaText(), reused);
        QVERIFY(!b.cell(rows - 1).isEmpty());
        QVERIFY(b.cell(rows).isEmpty());
        w.undo();
        QCOMPARE(w.document().columns[1].rowCount(), 0);
    }

    /// Typed data in A, the dice generator opened on it and a count that is
    /// no whole number of rows typed: OK shows why, naming the text and
    /// what is allowed, the dialog stays open and no cell changes; each
    /// further bad count is refused the same way, and a count corrected to
    /// 20 fills 20 sums of two dice.
    void aGeneratorCountThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QStringList>("counts");
        // Typed next, once all were refused; empty: Cancel.
        QTest::addColumn<QString>("corrected");
        QTest::newRow("a word, cancelled") << QStringList {"abc"} << QString();
        QTest::newRow("empty, negative, a word, corrected")
            << QStringList {"", "-5", "abc"} << "20";
    }
    void aGeneratorCountThatIsNoNumberIsRefused()
    {
        QFETCH(QStringList, counts);
        QFETCH(QString, corrected);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        StatWindow w;
        w.typeColumn(0, marks);
        QByteArray before;
        {
            QDataStream out(&before, QIODevice::WriteOnly);
            out << w.document();
        }
        QTest::mouseClick(w.table->viewport(), Qt::LeftButton, Qt::NoModifier,
            w.table->visualItemRect(w.table->ensureItem(0, 0)).center());
        QStringList refusals;
        fake.dialogAnswers << [&](QDialog *dialog) {
            auto *generators = qobject_cast<ZrDataGeneratorDlg *>(dialog);
            auto *count = generators
                ? generators->shownPage()->findChild<QLineEdit *>(QStringLiteral("numberTrials"))
                : nullptr;
            if (!count)
                return int(QDialog::Rejected);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            dialog->setResult(QDialog::Rejected);
            for (const QString &typed : counts) {
                count->selectAll();
                QTest::keyClick(count, Qt::Key_Delete);
                QTest::keyClicks(count, typed);
                const qsizetype shown = fake.messages.size();
                buttons->button(QDialogButtonBox::Ok)->click();
                if (dialog->result() == QDialog::Accepted || fake.messages.size() != shown + 1)
                    return dialog->result();
                refusals << fake.messages.last().text;
            }
            if (corrected.isEmpty()) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return dialog->result();
            }
            count->selectAll();
            QTest::keyClicks(count, corrected);
            buttons->button(QDialogButtonBox::Ok)->click();
            return dialog->result();
        };
        fake.messages.clear();
        QTest::mouseClick(w.editor->mainWidget()->dataPane()->toolbar()->findChild<QPushButton *>(
                              QStringLiteral("generateDiceRolls")),
            Qt::LeftButton);
        QVERIFY(fake.dialogAnswers.isEmpty());
        QStringList expected;
        for (const QString &typed : counts) {
            expected << (typed.isEmpty()
                    ? QStringLiteral("The Number of Trials is empty. Type a whole number from 1 "
                                     "to 10000.")
                    : QStringLiteral("The Number of Trials \"%1\" is not a whole number from 1 "
                                     "to 10000.")
                          .arg(typed));
        }
        QCOMPARE(refusals, expected);
        QCOMPARE(fake.messages.size(), counts.size());
        for (const auto &message : fake.messages)
            QCOMPARE(message.icon, QMessageBox::Warning);
        const ZrStatColumn3 &a = w.document().columns[0];
        if (corrected.isEmpty()) {
            QByteArray after;
            QDataStream out(&after, QIODevice::WriteOnly);
            out << w.document();
            QVERIFY(after == before);
            for (int row = 0; row < marks.size(); ++row)
                QCOMPARE(w.table->cellText(row, 0), marks.at(row));
            QCOMPARE(w.table->cellText(marks.size(), 0), QString());
            return;
        }
        QCOMPARE(a.rowCount(), 20);
        for (int row = 0; row < 20; ++row) {
            const double sum = a.cell(row).value;
            QVERIFY2(
                sum >= 2 && sum <= 12 && sum == std::floor(sum), qPrintable(QString::number(sum)));
            QCOMPARE(w.table->cellText(row, 0), QString::number(sum));
        }
        w.undo();
        for (int row = 0; row < marks.size(); ++row)
            QCOMPARE(w.table->cellText(row, 0), marks.at(row));
    }

    /// A scatter graph's regression rows in the statistics table, for the
    /// model chosen on the data set's page: the n the fit used, "Not
    /// Available" for every number of a refused fit with its reason in the
    /// equation's row, and small coefficients with six significant digits.
    /// References: python3 fractions (the quadratic's normal equations
    /// solved exactly).
    void regressionRowsShowWhatTheFitUsed_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QString>("model");
        // The rows after the heading: n, then the model's values.
        QTest::addColumn<QStringList>("shown");
        const QString na = QStringLiteral("Not Available");
        QTest::newRow("power leaves out x = 0")
            << QStringList {"0", "0", "1", "2", "4"} << QStringList {"5", "7", "3", "6", "12"}
            << "power" << QStringList {"3", "1", "3", "1", "B = 3*A^1"};
        QTest::newRow("reciprocal refused for x = 0")
            << QStringList {"0", "2", "4"} << QStringList {"3", "2", "1.5"} << "reciprocal"
            << QStringList {"3", na, na, na, "Not Available: x = 0 in 1 of 3 pairs"};
        QTest::newRow("quadratic with small coefficients")
            << QStringList {"0", "100", "200", "300", "400", "500", "600", "680"}
            << QStringList {"4.9", "4.7", "4.6", "4.5", "4.45", "4.5", "4.55", "4.65"}
            << "quadratic"
            << QStringList {"8", "4.897171", "-2.0841e-3", "2.52583e-6",
                   "B = 4.897171 + -2.0841e-3A + 2.52583e-6A^2"};
        QTest::newRow("control: linear")
            << QStringList {"1", "2", "3", "4"} << QStringList {"2", "3", "5", "4"} << "linear"
            << QStringList {"4", "0.8", "1.5", "0.8", "B = 1.5 + 0.8A"};
    }
    void regressionRowsShowWhatTheFitUsed()
    {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QString, model);
        QFETCH(QStringList, shown);
        StatWindow w;
        w.typeColumn(0, xs);
        w.typeColumn(1, ys);
        QVERIFY(w.chooseType(StatGraphScatter));
        w.chooseColumns(1, {0, 1});
        // A linear fit first on the same graph: none of its numbers may stay.
        QCOMPARE(w.fittedRows(model, int(shown.size())), shown);
    }

    /// One column's statistics in the table beside a one-column graph:
    /// Min and Max with a text cell beside values above 1000000000001.2,
    /// values equal to the program's marks counted as values, and
    /// the SDs of values near 1e154 computed, never 0.
    /// References: python3 math (sqrt(2/3)·1e154 = 8.16496580927726e153).
    void extremeValuesInTheStatisticsTable_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("a text beside 2000000000000")
            << QStringList {"5", "abc", "2000000000000", "7"}
            << QStringList {"n", "\"Min\"   x\\Min", "\"Max\"   x\\Max"}
            << QList<double> {3, 5, 2e12};
        QTest::newRow("values equal to the program's marks")
            << QStringList {"1000000000001.5", "1000000000001.2", "1", "2"}
            << QStringList {"n", "\"Min\"   x\\Min", "\"Max\"   x\\Max"}
            << QList<double> {4, 1, 1000000000001.5};
        QTest::newRow("1e154, 2e154, 3e154")
            << QStringList {"1e154", "2e154", "3e154"}
            << QStringList {"\"Population SD\"   si\\x", "\"Sample SD\"   s\\x"}
            << QList<double> {8.16496580927726e153, 1e154};
    }
    void extremeValuesInTheStatisticsTable()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, expected);
        StatWindow w;
        w.typeColumn(0, cells);
        QVERIFY(w.chooseType(StatGraphHistogram));
        w.chooseColumns(1, {0});
        ZrSStatTable *table = w.editor->mainWidget()->rightHandPane()->statTable();
        const QStringList rows = table->rowLabels();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const qsizetype row = rows.indexOf(labels.at(i));
            QVERIFY2(row >= 0, qPrintable(labels.at(i)));
            const QString text = table->item(int(row), 0)->text();
            bool read = false;
            const double value = text.toDouble(&read);
            QVERIFY2(read && std::fabs(value - expected.at(i)) <= 1e-14 * std::fabs(expected.at(i)),
                qPrintable(labels.at(i) + QStringLiteral(": ") + text));
        }
    }

    /// A visit that typed marks into A is undone on the page, and the
    /// editor opened again: the statistics beside the grid are those of the
    /// empty column it shows, at once, with no column clicked; redone, they
    /// are the marks' again (n 10, mean 156/10 = 15.6).
    void theEditorShowsTheStatisticsOfItsDataAfterAPageUndo()
    {
        StatWindow w;
        ZrSStatTable *table = w.editor->mainWidget()->rightHandPane()->statTable();
        const auto visit = [&w] {
            w.gestures.rightClick(QPoint(300, 250));
            QVERIFY(w.editor->isVisible());
            w.editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.editor));
        };
        // Each column the table shows, with the values of the data it
        // stands for.
        const auto agrees = [&w, table](const QString &n, const QString &mean) {
            const std::vector<ZrSStatTable::Column> columns = table->plannedColumns();
            QVERIFY(!columns.empty());
            QCOMPARE(table->columnCount(), int(columns.size()));
            const QStringList labels = table->rowLabels();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const QStringList values = w.document().columns[columns[c].source].statisticValues(
                    ZrStatColumn3::FullList);
                for (int row = 0; row < values.size() && row < table->rowCount(); ++row) {
                    QTableWidgetItem *cell = table->item(row, int(c));
                    QVERIFY(cell);
                    QCOMPARE(cell->text(), values.at(row));
                }
            }
            const int column = int(columns.size()) - 1;
            QCOMPARE(table->item(int(labels.indexOf(QStringLiteral("n"))), column)->text(), n);
            QCOMPARE(
                table->item(int(labels.indexOf(QStringLiteral("\"Mean\"   x_"))), column)->text(),
                mean);
        };
        w.typeColumn(0, marks);
        agrees(QStringLiteral("10"), QStringLiteral("15.6"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
        QVERIFY(!w.editor->isVisible());
        w.undo();
        QCOMPARE(w.document().columns[0].rowCount(), 0);
        visit();
        QCOMPARE(w.table->cellText(0, 0), QString());
        agrees(QStringLiteral("0"), QStringLiteral("0"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
        w.redo();
        visit();
        QCOMPARE(w.table->cellText(0, 0), marks.first());
        agrees(QStringLiteral("10"), QStringLiteral("15.6"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
    }

    /// Each graph type with two data sets, chosen with the type button: the
    /// page exported as PNG and SVG and printed to PDF shows it; saved,
    /// reopened in a fresh program and saved again it holds the same page
    /// and paints the same pixels.
    void everyTypeSavesAndReopens_data()
    {
        QTest::addColumn<int>("graphType");
        for (int type = StatGraphBar; type <= StatGraphLinkVertical; ++type)
            if (type != StatGraphUnused)
                QTest::newRow(qPrintable(QString::number(type))) << type;
    }
    void everyTypeSavesAndReopens()
    {
        QFETCH(int, graphType);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stats.zrd"));
        const QString again = dir.filePath(QStringLiteral("again.zrd"));
        QImage shown;
        QByteArray drawnBytes;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        {
            StatWindow w;
            QVERIFY(enterLesson(w, graphType));
            QVERIFY(w.document().options.dataSets[0].isComplete());
            QTest::keyClick(w.editor, Qt::Key_Escape);
            page(*w.window)->clearSelection();
            shown = w.window->collection->grab().toImage();
            fake.fileAnswers << path;
            action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
            drawnBytes = pageBytes(page(*w.window));

            const QString png = dir.filePath(QStringLiteral("stats"));
            fake.fileAnswers << png;
            for (QAction *saveAs : w.window->saveAsActions)
                if (saveAs->data().toString() == QLatin1String("PNG"))
                    saveAs->trigger();
            QVERIFY(inkedPixels(QImage(png + QStringLiteral(".png"))) > 200);
            const QString svg = dir.filePath(QStringLiteral("stats.svg"));
            fake.fileAnswers << svg;
            QVERIFY(w.window->fileSaveAsSVG());
            QVERIFY(contents(svg).contains("<svg"));
            const QString pdf = dir.filePath(QStringLiteral("stats.pdf"));
            fake.printAnswers << [pdf](QPrinter *printer) {
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
                return true;
            };
            action(*w.window, QStringLiteral("Print"))->trigger();
            QVERIFY(contents(pdf).startsWith("%PDF"));
            const QImage printed = printedPage(pdf);
            if (!printed.isNull())
                QVERIFY(inkedPixels(printed) > 200);
        }
        for (const QString &file : {path, again}) {
            ZrProgram::finish();
            auto window = ZrProgram::start({QStringLiteral("zrdraw"), file});
            window->resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCOMPARE(pageBytes(page(*window)), drawnBytes);
            QCOMPARE(window->collection->grab().toImage(), shown);
            if (file == path) {
                fake.fileAnswers << again;
                action(*window, QStringLiteral("Zr Draw File"))->trigger();
            }
            window->collection->setModified(false);
        }
    }
};

ZR_TEST_MAIN(TestZrStatWorkflows)
#include "tst_zrstatworkflows.moc"
