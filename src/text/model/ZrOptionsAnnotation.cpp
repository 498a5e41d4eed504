/*
 * Moves an annotation's look between factory defaults, a settings group and a tagged, versioned
 * stream block. Settings and stream both carry the pens, the brush, the anchor style and the
 * decimal places; equationOptions is loaded by its own name instead, and moveWithPoint is in
 * neither. The reader also takes older pen layouts and reports through the stream's status, which
 * a caller has to check, since a failed read may already have replaced some fields.
 */
#include "ZrOptionsAnnotation.h"

#include "ZrAnnotationSupport.h"
#include "ZrUtilities.h"

#include <QSettings>

namespace {

const QString optionsTag = QStringLiteral("ZrOptionsAnnotation");
const QString optionsEndTag = QStringLiteral("/ZrOptionsAnnotation/");
constexpr quint8 optionsVersion = 5;
/// Pens as plain QPens (the oldest form this reader knows).
constexpr quint8 plainPenVersion = 3;
// From this version on the pens are ZrPen records. Decimal places follow only in versions above
// it, so version 4 has none.
constexpr quint8 zrPenVersion = 4;

QPen settingsPen()
{
    // Solid black, 1pt at 96 dpi.
    return QPen(QBrush(Qt::black), 96.0 / 72.0, Qt::SolidLine);
}

} // namespace

ZrOptionsAnnotation::ZrOptionsAnnotation()
{
    reset();
}

ZrOptionsAnnotation::~ZrOptionsAnnotation() = default;

void ZrOptionsAnnotation::reset()
{
    rectPen = ZrPen(QColor(Qt::black));
    rectPen.pen.setStyle(Qt::SolidLine);
    rectPen.setWidthPt(0.25);
    // Copied once colour, style and width are set, so both pens start out alike.
    anchorPen = rectPen;
    rectBrush = QBrush(QColor(255, 255, 255, 220), Qt::NoBrush);
    anchorType = AnchorLineWhenSelected;
    equationOptions = ZrEOptions();
    equationOptions.load(QStringLiteral("Default Equation Options"));
    // Set after load, so that whatever it put into these two flags is overridden.
    equationOptions.useStandardFont = false;
    equationOptions.useStandardFontSize = false;
    moveWithPoint = true;
    decimalPlaces = 2;
}

void ZrOptionsAnnotation::loadSettings(const QString &group)
{
    {
        // The braces end this QSettings, and its open group, before the equation options are
        // loaded.
        QSettings settings;
        settings.beginGroup(group);
        // Missing keys do not give the look of reset: they yield 1pt pens and a solid fill instead
        // of 0.25pt pens and no fill.
        rectPen = settings.value(QStringLiteral("RectPen"), settingsPen()).value<QPen>();
        anchorPen = settings.value(QStringLiteral("AnchorPen"), settingsPen()).value<QPen>();
        rectBrush = settings
                        .value(QStringLiteral("RectBrush"),
                            QBrush(QColor(255, 255, 255, 220), Qt::SolidPattern))
                        .value<QBrush>();
        anchorType = clampInt(settings.value(QStringLiteral("AnchorType"), 0).toInt(), 0, 7);
        decimalPlaces = clampInt(
            settings.value(QStringLiteral("decimalPoint"), 2).toInt(), 0, mostDecimalPlaces);
    }
    equationOptions.load(QStringLiteral("Default Equation Options"));
}

void ZrOptionsAnnotation::saveSettings(const QString &group) const
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("RectPen"), rectPen.pen);
    settings.setValue(QStringLiteral("AnchorPen"), anchorPen.pen);
    settings.setValue(QStringLiteral("RectBrush"), rectBrush);
    settings.setValue(QStringLiteral("AnchorType"), anchorType);
    settings.setValue(QStringLiteral("decimalPoint"), decimalPlaces);
    settings.endGroup();
    settings.sync();
}

QDataStream &operator<<(QDataStream &stream, const ZrOptionsAnnotation &options)
{
    // The reader takes the fields in exactly this order. The qint32 casts fix the size of the ints
    // in the stream.
    stream << optionsTag << optionsVersion << options.rectPen << options.anchorPen
           << options.rectBrush << qint32(options.anchorType) << qint32(options.decimalPlaces)
           << optionsEndTag;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrOptionsAnnotation &options)
{
    QString tag;
    quint8 version = 0;
    stream >> tag;
    if (tag != optionsTag) {
        ZrAnnotationSupport::markCorrupt(stream);
        return stream;
    }
    stream >> version;
    if (version < plainPenVersion) {
        ZrAnnotationSupport::markCorrupt(stream);
        return stream;
    }
    // Read through a local, because QDataStream zeroes its target on failure and the old style
    // should then stay.
    qint32 anchorType = options.anchorType;
    if (version == plainPenVersion) {
        QPen rectPen;
        QPen anchorPen;
        if (readQtPen(stream, rectPen) && readQtPen(stream, anchorPen)
            && readQtBrush(stream, options.rectBrush))
            stream >> anchorType;
        if (stream.status() == QDataStream::Ok) {
            options.rectPen = rectPen;
            options.anchorPen = anchorPen;
        }
    } else {
        stream >> options.rectPen >> options.anchorPen;
        if (stream.status() == QDataStream::Ok && readQtBrush(stream, options.rectBrush))
            stream >> anchorType;
        if (version > zrPenVersion) {
            qint32 decimalPlaces = options.decimalPlaces;
            stream >> decimalPlaces;
            // A stored 11, say, marks the stream corrupt, so the decimal places and the anchor
            // type both keep their old values.
            if (decimalPlaces < 0 || decimalPlaces > ZrOptionsAnnotation::mostDecimalPlaces)
                ZrAnnotationSupport::markCorrupt(stream);
            if (stream.status() == QDataStream::Ok)
                options.decimalPlaces = decimalPlaces;
        }
    }
    if (stream.status() == QDataStream::Ok)
        options.anchorType = anchorType;
    QString endTag;
    stream >> endTag;
    return stream;
}
