/*
 * Runs function text through the tokenizer and compares the resulting instruction program,
 * rendered as space-separated words, with expected strings. Qt Test calls a slot ending in _data
 * first, then runs the slot of the same base name once per row, where QFETCH reads the columns by
 * name. Other slots compare the usage flags left on the function object after tokenizing or after
 * scanUsage, and pin the keyword table row by row. Function objects are local to each run, so no
 * flag or instruction carries over from one row to the next.
 */
#include "ZrFunction5.h"
#include "ZrKeyword.h"
#include "ZrLocaleScope.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {
// The function object lives only for this call. tokenize writes its instructions into program, and
// programWords turns them into the text the rows compare, so the flags set on the way are lost
// here; usageFlags keeps its own object to read them.
QString tokenized(const QString &text)
{
    ZrFunction5 function;
    ZrExecArray program;
    function.tokenize(text, program);
    return programWords(program);
}
} // namespace

/// Function text to infix instructions, the keyword table and usage flags.
class TestZrFunctionTokenize : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("function") << "Y=2SIN(X)"
                                  << "y = 2 * sin ( x )";
        QTest::newRow("lower case") << "y=2sin(x)"
                                    << "y = 2 * sin ( x )";
        // COSEC begins with COS, so this row holds only if the longer keyword is tried first.
        // Matching COS first would leave EC behind. The COSH row guards the same rule.
        QTest::newRow("cosec not cos") << "COSEC(X)"
                                       << "cosec ( x )";
        // ARCSIN and ASIN are two spellings of one function: both have letter v and opcode 24 in
        // the keyword table, hence the same word asin. SR and SQRT pair up likewise under letter e
        // and opcode 35.
        QTest::newRow("arcsin") << "ARCSIN(X)"
                                << "asin ( x )";
        QTest::newRow("asin") << "ASIN(X)"
                              << "asin ( x )";
        QTest::newRow("sr") << "SR(X)"
                            << "sqrt ( x )";
        QTest::newRow("sqrt") << "SQRT(X)"
                              << "sqrt ( x )";
        QTest::newRow("cosh not cos") << "COSH(X)"
                                      << "cosh ( x )";
        // The digit belongs to the keyword and disappears from the words, because SIGN0 to SIGN9
        // are table rows placed ahead of plain SIGN. Were SIGN matched first, the 3 would remain
        // as a number.
        QTest::newRow("sign digit") << "SIGN3*X"
                                    << "sign * x";
        QTest::newRow("sign") << "SIGN*X"
                              << "sign * x";
        // The doubled backslash is C++ escaping; the tokenizer receives LOG\(2). That keyword has
        // its own row and opcode, apart from plain LOG.
        QTest::newRow("log base") << "LOG\\(2)"
                                  << "log\\ ( 2 )";
        QTest::newRow("log") << "LOG(X)"
                             << "log ( x )";
        // Adjacent operands gain an explicit product: XY becomes x * y and 2X becomes 2 * x. A
        // closing bracket followed by an opening one gains it too, but a closing bracket followed
        // by a variable is expected without one.
        QTest::newRow("variables multiply") << "XY"
                                            << "x * y";
        QTest::newRow("number times variable") << "2X"
                                               << "2 * x";
        QTest::newRow("number times bracket") << "2(X)"
                                              << "2 * ( x )";
        QTest::newRow("brackets multiply") << "(X+1)(X-1)"
                                           << "( x + 1 ) * ( x - 1 )";
        QTest::newRow("no product after close") << "(X+1)X"
                                                << "( x + 1 ) x";
        QTest::newRow("double open") << "((X))"
                                     << "( ( x ) )";
        // A leading minus on a variable turns into a factor of -1 rather than a negative operand.
        // Under the usual precedence the power is then taken first, so X = 3 gives -1 * 9 = -9,
        // not 9.
        QTest::newRow("leading minus power") << "-X^2"
                                             << "-1 * x ^ 2";
        QTest::newRow("subtraction") << "2-X"
                                     << "2 - x";
        // Directly before a number, a minus with no left operand joins the literal, giving one
        // word and no product. The same holds after an operator, an opening bracket aside, as in
        // X*-3 and Y>-2.
        QTest::newRow("negative literal") << "-3"
                                          << "-3";
        QTest::newRow("minus after operator") << "X*-3"
                                              << "x * -3";
        QTest::newRow("minus after open") << "(-X)"
                                          << "( -1 * x )";
        QTest::newRow("minus before open") << "-(X)"
                                           << "-1 * ( x )";
        // A closing bracket counts as a left operand, so this minus is a subtraction and the 2
        // stays positive.
        QTest::newRow("minus after close") << "(X)-2"
                                           << "( x ) - 2";
        QTest::newRow("minus after comparison") << "Y>-2"
                                                << "y > -2";
        QTest::newRow("minus before function") << "X-SIN(X)"
                                               << "x - sin ( x )";
        QTest::newRow("leading minus function") << "-SIN(X)"
                                                << "-1 * sin ( x )";
        // With nothing after it to negate, the minus stays a plain operator word and no -1 factor
        // is produced.
        QTest::newRow("trailing minus kept") << "X-"
                                             << "x -";
        QTest::newRow("minus before a bracket kept") << "(X-)"
                                                     << "( x - )";
        QTest::newRow("other then variable") << "FY"
                                             << "#0";
        QTest::newRow("f notation") << "F*(X)"
                                    << "f * ( x )";
        QTest::newRow("constants") << "A+B*C-D/M"
                                   << "a + b * c - d / m";
        QTest::newRow("pi letter") << "2P"
                                   << "2 * pi";
        // The escapes keep the test independent of the source file's encoding. The symbol must
        // give the same word as the letter P, just as theta and Q both give q.
        QTest::newRow("pi sign") << QString::fromUtf16(u"2\u03C0") << "2 * pi";
        QTest::newRow("theta") << QString::fromUtf16(u"R=\u03B8") << "r = q";
        QTest::newRow("q theta") << "R=Q"
                                 << "r = q";
        // The plus-minus symbol yields the word sign with no product before x, whereas SIGN*X
        // above keeps the * that was typed.
        QTest::newRow("plus minus") << QString::fromUtf16(u"Y=\u00B1X") << "y = sign x";
        QTest::newRow("not equal") << QString::fromUtf16(u"X\u22602") << "x #57 2";
        QTest::newRow("greater equal") << QString::fromUtf16(u"Y\u2265X") << "y >= x";
        QTest::newRow("less equal") << QString::fromUtf16(u"Y\u2264X") << "y <= x";
        QTest::newRow("two-character comparison") << "Y<=X"
                                                  << "y #0 x";
        QTest::newRow("factorial") << "X!"
                                   << "x !";
        QTest::newRow("separator") << "X;Y"
                                   << "x ; y";
        QTest::newRow("comma") << "(1,2)"
                               << "( 1 #58 2 )";
        QTest::newRow("decimal") << "2.5X"
                                 << "2.5 * x";
        QTest::newRow("derivative") << "S=X"
                                    << "s = x";
        QTest::newRow("leading space") << " X+1"
                                       << "x + 1";
        QTest::newRow("inner space joins") << "X +1"
                                           << "#0 + 1";
        QTest::newRow("unknown letter") << "H+1"
                                        << "#0 + 1";
        QTest::newRow("empty") << ""
                               << "";
    }
    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(tokenized(text), words);
    }

    // Here the comma is the decimal mark and the semicolon separates list items. The separator
    // must still give #58, the word that the comma in (1,2) gives in the tokens rows, while 1,5
    // becomes the single number 1.5.
    void commaLocale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("decimal comma") << "2,5X"
                                       << "2.5 * x";
        QTest::newRow("list separator") << "(1,5;2)"
                                        << "( 1.5 #58 2 )";
    }
    void commaLocale()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        ZrFunction5 function;
        ZrExecArray program;
        {
            // The scope object is destroyed at the closing brace, so it covers tokenizing alone
            // and the words are built after it has ended.
            ZrLocaleScope scope("de_DE");
            function.tokenize(text, program);
        }
        QCOMPARE(programWords(program), words);
    }

    void usageFlags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flags");
        QTest::newRow("none") << "Y=X^2"
                              << "";
        // In the expected strings a capital C stands for usesConstants and a small c for usesC, so
        // a row using the constant c reads "C c".
        QTest::newRow("a") << "Y=AX"
                           << "C a";
        QTest::newRow("b d m") << "Y=B+D*M"
                               << "C b d m";
        QTest::newRow("c") << "Y=CX"
                           << "C c";
        QTest::newRow("sin") << "Y=SIN(X)"
                             << "angle";
        QTest::newRow("cis") << "Z=CIS(30)"
                             << "angle";
        // The angle flag agrees with the last column of the keyword table rows: TANH has 1 there
        // and sets it, while SQRT has 0 and leaves the string empty.
        QTest::newRow("tanh") << "Y=TANH(X)"
                              << "angle";
        QTest::newRow("sqrt") << "Y=SQRT(X)"
                              << "";
        QTest::newRow("sgn") << "Y=SGN(X)"
                             << "sgn";
    }
    void usageFlags()
    {
        QFETCH(QString, text);
        QFETCH(QString, flags);
        ZrFunction5 function;
        ZrExecArray program;
        function.tokenize(text, program);
        QStringList set;
        if (function.usesConstants)
            set << "C";
        // Pointers and names are paired by index, and the loop bound is their shared length, so a
        // new constant changes all three. The order also fixes the expected text: B+D*M gives "C b
        // d m".
        const bool *letters[]
            = {&function.usesA, &function.usesB, &function.usesC, &function.usesD, &function.usesM};
        const char *names[] = {"a", "b", "c", "d", "m"};
        for (int i = 0; i < 5; ++i) {
            if (*letters[i])
                set << names[i];
        }
        if (function.usesAngleFunctions)
            set << "angle";
        if (function.usesSgn)
            set << "sgn";
        QCOMPARE(set.join(' '), flags);
    }

    // Flags must be gathered across all stored components, not just one: a occurs only in the
    // first, while m and the cosine occur only in the second. The check on b shows that flags are
    // not simply all switched on.
    void scanUsageReadsEveryComponent()
    {
        ZrFunction5 function;
        function.components.add("y=a*x", "y=a*x", 9);
        function.components.add("(0,cos(m))", "(0,cos(m))", 5);
        function.scanUsage();
        QVERIFY(function.usesA);
        QVERIFY(function.usesM);
        QVERIFY(function.usesAngleFunctions);
        QVERIFY(!function.usesB);
    }

    void keywordTableOrder()
    {
        const char *rows[][4] = {{"NORMAL", "a", "48", "0"}, {"COSEC", "b", "40", "1"},
            {"SIGN0", "r", "59", "0"}, {"SIGN1", "r", "59", "0"}, {"SIGN2", "r", "59", "0"},
            {"SIGN3", "r", "59", "0"}, {"SIGN4", "r", "59", "0"}, {"SIGN5", "r", "59", "0"},
            {"SIGN6", "r", "59", "0"}, {"SIGN7", "r", "59", "0"}, {"SIGN8", "r", "59", "0"},
            {"SIGN9", "r", "59", "0"}, {"LOG\\", "c", "34", "0"}, {"GINT", "d", "28", "0"},
            {"SQRT", "e", "35", "0"}, {"SIGN", "r", "59", "0"}, {"COSH", "f", "36", "1"},
            {"SINH", "g", "37", "1"}, {"TANH", "h", "38", "1"}, {"ASIN", "v", "24", "1"},
            {"ACOS", "w", "25", "1"}, {"ATAN", "x", "26", "1"}, {"ARCSIN", "v", "24", "1"},
            {"ARCCOS", "w", "25", "1"}, {"ARCTAN", "x", "26", "1"}, {"SIN", "i", "21", "1"},
            {"COS", "j", "22", "1"}, {"TAN", "k", "23", "1"}, {"ABS", "l", "27", "0"},
            {"SGN", "m", "60", "0"}, {"EXP", "n", "31", "0"}, {"LOG", "o", "33", "0"},
            {"SEC", "p", "39", "1"}, {"COT", "q", "41", "1"}, {"CIS", "s", "42", "1"},
            {"SR", "e", "35", "0"}, {"LN", "u", "32", "0"}};
        const auto &table = keywordTable();
        for (size_t i = 0; i < table.size(); ++i) {
            QCOMPARE(table[i].name, QString(rows[i][0]));
            QCOMPARE(table[i].letter, QString(rows[i][1]));
            QCOMPARE(table[i].opcode, QString(rows[i][2]).toInt());
            QCOMPARE(table[i].angle, rows[i][3][0] == '1');
        }
        // No row uses the letter t, so the lookup must find nothing. Capital X must fail as well
        // although small x belongs to ATAN, which makes the lookup case-sensitive.
        QVERIFY(!keywordForLetter('t'));
        QVERIFY(!keywordForLetter('X'));
    }
};

// Because the Q_OBJECT class is defined in a source file, its generated moc code has to be
// included after the class definition.
ZR_TEST_MAIN(TestZrFunctionTokenize)
#include "tst_zrfunctiontokenize.moc"
