/*
 * Checks a number-line figure and the record that describes it. The record holds scale texts,
 * flags and three interval texts with their pens; before painting, the figure turns them into
 * plane options, and painting lays the axis out and draws each readable interval in its own
 * colour. The tests draw into a recording device and pick an interval's strokes, circles and
 * brackets out of the paint calls by that colour. Places are worked out with valueToPage(), which
 * follows the latest layout, so the figure is painted before places are compared. Further tests
 * build stream blocks by hand for several formats and versions, and cover settings, snapping,
 * attached points, undo and the dialog hook.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrFakeInteraction.h"
#include "ZrFigNumberLine.h"
#include "ZrFigureVector.h"
#include "ZrInstrumentFigures.h"
#include "ZrInstrumentTesting.h"
#include "ZrLegacyArchive.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace ZrInstrumentTesting;

namespace {
// The recording device's resolution decides pen widths in pixels. The default interval pen of 6pt
// is 6 x 96 / 72 = 8 pixels wide, so a lower limit of 7 picks interval strokes out below.
constexpr double a4Dpi = 96;

// A number line on the frame from the origin, through the factory.
ZrFigNumberLine *numberLine(GADFactory &registry, double width, double height)
{
    // The cast is unchecked and relies on the registrations made in initTestCase().
    auto *figure = static_cast<ZrFigNumberLine *>(registry.create(ToolNumberLine, 0));
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(width, 0), ZrVector(width, height), ZrVector(0, height)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->points.updatePositions();
    figure->recompute();
    return figure;
}

void resize(ZrFigNumberLine *figure, double width, double height)
{
    // Corner 0 stays at the origin, so moving the other three is enough to give the frame its new
    // size.
    figure->points.editPoint(1)->position = ZrVector(width, 0);
    figure->points.editPoint(2)->position = ZrVector(width, height);
    figure->points.editPoint(3)->position = ZrVector(0, height);
    figure->points.updatePositions();
    figure->recompute();
}

QVector<ZrPaintRecord> painted(ZrFigNumberLine &figure)
{
    ZrRecordingPaintDevice device(QSize(3000, 3000), int(a4Dpi));
    {
        // The painter is destroyed at the end of this block, which ends painting before the
        // records are read.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }
    return device.records();
}

// Alpha is left out on purpose of the match: an interval's pen is painted half transparent when
// lines are not offset, and it must still count as the same colour.
bool sameRgb(const QColor &a, const QColor &b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

// The records drawn in the colour of interval i's pen.
QVector<ZrPaintRecord> inColour(const QVector<ZrPaintRecord> &records, const QColor &colour)
{
    QVector<ZrPaintRecord> found;
    // For text and lines only the pen counts, as the brush does not colour them. Other shapes
    // match by pen or brush, so a circle filled white is found by its outline.
    for (const ZrPaintRecord &r : records)
        if ((r.kind == ZrPaintRecord::Text || r.kind == ZrPaintRecord::Line)
                ? sameRgb(r.pen.color(), colour)
                : (sameRgb(r.pen.color(), colour) || sameRgb(r.brush.color(), colour)))
            found.append(r);
    return found;
}

QVector<QLineF> linesOf(const QVector<ZrPaintRecord> &records, double minWidth)
{
    QVector<QLineF> lines;
    // The lower width limit drops thin strokes of the same colour and leaves the interval line and
    // its arrow heads, in paint order.
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Line && r.pen.widthF() >= minWidth)
            lines.append(QLineF(r.points[0], r.points[1]));
    return lines;
}

QStringList textsOf(const QVector<ZrPaintRecord> &records)
{
    QStringList texts;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Text)
            texts.append(r.text);
    return texts;
}

QVector<ZrPaintRecord> ellipsesOf(const QVector<ZrPaintRecord> &records)
{
    QVector<ZrPaintRecord> found;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Ellipse)
            found.append(r);
    return found;
}

// Each coordinate is compared on its own, in pixels, so the tolerance describes a square around
// the point.
bool near(QPointF a, ZrVector b, double tolerance = 0.6)
{
    return std::abs(a.x() - b.x) <= tolerance && std::abs(a.y() - b.y) <= tolerance;
}

// The scale runs along x or y depending on the figure's direction. This is the laid-out range,
// which can reach a little past the number in the record's text, so arrow ends are compared with
// it and not with the text.
double axisMax(const ZrFigNumberLine &figure)
{
    return figure.horizontal ? figure.plane.xAxis->rangeMax : figure.plane.yAxis->rangeMax;
}

double axisMin(const ZrFigNumberLine &figure)
{
    return figure.horizontal ? figure.plane.xAxis->rangeMin : figure.plane.yAxis->rangeMin;
}

// A format-5 block: the base record, the version, then what fields writes.
template<typename Fields> QByteArray v5Block(qint16 version, Fields fields)
{
    // The version is a qint16 and takes two bytes. What follows is left to the caller, which may
    // write nothing at all to make a block that ends after its version.
    return QByteArray::fromHex(baseHex<ZrEditDataNumberLine>() + writtenHex([&](QDataStream &s) {
        s << version;
        fields(s);
    }));
}

// Steps 3 to 6 of the block with recognisable values.
void writeHead(QDataStream &s)
{
    // The order is maximum, minimum, minor step, major step. The values 8, -2, 0.25 and 2 stand
    // where a new record has 5, -5, 0.5 and 1, so a block that was read can be told from one that
    // was not. Of the three flags only the middle one, for the ticks, is on.
    s << QStringLiteral("8") << QStringLiteral("-2") << QStringLiteral("0.25")
      << QStringLiteral("2") << false << true << false << QFont(QStringLiteral("Arial"), 9)
      << QColor(Qt::red) << true << QStringLiteral("5mm");
}

void writeTail(QDataStream &s)
{
    // In order: circles off, broken scale allowed, break type 3, lines not offset. The break type
    // must be a qint32 to take four bytes.
    s << false << true << qint32(3) << false;
}

// A GDI+ pen record: dash style, ARGB colour, width in hundredths of a mm.
QByteArray legacyGdiplusPen(QColor colour, double hundredths)
{
    // The colour is stored blue first with alpha last. A point is 25.4 / 72 mm, about 35.28
    // hundredths, so a width of 200 is read as about 5.67pt.
    return le32(0) + QByteArray(1, char(colour.blue())) + char(colour.green()) + char(colour.red())
        + char(colour.alpha()) + leDouble(hundredths);
}

// A GDI pen record: style, COLORREF, width in 1/47 units.
QByteArray legacyGdiPen(QColor colour, double width)
{
    // This form is four bytes longer than the other pen record and stores red first, so taking one
    // for the other spoils both the colour and the fields after it.
    return le32(0) + le32(0) + QByteArray(1, char(colour.red())) + char(colour.green())
        + char(colour.blue()) + char(0) + leDouble(width);
}

QByteArray legacyBlock(qint16 version)
{
    QByteArray fields = le16(version);
    // A version 1 block has nothing after its version, so a reader must leave the record's own
    // values in place.
    if (version < 2)
        return legacyBase() + fields;
    fields += legacyString("8") + legacyString("-2") + legacyString("0.25") + legacyString("2");
    fields += QByteArray("\x00\x01\x00", 3);
    // The font takes 52 bytes with the name at 12 and the size at 48, here 9 points in
    // forty-sevenths. The replaced pieces have equal length, so the block does not grow.
    QByteArray font(52, '\0');
    font.replace(12, 5, "Arial");
    font.replace(48, 4, le32(9 * 47));
    fields += font + char(1) + legacyString("5mm");
    // Each interval is a text followed by its pen, three times over. Version 2 has the GDI pen and
    // later versions the GDI+ one.
    for (int i = 0; i < 3; ++i) {
        fields += legacyString("x>" + QByteArray::number(i));
        fields += version == 2 ? legacyGdiPen(QColor(10, 20, 30), 47)
                               : legacyGdiplusPen(QColor(10, 20, 30), 200);
    }
    // Later versions only add fields at the end: the offset flag from version 3, then the
    // broken-scale flag and the break type from version 4.
    if (version >= 3)
        fields += char(0);
    if (version >= 4)
        fields += char(1) + le32(2);
    return legacyBase() + fields;
}

class RecordingOpener : public ZrNumberLineDialogOpener, public RecordedEdit<ZrFigNumberLine>
{
public:
    // record() keeps the figure for the dialog test to compare as opener.edited.
    bool editNumberLine(ZrFigNumberLine *figure) override { return record(figure); }
};
} // namespace

/// The number line and its style record: the record's stream forms and
/// settings, the plane options it sets, the intervals it paints, snapping
/// and attached points, undo and the dialog seam.
class TestZrFigNumberLine : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, since the factory can only make figure types that are
    // registered.
    void initTestCase() { registerInstrumentFigures(); }
    // Qt Test calls this before each test function and each data row, so settings written by one
    // test do not shape the figures of the next. An opener left installed by a test that failed
    // midway is dropped here too.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
        ZrNumberLineDialogOpener::install(nullptr);
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void writesVersionEight()
    {
        ZrEditDataNumberLine record;
        record.intervalTexts = {QStringLiteral("x>2"), QString(), QStringLiteral("x!=3")};
        record.reverseScale = true;
        record.breakType = 2;
        // The block is written out by hand with literal defaults, so a changed default, order or
        // type in the record makes the comparison fail.
        const QByteArray expected
            = baseHex<ZrEditDataNumberLine>() + writtenHex([&](QDataStream &s) {
                  s << qint16(8) << QStringLiteral("5") << QStringLiteral("-5")
                    << QStringLiteral("0.5") << QStringLiteral("1") << true << true << true
                    << record.font << QColor(Qt::black) << false << QStringLiteral("10mm");
                  for (int i = 0; i < 3; ++i)
                      s << record.intervalTexts[i] << ZrEditDataNumberLine::defaultPen(i);
                  // In order: circles, broken scale, break type, offset lines, the negative and
                  // the positive arrow, reversed scale. The last one is what version 8 adds.
                  s << true << false << qint32(2) << true << true << true << true;
              });
        QCOMPARE(writtenHex([&](QDataStream &s) { record.write(s); }), expected);
        QCOMPARE(record.pens[0].widthPt, 6.0);
        QCOMPARE(record.pens[2].pen.color(), QColor(128, 255, 128));

        // Read back whole, every field.
        ZrEditDataNumberLine back;
        // Reversal is off in the target, so finding it on after the read shows that the value came
        // from the stream.
        back.reverseScale = false;
        QVERIFY(readsUpToMarker(back, QByteArray::fromHex(expected), 5));
        QCOMPARE(back.intervalTexts[2], QStringLiteral("x!=3"));
        QVERIFY(back.reverseScale);
        QCOMPARE(back.breakType, 2);
    }

    void readsFormatFiveVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("fieldsRead");
        QTest::addColumn<bool>("arrowsRead");
        QTest::newRow("4 keeps the defaults") << 4 << false << false;
        QTest::newRow("5 plain pens") << 5 << true << false;
        QTest::newRow("6 pen records") << 6 << true << false;
        QTest::newRow("7 arrows") << 7 << true << true;
    }

    void readsFormatFiveVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, fieldsRead);
        QFETCH(bool, arrowsRead);
        // For version 4 the writer returns at once, leaving a block of base record and version
        // only.
        const QByteArray bytes = v5Block(qint16(version), [&](QDataStream &s) {
            if (!fieldsRead)
                return;
            writeHead(s);
            for (int i = 0; i < 3; ++i) {
                s << QStringLiteral("x>%1").arg(i);
                // Version 5 holds plain QPens, with widths in pixels, and later versions ZrPen
                // records, with widths in points.
                if (version == 5) {
                    s << QPen(QColor(1, 2, 3), 8);
                } else {
                    ZrPen pen(QColor(1, 2, 3));
                    pen.setWidthPt(4.5);
                    s << pen;
                }
            }
            writeTail(s);
            if (arrowsRead)
                s << false << false;
        });
        ZrEditDataNumberLine record;
        QVERIFY(readsUpToMarker(record, bytes, 5));
        QCOMPARE(record.max, fieldsRead ? QStringLiteral("8") : QStringLiteral("5"));
        QCOMPARE(record.intervalTexts[1], fieldsRead ? QStringLiteral("x>1") : QString());
        QCOMPARE(record.scale, fieldsRead ? QStringLiteral("5mm") : QStringLiteral("10mm"));
        // The head writes this flag as off while a new record has it on, so the expected value is
        // the opposite of whether the fields were read.
        QCOMPARE(record.showAxis, !fieldsRead);
        QCOMPARE(record.breakType, fieldsRead ? 3 : 0);
        QCOMPARE(record.offsetLines, !fieldsRead);
        // The arrow flags come with version 7. Before that the arrows keep their default, which is
        // shown.
        QCOMPARE(record.showNegativeArrow, !arrowsRead);
        QVERIFY(!record.reverseScale);
        // A QPen 8 wide at 96 dpi is 6pt.
        const double width = !fieldsRead ? 6.0 : version == 5 ? 6.0 : 4.5;
        QCOMPARE(record.pens[2].widthPt, width);
        // The width cannot tell version 4 from version 5, since the default and the converted pen
        // are both 6pt. The colour does.
        if (fieldsRead)
            QCOMPARE(record.pens[2].pen.color(), QColor(1, 2, 3));
    }

    void readsOlderFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("version");
        QTest::addColumn<double>("penPoints");
        QTest::addColumn<bool>("offsetLines");
        QTest::addColumn<int>("breakType");
        QTest::newRow("4 v1 nothing") << 4 << 1 << 6.0 << true << 0;
        // A GDI width of 47 is one point.
        QTest::newRow("4 v2 GDI pens") << 4 << 2 << 1.0 << true << 0;
        QTest::newRow("4 v3 GDI+ pens") << 4 << 3 << 200 / 35.2777777777 << false << 0;
        QTest::newRow("4 v4 breaks") << 4 << 4 << 200 / 35.2777777777 << false << 2;
        // Format 3 is given the same block as format 4 and has to yield the same values.
        QTest::newRow("3 v3") << 3 << 3 << 200 / 35.2777777777 << false << 0;
    }

    void readsOlderFormats()
    {
        QFETCH(int, format);
        QFETCH(int, version);
        QFETCH(double, penPoints);
        QFETCH(bool, offsetLines);
        QFETCH(int, breakType);
        ZrEditDataNumberLine record;
        // Both are switched off before the read. The old formats store neither, yet reading turns
        // circles on, even for version 1, and leaves the arrow as it was.
        record.useCircles = false;
        record.showNegativeArrow = false;
        QVERIFY(readsUpToMarker(record, legacyBlock(qint16(version)), format));
        QVERIFY(record.useCircles);
        QVERIFY(!record.showNegativeArrow);
        QCOMPARE(record.offsetLines, offsetLines);
        QCOMPARE(record.breakType, breakType);
        // Broken scales are in the block from version 4. For older versions the flag stays off.
        QCOMPARE(record.allowBrokenScale, version >= 4);
        // The expected widths are 47 / 47 = 1pt for GDI pens and 200 / 35.28 = 5.67pt for GDI+
        // pens. The second is rounded in the table, hence the tolerance.
        QVERIFY(std::abs(record.pens[1].widthPt - penPoints) < 0.01);
        if (version >= 2) {
            QCOMPARE(record.min, QStringLiteral("-2"));
            QCOMPARE(record.intervalTexts[2], QStringLiteral("x>2"));
            QCOMPARE(record.pens[0].pen.color(), QColor(10, 20, 30));
            QVERIFY(!record.showScale);
            QVERIFY(record.showTicks);
            QVERIFY(record.fixed);
            QCOMPARE(record.font.family(), QStringLiteral("Arial"));
        }
    }

    void damagedBlocksChangeNothing()
    {
        const QByteArray whole = v5Block(8, [](QDataStream &s) {
            writeHead(s);
            for (int i = 0; i < 3; ++i)
                s << QStringLiteral("x>1") << ZrPen(QColor(Qt::red));
            writeTail(s);
            s << false << false << true;
        });
        // The first block loses its last three bytes, which are the last three flags at one byte
        // each, so nearly everything can be read before it fails. The next two have version
        // numbers that are refused, and the last is an older block cut at 60 bytes.
        const QByteArray damaged[]
            = {whole.left(whole.size() - 3), v5Block(0, [](QDataStream &) {}),
                v5Block(-4, [](QDataStream &) {}), legacyBlock(4).left(60)};
        for (int i = 0; i < 4; ++i) {
            ZrEditDataNumberLine record;
            // Only the last entry is in the older format, so it is read as format 4 and the others
            // as format 5.
            const ZrReadResult result = readBytes(
                damaged[i], i == 3 ? 4 : 5, [&](QDataStream &s) { return record.read(s); });
            QVERIFY2(result.status != QDataStream::Ok, qPrintable(QString::number(i)));
            // The first block holds a maximum of 8. Finding 5 here shows that fields already read
            // are dropped when a later one fails.
            QCOMPARE(record.max, QStringLiteral("5"));
            QVERIFY(record.intervalTexts[0].isEmpty());
            QVERIFY(!record.reverseScale);
        }
    }

    void assignKeepsLockedAndVersion()
    {
        ZrEditDataNumberLine from;
        from.locked = true;
        from.version = 3;
        from.min = QStringLiteral("-9");
        from.pens[1].setWidthPt(2.0);
        from.intervalTexts[1] = QStringLiteral("x<1");
        from.reverseScale = true;
        ZrEditDataNumberLine to;
        to.assignFrom(from);
        // The source was locked and at version 3. Neither is copied: the receiver stays unlocked
        // and at version 8, while texts, pens and flags are taken over.
        QVERIFY(!to.locked);
        QCOMPARE(to.version, qint16(8));
        QCOMPARE(to.min, QStringLiteral("-9"));
        QCOMPARE(to.pens[1].widthPt, 2.0);
        QCOMPARE(to.intervalTexts[1], QStringLiteral("x<1"));
        QVERIFY(to.reverseScale);
    }

    void readsTheNumberLineSettings()
    {
        // The settings have to be in place before the factory makes the figure, because a new
        // figure takes its starting values from them.
        QSettings settings;
        settings.beginGroup(QStringLiteral("NumberLine"));
        settings.setValue(QStringLiteral("Max"), QStringLiteral("12"));
        settings.setValue(QStringLiteral("useCircles"), false);
        settings.setValue(QStringLiteral("showNegativeArrow"), false);
        settings.setValue(QStringLiteral("ShowPositiveArrow"), false);
        settings.setValue(QStringLiteral("Pen2"), QPen(QColor(Qt::blue), 4));
        settings.setValue(QStringLiteral("BreakType"), 3);
        settings.setValue(QStringLiteral("ArrowSize"), 14);
        settings.setValue(QStringLiteral("CircleSize"), 7);
        settings.endGroup();
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        const ZrEditDataNumberLine *record = figure->numberLineData();
        QCOMPARE(record->max, QStringLiteral("12"));
        QVERIFY(!record->useCircles);
        QVERIFY(!record->showNegativeArrow);
        // The key is spelled with a lower-case s.
        QVERIFY(record->showPositiveArrow);
        QCOMPARE(record->pens[1].pen.color(), QColor(Qt::blue));
        // A plain pen 4 wide becomes 4 x 72 / 96 = 3pt. The keys count pens from 1, so Pen2 is
        // entry 1, and entry 0, which has no key here, keeps its 6pt.
        QCOMPARE(record->pens[1].widthPt, 3.0);
        QCOMPARE(record->pens[0].widthPt, 6.0);
        QCOMPARE(record->breakType, 3);
        // These two sizes are in the same settings group but end up on the figure, not in its
        // record.
        QCOMPARE(figure->arrowSize, 14);
        QCOMPARE(figure->circleSize, 7);

        ZrEditDataNumberLine written = *record;
        // The flag is switched on so that the missing key below means it is left out when saving,
        // whatever its value.
        written.allowBrokenScale = true;
        written.saveDefaults();
        QSettings after;
        QVERIFY(after.contains(QStringLiteral("NumberLine/showPositiveArrow")));
        QVERIFY(after.contains(QStringLiteral("NumberLine/Pen3")));
        QVERIFY(!after.contains(QStringLiteral("NumberLine/AllowBrokenScale")));
    }

    void syncsTheAxisOptions_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("horizontal, arrows, free") << true << true << false;
        QTest::newRow("vertical, no arrows, fixed") << false << false << true;
    }

    void syncsTheAxisOptions()
    {
        QFETCH(bool, horizontal);
        QFETCH(bool, arrows);
        QFETCH(bool, fixed);
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        record->max = QStringLiteral("7");
        record->minor = QStringLiteral("1/4");
        record->reverseScale = true;
        record->showTicks = false;
        record->showNegativeArrow = arrows;
        record->showPositiveArrow = arrows;
        record->fixed = fixed;
        record->pen.pen.setColor(Qt::darkGreen);
        // The flag starts on for both axes, so the row without arrows shows that syncing clears it
        // and does not merely leave it alone.
        figure->planeOptions.xAxis.expandScaleForArrows = true;
        figure->planeOptions.yAxis.expandScaleForArrows = true;
        // The frame is wider than tall in both rows, so the direction is set by hand. The options
        // are then synced directly, with no paint in between to lay the figure out again.
        figure->horizontal = horizontal;
        figure->syncAxisOptions();
        const ZrOptionPlane5 &o = figure->planeOptions;
        // The checks are written for the axis along the line and the one across it, so the same
        // lines serve both directions.
        const ZrOptionAxes2 &along = horizontal ? o.xAxis : o.yAxis;
        const ZrOptionAxes2 &across = horizontal ? o.yAxis : o.xAxis;
        QCOMPARE(o.showOriginStyle,
            qint32(horizontal ? ZrOptionPlane5::OriginOnXAxis : ZrOptionPlane5::OriginOnYAxis));
        QCOMPARE(along.max, QStringLiteral("7"));
        QCOMPARE(along.min, QStringLiteral("-5"));
        QCOMPARE(along.minor, QStringLiteral("1/4"));
        QVERIFY(along.swapEnds);
        QVERIFY(along.showAxis && along.showScale && !along.showTicks);
        // The axis across the line is hidden and runs from -1 to 1. Offsets from the line, such as
        // 0.85 for the upper interval, are measured on it.
        QCOMPARE(across.min, QStringLiteral("-1"));
        QCOMPARE(across.max, QStringLiteral("1"));
        QVERIFY(!across.showAxis && !across.showTicks && !across.showScale);
        // Pens, arrows and font are set on both axes, including the hidden one.
        for (const ZrOptionAxes2 *axis : {&o.xAxis, &o.yAxis}) {
            QCOMPARE(axis->axisPen.pen.color(), QColor(Qt::darkGreen));
            QCOMPARE(axis->majorTickPen.pen.color(), QColor(Qt::darkGreen));
            QCOMPARE(axis->showPositiveArrow, arrows);
            QCOMPARE(axis->expandScaleForArrows, arrows);
            QCOMPARE(axis->scaleFont, record->font);
        }
        QVERIFY(!o.grid.showGrid);
        // A fixed scale also needs a readable scale text. The default of 10mm supplies one here;
        // fixedScales() covers texts that do not.
        QCOMPARE(o.scaleRestriction,
            qint32(fixed ? ZrOptionPlane5::ScaleFixed : ZrOptionPlane5::ScaleFree));
        QVERIFY(!o.xAxis.autoMajor && !o.yAxis.autoMinor);
        QVERIFY(o.xAxis.notateEnd.isEmpty());
    }

    void paintsTheDefaultsAndOnlyTheAxis()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        const QVector<ZrPaintRecord> records = painted(*figure);
        QVERIFY(figure->horizontal);
        // The axis runs past -5 and 5, but by less than one major step, so no extra number appears
        // at the ends.
        QVERIFY(axisMin(*figure) <= -5 && axisMin(*figure) > -6);
        QVERIFY(axisMax(*figure) >= 5 && axisMax(*figure) < 6);
        QCOMPARE(figure->plane.xAxis->majorValue, 1.0);
        QCOMPARE(figure->plane.xAxis->minorValue, 0.5);
        // The three interval texts are empty by default, so none of the interval colours may turn
        // up.
        for (int i = 0; i < 3; ++i)
            QVERIFY(inColour(records, figure->numberLineData()->pens[i].pen.color()).isEmpty());
        QVERIFY(textsOf(records).contains(QStringLiteral("5")));
    }

    void paintsTheIntervals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("circles");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<int>("heads");
        // Line ends ("min", "max" or a value); ends: circle styles or the
        // brackets drawn, in order.
        QTest::newRow("x>2") << "x>2" << true << "2"
                             << "max"
                             << "white@2" << 1;
        // One open end gives one arrow head, and the bound that belongs to the interval gets a
        // filled circle.
        QTest::newRow("x<=2") << "x<=2" << true << "min"
                              << "2"
                              << "filled@2" << 1;
        QTest::newRow("-1<x<=4 brackets") << "-1<x<=4" << false << "-1"
                                          << "4"
                                          << "(|]" << 0;
        QTest::newRow("-1<x<=4 circles") << "-1<x<=4" << true << "-1"
                                         << "4"
                                         << "white@-1,filled@4" << 0;
        // Everything but 3 is one line from end to end with a hollow circle laid on it, and a head
        // at both ends.
        QTest::newRow("x!=3 circles") << "x!=3" << true << "min"
                                      << "max"
                                      << "white@3" << 2;
        // With brackets the gap is shown by a closing bracket for the part below 3 followed by an
        // opening one for the part above.
        QTest::newRow("x!=3 brackets") << "x!=3" << false << "min"
                                       << "max"
                                       << ")|(" << 2;
    }

    void paintsTheIntervals()
    {
        QFETCH(QString, text);
        QFETCH(bool, circles);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, ends);
        QFETCH(int, heads);
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        record->intervalTexts[0] = text;
        record->useCircles = circles;
        const QColor colour = record->pens[0].pen.color();
        const QVector<ZrPaintRecord> records = inColour(painted(*figure), colour);
        // The axis limits are looked up when this is called, which is after the paint, so they are
        // those of the layout being checked.
        const auto valueOf = [&](const QString &end) {
            return end == QLatin1String("min") ? axisMin(*figure)
                : end == QLatin1String("max")  ? axisMax(*figure)
                                               : end.toDouble();
        };
        // The thick line along the axis, then two strokes of each arrow head
        // at an end that runs on.
        const QVector<QLineF> lines = linesOf(records, 7);
        // Each head is two strokes: x>2 makes 1 + 2 = 3 lines, x!=3 makes 5 and -1<x<=4 just 1.
        // The interval line has to be the first one painted, as the checks below take it from the
        // front.
        QCOMPARE(lines.size(), 1 + 2 * heads);
        const ZrVector start = figure->valueToPage(valueOf(from), 0);
        const ZrVector end = figure->valueToPage(valueOf(to), 0);
        const QLineF line = lines.first();
        // Either direction of drawing is accepted, since only the two end places matter.
        QVERIFY((near(line.p1(), start) && near(line.p2(), end))
            || (near(line.p2(), start) && near(line.p1(), end)));
        for (const ZrPaintRecord &r : records)
            if (r.kind == ZrPaintRecord::Line && QLineF(r.points[0], r.points[1]) == line)
                QCOMPARE(r.pen.capStyle(), circles ? Qt::RoundCap : Qt::FlatCap);
        for (int i = 1; i < lines.size(); ++i) {
            const bool atStart = near(lines[i].p1(), start) || near(lines[i].p2(), start);
            const bool atEnd = near(lines[i].p1(), end) || near(lines[i].p2(), end);
            // Each stroke of a head must touch exactly one end of the line. Touching both or
            // neither fails.
            QVERIFY(atStart != atEnd);
        }

        if (circles) {
            QStringList circlesDrawn;
            for (const ZrPaintRecord &r : ellipsesOf(painted(*figure))) {
                // Ellipses are matched by outline colour alone, which keeps the hollow ones: their
                // white fill is not the interval's colour.
                if (!sameRgb(r.pen.color(), colour))
                    continue;
                const QString kind = r.brush.color() == QColor(Qt::white)
                    ? QStringLiteral("white")
                    : QStringLiteral("filled");
                // These are the bounds that occur in the table. A circle away from all of them
                // adds nothing to the list, and the comparison then fails for want of an entry.
                for (const QString v : {"-1", "2", "3", "4"})
                    if (near(r.rect.center(), figure->valueToPage(v.toDouble(), 0), 1.5))
                        circlesDrawn << kind + u'@' + v;
            }
            QCOMPARE(circlesDrawn.join(u','), ends);
            QVERIFY(textsOf(records).isEmpty());
        } else {
            QCOMPARE(textsOf(records).join(u'|'), ends);
            // With the default 6pt pen, 5 x 6 / 4 is 7.5, its whole part is 7, and 3 x 7 gives 21.
            // Rounding after the multiplication would give a different size.
            for (const ZrPaintRecord &r : records)
                if (r.kind == ZrPaintRecord::Text)
                    // 3 x the whole part of 5 x 6pt / 4.
                    QCOMPARE(r.font.pointSizeF(), 21.0);
        }
    }

    void offsetsAndOpacity()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        // All three intervals are the same, so where they are drawn and how opaque they are is the
        // only difference between them.
        record->intervalTexts
            = {QStringLiteral("0<x<2"), QStringLiteral("0<x<2"), QStringLiteral("0<x<2")};
        QVector<ZrPaintRecord> records = painted(*figure);
        const double axisY = figure->valueToPage(0, 0).y;
        const double upper = figure->valueToPage(0, 0.85).y;
        QVERIFY(upper < axisY - 50);
        // The first interval lies on the axis, the second above it, and the third is the second
        // mirrored below. With the axis at 100 and the upper line at 15, the lower one is at 2 x
        // 100 - 15 = 185.
        const double ys[] = {axisY, upper, 2 * axisY - upper};
        for (int i = 0; i < 3; ++i) {
            const QColor colour = record->pens[i].pen.color();
            const QVector<QLineF> lines = linesOf(inColour(records, colour), 7);
            QCOMPARE(lines.size(), 1);
            QVERIFY(std::abs(lines[0].p1().y() - ys[i]) < 0.6);
            for (const ZrPaintRecord &r : inColour(records, colour))
                if (r.kind == ZrPaintRecord::Line && r.pen.widthF() > 7)
                    QCOMPARE(r.pen.color().alpha(), 255);
        }
        // Without offsets the three lines fall on one another, and an alpha of 160 instead of 255
        // lets the lower ones show through.
        record->offsetLines = false;
        records = painted(*figure);
        for (int i = 0; i < 3; ++i) {
            const QVector<ZrPaintRecord> mine = inColour(records, record->pens[i].pen.color());
            const QVector<QLineF> lines = linesOf(mine, 7);
            QCOMPARE(lines.size(), 1);
            QVERIFY(std::abs(lines[0].p1().y() - axisY) < 0.6);
            for (const ZrPaintRecord &r : mine)
                if (r.kind == ZrPaintRecord::Line && r.pen.widthF() > 7)
                    QCOMPARE(r.pen.color().alpha(), 160);
        }
    }

    void verticalLinesTurnTheirBrackets()
    {
        GADFactory registry;
        // A frame taller than it is wide is what makes the line vertical.
        ZrFigNumberLine *figure = numberLine(registry, 200, 1000);
        ZrEditDataNumberLine *record = figure->numberLineData();
        record->intervalTexts[0] = QStringLiteral("-1<x<=4");
        record->useCircles = false;
        const QVector<ZrPaintRecord> records
            = inColour(painted(*figure), record->pens[0].pen.color());
        QVERIFY(!figure->horizontal);
        const ZrVector low = figure->valueToPage(-1, 0);
        const ZrVector high = figure->valueToPage(4, 0);
        // Page y grows downwards, so the larger value has the smaller y.
        QVERIFY(high.y < low.y);
        QVERIFY(std::abs(low.x - high.x) < 0.01);
        QStringList texts;
        for (const ZrPaintRecord &r : records)
            if (r.kind == ZrPaintRecord::Text) {
                // For a rotation m12 is the sine of the angle. The sine of 270 degrees is -1, so
                // m12 + 1 has to be nearly 0.
                texts << r.text;
                // Turned by 270 degrees: x runs up the page.
                QVERIFY(std::abs(r.transform.m12() + 1) < 1e-6);
            }
        QCOMPARE(texts.join(u'|'), QStringLiteral("(|]"));
    }

    void unreadableTextsDrawNothingUntilMended_data()
    {
        QTest::addColumn<QString>("text");
        // A bare number is no interval either, so 3 draws nothing, just like text that makes no
        // sense.
        for (const char *text : {"x>>>2(", "abc", "3", "pi"})
            QTest::newRow(text) << text;
    }
    void unreadableTextsDrawNothingUntilMended()
    {
        QFETCH(QString, text);
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        const QColor colour = record->pens[0].pen.color();
        record->intervalTexts[0] = text;
        QVERIFY(inColour(painted(*figure), colour).isEmpty());
        // Painting leaves the text as it was typed, so it can still be mended. Nothing remembers
        // the failure: the next paint reads the text again.
        QCOMPARE(record->intervalTexts[0], text);
        record->intervalTexts[0] = QStringLiteral("x>2");
        QVERIFY(!linesOf(inColour(painted(*figure), colour), 7).isEmpty());
    }

    void otherRenderModesPaintOnlyTheAxis()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        record->intervalTexts[0] = QStringLiteral("x>2");
        // In this mode the axis is painted, but the interval is left out although its text is
        // valid.
        figure->renderMode = 2;
        const QVector<ZrPaintRecord> records = painted(*figure);
        QVERIFY(inColour(records, record->pens[0].pen.color()).isEmpty());
        QVERIFY(!records.isEmpty());
    }

    void fixedScales_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<double>("unitMm");
        QTest::newRow("10mm") << "10mm" << 10.0;
        QTest::newRow("bare number in cm") << "1.5" << 15.0;
        // A unit of 0 in the table means that the scale is expected to stay free although the
        // record asks for a fixed one.
        QTest::newRow("abc stays free") << "abc" << 0.0;
        QTest::newRow("zero stays free") << "0mm" << 0.0;
    }

    void fixedScales()
    {
        QFETCH(QString, scale);
        QFETCH(double, unitMm);
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 5000, 500);
        figure->numberLineData()->fixed = true;
        figure->numberLineData()->scale = scale;
        // One pixel is one page unit, a hundredth of a millimetre.
        QImage image(6000, 600, QImage::Format_ARGB32_Premultiplied);
        // 100000 dots per metre is 100 per millimetre, so a unit of 10mm must come out 1000 pixels
        // long. painted() would not do here, as its device has 96 dpi.
        image.setDotsPerMeterX(100000);
        image.setDotsPerMeterY(100000);
        QPainter painter(&image);
        figure->draw(&painter, figure->drawingPen(), QBrush(), nullptr);
        const double unit = figure->valueToPage(1, 0).x - figure->valueToPage(0, 0).x;
        QCOMPARE(figure->planeOptions.scaleRestriction,
            qint32(unitMm > 0 ? ZrOptionPlane5::ScaleFixed : ZrOptionPlane5::ScaleFree));
        // The bare 1.5 is taken as centimetres: 15 mm, or 1500 pixels per unit. A free scale fits
        // about ten units and the arrow margins into 5000 pixels, which leaves more than 400 for
        // each.
        if (unitMm > 0)
            QVERIFY2(std::abs(unit - unitMm * 100) < 1, qPrintable(QString::number(unit)));
        else
            QVERIFY(unit > 400);
    }

    void snapsToTheMinorStep_data()
    {
        QTest::addColumn<QString>("minor");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("snapped");
        // Snapping goes down to the step below, not to the nearest: 1.37 / 0.5 is 2.74, which
        // becomes 2 steps or 1.0, although 1.5 is closer.
        QTest::newRow("1.37") << "0.5" << 1.37 << 1.0;
        // Down means towards the smaller value for negatives too: -2.4 steps become -3, so -1.5
        // and not -1.0.
        QTest::newRow("-1.2") << "0.5" << -1.2 << -1.5;
        // The step may be a fraction: 0.5 is 1.5 steps of a third, and the whole part gives one
        // third.
        QTest::newRow("a fraction") << "1/3" << 0.5 << 1.0 / 3;
        // NaN in the last column means that no snap point is offered, as for a step that is zero,
        // negative or unreadable.
        QTest::newRow("step 0") << "0" << 1.37 << qQNaN();
        QTest::newRow("step abc") << "abc" << 1.37 << qQNaN();
        QTest::newRow("negative step") << "-1" << 1.37 << qQNaN();
    }

    void snapsToTheMinorStep()
    {
        QFETCH(QString, minor);
        QFETCH(double, value);
        QFETCH(double, snapped);
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 2000, 400);
        figure->numberLineData()->minor = minor;
        painted(*figure);
        // The pointer is held off the line, at 0.3 across. The snap point must still lie on the
        // line itself, at 0.
        const ZrVector pointer = figure->valueToPage(value, 0.3);
        std::vector<GADAttractedPoint> candidates;
        figure->attractPoint(pointer, &candidates, 1);
        // NaN is not equal to itself, so the marker has to be tested with isnan.
        if (std::isnan(snapped)) {
            QVERIFY(candidates.empty());
            return;
        }
        QCOMPARE(candidates.size(), size_t(1));
        const GADAttractedPoint &c = candidates.front();
        // The attachment stores the value on the scale, not a place on the page. That is why an
        // attached point can follow when the layout changes.
        QVERIFY(std::abs(c.attachment.target.parameter - snapped) < 1e-12);
        QCOMPARE(c.attachment.kind, qint32(ZrAttachmentKind::OnFigure));
        QCOMPARE(c.attachment.firstFigureId, figure->id);
        QCOMPARE(c.figure, figure);
        QVERIFY(GADMath::norm(c.position - figure->valueToPage(snapped, 0)) < 1e-9);
        // The place can be found again from the stored target alone, and exactly, so attaching
        // does not make the point jump.
        QCOMPARE(figure->pointForTarget(c.attachment.target), c.position);
    }

    void attachedPointsStayOnTheirValue()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 2000, 400);
        painted(*figure);
        std::vector<GADAttractedPoint> candidates;
        // With the default minor step of 0.5, a pointer at 1.2 is 2.4 steps along and snaps to 2
        // steps, the value 1 used in the checks below.
        figure->attractPoint(figure->valueToPage(1.2, 0), &candidates, 1);
        QCOMPARE(candidates.size(), size_t(1));
        ZrFigure *line = registry.create(ToolLine, 0);
        line->points.editPoint(0)->position = ZrVector(0, 0);
        line->points.editPoint(1)->position = ZrVector(100, 100);
        line->attachControlPoint(0, candidates.front(), true, false);
        // The attachment is made first and then registered, so that solving the number line's
        // attachments finds the line's end and moves it.
        line->registerAttachments(&registry);
        figure->solveAttachments(0);
        QVERIFY(GADMath::norm(line->points.mappedPoint(0) - figure->valueToPage(1, 0)) < 1e-6);

        // Resized and painted: the point follows the new layout.
        resize(figure, 3000, 600);
        // There is no call to solve the attachments after the resize. The number line has to carry
        // the point along by itself.
        painted(*figure);
        QVERIFY(GADMath::norm(line->points.mappedPoint(0) - figure->valueToPage(1, 0)) < 1e-6);

        // Written and read: before any paint the point is where the paint
        // will put it.
        ZrFigureVector vector;
        // The order of appending gives the places after reading: the number line is entry 0 and
        // the attached line entry 1.
        vector.append(figure);
        vector.append(line);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory readRegistry;
        ZrFigureVector read;
        QVERIFY(
            readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, readRegistry); }).ok);
        auto *back = qobject_cast<ZrFigNumberLine *>(read.at(0));
        QVERIFY(back);
        // Solved before the first paint, the read figure must already know its layout. The place
        // is kept and compared after painting, when it must not have moved.
        back->solveAttachments(0);
        const ZrVector before = read.at(1)->points.mappedPoint(0);
        painted(*back);
        QVERIFY(GADMath::norm(before - back->valueToPage(1, 0)) < 1e-6);
        QVERIFY(GADMath::norm(read.at(1)->points.mappedPoint(0) - before) < 1e-6);
        vector.clear();
        read.clear();
    }

    void flatFramesGetAnArea()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 0);
        // A frame without height is given one unit for its filled area only. The corner points
        // keep their height of 0, so the figure's own shape is not changed.
        QCOMPARE(figure->filledFrame.corner2, ZrVector(1000, 1));
        QCOMPARE(figure->filledFrame.corner3, ZrVector(0, 1));
        QCOMPARE(figure->points.at(2)->position, ZrVector(1000, 0));
        painted(*figure);
    }

    void undoVariablesAndTheDialogSeam()
    {
        GADFactory registry;
        ZrFigNumberLine *figure = numberLine(registry, 1000, 200);
        ZrEditDataNumberLine *record = figure->numberLineData();
        std::unique_ptr<ZrUndoRec> edit = figure->newUndoEdit();
        record->intervalTexts[1] = QStringLiteral("x<=1");
        record->max = QStringLiteral("9");
        // Variables count the intervals from 1 and ignore case, so $F2 is entry 1. A number past
        // the third gives an empty text.
        QCOMPARE(figure->variableValue(QStringLiteral("$F2")), QStringLiteral("x<=1"));
        QCOMPARE(figure->variableValue(QStringLiteral("$f4")), QString());
        QCOMPARE(ZrFigNumberLine::variableName(2), QStringLiteral("$f3"));
        // The undo record was made before the edits, so undo() returns to the defaults and redo()
        // brings the edited texts back.
        edit->undo();
        QCOMPARE(record->max, QStringLiteral("5"));
        QVERIFY(record->intervalTexts[1].isEmpty());
        edit->redo();
        QCOMPARE(record->max, QStringLiteral("9"));

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
        RecordingOpener opener;
        ZrNumberLineDialogOpener::install(&opener);
        // The result is 0 with an opener as well as without one. What tells the two apart is the
        // recorded figure and the missing beep.
        QCOMPARE(figure->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(opener.edited, figure);
        QCOMPARE(fake.beeps, beeps + 1);
        // The opener is a local, so it is taken out again before it is destroyed.
        ZrNumberLineDialogOpener::install(nullptr);
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this .cpp file;
// Qt Test needs its meta-object to find the slots.
ZR_TEST_MAIN(TestZrFigNumberLine)
#include "tst_zrfignumberline.moc"
