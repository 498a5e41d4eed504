/*
 * Continues a text series by searching the start text for a name from its lists, then stepping an
 * index through the matching list and rebuilding the text around each name. The search leaves the
 * index, letter case and surrounding text in that list, and next() reads and advances them, so a
 * start must be set first. Passing the end of a list adds 1 to the digits around the name. Class
 * intervals are continued separately, by arithmetic on their bounds.
 */
#include "ZrStringIncrementor.h"

#include "ZrNumberText.h"
#include "ZrNumeric.h"

namespace {
// Steps are distances between indexes, so a translation must keep the commas and the calendar
// order.
const char *const nameListTexts[ZrStringIncrementor::listCount] = {
    QT_TRANSLATE_NOOP("ZrStringIncrementor", "JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC"),
    QT_TRANSLATE_NOOP("ZrStringIncrementor",
        "JANUARY,FEBRUARY,MARCH,APRIL,MAY,JUNE,JULY,AUGUST,SEPTEMBER,OCTOBER,NOVEMBER,DECEMBER"),
    QT_TRANSLATE_NOOP("ZrStringIncrementor", "MON,TUE,WED,THU,FRI,SAT,SUN"),
    QT_TRANSLATE_NOOP(
        "ZrStringIncrementor", "MONDAY,TUESDAY,WEDNESDAY,THURSDAY,FRIDAY,SATURDAY,SUNDAY"),
};

QString capitalised(const QString &word)
{
    return word.left(1).toUpper() + word.mid(1).toLower();
}
} // namespace

int letterCase(const QString &word)
{
    if (word == word.toUpper())
        return ZrStringIncrementor::UpperCase;
    if (word == word.toLower())
        return ZrStringIncrementor::LowerCase;
    // The first letter decides for mixed case: "mON" counts as lower case, "MoN" as capitalised.
    if (word != capitalised(word) && !(word.size() > 0 && word.at(0).isUpper()))
        return ZrStringIncrementor::LowerCase;
    return ZrStringIncrementor::Capitalised;
}

QString incrementDigits(const QString &text, int n)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.isEmpty())
        return text;
    const QString number = formatPlainNumber(parseFractionText(digits, false) + n, -1);
    QString result = text;
    // Digits are replaced from the right, so leading zeros stay and a carry past the leftmost
    // digit is dropped: "007" plus 1 gives "008", "99" gives "00".
    qsizetype taken = number.size();
    for (qsizetype i = result.size() - 1; i >= 0 && taken > 0; --i) {
        if (result.at(i) >= QLatin1Char('0') && result.at(i) <= QLatin1Char('9'))
            result[i] = number.at(--taken);
    }
    return result;
}

void ZrStringIncrementor::NameList::setNames(const QString &text, const QString &separator)
{
    names.clear();
    for (const QString &part : text.split(separator))
        names.append(part.toUpper());
    position = 0;
}

int ZrStringIncrementor::NameList::find(const QString &text)
{
    for (int i = 0; i < names.size(); ++i) {
        if (matches(names.at(i), text)) {
            position = i;
            return i;
        }
    }
    return -1;
}

bool ZrStringIncrementor::NameList::matches(const QString &name, const QString &text)
{
    // An empty name would be found at position 0 of any text, so it counts as absent.
    const qsizetype pos = name.isEmpty() ? -1 : text.toUpper().indexOf(name);
    if (pos < 0)
        return false;
    letterCase = ::letterCase(text.mid(pos, name.size()));
    // The character just before the name is not kept ("1 Mon" gives "1Tue").
    prefix = pos > 0 ? text.left(pos - 1) : QString();
    suffix = text.mid(pos + name.size());
    const QString rest = prefix + suffix;
    // This turns down "JAN" in "JANUARY", as "UARY" is no number, and leaves that text to the list
    // of full names.
    return rest.isEmpty() || parseFractionText(rest, true) != zrMissingValue;
}

QString ZrStringIncrementor::NameList::next(int step)
{
    if (names.isEmpty())
        return prefix + suffix;
    const int count = int(names.size());
    // A negative step becomes the equivalent forward one: from FRI (4) to MON (0) the step -4
    // turns into 3, and 4 + 3 = 7 wraps to 0.
    int c = step % count;
    if (c < 0)
        c += count;
    if (position != -1) {
        position += c;
        if (position >= count && wrap) {
            wrapped = 1;
            position %= count;
        }
    }
    QString name = names.value(position);
    if (wrapped) {
        const qsizetype prefixLength = prefix.size();
        const qsizetype suffixLength = suffix.size();
        // The digits on both sides count as one number. The length does not change, so the old
        // lengths still cut the result where the name belongs.
        const QString t = incrementDigits(prefix + suffix, 1);
        prefix = t.left(prefixLength);
        suffix = t.right(suffixLength);
        wrapped = 0;
    }
    if (letterCase == LowerCase)
        name = name.toLower();
    else if (letterCase == Capitalised)
        name = capitalised(name);
    return prefix + name + suffix;
}

ZrStringIncrementor::ZrStringIncrementor() : QObject(nullptr)
{ }

void ZrStringIncrementor::loadLists()
{
    for (int i = 0; i < listCount; ++i)
        lists[i].setNames(tr(nameListTexts[i]), QStringLiteral(","));
}

void ZrStringIncrementor::setStart(const QString &text)
{
    matched = -1;
    step = 1;
    loadLists();
    start = text;
    for (int i = 0; i < listCount; ++i) {
        if (lists[i].find(text) >= 0) {
            matched = i;
            break;
        }
    }
}

void ZrStringIncrementor::setStartWithStep(const QString &first, const QString &second)
{
    setStart(first);
    if (matched < 0)
        return;
    NameList &list = lists[matched];
    const int p1 = list.position;
    const int p2 = list.find(second);
    if (p2 != -1)
        step = p2 - p1;
    // The search for the second text may have overwritten the position, letter case and
    // surrounding text, even without a match, so the first is searched again to restore them.
    list.find(first);
}

QString ZrStringIncrementor::next()
{
    if (matched < 0)
        return start;
    return lists[matched].next(step);
}

void ZrIntervalIncrementor::setStart(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A leading minus sign belongs to the lower bound.
    const qsizetype dash = trimmed.size() > 1 ? trimmed.indexOf(QLatin1Char('-'), 1) : -1;
    if (dash < 0) {
        lower = trimmed;
        upper.clear();
    } else {
        lower = trimmed.left(dash);
        upper = trimmed.mid(dash + 1);
    }
    // For "-5-10" the bounds are -5 and 10, so the step is 15 and next() gives "10-25".
    step = parseFractionText(upper, false) - parseFractionText(lower, false);
}

QString ZrIntervalIncrementor::next()
{
    lower = upper;
    upper = formatPlainNumber(parseFractionText(lower, false) + step, -1);
    return lower + QLatin1Char('-') + upper;
}
