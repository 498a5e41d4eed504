/*
 * Keeps the settings of one statistics graph and works out from them the pens, brushes and markers
 * it is drawn with. The plain values live in ZrOptionDataSetFields, and the graph type indexes a
 * static table for the icon, the number of columns and the drag mode. Style lookups go from a
 * stored per-item style to a colour cycle and then to the data set's own pen and brush. Drawing
 * passes the resulting pen and brush to one shared marker. Only part of the fields goes through
 * QSettings; the graph type, the columns and the item styles do not.
 */
#include "ZrOptionDataSet.h"

#include "ZrAxesSettings.h"
#include "ZrImageUtilities.h"
#include "ZrOptionStat3.h"
#include "ZrPointMark1.h"
#include "ZrSettingsWriter.h"

#include <QSettings>

namespace {
// Row n - 1 belongs to type n, so the order must follow ZrSGraphTypeCode and the unused type 15
// still needs its row. Type 5, scatter, reads row 4: two columns, drag mode 5.
const ZrStatGraphTypeInfo graphTypes[] = {
    {"graphbar", 1, 1},
    {"graphboxwhisker", 1, 0},
    {"graphpie", 1, 4},
    {"graphline", 1, 2},
    {"graphscatter", 2, 5},
    {"graphdot", 1, 0},
    {"graphstemleaf", 1, 4},
    {"graphhisto", 1, 0},
    {"graphcf", 1, 0},
    {"graphcolumn", 1, 3},
    {"graphfreqpoly", 1, 0},
    {"graphresidual", 2, 6},
    {"graphtriangle", 3, 7},
    {"graphback2backhisto", 1, 0},
    {"graphbar", 1, 0},
    {"graphbarstacked", 1, 1},
    {"graphcolumnstacked", 1, 3},
    {"graphboxwhiskervertical", 1, 2},
    {"graphfreqpolystacked", 1, 0},
    {"graphhistostacked", 1, 0},
    {"graphcumhisto", 1, 0},
    {"graphcumhistostacked", 1, 0},
    {"graphlinkhorizontal", 2, 6},
    {"graphDividedBar", 1, 4},
    {"graphlinkvertical", 2, 6},
};

/// Colours of items 1 to 5 modulo 6 (item 0 uses the data set's own).
const QColor cycleColours[] = {QColor(127, 154, 72), QColor(139, 0, 139), QColor(0, 140, 255),
    QColor(255, 144, 30), QColor(0, 215, 255)};
// One more than the number of cycleColours, because slot 0 stands for the data set's own colour.
// Changing one without the other would index past the array or leave colours unreached.
constexpr int itemCycleLength = 6;
const QColor defaultHighlightColour(0, 147, 0);
const QColor inactiveColour(200, 200, 200);

/// The one marker every drawPoint call paints with.
ZrPointMark1 &sharedPointMark()
{
    // The mark lives on between calls and keeps the last pen and brush, so drawPoint sets both
    // before each paint.
    static ZrPointMark1 mark;
    return mark;
}

QColor withAlpha(QColor colour, int alpha)
{
    // The colour is a by-value copy, so the caller's colour keeps its alpha. Alpha runs from 0,
    // invisible, to 255, opaque.
    colour.setAlpha(alpha);
    return colour;
}
} // namespace

ZrStatGraphTypeInfo statGraphTypeInfo(int graphType)
{
    // The bounds are tested before the subtraction, so no type outside 1 to 25 reaches the table.
    if (graphType >= StatGraphBar && graphType <= StatGraphLinkVertical)
        return graphTypes[graphType - 1];
    return {"", 1, 0};
}

QString statGraphTypeIconPath(int graphType)
{
    if (graphType < StatGraphBar || graphType > StatGraphLinkVertical)
        return QString();
    return QStringLiteral(":/graphtypes/") + QLatin1String(statGraphTypeInfo(graphType).icon)
        + QStringLiteral(".png");
}

ZrOptionDataSet::ZrOptionDataSet() : QObject(nullptr)
{
    setDefaults();
}

// QObject cannot be copied, so the copy starts as a new object without parent or connections and
// takes over only the fields.
ZrOptionDataSet::ZrOptionDataSet(const ZrOptionDataSet &other)
    : QObject(nullptr), ZrOptionDataSetFields(other)
{ }

ZrOptionDataSet &ZrOptionDataSet::operator=(const ZrOptionDataSet &other)
{
    // The cast picks the memberwise assignment of the field struct. Assigning without it would
    // call this operator again, and the QObject part has no assignment.
    static_cast<ZrOptionDataSetFields &>(*this) = other;
    return *this;
}

void ZrOptionDataSet::setDefaults()
{
    graphType = StatGraphHistogramStacked;
    column1 = column2 = column3 = -1;
    pointType = 3;
    pointSize = 5;
    autoBrush = true;
    colourMode = HighlightColourAndSize;
    highlightLineColor = defaultHighlightColour;
    // Derived from the line colour, so it has to follow the line above.
    highlightBrushColor = tintColor(highlightLineColor, 0.5);
    highlightFill = true;
    highlightSize = 7;
    transparency = 150;
    ignoreData = hideGraph = false;
    regressionModel = 0;
    smoothingType = 1;
    showLine = showPoints = fillGaps = true;
    cycleLen = 4;
    showLines = showResiduals = true;
    spare1 = spare2 = 1.0;
    spareFlag = true;
    spare3 = 1.0;
    // Only the width is set here, and below only the brush style; the colours of both stay as they
    // were, and ZrOptionStat3::setDefaults sets them for the first six data sets.
    penValue.setWidthPt(0.5);
    brushValue.setStyle(Qt::SolidPattern);
}

int ZrOptionDataSet::columnsNeeded() const
{
    return statGraphTypeInfo(graphType).columnsNeeded;
}

int ZrOptionDataSet::column(int i) const
{
    // Any index other than 0 or 1 means column3; there is no range check.
    return i == 0 ? column1 : i == 1 ? column2 : column3;
}

void ZrOptionDataSet::setColumn(int i, int columnIndex)
{
    (i == 0 ? column1 : i == 1 ? column2 : column3) = columnIndex;
}

bool ZrOptionDataSet::isComplete() const
{
    // Only the columns the graph type needs are looked at. A scatter graph with column1 = 0 and
    // column2 = -1 is incomplete, while a histogram with the same columns is complete.
    for (int i = 0; i < columnsNeeded(); ++i) {
        if (column(i) == -1)
            return false;
    }
    return true;
}

int ZrOptionDataSet::dragMode() const
{
    return statGraphTypeInfo(graphType).dragMode;
}

bool ZrOptionDataSet::usesCategoryLabels(const ZrOptionStat3 &options) const
{
    switch (graphType) {
    case StatGraphBar:
    case StatGraphColumn:
    case StatGraphBarStacked:
    case StatGraphColumnStacked:
        return true;
    case StatGraphLine:
        // A line graph is the one type where the answer depends on the options and not on the type
        // alone.
        return options.lineUsesLabels;
    default:
        return false;
    }
}

// Fills the caller's pen and returns that same object, so the reference lives as long as the
// argument does.
ZrPen &ZrOptionDataSet::getPen(ZrPen &out) const
{
    out = penValue;
    return out;
}

ZrPen ZrOptionDataSet::dottedPen() const
{
    ZrPen dotted = penValue;
    dotted.pen.setStyle(Qt::DotLine);
    return dotted;
}

ZrPen &ZrOptionDataSet::getDottedPen(ZrPen &out) const
{
    out = dottedPen();
    return out;
}

ZrPen ZrOptionDataSet::effectivePen() const
{
    ZrPen effective = penValue;
    // HighlightSize leaves the pen as it is; in that mode drawPoint shows the highlight by the
    // marker's size.
    if (colourMode == HighlightColour || colourMode == HighlightColourAndSize)
        effective.pen.setColor(highlightLineColor);
    return effective;
}

ZrPen &ZrOptionDataSet::getEffectivePen(ZrPen &out) const
{
    out = effectivePen();
    return out;
}

QBrush ZrOptionDataSet::effectiveBrush() const
{
    QBrush effective = brushValue;
    // With autoBrush the fill follows the highlight line colour, otherwise it has its own. Only
    // the colour changes, so the brush keeps its pattern.
    if (colourMode == HighlightColour || colourMode == HighlightColourAndSize)
        effective.setColor(autoBrush ? highlightLineColor : highlightBrushColor);
    return effective;
}

QBrush ZrOptionDataSet::fillBrush() const
{
    QBrush fill = brushValue;
    // With autoBrush the fill takes the pen's colour and the brush's own colour is ignored. The
    // alpha is replaced by transparency, 150 by default, and the pattern by a solid one.
    fill.setColor(withAlpha(autoBrush ? penValue.pen.color() : brushValue.color(), transparency));
    fill.setStyle(Qt::SolidPattern);
    return fill;
}

QBrush ZrOptionDataSet::tintedFillBrush(double level) const
{
    QBrush fill = brushValue;
    // The tint is applied before the alpha, so transparency alone decides how opaque the result
    // is.
    const QColor base = autoBrush ? penValue.pen.color() : brushValue.color();
    fill.setColor(withAlpha(tintColor(base, level), transparency));
    fill.setStyle(Qt::SolidPattern);
    return fill;
}

QColor ZrOptionDataSet::displayColor() const
{
    // The condition groups as (ignoreData || hideGraph), since || binds tighter than the
    // conditional operator.
    return ignoreData || hideGraph ? inactiveColour : penValue.pen.color();
}

int ZrOptionDataSet::itemStyleIndex(int item) const
{
    // A linear search by the stored item number; the position in the list says nothing about the
    // item.
    for (int i = 0; i < itemStyles.size(); ++i) {
        if (itemStyles.at(i).item == item)
            return i;
    }
    return -1;
}

int ZrOptionDataSet::itemTransparency(int item) const
{
    const int i = itemStyleIndex(item);
    return i >= 0 ? itemStyles.at(i).transparency : transparency;
}

ZrPen ZrOptionDataSet::itemPen(int item) const
{
    const int i = itemStyleIndex(item);
    return i >= 0 ? itemStyles.at(i).pen : cyclePen(item);
}

ZrPen ZrOptionDataSet::cyclePen(int item) const
{
    ZrPen cycled = penValue;
    // Item 0 gives slot 0 and keeps the data set's pen, item 2 gives slot 2 and cycleColours[1],
    // and item 7 wraps to slot 1 and cycleColours[0].
    const int slot = item % itemCycleLength;
    if (slot > 0)
        cycled.pen.setColor(cycleColours[slot - 1]);
    return cycled;
}

QBrush ZrOptionDataSet::cycleBrush(int item) const
{
    QBrush cycled = brushValue;
    const int slot = item % itemCycleLength;
    // Slot 0 returns the brush untouched, with its own alpha; the cycled colours get the data
    // set's transparency.
    if (slot > 0)
        cycled.setColor(withAlpha(cycleColours[slot - 1], transparency));
    return cycled;
}

QBrush ZrOptionDataSet::itemBrush(int item) const
{
    const int i = itemStyleIndex(item);
    // A stored style is returned as it is, so neither autoBrush nor the current transparency
    // affects it.
    if (i >= 0)
        return itemStyles.at(i).brush;
    QBrush result = cycleBrush(item);
    // Only item 0 follows the pen under autoBrush; other items keep what cycleBrush gave them.
    if (item == 0 && autoBrush)
        result.setColor(withAlpha(itemPen(0).pen.color(), transparency));
    return result;
}

void ZrOptionDataSet::setItemBrush(int item, const QBrush &newBrush)
{
    // Item 0 is the data set itself, so its brush is stored there and not as an item style.
    // autoBrush has to go off, or itemBrush would go on using the pen colour.
    if (item == 0) {
        brushValue = newBrush;
        autoBrush = false;
        return;
    }
    const int i = itemStyleIndex(item);
    if (i >= 0) {
        itemStyles[i].brush = newBrush;
        return;
    }
    // The new style freezes the pen and transparency the item shows now, so later changes to the
    // data set no longer reach this item.
    ZrItemStyle style;
    style.pen = itemPen(item);
    style.brush = newBrush;
    style.transparency = itemTransparency(item);
    style.item = item;
    itemStyles.append(style);
}

void ZrOptionDataSet::drawPoint(QPainter *painter, QPointF position, bool highlighted, double scale)
{
    ZrPointMark1 &mark = sharedPointMark();
    double size = pointSize * scale;
    if (!highlighted) {
        mark.pen = penValue;
        mark.brush = fillBrush();
    } else {
        // With any other colour mode a highlighted point is not drawn at all.
        if (colourMode != HighlightSize && colourMode != HighlightColour
            && colourMode != HighlightColourAndSize)
            return;
        mark.pen = effectivePen();
        QBrush brush = effectiveBrush();
        // effectiveBrush leaves the alpha alone, so it is set here to match the fill of the normal
        // points.
        brush.setColor(withAlpha(brush.color(), transparency));
        mark.brush = brush;
        // HighlightColour alone keeps the normal size. With size 7 and scale 2 the other two modes
        // draw at 14.
        if (colourMode != HighlightColour)
            size = highlightSize * scale;
    }
    mark.paint(painter, ZrVector(position.x(), position.y()), pointType, size);
}

void ZrOptionDataSet::drawOpenPoint(
    QPainter *painter, QPointF position, bool highlighted, double scale)
{
    // drawPoint reads its colours from the fields, so they are changed for the one call and put
    // back afterwards. This is why the method is not const, and an early return in between would
    // leave the data set white.
    const QBrush keptBrush = brushValue;
    const QColor keptHighlightBrush = highlightBrushColor;
    const bool keptAutoBrush = autoBrush;
    const bool keptHighlightFill = highlightFill;
    // With autoBrush on, the fill would come from the pen or the highlight line colour, and the
    // white set below would not show.
    autoBrush = highlightFill = false;
    brushValue.setColor(Qt::white);
    highlightBrushColor = Qt::white;
    drawPoint(painter, position, highlighted, scale);
    brushValue = keptBrush;
    highlightBrushColor = keptHighlightBrush;
    autoBrush = keptAutoBrush;
    highlightFill = keptHighlightFill;
}

void ZrOptionDataSet::saveSettings(const QString &group) const
{
    // The keys must match those in loadSettings. The group is closed again at the end, so begin
    // and end stay paired.
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("PointType"), pointType);
    settings.setValue(QStringLiteral("PointSize"), pointSize);
    ZrAxesSettings::writePen(settings, "dsPen", penValue);
    settings.setValue(QStringLiteral("dsBrush"), brushValue);
    settings.setValue(QStringLiteral("AutoBrush"), autoBrush);
    settings.setValue(QStringLiteral("HighlightLineColor"), highlightLineColor);
    settings.setValue(QStringLiteral("HighlightBrushColor"), highlightBrushColor);
    settings.setValue(QStringLiteral("HighlightSize"), highlightSize);
    settings.setValue(QStringLiteral("Transparency"), transparency);
    settings.setValue(QStringLiteral("RegressionModel"), regressionModel);
    settings.setValue(QStringLiteral("SmoothingType"), smoothingType);
    settings.setValue(QStringLiteral("ShowLine"), showLine);
    settings.setValue(QStringLiteral("ShowPoints"), showPoints);
    settings.setValue(QStringLiteral("FillGaps"), fillGaps);
    settings.setValue(QStringLiteral("CycleLen"), cycleLen);
    settings.setValue(QStringLiteral("ShowLines"), showLines);
    settings.setValue(QStringLiteral("ShowResiduals"), showResiduals);
    settings.endGroup();
}

void ZrOptionDataSet::loadSettings(const QString &group)
{
    using namespace ZrAxesSettings;
    QSettings settings;
    settings.beginGroup(group);
    // Each field's present value is the fallback for a missing key, so defaults have to be in
    // place before loading.
    pointType = valueOf(settings, "PointType", pointType).toInt();
    pointSize = valueOf(settings, "PointSize", pointSize).toInt();
    penValue = typedValue<QPen>(settings, "dsPen", penValue.pen);
    brushValue = typedValue<QBrush>(settings, "dsBrush", brushValue);
    autoBrush = boolValue(settings, "AutoBrush", autoBrush);
    highlightLineColor = typedValue<QColor>(settings, "HighlightLineColor", highlightLineColor);
    highlightBrushColor = typedValue<QColor>(settings, "HighlightBrushColor", highlightBrushColor);
    highlightSize = valueOf(settings, "HighlightSize", highlightSize).toInt();
    transparency = valueOf(settings, "Transparency", transparency).toInt();
    regressionModel = valueOf(settings, "RegressionModel", regressionModel).toInt();
    smoothingType = valueOf(settings, "SmoothingType", smoothingType).toInt();
    showLine = boolValue(settings, "ShowLine", showLine);
    showPoints = boolValue(settings, "ShowPoints", showPoints);
    fillGaps = boolValue(settings, "FillGaps", fillGaps);
    cycleLen = valueOf(settings, "CycleLen", cycleLen).toInt();
    showLines = boolValue(settings, "ShowLines", showLines);
    showResiduals = boolValue(settings, "ShowResiduals", showResiduals);
    settings.endGroup();
}
