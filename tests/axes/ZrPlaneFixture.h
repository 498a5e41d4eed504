#pragma once

#include "ZrPlane5.h"
#include "ZrRecordingPaintDevice.h"

#include <QImage>
#include <QPainter>

/// A graph plane's options with plain fonts (the serif face standing in for
/// the default one) and the given ranges.
inline ZrOptionPlane5 planeOptions(const QString &xMin, const QString &xMax, const QString &yMin,
    const QString &yMax, int kind = ZrOptionPlane5::PlaneGraph)
{
    ZrOptionPlane5 options;
    options.setDefaults(kind, QStringLiteral("Plane"));
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis, &options.sAxis}) {
        axis->scaleFont = QFont(QStringLiteral("DejaVu Serif"), 12);
        axis->notateEndFont = QFont(QStringLiteral("DejaVu Serif"), 12);
        axis->notateMidFont = QFont(QStringLiteral("DejaVu Serif"), 12);
    }
    options.xAxis.min = xMin;
    options.xAxis.max = xMax;
    options.yAxis.min = yMin;
    options.yAxis.max = yMax;
    return options;
}

/// Typed steps on an axis (no automatic choice).
inline void typeSteps(ZrOptionAxes2 &axis, const QString &major, const QString &minor)
{
    axis.autoMajor = false;
    axis.autoMinor = false;
    axis.major = major;
    axis.minor = minor;
}

/// A painter on a 96 dpi image, as the plane's owners give one.
struct ImageTarget
{
    QImage image {1000, 800, QImage::Format_ARGB32};
    QPainter painter;
    ImageTarget()
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        painter.begin(&image);
    }
};

/// A plane laid out in a rectangle of a recording device.
struct RecordedPlane
{
    ZrRecordingPaintDevice device;
    QPainter painter {&device};
    ZrPlane5 plane;
    ZrPlaneRegions regions;

    void layout(const ZrOptionPlane5 &options, QRect rect = QRect(50, 50, 800, 600))
    {
        plane.layoutWithOptions(rect, options, &painter, &regions);
        device.clear();
    }
};
