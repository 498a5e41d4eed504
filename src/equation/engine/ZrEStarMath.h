#pragma once

#include <QString>

class ZrEOptions;
class ZrEToken;
class ZrETokenList;

/// The StarMath name of a symbol token's one-character text (symbols,
/// comparisons, Greek letters, number sets); any other text is returned
/// unchanged.
QString starMathSymbol(const QString &text);
/// The StarMath text of a bracket character of a group; "#" and "," close
/// with an invisible "right none"; any other text is returned unchanged.
QString starMathBracket(const QString &text);

/// opening, the StarMath texts of the list's tokens, closing.
QString renderStarMathList(const ZrETokenList &list, const QString &opening, const QString &closing,
    const ZrEOptions &options);
/// The StarMath text of one token; previous is the pending text of the
/// token before it, and consumedPrevious is set when the result contains it
/// (powers and subscripts).
QString renderStarMathToken(const ZrEToken &token, const QString &previous,
    const ZrEOptions &options, bool &consumedPrevious);
