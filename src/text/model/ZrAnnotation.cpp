/*
 * Keeps the state of an annotation through copies, edits, placement, mouse hits and document
 * streams. The placement setters fill the anchor; the label position is absolute or relative to
 * it, depending on options.moveWithPoint. A drag starts with hitTest, which records the label's
 * position, and goes on with moveLabelBy, which counts from there. Parameter values are escaped
 * when stored and put into a text later by substituteParameters. write and readV5 have to agree on
 * the order and width of the stored fields, and readV5 hands blocks of layout 4 to readBlockV4.
 */
#include "ZrAnnotation.h"

#include "ZrAnnotationSupport.h"
#include "ZrGlobals.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsGroup.h"

#include <cmath>

using namespace ZrAnnotationSupport;

namespace {

const QString annotationTag = QStringLiteral("ZrAnnotation");
const QString annotationEndTag = QStringLiteral("/ZrAnnotation/");
// readV5 reads each version above 4 as this same layout, so a change to the stored fields needs a
// new number here and a branch there.
constexpr quint8 annotationVersion = 5;
/// The older layout of the same generation (its fields follow the older
/// document formats' order).
constexpr qint8 annotationLayoutV4 = 4;
/// Units of the anchor-line hit test.
constexpr double anchorLineTolerance = 10.0;

// The value ends up inside HTML, where a bare "<" would open a tag. As "&" is left alone, escaping
// twice changes nothing: a result of parameterValue can be passed to setParameter again.
QString escapedParameterValue(QString value)
{
    value.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    value.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return value;
}

void readDefaultFont(QFont &font, QColor &colour)
{
    const ZrSettingsGroup settings(QStringLiteral("Default Annotation Font"));
    font = settings.value(QStringLiteral("Font"), defaultFont()).value<QFont>();
    colour
        = ZrSettingsGroup::colour(settings.value(QStringLiteral("FontColor")), QColor(Qt::black));
}

} // namespace

ZrAnnotation::ZrAnnotation() = default;

ZrAnnotation::ZrAnnotation(const ZrOptionsAnnotation &defaults)
{
    loadDefaults(defaults);
    // Made by this program: the outline is the one its pen gives.
    outlineChecked = true;
}

// The laid-out rich text cannot be copied, so the copy starts with an empty one and the copied
// text fills it when next laid out.
ZrAnnotation::ZrAnnotation(const ZrAnnotation &other)
{
    copyFields(other, false);
}

ZrAnnotation &ZrAnnotation::operator=(const ZrAnnotation &other)
{
    if (this != &other)
        copyFields(other, false);
    return *this;
}

ZrAnnotation::~ZrAnnotation() = default;

void ZrAnnotation::copyContent(const ZrAnnotation &other)
{
    if (this != &other)
        copyFields(other, true);
}

// The one list of copied fields, behind the copy constructor, operator= and copyContent: a new
// field missing here is silently lost in each of them.
void ZrAnnotation::copyFields(const ZrAnnotation &other, bool content)
{
    linkType = other.linkType;
    linkFunction = other.linkFunction;
    linkParameter = other.linkParameter;
    anchorPoint = other.anchorPoint;
    labelPosition = other.labelPosition;
    referencePoint = other.referencePoint;
    hasAnchor = other.hasAnchor;
    placed = other.placed;
    ownerTag = other.ownerTag;
    reservedValue = other.reservedValue;
    parameters = other.parameters;
    selected = other.selected;
    scale = other.scale;
    text = other.text;
    lineCount = other.lineCount;
    poiLink = other.poiLink;
    options = other.options;
    boxRect = other.boxRect;
    dragOrigin = other.dragOrigin;
    shown = other.shown;
    if (!content) {
        showAnchorMark = other.showAnchorMark;
        margin = other.margin;
        outlineChecked = other.outlineChecked;
        equationMode = other.equationMode;
    }
}

bool ZrAnnotation::reset(bool clearParameters)
{
    const bool wasShown = shown;
    text.clear();
    if (clearParameters)
        parameters.clear();
    shown = false;
    placed = false;
    // The two flags are cleared after the load, so they end up off whatever the settings hold.
    options.equationOptions.load(QStringLiteral("Default Equation Options"));
    options.equationOptions.useStandardFont = false;
    options.equationOptions.useStandardFontSize = false;
    return wasShown;
}

void ZrAnnotation::loadDefaults(const ZrOptionsAnnotation &defaults)
{
    readDefaultFont(font, fontColor);
    options = defaults;
}

// Also replaces font and fontColor by the defaults, so values set earlier are lost.
void ZrAnnotation::setPlainText(const QString &plainText)
{
    readDefaultFont(font, fontColor);
    text = formattedHtml(plainText, font, fontColor, PlainSource, &lineCount);
}

void ZrAnnotation::addParameter(const QString &name, const QString &value)
{
    parameters.append(ZrAnnotationParameter {name, escapedParameterValue(value)});
}

// An unknown name changes nothing; it is not appended.
void ZrAnnotation::setParameter(const QString &name, const QString &value)
{
    for (ZrAnnotationParameter &parameter : parameters) {
        if (parameter.name == name) {
            parameter.value = escapedParameterValue(value);
            return;
        }
    }
}

QString ZrAnnotation::parameterName(int index) const
{
    if (index < 0 || index >= parameters.size())
        return QString();
    return parameters.at(index).name;
}

QString ZrAnnotation::parameterValue(const QString &name) const
{
    for (const ZrAnnotationParameter &parameter : parameters) {
        if (parameter.name == name)
            return parameter.value;
    }
    return QString();
}

// Each replacement works on the result of the one before. With A = "B1" and then B = "x", the text
// "A" ends as "x1". A name that begins another one has to come after it, or "P1" would eat into
// "P10".
void ZrAnnotation::substituteParameters(QString &target) const
{
    for (const ZrAnnotationParameter &parameter : parameters)
        target.replace(parameter.name, parameter.value);
}

// atScale must not be zero. It is used for the division alone and not stored in scale: (30, 20) at
// scale 2 gives the anchor (15, 10).
void ZrAnnotation::setPlacement(
    ZrVector reference, QPointF scaledAnchorPoint, int anchorType, double atScale)
{
    setAnchorPlacement(reference, scaledAnchorPoint / atScale, anchorType, options.moveWithPoint);
}

void ZrAnnotation::setAnchorPlacement(
    ZrVector reference, QPointF anchor, int anchorType, bool moveWithPoint)
{
    referencePoint = reference;
    anchorPoint = anchor;
    options.anchorType = anchorType;
    options.moveWithPoint = moveWithPoint;
    hasAnchor = anchorType != ZrOptionsAnnotation::NoAnchor;
    // shown is not touched, so a hidden annotation stays hidden until setVisible.
    placed = true;
}

void ZrAnnotation::setMoveWithPoint(bool moveWithPoint)
{
    // Without this return a repeated call would take the anchor off, or add it, a second time.
    if (moveWithPoint == options.moveWithPoint)
        return;
    // The label stays where it is on the page. With the anchor at (100, 50), a label at (130, 80)
    // becomes the offset (30, 30), and switching back restores (130, 80).
    if (moveWithPoint)
        labelPosition = labelPosition - ZrVector(anchorPoint);
    else
        labelPosition = labelPosition + ZrVector(anchorPoint);
    options.moveWithPoint = moveWithPoint;
}

void ZrAnnotation::scaleAnchor(double factor)
{
    anchorPoint *= factor;
}

ZrVector ZrAnnotation::scaledAnchor() const
{
    return ZrVector(anchorPoint.x() * scale, anchorPoint.y() * scale);
}

bool ZrAnnotation::setVisible(bool visible)
{
    // Reports the state before the call whatever is asked for: hiding a hidden annotation also
    // returns true. reset returns the opposite sense.
    const bool wasHidden = !shown;
    placed = visible;
    shown = visible;
    return wasHidden;
}

void ZrAnnotation::selectIfInside(const QRect &rect)
{
    const QPoint topLeft(int(boxRect.left()), int(boxRect.top()));
    const QPoint bottomRight(int(boxRect.right()), int(boxRect.bottom()));
    // Two opposite corners inside mean the whole box is inside; a box that is partly covered gets
    // deselected.
    selected = rect.contains(topLeft) && rect.contains(bottomRight);
}

bool ZrAnnotation::hitTest(const QPoint &point)
{
    // Recorded on a miss as well, before either test.
    dragOrigin = labelPosition;
    const ZrVector p(point);
    const ZrVector line = anchorLineEnd - anchorLineStart;
    const double length = std::hypot(line.x, line.y);
    // A line without length has no direction, and its length is the divisor below.
    if (length > 0) {
        const ZrVector fromStart = p - anchorLineStart;
        const ZrVector fromEnd = p - anchorLineEnd;
        // The cross product over the length is the distance to the endless line; the comparisons
        // with both ends then limit it to the segment. For a line from (0, 0) to (100, 0), the
        // point (50, 4) hits, while (120, 4) misses: it is 120.07 from the start, more than 100 +
        // 4.
        const double distance = std::fabs(line.x * fromStart.y - line.y * fromStart.x) / length;
        const double toStart = std::hypot(fromStart.x, fromStart.y);
        const double toEnd = std::hypot(fromEnd.x, fromEnd.y);
        if (length + distance >= toStart && length + distance >= toEnd
            && distance < anchorLineTolerance)
            return true;
    }
    return boxRect.contains(QPointF(point));
}

void ZrAnnotation::moveLabelBy(double dx, double dy)
{
    // dx and dy are the whole way since hitTest, not the last step: from 10, calls with 5 and then
    // 8 end at 18, not 23.
    labelPosition = dragOrigin + ZrVector(dx, dy);
}

bool ZrAnnotation::write(QDataStream &stream) const
{
    // The order here is the file format. Plain ints are cast to qint32 and the count to quint32 to
    // fix their width. The box, the drag origin, the anchor line's ends and equationMode are not
    // stored.
    stream << annotationTag << annotationVersion << linkType << linkFunction << linkParameter
           << anchorPoint << labelPosition << font << fontColor << referencePoint << hasAnchor
           << ownerTag << reservedValue << quint32(parameters.size());
    for (const ZrAnnotationParameter &parameter : parameters)
        stream << parameter.name << parameter.value;
    stream << showAnchorMark << placed << qint32(margin) << outlineChecked << selected
           << lineEdgePoint << anchorGapPoint << scale << text << qint32(lineCount) << poiLink
           << options << shown << annotationEndTag;
    return true;
}

bool ZrAnnotation::readV5(QDataStream &stream)
{
    // False means that nothing was read. After this point the result is true even for a damaged
    // block, so a caller has to look at the stream's status.
    if (documentFormatVersion < 5)
        return false;
    QString tag;
    stream >> tag;
    if (tag != annotationTag) {
        markCorrupt(stream);
        return true;
    }
    // Read as signed, so a byte of 128 or more turns negative and is refused along with the
    // versions below 4.
    qint8 version = 0;
    stream >> version;
    if (version == annotationLayoutV4) {
        readBlockV4(stream);
        return true;
    }
    if (version < annotationLayoutV4) {
        markCorrupt(stream);
        return true;
    }
    quint32 parameterCount = 0;
    stream >> linkType >> linkFunction >> linkParameter >> anchorPoint >> labelPosition >> font;
    readQtColor(stream, fontColor);
    stream >> referencePoint >> hasAnchor >> ownerTag >> reservedValue >> parameterCount;
    // Checked before the list is cleared: a bad count keeps the old parameters, though the fields
    // read above are already replaced.
    if (stream.status() != QDataStream::Ok || !countFits(stream, parameterCount))
        return true;
    parameters.clear();
    for (quint32 i = 0; i < parameterCount && stream.status() == QDataStream::Ok; ++i) {
        ZrAnnotationParameter parameter;
        stream >> parameter.name >> parameter.value;
        parameters.append(parameter);
    }
    // margin and lineCount pass through locals of the stored width and keep their old values if
    // the read fails.
    qint32 storedMargin = margin;
    qint32 storedLineCount = lineCount;
    stream >> showAnchorMark >> placed >> storedMargin >> outlineChecked >> selected
        >> lineEdgePoint >> anchorGapPoint >> scale >> text >> storedLineCount >> poiLink;
    if (stream.status() != QDataStream::Ok)
        return true;
    margin = storedMargin;
    lineCount = storedLineCount;
    stream >> options;
    if (stream.status() != QDataStream::Ok)
        return true;
    if (!outlineChecked) {
        // Older blocks drew no outline whatever their pen said.
        options.rectPen.setWidthPt(0.0);
        // With the flag set, the next save and load keep whatever outline width the pen has by
        // then.
        outlineChecked = true;
    }
    // The stored flag is read to keep the stream in step and then overruled: a loaded annotation
    // counts as shown.
    stream >> shown;
    shown = true;
    QString endTag;
    stream >> endTag;
    return true;
}

// Starts right behind the version byte. The text comes as single lines, each followed by a number
// that is dropped, and is turned into HTML at the end, once the font and colour stored after it
// are known.
void ZrAnnotation::readBlockV4(QDataStream &stream)
{
    qint32 storedLineCount = 0;
    stream >> storedLineCount;
    if (!countFits(stream, storedLineCount))
        return;
    QString joined;
    for (qint32 i = 0; i < storedLineCount && stream.status() == QDataStream::Ok; ++i) {
        QString line;
        qint32 ignored = 0;
        stream >> line >> ignored;
        joined += line + QLatin1String("\r\n");
    }
    // Takes off the line break after the last line: "A" and "B" give "A\r\nB".
    if (joined.size() > 2)
        joined.chop(2);
    qint32 parameterCount = 0;
    stream >> parameterCount;
    if (stream.status() != QDataStream::Ok || !countFits(stream, parameterCount))
        return;
    parameters.clear();
    for (qint32 i = 0; i < parameterCount && stream.status() == QDataStream::Ok; ++i) {
        ZrAnnotationParameter parameter;
        stream >> parameter.name >> parameter.value;
        parameters.append(parameter);
    }
    qint32 anchorType = 0;
    stream >> poiLink >> linkType >> linkFunction >> linkParameter >> hasAnchor >> showAnchorMark
        >> shown >> placed >> anchorPoint >> referencePoint >> anchorType;
    shown = true;
    options.anchorType = anchorType;
    options.equationOptions.useStandardFont = false;
    qint32 storedMargin = margin;
    QPen anchorPen;
    QPen rectPen;
    QFont textFont;
    QColor textColour;
    stream >> labelPosition >> storedMargin >> outlineChecked >> selected >> lineEdgePoint
        >> anchorGapPoint;
    // Stops at the first part that fails, leaving the rest unread. The pens wait in locals, while
    // the brush goes straight into the options.
    if (!readQtPen(stream, anchorPen) || !readQtPen(stream, rectPen)
        || !readQtBrush(stream, options.rectBrush))
        return;
    stream >> textFont;
    if (!readQtColor(stream, textColour))
        return;
    stream >> reservedValue >> options.moveWithPoint >> ownerTag;
    // Margin, pens and text are taken over only if everything up to here was read; the parameters,
    // link and anchor fields have been replaced by then.
    if (stream.status() != QDataStream::Ok)
        return;
    margin = storedMargin;
    options.anchorPen = anchorPen;
    options.rectPen = rectPen;
    // The block's font and colour live on in the HTML; the fields font and fontColor are not
    // changed.
    text = formattedHtml(joined, textFont, textColour);
    QString endTag;
    stream >> endTag;
}
