#pragma once

#include "ZrFunction5.h"
#include "ZrGraphWidget.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <initializer_list>

/// Puts the texts in the graph's next function slots, each with its slot's
/// look.
inline void addFunctions(ZrGraphWidget &graph, std::initializer_list<const char *> texts)
{
    for (const char *text : texts) {
        ZrFunction5 function(&graph.plane);
        function.options = graph.options.functions[graph.functions.size()];
        function.options.text = QString::fromUtf8(text);
        graph.functions.push_back(function);
    }
}

/// Lays the whole graph out on a 320 x 240 canvas and recalculates it.
inline void layOutOn(ZrGraphWidget &graph, QImage &canvas)
{
    graph.SetAllChange();
    QPainter painter(&canvas);
    graph.layoutGraph(&painter, 1, true, QRect(0, 0, 320, 240));
    graph.recalculate();
}
