#pragma once

#include <QLocale>

/// Makes a locale the default for the lifetime of the scope. Code under
/// test reads the default locale (QLocale()), never QLocale::system().
class ZrLocaleScope
{
public:
    explicit ZrLocaleScope(const QLocale &locale) : previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    explicit ZrLocaleScope(const char *name) : ZrLocaleScope(QLocale(QString::fromLatin1(name))) { }
    ~ZrLocaleScope() { QLocale::setDefault(previous); }
    ZrLocaleScope(const ZrLocaleScope &) = delete;
    ZrLocaleScope &operator=(const ZrLocaleScope &) = delete;

private:
    QLocale previous;
};
