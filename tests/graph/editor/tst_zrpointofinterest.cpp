/*
 * Tests points of interest from their names and labels to their text links, sort order and the
 * stored record of decimal places. pointOf() makes a point, labelText() turns it into text, and
 * the decimals come from a ZrOptionPOI or, when that pointer is null, from built-in places of the
 * label code. Links are checked through encode() and decode(), and ZrOptionPOI through its current
 * stream block and two legacy layouts. The record tests share numbered() to fill a record and
 * samePlaces() to compare it.
 */
#include "ZrLegacyBytes.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrOptionPlane5.h"
#include "ZrOverlayOptions.h"
#include "ZrPointOfInterest.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <climits>

namespace {
// The meaning of the two coordinates depends on the kind: for a polar turning point x is the angle
// and y the radius. The parameter is the slope in an oblique asymptote's label. Function indices
// and the pixel keep their defaults.
ZrPointOfInterest pointOf(int type, double x, double y, double parameter = 0.0)
{
    ZrPointOfInterest point;
    point.type = type;
    point.point = ZrVector(x, y);
    point.parameter = parameter;
    return point;
}

// The base takes the derived struct as its template argument, so nothing needs to be added here;
// the tests chain its text(), i16() and i32() calls and read the result from bytes.
struct LegacyBytes : ZrLegacyBytesOf<LegacyBytes>
{
};

// Fixes the stream version, because the bytes QDataStream writes for a type may depend on it.
// Reader and writer of the option block must both pass through here. The same stream is returned,
// so << or >> can follow directly.
QDataStream &prepared(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    return stream;
}

/// A record whose twelve places are 1..12.
ZrOptionPOI numbered()
{
    ZrOptionPOI options;
    // The order is that of the stored block, as optionBlockBytes() proves, and slot i receives i +
    // 1. Since no two fields share a number, a field read from the wrong slot shows up at once. A
    // further field needs an entry here and a higher loop bound.
    int *fields[] = {&options.dpYIntercept, &options.dpXIntercept, &options.dpHorizontalInflection,
        &options.dpLocalMax, &options.dpLocalMin, &options.dpIntersection,
        &options.dpVerticalInflection, &options.dpPointOfInflection, &options.dpPolarTurn,
        &options.dpPointDiscontinuity, &options.dpHorizontalAsymptote,
        &options.dpVerticalAsymptote};
    for (int i = 0; i < 12; ++i)
        *fields[i] = i + 1;
    return options;
}

// Compares field by field; a place added to the record must be added here as well, or the damage
// tests could not notice that it changed.
bool samePlaces(const ZrOptionPOI &a, const ZrOptionPOI &b)
{
    return a.dpYIntercept == b.dpYIntercept && a.dpXIntercept == b.dpXIntercept
        && a.dpHorizontalInflection == b.dpHorizontalInflection && a.dpLocalMax == b.dpLocalMax
        && a.dpLocalMin == b.dpLocalMin && a.dpIntersection == b.dpIntersection
        && a.dpVerticalInflection == b.dpVerticalInflection
        && a.dpPointOfInflection == b.dpPointOfInflection && a.dpPolarTurn == b.dpPolarTurn
        && a.dpPointDiscontinuity == b.dpPointDiscontinuity
        && a.dpHorizontalAsymptote == b.dpHorizontalAsymptote
        && a.dpVerticalAsymptote == b.dpVerticalAsymptote;
}
} // namespace

// QtTest finds the private slots through the meta-object and runs them in declared order. A slot
// with the suffix _data is not a test itself but fills the rows for the slot of the same name.
class TestPointOfInterest : public QObject
{
    Q_OBJECT

private slots:
    void kindTexts_data();
    void kindTexts();
    void pointTemplateFollowsLocale();
    void obliqueAndAsymptotes_data();
    void obliqueAndAsymptotes();
    void polarAngles_data();
    void polarAngles();
    void hugeAngleReturnsAtOnce();
    void exactForms_data();
    void exactForms();
    void shownDigitsAreTheValues();
    void valuePlacesLimitY_data();
    void valuePlacesLimitY();
    void encodeDecodeRoundTrip();
    void decodeDamage_data();
    void decodeDamage();
    void byKind();
    void sharedPlaces_data();
    void sharedPlaces();
    void optionBlockBytes();
    void optionBlockDamage_data();
    void optionBlockDamage();
    void optionLegacyForms();
};

void TestPointOfInterest::kindTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("withOptions");
    QTest::addColumn<QString>("withoutOptions");

    // x = 1.123456789 shows each kind's places; y = -2.
    const QString unknown = QStringLiteral("(?\?,?\?)");
    // Fills the usual point template; y is fixed because -2 reads the same at any number of
    // places.
    const auto pt = [](const char *x) { return QStringLiteral("( %1 , -2 )").arg(x); };
    QTest::newRow("0") << 0 << QString() << unknown << unknown;
    QTest::newRow("1") << 1 << "y Intercept" << pt("1.12345679") << pt("1.12345679");
    // The first kind whose two labels differ: the record gives an x intercept 6 places, so
    // 1.123456789 becomes 1.123457, while a null record gives 8 and 1.12345679.
    QTest::newRow("2") << 2 << "x Intercept" << pt("1.123457") << pt("1.12345679");
    QTest::newRow("3") << 3 << "Horizontal" << pt("1.123457") << pt("1.123457");
    QTest::newRow("4") << 4 << "Point of Horizontal Inflection" << pt("1.1235") << pt("1.1235");
    QTest::newRow("5") << 5 << "POI_NONEFOUND" << pt("1.123457") << pt("1.123457");
    QTest::newRow("6") << 6 << "Local Maximum" << pt("1.1235") << pt("1.123457");
    QTest::newRow("7") << 7 << "Local Minimum" << pt("1.1235") << pt("1.123457");
    QTest::newRow("8") << 8 << "Point of Intersection" << pt("1.123457") << pt("1.123457");
    QTest::newRow("9") << 9 << "Turning Point" << pt("1.1235") << pt("1.1235");
    QTest::newRow("10") << 10 << "Point of Vertical Inflection" << pt("1.1235") << pt("1.1235");
    // Kind 11 shares its name and its places with kind 2, so the name alone does not identify a
    // kind.
    QTest::newRow("11") << 11 << "x Intercept" << pt("1.123457") << pt("1.12345679");
    // The record's 3 places give 1.123 and the label code's own 4 give 1.1235, so this row shows
    // which source was used.
    QTest::newRow("12") << 12 << "Point of Inflection" << pt("1.123") << pt("1.1235");
    QTest::newRow("13") << 13 << QString() << pt("1.12345679") << pt("1.12345679");
    QTest::newRow("15") << 15 << QString() << unknown << unknown;
    QTest::newRow("16") << 16 << "Point Discontinuity" << pt("1.1235") << pt("1.1235");
    QTest::newRow("17") << 17 << QString() << unknown << unknown;
    QTest::newRow("18") << 18 << QString() << unknown << unknown;
    QTest::newRow("19") << 19 << QString() << pt("1.123457") << pt("1.123457");
    QTest::newRow("20") << 20 << QString() << pt("1.123457") << pt("1.123457");
    // The complex form puts a plus sign before a signed imaginary part, hence "+ -2i", and ends in
    // a blank that belongs to the expected text.
    QTest::newRow("22") << 22 << QString() << "1.12345679 + -2i "
                        << "1.12345679 + -2i ";
    QTest::newRow("24") << 24 << "Point on Function" << unknown << unknown;
    QTest::newRow("25") << 25 << QString() << pt("1.12345679") << pt("1.12345679");
    // The asymptote kinds write an equation, not a pair: a vertical one uses x alone, a horizontal
    // one y alone, and an oblique one the parameter as slope with y as intercept.
    QTest::newRow("26") << 26 << "Vertical Asymptote"
                        << "x = 1.1235"
                        << "x = 1.123457";
    QTest::newRow("27") << 27 << "Horizontal Asymptote"
                        << "y = -2"
                        << "y = -2";
    QTest::newRow("28") << 28 << "Oblique Asymptote"
                        << "y = 0.5x + -2"
                        << "y = 0.5x + -2";
    QTest::newRow("29") << 29 << "Slope at" << pt("1.12345679") << pt("1.12345679");
    QTest::newRow("30") << 30 << "Point on First Derivative" << unknown << unknown;
    QTest::newRow("31") << 31 << "Point on Second Derivative" << unknown << unknown;
    QTest::newRow("32") << 32 << QString() << unknown << unknown;
}

void TestPointOfInterest::kindTexts()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, withOptions);
    QFETCH(QString, withoutOptions);
    const ZrOptionPOI options;
    // One point serves all rows; only its kind changes. The parameter of 0.5 shows in the oblique
    // row alone.
    const ZrPointOfInterest point = pointOf(type, 1.123456789, -2, 0.5);
    QCOMPARE(point.kindName(&options, false), name);
    QCOMPARE(point.labelText(&options, AngleSystemRadians, false), withOptions);
    QCOMPARE(point.labelText(nullptr, AngleSystemRadians, false), withoutOptions);
    // Only the plotted point's name depends on the plane.
    const QString onPlane = type == PoiPlottedPoint ? QStringLiteral("Point on Plane") : name;
    QCOMPARE(point.kindName(nullptr, true), onPlane);
}

void TestPointOfInterest::pointTemplateFollowsLocale()
{
    ZrOptionPOI options;
    options.dpLocalMax = 4;
    const ZrPointOfInterest maximum = pointOf(PoiMaximum, 1, 2);
    QCOMPARE(maximum.labelText(&options, AngleSystemDegrees, false), QStringLiteral("( 1 , 2 )"));
    {
        // German writes a comma in decimals, so a comma between the coordinates would be
        // ambiguous: 1.5 and 2 become "( 1,5 ; 2 )". The block limits the life of the locale
        // object.
        ZrLocaleScope german("de_DE");
        QCOMPARE(
            maximum.labelText(&options, AngleSystemDegrees, false), QStringLiteral("( 1 ; 2 )"));
        QCOMPARE(pointOf(PoiMaximum, 1.5, 2).labelText(nullptr, AngleSystemDegrees, false),
            QStringLiteral("( 1,5 ; 2 )"));
        // The complex template keeps its comma-free form and its blank.
        QCOMPARE(pointOf(PoiComplexPoint, 1.5, 2).labelText(nullptr, AngleSystemDegrees, false),
            QStringLiteral("1,5 + 2i "));
    }
}

void TestPointOfInterest::obliqueAndAsymptotes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("horizontalPlaces");
    QTest::addColumn<QString>("label");
    // Slope and intercept take two places fewer than the record's number, but not fewer than none.
    // A 4 leaves two, enough for 0.5 and -1.25; a 1 or a 0 leaves none, so the slope 0.5 rounds up
    // to 1 and the intercept to -1.
    QTest::newRow("oblique 4 places") << 28 << 0.0 << -1.25 << 4 << "y = 0.5x + -1.25";
    // Two places fewer than none would be -1, which means six.
    QTest::newRow("oblique 1 place") << 28 << 0.0 << -1.25 << 1 << "y = 1x + -1";
    QTest::newRow("oblique 0 places") << 28 << 0.0 << -1.25 << 0 << "y = 1x + -1";
    // A vertical asymptote takes its places from a field of its own, 4 by default, so the column's
    // number has no effect on these two rows. At 4 places 0.0004 keeps its digit, while 0.00004
    // rounds to 0 and is written without trailing zeros.
    QTest::newRow("vertical near 0") << 26 << 0.0004 << 0.0 << 4 << "x = 0.0004";
    QTest::newRow("vertical nearer 0") << 26 << 0.00004 << 0.0 << 4 << "x = 0";
    QTest::newRow("horizontal") << 27 << 0.0 << 3.14159 << 2 << "y = 3.14";
    // Places read from a stream are kept within 0..10.
    QTest::newRow("damaged places") << 27 << 0.0 << 0.123456789012 << -100000000 << "y = 0";
    // The huge count is cut to 10, and 0.123456789012 at 10 places is 0.1234567890; the trailing
    // zero is dropped. The negative count above is raised to 0 and leaves no decimals.
    QTest::newRow("damaged places, many")
        << 27 << 0.0 << 0.123456789012 << 2000000000 << "y = 0.123456789";
}

void TestPointOfInterest::obliqueAndAsymptotes()
{
    QFETCH(int, type);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, horizontalPlaces);
    QFETCH(QString, label);
    ZrOptionPOI options;
    options.dpHorizontalAsymptote = horizontalPlaces;
    QCOMPARE(pointOf(type, x, y, 0.5).labelText(&options, AngleSystemDegrees, false), label);
}

void TestPointOfInterest::polarAngles_data()
{
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("label");
    // The label puts the radius first, although x holds the angle. A negative radius is made
    // positive and the angle turned by half a circle: -2 at 30° is 2 at 210°.
    QTest::newRow("negative radius") << int(AngleSystemDegrees) << 30.0 << -2.0 << "( 2 , 210° )";
    // Angles are brought into the range from 0° up to but excluding 360°: -90 becomes 270, and
    // both 360 and 720 become 0.
    QTest::newRow("-90 degrees") << int(AngleSystemDegrees) << -90.0 << 1.0 << "( 1 , 270° )";
    QTest::newRow("360 degrees") << int(AngleSystemDegrees) << 360.0 << 1.0 << "( 1 , 0° )";
    QTest::newRow("720 degrees") << int(AngleSystemDegrees) << 720.0 << 1.0 << "( 1 , 0° )";
    // The half turn added for the negative radius moves 0 to pi, and the label writes it as "pi"
    // even though the test asks for no exact forms.
    QTest::newRow("radians half turn") << int(AngleSystemRadians) << 0.0 << -2.0 << "( 2 , pi )";
    QTest::newRow("grads") << int(AngleSystemGrads) << 10.0 << 1.5 << "( 1.5 ,  )";
}

void TestPointOfInterest::polarAngles()
{
    QFETCH(int, angleSystem);
    QFETCH(double, angle);
    QFETCH(double, radius);
    QFETCH(QString, label);
    const ZrOptionPOI options;
    QCOMPARE(pointOf(PoiPolarTurningPoint, angle, radius).labelText(&options, angleSystem, false),
        label);
}

void TestPointOfInterest::hugeAngleReturnsAtOnce()
{
    QElapsedTimer timer;
    timer.start();
    // At 1e300 the gap between neighbouring doubles is far larger than 360, so taking off one turn
    // at a time would not change the value and a loop would never end. The angle has to be reduced
    // without such a loop. Its digits mean nothing at this size, so the checks look at the radius
    // and the time, and for -1e300 at a label that is not empty.
    const QString label
        = pointOf(PoiPolarTurningPoint, 1e300, 1).labelText(nullptr, AngleSystemDegrees, false);
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(label.startsWith(QStringLiteral("( 1 , ")));
    QVERIFY(!pointOf(PoiPolarTurningPoint, -1e300, 1)
                 .labelText(nullptr, AngleSystemRadians, false)
                 .isEmpty());
}

// An exact form is written only where its value is the point's: the
// maximum of sin(2x)+cos(x) near -2.1386 (2cos(2x) = sin(x), mpmath
// findroot at 30 digits: x = -2.13862569972354058, y = 0.369008729828190496)
// lies 1.8e-7 from -sqrt(779)pi/41 = -2.13862551951012374.
void TestPointOfInterest::exactForms_data()
{
    // Each row is one point labelled twice, with exact forms allowed and without. The record is
    // null, so a maximum is written to 6 places.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("exactLabel");
    QTest::addColumn<QString>("plainLabel");
    QTest::newRow("fractions") << 1.0 / 3.0 << 0.75 << "( (1)/3 , (3)/4 )"
                               << "( 0.333333 , 0.75 )";
    QTest::newRow("near a surd times pi")
        << -2.13862569972354058 << 0.369008729828190496 << "( -2.138626 , 0.369009 )"
        << "( -2.138626 , 0.369009 )";
    // sr() is the square root in these texts. As 779 = 19 * 41, the root is split into
    // sr(19)sr(41), which gives (-1sr(19)sr(41)pi)/41.
    QTest::newRow("the surd times pi itself")
        << -std::sqrt(779.0) * M_PI / 41 << 1.0 << "( (-1sr(19)sr(41)pi)/41 , 1 )"
        << "( -2.138626 , 1 )";
    QTest::newRow("half pi") << M_PI / 2 << 1.0 << "( (pi)/2 , 1 )"
                             << "( 1.570796 , 1 )";
    // An error of 1e-8 exceeds the 1e-9 allowed for an exact form, so the decimal is shown in both
    // columns, though it looks the same as that of half pi.
    QTest::newRow("half pi found to 1e-8") << M_PI / 2 + 1e-8 << 1.0 << "( 1.570796 , 1 )"
                                           << "( 1.570796 , 1 )";
    // y=0.0001: its y intercept and its crossing with y=x^2.
    QTest::newRow("small y intercept") << 0.0 << 0.0001 << "( 0 , 0.0001 )"
                                       << "( 0 , 0.0001 )";
    // A fraction is not used for every rational number: 0.01 and 0.0001 stay decimals even when
    // exact forms are allowed, unlike 1/3 and 3/4 above.
    QTest::newRow("a hundredth is its decimal") << 0.01 << 0.0001 << "( 0.01 , 0.0001 )"
                                                << "( 0.01 , 0.0001 )";
}

void TestPointOfInterest::exactForms()
{
    QFETCH(double, x);
    QFETCH(double, y);
    const ZrPointOfInterest point = pointOf(PoiMaximum, x, y);
    // QTEST compares with the named column directly, which is why the two label columns are not
    // fetched above.
    QTEST(point.labelText(nullptr, AngleSystemRadians, true), "exactLabel");
    QTEST(point.labelText(nullptr, AngleSystemRadians, false), "plainLabel");
}

// Every coordinate from 1e-12 to 1e6 of either sign, at every places a
// record gives: the text reads the value to half a unit of its last place;
// a located x reads 0 only where the places show none of its digits (its
// location's residue hides there), a value taken at 0 never; an exact form,
// exact or off by a small relative amount, is shown exactly where it is
// within 1e-9 and 1e-(places+3) (relative above 1), always where it is off by at
// most 1e-10, and then as its own text. The
// forms' values are computed here from their parts.
void TestPointOfInterest::shownDigitsAreTheValues()
{
    const struct
    {
        // The label expected for a form, next to its value computed from its parts, so the test
        // does not rely on the recogniser for either.
        const char *text;
        double value;
    } forms[] = {{"(pi)/2", M_PI / 2}, {"sr(2)", std::sqrt(2.0)}, {"(1)/3", 1.0 / 3},
        {"(-1sr(19)sr(41)pi)/41", -std::sqrt(779.0) * M_PI / 41}, {"(2e)/3", 2 * M_E / 3},
        {"(sr(3))/2", std::sqrt(3.0) / 2}, {"(5pi)/3", 5 * M_PI / 3}};
    // Relative errors, applied as value * (1 + offset). The one divided by 2.1386 puts the form
    // -sqrt(779)pi/41 off by 1.8e-7 in absolute terms, the distance of the real maximum named in
    // exactForms_data().
    const double offsets[] = {0, 1e-13, -1e-11, 3e-10, -2e-9, 1e-7, -1.8e-7 / 2.1386, 1e-6};
    // Guards against loops that silently run empty. Per number of places there are 19 powers * 5
    // factors * 2 signs * 2 kinds = 380 values and 7 * 8 = 56 forms; 11 * 436 = 4796 checks exceed
    // the 2000 demanded at the end.
    int checked = 0;
    for (int places = 0; places <= 10; ++places) {
        ZrOptionPOI options;
        options.dpLocalMax = places;
        for (int k = -12; k <= 6; ++k) {
            for (double m : {1.0, 1.5, 2.345678912, 9.87654321, 4.99999}) {
                for (double sign : {1.0, -1.0}) {
                    const double value = sign * m * std::pow(10.0, k);
                    // A located x to the places; a y intercept's value,
                    // taken at 0 itself, to its significant digits.
                    for (const bool intercept : {false, true}) {
                        // The value sits in y with x at 0 for the intercept, and in x with y at 0
                        // for the maximum, so the same number goes through both ways of rounding.
                        const ZrPointOfInterest point = intercept
                            ? pointOf(PoiValueAtZero, 0.0, value)
                            : pointOf(PoiMaximum, value, 0.0);
                        // The intercept reads its places from this field and the maximum from
                        // dpLocalMax; both hold the same count, so one set of bounds fits both.
                        options.dpYIntercept = places;
                        const QString label = point.labelText(&options, AngleSystemRadians, false);
                        // A label such as "( 1.5 , 0 )" splits at its blanks into "(", "1.5", ",",
                        // "0" and ")", so section 1 is x and section 3 is y.
                        const QString shown
                            = label.section(QLatin1Char(' '), intercept ? 3 : 1, intercept ? 3 : 1);
                        bool read = false;
                        const double back = shown.toDouble(&read);
                        // The text must parse as a number, and a small negative value that rounds
                        // away must read "0" without a sign.
                        QVERIFY2(read && shown != QLatin1String("-0"), qPrintable(label));
                        const int dot = int(shown.indexOf(QLatin1Char('.')));
                        // Decimals actually written, which may be fewer than asked for because
                        // trailing zeros are dropped. "1.1235" has 6 characters and its dot at 1,
                        // giving 6 - 1 - 1 = 4.
                        const int shownPlaces = dot < 0 ? 0 : int(shown.size()) - dot - 1;
                        // True where rounding leaves no digit: at 3 places that is below 0.0005. A
                        // located x must then read 0, while an intercept's value must not.
                        const bool hidden = std::fabs(value) < 0.5 * std::pow(10.0, -places);
                        QVERIFY2((back == 0) == (hidden && !intercept), qPrintable(label));
                        // Half a unit of the last written place, with a little slack for the
                        // binary arithmetic of the test itself: 1.1235 may differ from its value
                        // by 0.00005.
                        QVERIFY2(std::fabs(back - value)
                                <= 0.5 * std::pow(10.0, -shownPlaces) * (1 + 1e-9)
                                    + 1e-15 * std::fabs(value),
                            qPrintable(
                                label + QStringLiteral(" for ") + QString::number(value, 'g', 17)));
                        // Six significant digits where the places show none.
                        if (intercept && hidden)
                            QVERIFY2(std::fabs(back - value) <= 5e-6 * std::fabs(value),
                                qPrintable(label));
                        ++checked;
                    }
                }
            }
        }
        for (const auto &form : forms) {
            for (double offset : offsets) {
                const double value = form.value * (1 + offset);
                const QString label
                    = pointOf(PoiMaximum, value, 1.0).labelText(&options, AngleSystemRadians, true);
                const QString shown = label.section(QLatin1Char(' '), 1, 1);
                // Up to 6 places the limit is 1e-9, since 10^-(places + 3) is no smaller; from 7
                // places on the second term is tighter, 1e-10 at 7 and 1e-13 at 10. Above 1 the
                // limit grows with the value.
                const bool within
                    = std::fabs(value - form.value) <= std::min(1e-9, std::pow(10.0, -(places + 3)))
                        * std::max(1.0, std::fabs(value));
                // Far off, the recogniser's own tolerance may find no form.
                const bool isExact = shown == QLatin1String(form.text);
                // An exact text is wrong outside the limit, and a decimal is wrong inside it when
                // the offset is at most 1e-10. Between the two, as with 3e-10 at 6 places, either
                // answer passes.
                QVERIFY2(isExact ? within : !(within && std::fabs(offset) <= 1e-10),
                    qPrintable(label + QStringLiteral(" at places ") + QString::number(places)
                        + QStringLiteral(" off by ") + QString::number(offset)));
                // Without an exact form the label must still be the correctly rounded decimal,
                // this time measured against the places asked for.
                if (!isExact) {
                    const double back = shown.toDouble();
                    QVERIFY2(std::fabs(back - value) <= 0.5 * std::pow(10.0, -places) * (1 + 1e-9),
                        qPrintable(label));
                }
                ++checked;
            }
        }
    }
    QVERIFY(checked > 2000);
}

// A point's value places cut y's decimals, never x's, and never add any.
void TestPointOfInterest::valuePlacesLimitY_data()
{
    QTest::addColumn<int>("valuePlaces");
    QTest::addColumn<QString>("label");
    // y is -213212.66209312 and the kind shows 4 places. The smaller of the two counts decides: 2
    // gives .66, 0 rounds up to 213213, and 6 adds nothing to the 4; -1 means no limit. x keeps
    // its 4 places throughout.
    QTest::newRow("no limit") << -1 << "( 1.1235 , -213212.6621 )";
    QTest::newRow("two") << 2 << "( 1.1235 , -213212.66 )";
    QTest::newRow("none") << 0 << "( 1.1235 , -213213 )";
    QTest::newRow("above the shown") << 6 << "( 1.1235 , -213212.6621 )";
}

void TestPointOfInterest::valuePlacesLimitY()
{
    QFETCH(int, valuePlaces);
    ZrPointOfInterest point = pointOf(PoiInflection, 1.123456789, -213212.66209312);
    point.valuePlaces = qint8(valuePlaces);
    ZrOptionPOI options;
    // The record's default for this kind is 3. Raised to 4 it matches what a null record gives, so
    // one expected label serves both calls below.
    options.dpPointOfInflection = 4;
    QTEST(point.labelText(&options, AngleSystemRadians, false), "label");
    QTEST(point.labelText(nullptr, AngleSystemRadians, false), "label");
    // The full value is stored, the places are not.
    ZrPointOfInterest back;
    back.decode(point.encode());
    // QCOMPARE takes two doubles as equal when they agree to about one part in 1e12, which for
    // this y is about 2e-7.
    QCOMPARE(back.point.y, point.point.y);
    QCOMPARE(int(back.valuePlaces), -1);
}

void TestPointOfInterest::encodeDecodeRoundTrip()
{
    ZrPointOfInterest point = pointOf(PoiIntersection, 1.23456789, -2.5, 0.125);
    point.functionIndex = 2;
    point.secondFunctionIndex = 4;
    point.index = 7;
    // Set to a non-default value so that the last check means something: the link does not carry
    // the pixel, and a decoded point has an empty one.
    point.pixel = QPointF(30, 40);
    const QString link = point.encode();
    // The x is rounded to six decimals on the way out, so 1.23456789 comes back as 1.234568 and
    // the decoded point is compared with the link, not with the original.
    QCOMPARE(link,
        QStringLiteral("*PST*:POI4;px:1.234568;py:-2.5;type:8;fn:2;fn2:4;id:7;parameter:0.125"));

    ZrPointOfInterest read;
    read.decode(link);
    QCOMPARE(read.point.x, 1.234568);
    QCOMPARE(read.point.y, -2.5);
    QCOMPARE(read.type, int(PoiIntersection));
    QCOMPARE(read.functionIndex, qint16(2));
    QCOMPARE(read.secondFunctionIndex, qint16(4));
    QCOMPARE(read.index, qint16(7));
    QCOMPARE(read.parameter, 0.125);
    QCOMPARE(read.pixel, QPointF());
}

/// Two point kinds name one place when they agree to one unit of the last
/// place the coarser label shows (3 for an inflection, 8 for a y intercept,
/// 6 for an x intercept, 4 for an extreme); asymptotes are lines and are not compared.
void TestPointOfInterest::sharedPlaces_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("shared");
    // The y intercept shows 8 places and the inflection 3, so the coarser 3 sets the limit of
    // 0.001: 0.0009 is inside it, 0.0011 in the next row outside.
    QTest::newRow("intercept and inflection, 0.0009 apart")
        << int(PoiValueAtZero) << int(PoiInflection) << 0.0009 << 0.0 << true;
    QTest::newRow("intercept and inflection, 0.0011 apart")
        << int(PoiValueAtZero) << int(PoiInflection) << 0.0 << -0.0011 << false;
    // Places 8 and 6 give a limit of 1e-6, which 2e-6 exceeds, although both labels would fit
    // within the coarser limit of the inflection rows.
    QTest::newRow("y and x intercepts, 2e-6 apart")
        << int(PoiValueAtZero) << int(PoiZero) << 2e-6 << 0.0 << false;
    QTest::newRow("intercept and minimum, 1e-22 apart")
        << int(PoiZero) << int(PoiMinimum) << -1e-22 << 1e-44 << true;
    QTest::newRow("intercept and maximum, 1 apart")
        << int(PoiValueAtZero) << int(PoiMaximum) << -1.0 << 2.0 << false;
    // No distance is taken when one of the two is an asymptote; the answer is true even with the
    // offsets of 0.5 and 3.
    QTest::newRow("a vertical asymptote is a line")
        << int(PoiValueAtZero) << int(PoiVerticalAsymptote) << 0.5 << 3.0 << true;
}

void TestPointOfInterest::sharedPlaces()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, dx);
    QFETCH(double, dy);
    const ZrOptionPOI options;
    const ZrPointOfInterest a = pointOf(first, 0.0, 0.0);
    const ZrPointOfInterest b = pointOf(second, dx, dy);
    // Asked both ways round, because the answer must not depend on which point is the caller.
    QTEST(a.sharesPlaceWith(b, &options), "shared");
    QTEST(b.sharesPlaceWith(a, &options), "shared");
}

void TestPointOfInterest::decodeDamage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("changed");
    // The "POI4" tag alone makes the link count as a point: keys that are absent or unreadable set
    // their fields to the missing values and do not keep the old ones. With another tag or none,
    // the point stays as it was.
    QTest::newRow("no keys") << "*PST*:POI4" << true;
    QTest::newRow("unreadable keys")
        << "*PST*:POI4;px:x;py:?;type:two;fn:;fn2:q;id:-;parameter:zz" << true;
    QTest::newRow("another type") << "*PST*:POI3;px:1;py:2;type:6" << false;
    QTest::newRow("no type") << "px:1;py:2;type:6" << false;
}

void TestPointOfInterest::decodeDamage()
{
    QFETCH(QString, link);
    QFETCH(bool, changed);
    // The fields start with values that differ from the missing ones, so a reset and an untouched
    // point can be told apart.
    ZrPointOfInterest point = pointOf(PoiMaximum, 1, 2, 3);
    point.functionIndex = 1;
    point.secondFunctionIndex = 1;
    point.index = 1;
    point.decode(link);
    if (!changed) {
        QCOMPARE(point.type, int(PoiMaximum));
        QCOMPARE(point.point.x, 1.0);
        QCOMPARE(point.functionIndex, qint16(1));
        return;
    }
    QCOMPARE(point.point.x, zrMissingValue);
    QCOMPARE(point.point.y, zrMissingValue);
    QCOMPARE(point.parameter, zrMissingValue);
    // A type of INT_MAX lies outside the known kinds, so an unreadable type cannot pass for one of
    // them, and its name is empty.
    QCOMPARE(point.type, INT_MAX);
    QCOMPARE(point.functionIndex, qint16(-1));
    QCOMPARE(point.secondFunctionIndex, qint16(-1));
    QCOMPARE(point.index, qint16(-1));
    QVERIFY(point.kindName(nullptr, true).isEmpty());
}

void TestPointOfInterest::byKind()
{
    QVector<ZrPointOfInterest> points;
    for (int type : {12, 2, 28, 6, 1})
        points << pointOf(type, 0, 0);
    // Orders by kind number alone, so the coordinates play no part.
    std::sort(points.begin(), points.end(), ZrPointOfInterest::byKind);
    QList<int> order;
    for (const ZrPointOfInterest &p : points)
        order << p.type;
    QCOMPARE(order, QList<int>({1, 2, 6, 12, 28}));
    // Two points of the same kind must compare as not less, even with different coordinates:
    // std::sort needs a strict order, and a comparison that answered true for equals would break
    // it.
    QVERIFY(!ZrPointOfInterest::byKind(pointOf(6, 0, 0), pointOf(6, 1, 1)));
}

void TestPointOfInterest::optionBlockBytes()
{
    const ZrOptionPOI options = numbered();
    // The block built by hand: tag, one version byte of 2, twelve 32-bit numbers and an end tag.
    // With a 4-byte length and two bytes per character, the tags take 26 and 30 bytes, so the
    // whole is 26 + 1 + 48 + 30 = 105 bytes.
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        prepared(out) << QStringLiteral("ZrOptionPOI") << quint8(2);
        for (int i = 1; i <= 12; ++i)
            out << qint32(i);
        out << QStringLiteral("/ZrOptionPOI/");
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepared(out) << options;
    }
    QCOMPARE(bytes, expected);
    ZrOptionPOI read;
    QDataStream in(bytes);
    prepared(in) >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(samePlaces(read, options));
    // The reader must consume the end tag as well; otherwise whatever follows the block in a
    // stream would be read from the wrong position.
    QVERIFY(in.atEnd());
}

void TestPointOfInterest::optionBlockDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Right tag but an older version number, which this reader refuses. The 9s match none of the
    // default places, so even one value taken over would be noticed.
    QByteArray version1;
    {
        QDataStream out(&version1, QIODevice::WriteOnly);
        prepared(out) << QStringLiteral("ZrOptionPOI") << quint8(1);
        for (int i = 1; i <= 12; ++i)
            out << qint32(9);
    }
    // Two letters of the tag are swapped, so its length is right and only its content is wrong.
    QByteArray wrongTag;
    {
        QDataStream out(&wrongTag, QIODevice::WriteOnly);
        prepared(out) << QStringLiteral("ZrOptionPIO") << quint8(2);
        for (int i = 1; i <= 12; ++i)
            out << qint32(9);
    }
    QByteArray whole;
    {
        QDataStream out(&whole, QIODevice::WriteOnly);
        prepared(out) << numbered();
    }
    QTest::newRow("version 1") << version1;
    QTest::newRow("wrong tag") << wrongTag;
    // The cuts fall in different parts of the 105 bytes: nothing at all, twice inside the tag (26
    // bytes), at 30 inside the first number, at 60 one byte into the ninth, and last a single byte
    // short of the end tag.
    for (int cut : {0, 5, 23, 30, 60, int(whole.size()) - 1})
        QTest::addRow("cut at %d", cut) << whole.left(cut);
}

void TestPointOfInterest::optionBlockDamage()
{
    QFETCH(QByteArray, bytes);
    ZrOptionPOI options;
    QDataStream in(bytes);
    prepared(in) >> options;
    QVERIFY(in.status() != QDataStream::Ok);
    // The target must keep its defaults even when the damage comes after all twelve numbers, so
    // the reader may assign nothing until the end tag has been read.
    QVERIFY(samePlaces(options, ZrOptionPOI()));
}

void TestPointOfInterest::optionLegacyForms()
{
    // Two legacy layouts with a 16-bit version: the plain one lists the numbers, the named one
    // puts a name before each. They have separate readers, and both must yield the record of
    // numbered().
    LegacyBytes plain;
    plain.text("ZrOptionPOI").i16(1);
    LegacyBytes named;
    named.text("ZrOptionPOI").i16(3);
    for (int i = 1; i <= 12; ++i) {
        plain.i32(i);
        named.text(QStringLiteral("DP%1").arg(i)).i32(i);
    }
    plain.text("/ZrOptionPOI/");
    named.text("/ZrOptionPOI/");

    ZrOptionPOI options;
    QDataStream plainIn(plain.bytes);
    QVERIFY(options.readLegacy(plainIn));
    QVERIFY(samePlaces(options, numbered()));

    ZrOptionPOI fromNamed;
    QDataStream namedIn(named.bytes);
    QVERIFY(fromNamed.readLegacyNamed(namedIn));
    QVERIFY(samePlaces(fromNamed, numbered()));

    // A wrong tag or a version of 0 reads nothing more and answers false.
    LegacyBytes old;
    old.text("ZrOptionPOI").i16(0).i32(5);
    ZrOptionPOI untouched;
    QDataStream oldIn(old.bytes);
    QVERIFY(!untouched.readLegacy(oldIn));
    QVERIFY(samePlaces(untouched, ZrOptionPOI()));
    // Reading stops right after the version: the four bytes of the number 5 are still unread.
    QCOMPARE(oldIn.device()->pos(), qint64(old.bytes.size() - 4));

    // A wrong end tag answers false but keeps the values read.
    QByteArray badEnd = plain.bytes;
    // The second last byte belongs to the end tag, so all twelve numbers come before the damage.
    // The legacy reader keeps them and only its answer is false, whereas the current block's
    // reader leaves the record alone.
    badEnd[badEnd.size() - 2] = 'X';
    ZrOptionPOI ended;
    QDataStream badIn(badEnd);
    QVERIFY(!ended.readLegacy(badIn));
    QVERIFY(samePlaces(ended, numbered()));

    // A record cut short leaves the record.
    ZrOptionPOI cut;
    // Twelve numbers need 48 bytes, so 30 bytes cannot hold them all. Here nothing is taken over,
    // not even the numbers that did fit before the cut.
    QDataStream cutIn(plain.bytes.left(30));
    QVERIFY(!cut.readLegacy(cutIn));
    QVERIFY(samePlaces(cut, ZrOptionPOI()));
}

// The generated .moc has to be included after the class, because the Q_OBJECT class is defined in
// a .cpp and not in a header.
ZR_TEST_MAIN(TestPointOfInterest)
#include "tst_zrpointofinterest.moc"
