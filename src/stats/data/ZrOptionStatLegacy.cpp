// Readers of the statistics options blocks of the two older generations
// (legacy little-endian encoding).
#include "ZrOptionStat3.h"

#include "ZrLegacyArchive.h"
#include "ZrNumeric.h"
#include "ZrStatStreamCheck.h"

#include <QDataStream>

namespace {
const QString version2Tag = QStringLiteral("ZrS2a");
const QString version2TagWithoutRows = QStringLiteral("ZrS2");
const QString oldestTag = QStringLiteral("ZrS");
constexpr int firstDataSets = 6;
/// Oldest blocks before this version carry nothing after it.
constexpr qint32 oldestFirstVersion = 3;
constexpr int oldestSkippedBlock = 480;
/// Version-2 data set records of version 2 store the point size times 5.
constexpr int pointSizeFactor = 5;

enum DataSetRecordVersion : qint32 {
    RecordShortCount = 1,
    RecordGdiPens = 2,
    RecordWithGdiplusPart = 3
};

/// The legacy readers as value-returning calls.
struct Legacy
{
    QDataStream &stream;
    bool ok() const { return stream.status() == QDataStream::Ok; }
    qint32 int32()
    {
        qint32 value = 0;
        readLegacyInt32(stream, value);
        return value;
    }
    qint16 int16()
    {
        qint16 value = 0;
        readLegacyInt16(stream, value);
        return value;
    }
    bool bool8()
    {
        bool value = false;
        readLegacyBool8(stream, value);
        return value;
    }
    bool bool32()
    {
        bool value = false;
        readLegacyBool32(stream, value);
        return value;
    }
    double real()
    {
        double value = 0;
        readLegacyDouble(stream, value);
        return value;
    }
    QString string()
    {
        QString value;
        readLegacyString(stream, value);
        return value;
    }
    QColor argb()
    {
        QColor value;
        readLegacyArgbColor(stream, value);
        return value;
    }
    QColor colorRef()
    {
        QColor value;
        readLegacyColorRef(stream, value);
        return value;
    }
    void skip(int n) { skipLegacyBytes(stream, n); }
    /// A nested legacy reader that fails on an intact stream leaves the rest
    /// misaligned: the block is damaged.
    void require(bool read)
    {
        if (!read && ok())
            stream.setStatus(QDataStream::ReadCorruptData);
    }
};

/// The two layouts of a version-2 data set record's fields: parts B and C
/// (GDI+ pen, plain brush, 8-bit flags; part C with a 16-bit item count) and
/// part D (GDI pen, solid brush, 32-bit flags, point size times 5).
enum class RecordLayout { Gdiplus, GdiplusShortCount, Gdi };

void readDataSetFields(Legacy &in, ZrOptionDataSet &d, RecordLayout layout)
{
    const bool gdi = layout == RecordLayout::Gdi;
    const auto flag = [&in, gdi] { return gdi ? in.bool32() : in.bool8(); };
    d.graphType = in.int32();
    d.column1 = in.int32();
    d.column2 = in.int32();
    d.column3 = in.int32();
    d.pointType = in.int32();
    d.pointSize = gdi ? in.int32() / pointSizeFactor : in.int32();
    if (gdi) {
        readLegacyPenStyleGdi(in.stream, d.penValue);
        readLegacySolidBrush(in.stream, d.brushValue);
    } else {
        readLegacyPenStyleGdiplus(in.stream, d.penValue);
        readLegacyBrush(in.stream, d.brushValue);
    }
    d.autoBrush = in.bool8();
    d.colourMode = in.int32();
    d.highlightLineColor = in.argb();
    d.highlightBrushColor = in.argb();
    d.highlightFill = in.bool8();
    d.highlightSize = in.int32();
    d.transparency = in.int32();
    d.ignoreData = in.bool8();
    d.regressionModel = in.int32();
    d.smoothingType = in.int32();
    d.showLine = flag();
    d.showPoints = flag();
    d.fillGaps = flag();
    d.cycleLen = in.int32();
    d.showLines = flag();
    d.showResiduals = flag();
    d.spare1 = in.real();
    d.spare2 = in.real();
    d.spareFlag = in.bool8();
    int count = 0;
    if (layout == RecordLayout::GdiplusShortCount) {
        count = in.int16();
        in.int16();
    } else {
        count = in.int32();
    }
    for (int i = 0; i < count && in.ok(); ++i) {
        ZrItemStyle style;
        readLegacyPenStyleGdi(in.stream, style.pen);
        if (gdi)
            readLegacyBrush(in.stream, style.brush);
        else
            readLegacySolidBrush(in.stream, style.brush);
        style.transparency = in.int32();
        style.item = in.int32();
        if (in.ok())
            d.itemStyles.append(style);
    }
}

void clearColumns(ZrOptionDataSet &d)
{
    d.column1 = d.column2 = d.column3 = -1;
}
} // namespace

bool ZrOptionDataSet::readLegacy(QDataStream &stream)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    Legacy in {stream};
    ZrOptionDataSet read(*this);
    read.itemStyles.clear();
    const qint32 version = in.int32();
    if (version >= RecordWithGdiplusPart) {
        if (in.bool8())
            readDataSetFields(in, read, RecordLayout::Gdiplus);
        else
            clearColumns(read);
    } else if (version == RecordShortCount) {
        readDataSetFields(in, read, RecordLayout::GdiplusShortCount);
    }
    if (version >= RecordGdiPens && in.ok()) {
        read.itemStyles.clear();
        if (in.bool8())
            readDataSetFields(in, read, RecordLayout::Gdi);
        else
            clearColumns(read);
    }
    if (!in.ok())
        return false;
    keepStatColumnIndices(read);
    *this = read;
    return true;
}

bool ZrOptionStat3::readVersion2(QDataStream &stream, QString &tag)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    Legacy in {stream};
    tag = in.string();
    if (!in.ok() || (tag != version2Tag && tag != version2TagWithoutRows))
        return in.ok();
    ZrOptionStat3 read(*this);
    const qint32 version = in.int32();
    if (version > 0) {
        read.title = in.string();
        read.titleIsEquation = in.bool8();
        readLegacyFont(stream, read.titleFont, read.titleColor);
        readLegacyFont(stream, read.ancillaryFont, read.ancillaryColor);
        read.showLegend = in.bool8();
        readLegacyFont(stream, read.legendFont, read.legendColor);
        read.lineUsesLabels = in.bool8();
        read.barDeleteGap = in.bool8();
        read.barWidthRatio = in.real();
        read.pieSectorShow = in.int32();
        read.pieDisplayType = in.int32();
        read.pieAngledText = in.bool8();
        read.boxPlotStatType = in.int32();
        read.boxShowOutliers = in.bool8();
        read.boxDifferentiateOutliers = in.bool8();
        read.boxShowConfidenceIntervalNZ = in.bool8();
        read.cfShowFreq = in.int32();
        read.cfShowDots = in.bool8();
        read.scatterJoinDots = in.bool8();
        read.residualsJoinDots = in.bool8();
        read.histogramNumberGroups = in.int32();
        read.histogramWidth = in.real();
        read.histogramShowFreq = in.int32();
        read.stemLeafSortData = in.bool8();
        read.stemLeafSortSecondary = in.bool8();
        read.stemLeafRoundLeaf = in.bool8();
        read.stemLeafAllowSplit = in.bool8();
        read.stemLeafHigh = in.string();
        read.stemLeafLow = in.string();
        read.stemLeafNumStems = in.int32();
        read.stemLeafReverse = in.bool8();
        read.freqPolyShowEnds = in.bool8();
        read.pictoOrientate = in.int32();
        read.reserved1 = in.int32();
        read.reserved2 = in.int32();
        if (in.ok())
            in.require(read.plane.readLegacyPlane4(stream));
        const int dataSetCount = version > 2 ? zrStatDataSetCount : firstDataSets;
        for (int i = 0; i < dataSetCount && in.ok(); ++i)
            read.dataSets[i].readLegacy(stream);
        for (bool &flag : read.columnFlags)
            flag = in.bool8();
        if (version > 1)
            read.stemLeafSpaces = in.bool8();
        if (version > 3)
            read.cfShowArrow = in.bool8();
    }
    if (!in.ok())
        return false;
    *this = read;
    return true;
}

namespace {
/// Places the oldest block's ten column indices by its old graph code.
void placeOldestColumns(ZrOptionStat3 &o, int code, const qint32 (&r)[10])
{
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
        const int count = code == 5 ? 5 : 3;
        for (int i = 0; i < count; ++i) {
            o.dataSets[i].graphType = code == 5 ? StatGraphScatter : StatGraphResidual;
            o.dataSets[i].column1 = r[2 * i];
            o.dataSets[i].column2 = r[2 * i + 1];
        }
        break;
    }
    case 15:
        for (int i = 0; i < 3; ++i) {
            o.dataSets[i].graphType = StatGraphTriangle;
            o.dataSets[i].column1 = r[3 * i];
            o.dataSets[i].column2 = r[3 * i + 1];
            o.dataSets[i].column3 = r[3 * i + 2];
        }
        break;
    default:
        break;
    }
}

template<int N> void readInts(Legacy &in, qint32 (&values)[N])
{
    for (qint32 &value : values)
        value = in.int32();
}

template<int N> void readColorRefs(Legacy &in, QColor (&values)[N])
{
    for (QColor &value : values)
        value = in.colorRef();
}
} // namespace

bool ZrOptionStat3::readLegacy(QDataStream &stream, QString &tag)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    Legacy in {stream};
    tag = in.string();
    if (!in.ok() || tag != oldestTag)
        return in.ok();
    const qint32 version = in.int32();
    if (!in.ok() || version < oldestFirstVersion)
        return in.ok();

    ZrOptionStat3 read(*this);
    ZrOptionDataSet *sets = read.dataSets;
    read.title = in.string();
    read.plane.xAxis.notateEnd = in.string();
    read.plane.yAxis.notateEnd = in.string();
    in.string();
    in.string();
    in.int32();
    in.bool8();
    qint32 r[10];
    readInts(in, r);
    const int code = in.int32();
    if (in.ok())
        placeOldestColumns(read, code, r);
    readLegacyLogFont(stream, read.titleFont, read.titleColor);
    readLegacyLogFont(stream, read.legendFont, read.legendColor);
    readLegacyLogFont(stream, read.ancillaryFont, read.ancillaryColor);
    readLegacyLogFont(stream, read.plane.xAxis.notateEndFont, read.plane.xAxis.notateEndColor);
    read.plane.yAxis.notateEndFont = read.plane.xAxis.notateEndFont;
    read.plane.yAxis.notateEndColor = read.plane.xAxis.notateEndColor;
    // One flag of each axis that no reader applies.
    in.bool8();
    in.bool8();
    const auto legendFor = [&read, code](int forCode, bool value) {
        if (code == forCode)
            read.showLegend = value;
    };
    legendFor(1, in.bool8());
    in.bool8();
    if (in.int32() == 1) {
        for (int i = 0; i < firstDataSets; ++i)
            sets[i].graphType = StatGraphBoxWhiskerVertical;
    }
    read.boxPlotStatType = in.int32();
    in.skip(oldestSkippedBlock);
    legendFor(9, in.bool8());
    in.bool8();
    QColor c[10];
    readColorRefs(in, c);
    for (int i = 0; i < firstDataSets; ++i) {
        sets[i].penValue.pen.setColor(c[i]);
        sets[i].brushValue.setColor(c[i]);
    }
    legendFor(10, in.bool8());
    legendFor(6, in.bool8());
    in.skip(3);
    qint32 p[10];
    readInts(in, p);
    legendFor(11, in.bool8());
    in.bool8();
    qint32 g[4];
    readInts(in, g);
    QColor k[4];
    readColorRefs(in, k);
    read.plane.grid.xGridMajorPen = penFromLegacyCommand(g[0], k[0]);
    read.plane.grid.xGridMinorPen = penFromLegacyCommand(g[1], k[1]);
    read.plane.grid.yGridMajorPen = penFromLegacyCommand(g[2], k[2]);
    read.plane.grid.yGridMinorPen = penFromLegacyCommand(g[3], k[3]);
    read.histogramNumberGroups = in.int32();
    in.bool8();
    const bool showPoints = in.bool8();
    in.skip(2);
    const int cycleLength = in.int32();
    const bool lineLegend = in.bool8();
    const bool fillGaps = in.bool8();
    in.skip(2);
    qint32 q[10];
    readInts(in, q);
    qint32 s[10];
    readInts(in, s);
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
    read.pieSectorShow = in.int32();
    const bool showLines = in.bool8();
    const bool showResiduals = in.bool8();
    in.skip(2);
    qint32 u[5];
    readInts(in, u);
    in.int32();
    in.int32();
    const int model = in.int32();
    if (code == 5) {
        for (int i = 0; i < 5; ++i) {
            sets[i].pointType = u[i];
            sets[i].showLines = showLines;
            sets[i].showResiduals = showResiduals;
            sets[i].regressionModel = truncatedToInt(double(model) - 1); // no overflow at INT_MIN
        }
    }
    in.int32();
    in.int32();
    in.bool8();
    in.skip(3);
    in.bool8();
    in.bool8();
    read.residualsJoinDots = in.bool8();
    in.skip(1);
    qint32 t[5];
    readInts(in, t);
    if (code == 12) {
        for (int i = 0; i < 5; ++i)
            sets[i].pointType = t[i];
    }
    in.int32();
    read.cfShowFreq = in.int32();
    read.histogramShowFreq = in.int32();
    read.reserved1 = in.int32();
    read.reserved2 = in.int32();
    read.boxShowOutliers = in.bool8();
    in.int32();
    in.int32();
    for (int i = 0; i < 5; ++i)
        in.bool8();
    read.stemLeafAllowSplit = in.bool8();
    read.stemLeafSortData = read.stemLeafSortSecondary = in.bool8();
    read.stemLeafRoundLeaf = in.bool8();
    read.stemLeafHigh = in.string();
    read.stemLeafLow = in.string();
    read.stemLeafNumStems = in.int32();
    read.freqPolyShowEnds = in.bool8();
    const QColor triangleColour = in.colorRef();
    read.plane.triGraphGridPen = penFromLegacyCommand(in.int32(), triangleColour);
    read.plane.triGraphA = in.string();
    read.plane.triGraphB = in.string();
    read.plane.triGraphC = in.string();
    read.stemLeafReverse = in.bool8();
    read.barDeleteGap = in.bool8();
    if (in.ok())
        in.require(read.plane.readLegacyStatAxes2(stream));
    if (!in.ok())
        return false;
    for (ZrOptionDataSet &dataSet : read.dataSets)
        keepStatColumnIndices(dataSet);
    *this = read;
    return true;
}
