#include "ZrSettingsGroup.h"

#include <QCoreApplication>
#include <QHash>
#include <QSettings>

#include <any>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace {
struct Kept
{
    std::unique_ptr<QSettings> settings;
    QString organization;
    QString application;
    QSettings::Format format = QSettings::NativeFormat;
};
/// The values kept while a KeptValues scope lives, per group: each key
/// read, with its value, or none when the store holds no such key. A new
/// outermost scope starts a new generation, which the groups' pointers to
/// their tables check.
struct KeptValueTable
{
    int scopes = 0;
    quint64 generation = 0;
    QHash<QString, std::shared_ptr<ZrSettingsGroup::KeptGroup>> groups;
    std::unordered_map<std::type_index, std::any> objects;
};

KeptValueTable &keptValues()
{
    thread_local KeptValueTable table;
    return table;
}
} // namespace

ZrSettingsGroup::KeptValues::KeptValues()
{
    KeptValueTable &table = keptValues();
    if (table.scopes++ == 0)
        ++table.generation;
}

ZrSettingsGroup::KeptValues::~KeptValues()
{
    KeptValueTable &table = keptValues();
    if (--table.scopes == 0) {
        table.groups.clear();
        table.objects.clear();
    }
}

std::any *ZrSettingsGroup::keptSlot(const std::type_info &type)
{
    KeptValueTable &table = keptValues();
    return table.scopes == 0 ? nullptr : &table.objects[std::type_index(type)];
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
    const std::optional<QVariant> &kept = keptValue(key);
    return kept ? *kept : fallback;
}

bool ZrSettingsGroup::contains(const QString &key) const
{
    if (keptValues().scopes == 0)
        return m_settings.contains(keyOf(key));
    return keptValue(key).has_value();
}

const std::optional<QVariant> &ZrSettingsGroup::keptValue(const QString &key) const
{
    KeptValueTable &table = keptValues();
    if (!m_kept || m_keptGeneration != table.generation) {
        std::shared_ptr<KeptGroup> &group = table.groups[m_prefix];
        if (!group)
            group = std::make_shared<KeptGroup>();
        m_kept = group;
        m_keptGeneration = table.generation;
    }
    auto found = m_kept->constFind(key);
    if (found == m_kept->constEnd()) {
        const QString full = keyOf(key);
        found = m_kept->insert(key,
            m_settings.contains(full) ? std::optional<QVariant>(m_settings.value(full))
                                      : std::nullopt);
    }
    return *found;
}
