/*
 * Stores, loads and copies the style record of an annotation figure. Writing uses one layout,
 * while reading accepts three document generations; the two older ones meet in readLegacy, which
 * chooses the layout by the record's version. The readers collect their own fields in locals and
 * assign them once the stream has proved good, so a failed read leaves the annotation, note and
 * target as they were.
 */
#include "ZrEditDataAnnotation.h"

#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {

constexpr qint16 firstCurrentVersion = 4;
/// Older record versions with the long tail of unused fields, and the one
/// that carries the equation options.
constexpr qint16 longTailVersion = 2;
constexpr qint16 optionsVersion = 3;

/// The annotation by the readers of the three generations, the first that
/// takes it.
bool readAnnotation(QDataStream &stream, ZrAnnotation &annotation)
{
    // Newest first; the chain stops at the first success. It relies on a reader that refuses the
    // block leaving the stream fit for the next one to try.
    return annotation.readV5(stream) || annotation.readV4(stream)
        || annotation.readTipInfoV3(stream);
}

} // namespace

ZrEditDataAnnotation::ZrEditDataAnnotation() = default;

// Copies more than assignFrom does: version, targetId and legacyFlag come along too. RefreshToggle
// is set separately, here and in assignFrom, so that it arrives whatever the copy of the options
// does with it.
ZrEditDataAnnotation::ZrEditDataAnnotation(const ZrEditDataAnnotation &other)
    : ZrEditData(other),
      version(other.version),
      legacyCornerOrder(other.legacyCornerOrder),
      targetId(other.targetId),
      legacyFlag(other.legacyFlag),
      annotation(other.annotation),
      note(other.note)
{
    annotation.options.equationOptions.RefreshToggle
        = other.annotation.options.equationOptions.RefreshToggle;
}

ZrEditDataAnnotation &ZrEditDataAnnotation::operator=(const ZrEditDataAnnotation &other)
{
    assignFrom(other);
    return *this;
}

void ZrEditDataAnnotation::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // Writes the constant, not the version member: a record loaded from an older document is saved
    // in the current layout.
    stream << currentVersion << targetId;
    annotation.write(stream);
    stream << note;
}

bool ZrEditDataAnnotation::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    legacyCornerOrder = false;
    qint16 readVersion = 0;
    stream >> readVersion;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    version = readVersion;
    // An older record ends after its number here, which counts as success; target, annotation and
    // note keep their values.
    if (readVersion < firstCurrentVersion)
        return true;
    qint32 readTarget = -1;
    stream >> readTarget;
    ZrAnnotation readAnnotationValue;
    if (!ZrStreamChecks::isOk(stream) || !readAnnotation(stream, readAnnotationValue))
        return false;
    QString readNote;
    stream >> readNote;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    targetId = readTarget;
    annotation = readAnnotationValue;
    note = readNote;
    return true;
}

bool ZrEditDataAnnotation::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    // Format 4 alone sets this flag; readV3 and readV5 clear it.
    legacyCornerOrder = true;
    return readLegacy(stream, true);
}

bool ZrEditDataAnnotation::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    legacyCornerOrder = false;
    return readLegacy(stream, false);
}

bool ZrEditDataAnnotation::readLegacy(QDataStream &stream, bool formatFour)
{
    qint16 readVersion = 0;
    readLegacyInt16(stream, readVersion);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    // Versions outside 1 to 3 are accepted without reading further, and the members, version
    // included, stay as they are.
    if (readVersion < 1 || readVersion > optionsVersion)
        return true;
    qint32 readTarget = -1;
    readLegacyInt32(stream, readTarget);
    // Flag and note start from the present values because not all versions store them: version 3
    // has no flag and version 1 has no note.
    bool readFlag = legacyFlag;
    ZrAnnotation readAnnotationValue;
    QString readNote = note;
    if (readVersion <= longTailVersion) {
        readLegacyBool8(stream, readFlag);
        if (!ZrStreamChecks::isOk(stream) || !readAnnotation(stream, readAnnotationValue))
            return false;
        // This tail is read only to move the stream past it. Skipping or reordering one item would
        // shift everything behind it, including the note of version 2.
        qint32 ignored = 0;
        for (int i = 0; i < 4; ++i)
            readLegacyInt32(stream, ignored);
        QFont font;
        QColor colour;
        readLegacyFont(stream, font, colour);
        readLegacyColorRef(stream, colour);
        readLegacyInt32(stream, ignored);
        QString unused;
        readLegacyString(stream, unused);
        for (int i = 0; i < 7; ++i)
            readLegacyInt32(stream, ignored);
        // Dropped as well: in versions 1 and 2 the annotation keeps the equation options that came
        // with its own block.
        ZrEOptions ignoredOptions;
        stream >> ignoredOptions;
        if (readVersion == longTailVersion)
            stream >> readNote;
    } else {
        if (!ZrStreamChecks::isOk(stream) || !readAnnotation(stream, readAnnotationValue))
            return false;
        ZrEOptions options;
        stream >> options;
        // In version 3 the options after the block replace those read inside it.
        readAnnotationValue.options.equationOptions = options;
        // The same version stores its note differently in the two generations: as a legacy archive
        // string in format 4, as a plain stream string in format 3.
        if (formatFour)
            readLegacyString(stream, readNote);
        else
            stream >> readNote;
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    version = readVersion;
    targetId = readTarget;
    legacyFlag = readFlag;
    annotation = readAnnotationValue;
    note = readNote;
    return true;
}

void ZrEditDataAnnotation::assignFrom(const ZrEditDataAnnotation &other)
{
    // Nothing to copy from itself, so the lock and the fields are left untouched.
    if (&other == this)
        return;
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    annotation = other.annotation;
    annotation.options.equationOptions.RefreshToggle
        = other.annotation.options.equationOptions.RefreshToggle;
    note = other.note;
    legacyCornerOrder = other.legacyCornerOrder;
}
