#include "ZrDrawingTestState.h"
#include "ZrEditDataGridDot.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

namespace {
void setGridDot(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(QStringLiteral("GridDot/") + key, value);
    settings.sync();
}

void comparePen(const ZrPen &pen, const QColor &colour, double widthPt, Qt::PenStyle penStyle)
{
    QCOMPARE(pen.pen.color(), colour);
    QCOMPARE(pen.widthPt, widthPt);
    QCOMPARE(pen.pen.style(), penStyle);
}
} // namespace

/// The grid paper's style record: defaults, the "GridDot" settings and the
/// own-class assignment.
class TestZrEditDataGridDot : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZrDrawingTestState::reset();
        ZrTestApp::clearSettings();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void startsWithTheBuiltInDefaults()
    {
        ZrEditDataGridDot record;
        record.loadDefaults(); // no settings: the same values
        QCOMPARE(record.style, qint32(ZrEditDataGridDot::Grid));
        QCOMPARE(record.coord, qint32(ZrEditDataGridDot::Cartesian));
        QVERIFY(!record.xLog);
        QVERIFY(!record.yLog);
        QCOMPARE(record.majorSize, QStringLiteral("20mm"));
        QCOMPARE(record.minorSize, QStringLiteral("2mm"));
        QCOMPARE(record.majorAngle, 45.0);
        QCOMPARE(record.minorAngle, 10.0);
        QCOMPARE(record.pointType, 2);
        QCOMPARE(record.pointSize, 3);
        QCOMPARE(record.widthText, QStringLiteral("1pt"));
        for (const ZrPen *pen : {&record.xGridMajorPen, &record.yGridMajorPen})
            comparePen(*pen, QColor(100, 100, 255), 0.75, Qt::SolidLine);
        for (const ZrPen *pen : {&record.xGridMinorPen, &record.yGridMinorPen})
            comparePen(*pen, QColor(200, 200, 255), 0.25, Qt::SolidLine);
        QCOMPARE(record.xGridMajorPen.widthText, QStringLiteral("0.75pt"));
    }

    void readsTheAnglesAsDoubles_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("angle");
        QTest::newRow("whole number") << QVariant(30) << 30.0;
        QTest::newRow("whole text") << QVariant(QStringLiteral("15")) << 15.0;
        QTest::newRow("fraction text") << QVariant(QStringLiteral("7.5")) << 7.5;
        QTest::newRow("double") << QVariant(0.5) << 0.5;
    }

    void readsTheAnglesAsDoubles()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, angle);
        setGridDot(QStringLiteral("MajorAngle"), stored);
        setGridDot(QStringLiteral("MinorAngle"), stored);
        ZrEditDataGridDot record;
        record.loadDefaults();
        QCOMPARE(record.majorAngle, angle);
        QCOMPARE(record.minorAngle, angle);
    }

    void savedDefaultsReadBack()
    {
        ZrEditDataGridDot saved;
        saved.style = ZrEditDataGridDot::Dots;
        saved.coord = ZrEditDataGridDot::Polar;
        saved.xLog = true;
        saved.majorSize = QStringLiteral("1cm");
        saved.minorSize = QStringLiteral("3");
        saved.majorAngle = 22.5;
        saved.minorAngle = 0.5;
        saved.pointType = 5;
        saved.pointSize = 12;
        saved.yGridMinorPen.pen.setColor(Qt::red);
        saved.yGridMinorPen.pen.setStyle(Qt::DashLine);
        saved.yGridMinorPen.setWidthPt(1.5);
        saved.saveDefaults();

        // The INI file holds the keys with their exact spelling.
        QSettings settings;
        settings.beginGroup(QStringLiteral("GridDot"));
        QCOMPARE(settings.childKeys().size(), 14);
        QVERIFY(settings.contains(QStringLiteral("xGridMajorPen")));
        QVERIFY(settings.contains(QStringLiteral("MinorAngle")));

        ZrEditDataGridDot read;
        read.loadDefaults();
        QCOMPARE(read.style, saved.style);
        QCOMPARE(read.coord, saved.coord);
        QVERIFY(read.xLog);
        QVERIFY(!read.yLog);
        QCOMPARE(read.majorSize, saved.majorSize);
        QCOMPARE(read.minorSize, saved.minorSize);
        QCOMPARE(read.majorAngle, 22.5);
        QCOMPARE(read.minorAngle, 0.5);
        QCOMPARE(read.pointType, 5);
        QCOMPARE(read.pointSize, 12);
        comparePen(read.yGridMinorPen, Qt::red, 1.5, Qt::DashLine);
        QCOMPARE(read.yGridMinorPen.widthText, QStringLiteral("1.5pt"));
        comparePen(read.xGridMajorPen, QColor(100, 100, 255), 0.75, Qt::SolidLine);
    }

    void aPenSettingThatIsNoPenGivesTheDefault()
    {
        setGridDot(QStringLiteral("xGridMinorPen"), QStringLiteral("thick"));
        ZrEditDataGridDot record;
        record.xGridMinorPen.setWidthPt(4.0);
        record.loadDefaults();
        comparePen(record.xGridMinorPen, QColor(200, 200, 255), 0.25, Qt::SolidLine);
    }

    void assignFromCopiesEverythingButLocked()
    {
        ZrEditDataGridDot source;
        source.locked = true;
        source.widthText = QStringLiteral("3pt");
        source.brush = QBrush(Qt::green);
        source.version = 9;
        source.style = ZrEditDataGridDot::Dots;
        source.coord = ZrEditDataGridDot::Hexagonal;
        source.xLog = true;
        source.yLog = true;
        source.majorSize = QStringLiteral("5mm");
        source.minorSize = QStringLiteral("1mm");
        source.majorAngle = 30;
        source.minorAngle = 7.5;
        source.pointType = 4;
        source.pointSize = 9;
        source.xGridMajorPen.pen.setColor(Qt::black);
        source.xGridMinorPen.pen.setColor(Qt::gray);
        source.yGridMajorPen.pen.setColor(Qt::darkRed);
        source.yGridMinorPen.pen.setColor(Qt::cyan);

        ZrEditDataGridDot target;
        target.assignFrom(source);
        QVERIFY(!target.locked);
        QCOMPARE(target.version, qint16(4));
        QCOMPARE(target.widthText, QStringLiteral("3pt"));
        QCOMPARE(target.brush.color(), QColor(Qt::green));
        QCOMPARE(target.style, source.style);
        QCOMPARE(target.coord, source.coord);
        QVERIFY(target.xLog && target.yLog);
        QCOMPARE(target.majorSize, source.majorSize);
        QCOMPARE(target.minorSize, source.minorSize);
        QCOMPARE(target.majorAngle, 30.0);
        QCOMPARE(target.minorAngle, 7.5);
        QCOMPARE(target.pointType, 4);
        QCOMPARE(target.pointSize, 9);
        QCOMPARE(target.xGridMajorPen.pen.color(), QColor(Qt::black));
        QCOMPARE(target.xGridMinorPen.pen.color(), QColor(Qt::gray));
        QCOMPARE(target.yGridMajorPen.pen.color(), QColor(Qt::darkRed));
        QCOMPARE(target.yGridMinorPen.pen.color(), QColor(Qt::cyan));

        source.locked = false;
        target.locked = true;
        target.assignFrom(source);
        QVERIFY(target.locked);
    }
};

ZR_TEST_MAIN(TestZrEditDataGridDot)
#include "tst_zreditdatagriddot.moc"
