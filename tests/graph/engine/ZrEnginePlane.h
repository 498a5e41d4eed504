#pragma once

#include "ZrFunction5.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <QImage>
#include <QPainter>

#include <initializer_list>

/// Turns a compiled function into a complex relation with the five parts the
/// algebra bridge gives (exponent, real, imaginary, base real and base
/// imaginary part), each a literal.
inline void setComplexParts(ZrFunction5 &function, std::initializer_list<double> parts)
{
    function.components.clearFlags();
    function.components.recognised = function.components.complex = true;
    function.piecePrograms.clear();
    for (double part : parts) {
        ZrExecArray piece;
        piece.append(OpLiteral, part);
        piece.lead = function.piecePrograms.isEmpty();
        function.piecePrograms.append(piece);
    }
    function.selectPiece(0, true);
}

/// A graph plane laid out on a 1000 x 1000 pixel image of 96 dpi: typed
/// ranges and steps (major 1, minor 0.5 unless given) in radians.
struct ZrEnginePlane
{
    explicit ZrEnginePlane(const QString &xMin = QStringLiteral("-10"),
        const QString &xMax = QStringLiteral("10"), const QString &yMin = QStringLiteral("-10"),
        const QString &yMax = QStringLiteral("10"), int angleSystem = AngleSystemRadians)
    {
        options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
        options.xAxis.min = xMin;
        options.xAxis.max = xMax;
        options.yAxis.min = yMin;
        options.yAxis.max = yMax;
        for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
            axis->autoMajor = axis->autoMinor = false;
            axis->expandScaleForArrows = false;
            axis->major = QStringLiteral("1");
            axis->minor = QStringLiteral("0.5");
        }
        options.angleSystem = angleSystem;
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        painter.begin(&image);
        layout();
    }
    void layout() { plane.layoutWithOptions(QRect(0, 0, 1000, 1000), options, &painter, nullptr); }

    /// A function of the text compiled on this plane.
    ZrFunction5 *compiled(ZrFunction5 &function, const QString &text)
    {
        function.plane = &plane;
        function.options.text = text;
        function.compile();
        return &function;
    }

    ZrOptionPlane5 options;
    QImage image {1000, 1000, QImage::Format_ARGB32};
    QPainter painter;
    ZrPlane5 plane;
};
