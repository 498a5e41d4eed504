#pragma once

class ZrEOptions;
class ZrETokenList;
class ZrETokenFactory;

// The passes that decide what belongs to what: they attach modifiers,
// rewrite E notation, recognise combinations, permutations, segments and
// vectors, fuse minus signs into numbers, and mark operands with invisible
// brackets (TK_OPEN / TK_CLOSE with empty text) for the collapse passes.

/// How the operand collectors read a text. Typeset is the equation as it
/// is drawn. Evaluation is the function grapher's reading, where a typed
/// operand keeps what a reader of the text takes as one term: a function
/// applied to its argument (with the powers after it) is one operand of
/// "/" on either side, and an operand of "/", of "^", of a function, of a
/// root or of div, C and P that begins with a function, with a minus sign
/// or with a bracket after a minus keeps that whole term.
enum class ZrEReading { Typeset, Evaluation };

/// Evaluated, a run of signs right after "^", "/" or "*" is one sign, as
/// arithmetic combines them: x^+2 is x^2, x^-+2 is x^-2, x/--2 is x/2.
void foldSignRuns(ZrETokenList &list);
/// A modifier takes the letter, Greek letter, digit or digits before it.
void attachModifiers(ZrETokenList &list, ZrETokenFactory &factory);
/// number E [-] number reads as number * 10 ^ (exponent).
void groupENotation(ZrETokenList &list, ZrETokenFactory &factory);
/// "C" and "P" between operands become TK_COMB and TK_PERM.
void markCombinations(ZrETokenList &list);
/// The exponent or subscript after "^" and "\" is wrapped in an invisible pair.
void bracketScriptArguments(
    ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading = ZrEReading::Typeset);
/// For each operator of the kind ("/", "&", the list separator): open,
/// left operand, operator, right operand, close, all brackets invisible
/// except the bars of an absolute value.
void groupOperatorOperands(ZrETokenList &list, int kind, ZrETokenFactory &factory,
    ZrEReading reading = ZrEReading::Typeset);
/// A minus directly before a number where an operand starts joins it.
void joinNegativeNumbers(ZrETokenList &list);
/// A number directly after a letter, bracket, Greek letter, unit or
/// function name becomes its exponent (after "log": its subscript).
void insertImplicitPowers(ZrETokenList &list, ZrETokenFactory &factory);
/// A function and its argument are wrapped in one invisible group.
void bracketFunctionArguments(
    ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading = ZrEReading::Typeset);
/// The left and right operands of root, div, C and P are marked.
void bracketOperatorOperands(
    ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading = ZrEReading::Typeset);
/// Two capital letters not next to a third become a TK_SEGMENT.
void detectDoubleCapitals(ZrETokenList &list);
/// Lowercase letters become TK_VECTOR by the options' LowerCase rule.
void detectVectorLetters(ZrETokenList &list, const ZrEOptions &options);
