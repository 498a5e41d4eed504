#pragma once

#include "ZrConnectTarget.h"

#include <QString>

// Components of the main window that their own libraries install. The window
// holds each through one nullable pointer; while one is missing its commands
// do nothing and their actions stay disabled.

/// Office integration: connected documents, embedded objects and the scripts
/// that exchange pictures with office programs.
class ZrOfficeComponent
{
public:
    virtual ~ZrOfficeComponent() = default;

    /// Opens a document of the program's own type, or any other file
    /// through its companion document.
    virtual void openRelatedFile(const QString &path) = 0;
    /// Opens or starts the embedded object of the command line.
    virtual void openOLEFile() = 0;
    /// The connect button: connects to the default target.
    virtual void connectToFile() = 0;
    /// The connect commands of the Tools and Connect menus.
    virtual void connectTo(ZrConnectTarget target) = 0;
    virtual void connectToOther() = 0;
    virtual void connectBreak() = 0;
    virtual void copyWordTemplateFileToUserProfile() = 0;
    virtual void saveDefaultConnect() = 0;
    virtual void openConnectedFolder() = 0;
    virtual void extractFromWordOLE() = 0;
    virtual void mergeOLEConvertFiles(QString &path) = 0;
    /// Opens a document that an office script has announced.
    virtual void takeExchangeFile() = 0;
    /// Writes the embedded object's status ("UP" or "NO").
    virtual void writeOleStatus(const QString &status) = 0;
    /// The insert (Word, PowerPoint) or paste (Pages, Keynote) script that
    /// hands the returned picture to the connected program.
    virtual void runReturnScript(ZrConnectTarget target) = 0;
};

/// Help files, manuals and registration pages.
class ZrHelpComponent
{
public:
    virtual ~ZrHelpComponent() = default;

    /// Whether a help file of the program's folder exists.
    virtual bool helpFileExists(const QString &name) = 0;
    virtual void readFile() = 0;
    virtual void readPDF() = 0;
    virtual void readWhatsNew() = 0;
    virtual void readQuickRef() = 0;
    virtual void registerOstrelNews() = 0;
    virtual void registerEmailTutes() = 0;
    virtual void checkForUpdates() = 0;
};

/// The update checker.
class ZrUpdateComponent
{
public:
    virtual ~ZrUpdateComponent() = default;

    /// Checks at once (now) or when the weekly schedule allows.
    virtual void check(bool now) = 0;
};

/// The about box.
class ZrAboutComponent
{
public:
    virtual ~ZrAboutComponent() = default;

    virtual void about() = 0;
};
