#pragma once

#include "ZrShellComponents.h"

#include <QUrl>

/// The Help menu's commands: the help file and manuals of the program's
/// folder, the two registration pages and the switch of the automatic
/// update check. Every address goes to the desktop through the dialog seam.
class ZrHelpCommands : public ZrHelpComponent
{
public:
    /// The pages count only as https addresses; others are left out.
    ZrHelpCommands(const QString &newsletterPage, const QString &tutorialsPage);

    bool helpFileExists(const QString &path) override;
    void readFile() override;
    void readPDF() override;
    void readWhatsNew() override;
    void readQuickRef() override;
    void registerOstrelNews() override;
    void registerEmailTutes() override;
    void checkForUpdates() override;
    bool offersNewsletter() const override { return !m_newsletter.isEmpty(); }
    bool offersTutorials() const override { return !m_tutorials.isEmpty(); }

    /// The text with every "%APP%" replaced by the program's folder.
    QString programPath(const QString &text) const;
    /// The local file of the "%APP%" path as a URL.
    QUrl helpFileUrl(const QString &path) const;

    /// The program's folder ("/" separators); tests set another.
    QString programFolder;

private:
    void openHelpFile(const QString &path);

    QUrl m_newsletter;
    QUrl m_tutorials;
};

/// Whether automatic update checks are on: "CheckForUpdates" of group
/// "Updates", true while absent.
bool updateChecksEnabled();
