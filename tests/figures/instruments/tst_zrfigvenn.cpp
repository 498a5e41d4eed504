/*
 * Builds two- and three-circle diagrams through the factory and checks them mainly by what they
 * paint on a recording device, compared with what chosen children paint alone. The helpers turn
 * figures, outlines and paint records into plain lists or strings, so that whole results can be
 * compared at once. The state the tests work on is the diagram's record: they set its flags and
 * texts, then paint, stream, copy or undo. Children are addressed by their position in the group,
 * so a change in their order breaks many expectations together. Global defaults have to be set
 * before a diagram is built.
 */
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrDrawingTestState.h"
#include "ZrEFonts.h"
#include "ZrEditDataCircle.h"
#include "ZrFakeInteraction.h"
#include "ZrFigVenn.h"
#include "ZrFigureVector.h"
#include "ZrGlobals.h"
#include "ZrLegacyBytes.h"
#include "ZrPaperFigures.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrUndoGroup.h"
#include "ZrVennOutlines.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <cmath>

namespace {
/// A diagram made by the factory on the frame (0, 0) to (width, height).
template<typename Venn> Venn *diagram(GADFactory &registry, double width, double height)
{
    // Only ZrFigVenn2 is singled out; any other type gets the three-set code, so the cast below
    // holds just for the two diagram classes.
    const int code = std::is_same<Venn, ZrFigVenn2>::value ? ToolVenn2 : ToolVenn3;
    auto *venn = static_cast<Venn *>(registry.create(code, 0));
    // The corners run from the top left to the top right and on around the frame, with y growing
    // downwards; the index is the figure's point number.
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(width, 0), ZrVector(width, height), ZrVector(0, height)};
    // There is no check of the count, so the created figure must already own at least four points.
    for (int i = 0; i < 4; ++i)
        venn->points.editPoint(i)->position = corners[i];
    // The positions were written straight into the points, so the point set and the figure are
    // told of the change before recompute runs.
    venn->points.updatePositions();
    venn->needsUpdate = true;
    venn->recompute();
    return venn;
}

QVector<ZrPaintRecord> painted(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        // The painter has a block of its own: its destructor ends the painting before the records
        // are read.
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }
    return device.records();
}

/// What the children of the indices paint by themselves, in order.
QVector<ZrPaintRecord> paintedChildren(ZrFigGroup &group, const QVector<int> &indices)
{
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        // Painting follows the order of the indices, so an expected list must name the children in
        // the order in which the diagram paints them.
        for (int i : indices)
            group.children[i]->paint(&painter, false, nullptr);
    }
    return device.records();
}

// Gives each record as its kind and its rounded left, top, right and bottom, joined by bars. A
// rectangle from (0, 0) to (400, 250) ends in "0 0 400 250". Colours, pens and text contents don't
// enter the string, so they need checks of their own.
QString shapeOf(const QVector<ZrPaintRecord> &records)
{
    QStringList kinds;
    for (const ZrPaintRecord &r : records) {
        // A text has only a position here, so its bounds are an empty rectangle with left equal to
        // right and top equal to bottom.
        QRectF bounds = r.kind == ZrPaintRecord::Path ? r.path.boundingRect()
            : r.kind == ZrPaintRecord::Text           ? QRectF(r.position, QSizeF())
                                                      : r.points.boundingRect();
        // Rectangles and ellipses keep their geometry in rect, so the bounds taken from the points
        // above are replaced.
        if (r.kind == ZrPaintRecord::Rect || r.kind == ZrPaintRecord::Ellipse)
            bounds = r.rect;
        kinds << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(ZrPaintRecord::kindName(r.kind))
                     .arg(qRound(bounds.left()))
                     .arg(qRound(bounds.top()))
                     .arg(qRound(bounds.right()))
                     .arg(qRound(bounds.bottom()));
    }
    return kinds.join(u'|');
}

QVector<ZrPaintRecord> textsOf(const QVector<ZrPaintRecord> &records)
{
    // The order of painting is kept, which lets placesItsLabels match the texts to the layout's
    // labels by index.
    QVector<ZrPaintRecord> texts;
    for (const ZrPaintRecord &r : records)
        if (r.kind == ZrPaintRecord::Text)
            texts << r;
    return texts;
}

/// The region's points as placed; the creation leaves a last copy of the
/// last point floating, which is dropped.
QVector<ZrVector> regionPoints(const ZrFigure *figure)
{
    QVector<ZrVector> out;
    for (int i = 0; i < figure->points.count(); ++i)
        out << figure->points.at(i)->position;
    // At most one point goes, and only if it equals the one before it exactly. A closed outline
    // keeps its closing point, because that equals the first point and not its neighbour.
    if (out.size() > 1 && out.last() == out.at(out.size() - 2))
        out.removeLast();
    return out;
}

// Unlike regionPoints this keeps a repeated last point, for comparisons in which the exact number
// of points matters.
QVector<ZrVector> storedPoints(const ZrFigure *figure)
{
    QVector<ZrVector> out;
    for (int i = 0; i < figure->points.count(); ++i)
        out << figure->points.at(i)->position;
    return out;
}

QVector<ZrVector> outlinePoints(int (*outline)(QPoint *))
{
    // The generator fills a buffer of fixed capacity and returns how many points it wrote; entries
    // from n onwards are not part of the outline.
    QPoint buffer[ZrVennOutlines::vennOutlineCapacity];
    const int n = outline(buffer);
    QVector<ZrVector> out;
    for (int i = 0; i < n; ++i)
        out << ZrVector(buffer[i]);
    return out;
}

QVector<int> typesOf(const ZrFigGroup &group)
{
    QVector<int> types;
    for (const ZrFigure *child : group.children)
        types << child->typeCode;
    return types;
}

// Takes the place of the dialogs: it counts the calls and returns true without showing anything.
class RecordingOpener : public ZrVennDialogOpener
{
public:
    bool editVenn2(ZrFigVenn2 *figure) override
    {
        // A change made while the dialog is open, which undoRestoresShadingAndTexts expects to be
        // taken back and redone.
        figure->venn2Data()->shadeAB = true;
        ++opened;
        return true;
    }
    bool editVenn3(ZrFigVenn3 *) override
    {
        ++opened;
        return true;
    }
    int opened = 0;
};
} // namespace

/// The Venn diagrams: their children, painting by the record, the records'
/// stream forms, copies, undo, reading and ungrouping.
class TestZrFigVenn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShapeFigures();
        registerPaperFigures();
    }
    // Runs before each test, so that the fill colour and the saved font colour set by
    // blackFillsBecomeGray don't reach the next one.
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    // The opener is a local object of the undo test, and a failed check returns from that test
    // early. Uninstalling it here keeps the installed pointer from outliving the object.
    void cleanup() { ZrVennDialogOpener::install(nullptr); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void buildsItsChildren()
    {
        GADFactory registry;
        // On this frame one thousandth is 10 across and 7 down, so the corner (600, 750) of circle
        // A maps to (6000, 5250).
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        // Pins the positions that other tests use as plain numbers: the filled regions are 0 to 4,
        // the two circles 5 and 6.
        QCOMPARE(typesOf(*two), (QVector<int> {66, 66, 66, 66, 66, 43, 43, 13, 46, 46, 13}));
        QCOMPARE(regionPoints(two->children[0]), outlinePoints(ZrVennOutlines::venn2OutlineA));
        QCOMPARE(
            regionPoints(two->children[4]), outlinePoints(ZrVennOutlines::venn2OutlineOutsideTop));
        // Children store their points in thousandths of the frame. This box has its centre at
        // (650, 500) and a half width of 250, whatever the size of the diagram.
        QCOMPARE(storedPoints(two->children[6]),
            (QVector<ZrVector> {{400, 250}, {900, 250}, {900, 750}, {400, 750}}));
        // The first four points are a box from x 1050 back to 800, listed from right to left. It
        // reaches past the frame's right edge at 1000.
        QCOMPARE(storedPoints(two->children[9]),
            (QVector<ZrVector> {{1050, 375}, {800, 375}, {800, 625}, {1050, 625}, {873, 386},
                {855, 650}, {850, 645}}));
        for (const ZrFigure *child : two->children)
            QCOMPARE(child->groupDepth, quint8(1));
        const ZrFigure *region = two->children[1];
        // A region is fill only; the visible line around it comes from the circles.
        QCOMPARE(region->style->brush.style(), Qt::SolidPattern);
        QCOMPARE(region->style->pen.pen.style(), Qt::NoPen);
        // The cast gives null if the circle's style is of another type, so it is verified before
        // its fields are read. Without a brush the circle leaves the shaded regions visible inside
        // it.
        const auto *circle = dynamic_cast<const ZrEditDataCircle *>(two->children[5]->style.get());
        QVERIFY(circle);
        QCOMPARE(circle->centreStyle, 0);
        QCOMPARE(circle->brush.style(), Qt::NoBrush);
        // The children follow the frame: circle A spans 10 % to 60 % of it.
        QCOMPARE(two->children[5]->points.mappedPoint(2), ZrVector(6000, 5250));

        auto *three = diagram<ZrFigVenn3>(registry, 10000, 10000);
        QCOMPARE(typesOf(*three),
            (QVector<int> {
                66, 66, 66, 66, 66, 66, 66, 66, 66, 43, 43, 43, 13, 46, 46, 46, 46, 46, 46, 13}));
        // Child 4 is the region of B and C and child 5 that of A and C, while paintsByTheRecord
        // expects flag 5 to show child 4. Flag numbers and child numbers can't be exchanged.
        QCOMPARE(regionPoints(three->children[4]), outlinePoints(ZrVennOutlines::venn3OutlineBC));
        QCOMPARE(regionPoints(three->children[5]), outlinePoints(ZrVennOutlines::venn3OutlineAC));
        QCOMPARE(storedPoints(three->children[15]),
            (QVector<ZrVector> {{375, 780}, {625, 780}, {625, 1030}, {375, 1030}, {612, 851},
                {386, 853}, {396, 853}}));
        QCOMPARE(three->statusTemplate(), QStringLiteral("Three Circle Venn Diagram"));
    }

    void blackFillsBecomeGray()
    {
        // The setting and the current fill colour must both be in place before the diagram is
        // built, since nothing hands them to it later.
        QSettings().setValue(QStringLiteral("Venn/FontColor"), QColor(Qt::blue));
        gCurrentFillColor = QColor(Qt::black);
        GADFactory registry;
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        // Black as the current fill arrives in the region as gray, whereas the label colour is
        // taken over unchanged.
        QCOMPARE(two->children[0]->style->brush.color(), QColor(Qt::gray));
        QCOMPARE(two->venn2Data()->labelColor, QColor(Qt::blue));
    }

    // Flags and texts are comma-separated indices for flagAt and textAt; the last column lists the
    // children that should paint.
    void paintsByTheRecord_data()
    {
        QTest::addColumn<bool>("threeSets");
        QTest::addColumn<QString>("flagsSet");
        QTest::addColumn<QString>("textsSet");
        QTest::addColumn<QVector<int>>("painted");
        QTest::newRow("new two-set") << false << ""
                                     << "" << QVector<int> {5, 6, 7};
        // The outside is one flag but two polygons, so flag 3 brings in children 3 and 4 together.
        QTest::newRow("two-set outside") << false << "3"
                                         << "" << QVector<int> {3, 4, 5, 6, 7};
        // Flags are ordered A only, B only, both, outside. The third of them, flag 2, belongs to
        // child 1.
        QTest::newRow("two-set A and B") << false << "2"
                                         << "" << QVector<int> {1, 5, 6, 7};
        // Texts 5, 6 and 4 are those of A, B and the universe, and each brings in one more child:
        // 8, 9 and 10.
        QTest::newRow("two-set names") << false << ""
                                       << "5,6,4" << QVector<int> {5, 6, 7, 8, 9, 10};
        // Texts 0 to 3 add no child; they appear as text records alone.
        QTest::newRow("two-set region texts") << false << ""
                                              << "0,1,2,3" << QVector<int> {5, 6, 7};
        QTest::newRow("new three-set") << true << ""
                                       << "" << QVector<int> {9, 10, 11, 12};
        // Eight flags and fifteen texts together bring in all twenty children.
        QTest::newRow("three-set all")
            << true << "0,1,2,3,4,5,6,7"
            << "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14"
            << QVector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        QTest::newRow("three-set B and C, not A") << true << "5"
                                                  << "" << QVector<int> {4, 9, 10, 11, 12};
        QTest::newRow("three-set A-C arc") << true << ""
                                           << "4" << QVector<int> {9, 10, 11, 12, 17};
    }

    void paintsByTheRecord()
    {
        QFETCH(bool, threeSets);
        QFETCH(QString, flagsSet);
        QFETCH(QString, textsSet);
        QFETCH(QVector<int>, painted);
        GADFactory registry;
        // The cast of one branch to the base class gives both branches of the conditional a common
        // type.
        ZrFigVennBase *venn = threeSets
            ? static_cast<ZrFigVennBase *>(diagram<ZrFigVenn3>(registry, 10000, 10000))
            : diagram<ZrFigVenn2>(registry, 10000, 7000);
        ZrVennRecord *record = venn->vennData();
        // Empty parts have to be skipped: splitting an empty string otherwise yields one empty
        // part, toInt would turn it into 0, and flag 0 would be set in the rows that want no
        // flags.
        for (const QString &flag : flagsSet.split(u',', Qt::SkipEmptyParts))
            *record->flagAt(flag.toInt()) = true;
        for (const QString &text : textsSet.split(u',', Qt::SkipEmptyParts))
            *record->textAt(text.toInt()) = QStringLiteral("T") + text;
        // The local column named painted hides the helper of the same name, hence the global
        // qualifier.
        const QVector<ZrPaintRecord> all = ::painted(*venn);
        QVector<ZrPaintRecord> shapes;
        // The label texts are taken out because the children painted alone are expected to give
        // only shapes; the texts are counted separately below.
        for (const ZrPaintRecord &r : all)
            if (r.kind != ZrPaintRecord::Text)
                shapes << r;
        QCOMPARE(shapeOf(shapes), shapeOf(paintedChildren(*venn, painted)));
        QCOMPARE(textsOf(all).size(), textsSet.split(u',', Qt::SkipEmptyParts).size());
    }

    void regionsStaySolidAndPenless()
    {
        GADFactory registry;
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        // The region has to be shaded so that it takes part in the painting below.
        two->venn2Data()->shadeAOnly = true;
        ZrFigure *region = two->children[0];
        region->setFillStyle(Qt::NoBrush);
        region->setLineStyle(Qt::SolidLine);
        // The returned records are ignored. What counts is the region's style after a painting
        // that follows the two style changes.
        painted(*two);
        QCOMPARE(region->style->brush.style(), Qt::SolidPattern);
        QCOMPARE(region->style->pen.pen.style(), Qt::NoPen);
    }

    // The wide frames scale x and y by different amounts, so a label placed with the wrong side of
    // the frame would be noticed.
    void placesItsLabels_data()
    {
        QTest::addColumn<bool>("threeSets");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("two sets") << false << 10000.0 << 7000.0;
        QTest::newRow("two sets, twice as wide") << false << 20000.0 << 10000.0;
        QTest::newRow("three sets") << true << 10000.0 << 10000.0;
        QTest::newRow("three sets, twice as wide") << true << 20000.0 << 10000.0;
    }

    void placesItsLabels()
    {
        QFETCH(bool, threeSets);
        QFETCH(double, width);
        QFETCH(double, height);
        GADFactory registry;
        ZrFigVennBase *venn = threeSets
            ? static_cast<ZrFigVennBase *>(diagram<ZrFigVenn3>(registry, width, height))
            : diagram<ZrFigVenn2>(registry, width, height);
        ZrVennRecord *record = venn->vennData();
        record->labelColor = QColor(Qt::red);
        // Every text is filled in, so that each label of the layout paints and the counts can be
        // equal.
        for (int i = 0; i < record->textCount(); ++i)
            *record->textAt(i) = QStringLiteral("Label %1").arg(i);
        const QVector<ZrPaintRecord> texts = textsOf(painted(*venn));
        const ZrVennLayout &layout = venn->layout();
        QCOMPARE(texts.size(), layout.labelCount);
        // Paints nothing; it only lets the font metrics be measured for the same kind of device
        // that recorded the texts.
        ZrRecordingPaintDevice device;
        for (int i = 0; i < layout.labelCount; ++i) {
            const ZrVennLayout::Label &label = layout.labels[i];
            const ZrPaintRecord &r = texts[i];
            // The recorded position is in the painter's coordinates at that moment, so it goes
            // through the recorded transform before it is compared with the frame.
            const QPointF position = r.transform.map(r.position);
            // A label holds the index of its text in the record, which need not be the label's own
            // place in the layout.
            QCOMPARE(r.text, *record->textAt(label.text));
            QCOMPARE(r.pen.color(), QColor(Qt::red));
            // Label positions are thousandths of the frame: an x of 250 on a width of 20000 gives
            // 5000.
            const double anchor = std::trunc(label.x * width / 1000);
            const double advance = QFontMetricsF(r.font, &device).horizontalAdvance(r.text);
            // The text starts at the anchor, ends there or is centred on it. With an anchor of
            // 5000 and an advance of 400 it starts at 5000, 4600 or 4800.
            const double start = label.alignment & Qt::AlignLeft ? anchor
                : label.alignment & Qt::AlignRight               ? anchor - advance
                                                                 : anchor - advance / 2;
            QVERIFY2(std::abs(position.x() - start) <= 1.5,
                qPrintable(
                    QStringLiteral("%1: %2 for %3").arg(r.text).arg(position.x()).arg(start)));
            // Vertically centred on the anchor's y.
            const QFontMetricsF metrics(r.font, &device);
            // The recorded y is the baseline. With an ascent of 90 and a descent of 30 the middle
            // of the text lies 30 above it, so a baseline of 1000 gives 970.
            const double middle = position.y() - (metrics.ascent() - metrics.descent()) / 2;
            QVERIFY(std::abs(middle - label.y * height / 1000) <= 2 + metrics.height() / 2);
        }
    }

    void writesAndReadsTheRecords()
    {
        ZrEditDataVenn2 two;
        two.shadeBOnly = true;
        two.texta = QStringLiteral("A");
        two.textu = QStringLiteral("U");
        two.labelColor = QColor(1, 2, 3);
        // The qualified call bypasses the override and writes only the base part. Since the test
        // changes none of the base fields, these bytes are also the start of the records written
        // below.
        const QByteArray base
            = writtenHex([](QDataStream &s) { ZrEditDataVenn2().ZrEditData::write(s); });
        const QByteArray tail
            = writtenHex([&](QDataStream &s) { s << two.labelFont << two.labelColor; });
        const QByteArray written = writtenHex([&](QDataStream &s) { two.write(s); });
        // After the base come the version, one byte for each of the four flags, and seven texts. A
        // null QString is written as ffffffff, and "U" as its length of 2 bytes followed by 0055.
        // The universe precedes A and B; the font and the colour come last.
        QCOMPARE(written,
            base + "0002" + "00010000" + "ffffffff" + "ffffffff" + "ffffffff" + "ffffffff"
                + "000000020055" + "000000020041" + "ffffffff" + tail);
        ZrEditDataVenn2 back;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return back.read(s);
        }).ok);
        QVERIFY(back.shadeBOnly && !back.shadeAOnly);
        QCOMPARE(back.texta, QStringLiteral("A"));
        QCOMPARE(back.textu, QStringLiteral("U"));
        QCOMPARE(back.labelColor, QColor(1, 2, 3));

        ZrEditDataVenn3 three;
        three.shadeOutside = true;
        three.textc = QStringLiteral("C");
        const QByteArray written3 = writtenHex([&](QDataStream &s) { three.write(s); });
        // These are hex digits: 4 for the version and 16 for eight flag bytes, of which the
        // outside is the last.
        QCOMPARE(written3.mid(base.size(), 4 + 16), QByteArray("0002") + "0000000000000001");
        ZrEditDataVenn3 back3;
        const QByteArray bytes3 = QByteArray::fromHex(written3);
        const ZrReadResult result
            = readBytes(bytes3, 5, [&](QDataStream &s) { return back3.read(s); });
        QVERIFY(result.ok);
        // The reader must stop exactly at the end of the record, or whatever follows it in a
        // stream would be read from the wrong place.
        QCOMPARE(result.consumed, qint64(bytes3.size()));
        QVERIFY(back3.shadeOutside);
        QCOMPARE(back3.textc, QStringLiteral("C"));

        // Version 1 keeps the fields; a damaged block changes nothing.
        ZrEditDataVenn3 kept;
        // A text that neither block contains, so a read that overwrites the record or resets it
        // shows.
        kept.textab = QStringLiteral("kept");
        QVERIFY(readBytes(QByteArray::fromHex(base + "0001"), 5, [&](QDataStream &s) {
            return kept.readV5(s);
        }).ok);
        // Three missing bytes cut into the label colour at the very end. The flag for the outside
        // had already been readable by then, yet it must not arrive in the record.
        QVERIFY(!readBytes(bytes3.left(bytes3.size() - 3), 5, [&](QDataStream &s) {
            return kept.readV5(s);
        }).ok);
        QCOMPARE(kept.textab, QStringLiteral("kept"));
        QVERIFY(!kept.shadeOutside);
    }

    void readsTheLegacyRecords_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("format 4") << 4;
        QTest::newRow("format 3") << 3;
    }

    void readsTheLegacyRecords()
    {
        QFETCH(int, format);
        struct Bytes : ZrLegacyBytesOf<Bytes>
        {
        } b;
        // The length is passed because the first literal holds a zero byte, at which a QByteArray
        // built from the bare literal would end.
        b.bytes = QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x1e\x14\x0a\x28", 4) + le32(0)
            + le32(0) + legacyString("1pt") + char(0);
        // Version 1, then the flags for A only, B only, both and outside, in the same order as in
        // the newer form.
        b.i16(1).flag(false).flag(true).flag(true).flag(false);
        b.text("ab").text("anb").text("bna").text("nanb").text("u").text("A").text("B");
        // The last argument comes back as the red part of the label colour, with green and blue at
        // 0.
        b.font("Arial", 14, true, 200);
        ZrEditDataVenn2 read;
        const ZrReadResult result
            = readBytes(b.bytes, format, [&](QDataStream &s) { return read.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(b.bytes.size()));
        QVERIFY(!read.shadeAOnly && read.shadeBOnly && read.shadeAB && !read.shadeOutside);
        QCOMPARE(read.textab, QStringLiteral("ab"));
        QCOMPARE(read.textnanb, QStringLiteral("nanb"));
        QCOMPARE(read.textb, QStringLiteral("B"));
        QCOMPARE(read.labelFont.family(), QStringLiteral("Arial"));
        QCOMPARE(read.labelColor, QColor(200, 0, 0));

        ZrEditDataVenn2 untouched;
        struct Version0 : ZrLegacyBytesOf<Version0>
        {
        } v;
        // Keeps the base part up to the one byte after "1pt". The version 0 that follows ends the
        // data, and the record must read successfully and stay empty.
        v.bytes = b.bytes.left(b.bytes.indexOf("1pt") + 4);
        v.i16(0);
        QVERIFY(readBytes(v.bytes, format, [&](QDataStream &s) { return untouched.read(s); }).ok);
        QVERIFY(untouched.textab.isEmpty());
    }

    void roundTripKeepsExactlyTheStoredChildren()
    {
        GADFactory registry;
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        // The text and the two colours differ from what a new diagram has, so children rebuilt by
        // the factory in place of the stored ones would be noticed.
        two->venn2Data()->texta = QStringLiteral("Set A");
        two->children[5]->setLineColor(Qt::darkGreen);
        two->children[0]->setFillColor(Qt::yellow);
        ZrFigureVector vector;
        vector.append(two);
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { vector.write(s); }));
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(bytes, 5, [&](QDataStream &s) { return read.readV5(s, other); }).ok);
        QCOMPARE(read.items.size(), 1);
        auto *back = qobject_cast<ZrFigVenn2 *>(read.at(0));
        QVERIFY(back);
        QCOMPARE(back->venn2Data()->texta, QStringLiteral("Set A"));
        // Equal lists also rule out duplicates: stored children added to those the factory had
        // built would give 22 entries instead of 11.
        QCOMPARE(typesOf(*back), typesOf(*two));
        QCOMPARE(back->children[5]->style->pen.pen.color(), QColor(Qt::darkGreen));
        QCOMPARE(back->children[0]->style->brush.color(), QColor(Qt::yellow));
        for (int i = 0; i < back->children.size(); ++i)
            QCOMPARE(storedPoints(back->children[i]), storedPoints(two->children[i]));
        vector.clear();
        read.clear();
    }

    void copiesKeepExactlyTheSourceChildren()
    {
        GADFactory registry;
        auto *three = diagram<ZrFigVenn3>(registry, 10000, 10000);
        three->venn3Data()->shadeABC = true;
        three->children[11]->setLineColor(Qt::magenta);
        auto *copy = static_cast<ZrFigVenn3 *>(registry.create(ToolVenn3, 0));
        // The target already has its own twenty children, so copyFrom has to replace them;
        // appending would leave forty.
        QCOMPARE(copy->children.size(), 20);
        copy->copyFrom(three);
        QCOMPARE(copy->children.size(), 20);
        QVERIFY(copy->venn3Data()->shadeABC);
        QCOMPARE(copy->children[11]->style->pen.pen.color(), QColor(Qt::magenta));
        // The copies must be separate objects, or a change to one diagram would show in the other.
        for (int i = 0; i < 20; ++i)
            QVERIFY(copy->children[i] != three->children[i]);

        std::unique_ptr<ZrEditData> record = three->newEditData();
        auto *typed = dynamic_cast<ZrEditDataVenn3 *>(record.get());
        QVERIFY(typed);
        QVERIFY(typed->shadeABC);
    }

    void undoRestoresShadingAndTexts()
    {
        GADFactory registry;
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        const QVector<ZrFigure *> children = two->children;
        // Taken before any change, so that it holds the old state. The dialog's shading and the
        // text set by hand then go back in a single undo.
        std::unique_ptr<ZrUndoRec> edit = two->newUndoEdit();
        RecordingOpener opener;
        ZrVennDialogOpener::install(&opener);
        QCOMPARE(two->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(opener.opened, 1);
        two->venn2Data()->texta = QStringLiteral("A");
        edit->undo();
        QVERIFY(!two->venn2Data()->shadeAB);
        QVERIFY(two->venn2Data()->texta.isEmpty());
        // Comparing pointers shows that undo keeps the very same child objects, so references to
        // them stay valid.
        QCOMPARE(two->children, children);
        edit->redo();
        QVERIFY(two->venn2Data()->shadeAB);
        QCOMPARE(two->venn2Data()->texta, QStringLiteral("A"));

        // A plain record gives the base part only.
        ZrEditData plain;
        plain.widthText = QStringLiteral("3pt");
        // The plain record has no Venn fields, so its width is taken over while the shading set
        // earlier stays.
        two->assignStyleRecord(two->style.get(), &plain);
        QCOMPARE(two->venn2Data()->widthText, QStringLiteral("3pt"));
        QVERIFY(two->venn2Data()->shadeAB);

        // Without an opener the call beeps once and still returns 0.
        ZrVennDialogOpener::install(nullptr);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const int beeps = fake.beeps;
        QCOMPARE(two->showProperties(nullptr, QPoint(), QPoint()), 0);
        QCOMPARE(fake.beeps, beeps + 1);
        QVERIFY(two->postAddDialog(QPoint()));
    }

    void ungroupFreesEveryChildInPlace()
    {
        GADFactory registry;
        auto *two = diagram<ZrFigVenn2>(registry, 10000, 7000);
        const QVector<ZrFigure *> children = two->children;
        QVector<ZrVector> placed;
        // The points are stored relative to the diagram's frame, so the mapped positions are noted
        // while the group still exists.
        for (ZrFigure *child : children)
            placed << child->points.mappedPoint(0);
        ZrFigureVector page;
        page.append(two);
        ZrUndoUngroup ungroup(&page, two);
        ungroup.redo();
        // The page now holds the same child objects in the same order, in the place of the
        // diagram.
        QCOMPARE(page.items, children);
        for (int i = 0; i < children.size(); ++i) {
            QCOMPARE(children[i]->groupDepth, quint8(0));
            const ZrVector at = children[i]->points.mappedPoint(0);
            QVERIFY(std::abs(at.x - placed[i].x) < 1e-6 && std::abs(at.y - placed[i].y) < 1e-6);
        }
        // Clearing the list drops the pointers without deleting the figures.
        page.items.clear();
    }
};

ZR_TEST_MAIN(TestZrFigVenn)
#include "tst_zrfigvenn.moc"
