#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <bitset>
#include <memory>

/// One keyword: the text typed, the text shown (empty: show the key as
/// typed) and the token kind made.
struct ZrTextEntry
{
    QString key;
    QString value;
    int kind = 0;
};

/// A keyword table of at most 240 entries, looked up in table order; after
/// sortByKeyLength the longest key is found first. Copies share their
/// entries until one of them changes.
class ZrTextTable
{
public:
    /// The 200 entries the lists of the fullest profile come close to, and
    /// the Greek names the keyword table adds after them.
    static constexpr int Capacity = 240;

    ZrTextTable();

    int count() const { return m_data ? m_data->count : 0; }
    int capacity() const { return Capacity; }
    const ZrTextEntry &entry(int i) const { return m_data->entries[i]; }
    /// Empties the table.
    void clear();
    /// Adds one entry; entries beyond the capacity are dropped.
    void add(const QString &key, const QString &value, int kind);
    /// Adds the entries of one list and returns count - 1. A pairs list
    /// alternates key and value; a value of decimal digits 1..65499 (or
    /// the trailing value reading as such a number) becomes that character.
    int splitAtSeparator(const QString &text, int kind, bool pairs, QChar separator);
    /// Longest key first; keys of equal length end in reverse loading order.
    void sortByKeyLength();
    /// Length - 1 of the first non-empty key that is a prefix of text; -1
    /// when none.
    int matchLength(const QString &text) const;
    /// The first entry whose key (possibly empty) is a prefix of text; text
    /// is cut to the key. No match: an empty entry, text unchanged.
    ZrTextEntry lookup(QString &text) const;
    /// Replaces every occurrence of each key, in table order, by its value
    /// (by protectText of the key when the value is empty).
    void applyReplacements(QString &text) const;
    /// Index of the first entry, in table order, whose non-empty key starts
    /// at position pos of text; -1 when none. The scan of the table passes.
    int matchAt(const QString &text, int pos) const
    {
        if (!m_data || pos < 0 || pos >= text.size())
            return -1;
        // Most characters start no key: answered here, without a hash lookup.
        const char16_t first = text.at(pos).unicode();
        if (first < 256 && !m_data->latin1First.test(first))
            return -1;
        return matchCandidates(text, pos);
    }

private:
    struct Data
    {
        std::array<ZrTextEntry, Capacity> entries;
        int count = 0;
        /// Entry indexes by the first character of their key, in table order.
        QHash<char16_t, QVarLengthArray<int, 4>> byFirstChar;
        /// The Latin-1 first characters of the keys.
        std::bitset<256> latin1First;
    };
    /// The entries for a change: a copy of its own first when shared.
    Data &changed();
    void rebuildIndex();
    /// matchAt past the cheap checks: the entries whose key starts with
    /// the character at pos.
    int matchCandidates(const QString &text, int pos) const;

    /// Null while empty.
    std::shared_ptr<Data> m_data;
};

/// U+07AC before each character, so that later replacements and keyword
/// searches no longer find the text as written.
QString protectText(const QString &text);
/// The mark that protectText inserts.
constexpr char16_t protectMark = 0x07AC;
