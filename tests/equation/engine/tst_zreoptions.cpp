/*
 * Checks how an equation options record gets its values: from a profile number in the constructor
 * or setDefaults, by copy and assignment, and from the locale. The profile tests are driven by a
 * table whose long digit string is compared with the output of the switches helper, so table and
 * helper must keep the same order. Other tests pin rules that callers can trip over, such as the
 * fields that equality passes over and those that assignment leaves alone. Each test builds its
 * own records, so the tests do not depend on running in a certain order.
 */
#include "ZrEOptions.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {

/// The switches that differ between profiles, as one digit each in the
/// order of the profile table.
QString switches(const ZrEOptions &o)
{
    // The position in this array is the index into the string, so it has to match the digits in
    // profiles_data and the indices 8, 22 and 23 used further down. Each value must stay a single
    // digit, or the digits after it would shift; bools come out as 0 or 1.
    const int values[] = {o.LowerCase, o.DisplayVect, o.DoubleCaps, o.DetectColumnVectors,
        o.UseZodevevovEntry, o.UseIndicatedVectors, o.UseAutomaticVectors, o.UseOneFont,
        o.ShrinkNonAlgebraicFractions, o.NegativeNumberStyle, o.UseWingdings, o.WipeBackground,
        o.AlignEquals, o.MinimalSyntax, o.ExpandMacros, o.SpacedOperators, o.ENotation,
        o.BackslashSubscripts, o.GroupSubscripts, o.DetectMatrices, o.QuotedText,
        o.PlusMinusKeyword, o.DegreeBackquote, o.TabCharacter, o.DivKeyword, o.ArcKeyword,
        o.CombPermLetters, o.ReloadTables, o.TwoRowGroups};
    QString out;
    for (int v : values)
        out += QString::number(v);
    return out;
}

} // namespace

class TestZrEOptions : public QObject
{
    Q_OBJECT

private slots:
    // Each switches string has 29 digits. In the function row the ones at 7, 15 to 18 and 21,
    // counted from 0, stand for UseOneFont, SpacedOperators, ENotation, BackslashSubscripts,
    // GroupSubscripts and PlusMinusKeyword.
    void profiles_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("greek");
        QTest::addColumn<QString>("bigOperators");
        QTest::newRow("standard") << 0 << "13111111101000111101111111111"
                                  << "Times New Roman"
                                  << "pi,960,th,952,al,945"
                                  << "int,sigma,sum,product,lim,box,so,@";
        QTest::newRow("symbol font") << 1 << "00111110101010111101111100010"
                                     << "Times New Roman"
                                     << "pi,112,th,113,al,97"
                                     << "int,sigma,sum,product,lim,box,so";
        QTest::newRow("symbol statistics") << 2 << "00001000100110011000011100000"
                                           << "Times New Roman"
                                           << "pi,112,th,113,al,97"
                                           << "";
        QTest::newRow("basic function") << 3 << "00001001000010011000010000000"
                                        << "Arial"
                                        << "pi,960,th,952"
                                        << "int";
        QTest::newRow("minimal") << 4 << "00001001010001000000001000000"
                                 << "Arial"
                                 << "pi,960"
                                 << "";
        QTest::newRow("function") << 5 << "00000001000000011110010000000"
                                  << "Arial"
                                  << "pi,960,th,952,ph,966"
                                  << "int,@";
        QTest::newRow("statistics") << 6 << "00000001000100011000010000000"
                                    << "Arial"
                                    << "pi,960,th,952,al,945"
                                    << "";
    }

    void profiles()
    {
        QFETCH(int, profile);
        QFETCH(QString, switches);
        QFETCH(QString, font);
        const ZrEOptions options(profile);
        // The :: is needed because QFETCH has just declared a local QString of the same name,
        // which hides the helper.
        QCOMPARE(::switches(options), switches);
        QCOMPARE(options.Font.family(), font);
        QCOMPARE(options.Font.pointSize(), profile < 3 ? 12 : 10);
        QCOMPARE(options.Profile, profile);
        QFETCH(QString, greek);
        // Only the start of the Greek list is compared; on failure the whole list is printed.
        QVERIFY2(options.GreekList.startsWith(greek), qPrintable(options.GreekList));
        QFETCH(QString, bigOperators);
        QCOMPARE(options.BigOperatorList, bigOperators);
        QCOMPARE(options.InverseFunctionList,
            profile == ProfileMinimal ? QString() : QStringLiteral("sin-1,cos-1,tan-1"));
        const bool standard = profile == ProfileStandard;
        QCOMPARE(options.CircledList.isEmpty(), !standard);
        QCOMPARE(options.CheckList.isEmpty(), !standard);
        QCOMPARE(options.NumberSetList.isEmpty(), !standard);
        QCOMPARE(options.MiscList.isEmpty(), !standard);
    }

    void profileListsThatDifferInDetail()
    {
        const ZrEOptions statistics(ProfileStatistics);
        QVERIFY(!statistics.ComparisonList.contains(QStringLiteral("->")));
        // The expected difference is the 8 characters of "->,8594,". With the check above, the
        // statistics list lacks the arrow and is shorter by exactly that pair.
        QCOMPARE(statistics.ComparisonList.size(),
            ZrEOptions(ProfileStandard).ComparisonList.size() - int(strlen("->,8594,")));
        QVERIFY(statistics.FunctionList.contains(QStringLiteral(",sgn,,normal,fisher,")));
        QCOMPARE(ZrEOptions(ProfileSymbolFont).UnitsList, QStringLiteral("UnitsList"));
        QCOMPARE(ZrEOptions(ProfileStandard).SpecialList, QStringLiteral("`,176,o,8728"));
        QCOMPARE(ZrEOptions(ProfileBasicFunction).SpecialList, QStringLiteral("',162"));
        QVERIFY(ZrEOptions(ProfileFunction).FunctionList.endsWith(QStringLiteral(",gint,cis")));
    }

    void unknownProfileKeepsListsAndSwitches()
    {
        ZrEOptions options(ProfileFunction);
        options.FractionGap = 9;
        const QString functions = options.FunctionList;
        const QString before = switches(options);
        // The table above stops at 6, so 7 names no profile. The number is stored all the same and
        // the common values are set: FractionGap falls from 9 to 0 and the font changes from Arial
        // to Times New Roman, while FunctionList stays that of the function profile.
        options.setDefaults(7);
        QCOMPARE(options.Profile, 7);
        QCOMPARE(options.FractionGap, 0);
        QCOMPARE(options.FunctionList, functions);
        // Only the common values move: DegreeBackquote, TabCharacter and
        // ShrinkNonAlgebraicFractions are among them.
        QString expected = before;
        // The function profile has 0 at all three positions, so each of these digits really
        // changes.
        expected[8] = QLatin1Char('1');
        expected[22] = QLatin1Char('1');
        expected[23] = QLatin1Char('1');
        QCOMPARE(switches(options), expected);
        QCOMPARE(options.Font.family(), QStringLiteral("Times New Roman"));
    }

    void macroEntries()
    {
        // The first two entries are a macro's name and its expansion, and the list ends in an
        // empty entry. The minimal profile yields one empty entry, not an empty list, so a caller
        // cannot use isEmpty() to learn that there are no macros.
        const QStringList entries = ZrEOptions().macroEntries();
        QCOMPARE(entries.size(), 7);
        QCOMPARE(entries.at(0), QStringLiteral("qf"));
        QCOMPARE(entries.at(1), QStringLiteral("x=(-b+-sr(b2-4ac))/2a"));
        QCOMPARE(entries.last(), QString());
        QCOMPARE(ZrEOptions(ProfileMinimal).macroEntries(), QStringList(QString()));
    }

    // Equal does not mean identical: colour, function list and syntax may differ unnoticed, while
    // RefreshToggle and the font count. To show that a copy or a load was complete, compare the
    // fields themselves.
    void equalityIsNarrow()
    {
        ZrEOptions a;
        ZrEOptions b;
        b.GreekColor = Qt::red;
        b.FunctionList.clear();
        b.MinimalSyntax = true;
        QVERIFY(a == b);
        b.RefreshToggle = true;
        QVERIFY(a != b);
        ZrEOptions c;
        c.Font.setPointSize(13);
        QVERIFY(a != c);
    }

    void assignmentKeepsTheTargetsOwnFields()
    {
        // Target and source need profiles that differ. DivKeyword is 1 in the standard row and 0
        // in the function row, so finding it set after the assignment shows that the target's own
        // value stayed.
        ZrEOptions target(ProfileStandard);
        target.MarkBold = true;
        const ZrEOptions source(ProfileFunction);
        target = source;
        QCOMPARE(target.Profile, 0);
        QVERIFY(!target.CircledList.isEmpty());
        QVERIFY(target.MarkBold);
        QVERIFY(target.DivKeyword); // the switches DegreeLetterO .. MixedNumberSpacing stay
        QCOMPARE(target.FunctionList, source.FunctionList);
        QCOMPARE(target.BackslashSubscripts, true);
        QCOMPARE(target.Font, source.Font);

        const ZrEOptions function(ProfileFunction);
        // Profile reads 0 in the copy, yet the copy does not hold the standard profile's values:
        // CircledList is empty and DegreeBackquote is off, where that profile has a filled list
        // and a 1.
        const ZrEOptions copy(function);
        QVERIFY(copy.CircledList.isEmpty() && copy.CheckList.isEmpty()
            && copy.NumberSetList.isEmpty() && copy.MiscList.isEmpty());
        QCOMPARE(copy.Profile, 0);
        QVERIFY(!copy.DegreeBackquote && !copy.TabCharacter && !copy.ReloadTables);
        QCOMPARE(copy.MarkColor, QColor(0, 0, 255));
    }

    void assignmentKeepsEveryKeptField()
    {
        // Every field of the table, set apart in the source, stays the target's.
        for (const ZrEOptions::KeptField &field : ZrEOptions::keptOnAssignment()) {
            // A new pair for each field keeps one field's change out of the next check.
            ZrEOptions target;
            ZrEOptions source;
            std::visit(
                [&](auto member) {
                    using Value = std::decay_t<decltype(target.*member)>;
                    const Value before = target.*member;
                    // Each branch has to produce a value other than the target's own, or a field
                    // that was wrongly copied would go unnoticed. The last branch counts on no
                    // default colour being 1, 2, 3.
                    if constexpr (std::is_same_v<Value, bool>)
                        source.*member = !(target.*member);
                    else if constexpr (std::is_same_v<Value, int>)
                        source.*member = target.*member + 1;
                    else if constexpr (std::is_same_v<Value, QString>)
                        source.*member = target.*member + QStringLiteral("x");
                    else
                        source.*member = QColor(1, 2, 3);
                    // A failed QVERIFY returns from the lambda only, so the loop still goes on to
                    // the remaining fields.
                    target = source;
                    QVERIFY(target.*member == before);
                },
                field);
        }
    }

    void separatorsFollowTheLocale()
    {
        {
            // The record must be built while the German locale is in force. The scope ends with
            // the inner block, and the record built after it gets the point and the comma again.
            ZrLocaleScope scope("de_DE");
            const ZrEOptions options;
            QCOMPARE(options.DecimalPoint, QLatin1Char(','));
            QCOMPARE(options.ListSeparator, QLatin1Char(';'));
        }
        const ZrEOptions options;
        QCOMPARE(options.DecimalPoint, QLatin1Char('.'));
        QCOMPARE(options.ListSeparator, QLatin1Char(','));
    }

    void logicSymbolList()
    {
        // A default record has no logic codes, so each name but _and is followed by an empty
        // value. The commas stay, which keeps names and values alternating.
        ZrEOptions options;
        options.logicAnd = QStringLiteral("8743");
        QCOMPARE(options.logicSymbolList(),
            QStringLiteral("_and,8743,_or,,_imp,,_not,,_qed,,_iff,,_nor,"));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
ZR_TEST_MAIN(TestZrEOptions)
#include "tst_zreoptions.moc"
