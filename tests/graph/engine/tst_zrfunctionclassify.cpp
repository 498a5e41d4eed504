/*
 * Checks how the text of an equation is sorted into a kind of graph by way of flags. tokenize
 * fills an infix list, classifyVariables renames variables in that list and sets flags,
 * classifyForm finds the relation and sets further flags, and kind reduces the flags to one value.
 * The two classifying steps write to the components of the same function, but here each is tested
 * on a fresh one. withFlags and flagsOf translate between the flag fields and short letter
 * strings, which keeps the tables readable.
 */
#include "ZrFunction5.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {
/// Flags named by letters: X xDependent, P polar, x parametricX, y
/// parametricY, E explicitForm, V vectors, R recognised, C complex,
/// S slopeField, U unsupported.
ZrFunctionComponents withFlags(const QString &flags)
{
    // Case matters, since contains is case-sensitive by default: X and x are different flags.
    // Letters may come in any order, and unknown ones are ignored, so a mistyped row silently sets
    // fewer flags.
    ZrFunctionComponents c;
    c.xDependent = flags.contains('X');
    c.polar = flags.contains('P');
    c.parametricX = flags.contains('x');
    c.parametricY = flags.contains('y');
    c.explicitForm = flags.contains('E');
    c.vectors = flags.contains('V');
    c.recognised = flags.contains('R');
    c.complex = flags.contains('C');
    c.slopeField = flags.contains('S');
    c.unsupported = flags.contains('U');
    return c;
}

QString flagsOf(const ZrFunctionComponents &c)
{
    QString flags;
    // This table fixes the order of the letters in the result, so expected strings must follow it:
    // explicit and recognised reads ER, not RE. A new flag has to be added here and in withFlags.
    const std::pair<bool, char> named[] = {{c.xDependent, 'X'}, {c.polar, 'P'},
        {c.parametricX, 'x'}, {c.parametricY, 'y'}, {c.explicitForm, 'E'}, {c.vectors, 'V'},
        {c.recognised, 'R'}, {c.complex, 'C'}, {c.slopeField, 'S'}, {c.unsupported, 'U'}};
    for (const auto &flag : named) {
        if (flag.first)
            flags += QLatin1Char(flag.second);
    }
    return flags;
}
} // namespace

/// Components, the flags-to-kind table and the two classifying steps.
class TestZrFunctionClassify : public QObject
{
    Q_OBJECT

private slots:
    void kind_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("kind");
        QTest::newRow("none") << "" << int(KindNone);
        // Without R the other flags don't count.
        QTest::newRow("unrecognised ignores the rest") << "EP" << int(KindNone);
        QTest::newRow("explicit y") << "RE" << int(KindExplicitY);
        QTest::newRow("explicit x") << "REX" << int(KindExplicitX);
        QTest::newRow("polar") << "RP" << int(KindPolar);
        // Polar wins over explicit, so adding E changes nothing. With X the kind becomes the
        // inverse one, again with or without E.
        QTest::newRow("polar explicit") << "REP" << int(KindPolar);
        QTest::newRow("polar inverse") << "RPX" << int(KindPolarInverse);
        QTest::newRow("polar inverse explicit") << "REPX" << int(KindPolarInverse);
        // Both parametric flags are needed; x alone ends in KindOther further down.
        QTest::newRow("parametric") << "Rxy" << int(KindParametric);
        QTest::newRow("parametric explicit") << "RExy" << int(KindParametric);
        QTest::newRow("vectors") << "RV" << int(KindVectors);
        QTest::newRow("polar vectors") << "RVP" << int(KindPolarVectors);
        // E is tolerated beside polar, parametric and slope field flags, but not beside vectors.
        QTest::newRow("explicit vectors") << "REV" << int(KindOther);
        QTest::newRow("implicit") << "R" << int(KindImplicit);
        QTest::newRow("complex") << "RC" << int(KindComplex);
        QTest::newRow("complex polar") << "RCP" << int(KindComplexPolar);
        QTest::newRow("slope field") << "RS" << int(KindSlopeField);
        QTest::newRow("slope field explicit") << "RES" << int(KindSlopeField);
        // U leads to KindOther although R is set, and adding E doesn't change that.
        QTest::newRow("unsupported") << "RU" << int(KindOther);
        QTest::newRow("unsupported explicit") << "REU" << int(KindOther);
        // A recognised combination without a kind of its own ends in KindOther, which keeps it
        // apart from the KindNone of unrecognised input.
        QTest::newRow("x dependent alone") << "RX" << int(KindOther);
        QTest::newRow("parametric x alone") << "Rx" << int(KindOther);
        QTest::newRow("complex x dependent") << "RCX" << int(KindOther);
        QTest::newRow("polar and parametric") << "RPxy" << int(KindOther);
    }
    void kind()
    {
        QFETCH(QString, flags);
        QFETCH(int, kind);
        const ZrFunctionComponents components = withFlags(flags);
        QCOMPARE(components.kind(), kind);
        // The expected values come from the letters of the row, so the table needs no extra
        // columns. Both methods need R and are blocked by U; this one also needs X and the next
        // one P, so REPX satisfies both.
        QCOMPARE(components.isValidWithFlag8(),
            flags.contains('R') && flags.contains('X') && !flags.contains('U'));
        QCOMPARE(components.isValidWithFlag9(),
            flags.contains('R') && flags.contains('P') && !flags.contains('U'));
    }

    void componentList()
    {
        ZrFunctionComponents components;
        components.add("y=x", "y=x", 7);
        // An empty first argument makes add skip the entry even though a second text is given, so
        // the next one lands at index 1.
        components.add("", "ignored", 3);
        components.add("[0,1]", "[0,1]", 3);
        QCOMPARE(components.count(), 2);
        QCOMPARE(components.textAt(1), QString("[0,1]"));
        QCOMPARE(components.textAt(2), QString());
        QCOMPARE(components.textAt(-1), QString());
        QCOMPARE(components.nthOfType(7, 1).sourceText(), QString("y=x"));
        // nthOfType counts from 1. There is one component of type 7 so far, so asking for the
        // second gives an empty component of type 0, which is how a miss is recognised.
        const ZrFunctionComponent missing = components.nthOfType(7, 2);
        QCOMPARE(missing.type(), 0);
        QVERIFY(missing.text().isEmpty() && missing.sourceText().isEmpty());
        // The copy becomes the second component of type 7, so the request that just missed now
        // succeeds.
        components.addCopy(components.componentAt(0));
        QCOMPARE(components.nthOfType(7, 2).text(), QString("y=x"));

        components.recognised = components.polar = true;
        ZrFunctionComponents copy;
        copy.assign(components);
        QCOMPARE(copy.count(), 3);
        QCOMPARE(flagsOf(copy), QString("PR"));
        // clear empties the list but leaves the flags, so a reused object still carries its old
        // classification.
        copy.clear();
        QCOMPARE(copy.count(), 0);
        QCOMPARE(flagsOf(copy), QString("PR"));
    }

    void classifyVariables_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("flags");
        // r becomes y and q becomes x, so P is what still tells this equation from a plain one in
        // y and x. R isn't set yet, so kind would give KindNone at this point.
        QTest::newRow("polar") << "R=2Q"
                               << "y = 2 * x"
                               << "P";
        // The x on the left becomes y and t becomes x. One equation sets one parametric flag,
        // while KindParametric needs both.
        QTest::newRow("parametric x") << "X=2T"
                                      << "y = 2 * x"
                                      << "x";
        QTest::newRow("parametric y") << "Y=T^2"
                                      << "y = x ^ 2"
                                      << "y";
        QTest::newRow("complex") << "Z=2+3I"
                                 << "y = 2 + 3 * i"
                                 << "RC";
        // cis adds P to the complex flags, and kind turns that combination into KindComplexPolar.
        QTest::newRow("complex cis") << "Z=CIS(30)"
                                     << "y = cis ( 30 )"
                                     << "PRC";
        QTest::newRow("explicit") << "Y=X^2"
                                  << "y = x ^ 2"
                                  << "";
        QTest::newRow("constant") << "Y=3"
                                  << "y = 3"
                                  << "";
        // Here and in the next two rows, variables that don't go together, or none at all, leave
        // the words as they are and set R with U, which kind turns into KindOther.
        QTest::newRow("t with x and y") << "Y=XT"
                                        << "y = x * t"
                                        << "RU";
        QTest::newRow("x with theta") << "R=X*Q"
                                      << "r = x * q"
                                      << "RU";
        QTest::newRow("no variable") << "2=3"
                                     << "2 = 3"
                                     << "RU";
        // With x present, z isn't taken as complex: it keeps its name and no flag is set.
        QTest::newRow("z with x kept") << "Z=X"
                                       << "z = x"
                                       << "";
    }
    void classifyVariables()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QFETCH(QString, flags);
        ZrFunction5 function;
        ZrExecArray infix;
        function.tokenize(text, infix);
        // The list is changed in place, so it must be tokenized before this call and its words
        // read after it.
        function.classifyVariables(infix);
        QCOMPARE(programWords(infix), words);
        QCOMPARE(flagsOf(function.components), flags);
    }

    void classifyForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("relation");
        QTest::addColumn<QString>("flags");
        // E marks a y or x standing alone before the relation. R survives if that variable doesn't
        // occur again on the right, as the next row shows.
        QTest::newRow("explicit y") << "Y=X^2" << 1 << int(OpEquals) << "ER";
        QTest::newRow("y on both sides") << "Y=X+Y" << 1 << int(OpEquals) << "E";
        // The tokens x ^ 2 + y = 1 put the relation at index 5. y stands right before it but not
        // alone, so E isn't set.
        QTest::newRow("implicit") << "X^2+Y=1" << 5 << int(OpEquals) << "";
        QTest::newRow("inequality") << "Y>X" << 1 << int(OpGreater) << "ER";
        QTest::newRow("explicit x") << "X=Y^2" << 1 << int(OpEquals) << "XER";
        QTest::newRow("x on both sides") << "X=Y+X" << 1 << int(OpEquals) << "XE";
        QTest::newRow("y without relation next") << "Y+1=X" << 3 << int(OpEquals) << "";
        // A lone s before = sets S. A second s on the right costs R, and an inequality sets
        // neither flag.
        QTest::newRow("slope field") << "S=X+Y" << 1 << int(OpEquals) << "RS";
        QTest::newRow("slope inequality") << "S>X" << 1 << int(OpGreater) << "";
        QTest::newRow("slope twice") << "S=S+X" << 1 << int(OpEquals) << "S";
        // The index is -1 here, unlike the 1000000 that firstRelationIndex gives for an empty
        // program.
        QTest::newRow("no relation") << "X+Y" << -1 << int(OpLessEqual) << "";
    }
    void classifyForm()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, relation);
        QFETCH(QString, flags);
        ZrFunction5 function;
        function.relation = OpLessEqual; // kept when there is no relation
        // R starts set, so rows without it prove that classifyForm clears it. The implicit row
        // loses it too, so KindImplicit can't follow from this step alone.
        function.components.recognised = true;
        ZrExecArray infix;
        function.tokenize(text, infix);
        // The index is returned, but the relation and the flags are left in the function, so this
        // call has to come before the two checks below.
        QCOMPARE(function.classifyForm(infix), index);
        QCOMPARE(function.relation, relation);
        QCOMPARE(flagsOf(function.components), flags);
    }
};

ZR_TEST_MAIN(TestZrFunctionClassify)
#include "tst_zrfunctionclassify.moc"
