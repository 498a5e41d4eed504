#pragma once

#include "ZrOwnedOverlayList.h"
#include "ZrPen.h"

#include <QBrush>
#include <QDataStream>
#include <QPointF>
#include <QString>
#include <QVector>

class ZrFunction5;
class ZrOptionIntegral;
class ZrPlane5;

/// What an integral computes and draws.
enum ZrIntegralRenderType : int {
    IntegralExact = 0,
    IntegralTrapezium = 1,
    IntegralSimpson = 2,
    IntegralMinimum = 3,
    IntegralMaximum = 4,
    IntegralMidpoint = 5,
    IntegralLeft = 6,
    IntegralRight = 7
};

/// The shaded region between a function and the x-axis, a second function
/// or the y-axis over two bounds, with its exact integral or one of seven
/// sums. Polygons and bound values are rebuilt by every recalculate.
class ZrIntegralFunction : public ZrGraphOverlay
{
public:
    /// Samples of the exact integral at most.
    static constexpr int maxExactSamples = 20000;
    /// Divisions of a sum at most.
    static constexpr int maxDivisions = 10000;
    /// Samples of all divisions of a minimum, maximum or Simpson sum at most.
    static constexpr int maxDivisionSamples = 200000;

    ZrIntegralFunction() = default;
    /// The defaults, then the look of new integrals.
    explicit ZrIntegralFunction(const ZrOptionIntegral &look);
    ZrIntegralFunction(const ZrIntegralFunction &) = delete;
    /// copyFrom (the undo records exchange by assignment).
    ZrIntegralFunction &operator=(const ZrIntegralFunction &other);

    /// Everything but the labels, the bound values, valid, rect and scale.
    ZrIntegralFunction &copyFrom(const ZrIntegralFunction &other);
    /// copyFrom and the labels: every stored field (the checked reads).
    void assignFrom(const ZrIntegralFunction &other);

    void draw(QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale,
        bool preview, bool faint) override;
    void recalculate(ZrGraphWidget *graph, ZrConstantSet *constants) override;
    /// Even-odd over all polygons together.
    bool hitTest(ZrMouseRec *pointer, ZrPlane5 *plane) override;
    /// Every polygon point inside; an integral without polygons is inside.
    bool selectInRect(QRect rect) override;
    /// The nearer bound (the upper one on a tie) takes the pointer's x.
    void dragTo(ZrMouseRec press, ZrMouseRec current, double extra) override;
    /// dx moves the lower bound with Shift or Control, else the upper one.
    void moveBy(double dx, double dy, double extra) override;
    /// Unbound, one function, x-axis mode, not valid (the tool's integral
    /// after a commit).
    void detach() override;
    bool usesConstant(const QString &name) const override;

    /// Binds the functions among the count given, reads the bounds and runs
    /// the render type's computation on the plane (ZrIntegralSums.cpp);
    /// recalculate with the graph's user functions.
    void compute(
        const ZrFunction5 *functions, int count, const ZrPlane5 *plane, ZrConstantSet *constants);

    /// Why an integral is not taken on the function: empty for y = f(x) and
    /// for a text that is not understood, the reason for every other kind of
    /// curve or relation (parametric, polar, x = f(y), implicit, ...).
    static QString refusalFor(const ZrFunction5 &function);
    /// The tools and the dialog offer integrals on y = f(x) only.
    static bool carriesIntegral(const ZrFunction5 &function);
    /// The most places, up to most, that every value within error of value
    /// shows alike; -1 where not even the units are held.
    static int heldPlaces(double value, double error, int most);

    // Stream blocks (ZrIntegralStream.cpp).
    void write(QDataStream &stream) const;
    /// Versions 2 and 3; see operator>>.
    void read(QDataStream &stream);
    /// The older archive's record of format-4 documents.
    bool readLegacy(QDataStream &stream);
    /// The oldest record (format 3).
    bool readLegacyOld(QDataStream &stream);

    qint32 reserved = 0;
    bool twoFunctions = false;
    QString lowerText = QStringLiteral("-1");
    QString upperText = QStringLiteral("1");
    QString lowerLabel;
    QString upperLabel;
    /// Negative: none.
    qint32 secondFunctionIndex = -2;
    double integralValue = 0.0;
    double areaValue = 0.0;
    /// Estimates of the exact integral's and area's errors (0 for sums).
    /// Not stored.
    double integralError = 0.0;
    double areaError = 0.0;
    /// The exact integral has no value: the integrand has none somewhere
    /// between the bounds (or no part of them lies in its domain), or it
    /// does not converge there (a pole). Not stored.
    bool undefinedValue = false;
    /// Why the bound functions carry no integral (a curve that is not
    /// y = f(x)); empty when they do. Nothing is computed or drawn then.
    /// Not stored.
    QString refusal;
    bool areaDiffers = false;
    bool showAreaIfDifferent = true;
    ZrPen pen;
    QBrush brush;
    bool yAxisMode = false;
    qint32 renderType = IntegralExact;
    QString divisionsText = QStringLiteral("10");
    /// Not owned; rebound at every recalculate.
    const ZrFunction5 *firstFunction = nullptr;
    const ZrFunction5 *secondFunction = nullptr;
    /// In pixels.
    QVector<QVector<QPointF>> polygons;
    double upperValue = 0.0;
    double lowerValue = 0.0;

private:
    /// The text holds one of the slider constants' letters a, b, c, d, m.
    static bool holdsSliderLetter(const QString &text);
    struct Sampler;
    /// storage: the previous polygon's points, reused (every point is
    /// written again).
    void computeExact(const Sampler &s, QVector<QPointF> &&storage);
    void computeExactYAxis(const Sampler &s, QVector<QPointF> &&storage);
    void computeSum(const Sampler &s, int type, int n);
    void computeSumYAxis(const Sampler &s, int type, int n);
    /// The divisions text read with the slider constants; 0 when unreadable.
    int divisionCount(const ZrConstantSet *constants) const;
    void finish();
    void boundTextsFromValues();
};

/// The integrals of one graph.
class ZrIntegralList : public ZrOwnedOverlayList<ZrIntegralFunction>
{
public:
    ZrIntegralList() = default;

    /// The other's values, keeping the objects at places both lists hold.
    void assign(const ZrIntegralList &other) { assignItems(other); }

    /// The area with 4 places; empty outside the list. A refused or
    /// undefined integral gives its reason or "Undefined" as a labelWord.
    QString areaText(int index) const;
    /// The integral with the default precision; empty outside the list;
    /// a word as areaText.
    QString integralText(int index) const;
    bool showsArea(int index) const;
    /// "int(a,b) f  dx" (or "Sum", a labelWord, for a sum) with the
    /// constants' values; an empty label takes its bound text. Empty outside
    /// the list or unbound.
    QString formulaText(int index, ZrConstantSet *constants) const;

    void write(QDataStream &stream) const;
    void read(QDataStream &stream);
    bool readLegacy(QDataStream &stream);
    bool readLegacyOld(QDataStream &stream);

private:
    /// The refusal or "Undefined" where the item has no value, else empty.
    QString valueWord(int index) const;
};

QDataStream &operator<<(QDataStream &stream, const ZrIntegralFunction &integral);
QDataStream &operator>>(QDataStream &stream, ZrIntegralFunction &integral);
QDataStream &operator<<(QDataStream &stream, const ZrIntegralList &list);
QDataStream &operator>>(QDataStream &stream, ZrIntegralList &list);
