#pragma once

#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"

#include <QImage>
#include <QPainter>

#include <ctime>
#include <initializer_list>

/// The process's processor time in milliseconds (the raster engine's helper
/// threads included): the machine is shared, so wall time would count the
/// other processes too.
inline double zrBenchProcessMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

/// The frame at 60 Hz, the graph benchmarks' peer.
constexpr double zrBenchFrameMs = 1000.0 / 60.0;

/// Ten typical functions of a lesson: explicit, rational, trigonometric,
/// stepped, x = f(y), polar, parametric, a slope field and two more.
constexpr const char *zrBenchTypicalFunctions[]
    = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)", "x=\u00B1sqrt(y+4)",
        "r=3sin(2\u03B8)", "x=3cos(t);y=2sin(t)", "y'=x-y", "y=x^2/4-2", "y=abs(x)-3"};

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
