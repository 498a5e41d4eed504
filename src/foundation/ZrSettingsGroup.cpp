#include "ZrSettingsGroup.h"

#include <QCoreApplication>
#include <QHash>
#include <QSettings>

#include <memory>
#include <optional>

namespace {
struct Kept
{
    std::unique_ptr<QSettings> settings;
    QString organization;
    QString application;
    QSettings::Format format = QSettings::NativeFormat;
};
/// The values kept while a KeptValues scope lives: each key read, with its
/// value, or none when the store holds no such key.
struct KeptValueTable
{
    int scopes = 0;
    QHash<QString, std::optional<QVariant>> values;
};

KeptValueTable &keptValues()
{
    thread_local KeptValueTable table;
    return table;
}

/// The kept entry of a key, read from the store when first asked.
const std::optional<QVariant> &keptValue(QSettings &settings, const QString &key)
{
    QHash<QString, std::optional<QVariant>> &values = keptValues().values;
    auto found = values.constFind(key);
    if (found == values.constEnd())
        found = values.insert(key,
            settings.contains(key) ? std::optional<QVariant>(settings.value(key)) : std::nullopt);
    return *found;
}
} // namespace

ZrSettingsGroup::KeptValues::KeptValues()
{
    ++keptValues().scopes;
}

ZrSettingsGroup::KeptValues::~KeptValues()
{
    KeptValueTable &table = keptValues();
    if (--table.scopes == 0)
        table.values.clear();
}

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
    if (keptValues().scopes == 0)
        return m_settings.value(keyOf(key), fallback);
    const std::optional<QVariant> &kept = keptValue(m_settings, keyOf(key));
    return kept ? *kept : fallback;
}

bool ZrSettingsGroup::contains(const QString &key) const
{
    if (keptValues().scopes == 0)
        return m_settings.contains(keyOf(key));
    return keptValue(m_settings, keyOf(key)).has_value();
}
