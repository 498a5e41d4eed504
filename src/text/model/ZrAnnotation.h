#pragma once

#include "ZrAERichText.h"
#include "ZrAnnotationParameter.h"
#include "ZrEquationMode.h"
#include "ZrOptionsAnnotation.h"
#include "ZrVector.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

/// A labelled box of rich text that may point at a spot through an anchor:
/// a line from the box to the anchor point with an optional mark there.
/// A plain value record: holders read and set the fields directly. Units are
/// unscaled page or graph units; paint multiplies by the scale.
class ZrAnnotation
{
public:
    ZrAnnotation();
    /// A new annotation: as the default constructor, then
    /// loadDefaults(options), with outlineChecked set.
    explicit ZrAnnotation(const ZrOptionsAnnotation &options);
    /// A default annotation assigned from other: the font and the paint-time
    /// fields keep their defaults.
    ZrAnnotation(const ZrAnnotation &other);
    /// Copies every field but font, fontColor, the paint-time points and
    /// sizes, and the laid-out rich text.
    ZrAnnotation &operator=(const ZrAnnotation &other);
    ~ZrAnnotation();

    /// As operator= but showAnchorMark, outlineChecked, margin and
    /// equationMode keep their values.
    void copyContent(const ZrAnnotation &other);
    /// Empty text, parameters emptied when asked, neither shown nor placed,
    /// equation options reloaded without the standard-font flags. Returns
    /// the previous shown.
    bool reset(bool clearParameters);
    /// font and fontColor from "Default Annotation Font", then the options.
    void loadDefaults(const ZrOptionsAnnotation &defaults);

    // ---- Content
    /// The plain text formatted in the "Default Annotation Font" as HTML;
    /// lineCount = its number of lines.
    void setPlainText(const QString &plainText);
    /// Appends the pair; "<" and ">" of the value are escaped, "&" is not.
    void addParameter(const QString &name, const QString &value);
    /// Sets the escaped value on the first parameter of that name.
    void setParameter(const QString &name, const QString &value);
    /// Empty when index is out of range.
    QString parameterName(int index) const;
    /// Value of the first parameter of that name; empty when none.
    QString parameterValue(const QString &name) const;
    /// Replaces every name by its value, parameter by parameter in order.
    void substituteParameters(QString &text) const;
    QString poiString() const { return poiLink; }

    // ---- Placement and state
    /// anchorPoint = scaledAnchor / scale; placed; hasAnchor unless type 8.
    void setPlacement(ZrVector reference, QPointF scaledAnchor, int anchorType, double atScale);
    /// As setPlacement without a scale, also setting moveWithPoint (the label
    /// position is not converted).
    void setAnchorPlacement(ZrVector reference, QPointF anchor, int anchorType, bool moveWithPoint);
    /// Converts labelPosition between relative and absolute when the flag
    /// changes.
    void setMoveWithPoint(bool moveWithPoint);
    void setLabelX(int x) { labelPosition.x = x; }
    void scaleAnchor(double factor);
    ZrVector scaledAnchor() const;
    /// placed = shown = visible; true when it was not shown before.
    bool setVisible(bool visible);
    void selectIfInside(const QRect &rect);
    /// True on the last painted anchor line (within 10 units) or in the box;
    /// records dragOrigin.
    bool hitTest(const QPoint &point);
    void moveLabelBy(double dx, double dy);

    // ---- Painting; every holder passes scale 1.0.
    /// Lays out the text with the parameters substituted, places the box
    /// and paints box, anchor line, anchor mark and text (when shown and
    /// placed). Returns true.
    bool paint(QPainter *painter, double atScale);
    void paintBox(QPainter *painter);
    /// Computes and draws the anchor line; records its end points.
    void paintAnchorLine(QPainter *painter);
    void paintAnchorMark(QPainter *painter);

    // ---- Streams
    /// The current "ZrAnnotation" block, version 5. Returns true.
    bool write(QDataStream &stream) const;
    /// A block of document version 5 or later (block versions 4 and 5);
    /// false without reading below document version 5. A damaged block
    /// marks the stream corrupt.
    bool readV5(QDataStream &stream);
    /// An annotation of document version 4 (legacy archive encoding); false
    /// unless that is the version being read. True when its end tag matched.
    bool readV4(QDataStream &stream);
    /// A "ZrGAnnotation" record of document version 3.
    bool readGraphAnnotationV3(QDataStream &stream);
    /// A stand-alone "ZrTipInfo" record of document version 3.
    bool readTipInfoV3(QDataStream &stream);

    // Fields in declaration (and largely stream) order.
    qint32 linkType = 0;
    qint32 linkFunction = 0;
    double linkParameter = 0.0;
    QPointF anchorPoint;
    ZrVector labelPosition {300, 600};
    QFont font;
    QColor fontColor;
    ZrVector referencePoint;
    bool hasAnchor = false;
    /// "ZrG4" for graph annotations, else empty.
    QString ownerTag;
    qint32 reservedValue = 0;
    QVector<ZrAnnotationParameter> parameters;
    bool showAnchorMark = false;
    /// Has content and a place.
    bool placed = false;
    int margin = 14;
    /// Set by the current-format reader once the outline width is migrated.
    bool outlineChecked = false;
    bool selected = false;
    ZrVector lineEdgePoint;
    ZrVector anchorGapPoint;
    double scale = 1.0;
    /// HTML of the rich text; may hold parameter names.
    QString text;
    int lineCount = 0;
    /// The linked point's point-of-interest property string ("POI4").
    QString poiLink;
    ZrOptionsAnnotation options;
    QRectF boxRect;
    ZrVector dragOrigin;
    ZrVector anchorLineStart;
    ZrVector anchorLineEnd;
    bool shown = false;
    ZrEquationMode equationMode = EquationModeAuto;
    /// Laid out from text at paint; never copied.
    ZrAERichText richText;
    ZrAESize textSize;

private:
    void copyFields(const ZrAnnotation &other, bool content);
    /// Block version 4 after the version byte.
    void readBlockV4(QDataStream &stream);
    /// The "ZrTipInfo" record; inside a "ZrGAnnotation" its lines are
    /// appended to text as they are.
    bool readTipInfo(QDataStream &stream, bool standAlone);
};
