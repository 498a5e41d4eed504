#pragma once

#include "ZrConstantSet.h"
#include "ZrFakeInteraction.h"
#include "ZrFunction5.h"
#include "ZrG5UiInterface.h"
#include "ZrGraphWidget.h"
#include "ZrNumeric.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <memory>

/// A stand-alone graph editor in its own window (undo list and annotation
/// list of its own), driven by mouse and key events sent to the widget. The
/// plane's ranges are typed; steps major 1, minor 1; radians; no widening
/// for arrows. Every move goes to a new screen position unless it repeats
/// the last one; after each event the window repaints what it asked for.
struct ZrGraphWindow
{
    /// Without an annotation list the graph is one of a drawing.
    explicit ZrGraphWindow(const QStringList &texts = {}, const QString &xMin = "-10",
        const QString &xMax = "10", const QString &yMin = "-10", const QString &yMax = "10",
        bool ownAnnotations = true)
    {
        ZrFakeInteraction::active().reset();
        graph = std::make_unique<ZrGraphWidget>(&constants, true, ownAnnotations, 1.0);
        graph->setFitToWidget(true);
        graph->resize(400, 400);
        setRanges(xMin, xMax, yMin, yMax);
        for (const QString &text : texts)
            add(text);
        graph->show();
        paint();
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
            axis->minor = QStringLiteral("1");
        }
        plane.angleSystem = AngleSystemRadians;
        plane.keyZoomRatio = 1.33;
        graph->SetAllChange();
    }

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

    /// The window's own paint: layout, recalculation, annotations.
    QImage paint() { return graph->grab().toImage(); }

    ZrFunction5 &function(int i) { return graph->functions[size_t(i)]; }
    /// The widget pixel of a plane point (the plane is laid out by paint).
    QPoint at(double x, double y) const
    {
        const ZrVector pixel = graph->plane.valueToPixel(x, y);
        return QPoint(truncatedToInt(pixel.x + 0.5), truncatedToInt(pixel.y + 0.5));
    }
    ZrUndoList &undo() const { return *graph->undoList(); }
    ZrFakeInteraction &fake() const { return ZrFakeInteraction::active(); }

    void tool(int code) { graph->setTool(code); }
    /// A move without a button (twice, so the second lands on a new spot).
    void hover(QPoint pixel)
    {
        send(QEvent::MouseMove, pixel + QPoint(1, 1), Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
    }
    void press(QPoint pixel)
    {
        send(QEvent::MouseButtonPress, pixel, Qt::LeftButton, Qt::LeftButton);
    }
    void dragTo(QPoint pixel) { send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint pixel)
    {
        send(QEvent::MouseButtonRelease, pixel, Qt::LeftButton, Qt::NoButton);
    }
    void click(QPoint pixel)
    {
        hover(pixel);
        press(pixel);
        release(pixel);
    }
    /// Hover, press, moves in steps, release.
    void drag(QPoint from, QPoint to, int steps = 3)
    {
        hover(from);
        press(from);
        for (int i = 1; i <= steps; ++i)
            dragTo(from + (to - from) * i / steps);
        release(to);
    }
    /// Hovers first (the pointer annotation is filled), then the right
    /// button's press and release.
    void rightClick(QPoint pixel, bool hoverFirst = true)
    {
        if (hoverFirst)
            hover(pixel);
        send(QEvent::MouseButtonPress, pixel, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, pixel, Qt::RightButton, Qt::NoButton);
    }
    /// Whether the widget accepted the key.
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(graph.get(), &event);
        QApplication::processEvents();
        return event.isAccepted();
    }

    QString range() const
    {
        const ZrOptionPlane5 &plane = graph->options.plane;
        return plane.xAxis.min + "," + plane.xAxis.max + "," + plane.yAxis.min + ","
            + plane.yAxis.max;
    }

    ZrConstantSet constants;
    std::unique_ptr<ZrGraphWidget> graph;

private:
    void send(QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF global = QPointF(graph->mapToGlobal(pixel));
        QMouseEvent event(type, QPointF(pixel), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(graph.get(), &event);
        // The repaint the widget asked for, as the window system runs it.
        QApplication::processEvents();
    }
};
