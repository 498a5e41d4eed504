#pragma once

#include "ZrDomain.h"
#include "ZrExec.h"
#include "ZrFunctionComponents.h"
#include "ZrJet.h"
#include "ZrOptionFunction4.h"
#include "ZrPointOfInterest.h"
#include "ZrSample.h"
#include "ZrVector.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <array>
#include <cmath>
#include <vector>

class QDataStream;
class QPainter;
class ZrConstantSet;
class ZrPlotMark;
class ZrPlane5;
struct ZrImplicitGrid;

/// Why a function text is refused as typed, before it is compiled.
enum ZrTextFault : int {
    TextFaultNone = 0,
    /// An operator or a function lacks an operand.
    TextFaultOperand = 1,
    /// A side of a relation, or an item of a list, is empty.
    TextFaultEmptySide = 2,
    /// The round brackets do not pair.
    TextFaultBrackets = 3,
    /// The typed domain's interval runs downwards: it holds no x.
    TextFaultEmptyDomain = 4,
    /// A relation has more than one relation sign (y=x+1=2, 0<y<x).
    TextFaultRelations = 5,
    /// A word is no function, variable or constant of the text (sign(x),
    /// t in y = f(x)); ZrFunction5::unknownWord names it.
    TextFaultWord = 6,
    /// An end of the typed domain is no number (1/0, an empty end);
    /// ZrFunction5::unknownWord holds the domain as typed.
    TextFaultDomainEnd = 7,
};

/// Why a program can have no value at a singular place: the part that
/// reaches its critical value there (several may at one place).
enum ZrSingularKind : int {
    /// A divisor is 0.
    SingularDivisor = 1,
    /// A logarithm's argument is 0.
    SingularLogarithm = 2,
    /// An even root's argument (a square root, a power with an exponent of
    /// even or no denominator, or one that varies) is 0.
    SingularEvenRoot = 4,
    /// The base of a negative power is 0.
    SingularNegativePower = 8,
    /// A tangent's, secant's, cosecant's or cotangent's argument is at a
    /// pole (in the plane's angle unit).
    SingularAnglePole = 16,
    /// The place lies inside an exponent, which grows without bound there.
    SingularExponent = 32,
};

/// A place where a part of a program reaches its critical value: kind
/// holds the ZrSingularKind bits of every part that does.
struct ZrSingularPlace
{
    double x;
    int kind;
};

/// The tangent of a function at a point: its slope and how far that can be
/// off, vertical, or none.
struct ZrSlope
{
    enum Kind { None, Finite, Vertical };
    Kind kind = None;
    double value = 0.0;
    double error = 0.0;
};

/// A curve's tangent: the touching point in plane coordinates and the
/// slope dy/dx there.
struct ZrCurveTangent
{
    ZrVector point;
    ZrSlope slope;
};

/// One graphed function or relation: the typed text, its classification,
/// its compiled programs, display options, samples and points of interest.
/// The work on it is split by responsibility over ZrFunction5*.cpp files.
class ZrFunction5
{
public:
    /// Points in the drawing scratch buffer.
    static constexpr int plotBufferSize = 1610;
    /// The equation option profile function texts are read with.
    static constexpr int textProfile = 5;

    /// An empty, invalid function without a plane (radians).
    ZrFunction5();
    /// An empty, invalid function drawn on the plane (not owned; may be null).
    explicit ZrFunction5(ZrPlane5 *plane);
    virtual ~ZrFunction5();
    /// Copies carry every compiled and sampled result; the selection is
    /// re-derived into the copy's own containers (piece 0).
    ZrFunction5(const ZrFunction5 &other);
    ZrFunction5 &operator=(const ZrFunction5 &other) { return assign(other); }

    // Model (ZrFunction5Model.cpp).

    virtual ZrFunction5 &assign(const ZrFunction5 &other);
    /// Stores an integer in the options; nothing reads it back.
    virtual void setTag(int tag);
    /// Makes piece `index` current; an index outside the pieces leaves no
    /// current program (and, withSamples, no current samples).
    void selectPiece(int index, bool withSamples);
    /// Appends a run for the current piece and makes it current.
    ZrSampleList &startSampleList();
    /// Each piece in turn searched for points of interest; then piece 0
    /// with its latest run.
    void findPointsOfInterestOfAllPieces();
    /// The trace step of the tracing tools; 0 for kinds without one.
    double defaultStep() const;
    /// The step, start and row count of a new table of values.
    QString defaultStepText() const;
    QString defaultStartText();
    int defaultRowCount();

    // Tokeniser (ZrFunction5Tokenize.cpp).

    /// The opcode of one token; constant letters, angle functions and SGN
    /// set the usage flags.
    int opcodeOf(const QString &token);
    /// Fills the program with the text's instructions in infix order.
    void tokenize(const QString &text, ZrExecArray &program);
    /// Tokenises every component's text only to set the usage flags.
    void scanUsage();

    // Compile entry (ZrFunction5Compile.cpp).

    /// Rebuilds the components, flags, pieces, programs, domain and
    /// validity from the options' text.
    void compile();
    /// Splits and types the text into components and sets the flags the
    /// components alone give (the first step of compile).
    void normaliseText();
    /// Rewrites a modulus of a complex expression in the text into a circle
    /// equation through the algebra bridge; sets modulusExpanded then.
    void expandModulus(QString &text);
    /// The options' text with the constants replaced by their values; the
    /// text itself without a set.
    QString textWithConstants(ZrConstantSet *constants) const;
    /// The text as a label shows it: as the graph reads it (and the
    /// function entry previews it), with the constants' values when a set
    /// is given, in the input syntax of an equation label.
    QString labelFormula(ZrConstantSet *constants) const;
    /// For OpConstA..OpConstM whether that constant is used (by the text or
    /// the point step), for any other opcode whether any is.
    bool usesConstant(int opcode) const;
    /// The equation engine's evaluation text of typed text (function
    /// profile); negate writes every "-" as "-1*".
    static QString evaluationText(const QString &typed, bool negate);

    // Domains (ZrFunction5Domain.cpp).

    /// Parses a domain text (a bare interval or an inequality) into result
    /// and the function's domain, starting from the defaults of the
    /// function's kind. reorder exchanges the ends of a bare interval
    /// written downwards. Returns the result's validity.
    bool parseDomain(ZrDomain &result, const QString &text, bool reorder);
    /// Whether x lies in the domain of y = f(x) or x = f(y): between its
    /// ends, an open end and an excluded point left out. Other kinds take
    /// every x.
    bool inDomain(double x) const
    {
        return (!domain.startBounded && !domain.endBounded && !domain.hasPoint) || inTypedDomain(x);
    }
    /// The current program's value at x within the domain; zrMissingValue
    /// outside it.
    double valueInDomain(double x) const
    {
        return inDomain(x) ? evaluate(x, zrNotGivenValue).y : zrMissingValue;
    }

    // Compiler (ZrFunction5Compile.cpp).

    /// The fault of a text's tokens as typed (infix, before any rewrite):
    /// an operator or function short of an operand (a sign may open a side,
    /// a bracket or an operand), an empty side of a relation, unpaired
    /// round brackets or more than one relation sign; TextFaultNone when
    /// the text reads.
    static int textFaultOf(const ZrExecArray &typed);
    /// textFaultOf the tokens of a typed text.
    int typedTextFault(const QString &typed);
    /// The first word of the typed relations that the language does not
    /// read: a word is read as the longest function or constant name at each
    /// place, else as one letter, and each letter must be a slider constant,
    /// e, p or a variable of the curve (x and y; r and θ on a polar curve, t
    /// in a pair of relations, z and i in a complex relation). Empty when
    /// every word reads. With anyCurve, only a word that no curve reads.
    static QString unknownWordOf(const QStringList &typed, bool pair, bool anyCurve = false);
    /// The first word of a typed domain that no curve reads ("inf", "nan");
    /// the infinity sign is an end. Empty when every word reads.
    static QString unknownDomainWordOf(const QString &typed);
    /// Sets TextFaultWord and unknownWord when the typed relations hold a
    /// word the language does not read and no other fault was found; true
    /// when it did.
    bool refuseUnknownWord(const QString &source);
    /// Infix to postfix in place. y is read as x with yAsX, theta always.
    /// False (and an empty program) when the operator stack overflows.
    static bool toPostfix(ZrExecArray &program, bool yAsX);
    /// Splits at the last relation symbol into program and program2
    /// (postfix) and gives both sides' infix texts; savedRelation keeps the
    /// symbol, which becomes "=" in the infix program. False when a side
    /// overflowed the operator stack.
    bool splitRelation(ZrExecArray &infix, QString &leftText, QString &rightText);
    /// Puts "y =", "x =", "r =", "theta =" or "z =" in front of a bare
    /// expression; returns the relation count the program had.
    int addDependentVariable(ZrExecArray &infix);
    /// f(x), f(y) and f(theta) become the dependent variable.
    void rewriteFunctionNotation(ZrExecArray &infix);
    /// Every cis(angle) term becomes (c*cos + c*sin*i) with literals.
    void expandCis(ZrExecArray &infix);
    /// The first "=" becomes savedRelation again.
    void restoreRelation(ZrExecArray &infix);

    // Classification (ZrFunction5Classify.cpp).

    /// Sets the polar, parametric, complex and unsupported flags from the
    /// variables used and renames them to the program's argument.
    void classifyVariables(ZrExecArray &infix);
    /// Sets the explicit-form flags and relation; returns the index of the
    /// relation symbol, -1 when none.
    int classifyForm(const ZrExecArray &infix);

    // Evaluator (ZrFunction5Evaluate.cpp).

    /// (x, value of the current program); zrMissingValue when it fails.
    /// Callers without a y pass zrNotGivenValue.
    ZrVector evaluate(double x, double y) const;
    /// Whether an evaluation's result is a value: finite and no sentinel.
    static bool isValue(double v) { return std::isfinite(v) && std::fabs(v) < zrDivisorLimit; }
    /// -1, 0 or 1 by the sign of v; 2 where v is no value.
    static int signOf(double v) { return !isValue(v) ? 2 : v > 0 ? 1 : v < 0 ? -1 : 0; }
    /// Bisects [low, high], at whose ends sign(low) and sign(high) differ,
    /// down to the last bit (sign answers `signOf`'s codes); false when a
    /// midpoint has no sign (no value there).
    template<typename Sign> static bool bisect(const Sign &sign, double &low, double &high)
    {
        const int lowSign = sign(low);
        for (int step = 0; step < 200; ++step) {
            const double m = low + (high - low) / 2;
            if (m <= low || m >= high)
                return true;
            const int at = sign(m);
            if (at == 2)
                return false;
            if (at == 0) {
                low = high = m;
                return true;
            }
            (at == lowSign ? low : high) = m;
        }
        return true;
    }
    /// The current program's value at x with its first and second
    /// derivatives, carried through every instruction (ZrFunction5Jet.cpp);
    /// it fails where the value fails.
    ZrJet jetAt(double x) const;
    /// The jet of a program as evaluateProgram runs it as written.
    static ZrJet jetOfProgram(const ZrExecArray &program, double x, double y, double radiansPerUnit,
        const ZrConstantSet *constants);
    /// The exact slope (jetAt); zrMissingValue where there is none.
    double derivativeAt(double x) const;
    /// derivativeAt; the value at x (here) is not needed.
    double derivativeAt(double x, double here) const;
    /// The tangent of the current program at x: central differences (one-
    /// sided at a domain end) extrapolated to a step of 0 from steps scaled
    /// to the point, with the estimate's error; vertical where the slope is
    /// unbounded, none where the function has no value or no derivative
    /// (a corner). The slope snaps to a number of at most six decimals only
    /// where the error is far below the sixth (ZrFunction5Locate.cpp).
    ZrSlope tangentAt(double x) const;
    /// Parametric curves (x and y of t) and polar ones (r of theta, theta
    /// of r): their points and tangents are taken at a parameter.
    bool tracedByParameter() const;
    /// The point of a curve traced by a parameter at t, in plane
    /// coordinates; zrMissingValue in both where it has none (and for
    /// other kinds). Leaves piece 0 current for parametric curves.
    ZrVector curvePointAt(double t);
    /// The tangent of a curve traced by a parameter at t: dy/dx is the
    /// quotient of the coordinates' slopes in t, each found as tangentAt
    /// finds a slope, t taken as known to its rounding and, in degrees or
    /// grads, the plane's factor's digits; vertical where x stands still
    /// (its slope within what that and its error leave of 0) or y runs
    /// off, none
    /// where both stand still (a cusp), either has a corner or the curve
    /// has no value.
    ZrCurveTangent curveTangentAt(double t);
    /// The parameter of the point of a curve traced by a parameter that lies
    /// nearest a plane value on the page (from the samples, then between
    /// the nearest one's neighbours); zrMissingValue where there is none.
    double nearestParameter(ZrVector value);
    /// tangentAt's slope where it is finite; derivativeAt otherwise.
    double tangentSlopeAt(double x) const;
    /// The exact second derivative (jetAt); zrMissingValue where there is
    /// none.
    double secondDerivativeAt(double x) const;
    /// secondDerivativeAt; the value at x (here) is not needed.
    double secondDerivativeAt(double x, double here) const;
    /// y at x for y = f(x) and x = f(y) (Newton); zrDivisorLimit otherwise.
    double valueAt(double x) const;
    /// Whether the point satisfies the inequality; asWritten false exchanges
    /// its sense. Leaves program2 current.
    bool satisfiesInequality(ZrVector point, bool asWritten);
    /// n! in 32 bits: n for n < 0, saturated at the int maximum above 12!.
    static int integerFactorial(int n);
    /// Runs a program on the shared stack. radiansPerUnit converts the
    /// angles of the text; constants may be null (constant operands are then
    /// left out). failed, when given, tells whether an operator failed.
    static double evaluateProgram(const ZrExecArray &program, double x, double y,
        double radiansPerUnit, const ZrConstantSet *constants, bool *failed = nullptr);
    /// The places in from..to where a part of the current program reaches
    /// its critical value (ZrSingularKind), crossing or touching it, each
    /// found on a scan of that part and narrowed to its last bits
    /// (bisection across a crossing, the least magnitude of a touching
    /// zero): sorted by x, one entry per place (ZrFunction5Singular.cpp).
    std::vector<ZrSingularPlace> singularPlaces(double from, double to) const;
    /// Radians per angle unit of the plane (1 without a plane): the
    /// radiansPerUnit the function's programs run with. Kept for the
    /// plane's stored angle system it was computed for.
    double radiansPerUnit() const;

    // Sampling (ZrFunction5Sampling.cpp, ZrFunction5Implicit.cpp).

    /// Empties the points of interest and runs, then samples every piece.
    /// A function on no laid-out plane samples nothing.
    void resample();
    /// Samples the current program by kind.
    void sample();
    void sampleExplicitY();
    void sampleExplicitX();
    void samplePolar();
    void sampleParametric();
    void sampleVectors(bool polar);
    void sampleImplicit(double xLow, double xHigh, double yLow, double yHigh);
    void sampleComplexRoots();
    void sampleSlopeField();
    /// The positions of an explicit sweep along the x axis (horizontal) or
    /// the y axis, at most 502.
    void fillSamplePositions(ZrSampleList &list, double low, double high, bool horizontal);
    /// The typed point step (1 for 0 or a text that does not read) and the
    /// start snapped to a multiple of it.
    void snapToPointStep(double &start, double &step);
    void refineSamples();
    void refineRangeEdges();
    void refineJumps();
    /// Follows the contour from the grid's current cell, whose lower-left
    /// corner is (x, y), entered through entryEdge (0 none).
    void traceContour(double x, double y, int entryEdge, bool reverse);
    void cellCornerValues(double x0, double x1, double y0, double y1);
    bool cellCrossings(double x0, double x1, double y0, double y1, int entryEdge);
    double bisectCrossingX(double x0, double d0, double x1, double y);
    double bisectCrossingY(double y0, double d0, double y1, double x);
    /// Slope fields: the current run becomes the solution curve through
    /// (x, y), starting with the slope at (*px, *py).
    void traceSolutionCurve(double x, double y, double *px, double *py);

    // Points of interest (ZrFunction5PointsOfInterest.cpp).

    void findPointsOfInterest();
    void findAuxiliaryPointsOfInterest();
    void classifyAsymptoteCandidates();
    /// Appends copies of the points within about 3 pixels, with the given
    /// function index.
    virtual void pointsOfInterestNear(
        QPointF pixel, QVector<ZrPointOfInterest> &out, short functionIndex) const;
    bool isNewVerticalAsymptote(double x, double tolerance) const;
    /// Whether |f| grows without bound as x is approached from a side,
    /// starting a distance scale away and halving it down to closest (x's
    /// own last bits by default).
    bool isUnboundedAt(double x, double scale, double closest = 0.0) const;
    /// The last x with a value between inside (with one) and outside
    /// (without), bisected on having a value; NaN where a value lies beyond
    /// it (a single point without one, a hole).
    double naturalDomainEnd(double inside, double outside) const;
    /// Whether the value settles as end is approached from inside, a signed
    /// distance inward away; limit is then the value at end and atZero
    /// whether the approach runs to 0.
    bool settlesAtEnd(double end, double inward, double &limit, bool &atZero) const;
    /// The pole where f changes sign within 1e-4 (relative) of x, bisected
    /// to its last bits; x where there is no such change (an even pole).
    double oddPoleNear(double x) const;
    void refineZero(int index, double target);
    void refineTurningPoint(int index, double target);
    void refineInflection(int index, double target);

    // Locating (ZrFunction5Locate.cpp).

    /// Whether the function lies within about 3 pixels of a position;
    /// point (two doubles), pixelOut, listIndex and parameter tell where.
    bool locate(QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter);
    ZrVector pointOnCurrentPiece(double x, double y, double t);
    ZrVector pointOnPiece(int piece, double x, double y, double t);
    /// point on the piece of a sample list; nothing for an index outside.
    void snapToPiece(ZrVector &point, double t, int listIndex);
    ZrVector pointAt(double t);
    /// which: 0 (x, y), 1 (x, slope), 2 (x, second derivative).
    void nearestSample(double *point, int listIndex, int which);
    /// The meeting point nearest (x, y); y is zrMissingValue when none.
    ZrVector intersectionWith(const ZrFunction5 &other, double x, double y);
    /// Orders intersections by sample index (equations' records last), then
    /// x, then y (an exchange sort); clears the open marks.
    void sortIntersections();
    /// Orders intersections by order value for function functionKey (the
    /// sample index, or 9999 for records that involve no boundary function
    /// or one boundary and not functionKey), then x, then y; clears the open
    /// marks. Returns the number of records.
    int sortIntersectionsFor(int functionKey);
    /// A parameter near start with the value target, or zrNotGivenValue.
    double solveForValue(double start, double target) const;
    ZrVector polarPoint(double t) const;
    /// polarPoint with the program's value v at t known.
    ZrVector polarPointFrom(double t, double v) const;
    ZrVector cartesianPoint(double x) const;
    ZrVector parametricPoint(double t);
    /// A plane value to a pixel of the plane's span, at most 15 pixels past
    /// its far side.
    virtual double xToPixel(double x) const;
    virtual double yToPixel(double y) const;

    // Recalculation (ZrFunction5Recalculate.cpp).

    /// Clip, resample, points of interest, conversion to plane coordinates.
    void recalculate(int ignored = 0);
    void clipDomainToPlane();
    void convertSamples();
    void convertPointsOfInterest();
    /// Each piece's latest run converted (recalculation step 4), then piece
    /// 0 selected with its run.
    void convertSampleRuns();

    // Painting (ZrFunction5Paint.cpp, ZrFunction5PaintKinds.cpp). Marks
    // that must lie above every curve are appended to marks; scale is the
    // mark size factor (1 on screen). Pen widths are in points.

    /// The family of curves of the constant set's family constant, each
    /// member resampled; the constant is back at its centre afterwards.
    void paintFamily(
        QPainter *painter, QVector<ZrPlotMark> *marks, double fadeRatio, bool graded, double scale);
    /// Every run with its derivative curves; no current samples afterwards.
    void paintPieces(
        QPainter *painter, QVector<ZrPlotMark> *marks, int alpha, double penWidth, double scale);
    /// The current run by kind.
    void paintPiece(QPainter *painter, QVector<ZrPlotMark> *marks, int alpha, double penWidth,
        bool firstRun, double scale);
    /// The current run as polylines with its jumps and domain ends.
    void paintCurve(
        QPainter *painter, QVector<ZrPlotMark> *marks, const ZrPen &pen, int alpha, double scale);
    /// The plot buffer's first count points as a polyline, or as point marks.
    void flushRun(QPainter *painter, const ZrPen &pen, int count);
    /// Which side of a jump between two samples holds the value there: 1
    /// the right, 0 the left, -1 not known (the jump is at no simple fraction).
    int jumpSide(const ZrSample &left, const ZrSample &right) const;
    /// Arrow heads where the current run leaves or enters the plane.
    void paintBreakArrows(QPainter *painter, int alpha, double penWidth, double scale);
    /// An arrow head at the plane point end when it lies in the plane's outer
    /// band, pointing out of the curve; inner is the neighbouring point
    /// (implicit curves).
    void paintEndArrow(QPainter *painter, ZrVector end, ZrVector inner, bool atLowEnd, int alpha,
        double penWidth, double scale);
    void paintAsymptotesAndHoles(QPainter *painter, const ZrPen &pen, int alpha, double scale);
    void paintFirstDerivative(QPainter *painter, double scale);
    void paintSecondDerivative(QPainter *painter, double scale);
    /// Kinds 6 and 7: lines to the tips with arrow heads, point marks and
    /// the guide lines of start points.
    void paintVectors(
        QPainter *painter, const ZrPen &pen, int alpha, double penWidth, double scale, bool polar);
    /// Kinds 9 and 10: a line from the origin and a point mark per root.
    void paintComplexNumbers(
        QPainter *painter, const ZrPen &pen, int alpha, double penWidth, double scale);
    /// Kind 11, first run: a direction segment at every grid point.
    void paintSlopeField(
        QPainter *painter, const ZrPen &pen, int alpha, double penWidth, double scale);
    /// Kind 8: the traced strokes, with end arrows on strokes of more than
    /// ten points.
    void paintImplicitCurve(
        QPainter *painter, const ZrPen &pen, int alpha, double penWidth, double scale);

    // Options streams (ZrFunction5Options.cpp).

    void writeOptions(QDataStream &stream) const;
    void readOptions(QDataStream &stream);
    /// The format-4 options record.
    bool readLegacyOptions(QDataStream &stream);
    /// A function inside an older graph record; true from version 3 on.
    bool readLegacyData3(QDataStream &stream);

    /// The sample run drawing and locating work on; null or in sampleLists.
    ZrSampleList *currentSamples = nullptr;
    ZrFunctionComponents components;
    /// Scratch polyline in pixels, filled run by run while painting.
    std::array<QPointF, plotBufferSize> plotBuffer;
    /// Spacing of consecutive samples after sampling.
    double stepTolerance = 0.0001;
    /// The implicit sampler's grid, only while it runs; not owned.
    ZrImplicitGrid *implicitGrid = nullptr;
    ZrOptionFunction4 options;
    std::vector<ZrPointOfInterest> pointsOfInterest;
    /// Where this function meets the others of its graph.
    std::vector<ZrPointOfInterest> intersections;
    /// The relation's sign branches were compiled into separate pieces.
    bool branchesExpanded = false;
    bool hitFirstDerivative = false;
    bool hitSecondDerivative = false;
    /// A temporary boundary of the inequality shading; never painted.
    bool isBoundary = false;
    /// The plane drawn on (angle unit, ranges, mapping); not owned, may be null.
    ZrPlane5 *plane = nullptr;
    /// Every continuous run of samples, in the order taken.
    std::vector<ZrSampleList> sampleLists;
    /// One program per piece.
    QVector<ZrExecArray> piecePrograms;
    /// Left side of the relation, postfix.
    ZrExecArray program;
    /// Right side of the relation, postfix.
    ZrExecArray program2;
    /// Denominator of the right side, postfix; empty when none.
    ZrExecArray program3;
    /// The program evaluate runs: null, a piece or one of the three above.
    const ZrExecArray *currentProgram = nullptr;
    int currentPiece = -1;
    /// Relation operator: 43 "=", 49 ">", 50 ">=", 51 "<", 52 "<=".
    int relation = OpEquals;
    ZrDomain domain;
    /// The domain clipped to the plane.
    double visibleStart = 0.0;
    double visibleEnd = 0.0;
    bool valid = false;
    /// Why the typed text is refused (a ZrTextFault); set by compile.
    int textFault = TextFaultNone;
    /// The word a TextFaultWord names, or the domain a TextFaultDomainEnd
    /// names, as typed.
    QString unknownWord;
    /// Whether the last domain parseDomain read was a bare interval written
    /// downwards (its ends exchanged).
    bool domainReversed = false;
    /// Whether the last domain parseDomain read has an end that is no
    /// number, or an infinite end on the side that leaves no number.
    bool domainEndUnread = false;
    bool domainInfiniteOutside = false;
    bool usesConstants = false;
    bool usesA = false;
    bool usesB = false;
    bool usesC = false;
    bool usesD = false;
    bool usesM = false;
    bool usesAngleFunctions = false;
    bool usesSgn = false;
    bool modulusExpanded = false;
    /// The relation symbol the split replaced by "=".
    int savedRelation = OpEquals;
    /// h, 2h and h^2 of the second derivative.
    double derivStep = 1e-6;
    double derivStepTwice = 2e-6;
    double derivStepSquared = 1e-12;

private:
    /// inDomain where the domain has a typed end or an excluded point.
    bool inTypedDomain(double x) const;
    /// evaluate for a program without a prepared form (or whose code
    /// changed since it was prepared): as written.
    ZrVector evaluateOnStack(double x, double y) const;
    /// Angle units of the plane per radian; 1 without a plane.
    double unitsPerRadian() const;
    mutable bool radiansPerUnitKnown = false;
    mutable int radiansPerUnitSystem = 0;
    mutable double radiansPerUnitValue = 1.0;
    /// The plane's angle system (ZrAngleSystem); radians without a plane.
    int angleSystemOfPlane() const;
    /// The domain a parse starts from, by the function's flags and kind.
    void setDomainDefaults(ZrDomain &result) const;
    /// compile without its last step; overflowed tells whether a program
    /// overflowed the operator stack.
    void compileSteps(bool &overflowed);
    /// Step of normaliseText: the relations rewritten for the compiler and
    /// the bracket groups read as domains.
    void rewriteRelations();
    /// Compiles the real and imaginary parts of a complex relation solved
    /// for y into five pieces; false when the bridge fails.
    bool compileComplexParts(QString relation, bool &overflowed);
    bool planeHasAxes() const;
    /// Draws the plot buffer's first count pixels as a polyline or as
    /// point marks with the pen.
    void drawPlotBuffer(QPainter *painter, const ZrPen &pen, int count, bool asPoints);
    /// Appends a pixel to the plot buffer. A full buffer is drawn first and
    /// restarts from its last pixel, so polylines share their ends (points
    /// restart empty).
    void appendPlotPixel(
        QPainter *painter, const ZrPen &pen, int &count, QPointF pixel, bool asPoints);
    /// The plane pixel of plane coordinates.
    QPointF pixelOf(ZrVector value) const;
    /// The polylines of (x, slope) or (x, second derivative).
    void paintDerivative(QPainter *painter, const ZrPen &derivativePen, bool second);
    /// For y = f(x) and x = f(y) while painting: where the curve leaves the
    /// value range between a sample on the plane and one beyond the range,
    /// bisected on the curve to a tenth of a pixel's share of the range;
    /// false where the curve has no value on the way or the sample beyond
    /// is no point of it (a jump, a domain end, no value).
    bool planeEdgeBetween(const ZrSample &onPlane, const ZrSample &beyond, ZrVector &edge) const;
    /// A point of the curve on the plane between two samples beyond
    /// opposite ends of the value range (a steep line), found by bisection;
    /// false where the curve never enters the plane between them (a pole, a
    /// jump) or has no value on the way.
    bool planeCrossingBetween(const ZrSample &first, const ZrSample &second, ZrVector &on) const;
    /// The value of a typed number text with the function's constants;
    /// zrMissingValue when it does not read.
    double textValue(const QString &typed);
    /// The current program's value at x (no y).
    double curveValue(double x) const;
    /// Backward difference with step 1e-10.
    double slopeAt(double x) const;
    /// program minus program2 at (x, y); leaves program2 current.
    double relationDifference(double x, double y);
    /// Appends within the list limit; the new index, or -1.
    int addPointOfInterest(ZrVector point, int type, int sampleIndex);
    void setDifferenceSteps();
    /// The sweep of y = f(x) (horizontal) or x = f(y).
    void sampleExplicit(bool horizontal);
    /// The meeting point of an explicit and an inverse function near (x, y).
    static ZrVector mixedIntersection(
        const ZrFunction5 &explicitOne, const ZrFunction5 &inverseOne, double x, double y);
    void searchCurve();
    /// searchCurve's axis crossings and turnings in x and in y of a
    /// parametric curve, listed at the curve's points.
    void searchParametricCurve();
    /// The sample's slope and (when shown) second derivative at its point;
    /// the differences start from its value where it was evaluated there
    /// and the run is the current piece's own (ownRun: a piece without a
    /// run of its own is searched on another piece's).
    void setSampleDerivatives(ZrSample &s, bool ownRun) const;
    /// searchCurve's zeros, extremes and inflections of y = f(x) and
    /// x = f(y), refined where they are found.
    void searchExplicitCurve();
    /// The singular places of the current run's range classified by the
    /// function's one-sided behaviour: an asymptote where it is unbounded on
    /// a side, a hole with the limit where it settles on both, an open end
    /// with the limit where it settles on one and has no value on the other.
    /// The search's points from firstSearch on give way to them: its
    /// asymptotes, whatever lies at a place without a value, ends where the
    /// curve passes the engine's range, and points without a value.
    void placeSingularPoints(size_t firstSearch);
    void findAsymptotesAtInfinity();
    bool locateOnCurve(
        QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter);
    double curveDistance(QPointF pixel, ZrVector &candidate, QPointF &pixelOut, double &parameter);
    /// Whether a polar curve's sample (its plane point) is within the
    /// squared pixel distance.
    bool nearSample(QPointF pixel, double squared) const;
    bool locateOnDerivatives(QPointF pixel, double *point, QPointF *pixelOut, int *listIndex);
    bool locateOnSamples(
        QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter);
    bool locateOnComplexVectors(
        QPointF pixel, QPointF *pixelOut, int *listIndex, double *parameter);
    /// The first run made current; its first (or last) valid sample.
    const ZrSample *firstRunSample(bool last);
    void copyFrom(const ZrFunction5 &other);
    void reselectAfterCopy();
};

inline ZrVector ZrFunction5::evaluate(double x, double y) const
{
    // Inline, so that a prepared program costs its caller one indirect
    // call; the others run out of line.
    const ZrExecArray *program = currentProgram;
    if (program && program->run && program->preparedSize == program->code.size())
        return ZrVector(x, program->run(*this, *program, x, y));
    return evaluateOnStack(x, y);
}
