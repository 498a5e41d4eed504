#include "ZrEAlignment.h"
#include "ZrEFixture.h"
#include "ZrTestApp.h"

#include <QApplication>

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
        QCOMPARE(first.engine.alignFirst.index, -1);
        QCOMPARE(first.engine.alignSecond.index, 1);
        QCOMPARE(first.engine.alignSecond.relation, 1);
        QCOMPARE(first.engine.alignSecond.fillerIndex, 0);
        QCOMPARE(second.engine.alignFirst.index, 0);
        QCOMPARE(second.engine.alignSecond.index, -1);
        computeAlignColumns({&first.engine, &second.engine});
        // The leading sign of the second line became its second anchor.
        QCOMPARE(second.engine.alignFirst.index, -1);
        QCOMPARE(second.engine.alignSecond.index, 0);
        QCOMPARE(second.engine.alignSecond.fillerIndex, 0);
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
        if (text == "=") {
            QCOMPARE(a.gapAfter, 0);
            QCOMPARE(a.nextX, a.x + a.width);
        }
        if (second > 0) {
            const ZrEAlignAnchor &s = line.engine.alignSecond;
            const ZrEToken *before = line.engine.root.tokens.at(second - 1);
            QCOMPARE(s.prevEnd, before->x + before->width);
            QCOMPARE(s.fillerIndex, second);
            QCOMPARE(s.offset, first < 0 ? s.prevEnd : s.prevEnd - a.nextX);
        }
    }

    void alignTokensAreRemoved()
    {
        ZrETreeFixture f;
        Line line("x=1", f.painter, f.options);
        ZrEToken *filler = line.engine.factory.create(TK_ALIGN);
        line.engine.root.tokens.insert(1, filler);
        removeAlignTokens(line.engine.root);
        QCOMPARE(line.engine.root.size(), 3);
    }

    void repeatedTextMapsToSuccessiveRuns()
    {
        ZrETreeFixture f;
        f.engine.setText("a+a", f.options);
        const QStringList runs {"a+", "a"};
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
        QCOMPARE(letterRuns, QList<int>({0, 1}));
        QCOMPARE(end, 3);
    }

    void invisibleGroupTakesRunOfTokenBefore()
    {
        ZrETreeFixture f;
        ZrEToken *letter = f.make(TK_LETTER, "b");
        ZrEToken *group = f.make(TK_GROUP, ",");
        group->children[0].tokens = {f.make(TK_NUMBER, "2")};
        f.engine.root.tokens = {letter, group};
        const QStringList runs {"a", "b2"};
        QBitArray used;
        int current = -1;
        int end = 0;
        mapSourceRuns(f.engine.root, runs.join(QString()), used, runs, current, end);
        QCOMPARE(letter->sourceRun, 1);
        QCOMPARE(group->sourceRun, 1);
        QCOMPARE(group->children[0].tokens.at(0)->sourceRun, 1);
    }
};

ZR_TEST_MAIN(TestZrEAlignment)
#include "tst_zrealignment.moc"
