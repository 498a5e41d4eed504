/*
 * Pins the contents and order of the constant tables, because code that searches them from the
 * front depends on both. Two helpers replay such searches: replaceKeywords runs the keyword table
 * over a text, and tickIntervals picks a major and a minor step from a table of number texts. The
 * other tests compare entries with literals or with values computed by a formula, and check the
 * counts and the closing sentinels.
 */
#include "ZrGlobalTables.h"
#include "ZrNumberText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>

namespace {
QString charSet(const QChar *set)
{
    QString text;
    // The set has to end in a null character, which is what stops the loop.
    while (!set->isNull())
        text += *set++;
    return text;
}

/// The compiler's keyword replacement over the table, in table order.
QString replaceKeywords(QString text)
{
    // Raising the text first lets lower-case input match. The codes in the expected results are
    // lower-case letters, so a code put in early is not taken for part of a later upper-case
    // keyword.
    text = text.toUpper();
    for (const ZrFunctionKeyword &keyword : gFunctionKeywords)
        text.replace(keyword.keyword, keyword.code);
    return text;
}

/// The axes' choice of tick intervals: entries k and k - 2, k >= 2 the first
/// whose value exceeds an eighth of the range (capped at 10^8).
QPair<QString, QString> tickIntervals(const QString *table, int count, double range)
{
    const double f = std::min(range / 8, 100000000.0);
    // The search begins at 2 so that the entry two places back exists.
    for (int k = 2; k < count; ++k) {
        if (parseLocaleNumber(table[k], nullptr) > f)
            return {table[k], table[k - 2]};
    }
    // An empty pair means that no entry was large enough.
    return {};
}
} // namespace

/// The constant tables built before main().
class TestZrGlobalTables : public QObject
{
    Q_OBJECT

private slots:
    void keywordReplacement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replaced");
        // Order matters here: if COS were replaced first, the text would become jEC(X).
        QTest::newRow("cosec before cos and sec") << "cosec(x)"
                                                  << "b(X)";
        QTest::newRow("asin before sin") << "asin(x)"
                                         << "v(X)";
        // The long and short spellings share a code: arccos gives w, just as asin above gives the
        // same v that arcsin would need.
        QTest::newRow("arc forms") << "arctan(x)+arccos(x)"
                                   << "x(X)+w(X)";
        QTest::newRow("sqrt") << "sqrt(x)"
                              << "e(X)";
        QTest::newRow("sr") << "sr(x)"
                            << "e(X)";
        // The digit belongs to the keyword, so it disappears with it. The longer form has to come
        // before plain SIGN, or the 3 would be left behind.
        QTest::newRow("sign digit consumed") << "sign3x"
                                             << "rX";
        QTest::newRow("sign") << "sign(x)"
                              << "r(X)";
        // The backslash is part of the keyword, so only the base remains after the code: c2 for
        // base 2. Plain LOG gets a code of its own.
        QTest::newRow("log base before log") << "log\\2 x+log x"
                                             << "c2 X+o X";
        QTest::newRow("hyperbolic") << "cosh x sinh x tanh x"
                                    << "f X g X h X";
        QTest::newRow("plain trig") << "sin x cos x tan x sec x cot x"
                                    << "i X j X k X p X q X";
        QTest::newRow("others") << "normal gint abs sgn exp ln cis"
                                << "a d l m n u s";
    }
    void keywordReplacement()
    {
        QFETCH(QString, text);
        QTEST(replaceKeywords(text), "replaced");
    }

    void keywordCodesAreConsistent()
    {
        // The count and the entries at both ends are fixed, so an insertion or removal is noticed
        // even where the replacements still work.
        QCOMPARE(int(std::size(gFunctionKeywords)), 37);
        QCOMPARE(gFunctionKeywords[0].keyword, QString("NORMAL"));
        QCOMPARE(gFunctionKeywords[36].keyword, QString("LN"));
        QCOMPARE(gFunctionKeywords[12].keyword, QString("LOG\\"));
        QCOMPARE(gFunctionKeywords[12].keyword.size(), 4);
        // A shared code always carries the same opcode and trig flag.
        for (const ZrFunctionKeyword &a : gFunctionKeywords) {
            QCOMPARE(a.keyword, a.keyword.toUpper());
            QCOMPARE(a.code.size(), 1);
            for (const ZrFunctionKeyword &b : gFunctionKeywords) {
                // The text after replacement holds only the code, so two keywords with one code
                // cannot be told apart later and have to agree in everything else.
                if (a.code == b.code) {
                    QCOMPARE(a.opcode, b.opcode);
                    QCOMPARE(a.trig, b.trig);
                }
            }
        }
        QString trig;
        for (const ZrFunctionKeyword &k : gFunctionKeywords) {
            if (k.trig)
                trig += k.code;
        }
        // A code appears here once for each keyword that has the flag, so v, w and x occur twice.
        // The string checks the table order as well as the flags.
        QCOMPARE(trig, QString("bfghvwxvwxijkpqs"));
        QString opcodes;
        for (const ZrFunctionKeyword &k : gFunctionKeywords)
            opcodes += QString::number(k.opcode) + ' ';
        // The numbers are in table order, so the thirteenth, 34, belongs to the keyword at index
        // 12. Each is followed by a space, including the last.
        QCOMPARE(opcodes,
            QString("48 40 59 59 59 59 59 59 59 59 59 59 34 28 35 59 36 37 38 24 25 "
                    "26 24 25 26 21 22 23 27 60 31 33 39 41 42 35 32 "));
    }

    void functionColors()
    {
        const QColor expected[]
            = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 255}, {127, 127, 127}, {0, 255, 0},
                {127, 0, 0}, {0, 127, 0}, {165, 203, 247}, {195, 195, 195}};
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(gFunctionColors[i], expected[i]);
            QCOMPARE(gFunctionColors[i].alpha(), 255);
        }
    }

    void decimalSteps()
    {
        // Twenty exponents with three mantissas fill the first 60 places in ascending order, from
        // 0.0000000001 to 5000000000.
        int i = 0;
        for (int exponent = -10; exponent <= 9; ++exponent) {
            for (int mantissa : {1, 2, 5}) {
                const QString text = gDecimalSteps[i++];
                // Negative exponents need as many decimals as their size: 5 with exponent -3 gives
                // 0.005. From exponent 0 on there are none.
                QCOMPARE(text,
                    QString::number(
                        mantissa * std::pow(10.0, exponent), 'f', std::max(0, -exponent)));
            }
        }
        QCOMPARE(gDecimalSteps[i++], QString("10000000000"));
        // The closing entry is 1 with 43 zeros, two more than in the other tables.
        QCOMPARE(gDecimalSteps[i++], "1" + QString(43, '0'));
        // The two entries after the loop bring the index to 62, which has to equal the count that
        // searches use as their limit.
        QCOMPARE(i, gDecimalStepCount);
    }

    void logDecadesAndSentinels()
    {
        for (int exponent = -7; exponent <= 10; ++exponent) {
            // The table starts at 10^-7, so the offset of 7 puts 1 at index 7 and 10^10 at index
            // 17.
            QCOMPARE(gLogDecades[exponent + 7],
                QString::number(std::pow(10.0, exponent), 'f', std::max(0, -exponent)));
        }
        const QString sentinel41 = "1" + QString(41, '0');
        QCOMPARE(gLogDecades[gLogDecadeCount - 1], sentinel41);
        QCOMPARE(gPiSteps[gPiStepCount - 1], sentinel41);
        QCOMPARE(gDegreeSteps[gDegreeStepCount - 1], sentinel41);
        // The range stops one short of the count to leave out the sentinel checked above.
        QStringList pi(gPiSteps, gPiSteps + gPiStepCount - 1);
        QCOMPARE(pi.join(' '), QString("pi/18 pi/12 pi/6 pi/4 pi/3 pi/2 pi 2pi 4pi"));
        QStringList degrees(gDegreeSteps, gDegreeSteps + gDegreeStepCount - 1);
        // The degree steps run parallel to the pi steps, entry by entry: pi/18 is 10 degrees, pi/4
        // is 45 and 4pi is 720.
        QCOMPARE(degrees.join(' '), QString("10 15 30 45 60 90 180 360 720"));
        // The leading space and the closing comma are part of the text.
        QCOMPARE(gDegreeMaxima, QString(" 90, 135, 180, 270, 360, 450, 540, 720, 1080,"));
    }

    void tickIntervalChoice_data()
    {
        QTest::addColumn<int>("table"); // 0 decimal, 1 pi
        QTest::addColumn<double>("range");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        // An eighth of the range is 1. The entry has to be larger, so 1 itself is passed over for
        // 2, and two places back is 0.5.
        QTest::newRow("0 to 8") << 0 << 8.0 << "2"
                                << "0.5";
        // An eighth of 2pi is pi/4, which is not larger than itself, so pi/3 is chosen with pi/6
        // two places back.
        QTest::newRow("0 to 2pi") << 1 << 2 * zrPi << "pi/3"
                                  << "pi/6";
        // An eighth would be 125000000000, but the cap makes it 100000000. The next larger entry
        // is 200000000, with 50000000 two places back.
        QTest::newRow("capped") << 0 << 1e12 << "200000000"
                                << "50000000";
    }
    void tickIntervalChoice()
    {
        QFETCH(int, table);
        QFETCH(double, range);
        const auto chosen = table == 1 ? tickIntervals(gPiSteps, gPiStepCount, range)
                                       : tickIntervals(gDecimalSteps, gDecimalStepCount, range);
        QTEST(chosen.first, "major");
        QTEST(chosen.second, "minor");
    }

    void characterSets()
    {
        QCOMPARE(charSet(gDigitChars), QString("1234567890"));
        QCOMPARE(charSet(gNumberChars), QString("1234567890."));
        QCOMPARE(charSet(gUpperChars), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(charSet(gLowerChars), QString("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(charSet(gAlnumChars),
            QString("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // There are 10 + 26 + 26 = 62 characters, and the null that ends the set makes 63.
        QCOMPARE(int(std::size(gAlnumChars)), 63);
        QString letters;
        for (const QString &letter : gColumnLetters)
            letters += letter;
        QCOMPARE(letters, QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }

    void symbolPiecesAndRadius()
    {
        QCOMPARE(gSymbolPieces.integral.top, QChar(0xF3));
        QCOMPARE(gSymbolPieces.integral.bottom, QChar(0xF5));
        // A null middle marks a symbol without a centre piece; the brace below does have one.
        QVERIFY(gSymbolPieces.rightBracket.middle.isNull());
        QCOMPARE(gSymbolPieces.leftBrace.middle, QChar(0xED));
        // Both braces are built with the same extender, so a change to one has to be made to the
        // other.
        QCOMPARE(gSymbolPieces.rightBrace.extender, gSymbolPieces.leftBrace.extender);
        QCOMPARE(gSymbolPieces.rightParenthesis.bottom, QChar(0xF8));
        QCOMPARE(gOverlayHitRadius, std::sqrt(10.0));
    }
};

ZR_TEST_MAIN(TestZrGlobalTables)
#include "tst_zrglobaltables.moc"
