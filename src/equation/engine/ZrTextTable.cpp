/*
 * Keeps an ordered list of keys with values and kinds, finds the key a text starts with, and
 * replaces keys throughout a text. Storage may be shared between tables, so modifying steps go
 * through changed(), which first makes a private copy. An index from first character to entry
 * numbers narrows the search; the earliest matching entry wins, so the order of entries decides
 * between keys that share a beginning.
 */
#include "ZrTextTable.h"

#include "ZrNumberText.h"

#include <utility>

namespace {

bool isDecimalDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

/// The character of a code 1..65499; the value unchanged otherwise.
QString codeCharacter(const QString &value, double code)
{
    if (code >= 1.0 && code < 65500.0)
        return QString(QChar(char16_t(int(code))));
    return value;
}

/// rest.startsWith(key) for a key whose first character is known to match:
/// keys are short, and most differ from the text in the next character.
bool startsWithKey(QStringView rest, const QString &key)
{
    if (key.size() > rest.size())
        return false;
    for (qsizetype i = 1; i < key.size(); ++i)
        if (key.at(i) != rest.at(i))
            return false;
    return true;
}

double digitsValue(const QString &digits)
{
    double v = 0;
    // The cap keeps long digit runs finite; 1e9 is still outside codeCharacter's range, so such a
    // value stays as text.
    for (QChar c : digits)
        v = qMin(v * 10 + (c.unicode() - '0'), 1e9);
    return v;
}

} // namespace

ZrTextTable::ZrTextTable() = default;

ZrTextTable::Data &ZrTextTable::changed()
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

void ZrTextTable::clear()
{
    m_data.reset();
}

void ZrTextTable::add(const QString &key, const QString &value, int kind)
{
    // A full table ignores the entry without a sign to the caller.
    if (count() >= Capacity)
        return;
    Data &d = changed();
    d.entries[d.count] = {key, value, kind};
    if (!key.isEmpty()) {
        d.byFirstChar[key.at(0).unicode()].append(d.count);
        if (key.at(0).unicode() < 256)
            d.latin1First.set(key.at(0).unicode());
    }
    ++d.count;
}

int ZrTextTable::splitAtSeparator(const QString &text, int kind, bool pairs, QChar separator)
{
    // With pairs and a comma, "a,945,b,946" gives a the character of code 945; the last value has
    // no separator after it and is read by parseFractionText. A trailing key without a separator
    // is dropped. Without pairs every piece becomes a key, empty ones included.
    if (pairs) {
        int pos = 0;
        for (;;) {
            const int first = text.indexOf(separator, pos);
            if (first < 0)
                break;
            const int second = text.indexOf(separator, first + 1);
            const QString key = text.mid(pos, first - pos);
            if (second < 0) {
                const QString value = text.mid(first + 1);
                add(key, codeCharacter(value, parseFractionText(value, false)), kind);
                break;
            }
            QString value = text.mid(first + 1, second - first - 1);
            // An empty value passes the digit test but yields 0, which codeCharacter leaves
            // unchanged.
            if (isDecimalDigits(value))
                value = codeCharacter(value, digitsValue(value));
            add(key, value, kind);
            pos = second + 1;
        }
    } else {
        int pos = 0;
        for (;;) {
            const int next = text.indexOf(separator, pos);
            add(text.mid(pos, next < 0 ? -1 : next - pos), QString(), kind);
            if (next < 0)
                break;
            pos = next + 1;
        }
    }
    return count() - 1;
}

void ZrTextTable::sortByKeyLength()
{
    if (count() < 2)
        return;
    Data &d = changed();
    // Insertion sort, longest key first, so that "sinh" is tried before "sin". Because of >=, keys
    // of equal length end up in reverse order: "in", "sin", "of" becomes "sin", "of", "in".
    for (int i = 1; i < d.count; ++i)
        for (int j = 0; j < i; ++j)
            if (d.entries[i].key.size() >= d.entries[j].key.size())
                std::swap(d.entries[i], d.entries[j]);
    // The index holds entry numbers, which the swaps have made stale.
    rebuildIndex();
}

void ZrTextTable::rebuildIndex()
{
    Data &d = changed();
    d.byFirstChar.clear();
    d.latin1First.reset();
    for (int i = 0; i < d.count; ++i) {
        if (d.entries[i].key.isEmpty())
            continue;
        const char16_t first = d.entries[i].key.at(0).unicode();
        d.byFirstChar[first].append(i);
        if (first < 256)
            d.latin1First.set(first);
    }
}

int ZrTextTable::matchLength(const QString &text) const
{
    const int i = matchAt(text, 0);
    // One less than the key's length, the offset of its last character: 2 for "sin", -1 for no
    // match.
    return i < 0 ? -1 : int(entry(i).key.size()) - 1;
}

ZrTextEntry ZrTextTable::lookup(QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (text.startsWith(entry(i).key)) {
            text.truncate(entry(i).key.size());
            return entry(i);
        }
    }
    return ZrTextEntry();
}

void ZrTextTable::applyReplacements(QString &text) const
{
    // Each entry works on the result of the earlier ones. A key without a value gets a mark before
    // each character, so later keys of several plain characters no longer match inside it.
    for (int i = 0; i < count(); ++i) {
        const ZrTextEntry &e = entry(i);
        if (e.key.isEmpty())
            continue;
        text.replace(e.key, e.value.isEmpty() ? protectText(e.key) : e.value, Qt::CaseSensitive);
    }
}

int ZrTextTable::matchCandidates(const QString &text, int pos) const
{
    // Needs existing data and a pos inside text. Entries with an empty key are not in the index
    // and so cannot match here.
    const auto it = m_data->byFirstChar.constFind(text.at(pos).unicode());
    if (it == m_data->byFirstChar.cend())
        return -1;
    const QStringView rest = QStringView(text).mid(pos);
    for (int i : *it)
        if (startsWithKey(rest, m_data->entries[i].key))
            return i;
    return -1;
}

QString protectText(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (QChar c : text) {
        result.append(QChar(protectMark));
        result.append(c);
    }
    return result;
}
