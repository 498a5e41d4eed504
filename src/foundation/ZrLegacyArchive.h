#pragma once

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

class ZrPen;

/// Readers of the older binary archive format, used by every importer of old
/// documents. They read from the same QDataStream that carries the current
/// big-endian format, but take each multi-byte value from the raw bytes in
/// little-endian order and never consult the stream's byte-order setting.
/// A stream that ends early leaves the missing bytes as zero in the values
/// built from them.

void readLegacyByte(QDataStream &stream, quint8 &value);
/// One byte; true when it is not 0.
void readLegacyBool8(QDataStream &stream, bool &value);
/// Four bytes; only the lowest (first) byte counts.
void readLegacyBool32(QDataStream &stream, bool &value);
void readLegacyInt16(QDataStream &stream, qint16 &value);
void readLegacyInt32(QDataStream &stream, qint32 &value);
/// IEEE 754 double; fewer than 8 bytes give 0.0.
void readLegacyDouble(QDataStream &stream, double &value);
/// Bytes red, green, blue and one ignored byte; always opaque.
void readLegacyColorRef(QDataStream &stream, QColor &colour);
/// Bytes blue, green, red, alpha.
void readLegacyArgbColor(QDataStream &stream, QColor &colour);
void readLegacyPoint(QDataStream &stream, QPoint &point);
/// Ints left, top, right, bottom (right and bottom exclusive).
void readLegacyRect(QDataStream &stream, QRect &rect);

/// A one-byte length that escapes through 0xFF to 16, 32 and 64 bits; the
/// 16-bit value 0xFFFE is a marker after which the length starts again.
void readLegacyStringLength(QDataStream &stream, quint64 &length);
/// A length and that many Latin-1 characters. Texts of 10000 bytes or more
/// are skipped (never past the end of the device) and read as empty.
void readLegacyString(QDataStream &stream, QString &text);

/// The same fields as values, for readers that assign or combine them
/// (`legacyInt32(stream) / divisor`); each reads exactly what its
/// out-parameter reader reads.
quint8 legacyByte(QDataStream &stream);
bool legacyBool8(QDataStream &stream);
bool legacyBool32(QDataStream &stream);
qint16 legacyInt16(QDataStream &stream);
qint32 legacyInt32(QDataStream &stream);
double legacyDouble(QDataStream &stream);
QColor legacyColorRef(QDataStream &stream);
QColor legacyArgbColor(QDataStream &stream);
QString legacyString(QDataStream &stream);

/// GDI pen record (20 bytes); the width is in 1/47 units.
void readLegacyPenGdi(QDataStream &stream, QPen &pen);
/// GDI+ pen record (16 bytes); the width is read in hundredths of a
/// millimetre and set in points.
void readLegacyPenGdiplus(QDataStream &stream, QPen &pen);
/// Brush record (8 bytes): style 54 is no brush, anything else solid.
void readLegacyBrush(QDataStream &stream, QBrush &brush);
/// Solid brush record (16 bytes).
void readLegacySolidBrush(QDataStream &stream, QBrush &brush);
/// Font record (52 bytes); the size is scaled by the top-level setting
/// "ZrD4TextConvert" (default 1), read at every call.
void readLegacyFont(QDataStream &stream, QFont &font, QColor &colour);
/// Full font record (72 bytes); the point size is size / 47, truncated.
void readLegacyLogFont(QDataStream &stream, QFont &font, QColor &colour);
/// A GDI or GDI+ pen record stored into a ZrPen: the record's style and
/// colour, and its width in points (clamped to 0 to 25pt) at the pen's dpi.
void readLegacyPenStyleGdi(QDataStream &stream, ZrPen &pen);
void readLegacyPenStyleGdiplus(QDataStream &stream, ZrPen &pen);

/// Colour and width of an old style record; the width is in 1/47 units.
struct ZrLegacyPenRecord
{
    QColor colour;
    double width = 0.0;
};

/// Pen of an old menu command code (32800 to 32811); other codes give the
/// default pen (width 0) of the colour.
QPen penFromLegacyCommand(int command, const QColor &colour);
/// Brush of an old style code: 54 is no brush, anything else solid.
QBrush brushFromLegacyCode(int code, const QColor &colour);
/// Pen of an old style number (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
/// else solid).
QPen penFromLegacyStyle(int style, const ZrLegacyPenRecord &record);

/// Reads and discards n bytes when n < 10000; a larger n reads nothing.
void skipLegacyBytes(QDataStream &stream, int n);
/// Moves the device back by n bytes, to 0 at most.
void rewindLegacyStream(QDataStream &stream, int n);
qint64 legacyStreamPos(QDataStream &stream);
/// Places the device one byte before the record named tag (on the tag's
/// length byte) within the next 500000 bytes. With first false it takes the
/// innermost record still open before the first closing "/tag/" marker.
bool seekLegacyRecord(QDataStream &stream, const QString &tag, bool first);
