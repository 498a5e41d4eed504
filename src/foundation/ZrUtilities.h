#pragma once

#include <QChar>
#include <QString>

/// Membership in a list terminated by 0.0 (the terminator is no member).
bool isInDoubleList(double x, const double *list);
/// Membership in a list terminated by 0.
bool isInIntList(int x, const int *list);
/// Membership in a list terminated by a zero character.
bool isCharInList(QChar c, const QChar *list);

/// Removes every character of text that is not in allowed (case-sensitive).
void keepOnlyChars(QString &text, const QString &allowed);
/// Cuts text to its longest prefix of characters in allowed.
void keepLeadingChars(QString &text, const QString &allowed);
/// Cuts text before its first character that is in stops.
void truncateAtChars(QString &text, const QString &stops);
/// True when every character is a lower-case ASCII letter (the empty text too).
bool isLowercaseWord(const QString &text);

/// max(min, min(value, max)): min wins when min > max.
int clampInt(int value, int min, int max);
double clampDouble(double value, double min, double max);
/// Heron's formula in squared form; not a number when the sides cannot form
/// a triangle.
double triangleAreaFromSides(double a, double b, double c);

/// Property strings: pairs "key:value" separated by ";". The key "*PST*"
/// holds the record type.
QString propertyStringValue(const QString &props, const QString &key);
/// The value read as number text; a missing key or an unreadable value gives
/// the sentinel 1000000000001.2.
double propertyStringNumber(const QString &props, const QString &key);
/// Replaces the value of the first pair with the key, or appends the pair;
/// empty pairs are dropped.
void setPropertyStringValue(QString &props, const QString &key, const QString &value);
void setPropertyStringNumber(QString &props, const QString &key, double x);
QString propertyStringType(const QString &props);
void setPropertyStringType(QString &props, const QString &type);
