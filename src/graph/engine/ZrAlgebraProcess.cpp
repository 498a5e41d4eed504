/*
 * Runs one Mathomatic process and talks to it line by line through its standard input and output.
 * process() encodes a command, exchange() sends it and collects the output up to a marker line,
 * and readReply() picks out the result and respells it so that it can be entered again. A timeout,
 * a flood of output without the marker or the end of the program marks the session broken, after
 * which further exchanges fail at once.
 */
#include "ZrAlgebraProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>

namespace {
bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

int remainingMs(const QElapsedTimer &clock, int deadlineMs)
{
    // Clamped at zero because a negative time would make QProcess wait without limit.
    return std::max(0, deadlineMs - int(clock.elapsed()));
}
} // namespace

ZrAlgebraProcess::ZrAlgebraProcess(const QString &program, const QByteArray &marker)
    : programPath(program), requestMarker(marker)
{
    // The clock starts before the launch, so starting the program uses up part of the request's
    // time. A failed start does not throw; it shows as failing process() calls.
    requestClock.start();
    if (!start())
        broken = true;
}

ZrAlgebraProcess::~ZrAlgebraProcess()
{
    stop();
}

bool ZrAlgebraProcess::start()
{
    if (programPath.isEmpty())
        return false;
    child = std::make_unique<QProcess>();
    // Error messages arrive in the same stream as results, in order and ahead of the marker, so
    // process() can return them as text.
    child->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    child->setProcessEnvironment(environment);
    // -t: no start-up file, colour or line editing; -q: no prompts;
    // -s 4:5: no shell escape or file access, and the program ends itself
    // after 5 s.
    child->start(programPath,
        {QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("4:5")});
    if (!child->waitForStarted(commandDeadlineMs))
        return false;
    QByteArray output;
    // Results must come on one line each for readReply() to match them. This first exchange also
    // proves that the program answers.
    return exchange("set no display2d", output);
}

void ZrAlgebraProcess::stop()
{
    if (!child)
        return;
    if (child->state() != QProcess::NotRunning) {
        child->kill();
        child->waitForFinished(commandDeadlineMs);
    }
    child.reset();
}

bool ZrAlgebraProcess::exchange(const QByteArray &line, QByteArray &output)
{
    if (broken || !child)
        return false;
    // The running number ties a marker to its command, and the newline in endLine keeps number 1
    // from matching number 11.
    const QByteArray marker = requestMarker + '-' + QByteArray::number(++commandCount);
    child->write(line + "\necho " + marker + '\n');
    const QByteArray endLine = marker + '\n';
    QElapsedTimer commandClock;
    commandClock.start();
    for (;;) {
        qsizetype at = -1;
        // The marker counts only at the start of a line. The newline before it stays in the
        // output, and bytes after it stay in pending for the next exchange.
        if (pending.startsWith(endLine))
            at = 0;
        else if (const qsizetype found = pending.indexOf('\n' + endLine); found >= 0)
            at = found + 1;
        if (at >= 0) {
            output = pending.left(at);
            pending.remove(0, at + endLine.size());
            return output.size() <= maxReplyBytes;
        }
        // The allowance for the marker lets a reply of exactly the largest size still be
        // completed.
        if (pending.size() > maxReplyBytes + endLine.size())
            break;
        const int wait = std::min(remainingMs(commandClock, commandDeadlineMs),
            remainingMs(requestClock, requestDeadlineMs));
        if (wait <= 0 || child->state() != QProcess::Running || !child->waitForReadyRead(wait)) {
            // The last bytes of a program that just ended are still there.
            pending += child->readAll();
            if (pending.indexOf(endLine) < 0)
                break;
            continue;
        }
        pending += child->readAll();
    }
    // An answer may still be under way, so the session cannot be reused and the process is ended
    // now.
    broken = true;
    stop();
    return false;
}

bool ZrAlgebraProcess::encodeCommand(const QString &command, QByteArray &bytes)
{
    bytes.clear();
    for (const QChar c : command) {
        const char16_t code = c.unicode();
        // The command is cut here without an error, so "x+1≥2" is sent as "x+1". Control
        // characters are refused instead, as a line break would start a second command.
        if (code == 0 || code > 0xFF)
            break;
        if (code < 0x20 || code == 0x7F)
            return false;
        bytes.append(char(code));
    }
    return !bytes.startsWith('!') && bytes.size() <= maxCommandBytes;
}

bool ZrAlgebraProcess::readReply(const QByteArray &output, QString &reply)
{
    if (output.size() > maxReplyBytes)
        return false;
    static const QRegularExpression resultLine(QStringLiteral("^#\\d+: (.*)$"));
    bool found = false;
    for (const QByteArray &line : output.split('\n')) {
        const QRegularExpressionMatch match = resultLine.match(QString::fromLatin1(line));
        if (match.hasMatch()) {
            // Later matches overwrite earlier ones, so the last result line wins: "#2: y = 3"
            // gives "y = 3".
            reply = match.captured(1);
            found = true;
        }
    }
    if (found)
        reply = programSpelling(reply);
    return found;
}

QString ZrAlgebraProcess::programSpelling(const QString &text)
{
    QString spelled;
    spelled.reserve(text.size() + 16);
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        const QChar c = text.at(at);
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype end = at;
            while (end < size && isIdentifierChar(text.at(end)))
                ++end;
            const QStringView name = QStringView(text).mid(at, end - at);
            spelled += name;
            // A name that already carries its "#" is not marked twice.
            if ((name == u"pi" || name == u"e" || name == u"i")
                && (end >= size || text.at(end) != QLatin1Char('#')))
                spelled += QLatin1Char('#');
            at = end;
        } else if (c.isDigit() || c == QLatin1Char('.')) {
            qsizetype end = at;
            while (end < size && (text.at(end).isDigit() || text.at(end) == QLatin1Char('.')))
                ++end;
            const QStringView mantissa = QStringView(text).mid(at, end - at);
            qsizetype digits = end + 1;
            if (end < size && (text.at(end) == QLatin1Char('e') || text.at(end) == QLatin1Char('E'))
                && digits < size
                && (text.at(digits) == QLatin1Char('+') || text.at(digits) == QLatin1Char('-')))
                ++digits;
            qsizetype exponentEnd = digits;
            while (exponentEnd < size && text.at(exponentEnd).isDigit())
                ++exponentEnd;
            // Without digits after it, the "e" is no exponent: only the mantissa is copied, and
            // the next pass reads "e" as a name, so "2e" becomes "2e#".
            if (end < size && exponentEnd > digits
                && (text.at(end) == QLatin1Char('e') || text.at(end) == QLatin1Char('E'))) {
                const bool negative = text.at(digits - 1) == QLatin1Char('-');
                QString exponent = text.mid(digits, exponentEnd - digits);
                while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
                    exponent.remove(0, 1);
                // "1.5e-07" becomes "(1.5*10^(-7))". The outer brackets keep the number one
                // operand when a power or division follows.
                spelled += QLatin1Char('(');
                spelled += mantissa;
                spelled += QStringLiteral("*10^(") + (negative ? QStringLiteral("-") : QString())
                    + exponent + QStringLiteral("))");
                at = exponentEnd;
            } else {
                spelled += mantissa;
                at = end;
            }
        } else {
            spelled += c;
            ++at;
        }
    }
    return spelled;
}

bool ZrAlgebraProcess::process(const QString &command, QString &result, bool removeSpaces)
{
    QByteArray bytes;
    if (!encodeCommand(command, bytes) || bytes.isEmpty())
        return false;
    QByteArray output;
    if (!exchange(bytes, output))
        return false;
    // Set even if the program refuses the command, so that the next clearAll() does its work.
    entered = true;
    QString reply;
    const bool ok = readReply(output, reply);
    // On a refusal the caller gets the program's own message along with false; if the exchange
    // itself fails, result stays untouched.
    if (!ok)
        reply = QString::fromLatin1(output).trimmed();
    if (removeSpaces)
        reply.remove(QLatin1Char(' '));
    result = reply;
    return ok;
}

void ZrAlgebraProcess::clearAll()
{
    // A session with no command since the last clearing skips the round trip.
    if (!entered)
        return;
    QByteArray output;
    // A timeout here marks the session broken, so the next process() call reports the failure.
    exchange("clear all", output);
    entered = false;
}
