// Readers of the plane options as the older binary archive format holds them:
// the plane record "ZrOptionPlane4" and the axes record "ZrOptionAxes2" of
// old graph and statistics files. Each reads into a copy and keeps it only
// when the stream is still whole at the end.
#include "ZrLegacyArchive.h"
#include "ZrOptionPlane5.h"

#include <QDataStream>

namespace {
/// Sizes of old records were stored in twentieths (some in tenths); the
/// division truncates towards zero.
constexpr qint32 twentieths = 20;
constexpr qint32 tenths = 10;

/// The legacy primitives as values.
struct LegacyReader
{
    QDataStream &stream;

    qint16 int16()
    {
        qint16 value = 0;
        readLegacyInt16(stream, value);
        return value;
    }
    qint32 int32()
    {
        qint32 value = 0;
        readLegacyInt32(stream, value);
        return value;
    }
    qint32 scaledInt(qint32 divisor) { return int32() / divisor; }
    bool flag()
    {
        bool value = false;
        readLegacyBool8(stream, value);
        return value;
    }
    double real()
    {
        double value = 0;
        readLegacyDouble(stream, value);
        return value;
    }
    QString text()
    {
        QString value;
        readLegacyString(stream, value);
        return value;
    }
    QColor colour()
    {
        QColor value;
        readLegacyColorRef(stream, value);
        return value;
    }
    void font(QFont &font, QColor &colour) { readLegacyFont(stream, font, colour); }
    void pen(ZrPen &pen) { readLegacyPenStyleGdi(stream, pen); }
};

bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

/// Record versions and the first version that holds each addition.
enum LegacyVersion : qint16 {
    LegacyFirst = 1,
    LegacyAngleCues = 2,
    LegacyAltNotation = 3,
    /// Statistics axes records start at 2 and add two ints at 3.
    LegacyStatFirst = 2,
    LegacyStatTrailingInts = 3
};

void copyFonts(const ZrOptionAxes2 &from, ZrOptionAxes2 &to)
{
    to.notateMidFont = from.notateMidFont;
    to.notateMidColor = from.notateMidColor;
    to.scaleFont = from.scaleFont;
    to.scaleColor = from.scaleColor;
    to.notateEndFont = from.notateEndFont;
    to.notateEndColor = from.notateEndColor;
}

/// The members the old axes record holds once for both axes.
void copySharedMembers(const ZrOptionAxes2 &from, ZrOptionAxes2 &to, bool withBreakSwitch)
{
    to.showNegativeArrow = from.showNegativeArrow;
    to.showPositiveArrow = from.showPositiveArrow;
    if (withBreakSwitch)
        to.allowBreakScale = from.allowBreakScale;
    to.breakType = from.breakType;
    to.breakWidth = from.breakWidth;
    to.breakHeight = from.breakHeight;
    to.tickStyle = from.tickStyle;
    to.axisPipSize = from.axisPipSize;
    to.arrowSize = from.arrowSize;
    to.arrowRatio = from.arrowRatio;
    to.standardGap = from.standardGap;
}
} // namespace

bool ZrOptionAxes2::readLegacy(QDataStream &stream)
{
    if (!streamOk(stream))
        return true;
    LegacyReader in {stream};
    const qint16 version = in.int16();
    if (version < LegacyFirst)
        return true;
    ZrOptionAxes2 a(*this);
    a.notateEnd = in.text();
    a.notateMid = in.text();
    a.notateEndEqn = in.flag();
    a.notateMidEqn = in.flag();
    in.font(a.notateMidFont, a.notateMidColor);
    in.font(a.scaleFont, a.scaleColor);
    in.font(a.notateEndFont, a.notateEndColor);
    a.autoMin = in.flag();
    a.autoMax = in.flag();
    a.max = in.text();
    a.min = in.text();
    a.autoMajor = in.flag();
    a.autoMinor = in.flag();
    a.major = in.text();
    a.minor = in.text();
    a.tickStyle = in.int32();
    a.axisPipSize = in.scaledInt(twentieths);
    a.showNegativeArrow = in.flag();
    a.showPositiveArrow = in.flag();
    a.expandScaleForArrows = in.flag();
    a.arrowSize = in.scaledInt(twentieths);
    a.arrowRatio = in.real();
    a.arrowType = in.int32();
    a.allowBreakScale = in.flag();
    a.breakType = in.int32();
    a.breakWidth = in.scaledInt(twentieths);
    a.breakHeight = in.scaledInt(twentieths);
    a.standardGap = in.scaledInt(twentieths);
    a.scaleGap = in.scaledInt(tenths);
    a.logScale = in.flag();
    a.showAxis = in.flag();
    a.showTicks = in.flag();
    a.showScale = in.flag();
    in.pen(a.axisPen);
    in.pen(a.minorTickPen);
    in.pen(a.majorTickPen);
    a.blankUnderScale = in.flag();
    a.showZero = in.flag();
    a.rotateNotations = in.flag();
    a.rotateScale = in.flag();
    a.axisType = in.int32();
    a.labelTickLocation = in.flag();
    a.showTickAtZero = in.flag();
    a.largeGrid = in.flag();
    a.showAsTime = in.flag();
    a.use24HourTime = in.flag();
    a.showSeconds = in.flag();
    if (version >= LegacyAngleCues)
        a.detectAngleCues = in.flag();
    if (version >= LegacyAltNotation)
        a.notateEndAlt = in.text();
    if (streamOk(stream))
        *this = a;
    return true;
}

bool ZrOptionGrid::readLegacy(QDataStream &stream)
{
    if (!streamOk(stream))
        return true;
    LegacyReader in {stream};
    if (in.int16() < LegacyFirst)
        return true;
    ZrOptionGrid g(*this);
    g.showGrid = in.flag();
    g.showGridDots = in.flag();
    g.usePolarGrid = in.flag();
    g.polarRays = in.int32();
    in.pen(g.xGridMajorPen);
    in.pen(g.xGridMinorPen);
    in.pen(g.yGridMajorPen);
    in.pen(g.yGridMinorPen);
    g.minorDot = in.int32();
    g.majorDot = in.int32();
    g.minorDotColor = in.colour();
    g.majorDotColor = in.colour();
    g.minorDotSize = in.scaledInt(twentieths);
    g.majorDotSize = in.scaledInt(twentieths);
    if (streamOk(stream))
        *this = g;
    return true;
}

bool ZrOptionPlane5::readLegacyPlane4(QDataStream &stream)
{
    if (!streamOk(stream))
        return false;
    LegacyReader in {stream};
    if (in.text() != QLatin1String("ZrOptionPlane4") || in.int16() < LegacyFirst)
        return false;
    ZrOptionPlane5 p(*this);
    p.xAxis.readLegacy(stream);
    p.yAxis.readLegacy(stream);
    p.sAxis.readLegacy(stream);
    p.grid.readLegacy(stream);
    p.showOriginStyle = in.int32();
    p.showOriginRadius = in.scaledInt(twentieths);
    in.pen(p.showOriginPen);
    p.standardGap = in.scaledInt(twentieths);
    p.angleSystem = in.int32();
    p.scaleRestriction = in.int32();
    p.xScaleMeasurement = in.real();
    p.yScaleMeasurement = in.real();
    p.rectBias = in.flag();
    p.keyZoomRatio = in.real();
    p.fillBackground = in.flag();
    p.backgroundColor = in.colour();
    p.useSupplementaryAxis = in.flag();
    in.pen(p.triGraphGridPen);
    p.triGraphA = in.text();
    p.triGraphB = in.text();
    p.triGraphC = in.text();
    const bool endTagMatches = in.text() == QLatin1String("/ZrOptionPlane4/");
    if (!streamOk(stream))
        return false;
    assign(p);
    return endTagMatches;
}

bool ZrOptionPlane5::readLegacyAxes2(QDataStream &stream)
{
    return readLegacyAxesRecord(stream, false);
}

bool ZrOptionPlane5::readLegacyStatAxes2(QDataStream &stream)
{
    return readLegacyAxesRecord(stream, true);
}

bool ZrOptionPlane5::readLegacyAxesRecord(QDataStream &stream, bool statistics)
{
    if (!streamOk(stream))
        return false;
    LegacyReader in {stream};
    if (in.text() != QLatin1String("ZrOptionAxes2"))
        return false;
    const qint16 version = in.int16();
    if (version < (statistics ? LegacyStatFirst : LegacyFirst))
        return false;
    ZrOptionPlane5 p(*this);
    ZrOptionAxes2 &x = p.xAxis;
    ZrOptionAxes2 &y = p.yAxis;
    x.notateEnd = in.text();
    y.notateEnd = in.text();
    x.notateMid = in.text();
    y.notateMid = in.text();
    in.font(x.notateMidFont, x.notateMidColor);
    in.font(x.scaleFont, x.scaleColor);
    in.font(x.notateEndFont, x.notateEndColor);
    copyFonts(x, y);

    ZrOptionGrid &g = p.grid;
    g.showGrid = in.flag();
    g.showGridDots = in.flag();
    g.usePolarGrid = in.flag();
    g.polarRays = in.int32();
    in.pen(g.xGridMajorPen);
    in.pen(g.xGridMinorPen);
    in.pen(g.yGridMajorPen);
    in.pen(g.yGridMinorPen);
    g.minorDot = in.int32();
    g.majorDot = in.int32();
    g.minorDotColor = in.colour();
    g.majorDotColor = in.colour();

    x.autoMax = in.flag();
    y.autoMax = in.flag();
    x.autoMin = in.flag();
    y.autoMin = in.flag();
    x.max = in.text();
    y.max = in.text();
    x.min = in.text();
    y.min = in.text();
    if (statistics) {
        x.autoMajor = in.flag();
        x.autoMinor = in.flag();
        y.autoMajor = in.flag();
        y.autoMinor = in.flag();
    } else {
        x.autoMajor = in.flag();
        y.autoMajor = in.flag();
        x.autoMinor = in.flag();
        y.autoMinor = in.flag();
    }
    x.major = in.text();
    y.major = in.text();
    x.minor = in.text();
    y.minor = in.text();

    // The old flag hid the origin mark.
    const bool hideOrigin = in.flag();
    p.showOriginStyle = statistics || hideOrigin ? OriginNone : OriginCircle;
    p.showOriginRadius = in.scaledInt(twentieths);
    in.pen(p.showOriginPen);

    x.showNegativeArrow = in.flag();
    x.showPositiveArrow = in.flag();
    x.allowBreakScale = in.flag();
    x.breakType = in.int32();
    x.breakWidth = in.scaledInt(twentieths);
    x.breakHeight = in.scaledInt(twentieths);
    x.tickStyle = in.int32();
    x.axisPipSize = in.scaledInt(twentieths);
    x.arrowSize = in.scaledInt(twentieths);
    x.arrowRatio = in.real();
    x.standardGap = in.scaledInt(twentieths);
    copySharedMembers(x, y, !statistics);
    in.flag(); // unused

    x.logScale = in.flag();
    y.logScale = in.flag();
    x.showAxis = in.flag();
    y.showAxis = in.flag();
    x.showTicks = in.flag();
    y.showTicks = in.flag();
    x.showScale = in.flag();
    y.showScale = in.flag();

    p.angleSystem = in.int32();
    in.pen(x.axisPen);
    in.pen(y.axisPen);
    p.scaleRestriction = in.int32();
    p.rectBias = in.flag();
    p.xScaleMeasurement = in.real();
    p.yScaleMeasurement = in.real();
    x.blankUnderScale = in.flag();
    y.blankUnderScale = x.blankUnderScale;
    p.keyZoomRatio = in.real();
    if (!statistics || version >= LegacyStatTrailingInts) {
        in.int32(); // two unused ints
        in.int32();
    }
    const bool endTagMatches = in.text() == QLatin1String("/ZrOptionAxes2/");
    if (!streamOk(stream))
        return false;
    assign(p);
    return endTagMatches;
}
