#pragma once

#include "ZrELimits.h"

#include <QList>
#include <QString>

class ZrEToken;
class ZrETokenList;

/// The list walk that every text exporter of the token tree shares (LaTeX,
/// StarMath, MathML, OMML). A token's text is kept pending for one step so
/// that a following power or subscript can build it in as its base; zero-width
/// joins are passed over; two numbers in a row get "*" between them. An
/// exporter derives and supplies the text of one token; its own state (the
/// options, formats, scales) lives in the derived object.
class ZrEExportWalk
{
public:
    /// What the walk does with a token before asking for its text.
    enum TokenAction {
        WriteToken, ///< ask writeToken for its text
        SkipToken ///< pass over it; the previous kind stays (TK_JOIN)
    };

    virtual ~ZrEExportWalk();

    /// open, the tokens' texts and close. Lists nested deeper than
    /// maxListDepth give only open and close, so no tree exhausts the stack.
    QString writeList(const ZrETokenList &list, const QString &open, const QString &close);

    static constexpr int maxListDepth = ZrELimits::maxExportDepth;

    /// The columns of a TK_MATRIX's cell list (cells column by column, runs
    /// of TK_SPACE between the columns): the index where each column starts
    /// (the first at 0 only when the list begins with a TK_GROUP, a start
    /// after every run of spaces, possibly at the list's end), and in
    /// rowCount the largest number of groups of a column that a space run
    /// ends.
    static QList<int> matrixColumnStarts(const ZrETokenList &cells, int &rowCount);

protected:
    /// The text of one token. pending is the text of the token before it
    /// that has not been written yet; set consumed when the result already
    /// contains it (powers and subscripts). consumed arrives false.
    virtual QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) = 0;
    /// By default every token is written except TK_JOIN.
    virtual TokenAction tokenAction(int kind) const;
};
