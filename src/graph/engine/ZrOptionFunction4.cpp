/*
 * Keeps the drawing options of one function and moves them between the object, the application
 * settings and two families of binary records. The constructor fills in defaults, which settings
 * or a record can then replace. The current stream form is read into a copy and taken over only
 * when complete, whereas the legacy readers fill the object as they go. In every binary form the
 * fields carry no names, so the order of the reads is the format itself.
 */
#include "ZrOptionFunction4.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrSettingsWriter.h"
#include "ZrUtilities.h"

#include <QDataStream>
#include <QSettings>
#include <QVariant>

#include <cmath>

namespace {
// Identifies the record in the current and the legacy forms alike. The text differs from the class
// name, and changing it would make existing records unreadable.
const QString recordTag = QStringLiteral("ZrOptionFunction3");
const QString recordEndTag = QStringLiteral("/ZrOptionFunction3/");
// Version 9 stores pens in the ZrPen stream form and version 8 as plain QPen values; the rest of
// the layout is the same. The legacy readers have version numbers of their own.
constexpr quint8 recordVersion = 9;
constexpr quint8 plainPenVersion = 8;

/// A plain QPen of an older record, kept within 0..25 pt as the ZrPen
/// stream form keeps its pens.
void readPlainPen(QDataStream &stream, ZrPen &pen)
{
    QPen qpen;
    stream >> qpen;
    pen = qpen;
    // Written as a negation so that a NaN width, which fails every comparison, also becomes 0.
    if (!(pen.widthPt >= 0.0))
        pen.setWidthPt(0.0);
    else if (pen.widthPt > ZrPen::maxWidthPt)
        pen.setWidthPt(ZrPen::maxWidthPt);
    else if (!std::isfinite(pen.pen.widthF()) || pen.pen.widthF() < 0.0)
        pen.setWidthPt(pen.widthPt); // a width no painter can use follows the points
}

void readSettingsPen(const QSettings &settings, const QString &key, ZrPen &pen)
{
    // The function record's reader takes plain pens only: a damaged default
    // would make every document holding a graph unsaveable.
    pen = ZrSettingsGroup::pen(settings.value(key), pen.pen, ZrQtPaintLimits::PlainPenKnownCodes);
}
} // namespace

QColor ZrOptionFunction4::paletteColor(int n)
{
    static const QColor palette[paletteSize] = {QColor(0, 0, 255), QColor(255, 0, 0),
        QColor(255, 0, 255), QColor(0, 255, 255), QColor(127, 127, 127), QColor(0, 255, 0),
        QColor(127, 0, 0), QColor(0, 127, 0), QColor(165, 203, 247), QColor(195, 195, 195)};
    // Clamping means a negative n gives the first colour, blue, and an n past the end gives the
    // last entry.
    return palette[clampInt(n, 0, paletteSize - 1)];
}

ZrOptionFunction4::ZrOptionFunction4()
{
    setDefaults(0);
}

// Resets the drawing options, with n choosing the colour shared by the three pens and the shading.
// The text and rightHandSide are not touched.
void ZrOptionFunction4::setDefaults(int n)
{
    endCircleSize = 5;
    vectorArrowSize = 10;
    outOfRangeArrowSize = 10;
    pointDiscontinuitySize = 3;
    pointStyle = 3;
    pointSize = 5;
    showVerticalAsymptotes = showArrows = showLowEnd = showHighEnd = true;
    showHorizontalAsymptotes = false;
    visible = true;
    showFirstDerivative = showSecondDerivative = plotAsPoints = showGuideLines = false;
    pointStepText = QStringLiteral("1");

    const QColor colour = paletteColor(n);
    // The slot width parsed once; a copy keeps the parse. QPen() is
    // QPen(colour) in black: solid, square caps, bevel joins.
    static const ZrPen slotWidth = [] {
        ZrPen widthPen;
        widthPen.setWidthText(QStringLiteral("1.25pt"));
        return widthPen;
    }();
    // Works on a copy, since the static pen is shared by every call and must keep only the parsed
    // width.
    ZrPen slotPen = slotWidth;
    slotPen.pen.setColor(colour);
    pen = slotPen;
    firstDerivPen = slotPen;
    firstDerivPen.pen.setStyle(Qt::DashLine);
    secondDerivPen = slotPen;
    secondDerivPen.pen.setStyle(Qt::DotLine);

    // The shading takes the pen's colour at alpha 60 of 255, roughly 24 percent opaque, so what
    // lies beneath stays visible.
    QColor shade = colour;
    shade.setAlpha(60);
    shadeBrush = QBrush(shade, Qt::SolidPattern);
    constants = nullptr;
}

void ZrOptionFunction4::setPenColor(const QColor &colour)
{
    // Changes the main curve's pen only; the derivative pens and the shading keep their colours.
    pen.pen.setColor(colour);
}

// Stores one slot in a group named from prefix and index, so "Graph" and 2 give "Graph-2". The
// texts, shading, visibility and derivative switches are not stored. Key names must match those in
// readSettings.
void ZrOptionFunction4::writeSettings(const QString &prefix, int index) const
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(prefix + QStringLiteral("-%1").arg(index));
    settings.setValue(QStringLiteral("VAsym"), showVerticalAsymptotes);
    settings.setValue(QStringLiteral("HAsym"), showHorizontalAsymptotes);
    settings.setValue(QStringLiteral("ShowFunctionArrows"), showArrows);
    settings.setValue(QStringLiteral("ShowLow"), showLowEnd);
    settings.setValue(QStringLiteral("ShowHigh"), showHighEnd);
    settings.setValue(QStringLiteral("PointStyle"), pointStyle);
    settings.setValue(QStringLiteral("PointSize"), pointSize);
    settings.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen));
    settings.setValue(QStringLiteral("FirstDerivPen"), QVariant::fromValue(firstDerivPen.pen));
    settings.setValue(QStringLiteral("SecondDerivPen"), QVariant::fromValue(secondDerivPen.pen));
    settings.setValue(QStringLiteral("EndCircleSize"), endCircleSize);
    settings.setValue(QStringLiteral("VectorArrowSize"), vectorArrowSize);
    settings.setValue(QStringLiteral("OutOfRangeArrowSize"), outOfRangeArrowSize);
    settings.setValue(QStringLiteral("PointDiscontinuitySize"), pointDiscontinuitySize);
    settings.endGroup();
}

void ZrOptionFunction4::readSettings(const QString &prefix, int index)
{
    QSettings settings;
    settings.beginGroup(prefix + QStringLiteral("-%1").arg(index));
    // The limits apply to stored values and fallbacks alike. A value that does not convert counts
    // as 0 and is then raised to the lower limit, so a damaged PointStyle becomes 1, not its
    // fallback 3.
    auto readInt = [&settings](const char *key, int fallback, int low, int high) {
        return clampInt(settings.value(QLatin1String(key), fallback).toInt(), low, high);
    };
    showVerticalAsymptotes = settings.value(QStringLiteral("VAsym"), true).toBool();
    showHorizontalAsymptotes = settings.value(QStringLiteral("HAsym"), false).toBool();
    showArrows = settings.value(QStringLiteral("ShowFunctionArrows"), true).toBool();
    showLowEnd = settings.value(QStringLiteral("ShowLow"), true).toBool();
    showHighEnd = settings.value(QStringLiteral("ShowHigh"), true).toBool();
    endCircleSize = readInt("EndCircleSize", 5, 0, 100);
    vectorArrowSize = readInt("VectorArrowSize", 5, 0, 100);
    outOfRangeArrowSize = readInt("OutOfRangeArrowSize", 5, 0, 100);
    pointDiscontinuitySize = readInt("PointDiscontinuitySize", 5, 0, 100);
    pointStyle = readInt("PointStyle", 3, 1, 8);
    pointSize = readInt("PointSize", 5, 0, 50);
    readSettingsPen(settings, QStringLiteral("Pen"), pen);
    readSettingsPen(settings, QStringLiteral("FirstDerivPen"), firstDerivPen);
    readSettingsPen(settings, QStringLiteral("SecondDerivPen"), secondDerivPen);
    settings.endGroup();
}

// The order here must match read exactly. The casts to qint32 fix each number at four bytes in the
// stream, and any change of layout needs a new version number that read also accepts.
void ZrOptionFunction4::write(QDataStream &stream) const
{
    stream << recordTag << recordVersion << text << rightHandSide << showVerticalAsymptotes
           << showHorizontalAsymptotes << showArrows << showLowEnd << showHighEnd << shadeBrush
           << pen << qint32(endCircleSize) << qint32(pointDiscontinuitySize) << qint32(pointStyle)
           << qint32(pointSize) << firstDerivPen << secondDerivPen << visible << showFirstDerivative
           << showSecondDerivative << plotAsPoints << pointStepText << showGuideLines
           << qint32(vectorArrowSize) << qint32(outOfRangeArrowSize) << recordEndTag;
}

// Reads a version 8 or 9 record. On a wrong tag, an unknown version, a pen or brush that does not
// fit, or a stream error, the stream status reports the failure and this object stays as it was.
void ZrOptionFunction4::read(QDataStream &stream)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return;
    if (tag != recordTag) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return;
    if (version != recordVersion && version != plainPenVersion) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // Starting from a copy of this object keeps the members the stream does not carry, such as
    // constants, when the record is assigned back at the end.
    ZrOptionFunction4 record(*this);
    bool fits = true;
    // Once one pen or the brush has failed, fits stays false and later calls read nothing, because
    // the stream no longer stands at a known field.
    auto readPen = [&stream, &fits, version](ZrPen &target) {
        if (!fits || !qtPenFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes)) {
            fits = false;
            return;
        }
        if (version == recordVersion)
            stream >> target;
        else
            readPlainPen(stream, target);
    };
    qint32 endCircle = 0, discontinuity = 0, style = 0, size = 0, vectorArrow = 0, outOfRange = 0;
    stream >> record.text >> record.rightHandSide >> record.showVerticalAsymptotes
        >> record.showHorizontalAsymptotes >> record.showArrows >> record.showLowEnd
        >> record.showHighEnd;
    // The check comes before the brush is decoded, so data that does not fit never reaches the
    // QBrush operator.
    if (qtBrushFitsStream(stream, ZrQtPaintLimits::PlainPenKnownCodes))
        stream >> record.shadeBrush;
    else
        fits = false;
    readPen(record.pen);
    if (fits)
        stream >> endCircle >> discontinuity >> style >> size;
    readPen(record.firstDerivPen);
    readPen(record.secondDerivPen);
    if (!fits) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    stream >> record.visible >> record.showFirstDerivative >> record.showSecondDerivative
        >> record.plotAsPoints >> record.pointStepText >> record.showGuideLines >> vectorArrow
        >> outOfRange;
    QString endTag; // read, not compared
    stream >> endTag;
    // Although the end tag's text is not compared, a record cut off anywhere up to and including
    // that tag is refused here.
    if (stream.status() != QDataStream::Ok)
        return;
    record.endCircleSize = endCircle;
    record.pointDiscontinuitySize = discontinuity;
    record.pointStyle = style;
    record.pointSize = size;
    record.vectorArrowSize = vectorArrow;
    record.outOfRangeArrowSize = outOfRange;
    *this = record;
}

// Returns false on a foreign tag without reading the version. The stream is then already past the
// tag string and is not moved back.
bool ZrOptionFunction4::readLegacyHeader(QDataStream &stream, qint16 &version)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != recordTag)
        return false;
    readLegacyInt16(stream, version);
    return true;
}

// Both legacy readers use this, so the order of the five flags is common to their formats.
void ZrOptionFunction4::readLegacyShowFlags(QDataStream &stream)
{
    readLegacyBool8(stream, showVerticalAsymptotes);
    readLegacyBool8(stream, showHorizontalAsymptotes);
    readLegacyBool8(stream, showArrows);
    readLegacyBool8(stream, showLowEnd);
    readLegacyBool8(stream, showHighEnd);
}

// Each version block adds fields after those of earlier versions, so the blocks must run in
// ascending order. Fields newer than the record keep their present values. Since values go
// straight into this object, a false result can leave it partly changed.
bool ZrOptionFunction4::readLegacyV4(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, version))
        return false;
    qint32 number = 0;
    if (version >= 1) {
        readLegacyString(stream, text);
        readLegacyString(stream, rightHandSide);
        readLegacyShowFlags(stream);
        readLegacyBrush(stream, shadeBrush);
        readLegacyPenStyleGdiplus(stream, pen);
        readLegacyInt32(stream, number);
        // Legacy sizes are scaled down by whole-number division, which drops the remainder: 100
        // gives 5, and so does 119. The point size further down is divided by 5 instead.
        endCircleSize = number / 20;
        readLegacyInt32(stream, number);
        pointDiscontinuitySize = number / 20;
    }
    if (version >= 4) {
        readLegacyInt32(stream, number);
        pointStyle = number;
        readLegacyInt32(stream, number);
        pointSize = number / 5;
        readLegacyPenStyleGdiplus(stream, firstDerivPen);
        readLegacyPenStyleGdiplus(stream, secondDerivPen);
    }
    if (version >= 5) {
        readLegacyBool8(stream, visible);
        readLegacyBool8(stream, showFirstDerivative);
        readLegacyBool8(stream, showSecondDerivative);
        readLegacyBool8(stream, plotAsPoints);
        readLegacyString(stream, pointStepText);
    }
    if (version >= 6)
        readLegacyBool8(stream, showGuideLines);
    if (version >= 7) {
        readLegacyInt32(stream, number);
        vectorArrowSize = number / 20;
        readLegacyInt32(stream, number);
        outOfRangeArrowSize = number / 20;
    }
    // Finding the end tag here confirms that the version blocks consumed exactly the fields the
    // record holds.
    QString endTag;
    readLegacyString(stream, endTag);
    return endTag == recordEndTag;
}

bool ZrOptionFunction4::readLegacyV3(QDataStream &stream)
{
    qint16 version = 0;
    if (!readLegacyHeader(stream, version))
        return false;
    if (version >= 3) {
        readLegacyShowFlags(stream);
        // The colour and the two integers after it are read only to move the stream on to the pen;
        // their values are dropped.
        QColor unusedColour;
        readLegacyColorRef(stream, unusedColour);
        qint32 number = 0;
        readLegacyInt32(stream, number);
        readLegacyInt32(stream, number);
        readLegacyPenStyleGdi(stream, pen);
        readLegacyInt32(stream, number);
        endCircleSize = number / 20;
        readLegacyInt32(stream, number);
        pointDiscontinuitySize = number / 20;
        readLegacyInt32(stream, number);
    }
    // Some writers left out the last integer: when the end tag is not where
    // it belongs, it starts four bytes earlier.
    const qint64 afterRecord = legacyStreamPos(stream);
    const QDataStream::Status before = stream.status();
    QString endTag;
    readLegacyString(stream, endTag);
    if (endTag != recordEndTag) {
        // The distance runs from wherever the failed tag read stopped back to four bytes before
        // the expected tag. With afterRecord at 200 and the stream now at 230, it is 230 - 196 =
        // 34 bytes.
        rewindLegacyStream(stream, int(legacyStreamPos(stream) - (afterRecord - 4)));
        // The failed attempt may itself have set an error, which must be cleared for the second
        // try. An error from before the tag is kept, so a damaged record is still reported.
        if (before == QDataStream::Ok)
            stream.resetStatus();
        readLegacyString(stream, endTag);
    }
    return endTag == recordEndTag;
}
