#pragma once

#include <cstdint>

class ZrEOptions;
class ZrETokenList;
class ZrETokenFactory;

// The passes that finish a rebuild: marked operands move into the child
// lists of their operators, bracket pairs become TK_GROUP tokens, and
// two-row groups, matrices and mixed numerals are built.

/// The kinds of the tree's tokens, bit k for kind k; every bit when the
/// tree is deeper than the passes go (then no pass may be skipped).
std::uint64_t treeKinds(const ZrETokenList &list);
/// Each "^" takes the group after it as its exponent (root list only).
void collapsePowers(ZrETokenList &list, ZrETokenFactory &factory);
/// An arrow keyword takes the letter, number, Greek letter or group after it.
void collapseArrows(ZrETokenList &list);
/// TK_SUBSCRIPT, TK_SQRT or TK_ARC takes the group after it.
void collapsePrefixOperator(ZrETokenList &list, int kind, ZrETokenFactory &factory);
/// "root" takes its radicand after it and its index before it.
void collapseRoots(ZrETokenList &list, ZrETokenFactory &factory);
/// Big operators take their bracketed bounds and their body.
void collapseBigOperators(ZrETokenList &list, ZrETokenFactory &factory);
/// TK_DIV, TK_COMB or TK_PERM takes its right and left operands.
void collapseBinaryOperator(ZrETokenList &list, int kind, ZrETokenFactory &factory);
/// "/" becomes a TK_FRACTION, "&" and the list separator a TK_STACK.
void collapseFractions(ZrETokenList &list, int operatorKind, ZrETokenFactory &factory);
/// Every bracket pair (an unclosed one to the end of its list) becomes a TK_GROUP.
void groupBrackets(ZrETokenList &list, ZrETokenFactory &factory);
/// A group directly followed by a power is wrapped with it in an invisible pair.
void wrapGroupPowers(ZrETokenList &list, ZrETokenFactory &factory);
/// A group followed by the modifier "_" is drawn overlined without brackets.
void overlineGroups(ZrETokenList &list);
/// Brackets typed around a subscripted letter are not drawn.
void hideSubscriptBrackets(ZrETokenList &list);
/// A group followed by a two-row stack takes the rows as its limits.
void buildTwoRowGroups(ZrETokenList &list);
/// A run of stacks separated by spaces becomes a TK_MATRIX.
void detectMatrices(ZrETokenList &list, ZrETokenFactory &factory);
/// whole number, space, numeric fraction: a compact mixed numeral.
void shrinkMixedNumerals(ZrETokenList &list, const ZrEOptions &options);
/// Stack depths (enclosing small fractions) over child lists 0 and 1.
void assignStackDepths(ZrETokenList &list);
/// Marks every token and token list of the tree dirty.
void markTreeDirty(ZrETokenList &list);
