#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class ZrAlgebraProcess;

/// Hands relations the compiler cannot read to the algebra program and
/// rewrites its replies into compilable text. One instance, made at first
/// use (after the application object); every request runs one fresh
/// process, and results (failures included) are cached by request.
class ZrAlgebraBridge
{
public:
    static constexpr int cacheSize = 512;

    static ZrAlgebraBridge &instance();

    /// The program in the system's program folders (looked up once),
    /// empty when it is not installed.
    static QString systemProgram();
    /// Points the bridge at another program (tests); empty: none. Clears
    /// the cache.
    void setProgram(const QString &path);
    QString program() const { return programPath; }
    void clearCache();
    /// Processes started so far (refused and cached requests start none).
    int processStarts() const { return startCount; }

    bool simplify(const QString &expression, QString &result);
    bool solveFor(const QString &equation, const QString &variable, QString &result);
    bool toFraction(const QString &expression, QString &denominator);
    bool solveForY(const QString &relation, QString &realPart, QString &imaginaryPart,
        QString &baseRealPart, QString &baseImaginaryPart, QString &exponent);
    bool expandModulus(const QString &text, QString &result);

    /// Whether a request's input may reach the program: no white space or
    /// control character, no leading "!", at most 1999 bytes up to the
    /// first character outside Latin-1, where the command ends.
    static bool isAcceptedInput(const QString &text);

    static int relationIndex(const QString &text);
    static QString leftOfRelation(const QString &text);
    static QString rightOfRelation(const QString &text);
    static int matchingBracket(const QString &text, int index);
    static QString bracketedOperand(const QString &text, int index, bool forward);
    static void sqrtToPower(QString &text);
    static bool outerFraction(const QString &text, QString &denominator);
    static bool splitPower(const QString &text, QString &exponent, QString &base);
    /// Replaces the whole identifier `name` (not the letters inside a
    /// longer name such as sin or pi) by `replacement`.
    static QString replaceIdentifier(
        const QString &text, const QString &name, const QString &replacement);

private:
    struct CacheEntry
    {
        bool ok = false;
        QStringList values;
    };
    using Dialogue = std::function<bool(ZrAlgebraProcess &, QStringList &)>;

    ZrAlgebraBridge();
    bool request(const QString &key, const QStringList &inputs, QStringList &values,
        const Dialogue &dialogue);

    QString programPath;
    QHash<QString, CacheEntry> cache;
    std::deque<QString> cacheOrder;
    int startCount = 0;
    int requestCount = 0;
};
