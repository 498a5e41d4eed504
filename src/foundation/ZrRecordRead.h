#pragma once

#include <QDataStream>

#include <type_traits>
#include <utility>

/// The checked read every style and option record reads itself with. A
/// record's block starts with its qint16 version; a damaged stream stops the
/// read; the fields go into a scratch copy of the record, which replaces the
/// record only when the block was read whole on a healthy stream. So a
/// damaged block leaves the record as it was and says so through the
/// stream's status.
namespace ZrRecordRead {
/// How a block's version is stored: in the stream's byte order (the current
/// format) or little-endian (the older archive).
enum VersionOrder { StreamOrder, LegacyOrder };

bool isOk(const QDataStream &stream);
/// Sets ReadCorruptData (an earlier error is kept).
void markDamaged(QDataStream &stream);
/// markDamaged for a field the record's reader refused (a value out of its
/// range), named so to the reading context.
void refuseValue(QDataStream &stream);
/// False when the stream is or becomes damaged; a damaged stream is not
/// read.
bool readVersion(QDataStream &stream, VersionOrder order, qint16 &version);

namespace detail {
template<typename Record, typename = void> struct HasAssignFrom : std::false_type
{
};
template<typename Record>
struct HasAssignFrom<Record,
    std::void_t<decltype(std::declval<Record &>().assignFrom(std::declval<const Record &>()))>>
    : std::true_type
{
};

/// Runs fields; a bool answer of false is damage.
template<typename Fields, typename... Args> bool runFields(Fields &fields, Args &&...args)
{
    if constexpr (std::is_same_v<decltype(fields(std::forward<Args>(args)...)), bool>) {
        return fields(std::forward<Args>(args)...);
    } else {
        fields(std::forward<Args>(args)...);
        return true;
    }
}
} // namespace detail

/// Copies a whole record: through its `assignFrom` where it has one (the
/// families keep fields such as `locked` there), else by assignment.
template<typename Record> void assignRecord(Record &to, const Record &from)
{
    if constexpr (detail::HasAssignFrom<Record>::value)
        to.assignFrom(from);
    else
        to = from;
}

namespace detail {
template<typename Record, typename Fields>
bool readScratch(QDataStream &stream, Record &record, Record &scratch, Fields &fields)
{
    if (!runFields(fields, scratch)) {
        refuseValue(stream);
        return false;
    }
    if (!isOk(stream))
        return false;
    assignRecord(record, scratch);
    return true;
}
} // namespace detail

/// Reads a block's fields into a scratch copy of record: fields(scratch).
/// The copy is made as `assignRecord` copies (a record with `assignFrom` is
/// default-constructed first, any other copy-constructed). Fields may answer
/// bool; false means the rest of the stream is misaligned and marks it
/// damaged. The copy replaces record only when fields did not fail and the
/// stream is still Ok; answers that.
template<typename Record, typename Fields>
bool intoCopy(QDataStream &stream, Record &record, Fields &&fields)
{
    if (!isOk(stream))
        return false;
    if constexpr (detail::HasAssignFrom<Record>::value) {
        Record scratch;
        scratch.assignFrom(record);
        return detail::readScratch(stream, record, scratch, fields);
    } else {
        Record scratch(record);
        return detail::readScratch(stream, record, scratch, fields);
    }
}

/// The version gate before `intoCopy`: reads the block's version; a damaged
/// stream answers false; a version below firstWithFields holds no fields
/// (true, the record as it was); otherwise fields(scratch, version).
template<typename Record, typename Fields>
bool versioned(QDataStream &stream, VersionOrder order, qint16 firstWithFields, Record &record,
    Fields &&fields)
{
    qint16 version = 0;
    if (!readVersion(stream, order, version))
        return false;
    if (version < firstWithFields)
        return true;
    return intoCopy(stream, record,
        [&](Record &scratch) { return detail::runFields(fields, scratch, version); });
}
} // namespace ZrRecordRead
