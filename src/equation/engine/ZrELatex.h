#pragma once

#include <QString>

/// The LaTeX text of a symbol token's one-character text (symbols,
/// comparisons, Greek letters); any other text is returned unchanged.
QString latexSymbol(const QString &text);
/// The LaTeX text of a bracket character of a group; "#" and "," close
/// with an invisible "\right."; any other text is returned unchanged.
QString latexBracket(const QString &text);
