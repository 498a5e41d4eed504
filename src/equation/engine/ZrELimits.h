#pragma once

/// The bounds of the equation engine's recursive walks, so that no input
/// exhausts the stack. A walk stops descending at its bound and treats what
/// lies deeper as empty (not laid out, not painted, not written).
namespace ZrELimits {

/// Child-list nesting that the recursive grouping and collapse passes of
/// the parse visit.
constexpr int maxPassDepth = 200;

/// List nesting that layout and painting descend to; one bound, since
/// painting draws what layout measured.
constexpr int maxLayoutDepth = 200;

/// List nesting that the text exports (LaTeX, StarMath, MathML, OMML) and
/// the evaluable and re-emitted texts write.
constexpr int maxExportDepth = 250;

/// Token nesting of ZrEToken's whole-subtree walks (levels, kind changes,
/// numeric checks).
constexpr int maxTokenWalkDepth = 400;

/// List nesting of the map from tokens to the rich-text runs they came from.
constexpr int maxRunMapDepth = 200;

/// Bracket groups that the parse nests in one another: an opening bracket
/// past this depth stays a plain token. Layout and painting stop at the
/// same depth, so nothing deeper would be drawn.
constexpr int maxGroupNesting = 200;

/// Characters of the raw text kept as a keyword token's source text (at
/// least the matched key): its readers take only the longest key that
/// starts it, and whole rests would make n keywords in one raw piece hold
/// n squared characters.
constexpr int keywordSourceLimit = 64;

} // namespace ZrELimits
