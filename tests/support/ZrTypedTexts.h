#pragma once

#include <QList>
#include <QString>

#include <limits>
#include <optional>

/// A text typed into a numeric field, with the number it means (written out
/// here, independently of the program's reader); none: a text that is no
/// number.
struct TypedText
{
    QString text;
    std::optional<double> meaning;
    /// Only where an end may be infinite.
    bool infinite = false;
};

/// The texts every numeric field is given.
inline QList<TypedText> typedTexts()
{
    const double pi = 3.14159265358979323846;
    const double inf = std::numeric_limits<double>::infinity();
    return {{QString(), std::nullopt}, {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("0"), 0.0}, {QStringLiteral("-1"), -1.0}, {QStringLiteral("6"), 6.0},
        {QStringLiteral("2.5"), 2.5}, {QStringLiteral("1e300"), 1e300},
        {QStringLiteral("1e-300"), 1e-300}, {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt}, {QString::fromUtf16(u"\u03c0"), pi},
        {QString::fromUtf16(u"2\u03c0/3"), 2 * pi / 3},
        {QString::fromUtf16(u"-\u221e"), -inf, true}, {QStringLiteral("1,5"), 1.5}};
}

/// The number a field that takes no infinity reads from the text.
inline std::optional<double> readable(const TypedText &typed)
{
    if (!typed.meaning || typed.infinite)
        return std::nullopt;
    return typed.meaning;
}
