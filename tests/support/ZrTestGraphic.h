#pragma once

#include "ZrGraphicBase.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTransform>

/// A minimal editor: its page draws one opaque filled rectangle (and, when
/// asked, a row of the marker colour), and it records what the base and the
/// document call on it.
class ZrTestGraphic : public ZrGraphicBase
{
public:
    explicit ZrTestGraphic(QRect page = QRect(0, 0, 200, 200), QRect box = QRect(50, 40, 10, 10))
        : box(box)
    {
        setPageRect(page);
    }

    struct RenderCall
    {
        QColor background;
        QRect cell;
    };

    void render(QPainter *painter, QColor background, int x, int y, int w, int h) override
    {
        renderCalls.append({background, QRect(x, y, w, h)});
        painter->translate(x, y); // left for the caller to reset
    }

    void drawPage(QPainter *painter, QRect page) override
    {
        ++drawCount;
        lastTransform = painter->worldTransform();
        lastPage = page;
        lastScreenMode = screenMode();
        if (!box.isEmpty())
            painter->fillRect(box, Qt::black);
        if (!box2.isEmpty())
            painter->fillRect(box2, Qt::black);
        if (markerRow >= 0)
            painter->fillRect(QRect(0, markerRow, pageRect().width(), 1), QColor(255, 255, 254));
    }

    void selectAll() override { }

    QRect box; ///< the rectangle drawn, in page units; empty draws nothing
    QRect box2; ///< a second rectangle; empty draws nothing
    int markerRow = -1; ///< page row painted in the marker colour; -1 none
    int drawCount = 0;
    QTransform lastTransform;
    QRect lastPage;
    bool lastScreenMode = true;
    QVector<RenderCall> renderCalls;
    QStringList events; ///< forwarded mouse and key events, by name

protected:
    void mousePressEvent(QMouseEvent *) override { events << "press"; }
    void mouseReleaseEvent(QMouseEvent *) override { events << "release"; }
    void mouseDoubleClickEvent(QMouseEvent *) override { events << "double"; }
    void mouseMoveEvent(QMouseEvent *) override { events << "move"; }
    void keyPressEvent(QKeyEvent *) override { events << "key"; }
};
