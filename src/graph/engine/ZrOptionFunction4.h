#pragma once

#include "ZrConstantSet.h"
#include "ZrPen.h"

#include <QBrush>
#include <QColor>
#include <QPointer>
#include <QString>

class QDataStream;

/// How one function of a graph is shown: its pens, shading brush, the
/// decorations drawn, mark sizes and two texts. Also the graph's defaults
/// for each of its ten function slots.
class ZrOptionFunction4
{
public:
    /// The ten palette colours of the function slots.
    static constexpr int paletteSize = 10;
    /// The colour of slot n (n clamped to 0..9).
    static QColor paletteColor(int n);

    /// The defaults of slot 0.
    ZrOptionFunction4();
    virtual ~ZrOptionFunction4() = default;
    ZrOptionFunction4(const ZrOptionFunction4 &) = default;
    /// Copies every field (the constants pointer too); the tag stays.
    ZrOptionFunction4 &operator=(const ZrOptionFunction4 &) = default;

    /// The defaults of function slot n (clamped to 0..9); the texts stay.
    void setDefaults(int n);
    /// Sets the colour of the curve pen only.
    void setPenColor(const QColor &colour);

    /// The settings group prefix + "-" + index; written, then synced.
    void writeSettings(const QString &prefix, int index) const;
    /// Missing keys give their fallbacks; missing pens keep theirs.
    void readSettings(const QString &prefix, int index);

    /// The "ZrOptionFunction3" record, version 9.
    void write(QDataStream &stream) const;
    /// Versions 9 and 8 (plain pens). A wrong tag or another version keeps
    /// the record and marks the stream ReadCorruptData; a short stream keeps
    /// the record.
    void read(QDataStream &stream);
    /// The older archive record of format 4; true when its end tag matches.
    bool readLegacyV4(QDataStream &stream);
    /// The older archive record of format 3; true when its end tag matches.
    bool readLegacyV3(QDataStream &stream);

    QString text;
    /// The text right of the first "=", set by compilation.
    QString rightHandSide;
    bool visible = true;
    bool showFirstDerivative = false;
    bool showSecondDerivative = false;
    bool plotAsPoints = false;
    bool showGuideLines = false;
    /// x step between plotted points; may use the constants.
    QString pointStepText;
    /// The constants the function's programs read; not owned, null once
    /// they are gone.
    QPointer<ZrConstantSet> constants;
    bool showVerticalAsymptotes = true;
    bool showHorizontalAsymptotes = false;
    bool showArrows = true;
    bool showLowEnd = true;
    bool showHighEnd = true;
    QBrush shadeBrush;
    ZrPen firstDerivPen;
    ZrPen secondDerivPen;
    int endCircleSize = 5;
    int vectorArrowSize = 10;
    int outOfRangeArrowSize = 10;
    int pointDiscontinuitySize = 3;
    int pointStyle = 3;
    int pointSize = 5;
    ZrPen pen;

private:
    /// The older records' tag and int16 version; false for another tag.
    static bool readLegacyHeader(QDataStream &stream, qint16 &version);
    /// The five asymptote, arrow and domain-end flags of the older records.
    void readLegacyShowFlags(QDataStream &stream);

public:
    /// An integer stored by the function's setTag; never copied or streamed.
    struct Tag
    {
        Tag() = default;
        Tag(const Tag &) { }
        Tag &operator=(const Tag &) { return *this; }
        int value = -1;
    } tag;
};
