// The texts and the "POI4" link of a point of interest.
#include "ZrPointOfInterest.h"

#include "ZrAngle.h"
#include "ZrExactNumber.h"
#include "ZrExec.h"
#include "ZrFunction5.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"
#include "ZrOverlayOptions.h"
#include "ZrUtilities.h"
#include "ZrVector.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
/// How a kind is written.
enum LabelForm {
    FormUnknown,
    FormPoint,
    FormX,
    FormY,
    FormOblique,
    FormComplex,
    FormPolar,
    FormPolarVector,
    FormCis
};

struct LabelRule
{
    LabelForm form;
    /// Decimal places when no options record is given.
    int places;
    /// The options' field of the places, if any; added to it.
    int ZrOptionPOI::*field = nullptr;
    int fieldOffset = 0;
};

/// The rule of each kind code; kinds 8 and 16 name no number for the case
/// without an options record and take 6 and 4.
LabelRule labelRule(int type)
{
    switch (type) {
    case 1:
        return {FormPoint, 8, &ZrOptionPOI::dpYIntercept};
    case 2:
    case 11:
        return {FormPoint, 8, &ZrOptionPOI::dpXIntercept};
    case 4:
        return {FormPoint, 4, &ZrOptionPOI::dpHorizontalInflection};
    case 6:
        return {FormPoint, 6, &ZrOptionPOI::dpLocalMax};
    case 7:
        return {FormPoint, 6, &ZrOptionPOI::dpLocalMin};
    case 8:
        return {FormPoint, 6, &ZrOptionPOI::dpIntersection};
    case 10:
        return {FormPoint, 4, &ZrOptionPOI::dpVerticalInflection};
    case 12:
        return {FormPoint, 4, &ZrOptionPOI::dpPointOfInflection};
    case 16:
        return {FormPoint, 4, &ZrOptionPOI::dpPointDiscontinuity};
    case 13:
    case 25:
    case 29:
        return {FormPoint, 8};
    case 3:
    case 5:
    case 19:
    case 20:
        return {FormPoint, 6};
    case 9:
        return {FormPoint, 4};
    case 14:
        return {FormPolar, 4, &ZrOptionPOI::dpPolarTurn};
    case 21:
        return {FormPolarVector, 8};
    case 22:
        return {FormComplex, 8};
    case 23:
        return {FormCis, 3};
    case 26:
        return {FormX, 6, &ZrOptionPOI::dpVerticalAsymptote};
    case 27:
        return {FormY, 6, &ZrOptionPOI::dpHorizontalAsymptote};
    case 28:
        return {FormOblique, 4, &ZrOptionPOI::dpHorizontalAsymptote, -2};
    default:
        return {FormUnknown, 0};
    }
}

/// The most places a record's field gives.
constexpr int maxPlaces = 10;

/// The places a kind's numbers are written with. The oblique asymptote
/// takes two places fewer, never fewer than none; places read from a
/// stream are kept within the settings' range.
int shownPlaces(const LabelRule &rule, const ZrOptionPOI *options)
{
    return options && rule.field
        ? std::max(0, std::clamp(options->*rule.field, 0, maxPlaces) + rule.fieldOffset)
        : rule.places;
}

QString pointTemplate()
{
    return QStringLiteral("( %1 , %2 )")
        .replace(QLatin1Char(','), ZrLocaleSeparators().listSeparator);
}

/// The value of an exact form's text as the function compiler reads it;
/// zrMissingValue where it reads none.
double exactTextValue(const QString &text)
{
    ZrFunction5 reader;
    ZrExecArray program;
    reader.tokenize(ZrFunction5::evaluationText(text, true), program);
    if (!ZrFunction5::toPostfix(program, false))
        return zrMissingValue;
    bool failed = false;
    const double value
        = ZrFunction5::evaluateProgram(program, 0.0, zrNotGivenValue, 1.0, nullptr, &failed);
    return failed ? zrMissingValue : value;
}

/// Whether a denominator is a power of ten: such a fraction is its decimal.
bool decimalDenominator(qint32 denominator)
{
    for (qint32 power = 10; power <= 1000000; power *= 10) {
        if (denominator == power)
            return true;
    }
    return false;
}

/// x to the places shown; where those would show none of its digits, a
/// value taken at an exact place (the y intercept's) to six significant
/// digits. A located place keeps the fixed places, which hide the residue
/// of its location (tan x = x crosses x at 3.8e-9).
QString plainPointNumber(double x, int decimals, bool atExactPlace)
{
    const int places = std::max(decimals, 0);
    if (!atExactPlace || x == 0 || !std::isfinite(x)
        || std::fabs(x) >= 0.5 * std::pow(10.0, -places))
        return formatPlainNumber(x, places);
    return formatPlainNumber(x, 5 - int(std::floor(std::log10(std::fabs(x)))));
}

/// The error the refinements leave a point's place with, relative above 1:
/// they narrow to the double's last bits but for a difference step's
/// rounding.
constexpr double locationError = 1e-9;

/// x with its exact form where one is asked for, recognised and its text's
/// value equals x within the location's error, and within three places
/// beyond the decimals shown (relative above 1: an exact form 1.8e-7 from
/// an extreme is another number, whatever the places); otherwise
/// plainPointNumber.
QString pointNumber(double x, int decimals, bool exact, bool atExactPlace = false)
{
    ZrExactNumber value;
    if (exact && std::fabs(x) > 0.001 && recogniseExactNumber(x, value)
        && !(value.radicand == 1 && !value.hasPi && !value.hasE
            && decimalDenominator(value.denominator))) {
        const QString text = exactNumberText(value);
        const double exactValue = text.isEmpty() ? zrMissingValue : exactTextValue(text);
        const double tolerance
            = std::min(locationError, std::pow(10.0, -(std::max(decimals, 0) + 3)));
        if (exactValue != zrMissingValue
            && std::fabs(exactValue - x) <= tolerance * std::max(1.0, std::fabs(x)))
            return text;
    }
    return plainPointNumber(x, decimals, atExactPlace);
}

constexpr double degreesPerRadian = 57.29577951;
constexpr double halfTurn = 3.141592654;
constexpr double fullTurn = 6.283185307;

/// The angle and radius texts of a polar point; the radius made positive by
/// a half turn.
void polarTexts(double angle, double radius, int angleSystem, int places, QString &angleText,
    QString &radiusText)
{
    const bool degrees = angleSystem != AngleSystemRadians && angleSystem != AngleSystemGrads;
    if (degrees)
        angle /= degreesPerRadian;
    if (radius < 0) {
        angle += halfTurn;
        radius = -radius;
    }
    if (std::isfinite(angle)) {
        if (angle < 0 || angle > fullTurn)
            angle = std::fmod(angle, fullTurn);
        if (angle < 0)
            angle += fullTurn;
    }
    if (degrees)
        angle *= degreesPerRadian;
    if (degrees)
        angleText = angleToText(angle / degreesPerRadian, AngleSystemDegrees, 2);
    else if (angleSystem == AngleSystemRadians)
        angleText = angleToText(angle, AngleSystemRadians, places);
    else
        angleText.clear();
    radiusText = formatPlainNumber(radius, places);
}
} // namespace

QString ZrPointOfInterest::kindName(const ZrOptionPOI *, bool onPlane) const
{
    const auto tr
        = [](const char *text) { return QCoreApplication::translate("ZrPointOfInterest", text); };
    switch (type) {
    case PoiValueAtZero:
        return tr("y Intercept");
    case PoiZero:
    case PoiXIntercept:
        return tr("x Intercept");
    case PoiTurningCandidate:
        return QStringLiteral("Horizontal");
    case PoiStationaryInflection:
        return tr("Point of Horizontal Inflection");
    case PoiRejected:
        return QStringLiteral("POI_NONEFOUND");
    case PoiMaximum:
        return tr("Local Maximum");
    case PoiMinimum:
        return tr("Local Minimum");
    case PoiIntersection:
        return tr("Point of Intersection");
    case PoiTurningPoint:
        return QStringLiteral("Turning Point");
    case PoiInverseStationaryInflection:
        return tr("Point of Vertical Inflection");
    case PoiInflection:
        return tr("Point of Inflection");
    case PoiPlottedPoint:
        return onPlane ? tr("Point on Plane") : QString();
    case PoiPolarTurningPoint:
        return tr("Polar Turning Point");
    case PoiHole:
        return tr("Point Discontinuity");
    case PoiFunctionPoint:
        return tr("Point on Function");
    case PoiVerticalAsymptote:
        return tr("Vertical Asymptote");
    case PoiHorizontalAsymptote:
        return tr("Horizontal Asymptote");
    case PoiObliqueAsymptote:
        return tr("Oblique Asymptote");
    case PoiSlopeFieldPoint:
        return tr("Slope at");
    case PoiFirstDerivative:
        return tr("Point on First Derivative");
    case PoiSecondDerivative:
        return tr("Point on Second Derivative");
    default:
        return QString();
    }
}

QString ZrPointOfInterest::labelText(const ZrOptionPOI *options, int angleSystem, bool exact) const
{
    const LabelRule rule = labelRule(type);
    const int d = shownPlaces(rule, options);
    const double px = point.x;
    const double py = point.y;
    QString angleText;
    QString radiusText;
    switch (rule.form) {
    case FormPoint: {
        const int dy = valuePlaces >= 0 ? std::min(d, int(valuePlaces)) : d;
        return pointTemplate().arg(
            pointNumber(px, d, exact), pointNumber(py, dy, exact, type == PoiValueAtZero));
    }
    case FormX:
        return QStringLiteral("x = %1").arg(pointNumber(px, d, exact));
    case FormY:
        return QStringLiteral("y = %1").arg(pointNumber(py, d, exact));
    case FormOblique:
        return QStringLiteral("y = %1x + %2")
            .arg(pointNumber(parameter, d, exact), pointNumber(py, d, exact));
    case FormComplex:
        return QStringLiteral("%1 + %2i ")
            .arg(pointNumber(px, 8, exact), pointNumber(py, 8, exact));
    case FormPolar:
        polarTexts(px, py, angleSystem, d, angleText, radiusText);
        return pointTemplate().arg(radiusText, angleText);
    case FormPolarVector:
    case FormCis: {
        const bool radians = angleSystem == AngleSystemRadians;
        const ZrVector polar = point.toPolar(radians);
        polarTexts(polar.y, polar.x, radians ? AngleSystemRadians : AngleSystemDegrees, d,
            angleText, radiusText);
        if (rule.form == FormCis)
            return radiusText + QStringLiteral(" cis ") + angleText;
        return pointTemplate().arg(radiusText, angleText);
    }
    case FormUnknown:
        break;
    }
    return QStringLiteral("(?\?,?\?)");
}

bool ZrPointOfInterest::sharesPlaceWith(
    const ZrPointOfInterest &other, const ZrOptionPOI *options) const
{
    const LabelRule rule = labelRule(type);
    const LabelRule otherRule = labelRule(other.type);
    if (rule.form != FormPoint || otherRule.form != FormPoint)
        return true;
    // One unit of the last place either label shows.
    const double unit
        = std::pow(10.0, -std::min(shownPlaces(rule, options), shownPlaces(otherRule, options)));
    return std::fabs(point.x - other.point.x) <= unit && std::fabs(point.y - other.point.y) <= unit;
}

QString ZrPointOfInterest::encode() const
{
    QString link;
    setPropertyStringType(link, QStringLiteral("POI4"));
    const auto put = [&link](const char *key, double value) {
        setPropertyStringValue(link, QLatin1String(key), formatPlainNumber(value, -1));
    };
    put("px", point.x);
    put("py", point.y);
    put("type", type);
    put("fn", functionIndex);
    put("fn2", secondFunctionIndex);
    put("id", index);
    put("parameter", parameter);
    return link;
}

void ZrPointOfInterest::decode(const QString &link)
{
    if (propertyStringType(link) != QLatin1String("POI4"))
        return;
    const auto get = [&link](const char *key) {
        return parseFractionText(propertyStringValue(link, QLatin1String(key)), true);
    };
    // A damaged index names no function rather than the first.
    const auto index = [&get](const char *key) {
        const double value = get(key);
        return value == zrMissingValue ? qint16(-1) : qint16(truncatedToInt(value));
    };
    point.x = get("px");
    point.y = get("py");
    const double kind = get("type");
    type = kind == zrMissingValue ? INT_MAX : truncatedToInt(kind);
    functionIndex = index("fn");
    secondFunctionIndex = index("fn2");
    this->index = index("id");
    parameter = get("parameter");
}

bool ZrPointOfInterest::byKind(const ZrPointOfInterest &a, const ZrPointOfInterest &b)
{
    return a.type < b.type;
}
