#pragma once

#include <QDialog>
#include <QImage>
#include <QVector>

class ZrGalleryCollection;

/// The current gallery's thumbnails in a grid of three columns, the
/// current item outlined in red; a press or double click names the item
/// under the pointer.
class ZrGalleryDisplayWidget : public QDialog
{
    Q_OBJECT

public:
    explicit ZrGalleryDisplayWidget(QWidget *parent = nullptr);

    /// The item index at a widget position (beyond the last item too).
    int indexAt(QPoint pos) const;
    /// The square of item i.
    QRect cellRect(int i) const;
    /// The minimum size for the thumbnails held.
    void updateMinimumSize();

    QVector<QImage> thumbnails;
    int thumbnailSize = 100;
    int margin = 5;
    ZrGalleryCollection *collection = nullptr; ///< not owned

signals:
    void click(int index);
    void doubleClick(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
