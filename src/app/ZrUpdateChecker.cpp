/*
 * Fetches a list of versions from the server and shows a dialog for suitable newer ones. check()
 * decides whether a request is due, sendRequest() starts it, and the manager's finished signal
 * leads to replyReceived(), which parses the reply line by line. The days of the last check and
 * the last major reminder are kept in the settings. Each handled reply ends with replyHandled,
 * whether it was usable or not.
 */
#include "ZrUpdateChecker.h"

#include "ZrBuildAddresses.h"
#include "ZrHelpCommands.h"
#include "ZrInteraction.h"
#include "ZrUpdateAvailableDlg.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

namespace {
const char *const lastCheckKey = "Updates/LastCheck";
const char *const lastCheckMajorKey = "Updates/LastCheckMajor";
const char *const versionsPath = "/ZrVersions.php";

/// Whether the stored day plus days is before today; an absent or invalid
/// date counts as long ago.
bool longerAgoThan(const char *key, int days)
{
    // The comparison is strict: with 7 days and a check on day 1, day 8 is still too early and day
    // 9 is the first that counts.
    const QDate day = QSettings().value(QLatin1String(key)).value<QDate>();
    return !day.isValid() || day.addDays(days) < QDate::currentDate();
}

void storeToday(const char *key)
{
    QSettings settings;
    settings.setValue(QLatin1String(key), QDate::currentDate());
    settings.sync();
}
} // namespace

ZrUpdateChecker::ZrUpdateChecker(const QString &serverAddress, QObject *parent)
    : QObject(parent),
      manager(new QNetworkAccessManager(this)),
      m_server(ZrBuildAddresses::httpsUrl(serverAddress))
{
    connect(manager, &QNetworkAccessManager::finished, this, &ZrUpdateChecker::replyReceived);
}

void ZrUpdateChecker::check(bool force)
{
    // force skips both the user's setting and the interval.
    if (force || (updateChecksEnabled() && longerAgoThan(lastCheckKey, checkIntervalDays)))
        sendRequest();
}

void ZrUpdateChecker::sendRequest()
{
    if (m_server.isEmpty())
        return;
    // Path, query and fragment of the configured address are replaced, so its scheme, host and
    // port are what remains.
    QUrl url = m_server;
    url.setPath(QLatin1String(versionsPath));
    url.setQuery(QString());
    url.setFragment(QString());
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    request.setSslConfiguration(sslConfiguration);
    QNetworkReply *reply = manager->get(request);
    // Stops an oversized download while it is still arriving. The abort also ends in finished, so
    // replyReceived() sees it as an error.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxReplyBytes)
            reply->abort();
    });
    // The day is stored on sending, not on success, so a failed request also waits for the next
    // interval.
    storeToday(lastCheckKey);
}

bool ZrUpdateChecker::addressesAllowed(const ZrVersionRecord &record) const
{
    for (const QString &address : {record.downloadUrl, record.whatsNewUrl}) {
        const QUrl url = ZrBuildAddresses::httpsUrl(address);
        if (url.isEmpty() || url.host() != m_server.host())
            return false;
    }
    return true;
}

void ZrUpdateChecker::replyReceived(QNetworkReply *reply)
{
    // The reply is still emitting its signal here, so it is deleted later from the event loop.
    reply->deleteLater();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reading one byte past the limit tells a full reply from one that is too long: 65536 bytes
    // pass, 65537 are refused.
    const QByteArray body = reply->read(maxReplyBytes + 1);
    if (reply->error() != QNetworkReply::NoError || httpStatus != 200
        || body.size() > maxReplyBytes) {
        emit replyHandled();
        return;
    }
    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (const QString &line : lines) {
        ZrVersionRecord record;
        if (!parseVersionLine(line, record) || record.status != ZrVersionRecord::versionAvailable
            || !addressesAllowed(record))
            continue;
        // A minor number counts only within the same major: program 5.009 reports 5.010 but not
        // 5.009. This branch ignores the user's setting, so a forced check shows minor updates
        // even when checks are off, but no major ones.
        if (record.major == zrProgramMajorVersion && record.minor > zrProgramMinorVersion) {
            showUpdate(record, false);
        } else if (record.major > zrProgramMajorVersion && updateChecksEnabled()) {
            if (longerAgoThan(lastCheckMajorKey, majorReminderDays))
                showUpdate(record, true);
            storeToday(lastCheckMajorKey);
        }
    }
    emit replyHandled();
}

void ZrUpdateChecker::showUpdate(const ZrVersionRecord &record, bool majorUpgrade)
{
    // The dialog lives on the stack, so runDialog() must be finished with it on return.
    ZrUpdateAvailableDlg dialog(nullptr);
    dialog.setVersions(record.major, record.minor);
    dialog.downloadUrl = record.downloadUrl;
    dialog.whatsNewUrl = record.whatsNewUrl;
    if (majorUpgrade)
        dialog.setMajorUpgrade(record.major);
    ZrInteraction::instance().runDialog(&dialog);
}
