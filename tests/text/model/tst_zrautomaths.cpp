/*
 * Checks how a text is split into ordinary words and maths, from the score of one word up to whole
 * paragraphs. Hand-written tables pin exact scores, ranges and equation texts, and two seeded
 * generators then build sentences whose right answer is known from how they were put together. The
 * same judgement is read in two forms: equationRanges gives positions in the text, and convert
 * gives an equation string in which text stands between quotes. Stored settings are the one state
 * shared between tests, so they are cleared before each test, and a shortcut list is stored before
 * the object under test is made.
 */
#include "ZrAutoMaths.h"
#include "ZrTestApp.h"
#include "ZrWordLists.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QSettings>

#include <random>

// QFETCH and addColumn carry values in a QVariant, so the list type must be known to Qt's type
// system, and the macro has to stand at global scope before the first use.
Q_DECLARE_METATYPE(QList<ZrAERange>)

using namespace ZrWordLists;

namespace {

// Just under 1, so that a word with no evidence either way falls on the text side. Most expected
// products below start from it.
constexpr double base = 0.999999;
// Close to 1 / 1.26, so a lone a scores 1.26 x 0.793650793 = 0.9999999992, almost exactly on the
// border between text and maths.
constexpr double letterA = 0.793650793;

// Each pair is a start and a length, not a start and an end: {5, 2} covers characters 5 and 6.
QList<ZrAERange> ranges(std::initializer_list<std::pair<int, int>> list)
{
    QList<ZrAERange> result;
    for (const auto &[start, length] : list)
        result.append(ZrAERange {start, length});
    return result;
}

/// The text with every stretch that the ranges cover (adjacent ranges as
/// one, as the rich text makes one equation run of them) between « and ».
QString marked(const QString &text, const QList<ZrAERange> &ranges)
{
    // Flagging characters one by one is what joins adjacent ranges. The bound on the text size is
    // needed because a range counts the separator after its word even at the end of the text: the
    // one-letter text "a" gives {0, 2}.
    QVector<bool> maths(text.size(), false);
    for (const ZrAERange &range : ranges)
        for (int i = range.start; i < range.start + range.length && i < text.size(); ++i)
            maths[i] = true;
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        // A mark opens where a covered character starts the text or follows an uncovered one, and
        // closes by the mirrored test. For "a b" with {0, 2} and {2, 2} all three characters are
        // covered, which gives «a b» and not «a »«b».
        if (maths.at(i) && (i == 0 || !maths.at(i - 1)))
            result += QChar(0x00AB);
        result += text.at(i);
        if (maths.at(i) && (i + 1 == text.size() || !maths.at(i + 1)))
            result += QChar(0x00BB);
    }
    return result;
}

/// Words whose score is undecided by design and settled by their
/// neighbours.
bool undecidedWord(const QString &word)
{
    // The generators leave these words out of their pools, because their oracle must know
    // beforehand whether each word is text or maths.
    return word == QLatin1String("element") || word == QLatin1String("subset");
}

/// The equation text without its quoted stretches, and the quoted text
/// alone, each without spaces.
std::pair<QString, QString> unquotedAndQuoted(const QString &converted)
{
    // Each quote character switches sides and is itself dropped. "area "= 2x gives =2x outside and
    // area inside. Spaces are dropped because the one between a word and its neighbour may fall on
    // either side of a quote.
    QString outside;
    QString inside;
    bool quoted = false;
    for (QChar c : converted) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c != QLatin1Char(' '))
            (quoted ? inside : outside) += c;
    }
    return {outside, inside};
}

} // namespace

// Qt Test runs a function with a matching _data function once for each row of its table, and calls
// init() before each of those runs. The functions without a table make their own input.
class TestZrAutoMaths : public QObject
{
    Q_OBJECT

private slots:
    // words() stores a shortcut list for some rows and does not remove it. Rows without shortcuts
    // depend on this clearing to see the standard behaviour.
    void init() { ZrTestApp::clearSettings(); }

    // Scores are written as products so that each factor can be read against the normalised word:
    // 0.8 for a plain letter, letterA for an a, 1.1 for an x, which also stands in for a
    // recognised code.
    void words_data()
    {
        QTest::addColumn<QString>("macros");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<double>("score");
        // Null, not merely empty: words() tests isNull() and then writes no setting at all.
        const QString none;
        QTest::newRow("lone a is undecided") << none << "a"
                                             << "a" << 1.26 * letterA;
        // 1.26 x 0.8 = 1.008, just over 1, so a lone b leans to maths where a lone a stays on the
        // border.
        QTest::newRow("lone b") << none << "b"
                                << "b" << 1.26 * 0.8;
        QTest::newRow("equals") << none << "="
                                << "=" << 2.52;
        QTest::newRow("2x") << none << "2x"
                            << "2x" << base * 2 * 1.1;
        // The function name shrinks to a single x, so its letters do not count against it. The
        // score is 2.0 x 1.1 x 1.1 = 2.42, without the base factor that 2x carries.
        QTest::newRow("sin(x)") << none << "sin(x)"
                                << "x(x)" << 2.0 * 1.1 * 1.1;
        // The braces outweigh the two letters: 2.0 x 2 x 0.793650793 x 0.8 x 2 is about 5.08.
        QTest::newRow("braces") << none << "{ab}"
                                << "{ab}" << 2.0 * 2 * letterA * 0.8 * 2;
        QTest::newRow("area") << none << "area"
                              << "area" << base * letterA * 0.8 * 0.8 * letterA;
        // A word known as text is replaced whole by "to", two plain letters, so it scores 0.8 x
        // 0.8 = 0.64 whatever its length and whatever codes its letters hold.
        QTest::newRow("angles before ang") << none << "angles"
                                           << "to" << base * 0.64;
        QTest::newRow("State via xtate") << none << "State"
                                         << "to" << base * 0.64;
        // An empty normalised column tells words() to check the score alone. Two or three capitals
        // score a flat 1.26, not a product over their letters.
        QTest::newRow("capitals") << none << "AB"
                                  << "" << 1.26;
        QTest::newRow("three capitals") << none << "ABC"
                                        << "" << 1.26;
        // The exception to the row above: it is lowered to three plain letters and scores about
        // 0.512, which is text.
        QTest::newRow("LHS is not capitals") << none << "LHS"
                                             << "lhs" << base * 0.8 * 0.8 * 0.8;
        // Exactly 1 is the undecided value, left for the neighbours to settle.
        QTest::newRow("I") << none << "I"
                           << "" << 1.0;
        QTest::newRow("A") << none << "A"
                           << "" << 1.0;
        QTest::newRow("element") << none << "element"
                                 << "a" << 1.0;
        QTest::newRow("quoted word") << none << "\"x y\""
                                     << "" << 1.0;
        // The quoted part adds no factor; only the f before it counts, at 0.8.
        QTest::newRow("quotes inside") << none << "f\"ab\""
                                       << "" << base * 0.8;
        QTest::newRow("nCr") << none << "nCr"
                             << "x" << base * 1.1;
        // Normalised to a single a but, unlike the lone letter, without the 1.26, so it scores
        // about 0.79 and is text.
        QTest::newRow("By") << none << "By"
                            << "a" << base * letterA;
        // The code becomes one symbol with the factor 4.0, far above what a few plain letters
        // could pull below 1.
        QTest::newRow("logic") << none << "_and" << QString(QChar(0x2283)) << base * 4.0;
        QTest::newRow("fog is text") << none << "fogs"
                                     << "as" << base * letterA * 0.8;
        QTest::newRow("arcsin") << none << "arcsinx"
                                << "xx" << base * 1.1 * 1.1;
        // The two signs turn into a 2, so the word scores 0.8 x 2 = 1.6 and is maths.
        QTest::newRow("double bang") << none << "n!!"
                                     << "n2" << base * 0.8 * 2;
        // The capital counts as an x at 1.1, yet 1.1 x 0.793650793 x 0.8 is about 0.70, so a
        // capitalised word still comes out as text.
        QTest::newRow("capital letter") << none << "Cat"
                                        << "xat" << base * 1.1 * letterA * 0.8;
        QTest::newRow("no shortcut") << none << "zqr"
                                     << "zqr" << base * 0.8 * 0.8 * 0.8;
        // The list alternates names and replacements, each ended by a percent sign, and its second
        // entry has an empty name. Only zq may match: it becomes x, the r stays, and the score
        // rises from the 0.512 of the row above to 0.88.
        QTest::newRow("user shortcut") << "zq%x^2%%skip%"
                                       << "zqr"
                                       << "xr" << base * 1.1 * 0.8;
        // 40 shortcuts typed on the Macros page make a list of over 1,024
        // characters, which the text boxes once dropped for the standard
        // three.
        QString many;
        // arg() replaces each %1 and leaves the other percent signs as separators. Ten entries of
        // 37 characters and thirty of 40 make 1,570.
        for (int i = 0; i < 40; ++i)
            many += QStringLiteral("mac%1%\\frac{numerator%1}{denominator%1}%").arg(i);
        // The shortcut looked for stands last, so a list that was cut short or dropped would leave
        // zqr unchanged and fail the row.
        QTest::newRow("the last of 41 shortcuts") << many + QStringLiteral("zq%x^2%") << "zqr"
                                                  << "xr" << base * 1.1 * 0.8;
        // Whole words: an English word is text whatever codes it holds, a
        // Greek letter's name maths; "sigma" is the summation and text.
        QTest::newRow("six") << none << "six"
                             << "to" << base * 0.64;
        QTest::newRow("Sixty") << none << "Sixty"
                               << "to" << base * 0.64;
        QTest::newRow("With") << none << "With"
                              << "to" << base * 0.64;
        // Case decides here: the capitalised name is text at 0.64, while al in the next row is a
        // code at 1.1.
        QTest::newRow("the name Al") << none << "Al"
                                     << "to" << base * 0.64;
        QTest::newRow("the code al") << none << "al"
                                     << "x" << base * 1.1;
        QTest::newRow("theta") << none << "theta"
                               << "x" << base * 1.1;
        QTest::newRow("Delta") << none << "Delta"
                               << "x" << base * 1.1;
        QTest::newRow("sigma") << none << "sigma"
                               << "a" << base * letterA;
        // Only a whole word is shielded as text. Inside a longer word the codes count again: 1.1 x
        // 1.1 x 1.1 = 1.331, which is maths.
        QTest::newRow("six in a longer word") << none << "sixpi"
                                              << "xxx" << base * 1.1 * 1.1 * 1.1;
        // The capital Z becomes an x by the rule for capitals, not by the shortcut. Had Zq
        // matched, the q would have gone with it and left px.
        QTest::newRow("capital shortcut never matches") << "Zq%x%"
                                                        << "pZq"
                                                        << "pxq" << base * 0.8 * 1.1 * 0.8;
    }

    // Checks the two stages apart: the normalised form first, where the row gives one, and then
    // the score. A wrong score with a right form therefore points at the factors.
    void words()
    {
        QFETCH(QString, macros);
        QFETCH(QString, word);
        QFETCH(QString, normalised);
        QFETCH(double, score);
        // Stored before the object below is constructed, so the list is in place whenever the
        // object reads it.
        if (!macros.isNull())
            QSettings().setValue(QStringLiteral("Default Equation Options/MacroList"), macros);
        ZrAutoMaths maths;
        // normalise() is given the word after lowerSides(), whereas wordScore() takes the word as
        // typed.
        if (!normalised.isEmpty())
            QCOMPARE(maths.normalise(ZrAutoMaths::lowerSides(word)), normalised);
        const double actual = maths.wordScore(word);
        // The tolerance must stay far below 8e-10, the distance of a lone a from 1, or that row
        // could not tell the two apart. The message prints 15 digits for the same reason.
        QVERIFY2(std::fabs(actual - score) < 1e-12,
            qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 15).arg(score, 0, 'g', 15)));
    }

    // Shows how analyse() settles undecided words. Each call replaces the scores, words and text
    // of the call before, so one object serves all the cases.
    void bandAroundOne()
    {
        // 1.26 x 0.793650793 lies within 1e-8 of 1; 0.999999 does not.
        ZrAutoMaths maths;
        // With no text beside it, the undecided a is raised to exactly 2.0, which makes it maths.
        maths.analyse(QStringLiteral("a"));
        QCOMPARE(maths.scores.first(), 2.0);
        // The a is raised again beside b, while b keeps its own 1.008: only scores within the band
        // are changed.
        maths.analyse(QStringLiteral("a b"));
        QCOMPARE(maths.scores.at(0), 2.0);
        QCOMPARE(maths.scores.at(1), 1.26 * 0.8);
        // Between two text words the a is not raised. It keeps its raw 0.9999999992, which is why
        // this check needs a tolerance and the two above do not.
        maths.analyse(QStringLiteral("is a cat"));
        QVERIFY(std::fabs(maths.scores.at(1) - 1.0) < 1e-8);
        // 0.512 lies far outside the band, so a word standing alone is not raised merely for
        // having no neighbours.
        maths.analyse(QStringLiteral("hut"));
        QCOMPARE(maths.scores.first(), base * 0.8 * 0.8 * 0.8);
        // The grave accent becomes a degree sign both in the text and in the word list. One
        // character replaces one, so positions in the text still hold.
        maths.analyse(QStringLiteral("x 30`"));
        QCOMPARE(maths.text, QStringLiteral("x 30°"));
        QCOMPARE(maths.words.last(), QStringLiteral("30°"));
    }

    // A maths word's range takes in the separator after it, even at the end of the text. In "area
    // = 2x" the equals sign has {5, 2}, and 2x has {7, 3}, which ends one past the nine
    // characters.
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QList<ZrAERange>>("expected");
        QTest::newRow("area") << "area = 2x"
                              << "\"area \"= 2x" << ranges({{5, 2}, {7, 3}});
        QTest::newRow("I am") << "I am"
                              << "I \"am\"" << QList<ZrAERange>();
        QTest::newRow("one letter") << "a"
                                    << "a" << ranges({{0, 2}});
        QTest::newRow("a b") << "a b"
                             << "a b" << ranges({{0, 2}, {2, 2}});
        // Two spaces enclose an empty word. Between maths words it gets a range of its own, {2,
        // 1}, which keeps the run unbroken.
        QTest::newRow("two spaces") << "x  y"
                                    << "x  y" << ranges({{0, 2}, {2, 1}, {3, 2}});
        // Here the empty word follows text and stays with it, so both spaces fall inside the
        // quotes and the only range starts at x.
        QTest::newRow("text then two spaces") << "cat  x"
                                              << "\"cat  \"x" << ranges({{5, 2}});
        // The no-break space parts words like an ordinary one and comes out of convert() as a
        // plain space.
        QTest::newRow("no-break space") << "x\u00A0cat"
                                        << "x \"cat\"" << ranges({{0, 2}});
        // Tabs and line breaks also part words and become spaces. The generated tests rely on this
        // when they compare texts with the spaces left out.
        QTest::newRow("tab and newline") << "x\ty\nz"
                                         << "x y z" << ranges({{0, 2}, {2, 2}, {4, 2}});
        // A stretch the writer quoted counts as one word although it holds a space, and it gets a
        // range between maths: eight characters and the separator make {3, 9}.
        QTest::newRow("quoted stretch between maths")
            << "2x \"is the\" 3y"
            << "2x \"is the\" 3y" << ranges({{0, 3}, {3, 9}, {12, 3}});
        // convert() adds the closing quote, and the range length counts it: three characters, the
        // added quote and a separator make 5, although only three characters remain from position
        // 2.
        QTest::newRow("unmatched quote") << "x \"ab"
                                         << "x \"ab\"" << ranges({{0, 2}, {2, 5}});
        QTest::newRow("undecided after maths before text") << "x a cat"
                                                           << "x a \"cat\"" << ranges({{0, 2}});
        QTest::newRow("sentence") << "the area is sin(x) units"
                                  << "\"the area is \"sin(x) \"units\"" << ranges({{12, 7}});
        // One empty word, scoring 0.999999: text.
        QTest::newRow("empty") << ""
                               << "\"\"" << QList<ZrAERange>();
    }

    // Both results are taken from one object, which also shows that convert() leaves nothing
    // behind that disturbs equationRanges().
    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QFETCH(QList<ZrAERange>, expected);
        ZrAutoMaths maths;
        QCOMPARE(maths.convert(text), converted);
        const QList<ZrAERange> actual = maths.equationRanges(text);
        // Comparing the sizes first matters: QCOMPARE leaves the function on failure, so the loop
        // below cannot read past the end of expected.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual.at(i).start, expected.at(i).start);
            QCOMPARE(actual.at(i).length, expected.at(i).length);
        }
    }

    /// Running text: punctuation that ends a word is text, set after the
    /// maths word it follows (a pair's or an interval's commas stay in
    /// their brackets); ordinary words are text, codes standing alone or
    /// beside maths convert. « » mark what becomes equation runs.
    void runningText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("converted");
        // The space after a maths word belongs to its run, as in «f(3) ». Where a comma comes
        // between, the run ends before the comma, and the space after it is text.
        QTest::newRow("values of a function") << "Find f(2), f(3) and f(4)."
                                              << "Find «f(2)», «f(3) »and «f(4)»."
                                              << "\"Find \"f(2)\", \"f(3) \"and \"f(4)\".\"";
        QTest::newRow("a list of numbers") << "divide by 2, 3 or 4"
                                           << "divide by «2», «3 »or «4»"
                                           << "\"divide by \"2\", \"3 \"or \"4";
        QTest::newRow("an equation") << "x = 0, and"
                                     << "«x = 0», and"
                                     << "x = 0\", and\"";
        QTest::newRow("a fraction") << "pi/2, find"
                                    << "«pi/2», find"
                                    << "pi/2\", find\"";
        QTest::newRow("units") << "Sides 3 cm, 4 cm"
                               << "Sides «3 cm», «4 cm»"
                               << "\"Sides \"3 cm\", \"4 cm";
        QTest::newRow("full stop") << "5*6*11/6."
                                   << "«5*6*11/6»."
                                   << "5*6*11/6\".\"";
        QTest::newRow("a heading") << "Exercise 2: Solve"
                                   << "Exercise «2»: Solve"
                                   << "\"Exercise \"2\": Solve\"";
        QTest::newRow("a question") << "Question 10: find x?"
                                    << "Question «10»: find «x»?"
                                    << "\"Question \"10\": find \"x\"?\"";
        QTest::newRow("a title") << "Worksheet 6: Algebra"
                                 << "Worksheet «6»: Algebra"
                                 << "\"Worksheet \"6\": Algebra\"";
        QTest::newRow("colon after an equation") << "x = 2:"
                                                 << "«x = 2»:"
                                                 << "x = 2\":\"";
        // ON scores as maths like other pairs of capitals, but its colon is still text.
        QTest::newRow("colon after capitals") << "ON: Note: two"
                                              << "«ON»: Note: two"
                                              << "ON\": Note: two\"";
        QTest::newRow("semicolon and exclamation") << "x=1; y=2!"
                                                   << "«x=1»; «y=2»!"
                                                   << "x=1\"; \"y=2\"!\"";
        // These commas separate items inside brackets that close, so the whole of (1, 2) and of
        // [0, 2pi] stays in one run.
        QTest::newRow("pair and interval") << "(1, 2) and [0, 2pi]."
                                           << "«(1, 2) »and «[0, 2pi]»."
                                           << "(1, 2) \"and \"[0, 2pi]\".\"";
        QTest::newRow("triple and pair") << "(1, 2, 3), (4, 5)."
                                         << "«(1, 2, 3)», «(4, 5)»."
                                         << "(1, 2, 3)\", \"(4, 5)\".\"";
        QTest::newRow("words with codes inside") << "six times the sixth term, sixty pixels"
                                                 << "six times the sixth term, sixty pixels"
                                                 << "\"six times the sixth term, sixty pixels\"";
        QTest::newRow("capitalised words") << "With y = 2, Sixty Tom"
                                           << "With «y = 2», Sixty Tom"
                                           << "\"With \"y = 2\", Sixty Tom\"";
        QTest::newRow("codes alone and beside maths")
            << "Delta and 2pi and sin(theta) and theta"
            << "«Delta »and «2pi »and «sin(theta) »and «theta»"
            << "Delta \"and \"2pi \"and \"sin(theta) \"and \"theta";
        QTest::newRow("area") << "area 2x+3 units"
                              << "area «2x+3 »units"
                              << "\"area \"2x+3 \"units\"";
        QTest::newRow("circle") << "x^2 + y^2 = r^2"
                                << "«x^2 + y^2 = r^2»"
                                << "x^2 + y^2 = r^2";
        // A bracket opens a pair only where it closes within its maths.
        QTest::newRow("a note left open") << "Note (see 2, 3 and 4. Then 5, 6"
                                          << "Note «(see 2», «3 »and «4». Then «5», «6»"
                                          << "\"Note \"(see 2\", \"3 \"and \"4\". Then \"5\", \"6";
        // Closing is not enough: the bracket also holds the word and, so its comma is text, unlike
        // the one in (1, 2).
        QTest::newRow("a closed note") << "(see 2, 3 and 4) then 5, 6"
                                       << "«(see 2», «3 »and «4) »then «5», «6»"
                                       << "(see 2\", \"3 \"and \"4) \"then \"5\", \"6";
        // Three characters without a lower-case letter score as maths.
        QTest::newRow("a smiley") << "good :-( then 5, 6"
                                  << "good «:-( »then «5», «6»"
                                  << "\"good \":-( \"then \"5\", \"6";
        QTest::newRow("a pair over two lines") << "(1,\n2) and (3, 4)"
                                               << "«(1»,\n«2) »and «(3, 4)»"
                                               << "(1\", \"2) \"and \"(3, 4)";
        // Only the inner bracket closes. Its comma is maths, and the comma after the outer 1 is
        // text.
        QTest::newRow("open around a pair") << "(1, (2, 3)"
                                            << "«(1», «(2, 3)»"
                                            << "(1\", \"(2, 3)";
        // Numbers as written.
        QTest::newRow("thousands") << "1,000 people and 1,234,567"
                                   << "«1»,«000 »people and «1»,«234»,«567»"
                                   << "1\",\"000 \"people and \"1\",\"234\",\"567";
        QTest::newRow("pounds") << "£2,500,000."
                                << "«£2»,«500»,«000»."
                                << "£2\",\"500\",\"000\".\"";
        // Two kinds of comma in one bracket: those that group digits are text, while the one
        // between the two numbers stays maths, as «000, 2» shows.
        QTest::newRow("a pair of thousands") << "(1,000, 2,000)"
                                             << "«(1»,«000, 2»,«000)»"
                                             << "(1\",\"000, 2\",\"000)";
        // Two digits after the comma, or a lone 0 before it, do not make a grouped number, so
        // these commas belong to the maths.
        QTest::newRow("not grouped in threes") << "1,23 and 0,500"
                                               << "«1,23 »and «0,500»"
                                               << "1,23 \"and \"0,500";
        // A run can end in the middle of a word: the digits are maths, and the suffix, with any
        // comma after it, is text.
        QTest::newRow("ordinals") << "the 4th, 5th and 10th terms, 100th"
                                  << "the «4»th, «5»th and «10»th terms, «100»th"
                                  << "\"the \"4\"th, \"5\"th and \"10\"th terms, \"100\"th\"";
        QTest::newRow("first to third") << "1st 2nd 3rd 21st"
                                        << "«1»st «2»nd «3»rd «21»st"
                                        << "1\"st \"2\"nd \"3\"rd \"21\"st\"";
        QTest::newRow("times and ratios") << "at 3:45, 10:30 the ratio 2:3"
                                          << "at «3»:«45», «10»:«30 »the ratio «2»:«3»"
                                          << "\"at \"3\":\"45\", \"10\":\"30 \"the ratio \"2\":\"3";
        // Words in every form.
        QTest::newRow("possessives")
            << "Cauchy's theorem, Paula's and Ralph's, the students' x"
            << "Cauchy's theorem, Paula's and Ralph's, the students' «x»"
            << "\"Cauchy's theorem, Paula's and Ralph's, the students' \"x";
        QTest::newRow("a code's possessive") << "theta's value"
                                             << "«theta»'s value"
                                             << "theta\"'s value\"";
        QTest::newRow("larger lists and names")
            << "Sixthly a coset, trinomial modality, pipettes, Nicky and Wally"
            << "Sixthly a coset, trinomial modality, pipettes, Nicky and Wally"
            << "\"Sixthly a coset, trinomial modality, pipettes, Nicky and Wally\"";
    }

    // marked() turns the ranges into a string, so a failing row shows the whole sentence with its
    // runs and not a list of positions.
    void runningText()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        QFETCH(QString, converted);
        ZrAutoMaths maths;
        QCOMPARE(marked(text, maths.equationRanges(text)), drawn);
        QCOMPARE(maths.convert(text), converted);
    }

    /// Sentences made of ordinary words of the lists, numbers, small
    /// formulas and punctuation: the words and the punctuation that ends a
    /// word stay text, every number and formula is maths, in the ranges and
    /// in the equation text.
    void generatedSentencesKeepTheirText()
    {
        // Only lower-case words are taken, so the sole capital a generator adds is the one that
        // starts a sentence. Words that convert, such as Greek letter names, would break the rule
        // that each pool word is text.
        QStringList pool;
        for (const QString &word : wordFamilies().base)
            if (word.at(0).isLower() && !convertingWords().contains(word) && !undecidedWord(word))
                pool << word;
        // Two of these hold a space, so a piece cannot be found again by splitting the sentence at
        // its spaces.
        const QStringList formulas {QStringLiteral("2x+3"), QStringLiteral("x^2"),
            QStringLiteral("y=3x-1"), QStringLiteral("sin(theta)"), QStringLiteral("f(2)"),
            QStringLiteral("3/4"), QStringLiteral("5*6*11/6"), QStringLiteral("(1, 2)"),
            QStringLiteral("[0, 2pi]"), QStringLiteral("pi/2"), QStringLiteral("x"),
            QStringLiteral("2pi"), QStringLiteral("a^2+b^2=c^2"), QStringLiteral("sqrt(2)"),
            QStringLiteral("x=0"), QStringLiteral("(x+1)(x-2)"), QStringLiteral("-4"),
            QStringLiteral("3.75"), QStringLiteral("theta")};
        const QString marks = QStringLiteral(",.:;?!");
        // The fixed seed makes the sentences repeat from run to run, so a failure can be produced
        // again.
        std::mt19937 random(20261225);
        // Gives 0 to count - 1. The count must be above zero, since it is the divisor.
        const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
        ZrAutoMaths maths;
        for (int sentenceIndex = 0; sentenceIndex < 3000; ++sentenceIndex) {
            // Each piece: its text, whether it is maths, its punctuation.
            struct Piece
            {
                QString text;
                bool maths;
                QString ending;
            };
            std::vector<Piece> pieces;
            const int count = 2 + pick(10);
            for (int i = 0; i < count; ++i) {
                Piece piece;
                // Of ten kinds, six are words, two are numbers from 0 to 999 and two are formulas.
                const int kind = pick(10);
                if (kind < 6) {
                    piece.text = pool.at(pick(int(pool.size())));
                    piece.maths = false;
                    if (i == 0)
                        piece.text[0] = piece.text.at(0).toUpper();
                } else if (kind < 8) {
                    piece.text = QString::number(pick(1000));
                    piece.maths = true;
                } else {
                    piece.text = formulas.at(pick(int(formulas.size())));
                    piece.maths = true;
                }
                if (pick(4) == 0)
                    piece.ending = marks.at(pick(int(marks.size())));
                pieces.push_back(piece);
            }
            QString text;
            QVector<int> starts;
            for (const Piece &piece : pieces) {
                if (!text.isEmpty())
                    text += QLatin1Char(' ');
                // Taken after the space is added, so it is the position of the piece's first
                // character.
                starts << int(text.size());
                text += piece.text + piece.ending;
            }
            // From here on the name stands for this list and hides the helper function ranges().
            const QList<ZrAERange> ranges = maths.equationRanges(text);
            QVector<bool> covered(text.size(), false);
            for (const ZrAERange &range : ranges)
                for (int i = range.start; i < range.start + range.length && i < text.size(); ++i)
                    covered[i] = true;
            QString expectedMaths;
            QString expectedText;
            for (std::size_t p = 0; p < pieces.size(); ++p) {
                const Piece &piece = pieces[p];
                const int start = starts.at(int(p));
                // Every character of a piece is checked, inner spaces included. The space between
                // two pieces is left unchecked, since it goes with a maths word before it and is
                // otherwise text.
                for (int i = 0; i < piece.text.size(); ++i)
                    QVERIFY2(covered.at(start + i) == piece.maths,
                        qPrintable(text + QStringLiteral(" drawn ") + marked(text, ranges)));
                // The mark must stay uncovered even straight after a formula.
                for (int i = 0; i < piece.ending.size(); ++i)
                    QVERIFY2(!covered.at(start + int(piece.text.size()) + i),
                        qPrintable(text + QStringLiteral(" drawn ") + marked(text, ranges)));
                (piece.maths ? expectedMaths : expectedText) += piece.text;
                // The mark counts as text whatever it follows: the pieces Area and 3/4 with a
                // comma give 3/4 outside the quotes and Area, inside them.
                expectedText += piece.ending;
            }
            // Formulas such as (1, 2) bring spaces of their own, and unquotedAndQuoted() drops all
            // spaces from the other side of the comparison.
            expectedMaths.remove(QLatin1Char(' '));
            const auto [outside, inside] = unquotedAndQuoted(maths.convert(text));
            QCOMPARE(outside, expectedMaths);
            QCOMPARE(inside, expectedText);
        }
    }

    /// Running text a teacher writes, generated: words of every list (some
    /// possessive), numbers, formulas, bracket pairs closed, nested, left
    /// open and spread over two lines, smileys, numbers grouped in threes,
    /// ordinals, times and ratios, each perhaps ending in punctuation. The
    /// oracle marks each character maths or text: a bracket pair's commas
    /// are maths only where it closes on its line with nothing but maths in
    /// it; the commas of grouped digits, an ordinal's suffix, a colon between
    /// digits and a possessive ending are text.
    void generatedRunningTextKeepsItsPunctuation()
    {
        QStringList pool;
        for (const QStringList *family : {&wordFamilies().base, &wordFamilies().larger})
            for (const QString &word : *family)
                if (word.at(0).isLower() && !convertingWords().contains(word)
                    && !undecidedWord(word))
                    pool << word;
        // A short or empty word list would let the test pass on very little, and an empty pool
        // would make pick() divide by zero.
        QVERIFY(pool.size() > 50000);
        const QStringList formulas {QStringLiteral("2x+3"), QStringLiteral("x^2"),
            QStringLiteral("y=3x-1"), QStringLiteral("sin(theta)"), QStringLiteral("f(2)"),
            QStringLiteral("3/4"), QStringLiteral("pi/2"), QStringLiteral("x"),
            QStringLiteral("2pi"), QStringLiteral("sqrt(2)"), QStringLiteral("(x+1)(x-2)"),
            QStringLiteral("-4"), QStringLiteral("3.75")};
        const QStringList items {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("35"),
            QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("-4"), QStringLiteral("2pi")};
        const QString marks = QStringLiteral(",.:;?!");
        const QStringList suffixes {
            QStringLiteral("th"), QStringLiteral("st"), QStringLiteral("nd"), QStringLiteral("rd")};
        std::mt19937 random(20261226);
        const auto pick = [&random](int count) { return int(random() % unsigned(count)); };
        // Gives 1 to below - 1, so number(1000) has no zero. A leading 0 would not count as the
        // start of a grouped number, and the mask of grouped() would be wrong.
        const auto number = [&](int below) { return QString::number(1 + pick(below - 1)); };
        const auto item = [&] { return items.at(pick(int(items.size()))); };
        // Digits grouped in threes: maths digits, text commas.
        const auto grouped = [&](QString &text, QString &mask) {
            if (pick(4) == 0) {
                text += QChar(0x00A3);
                mask += QLatin1Char('m');
            }
            const QString lead = number(1000);
            text += lead;
            mask += QString(lead.size(), QLatin1Char('m'));
            // One to three groups follow the lead, each padded to three digits. A lead of 12 after
            // a pound sign and a draw of 7 give £12,007 with the mask mmmtmmm.
            for (int groups = 1 + pick(3); groups > 0; --groups) {
                text += QLatin1Char(',') + QString::number(pick(1000)).rightJustified(3, '0');
                mask += QStringLiteral("tmmm");
            }
        };
        ZrAutoMaths maths;
        // Failures are gathered instead of stopping at the first, so the closing message can tell
        // a single odd case from a broken rule.
        QStringList wrong;
        constexpr int sentences = 3000;
        for (int sentenceIndex = 0; sentenceIndex < sentences; ++sentenceIndex) {
            QString text;
            // Per character: m for maths, t for text, - for a line break.
            QString mask;
            // Text and mask must grow together, since every later check reads both at the same
            // index. The branches that call grouped() append to both by hand for the same reason.
            const auto add = [&](const QString &piece, QChar kind) {
                text += piece;
                mask += QString(piece.size(), kind);
            };
            const int count = 2 + pick(12);
            for (int i = 0; i < count; ++i) {
                if (i > 0) {
                    if (pick(8) == 0)
                        add(QStringLiteral("\n"), QLatin1Char('-'));
                    else
                        add(QStringLiteral(" "), 't');
                }
                // Out of twenty: eight for words, two for plain numbers and two for closed pairs,
                // with one each for the rest except a pair over two lines, which takes the last
                // two.
                const int kind = pick(20);
                if (kind < 8) {
                    QString word = pool.at(pick(int(pool.size())));
                    if (i == 0)
                        word[0] = word.at(0).toUpper();
                    // Words ending in s take the apostrophe alone, as in students'.
                    if (pick(5) == 0)
                        word += word.endsWith(QLatin1Char('s')) ? QStringLiteral("'")
                                                                : QStringLiteral("'s");
                    add(word, 't');
                    // A smiley, maths as any three characters without a
                    // lower-case letter: its bracket opens nothing.
                    if (pick(6) == 0) {
                        add(QStringLiteral(" "), 't');
                        add(QStringLiteral(":-("), 'm');
                    }
                } else if (kind < 10) {
                    add(number(1000), 'm');
                } else if (kind < 11) {
                    add(formulas.at(pick(int(formulas.size()))), 'm');
                } else if (kind < 12) {
                    QString piece;
                    QString pieceMask;
                    grouped(piece, pieceMask);
                    // The point stands between digits and is maths, unlike a full stop: 1,234.5
                    // has the mask mtmmmmm.
                    if (pick(3) == 0) {
                        piece += QStringLiteral(".5");
                        pieceMask += QStringLiteral("mm");
                    }
                    text += piece;
                    mask += pieceMask;
                } else if (kind < 13) {
                    // An ordinal: the number, then its suffix as text.
                    if (pick(4) == 0) {
                        QString piece;
                        QString pieceMask;
                        grouped(piece, pieceMask);
                        text += piece;
                        mask += pieceMask;
                    } else {
                        add(number(1000), 'm');
                    }
                    // The suffix is drawn without regard to the number, so 4st can occur; it must
                    // be text all the same.
                    add(suffixes.at(pick(4)), 't');
                } else if (kind < 14) {
                    // A time or a ratio.
                    add(number(24), 'm');
                    // One or two further parts follow, so both 3:45 and 10:30:05 can arise. Each
                    // part is either two padded digits or a number from 1 to 9.
                    for (int parts = 1 + pick(2); parts > 0; --parts) {
                        add(QStringLiteral(":"), 't');
                        add(pick(2) ? QString::number(pick(60)).rightJustified(2, '0') : number(10),
                            'm');
                    }
                } else if (kind < 16) {
                    // A pair closed on its line: maths, commas and all.
                    const int shape = pick(5);
                    // Plain, triple, mixed and nested brackets. Every bracket closes on its line
                    // around nothing but items, so the mask is m throughout, commas and spaces
                    // included.
                    if (shape == 0)
                        add(QStringLiteral("(%1, %2)").arg(item(), item()), 'm');
                    else if (shape == 1)
                        add(QStringLiteral("(%1, %2, %3)").arg(item(), item(), item()), 'm');
                    else if (shape == 2)
                        add(QStringLiteral("[%1, %2)").arg(item(), item()), 'm');
                    else if (shape == 3)
                        add(QStringLiteral("((%1, %2), %3)").arg(item(), item(), item()), 'm');
                    else
                        add(QStringLiteral("{%1, (%2, %3)}").arg(item(), item(), item()), 'm');
                } else if (kind < 17) {
                    // A bracket left open: it opens nothing.
                    add(QStringLiteral("(") + item(), 'm');
                } else if (kind < 18) {
                    // Left open around a pair that closes.
                    add(QStringLiteral("(") + item(), 'm');
                    // The outer bracket never closes, so this comma is text although a complete
                    // pair follows it.
                    add(QStringLiteral(","), 't');
                    add(QStringLiteral(" "), 't');
                    add(QStringLiteral("(%1, %2)").arg(item(), item()), 'm');
                } else {
                    // A pair spread over two lines closes nothing.
                    add(QStringLiteral("(") + item(), 'm');
                    add(QStringLiteral(","), 't');
                    add(QStringLiteral("\n"), '-');
                    // The lone closing bracket follows a line break and one item, so it cannot
                    // close a bracket left open by an earlier piece. Without the break, the masks
                    // of those pieces would be wrong.
                    add(item() + QStringLiteral(")"), 'm');
                }
                // The next piece starts with a space or a line break, so a mark drawn here cannot
                // land between two digits and turn into a grouping comma or a ratio's colon.
                if (pick(4) == 0)
                    add(QString(marks.at(pick(int(marks.size())))), 't');
            }
            const QList<ZrAERange> ranges = maths.equationRanges(text);
            QVector<bool> covered(text.size(), false);
            for (const ZrAERange &range : ranges)
                for (int i = range.start; i < range.start + range.length && i < text.size(); ++i)
                    covered[i] = true;
            // Maths characters are kept, text characters become middle dots and line breaks are
            // copied. With the spaces put back below, "x is 2" reads "x ·· 2", so a mismatch can
            // be seen by eye.
            QString expected;
            for (int i = 0; i < text.size(); ++i)
                expected += mask.at(i) == QLatin1Char('-')
                    ? text.at(i)
                    : (mask.at(i) == QLatin1Char('m') ? text.at(i) : QChar(0x00B7));
            // The same picture drawn from the actual ranges. Positions masked as line breaks are
            // copied here too, so whether a range covers a break is not judged.
            QString drawn;
            for (int i = 0; i < text.size(); ++i)
                drawn += mask.at(i) == QLatin1Char('-')
                    ? text.at(i)
                    : (covered.at(i) ? text.at(i) : QChar(0x00B7));
            // The separator after a word is not judged.
            for (int i = 0; i < text.size(); ++i)
                if (text.at(i) == QLatin1Char(' '))
                    expected[i] = drawn[i] = QLatin1Char(' ');
            if (drawn != expected) {
                wrong << text + QStringLiteral("\n drawn    ") + drawn
                        + QStringLiteral("\n expected ") + expected;
                // Skips the check of convert(), so one sentence is counted at most once in the
                // total.
                continue;
            }
            QString expectedMaths;
            QString expectedText;
            // Spaces and line breaks are left out, since convert() turns breaks into spaces and
            // unquotedAndQuoted() drops those.
            for (int i = 0; i < text.size(); ++i)
                if (!text.at(i).isSpace())
                    (mask.at(i) == QLatin1Char('m') ? expectedMaths : expectedText) += text.at(i);
            const auto [outside, inside] = unquotedAndQuoted(maths.convert(text));
            if (outside != expectedMaths || inside != expectedText)
                wrong << text + QStringLiteral("\n converted ") + maths.convert(text);
        }
        // Reports the number of failing sentences and prints at most three of them in full.
        QVERIFY2(wrong.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 sentences, the first: %3")
                           .arg(wrong.size())
                           .arg(sentences)
                           .arg(wrong.mid(0, 3).join(QStringLiteral("\n")))));
    }
};

// The .moc file is included after this because the class with Q_OBJECT is defined in a source
// file; without it the class's meta-object code would not be compiled in.
ZR_TEST_MAIN(TestZrAutoMaths)
#include "tst_zrautomaths.moc"
