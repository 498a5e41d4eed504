#pragma once

class ZrEOptions;
class ZrETokenList;
class ZrETokenFactory;

// The passes that decide what belongs to what: they attach modifiers,
// rewrite E notation, recognise combinations, permutations, segments and
// vectors, fuse minus signs into numbers, and mark operands with invisible
// brackets (TK_OPEN / TK_CLOSE with empty text) for the collapse passes.

/// A modifier takes the letter, Greek letter, digit or digits before it.
void attachModifiers(ZrETokenList &list, ZrETokenFactory &factory);
/// number E [-] number reads as number * 10 ^ (exponent).
void groupENotation(ZrETokenList &list, ZrETokenFactory &factory);
/// "C" and "P" between operands become TK_COMB and TK_PERM.
void markCombinations(ZrETokenList &list);
/// The exponent or subscript after "^" and "\" is wrapped in an invisible pair.
void bracketScriptArguments(ZrETokenList &list, ZrETokenFactory &factory);
/// For each operator of the kind ("/", "&", the list separator): open,
/// left operand, operator, right operand, close, all brackets invisible.
void groupOperatorOperands(ZrETokenList &list, int kind, ZrETokenFactory &factory);
/// A minus directly before a number where an operand starts joins it.
void joinNegativeNumbers(ZrETokenList &list);
/// A number directly after a letter, bracket, Greek letter, unit or
/// function name becomes its exponent (after "log": its subscript).
void insertImplicitPowers(ZrETokenList &list, ZrETokenFactory &factory);
/// A function and its argument are wrapped in one invisible group.
void bracketFunctionArguments(ZrETokenList &list, ZrETokenFactory &factory);
/// The left and right operands of root, div, C and P are marked.
void bracketOperatorOperands(ZrETokenList &list, ZrETokenFactory &factory);
/// Two capital letters not next to a third become a TK_SEGMENT.
void detectDoubleCapitals(ZrETokenList &list);
/// Lowercase letters become TK_VECTOR by the options' LowerCase rule.
void detectVectorLetters(ZrETokenList &list, const ZrEOptions &options);
