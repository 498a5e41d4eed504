/*
 * Turns test gestures into Qt events for the window's document widget. The mouse methods all end
 * in send, which takes widget pixels, while toPage and toWidget convert to and from page units by
 * the current page's scale and zoom. Events are sent, not posted, so each is handled before its
 * method returns.
 */
#pragma once

#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFigure.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

/// Mouse gestures on the real window's document widget, at widget pixels,
/// and the page-unit view of them.
class ZrPageGestures
{
public:
    explicit ZrPageGestures(ZrDraw5 &window) : window(window) { }

    ZrDrawWidget *page() const { return window.drawCollection()->currentPage(); }
    /// Page units per widget pixel.
    double unitsPerPixel() const { return page()->scale() / page()->zoom(); }
    ZrVector toPage(QPoint at) const
    {
        // With a scale of 20 and a zoom of 2 a pixel is 10 units, so (30, 40) becomes (300, 400).
        return ZrVector(at.x() * unitsPerPixel(), at.y() * unitsPerPixel());
    }
    QPoint toWidget(ZrVector at) const
    {
        // Rounds to the nearest pixel, so a round trip may be off by up to half a pixel per axis.
        return QPointF(at.x / unitsPerPixel(), at.y / unitsPerPixel()).toPoint();
    }

    // The code is used directly as an index, so it must be a valid tool code.
    void tool(int code) { window.toolActions[size_t(code)]->trigger(); }

    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void hover(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    /// A move with the left button held.
    void dragTo(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    /// Press and release of the right button, without a move.
    void rightClick(QPoint at)
    {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    void click(QPoint at)
    {
        // Starts one pixel off so that the next hover is a real move onto the point.
        hover(at + QPoint(1, 1));
        hover(at);
        press(at);
        release(at);
    }
    void doubleClick(QPoint at)
    {
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }
    /// Press, four moves with the button held, release.
    void drag(QPoint from, QPoint to)
    {
        hover(from + QPoint(1, 1));
        hover(from);
        press(from);
        // From x 100 to 500 the moves land on 200, 300, 400 and 500, so the last is already at the
        // release point.
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
        release(to);
    }
    void key(Qt::Key code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(window.collection, &event);
    }

    ZrDraw5 &window;

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *target = window.collection;
        // button is the one that caused the event and buttons those held after it, so a release
        // names its button but holds none.
        QMouseEvent event(
            type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};
