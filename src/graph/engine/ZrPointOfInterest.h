#pragma once

#include "ZrVector.h"

#include <QPointF>
#include <QString>
#include <QtGlobal>

class ZrOptionPOI;

/// What a point of interest is.
enum ZrPointOfInterestType : int {
    PoiValueAtZero = 1,
    PoiZero = 2,
    PoiTurningCandidate = 3,
    PoiStationaryInflection = 4,
    /// Failed refinement or undefined; never offered.
    PoiRejected = 5,
    PoiMaximum = 6,
    PoiMinimum = 7,
    /// Where two functions of a graph cross (set by the graph).
    PoiIntersection = 8,
    /// Turning point of x = f(y).
    PoiTurningPoint = 9,
    PoiInverseStationaryInflection = 10,
    /// Value at parameter 0 of x = f(y).
    PoiXIntercept = 11,
    PoiInflection = 12,
    PoiPlottedPoint = 13,
    PoiPolarTurningPoint = 14,
    PoiAsymptoteCandidate = 15,
    PoiHole = 16,
    PoiTangentLine = 17,
    PoiIntegral = 18,
    PoiDomainStart = 19,
    PoiDomainEnd = 20,
    PoiPolarVectorPoint = 21,
    PoiComplexPoint = 22,
    PoiComplexPolarPoint = 23,
    PoiFunctionPoint = 24,
    PoiMarkedPoint = 25,
    PoiVerticalAsymptote = 26,
    PoiHorizontalAsymptote = 27,
    PoiObliqueAsymptote = 28,
    PoiSlopeFieldPoint = 29,
    PoiFirstDerivative = 30,
    PoiSecondDerivative = 31,
};

/// One point of interest of a function: a zero, turning point, inflection,
/// domain end, hole, asymptote or plotted point. A plain value: the lists
/// copy thousands of them per recalculation.
class ZrPointOfInterest
{
public:
    ZrPointOfInterest() = default;
    virtual ~ZrPointOfInterest() = default;
    ZrPointOfInterest(const ZrPointOfInterest &) = default;
    ZrPointOfInterest &operator=(const ZrPointOfInterest &) = default;

    // Texts and the "POI4" link, defined by the graph editor
    // (ZrPointOfInterestText.cpp): callers link zr_graph_editor.
    /// The name of the kind; empty for kinds without one. Kind 13 is named
    /// only on a plane. The options are not read.
    QString kindName(const ZrOptionPOI *options, bool onPlane) const;
    /// The label by kind, "( x , y )" with the locale's list separator for
    /// a point. Without options each kind uses its own number of places.
    QString labelText(const ZrOptionPOI *options, int angleSystem, bool exact) const;
    /// Whether the two labels name one place: two kinds written as a point
    /// agree in both coordinates to the fewer places their labels show;
    /// other kinds (asymptotes, polar and complex forms) are not compared.
    bool sharesPlaceWith(const ZrPointOfInterest &other, const ZrOptionPOI *options) const;
    /// The "POI4" property string of px, py, type, fn, fn2, id and
    /// parameter; the pixel is not stored.
    QString encode() const;
    /// Reads a "POI4" property string; a missing or unreadable value gives
    /// zrMissingValue for the doubles, no kind (INT_MAX) for the type and
    /// -1 for the indices. A text of another type leaves the point.
    void decode(const QString &link);
    /// Orders points by kind code.
    static bool byKind(const ZrPointOfInterest &a, const ZrPointOfInterest &b);

    /// In the function's (parameter, value) convention until the
    /// recalculation converts it.
    ZrVector point;
    /// Vertical asymptotes from a gap: the first sample after the gap.
    ZrVector bracketHigh;
    /// Vertical asymptotes from a gap: the last sample before the gap.
    ZrVector bracketLow;
    /// Screen position, for hit tests.
    QPointF pixel;
    int type = 0;
    /// The function in its graph ("fn").
    qint16 functionIndex = -1;
    /// The other function of an intersection ("fn2").
    qint16 secondFunctionIndex = -1;
    qint16 sampleIndex = -1;
    qint16 orderValue = -1;
    /// Position in its list when it was added ("id").
    qint16 index = -1;
    /// Used by the inequality shading.
    quint8 openMark = 0;
    /// Located exactly; not refined again.
    quint8 exact = 0;
    /// Set by the graph editor.
    quint8 isEquation = 0;
    /// The most decimals of y its refinement leaves right; -1 without a
    /// limit. Not stored.
    qint8 valuePlaces = -1;
    qint16 boundaryCount = -1;
    /// Oblique asymptotes: the slope; slope fields: the slope at the point.
    double parameter = 0.0;
};
