#pragma once

#include <QScrollArea>

/// The window's central scroll area. Arrow and page keys go on to the
/// current page unless only Meta is held; with Meta alone the arrows scroll.
class ZrScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
