#pragma once

#include "ZrPen.h"
#include "ZrSettingsGroup.h"
#include "ZrUtilities.h"

#include <QSettings>
#include <QString>
#include <QVariant>

/// Readers of the settings store shared by the axis, grid and plane option
/// records: each key with the record's fixed default.
namespace ZrAxesSettings {

/// The stored value; the fallback when it is absent or unreadable (a text
/// longer than any the program writes).
inline QVariant valueOf(const QSettings &settings, const char *key, const QVariant &fallback)
{
    QVariant stored = settings.value(QLatin1String(key), fallback);
    return ZrSettingsGroup::readable(stored) ? stored : fallback;
}

inline bool boolValue(const QSettings &settings, const char *key, bool fallback)
{
    return valueOf(settings, key, fallback).toBool();
}

/// Clamped to low..high; a value that is no number counts as 0 (the store's
/// integer conversion).
inline int intValue(const QSettings &settings, const char *key, int fallback, int low, int high)
{
    return clampInt(valueOf(settings, key, fallback).toInt(), low, high);
}

inline double doubleValue(
    const QSettings &settings, const char *key, double fallback, double low, double high)
{
    return clampDouble(valueOf(settings, key, fallback).toDouble(), low, high);
}

inline QString stringValue(const QSettings &settings, const char *key, const QString &fallback)
{
    return valueOf(settings, key, fallback).toString();
}

/// A value of type T, or the fallback when the stored value is of another
/// kind (a text where a pen belongs).
template<typename T> T typedValue(const QSettings &settings, const char *key, const T &fallback)
{
    const QVariant value = valueOf(settings, key, QVariant::fromValue(fallback));
    return value.canConvert<T>() ? value.value<T>() : fallback;
}

/// The stored QPen assigned to a ZrPen (width in points from 96 dpi, rounded
/// to a quarter point); the fallback pen is fallbackPt points of colour.
inline void readPen(const QSettings &settings, const char *key, ZrPen &pen, double fallbackPt,
    const QColor &colour = Qt::black)
{
    ZrPen fallback;
    fallback.pen.setColor(colour);
    fallback.setWidthPt(fallbackPt);
    pen = typedValue<QPen>(settings, key, fallback.pen);
}

inline void writePen(QSettings &settings, const char *key, const ZrPen &pen)
{
    settings.setValue(QLatin1String(key), QVariant::fromValue(pen.pen));
}

} // namespace ZrAxesSettings
