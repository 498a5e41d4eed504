/*
 * Fills ZrTextTable objects from separated lists and checks the order, contents and match results,
 * then checks the tables that ZrEquationEngine builds from its options. The early tests split
 * small literal lists so each expected index can be worked out by hand; the later ones call
 * loadKeywordTables() and read the engine's public tables. A result that marks a place is an
 * index, not a length: splitAtSeparator() returns the last entry's index, and the match calls
 * return the index of the last matched character, or -1. Every test builds its own table or
 * engine, so none depends on another having run.
 */
#include "ZrETokenKind.h"
#include "ZrEquationEngine.h"
#include "ZrTestApp.h"
#include "ZrTextTable.h"

#include <QApplication>

namespace {

// Reads the keys in table order, so comparing the list also checks sorting. The smaller of count
// and table.count() bounds the loop, so asking for eight keys of a one-entry table gives one.
QStringList keys(const ZrTextTable &table, int count = ZrTextTable::Capacity)
{
    QStringList out;
    for (int i = 0; i < qMin(count, table.count()); ++i)
        out << table.entry(i).key;
    return out;
}

// Gives the first position of key, or -1 if it is absent. With duplicate keys the later ones stay
// hidden.
int indexOf(const ZrTextTable &table, const QString &key)
{
    return int(keys(table).indexOf(key));
}

} // namespace

/// Keyword tables: filling from option lists, ordering, lookups, and the
/// six tables an engine loads per profile.
class TestZrTextTable : public QObject
{
    Q_OBJECT

private slots:
    void pairsLists()
    {
        ZrTextTable table;
        // In pair mode the parts are taken two by two: key, then value. The nine parts make four
        // entries, so the returned last index is 3, and "odd" is dropped because no value follows
        // it. 960 is read as a decimal character code and becomes U+03C0, while "D" is not a
        // number and stays text.
        QCOMPARE(table.splitAtSeparator(QStringLiteral("pi,960,th,952,tri,D,e,,odd"), TK_GREEK,
                     true, QLatin1Char(',')),
            3);
        QCOMPARE(keys(table), QStringList({"pi", "th", "tri", "e"}));
        QCOMPARE(table.entry(0).value, QStringLiteral("\u03c0"));
        QCOMPARE(table.entry(2).value, QStringLiteral("D"));
        QCOMPARE(table.entry(3).value, QString()); // shown as typed
        QCOMPARE(table.entry(3).kind, int(TK_GREEK));
        // A trailing value without a separator after it is read as a number.
        ZrTextTable last;
        // Repeated calls append, so these three lists fill entries 0, 1 and 2 of one table. 177
        // becomes U+00B1, 99999999999 is too large for a character code and stays as its digits,
        // and the last call shows that the separator is the caller's choice.
        last.splitAtSeparator(QStringLiteral("+-,177"), TK_RAW, true, QLatin1Char(','));
        last.splitAtSeparator(QStringLiteral("big,99999999999"), TK_RAW, true, QLatin1Char(','));
        last.splitAtSeparator(QStringLiteral("a%x2"), TK_RAW, true, QLatin1Char('%'));
        QCOMPARE(last.entry(0).value, QStringLiteral("\u00b1"));
        QCOMPARE(last.entry(1).value, QStringLiteral("99999999999"));
        QCOMPARE(last.entry(2).value, QStringLiteral("x2"));
    }

    void plainListsKeepEmptyParts()
    {
        ZrTextTable table;
        // Without pairs every part is a key, even an empty one: the double comma and the trailing
        // comma each add an entry. An empty key must not count as a match for empty text, hence
        // the -1 below.
        table.splitAtSeparator(QStringLiteral("sin,,cos,"), TK_FUNCTION, false, QLatin1Char(','));
        QCOMPARE(keys(table), QStringList({"sin", "", "cos", ""}));
        QCOMPARE(table.matchLength(QString()), -1);
    }

    // Offers 300 keys to a table that holds 240. The surplus is dropped without an error, the
    // first 240 keep their order, and the return value is the last stored index, 239.
    void capacityIsTwoHundredForty()
    {
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << QStringLiteral("k%1").arg(i);
        ZrTextTable table;
        QCOMPARE(
            table.splitAtSeparator(many.join(QLatin1Char(',')), TK_UNIT, false, QLatin1Char(',')),
            239);
        QCOMPARE(table.count(), 240);
        QCOMPARE(table.entry(239).key, QStringLiteral("k239"));
    }

    void longestKeyFirstAndReverseLoadingOrder()
    {
        ZrTextTable table;
        table.splitAtSeparator(
            QStringLiteral("sin,cos,tan,sin-1,ln"), TK_FUNCTION, false, QLatin1Char(','));
        // Longest keys go first, so "sin-1" is matched in "sin-1x" before "sin" can be. Keys of
        // equal length end up in reverse loading order: sin, cos, tan becomes tan, cos, sin.
        table.sortByKeyLength();
        QCOMPARE(keys(table), QStringList({"sin-1", "tan", "cos", "sin", "ln"}));
        // Five characters match, so the result is 4, the index of the last one. matchAt() counts
        // from the given position, so "cos" at position 2 gives 2, not 4.
        QCOMPARE(table.matchLength(QStringLiteral("sin-1x")), 4);
        QCOMPARE(table.matchAt(QStringLiteral("a cos"), 2), 2);
        QCOMPARE(table.matchAt(QStringLiteral("a cos"), 1), -1);
    }

    void lookups()
    {
        ZrTextTable table;
        QCOMPARE(table.matchLength(QStringLiteral("pix")), -1);
        table.splitAtSeparator(QStringLiteral("pi,960"), TK_GREEK, true, QLatin1Char(','));
        QCOMPARE(table.matchLength(QStringLiteral("pix")), 1);
        QString text = QStringLiteral("pix");
        // lookup() changes its argument: on a match the text is cut down to the key, "pix" to
        // "pi". Without a match the text stays as it was and the returned entry has kind 0.
        const ZrTextEntry found = table.lookup(text);
        QCOMPARE(found.key, QStringLiteral("pi"));
        QCOMPARE(text, QStringLiteral("pi"));
        text = QStringLiteral("x");
        QCOMPARE(table.lookup(text).kind, 0);
        QCOMPARE(text, QStringLiteral("x"));
    }

    void replacementsProtectKeysShownAsTyped()
    {
        ZrTextTable table;
        // An empty value means the key is shown as typed. Such a key is kept but gets U+07AC
        // before each character, so "sr" becomes four characters; "pi" is replaced by its value,
        // and the brackets, which match no key, pass through unmarked.
        table.add(QStringLiteral("sr"), QString(), TK_SQRT);
        table.add(QStringLiteral("pi"), QStringLiteral("\u03c0"), TK_GREEK);
        QString text = QStringLiteral("sr(pi)");
        table.applyReplacements(text);
        QCOMPARE(text, QStringLiteral("\u07acs\u07acr(\u03c0)"));
        QCOMPARE(protectText(QStringLiteral("ab")), QStringLiteral("\u07aca\u07acb"));
    }

    void engineTablesPerProfile_data()
    {
        // The integer columns after profile are exact entry counts, so adding or removing a
        // keyword in the engine's lists means changing the rows of each profile that loads it. The
        // longest column holds up to eight leading keys joined by bars, which pins the sort order
        // as well as the content.
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("macros");
        QTest::addColumn<int>("abbreviations");
        QTest::addColumn<int>("arrows");
        QTest::addColumn<int>("keywords");
        QTest::addColumn<int>("circled");
        QTest::addColumn<QString>("longest");
        QTest::addColumn<QString>("lastKey");
        QTest::newRow("0")
            << 0 << 3 << 11 << 3 << 178 << 10
            << QString::fromUtf8(
                   "propersubset|notelement|notsubset|Upsilon|upsilon|epsilon|product|element")
            << QString::fromUtf8("`");
        QTest::newRow("1")
            << 1 << 6 << 11 << 3 << 144 << 0
            << QString::fromUtf8(
                   "propersubset|notelement|UnitsList|notsubset|Upsilon|upsilon|epsilon|product")
            << QString::fromUtf8("'");
        QTest::newRow("2")
            << 2 << 0 << 10 << 3 << 198 << 0
            << QString::fromUtf8(
                   "randhypergeometric|randexponential|randnegbinomial|randchisquared|"
                   "randlognormal|randgeometric|randbernoulli|randbinomial")
            << QString::fromUtf8("");
        QTest::newRow("3") << 3 << 0 << 10 << 3 << 56 << 0
                           << QString::fromUtf8(
                                  "normal|arctan|arccos|arcsin|theta|tan-1|cos-1|sin-1")
                           << QString::fromUtf8("");
        QTest::newRow("4") << 4 << 0 << 0 << 0 << 1 << 0 << QString::fromUtf8("pi")
                           << QString::fromUtf8("pi");
        QTest::newRow("5") << 5 << 0 << 10 << 3 << 60 << 0
                           << QString::fromUtf8(
                                  "normal|arctan|arccos|arcsin|theta|tan-1|cos-1|sin-1")
                           << QString::fromUtf8("");
        QTest::newRow("6")
            << 6 << 0 << 10 << 3 << 200 << 0
            << QString::fromUtf8(
                   "randhypergeometric|randexponential|randnegbinomial|randchisquared|"
                   "randlognormal|randgeometric|randbernoulli|randbinomial")
            << QString::fromUtf8("");
    }

    void engineTablesPerProfile()
    {
        QFETCH(int, profile);
        ZrEquationEngine engine;
        engine.loadKeywordTables(ZrEOptions(profile));
        // The spare table is expected to stay empty for each profile, so it is compared with a
        // constant below and has no column.
        QCOMPARE(engine.tablesLoaded, 1);
        QTEST(engine.macroTable.count(), "macros");
        QTEST(engine.abbreviationTable.count(), "abbreviations");
        QTEST(engine.arrowTable.count(), "arrows");
        QTEST(engine.keywordTable.count(), "keywords");
        QTEST(engine.circledTable.count(), "circled");
        QCOMPARE(engine.spareTable.count(), 0);
        QTEST(keys(engine.keywordTable, 8).join(QLatin1Char('|')), "longest");
        // The index count() - 1 needs a table that is not empty; the smallest row, profile 4, has
        // one keyword.
        QTEST(engine.keywordTable.entry(engine.keywordTable.count() - 1).key, "lastKey");
    }

    void standardTablesContent()
    {
        ZrEquationEngine engine;
        engine.loadKeywordTables(ZrEOptions());
        const ZrTextTable &macros = engine.macroTable;
        const int qf = indexOf(macros, QStringLiteral("qf"));
        // qf is used as an index right below, so a missing macro has to stop the test here.
        QVERIFY(qf >= 0);
        QCOMPARE(macros.entry(qf).value, QStringLiteral("x=(-b+-sr(b2-4ac))/2a"));
        QCOMPARE(macros.entry(qf).kind, int(TK_RAW));
        // All three arrows have the same length, so this order comes from the order they were
        // loaded in, reversed.
        QCOMPARE(keys(engine.arrowTable), QStringList({"<->", "<--", "-->"}));
        const ZrTextTable &words = engine.keywordTable;
        QVERIFY(indexOf(words, QStringLiteral("sin-1")) < indexOf(words, QStringLiteral("sin")));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral("sin-1"))).kind, int(TK_INVFUNCTION));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral("+-"))).kind, int(TK_RAW));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral(" :"))).kind, int(TK_RATIO));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral("_and"))).kind, int(TK_SPECIAL));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral("ck"))).value, QStringLiteral("\u2713"));
        QCOMPARE(words.entry(indexOf(words, QStringLiteral("div"))).kind, int(TK_DIV));
        // Equal-length keys: the later loaded first (tan before cos before sin).
        QVERIFY(indexOf(words, QStringLiteral("tan")) < indexOf(words, QStringLiteral("cos")));
        QVERIFY(indexOf(words, QStringLiteral("cos")) < indexOf(words, QStringLiteral("sin")));
        QCOMPARE(
            engine.abbreviationTable.entry(indexOf(engine.abbreviationTable, QStringLiteral("au")))
                .value,
            QStringLiteral("\u00c5"));
    }

    // One engine goes through four loads, and each count builds on the state left by the load
    // before, so the steps cannot be reordered.
    void reloadingFollowsReloadTables()
    {
        ZrEquationEngine engine;
        engine.loadKeywordTables(ZrEOptions(ProfileFunction));
        const int loaded = engine.keywordTable.count();
        // Profile 3 does not reload: the engine keeps the keywords it has.
        engine.loadKeywordTables(ZrEOptions(ProfileBasicFunction));
        QCOMPARE(engine.keywordTable.count(), loaded);
        // The same profile with the flag set now replaces the keywords, giving the 56 that row "3"
        // of the per-profile data expects.
        ZrEOptions reload(ProfileBasicFunction);
        reload.ReloadTables = true;
        engine.loadKeywordTables(reload);
        QCOMPARE(engine.keywordTable.count(), 56);
        // MinimalSyntax empties nothing and adds the Greek keys again.
        ZrEOptions minimal(ProfileMinimal);
        minimal.ReloadTables = true;
        engine.loadKeywordTables(minimal);
        // 56 kept plus the single key of the minimal profile makes 57. Equal keys are not merged,
        // so "pi" is found twice below.
        QCOMPARE(engine.keywordTable.count(), 57);
        QCOMPARE(engine.abbreviationTable.count(), 10);
        QCOMPARE(keys(engine.keywordTable).count(QStringLiteral("pi")), 2);
    }
};

// The .moc include after this line has to stay: the Q_OBJECT class is defined in a .cpp file, so
// its generated meta-object code is compiled in from there.
ZR_TEST_MAIN(TestZrTextTable)
#include "tst_zrtexttable.moc"
