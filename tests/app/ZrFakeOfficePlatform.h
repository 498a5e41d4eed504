#pragma once

#include "ZrOfficePlatform.h"

#include <QList>
#include <QStringList>

#include <functional>

/// An office platform for tests: records every script, offers the targets
/// it is given and plays the office side through onScript (which writes the
/// files the office programs would write).
class ZrFakeOfficePlatform : public ZrOfficePlatform
{
public:
    void runWindowsScript(const QString &script) override
    {
        windowsScripts << script;
        if (onScript)
            onScript(script);
    }
    void runAppleScript(const QString &script) override
    {
        appleScripts << script;
        if (onScript)
            onScript(script);
    }
    QString wordStartupFolder() const override { return startupFolder; }
    bool offersTarget(ZrConnectTarget target) const override { return offered.contains(target); }

    QStringList windowsScripts;
    QStringList appleScripts;
    std::function<void(const QString &)> onScript;
    QString startupFolder;
    QList<ZrConnectTarget> offered {ConnectWord, ConnectPowerPoint, ConnectPages, ConnectKeynote,
        ConnectOtherFile, ConnectOneNote, ConnectLibreOffice};
};
