#include "ZrAutoMaths.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QSettings>

Q_DECLARE_METATYPE(QList<ZrAERange>)

namespace {

constexpr double base = 0.999999;
constexpr double letterA = 0.793650793;

QList<ZrAERange> ranges(std::initializer_list<std::pair<int, int>> list)
{
    QList<ZrAERange> result;
    for (const auto &[start, length] : list)
        result.append(ZrAERange {start, length});
    return result;
}

} // namespace

class TestZrAutoMaths : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void words_data()
    {
        QTest::addColumn<QString>("macros");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<double>("score");
        const QString none;
        QTest::newRow("lone a is undecided") << none << "a"
                                             << "a" << 1.26 * letterA;
        QTest::newRow("lone b") << none << "b"
                                << "b" << 1.26 * 0.8;
        QTest::newRow("equals") << none << "="
                                << "=" << 2.52;
        QTest::newRow("2x") << none << "2x"
                            << "2x" << base * 2 * 1.1;
        QTest::newRow("sin(x)") << none << "sin(x)"
                                << "x(x)" << 2.0 * 1.1 * 1.1;
        QTest::newRow("braces") << none << "{ab}"
                                << "{ab}" << 2.0 * 2 * letterA * 0.8 * 2;
        QTest::newRow("area") << none << "area"
                              << "area" << base * letterA * 0.8 * 0.8 * letterA;
        QTest::newRow("angles before ang") << none << "angles"
                                           << "to" << base * 0.64;
        QTest::newRow("State via xtate") << none << "State"
                                         << "to" << base * 0.64;
        QTest::newRow("capitals") << none << "AB"
                                  << "" << 1.26;
        QTest::newRow("three capitals") << none << "ABC"
                                        << "" << 1.26;
        QTest::newRow("LHS is not capitals") << none << "LHS"
                                             << "lhs" << base * 0.8 * 0.8 * 0.8;
        QTest::newRow("I") << none << "I"
                           << "" << 1.0;
        QTest::newRow("A") << none << "A"
                           << "" << 1.0;
        QTest::newRow("element") << none << "element"
                                 << "a" << 1.0;
        QTest::newRow("quoted word") << none << "\"x y\""
                                     << "" << 1.0;
        QTest::newRow("quotes inside") << none << "f\"ab\""
                                       << "" << base * 0.8;
        QTest::newRow("nCr") << none << "nCr"
                             << "x" << base * 1.1;
        QTest::newRow("By") << none << "By"
                            << "a" << base * letterA;
        QTest::newRow("logic") << none << "_and" << QString(QChar(0x2283)) << base * 4.0;
        QTest::newRow("fog is text") << none << "fogs"
                                     << "as" << base * letterA * 0.8;
        QTest::newRow("arcsin") << none << "arcsinx"
                                << "xx" << base * 1.1 * 1.1;
        QTest::newRow("double bang") << none << "n!!"
                                     << "n2" << base * 0.8 * 2;
        QTest::newRow("capital letter") << none << "Cat"
                                        << "xat" << base * 1.1 * letterA * 0.8;
        QTest::newRow("no shortcut") << none << "zqr"
                                     << "zqr" << base * 0.8 * 0.8 * 0.8;
        QTest::newRow("user shortcut") << "zq%x^2%%skip%"
                                       << "zqr"
                                       << "xr" << base * 1.1 * 0.8;
        // 40 shortcuts typed on the Macros page make a list of over 1,024
        // characters, which the text boxes once dropped for the standard
        // three.
        QString many;
        for (int i = 0; i < 40; ++i)
            many += QStringLiteral("mac%1%\\frac{numerator%1}{denominator%1}%").arg(i);
        QTest::newRow("the last of 41 shortcuts") << many + QStringLiteral("zq%x^2%") << "zqr"
                                                  << "xr" << base * 1.1 * 0.8;
        QTest::newRow("capital shortcut never matches") << "Zq%x%"
                                                        << "pZq"
                                                        << "pxq" << base * 0.8 * 1.1 * 0.8;
    }

    void words()
    {
        QFETCH(QString, macros);
        QFETCH(QString, word);
        QFETCH(QString, normalised);
        QFETCH(double, score);
        if (!macros.isNull())
            QSettings().setValue(QStringLiteral("Default Equation Options/MacroList"), macros);
        ZrAutoMaths maths;
        if (!normalised.isEmpty())
            QCOMPARE(maths.normalise(ZrAutoMaths::lowerSides(word)), normalised);
        const double actual = maths.wordScore(word);
        QVERIFY2(std::fabs(actual - score) < 1e-12,
            qPrintable(QStringLiteral("%1 != %2").arg(actual, 0, 'g', 15).arg(score, 0, 'g', 15)));
    }

    void bandAroundOne()
    {
        // 1.26 x 0.793650793 lies within 1e-8 of 1; 0.999999 does not.
        ZrAutoMaths maths;
        maths.analyse(QStringLiteral("a"));
        QCOMPARE(maths.scores.first(), 2.0);
        maths.analyse(QStringLiteral("a b"));
        QCOMPARE(maths.scores.at(0), 2.0);
        QCOMPARE(maths.scores.at(1), 1.26 * 0.8);
        maths.analyse(QStringLiteral("is a cat"));
        QVERIFY(std::fabs(maths.scores.at(1) - 1.0) < 1e-8);
        maths.analyse(QStringLiteral("hut"));
        QCOMPARE(maths.scores.first(), base * 0.8 * 0.8 * 0.8);
        maths.analyse(QStringLiteral("x 30`"));
        QCOMPARE(maths.text, QStringLiteral("x 30°"));
        QCOMPARE(maths.words.last(), QStringLiteral("30°"));
    }

    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QList<ZrAERange>>("expected");
        QTest::newRow("area") << "area = 2x"
                              << "\"area \"= 2x" << ranges({{5, 2}, {7, 3}});
        QTest::newRow("I am") << "I am"
                              << "I \"am\"" << QList<ZrAERange>();
        QTest::newRow("one letter") << "a"
                                    << "a" << ranges({{0, 2}});
        QTest::newRow("a b") << "a b"
                             << "a b" << ranges({{0, 2}, {2, 2}});
        QTest::newRow("two spaces") << "x  y"
                                    << "x  y" << ranges({{0, 2}, {2, 1}, {3, 2}});
        QTest::newRow("text then two spaces") << "cat  x"
                                              << "\"cat  \"x" << ranges({{5, 2}});
        QTest::newRow("no-break space") << "x\u00A0cat"
                                        << "x \"cat\"" << ranges({{0, 2}});
        QTest::newRow("tab and newline") << "x\ty\nz"
                                         << "x y z" << ranges({{0, 2}, {2, 2}, {4, 2}});
        QTest::newRow("quoted stretch between maths")
            << "2x \"is the\" 3y"
            << "2x \"is the\" 3y" << ranges({{0, 3}, {3, 9}, {12, 3}});
        QTest::newRow("unmatched quote") << "x \"ab"
                                         << "x \"ab\"" << ranges({{0, 2}, {2, 5}});
        QTest::newRow("undecided after maths before text") << "x a cat"
                                                           << "x a \"cat\"" << ranges({{0, 2}});
        QTest::newRow("sentence") << "the area is sin(x) units"
                                  << "\"the area is \"sin(x) \"units\"" << ranges({{12, 7}});
        // One empty word, scoring 0.999999: text.
        QTest::newRow("empty") << ""
                               << "\"\"" << QList<ZrAERange>();
    }

    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QFETCH(QList<ZrAERange>, expected);
        ZrAutoMaths maths;
        QCOMPARE(maths.convert(text), converted);
        const QList<ZrAERange> actual = maths.equationRanges(text);
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual.at(i).start, expected.at(i).start);
            QCOMPARE(actual.at(i).length, expected.at(i).length);
        }
    }
};

ZR_TEST_MAIN(TestZrAutoMaths)
#include "tst_zrautomaths.moc"
