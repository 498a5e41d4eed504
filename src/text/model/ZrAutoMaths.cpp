#include "ZrAutoMaths.h"

#include "ZrEOptions.h"
#include "ZrEnglishWords.h"
#include "ZrEquationEngine.h"
#include "ZrSettingsGroup.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {

constexpr double undecidedScore = 0.999999;
constexpr double shortWordScore = 1.26;
constexpr double bracketScore = 2.0;
constexpr double textFactor = 0.793650793;
constexpr double bandWidth = 1e-8;
/// Stands for a space inside a quoted stretch while the text is split.
constexpr QChar quotedSpace(0x1838);
/// The factor 4 character the logic keywords become.
constexpr QChar logicMark(0x2283);

bool undecided(double score)
{
    return std::fabs(score - 1.0) < bandWidth;
}

struct Replacement
{
    const char *from;
    const char *to;
};

// Step 4: English words containing maths tokens, before the tokens are seen.
const char *const textWords[] = {"angles", "state", "xtate", "oral", "tribe", "trite", "trial",
    "trips", "limph", "limps", "teal", "tech", "faint", "fate", "fade", "faze", "pita", "pips",
    "alps", "deal", "deep", "gate", "gaga", "gala", "gaps", "late", "lala", "laze", "laps", "mute",
    "much", "site", "side", "size", "sips", "zeal", "zeta", "etch", "iota", "nude", "tacos", "taxi",
    "taps", "xet"};

// Step 5.
const Replacement keywords[] = {{"notelement", "x"}, {"propersubset", "x"}, {"notsubset", "x"},
    {"element", "a"}, {"nabla", "x"}, {"root", "a"}, {"$and", "x"}, {"$or", "x"}, {"subset", "a"},
    {"be", "a"}, {"xe", "a"}, {"es", "a"}, {"sec", "a"}, {"cot", "a"}, {"sigma", "a"}, {"sum", "a"},
    {"product", "a"}, {"box", "a"}, {"prop", "x"}};

// Step 7.
const char *const inverseFunctions[] = {"arcsin", "arccos", "arctan", "cosec"};

// Step 8.
const char *const logicKeywords[] = {"_and", "_or", "_nor", "_imp", "_qed", "_iff", "_not"};

// Step 9.
const Replacement tokens[]
    = {{"fof", "x"}, {"fog", "a"}, {"foh", "x"}, {"gof", "x"}, {"gog", "x"}, {"goh", "x"},
        {"hof", "x"}, {"hog", "a"}, {"hoh", "x"}, {"perp", "x"}, {"asin", "x"}, {"sqrt", "x"},
        {"acos", "x"}, {"atan", "x"}, {"cosh", "x"}, {"sinh", "x"}, {"tanh", "x"}, {"sech", "x"},
        {"coth", "x"}, {"csch", "x"}, {"gint", "x"}, {"tri", "x"}, {"ang", "x"}, {"inf", "x"},
        {"sin", "x"}, {"cos", "x"}, {"tan", "x"}, {"log", "x"}, {"arc", "x"}, {"abs", "x"},
        {"arg", "x"}, {"cis", "x"}, {"mod", "x"}, {"csc", "x"}, {"sgn", "x"}, {"int", "x"},
        {"lim", "x"}, {"sr", "x"}, {"tf", "x"}, {"pd", "x"}, {"te", "x"}, {"fa", "x"}, {"dp", "x"},
        {"pi", "x"}, {"th", "x"}, {"al", "x"}, {"ch", "x"}, {"de", "x"}, {"ph", "x"}, {"ga", "x"},
        {"la", "x"}, {"mu", "x"}, {"rh", "x"}, {"om", "x"}, {"si", "x"}, {"ep", "x"}, {"ze", "x"},
        {"et", "x"}, {"io", "x"}, {"ka", "x"}, {"nu", "x"}, {"xi", "x"}, {"ta", "x"}, {"up", "a"},
        {"ps", "x"}, {"ck", "x"}, {"tk", "x"}, {"cr", "x"}, {"cm", "x"}, {"km", "x"}, {"mm", "x"},
        {"mg", "x"}, {"kg", "x"}, {"ln", "x"}, {"dx", "x"}, {"dy", "x"}, {"au", "x"}, {"qf", "x"}};

void replaceAll(QString &word, const char *from, const QString &to)
{
    word.replace(QLatin1String(from), to);
}

/// Punctuation that ends a word of running text.
bool isSentencePunctuation(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(':')
        || c == QLatin1Char(';') || c == QLatin1Char('?') || c == QLatin1Char('!');
}

bool isOpeningBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool isClosingBracket(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

/// The count of punctuation characters that end the word; a word of
/// punctuation alone, or with a double quote, has none.
qint32 trailingPunctuation(const QString &word)
{
    if (word.contains(QLatin1Char('"')))
        return 0;
    qint32 count = 0;
    const qint32 length = qint32(word.size());
    while (count < length && isSentencePunctuation(word.at(length - 1 - count)))
        ++count;
    return count < length ? count : 0;
}

/// The length of the possessive ending of a word of letters ("Cauchy's",
/// "students'"): 2, 1, or 0 when it has none. The stem has two letters at
/// least, so "x's" and "f'" keep their primes.
qint32 possessiveEnding(QStringView word)
{
    const auto letters = [](QStringView stem) {
        if (stem.size() < 2)
            return false;
        for (QChar c : stem)
            if (!c.isLetter())
                return false;
        return true;
    };
    const qsizetype n = word.size();
    if (n > 2 && word.at(n - 1) == QLatin1Char('s') && isApostrophe(word.at(n - 2))
        && letters(word.first(n - 2)))
        return 2;
    if (n > 2 && isApostrophe(word.at(n - 1)) && word.at(n - 2) == QLatin1Char('s')
        && letters(word.first(n - 1)))
        return 1;
    return 0;
}

/// The stretches inside a word (without the text that ends it) that are
/// text in maths: the commas of digits grouped in threes ("1,000",
/// "£2,500,000"), the suffix of an ordinal ("4th", "21st") and a colon
/// between digits ("3:45", "2:3").
QList<ZrAERange> numberTextParts(QStringView word)
{
    QList<ZrAERange> parts;
    if (word.contains(QLatin1Char('"')))
        return parts;
    const qsizetype n = word.size();
    const auto digit = [&](qsizetype i) { return i >= 0 && i < n && word.at(i).isDigit(); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = word.at(i);
        if (c == QLatin1Char(':') && digit(i - 1) && digit(i + 1)) {
            parts.append(ZrAERange {qint32(i), 1});
            continue;
        }
        // A number's first group: one to three digits, not after a digit,
        // a decimal point or a separator, and not a lone 0.
        if (!digit(i) || digit(i - 1)
            || (i > 0
                && (word.at(i - 1) == QLatin1Char('.') || word.at(i - 1) == QLatin1Char(','))))
            continue;
        qsizetype end = i;
        while (digit(end))
            ++end;
        const qsizetype first = end - i;
        if (first > 3 || c == QLatin1Char('0')) {
            i = end - 1;
            continue;
        }
        // Each further group: a comma and exactly three digits.
        while (end < n && word.at(end) == QLatin1Char(',') && digit(end + 1) && digit(end + 2)
            && digit(end + 3) && !digit(end + 4)) {
            parts.append(ZrAERange {qint32(end), 1});
            end += 4;
        }
        i = end - 1;
    }
    // An ordinal: digits, then "st", "nd", "rd" or "th" to the end, the
    // digits not after a letter.
    if (n >= 3) {
        const QStringView suffix = word.last(2);
        qsizetype start = n - 2;
        while (
            start > 0 && (word.at(start - 1).isDigit() || word.at(start - 1) == QLatin1Char(',')))
            --start;
        const bool ordinalSuffix = suffix == QLatin1String("st") || suffix == QLatin1String("nd")
            || suffix == QLatin1String("rd") || suffix == QLatin1String("th");
        if (ordinalSuffix && digit(n - 3) && (start == 0 || !word.at(start - 1).isLetter()))
            parts.append(ZrAERange {qint32(n - 2), 2});
    }
    return parts;
}

const QRegularExpression &wordSeparators()
{
    // Qt 4 matched every space character here, the no-break space included.
    static const QRegularExpression separators(
        QStringLiteral("\\s|\\t|\\r|\\n"), QRegularExpression::UseUnicodePropertiesOption);
    return separators;
}

} // namespace

QStringList ZrAutoMaths::macroKeys()
{
    // Of the options only the shortcut list is needed: it is read alone,
    // and split again only when it changes.
    thread_local const QString standardList = ZrEOptions(ProfileStandard).MacroList;
    thread_local QString splitList;
    thread_local QStringList keys;
    thread_local bool split = false;
    const QString list = ZrSettingsGroup(QStringLiteral("Default Equation Options"))
                             .freeText(QStringLiteral("MacroList"), standardList);
    if (split && list == splitList)
        return keys;
    ZrEOptions options(ProfileStandard);
    options.MacroList = list;
    const QStringList entries = options.macroEntries();
    keys.clear();
    for (int i = 0; i < entries.size(); i += 2) {
        if (!entries.at(i).isEmpty())
            keys.append(entries.at(i));
    }
    splitList = list;
    split = true;
    return keys;
}

QString ZrAutoMaths::lowerSides(QString word)
{
    word.replace(QLatin1String("LHS"), QLatin1String("lhs"));
    word.replace(QLatin1String("RHS"), QLatin1String("rhs"));
    return word;
}

double ZrAutoMaths::charScore(QChar c)
{
    static const QString operators = QStringLiteral("+/<=>[\\]^_{}|~");
    if (c == QLatin1Char(' '))
        return 1.0;
    if (c == logicMark)
        return 4.0;
    if (c == QLatin1Char('x') || c == QLatin1Char('y'))
        return 1.1;
    if (c == QLatin1Char('a') || c == QLatin1Char('"'))
        return textFactor;
    if (c.isDigit())
        return 2.0;
    if (c.isLower())
        return 0.8;
    if (c.isUpper())
        return 1.00001;
    if (c == QLatin1Char('*'))
        return 1.2;
    if (operators.contains(c))
        return 2.0;
    if (c == QLatin1Char('@'))
        return 1.75;
    return 1.0;
}

QString ZrAutoMaths::normalise(const QString &word) const
{
    return normalise(word, macroKeys());
}

QString ZrAutoMaths::normalise(const QString &word, const QStringList &keys)
{
    static const QString x = QStringLiteral("x");
    static const QString a = QStringLiteral("a");
    static const QString to = QStringLiteral("to");
    // Whole words first. A Greek letter's name is maths ("sigma" is the
    // summation's keyword, made text below); an English word is text,
    // whatever codes it holds.
    if (word != QLatin1String("sigma") && ZrEquationEngine::isGreekLetterName(word))
        return x;
    if (ZrEnglishWords::contains(word))
        return to;
    QString w = word;
    replaceAll(w, "nCr", x);
    replaceAll(w, "nPr", x);
    replaceAll(w, "By", a);
    for (char capital = 'B'; capital <= 'Z'; ++capital) {
        if (capital != 'I')
            w.replace(QLatin1Char(capital), x);
    }
    w = w.toLower();
    for (const char *textWord : textWords)
        replaceAll(w, textWord, to);
    for (const Replacement &r : keywords)
        replaceAll(w, r.from, QLatin1String(r.to));
    for (const QString &key : keys)
        w.replace(key, x);
    for (const char *inverse : inverseFunctions)
        replaceAll(w, inverse, x);
    for (const char *logic : logicKeywords)
        replaceAll(w, logic, QString(logicMark));
    for (const Replacement &r : tokens)
        replaceAll(w, r.from, QLatin1String(r.to));
    replaceAll(w, "!!", QStringLiteral("2"));
    w.remove(QLatin1Char('"'));
    return w;
}

double ZrAutoMaths::wordScore(const QString &word) const
{
    return wordScore(word, macroKeys());
}

double ZrAutoMaths::wordScore(const QString &input, const QStringList &keys)
{
    if (input.startsWith(QLatin1Char('"')))
        return 1.0;
    QString word = input;
    bool inQuotes = false;
    for (QChar &c : word) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (inQuotes)
            c = QLatin1Char(' ');
    }
    if (word == QLatin1String("element") || word == QLatin1String("I") || word == QLatin1String("A")
        || word == QLatin1String("subset"))
        return 1.0;

    double score = undecidedScore;
    const QString w = lowerSides(word);
    const int n = word.size();
    if (n == 1) {
        score = shortWordScore;
    } else if (n == 2 || n == 3) {
        // No lower-case letters: an abbreviation or a pair of capitals.
        if (word.toUpper() == w)
            return shortWordScore;
    } else {
        static const QRegularExpression brackets(QStringLiteral("[\\[\\]{}()]"));
        if (word.contains(brackets))
            score = bracketScore;
    }
    for (QChar c : normalise(w, keys))
        score *= charScore(c);
    return score;
}

void ZrAutoMaths::analyse(const QString &input)
{
    analyse(input, macroKeys());
}

void ZrAutoMaths::analyse(const QString &input, const QStringList &keys)
{
    text = input;
    text.replace(QLatin1Char('`'), QChar(0x00B0));
    // The lines of a box are separated as words are: a quoted stretch may
    // run over them.
    QVector<qsizetype> lineBreaks;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLineBreak(text.at(i))) {
            lineBreaks.append(i);
            text[i] = QLatin1Char(' ');
        }

    // Quoted stretches stay one word; an unmatched final quote is closed.
    const QStringList pieces = text.split(QLatin1Char('"'));
    QString joined;
    for (int i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 1) {
            QString quoted = QLatin1Char('"') + pieces.at(i) + QLatin1Char('"');
            quoted.replace(QLatin1Char(' '), quotedSpace);
            joined += quoted;
        } else {
            joined += pieces.at(i);
        }
    }

    words = joined.split(wordSeparators(), Qt::KeepEmptyParts);
    for (QString &word : words)
        word.replace(quotedSpace, QLatin1Char(' '));
    const int count = int(words.size());

    // Each word's line, and its score as running text (without the text
    // that ends it outside brackets).
    QVector<int> lines(count, 0);
    QVector<qint32> punctuation(count, 0);
    QVector<bool> textWord(count, false);
    // The score as running text, and the length it was taken over.
    QVector<double> runningScores(count, undecidedScore);
    QVector<qsizetype> runningLengths(count, 0);
    {
        qsizetype position = 0;
        int line = 0;
        for (int i = 0; i < count; ++i) {
            while (line < lineBreaks.size() && lineBreaks.at(line) < position)
                ++line;
            lines[i] = line;
            const QString &word = words.at(i);
            position += word.size() + 1;
            punctuation[i] = trailingPunctuation(word);
            if (!word.isEmpty()) {
                QStringView body = QStringView(word).chopped(punctuation.at(i));
                body.chop(possessiveEnding(body));
                const double score = wordScore(body.toString(), keys);
                textWord[i] = score < 1.0 && !undecided(score);
                runningScores[i] = score;
                runningLengths[i] = body.size();
            }
        }
    }
    // Bracket pairs that close within their maths: on one line, with no
    // word of text from the opening to the closing bracket. Any other
    // bracket opens and closes nothing.
    QVector<int> textWordsBefore(count + 1, 0);
    for (int i = 0; i < count; ++i)
        textWordsBefore[i + 1] = textWordsBefore.at(i) + (textWord.at(i) ? 1 : 0);
    QVector<QVector<qint8>> depthSteps(count);
    {
        struct Open
        {
            int word;
            qsizetype index;
        };
        std::vector<Open> open;
        for (int i = 0; i < count; ++i) {
            const QString &word = words.at(i);
            depthSteps[i].fill(0, word.size());
            if (i > 0 && lines.at(i) != lines.at(i - 1))
                open.clear();
            if (word.contains(QLatin1Char('"')))
                continue;
            for (qsizetype k = 0; k < word.size(); ++k) {
                if (isOpeningBracket(word.at(k))) {
                    open.push_back(Open {i, k});
                } else if (isClosingBracket(word.at(k)) && !open.empty()) {
                    const Open opening = open.back();
                    open.pop_back();
                    if (textWordsBefore.at(i + 1) == textWordsBefore.at(opening.word)) {
                        depthSteps[opening.word][opening.index] = 1;
                        depthSteps[i][k] = -1;
                    }
                }
            }
        }
    }

    scores.clear();
    scores.reserve(count);
    textParts.clear();
    textParts.reserve(count);
    int depth = 0;
    for (int i = 0; i < count; ++i) {
        const QString &word = words.at(i);
        for (qint8 step : depthSteps.at(i))
            depth += step;
        // A comma inside a pair separates its items.
        qint32 ending = depth > 0 ? 0 : punctuation.at(i);
        const qint32 possessive = possessiveEnding(QStringView(word).first(word.size() - ending));
        ending += possessive;
        const QStringView body = QStringView(word).first(word.size() - ending);
        QList<ZrAERange> parts = numberTextParts(body);
        if (ending)
            parts.append(ZrAERange {qint32(body.size()), ending});
        textParts.append(parts);
        if (word.isEmpty())
            scores.append(i == 0 ? undecidedScore : scores.at(i - 1));
        else
            scores.append(body.size() == runningLengths.at(i) ? runningScores.at(i)
                                                              : wordScore(body.toString(), keys));
    }

    // Undecided words after maths (or at the start) become maths when the
    // next word is not text.
    double previous = -1.0;
    for (int i = 0; i + 1 < count; ++i) {
        if (undecided(scores[i]) && (previous > 1.0 || previous == -1.0) && scores[i + 1] >= 1.0)
            scores[i] = 2.0;
        previous = scores[i];
    }
    if (count > 0 && undecided(scores[count - 1]) && (previous > 1.0 || previous == -1.0))
        scores[count - 1] = 2.0;
}

QString ZrAutoMaths::convert(const QString &input)
{
    analyse(input);
    if (words.isEmpty())
        return QString();
    QString result;
    // Undecided scores change nothing.
    const auto isText = [this](int i) { return scores.at(i) < 1.0 && !undecided(scores.at(i)); };
    const auto isMaths = [this](int i) { return scores.at(i) > 1.0 && !undecided(scores.at(i)); };
    bool quoted = isText(0);
    if (quoted)
        result += QLatin1Char('"');
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0 && quoted && isMaths(i)) {
            result += QLatin1Char('"');
            quoted = false;
        } else if (i > 0 && !quoted && isText(i)) {
            result += QLatin1Char('"');
            quoted = true;
        }
        // The word's text parts are text whatever the word is; between
        // them a word that is not text goes on as maths.
        const bool wordQuoted = quoted;
        const QString &word = words.at(i);
        qsizetype at = 0;
        const auto putMaths = [&](qsizetype end) {
            if (end > at && quoted && !wordQuoted) {
                result += QLatin1Char('"');
                quoted = false;
            }
            result += QStringView(word).mid(at, end - at);
        };
        for (const ZrAERange &part : textParts.at(i)) {
            putMaths(part.start);
            if (!quoted) {
                result += QLatin1Char('"');
                quoted = true;
            }
            result += QStringView(word).mid(part.start, part.length);
            at = part.start + part.length;
        }
        putMaths(word.size());
        result += QLatin1Char(' ');
    }
    result.chop(1);
    if (quoted)
        result += QLatin1Char('"');
    return result;
}

QList<ZrAERange> ZrAutoMaths::equationRanges(const QString &input)
{
    analyse(input);
    QList<ZrAERange> ranges;
    qint32 position = 0;
    for (int i = 0; i < words.size(); ++i) {
        const qint32 length = qint32(words.at(i).size());
        if (scores.at(i) > 1.0) {
            // The maths between the word's text parts; the separator after
            // the word goes with maths that reaches its end.
            qint32 at = 0;
            for (const ZrAERange &part : textParts.at(i)) {
                if (part.start > at)
                    ranges.append(ZrAERange {position + at, part.start - at});
                at = part.start + part.length;
            }
            if (at < length || length == 0)
                ranges.append(ZrAERange {position + at, length - at + 1});
        }
        position += length + 1;
    }
    return ranges;
}
