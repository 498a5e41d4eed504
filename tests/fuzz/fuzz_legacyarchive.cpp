// Feeds arbitrary bytes to the readers of the older archive format, as an
// importer of a damaged old document would.
#include "ZrLegacyArchive.h"
#include "ZrPen.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

// Reads a run of old-format records from one buffer and traps if the buffer's size has changed at
// the end. The first byte's bits overlap in use: bit 0 asks for a tag search before the records,
// bit 1 is a flag for that search, bits 2 and up choose the first record kind, and bit 7 also
// chooses between the two font readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the record order; the rest is the stream. A
    // writable buffer makes a runaway skip or seek visible as growth.
    const quint8 plan = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int original = bytes.size();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);

    if (plan & 1) {
        QString tag;
        readLegacyString(stream, tag);
        rewindLegacyStream(stream, int(legacyStreamPos(stream)));
        if (!tag.isEmpty())
            seekLegacyRecord(stream, tag, plan & 2);
    }
    // Steps through the nine kinds in turn: a first byte of 13 gives 13 >> 2 = 3, so brushes come
    // first, then a rectangle and a point. The cap of 64 ends the loop even if the readers take no
    // bytes and the end is never reached.
    for (int i = 0; i < 64 && !stream.atEnd(); ++i) {
        switch (((plan >> 2) + i) % 9) {
        case 8: {
            QFont font;
            QColor colour;
            if (plan & 0x80)
                readLegacyLogFont(stream, font, colour);
            else
                readLegacyFont(stream, font, colour);
            break;
        }
        case 0: {
            QString text;
            readLegacyString(stream, text);
            break;
        }
        case 1: {
            QPen pen;
            readLegacyPenGdi(stream, pen);
            break;
        }
        case 2: {
            ZrPen pen;
            readLegacyPenStyleGdiplus(stream, pen);
            break;
        }
        case 3: {
            QBrush brush;
            readLegacyBrush(stream, brush);
            readLegacySolidBrush(stream, brush);
            break;
        }
        case 4: {
            QRect rect;
            readLegacyRect(stream, rect);
            QPoint point;
            readLegacyPoint(stream, point);
            break;
        }
        case 5: {
            double value;
            readLegacyDouble(stream, value);
            qint16 small;
            readLegacyInt16(stream, small);
            break;
        }
        case 6: {
            qint32 count;
            readLegacyInt32(stream, count);
            // The length is the number just read, so the input can ask for a negative skip or one
            // far beyond the end.
            skipLegacyBytes(stream, count);
            break;
        }
        default: {
            QColor colour;
            readLegacyColorRef(stream, colour);
            readLegacyArgbColor(stream, colour);
            bool flag;
            readLegacyBool32(stream, flag);
            break;
        }
        }
    }
    // QBuffer works directly on this array and enlarges it when a writable buffer is sought or
    // written past its end.
    if (bytes.size() != original)
        __builtin_trap();
    return 0;
}
