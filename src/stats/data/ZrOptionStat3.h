#pragma once

#include "ZrOptionDataSet.h"
#include "ZrOptionPlane5.h"
#include "ZrStatValue.h"

#include <QColor>
#include <QFont>
#include <QString>

class QDataStream;

inline constexpr int zrStatDataSetCount = 24;

/// The options of a statistics graph that its assignment copies.
struct ZrOptionStat3Fields
{
    QString title;
    bool titleIsEquation = false;
    QFont titleFont;
    QColor titleColor;
    /// Other texts (labels of pie and divided bar graphs).
    QFont ancillaryFont;
    QColor ancillaryColor;
    bool showLegend = false;
    QFont legendFont;
    QColor legendColor;
    /// Graph type offered for new data sets.
    int startGraphType = StatGraphHistogramStacked;
    /// Line graphs place their points at the category labels.
    bool lineUsesLabels = true;
    bool barDeleteGap = false;
    double barWidthRatio = 0.4;
    int pieSectorShow = 0;
    int pieDisplayType = 0;
    bool pieAngledText = false;
    int boxPlotStatType = 0;
    bool boxShowOutliers = true;
    bool boxDifferentiateOutliers = true;
    bool boxShowConfidenceIntervalNZ = false;
    int cfShowFreq = 0;
    bool cfShowDots = false;
    bool cfShowArrow = true;
    bool scatterJoinDots = false;
    bool residualsJoinDots = true;
    int histogramNumberGroups = 12;
    /// Class width; -1 is automatic.
    double histogramWidth = -1.0;
    double histogramStartGroups = 0.0;
    bool histogramAutoStartGroups = true;
    int histogramShowFreq = 0;
    /// Sorts the right branch of a stem-and-leaf plot; stemLeafSortSecondary the left.
    bool stemLeafSortData = false;
    bool stemLeafSortSecondary = false;
    bool stemLeafRoundLeaf = true;
    bool stemLeafAllowSplit = false;
    QString stemLeafHigh = QStringLiteral("H");
    QString stemLeafLow = QStringLiteral("L");
    int stemLeafNumStems = 12;
    bool stemLeafReverse = false;
    bool stemLeafSpaces = false;
    QFont stemLeafFont;
    QColor stemLeafFontColor = Qt::black;
    bool freqPolyShowEnds = true;
    int pictoOrientate = 0;
    /// Stored and copied only.
    int reserved1 = 11859;
    int reserved2 = -9141;
    /// Per column A-Z: show the column's quick statistics.
    bool columnFlags[zrStatLetterColumns] = {};
    ZrOptionPlane5 plane;
    ZrOptionDataSet dataSets[zrStatDataSetCount];
    /// Factor on marker and font sizes of the statistics graphs.
    double renderScale = 1.0;
    /// Set and read by the statistics graphs while painting.
    bool renderFlag = false;
};

/// Everything that decides how one statistics document is drawn.
class ZrOptionStat3 : public ZrOptionStat3Fields
{
public:
    ZrOptionStat3();
    ZrOptionStat3(const ZrOptionStat3 &other) = default;
    virtual ~ZrOptionStat3() = default;
    /// Every field except loaded, formatTag and the resolutions.
    virtual ZrOptionStat3 &operator=(const ZrOptionStat3 &other);

    /// Factory defaults, then the saved defaults of the group "ZrS".
    void setDefaults();
    int maxDataSets() const;
    ZrOptionDataSet &firstCompleteDataSet();
    const ZrOptionDataSet &firstCompleteDataSet() const;
    bool assignColumn(int columnIndex);
    bool usesColumn(int columnIndex) const;

    void saveSettings(const QString &group) const;
    void loadSettings(const QString &group);

    /// The version-2 block; the tag read is returned in tag.
    bool readVersion2(QDataStream &stream, QString &tag);
    /// The oldest block; the tag read is returned in tag.
    bool readLegacy(QDataStream &stream, QString &tag);

    /// Set when the document was read from a stream.
    bool loaded = false;
    /// Tag of the stream block last read or written.
    mutable QString formatTag;
    int resolutionClipboard = 300;
    int resolutionOle = 300;
    int resolutionSaveAs = 72;
};

QDataStream &operator<<(QDataStream &stream, const ZrOptionStat3 &options);
QDataStream &operator>>(QDataStream &stream, ZrOptionStat3 &options);
