// The annotation readers of the two older document generations: the legacy
// archive encoding of document version 4 and the "ZrTipInfo" and
// "ZrGAnnotation" records of document version 3.
#include "ZrAnnotation.h"

#include "ZrAnnotationSupport.h"
#include "ZrGlobals.h"
#include "ZrLegacyArchive.h"

using namespace ZrAnnotationSupport;

namespace {

/// Legacy units per page unit of document version 4; y grows upwards there.
constexpr int legacyUnits = 22;
// Integer division by this in readV4 drops the remainder: a stored 60 gives a margin of 2, a
// stored 24 gives 0.
constexpr int legacyMarginUnits = 25;
// The record stores no line count, so readTipInfo hands this fixed one to readLines.
constexpr int tipInfoLines = 10;
// Bytes passed over after the font in readGraphAnnotationV3; the fields behind them are read
// correctly only if exactly this many are skipped.
constexpr int skippedFontExtra = 48;

/// A legacy tag; a wrong one marks the stream.
bool readTag(QDataStream &stream, const QString &expected)
{
    if (legacyString(stream) == expected)
        return true;
    markCorrupt(stream);
    return false;
}

// Unlike readTag, a mismatch here leaves the stream's status alone. QDataStream keeps its first
// error, so the status test also covers errors raised by the field reads before the tag.
bool endTagMatches(QDataStream &stream, const QString &expected)
{
    const QString tag = legacyString(stream);
    return stream.status() == QDataStream::Ok && tag == expected;
}

ZrVector legacyVector(QDataStream &stream)
{
    ZrVector v;
    v.readLegacy(stream);
    return v;
}

void skipInts(QDataStream &stream, int count)
{
    for (int i = 0; i < count; ++i)
        legacyInt32(stream);
}

/// count lines, each a legacy string and an ignored int32, each followed by
/// "\r\n"; false when the count is damage.
bool readLines(QDataStream &stream, qint64 count, QString &lines)
{
    // Only a coarse limit, since a line takes more than one byte: with 100 bytes left a count of
    // 101 is refused, while 100 passes and the loop ends when the stream fails.
    if (!countFits(stream, count))
        return false;
    for (qint64 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString line;
        readLegacyString(stream, line);
        legacyInt32(stream);
        lines += line + QLatin1String("\r\n");
    }
    return stream.status() == QDataStream::Ok;
}

} // namespace

// Fields go straight into the members as they are read, so a false result can leave the annotation
// partly filled. The record's own version is cumulative: version 3 holds the fields of 1 and 2 as
// well.
bool ZrAnnotation::readV4(QDataStream &stream)
{
    if (documentFormatVersion != 4)
        return false;
    if (!readTag(stream, QStringLiteral("ZrAnnotation")))
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    QString joined;
    if (version >= 1) {
        if (!readLines(stream, legacyInt32(stream), joined))
            return false;
        // Drops the break after the last line: "a\r\nb\r\n" becomes "a\r\nb".
        if (joined.size() > 2)
            joined.chop(2);
        const qint32 parameterCount = legacyInt32(stream);
        if (!countFits(stream, parameterCount))
            return false;
        // Cleared only once the count is accepted; a refused count leaves the earlier list in
        // place.
        parameters.clear();
        for (qint32 i = 0; i < parameterCount && stream.status() == QDataStream::Ok; ++i) {
            ZrAnnotationParameter parameter;
            readLegacyString(stream, parameter.name);
            readLegacyString(stream, parameter.value);
            parameters.append(parameter);
        }
        readLegacyString(stream, poiLink);
        linkType = legacyInt32(stream);
        linkFunction = legacyInt32(stream);
        linkParameter = legacyDouble(stream);
        hasAnchor = legacyBool8(stream);
        showAnchorMark = legacyBool8(stream);
        // Read only to move past it; shown is set without regard to the stored flag.
        legacyBool8(stream);
        shown = true;
        placed = legacyBool8(stream);
        // A stored (45, 45) becomes (2, -2): whole units only, with y turned over.
        QPoint anchor;
        readLegacyPoint(stream, anchor);
        // Integer division, truncating towards zero.
        anchorPoint = QPointF(anchor.x() / legacyUnits, anchor.y() / -legacyUnits);
        referencePoint = legacyVector(stream);
        options.anchorType = legacyInt32(stream);
        // The label keeps its fraction, unlike the anchor point: a stored (33, 33) becomes (1.5,
        // -1.5).
        const ZrVector label = legacyVector(stream);
        labelPosition = ZrVector(label.x / double(legacyUnits), label.y / -double(legacyUnits));
        margin = legacyInt32(stream) / legacyMarginUnits;
        outlineChecked = legacyBool8(stream);
        selected = legacyBool8(stream);
        // Both points are computed afresh whenever paintAnchorLine draws the line.
        lineEdgePoint = legacyVector(stream);
        anchorGapPoint = legacyVector(stream);
        readLegacyPenStyleGdiplus(stream, options.anchorPen);
        readLegacyPenStyleGdiplus(stream, options.rectPen);
        readLegacyBrush(stream, options.rectBrush);
        readLegacyFont(stream, font, fontColor);
        reservedValue = legacyInt32(stream);
    }
    // An older record ends before this flag, and the member then keeps the value it had.
    if (version >= 2)
        options.moveWithPoint = legacyBool8(stream);
    if (version >= 3)
        readLegacyString(stream, ownerTag);
    // Built last because the font follows the lines in the stream. The invalid colour makes
    // formattedHtml set no text colour.
    text = formattedHtml(joined, font, QColor());
    return endTagMatches(stream, QStringLiteral("/ZrAnnotation/"));
}

// standAlone decides both how many fields are read and what becomes of the lines: formatted HTML
// here, or raw text that readGraphAnnotationV3 formats once it has read its font.
bool ZrAnnotation::readTipInfo(QDataStream &stream, bool standAlone)
{
    if (!readTag(stream, QStringLiteral("ZrTipInfo")))
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version >= 1) {
        QRect box;
        readLegacyRect(stream, box);
        lineEdgePoint = ZrVector(box.center());
        QString lines;
        if (!readLines(stream, tipInfoLines, lines))
            return false;
        // Unused lines of the fixed ten leave bare breaks at the end, so all of them go: "a", "b"
        // and eight empty lines become "a\r\nb".
        while (lines.endsWith(QLatin1String("\r\n")))
            lines.chop(2);
        legacyInt32(stream);
        // A nested record lacks these three fields; reading them there would shift every later
        // read.
        if (standAlone) {
            QString ignored;
            readLegacyString(stream, ignored);
            linkFunction = legacyInt32(stream);
            linkParameter = legacyDouble(stream);
            // This record brings no font, so the one the annotation already has is applied.
            text = formattedHtml(lines, font, QColor());
        } else {
            // Appended, so text the annotation already holds stays in front of the lines.
            text += lines;
        }
    }
    // Set for every record version, since paint draws nothing unless both are true.
    shown = true;
    placed = true;
    if (standAlone) {
        options.equationOptions.useStandardFont = false;
        options.equationOptions.useStandardFontSize = false;
    }
    return endTagMatches(stream, QStringLiteral("/ZrTipInfo/"));
}

bool ZrAnnotation::readTipInfoV3(QDataStream &stream)
{
    if (documentFormatVersion != 3)
        return false;
    return readTipInfo(stream, true);
}

// The record wraps a whole "ZrTipInfo" record, tags included, and adds its own font and reference
// point.
bool ZrAnnotation::readGraphAnnotationV3(QDataStream &stream)
{
    if (documentFormatVersion != 3)
        return false;
    if (!readTag(stream, QStringLiteral("ZrGAnnotation")))
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version >= 1) {
        // The stream's status decides whether to go on, not the returned value: a wrong inner end
        // tag leaves the status Ok.
        readTipInfo(stream, false);
        if (stream.status() != QDataStream::Ok)
            return false;
        legacyBool8(stream);
        legacyBool8(stream);
        skipInts(stream, 4);
        QString ignored;
        readLegacyString(stream, ignored);
        legacyInt32(stream);
        readLegacyFont(stream, font, fontColor);
        // The stored size counts double: 24 becomes 12 points. A font sized in pixels reports -1
        // and is left alone.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() / 2);
        skipLegacyBytes(stream, skippedFontExtra);
        // From here to the reference point the values are read in stored order and dropped, just
        // to reach it.
        QPoint point;
        QRect rect;
        readLegacyPoint(stream, point);
        readLegacyRect(stream, rect);
        legacyDouble(stream);
        legacyDouble(stream);
        readLegacyPoint(stream, point);
        skipInts(stream, 2);
        legacyDouble(stream);
        legacyDouble(stream);
        skipInts(stream, 5);
        // Two statements fix the order, x before y; as arguments of one call the reads could run
        // in either order.
        referencePoint.x = legacyDouble(stream);
        referencePoint.y = legacyDouble(stream);
    }
    shown = true;
    placed = true;
    // The sub-record's lines are the record's own HTML, set in its font.
    text = formattedHtml(text, font, QColor(), HtmlSource);
    // readTipInfo sets these only for a stand-alone record, so the nested case does it here.
    options.equationOptions.useStandardFont = false;
    options.equationOptions.useStandardFontSize = false;
    return endTagMatches(stream, QStringLiteral("/ZrGAnnotation/"));
}
