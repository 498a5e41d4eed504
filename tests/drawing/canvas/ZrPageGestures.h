#pragma once

#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrFigure.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

/// Mouse and key gestures on a page at zoom 1 and scale 1, where a widget
/// position is a page position; events go straight to the page. Each move
/// has a new screen position, as the page ignores repeated ones.
class ZrPageGestures
{
public:
    explicit ZrPageGestures(ZrDrawWidget &page) : page(page) { }

    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, page.leftDown ? Qt::LeftButton : Qt::NoButton,
            modifiers);
    }
    void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    /// Press, one move half-way, one to the end, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(from, modifiers);
        move((from + to) / 2, modifiers);
        move(to, modifiers);
        release(to, modifiers);
    }
    /// What the window system delivers: press, release, double click, release.
    void doubleClick(QPoint at)
    {
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        release(at);
    }
    void rightClick(QPoint at)
    {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&page, &event);
    }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(at), button, buttons, modifiers);
        QApplication::sendEvent(&page, &event);
    }

    ZrDrawWidget &page;
};

/// Closes any menu or modal dialog that a test leaves open (a nested event
/// loop would hang it) and remembers that it did.
class ZrModalGuard
{
public:
    ZrModalGuard()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *open = QApplication::activePopupWidget()
                    ? QApplication::activePopupWidget()
                    : QApplication::activeModalWidget()) {
                leftOpen = true;
                open->close();
            }
        });
        timer.start();
    }

    bool leftOpen = false;

private:
    QTimer timer;
};

/// A registered line (type code 1) from a to b, added to the page with its
/// undo group.
inline ZrFigure *addPageLine(ZrDrawWidget &page, ZrVector a, ZrVector b)
{
    ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
    line->points.editPoint(0)->position = a;
    line->points.editPoint(1)->position = b;
    line->needsUpdate = true;
    line->recompute();
    page.addFigure(line);
    return line;
}

/// The stored positions of the figure's `pointCount` points.
inline QVector<ZrVector> storedPoints(ZrFigure *figure)
{
    QVector<ZrVector> out;
    for (int i = 0; i < figure->pointCount; ++i)
        out.append(figure->points.at(i)->position);
    return out;
}
