/*
 * Holds the constant data for compiling function texts, colouring graphs, choosing tick intervals
 * and listing characters. The header must come first: a const object at namespace scope is local
 * to its file unless an extern declaration precedes it. Keyword order matters because each code is
 * a lower-case letter that later upper-case keywords cannot match: "COSEC" becomes "b" at once,
 * while replacing "COS" first would leave "jEC". In the same way "SIGN3" becomes "r", digit
 * included. Spellings that share a code, such as "SQRT" and "SR", also share the opcode. The step
 * tables ascend to a sentinel.
 */
#include "ZrGlobalTables.h"

// clang-format off
const ZrFunctionKeyword gFunctionKeywords[gFunctionKeywordCount] = {
    {QStringLiteral("NORMAL"), QStringLiteral("a"), 48, false},
    {QStringLiteral("COSEC"), QStringLiteral("b"), 40, true},
    {QStringLiteral("SIGN0"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN1"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN2"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN3"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN4"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN5"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN6"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN7"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN8"), QStringLiteral("r"), 59, false},
    {QStringLiteral("SIGN9"), QStringLiteral("r"), 59, false},
    {QStringLiteral("LOG\\"), QStringLiteral("c"), 34, false},
    {QStringLiteral("GINT"), QStringLiteral("d"), 28, false},
    {QStringLiteral("SQRT"), QStringLiteral("e"), 35, false},
    {QStringLiteral("SIGN"), QStringLiteral("r"), 59, false},
    {QStringLiteral("COSH"), QStringLiteral("f"), 36, true},
    {QStringLiteral("SINH"), QStringLiteral("g"), 37, true},
    {QStringLiteral("TANH"), QStringLiteral("h"), 38, true},
    {QStringLiteral("ASIN"), QStringLiteral("v"), 24, true},
    {QStringLiteral("ACOS"), QStringLiteral("w"), 25, true},
    {QStringLiteral("ATAN"), QStringLiteral("x"), 26, true},
    {QStringLiteral("ARCSIN"), QStringLiteral("v"), 24, true},
    {QStringLiteral("ARCCOS"), QStringLiteral("w"), 25, true},
    {QStringLiteral("ARCTAN"), QStringLiteral("x"), 26, true},
    {QStringLiteral("SIN"), QStringLiteral("i"), 21, true},
    {QStringLiteral("COS"), QStringLiteral("j"), 22, true},
    {QStringLiteral("TAN"), QStringLiteral("k"), 23, true},
    {QStringLiteral("ABS"), QStringLiteral("l"), 27, false},
    {QStringLiteral("SGN"), QStringLiteral("m"), 60, false},
    {QStringLiteral("EXP"), QStringLiteral("n"), 31, false},
    {QStringLiteral("LOG"), QStringLiteral("o"), 33, false},
    {QStringLiteral("SEC"), QStringLiteral("p"), 39, true},
    {QStringLiteral("COT"), QStringLiteral("q"), 41, true},
    {QStringLiteral("CIS"), QStringLiteral("s"), 42, true},
    {QStringLiteral("SR"), QStringLiteral("e"), 35, false},
    {QStringLiteral("LN"), QStringLiteral("u"), 32, false},
};
// clang-format on

const QColor gFunctionColors[10] = {
    QColor(0, 0, 255),
    QColor(255, 0, 0),
    QColor(255, 0, 255),
    QColor(0, 255, 255),
    QColor(127, 127, 127),
    QColor(0, 255, 0),
    QColor(127, 0, 0),
    QColor(0, 127, 0),
    QColor(165, 203, 247),
    QColor(195, 195, 195),
};

// clang-format off
const QString gPiSteps[gPiStepCount] = {
    QStringLiteral("pi/18"), QStringLiteral("pi/12"), QStringLiteral("pi/6"), QStringLiteral("pi/4"),
    QStringLiteral("pi/3"), QStringLiteral("pi/2"), QStringLiteral("pi"), QStringLiteral("2pi"),
    QStringLiteral("4pi"),
    QStringLiteral("100000000000000000000000000000000000000000"), // sentinel: 10^41
};

// Entry for entry the same angles as gPiSteps: index 0 is pi/18 or 10 degrees, index 5 is pi/2 or
// 90, index 8 is 4pi or 720. A step added to one table needs its partner at the same index in the
// other, and both counts raised, if the two are to stay parallel.
const QString gDegreeSteps[gDegreeStepCount] = {
    QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
    QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("360"),
    QStringLiteral("720"),
    QStringLiteral("100000000000000000000000000000000000000000"), // sentinel: 10^41
};

// From index 0 to 59, entry 3 * (k + 10) + m is 1, 2 or 5 (m = 0, 1, 2) times 10^k: index 30 is
// "1", index 31 is "2" and index 27 is "0.1". Index 60 holds 10^10 and index 61 the sentinel. Keep
// the count in step with the rows: too many entries do not compile, but too few do, leaving null
// strings after the sentinel.
const QString gDecimalSteps[gDecimalStepCount] = {
    QStringLiteral("0.0000000001"), QStringLiteral("0.0000000002"), QStringLiteral("0.0000000005"),
    QStringLiteral("0.000000001"), QStringLiteral("0.000000002"), QStringLiteral("0.000000005"),
    QStringLiteral("0.00000001"), QStringLiteral("0.00000002"), QStringLiteral("0.00000005"),
    QStringLiteral("0.0000001"), QStringLiteral("0.0000002"), QStringLiteral("0.0000005"),
    QStringLiteral("0.000001"), QStringLiteral("0.000002"), QStringLiteral("0.000005"),
    QStringLiteral("0.00001"), QStringLiteral("0.00002"), QStringLiteral("0.00005"),
    QStringLiteral("0.0001"), QStringLiteral("0.0002"), QStringLiteral("0.0005"),
    QStringLiteral("0.001"), QStringLiteral("0.002"), QStringLiteral("0.005"),
    QStringLiteral("0.01"), QStringLiteral("0.02"), QStringLiteral("0.05"),
    QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.5"),
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
    QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"),
    QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500"),
    QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("5000"),
    QStringLiteral("10000"), QStringLiteral("20000"), QStringLiteral("50000"),
    QStringLiteral("100000"), QStringLiteral("200000"), QStringLiteral("500000"),
    QStringLiteral("1000000"), QStringLiteral("2000000"), QStringLiteral("5000000"),
    QStringLiteral("10000000"), QStringLiteral("20000000"), QStringLiteral("50000000"),
    QStringLiteral("100000000"), QStringLiteral("200000000"), QStringLiteral("500000000"),
    QStringLiteral("1000000000"), QStringLiteral("2000000000"), QStringLiteral("5000000000"),
    QStringLiteral("10000000000"),
    QStringLiteral("10000000000000000000000000000000000000000000"), // sentinel: 10^43
};

// Entry i is 10^(i - 7), so index 7 is "1" and index 17 is "10000000000"; index 18 is the
// sentinel. Unlike gDecimalSteps there are no 2 and 5 steps between the powers of ten.
const QString gLogDecades[gLogDecadeCount] = {
    QStringLiteral("0.0000001"), QStringLiteral("0.000001"), QStringLiteral("0.00001"),
    QStringLiteral("0.0001"), QStringLiteral("0.001"), QStringLiteral("0.01"),
    QStringLiteral("0.1"), QStringLiteral("1"), QStringLiteral("10"),
    QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("10000"),
    QStringLiteral("100000"), QStringLiteral("1000000"), QStringLiteral("10000000"),
    QStringLiteral("100000000"), QStringLiteral("1000000000"), QStringLiteral("10000000000"),
    QStringLiteral("100000000000000000000000000000000000000000"), // sentinel: 10^41
};
// clang-format on

const QString gDegreeMaxima = QStringLiteral(" 90, 135, 180, 270, 360, 450, 540, 720, 1080,");

// The index is not the digit's value: index 0 holds "1" and "0" sits at index 9. The null QChar at
// index 10 ends the set, so a loop can stop there without knowing the length.
const QChar gDigitChars[11] = {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0', QChar()};
// The digits keep their indices from gDigitChars; the point follows at index 10 and the terminator
// at 11.
const QChar gNumberChars[12]
    = {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0', u'.', QChar()};
// Letters without accents only; the terminator is at index 26.
const QChar gUpperChars[27]
    = {u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
        u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', QChar()};
// Parallel to gUpperChars: the same index gives the same letter in the other case.
const QChar gLowerChars[27]
    = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
        u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', QChar()};
// Digits take indices 0 to 9, capitals 10 to 35 and small letters 36 to 61, with the terminator at
// 62. The order is not that of the character codes, since "0" follows "9", so a binary search by
// code would fail.
const QChar gAlnumChars[63] = {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0', u'A',
    u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O', u'P', u'Q',
    u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'a', u'b', u'c', u'd', u'e', u'f', u'g',
    u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o', u'p', u'q', u'r', u's', u't', u'u', u'v', u'w',
    u'x', u'y', u'z', QChar()};

// Strings rather than characters, and with no terminator, unlike the sets above: an index must be
// checked against 0 to 25 before use. Column 2 is "C".
const QString gColumnLetters[26] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
    QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
    QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K"),
    QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"),
    QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("S"),
    QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("V"), QStringLiteral("W"),
    QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
