// The stream block of the graph options and the two records of the older
// archive that graph files of formats 4 and 3 hold.
#include "ZrOptionGraph4.h"

#include "ZrLegacyArchive.h"
#include "ZrOverlayStream.h"
#include "ZrPen.h"
#include "ZrRecordRead.h"
#include "ZrTableOfValues.h"
#include "ZrTangentLine.h"
#include "ZrUtilities.h"

using namespace ZrOverlayStream;

namespace {
// Shared by the current stream block and the older archive's format-4 record, which differ in
// header and layout.
const QString blockTag = QStringLiteral("ZrOptionGraph4");
const QString olderTag = QStringLiteral("ZrOptionGraph3");
constexpr quint8 blockVersion = 6;
/// The first version read; it has no findExactValues.
constexpr int firstVersion = 5;
/// Records of the older archive with the five dropped fields and with
/// joinDomainJumps.
constexpr qint16 legacyWithDropped = 3;
// The two thresholds add up: a version 2 record has neither part, version 3 has the dropped
// fields, and version 4 has those followed by joinDomainJumps.
constexpr qint16 legacyWithJoins = 4;
constexpr int droppedOlderStrings = 7;

/// The stored fields of a record, read apart from it and given to it only
/// when the whole block was read on a healthy stream.
struct Stored
{
    // Starts from the record's present values, so a field that some version does not hold goes
    // back unchanged through storeInto.
    explicit Stored(const ZrOptionGraph4 &o)
        : plane(o.plane),
          functions(o.functions),
          derivative(o.derivative),
          integral(o.integral),
          markedPoint(o.markedPoint),
          frOnly(o.frOnly),
          frAgree(o.frAgree),
          frBrush(o.frBrush),
          frDivisions(o.frDivisions),
          frSolid(o.frSolid),
          replacePlusMinusOnDisplay(o.replacePlusMinusOnDisplay),
          rightClickOnAxes(o.rightClickOnAxes),
          findExactValues(o.findExactValues),
          joinDomainJumps(o.joinDomainJumps),
          poi(o.poi),
          dpArea(o.dpArea)
    {
        tableOfValues = o.tableOfValues;
    }

    /// Onto the record; counts a file may damage come within the ranges
    /// the settings keep.
    void storeInto(ZrOptionGraph4 &o) const
    {
        // Fields are assigned one by one because ZrOptionGraph4's own assignment skips the four
        // overlay records, which a file does hold. workingFlag and scaleFactor are left alone.
        o.plane.assign(plane);
        o.functions = functions;
        o.derivative = derivative;
        o.integral = integral;
        o.markedPoint = markedPoint;
        o.tableOfValues = tableOfValues;
        o.frOnly = frOnly;
        o.frAgree = frAgree;
        o.frBrush = frBrush;
        // A file's 20 becomes 50 and 1000 becomes 500; dpArea below is held to 0..10 in the same
        // way.
        o.frDivisions
            = clampInt(frDivisions, ZrOptionGraph4::minDivisions, ZrOptionGraph4::maxDivisions);
        o.frSolid = frSolid;
        o.replacePlusMinusOnDisplay = replacePlusMinusOnDisplay;
        o.rightClickOnAxes = rightClickOnAxes;
        o.findExactValues = findExactValues;
        o.joinDomainJumps = joinDomainJumps;
        o.poi = poi;
        o.dpArea = clampInt(dpArea, 0, 10);
    }

    ZrOptionPlane5 plane;
    std::array<ZrOptionFunction4, ZrOptionGraph4::functionSlots> functions;
    ZrOptionDerivative derivative;
    ZrOptionIntegral integral;
    ZrOptionMarkedPoint markedPoint;
    ZrOptionTableOfValues tableOfValues;
    bool frOnly;
    bool frAgree;
    QBrush frBrush;
    qint32 frDivisions;
    bool frSolid;
    bool replacePlusMinusOnDisplay;
    bool rightClickOnAxes;
    bool findExactValues;
    bool joinDomainJumps;
    ZrOptionPOI poi;
    qint32 dpArea;
};
} // namespace

// The order here is the format, and operator>> must follow it exactly. The function records are
// written without a count, so functionSlots is part of the layout too. findExactValues comes last
// before the end tag, which lets the reader skip it for version 5.
QDataStream &operator<<(QDataStream &stream, const ZrOptionGraph4 &options)
{
    stream << blockTag << blockVersion;
    ZrOptionPlane5::write(stream, options.plane);
    for (const ZrOptionFunction4 &function : options.functions)
        function.write(stream);
    stream << options.derivative << options.integral << options.markedPoint << options.tableOfValues
           << options.frOnly << options.frAgree << options.frBrush << qint32(options.frDivisions)
           << options.frSolid << options.replacePlusMinusOnDisplay << options.rightClickOnAxes
           << options.poi << qint32(options.dpArea) << options.joinDomainJumps
           << options.findExactValues << endTag(blockTag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionGraph4 &options)
{
    int version = 0;
    if (!readHeader(stream, blockTag, firstVersion, 255, version))
        return stream;
    // Everything is read into this copy; each early return below drops it and leaves options as
    // they were.
    Stored read(options);
    ZrOptionPlane5::read(stream, read.plane);
    for (ZrOptionFunction4 &function : read.functions)
        function.read(stream);
    stream >> read.derivative >> read.integral >> read.markedPoint >> read.tableOfValues;
    if (!ZrRecordRead::isOk(stream))
        return stream;
    stream >> read.frOnly >> read.frAgree;
    if (!readQtBrush(stream, read.frBrush))
        return stream;
    stream >> read.frDivisions >> read.frSolid >> read.replacePlusMinusOnDisplay
        >> read.rightClickOnAxes >> read.poi >> read.dpArea >> read.joinDomainJumps;
    // For version 5 the copy keeps the value it took from options, and the next item in the stream
    // is already the end tag.
    if (version > firstVersion)
        stream >> read.findExactValues;
    QString end; // read, not compared
    stream >> end;
    if (ZrRecordRead::isOk(stream))
        read.storeInto(options);
    return stream;
}

// A false result does not always mean an unchanged record: when the end tag differs but the stream
// is still healthy, the fields are stored and false is returned. The record has no
// findExactValues, so that keeps its value.
bool ZrOptionGraph4::readLegacyGraph4(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, blockTag, version))
        return false;
    Stored read(*this);
    read.plane.readLegacyPlane4(stream);
    for (ZrOptionFunction4 &function : read.functions)
        function.readLegacyV4(stream);
    read.derivative.readLegacy(stream, false);
    read.integral.readLegacy(stream);
    read.markedPoint.readLegacy(stream);
    read.tableOfValues.readLegacy(stream);
    read.frOnly = legacyBool8(stream);
    read.frAgree = legacyBool8(stream);
    readLegacyBrush(stream, read.frBrush);
    read.frDivisions = legacyInt32(stream);
    read.frSolid = legacyBool8(stream);
    read.replacePlusMinusOnDisplay = legacyBool8(stream);
    read.rightClickOnAxes = legacyBool8(stream);
    read.poi.readLegacy(stream);
    read.dpArea = legacyInt32(stream);
    // These values have no member any more, but they must be read in their exact types and order,
    // or joinDomainJumps and the end tag would be taken from the wrong bytes.
    if (version >= legacyWithDropped) {
        legacyDouble(stream);
        legacyInt32(stream);
        legacyInt32(stream);
        legacyBool8(stream);
        legacyBool8(stream);
    }
    if (version >= legacyWithJoins)
        read.joinDomainJumps = legacyBool8(stream);
    const bool ended = readLegacyEndTag(stream, blockTag);
    // Checked after the end tag, so a failure at any earlier field also prevents the store.
    if (!ZrRecordRead::isOk(stream))
        return false;
    read.storeInto(*this);
    return ended;
}

// Besides the marked point and table looks, joinDomainJumps and findExactValues are absent from
// this record and keep their values. Storing and the result work as in readLegacyGraph4.
bool ZrOptionGraph4::readLegacyGraph3(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, olderTag, version))
        return false;
    Stored read(*this);
    // Read and dropped to reach the plane; the colour and the flag further down are skipped for
    // the same reason.
    legacyBool8(stream);
    read.plane.readLegacyAxes2(stream);
    for (ZrOptionFunction4 &function : read.functions)
        function.readLegacyV3(stream);
    read.derivative.readLegacy(stream, true);
    read.integral.readLegacyOld(stream);
    read.frOnly = legacyBool8(stream);
    read.frAgree = legacyBool8(stream);
    readLegacySolidBrush(stream, read.frBrush);
    read.frDivisions = legacyInt32(stream);
    read.frSolid = legacyBool8(stream);
    legacyColorRef(stream);
    read.replacePlusMinusOnDisplay = legacyBool8(stream);
    read.rightClickOnAxes = legacyBool8(stream);
    legacyBool8(stream);
    read.poi.readLegacyNamed(stream);
    // Seven strings stand between the POI record and dpArea; reading one too few or too many would
    // shift everything after them.
    for (int i = 0; i < droppedOlderStrings; ++i)
        legacyString(stream);
    read.dpArea = legacyInt32(stream);
    const bool ended = readLegacyEndTag(stream, olderTag);
    if (!ZrRecordRead::isOk(stream))
        return false;
    read.storeInto(*this);
    return ended;
}
