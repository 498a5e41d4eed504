/*
 * Checks how editor HTML is turned into paragraphs of text and equation runs, and how those runs
 * are measured, painted and exported. HtmlBuilder and pasted() let a real QTextDocument write the
 * HTML, setHtml() of ZrAERichText parses it, and the tests then look at the paragraphs, runs and
 * fonts it leaves behind. Underlined text becomes an equation run, and other text does so only
 * when automatic detection is on. Measuring and painting go to a recording device where positions
 * matter and to a QImage where resolution or real pixels matter. Parsing depends on the view zoom
 * in the application settings, so settings are cleared before each test.
 */
#include "ZrAEEquationString.h"
#include "ZrAERichText.h"
#include "ZrAETextString.h"
#include "ZrEFonts.h"
#include "ZrLocaleScope.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/// Real editor HTML, written through a cursor as the text editor does.
class HtmlBuilder
{
public:
    HtmlBuilder()
    {
        // The fixed family and size give spans without their own size a known 12pt, which
        // spanStyles() expects. The family also has to match the fonts that measureTwoLines()
        // builds by hand.
        document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 12));
        cursor = QTextCursor(&document);
    }
    // Appends one span. The format is built afresh on each call, so nothing carries over from the
    // span before. An invalid colour or a size of 0 leaves that property out of the HTML, and the
    // reader then has to use its default.
    HtmlBuilder &text(
        const QString &text, bool underline = false, QColor colour = QColor(), double pointSize = 0)
    {
        QTextCharFormat format;
        format.setFontUnderline(underline);
        if (colour.isValid())
            format.setForeground(colour);
        if (pointSize > 0)
            format.setFontPointSize(pointSize);
        cursor.insertText(text, format);
        return *this;
    }
    // Closes the current paragraph and starts a new one with this alignment. Two calls in a row
    // leave an empty paragraph between them, which runs_data() uses.
    HtmlBuilder &paragraph(Qt::Alignment alignment = Qt::AlignLeft)
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        cursor.insertBlock(format);
        return *this;
    }
    HtmlBuilder &align(Qt::Alignment alignment)
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
        return *this;
    }
    QString html() const { return document.toHtml(); }

private:
    // Declared before the cursor, so the document is constructed first and destroyed last.
    QTextDocument document;
    QTextCursor cursor;
};

/// The editor's HTML after the fragment is pasted (inserted as rich text).
QString pasted(const QString &fragment)
{
    // Passing the fragment through a document matters: toHtml() writes Qt's own normalised markup,
    // with styled spans in place of the tags that were pasted, and that is what the parser meets
    // in use.
    QTextDocument document;
    QTextCursor(&document).insertHtml(fragment);
    return document.toHtml();
}

/// "T" for a text run, "E" for an equation run, with its text.
QString runsOf(const ZrAERichText &rich)
{
    // Runs are joined with "|" and paragraphs with " / ", so "T:a |E:x+1" is one paragraph with
    // two runs. A run with empty text still shows, as a bare "T:".
    QStringList paragraphs;
    for (const auto &paragraph : rich.paragraphs) {
        QStringList runs;
        for (const auto &run : paragraph->runs)
            runs.append(
                (run->isEquation() ? QStringLiteral("E:") : QStringLiteral("T:")) + run->text());
        paragraphs.append(runs.join(QLatin1Char('|')));
    }
    return paragraphs.join(QStringLiteral(" / "));
}

// Equals alignment adds filler to the width of a block, so it is off here. Only alignEquals()
// turns it on again.
ZrEOptions plainOptions()
{
    ZrEOptions options;
    options.AlignEquals = false;
    return options;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without the suffix.
class TestZrAERichText : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test before each test function and each data row. Without it, the view zoom
    // stored by unchangedInput() would reach later tests and change their expected sizes.
    void init() { ZrTestApp::clearSettings(); }

    void runs_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("autoMaths");
        QTest::addColumn<QString>("runs");
        QTest::newRow("plain") << HtmlBuilder().text("hello").html() << false << "T:hello";
        // A change of colour starts a new span in the HTML but must not split the equation: "x+"
        // and "1" are meaningful only when parsed together as "x+1".
        QTest::newRow("adjacent underlined spans merge")
            << HtmlBuilder().text("a ").text("x+", true, Qt::red).text("1", true, Qt::blue).html()
            << false << "T:a |E:x+1";
        QTest::newRow("underlined, plain, underlined")
            << HtmlBuilder().text("x", true).text(" and ").text("y", true).html() << false
            << "E:x|T: and |E:y";
        // The space gives the empty paragraph a run to take its height from;
        // measureEmptyParagraph() checks that height.
        QTest::newRow("empty paragraph keeps a space")
            << HtmlBuilder().text("a").paragraph().paragraph().text("b").html() << false
            << "T:a / T:  / T:b";
        // The typed "&lt;" is written to the HTML as "&amp;lt;". One decoding gives "&lt;" back,
        // while a second would wrongly make it "<".
        QTest::newRow("entities decoded once")
            << HtmlBuilder().text("a<b & \"c\" &lt;").html() << false << "T:a<b & \"c\" &lt;";
        QTest::newRow("equation entities")
            << HtmlBuilder().text("a<b&c", true).html() << false << "E:a<b&c";
        // U+2028 is Qt's line separator and is written to the HTML as a break tag. The run drops
        // it without putting a space in its place, so "a" and "b" join.
        QTest::newRow("line break inside a paragraph")
            << HtmlBuilder().text("a\u2028b").html() << false << "T:ab";
        // Nothing is underlined here, so the equation run comes from detection alone. The space
        // before "=" stays with the text run.
        QTest::newRow("automatic detection")
            << HtmlBuilder().text("area = 2x").html() << true << "T:area |E:= 2x";
        // Pasted markup the runs do not keep leaves its text only; a link is
        // underlined, which marks equation text.
        QTest::newRow("pasted picture")
            << pasted("<p>a <img src=\"x.png\" /> b</p>") << false << "T:a  b";
        // The text after the link is empty but still makes a run, hence the bare "T:" at the end.
        QTest::newRow("pasted link") << pasted("<p>see <a href=\"http://x.org\">here</a></p>")
                                     << false << "T:see |E:here|T:";
        // Each cell becomes a paragraph of its own, so the row's two cells come out one below the
        // other and not side by side.
        QTest::newRow("pasted table")
            << pasted("<p>Intro</p><table><tr><td>L</td><td>R</td></tr></table>") << false
            << "T:Intro / T:L / T:R";
        // Detection works within a paragraph. "is" and "cat" are both plain text, yet they stay
        // two runs because a paragraph boundary lies between them.
        QTest::newRow("detection over two paragraphs")
            << HtmlBuilder().text("x is").paragraph().text("cat 2y").html() << true
            << "E:x |T:is / T:cat |E:2y";
    }

    void runs()
    {
        QFETCH(QString, html);
        QFETCH(bool, autoMaths);
        QFETCH(QString, runs);
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        QVERIFY(rich.setHtml(html, &options, autoMaths, false, false));
        QCOMPARE(runsOf(rich), runs);
    }

    void spanStyles()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        // The second equation span has neither a size nor a colour of its own, so it shows which
        // values a span falls back to after a styled neighbour: the 20pt must not leak into it.
        rich.setHtml(HtmlBuilder().text("a").text("x=", true, Qt::red, 20).text("2", true).html(),
            &options, false, false, false);
        // The body font is the hidden document's default font.
        QCOMPARE(rich.font.family(), QTextDocument().defaultFont().family());
        // The cast gives null when the run is of the other kind, so QVERIFY stops the test before
        // the pointer is used.
        const auto *text = dynamic_cast<ZrAETextString *>(rich.paragraphs[0]->runs[0].get());
        QVERIFY(text);
        QCOMPARE(text->font.pointSize(), 12);
        QCOMPARE(text->color, QColor(Qt::black));
        const auto *equation
            = dynamic_cast<ZrAEEquationString *>(rich.paragraphs[0]->runs[1].get());
        QVERIFY(equation);
        // A merged equation keeps its spans apart in two parallel lists: entry i of spanStyles
        // belongs to entry i of spanTexts. Adding to one without the other would break that
        // pairing.
        QCOMPARE(equation->spanTexts, QStringList({"x=", "2"}));
        QCOMPARE(equation->spanStyles.size(), 2);
        QCOMPARE(equation->spanStyles[0].color, QColor(Qt::red));
        QCOMPARE(equation->spanStyles[0].font.pointSize(), 20);
        QCOMPARE(equation->spanStyles[1].font.pointSize(), 12);
        // Only the equation run is registered. The entry is the address of the engine inside the
        // run, not a copy, so it is valid only as long as that run exists.
        QCOMPARE(rich.equationLines.engines.size(), 1);
        QCOMPARE(rich.equationLines.engines[0], &equation->engine);
    }

    void spanStyleRules_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("colour");
        const QColor black(Qt::black);
        QTest::newRow("weight 600 bold") << " font-weight:600;" << true << false << 12 << black;
        // Together with the row before, this puts the limit for bold above 500 and no higher than
        // 600.
        QTest::newRow("weight 500 not bold")
            << " font-weight:500;" << false << false << 12 << black;
        QTest::newRow("italic") << " font-style:italic;" << false << true << 12 << black;
        QTest::newRow("size") << " font-size:7pt;" << false << false << 7 << black;
        QTest::newRow("bad size keeps default")
            << " font-size:big;" << false << false << 12 << black;
        // Zero parses as a number, so it needs its own check besides the one for unreadable text;
        // Qt accepts only point sizes above 0.
        QTest::newRow("zero size keeps default")
            << " font-size:0pt;" << false << false << 12 << black;
        // The first "color:" counts, also inside "background-color:".
        QTest::newRow("background colour first") << " background-color:#00ff00; color:#ff0000;"
                                                 << false << false << 12 << QColor(0, 255, 0);
    }

    void spanStyleRules()
    {
        QFETCH(QString, style);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, size);
        QFETCH(QColor, colour);
        // These are the values a rule must leave alone when the style does not mention them, which
        // is why the rows repeat 12 and black.
        const ZrAEStyle defaults {QFont(QStringLiteral("Liberation Serif"), 12), Qt::black};
        const ZrAEStyle parsed = ZrAEHtml::parseSpanStyle(style, defaults, false, false);
        QCOMPARE(parsed.font.bold(), bold);
        QCOMPARE(parsed.font.italic(), italic);
        QCOMPARE(parsed.font.pointSize(), size);
        QCOMPARE(parsed.color, colour);
    }

    void alignment()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        rich.setHtml(HtmlBuilder()
                         .text("left")
                         .paragraph(Qt::AlignRight)
                         .text("r")
                         .paragraph(Qt::AlignHCenter)
                         .text("c")
                         .html(),
            &options, false, false, false);
        QCOMPARE(rich.paragraphs.size(), std::size_t(3));
        QCOMPARE(rich.paragraphs[0]->alignment, int(ZrAEParagraph::AlignLeft));
        QCOMPARE(rich.paragraphs[1]->alignment, int(ZrAEParagraph::AlignRight));
        QCOMPARE(rich.paragraphs[2]->alignment, int(ZrAEParagraph::AlignCentre));

        // The centred line sits in the middle of the widest paragraph.
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // With a left and top anchor at the origin, the block's left edge is at x = 0, so recorded
        // text positions can be compared directly with offsets inside the block.
        rich.paint(&painter, 0, 0, ZrAERichText::AnchorLeft | ZrAERichText::AnchorTop, 0, false);
        const auto texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 3);
        // Sizes are read after paint() because nothing earlier in this test has measured the
        // paragraphs. With a widest line of 40 and a line of 10, right alignment starts at 30 and
        // centring at 15.
        const double widest = rich.paragraphs[0]->size.width;
        QCOMPARE(texts[1].position.x(), widest - rich.paragraphs[1]->size.width);
        QCOMPARE(texts[2].position.x(), (widest - rich.paragraphs[2]->size.width) / 2);
    }

    void unzoomFontSizes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("unzoomed");
        // The test divides by 1.5, so 15pt becomes 10pt and 9pt becomes 6pt. Both sizes must
        // change, not just the first one found.
        QTest::newRow("sizes") << "<p style=\"font-size:15pt;\"><span style=\"font-size:9pt;\">"
                               << "<p style=\"font-size:10pt;\"><span style=\"font-size:6pt;\">";
        // 16 / 1.5 does not end, so the result is written with six decimals, and the text around
        // the size is left as it was.
        QTest::newRow("fraction") << "x font-size:16pt; y"
                                  << "x font-size:10.666667pt; y";
        QTest::newRow("at position 0 kept") << "font-size:15pt;"
                                            << "font-size:15pt;";
        // A size that is not a number is skipped, and the search must go on past it to reach the
        // 15pt that follows.
        QTest::newRow("not a number kept") << "a font-size:medium; b font-size:15pt;"
                                           << "a font-size:medium; b font-size:10pt;";
    }

    void unzoomFontSizes()
    {
        QFETCH(QString, html);
        QFETCH(QString, unzoomed);
        QCOMPARE(ZrAEHtml::unzoomFontSizes(html, 1.5), unzoomed);
    }

    void unchangedInput()
    {
        ZrAERichText rich;
        ZrEOptions options = plainOptions();
        const QString html = HtmlBuilder().text("a").text("x", true).html();
        rich.setHtml(html, &options, false, false, false);
        QCOMPARE(rich.buildCount, 1);
        // The zoom is stored but must not be noticed yet: with the same input and the fourth
        // argument false, the next call keeps both the built runs and the old zoom of 1.5, the
        // value used when nothing is stored.
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 3.0);
        rich.setHtml(html, &options, false, false, false);
        QCOMPARE(rich.buildCount, 1);
        QCOMPARE(rich.viewZoom, 1.5);
        // The fourth argument makes the call read the zoom setting again, so the runs are rebuilt
        // although the HTML and options are the same.
        rich.setHtml(html, &options, false, true, false);
        QCOMPARE(rich.buildCount, 2);
        QCOMPARE(rich.viewZoom, 3.0);
        // Automatic detection decides where runs begin and end, so switching it has to rebuild
        // even for identical HTML.
        rich.setHtml(html, &options, true, false, false);
        QCOMPARE(rich.buildCount, 3);
        // Flipping this flag makes the options compare unequal, which gives a caller a way to
        // force a rebuild without altering a visible option.
        options.RefreshToggle = !options.RefreshToggle;
        rich.setHtml(html, &options, true, false, false);
        QCOMPARE(rich.buildCount, 4);
        // Options that compare equal do not rebuild.
        options.TabWidth = 10;
        rich.setHtml(html, &options, true, false, false);
        QCOMPARE(rich.buildCount, 4);
    }

    /// A measure is kept for repaints but follows every rebuild and every
    /// device resolution.
    void measureFollowsTheTextAndTheDevice()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        QImage screen(400, 400, QImage::Format_ARGB32);
        QPainter painter(&screen);
        rich.setHtml(HtmlBuilder().text("ab").html(), &options, false, false, false);
        const ZrAESize shortText = rich.measure(&painter);
        // The same painter and text must give the same width again, whether or not the value was
        // kept.
        QCOMPARE(rich.measure(&painter).width, shortText.width);
        rich.setHtml(HtmlBuilder().text("abcdefgh").html(), &options, false, false, false);
        const ZrAESize longText = rich.measure(&painter);
        QVERIFY(longText.width > shortText.width);
        QImage print(2000, 2000, QImage::Format_ARGB32);
        // 11811 dots per metre times 0.0254 is about 300 dots per inch. The resolution is set
        // before the painter opens on the image, and the same text then takes more pixels than on
        // the screen image.
        print.setDotsPerMeterX(11811);
        print.setDotsPerMeterY(11811);
        QPainter printPainter(&print);
        QVERIFY(rich.measure(&printPainter).width > longText.width);
        // Returns to the screen image after the print one. Both this call and the next must leave
        // the print width behind, so a kept measure has to be tied to the device resolution.
        rich.measure(&painter);
        QCOMPARE(rich.measure(&painter).width, longText.width);
    }

    void fromEditorUnzooms()
    {
        ZrAERichText rich;
        ZrEOptions options = plainOptions();
        options.Font.setPointSize(10);
        // The last argument of setHtml() says the HTML comes from the zoomed editor. 18pt divided
        // by the default zoom of 1.5 is stored as 12pt, while the option font stays at its 10pt.
        const QString html = HtmlBuilder().text("a", false, QColor(), 18).html();
        rich.setHtml(html, &options, false, false, true);
        QVERIFY(rich.html.contains(QLatin1String("font-size:12pt;")));
        QCOMPARE(rich.optionsForRuns.Font.pointSize(), 10);
        // Unchanged input from the editor still rebuilds.
        rich.setHtml(html, &options, false, false, true);
        QCOMPARE(rich.buildCount, 2);
        // From a holder the run options are zoomed.
        ZrAERichText held;
        // The stored HTML is already unzoomed, so this path leaves it alone and scales the option
        // font instead: 10pt times 1.5 is 15pt.
        held.setHtml(rich.html, &options, false, false, false);
        QCOMPARE(held.optionsForRuns.Font.pointSize(), 15);
    }

    void measureEmptyParagraph()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        // A document without any text still holds one empty block, so the parser gets one
        // paragraph and not none.
        rich.setHtml(HtmlBuilder().html(), &options, false, false, false);
        QCOMPARE(runsOf(rich), QStringLiteral("T: "));
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        const ZrAESize size = rich.measure(&painter);
        // The metrics take the device as well as the converted font, so the expected height is in
        // that device's resolution. Fractions are cut off, as in the measured size.
        const QFontMetricsF metrics(ZrEFonts::deviceFont(rich.font), &device);
        QCOMPARE(size.height, int(metrics.height()));
        QCOMPARE(size.descent, int(metrics.descent()));
    }

    void measureTwoLines()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        rich.setHtml(
            HtmlBuilder().text("first").paragraph().text("second line", false, QColor(), 20).html(),
            &options, false, false, false);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        const ZrAESize size = rich.measure(&painter);
        const QFontMetricsF small(ZrEFonts::deviceFont(QFont("Liberation Serif", 12)), &device);
        const QFontMetricsF large(ZrEFonts::deviceFont(QFont("Liberation Serif", 20)), &device);
        QCOMPARE(size.width, int(large.horizontalAdvance(QStringLiteral("second line"))));
        // Each line height is cut to a whole number before adding. int(18.6) + int(30.6) is 48,
        // whereas cutting the sum would give 49.
        QCOMPARE(size.height, int(small.height()) + int(large.height()));
        // From the bottom edge to the first line's baseline.
        QCOMPARE(size.descent, int(small.descent()) + int(large.height()));
    }

    void alignEquals()
    {
        // The text before "=" differs in length, so the shorter line has to be pushed right for
        // the signs to meet.
        const QString html
            = HtmlBuilder().text("x=1", true).paragraph().text("yyyy=22", true).html();
        ZrEOptions options = plainOptions();
        options.AlignEquals = true;
        ZrAERichText aligned;
        aligned.setHtml(html, &options, false, false, false);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        const ZrAESize size = aligned.measure(&painter);
        const int filler = aligned.equationLines.largestFiller;
        QVERIFY(filler > 0);
        int widest = 0;
        for (const auto &paragraph : aligned.paragraphs)
            widest = std::max(widest, paragraph->size.width);
        // The filler is not part of a paragraph's own width, so the block width has to add it to
        // the widest one.
        QCOMPARE(size.width, widest + filler);

        // A measure on a high-resolution device does not widen later ones.
        QImage print(2000, 2000, QImage::Format_ARGB32);
        print.setDotsPerMeterX(11811);
        print.setDotsPerMeterY(11811);
        {
            // The inner scope ends the print painter before the screen measures go on.
            QPainter printPainter(&print);
            QVERIFY(aligned.measure(&printPainter).width > size.width);
        }
        aligned.measure(&painter);
        QCOMPARE(aligned.measure(&painter).width, size.width);
        // If the largest filler were kept as a running maximum, the print measure would leave its
        // much larger value here.
        QCOMPARE(aligned.equationLines.largestFiller, filler);

        // One paragraph: nothing is aligned.
        ZrAERichText single;
        single.setHtml(HtmlBuilder().text("x=1", true).html(), &options, false, false, false);
        const ZrAESize one = single.measure(&painter);
        QCOMPARE(single.equationLines.largestFiller, 0);
        QCOMPARE(one.width, single.paragraphs[0]->size.width);
    }

    void paintAnchors_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<double>("angle");
        QTest::newRow("baseline left")
            << (ZrAERichText::AnchorBaseline | ZrAERichText::AnchorLeft) << 0.0;
        QTest::newRow("baseline left turned")
            << (ZrAERichText::AnchorBaseline | ZrAERichText::AnchorLeft) << 90.0;
        QTest::newRow("top right") << (ZrAERichText::AnchorTop | ZrAERichText::AnchorRight) << 0.0;
        // Both vertical flags are set, and the baseline one must win over the bottom one.
        QTest::newRow("bottom then baseline")
            << (ZrAERichText::AnchorBottom | ZrAERichText::AnchorBaseline) << 0.0;
        // With no flags set, the anchor is the centre of the block in both directions.
        QTest::newRow("centre") << 0 << 0.0;
    }

    void paintAnchors()
    {
        QFETCH(int, anchor);
        QFETCH(double, angle);
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        rich.setHtml(HtmlBuilder().text("Ag").paragraph().text("second").html(), &options, false,
            false, false);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // The final argument asks for the baseline marker, which gives the single line record
        // checked below.
        rich.paint(&painter, 300, 200, anchor, angle, true);
        const ZrAESize size = rich.measure(&painter);
        const double w = size.width;
        const double h = size.height;
        const double d = size.descent;
        // Expected top-left corner of the block, relative to the anchor.
        double left = -w / 2;
        // The tests below run in order of precedence, so a later flag replaces the value of an
        // earlier one. Centring stays when no flag for that direction is set.
        double top = -h / 2;
        if (anchor & ZrAERichText::AnchorRight)
            left = -w;
        if (anchor & ZrAERichText::AnchorLeft)
            left = 0;
        if (anchor & ZrAERichText::AnchorTop)
            top = 0;
        if (anchor & ZrAERichText::AnchorBottom)
            top = -h;
        // The descent reaches from the bottom of the block to the first line's baseline. With a
        // height of 40 and a descent of 25, the top lies at -15 and that baseline exactly at the
        // anchor.
        if (anchor & ZrAERichText::AnchorBaseline)
            top = -(h - d);
        const auto lines = device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].pen.color(), QColor(255, 255, 254));
        QVERIFY(lines[0].pen.isCosmetic());
        QTransform expected;
        // Translating first and rotating second turns the block about its anchor at (300, 200).
        // Recorded points are in coordinates before this transform, so the same expectations hold
        // for 0 and 90 degrees.
        expected.translate(300, 200);
        expected.rotate(angle);
        QCOMPARE(lines[0].transform, expected);
        // The marker runs along the first line's baseline.
        QCOMPARE(lines[0].points[0], QPointF(left, top + h - d));
        QCOMPARE(lines[0].points[1], QPointF(left + w, top + h - d));

        const auto texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].position.x(), left);
        const int firstHeight = rich.paragraphs[0]->size.height;
        // The list starts with a fixed 0, not with the top of the block, and then holds the bottom
        // of each paragraph relative to the anchor.
        QCOMPARE(rich.linePositions, QVector<int>({0, int(top + firstHeight), int(top + h)}));
        QCOMPARE(texts[0].transform, expected);
    }

    void tallRunUnclipped()
    {
        // 60pt at view zoom 1.5 is far taller than the 100-pixel rectangle.
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        rich.setHtml(
            HtmlBuilder().text("g", false, QColor(), 90).html(), &options, false, false, false);
        QImage image(400, 400, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and the search for dark pixels needs a known white
        // ground.
        image.fill(Qt::white);
        QPainter painter(&image);
        rich.paint(&painter, 0, 0, ZrAERichText::AnchorLeft | ZrAERichText::AnchorTop, 0, false);
        painter.end();
        // The block's top is at 0: a 100-pixel rectangle would cut here.
        const int clipLine = 100;
        bool inkBelow = false;
        for (int y = clipLine + 2; y < image.height() && !inkBelow; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A grey value below 128 counts as ink, so the pale edge pixels of smoothed text
                // do not. The first dark pixel ends both loops.
                if (qGray(image.pixel(x, y)) < 128) {
                    inkBelow = true;
                    break;
                }
            }
        }
        QVERIFY(inkBelow);
    }

    void textExports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("mathml");
        QTest::addColumn<QString>("omml");
        // The placeholder takes the point size as text, because its decimal separator depends on
        // the locale.
        const QString span = QStringLiteral(
            "<span style='font-size:%1pt;line-height:107%;font-family:\"Liberation Serif\";'>");
        // A space at the end becomes a no-break space in MathML, where outer white space would
        // otherwise be trimmed. LaTeX and OMML keep the ordinary space.
        QTest::newRow("plain") << "area "
                               << "C"
                               << "\\text{area }"
                               << "<mml:mtext>area\u00A0</mml:mtext>"
                               << span.arg("10.5") + "<m:r><m:t>area </m:t></m:r></span>";
        // In OMML the second of two adjacent spaces becomes a no-break space, so that they do not
        // collapse into one. The size follows the German decimal comma.
        QTest::newRow("comma locale")
            << "a  b"
            << "de_DE"
            << "\\text{a  b}"
            << "<mml:mtext>a  b</mml:mtext>"
            << span.arg("10,5") + "<m:r><m:t>a &#160;b</m:t></m:r></span>";
        // "^" and "~" are accent commands in LaTeX once escaped, so they get empty braces to keep
        // them from taking the next character as their argument.
        QTest::newRow("latex specials")
            << "50% R&D x_1 #{a}$ ^~\\"
            << "C"
            << "\\text{50\\% R\\&D x\\_1 \\#\\{a\\}\\$ \\^{}\\~{}\\textbackslash{}}"
            << "<mml:mtext>50% R&amp;D x_1 #{a}$ ^~\\</mml:mtext>"
            << span.arg("10.5") + "<m:r><m:t>50% R&amp;D x_1 #{a}$ ^~\\</m:t></m:r></span>";
        // OMML also escapes the apostrophe, since its attributes are written in single quotes;
        // MathML leaves it and LaTeX escapes none of these characters.
        QTest::newRow("markup") << "a<b>'c'"
                                << "C"
                                << "\\text{a<b>'c'}"
                                << "<mml:mtext>a&lt;b&gt;'c'</mml:mtext>"
                                << span.arg("10.5")
                + "<m:r><m:t>a&lt;b&gt;&apos;c&apos;</m:t></m:r></span>";
    }

    void textExports()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, latex);
        QFETCH(QString, mathml);
        QFETCH(QString, omml);
        // Has to stay alive until the exports are done, because the OMML size is formatted in this
        // locale.
        const ZrLocaleScope scope {QLocale(locale)};
        ZrAETextString run;
        run.runText = text;
        run.font = QFont(QStringLiteral("Liberation Serif"));
        // toOMML() divides the size by its argument: 21 / 2.0 gives the 10.5 of the rows, a value
        // that shows the decimal separator.
        run.font.setPointSizeF(21);
        run.color = Qt::black;
        QCOMPARE(run.toLaTeX(), latex);
        QCOMPARE(run.toStarMath(), QString());
        QCOMPARE(run.toMathML(), mathml);
        QCOMPARE(run.toOMML(2.0), omml);
    }

    void textExportStyles()
    {
        ZrAETextString run;
        run.runText = QStringLiteral("t");
        // The family contains both kinds of quote, and the name lands inside nested quotes in the
        // style attribute, so both must be written as entities.
        run.font = QFont(QStringLiteral("A \"B\" 'C'"), 12);
        run.font.setBold(true);
        run.font.setItalic(true);
        run.color = QColor(255, 0, 0);
        // Bold wraps italic, which wraps the span, and the closing tags have to mirror that. The
        // colour is written here but left out for the black runs of textExports().
        QCOMPARE(run.toOMML(1.0),
            QStringLiteral("<b><i><span style='font-size:12pt;line-height:107%;font-family:"
                           "\"A &quot;B&quot; &apos;C&apos;\";color:#ff0000;'><m:r><m:t>t</m:t>"
                           "</m:r></span></i></b>"));
    }

    void equationExports()
    {
        ZrAERichText rich;
        const ZrEOptions options = plainOptions();
        rich.setHtml(HtmlBuilder().text("x^2", true).html(), &options, false, false, false);
        auto *run = dynamic_cast<ZrAEEquationString *>(rich.paragraphs[0]->runs[0].get());
        QVERIFY(run);
        // Called before the exports so that the engine holds this run's text when it is asked for
        // output.
        run->prepare();
        QCOMPARE(run->toLaTeX(), run->engine.toLaTeX());
        QCOMPARE(run->toLaTeX(), QStringLiteral("{x}^{2}"));
        QCOMPARE(run->toStarMath(), run->engine.toStarMath());
        QCOMPARE(run->toMathML(), run->engine.toMathML());
        QVERIFY(run->toMathML().contains(QLatin1String("<mml:msup>")));
        // The span's font reaches the engine's run styles.
        QVERIFY(run->toOMML(1.0).contains(QLatin1String("font-family:\"Liberation Serif\"")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
ZR_TEST_MAIN(TestZrAERichText)
#include "tst_zraerichtext.moc"
