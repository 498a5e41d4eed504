#pragma once

#include <QChar>
#include <QColor>
#include <QString>

// Constant tables shared by several subsystems, built before main() runs and
// never changed. Their order is part of their meaning (see each table).

/// One keyword of the function compiler: every occurrence of keyword in the
/// upper-cased function text is replaced by code, which the tokeniser maps to
/// opcode; trig marks a trigonometric function.
struct ZrFunctionKeyword
{
    QString keyword;
    QString code;
    int opcode;
    bool trig;
};

/// Replaced in this order: "SIGN0".."SIGN9" before "SIGN", "COSEC" before
/// "COS", the hyperbolic and inverse forms before "SIN", "COS", "TAN",
/// "LOG\" before "LOG".
inline constexpr int gFunctionKeywordCount = 37;
extern const ZrFunctionKeyword gFunctionKeywords[gFunctionKeywordCount];

/// Default colour of function n (0..9) of a graph.
extern const QColor gFunctionColors[10];

// Candidate tick intervals, ascending, each ended by a sentinel text larger
// than any range. The value of a "pi" entry is that multiple of pi.
inline constexpr int gPiStepCount = 10;
extern const QString gPiSteps[gPiStepCount];
inline constexpr int gDegreeStepCount = 10;
extern const QString gDegreeSteps[gDegreeStepCount];
/// 1, 2 and 5 times 10^-10 .. 10^9, then 10^10, in plain decimal notation.
inline constexpr int gDecimalStepCount = 62;
extern const QString gDecimalSteps[gDecimalStepCount];
/// 10^-7 .. 10^10 in plain decimal notation.
inline constexpr int gLogDecadeCount = 19;
extern const QString gLogDecades[gLogDecadeCount];

/// Axis maxima that mark a range in degrees, each as blank, value, comma.
extern const QString gDegreeMaxima;

/// Character codes of the "Symbol" font that build one tall sign; a null
/// QChar where the sign has no such piece.
struct ZrSymbolPiece
{
    QChar whole;
    QChar top;
    QChar extender;
    QChar middle;
    QChar bottom;
};

struct ZrSymbolPieces
{
    ZrSymbolPiece integral;
    ZrSymbolPiece leftParenthesis;
    ZrSymbolPiece rightParenthesis;
    ZrSymbolPiece leftBracket;
    ZrSymbolPiece rightBracket;
    ZrSymbolPiece leftBrace;
    ZrSymbolPiece rightBrace;
};

inline constexpr ZrSymbolPieces gSymbolPieces = {
    {QChar(0xF2), QChar(0xF3), QChar(0xF4), QChar(), QChar(0xF5)},
    {QChar(u'('), QChar(0xE6), QChar(0xE7), QChar(), QChar(0xE8)},
    {QChar(u')'), QChar(0xF6), QChar(0xF7), QChar(), QChar(0xF8)},
    {QChar(u'['), QChar(0xE9), QChar(0xEA), QChar(), QChar(0xEB)},
    {QChar(u']'), QChar(0xF9), QChar(0xFA), QChar(), QChar(0xFB)},
    {QChar(u'{'), QChar(0xEC), QChar(0xEF), QChar(0xED), QChar(0xEE)},
    {QChar(u'}'), QChar(0xFC), QChar(0xEF), QChar(0xFD), QChar(0xFE)},
};

// Character sets, each ended by a zero character.

/// "1" to "9", then "0".
extern const QChar gDigitChars[11];
/// "1" to "9", "0", then ".".
extern const QChar gNumberChars[12];
extern const QChar gUpperChars[27];
extern const QChar gLowerChars[27];
/// "1" to "9", "0", "A" to "Z", then "a" to "z".
extern const QChar gAlnumChars[63];

/// "A" to "Z": the names of the statistics table's columns 0 to 25.
extern const QString gColumnLetters[26];

/// sqrt(10), in widget pixels: the mouse is on an overlay handle or marked
/// point when it is closer than this.
inline constexpr double gOverlayHitRadius = 3.1622776601683795;
