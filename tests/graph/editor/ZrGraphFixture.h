#pragma once

#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrGraphWidget.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <memory>

/// A stand-alone graph with an undo list, its functions typed as text, drawn
/// on a 96 dpi image. The plane's ranges are typed; steps major 1, minor
/// 0.5; radians; no widening for arrows.
struct ZrGraphFixture
{
    explicit ZrGraphFixture(const QStringList &texts = {}, const QString &xMin = "-10",
        const QString &xMax = "10", const QString &yMin = "-10", const QString &yMax = "10",
        QSize size = QSize(1000, 1000))
        : image(size, QImage::Format_ARGB32)
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        graph = std::make_unique<ZrGraphWidget>(&constants, true, true, 1.0);
        setRanges(xMin, xMax, yMin, yMax);
        for (const QString &text : texts)
            add(text);
    }

    void setRanges(
        const QString &xMin, const QString &xMax, const QString &yMin, const QString &yMax)
    {
        ZrOptionPlane5 &plane = graph->options.plane;
        plane.xAxis.min = xMin;
        plane.xAxis.max = xMax;
        plane.yAxis.min = yMin;
        plane.yAxis.max = yMax;
        for (ZrOptionAxes2 *axis : {&plane.xAxis, &plane.yAxis}) {
            axis->autoMajor = axis->autoMinor = false;
            axis->expandScaleForArrows = false;
            axis->major = QStringLiteral("1");
            axis->minor = QStringLiteral("0.5");
        }
        plane.angleSystem = AngleSystemRadians;
        graph->SetAllChange();
    }

    /// Appends a user function with its slot's look.
    ZrFunction5 &add(const QString &text)
    {
        ZrFunction5 function(&graph->plane);
        const size_t slot = size_t(graph->userFunctionCount()) % graph->options.functions.size();
        function.options = graph->options.functions[slot];
        function.options.text = text;
        graph->removeBoundaryFunctions();
        graph->functions.push_back(function);
        graph->SetAllChange();
        return graph->functions.back();
    }

    /// A page draw over the whole image.
    void draw()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        graph->drawPage(&painter, QRect(QPoint(0, 0), image.size()));
    }

    ZrFunction5 &function(int i) { return graph->functions[size_t(i)]; }

    ZrConstantSet constants;
    QImage image;
    std::unique_ptr<ZrGraphWidget> graph;
};
