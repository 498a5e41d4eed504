/*
 * Writes the token tree as Office Math markup mixed with HTML tags that carry the font and colour
 * of the source text. toOMML starts at the root list; renderOmmlList steps through invisible
 * groups and runs an OmmlWalk, the walk calls renderOmmlToken, and the helper for a token's kind
 * returns to renderOmmlList for child lists. Options, run styles and font scale pass unchanged
 * through these calls, because each token works out its own formatting from them. Powers and
 * subscripts take the markup before them as their base and report it through consumedPrevious. An
 * opening span must be closed with the same token, options and formats, or the tags no longer
 * match.
 */
#include "ZrEOmml.h"

#include "ZrEExportWalk.h"
#include "ZrEFonts.h"
#include "ZrEMathML.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

namespace {

// Written for an HTML reader, which knows "&nbsp;"; XML knows only the
// numeric form, and both readers take that.
const QString nbsp = QStringLiteral("&#160;");
// This pair also serves as the opening and closing text of child lists, which puts the whole list
// into one run.
const QString runOpen = QStringLiteral("<m:r>");
const QString runClose = QStringLiteral("</m:r>");

// Holds references to the options and formats and must not outlive them; renderOmmlList creates
// one for a single list. The kinds that a list skips are those of the base class, since
// tokenAction is not overridden here.
class OmmlWalk : public ZrEExportWalk
{
public:
    OmmlWalk(const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale)
        : options(options), formats(formats), fontScale(fontScale)
    { }

protected:
    QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) override
    {
        return renderOmmlToken(token, pending, options, formats, fontScale, consumed);
    }

private:
    const ZrEOptions &options;
    const QList<ZrERunStyle> &formats;
    const double fontScale;
};

/// Kinds whose markup is always empty; they do not count when a list is
/// looked at for a lone invisible group.
bool writesNothing(int kind)
{
    // The cases have to agree with renderOmmlToken. If a kind listed here began to write markup
    // there, that markup would be lost whenever the token stands beside a lone invisible group,
    // because renderOmmlList then writes only the content of the group.
    switch (kind) {
    case TK_NONE:
    case TK_JOIN:
    case TK_OPEN:
    case TK_CLOSE:
    case 25:
    case 26:
    case 35:
    case TK_TAB:
    case TK_BAR:
    case TK_ALIGN:
    case TK_HASH:
        return true;
    default:
        return false;
    }
}

/// Scripts of a TK_GROUP: exactly two tokens in child list 1.
bool isScripted(const ZrEToken &group)
{
    return group.children[1].size() == 2;
}

/// The group that stands alone in a list of otherwise silent tokens, when
/// it is invisible (text ","), not overlined and not scripted; else null.
const ZrEToken *loneInvisibleGroup(const ZrETokenList &list)
{
    const ZrEToken *found = nullptr;
    for (const ZrEToken *token : list.tokens) {
        if (writesNothing(token->kind))
            continue;
        // A second group, or one token of another kind that may write something, settles the
        // question at once. A group with only silent tokens around it is found; a group followed
        // by a number is not.
        if (found || token->kind != TK_GROUP)
            return nullptr;
        found = token;
    }
    // Brackets, an overline and scripts are written by the group itself, not by its content.
    // Stepping into a group that has one of them would lose it.
    if (found
        && (found->text != QLatin1String(",") || found->style == GroupOverlined
            || isScripted(*found)))
        return nullptr;
    return found;
}

// Bundles the arguments that the rendering functions share, so that the helpers below need only
// this and their token. It holds references and lives for one call of renderOmmlToken.
struct Context
{
    const ZrEOptions &options;
    const QList<ZrERunStyle> &formats;
    double fontScale;

    QString open(const ZrEToken &t) const
    {
        // Gives the formatting tags before a token's markup; close gives the matching ones after
        // it. A helper that calls one must call the other for the same token, in properly nested
        // order.
        return renderOmmlSpanOpening(t, options, formats, fontScale);
    }
    QString close(const ZrEToken &t) const { return renderOmmlSpanClosing(t, options, formats); }
    QString controls(const ZrEToken &t) const
    {
        return ommlControlProperties(t, options, formats, fontScale);
    }
    QString list(const ZrEToken &t, int slot, const QString &opening, const QString &closing) const
    {
        // The opening and closing texts are markup and are not escaped. The slot is the index of
        // the child list.
        return renderOmmlList(t.children[slot], opening, closing, options, formats, fontScale);
    }
    QString token(const ZrEToken &t) const
    {
        // Renders a token that stands alone, such as a script of a group. There is nothing before
        // it that it could take as a base, so the flag is dropped.
        bool consumed = false;
        return renderOmmlToken(t, QString(), options, formats, fontScale, consumed);
    }
    /// A run of text with the token's formatting around it.
    QString run(const ZrEToken &t, const QString &text) const
    {
        // The text is escaped here, so it must be plain text. Content that is already markup has
        // to be put together without this function.
        return open(t) + runOpen + ommlEscaped(text) + runClose + close(t);
    }
};

// Mathematical letters are italic by default in Office Math; the plain style in these properties
// keeps them upright.
QString uprightProperties()
{
    return QStringLiteral("<m:rPr>") + ommlValued("m:scr", QStringLiteral("roman"))
        + ommlValued("m:sty", QStringLiteral("p")) + QStringLiteral("</m:rPr>");
}

/// Accent X over Y; Y is markup.
QString accentOver(
    const Context &c, const ZrEToken &t, const QString &accent, const QString &content)
{
    return QStringLiteral("<m:acc><m:accPr>") + ommlValued("m:chr", accent) + c.controls(t)
        + QStringLiteral("</m:accPr><m:e>") + content + QStringLiteral("</m:e></m:acc>");
}

// Maps a double-struck character to its ordinary letter, U+211D to R for example. The
// double-struck look comes from the run properties that the TK_NUMBERSET case writes, so the plain
// letter is what belongs in the run. Another character, or a text that is not exactly one
// character long, gives an empty string.
QString numberSetLetter(const QString &text)
{
    if (text.size() != 1)
        return QString();
    switch (text.at(0).unicode()) {
    case 0x2102:
        return QStringLiteral("C");
    case 0x2124:
        return QStringLiteral("Z");
    case 0x211D:
        return QStringLiteral("R");
    case 0x2115:
        return QStringLiteral("N");
    case 0x211A:
        return QStringLiteral("Q");
    default:
        return QString();
    }
}

/// The keyword table gives these tokens the texts U+2113 and U+2213; the
/// symbol-font codes "l" and "m" name the same symbols.
QString miscSymbol(const Context &c, const ZrEToken &t)
{
    // The script l is an ordinary letter with the script property, while the other symbol is
    // written as its own character. Any other text leaves the body empty, so just the formatting
    // tags remain.
    const QString &text = t.text;
    QString body;
    if (text == QLatin1String("l") || text == QString(QChar(0x2113)))
        body = QStringLiteral("<m:r><m:rPr>") + ommlValued("m:scr", QStringLiteral("script"))
            + ommlValued("m:sty", QStringLiteral("i")) + QStringLiteral("</m:rPr>l</m:r>");
    else if (text == QLatin1String("m") || text == QString(QChar(0x2213)))
        body = runOpen + QChar(0x2213) + runClose;
    return c.open(t) + body + c.close(t);
}

// The element is "sSup" or "sSub", and the name of the script slot follows from it. For x^2 the
// markup of x goes into the base slot and the child list with the 2 into the sup slot. The
// previous markup is finished and must not be escaped again.
QString script(const Context &c, const ZrEToken &t, const QString &previous, const char *element)
{
    const QString name = QLatin1String(element);
    const QString part
        = name == QLatin1String("sSup") ? QStringLiteral("sup") : QStringLiteral("sub");
    return c.open(t)
        + c.list(t, 0,
            QStringLiteral("<m:") + name + QStringLiteral("><m:e>") + previous
                + QStringLiteral("</m:e><m:") + part + QStringLiteral(">") + runOpen,
            runClose + QStringLiteral("</m:") + part + QStringLiteral("></m:") + name
                + QStringLiteral(">"))
        + c.close(t);
}

// Keeps the first three characters of the text as the name; the exponent -1 is fixed markup.
QString inverseFunction(const Context &c, const ZrEToken &t)
{
    return c.open(t) + QStringLiteral("<m:sSup><m:e>") + ommlEscaped(t.text.left(3))
        + QStringLiteral("</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>") + c.close(t);
}

// The radical element has a slot for the degree even in a square root. The degHide property hides
// it; without that a reader would show an empty placeholder there.
QString squareRoot(const Context &c, const ZrEToken &t)
{
    return c.open(t)
        + c.list(t, 0,
            QStringLiteral("<m:rad><m:radPr>") + ommlValued("m:degHide", QStringLiteral("on"))
                + QStringLiteral("</m:radPr><m:deg></m:deg><m:e><m:r>"),
            QStringLiteral("</m:r></m:e></m:rad>"))
        + c.close(t);
}

// The index, child list 1, is rendered first because it belongs to the opening text: the degree
// comes before the radicand in this format, the reverse of MathML.
QString nthRoot(const Context &c, const ZrEToken &t)
{
    const QString index = c.list(t, 1, runOpen, runClose);
    return c.open(t)
        + c.list(t, 0,
            QStringLiteral("<m:rad><m:radPr></m:radPr><m:deg>") + index
                + QStringLiteral("</m:deg><m:e><m:r>"),
            QStringLiteral("</m:r></m:e></m:rad>"))
        + c.close(t);
}

// For "^^" no character is written, since an accent without one is a circumflex by default in
// Office Math. The other three codes name a combining bar, one dot and two dots. An unknown code
// gives an empty string, and its content is not written.
QString modifier(const Context &c, const ZrEToken &t)
{
    QString character;
    if (t.text == QLatin1String("_"))
        character = ommlValued("m:chr", QString(QChar(0x0305)));
    else if (t.text == QLatin1String(":"))
        character = ommlValued("m:chr", QString(QChar(0x0307)));
    else if (t.text == QLatin1String("::"))
        character = ommlValued("m:chr", QString(QChar(0x0308)));
    else if (t.text != QLatin1String("^^"))
        return QString();
    return QStringLiteral("<m:acc><m:accPr>") + character + c.controls(t)
        + QStringLiteral("</m:accPr><m:e>") + c.list(t, 0, runOpen, runClose)
        + QStringLiteral("</m:e></m:acc>");
}

// The first and last characters are escaped here once and then passed on as markup. An option
// value outside the four cases leaves the formatting tags without content.
QString segment(const Context &c, const ZrEToken &t)
{
    const QString ends = ommlEscaped(t.text.left(1) + t.text.right(1));
    QString body;
    switch (c.options.DoubleCaps) {
    case DoubleCapsIgnored:
        body = runOpen + ends + runClose;
        break;
    case DoubleCapsVector:
        body = accentOver(c, t, QString(QChar(0x20D7)), ends);
        break;
    case DoubleCapsSegment:
        body = accentOver(c, t, QString(QChar(0x0305)), ends);
        break;
    case DoubleCapsLine:
        body = accentOver(c, t, QString(QChar(0x20E1)), ends);
        break;
    default:
        break;
    }
    return c.open(t) + body + c.close(t);
}

// The name is escaped inside its bold tags, so from here on it is markup and must not go through
// run or ommlEscaped.
QString vector(const Context &c, const ZrEToken &t)
{
    const QString bold = QStringLiteral("<b>") + ommlEscaped(t.text) + QStringLiteral("</b>");
    QString body;
    switch (c.options.DisplayVect) {
    case VectorBold:
        body = runOpen + bold + runClose;
        break;
    case VectorLineBelow:
        // The bar gets no position, and Office Math places such a bar below its content.
        body = QStringLiteral("<m:bar><m:barPr>") + c.controls(t)
            + QStringLiteral("</m:barPr><m:e>") + bold + QStringLiteral("</m:e></m:bar>");
        break;
    case VectorTildeBelow:
        body = accentOver(c, t, QString(QChar(0x0330)), bold);
        break;
    case VectorArrow:
        body = accentOver(c, t, QString(QChar(0x20D7)), bold);
        break;
    default:
        break;
    }
    return c.open(t) + body + c.close(t);
}

// The accents handed in are combining characters, which is how Office Math names its accent marks;
// the MathML writer uses a spacing arrow for the right and the left one.
QString arrowOver(const Context &c, const ZrEToken &t, char16_t accent)
{
    return c.open(t) + accentOver(c, t, QString(QChar(accent)), c.list(t, 0, runOpen, runClose))
        + c.close(t);
}

QString arc(const Context &c, const ZrEToken &t)
{
    return c.open(t)
        + c.list(t, 0, QStringLiteral("<m:acc><m:accPr></m:accPr><m:e><m:r>"),
            QStringLiteral("</m:r></m:e></m:acc>"))
        + c.close(t);
}

/// The delimiter element around a group's content.
QString delimited(const Context &c, const ZrEToken &t, const QString &begin, const QString &end)
{
    // Both characters are always written, even when empty. An empty value means no bracket on that
    // side, whereas a missing property would bring back the default parenthesis. The formatting
    // sits inside the delimiter properties and so applies to the brackets; the tokens of the
    // content bring their own.
    return c.list(t, 0,
        QStringLiteral("<m:d><m:dPr>") + c.open(t) + ommlValued("m:begChr", begin)
            + ommlValued("m:endChr", end) + QStringLiteral("<m:ctrlPr></m:ctrlPr>") + c.close(t)
            + QStringLiteral("</m:dPr><m:e>"),
        QStringLiteral("</m:e></m:d>"));
}

// Builds from the outside in: the scripts enclose the overline, which encloses the brackets and
// content. The bar therefore does not reach over the scripts. The closing parts further down must
// follow in the reverse order.
QString group(const Context &c, const ZrEToken &t)
{
    const bool scripted = isScripted(t);
    const bool overlined = t.style == GroupOverlined;
    QString out = c.open(t);
    // A second span is opened inside the base slot. The scripted branch below closes it before it
    // leaves that slot, and the last line closes the outer one.
    if (scripted)
        out += QStringLiteral("<m:sSubSup><m:sSubSupPr>") + c.controls(t)
            + QStringLiteral("</m:sSubSupPr><m:e>") + c.open(t);
    if (overlined)
        out += QStringLiteral("<m:acc><m:accPr>") + ommlValued("m:chr", QString(QChar(0x0305)))
            + c.controls(t) + QStringLiteral("</m:accPr><m:e>");
    const QString &text = t.text;
    // The texts with several characters on a side are compared whole first, because the general
    // case takes a single character from each end. "[|,|]" would come out there with plain square
    // brackets.
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|")) {
        out += delimited(c, t, QStringLiteral("|"), QStringLiteral("|"));
    } else if (text == QLatin1String("[|,|]")) {
        out += delimited(c, t, QString(QChar(0x27E6)), QString(QChar(0x27E7)));
    } else if (text == QLatin1String(",")) {
        out += c.list(t, 0, runOpen, runClose);
    } else if (text.endsWith(QLatin1Char('#'))) {
        // A group such as "(,#" has an opening bracket only; its closing character is a space
        // here, not an empty value as for the unclosed "(,".
        out += delimited(c, t, text.left(1), QStringLiteral(" "));
    } else {
        // An unclosed group's text ends in the comma: it has no closing
        // character.
        const QString end = text.endsWith(QLatin1Char(',')) ? QString() : text.right(1);
        out += delimited(c, t, text.left(1), end);
    }
    if (overlined)
        out += QStringLiteral("</m:e></m:acc>");
    // The first token of child list 1 is the superscript and the second the subscript, but the
    // format wants the subscript first. isScripted has made sure that both exist, so they can be
    // dereferenced.
    if (scripted)
        out += c.close(t) + QStringLiteral("</m:e><m:sub>") + c.token(*t.children[1].tokenAt(1))
            + QStringLiteral("</m:sub><m:sup>") + c.token(*t.children[1].tokenAt(0))
            + QStringLiteral("</m:sup></m:sSubSup>");
    return out + c.close(t);
}

QString fraction(const Context &c, const ZrEToken &t)
{
    QString body;
    // An empty numerator leaves out the whole fraction, denominator included; the formatting tags
    // are still written.
    if (!t.children[0].isEmpty())
        body = QStringLiteral("<m:f><m:num>") + c.list(t, 0, runOpen, runClose)
            + QStringLiteral("</m:num><m:den>") + c.list(t, 1, runOpen, runClose)
            + QStringLiteral("</m:den></m:f>");
    return c.open(t) + body + c.close(t);
}

// Writes the chain of lines as a matrix with one centred column. Child list 0 of a link is its
// line and the first token of child list 1 the next link. Unlike the MathML writer, this one
// writes the whole line list and not just its first token.
QString stack(const Context &c, const ZrEToken &t)
{
    QString out = c.open(t);
    if (!t.children[0].isEmpty()) {
        out += QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr>")
            + ommlValued("m:count", QStringLiteral("1"))
            + ommlValued("m:mcJc", QStringLiteral("center"))
            + QStringLiteral("</m:mcPr></m:mc></m:mcs></m:mPr>");
        const ZrEToken *line = &t;
        while (!line->children[0].isEmpty()) {
            out += c.list(*line, 0, QStringLiteral("<m:mr><m:e><m:r>"),
                QStringLiteral("</m:r></m:e></m:mr>"));
            // This check comes before tokenAt(0), so line always points to a token. The loop ends
            // here at the last link, or in its condition at a link whose line is empty.
            if (line->children[1].isEmpty())
                break;
            line = line->children[1].tokenAt(0);
        }
        out += QStringLiteral("</m:m>");
    }
    return out + c.close(t);
}

/// The long-division enclosure: the divisor, then the dividend under a top
/// border with a left border before it.
QString longDivision(const Context &c, const ZrEToken &t)
{
    // A border box has all four borders unless they are hidden. Hiding the bottom and the right
    // one leaves the top and left lines of the division sign. The divisor is child list 1 but is
    // written first, as it stands to the left.
    return c.open(t) + c.list(t, 1, runOpen, runClose)
        + c.list(t, 0,
            QStringLiteral("<m:borderBox><m:borderBoxPr>")
                + ommlValued("m:hideBot", QStringLiteral("on"))
                + ommlValued("m:hideRight", QStringLiteral("on"))
                + QStringLiteral("</m:borderBoxPr><m:e><m:r>"),
            QStringLiteral("</m:r></m:e></m:borderBox>"))
        + c.close(t);
}

// Child list 0 goes to the lower right in every style; the style decides where child list 1 goes.
// With 2 in list 0 and 5 in list 1, the 5 stands at the upper right, the lower left or the upper
// left of the letter. Another style value gives an empty string without formatting tags.
QString permutation(const Context &c, const ZrEToken &t)
{
    const QString letter
        = t.kind == TK_PERM ? QStringLiteral("<b>P</b>") : QStringLiteral("<b>C</b>");
    const QString chosen = c.list(t, 0, runOpen, runClose);
    const QString items = c.list(t, 1, runOpen, runClose);
    // The letter with its lower right script, used as the base in the two styles that put the
    // other script on the left.
    const QString rightScript = QStringLiteral("<m:e><m:sSub><m:sSubPr>") + c.controls(t)
        + QStringLiteral("</m:sSubPr><m:e>") + c.open(t) + letter + c.close(t)
        + QStringLiteral("</m:e><m:sub>") + chosen + QStringLiteral("</m:sub></m:sSub></m:e>");
    switch (c.options.PermCombStyle) {
    case PermCombScriptsRight:
        return QStringLiteral("<m:sSubSup><m:sSubSupPr>") + c.controls(t)
            + QStringLiteral("</m:sSubSupPr><m:e>") + c.open(t) + letter + c.close(t)
            + QStringLiteral("</m:e><m:sub>") + chosen + QStringLiteral("</m:sub><m:sup>") + items
            + QStringLiteral("</m:sup></m:sSubSup>");
    case PermCombSubscriptLeft:
        // The pre-script element has two slots on the left and just one is needed. The other gets
        // a no-break space so that it does not count as empty and show a placeholder.
        return QStringLiteral("<m:sPre><m:sPrePr>") + c.controls(t)
            + QStringLiteral("</m:sPrePr><m:sub>") + items + QStringLiteral("</m:sub><m:sup>")
            + nbsp + QStringLiteral("</m:sup>") + rightScript + QStringLiteral("</m:sPre>");
    case PermCombSuperscriptLeft:
        return QStringLiteral("<m:sPre><m:sPrePr>") + c.controls(t)
            + QStringLiteral("</m:sPrePr><m:sup>") + items + QStringLiteral("</m:sup><m:sub>")
            + nbsp + QStringLiteral("</m:sub>") + rightScript + QStringLiteral("</m:sPre>");
    default:
        return QString();
    }
}

} // namespace

// Adds the apostrophe to the XML escapes, because the style attribute of a span stands in single
// quotes and a font name with an apostrophe would end it early. The replacement has to come
// second: done first, the "&" of its entity would itself be escaped.
QString ommlEscaped(const QString &text)
{
    QString out = mathMLEscaped(text);
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

// The name goes out as it is and must be a complete element name with its prefix. The value is
// plain text and is escaped here, so a caller must not escape it first.
QString ommlValued(const char *name, const QString &value)
{
    return QLatin1Char('<') + QLatin1String(name) + QStringLiteral(" m:val=\"") + ommlEscaped(value)
        + QStringLiteral("\"/>");
}

// Gives the signs that a structure draws itself, such as a bar or an accent, the font of the
// token. For a token without a source run the empty properties remain.
QString ommlControlProperties(const ZrEToken &token, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale)
{
    return renderOmmlSpanOpening(token, options, formats, fontScale)
        + QStringLiteral("<m:ctrlPr></m:ctrlPr>") + renderOmmlSpanClosing(token, options, formats);
}

// No outer math element is written, so the caller has to add one. The scale is a divisor of the
// font sizes and must not be zero.
QString ZrEquationEngine::toOMML(double fontScale) const
{
    return renderOmmlList(root, QString(), QString(), options, runStyles, fontScale);
}

QString renderOmmlList(const ZrETokenList &list, const QString &opening, const QString &closing,
    const ZrEOptions &options, const QList<ZrERunStyle> &formats, double fontScale)
{
    // Only this pointer moves; the tree stays as it is. Two invisible groups nested around an x
    // are passed one after the other, and x is written directly between the caller's opening and
    // closing texts, without the extra span and run that each group would add.
    const ZrETokenList *written = &list;
    // Bounded: every step goes one level down the tree.
    while (const ZrEToken *group = loneInvisibleGroup(*written))
        written = &group->children[0];
    OmmlWalk walk(options, formats, fontScale);
    return walk.writeList(*written, opening, closing);
}

QString renderOmmlSpanOpening(const ZrEToken &token, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale)
{
    // A token with -1 here belongs to no source run and gets no formatting. The closing function
    // makes the same test, which keeps the tags balanced.
    if (token.sourceRun == -1)
        return QString();
    const ZrETokenStyle style = tokenFont(token, options, formats, false);
    QString out;
    // Bold is opened first, then italic, then the span. renderOmmlSpanClosing closes them in the
    // opposite order, so a new tag must be added to both functions.
    if (style.font.bold())
        out += QStringLiteral("<b>");
    if (style.font.italic())
        out += QStringLiteral("<i>");
    // The size is divided by the scale: 24 points at a scale of 2 are written as 12pt. The
    // attribute is in single quotes because the font name inside it is in double quotes.
    out += QStringLiteral("<span style='font-size:")
        + formatPlainNumber(style.font.pointSizeF() / fontScale, -1)
        + QStringLiteral("pt;font-family:\"") + ommlEscaped(style.font.family())
        + QStringLiteral("\";");
    // Black is left out, so such text takes the colour of its surroundings.
    if (style.color != QColor(Qt::black))
        out += QStringLiteral("color:") + style.color.name() + QLatin1Char(';');
    return out + QStringLiteral("'>");
}

QString renderOmmlSpanClosing(
    const ZrEToken &token, const ZrEOptions &options, const QList<ZrERunStyle> &formats)
{
    if (token.sourceRun == -1)
        return QString();
    // Works out the style again from the same arguments as the opening, so both agree on bold and
    // italic. No state is kept between the two calls.
    const ZrETokenStyle style = tokenFont(token, options, formats, false);
    QString out = QStringLiteral("</span>");
    if (style.font.italic())
        out += QStringLiteral("</i>");
    if (style.font.bold())
        out += QStringLiteral("</b>");
    return out;
}

QString renderOmmlToken(const ZrEToken &t, const QString &previous, const ZrEOptions &options,
    const QList<ZrERunStyle> &formats, double fontScale, bool &consumedPrevious)
{
    // The flag is cleared here, so a caller need not prepare it, unlike with mathMLToken. Powers
    // and subscripts set it, and the big operator receives it by reference and may change it.
    consumedPrevious = false;
    const Context c {options, formats, fontScale};
    switch (t.kind) {
    case TK_NONE:
        return QString();
    case TK_NUMBER: {
        QString number = t.text;
        // Numbers are stored with a point; the locale's decimal sign replaces it, so "3.5" becomes
        // "3,5" where that is a comma.
        number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
        return c.run(t, number);
    }
    case TK_POWER:
        consumedPrevious = true;
        return script(c, t, previous, "sSup");
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        return script(c, t, previous, "sSub");
    // These kinds show their own text. TK_TIMES is among them, while the MathML writer skips it in
    // lists.
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_COMPARISON:
    case TK_TIMES:
    case TK_RAW:
    case TK_TEXT:
    case TK_LETTER:
    case TK_WHOLE:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_RATIO:
    case TK_CIRCLED:
        return c.run(t, t.text);
    case TK_INVFUNCTION:
        return inverseFunction(c, t);
    case TK_SQRT:
        return squareRoot(c, t);
    case TK_ROOT:
        return nthRoot(c, t);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    // The operator also gets the previous markup, so after this call the flag is whatever
    // renderOmmlBigOperator left in it.
    case TK_BIGOP:
        return renderOmmlBigOperator(t, previous, options, formats, fontScale, consumedPrevious);
    case TK_LISTSEP:
        return c.run(t, QString(ZrLocaleSeparators().listSeparator));
    case TK_GREEK:
        return c.open(t) + runOpen + QStringLiteral("<span>") + uprightProperties()
            + ommlEscaped(t.text) + QStringLiteral("</span>") + runClose + c.close(t);
    case TK_MODIFIER:
        return modifier(c, t);
    case TK_PLUS:
        return c.run(t, QStringLiteral("+"));
    case TK_MINUS:
        return c.run(t, QStringLiteral("-"));
    case TK_SLASH:
        return c.run(t, QStringLiteral("/"));
    case TK_SPACE:
        // The space is already an entity, so it cannot go through run, which would escape its "&"
        // and show the code as text.
        return c.open(t) + runOpen + nbsp + runClose + c.close(t);
    case TK_SEGMENT:
        return segment(c, t);
    case TK_VECTOR:
        return vector(c, t);
    case TK_ARROWRIGHT:
        return arrowOver(c, t, 0x20D7);
    case TK_ARROWLEFT:
        return arrowOver(c, t, 0x20D6);
    case TK_ARROWBOTH:
        return arrowOver(c, t, 0x20E1);
    case TK_ARC:
        return arc(c, t);
    case TK_EQUALS:
        return c.run(t, QStringLiteral("="));
    case TK_GROUP:
        return group(c, t);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        return fraction(c, t);
    case TK_STACK:
        return stack(c, t);
    case TK_GREATER:
        return c.run(t, QStringLiteral(">"));
    case TK_LESS:
        return c.run(t, QStringLiteral("<"));
    case TK_DEGREE:
        // Put together by hand because the upright properties are markup and have to stand at the
        // start of the run, before the escaped text.
        return c.open(t) + runOpen + uprightProperties() + ommlEscaped(t.text) + runClose
            + c.close(t);
    case TK_MATRIX:
        return t.renderOmmlMatrix(options, formats, fontScale);
    case TK_DIV:
        return longDivision(c, t);
    case TK_PERM:
    case TK_COMB:
        return permutation(c, t);
    case TK_NUMBERSET:
        return c.open(t) + QStringLiteral("<m:r><m:rPr>")
            + ommlValued("m:scr", QStringLiteral("double-struck"))
            + ommlValued("m:sty", QStringLiteral("p")) + QStringLiteral("</m:rPr>")
            + numberSetLetter(t.text) + runClose + c.close(t);
    case TK_MISC:
        return miscSymbol(c, t);
    case TK_AMP:
        return QStringLiteral("<m:r>Confused</m:r>");
    default:
        // A kind beyond TK_LAST leaves a visible marker. A kind within the range that has no case
        // gives nothing, which is what writesNothing relies on for the kinds it lists.
        return t.kind > TK_LAST ? QStringLiteral("<m:r>Confused</m:r>") : QString();
    }
}
