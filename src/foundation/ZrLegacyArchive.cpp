/*
 * Decodes the records and strings of the older binary archive from a QDataStream. Each fixed-size
 * reader fills a byte array through readRaw and then picks its fields out by offset, so neither
 * the stream's nor the host's byte order matters. Pens from records, style numbers and menu
 * commands all end in legacyPen, which sets the width limit. The by-value functions wrap the
 * out-parameter readers through legacyValue. Reading, skipping, rewinding and searching move the
 * same device position, so calls must follow the field order of the record.
 */
#include "ZrLegacyArchive.h"

#include "ZrPen.h"
#include "ZrSettingsGroup.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
/// Reads n raw bytes; the bytes not delivered stay zero. Returns how many
/// were read.
template<std::size_t N> int readRaw(QDataStream &stream, std::array<unsigned char, N> &bytes)
{
    // Callers declare their arrays uninitialised, so this fill is what makes missing bytes zero
    // after a short read.
    bytes.fill(0);
    // The size of the array is the size of the record: changing N in a reader shifts everything
    // read after it.
    const int got = stream.readRawData(reinterpret_cast<char *>(bytes.data()), int(N));
    // readRawData returns -1 on an error, which counts as no bytes read.
    return std::max(got, 0);
}

// Builds the value from count bytes, at most 8, starting at offset. The caller must keep offset +
// count within the array.
template<std::size_t N>
quint64 littleEndian(const std::array<unsigned char, N> &bytes, std::size_t offset, int count)
{
    quint64 value = 0;
    // Runs from the last, most significant byte down to the first: the bytes 2C 01 give 0x01, then
    // 0x012C, which is 300.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + std::size_t(i)];
    return value;
}

template<std::size_t N>
qint32 int32At(const std::array<unsigned char, N> &bytes, std::size_t offset)
{
    // The bit pattern is kept through quint32, so four FF bytes give -1.
    return qint32(quint32(littleEndian(bytes, offset, 4)));
}

template<std::size_t N>
double doubleAt(const std::array<unsigned char, N> &bytes, std::size_t offset)
{
    const quint64 raw = littleEndian(bytes, offset, 8);
    double value;
    static_assert(sizeof(value) == sizeof(raw));
    // The bits are copied rather than converted: raw already holds the IEEE 754 pattern as an
    // integer.
    memcpy(&value, &raw, sizeof(value));
    return value;
}

template<std::size_t N>
QColor colorRefAt(const std::array<unsigned char, N> &bytes, std::size_t offset)
{
    // The fourth byte is left out and alpha is fixed at 255, so a record cut short gives opaque
    // black here, while argbAt gives transparent black.
    return QColor(bytes[offset], bytes[offset + 1], bytes[offset + 2], 255);
}

template<std::size_t N> QColor argbAt(const std::array<unsigned char, N> &bytes, std::size_t offset)
{
    // QColor takes red, green, blue, alpha, but the bytes start with blue: 00 00 FF 80 is a
    // half-transparent red.
    return QColor(bytes[offset + 2], bytes[offset + 1], bytes[offset], bytes[offset + 3]);
}

template<std::size_t N>
QString faceNameAt(const std::array<unsigned char, N> &bytes, std::size_t offset)
{
    const char *start = reinterpret_cast<const char *>(bytes.data() + offset);
    // The name field is 32 bytes wide. The length stops at the first zero byte or at 32, so a name
    // that fills the field needs no terminator.
    return QString::fromLatin1(start, int(qstrnlen(start, 32)));
}

// Pen style codes of the older records: the plain codes of the style
// records, the GDI records' own codes, and the old pen menu's command ids.
enum LegacyPenCode {
    LegacyDash = 1,
    LegacyDot = 2,
    LegacyDashDot = 3,
    LegacyDashDotDot = 4,
    GdiDash = 0x10001,
    GdiDot = 0x10002,
    GdiDashDot = 0x10003,
    GdiDashDotDot = 0x10004,
    CommandDotThin = 32800,
    CommandSolidThin = 32801,
    CommandDashThin = 32802,
    CommandDashDotThin = 32803,
    CommandDashDotDotThin = 32804,
    CommandDotThinToo = 32805,
    CommandFirstDotWidth = 32806,
    CommandLastDotWidth = 32811
};

// Knows the plain codes 1 to 4 only; a GDI code such as 0x10001 would come out solid, which is why
// readLegacyPenGdi has its own switch.
Qt::PenStyle legacyPenStyle(int style)
{
    switch (style) {
    case LegacyDash:
        return Qt::DashLine;
    case LegacyDot:
        return Qt::DotLine;
    case LegacyDashDot:
        return Qt::DashDotLine;
    case LegacyDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPen legacyPen(Qt::PenStyle style, const QColor &colour, double width)
{
    QPen pen(colour);
    pen.setStyle(style);
    // The widths are points: the widest pen a stream may give bounds them.
    pen.setWidthF(qPenWidth(std::min(width, ZrPen::maxWidthPt)));
    return pen;
}

/// The record's style and colour, and its width taken as points.
void storeLegacyPen(const QPen &record, ZrPen &pen)
{
    // The assignment brings the record's width along with its style and colour, so the clamped
    // width has to be set after it.
    pen.pen = record;
    pen.setClampedWidthPt(record.widthF());
}

/// The flags, face name and size shared by both font records.
QFont legacyFont(qint32 weight, const unsigned char *flags, const QString &face, double pointSize)
{
    QFont font;
    // A weight of exactly 400 is still not bold.
    font.setBold(weight > 400);
    // The three flag bytes are read as signed: 1 to 127 switch a flag on, while 0 and 0x80 to 0xFF
    // leave it off.
    font.setItalic(qint8(flags[0]) > 0);
    font.setUnderline(qint8(flags[1]) > 0);
    font.setStrikeOut(qint8(flags[2]) > 0);
    font.setFamily(face);
    // A size of 0 or less keeps the default size (QFont rejects it).
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

/// The font scale of older documents, "ZrD4TextConvert" (default 1): a value
/// that is not a positive number gives 1, others are kept to 0.1 to 10.
double legacyTextConvert()
{
    bool ok = false;
    const double convert
        = ZrSettingsGroup().value(QStringLiteral("ZrD4TextConvert"), 1.0).toDouble(&ok);
    // Tested before the clamp, because a NaN would pass through std::clamp unchanged.
    if (!ok || !std::isfinite(convert) || convert <= 0)
        return 1.0;
    return std::clamp(convert, 0.1, 10.0);
}

// Bounds both the strings that are read and the skips of skipLegacyBytes; 10000 itself is already
// too long.
constexpr int legacyStringLimit = 10000;
constexpr qint64 legacySearchLimit = 500000;
} // namespace

void readLegacyByte(QDataStream &stream, quint8 &value)
{
    std::array<unsigned char, 1> bytes;
    readRaw(stream, bytes);
    value = bytes[0];
}

void readLegacyBool8(QDataStream &stream, bool &value)
{
    std::array<unsigned char, 1> bytes;
    readRaw(stream, bytes);
    value = bytes[0] != 0;
}

void readLegacyBool32(QDataStream &stream, bool &value)
{
    std::array<unsigned char, 4> bytes;
    readRaw(stream, bytes);
    // All four bytes are consumed, yet 00 01 00 00 reads as false.
    value = bytes[0] != 0;
}

void readLegacyInt16(QDataStream &stream, qint16 &value)
{
    std::array<unsigned char, 2> bytes;
    readRaw(stream, bytes);
    value = qint16(quint16(littleEndian(bytes, 0, 2)));
}

void readLegacyInt32(QDataStream &stream, qint32 &value)
{
    std::array<unsigned char, 4> bytes;
    readRaw(stream, bytes);
    value = int32At(bytes, 0);
}

void readLegacyDouble(QDataStream &stream, double &value)
{
    std::array<unsigned char, 8> bytes;
    // The bytes missing from a short read would be the high ones, with the sign and exponent, so a
    // partial double has no useful value.
    value = readRaw(stream, bytes) == 8 ? doubleAt(bytes, 0) : 0.0;
}

void readLegacyColorRef(QDataStream &stream, QColor &colour)
{
    std::array<unsigned char, 4> bytes;
    readRaw(stream, bytes);
    colour = colorRefAt(bytes, 0);
}

void readLegacyArgbColor(QDataStream &stream, QColor &colour)
{
    std::array<unsigned char, 4> bytes;
    readRaw(stream, bytes);
    colour = argbAt(bytes, 0);
}

void readLegacyPoint(QDataStream &stream, QPoint &point)
{
    std::array<unsigned char, 8> bytes;
    readRaw(stream, bytes);
    point = QPoint(int32At(bytes, 0), int32At(bytes, 4));
}

void readLegacyRect(QDataStream &stream, QRect &rect)
{
    std::array<unsigned char, 16> bytes;
    readRaw(stream, bytes);
    // Right and bottom are exclusive; QRect keeps inclusive corners. The
    // subtraction runs in 64 bits so that corrupt values cannot overflow.
    const qint64 right = qint64(int32At(bytes, 8)) - 1;
    const qint64 bottom = qint64(int32At(bytes, 12)) - 1;
    // A stored left of 10 and right of 20 give a QRect from 10 to 19, 10 wide. A stored right of
    // the lowest int wraps to the highest one.
    rect.setCoords(int32At(bytes, 0), int32At(bytes, 4), int(qint32(quint32(right))),
        int(qint32(quint32(bottom))));
}

// Each escape value means "read the next wider field". FF 2C 01 gives 300, and FF FE FF 05 meets
// the marker, starts over and gives 5.
void readLegacyStringLength(QDataStream &stream, quint64 &length)
{
    for (;;) {
        std::array<unsigned char, 1> first;
        readRaw(stream, first);
        // At the end of the data the byte reads as 0, so the loop ends with length 0 even after a
        // marker.
        if (first[0] < 0xFF) {
            length = first[0];
            return;
        }
        std::array<unsigned char, 2> word;
        readRaw(stream, word);
        const quint64 length16 = littleEndian(word, 0, 2);
        if (length16 == 0xFFFE)
            continue; // marker: the length follows again from the first byte
        if (length16 < 0xFFFF) {
            length = length16;
            return;
        }
        std::array<unsigned char, 4> dword;
        readRaw(stream, dword);
        const quint64 length32 = littleEndian(dword, 0, 4);
        if (length32 < 0xFFFFFFFFu) {
            length = length32;
            return;
        }
        std::array<unsigned char, 8> qword;
        readRaw(stream, qword);
        length = littleEndian(qword, 0, 8);
        return;
    }
}

void readLegacyString(QDataStream &stream, QString &text)
{
    quint64 length = 0;
    readLegacyStringLength(stream, length);
    // Cleared before the early returns, so text left from an earlier call never survives.
    text.clear();
    QIODevice *device = stream.device();
    if (!device)
        return;
    if (length >= quint64(legacyStringLimit)) {
        // QIODevice::skip stops at the end of the device, so a corrupt
        // length can neither grow a writable buffer nor seek past the end.
        const quint64 limit = quint64(std::numeric_limits<qint64>::max());
        device->skip(qint64(std::min(length, limit)));
        return;
    }
    // The limit test above keeps the length below 10000, so the narrowing to int loses nothing.
    QByteArray bytes(int(length), Qt::Uninitialized);
    const int got = stream.readRawData(bytes.data(), int(length));
    // Only the bytes delivered become text; the rest of the array is uninitialised.
    text = QString::fromLatin1(bytes.constData(), std::max(got, 0));
}

namespace {
// Lets a reader with an out-parameter serve as an expression. Value must be named by the caller,
// since it cannot be deduced from read.
template<typename Value, typename Read> Value legacyValue(QDataStream &stream, Read read)
{
    Value value {};
    read(stream, value);
    return value;
}
} // namespace

quint8 legacyByte(QDataStream &stream)
{
    return legacyValue<quint8>(stream, readLegacyByte);
}

bool legacyBool8(QDataStream &stream)
{
    return legacyValue<bool>(stream, readLegacyBool8);
}

bool legacyBool32(QDataStream &stream)
{
    return legacyValue<bool>(stream, readLegacyBool32);
}

qint16 legacyInt16(QDataStream &stream)
{
    return legacyValue<qint16>(stream, readLegacyInt16);
}

qint32 legacyInt32(QDataStream &stream)
{
    return legacyValue<qint32>(stream, readLegacyInt32);
}

double legacyDouble(QDataStream &stream)
{
    return legacyValue<double>(stream, readLegacyDouble);
}

QColor legacyColorRef(QDataStream &stream)
{
    return legacyValue<QColor>(stream, readLegacyColorRef);
}

QColor legacyArgbColor(QDataStream &stream)
{
    return legacyValue<QColor>(stream, readLegacyArgbColor);
}

QString legacyString(QDataStream &stream)
{
    return legacyValue<QString>(stream, readLegacyString);
}

void readLegacyPenGdi(QDataStream &stream, QPen &pen)
{
    // Layout: style code at 4, colour at 8, width as a double at 12. The first four bytes are read
    // but not used.
    std::array<unsigned char, 20> bytes;
    readRaw(stream, bytes);
    Qt::PenStyle style = Qt::SolidLine;
    switch (int32At(bytes, 4)) {
    case GdiDash:
        style = Qt::DashLine;
        break;
    case GdiDot:
        style = Qt::DotLine;
        break;
    case GdiDashDot:
        style = Qt::DashDotLine;
        break;
    case GdiDashDotDot:
        style = Qt::DashDotDotLine;
        break;
    default:
        break;
    }
    // A stored width of 94 becomes 2 points.
    pen = legacyPen(style, colorRefAt(bytes, 8), doubleAt(bytes, 12) / 47);
}

void readLegacyPenGdiplus(QDataStream &stream, QPen &pen)
{
    // Layout: style at 0, colour at 4, width as a double at 8.
    std::array<unsigned char, 16> bytes;
    readRaw(stream, bytes);
    // Hundredths of a millimetre to points.
    pen = legacyPen(legacyPenStyle(int32At(bytes, 0)), argbAt(bytes, 4),
        doubleAt(bytes, 8) / 35.27777777777777);
}

void readLegacyBrush(QDataStream &stream, QBrush &brush)
{
    std::array<unsigned char, 8> bytes;
    readRaw(stream, bytes);
    brush = brushFromLegacyCode(int32At(bytes, 0), argbAt(bytes, 4));
}

void readLegacySolidBrush(QDataStream &stream, QBrush &brush)
{
    std::array<unsigned char, 16> bytes;
    readRaw(stream, bytes);
    // The colour sits at 8; the other twelve bytes only have to be consumed.
    brush = QBrush(argbAt(bytes, 8), Qt::SolidPattern);
}

void readLegacyFont(QDataStream &stream, QFont &font, QColor &colour)
{
    // Layout: weight at 4, flags at 8 to 10, face name at 12 to 43, colour at 44, size at 48.
    std::array<unsigned char, 52> bytes;
    readRaw(stream, bytes);
    colour = colorRefAt(bytes, 44);
    const double convert = legacyTextConvert();
    // A size of 564 gives 12 points at a scale of 1 and 24 at a scale of 2. The division is in
    // floating point, so fractions of a point are kept.
    const double pointSize = int32At(bytes, 48) / (47 / convert);
    font = legacyFont(int32At(bytes, 4), bytes.data() + 8, faceNameAt(bytes, 12), pointSize);
}

void readLegacyLogFont(QDataStream &stream, QFont &font, QColor &colour)
{
    // Layout: weight at 20, flags at 24 to 26, face name at 32 to 63, colour at 64, size at 68.
    std::array<unsigned char, 72> bytes;
    readRaw(stream, bytes);
    colour = colorRefAt(bytes, 64);
    // Integer division: sizes from 564 to 610 all give 12 points. The text scale setting plays no
    // part here.
    const int pointSize = int32At(bytes, 68) / 47;
    font = legacyFont(int32At(bytes, 20), bytes.data() + 24, faceNameAt(bytes, 32), pointSize);
}

void readLegacyPenStyleGdi(QDataStream &stream, ZrPen &pen)
{
    QPen qpen;
    readLegacyPenGdi(stream, qpen);
    storeLegacyPen(qpen, pen);
}

void readLegacyPenStyleGdiplus(QDataStream &stream, ZrPen &pen)
{
    QPen qpen;
    readLegacyPenGdiplus(stream, qpen);
    storeLegacyPen(qpen, pen);
}

QPen penFromLegacyCommand(int command, const QColor &colour)
{
    // One width for each command from 32806 to 32811, so table and range must change together:
    // 32808 is index 2, 1.5 points.
    static const double dotWidths[] = {0.5, 1, 1.5, 2, 3, 4};
    switch (command) {
    case CommandSolidThin:
        return legacyPen(Qt::SolidLine, colour, 0.25);
    case CommandDashThin:
        return legacyPen(Qt::DashLine, colour, 0.25);
    case CommandDashDotThin:
        return legacyPen(Qt::DashDotLine, colour, 0.25);
    case CommandDashDotDotThin:
        return legacyPen(Qt::DashDotDotLine, colour, 0.25);
    case CommandDotThin:
    case CommandDotThinToo:
        return legacyPen(Qt::DotLine, colour, 0.25);
    default:
        break;
    }
    if (command >= CommandFirstDotWidth && command <= CommandLastDotWidth)
        return legacyPen(Qt::DotLine, colour, dotWidths[command - CommandFirstDotWidth]);
    // The old default pen: solid and cosmetic (width 0).
    return legacyPen(Qt::SolidLine, colour, 0);
}

QBrush brushFromLegacyCode(int code, const QColor &colour)
{
    // A brush without a pattern still carries the colour.
    return QBrush(colour, code == 54 ? Qt::NoBrush : Qt::SolidPattern);
}

QPen penFromLegacyStyle(int style, const ZrLegacyPenRecord &record)
{
    // Uses the same plain style codes as the GDI+ record, with the width divided as in the GDI
    // record.
    return legacyPen(legacyPenStyle(style), record.colour, record.width / 47);
}

void skipLegacyBytes(QDataStream &stream, int n)
{
    if (n > 0 && n < legacyStringLimit)
        stream.skipRawData(n);
}

void rewindLegacyStream(QDataStream &stream, int n)
{
    // The result is held at 0 because a device cannot seek to a negative position.
    if (QIODevice *device = stream.device())
        device->seek(std::max<qint64>(0, device->pos() - n));
}

qint64 legacyStreamPos(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // Without a device this is 0, the same as the start of one.
    return device ? device->pos() : 0;
}

bool seekLegacyRecord(QDataStream &stream, const QString &tag, bool first)
{
    QIODevice *device = stream.device();
    if (!device || tag.isEmpty())
        return false;
    const qint64 start = device->pos();
    // This moves the device. If the tag is not found, it stays behind the bytes read, so a caller
    // that goes on from the old position must have kept it.
    const QByteArray data = device->read(legacySearchLimit);
    const QByteArray name = tag.toLatin1();
    qsizetype found = data.indexOf(name);
    if (found < 0)
        return false;
    // Moves from match to match until one lies inside "/tag/" or none is left. With two openings
    // before the first closing marker, the second is taken: it is the inner record.
    if (!first) {
        const QByteArray closing = '/' + name + '/';
        for (;;) {
            // The search resumes one byte after the last match, so each round moves forward and
            // the loop ends.
            const qsizetype next = data.indexOf(name, found + 1);
            if (next < 0 || (next > 0 && data.mid(next - 1, closing.size()) == closing))
                break;
            found = next;
        }
    }
    // One byte back: the tag's length byte, so that readLegacyString reads the tag.
    device->seek(std::max<qint64>(0, start + found - 1));
    return true;
}
