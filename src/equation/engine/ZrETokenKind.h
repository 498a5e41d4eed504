#pragma once

/// The kinds of equation tokens, 0..59; shared by the parser, layout,
/// painting and every exporter. Kinds 25, 26 and 35 are never produced.
enum ZrETokenKind {
    TK_NONE = 0, ///< a mixed numeral's separator; kindAt outside a list
    TK_NUMBER = 1,
    TK_POWER = 2, ///< child 0: exponent
    TK_FUNCTION = 3,
    TK_INVFUNCTION = 4, ///< child 0: set by layout to "-1"
    TK_SQRT = 5, ///< child 0: radicand
    TK_ROOT = 6, ///< child 0: radicand, child 1: index
    TK_ROOTBASE = 7, ///< never produced by the parser
    TK_BIGOP = 8, ///< child 0: lower bound, 1: upper bound, 2: body
    TK_LISTSEP = 9,
    TK_UNIT = 10,
    TK_SYMBOL = 11,
    TK_COMPARISON = 12,
    TK_GREEK = 13,
    TK_MODIFIER = 14, ///< child 0: the modified symbol
    TK_PLUS = 15,
    TK_MINUS = 16,
    TK_SLASH = 17, ///< "/" until the fraction collapse
    TK_TIMES = 18,
    TK_RAW = 19, ///< text not parsed yet
    TK_TEXT = 20,
    TK_SPACE = 21,
    TK_JOIN = 22, ///< a separator of zero width
    TK_OPEN = 23, ///< empty text: an invisible bracket
    TK_CLOSE = 24, ///< empty text: an invisible bracket
    TK_LETTER = 27,
    TK_SUBSCRIPT = 28, ///< child 0: the subscript
    TK_SEGMENT = 29,
    TK_EQUALS = 30,
    TK_VECTOR = 31,
    TK_GROUP = 32, ///< child 0: content, child 1: rows of a two-row group
    TK_FRACTION = 33, ///< child 0: numerator, child 1: denominator
    TK_STACK = 34, ///< child 0: upper row, child 1: lower row (chains nest in 1)
    TK_ARROWRIGHT = 36, ///< child 0: what the arrow stands over
    TK_ARROWLEFT = 37,
    TK_ARROWBOTH = 38,
    TK_GREATER = 39,
    TK_LESS = 40,
    TK_DEGREE = 41,
    TK_TAB = 42,
    TK_MATRIX = 43, ///< child 0: the cells column by column
    TK_BAR = 44,
    TK_ARC = 45, ///< child 0: argument
    TK_DIV = 46, ///< child 0: right operand, child 1: left operand
    TK_PERM = 47, ///< as TK_DIV
    TK_COMB = 48, ///< as TK_DIV
    TK_WHOLE = 49,
    TK_CHECK = 50,
    TK_ALIGN = 51,
    TK_SMALLFRACTION = 52, ///< child 0: numerator, child 1: denominator
    TK_SPECIAL = 53,
    TK_HASH = 54, ///< never produced: "#" is split as a closing bracket first
    TK_NUMBERSET = 55,
    TK_MISC = 56,
    TK_AMP = 57, ///< "&" until the stack collapse
    TK_RATIO = 58,
    TK_CIRCLED = 59
};

/// The last kind of the table; a kind above it comes from a damaged tree.
constexpr int TK_LAST = TK_CIRCLED;

/// Whether a kind is one of the table that has a layout (TK_NUMBER..TK_LAST).
constexpr bool isKnownKind(int kind)
{
    return kind >= TK_NUMBER && kind <= TK_LAST;
}
