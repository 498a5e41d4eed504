/*
 * Stores, loads and copies the style record of a text box. The current format streams the HTML
 * directly, whereas the two older ones have to produce it: readV4 converts RTF, and readV3 lays
 * out plain text in a document and takes that document's HTML. Each reader checks the stream
 * before it assigns the text fields, so a failed read does not leave half a text behind.
 */
#include "ZrEditDataText.h"

#include "CRTF_HTMLConverter.h"
#include "ZrLegacyArchive.h"
#include "ZrSafeTextDocument.h"
#include "ZrStreamChecks.h"

#include <QDataStream>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

/// The first record versions that carry the text, per document generation.
constexpr qint16 firstTextVersionV5 = 4;
// The format-4 reader returns early below this version, leaving the record's own fields alone.
constexpr qint16 firstTextVersionV4 = 3;
/// Kind of a version-3 text that is an equation.
constexpr qint32 legacyEquationKind = 1;
/// Stands in for an escaped backslash while the RTF is converted.
const QString escapedBackslash = QStringLiteral("#@#");

} // namespace

ZrEditDataText::ZrEditDataText() = default;

void ZrEditDataText::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The mode is an int in the class and is cast to qint32 to fix its width in the stream; readV5
    // reads it back as qint32.
    stream << currentVersion << html << plainText << qint32(equationMode) << equationOptions
           << margin;
}

bool ZrEditDataText::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 readVersion = 0;
    stream >> readVersion;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    version = readVersion;
    if (readVersion < firstTextVersionV5)
        return true;
    QString readHtml;
    QString readPlain;
    qint32 readMode = 0;
    // Starts as a copy of the present options, so anything the stream operator does not set keeps
    // its value.
    ZrEOptions readOptions(equationOptions);
    qint32 readMargin = 0;
    stream >> readHtml >> readPlain >> readMode >> readOptions >> readMargin;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    html = readHtml;
    plainText = readPlain;
    equationMode = readMode;
    equationOptions = readOptions;
    margin = readMargin;
    return true;
}

bool ZrEditDataText::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 readVersion = 0;
    readLegacyInt16(stream, readVersion);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (readVersion < firstTextVersionV4)
        return true;
    qint32 ignored = 0;
    bool ignoredFlag = false;
    QString source;
    QFont font;
    QColor colour;
    // The ignored values must still be read, in this order, to bring the stream to the options
    // block.
    readLegacyInt32(stream, ignored);
    readLegacyString(stream, source);
    readLegacyFont(stream, font, colour);
    readLegacyInt32(stream, ignored);
    readLegacyBool8(stream, ignoredFlag);
    readLegacyInt32(stream, ignored);
    readLegacyInt32(stream, ignored);
    ZrEOptions readOptions(equationOptions);
    stream >> readOptions;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    QString escaped = source;
    // Hides each pair of backslashes from the converter, which could otherwise take them for RTF
    // control characters. The source a\\b goes in as a#@#b and, after the conversion, ends up as
    // a\b.
    escaped.replace(QStringLiteral("\\\\"), escapedBackslash);
    CRTF_HTMLConverter converter;
    QString converted = rtfToHtml(escaped, converter);
    converted.replace(escapedBackslash, QStringLiteral("\\"));
    plainText = source;
    html = converted;
    equationMode = EquationModeAuto;
    equationOptions = readOptions;
    version = readVersion;
    return true;
}

bool ZrEditDataText::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    qint16 readVersion = 0;
    readLegacyInt16(stream, readVersion);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    // Just versions 1 and 2 have text that this reader knows; another number ends the record with
    // success and no change.
    if (readVersion != 1 && readVersion != 2)
        return true;
    qint32 kind = 0;
    QString text;
    QFont font;
    QColor colour;
    qint32 ignored = 0;
    bool ignoredFlag = false;
    readLegacyInt32(stream, kind);
    readLegacyString(stream, text);
    // Each backslash is doubled, so a\b becomes a\\b. Both plainText and the HTML are made from
    // the doubled text.
    text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    readLegacyFont(stream, font, colour);
    readLegacyInt32(stream, ignored);
    readLegacyBool8(stream, ignoredFlag);
    ZrEOptions readOptions(equationOptions);
    if (readVersion == 2) {
        readLegacyInt32(stream, ignored);
        readLegacyInt32(stream, ignored);
        stream >> readOptions;
    } else {
        // Version 1 has no options block, so its equations take the font of the text.
        readOptions.Font = font;
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;

    // The hidden editor: the text in the stored font and colour, wholly
    // underlined when it is an equation.
    ZrSafeTextDocument document;
    // Set as plain text, so characters such as < stay literal and are escaped when the HTML is
    // produced.
    document.setPlainText(text);
    QTextCursor cursor(&document);
    // The format is merged into the selection; without selecting the whole document, the text
    // already there would keep its old format.
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    if (kind == legacyEquationKind)
        format.setFontUnderline(true);
    cursor.mergeCharFormat(format);

    plainText = text;
    html = document.toHtml();
    equationOptions = readOptions;
    // Both kinds get this mode, and the kind itself is not kept: the underline set above is what
    // still marks an equation.
    equationMode = EquationModeText;
    version = readVersion;
    return true;
}

void ZrEditDataText::assignFrom(const ZrEditDataText &other)
{
    assign(other);
    plainText = other.plainText;
    html = other.html;
    margin = other.margin;
    equationOptions = other.equationOptions;
    // Set separately so that the toggle arrives whatever the assignment of the options does with
    // it.
    equationOptions.RefreshToggle = other.equationOptions.RefreshToggle;
    equationMode = other.equationMode;
    refresh = other.refresh;
}
