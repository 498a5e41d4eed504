#include "ZrSettingsGroup.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace {
struct Kept
{
    std::unique_ptr<QSettings> settings;
    QString organization;
    QString application;
    QSettings::Format format = QSettings::NativeFormat;
};
} // namespace

QSettings &ZrSettingsGroup::shared()
{
    thread_local Kept kept;
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QSettings::Format format = QSettings::defaultFormat();
    if (!kept.settings || organization != kept.organization || application != kept.application
        || format != kept.format) {
        kept.settings.reset();
        kept.settings = std::make_unique<QSettings>();
        kept.organization = organization;
        kept.application = application;
        kept.format = format;
    }
    return *kept.settings;
}

ZrSettingsGroup::ZrSettingsGroup(const QString &group)
    : m_prefix(group.isEmpty() ? QString() : group + QLatin1Char('/')), m_settings(shared())
{ }

QString ZrSettingsGroup::keyOf(const QString &key) const
{
    return m_prefix.isEmpty() ? key : m_prefix + key;
}

QVariant ZrSettingsGroup::value(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(keyOf(key), fallback);
}

bool ZrSettingsGroup::contains(const QString &key) const
{
    return m_settings.contains(keyOf(key));
}
