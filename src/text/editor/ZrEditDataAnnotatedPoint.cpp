/*
 * Stores, loads and copies the style record of a labelled point. In each format the base record
 * comes first, then a version number, then this class's own fields; readV4 and readV3 share
 * readLegacyFields and differ in the size divisor and in how RTF paragraphs are treated.
 * loadDefaults fills the record from the settings instead of from a stream.
 */
#include "ZrEditDataAnnotatedPoint.h"

#include "CRTF_HTMLConverter.h"
#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrSafeTextDocument.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
// Integer divisors that bring old sizes to today's unit: a stored 25 in format 4, or 50 in format
// 3, becomes 5. A remainder is dropped, so 27 in format 4 also gives 5.
constexpr qint32 format4SizeDivisor = 5;
constexpr qint32 format3SizeDivisor = 10;

QFont defaultFont()
{
    return QFont(QStringLiteral("Times New Roman"), 16);
}

// Reads the version of a block; a version below 1 is damage.
bool readCheckedVersion(QDataStream &stream, ZrRecordRead::VersionOrder order, qint16 &version)
{
    // False means either a failed read or a version below 1. In the second case the stream itself
    // is marked, so a caller that looks at the stream's state can see the damage too.
    if (!ZrRecordRead::readVersion(stream, order, version))
        return false;
    if (version >= 1)
        return true;
    ZrRecordRead::markDamaged(stream);
    return false;
}

// The plain text of an RTF label, through a document that loads no
// resource.
QString plainTextOfRtf(const QString &rtf, bool dropParagraphs)
{
    // The text goes from RTF to HTML to plain text. The converter holds the HTML, so html() is
    // asked for after rtfToHtml has run.
    CRTF_HTMLConverter converter;
    rtfToHtml(rtf, converter);
    QString html = converter.html();
    // Matches the bare opening tag alone; one with attributes stays.
    if (dropParagraphs)
        html.remove(QStringLiteral("<p>"));
    ZrSafeTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}
} // namespace

ZrEditDataAnnotatedPoint::ZrEditDataAnnotatedPoint() : font(defaultFont()), fontColor(Qt::black)
{ }

void ZrEditDataAnnotatedPoint::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The order has to match the reads in readV5, as the stream carries no field names.
    stream << currentVersion << centreMark << size << labelText << font << fontColor;
}

bool ZrEditDataAnnotatedPoint::readV5(QDataStream &stream)
{
    qint16 stored = 0;
    if (!ZrEditData::readV5(stream)
        || !readCheckedVersion(stream, ZrRecordRead::StreamOrder, stored))
        return false;
    // Version 1 has no fields of its own here, so the members keep their values. A version above 2
    // is read with the layout of version 2.
    if (stored < currentVersion)
        return true;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataAnnotatedPoint &read) {
        stream >> read.centreMark >> read.size >> read.labelText >> read.font >> read.fontColor;
    });
}

bool ZrEditDataAnnotatedPoint::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream, format4SizeDivisor, true);
}

bool ZrEditDataAnnotatedPoint::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream, format3SizeDivisor, false);
}

bool ZrEditDataAnnotatedPoint::readLegacyFields(
    QDataStream &stream, qint32 sizeDivisor, bool dropParagraphs)
{
    qint16 stored = 0;
    if (!readCheckedVersion(stream, ZrRecordRead::LegacyOrder, stored))
        return false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataAnnotatedPoint &read) {
        read.centreMark = legacyInt32(stream);
        read.size = legacyInt32(stream) / sizeDivisor;
        // The flag is not in the stream, so it must be set on the record before reading. If it
        // were missing for such a record, the label and font would be read from the bytes that
        // follow it.
        if (read.flagPoint)
            return;
        read.labelText = legacyString(stream);
        // A label without the RTF header is taken as it stands.
        if (read.labelText.startsWith(QStringLiteral("{\\rtf1")))
            read.labelText = plainTextOfRtf(read.labelText, dropParagraphs);
        readLegacyFont(stream, read.font, read.fontColor);
    });
}

void ZrEditDataAnnotatedPoint::assignFrom(const ZrEditDataAnnotatedPoint &other)
{
    // The base class's assign may change the lock, so it is saved before the call and put back
    // after it.
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    centreMark = other.centreMark;
    size = other.size;
    labelText = other.labelText;
    font = other.font;
    fontColor = other.fontColor;
    mode = other.mode;
    flagPoint = other.flagPoint;
}

void ZrEditDataAnnotatedPoint::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Point"));
    size = settings.value(QStringLiteral("Size"), 5).toInt();
    centreMark = settings.value(QStringLiteral("CentreMark"), 2).toInt();
    mode = ZrEquationMode(settings.value(QStringLiteral("Mode"), 0).toInt());
    // Falls back to the same font the constructor uses, so a record without settings looks the
    // same either way.
    font = settings.value(QStringLiteral("Font"), defaultFont()).value<QFont>();
    fontColor
        = ZrSettingsGroup::colour(settings.value(QStringLiteral("FontColor")), QColor(Qt::black));
}
