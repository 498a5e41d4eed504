#pragma once

#include "ZrPen.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>

class QDataStream;
class QPainter;
class ZrOptionStat3;

/// Statistics graph types (the number a data set stores).
enum ZrSGraphTypeCode {
    StatGraphBar = 1,
    StatGraphBoxWhisker = 2,
    StatGraphPie = 3,
    StatGraphLine = 4,
    StatGraphScatter = 5,
    StatGraphDot = 6,
    StatGraphStemLeaf = 7,
    StatGraphHistogram = 8,
    StatGraphCumulativeFrequency = 9,
    StatGraphColumn = 10,
    StatGraphFrequencyPolygon = 11,
    StatGraphResidual = 12,
    StatGraphTriangle = 13,
    StatGraphBackToBackHistogram = 14,
    StatGraphUnused = 15,
    StatGraphBarStacked = 16,
    StatGraphColumnStacked = 17,
    StatGraphBoxWhiskerVertical = 18,
    StatGraphFrequencyPolygonStacked = 19,
    StatGraphHistogramStacked = 20,
    StatGraphCumulativeHistogram = 21,
    StatGraphCumulativeHistogramStacked = 22,
    StatGraphLinkHorizontal = 23,
    StatGraphDividedBar = 24,
    StatGraphLinkVertical = 25
};

/// One row of the graph-type table.
struct ZrStatGraphTypeInfo
{
    /// Picture name under ":/graphtypes/" (without ".png"); empty outside 1-25.
    const char *icon;
    int columnsNeeded;
    /// How a dragged point writes back and which cells a hit selects.
    int dragMode;
};

/// The table row of a type; other types need 1 column, drag mode 0, no icon.
ZrStatGraphTypeInfo statGraphTypeInfo(int graphType);
/// ":/graphtypes/<icon>.png", or an empty text outside 1-25.
QString statGraphTypeIconPath(int graphType);

/// A per-item override of a data set (sectors, bars).
struct ZrItemStyle
{
    ZrPen pen;
    QBrush brush;
    qint32 transparency = 255;
    qint32 item = 0;
};

/// The fields of a data set, copied whole by its assignment.
struct ZrOptionDataSetFields
{
    /// colourMode: how highlighted items are drawn.
    enum ColourMode { HighlightSize = 1, HighlightColour = 2, HighlightColourAndSize = 3 };

    int graphType = StatGraphHistogramStacked;
    int column1 = -1;
    int column2 = -1;
    int column3 = -1;
    int pointType = 3;
    int pointSize = 5;
    bool autoBrush = true;
    int colourMode = HighlightColourAndSize;
    QColor highlightLineColor;
    QColor highlightBrushColor;
    bool highlightFill = true;
    int highlightSize = 7;
    int transparency = 150;
    bool ignoreData = false;
    /// Not stored.
    bool hideGraph = false;
    int regressionModel = 0;
    int smoothingType = 1;
    bool showLine = true;
    bool showPoints = true;
    bool fillGaps = true;
    int cycleLen = 4;
    bool showLines = true;
    bool showResiduals = true;
    /// Box position and size of the box plots, and their automatic placement.
    double spare1 = 1.0;
    double spare2 = 1.0;
    bool spareFlag = true;
    /// Placed box position and size, and a spare: copied, not stored.
    double boxPlacedPosition = 1.0;
    double boxPlacedSize = 1.0;
    double spare3 = 1.0;
    ZrPen penValue;
    QBrush brushValue;
    QList<ZrItemStyle> itemStyles;
};

/// Which graph is drawn from which columns, with which pen, brush, markers,
/// highlighting, regression and per-item styles.
class ZrOptionDataSet : public QObject, public ZrOptionDataSetFields
{
    Q_OBJECT

public:
    ZrOptionDataSet();
    ZrOptionDataSet(const ZrOptionDataSet &other);
    /// Every field, the unstored doubles and copies of the item styles.
    virtual ZrOptionDataSet &operator=(const ZrOptionDataSet &other);

    void setDefaults();
    int columnsNeeded() const;
    bool isComplete() const;
    int dragMode() const;
    bool usesCategoryLabels(const ZrOptionStat3 &options) const;
    /// Column index i (0-2) of column1..column3.
    int column(int i) const;
    void setColumn(int i, int columnIndex);

    ZrPen pen() const { return penValue; }
    ZrPen &getPen(ZrPen &out) const;
    void setPen(const ZrPen &newPen) { penValue = newPen; }
    QBrush brush() const { return brushValue; }
    void setBrush(const QBrush &newBrush) { brushValue = newBrush; }
    ZrPen dottedPen() const;
    ZrPen &getDottedPen(ZrPen &out) const;
    ZrPen effectivePen() const;
    ZrPen &getEffectivePen(ZrPen &out) const;
    QBrush effectiveBrush() const;
    QBrush fillBrush() const;
    /// Solid brush of the fill colour tinted to the level, alpha transparency.
    QBrush tintedFillBrush(double level) const;
    /// Light grey when the data is ignored or the graph hidden, else the pen colour.
    QColor displayColor() const;

    /// Index of the item's style, or -1.
    int itemStyleIndex(int item) const;
    int itemTransparency(int item) const;
    ZrPen itemPen(int item) const;
    ZrPen cyclePen(int item) const;
    QBrush cycleBrush(int item) const;
    QBrush itemBrush(int item) const;
    void setItemBrush(int item, const QBrush &newBrush);

    void drawPoint(QPainter *painter, QPointF position, bool highlighted, double scale);
    void drawOpenPoint(QPainter *painter, QPointF position, bool highlighted, double scale);

    void saveSettings(const QString &group) const;
    void loadSettings(const QString &group);
    /// One version-2 data set record (older documents).
    bool readLegacy(QDataStream &stream);
};

QDataStream &operator<<(QDataStream &stream, const ZrOptionDataSet &dataSet);
QDataStream &operator>>(QDataStream &stream, ZrOptionDataSet &dataSet);
