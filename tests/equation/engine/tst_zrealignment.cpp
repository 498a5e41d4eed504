/*
 * Tests how several equation lines are lined up at their relation signs, and how tokens are traced
 * back to the rich text runs they came from. For alignment, a line is parsed and laid out, its
 * signs are found as anchors, column widths are computed across the lines, and filler tokens of
 * those widths go into the root lists. A new layout then gives the final positions, which must
 * agree between lines. Expected results are written as patterns that name filler columns instead
 * of pixels, so they hold for whatever font is in use. The run tests walk the token tree and
 * compare the run index stored in its tokens.
 */
#include "ZrEAlignment.h"
#include "ZrEFixture.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <functional>

namespace {

// x of every root token after a fresh layout: the widths before it.
QList<int> tokenXs(ZrEquationEngine &engine, QPainter &painter, const ZrEOptions &o)
{
    // Alignment changes the root list and marks the engine dirty, so the widths are only valid
    // after another layout.
    engine.sizeAnyDevice(&painter, o);
    QList<int> xs;
    int x = 0;
    for (const ZrEToken *t : std::as_const(engine.root.tokens)) {
        xs << x;
        x += t->width;
    }
    return xs;
}

// The root list as words: a filler as [w=auxSize], a space as "_", any other
// token as its text.
QString shapeOf(const ZrEquationEngine &engine)
{
    QStringList words;
    for (const ZrEToken *t : engine.root.tokens)
        words << (t->kind == TK_ALIGN ? QStringLiteral("[w=%1]").arg(t->auxSize)
                : t->kind == TK_SPACE ? QStringLiteral("_")
                                      : t->text);
    return words.join(QLatin1Char(' '));
}

// An expected shape: "[k]" is a filler as wide as column k of the line;
// "@" marks the sign that lines up, "!" the token after it that lines up.
QString expectedShape(const QString &pattern, const ZrEquationEngine &engine)
{
    // Skipping empty parts turns an empty pattern into an empty string, which is also what
    // shapeOf() gives for a line without tokens.
    QStringList words = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &w : words) {
        // The width is looked up in the engine under test: with 14 in alignColumns[2], "[2]"
        // becomes "[w=14]". This checks which column's filler stands where; whether the widths are
        // right shows in the x positions. Only one digit is read, and a lone "@" or "!" stays as
        // it is.
        if (w.startsWith(QLatin1Char('[')))
            w = QStringLiteral("[w=%1]").arg(engine.alignColumns[w.mid(1, 1).toInt()]);
        else if (w.size() > 1 && (w.startsWith(QLatin1Char('@')) || w.startsWith(QLatin1Char('!'))))
            w.remove(0, 1);
    }
    return words.join(QLatin1Char(' '));
}

// Index of the root token marked with mark in the pattern; -1 when none.
int markedIndex(const QString &pattern, QChar mark)
{
    // Pattern words and root tokens correspond one to one, so the result also indexes the list
    // from tokenXs(). In "[0] [1] [2] y [3] @= [4] !3" the sign is at 5 and the token after it at
    // 7.
    const QStringList words = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i)
        if (words.at(i).size() > 1 && words.at(i).startsWith(mark))
            return i;
    return -1;
}

} // namespace

/// Source runs of rich text and the alignment of several lines at their
/// relation signs.
class TestZrEAlignment : public QObject
{
    Q_OBJECT

    struct Line
    {
        Line(const QString &text, QPainter &painter, const ZrEOptions &o)
        {
            engine.setText(text, o);
            // Anchors are built from token positions and widths, so a line has to be laid out
            // before findAlignAnchors() is called on it.
            engine.sizeAnyDevice(&painter, o);
        }
        ZrEquationEngine engine;
    };

private slots:
    void continuedEqualsAlignsUnderFirstSign()
    {
        ZrETreeFixture f;
        Line first("y=3", f.painter, f.options);
        Line second("=4", f.painter, f.options);
        first.engine.findAlignAnchors(0);
        second.engine.findAlignAnchors(1);
        // An index of -1 means there is no such anchor. A sign that opens the line goes to
        // alignFirst, a sign with something before it to alignSecond.
        QCOMPARE(first.engine.alignFirst.index, -1);
        QCOMPARE(first.engine.alignSecond.index, 1);
        QCOMPARE(first.engine.alignSecond.relation, 1);
        // With argument 0 the filler goes in front of the left side, which pushes "y" towards its
        // sign. With argument 1, as anchorsOfOneLine() shows, it goes directly in front of the
        // sign, and the left side stays at the left.
        QCOMPARE(first.engine.alignSecond.fillerIndex, 0);
        QCOMPARE(second.engine.alignFirst.index, 0);
        QCOMPARE(second.engine.alignSecond.index, -1);
        // The columns depend on all lines together: "=4" has only a leading sign, but since "y=3"
        // has a sign further in, the leading one must move under it.
        computeAlignColumns({&first.engine, &second.engine});
        // The leading sign of the second line became its second anchor.
        QCOMPARE(second.engine.alignFirst.index, -1);
        QCOMPARE(second.engine.alignSecond.index, 0);
        QCOMPARE(second.engine.alignSecond.fillerIndex, 0);
        // Column 2 makes up the difference between the left sides. "=4" has nothing before its
        // sign and gets the full width of "y"; "y=3" has the widest left side and gets 0.
        const int yWidth = first.engine.root.tokens.at(0)->width;
        QCOMPARE(first.engine.alignColumns[2], 0);
        QCOMPARE(second.engine.alignColumns[2], yWidth);
    }

    void anchorsOfOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("firstNext");
        // With nothing after the sign, the next index is 1, one past the last token, so it must
        // not be used to fetch a token.
        QTest::newRow("only a sign") << "=" << 0 << -1 << 1;
        QTest::newRow("leading sign only") << "=x+1" << 0 << -1 << 1;
        QTest::newRow("two signs") << "=x=1" << 0 << 2 << 1;
        QTest::newRow("no sign") << "x+1" << -1 << -1 << -1;
        QTest::newRow("inequality") << "x<1" << -1 << 1 << -1;
    }

    void anchorsOfOneLine()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, firstNext);
        ZrETreeFixture f;
        Line line(text, f.painter, f.options);
        line.engine.findAlignAnchors(1);
        const ZrEAlignAnchor &a = line.engine.alignFirst;
        QCOMPARE(a.index, first);
        QCOMPARE(line.engine.alignSecond.index, second);
        QCOMPARE(a.nextIndex, firstNext);
        // Without a following token there is no gap, and the following position is simply the
        // right edge of the sign.
        if (text == "=") {
            QCOMPARE(a.gapAfter, 0);
            QCOMPARE(a.nextX, a.x + a.width);
        }
        // This leaves out -1 for a missing sign, and guarantees a token at second - 1.
        if (second > 0) {
            const ZrEAlignAnchor &s = line.engine.alignSecond;
            const ZrEToken *before = line.engine.root.tokens.at(second - 1);
            QCOMPARE(s.prevEnd, before->x + before->width);
            QCOMPARE(s.fillerIndex, second);
            // The offset is the extent of the left side alone. In "x<1" it runs from the start of
            // the line to the end of "x"; in "=x=1" it starts where the content after the leading
            // sign starts.
            QCOMPARE(s.offset, first < 0 ? s.prevEnd : s.prevEnd - a.nextX);
        }
    }

    void alignEqualSigns_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("shapes");
        // Column 2 stands before the left side on the first line but behind it on the later ones:
        // "y" is pushed right to its sign, while "ab+1" and "a" start at the left and are padded
        // behind.
        QTest::newRow("signs at different places")
            << QStringList {"y=3", "ab+1=2", "a=bc"}
            << QStringList {"[0] [1] [2] y [3] @= [4] !3", "[0] [1] a b + 1 [2] [3] @= [4] !2",
                   "[0] [1] a [2] [3] @= [4] !b c"};
        // Fillers hug the sign: column 3 comes after the space before it and column 4 before the
        // space after it. The "3" still lines up with the "2" of a line without spaces.
        QTest::newRow("spaces around a sign")
            << QStringList {"y = 3", "ab+1=2"}
            << QStringList {"[0] [1] [2] y _ [3] @= [4] _ !3", "[0] [1] a b + 1 [2] [3] @= [4] !2"};
        // A line that ends with its sign gets no column 4, as there is no right side to place.
        QTest::newRow("sign at the end of a line") << QStringList {
            "a=", "bb=1"} << QStringList {"[0] [1] [2] a [3] @=", "[0] [1] b b [2] [3] @= [4] !1"};
        // A line without a sign gets only the two opening fillers and takes no part in lining up
        // the others.
        QTest::newRow("a line without a sign")
            << QStringList {"y=3", "x+1", "ab=c"}
            << QStringList {
                   "[0] [1] [2] y [3] @= [4] !3", "[0] [1] x + 1", "[0] [1] a b [2] [3] @= [4] !c"};
        QTest::newRow("no signs at all")
            << QStringList {"x+1", "y"} << QStringList {"[0] [1] x + 1", "[0] [1] y"};
        QTest::newRow("continued equals sign")
            << QStringList {"ab=3", "=4", "=12"}
            << QStringList {"[0] [1] [2] a b [3] @= [4] !3", "[0] [1] [2] [3] @= [4] !4",
                   "[0] [1] [2] [3] @= [4] !12"};
        // The empty line stays empty, with no fillers, and does not break the link between the
        // lines around it.
        QTest::newRow("empty line between") << QStringList {"ab=3", "",
            "=4"} << QStringList {"[0] [1] [2] a b [3] @= [4] !3", "", "[0] [1] [2] [3] @= [4] !4"};
        // When no line has a sign further in, the leading signs stay at the left edge and the
        // fillers follow them, so the texts behind "=", "<" and ">" start at one x.
        QTest::newRow("leading signs") << QStringList {"=x+1", "<ab",
            ">1"} << QStringList {"@= [0] [1] !x + 1", "@< [0] [1] !a b", "@> [0] [1] !1"};
        // In "=cc=2" the second sign is the one that lines up with "a=b"; the leading one carries
        // no mark because it has no partner.
        QTest::newRow("leading sign and second sign")
            << QStringList {"a=b", "=cc=2"}
            << QStringList {"[0] [1] [2] a [3] @= [4] !b", "= [0] [1] c c [2] [3] @= [4] !2"};
        QTest::newRow("one line") << QStringList {"ab=c"} << QStringList {"a b = c"};
    }

    void alignEqualSigns()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shapes);
        ZrETreeFixture f;
        // The record keeps raw pointers to the engines, so the lines live on the heap, where
        // growth of the vector does not move them.
        std::vector<std::unique_ptr<Line>> lines;
        ZrEAlignLines record;
        for (const QString &text : texts) {
            lines.push_back(std::make_unique<Line>(text, f.painter, f.options));
            record.engines << &lines.back()->engine;
        }
        // A second run over laid-out, already aligned lines replaces the
        // fillers of the first: the result is the same.
        for (int pass = 0; pass < 2; ++pass) {
            // alignEqualSigns() only ever raises this value, so a result left from the first pass
            // would hide a wrong one in the second.
            record.largestFiller = 0;
            ZrEquationEngine::alignEqualSigns(record);
            int largest = 0;
            QMap<QChar, int> columnX;
            for (int i = 0; i < texts.size(); ++i) {
                ZrEquationEngine &engine = lines.at(i)->engine;
                // A single line has nothing to align with: it gets no fillers and needs no new
                // layout.
                QCOMPARE(engine.sizeDirty, texts.size() > 1);
                QCOMPARE(shapeOf(engine), expectedShape(shapes.at(i), engine));
                largest = std::max(largest, engine.alignColumns[2]);
                const QList<int> xs = tokenXs(engine, f.painter, f.options);
                for (const QChar mark : {QChar('@'), QChar('!')}) {
                    const int at = markedIndex(shapes.at(i), mark);
                    // Lines without a sign, or without anything after it, carry no such mark and
                    // are not compared.
                    if (at < 0)
                        continue;
                    // The first line that has the mark sets the column; the others must hit it to
                    // the pixel.
                    if (!columnX.contains(mark))
                        columnX[mark] = xs.at(at);
                    QVERIFY2(xs.at(at) == columnX[mark],
                        qPrintable(QString("line %1, %2 at %3, column at %4")
                                       .arg(i)
                                       .arg(mark)
                                       .arg(xs.at(at))
                                       .arg(columnX[mark])));
                }
            }
            QCOMPARE(record.largestFiller, texts.size() < 2 ? 0 : largest);
        }
    }

    void everyCorpusTextAligns()
    {
        // The parse fuzzer's seeds as the lines of one paragraph, in every
        // profile: alignment and the layout after it return for any tree.
        const QDir corpus(
            qEnvironmentVariable("ZR_TEST_SOURCE_DIR") + "/fuzz/corpus/equationparse");
        QStringList texts {"=", "", "=>x", "tf y=1", "x=>y<=z"};
        for (const QString &name : corpus.entryList(QDir::Files)) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            texts << QString::fromUtf8(file.readAll());
        }
        // A missing corpus directory gives an empty list without an error, and the five texts
        // above alone would then pass. This makes such a run fail.
        QVERIFY(texts.size() > 20);
        ZrETreeFixture f;
        for (int profile = 0; profile <= 6; ++profile) {
            const ZrEOptions o(profile);
            std::vector<std::unique_ptr<ZrEquationEngine>> engines;
            ZrEAlignLines record;
            for (const QString &text : texts) {
                // A separate heap object per text keeps the pointers in the record valid while the
                // vector grows. Engines and record end together with the profile's round.
                engines.push_back(std::make_unique<ZrEquationEngine>());
                engines.back()->setText(text, o);
                engines.back()->sizeAnyDevice(&f.painter, o);
                record.engines << engines.back().get();
            }
            // The second pass meets trees that already contain fillers, which must be replaced and
            // not piled up.
            for (int pass = 0; pass < 2; ++pass) {
                ZrEquationEngine::alignEqualSigns(record);
                for (ZrEquationEngine *engine : std::as_const(record.engines)) {
                    QVERIFY(engine->sizeAnyDevice(&f.painter, o).width >= 0);
                    engine->paint(&f.painter, 10, 100, o);
                }
            }
            QVERIFY(record.largestFiller >= 0);
        }
    }

    void alignFillerWidthsComeFromTheLayout()
    {
        ZrETreeFixture f;
        Line first("y=3", f.painter, f.options);
        Line second("ab+1=22", f.painter, f.options);
        // Read before alignment, because fillers then take the front of the root list and index 0
        // is no longer "y".
        const int yWidth = first.engine.root.tokens.at(0)->width;
        int left = 0;
        // The four tokens before the sign are "a", "b", "+" and "1".
        for (int i = 0; i < 4; ++i)
            left += second.engine.root.tokens.at(i)->width;
        ZrEAlignLines record {{&first.engine, &second.engine}, 3};
        ZrEquationEngine::alignEqualSigns(record);
        // y is padded to the width of ab+1 in front of it.
        QCOMPARE(first.engine.alignColumns[2], left - yWidth);
        // The first line now starts with fillers 0, 1 and 2, so index 2 is the one that pads "y".
        QCOMPARE(first.engine.root.tokens.at(2)->auxSize, left - yWidth);
        QCOMPARE(second.engine.alignColumns[2], 0);
        QCOMPARE(record.largestFiller, left - yWidth);
        // A receiving value that is already larger stays.
        record.largestFiller = 1000;
        // The result is a running maximum over calls: the needed width is compared with what the
        // caller passes in, and 1000 wins here.
        ZrEquationEngine::alignEqualSigns(record);
        QCOMPARE(record.largestFiller, 1000);
    }

    void runsOfContextTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QString>("mapped");
        QTest::newRow("one letter per run") << "ab" << QStringList {"a", "b"} << "a0 b1";
        QTest::newRow("repeated letter") << "a+a" << QStringList {"a+", "a"} << "a0 +0 a1";
        // The parser replaces "pi" by the Greek letter, so the token's text no longer occurs in
        // the source; it must still be traced to run 1.
        QTest::newRow("keyword in a later run")
            << "r pi" << QStringList {"r ", "pi"} << QString("r0 _0 \u03c01");
        // The quotes belong to the run but not to the token's text, and the following "y" must
        // still land in run 1.
        QTest::newRow("quoted text") << "\"x\"y" << QStringList {"\"x\"", "y"} << "\"x\"0 y1";
        QTest::newRow("fraction") << "a/b" << QStringList {"a", "/", "b"} << "a0 /1 b2";
        // Without runs the mapping still counts as done, and the tokens keep -1.
        QTest::newRow("no runs") << "ab" << QStringList {} << "a-1 b-1";
    }

    void runsOfContextTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QFETCH(QString, mapped);
        ZrEquationEngine engine;
        // Default styles are enough, but there has to be one per run.
        const QList<ZrERunStyle> styles(runs.size());
        QVERIFY(engine.setTextWithContext(text, runs, styles, ZrEOptions(ProfileStandard)));
        QVERIFY(engine.runsMapped);
        QCOMPARE(engine.runStyles.size(), runs.size());
        // Visible tokens in reading order, each with its run.
        QStringList found;
        std::function<void(const ZrETokenList &)> walk = [&](const ZrETokenList &list) {
            for (const ZrEToken *t : list.tokens) {
                // A fraction stores its sign in the parent token and its two sides as children.
                // Printing the sign between them restores the source order "a", "/", "b"; the
                // continue keeps the sides from being visited again below.
                if (t->kind == TK_FRACTION) {
                    walk(t->children[0]);
                    found << t->text + QString::number(t->sourceRun);
                    walk(t->children[1]);
                    continue;
                }
                // Groups are left out because their text is not something the reader sees; their
                // contents are still walked.
                if (!t->text.isEmpty() && t->kind != TK_GROUP)
                    found << (t->kind == TK_SPACE ? QStringLiteral("_") : t->text)
                            + QString::number(t->sourceRun);
                for (const ZrETokenList &child : t->children)
                    walk(child);
            }
        };
        walk(engine.root);
        QCOMPARE(found.join(QLatin1Char(' ')), mapped);
    }

    void alignTokensAreRemoved()
    {
        ZrETreeFixture f;
        Line line("x=1", f.painter, f.options);
        ZrEToken *filler = line.engine.factory.create(TK_ALIGN);
        // The filler lands between "x" and "="; after the removal the three parsed tokens remain.
        line.engine.root.tokens.insert(1, filler);
        removeAlignTokens(line.engine.root);
        QCOMPARE(line.engine.root.size(), 3);
    }

    void repeatedTextMapsToSuccessiveRuns()
    {
        ZrETreeFixture f;
        f.engine.setText("a+a", f.options);
        const QStringList runs {"a+", "a"};
        // The mapping starts from scratch: nothing used, no current run, position 0 in the joined
        // text.
        QBitArray used;
        int current = -1;
        int end = 0;
        mapSourceRuns(f.engine.root, runs.join(QString()), used, runs, current, end);
        QList<int> letterRuns;
        std::function<void(const ZrETokenList &)> walk = [&](const ZrETokenList &list) {
            for (const ZrEToken *t : list.tokens) {
                if (t->kind == TK_LETTER)
                    letterRuns << t->sourceRun;
                for (const ZrETokenList &child : t->children)
                    walk(child);
            }
        };
        walk(f.engine.root);
        // The joined text is "a+a", where run 0 covers positions 0 and 1 and run 1 covers position
        // 2. The second letter must be searched for behind the first; if both matched position 0,
        // both would get run 0.
        QCOMPARE(letterRuns, QList<int>({0, 1}));
        // The end is the position behind the last match, here the whole length of "a+a".
        QCOMPARE(end, 3);
    }

    void invisibleGroupTakesRunOfTokenBefore()
    {
        ZrETreeFixture f;
        ZrEToken *letter = f.make(TK_LETTER, "b");
        // The group's text "," does not occur in the joined text "ab2", so a search cannot place
        // it and it has to take over the run of "b".
        ZrEToken *group = f.make(TK_GROUP, ",");
        group->children[0].tokens = {f.make(TK_NUMBER, "2")};
        f.engine.root.tokens = {letter, group};
        const QStringList runs {"a", "b2"};
        QBitArray used;
        int current = -1;
        int end = 0;
        mapSourceRuns(f.engine.root, runs.join(QString()), used, runs, current, end);
        // "b" is found at position 1, past run "a", which has no token in this tree; the "2"
        // inside the group is at position 2, also in run 1.
        QCOMPARE(letter->sourceRun, 1);
        QCOMPARE(group->sourceRun, 1);
        QCOMPARE(group->children[0].tokens.at(0)->sourceRun, 1);
    }
};

ZR_TEST_MAIN(TestZrEAlignment)
#include "tst_zrealignment.moc"
