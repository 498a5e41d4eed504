/*
 * Turns "%APP%" paths into local file URLs and hands them, like the two web pages, to
 * ZrInteraction to open. The update-check switch is kept in QSettings alone, so
 * updateChecksEnabled and checkForUpdates share it through one key.
 */
#include "ZrHelpCommands.h"

#include "ZrBuildAddresses.h"
#include "ZrGlobals.h"
#include "ZrInteraction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {
const char *const checkForUpdatesKey = "Updates/CheckForUpdates";
} // namespace

bool updateChecksEnabled()
{
    // A default QSettings finds its store by the application's organization and name, so these
    // must be set before the call.
    return QSettings().value(QLatin1String(checkForUpdatesKey), true).toBool();
}

ZrHelpCommands::ZrHelpCommands(const QString &newsletterPage, const QString &tutorialsPage)
    : programFolder(QCoreApplication::applicationDirPath()),
      m_newsletter(ZrBuildAddresses::httpsUrl(newsletterPage)),
      m_tutorials(ZrBuildAddresses::httpsUrl(tutorialsPage))
{ }

QString ZrHelpCommands::programPath(const QString &text) const
{
    // replace changes the string in place, hence the copy. With programFolder "/opt/zr",
    // "%APP%/a.pdf" becomes "/opt/zr/a.pdf".
    QString path = text;
    return path.replace(QStringLiteral("%APP%"), programFolder);
}

QUrl ZrHelpCommands::helpFileUrl(const QString &path) const
{
    // A local-file URL: three slashes before an absolute path, blanks and
    // other characters encoded.
    return QUrl::fromLocalFile(programPath(path));
}

bool ZrHelpCommands::helpFileExists(const QString &path)
{
    // A folder of that name counts as absent too.
    return QFileInfo(programPath(path)).isFile();
}

void ZrHelpCommands::openHelpFile(const QString &path)
{
    // Handed over even when missing; the menu lists only present files.
    ZrInteraction::instance().openUrl(helpFileUrl(path));
}

void ZrHelpCommands::readFile()
{
    openHelpFile(gHelpFile);
}

void ZrHelpCommands::readPDF()
{
    openHelpFile(gManualFile);
}

void ZrHelpCommands::readWhatsNew()
{
    openHelpFile(gWhatsNewFile);
}

void ZrHelpCommands::readQuickRef()
{
    openHelpFile(gQuickCardFile);
}

void ZrHelpCommands::registerOstrelNews()
{
    if (!m_newsletter.isEmpty())
        ZrInteraction::instance().openUrl(m_newsletter);
}

void ZrHelpCommands::registerEmailTutes()
{
    if (!m_tutorials.isEmpty())
        ZrInteraction::instance().openUrl(m_tutorials);
}

void ZrHelpCommands::checkForUpdates()
{
    QSettings settings;
    // Flips the switch: an absent key reads as true, so the first call stores 0 and the next 1.
    settings.setValue(QLatin1String(checkForUpdatesKey), updateChecksEnabled() ? 0 : 1);
    settings.sync();
}
