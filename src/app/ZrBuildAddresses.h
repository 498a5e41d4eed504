#pragma once

#include <QString>
#include <QUrl>

/// The web addresses the program is built with (CMake cache values
/// ZR_VERSION_SERVER, ZR_NEWSLETTER_URL and ZR_TUTORIALS_URL), empty unless
/// set: a program built without them sends nothing and shows no web entry.
namespace ZrBuildAddresses {
QString versionServer();
QString newsletterPage();
QString tutorialsPage();

/// The text as a URL when it is a valid https address with a host (strict
/// parsing); an empty URL otherwise.
QUrl httpsUrl(const QString &text);
} // namespace ZrBuildAddresses
