/*
 * Creates one figure for each of five instrument codes, gives them distinct points, colours and
 * settings, and sends them together through one figure vector's stream. The bytes are read with a
 * second factory, and the result is checked by class, by code, by writing it again and by single
 * fields. The order of the codes fixes the position at which each figure is later fetched and
 * cast.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFigBearing.h"
#include "ZrFigProtractor.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRuler.h"
#include "ZrFigUnitCircle.h"
#include "ZrFigureVector.h"
#include "ZrInstrumentFigures.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

/// The registered instruments as the document stores them.
class TestZrInstrumentFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerInstrumentFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void everyInstrumentSurvivesTheFigureVector()
    {
        GADFactory registry;
        ZrFigureVector vector;
        const QList<int> codes = {7, 50, 51, 52, 61};
        // Runs parallel to the codes: the name at an index is the class expected for the code at
        // that index.
        const QList<const char *> classes = {"ZrFigRuler", "ZrFigProtractor", "ZrFigProtractor360",
            "ZrFigBearing", "ZrFigUnitCircle"};
        for (const int code : codes) {
            ZrFigure *figure = registry.create(code, 0);
            QVERIFY(figure);
            // Every point gets its own place, (1000, 2000), then (1700, 1700), then (2400, 1400),
            // so swapped or lost points change the bytes.
            for (int i = 0; i < figure->points.count(); ++i)
                figure->points.editPoint(i)->position = ZrVector(1000 + 700 * i, 2000 - 300 * i);
            figure->creationStep = 2;
            // The code serves as the red part, which gives each figure a different pen colour.
            figure->style->pen.pen.setColor(QColor(code, 1, 2));
            vector.append(figure);
        }
        auto *ruler = static_cast<ZrFigRuler *>(vector.at(0));
        ruler->rulerData()->startAt = 7;
        ruler->rulerData()->fontColor = Qt::blue;
        static_cast<ZrFigProtractor360 *>(vector.at(2))->protractorData()->antiClockwise = 0;
        static_cast<ZrFigBearing *>(vector.at(3))->bearingData()->bearingStyle = 2;
        auto *circle = static_cast<ZrFigUnitCircle *>(vector.at(4));
        circle->unitCircleData()->showCot = true;
        circle->unitCircleData()->angleText = QStringLiteral("pi/3");
        // The angle is first taken from the text and then applied; applying it earlier would use
        // the previous angle.
        circle->setAngleFromText();
        circle->applyAngle();

        const QByteArray written = writtenHex([&](QDataStream &s) { vector.write(s); });
        GADFactory other;
        ZrFigureVector read;
        QVERIFY(readBytes(QByteArray::fromHex(written), 5, [&](QDataStream &s) {
            return read.readV5(s, other);
        }).ok);
        QCOMPARE(read.items.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(read.at(i)->metaObject()->className(), classes[i]);
            QCOMPARE(read.at(i)->typeCode, codes[i]);
        }
        // Everything written is read back: the same bytes again.
        QCOMPARE(writtenHex([&](QDataStream &s) { read.write(s); }), written);
        // Equal bytes can't reveal a field that is never written, so the changed settings are also
        // compared one by one.
        QCOMPARE(static_cast<ZrFigRuler *>(read.at(0))->rulerData()->startAt, 7);
        QCOMPARE(static_cast<ZrFigProtractor360 *>(read.at(2))->protractorData()->antiClockwise,
            qint16(0));
        QCOMPARE(static_cast<ZrFigBearing *>(read.at(3))->bearingData()->bearingStyle, 2);
        QCOMPARE(static_cast<ZrFigUnitCircle *>(read.at(4))->angle, circle->angle);
    }
};

ZR_TEST_MAIN(TestZrInstrumentFigures)
#include "tst_zrinstrumentfigures.moc"
