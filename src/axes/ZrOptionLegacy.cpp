// Readers of the plane options as the older binary archive format holds them:
// the plane record "ZrOptionPlane4" and the axes record "ZrOptionAxes2" of
// old graph and statistics files, each through ZrRecordRead.
#include "ZrLegacyArchive.h"
#include "ZrOptionPlane5.h"
#include "ZrRecordRead.h"

#include <QDataStream>

namespace {
/// Sizes of old records were stored in twentieths (some in tenths); the
/// division truncates towards zero.
constexpr qint32 twentieths = 20;
// Used for scaleGap alone: a stored 50 means 5 here, while the same size elsewhere is stored as
// 100 and divided by 20.
constexpr qint32 tenths = 10;

/// Record versions and the first version that holds each addition.
enum LegacyVersion : qint16 {
    // The lowest version the readers of plane, axis, grid and graph axes records accept.
    LegacyFirst = 1,
    // From this version on, an axis record has the detectAngleCues flag after showSeconds.
    LegacyAngleCues = 2,
    // From this version on, the alternative end notation follows the angle flag.
    LegacyAltNotation = 3,
    /// Statistics axes records start at 2 and add two ints at 3.
    LegacyStatFirst = 2,
    // Graph axes records hold these two ints in every version; only the statistics form depends on
    // the number.
    LegacyStatTrailingInts = 3
};

// The old axes record stores one set of fonts and colours, read into the x axis. Call this only
// after all three have been read, or y receives stale values.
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
    // Members the record does not hold, such as arrowType, expandScaleForArrows and scaleGap, are
    // not copied, so the target keeps its own.
    to.showNegativeArrow = from.showNegativeArrow;
    to.showPositiveArrow = from.showPositiveArrow;
    // Statistics records pass false: their switch is still read into the x axis, but y keeps the
    // value it had.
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

// Reads one axis in the exact order of the old record. The fields have no tags between them, so a
// read that is dropped, added or moved shifts everything after it. The result carries no
// information; failures show only in the state of the stream.
bool ZrOptionAxes2::readLegacy(QDataStream &stream)
{
    // The plane's reader checks the stream once its axes and grid are read.
    ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, LegacyFirst, *this,
        [&](ZrOptionAxes2 &a, qint16 version) {
            a.notateEnd = legacyString(stream);
            a.notateMid = legacyString(stream);
            a.notateEndEqn = legacyBool8(stream);
            a.notateMidEqn = legacyBool8(stream);
            readLegacyFont(stream, a.notateMidFont, a.notateMidColor);
            readLegacyFont(stream, a.scaleFont, a.scaleColor);
            readLegacyFont(stream, a.notateEndFont, a.notateEndColor);
            // Here the minimum's flag comes first, while the texts below start with the maximum.
            a.autoMin = legacyBool8(stream);
            a.autoMax = legacyBool8(stream);
            a.max = legacyString(stream);
            a.min = legacyString(stream);
            a.autoMajor = legacyBool8(stream);
            a.autoMinor = legacyBool8(stream);
            a.major = legacyString(stream);
            a.minor = legacyString(stream);
            a.tickStyle = legacyInt32(stream);
            // Pixel sizes are divided, so a stored 100 gives 5 and a stored 59 gives 2. Plain
            // codes such as tickStyle, arrowType and breakType are taken as they are.
            a.axisPipSize = legacyInt32(stream) / twentieths;
            a.showNegativeArrow = legacyBool8(stream);
            a.showPositiveArrow = legacyBool8(stream);
            a.expandScaleForArrows = legacyBool8(stream);
            a.arrowSize = legacyInt32(stream) / twentieths;
            // A ratio has no unit, so it is not divided, and the fraction is kept, unlike on the
            // way through the settings.
            a.arrowRatio = legacyDouble(stream);
            a.arrowType = legacyInt32(stream);
            a.allowBreakScale = legacyBool8(stream);
            a.breakType = legacyInt32(stream);
            a.breakWidth = legacyInt32(stream) / twentieths;
            a.breakHeight = legacyInt32(stream) / twentieths;
            a.standardGap = legacyInt32(stream) / twentieths;
            a.scaleGap = legacyInt32(stream) / tenths;
            a.logScale = legacyBool8(stream);
            a.showAxis = legacyBool8(stream);
            a.showTicks = legacyBool8(stream);
            a.showScale = legacyBool8(stream);
            readLegacyPenStyleGdi(stream, a.axisPen);
            readLegacyPenStyleGdi(stream, a.minorTickPen);
            readLegacyPenStyleGdi(stream, a.majorTickPen);
            a.blankUnderScale = legacyBool8(stream);
            a.showZero = legacyBool8(stream);
            a.rotateNotations = legacyBool8(stream);
            a.rotateScale = legacyBool8(stream);
            // Not clamped here: applyAxisType treats any value outside 0 to 4 as a horizontal
            // axis.
            a.axisType = legacyInt32(stream);
            a.labelTickLocation = legacyBool8(stream);
            a.showTickAtZero = legacyBool8(stream);
            a.largeGrid = legacyBool8(stream);
            a.showAsTime = legacyBool8(stream);
            a.use24HourTime = legacyBool8(stream);
            a.showSeconds = legacyBool8(stream);
            // A version 1 record ends with showSeconds. Reading on would eat the first bytes of
            // whatever follows, so the flag keeps its current value instead.
            if (version >= LegacyAngleCues)
                a.detectAngleCues = legacyBool8(stream);
            // Version 2 ends after the angle flag, and notateEndAlt then keeps the text it had.
            if (version >= LegacyAltNotation)
                a.notateEndAlt = legacyString(stream);
        });
    return true;
}

// Reads the grid part, whose layout does not depend on the version. As with the axes, true says
// nothing about success; the stream's state does.
bool ZrOptionGrid::readLegacy(QDataStream &stream)
{
    ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, LegacyFirst, *this, [&](ZrOptionGrid &g, qint16) {
            g.showGrid = legacyBool8(stream);
            g.showGridDots = legacyBool8(stream);
            g.usePolarGrid = legacyBool8(stream);
            g.polarRays = legacyInt32(stream);
            // The stream order is major then minor for x, then the same for y.
            readLegacyPenStyleGdi(stream, g.xGridMajorPen);
            readLegacyPenStyleGdi(stream, g.xGridMinorPen);
            readLegacyPenStyleGdi(stream, g.yGridMajorPen);
            readLegacyPenStyleGdi(stream, g.yGridMinorPen);
            g.minorDot = legacyInt32(stream);
            g.majorDot = legacyInt32(stream);
            g.minorDotColor = legacyColorRef(stream);
            g.majorDotColor = legacyColorRef(stream);
            // Only the dot sizes are divided; the dot styles above are plain codes.
            g.minorDotSize = legacyInt32(stream) / twentieths;
            g.majorDotSize = legacyInt32(stream) / twentieths;
        });
    return true;
}

// Reads a start tag, a version, the three axes, the grid, the plane's own members and an end tag.
// It returns true only when the reading succeeded and the end tag matched, since a wrong end tag
// shows that the reads lost step with the data.
bool ZrOptionPlane5::readLegacyPlane4(QDataStream &stream)
{
    qint16 version = 0;
    // The order of the tests is the order of the stream: the tag is consumed first, then the
    // version. A failure returns before any member is assigned, but the stream has already moved
    // on.
    if (!ZrRecordRead::isOk(stream) || legacyString(stream) != QLatin1String("ZrOptionPlane4")
        || !ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, version)
        || version < LegacyFirst)
        return false;
    // Declared outside the lambda because the end tag is read inside it and the result is needed
    // after intoCopy returns.
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionPlane5 &p) {
        // The results are ignored because readLegacy always returns true. Each part reads its own
        // version, independent of the plane's, and the order x, y, supplementary, grid is fixed by
        // the format.
        p.xAxis.readLegacy(stream);
        p.yAxis.readLegacy(stream);
        p.sAxis.readLegacy(stream);
        p.grid.readLegacy(stream);
        p.showOriginStyle = legacyInt32(stream);
        p.showOriginRadius = legacyInt32(stream) / twentieths;
        readLegacyPenStyleGdi(stream, p.showOriginPen);
        p.standardGap = legacyInt32(stream) / twentieths;
        p.angleSystem = legacyInt32(stream);
        p.scaleRestriction = legacyInt32(stream);
        p.xScaleMeasurement = legacyDouble(stream);
        p.yScaleMeasurement = legacyDouble(stream);
        // Follows the two measurements here, but precedes them in the axes record read further
        // down.
        p.rectBias = legacyBool8(stream);
        p.keyZoomRatio = legacyDouble(stream);
        p.fillBackground = legacyBool8(stream);
        p.backgroundColor = legacyColorRef(stream);
        p.useSupplementaryAxis = legacyBool8(stream);
        readLegacyPenStyleGdi(stream, p.triGraphGridPen);
        p.triGraphA = legacyString(stream);
        p.triGraphB = legacyString(stream);
        p.triGraphC = legacyString(stream);
        // The last read: it is compared only after every member has been taken from the stream.
        // The && after the call then combines it with the result of intoCopy.
        endTagMatches = legacyString(stream) == QLatin1String("/ZrOptionPlane4/");
    }) && endTagMatches;
}

// The graph form: versions from 1, and the break switch applies to both axes.
bool ZrOptionPlane5::readLegacyAxes2(QDataStream &stream)
{
    return readLegacyAxesRecord(stream, false);
}

// The statistics form: versions from 2, with the step flags grouped by axis and no origin mark.
bool ZrOptionPlane5::readLegacyStatAxes2(QDataStream &stream)
{
    return readLegacyAxesRecord(stream, true);
}

// Reads both forms of the older axes record, which mixes x and y values, grid and plane members in
// one flat sequence. The statistics flag changes the lowest version, the order of the step flags,
// the origin mark, the copy of the break switch and the trailing ints. The supplementary axis is
// not in this record and keeps its options.
bool ZrOptionPlane5::readLegacyAxesRecord(QDataStream &stream, bool statistics)
{
    qint16 version = 0;
    if (!ZrRecordRead::isOk(stream) || legacyString(stream) != QLatin1String("ZrOptionAxes2")
        || !ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, version)
        || version < (statistics ? LegacyStatFirst : LegacyFirst))
        return false;
    bool endTagMatches = false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrOptionPlane5 &p) {
        // References into p, the record handed in by intoCopy, not into *this; the reads below
        // must go through them.
        ZrOptionAxes2 &x = p.xAxis;
        ZrOptionAxes2 &y = p.yAxis;
        x.notateEnd = legacyString(stream);
        y.notateEnd = legacyString(stream);
        x.notateMid = legacyString(stream);
        y.notateMid = legacyString(stream);
        readLegacyFont(stream, x.notateMidFont, x.notateMidColor);
        readLegacyFont(stream, x.scaleFont, x.scaleColor);
        readLegacyFont(stream, x.notateEndFont, x.notateEndColor);
        // Has to follow the three font reads above, which fill only x.
        copyFonts(x, y);

        // The grid is stored inline without a version of its own, and without dot sizes, so those
        // keep their values.
        ZrOptionGrid &g = p.grid;
        g.showGrid = legacyBool8(stream);
        g.showGridDots = legacyBool8(stream);
        g.usePolarGrid = legacyBool8(stream);
        g.polarRays = legacyInt32(stream);
        readLegacyPenStyleGdi(stream, g.xGridMajorPen);
        readLegacyPenStyleGdi(stream, g.xGridMinorPen);
        readLegacyPenStyleGdi(stream, g.yGridMajorPen);
        readLegacyPenStyleGdi(stream, g.yGridMinorPen);
        g.minorDot = legacyInt32(stream);
        g.majorDot = legacyInt32(stream);
        g.minorDotColor = legacyColorRef(stream);
        g.majorDotColor = legacyColorRef(stream);

        x.autoMax = legacyBool8(stream);
        y.autoMax = legacyBool8(stream);
        x.autoMin = legacyBool8(stream);
        y.autoMin = legacyBool8(stream);
        x.max = legacyString(stream);
        y.max = legacyString(stream);
        x.min = legacyString(stream);
        y.min = legacyString(stream);
        // The four flags come in a different order in the two forms. The values 1, 1, 0, 0 mean x
        // automatic and y fixed in a statistics record, but automatic major and fixed minor steps
        // on both axes in a graph record.
        if (statistics) {
            x.autoMajor = legacyBool8(stream);
            x.autoMinor = legacyBool8(stream);
            y.autoMajor = legacyBool8(stream);
            y.autoMinor = legacyBool8(stream);
        } else {
            x.autoMajor = legacyBool8(stream);
            y.autoMajor = legacyBool8(stream);
            x.autoMinor = legacyBool8(stream);
            y.autoMinor = legacyBool8(stream);
        }
        x.major = legacyString(stream);
        y.major = legacyString(stream);
        x.minor = legacyString(stream);
        y.minor = legacyString(stream);

        // The old flag hid the origin mark.
        const bool hideOrigin = legacyBool8(stream);
        // The condition groups as (statistics || hideOrigin), so a statistics plane never shows
        // the mark. The flag is read above in either case, because its byte is in the stream.
        p.showOriginStyle = statistics || hideOrigin ? OriginNone : OriginCircle;
        p.showOriginRadius = legacyInt32(stream) / twentieths;
        readLegacyPenStyleGdi(stream, p.showOriginPen);

        // From here to standardGap the record holds one value for both axes; it is read into x and
        // copied to y afterwards.
        x.showNegativeArrow = legacyBool8(stream);
        x.showPositiveArrow = legacyBool8(stream);
        x.allowBreakScale = legacyBool8(stream);
        x.breakType = legacyInt32(stream);
        x.breakWidth = legacyInt32(stream) / twentieths;
        x.breakHeight = legacyInt32(stream) / twentieths;
        x.tickStyle = legacyInt32(stream);
        x.axisPipSize = legacyInt32(stream) / twentieths;
        x.arrowSize = legacyInt32(stream) / twentieths;
        x.arrowRatio = legacyDouble(stream);
        x.standardGap = legacyInt32(stream) / twentieths;
        // Placed after the last shared member is read. The negation withholds the break switch
        // from y in statistics records.
        copySharedMembers(x, y, !statistics);
        // The value is dropped, but the read must stay to keep the following flags in step.
        legacyBool8(stream); // unused

        x.logScale = legacyBool8(stream);
        y.logScale = legacyBool8(stream);
        x.showAxis = legacyBool8(stream);
        y.showAxis = legacyBool8(stream);
        x.showTicks = legacyBool8(stream);
        y.showTicks = legacyBool8(stream);
        x.showScale = legacyBool8(stream);
        y.showScale = legacyBool8(stream);

        p.angleSystem = legacyInt32(stream);
        // Only the axis pens are stored; the tick pens of both axes keep what they had.
        readLegacyPenStyleGdi(stream, x.axisPen);
        readLegacyPenStyleGdi(stream, y.axisPen);
        p.scaleRestriction = legacyInt32(stream);
        p.rectBias = legacyBool8(stream);
        p.xScaleMeasurement = legacyDouble(stream);
        p.yScaleMeasurement = legacyDouble(stream);
        x.blankUnderScale = legacyBool8(stream);
        // Shared as well, but it comes too late in the record for copySharedMembers, so it is
        // copied by hand.
        y.blankUnderScale = x.blankUnderScale;
        p.keyZoomRatio = legacyDouble(stream);
        // A statistics record of version 2 goes straight to the end tag. Reading the ints there
        // would swallow part of the tag and make the comparison below fail.
        if (!statistics || version >= LegacyStatTrailingInts) {
            legacyInt32(stream); // two unused ints
            legacyInt32(stream);
        }
        endTagMatches = legacyString(stream) == QLatin1String("/ZrOptionAxes2/");
    }) && endTagMatches;
}
