#pragma once

#include <QString>

/// The names that automatic marked points take one after another: A, B
/// ... Z, A; P1 ... P9, P0; in Greek mode the label codes of alpha to
/// omega. Decorations around a name (primes, brackets) stay in place.
/// Stateless; the page keeps the last name it handed out.
class ZrAutoName
{
public:
    static QString nextName(const QString &previous, bool greek);
    /// Advances the core of a name in place: a Greek code to the next one
    /// (Greek mode), otherwise character by character from the end; a carry
    /// out of the first character is dropped.
    static void incrementName(QString &name, bool greek);
    /// Advances one character in place (A-Z, a-z, 0-9 wrap round); true for
    /// a carry. Any other character stays, without carry.
    static bool incrementChar(QChar &c);
    /// Cut the run of non-name characters from the end or the start of
    /// name and return it.
    static QString trailingDecoration(QString &name);
    static QString leadingDecoration(QString &name);
};
