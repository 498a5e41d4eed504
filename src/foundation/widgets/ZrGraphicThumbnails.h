#pragma once

#include <QRect>
#include <QVector>
#include <QWidget>

class ZrGraphicBase;

/// The film strip's view: one small picture per graphic in a horizontal
/// strip that the user drags sideways. A click selects a picture, the cross
/// on the selected picture deletes it after a confirmation and a right click
/// asks to edit it. The graphics are never owned or deleted here.
class ZrGraphicThumbnails : public QWidget
{
    Q_OBJECT

public:
    explicit ZrGraphicThumbnails(QWidget *parent = nullptr);

    /// The graphics shown, in order; filled by the film strip.
    QVector<ZrGraphicBase *> &graphics() { return m_graphics; }
    const QVector<ZrGraphicBase *> &graphics() const { return m_graphics; }
    /// Horizontal scroll position in pixels (the strip is shifted left by it).
    double offset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    /// Index of the selected picture; -1 for none.
    int selected() const { return m_selected; }
    void setSelected(int selected) { m_selected = selected; }
    int itemWidth() const { return m_itemWidth; }
    int itemHeight() const { return m_itemHeight; }
    /// Horizontal distance of the running drag; 0 when not dragging.
    int dragDelta() const { return m_dragDelta; }
    /// Hot spot of the delete cross, placed by the last paint.
    QRect deleteRect() const { return m_deleteRect; }

    /// Selects g and scrolls it to the start of the strip.
    void selectGraphic(ZrGraphicBase *g);
    /// Selects the picture at widget x.
    void selectAt(int x);
    /// Asks before taking the selected picture out of the list.
    void confirmDelete();
    /// True while a confirmed delete selects the picture that takes the
    /// deleted one's place.
    bool deleting() const { return m_deleting; }

signals:
    void selectionChanged(ZrGraphicBase *newWidget);
    void deleteWidget(ZrGraphicBase *deletedWidget);
    void editSelection(ZrGraphicBase *selectedWidget);

public slots:
    void incStart();
    void decStart();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void emitSelected();

    QVector<ZrGraphicBase *> m_graphics; ///< not owned
    double m_offset = -1.0;
    int m_selected = -1;
    int m_itemWidth = 112;
    int m_itemHeight = 75;
    int m_pressX = 0; ///< global x of the last left-button press
    int m_dragDelta = 0;
    QRect m_deleteRect;
    bool m_deleting = false;
};
