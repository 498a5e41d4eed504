#include "ZrAutoMaths.h"

#include "ZrEOptions.h"
#include "ZrEnglishWords.h"
#include "ZrEquationEngine.h"
#include "ZrSettingsGroup.h"

#include <QRegularExpression>

#include <cmath>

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

/// The count of punctuation characters that end the word outside every
/// bracket (depth is the bracket depth before the word, and after it on
/// return): "f(2)," ends in 1, "(1," in none, since its comma separates
/// the pair's items. A word of punctuation alone, or with a double quote,
/// has none.
qint32 trailingPunctuation(const QString &word, int &depth)
{
    if (word.contains(QLatin1Char('"')))
        return 0;
    for (QChar c : word) {
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            && depth > 0)
            --depth;
    }
    if (depth > 0)
        return 0;
    qint32 count = 0;
    const qint32 length = qint32(word.size());
    while (count < length && isSentencePunctuation(word.at(length - 1 - count)))
        ++count;
    return count < length ? count : 0;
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

    scores.clear();
    scores.reserve(words.size());
    punctuation.clear();
    punctuation.reserve(words.size());
    int depth = 0;
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        const qint32 ending = trailingPunctuation(word, depth);
        punctuation.append(ending);
        if (word.isEmpty())
            scores.append(i == 0 ? undecidedScore : scores.at(i - 1));
        else
            scores.append(wordScore(ending ? word.chopped(ending) : word, keys));
    }

    // Undecided words after maths (or at the start) become maths when the
    // next word is not text.
    double previous = -1.0;
    const int count = scores.size();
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
        const QString &word = words.at(i);
        const qint32 ending = punctuation.at(i);
        result += word.left(word.size() - ending);
        // The punctuation that ends a word is text, whatever the word is.
        if (ending && !quoted) {
            result += QLatin1Char('"');
            quoted = true;
        }
        result += word.right(ending) + QLatin1Char(' ');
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
        // Punctuation that ends the word is text, and so is the separator
        // after it.
        const qint32 ending = punctuation.at(i);
        if (scores.at(i) > 1.0)
            ranges.append(ZrAERange {position, ending ? length - ending : length + 1});
        position += length + 1;
    }
    return ranges;
}
