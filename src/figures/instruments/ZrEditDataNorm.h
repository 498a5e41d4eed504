#pragma once

#include "ZrEditData.h"
#include "ZrOptionPlane5.h"

#include <QBrush>
#include <QPointF>

#include <algorithm>
#include <array>

class QPainter;
class ZrPlane5;

/// population x phi((x - mean) / deviation) / deviation.
double normalCurveHeight(double x, double mean, double standardDeviation, double population);

/// One normal curve of the normal-distribution figure: its parameters, the
/// shaded area and the page points it was last drawn through.
class ZrNormDistData
{
public:
    /// What `shading` shades.
    enum Shading { NoShade = 0, BetweenBounds = 1, OutsideBounds = 2 };
    static constexpr int sampleCapacity = 100;

    ZrNormDistData() = default;
    ZrNormDistData(const ZrNormDistData &) = default;
    ZrNormDistData &operator=(const ZrNormDistData &) = default;
    virtual ~ZrNormDistData() = default;

    /// The shading, the five numbers and `showCurve`; brush, pen and
    /// samples stay.
    virtual void assign(const ZrNormDistData &other);

    /// A finite mean and population and a finite deviation above 0: the
    /// curve has a height everywhere.
    bool hasShape() const;
    /// The page points of 100 steps across the plane's x range (none for a
    /// hidden curve or one without a shape).
    void buildSamples(const ZrPlane5 &plane);
    /// The samples rebuilt, then the area between or outside the bounds.
    void paintShading(QPainter *painter, const ZrPlane5 &plane);
    /// The bounds in order: a Low Bound above the High Bound is read as the
    /// range between them.
    double lowerBound() const { return std::min(lowBound, highBound); }
    double upperBound() const { return std::max(lowBound, highBound); }

    qint32 shading = BetweenBounds;
    double lowBound = -1;
    double highBound = 1;
    double mean = 0;
    double standardDeviation = 1;
    double population = 1;
    bool showCurve = false;
    QBrush brush;
    ZrPen pen;
    std::array<QPointF, sampleCapacity> samples {};
    int sampleCount = 0;
};

/// The normal-distribution figure's style record: three curves and the
/// options of the plane they are drawn on.
class ZrEditDataNorm : public ZrEditData
{
public:
    static constexpr int curveCount = 3;

    /// The first curve shown.
    ZrEditDataNorm();

    /// Base record, version 5, the three curves, the plane options.
    void write(QDataStream &stream) const override;
    /// Versions 5 and 4 (plain QPens); other versions hold nothing more.
    bool readV5(QDataStream &stream) override;
    /// Legacy version 3: three curve blocks of 904 bytes and the older
    /// plane record.
    bool readV4(QDataStream &stream) override;
    /// Legacy versions 1 and 2: the first curve and some plane options.
    bool readV3(QDataStream &stream) override;

    /// Base pen, brush and width text, each curve (with its brush and pen)
    /// and the plane options; `locked` and `version` stay.
    void assignFrom(const ZrEditDataNorm &other);

    /// The smallest of 4 and mean - 4 deviations of each shown curve with a
    /// shape.
    double xRangeMin() const;
    /// The largest of -4 and mean + 4 deviations.
    double xRangeMax() const;
    /// The largest of -4 and 0.4 x population / deviation.
    double yRangeMax() const;

    qint16 version = 5;
    std::array<ZrNormDistData, curveCount> curves;
    ZrOptionPlane5 planeOptions;

    /// One format-4 curve block, always 904 bytes; a device that ends
    /// inside it sets ReadPastEnd and answers false.
    static bool readLegacyCurve(QDataStream &stream, ZrNormDistData &curve);
};
