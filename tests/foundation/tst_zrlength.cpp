/*
 * Checks how typed lengths and angles are read, stored and written. A length is kept in hundredths
 * of a millimetre and an angle in radians; the unit number of the object decides the conversion in
 * both directions. Parsing tests compare the stored number, formatting tests compare the text
 * under a point and a comma locale. The last test deals with the preferred unit, which is read
 * from the settings once and then kept until it is reloaded, so the order of storing and reloading
 * matters there.
 */
#include "ZrAngle.h"
#include "ZrLength.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"

#include <QSettings>

#include <cmath>

namespace {
// The value that stands for an unreadable number. It passes through the unit factor like any other
// number, which is why the rows below expect it times 100 for mm, 1000 for cm or 35.2777777777 for
// pt.
const double sentinel = zrMissingValue;
const double pi = zrPi;
const QString degree = QString(QChar(0x00B0));
} // namespace

/// ZrLength and ZrAngle: units, parsing and formatting.
class TestZrLength : public QObject
{
    Q_OBJECT

private slots:
    // Units are numbered 1 mm, 2 cm, 3 pt and 4 inch, with factors 100, 1000, 35.2777777777 and
    // 2540. A suffix sets the unit and is cut off: 2.5cm is 2.5 * 1000 = 2500 in unit 2. Without a
    // suffix the default unit applies.
    void setText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("defaultUnit");
        QTest::addColumn<double>("hundredths");
        QTest::addColumn<int>("unit");
        QTest::newRow("cm") << "2.5cm" << 1 << 2500.0 << 2;
        QTest::newRow("in") << "1in" << 1 << 2540.0 << 4;
        QTest::newRow("inch mark") << "1\"" << 1 << 2540.0 << 4;
        QTest::newRow("apostrophe") << "3'" << 1 << 7620.0 << 4;
        QTest::newRow("inch") << "1inch" << 3 << 2540.0 << 4;
        // The expected value must use the shortened factor too: it differs from 2540 / 72 by about
        // 2e-12 of its size, more than the 1e-12 that QCOMPARE allows for doubles.
        QTest::newRow("pt with ten-decimal factor") << "72pt" << 1 << 72 * 35.2777777777 << 3;
        QTest::newRow("bare number, mm") << "10" << 1 << 1000.0 << 1;
        QTest::newRow("bare number, inch") << "10" << 4 << 25400.0 << 4;
        QTest::newRow("mm trimmed") << "  5mm " << 2 << 500.0 << 1;
        QTest::newRow("comma decimal") << "2,5cm" << 1 << 2500.0 << 2;
        QTest::newRow("negative") << "-4mm" << 1 << -400.0 << 1;
        // "/" is not part of the number class, so it spoils the suffix.
        QTest::newRow("fraction with unit") << "1/4in" << 1 << sentinel * 100 << 1;
        // Without a suffix the fraction is read as a whole: 0.25 in the default unit cm makes 250.
        QTest::newRow("fraction without unit") << "1/4" << 2 << 250.0 << 2;
        // A space makes an unknown suffix: default unit, and the text fails.
        QTest::newRow("space before unit") << "12 mm" << 1 << sentinel * 100 << 1;
        // The suffix test ignores case, the removal does not.
        QTest::newRow("upper-case unit") << "2CM" << 1 << sentinel * 1000 << 2;
        QTest::newRow("garbage in pt") << "abc" << 3 << sentinel * 35.2777777777 << 3;
        // Unit 0 has the factor 0, so each number ends up as length 0.
        QTest::newRow("unknown default unit") << "7" << 0 << 0.0 << 0;
    }
    void setText()
    {
        QFETCH(QString, text);
        QFETCH(int, defaultUnit);
        QFETCH(double, hundredths);
        QFETCH(int, unit);
        ZrLength length;
        // Has to be set before setText, which falls back on it when the text names no unit.
        length.defaultUnit = defaultUnit;
        length.setText(text);
        QCOMPARE(length.hundredths, hundredths);
        QCOMPARE(length.value(), hundredths);
        QCOMPARE(length.unit, unit);
    }

    // Precision -1 lets the unit choose: three decimals for cm and inch, two for mm and pt. So
    // 1234.5678 is 12.345678 mm and reads 12.35, while 1000 / 2540 reads 0.394. Trailing zeros are
    // dropped, and unit 0 gives a bare "0".
    void text_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("hundredths");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        QTest::newRow("cm, 3 decimals") << "C" << 2500.0 << 2 << true << -1 << "2.5cm";
        QTest::newRow("cm, comma locale") << "de_DE" << 2500.0 << 2 << true << -1 << "2,5cm";
        QTest::newRow("mm, 2 decimals") << "C" << 1234.5678 << 1 << true << -1 << "12.35mm";
        QTest::newRow("pt, 2 decimals") << "C" << 100.0 << 3 << false << -1 << "2.83";
        QTest::newRow("inch, 3 decimals") << "C" << 1000.0 << 4 << true << -1 << "0.394\"";
        QTest::newRow("explicit precision") << "C" << 1234.5678 << 1 << false << 0 << "12";
        QTest::newRow("no unit") << "C" << 1234.0 << 0 << true << -1 << "0";
    }
    void text()
    {
        QFETCH(QString, locale);
        QFETCH(double, hundredths);
        QFETCH(int, unit);
        QFETCH(bool, withUnit);
        QFETCH(int, precision);
        QFETCH(QString, text);
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrLength length;
        length.unit = unit;
        QCOMPARE(length.textFor(hundredths, withUnit, precision), text);
        // textFor also stores the number it formats, so calling it changes the object.
        QCOMPARE(length.hundredths, hundredths);
    }

    void unitsAndConversions()
    {
        ZrLength length;
        length.hundredths = 35.2777777777 * 2;
        QCOMPARE(length.toPoints(), 2.0);
        length.unit = 0;
        QCOMPARE(length.valueInUnit(), 0.0);
        QCOMPARE(length.unitSuffix(), QString());
        length.unit = 4;
        QCOMPARE(length.unitSuffix(), QString("\""));

        // parseValue shows the result in the default unit.
        QCOMPARE(length.parseValue("2.5cm"), 2500.0);
        // setText would have left unit 2 here for a text in cm; parseValue returns the same 2500
        // but puts the unit back to the default, mm.
        QCOMPARE(length.unit, 1);

        // reciprocalUnit gives one divided by the unit's factor, 1 / 100 for mm. As a side effect
        // the object then holds one whole unit, 100 hundredths.
        ZrLength mm;
        QCOMPARE(mm.reciprocalUnit(), 0.01);
        QCOMPARE(mm.hundredths, 100.0);
        // The default unit decides, not the current one: unit 2 is replaced by 4 and the result is
        // 1 / 2540.
        ZrLength inch;
        inch.defaultUnit = 4;
        inch.unit = 2;
        QCOMPARE(inch.reciprocalUnit(), 1 / 2540.0);
        QCOMPARE(inch.unit, 4);
    }

    // Units are 0 for degrees, 1 for radians and 2 for grads. Here the object's unit decides the
    // scale; marks and words such as "rad" or "g" are merely removed from the text.
    void angleSetText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("radians");
        // Divides by the same rounded 57.29577951 as the code under test. A full 180 / pi differs
        // by about 5e-11 of its size, which is too much for QCOMPARE.
        QTest::newRow("degree sign") << 0 << "45" + degree << 45 / 57.29577951;
        QTest::newRow("half a degree") << 0 << "1/2" << 0.5 / 57.29577951;
        QTest::newRow("radian fraction with unit word") << 1 << "1/8 rad" << 0.125;
        QTest::newRow("grads") << 2 << " 100g " << 100 / 63.66197724;
        QTest::newRow("negative with word") << 0 << "-30 deg" << -30 / 57.29577951;
        QTest::newRow("comma") << 0 << "2,5" << 2.5 / 57.29577951;
        // Once the letters are gone nothing is left to read. In radians the factor is 1, so the
        // error value appears unscaled.
        QTest::newRow("pi letters removed") << 1 << "pi" << sentinel;
        QTest::newRow("unreadable") << 0 << "abc" << sentinel / 57.29577951;
        QTest::newRow("unknown unit") << 5 << "10" << 0.0;
    }
    void angleSetText()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(double, radians);
        ZrAngle angle;
        angle.unit = unit;
        angle.setText(text);
        QCOMPARE(angle.radians, radians);
    }

    // One stored angle shown in three units: setValue(90) takes degrees, and changing the unit
    // afterwards rewrites the same radians as 1.57r or 100g. An unknown unit shows "0".
    void angleTextAndValue()
    {
        ZrAngle angle;
        QCOMPARE(angle.radians, 0.0);
        QCOMPARE(angle.unit, 0);
        angle.setValue(90);
        QCOMPARE(angle.radians, 90 / 57.29577951);
        QCOMPARE(angle.text(2), "90" + degree);
        angle.unit = 1;
        QCOMPARE(angle.text(2), QString("1.57r"));
        angle.unit = 2;
        QCOMPARE(angle.text(2), QString("100g"));
        angle.unit = 3;
        QCOMPARE(angle.text(2), QString("0"));
        ZrLocaleScope scope("de_DE");
        angle.unit = 1;
        QCOMPARE(angle.text(2), QString("1,57r"));
    }

    // In radians a simple fraction of pi is written as such, other values as a decimal number with
    // "^(rad)". The quarter degree is computed with the rounded factor, so the fraction has to be
    // recognised with some tolerance.
    void angleToText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("radians");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        QTest::newRow("right angle in pi") << "C" << pi / 2 << 1 << 2 << "pi/2";
        QTest::newRow("three quarters pi") << "C" << 3 * pi / 4 << 1 << 2 << "3pi/4";
        QTest::newRow("negative sixth") << "C" << -pi / 6 << 1 << 2 << "-pi/6";
        QTest::newRow("full pi") << "C" << pi << 1 << 2 << "pi";
        QTest::newRow("quarter degree") << "C" << 0.25 / 57.29577951 << 1 << 2 << "pi/720";
        QTest::newRow("zero") << "C" << 0.0 << 1 << 2 << "0pi";
        QTest::newRow("one radian") << "C" << 1.0 << 1 << 2 << "1^(rad)";
        QTest::newRow("one radian, comma") << "de_DE" << 1.2345 << 1 << 2 << "1,23^(rad)";
        QTest::newRow("degrees") << "C" << pi / 4 << 0 << 2 << "45" + degree;
        QTest::newRow("degrees with decimals") << "C" << 0.5 << 0 << 2 << "28.65" + degree;
        QTest::newRow("degrees, comma") << "de_DE" << 0.5 << 0 << 2 << "28,65" + degree;
        QTest::newRow("grads") << "C" << pi / 2 << 2 << 2 << "100^g";
        QTest::newRow("unknown unit") << "C" << 1.0 << 3 << 2 << "";
    }
    void angleToText()
    {
        QFETCH(QString, locale);
        QFETCH(double, radians);
        QFETCH(int, unit);
        QFETCH(int, precision);
        QFETCH(QString, text);
        ZrLocaleScope scope(locale.toLatin1().constData());
        // The leading :: is needed because the test slot of the same name hides the free function.
        QCOMPARE(::angleToText(radians, unit, precision), text);
    }

    // The unit is kept between calls: painting asks for it per label.
    void measurementUnitIsKeptUntilReloaded()
    {
        QSettings settings;
        settings.remove(QStringLiteral("Measurement/Length"));
        ZrLength::reloadMeasurementUnit();
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Centimetre));
        // Storing a new unit has no effect by itself: the next line still sees centimetres, and
        // only the reload brings the inch.
        settings.setValue(QStringLiteral("Measurement/Length"), int(ZrLength::Inch));
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Centimetre));
        ZrLength::reloadMeasurementUnit();
        QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Inch));
        // A unit that has no factor would read every length as 0.
        for (const int stored : {0, 7, -1}) {
            settings.setValue(QStringLiteral("Measurement/Length"), stored);
            ZrLength::reloadMeasurementUnit();
            QCOMPARE(ZrLength::measurementUnit(), int(ZrLength::Centimetre));
        }
        // Removes the key and reloads, as the kept unit would otherwise stay what the last pass
        // left behind.
        settings.remove(QStringLiteral("Measurement/Length"));
        ZrLength::reloadMeasurementUnit();
    }
};

ZR_TEST_MAIN(TestZrLength)
#include "tst_zrlength.moc"
