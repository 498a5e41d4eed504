/*
 * Splits one semicolon-separated reply line and fills a record from it, with all checks made
 * before any field is stored.
 */
#include "ZrVersionRecord.h"

#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QStringList>

namespace {
constexpr int minimumFieldCount = 8;

/// The field as an int; false when it is not a number.
bool readNumber(const QString &field, qint32 &value)
{
    const double number = parseFractionText(field, true);
    if (number == zrMissingValue)
        return false;
    value = truncatedToInt(number);
    return true;
}
} // namespace

bool parseVersionLine(const QString &line, ZrVersionRecord &record)
{
    // Set before any check, so that each early return leaves notVersionLine; the other members
    // then keep what the caller had in them.
    record.status = ZrVersionRecord::notVersionLine;
    const QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() < minimumFieldCount || fields[0] != QLatin1String("VER"))
        return false;
    qint32 status = 0;
    qint32 major = 0;
    qint32 minor = 0;
    // Read into locals, so a bad minor cannot leave a new major behind.
    if (!readNumber(fields[1], status) || !readNumber(fields[3], major)
        || !readNumber(fields[4], minor))
        return false;
    record.status = status;
    record.name = fields[2];
    record.major = major;
    record.minor = minor;
    record.downloadUrl = fields[5];
    record.whatsNewUrl = fields[6];
    return true;
}
