#pragma once

#include "ZrGraphicBase.h"

class QHBoxLayout;
class QPushButton;
class ZrGraphicThumbnails;

/// The strip of page thumbnails at the bottom of the window: a left button,
/// the thumbnail view and a right button. The pages are never owned.
class ZrFilmStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ZrFilmStrip(QWidget *parent = nullptr);

    /// Appends the page, scrolls to the start and selects the last page.
    void addGraphic(ZrGraphicBase *page);
    /// Empties the list (the pages are not deleted).
    void clear();
    /// Nothing for a null page; otherwise the view selects it.
    void selectGraphic(ZrGraphicBase *page);

    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *left = nullptr;
    ZrGraphicThumbnails *thumbs = nullptr;
    QPushButton *right = nullptr;

signals:
    void selectionChanged(ZrGraphicBase *page);
    void selectionEdited(ZrGraphicBase *page);

public slots:
    void changeSelection(ZrGraphicBase *page);
    void editSelection(ZrGraphicBase *page);
    void update();
};
