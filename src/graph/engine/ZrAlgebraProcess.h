#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProcess;

/// One dialogue with the algebra program: a fresh process per request,
/// started from program and arguments (never a shell), at the program's
/// security level 4, with a reduced environment, bounded time and output.
/// Every command is followed by "echo <marker>"; its reply is what the
/// program writes before that marker.
class ZrAlgebraProcess
{
public:
    static constexpr int commandDeadlineMs = 2000;
    static constexpr int requestDeadlineMs = 4000;
    static constexpr qsizetype maxReplyBytes = 64 * 1024;
    static constexpr qsizetype maxCommandBytes = 1999;

    /// Starts `program` (an empty path fails every command). `marker`
    /// names the request in the echo lines.
    ZrAlgebraProcess(const QString &program, const QByteArray &marker);
    ~ZrAlgebraProcess();
    ZrAlgebraProcess(const ZrAlgebraProcess &) = delete;
    ZrAlgebraProcess &operator=(const ZrAlgebraProcess &) = delete;

    /// Sends one command; result = the reply's text (every blank removed
    /// with removeSpaces). False when the reply holds no result line, the
    /// command is refused, or the process failed (then every later command
    /// fails too).
    bool process(const QString &command, QString &result, bool removeSpaces);
    /// Forgets the program's equations, unless nothing was entered yet
    /// (a fresh process is already clear).
    void clearAll();
    bool isBroken() const { return broken; }

    /// The command as the program's bytes: Latin-1, cut at the first
    /// character outside Latin-1 (or a NUL). False for a control character,
    /// a leading "!" (shell escape) or more than maxCommandBytes bytes.
    static bool encodeCommand(const QString &command, QByteArray &bytes);
    /// Reads the program's output before a marker: true with the text
    /// after "#<n>: " of the last result line, in the function texts'
    /// spelling (programSpelling).
    static bool readReply(const QByteArray &output, QString &reply);
    /// Appends "#" to the whole identifiers pi, e and i, and writes numbers
    /// in exponent form as "(m*10^(k))".
    static QString programSpelling(const QString &text);

private:
    bool start();
    void stop();
    bool exchange(const QByteArray &line, QByteArray &output);

    QString programPath;
    QByteArray requestMarker;
    std::unique_ptr<QProcess> child;
    QElapsedTimer requestClock;
    QByteArray pending;
    int commandCount = 0;
    bool entered = false;
    bool broken = false;
};
