/*
 * Holds the options of a statistics graph: fonts, colours, per-graph settings, an axes plane and a
 * fixed array of data sets. setDefaults rebuilds the factory state, lays the stored settings over
 * it and then applies the preferred start graph type, so the order of these steps matters.
 * saveSettings and loadSettings mirror each other key by key, then hand over to the plane and to
 * each data set, which has a group of its own. The compatibility choices travel with the settings
 * but live in the global gStatCompatibility. Column queries walk the data sets in order, looking
 * only at the columns each graph type needs.
 */
#include "ZrOptionStat3.h"

#include "ZrAxesSettings.h"
#include "ZrImageUtilities.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsWriter.h"
#include "ZrStatCompatibility.h"

#include <QSettings>

namespace {
constexpr int titlePointSize = 15;
/// Pen colours and point types of data sets 1 to 6.
const QColor firstDataSetColours[] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 128, 0),
    QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128)};
// Indexed together with firstDataSetColours, so both arrays need the same six entries that
// setDefaults relies on.
constexpr int firstDataSetPointTypes[] = {3, 4, 1, 6, 5, 2};
const QString planeGroupBase = QStringLiteral("Plane");
const QString statisticsGroup = QStringLiteral("ZrS");

QString dataSetGroup(const QString &group, int i)
{
    // Group "ZrS" and index 2 give "ZrS - DataSet 2", a group beside the main one and not inside
    // it. The index counts from 0.
    return group + QStringLiteral(" - DataSet %1").arg(i);
}
} // namespace

ZrOptionStat3::ZrOptionStat3()
{
    // Only this font is set in code; the other fields keep their initialisers. Stored settings are
    // not read until setDefaults or loadSettings is called.
    stemLeafFont = defaultFont();
}

ZrOptionStat3 &ZrOptionStat3::operator=(const ZrOptionStat3 &other)
{
    // Copies the whole field struct, data sets included, through their own assignment. The global
    // compatibility choices are not part of it.
    if (this != &other)
        static_cast<ZrOptionStat3Fields &>(*this) = other;
    return *this;
}

void ZrOptionStat3::setDefaults()
{
    // The field initialisers are the factory values; fonts and colours, the
    // plane, the data sets, the stem-and-leaf font and colour and the start
    // graph type are set apart.
    ZrOptionStat3Fields factory;
    factory.titleFont = defaultFont();
    factory.titleFont.setPointSize(titlePointSize);
    factory.titleColor = Qt::black;
    factory.ancillaryFont = defaultFont();
    factory.ancillaryColor = Qt::black;
    factory.legendFont = defaultFont();
    factory.legendColor = Qt::black;
    // From here on, values are carried over from the present object, because the assignment of the
    // whole struct below would otherwise reset them.
    factory.stemLeafFont = stemLeafFont;
    factory.stemLeafFontColor = stemLeafFontColor;
    factory.startGraphType = startGraphType;
    // loadSettings has no key for this flag, so carrying it over is what keeps its value through a
    // reset.
    factory.renderFlag = renderFlag;
    factory.plane = plane;
    // ZrOptionDataSet::setDefaults leaves pen and brush colours alone, so this copy is what
    // preserves them for data sets after the sixth.
    for (int i = 0; i < zrStatDataSetCount; ++i)
        factory.dataSets[i] = dataSets[i];
    // A field added to ZrOptionStat3Fields returns to its initialiser here unless it is carried
    // over above.
    static_cast<ZrOptionStat3Fields &>(*this) = factory;

    for (int i = 0; i < zrStatDataSetCount; ++i) {
        ZrOptionDataSet &dataSet = dataSets[i];
        dataSet.setDefaults();
        // The colour and point type tables end at six entries; later data sets keep their own
        // colours and the general point type 3.
        if (i < 6) {
            dataSet.penValue.pen.setColor(firstDataSetColours[i]);
            // The fill is a tint of the pen colour. It shows only where autoBrush is off, since
            // the automatic fill follows the pen.
            dataSet.brushValue.setColor(tintColor(firstDataSetColours[i], 0.5));
            dataSet.pointType = firstDataSetPointTypes[i];
        }
        dataSet.graphType = StatGraphHistogramStacked;
        dataSet.regressionModel = 0;
        // Spreads the positions one unit apart: data set 0 gets 0.5 and data set 3 gets 3.5. This
        // must follow dataSet.setDefaults(), which puts 1.0 in both spares.
        dataSet.spare1 = i + 0.5;
        dataSet.spare2 = 0.8;
    }
    plane.setDefaults(ZrOptionPlane5::PlaneStatistics, planeGroupBase);
    // Comes after the loop because the data sets use their present values as fallbacks: without a
    // stored pen, the first one keeps its dark red.
    loadSettings(statisticsGroup);
    // A graph type set as the default is the type new graphs start with.
    if (startGraphType >= StatGraphBar && startGraphType <= StatGraphLinkVertical
        && startGraphType != StatGraphUnused) {
        // Runs after loadSettings, which reads startGraphType. The data sets store no graph type,
        // so this is the last word on it; with a start type of 0 or 15 they stay on the stacked
        // histogram.
        for (ZrOptionDataSet &dataSet : dataSets)
            dataSet.graphType = startGraphType;
    }
}

int ZrOptionStat3::maxDataSets() const
{
    // The first data set's type decides for the whole graph; the types of the others are not
    // looked at.
    switch (dataSets[0].graphType) {
    case StatGraphPie:
    case StatGraphDividedBar:
        return 1;
    case StatGraphStemLeaf:
    case StatGraphBackToBackHistogram:
        return 2;
    default:
        return zrStatDataSetCount;
    }
}

// Falls back to the first data set when none is complete, so the reference is always valid but the
// caller may still have to ask isComplete.
const ZrOptionDataSet &ZrOptionStat3::firstCompleteDataSet() const
{
    for (const ZrOptionDataSet &dataSet : dataSets) {
        if (dataSet.isComplete())
            return dataSet;
    }
    return dataSets[0];
}

ZrOptionDataSet &ZrOptionStat3::firstCompleteDataSet()
{
    // std::as_const picks the const overload; without it this method would call itself forever.
    // Casting const away is allowed because the object is not const here.
    return const_cast<ZrOptionDataSet &>(std::as_const(*this).firstCompleteDataSet());
}

bool ZrOptionStat3::assignColumn(int columnIndex)
{
    // Refuses -1 as well, which would otherwise be stored as a column and leave the slot looking
    // empty.
    if (columnIndex < 0 || columnIndex >= zrStatLetterColumns)
        return false;
    for (ZrOptionDataSet &dataSet : dataSets) {
        for (int i = 0; i < dataSet.columnsNeeded(); ++i) {
            // Takes the first empty slot, data set by data set. If data set 0 is a scatter graph
            // with column1 = 2 and column2 = -1, column 4 goes to its column2. A column already in
            // use is not refused; usesColumn answers that.
            if (dataSet.column(i) == -1) {
                dataSet.setColumn(i, columnIndex);
                return true;
            }
        }
    }
    return false;
}

bool ZrOptionStat3::usesColumn(int columnIndex) const
{
    for (const ZrOptionDataSet &dataSet : dataSets) {
        // A column left in a slot the graph type does not need does not count. Asking for -1 tells
        // whether a needed slot is empty.
        for (int i = 0; i < dataSet.columnsNeeded(); ++i) {
            if (dataSet.column(i) == columnIndex)
                return true;
        }
    }
    return false;
}

void ZrOptionStat3::saveSettings(const QString &group) const
{
    {
        // The inner block ends the writer's life before the plane and the data sets save; each
        // data set opens a writer of its own.
        ZrSettingsWriter writer;
        QSettings &settings = writer.settings();
        settings.beginGroup(group);
        // The keys are plain Latin-1 literals and have to stay the same as in loadSettings, or the
        // stored value is no longer found.
        const auto put = [&settings](const char *key, const QVariant &value) {
            settings.setValue(QLatin1String(key), value);
        };
        put("General_TitleEqn", titleIsEquation);
        put("General_TitleFont", titleFont);
        put("General_TitleFont_Color", titleColor);
        put("General_AncillaryFont", ancillaryFont);
        put("General_AncillaryFont_Color", ancillaryColor);
        put("General_ShowLegend", showLegend);
        put("General_LegendFont", legendFont);
        put("General_LegendFont_Color", legendColor);
        put("General_StartGraphType", startGraphType);
        put("BarCol_DeleteGap", barDeleteGap);
        put("BarCol_WidthRatio", barWidthRatio);
        put("PieGraph_SectorShow", pieSectorShow);
        put("PieGraph_DisplayType", pieDisplayType);
        put("PieGraph_AngledText", pieAngledText);
        put("BoxPlot_StatType", boxPlotStatType);
        put("BoxPlot_ShowOutliers", boxShowOutliers);
        put("BoxPlot_DifferentiateOutliers", boxDifferentiateOutliers);
        put("BoxPlot_ShowConfidenceIntervalNZ", boxShowConfidenceIntervalNZ);
        put("CFPlot_ShowFreq", cfShowFreq);
        put("CFPlot_ShowDots", cfShowDots);
        put("CFPlot_ShowArrow", cfShowArrow);
        put("ScatterGraph_JoinDots", scatterJoinDots);
        put("ResidualsGraph_JoinDots", residualsJoinDots);
        put("Histogram_NumberGroups", histogramNumberGroups);
        put("Histogram_Width", histogramWidth);
        put("Histogram_StartGroups", histogramStartGroups);
        put("Histogram_AutoStartGroups", histogramAutoStartGroups);
        put("Histogram_ShowFreq", histogramShowFreq);
        put("StemLeaf_SortData", stemLeafSortData);
        put("StemLeaf_RoundLeaf", stemLeafRoundLeaf);
        put("StemLeaf_AllowSplit", stemLeafAllowSplit);
        put("StemLeaf_High", stemLeafHigh);
        put("StemLeaf_Low", stemLeafLow);
        put("StemLeaf_NumStems", stemLeafNumStems);
        put("StemLeaf_Reverse", stemLeafReverse);
        put("StemLeaf_Spaces", stemLeafSpaces);
        put("StemLeaf_Font", stemLeafFont);
        put("StemLeaf_FontColor", stemLeafFontColor);
        put("FreqPoly_ShowEnds", freqPolyShowEnds);
        put("Picto_Orientate", pictoOrientate);
        // These four come from the global and not from this object, so whatever is current in the
        // program is what gets stored.
        put("CalcQuartile", gStatCompatibility.calcQuartile);
        put("CalcPercentile", gStatCompatibility.calcPercentile);
        put("CalcSeasonalised", gStatCompatibility.calcSeasonalised);
        put("ShowSampleSD", gStatCompatibility.showSampleSD);
        put("Resolution_Clipboard", resolutionClipboard);
        put("Resolution_SaveAs", resolutionSaveAs);
        put("Resolution_OLE", resolutionOle);
        // Closes the group so that the names passed on below start from the top level again.
        settings.endGroup();
    }
    plane.saveSettings(group);
    for (int i = 0; i < zrStatDataSetCount; ++i)
        dataSets[i].saveSettings(dataSetGroup(group, i));
}

// A missing key gives the fixed fallback written here and not the field's present value, unlike
// ZrOptionDataSet::loadSettings. Loading an empty group therefore resets these fields.
void ZrOptionStat3::loadSettings(const QString &group)
{
    using namespace ZrAxesSettings;
    {
        QSettings settings;
        settings.beginGroup(group);
        const QFont font = defaultFont();
        const QColor black(Qt::black);
        // These two helpers pass no limits, unlike the intValue and doubleValue calls below.
        const auto integer = [&settings](const char *key, int fallback) {
            return valueOf(settings, key, fallback).toInt();
        };
        const auto real = [&settings](const char *key, double fallback) {
            return valueOf(settings, key, fallback).toDouble();
        };
        titleIsEquation = boolValue(settings, "General_TitleEqn", false);
        titleFont = typedValue<QFont>(settings, "General_TitleFont", font);
        titleColor = typedValue<QColor>(settings, "General_TitleFont_Color", black);
        ancillaryFont = typedValue<QFont>(settings, "General_AncillaryFont", font);
        ancillaryColor = typedValue<QColor>(settings, "General_AncillaryFont_Color", black);
        showLegend = boolValue(settings, "General_ShowLegend", false);
        legendFont = typedValue<QFont>(settings, "General_LegendFont", font);
        legendColor = typedValue<QColor>(settings, "General_LegendFont_Color", black);
        // The limits given are 0 and 26, wider than the real types 1 to 25, which is why
        // setDefaults tests the value again before using it.
        startGraphType = intValue(settings, "General_StartGraphType", StatGraphHistogramStacked, 0,
            StatGraphLinkVertical + 1);
        barDeleteGap = boolValue(settings, "BarCol_DeleteGap", false);
        // The fallback is 0.4, and the last two numbers are the limits for the ratio, 0.01 and
        // 0.5.
        barWidthRatio = doubleValue(settings, "BarCol_WidthRatio", 0.4, 0.01, 0.5);
        pieSectorShow = integer("PieGraph_SectorShow", 0);
        pieDisplayType = integer("PieGraph_DisplayType", 0);
        pieAngledText = boolValue(settings, "PieGraph_AngledText", true);
        boxPlotStatType = integer("BoxPlot_StatType", 0);
        boxShowOutliers = boolValue(settings, "BoxPlot_ShowOutliers", true);
        boxDifferentiateOutliers = boolValue(settings, "BoxPlot_DifferentiateOutliers", true);
        boxShowConfidenceIntervalNZ
            = boolValue(settings, "BoxPlot_ShowConfidenceIntervalNZ", false);
        cfShowFreq = integer("CFPlot_ShowFreq", 0);
        cfShowDots = boolValue(settings, "CFPlot_ShowDots", false);
        cfShowArrow = boolValue(settings, "CFPlot_ShowArrow", false);
        scatterJoinDots = boolValue(settings, "ScatterGraph_JoinDots", false);
        residualsJoinDots = boolValue(settings, "ResidualsGraph_JoinDots", true);
        histogramNumberGroups = integer("Histogram_NumberGroups", 10);
        histogramWidth = real("Histogram_Width", 5);
        histogramStartGroups = real("Histogram_StartGroups", 0);
        histogramAutoStartGroups = boolValue(settings, "Histogram_AutoStartGroups", true);
        histogramShowFreq = integer("Histogram_ShowFreq", 0);
        stemLeafSortData = boolValue(settings, "StemLeaf_SortData", true);
        // Read from the same key as the flag above, so both sort flags are equal after a load.
        stemLeafSortSecondary = boolValue(settings, "StemLeaf_SortData", true);
        stemLeafRoundLeaf = boolValue(settings, "StemLeaf_RoundLeaf", false);
        stemLeafAllowSplit = boolValue(settings, "StemLeaf_AllowSplit", false);
        stemLeafHigh = stringValue(settings, "StemLeaf_High", QStringLiteral("H"));
        stemLeafLow = stringValue(settings, "StemLeaf_Low", QStringLiteral("L"));
        stemLeafNumStems = integer("StemLeaf_NumStems", 15);
        stemLeafReverse = boolValue(settings, "StemLeaf_Reverse", false);
        stemLeafSpaces = boolValue(settings, "StemLeaf_Spaces", false);
        stemLeafFont = typedValue<QFont>(settings, "StemLeaf_Font", font);
        stemLeafFontColor = typedValue<QColor>(settings, "StemLeaf_FontColor", black);
        freqPolyShowEnds = boolValue(settings, "FreqPoly_ShowEnds", true);
        pictoOrientate = integer("Picto_Orientate", 0);
        // Loading any group changes these choices for every user of the global, not just for this
        // object.
        gStatCompatibility.calcQuartile = integer("CalcQuartile", 0);
        gStatCompatibility.calcPercentile = integer("CalcPercentile", 0);
        gStatCompatibility.calcSeasonalised = integer("CalcSeasonalised", 0);
        gStatCompatibility.showSampleSD = boolValue(settings, "ShowSampleSD", true);
        resolutionClipboard = integer("Resolution_Clipboard", 300);
        resolutionSaveAs = integer("Resolution_SaveAs", 72);
        resolutionOle = integer("Resolution_OLE", 300);
        settings.endGroup();
    }
    plane.loadSettings(group);
    // Each data set reads its own group and keeps its present value where a key is missing, so the
    // result depends on what it held before.
    for (int i = 0; i < zrStatDataSetCount; ++i)
        dataSets[i].loadSettings(dataSetGroup(group, i));
}
