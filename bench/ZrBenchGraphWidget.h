#pragma once

#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"

#include <QImage>
#include <QPainter>

#include <initializer_list>

/// The frame at 60 Hz, the graph benchmarks' peer.
constexpr double zrBenchFrameMs = 1000.0 / 60.0;

/// Ten typical functions: a cubic, a rational function, a trigonometric
/// one, a step, a relation in x, a polar rose, a parametric curve, a slope
/// field, a parabola and an absolute value.
inline constexpr std::initializer_list<const char *> zrTypicalFunctions
    = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)", "x=\u00B1sqrt(y+4)",
        "r=3sin(2\u03B8)", "x=3cos(t);y=2sin(t)", "y'=x-y", "y=x^2/4-2", "y=abs(x)-3"};

/// A graph of the function texts (the slots' looks, radians) with a
/// 1,000 x 1,000 image of 96 dpi (ARGB32 unless told) to draw its pages on,
/// with or without an undo list and the pointer's interface. The algebra
/// bridge is pointed at no program.
struct ZrBenchGraphWidget
{
    explicit ZrBenchGraphWidget(std::initializer_list<const char *> texts, bool withUndo = false,
        bool withUi = false, QImage::Format format = QImage::Format_ARGB32)
        : graph(&constants, withUndo, withUi, 1.0), image(1000, 1000, format)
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
    ZrGraphWidget graph;
    QImage image;
};
