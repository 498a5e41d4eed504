#pragma once

#include "ZrEditData.h"

#include <QImage>

/// The picture's style record: the base record, then the picture itself,
/// kept at its loaded resolution so a document does not depend on the file.
class ZrEditDataBitmap : public ZrEditData
{
public:
    /// Base record, version 2, the image (Qt's QImage stream form).
    void write(QDataStream &stream) const override;
    /// Versions above 1 carry an image; `hasImage` says whether one was
    /// read (a picture saved without one reads back without one).
    bool readV5(QDataStream &stream) override;
    /// Older files: raw 32-bit RGB pixels after their dimensions. Dimensions
    /// that are not positive, a line shorter than the width or pixel data
    /// larger than the bytes left or 256 MiB mark the stream damaged.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    void assignFrom(const ZrEditDataBitmap &other);

    qint16 version = 2;
    bool hasImage = false;
    QImage image;

private:
    bool readLegacyImage(QDataStream &stream);
};
