#pragma once

#include <QObject>

/// The program-wide calculation conventions of the statistics, kept with the
/// statistics options in the settings group "ZrS".
class ZrStatCompatibility : public QObject
{
    Q_OBJECT

public:
    /// calcQuartile: 0 the halves leave the median out, 1 they include it,
    /// 2 the quartiles are P25 and P75.
    enum QuartileConvention {
        QuartilesExclusive = 0,
        QuartilesInclusive = 1,
        QuartilesPercentile = 2
    };
    /// calcPercentile: 0 interpolates between ranks; any other value takes
    /// discrete ranks.
    enum PercentileConvention { PercentilesInterpolated = 0, PercentilesDiscrete = 1 };

    ZrStatCompatibility();

    int calcQuartile = QuartilesExclusive;
    /// Stored preference only; both deviations are always computed.
    bool showSampleSD = false;
    int calcPercentile = PercentilesInterpolated;
    /// Stored preference only.
    int calcSeasonalised = 0;
};

/// The one instance, built before main.
extern ZrStatCompatibility gStatCompatibility;
