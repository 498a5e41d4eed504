// The triangle solver: which three measurements were given, the path that
// completes the triangle from them, and placing the solved triangle.

#include "ZrGRTriangle.h"

#include "GADMath.h"

#include <algorithm>
#include <cmath>

namespace {
// The sine, cosine and arc functions below share this one factor, so an angle converted to degrees
// and back returns to its value apart from rounding.
constexpr double degrees = ZrGRTriangle::degreesPerRadian;

const char *const notSolvable = "I am not able to solve that selection of three measurements";
const char *const tooLittle = "Not enough information to define a triangle.  You require 3 "
                              "pieces of information to define a triangle";
const char *const tooMuch = "Too much information.  Only three pieces needed.";
const char *const threeAngles = "Three angles do not define a triangle.";
const char *const notAdding = " The angles also do not add to 180 degrees.";
const char *const notThreeSides = "Not a triangle.  The three sides you have given cannot be "
                                  "formed into a triangle.";
const char *const ambiguous = "Ambigous case.  Two triangles fit your data";
/// Data that no triangle fits (angles of 180 degrees or more, a side of
/// zero or less, a side too long for the others).
const char *const noTriangle = "Not a triangle.  No triangle fits your data.";
const char *const uniqueSides = "Unique triangle found (Three sides)";
const char *const uniqueSas = "Unique triangle found (Two sides and included angle)";
const char *const uniqueAas = "Unique triangle found (Two angles and a side)";
const char *const uniqueSsa = "Unique triangle found (Unambiguous two sides and an angle)";
const char *const uniqueAngleArea = "Unique triangle found (Two angles and the area)";
const char *const uniqueSidesPerimeter = "Unique triangle found (Two sides and the perimeter)";

// Angles within this many degrees (in the solver's degree factor) are
// equal: the two angles of the ambiguity test in the isosceles case, whose
// obtuse alternative has a third angle of 0, and a third angle of 0 itself.
constexpr double angleTolerance = 1e-8;
// A sine ratio this close above 1 is a right angle lost to rounding (the
// solver's degree factor is not the full-precision one).
constexpr double sineTolerance = 1e-8;

double sinDeg(double angle)
{
    return std::sin(angle / degrees);
}

double cosDeg(double angle)
{
    return std::cos(angle / degrees);
}

double acosDeg(double cosine)
{
    // The clamp keeps acos away from NaN, both for rounding just past 1 and for sides that form no
    // triangle. Sides 1, 2, 5 give a cosine of 1.4 for angle A, which becomes 1 and so 0 degrees.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * degrees;
}

bool formTriangle(double a, double b, double c)
{
    const double longest = std::max({a, b, c});
    // The longest side must be strictly shorter than the other two together: 3, 4, 5 passes with 5
    // < 7, while 2, 3, 5 fails because a flat triangle does not count. The tests against 0 state
    // outright that a remainder of the perimeter may not be zero or negative.
    return a > 0.0 && b > 0.0 && c > 0.0 && longest < a + b + c - longest;
}

using Values = std::array<double, ZrGRTriangle::MeasureCount>;

void deriveValues(Values &s)
{
    using T = ZrGRTriangle;
    // Sides a and b and angles A and C must be final before this runs. Sides 3, 4, 5 with C = 90
    // give heights 4, 3 and 2.4, area 6 and perimeter 12. A given area or perimeter is overwritten
    // by the computed one.
    s[T::HeightA] = s[T::SideB] * sinDeg(s[T::AngleC]);
    s[T::HeightB] = s[T::SideA] * sinDeg(s[T::AngleC]);
    s[T::HeightC] = s[T::SideB] * sinDeg(s[T::AngleA]);
    s[T::Area] = 0.5 * s[T::SideA] * s[T::SideB] * sinDeg(s[T::AngleC]);
    s[T::Perimeter] = s[T::SideA] + s[T::SideB] + s[T::SideC];
}

void solveFromSides(Values &s)
{
    using T = ZrGRTriangle;
    const double a = s[T::SideA];
    const double b = s[T::SideB];
    const double c = s[T::SideC];
    // Law of cosines for each corner. The sides stay as they are, but the angles are replaced, a
    // given one included, and the heights, area and perimeter follow from the result.
    s[T::AngleA] = acosDeg((b * b + c * c - a * a) / (2.0 * b * c));
    s[T::AngleB] = acosDeg((a * a + c * c - b * b) / (2.0 * a * c));
    s[T::AngleC] = acosDeg((a * a + b * b - c * c) / (2.0 * a * b));
    deriveValues(s);
}

// The third angle from the two given ones, tried in the order A+B, A+C, C+B.
void completeAngles(Values &s, const Values &given)
{
    using T = ZrGRTriangle;
    // The test reads given, not s, because s can still hold angles from an earlier solve. Exactly
    // two angles must be given: with A = 30 and B = 60 only the first branch runs and sets C = 90.
    const bool a = given[T::AngleA] > 0.0;
    const bool b = given[T::AngleB] > 0.0;
    const bool c = given[T::AngleC] > 0.0;
    if (a && b)
        s[T::AngleC] = 180.0 - s[T::AngleA] - s[T::AngleB];
    if (a && c)
        s[T::AngleB] = 180.0 - s[T::AngleA] - s[T::AngleC];
    if (c && b)
        s[T::AngleA] = 180.0 - s[T::AngleC] - s[T::AngleB];
}

// Sum of the two given angles of a two-angle pattern.
double givenAngleSum(const Values &given)
{
    double sum = 0.0;
    for (int k = ZrGRTriangle::AngleA; k <= ZrGRTriangle::AngleC; ++k) {
        // Entries of 0 or less mean not given and must not reduce the sum. With a single given
        // angle the result is that angle, which the branch for two sides and the included angle
        // relies on.
        if (given[k] > 0.0)
            sum += given[k];
    }
    return sum;
}

enum class Ambiguity { Unique, Ambiguous, Impossible };

// Angle Y opposite side y from angle X opposite side x (degrees, 0 to 90).
Ambiguity ambiguityTest(double angleX, double x, double y, double *angleY)
{
    // Law of sines. With X = 30, x = 5 and y = 8 the sine is 0.8, so Y is 53.13 or 126.87; both
    // leave room for a third angle and the case is ambiguous. With x = 8 and y = 5 the obtuse
    // choice would be about 161.8, too much beside 30, so the acute one is unique. With x = 4 and
    // y = 10 the sine is 1.25 and side x cannot reach.
    double sine = sinDeg(angleX) * y / x;
    if (sine > 1.0 && sine <= 1.0 + sineTolerance)
        sine = 1.0;
    // Written as a negation so that a NaN counts as impossible too.
    if (!(sine <= 1.0))
        return Ambiguity::Impossible;
    *angleY = std::asin(sine) * degrees;
    // The shortened degree factor puts asin(1) about 5e-9 below 90, hence the tolerance around the
    // right angle. The second test asks whether the obtuse alternative leaves a third angle above
    // 0: with X = Y = 50 it would be 130, making 180 with X, so only the acute solution counts.
    if (std::fabs(*angleY - 90.0) <= 1e-8 || angleX + (180.0 - *angleY) > 180.0 - angleTolerance)
        return Ambiguity::Unique;
    return Ambiguity::Ambiguous;
}

// One case of two sides and an angle that is not between them: X is the given angle with its
// opposite side x, y is the other given side, and the remaining two indices say where the computed
// angles go.
struct SsaPattern
{
    const char *pattern;
    int angleX;
    int sideX;
    int sideY;
    int angleY;
    int thirdAngle;
    /// Side a (else side b) gives the others by the law of sines.
    bool fromSideA;
};

// In the first row A, a and b are given, so B comes from the law of sines and C from the angle
// sum. The flag must point to a side that is given: the last two rows have no side a and therefore
// start from b.
const SsaPattern ssaPatterns[] = {
    {"100-110-000-00", ZrGRTriangle::AngleA, ZrGRTriangle::SideA, ZrGRTriangle::SideB,
        ZrGRTriangle::AngleB, ZrGRTriangle::AngleC, true},
    {"010-110-000-00", ZrGRTriangle::AngleB, ZrGRTriangle::SideB, ZrGRTriangle::SideA,
        ZrGRTriangle::AngleA, ZrGRTriangle::AngleC, true},
    {"100-101-000-00", ZrGRTriangle::AngleA, ZrGRTriangle::SideA, ZrGRTriangle::SideC,
        ZrGRTriangle::AngleC, ZrGRTriangle::AngleB, true},
    {"001-101-000-00", ZrGRTriangle::AngleC, ZrGRTriangle::SideC, ZrGRTriangle::SideA,
        ZrGRTriangle::AngleA, ZrGRTriangle::AngleB, true},
    {"010-011-000-00", ZrGRTriangle::AngleB, ZrGRTriangle::SideB, ZrGRTriangle::SideC,
        ZrGRTriangle::AngleC, ZrGRTriangle::AngleA, false},
    {"001-011-000-00", ZrGRTriangle::AngleC, ZrGRTriangle::SideC, ZrGRTriangle::SideB,
        ZrGRTriangle::AngleB, ZrGRTriangle::AngleA, false},
};
} // namespace

QString ZrGRTriangle::solve()
{
    // This message stands for three measurements that match no path below. Each pattern with a
    // height among its values ends that way, since no path accepts one.
    QString message = QString::fromLatin1(notSolvable);
    isSolved = false;
    isAmbiguous = false;

    pattern.clear();
    givenCount = 0;
    for (int k = 0; k < MeasureCount; ++k) {
        if (given[k] > 0.0) {
            pattern += QLatin1Char('1');
            ++givenCount;
            // Entries that were not given keep what an earlier solve left there. Values in solved
            // are therefore meaningful as a triangle only while isSolved is true, and the paths
            // below look at given to learn what is known.
            solved[k] = given[k];
        } else {
            pattern += QLatin1Char('0');
        }
        // Angle A with sides b and c reads "100-011-000-00": angles, sides, heights, then area and
        // perimeter. The literals below must match this form character by character.
        if (k == 2 || k == 5 || k == 8)
            pattern += QLatin1Char('-');
    }
    // These two messages survive the branches below, because each pattern tested there contains
    // exactly three ones.
    if (givenCount < 3)
        message = QString::fromLatin1(tooLittle);
    else if (givenCount > 3)
        message = QString::fromLatin1(tooMuch);

    Values &s = solved;
    const auto isOneOf = [this](std::initializer_list<const char *> patterns) {
        for (const char *candidate : patterns) {
            if (pattern == QLatin1String(candidate))
                return true;
        }
        return false;
    };
    const auto unique = [&](const char *text) {
        message = QString::fromLatin1(text);
        isSolved = true;
    };

    if (pattern == QLatin1String("111-000-000-00")) {
        message = QString::fromLatin1(threeAngles);
        // A mismatch adds a second sentence to the message: 60, 60, 61 gets it, 60, 60, 60 does
        // not. Neither is solved, as the size stays open.
        if (std::fabs(s[AngleA] + s[AngleB] + s[AngleC] - 180.0) > 0.0001)
            message += QString::fromLatin1(notAdding);
    } else if (pattern == QLatin1String("000-111-000-00")) {
        const double longest = std::max({s[SideA], s[SideB], s[SideC]});
        const bool isTriangle = longest < s[SideA] + s[SideB] + s[SideC] - longest;
        // The angles are computed before the verdict is given, so refused sides also overwrite
        // solved; isSolved stays false for them.
        solveFromSides(s);
        if (isTriangle)
            unique(uniqueSides);
        else
            message = QString::fromLatin1(notThreeSides);
    } else if (isOneOf({"100-011-000-00", "010-101-000-00", "001-110-000-00"})) {
        // One angle is given here, so the sum is the angle between the two sides.
        if (givenAngleSum(given) >= 180.0) {
            message = QString::fromLatin1(noTriangle);
        } else {
            // The law of cosines gives the side opposite the known angle, which reduces the case
            // to three sides: A = 90 with b = 3 and c = 4 gives a = 5.
            if (given[AngleA] > 0.0)
                s[SideA] = std::sqrt(s[SideB] * s[SideB] + s[SideC] * s[SideC]
                    - 2.0 * s[SideB] * s[SideC] * cosDeg(s[AngleA]));
            else if (given[AngleB] > 0.0)
                s[SideB] = std::sqrt(s[SideA] * s[SideA] + s[SideC] * s[SideC]
                    - 2.0 * s[SideA] * s[SideC] * cosDeg(s[AngleB]));
            else
                s[SideC] = std::sqrt(s[SideA] * s[SideA] + s[SideB] * s[SideB]
                    - 2.0 * s[SideA] * s[SideB] * cosDeg(s[AngleC]));
            solveFromSides(s);
            unique(uniqueSas);
        }
    } else if (isOneOf({"011-100-000-00", "101-100-000-00", "110-100-000-00", "011-010-000-00",
                   "101-010-000-00", "110-010-000-00", "011-001-000-00", "101-001-000-00",
                   "110-001-000-00"})) {
        // At 180 or more the two given angles leave nothing for the third.
        if (givenAngleSum(given) >= 180.0) {
            message = QString::fromLatin1(noTriangle);
        } else {
            // The third angle has to come first, since the law of sines below may need it: A = 30,
            // B = 60 and a = 5 give C = 90, then b = 8.66 and c = 10.
            completeAngles(s, given);
            if (given[SideA] > 0.0) {
                s[SideB] = s[SideA] * sinDeg(s[AngleB]) / sinDeg(s[AngleA]);
                s[SideC] = s[SideA] * sinDeg(s[AngleC]) / sinDeg(s[AngleA]);
            } else if (given[SideB] > 0.0) {
                s[SideA] = s[SideB] * sinDeg(s[AngleA]) / sinDeg(s[AngleB]);
                s[SideC] = s[SideB] * sinDeg(s[AngleC]) / sinDeg(s[AngleB]);
            } else {
                s[SideA] = s[SideC] * sinDeg(s[AngleA]) / sinDeg(s[AngleC]);
                s[SideB] = s[SideC] * sinDeg(s[AngleB]) / sinDeg(s[AngleC]);
            }
            deriveValues(s);
            unique(uniqueAas);
        }
    } else if (isOneOf({"110-000-000-10", "101-000-000-10", "011-000-000-10"})) {
        if (givenAngleSum(given) >= 180.0) {
            message = QString::fromLatin1(noTriangle);
        } else {
            completeAngles(s, given);
            const double twiceArea = 2.0 * s[Area];
            const double sinA = sinDeg(s[AngleA]);
            const double sinB = sinDeg(s[AngleB]);
            const double sinC = sinDeg(s[AngleC]);
            // Putting b = a sin B / sin A into the area ab sin C / 2 and solving for a gives this
            // root; the other sides follow by exchanging letters. Angles 45 and 45 with area 8
            // give C = 90, a = b = 4 and c = 5.66.
            s[SideA] = std::sqrt(twiceArea * sinA / (sinB * sinC));
            s[SideB] = std::sqrt(twiceArea * sinB / (sinA * sinC));
            s[SideC] = std::sqrt(twiceArea * sinC / (sinA * sinB));
            // deriveValues recomputes the area from rounded sides, so the given number is saved
            // here and put back afterwards.
            const double area = s[Area];
            deriveValues(s);
            s[Area] = area;
            unique(uniqueAngleArea);
        }
    } else if (isOneOf({"000-110-000-10", "000-101-000-10", "000-011-000-10"})) {
        // The area fixes only the sine of the angle between the sides, and an angle shares its
        // sine with its supplement: sides 4 and 5 with area 5 give 0.5, which fits 30 and 150
        // degrees. No values are computed and isSolved stays false.
        message = QString::fromLatin1(ambiguous);
        isAmbiguous = true;
    } else if (isOneOf({"000-110-000-01", "000-101-000-01", "000-011-000-01"})) {
        // The remainder is tried on a copy, so a refused perimeter leaves solved without an
        // impossible side. Sides 3 and 4 with perimeter 12 leave 5 and pass; with perimeter 14
        // they leave 7, which is not shorter than 3 + 4.
        Values trial = s;
        if (given[SideC] <= 0.0)
            trial[SideC] = s[Perimeter] - s[SideA] - s[SideB];
        else if (given[SideB] <= 0.0)
            trial[SideB] = s[Perimeter] - s[SideA] - s[SideC];
        else
            trial[SideA] = s[Perimeter] - s[SideB] - s[SideC];
        if (!formTriangle(trial[SideA], trial[SideB], trial[SideC])) {
            message = QString::fromLatin1(noTriangle);
        } else {
            s = trial;
            solveFromSides(s);
            unique(uniqueSidesPerimeter);
        }
    } else {
        // When no row matches, the loop changes nothing and the message chosen earlier is
        // returned.
        for (const SsaPattern &ssa : ssaPatterns) {
            if (pattern != QLatin1String(ssa.pattern))
                continue;
            double angleY = 0.0;
            // Angles of 180 or more are stopped before the test, because their sine is zero or
            // negative and would pass its upper bound of 1.
            const Ambiguity outcome = s[ssa.angleX] >= 180.0
                ? Ambiguity::Impossible
                : ambiguityTest(s[ssa.angleX], s[ssa.sideX], s[ssa.sideY], &angleY);
            // A unique answer can still fail here. X = 120 with x = y = 5 gives Y = 60 and a third
            // angle of 0, so it is refused below.
            const double third = 180.0 - s[ssa.angleX] - angleY;
            if (outcome == Ambiguity::Ambiguous) {
                message = QString::fromLatin1(ambiguous);
                isAmbiguous = true;
            } else if (outcome == Ambiguity::Impossible || !(third > angleTolerance)) {
                message = QString::fromLatin1(noTriangle);
            } else {
                s[ssa.angleY] = angleY;
                s[ssa.thirdAngle] = third;
                if (ssa.fromSideA) {
                    // Both computed angles must be stored before this step. It also rewrites the
                    // second given side, to the same length apart from rounding.
                    s[SideB] = s[SideA] * sinDeg(s[AngleB]) / sinDeg(s[AngleA]);
                    s[SideC] = s[SideA] * sinDeg(s[AngleC]) / sinDeg(s[AngleA]);
                } else {
                    s[SideA] = s[SideB] * sinDeg(s[AngleA]) / sinDeg(s[AngleB]);
                    s[SideC] = s[SideB] * sinDeg(s[AngleC]) / sinDeg(s[AngleB]);
                }
                deriveValues(s);
                unique(uniqueSsa);
            }
            break;
        }
    }
    return message;
}

void ZrGRTriangle::placeSolved(double x, double y)
{
    // Both directions are taken before V0 is overwritten; afterwards the old orientation would be
    // lost. The solved sides and angle A must be valid, so a successful solve comes first.
    ZrVector u = vertices[2] - vertices[0];
    const ZrVector w = vertices[1] - vertices[0];
    // With V2 on top of V0 there is no direction to keep, so the x axis stands in.
    if (vertices[2].equals(vertices[0]))
        u = ZrVector(1.0, 0.0);
    vertices[0] = ZrVector(x, y);
    ZrVector toV2 = u;
    toV2.setLength(solved[SideB]);
    vertices[2] = vertices[0] + toV2;

    ZrVector side = u;
    side.setLength(solved[SideC]);
    const double turn = solved[AngleA] / degrees;
    const auto turned = [side](double t) {
        return ZrVector(side.x * std::cos(t) - side.y * std::sin(t),
            side.x * std::sin(t) + side.y * std::cos(t));
    };
    // V1 can lie on either side of V0V2, and the candidate whose direction is closer to the old V1
    // wins. With u = (2, 0), w = (1, 1), A = 90 and c = 4 the candidates are (0, 4) and (0, -4),
    // with cosines 0.71 and -0.71, so the first is taken. The centres are not updated here;
    // computeSpecialPoints does that.
    const ZrVector plus = turned(turn);
    const ZrVector minus = turned(-turn);
    vertices[1] = vertices[0] + (plus.cosAngleTo(w) > minus.cosAngleTo(w) ? plus : minus);
}
