// The plane option block and its untagged axis and grid sub-blocks. Each
// block's items are listed once, in stream order, and walked by a writer or
// a reader.
#include "ZrOptionPlane5.h"

#include <QDataStream>
#include <QPen>

namespace {
const QString planeTag = QStringLiteral("ZrOptionPlane5");
const QString planeEndTag = QStringLiteral("/ZrOptionPlane5/");

// Three independent version sequences share this enum, so equal numbers mean different things by
// block: 2 is a plain-pen plane or grid, but is rejected for an axis.
enum BlockVersion : quint8 {
    /// Plane blocks before 3 and grid blocks before 3 hold plain QPens.
    PlanePlainPens = 2,
    PlaneCurrent = 3,
    /// Axis blocks of version 4 hold plain QPens; 5 and above ZrPens.
    AxisOldest = 4,
    AxisZrPens = 5,
    /// Adds swapEnds.
    AxisCurrent = 6,
    GridPlainPens = 2,
    GridCurrent = 3
};

// Writes each item with the stream operator of its declared type, so changing a member's type in
// the options also changes the block's bytes.
struct ItemWriter
{
    QDataStream &stream;
    template<typename T> void operator()(const T &value) { stream << value; }
    void pen(const ZrPen &pen) { stream << pen; }
};

// Mirrors ItemWriter call for call, which lets one item list serve both directions. Pens have a
// separate method because their stored form depends on the block version.
struct ItemReader
{
    QDataStream &stream;
    /// A plain QPen is assigned to the ZrPen (its width in points from 96
    /// dpi, rounded to a quarter point).
    bool plainPens;
    /// Once the stream has failed nothing more is read.
    template<typename T> void operator()(T &value)
    {
        if (stream.status() == QDataStream::Ok)
            stream >> value;
    }
    void pen(ZrPen &pen)
    {
        if (stream.status() != QDataStream::Ok)
            return;
        if (plainPens) {
            QPen qpen;
            // The target pen is assigned only after a successful read, so a failed one leaves it
            // as it was.
            if (readQtPen(stream, qpen))
                pen = qpen;
        } else {
            stream >> pen;
        }
    }
};

/// Axis block items 2 to 50.
template<typename Axes, typename Io> void axisItems(Axes &a, Io &&io)
{
    // Axes is deduced as const for writing and non-const for reading. The order of these calls is
    // the file format: moving, adding or removing one breaks existing data unless the version
    // tells the layouts apart.
    io(a.notateEnd);
    io(a.notateMid);
    io(a.notateEndEqn);
    io(a.notateMidEqn);
    io(a.notateMidFont);
    io(a.scaleFont);
    io(a.notateEndFont);
    // The minimum's flag comes first, the maximum's text first.
    io(a.autoMin);
    io(a.autoMax);
    io(a.max);
    io(a.min);
    io(a.autoMajor);
    io(a.autoMinor);
    io(a.major);
    io(a.minor);
    io(a.tickStyle);
    io(a.axisPipSize);
    io(a.showNegativeArrow);
    io(a.showPositiveArrow);
    io(a.expandScaleForArrows);
    io(a.arrowSize);
    io(a.arrowRatio);
    io(a.arrowType);
    io(a.allowBreakScale);
    io(a.breakType);
    io(a.breakWidth);
    io(a.breakHeight);
    io(a.standardGap);
    io(a.scaleGap);
    io(a.logScale);
    io(a.showAxis);
    io(a.showTicks);
    io(a.showScale);
    io.pen(a.axisPen);
    io.pen(a.minorTickPen);
    io.pen(a.majorTickPen);
    io(a.blankUnderScale);
    io(a.showZero);
    io(a.rotateNotations);
    io(a.rotateScale);
    io(a.axisType);
    io(a.labelTickLocation);
    io(a.showTickAtZero);
    io(a.largeGrid);
    io(a.showAsTime);
    io(a.use24HourTime);
    io(a.showSeconds);
    io(a.detectAngleCues);
    io(a.notateEndAlt);
}

/// Grid block items 2 to 15.
template<typename Grid, typename Io> void gridItems(Grid &g, Io &&io)
{
    io(g.showGrid);
    io(g.showGridDots);
    io(g.usePolarGrid);
    io(g.polarRays);
    io.pen(g.xGridMajorPen);
    io.pen(g.xGridMinorPen);
    io.pen(g.yGridMajorPen);
    io.pen(g.yGridMinorPen);
    io(g.minorDot);
    io(g.majorDot);
    io(g.minorDotColor);
    io(g.majorDotColor);
    io(g.minorDotSize);
    io(g.majorDotSize);
}

/// Plane block items 7 to 23.
template<typename Plane, typename Io> void planeItems(Plane &p, Io &&io)
{
    // Items 1 to 6 are the tag, the version, three axes and the grid, handled by the callers.
    // sizeScale is not listed, so it is never stored.
    io(p.showOriginStyle);
    io(p.showOriginRadius);
    io.pen(p.showOriginPen);
    io(p.standardGap);
    io(p.angleSystem);
    io(p.scaleRestriction);
    io(p.xScaleMeasurement);
    io(p.yScaleMeasurement);
    io(p.rectBias);
    io(p.keyZoomRatio);
    io(p.fillBackground);
    io(p.backgroundColor);
    io(p.useSupplementaryAxis);
    io.pen(p.triGraphGridPen);
    io(p.triGraphA);
    io(p.triGraphB);
    io(p.triGraphC);
}

bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// QDataStream keeps the first error status until it is reset, so this cannot hide an earlier
// failure.
void markCorrupt(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const ZrOptionAxes2 &options)
{
    stream << quint8(AxisCurrent);
    axisItems(options, ItemWriter {stream});
    // Written outside axisItems because blocks before version 6 end without it.
    stream << options.swapEnds;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionAxes2 &options)
{
    if (!streamOk(stream))
        return stream;
    quint8 version = 0;
    stream >> version;
    if (!streamOk(stream))
        return stream;
    if (version < AxisOldest) {
        markCorrupt(stream);
        return stream;
    }
    // Reading goes into a copy that replaces the target only if the stream is still good at the
    // end, so a block cut off halfway cannot leave half-changed options.
    ZrOptionAxes2 read(options);
    axisItems(read, ItemReader {stream, version < AxisZrPens});
    // A version 5 block ends before this flag; reading it anyway would consume the first byte of
    // whatever follows.
    if (version == AxisCurrent)
        stream >> read.swapEnds;
    if (streamOk(stream))
        options = read;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionGrid &grid)
{
    stream << quint8(GridCurrent);
    gridItems(grid, ItemWriter {stream});
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionGrid &grid)
{
    if (!streamOk(stream))
        return stream;
    quint8 version = 0;
    stream >> version;
    if (!streamOk(stream))
        return stream;
    // Unlike the axis check, which sets only a lower bound, this accepts exactly versions 2 and 3.
    if (version != GridPlainPens && version != GridCurrent) {
        markCorrupt(stream);
        return stream;
    }
    ZrOptionGrid read(grid);
    gridItems(read, ItemReader {stream, version == GridPlainPens});
    if (streamOk(stream))
        grid = read;
    return stream;
}

QDataStream &ZrOptionPlane5::write(QDataStream &stream, const ZrOptionPlane5 &options)
{
    stream << planeTag << quint8(PlaneCurrent);
    // Each sub-block starts with its own version byte, so axis and grid formats can change without
    // a new plane version.
    stream << options.xAxis << options.yAxis << options.sAxis << options.grid;
    planeItems(options, ItemWriter {stream});
    stream << planeEndTag;
    return stream;
}

QDataStream &ZrOptionPlane5::read(QDataStream &stream, ZrOptionPlane5 &options)
{
    if (!streamOk(stream))
        return stream;
    QString tag;
    stream >> tag;
    if (!streamOk(stream))
        return stream;
    if (tag != planeTag) {
        markCorrupt(stream);
        return stream;
    }
    quint8 version = 0;
    stream >> version;
    if (!streamOk(stream))
        return stream;
    if (version != PlanePlainPens && version != PlaneCurrent) {
        markCorrupt(stream);
        return stream;
    }
    ZrOptionPlane5 read(options);
    // After a failure in one sub-block, the following operators return at once and the item reader
    // skips its items, so no check is needed between them.
    stream >> read.xAxis >> read.yAxis >> read.sAxis >> read.grid;
    // The plane version decides the pen form of just the plane's own two pens; axis and grid pens
    // follow their own version bytes.
    planeItems(read, ItemReader {stream, version == PlanePlainPens});
    QString endTag; // read, not compared
    // Consuming the end tag leaves the stream at the data after the block. If the stream ends
    // before it, the status fails and the values read are dropped.
    stream >> endTag;
    if (streamOk(stream))
        options.assign(read);
    return stream;
}
