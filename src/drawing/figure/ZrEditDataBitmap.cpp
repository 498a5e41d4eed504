/*
 * Adds the picture to the base style record in the stream. The current generation uses Qt's own
 * image form, while the two older ones hold raw pixels that are checked against their dimensions
 * and then copied into an image. In each reader the base record is read first, and its failure
 * stops the picture from being read.
 */
#include "ZrEditDataBitmap.h"

#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint64 maximumPixelBytes = 256LL * 1024 * 1024;
// Qt's image reader refuses pictures of more pixel bytes; a side past this
// one is damage before the picture is decoded.
constexpr int largestPictureSide = 32768;
// Three bytes and five int32 of the old record that carry nothing we use.
constexpr int skippedHeadBytes = 3 + 5 * 4;
constexpr int skippedTailBytes = 2 * 2;
} // namespace

void ZrEditDataBitmap::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written and not the member `version`, so a record read as version 1 is
    // stored as version 2, with a null image if it has none.
    stream << currentVersion << image;
}

bool ZrEditDataBitmap::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    stream >> version;
    // At version 1 or below no image follows, and `image` and `hasImage` keep their values.
    if (version > 1) {
        if (!ZrStreamChecks::imageFits(stream, largestPictureSide, largestPictureSide))
            return false;
        QImage read;
        stream >> read;
        if (!ZrStreamChecks::isOk(stream))
            return false;
        image = read;
        hasImage = !image.isNull();
    }
    return ZrStreamChecks::isOk(stream);
}

bool ZrEditDataBitmap::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyImage(stream);
}

bool ZrEditDataBitmap::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyImage(stream);
}

bool ZrEditDataBitmap::readLegacyImage(QDataStream &stream)
{
    qint16 present = 0;
    readLegacyInt16(stream, present);
    // No picture is a valid record: the answer is true as long as the stream is sound, and the
    // image members stay as they were.
    if (!ZrStreamChecks::isOk(stream) || present <= 0)
        return ZrStreamChecks::isOk(stream);
    skipLegacyBytes(stream, skippedHeadBytes);
    qint32 width = 0;
    qint32 height = 0;
    qint32 bytesPerLine = 0;
    readLegacyInt32(stream, width);
    readLegacyInt32(stream, height);
    readLegacyInt32(stream, bytesPerLine);
    skipLegacyBytes(stream, skippedTailBytes);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    // Multiplied in 64 bits, since two int32 values such as 100000 and 50000 give 5000000000,
    // which does not fit in 32.
    const qint64 pixelBytes = qint64(bytesPerLine) * height;
    const qint64 left = ZrStreamChecks::bytesLeft(stream);
    // A width of 100 needs lines of at least 400 bytes. A negative `left` skips the comparison
    // with the remaining bytes. The size limit also keeps the later conversion to int exact.
    if (width <= 0 || height <= 0 || qint64(bytesPerLine) < 4 * qint64(width)
        || pixelBytes > maximumPixelBytes || (left >= 0 && pixelBytes > left)) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    QByteArray pixels(qsizetype(pixelBytes), Qt::Uninitialized);
    if (stream.readRawData(pixels.data(), int(pixelBytes)) != pixelBytes) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    // An image built on outside memory does not own it. The copy is needed because `pixels` is
    // freed on return.
    image = QImage(reinterpret_cast<const uchar *>(pixels.constData()), width, height, bytesPerLine,
        QImage::Format_RGB32)
                .copy();
    hasImage = !image.isNull();
    return true;
}

void ZrEditDataBitmap::assignFrom(const ZrEditDataBitmap &other)
{
    // `assign` covers the base fields only. The image is implicitly shared by Qt, so copying it
    // duplicates no pixels until one side is changed.
    assign(other);
    version = other.version;
    hasImage = other.hasImage;
    image = other.image;
}
