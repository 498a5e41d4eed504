#pragma once

#include "ZrNumeric.h"

#include <QColor>
#include <QImage>
#include <QVector>
#include <QWidget>

#include <memory>

class QMimeData;
class QScrollArea;
class ZrGraphicBase;

/// Base of a document made of several graphics: the ordered list, the
/// current graphic shown at the document's zoom, event forwarding, SVG and
/// picture export, fingerprint matching of pasted pictures, and the export
/// settings of the settings group "BaseDoc".
class ZrGraphicCollection : public QWidget
{
    Q_OBJECT

public:
    explicit ZrGraphicCollection(QWidget *parent = nullptr);
    /// The graphics are not owned and are not deleted.
    ~ZrGraphicCollection() override;

    /// Appends g, makes it current and becomes its owner.
    virtual void addGraphic(ZrGraphicBase *g);
    /// Out-of-range indexes keep the current one; updateSelection is emitted
    /// in every case.
    virtual void setCurrent(int index);
    /// Writes the current graphic as SVG; false when the file cannot be
    /// written (an existing file is then left as it was).
    virtual bool saveAsSvg(QString fileName);
    /// Writes the current graphic at exportResolution; the format follows
    /// the file name's suffix (the second argument is not used).
    virtual bool exportImage(QString fileName, QString ignored, bool whiteBackground, bool crop);
    /// Why the last SVG or picture export failed, as the system reported it;
    /// empty when it had nothing to write or succeeded.
    QString writeFailure() const { return m_writeFailure; }
    virtual void stringHook(QString text);
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);

public slots:
    virtual void changeSelection(ZrGraphicBase *g);
    /// Repaints the widget. Hides QWidget::update(); connect to it with a
    /// member pointer, and call QWidget::update() for a plain repaint.
    virtual void update();
    void deleteWidget(ZrGraphicBase *g);
    void movingFocus();

public:
    ZrGraphicBase *currentGraphic() const;
    int currentIndex() const { return m_currentIndex; }
    int count() const { return m_graphics.size(); }
    const QVector<ZrGraphicBase *> &graphics() const { return m_graphics; }
    bool isModified() const;
    void setModified(bool modified) { m_modified = modified; }
    /// Every graphic's `endHeldGesture`; true when one ended something.
    bool endHeldGestures();
    /// Some graphic `isEditingInPlace`.
    bool isEditingInPlace() const;

    void saveSettings();
    void loadSettings();

    /// The image equals the one the program last put on the system
    /// clipboard, compared as ARGB32 (a round trip through PNG changes the
    /// format, not the pixels).
    bool isCopiedImage(const QImage &image) const;
    /// Remembers the picture put on the system clipboard and the token put
    /// beside it (empty for none).
    void setCopiedImage(const QImage &image, const QByteArray &token = QByteArray());
    /// The private clipboard format of the token beside the program's own
    /// pictures.
    static QString pictureTokenFormat();
    /// A fresh token for the next picture put on the system clipboard.
    static QByteArray newPictureToken();
    QByteArray copiedPictureToken() const { return m_copiedToken; }
    /// The clipboard data is the program's own last picture: its token
    /// matches, or its image is the copied image.
    bool isCopiedPicture(const QMimeData *data) const;
    /// The current graphic at dpi, owned by the caller; null without one.
    std::unique_ptr<QImage> currentImage(
        int dpi, bool whiteBackground, bool crop, bool screenModeValue);
    /// The fingerprint of graphic i, made again when stale.
    QImage graphicFingerprint(int i);
    /// Makes current the graphic whose fingerprint differs least from the
    /// image (scaled in place to a fingerprint); false when none compares.
    bool selectMatchingGraphic(QImage *image);

    double zoom() const { return m_zoom; }
    double scale() const { return m_scale; }
    QColor background() const { return m_background; }
    int cropMargin() const { return m_cropMargin; }
    void setCropMargin(int margin) { m_cropMargin = margin; }
    int copyResolution() const { return m_copyResolution; }
    void setCopyResolution(int dpi) { m_copyResolution = dpi; }
    int exportResolution() const { return m_exportResolution; }
    void setExportResolution(int dpi) { m_exportResolution = dpi; }
    int oleResolution() const { return m_oleResolution; }
    void setOleResolution(int dpi) { m_oleResolution = dpi; }
    bool transparentPNG() const { return m_transparentPNG; }
    void setTransparentPNG(bool transparent) { m_transparentPNG = transparent; }
    bool interviewed() const { return m_interviewed; }
    void setInterviewed(bool interviewed) { m_interviewed = interviewed; }
    /// Whether the interview's pages are in the wizard; in memory only.
    bool interviewPagesAdded() const { return m_interviewPagesAdded; }
    void setInterviewPagesAdded(bool added) { m_interviewPagesAdded = added; }

    /// The scroll area that shows the collection; null until the main
    /// window sets it.
    QScrollArea *scrollArea = nullptr;
    /// When set, every scale given to the collection is replaced by 1.
    bool unitScale = false;

    /// Paints the widget's picture (background and current page at the
    /// zoom) through its own paint calls onto the painter, in the painter's
    /// coordinates; the paint event and printing use it.
    void paintView(QPainter *painter);
    /// Paints the graphic at index as paintView paints the current one, as
    /// printed: without what only the screen shows (handles, hints).
    void paintPrinted(QPainter *painter, int index);

signals:
    void uiMovingFocus();
    void selectionChanged(int index);
    void updateSelection();
    void statusChange(int status);
    void showFilmStrip();
    void hideFilmStrip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintGraphic(QPainter *painter, ZrGraphicBase *g);
    /// Writes an export's bytes through a save file; the cause of a failure
    /// goes to writeFailure().
    bool writeExport(const QString &fileName, const QByteArray &bytes);
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    int m_currentIndex = -1;
    int m_cropMargin = 5;
    int m_copyResolution = 300;
    int m_exportResolution = 300;
    int m_oleResolution = 300;
    bool m_transparentPNG = true;
    bool m_interviewed = false;
    bool m_interviewPagesAdded = false;
    bool m_modified = false;
    QVector<ZrGraphicBase *> m_graphics; ///< not owned
    QColor m_background = QColor("white");
    double m_zoom = 1.0;
    double m_scale = zrPageUnitsPerInch / 96;
    QString m_writeFailure;
    QImage m_copiedImage; ///< kept as ARGB32
    QByteArray m_copiedToken;
};
