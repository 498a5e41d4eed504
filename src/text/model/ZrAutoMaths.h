#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

/// A stretch of characters of an analysed text.
struct ZrAERange
{
    qint32 start = 0;
    qint32 length = 0;

    bool operator==(const ZrAERange &other) const
    {
        return start == other.start && length == other.length;
    }
};

/// Automatic equation detection: decides word by word which words of a
/// plain text are maths. A word scores above 1 for maths, below 1 for
/// ordinary text; a score within 1e-8 of 1 is undecided and settled by its
/// neighbours. Scores are products of per-character factors of a normalised
/// copy of the word, in which maths tokens became "x" and English words
/// that contain them "a" or "to". Words are split at white space; the
/// punctuation that ends a word, a possessive ending, the commas of a
/// number grouped in threes, an ordinal's suffix and a colon between
/// digits are text of their own.
class ZrAutoMaths
{
public:
    /// Fills text, words and scores.
    void analyse(const QString &input);
    /// The equation text: the ordinary words wrapped in double quotes, which
    /// the equation engine sets as text.
    QString convert(const QString &input);
    /// The maths of each maths word, without the stretches of it that are
    /// text; a range that reaches the word's end covers the separator after
    /// it too.
    QList<ZrAERange> equationRanges(const QString &input);

    /// The score of one word; the user's shortcuts come from the settings.
    double wordScore(const QString &word) const;
    /// The word with its maths tokens replaced; the user's shortcuts come
    /// from the settings.
    QString normalise(const QString &word) const;
    static double charScore(QChar c);
    /// "LHS" and "RHS" in lower case.
    static QString lowerSides(QString word);

    /// The last analysed text, with every "`" replaced by a degree sign and
    /// every line break by a space (a bracket pair closes within a line).
    QString text;
    QStringList words;
    /// One score per word, of the word without the text that ends it.
    QVector<double> scores;
    /// Per word, the stretches of it (from its first character) that are
    /// text whatever the word scores, in order: running text's punctuation
    /// that ends it (",", ".", ":", ";", "?", "!" outside every bracket
    /// pair that closes within its maths), a possessive ending ("'s", "s'"),
    /// the commas of digits grouped in threes ("1,000"), an ordinal's suffix
    /// ("4th") and a colon between digits ("3:45").
    QVector<QList<ZrAERange>> textParts;

private:
    /// The non-empty shortcut keys of "Default Equation Options".
    static QStringList macroKeys();
    static double wordScore(const QString &word, const QStringList &keys);
    static QString normalise(const QString &word, const QStringList &keys);
    void analyse(const QString &input, const QStringList &keys);
};
