#pragma once

#include <QString>
#include <QTest>

/// Sets up the process for a test: offscreen platform, settings isolated in
/// a temporary folder (INI format, also XDG_CONFIG_HOME), the C locale as
/// default and a scripted ZrFakeInteraction as the dialog seam.
namespace ZrTestApp {
/// Must run before the QApplication is constructed.
void prepareEnvironment();
/// Runs after the QApplication exists.
void prepareApplication();
/// The temporary folder that holds this process's settings.
QString settingsFolder();
/// Removes every settings file written so far.
void clearSettings();
} // namespace ZrTestApp

/// Main function for a widget-capable test class.
#define ZR_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        ZrTestApp::prepareEnvironment();                                                           \
        QApplication app(argc, argv);                                                              \
        ZrTestApp::prepareApplication();                                                           \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
