/*
 * Checks the algebra bridge from its static text functions up to requests that start an external
 * program. The text tests are tables: a _data slot fills the rows and the slot of the same name
 * runs once for each row. The requests go through one shared bridge object, so start counts are
 * compared with a value read beforehand. Tests that need the installed program skip without it,
 * while the last two put in a silent and a nonexistent one.
 */
#include "ZrAlgebraBridge.h"
#include "ZrAlgebraProcess.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <unistd.h>

namespace {
/// Children of this test process still present (running or unreaped).
int childProcessCount()
{
    int count = 0;
    // The parent's id is compared as text, since the stat fields are split out as strings.
    const QString self = QString::number(getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        // A folder without a readable stat file is passed over; a process may also have ended
        // since the listing was made.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The command name may itself hold spaces and brackets, so the split starts after the last
        // ")". For "12 (a b) S 7 1" the rest is "S 7 1", and field 1 is the parent, 7.
        const QString line = QString::fromLatin1(stat.readAll());
        // The fields after the command's closing bracket: state, then ppid.
        const QStringList fields
            = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields.at(1) == self)
            ++count;
    }
    return count;
}
} // namespace

/// The algebra bridge: its text tools, the reading of the program's
/// replies, the refusal of unsafe input, the requests against the real
/// program, time-outs and the cache.
class TestZrAlgebraBridge : public QObject
{
    Q_OBJECT

    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();

private slots:
    // Qt Test calls this before every test function and every data row, so a program put in by one
    // test does not carry over to the next.
    void init() { bridge.setProgram(ZrAlgebraBridge::systemProgram()); }

    void relationSigns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // Index is a position in characters, so the two-byte sign in "y≥x" still stands at 1 and
        // the right side starts at 2.
        QTest::newRow("greater or equal") << QStringLiteral("y\u2265x") << 1 << "y"
                                          << "x";
        // The kind of sign decides before its position: "=" at 3 is chosen although "<" stands at
        // 1, and the left side keeps the "<".
        QTest::newRow("equals looked for first") << "x<y=2" << 3 << "x<y"
                                                 << "2";
        // Without a sign the index is -1, the whole text counts as the left side and the right
        // side is empty.
        QTest::newRow("none") << "x+1" << -1 << "x+1"
                              << "";
        QTest::newRow("less or equal before greater") << QStringLiteral("x>y\u22642") << 3 << "x>y"
                                                      << "2";
    }
    void relationSigns()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(ZrAlgebraBridge::relationIndex(text), index);
        QCOMPARE(ZrAlgebraBridge::leftOfRelation(text), left);
        QCOMPARE(ZrAlgebraBridge::rightOfRelation(text), right);
    }

    void brackets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("backward");
        // Forward from an opening bracket gives what the pair encloses, here "a(b)c" between 0 and
        // 6. Backward from the same place there is no pair to enclose anything, so the text up to
        // and including the index comes back.
        QTest::newRow("open") << "(a(b)c)" << 0 << 6 << "a(b)c"
                              << "(";
        QTest::newRow("close") << "(a(b)c)" << 6 << 0 << ")"
                               << "a(b)c";
        QTest::newRow("inner") << "(a(b)c)" << 2 << 4 << "b"
                               << "(a(";
        // No bracket stands at index 1, so there is no match, and both directions fall back to
        // plain cuts that each include the character at the index: "a(b)c)" onwards and "(a"
        // before.
        QTest::newRow("letter") << "(a(b)c)" << 1 << -1 << "a(b)c)"
                                << "(a";
        // A bracket without a partner is treated like a letter: the rest of the text comes back
        // with the bracket still in it.
        QTest::newRow("unclosed") << "(a(b" << 0 << -1 << "(a(b"
                                  << "(";
        // Index 3 is one past the end of "(a)". It is accepted: nothing lies forward and the whole
        // text lies backward.
        QTest::newRow("outside") << "(a)" << 3 << -1 << ""
                                 << "(a)";
    }
    void brackets()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, match);
        QFETCH(QString, forward);
        QFETCH(QString, backward);
        QCOMPARE(ZrAlgebraBridge::matchingBracket(text, index), match);
        QCOMPARE(ZrAlgebraBridge::bracketedOperand(text, index, true), forward);
        QCOMPARE(ZrAlgebraBridge::bracketedOperand(text, index, false), backward);
    }

    void rewriting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("powers");
        QTest::addColumn<bool>("hasPower");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("exponent");
        QTest::newRow("bracketed power") << "(y-x)^2"
                                         << "(y-x)^2" << true << "y-x"
                                         << "2";
        // A text without "^" is its own base with exponent 1, and the false return tells it from a
        // written power.
        QTest::newRow("no power") << "y+x"
                                  << "y+x" << false << "y+x"
                                  << "1";
        QTest::newRow("bracketed exponent") << "y^(1/3)"
                                            << "y^(1/3)" << true << "y"
                                            << "1/3";
        // Both roots are rewritten, the inner one too. The split then happens at the first "^",
        // which belongs to the inner root: the base is y, and the exponent, not being bracketed,
        // takes everything after the sign.
        QTest::newRow("nested sqrt") << "sqrt(x+sqrt(y))"
                                     << "(x+(y)^0.5)^0.5" << true << "y"
                                     << "0.5)^0.5";
        // The closed root before it is still rewritten; the one that lacks its bracket stays as
        // typed instead of being guessed at.
        QTest::newRow("unclosed sqrt stops") << "sqrt(x)+sqrt(y"
                                             << "(x)^0.5+sqrt(y" << true << "x"
                                             << "0.5+sqrt(y";
    }
    void rewriting()
    {
        QFETCH(QString, text);
        QFETCH(QString, powers);
        QFETCH(bool, hasPower);
        QFETCH(QString, base);
        QFETCH(QString, exponent);
        QString rewritten = text;
        // The text is changed in place, and the split below works on the changed text, so each row
        // tests the two steps chained together.
        ZrAlgebraBridge::sqrtToPower(rewritten);
        QCOMPARE(rewritten, powers);
        QString foundBase;
        QString foundExponent;
        // The exponent comes before the base in the arguments. Both are strings, so swapping them
        // would compile.
        QCOMPARE(ZrAlgebraBridge::splitPower(rewritten, foundExponent, foundBase), hasPower);
        QCOMPARE(foundBase, base);
        QCOMPARE(foundExponent, exponent);
    }

    void outerFraction_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFraction");
        QTest::addColumn<QString>("denominator");
        QTest::newRow("bracketed fraction") << "((x+1)/(x-2))" << true << "(x-2)";
        QTest::newRow("plain fraction") << "(x+1)/(x-2)" << true << "(x-2)";
        // Both parts must be bracketed for the text to count as a fraction. When it does not, the
        // output is still filled, with the text itself.
        QTest::newRow("bare denominator") << "(x+1)/x" << false << "(x+1)/x";
        // The enclosing pair is removed before the fraction is looked for, so the refused text
        // comes back as "/(x)".
        QTest::newRow("slash first") << "(/(x))" << false << "/(x)";
        // The first bracket and the last one belong to different fractions, so "(2)" must not be
        // taken as the denominator of the whole.
        QTest::newRow("sum of fractions") << "(x)/(y)+(1)/(2)" << false << "(x)/(y)+(1)/(2)";
    }
    void outerFraction()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFraction);
        QFETCH(QString, denominator);
        QString found;
        QCOMPARE(ZrAlgebraBridge::outerFraction(text, found), isFraction);
        QCOMPARE(found, denominator);
    }

    void replaceIdentifier()
    {
        // Only a whole identifier is replaced: the i standing alone after "*" and inside sin( )
        // and gint( ) becomes 1, while the i within sign, sin, pi#, sinh, gint and y_imag stays.
        QCOMPARE(ZrAlgebraBridge::replaceIdentifier(
                     QStringLiteral("sign*i+sin(i)+pi#+sinh(x)*gint(i)+y_imag"),
                     QStringLiteral("i"), QStringLiteral("1")),
            QStringLiteral("sign*1+sin(1)+pi#+sinh(x)*gint(1)+y_imag"));
    }

    void readReply_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reply");
        QTest::newRow("solve") << QByteArray("Solve successful:\n#1: y = ((4 - x^2)^(1/2))*sign\n")
                               << true << "y = ((4 - x^2)^(1/2))*sign";
        QTest::newRow("failed solve")
            << QByteArray("Solve failed for equation space #1.\n") << false << "";
        QTest::newRow("unknown function")
            << QByteArray("Unknown function; try using rmath, which allows basic functions.\n")
            << false << "";
        // The last numbered line wins: #2 is returned, not #1, and the warning between them does
        // not make the reply a failure.
        QTest::newRow("warning before result")
            << QByteArray("#1: y = 9.2\nWarning: Expression was not a mix.\n#2: y_imag = 0\n")
            << true << "y_imag = 0";
        // The constants pi, e and i get a "#" behind them. A pi that already has one does not get
        // a second, and the i in the name sin is left alone.
        QTest::newRow("constants") << QByteArray("#1: y = (pi*x) + e^x + (4*i) + sin(i) + pi#\n")
                                   << true << "y = (pi#*x) + e#^x + (4*i#) + sin(i#) + pi#";
        // Exponent notation is written out as a power of ten, bracketed to keep its precedence:
        // 2.5e-07 becomes (2.5*10^(-7)), without the leading zero. In x1e5 the digits belong to a
        // name, so it stays.
        QTest::newRow("exponent numbers") << QByteArray("#1: y = (1e+20*x) + 2.5e-07 + x1e5\n")
                                          << true << "y = ((1*10^(20))*x) + (2.5*10^(-7)) + x1e5";
        // The "#1:" marker counts only at the start of a line.
        QTest::newRow("result not at line start") << QByteArray("note #1: y = 2\n") << false << "";
        // The result line is readable, but with it the output is 10 bytes over the limit, and then
        // the whole reply is refused.
        QTest::newRow("past the output limit")
            << QByteArray("#1: y = 1\n") + QByteArray(ZrAlgebraProcess::maxReplyBytes, 'x') << false
            << "";
    }
    void readReply()
    {
        QFETCH(QByteArray, output);
        QFETCH(bool, ok);
        QFETCH(QString, reply);
        QString found;
        QCOMPARE(ZrAlgebraProcess::readReply(output, found), ok);
        QCOMPARE(found, reply);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("line feed") << "y=x\nsolve x";
        QTest::newRow("carriage return") << "y=x\rsolve x";
        // Built from parts because a plain C string would end at the nul and the row would test
        // only "y=x".
        QTest::newRow("nul") << QStringLiteral("y=x") + QChar(0) + QStringLiteral("1");
        QTest::newRow("space") << "y = x";
        QTest::newRow("tab") << "y=\tx";
        QTest::newRow("shell escape") << "!ls";
        QTest::newRow("too long") << QString(2000, QLatin1Char('x'));
        // The command is cut at the first character outside Latin-1. Here that is the first one,
        // so nothing is left to send.
        QTest::newRow("nothing before a non-Latin-1 character") << QStringLiteral("\u221Ax=y");
        QTest::newRow("empty") << "";
    }
    void refusals()
    {
        QFETCH(QString, input);
        // The input is tried as equation, as variable and as expression to simplify. An unchanged
        // start count shows that it was refused before a process was started, and "kept" that a
        // refusal leaves the caller's string alone.
        const int starts = bridge.processStarts();
        QString result = QStringLiteral("kept");
        QVERIFY(!bridge.solveFor(input, QStringLiteral("y"), result));
        QVERIFY(!bridge.solveFor(QStringLiteral("y=x"), input, result));
        QVERIFY(!bridge.simplify(input, result));
        QCOMPARE(result, QStringLiteral("kept"));
        QCOMPARE(bridge.processStarts(), starts);
    }

    void encodeCommand()
    {
        QByteArray bytes;
        // U+00B2 is in Latin-1 and becomes the single byte B2. U+221A is not, so it and the "+2"
        // behind it are dropped.
        QVERIFY(ZrAlgebraProcess::encodeCommand(QStringLiteral("y=x\u00B2+1\u221A+2"), bytes));
        QCOMPARE(bytes, QByteArray("y=x\xB2+1"));
        // The length is judged after the cut: 2002 characters go in, 1999 bytes are left, and that
        // is the longest command accepted.
        QVERIFY(ZrAlgebraProcess::encodeCommand(
            QString(1999, QLatin1Char('x')) + QChar(0x221A) + QStringLiteral("yy"), bytes));
        QCOMPARE(bytes.size(), 1999);
        QVERIFY(!ZrAlgebraProcess::encodeCommand(QString(2000, QLatin1Char('x')), bytes));
    }

    void realProgram_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("solve circle") << "solveFor"
                                      << "x^2+y^2=4" << true << "y=((4-x^2)^(1/2))*sign";
        QTest::newRow("solve for x") << "solveFor"
                                     << "y=2*x+1" << true << "x=-1*(1-y)/2";
        QTest::newRow("unsolvable") << "solveFor"
                                    << "y^y+y=x^x+x" << false << "";
        QTest::newRow("unknown function") << "solveFor"
                                          << "y=sqrt(x)" << false << "";
        QTest::newRow("simplify") << "simplify"
                                  << "(x+1)^2-x^2" << true << "1+(2*x)";
        QTest::newRow("simplify constants") << "simplify"
                                            << "x*pi+x*pi" << true << "2*x*pi#";
        QTest::newRow("simplify a number") << "simplify"
                                           << "(5)*(5)" << true << "answer=25";
        QTest::newRow("fraction") << "toFraction"
                                  << "(x+1)/(x-2)+3" << true << "(x-2)";
        QTest::newRow("not a fraction") << "toFraction"
                                        << "1/x" << false << "";
        // The fraction requests return the denominator, brackets included, and not the rewritten
        // fraction.
        QTest::newRow("outer fraction needs no program") << "toFraction"
                                                         << "((x+1)/(x-2))" << true << "(x-2)";
        QTest::newRow("empty fraction") << "toFraction"
                                        << "" << false << "";
        // The result stays empty here because realProgram builds the expected circle itself.
        QTest::newRow("modulus") << "expandModulus"
                                 << "abs(z-3-4*i)=5" << true << "";
        QTest::newRow("modulus on the right") << "expandModulus"
                                              << "5=abs(z-3-4*i)" << true << "";
        QTest::newRow("no modulus") << "expandModulus"
                                    << "z=5" << false << "";
        QTest::newRow("modulus without z") << "expandModulus"
                                           << "abs(x)=5" << false << "";
        QTest::newRow("unclosed modulus") << "expandModulus"
                                          << "abs(z-3=5" << false << "";
    }
    void realProgram()
    {
        QFETCH(QString, request);
        QFETCH(QString, input);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        if (ZrAlgebraBridge::systemProgram().isEmpty())
            QSKIP("the algebra program is not installed");
        QString reply;
        if (request == u"solveFor") {
            // An input that begins with "y=" is already solved for y, so it is solved for x; the
            // others are solved for y.
            const QString variable
                = input.startsWith(u"y=") ? QStringLiteral("x") : QStringLiteral("y");
            QCOMPARE(bridge.solveFor(input, variable, reply), ok);
        } else if (request == u"simplify") {
            QCOMPARE(bridge.simplify(input, reply), ok);
        } else if (request == u"toFraction") {
            QCOMPARE(bridge.toFraction(input, reply), ok);
        } else {
            QCOMPARE(bridge.expandModulus(input, reply), ok);
            if (ok) {
                // A circle about (3, 4) of radius 5, on the side the modulus was.
                const QString circle = QStringLiteral("(x-(3))^(2)+(y-(4*1))^(2)");
                // z-3-4*i splits into x-3 and y-4, with the i shown as the factor 1, and the
                // radius 5 is squared to 25.
                result = input.startsWith(u"abs") ? circle + QStringLiteral("=25")
                                                  : QStringLiteral("25=") + circle;
            }
        }
        // For the rows that must fail this checks that reply is still empty.
        QCOMPARE(reply, result);
    }

    void solveForY()
    {
        if (ZrAlgebraBridge::systemProgram().isEmpty())
            QSKIP("the algebra program is not installed");
        QString real;
        QString imaginary;
        QString baseReal = QStringLiteral("kept");
        QString baseImaginary = QStringLiteral("kept");
        QString exponent;
        // The root is not taken: real holds the value of the power, 8, and the exponent 3 is
        // handed back beside it for the caller to apply.
        QVERIFY(bridge.solveForY(
            QStringLiteral("y^3=8"), real, imaginary, baseReal, baseImaginary, exponent));
        QCOMPARE(exponent, QStringLiteral("3"));
        QCOMPARE(real, QStringLiteral("y=8"));
        QCOMPARE(imaginary, QStringLiteral("y=0"));
        QCOMPARE(baseReal, QStringLiteral("y=0"));
        QCOMPARE(baseImaginary, QStringLiteral("y=0"));

        // A base the program cannot solve keeps the caller's base parts.
        baseReal = baseImaginary = QStringLiteral("kept");
        // The call succeeds although y*sin(y) cannot be solved for y: the exponent and the right
        // side, with sqrt written as a power, are still delivered.
        QVERIFY(bridge.solveForY(QStringLiteral("(y*sin(y))^2=sqrt(x)"), real, imaginary, baseReal,
            baseImaginary, exponent));
        QCOMPARE(exponent, QStringLiteral("2"));
        QCOMPARE(baseReal, QStringLiteral("kept"));
        QCOMPARE(real, QStringLiteral("y=x^(1/2)"));
    }

    void cache()
    {
        if (ZrAlgebraBridge::systemProgram().isEmpty())
            QSKIP("the algebra program is not installed");
        QString reply;
        // No other test here asks about this circle, so the first request has to start the
        // program.
        const int starts = bridge.processStarts();
        QVERIFY(bridge.solveFor(QStringLiteral("x^2+y^2=9"), QStringLiteral("y"), reply));
        QCOMPARE(bridge.processStarts(), starts + 1);
        QString again;
        QVERIFY(bridge.solveFor(QStringLiteral("x^2+y^2=9"), QStringLiteral("y"), again));
        QCOMPARE(again, reply);
        QCOMPARE(bridge.processStarts(), starts + 1);
        // The variable is part of what identifies a request: the same equation solved for x needs
        // a second start.
        QVERIFY(bridge.solveFor(QStringLiteral("x^2+y^2=9"), QStringLiteral("x"), again));
        QCOMPARE(bridge.processStarts(), starts + 2);
        // A failure is remembered like an answer: two equal requests add one start, which makes
        // three in all.
        QVERIFY(!bridge.solveFor(QStringLiteral("y^y=x"), QStringLiteral("y"), again));
        QVERIFY(!bridge.solveFor(QStringLiteral("y^y=x"), QStringLiteral("y"), again));
        QCOMPARE(bridge.processStarts(), starts + 3);
    }

    void silentProgramTimesOut()
    {
        bridge.setProgram(QStringLiteral(ZR_SILENT_PROGRAM));
        QElapsedTimer clock;
        clock.start();
        QString reply = QStringLiteral("kept");
        // realProgram asks for this same equation and variable, so what the real program answered
        // must not be served once another program is set.
        QVERIFY(!bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), reply));
        // The deadline holds, with room for a slow machine to end the child.
        QVERIFY(clock.elapsed() < 2 * ZrAlgebraProcess::requestDeadlineMs);
        QCOMPARE(reply, QStringLiteral("kept"));
        // A child that was ended but not reaped would still be counted, so 0 means both were done.
        QCOMPARE(childProcessCount(), 0);
        // The failure is cached: no second wait.
        clock.restart();
        QVERIFY(!bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), reply));
        QVERIFY(clock.elapsed() < 500);
    }

    void missingProgram()
    {
        bridge.setProgram(QStringLiteral("/nonexistent/mathomatic"));
        QString reply;
        // A program that cannot be started makes the request return false, and the two compound
        // requests below pass that failure on.
        QVERIFY(!bridge.solveFor(QStringLiteral("x^2+y^2=4"), QStringLiteral("y"), reply));
        QVERIFY(!bridge.expandModulus(QStringLiteral("abs(z-3-4*i)=5"), reply));
        QString real, imaginary, baseReal, baseImaginary, exponent;
        QVERIFY(!bridge.solveForY(
            QStringLiteral("y^3=8"), real, imaginary, baseReal, baseImaginary, exponent));
        QCOMPARE(childProcessCount(), 0);
    }
};

// The class is defined in this source file, so the output of moc has to be included after it.
ZR_TEST_MAIN(TestZrAlgebraBridge)
#include "tst_zralgebrabridge.moc"
