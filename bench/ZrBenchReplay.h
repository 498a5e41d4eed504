#pragma once

#include <QImage>
#include <QPainter>
#include <QPicture>

/// What one paint draws, recorded once through QPainter.
template<typename Paint> QPicture zrRecorded(Paint &&paint)
{
    QPicture picture;
    {
        QPainter recorder(&picture);
        paint(&recorder);
    }
    return picture;
}

/// The recording played back on the image: the raw-QPainter peer of the
/// paint it recorded.
inline void zrReplay(QImage &image, const QPicture &picture)
{
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
}
