#pragma once

#include <QDir>
#include <QSettings>
#include <QString>

/// Points the application's settings at an INI store of the target's own
/// under the temporary folder, so that runs neither read nor change the
/// user's settings.
inline void keepSettingsApart(const char *target)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
        QDir::tempPath() + QLatin1Char('/') + QLatin1String(target));
}
