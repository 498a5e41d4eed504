/*
 * Checks the helpers that depend on the process environment: the temporary folder, the user's
 * folder, the version text, showing a file in its folder and the modifier keys. Environment
 * variables steer the folder functions, and the results are compared with the real file system
 * through stat. initTestCase has to run first, since it makes the desktop service hand file URLs
 * to the recorder, whose list the last steps compare.
 */
#include "ZrEnvironment.h"
#include "ZrTestApp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

/// Receives the URLs that QDesktopServices would open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // The handler is registered by the name "open", so this has to remain a slot that takes one
    // QUrl.
    void open(const QUrl &url) { urls << url; }
};

class TestZrEnvironment : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;
    UrlRecorder recorder;

    /// Points the temporary location at a folder of our own for one call.
    QString tempFolderIn(const QString &base)
    {
        const QByteArray old = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(base));
        const QString path = tempFolderPath();
        qputenv("TMPDIR", old);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        // No session bus: the file manager call must fall back.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zrdraw-test-bus");
        QDesktopServices::setUrlHandler("file", &recorder, "open");
    }
    // The recorder is a member of this object, so the handler is removed before the recorder goes
    // away.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    void tempFolderIsPrivateAndAbsolute()
    {
        const QString path = tempFolderIn(scratch.path());
        QVERIFY(path.startsWith(scratch.path() + "/zrdraw-"));
        QVERIFY(path.endsWith('/'));
        QVERIFY(QDir::isAbsolutePath(path));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // The mask drops the file type bits and keeps the permissions: read, write and search for
        // the owner, and nothing for group or others.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        // Same folder again; a loosened mode is tightened.
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x7777)));
        // Asking again returns the same path and also resets the mode, so the folder does not stay
        // open to others after its permissions were changed.
        QCOMPARE(tempFolderIn(scratch.path()), path);
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
    }

    void tempFolderRefusesForeignEntries()
    {
        // The fixed name held by a link (or a plain file) is not used.
        QTemporaryDir base;
        QTemporaryDir elsewhere;
        // The fixed name is taken from a real call rather than spelled out. The path ends in a
        // slash, so dir() is the folder itself and dirName() its last part.
        const QString fixed = QFileInfo(tempFolderIn(scratch.path())).dir().dirName();
        QVERIFY(QFile::link(elsewhere.path(), base.path() + "/" + fixed));
        const QString path = tempFolderIn(base.path());
        QVERIFY(!path.startsWith(elsewhere.path()));
        // With the name taken, a new folder is made beside the link, under the same name with a
        // dash and a suffix.
        QVERIFY(path.startsWith(base.path() + "/" + fixed + "-"));
        struct stat info;
        // The last slash has to go: with it, lstat would follow a link and describe its target.
        // Without it, a link at this path would fail the directory check.
        QCOMPARE(::lstat(QFile::encodeName(path.chopped(1)).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(int(info.st_mode & 0777), 0700);
    }

    void tempFolderNeverRelative()
    {
        // A relative setting must not lead to a folder that depends on the current directory.
        const QString path = tempFolderIn("relative/dir");
        QVERIFY(QDir::isAbsolutePath(path));
        QVERIFY(path.endsWith('/'));
    }

    void userProfile_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder");
        QTest::newRow("profile wins") << QByteArray("/p/q") << QByteArray("/h") << "/p/q/";
        // An empty USERPROFILE counts as absent. The result ends in one slash whether or not the
        // variable did: "/p/q" gains one and "/h/" keeps its own.
        QTest::newRow("home") << QByteArray() << QByteArray("/h/") << "/h/";
    }
    void userProfile()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QByteArray, home);
        QFETCH(QString, folder);
        const QByteArray oldProfile = qgetenv("USERPROFILE");
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("USERPROFILE", profile);
        qputenv("HOME", home);
        const QString result = userProfileFolder();
        // Both variables are put back before the comparison, because a failing QCOMPARE leaves the
        // function at once.
        qputenv("USERPROFILE", oldProfile);
        qputenv("HOME", oldHome);
        QCOMPARE(result, folder);
    }

    void versionText() { QCOMPARE(applicationVersionText(), QString("5.009.0")); }

    void showInExplorerFallsBackToFolder()
    {
        const QString file = scratch.filePath("shown.zrd");
        QFile touch(file);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        recorder.urls.clear();
        showInExplorer(nullptr, file);
        // Without a file manager to select the file, its containing folder is opened, not the file
        // itself.
        QCOMPARE(recorder.urls, QList<QUrl> {QUrl::fromLocalFile(scratch.path())});

        // A folder is opened itself.
        recorder.urls.clear();
        showInExplorer(nullptr, scratch.path());
        QCOMPARE(recorder.urls, QList<QUrl> {QUrl::fromLocalFile(scratch.path())});
    }

    void modifiersWithoutInput()
    {
        QVERIFY(!isShiftDown());
        QVERIFY(!isControlDown());
        QVERIFY(!isAltDown());
    }
};

ZR_TEST_MAIN(TestZrEnvironment)
#include "tst_zrenvironment.moc"
