#pragma once

#include "ZrPen.h"

#include <QBrush>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QObject>
#include <QString>

/// The look of new tangent and secant lines.
class ZrOptionDerivative
{
public:
    /// What a new line is (style).
    enum Style { Tangent = 0, Secant = 1 };

    ZrOptionDerivative();
    virtual ~ZrOptionDerivative() = default;
    ZrOptionDerivative(const ZrOptionDerivative &) = default;
    ZrOptionDerivative &operator=(const ZrOptionDerivative &) = default;

    /// A solid red 0.5 pt pen, tangents.
    void setDefaults();
    /// "Pen" and "Style"; then synced.
    void writeSettings(const QString &group) const;
    /// Missing keys give the defaults; the style is kept within 0..1.
    void readSettings(const QString &group);
    /// The older archive's record (older: the pen alone); false for a wrong
    /// tag or end tag. The streams of the current block: ZrTangentLine.h.
    bool readLegacy(QDataStream &stream, bool older);

    ZrPen pen;
    int style = Tangent;
};

/// The look of new integrals and areas.
class ZrOptionIntegral
{
public:
    /// Render types run from 0 (exact) to this one (right sums).
    static constexpr int lastRenderType = 7;

    ZrOptionIntegral();
    virtual ~ZrOptionIntegral() = default;
    ZrOptionIntegral(const ZrOptionIntegral &) = default;
    ZrOptionIntegral &operator=(const ZrOptionIntegral &) = default;

    void setDefaults();
    /// "Brush", "Pen", "RenderType", "Divisions", "ShowArea"; then synced.
    void writeSettings(const QString &group) const;
    /// Missing keys give the defaults; the render type is kept within
    /// 0..lastRenderType; the divisions text is taken as stored.
    void readSettings(const QString &group);
    /// The older archive's record of format-4 documents (brush, showArea,
    /// renderType, divisions); true when its end tag matched.
    bool readLegacy(QDataStream &stream);
    /// The oldest record (a solid brush and showArea).
    bool readLegacyOld(QDataStream &stream);

    QBrush brush;
    ZrPen pen;
    int renderType = 0;
    QString divisions;
    bool showArea = true;
    /// The properties dialog's "Set As Default" was ticked; never stored.
    bool saveDefaultsOnEdit = false;
};

/// The look of new marked points.
class ZrOptionMarkedPoint
{
public:
    ZrOptionMarkedPoint();
    virtual ~ZrOptionMarkedPoint() = default;
    ZrOptionMarkedPoint(const ZrOptionMarkedPoint &) = default;
    ZrOptionMarkedPoint &operator=(const ZrOptionMarkedPoint &) = default;

    /// Style 3, size 6, blue, no construction lines.
    void setDefaults();
    /// "Style", "Size", "Colour", "ShowConstruction"; then synced.
    void writeSettings(const QString &group) const;
    /// Missing keys give the defaults; style within 0..8, size within 0..50.
    void readSettings(const QString &group);
    /// The older archive's record; the stored size is five times ours.
    bool readLegacy(QDataStream &stream);

    int style = 3;
    int size = 6;
    QColor colour;
    bool showConstruction = false;
    /// Never stored.
    bool spareFlag = false;
};

/// The look of new tables of values.
class ZrOptionTableOfValues : public QObject
{
public:
    /// Table styles run from 0 to this one.
    static constexpr int lastStyle = 7;

    ZrOptionTableOfValues();
    ~ZrOptionTableOfValues() override = default;
    ZrOptionTableOfValues(const ZrOptionTableOfValues &) = delete;
    /// Every field but spareFlag; never the QObject state.
    ZrOptionTableOfValues &operator=(const ZrOptionTableOfValues &other);
    /// The assignment (the checked reads' scratch copies).
    void assignFrom(const ZrOptionTableOfValues &other) { *this = other; }

    void setDefaults();
    /// The seventeen keys from "Font" to "SetColorFromFunction"; then synced.
    void writeSettings(const QString &group) const;
    /// Missing keys give the defaults (fonts Times New Roman 8 pt, bold
    /// headings); gutter and margins within 0..100, style within 0..7,
    /// decimals within -10..10.
    void readSettings(const QString &group);
    /// The older archive's record; whether its end tag matched. The stream
    /// blocks: ZrTableOfValues.h.
    bool readLegacy(QDataStream &stream);

    QFont font;
    /// Neither stored nor streamed.
    QColor fontColour;
    QFont headingFont;
    /// Neither stored nor streamed.
    QColor headingColour;
    int gutter = 0;
    int marginTop = 3;
    int marginBottom = 3;
    int marginLeft = 5;
    int marginRight = 5;
    ZrPen pen;
    QString headingX;
    QString headingY;
    QString headingR;
    QString headingT;
    QString headingTheta;
    int style = lastStyle;
    QBrush backgroundBrush;
    bool setColorFromFunction = true;
    int decimalPlaces = 6;
    /// Never stored.
    bool spareFlag = false;
};

/// Decimal places of the coordinates shown for each kind of point of
/// interest, 0..10 each.
class ZrOptionPOI
{
public:
    ZrOptionPOI() { resetToDefaults(); }

    void resetToDefaults();
    /// The twelve "DP" keys; then synced.
    void writeSettings(const QString &group) const;
    /// Missing keys give the defaults; each value within 0..10.
    void readSettings(const QString &group);
    /// The older archive's record of the twelve values; true when its end
    /// tag matched.
    bool readLegacy(QDataStream &stream);
    /// The same with a name before each value.
    bool readLegacyNamed(QDataStream &stream);

    int dpYIntercept = 8;
    int dpXIntercept = 6;
    int dpHorizontalInflection = 4;
    int dpLocalMax = 4;
    int dpLocalMin = 4;
    int dpIntersection = 6;
    int dpVerticalInflection = 4;
    int dpPointOfInflection = 3;
    int dpPolarTurn = 3;
    int dpPointDiscontinuity = 4;
    int dpHorizontalAsymptote = 4;
    int dpVerticalAsymptote = 4;
};

// Stream blocks (ZrOverlayOptionsStream.cpp). A wrong tag or a version that
// is not read leaves the record and marks the stream ReadCorruptData; a
// truncated block leaves the record.

/// "integral": brush, showArea, renderType, divisions; not the pen.
QDataStream &operator<<(QDataStream &stream, const ZrOptionIntegral &options);
QDataStream &operator>>(QDataStream &stream, ZrOptionIntegral &options);
QDataStream &operator<<(QDataStream &stream, const ZrOptionMarkedPoint &options);
QDataStream &operator>>(QDataStream &stream, ZrOptionMarkedPoint &options);
QDataStream &operator<<(QDataStream &stream, const ZrOptionPOI &options);
QDataStream &operator>>(QDataStream &stream, ZrOptionPOI &options);
