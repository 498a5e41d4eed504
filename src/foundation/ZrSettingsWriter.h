#pragma once

#include <QSettings>

#include <optional>

/// The settings object a writer of defaults writes through. Each QSettings
/// writes the whole store when it goes (or syncs), so a command that saves
/// many groups at once (Preferences, OK) opens a `Batch`: while one lives
/// on the thread every writer shares its object, and the store is written
/// once, when the outermost batch ends. Outside a batch each writer has an
/// object of its own. Writers leave the shared object at its root group.
class ZrSettingsWriter
{
public:
    ZrSettingsWriter();
    ZrSettingsWriter(const ZrSettingsWriter &) = delete;
    ZrSettingsWriter &operator=(const ZrSettingsWriter &) = delete;

    QSettings &settings();

    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

private:
    std::optional<QSettings> m_own;
    QSettings *m_settings = nullptr;
};
