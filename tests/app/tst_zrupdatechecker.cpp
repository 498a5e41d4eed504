/*
 * Drives ZrUpdateChecker against scripted HTTPS replies and compares the requests sent, the
 * dialogs shown, the links opened and the dates stored in QSettings. A test scripts a
 * VersionServer with answer(), points a checker at its address, queues dialog handlers in
 * ZrFakeInteraction, sends the check and waits for the reply before comparing. The server runs in
 * the test's own thread, so it answers only while a wait turns the event loop. Settings and the
 * fake interaction outlive a single test, so init() resets both before each data row.
 */
#include "ZrUpdateChecker.h"

#include "ZrFakeInteraction.h"
#include "ZrTestApp.h"
#include "ZrUpdateAvailableDlg.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

// The update check against a version server on the loopback interface,
// which serves a test-only certificate that only these tests trust.

namespace {
// Yields an empty array when the file can't be found or opened, so a missing certificate or key
// shows up later, in the TLS handshake.
QByteArray testData(const char *name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSslCertificate testCertificate()
{
    return QSslCertificate(testData("update-test-cert.pem"), QSsl::Pem);
}

/// An HTTPS server on 127.0.0.1 that answers every request with one
/// scripted response and records the request lines.
class VersionServer : public QObject
{
public:
    VersionServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(testCertificate());
        configuration.setPrivateKey(QSslKey(testData("update-test-key.pem"), QSsl::Rsa));
        server.setSslConfiguration(configuration);
        // QSslServer emits this signal once the handshake is done, so a client that rejects the
        // certificate is not served. The loop drains the queue because several connections may be
        // pending.
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
        // Port 0 lets the system pick a free port, so two servers can run side by side; address()
        // reads back the chosen one.
        server.listen(QHostAddress::LocalHost, 0);
    }

    QString address() const
    {
        return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort());
    }

    // Replaces the scripted response, so call it before the request arrives. Extra headers are
    // spliced in ahead of Content-Length, so each one must end in "\r\n".
    void answer(const QByteArray &body, int status = 200, const QByteArray &headers = {})
    {
        response = "HTTP/1.1 " + QByteArray::number(status)
            + " Answer\r\nContent-Type: text/plain\r\n" + headers + "Content-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QSslServer server;
    QByteArray response;
    QList<QByteArray> requests;

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces, so bytes are collected per socket until the blank
            // line that ends the headers.
            buffer[socket] += socket->readAll();
            const QByteArray &received = buffer[socket];
            if (!received.contains("\r\n\r\n"))
                return;
            // The reference points into the hash, so the request line has to be copied out before
            // the entry is removed.
            requests << received.left(received.indexOf("\r\n"));
            buffer.remove(socket);
            socket->write(response);
            // The close waits until the written response has gone out, and the disconnected signal
            // then deletes the socket.
            socket->disconnectFromHost();
        });
    }

    QHash<QTcpSocket *, QByteArray> buffer;
};

/// What the update dialog showed.
struct Shown
{
    QString title;
    QString text;
    QString versions;
};

/// Records each update dialog and presses its two buttons and OK.
QList<Shown> *scriptUpdateDialogs(int count)
{
    // The list is static so that the queued handlers and the returned pointer stay valid after
    // this function returns. Each call clears it, so the result of an earlier call is overwritten.
    static QList<Shown> shown;
    shown.clear();
    for (int index = 0; index < count; ++index) {
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *dialog) {
            // Any other kind of dialog is rejected and leaves no entry in the list.
            auto *update = qobject_cast<ZrUpdateAvailableDlg *>(dialog);
            if (!update)
                return int(QDialog::Rejected);
            shown << Shown {update->titleLabel->text(), update->newVersionLabel->text(),
                update->versionLabel->text()};
            // Download comes before What's New because replies() expects the opened links in that
            // order. OK comes last, and result() is read after it.
            update->downloadButton->click();
            update->whatsNewButton->click();
            update->okButton->click();
            return update->result();
        };
    }
    return &shown;
}

// A missing key gives a null date, which equals QDate(), so callers can also compare against "not
// stored".
QDate storedDate(const char *key)
{
    return QSettings().value(QLatin1String(key)).value<QDate>();
}

// The scripted links carry no port while address() does, so the rows that expect a dialog also
// show that a link may differ from the server in its port.
const QString host = QStringLiteral("https://127.0.0.1");
} // namespace

class tst_ZrUpdateChecker : public QObject
{
    Q_OBJECT

    /// A checker of the server that trusts the test certificate.
    std::unique_ptr<ZrUpdateChecker> checkerOf(const VersionServer &server)
    {
        auto checker = std::make_unique<ZrUpdateChecker>(server.address());
        // The handshake succeeds only because the test certificate is added here;
        // untrustedCertificateShowsNothing() leaves this out.
        checker->sslConfiguration.addCaCertificate(testCertificate());
        // Shorter than the 30000 ms that checkAndWait() allows, so a stalled transfer is cut off
        // before the wait gives up.
        checker->transferTimeoutMs = 20000;
        return checker;
    }

    /// Sends the check and waits for its reply to be handled.
    void checkAndWait(ZrUpdateChecker &checker, bool force = true)
    {
        // The spy must exist before the check is sent, or an early signal would be missed.
        QSignalSpy handled(&checker, &ZrUpdateChecker::replyHandled);
        checker.check(force);
        QVERIFY(handled.wait(30000));
    }

private slots:
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An invalid QVariant leaves the setting absent, which is a different case from a stored
        // false.
        QTest::addColumn<QVariant>("checksOn");
        // A value of -1 means that no reminder date is stored beforehand.
        QTest::addColumn<int>("remindedDaysAgo");
        QTest::addColumn<QStringList>("shown");
        // True when the major reminder date must be today after the check.
        QTest::addColumn<bool>("majorStored");
        const QByteArray urls = "https://127.0.0.1/download;https://127.0.0.1/news";
        const auto line = [&urls](const char *head, const char *tail = ";x") {
            return QByteArray(head) + ';' + urls + tail;
        };
        // The minor number is padded to three digits, so 10 shows as 5.010 next to the current
        // 5.009.
        const QString minor10 = QStringLiteral(
            "Update Available|A new version of Zr Draw is available for download.|Current Version "
            "5.009   -  New Version  5.010");
        const QString major6 = QStringLiteral(
            "Zr Draw 6 Available|A new MAJOR version update is available for download|Current "
            "Version 5.009   -  New Version  6.000");
        const QVariant absent;
        QTest::newRow("minor 10") << line("VER;0;x;5;10") << 200 << absent << -1
                                  << QStringList {minor10} << false;
        // Equal to the current 5.009, so there is nothing to offer.
        QTest::newRow("minor 9") << line("VER;0;x;5;9") << 200 << absent << -1 << QStringList()
                                 << false;
        QTest::newRow("seven fields")
            << line("VER;0;x;5;10", "") << 200 << absent << -1 << QStringList() << false;
        QTest::newRow("status 1") << line("VER;1;x;5;10") << 200 << absent << -1 << QStringList()
                                  << false;
        QTest::newRow("not VER") << line("VERS;0;x;5;10") << 200 << absent << -1 << QStringList()
                                 << false;
        QTest::newRow("minor not a number")
            << line("VER;0;x;5;ten") << 200 << absent << -1 << QStringList() << false;
        QTest::newRow("empty major")
            << line("VER;0;x;;10") << 200 << absent << -1 << QStringList() << false;
        // replies() forces the check, so a minor update appears even with checks off; the same
        // setting silences a major one in a later row.
        QTest::newRow("minor with checks off") << line("VER;0;x;5;10") << 200 << QVariant(false)
                                               << -1 << QStringList {minor10} << false;
        QTest::newRow("major 6") << line("VER;0;x;6;0") << 200 << absent << -1
                                 << QStringList {major6} << true;
        // No dialog appears this soon after the last reminder, yet the stored date still moves to
        // today.
        QTest::newRow("major 6 reminded 10 days ago")
            << line("VER;0;x;6;0") << 200 << absent << 10 << QStringList() << true;
        QTest::newRow("major 6 reminded 31 days ago")
            << line("VER;0;x;6;0") << 200 << absent << 31 << QStringList {major6} << true;
        QTest::newRow("major 6 with checks off")
            << line("VER;0;x;6;0") << 200 << QVariant(false) << -1 << QStringList() << false;
        // Garbage, a blank line and the current version come first, so the checker has to read on
        // to the fourth line.
        QTest::newRow("second line qualifies")
            << "garbage\r\n\r\n" + line("VER;0;x;5;9", ";x\r\n") + line("VER;0;x;5;10") << 200
            << absent << -1 << QStringList {minor10} << false;
        QTest::newRow("server error")
            << line("VER;0;x;5;10") << 500 << absent << -1 << QStringList() << false;
        QTest::newRow("empty reply")
            << QByteArray() << 200 << absent << -1 << QStringList() << false;
        // Only the download link names a foreign host; one unacceptable link is enough to drop the
        // line.
        QTest::newRow("another host")
            << QByteArray("VER;0;x;5;10;https://elsewhere.example/d;https://127.0.0.1/n;x") << 200
            << absent << -1 << QStringList() << false;
        QTest::newRow("http address")
            << QByteArray("VER;0;x;5;10;https://127.0.0.1/d;http://127.0.0.1/n;x") << 200 << absent
            << -1 << QStringList() << false;
        QTest::newRow("file address")
            << QByteArray("VER;0;x;5;10;file:///etc/passwd;https://127.0.0.1/n;x") << 200 << absent
            << -1 << QStringList() << false;
    }
    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QVariant, checksOn);
        QFETCH(int, remindedDaysAgo);
        QFETCH(QStringList, shown);
        QFETCH(bool, majorStored);
        if (checksOn.isValid())
            QSettings().setValue(QStringLiteral("Updates/CheckForUpdates"), checksOn);
        // For -1 this gives tomorrow, which is neither stored nor compared.
        const QDate reminded = QDate::currentDate().addDays(-remindedDaysAgo);
        if (remindedDaysAgo >= 0)
            QSettings().setValue(QStringLiteral("Updates/LastCheckMajor"), reminded);
        VersionServer server;
        server.answer(body, status);
        auto checker = checkerOf(server);
        QList<Shown> *dialogs = scriptUpdateDialogs(2);

        checkAndWait(*checker);
        // Exactly one request is expected, with the script path appended to the bare address.
        QCOMPARE(server.requests, QList<QByteArray> {"GET /ZrVersions.php HTTP/1.1"});
        QStringList texts;
        for (const Shown &dialog : *dialogs)
            texts << dialog.title + '|' + dialog.text + '|' + dialog.versions;
        QCOMPARE(texts, shown);
        QCOMPARE(ZrFakeInteraction::active().dialogRequests.size(), shown.size());
        QList<QUrl> opened;
        for (int index = 0; index < shown.size(); ++index)
            opened << QUrl(host + "/download") << QUrl(host + "/news");
        QCOMPARE(ZrFakeInteraction::active().openedUrls, opened);
        // The check date is stored whatever the outcome, including the server error and the empty
        // reply.
        QCOMPARE(storedDate("Updates/LastCheck"), QDate::currentDate());
        // Today if the row expects a new reminder date, otherwise the date seeded above, otherwise
        // unset.
        const QDate expectedMajor = majorStored ? QDate::currentDate()
            : remindedDaysAgo >= 0              ? reminded
                                                : QDate();
        QCOMPARE(storedDate("Updates/LastCheckMajor"), expectedMajor);
    }

    void schedule_data()
    {
        QTest::addColumn<int>("lastCheckDaysAgo");
        QTest::addColumn<QVariant>("checksOn");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("sent");
        QTest::newRow("never checked") << -1 << QVariant() << false << true;
        QTest::newRow("8 days ago") << 8 << QVariant() << false << true;
        // Seven days is not yet due while eight is, so these two rows pin the boundary.
        QTest::newRow("7 days ago") << 7 << QVariant() << false << false;
        QTest::newRow("today") << 0 << QVariant() << false << false;
        QTest::newRow("checks off") << -1 << QVariant(false) << false << false;
        QTest::newRow("forced, checks off, today") << 0 << QVariant(false) << true << true;
    }
    void schedule()
    {
        QFETCH(int, lastCheckDaysAgo);
        QFETCH(QVariant, checksOn);
        QFETCH(bool, force);
        QFETCH(bool, sent);
        const QDate last = QDate::currentDate().addDays(-lastCheckDaysAgo);
        if (lastCheckDaysAgo >= 0)
            QSettings().setValue(QStringLiteral("Updates/LastCheck"), last);
        if (checksOn.isValid())
            QSettings().setValue(QStringLiteral("Updates/CheckForUpdates"), checksOn);
        VersionServer server;
        // Offers the current version, so a sent check opens no dialog and none has to be scripted.
        server.answer("VER;0;x;5;9;https://127.0.0.1/d;https://127.0.0.1/n;x");
        auto checker = checkerOf(server);
        if (sent) {
            checkAndWait(*checker, force);
            QCOMPARE(storedDate("Updates/LastCheck"), QDate::currentDate());
        } else {
            checker->check(force);
            // A check that isn't sent gives no signal to wait for, so the event loop runs briefly
            // to let a stray request arrive.
            QTest::qWait(200);
            // A skipped check must leave the date as it was: the seeded day, or unset.
            QCOMPARE(storedDate("Updates/LastCheck"), lastCheckDaysAgo >= 0 ? last : QDate());
        }
        QCOMPARE(server.requests.size(), sent ? 1 : 0);
    }

    void noAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("http") << "http://127.0.0.1:%1";
        QTest::newRow("not a URL") << "https://127.0.0.1:%1 /x";
    }
    void noAddressSendsNothing()
    {
        QFETCH(QString, address);
        VersionServer server;
        server.answer("VER;0;x;5;10;https://127.0.0.1/d;https://127.0.0.1/n;x");
        // Only addresses with a placeholder take the live port; the empty one is passed as it is.
        ZrUpdateChecker checker(
            address.contains("%1") ? address.arg(server.server.serverPort()) : address);
        // Forcing must not get past an unusable address, so both modes are tried.
        checker.check(true);
        checker.check(false);
        QTest::qWait(200);
        QVERIFY(server.requests.isEmpty());
        QVERIFY(!QSettings().contains(QStringLiteral("Updates/LastCheck")));
    }

    // The first line alone would qualify, and the padding pushes the body past maxReplyBytes by
    // that line's length. No dialog may appear, so an oversized reply is dropped whole instead of
    // being read up to the limit.
    void oversizedReplyShowsNothing()
    {
        VersionServer server;
        server.answer("VER;0;x;5;10;https://127.0.0.1/d;https://127.0.0.1/n;x\n"
            + QByteArray(ZrUpdateChecker::maxReplyBytes, 'x'));
        auto checker = checkerOf(server);
        scriptUpdateDialogs(1);
        checkAndWait(*checker);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(ZrFakeInteraction::active().dialogRequests.isEmpty());
    }

    // Both servers share a host and differ only in port, which already makes another origin. The
    // checker trusts the certificate of both and the second offers a newer version, so following
    // the redirect would leave a request there.
    void redirectToAnotherOriginIsNotFollowed()
    {
        VersionServer other;
        other.answer("VER;0;x;5;10;https://127.0.0.1/d;https://127.0.0.1/n;x");
        VersionServer server;
        server.answer(
            QByteArray(), 302, "Location: " + other.address().toUtf8() + "/ZrVersions.php\r\n");
        auto checker = checkerOf(server);
        scriptUpdateDialogs(1);
        checkAndWait(*checker);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(other.requests.isEmpty());
        QVERIFY(ZrFakeInteraction::active().dialogRequests.isEmpty());
    }

    void untrustedCertificateShowsNothing()
    {
        VersionServer server;
        server.answer("VER;0;x;5;10;https://127.0.0.1/d;https://127.0.0.1/n;x");
        // Built directly instead of through checkerOf(), so the test certificate stays unknown to
        // it. The failed handshake must still end in replyHandled, or the wait would time out.
        ZrUpdateChecker checker(server.address());
        scriptUpdateDialogs(1);
        checkAndWait(checker);
        QVERIFY(ZrFakeInteraction::active().dialogRequests.isEmpty());
    }

    void updateDialogForm()
    {
        ZrUpdateAvailableDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Available"));
        QCOMPARE(dialog.size(), QSize(291, 223));
        QVERIFY(dialog.titleLabel->font().bold());
        QCOMPARE(dialog.titleLabel->font().pointSize(), 21);
        QCOMPARE(dialog.titleLabel->palette().color(QPalette::Active, QPalette::WindowText),
            QColor(20, 132, 3));
        QCOMPARE(dialog.downloadButton->text(), QStringLiteral("Download Zr Draw"));
        QCOMPARE(dialog.downloadButton->font().pointSize(), 14);
        QCOMPARE(dialog.whatsNewButton->text(), QStringLiteral("What's New?"));
        QCOMPARE(dialog.closeFirstLabel->text(),
            QStringLiteral("Close Zr Draw BEFORE installing downloaded updates."));
        QVERIFY(dialog.versionLabel->font().bold());
        // A three-digit minor number needs no padding, while the current version keeps its zeros.
        dialog.setVersions(5, 123);
        QCOMPARE(dialog.versionLabel->text(),
            QStringLiteral("Current Version 5.009   -  New Version  5.123"));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file rather
// than a header.
ZR_TEST_MAIN(tst_ZrUpdateChecker)
#include "tst_zrupdatechecker.moc"
