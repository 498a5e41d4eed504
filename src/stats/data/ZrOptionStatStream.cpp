// The current statistics options block and its data set blocks. The block's
// items are listed once, in stream order, and walked by a writer or a reader.
#include "ZrOptionStat3.h"

#include "ZrPen.h"
#include "ZrStatStreamCheck.h"

#include <QDataStream>

namespace {
// A block starts with the format tag, the class tag and the version, and closes with the end tag.
// The reader compares all three texts, so changing one makes existing blocks unreadable.
const QString currentFormatTag = QStringLiteral("ZrS3");
const QString classTag = QStringLiteral("ZrOptionStat3");
const QString endTag = QStringLiteral("/ZrOptionStat3/");

// Lowest block version that holds the named items. The reader compares with >=, so an item added
// at the end needs a higher number here and a raised OptionsCurrent.
enum OptionsVersion : qint32 {
    /// Data sets 7 to 24 follow the first six.
    OptionsAllDataSets = 3,
    OptionsStemLeafSpaces = 2,
    OptionsCfShowArrow = 4,
    OptionsHistogramStart = 6,
    OptionsCurrent = 6
};
// Blocks below DataSetOldest are not read; the data set then keeps its values.
enum DataSetVersion : qint32 { DataSetOldest = 3, DataSetCurrent = 3 };
constexpr int firstDataSets = 6;

// Offers the same calls as ItemReader, so one item list serves both directions. number() fixes the
// stored width at 32 bits.
struct ItemWriter
{
    QDataStream &stream;
    template<typename T> void operator()(const T &value) { stream << value; }
    void number(const int &value) { stream << qint32(value); }
};

// Every call tests the stream first, so the item lists need no checks of their own: after a
// failure the remaining items keep their values.
struct ItemReader
{
    QDataStream &stream;
    /// Once the stream has failed nothing more is read.
    template<typename T> void operator()(T &value)
    {
        if (stream.status() == QDataStream::Ok)
            stream >> value;
    }
    // For a ZrPen this overload is preferred to the template, which would read without the size
    // check. The brush overload works the same way.
    void operator()(ZrPen &pen)
    {
        if (stream.status() != QDataStream::Ok)
            return;
        if (!qtPenFitsStream(stream, ZrQtPaintLimits::NoTexture))
            return;
        stream >> pen;
    }
    void operator()(QBrush &brush)
    {
        if (stream.status() != QDataStream::Ok)
            return;
        if (!qtBrushFitsStream(stream, ZrQtPaintLimits::NoTexture))
            return;
        stream >> brush;
    }
    void number(int &value)
    {
        // Read through a temporary so that a failed read leaves value unchanged.
        qint32 stored = 0;
        (*this)(stored);
        if (stream.status() == QDataStream::Ok)
            value = stored;
    }
};

/// Options block fields 4 to 38 (before the plane).
template<typename O, typename Io> void leadingItems(O &o, Io &&io)
{
    // O is const when writing and not const when reading, so both directions share this one order.
    // Moving, adding or removing a line changes the format itself.
    io(o.title);
    io(o.titleIsEquation);
    io(o.titleFont);
    io(o.ancillaryFont);
    io(o.showLegend);
    io(o.legendFont);
    io(o.lineUsesLabels);
    io(o.barDeleteGap);
    io(o.barWidthRatio);
    io.number(o.pieSectorShow);
    io.number(o.pieDisplayType);
    io(o.pieAngledText);
    io.number(o.boxPlotStatType);
    io(o.boxShowOutliers);
    io(o.boxDifferentiateOutliers);
    io(o.boxShowConfidenceIntervalNZ);
    io.number(o.cfShowFreq);
    io(o.cfShowDots);
    io(o.scatterJoinDots);
    io(o.residualsJoinDots);
    io.number(o.histogramNumberGroups);
    io(o.histogramWidth);
    io.number(o.histogramShowFreq);
    io(o.stemLeafSortData);
    io(o.stemLeafSortSecondary);
    io(o.stemLeafRoundLeaf);
    io(o.stemLeafAllowSplit);
    io(o.stemLeafHigh);
    io(o.stemLeafLow);
    io.number(o.stemLeafNumStems);
    io(o.stemLeafReverse);
    io(o.freqPolyShowEnds);
    io.number(o.pictoOrientate);
    io.number(o.reserved1);
    io.number(o.reserved2);
}

/// Data set block fields 3 to 29 (after the complete flag).
template<typename D, typename Io> void dataSetItems(D &d, Io &&io)
{
    io.number(d.graphType);
    io.number(d.column1);
    io.number(d.column2);
    io.number(d.column3);
    io.number(d.pointType);
    io.number(d.pointSize);
    io(d.penValue);
    io(d.brushValue);
    io(d.autoBrush);
    io.number(d.colourMode);
    io(d.highlightLineColor);
    io(d.highlightBrushColor);
    io(d.highlightFill);
    io.number(d.highlightSize);
    io.number(d.transparency);
    io(d.ignoreData);
    io.number(d.regressionModel);
    io.number(d.smoothingType);
    io(d.showLine);
    io(d.showPoints);
    io(d.fillGaps);
    io.number(d.cycleLen);
    io(d.showLines);
    io(d.showResiduals);
    io(d.spare1);
    io(d.spare2);
    io(d.spareFlag);
}

// These numbers do not go through number(), so the declared types of the members decide their
// stored width.
template<typename S, typename Io> void itemStyleItems(S &s, Io &&io)
{
    io(s.pen);
    io(s.brush);
    io(s.transparency);
    io(s.item);
}
} // namespace

// An incomplete data set is stored as its version and a false flag only, five bytes in all. Its
// other settings are not saved.
QDataStream &operator<<(QDataStream &stream, const ZrOptionDataSet &dataSet)
{
    const bool complete = dataSet.isComplete();
    stream << qint32(DataSetCurrent) << complete;
    if (!complete)
        return stream;
    ItemWriter writer {stream};
    dataSetItems(dataSet, writer);
    stream << qint32(dataSet.itemStyles.size());
    for (const ZrItemStyle &style : dataSet.itemStyles)
        itemStyleItems(style, writer);
    return stream;
}

// Fills a copy and assigns it only after everything was read, so a damaged block never leaves a
// half-read data set. An incomplete block leaves the target as it was; unlike the legacy reader,
// this one does not clear the columns.
QDataStream &operator>>(QDataStream &stream, ZrOptionDataSet &dataSet)
{
    if (stream.status() != QDataStream::Ok)
        return stream;
    ItemReader reader {stream};
    qint32 version = 0;
    reader(version);
    if (version < DataSetOldest)
        return stream;
    bool complete = false;
    reader(complete);
    if (!complete || stream.status() != QDataStream::Ok)
        return stream;
    ZrOptionDataSet read(dataSet);
    dataSetItems(read, reader);
    qint32 count = 0;
    reader(count);
    // The copy still holds the styles of the target, and the loop only appends.
    read.itemStyles.clear();
    // Each style takes bytes: a damaged count ends with the stream.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        ZrItemStyle style;
        itemStyleItems(style, reader);
        if (stream.status() == QDataStream::Ok)
            read.itemStyles.append(style);
    }
    if (stream.status() == QDataStream::Ok) {
        keepStatColumnIndices(read);
        dataSet = read;
    }
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionStat3 &options)
{
    // Possible on a const object because formatTag is mutable.
    options.formatTag = currentFormatTag;
    stream << currentFormatTag << classTag << qint32(OptionsCurrent);
    ItemWriter writer {stream};
    leadingItems(options, writer);
    ZrOptionPlane5::write(stream, options.plane);
    // All 24 blocks are written, incomplete ones too, since the reader expects a fixed number and
    // no count is stored.
    for (const ZrOptionDataSet &dataSet : options.dataSets)
        stream << dataSet;
    for (bool flag : options.columnFlags)
        stream << flag;
    stream << options.stemLeafSpaces << options.cfShowArrow << options.histogramAutoStartGroups
           << options.histogramStartGroups << endTag;
    return stream;
}

// A foreign format tag is no stream error: only the tag is consumed, and formatTag tells the
// caller what was found. Past that point the options change only if the whole block, end tag
// included, was read.
QDataStream &operator>>(QDataStream &stream, ZrOptionStat3 &options)
{
    if (stream.status() != QDataStream::Ok)
        return stream;
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return stream;
    options.formatTag = tag;
    if (tag != currentFormatTag)
        return stream;
    ItemReader reader {stream};
    QString readClassTag;
    reader(readClassTag);
    if (stream.status() == QDataStream::Ok && readClassTag != classTag)
        stream.setStatus(QDataStream::ReadCorruptData);
    qint32 version = 0;
    reader(version);
    if (stream.status() != QDataStream::Ok)
        return stream;
    ZrOptionStat3 read(options);
    // A version of 0 or less goes straight to the end tag.
    if (version > 0) {
        leadingItems(read, reader);
        if (stream.status() == QDataStream::Ok)
            ZrOptionPlane5::read(stream, read.plane);
        const int dataSetCount = version >= OptionsAllDataSets ? zrStatDataSetCount : firstDataSets;
        for (int i = 0; i < dataSetCount; ++i)
            reader(read.dataSets[i]);
        for (bool &flag : read.columnFlags)
            reader(flag);
    }
    // These items follow the version: a version 4 block has stemLeafSpaces and cfShowArrow but no
    // histogram start, whose two options then keep the values copied from the target.
    if (version >= OptionsStemLeafSpaces)
        reader(read.stemLeafSpaces);
    if (version >= OptionsCfShowArrow)
        reader(read.cfShowArrow);
    if (version >= OptionsHistogramStart) {
        reader(read.histogramAutoStartGroups);
        reader(read.histogramStartGroups);
    }
    QString readEndTag;
    reader(readEndTag);
    // A different end tag means the columns after it would read misaligned.
    if (stream.status() == QDataStream::Ok && readEndTag != endTag)
        stream.setStatus(QDataStream::ReadCorruptData);
    // The assignment operator leaves loaded, formatTag and the resolutions of the target alone.
    if (stream.status() == QDataStream::Ok)
        options = read;
    return stream;
}
