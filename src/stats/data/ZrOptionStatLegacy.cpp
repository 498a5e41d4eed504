// Readers of the statistics options blocks of the two older generations
// (legacy little-endian encoding).
#include "ZrOptionStat3.h"

#include "ZrLegacyArchive.h"
#include "ZrNumeric.h"
#include "ZrRecordRead.h"
#include "ZrStatStreamCheck.h"

#include <QDataStream>

namespace {
// Both tags lead to the same layout in readVersion2. Which fields are present depends on the
// version number that follows the tag.
const QString version2Tag = QStringLiteral("ZrS2a");
const QString version2TagWithoutRows = QStringLiteral("ZrS2");
const QString oldestTag = QStringLiteral("ZrS");
// Number of data sets in blocks that hold fewer than zrStatDataSetCount, and the number that the
// oldest block colours.
constexpr int firstDataSets = 6;
/// Oldest blocks before this version carry nothing after it.
constexpr qint32 oldestFirstVersion = 3;
constexpr int oldestSkippedBlock = 480;
/// Version-2 data set records of version 2 store the point size times 5.
constexpr int pointSizeFactor = 5;

// The version decides which parts a record holds: 1 has a single part with the short count, 2 has
// only the GDI part, and 3 or higher has the GDI+ part followed by the GDI part.
enum DataSetRecordVersion : qint32 {
    RecordShortCount = 1,
    RecordGdiPens = 2,
    RecordWithGdiplusPart = 3
};

/// A nested legacy reader that fails on an intact stream leaves the rest
/// misaligned: the block is damaged.
void requireRead(QDataStream &stream, bool read)
{
    if (!read)
        ZrRecordRead::markDamaged(stream);
}

/// The two layouts of a version-2 data set record's fields: parts B and C
/// (GDI+ pen, plain brush, 8-bit flags; part C with a 16-bit item count) and
/// part D (GDI pen, solid brush, 32-bit flags, point size times 5).
enum class RecordLayout { Gdiplus, GdiplusShortCount, Gdi };

// Reads one part of a record. The order of the statements is the stream order, and the layout
// decides how many bytes several of them take, so a wrong layout misaligns everything after the
// first difference.
void readDataSetFields(QDataStream &stream, ZrOptionDataSet &d, RecordLayout layout)
{
    const bool gdi = layout == RecordLayout::Gdi;
    // Only the five flags read through this helper change width with the layout. The flags read
    // directly by legacyBool8 take the same form in both, so the two kinds must not be
    // interchanged.
    const auto flag = [&stream, gdi] { return gdi ? legacyBool32(stream) : legacyBool8(stream); };
    d.graphType = legacyInt32(stream);
    d.column1 = legacyInt32(stream);
    d.column2 = legacyInt32(stream);
    d.column3 = legacyInt32(stream);
    d.pointType = legacyInt32(stream);
    // The integer division drops a remainder: a stored 35 gives 7, and so does 37.
    d.pointSize = gdi ? legacyInt32(stream) / pointSizeFactor : legacyInt32(stream);
    if (gdi) {
        readLegacyPenStyleGdi(stream, d.penValue);
        readLegacySolidBrush(stream, d.brushValue);
    } else {
        readLegacyPenStyleGdiplus(stream, d.penValue);
        readLegacyBrush(stream, d.brushValue);
    }
    d.autoBrush = legacyBool8(stream);
    d.colourMode = legacyInt32(stream);
    d.highlightLineColor = legacyArgbColor(stream);
    d.highlightBrushColor = legacyArgbColor(stream);
    d.highlightFill = legacyBool8(stream);
    d.highlightSize = legacyInt32(stream);
    d.transparency = legacyInt32(stream);
    d.ignoreData = legacyBool8(stream);
    d.regressionModel = legacyInt32(stream);
    d.smoothingType = legacyInt32(stream);
    d.showLine = flag();
    d.showPoints = flag();
    d.fillGaps = flag();
    d.cycleLen = legacyInt32(stream);
    d.showLines = flag();
    d.showResiduals = flag();
    d.spare1 = legacyDouble(stream);
    d.spare2 = legacyDouble(stream);
    d.spareFlag = legacyBool8(stream);
    int count = 0;
    // The short count is followed by a second 16-bit value that is dropped. Without that read the
    // first item style would start two bytes early.
    if (layout == RecordLayout::GdiplusShortCount) {
        count = legacyInt16(stream);
        legacyInt16(stream);
    } else {
        count = legacyInt32(stream);
    }
    // A zero or negative count reads no styles. The stream test ends the loop early when a damaged
    // count is larger than the data that follows.
    for (int i = 0; i < count && ZrRecordRead::isOk(stream); ++i) {
        ZrItemStyle style;
        // Item pens use the GDI form in every layout. The brush forms are the reverse of those of
        // the data set itself: the GDI layout has plain brushes here and the GDI+ layouts have
        // solid ones.
        readLegacyPenStyleGdi(stream, style.pen);
        if (gdi)
            readLegacyBrush(stream, style.brush);
        else
            readLegacySolidBrush(stream, style.brush);
        style.transparency = legacyInt32(stream);
        style.item = legacyInt32(stream);
        // A style cut off by the end of the data is not appended.
        if (ZrRecordRead::isOk(stream))
            d.itemStyles.append(style);
    }
}

// Used where a part's leading flag says that no fields follow. Only the columns are reset; the
// other fields keep their values.
void clearColumns(ZrOptionDataSet &d)
{
    d.column1 = d.column2 = d.column3 = -1;
}
} // namespace

// Where a record holds two parts, both are read into the same object, so the GDI part read last
// overrides the GDI+ part. A version of 0 or less reads nothing after the version number.
bool ZrOptionDataSet::readLegacy(QDataStream &stream)
{
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionDataSet &read) {
        // readDataSetFields only appends styles, so those already in the data set have to go
        // first.
        read.itemStyles.clear();
        const qint32 version = legacyInt32(stream);
        if (version >= RecordWithGdiplusPart) {
            // In versions 2 and up one byte before each part tells whether its fields follow.
            // Version 1 has no such byte, and its fields start right after the version.
            if (legacyBool8(stream))
                readDataSetFields(stream, read, RecordLayout::Gdiplus);
            else
                clearColumns(read);
        } else if (version == RecordShortCount) {
            readDataSetFields(stream, read, RecordLayout::GdiplusShortCount);
        }
        if (version >= RecordGdiPens && ZrRecordRead::isOk(stream)) {
            // Without this the styles of both parts would add up: three in the GDI+ part and three
            // in the GDI part would give six.
            read.itemStyles.clear();
            if (legacyBool8(stream))
                readDataSetFields(stream, read, RecordLayout::Gdi);
            else
                clearColumns(read);
        }
        // Done after the last part, so it sees the final columns whichever part set them.
        keepStatColumnIndices(read);
    });
}

// Returns true also for a foreign tag on an intact stream. The options are then untouched and only
// the tag has been consumed, so the caller has to compare tag to learn whether a block was read.
bool ZrOptionStat3::readVersion2(QDataStream &stream, QString &tag)
{
    if (!ZrRecordRead::isOk(stream))
        return false;
    // Handed to the caller before it is compared, so a foreign tag is reported as well.
    tag = legacyString(stream);
    if (!ZrRecordRead::isOk(stream) || (tag != version2Tag && tag != version2TagWithoutRows))
        return ZrRecordRead::isOk(stream);
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionStat3 &read) {
        const qint32 version = legacyInt32(stream);
        // A version of 0 or less has no fields, and all options keep their values.
        if (version > 0) {
            read.title = legacyString(stream);
            read.titleIsEquation = legacyBool8(stream);
            readLegacyFont(stream, read.titleFont, read.titleColor);
            readLegacyFont(stream, read.ancillaryFont, read.ancillaryColor);
            read.showLegend = legacyBool8(stream);
            readLegacyFont(stream, read.legendFont, read.legendColor);
            read.lineUsesLabels = legacyBool8(stream);
            read.barDeleteGap = legacyBool8(stream);
            read.barWidthRatio = legacyDouble(stream);
            read.pieSectorShow = legacyInt32(stream);
            read.pieDisplayType = legacyInt32(stream);
            read.pieAngledText = legacyBool8(stream);
            read.boxPlotStatType = legacyInt32(stream);
            read.boxShowOutliers = legacyBool8(stream);
            read.boxDifferentiateOutliers = legacyBool8(stream);
            read.boxShowConfidenceIntervalNZ = legacyBool8(stream);
            read.cfShowFreq = legacyInt32(stream);
            read.cfShowDots = legacyBool8(stream);
            read.scatterJoinDots = legacyBool8(stream);
            read.residualsJoinDots = legacyBool8(stream);
            read.histogramNumberGroups = legacyInt32(stream);
            read.histogramWidth = legacyDouble(stream);
            read.histogramShowFreq = legacyInt32(stream);
            read.stemLeafSortData = legacyBool8(stream);
            read.stemLeafSortSecondary = legacyBool8(stream);
            read.stemLeafRoundLeaf = legacyBool8(stream);
            read.stemLeafAllowSplit = legacyBool8(stream);
            read.stemLeafHigh = legacyString(stream);
            read.stemLeafLow = legacyString(stream);
            read.stemLeafNumStems = legacyInt32(stream);
            read.stemLeafReverse = legacyBool8(stream);
            read.freqPolyShowEnds = legacyBool8(stream);
            read.pictoOrientate = legacyInt32(stream);
            read.reserved1 = legacyInt32(stream);
            read.reserved2 = legacyInt32(stream);
            if (ZrRecordRead::isOk(stream))
                requireRead(stream, read.plane.readLegacyPlane4(stream));
            // Versions 1 and 2 hold 6 data sets, later ones 24. Reading 24 from a version 2 block
            // would consume the column flags as data sets.
            const int dataSetCount = version > 2 ? zrStatDataSetCount : firstDataSets;
            for (int i = 0; i < dataSetCount && ZrRecordRead::isOk(stream); ++i)
                read.dataSets[i].readLegacy(stream);
            for (bool &flag : read.columnFlags)
                flag = legacyBool8(stream);
            // The items at the end depend on the version: version 1 stops at the column flags,
            // versions 2 and 3 add stemLeafSpaces, and version 4 also has cfShowArrow. An option
            // that the block lacks keeps its value.
            if (version > 1)
                read.stemLeafSpaces = legacyBool8(stream);
            if (version > 3)
                read.cfShowArrow = legacyBool8(stream);
        }
    });
}

namespace {
/// Places the oldest block's ten column indices by its old graph code.
void placeOldestColumns(ZrOptionStat3 &o, int code, const qint32 (&r)[10])
{
    // For graphs with one column per data set: set i takes r[i].
    const auto single = [&o, &r](int count, int type) {
        for (int i = 0; i < count; ++i) {
            o.dataSets[i].graphType = type;
            o.dataSets[i].column1 = r[i];
        }
    };
    switch (code) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 9:
    case 10:
    case 11:
        // For these codes the old code itself is stored as the graph type; the other cases map
        // theirs to a named type.
        single(firstDataSets, code);
        break;
    case 3:
        single(1, StatGraphPie);
        break;
    case 7:
        single(2, StatGraphStemLeaf);
        break;
    case 8:
        single(firstDataSets, StatGraphHistogram);
        break;
    case 5:
    case 12: {
        // Each set takes a pair of indices. Five sets use up all ten, three use the first six; set
        // 2 gets r[4] and r[5].
        const int count = code == 5 ? 5 : 3;
        for (int i = 0; i < count; ++i) {
            o.dataSets[i].graphType = code == 5 ? StatGraphScatter : StatGraphResidual;
            o.dataSets[i].column1 = r[2 * i];
            o.dataSets[i].column2 = r[2 * i + 1];
        }
        break;
    }
    case 15:
        // Each set takes three indices: set 1 gets r[3], r[4] and r[5]. The tenth index stays
        // unused.
        for (int i = 0; i < 3; ++i) {
            o.dataSets[i].graphType = StatGraphTriangle;
            o.dataSets[i].column1 = r[3 * i];
            o.dataSets[i].column2 = r[3 * i + 1];
            o.dataSets[i].column3 = r[3 * i + 2];
        }
        break;
    // An unknown code leaves graph types and columns as they were.
    default:
        break;
    }
}

// The size of the array passed in decides how many values are consumed, so resizing such an array
// at a caller shifts every later field.
template<int N> void readInts(QDataStream &stream, qint32 (&values)[N])
{
    for (qint32 &value : values)
        value = legacyInt32(stream);
}

template<int N> void readColorRefs(QDataStream &stream, QColor (&values)[N])
{
    for (QColor &value : values)
        value = legacyColorRef(stream);
}
} // namespace

// Has the same result rule as readVersion2: true with an untouched object for a foreign tag or a
// version below oldestFirstVersion. Fields of all graph types are read whatever the graph code is,
// and only those matching the code are applied.
bool ZrOptionStat3::readLegacy(QDataStream &stream, QString &tag)
{
    if (!ZrRecordRead::isOk(stream))
        return false;
    tag = legacyString(stream);
    if (!ZrRecordRead::isOk(stream) || tag != oldestTag)
        return ZrRecordRead::isOk(stream);
    const qint32 version = legacyInt32(stream);
    if (!ZrRecordRead::isOk(stream) || version < oldestFirstVersion)
        return ZrRecordRead::isOk(stream);
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionStat3 &read) {
        ZrOptionDataSet *sets = read.dataSets;
        read.title = legacyString(stream);
        read.plane.xAxis.notateEnd = legacyString(stream);
        read.plane.yAxis.notateEnd = legacyString(stream);
        // Values read without being stored, here and below, have no matching option. They must
        // still be consumed to keep the following fields aligned.
        legacyString(stream);
        legacyString(stream);
        legacyInt32(stream);
        legacyBool8(stream);
        qint32 r[10];
        readInts(stream, r);
        const int code = legacyInt32(stream);
        // Must run before the box plot test further down, which may replace the graph types set
        // here. After a failed read the code and indices mean nothing, so nothing is placed.
        if (ZrRecordRead::isOk(stream))
            placeOldestColumns(read, code, r);
        readLegacyLogFont(stream, read.titleFont, read.titleColor);
        readLegacyLogFont(stream, read.legendFont, read.legendColor);
        readLegacyLogFont(stream, read.ancillaryFont, read.ancillaryColor);
        readLegacyLogFont(stream, read.plane.xAxis.notateEndFont, read.plane.xAxis.notateEndColor);
        // The block stores one font and colour for both axis texts; the y axis takes those of the
        // x axis.
        read.plane.yAxis.notateEndFont = read.plane.xAxis.notateEndFont;
        read.plane.yAxis.notateEndColor = read.plane.xAxis.notateEndColor;
        // One flag of each axis that no reader applies.
        legacyBool8(stream);
        legacyBool8(stream);
        // The block has a legend flag per graph type, and only the one belonging to the graph code
        // counts. The argument is evaluated before the call, so the byte is consumed even when the
        // code differs. Moving the read behind the comparison would misalign the stream.
        const auto legendFor = [&read, code](int forCode, bool value) {
            if (code == forCode)
                read.showLegend = value;
        };
        legendFor(1, legacyBool8(stream));
        legacyBool8(stream);
        // A value of 1 turns the first six sets into vertical box plots, whatever type the graph
        // code gave them. Their columns stay.
        if (legacyInt32(stream) == 1) {
            for (int i = 0; i < firstDataSets; ++i)
                sets[i].graphType = StatGraphBoxWhiskerVertical;
        }
        read.boxPlotStatType = legacyInt32(stream);
        skipLegacyBytes(stream, oldestSkippedBlock);
        legendFor(9, legacyBool8(stream));
        legacyBool8(stream);
        QColor c[10];
        readColorRefs(stream, c);
        // Ten colours are stored but only the first six are used, each for both the line and the
        // fill of its set.
        for (int i = 0; i < firstDataSets; ++i) {
            sets[i].penValue.pen.setColor(c[i]);
            sets[i].brushValue.setColor(c[i]);
        }
        legendFor(10, legacyBool8(stream));
        legendFor(6, legacyBool8(stream));
        skipLegacyBytes(stream, 3);
        qint32 p[10];
        readInts(stream, p);
        legendFor(11, legacyBool8(stream));
        legacyBool8(stream);
        qint32 g[4];
        readInts(stream, g);
        QColor k[4];
        readColorRefs(stream, k);
        // Command g[i] belongs to colour k[i]: entries 0 and 1 are the major and minor x grid, 2
        // and 3 those of the y grid.
        read.plane.grid.xGridMajorPen = penFromLegacyCommand(g[0], k[0]);
        read.plane.grid.xGridMinorPen = penFromLegacyCommand(g[1], k[1]);
        read.plane.grid.yGridMajorPen = penFromLegacyCommand(g[2], k[2]);
        read.plane.grid.yGridMinorPen = penFromLegacyCommand(g[3], k[3]);
        read.histogramNumberGroups = legacyInt32(stream);
        legacyBool8(stream);
        const bool showPoints = legacyBool8(stream);
        skipLegacyBytes(stream, 2);
        const int cycleLength = legacyInt32(stream);
        const bool lineLegend = legacyBool8(stream);
        const bool fillGaps = legacyBool8(stream);
        skipLegacyBytes(stream, 2);
        qint32 q[10];
        readInts(stream, q);
        qint32 s[10];
        readInts(stream, s);
        // The point types are kept in arrays until here because several graph types store their
        // own: p applies to code 6, q to code 4. Each array has ten entries, of which six are
        // used.
        if (code == 6) {
            for (int i = 0; i < firstDataSets; ++i)
                sets[i].pointType = p[i];
        }
        if (code == 4) {
            read.showLegend = lineLegend;
            for (int i = 0; i < firstDataSets; ++i) {
                sets[i].pointType = q[i];
                sets[i].smoothingType = s[i];
                sets[i].showPoints = showPoints;
                sets[i].fillGaps = fillGaps;
                sets[i].cycleLen = cycleLength;
            }
        }
        read.pieSectorShow = legacyInt32(stream);
        const bool showLines = legacyBool8(stream);
        const bool showResiduals = legacyBool8(stream);
        skipLegacyBytes(stream, 2);
        qint32 u[5];
        readInts(stream, u);
        legacyInt32(stream);
        legacyInt32(stream);
        const int model = legacyInt32(stream);
        if (code == 5) {
            for (int i = 0; i < 5; ++i) {
                sets[i].pointType = u[i];
                sets[i].showLines = showLines;
                sets[i].showResiduals = showResiduals;
                // The stored model number is one higher than regressionModel: a stored 3 becomes
                // 2.
                sets[i].regressionModel
                    = truncatedToInt(double(model) - 1); // no overflow at INT_MIN
            }
        }
        legacyInt32(stream);
        legacyInt32(stream);
        legacyBool8(stream);
        skipLegacyBytes(stream, 3);
        legacyBool8(stream);
        legacyBool8(stream);
        read.residualsJoinDots = legacyBool8(stream);
        skipLegacyBytes(stream, 1);
        qint32 t[5];
        readInts(stream, t);
        if (code == 12) {
            for (int i = 0; i < 5; ++i)
                sets[i].pointType = t[i];
        }
        legacyInt32(stream);
        read.cfShowFreq = legacyInt32(stream);
        read.histogramShowFreq = legacyInt32(stream);
        read.reserved1 = legacyInt32(stream);
        read.reserved2 = legacyInt32(stream);
        read.boxShowOutliers = legacyBool8(stream);
        legacyInt32(stream);
        legacyInt32(stream);
        for (int i = 0; i < 5; ++i)
            legacyBool8(stream);
        read.stemLeafAllowSplit = legacyBool8(stream);
        // The block has a single sort flag, which applies to both branches of the plot.
        read.stemLeafSortData = read.stemLeafSortSecondary = legacyBool8(stream);
        read.stemLeafRoundLeaf = legacyBool8(stream);
        read.stemLeafHigh = legacyString(stream);
        read.stemLeafLow = legacyString(stream);
        read.stemLeafNumStems = legacyInt32(stream);
        read.freqPolyShowEnds = legacyBool8(stream);
        // The colour precedes the pen command in the stream. It is read in a statement of its own
        // because C++ does not fix the order in which two reads inside one argument list would
        // run.
        const QColor triangleColour = legacyColorRef(stream);
        read.plane.triGraphGridPen = penFromLegacyCommand(legacyInt32(stream), triangleColour);
        read.plane.triGraphA = legacyString(stream);
        read.plane.triGraphB = legacyString(stream);
        read.plane.triGraphC = legacyString(stream);
        read.stemLeafReverse = legacyBool8(stream);
        read.barDeleteGap = legacyBool8(stream);
        if (ZrRecordRead::isOk(stream))
            requireRead(stream, read.plane.readLegacyStatAxes2(stream));
        // Covers all 24 data sets, including those beyond the first six, which this block does not
        // fill.
        for (ZrOptionDataSet &dataSet : read.dataSets)
            keepStatColumnIndices(dataSet);
    });
}
