/*
 * Redraws the pickers' icons with ZrArrowMark1, ZrPointMark1 and plain QPainter calls and compares
 * the results pixel by pixel with the images stored under ":/". The list from pictures() pairs a
 * resource path with a size and a drawing closure, and render() turns one entry into an image. The
 * write pass, the row generator and the comparison all build that list anew, and a row carries
 * just an index, so the list must come out in the same order on every call. A painter, pen width
 * or coordinate change that alters pixels fails the comparison until the stored images are
 * regenerated.
 */
#include "ZrArrowMark1.h"
#include "ZrPickerSupport.h"
#include "ZrPointMark1.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <functional>

namespace {

// The pickers' pictures are drawn by the program's own painters. This table
// draws each of them; the test checks the compiled-in resources against it,
// and with ZR_WRITE_PICKER_ICONS=<folder> it writes them there instead
// (src/foundation/widgets/resources).
struct Picture
{
    QString path; ///< resource path without the leading ":/"
    QSize size;
    // Runs later, from render(), when the loop in pictures() that created it has ended. Closures
    // must therefore capture by value; a captured reference to a loop variable would dangle.
    std::function<void(QPainter &)> draw;
};

// The width is in points, not pixels: 0.75 pt gives a one pixel line at 96 dpi, 1.5 pt gives two.
ZrPen blackPen(double widthPt)
{
    ZrPen pen;
    pen.pen.setColor(Qt::black);
    pen.setWidthPt(widthPt);
    return pen;
}

// Start and End are mirror images in the 55 pixel wide picture: 55 - 11 = 44 and 55 - 52 = 3. Any
// other value of `where` falls through to the middle mark.
void drawLineSymbol(QPainter &painter, int style, const QString &where)
{
    ZrPen pen = blackPen(1);
    painter.setPen(pen.pen);
    ZrArrowMark1 mark;
    mark.setPen(pen);
    mark.setFillColor(Qt::black, 255);
    // The centre of pixel row 9 in a picture 19 pixels high, so equal space remains above and
    // below the line.
    const double y = 9.5;
    if (where == QLatin1String("Start")) {
        painter.drawLine(QPointF(11, y), QPointF(52, y));
        mark.paint(&painter, ZrVector(11, y), ZrVector(52, y), style, 6, false);
    } else if (where == QLatin1String("End")) {
        painter.drawLine(QPointF(3, y), QPointF(44, y));
        mark.paint(&painter, ZrVector(44, y), ZrVector(3, y), style, 6, false);
    } else {
        painter.drawLine(QPointF(3, y), QPointF(52, y));
        mark.paint(&painter, ZrVector(27, y), ZrVector(3, y), style, 6, true);
    }
}

// The annotation anchor: a text box on the right, the anchor point at the
// lower left, the line from the box to the anchor or to a gap before it.
void drawAnchor(QPainter &painter, int style)
{
    // The styles combine three choices: how far the line runs, whether a circle surrounds the
    // anchor, and whether an arrow ends the line. Styles 1 to 4 run to the anchor, 5 to 7 stop at
    // a gap.
    const ZrPen pen = blackPen(0.75);
    painter.setPen(pen.pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(34.5, 3.5, 18, 11));
    const ZrVector boxSide(34.5, 9);
    const ZrVector anchor(5, 15);
    ZrVector towardsBox = boxSide - anchor;
    // The vector (29.5, -6) is about 30.1 long; cut to 5 it becomes roughly (4.9, -1), so a gapped
    // line ends near (9.9, 14) instead of at (5, 15).
    towardsBox.setLength(5);
    const bool fromGap = style >= 5;
    const ZrVector lineEnd = fromGap ? anchor + towardsBox : anchor;
    QPen line = pen.pen;
    if (style <= 1)
        line.setStyle(Qt::DotLine); // shown only while selected
    painter.setPen(line);
    painter.drawLine(boxSide.toQPointF(), lineEnd.toQPointF());
    // Back to the solid pen, otherwise the circle of style 1 would be dotted like its line.
    painter.setPen(pen.pen);
    if (style == 1 || style == 3 || style == 6)
        painter.drawEllipse(anchor.toQPointF(), 2.5, 2.5);
    if (style == 4 || style == 7) {
        ZrArrowMark1 mark;
        mark.setPen(pen);
        mark.setFillColor(Qt::black, 255);
        mark.paint(&painter, lineEnd, boxSide, 2, 5, false);
    }
    // With a gap the line no longer touches the anchor, so styles 5 and 7 mark it with a point.
    // Style 6 already has its circle there.
    if (fromGap && style != 6)
        painter.drawPoint(anchor.toQPointF());
}

// The broken-scale marks of the axes, break point b, step d along the axis.
void drawBreak(QPainter &painter, int breakType)
{
    // With b at x 5 and steps of 5, step k lies at x = 5 + 5k, so the axis ends at step 9, x 50.
    // Subtracting t or h moves up, because y grows downwards.
    painter.setPen(blackPen(0.75).pen);
    const ZrVector b(5, 10.5);
    const ZrVector d(5, 0);
    const ZrVector t(0, 3);
    const ZrVector h(0, 4);
    auto times = [](ZrVector v, double k) { return ZrVector(v.x * k, v.y * k); };
    auto segment
        = [&](ZrVector from, ZrVector to) { painter.drawLine(from.toQPointF(), to.toQPointF()); };
    switch (breakType) {
    case 0:
        segment(b - t, b + t);
        segment(b, b + times(d, 2));
        // The zigzag leaves the axis at x 15, peaks at (20, 6.5), dips to (30, 14.5) and rejoins
        // at x 35.
        segment(b + times(d, 2), b + times(d, 3) - h);
        segment(b + times(d, 3) - h, b + times(d, 5) + h);
        segment(b + times(d, 5) + h, b + times(d, 6));
        segment(b + times(d, 6), b + times(d, 9));
        break;
    case 1:
        segment(b - t, b + t);
        segment(b, b + times(d, 3));
        // This piece covers the lower half of the slash drawn next: (20, 10.5) is the midpoint of
        // (15, 14.5) to (25, 6.5). The second slash is overlaid likewise on its upper half.
        // Overlaps can darken antialiased edges, so dropping one may change the picture.
        segment(b + times(d, 2) + h, b + times(d, 3));
        segment(b + times(d, 2) + h, b + times(d, 4) - h);
        segment(b + times(d, 4) + h, b + times(d, 6) - h);
        segment(b + times(d, 5), b + times(d, 6) - h);
        segment(b + times(d, 5), b + times(d, 9));
        break;
    case 2:
        segment(b, b + times(d, 9));
        break;
    case 4:
        segment(b - t, b + t);
        // The axis is interrupted between x 20 and x 30, with nothing drawn in the gap.
        segment(b, b + times(d, 3));
        segment(b + times(d, 5), b + times(d, 9));
        break;
    default: // 3: no mark
        break;
    }
}

QList<Picture> pictures()
{
    QList<Picture> list;
    const QSize lineSize(55, 19);
    // Icon numbers of the line-end pictures and the styles they show.
    const int lineIcons[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 19}, {7, 20}, {8, 6},
        {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}, {14, 12}, {15, 13}, {16, 14}, {17, 15},
        {20, 16}, {18, 21}, {19, 17}, {21, 18}};
    for (const QString &where :
        {QStringLiteral("Start"), QStringLiteral("Mid"), QStringLiteral("End")}) {
        const QString folder = QStringLiteral("ZrLine%1Combo/").arg(where);
        // Style 0 is the entry without a mark; the numbered icons below start at style 1.
        list.append({folder + QStringLiteral("lineNone.png"), lineSize,
            [where](QPainter &p) { drawLineSymbol(p, 0, where); }});
        // Icon number and style differ from the sixth entry on: lineStart6.png shows style 19,
        // while lineStart8.png shows style 6. The file name takes the first number, the painter
        // the second.
        for (const auto &icon : lineIcons) {
            const int style = icon[1];
            list.append({folder + QStringLiteral("line%1%2.png").arg(where).arg(icon[0]), lineSize,
                [where, style](QPainter &p) { drawLineSymbol(p, style, where); }});
        }
    }
    for (int style = 1; style <= 4; ++style)
        list.append({QStringLiteral("ZrArrowCombo/Arrow%1.png").arg(style), lineSize,
            [style](QPainter &p) { drawLineSymbol(p, style, QStringLiteral("End")); }});
    for (int style = 1; style <= 7; ++style)
        list.append({QStringLiteral("ZrAnchorCombo/Anchor%1.png").arg(style), lineSize,
            [style](QPainter &p) { drawAnchor(p, style); }});
    // Pictures count from 1 but break types from 0, so Break1.png shows type 0 and Break4.png
    // shows type 3, which leaves the image fully transparent.
    for (int picture = 1; picture <= 5; ++picture)
        list.append({QStringLiteral("ZrBreakCombo/Break%1.png").arg(picture), lineSize,
            [picture](QPainter &p) { drawBreak(p, picture - 1); }});

    const struct
    {
        const char *name;
        Qt::PenStyle style;
    } lineStyles[] = {{"SolidLine", Qt::SolidLine}, {"DotLine", Qt::DotLine},
        {"DashLine", Qt::DashLine}, {"DashDotLine", Qt::DashDotLine},
        {"DashDotDotLine", Qt::DashDotDotLine}, {"NoLine", Qt::NoPen}};
    for (const auto &item : lineStyles) {
        const Qt::PenStyle style = item.style;
        list.append({QStringLiteral("ZrLineCombo/%1.png").arg(QLatin1String(item.name)), lineSize,
            [style](QPainter &p) {
                // The style is set on a copy of the plain QPen. For NoLine it is Qt::NoPen, so
                // drawLine paints nothing and the picture stays empty.
                QPen pen = blackPen(1.5).pen;
                pen.setStyle(style);
                p.setPen(pen);
                p.drawLine(QPointF(3, 9.5), QPointF(52, 9.5));
            }});
    }

    // Picture numbers of the point styles.
    const int pointIcons[][2]
        = {{1, 3}, {8, 9}, {9, 10}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 6}, {7, 5}};
    // As with the line ends, the first number names the file and the second selects the style:
    // Point8.png shows style 9. Style 7 has no entry; the point mark test expects the same dot for
    // it as for style 2.
    for (const auto &icon : pointIcons) {
        const int style = icon[1];
        list.append({QStringLiteral("ZrPointCombo/Point%1.png").arg(icon[0]), QSize(15, 15),
            [style](QPainter &p) {
                ZrPointMark1 mark;
                mark.setPenWithSolidBrush(blackPen(0.75));
                mark.paint(&p, ZrVector(7.5, 7.5), style, 8);
            }});
    }

    // The diagonal names pair with Qt's constants crosswise: BackwardDiagonalShade uses
    // FDiagPattern and ForwardDiagonalShade uses BDiagPattern. Matching them by name would
    // exchange the two pictures.
    const struct
    {
        const char *name;
        Qt::BrushStyle style;
    } shades[] = {{"TransparentShade", Qt::NoBrush}, {"SolidShade", Qt::SolidPattern},
        {"BackwardDiagonalShade", Qt::FDiagPattern}, {"ForwardDiagonalShade", Qt::BDiagPattern},
        {"HorizontalShade", Qt::HorPattern}, {"VerticalShade", Qt::VerPattern},
        {"CrossShade", Qt::CrossPattern}, {"CrossDiagonalShade", Qt::DiagCrossPattern}};
    for (const auto &item : shades) {
        const Qt::BrushStyle style = item.style;
        list.append({QStringLiteral("ZrShadeCombo/%1.png").arg(QLatin1String(item.name)),
            QSize(77, 22), [style](QPainter &p) {
                p.setPen(blackPen(0.75).pen);
                p.setBrush(QBrush(Qt::black, style));
                p.drawRect(QRectF(1.5, 1.5, 74, 19));
            }});
    }
    return list;
}

QImage render(const Picture &picture)
{
    QImage image(picture.size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the background would vary from run
    // to run.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture.draw(painter);
    // Painting must be finished before the image is handed out.
    painter.end();
    return image;
}

} // namespace

/// The pickers' icon resources: present, and the symbols the painters draw.
class TestZrPickerIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initPickerResources();
        const QString folder = qEnvironmentVariable("ZR_WRITE_PICKER_ICONS");
        // Without the variable nothing is written. With it, the comparisons still run afterwards
        // against the resources already compiled in, not against the new files.
        if (folder.isEmpty())
            return;
        for (const Picture &picture : pictures()) {
            const QString file = QDir(folder).filePath(picture.path);
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QVERIFY2(render(picture).save(file, "PNG"), qPrintable(file));
        }
    }

    void resourcesShowThePainters_data()
    {
        QTest::addColumn<int>("index");
        const QList<Picture> list = pictures();
        for (int i = 0; i < list.size(); ++i)
            QTest::newRow(qPrintable(list.at(i).path)) << i;
    }

    void resourcesShowThePainters()
    {
        QFETCH(int, index);
        // A copy is needed: the list is a temporary, so a reference to its element would dangle
        // after this statement.
        const Picture picture = pictures().at(index);
        const QImage stored(QStringLiteral(":/") + picture.path);
        QVERIFY2(!stored.isNull(), "missing resource");
        QCOMPARE(stored.size(), picture.size);
        // QImage equality also compares the format, and a loaded PNG may come in another one than
        // the ARGB32 that render() uses.
        QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32), render(picture));
    }
};

ZR_TEST_MAIN(TestZrPickerIcons)
#include "tst_zrpickericons.moc"
