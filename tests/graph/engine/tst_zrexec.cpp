/*
 * Checks how instructions and instruction lists turn into text, how lists are cut, searched and
 * edited, and how the number stack behaves at its limits. Qt Test runs the private slots as tests,
 * and a slot ending in _data first builds the rows that the slot of the same name then fetches.
 * Lists are built with makeProgram or append and compared mostly as the spaced words from
 * programWords. Bad input is expected to show up as an ordinary result, such as an empty list, -1,
 * 0 or a refused push.
 */
#include "ZrExec.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

/// Instructions, programs and the operand stack.
class TestZrExec : public QObject
{
    Q_OBJECT

private slots:
    void instructionText_data()
    {
        QTest::addColumn<int>("opcode");
        QTest::addColumn<double>("operand");
        QTest::addColumn<QString>("text");
        // The position in this table is the opcode, so an inserted entry shifts the expected text
        // of those after it. The bracket pairs at 29 and 30 and at 55 and 56 share their text, so
        // text alone doesn't tell them apart.
        const char *texts[] = {"", "x", "y", "z", "r", "t", "q", "a", "b", "c", "d", "m", "s", "h",
            "", "", "*", "/", "+", "-", "^", "sin", "cos", "tan", "asin", "acos", "atan", "abs",
            "gint", "(", ")", "exp", "ln", "log", "log\\", "sqrt", "cosh", "sinh", "tanh", "sec",
            "cosec", "cot", "cis", "=", "pi", "e", "i", "f", "normal", ">", ">=", "<", "<=", ";",
            "", "(", ")", "", "", "sign", "sgn", "!", "", "k", "asec", "acosec", "acot", ""};
        for (int op = 0; op <= 67; ++op) {
            // A literal prints its operand instead of a fixed word, so it gets its own rows below.
            if (op != OpLiteral)
                QTest::addRow("op%d", op) << op << 0.0 << QString::fromLatin1(texts[op]);
        }
        QTest::newRow("literal 2.5") << int(OpLiteral) << 2.5 << "2.5";
        QTest::newRow("literal 3") << int(OpLiteral) << 3.0 << "3";
        // Negative zero loses its sign, while -0.125 below keeps its minus.
        QTest::newRow("literal -0") << int(OpLiteral) << -0.0 << "0";
        // As many digits as read back to the same double, never an exponent.
        QTest::newRow("literal a third") << int(OpLiteral) << 1.0 / 3.0 << "0.3333333333333333";
        QTest::newRow("literal 5e-9") << int(OpLiteral) << 5e-9 << "0.000000005";
        QTest::newRow("literal 1e-10") << int(OpLiteral) << 1e-10 << "0.0000000001";
        QTest::newRow("literal 1e21") << int(OpLiteral) << 1e21 << "1000000000000000000000";
        QTest::newRow("literal negative") << int(OpLiteral) << -0.125 << "-0.125";
    }
    void instructionText()
    {
        QFETCH(int, opcode);
        QFETCH(double, operand);
        QFETCH(QString, text);
        QCOMPARE(ZrExec(opcode, operand).toString(), text);
    }

    void programText()
    {
        // Postfix order: x squared plus 1 is stored as x 2 ^ 1 +. toString joins the pieces
        // without spaces, and the deleted instruction adds nothing.
        const ZrExecArray program
            = makeProgram({{OpX}, {OpLiteral, 2}, {OpPower}, {OpLiteral, 1}, {OpAdd}, {OpDeleted}});
        QCOMPARE(program.toString(), QString("x2^1+"));
        QVERIFY(program.lead);
        QCOMPARE(program.sampleListIndex, -1);
    }

    void slice_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("words");
        // Both ends are inclusive, so 1 to 2 takes two instructions.
        QTest::newRow("middle") << 1 << 2 << "+ 2";
        QTest::newRow("whole") << 0 << 2 << "x + 2";
        QTest::newRow("one") << 2 << 2 << "2";
        // The source holds three instructions, so 3 is one past the last index. The result is
        // empty, not cut down to the part that exists.
        QTest::newRow("past the end") << 1 << 3 << "";
        QTest::newRow("negative") << -1 << 1 << "";
        QTest::newRow("reversed") << 2 << 1 << "";
    }
    void slice()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, words);
        ZrExecArray source = makeProgram({{OpX}, {OpAdd}, {OpLiteral, 2}});
        // Values other than the defaults, so the checks below show that slice resets them instead
        // of copying them from the source, even when the result is empty.
        source.lead = false;
        source.sampleListIndex = 4;
        const ZrExecArray part = ZrExecArray::slice(source, from, to);
        QCOMPARE(programWords(part), words);
        QVERIFY(part.lead);
        QCOMPARE(part.sampleListIndex, -1);
    }

    void matchingBracket_data()
    {
        QTest::addColumn<QVector<int>>("opcodes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("match");
        using V = QVector<int>;
        QTest::newRow("nested") << V {OpOpen, OpOpen, OpX, OpClose, OpClose} << 0 << 4;
        QTest::newRow("inner") << V {OpOpen, OpOpen, OpX, OpClose, OpClose} << 1 << 3;
        // Matching goes by depth alone: either closing opcode ends either opening opcode.
        QTest::newRow("open2 closed by 30") << V {OpOpen2, OpX, OpClose} << 0 << 2;
        QTest::newRow("open closed by 56") << V {OpOpen, OpX, OpClose2} << 0 << 2;
        // Depth runs 1, 2, 2, 1, 0, so the bracket at 0 ends at 4 although the kinds are crossed.
        QTest::newRow("mixed depth") << V {OpOpen2, OpOpen, OpX, OpClose2, OpClose} << 0 << 4;
        QTest::newRow("not a bracket") << V {OpOpen, OpX, OpClose} << 1 << -1;
        QTest::newRow("outside") << V {OpOpen, OpX, OpClose} << 7 << -1;
        // An unclosed bracket yields the size of the list, 2 here, and not -1, so the result must
        // be compared with the size before it serves as an index.
        QTest::newRow("unclosed") << V {OpOpen, OpX} << 0 << 2;
    }
    void matchingBracket()
    {
        QFETCH(QVector<int>, opcodes);
        QFETCH(int, start);
        QFETCH(int, match);
        ZrExecArray program;
        for (int op : opcodes)
            program.append(op);
        QCOMPARE(program.matchingBracket(start), match);
    }

    void listOperations()
    {
        ZrExecArray program = makeProgram({{OpSign}, {OpX}, {OpSign}, {OpGreater}, {OpNotEqual}});
        // The first OpSign becomes a literal holding -1; the one at index 2 stays.
        program.setFirstSign(-1);
        QCOMPARE(program.code[0].opcode, int(OpLiteral));
        QCOMPARE(program.code[0].operand, -1.0);
        QCOMPARE(program.code[2].opcode, int(OpSign));
        // OpNotEqual counts as a comparison but not as a relation, so the two counts differ by
        // one.
        QCOMPARE(program.relationCount(), 1);
        QCOMPARE(program.comparisonCount(), 2);
        QCOMPARE(program.firstRelationIndex(), 3);
        QCOMPARE(program.indexOf(OpSign, 0), 2);
        // The search runs forward from the given index, and from 3 the sign at 2 is already behind
        // it. A start beyond the end also gives -1.
        QCOMPARE(program.indexOf(OpSign, 3), -1);
        QCOMPARE(program.indexOf(OpX, 9), -1);
        QCOMPARE(program.operandAt(0), -1.0);
        // Index 5 is one past the last instruction and reads as 0.0, so a 0 doesn't prove that an
        // operand is there.
        QCOMPARE(program.operandAt(5), 0.0);
        QCOMPARE(program.lastOpcode(), int(OpNotEqual));
        QCOMPARE(ZrExecArray().lastOpcode(), 0);
        // Without a relation the result is 1000000 and not -1, so a test for a negative index
        // would miss this case.
        QCOMPARE(ZrExecArray().firstRelationIndex(), 1000000);

        ZrExecArray noSign = makeProgram({{OpX}});
        noSign.setFirstSign(1);
        QCOMPARE(programWords(noSign), QString("x"));

        ZrExecArray relations
            = makeProgram({{OpEquals}, {OpGreaterEqual}, {OpLess}, {OpLessEqual}, {OpGreater}});
        QCOMPARE(relations.relationCount(), 5);
        // The return value is the number of instructions replaced. OpEquals is itself a relation,
        // so the relation count stays at 5.
        QCOMPARE(relations.replaceOpcode(OpLess, OpEquals), 1);
        QCOMPARE(relations.relationCount(), 5);
        QCOMPARE(relations.replaceOpcode(OpX, OpY), 0);
    }

    void replaceRange()
    {
        const ZrExecArray replacement = makeProgram({{OpLiteral, 7}, {OpMultiply}, {OpY}});
        ZrExecArray program = makeProgram({{OpX}, {OpAdd}, {OpLiteral, 2}, {OpSubtract}, {OpX}});
        // Both ends are inclusive: + and 2 give way to three instructions, and the list grows from
        // 5 to 6.
        program.replaceRange(1, 2, replacement);
        QCOMPARE(programWords(program), QString("x 7 * y - x"));

        const ZrExecArray before = program;
        // A negative start, a start after the end, and an end equal to the size of 6 must leave
        // the program as it was.
        for (auto range : {std::pair {-1, 2}, std::pair {3, 2}, std::pair {0, 6}}) {
            program.replaceRange(range.first, range.second, replacement);
            QCOMPARE(programWords(program), programWords(before));
        }
        program.insertAt(OpOpen, 0);
        // The size is read after the first insertion and is 7, so the closing bracket goes behind
        // the last instruction.
        program.insertAt(OpClose, program.size());
        QCOMPARE(programWords(program), QString("( x 7 * y - x )"));
    }

    void stack()
    {
        ZrExecStack stack;
        // Popping an empty stack returns 0 and must not drive the count below zero, or later
        // pushes would land in the wrong entries.
        QCOMPARE(stack.popNumber(), 0.0);
        QCOMPARE(stack.count, 0);
        for (int i = 1; i <= ZrExecStack::capacity; ++i)
            QVERIFY(stack.pushNumber(i));
        // A push onto a full stack returns false and changes nothing; the pop further down still
        // gives 199.
        QVERIFY(!stack.pushNumber(200));
        QCOMPARE(stack.count, 199);
        // Entries are filled from index 1, so the first number pushed sits there and not at 0.
        QCOMPARE(stack.entries[1].number, 1.0);
        QCOMPARE(stack.entries[1].kind, -1);
        QCOMPARE(stack.popNumber(), 199.0);
        // Equal addresses prove that repeated calls return the same object, whose contents are
        // therefore common to its users. The checks above work on a local stack instead.
        QCOMPARE(&ZrExecStack::shared(), &ZrExecStack::shared());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
ZR_TEST_MAIN(TestZrExec)
#include "tst_zrexec.moc"
