/*
 * Derives the next label from the previous one, keeping no state between calls. Non-name
 * characters are first cut from both ends, the remaining core is advanced, and the ends are put
 * back, so "(A')" gives "(B')". In Greek mode the core is looked up as a whole code first; a core
 * that matches none is advanced by character, with carries running leftwards.
 */
#include "ZrAutoName.h"

namespace {
constexpr int greekCount = 24;
// The order is the succession, and the first match wins, so a code must not occur twice within a
// list.
const char *const greekUpper[greekCount] = {"A", "B", "GA", "DE", "E", "Z", "H", "TH", "I", "K",
    "LA", "M", "N", "XI", "O", "PI", "P", "SI", "T", "Y", "PH", "X", "PS", "OM"};
const char *const greekLower[greekCount] = {"al", "be", "ga", "de", "ep", "ze", "et", "th", "io",
    "ka", "la", "mu", "nu", "xi", "o", "pi", "rh", "si", "ta", "up", "ph", "ch", "ps", "om"};

// ASCII only: letters and digits of other scripts are decoration.
bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNameChar(QChar c)
{
    return isUpper(c) || isLower(c) || isDigit(c);
}

// The next Greek code of the same list; false when name is not one of the
// codes that have a successor (or the last, which wraps).
bool nextGreek(QString &name)
{
    // Stops one short of the end so that i + 1 stays in range; the last codes wrap below.
    for (int i = 0; i < greekCount - 1; ++i) {
        if (name == QLatin1String(greekUpper[i])) {
            name = QLatin1String(greekUpper[i + 1]);
            return true;
        }
        if (name == QLatin1String(greekLower[i])) {
            name = QLatin1String(greekLower[i + 1]);
            return true;
        }
    }
    if (name == QLatin1String(greekUpper[greekCount - 1])) {
        name = QLatin1String(greekUpper[0]);
        return true;
    }
    if (name == QLatin1String(greekLower[greekCount - 1])) {
        name = QLatin1String(greekLower[0]);
        return true;
    }
    return false;
}
} // namespace

QString ZrAutoName::nextName(const QString &previous, bool greek)
{
    // A name without any ASCII letter or digit goes wholly into the suffix, leaving an empty core,
    // and comes back unchanged.
    QString core = previous;
    const QString suffix = trailingDecoration(core);
    const QString prefix = leadingDecoration(core);
    incrementName(core, greek);
    return prefix + core + suffix;
}

void ZrAutoName::incrementName(QString &name, bool greek)
{
    if (greek && nextGreek(name))
        return;
    // "AZ" becomes "BA": Z wraps to A and carries into the A before it. A decoration inside the
    // core returns no carry, so it ends the run.
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        QChar c = name.at(i);
        const bool carry = incrementChar(c);
        name[i] = c;
        if (!carry)
            return;
    }
}

bool ZrAutoName::incrementChar(QChar &c)
{
    bool carry = false;
    if (isUpper(c)) {
        c = QChar(c.unicode() + 1);
        if (c > QLatin1Char('Z')) {
            c = QLatin1Char('A');
            carry = true;
        }
    }
    if (isLower(c)) {
        c = QChar(c.unicode() + 1);
        if (c > QLatin1Char('z')) {
            c = QLatin1Char('a');
            carry = true;
        }
    }
    if (isDigit(c)) {
        c = QChar(c.unicode() + 1);
        if (c > QLatin1Char('9')) {
            c = QLatin1Char('0');
            return true;
        }
        return false;
    }
    return carry;
}

QString ZrAutoName::trailingDecoration(QString &name)
{
    qsizetype start = name.size();
    while (start > 0 && !isNameChar(name.at(start - 1)))
        --start;
    // Copied before the cut, since truncating drops these characters from name.
    const QString decoration = name.mid(start);
    name.truncate(start);
    return decoration;
}

QString ZrAutoName::leadingDecoration(QString &name)
{
    qsizetype end = 0;
    while (end < name.size() && !isNameChar(name.at(end)))
        ++end;
    const QString decoration = name.left(end);
    name.remove(0, end);
    return decoration;
}
