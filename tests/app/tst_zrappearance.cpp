#include "ZrGraphLessonWindow.h"
#include "ZrStatTestWindow.h"

#include "ZrConstantController.h"
#include "ZrTestApp.h"
#include "ZrZoomCombo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace ZrProgramTest;

namespace {
/// Whether the line edit shows its whole text: the text and QLineEdit's
/// margins of 2 pixels within the frame.
bool showsWhole(QLineEdit *edit)
{
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    return edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * 2 + 2 * frame <= edit->width();
}

/// Whether the closed picker has room for its whole picture.
bool showsItsPicture(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.subControls = QStyle::SC_All;
    option.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // Qt's label keeps 4 pixels beside the picture.
    return !combo->itemIcon(combo->currentIndex()).isNull()
        && field.width() >= combo->iconSize().width() + 4;
}

/// The contrast ratio of two colours by their relative luminance (4.5 for
/// text, 3 for graphics).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The pixels of the image inside the box (in logical pixels) that stand
/// out from the paper by the ratio.
int pixelsReading(const QImage &image, const QRect &box, const QColor &paper, double ratio)
{
    const double scale = image.devicePixelRatio();
    const QRect device(QPoint(int(box.left() * scale), int(box.top() * scale)), box.size() * scale);
    int count = 0;
    for (int y = device.top(); y <= device.bottom() && y < image.height(); ++y)
        for (int x = device.left(); x <= device.right() && x < image.width(); ++x)
            count += contrast(image.pixelColor(x, y), paper) >= ratio;
    return count;
}

/// Graph Properties opened from the graph editor's bar, shown and handed to
/// check; Cancel.
void inGraphProperties(GraphWindow &w, const std::function<void(ZrGraphProperties5 *)> &check)
{
    bool asked = false;
    ZrFakeInteraction::active().dialogAnswers << [&](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        asked = properties != nullptr;
        if (!properties)
            return int(QDialog::Rejected);
        dialog->show();
        QApplication::processEvents();
        check(properties);
        dialog->hide();
        return int(QDialog::Rejected);
    };
    w.bar->editFunctions->click();
    QVERIFY(asked);
}

/// The property dialog of the figure drawn by the gesture, shown as the
/// user meets it and handed to check; Cancel.
void inItsDialog(ZrPageGestures &g, QPoint near, const std::function<void(QDialog *)> &check)
{
    // A point near the given one where the last figure answers a hit.
    ZrFigure *figure = g.page()->figures.items.last();
    const auto hit = [&] {
        for (int r = 0; r <= 40; r += 2)
            for (const QPoint step : {QPoint(0, r), QPoint(0, -r), QPoint(r, 0), QPoint(-r, 0)})
                if (figure->distanceTest(g.toPage(near + step), g.unitsPerPixel()))
                    return near + step;
        return near;
    };
    const QPoint at = hit();
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    const qsizetype asked = fake.dialogRequests.size();
    fake.dialogAnswers << [check](QDialog *dialog) {
        dialog->show();
        QApplication::processEvents();
        check(dialog);
        dialog->hide();
        return int(QDialog::Rejected);
    };
    g.tool(ToolSelect);
    g.click(QPoint(900, 650));
    g.rightClick(at);
    QCOMPARE(fake.dialogRequests.size(), asked + 1);
}
} // namespace

/// What the window shows at the scale factor the test runs at (CTest runs
/// it at 1 and at 2): the grid over the whole page.
class TestZrAppearance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { lightPalette = QApplication::palette(); }
    void cleanup()
    {
        ZrProgram::finish();
        QApplication::setPalette(lightPalette);
    }

    // On a dark palette the text editor shows the typed text as the page
    // will, dark on white.
    void theTextEditorReadsOnADarkPalette()
    {
        QApplication::setPalette(darkPalette());
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        action(*window, QStringLiteral("Text Box"))->trigger();
        g.click(QPoint(200, 200));
        auto *edit = window->textEditorBar->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(edit && edit->isVisible());
        QTest::keyClicks(edit, QStringLiteral("Width"));
        const QImage shown = edit->viewport()->grab().toImage();
        const QColor paper = shown.pixelColor(shown.width() - 2, shown.height() - 2);
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                + 0.0722 * channel(c.blueF());
        };
        // The typed letters' pixels against the editor's paper: a contrast
        // ratio of text (4.5).
        int legible = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const double a = luminance(shown.pixelColor(x, y));
                const double b = luminance(paper);
                legible += (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5;
            }
        QVERIFY2(legible > edit->fontMetrics().horizontalAdvance(QStringLiteral("Width")),
            qPrintable(QString::number(legible)));
        window->collection->setModified(false);
    }

    void theGridCoversTheWholePage_data()
    {
        QTest::addColumn<QString>("zoom");
        for (const char *zoom : {"50%", "100%", "200%"})
            QTest::newRow(zoom) << QString::fromLatin1(zoom);
    }
    void theGridCoversTheWholePage()
    {
        QFETCH(QString, zoom);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->zoomCombo->setCurrentIndex(window->zoomCombo->findText(zoom));
        QVERIFY(page(*window)->grid.visible);
        QWidget *shown = window->collection;
        const QImage image = shown->grab().toImage();
        const double ratio = image.devicePixelRatio();
        // Grid lines (blue, faint) near each corner of the page.
        const int side = 60;
        const auto gridded = [&](QPoint corner) {
            const QRect area(corner, QSize(side, side));
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
                    if (c.blue() > c.red() + 4)
                        return true;
                }
            return false;
        };
        const int right = shown->width() - side;
        const int bottom = shown->height() - side;
        QVERIFY(gridded(QPoint(0, 0)));
        QVERIFY(gridded(QPoint(right, 0)));
        QVERIFY(gridded(QPoint(0, bottom)));
        QVERIFY(gridded(QPoint(right, bottom)));
    }

    // The number fields of the arc's and the bearing's dialogs show their
    // values whole, loaded and typed.
    void numberFieldsShowTheirValues()
    {
        auto window = start();
        window->resize(1000, 750);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolArcThreePoint);
        g.click(QPoint(150, 300));
        g.click(QPoint(350, 300));
        g.click(QPoint(250, 180));
        inItsDialog(g, QPoint(250, 180), [](QDialog *dialog) {
            for (const char *name : {"rotation", "centralAngle"}) {
                auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
                QVERIFY2(showsWhole(edit), name);
                edit->setText(QStringLiteral("-123.45"));
                QVERIFY2(showsWhole(edit), name);
            }
        });
        g.tool(ToolBearings);
        g.drag(QPoint(500, 400), QPoint(650, 380));
        inItsDialog(g, QPoint(575, 390), [](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("bearingString"));
            QVERIFY(edit->text().endsWith(QChar(0x00B0)));
            QVERIFY(showsWhole(edit));
            edit->setText(QStringLiteral("N 45") + QChar(0x00B0) + QStringLiteral(" W"));
            QVERIFY(showsWhole(edit));
        });
        window->collection->setModified(false);
    }

    // The mark picker of a marked point shows the point's round mark; the
    // protractor's direction reads "Anti-clockwise".
    void pickersAndTextsOfThePointAndProtractor()
    {
        auto window = start();
        window->resize(1000, 750);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolMarkedPoint);
        g.drag(QPoint(300, 300), QPoint(340, 330));
        inItsDialog(g, QPoint(300, 300), [](QDialog *dialog) {
            auto *mark = dialog->findChild<QComboBox *>(QStringLiteral("pointStyle"));
            QCOMPARE(mark->currentData().toInt(), 2); // the dot
            QVERIFY(showsItsPicture(mark));
        });
        g.tool(ToolProtractor360);
        g.drag(QPoint(500, 400), QPoint(650, 400));
        inItsDialog(g, QPoint(650, 400), [](QDialog *dialog) {
            auto *direction = dialog->findChild<QRadioButton *>(QStringLiteral("antiClockwise"));
            QCOMPARE(direction->text(), QStringLiteral("Anti-clockwise"));
        });
        window->collection->setModified(false);
    }

    // The shading picker of a data set's page shows its picture whole.
    void theDataSetPageShowsItsShading()
    {
        StatWindow w;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const qsizetype asked = fake.dialogRequests.size();
        bool checked = false;
        fake.dialogAnswers << [&checked](QDialog *dialog) {
            dialog->show();
            QApplication::processEvents();
            QWidget *page = static_cast<ZrSGraphOptionsDlg *>(dialog)->dataSetPage(0);
            auto *shading = page->findChild<QComboBox *>(QStringLiteral("brushStyle"));
            checked = showsItsPicture(shading);
            dialog->hide();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(w.bar->dataSetButton(1), Qt::LeftButton);
        QCOMPARE(fake.dialogRequests.size(), asked + 1);
        QVERIFY(checked);
    }

    // The constants panel's range line is whole, beside its two buttons.
    void theConstantsPanelShowsItsRangeLine()
    {
        GraphWindow w({QStringLiteral("y=a x^2")});
        // Deselected and selected again: the panel shows the graph's constants.
        page(*w.window)->clearSelection();
        w.window->collection->repaint();
        page(*w.window)->selection.append(w.figure);
        w.window->collection->repaint();
        auto *panel
            = qobject_cast<ZrConstantController *>(w.window->drawCollection()->constantsPanel());
        QVERIFY(panel && panel->isVisible());
        auto *line = panel->findChild<QLabel *>(QStringLiteral("rangeInfo"));
        auto *button = panel->findChild<QWidget *>(QStringLiteral("showGraduatedFamilyCurves"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("No Constant Selected"));
        QVERIFY(line->geometry().left() > button->geometry().right());
        const int flags = int(line->alignment()) | (line->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect room = line->contentsRect();
        const QRect text = line->fontMetrics().boundingRect(room, flags, line->text());
        QVERIFY2(room.contains(text),
            qPrintable(QStringLiteral("%1x%2 in %3x%4")
                           .arg(text.width())
                           .arg(text.height())
                           .arg(room.width())
                           .arg(room.height())));
    }

    // On a dark palette the Quick Entry preview and its axes pictogram read
    // on the dialog, and the statistics editor's data-set panel keeps its
    // light texts on dark paper.
    void previewsAndPanelsReadOnADarkPalette()
    {
        QApplication::setPalette(darkPalette());
        {
            GraphWindow w({QStringLiteral("y=x^2")});
            inGraphProperties(w, [](ZrGraphProperties5 *dialog) {
                ZrGQuickEntryPage *page = dialog->quickEntryPage;
                page->functionEntry->moveCursor(QTextCursor::Start);
                const QImage shown = page->grab().toImage();
                const QColor paper = page->palette().color(QPalette::Window);
                const int text = pixelsReading(shown, page->previewRect, paper, 4.5);
                QVERIFY2(text > 30, qPrintable(QString::number(text)));
                // Two axes across the pictogram, at least its width and height.
                const int axes = pixelsReading(shown, page->axesRect, paper, 3.0);
                QVERIFY2(axes >= page->axesRect.width() + page->axesRect.height() / 2,
                    qPrintable(QString::number(axes)));
            });
        }
        StatWindow w;
        auto *more = w.bar->findChild<QPushButton *>(QStringLiteral("more"));
        QVERIFY(more);
        const QImage shown = w.bar->grab().toImage();
        const QColor paper = shown.pixelColor(1, 1);
        QVERIFY2(contrast(paper, QColor(53, 53, 53)) < 1.5, qPrintable(paper.name()));
        const int text = pixelsReading(shown, more->geometry(), paper, 4.5);
        QVERIFY2(text > more->fontMetrics().horizontalAdvance(more->text()),
            qPrintable(QString::number(text)));
    }

    // On a dark palette the statistics editor's data cells keep the
    // palette's paper under its light text after an undo, while the editor
    // is open and when it is opened again after an undo on the page.
    void theDataCellsKeepThePaletteAfterAnUndo()
    {
        QApplication::setPalette(darkPalette());
        StatWindow w;
        const QColor base = w.table->palette().color(QPalette::Base);
        QVERIFY(contrast(base, QColor(42, 42, 42)) < 1.1);
        const auto cellsRead = [&w, base](int rows) {
            w.table->setCurrentCell(5, 2);
            w.table->clearSelection();
            w.table->scrollToItem(w.table->item(0, 0));
            // The table as shown: the viewport's own grab has no paper.
            const QImage shown = w.table->grab().toImage();
            const qreal scale = shown.devicePixelRatio();
            const QPoint offset = w.table->viewport()->mapTo(w.table, QPoint(0, 0));
            for (int row = 0; row < rows; ++row) {
                const QRect cell
                    = w.table->visualItemRect(w.table->item(row, 0)).translated(offset);
                const QColor paper = shown.pixelColor(
                    int((cell.left() + 3) * scale), int((cell.top() + 2) * scale));
                QVERIFY2(contrast(paper, base) < 1.2, qPrintable(paper.name()));
                const int text = pixelsReading(shown, cell, paper, 4.5);
                QVERIFY2(text > 5, qPrintable(QString::number(text)));
            }
        };
        w.typeColumn(0, {QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("17")});
        cellsRead(3);
        w.undo();
        QVERIFY(w.document().columns[0].cell(2).isEmpty());
        cellsRead(2);
        QTest::keyClick(w.editor, Qt::Key_Escape);
        w.gestures.rightClick(QPoint(300, 250));
        QVERIFY(w.editor->isVisible());
        w.type(2, 0, QStringLiteral("19"));
        QTest::keyClick(w.editor, Qt::Key_Escape);
        w.undo();
        w.gestures.rightClick(QPoint(300, 250));
        QVERIFY(w.editor->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w.editor));
        QCOMPARE(w.table->cellText(1, 0), QStringLiteral("15"));
        QVERIFY(w.table->cellText(2, 0).isEmpty());
        cellsRead(2);
    }

    // Graph Properties fits the screen's available room, OK and Cancel on
    // it, at every scale factor.
    void graphPropertiesFitsTheScreen()
    {
        GraphWindow w({QStringLiteral("y=x^2")});
        inGraphProperties(w, [](ZrGraphProperties5 *dialog) {
            const QRect room = dialog->screen()->availableGeometry();
            QVERIFY2(room.contains(dialog->frameGeometry()),
                qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                               .arg(dialog->frameGeometry().width())
                               .arg(dialog->frameGeometry().height())
                               .arg(dialog->frameGeometry().x())
                               .arg(dialog->frameGeometry().y())
                               .arg(room.width())
                               .arg(room.height())));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->isVisible());
            const QRect placed(buttons->mapToGlobal(QPoint(0, 0)), buttons->size());
            QVERIFY(room.contains(placed));
        });
    }

private:
    QPalette lightPalette;
};

ZR_TEST_MAIN(TestZrAppearance)
#include "tst_zrappearance.moc"
