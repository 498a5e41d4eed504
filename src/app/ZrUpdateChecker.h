#pragma once

#include "ZrShellComponents.h"
#include "ZrVersionRecord.h"

#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

/// Asks the version server whether a newer version exists and tells the
/// user in the update dialog. One asynchronous GET per check; the reply is
/// handled in the GUI thread when it arrives.
class ZrUpdateChecker : public QObject, public ZrUpdateComponent
{
    Q_OBJECT

public:
    /// The largest reply read; a longer one is aborted and shows nothing.
    static constexpr qint64 maxReplyBytes = 64 * 1024;
    static constexpr int checkIntervalDays = 7;
    static constexpr int majorReminderDays = 30;

    /// Only an https address counts; with any other, or none, no request
    /// is ever sent.
    explicit ZrUpdateChecker(const QString &serverAddress, QObject *parent = nullptr);

    /// Now with force; otherwise only while checks are on and the last
    /// check is more than a week old.
    void check(bool force) override;
    void sendRequest();
    /// The version line's two addresses are https on the server's host.
    bool addressesAllowed(const ZrVersionRecord &record) const;

    /// Certificate checks of every request (tests trust their own server).
    QSslConfiguration sslConfiguration = QSslConfiguration::defaultConfiguration();
    /// Milliseconds without data before a request is given up.
    int transferTimeoutMs = 30000;

signals:
    /// A reply was handled (after any dialog it showed).
    void replyHandled();

public slots:
    void replyReceived(QNetworkReply *reply);

private:
    void showUpdate(const ZrVersionRecord &record, bool majorUpgrade);

    QNetworkAccessManager *manager;
    QUrl m_server;
};
