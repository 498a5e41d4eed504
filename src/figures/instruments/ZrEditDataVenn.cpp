/*
 * Implements the stream block, the copying and the settings once for both Venn records. The shared
 * code knows no field by name: it walks the flags and texts by index, and each concrete class
 * answers with a pointer from its table of members. Reading goes through a scratch copy that is
 * stored back only after the whole block has been read. The table order is therefore also the file
 * order and has to agree with the Flag and Text enums.
 */
#include "ZrEditDataVenn.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

#include <iterator>

namespace {
constexpr qint16 currentVersion = 2;

/// What a block holds besides the base record: the scratch copy of a read.
struct VennFields
{
    // The record class is abstract and cannot be copied by value, so its fields are held here in
    // table order. QVector<bool> holds real bools, which lets the readers bind a `bool &` to each
    // entry.
    QVector<bool> flags;
    QStringList texts;
    QFont font;
    QColor colour;

    // Starts from the record's present values, so whatever a read does not assign goes back
    // unchanged in storeInto().
    explicit VennFields(const ZrVennRecord &record)
        : font(record.labelFont), colour(record.labelColor)
    {
        for (int i = 0; i < record.flagCount(); ++i)
            flags << *record.flagAt(i);
        for (int i = 0; i < record.textCount(); ++i)
            texts << *record.textAt(i);
    }

    // The target must have the same tables as the record this copy was made from, because the
    // indexes run over the target's counts without a check against the lists.
    void storeInto(ZrVennRecord &record) const
    {
        for (int i = 0; i < record.flagCount(); ++i)
            *record.flagAt(i) = flags[i];
        for (int i = 0; i < record.textCount(); ++i)
            *record.textAt(i) = texts[i];
        record.labelFont = font;
        record.labelColor = colour;
    }
};

// Looks up a member through a table of member pointers. The size N is deduced from the table, so
// the range check follows when an entry is added.
template<typename Record, typename Field, size_t N>
Field *fieldAt(Record *record, Field Record::*const (&table)[N], int index)
{
    // For the four flags of the two-set record the indexes 0 to 3 are valid; -1 and 4 give null.
    if (index < 0 || index >= int(N))
        return nullptr;
    return &(record->*table[index]);
}
} // namespace

ZrVennRecord::ZrVennRecord() : labelFont(defaultFont())
{ }

void ZrVennRecord::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Venn"));
    const QVariant font = settings.value(QStringLiteral("Font"));
    // The type test covers an absent key, which gives an invalid variant, and also a value stored
    // as another type; both end in the default.
    labelFont = font.typeId() == QMetaType::QFont ? font.value<QFont>() : defaultFont();
    const QVariant colour = settings.value(QStringLiteral("FontColor"));
    labelColor = colour.typeId() == QMetaType::QColor ? colour.value<QColor>() : QColor(Qt::black);
}

void ZrVennRecord::assignVenn(const ZrVennRecord &other)
{
    // Holds this record's lock over the base assign.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    // Bounded by both counts, because flagAt() gives null past the end of a table and the result
    // is dereferenced at once. With 4 flags on one side and 8 on the other, the first 4 would be
    // copied.
    for (int i = 0; i < flagCount() && i < other.flagCount(); ++i)
        *flagAt(i) = *other.flagAt(i);
    for (int i = 0; i < textCount() && i < other.textCount(); ++i)
        *textAt(i) = *other.textAt(i);
    labelFont = other.labelFont;
    labelColor = other.labelColor;
}

void ZrVennRecord::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion;
    // No counts are written. The reader takes them from its own class, 4 flags and 7 texts for two
    // sets or 8 and 15 for three, so a block can be read only by the class that wrote it.
    for (int i = 0; i < flagCount(); ++i)
        stream << *flagAt(i);
    for (int i = 0; i < textCount(); ++i)
        stream << *textAt(i);
    stream << labelFont << labelColor;
}

bool ZrVennRecord::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    // The base part has been read into this record by now; the scratch copy covers only the Venn
    // fields, which stay as they were if the block fails.
    VennFields fields(*this);
    if (!ZrRecordRead::versioned(
            stream, ZrRecordRead::StreamOrder, 2, fields, [&](VennFields &read, qint16) {
                // The list sizes set by the constructor decide how many flags and texts are taken
                // from the stream.
                for (bool &flag : read.flags)
                    stream >> flag;
                for (QString &text : read.texts)
                    stream >> text;
                stream >> read.font;
                readQtColor(stream, read.colour);
            }))
        return false;
    fields.storeInto(*this);
    return true;
}

bool ZrVennRecord::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream);
}

bool ZrVennRecord::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream);
}

bool ZrVennRecord::readLegacy(QDataStream &stream)
{
    // Same scheme as in readV5(), with the older encodings and a lowest version of 1; the font
    // record carries the colour as well.
    VennFields fields(*this);
    if (!ZrRecordRead::versioned(
            stream, ZrRecordRead::LegacyOrder, 1, fields, [&](VennFields &read, qint16) {
                for (bool &flag : read.flags)
                    flag = legacyBool8(stream);
                for (QString &text : read.texts)
                    text = legacyString(stream);
                readLegacyFont(stream, read.font, read.colour);
            }))
        return false;
    fields.storeInto(*this);
    return true;
}

bool *ZrEditDataVenn2::flagAt(int index)
{
    // Entries follow the Flag enum and are written in this order. Swapping two would exchange the
    // shadings of stored diagrams.
    static bool ZrEditDataVenn2::*const table[] = {&ZrEditDataVenn2::shadeAOnly,
        &ZrEditDataVenn2::shadeBOnly, &ZrEditDataVenn2::shadeAB, &ZrEditDataVenn2::shadeOutside};
    return fieldAt(this, table, index);
}

QString *ZrEditDataVenn2::textAt(int index)
{
    // Same order as the Text enum: index 1, TextAnotB, is `textanb`. The table length has to stay
    // equal to TextCount, or the loops would dereference null.
    static QString ZrEditDataVenn2::*const table[] = {&ZrEditDataVenn2::textab,
        &ZrEditDataVenn2::textanb, &ZrEditDataVenn2::textbna, &ZrEditDataVenn2::textnanb,
        &ZrEditDataVenn2::textu, &ZrEditDataVenn2::texta, &ZrEditDataVenn2::textb};
    return fieldAt(this, table, index);
}

bool *ZrEditDataVenn3::flagAt(int index)
{
    // Eight entries in the order of this class's own Flag enum; FlagOutside is 7 here but 3 in the
    // two-set record.
    static bool ZrEditDataVenn3::*const table[] = {&ZrEditDataVenn3::shadeAOnly,
        &ZrEditDataVenn3::shadeBOnly, &ZrEditDataVenn3::shadeCOnly, &ZrEditDataVenn3::shadeABnotC,
        &ZrEditDataVenn3::shadeACnotB, &ZrEditDataVenn3::shadeBCnotA, &ZrEditDataVenn3::shadeABC,
        &ZrEditDataVenn3::shadeOutside};
    return fieldAt(this, table, index);
}

QString *ZrEditDataVenn3::textAt(int index)
{
    // Follows the Text enum, where the text for all three sets comes after the one for outside:
    // index 9 is `textnanbnc`, index 10 `textabc`.
    static QString ZrEditDataVenn3::*const table[]
        = {&ZrEditDataVenn3::textabnc, &ZrEditDataVenn3::textacnb, &ZrEditDataVenn3::textbcna,
            &ZrEditDataVenn3::textab, &ZrEditDataVenn3::textac, &ZrEditDataVenn3::textbc,
            &ZrEditDataVenn3::textanbnc, &ZrEditDataVenn3::textbnanc, &ZrEditDataVenn3::textcnanb,
            &ZrEditDataVenn3::textnanbnc, &ZrEditDataVenn3::textabc, &ZrEditDataVenn3::textu,
            &ZrEditDataVenn3::texta, &ZrEditDataVenn3::textb, &ZrEditDataVenn3::textc};
    return fieldAt(this, table, index);
}
