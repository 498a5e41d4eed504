#pragma once

#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFigure.h"
#include "ZrProgram.h"
#include "ZrUndoList.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>

#include <memory>

/// The real drawing window as `main` starts it, and gestures on it.
namespace ZrProgramTest {
inline std::unique_ptr<ZrDraw5> start()
{
    return ZrProgram::start({QStringLiteral("zrdraw")});
}

/// A dark palette as desktops' dark themes give: light text on dark
/// windows, bases and buttons.
inline QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(238, 238, 236);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::ToolTipBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    for (const auto role :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

inline ZrDrawWidget *page(ZrDraw5 &window)
{
    return window.drawCollection()->currentPage();
}

/// The window's action with the text (ignoring "&"); null when none.
inline QAction *action(ZrDraw5 &window, const QString &text)
{
    for (QAction *candidate : window.findChildren<QAction *>())
        if (QString(candidate->text()).remove(QLatin1Char('&')) == text)
            return candidate;
    return nullptr;
}

/// One mouse event at the point of the document widget.
inline void sendMouse(
    ZrDraw5 &window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget *target = window.collection;
    QMouseEvent event(
        type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

/// Press, moves with the button held, release, on the document widget.
inline void drag(ZrDraw5 &window, QPoint from, QPoint to)
{
    sendMouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        sendMouse(window, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton,
            Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

/// Draws with the tool named text from one point to another.
inline void draw(ZrDraw5 &window, const QString &tool, QPoint from, QPoint to)
{
    action(window, tool)->trigger();
    drag(window, from, to);
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
/// The page's block, as the document writes it.
inline QByteArray pageBytes(ZrDrawWidget *drawPage)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    ZrDrawWidget::write(out, drawPage);
    return bytes;
}
/// A figure's record, as the page writes it.
inline QByteArray recordBytes(ZrFigure *figure)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    figure->save(stream);
    return record;
}
/// The undo list's newest group and redo depth, and the modified mark.
struct UndoMark
{
    explicit UndoMark(ZrDrawWidget *drawPage)
        : group(drawPage->undoList()->currentGroup()),
          redo(drawPage->undoList()->redoDepth()),
          modified(drawPage->isModified())
    { }
    bool operator==(const UndoMark &other) const
    {
        return group == other.group && redo == other.redo && modified == other.modified;
    }
    int group;
    int redo;
    bool modified;
};
/// How QCOMPARE shows a mark.
inline char *toString(const UndoMark &mark)
{
    return QTest::toString(QStringLiteral("group %1, redo %2, %3")
                               .arg(mark.group)
                               .arg(mark.redo)
                               .arg(mark.modified ? "modified" : "unmodified"));
}
/// The window closed unmodified and the file opened in a new one, shown
/// at the tests' size.
inline void reopen(std::unique_ptr<ZrDraw5> &window, const QString &path)
{
    window->collection->setModified(false);
    window.reset();
    ZrProgram::finish();
    window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1000, 750);
    QApplication::processEvents();
}
} // namespace ZrProgramTest
