#pragma once

// The Debian word lists as the tests of automatic maths read them.

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ZrWordLists {

/// The word lists of the set-up (scripts/setup.sh): the base and the larger
/// English lists and the names list, or those that ZR_WORD_LISTS names
/// (separated by ":"). Those missing are left out.
inline QStringList wordListFiles()
{
    const QString named = qEnvironmentVariable("ZR_WORD_LISTS");
    const QStringList candidates = named.isEmpty()
        ? QStringList {QStringLiteral("/usr/share/dict/american-english"),
            QStringLiteral("/usr/share/dict/british-english"),
            QStringLiteral("/usr/share/dict/american-english-large"),
            QStringLiteral("/usr/share/dict/british-english-large"),
            QStringLiteral("/usr/share/dict/propernames.gz")}
        : named.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString &file : candidates)
        if (QFile::exists(file))
            found << file;
    return found;
}

/// The lines of a word list; a ".gz" one is read through gzip.
inline QStringList wordListLines(const QString &path)
{
    QByteArray bytes;
    if (path.endsWith(QLatin1String(".gz"))) {
        QProcess gzip;
        gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        if (!gzip.waitForFinished(60000))
            return {};
        bytes = gzip.readAllStandardOutput();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        bytes = file.readAll();
    }
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

inline bool allOf(QStringView word, bool (QChar::*test)() const)
{
    for (QChar c : word)
        if (!(c.*test)())
            return false;
    return true;
}

/// The words of the lists that hold letters only: in lower case (with
/// their capitalised forms, as at the start of a sentence) and capitalised
/// (names). Capitals alone ("AB") name points and segments and are left out.
inline QSet<QString> wordForms(const QStringList &lines)
{
    QSet<QString> forms;
    for (const QString &word : lines) {
        if (word.size() < 2 || !allOf(QStringView(word).mid(1), &QChar::isLower))
            continue;
        if (word.at(0).isLower()) {
            forms.insert(word);
            forms.insert(word.at(0).toUpper() + word.mid(1));
        } else if (word.at(0).isUpper()) {
            forms.insert(word);
        }
    }
    return forms;
}

inline QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

/// Words of the lists that are maths codes themselves and convert where
/// they stand alone: the Greek letters' names and the function, unit and
/// symbol keywords ("ck" and "cr" are the tick and the cross, "xx" and
/// "xxx" two and three times x).
inline const QStringList &convertingWords()
{
    static const QStringList words
        = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu "
                         "xi pi rho tau upsilon phi chi psi omega Gamma Delta Theta Lambda Xi Pi "
                         "Sigma Upsilon Phi Psi Omega abs Abs al arc ch cis ck cm cos cosh cr csc "
                         "csch de et fa inf Inf int ka kg km la ln log mg mm mod om pd prop ps si "
                         "sin sinh ta tan tanh xx xxx")
              .split(QLatin1Char(' '));
    return words;
}

enum class Family { Base, Larger, Names, Possessives, Plurals };

/// A word's plural as English makes it: "ies" after a consonant's "y",
/// "es" after "s", "x", "z", "ch" and "sh", else "s".
inline QString pluralOf(const QString &word)
{
    static const QString vowels = QStringLiteral("aeiou");
    if (word.endsWith(QLatin1Char('y')) && !vowels.contains(word.at(word.size() - 2)))
        return word.chopped(1) + QStringLiteral("ies");
    for (const char *ending : {"s", "x", "z", "ch", "sh"})
        if (word.endsWith(QLatin1String(ending)))
            return word + QStringLiteral("es");
    return word + QLatin1Char('s');
}

/// The word test's families, each without the words of those before it.
struct WordFamilies
{
    QStringList base;
    QStringList larger;
    QStringList names;
    QStringList possessives;
    QStringList plurals;

    const QStringList &of(Family family) const
    {
        switch (family) {
        case Family::Base:
            return base;
        case Family::Larger:
            return larger;
        case Family::Names:
            return names;
        case Family::Possessives:
            return possessives;
        case Family::Plurals:
            break;
        }
        return plurals;
    }
};

/// The possessive of a word: "'s", or "'" after an "s".
inline QString possessiveOf(const QString &word)
{
    return word.endsWith(QLatin1Char('s')) ? word + QLatin1Char('\'') : word + QStringLiteral("'s");
}

/// The families of the lists: the base lists' words, those only the larger
/// lists hold, the names only the names list holds; the lists' own
/// possessives ("Cauchy's", capitalised too) with the names' possessives;
/// the names' plurals ("Nickys") and theirs. A list's plurals are its words.
inline const WordFamilies &wordFamilies()
{
    static const WordFamilies families = [] {
        QSet<QString> base;
        QSet<QString> larger;
        QSet<QString> names;
        QStringList listPossessives;
        for (const QString &path : wordListFiles()) {
            const QStringList lines = wordListLines(path);
            const QSet<QString> forms = wordForms(lines);
            if (path.contains(QLatin1String("propernames")))
                names.unite(forms);
            else if (path.contains(QLatin1String("-large")))
                larger.unite(forms);
            else
                base.unite(forms);
            for (const QString &line : lines)
                if (line.endsWith(QLatin1String("'s")))
                    listPossessives << line.chopped(2);
        }
        larger.subtract(base);
        names.subtract(base).subtract(larger);
        QSet<QString> possessives;
        for (const QString &stem : wordForms(listPossessives))
            possessives.insert(stem + QStringLiteral("'s"));
        QSet<QString> plurals;
        for (const QString &name : std::as_const(names)) {
            possessives.insert(possessiveOf(name));
            const QString plural = pluralOf(name);
            if (!base.contains(plural) && !larger.contains(plural) && !names.contains(plural)) {
                plurals.insert(plural);
                plurals.insert(possessiveOf(plural));
            }
        }
        return WordFamilies {
            sorted(base), sorted(larger), sorted(names), sorted(possessives), sorted(plurals)};
    }();
    return families;
}

} // namespace ZrWordLists
