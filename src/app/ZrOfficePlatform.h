#pragma once

#include "ZrConnectTarget.h"

#include <QString>

#include <memory>

/// What office integration needs of the desktop it runs on: the two script
/// runners, the word processor's start-up folder and the connect targets
/// that have a program to talk to.
class ZrOfficePlatform
{
public:
    virtual ~ZrOfficePlatform() = default;

    /// Runs a VBScript text through the Windows script host and returns when
    /// it has ended; its output is discarded.
    virtual void runWindowsScript(const QString &script) = 0;
    /// Runs an AppleScript text and returns when it has ended; its output is
    /// discarded.
    virtual void runAppleScript(const QString &script) = 0;
    /// The folder (ending in "/") the word processor loads templates from at
    /// start; empty when there is none.
    virtual QString wordStartupFolder() const = 0;
    /// Whether the connect target is offered here.
    virtual bool offersTarget(ZrConnectTarget target) const = 0;

    /// The platform of the running system.
    static std::unique_ptr<ZrOfficePlatform> createDefault();
};

/// Linux: no script host and no start-up folder. Only "another file" and
/// LibreOffice are offered; a connect through a script finds no exchange
/// file.
class ZrLinuxOfficePlatform : public ZrOfficePlatform
{
public:
    void runWindowsScript(const QString &) override { }
    void runAppleScript(const QString &) override { }
    QString wordStartupFolder() const override { return QString(); }
    bool offersTarget(ZrConnectTarget target) const override
    {
        return target == ConnectOtherFile || target == ConnectLibreOffice;
    }
};
