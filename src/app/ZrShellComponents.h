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
    /// through its companion document; false when nothing was opened.
    virtual bool openRelatedFile(const QString &path) = 0;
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
    /// Merges the converted objects waiting for the document; false when
    /// there was none.
    virtual bool mergeOLEConvertFiles(QString &path) = 0;
    /// Opens a document that an office script has announced; false when
    /// none was announced or it could not be opened.
    virtual bool takeExchangeFile() = 0;
    /// Writes the embedded object's status ("UP" or "NO").
    virtual void writeOleStatus(const QString &status) = 0;
    /// The insert (Word, PowerPoint) or paste (Pages, Keynote) script that
    /// hands the returned picture to the connected program.
    virtual void runReturnScript(ZrConnectTarget target) = 0;
    /// Whether the connect target has a program here; the commands of the
    /// others are hidden from the menus.
    virtual bool offersTarget(ZrConnectTarget) const { return true; }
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
    /// Whether each registration page has an address.
    virtual bool offersNewsletter() const { return true; }
    virtual bool offersTutorials() const { return true; }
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
