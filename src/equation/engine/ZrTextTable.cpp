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
    for (QChar c : digits)
        v = qMin(v * 10 + (c.unicode() - '0'), 1e9);
    return v;
}

} // namespace

ZrTextTable::ZrTextTable() = default;

void ZrTextTable::clear()
{
    for (int i = 0; i < m_count; ++i)
        m_entries[i] = ZrTextEntry();
    m_count = 0;
    m_byFirstChar.clear();
    m_latin1First.reset();
}

void ZrTextTable::add(const QString &key, const QString &value, int kind)
{
    if (m_count >= Capacity)
        return;
    m_entries[m_count] = {key, value, kind};
    if (!key.isEmpty()) {
        m_byFirstChar[key.at(0).unicode()].append(m_count);
        if (key.at(0).unicode() < 256)
            m_latin1First.set(key.at(0).unicode());
    }
    ++m_count;
}

int ZrTextTable::splitAtSeparator(const QString &text, int kind, bool pairs, QChar separator)
{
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
    return m_count - 1;
}

void ZrTextTable::sortByKeyLength()
{
    for (int i = 1; i < m_count; ++i)
        for (int j = 0; j < i; ++j)
            if (m_entries[i].key.size() >= m_entries[j].key.size())
                std::swap(m_entries[i], m_entries[j]);
    rebuildIndex();
}

void ZrTextTable::rebuildIndex()
{
    m_byFirstChar.clear();
    m_latin1First.reset();
    for (int i = 0; i < m_count; ++i) {
        if (m_entries[i].key.isEmpty())
            continue;
        const char16_t first = m_entries[i].key.at(0).unicode();
        m_byFirstChar[first].append(i);
        if (first < 256)
            m_latin1First.set(first);
    }
}

int ZrTextTable::matchLength(const QString &text) const
{
    const int i = matchAt(text, 0);
    return i < 0 ? -1 : int(m_entries[i].key.size()) - 1;
}

ZrTextEntry ZrTextTable::lookup(QString &text) const
{
    for (int i = 0; i < m_count; ++i) {
        if (text.startsWith(m_entries[i].key)) {
            text.truncate(m_entries[i].key.size());
            return m_entries[i];
        }
    }
    return ZrTextEntry();
}

void ZrTextTable::applyReplacements(QString &text) const
{
    for (int i = 0; i < m_count; ++i) {
        const ZrTextEntry &e = m_entries[i];
        if (e.key.isEmpty())
            continue;
        text.replace(e.key, e.value.isEmpty() ? protectText(e.key) : e.value, Qt::CaseSensitive);
    }
}

int ZrTextTable::matchCandidates(const QString &text, int pos) const
{
    const auto it = m_byFirstChar.constFind(text.at(pos).unicode());
    if (it == m_byFirstChar.cend())
        return -1;
    const QStringView rest = QStringView(text).mid(pos);
    for (int i : *it)
        if (startsWithKey(rest, m_entries[i].key))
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
