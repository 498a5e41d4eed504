/*
 * Checks an axis whose scale is a row of text labels rather than numbers. A label has a slot one
 * unit wide, so three labels span 0 to 3 and are centred at 0.5, 1.5 and 2.5. LabelAxis lays out
 * and paints such an axis on a recording device, and the tests compare the recorded ticks, texts,
 * text angles and zones with the expected ones. Options have to be set before layout() or paint(),
 * since both hand them to the axis.
 */
#include "ZrAxisTicks.h"
#include "ZrLabelAxis2.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {
/// A horizontal label axis from (20, 300) to (20 + length, 300).
struct LabelAxis
{
    // Has to come before the painter, which is built on its address and must end first.
    ZrRecordingPaintDevice device;
    QPainter painter {&device};
    ZrLabelAxis2 axis;
    ZrOptionAxes2 options;
    ZrPlaneRegions regions;

    explicit LabelAxis(const QStringList &labels)
    {
        options.setDefaults(QStringLiteral("Plane-x"));
        options.axisType = ZrOptionAxes2::AxisHorizontal;
        options.scaleFont = QFont("DejaVu Serif", 12);
        options.setLabels(labels);
    }
    int layout(double length = 300)
    {
        return axis.layout(
            ZrVector(20, 300), ZrVector(20 + length, 300), &painter, &options, &regions);
    }
    void paint(double length = 300)
    {
        layout(length);
        device.clear();
        axis.paint(&painter, false, false);
    }
    QList<double> ticksOfLength(double length) const
    {
        return ZrAxisTicks::ticksOfLength(device, length);
    }
    QList<double> pointsOf(const QList<double> &values) const
    {
        return ZrAxisTicks::pointsOf(axis, values);
    }
    /// Where each label text was drawn: the translation of its painter.
    QList<double> textCentres() const
    {
        // The axis notation is recorded as a text too and is left out by its content, so a test
        // label must not itself be x.
        QList<double> xs;
        for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Text))
            if (r.text != "x")
                xs.append(r.transform.dx());
        return xs;
    }
};
} // namespace

class TestZrLabelAxis2 : public QObject
{
    Q_OBJECT

private slots:
    void ticksAndTexts_data()
    {
        QTest::addColumn<bool>("throughLabels");
        QTest::addColumn<QList<double>>("ticks");
        // With three labels the inner slot borders are 1 and 2. Ticks through the labels stand at
        // the slot centres instead, while the texts stay at the centres in both rows.
        QTest::newRow("between the labels") << false << QList<double> {1, 2};
        QTest::newRow("through the labels") << true << QList<double> {0.5, 1.5, 2.5};
    }
    void ticksAndTexts()
    {
        QFETCH(bool, throughLabels);
        QFETCH(QList<double>, ticks);
        LabelAxis labelAxis({"red", "green", "blue"});
        labelAxis.options.labelTickLocation = throughLabels;
        labelAxis.paint();
        QCOMPARE(labelAxis.axis.rangeMin, 0.0);
        QCOMPARE(labelAxis.axis.rangeMax, 3.0);
        QCOMPARE(labelAxis.ticksOfLength(5), labelAxis.pointsOf(ticks));
        QCOMPARE(labelAxis.device.textDrawn(), QString("red|green|blue|x"));
        QCOMPARE(labelAxis.textCentres(), labelAxis.pointsOf({0.5, 1.5, 2.5}));
        // The end tick at 3; no arrow heads.
        QCOMPARE(labelAxis.ticksOfLength(10), labelAxis.pointsOf({3}));
    }

    void noLabelsSpanOneAndATenth()
    {
        // An empty label list still gives a range of some length, up to 1.1, with one short tick
        // at 1 and the notation as the only text.
        LabelAxis labelAxis({});
        labelAxis.options.labelTickLocation = false;
        labelAxis.paint();
        QCOMPARE(labelAxis.axis.rangeMax, 1.1);
        QCOMPARE(labelAxis.axis.parsedMax, 1.1);
        QCOMPARE(labelAxis.ticksOfLength(5), labelAxis.pointsOf({1}));
        QCOMPARE(labelAxis.device.textDrawn(), QString("x"));
    }

    void arrangementFromTheSlot_data()
    {
        QTest::addColumn<double>("slotShare"); // slot width per label width
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<double>("angle");
        QTest::newRow("wide slots: level") << 1.5 << int(ZrLabelAxis2::LabelsLevel) << 0.0;
        QTest::newRow("a third or more: slanted")
            << 0.5 << int(ZrLabelAxis2::LabelsSlanted) << -60.0;
        QTest::newRow("narrow: upright") << 0.2 << int(ZrLabelAxis2::LabelsUpright) << 270.0;
    }
    void arrangementFromTheSlot()
    {
        QFETCH(double, slotShare);
        QFETCH(int, arrangement);
        QFETCH(double, angle);
        LabelAxis labelAxis({"January", "February", "March", "April"});
        const int width = QFontMetrics(labelAxis.options.scaleFont, &labelAxis.device)
                              .size(Qt::TextSingleLine, "February")
                              .width();
        // Four labels share the axis, so this length makes each slot width * slotShare wide: 0.5
        // is above a third and slants the texts, 0.2 is below it and turns them upright. February
        // has to be the widest label, as labelSize must have its width.
        labelAxis.paint(4 * width * slotShare);
        QCOMPARE(labelAxis.axis.labelSize.width(), width);
        QCOMPARE(labelAxis.axis.labelArrangement, arrangement);
        const auto texts = labelAxis.device.recordsOf(ZrPaintRecord::Text);
        QVERIFY(!texts.isEmpty());
        const QTransform turn = texts.first().transform;
        // For a rotation, m12 is the sine and m11 the cosine. atan2 gives angles from -180 to 180,
        // so an expected 270 is compared as -90.
        QCOMPARE(
            std::atan2(turn.m12(), turn.m11()) * 180 / M_PI, angle > 180 ? angle - 360 : angle);
    }

    void slotsAreBounded()
    {
        QStringList labels;
        for (int i = 0; i < 250; ++i)
            labels.append(QString::number(i));
        // 250 labels over 2500 units leave 10 units a slot, but texts and short ticks both stop at
        // 200.
        LabelAxis labelAxis(labels);
        labelAxis.paint(2500);
        QCOMPARE(labelAxis.textCentres().size(), 200);
        QCOMPARE(labelAxis.ticksOfLength(5).size(), 200);
    }

    void noTicksNoTexts()
    {
        LabelAxis labelAxis({"a", "b"});
        // Turning the ticks off takes the label texts with them; only the notation remains.
        labelAxis.options.showTicks = false;
        labelAxis.paint();
        QCOMPARE(labelAxis.device.textDrawn(), QString("x"));
    }

    void measuringAndZones()
    {
        LabelAxis labelAxis({"one", "two"});
        // Measured before any layout; the last argument, 0 or 90, must make no difference.
        QCOMPARE(labelAxis.axis.measureHorizontal(&labelAxis.painter, &labelAxis.options, 0),
            labelAxis.axis.measureHorizontal(&labelAxis.painter, &labelAxis.options, 90));
        const int thickness = labelAxis.layout();
        const QSize label = labelAxis.axis.labelSize;
        // The text zone starts at 310 and is one label high, so its lower edge lies label.height()
        // + 10 below the line, which is this thickness.
        QCOMPARE(thickness, label.height() + 5 + 5); // no middle notation
        // The line zone covers the whole line, the texts lie below it.
        QCOMPARE(labelAxis.regions.parts[5], QRect(20, 295, 300, 10));
        QCOMPARE(labelAxis.regions.parts[7], QRect(20, 300 + 5 + 5, 300, label.height()));
        QVERIFY(labelAxis.regions.parts[6].isNull());
        // A new label axis holds no steps: no grid lines.
        labelAxis.device.clear();
        labelAxis.axis.paintGrid(
            &labelAxis.painter, ZrPen(), ZrPen(), ZrVector(0, -50), ZrVector(0, 50));
        QVERIFY(labelAxis.device.recordsOf(ZrPaintRecord::Line).isEmpty());
    }
};

ZR_TEST_MAIN(TestZrLabelAxis2)
#include "tst_zrlabelaxis2.moc"
