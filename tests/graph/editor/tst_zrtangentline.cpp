/*
 * Checks tangent and secant lines laid over a graph: their slope, intercept, equation and label,
 * the clipped segment and marker that get drawn, hit testing, moving, and their binary formats.
 * Most tests build a fixture graph, add a line through a helper that also draws, and read the
 * results off the line, since the draw lays out the plane, compiles the function and recalculates
 * the line. Expected values come from closed forms or from separate numeric work in the tests. The
 * stream tests write blocks by hand and compare bytes, feed damaged or shortened input, and check
 * that the target keeps its old content.
 */
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEnvironment.h"
#include "ZrGraphFixture.h"
#include "ZrLegacyBytes.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrOverlayOptions.h"
#include "ZrTangentLine.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {
/// A line on function 0 of the fixture, recalculated after a page draw
/// (which lays the plane out and compiles the function).
ZrTangentLine *addLine(ZrGraphFixture &f, int kind, const QString &at, const QString &delta)
{
    auto *line = new ZrTangentLine;
    line->functionIndex = 0;
    line->kind = kind;
    line->atText = at;
    line->deltaText = delta;
    // A negative index means the graph refused the line, so it still belongs to the caller and is
    // freed here. Once accepted it belongs to the graph, and tests must not delete it. Callers
    // check for the null result.
    if (f.graph->addTangentLine(line) < 0) {
        delete line;
        return nullptr;
    }
    f.draw();
    return line;
}

// Collects what the callback writes into a byte array. The stream version is pinned because Qt
// encodes types such as QPen differently from version to version; readBytes must use the same one
// or the round trips break.
QByteArray bytesOf(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    write(out);
    return bytes;
}

/// A reader over the bytes; the stream's status after it.
QDataStream::Status readBytes(
    const QByteArray &bytes, const std::function<void(QDataStream &)> &read)
{
    // Returns the status instead of checking it, because some tests expect Ok, others
    // ReadCorruptData, and the truncation test anything but Ok.
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    read(in);
    return in.status();
}

// End tag of a line block, shared by the current and the legacy layouts.
const QString lineEnd = QStringLiteral("/ZrDerivativeFunction/");

/// A fixture whose plane takes angles in degrees or radians.
void setDegrees(ZrGraphFixture &f, bool degrees)
{
    // SetAllChange only marks the graph; the new unit takes effect at the next draw. Call this
    // before addLine, whose draw then computes the line in the right unit.
    f.graph->options.plane.angleSystem = degrees ? AngleSystemDegrees : AngleSystemRadians;
    f.graph->SetAllChange();
}

/// The slope and intercept texts of an equation "y = mx+ c" or "y = mx -c".
bool splitEquation(const QString &equation, QString &slope, QString &intercept)
{
    const qsizetype x = equation.indexOf(u'x');
    if (!equation.startsWith("y = ") || x < 0)
        return false;
    // Starts after the four characters of "y = " and stops at the x. For "y = 4x -3" the x is at
    // index 5, so the slope is "4" and the intercept "-3".
    slope = equation.mid(4, x - 4);
    intercept = equation.mid(x + 1).remove(u' ').remove(u'+');
    return true;
}

/// Whether a shown number is right to every place it shows: within half
/// its last place (and a little for the reference's own error) of exact.
bool rightToItsPlaces(const QString &shown, double exact, double referenceError)
{
    // The number of digits after the point sets the tolerance. "0.25" shows two places and may be
    // off by 0.005, "4" shows none and may be off by 0.5. Text that is not a number fails through
    // the read flag.
    bool read = false;
    const double value = shown.toDouble(&read);
    const qsizetype point = shown.indexOf(u'.');
    const int places = point < 0 ? 0 : int(shown.size() - point - 1);
    return read && std::fabs(value - exact) <= 0.5 * std::pow(10.0, -places) + referenceError;
}

/// Distance of a pixel from the drawn segment's line.
double offSegment(const ZrTangentLine &line, ZrVector pixel)
{
    // Cross product of the segment's direction with the vector to the pixel, divided by the
    // length. For a segment from (0, 0) to (4, 0) and the pixel (2, 3) that is 12 / 4 = 3. The
    // segment must not have zero length, as the division would then give no usable number.
    const ZrVector a = line.segmentStart, b = line.segmentEnd;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return std::fabs((b.x - a.x) * (a.y - pixel.y) - (a.x - pixel.x) * (b.y - a.y)) / length;
}

/// The fields of a line block from the point to the texts, by hand.
void writeLineFields(QDataStream &out, qint32 index)
{
    // The order is the format: point, second point, segment start, segment end, index, slope,
    // intercept, then the four texts. The index is a qint32 so that exactly four bytes are
    // written. Callers add the tag and version before it, and the pen, kind and end tag after it.
    out << 1.0 << 2.0 << 3.0 << 4.0 << 5.0 << 6.0 << 7.0 << 8.0 << index << 0.5 << -1.0
        << QString("lbl") << QString("eq") << QString("at") << QString("dt");
}

/// A newer-format (older false) or older-format legacy line.
ZrLegacyBytes legacyLine(bool older, const QString &end = lineEnd)
{
    // The older layout has no second point, no delta text and no kind, and stores a whole pen. The
    // newer one stores colour and width separately, with 35.2777... to a point, so twice that has
    // to read back as 2 points.
    ZrLegacyBytes b;
    b.text("ZrDerivativeFunction").i16(1).real(1).real(2);
    if (!older)
        b.real(3).real(4);
    b.real(5).real(6).real(7).real(8).i32(0).real(0.5).real(-1).text("lbl").text("eq").text("at");
    if (older)
        b.pen(2);
    else
        b.text("dt").i32(0).raw(quint32(0xFF00FF00)).real(2 * 35.27777777777777).i32(1);
    b.text(end);
    return b;
}
} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once for each row.
// Renaming only one of the two breaks the pair, and each QFETCH must match its column in name and
// type.
class TestZrTangentLine : public QObject
{
    Q_OBJECT

private slots:
    void recalculation_data();
    void recalculation();
    void exactTangents_data();
    void exactTangents();
    void withoutSlope_data();
    void withoutSlope();
    void largeValuesNearZero();
    void curveTangents_data();
    void curveTangents();
    void curveSecants_data();
    void curveSecants();
    void curveTangentsAgreeWithFiniteDifferences();
    void curveLineMovesAlongTheCurve();
    void pointAbovePlaneHasNoMarker();
    void undefinedPointDrawsNothing_data();
    void undefinedPointDrawsNothing();
    void clipping_data();
    void clipping();
    void noSegmentDrawsNoLine();
    void hitTestRewritesPointer();
    void moveBy_data();
    void moveBy();
    void usesConstant_data();
    void usesConstant();
    void outOfRangeIndex();
    void assignmentAndCopy();
    void lineStreamBytes();
    void listStreamBytes();
    void plainPenVersion();
    void damagedBlocks_data();
    void damagedBlocks();
    void truncationAtEveryByte();
    void legacyRecords_data();
    void legacyRecords();
    void optionRecordStreams();
    void copyFromKeepsItemsAndFreesRetired();
};

// Gives slope and intercept as numbers and also the exact texts, because spacing and sign
// placement are part of what is checked. A row's function, point and delta are typed as a user
// would type them.
void TestZrTangentLine::recalculation_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<bool>("withSet");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("twoMarkers");

    // The secant runs through x = 1 and x = 1 + 2 = 3, so the slope is (9 - 1) / 2 = 4 and the
    // intercept 1 - 4 = -3. A negative intercept is written " -3", a positive or zero one "+ 1" or
    // "+ 0".
    QTest::newRow("secant") << "y=x^2" << 1 << "1"
                            << "2" << false << 4.0 << -3.0 << "y = 4x -3"
                            << "(tri)/(trix) y=x^2   @(x =1  trix =2) = 4" << true;
    QTest::newRow("secant positive intercept")
        << "y=x^2+1" << 1 << "0"
        << "1" << false << 1.0 << 1.0 << "y = 1x+ 1"
        << "(tri)/(trix) y=x^2+1   @(x =0  trix =1) = 1" << true;
    // A secant whose points coincide has no quotient, so it is treated as the tangent: slope 2, no
    // delta in the label and a single marker.
    QTest::newRow("delta 0 is a tangent") << "y=x^2" << 1 << "1"
                                          << "0" << false << 2.0 << -1.0 << "y = 2x -1"
                                          << "y=x^2   @(x =1) = 2" << false;
    // The constant a is 1.5 in the test, so the slope is 2 * 1.5 = 3 and the intercept 2.25 - 4.5
    // = -2.25. With a constant set the label shows the value in place of the letter, and the
    // function text appears as y=x^(2).
    QTest::newRow("constant shown by value") << "y=x^2" << 0 << "a"
                                             << "1" << true << 3.0 << -2.25 << "y = 3x -2.25"
                                             << "y=x^(2)   @(x =1.5) = 3" << false;
    QTest::newRow("half slope") << "y=0.5x-1" << 0 << "0"
                                << "1" << false << 0.5 << -1.0 << "y = 0.5x -1"
                                << "y=0.5x-1   @(x =0) = 0.5" << false;
    QTest::newRow("intercept 0") << "y=x^2" << 1 << "0"
                                 << "1" << false << 1.0 << 0.0 << "y = 1x+ 0"
                                 << "(tri)/(trix) y=x^2   @(x =0  trix =1) = 1" << true;
}

void TestZrTangentLine::recalculation()
{
    QFETCH(QString, function);
    QFETCH(int, kind);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(bool, withSet);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    QFETCH(QString, equation);
    QFETCH(QString, label);
    QFETCH(bool, twoMarkers);

    ZrGraphFixture f({function});
    // Constant 0 is the letter a. It matters only for the row that passes the set; the others
    // recalculate with a null set.
    f.constants.constant(0)->setValue(1.5);
    ZrTangentLine *line = addLine(f, kind, at, delta);
    QVERIFY(line);
    // The draw in addLine has already recalculated the line. This second call chooses whether
    // constants are supplied, and therefore whether the display texts hold the letter or its
    // value.
    line->recalculate(f.graph.get(), withSet ? &f.constants : nullptr);
    QVERIFY(line->valid);
    QCOMPARE(line->function, &f.function(0));
    QVERIFY(qAbs(line->slope - slope) < 1e-5);
    QVERIFY(qAbs(line->intercept - intercept) < 1e-5);
    QCOMPARE(line->equation, equation);
    QCOMPARE(line->label, label);
    QCOMPARE(line->isProperSecant(), twoMarkers);
    QCOMPARE(line->atDisplay, withSet ? QString("1.5") : at);
    QCOMPARE(f.graph->tangentLines.equationText(0, nullptr), equation);
    // The list's text carries a "d/dx " prefix for tangents that the line's own label does not
    // have. It goes by isProperSecant, so a secant of delta 0 gets the prefix too.
    QCOMPARE(f.graph->tangentLines.labelText(0, nullptr).startsWith("d/dx "), !twoMarkers);
    // Indices below and beyond the list give empty texts; with one line present, both -1 and 1 are
    // out of range.
    QCOMPARE(f.graph->tangentLines.labelText(-1, nullptr), QString());
    QCOMPARE(f.graph->tangentLines.equationText(-1, nullptr), QString());
    QCOMPARE(f.graph->tangentLines.equationText(1, nullptr), QString());
    ZrVector p(0, 10);
    f.graph->tangentLines.snapToLine(p, 0);
    // Uses p.x as it is after the call, because snapping may move both coordinates; what counts is
    // that the result lies on the line.
    QVERIFY(qAbs(p.y - (line->slope * p.x + line->intercept)) < 1e-9);
}

// Each row's intercept is f(a) - slope * a. At x = -2 the parabola gives 4 - 4 * 2 = -4, and at x
// = 1000 it gives 1000000 - 2000000 = -1000000.
void TestZrTangentLine::exactTangents_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("at");
    QTest::addColumn<double>("slope");
    QTest::addColumn<QString>("equation");

    QTest::newRow("parabola") << "y=x^2"
                              << "-2" << -4.0 << "y = -4x -4";
    QTest::newRow("parabola far out") << "y=x^2"
                                      << "1000" << 2000.0 << "y = 2000x -1000000";
    // The intercept here is -0.000001, the last value that six decimal places can show, so a tiny
    // error in slope or value would be visible in the text.
    QTest::newRow("parabola near 0") << "y=x^2"
                                     << "0.001" << 0.002 << "y = 0.002x -0.000001";
    QTest::newRow("cubic") << "y=x^3"
                           << "1" << 3.0 << "y = 3x -2";
    // The slope is exactly 0 and must be shown as "0x", neither dropped nor written with a minus
    // sign from rounding.
    QTest::newRow("turning point") << "y=x^3-3x"
                                   << "1" << 0.0 << "y = 0x -2";
    QTest::newRow("line") << "y=2x+3"
                          << "5" << 2.0 << "y = 2x+ 3";
    QTest::newRow("sine") << "y=sin(x)"
                          << "0" << 1.0 << "y = 1x+ 0";
    QTest::newRow("cosine at pi") << "y=cos(x)"
                                  << "pi" << 0.0 << "y = 0x -1";
    QTest::newRow("exponential") << "y=e^x"
                                 << "0" << 1.0 << "y = 1x+ 1";
    QTest::newRow("logarithm") << "y=ln(x)"
                               << "1" << 1.0 << "y = 1x -1";
    QTest::newRow("root") << "y=sqrt(x)"
                          << "4" << 0.25 << "y = 0.25x+ 1";
    QTest::newRow("reciprocal") << "y=1/x"
                                << "2" << -0.25 << "y = -0.25x+ 1";
    // The slope is -1 / 0.01^2 = -10000 and the intercept 100 + 10000 * 0.01 = 200. A difference
    // step of ordinary size would reach across the pole at 0.
    QTest::newRow("reciprocal near its pole") << "y=1/x"
                                              << "0.01" << -10000.0 << "y = -10000x+ 200";
    // Near a pole, a domain end and a fast oscillation the steps follow the
    // point; values from mpmath (40 digits): -1/x^2, sec^2 x, 1/(2 sqrt x).
    QTest::newRow("reciprocal at a thousandth") << "y=1/x"
                                                << "0.001" << -1000000.0 << "y = -1000000x+ 2000";
    QTest::newRow("tangent near its pole")
        << "y=tan(x)"
        << "1.57" << 1576948.2207970818589 << "y = 1576948.220797x -2474552.94106";
    QTest::newRow("root near its end") << "y=sqrt(x)"
                                       << "0.0001" << 50.0 << "y = 50x+ 0.005";
    QTest::newRow("fast sine") << "y=sin(1000x)"
                               << "0" << 1000.0 << "y = 1000x+ 0";
    // A value large against the step: the one-sided quotients differ by
    // the rounding of f there, which is no corner. y = 100 + a^2 - 2a x.
    QTest::newRow("large value at a tenth") << "y=100-x^2"
                                            << "0.1" << -0.2 << "y = -0.2x+ 100.01";
    QTest::newRow("large value at a hundredth") << "y=100-x^2"
                                                << "0.01" << -0.02 << "y = -0.02x+ 100.0001";
    QTest::newRow("large value at a twentieth") << "y=100-x^2"
                                                << "0.05" << -0.1 << "y = -0.1x+ 100.0025";
    // The intercept's sign is that of the number shown (-5.6e-17 here).
    QTest::newRow("third") << "y=x/3"
                           << "1" << 1.0 / 3 << "y = 0.333333x+ 0";
    // Six significant digits where six places would show none: e^-20 and
    // 21e^-20 by python3 math (2.061153622438558e-09, 4.328422607120972e-08).
    QTest::newRow("small slope") << "y=e^x"
                                 << "-20" << 2.061153622438558e-9
                                 << "y = 0.00000000206115x+ 0.0000000432842";
    QTest::newRow("small negative slope")
        << "y=e^(-x)"
        << "20" << -2.061153622438558e-9 << "y = -0.00000000206115x+ 0.0000000432842";
}

void TestZrTangentLine::exactTangents()
{
    // Every digit of the slope and the intercept the equation shows is
    // right, also where the slope is found from neighbouring values only.
    QFETCH(QString, function);
    QFETCH(QString, at);
    QFETCH(double, slope);
    QFETCH(QString, equation);
    ZrGraphFixture f({function});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, at, "1");
    QVERIFY(line && line->valid && line->defined);
    QCOMPARE(line->equation, equation);
    // The bound is relative for steep lines and absolute for flat ones: a slope of -1000000 may be
    // off by 0.001, one below 1 by 1e-9. For slopes near 2e-9 that is loose, and the comparison of
    // the equation text above is the stricter check.
    QVERIFY2(qAbs(line->slope - slope) <= 1e-9 * qMax(1.0, qAbs(slope)),
        qPrintable(QString::number(line->slope, 'g', 17)));
    // The label must end with the same slope digits as the equation, so both have to be formatted
    // from one value in one way.
    const QString slopeText = equation.mid(4, equation.indexOf(u'x') - 4);
    QVERIFY(line->label.endsWith(") = " + slopeText));
    // A secant of delta 0 is the same tangent.
    ZrTangentLine *secant = addLine(f, ZrTangentLine::Secant, at, "0");
    QVERIFY(secant);
    QCOMPARE(secant->equation, equation);
}

// Covers the three outcomes where no ordinary derivative exists: no tangent at all, a vertical
// line written "x = ...", and a one-sided slope at the closed end of a domain. The drawn column is
// false only for the first of these.
void TestZrTangentLine::withoutSlope_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<bool>("drawn");
    // A corner has no tangent; an unbounded slope (both sides, or the one
    // side at a domain end) the vertical line.
    QTest::newRow("corner") << "y=abs(x)"
                            << "0"
                            << "No tangent" << false;
    QTest::newRow("corner off the origin") << "y=abs(x-2)-1"
                                           << "2"
                                           << "No tangent" << false;
    QTest::newRow("cube root") << "y=x^(1/3)"
                               << "0"
                               << "x = 0" << true;
    QTest::newRow("root at its end") << "y=sqrt(x)"
                                     << "0"
                                     << "x = 0" << true;
    // A typed domain holds its closed ends (a one-sided slope there), not
    // its open ones nor the points outside.
    QTest::newRow("outside the typed domain") << "y=x^2;[2,4]"
                                              << "0"
                                              << "No tangent" << false;
    QTest::newRow("open end") << "y=x^2;(2,4]"
                              << "2"
                              << "No tangent" << false;
    // At the closed end x = 2 the slope comes from the inside alone: 2 * 2 = 4, with intercept 4 -
    // 8 = -4. The open end in the row above has no point there and so no tangent.
    QTest::newRow("closed end") << "y=x^2;[2,4]"
                                << "2"
                                << "y = 4x -4" << true;
    QTest::newRow("smooth minimum") << "y=x^2"
                                    << "0"
                                    << "y = 0x+ 0" << true;
}

void TestZrTangentLine::withoutSlope()
{
    QFETCH(QString, function);
    QFETCH(QString, at);
    QFETCH(QString, equation);
    QFETCH(bool, drawn);
    ZrGraphFixture f({function});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, at, "1");
    QVERIFY(line && line->valid);
    QCOMPARE(line->equation, equation);
    // A word the program writes is quoted for the equation syntax, so no
    // constant is read in it; the stored text keeps the bare word.
    QCOMPARE(f.graph->tangentLines.equationText(0, nullptr),
        equation == "No tangent" ? QStringLiteral("\"No tangent\"") : equation);
    ZrConstantSet constants;
    // "tangent" contains an a and "Undefined" a d. With those constants set to 7, a word left
    // unquoted could have its letters replaced by values, which the text comparisons below would
    // show.
    for (const char letter : {'a', 'd', 'm'})
        constants.constantForLetter(QLatin1Char(letter))->setValue(7);
    const QString label = f.graph->tangentLines.labelText(0, &constants);
    // Labels of lines with a slope are only required to end with an empty string, which is always
    // true, so the quoted word is tested just for the rows without a slope.
    QVERIFY2(
        label.endsWith(equation.startsWith("y =") ? QString() : QStringLiteral("\"Undefined\"")),
        qPrintable(label));
    if (equation == "No tangent")
        QCOMPARE(
            f.graph->tangentLines.equationText(0, &constants), QStringLiteral("\"No tangent\""));
    // A vertical line counts as defined and has a segment although it has no finite slope; only
    // "No tangent" turns both off. Code that reads the slope must therefore look at vertical as
    // well as defined.
    QCOMPARE(line->defined, drawn);
    QCOMPARE(line->hasSegment, drawn);
    const bool vertical = equation.startsWith("x =");
    QCOMPARE(line->vertical, vertical);
    QCOMPARE(line->label.endsWith(") = Undefined"), !equation.startsWith("y ="));
    if (vertical) {
        QCOMPARE(line->segmentStart.x, line->segmentEnd.x);
        // Both vertical rows touch at x = 0, and the expected pixel and snapped point are fixed to
        // that. A new row with a vertical line elsewhere would need these values taken from its
        // data.
        QCOMPARE(line->segmentStart.x, f.graph->plane.valueToPixel(ZrVector(0, 0)).x);
        ZrVector p(3, 4);
        line->snapToLine(p);
        // Snapping to a vertical line changes x alone: (3, 4) becomes (0, 4).
        QCOMPARE(p, ZrVector(0, 4));
    }
}

// Four offsets, four functions and six points make 96 cases. A large constant term makes rounding
// in f large compared with the change of f over a small step, which could be mistaken for a corner
// or spoil the slope's digits.
void TestZrTangentLine::largeValuesNearZero()
{
    // Smooth functions whose value is large against the point: each has its
    // tangent, of the slope the derivative gives (computed here by hand).
    struct Case
    {
        QString text;
        std::function<double(double)> slope;
    };
    QVector<Case> cases;
    for (const double a : {1e2, 1e4, -3e5, 1e7}) {
        // With 17 significant digits 1e7 is written 10000000, without an exponent letter inside
        // the formula text.
        const QString c = QString::number(a, 'g', 17);
        cases.append({c + "-x^2", [](double x) { return -2 * x; }});
        cases.append({c + "+3x^3-x", [](double x) { return 9 * x * x - 1; }});
        cases.append({c + "+sin(x)", [](double x) { return std::cos(x); }});
        // Here the offset is a factor and so belongs to the derivative too: a / 5 * e^(x / 5). It
        // is captured by value because the stored function outlives this pass of the loop.
        cases.append({c + "*e^(x/5)", [a](double x) { return a / 5 * std::exp(x / 5); }});
    }
    for (const Case &c : std::as_const(cases)) {
        for (const double x : {-0.07, 0.001, 0.01, 0.05, 0.1, 0.3}) {
            ZrGraphFixture f({"y=" + c.text});
            const QString at = QString::number(x, 'g', 17);
            ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, at, "1");
            QVERIFY(line && line->valid);
            // A smooth function must be reported neither as a corner nor as vertical, whatever the
            // size of its offset.
            QVERIFY2(line->defined && !line->vertical, qPrintable(c.text + " at " + at));
            const double exact = c.slope(x);
            // Every digit of the slope shown is right.
            const QString shown = line->equation.mid(4, line->equation.indexOf(u'x') - 4);
            const qsizetype point = shown.indexOf(u'.');
            // The tolerance follows the digits shown, as in rightToItsPlaces, with a small
            // allowance of 1e-12 for the reference value's own rounding.
            const int places = point < 0 ? 0 : int(shown.size() - point - 1);
            bool read = false;
            const double value = shown.toDouble(&read);
            QVERIFY2(read, qPrintable(line->equation));
            QVERIFY2(std::fabs(value - exact) <= 0.5 * std::pow(10.0, -places) + 1e-12,
                qPrintable(c.text + " at " + at + ": " + line->equation));
        }
    }
}

// Each row gives the equation text and the exact point on the curve. The at column is the
// parameter in the plane's angle unit, not an x coordinate, so the same ellipse point is listed as
// 90 in degrees and pi/2 in radians.
void TestZrTangentLine::curveTangents_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // A parametric or polar curve is touched at its point of the parameter,
    // dy/dx = (dy/dt)/(dx/dt). References from sympy (exact forms, 20
    // digits): the ellipse's slope is -(2/3)cot t, its intercept 2/sin t.
    const QString ellipse = QStringLiteral("x=3cos(t);y=2sin(t)");
    QTest::newRow("ellipse at 0 degrees") << ellipse << true << "0"
                                          << "x = 3" << 3.0 << 0.0;
    QTest::newRow("ellipse at 3 degrees")
        << ellipse << true << "3"
        << "y = -12.720758x+ 38.214645" << 2.9958886042637216214 << 0.10467191248588766544;
    QTest::newRow("ellipse at 90 degrees") << ellipse << true << "90"
                                           << "y = 0x+ 2" << 0.0 << 2.0;
    // At 150 degrees cot t is -1.7320508 and sin t is 0.5, so the slope is 1.154701 and the
    // intercept 2 / 0.5 = 4.
    QTest::newRow("ellipse at 150 degrees") << ellipse << true << "150"
                                            << "y = 1.154701x+ 4" << -2.5980762113533159403 << 1.0;
    QTest::newRow("ellipse at 180 degrees") << ellipse << true << "180"
                                            << "x = -3" << -3.0 << 0.0;
    QTest::newRow("ellipse at 225 degrees")
        << ellipse << true << "225"
        << "y = -0.666667x -2.828427" << -2.1213203435596425732 << -1.4142135623730950488;
    QTest::newRow("ellipse at 0 radians") << ellipse << false << "0"
                                          << "x = 3" << 3.0 << 0.0;
    QTest::newRow("ellipse at pi/4 radians")
        << ellipse << false << "pi/4"
        << "y = -0.666667x+ 2.828427" << 2.1213203435596425732 << 1.4142135623730950488;
    QTest::newRow("ellipse at 1 radian")
        << ellipse << false << "1"
        << "y = -0.428062x+ 2.37679" << 1.6209069176044191522 << 1.6829419696157930133;
    QTest::newRow("ellipse at pi/2 radians") << ellipse << false << "pi/2"
                                             << "y = 0x+ 2" << 0.0 << 2.0;
    QTest::newRow("ellipse at 2 radians")
        << ellipse << false << "2"
        << "y = 0.305105x+ 2.1995" << -1.2484405096414271610 << 1.8185948536513633908;
    // r = 2cos(theta), the circle through the origin about (1, 0): vertical
    // at (2, 0) and at the origin, where r is 0 but the curve moves.
    const QString circle = QStringLiteral("r=2cos(\u03B8)");
    QTest::newRow("polar circle at 0") << circle << false << "0"
                                       << "x = 2" << 2.0 << 0.0;
    // The point is (1.5, 0.8660254) on the circle about (1, 0). The tangent is perpendicular to
    // the radius, so the slope is -0.5 / 0.8660254 = -0.57735 and the intercept 0.8660254 +
    // 0.8660254 = 1.732051.
    QTest::newRow("polar circle at pi/6")
        << circle << false << "pi/6"
        << "y = -0.57735x+ 1.732051" << 1.5 << 0.86602540378443864676;
    QTest::newRow("polar circle at pi/4") << circle << false << "pi/4"
                                          << "y = 0x+ 1" << 1.0 << 1.0;
    QTest::newRow("polar circle at pi/2") << circle << false << "pi/2"
                                          << "x = 0" << 0.0 << 0.0;
    QTest::newRow("polar circle at 60 degrees")
        << circle << true << "60"
        << "y = 0.57735x+ 0.57735" << 0.5 << 0.86602540378443864676;
    // theta = r, the spiral taken at its r: x = r cos r, y = r sin r.
    const QString spiral = QStringLiteral("\u03B8=r");
    // With dx/dr = cos r - r sin r = -0.301169 and dy/dr = sin r + r cos r = 1.381773 at r = 1,
    // the slope is -4.588038.
    QTest::newRow("spiral at r = 1")
        << spiral << false << "1"
        << "y = -4.588038x+ 3.320398" << 0.54030230586813972 << 0.84147098480789651;
    QTest::newRow("spiral at r = 2")
        << spiral << false << "2"
        << "y = -0.034458x+ 1.789916" << -0.83229367309428477 << 1.8185948536513634;
    // The cardioid's cusp at the origin and x = t^2, y = t^3 at t = 0: both
    // coordinates stand still, there is no tangent.
    const QString cardioid = QStringLiteral("r=1+cos(\u03B8)");
    // At pi/2 r is 1 and dr/dtheta is -1, so dx and dy are both -1 and the slope is 1 through the
    // point (0, 1).
    QTest::newRow("cardioid at pi/2") << cardioid << false << "pi/2"
                                      << "y = 1x+ 1" << 0.0 << 1.0;
    QTest::newRow("cardioid at 2")
        << cardioid << false << "2"
        << "y = 7.015253x+ 2.235383" << -0.24296864697894834432 << 0.53089617917171756971;
    QTest::newRow("cardioid's cusp") << cardioid << false << "pi"
                                     << "No tangent" << 0.0 << 0.0;
    QTest::newRow("cardioid's cusp in degrees") << cardioid << true << "180"
                                                << "No tangent" << 0.0 << 0.0;
    const QString cusp = QStringLiteral("x=t^2;y=t^3");
    QTest::newRow("cusp") << cusp << false << "0"
                          << "No tangent" << 0.0 << 0.0;
    // Away from t = 0 the slope is 3t^2 / 2t = 1.5t. At t = 1 that gives 1.5 and an intercept of 1
    // - 1.5 = -0.5; at t = -2 it gives -3 and -8 + 12 = 4.
    QTest::newRow("beside the cusp") << cusp << false << "1"
                                     << "y = 1.5x -0.5" << 1.0 << 1.0;
    QTest::newRow("before the cusp") << cusp << false << "-2"
                                     << "y = -3x+ 4" << 4.0 << -8.0;
    // x = sqrt(t), y = t is y = x^2 for x >= 0: at t = 0 dx/dt runs off and
    // the tangent is y = 0; before 0 the curve has no point.
    const QString half = QStringLiteral("x=sqrt(t);y=t");
    QTest::newRow("where dx/dt runs off") << half << false << "0"
                                          << "y = 0x+ 0" << 0.0 << 0.0;
    // Where the curve has no point, both coordinates hold zrMissingValue. The test subtracts the
    // expected from the actual coordinate, so the marker value has to be an ordinary number; a NaN
    // would fail the comparison.
    QTest::newRow("no point") << half << false << "-1"
                              << "No tangent" << zrMissingValue << zrMissingValue;
}

void TestZrTangentLine::curveTangents()
{
    QFETCH(QString, function);
    QFETCH(bool, degrees);
    QFETCH(QString, at);
    QFETCH(QString, equation);
    QFETCH(double, x);
    QFETCH(double, y);
    ZrGraphFixture f({function});
    // Has to come before addLine, whose draw computes the line from the parameter in the unit set
    // here.
    setDegrees(f, degrees);
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, at, "1");
    QVERIFY(line && line->valid);
    QCOMPARE(line->equation, equation);
    // The marker is the curve's point of the parameter (the plane's degree
    // is 1/57.29577951 radian, which moves it by up to 1e-9 here).
    const double near = degrees ? 1e-9 : 1e-12;
    QVERIFY2(std::fabs(line->point.x - x) < near && std::fabs(line->point.y - y) < near,
        qPrintable(
            QString("(%1, %2)").arg(line->point.x, 0, 'g', 17).arg(line->point.y, 0, 'g', 17)));
    const QString variable = function.startsWith("r=") ? QStringLiteral("\u03B8")
        : function.contains(u'\u03B8')                 ? QStringLiteral("r")
                                                       : QStringLiteral("t");
    QString slopeText, interceptText;
    const bool finite = splitEquation(equation, slopeText, interceptText);
    // The label shows the parameter as a plain number, so a typed "pi/4" appears as its value and
    // not as the text.
    QCOMPARE(line->atDisplay, formatPlainNumber(parseLocaleNumber(at, nullptr)));
    QVERIFY2(line->label.endsWith("   @(" + variable + " =" + line->atDisplay
                 + ") = " + (finite ? slopeText : "Undefined")),
        qPrintable(line->label));
    QCOMPARE(line->vertical, equation.startsWith("x ="));
    const bool drawn = equation != "No tangent";
    QCOMPARE(line->defined, drawn);
    QCOMPARE(line->hasSegment, drawn);
    if (!drawn)
        return;
    // The line drawn runs through the marker, vertical for x = ...
    const ZrVector marker = f.graph->plane.valueToPixel(line->point);
    QVERIFY(line->markerPixel == marker);
    QVERIFY(offSegment(*line, marker) < 1e-6);
    if (line->vertical) {
        QCOMPARE(line->segmentStart.x, line->segmentEnd.x);
    } else {
        // Turns the drawn pixels back into plane values, so the slope on the screen is compared
        // with the slope in the text. This would catch a segment computed with a swapped axis or a
        // wrong scale even if the equation were right.
        const ZrVector a = f.graph->plane.pixelToValue(line->segmentStart.toQPointF(), false);
        const ZrVector b = f.graph->plane.pixelToValue(line->segmentEnd.toQPointF(), false);
        const double drawnSlope = (b.y - a.y) / (b.x - a.x);
        // The text holds at most six places here, so it may be off by half a millionth; the bound
        // of 1e-6 * (1 + slope) leaves room for that and for the way through pixels.
        QVERIFY2(std::fabs(drawnSlope - slopeText.toDouble()) < 1e-6 * (1 + std::fabs(drawnSlope)),
            qPrintable(QString::number(drawnSlope, 'g', 17)));
    }
}

// The delta is added to the parameter, not to x. From 0 to 90 degrees the ellipse goes from (3, 0)
// to (0, 2), slope -2/3; from 30 to -30 degrees both points have x = 3cos(30) = 2.598076, so the
// secant is vertical.
void TestZrTangentLine::curveSecants_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("label");
    // Through the curve's points of t and t + delta: (3, 0) and (0, 2); the
    // points of t = 30 and -30 degrees lie above each other.
    QTest::newRow("quarter of the ellipse")
        << "x=3cos(t);y=2sin(t)"
        << "0"
        << "90"
        << "y = -0.666667x+ 2"
        << "(tri)/(trix) x=3cos(t);y=2sin(t)   @(t =0  trit =90) = -0.666667";
    QTest::newRow("above each other") << "x=3cos(t);y=2sin(t)"
                                      << "30"
                                      << "-60"
                                      << "x = 2.598076"
                                      << "(tri)/(trix) x=3cos(t);y=2sin(t)   @(t =30  trit =-60) = "
                                         "Undefined";
    QTest::newRow("delta 0 is the tangent") << "x=3cos(t);y=2sin(t)"
                                            << "150"
                                            << "0"
                                            << "y = 1.154701x+ 4"
                                            << "x=3cos(t);y=2sin(t)   @(t =150) = 1.154701";
}

void TestZrTangentLine::curveSecants()
{
    QFETCH(QString, function);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QString, equation);
    QFETCH(QString, label);
    ZrGraphFixture f({function});
    // All rows state their angles in degrees, so the unit is fixed here rather than given as a
    // column.
    setDegrees(f, true);
    ZrTangentLine *line = addLine(f, ZrTangentLine::Secant, at, delta);
    QVERIFY(line && line->valid && line->defined && line->hasSegment);
    QCOMPARE(line->equation, equation);
    QCOMPARE(line->label, label);
    // Both markers sit on the ellipse.
    for (const ZrVector p : {line->point, line->secondPoint})
        QVERIFY(std::fabs(p.x * p.x / 9 + p.y * p.y / 4 - 1) < 1e-12);
    const QString quoted = f.graph->tangentLines.labelText(0, nullptr);
    // Reads as an implication: if the plain label ends with Undefined, the list's text must end
    // with the word in quotes. Rows with a slope pass without a check.
    QVERIFY2(!label.endsWith("Undefined") || quoted.endsWith("\"Undefined\""), qPrintable(quoted));
}

void TestZrTangentLine::curveTangentsAgreeWithFiniteDifferences()
{
    // Ellipses, Lissajous figures and roses in both angle units, each at
    // parameters spread over a turn: every digit of the slope and the
    // intercept shown agrees with dy/dx of the formulas, differentiated
    // here by a five-point difference in radians; vertical lines and
    // missing tangents only where dx/dt is 0 there.
    struct Curve
    {
        QString text;
        bool polar;
        // x and y of the radian parameter and of the radians of the plane's
        // unit (polar: r of theta).
        std::function<double(double, double)> x, y;
    };
    // Six ellipses, six Lissajous figures and three roses, each in two units at 12 parameters,
    // give 360 lines.
    QVector<Curve> curves;
    for (const double a : {1.0, 3.0, 7.0}) {
        for (const double b : {0.5, 4.0}) {
            curves.append({QString("x=%1cos(t);y=%2sin(t)+1").arg(a).arg(b), false,
                [a](double s, double) { return a * std::cos(s); },
                [b](double s, double) { return b * std::sin(s) + 1; }});
        }
    }
    for (const int p : {1, 2, 3}) {
        for (const int q : {2, 5}) {
            // The phase is an angle of the plane's unit.
            curves.append({QString("x=4sin(%1t+0.5);y=3sin(%2t)").arg(p).arg(q), false,
                [p](double s, double unit) { return 4 * std::sin(p * s + 0.5 * unit); },
                [q](double s, double) { return 3 * std::sin(q * s); }});
        }
    }
    for (const int k : {2, 3, 5}) {
        // A rose has no y function because the point lambda uses x as the radius for polar curves
        // and returns before y could be called. Calling an empty std::function would throw.
        curves.append({QString("r=5cos(%1\u03B8)").arg(k), true,
            [k](double s, double) { return 5 * std::cos(k * s); }, nullptr});
    }
    for (const bool degrees : {false, true}) {
        // Factor from the plane's unit to radians. It scales the parameter and also the 0.5 phase
        // in the Lissajous text, which means half a degree when the plane is in degrees.
        const double unit = degrees ? zrPi / 180 : 1.0;
        for (const Curve &c : std::as_const(curves)) {
            const auto point = [&c, unit](double s) {
                if (!c.polar)
                    return ZrVector(c.x(s, unit), c.y(s, unit));
                const double r = c.x(s, unit);
                return ZrVector(r * std::cos(s), r * std::sin(s));
            };
            const auto derivative = [&point](double s, bool y) {
                constexpr double h = 1e-3;
                const auto at = [&](double u) { return y ? point(u).y : point(u).x; };
                // Five-point central difference, with an error that shrinks as h^4. For a straight
                // line of slope 1 it gives (8 * 2h - 4h) / 12h = 1.
                return (8 * (at(s + h) - at(s - h)) - (at(s + 2 * h) - at(s - 2 * h))) / (12 * h);
            };
            ZrGraphFixture f({c.text});
            setDegrees(f, degrees);
            // The lines below never join the graph, so no draw recalculates them. This one draw
            // lays out the plane and compiles the function, and recalculate is then called
            // directly on each line.
            f.draw();
            for (int i = 0; i < 12; ++i) {
                // The odd start and step spread the parameters from 7.3 to 336.2 degrees, or from
                // 0.13 to 5.861 radians, within one turn and off the round angles that the table
                // of exact rows already covers.
                const double t = degrees ? 7.3 + 29.9 * i : 0.13 + 0.521 * i;
                const QString at = QString::number(t, 'g', 17);
                ZrTangentLine line;
                line.functionIndex = 0;
                line.atText = at;
                line.recalculate(f.graph.get(), nullptr);
                const QString where = c.text + (degrees ? " in degrees" : "") + " at " + at;
                QVERIFY2(line.valid, qPrintable(where));
                const double s = t * unit;
                const ZrVector exactPoint = point(s);
                // The plane's degree is 1/57.29577951 radian.
                const double near = degrees ? 1e-8 : 1e-12;
                QVERIFY2(std::fabs(line.point.x - exactPoint.x) < near
                        && std::fabs(line.point.y - exactPoint.y) < near,
                    qPrintable(where));
                const double dx = derivative(s, false), dy = derivative(s, true);
                // Near dx/dt = 0 the quotient dy/dx is too sensitive for a digit comparison. It is
                // enough there that the line is vertical, absent or very steep, and the remaining
                // checks are skipped.
                if (std::fabs(dx) < 1e-3) {
                    QVERIFY2(line.vertical || line.equation == "No tangent"
                            || std::fabs(line.slope) > 100,
                        qPrintable(where + ": " + line.equation));
                    continue;
                }
                const double slope = dy / dx;
                const double intercept = exactPoint.y - slope * exactPoint.x;
                // The difference's own error, carried through the quotient.
                const double error = 1e-9 * (1 + std::fabs(slope)) / std::fabs(dx);
                QString slopeText, interceptText;
                QVERIFY2(splitEquation(line.equation, slopeText, interceptText),
                    qPrintable(where + ": " + line.equation));
                // The intercept is y - slope * x, so an error in the slope reaches it multiplied
                // by x; its allowance grows by the factor 1 + |x|.
                QVERIFY2(rightToItsPlaces(slopeText, slope, error)
                        && rightToItsPlaces(
                            interceptText, intercept, error * (1 + std::fabs(exactPoint.x))),
                    qPrintable(where + ": " + line.equation + " against "
                        + QString::number(slope, 'g', 12) + ", "
                        + QString::number(intercept, 'g', 12)));
                // No fewer than three places where the curve is smooth.
                QVERIFY2(slopeText.indexOf(u'.') < 0
                        || slopeText.size() - slopeText.indexOf(u'.') > 3
                        || std::fabs(slope * 1000 - std::round(slope * 1000)) < 1e-6,
                    qPrintable(where + ": " + line.equation));
            }
        }
    }
}

void TestZrTangentLine::curveLineMovesAlongTheCurve()
{
    // Dragged, the line takes the parameter of the curve's point nearest
    // the pointer; the arrow keys step the parameter.
    ZrGraphFixture f({"x=3cos(t);y=2sin(t)"});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, "1", "1");
    QVERIFY(line && line->onParameter);
    // The step of 0.5 is added to the parameter, 1 + 0.5 = 1.5. The vertical amount of 7 has no
    // effect on the result.
    f.graph->tangentLines.moveItemBy(0, 0.5, 7.0, 0);
    QCOMPARE(line->atText, QString("1.5"));
    ZrMouseRec press, current;
    current.value = ZrVector(0.05, 2.4);
    f.graph->tangentLines.dragItem(0, press, current, 0);
    // The drag changes the typed parameter; the point checked below is up to date only after the
    // graph is marked and drawn again.
    f.graph->SetAllChange();
    f.draw();
    // The parameter whose point lies nearest (0.05, 2.4) on the page, by a
    // dense scan of the ellipse's pixels.
    const auto pixelDistance = [&f](double t) {
        // Distance is measured in pixels, because nearest on the page and nearest in plane units
        // differ when the axes are scaled differently.
        const ZrVector at = f.graph->plane.valueToPixel(ZrVector(3 * std::cos(t), 2 * std::sin(t)));
        const ZrVector to = f.graph->plane.valueToPixel(ZrVector(0.05, 2.4));
        return std::hypot(at.x - to.x, at.y - to.y);
    };
    double nearest = 0;
    // The scan's step of 1e-6 limits how well it finds the minimum, which is why the parameter is
    // compared with a tolerance of 2e-6. A coarser step would need a wider one.
    for (double t = 0; t < 2 * zrPi; t += 1e-6) {
        if (pixelDistance(t) < pixelDistance(nearest))
            nearest = t;
    }
    bool read = false;
    const double t = line->atText.toDouble(&read);
    QVERIFY2(read && std::fabs(t - nearest) < 2e-6,
        qPrintable(line->atText + " against " + QString::number(nearest, 'g', 10)));
    QVERIFY(std::fabs(line->point.x - 3 * std::cos(t)) < 1e-12);
    // A y = f(x) line still follows the pointer's x.
    ZrGraphFixture g({"y=x^2"});
    ZrTangentLine *plain = addLine(g, ZrTangentLine::Tangent, "1", "1");
    QVERIFY(plain && !plain->onParameter);
    g.graph->tangentLines.dragItem(0, press, current, 0);
    // The same pointer that gave the ellipse a parameter sets this line's x directly to 0.05; its
    // height of 2.4 plays no part.
    QCOMPARE(plain->atText, QString("0.05"));
}

void TestZrTangentLine::pointAbovePlaneHasNoMarker()
{
    // y = x^2 at 4 touches at (4, 16), above the plane's 10: the line
    // crosses the plane, its marker is not drawn there.
    ZrGraphFixture f({"y=x^2"});
    f.draw();
    // Deep copy of the picture before the line exists, since later draws paint into the fixture's
    // image again.
    const QImage without = f.image.copy();
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, "4", "1");
    QVERIFY(line && line->defined && line->hasSegment);
    QVERIFY(f.image != without);
    const QPoint marker = line->markerPixel.toQPointF().toPoint();
    // A 9 by 9 pixel square about the place where the marker would be. It lies above the plane,
    // where the clipped line does not reach, so a single changed pixel there means a marker was
    // drawn.
    const QRect around(marker - QPoint(4, 4), QSize(9, 9));
    QCOMPARE(f.image.copy(around), without.copy(around));
    // Inside the plane the marker is drawn.
    line->atText = "2";
    f.graph->SetAllChange();
    f.draw();
    const QPoint inside = line->markerPixel.toQPointF().toPoint();
    const QRect near(inside - QPoint(2, 2), QSize(5, 5));
    // A second graph with the same function and no line gives the comparison picture, because the
    // first one now holds the line.
    ZrGraphFixture bare({"y=x^2"});
    bare.draw();
    QVERIFY(f.image.copy(near) != bare.image.copy(near));
}

void TestZrTangentLine::undefinedPointDrawsNothing_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::newRow("outside the domain") << "y=sqrt(x)" << 0 << "-4"
                                        << "1";
    // The first point at x = 1 is fine, but the second at 1 - 5 = -4 is outside the root's domain.
    // One undefined end is enough to leave the whole secant undefined.
    QTest::newRow("secant to outside the domain") << "y=sqrt(x)" << 1 << "1"
                                                  << "-5";
    QTest::newRow("at a pole") << "y=1/x" << 0 << "0"
                               << "1";
    // This formula does not compile, so the function itself is invalid and the line has nothing to
    // evaluate.
    QTest::newRow("refused text") << "y=x^" << 0 << "2"
                                  << "1";
}

void TestZrTangentLine::undefinedPointDrawsNothing()
{
    // A line whose point has no value draws no segment and no marker, off
    // the plane or on it, and is not hit.
    QFETCH(QString, function);
    QFETCH(int, kind);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    ZrGraphFixture f({function});
    f.draw();
    const QImage without = f.image.copy();
    ZrTangentLine *line = addLine(f, kind, at, delta);
    QVERIFY(line && line->valid);
    // valid and defined mean different things: valid says the line belongs to a function of the
    // graph, defined says its point has a slope or a vertical tangent. These rows are valid but
    // not defined.
    QVERIFY(!line->defined);
    QVERIFY(!line->hasSegment);
    QCOMPARE(f.image, without);
    ZrMouseRec pointer;
    pointer.pos = QPoint(500, 500);
    pointer.value = f.graph->plane.pixelToValue(QPointF(pointer.pos), false);
    QVERIFY(!line->hitTest(&pointer, &f.graph->plane));
    // The rectangle covers far more than the page, so a refusal can't be due to the marker's
    // position, only to the point having no value.
    QVERIFY(!line->selectInRect(QRect(-100000, -100000, 200000, 200000)));
    // A formula that was refused has no point to return to, so that row ends here.
    if (!f.function(0).valid)
        return;
    // Back on the curve it draws again.
    line->atText = "1";
    // With x0 = 1 and delta 1 both points, 1 and 2, are inside the domain of the root and of 1/x,
    // so tangent and secant rows alike become defined.
    line->deltaText = "1";
    f.graph->SetAllChange();
    f.draw();
    QVERIFY(line->defined);
    QVERIFY(f.image != without);
}

void TestZrTangentLine::clipping_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("segment");
    QTest::addColumn<ZrVector>("start");
    QTest::addColumn<ZrVector>("end");

    QTest::newRow("horizontal") << "y=3"
                                << "0" << true << ZrVector(-10, 3) << ZrVector(10, 3);
    // The line touches the plane only at its corner (10, 10). The segment has zero length, yet
    // hasSegment stays true.
    QTest::newRow("through a corner") << "y=-x+20"
                                      << "10" << true << ZrVector(10, 10) << ZrVector(10, 10);
    // The slope of 4 meets the top edge at x = 10 / 4 = 2.5 and the bottom edge at -2.5. The order
    // counts, as start and end are compared separately: here the start is the upper end.
    QTest::newRow("steep") << "y=4x"
                           << "0" << true << ZrVector(2.5, 10) << ZrVector(-2.5, -10);
    // Over x from -10 to 10 the line runs from y = 40 to y = 60, entirely above the plane, so
    // there is nothing to clip to.
    QTest::newRow("outside") << "y=x+50"
                             << "0" << false << ZrVector() << ZrVector();
}

void TestZrTangentLine::clipping()
{
    QFETCH(QString, function);
    QFETCH(QString, at);
    QFETCH(bool, segment);
    QFETCH(ZrVector, start);
    QFETCH(ZrVector, end);

    ZrGraphFixture f({function});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, at, "1");
    QVERIFY(line && line->valid);
    QCOMPARE(line->hasSegment, segment);
    if (!segment)
        return;
    const ZrVector a = f.graph->plane.valueToPixel(start), b = f.graph->plane.valueToPixel(end);
    QVERIFY2(qAbs(line->segmentStart.x - a.x) < 1e-3 && qAbs(line->segmentStart.y - a.y) < 1e-3,
        qPrintable(QString("%1,%2").arg(line->segmentStart.x).arg(line->segmentStart.y)));
    QVERIFY(qAbs(line->segmentEnd.x - b.x) < 1e-3 && qAbs(line->segmentEnd.y - b.y) < 1e-3);
}

void TestZrTangentLine::noSegmentDrawsNoLine()
{
    // A line moved off the plane keeps its stored ends but does not draw
    // them.
    ZrGraphFixture f({"y=x^2"});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, "1", "1");
    QVERIFY(line->hasSegment);
    // Remembers the ends of the first position, to prove that they are left in place when the line
    // no longer crosses the plane.
    const ZrVector kept = line->segmentStart;
    line->atText = "100";
    // A wide red pen makes a wrongly drawn old segment easy to detect in the pixel comparison.
    line->pen = ZrPen(QColor(255, 0, 0));
    line->pen.setWidthPt(3.0);
    f.graph->SetAllChange();
    f.draw();
    QVERIFY(!line->hasSegment);
    // The stale ends are still there at this point. Painting and any other use of the segment must
    // look at hasSegment first.
    QCOMPARE(line->segmentStart, kept);
    const QImage withLine = f.image.copy();
    // Takes the line out of the drawn ones without destroying it, so its marker pixel can still be
    // read below and the same object can be restored afterwards.
    f.graph->tangentLines.moveToRemoved(line);
    f.graph->SetAllChange();
    f.draw();
    // Only the marker differs (drawn where the plane puts the point).
    const QRect marker = QRect(
        truncatedToInt(line->markerPixel.x) - 10, truncatedToInt(line->markerPixel.y) - 10, 21, 21);
    // Counts the pixels that differ between the pictures with and without the line, except in a 21
    // by 21 square about the marker. Any other difference would be the old segment.
    int outside = 0;
    for (int y = 0; y < f.image.height(); ++y)
        for (int x = 0; x < f.image.width(); ++x)
            outside += f.image.pixel(x, y) != withLine.pixel(x, y) && !marker.contains(x, y);
    QCOMPARE(outside, 0);
    f.graph->tangentLines.restoreRemoved(line);
    // Back on the plane it paints.
    line->atText = "1";
    f.graph->SetAllChange();
    f.draw();
    // A quarter along the segment, off the axes.
    const QPoint mid = (QPointF(line->segmentStart.x, line->segmentStart.y) * 0.75
        + QPointF(line->segmentEnd.x, line->segmentEnd.y) * 0.25)
                           .toPoint();
    QVERIFY(f.image != withLine);
    // The pen is 3 points wide, so the pixel on the centre line has the full pen colour and not a
    // blend with the background.
    QCOMPARE(f.image.pixelColor(mid), QColor(255, 0, 0));
}

// A hit does more than answer true: it moves the pointer record onto the line, in pixels and in
// plane values, and clears its global position. A caller that needs the original position has to
// keep its own copy.
void TestZrTangentLine::hitTestRewritesPointer()
{
    ZrGraphFixture f({"y=x"});
    ZrTangentLine *line = addLine(f, ZrTangentLine::Tangent, "0", "1");
    ZrPlane5 &plane = f.graph->plane;
    // Far from the marker and beyond any drawn segment end: the whole line.
    for (const ZrVector &onLine : {ZrVector(7, 7), ZrVector(30, 30)}) {
        const ZrVector pixel = plane.valueToPixel(onLine) + ZrVector(2, 0);
        ZrMouseRec pointer;
        // Set to something other than zero so that the clearing below can be seen.
        pointer.globalPos = QPoint(500, 500);
        pointer.pos = QPoint(int(pixel.x), int(pixel.y));
        pointer.value = plane.pixelToValue(QPointF(pointer.pos), false);
        QVERIFY(line->hitTest(&pointer, &plane));
        QCOMPARE(pointer.globalPos, QPoint(0, 0));
        QVERIFY(qAbs(pointer.value.y - pointer.value.x) < 1e-9);
        const ZrVector foot = plane.valueToPixel(pointer.value);
        // pos must be the foot point's pixel with the fraction cut off, so the integer and the
        // plane position of the record agree.
        QCOMPARE(pointer.pos, QPoint(int(foot.x), int(foot.y)));
    }
    // Eight pixels to the side is a miss, while the two pixels used above are a hit.
    const ZrVector far = plane.valueToPixel(ZrVector(5, 5)) + ZrVector(8, 0);
    ZrMouseRec miss;
    miss.pos = QPoint(int(far.x), int(far.y));
    miss.value = plane.pixelToValue(QPointF(miss.pos), false);
    QVERIFY(!line->hitTest(&miss, &plane));
    QCOMPARE(f.graph->hitTestTangentLines(miss.pos), -1);
    const ZrVector near = plane.valueToPixel(ZrVector(5, 5));
    QCOMPARE(f.graph->hitTestTangentLines(QPoint(int(near.x), int(near.y))), 0);
    // The graph's hit test also makes the line it finds the selected one, so it is not a plain
    // query.
    QCOMPARE(f.graph->selectedTangentLine, 0);
    // The point of interest of the line under the pointer.
    ZrMouseRec pointer;
    pointer.pos = QPoint(int(near.x), int(near.y));
    pointer.value = plane.pixelToValue(QPointF(pointer.pos), false);
    const ZrPointOfInterest poi = f.graph->tangentLinePointOfInterest(&pointer, 5, 5);
    QCOMPARE(poi.type, int(PoiTangentLine));
    QCOMPARE(poi.functionIndex, qint16(0));
    QCOMPARE(poi.index, qint16(0));
    QCOMPARE(poi.point, ZrVector(5, 5));
    QCOMPARE(f.graph->tangentLinePointOfInterest(&miss, 5, 5).type, 0);
    // Selection by the marker, then deletion through the graph's undo list.
    QVERIFY(line->selectInRect(QRect(QPoint(0, 0), f.image.size())));
    QVERIFY(!line->selectInRect(QRect(0, 0, 10, 10)));
    line->selected = true;
    // The deletion is recorded as one group, so the single undo below brings the line back.
    f.graph->undoList()->beginGroup();
    QVERIFY(f.graph->deleteSelectedOverlays());
    f.graph->undoList()->endGroup();
    QCOMPARE(f.graph->tangentLines.count(), 0);
    QCOMPARE(f.graph->selectedTangentLine, -1);
    f.graph->undo();
    // Undo restores the same object, not a copy, so pointers to the line stay usable across
    // deletion and undo.
    QCOMPARE(f.graph->tangentLines.line(0), line);
}

// Every row starts from x0 = 1 and delta 2 and moves by 0.5. Without a modifier a secant keeps x0
// and widens to 2.5; with Shift or Control x0 moves to 1.5 and the delta shrinks to 1.5, which
// leaves the second point at x = 3.
void TestZrTangentLine::moveBy_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");

    QTest::newRow("secant widens") << 1 << int(Qt::NoModifier) << "1"
                                   << "2.5";
    QTest::newRow("secant shift moves x0") << 1 << int(Qt::ShiftModifier) << "1.5"
                                           << "1.5";
    QTest::newRow("secant control moves x0") << 1 << int(Qt::ControlModifier) << "1.5"
                                             << "1.5";
    // A tangent moves x0 to 1.5. The delta is still rewritten as the second point's x minus the
    // new x0, and as the test resets that point to zero, it becomes 0 - 1.5 = -1.5.
    QTest::newRow("tangent") << 0 << int(Qt::NoModifier) << "1.5"
                             << "-1.5";
}

void TestZrTangentLine::moveBy()
{
    QFETCH(int, kind);
    QFETCH(int, modifiers);
    QFETCH(QString, at);
    QFETCH(QString, delta);

    ZrGraphFixture f({"y=x^2"});
    ZrTangentLine *line = addLine(f, 1, "1", "2");
    // The kind is changed after the secant was computed and no draw follows, so point and
    // secondPoint are still those of the secant at 1 and 3 unless reset below.
    line->kind = kind;
    if (kind == 0)
        line->secondPoint = ZrVector();
    // The simulated modifier keys stay set until the end of the function, so the drag further down
    // runs with them as well and must still take x0 from the pointer.
    ZrModifierScope scope {Qt::KeyboardModifiers(modifiers)};
    f.graph->tangentLines.moveItemBy(0, 0.5, 7.0, 0);
    QCOMPARE(line->atText, at);
    QCOMPARE(line->deltaText, delta);
    // Dragging takes x0 from the pointer.
    ZrMouseRec press, current;
    current.value = ZrVector(-2.25, 4);
    f.graph->tangentLines.dragItem(0, press, current, 0);
    QCOMPARE(line->atText, QString("-2.25"));
}

// An empty name asks whether any constant is used in either text; a given name asks for that one.
void TestZrTangentLine::usesConstant_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("uses");

    QTest::newRow("any, at") << "2a"
                             << "1"
                             << "" << true;
    QTest::newRow("any, none") << "2"
                               << "1"
                               << "" << false;
    QTest::newRow("any, delta") << "2"
                                << "m/2"
                                << "" << true;
    // The named search is a plain text search, so the a in "tan(1)" counts although it belongs to
    // a function name. A caller may get true for a constant that is not really used, here the
    // harmless side of the answer.
    QTest::newRow("named, substring") << "tan(1)"
                                      << "1"
                                      << "a" << true;
    QTest::newRow("named, other") << "2a"
                                  << "b"
                                  << "c" << false;
    QTest::newRow("named, delta") << "2"
                                  << "b"
                                  << "b" << true;
}

void TestZrTangentLine::usesConstant()
{
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QString, name);
    QFETCH(bool, uses);
    ZrTangentLine line;
    line.atText = at;
    line.deltaText = delta;
    QCOMPARE(line.usesConstant(name), uses);
}

void TestZrTangentLine::outOfRangeIndex()
{
    ZrGraphFixture f({"y=x^2"});
    auto *refused = new ZrTangentLine;
    refused->functionIndex = 1;
    // The graph checks the index when a line is added: with one function, 1 is already out of
    // range. A refused line stays with the caller and is deleted here.
    QCOMPARE(f.graph->addTangentLine(refused), -1);
    delete refused;
    // A line a document holds with an index out of range: kept, not valid,
    // saved as it is.
    auto *line = new ZrTangentLine;
    line->atText = "1";
    line->functionIndex = 5;
    // Appending to the list directly bypasses that check, which is how a line with index 5 can get
    // into the graph. From here on the list owns it.
    f.graph->tangentLines.append(line);
    f.graph->SetAllChange();
    f.draw();
    QVERIFY(!line->valid);
    QVERIFY(!line->function);
    ZrDerivativeList back;
    QCOMPARE(readBytes(bytesOf([&](QDataStream &s) { s << f.graph->tangentLines; }),
                 [&](QDataStream &s) { s >> back; }),
        QDataStream::Ok);
    // The index is written and read unchanged, not clamped or reset, so saving a document does not
    // lose it.
    QCOMPARE(back.line(0)->functionIndex, 5);
    // The graph shows a constant its tangent lines use.
    line->atText = "2c";
    // Constants are collected from the line's texts even though the line is not valid. "2c" makes
    // constant 2, the letter c, visible and leaves a hidden.
    QVERIFY(f.graph->updateConstantsInUse(&f.constants));
    QVERIFY(f.constants.constant(2)->isVisible());
    QVERIFY(!f.constants.constant(0)->isVisible());
}

void TestZrTangentLine::assignmentAndCopy()
{
    ZrGraphFixture f({"y=x^2"});
    ZrTangentLine *line = addLine(f, 1, "1", "2");
    line->selected = true;
    QVERIFY(line->valid && line->hasSegment);
    // A copy takes the typed texts, pen, kind, selection and computed results, but not what
    // depends on the last layout: valid, the segment and the display text start empty. It needs
    // its own recalculation before it can be drawn.
    const ZrTangentLine copy(*line);
    QVERIFY(!copy.valid);
    QVERIFY(!copy.hasSegment);
    QCOMPARE(copy.segmentStart, ZrVector());
    QVERIFY(copy.atDisplay.isEmpty());
    QVERIFY(copy.selected);
    QCOMPARE(copy.function, line->function);
    QCOMPARE(copy.point, line->point);
    QCOMPARE(copy.secondPoint, line->secondPoint);
    QCOMPARE(copy.slope, line->slope);
    QCOMPARE(copy.label, line->label);
    QCOMPARE(copy.equation, line->equation);
    QCOMPARE(copy.deltaText, QString("2"));
    QCOMPARE(copy.kind, 1);
    QCOMPARE(copy.pen.pen, line->pen.pen);
    // Copying must not carry over the parent, or the original's owner would also become
    // responsible for the copy.
    QCOMPARE(copy.parent(), nullptr);
    ZrOptionDerivative options;
    options.style = ZrOptionDerivative::Secant;
    const ZrTangentLine fromOptions(options);
    QCOMPARE(fromOptions.kind, 1);
    QCOMPARE(fromOptions.pen.pen.color(), QColor(255, 0, 0));
    QCOMPARE(fromOptions.deltaText, QString("1"));
    // A line made from options belongs to no function yet; the index has to be set before the
    // graph will take it.
    QCOMPARE(fromOptions.functionIndex, -1);
}

// Gives every streamed field its own value, so two fields swapped in writing or reading would
// change the bytes.
void TestZrTangentLine::lineStreamBytes()
{
    ZrTangentLine line;
    line.point = ZrVector(1, 2);
    line.secondPoint = ZrVector(3, 4);
    line.segmentStart = ZrVector(5, 6);
    line.segmentEnd = ZrVector(7, 8);
    line.functionIndex = 2;
    line.slope = 0.5;
    line.intercept = -1;
    line.label = "lbl";
    line.equation = "eq";
    line.atText = "at";
    line.deltaText = "dt";
    line.pen = ZrPen(QColor(0, 0, 255));
    line.pen.setWidthPt(1.5);
    line.kind = 1;
    // Built by hand instead of by write, so that a matching mistake in write and read can't hide.
    // The current version is 3 and the kind is stored as four bytes.
    const QByteArray expected = bytesOf([&](QDataStream &out) {
        out << QString("ZrDerivativeFunction") << quint8(3);
        writeLineFields(out, 2);
        out << line.pen << qint32(1) << lineEnd;
    });
    QCOMPARE(bytesOf([&](QDataStream &out) { line.write(out); }), expected);
    ZrTangentLine back;
    // Set beforehand to show that reading clears the selection, which is not part of the format.
    back.selected = true;
    QCOMPARE(readBytes(expected, [&](QDataStream &in) { back.read(in); }), QDataStream::Ok);
    QCOMPARE(back.segmentStart, line.segmentStart);
    QCOMPARE(back.segmentEnd, line.segmentEnd);
    QCOMPARE(back.point, line.point);
    QCOMPARE(back.secondPoint, line.secondPoint);
    QCOMPARE(back.functionIndex, 2);
    QCOMPARE(back.deltaText, QString("dt"));
    QCOMPARE(back.pen.widthPt, 1.5);
    QCOMPARE(back.kind, 1);
    QVERIFY(!back.selected && !back.valid);
    // Writing what was read must give the same bytes, which also covers fields not compared one by
    // one above.
    QCOMPARE(bytesOf([&](QDataStream &out) { back.write(out); }), expected);
}

void TestZrTangentLine::listStreamBytes()
{
    ZrDerivativeList list;
    for (int i = 0; i < 2; ++i) {
        auto *line = new ZrTangentLine;
        line->functionIndex = i;
        line->atText = QString::number(i);
        list.append(line);
    }
    const QByteArray expected = bytesOf([&](QDataStream &out) {
        // The list's version is a signed byte and its count four bytes; the lines follow as
        // complete blocks with tags of their own.
        out << QString("ZrDerivativeList") << qint8(2) << qint32(2);
        list.line(0)->write(out);
        list.line(1)->write(out);
        out << QString("/ZrDerivativeList/");
    });
    QCOMPARE(bytesOf([&](QDataStream &out) { out << list; }), expected);
    ZrDerivativeList back;
    // The target already holds a line, so a count of 2 afterwards shows that reading replaces the
    // content instead of adding to it.
    back.append(new ZrTangentLine);
    QCOMPARE(readBytes(expected, [&](QDataStream &in) { in >> back; }), QDataStream::Ok);
    QCOMPARE(back.count(), 2);
    QCOMPARE(back.line(1)->atText, QString("1"));
    QCOMPARE(back.line(1)->functionIndex, 1);
}

void TestZrTangentLine::plainPenVersion()
{
    QPen plain(QColor(0, 128, 0), 2.0);
    const QByteArray block = bytesOf([&](QDataStream &out) {
        out << QString("ZrDerivativeFunction") << quint8(2);
        writeLineFields(out, 1);
        out << plain << qint32(1) << lineEnd;
    });
    ZrTangentLine line;
    QCOMPARE(readBytes(block, [&](QDataStream &in) { line.read(in); }), QDataStream::Ok);
    QCOMPARE(line.pen.widthPt, 1.5);
    QCOMPARE(line.pen.pen.color(), QColor(0, 128, 0));
    QCOMPARE(line.kind, 1);
    QCOMPARE(line.atText, QString("at"));
}

void TestZrTangentLine::damagedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("list");

    // Builds a complete, well-formed block apart from the tag or version passed in, so a refusal
    // can only come from those two.
    auto line = [](const QString &tag, quint8 version) {
        return bytesOf([&](QDataStream &out) {
            out << tag << version;
            writeLineFields(out, 0);
            out << ZrPen() << qint32(0) << lineEnd;
        });
    };
    // Qt's reader moves a radial gradient's focal point within its radius,
    // so such a pen reads back into one that writes other bytes.
    QPen radial(QBrush(QRadialGradient(QPointF(0, 0), -1e300, QPointF(1e300, 1e300))), 2);
    radial.setCapStyle(Qt::FlatCap);
    const QByteArray gradientLine = bytesOf([&](QDataStream &out) {
        out << QString("ZrDerivativeFunction") << quint8(3);
        writeLineFields(out, 0);
        out << ZrPen(radial) << qint32(0) << lineEnd;
    });
    QTest::newRow("line with a gradient pen") << gradientLine << false;
    QTest::newRow("record with a gradient pen") << bytesOf([&](QDataStream &out) {
        out << QString("ZrOptionDerivative") << quint8(3) << ZrPen(radial) << qint32(1)
            << QString("/ZrOptionDerivative/");
    }) << false;
    QTest::newRow("version-2 record with a gradient pen") << bytesOf([&](QDataStream &out) {
        out << QString("ZrOptionDerivative") << quint8(2) << radial << qint32(1)
            << QString("/ZrOptionDerivative/");
    }) << false;
    // The reader takes versions 2 and 3; the rows with 4 and 1 probe just outside that range.
    QTest::newRow("line version 4") << line("ZrDerivativeFunction", 4) << false;
    QTest::newRow("line version 1") << line("ZrDerivativeFunction", 1) << false;
    QTest::newRow("line wrong tag") << line("ZrDerivativeFunctio", 3) << false;
    QTest::newRow("list version 1")
        << bytesOf([](QDataStream &out) { out << QString("ZrDerivativeList") << qint8(1); })
        << true;
    QTest::newRow("list negative count") << bytesOf([](QDataStream &out) {
        out << QString("ZrDerivativeList") << qint8(2) << qint32(-1);
    }) << true;
    // The count claims a million lines while only 2000 bytes follow. The reader has to give up
    // with a corrupt status instead of going through the whole count.
    QTest::newRow("list huge count") << bytesOf([](QDataStream &out) {
        out << QString("ZrDerivativeList") << qint8(2) << qint32(1000000);
        out << QByteArray(2000, 'x');
    }) << true;
    QTest::newRow("list with a damaged line") << bytesOf([&](QDataStream &out) {
        out << QString("ZrDerivativeList") << qint8(2) << qint32(1);
        // Copies the first 200 bytes of a line with version 7. The block is at least 215 bytes
        // long even without its pen, so the raw write stays inside it.
        out.writeRawData(line("ZrDerivativeFunction", 7).constData(), 200);
    }) << true;
}

void TestZrTangentLine::damagedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, list);
    if (list) {
        ZrDerivativeList target;
        auto *kept = new ZrTangentLine;
        target.append(kept);
        QCOMPARE(
            readBytes(bytes, [&](QDataStream &in) { in >> target; }), QDataStream::ReadCorruptData);
        // Allows either result for a damaged list, its old line kept or the content given up, but
        // never an extra half-read line.
        QVERIFY(target.count() <= 1);
        return;
    }
    // Tells the kinds of row apart by the leading tag. A streamed QString begins with its length,
    // so the prefix matches this exact tag and not a longer one that starts the same way.
    if (bytes.startsWith(bytesOf([](QDataStream &out) { out << QString("ZrOptionDerivative"); }))) {
        ZrOptionDerivative options;
        // The damaged records carry style 1, so a style still at 0 proves that nothing was taken
        // over from them.
        options.style = 0;
        QCOMPARE(readBytes(bytes, [&](QDataStream &in) { in >> options; }),
            QDataStream::ReadCorruptData);
        QCOMPARE(options.style, 0);
        return;
    }
    ZrTangentLine line;
    line.atText = "kept";
    QCOMPARE(
        readBytes(bytes, [&](QDataStream &in) { line.read(in); }), QDataStream::ReadCorruptData);
    QCOMPARE(line.atText, QString("kept"));
}

// Cuts the bytes at every length from 0 to one short of the whole, so each field boundary and each
// position within a field is tried. No cut may be reported as Ok.
void TestZrTangentLine::truncationAtEveryByte()
{
    ZrDerivativeList list;
    auto *line = new ZrTangentLine;
    line->atText = "2";
    line->kind = 1;
    list.append(line);
    list.append(new ZrTangentLine(*line));
    const QByteArray whole = bytesOf([&](QDataStream &out) { out << list; });
    ZrOptionDerivative options;
    const QByteArray record = bytesOf([&](QDataStream &out) { out << options; });
    for (int n = 0; n < whole.size(); ++n) {
        ZrDerivativeList back;
        QVERIFY(readBytes(whole.left(n), [&](QDataStream &in) { in >> back; }) != QDataStream::Ok);
        // Lines that were read before the cut may stay in the list, but each must be complete; a
        // half-read one would not have the text "2".
        for (int i = 0; i < back.count(); ++i)
            QCOMPARE(back.line(i)->atText, QString("2"));
    }
    for (int n = 0; n < record.size(); ++n) {
        ZrOptionDerivative back;
        // A value the record does not contain. If it is still 7 after a failed read, the reader
        // changes its target only once the whole record is in.
        back.style = 7;
        QVERIFY(readBytes(record.left(n), [&](QDataStream &in) { in >> back; }) != QDataStream::Ok);
        QCOMPARE(back.style, 7);
    }
}

void TestZrTangentLine::legacyRecords_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("answer");

    QTest::newRow("newer") << false << lineEnd << true;
    QTest::newRow("older") << true << lineEnd << true;
    QTest::newRow("newer, wrong end tag") << false << "/ZrDerivative/" << false;
    QTest::newRow("older, wrong end tag") << true << "/x/" << false;
}

void TestZrTangentLine::legacyRecords()
{
    QFETCH(bool, older);
    QFETCH(QString, end);
    QFETCH(bool, answer);

    const QByteArray bytes = legacyLine(older, end).bytes;
    ZrTangentLine line;
    line.selected = true;
    QDataStream in(bytes);
    QCOMPARE(line.readLegacy(in, older), answer);
    // A wrong end tag is reported through the return value alone; the stream stays Ok and the
    // fields keep what was read. Callers therefore have to check the answer and can't rely on the
    // status.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(!line.selected && !line.valid);
    QCOMPARE(line.point, ZrVector(1, 2));
    // The older layout has no second point, so the first one is used for both; the delta becomes
    // "1" and the kind tangent.
    QCOMPARE(line.secondPoint, older ? ZrVector(1, 2) : ZrVector(3, 4));
    QCOMPARE(line.segmentEnd, ZrVector(7, 8));
    QCOMPARE(line.slope, 0.5);
    QCOMPARE(line.atText, QString("at"));
    QCOMPARE(line.deltaText, older ? QString("1") : QString("dt"));
    QCOMPARE(line.kind, older ? 0 : 1);
    QCOMPARE(line.pen.widthPt, 2.0);
    if (!older)
        QCOMPARE(line.pen.pen.color(), QColor(0, 255, 0));

    // The list around two such lines; a count past the bytes marks the
    // stream.
    ZrLegacyBytes list;
    list.text("ZrDerivativeList").i16(1).i32(2);
    list.bytes += legacyLine(older).bytes + legacyLine(older).bytes;
    list.text("/ZrDerivativeList/");
    ZrDerivativeList lines;
    QDataStream listIn(list.bytes);
    QVERIFY(lines.readLegacy(listIn, older));
    QCOMPARE(lines.count(), 2);
    ZrLegacyBytes huge;
    // A count of 2^30 with no data after it must be refused before any line is read: the stream is
    // marked corrupt and the two lines already in the list remain.
    huge.text("ZrDerivativeList").i16(1).i32(1 << 30);
    QDataStream hugeIn(huge.bytes);
    QVERIFY(!lines.readLegacy(hugeIn, older));
    QCOMPARE(hugeIn.status(), QDataStream::ReadCorruptData);
    QCOMPARE(lines.count(), 2);
    ZrLegacyBytes version0;
    // The end tag is correct and the count is 0, so the refusal is due to the version 0 alone.
    version0.text("ZrDerivativeList").i16(0).i32(0).text("/ZrDerivativeList/");
    QDataStream version0In(version0.bytes);
    QVERIFY(!lines.readLegacy(version0In, older));
}

void TestZrTangentLine::optionRecordStreams()
{
    ZrOptionDerivative options;
    options.style = 1;
    options.pen = ZrPen(QColor(1, 2, 3));
    options.pen.setWidthPt(2.0);
    const QByteArray expected = bytesOf([&](QDataStream &out) {
        out << QString("ZrOptionDerivative") << quint8(3) << options.pen << qint32(1)
            << QString("/ZrOptionDerivative/");
    });
    QCOMPARE(bytesOf([&](QDataStream &out) { out << options; }), expected);
    ZrOptionDerivative back;
    QCOMPARE(readBytes(expected, [&](QDataStream &in) { in >> back; }), QDataStream::Ok);
    QCOMPARE(back.style, 1);
    QCOMPARE(back.pen.pen.color(), QColor(1, 2, 3));
    QCOMPARE(back.pen.widthPt, 2.0);

    // As with a line block, version 2 holds a plain pen, whose width of 2.0 becomes 1.5 points.
    const QByteArray version2 = bytesOf([](QDataStream &out) {
        out << QString("ZrOptionDerivative") << quint8(2) << QPen(QColor(9, 9, 9), 2.0) << qint32(1)
            << QString("/ZrOptionDerivative/");
    });
    ZrOptionDerivative plain;
    QCOMPARE(readBytes(version2, [&](QDataStream &in) { in >> plain; }), QDataStream::Ok);
    QCOMPARE(plain.pen.widthPt, 1.5);
    QCOMPARE(plain.style, 1);
    for (quint8 version : {quint8(1), quint8(4)}) {
        QByteArray other = version2;
        // Offset of the version byte: four bytes of string length, then 18 characters of two bytes
        // each, so 4 + 36 = 40. Changing the tag's length would move it.
        other[4 + 2 * 18] = char(version);
        ZrOptionDerivative kept;
        QCOMPARE(
            readBytes(other, [&](QDataStream &in) { in >> kept; }), QDataStream::ReadCorruptData);
        // The stream holds style 1, so the default 0 shows that the refused version left the
        // record as it was.
        QCOMPARE(kept.style, 0);
    }

    ZrLegacyBytes newer;
    // The width is stored with 35.2777... to a point and reads back as 1.0. The style follows as
    // its own number, unlike in the older record below, which has only a pen and leaves the style
    // at 0.
    newer.text("ZrOptionDerivative").i16(1).i32(0).raw(quint32(0xFF0000FF)).real(35.27777777777777);
    newer.i32(1).text("/ZrOptionDerivative/");
    ZrOptionDerivative legacy;
    QDataStream newerIn(newer.bytes);
    QVERIFY(legacy.readLegacy(newerIn, false));
    QCOMPARE(legacy.style, 1);
    QCOMPARE(legacy.pen.widthPt, 1.0);
    ZrLegacyBytes olderBytes;
    olderBytes.text("ZrOptionDerivative").i16(1).pen(0.75).text("/ZrOptionDerivative/");
    ZrOptionDerivative oldest;
    QDataStream olderIn(olderBytes.bytes);
    QVERIFY(oldest.readLegacy(olderIn, true));
    QCOMPARE(oldest.style, 0);
    QCOMPARE(oldest.pen.widthPt, 0.75);
}

// Copying between lists reuses the objects already in the target, because others may hold pointers
// to them. Both the current and the removed lines are matched by position and overwritten.
void TestZrTangentLine::copyFromKeepsItemsAndFreesRetired()
{
    ZrDerivativeList from;
    for (const char *at : {"1", "2", "3"}) {
        auto *line = new ZrTangentLine;
        line->atText = at;
        from.append(line);
    }
    from.moveToRemoved(from.line(2));

    ZrDerivativeList to;
    auto *first = new ZrTangentLine;
    auto *extra1 = new ZrTangentLine;
    auto *extra2 = new ZrTangentLine;
    to.append(first);
    to.append(extra1);
    to.append(extra2);
    // The target now has three current lines and one removed, against two and one in the source,
    // so the copy has to shrink one part and reuse the other.
    to.moveToRemoved(extra2);
    to.append(new ZrTangentLine);
    to.copyFrom(from);
    // In place where a line stood, new lines beyond; the lists independent.
    QCOMPARE(to.count(), 2);
    QCOMPARE(to.line(0), first);
    QCOMPARE(to.line(1), extra1);
    QCOMPARE(to.line(1)->atText, QString("2"));
    QCOMPARE(to.removed.size(), 1);
    // The removed line keeps its place and address too, but takes the source's text "3". The
    // target's third current line is in neither part afterwards.
    QCOMPARE(to.removed[0], extra2);
    QCOMPARE(static_cast<ZrTangentLine *>(to.removed[0])->atText, QString("3"));
    from.line(0)->atText = "changed";
    QCOMPARE(to.line(0)->atText, QString("1"));

    // Into an empty list: new items; shrinking sets the rest aside (freed
    // with the list: LSan).
    ZrDerivativeList empty;
    empty.copyFrom(from);
    QCOMPARE(empty.count(), 2);
    // With nothing to reuse, the lines are newly made; sharing the source's pointers would have
    // both lists free them.
    QVERIFY(empty.line(0) != from.line(0));
    ZrDerivativeList none;
    to.copyFrom(none);
    QCOMPARE(to.count(), 0);
    // Copying from an empty list empties the removed part as well, so older removed lines can't be
    // restored after it.
    QCOMPARE(to.removed.size(), 0);

    // The graph copy carries the lines.
    ZrGraphFixture a({"y=x^2"}), b;
    addLine(a, 1, "1", "2");
    // The second graph starts without lines, so the one found afterwards, with its delta text "2",
    // can only come from the copy.
    b.graph->copyFrom(*a.graph);
    QCOMPARE(b.graph->tangentLines.count(), 1);
    QCOMPARE(b.graph->tangentLines.line(0)->deltaText, QString("2"));
}

ZR_TEST_MAIN(TestZrTangentLine)
#include "tst_zrtangentline.moc"
