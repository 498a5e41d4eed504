#pragma once

#include "ZrUndoList.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <utility>

class QPainter;
class ZrGraphicCollection;

/// Base of the three editor widgets (drawing page, graph, statistics graph):
/// page rectangle, zoom and length scale, modified flag, undo list, the
/// white-page paint event and the off-screen renderers.
///
/// Page units are device pixels at zoom 1. The zoom is screen pixels per page
/// unit; the scale is hundredths of a millimetre per page unit, set by the
/// document to 2540 / deviceDpi at every paint.
class ZrGraphicBase : public QWidget
{
    Q_OBJECT

public:
    explicit ZrGraphicBase(QWidget *parent = nullptr);
    ~ZrGraphicBase() override;

    /// Set by setModified(true), and whenever the undo list has recorded,
    /// undone or redone a group since setModified(false): every edit goes
    /// through the list, and a gesture that changes nothing records none.
    virtual bool isModified() const;
    /// The cached thumbnail of w x h pixels, page fitted and centred; owned by
    /// the graphic and valid until clearRenderCache.
    virtual QImage *renderImage(int w, int h);
    virtual QString description() const;
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);
    /// Undoes the newest group of the undo list; beeps when there is none.
    virtual void undo();
    /// Redoes the next undone group; beeps when there is none.
    virtual void redo();
    /// Draws the graphic's thumbnail into the cell (x, y, w, h).
    virtual void render(QPainter *painter, QColor background, int x, int y, int w, int h) = 0;
    /// Paints the page content; page is in page units.
    virtual void drawPage(QPainter *painter, QRect page) = 0;
    virtual void selectAll() = 0;
    /// Ends a gesture the pointer still holds as its release where the
    /// pointer was last seen would end it, and drops a creation that waits
    /// for more clicks; the release that comes later does nothing. Called
    /// before a command runs. False when nothing was under way.
    virtual bool endHeldGesture() { return false; }
    /// An in-place edit (a text typed into its figure) is open: ending it
    /// records it.
    virtual bool isEditingInPlace() const { return false; }

    /// Makes an undo list that the graphic owns (called once by each editor).
    void createUndoList();
    ZrUndoList *undoList() const { return m_undoList.data(); }
    bool ownsUndoList() const { return m_ownedUndoList != nullptr; }
    /// Hands the graphic a list it does not own (left alive by the destructor).
    void setUndoList(ZrUndoList *list);

    /// Setting true also clears the fingerprint so that it is made again;
    /// setting false takes the undo list's present state as the unmodified
    /// one.
    void setModified(bool modified);
    void clearRenderCache();

    /// With fitToWidget, first recomputes the page from the widget size / zoom.
    QRect pageRect();
    void setPageRect(const QRect &rect) { m_pageRect = rect; }
    double aspect() const { return m_aspect; }
    void setAspect(double aspect) { m_aspect = aspect; }
    bool fitToWidget() const { return m_fitToWidget; }
    void setFitToWidget(bool fit) { m_fitToWidget = fit; }
    double zoom() const { return m_zoom; }
    double scale() const { return m_scale; }
    ZrGraphicCollection *owner() const { return m_owner; }
    void setOwner(ZrGraphicCollection *owner) { m_owner = owner; }
    bool screenMode() const { return m_screenMode; }
    void setScreenMode(bool screenMode) { m_screenMode = screenMode; }
    /// The part kept by the last cropped render, in pixels of the uncut image.
    QRect cropRect() const { return m_cropRect; }
    /// The full rectangle of the last render at a resolution, in image pixels.
    QRect renderRect() const { return m_renderRect; }
    /// 30 x 30 picture of the page; null until updateFingerprint.
    QImage fingerprint() const { return m_fingerprint; }

    /// A new image of the page at dpi, owned by the caller. With crop, the
    /// image is cut to its content plus margin pixels. Unpainted (null) when
    /// the image memory cannot be obtained.
    std::unique_ptr<QImage> renderAtResolution(
        int dpi, int margin, bool whiteBackground, bool crop, bool screenModeValue);
    /// Makes the fingerprint again from a cropped render and returns it.
    QImage updateFingerprint();

    /// The main window's geometry while this page was current, restored when
    /// the page becomes current again.
    QRect windowRect;
    /// The page's own index in its document, written when pages are switched.
    int pageIndex = 0;

signals:
    void uiMovingFocus();
    void needUpdate();
    void stateChanged();

public slots:
    /// Repaints, clears the render cache and emits needUpdate.
    void updateAll();
    void movingFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override = 0;
    void mouseReleaseEvent(QMouseEvent *event) override = 0;
    void mouseDoubleClickEvent(QMouseEvent *event) override = 0;
    void mouseMoveEvent(QMouseEvent *event) override = 0;
    void keyPressEvent(QKeyEvent *event) override = 0;
    /// The undo list's groups recorded and newest group ({0, 0} without a list).
    std::pair<int, int> undoState() const;

    QRect m_pageRect;
    double m_aspect = 0.0;
    bool m_modified = false;
    bool m_fitToWidget = false;
    QRect m_cropRect;
    QRect m_renderRect;
    QImage m_fingerprint;
    QPointer<ZrUndoList> m_undoList; ///< the list in use, owned or not
    std::unique_ptr<ZrUndoList> m_ownedUndoList; ///< set by createUndoList
    /// The undo list's groups recorded and newest group when the graphic was
    /// last unmodified.
    std::pair<int, int> m_unmodifiedUndoState {0, 0};
    double m_zoom = 1.5;
    double m_scale = 1.0;
    ZrGraphicCollection *m_owner = nullptr;
    std::unique_ptr<QImage> m_thumbnail;
    bool m_screenMode = true;

    // The document forwards its area's mouse and key events to the
    // protected handlers of its current graphic.
    friend class ZrGraphicCollection;
};
