#pragma once

#include "ZrEBox.h"
#include "ZrETokenKind.h"
#include "ZrETokenList.h"

#include <QRect>
#include <QString>

#include <vector>

/// Values of ZrEToken::style of a TK_GROUP.
enum ZrEGroupStyle {
    GroupPlain = 0,
    GroupOverlined = 4 ///< "(...)_": the content overlined, the brackets not drawn
};

class ZrEOptions;
class ZrETokenFactory;
struct ZrERunStyle;

/// One node of the equation tree. Its three child lists hold pointers to
/// tokens owned by the engine's factory; the token never frees them.
class ZrEToken
{
public:
    ZrEToken();

    /// Assigns the four fields and marks the token dirty.
    void set(int kind, const QString &text, const QString &sourceText, int style);
    /// Creates a token of the kind (text "^" for TK_POWER, "+" for TK_PLUS)
    /// and appends it to child list 0.
    ZrEToken *appendNew(int kind, ZrETokenFactory &factory);
    /// Sets the script level of this token and, by kind, of its children.
    void assignLevel(double level, const ZrEOptions &options);

    ZrEBox box() const { return {width, height, descent, shift, raise}; }
    void setBox(const ZrEBox &b);

    ZrETokenList children[3];
    int style = 0; ///< a ZrEGroupStyle for TK_GROUP
    int width = 0;
    int height = 0;
    int descent = 0;
    int shift = 0;
    int raise = 0;
    ZrEBox signBox; ///< a big operator's sign
    int auxSize = 0; ///< a measure kept by layout; the filler width of TK_ALIGN
    int x = 0; ///< offset from the start of its list (line alignment)
    int kind = TK_NONE;
    QString text;
    /// For keyword tokens: the raw text from the keyword to the end of the
    /// raw piece it was found in.
    QString sourceText;
    int stackDepth = 0; ///< enclosing TK_SMALLFRACTION tokens
    double level = 0.0; ///< script level, 0 at top
    QRect rect; ///< where the token was last painted
    bool dirty = true;
    bool cambriaFont = false;
    /// A matrix's layout, one entry a row or column it holds.
    std::vector<int> matrixRowBase;
    std::vector<int> matrixColumnWidth;
    std::vector<int> matrixColumnX;
    int sourceRun = -1; ///< rich-text source run, -1 none

    // ---- Text exports (ZrELatex.cpp, ZrEStarMath.cpp). previous is the
    // text of the token before that the list walk has not written yet;
    // absorbed is set when the result already contains it.
    QString toLaTeX(const QString &previous, bool &absorbed, const ZrEOptions &options) const;
    QString matrixToLaTeX(const ZrEOptions &options) const;
    QString sumToLaTeX(const ZrEOptions &options) const;
    QString productToLaTeX(const ZrEOptions &options) const;
    QString integralToLaTeX(const ZrEOptions &options) const;
    QString limitToLaTeX(const ZrEOptions &options) const;
    QString sumToStarMath(const ZrEOptions &options) const;
    QString productToStarMath(const ZrEOptions &options) const;
    QString integralToStarMath(const ZrEOptions &options) const;
    QString limitToStarMath(const ZrEOptions &options) const;
    QString matrixToStarMath(const ZrEOptions &options) const;

    // ---- OMML export (ZrETokenOmml.cpp). formats are the engine's run
    // styles; fontScale divides every point size written.
    QString renderOmmlSum(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
    QString renderOmmlProduct(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
    /// Empty unless IntegralStyle is 0 (limits beside) or 1 (above and below).
    QString renderOmmlIntegral(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
    QString renderOmmlLimit(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
    QString renderOmmlBox(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
    QString renderOmmlMatrix(
        const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale) const;
};

/// With from 0 the token's kind becomes to; otherwise every token of the
/// subtree (all three lists, any depth) of kind from gets kind to.
void retagKind(ZrEToken *token, int from, int to);
/// True when every token of the list and of their child lists is a
/// TK_NUMBER or TK_GROUP; an empty list is numeric.
bool isNumericList(const ZrETokenList &list);
/// Rows of a TK_STACK: 0 without a lower row, else 2 plus the rows of a
/// stack chained in child list 1.
int stackRows(const ZrEToken *token);
/// Row r of a stack: the first token of child list 0 for row 0, then down
/// the chain of stacks in child list 1; null past the last row.
ZrEToken *stackCell(const ZrEToken *token, int row);
/// A TK_TEXT's text without its quotes; an unclosed quotation has only the
/// opening one to lose.
QString unquotedText(const QString &text);

// The list queries read the token, so they are defined here, inline: the
// passes call them for nearly every token they look at.
inline int ZrETokenList::kindAt(int i) const
{
    return i >= 0 && i < size() ? tokens.at(i)->kind : TK_NONE;
}

inline const QString &ZrETokenList::textAt(int i) const
{
    static const QString none;
    return i >= 0 && i < size() ? tokens.at(i)->text : none;
}
