#pragma once

#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"

#include <QImage>
#include <QPainter>

#include <initializer_list>

/// A graph of the function texts (the slots' looks, radians) with a
/// 1,000 x 1,000 ARGB32 image of 96 dpi to draw its pages on. The algebra
/// bridge is pointed at no program.
struct ZrBenchGraphWidget
{
    explicit ZrBenchGraphWidget(std::initializer_list<const char *> texts)
    {
        ZrAlgebraBridge::instance().setProgram(QString());
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        graph.options.plane.angleSystem = AngleSystemRadians;
        graph.plane.setOptions(graph.options.plane);
        for (const char *text : texts) {
            ZrFunction5 function(&graph.plane);
            function.options = graph.options.functions[graph.functions.size() % 10];
            function.options.text = QString::fromUtf8(text);
            graph.functions.push_back(function);
        }
        graph.SetAllChange();
    }
    void draw()
    {
        QPainter painter(&image);
        graph.drawPage(&painter, QRect(0, 0, 1000, 1000));
    }

    ZrConstantSet constants;
    ZrGraphWidget graph {&constants, false, false, 1.0};
    QImage image {1000, 1000, QImage::Format_ARGB32};
};
