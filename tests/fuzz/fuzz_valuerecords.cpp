// Feeds arbitrary bytes to the stream readers of the value records that
// every document block holds: pens, vectors, slider constants, the figure
// frame and attachments, in each format version. The first byte chooses the
// record and the version; the rest is the stream. A reader that fails must
// leave its record as it was.
#include "GADRectangle.h"
#include "ZrAttachment.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrGlobals.h"
#include "ZrPen.h"
#include "ZrVector.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
QByteArray written(const ZrAttachment &a)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    a.write(stream);
    return bytes;
}

QByteArray written(const GADRectangle &r)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    r.write(stream);
    return bytes;
}

/// Calls the reader; when it answers false the record must be unchanged.
template<typename Record, typename Read> void readOrKeep(Record &record, Read read)
{
    const QByteArray before = written(record);
    if (!read(record) && written(record) != before)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // a pen's texture brush is a pixmap
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 plan = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    const int version = 3 + (plan >> 4) % 3; // 3, 4 or 5
    documentFormatVersion = version;

    switch (plan % 8) {
    case 0: {
        ZrPen pen;
        stream >> pen;
        break;
    }
    case 1: {
        ZrVector v(1, 2);
        if (plan & 0x80)
            v.readLegacy(stream);
        else
            stream >> v;
        break;
    }
    case 2: {
        ZrConstant constant;
        stream >> constant;
        break;
    }
    case 3: {
        ZrConstantSet set;
        if (version == 5)
            set.read(stream);
        else if (version == 4)
            set.readV4(stream);
        else
            set.readV3(stream);
        break;
    }
    case 4: {
        GADRectangle frame(ZrVector(0, 0), ZrVector(300, 0), ZrVector(300, 200), ZrVector(0, 200));
        readOrKeep(frame, [&](GADRectangle &r) {
            return version == 5 ? r.readV5(stream)
                : version == 4  ? r.readV4(stream)
                                : r.readV3(stream);
        });
        frame.boundingRect(plan & 0x80 ? 0.001 : 1.0);
        frame.toPermille(ZrVector(5, 5));
        break;
    }
    case 5: {
        ZrAttachmentTarget target;
        target.text = QStringLiteral("old");
        if (version == 5)
            target.readV5(stream);
        else if (version == 4)
            target.readV4(stream);
        else
            target.readV3(stream);
        break;
    }
    default: {
        ZrAttachment attachment;
        attachment.kind = 7;
        readOrKeep(attachment, [&](ZrAttachment &a) {
            return version == 5 ? a.readV5(stream)
                : version == 4  ? a.readV4(stream)
                                : a.readV3(stream);
        });
        break;
    }
    }
    return 0;
}
