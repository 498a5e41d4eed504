/*
 * Turns a subset of RTF into an HTML page. convert checks and trims the input, parseGroup splits
 * it into a tree of brace groups, and readHeader takes the code page, colours and fonts from that
 * tree. convertContent then walks the text that belongs directly to the outermost group and
 * appends tags and text to items, which writeItems joins into the output. Text inside nested
 * groups is used only for the two tables. The current colour, size and family are shared state
 * that each new font tag repeats in full, so the header has to be read before the content.
 */
#include "CRTF_HTMLConverter.h"

#include "ZrAEHtml.h"
#include "ZrNumberText.h"
#include "ZrUtilities.h"

#include <QStringList>

namespace {

// Digits, minus signs and semicolons do not end a word, which is why a parameter stays attached to
// it.
bool endsControlWord(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('{') || c == QLatin1Char('}')
        || c == QLatin1Char('\\') || c == QLatin1Char('\r');
}

/// The control word after the backslash at position; parameters stay part
/// of the word ("fs24"). A hexadecimal escape is the apostrophe and two
/// characters.
QString readControlWord(const QString &text, int backslash)
{
    const int start = backslash + 1;
    // Taken by length, not by an end character: "\'e9t" gives "'e9" and leaves the "t" as text.
    if (start < text.size() && text.at(start) == QLatin1Char('\''))
        return text.mid(start, 3);
    int end = start;
    while (end < text.size() && !endsControlWord(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

/// The position after the backslash, the word and one following space.
int skipControlWord(const QString &text, int backslash, const QString &word)
{
    // Moves at least one character past the backslash, even for an empty word, so the loops that
    // call this always advance.
    int next = backslash + 1 + int(word.size());
    // The one space after a word only delimits it; a second space belongs to the text and is kept.
    if (next < text.size() && text.at(next) == QLatin1Char(' '))
        ++next;
    return next;
}

/// The control words of a text, in order (other characters are skipped).
QStringList splitControlWords(const QString &text)
{
    QStringList words;
    int position = 0;
    while (position < text.size()) {
        if (text.at(position) != QLatin1Char('\\')) {
            ++position;
            continue;
        }
        const QString word = readControlWord(text, position);
        words.append(word);
        position = skipControlWord(text, position, word);
    }
    return words;
}

/// A colour component: the number after the prefix, read with the error
/// value off and clamped to a byte.
int colourComponent(const QString &word, int prefixLength)
{
    // The caller passes the length of the name, so "red255" with 3 leaves "255". A value of 300
    // becomes 255 and a negative one 0.
    const double value = parseFractionText(word.mid(prefixLength), false);
    return clampInt(truncatedToInt(value), 0, 255);
}

// Adds the quotes and nothing else; text that comes from the document has to be escaped before it
// gets here.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

CRTFHtmlItem tagItem(CRTFHtmlItem::Kind kind, const QString &name)
{
    CRTFHtmlItem item;
    item.kind = kind;
    item.text = name;
    return item;
}

const QString fontTag = QStringLiteral("font");
const QString paragraphTag = QStringLiteral("p");

} // namespace

// A null parent means the root. Nodes are held by unique_ptr, so the returned pointer stays valid
// when the list of children grows; parseGroup keeps its node while it adds more.
CRTF_HTMLConverter::NodeData *CRTF_HTMLConverter::Tree::addChild(
    NodeData *parent, const CRTFNodeA &value)
{
    NodeData *owner = parent ? parent : root.get();
    auto node = std::make_unique<NodeData>();
    node->value = value;
    node->parent = owner;
    owner->children.push_back(std::move(node));
    return owner->children.back().get();
}

// An index out of range or a null node gives null instead of reading past the children.
CRTF_HTMLConverter::NodeData *CRTF_HTMLConverter::Tree::child(const NodeData *node, int index)
{
    if (!node || index < 0 || index >= int(node->children.size()))
        return nullptr;
    return node->children[std::size_t(index)].get();
}

CRTF_HTMLConverter::CRTF_HTMLConverter(QObject *parent)
    : QObject(parent),
      title(QStringLiteral("RTF2HTML Generated Document")),
      tree(std::make_unique<Tree>())
{
    reset();
}

CRTF_HTMLConverter::~CRTF_HTMLConverter() = default;

// Restores the values that hold until the document sets its own, and drops the tables and items of
// an earlier run. Input, output and title are left alone.
void CRTF_HTMLConverter::reset()
{
    codePage = QStringLiteral("1252");
    currentColour = QStringLiteral("#000000");
    currentFontFamily = QStringLiteral("Times New Roman");
    currentFontSize = QStringLiteral("12");
    fontTable.clear();
    colourTable.clear();
    items.clear();
}

// The output is cleared before the checks, so rejected input leaves it empty. The trimming
// shortens the member input itself.
void CRTF_HTMLConverter::convert()
{
    output.clear();
    // Line feeds go first: in an ending of "\r\n" the carriage return is last only once the line
    // feed is gone.
    while (input.endsWith(QLatin1Char('\n')))
        input.chop(1);
    while (input.endsWith(QLatin1Char('\r')))
        input.chop(1);
    // Seven is the shortest length that can pass: six characters of "{\rtf1" and the closing
    // brace.
    if (input.size() < 7 || !input.startsWith(QLatin1String("{\\rtf1"))
        || !input.endsWith(QLatin1Char('}')))
        return;
    reset();
    tree = std::make_unique<Tree>();
    const NodeData *document = parseGroup(input, nullptr, 0);
    if (!document)
        return;
    // Fills the font and colour tables that handleControlWord looks up while the content is
    // converted.
    readHeader(*document);
    output = htmlHeader();
    convertContent(document->value.content);
    output += QStringLiteral("    ") + writeItems() + QStringLiteral("\r\n");
    output += htmlFooter();
}

// Works in two passes over the group. The first separates the group's own text from its nested
// groups and recurses into those; the second collects the plain text without control words, nested
// groups included.
CRTF_HTMLConverter::NodeData *CRTF_HTMLConverter::parseGroup(
    const QString &text, NodeData *parent, int depth)
{
    // Groups without a leading control word, and groups nested too deep for
    // the stack, are dropped with all their text.
    if (text.size() <= 2 || text.at(0) != QLatin1Char('{') || text.at(1) != QLatin1Char('\\')
        || depth > maxGroupDepth)
        return nullptr;
    CRTFNodeA value;
    // The name also ends at ";": a colour table whose first entry is empty
    // begins "{\colortbl;".
    int nameEnd = 2;
    while (nameEnd < text.size() && !endsControlWord(text.at(nameEnd))
        && text.at(nameEnd) != QLatin1Char(';'))
        ++nameEnd;
    // For "{\f0\fnil Arial;}" the name is "f0", the same form in which the content later selects
    // that font.
    value.name = text.mid(2, nameEnd - 2);
    value.source = text;
    // Added before the nested groups are parsed, because they need it as their parent. Its content
    // and plain text are filled in at the end.
    NodeData *node = tree->addChild(parent, value);

    const QString stripped = text.mid(1, text.size() - 2);
    QString content;
    QString nested;
    // Counts the open nested groups. In "\fonttbl{\f0 Arial;}" the content becomes "\fonttbl", and
    // "{\f0 Arial;}" is gathered with its braces, as parseGroup expects, and handed on when the
    // count returns to 0. A nested group that is never closed is not handed on, and its text does
    // not reach the content.
    int level = 0;
    for (const QChar c : stripped) {
        if (c == QLatin1Char('{')) {
            if (level == 0)
                nested.clear();
            ++level;
            nested += c;
        } else if (c == QLatin1Char('}') && level > 0) {
            nested += c;
            if (--level == 0)
                parseGroup(nested, node, depth + 1);
        } else if (level > 0) {
            nested += c;
        } else {
            content += c;
        }
    }

    // Drops each control word with its one delimiting space: "\f0\fnil\fcharset0 Arial;" leaves
    // "Arial;", from which readHeader takes the family name.
    QString plain;
    int position = 0;
    while (position < stripped.size()) {
        if (stripped.at(position) == QLatin1Char('\\')) {
            position = skipControlWord(stripped, position, readControlWord(stripped, position));
        } else {
            plain += stripped.at(position);
            ++position;
        }
    }
    node->value.content = content;
    node->value.plainText = plain;
    return node;
}

void CRTF_HTMLConverter::readHeader(const NodeData &document)
{
    static const QString codePageWord = QStringLiteral("ansicpg");
    // Looks only at words that stand directly in the document group. "ansicpg1252" gives "1252";
    // if the word occurs more than once, the last one counts.
    for (const QString &word : splitControlWords(document.value.content)) {
        if (word.startsWith(codePageWord))
            codePage = word.mid(codePageWord.size());
    }
    for (const auto &child : document.children) {
        if (child->value.name == QLatin1String("colortbl")) {
            // Without the backslash and "colortbl".
            const QStringList parts = child->value.content.mid(9).split(QLatin1Char(';'));
            for (const QString &part : parts) {
                const QString entry = part.trimmed();
                if (entry.isEmpty())
                    continue;
                // A component that the entry does not name stays 0.
                int red = 0;
                int green = 0;
                int blue = 0;
                for (const QString &word : splitControlWords(entry)) {
                    if (word.startsWith(QLatin1String("red")))
                        red = colourComponent(word, 3);
                    else if (word.startsWith(QLatin1String("green")))
                        green = colourComponent(word, 5);
                    else if (word.startsWith(QLatin1String("blue")))
                        blue = colourComponent(word, 4);
                }
                colourTable.append(QColor(red, green, blue, 255));
            }
        } else if (child->value.name == QLatin1String("fonttbl")) {
            // Fonts are expected as groups of their own inside the table. The key is the whole
            // name, such as "f0", so that a control word can be looked up as it stands.
            for (const auto &font : child->children) {
                QString family = font->value.plainText.trimmed();
                family.remove(QLatin1Char(';'));
                fontTable.insert(font->value.name, family);
            }
        }
    }
}

// Collects plain text in a buffer and writes it out before each control word, so that text and
// tags keep their order in items.
void CRTF_HTMLConverter::convertContent(const QString &content)
{
    QString buffer;
    const auto flush = [this, &buffer]() {
        // Two control words in a row leave nothing to write, and no empty item is added.
        if (buffer.isEmpty())
            return;
        // Text is escaped here, once; writeItems puts it out unchanged.
        CRTFHtmlItem item = tagItem(CRTFHtmlItem::Text, buffer.toHtmlEscaped());
        items.append(item);
        buffer.clear();
    };
    int position = 0;
    while (position < content.size()) {
        if (content.at(position) != QLatin1Char('\\')) {
            buffer += content.at(position);
            ++position;
            continue;
        }
        flush();
        const QString word = readControlWord(content, position);
        handleControlWord(word);
        position = skipControlWord(content, position, word);
    }
    // Text after the last control word has no later word to trigger its output.
    flush();
}

// Maps one control word to at most one item of its own. A word that matches no branch leaves the
// item unfilled and adds nothing, so unsupported formatting is passed over while its text stays.
void CRTF_HTMLConverter::handleControlWord(const QString &word)
{
    CRTFHtmlItem item;
    const auto tag = [&item](CRTFHtmlItem::Kind kind, const QString &name) {
        item.kind = kind;
        item.text = name;
    };
    if (word == QLatin1String("b")) {
        tag(CRTFHtmlItem::OpenTag, QStringLiteral("b"));
    } else if (word == QLatin1String("b0")) {
        tag(CRTFHtmlItem::CloseTag, QStringLiteral("b"));
    } else if (word == QLatin1String("i")) {
        tag(CRTFHtmlItem::OpenTag, QStringLiteral("i"));
    } else if (word == QLatin1String("i0")) {
        tag(CRTFHtmlItem::CloseTag, QStringLiteral("i"));
    } else if (word == QLatin1String("ul")) {
        tag(CRTFHtmlItem::OpenTag, QStringLiteral("u"));
    } else if (word == QLatin1String("ulnone")) {
        tag(CRTFHtmlItem::CloseTag, QStringLiteral("u"));
    } else if (word.startsWith(QLatin1Char('\''))) {
        // "'e9" becomes a numeric character reference. It goes directly into an item, because the
        // escaping done for buffered text would turn its ampersand into plain text.
        tag(CRTFHtmlItem::Text, QStringLiteral("&#x") + word.mid(1, 2) + QLatin1Char(';'));
    } else if (word == QLatin1String("par")) {
        // Must run before the new tag is appended, so that one paragraph is closed before the next
        // begins.
        closeOpenParagraph();
        tag(CRTFHtmlItem::OpenTag, paragraphTag);
    } else if (word.startsWith(QLatin1Char('q'))) {
        tag(CRTFHtmlItem::OpenTag, fontTag);
        // The alignment goes to the paragraph tag, not to the font tag opened here. Other words
        // with this first letter only reopen the font with its current values.
        const QString rest = word.mid(1);
        if (rest == QLatin1String("l"))
            setAlignment(QStringLiteral("left"));
        else if (rest == QLatin1String("r"))
            setAlignment(QStringLiteral("right"));
        else if (rest == QLatin1String("c"))
            setAlignment(QStringLiteral("center"));
    } else if (word.startsWith(QLatin1String("cf"))) {
        tag(CRTFHtmlItem::OpenTag, fontTag);
        const int n = word.mid(2).toInt();
        // A negative number leaves the colour unchanged.
        if (n >= 0 && n < colourTable.size()) {
            // Each component is padded to two hexadecimal digits, so 255, 0 and 10 give "#ff000a".
            const QColor &colour = colourTable.at(n);
            currentColour = QStringLiteral("#%1%2%3")
                                .arg(colour.red(), 2, 16, QLatin1Char('0'))
                                .arg(colour.green(), 2, 16, QLatin1Char('0'))
                                .arg(colour.blue(), 2, 16, QLatin1Char('0'));
        }
    } else if (word.startsWith(QLatin1String("fs"))) {
        // For example, fs24 is 12 points and is written as 8. This branch comes before the one for
        // fonts, which also matches words beginning with "f".
        tag(CRTFHtmlItem::OpenTag, fontTag);
        // Half-points, shown at the view zoom 1.5: divided by 3.
        currentFontSize = ZrAEHtml::cssNumber(word.mid(2).toInt() / 3.0);
    } else if (word.size() > 1 && word.startsWith(QLatin1Char('f'))) {
        // Only a word that is "f" followed by nothing but digits selects a font, so "f1" passes
        // and "fi360" does not. A number missing from the table keeps the current family.
        QString digits = word.mid(1);
        keepLeadingChars(digits, QStringLiteral("0123456789"));
        if (digits.size() == word.size() - 1) {
            tag(CRTFHtmlItem::OpenTag, fontTag);
            if (fontTable.contains(word))
                currentFontFamily = fontTable.value(word);
        }
    }
    if (item.kind == CRTFHtmlItem::Unfilled)
        return;
    // A font tag carries colour, size and family together, so the previous one is closed and a
    // complete new one opened even if a single value changed. The attributes are set after the
    // branches above, which update those values.
    if (item.kind == CRTFHtmlItem::OpenTag && item.text == fontTag) {
        closePreviousFont();
        item.attributes.insert(QStringLiteral("color"), quoted(currentColour));
        // The family name comes from the document and ends up inside an attribute, so it is
        // escaped.
        item.attributes.insert(QStringLiteral("style"),
            quoted(QStringLiteral("font-size: ") + currentFontSize
                + QStringLiteral("pt; font-family:") + currentFontFamily.toHtmlEscaped()
                + QLatin1Char(';')));
    }
    items.append(item);
}

// Searches backwards for the latest paragraph tag. If that is a closing tag, or there is none, no
// paragraph is open and nothing is added.
void CRTF_HTMLConverter::closeOpenParagraph()
{
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        // This reference is not used after the appends below, which may move the storage of the
        // list.
        const CRTFHtmlItem &item = items.at(i);
        if (item.text != paragraphTag || item.kind == CRTFHtmlItem::Text)
            continue;
        if (item.kind == CRTFHtmlItem::CloseTag)
            return;
        // A paragraph without visible text would collapse in a browser, so it gets a non-breaking
        // space. In "\par\r\n\par" the first paragraph holds just the line break and is filled
        // this way; a space would count as content.
        bool blank = true;
        for (int j = i; j < items.size() && blank; ++j) {
            const CRTFHtmlItem &later = items.at(j);
            if (later.kind != CRTFHtmlItem::Text)
                continue;
            const QString &text = later.text;
            blank = text.isEmpty() || text == QLatin1String("\r") || text == QLatin1String("\n")
                || text == QLatin1String("\r\n") || text == QLatin1String("b");
        }
        if (blank)
            items.append(tagItem(CRTFHtmlItem::Text, QStringLiteral("&nbsp;")));
        items.append(tagItem(CRTFHtmlItem::CloseTag, paragraphTag));
        return;
    }
}

// The latest font tag decides: if it is an opening one it gets closed, otherwise there is nothing
// to do. Calling this before each new font tag keeps them from nesting.
void CRTF_HTMLConverter::closePreviousFont()
{
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const CRTFHtmlItem &item = items.at(i);
        // The kind is tested too, because a run of document text can itself read "font".
        if (item.text != fontTag || item.kind == CRTFHtmlItem::Text)
            continue;
        if (item.kind == CRTFHtmlItem::OpenTag)
            items.append(tagItem(CRTFHtmlItem::CloseTag, fontTag));
        return;
    }
}

// Changes the tag of the latest paragraph after it was added, which works because items are turned
// into text only at the end. A second alignment replaces the first; before any paragraph the call
// has no effect.
void CRTF_HTMLConverter::setAlignment(const QString &alignment)
{
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        CRTFHtmlItem &item = items[i];
        if (item.kind == CRTFHtmlItem::OpenTag && item.text == paragraphTag) {
            item.attributes.insert(QStringLiteral("align"), quoted(alignment));
            return;
        }
    }
}

QString CRTF_HTMLConverter::writeItems() const
{
    QString out;
    for (const CRTFHtmlItem &item : items) {
        switch (item.kind) {
        case CRTFHtmlItem::OpenTag:
            out += QLatin1Char('<') + item.text;
            for (auto it = item.attributes.cbegin(); it != item.attributes.cend(); ++it)
                out += QLatin1Char(' ') + it.key() + QStringLiteral(" = ") + it.value();
            out += QLatin1Char('>');
            break;
        case CRTFHtmlItem::CloseTag:
            out += QStringLiteral("</") + item.text + QLatin1Char('>');
            break;
        default:
            // Written as it stands: it was escaped in convertContent or built as a reference in
            // handleControlWord.
            out += item.text;
        }
    }
    return out;
}

// The code page is copied from the document into the charset name, as in "windows-1252", and is
// escaped because it stands inside an attribute.
QString CRTF_HTMLConverter::htmlHeader() const
{
    const QString newline = QStringLiteral("\r\n");
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//DE\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">")
        + newline + QStringLiteral("<html>") + newline + QStringLiteral("  <head>") + newline
        + QStringLiteral("     <meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=windows-")
        + codePage.toHtmlEscaped() + QStringLiteral("\">") + newline
        + QStringLiteral("     <title>") + title + QStringLiteral("</title>") + newline
        + QStringLiteral("  </head>") + newline + QStringLiteral("  <body>") + newline;
}

QString CRTF_HTMLConverter::htmlFooter()
{
    return QStringLiteral("  </body>\r\n</html>\r\n");
}

QString rtfToHtml(const QString &rtf, CRTF_HTMLConverter &converter)
{
    converter.input = rtf;
    converter.convert();
    return rtf;
}
