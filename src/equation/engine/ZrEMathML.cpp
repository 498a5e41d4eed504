/*
 * Turns the token tree of an equation into presentation MathML text. toMathML starts at the root
 * list; mathMLList runs a MathMLWalk over a list, the walk asks mathMLToken for the markup of a
 * token, and mathMLToken returns to mathMLList for child lists, so the recursion alternates
 * between the two. A power or subscript takes the pending markup of the token before it as its
 * base and reports that through consumed. Token text is escaped at the point where it enters the
 * markup, while finished markup is joined unchanged, so the two kinds of string must not be mixed
 * up. The options are only read; they choose the look of segments, vectors and integrals.
 */
#include "ZrEMathML.h"

#include "ZrEExportWalk.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"

namespace {

const QString mrowOpen = QStringLiteral("<mml:mrow>");
const QString mrowClose = QStringLiteral("</mml:mrow>");
const QString crlf = QStringLiteral("\r\n");

// Plugs mathMLToken into the shared list walk. It keeps a reference to the options, so it must not
// outlive them; mathMLList creates one on the stack for a single list.
class MathMLWalk : public ZrEExportWalk
{
public:
    explicit MathMLWalk(const ZrEOptions &options) : options(options) { }

protected:
    QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) override
    {
        return mathMLToken(token, pending, consumed, options);
    }
    /// A product is written as its factors side by side: "*" gives no element
    /// and leaves the pending element to the next token. It is not the
    /// previous kind either, so two numbers around it still get the "*"
    /// of adjacent numbers (2*3 must not read 23).
    TokenAction tokenAction(int kind) const override
    {
        if (kind == TK_TIMES)
            return SkipToken;
        return ZrEExportWalk::tokenAction(kind);
    }

private:
    const ZrEOptions &options;
};

// Here open and close are markup and go out as they are, and only text is escaped. Markup passed
// as text would show its tags as characters.
QString element(const char *open, const QString &text, const char *close)
{
    return QLatin1String(open) + mathMLEscaped(text) + QLatin1String(close);
}

QString operatorElement(const QString &text)
{
    return element("<mml:mo>", text, "</mml:mo>");
}

/// Child list n with its mrow.
QString listRow(const ZrEToken &t, int n, const ZrEOptions &options)
{
    return mathMLList(t.children[n], mrowOpen, mrowClose, options);
}

// The base is finished markup and the accent plain text. An mover element takes exactly two
// children, so the base has to be a single element; the callers pass a row or a fence.
QString accentOver(const QString &base, const QString &accent)
{
    return QStringLiteral("<mml:mover accent=\"true\">") + base + operatorElement(accent)
        + QStringLiteral("</mml:mover>");
}

// The content sits in one mrow, so mfenced has a single child and no separator is drawn between
// the tokens. The brackets go into attribute values, which is why they are escaped; an empty
// string means that no bracket is drawn on that side.
QString fence(
    const ZrEToken &t, const QString &open, const QString &close, const ZrEOptions &options)
{
    const QString start = QStringLiteral("<mml:mfenced open=\"") + mathMLEscaped(open)
        + QStringLiteral("\" close=\"") + mathMLEscaped(close)
        + QStringLiteral("\" separators=\"|\">") + crlf + mrowOpen;
    return mathMLList(
        t.children[0], start, QStringLiteral("</mml:mrow></mml:mfenced>") + crlf, options);
}

// The text of a group holds its brackets around a comma: "(,)" gives "(" from the left end and ")"
// from the right. "[|,|]" needs its own case, since its first and last characters alone would give
// plain square brackets. The text "," stands for a group without brackets, which becomes a bare
// row.
QString groupToMathML(const ZrEToken &t, const ZrEOptions &options)
{
    QString out;
    if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
        out = fence(t, QStringLiteral("|"), QStringLiteral("|"), options);
    else if (t.text == QLatin1String("[|,|]"))
        out = fence(t, QString(QChar(0x27E6)), QString(QChar(0x27E7)), options);
    else if (t.text == QLatin1String(","))
        out = listRow(t, 0, options);
    else {
        // A group without a closing bracket ("(," unclosed, "{,#" opening
        // only) has an empty closing fence, as it is drawn.
        const bool unclosed
            = t.text.endsWith(QLatin1Char(',')) || t.text.endsWith(QLatin1Char('#'));
        out = fence(t, t.text.left(1), unclosed ? QString() : t.text.right(1), options);
    }
    // The bar is added last, around the finished fence, so it covers the brackets as well as the
    // content.
    if (t.style == GroupOverlined)
        out = accentOver(out, QStringLiteral("-"));
    return out;
}

// Takes the first and the last character of the text, so "AB" gives the elements A and B. They are
// separate because MathML sets a one-letter identifier in italics but a longer one upright. The
// surrounding row makes the pair one base for the accent. An option value outside the four cases
// gives no markup.
QString segmentToMathML(const ZrEToken &t, const ZrEOptions &options)
{
    const QString pair = QStringLiteral("<mml:mrow>")
        + element("<mml:mi>", t.text.left(1), "</mml:mi>")
        + element("<mml:mi>", t.text.right(1), "</mml:mi>") + mrowClose;
    switch (options.DoubleCaps) {
    case DoubleCapsIgnored:
        return pair;
    case DoubleCapsVector:
        return accentOver(pair, QString(QChar(0x2192)));
    case DoubleCapsSegment:
        return accentOver(pair, QStringLiteral("_"));
    case DoubleCapsLine:
        return accentOver(pair, QString(QChar(0x20E1)));
    default:
        return QString();
    }
}

// The whole name is one bold identifier in a row, so a mark spans all of its letters. The two
// marks below are written out here because accentOver can only place a mark above.
QString vectorToMathML(const ZrEToken &t, const ZrEOptions &options)
{
    const QString bold
        = mrowOpen + element("<mml:mi mathvariant=\"bold\">", t.text, "</mml:mi>") + mrowClose;
    switch (options.DisplayVect) {
    case VectorBold:
        return bold;
    case VectorLineBelow:
        return QStringLiteral("<mml:munder underaccent=\"false\">") + bold
            + QStringLiteral("<mml:mo>_</mml:mo></mml:munder>");
    case VectorTildeBelow:
        return QStringLiteral("<mml:munder accent=\"true\">") + bold
            + QStringLiteral("<mml:mo>~</mml:mo></mml:munder>");
    case VectorArrow:
        return accentOver(bold, QString(QChar(0x2192)));
    default:
        return QString();
    }
}

// For sums, products and integrals, child list 0 is the lower bound, 1 the upper bound and 2 the
// body. "lim" uses list 0 as the text below it, and "box" uses list 0 as the framed content. A
// name that is not known here gives an empty string, and its child lists are not written either.
QString bigOperatorToMathML(const ZrEToken &t, const ZrEOptions &options)
{
    if (t.text == QLatin1String("lim"))
        return QStringLiteral("<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi>"
                              "</mml:mrow>")
            + listRow(t, 0, options) + QStringLiteral("</mml:munder>");
    if (t.text == QLatin1String("box"))
        return mathMLList(t.children[0], QStringLiteral("<mml:menclose notation=\"box\">"),
            QStringLiteral("</mml:menclose>"), options);
    QChar sign;
    QString open = QStringLiteral("<mml:munderover>");
    // The element pair can be swapped for msubsup because both elements take their children in the
    // same order: sign, lower bound, upper bound.
    QString close = QStringLiteral("</mml:munderover>");
    if (t.text == QLatin1String("int")) {
        sign = QChar(0x222B);
        if (options.IntegralStyle == IntegralBoundsBeside) {
            open = QStringLiteral("<mml:msubsup>");
            close = QStringLiteral("</mml:msubsup>");
        } else if (options.IntegralStyle != IntegralBoundsBelowAbove) {
            return QString();
        }
    } else if (t.text == QLatin1String("sigma") || t.text == QLatin1String("sum")) {
        sign = QChar(0x2211);
    } else if (t.text == QLatin1String("product")) {
        sign = QChar(0x220F);
    } else {
        return QString();
    }
    // Without the stretchy attribute set to false, a reader may stretch the sign to the height of
    // what stands beside it.
    const QString signElement
        = QStringLiteral("<mml:mo stretchy=\"false\">") + sign + QStringLiteral("</mml:mo>");
    // With no bounds at all the sign stands alone. As soon as one of them has tokens, the bounds
    // element below is used and both lists are handed over, since a child's position decides
    // whether it is the lower or the upper bound.
    if (t.children[0].isEmpty() && t.children[1].isEmpty())
        return mrowOpen + signElement + mrowClose + listRow(t, 2, options);
    return mrowOpen + open + signElement + listRow(t, 0, options) + listRow(t, 1, options) + close
        + listRow(t, 2, options) + mrowClose;
}

// A stack is a chain: child list 0 of a token holds its line, and the first token of child list 1
// is the next link. The chain is followed in a loop, so the links themselves cost no recursion,
// and rows past maxListDepth are left out.
QString stackToMathML(const ZrEToken &stack, const ZrEOptions &options)
{
    if (stack.children[0].isEmpty())
        return QString();
    QString out = QStringLiteral("<mml:mtable>");
    const ZrEToken *row = &stack;
    for (int rows = 0; row && rows < ZrEExportWalk::maxListDepth; ++rows) {
        bool consumed = false;
        out += QStringLiteral("<mml:mtr><mml:mtd>")
            + mathMLToken(*row->children[0].tokenAt(0), QString(), consumed, options)
            + QStringLiteral("</mml:mtd></mml:mtr>");
        const ZrEToken *next = row->children[1].tokenAt(0);
        // A link becomes the next row only if its line has a token. Together with the check at the
        // top this keeps the dereference of tokenAt(0) in the loop valid.
        row = next && !next->children[0].isEmpty() ? next : nullptr;
    }
    return out + QStringLiteral("</mml:mtable>");
}

// The cells lie column by column in one list: a group is a cell, and a space token separates two
// columns. The first pass finds the size, the second writes row by row. For a, b, space, c, d the
// count starts at one column, and the space makes it two and sets rows to 2.
QString matrixToMathML(const ZrEToken &matrix, const ZrEOptions &options)
{
    const ZrETokenList &cells = matrix.children[0];
    int columns = cells.kindAt(0) == TK_GROUP ? 1 : 0;
    int rows = 0;
    int run = 0;
    for (const ZrEToken *cell : cells.tokens) {
        if (cell->kind == TK_GROUP) {
            ++run;
        } else if (cell->kind == TK_SPACE) {
            ++columns;
            rows = qMax(rows, run);
            run = 0;
        }
    }
    // A space at the very end has counted a column that holds no cells, so it is taken back.
    if (cells.kindAt(cells.size() - 1) == TK_SPACE)
        --columns;
    QString out = QStringLiteral("<mml:mrow><mml:mtable>");
    for (int r = 0; r < rows; ++r) {
        out += QStringLiteral("<mml:mtr>");
        for (int c = 0; c < columns; ++c) {
            out += QStringLiteral("<mml:mtd>");
            // A column takes rows cells plus its separator, hence the step of rows + 1. With 2
            // rows, the cell in row 1 of column 1 is at 1 + 1 * 3 = 4, which is d in a, b, space,
            // c, d. The formula needs columns of equal length. A position without a token leaves
            // an empty cell, so the row keeps its number of columns.
            if (const ZrEToken *cell = cells.tokenAt(r + c * (rows + 1))) {
                bool consumed = false;
                out += mathMLToken(*cell, QString(), consumed, options);
            }
            out += QStringLiteral("</mml:mtd>");
        }
        out += QStringLiteral("</mml:mtr>");
    }
    return out + QStringLiteral("</mml:mtable></mml:mrow>");
}

} // namespace

// Works in one pass over the input, so the "&" of an entity it has just written is not escaped
// again. Calling it twice on the same text would do that, so text must be escaped once only. No
// character is dropped: a forbidden one is replaced, and the result is never shorter than the
// input.
QString mathMLEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            out += QChar(QChar::ReplacementCharacter);
        else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Both halves of a valid pair are copied together and the index moves past the second.
            // Otherwise the next round would meet the low half alone and replace it. For the same
            // reason this test must come before the one for lone surrogates.
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate())
            out += QChar(QChar::ReplacementCharacter);
        else
            out += c;
    }
    return out;
}

// The result is a bare row without an outer math element; the caller has to supply that along with
// the namespace.
QString ZrEquationEngine::toMathML() const
{
    return mathMLList(root, mrowOpen, mrowClose, options);
}

QString mathMLList(const ZrETokenList &list, const QString &openText, const QString &closeText,
    const ZrEOptions &options)
{
    MathMLWalk walk(options);
    return walk.writeList(list, openText, closeText);
}

// Sets consumed to true for powers and subscripts but never clears it, so the caller must pass it
// in as false.
QString mathMLToken(
    const ZrEToken &t, const QString &pending, bool &consumed, const ZrEOptions &options)
{
    const QString &text = t.text;
    switch (t.kind) {
    case TK_NONE:
        return QString();
    case TK_NUMBER: {
        QString number = text;
        // The tree stores numbers with a point. In a locale with a decimal comma "3.5" is written
        // as "3,5".
        number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
        return element("<mml:mn>", number, "</mml:mn>");
    }
    case TK_POWER:
        // In x^2 the pending element is the x, which becomes the first child of msup. Its row
        // keeps it a single child even if pending holds several elements or none, so the exponent
        // still comes second.
        consumed = true;
        return mathMLList(t.children[0],
            QStringLiteral("<mml:msup><mml:mrow>") + pending + mrowClose,
            QStringLiteral("</mml:msup>"), options);
    case TK_FUNCTION:
        return element("<mml:mi mathvariant=\"normal\">", text, "</mml:mi>");
    // The first three characters are the function's name; the exponent -1 is part of the fixed
    // closing markup and does not come from the text.
    case TK_INVFUNCTION:
        return element("<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">", text.left(3),
            "</mml:mi></mml:mrow><mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow>"
            "</mml:msup>");
    case TK_SQRT:
        return mathMLList(
            t.children[0], QStringLiteral("<mml:msqrt>"), QStringLiteral("</mml:msqrt>"), options);
    // MathML wants the radicand first and the index second. The index, child list 1, is therefore
    // part of the closing text that follows the radicand.
    case TK_ROOT:
        return mathMLList(t.children[0], QStringLiteral("<mml:mroot><mml:mrow>"),
            mrowClose + listRow(t, 1, options) + QStringLiteral("</mml:mroot>"), options);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        return bigOperatorToMathML(t, options);
    case TK_LISTSEP:
        return operatorElement(QString(ZrLocaleSeparators().listSeparator));
    case TK_UNIT:
    case TK_RAW:
    case TK_TEXT:
    case TK_RATIO:
        return element("<mml:mtext>", text, "</mml:mtext>");
    case TK_SYMBOL:
    case TK_COMPARISON:
    case TK_GREEK:
    case TK_LETTER:
    case TK_DEGREE:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        return element("<mml:mi>", text, "</mml:mi>");
    // The stored mark is a code and not the character shown: "_" means a bar over the content, ":"
    // one dot and "::" two. An unknown code gives an empty string, and the content goes with it.
    case TK_MODIFIER:
        if (text == QLatin1String("_"))
            return accentOver(listRow(t, 0, options), QStringLiteral("-"));
        if (text == QLatin1String("^^"))
            return accentOver(listRow(t, 0, options), QStringLiteral("^"));
        if (text == QLatin1String(":"))
            return accentOver(listRow(t, 0, options), QStringLiteral("."));
        if (text == QLatin1String("::"))
            return accentOver(listRow(t, 0, options), QString(QChar(0x00A8)));
        return QString();
    case TK_PLUS:
        return operatorElement(QStringLiteral("+"));
    case TK_MINUS:
        return operatorElement(QStringLiteral("-"));
    case TK_SLASH:
        return operatorElement(QStringLiteral("/"));
    // MathMLWalk skips this kind inside lists. The element can appear where mathMLToken is called
    // directly, as for a matrix cell or a stack line.
    case TK_TIMES:
        return operatorElement(QStringLiteral("*"));
    case TK_EQUALS:
        return operatorElement(QStringLiteral("="));
    case TK_GREATER:
        return operatorElement(QStringLiteral(">"));
    case TK_LESS:
        return operatorElement(QStringLiteral("<"));
    // A no-break space is used because MathML readers trim ordinary white space at the ends of an
    // element, which would leave nothing.
    case TK_SPACE:
        return QStringLiteral("<mml:mi>") + QChar(0x00A0) + QStringLiteral("</mml:mi>");
    // Here it is the index that gets a row, so that several tokens in it count as the one second
    // child of msub.
    case TK_SUBSCRIPT:
        consumed = true;
        return mathMLList(t.children[0], QStringLiteral("<mml:msub>") + pending + mrowOpen,
            QStringLiteral("</mml:mrow></mml:msub>"), options);
    case TK_SEGMENT:
        return segmentToMathML(t, options);
    case TK_VECTOR:
        return vectorToMathML(t, options);
    case TK_GROUP:
        return groupToMathML(t, options);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // An empty numerator suppresses the whole fraction, whatever the denominator holds.
        if (t.children[0].isEmpty())
            return QString();
        return QStringLiteral("<mml:mfrac>") + listRow(t, 0, options) + listRow(t, 1, options)
            + QStringLiteral("</mml:mfrac>");
    case TK_STACK:
        return stackToMathML(t, options);
    case TK_ARROWRIGHT:
        return accentOver(listRow(t, 0, options), QString(QChar(0x2192)));
    case TK_ARROWLEFT:
        return accentOver(listRow(t, 0, options), QString(QChar(0x2190)));
    case TK_ARROWBOTH:
        return accentOver(listRow(t, 0, options), QString(QChar(0x20E1)));
    case TK_MATRIX:
        return matrixToMathML(t, options);
    case TK_ARC:
        return mathMLList(t.children[0], QStringLiteral("<mml:mover><mml:mrow>"),
            QStringLiteral("</mml:mrow><mml:mo>") + QChar(0x2312)
                + QStringLiteral("</mml:mo></mml:mover>"),
            options);
    case TK_DIV:
        // Divisor, then the dividend under the long-division bracket.
        return listRow(t, 1, options)
            + mathMLList(t.children[0], QStringLiteral("<mml:menclose notation=\"longdiv\">"),
                QStringLiteral("</mml:menclose>"), options);
    // Child list 0 becomes the lower script and child list 1 the upper one. PermCombStyle is not
    // consulted here, unlike in the OMML writer.
    case TK_PERM:
    case TK_COMB:
        return QStringLiteral("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">")
            + QLatin1Char(t.kind == TK_PERM ? 'P' : 'C') + QStringLiteral("</mml:mi></mml:mrow>")
            + listRow(t, 0, options) + listRow(t, 1, options) + QStringLiteral("</mml:msubsup>");
    case TK_WHOLE:
        return element("<mml:mn>", text, "</mml:mn>");
    case TK_AMP:
        return QStringLiteral("<mml:mtext>Confused</mml:mtext>");
    default:
        // A kind beyond TK_LAST is outside the known range and leaves a visible marker; a kind
        // within it that has no case above is written as nothing.
        return t.kind > TK_LAST ? QStringLiteral("<mml:mtext>Confused</mml:mtext>") : QString();
    }
}
