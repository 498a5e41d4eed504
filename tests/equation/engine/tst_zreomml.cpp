/*
 * Compares Office Math markup, character for character, with expected strings. Input takes one of
 * two paths: typedOmml() has a fresh engine parse text and write it out, while Tree builds tokens
 * by hand and passes them straight to renderOmmlList(). Both paths usually end in checkOmml(),
 * which compares the strings and then parses the result as XML. Functions ending in _data fill the
 * table whose rows Qt Test feeds one at a time to the function of the same name without that
 * ending. Options, formats and the tokens' own fields must be set before Tree::omml() is called,
 * because rendering happens inside that call.
 */
#include "ZrEExportWalk.h"
#include "ZrEOmml.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <initializer_list>

namespace {

/// Expected texts are written with {U+HHHH} for the characters that are
/// hard to read in source (combining marks, n-ary signs).
QString expand(const char *text)
{
    // Each pass searches again from the start and swaps one placeholder for one character, so
    // {U+2211} shrinks from eight characters to one and the loop ends when none is left. The
    // pattern wants exactly four digits with capital A to F; anything else stays in the text as
    // written, and a character above U+FFFF cannot be given this way.
    QString out = QString::fromUtf8(text);
    static const QRegularExpression code(QStringLiteral("\\{U\\+([0-9A-F]{4})\\}"));
    QRegularExpressionMatch m;
    while ((m = code.match(out)).hasMatch())
        out.replace(
            m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
    return out;
}

/// The error of reading the fragment as XML content with "m:" bound, or
/// an empty string when it is well-formed.
QString xmlError(const QString &omml)
{
    // The root element binds the prefix and also lets the fragment be empty or consist of several
    // siblings, neither of which would be a well-formed document by itself.
    QXmlStreamReader reader(
        QStringLiteral("<root xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "math\">")
        + omml + QStringLiteral("</root>"));
    // atEnd() also becomes true on a parse error, so broken markup ends the loop instead of
    // hanging it.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// The profile takes effect through the options, which the caller has already built from it. A new
// engine for each call keeps one row's text and options from reaching the next.
QString typedOmml(int profile, const QString &text, const ZrEOptions &options)
{
    ZrEquationEngine engine;
    engine.setText(text, options);
    Q_UNUSED(profile);
    return engine.toOMML(1.0);
}

/// Hand-made trees for the cases that typed text does not reach; every
/// token is owned by the factory.
struct Tree
{
    // Tokens are referred to by plain pointers in the lists, so they are usable just as long as
    // this Tree exists.
    ZrETokenFactory factory;
    ZrETokenList root;
    ZrEOptions options;
    // A token's sourceRun is an index into this list. It starts out empty, so tests without rich
    // text need not touch it.
    QList<ZrERunStyle> formats;

    // What a slot means depends on the kind. In the trees below a power has its exponent in slot
    // 0, a fraction its denominator in slot 1, a group its content in slot 0 and its scripts in
    // slot 1, and a sum its operand in slot 2.
    ZrEToken *token(int kind, const QString &text = QString(),
        std::initializer_list<ZrEToken *> slot0 = {}, std::initializer_list<ZrEToken *> slot1 = {},
        std::initializer_list<ZrEToken *> slot2 = {})
    {
        ZrEToken *t = factory.create(kind);
        t->text = text;
        for (ZrEToken *child : slot0)
            t->children[0].tokens.append(child);
        for (ZrEToken *child : slot1)
            t->children[1].tokens.append(child);
        for (ZrEToken *child : slot2)
            t->children[2].tokens.append(child);
        return t;
    }
    ZrEToken *number(const char *text) { return token(TK_NUMBER, QString::fromUtf8(text)); }
    ZrEToken *letter(const char *text) { return token(TK_LETTER, QString::fromUtf8(text)); }
    // A group whose text is a bare comma has no delimiter characters and is written without m:d.
    // As the sole written token of a list it disappears altogether, which is why a matrix cell
    // holding one looks the same as a cell holding a plain token.
    ZrEToken *cell(const char *text)
    {
        return token(TK_GROUP, QStringLiteral(","), {number(text)});
    }
    ZrEToken *space() { return token(TK_SPACE, QStringLiteral(" ")); }

    // Replaces the root list, so one Tree can render several cases in turn. Tokens from earlier
    // calls stay with the factory but are no longer part of the output. The current options and
    // formats apply to the whole call.
    QString omml(std::initializer_list<ZrEToken *> tokens, double fontScale = 1.0)
    {
        root.tokens = QList<ZrEToken *>(tokens);
        return renderOmmlList(root, QString(), QString(), options, formats, fontScale);
    }
};

void checkOmml(const QString &actual, const QString &expected)
{
    // A failing QCOMPARE returns from this helper alone, so the calling test carries on with its
    // next statement. The order matters too: once the strings are equal, the XML check vouches for
    // the expected text as well, which catches a typing slip copied into both sides.
    QCOMPARE(actual, expected);
    QCOMPARE(xmlError(actual), QString());
}

/// A matrix of count columns whose rows are given as "1 2|3 4": each cell
/// name becomes one cell holding one run.
QString matrixOmml(int count, const QString &rows)
{
    // The count is passed separately from the rows because rows may be ragged: in
    // matrixCells_data() a matrix of two columns ends in a row with a single cell.
    QString out = QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"%1\"/>"
                                 "<m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
                                 "<m:ctrlPr></m:ctrlPr></m:mPr>")
                      .arg(count);
    // Splitting an empty string yields one empty part, which would add a row with an empty cell.
    // The guard keeps a matrix without cells down to its properties.
    if (!rows.isEmpty()) {
        for (const QString &row : rows.split(QLatin1Char('|'))) {
            out += QStringLiteral("<m:mr>");
            // The two nested runs are the cell's own run and the run of the token inside it. A
            // comma group leaves no third one, because it is unwrapped.
            for (const QString &cell : row.split(QLatin1Char(' ')))
                out += QStringLiteral("<m:e><m:r><m:r>") + cell
                    + QStringLiteral("</m:r></m:r></m:e>");
            out += QStringLiteral("</m:mr>");
        }
    }
    return out + QStringLiteral("</m:m>");
}

// What the number token "1" gives when no formatting applies; the span tests wrap their expected
// formatting around it.
const char *const run1 = "<m:r>1</m:r>";

} // namespace

/// OMML of token trees: typed texts under the standard profile, option
/// styles, hand-made trees for the structural edge cases, rich-text spans
/// and escaping. Every output is also read back as XML.
class TestZrEOmml : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("omml");
        // Only the expected markup goes through expand(). The typed text is taken literally, so
        // braces in it reach the engine as they are.
        const auto row = [](int profile, const char *text, const char *omml) {
            QTest::addRow("%d: %s", profile, text)
                << profile << QString::fromUtf8(text) << expand(omml);
        };
        row(0, "", "");
        // Scripts take the pending run of their base.
        row(0, "x^2",
            "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
        // A script with nothing before it still writes its base element, left empty, so the
        // structure keeps both of its parts.
        row(0, "^2", "<m:sSup><m:e></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
        // A backslash starts a subscript, where the caret starts a superscript.
        row(0, "x\\1",
            "<m:sSub><m:e><m:r>x</m:r></m:e><m:sub><m:r><m:r>1</m:r></m:r></m:sub></m:sSub>");
        // The second script belongs to the nearest base: the square sits on n inside the
        // subscript, and x has just the subscript.
        row(0, "x\\n^2",
            "<m:sSub><m:e><m:r>x</m:r></m:e><m:sub><m:r><m:sSup><m:e><m:r>n</m:r></"
            "m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup></m:r></m:sub></m:sSub>");
        // The base is the whole bracketed group, not merely the b or the closing bracket before
        // the caret.
        row(0, "(a+b)^2",
            "<m:sSup><m:e><m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr "
            "m:val=\")\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>a</m:r><m:r>+</m:r><m:r>b</m:r></"
            "m:e></m:d></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
        // The -1 belongs to the function name and becomes its superscript in one run; it is not
        // read as minus one. The argument x follows outside the script.
        row(0, "sin-1x",
            "<m:sSup><m:e>sin</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup><m:r><m:r>x</m:r></m:r>");
        // Fractions.
        row(0, "1/2",
            "<m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r><m:r>2</m:r></m:r></m:den></"
            "m:f>");
        // Typed text gives the missing numerator a no-break space, so the fraction is still
        // written. The hand-made fraction in emptyParts(), whose numerator slot really is empty,
        // writes nothing.
        row(0, "/b",
            "<m:f><m:num><m:r><m:r>&#160;</m:r></m:r></m:num><m:den><m:r><m:r>b</m:r></m:r></"
            "m:den></m:f>");
        // The space keeps the 3 out of the numerator, giving three and a half rather than 31 over
        // 2. The fraction then sits in a run of its own.
        row(0, "3 1/2",
            "<m:r>3</m:r><m:r><m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r><m:r>2</m:r></"
            "m:r></m:den></m:f></m:r>");
        // Radicals.
        row(0, "sr(x)",
            "<m:rad><m:radPr><m:degHide "
            "m:val=\"on\"/></m:radPr><m:deg></m:deg><m:e><m:r><m:r>x</m:r></m:r></m:e></m:rad>");
        // With an index m:deg is filled and m:degHide is absent; the square root above has the
        // reverse, an empty m:deg that is switched off.
        row(0, "3root8",
            "<m:rad><m:radPr></m:radPr><m:deg><m:r><m:r>3</m:r></m:r></m:deg><m:e><m:r><m:r>8</"
            "m:r></m:r></m:e></m:rad>");
        // N-ary operators, limits and boxes.
        row(0, "sum i",
            "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr m:val=\"{U+2211}\"/><m:subHide "
            "m:val=\"on\"/><m:supHide "
            "m:val=\"on\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></"
            "m:sup><m:e><m:r><m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><b>i</b></m:e></m:acc></m:r></"
            "m:e></m:nary>");
        // A lower limit alone does not bring back m:supHide. Neither side is hidden, and the
        // missing upper limit is written as an empty run, unlike the sum without limits, where
        // both are hidden and empty.
        row(0, "sum(i=1) i",
            "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr "
            "m:val=\"{U+2211}\"/><m:ctrlPr></m:ctrlPr></"
            "m:naryPr><m:sub><m:r><m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><b>i</b></m:e></m:acc><m:r>=</"
            "m:r><m:r>1</m:r></m:r></m:sub><m:sup><m:r></m:r></"
            "m:sup><m:e><m:r><m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><b>i</b></m:e></m:acc></m:r></"
            "m:e></m:nary>");
        // The comma in the brackets divides the limits: i=1 goes below and n above. The operand
        // follows the closing bracket.
        row(0, "product(i=1,n) i",
            "<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr "
            "m:val=\"{U+220F}\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r><m:r>i</m:r><m:r>=</"
            "m:r><m:r><m:r>1</m:r></m:r></m:r></m:sub><m:sup><m:r><m:r>n</m:r></m:r></"
            "m:sup><m:e><m:r><m:r>i</m:r></m:r></m:e></m:nary>");
        // No m:chr is written for an integral, which leaves the operator at the format's default
        // integral sign. The operand stops after x squared, so the space, d and x come after the
        // closing m:nary.
        row(0, "int(0,1) x^2 dx",
            "<m:nary><m:naryPr><m:limLoc "
            "m:val=\"subSup\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r><m:r>0</m:r></m:r></"
            "m:sub><m:sup><m:r><m:r>1</m:r></m:r></m:sup><m:e><m:r><m:sSup><m:e><m:r>x</m:r></"
            "m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup></m:r></m:e></m:nary><m:r>&#160;</"
            "m:r><m:r>d</m:r><m:r>x</m:r>");
        row(0, "int x dx",
            "<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/><m:subHide m:val=\"on\"/><m:supHide "
            "m:val=\"on\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></"
            "m:sup><m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary><m:r>&#160;</m:r><m:r>d</m:r><m:r>x</"
            "m:r>");
        // Unlike a sum, the limit does not enclose what follows it: f comes after m:limLow, behind
        // a no-break space. The typed arrow becomes U+2192.
        row(0, "lim(x->0) f",
            "<m:limLow><m:limLowPr><m:ctrlPr></m:ctrlPr></m:limLowPr><m:e><m:r><m:rPr><m:scr "
            "m:val=\"roman\"/><m:sty "
            "m:val=\"p\"/></m:rPr>lim</m:r></m:e><m:lim><m:r><m:r>x</m:r><m:r>{U+2192}</"
            "m:r><m:r>0</m:r></m:r></m:lim></m:limLow><m:r>&#160;</m:r><m:r>f</m:r>");
        row(0, "box(x+1)",
            "<m:borderBox><m:borderBoxPr><m:ctrlPr></m:ctrlPr></m:borderBoxPr><m:e><m:r><m:r>x</"
            "m:r><m:r>+</m:r><m:r>1</m:r></m:r></m:e></m:borderBox>");
        // The evaluation bar takes the x before it into a delimiter that has no opening character
        // and a bar as its closing one; the condition becomes the subscript of that delimiter.
        row(0, "x@(x=2)",
            "<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr "
            "m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>x</m:r></m:e></m:d></"
            "m:e><m:sub><m:r><m:r>x</m:r><m:r>=</m:r><m:r>2</m:r></m:r></m:sub></m:sSub>");
        // Delimiters.
        row(0, "|x|",
            "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr "
            "m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>x</m:r></m:e></m:d>");
        // Bars outside and brackets inside give the same markup as plain bars, while the reverse
        // nesting in the next row selects the double-struck brackets.
        row(0, "|[a]|",
            "<m:d><m:dPr><m:begChr m:val=\"|\"/><m:endChr "
            "m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>a</m:r></m:e></m:d>");
        row(0, "[|a|]",
            "<m:d><m:dPr><m:begChr m:val=\"{U+27E6}\"/><m:endChr "
            "m:val=\"{U+27E7}\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>a</m:r></m:e></m:d>");
        // The hash closes the group with a blank, so m:endChr holds one space. That differs from a
        // group left open, whose m:endChr is empty.
        row(0, "{a#",
            "<m:d><m:dPr><m:begChr m:val=\"{U+007B}\"/><m:endChr m:val=\" "
            "\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>a</m:r></m:e></m:d>");
        // An unclosed group has no closing character (not the comma of its text).
        row(0, "(a",
            "<m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr "
            "m:val=\"\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>a</m:r></m:e></m:d>");
        // The two parts after the group become its scripts, the first one below and the second
        // above.
        row(0, "(x)b&a",
            "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e><m:d><m:dPr><m:begChr "
            "m:val=\"(\"/><m:endChr "
            "m:val=\")\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>x</m:r></m:e></m:d></"
            "m:e><m:sub><m:r><m:r>b</m:r></m:r></m:sub><m:sup><m:r><m:r>a</m:r></m:r></m:sup></"
            "m:sSubSup>");
        // The trailing underscore draws a line above, not below. The typed brackets just mark its
        // extent: the delimiter remains, but with both characters empty.
        row(0, "(1/2)_",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+0305}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:d><m:dPr><m:begChr "
            "m:val=\"\"/><m:endChr "
            "m:val=\"\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:f><m:num><m:r><m:r>1</m:r></m:r></"
            "m:num><m:den><m:r><m:r>2</m:r></m:r></m:den></m:f></m:e></m:d></m:e></m:acc>");
        // Matrices and stacks.
        row(0, "1&0 0&1",
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc "
            "m:val=\"center\"/></m:mcPr></m:mc></m:mcs><m:ctrlPr></m:ctrlPr></"
            "m:mPr><m:mr><m:e><m:r><m:r>1</m:r></m:r></m:e><m:e><m:r><m:r>0</m:r></m:r></m:e></"
            "m:mr><m:mr><m:e><m:r><m:r>0</m:r></m:r></m:e><m:e><m:r><m:r>1</m:r></m:r></m:e></"
            "m:mr></m:m>");
        // The ampersand separates cells within a column and spaces separate columns. So 1&2 is the
        // first column and 3&4 the second, and the rows written are 1 3 and 2 4. The row before
        // this one cannot show that, as its matrix is symmetric.
        row(0, "1&2  3&4 ",
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/><m:mcJc "
            "m:val=\"center\"/></m:mcPr></m:mc></m:mcs><m:ctrlPr></m:ctrlPr></"
            "m:mPr><m:mr><m:e><m:r><m:r>1</m:r></m:r></m:e><m:e><m:r><m:r>3</m:r></m:r></m:e></"
            "m:mr><m:mr><m:e><m:r><m:r>2</m:r></m:r></m:e><m:e><m:r><m:r>4</m:r></m:r></m:e></"
            "m:mr></m:m>");
        // Without spaces there is a single column, here of three rows. A stack like this writes no
        // m:ctrlPr, whereas the matrices above do.
        row(0, "a&b&c",
            "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc "
            "m:val=\"center\"/></m:mcPr></m:mc></m:mcs></m:mPr><m:mr><m:e><m:r><m:r>a</m:r></m:r></"
            "m:e></m:mr><m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:mr><m:mr><m:e><m:r><m:r>c</"
            "m:r></m:r></m:e></m:mr></m:m>");
        // Numbers in a row, accents, vectors, arrows and symbols.
        row(0, "2!!3", "<m:r>2</m:r>*<m:r>3</m:r>");
        // The space before the join mark changes the result: a no-break space separates the
        // numbers and the star is gone.
        row(0, "2 !!3", "<m:r>2</m:r><m:r>&#160;</m:r><m:r>3</m:r>");
        // No m:chr is written here, which leaves the accent at the format's default, a hat.
        row(0, "x^^",
            "<m:acc><m:accPr><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></m:e></"
            "m:acc>");
        // One colon sets a single dot above, two colons in the next row a double dot.
        row(0, "x:",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+0307}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></"
            "m:e></m:acc>");
        row(0, "x::",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+0308}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>x</m:r></m:r></"
            "m:e></m:acc>");
        // The arrow is typed before its operand yet becomes an accent above it. The two rows that
        // follow differ only in the accent character.
        row(0, "-->v",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>v</m:r></m:r></"
            "m:e></m:acc>");
        row(0, "<--v",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D6}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>v</m:r></m:r></"
            "m:e></m:acc>");
        row(0, "<->v",
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+20E1}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>v</m:r></m:r></"
            "m:e></m:acc>");
        // The AB inside is a segment in its own right and keeps its usual arrow, so two accents
        // are nested.
        row(0, "arc(AB)",
            "<m:acc><m:accPr></m:accPr><m:e><m:r><m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>AB</m:e></m:acc></m:r></m:e></"
            "m:acc>");
        // Long division is drawn as a box with the bottom and right sides hidden, which leaves
        // lines above and to the left of 144. The divisor stands before it in its own run.
        row(0, "12div144",
            "<m:r><m:r>12</m:r></m:r><m:borderBox><m:borderBoxPr><m:hideBot "
            "m:val=\"on\"/><m:hideRight "
            "m:val=\"on\"/></m:borderBoxPr><m:e><m:r><m:r>144</m:r></m:r></m:e></m:borderBox>");
        // m:sPre requires both scripts in front, so the unused lower one is filled with a no-break
        // space. The 2 is an ordinary subscript of C inside the base.
        row(0, "5C2",
            "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sup><m:r><m:r>5</m:r></m:r></"
            "m:sup><m:sub>&#160;</m:sub><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></"
            "m:sSubPr><m:e><b>C</b></m:e><m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></"
            "m:sPre>");
        row(0, "pi",
            "<m:r><span><m:rPr><m:scr m:val=\"roman\"/><m:sty "
            "m:val=\"p\"/></m:rPr>{U+03C0}</span></m:r>");
        // Two letters R select one double-struck R; the repetition is part of the keyword and not
        // of the output.
        row(0, "RR",
            "<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>R</m:r>");
        // The keyword table gives ℓ and ∓; both are written.
        row(0, "el", "<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>l</m:r>");
        row(0, "-+", "<m:r>{U+2213}</m:r>");
        row(0, "x<y", "<m:r>x</m:r><m:r>&lt;</m:r><m:r>y</m:r>");
        row(0, "x>=y", "<m:r>x</m:r><m:r>{U+2265}</m:r><m:r>y</m:r>");
        // Under this profile the backtick is written as an upright character after the number.
        row(4, "4`",
            "<m:r>4</m:r><m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>`</m:r>");
        // Escaping: the minimal profile keeps markup characters as text.
        row(4, "a<b&c'd\"e", "<m:r>a&lt;b&amp;c&apos;d&quot;e</m:r>");
        // Quoted text stays one run with its quotation marks, and the characters in it are not
        // parsed as operators; in the row x<y above the same sign splits the text into three runs.
        row(0, "\"a<b&c\"", "<m:r>&quot;a&lt;b&amp;c&quot;</m:r>");
    }
    void typedText()
    {
        QFETCH(int, profile);
        QFETCH(QString, text);
        QFETCH(QString, omml);
        checkOmml(typedOmml(profile, text, ZrEOptions(profile)), omml);
    }

    void optionStyles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("omml");
        const auto row = [](const char *text, const char *field, int value, const char *omml) {
            QTest::addRow("%s %s=%d", text, field, value)
                << QString::fromUtf8(text) << QString::fromLatin1(field) << value << expand(omml);
        };
        // Style 0 writes two capitals as ordinary text, and styles 1 to 3 differ from one another
        // just in the accent character.
        row("AB", "DoubleCaps", 0, "<m:r>AB</m:r>");
        row("AB", "DoubleCaps", 1,
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>AB</m:e></m:acc>");
        row("AB", "DoubleCaps", 2,
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+0305}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>AB</m:e></m:acc>");
        row("AB", "DoubleCaps", 3,
            "<m:acc><m:accPr><m:chr "
            "m:val=\"{U+20E1}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>AB</m:e></m:acc>");
        // A style without a drawing gives empty output: the letters themselves vanish too, not
        // merely the accent.
        row("AB", "DoubleCaps", 4, "");
        // Style 0 hangs both numbers behind the letter, with 5 above and 2 below, instead of
        // placing the 5 in front.
        row("5C2", "PermCombStyle", 0,
            "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e><b>C</b></"
            "m:e><m:sub><m:r><m:r>2</m:r></m:r></m:sub><m:sup><m:r><m:r>5</m:r></m:r></m:sup></"
            "m:sSubSup>");
        // Style 1 sets the 5 low in front of the letter, so here it is the upper script in front
        // that needs the no-break space.
        row("5P2", "PermCombStyle", 1,
            "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sub><m:r><m:r>5</m:r></m:r></"
            "m:sub><m:sup>&#160;</m:sup><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></"
            "m:sSubPr><m:e><b>P</b></m:e><m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></"
            "m:sPre>");
        row("5C2", "PermCombStyle", 3, "");
        // Style 1 moves the limits from beside the sign to above and below it, which changes
        // nothing but m:limLoc.
        row("int(0,1) x", "IntegralStyle", 1,
            "<m:nary><m:naryPr><m:limLoc "
            "m:val=\"undOvr\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r><m:r>0</m:r></m:r></"
            "m:sub><m:sup><m:r><m:r>1</m:r></m:r></m:sup><m:e><m:r><m:r>x</m:r></m:r></m:e></"
            "m:nary>");
        // With an unknown integral style the operand x is lost along with the sign.
        row("int(0,1) x", "IntegralStyle", 2, "");
    }
    void optionStyles()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QString, omml);
        // Starts from the standard profile and changes one field, so a difference in the output
        // comes from that field.
        ZrEOptions options(0);
        // A field name other than the first two falls through to IntegralStyle without a failure.
        // A row for another option therefore needs its own branch here.
        if (field == QLatin1String("DoubleCaps"))
            options.DoubleCaps = value;
        else if (field == QLatin1String("PermCombStyle"))
            options.PermCombStyle = value;
        else
            options.IntegralStyle = value;
        checkOmml(typedOmml(0, text, options), omml);
    }

    void lowerVectorStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("omml");
        QTest::newRow("bold") << 0 << QStringLiteral("<m:r><b>v</b></m:r>");
        QTest::newRow("bar below")
            << 1
            << QStringLiteral("<m:bar><m:barPr><m:ctrlPr></m:ctrlPr></m:barPr>"
                              "<m:e><b>v</b></m:e></m:bar>");
        QTest::newRow("tilde below") << 2
                                     << expand("<m:acc><m:accPr><m:chr "
                                               "m:val=\"{U+0330}\"/><m:ctrlPr></m:ctrlPr></"
                                               "m:accPr><m:e><b>v</b></m:e></m:acc>");
        QTest::newRow("arrow above") << 3
                                     << expand("<m:acc><m:accPr><m:chr "
                                               "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></"
                                               "m:accPr><m:e><b>v</b></m:e></m:acc>");
        // A style above 3 drops the whole vector, letter included.
        QTest::newRow("unknown") << 4 << QString();
    }
    void lowerVectorStyles()
    {
        QFETCH(int, style);
        QFETCH(QString, omml);
        Tree tree;
        tree.options.DisplayVect = style;
        checkOmml(tree.omml({tree.token(TK_VECTOR, QStringLiteral("v"))}), omml);
    }

    /// Kinds with fixed or no output, and the texts that select nothing.
    void fixedOutputs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("omml");
        // This kind writes bare text without a run around it, which is still well-formed XML.
        QTest::newRow("root base")
            << int(TK_ROOTBASE) << QString() << QStringLiteral("TK_ROOTBASE");
        QTest::newRow("ampersand")
            << int(TK_AMP) << QStringLiteral("&") << QStringLiteral("<m:r>Confused</m:r>");
        QTest::newRow("kind 60") << 60 << QString() << QStringLiteral("<m:r>Confused</m:r>");
        // The bracket is passed as text to show that these kinds do not write the text they carry.
        for (const int kind : {int(TK_OPEN), int(TK_CLOSE), 25, 35, int(TK_TAB), int(TK_BAR),
                 int(TK_ALIGN), int(TK_HASH)})
            QTest::addRow("silent %d", kind) << kind << QStringLiteral("(") << QString();
        // Here the kind is known but the text matches nothing in it. Matching is case-sensitive:
        // "Sum" gives no output, while "sum" in sumAndSigmaAgree() draws the sign.
        QTest::newRow("accent ~") << int(TK_MODIFIER) << QStringLiteral("~") << QString();
        QTest::newRow("big operator Sum") << int(TK_BIGOP) << QStringLiteral("Sum") << QString();
        // An unknown set still writes its run and style, only without a character, whereas an
        // unknown accent or operator leaves nothing.
        QTest::newRow("set symbol X")
            << int(TK_NUMBERSET) << QStringLiteral("X")
            << QStringLiteral("<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/>"
                              "</m:rPr></m:r>");
        QTest::newRow("extra symbol q") << int(TK_MISC) << QStringLiteral("q") << QString();
        QTest::newRow("divide") << int(TK_SLASH) << QStringLiteral("/")
                                << QStringLiteral("<m:r>/</m:r>");
    }
    void fixedOutputs()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, omml);
        Tree tree;
        // Slots 0 and 2 are filled on purpose. Where a row expects empty or fixed output, x and y
        // must not show up in it either.
        ZrEToken *token = tree.token(kind, text, {tree.letter("x")}, {}, {tree.letter("y")});
        checkOmml(tree.omml({token}), omml);
    }

    void sumAndSigmaAgree()
    {
        Tree tree;
        const QString sigma = tree.omml(
            {tree.token(TK_BIGOP, QStringLiteral("sigma"), {}, {}, {tree.letter("k")})});
        const QString sum
            = tree.omml({tree.token(TK_BIGOP, QStringLiteral("sum"), {}, {}, {tree.letter("k")})});
        QCOMPARE(sigma, sum);
        // Equality alone would also hold if both names were unknown and gave empty strings, so the
        // sign itself has to be found.
        QVERIFY(sum.contains(QChar(0x2211)));
    }

    void groupScripts()
    {
        Tree tree;
        const auto group = [&](std::initializer_list<ZrEToken *> scripts, int style) {
            // In the group's text the part before the comma is the opening delimiter and the part
            // after it the closing one. The scripts go into slot 1 with the upper one first: a, b
            // gives a above and b below.
            ZrEToken *g = tree.token(TK_GROUP, QStringLiteral("(,)"), {tree.letter("x")}, scripts);
            // Style 4 is the overline; 0 leaves the group plain.
            g->style = style;
            return g;
        };
        const QString plain = QStringLiteral(
            "<m:d><m:dPr><m:begChr m:val=\"(\"/><m:endChr m:val=\")\"/><m:ctrlPr></m:ctrlPr>"
            "</m:dPr><m:e><m:r>x</m:r></m:e></m:d>");
        // Only exactly two tokens in slot 1 are scripts.
        checkOmml(tree.omml({group({tree.letter("a")}, 0)}), plain);
        checkOmml(
            tree.omml({group({tree.letter("a"), tree.letter("b"), tree.letter("c")}, 0)}), plain);
        // Scripted and overlined: delimiter, accent, base, then the scripts.
        checkOmml(tree.omml({group({tree.letter("a"), tree.letter("b")}, 4)}),
            expand("<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></"
                   "m:sSubSupPr><m:e><m:acc><m:accPr><m:chr "
                   "m:val=\"{U+0305}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>")
                + plain
                + QStringLiteral("</m:e></m:acc></m:e><m:sub><m:r>b</m:r></m:sub><m:sup><m:r>a"
                                 "</m:r></m:sup></m:sSubSup>"));
        // A "," group writes its content inside one run.
        checkOmml(tree.omml({tree.letter("y"),
                      tree.token(TK_GROUP, QStringLiteral(","), {tree.letter("x")})}),
            QStringLiteral("<m:r>y</m:r><m:r><m:r>x</m:r></m:r>"));
    }

    /// The ruling on invisible groups: a list whose only written token is an
    /// invisible group is written as the group's content; silent tokens
    /// around it do not count, nesting unwraps fully, and overlined or
    /// scripted groups stay groups.
    void invisibleGroups()
    {
        Tree tree;
        // The letter x stands before the power so that its run is taken as the base. The exponent
        // list is then the one place where the cases differ.
        const auto power = [&](std::initializer_list<ZrEToken *> exponent) {
            return tree.omml({tree.letter("x"), tree.token(TK_POWER, QString(), exponent)});
        };
        const QString bare = QStringLiteral(
            "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>");
        checkOmml(power({tree.number("2")}), bare);
        checkOmml(power({tree.cell("2")}), bare);
        // The group is nested twice and has a silent token on either side, and the result must
        // still equal a plain 2.
        checkOmml(power({tree.token(TK_CLOSE),
                      tree.token(TK_GROUP, QStringLiteral(","), {tree.cell("2")}),
                      tree.token(TK_JOIN, QStringLiteral("!!"))}),
            bare);
        ZrEToken *overlined = tree.cell("2");
        // A search for the accent is enough here: the group would lose it if it were unwrapped
        // like the plain one.
        overlined->style = 4;
        QVERIFY(power({overlined}).contains(QLatin1String("<m:acc>")));
        ZrEToken *scripted = tree.token(TK_GROUP, QStringLiteral(","), {tree.number("2")},
            {tree.letter("a"), tree.letter("b")});
        QVERIFY(power({scripted}).contains(QLatin1String("<m:sSubSup>")));
        // With a second written token the group is kept, which adds one level: the run of the
        // exponent, the run of the group and the run of the 2.
        checkOmml(power({tree.cell("2"), tree.letter("n")}),
            QStringLiteral("<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r><m:r>2</m:r></m:r>"
                           "<m:r>n</m:r></m:r></m:sup></m:sSup>"));
    }

    void emptyParts()
    {
        Tree tree;
        // A fraction without numerator writes only its formatting.
        checkOmml(tree.omml({tree.token(TK_FRACTION, QStringLiteral("/"), {}, {tree.number("2")})}),
            QString());
        // With no condition the m:lim element still holds one empty run, and no operand follows
        // because slot 2 is empty as well.
        checkOmml(tree.omml({tree.token(TK_BIGOP, QStringLiteral("lim"))}),
            QStringLiteral("<m:limLow><m:limLowPr><m:ctrlPr></m:ctrlPr></m:limLowPr><m:e><m:r>"
                           "<m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r>"
                           "</m:e><m:lim><m:r></m:r></m:lim></m:limLow>"));
        // The evaluation bar at the start of a list closes over nothing.
        checkOmml(tree.omml({tree.token(TK_BIGOP, QStringLiteral("@"), {tree.number("2")})}),
            QStringLiteral("<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/>"
                           "<m:ctrlPr></m:ctrlPr></m:dPr><m:e></m:e></m:d></m:e><m:sub><m:r>"
                           "<m:r>2</m:r></m:r></m:sub></m:sSub>"));
        // A root without index has an index of one empty run.
        checkOmml(tree.omml({tree.token(TK_ROOT, QStringLiteral("root"), {tree.number("8")})}),
            QStringLiteral("<m:rad><m:radPr></m:radPr><m:deg><m:r></m:r></m:deg><m:e><m:r>"
                           "<m:r>8</m:r></m:r></m:e></m:rad>"));
    }

    /// Cells column by column: g a group cell, x a letter cell, _ a space.
    void matrixCells_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("rows");
        // Group cells are numbered in the order they appear, so the columns hold 1 2 3 and 4 5 6
        // and the rows pair them as 1 4, 2 5 and 3 6.
        QTest::newRow("two columns of three") << "ggg_ggg_" << 2 << "1 4|2 5|3 6";
        QTest::newRow("no final space") << "ggg_ggg" << 2 << "1 4|2 5|3 6";
        // The seventh cell has no partner in the first column and is not written.
        QTest::newRow("longer last column") << "ggg_gggg" << 2 << "1 4|2 5|3 6";
        // Here the extra cell is kept. The third row holds 5 alone with no filler, although 5 came
        // from the second column.
        QTest::newRow("shorter first column") << "gg_ggg_" << 2 << "1 3|2 4|5";
        // Further spaces at the end do not open new columns, so the count stays 1.
        QTest::newRow("trailing spaces") << "gg___" << 1 << "1|2";
        QTest::newRow("empty") << "" << 0 << "";
        // A column that starts with something other than a group is left out, and it does not add
        // to the count.
        QTest::newRow("first not a group") << "x_gg_" << 1 << "1|2";
        // After a leading group a letter is accepted as a cell. It uses up no number, so the
        // second column goes on with 2 and 3.
        QTest::newRow("letter cell") << "gx_gg_" << 2 << "1 2|x 3";
    }
    void matrixCells()
    {
        QFETCH(QString, cells);
        QFETCH(int, count);
        QFETCH(QString, rows);
        Tree tree;
        ZrEToken *matrix = tree.token(TK_MATRIX);
        int digit = 0;
        for (const QChar c : cells) {
            // The counter moves on for group cells alone. The temporary byte array lives until the
            // end of this expression, by which time cell() has copied its text into a string.
            ZrEToken *cell = c == QLatin1Char('g')
                ? tree.cell(QByteArray::number(++digit).constData())
                : c == QLatin1Char('x') ? tree.letter("x")
                                        : tree.space();
            matrix->children[0].tokens.append(cell);
        }
        checkOmml(tree.omml({matrix}), matrixOmml(count, rows));
    }

    void localeSeparators()
    {
        // The tokens hold the neutral forms, a point and a comma, and the locale applies when they
        // are written. Both have to change together: with a decimal comma, 3,5 followed by a comma
        // and 2 could not be told apart from three numbers.
        ZrLocaleScope locale("de_DE");
        Tree tree;
        checkOmml(tree.omml({tree.number("3.5"), tree.token(TK_LISTSEP, QStringLiteral(",")),
                      tree.number("2")}),
            QStringLiteral("<m:r>3,5</m:r><m:r>;</m:r><m:r>2</m:r>"));
    }

    void spans_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("omml");
        const QFont times(QStringLiteral("Times New Roman"), 12);
        // The size is passed as text so that the expected digits and decimal separator are spelled
        // out rather than computed by the test.
        const auto span = [](const char *size, const char *rest = "") {
            return QStringLiteral(
                "<span style='font-size:%1pt;font-family:\"Times New Roman\";%2'>")
                .arg(QLatin1String(size), QLatin1String(rest));
        };
        QTest::newRow("12pt") << times << QColor(Qt::black) << 1.0 << "C"
                              << span("12") + run1 + "</span>";
        // The point size is divided by the scale: 12 / 1.5 = 8.
        QTest::newRow("scale 1.5")
            << times << QColor(Qt::black) << 1.5 << "C" << span("8") + run1 + "</span>";
        QFont ten = times;
        ten.setPointSizeF(10);
        // 10 / 3 is written with six decimals, while whole results such as 12 and 8 carry none.
        QTest::newRow("10pt at 3")
            << ten << QColor(Qt::black) << 3.0 << "C" << span("3.333333") + run1 + "</span>";
        // The size inside the style attribute follows the locale too, so its decimal separator is
        // a comma here.
        QTest::newRow("comma locale")
            << ten << QColor(Qt::black) << 3.0 << "de_DE" << span("3,333333") + run1 + "</span>";
        // A colour is written only when it is not black, which is why the rows before this one
        // have none.
        QTest::newRow("red") << times << QColor(Qt::red) << 1.0 << "C"
                             << span("12", "color:#ff0000;") + run1 + "</span>";
        QFont boldItalic = times;
        boldItalic.setBold(true);
        boldItalic.setItalic(true);
        // Bold and italic are elements around the span, bold outermost, and not part of the style
        // attribute.
        QTest::newRow("bold italic") << boldItalic << QColor(Qt::black) << 1.0 << "C"
                                     << "<b><i>" + span("12") + run1 + "</span></i></b>";
        // The attribute is delimited by single quotes and the family inside it by double quotes,
        // so an unescaped quote of either sort in a font name would break the markup or the style.
        QTest::newRow("family escaped")
            << QFont(QStringLiteral("A'B&C\"D"), 12) << QColor(Qt::black) << 1.0 << "C"
            << QStringLiteral(
                   "<span style='font-size:12pt;font-family:\"A&apos;B&amp;C&quot;D\";'>")
                + run1 + "</span>";
    }
    void spans()
    {
        QFETCH(QFont, font);
        QFETCH(QColor, color);
        QFETCH(double, scale);
        QFETCH(QString, locale);
        QFETCH(QString, omml);
        const ZrLocaleScope scope {QLocale(locale)};
        Tree tree;
        tree.formats = {ZrERunStyle {font, color}};
        ZrEToken *number = tree.number("1");
        // Links the token to the one entry in formats; without this the font would be ignored, as
        // spanEdgeCases() shows.
        number->sourceRun = 0;
        checkOmml(tree.omml({number}, scale), omml);
    }

    void spanEdgeCases()
    {
        Tree tree;
        tree.formats = {ZrERunStyle {QFont(QStringLiteral("Arial"), 20, QFont::Bold), Qt::blue}};
        // Without a source run nothing of the formats is written.
        checkOmml(tree.omml({tree.number("1")}), QString::fromLatin1(run1));
        // A run index outside the formats takes the options' font and colour.
        ZrEToken *outside = tree.number("1");
        // The list has one entry, so index 3 is out of range. The run's bold, blue and 20 points
        // must not appear in the result.
        outside->sourceRun = 3;
        checkOmml(tree.omml({outside}),
            QStringLiteral("<span style='font-size:%1pt;font-family:\"%2\";'>")
                    .arg(tree.options.Font.pointSize())
                    .arg(tree.options.Font.family())
                + run1 + "</span>");
        // The token's kind adjusts the run's font as layout does: symbols are
        // bold in the maths font.
        ZrEToken *symbol = tree.token(TK_SYMBOL, QString(QChar(0x221E)));
        // Family and weight come from the kind of token, while the size of 20 points and the blue
        // come from the run.
        symbol->sourceRun = 0;
        checkOmml(tree.omml({symbol}),
            QStringLiteral("<b><span style='font-size:20pt;font-family:\"Cambria Math\";"
                           "color:#0000ff;'><m:r>")
                + QChar(0x221E) + QStringLiteral("</m:r></span></b>"));
        // Structures put the formatting around their control properties.
        ZrEToken *box = tree.token(TK_BIGOP, QStringLiteral("box"), {tree.number("1")});
        // The number inside the box has no source run, so it stays plain. The formatting does not
        // pass down from a structure to its content.
        box->sourceRun = 0;
        checkOmml(tree.omml({box}),
            QStringLiteral("<m:borderBox><m:borderBoxPr><b><span style='font-size:20pt;"
                           "font-family:\"Arial\";color:#0000ff;'><m:ctrlPr></m:ctrlPr></span></b>"
                           "</m:borderBoxPr><m:e><m:r><m:r>1</m:r></m:r></m:e></m:borderBox>"));
        ZrEToken *power = tree.token(TK_POWER, QString(), {tree.number("2")});
        // This superscript is written without a property element, so there is no m:ctrlPr to
        // format and the markup wraps the entire structure, base included.
        power->sourceRun = 0;
        checkOmml(tree.omml({tree.letter("x"), power}),
            QStringLiteral("<b><span style='font-size:20pt;font-family:\"Arial\";color:#0000ff;'>"
                           "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup>"
                           "</m:sSup></span></b>"));
    }

    /// Nesting far beyond any typed equation is cut off, and the markup
    /// stays balanced.
    void deepNesting()
    {
        Tree tree;
        ZrEToken *inner = tree.letter("x");
        // Wraps x from the inside out, one bracket pair per step, and relies on 3000 being more
        // than the renderer's depth limit.
        for (int level = 0; level < 3000; ++level)
            inner = tree.token(TK_GROUP, QStringLiteral("(,)"), {inner});
        const QString omml = tree.omml({inner});
        QCOMPARE(xmlError(omml), QString());
        // A level that is written contributes exactly one m:d, so the count equals the depth
        // reached. Changing the limit needs no edit here as long as it stays below 3000.
        QCOMPARE(omml.count(QLatin1String("<m:d>")), ZrEExportWalk::maxListDepth);
    }

    /// Texts reach content and attribute values escaped; characters that
    /// XML does not allow become U+FFFD.
    void escaping()
    {
        Tree tree;
        // The characters around the comma land in attribute values, where a raw < or & would make
        // the XML malformed.
        checkOmml(tree.omml({tree.token(TK_GROUP, QStringLiteral("<,&"), {tree.letter("x")})}),
            QStringLiteral("<m:d><m:dPr><m:begChr m:val=\"&lt;\"/><m:endChr m:val=\"&amp;\"/>"
                           "<m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>x</m:r></m:e></m:d>"));
        checkOmml(tree.omml({tree.token(TK_GROUP, QStringLiteral("\",'"), {tree.letter("x")})}),
            QStringLiteral("<m:d><m:dPr><m:begChr m:val=\"&quot;\"/><m:endChr m:val=\"&apos;\"/>"
                           "<m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>x</m:r></m:e></m:d>"));
        // The control character and the unpaired surrogate are each replaced on their own, which
        // gives two U+FFFD after the a.
        checkOmml(tree.omml({tree.token(TK_LETTER, QStringLiteral("a\x01") + QChar(0xD800))}),
            QStringLiteral("<m:r>a") + QChar(0xFFFD) + QChar(0xFFFD) + QStringLiteral("</m:r>"));
        // The -1 at the end is split off as the superscript and the rest is escaped as the name.
        checkOmml(tree.omml({tree.token(TK_INVFUNCTION, QStringLiteral("<&>-1"))}),
            QStringLiteral(
                "<m:sSup><m:e>&lt;&amp;&gt;</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>"));
        checkOmml(tree.omml({tree.token(TK_SEGMENT, QStringLiteral("<>"))}),
            expand(
                "<m:acc><m:accPr><m:chr "
                "m:val=\"{U+20D7}\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>&lt;&gt;</m:e></m:acc>"));
    }
};

// The test class is defined in a source file, so the moc output has to be included after the class
// definition.
ZR_TEST_MAIN(TestZrEOmml)
#include "tst_zreomml.moc"
