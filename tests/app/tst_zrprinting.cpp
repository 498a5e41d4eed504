/*
 * Prints from the real window to a PDF, has pdftoppm turn that into images and compares each with
 * what paintPrintedPage draws for the same page. Antialiasing differs between the two renderers,
 * so the images are matched by nearby ink in both directions and not pixel by pixel. The faked
 * print dialog supplies the printer settings, and so has to be given its answer before the Print
 * action is triggered. A second test skips the printer and compares two direct paintings, with and
 * without a selection.
 */
#include "ZrProgramTestSupport.h"

#include "ZrFakeInteraction.h"
#include "ZrTestApp.h"

#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
/// pdftoppm's resolution for the printed pages, in dots per inch.
constexpr int rasterDpi = 100;

/// Whether a pixel carries ink: neither white nor transparent.
bool inked(QRgb pixel)
{
    // Alpha is tested by itself because QColor built from a QRgb ignores it, and transparent black
    // would otherwise count as ink. The limit of 200 out of 255 leaves out the palest edges of
    // antialiased strokes.
    return qAlpha(pixel) > 0 && QColor(pixel).lightness() < 200;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += inked(image.pixel(x, y)) ? 1 : 0;
    return count;
}

/// The fraction of a's inked pixels that have an inked pixel of b within
/// reach pixels: 1 when every stroke of a is in b.
double coveredBy(const QImage &a, const QImage &b, int reach)
{
    int total = 0;
    int covered = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a.pixel(x, y)))
                continue;
            ++total;
            bool found = false;
            // The search covers a square around the pixel, 5 by 5 for a reach of 2, and both loops
            // stop at the first hit.
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    found = b.rect().contains(p) && inked(b.pixel(p));
                }
            covered += found ? 1 : 0;
        }
    // An image without ink counts as fully covered, which avoids dividing by zero. A blank page
    // would thus pass, so the caller checks inkedPixels first.
    return total == 0 ? 1.0 : double(covered) / total;
}

/// Pixels of the green of the selection's rotation knob.
int knobPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Green must lead both other channels by more than 60: (0, 255, 0) counts, while the
            // pale (200, 255, 200) leads by only 55 and does not. White, grey and black never
            // count.
            count += c.green() - c.red() > 60 && c.green() - c.blue() > 60 ? 1 : 0;
        }
    return count;
}

/// The pages of the file as pdftoppm draws them.
QList<QImage> rasterPages(const QString &pdf, const QString &folder)
{
    QProcess process;
    const QString prefix = folder + QStringLiteral("/page");
    process.start(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(rasterDpi), QStringLiteral("-png"), pdf, prefix});
    // A program that does not start, runs past two minutes or reports an error gives an empty
    // list, which the caller notices as a wrong number of pages.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    QList<QImage> pages;
    // pdftoppm adds the page number to the prefix, padded to equal width, so sorting by name gives
    // page order.
    const QStringList files
        = QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages << QImage(folder + QLatin1Char('/') + file).convertToFormat(QImage::Format_RGB32);
    return pages;
}
} // namespace

/// The print command in the real window: the pages the print dialog asks
/// for, each as its own page shows it, without the selection's handles.
class tst_ZrPrinting : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row too. Every row expects exactly one entry in printPageCounts, so what an
    // earlier row recorded must be gone.
    void init() { ZrFakeInteraction::active().reset(); }

    void printsThePagesAskedFor_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("pageRanges");
        // Page ranges count from 1 as in a print dialog, while these indexes count from 0: "1,3"
        // prints pages 0 and 2.
        QTest::addColumn<QList<int>>("printed");
        QTest::newRow("all") << int(QPrinter::AllPages) << QString() << QList<int> {0, 1, 2};
        QTest::newRow("range 2-3")
            << int(QPrinter::PageRange) << QStringLiteral("2-3") << QList<int> {1, 2};
        QTest::newRow("range 1,3")
            << int(QPrinter::PageRange) << QStringLiteral("1,3") << QList<int> {0, 2};
        // Only page 3 of the asked 3 to 9 exists, so one page comes out and no blank ones follow.
        QTest::newRow("range past the end")
            << int(QPrinter::PageRange) << QStringLiteral("3-9") << QList<int> {2};
        // The expected index 1 depends on the test making the second page current before it
        // prints.
        QTest::newRow("current") << int(QPrinter::CurrentPage) << QString() << QList<int> {1};
    }
    void printsThePagesAskedFor()
    {
        QFETCH(int, range);
        QFETCH(QString, pageRanges);
        QFETCH(QList<int>, printed);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir folder;
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->interviewWizard.hide();

        // Three pages, each with a figure in a place of its own; the second
        // is current and its figure is selected.
        draw(*window, QStringLiteral("Rectangle"), QPoint(60, 60), QPoint(260, 200));
        action(*window, QStringLiteral("Add Graphic to File"))->trigger();
        draw(*window, QStringLiteral("Centre/Radius Circle"), QPoint(600, 400), QPoint(680, 400));
        action(*window, QStringLiteral("Add Graphic to File"))->trigger();
        draw(*window, QStringLiteral("Line"), QPoint(80, 500), QPoint(400, 600));
        // Two additions lead to three pages because the new window already has one.
        QCOMPARE(window->collection->count(), 3);
        window->collection->setCurrent(1);
        ZrDrawWidget *second = page(*window);
        QCOMPARE(second->figures.items.size(), qsizetype(1));
        second->selectFigure(second->figures.items.first());
        QVERIFY(second->selectionCount() == 1);

        const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The answer runs inside the Print trigger below, while the locals it captures by
        // reference are still alive.
        fake.printAnswers << [&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // Puts the origin at the corner of the paper. The raster shows the whole sheet, so the
            // expected picture can be painted at offset (0, 0) without allowing for margins.
            printer->setFullPage(true);
            printer->setPrintRange(QPrinter::PrintRange(range));
            if (!pageRanges.isEmpty())
                printer->setPageRanges(QPageRanges::fromString(pageRanges));
            return true;
        };
        action(*window, QStringLiteral("Print"))->trigger();
        // The dialog is offered the document's full page count, whatever range is then chosen.
        QCOMPARE(fake.printPageCounts, QList<int> {3});

        const QList<QImage> pages = rasterPages(pdf, folder.path());
        QCOMPARE(pages.size(), printed.size());
        for (int i = 0; i < pages.size(); ++i) {
            const QImage &raster = pages.at(i);
            // The page's own picture at the raster's size.
            QImage expected(raster.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            // Maps the position in the PDF back to the document's page: for "1,3" the second image
            // is compared with page 2, counted from 0.
            window->paintPrintedPage(&painter, QSizeF(raster.size()), QPointF(0, 0), printed.at(i));
            painter.end();
            // Each page has its own figure: the others' places stay blank.
            QVERIFY(inkedPixels(expected) > 100);
            // This direction finds strokes missing from the print; the next one finds extra ink,
            // such as another page's figure. Two pixels of slack are 0.02 inch at 100 dpi.
            QVERIFY2(coveredBy(expected, raster, 2) > 0.9, qPrintable(QString::number(i)));
            QVERIFY2(coveredBy(raster, expected, 2) > 0.9, qPrintable(QString::number(i)));
            QCOMPARE(knobPixels(raster), 0);
        }
        // The window still shows its current page with the selection.
        QCOMPARE(window->collection->currentIndex(), 1);
        // Printing must leave the selection itself in place, not clear it to keep the handles off
        // the paper.
        QCOMPARE(second->selectionCount(), 1);
    }

    void aSelectionIsNotPrinted()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->interviewWizard.hide();
        draw(*window, QStringLiteral("Rectangle"), QPoint(100, 100), QPoint(400, 300));
        const auto printedPicture = [&window]() {
            QImage image(QSize(600, 800), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // Leaves a border of 20 pixels on every side: 20 + 560 + 20 = 600 across and 20 + 760
            // + 20 = 800 down.
            window->paintPrintedPage(&painter, QSizeF(560, 760), QPointF(20, 20), 0);
            return image;
        };
        ZrDrawWidget *drawPage = page(*window);
        drawPage->selectFigure(drawPage->figures.items.first());
        QCOMPARE(drawPage->selectionCount(), 1);
        const QImage selected = printedPicture();
        drawPage->clearSelection();
        // Both pictures come from the same painting code at the same size, so they must be equal
        // in every pixel and need no tolerance.
        QCOMPARE(selected, printedPicture());
        // Equality alone would also hold if the knob were painted both times, so its colour is
        // looked for as well.
        QCOMPARE(knobPixels(selected), 0);
    }
};

ZR_TEST_MAIN(tst_ZrPrinting)
#include "tst_zrprinting.moc"
