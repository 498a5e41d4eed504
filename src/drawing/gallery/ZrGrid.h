#pragma once

#include "ZrVector.h"

#include <QColor>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QDataStream;
class QPainter;

/// The background grid of a page: square or isometric (equilateral
/// triangles with vertical edges), drawn behind the figures and offering
/// the nearest grid point to the page's snapping. Positions are page units
/// (hundredths of a millimetre); cached lines are device pixels at zoom 1.
class ZrGrid
{
public:
    enum Type { Square = 0, Isometric = 1 };

    /// The sine of 60 degrees to nine places, used as written throughout.
    static constexpr double sin60 = 0.866025403;
    /// Sizes below this value are raised to it before lines are built.
    static constexpr int minimumBuiltSize = 100;
    /// Sizes set through setSize and setSizeText are at least this.
    static constexpr int minimumSize = 200;

    ZrGrid() = default;
    virtual ~ZrGrid() = default;
    ZrGrid(const ZrGrid &) = default;
    ZrGrid &operator=(const ZrGrid &) = default;

    /// Parses a length in the user's measurement unit; unreadable text or a
    /// value beyond 32 bits leaves size and sizeText as they were.
    void setSizeText(const QString &text);
    void setSize(int newSize);

    /// The nearest grid point, or the position itself when snapping is off
    /// or the type is neither square nor isometric.
    ZrVector snapToGrid(QPoint position) const;

    /// Draws the grid on a painter already scaled by zoom: the lines that
    /// cross what the painter shows (exposedRect).
    void draw(QPainter *painter, double zoom);
    /// Builds the cached lines for a resolution (dpi) and zoom unless they
    /// are current. With a view (painter coordinates) only the lines whose
    /// segments meet it are kept; a null view keeps every line.
    void buildLines(double deviceResolution, double zoom, const QRectF &view = QRectF());
    /// The painter's device, within the region a paint event repaints and
    /// the painter's clip, in painter coordinates and one device pixel
    /// wider each side; invalid when nothing is shown, null for a device
    /// without a size (a picture being recorded: every line is drawn).
    static QRectF exposedRect(const QPainter *painter);

    /// The grid block of a page block: no tag, no version.
    void write(QDataStream &stream) const;
    /// Reads the block of format version 5; other versions read nothing and
    /// answer false. A size below the builder's floor becomes the floor.
    bool readV5(QDataStream &stream);

    /// Applies the settings group "BackgroundGrid" (defaults of new pages).
    void readDefaults();

    int type = Isometric;
    int size = 500;
    double countStep = 0.0;
    double sizeValue = 500.0;
    bool snap = true;
    bool visible = true;
    bool spareFlag = true;
    double rowStepPx = 0.0;
    double isoPairPx = 0.0;
    double isoColumnPx = 0.0;
    double isoPair = 2 * sin60 * 500;
    double halfSize = 250.0;
    double isoColumn = sin60 * 500;
    /// The size as text with unit, shown in the preferences dialog (the
    /// field also answers the accessor the stream and dialog read).
    QString sizeText;
    QColor color = QColor(0, 0, 255, 255);
    double lastZoom = 0.0;
    /// The view the lines were last built for (null: every line).
    QRectF lastView;
    int alpha = 25;
    bool dirty = true;
    double resolution = 0.0;
    QPen pen;
    /// Line segments, two points each.
    QVector<QPointF> lines;

private:
    void updateDerived();
    void formatSizeText();
    static int measurementUnit();
};
