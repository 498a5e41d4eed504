/*
 * Stateless helpers for terminated lists, text filtering, clamping and property strings. The
 * property functions all rest on one reader and one writer, which split the whole text at each
 * call and act on the first pair with the key.
 */
#include "ZrUtilities.h"

#include "ZrNumberText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

bool isInDoubleList(double x, const double *list)
{
    // A null list counts as empty. The comparison is exact, with no tolerance.
    for (; list && *list != 0.0; ++list) {
        if (*list == x)
            return true;
    }
    return false;
}

bool isInIntList(int x, const int *list)
{
    for (; list && *list != 0; ++list) {
        if (*list == x)
            return true;
    }
    return false;
}

bool isCharInList(QChar c, const QChar *list)
{
    for (; list && !list->isNull(); ++list) {
        if (*list == c)
            return true;
    }
    return false;
}

void keepOnlyChars(QString &text, const QString &allowed)
{
    text.removeIf([&allowed](QChar c) { return !allowed.contains(c); });
}

void keepLeadingChars(QString &text, const QString &allowed)
{
    qsizetype length = 0;
    while (length < text.size() && allowed.contains(text.at(length)))
        ++length;
    text.truncate(length);
}

void truncateAtChars(QString &text, const QString &stops)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (stops.contains(text.at(i))) {
            text.truncate(i);
            return;
        }
    }
}

bool isLowercaseWord(const QString &text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 'a' && c.unicode() <= 'z'; });
}

int clampInt(int value, int min, int max)
{
    return std::max(min, std::min(value, max));
}

double clampDouble(double value, double min, double max)
{
    // For a value that is not a number both comparisons are false, and min comes out.
    return std::max(min, std::min(value, max));
}

double triangleAreaFromSides(double a, double b, double c)
{
    const double a2 = a * a, b2 = b * b, c2 = c * c;
    // The root is of 16 times the squared area. Sides 3, 4, 5: the sum is 50, and 2500 - 2 * 962 =
    // 576, whose root 24 gives the area 6.
    const double sum = a2 + b2 + c2;
    return std::sqrt(sum * sum - 2 * (a2 * a2 + b2 * b2 + c2 * c2)) / 4;
}

QString propertyStringValue(const QString &props, const QString &key)
{
    const QStringList pairs = props.split(QLatin1Char(';'));
    for (const QString &pair : pairs) {
        // The value ends at a second colon: "a:b:c" gives "b" for the key "a". Values can
        // therefore hold neither ":" nor ";".
        const QStringList fields = pair.split(QLatin1Char(':'));
        if (fields.at(0) == key)
            return fields.size() > 1 ? fields.at(1) : QString();
    }
    return QString();
}

double propertyStringNumber(const QString &props, const QString &key)
{
    // A missing key gives the empty text, which reads as the sentinel.
    return parseFractionText(propertyStringValue(props, key), true);
}

void setPropertyStringValue(QString &props, const QString &key, const QString &value)
{
    // Skipping empty parts keeps an empty text from yielding a leading ";" when the first pair is
    // appended.
    QStringList pairs = props.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool found = false;
    for (QString &pair : pairs) {
        QStringList fields = pair.split(QLatin1Char(':'));
        if (fields.at(0) != key)
            continue;
        // A bare key gains a value; fields after the second are kept.
        if (fields.size() > 1)
            fields[1] = value;
        else
            fields.append(value);
        pair = fields.join(QLatin1Char(':'));
        found = true;
        // Later pairs with the same key stay as they are; the reader stops at the first one too,
        // so it sees the new value.
        break;
    }
    if (!found)
        pairs.append(key + QLatin1Char(':') + value);
    props = pairs.join(QLatin1Char(';'));
}

QString propertyStringType(const QString &props)
{
    if (props.isEmpty())
        return QString();
    return propertyStringValue(props, QStringLiteral("*PST*"));
}

void setPropertyStringType(QString &props, const QString &type)
{
    setPropertyStringValue(props, QStringLiteral("*PST*"), type);
}

void setPropertyStringNumber(QString &props, const QString &key, double x)
{
    setPropertyStringValue(props, key, formatPlainNumber(x, -1));
}
