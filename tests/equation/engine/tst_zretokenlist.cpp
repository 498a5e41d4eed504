/*
 * Checks token lists and trees on small hand-built examples instead of parsed text: queries,
 * bracket matching, token creation, retagging and nested stacks. Lists and child lists hold only
 * pointers to tokens made by a factory, so each test declares its factory first and keeps it alive
 * while they are in use. The bracket tests describe a list as a string with one character per
 * token, so a position in the string is also the index in the list.
 */
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"
#include "ZrETreeDump.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {

/// A flat list from kind letters: ( ) a b; tokens owned by the factory.
ZrETokenList build(ZrETokenFactory &factory, const QString &shape)
{
    ZrETokenList list;
    for (QChar c : shape) {
        // Every character other than a bracket becomes a letter. "(a(b)c)" gives seven tokens,
        // with the outer pair at 0 and 6 and the inner pair at 2 and 4.
        const int kind = c == QLatin1Char('(') ? TK_OPEN
            : c == QLatin1Char(')')            ? TK_CLOSE
                                               : TK_LETTER;
        ZrEToken *token = factory.create(kind);
        token->text = QString(c);
        list.tokens.append(token);
    }
    return list;
}

} // namespace

class TestZrETokenList : public QObject
{
    Q_OBJECT

private slots:
    void queriesOutsideTheList()
    {
        ZrETokenFactory factory;
        const ZrETokenList list = build(factory, QStringLiteral("ab"));
        // The valid indexes are 0 and 1, so -1 and 2 are the nearest misses on either side. A miss
        // is answered with TK_NONE, an empty text, a null pointer or -1.
        QCOMPARE(list.kindAt(-1), int(TK_NONE));
        QCOMPARE(list.kindAt(2), int(TK_NONE));
        QCOMPARE(list.textAt(2), QString());
        QCOMPARE(list.tokenAt(-1), nullptr);
        QCOMPARE(list.matchingClose(5), -1);
        QCOMPARE(list.matchingOpen(-1), -1);
    }

    void bracketMatching_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("close");
        QTest::addColumn<int>("open");
        // Nested pairs are skipped: from index 0 the close at 4 belongs to the open at 2, so the
        // answer is 6. In "(a(b)" that same close leaves the outer bracket without a partner,
        // hence -1. A token that opens nothing, even a stray close, is its own matching close,
        // while matchingOpen gives -1 unless a close has a partner.
        QTest::newRow("nested") << "(a(b)c)" << 0 << 6 << -1;
        QTest::newRow("inner") << "(a(b)c)" << 2 << 4 << -1;
        QTest::newRow("unbalanced open") << "(a(b)" << 0 << -1 << -1;
        QTest::newRow("letter is its own group") << "(a)" << 1 << 1 << -1;
        QTest::newRow("close finds open") << "(a(b)c)" << 6 << 6 << 0;
        QTest::newRow("stray close") << "a)" << 1 << 1 << -1;
    }

    void bracketMatching()
    {
        QFETCH(QString, shape);
        QFETCH(int, index);
        ZrETokenFactory factory;
        const ZrETokenList list = build(factory, shape);
        QTEST(list.matchingClose(index), "close");
        QTEST(list.matchingOpen(index), "open");
    }

    void innermostPair_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("close");
        // The search from 0 passes the outer bracket and settles on 2 and 4. An open without a
        // close still reports its own index, with -1 for the close, but a close without an open
        // reports -1 for both.
        QTest::newRow("pair around b") << "(a(b)c)" << 2 << 4;
        QTest::newRow("unclosed") << "(a" << 0 << -1;
        QTest::newRow("no open") << "a)" << -1 << -1;
    }

    void innermostPair()
    {
        QFETCH(QString, shape);
        ZrETokenFactory factory;
        // The list is a temporary that ends with this statement; the pair holds plain indexes and
        // so outlives it.
        const QPair<int, int> pair = build(factory, shape).innermostPair(0);
        QTEST(pair.first, "open");
        QTEST(pair.second, "close");
    }

    void newTokensAndTheirTexts()
    {
        ZrETokenFactory factory;
        ZrETokenList list;
        QCOMPARE(list.insertNew(0, TK_POWER, factory)->text, QStringLiteral("^"));
        // Inserting at 0 again puts this token ahead of the power sign, which is the order the
        // dump below expects.
        QCOMPARE(list.insertNew(0, TK_OPEN, factory)->text, QString());
        ZrEToken *parent = factory.create(TK_GROUP);
        QCOMPARE(parent->appendNew(TK_PLUS, factory)->text, QStringLiteral("+"));
        QCOMPARE(parent->appendNew(TK_POWER, factory)->text, QStringLiteral("^"));
        QCOMPARE(ZrETreeDump::dumpList(list), QStringLiteral("OPEN\"\" POWER\"^\""));
        // Five are the two inserted tokens, the parent and its two appended children.
        QCOMPARE(factory.count(), 5);
        ZrEToken fresh;
        QVERIFY(fresh.dirty);
        QCOMPARE(fresh.sourceRun, -1);
        QVERIFY(fresh.rect.isNull());
        // The list and the parent still hold their token pointers after the reset, so nothing may
        // read through them from here on.
        factory.reset();
        QCOMPARE(factory.count(), 0);
    }

    void retagAndNumericLists()
    {
        ZrETokenFactory factory;
        ZrEToken *outer = factory.create(TK_FRACTION);
        ZrEToken *inner = outer->appendNew(TK_FRACTION, factory);
        inner->children[1].tokens.append(factory.create(TK_NUMBER));
        ZrEToken *group = factory.create(TK_GROUP);
        outer->children[2].tokens.append(group);
        // The change reaches nested tokens but touches only those of the given kind: both
        // fractions switch, while the group inside the outer one stays a group.
        retagKind(outer, TK_FRACTION, TK_SMALLFRACTION);
        QCOMPARE(outer->kind, int(TK_SMALLFRACTION));
        QCOMPARE(inner->kind, int(TK_SMALLFRACTION));
        QCOMPARE(group->kind, int(TK_GROUP));
        // With 0 as the kind to replace, the group is retagged although its kind was TK_GROUP.
        retagKind(group, 0, TK_STACK);
        QCOMPARE(group->kind, int(TK_STACK));

        // An empty list counts as numeric.
        QVERIFY(isNumericList(ZrETokenList()));
        QVERIFY(isNumericList(inner->children[1]));
        QVERIFY(!isNumericList(outer->children[0])); // a small fraction
        ZrETokenList numbers;
        ZrEToken *wrap = factory.create(TK_GROUP);
        wrap->children[0].tokens.append(factory.create(TK_LETTER));
        numbers.tokens.append(wrap);
        QVERIFY(!isNumericList(numbers)); // a letter deep inside
    }

    void stackRowsAndCells()
    {
        ZrETokenFactory factory;
        auto letter = [&](const char *t) {
            ZrEToken *token = factory.create(TK_LETTER);
            token->text = QString::fromLatin1(t);
            return token;
        };
        // A stack keeps one cell in child list 0 and the rest in child list 1, which is either
        // another stack or the last cell. Here upper holds a and lower, and lower holds b and c,
        // which makes three rows.
        ZrEToken *lower = factory.create(TK_STACK);
        lower->children[0].tokens.append(letter("b"));
        lower->children[1].tokens.append(letter("c"));
        ZrEToken *upper = factory.create(TK_STACK);
        upper->children[0].tokens.append(letter("a"));
        upper->children[1].tokens.append(lower);
        QCOMPARE(stackRows(upper), 3);
        QCOMPARE(stackRows(lower), 2);
        QCOMPARE(stackCell(upper, 0)->text, QStringLiteral("a"));
        // Row 1 is found by stepping into lower and taking its first cell; row 2 is the second
        // cell there, and row 3 is past the end.
        QCOMPARE(stackCell(upper, 1)->text, QStringLiteral("b"));
        QCOMPARE(stackCell(upper, 2)->text, QStringLiteral("c"));
        QCOMPARE(stackCell(upper, 3), nullptr);
        // With child list 1 empty the stack is incomplete and counts as 0 rows, not 1. A token
        // that is no stack also has 0 rows and gives a null cell.
        ZrEToken *open = factory.create(TK_STACK);
        open->children[0].tokens.append(letter("a"));
        QCOMPARE(stackRows(open), 0);
        QCOMPARE(stackRows(letter("x")), 0);
        QCOMPARE(stackCell(letter("x"), 0), nullptr);
    }
};

ZR_TEST_MAIN(TestZrETokenList)
#include "tst_zretokenlist.moc"
