/*
 * Finds the user's folders, builds the version text, shows files in the desktop's file manager and
 * answers which modifier keys are held. The modifier functions share two variables: modifiers once
 * given replace the application's own until they are reset. ZrModifierScope saves and restores
 * both variables, so scopes can nest as long as the inner one ends first.
 */
#include "ZrEnvironment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#endif

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
/// Appends "/" unless the path already ends in it.
QString withTrailingSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

/// Makes sure path is a folder that only this user can enter. An existing
/// entry that is a link, not a folder or owned by someone else is refused.
bool ensurePrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is not a failure here, because the checks below judge whatever already has the name.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    // lstat does not follow links, so a link fails the folder test even when it points to a folder
    // of this user.
    if (::lstat(name.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // An existing folder with wider rights, such as 0755, is narrowed instead of refused.
    if ((info.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return true;
#else
    return QDir().mkpath(path);
#endif
}

QString userFolderName()
{
#ifdef Q_OS_UNIX
    // The user id keeps the names apart when several users share one temporary location: id 1000
    // gets zrdraw-1000.
    return QStringLiteral("zrdraw-%1").arg(::geteuid());
#else
    return QStringLiteral("zrdraw");
#endif
}
} // namespace

QString tempFolderPath()
{
    QString base = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::rootPath() + QStringLiteral("tmp");
    const QString folder = base + QLatin1Char('/') + userFolderName();
    if (ensurePrivateFolder(folder))
        return folder + QLatin1Char('/');
    // Someone else holds the fixed name: use a fresh private folder (0700)
    // for the rest of this run.
    static std::unique_ptr<QTemporaryDir> fallback;
    // The object is static so that later calls return the same folder; a new one is made only if
    // the first is invalid or has gone. QTemporaryDir removes its folder when it is destroyed at
    // program exit.
    if (!fallback || !fallback->isValid() || !QFileInfo::exists(fallback->path()))
        fallback = std::make_unique<QTemporaryDir>(folder + QStringLiteral("-XXXXXX"));
    if (fallback->isValid())
        return withTrailingSlash(fallback->path());
    return withTrailingSlash(base);
}

QString userProfileFolder()
{
    QString folder = qEnvironmentVariable("USERPROFILE");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("HOME");
    // HOME is asked only when USERPROFILE is empty; a relative value from either gives way to Qt's
    // home path.
    if (folder.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(folder)))
        folder = QDir::homePath();
    return withTrailingSlash(QDir::fromNativeSeparators(folder));
}

QString applicationVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(5).arg(9, 3, 10, QLatin1Char('0')).arg(0);
}

void showInExplorer(QWidget *window, const QString &path)
{
    Q_UNUSED(window);
    const QFileInfo info(path);
    // A path that does not exist is not a folder either, so it takes the file route below and its
    // parent folder is the fallback.
    if (info.isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
#ifdef Q_OS_LINUX
    // The file manager's own interface selects the file; no program is
    // started by name.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && QCoreApplication::instance()) {
        QDBusMessage call
            = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList {QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        // The call does not block: this function returns before the answer arrives, so the lambda
        // holds its own copy of folder. It opens that folder if the file manager reports an error,
        // then lets the watcher delete itself.
        auto *watcher
            = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
            [folder](QDBusPendingCallWatcher *finished) {
                if (finished->isError())
                    QDesktopServices::openUrl(folder);
                finished->deleteLater();
            });
        return;
    }
#endif
    QDesktopServices::openUrl(folder);
}

namespace {
// A separate flag is needed because giving no modifiers at all must differ from having given
// nothing.
bool modifiersGiven = false;
Qt::KeyboardModifiers givenModifiers;

Qt::KeyboardModifiers currentModifiers()
{
    return modifiersGiven ? givenModifiers : QGuiApplication::keyboardModifiers();
}
} // namespace

bool isShiftDown()
{
    return currentModifiers().testFlag(Qt::ShiftModifier);
}

bool isControlDown()
{
    return currentModifiers().testFlag(Qt::ControlModifier);
}

bool isAltDown()
{
    return currentModifiers().testFlag(Qt::AltModifier);
}

void setKeyboardModifiers(Qt::KeyboardModifiers modifiers)
{
    givenModifiers = modifiers;
    modifiersGiven = true;
}

void resetKeyboardModifiers()
{
    modifiersGiven = false;
}

Qt::KeyboardModifiers currentKeyboardModifiers()
{
    return currentModifiers();
}

ZrModifierScope::ZrModifierScope(Qt::KeyboardModifiers modifiers)
    : wasGiven(modifiersGiven), previous(givenModifiers)
{
    setKeyboardModifiers(modifiers);
}

ZrModifierScope::~ZrModifierScope()
{
    // Both variables are written directly, since setKeyboardModifiers would leave modifiersGiven
    // true even if nothing was given before the scope.
    givenModifiers = previous;
    modifiersGiven = wasGiven;
}
