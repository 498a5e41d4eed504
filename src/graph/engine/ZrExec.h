#pragma once

#include "ZrNumeric.h"

#include <QString>

#include <limits>
#include <vector>

class ZrConstantSet;
class ZrFunction5;
struct ZrFusedExec;

/// The instruction set of the function engine's byte code. The numbers are
/// fixed: programs are tested by number before and after the postfix
/// conversion, and the same table serves both forms.
enum ZrOpcode : int {
    OpEnd = 0,
    OpX = 1,
    OpY = 2,
    OpZ = 3,
    OpR = 4,
    OpT = 5,
    OpTheta = 6,
    OpConstA = 7,
    OpConstB = 8,
    OpConstC = 9,
    OpConstD = 10,
    OpConstM = 11,
    OpS = 12,
    OpH = 13,
    OpLiteral = 15,
    OpMultiply = 16,
    OpDivide = 17,
    OpAdd = 18,
    OpSubtract = 19,
    OpPower = 20,
    OpSin = 21,
    OpCos = 22,
    OpTan = 23,
    OpArcSin = 24,
    OpArcCos = 25,
    OpArcTan = 26,
    OpAbs = 27,
    OpGint = 28,
    OpOpen = 29,
    OpClose = 30,
    OpExp = 31,
    OpLn = 32,
    OpLog = 33,
    OpLogBase = 34,
    OpSqrt = 35,
    OpCosh = 36,
    OpSinh = 37,
    OpTanh = 38,
    OpSec = 39,
    OpCosec = 40,
    OpCot = 41,
    OpCis = 42,
    OpEquals = 43,
    OpPi = 44,
    OpE = 45,
    OpI = 46,
    OpF = 47,
    OpNormal = 48,
    OpGreater = 49,
    OpGreaterEqual = 50,
    OpLess = 51,
    OpLessEqual = 52,
    OpSeparator = 53,
    OpDeleted = 54,
    OpOpen2 = 55,
    OpClose2 = 56,
    OpNotEqual = 57,
    OpComma = 58,
    OpSign = 59,
    OpSgn = 60,
    OpFactorial = 61,
    OpK = 63,
    OpArcSec = 64,
    OpArcCosec = 65,
    OpArcCot = 66,
};

/// The divisor limit of the evaluator: a divisor at or above it fails the
/// division. Also the "no value" answer of ZrFunction5::valueAt.
inline constexpr double zrDivisorLimit = 1000000000001.1;

/// One instruction: an opcode and, for a literal, the number it pushes.
class ZrExec
{
public:
    ZrExec(int opcode = OpEnd, double operand = 0.0) : opcode(opcode), operand(operand) { }
    virtual ~ZrExec() = default;
    ZrExec(const ZrExec &) = default;
    ZrExec &operator=(const ZrExec &) = default;

    virtual void assign(const ZrExec &other) { *this = other; }
    /// The instruction's text; a literal's operand in plain decimals that read back
    /// as the same double.
    QString toString() const;
    /// The text of an opcode ("" for the opcodes without one and above 66).
    static QString opcodeText(int opcode);

    int opcode;
    double operand;
};

/// One instruction of a program's prepared form (ZrExecArray::prepare):
/// kind is a ZrFusedKind, opcode the operator it applies, operand a
/// literal's number or a constant's index; logarithm is ln operand for a
/// power of a literal base.
struct ZrFusedExec
{
    int kind;
    int opcode;
    double operand;
    double logarithm = 0.0;
};

/// One compiled program: instructions run from index 0 on.
class ZrExecArray
{
public:
    ZrExecArray() = default;
    virtual ~ZrExecArray() = default;
    ZrExecArray(const ZrExecArray &) = default;
    ZrExecArray &operator=(const ZrExecArray &) = default;

    /// Replaces the instructions; sampleListIndex and lead stay.
    virtual void assign(const ZrExecArray &other)
    {
        code = other.code;
        unprepare();
    }

    int size() const { return int(code.size()); }
    bool isEmpty() const { return code.empty(); }
    int opcodeAt(int i) const { return i >= 0 && i < size() ? code[size_t(i)].opcode : OpEnd; }

    void clear()
    {
        code.clear();
        unprepare();
    }
    void append(int opcode, double operand = 0.0)
    {
        code.emplace_back(opcode, operand);
        unprepare();
    }
    /// Inserts (opcode, 0.0) before index (clamped to 0..size).
    void insertAt(int opcode, int index);
    /// Copies of instructions from..to inclusive; empty unless
    /// 0 <= from <= to < size.
    static ZrExecArray slice(const ZrExecArray &source, int from, int to);
    /// Opcode of the last instruction, 0 when empty.
    int lastOpcode() const { return code.empty() ? OpEnd : code.back().opcode; }
    /// Operand of instruction i, 0.0 outside the program.
    double operandAt(int i) const { return i >= 0 && i < size() ? code[size_t(i)].operand : 0.0; }
    /// First index >= from with the opcode; -1 when none.
    int indexOf(int opcode, int from) const;
    /// Index of the instruction that closes the bracket opened at i (29 and
    /// 55 open, 30 and 56 close, the kinds mixed); size() when it never
    /// closes; -1 when i does not open a bracket.
    int matchingBracket(int i) const;
    /// How many instructions have the opcode.
    int countOf(int opcode) const;
    /// Every opcode from becomes (to, 0.0); returns how many changed.
    int replaceOpcode(int from, int to);
    /// The first sign instruction becomes a literal of the sign.
    void setFirstSign(int sign);
    /// Instructions 43 and 49 to 52.
    int relationCount() const;
    /// relationCount with 57 (not equal) included.
    int comparisonCount() const;
    /// Smallest index of 43, 49 to 52 or 57; 1000000 when none.
    int firstRelationIndex() const;
    /// Replaces instructions from..to by the replacement's when
    /// 0 <= from <= to < size; otherwise nothing changes.
    void replaceRange(int from, int to, const ZrExecArray &replacement);
    /// Removes every instruction marked 54, keeping the others' order.
    void removeDeleted();
    /// The instructions' texts, concatenated.
    QString toString() const;

    /// Builds the prepared form the evaluator runs: operators fused with
    /// the operand pushed before them, squares as products, other small
    /// integer powers by multiplication, operators of literals computed
    /// (those of angles once per unit), no-ops left out. Programs that
    /// underflow or fill the stack keep none and run as written. Results
    /// are the same bit for bit, but for integer powers other than squares,
    /// which may differ in the last bit. The mutators above drop it; after
    /// editing code directly, call prepare or unprepare again.
    void prepare();
    void unprepare()
    {
        fused.clear();
        unitConstants.clear();
        preparedShortSize = 0;
        run = nullptr;
        unitRun = nullptr;
        restRun = nullptr;
        unitConstantsSystem = noUnitSystem;
        preparedSize = notPrepared;
    }
    /// True when the prepared form was built from code as it is now.
    bool isPrepared() const { return preparedSize == code.size() && !fused.empty(); }

    /// Index of this program's latest run in its function's sample lists.
    int sampleListIndex = -1;
    /// First program of a group that is sampled together.
    bool lead = true;
    std::vector<ZrExec> code;

    static constexpr size_t notPrepared = size_t(-1);
    /// The operands of unitConstants are written when a unit is first
    /// used (the evaluator runs on the GUI thread only).
    mutable std::vector<ZrFusedExec> fused;
    /// A part of the prepared form that depends on the angle unit alone
    /// (sin 7, cos(2.5)^4): its instructions as written, all literals and
    /// operators, and the prepared instruction whose operand is its value.
    struct UnitConstant
    {
        std::vector<ZrExec> code;
        size_t fusedIndex;
    };
    std::vector<UnitConstant> unitConstants;
    /// The radians per unit the operands were computed for (NaN: none
    /// yet), and whether each gave a finite number without failing; if
    /// not, the program runs as written at that unit.
    mutable double unitConstantsUnit = std::numeric_limits<double>::quiet_NaN();
    mutable bool unitConstantsFolded = false;
    size_t preparedSize = notPrepared;
    /// The prepared form reads constants (it runs only with a set).
    bool preparedUsesConstants = false;
    /// The prepared form holds an operator that reads the angle unit.
    bool preparedUsesAngles = false;
    /// The size of the prepared form when it is a push that reads no
    /// stack value followed only by instructions that replace the top by a
    /// function of it and of no other stack value (x, 2x+1, (a+1)*3-x, c^4,
    /// sin 7, 2 sin(x)+1, sqrt(x^2+1)), which ZrFunction5::evaluate runs
    /// without a stack; otherwise 0.
    int preparedShortSize = 0;
    /// Runs the prepared form as the function evaluates it (its constants
    /// and its plane's angle unit): the value at (x, y).
    using Runner
        = double (*)(const ZrFunction5 &function, const ZrExecArray &program, double x, double y);
    /// The prepared form's runner; null without a prepared form. A short
    /// form's runner is made for its first two instructions; with literals
    /// of the angle unit, run computes them for the unit first and then
    /// calls unitRun.
    Runner run = nullptr;
    Runner unitRun = nullptr;
    /// Runs a short form's instructions from f to end (of arithmetic
    /// kinds) on the top, failed telling whether one before them failed:
    /// the value of the program. Made for the last one or two after the
    /// first two instructions.
    using RestRunner = double (*)(const ZrFusedExec *f, const ZrFusedExec *end, double tos,
        double x, double y, const ZrConstantSet *constants, bool failed);
    RestRunner restRun = nullptr;
    /// The stored angle system of the plane (noPlaneSystem: none) that the
    /// literals of the unit were last computed for; noUnitSystem when
    /// unknown. Both lie outside the stored int's range.
    static constexpr qint64 noPlaneSystem = qint64(std::numeric_limits<int>::min()) - 1;
    static constexpr qint64 noUnitSystem = qint64(std::numeric_limits<int>::max()) + 1;
    mutable qint64 unitConstantsSystem = noUnitSystem;
};

/// One operand stack entry; numbers are the only kind used.
struct ZrExecStackEntry
{
    int kind = -1;
    double number = 0.0;
    QString text;
};

/// The evaluator's operand stack, shared by every evaluation. Entries are
/// used from 1 upwards, so at most 199 values fit.
class ZrExecStack
{
public:
    static constexpr int entryCount = 200;
    static constexpr int capacity = entryCount - 1;

    /// The one program-wide stack, made on first use.
    static ZrExecStack &shared();

    /// Stores the number above the top; a full stack refuses it (false).
    bool pushNumber(double number)
    {
        if (count >= capacity)
            return false;
        ZrExecStackEntry &entry = entries[++count];
        entry.kind = -1;
        entry.number = number;
        return true;
    }
    /// The top number, or 0.0 (count unchanged) when empty.
    double popNumber() { return count > 0 ? entries[count--].number : 0.0; }

    int count = 0;
    ZrExecStackEntry entries[entryCount];
};
