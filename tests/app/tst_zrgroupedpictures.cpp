/*
 * Checks that grouping figures, saving and reopening changes nothing visible. A data row supplies
 * a lesson, a two-line angle drawing or a batch of figure codes. The test photographs the page
 * three ways, groups the figures, saves, reopens and compares, then repeats the comparison after
 * ungrouping. The picture helpers turn a page into images and the comparers reduce two sets to a
 * text that is empty when they match. Order matters: the reference pictures and the count of
 * right-angle marks are taken before grouping, and taking pictures clears the selection, so
 * figures are selected again before each group command.
 */
#include "ZrFigureMaking.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigAngleMark.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrMainWindow.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace ZrProgramTest;

namespace {
/// The page's picture as the window shows it, its SVG export drawn and its
/// PNG export, each on white.
struct Pictures
{
    QImage screen;
    // Stays null when the save as SVG reports failure; the comparison treats two null images as
    // equal.
    QImage svg;
    QImage png;
};

// Flattens transparency, so a see-through background compares equal to a white one. A null image
// comes out null, which keeps a missing export recognisable.
QImage onWhite(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

// Looks the action up by the format string in its data; null when no action carries it.
QAction *exportAction(ZrMainWindow &window, const QString &format)
{
    for (QAction *action : window.saveAsActions)
        if (action->data().toString() == format)
            return action;
    return nullptr;
}

// Leaves the page with no selection and the select tool, and overwrites the fake's queued file
// answers.
Pictures picturesOf(ZrDraw5 &window, const QTemporaryDir &folder, const QString &name)
{
    Pictures out;
    window.collection->setExportResolution(48);
    ZrDrawWidget *drawPage = page(window);
    // Selection and tool state are reset so that the screen grab holds the figures without editing
    // marks that would differ between two calls.
    drawPage->clearSelection();
    drawPage->setTool(ToolSelect);
    QApplication::processEvents();
    out.screen = onWhite(window.collection->grab().toImage());
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    // The answer has no extension; the exported file is read back with .svg added. The PNG export
    // below reuses the same base name with .png.
    const QString svg = folder.filePath(name + QStringLiteral("-picture"));
    fake.fileAnswers = {svg};
    if (window.fileSaveAsSVG()) {
        QSvgRenderer renderer(svg + QStringLiteral(".svg"));
        // Drawn at the SVG's own default size, so an export of another size shows up as a size
        // difference instead of being scaled away.
        QImage drawn(renderer.defaultSize(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        renderer.render(&painter);
        // Painting has to finish before the image is shared with the result.
        painter.end();
        out.svg = drawn;
    }
    const QString png = folder.filePath(name + QStringLiteral("-picture"));
    fake.fileAnswers = {png};
    if (QAction *action = exportAction(window, QStringLiteral("PNG"))) {
        action->trigger();
        // If no file was written, the load gives a null image and the PNG counts as absent.
        out.png = onWhite(QImage(png + QStringLiteral(".png")));
    }
    return out;
}

/// Whether some pixel within one pixel of (x, y) in the image has about
/// the colour.
bool nearby(const QImage &image, int x, int y, QRgb colour)
{
    // Allowed difference per colour channel, inclusive: 0 against 80 matches, 0 against 81 does
    // not.
    const int limit = 80;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx;
            const int v = y + dy;
            // Neighbours outside the image are skipped, so at the corner (0, 0) four of the nine
            // places are tried.
            if (u < 0 || v < 0 || u >= image.width() || v >= image.height())
                continue;
            const QRgb other = image.pixel(u, v);
            if (std::abs(qRed(other) - qRed(colour)) <= limit
                && std::abs(qGreen(other) - qGreen(colour)) <= limit
                && std::abs(qBlue(other) - qBlue(colour)) <= limit)
                return true;
        }
    return false;
}

/// Empty when the pictures show the same (or both are none): sizes within
/// two pixels, and
/// every pixel of each found about as it is within one pixel in the other
/// (antialiasing and sub-pixel places aside); else what differs.
QString pictureDifference(const QImage &expected, const QImage &actual)
{
    // A page that draws nothing exports no picture.
    if (expected.isNull() || actual.isNull())
        return expected.isNull() == actual.isNull() ? QString() : QStringLiteral("no picture");
    if (std::abs(expected.width() - actual.width()) > 2
        || std::abs(expected.height() - actual.height()) > 2)
        return QStringLiteral("%1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // Sizes may differ by up to two pixels, so just the shared top-left area is compared.
    const int w = std::min(expected.width(), actual.width());
    const int h = std::min(expected.height(), actual.height());
    int unmatched = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both directions are needed. If a one-pixel black line exists in the actual picture
            // alone, the white expected pixel there still finds white beside the line, and the
            // first test passes; the second fails because black has no match in the expected
            // picture.
            if (nearby(actual, x, y, expected.pixel(x, y))
                && nearby(expected, x, y, actual.pixel(x, y)))
                continue;
            if (unmatched++ == 0)
                first = QPoint(x, y);
        }
    // Up to two stray pixels are tolerated; a third makes the pictures differ.
    if (unmatched <= 2)
        return QString();
    return QStringLiteral("%1 pixels differ, the first at (%2, %3)")
        .arg(unmatched)
        .arg(first.x())
        .arg(first.y());
}

// Stops at the first kind that differs and names it; an empty string means all three agree.
QString picturesDifference(const Pictures &expected, const Pictures &actual)
{
    const QString screen = pictureDifference(expected.screen, actual.screen);
    if (!screen.isEmpty())
        return QStringLiteral("on screen: ") + screen;
    const QString svg = pictureDifference(expected.svg, actual.svg);
    if (!svg.isEmpty())
        return QStringLiteral("SVG: ") + svg;
    const QString png = pictureDifference(expected.png, actual.png);
    return png.isEmpty() ? png : QStringLiteral("PNG: ") + png;
}

/// The page's figures and every figure in its groups.
QList<ZrFigure *> allFigures(ZrDrawWidget *drawPage)
{
    QList<ZrFigure *> out(drawPage->figures.items.begin(), drawPage->figures.items.end());
    // The list grows while it is walked, so nested groups are opened too. With A and a group of B
    // and C on the page, the result is A, the group, B, C. Indexing is required, since appending
    // can invalidate iterators.
    for (qsizetype i = 0; i < out.size(); ++i)
        if (auto *group = dynamic_cast<ZrFigGroup *>(out.at(i)))
            out.append(QList<ZrFigure *>(group->children.begin(), group->children.end()));
    return out;
}

/// The marks of the page, in groups too, that show a right angle.
int rightAngleMarks(ZrDrawWidget *drawPage)
{
    int count = 0;
    for (ZrFigure *figure : allFigures(drawPage))
        if (auto *mark = dynamic_cast<ZrFigAngleMark *>(figure))
            count += mark->placed && mark->linesFound && mark->rightAngle ? 1 : 0;
    return count;
}

// Negative, so that they stay apart from the 0 that the rows of figure codes pass as their
// drawing.
enum Drawing { Lesson = -1, MarkByOneClick = -2, MarkByTwoClicks = -3 };
} // namespace
Q_DECLARE_METATYPE(Drawing)

/// A group reopens as it was saved: on screen, in its SVG and in its PNG
/// export it shows what its figures showed before they were grouped.
class TestZrGroupedPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZrProgram::registerAll(); }
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// Each family alone (marks with the lines they mark, the semicircle
    /// lesson), grouped, saved, reopened: the same pictures as ungrouped,
    /// and a second save writes the same bytes; Ungroup gives the pictures
    /// back too.
    void aGroupReopensAsItsFiguresShowed_data()
    {
        QTest::addColumn<int>("drawing");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("semicircle lesson") << int(Lesson) << QList<int>();
        QTest::newRow("mark by one click") << int(MarkByOneClick) << QList<int>();
        QTest::newRow("mark by two clicks") << int(MarkByTwoClicks) << QList<int>();
        // Every other family, a few to a page, each in its own place.
        QList<int> codes;
        // Keeps the codes that have a registered type and that the test support can make.
        for (int code = 0; code < GADFactory::typeCodeCount; ++code)
            if (GADFactory::hasType(code) && madeByProtocol(code))
                codes << code;
        const int perPage = 8;
        // The last row takes what is left: 19 codes give rows of 8, 8 and 3.
        for (qsizetype i = 0; i < codes.size(); i += perPage) {
            const QList<int> some = codes.mid(i, perPage);
            QTest::addRow("codes %d to %d", some.first(), some.last()) << 0 << some;
        }
    }

    void aGroupReopensAsItsFiguresShowed()
    {
        QFETCH(int, drawing);
        QFETCH(QList<int>, codes);
        QTemporaryDir folder;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Accepts dialogs that open while figures are made; queued ahead because a modal dialog
        // would otherwise hold up the test.
        for (int i = 0; i < 20; ++i)
            fake.dialogAnswers << [](QDialog *) { return int(QDialog::Accepted); };
        std::unique_ptr<ZrDraw5> window;
        if (drawing == Lesson) {
            const QString lesson
                = QFINDTESTDATA(QStringLiteral("data/lessons/semicircle-before.zrd"));
            QVERIFY(!lesson.isEmpty());
            window = ZrProgram::start({QStringLiteral("zrdraw"), lesson});
        } else {
            window = start();
        }
        // The gestures below use fixed pixel positions, so the window gets a fixed size first.
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        if (drawing == MarkByOneClick || drawing == MarkByTwoClicks) {
            g.tool(ToolLine);
            // The two lines share the corner (100, 400), one horizontal and one vertical, which
            // gives the right angle to mark.
            g.drag(QPoint(100, 400), QPoint(400, 400));
            g.drag(QPoint(100, 400), QPoint(100, 150));
            if (drawing == MarkByTwoClicks) {
                g.tool(ToolAngleTwoClick);
                // One click on each line, away from the corner.
                g.click(QPoint(250, 400));
                g.click(QPoint(100, 250));
            } else {
                g.tool(ToolAngleOneClick);
                // Here the pointer goes inside the corner instead, and a single click has to find
                // both lines.
                g.hover(QPoint(140, 360));
                g.click(QPoint(145, 355));
            }
            QCOMPARE(g.page()->figures.items.size(), 3);
            QCOMPARE(rightAngleMarks(g.page()), 1);
        }
        int slot = 0;
        for (int code : std::as_const(codes)) {
            // This tool asks for a file, so a small picture is written and its path queued before
            // the figure is made.
            if (code == ToolPicture) {
                const QString picture = folder.filePath(QStringLiteral("dots.png"));
                QImage pixels(40, 30, QImage::Format_RGB32);
                pixels.fill(QColor(30, 120, 200));
                QVERIFY(pixels.save(picture));
                fake.fileAnswers << picture;
            }
            // Four columns, with integer division choosing the row: slot 6 is column 2, row 1, at
            // (9000, 5000).
            const ZrVector origin(1000 + (slot % 4) * 4000, 1500 + (slot / 4) * 3500);
            ++slot;
            QVERIFY2(makeFigure(g.page(), code, origin, 3.0), qPrintable(QString::number(code)));
            g.page()->setTool(ToolSelect);
        }
        // Counted before grouping, as the number that must survive both the reopening and the
        // ungrouping.
        const int marks = rightAngleMarks(g.page());
        if (drawing == Lesson)
            QCOMPARE(marks, 1);
        const Pictures ungrouped = picturesOf(*window, folder, QStringLiteral("ungrouped"));

        g.page()->selectAll();
        action(*window, QStringLiteral("Group"))->trigger();
        QCOMPARE(g.page()->figures.items.size(), 1);
        const QString path = folder.filePath(QStringLiteral("grouped.zrd"));
        QVERIFY(window->saveFile(path));
        reopen(window, path);
        // Gestures are built anew after a reopen, which is handed the owning window pointer; the
        // earlier object belongs to the earlier window.
        ZrPageGestures reopened(*window);
        QCOMPARE(reopened.page()->figures.items.size(), 1);
        const Pictures grouped = picturesOf(*window, folder, QStringLiteral("grouped"));
        QCOMPARE(picturesDifference(ungrouped, grouped), QString());
        QCOMPARE(rightAngleMarks(reopened.page()), marks);

        // What the reopened group saves, it reads back and saves again.
        QVERIFY(window->saveFile(path));
        // Both saves compared here follow a reopen; the first save, from freshly grouped figures,
        // is not part of the byte comparison.
        const QByteArray saved = contents(path);
        reopen(window, path);
        QVERIFY(window->saveFile(path));
        QCOMPARE(contents(path), saved);

        ZrPageGestures again(*window);
        again.page()->selectAll();
        action(*window, QStringLiteral("Ungroup"))->trigger();
        QCOMPARE(rightAngleMarks(again.page()), marks);
        QCOMPARE(picturesDifference(
                     ungrouped, picturesOf(*window, folder, QStringLiteral("ungrouped-again"))),
            QString());
        // Ungrouping changed the document; clearing the mark avoids a question about saving when
        // the window closes.
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrGroupedPictures)
#include "tst_zrgroupedpictures.moc"
