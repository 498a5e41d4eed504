/*
 * Gives a test process its own settings folder, home folder and locale before the application
 * object exists, then names the application and installs the scripted dialog seam once it does.
 * Both the folder and the fake are function-local statics, created on first use and kept until the
 * process exits. Clearing empties the folder but keeps its path.
 */
#include "ZrTestApp.h"

#include "ZrFakeInteraction.h"
#include "ZrLength.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

namespace {
QTemporaryDir *settingsDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zrtest-XXXXXX"));
    return &dir;
}

ZrFakeInteraction &fakeInteraction()
{
    static ZrFakeInteraction fake;
    return fake;
}
} // namespace

void ZrTestApp::prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString folder = settingsFolder();
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    qputenv("HOME", folder.toLocal8Bit());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + "/system");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder + "/system");
    QLocale::setDefault(QLocale::c());
}

void ZrTestApp::prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZrTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZrTest"));
    ZrInteraction::setInstance(&fakeInteraction());
}

QString ZrTestApp::settingsFolder()
{
    return settingsDir()->path();
}

void ZrTestApp::clearSettings()
{
    // Emptied through QSettings first, since its in-process cache could otherwise still answer
    // with values whose files are gone.
    QSettings().clear();
    QDir dir(settingsFolder());
    dir.removeRecursively();
    // The folder must exist again under the same path, which the environment and QSettings still
    // name.
    dir.mkpath(QStringLiteral("."));
    // Values the program keeps once read follow the cleared settings.
    ZrLength::reloadMeasurementUnit();
}
