#pragma once

#include "ZrOverlayOptions.h"
#include "ZrOwnedOverlayList.h"
#include "ZrVector.h"

#include <QDataStream>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class ZrFunction5;

/// A table of one function's values drawn inside the graph: the inputs (x,
/// the angle, r or the parameter) and the values at them, in columns under
/// their headings (vertical styles 0 to 3) or in rows beside them
/// (horizontal styles 4 to 7), each with its own ruling lines. Entries,
/// headings and layout values are rebuilt by recalculate and draw.
class ZrTableOfValues : public ZrGraphOverlay
{
public:
    /// Entries filled at most, whatever rowCount says.
    static constexpr int maxEntries = 1000;
    /// The decimals a value is formatted with are kept within these.
    static constexpr int minDecimals = -10;
    static constexpr int maxDecimals = 10;

    ZrTableOfValues();
    /// A scratch table for the table-editing action: empty start and step
    /// texts, 11 automatic rows and the default look (look is not applied).
    explicit ZrTableOfValues(const ZrOptionTableOfValues &look);
    ~ZrTableOfValues() override;
    ZrTableOfValues(const ZrTableOfValues &) = delete;
    /// copyFrom (the undo records exchange by assignment).
    ZrTableOfValues &operator=(const ZrTableOfValues &other);

    /// The document fields, the derived entries and headings, and the
    /// overlay state; never the layout values or the QObject identity.
    ZrTableOfValues &copyFrom(const ZrTableOfValues &other);
    void assignFrom(const ZrTableOfValues &other) { copyFrom(other); }

    static bool isVerticalStyle(int style) { return style >= 0 && style <= 3; }
    static bool isHorizontalStyle(int style) { return style >= 4 && style <= 7; }

    void draw(QPainter *painter, ZrPlane5 *plane, ZrConstantSet *constants, double scale,
        bool preview, bool faint) override;
    void recalculate(ZrGraphWidget *graph, ZrConstantSet *constants) override;
    /// Keeps the grip (pointer minus drawPosition) whether or not it hits.
    bool hitTest(ZrMouseRec *pointer, ZrPlane5 *plane) override;
    /// selected = the rectangle holds the table's top-left corner.
    bool selectInRect(QRect rect) override;
    /// position = the pointer minus the grip.
    void dragTo(ZrMouseRec press, ZrMouseRec current, double extra) override;
    /// Tables do not move with the keys.
    void moveBy(double, double, double) override { }

    /// Fills the entries from start, step and row count (kinds 1 to 5; any
    /// other kind gives none). The fill stops at the first step that cannot
    /// be added; at most maxEntries rows.
    void fillEntries(ZrFunction5 &function);
    /// Moves the anchor from its place in the rectangle from to the same
    /// place in the rectangle to: by the corner's shift when the sizes are
    /// equal, else at the same fraction of the size, measured when the
    /// anchor was last placed by other means, so that a frame that goes
    /// back gives the anchor back exactly.
    void followFrame(QRect from, QRect to);
    /// Exchanges the vertical and horizontal form of the style.
    void flipOrientation();
    /// Pen and brush take the function's colour when setColorFromFunction.
    void applyFunctionColour(QColor colour);
    /// The style preview's sample: headings x and y, columns (1, 5), (2, 8).
    void setPreviewEntries();

    // The clipboard forms (ZrTableOfValuesClipboard.cpp); each appends.
    /// HTML with the clipboard header (offsets filled in), cells escaped.
    void verticalHtml(QString &html) const;
    void verticalText(QString &text) const;
    void horizontalHtml(QString &html) const;
    void horizontalText(QString &text) const;
    /// text/html (from "<html>" on for the vertical styles) and
    /// text/plain on the system clipboard; other styles put empty texts.
    void copyToClipboard() const;

    // Stream blocks (ZrTableOfValuesStream.cpp).
    void write(QDataStream &stream) const;
    void read(QDataStream &stream);
    /// The older archive's record; whether its end tag matched.
    bool readLegacy(QDataStream &stream);

    QString startText = QStringLiteral("-5");
    QString stepText = QStringLiteral("1");
    qint32 rowCount = 11;
    /// Start, step and count follow the function at every recalculation.
    bool automatic = true;
    ZrOptionTableOfValues options;
    /// Kept for the file formats only.
    ZrVector storedPoint;
    /// The anchor in unscaled pixels.
    QPoint position;
    /// The anchor's fraction of the frame it last followed, and the
    /// position that fraction gave; runtime only.
    QPointF frameShare;
    QPoint sharePosition;
    bool shareKnown = false;
    /// position times the scale of the last paint.
    QPoint drawPosition;
    /// Pointer minus drawPosition at the last hit test.
    ZrVector grabOffset;
    QStringList entries1;
    QStringList entries2;
    /// Empty except for parametric functions.
    QStringList entries3;
    QString heading1;
    QString heading2;
    QString heading3;
    // Layout of the last paint.
    QVector<int> offsets;
    int extent1 = 0;
    int extent2 = 0;
    int extent3 = 0;
    int headingExtent = 0;
    QSize headingSize1;
    QSize headingSize2;
    QSize headingSize3;

private:
    struct Texts;
    void paintVertical(QPainter *painter, Texts &texts, bool faint);
    void paintHorizontal(QPainter *painter, Texts &texts, bool faint);
    /// Frame fill, selection outline and the pen the lines are drawn with.
    void paintFrame(QPainter *painter, QRect frame, bool faint);

    /// The equation engines of the headings and entries, kept between paints.
    std::unique_ptr<Texts> texts;
};

/// The tables of values of one graph.
class ZrTableOfValuesList : public ZrOwnedOverlayList<ZrTableOfValues>
{
public:
    ZrTableOfValuesList() = default;

    /// flipOrientation of the table at index; nothing outside the list.
    void flipAt(int index);
    /// copyToClipboard of the table at index; nothing outside the list.
    void copyToClipboardAt(int index) const;
    /// followFrame of every table, live or removed.
    void followFrame(QRect from, QRect to);
    /// Whether a table's last painted rectangle holds (x, y), truncated.
    bool containsPoint(double x, double y) const;
    /// Shrinks the plotting area so that tables along its edges do not
    /// cover the plane; whether any side moved.
    bool reserveMargins(QRect &area) const;
    /// The other's values, keeping the objects at places both lists hold.
    void assign(const ZrTableOfValuesList &other) { assignItems(other); }

    void write(QDataStream &stream) const;
    void read(QDataStream &stream);
    bool readLegacy(QDataStream &stream);
};

/// The look's block: version 4 (3 is read, with a plain QPen).
QDataStream &operator<<(QDataStream &stream, const ZrOptionTableOfValues &options);
QDataStream &operator>>(QDataStream &stream, ZrOptionTableOfValues &options);
QDataStream &operator<<(QDataStream &stream, const ZrTableOfValues &table);
QDataStream &operator>>(QDataStream &stream, ZrTableOfValues &table);
QDataStream &operator<<(QDataStream &stream, const ZrTableOfValuesList &list);
QDataStream &operator>>(QDataStream &stream, ZrTableOfValuesList &list);
