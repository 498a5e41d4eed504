/*
 * Checks an RTF to HTML converter by its exact output text, by the group tree and tables it leaves
 * behind, and by loading its HTML into a QTextDocument. Most tests build the expected page from
 * the helpers for the page head, the font tag and the page end, and compare it with what one fresh
 * converter gives. The tests of reuse, tree and loading hold a converter of their own, since they
 * read its state after the call. Comparison is character for character, so spacing and CRLF line
 * ends count.
 */
#include "CRTF_HTMLConverter.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The code page ends up in the charset: "1251" gives "charset=windows-1251". The default, 1252, is
// what texts without \ansicpg are expected to get.
QString header(const QString &codePage = QStringLiteral("1252"))
{
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//DE\" "
               "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n<html>\r\n  <head>\r\n"
               "     <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-")
        + codePage
        + QStringLiteral("\">\r\n     <title>RTF2HTML Generated Document</title>\r\n"
                         "  </head>\r\n  <body>\r\n");
}

const QString footer = QStringLiteral("  </body>\r\n</html>\r\n");

// The spaces round "=" and the missing one after "font-family:" are part of the expected output.
QString font(const QString &colour, const QString &size, const QString &family)
{
    return QStringLiteral("<font color = \"%1\" style = \"font-size: %2pt; font-family:%3;\">")
        .arg(colour, size, family);
}

// Black and Times New Roman are what a run falls back to while no colour or font entry applies.
QString defaultFont(const QString &size = QStringLiteral("12"))
{
    return font(QStringLiteral("#000000"), size, QStringLiteral("Times New Roman"));
}

QString convert(const QString &rtf)
{
    // A new converter for each call, so no colour or font table carries over from one row to the
    // next.
    CRTF_HTMLConverter converter;
    const QString returned = rtfToHtml(rtf, converter);
    // The call must hand back its input unaltered. The marker text equals neither a page nor the
    // empty result, so a changed input fails whichever test called.
    if (returned != rtf)
        return QStringLiteral("input changed");
    return converter.html();
}

} // namespace

class TestCRTFHtmlConverter : public QObject
{
    Q_OBJECT

private slots:
    // Each row's body is only what stands between the page head and the page end; the indent and
    // the line end are added when comparing. An open font or paragraph at the end of the text
    // stays unclosed in the expected body.
    void conversions_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("codePage");
        const QString cp = QStringLiteral("1252");
        QTest::newRow("hello") << "{\\rtf1 Hello}"
                               << "Hello" << cp;
        QTest::newRow("trailing line ends") << "{\\rtf1 Hello}\r\n\n"
                                            << "Hello" << cp;
        QTest::newRow("code page") << "{\\rtf1\\ansi\\ansicpg1251 Hi}"
                                   << "Hi"
                                   << "1251";
        // The space after a control word ends the word and is not text, so none appears between
        // the three runs.
        QTest::newRow("bold italic underline") << "{\\rtf1 \\b B\\b0 \\i I\\i0 \\ul U\\ulnone }"
                                               << "<b>B</b><i>I</i><u>U</u>" << cp;
        // The empty entry before the first ";" takes no index, so \cf0 is the red one.
        QTest::newRow("colour table") << "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf0 R}"
                                      << font("#ff0000", "12", "Times New Roman") + "R" << cp;
        // 300 becomes 255 (ff), while -5 and the non-number "x" both become 0, which gives
        // #ff0000.
        QTest::newRow("colour components clamped")
            << "{\\rtf1{\\colortbl\\red300\\green-5\\bluex;}\\cf0 R}"
            << font("#ff0000", "12", "Times New Roman") + "R" << cp;
        // The table has one entry, index 0, so both 1 and -1 fall back to black. Each colour
        // change still closes the open font tag and starts another.
        QTest::newRow("colour out of range")
            << "{\\rtf1{\\colortbl;\\red255;}\\cf1 a\\cf-1 b}"
            << defaultFont() + "a</font>" + defaultFont() + "b" << cp;
        // The expected size is a third of the \fs number: 24 gives 8. The unknown \f7 keeps
        // Courier New but still opens a new tag.
        QTest::newRow("font table and size")
            << "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}\\f1\\fs24 X\\f7 Y}"
            << font("#000000", "12", "Courier New") + "</font>"
                + font("#000000", "8", "Courier New") + "X</font>"
                + font("#000000", "8", "Courier New") + "Y"
            << cp;
        // 25 / 3 is written with six decimals, 8.333333.
        QTest::newRow("odd half points")
            << "{\\rtf1\\fs25 X}" << defaultFont("8.333333") + "X" << cp;
        // A paragraph without text gets a non-breaking space before it is closed.
        QTest::newRow("two pars") << "{\\rtf1\\par\\par A}"
                                  << "<p>&nbsp;</p><p>A" << cp;
        QTest::newRow("par after text") << "{\\rtf1\\par A\\par B}"
                                        << "<p>A</p><p>B" << cp;
        QTest::newRow("centred paragraph") << "{\\rtf1\\par\\qc A}"
                                           << "<p align = \"center\">" + defaultFont() + "A" << cp;
        // The later alignment replaces the earlier one in the same paragraph tag, yet each of the
        // two words opens a font tag.
        QTest::newRow("right then left")
            << "{\\rtf1\\par\\qr\\ql A}"
            << "<p align = \"left\">" + defaultFont() + "</font>" + defaultFont() + "A" << cp;
        QTest::newRow("hex escape") << "{\\rtf1 caf\\'e9!}"
                                    << "caf&#xe9;!" << cp;
        QTest::newRow("text escaped") << "{\\rtf1 a<b & \"c\">}"
                                      << "a&lt;b &amp; &quot;c&quot;&gt;" << cp;
        // Text of inner groups is left out, and the \b inside one does not make the following "D"
        // bold.
        QTest::newRow("nested groups dropped") << "{\\rtf1 A{\\b B}{C}D}"
                                               << "AD" << cp;
        QTest::newRow("unknown words") << "{\\rtf1\\deff0\\viewkind4 T}"
                                       << "T" << cp;
    }

    void conversions()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, body);
        QFETCH(QString, codePage);
        QCOMPARE(convert(rtf), header(codePage) + "    " + body + "\r\n" + footer);
    }

    void notRtf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Hello";
        QTest::newRow("short") << "{\\rtf}";
        QTest::newRow("no closing brace") << "{\\rtf1 Hello";
        QTest::newRow("other group") << "{\\rtf2 Hello}";
        QTest::newRow("empty") << "";
    }

    void notRtf()
    {
        QFETCH(QString, text);
        // Text that is not taken as RTF gives an empty result, without even the page head and end.
        QCOMPARE(convert(text), QString());
    }

    void sizeIgnoresLocale()
    {
        // German writes a decimal comma, so a size formatted by the locale would come out as
        // "8,333333" and break the CSS. The scope is a named object so that it lasts through the
        // conversion.
        const ZrLocaleScope scope("de_DE");
        QCOMPARE(convert("{\\rtf1\\fs25 X}"),
            header() + "    " + defaultFont("8.333333") + "X\r\n" + footer);
    }

    // A second conversion with the same converter must start afresh: the blue entry is gone, \cf0
    // falls back to black, and the root holds only the new document group.
    void convertsAgain()
    {
        CRTF_HTMLConverter converter;
        rtfToHtml(
            QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf0 A}"), converter);
        QCOMPARE(converter.colourTable.size(), 1);
        rtfToHtml(QStringLiteral("{\\rtf1\\cf0 B}"), converter);
        QVERIFY(converter.colourTable.isEmpty());
        QCOMPARE(converter.html(), header() + "    " + defaultFont() + "B\r\n" + footer);
        QCOMPARE(converter.tree->rootNode()->children.size(), std::size_t(1));
    }

    void groupTree()
    {
        CRTF_HTMLConverter converter;
        rtfToHtml(QStringLiteral("{\\rtf1 a{\\fonttbl{\\f0 Arial;}}b}"), converter);
        const auto *document = CRTF_HTMLConverter::Tree::child(converter.tree->rootNode(), 0);
        QVERIFY(document);
        QCOMPARE(document->value.name, QStringLiteral("rtf1"));
        // The content keeps the group's own control words but leaves out its child groups, whereas
        // the plain text below drops the words and keeps the children's braces: "a{{Arial;}}b".
        QCOMPARE(document->value.content, QStringLiteral("\\rtf1 ab"));
        QCOMPARE(document->value.plainText,
            QStringLiteral("a{\\fonttbl{\\f0 Arial;}}b").remove("\\fonttbl").remove("\\f0 "));
        const auto *table = CRTF_HTMLConverter::Tree::child(document, 0);
        QCOMPARE(table->value.name, QStringLiteral("fonttbl"));
        QCOMPARE(table->parent, document);
        QCOMPARE(
            CRTF_HTMLConverter::Tree::child(table, 0)->value.plainText, QStringLiteral("Arial;"));
        // Asking for a child past the last one gives null.
        QVERIFY(!CRTF_HTMLConverter::Tree::child(table, 1));
        // The key has no backslash and the stored name loses its closing ";".
        QCOMPARE(converter.fontTable.value(QStringLiteral("f0")), QStringLiteral("Arial"));
    }

    void depthCap()
    {
        // Deep nesting from a crafted file neither overflows the stack nor
        // loses the document's own text.
        const int depth = 20000;
        QString rtf = QStringLiteral("{\\rtf1 A");
        rtf += QString(QStringLiteral("{\\b ")).repeated(depth);
        rtf += QString(QLatin1Char('}')).repeated(depth);
        rtf += QStringLiteral("Z}");
        QCOMPARE(convert(rtf), header() + "    AZ\r\n" + footer);

        CRTF_HTMLConverter converter;
        QString nested = QStringLiteral("{\\rtf1 ");
        // With the document group this makes 301 levels, so the count below can match only while
        // the cap is at most 300; a higher cap needs deeper nesting here.
        nested += QString(QStringLiteral("{\\x ")).repeated(300)
            + QString(QLatin1Char('}')).repeated(300);
        nested += QLatin1Char('}');
        rtfToHtml(nested, converter);
        int levels = 0;
        // Follows the first child down from the root, which is not counted itself: the document
        // group is one level and the capped nesting adds maxGroupDepth more.
        for (const auto *node = converter.tree->rootNode(); !node->children.empty();
             node = node->children.front().get())
            ++levels;
        QCOMPARE(levels, CRTF_HTMLConverter::maxGroupDepth + 1);
    }

    void outputLoads()
    {
        CRTF_HTMLConverter converter;
        rtfToHtml(QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\par\\qc\\cf0\\b "
                                 "a<b\\b0\\par x}"),
            converter);
        QTextDocument document;
        document.setHtml(converter.html());
        // The "<" survives only if it was escaped; otherwise the HTML parser could take it for the
        // start of a tag.
        QCOMPARE(document.toPlainText().trimmed(), QStringLiteral("a<b\nx"));
        QCOMPARE(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
        // The first fragment of the first block is the "a<b" run, so its format shows whether
        // colour and bold reached the text.
        const QTextCharFormat format = document.begin().begin().fragment().charFormat();
        QCOMPARE(format.foreground().color(), QColor(0, 128, 0));
        QVERIFY(format.font().bold());
    }
};

ZR_TEST_MAIN(TestCRTFHtmlConverter)
#include "tst_crtfhtmlconverter.moc"
